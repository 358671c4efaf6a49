// What the SOAP area's requests and prototypes share: the error of a part
// that cannot be added, the particle kinds that are types, and the wide form
// of libxml2's UTF-8 names.
#pragma once
#include "base/abi/IParticuleXSD.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "xml/soap/ErreursSOAP.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

// Raises "cannot be added" (40052); false.
inline bool bErreurAjout(CXError* pclErreur) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_AJOUT);
    return false;
}

// Whether a particle kind is a type (built-in, simple or complex).
inline bool bEstType(int e) { return e == eXSD_TYPE_PREDEFINI || e == eXSD_TYPE_SIMPLE || e == eXSD_TYPE_COMPLEXE; }

// The wide text of a UTF-8 text; null gives the empty text.
inline CXYString<wchar_t> sLarge(const char* psz) { return UTF8_To_CWString(psz ? psz : ""); }
