// The list box's line operations: sorted adds, inserting, deleting,
// exchanging, filling from a text, sorting (against python's sorted on a
// committed table), searching (exact, prefix, trimmed, binary) and the
// incremental search from typed keys.
#include <gtest/gtest.h>

#include <cwchar>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/platform/XMalloc.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/EspacesSauf160.h"
#include "gui/listes/TriRapide.h"
#include "gui/style/StyleListe.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace essai_champliste_lignes {

struct Lache {
    void operator()(CChampListe* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PListe = std::unique_ptr<CChampListe, Lache>;

PListe pListe(std::initializer_list<const wchar_t*> tabLignes = {}, bool bTriee = false) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PListe p(new CChampListe());
    EXPECT_GE(p->hResInit(), 0);
    if (bTriee) {
        CAny v;
        SetCAnyBooleen(&v, true);
        p->xSet_PropTriee(v, nullptr);
    }
    for (const wchar_t* psz : tabLignes) p->xnListeAjoute(psz);
    return p;
}

std::vector<std::wstring> tabLignes(CChampListe& cl) {
    std::vector<std::wstring> tab;
    for (long i = 0; i < cl.nListeOccurrence(); ++i) tab.emplace_back(cl.pGetLigne(i));
    return tab;
}

using VS = std::vector<std::wstring>;

TEST(ChampListeLignes, AjoutTrie) {
    // Each add answers the place the line took.
    struct {
        const wchar_t* psz;
        long nPlace;
    } tab[] = {{L"d", 0}, {L"b", 0}, {L"c", 1}, {L"a", 0}, {L"e", 4}, {L"c", 2}};
    PListe p = pListe({}, true);
    for (auto& c : tab) EXPECT_EQ(p->xnListeAjoute(c.psz), c.nPlace) << c.psz;
    EXPECT_EQ(tabLignes(*p), (VS{L"a", L"b", L"c", L"c", L"d", L"e"}));
    EXPECT_TRUE(p->bListeEstTriee());
    // The option in force is only set during the add.
    EXPECT_EQ(p->nGetOptionTriEnCours(), -1);
    // ListeAjouteEx gives the last line's index, not the new line's.
    long nIndice = 0;
    EXPECT_EQ(p->ListeAjouteEx(L"a0", &nIndice), 1);
    EXPECT_EQ(nIndice, 6);
}

TEST(ChampListeLignes, AjoutSansMemoire) {
    PListe p = pListe({L"a"});
    XMALLOC_EchoueProchains(1);
    EXPECT_EQ(p->ListeAjoute(L"b"), 0);
    XMALLOC_EchoueProchains(0);
    EXPECT_EQ(p->nListeOccurrence(), 1);
    EXPECT_EQ(p->ListeAjoute(L"b"), 1);
}

TEST(ChampListeLignes, InsertionEtIndicesSuivis) {
    PListe p = pListe({L"a", L"b", L"c"});
    p->ListeSelect(1);
    p->SetLigneFocus(2);
    // Below 0 counts as 0; past the count appends.
    EXPECT_EQ(p->xListeInsere(L"z", -5), 0);
    EXPECT_EQ(p->xListeInsere(L"y", 99), 4);
    EXPECT_EQ(tabLignes(*p), (VS{L"z", L"a", L"b", L"c", L"y"}));
    EXPECT_TRUE(p->bIsSelected(2));
    EXPECT_EQ(p->tabGetSelection(), (std::vector<int64_t>{2}));
    EXPECT_EQ(p->nGetLigneFocus(), 3);
    p->ListeModifie(0, L"zz");
    p->ListeModifie(9, L"rien");
    EXPECT_EQ(std::wstring(p->pGetLigne(0)), L"zz");
}

TEST(ChampListeLignes, Suppression) {
    PListe p = pListe({L"a", L"b", L"c", L"d"});
    p->ListeSelect(2);
    p->SetLigneFocus(1);
    EXPECT_FALSE(p->ListeSupprime(-1));
    EXPECT_FALSE(p->ListeSupprime(4));
    EXPECT_EQ(p->nListeOccurrence(), 4);
    // Deleting a line before the selected one moves the selection up.
    EXPECT_TRUE(p->ListeSupprime(0));
    EXPECT_EQ(p->tabGetSelection(), (std::vector<int64_t>{1}));
    EXPECT_TRUE(p->bIsSelected(1));
    EXPECT_EQ(p->nGetLigneFocus(), 0);
    // Deleting the focus line leaves none.
    EXPECT_TRUE(p->ListeSupprime(0));
    EXPECT_EQ(p->nGetLigneFocus(), -1);
    p->ListeSupprimeTout();
    EXPECT_EQ(p->nListeOccurrence(), 0);
    EXPECT_TRUE(p->tabGetSelection().empty());
}

TEST(ChampListeLignes, EchangeEtDeplacement) {
    PListe p = pListe({L"a", L"b", L"c", L"d"});
    p->ListeSelect(0);
    p->ListeEchange(1, 1, false);
    p->ListeEchange(0, 7, false);
    EXPECT_EQ(tabLignes(*p), (VS{L"a", L"b", L"c", L"d"}));
    // The selection stays on the same text.
    p->ListeEchange(0, 2, false);
    EXPECT_EQ(tabLignes(*p), (VS{L"c", L"b", L"a", L"d"}));
    EXPECT_TRUE(p->bIsSelected(2));
    EXPECT_FALSE(p->bIsSelected(0));
    EXPECT_EQ(p->tabGetSelection(), (std::vector<int64_t>{2}));
    p->ListeDeplace(2, 0, false);
    EXPECT_EQ(tabLignes(*p), (VS{L"a", L"c", L"b", L"d"}));
    EXPECT_EQ(p->tabGetSelection(), (std::vector<int64_t>{0}));
}

TEST(ChampListeLignes, ContenuMultiligne) {
    PListe p = pListe({L"vieux"});
    CAny v;
    SetCAnyTexte(&v, L"un\r\ndeux\ntrois\n");
    p->xSet_PropContenu(v, nullptr);
    // The final line feed gives a last, empty line.
    EXPECT_EQ(tabLignes(*p), (VS{L"un", L"deux", L"trois", L""}));
    CAny r;
    p->xGet_PropContenu(&r, nullptr);
    CAny clTravail;
    int nOk = 0;
    EXPECT_EQ(std::wstring(pszGetCSTRFromCAnyRC(r, &clTravail, &nOk)), L"un\r\ndeux\r\ntrois\r\n");
    long nPremier = 0;
    EXPECT_EQ(p->_xvnInsereMultigneRC(L"x\r\ny", -1, &nPremier), 2);
    EXPECT_EQ(nPremier, -1);
    EXPECT_EQ(p->nListeOccurrence(), 6);
    EXPECT_EQ(std::wstring(p->pGetLigne(5)), L"y");
    EXPECT_EQ(p->_xvnInsereMultigneRC(L"p\nq", 1, &nPremier), 2);
    EXPECT_EQ(std::wstring(p->pGetLigne(2)), L"q");
}

TEST(ChampListeLignes, ToutesLesLignesDansUnTexte) {
    // A line longer than the buffer's growth step is copied whole.
    const std::wstring sLong(70000, L'x');
    PListe p = pListe({L"a", sLong.c_str(), L"b"});
    CTString s;
    p->_PutAllLinesInString(&s, 0x10);
    EXPECT_EQ(std::wstring(s.pszGet()), L"a\r\n" + sLong + L"\r\nb");
    EXPECT_EQ(p->nGetPosParcours(), -1);
    PListe pVide = pListe();
    pVide->_PutAllLinesInString(&s, 0x10);
    EXPECT_EQ(s.nTaille(), 0);
}

TEST(ChampListeLignes, TriSansMarques) {
    // The raw texts already stand in order; their visible texts do not.
    PListe p = pListe({L"\x1BK1\x1BKzeta", L"\x1BK2\x1BKalpha", L"\x1BK3\x1BKmu"});
    EXPECT_TRUE(p->bListeEstTriee());
    p->ListeTrieEx(1, 0x1000000);
    EXPECT_EQ(tabLignes(*p), (VS{L"\x1BK2\x1BKalpha", L"\x1BK3\x1BKmu", L"\x1BK1\x1BKzeta"}));
    EXPECT_EQ(p->_nGetOptionTri(), -1);
    p->ListeTrieEx(0, -1);
    EXPECT_EQ(std::wstring(p->pGetLigne(0)), L"\x1BK3\x1BKmu");
}

// 10,000 random lines sorted under option 1 (surrounding spaces ignored, then
// code points) give the keys in python's sorted() order (the table and its
// script are in tests/golden).
TEST(ChampListeLignes, TriCommePython) {
    std::ifstream f(std::string(KV_GOLDEN_LISTES_PATH) + "/tri_lignes.txt");
    ASSERT_TRUE(f.is_open());
    std::string s;
    std::getline(f, s);
    const int n = std::stoi(s);
    auto sLit = [&] {
        std::getline(f, s);
        return std::wstring(s.begin() + 1, s.end() - 1);
    };
    PListe p = pListe();
    for (int i = 0; i < n; ++i) p->xnListeAjoute(sLit().c_str(), 0x2);
    CAny v;
    SetCAnyEntier(&v, 1);
    p->xSet_PropOptionTri(v, nullptr);
    p->ListeTrieEx(1, -1);
    for (int i = 0; i < n; ++i) {
        std::wstring sLigne(p->pGetLigne(i));
        const size_t d = sLigne.find_first_not_of(L' ');
        sLigne = sLigne.substr(d, sLigne.find_last_not_of(L' ') - d + 1);
        ASSERT_EQ(sLigne, sLit()) << i;
    }
    EXPECT_TRUE(p->bListeEstTriee());
}

TEST(ChampListeLignes, TriRapideCasLimites) {
    // Many equal keys, already sorted and reversed runs.
    for (int nCas = 0; nCas < 3; ++nCas) {
        std::vector<int> tab(1000);
        for (int i = 0; i < 1000; ++i) tab[i] = nCas == 0 ? i % 3 : nCas == 1 ? i : 1000 - i;
        TriRapideUser(
            &tab, 1000, [](void* pc, long a, long b) {
                auto& t = *static_cast<std::vector<int>*>(pc);
                return t[a] < t[b] ? -1 : t[a] > t[b];
            },
            [](void* pc, long a, long b) {
                auto& t = *static_cast<std::vector<int>*>(pc);
                std::swap(t[a], t[b]);
            });
        EXPECT_TRUE(std::is_sorted(tab.begin(), tab.end())) << nCas;
    }
}

TEST(ChampListeLignes, Recherche) {
    PListe p = pListe({L"Pomme", L"Poire", L"Prune", L"Poire bleue"});
    struct {
        const wchar_t* psz;
        unsigned nFlags;
        long nDebut;
        long nAttendu;
    } tab[] = {
        {L"poire", 1, 0, 1},          // exact, case ignored by the comparison flags
        {L"poire", 0x11, 0, -1},      // strict
        {L"Poire", 1, 2, -1},         // exact from line 2: "Poire bleue" is longer
        {L"Poire", 0, 2, 3},          // prefix finds the longer line
        {L"Po", 0, 0, 0},
        {L"Poire", 0, 4, -1},         // start at the count
        {L"  prune\t\n", 0x3, 0, 2},  // trimmed
        {L"Kiwi", 0, 0, -1},
    };
    for (auto& c : tab) EXPECT_EQ(p->nListeCherche(c.psz, c.nFlags, c.nDebut), c.nAttendu) << c.psz << c.nFlags;
    PListe pVide = pListe();
    EXPECT_EQ(pVide->nListeCherche(L"a", 1, 0), -1);
}

TEST(ChampListeLignes, RechercheDichotomique) {
    PListe p = pListe({L"d", L"b", L"f", L"a", L"c"}, true);
    p->SetActivegLien(false);
    for (long i = 0; i < p->nListeOccurrence(); ++i) {
        const std::wstring s = p->pGetLigne(i);
        EXPECT_EQ(p->nListeCherche(s.c_str(), 1, 0), i) << i;
        EXPECT_EQ(p->_nListeChercheMemDichotomique(s.c_str(), 1, 0, false), i) << i;
    }
    EXPECT_EQ(p->nListeCherche(L"e", 1, 0), -1);
    EXPECT_EQ(p->_nListeChercheMemDichotomique(L"e", 1, 0, true), 4);
    EXPECT_EQ(p->_nListeChercheMemDichotomique(L"z", 1, 0, true), 5);
    EXPECT_EQ(p->_nListeChercheMemDichotomique(L"a", 1, 9, false), -1);
}

TEST(ChampListeLignes, EspacesSauf160) {
    struct {
        const wchar_t* pszAvant;
        const wchar_t* pszApres;
    } tab[] = {
        {L" \t a b \r\n", L"a b"},
        {L"\u00a0 a \u00a0", L"\u00a0 a \u00a0"},
        {L" \u00a0a", L"\u00a0a"},
        {L" \t\r\n ", L""},
        {L"", L""},
    };
    for (auto& c : tab) {
        std::wstring s = c.pszAvant;
        STR_SuppressSideSpaces_Sauf160(s.data());
        EXPECT_EQ(std::wstring(s.c_str()), c.pszApres) << c.pszAvant;
    }
    EXPECT_FALSE(bISSPACE_Sauf160(160));
    EXPECT_TRUE(bISSPACE_Sauf160(L'\t'));
}

uint64_t g_nMaintenant = 0;
uint64_t nHorlogeEssai() { return g_nMaintenant; }

// A list without window whose selection code runs and keeps it alive.
class CListeCodeSelection : public CChampListe {
public:
    bool _vbExecuteCodeSelection() override {
        ++m_nAppels;
        return m_bSurvit;
    }
    int m_nAppels = 0;
    bool m_bSurvit = true;
};

TEST(ChampListeLignes, RechercheAuClavier) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CListeCodeSelection, Lache> p(new CListeCodeSelection());
    ASSERT_GE(p->hResInit(), 0);
    for (const wchar_t* psz : {L"abc", L"bravo", L"abd", L"alpha", L"beta"}) p->xnListeAjoute(psz);
    const CChampListe::PFNHorloge pfnAvant = CChampListe::SetHorlogeRecherche(nHorlogeEssai);
    g_nMaintenant = 100000;
    EXPECT_EQ(p->nGestionRechAutoClavier(L'a'), 0);
    // The same letter within a second steps to the next line starting with it.
    g_nMaintenant += 500;
    EXPECT_EQ(p->nGestionRechAutoClavier(L'a'), 2);
    g_nMaintenant += 900;
    EXPECT_EQ(p->nGestionRechAutoClavier(L'A'), 3);
    // After more than one second the search starts again.
    g_nMaintenant += 1001;
    EXPECT_EQ(p->nGestionRechAutoClavier(L'a'), 0);
    // Typed keys within a second make a prefix.
    g_nMaintenant += 1500;
    EXPECT_EQ(p->nGestionRechAutoClavier(L'b'), 1);
    g_nMaintenant += 100;
    EXPECT_EQ(p->nGestionRechAutoClavier(L'e'), 4);
    g_nMaintenant += 100;
    EXPECT_EQ(p->nGestionRechAutoClavier(L'z'), -1);
    EXPECT_EQ(p->nGetSafeValeurPosition(), 4);
    EXPECT_EQ(p->m_nAppels, 6);
    // A selection code that takes the control away answers -1.
    p->m_bSurvit = false;
    g_nMaintenant += 5000;
    EXPECT_EQ(p->nGestionRechAutoClavier(L'a'), -1);
    CChampListe::SetHorlogeRecherche(pfnAvant);
}

TEST(ChampListeLignes, DestinationsRelatives) {
    PListe p = pListe();
    for (int i = 0; i < 30; ++i) p->xnListeAjoute(std::to_wstring(i).c_str());
    // Ten lines of 20 pixels in view.
    p->pclGetStyleListe()->clGetStyleLigne().SetHauteurLigne(p->nConvertAPIVersKVKM(20));
    p->SetDimention_NoWindowCall(100, 200);
    p->SetDimentionInt_NoWindowCall(100, 200);
    p->TraiteOnSize(p->nGetLargeur(), p->nGetHauteur());
    ASSERT_EQ(p->nGetNbLignesVisibles(), 10);
    struct {
        long nLigne;
        const wchar_t* psz;
        long nAttendu;
    } tab[] = {
        {3, L"tdPagePrecedente", 0}, {15, L"tdPagePrecedente", 6}, {29, L"tdSuivant", 29}, {4, L"tdSuivant", 5},
        {0, L"tdPrecedent", 0},      {5, L"tdPremier", 0},         {5, L"tdDernier", 29},  {3, L"tdPageSuivante", 12},
        {25, L"tdPageSuivante", 29}, {7, L"autre", 7},
    };
    for (auto& c : tab) EXPECT_EQ(p->nGetIndexDestination(c.nLigne, c.psz), c.nAttendu) << c.psz << c.nLigne;
}

}  // namespace essai_champliste_lignes

namespace essai_champliste_lignes {

// A control whose rows hold data of its own (as a table's cells): the text
// entry points reach its overrides through the list, and a data block the
// list refuses goes back through its _vLibereData, never freed as a text.
class CListeDonneesPropres : public CChampListe {
public:
    using CChampListe::_ListeModifieData;
    using CChampListe::xnListeInsereData;
    void SetAccesDirect(bool b) { m_eModeAcces = b ? TAD_ACCES_DIRECT : TAD_MEMOIRE; }
    void _vLibereData(void* pData, unsigned nFlags) override {
        ++nLiberes;
        CChampListe::_vLibereData(pData, nFlags);
    }
    long xListeInsere(const wchar_t* psz, long nIndice) override {
        vAppels.push_back(L"insert " + std::wstring(psz) + L" " + std::to_wstring(nIndice));
        return nIndice;
    }
    void ListeModifie(long nIndice, const wchar_t* psz) override {
        vAppels.push_back(L"change " + std::to_wstring(nIndice) + L" " + psz);
    }
    int nLiberes = 0;
    VS vAppels;
};

wchar_t* pszBloc(const wchar_t* psz) {
    const size_t n = std::wcslen(psz) + 1;
    auto* p = static_cast<wchar_t*>(XXMALLOC_pNew_(n * sizeof(wchar_t)));
    std::wmemcpy(p, psz, n);
    return p;
}

TEST(ChampListeLignes, DonneesDUnControleDerive) {
    CComposanteOBJ::s_pclGetApplicationQT();
    auto* pcl = new CListeDonneesPropres;
    PListe pGarde(pcl);
    ASSERT_GE(pcl->hResInit(), 0);
    CChampListe& clListe = *pcl;
    long nPremier = -1;
    EXPECT_EQ(clListe._xvnInsereMultigneRC(L"a\r\nb", 3, &nPremier), 2);
    clListe.ListeModifieNL(0, L"x");
    EXPECT_EQ(pcl->vAppels, (VS{L"insert a 3", L"insert b 4", L"change 0 x"}));
    EXPECT_EQ(pcl->nListeOccurrence(), 0);
    // Refused blocks: in direct access, and a change outside the rows.
    pcl->SetAccesDirect(true);
    EXPECT_EQ(pcl->xnListeInsereData(pszBloc(L"r"), 0, 1), -1);
    pcl->SetAccesDirect(false);
    pcl->_ListeModifieData(9, pszBloc(L"s"), 0);
    EXPECT_EQ(pcl->nLiberes, 2);
    // A block the list keeps is freed once, with its row.
    EXPECT_EQ(pcl->xnListeInsereData(pszBloc(L"t"), 0, 1), 0);
    pcl->ListeSupprimeTout();
    EXPECT_EQ(pcl->nLiberes, 3);
}

}  // namespace essai_champliste_lignes
