// The button's images: what a value designates (the thresholds older
// applications rely on), loading from bytes through the painter stand-in
// (which refuses what does not decode), the background shared by the
// buttons of a window, the image strip's cell, the load options,
// transparency and the image mode property.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Bouton.h"
#include "gui/controles/BoutonImages.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostServices.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_bouton_images {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

CAny Texte(const std::wstring& s) {
    CAny cl;
    cl.SetPSTRX(s.c_str());
    return cl;
}

CAny Binaire(const std::vector<uint8_t>& v) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLBIN);
    if (!v.empty()) cl.SetValue(v.data(), static_cast<TAILLEANY>(v.size()));
    return cl;
}

std::vector<uint8_t> Octets(const std::string& s, size_t nTaille) {
    std::vector<uint8_t> v(nTaille, 'a');
    for (size_t i = 0; i < s.size() && i < nTaille; i++) v[nTaille - s.size() + i] = static_cast<uint8_t>(s[i]);
    return v;
}

TEST(BoutonImages, RessembleAUnNomDeFichierImage) {
    struct Cas {
        std::wstring sNom;
        bool bNom;
    } tab[] = {
        {L"fond.png", true},
        {L"C:\\images\\v1.2\\bouton.GIF", true},
        {L"images/bouton.", true},          // a lone dot is an extension
        {L"images.v2\\bouton", false},      // the dot is not in the file part
        {L"bouton", false},
        {L"appli.KVP", false},
        {L"appli.Tkp", false},
        {L"modele.kmp", false},
        {L"appli.kvpx", true},
        {L"a:b:c.png", false},              // two colons
        {L"c:\\x.png", true},
        {std::wstring(256, L'x') + L".png", true},   // 260 characters
        {std::wstring(257, L'x') + L".png", false},  // 261 characters
        {L"", false},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(std::string(c.sNom.begin(), c.sNom.end()).substr(0, 40));
        EXPECT_EQ(_bRessembleAUnNomDeFichierImage(c.sNom.c_str()), c.bNom);
    }
    EXPECT_FALSE(_bRessembleAUnNomDeFichierImage(nullptr));
}

TEST(BoutonImages, DesignationDUneValeur) {
    const std::string sPng = "\x89PNG";
    struct Cas {
        const char* pszCas;
        CAny clValeur;
        unsigned dw;
    } tab[] = {
        {"text name", Texte(L"img\\btn.png"), DESIGNATION_NOM},
        {"text caption", Texte(L"Valider"), 0},
        // A 200-character name: 400 bytes as older applications count a text.
        {"long text name", Texte(std::wstring(196, L'n') + L".png"), DESIGNATION_NOM | DESIGNATION_OCTETS},
        {"600 bytes ending .png", Binaire(Octets("x.png", 600)), DESIGNATION_OCTETS},
        {"bytes of a name", Binaire({'f', 'o', 'n', 'd', '.', 'p', 'n', 'g'}), DESIGNATION_NOM},
        {"300 bytes", Binaire(Octets("", 300)), DESIGNATION_OCTETS},
        {"260 bytes", Binaire(Octets("", 260)), 0},
        {"100 bytes with the PNG signature", Binaire(Octets("", 100)), DESIGNATION_OCTETS},
        {"5 bytes PNG", Binaire({0x89, 'P', 'N', 'G', 0}), DESIGNATION_OCTETS},
        {"4 bytes PNG", Binaire({0x89, 'P', 'N', 'G'}), 0},
        {"empty", Binaire({}), 0},
    };
    // The 100-byte case starts with the signature.
    std::vector<uint8_t> vPng = Octets("", 100);
    for (size_t i = 0; i < sPng.size(); i++) vPng[i] = static_cast<uint8_t>(sPng[i]);
    tab[7].clValeur = Binaire(vPng);
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszCas);
        EXPECT_EQ(dwGetDesignationsImage(c.clValeur), c.dw);
    }
    // A PNG header never passes for a name, even when its text would.
    std::vector<uint8_t> v = {0x89, 'P', 'N', 'G', '.', 'p', 'n', 'g'};
    EXPECT_TRUE(_bCanyEstEntetePng(Binaire(v)));
    EXPECT_FALSE(_bCanyPeutEtreNomImage(Binaire(v)));
}

class CFenEssai : public CFenPrincipale {
public:
    bool bIsVisible() override { return true; }
};

class CBoutonEssai : public CBouton {
public:
    void SetNbEtatImage(int n) { m_nNbEtatImage = n; }
    void SetNomImage(const wchar_t* psz) { m_sNomImage = psz; }
    void SetNomImageFond(const wchar_t* psz) { m_sNomImageFond = psz; }
};

class BoutonImagesFenetre : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        m_piAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        ASSERT_TRUE(OBJ_bCreeExe());
        ASSERT_TRUE(m_dir.isValid());
        m_sFond = sEcrit("fond.png", 40, 20);
        m_sFondMaj = sEcrit("FOND.png", 40, 20);
        m_sBande = sEcrit("bande.png", 120, 10);
        QImage image(120, 10, QImage::Format_ARGB32);
        image.fill(0xFF112233u);
        QBuffer tampon(&m_png);
        ASSERT_TRUE(tampon.open(QIODevice::WriteOnly));
        ASSERT_TRUE(image.save(&tampon, "PNG"));
    }
    void TearDown() override {
        OBJ_LibereExe();
        CInformationDLL::ms_piLibShop = m_piAvant;
    }
    std::wstring sEcrit(const char* pszNom, int l, int h) {
        QImage image(l, h, QImage::Format_ARGB32);
        image.fill(0xFF336699u);
        const QString s = QDir(m_dir.path()).filePath(pszNom);
        EXPECT_TRUE(image.save(s, "PNG"));
        return s.toStdWString();
    }
    CBoutonEssai* pclAjoute(CFenPrincipale& clFen) {
        auto* p = new CBoutonEssai();
        EXPECT_EQ(p->hResInit(), 0);
        p->SetFenetrePrincipale(&clFen);
        clFen.vAddChampEx(p, 0);
        p->nRelease();
        return p;
    }
    QTemporaryDir m_dir;
    std::wstring m_sFond, m_sFondMaj, m_sBande;
    QByteArray m_png;
    ILibShop* m_piAvant = nullptr;
};

// Bytes go to the painter's loader: a picture loads with its size, 300
// bytes of nothing are refused and give no image.
TEST_F(BoutonImagesFenetre, ChargementDepuisLesOctets) {
    CFenEssai f;
    const std::vector<uint8_t> v(m_png.begin(), m_png.end());
    tagSIZE st{0, 0};
    IImagePNT* pi = piChargeImagePourProp(f, Binaire(v), &st, 0);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(st.cx, 120);
    EXPECT_EQ(st.cy, 10);
    pi->Release();
    st = tagSIZE{-1, -1};
    EXPECT_EQ(piChargeImagePourProp(f, Binaire(Octets("", 300)), &st, 0), nullptr);
    EXPECT_EQ(st.cx, -1);
    // A corrupt picture behind a real signature is refused too.
    std::vector<uint8_t> vCoupe(v.begin(), v.begin() + std::min<size_t>(v.size(), 40));
    EXPECT_EQ(piChargeImagePourProp(f, Binaire(vCoupe), nullptr, 0), nullptr);
    // A name loads by name.
    pi = piChargeImagePourProp(f, Texte(m_sBande), &st, 0);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(st.cx, 120);
    pi->Release();
}

// Two buttons of one window with the same background name and option share
// one image; a name that differs only in case loads its own.
TEST_F(BoutonImagesFenetre, FondPartageParLesBoutonsDeLaFenetre) {
    CFenEssai f;
    CBoutonEssai* a = pclAjoute(f);
    CBoutonEssai* b = pclAjoute(f);
    CBoutonEssai* c = pclAjoute(f);
    a->SetNomImageFond(m_sFond.c_str());
    b->SetNomImageFond(m_sFond.c_str());
    c->SetNomImageFond(m_sFondMaj.c_str());
    for (CBouton* p : {a, b, c}) {
        p->ChargeImage(0);
        EXPECT_TRUE(p->bImageFondEnAttente());
        EXPECT_EQ(p->pclGetImageFondDirect(), nullptr);
    }
    IImagePNT* piA = a->pclGetImageFond();
    ASSERT_NE(piA, nullptr);
    EXPECT_FALSE(a->bImageFondEnAttente());
    EXPECT_EQ(b->pclGetImageFond(), piA);
    IImagePNT* piC = c->pclGetImageFond();
    ASSERT_NE(piC, nullptr);
    EXPECT_NE(piC, piA);
    // The shared image outlives the first button's release of it.
    a->ChargeImage(0);
    a->pclGetImageFond();
    EXPECT_EQ(b->pclGetImageFondDirect()->nGetLargeurImage(), 40);
}

// An image 120 wide with 5 states: cells of 24 x 10.
TEST_F(BoutonImagesFenetre, BandeDeCinqEtats) {
    CFenEssai f;
    CBoutonEssai* p = pclAjoute(f);
    p->SetNbEtatImage(5);
    p->SetNomImage(m_sBande.c_str());
    p->ChargeImage(0);
    ASSERT_NE(p->pclGetImage(), nullptr);
    EXPECT_EQ(p->stGetTailleImageLibelleDestApi(), CSize2D(24, 10));
    EXPECT_EQ(p->vstGetTailleImageLibelleDestApi(), CSize2D(24, 10));
    EXPECT_EQ(p->_nGetLargeurBitmap(), 24);
    EXPECT_EQ(p->_nGetHauteurBitmap(), 10);
    // The animation's source: a fresh copy for the caller.
    IImagePNT* pi = p->vpiGetOuChargeImageSource();
    ASSERT_NE(pi, nullptr);
    EXPECT_NE(pi, p->pclGetImage());
    pi->Release();
}

// Off screen: Image and ImageFond keep the name and drop the loaded image
// (the same text changes nothing); Valeur takes a picture as the image and
// any other text as the caption.
TEST_F(BoutonImagesFenetre, ProprietesImageEtValeur) {
    CFenEssai f;
    CBoutonEssai* p = pclAjoute(f);
    p->SetNbEtatImage(5);
    p->SetNomImage(m_sBande.c_str());
    p->ChargeImage(0);
    ASSERT_NE(p->pclGetImage(), nullptr);
    p->xSet_PropImage(Texte(m_sBande), nullptr);
    EXPECT_NE(p->pclGetImage(), nullptr);
    p->xSet_PropImage(Texte(L"autre.png"), nullptr);
    EXPECT_STREQ(p->pszGetNomImage(), L"autre.png");
    EXPECT_EQ(p->pclGetImage(), nullptr);
    p->xSet_PropImageFond(Texte(m_sFond), nullptr);
    EXPECT_STREQ(p->pszGetNomImageFond(), m_sFond.c_str());
    EXPECT_EQ(p->pclGetImageFondDirect(), nullptr);

    p->xSet_PropValeur(Texte(L"Valider"), nullptr);
    EXPECT_STREQ(p->pszGetLibelle(), L"Valider");
    EXPECT_EQ(p->pclGetImage(), nullptr);
    p->xSet_PropValeur(Binaire(std::vector<uint8_t>(m_png.begin(), m_png.end())), nullptr);
    ASSERT_NE(p->pclGetImage(), nullptr);
    EXPECT_EQ(p->stGetTailleImageLibelleDestApi(), CSize2D(24, 10));
    EXPECT_STREQ(p->pszGetLibelle(), L"Valider");
}

class CVisiteurEssai : public IVisiteurVignetteAnimBtn {
public:
    void vVisite(const STPosAnim&, IImagePNT*, const wchar_t* pszNom) override { asNoms.push_back(pszNom); }
    std::vector<std::wstring> asNoms;
};

// Animating by state: the cell becomes a square of the smaller side less 5,
// and every state's frames are visited under their frame names; without
// parameters that animate nothing is bound or visited.
TEST_F(BoutonImagesFenetre, AnimationParEtat) {
    CFenEssai f;
    CBoutonEssai* p = pclAjoute(f);
    p->SetDimention_NoWindowCall(100, 30);
    p->SetNbEtatImage(5);
    p->SetNomImage(m_sBande.c_str());
    p->ChargeImage(0);
    CVisiteurEssai v;
    p->VisiteTousLesEtat(&v);
    EXPECT_TRUE(v.asNoms.empty());
    EXPECT_FALSE(p->bAvecAnimationImageLibParEtat());

    auto* pclParam = new CParamAnimBouton();
    pclParam->pclGetAnimParEtat(1)->SetEtapesY(3);
    p->SetParamAnimBouton(pclParam);
    CGestAnimImageLibelleBtn* pclGest = nullptr;
    EXPECT_TRUE(p->bAvecAnimationImageLibParEtat(&pclGest));
    EXPECT_EQ(pclGest, &p->clGetGestAnim());
    EXPECT_EQ(p->stGetTailleImageLibelleDestApi(), CSize2D(24, 10));  // manager not bound yet
    p->vPreCreate();
    ASSERT_TRUE(p->clGetGestAnim().bEstLie());
    EXPECT_EQ(p->stGetTailleImageLibelleDestApi(), CSize2D(25, 25));
    p->VisiteTousLesEtat(&v);
    ASSERT_EQ(v.asNoms.size(), 5u);
    EXPECT_EQ(v.asNoms[0], L"bande_1_03.png");
    EXPECT_EQ(v.asNoms[1], L"bande_2_01.png");
}

TEST_F(BoutonImagesFenetre, OptionsTransparenceEtModeImage) {
    CFenEssai f;
    CBoutonEssai* p = pclAjoute(f);
    p->SetNomImage(L"icones\\ouvrir.ICO");
    EXPECT_EQ(p->_nGetFlagChargeImagePNT(), 2);
    p->SetNomImage(L"ouvrir.png");
    EXPECT_EQ(p->_nGetFlagChargeImagePNT(), 0);
    // A pending PNG background is transparent without being loaded.
    p->SetNomImageFond(L"absent.png");
    p->SetNomImage(L"");
    p->ChargeImage(0);
    EXPECT_TRUE(p->vbClientTransparent());
    EXPECT_TRUE(p->bImageFondEnAttente());
    EXPECT_EQ(p->nGetFlagChargeImageFondPNT(), 0);

    // ImageMode: letters and numbers in, an invalid value refused with 10080.
    CAny v;
    SetCAnyEntier(&v, 72);
    p->xSet_PropImageMode(v, nullptr);
    CAny r;
    p->xGet_PropImageMode(&r, nullptr);
    int n = 0;
    ASSERT_EQ(r.nGetINT(&n), 0);
    EXPECT_EQ(n, 72);
    SetCAnyEntier(&v, 99);
    try {
        p->xSet_PropImageMode(v, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const CXError& e) {
        EXPECT_EQ(e.nGetUserErrorCode(), 10080u);
    }
    p->xGet_PropImageMode(&r, nullptr);
    ASSERT_EQ(r.nGetINT(&n), 0);
    EXPECT_EQ(n, 72);
}

}  // namespace test_bouton_images
