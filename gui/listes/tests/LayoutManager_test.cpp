// The row layouts over a provider of given row sizes: rectangles and hit
// tests for rows of one size and of various sizes, break parts, rows side
// by side, the rectangle cache and its invalidation, and the changes merged
// while the display is inactive.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "gui/listes/CacheHauteurListe.h"
#include "gui/listes/LayoutManagerListe.h"

namespace {

class CFournisseurEssai final : public ILayoutDataProviderListe {
public:
    std::vector<int> tabHauteur;
    int nLargeur = 100;
    int nMarge = 0;
    int nHauteurDefaut = 10;
    bool bMemeTaille = false;
    bool bBasDeRupture = false;
    bool bCacheValide = true;
    std::map<int64_t, std::pair<int, int>> mapRupture;  // row: header, footer
    int nAppelsHauteur = 0;
    // Rows the visible walk skips (their height should then be 0) and the
    // first row of the range.
    std::set<int64_t> setSautees;
    int64_t llDebutPlage = 0;

    int64_t vllGetNbLigneLayout() override { return static_cast<int64_t>(tabHauteur.size()); }
    STPlageLayout vstGetPlageLayout(int) override { return {llDebutPlage, vllGetNbLigneLayout()}; }
    int64_t vnGetNumLigneVisibleSuivanteLayout(int64_t l, unsigned nFlags) override {
        for (int64_t n = l + 1; n < vllGetNbLigneLayout(); ++n)
            if (!(nFlags & 16) || !setSautees.count(n)) return n;
        return -1;
    }
    bool vbToutLigneMemeTailleLayout(CSizeF* pst) override {
        if (!bMemeTaille) return false;
        *pst = CSizeF(nLargeur, nHauteurDefaut);
        return true;
    }
    int vnGetHauteurLigneLayout(int64_t l) override {
        ++nAppelsHauteur;
        if (bMemeTaille || l < 0 || l >= vllGetNbLigneLayout()) return nHauteurDefaut;
        return tabHauteur[static_cast<size_t>(l)];
    }
    int vnGetHauteurDefautLigneLayout() override { return nHauteurDefaut; }
    int vnGetLargeurLigneLayout() override { return nLargeur; }
    int vnGetNbLigneFixeLayout() override { return 1; }
    bool vbGetTailleRuptureLayout(int64_t l, int* pnHaut, int* pnBas) override {
        const auto it = mapRupture.find(l);
        *pnHaut = it == mapRupture.end() ? 0 : it->second.first;
        *pnBas = it == mapRupture.end() ? 0 : it->second.second;
        return it != mapRupture.end();
    }
    int vnGetMargePourCentrageAlign() override { return nMarge; }
    bool vbCacheLayoutValide() override { return bCacheValide; }
    bool vbAvecBasDeRuptureLayout() override { return bBasDeRupture; }
};

template <typename T>
struct CLayoutEssai {
    T* p;
    explicit CLayoutEssai(CFournisseurEssai& f) : p(new T(&f)) {}
    ~CLayoutEssai() { p->Release(); }
    T* operator->() const { return p; }
};

void ExpectRect(const CRectF& rc, double x, double y, double cx, double cy) {
    EXPECT_EQ(rc, CRectF(x, y, cx, cy)) << rc.x << "," << rc.y << "," << rc.cx << "," << rc.cy;
}

constexpr unsigned F_TOUT = layout_flag::TOUT_INDICE;

// Rows of 10, 30, 20, 40 and 5: tops 0, 10, 40, 60, 100, end 105.
CFournisseurEssai fDiverse() {
    CFournisseurEssai f;
    f.tabHauteur = {10, 30, 20, 40, 5};
    return f;
}

TEST(LayoutManager, LignesDeMemeTaille) {
    CFournisseurEssai f;
    f.tabHauteur.assign(10, 0);
    f.bMemeTaille = true;
    f.nHauteurDefaut = 20;
    f.nMarge = 4;
    CLayoutEssai<CLayoutManager_SimpleVertical> l(f);
    ExpectRect(l->vclGetRectFromLigne(3, 0), 4, 60, 100, 20);
    EXPECT_TRUE(l->vclGetRectFromLigne(10, 0).bEstVide());
    ExpectRect(l->vclGetRectFromLigne(12, F_TOUT), 4, 240, 100, 20);
    struct {
        CPointF pt;
        unsigned nFlags;
        int64_t llAttendu;
    } const cas[] = {
        {{10, 45}, 0, 2},      {{4, 0}, 0, 0},     {{103.9, 199.9}, 0, 9}, {{10, 200}, 0, -1},
        {{10, 200}, F_TOUT, 10}, {{3.9, 45}, 0, -1}, {{104, 45}, 0, -1},    {{10, -1}, 0, -1},
    };
    for (const auto& c : cas)
        EXPECT_EQ(l->vnGetLigneFromPos(c.pt, c.nFlags), c.llAttendu) << c.pt.x << "," << c.pt.y << " " << c.nFlags;
    EXPECT_EQ(l->vclGetTailleTouteLigne(nullptr), CSizeF(100, 200));
    // Placed by arithmetic: nothing is cached.
    EXPECT_EQ(l->nGetNbRectCache(), 0);
}

TEST(LayoutManager, LignesDeHauteursDiverses) {
    CFournisseurEssai f = fDiverse();
    CLayoutEssai<CLayoutManager_SimpleVertical> l(f);
    const double adHaut[] = {0, 10, 40, 60, 100};
    for (int i = 0; i < 5; ++i) ExpectRect(l->vclGetRectFromLigne(i, 0), 0, adHaut[i], 100, f.tabHauteur[i]);
    struct {
        double y;
        unsigned nFlags;
        int64_t llAttendu;
    } const cas[] = {
        {0, 0, 0},    {9.5, 0, 0},   {10, 0, 1},          {39.9, 0, 1},        {40, 0, 2},
        {104, 0, 4},  {105, 0, -1},  {105, F_TOUT, 10},   {60, 0, 3},
    };
    for (const auto& c : cas) EXPECT_EQ(l->vnGetLigneFromPos({50, c.y}, c.nFlags), c.llAttendu) << c.y;
    // Each row agrees with the row found at its top and just before its end.
    for (int i = 0; i < 5; ++i) {
        const CRectF rc = l->vclGetRectFromLigne(i, 0);
        EXPECT_EQ(l->vnGetLigneFromPos({0, rc.y}, 0), i);
        EXPECT_EQ(l->vnGetLigneFromPos({0, rc.y + rc.cy - 0.5}, 0), i);
    }
    // The total is computed once and kept in the height cache.
    CCacheHauteurListe clCache;
    EXPECT_EQ(l->vclGetTailleTouteLigne(&clCache), CSizeF(100, 105));
    EXPECT_TRUE(clCache.bEstValide());
    EXPECT_EQ(clCache.nGetHauteur(), 105);
    clCache.SetHauteur(500, 0);
    EXPECT_EQ(l->vclGetTailleTouteLigne(&clCache).cy, 500);
    // Rows after the end are placed at the default height after the last.
    ExpectRect(l->vclGetRectFromLigne(7, F_TOUT), 0, 105 + 2 * 10, 100, 10);
    EXPECT_EQ(l->dGetPosFromNumLigne(3), 60);
    EXPECT_EQ(l->dGetTailleFromNumLigne(3), 40);
    EXPECT_EQ(l->ForcePosSurDebutLigne(75), 60);
    EXPECT_EQ(l->vclGetTailleJusquaLigne(2), CSizeF(100, 60));
}

TEST(LayoutManager, LignesSansCacheEtLignesVides) {
    CFournisseurEssai f = fDiverse();
    f.bCacheValide = false;
    CLayoutEssai<CLayoutManager_SimpleVertical> l(f);
    ExpectRect(l->vclGetRectFromLigne(4, 0), 0, 100, 100, 5);
    EXPECT_EQ(l->vnGetLigneFromPos({0, 70}, 0), 3);
    EXPECT_EQ(l->nGetNbRectCache(), 0);
    // No row: the origin is no row, the size is 0 along the data axis.
    f.tabHauteur.clear();
    EXPECT_EQ(l->vnGetLigneFromPos({0, 0}, 0), -1);
    EXPECT_EQ(l->vnGetLigneFromPos({0, 0}, F_TOUT), 0);
    EXPECT_EQ(l->vclGetTailleTouteLigne(nullptr), CSizeF(100, 0));
}

// A row of 30 at y 10 showing a header of 5 and a footer of 3.
TEST(LayoutManager, PartiesDeRupture) {
    CFournisseurEssai f = fDiverse();
    f.mapRupture[1] = {5, 3};
    CLayoutEssai<CLayoutManager_SimpleVertical> l(f);
    struct {
        unsigned nFlags;
        CRectF rc;
    } const cas[] = {
        {0x02, {0, 10, 100, 5}}, {0x04, {0, 37, 100, 3}}, {0x08, {0, 10, 100, 27}},
        {0x00, {0, 15, 100, 22}}, {0x10, {0, 10, 100, 30}},
    };
    for (const auto& c : cas) EXPECT_EQ(l->vclGetRectFromLigne(1, c.nFlags), c.rc) << c.nFlags;
    // A row without breaks: no header nor footer, the row unchanged otherwise.
    EXPECT_TRUE(l->vclGetRectFromLigne(2, 0x02).bEstVide());
    EXPECT_TRUE(l->vclGetRectFromLigne(2, 0x04).bEstVide());
    ExpectRect(l->vclGetRectFromLigne(2, 0x08), 0, 40, 100, 20);
    // The hit test finds the element, then checks the part asked.
    EXPECT_EQ(l->vnGetLigneFromPos({0, 12}, 0x02), 1);
    EXPECT_EQ(l->vnGetLigneFromPos({0, 20}, 0x02), -1);
    EXPECT_EQ(l->vnGetLigneFromPos({0, 20}, 0), 1);
}

TEST(LayoutManager, LignesCoteACote) {
    CFournisseurEssai f = fDiverse();
    f.nLargeur = 50;
    f.nMarge = 2;
    CLayoutEssai<CLayoutManager_SimpleHorizontal> l(f);
    EXPECT_FALSE(l->vbAxeDataY());
    ExpectRect(l->vclGetRectFromLigne(1, 0x10), 10, 2, 30, 50);
    ExpectRect(l->vclGetRectFromLigne(3, 0x10), 60, 2, 40, 50);
    struct {
        CPointF pt;
        int64_t llAttendu;
    } const cas[] = {{{45, 10}, 2}, {{0, 2}, 0}, {{104, 51.9}, 4}, {{105, 10}, -1}, {{45, 1}, -1}, {{45, 52}, -1}};
    for (const auto& c : cas) EXPECT_EQ(l->vnGetLigneFromPos(c.pt, 0), c.llAttendu) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(l->vclGetTailleTouteLigne(nullptr), CSizeF(105, 50));
    EXPECT_EQ(l->vnComparePositionDansRect({5, 500}, l->vclGetRectFromLigne(1, 0x10)), -1);
    EXPECT_EQ(l->vnComparePositionDansRect({20, 500}, l->vclGetRectFromLigne(1, 0x10)), 0);
    EXPECT_EQ(l->vnComparePositionDansRect({40, 500}, l->vclGetRectFromLigne(1, 0x10)), 1);
    // Rows of one size are placed at the default extent.
    f.bMemeTaille = true;
    f.nHauteurDefaut = 25;
    EXPECT_EQ(l->veOnUpdateLayout(STModifChamp{3, -1, 5, 0, 0}), 1);
    ExpectRect(l->vclGetRectFromLigne(2, 0x10), 50, 2, 25, 50);
    EXPECT_EQ(l->vnGetLigneFromPos({99, 10}, 0), 3);
    EXPECT_EQ(l->vclGetTailleTouteLigne(nullptr), CSizeF(125, 50));
}

TEST(LayoutManager, CacheRempliUneFoisPuisCoupeParLesChangements) {
    CFournisseurEssai f = fDiverse();
    CLayoutEssai<CLayoutManager_SimpleVertical> l(f);
    ExpectRect(l->vclGetRectFromLigne(4, 0), 0, 100, 100, 5);
    EXPECT_EQ(l->nGetNbRectCache(), 5);
    const int nAppels = f.nAppelsHauteur;
    for (int i = 0; i < 5; ++i) l->vclGetRectFromLigne(i, 0);
    EXPECT_EQ(l->vnGetLigneFromPos({0, 70}, 0), 3);
    EXPECT_EQ(f.nAppelsHauteur, nAppels);

    // Rows added at the end: the cache forgets from the element on.
    f.tabHauteur.push_back(50);
    f.tabHauteur.push_back(60);
    EXPECT_EQ(l->veOnUpdateLayout(STModifChamp{2, 6, 7, 0, 0}), 0);
    EXPECT_EQ(l->nGetNbRectCache(), 5);
    ExpectRect(l->vclGetRectFromLigne(6, 0), 0, 155, 100, 60);
    EXPECT_EQ(l->vnGetLigneFromPos({0, 200}, 0), 6);

    // A height changed from row 2: the rows from there move.
    f.tabHauteur[2] = 120;
    EXPECT_EQ(l->veOnUpdateLayout(STModifChamp{4, 2, 7, 0, 0}), 2);
    EXPECT_EQ(l->nGetNbRectCache(), 2);
    ExpectRect(l->vclGetRectFromLigne(3, 0), 0, 160, 100, 40);
    EXPECT_EQ(l->vnGetLigneFromPos({0, 204}, 0), 4);

    // The cut, by kind, element and flags.
    struct {
        STModifChamp st;
        bool bBas;
        int nReste;
    } const cas[] = {
        {{2, 5, 7, 0, 0}, false, 5},  {{2, 5, 7, 0, 0}, true, 3},  {{2, 0, 7, 0, 0}, false, 0},
        {{4, 5, 7, 0, 0}, false, 5},  {{4, 5, 7, 8, 0}, false, 4}, {{4, 1, 7, 8, 0}, false, 0},
        {{3, 5, 7, 0, 0}, false, 0},  {{4, 3000000000LL, 7, 0, 0}, false, 7},
    };
    for (const auto& c : cas) {
        l->vclGetRectFromLigne(6, 0);
        ASSERT_EQ(l->nGetNbRectCache(), 7);
        f.bBasDeRupture = c.bBas;
        l->veOnUpdateLayout(c.st);
        EXPECT_EQ(l->nGetNbRectCache(), c.nReste) << c.st.eType << " " << c.st.llLigne << " " << c.st.dwFlags;
    }
}

TEST(LayoutManager, HauteurDefautEtMargeChangees) {
    CFournisseurEssai f = fDiverse();
    CLayoutEssai<CLayoutManager_SimpleVertical> l(f);
    l->vclGetRectFromLigne(4, 0);
    f.nMarge = 8;
    // A change at the end, yet every cached row moves across: all redrawn.
    EXPECT_EQ(l->veOnUpdateLayout(STModifChamp{4, 4, 5, 0, 0}), 3);
    ExpectRect(l->vclGetRectFromLigne(1, 0), 8, 10, 100, 30);
    EXPECT_EQ(l->vnGetLigneFromPos({4, 20}, 0), -1);
    EXPECT_EQ(l->vnGetLigneFromPos({8, 20}, 0), 1);
    f.nHauteurDefaut = 12;
    EXPECT_EQ(l->veOnUpdateLayout(STModifChamp{4, 4, 5, 0, 0}), 1);
    EXPECT_EQ(l->dGetHauteurDefaut(), 12);
}

TEST(LayoutManager, AffichageInactifFusionneLesChangements) {
    CFournisseurEssai f = fDiverse();
    f.tabHauteur.resize(10, 10);
    CLayoutEssai<CLayoutManager_SimpleVertical> l(f);
    // Made active while active: nothing.
    STModifChamp st;
    EXPECT_EQ(l->veSetAffichageActif(true, &st), 0);

    l->vclGetRectFromLigne(9, 0);
    EXPECT_EQ(l->veSetAffichageActif(false, &st), 0);
    EXPECT_TRUE(l->bAffichageInactif());
    EXPECT_EQ(l->veOnUpdateLayout(STModifChamp{4, 6, 10, 0, 0}), 0);
    EXPECT_EQ(l->veOnUpdateLayout(STModifChamp{4, 3, 10, 8, 0}), 0);
    EXPECT_EQ(l->veOnUpdateLayout(STModifChamp{4, 8, 10, 0, 0}), 0);
    EXPECT_EQ(l->nGetNbRectCache(), 10);  // nothing applied yet
    EXPECT_EQ(l->veSetAffichageActif(true, &st), 2);
    EXPECT_EQ(st.eType, 4);
    EXPECT_EQ(st.llLigne, 3);
    EXPECT_EQ(st.dwFlags, 8u);
    EXPECT_EQ(l->nGetNbRectCache(), 2);  // from the row before the element

    // Changes of different kinds merge into "everything".
    l->vclGetRectFromLigne(9, 0);
    l->veSetAffichageActif(false);
    l->veOnUpdateLayout(STModifChamp{2, 9, 10, 0, 0});
    l->veOnUpdateLayout(STModifChamp{4, 5, 10, 0, 0});
    EXPECT_EQ(l->veSetAffichageActif(true, &st), 1);
    EXPECT_EQ(st.eType, 0);
    EXPECT_EQ(l->nGetNbRectCache(), 0);

    // Kind 2 keeps the smaller element.
    l->vclGetRectFromLigne(9, 0);
    l->veSetAffichageActif(false);
    l->veOnUpdateLayout(STModifChamp{2, 8, 10, 0, 0});
    l->veOnUpdateLayout(STModifChamp{2, 7, 10, 0, 0});
    EXPECT_EQ(l->veSetAffichageActif(true, &st), 0);
    EXPECT_EQ(st.llLigne, 7);
    EXPECT_EQ(l->nGetNbRectCache(), 7);
}

TEST(LayoutManager, AffichageRenduActifSansChangement) {
    CFournisseurEssai f = fDiverse();
    CLayoutEssai<CLayoutManager_SimpleVertical> l(f);
    l->vclGetRectFromLigne(4, 0);
    l->veSetAffichageActif(false);
    // No change was recorded: the record still holds kind 0, applied as a
    // change of everything.
    STModifChamp st;
    st.eType = 99;
    EXPECT_EQ(l->veSetAffichageActif(true, &st), 1);
    EXPECT_EQ(st.eType, 0);
    EXPECT_EQ(l->nGetNbRectCache(), 0);
}

// The generic walk of the base over rows placed with a gap at the top.
TEST(LayoutManager, RechercheGenerique) {
    class CEspace final : public CLayoutManager_Base {
    public:
        using CLayoutManager_Base::CLayoutManager_Base;
        CRectF vclGetRectFromLigne(int64_t l, unsigned, const CRectF*) override {
            return l < 0 ? CRectF() : CRectF(0, 10 + 20.0 * static_cast<double>(l), 100, 20);
        }
    };
    CFournisseurEssai f;
    f.tabHauteur.assign(3, 20);
    auto* p = new CEspace(&f);
    struct {
        CPointF pt;
        unsigned nFlags;
        int64_t llAttendu;
    } const cas[] = {
        {{0, 0}, 0, 0},  {{50, 5}, 0, -1}, {{50, 10}, 0, 0},      {{50, 69.9}, 0, 2},
        {{50, 70}, 0, -1}, {{50, 70}, F_TOUT, 3}, {{100, 20}, 0, -1},
    };
    for (const auto& c : cas) EXPECT_EQ(p->vnGetLigneFromPos(c.pt, c.nFlags), c.llAttendu) << c.pt.y;
    EXPECT_EQ(p->vclGetTailleTouteLigne(nullptr), CSizeF(100, 60));
    EXPECT_EQ(p->vnComparePositionDansRect({50, 5}, CRectF(0, 10, 100, 20)), -1);
    EXPECT_EQ(p->vnComparePositionDansRect({150, 15}, CRectF(0, 10, 100, 20)), 1);
    EXPECT_EQ(p->vnGetPrecedentAxeData(0), -1);
    EXPECT_EQ(p->vnGetPrecedentAxeData(2), 1);
    p->Release();
}

// Records the rows and rectangles a visit gives, stopping after a count.
struct CVisiteurEssai final : IVisiteurPlageLayout {
    std::vector<std::pair<int64_t, CRectF>> tab;
    size_t nArret = 1000;
    bool vbVisite(int64_t l, const CRectF& rc) override {
        tab.emplace_back(l, rc);
        return tab.size() < nArret;
    }
};

TEST(LayoutManager, VisiteDUnePlage) {
    CFournisseurEssai f = fDiverse();
    CLayoutEssai<CLayoutManager_SimpleVertical> l(f);
    CVisiteurEssai v;
    // From row 1 to past the end: the rows, then the places after them at
    // the default height.
    l->vVisitePlage({1, 7}, v);
    const std::pair<int64_t, double> attendu[] = {{1, 10}, {2, 40}, {3, 60}, {4, 100}, {5, 105}, {6, 115}};
    ASSERT_EQ(v.tab.size(), std::size(attendu));
    for (size_t i = 0; i < v.tab.size(); ++i) {
        EXPECT_EQ(v.tab[i].first, attendu[i].first);
        EXPECT_EQ(v.tab[i].second.y, attendu[i].second) << v.tab[i].first;
    }
    EXPECT_EQ(v.tab[0].second.cy, 30);
    // The visitor stops it; an empty range visits nothing.
    CVisiteurEssai vArret;
    vArret.nArret = 2;
    l->vVisitePlage({0, 5}, vArret);
    EXPECT_EQ(vArret.tab.size(), 2u);
    CVisiteurEssai vVide;
    l->vVisitePlage({3, 3}, vVide);
    EXPECT_TRUE(vVide.tab.empty());
}

// Row 2 skipped by the visible walk, of no extent: the cached query on a
// fresh layout, the query without cache, the visit and the hit test agree.
TEST(LayoutManager, LigneSauteeSansEtendue) {
    CFournisseurEssai f = fDiverse();  // 10, 30, (20 →) 0, 40, 5
    f.tabHauteur[2] = 0;
    f.setSautees = {2};
    const double adHaut[] = {0, 10, 40, 40, 80};
    {
        CLayoutEssai<CLayoutManager_SimpleVertical> l(f);
        EXPECT_EQ(l->vclGetRectFromLigne(4, 0).y, 80);  // placed by the walk from row 0
        ExpectRect(*l->pclGetRectCache(2), 0, 40, 100, 0);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(l->vclGetRectFromLigne(i, 0).y, adHaut[i]) << i;
        // The hit test never gives the skipped row, from the cache or not.
        EXPECT_EQ(l->vnGetLigneFromPos({5, 40}, 0), 3);
        EXPECT_EQ(l->vnGetLigneFromPos({5, 39.5}, 0), 1);
    }
    {
        CLayoutEssai<CLayoutManager_SimpleVertical> l(f);
        CVisiteurEssai v;
        l->vVisitePlage({0, 5}, v);
        ASSERT_EQ(v.tab.size(), 4u);
        EXPECT_EQ(v.tab[2].first, 3);
        EXPECT_EQ(v.tab[2].second.y, 40);
        EXPECT_EQ(v.tab[3].second.y, 80);
        EXPECT_EQ(l->vnGetLigneFromPos({5, 40}, 0), 3);
    }
    {
        // The walk over the rows far from the cache stores the skipped row
        // with no extent even when its height is asked as 20: the rows after
        // it stand where the summed heights put them.
        CFournisseurEssai f20 = f;
        f20.tabHauteur[2] = 20;
        CLayoutEssai<CLayoutManager_SimpleVertical> l(f20);
        EXPECT_EQ(l->vclGetRectFromLigne(4, 0).y, 80);
        EXPECT_EQ(l->pclGetRectCache(2)->cy, 0);
        f20.bCacheValide = false;
        EXPECT_EQ(l->vclGetRectFromLigne(4, 0).y, 80);
    }
    f.bCacheValide = false;
    CLayoutEssai<CLayoutManager_SimpleVertical> l(f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(l->vclGetRectFromLigne(i, 0).y, adHaut[i]) << i;
    EXPECT_EQ(l->vnGetLigneFromPos({5, 40}, 0), 3);
    EXPECT_EQ(l->nGetNbRectCache(), 0);
}

// A missing row is computed from the nearest cached row among the three
// before it: from row - 2 the row before is cached on the way, from row - 3
// the row two before is cached and the row before is not.
TEST(LayoutManager, DepartDepuisLesLignesEnCache) {
    CFournisseurEssai f;
    for (int i = 0; i < 12; ++i) f.tabHauteur.push_back(10 + i);  // tops: 10 i + i (i - 1) / 2
    auto dHaut = [](int i) { return 10.0 * i + i * (i - 1) / 2.0; };
    struct {
        int nLigne;
        std::vector<int> tabEnCache, tabAbsentes;
    } const cas[] = {
        {7, {6, 7}, {8}},          // from row 5: row 6 cached through the cached query
        {8, {6, 8}, {7, 9}},       // from row 5: row 6 cached, row 7 computed without it
        {10, {6, 7, 8, 9, 10}, {11}},  // further: the rows in between placed and kept
    };
    for (const auto& c : cas) {
        CLayoutEssai<CLayoutManager_SimpleVertical> l(f);
        l->vclGetRectFromLigne(11, 0);
        l->veOnUpdateLayout(STModifChamp{4, 6, 12, 0, 0});  // rows 0 to 5 stay
        ASSERT_EQ(l->nGetNbRectCache(), 6);
        const int nAppels = f.nAppelsHauteur;
        EXPECT_EQ(l->vclGetRectFromLigne(c.nLigne, 0).y, dHaut(c.nLigne)) << c.nLigne;
        // Each missing row's height is asked once, none summed from the start.
        EXPECT_EQ(f.nAppelsHauteur - nAppels, c.nLigne - 5) << c.nLigne;
        for (int n : c.tabEnCache) EXPECT_NE(l->pclGetRectCache(n), nullptr) << c.nLigne << ": " << n;
        for (int n : c.tabAbsentes) EXPECT_EQ(l->pclGetRectCache(n), nullptr) << c.nLigne << ": " << n;
        for (int i = 0; i < 12; ++i) EXPECT_EQ(l->vclGetRectFromLigne(i, 0).y, dHaut(i)) << i;
    }
}

// A range that starts at row 3: the rows before it count at the default
// height (10 each); the cached, uncached and visited tops agree.
TEST(LayoutManager, PlageQuiNeCommencePasAZero) {
    CFournisseurEssai f;
    f.tabHauteur = {50, 50, 50, 20, 30, 40, 5};
    f.llDebutPlage = 3;
    const double adHaut[] = {30, 50, 80, 120};  // rows 3 to 6
    for (bool bCache : {true, false}) {
        f.bCacheValide = bCache;
        CLayoutEssai<CLayoutManager_SimpleVertical> l(f);
        EXPECT_EQ(l->vclGetRectFromLigne(6, 0).y, 120) << bCache;
        for (int i = 3; i < 7; ++i) EXPECT_EQ(l->vclGetRectFromLigne(i, 0).y, adHaut[i - 3]) << bCache << " " << i;
        EXPECT_TRUE(l->vclGetRectFromLigne(2, 0).bEstVide());  // outside the range
        EXPECT_EQ(l->vnGetLigneFromPos({5, 55}, 0), 4) << bCache;
        EXPECT_EQ(l->vnGetLigneFromPos({5, 20}, 0), -1) << bCache;
        CVisiteurEssai v;
        l->vVisitePlage({3, 7}, v);
        ASSERT_EQ(v.tab.size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(v.tab[i].second.y, adHaut[i]) << bCache;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The list's own layout follows its rows.

#include "gui/composante/ComposanteOBJ.h"
#include "gui/habillage/Cadre.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/tests/ListeEssai.h"
#include "gui/style/StyleListe.h"

namespace {

// A list of 200 × 100 without frames, rows of 10, 30, 20, 40 and 5 pixels
// (rows 0 and 1 at the default height of 20 without bStyleSur01).
kvlistesessai::PListe pListeHauteursPropres(bool bStyleSur01 = true) {
    CComposanteOBJ::s_pclGetApplicationQT();
    kvlistesessai::PListe p(new CChampListe());
    EXPECT_GE(p->hResInit(), 0);
    p->SetDimention_NoWindowCall(200, 100);
    p->SetDimentionInt_NoWindowCall(200, 100);
    CStyleListe* pclStyle = p->pclGetStyleListe();
    pclStyle->clGetCadreLibelle().SetStyle(CADRE_AUCUN);
    pclStyle->clGetCadreInterne().SetStyle(CADRE_AUCUN);
    p->vSetHauteurDefautLigne(p->nConvertAPIVersKVKM(20));
    p->TraiteOnSize(p->nGetLargeur(), p->nGetHauteur());
    for (int i = 0; i < 5; ++i) p->xnListeAjoute(L"ligne");
    p->SetHauteurLigneDiverse(true);
    long i = 0;
    for (int h : {10, 30, 20, 40, 5}) {
        if (bStyleSur01 || i >= 2) {
            auto* pclStyleLigne = new CStyleLigne(nullptr);
            pclStyleLigne->SetHauteurLigne(p->nConvertAPIVersKVKM(h));
            p->pstGetValLigne(i)->pclStyleLigne = pclStyleLigne;
        }
        ++i;
    }
    p->_InitLayout();
    p->_InitScrollView();
    p->_UpdateSCrollView(STModifChamp{});
    return p;
}

TEST(LayoutManagerListe, LesLignesSupprimeesOuAjouteesDeplacentLesSuivantes) {
    auto p = pListeHauteursPropres();
    CLayoutManager_Base* pclLayout = p->pclGetLayout();
    ASSERT_NE(dynamic_cast<CLayoutManager_SimpleVertical*>(pclLayout), nullptr);
    EXPECT_EQ(pclLayout->dGetPosFromNumLigne(4), 100);
    EXPECT_EQ(pclLayout->vnGetLigneFromPos({5, 45}, 0), 2);
    // Row 1 (30 pixels) deleted: the rows after it move up at once.
    ASSERT_TRUE(p->ListeSupprimeNL(1, 0));
    EXPECT_EQ(pclLayout->dGetPosFromNumLigne(3), 70);
    EXPECT_EQ(pclLayout->vnGetLigneFromPos({5, 45}, 0), 2);
    EXPECT_EQ(pclLayout->vnGetLigneFromPos({5, 74}, 0), 3);
    EXPECT_EQ(pclLayout->vnGetLigneFromPos({5, 75}, 0), -1);
    // A row added at the end is placed after the last.
    p->xnListeAjoute(L"nouvelle");
    EXPECT_EQ(pclLayout->dGetPosFromNumLigne(4), 75);
    EXPECT_EQ(pclLayout->vnGetLigneFromPos({5, 80}, 0), 4);
}

// Rows exchanged, moved or sorted change places: the layout forgets the
// rectangles from the first row touched.
TEST(LayoutManagerListe, LignesEchangeesDeplaceesOuTriees) {
    {
        auto p = pListeHauteursPropres();
        EXPECT_EQ(p->pclGetLayout()->dGetPosFromNumLigne(1), 10);
        p->ListeEchange(0, 1, false);  // 30, 10, 20, 40, 5
        EXPECT_EQ(p->pclGetLayout()->dGetPosFromNumLigne(1), 30);
        EXPECT_EQ(p->pclGetLayout()->vnGetLigneFromPos({5, 25}, 0), 0);
    }
    {
        auto p = pListeHauteursPropres();
        EXPECT_EQ(p->pclGetLayout()->dGetPosFromNumLigne(4), 100);
        p->ListeDeplace(4, 1, false);  // 10, 5, 30, 20, 40
        EXPECT_EQ(p->pclGetLayout()->dGetPosFromNumLigne(2), 15);
        EXPECT_EQ(p->pclGetLayout()->dGetPosFromNumLigne(4), 65);
    }
    {
        auto p = pListeHauteursPropres();
        const wchar_t* tab[] = {L"e", L"d", L"c", L"b", L"a"};
        for (int i = 0; i < 5; ++i) p->ListeModifieNL(i, tab[i]);
        EXPECT_EQ(p->pclGetLayout()->dGetPosFromNumLigne(4), 100);
        p->ListeTrieEx(3, -1);  // 5, 40, 20, 30, 10
        EXPECT_EQ(p->nHauteurLigne(0), 5);
        EXPECT_EQ(p->pclGetLayout()->dGetPosFromNumLigne(1), 5);
        EXPECT_EQ(p->pclGetLayout()->dGetPosFromNumLigne(4), 95);
    }
}

// A new default height moves the rows that follow it.
TEST(LayoutManagerListe, HauteurParDefautChangee) {
    auto p = pListeHauteursPropres(false);  // 20, 20, 20, 40, 5
    EXPECT_EQ(p->pclGetLayout()->dGetPosFromNumLigne(3), 60);
    p->xSet_PropHauteurLigne(kvlistesessai::clEntier(40), nullptr);
    const int h = p->nHauteurLigne(0);
    ASSERT_NE(h, 20);
    EXPECT_EQ(p->pclGetLayout()->dGetPosFromNumLigne(3), 2 * h + 20);
    EXPECT_EQ(p->pclGetScrollView()->stGetTailleContenu().cy, 2 * h + 65);
}

// A row deleted while the display is off: turned on again, the rows and the
// scroll view's content follow.
TEST(LayoutManagerListe, AffichageReactive) {
    auto p = pListeHauteursPropres();
    CAny a;
    SetCAnyBooleen(&a, false);
    p->xSet_PropAffichageActif(a, nullptr);
    EXPECT_EQ(p->pclGetScrollView()->stGetTailleContenu().cy, 105);
    ASSERT_TRUE(p->ListeSupprimeNL(3, 0));  // the row of 40
    SetCAnyBooleen(&a, true);
    p->xSet_PropAffichageActif(a, nullptr);
    EXPECT_EQ(p->pclGetLayout()->dGetPosFromNumLigne(3), 60);
    EXPECT_EQ(p->pclGetScrollView()->stGetTailleContenu().cy, 65);
    EXPECT_EQ(p->clGetCalcLigneVisible().nGetPosDernierVisibleMemePartiel(), 3);
}

// The list's walk ends at its last row.
TEST(LayoutManagerListe, PasDeLigneApresLaDerniere) {
    auto p = pListeHauteursPropres();
    ILayoutDataProvider* pi = p->pclGetLayout()->piGetDataProvider();
    EXPECT_EQ(pi->vnGetNumLigneVisibleSuivanteLayout(3, 16), 4);
    EXPECT_EQ(pi->vnGetNumLigneVisibleSuivanteLayout(4, 16), -1);
    EXPECT_EQ(pi->vnGetNumLigneVisibleSuivanteLayout(9, 16), -1);
}

}  // namespace
