// The looper's cell sizes: the number of columns and the element width each
// column anchoring mode derives from the available width (one or two pixels
// forgiven with a large font or zoom), the centring margin, the row height
// property and its warnings, the choice of row layout, and the support
// window with an anchored template control following the cell's size.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>
#include <vector>

#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/listes/LayoutManagerMultiCol.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/FenSupportChampZR.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace essai_zr_tailles {

// A looper whose available width (client width minus the vertical bar) and
// large-font state the test chooses.
class CZRTaille : public CChampZoneRepeteeObj {
public:
    int vnGetLargeurAscenceurV() override { return m_bDispoImpose ? nGetLargeurZoneClient() - m_nDispo : 0; }
    bool bGrandePoliceOuZoom() override { return m_bZoom; }
    // Run time, unless the test says otherwise.
    bool bModeEdition() override { return m_bEdition; }
    bool m_bEdition = false;
    int nGetLargeurElementBrute() const { return m_nLargeurElement; }
    bool m_bDispoImpose = false;
    int m_nDispo = 0;
    bool m_bZoom = false;
    void SetDecalageHBrut(int n) { m_nDecalageH = n; }
};

template <class T>
void Lache(T* p) {
    if (p) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
}

struct CZR {
    CZR() {
        CComposanteOBJ::s_pclGetApplicationQT();
        p = new CZRTaille();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName(L"ZR");
    }
    ~CZR() { Lache(p); }
    CZRTaille* p;
};

CAny Entier(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}

// ---------------------------------------------------------------------------
// Columns and widths, one table of cases

TEST(ZoneRepeteeTailles, ColumnsAndWidthsByAnchoringMode) {
    struct Cas {
        const char* pszNom;
        int eMode;
        int nLargeurElement;    // screen units, 0: left as it is
        int nLargeurInitiale;   // design units, 0: none
        int nColonnes;          // before
        int nDispo;
        bool bZoom;
        int nColonnesAttendues;
        int nLargeurAttendue;   // screen units; -1: the initial width's screen form
        int nMargeAttendue;
        bool bEdition = false;
    };
    const Cas tab[] = {
        {"299 px, 100 wide", 1, 100, 0, 1, 299, false, 2, 100, 0},
        {"299 px, zoom forgives 1 px", 1, 100, 0, 1, 299, true, 3, 100, 0},
        {"298 px", 1, 100, 0, 1, 298, false, 2, 100, 0},
        {"298 px, zoom forgives 2 px", 1, 100, 0, 1, 298, true, 3, 100, 0},
        {"297 px, zoom forgives no 3 px", 1, 100, 0, 1, 297, true, 2, 100, 0},
        {"narrower than one cell", 1, 100, 0, 3, 40, false, 1, 100, 0},
        {"mode 0: width follows the count", 0, 100, 0, 2, 501, false, 2, 250, 0},
        {"mode 2: both fixed", 2, 50, 120, 2, 999, false, 2, -1, 0},
        {"mode 3: the leftover spread", 3, 0, 100, 1, 350, false, 3, 116, 0},
        {"mode 3 in edit mode: nothing spread", 3, 0, 100, 1, 350, false, 3, 100, 0, true},
        {"mode 4: centred", 4, 100, 0, 1, 350, false, 3, 100, 25},
        {"mode 5: 500 px, 2 columns of 200", 5, 0, 200, 2, 500, false, 2, -1, 50},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        CZR z;
        CZRTaille* p = z.p;
        p->SetModeAncrageColonne(c.eMode);
        p->SetNbColonneZR(c.nColonnes);
        if (c.nLargeurInitiale) p->SetLargeurColonneInitiale(c.nLargeurInitiale);
        if (c.nLargeurElement) p->SetLargeurElementAPI(c.nLargeurElement);
        p->m_bDispoImpose = true;
        p->m_nDispo = c.nDispo;
        p->m_bZoom = c.bZoom;
        p->m_bEdition = c.bEdition;
        p->_UpdateLargeurOuNombreColonne(0);
        const int nLargeur = c.nLargeurAttendue < 0 ? p->nConvertKVVersAPI(c.nLargeurInitiale) : c.nLargeurAttendue;
        EXPECT_EQ(p->nGetNbColonneListe(), c.nColonnesAttendues);
        EXPECT_EQ(p->nGetLargeurElementAPI(), nLargeur);
        EXPECT_EQ(p->vnGetMargePourCentrageAlign(), c.nMargeAttendue);
        // What the layouts are given.
        const STParamLayoutMCV st = p->vstGetParamLayoutMCV();
        EXPECT_EQ(st.llNbCellParLigne, c.nColonnesAttendues);
        EXPECT_EQ(st.llHauteurDefaut, p->nHauteurDefautLigne(1));
        EXPECT_EQ(st.llMarge, c.nMargeAttendue);
    }
}

// The modes' two tests, and a negative element width taken as the
// available width before counting.
TEST(ZoneRepeteeTailles, ModeTestsAndNegativeWidth) {
    CZR z;
    const bool abAdapte[] = {false, true, false, true, true, false};
    const bool abFixe[] = {false, true, true, false, true, true};
    for (int e = 0; e < 6; ++e) {
        z.p->SetModeAncrageColonne(e);
        EXPECT_EQ(z.p->vbAdapteNbColonne(), abAdapte[e]) << e;
        EXPECT_EQ(z.p->bLargeurColonneFixe(), abFixe[e]) << e;
        EXPECT_EQ(z.p->bLayoutCentre(), e >= 4) << e;
    }
    z.p->SetLargeurElement(-1);
    EXPECT_EQ(z.p->_SetNbColonneSelonLargeurZR(321), 0);
    EXPECT_EQ(z.p->nGetLargeurElementBrute(), 321);
    EXPECT_EQ(z.p->nGetNbColonneListe(), 1);
    // Counts below 1 are ignored.
    z.p->vSetNombreColonne(0);
    z.p->vSetNombreColonne(-4);
    EXPECT_EQ(z.p->nGetNbColonneListe(), 1);
}

// The row height is the default row height; in a multi-column looper a row
// after the first of its multi-row has that first row's height.
TEST(ZoneRepeteeTailles, RowHeightAndCellSize) {
    CZR z;
    CZRTaille* p = z.p;
    p->SetHauteurLigneZR(40);
    p->_SetPropHauteurLigne(40);
    EXPECT_EQ(p->nHauteurDefautLigne(0), p->nConvertKVVersAPI(40));
    for (int i = 0; i < 5; ++i) p->nTableAjouteVide(1);
    p->SetNbColonneZR(2);
    p->SetModeAncrageColonne(1);
    p->SetLargeurElementAPI(90);
    const STTailleCellLayout st = p->vstGetTailleCellLayout(3);
    EXPECT_EQ(st.cx, 90);
    EXPECT_EQ(st.cy, p->nHauteurLigne(3, 0));
    EXPECT_EQ(p->nHauteurLigne(3, 0), p->nHauteurLigne(2, 0));
    // Turned, the axes exchange.
    p->SetModeRotation90(true);
    const STTailleCellLayout stR = p->vstGetTailleCellLayout(3);
    EXPECT_EQ(stR.cx, st.cy);
    EXPECT_EQ(stR.cy, st.cx);
    p->SetModeRotation90(false);
    // A row's own width is kept in design units and answered in screen
    // units; the multi-row's sum counts both cells.
    p->SetLargeurCelluleRZ(2, 130);
    EXPECT_EQ(p->_nGetLargeurCelluleRZ(2, 1), 130);
    EXPECT_EQ(p->_nGetSigmaLargeurCell(3), 130 + 90);
    EXPECT_EQ(p->_nGetSigmaLargeurCell(4), 90);  // alone on its multi-row
    // A row the looper does not have is ignored.
    p->SetLargeurCelluleRZ(99, 500);
    p->SetLargeurCelluleRZ(-1, 500);
    EXPECT_EQ(p->_nGetLargeurCelluleRZ(99, 1), 90);
}

// A row's own width lives with the row: rows inserted or deleted before it
// carry it along, and the style made for it gives the row no height of its
// own when heights vary (the row keeps following the default height).
TEST(ZoneRepeteeTailles, CellWidthsFollowTheirRowsThroughInsertAndDelete) {
    CZR z;
    CZRTaille* p = z.p;
    for (int i = 0; i < 6; ++i) p->nTableAjouteVide(1);
    p->SetModeAncrageColonne(2);
    p->SetLargeurElementAPI(100);
    p->SetHauteurLigneDiverse(true);
    const int nHauteur = p->nHauteurLigne(2, 0);
    p->SetLargeurCelluleRZ(2, 130);
    p->SetLargeurCelluleRZ(4, 170);
    EXPECT_EQ(p->nHauteurLigne(2, 0), nHauteur);
    auto Largeurs = [&]() {
        std::vector<int> t;
        for (int64_t i = 0; i < p->llListeOccurrence(); ++i) t.push_back(p->_nGetLargeurCelluleRZ(i, 1));
        return t;
    };
    EXPECT_EQ(Largeurs(), (std::vector<int>{100, 100, 130, 100, 170, 100}));
    p->xnTableInsere_55(L"", 0, 0);
    EXPECT_EQ(Largeurs(), (std::vector<int>{100, 100, 100, 130, 100, 170, 100}));
    p->xnTableInsere_55(L"", 4, 0);
    EXPECT_EQ(Largeurs(), (std::vector<int>{100, 100, 100, 130, 100, 100, 170, 100}));
    p->TableSupprime(3);  // the row of 130 goes with its width
    EXPECT_EQ(Largeurs(), (std::vector<int>{100, 100, 100, 100, 100, 170, 100}));
    p->TableSupprime(0);
    EXPECT_EQ(Largeurs(), (std::vector<int>{100, 100, 100, 100, 170, 100}));
    // The row with a width follows a change of the default height as the
    // others do.
    p->_SetPropHauteurLigne(50);
    EXPECT_EQ(p->nHauteurLigne(4, 0), p->nHauteurLigne(3, 0));
    EXPECT_NE(p->nHauteurLigne(4, 0), nHauteur);
    // A row height set for that row is its own again.
    p->_vSetHauteurLigne(4, 33, 0);
    EXPECT_NE(p->nHauteurLigne(4, 0), p->nHauteurLigne(3, 0));
    EXPECT_EQ(p->_nGetLargeurCelluleRZ(4, 1), 170);
}

// Whether the cells need a bar across the data, as one table of cases: six
// rows in three columns of 100 (a fixed data width of 300).
TEST(ZoneRepeteeTailles, HorizontalBarNeedFromTheCells) {
    struct Cas {
        const char* pszNom;
        int eMode;
        int nLargeurRang0;  // 0: no row of its own width
        int nDecalage;
        int nLargeur;
        bool bAttendu;
    };
    const Cas tab[] = {
        {"fixed width, narrower than the data", 2, 0, 0, 299, true},
        {"fixed width, as wide as the data", 2, 0, 0, 300, false},
        {"count follows, wider than a cell", 1, 0, 0, 250, false},
        {"count follows, narrower than a cell", 1, 0, 0, 80, true},
        {"free width, widths equal: never", 0, 0, 0, 10, false},
        {"free width, widths vary", 0, 250, 0, 300, true},
        {"fixed, widths vary: the widest multi-row", 2, 250, 0, 449, true},
        {"fixed, widths vary: as wide", 2, 250, 0, 450, false},
        {"scrolled: always", 2, 0, 5, 5000, true},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        CZR z;
        CZRTaille* p = z.p;
        for (int i = 0; i < 6; ++i) p->nTableAjouteVide(1);
        p->SetModeAncrageColonne(c.eMode);
        p->SetNbColonneZR(3);
        p->SetLargeurElementAPI(100);
        p->m_bDispoImpose = true;
        p->m_nDispo = 300;
        if (c.nLargeurRang0) p->SetLargeurCelluleRZ(0, c.nLargeurRang0);
        p->SetDecalageHBrut(c.nDecalage);
        EXPECT_EQ(p->_bAscenceurPourColNeededZR(c.nLargeur), c.bAttendu);
        // The bar across the data is the horizontal one, the vertical one
        // when turned.
        EXPECT_EQ(p->_vbAscenceurHReallyNeeded(c.nLargeur), c.bAttendu);
        p->SetModeRotation90(true);
        EXPECT_EQ(p->_vbAscenceurVReallyNeeded(c.nLargeur), c.bAttendu);
    }
}

// The initial column width: turned, it is the row height both ways; the
// record's raw access never takes the turned meaning.
TEST(ZoneRepeteeTailles, InitialColumnWidthRotated) {
    CZR z;
    CZRTaille* p = z.p;
    p->SetLargeurColonneInitiale(120);
    EXPECT_EQ(p->nGetLargeurColonneInitiale(), 120);
    p->SetModeRotation90(true);
    EXPECT_EQ(p->nGetLargeurColonneInitiale(), 64);
    p->SetLargeurColonneInitiale(55);
    EXPECT_EQ(p->nGetHauteurLigneZR(), 55);
    EXPECT_EQ(p->nGetLargeurColonneInitiale(), 55);
    EXPECT_EQ(p->nGetLargeurColonneInitialeBrute(), 120);
    EXPECT_EQ(p->nHauteurDefautLigne(0), p->nConvertKVVersAPI(55));
    p->SetModeRotation90(false);
    EXPECT_EQ(p->nGetLargeurColonneInitiale(), 120);
}

// ---------------------------------------------------------------------------
// The row layout

TEST(ZoneRepeteeTailles, LayoutChoice) {
    CZR z;
    CZRTaille* p = z.p;
    for (int i = 0; i < 6; ++i) p->nTableAjouteVide(1);
    p->SetModeAncrageColonne(1);
    p->SetLargeurElementAPI(100);
    auto Genre = [&]() {
        CLayoutManager_Base* pcl = p->_vpclCreeLayout();
        int n = 0;
        if (dynamic_cast<CLayoutManager_MultiColVerticalLargeurDiverse*>(pcl))
            n = 3;
        else if (dynamic_cast<CLayoutManager_MultiLigneLargeurVariable*>(pcl))
            n = 5;
        else if (dynamic_cast<CLayoutManager_MultiColHauteurVariable*>(pcl))
            n = 4;
        else if (dynamic_cast<CLayoutManager_MultiColVertical*>(pcl))
            n = 2;
        else if (dynamic_cast<CLayoutManager_SimpleHorizontal*>(pcl))
            n = 6;
        else if (dynamic_cast<CLayoutManager_SimpleVertical*>(pcl))
            n = 1;
        if (pcl) pcl->Release();
        return n;
    };
    EXPECT_EQ(Genre(), 1);  // one column
    p->SetNbColonneZR(3);
    EXPECT_EQ(Genre(), 2);  // several columns of one size
    p->SetHauteurLigneDiverse(true);
    EXPECT_EQ(Genre(), 4);  // of various heights
    p->SetHauteurLigneDiverse(false);
    p->SetModeRotation90(true);
    EXPECT_EQ(Genre(), 5);
    p->SetNbColonneZR(1);
    EXPECT_EQ(Genre(), 6);
    p->SetModeRotation90(false);
    p->SetNbColonneZR(3);

    // The first row of its own width switches to the various-widths layout,
    // for good, and the layout in place is rebuilt so.
    EXPECT_FALSE(p->_bLargeurElementDiverses());
    p->SetLargeurCelluleRZ(1, 150);
    EXPECT_TRUE(p->_bLargeurElementDiverses());
    EXPECT_EQ(Genre(), 3);
    EXPECT_NE(dynamic_cast<CLayoutManager_MultiColVerticalLargeurDiverse*>(p->pclGetLayout()), nullptr);
    p->SetLargeurCelluleRZ(1, 100);
    EXPECT_EQ(Genre(), 3);
    // Its cells are placed from their widths: row 2 follows row 1's 150.
    CLayoutManager_Base* pcl = p->pclGetLayout();
    ASSERT_NE(pcl, nullptr);
    p->SetLargeurCelluleRZ(1, 150);
    const CRectF rc1 = pcl->vclGetRectFromLigne(1, layout_flag::TOUT_INDICE);
    const CRectF rc2 = pcl->vclGetRectFromLigne(2, layout_flag::TOUT_INDICE, &rc1);
    EXPECT_EQ(rc1.cx, 150);
    EXPECT_EQ(rc2.x, rc1.x + 150);
    // The data width: the widest multi-row once widths vary.
    EXPECT_EQ(p->nGetLargeurMaxData(), 100 + 150 + 100);
}

// ---------------------------------------------------------------------------
// Properties and warnings

class CEnvAvertissementsZR : public kvchampessai::CEnvFenetre {
public:
    void LeveWarningExec(CObjetAPCodeOBJ*, ePORTEE_WARNING_EXEC, int nWarning, CXError&) override {
        tabWarnings.push_back(nWarning);
    }
    std::vector<int> tabWarnings;
};

class ZoneRepeteeTaillesProp : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        CObjetAPCodeOBJ::s_SetEnvironnement(&m_clAvert);
    }
    CEnvAvertissementsZR m_clAvert;
};

TEST_F(ZoneRepeteeTaillesProp, RowHeightColumnWidthAndWarnings) {
    CZR z;
    CZRTaille* p = z.p;
    p->SetModeAncrageColonne(2);
    // A row height of 0: warning 10620, the height stays.
    p->xSet_PropHauteurLigne(Entier(0), nullptr);
    EXPECT_EQ(m_clAvert.tabWarnings, (std::vector<int>{10620}));
    EXPECT_EQ(p->nGetHauteurLigneZR(), 64);
    p->xSet_PropLargeurColonne(Entier(-3), nullptr);
    EXPECT_EQ(m_clAvert.tabWarnings, (std::vector<int>{10620, 10620}));
    m_clAvert.tabWarnings.clear();

    p->xSet_PropHauteurLigne(Entier(30), nullptr);
    EXPECT_TRUE(m_clAvert.tabWarnings.empty());
    EXPECT_EQ(p->nGetHauteurLigneZR(), 30);
    CAny cl;
    p->xGet_PropHauteurLigne(&cl, nullptr);
    EXPECT_EQ(nGetINTFromCAnyValDefaut(cl, 0), 30);
    p->xSet_PropLargeurColonne(Entier(140), nullptr);
    EXPECT_EQ(p->nGetLargeurColonneInitiale(), 140);
    EXPECT_EQ(p->nGetLargeurElementAPI(), p->nConvertKVVersAPI(140));
    p->xGet_PropLargeurColonne(&cl, nullptr);
    EXPECT_EQ(nGetINTFromCAnyValDefaut(cl, 0), 140);

    // Turned with one column: warning 10796, and the column width is set
    // anyway; the row height stays.
    p->SetModeRotation90(true);
    p->xSet_PropHauteurLigne(Entier(77), nullptr);
    EXPECT_EQ(m_clAvert.tabWarnings, (std::vector<int>{10796}));
    EXPECT_EQ(p->nGetLargeurElementAPI(), p->nConvertKVVersAPI(77));
    EXPECT_EQ(p->nGetHauteurLigneZR(), 30);
    p->xGet_PropHauteurLigne(&cl, nullptr);
    EXPECT_EQ(nGetINTFromCAnyValDefaut(cl, 0), 77);
    // and the column width property sets the row height.
    p->xSet_PropLargeurColonne(Entier(45), nullptr);
    EXPECT_EQ(p->nGetHauteurLigneZR(), 45);
    EXPECT_EQ(p->nGetLargeurColonneInitiale(), 45);
    EXPECT_EQ(p->nGetLargeurColonneInitialeBrute(), 77);
    p->SetModeRotation90(false);

    // The number of columns.
    p->xSet_PropNombreColonne(Entier(3), nullptr);
    p->xGet_PropNombreColonne(&cl, nullptr);
    EXPECT_EQ(nGetINTFromCAnyValDefaut(cl, 0), 3);
    p->xSet_PropNombreColonne(Entier(0), nullptr);
    EXPECT_EQ(p->nGetNbColonneListe(), 3);
}

// ---------------------------------------------------------------------------
// The support window and an anchored template control on the cell

class ZoneRepeteeTaillesEcran : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        CFixturePeintre::SetUp();
    }
};

TEST_F(ZoneRepeteeTaillesEcran, SupportAndAnchoredControlFollowTheCell) {
    CZR z;
    CZRTaille* p = z.p;
    kvchampessai::CFenPrincipaleEssai clFen;
    ASSERT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
    auto* pclSaisie = new CSaisie();
    ASSERT_GE(pclSaisie->hResInit(), 0);
    pclSaisie->SetName(L"SAI");
    p->vAddChampEx(pclSaisie, 4);
    Lache(pclSaisie);
    p->SetModeAncrageColonne(2);
    p->SetLargeurColonneInitiale(200);
    p->SetSizeInitiale(400, 300);
    p->SetHauteurLigneZR(40);
    ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(clFen.pGetFenetre()), 1, nullptr, nullptr));
    CFenSupportChampZR* pclSupport = p->pclGetFenSupportAt(0);
    ASSERT_NE(pclSupport, nullptr);
    ASSERT_TRUE(pclSaisie->bVivant());
    // The reference cell is the fixed element width.
    const int nRef = p->nGetLargeurCelluleRef();
    EXPECT_EQ(nRef, p->nConvertKVVersAPI(200));
    // Anchored in width, at the full rate.
    kvchampessai::PlaceChamp(pclSaisie, 10, 5, 100, 20);
    pclSaisie->SetFlagAutoResize(8);
    pclSaisie->SetTauxAncrage(0, 1000, 0, 0);
    for (int i = 0; i < 3; ++i) p->nTableAjouteVide(1);

    for (int nGrow : {60, -30, 0}) {
        SCOPED_TRACE(nGrow);
        p->SetLargeurCelluleRZ(1, nRef + nGrow);
        p->_TailleCelluleVersAncrangeChamps(1, 2, 0);
        EXPECT_EQ(pclSupport->nGetLargeur(), nRef + nGrow);
        EXPECT_EQ(pclSupport->nGetHauteur(), p->nHauteurDefautLigne(0));
        EXPECT_EQ(pclSaisie->nGetLargeur(), 100 + nGrow);
        EXPECT_EQ(pclSaisie->pGetFenetre()->width(), 100 + nGrow);
        tagSIZE st{};
        p->_vGetGrowAncrageAt(1, &st);
        EXPECT_EQ(st.cx, nGrow);
        EXPECT_EQ(st.cy, 0);
    }
    // Parameters for the other orientation only: nothing moves.
    p->SetLargeurCelluleRZ(1, nRef + 10);
    p->_TailleCelluleVersAncrangeChamps(1, 2, 0x20);
    EXPECT_EQ(pclSaisie->nGetLargeur(), 100);
    // A row height change re-anchors at once and the template's references
    // follow.
    p->_SetPropHauteurLigne(50);
    EXPECT_EQ(p->nHauteurDefautLigne(0), p->nConvertKVVersAPI(50));
    p->vTermSurOnDestroy();
}

// On a live looper the initial column width is the element width at once
// and the count follows it; moving to the end (twice when asked) reaches
// the end of the layout.
TEST_F(ZoneRepeteeTaillesEcran, LiveInitialWidthAndScrollToLast) {
    CZR z;
    CZRTaille* p = z.p;
    kvchampessai::CFenPrincipaleEssai clFen;
    ASSERT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
    p->SetModeAncrageColonne(1);
    p->SetSizeInitiale(400, 300);
    p->SetHauteurLigneZR(40);
    ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(clFen.pGetFenetre()), 1, nullptr, nullptr));
    for (int i = 0; i < 60; ++i) p->nTableAjouteVide(1);
    p->SetLargeurColonneInitiale(100);
    EXPECT_EQ(p->nGetLargeurColonneInitialeBrute(), 100);
    EXPECT_EQ(p->nGetLargeurElementAPI(), p->nConvertKVVersAPI(100));
    const int nDispo = p->nGetLargeurZoneClient() - p->vnGetLargeurAscenceurV();
    EXPECT_EQ(p->nGetNbColonneListe(), std::max(1, nDispo / p->nGetLargeurElementAPI()));
    p->SetScrollDernierDeuxFois(true);
    p->AscenceurVaDernier(0, false, false);
    EXPECT_GT(p->dGetPosPremierVisiblePixel(), 0.0);
    EXPECT_DOUBLE_EQ(p->dGetPosPremierVisiblePixel(), p->_dGetPosFinDansLayout());
    p->vTermSurOnDestroy();
}

}  // namespace essai_zr_tailles
