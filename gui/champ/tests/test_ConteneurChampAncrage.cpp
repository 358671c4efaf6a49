// Anchoring of a container's children: the dispatch of a size change (who
// hears of it, who moves, by how much), the requests the batched entry
// points hand the children, the change of the anchoring references of every
// descendant, and event code closing children while they move.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include "gui/champ/ParamAncrage.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/OpGraphOnResize.h"

using namespace kvchampessai;

namespace test_conteneur_ancrage {

// What a control saw of the anchoring, kept outside it so that it can be
// read after the control is freed.
struct STJournal {
    int nAvant = 0;   // vBeforeAutoResize calls
    int nDefer = 0;   // vDeferAutoRedim calls
    unsigned nFlagsVus = 0;  // stored anchoring flags during the last step
    STParamAncrage st;        // the last request
    CFenPrincipale* pclFenOperations = nullptr;
};

// A control that logs its anchoring and may run "event code" on either hook.
class CChampCompte : public CChampEssai {
public:
    CChampCompte(STJournal* p, int nId = 2) : CChampEssai(nId), m_p(p) {}
    std::function<void()> fnAvant, fnDefer;
    void vBeforeAutoResize(STParamAncrage& st) override {
        ++m_p->nAvant;
        if (fnAvant) fnAvant();
        CChampEssai::vBeforeAutoResize(st);
    }
    void vDeferAutoRedim(STParamAncrage& st) override {
        ++m_p->nDefer;
        m_p->nFlagsVus = wGetFlagAutoResizeStocke();
        m_p->st = st;
        m_p->pclFenOperations = st.pclOpResize ? st.pclOpResize->pclGetFenPrincipale() : nullptr;
        CChampEssai::vDeferAutoRedim(st);
        if (fnDefer) fnDefer();
    }

private:
    STJournal* m_p;
};

// A looper (type id 30) whose children follow it when it is anchored.
class CZoneRepeteeEssai : public CChampConteneurEssai {
public:
    CZoneRepeteeEssai() : CChampConteneurEssai(30) {}
    void vDeferAutoRedim(STParamAncrage& st) override {
        CChampConteneurEssai::vDeferAutoRedim(st);
        rclConteneur().DeferChampsAutoRedim(st);
    }
};

class CFenAncrage : public CFenPrincipaleEssai {};

// A control added to the container, alive (its widget made under pParent),
// placed with its reference equal to its rectangle.
template <typename T>
T* Ajoute(CConteneurChamp& c, T* p, QWidget* pParent, int x, int y, int l, int h, unsigned nFlags) {
    c.vAddChampEx(p, 0);
    p->nRelease();
    EXPECT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(pParent), 1, nullptr, nullptr));
    PlaceChamp(p, x, y, l, h);
    p->SetFlagAutoResize(nFlags);
    return p;
}

// The share of a growth for a rate in thousandths, truncated toward zero
// (worked on magnitudes, independently of the language's division).
int nPartAttendue(int nTaux, int nCroissance) {
    const int64_t p = static_cast<int64_t>(nTaux) * nCroissance;
    const int64_t m = (p < 0 ? -p : p) / 1000;
    return static_cast<int>(p < 0 ? -m : m);
}

// Event code closing a control: its widget goes, then its container lets it go.
void Ferme(CConteneurChamp& c, CChamp* p) {
    delete p->pGetFenetre();
    c.DelChamp(p);
}

// ---------------------------------------------------------------------------
// Dispatch

// Every child hears of the change; only the anchored ones take a step, a
// child without flags only when forced, and a child not alive never.
TEST(ConteneurChampAncrage, DispatchAncresEtForce) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    CFenAncrage clFen;
    QWidget clParent;
    STJournal jAncre, jLibre, jMort;
    auto* pAncre = Ajoute(clFen, new CChampCompte(&jAncre), &clParent, 10, 20, 100, 50, 0x4);
    auto* pLibre = Ajoute(clFen, new CChampCompte(&jLibre), &clParent, 10, 80, 100, 50, 0);
    auto* pMort = new CChampCompte(&jMort);
    clFen.vAddChampEx(pMort, 0);
    pMort->nRelease();
    pMort->SetFlagAutoResize(0xF);

    clFen.MAJAncrageChamps(&clParent, 30, 0, 0, 0);
    EXPECT_EQ(jAncre.nAvant, 1);
    EXPECT_EQ(jLibre.nAvant, 1);
    EXPECT_EQ(jMort.nAvant, 1);
    EXPECT_EQ(jAncre.nDefer, 1);
    EXPECT_EQ(jLibre.nDefer, 0);
    EXPECT_EQ(jMort.nDefer, 0);
    EXPECT_EQ(pAncre->nGetPosX(), 40);
    EXPECT_EQ(pLibre->nGetPosX(), 10);

    STParamAncrage st;
    clFen.AppliqueAncrage1Champ(pLibre, st, 0);
    EXPECT_EQ(jLibre.nDefer, 0);
    clFen.AppliqueAncrage1Champ(pLibre, st, 1);
    EXPECT_EQ(jLibre.nDefer, 1);
    clFen.AppliqueAncrage1Champ(pMort, st, 1);
    EXPECT_EQ(jMort.nDefer, 0);
    clFen.AppliqueAncrage1Champ(nullptr, st, 1);

    // An empty container does nothing, and its growth without a window is zero.
    CFenAncrage clVide;
    clVide.MAJAncrageChamps(&clParent, 30, 30, 1, 0);
    const tagSIZE sz = clVide.vstGetGrowAncrageConteneur(nullptr);
    EXPECT_EQ(sz.cx, 0);
    EXPECT_EQ(sz.cy, 0);
}

// Children of every kind of anchoring, grown from their references by
// several sizes in turn: each rectangle is the reference plus the rate's
// share computed here, and the widget has the same geometry.
TEST(ConteneurChampAncrage, RectanglesSelonLesTaux) {
    struct Enfant {
        unsigned nFlags;
        int nDroite, nLargeur, nBas, nHauteur;  // rates
        int x, y, l, h;
    };
    const Enfant enfants[] = {
        {0x000F, 1000, 1000, 1000, 1000, 10, 10, 100, 100},
        {0x000C, 500, 500, 0, 0, 120, 10, 80, 40},
        {0x0003, 0, 0, 333, 667, 10, 130, 60, 60},  // shrinks past nothing
        {0x0004, 250, 0, 0, 0, 300, 300, 20, 20},
        {0x000A, 0, 999, 0, 1, 5, 400, 200, 200},
        {0x0000, 1000, 1000, 1000, 1000, 7, 7, 7, 7},
    };
    const tagSIZE croissances[] = {{101, 37}, {-55, -99}, {1, 1}, {333, -3}, {-1, 999}, {0, 0}};
    CFenAncrage clFen;
    QWidget clParent;
    std::vector<STJournal> tabJ(std::size(enfants));
    std::vector<CChampCompte*> tab;
    for (size_t i = 0; i < std::size(enfants); ++i) {
        const Enfant& e = enfants[i];
        auto* p = Ajoute(clFen, new CChampCompte(&tabJ[i]), &clParent, e.x, e.y, e.l, e.h, e.nFlags);
        p->SetTauxAncrage(e.nDroite, e.nLargeur, e.nBas, e.nHauteur);
        tab.push_back(p);
    }
    for (const tagSIZE& g : croissances) {
        // Deferred (options 2): measured from the references, so the
        // sizes do not add up.
        clFen.MAJAncrageChamps(&clParent, g.cx, g.cy, 0, 0);
        for (size_t i = 0; i < std::size(enfants); ++i) {
            SCOPED_TRACE(testing::Message() << "child " << i << " growth " << g.cx << "x" << g.cy);
            const Enfant& e = enfants[i];
            const int x = e.x + ((e.nFlags & 4) ? nPartAttendue(e.nDroite, g.cx) : 0);
            const int y = e.y + ((e.nFlags & 1) ? nPartAttendue(e.nBas, g.cy) : 0);
            const int l = std::max(0, e.l + ((e.nFlags & 8) ? nPartAttendue(e.nLargeur, g.cx) : 0));
            const int h = std::max(0, e.h + ((e.nFlags & 2) ? nPartAttendue(e.nHauteur, g.cy) : 0));
            CChampCompte* p = tab[i];
            EXPECT_EQ(p->nGetPosX(), x);
            EXPECT_EQ(p->nGetPosY(), y);
            EXPECT_EQ(p->nGetLargeur(), l);
            EXPECT_EQ(p->nGetHauteur(), h);
            const QRect r = p->pGetFenetre()->geometry();
            if (e.nFlags) EXPECT_EQ(r, QRect(x, y, l, h));
        }
    }
    // Immediate with option 1: measured from the current rectangles, so
    // two growths of 10 make 20.
    CChampCompte* p = tab[0];
    const int x0 = p->nGetPosX();
    clFen.MAJAncrageChamps(&clParent, 10, 0, 1, STParamAncrage::OPT_DEPUIS_COURANT);
    clFen.MAJAncrageChamps(&clParent, 10, 0, 1, STParamAncrage::OPT_DEPUIS_COURANT);
    EXPECT_EQ(p->nGetPosX(), x0 + 20);
}

// The request each entry point hands the children.
TEST(ConteneurChampAncrage, RequetesDesPointsEntree) {
    CFenAncrage clFen, clAutre;
    QWidget clParent;
    STJournal j;
    Ajoute(clFen, new CChampCompte(&j), &clParent, 0, 0, 10, 10, 0x1);
    struct Cas {
        const char* nom;
        bool bDirect;
        int bMaintenant;
        unsigned nFlags;
        int nMode;
        unsigned nOptions;
    };
    const Cas cas[] = {
        {"deferred", false, 0, 0, 0, 2},
        {"deferred, mode 1", false, 0, 0x80, 1, 2},
        {"now: the given options", false, 1, 0x81, 1, 0x81},
        {"direct", true, 0, 0, 2, 0x201},
        {"direct, vertical kept", true, 0, 0x8, 2, 0x211},
        {"direct, horizontal kept", true, 0, 0x4, 2, 0x221},
        {"direct, both kept", true, 0, 0xC, 2, 0x231},
        {"direct, mode 1", true, 0, 0x1000, 1, 0x281},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        j = STJournal{};
        if (c.bDirect)
            clFen.__AppliqueAncrageDirect(&clAutre, &clParent, 0, 5, c.nFlags);
        else
            clFen.MAJAncrageChamps(&clParent, 0, 5, c.bMaintenant, c.nFlags);
        ASSERT_EQ(j.nDefer, 1);
        EXPECT_EQ(j.st.nMode, c.nMode);
        EXPECT_EQ(j.st.nOptions, c.nOptions);
        EXPECT_EQ(j.st.nDeltaHauteur, 5);
        EXPECT_EQ(j.st.pWidgetParent, &clParent);
        EXPECT_NE(j.st.pclPositionneur, nullptr);
        // The drawing operations belong to the given window, or to the
        // first child's.
        EXPECT_EQ(j.pclFenOperations, c.bDirect ? static_cast<CFenPrincipale*>(&clAutre) : &clFen);
    }
}

// ---------------------------------------------------------------------------
// Change of the references

// A window grows by 40 x 30 as its reference changes. A has flags 0xF
// (right and width rates 500, bottom 1000, height 0), a rectangle (10, 20)
// 100 x 50 and a reference (5, 15) 90 x 40; a splitter moves right; a
// looper grows in width with K inside it, which moves right.
TEST(ConteneurChampAncrage, ChangementDeReference) {
    struct Cas {
        const char* nom;
        unsigned nFlags;
        tagRECT rcA;   // x, y, width, height after
        tagRECT refA;  // reference x, y, width, height after
        int xK, xRefK;
    };
    const Cas cas[] = {
        {"references follow the moves", 0x0, {30, 50, 120, 50}, {25, 45, 110, 40}, 41, 1},
        {"flags 1: replay only", 0x1, {30, 50, 120, 50}, {5, 15, 90, 40}, 41, 1},
        {"flags 0x800: everything back, references moved", 0x800, {10, 20, 100, 50}, {25, 45, 110, 40}, 41, 1},
        {"flags 4: horizontal kept", 0x4, {10, 50, 100, 50}, {5, 45, 90, 40}, 1, 1},
        {"flags 8: vertical kept", 0x8, {30, 20, 120, 50}, {25, 15, 110, 40}, 41, 1},
        {"flags 0x20: references not written", 0x20, {30, 50, 120, 50}, {5, 15, 90, 40}, 41, 1},
        {"flags 2: inside the looper too", 0x2, {30, 50, 120, 50}, {25, 45, 110, 40}, 41, 41},
        {"flags 0x802: K back too", 0x802, {10, 20, 100, 50}, {25, 45, 110, 40}, 1, 41},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CFenAncrage clFen;
        QWidget clParent;
        STJournal jA, jS, jK;
        auto* pA = Ajoute(clFen, new CChampCompte(&jA), &clParent, 10, 20, 100, 50, 0xF);
        pA->SetTauxAncrage(500, 500, 1000, 0);
        pA->SetPositionRefAncrage(5, 15, 0);
        pA->SetTailleRefAncrage(90, 40, 0);
        auto* pS = Ajoute(clFen, new CChampCompte(&jS, 28), &clParent, 200, 0, 4, 300, 0x4);
        auto* pL = Ajoute(clFen, new CZoneRepeteeEssai(), &clParent, 300, 100, 50, 50, 0x8);
        auto* pK = Ajoute(pL->rclConteneur(), new CChampCompte(&jK), pL->pGetFenetre(), 1, 2, 10, 10, 0x4);

        clFen.ChangeTailleRefAncrageFils(&clFen, &clParent, 40, 30, c.nFlags);

        EXPECT_EQ(pA->nGetPosX(), c.rcA.left);
        EXPECT_EQ(pA->nGetPosY(), c.rcA.top);
        EXPECT_EQ(pA->nGetLargeur(), c.rcA.right);
        EXPECT_EQ(pA->nGetHauteur(), c.rcA.bottom);
        EXPECT_EQ(pA->pGetFenetre()->geometry(), QRect(c.rcA.left, c.rcA.top, c.rcA.right, c.rcA.bottom));
        EXPECT_EQ(pA->nGetPosXRefAncrage(), c.refA.left);
        EXPECT_EQ(pA->nGetPosYRefAncrage(), c.refA.top);
        EXPECT_EQ(pA->nGetLargeurRefAncrage(), c.refA.right);
        EXPECT_EQ(pA->nGetHauteurRefAncrage(), c.refA.bottom);
        EXPECT_EQ(pK->nGetPosX(), c.xK);
        EXPECT_EQ(pK->nGetPosXRefAncrage(), c.xRefK);
        // The splitter moved with 0x300 added to its flags, which it has
        // no more afterwards.
        EXPECT_EQ(jS.nDefer, 1);
        EXPECT_EQ(jS.nFlagsVus, 0x304u);
        EXPECT_EQ(pS->wGetFlagAutoResizeStocke(), 0x4u);
        EXPECT_EQ(pA->wGetFlagAutoResizeStocke(), 0xFu);
    }
}

// ---------------------------------------------------------------------------
// Event code closing children during a resize (run under the address
// sanitizer: no child is read after it was freed).

TEST(ConteneurChampAncrage, FermetureDuranteRedimensionnement) {
    enum EQui { AUCUN, A_FERME_TOUT, B_FERME_C_ET_D, AVANT_A_FERME_B, D_SE_FERME };
    struct Cas {
        const char* nom;
        EQui eQui;
        int nDefer[4];  // steps taken by A, B, C, D
        int nRestants;
    };
    const Cas cas[] = {
        {"nobody closes", AUCUN, {1, 1, 1, 1}, 4},
        {"A closes every child: the walk stops", A_FERME_TOUT, {1, 0, 0, 0}, 0},
        {"B closes C and D: they are not visited", B_FERME_C_ET_D, {1, 1, 0, 0}, 2},
        {"A's first hook closes B", AVANT_A_FERME_B, {1, 0, 1, 1}, 3},
        {"the last child closes itself", D_SE_FERME, {1, 1, 1, 1}, 3},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const int nDetruitsAvant = CChampEssai::s_nDetruits;
        {
            CFenAncrage clFen;
            QWidget clParent;
            STJournal j[4];
            CChampCompte* p[4];
            for (int i = 0; i < 4; ++i) p[i] = Ajoute(clFen, new CChampCompte(&j[i]), &clParent, 10 * i, 0, 10, 10, 0x4);
            CFenAncrage* pclFen = &clFen;
            switch (c.eQui) {
                case AUCUN:
                    break;
                case A_FERME_TOUT:
                    p[0]->fnDefer = [pclFen] {
                        while (pclFen->nGetNbChamp() > 0) Ferme(*pclFen, pclFen->pclGetChamp(0));
                    };
                    break;
                case B_FERME_C_ET_D:
                    p[1]->fnDefer = [pclFen, &p] {
                        Ferme(*pclFen, p[2]);
                        Ferme(*pclFen, p[3]);
                    };
                    break;
                case AVANT_A_FERME_B:
                    p[0]->fnAvant = [pclFen, &p] { Ferme(*pclFen, p[1]); };
                    break;
                case D_SE_FERME:
                    p[3]->fnDefer = [pclFen, &p] { Ferme(*pclFen, p[3]); };
                    break;
            }
            clFen.MAJAncrageChamps(&clParent, 20, 0, 0, 0);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(j[i].nDefer, c.nDefer[i]) << "child " << i;
            EXPECT_EQ(clFen.nGetNbChamp(), c.nRestants);
            // The closed controls are freed once the walk let them go.
            EXPECT_EQ(CChampEssai::s_nDetruits - nDetruitsAvant, 4 - c.nRestants);
            if (c.eQui == AVANT_A_FERME_B) EXPECT_EQ(j[1].nAvant, 0);
            if (c.eQui != A_FERME_TOUT) EXPECT_EQ(p[0]->nGetPosX(), 20);
        }
        EXPECT_EQ(CChampEssai::s_nDetruits - nDetruitsAvant, 4);
    }
}

}  // namespace test_conteneur_ancrage
