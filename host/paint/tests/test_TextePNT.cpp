// Text through the raster back end as the text format asks it: the scale by
// resolution on the pixel height, clipping to the rectangle, the alignment
// and line flags, the hot letter of formats older than the field; and the
// font that the service hands out (slot 7 of IMainPnt).
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <cwchar>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/FormatTexte.h"
#include "host/paint/PaintApi.h"
#include "host/paint/tests/PaintTestOutils.h"

namespace {

using kvpnttest::nCompte;
constexpr uint32_t BLEU_TEXTE = 0xFF0000FFu;

struct CPeintreTexte {
    IPeintre* pi = nullptr;
    QImage* pImage = nullptr;
    IPolice* piPolice = nullptr;
    CPeintreTexte(int w, int h, int nHauteur) {
        KVPNT_SetRendu(kvpnt::RENDU_RASTER);
        pi = KVPNT_piGetMainPnt()->piCreePeintreHorsEcran(w, h, 4, 0);
        KVPNT_SetRendu(-1);
        if (!pi) return;
        pImage = KVPNT_pGetImage(pi);
        piPolice = pi->piCreeIPolice();
        tagLOGFONTW lf = {};
        lf.lfHeight = nHauteur;
        lf.lfWeight = 400;
        std::wcscpy(lf.lfFaceName, L"DejaVu Sans");
        piPolice->SetLogFontIPolice(&lf);
    }
    ~CPeintreTexte() {
        if (piPolice) piPolice->Release();
        if (pi) pi->Release();
    }
    CSize2D Mesure(const CFormatTexte& f, const CRectangle2D& r, const wchar_t* psz) {
        CSize2D t;
        EXPECT_EQ(pi->MesureTexteFormate(piPolice, &f, r, psz, &t, 0), PNT_OK);
        return t;
    }
    QImage Image() {
        pi->TermineDessinHorsEcran();
        return *pImage;
    }
};

CFormatTexte FormatBleu(EAlignementH eH, EAlignementV eV) {
    CFormatTexte f(eH, eV);
    f.clCouleur = CCouleur(0xFF0000);
    return f;
}

}  // namespace

TEST(TextePNT, HauteurMultiplieeParLaResolution) {
    // -16 at 1.5 (144 dpi) is drawn as -24 at 1: same measures.
    CPeintreTexte a(10, 10, -16), b(10, 10, -24);
    ASSERT_NE(a.pi, nullptr);
    a.piPolice->SetEchelleDPIIPolice(1.5);
    CSize2D ta, tb;
    ASSERT_EQ(a.pi->MesureTexte(a.piPolice, L"Hauteur", &ta), PNT_OK);
    ASSERT_EQ(b.pi->MesureTexte(b.piPolice, L"Hauteur", &tb), PNT_OK);
    EXPECT_EQ(ta.cx, tb.cx);
    EXPECT_EQ(ta.cy, tb.cy);
    CSize2D t16;
    a.piPolice->SetEchelleDPIIPolice(1.0);
    a.pi->MesureTexte(a.piPolice, L"Hauteur", &t16);
    EXPECT_LT(t16.cy, tb.cy);
}

TEST(TextePNT, AlignementLignesEtDecoupe) {
    CPeintreTexte t(200, 100, -16);
    ASSERT_NE(t.pi, nullptr);
    const CRectangle2D r(CPoint2D(0, 0), 200, 100);
    // Single line (multi-line 0): the line break does not add a line.
    CFormatTexte f = FormatBleu(ALIGNH_GAUCHE, ALIGNV_HAUT);
    const int nUneLigne = t.Mesure(f, r, L"A").cy;
    EXPECT_EQ(t.Mesure(f, r, L"A\nB").cy, 2 * nUneLigne);
    f.bMultiLigne = 0;
    EXPECT_EQ(t.Mesure(f, r, L"A\nB").cy, nUneLigne);
    // Word wrap in a narrow rectangle: more lines.
    f.bMultiLigne = 1;
    const CRectangle2D rEtroit(CPoint2D(0, 0), 40, 100);
    EXPECT_EQ(t.Mesure(f, rEtroit, L"mot mot mot").cy, nUneLigne);
    f.bRetourLigne = 1;
    EXPECT_GE(t.Mesure(f, rEtroit, L"mot mot mot").cy, 3 * nUneLigne);
    // The hot letter: a format older than the field always handles '&'.
    CFormatTexte g = FormatBleu(ALIGNH_GAUCHE, ALIGNV_HAUT);
    const int nSans = t.Mesure(g, r, L"W").cx;
    EXPECT_GT(t.Mesure(g, r, L"&W").cx, nSans);
    g.SetGereEtCommercial(true);
    EXPECT_EQ(t.Mesure(g, r, L"&W").cx, nSans);
    g.nTaille = 40;
    g.bGereEtCommercial = 0;
    EXPECT_EQ(t.Mesure(g, r, L"&W").cx, nSans);

    // Right and bottom: every pixel in the right half and the bottom half.
    const CFormatTexte d = FormatBleu(ALIGNH_DROITE, ALIGNV_BAS);
    ASSERT_EQ(t.pi->DessineTexte(t.piPolice, &d, L"ok", r), PNT_OK);
    // A long text in a small rectangle is cut at its edges.
    const CFormatTexte c = FormatBleu(ALIGNH_GAUCHE, ALIGNV_HAUT);
    const CRectangle2D rPetit(CPoint2D(10, 10), 30, 8);
    ASSERT_EQ(t.pi->DessineTexte(t.piPolice, &c, L"WWWWWWWW", rPetit), PNT_OK);
    const QImage image = t.Image();
    const int nPetit = nCompte(image, QRect(10, 10, 30, 8), BLEU_TEXTE);
    const int nDroite = nCompte(image, QRect(100, 50, 100, 50), BLEU_TEXTE);
    EXPECT_GT(nPetit, 10);
    EXPECT_GT(nDroite, 10);
    EXPECT_EQ(nCompte(image, image.rect(), BLEU_TEXTE), nPetit + nDroite);
}

TEST(TextePNT, PoliceDuService) {
    // Slot 7, called as a peer would: a counted font of the default description.
    IMainPnt* piMain = KVPNT_piGetMainPnt();
    auto* piPolice = static_cast<IPolice*>(kvpnttest::AppelSlot<void*>(piMain, 7));
    ASSERT_NE(piPolice, nullptr);
    EXPECT_DOUBLE_EQ(piPolice->dGetEchelleDPIIPolice(), 1.0);
    tagLOGFONTW lf = {};
    piPolice->GetLogFontIPolice(&lf);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(piPolice->AddRef(), 2u);
    EXPECT_EQ(piPolice->Release(), 1u);
    EXPECT_EQ(piPolice->Release(), 0u);
}
