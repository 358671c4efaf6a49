// The control tree of a page: the recording visitor over the page walk of
// the gate stand-in (both naming rules, the visitor's answers, every
// reference dropped), the prepared names, the sorted list and the tree with
// its keys, placeholders and look-ups, and the selection visitors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IObjetAPCodePage.h"
#include "base/strings/Tstring.h"
#include "groupware/pages/TabInfoChamp.h"
#include "groupware/pages/VisiteurElementChampGPU.h"
#include "groupware/pages/VisiteurObjetAPcodeGPU.h"
#include "groupware/pages/tests/FixturePages.h"

namespace {

class TabInfoChamp : public CFixturePages {
protected:
    void SetUp() override {
        CFixturePages::SetUp();
        ASSERT_TRUE(PAGE_bInit(kvhost::Boutique(), nullptr));
    }
    void TearDown() override {
        EXPECT_EQ(kvhost::nReferencesPageTenues(), 0) << "references on page objects kept";
        m_tab.Vide();
        CFixturePages::TearDown();
    }
    // Walks the page into the tree with a naming rule, sorted by parent.
    void Construit(const wchar_t* pszPage, int nNommage, int nLangue = 0) {
        kvhost::CObjetPageHote* pPage = kvhost::pclObjetPageHote(pszPage);
        ASSERT_NE(pPage, nullptr);
        m_tab.Vide();
        CVisiteurObjetAPcodeGPU v(&m_tab, nNommage, nLangue);
        ASSERT_TRUE(pPage->bParcoursObjet(&v, 1));
        m_tab.TrieInfoChamp(CTabInfoChamp::TRI_PARENT);
    }
    // The list as "full name<parent" rows.
    std::vector<std::wstring> Liste() const {
        std::vector<std::wstring> v;
        for (int i = 0; i < m_tab.nGetNbInfoChamp(); ++i) {
            const CInfoChamp* p = m_tab.pclGetInfoChamp(i);
            v.push_back(std::wstring(p->m_sNomComplet.pszGet()) + L"<" + p->m_sNomCompletParent.pszGet());
        }
        return v;
    }
    std::wstring Cle(const wchar_t* psz) const {
        const CNoeudChamp* p = m_tab.pclGetElementChamp(psz);
        return p ? p->m_sNom.pszGet() : L"(none)";
    }
    static std::vector<std::wstring> Noms(const CVisiteurElementChampGPU& v) {
        std::vector<std::wstring> r;
        for (int i = 0; i < v.nGetNbSelection(); ++i) r.push_back(v.pclGetSelection(i)->m_sNom.pszGet());
        return r;
    }
    static CInfoChamp* Info(const wchar_t* pszNom, const wchar_t* pszParent, int nType) {
        auto* p = new CInfoChamp;
        p->m_sNomComplet = pszNom;
        p->m_sNomCompletParent = pszParent;
        p->m_nType = nType;
        return p;
    }
    CTabInfoChamp m_tab;
};

using V = std::vector<std::wstring>;

TEST_F(TabInfoChamp, PreparedNames) {
    struct {
        const wchar_t* pszNom;
        int nType;
        const wchar_t* pszPrepare;
        const wchar_t* pszNu;
    } cas[] = {
        // The bare form is asked for parent names (type -1) only.
        {L"TAB[1]", 57, L"TAB.1", L"TAB"},
        {L"A[2].B", 9, L"A.2.B", L"A.B"},
        {L"A.B[2]", 9, L"A.B[2]", nullptr},  // the last bracket of an element of its own stays
        {L"A[2].B", -1, L"A.2.B", L"A.B"},
        {L"TAB[1]", -1, L"TAB.1", L"TAB"},
        {L"A.B[2]", 57, L"A.B.2", L"A.B"},     // panes, columns ... have no brackets of their own
        {L"A[1].B[2]", 8, L"A.1.B[2]", nullptr},
        {L"A[1].B[2]", -1, L"A.1.B.2", L"A.B"},
        {L"A[1", -1, L"A.1", L"A[1"},          // no closing bracket: nothing to leave out
        {L"", 8, L"", L""},
    };
    for (const auto& c : cas) {
        CXYString<wchar_t> sNu;
        const CXYString<wchar_t> s = CTabInfoChamp::s_czPeprareNom(c.pszNom, c.nType, 0, &sNu);
        EXPECT_STREQ(s.pszGet(), c.pszPrepare) << c.pszNom << " " << c.nType;
        if (c.pszNu) EXPECT_STREQ(sNu.pszGet(), c.pszNu) << c.pszNom << " " << c.nType;
    }
    EXPECT_STREQ(CTabInfoChamp::__czGetNomChamp(L"TAB[1].EDT", 8).pszGet(), L"EDT");
    EXPECT_STREQ(CTabInfoChamp::__czGetNomChamp(L"TAB[1]", 57).pszGet(), L"1");
    EXPECT_STREQ(CTabInfoChamp::__czGetNomChamp(L"LST[3]", 8).pszGet(), L"LST[3]");
    CTString s;
    CTabInfoChamp::s_GetNomCourtChamp(L"A.B.C", &s);
    EXPECT_STREQ(s.pszGet(), L"C");
    CTabInfoChamp::s_GetNomCourtChamp(L"ABC", &s);
    EXPECT_STREQ(s.pszGet(), L"ABC");
}

// A tab control TAB whose first pane TAB[1] (rights parent TAB) holds EDT
// (rights parent the pane), walked with the enumeration naming.
TEST_F(TabInfoChamp, TabPaneAndEditUnderBothKeys) {
    ChargePage("onglets.txt");
    Construit(L"PAGE_ONGLETS", 1);
    EXPECT_EQ(Liste(), (V{L"BTN_OK<", L"TABLE<", L"TAB<", L"<", L"TAB[1]<TAB", L"TAB[2]<TAB", L"TAB[1].EDT<TAB[1]",
                          L"TAB[2].CHK<TAB[2]", L"TABLE.COL_NOM<TABLE", L"TABLE.COL_VILLE<TABLE"}));
    const CNoeudChamp* pTab = m_tab.pclGetElementChamp(L"TAB");
    ASSERT_NE(pTab, nullptr);
    EXPECT_EQ(m_tab.nGetNbFils(), 3);  // BTN_OK, TABLE, TAB; the page has no node
    ASSERT_EQ(pTab->nGetNbFils(), 2);
    const CNoeudChamp* pVolet = pTab->pclGetFils(0);
    EXPECT_STREQ(pVolet->m_sNom.pszGet(), L"TAB.1");
    EXPECT_EQ(m_tab.pclGetElementChamp(L"TAB.1"), pVolet);
    ASSERT_EQ(pVolet->nGetNbFils(), 1);
    const CNoeudChamp* pEdt = pVolet->pclGetFils(0);
    EXPECT_STREQ(pEdt->m_sNom.pszGet(), L"TAB.1.EDT");
    EXPECT_EQ(m_tab.pclGetElementChamp(L"TAB.1.EDT"), pEdt);
    EXPECT_EQ(m_tab.pclGetElementChamp(L"TAB.EDT"), pEdt);
    EXPECT_EQ(m_tab.pclGetElementChamp(L"tab.edt"), pEdt) << "names compare without case";
    EXPECT_EQ(m_tab.pclGetElementChamp(L"TAB.\u00c9DT"), pEdt) << "and without accents";
    EXPECT_EQ(m_tab.pclGetElementChamp(L"EDT"), nullptr);
    EXPECT_EQ(Cle(L"TABLE.COL_VILLE"), L"TABLE.COL_VILLE");

    // What the entries carry.
    const CInfoChamp* pInfo = pEdt->m_pclInfo;
    EXPECT_STREQ(pInfo->m_sNomType.pszGet(), L"type 8");
    EXPECT_EQ(pInfo->m_nType, 8);
    EXPECT_STREQ(pInfo->m_sLibelle.pszGet(), L"Nom");
    EXPECT_EQ(pInfo->m_nEtatModifiable, 1);
    EXPECT_STREQ(pTab->m_pclInfo->m_sNomType.pszGet(), L"Onglet");
}

TEST_F(TabInfoChamp, FullNameNamingAndTheVisitorsAnswers) {
    ChargeTexte(L"PAGE_F 65538\n"
                L"  GRP 58 \"Groupe\"\n"
                L"    DANS 8\n"
                L"  A 8 \"A\" state=0 typename=Saisie\n"
                L"  SANS 8 fail=62\n"
                L"  APRES 8\n"
                L"  NOPAGE 12 nopage\n");
    Construit(L"PAGE_F", 0, 12);
    // GRP's inside is not walked; SANS has no full name: dropped, and the
    // rest of its level (APRES, NOPAGE) is not walked.
    EXPECT_EQ(Liste(), (V{L"A<", L"GRP<", L"<"}));
    const CInfoChamp* pA = m_tab.pclGetElementChamp(L"A")->m_pclInfo;
    EXPECT_EQ(pA->m_nEtatModifiable, 0);
    EXPECT_STREQ(pA->m_sNomType.pszGet(), L"Saisie (12)") << "the language's type name";
    EXPECT_EQ(m_tab.pclGetElementChamp(L"GRP")->m_pclInfo->m_nType, 58);
    EXPECT_EQ(kvhost::PageGateHote().vOptionsParcours, (std::vector<int>{1}));

    // An object without page interface: its type from the object, no name
    // by the full-name rule (dropped), any name by the enumeration rule.
    ChargeTexte(L"PAGE_G 65538\n  NOPAGE 12 nopage\n  SUIVANT 8 fail=3\n");
    Construit(L"PAGE_G", 0);
    EXPECT_EQ(Liste(), (V{L"<"}));
    Construit(L"PAGE_G", 1);
    EXPECT_EQ(Liste(), (V{L"SUIVANT<", L"<", L"<"}));
    EXPECT_EQ(m_tab.pclGetInfoChamp(1)->m_nType, 12);
    EXPECT_EQ(m_tab.pclGetInfoChamp(1)->m_nEtatModifiable, 1);
    EXPECT_TRUE(m_tab.pclGetInfoChamp(0)->m_sLibelle.bEstVide()) << "an unreadable caption stays empty";
}

TEST_F(TabInfoChamp, RightsParentsThatLoopEndTheClimb) {
    ChargeTexte(L"PAGE_C 65538\n  A 8 parent=PAGE_C.B\n  B 8 parent=PAGE_C.A\n  S 8 parent=self\n");
    Construit(L"PAGE_C", 1);
    // Each name climbs once through the loop and stops at an object seen
    // (S, its own parent, stops at once: no "." in its name).
    EXPECT_EQ(Liste(), (V{L"<", L"<", L"B<A", L"A<B"}));
}

TEST_F(TabInfoChamp, PlaceholdersAndTheNewestOfTwoKeys) {
    m_tab.AjouteInfoChamp(Info(L"MENU.OPT", L"MENU", 55));
    m_tab.AjouteInfoChamp(Info(L"X.EDT", L"X", 8));
    m_tab.AjouteInfoChamp(Info(L"B", L"", 8));
    m_tab.AjouteInfoChamp(Info(L"B", L"", 9));
    m_tab.TrieInfoChamp(CTabInfoChamp::TRI_PARENT);
    // B (8), B (9), then the two placeholders at the top level.
    ASSERT_EQ(m_tab.nGetNbFils(), 4);
    const CNoeudChamp* pMenu = m_tab.pclGetElementChamp(L"MENU");
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->m_pclInfo, nullptr);
    EXPECT_EQ(pMenu->m_nMenuPrincipal, 1) << "the placeholder of a type-55 element is the main menu";
    EXPECT_EQ(pMenu->pclGetFils(0), m_tab.pclGetElementChamp(L"MENU.OPT"));
    EXPECT_EQ(m_tab.pclGetElementChamp(L"X")->m_nMenuPrincipal, 0);
    EXPECT_EQ(m_tab.pclGetElementChamp(L"B")->m_pclInfo->m_nType, 9) << "the one placed last";

    CVisiteurMenuPrincipal vPrincipal;
    m_tab.VisiteFils(&vPrincipal);
    EXPECT_EQ(Noms(vPrincipal), (V{L"MENU"}));
    CVisiteurMenuContextuel vContextuel;
    m_tab.VisiteFils(&vContextuel);
    EXPECT_TRUE(Noms(vContextuel).empty()) << "top-level nodes only, and MENU has no entry";

    // Method 0 orders by type then short name; any other keeps the order.
    m_tab.TrieInfoChamp(CTabInfoChamp::TRI_TYPE);
    EXPECT_EQ(m_tab.pclGetInfoChamp(0)->m_nType, 8);
    EXPECT_STREQ(m_tab.pclGetInfoChamp(1)->m_sNomComplet.pszGet(), L"X.EDT");
    EXPECT_EQ(m_tab.pclGetInfoChamp(3)->m_nType, 55);
    m_tab.TrieInfoChamp(static_cast<CTabInfoChamp::EMethodeTri>(7));
    EXPECT_EQ(m_tab.pclGetInfoChamp(3)->m_nType, 55);
}

// Answers 2 for the first child of the node named, 0 elsewhere.
class CVisiteurArret final : public CVisiteurElementChampGPU {
public:
    explicit CVisiteurArret(const wchar_t* psz) : m_sArret(psz) {}
    int eVisite(CNoeudChamp* p) override {
        CVisiteurElementChampGPU::eVisite(p);
        return m_sArret == p->m_sNom.pszGet() ? 2 : 0;
    }
    std::wstring m_sArret;
};

TEST_F(TabInfoChamp, SelectionVisitors) {
    ChargePage("onglets.txt");
    ChargeTexte(L"PAGE_S 65538\n"
                L"  GRP 58\n"
                L"  CTX 55\n"
                L"  ZONE 127\n"
                L"    DEDANS 8\n");
    Construit(L"PAGE_ONGLETS", 1);

    // A page's list: its top-level elements; a named element's list: its
    // children, through the panes in page mode.
    CVisiteurElementChampSelonParam vPage(1, &m_tab);
    m_tab.VisiteFils(&vPage);
    EXPECT_EQ(Noms(vPage), (V{L"BTN_OK", L"TABLE", L"TAB"}));
    CNoeudChamp* pTab = m_tab.pclGetElementChamp(L"TAB");
    CVisiteurElementChampSelonParam vTab(1, pTab);
    vTab.pclGetDepart()->VisiteFils(&vTab);
    EXPECT_EQ(Noms(vTab), (V{L"TAB.1.EDT", L"TAB.2.CHK"}));
    CVisiteurElementChampSelonParam vHorsPage(0, pTab);
    pTab->VisiteFils(&vHorsPage);
    EXPECT_EQ(Noms(vHorsPage), (V{L"TAB.1", L"TAB.2"}));

    // A visitor answering 2 for TAB.1 stops TAB's children only.
    CVisiteurArret vArret(L"TAB.1");
    m_tab.VisiteFils(&vArret);
    EXPECT_EQ(Noms(vArret), (V{L"BTN_OK", L"TABLE", L"TABLE.COL_NOM", L"TABLE.COL_VILLE", L"TAB", L"TAB.1"}));

    Construit(L"PAGE_S", 1);
    CVisiteurGroupeChamp vGroupe;
    m_tab.VisiteFils(&vGroupe);
    EXPECT_EQ(Noms(vGroupe), (V{L"GRP"}));
    CVisiteurMenuContextuel vCtx;
    m_tab.VisiteFils(&vCtx);
    EXPECT_EQ(Noms(vCtx), (V{L"CTX"}));
    CVisiteurElementChampSelonParam vS(1, &m_tab);
    m_tab.VisiteFils(&vS);
    EXPECT_EQ(Noms(vS), (V{L"CTX", L"ZONE.DEDANS"})) << "groups left out, type 127 opened";
    CVisiteurMenuPrincipal vPrincipal;
    m_tab.VisiteFils(&vPrincipal);
    EXPECT_TRUE(Noms(vPrincipal).empty());
}

TEST_F(TabInfoChamp, EmptyingAndRebuildingMoveTheGeneration) {
    ChargePage("onglets.txt");
    Construit(L"PAGE_ONGLETS", 1);
    m_tab.m_sNomElement = L"PAGE_ONGLETS";
    const uint32_t n = m_tab.nGetGeneration();
    m_tab.TrieInfoChamp(CTabInfoChamp::TRI_PARENT);
    EXPECT_NE(m_tab.nGetGeneration(), n);
    ASSERT_NE(m_tab.pclGetElementChamp(L"TAB.EDT"), nullptr) << "a rebuild gives the same keys";
    const uint32_t n2 = m_tab.nGetGeneration();
    m_tab.Vide();
    EXPECT_NE(m_tab.nGetGeneration(), n2);
    EXPECT_EQ(m_tab.nGetNbInfoChamp(), 0);
    EXPECT_EQ(m_tab.nGetNbFils(), 0);
    EXPECT_TRUE(m_tab.m_sNomElement.bEstVide());
    EXPECT_EQ(m_tab.pclGetElementChamp(L"TAB"), nullptr);
}

// The tree is shared by count: the last release deletes it with its nodes.
TEST_F(TabInfoChamp, CountedTreeDeletesItsNodes) {
    ChargePage("onglets.txt");
    auto* pTab = new CTabInfoChamp;
    CVisiteurObjetAPcodeGPU v(pTab, 1, 0);
    ASSERT_TRUE(kvhost::pclObjetPageHote(L"PAGE_ONGLETS")->bParcoursObjet(&v, 1));
    pTab->TrieInfoChamp(CTabInfoChamp::TRI_PARENT);
    pTab->AddRef();
    EXPECT_EQ(pTab->CNoeudChamp::Release(), 1);
    EXPECT_EQ(pTab->CNoeudChamp::Release(), 0);  // ASan reports what stays
}

TEST_F(TabInfoChamp, ReportObjectsAreNotRecorded) {
    CVisiteurObjetAPcodeGPU v(&m_tab, 1, 0);
    EXPECT_EQ(v.veVisiteEtat(nullptr), IVisiteurObjetAPcode::VISITE_ARRETE);
    EXPECT_EQ(m_tab.nGetNbInfoChamp(), 0);
}

}  // namespace
