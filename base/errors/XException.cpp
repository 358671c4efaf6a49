#include "base/errors/XException.h"

#include <cstdlib>
#include <cwchar>
#include <new>

#include "base/format/WinPrintf.h"
#include "base/platform/XMalloc.h"

// A message: allocated with XXMALLOC_pNew_ and freed with free; its text with
// the array form of new at exactly its length + 1.
struct CXException::STMessage {
    int32_t nId;
    wchar_t* pszTexte;
};

CErrorMessage* CXException::mg_pclMessageFactory = nullptr;

CErrorMessage::~CErrorMessage() = default;
int CErrorMessage::nGetMessage(unsigned int, wchar_t*, int) { return 0; }
int CErrorMessage::nKMLoadMessage(unsigned int, wchar_t*, int) { return 0; }

void CXException::CTableauMessage::xAjoute(STMessage* p) {
    if (m_nNbItems == m_nNbAlloue) {
        const uint64_t n = uint64_t{m_nNbItems} + 1 + (uint64_t{m_nNbItems} + 1) / 2;
        if (n > UINT32_MAX) throw std::bad_alloc();
        m_pItems = XXMALLOC_pResize_(m_pItems, static_cast<size_t>(n) * sizeof(STMessage*));
        m_nNbAlloue = static_cast<uint32_t>(n);
    }
    static_cast<STMessage**>(m_pItems)[m_nNbItems++] = p;
}

CXException::CXException(unsigned int nCode, int nId, ...) : m_nCode(nCode) {
    va_list args;
    va_start(args, nId);
    try {
        AddMessage(nId, &args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

CXException::CXException(const CXException& e) : m_nCode(e.m_nCode) {
    try {
        for (uint32_t i = 0; i < e.nGetNbMessage(); ++i) {
            const STMessage* pst = e.m_tabMessage.pGet(i);
            _xAjouteTexte(pst->nId, pst->pszTexte);
        }
    } catch (...) {
        _LibereMessages();
        throw;
    }
}

CXException::~CXException() { _LibereMessages(); }

void CXException::_LibereMessages() {
    for (uint32_t i = 0; i < m_tabMessage.nGetNbItems(); ++i) {
        STMessage* pst = m_tabMessage.pGet(i);
        delete[] pst->pszTexte;
        std::free(pst);
    }
    m_tabMessage.__Delete(sizeof(STMessage*));
}

void CXException::Init(unsigned int nCode, int nId, va_list* pArgs) {
    m_nCode = nCode;
    AddMessage(nId, pArgs);
}

void CXException::AddMessage(int nId, ...) {
    va_list args;
    va_start(args, nId);
    try {
        AddMessage(nId, &args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CXException::AddMessage(int nId, va_list* pArgs) {
    // The factory is told the buffer's real size in characters.
    wchar_t szFormat[nTAILLE_TEXTE];
    szFormat[0] = 0;
    int n = 0;
    if (mg_pclMessageFactory) n = mg_pclMessageFactory->nGetMessage(static_cast<unsigned int>(nId), szFormat, nTAILLE_TEXTE);
    if (n <= 0) szFormat[0] = 0;
    szFormat[nTAILLE_TEXTE - 1] = 0;

    wchar_t szTexte[nLONGUEUR_MESSAGE_MAX + 1];
    szTexte[0] = 0;
    if (szFormat[0] && !pArgs) {
        // No argument list: the text is taken as it stands, never as a format.
        std::wcsncpy(szTexte, szFormat, nLONGUEUR_MESSAGE_MAX);
        szTexte[nLONGUEUR_MESSAGE_MAX] = 0;
    } else if (szFormat[0]) {
        va_list args;
        va_copy(args, *pArgs);
        // Cut to 515 characters when longer; a format that cannot be used
        // leaves the message empty.
        if (vsznwprintfWin(szTexte, nLONGUEUR_MESSAGE_MAX, szFormat, args) < 0 &&
            std::wcslen(szTexte) < nLONGUEUR_MESSAGE_MAX)
            szTexte[0] = 0;
        va_end(args);
    }

    _xAjouteTexte(nId, szTexte);
}

void CXException::_xAjouteTexte(int nId, const wchar_t* pszTexte) {
    const size_t nLongueur = std::wcslen(pszTexte);
    wchar_t* psz = new wchar_t[nLongueur + 1];
    std::wmemcpy(psz, pszTexte, nLongueur + 1);
    STMessage* pst;
    try {
        pst = static_cast<STMessage*>(XXMALLOC_pNew_(sizeof(STMessage)));
    } catch (...) {
        delete[] psz;
        throw;
    }
    pst->nId = nId;
    pst->pszTexte = psz;
    try {
        m_tabMessage.xAjoute(pst);
    } catch (...) {
        delete[] psz;
        std::free(pst);
        throw;
    }
}

int CXException::nGetErrorID(unsigned int nIndex) const {
    const STMessage* pst = m_tabMessage.pGet(nIndex);
    return pst ? pst->nId : 0;
}

const wchar_t* CXException::pszGetMessage(unsigned int nIndex) const {
    const STMessage* pst = m_tabMessage.pGet(nIndex);
    return pst ? pst->pszTexte : nullptr;
}
