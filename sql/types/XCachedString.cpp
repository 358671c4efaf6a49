#include "sql/types/XCachedString.h"

#include "base/abi/INQUtil.h"
#include "sql/module/SQLManager.h"

void CXCachedString::_Libere() noexcept {
    if (m_psz && CSQLManager::ms_piNQUtil) CSQLManager::ms_piNQUtil->vReleaseTexte(m_psz);
    m_psz = nullptr;
}

CXCachedString::CXCachedString(const CXCachedString& cl) : m_psz(cl.m_psz) {
    if (m_psz && CSQLManager::ms_piNQUtil) CSQLManager::ms_piNQUtil->vAddRefTexte(m_psz);
}

CXCachedString& CXCachedString::operator=(const CXCachedString& cl) {
    if (this != &cl) SetCached(cl.m_psz);
    return *this;
}

CXCachedString& CXCachedString::operator=(CXCachedString&& cl) noexcept {
    if (this != &cl) {
        _Libere();
        m_psz = cl.m_psz;
        cl.m_psz = nullptr;
    }
    return *this;
}

CXCachedString::~CXCachedString() { _Libere(); }

void CXCachedString::SetCached(const wchar_t* psz) {
    if (psz == m_psz) return;
    // The new reference first: psz may be kept alive only by the current one.
    if (psz && CSQLManager::ms_piNQUtil) CSQLManager::ms_piNQUtil->vAddRefTexte(psz);
    _Libere();
    m_psz = psz;
}

void CXCachedString::SetString(const wchar_t* psz) {
    if (psz == m_psz) return;
    const wchar_t* pszNouveau = nullptr;
    if (psz && CSQLManager::ms_piNQUtil) pszNouveau = CSQLManager::ms_piNQUtil->vpszInterneTexte(psz);
    _Libere();
    m_psz = pszNouveau;
}

void CXNomPartage::SetString(const wchar_t* psz) {
    if (psz && psz == pszGet()) return;
    if (psz && *psz) {
        // Interned from psz itself (the cached text reads it before it lets
        // go of the former one); a copy only where no cache takes it, made
        // before the former text goes (psz may belong to it).
        m_c.SetString(psz);
        if (m_c.pszGet()) {
            m_s = CXYString<wchar_t>();
        } else {
            CXYString<wchar_t> s(psz);
            m_s = s;
        }
        return;
    }
    // The new text first: psz may belong to this name.
    CXYString<wchar_t> s(psz ? psz : L"");
    m_c.SetString(s.pszGet());
    if (m_c.pszGet()) {
        m_s = CXYString<wchar_t>();
    } else {
        m_s = s;
    }
}
