// Fuzzes the groupware's reading of element names that come from the
// application: the first byte chooses. Even: the prepared name of a name
// (CTabInfoChamp::s_czPeprareNom) with the type code of the second byte,
// and its bare form. Odd: a control tree built from lines "type name
// parent" (bytes as Latin-1 characters, fields split by tabs), sorted and
// rebuilt, then every node looked up again by its own key and walked by
// the selection visitors.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/fuzz/FuzzServices.h"
#include "groupware/pages/TabInfoChamp.h"
#include "groupware/pages/VisiteurElementChampGPU.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

std::wstring Texte(const uint8_t* p, size_t n) {
    std::wstring s;
    for (size_t i = 0; i < n; ++i) s += p[i] ? static_cast<wchar_t>(p[i]) : L' ';
    return s;
}

const int kTypes[] = {-1, 8, 9, 44, 55, 57, 58, 63, 89, 127};

void FuzzPrepare(const uint8_t* p, size_t n) {
    if (n < 1) return;
    const int nType = kTypes[p[0] % (sizeof kTypes / sizeof kTypes[0])];
    const std::wstring s = Texte(p + 1, n - 1);
    CXYString<wchar_t> sNu;
    const CXYString<wchar_t> sPrepare = CTabInfoChamp::s_czPeprareNom(s.c_str(), nType, 0, &sNu);
    // Brackets become dots or go; the protected marks of a last bracketed
    // part come back as brackets (after "]]" they interleave: longer, never
    // more than twice the name).
    Verifie(sPrepare.nGetLength() <= 2 * static_cast<int>(s.size()));
    if (nType == -1) {
        Verifie(sNu.nGetLength() <= static_cast<int>(s.size()));
        // A parent name keeps no bracket at all.
        if (s.find(L'@') == std::wstring::npos) {
            Verifie(std::wstring(sPrepare.pszGet()).find_first_of(L"[]") == std::wstring::npos);
        }
    }
    const CXYString<wchar_t> sNom = CTabInfoChamp::__czGetNomChamp(s.c_str(), nType);
    Verifie(sNom.nGetLength() <= sPrepare.nGetLength());
    if (s.find_first_of(L"@\\") == std::wstring::npos && s.find(L"]]") == std::wstring::npos) {
        Verifie(sPrepare.nGetLength() <= static_cast<int>(s.size()));
    }
}

void Parcours(CNoeudChamp* pNoeud, const CTabInfoChamp& tab, int nProfondeur) {
    Verifie(nProfondeur < 10000);
    for (int i = 0; i < pNoeud->nGetNbFils(); ++i) {
        CNoeudChamp* pFils = pNoeud->pclGetFils(i);
        Verifie(tab.pclGetElementChamp(pFils->m_sNom.pszGet()) != nullptr);
        Parcours(pFils, tab, nProfondeur + 1);
    }
}

void FuzzArbre(const uint8_t* p, size_t n) {
    const std::wstring s = Texte(p, n);
    CTabInfoChamp tab;
    size_t nDebut = 0;
    while (nDebut < s.size() && tab.nGetNbInfoChamp() < 64) {
        size_t nFin = s.find(L'\n', nDebut);
        if (nFin == std::wstring::npos) nFin = s.size();
        const std::wstring sLigne = s.substr(nDebut, nFin - nDebut);
        nDebut = nFin + 1;
        if (sLigne.empty()) continue;
        auto* pInfo = new CInfoChamp;
        pInfo->m_nType = kTypes[static_cast<unsigned>(sLigne[0]) % (sizeof kTypes / sizeof kTypes[0])];
        const size_t nTab = sLigne.find(L'\t', 1);
        pInfo->m_sNomComplet = sLigne.substr(1, nTab == std::wstring::npos ? std::wstring::npos : nTab - 1).c_str();
        if (nTab != std::wstring::npos) pInfo->m_sNomCompletParent = sLigne.substr(nTab + 1).c_str();
        tab.AjouteInfoChamp(pInfo);
    }
    tab.TrieInfoChamp(CTabInfoChamp::TRI_PARENT);
    Parcours(&tab, tab, 0);
    for (int i = 0; i < tab.nGetNbInfoChamp(); ++i) {
        tab.pclGetElementChamp(tab.pclGetInfoChamp(i)->m_sNomComplet.pszGet());
    }
    CVisiteurElementChampSelonParam v(1, &tab);
    tab.VisiteFils(&v);
    CVisiteurMenuPrincipal vMenu;
    tab.VisiteFils(&vMenu);
    Verifie(vMenu.nGetNbSelection() <= 1);
    tab.TrieInfoChamp(CTabInfoChamp::TRI_TYPE);
    Parcours(&tab, tab, 0);
    tab.Vide();
    Verifie(tab.nGetNbFils() == 0 && tab.pclGetElementChamp(L"A") == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n < 1) return 0;
    if (p[0] % 2 == 0) {
        FuzzPrepare(p + 1, n - 1);
    } else {
        FuzzArbre(p + 1, n - 1);
    }
    return 0;
}
