// What the fuzz targets of the XML module's documents share: the module's
// information record (module 4, no messages, the base error table) that the
// module code links against, and the start that puts the node-deregistration
// hook in place (and, when asked, silences libxml2's generic errors).
#pragma once
#include <libxml/parser.h>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/document/XMLDocumentMosa.h"

namespace kvfuzzxml {
inline void Silence(void*, const char*, ...) {}
inline bool bAucunMessage4(STRessourceModule*) { return false; }
inline const STErrorDef gstErrorDef4Fuzz[] = {KLL_ERRORDEF_BASE};

// Once per process.
inline void DemarreXML(bool bSilence) {
    static const bool s_bInit = [bSilence] {
        xmlDeregisterNodeDefault(xmlNotifySuppressionNoeud);
        xmlThrDefDeregisterNodeDefault(xmlNotifySuppressionNoeud);
        if (bSilence) xmlSetGenericErrorFunc(nullptr, Silence);
        return true;
    }();
    (void)s_bInit;
}
}  // namespace kvfuzzxml

// Weak: the harnesses that include it share one fuzz program.
extern const _stMyModuleInfo gstMyModuleInfo4;
__attribute__((weak)) const _stMyModuleInfo gstMyModuleInfo4 = {
    kvfuzzxml::bAucunMessage4, nullptr, 0, kvfuzzxml::gstErrorDef4Fuzz,
    sizeof(kvfuzzxml::gstErrorDef4Fuzz) / sizeof(kvfuzzxml::gstErrorDef4Fuzz[0]), 4, L"fuzz", L"",
};
