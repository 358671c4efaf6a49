// Loopers in several columns with breaks: the walk's records (headers
// starting multi-rows, footers closing them, a collapsed break, edit mode,
// footers only), the first element of a multi-row against the walk, the
// position that shows an element last, and the layout with breaks over a
// real looper (rectangles, hit tests, a break value changed mid-line).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/listes/LayoutManagerMultiCol.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/AttributZR.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace essai_zr_mc {

// The rows the layout covers: all of them, the walk's skipped ones passed.
class CPlageZRMC final : public ILayoutDataProvider {
public:
    explicit CPlageZRMC(CChampZoneRepeteeObj* p) : m_p(p) {}
    STPlageLayout vstGetPlageLayout(int) override { return {0, m_p->llListeOccurrence()}; }
    int64_t vnGetNumLigneVisibleSuivanteLayout(int64_t l, unsigned) override {
        return l + 1 < m_p->llListeOccurrence() ? l + 1 : -1;
    }

private:
    CChampZoneRepeteeObj* m_p;
};

// A looper in a running window, or in the editor, whose layout is the one
// with breaks over itself.
class CZRMC : public CChampZoneRepeteeObj {
public:
    bool bModeEdition() override { return m_bEdition; }
    CLayoutManager_Base* _vpclCreeLayout() override { return new CLayoutManager_MultiColAvecRupture(&m_clPlage, this); }
    CBlocRuptureZR* pclAjouteRupture(int nAttribut) {
        auto* pcl = new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size()));
        pcl->SetNumColOuAttRuptureEffectif(nAttribut);
        m_tabRupture.push_back(pcl);
        return pcl;
    }
    CLayoutManager_MultiColAvecRupture* pclLayoutMC() {
        return dynamic_cast<CLayoutManager_MultiColAvecRupture*>(pclGetLayout());
    }
    bool m_bEdition = false;
    CPlageZRMC m_clPlage{this};
};

struct STRecMC {
    int64_t n;
    STInfoElemZRRMC st;
};

class CCollecteMC final : public IVisiteurZRRuptMC {
public:
    bool vbVisiteElem(int64_t n, const STInfoElemZRRMC& st) override {
        tab.push_back({n, st});
        return nArret < 0 || static_cast<int>(tab.size()) < nArret;
    }
    std::vector<STRecMC> tab;
    int nArret = -1;
};

CAny TexteMC(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}

// A looper of three columns grouping on attribute 0 (GRP), one break level
// with header height 20 and footer height 10 (either part may be hidden),
// rows of the given groups.
struct CFixtureMC {
    CFixtureMC(const std::wstring& sGroupes, bool bHaut = true, bool bBas = true, int nColonnes = 3) {
        CComposanteOBJ::s_pclGetApplicationQT();
        p = new CZRMC();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName(L"ZR_MC");
        kvchampessai::PlaceChamp(p, 0, 0, 330, 200);
        p->SetDimentionInt_NoWindowCall(330, 200);
        for (const wchar_t* psz : {L"GRP", L"VAL"}) {
            CAttributZR* pcl = p->AjouteAttribut(psz);
            EXPECT_NE(pcl, nullptr);
            if (pcl) pcl->SetProprieteAssociee(1);
        }
        CBlocRuptureZR* pclBloc = p->pclAjouteRupture(0);
        pclBloc->clGetHaut().SetHauteurAPI(20);
        pclBloc->clGetBas().SetHauteurAPI(10);
        pclBloc->SetHautVisible(bHaut);
        pclBloc->SetBasVisible(bBas);
        p->SetNbColonneListe(nColonnes);
        for (wchar_t c : sGroupes) {
            const std::wstring s = std::wstring(1, c) + L"\t1";
            p->xnTableAjoute_55(s.c_str(), 0x80);
        }
        H = p->_nGetHauteurRupture(0, true);
        F = p->_nGetHauteurRupture(0, false);
        W = p->_nGetLargeurCelluleRZ(0, 2);
        CW = p->nGetLargeurZoneClient();
    }
    ~CFixtureMC() { p->nRelease(); }
    std::vector<STRecMC> Visite(int64_t llPremier = 0, const STInfoElemZRRMC* pst = nullptr) {
        CCollecteMC cl;
        EXPECT_TRUE(p->_bVisiteElement_RuptureMultiCol(llPremier, pst, INT32_MAX, cl));
        return cl.tab;
    }
    int R(int64_t n) { return p->nHauteurLigneSansRupture(n); }
    CZRMC* p;
    int H, F, W, CW;
};

void ExpectRectMC(const STRectZRRMC& rc, int l, int t, int r, int b, const std::string& s) {
    EXPECT_EQ(rc.left, l) << s;
    EXPECT_EQ(rc.top, t) << s;
    EXPECT_EQ(rc.right, r) << s;
    EXPECT_EQ(rc.bottom, b) << s;
}

}  // namespace essai_zr_mc

using namespace essai_zr_mc;

// Headers at 0 and 4 in three columns: 0, 1, 2 share a multi-row, 3 starts
// the second (the first is full), 4 the third (its header); the header
// stands above the multi-row across the client width.
TEST(ZoneRepeteeMultiCol, HeadersStartMultiRows) {
    CFixtureMC f(L"aaaabb", true, false);
    ASSERT_TRUE(f.p->bMultiColonneZRAvecRuputure());
    ASSERT_GT(f.H, 0);
    ASSERT_GT(f.W, 0);
    const int r = f.R(0);
    const std::vector<STRecMC> tab = f.Visite();
    ASSERT_EQ(tab.size(), 6u);
    const struct {
        int64_t nPremier;
        bool bHaut, bFin;
        int x, yMultiLigne;
    } tabAttendu[] = {
        {0, true, false, 0, 0},
        {0, false, false, f.W, 0},
        {0, false, true, 2 * f.W, 0},
        {3, false, true, 0, f.H + r},
        {4, true, false, 0, f.H + 2 * r},
        {4, false, true, f.W, f.H + 2 * r},
    };
    for (size_t i = 0; i < tab.size(); ++i) {
        const auto& c = tabAttendu[i];
        const STInfoElemZRRMC& st = tab[i].st;
        const std::string s = "element " + std::to_string(i);
        EXPECT_EQ(tab[i].n, static_cast<int64_t>(i)) << s;
        EXPECT_EQ(st.llPremierElemMultiLigne, c.nPremier) << s;
        EXPECT_EQ(st.bRuptureHautDeclenchee != 0, c.bHaut) << s;
        EXPECT_EQ(st.bFinMultiLigne != 0, c.bFin) << s;
        EXPECT_EQ(st.bDernierElement != 0, i == 5) << s;
        // The element under the header reserve of its multi-row.
        const int yElem = c.yMultiLigne + (c.nPremier == 3 ? 0 : f.H);
        ExpectRectMC(st.rcElement, c.x, yElem, c.x + f.W, yElem + r, s);
        if (c.bHaut) ExpectRectMC(st.rcHaut, 0, c.yMultiLigne, f.CW, c.yMultiLigne + f.H, s);
        EXPECT_EQ(f.p->nGetNumElem1erColZRMCAvecRuputure(static_cast<long>(i)), c.nPremier) << s;
        EXPECT_EQ(f.p->vbEst1erColZRMCAvecRuputure(static_cast<long>(i)), c.nPremier == static_cast<int64_t>(i)) << s;
    }
    // Resumed after the record that closed the second multi-row: the same
    // records as the walk from the start.
    const std::vector<STRecMC> tabSuite = f.Visite(4, &tab[3].st);
    ASSERT_EQ(tabSuite.size(), 2u);
    for (size_t i = 0; i < 2; ++i) ExpectRectMC(tabSuite[i].st.rcElement, tab[4 + i].st.rcElement.left,
                                              tab[4 + i].st.rcElement.top, tab[4 + i].st.rcElement.right,
                                              tab[4 + i].st.rcElement.bottom, "resumed");
    // A visitor answering false stops the walk; a first not below the end
    // walks nothing and succeeds.
    CCollecteMC clArret;
    clArret.nArret = 2;
    EXPECT_FALSE(f.p->_bVisiteElement_RuptureMultiCol(0, nullptr, INT32_MAX, clArret));
    EXPECT_EQ(clArret.tab.size(), 2u);
    CCollecteMC clRien;
    EXPECT_TRUE(f.p->_bVisiteElement_RuptureMultiCol(6, nullptr, INT32_MAX, clRien));
    EXPECT_TRUE(f.p->_bVisiteElement_RuptureMultiCol(3, nullptr, 3, clRien));
    EXPECT_TRUE(f.p->_bVisiteElement_RuptureMultiCol(-5, nullptr, 0, clRien));
    EXPECT_TRUE(clRien.tab.empty());
}

// In edit mode every element of the first multi-row answers a header: only
// element 0 keeps it, element 0's footer does not close the multi-row, and
// element 3 (the column count) starts the next one with its header.
TEST(ZoneRepeteeMultiCol, EditModeKeepsTheFirstHeaderOnly) {
    CFixtureMC f(L"abcde");
    f.p->m_bEdition = true;
    const std::vector<STRecMC> tab = f.Visite();
    ASSERT_EQ(tab.size(), 5u);
    EXPECT_TRUE(tab[0].st.bRuptureHautDeclenchee);
    EXPECT_TRUE(tab[0].st.bRuptureBasDeclenchee);
    EXPECT_FALSE(tab[0].st.bFinMultiLigne);
    EXPECT_FALSE(tab[1].st.bRuptureHautDeclenchee);
    EXPECT_FALSE(tab[2].st.bRuptureHautDeclenchee);
    EXPECT_TRUE(tab[2].st.bFinMultiLigne);
    EXPECT_EQ(tab[1].st.rcElement.left, f.W);
    EXPECT_EQ(tab[1].st.rcElement.top, tab[0].st.rcElement.top);
    EXPECT_TRUE(tab[3].st.bRuptureHautDeclenchee);
    EXPECT_EQ(tab[3].st.llPremierElemMultiLigne, 3);
    // The first multi-row holds the header, the row and element 0's footer.
    EXPECT_EQ(tab[3].st.rcHaut.top, f.H + f.R(0) + f.F);
    EXPECT_EQ(tab[0].st.rcBas.top, tab[0].st.rcElement.bottom);
    EXPECT_EQ(tab[0].st.rcBas.bottom, tab[0].st.rcElement.bottom + f.F);
}

// A collapsed break hiding 5 elements after its first: one record for the
// first (its header, no footer, no body), the walk resumes after the group
// on a new multi-row; the layout gives the hidden ones no rectangle.
TEST(ZoneRepeteeMultiCol, CollapsedBreakOfFiveElements) {
    CFixtureMC f(L"abbbbbbc");
    f.p->EnrouleDerouleSurUneRupture(1, 0, true, 2);
    ASSERT_TRUE(f.p->bGetEnrouleAtLine(3, 0));
    EXPECT_EQ(f.p->_nGetNbLigneReplieRuptMax(1, INT32_MAX), 5);
    EXPECT_EQ(f.p->_nGetNbLigneReplieRuptMax(1, 4), 2);
    EXPECT_EQ(f.p->_nGetNbLigneReplieRuptMax(0, INT32_MAX), 0);
    EXPECT_EQ(f.p->_nGetNbLigneReplieRuptMax(3, INT32_MAX), 0);
    const std::vector<STRecMC> tab = f.Visite();
    ASSERT_EQ(tab.size(), 3u);
    EXPECT_EQ(tab[0].n, 0);
    EXPECT_EQ(tab[1].n, 1);
    EXPECT_EQ(tab[2].n, 7);
    const int y1 = f.H + f.R(0) + f.F;  // below element 0 and its footer
    const STInfoElemZRRMC& st1 = tab[1].st;
    EXPECT_TRUE(st1.bRuptureHautDeclenchee);
    EXPECT_FALSE(st1.bRuptureBasDeclenchee);
    EXPECT_TRUE(st1.bFinMultiLigne);
    ExpectRectMC(st1.rcHaut, 0, y1, f.CW, y1 + f.H, "head");
    EXPECT_EQ(st1.rcElement.bottom - st1.rcElement.top, f.R(1));
    const STInfoElemZRRMC& st7 = tab[2].st;
    EXPECT_EQ(st7.llPremierElemMultiLigne, 7);
    ExpectRectMC(st7.rcHaut, 0, y1 + f.H + f.R(1), f.CW, y1 + 2 * f.H + f.R(1), "after");
    // Through the layout: no rectangle for a hidden element, the head's
    // header hit.
    f.p->_InitLayout();
    CLayoutManager_MultiColAvecRupture* pclLayout = f.p->pclLayoutMC();
    ASSERT_NE(pclLayout, nullptr);
    EXPECT_TRUE(pclLayout->vclGetRectFromLigne(4, layout_flag::ELEMENT).bEstVide());
    EXPECT_EQ(pclLayout->vnGetLigneFromPos(CPointF(f.CW - 1, y1 + 1), layout_flag::AVEC_HAUT), 1);
    EXPECT_EQ(pclLayout->vnGetLigneFromPos(CPointF(1, st7.rcElement.top + 1), 0), 7);
}

// Footers only: a footer closes the multi-row it ends (later elements of
// the group start the next line from column 0), and the first element of
// every multi-row agrees with the walk.
TEST(ZoneRepeteeMultiCol, FootersOnly) {
    CFixtureMC f(L"aabbbbc", false, true);
    const int r = f.R(0);
    const std::vector<STRecMC> tab = f.Visite();
    ASSERT_EQ(tab.size(), 7u);
    const int64_t tabPremier[] = {0, 0, 2, 2, 2, 5, 6};
    const bool tabFin[] = {false, true, false, false, true, true, true};
    for (size_t i = 0; i < tab.size(); ++i) {
        const std::string s = "element " + std::to_string(i);
        EXPECT_EQ(tab[i].st.llPremierElemMultiLigne, tabPremier[i]) << s;
        EXPECT_EQ(tab[i].st.bFinMultiLigne != 0, tabFin[i]) << s;
        EXPECT_TRUE(tab[i].st.rcHaut.bEstVide()) << s;
        EXPECT_EQ(f.p->nGetNumElem1erColZRMCAvecRuputure(static_cast<long>(i)), tabPremier[i]) << s;
    }
    // Element 1 closes the first line with its footer under it.
    ExpectRectMC(tab[1].st.rcBas, 0, r, f.CW, r + f.F, "footer 1");
    EXPECT_EQ(tab[2].st.rcElement.top, r + f.F);
    EXPECT_EQ(tab[2].st.rcElement.left, 0);
    EXPECT_EQ(tab[5].st.rcElement.top, 2 * r + f.F);
    EXPECT_EQ(tab[6].st.rcElement.top, 3 * r + 2 * f.F);
    // The optimal height: the bottom of the last footer.
    tagSIZE st{};
    ASSERT_TRUE(f.p->vbGetTailleOptimale(&st, tagSIZE{1000, 1000}, 0));
    EXPECT_EQ(st.cy, 4 * r + 3 * f.F);
    EXPECT_FALSE(f.p->vbGetTailleOptimale(&st, tagSIZE{1000, 1000}, 1));
}

// The first element to show so that an element is the last one visible:
// an element taller than the view comes first with no offset; otherwise
// the multi-rows above it are counted up to the client height, the pixels
// past it as the offset (pixel scrolling).
TEST(ZoneRepeteeMultiCol, PositionShowingAnElementLast) {
    {
        CFixtureMC f(L"aaab");
        f.p->pclGetRupture(0)->clGetHaut().SetHauteurAPI(1000);
        int nDecalage = -1;
        EXPECT_EQ(f.p->_nGetPosPourVisibleDernierMRAvecRupture(3, &nDecalage), 3);
        EXPECT_EQ(nDecalage, 0);
    }
    CFixtureMC f(L"aaaaaaaaaaaa", true, true);
    const int nClient = f.p->nGetHauteurZoneClient();
    ASSERT_GT(nClient, 0);
    const int r = f.R(0);
    // Lines from the bottom: 9..11 (its footer), 6..8, 3..5, 0..2 (header).
    const int tabHauteur[] = {r + f.F, r, r, f.H + r};
    const int64_t tabPremier[] = {9, 6, 3, 0};
    int64_t llAttendu = 0;
    int nAttendu = 0;
    int nSomme = 0;
    for (int i = 0; i < 4; ++i) {
        nSomme += tabHauteur[i];
        if (nSomme >= nClient) {
            llAttendu = tabPremier[i];
            nAttendu = nSomme - nClient;
            if (i == 0) llAttendu = 11, nAttendu = 0;
            break;
        }
    }
    int nDecalage = -1;
    EXPECT_EQ(f.p->_nGetPosPourVisibleDernierMRAvecRupture(11, &nDecalage), llAttendu);
    EXPECT_EQ(nDecalage, nAttendu);
    EXPECT_EQ(f.p->_nGetPosPourVisibleDernierMRAvecRupture(-3, &nDecalage), 0);
    // Elements a height shows, by lines of three.
    bool bPartiel = false;
    EXPECT_EQ(f.p->_vnCalculMaxAffichable(f.H + r, 0, &bPartiel), 3);
    EXPECT_FALSE(bPartiel);
    EXPECT_EQ(f.p->_vnCalculMaxAffichable(f.H + r + 1, 0, &bPartiel), 6);
    EXPECT_TRUE(bPartiel);
}

// The layout with breaks over the looper: rectangles for each query and
// hit tests; then a break value changed in the middle of a line starts a
// new multi-row there, the layout's records following.
TEST(ZoneRepeteeMultiCol, LayoutOverTheLooperAndABreakValueChangedMidLine) {
    CFixtureMC f(L"aaaaaa", true, true);
    f.p->_InitLayout();
    CLayoutManager_MultiColAvecRupture* pclLayout = f.p->pclLayoutMC();
    ASSERT_NE(pclLayout, nullptr);
    const int r = f.R(0);
    // Element 0: its header above it; 5: the footer below.
    const CRectF rc0 = pclLayout->vclGetRectFromLigne(0, layout_flag::AVEC_HAUT);
    EXPECT_EQ(rc0.y, 0);
    EXPECT_EQ(rc0.cy, f.H + r);
    EXPECT_EQ(rc0.cx, f.CW);
    EXPECT_TRUE(pclLayout->vclGetRectFromLigne(1, layout_flag::HAUT_RUPTURE).bEstVide());
    EXPECT_TRUE(pclLayout->vclGetRectFromLigne(4, layout_flag::SANS_RUPTURE_VIDE).bEstVide());
    const CRectF rcBas = pclLayout->vclGetRectFromLigne(5, layout_flag::BAS_RUPTURE);
    EXPECT_EQ(rcBas.y, f.H + 2 * r);
    EXPECT_EQ(rcBas.cy, f.F);
    const CRectF rc4 = pclLayout->vclGetRectFromLigne(4, 0);
    EXPECT_EQ(rc4.x, f.W);
    EXPECT_EQ(rc4.y, f.H + r);
    EXPECT_EQ(pclLayout->vnGetLigneFromPos(CPointF(f.W + 1, f.H + r + 1), 0), 4);
    EXPECT_EQ(pclLayout->vnGetLigneFromPos(CPointF(2 * f.W + 1, 1), 0), -1);
    EXPECT_EQ(pclLayout->vnGetLigneFromPos(CPointF(2 * f.W + 1, 1), layout_flag::AVEC_HAUT), 0);
    EXPECT_TRUE(pclLayout->vbEstDernierSurAxeSecondaire(2));
    EXPECT_FALSE(pclLayout->vbEstDernierSurAxeSecondaire(4));

    // Row 5 joins a new group: it opens the third line under its header,
    // row 4 closing the second with the old group's footer.
    f.p->SetPropValeurCellule(0, 5, TexteMC(L"b"));
    const STInfoElemZRRMC* pst = pclLayout->pstGetInfo(5);
    ASSERT_NE(pst, nullptr);
    EXPECT_TRUE(pst->bRuptureHautDeclenchee);
    EXPECT_EQ(pst->llPremierElemMultiLigne, 5);
    EXPECT_EQ(pst->rcElement.left, 0);
    const STInfoElemZRRMC* pstAvant = pclLayout->pstGetInfo(4);
    ASSERT_NE(pstAvant, nullptr);
    EXPECT_TRUE(pstAvant->bRuptureBasDeclenchee);
    EXPECT_TRUE(pstAvant->bFinMultiLigne);
    EXPECT_EQ(pst->rcHaut.top, pstAvant->rcBas.bottom);
    // Row 4 follows it: the new group starts at 4, 5 beside it.
    f.p->SetPropValeurCellule(0, 4, TexteMC(L"b"));
    pst = pclLayout->pstGetInfo(4);
    ASSERT_NE(pst, nullptr);
    EXPECT_TRUE(pst->bRuptureHautDeclenchee);
    EXPECT_EQ(pst->llPremierElemMultiLigne, 4);
    EXPECT_EQ(pst->rcElement.left, 0);
    pstAvant = pclLayout->pstGetInfo(3);
    ASSERT_NE(pstAvant, nullptr);
    EXPECT_TRUE(pstAvant->bRuptureBasDeclenchee);
    EXPECT_TRUE(pstAvant->bFinMultiLigne);
    EXPECT_EQ(pst->rcHaut.top, pstAvant->rcBas.bottom);
    const STInfoElemZRRMC* pst5 = pclLayout->pstGetInfo(5);
    ASSERT_NE(pst5, nullptr);
    EXPECT_FALSE(pst5->bRuptureHautDeclenchee);
    EXPECT_EQ(pst5->llPremierElemMultiLigne, 4);
    EXPECT_EQ(pclLayout->vnGetLigneFromPos(CPointF(f.W + 1, pst->rcElement.top + 1), 0), 5);
    // And back: the line of 3 takes 4 again, 5 alone under its header.
    f.p->SetPropValeurCellule(0, 4, TexteMC(L"a"));
    pst = pclLayout->pstGetInfo(4);
    ASSERT_NE(pst, nullptr);
    EXPECT_FALSE(pst->bRuptureHautDeclenchee);
    EXPECT_EQ(pst->llPremierElemMultiLigne, 3);
    EXPECT_EQ(pst->rcElement.left, f.W);
    pst5 = pclLayout->pstGetInfo(5);
    ASSERT_NE(pst5, nullptr);
    EXPECT_EQ(pst5->llPremierElemMultiLigne, 5);
}
