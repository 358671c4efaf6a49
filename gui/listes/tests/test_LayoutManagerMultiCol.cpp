// The layouts of several cells per line over providers of given cell sizes:
// rectangles and hit tests of each layout for equal and various sizes, the
// rectangle computed alone against the one placed from the previous row,
// the changes they answer, and the layout with breaks over a looper walk of
// the test's own (records, cache, resumed walk, cuts on changes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "gui/listes/LayoutManagerMultiCol.h"

namespace {

// A looper's faces: its list face (row count, one size or not, margin,
// columns), its cell sizes and parameters, and a walk of elements with
// breaks.
class CFournisseurMC final : public ILayoutDataProviderListe,
                             public ILayoutDataProviderZR,
                             public ILayoutDataProviderZRRupture {
public:
    int64_t llNbLigne = 0;
    int64_t llDebutPlage = 0;
    STPlageLayout stPlage1{0, 0};  // range 1; empty: the rows' own range
    bool bPlage1Propre = false;
    bool bMemeTaille = true;
    int nLargeurCell = 100;
    int nHauteurCell = 40;
    int nNbColonne = 3;
    int nNbLigneFixe = 1;
    int nMarge = 0;
    int nLargeurZR = 300;
    int nNbColonneTable = 2;
    STParamLayoutMCV stParam{3, 40, 0};
    std::vector<STTailleCellLayout> tabCell;  // per row; empty: (w, h)
    // The walk's breaks: element -> header height / footer height.
    std::map<int64_t, int> mapHaut, mapBas;
    std::vector<int64_t> tabMasques;  // elements the walk skips
    int nVisites = 0;
    int nParcours = 0;

    std::vector<int64_t> tabSautees;  // rows the visible walk skips

    // ILayoutDataProviderListe
    int64_t vllGetNbLigneLayout() override { return llNbLigne; }
    int64_t vnGetNumLigneVisibleSuivanteLayout(int64_t l, unsigned) override {
        for (int64_t n = l + 1; n < llNbLigne; ++n)
            if (std::find(tabSautees.begin(), tabSautees.end(), n) == tabSautees.end()) return n;
        return -1;
    }
    STPlageLayout vstGetPlageLayout(int nOption) override {
        if (nOption == 1 && bPlage1Propre) return stPlage1;
        return {llDebutPlage, llNbLigne};
    }
    bool vbToutLigneMemeTailleLayout(CSizeF* pst) override {
        if (!bMemeTaille) return false;
        *pst = CSizeF(nLargeurCell, nHauteurCell);
        return true;
    }
    int vnGetHauteurLigneLayout(int64_t) override { return nHauteurCell; }
    int vnGetLargeurLigneLayout() override { return nLargeurZR; }
    int vnGetNbColonneFixeLayout() override { return nNbColonne; }
    int vnGetNbLigneFixeLayout() override { return nNbLigneFixe; }
    int vnGetMargePourCentrageAlign() override { return nMarge; }

    // ILayoutDataProviderZR
    STParamLayoutMCV vstGetParamLayoutMCV() override { return stParam; }
    STTailleCellLayout vstGetTailleCellLayout(int64_t l) override {
        if (l >= 0 && l < static_cast<int64_t>(tabCell.size())) return tabCell[static_cast<size_t>(l)];
        return {nLargeurCell, nHauteurCell};
    }

    // ILayoutDataProviderZRRupture: elements of tabCell's sizes in
    // multi-rows of up to stParam's count; a header starts a new multi-row
    // and reserves its height above it; a footer closes the multi-row.
    int64_t vllGetNbElementLayout() override { return llNbLigne; }
    int vnGetNbColonneTableLayout() override { return nNbColonneTable; }
    int vnGetLargeurZRLayout() override { return nLargeurZR; }
    bool vbVisiteElementRuptureMultiCol(int64_t llPremier, const STInfoElemZRRMC* pstPrecedent, int64_t llFin,
                                        IVisiteurZRRuptMC& clVisiteur) override {
        ++nParcours;
        const int64_t nCol = std::max<int64_t>(1, stParam.llNbCellParLigne);
        int y = 0;
        if (pstPrecedent) y = pstPrecedent->bRuptureBasDeclenchee ? pstPrecedent->rcBas.bottom : pstPrecedent->rcElement.bottom;
        bool bNouvelle = true;
        int x = 0, nPos = 0, nHautMR = 0, nReserve = 0, nTopMR = 0, nBasDernier = y;
        int64_t llOuvre = llPremier;
        for (int64_t n = llPremier; n < llFin && n < llNbLigne; ++n) {
            if (std::find(tabMasques.begin(), tabMasques.end(), n) != tabMasques.end()) continue;
            ++nVisites;
            const bool bHaut = mapHaut.count(n) != 0, bBas = mapBas.count(n) != 0;
            if (bHaut && !bNouvelle) {
                y = nBasDernier;
                bNouvelle = true;
            }
            const STTailleCellLayout stCell = vstGetTailleCellLayout(n);
            if (bNouvelle) {
                nTopMR = y;
                x = nPos = nReserve = 0;
                nHautMR = stCell.cy;
                llOuvre = n;
                bNouvelle = false;
            }
            if (bHaut) nReserve = mapHaut[n];
            STInfoElemZRRMC st;
            st.bRuptureHautDeclenchee = bHaut;
            st.bRuptureBasDeclenchee = bBas;
            st.rcElement = {x, nTopMR + nReserve, x + stCell.cx, nTopMR + nReserve + nHautMR};
            if (bHaut) st.rcHaut = {0, nTopMR, nLargeurZR, nTopMR + mapHaut[n]};
            if (bBas) st.rcBas = {0, st.rcElement.bottom, nLargeurZR, st.rcElement.bottom + mapBas[n]};
            st.llPremierElemMultiLigne = llOuvre;
            st.bFinMultiLigne = bBas || ++nPos >= nCol;
            if (!clVisiteur.vbVisiteElem(n, st)) return false;
            nBasDernier = st.rcElement.bottom;
            if (st.bFinMultiLigne) {
                y = bBas ? st.rcBas.bottom : st.rcElement.bottom;
                bNouvelle = true;
            } else {
                x += stCell.cx;
            }
        }
        return true;
    }
};

template <typename T>
struct Ref {
    T* p;
    explicit Ref(T* pNouveau) : p(pNouveau) {}
    ~Ref() { p->Release(); }
    T* operator->() const { return p; }
};

void VerifieRect(const CRectF& rc, double x, double y, double cx, double cy, const char* pszCas) {
    EXPECT_EQ(rc.x, x) << pszCas;
    EXPECT_EQ(rc.y, y) << pszCas;
    EXPECT_EQ(rc.cx, cx) << pszCas;
    EXPECT_EQ(rc.cy, cy) << pszCas;
}

// Every row's whole element placed from the previous row agrees with the
// one computed alone, and the centre and top-left corner of each non-empty
// row rectangle hit their row.
void VerifieAllerRetour(CLayoutManager_Base& l, int64_t llNb) {
    struct CCollecte final : public IVisiteurPlageLayout {
        std::vector<CRectF> tab;
        bool vbVisite(int64_t, const CRectF& rc) override {
            tab.push_back(rc);
            return true;
        }
    } cl;
    l.vVisitePlage({0, llNb}, cl);
    ASSERT_EQ(static_cast<int64_t>(cl.tab.size()), llNb);
    for (int64_t r = 0; r < llNb; ++r) {
        const CRectF& rc = cl.tab[static_cast<size_t>(r)];
        const CRectF rcSeul = l.vclGetRectFromLigne(r, 0x11);
        ASSERT_TRUE(rc.x == rcSeul.x && rc.y == rcSeul.y && rc.cx == rcSeul.cx && rc.cy == rcSeul.cy) << "row " << r;
        const CRectF rcSeul0 = l.vclGetRectFromLigne(r, 0);
        if (rcSeul0.bEstVide()) continue;
        ASSERT_EQ(l.vnGetLigneFromPos(CPointF(rcSeul0.x + rcSeul0.cx / 2, rcSeul0.y + rcSeul0.cy / 2), 0), r)
            << "row " << r;
        ASSERT_EQ(l.vnGetLigneFromPos(CPointF(rcSeul0.x, rcSeul0.y), 0), r) << "corner of row " << r;
    }
}

// ---------------------------------------------------------------------------

TEST(LayoutManagerMultiCol, VerticalCellulesEgales) {
    CFournisseurMC f;
    f.llNbLigne = 10;
    f.nMarge = 10;
    Ref<CLayoutManager_MultiColVertical> l(new CLayoutManager_MultiColVertical(&f));
    struct Cas {
        int64_t r;
        double x, y;
    } aCas[] = {{0, 10, 0}, {2, 210, 0}, {3, 10, 40}, {4, 110, 40}, {9, 10, 120}};
    for (const Cas& c : aCas) VerifieRect(l->vclGetRectFromLigne(c.r, 0), c.x, c.y, 100, 40, "vertical");
    EXPECT_TRUE(l->vclGetRectFromLigne(-1, 1).bEstVide());
    EXPECT_EQ(l->vnModuloAxeData(4), 3);
    EXPECT_EQ(l->vnModuloAxeData(-2), -1);
    EXPECT_TRUE(l->vbEstPremierSurAxeSecondaire(6));
    EXPECT_TRUE(l->vbEstDernierSurAxeSecondaire(5));
    EXPECT_EQ(l->vnGetSuivantAxeData(4), 6);
    EXPECT_EQ(l->vnGetPrecedentAxeData(4), 3);  // the line of row 3
    EXPECT_EQ(l->vnGetPrecedentAxeData(3), 0);
    CPointF pt(250, 50);
    l->vCentrageSurAxeSecondaire(&pt);
    EXPECT_EQ(pt.x, 10);

    struct CasPos {
        double x, y;
        unsigned nFlags;
        int64_t r;
    } aPos[] = {
        {10, 0, 0, 0},     {109.5, 39.9, 0, 0}, {110, 40, 0, 4}, {309.9, 79, 0, 5}, {5, 50, 0, -1},  // in the margin
        {310, 50, 0, -1},  // past the last column
        {150, 130, 0, -1},  // row 10 does not exist
        {150, 130, 1, 10},  // with 0x01: the range end
        {0, 0, 0, 0},       {50, -1, 0, -1},
    };
    for (const CasPos& c : aPos) EXPECT_EQ(l->vnGetLigneFromPos(CPointF(c.x, c.y), c.nFlags), c.r) << c.x << "," << c.y;
    f.llNbLigne = 500;
    VerifieAllerRetour(*l.p, 500);
}

TEST(LayoutManagerMultiCol, VerticalChangements) {
    CFournisseurMC f;
    f.llNbLigne = 10;
    Ref<CLayoutManager_MultiColVertical> l(new CLayoutManager_MultiColVertical(&f));
    struct Cas {
        const char* psz;
        int nMarge, nLargeur, nHauteur, nNbColonne;
        bool bMemeTaille;
        int eType;
        int eAttendu;
    } aCas[] = {
        {"nothing, kind 0", 0, 100, 40, 3, true, 0, 0},
        {"nothing, kind 4", 0, 100, 40, 3, true, 4, 2},
        {"margin", 5, 100, 40, 3, true, 4, 3},
        {"width only", 5, 120, 40, 3, true, 0, 3},
        {"height", 5, 120, 30, 3, true, 0, 1},
        {"columns", 5, 120, 30, 4, true, 4, 1},
        {"sizes differ", 5, 120, 30, 4, false, 4, 1},
    };
    for (const Cas& c : aCas) {
        f.nMarge = c.nMarge, f.nLargeurCell = c.nLargeur, f.nHauteurCell = c.nHauteur, f.nNbColonne = c.nNbColonne;
        f.bMemeTaille = c.bMemeTaille;
        STModifChamp st;
        st.eType = c.eType;
        st.llLigne = 3;
        EXPECT_EQ(l->veOnUpdateLayout(st), c.eAttendu) << c.psz;
    }
    // The stored values place the rows.
    VerifieRect(l->vclGetRectFromLigne(5, 0), 5 + 120, 30, 120, 30, "after the changes");
    EXPECT_EQ(l->nGetNbColonne(), 4);
    // Created over rows of various sizes: no column, no rectangle, no hit.
    Ref<CLayoutManager_MultiColVertical> l2(new CLayoutManager_MultiColVertical(&f));
    EXPECT_EQ(l2->nGetNbColonne(), 0);
    EXPECT_TRUE(l2->vclGetRectFromLigne(3, 0).bEstVide());
    EXPECT_EQ(l2->vnGetLigneFromPos(CPointF(50, 50), 0), -1);
    EXPECT_EQ(l2->vnModuloAxeData(3), 3);
}

TEST(LayoutManagerMultiCol, HorizontalCellulesEgales) {
    CFournisseurMC f;
    f.llNbLigne = 12;
    f.nNbLigneFixe = 5;
    f.nMarge = 7;
    Ref<CLayoutManager_MultiColHorizontal> l(new CLayoutManager_MultiColHorizontal(&f));
    struct Cas {
        int64_t r;
        double x, y;
    } aCas[] = {{0, 0, 7}, {4, 0, 167}, {5, 100, 7}, {7, 100, 2 * 40 + 7}, {11, 200, 47}};
    for (const Cas& c : aCas) VerifieRect(l->vclGetRectFromLigne(c.r, 0), c.x, c.y, 100, 40, "horizontal");
    EXPECT_EQ(l->vnModuloAxeData(7), 5);
    EXPECT_FALSE(l->vbAxeDataY());
    struct CasPos {
        double x, y;
        int64_t r;
    } aPos[] = {{150, 90, 7}, {150, 87, 7}, {150, 86.9, 6}, {250, 50, 11}, {250, 100, -1}, {350, 10, -1}};
    for (const CasPos& c : aPos) EXPECT_EQ(l->vnGetLigneFromPos(CPointF(c.x, c.y), 0), c.r) << c.x << "," << c.y;
    struct CasModif {
        const char* psz;
        int nMarge, nHauteur, nNbLigne;
        bool bMemeTaille;
        int eAttendu;
    } aModif[] = {
        {"margin", 3, 40, 5, true, 3},
        {"height", 3, 30, 5, true, 1},
        {"rows per column", 3, 30, 6, true, 1},
        {"margin, sizes differ", 4, 30, 6, false, 1},
    };
    for (const CasModif& c : aModif) {
        f.nMarge = c.nMarge, f.nHauteurCell = c.nHauteur, f.nNbLigneFixe = c.nNbLigne, f.bMemeTaille = c.bMemeTaille;
        EXPECT_EQ(l->veOnUpdateLayout(STModifChamp{}), c.eAttendu) << c.psz;
    }
    EXPECT_EQ(l->nGetMarge(), 4);  // the margin is taken before the sizes are checked
    VerifieRect(l->vclGetRectFromLigne(7, 0), 100, 30 + 4, 100, 30, "after the changes");
}

// Cells of various heights: the lines' tops follow the last cell of the line
// before, whether a row is placed alone or after the previous one.
TEST(LayoutManagerMultiCol, HauteurVariable) {
    CFournisseurMC f;
    f.bMemeTaille = false;
    f.llNbLigne = 400;
    f.stParam = {4, 25, 6};
    // One height per line (the looper gives its line the first cell's
    // height), line 2 taller than any view.
    for (int i = 0; i < 400; ++i) f.tabCell.push_back({80, 10 + ((i / 4) * 37) % 61});
    for (int i = 8; i < 12; ++i) f.tabCell[static_cast<size_t>(i)].cy = 5000;
    Ref<CLayoutManager_MultiColHauteurVariable> l(new CLayoutManager_MultiColHauteurVariable(&f, &f));
    // The test's own model: top of line k+1 = top of line k + height of the
    // last cell of line k.
    std::vector<double> tabHaut{0};
    for (int k = 0; k < 100; ++k) tabHaut.push_back(tabHaut.back() + f.tabCell[static_cast<size_t>(k * 4 + 3)].cy);
    for (int64_t r : {0, 1, 3, 4, 8, 9, 11, 12, 99, 250, 399}) {
        const STTailleCellLayout& c = f.tabCell[static_cast<size_t>(r)];
        VerifieRect(l->vclGetRectFromLigne(r, 0), static_cast<double>(r % 4) * 80 + 6,
                    tabHaut[static_cast<size_t>(r / 4)], 80, c.cy, "various heights");
    }
    EXPECT_TRUE(l->vclGetRectFromLigne(400, 0).bEstVide());
    EXPECT_EQ(l->vnModuloAxeData(10), 8);
    EXPECT_EQ(l->vnGetSuivantAxeData(5), 8);  // asked at the margin, not at x 0
    CPointF pt(200, 3);
    l->vCentrageSurAxeSecondaire(&pt);
    EXPECT_EQ(pt.x, 6);
    // Deep inside the tall cell (line 2, cell 1).
    EXPECT_EQ(l->vnGetLigneFromPos(CPointF(6 + 80 + 5, tabHaut[2] + 4000), 0), 9);
    EXPECT_EQ(l->vnGetLigneFromPos(CPointF(6 + 4 * 80 + 1, 5), 0), -1);
    VerifieAllerRetour(*l.p, 400);

    // Rows past the end of range 1: the last row's top plus a default line
    // per started group of n.
    f.bPlage1Propre = true;
    f.stPlage1 = {0, 400};
    f.llNbLigne = 410;
    const double dDernier = tabHaut[99];
    EXPECT_EQ(l->vclGetRectFromLigne(400, 1).y, dDernier + 25);
    EXPECT_EQ(l->vclGetRectFromLigne(403, 1).y, dDernier + 25);
    EXPECT_EQ(l->vclGetRectFromLigne(404, 1).y, dDernier + 50);
    f.bPlage1Propre = false;
    f.llNbLigne = 400;

    // A range starting later: the rows before it at the default height.
    f.llDebutPlage = 8;
    VerifieRect(l->vclGetRectFromLigne(8, 0), 6, 2 * 25, 80, f.tabCell[8].cy, "range start");
    VerifieRect(l->vclGetRectFromLigne(13, 0), 86, 2 * 25 + f.tabCell[11].cy, 80, f.tabCell[13].cy, "after it");
    EXPECT_TRUE(l->vclGetRectFromLigne(5, 0).bEstVide());
    f.llDebutPlage = 0;

    // Parameters compared whole; a change gives 1, else the generic answer.
    STModifChamp st;
    st.eType = 4;
    EXPECT_EQ(l->veOnUpdateLayout(st), 2);
    f.stParam.llMarge = 8;
    EXPECT_EQ(l->veOnUpdateLayout(st), 1);
    EXPECT_EQ(l->stGetParam().llMarge, 8);
    // No cell per line: no rectangle.
    f.stParam.llNbCellParLigne = 0;
    EXPECT_EQ(l->veOnUpdateLayout(st), 1);
    EXPECT_TRUE(l->vclGetRectFromLigne(3, 1).bEstVide());
    EXPECT_EQ(l->vnModuloAxeData(3), 3);
}

// The hit test through the line index answers what the walk over every row
// answers: cells of one line of various heights overlapping the next line,
// after a change of sizes, and rows the visible walk skips.
TEST(LayoutManagerMultiCol, HauteurVariableIndexCommeParcours) {
    CFournisseurMC f;
    f.bMemeTaille = false;
    f.llNbLigne = 90;
    f.stParam = {3, 25, 4};
    // Sizes of their own along both axes: cells overlap the next line.
    for (int i = 0; i < 90; ++i) f.tabCell.push_back({10 + (i * 31) % 53, 10 + (i * 29) % 47});
    Ref<CLayoutManager_MultiColHauteurVariable> lv(new CLayoutManager_MultiColHauteurVariable(&f, &f));
    Ref<CLayoutManager_MultiColVerticalLargeurDiverse> ld(new CLayoutManager_MultiColVerticalLargeurDiverse(&f, &f));
    Ref<CLayoutManager_MultiLigneLargeurVariable> lh(new CLayoutManager_MultiLigneLargeurVariable(&f, &f));
    CLayoutManager_Base* apl[] = {lv.p, ld.p, lh.p};
    auto compare = [&](const char* psz) {
        std::mt19937 clAlea(139);
        for (CLayoutManager_Base* pl : apl) {
            const bool bY = pl->vbAxeDataY();
            const CRectF rcDernier = pl->vclGetRectFromLigne(f.llNbLigne - 1, 0x11);
            std::uniform_real_distribution<double> clD(-3, (bY ? rcDernier.y : rcDernier.x) + 80), clT(-2, 200);
            for (int i = 0; i < 3000; ++i) {
                const double d = std::floor(clD(clAlea)), t = std::floor(clT(clAlea));
                const unsigned nFlags = i % 2;
                const CPointF pt = bY ? CPointF(t, d) : CPointF(d, t);
                ASSERT_EQ(pl->vnGetLigneFromPos(pt, nFlags), pl->CLayoutManager_Base::vnGetLigneFromPos(pt, nFlags))
                    << psz << " " << pt.x << "," << pt.y << " flags " << nFlags << " data axis y " << bY;
            }
        }
    };
    compare("overlapping cells");
    for (int i = 30; i < 40; ++i) f.tabCell[static_cast<size_t>(i)].cy += 30;
    STModifChamp st;
    st.eType = 4;
    st.llLigne = 30;
    for (CLayoutManager_Base* pl : apl) pl->veOnUpdateLayout(st);
    compare("after a change of sizes");
    f.tabSautees = {10, 11, 50};
    for (CLayoutManager_Base* pl : apl) pl->veOnUpdateLayout(st);
    compare("rows skipped");
    f.tabSautees.clear();
    f.llNbLigne = 60;  // fewer rows: the index follows the range
    compare("fewer rows");
}

// Cells of various widths: each cell follows the previous one's right edge.
TEST(LayoutManagerMultiCol, LargeurDiverse) {
    CFournisseurMC f;
    f.bMemeTaille = false;
    f.llNbLigne = 300;
    f.stParam = {3, 30, 4};
    // One height per line (the looper gives the first cell's height to its
    // line), widths of their own.
    for (int i = 0; i < 300; ++i) f.tabCell.push_back({50 + (i * 13) % 70, 20 + ((i / 3) * 7) % 50});
    Ref<CLayoutManager_MultiColVerticalLargeurDiverse> l(new CLayoutManager_MultiColVerticalLargeurDiverse(&f, &f));
    double dHaut = 0;
    for (int64_t r = 0; r < 60; ++r) {
        const int64_t d = r - r % 3;
        double x = 4;
        for (int64_t k = d; k < r; ++k) x += f.tabCell[static_cast<size_t>(k)].cx;
        if (r > 0 && r % 3 == 0) dHaut += f.tabCell[static_cast<size_t>(r - 1)].cy;
        const STTailleCellLayout& c = f.tabCell[static_cast<size_t>(r)];
        VerifieRect(l->vclGetRectFromLigne(r, 0), x, dHaut, c.cx, c.cy, "various widths");
    }
    VerifieAllerRetour(*l.p, 300);
}

// Columns going right: the axes exchanged, the looper's second margin on y.
TEST(LayoutManagerMultiCol, MultiLigneLargeurVariable) {
    CFournisseurMC f;
    f.bMemeTaille = false;
    f.llNbLigne = 202;
    f.nMarge = 5;
    f.nLargeurZR = 180;
    f.stParam = {3, 60, 0};
    // (row height along x, cell width along y), one x extent per column.
    for (int i = 0; i < 202; ++i) f.tabCell.push_back({40 + ((i / 3) * 11) % 45, 55});
    Ref<CLayoutManager_MultiLigneLargeurVariable> l(new CLayoutManager_MultiLigneLargeurVariable(&f, &f));
    EXPECT_FALSE(l->vbAxeDataY());
    double dGauche = 0;
    for (int64_t r = 0; r < 202; ++r) {
        if (r > 0 && r % 3 == 0) dGauche += f.tabCell[static_cast<size_t>(r - 1)].cx;
        VerifieRect(l->vclGetRectFromLigne(r, 0), dGauche, 5 + static_cast<double>(r % 3) * 55,
                    f.tabCell[static_cast<size_t>(r)].cx, 55, "columns going right");
    }
    const CSizeF st = l->vclGetTailleTouteLigne(nullptr);
    EXPECT_EQ(st.cx, dGauche + f.tabCell[201].cx);
    EXPECT_EQ(st.cy, 180);
    CPointF pt(30, 100);
    l->vCentrageSurAxeSecondaire(&pt);
    EXPECT_EQ(pt.y, 5);
    EXPECT_EQ(l->vnModuloAxeData(7), 6);
    EXPECT_EQ(l->vnGetSuivantAxeData(4), 6);
    EXPECT_EQ(l->vnGetPrecedentAxeData(7), 6);
    VerifieAllerRetour(*l.p, 202);

    STModifChamp stM;
    stM.eType = 4;
    EXPECT_EQ(l->veOnUpdateLayout(stM), 2);
    f.nMarge = 9;
    EXPECT_EQ(l->veOnUpdateLayout(stM), 3);
    EXPECT_EQ(l->nGetMarge2(), 9);
    f.stParam.llHauteurDefaut = 70;
    EXPECT_EQ(l->veOnUpdateLayout(stM), 1);
    f.llNbLigne = 0;
    EXPECT_EQ(l->vclGetTailleTouteLigne(nullptr).cx, 0);
    EXPECT_EQ(l->vclGetTailleTouteLigne(nullptr).cy, 0);
}

// ---------------------------------------------------------------------------
// The layout with breaks

struct LayoutManagerMultiColRupture : public ::testing::Test {
    CFournisseurMC f;
    CLayoutManager_MultiColAvecRupture* pl = nullptr;
    void SetUp() override {
        f.llNbLigne = 30;
        f.stParam = {3, 40, 0};
        f.nLargeurZR = 300;
        f.mapHaut = {{0, 20}, {4, 15}};
        f.mapBas = {{5, 10}};
        pl = new CLayoutManager_MultiColAvecRupture(&f, &f);
    }
    void TearDown() override { pl->Release(); }
};

TEST_F(LayoutManagerMultiColRupture, LignesEtRectangles) {
    // 0, 1, 2 share a multi-row under the header of 0; 3 starts the second;
    // 4 starts the third (its header), 5's footer closes it; 6 starts the
    // fourth.
    struct Cas {
        int64_t r;
        unsigned nFlags;
        double x, y, cx, cy;
    } aCas[] = {
        {0, 0, 0, 20, 100, 40},      // the element alone
        {0, 0x02, 0, 0, 300, 20},    // its header
        {0, 0x08, 0, 0, 300, 60},    // with its header
        {0, 0x04, 0, 0, 0, 0},       // no footer
        {1, 0x02, 0, 0, 0, 0},       // no header
        {1, 0x20, 0, 0, 0, 0},       // neither header nor footer
        {2, 0x10, 200, 20, 100, 40},
        {3, 0, 0, 60, 100, 40},
        {4, 0x08, 0, 100, 300, 55},
        {5, 0, 100, 115, 100, 40},
        {5, 0x04, 0, 155, 300, 10},
        {5, 0x10, 0, 115, 300, 50},  // the element and its footer
        {5, 0x08, 100, 115, 100, 40},
        {6, 0, 0, 165, 100, 40},
    };
    for (const Cas& c : aCas) {
        SCOPED_TRACE(::testing::Message() << "element " << c.r << " flags " << c.nFlags);
        VerifieRect(pl->vclGetRectFromLigne(c.r, c.nFlags), c.x, c.y, c.cx, c.cy, "breaks");
    }
    struct CasLigne {
        int64_t r, llPremier;
        bool bDernier;
    } aLigne[] = {{0, 0, false}, {2, 0, true}, {3, 3, false}, {4, 4, false}, {5, 4, true}, {8, 6, true}};
    for (const CasLigne& c : aLigne) {
        EXPECT_EQ(pl->vnModuloAxeData(c.r), c.llPremier) << c.r;
        EXPECT_EQ(pl->vbEstDernierSurAxeSecondaire(c.r), c.bDernier) << c.r;
    }
    // Element 3 does not record that the header of 4 closed its multi-row.
    EXPECT_FALSE(pl->vbEstDernierSurAxeSecondaire(3));
    // Out of range.
    EXPECT_TRUE(pl->vclGetRectFromLigne(30, 0).bEstVide());
    EXPECT_TRUE(pl->vclGetRectFromLigne(-1, 1).bEstVide());
    EXPECT_TRUE(pl->vclGetRectFromLigne(int64_t{1} << 40, 1).bEstVide());
    EXPECT_FALSE(pl->vbEstDernierSurAxeSecondaire(-4));
    // Hit tests through the elements' rectangles.
    struct CasPos {
        double x, y;
        unsigned nFlags;
        int64_t r;
    } aPos[] = {{50, 30, 0, 0}, {50, 10, 0, -1}, {50, 10, 0x08, 0}, {150, 120, 0, 5}, {250, 120, 0, -1},
                {250, 160, 0x10, 5}, {250, 160, 0, -1}, {50, 170, 0, 6}};
    for (const CasPos& c : aPos) EXPECT_EQ(pl->vnGetLigneFromPos(CPointF(c.x, c.y), c.nFlags), c.r) << c.x << "," << c.y;
    const CSizeF st = pl->vclGetTailleTouteLigne(nullptr);
    EXPECT_EQ(st.cx, 300);
    // 30 elements: after 6, multi-rows of 3 from 6 to 29 (8 of them).
    EXPECT_EQ(st.cy, 165 + 8 * 40);
}

// Scrolling forward visits only new elements; the cache resumes after the
// last complete multi-row.
TEST_F(LayoutManagerMultiColRupture, CacheEtReprise) {
    pl->vclGetRectFromLigne(4, 0);
    EXPECT_EQ(f.nParcours, 1);
    EXPECT_EQ(pl->nGetNbInfoCache(), 6);  // stopped after 5, which closes its multi-row
    const int nVisites = f.nVisites;
    pl->vclGetRectFromLigne(2, 0);
    EXPECT_EQ(f.nParcours, 1);
    pl->vclGetRectFromLigne(7, 0);
    EXPECT_EQ(f.nParcours, 2);
    EXPECT_EQ(f.nVisites, nVisites + 3);  // 6, 7, 8
    // The resumed walk gives what a walk from the start gives.
    Ref<CLayoutManager_MultiColAvecRupture> l2(new CLayoutManager_MultiColAvecRupture(&f, &f));
    l2->vclGetRectFromLigne(29, 0);
    for (int64_t r = 0; r < 30; ++r) {
        const CRectF a = pl->vclGetRectFromLigne(r, 0x10), b = l2->vclGetRectFromLigne(r, 0x10);
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy) << r;
    }
}

TEST_F(LayoutManagerMultiColRupture, Changements) {
    pl->vclGetRectFromLigne(20, 0);
    EXPECT_EQ(pl->nGetNbInfoCache(), 21);
    struct Cas {
        const char* psz;
        int eType;
        int64_t llElement, llNbLigne;
        uint32_t dwFlags;
        int eAttendu;
        int nCache;
    } aCas[] = {
        {"kind 4, not first of its line", 4, 19, 30, 0, 2, 21},
        {"kind 4, first of its line", 4, 18, 30, 0, 2, 18},
        {"kind 4 with 0x08: the table's columns before", 4, 15, 30, 0x08, 2, 13},
        {"kind 2: the line of count - 2", 2, 11, 12, 0, 2, 9},
        {"kind 2, one element: kept", 2, 0, 1, 0, 2, 9},
        {"any other kind: emptied", 3, 0, 30, 0, 1, 0},
    };
    for (const Cas& c : aCas) {
        STModifChamp st;
        st.eType = c.eType, st.llLigne = c.llElement, st.llNbLigne = c.llNbLigne, st.dwFlags = c.dwFlags;
        EXPECT_EQ(pl->veOnUpdateLayout(st), c.eAttendu) << c.psz;
        EXPECT_EQ(pl->nGetNbInfoCache(), c.nCache) << c.psz;
    }
    STModifChamp st;
    st.eType = 4, st.llLigne = 1, st.dwFlags = 0x08;
    pl->vclGetRectFromLigne(3, 0);
    pl->veOnUpdateLayout(st);  // not first of its line: kept
    EXPECT_EQ(pl->nGetNbInfoCache(), 6);
    st.llLigne = 3;
    pl->veOnUpdateLayout(st);  // 3 - 2 columns of the table
    EXPECT_EQ(pl->nGetNbInfoCache(), 1);
}

// A collapsed break: the walk skips its 5 hidden elements, which get empty
// records; the next element is placed after the collapsed one.
TEST_F(LayoutManagerMultiColRupture, RuptureRepliee) {
    f.tabMasques = {7, 8, 9, 10, 11};
    f.mapBas[6] = 12;
    EXPECT_EQ(pl->vclGetRectFromLigne(12, 0).y, 165 + 40 + 12);
    for (int64_t r = 7; r < 12; ++r) {
        EXPECT_TRUE(pl->vclGetRectFromLigne(r, 0x10).bEstVide()) << r;
        EXPECT_EQ(pl->vnModuloAxeData(r), r);
        EXPECT_FALSE(pl->vbEstDernierSurAxeSecondaire(r));
    }
    EXPECT_EQ(pl->vnModuloAxeData(13), 12);
    EXPECT_EQ(pl->vnGetLigneFromPos(CPointF(150, 165 + 52 + 5), 0), 13);
}

// Many elements of various sizes with breaks every few elements, one of
// them taller than any view: rectangles and hit tests agree.
TEST(LayoutManagerMultiCol, RuptureAllerRetour) {
    CFournisseurMC f;
    f.llNbLigne = 600;
    f.stParam = {4, 30, 0};
    f.nLargeurZR = 400;
    for (int i = 0; i < 600; ++i) f.tabCell.push_back({90 + (i % 3) * 5, 20 + (i * 17) % 40});
    f.tabCell[100].cy = 4000;
    for (int64_t e = 0; e < 600; e += 7 + e % 5) f.mapHaut[e] = 12;
    f.mapHaut[100] = 12;
    for (int64_t e = 5; e < 600; e += 11) f.mapBas[e] = 8;
    Ref<CLayoutManager_MultiColAvecRupture> l(new CLayoutManager_MultiColAvecRupture(&f, &f));
    VerifieAllerRetour(*l.p, 600);
    // The tall element opens its multi-row: the whole multi-row is that tall,
    // and hit deep inside.
    EXPECT_EQ(l->vnModuloAxeData(100), 100);
    const CRectF rc100 = l->vclGetRectFromLigne(100, 0), rc101 = l->vclGetRectFromLigne(101, 0);
    EXPECT_EQ(rc100.cy, 4000);
    EXPECT_EQ(rc101.cy, 4000);
    EXPECT_EQ(rc101.y, rc100.y);
    EXPECT_EQ(l->vnGetLigneFromPos(CPointF(rc100.x + 1, rc100.y + 3999), 0), 100);
    EXPECT_EQ(l->vnGetLigneFromPos(CPointF(rc101.x + 1, rc101.y + 3000), 0), 101);
}

// Bad rows and empty layouts never fail.
TEST(LayoutManagerMultiCol, EntreesInvalides) {
    CFournisseurMC f;
    f.bMemeTaille = false;
    f.stParam = {-3, -1, 0};
    Ref<CLayoutManager_MultiColHauteurVariable> l(new CLayoutManager_MultiColHauteurVariable(&f, &f));
    Ref<CLayoutManager_MultiColVerticalLargeurDiverse> l2(new CLayoutManager_MultiColVerticalLargeurDiverse(&f, &f));
    Ref<CLayoutManager_MultiLigneLargeurVariable> l3(new CLayoutManager_MultiLigneLargeurVariable(&f, &f));
    Ref<CLayoutManager_MultiColVertical> l4(new CLayoutManager_MultiColVertical(&f));
    Ref<CLayoutManager_MultiColAvecRupture> l5(new CLayoutManager_MultiColAvecRupture(&f, &f));
    for (CLayoutManager_Base* p :
         std::initializer_list<CLayoutManager_Base*>{l.p, l2.p, l3.p, l4.p, l5.p}) {
        for (int64_t r : {int64_t{-5}, int64_t{0}, int64_t{7}, INT64_MAX, INT64_MIN})
            for (unsigned nFlags : {0u, 1u, 0x11u, 0x3Fu}) EXPECT_TRUE(p->vclGetRectFromLigne(r, nFlags).bEstVide());
        EXPECT_EQ(p->vnGetLigneFromPos(CPointF(10, 10), 0), -1);
        EXPECT_EQ(p->vclGetTailleTouteLigne(nullptr).cx, 0);
    }
}

}  // namespace
