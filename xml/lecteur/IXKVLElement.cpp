/*
 * Forwards the stream calls that read, seek or measure to one counted library element, handing it
 * the stream's error object so that a failure ends up where the stream's user looks. The calls
 * that would change the element never reach it: they go through _bRefuse, which records a fatal
 * error and gives the false they return. Both ways of opening set the error level back to none
 * first. The forwarding methods use the element without testing it, so they need one that is not
 * null.
 */
#include "xml/lecteur/IXKVLElement.h"

#include <cerrno>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
constexpr unsigned kMSG_LECTURE_SEULE = 28881;   // the element cannot be written
constexpr unsigned kMSG_OUVERTURE_LECTURE = 28996;  // the element opens for reading only
}  // namespace

// Null is tolerated here and in the destructor only; the reference taken is given back once, when
// the stream is destroyed.
CIXKVLElement::CIXKVLElement(IXKVLElement* piElement) : m_piElement(piElement) {
    if (m_piElement) m_piElement->dwAddRef();
}

CIXKVLElement::~CIXKVLElement() {
    if (m_piElement) m_piElement->dwRelease();
}

// Returns false in every case so that callers can return its result directly. RAZ runs before the
// level and the message are set, so it cannot undo them. A null name becomes an empty text, since
// it fills the message's parameter.
bool CIXKVLElement::_bRefuse(unsigned nMessage, const wchar_t* pszNom) {
    CXError* pclErreur = _pclGetXError();
    pclErreur->RAZ();
    pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
    pclErreur->AddUserMessage(&gstMyModuleInfo4, nMessage, pszNom ? pszNom : L"");
    return false;
}

// Write access is refused before the element is touched. The caller's share mode and flags are
// ignored: the element is opened for reading without a lock. *pnCree stays 0, as nothing is
// created here.
bool CIXKVLElement::bOpen(const wchar_t* pszNom, eACCESS eAccess, eSHARE, eCREATE eCreate, eFLAG, int* pnCree) {
    _pclGetXError()->SetErrorLevel(ERRORLEVEL_AUCUNE);
    if (pnCree) *pnCree = 0;
    if (eAccess == eACCESS_WRITE || eAccess == eACCESS_READWRITE) return _bRefuse(kMSG_OUVERTURE_LECTURE, pszNom);
    const bool b = m_piElement->bOpen(_pclGetXError(), pszNom, eACCESS_READ, eSHARE_NOLOCK, 0, 0, nullptr);
    // The element exists: an "open or create" reports it as existing.
    if (b && eCreate == eCREATE_OPEN_ALWAYS) errno = EEXIST;
    return b;
}

// No name is passed to a reopening, so the refusal names the element by the name it already has.
bool CIXKVLElement::bReopen(eACCESS eAccess, eSHARE, eCREATE eCreate, eFLAG) {
    _pclGetXError()->SetErrorLevel(ERRORLEVEL_AUCUNE);
    if (eAccess == eACCESS_WRITE || eAccess == eACCESS_READWRITE) return _bRefuse(kMSG_OUVERTURE_LECTURE, pszGetName());
    const bool b = m_piElement->bReopen(_pclGetXError(), eACCESS_READ, eSHARE_NOLOCK, 0, 0);
    if (b && eCreate == eCREATE_OPEN_ALWAYS) errno = EEXIST;
    return b;
}

void CIXKVLElement::Close() { m_piElement->Close(); }

bool CIXKVLElement::bRead(int64_t nOffset, void* pCible, uint32_t nTaille, uint32_t* pnLu) {
    return m_piElement->bRead(_pclGetXError(), nOffset, pCible, nTaille, pnLu);
}
bool CIXKVLElement::bRead(void* pCible, uint32_t nTaille, uint32_t* pnLu) {
    return m_piElement->bRead(_pclGetXError(), pCible, nTaille, pnLu);
}
bool CIXKVLElement::bSeek(int64_t nOffset, eSEEK eOrigine) {
    return m_piElement->bSeek(_pclGetXError(), nOffset, eOrigine);
}
int64_t CIXKVLElement::oGetSize() { return m_piElement->oGetSize(); }
int64_t CIXKVLElement::oGetSizeFast() { return m_piElement->oGetSizeFast(); }
bool CIXKVLElement::bReadLine(wchar_t* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags) {
    return m_piElement->bReadLine(_pclGetXError(), pszCible, nTaille, pnTronque, nFlags);
}
const wchar_t* CIXKVLElement::pszGetName() { return m_piElement->pszGetName(); }
int64_t CIXKVLElement::oGetOffset() { return m_piElement->oGetOffset(); }
bool CIXKVLElement::bIsOpen() { return m_piElement->bIsOpen(); }

bool CIXKVLElement::bWrite(int64_t, const void*, uint32_t, uint32_t*) {
    return _bRefuse(kMSG_LECTURE_SEULE, pszGetName());
}
bool CIXKVLElement::bWrite(const void*, uint32_t, uint32_t*) { return _bRefuse(kMSG_LECTURE_SEULE, pszGetName()); }
bool CIXKVLElement::bSetSize(int64_t, eGROW) { return _bRefuse(kMSG_LECTURE_SEULE, pszGetName()); }
bool CIXKVLElement::bIncreaseSize(int64_t) { return _bRefuse(kMSG_LECTURE_SEULE, pszGetName()); }
bool CIXKVLElement::bWriteString(const wchar_t*, ...) { return _bRefuse(kMSG_LECTURE_SEULE, pszGetName()); }
bool CIXKVLElement::bWriteStringList(const wchar_t*, va_list) { return _bRefuse(kMSG_LECTURE_SEULE, pszGetName()); }
