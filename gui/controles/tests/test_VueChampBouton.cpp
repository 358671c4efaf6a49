// The button view: each look grabbed offscreen against a reference image
// (no text in them), the captions read from the recording painter's
// journal, the sign-in captions by language, the layout rectangles and the
// view's interface called by raw slot.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/gdi/StyleImage.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Bouton.h"
#include "gui/controles/VueChampBouton.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/style/InfoPosLibreBtn.h"
#include "gui/style/StyleBouton.h"
#include "host/testsupport/ServicesModuleTest.h"

#include "gui/champ/tests/GoldenEssai.h"

namespace test_vue_champ_bouton {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// A button whose images are given as they are, without loading.
class CBoutonVueEssai : public CBouton {
public:
    ~CBoutonVueEssai() override = default;
    void PoseImage(IImagePNT* pi, int nNbEtat) {
        if (m_piImage) m_piImage->Release();
        m_piImage = pi;
        if (pi) pi->AddRef();
        m_nLargeurImage = pi ? pi->nGetLargeurImage() : 0;
        m_nHauteurImage = pi ? pi->nGetHauteurImage() : 0;
        m_nNbEtatImage = nNbEtat;
        CopieMembrePictureCountVersStyle();
        // As a loaded image does: the layout follows.
        UpdateGeometry(0, 0);
    }
    void PoseImageFond(IImagePNT* pi, int nNbEtat) {
        if (m_piImageFond) m_piImageFond->Release();
        m_piImageFond = pi;
        if (pi) pi->AddRef();
        m_nNbEtatImageFond = nNbEtat;
        m_bImageFondEnAttente = 0;
        CopieMembrePictureCountVersStyle();
    }
    void PoseNomImage(const wchar_t* psz) { m_sNomImage.Set(psz); }
};

class CFenVueEssai : public CFenPrincipale {
public:
    bool bIsVisible() override { return true; }
};

// A strip of square pictures of the given colours (0xAARRGGBB), as PNG bytes.
QByteArray Bande(const std::vector<QRgb>& vCouleurs, int nCote) {
    QImage image(nCote * static_cast<int>(vCouleurs.size()), nCote, QImage::Format_ARGB32);
    for (size_t i = 0; i < vCouleurs.size(); ++i)
        for (int y = 0; y < nCote; ++y)
            for (int x = 0; x < nCote; ++x) image.setPixel(static_cast<int>(i) * nCote + x, y, vCouleurs[i]);
    QByteArray ab;
    QBuffer tampon(&ab);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return ab;
}

IImagePNT* piImage(const QByteArray& ab, int nFormat = 2) {
    IImagePNT* pi = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    if (pi && !pi->bChargeDepuisBuffer(ab.constData(), ab.size(), nFormat, 0)) {
        pi->Release();
        return nullptr;
    }
    return pi;
}

constexpr QRgb ROUGE = 0xFFFF0000u, VERT = 0xFF00FF00u, BLEU = 0xFF0000FFu;

std::vector<std::string> Lignes(const std::string& s, const char* pszDebut) {
    return kvessai::vLignesJournal(s, pszDebut);
}

class VueChampBouton : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        CFixturePeintre::SetUp();
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        m_pParent = std::make_unique<QWidget>();
        m_pclBouton = new CBoutonVueEssai();
        ASSERT_EQ(m_pclBouton->hResInit(), 0);
        m_pclBouton->SetFenetrePrincipale(&m_clFen);
    }
    void TearDown() override {
        m_pclBouton->nRelease();
        m_pParent.reset();
        for (IImagePNT* pi : m_vImages) pi->Release();
        m_vImages.clear();
        CFixturePeintre::TearDown();
    }
    // The button alive on a parent widget at that size, raster painter.
    void Vivant(int l, int h) {
        m_api.pfnSetRendu(0);
        ASSERT_TRUE(m_pclBouton->vbCreeALEcranGenerique(CInfoCreationFen(m_pParent.get()), 1, nullptr, nullptr));
        m_pclBouton->SetSize(l, h);
        m_pclBouton->UpdateGeometry(0, 0);
    }
    QImage Capture() {
        m_api.pfnSetRendu(0);
        return m_pclBouton->pGetFenetre()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    IImagePNT* piGarde(IImagePNT* pi) {
        if (pi) m_vImages.push_back(pi);
        return pi;
    }
    CVueChampBouton* pclVue() {
        CVueBase_OBJ* p = m_pclBouton->pclGetVue() ? m_pclBouton->pclGetVue()->vpclGetVue_OBJ() : nullptr;
        return p && p->vpclGetVueChampBouton_OBJ() ? p->vpclGetVueChampBouton_OBJ()->vpclGetVueChampBouton() : nullptr;
    }
    // What the view draws on a recording painter (after a layout at that size).
    std::string sJournal(int l, int h) {
        CVueChampBouton* pcl = pclVue();
        if (!pcl) return "no view";
        return sJournalDessin(l, h, [&](CInfoDessin& clInfo) { pcl->vDessinClientAt(clInfo); });
    }
    CStyleBouton& clStyle() { return *m_pclBouton->pclGetStyleBouton(); }

    CFenVueEssai m_clFen;
    std::unique_ptr<QWidget> m_pParent;
    CBoutonVueEssai* m_pclBouton = nullptr;
    std::vector<IImagePNT*> m_vImages;
};

// ---------------------------------------------------------------------------
// Looks, grabbed offscreen

// The default button: the style's frame for the normal state.
TEST_F(VueChampBouton, BoutonParDefaut) {
    Vivant(60, 24);
    m_pclBouton->SetLibelle(L"");
    const QImage image = Capture();
    ASSERT_EQ(image.size(), QSize(60, 24));
    kvchampessai::bCompareAuGoldenDans(image, KV_GOLDEN_CONTROLES_PATH, "bouton_defaut.png");
}

// A background image covers the whole button: no style frame under or
// around it; a strip of 3 asked for picture 5 (hovered) shows picture 1.
TEST_F(VueChampBouton, ImageDeFond) {
    struct Cas {
        const char* pszGolden;
        std::vector<QRgb> vBande;
        BOUTON_ETAT eEtat;
        QRgb rgbAttendu;
    };
    const Cas tab[] = {
        {"bouton_fond_sans_cadre.png", {VERT}, BOUTON_NORMAL, VERT},
        {"bouton_fond_3_pour_5.png", {ROUGE, VERT, BLEU}, BOUTON_SURVOL, ROUGE},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszGolden);
        TearDown();
        SetUp();
        Vivant(40, 20);
        m_pclBouton->SetLibelle(L"");
        m_pclBouton->PoseImageFond(piGarde(piImage(Bande(c.vBande, 8))), static_cast<int>(c.vBande.size()));
        m_pclBouton->SetEtatEnfoncementDirect(c.eEtat);
        if (c.eEtat == BOUTON_SURVOL) EXPECT_EQ(m_pclBouton->nGetBitmapIndex(), 5);
        const QImage image = Capture();
        // Corners and centre: the picture stretched, no frame edge.
        for (QPoint pt : {QPoint(0, 0), QPoint(39, 19), QPoint(20, 10)})
            EXPECT_EQ(image.pixel(pt) | 0xFF000000u, c.rgbAttendu) << pt.x() << "," << pt.y();
        kvchampessai::bCompareAuGoldenDans(image, KV_GOLDEN_CONTROLES_PATH, c.pszGolden);
    }
}

// The stretch modes of the background: 1, 2 and 3 cut the picture in nine
// parts (several part drawings), any other stretches it whole.
TEST_F(VueChampBouton, ModesDEtirementDuFond) {
    Vivant(60, 30);
    m_pclBouton->SetLibelle(L"");
    m_pclBouton->PoseImageFond(piGarde(piImage(Bande({ROUGE, VERT, BLEU}, 24))), 3);
    for (EModeEtirementBtn e : {ETIREMENT_BTN_AUCUN, ETIREMENT_BTN_1, ETIREMENT_BTN_2, ETIREMENT_BTN_9IMAGES}) {
        clStyle().SetModeEtirement(e);
        const std::string sJ = sJournal(60, 30);
        const size_t nEntieres = Lignes(sJ, "DessineImage ").size();
        const size_t nParties = Lignes(sJ, "DessineImagePartie").size();
        if (e == ETIREMENT_BTN_AUCUN) {
            EXPECT_EQ(nEntieres, 1u) << sJ;
            EXPECT_EQ(nParties, 0u) << sJ;
        } else {
            EXPECT_EQ(nEntieres, 0u) << e << sJ;
            EXPECT_GT(nParties, 1u) << e << sJ;
        }
        // Never the style's frame under a background image.
        EXPECT_TRUE(Lignes(sJ, "Remplit").empty()) << e << sJ;
    }
    // The image style is left as it was: three states, picture 1 current.
    EXPECT_EQ(clStyle().pclGetStyleImageFond()->nGetNbEtatX(), 3);
}

// A greyed button shows picture 3 of a strip of 3 as it is; a strip of one
// picture is drawn greyed (its luminance).
TEST_F(VueChampBouton, ImageGrisee) {
    struct Cas {
        const char* pszGolden;
        std::vector<QRgb> vBande;
        int nGris;  // the expected grey level, -1 for blue as it is
    };
    const Cas tab[] = {
        {"bouton_grise_3_images.png", {ROUGE, VERT, BLEU}, -1},
        {"bouton_grise_1_image.png", {ROUGE}, (255 * 299 + 500) / 1000},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszGolden);
        TearDown();
        SetUp();
        Vivant(40, 24);
        m_pclBouton->SetLibelle(L"");
        m_pclBouton->PoseImage(piGarde(piImage(Bande(c.vBande, 12))), static_cast<int>(c.vBande.size()));
        m_pclBouton->SetState(CFenCommun::FEN_GRISE);
        m_pclBouton->UpdateGeometry(0, 0);
        const CRectangle r = m_pclBouton->rcGetCadreImageLibVue();
        // The picture is centred in the button at its own size.
        EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}), std::vector<int>({14, 6, 26, 18}));
        const QImage image = Capture();
        const QRgb rgb = image.pixel(20, 12);
        if (c.nGris < 0) {
            EXPECT_EQ(rgb | 0xFF000000u, BLEU);
        } else {
            EXPECT_EQ(qRed(rgb), c.nGris);
            EXPECT_EQ(qGreen(rgb), c.nGris);
            EXPECT_EQ(qBlue(rgb), c.nGris);
        }
        kvchampessai::bCompareAuGoldenDans(image, KV_GOLDEN_CONTROLES_PATH, c.pszGolden);
    }
}

// A button animated by state leaves its image to the animation: the strip
// picture is not drawn over it.
TEST_F(VueChampBouton, ImageAnimeeParEtat) {
    Vivant(40, 24);
    m_pclBouton->SetLibelle(L"");
    m_pclBouton->PoseImage(piGarde(piImage(Bande({ROUGE}, 12))), 1);
    EXPECT_EQ(Lignes(sJournal(40, 24), "DessineImagePartieVisible").size(), 1u);
    auto* pclParam = new CParamAnimBouton();
    pclParam->pclGetAnimParEtat(1)->SetEtapesY(3);
    m_pclBouton->SetParamAnimBouton(pclParam);
    ASSERT_TRUE(m_pclBouton->bAvecAnimationImageLibParEtat());
    const std::string sJ = sJournal(40, 24);
    for (const std::string& l : Lignes(sJ, "DessineImagePartieVisible")) EXPECT_EQ(l.find("12x12"), std::string::npos) << l;
}

// ---------------------------------------------------------------------------
// Captions, from the recording painter

TEST_F(VueChampBouton, Libelles) {
    Vivant(120, 30);
    // The automatic action's text follows the caption; an empty one changes nothing.
    struct Cas {
        const wchar_t* pszLibelle;
        const wchar_t* pszAuto;
        const char* pszDessine;
    };
    const Cas tab[] = {
        {L"Fermer", L" (5)", "Fermer (5)"},
        {L"Fermer", L"", "Fermer"},
    };
    for (const Cas& c : tab) {
        m_pclBouton->SetLibelle(c.pszLibelle);
        m_pclBouton->ChangeLibelleActionAuto(c.pszAuto);
        const std::vector<std::string> v = Lignes(sJournal(120, 30), "DessineTexte");
        ASSERT_EQ(v.size(), 1u) << c.pszDessine;
        EXPECT_NE(v[0].find(std::string("\"") + c.pszDessine + "\""), std::string::npos) << v[0];
    }

    // A caption with the escape character is a graphic string: its bold
    // change is a font change, the two runs drawn without the markup.
    m_pclBouton->ChangeLibelleActionAuto(L"");
    m_pclBouton->SetLibelle(L"Un \x1bPG+deux");
    const std::string sJ = sJournal(120, 30);
    const std::vector<std::string> v = Lignes(sJ, "DessineTexte");
    ASSERT_EQ(v.size(), 2u) << sJ;
    EXPECT_NE(v[0].find("\"Un \""), std::string::npos) << v[0];
    EXPECT_NE(v[1].find("\"deux\""), std::string::npos) << v[1];
    EXPECT_EQ(sJ.find('\x1b'), std::string::npos);
}

// An escape caption grabbed: no text, only a framed sub-box of colour.
TEST_F(VueChampBouton, LibelleChaineGraphique) {
    Vivant(60, 24);
    // A red filled rectangle of the markup, no glyph.
    m_pclBouton->SetLibelle(L"\x1bR(10,6,30,16,R,R)");
    const QImage image = Capture();
    kvchampessai::bCompareAuGoldenDans(image, KV_GOLDEN_CONTROLES_PATH, "bouton_libelle_chaine.png");
}

// ---------------------------------------------------------------------------
// "Sign in with Apple"

TEST(VueChampBoutonAppleSignIn, LibelleParLangue) {
    struct Cas {
        int nLangue;
        const wchar_t* psz;
    };
    const Cas tab[] = {
        {4, L"Sign in with Apple"},
        {6, L"Connexion avec Apple"},         // through French (1)
        {2, L"Sign in with Apple"},           // through 4
        {15, L"Iniciar sess\u00E3o com a Apple"},  // the caption of 14
        {14, L"Iniciar sess\u00E3o com a Apple"},
        {41, L"Bejelentkez\u00E9s az\u00A0Apple\u2011lel"},
        {35, L"\u901A\u8FC7\u2006Apple\u2006\u767B\u5F55"},
        {34, L"\u901A\u8FC7\u2006Apple\u2006\u767B\u5F55"},  // through 35
        {0, L"Sign in with Apple"},           // empty list
        {65, L"Sign in with Apple"},
        {-3, L"Sign in with Apple"},
        {1000, L"Sign in with Apple"},
    };
    for (const Cas& c : tab) EXPECT_STREQ(CVueChampBouton::s_pszGetLibelleAppleSignIn(c.nLangue), c.psz) << c.nLangue;
}

// The sign-in button draws its own frame, the caption of the window's
// language and the logo just left of it; style 2 is white on black.
TEST_F(VueChampBouton, AppleSignIn) {
    Vivant(200, 40);
    m_pclBouton->SetAppleSignInType(static_cast<CBouton::EBtnAppleSignInType>(1));
    for (int nLangue : {6, 2, 15}) {
        m_clFen.SetLangueFenetre(nLangue);
        const std::string sJ = sJournal(200, 40);
        const std::vector<std::string> v = Lignes(sJ, "DessineTexte");
        ASSERT_EQ(v.size(), 1u) << sJ;
        const QString s = QString::fromWCharArray(CVueChampBouton::s_pszGetLibelleAppleSignIn(nLangue));
        EXPECT_NE(v[0].find(("\"" + s + "\"").toStdString()), std::string::npos) << v[0];
        EXPECT_EQ(Lignes(sJ, "DessineImage").size(), 1u) << sJ;
    }
    // The logo is the built-in 24 x 44 document.
    size_t nTaille = 0;
    const char* psz = CVueChampBouton::s_pszGetSVGLogoAppleSignIn(2, &nTaille);
    IImagePNT* pi = piGarde(piImage(QByteArray(psz, static_cast<int>(nTaille)), 3));
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetLargeurImage(), 24);
    EXPECT_EQ(pi->nGetHauteurImage(), 44);
    EXPECT_STREQ(pi->pszGetFormat(), L"SVG");
    // A broken document is refused.
    EXPECT_EQ(piImage(QByteArray("<svg"), 3), nullptr);

    // Style 2 on the raster painter: black background, white logo.
    m_pclBouton->SetAppleSignInStyle(static_cast<CBouton::EBtnAppleSignInStyle>(2));
    m_clFen.SetLangueFenetre(4);
    const QImage image = Capture();
    EXPECT_EQ(image.pixel(100, 2) & 0xFFFFFFu, 0u);
    // Some pixel of the logo's column is white.
    bool bBlanc = false;
    for (int x = 0; x < 100 && !bBlanc; ++x)
        for (int y = 10; y < 30 && !bBlanc; ++y) bBlanc = (image.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu;
    EXPECT_TRUE(bBlanc);
    // A theme change drops the logo; the next drawing makes it again.
    pclVue()->onChangeTheme();
    EXPECT_EQ(Lignes(sJournal(200, 40), "DessineImage").size(), 1u);
}

// ---------------------------------------------------------------------------
// Layout and interface

TEST_F(VueChampBouton, DimensionMaxImage) {
    Vivant(100, 30);
    EXPECT_EQ(m_pclBouton->nGetDimMaxImageLibelleVue(), 24);
    CVueChampBouton* pcl = pclVue();
    ASSERT_NE(pcl, nullptr);
    EXPECT_FALSE(pcl->vbLibelleCourantTropGrand());
    EXPECT_FALSE(pcl->bLibelleTropGrand(L"un texte bien trop long pour ce bouton", 0));
    m_pclBouton->SetSize(100, 4);
    EXPECT_EQ(m_pclBouton->nGetDimMaxImageLibelleVue(), 0);
    m_pclBouton->SetSize(20, 60);
    EXPECT_EQ(m_pclBouton->nGetDimMaxImageLibelleVue(), 20);
}

// The caption box: the client rectangle less 3 on every side, then the
// caption margin on the side of its alignment.
TEST_F(VueChampBouton, BoiteLibelle) {
    Vivant(100, 30);
    m_pclBouton->SetLibelle(L"Ok");
    clStyle().SetEcartImageLibelle(4);
    struct Cas {
        EHAlign eH;
        std::vector<int> v;
    };
    const Cas tab[] = {
        {HALIGN_CENTRE, {3, 3, 97, 27}},
        {HALIGN_GAUCHE, {7, 3, 97, 27}},
        {HALIGN_DROITE, {3, 3, 93, 27}},
    };
    for (const Cas& c : tab) {
        clStyle().clGetCadreBouton().SetAlign(VALIGN_CENTRE, c.eH);
        m_pclBouton->UpdateGeometry(0, 0);
        const CRectangle r = m_pclBouton->rcGetCadreLibVue();
        EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}), c.v) << c.eH;
    }
    EXPECT_TRUE(m_pclBouton->rcGetCadreZoneDDVue().IsRectNull());
}

// Where the image goes: centred without a caption; with one, on the side
// the caption leaves (a left caption puts it at the right edge, cut to the
// rectangle less the 3-pixel margin).
TEST_F(VueChampBouton, CadreImage) {
    Vivant(100, 30);
    m_pclBouton->PoseImage(piGarde(piImage(Bande({ROUGE}, 12))), 1);
    struct Cas {
        const wchar_t* pszLibelle;
        EHAlign eH;
        std::vector<int> v;
    };
    const Cas tab[] = {
        {L"", HALIGN_GAUCHE, {44, 9, 56, 21}},
        {L"Ok", HALIGN_CENTRE, {44, 9, 56, 21}},
        {L"Ok", HALIGN_GAUCHE, {86, 9, 97, 21}},
        {L"Ok", HALIGN_DROITE, {6, 9, 18, 21}},
    };
    for (const Cas& c : tab) {
        m_pclBouton->SetLibelle(c.pszLibelle);
        clStyle().clGetCadreBouton().SetAlign(VALIGN_CENTRE, c.eH);
        m_pclBouton->UpdateGeometry(0, 0);
        const CRectangle r = m_pclBouton->rcGetCadreImageLibVue();
        EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}), c.v) << c.eH;
    }
    // Free positions: the placements of the state, whatever the caption.
    clStyle().SetPositonnmentLibre(1);
    for (IInfoPosLibreBtn* pi : {clStyle().piGetPosLibreIcone(BOUTON_NORMAL), clStyle().piGetPosLibreLibelle(BOUTON_NORMAL)}) {
        pi->vSetFlagAutoResize(0);
        pi->vSetTailleBtnRefAncrage(tagSIZE{100, 30});
    }
    clStyle().piGetPosLibreIcone(BOUTON_NORMAL)->vSetRect(tagRECT{5, 4, 25, 24});
    clStyle().piGetPosLibreLibelle(BOUTON_NORMAL)->vSetRect(tagRECT{30, 4, 95, 24});
    m_pclBouton->UpdateGeometry(0, 0);
    const CRectangle rI = m_pclBouton->rcGetCadreImageLibVue(), rL = m_pclBouton->rcGetCadreLibVue();
    EXPECT_EQ(std::vector<int>({rI.left, rI.top, rI.right, rI.bottom}), std::vector<int>({5, 4, 25, 24}));
    EXPECT_EQ(std::vector<int>({rL.left, rL.top, rL.right, rL.bottom}), std::vector<int>({30, 4, 95, 24}));
}

// The view's interface by raw slot: the sixteen casts first, the button's
// own operations from 16.
TEST_F(VueChampBouton, SlotsDeLInterface) {
    Vivant(100, 30);
    CVueChampBouton* pcl = pclVue();
    ASSERT_NE(pcl, nullptr);
    IVueChampBouton* pi = pcl;
    EXPECT_EQ(kvabitest::AppelSlot<IVueChampBouton*>(pi, 0), pi);
    for (int n = 1; n < 16; ++n) EXPECT_EQ(kvabitest::AppelSlot<void*>(pi, n), nullptr) << n;
    const CRectangle rZone = kvabitest::AppelSlot<CRectangle>(pi, 16);
    EXPECT_EQ(std::vector<int>({rZone.left, rZone.top, rZone.right, rZone.bottom}), std::vector<int>({0, 0, 100, 30}));
    const CRectangle rLib = kvabitest::AppelSlot<CRectangle>(pi, 17);
    EXPECT_EQ(rLib.left, 3);
    kvabitest::AppelSlot<void>(pi, 18, 80, 20);
    EXPECT_EQ(kvabitest::AppelSlot<CRectangle>(pi, 16).right, 80);
    const CRectangle rImage = kvabitest::AppelSlot<CRectangle>(pi, 19);
    EXPECT_TRUE(rImage.IsRectEmpty());
    EXPECT_EQ(kvabitest::AppelSlot<int>(pi, 20), 24);
    kvabitest::AppelSlot<void>(pi, 21, tagRECT{0, 0, 50, 20}, BOUTON_NORMAL);
    EXPECT_EQ(kvabitest::AppelSlot<CRectangle>(pi, 17).right, 47);
    kvabitest::AppelSlot<void>(pi, 22);
    EXPECT_EQ(kvabitest::AppelSlot<CRectangle>(pi, 17).right, 97);
    EXPECT_TRUE(kvabitest::AppelSlot<CRectangle>(pi, 23).IsRectNull());
    EXPECT_FALSE(kvabitest::AppelSlot<bool>(pi, 24));
    kvabitest::AppelSlot<void>(pi, 25);
    // The view's answers to its back end.
    EXPECT_TRUE(pcl->vbDoubleBuffer());
    EXPECT_FALSE(pcl->vbAffichageQT());
    EXPECT_EQ(m_pclBouton->vpclCreateVue(1), nullptr);
}

// A view without a button draws and lays out nothing.
TEST(VueChampBoutonSansBouton, RienNeSeFait) {
    CVueChampBouton clVue(nullptr);
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    CInfoDessin clInfo(&image);
    clVue.vDessinClientAt(clInfo);
    clVue.vUpdateGeometry(50, 20);
    clVue.vUpdateLibelleBox();
    EXPECT_TRUE(clVue.vclGetZoneCur().IsRectNull());
    EXPECT_EQ(clVue.vnGetDimMaxImageLibelle(), 0);
}

// Borrowed bytes are never freed by the buffer.
TEST(VueChampBoutonTampon, OctetsEmpruntes) {
    static const char s_ab[] = "abc";
    {
        CSimpleBufferConveyorForSimpleBuffer cl(s_ab, 3);
        cl.SetSize(100);
        EXPECT_EQ(cl.pGetBuffer(), s_ab);
        EXPECT_EQ(cl.nGetSize(), 3u);
    }
    EXPECT_STREQ(s_ab, "abc");
}

}  // namespace test_vue_champ_bouton
