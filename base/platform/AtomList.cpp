#include "base/platform/AtomList.h"

#include <cwchar>
#include <cwctype>

#include "base/platform/WinApi.h"

namespace {
bool bEgalSansCasse(const wchar_t* a, const wchar_t* b) {
    for (; *a != 0 && *b != 0; ++a, ++b)
        if (towupper(static_cast<wint_t>(*a)) != towupper(static_cast<wint_t>(*b))) return false;
    return *a == *b;
}
}  // namespace

CAtomList::~CAtomList() {
    while (m_pPremier != nullptr) {
        STAtom* p = m_pPremier;
        m_pPremier = p->pSuivant;
        delete[] p->pszTexte;
        delete p;
    }
}

CAtomList& CAtomList::s_Instance() {
    static CAtomList s_Liste;
    return s_Liste;
}

CAtomList::STAtom* CAtomList::_pTrouve(const wchar_t* pszTexte) const {
    for (STAtom* p = m_pPremier; p != nullptr; p = p->pSuivant)
        if (bEgalSansCasse(p->pszTexte, pszTexte)) return p;
    return nullptr;
}

uint16_t CAtomList::nAjoute(const wchar_t* pszTexte) {
    if (pszTexte == nullptr) return 0;
    if (STAtom* p = _pTrouve(pszTexte)) {
        ++p->nUtilisation;
        return p->nId;
    }
    // Ids are never reused: once all of them were given, no new atom.
    if (m_nProchainId == 0) return 0;
    const size_t n = wcslen(pszTexte);
    auto* pNouveau = new STAtom{nullptr, m_nProchainId, 1, new wchar_t[n + 1]};
    wmemcpy(pNouveau->pszTexte, pszTexte, n + 1);
    ++m_nProchainId;  // wraps to 0 after 65535
    STAtom** pp = &m_pPremier;
    while (*pp != nullptr) pp = &(*pp)->pSuivant;
    *pp = pNouveau;
    return pNouveau->nId;
}

uint16_t CAtomList::nSupprime(uint16_t nAtom) {
    for (STAtom** pp = &m_pPremier; *pp != nullptr; pp = &(*pp)->pSuivant) {
        STAtom* p = *pp;
        if (p->nId != nAtom) continue;
        if (--p->nUtilisation == 0) {
            *pp = p->pSuivant;
            delete[] p->pszTexte;
            delete p;
        }
        return 0;
    }
    return nAtom;
}

uint16_t CAtomList::nCherche(const wchar_t* pszTexte) const {
    if (pszTexte == nullptr) return 0;
    const STAtom* p = _pTrouve(pszTexte);
    return p != nullptr ? p->nId : 0;
}

unsigned int CAtomList::nGetNom(uint16_t nAtom, wchar_t* pszOut, int nTaille) const {
    if (pszOut == nullptr || nTaille <= 0) return 0;
    for (const STAtom* p = m_pPremier; p != nullptr; p = p->pSuivant) {
        if (p->nId != nAtom) continue;
        size_t n = wcslen(p->pszTexte);
        if (n > static_cast<size_t>(nTaille)) n = static_cast<size_t>(nTaille);
        wmemcpy(pszOut, p->pszTexte, n);
        if (n < static_cast<size_t>(nTaille)) pszOut[n] = 0;
        return static_cast<unsigned int>(n);
    }
    return 0;
}

ATOM AddAtom(const wchar_t* pszText) { return CAtomList::s_Instance().nAjoute(pszText); }
ATOM DeleteAtom(ATOM nAtom) { return CAtomList::s_Instance().nSupprime(nAtom); }
ATOM FindAtom(const wchar_t* pszText) { return CAtomList::s_Instance().nCherche(pszText); }
unsigned int GetAtomName(ATOM nAtom, wchar_t* pszOut, int nSize) {
    return CAtomList::s_Instance().nGetNom(nAtom, pszOut, nSize);
}
