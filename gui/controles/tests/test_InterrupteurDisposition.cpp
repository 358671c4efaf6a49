// Layout of the options of a check box: where the options go in their
// columns and lines (one option centred in a low client, proportional
// columns, columns scaled down, compact options, a stored column count of
// 0 or less), and the check rectangle inside an option.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Interrupteur.h"
#include "gui/controles/Option.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/style/StyleInterrupteur.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_disposition_interrupteur {

// A check box sized without a widget, whose stored column count the test sets.
class CInterrupteurEssai : public CInterrupteur {
public:
    bool bVivant() override { return true; }
    void Invalidate(const tagRECT*, unsigned) override {}
    void SetNbColonneBrut(int n) { m_nNbColonne = n; }
};

struct Lache {
    void operator()(CInterrupteurEssai* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using P = std::unique_ptr<CInterrupteurEssai, Lache>;

P pNouveau(int w, int h, const std::vector<std::wstring>& vLibelles, int nColonnes) {
    P p(new CInterrupteurEssai());
    EXPECT_GE(p->hResInit(), 0);
    for (const std::wstring& s : vLibelles) p->AjouteOptionEtendue(s.c_str());
    p->SetNbColonne(nColonnes);
    p->SetDimention_NoWindowCall(w, h);
    p->SetDimentionInt_NoWindowCall(w, h);
    return p;
}

tagRECT rOption(CInterrupteur& c, int i) { return c.pclGetOption(i)->GetRectOption(); }

// The client height the options are laid out in (the control less its frame).
int nHauteurClient(CInterrupteur& c) {
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(&c, nullptr, &rc);
    return rc.bottom - rc.top;
}
int nLargeurClient(CInterrupteur& c) {
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(&c, nullptr, &rc);
    return rc.right - rc.left;
}

// Texts are measured with the painter stand-in's scratch painter.
class InterrupteurDisposition : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        CFixturePeintre::SetUp();
    }
};

// One option in a client lower than its height + 8 is centred vertically;
// in a taller client it starts 4 below the top.
TEST_F(InterrupteurDisposition, UneOptionCentreeQuandLeClientEstBas) {
    for (int nHauteur : {14, 16, 60}) {
        SCOPED_TRACE(nHauteur);
        P p = pNouveau(150, nHauteur, {L"Seule"}, 1);
        p->UpdateGeometry(0, 0);
        const int h = nHauteurClient(*p);
        CInfoDessinPourCalcTaille clDessin;
        const int hOption = p->pclGetOption(0)->stGetRawNeededSize(clDessin, *p->pclGetStyleInterrupteur(), 10000).cy;
        ASSERT_GT(hOption, 0);
        // The option is laid out from y to y + its height, its rectangle grown by 1.
        const int y = rOption(*p, 0).top + 1;
        if (h < hOption + 8)
            EXPECT_EQ(y, std::max(0, (h - hOption) / 2));
        else
            EXPECT_EQ(y, 4);
    }
}

// Five options in two proportional columns: three lines then two; the second
// column starts at the client top + 4, right of the first column.
TEST_F(InterrupteurDisposition, CinqOptionsEnDeuxColonnesProportionnelles) {
    P p = pNouveau(400, 100, {L"Un", L"Deux", L"Trois", L"Quatre", L"Cinq"}, 2);
    ASSERT_TRUE(p->bGetColonnesProportionnelles());
    p->UpdateGeometry(0, 0);
    EXPECT_EQ(p->_nGetNbLigneParCol(), 3);
    const tagRECT r0 = rOption(*p, 0), r1 = rOption(*p, 1), r2 = rOption(*p, 2), r3 = rOption(*p, 3),
                  r4 = rOption(*p, 4);
    EXPECT_EQ(r0.left, r1.left);
    EXPECT_EQ(r0.left, r2.left);
    EXPECT_EQ(r3.left, r4.left);
    EXPECT_GT(r3.left, r0.right - 1);
    EXPECT_EQ(r3.top, r0.top);
    EXPECT_LT(r0.top, r1.top);
    EXPECT_LT(r1.top, r2.top);
    EXPECT_EQ(r1.top - r0.top, r4.top - r3.top);
    EXPECT_LE(r4.right, 400);
}

// Columns wider than the client are scaled with MulDiv over width - 3 and
// follow each other without a gap; every option stays inside the client.
TEST_F(InterrupteurDisposition, ColonnesTropLargesMisesALEchelle) {
    const std::wstring sLong = L"Une option au libellé bien trop long pour sa colonne";
    P p = pNouveau(200, 60, {sLong, sLong, sLong, sLong}, 2);
    p->UpdateGeometry(0, 0);
    const tagRECT r0 = rOption(*p, 0), r2 = rOption(*p, 2);
    // Column 0 from x0 = 3 to 3 + MulDiv(w0, W - 3, T), W the client width
    // less 3 and w0 = T / 2.
    const int nColonne = (nLargeurClient(*p) - 3 - 3) / 2;
    EXPECT_NEAR(r2.left - r0.left, nColonne, 1);
    EXPECT_LE(r2.right, 200 + 1);
    EXPECT_EQ(r2.top, r0.top);
}

// With compact options an invisible option takes no line; without, it keeps its place.
TEST_F(InterrupteurDisposition, OptionsCompactesEtOptionInvisible) {
    for (bool bCompacte : {true, false}) {
        SCOPED_TRACE(bCompacte);
        P p = pNouveau(200, 120, {L"Un", L"Deux", L"Trois"}, 1);
        p->SetCompacteOption(bCompacte);
        p->pclGetOption(1)->SetState(COption::ETAT_INVISIBLE);
        p->UpdateGeometry(0, 0);
        const tagRECT r0 = rOption(*p, 0), r2 = rOption(*p, 2);
        EXPECT_EQ(p->_nGetNbOptionDisposees(), bCompacte ? 2 : 3);
        if (bCompacte) {
            EXPECT_EQ(p->_pclGetOptionsAvecRepositionnementAuto(1), p->pclGetOption(2));
            const int D = r2.top - r0.top;
            EXPECT_GT(D, 0);
            // Two lines share the height: the second one line below the first.
            CInfoDessinPourCalcTaille clDessin;
            EXPECT_EQ(D, p->_nGetHauteurDefautOption(clDessin, nHauteurClient(*p) - 1));
            // Pointing goes by the laid-out rectangles: the top of the second
            // line is the third option, not the invisible one.
            EXPECT_EQ(p->nGetOptionFromPos(r2.left + 1, r2.top + 1), 2);
            EXPECT_EQ(p->nGetOptionFromPos(r0.left + 1, r0.top + 1), 0);
        } else {
            CInfoDessinPourCalcTaille clDessin;
            EXPECT_EQ(r2.top - r0.top, 2 * p->_nGetHauteurDefautOption(clDessin, nHauteurClient(*p) - 1));
        }
    }
}

// A stored column count of 0 or less is kept, and laid out as one column.
TEST_F(InterrupteurDisposition, NombreDeColonnesNulOuNegatif) {
    for (int n : {0, -3}) {
        SCOPED_TRACE(n);
        P p = pNouveau(300, 120, {L"Un", L"Deux", L"Trois"}, 1);
        p->SetNbColonneBrut(n);
        EXPECT_EQ(p->nGetNbColonneEnregistre(), n);
        EXPECT_EQ(p->_nGetNbColonneDisposees(), 1);
        p->UpdateGeometry(0, 0);
        EXPECT_EQ(p->_nGetNbLigneParCol(), 3);
        EXPECT_EQ(rOption(*p, 0).left, rOption(*p, 2).left);
        EXPECT_LT(rOption(*p, 0).top, rOption(*p, 2).top);
    }
}

// The check rectangle in an option's inner rectangle: a 13 x 13 mark in
// 10 x 20 becomes a 10 x 10 square; the alignments and the right side.
TEST_F(InterrupteurDisposition, RectangleDeCoche) {
    struct Cas {
        const char* psz;
        tagRECT rInterne;
        int nCadrageV;
        bool bDroite;
        int nDecalage;
        tagRECT rAttendu;
    };
    const Cas cas[] = {
        {"10 x 20", {0, 0, 10, 20}, 0, false, 0, {0, 0, 10, 10}},
        {"haut et decalage", {5, 5, 105, 45}, 0, false, 3, {5, 8, 18, 21}},
        {"centre", {5, 5, 105, 45}, 1, false, 0, {5, 18, 18, 31}},
        {"bas", {5, 5, 105, 45}, 2, false, 0, {5, 32, 18, 45}},
        {"a droite", {5, 5, 105, 45}, 0, true, 0, {92, 5, 105, 18}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        P p = pNouveau(200, 60, {L"Un"}, 1);
        CStyleInterrupteur& clStyle = *p->pclGetStyleInterrupteur();
        clStyle.SetCadrageVCoche(c.nCadrageV);
        clStyle.SetCocheADroite(c.bDroite);
        COption* o = p->pclGetOption(0);
        o->UpdateBitmapBox(c.rInterne, clStyle, c.nDecalage);
        const tagRECT r = o->rGetRectCoche();
        EXPECT_EQ(r.left, c.rAttendu.left);
        EXPECT_EQ(r.top, c.rAttendu.top);
        EXPECT_EQ(r.right, c.rAttendu.right);
        EXPECT_EQ(r.bottom, c.rAttendu.bottom);
    }
}

// The option's rectangles after placing it: the caption 6 right of the
// check, the option and hit rectangles grown by 1, the option named after
// its control and 1-based index.
TEST_F(InterrupteurDisposition, PlacementDUneOption) {
    P p = pNouveau(200, 60, {L"Un", L"Deux"}, 1);
    p->SetName(L"INT_Choix");
    CInfoDessinPourCalcTaille clDessin;
    COption* o = p->pclGetOption(1);
    o->UpdateOptionRect(clDessin, 10, 20, 150, 40, *p->pclGetStyleInterrupteur(), 0);
    EXPECT_EQ(o->rGetRectLibelle().left, o->rGetRectCoche().right + 6);
    EXPECT_EQ(o->GetRectOption().left, 10);
    EXPECT_EQ(o->GetRectOption().right, 150);
    EXPECT_EQ(o->rGetRectHit().bottom, 41);
    EXPECT_STREQ(o->pszGetName(), L"INT_Choix[2]");
}

// The ideal size: no options give (frame, 5 + frame); options add up their columns.
TEST_F(InterrupteurDisposition, TailleIdeale) {
    P pVide = pNouveau(100, 40, {}, 1);
    const tagSIZE stVide = pVide->stDonneTailleIdeale();
    P p = pNouveau(100, 40, {L"Un", L"Deux", L"Trois", L"Quatre"}, 2);
    const tagSIZE st = p->stDonneTailleIdeale();
    EXPECT_GT(st.cx, stVide.cx);
    EXPECT_GT(st.cy, stVide.cy);
}

// The optimal size answers only with flag 2: several lines give L times the
// first option's optimal height at the given width; one line of two or more
// proportional columns gives the options' widths; one column, nothing.
TEST_F(InterrupteurDisposition, TailleOptimale) {
    tagSIZE st{0, 0};
    P p = pNouveau(300, 80, {L"Un", L"Deux", L"Trois", L"Quatre"}, 2);
    EXPECT_FALSE(p->vbGetTailleOptimale(&st, tagSIZE{250, 0}, 0));
    ASSERT_TRUE(p->vbGetTailleOptimale(&st, tagSIZE{250, 0}, 2));
    EXPECT_EQ(st.cx, 250);
    EXPECT_EQ(st.cy, 2 * p->pclGetOption(0)->nGetHauteurOptimale());
    EXPECT_GT(st.cy, 0);

    P pLigne = pNouveau(300, 30, {L"Un", L"Deux", L"Trois"}, 3);
    ASSERT_TRUE(pLigne->vbGetTailleOptimale(&st, tagSIZE{250, 0}, 2));
    CInfoDessinPourCalcTaille clDessin;
    int nLargeur = 0;
    for (int i = 0; i < 3; ++i)
        nLargeur += pLigne->pclGetOption(i)->stGetRawNeededSize(clDessin, *pLigne->pclGetStyleInterrupteur(), 10000).cx;
    EXPECT_EQ(st.cx, nLargeur);
    EXPECT_EQ(st.cy, 30);

    P pSeule = pNouveau(300, 30, {L"Un"}, 1);
    EXPECT_FALSE(pSeule->vbGetTailleOptimale(&st, tagSIZE{250, 0}, 2));
}

// The minimum size holds the visible check marks: 13 x 13 marks 5 apart in
// their columns (an unfinished last column adds its width + 5, else 5); a
// large rectangle stays as it is.
TEST_F(InterrupteurDisposition, TailleMinimale) {
    struct Cas {
        const char* psz;
        int nOptions, nColonnes, nInvisible;
        int nLargeur, nHauteur;  // the client area at least
    };
    const Cas cas[] = {
        {"une option", 1, 1, -1, 13 + 5, 13},
        {"trois en une colonne", 3, 1, -1, 13 + 5, 5 + 18 + 18 + 13},
        {"trois en deux colonnes", 3, 2, -1, 13 + 13 + 5, 5 + 18 + 18},
        {"une invisible", 3, 1, 1, 13 + 5, 5 + 18 + 13},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        std::vector<std::wstring> v(static_cast<size_t>(c.nOptions), L"Option");
        P p = pNouveau(200, 100, v, c.nColonnes);
        if (c.nInvisible >= 0) p->pclGetOption(c.nInvisible)->SetVisible(false);
        // The check rectangles as the layout leaves them.
        p->UpdateGeometry(0, 0);
        tagRECT rCadre{0, 0, 0, 0};
        CInfoDessinPourCalcTaille clDessin;
        p->vReduitDesDimentionsDuCadreEx(clDessin, &rCadre, 0);
        const int nCadreX = rCadre.left - rCadre.right, nCadreY = rCadre.top - rCadre.bottom;
        tagRECT r{10, 10, 12, 12};
        p->DonneTailleCorrecte(&r);
        EXPECT_EQ(r.right - r.left, c.nLargeur + nCadreX);
        EXPECT_EQ(r.bottom - r.top, c.nHauteur + nCadreY);
        tagRECT rGrand{0, 0, 300, 200};
        p->DonneTailleCorrecte(&rGrand);
        EXPECT_EQ(rGrand.right, 300);
        EXPECT_EQ(rGrand.bottom, 200);
    }
}

}  // namespace essai_disposition_interrupteur
