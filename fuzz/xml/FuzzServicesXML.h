// What the fuzz targets of the XML module's web-service pieces share: the
// start that installs the host's locale and string allocator beside the
// node-deregistration hook and silences libxml2's generic errors.
#pragma once
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>

#include "base/runtime/DLLExecution.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"
#include "xml/document/XMLDocumentMosa.h"

namespace kvfuzzws {
inline void Silence(void*, const char*, ...) {}

// Once per process.
inline void DemarreServicesXML() {
    static const bool s_bInit = [] {
        static CHostInfoLocale locale;
        CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
        CInformationDLL::ms_piInfoLocale = &locale;
        xmlDeregisterNodeDefault(xmlNotifySuppressionNoeud);
        xmlThrDefDeregisterNodeDefault(xmlNotifySuppressionNoeud);
        xmlSetGenericErrorFunc(nullptr, Silence);
        return true;
    }();
    (void)s_bInit;
}
}  // namespace kvfuzzws

