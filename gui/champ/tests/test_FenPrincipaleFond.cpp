// The main window's title with the project-name markers, its background
// image from bytes or by name at run time, whether its background is erased
// before the image, and its background colours.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/gdi/Couleur.h"
#include "base/gdi/StyleImage.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/application/FermetureAutoMsgBox.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/draw/FondDegrade.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/style/Style.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/services/HostServices.h"

namespace test_fen_principale_fond {

using namespace kvchampessai;

// Keeps the warnings posted to it.
class CVMAvertissements : public IVM {
public:
    void PosteAvertissement(CXError* pcl) override { nCodes.push_back(pcl->nGetUserErrorCode()); }
    std::vector<unsigned> nCodes;
};

class CFenFond : public CFenPrincipaleEssai {
public:
    QWidget* pWidget() { return pGetFenetre(); }
    IVM* piGetVM() override { return piVMAvertissements ? piVMAvertissements : CFenPrincipaleEssai::piGetVM(); }
    IVM* piVMAvertissements = nullptr;
};

CAny Binaire(const std::vector<uint8_t>& v) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLBIN);
    if (!v.empty()) cl.SetValue(v.data(), static_cast<TAILLEANY>(v.size()));
    return cl;
}

class FenPrincipaleFond : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        ASSERT_TRUE(OBJ_bCreeExe());
        ASSERT_TRUE(m_dir.isValid());
        m_sImage = QDir(m_dir.path()).filePath("fond.png");
        ASSERT_TRUE(Image(40, 30).save(m_sImage, "PNG"));
    }
    void TearDown() override { OBJ_LibereExe(); }

    // A picture of noise (so that its PNG form is well above 1040 bytes).
    static QImage Image(int l, int h) {
        QImage image(l, h, QImage::Format_ARGB32);
        uint32_t n = 12345;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < l; ++x) {
                n = n * 1103515245u + 12345u;
                image.setPixel(x, y, 0xFF000000u | (n >> 8));
            }
        return image;
    }

    // The window with its widget at 120 x 80 and the background image name.
    void Prepare(CFenFond& clFen, const QString& sImage) {
        clFen.SetTailleEtLimites(120, 80, 0, 0, 20000, 20000);
        clFen.SetImageFond(sImage.toStdWString().c_str());
        ASSERT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
        clFen.pWidget()->resize(120, 80);
    }

    std::wstring sImage() const { return m_sImage.toStdWString(); }

    QTemporaryDir m_dir;
    QString m_sImage;
    CPeintreActif m_clPeintre;
};

// Both markers, each time they occur, become the project name; the given
// title keeps them and the widget shows the substituted one.
TEST_F(FenPrincipaleFond, TitleReplacesTheProjectNameMarkers) {
    gpclExe->SetNomProjetEdition(L"Atlas");
    CFenFond clFen;
    Prepare(clFen, QString());
    struct Cas {
        const wchar_t* donne;
        const wchar_t* affiche;
    };
    const Cas cas[] = {
        {L"Welcome to [%Project Name%]", L"Welcome to Atlas"},
        {L"[%Nom du Projet%] - [%Project Name%] - [%Nom du Projet%]", L"Atlas - Atlas - Atlas"},
        {L"[%Project Name] stays", L"[%Project Name] stays"},
        {L"", L""},
    };
    for (const Cas& c : cas) {
        clFen.SetTitre(c.donne);
        EXPECT_STREQ(clFen.pszGetTitre(), c.affiche);
        EXPECT_STREQ(clFen.pszGetTitreDonne(), c.donne);
        CAny clTitre;
        clFen.xGet_PropTitre(&clTitre, nullptr);
        const wchar_t* psz = nullptr;
        ASSERT_EQ(clTitre.nGetPCWSTR(&psz), 0);
        EXPECT_STREQ(psz ? psz : L"", c.donne);
        EXPECT_EQ(clFen.pWidget()->windowTitle().toStdWString(), std::wstring(c.affiche));
    }
}

// The title bar (on by default) shows for frame types other than 1 and 2.
TEST_F(FenPrincipaleFond, TitleBarVisibility) {
    CFenFond clFen;
    for (int eCadre : {0, 1, 2, 3}) {
        clFen.SetTypeCadre(eCadre);
        EXPECT_EQ(clFen.eGetTypeCadre(), eCadre);
        EXPECT_EQ(clFen.bBarreDeTitreEstVisible(), eCadre != 1 && eCadre != 2) << eCadre;
    }
}

// 1040 bytes are the image's name as text; more bytes that decode are the
// image, and the name is emptied; bytes that do not decode give no image.
TEST_F(FenPrincipaleFond, BackgroundImageFromBytes) {
    CFenFond clFen;
    Prepare(clFen, QString());
    const std::vector<uint8_t> v1040(1040, 'a');
    EXPECT_FALSE(clFen._bChargeImageFondFromBin(Binaire(v1040), 1));
    clFen.xSet_PropImageFond(Binaire(v1040));
    EXPECT_EQ(std::wstring(clFen.pszGetImageFond()), std::wstring(1040, L'a'));
    EXPECT_EQ(clFen._piGetImageFondVue(), nullptr);

    QByteArray png;
    QBuffer tampon(&png);
    ASSERT_TRUE(tampon.open(QIODevice::WriteOnly));
    ASSERT_TRUE(Image(40, 30).save(&tampon, "PNG"));
    ASSERT_GT(png.size(), 1040);
    clFen.xSet_PropImageFond(Binaire(std::vector<uint8_t>(png.begin(), png.end())));
    EXPECT_STREQ(clFen.pszGetImageFond(), L"");
    IImagePNT* piImage = clFen._piGetImageFondVue();
    ASSERT_NE(piImage, nullptr);
    EXPECT_EQ(piImage->nGetLargeurImage(), 40);
    EXPECT_EQ(piImage->nGetHauteurImage(), 30);

    EXPECT_FALSE(clFen._bChargeImageFondFromBin(Binaire(std::vector<uint8_t>(2000, 7)), 1));
    EXPECT_EQ(clFen._piGetImageFondVue(), nullptr);
}

// A missing file answers false and keeps the display mode; an existing one
// takes the mode asked.
TEST_F(FenPrincipaleFond, ChangingTheBackgroundImage) {
    CFenFond clFen;
    Prepare(clFen, QString());
    CStyleImage& clStyle = clFen.pclGetStyleFen()->clGetImageFond();
    clStyle.SetMode(IMG_MODE_NORMAL);
    CVMAvertissements vm;
    clFen.piVMAvertissements = &vm;
    EXPECT_FALSE(clFen.bChangeImageFond((sImage() + L".absent").c_str(), IMG_MODE_ETIRE));
    EXPECT_EQ(clStyle.eGetMode(), IMG_MODE_NORMAL);
    EXPECT_EQ(vm.nCodes, (std::vector<unsigned>{OBJWRN_IMAGE_ABSENTE}));
    EXPECT_TRUE(clFen.bChangeImageFond(sImage().c_str(), IMG_MODE_ETIRE));
    EXPECT_EQ(clStyle.eGetMode(), IMG_MODE_ETIRE);
    clFen.piVMAvertissements = nullptr;
    EXPECT_NE(clFen._piGetImageFondVue(), nullptr);
}

// Erasing before the image: always without an image; never for stretched
// or tiled images; at their own size only when smaller than the client.
TEST_F(FenPrincipaleFond, BackgroundErasingFollowsModeAndSize) {
    const QString sGrande = QDir(m_dir.path()).filePath("grande.png");
    ASSERT_TRUE(Image(130, 90).save(sGrande, "PNG"));
    struct Cas {
        const char* nom;
        QString image;
        int mode;
        bool attendu;
    };
    const Cas cas[] = {
        {"no image", QString(), 1, true},
        {"mode 1, smaller than the client", m_sImage, 1, true},
        {"mode 1, larger than the client", sGrande, 1, false},
        {"mode 2, smaller than the client", m_sImage, 2, true},
        {"stretched", m_sImage, 3, false},
        {"tiled", m_sImage, 4, false},
        {"animation", sGrande, 6, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CFenFond clFen;
        Prepare(clFen, c.image);
        clFen.pclGetStyleFen()->clGetImageFond().SetMode(static_cast<eIMG_MODE>(c.mode));
        EXPECT_EQ(clFen._bBackgroundNeedErasing(nullptr), c.attendu);
    }
}

TEST_F(FenPrincipaleFond, BackgroundColours) {
    CFenFond clFen;
    CStyleFenPrincipale* pclStyle = clFen.pclGetStyleFen();
    ASSERT_NE(pclStyle, nullptr);
    pclStyle->SetCouleurFond(CCouleur(0xFBADC0DEu));
    EXPECT_EQ(clFen.clGetPropCouleurFond(), CCouleur::Sys3DClair.nGetValeur());
    EXPECT_EQ(clFen.clGetPropCouleur(), 0xFBADC0DEu);
    pclStyle->SetCouleurFond(CCouleur(0x00306090u));
    EXPECT_EQ(clFen.clGetPropCouleurFond(), 0x00306090u);
    EXPECT_EQ(clFen.clGetCouleurFondCadre(), 0x00306090u);
    // What the window paints its background with: a real colour always,
    // white where the style has none or a transparent one.
    EXPECT_EQ(clFen._vclGetBackGroundColor(), 0x00306090u);
    for (uint32_t nSans : {0xFFFFFFFFu, 0xFF000000u}) {
        pclStyle->SetCouleurFond(CCouleur(nSans));
        EXPECT_EQ(clFen._vclGetBackGroundColor(), CCouleur::Blanc.nGetValeur()) << std::hex << nSans;
        EXPECT_FALSE(clFen.vbClientTransparent());
    }
}

TEST_F(FenPrincipaleFond, LoadingFlagOfGraphicImages) {
    CFenFond clFen;
    EXPECT_EQ(clFen.nGetFlagChargeImageFctGxxx(L"a/b.PNG"), 1);
    EXPECT_EQ(clFen.nGetFlagChargeImageFctGxxx(L"icone.ico"), 1);
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 0};
    EXPECT_EQ(clFen.nGetFlagChargeImageFctGxxxBuffer(png, 5), 1);
    const int nSans = clFen.bGrandePoliceOuZoom() ? 1 : 0;
    EXPECT_EQ(clFen.nGetFlagChargeImageFctGxxx(L"photo.jpg"), nSans);
    EXPECT_EQ(clFen.nGetFlagChargeImageFctGxxxBuffer(png, 3), nSans);
}

// The nine-image setting is a flag of its own: on, the decoration (made
// when the window had none) takes the image as base and the background is
// always erased; off, the base is cleared and the image reloaded.
TEST_F(FenPrincipaleFond, NineImageSettingHasItsOwnFlag) {
    CFenFond clFen;
    Prepare(clFen, m_sImage);
    clFen.pclGetStyleFen()->clGetImageFond().SetMode(IMG_MODE_ETIRE);
    EXPECT_FALSE(clFen.bGetUseDecorFond9image());
    EXPECT_EQ(clFen.pclGetDecorFond9image(), nullptr);
    EXPECT_FALSE(clFen._bBackgroundNeedErasing(nullptr));

    clFen.SetUseDecorFond9image(1);
    EXPECT_TRUE(clFen.bGetUseDecorFond9image());
    CDecor9Images* pclDecor = clFen.pclGetDecorFond9image();
    ASSERT_NE(pclDecor, nullptr);
    ASSERT_NE(clFen._piGetImageFondVue(), nullptr);
    EXPECT_EQ(pclDecor->pclGetImageBasePNT(), clFen._piGetImageFondVue());
    EXPECT_TRUE(clFen._bBackgroundNeedErasing(nullptr));

    clFen.SetUseDecorFond9image(0);
    EXPECT_FALSE(clFen.bGetUseDecorFond9image());
    EXPECT_EQ(pclDecor->pclGetImageBasePNT(), nullptr);
    EXPECT_NE(clFen._piGetImageFondVue(), nullptr);
    EXPECT_FALSE(clFen._bBackgroundNeedErasing(nullptr));

    // With the setting on, a new name gives the decoration the new image,
    // and an empty one clears its base.
    clFen.SetUseDecorFond9image(1);
    clFen.xSet_PropImageFond(kvvaleursessai::Texte(sImage().c_str()));
    EXPECT_EQ(pclDecor->pclGetImageBasePNT(), clFen._piGetImageFondVue());
    clFen.xSet_PropImageFond(kvvaleursessai::Texte(L""));
    EXPECT_EQ(pclDecor->pclGetImageBasePNT(), nullptr);
}

// The window's mode without images holds for the window and its controls:
// an existing image does not load, and no warning is raised.
TEST_F(FenPrincipaleFond, ModeWithoutImagesReachesTheControls) {
    CFenFond clFen;
    Prepare(clFen, QString());
    CVMAvertissements vm;
    clFen.piVMAvertissements = &vm;
    auto* pclChamp = new CChampEssai();
    clFen.AddChamp(pclChamp);
    pclChamp->nRelease();
    ASSERT_EQ(pclChamp->pclGetFenPrincipale(), &clFen);
    EXPECT_TRUE(clFen.bImageExiste(sImage().c_str()));
    EXPECT_TRUE(pclChamp->bImageExiste(sImage().c_str()));

    clFen.SetModeAucuneImagePourRAD(1);
    EXPECT_TRUE(clFen.bGetModeAucuneImagePourRAD());
    EXPECT_FALSE(clFen.bImageExiste(sImage().c_str()));
    EXPECT_FALSE(pclChamp->bImageExiste(sImage().c_str()));
    IImagePNT* piImage = nullptr;
    pclChamp->ChargeImagePNT(L"absent.png", &piImage, nullptr, 0, -1);
    EXPECT_EQ(piImage, nullptr);
    // Nor does the background show an image.
    clFen.SetImageFond(sImage().c_str());
    EXPECT_EQ(clFen._piGetImageFondVue(), nullptr);
    EXPECT_TRUE(vm.nCodes.empty());
    clFen.piVMAvertissements = nullptr;
}

// Cancelling the window's automatic closing ends the countdown of the
// message box in progress and gives its button its caption back.
TEST_F(FenPrincipaleFond, CancellingTheAutomaticClosingEndsTheMessageBoxCountdown) {
    QWidget clBoite;
    auto* pLayout = new QVBoxLayout(&clBoite);
    auto* pBouton = new QPushButton("OK");
    pLayout->addWidget(pBouton);
    pBouton->setDefault(true);
    clBoite.show();
    QApplication::setActiveWindow(&clBoite);

    CFenFond clFen;
    CFermetureAutoMsgBox clFermeture;
    clFermeture.LanceTimer(3000);
    clFermeture.onTimer();  // the box is found: the count shows
    EXPECT_EQ(pBouton->text(), QString("OK (3 s)"));
    clFen.DesactiveFermetureAuto();
    EXPECT_FALSE(clFermeture.bActif());
    EXPECT_EQ(gpclFermetureAutoMsgBox, nullptr);
    EXPECT_EQ(pBouton->text(), QString("OK"));
    clFen.DesactiveFermetureAuto();  // nothing in progress: nothing to do
}

// A product window that is a message box gives the closer its default
// button; a button bound to a product control counts down on the control's
// caption, which comes back when the box is closed. Any other product
// window gives no button.
TEST_F(FenPrincipaleFond, TheCloserCountsDownOnAProductMessageBox) {
    struct Cas {
        const wchar_t* pszNom;
        bool bBouton;
    };
    const Cas cas[] = {{L"KORVANMESSAGEBOX", true}, {L"KORVANDIALOGBOX", true}, {L"FEN_Saisie", false}};
    // The widget table of the module's start.
    const bool bTable = CFenQT::s_pclGetTable() == nullptr;
    if (bTable) CFenQT::InitializeAll(nullptr);
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszNom)));
        CFenFond clFen;
        clFen.SetName(c.pszNom);
        Prepare(clFen, QString());
        auto* pBouton = new QPushButton("texte Qt", clFen.pWidget());
        pBouton->setDefault(true);
        CChampEssai clChamp;
        clChamp.SetLibelle(L"Valider");
        CFenQT::SaveWindowInWidget(&clChamp, pBouton);
        clFen.pWidget()->show();
        QApplication::setActiveWindow(clFen.pWidget());
        ASSERT_EQ(QApplication::activeWindow(), clFen.pWidget());
        ASSERT_EQ(CExe::s_Fenetres().pclGetFenDeFenSysteme(clFen.pWidget()), &clFen);
        ASSERT_EQ(CFenQT::pclGetWindowFromWidget(pBouton), &clChamp);

        CFermetureAutoMsgBox clFermeture;
        clFermeture.LanceTimer(3000);
        clFermeture.onTimer();
        EXPECT_EQ(clFermeture.pGetBouton(), c.bBouton ? pBouton : nullptr);
        EXPECT_STREQ(clChamp.pszGetLibelle(), c.bBouton ? L"Valider (3 s)" : L"Valider");
        EXPECT_EQ(pBouton->text(), QString("texte Qt"));
        clFermeture.TermFromFen();
        EXPECT_STREQ(clChamp.pszGetLibelle(), L"Valider");
        CFenQT::SaveWindowInWidget(nullptr, pBouton);
        clFen.pWidget()->hide();
    }
    if (bTable) CFenQT::ClearAll();
}

// The gradient's and the style's interfaces come with one reference each,
// which gives nothing of the window away.
TEST_F(FenPrincipaleFond, GradientAndStyleInterfaces) {
    CFenFond clFen;
    IFondDegrade* piDegrade = clFen.piGetFondDegrade();
    ASSERT_NE(piDegrade, nullptr);
    EXPECT_EQ(piDegrade->pclGetObjet(), &clFen.clGetFondDegrade());
    piDegrade->Release();
    IStyle* piStyle = clFen.pICreateAndGetStyle();
    ASSERT_NE(piStyle, nullptr);
    EXPECT_EQ(piStyle->pclGetObjet(), clFen.pclGetStyle());
    piStyle->Release();
    EXPECT_NE(clFen.pclGetStyleFen(), nullptr);
    EXPECT_EQ(clFen.nGetNbCaseBarreMessage(), 0);
}

}  // namespace test_fen_principale_fond
