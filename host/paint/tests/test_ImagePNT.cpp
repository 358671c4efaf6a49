// The painter's images: loading by path and from image memos (through the
// virtual machine's image loader), errors in the caller's error object,
// the B, G, R, A pixel reader, conversion to four channels, saving through
// the interface, and the language Image type built on them.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/abi/IObjetBase.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/testing/TestSupport.h"
#include "base/values/KLMemoImage.h"
#include "host/paint/ImagePNT.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostImages.h"
#include "host/services/HostObjetImage.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"

using kvpnt::CErreurImage;
using kvpnt::CFormatsImage;
using kvpnt::CImagePNT;

namespace {

// The host's allocator and locale as a module has them; leaks checked.
class ImagePNT : public CFixtureServices {
protected:
    void SetUp() override {
        CFixtureServices::SetUp();
        char sz[] = "/tmp/kvimagepntXXXXXX";
        m_chemin = mkdtemp(sz);
        m_nVivantes = CImagePNT::s_nGetNbVivantes();
    }
    void TearDown() override {
        std::filesystem::remove_all(m_chemin);
        EXPECT_EQ(CImagePNT::s_nGetNbVivantes(), m_nVivantes);
        EXPECT_EQ(kvhost::nGetNbObjetsImageVivants(), 0);
        CFixtureServices::TearDown();
    }
    std::wstring Chemin(const char* psz) const { return (m_chemin / psz).wstring(); }

    std::filesystem::path m_chemin;
    int m_nVivantes = 0;
};

// 2 x 2: red, green / blue, white at half opacity.
QImage Image2x2() {
    QImage im(2, 2, QImage::Format_ARGB32);
    im.setPixel(0, 0, 0xFFFF0000);
    im.setPixel(1, 0, 0xFF00FF00);
    im.setPixel(0, 1, 0xFF0000FF);
    im.setPixel(1, 1, 0x80FFFFFF);
    return im;
}

std::vector<uint8_t> OctetsPNG(const QImage& im) {
    std::vector<uint8_t> aby;
    CErreurImage err;
    EXPECT_TRUE(CFormatsImage::bEncodePourChemin(im, L"x.png", aby, err));
    return aby;
}

// A PNG whose header announces 20000 x 20000 pixels, with the start of a
// data chunk after it.
std::vector<uint8_t> PNGEnorme() {
    std::vector<uint8_t> enorme = OctetsPNG(QImage(2, 2, QImage::Format_ARGB32));
    enorme.resize(33);
    for (int i : {16, 20}) {
        enorme[size_t(i)] = 0;
        enorme[size_t(i) + 1] = 0;
        enorme[size_t(i) + 2] = 0x4E;
        enorme[size_t(i) + 3] = 0x20;
    }
    // The header chunk's CRC (over its type and data).
    uint32_t crc = 0xFFFFFFFFu;
    for (int i = 12; i < 29; i++) {
        crc ^= enorme[size_t(i)];
        for (int k = 0; k < 8; k++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; i++) enorme[size_t(29 + i)] = uint8_t(crc >> (24 - 8 * i));
    static const uint8_t abyIDAT[] = {0, 0, 0, 10, 'I', 'D', 'A', 'T', 0x78, 0x9C};
    enorme.insert(enorme.end(), std::begin(abyIDAT), std::end(abyIDAT));
    return enorme;
}

QRgb PixelArgb(const QImage& im, int x, int y) { return im.convertToFormat(QImage::Format_ARGB32).pixel(x, y); }

void VerifieImage2x2(CImagePNT* p) {
    ASSERT_EQ(p->nGetLargeurImage(), 2);
    ASSERT_EQ(p->nGetHauteurImage(), 2);
    EXPECT_EQ(PixelArgb(p->image(), 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelArgb(p->image(), 1, 1), 0x80FFFFFFu);
}

// Calls operation n of the interface at pi, as a module reaches it.
template <typename R, typename I, typename... A>
R AppelSlotImage(I* pi, int n, A... a) {
    void** vt = *reinterpret_cast<void***>(pi);
    return reinterpret_cast<R (*)(I*, A...)>(vt[n])(pi, a...);
}

std::wstring sMessage(const CXError& e) {
    const wchar_t* psz = e.pszGetUserMessage();
    return psz ? psz : L"";
}

}  // namespace

TEST_F(ImagePNT, ChargeParChemin) {
    ASSERT_TRUE(Image2x2().save(QString::fromStdWString(Chemin("a.png"))));
    // The content decides: a PNG under another name loads the same.
    std::filesystem::copy_file(m_chemin / "a.png", m_chemin / "a.jpg");
    for (const char* psz : {"a.png", "a.jpg"}) {
        auto* p = new CImagePNT;
        CXErrorModule err;
        EXPECT_TRUE(p->bChargeFichier(Chemin(psz).c_str(), 2, &err)) << psz;
        VerifieImage2x2(p);
        EXPECT_STREQ(p->pszGetFormat(), L"PNG");
        EXPECT_TRUE(p->bAvecTransparence());
        p->Release();
    }
    auto* p = new CImagePNT;
    CXErrorModule err;
    EXPECT_FALSE(p->bChargeFichier(Chemin("absente.png").c_str(), 2, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), kvhost::PNTERR_FICHIER_IMAGE);
    EXPECT_NE(sMessage(err).find(Chemin("absente.png")), std::wstring::npos);
    EXPECT_EQ(p->nGetLargeurImage(), 0);
    p->Release();
}

TEST_F(ImagePNT, ChargeDepuisMemoParLeChargeurDeLaMachine) {
    const std::vector<uint8_t> png = OctetsPNG(Image2x2());
    ASSERT_TRUE(Image2x2().save(QString::fromStdWString(Chemin("memo.png"))));
    IImageLoader* piLoader = kvhost::VM().piGetImageLoader();
    ASSERT_NE(piLoader, nullptr);

    kvhost::CHostJournal journal;
    kvhost::CHostSourceBinaire source(&journal, png);
    struct Cas {
        const char* pszNom;
        std::function<void(CKLMemoImage&)> prepare;
        bool bAvecLoader;
    };
    const Cas cas[] = {
        {"octets, chargeur", [&](CKLMemoImage& m) { m.SetBinData(CKLBIN(png.data(), int(png.size()))); }, true},
        {"octets, sans chargeur", [&](CKLMemoImage& m) { m.SetBinData(CKLBIN(png.data(), int(png.size()))); }, false},
        {"nom d'image, chargeur", [&](CKLMemoImage& m) { m.SetNomImage(Chemin("memo.png").c_str()); }, true},
        {"nom d'image, sans chargeur", [&](CKLMemoImage& m) { m.SetNomImage(Chemin("memo.png").c_str()); }, false},
        {"source binaire, chargeur", [&](CKLMemoImage& m) { m.SetSourceBinaire(&source); }, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CKLMemoImage memo;
        c.prepare(memo);
        auto* p = new CImagePNT;
        CXErrorModule err;
        EXPECT_TRUE(p->bChargePourMemoImage(&memo, c.bAvecLoader ? piLoader : nullptr, &err)) << sMessage(err).size();
        VerifieImage2x2(p);
        p->Release();
        if (!c.bAvecLoader) continue;
        // The loader's own operation (slot 1) hands the bytes over directly.
        auto* pDirecte = new CImagePNT;
        EXPECT_TRUE(
            (AppelSlotImage<bool>(piLoader, 1, &memo, static_cast<IImagePNT*>(pDirecte), static_cast<CXError*>(&err))));
        VerifieImage2x2(pDirecte);
        pDirecte->Release();
    }
    // The loader reads the source at each hand-over without consuming it
    // into the memo (twice: through the image, then directly).
    EXPECT_EQ(journal, (kvhost::CHostJournal{"source.remplit", "source.remplit", "source.release"}));

    // A memo holding a drawn image of ours gives its pixels.
    auto* pDessinee = new CImagePNT(Image2x2());
    CKLMemoImage memo;
    memo.SetImagePnt(pDessinee);
    auto* p = new CImagePNT;
    EXPECT_TRUE(p->bChargePourMemoImage(&memo, piLoader, nullptr));
    VerifieImage2x2(p);
    EXPECT_TRUE(pDessinee->bChargePourMemoImage(&memo, piLoader, nullptr));
    p->Release();
    pDessinee->Release();
}

TEST_F(ImagePNT, MemoRefuseAvecUneErreurClaire) {
    const std::vector<uint8_t> enorme = PNGEnorme();
    std::vector<uint8_t> corrompu = OctetsPNG(Image2x2());
    corrompu.resize(corrompu.size() - 16);
    const std::vector<uint8_t> texte = {'p', 'a', 's', ' ', 'u', 'n', 'e', ' ', 'i', 'm', 'a', 'g', 'e'};

    IImageLoader* piLoader = kvhost::VM().piGetImageLoader();
    struct Cas {
        const char* pszNom;
        std::vector<uint8_t> aby;  // empty: the memo names a missing file
        uint32_t nCode;
        const wchar_t* pszMessage;
    };
    const Cas cas[] = {
        {"20000 x 20000", enorme, kvhost::PNTERR_TAILLE_IMAGE, L"Taille d'image refusée : 20000 x 20000 pixels"},
        {"PNG tronqué", corrompu, kvhost::PNTERR_IMAGE_ILLISIBLE, L"Image illisible"},
        {"texte", texte, kvhost::PNTERR_IMAGE_ILLISIBLE, L"Image illisible"},
        {"fichier absent", {}, kvhost::PNTERR_FICHIER_IMAGE, L"Fichier image introuvable"},
    };
    for (const Cas& c : cas)
        for (IImageLoader* pi : {piLoader, static_cast<IImageLoader*>(nullptr)}) {
            SCOPED_TRACE(std::string(c.pszNom) + (pi ? ", chargeur" : ", sans chargeur"));
            CKLMemoImage memo;
            if (c.aby.empty()) memo.SetNomImage(Chemin("absente.gif").c_str());
            else memo.SetBinData(CKLBIN(c.aby.data(), int(c.aby.size())));
            auto* p = new CImagePNT;
            CXErrorModule err;
            EXPECT_FALSE(p->bChargePourMemoImage(&memo, pi, &err));
            EXPECT_EQ(err.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
            EXPECT_EQ(err.nGetUserErrorCode(), c.nCode);
            EXPECT_EQ(sMessage(err).rfind(c.pszMessage, 0), 0u) << QString::fromStdWString(sMessage(err)).toStdString();
            EXPECT_EQ(p->nGetLargeurImage(), 0);
            p->Release();
        }
    // An empty memo gives nothing to load.
    CKLMemoImage vide;
    auto* p = new CImagePNT;
    CXErrorModule err;
    EXPECT_FALSE(p->bChargePourMemoImage(&vide, piLoader, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), kvhost::PNTERR_AUCUNE_DONNEE);
    p->Release();
}

TEST_F(ImagePNT, LecteurDePixelsBGRA) {
    auto* p = new CImagePNT(Image2x2());
    static const int anOrdre[4] = {1, 2, 0, 3};
    // Bytes B, G, R, A of each pixel, not premultiplied.
    const uint8_t abyAttendus[4][4] = {
        {0x00, 0x00, 0xFF, 0xFF}, {0x00, 0xFF, 0x00, 0xFF}, {0xFF, 0x00, 0x00, 0xFF}, {0xFF, 0xFF, 0xFF, 0x80}};
    for (const int* pOrdre : {anOrdre, static_cast<const int*>(nullptr)}) {
        ILecteurPixelsPNT* pi = p->piGetLecteurPixels(pOrdre, 4);
        ASSERT_NE(pi, nullptr);
        ASSERT_TRUE(pi->bDebuteLecture());
        for (int i = 0; i < 4; i++) {
            uint8_t aby[4] = {};
            ASSERT_TRUE(pi->bLitPixel(i % 2, i / 2, aby));
            EXPECT_EQ(std::vector<uint8_t>(aby, aby + 4), std::vector<uint8_t>(abyAttendus[i], abyAttendus[i] + 4)) << i;
        }
        uint8_t aby[4];
        EXPECT_FALSE(pi->bLitPixel(2, 0, aby));
        EXPECT_FALSE(pi->bLitPixel(0, -1, aby));
        pi->TermineLecture();
        pi->Release();
    }
    static const int anRGBA[4] = {0, 1, 2, 3};
    EXPECT_EQ(p->piGetLecteurPixels(anRGBA, 4), nullptr);
    EXPECT_EQ(p->piGetLecteurPixels(anOrdre, 3), nullptr);
    p->Release();
    auto* pVide = new CImagePNT;
    EXPECT_EQ(pVide->piGetLecteurPixels(anOrdre, 4), nullptr);
    pVide->Release();
}

TEST_F(ImagePNT, CouleurRepresentativeEtConversion) {
    // Three red pixels and a blue one: the mean is (191, 0, 64), given as
    // 0x00BBGGRR.
    QImage im(2, 2, QImage::Format_ARGB32);
    im.fill(0xFFFF0000);
    im.setPixel(1, 1, 0xFF0000FF);
    auto* p = new CImagePNT(im);
    EXPECT_EQ(p->crGetCouleurRepresentative(), 0x004000BFu);
    EXPECT_FALSE(p->bAvecTransparence());
    QImage transparente(3, 1, QImage::Format_ARGB32);
    transparente.fill(0);
    auto* pTransparente = new CImagePNT(transparente);
    EXPECT_EQ(pTransparente->crGetCouleurRepresentative(), 0u);
    pTransparente->Release();

    const STDescriptionImagePNT desc4;
    STDescriptionImagePNT desc3;
    desc3.nCanaux = 3;
    struct Cas {
        const STDescriptionImagePNT* pDesc;
        int nLargeur, nHauteur, nFlags;
        bool bFaite;
        QRgb dwCoin;  // pixel (nLargeur - 1, nHauteur - 1) of the result
    };
    const Cas cas[] = {
        {&desc4, 2, 2, 1, true, 0xFF0000FF},
        {&desc4, 3, 3, 1, true, 0x00000000},  // padded, not scaled
        {&desc4, 1, 1, 1, true, 0xFFFF0000},  // cut
        {&desc4, 4, 4, 0, true, 0xFF0000FF},  // scaled
        {&desc3, 2, 2, 1, false, 0},
        {nullptr, 2, 2, 1, false, 0},
        {&desc4, 16385, 1, 1, false, 0},
        {&desc4, 0, 2, 1, false, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.nLargeur) + "x" + std::to_string(c.nHauteur));
        IImagePNT* pi = p->piConvertit(c.pDesc, c.nLargeur, c.nHauteur, c.nFlags);
        ASSERT_EQ(pi != nullptr, c.bFaite);
        if (!pi) continue;
        EXPECT_EQ(pi->nGetLargeurImage(), c.nLargeur);
        EXPECT_EQ(pi->nGetHauteurImage(), c.nHauteur);
        auto* pNouvelle = static_cast<CImagePNT*>(pi);
        EXPECT_EQ(PixelArgb(pNouvelle->image(), c.nLargeur - 1, c.nHauteur - 1), c.dwCoin);
        EXPECT_EQ(PixelArgb(pNouvelle->image(), 0, 0), 0xFFFF0000u);
        pi->Release();
    }
    p->Release();
}

TEST_F(ImagePNT, SauveParLInterface) {
    auto* p = new CImagePNT(Image2x2());
    CXErrorModule err;
    ASSERT_TRUE(p->bSauveFichier(Chemin("s.gif").c_str(), &err));
    EXPECT_FALSE(err.bEstErreur());
    auto* pLue = new CImagePNT;
    ASSERT_TRUE(pLue->bChargeFichier(Chemin("s.gif").c_str(), 2, &err));
    EXPECT_STREQ(pLue->pszGetFormat(), L"GIF");
    // GIF keeps full transparency only: the half-transparent pixel is opaque.
    EXPECT_EQ(PixelArgb(pLue->image(), 0, 1), 0xFF0000FFu);
    EXPECT_EQ(PixelArgb(pLue->image(), 1, 1), 0xFFFFFFFFu);
    pLue->Release();

    EXPECT_FALSE(p->bSauveFichier(Chemin("s.webp").c_str(), &err));
    EXPECT_EQ(err.nGetUserErrorCode(), kvhost::PNTERR_FORMAT_IMAGE);
    EXPECT_NE(sMessage(err).find(L"\"webp\""), std::wstring::npos);
    EXPECT_FALSE(std::filesystem::exists(m_chemin / "s.webp"));
    EXPECT_FALSE(p->bSauveFichier(Chemin("absent/s.png").c_str(), &err));
    EXPECT_EQ(err.nGetUserErrorCode(), kvhost::PNTERR_ECRITURE_IMAGE);

    // Into a binary value: PNG, which decodes back to the same pixels.
    CKLBIN clBin;
    p->SetOptionsSauvegarde(1, 1);
    CParametrageImage stParametres;
    ASSERT_TRUE(p->bSauveDansBuffer(&clBin, &stParametres));
    QImage relue;
    ASSERT_TRUE(relue.loadFromData(clBin.pGetData(), clBin.nGetSize(), "PNG"));
    EXPECT_EQ(PixelArgb(relue, 1, 1), 0x80FFFFFFu);
    p->Release();
}

TEST_F(ImagePNT, TypeImageDuLangage) {
    void* piType = kvhost::pTypeGlobal(L"+:061:0:PNT:Image");
    ASSERT_EQ(piType, kvhost::TypeImagePNT());
    auto* piObjet = static_cast<IObjetBase*>(kvhost::VM().piCreeObjet(piType, nullptr));
    ASSERT_NE(piObjet, nullptr);
    kvhost::CTypeHote autre{L"+:000:0:XX:Inconnu"};
    EXPECT_EQ(kvhost::VM().piCreeObjet(&autre, nullptr), nullptr);
    IImageKL* piImageKL = piObjet->vpiGetIImageKL();
    ASSERT_NE(piImageKL, nullptr);
    EXPECT_FALSE(kvhost::bSauveObjetImagePNG(piObjet, Chemin("vide.png").c_str()));

    // As a bar code hands its drawing over: content from an image handle,
    // then the "changed" notice; the handle is released by its owner.
    auto* pImage = new CImagePNT(Image2x2());
    AppelSlotImage<void>(piImageKL, 4, static_cast<IImagePNT*>(pImage));  // vSetImage
    AppelSlotImage<void>(piImageKL, 5);                                   // vNotifieModif
    pImage->Release();
    EXPECT_EQ(static_cast<kvhost::CHostObjetImage*>(piImageKL)->nGetNbModifs(), 1);
    ASSERT_TRUE(kvhost::bSauveObjetImagePNG(piObjet, Chemin("objet.img").c_str()));
    QImage lue;
    ASSERT_TRUE(lue.load(QString::fromStdWString(Chemin("objet.img")), "PNG"));
    EXPECT_EQ(PixelArgb(lue, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelArgb(lue, 1, 1), 0x80FFFFFFu);

    // An image memo takes the object's bytes (version 8 or more).
    EXPECT_GE(piImageKL->vnGetVersion(), 8);
    {
        CKLMemoImage memo;
        memo.SetKLImage(piImageKL);
        CKLBIN* pclOctets = memo.pclGetBinDataEx();
        ASSERT_GT(pclOctets->nGetSize(), 8);
        EXPECT_EQ(std::memcmp(pclOctets->pGetData(), "\x89PNG", 4), 0);
    }
    piImageKL->Release();
    piObjet->vRelease();
}

TEST_F(ImagePNT, PeintreDeLaBoutique) {
    // As the bar-code module loads a picture: the painter from the library
    // shop, an empty image, the virtual machine's loader (IVM slot 208).
    auto* piMain = static_cast<IMainPnt*>(
        kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr));
    ASSERT_NE(piMain, nullptr);
    IImagePNT* pi = piMain->piCreeImageVide();
    ASSERT_NE(pi, nullptr);
    IVM* piVM = &kvhost::VM();
    auto* piLoader = AppelSlotImage<IImageLoader*>(piVM, 208);
    ASSERT_EQ(piLoader, &kvhost::ImageLoaderVM());

    CXErrorModule err;
    CKLMemoImage enorme;
    const std::vector<uint8_t> abyEnorme = PNGEnorme();
    enorme.SetBinData(CKLBIN(abyEnorme.data(), int(abyEnorme.size())));
    EXPECT_FALSE(pi->bChargePourMemoImage(&enorme, piLoader, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), kvhost::PNTERR_TAILLE_IMAGE);
    EXPECT_EQ(sMessage(err).rfind(L"Taille d'image refusée : 20000 x 20000", 0), 0u);

    const std::vector<uint8_t> png = OctetsPNG(Image2x2());
    CKLMemoImage memo;
    memo.SetBinData(CKLBIN(png.data(), int(png.size())));
    ASSERT_TRUE(pi->bChargePourMemoImage(&memo, piLoader, &err));
    static const int anOrdre[4] = {1, 2, 0, 3};
    ILecteurPixelsPNT* piLecteur = pi->piGetLecteurPixels(anOrdre, 4);
    ASSERT_NE(piLecteur, nullptr);
    ASSERT_TRUE(piLecteur->bDebuteLecture());
    uint8_t aby[4] = {};
    ASSERT_TRUE(piLecteur->bLitPixel(1, 0, aby));
    EXPECT_EQ(std::vector<uint8_t>(aby, aby + 4), (std::vector<uint8_t>{0x00, 0xFF, 0x00, 0xFF}));
    piLecteur->TermineLecture();
    piLecteur->Release();

    // A memo holding the drawn image turns into its PNG bytes.
    CKLMemoImage dessin;
    dessin.SetImagePnt(pi);
    ASSERT_TRUE(dessin.bConvertToBIN(piLoader));
    QImage relue;
    ASSERT_TRUE(relue.loadFromData(dessin.clGetBinData().pGetData(), dessin.clGetBinData().nGetSize(), "PNG"));
    EXPECT_EQ(PixelArgb(relue, 0, 1), 0xFF0000FFu);
    pi->Release();
    piMain->ReleaseMainPnt();
}

// The animation description and the effect, called by raw slot as a module
// calls them: the frame count of the picture loaded, and a tint that gives
// each pixel the colour at the pixel's own opacity.
TEST_F(ImagePNT, AnimationEtEffetParSlots) {
    // Two 1 x 1 frames, black then white (read back as 2 frames by PIL).
    static const uint8_t abyGif[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00,
        0xff, 0xff, 0xff, 0x21, 0xf9, 0x04, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x0a, 0x00,
        0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x4c, 0x01,
        0x00, 0x3b};
    const std::vector<uint8_t> png = OctetsPNG(Image2x2());
    struct Cas {
        const char* pszNom;
        const void* pData;
        int nTaille;
        int bAnime, nNbImages;
    };
    const Cas cas[] = {
        {"animated GIF", abyGif, int(sizeof abyGif), 1, 2},
        {"still PNG", png.data(), int(png.size()), 0, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        auto* p = new CImagePNT;
        ASSERT_TRUE(p->bChargeDepuisBuffer(c.pData, c.nTaille, 2, 0));
        IInfoAnimationPNT* piInfo = AppelSlotImage<IInfoAnimationPNT*>(static_cast<IImagePNT*>(p), 6);
        ASSERT_NE(piInfo, nullptr);
        EXPECT_EQ(AppelSlotImage<int>(piInfo, 0), c.bAnime);
        EXPECT_EQ(AppelSlotImage<int>(piInfo, 1), c.nNbImages);
        EXPECT_EQ(AppelSlotImage<uint32_t>(piInfo, 2), 0u);
        p->Release();
    }

    auto* p = new CImagePNT(Image2x2());
    IEffetImagePNT* piEffet = AppelSlotImage<IEffetImagePNT*>(static_cast<IImagePNT*>(p), 7, static_cast<void*>(nullptr),
                                                              0, static_cast<void*>(nullptr));
    ASSERT_NE(piEffet, nullptr);
    // The effect keeps its image alive.
    EXPECT_EQ(p->Release(), 1u);
    // CCouleur 0x00336699: red 0x99, green 0x66, blue 0x33.
    AppelSlotImage<void>(piEffet, 0, uint32_t(0x00336699));
    const QImage& clPixels = p->image();
    ASSERT_EQ(clPixels.format(), QImage::Format_ARGB32_Premultiplied);
    auto brut = [&](int x, int y) { return reinterpret_cast<const QRgb*>(clPixels.constScanLine(y))[x]; };
    // Opaque: the colour itself. Half opacity (0x80): each channel x 128 /
    // 255, truncated: 0x99 -> 0x4C, 0x66 -> 0x33, 0x33 -> 0x19.
    EXPECT_EQ(brut(0, 0), 0xFF996633u);
    EXPECT_EQ(brut(1, 1), 0x804C3319u);
    EXPECT_EQ(AppelSlotImage<uint32_t>(piEffet, 1), 0u);

    // Fully transparent pixels are left as they are.
    QImage clTransparente(1, 1, QImage::Format_ARGB32_Premultiplied);
    clTransparente.setPixel(0, 0, 0x00000000);
    auto* pVide = new CImagePNT(clTransparente);
    piEffet = pVide->piCreeEffet(nullptr, 0, nullptr);
    piEffet->AppliqueCouleur(0x00FFFFFF);
    piEffet->Release();
    EXPECT_EQ(reinterpret_cast<const QRgb*>(pVide->image().constScanLine(0))[0], 0u);
    pVide->Release();
}

// A turned picture keeps its source's format name
TEST_F(ImagePNT, RotationGardeLeFormat) {
    const std::vector<uint8_t> png = OctetsPNG(Image2x2());
    auto* p = new CImagePNT;
    ASSERT_TRUE(p->bChargeDepuisBuffer(png.data(), int(png.size()), 2, 0));
    IEffetImagePNT* piEffet = p->piCreeEffet(nullptr, 0, nullptr);
    ASSERT_NE(piEffet, nullptr);
    for (double dAngle : {90.0, 30.0}) {
        IImagePNT* piTournee = piEffet->piRotation(dAngle, 0, 1);
        ASSERT_NE(piTournee, nullptr) << dAngle;
        EXPECT_STREQ(piTournee->pszGetFormat(), L"PNG") << dAngle;
        piTournee->Release();
    }
    piEffet->Release();
    p->Release();
}

// Module bitmaps by resource number
#include "base/runtime/MyModuleInfo.h"
// A module's bitmap by number: its raw file among the module's resources,
// asked for as "__RT_BITMAP__" or "BIN"; another type, an unknown number,
// no module or bytes that do not decode load nothing and keep the image.
TEST_F(ImagePNT, ChargeDepuisRessource) {
    const std::vector<uint8_t> png = OctetsPNG(Image2x2());
    const uint8_t abyCasse[] = {0x89, 'P', 'N', 'G', 0, 1, 2};
    const STRessourceEmbarquee tab[] = {
        {nTYPE_RESSOURCE_BIN, L"6820", png.data(), int32_t(png.size())},
        {nTYPE_RESSOURCE_BIN, L"6821", abyCasse, int32_t(sizeof(abyCasse))},
        {0x123, L"6823", png.data(), int32_t(png.size())},
    };
    _stMyModuleInfo st{};
    st.pstRessource = tab;
    st.nNbRessource = 3;
    struct STCas {
        const char* nom;
        _stMyModuleInfo* pst;
        int nNumero;
        const wchar_t* pszType;
        bool bCharge;
    };
    const STCas cas[] = {
        {"bitmap", &st, 6820, L"__RT_BITMAP__", true},
        {"raw type", &st, 6820, L"BIN", true},
        {"other type asked", &st, 6820, L"RT_IIMAGE", false},
        {"undecodable bytes", &st, 6821, L"__RT_BITMAP__", false},
        {"resource of another type", &st, 6823, L"__RT_BITMAP__", false},
        {"unknown number", &st, 6899, L"__RT_BITMAP__", false},
        {"no module", nullptr, 6820, L"__RT_BITMAP__", false},
    };
    for (const STCas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto* p = new CImagePNT(QImage(3, 1, QImage::Format_ARGB32_Premultiplied));
        EXPECT_EQ(p->bChargeDepuisRessource(c.pst, nullptr, c.nNumero, c.pszType, nullptr), c.bCharge);
        EXPECT_EQ(p->nGetLargeurImage(), c.bCharge ? 2 : 3);
        EXPECT_EQ(p->nGetHauteurImage(), c.bCharge ? 2 : 1);
        EXPECT_EQ(p->nGetProfondeurCouleur(), 32);
        p->Release();
    }
}
