// The host's library shop answers "MainPnt" and "MainIMG" with this library,
// loaded from the directory of kv250vm64.so.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <unistd.h>
#include <QtGui/QImage>
#include <cmath>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IMainIMG.h"
#include "base/abi/IPeintre.h"
#include "base/abi/VMServices.h"
#include "base/platform/WinGDI.h"
#include "host/paint/PaintApi.h"
#include "host/paint/tests/PaintTestOutils.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostServices.h"

// The shop hands back an untyped pointer, so the test first proves that it is the library's own
// object, then uses it through the typed interface.
TEST(BoutiquePeintre, LaBoutiqueRepondLaBibliotheque) {
    void* p = kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr);
    ASSERT_NE(p, nullptr);
    // The equality is what makes the static_cast below valid: a void* keeps no type, so it has to
    // hold the very address of the IMainPnt.
    EXPECT_EQ(p, static_cast<void*>(KVPNT_piGetMainPnt()));
    auto* pi = static_cast<IMainPnt*>(p);
    EXPECT_EQ(pi->nGetVersionMainPnt(), 1);
    IImagePNT* piImage = pi->piCreeImageVide();
    ASSERT_NE(piImage, nullptr);
    EXPECT_EQ(piImage->nGetLargeurImage(), 0);
    piImage->Release();
    // The service object must survive its release, since the description calls below still go
    // through pi.
    pi->ReleaseMainPnt();
    STDescriptionImagePNT st;
    // The arguments are channels, width, height: 4, 3, 2 gives nCanaux 4 and nLargeur 3. A width
    // of 0 or of 16385 is refused.
    EXPECT_TRUE(pi->bRemplitDescriptionImage(&st, 4, 3, 2));
    EXPECT_EQ(st.nCanaux, 4);
    EXPECT_EQ(st.nLargeur, 3);
    EXPECT_FALSE(pi->bRemplitDescriptionImage(&st, 4, 0, 2));
    EXPECT_FALSE(pi->bRemplitDescriptionImage(&st, 4, 16385, 2));
}

// The painter's other tables, called by raw slot index as a module would.
TEST(BoutiquePeintre, SlotsDeMainPntPoliceEtSurface) {
    using kvpnttest::AppelSlot;
    // AppelSlot deduces the signature from the arguments as written, so each one must have exactly
    // the type of the virtual's parameter. That is why 0u, 1.5 and the casts on null pointers and
    // addresses appear below: a bare nullptr would be deduced as std::nullptr_t.
    IMainPnt* pi = KVPNT_piGetMainPnt();
    EXPECT_EQ(AppelSlot<int>(pi, 0), 1);
    AppelSlot<void>(pi, 1);
    // The choice of back end counts at creation: it goes back to -1 right after, yet the painter
    // still reports raster. Resetting before the ASSERT also matters, because a failed ASSERT
    // leaves the test at once and would keep the choice forced.
    KVPNT_SetRendu(kvpnt::RENDU_RASTER);
    IPeintre* piPeintre = AppelSlot<IPeintre*>(pi, 2, 3, 2, 4, 0u);
    KVPNT_SetRendu(-1);
    ASSERT_NE(piPeintre, nullptr);
    EXPECT_EQ(KVPNT_nGetRendu(piPeintre), kvpnt::RENDU_RASTER);
    EXPECT_EQ(AppelSlot<IPeintre*>(pi, 2, 16385, 2, 4, 0u), nullptr);
    // Slot 11 gives the text of the refusal just above, with the size asked for: 16385 x 2.
    EXPECT_NE(std::wstring(AppelSlot<const wchar_t*>(pi, 11)).find(L"16385 x 2 px refused"), std::wstring::npos);
    IImagePNT* piImage = AppelSlot<IImagePNT*>(pi, 3);
    ASSERT_NE(piImage, nullptr);
    piImage->Release();
    EXPECT_EQ(AppelSlot<IImagePNT*>(pi, 4, static_cast<IImage*>(nullptr)), nullptr);
    // The context holds this vector's address, so the vector is declared first and outlives the
    // Release of piEnr.
    std::vector<std::string> asJournal;
    kvpnt::STContextePNT st;
    st.pJournal = &asJournal;
    IPeintre* piEnr = AppelSlot<IPeintre*>(pi, 5, static_cast<void*>(&st), 0u);
    ASSERT_NE(piEnr, nullptr);
    EXPECT_EQ(KVPNT_nGetRendu(piEnr), kvpnt::RENDU_ENREGISTREMENT);
    // The refusal text read earlier is gone by now: the creation that has just succeeded leaves an
    // empty message.
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 11), L"");
    piEnr->Release();
    EXPECT_TRUE(AppelSlot<bool>(pi, 6));
    // The virtual drawing zone is an off-screen painter of the chosen back end.
    KVPNT_SetRendu(kvpnt::RENDU_ENREGISTREMENT);
    auto* piZone = static_cast<IPeintre*>(AppelSlot<void*>(pi, 8));
    ASSERT_NE(piZone, nullptr);
    EXPECT_EQ(KVPNT_nGetRendu(piZone), kvpnt::RENDU_ENREGISTREMENT);
    piZone->Release();
    // Under the recording choice a painter on a Qt device logs the calls
    // and leaves the device alone.
    QImage image(2, 2, QImage::Format_ARGB32_Premultiplied);
    // White is the witness colour: the pixel read after the recorded calls must still be
    // 0xFFFFFFFF.
    image.fill(Qt::white);
    // The recording choice made for the drawing zone is still in force here, which is why this
    // painter does not draw on the image.
    IPeintre* piQt = AppelSlot<IPeintre*>(pi, 9, static_cast<QPaintDevice*>(&image), 0u);
    KVPNT_SetRendu(-1);
    ASSERT_NE(piQt, nullptr);
    EXPECT_EQ(KVPNT_nGetRendu(piQt), kvpnt::RENDU_ENREGISTREMENT);
    EXPECT_EQ(KVPNT_pGetImage(piQt), nullptr);
    piQt->SauveEtat();
    piQt->RemplitRectangle(nullptr, nullptr, CRectangle2D(0, 0, 2, 2));
    // The journal has one line per call, in call order. A null brush and a null pen are written as
    // "-", and the rectangle as its four numbers.
    EXPECT_STREQ(KVPNT_pszGetJournal(piQt), "SauveEtat\nRemplitRectangle B:- P:- 0,0,2,2\n");
    EXPECT_EQ(kvpnttest::nPixel(image, 0, 0), 0xFFFFFFFFu);
    piQt->Release();
    KVPNT_SetRendu(kvpnt::RENDU_RASTER);
    piQt = AppelSlot<IPeintre*>(pi, 9, static_cast<QPaintDevice*>(&image), 0u);
    KVPNT_SetRendu(-1);
    ASSERT_NE(piQt, nullptr);
    // The raster painter works on the caller's image itself, not on a copy, so the image has to
    // outlive the painter.
    EXPECT_EQ(KVPNT_pGetImage(piQt), &image);
    piQt->Release();
    EXPECT_EQ(AppelSlot<IPeintre*>(pi, 9, static_cast<QPaintDevice*>(nullptr), 0u), nullptr);
    STDescriptionImagePNT stDesc;
    EXPECT_TRUE(AppelSlot<bool>(pi, 10, &stDesc, 3, 5, 6));
    EXPECT_EQ(stDesc.nCanaux, 3);

    // IPolice
    IPolice* piPolice = piPeintre->piCreeIPolice();
    // All fields left at zero have a meaning: the empty face name falls back to DejaVu Sans,
    // weight 0 gives the normal weight, and quality 0 turns smoothing off.
    tagLOGFONTW lf = {};
    lf.lfHeight = -20;
    lf.lfEscapement = 900;
    // A new font starts with one reference, so adding one returns 2 and releasing it returns 1;
    // the font stays usable for the calls that follow.
    EXPECT_EQ(AppelSlot<uint32_t>(piPolice, 0), 2u);
    EXPECT_EQ(AppelSlot<uint32_t>(piPolice, 1), 1u);
    AppelSlot<void>(piPolice, 2, static_cast<const tagLOGFONTW*>(&lf));
    tagLOGFONTW lu = {};
    AppelSlot<void>(piPolice, 3, &lu);
    EXPECT_EQ(lu.lfHeight, -20);
    EXPECT_EQ(lu.lfEscapement, 900);
    // The argument must be a double literal: an int would be passed in another kind of register. A
    // scale of 0 or less would be stored as 1.0.
    AppelSlot<void>(piPolice, 4, 1.5);
    EXPECT_EQ(AppelSlot<double>(piPolice, 5), 1.5);
    // The leading starts at -1, a value the method cannot produce since it clamps at 0, so the
    // check below also proves that it was written.
    int nHauteur = 0, nInterligne = -1;
    EXPECT_TRUE(AppelSlot<bool>(piPolice, 6, piPeintre, &nHauteur, &nInterligne));
    // The sign of lfHeight is dropped, so -20 at 1.5 gives a character height of 30. The value
    // returned is the font's ascent plus descent, which depends on the face, hence a lower bound
    // instead of an equality.
    EXPECT_GE(nHauteur, 30);  // 20 px at 1.5
    EXPECT_GE(nInterligne, 0);
    piPolice->Release();

    // ISurfacePNT: the surface keeps its painter alive.
    ISurfacePNT* piSurface = piPeintre->piGetSurface();
    piPeintre->Release();
    // The painter's own reference has already been given up, so from here on only the surface
    // keeps the drawing alive.
    EXPECT_EQ(AppelSlot<double>(piSurface, 0), 1.0);
    EXPECT_NE(AppelSlot<void*>(piSurface, 2), nullptr);
    IImagePNT* piCopie = AppelSlot<IImagePNT*>(piSurface, 3);
    ASSERT_NE(piCopie, nullptr);
    // The copy has the width of 3 given when the painter was created through slot 2.
    EXPECT_EQ(piCopie->nGetLargeurImage(), 3);
    piCopie->Release();
    // A count of 0 means that this was the last reference, so piSurface must not be used after
    // this line.
    EXPECT_EQ(AppelSlot<uint32_t>(piSurface, 1), 0u);
}

namespace essai_mainimg {

// The turned image's pixel (x, y) as 0xAARRGGBB, or 0 when it cannot be read.
uint32_t nPixelTourne(IImagePNT* piImage, int x, int y) {
    ILecteurPixelsPNT* piLecteur = piImage->piGetLecteurPixels(nullptr, 4);
    if (!piLecteur) return 0;
    uint8_t by[4] = {};
    // The && skips the pixel read when the reading cannot start; the reading is ended and the
    // reader released on both paths.
    const bool bLu = piLecteur->bDebuteLecture() && piLecteur->bLitPixel(x, y, by);
    piLecteur->TermineLecture();
    piLecteur->Release();
    // The bytes come in the order blue, green, red, alpha: opaque red is read as 0, 0, 255, 255
    // and gives 0xFFFF0000. Widening to uint32_t before the shift keeps an alpha of 255 from
    // overflowing a signed int.
    return bLu ? (uint32_t{by[3]} << 24 | uint32_t{by[2]} << 16 | uint32_t{by[1]} << 8 | by[0]) : 0;
}

// Goes through PNG because it is lossless and keeps alpha, so exact colours can be compared after
// loading. The caller owns the image returned and must release it.
IImagePNT* piImageDepuis(const QImage& clImage) {
    QByteArray aby;
    QBuffer clTampon(&aby);
    clTampon.open(QIODevice::WriteOnly);
    clImage.save(&clTampon, "PNG");
    IImagePNT* pi = KVPNT_piGetMainPnt()->piCreeImageVide();
    // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile in a
    // function that returns one.
    EXPECT_TRUE(pi->bChargeDepuisBuffer(aby.constData(), aby.size(), 0, 0));
    return pi;
}

}  // namespace essai_mainimg

// "MainIMG" in both forms of query; a quarter turn clockwise moves the
// top-left pixel to the top-right and swaps the sides; 45 degrees gives the
// bounding box with transparent corners; what cannot be turned gives null;
// a withdrawn service is not answered.
TEST(BoutiquePeintre, MainImgTourneLesImages) {
    using namespace essai_mainimg;
    void* p = kvhost::LibShop()->pQueryProxy(IMainIMG::kPROXY, IMainIMG::kCOMPOSANTE, IMainIMG::kNOM, nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, static_cast<void*>(KVPNT_piGetMainImg()));
    // The longer form of query must reach the same object as the proxy form, not a second
    // instance.
    EXPECT_EQ(kvhost::LibShop()->pQueryInterface(IMainIMG::kPROXY, IMainIMG::kCOMPOSANTE, IMainIMG::kVERSION, 1,
                                                 IMainIMG::kNOM, 60, nullptr),
              p);
    auto* pi = static_cast<IMainIMG*>(p);
    using kvpnttest::AppelSlot;
    EXPECT_EQ(AppelSlot<int>(pi, 0), 2);

    QImage clImage(4, 2, QImage::Format_ARGB32);
    clImage.fill(QColor(0, 0, 255));
    // A single red pixel on blue makes the direction of the turn visible.
    clImage.setPixelColor(0, 0, QColor(255, 0, 0));
    IImagePNT* piSource = piImageDepuis(clImage);
    IImagePNT* piQuart = AppelSlot<IImagePNT*>(pi, 2, piSource, 90.0);
    ASSERT_NE(piQuart, nullptr);
    EXPECT_EQ(piQuart->nGetLargeurImage(), 2);
    EXPECT_EQ(piQuart->nGetHauteurImage(), 4);
    // A clockwise quarter turn sends (x, y) to (height - 1 - y, x). With a height of 2, the red
    // (0, 0) lands on (1, 0), and the blue (3, 1) lands on (0, 3).
    EXPECT_EQ(nPixelTourne(piQuart, 1, 0), 0xFFFF0000u);
    EXPECT_EQ(nPixelTourne(piQuart, 0, 3), 0xFF0000FFu);
    piQuart->Release();

    QImage clCarre(20, 20, QImage::Format_ARGB32);
    clCarre.fill(QColor(0, 128, 0));
    IImagePNT* piCarre = piImageDepuis(clCarre);
    IImagePNT* pi45 = pi->piTourneImage(piCarre, 45.0);
    ASSERT_NE(pi45, nullptr);
    // 20 x sqrt(2), give or take the rounding of the box.
    EXPECT_NEAR(pi45->nGetLargeurImage(), 29, 1);
    EXPECT_NEAR(pi45->nGetHauteurImage(), 29, 1);
    // Only the alpha is compared, because the colour of a fully transparent corner has no meaning.
    EXPECT_EQ(nPixelTourne(pi45, 0, 0) >> 24, 0u);
    // The centre is far from the edges, so any blending there mixes equal pixels and the green
    // stays exact.
    EXPECT_EQ(nPixelTourne(pi45, pi45->nGetLargeurImage() / 2, pi45->nGetHauteurImage() / 2), 0xFF008000u);
    pi45->Release();

    IImagePNT* piVide = KVPNT_piGetMainPnt()->piCreeImageVide();
    EXPECT_EQ(pi->piTourneImage(piVide, 30.0), nullptr);
    EXPECT_EQ(pi->piTourneImage(nullptr, 30.0), nullptr);
    // NaN makes every ordered comparison false, so it is tried apart from the ordinary angles.
    EXPECT_EQ(pi->piTourneImage(piCarre, std::nan("")), nullptr);
    piVide->Release();
    piCarre->Release();
    piSource->Release();
    pi->ReleaseMainIMG();

    // The withdrawal changes the shop that the other tests query as well. The check that follows
    // is an EXPECT, so that even when it fails the last call, with false, still puts the service
    // back.
    kvhost::RetireService(kvhost::EFormeService::Proxy, IMainIMG::kPROXY, IMainIMG::kCOMPOSANTE);
    EXPECT_EQ(kvhost::LibShop()->pQueryProxy(IMainIMG::kPROXY, IMainIMG::kCOMPOSANTE, IMainIMG::kNOM, nullptr),
              nullptr);
    kvhost::RetireService(kvhost::EFormeService::Proxy, IMainIMG::kPROXY, IMainIMG::kCOMPOSANTE, false);
}

namespace essai_fabrique {

std::string sEncode(const QImage& clImage, const char* pszFormat) {
    QByteArray aby;
    QBuffer clTampon(&aby);
    clTampon.open(QIODevice::WriteOnly);
    EXPECT_TRUE(clImage.save(&clTampon, pszFormat)) << pszFormat;
    // The size is passed explicitly because encoded images contain zero bytes, at which a plain C
    // string would stop.
    return std::string(aby.constData(), size_t(aby.size()));
}

QImage clUni(int nLargeur, int nHauteur) {
    QImage cl(nLargeur, nHauteur, QImage::Format_RGB32);
    cl.fill(QColor(10, 200, 30));
    return cl;
}

// A 1 x 1 GIF (Qt 5 writes none).
const std::string ksGIF("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
                        "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                        43);

}  // namespace essai_fabrique

// The image factory of "MainIMG", called by raw slot: bytes of each format
// give the image and its type (an SVG known by its name), the size limits
// hold (a side of 16384 px loads, 16385 is refused), corrupt bytes and
// missing files give null; files load as bytes do.
TEST(BoutiquePeintre, MainImgFabriqueDImages) {
    using namespace essai_fabrique;
    using kvpnttest::AppelSlot;
    auto* pi = static_cast<IMainIMG*>(
        kvhost::LibShop()->pQueryProxy(IMainIMG::kPROXY, IMainIMG::kCOMPOSANTE, IMainIMG::kNOM, nullptr));
    ASSERT_NE(pi, nullptr);
    using FnOctets = IImagePNT* (*)(IMainIMG*, const void*, int, const wchar_t*, int*);
    using FnFichier = IImagePNT* (*)(IMainIMG*, const wchar_t*, int*);
    // Slots 3 and 4 are read once with their signatures written out, the object being the first
    // argument. With typed pointers a plain nullptr converts by itself, so the calls need no
    // casts.
    auto pfnOctets = (*reinterpret_cast<FnOctets**>(pi))[3];
    auto pfnFichier = (*reinterpret_cast<FnFichier**>(pi))[4];

    const std::string sSVG =
        "<svg xmlns='http://www.w3.org/2000/svg' width='7' height='5'><rect width='7' height='5' fill='red'/></svg>";
    // A type of -1 is this table's own mark for a refusal; the factory does not return it. In the
    // corrupt case, the 40 bytes kept cover the PNG signature (8) and the whole header chunk (25),
    // so the format and size are still readable and only what follows is broken.
    struct {
        const char* pszCas;
        std::string sOctets;
        const wchar_t* pszNom;
        int nType;  // -1: refused
        int nLargeur, nHauteur;
    } const cas[] = {
        {"PNG", sEncode(clUni(3, 2), "PNG"), nullptr, IMainIMG::kTYPE_PNG, 3, 2},
        {"BMP", sEncode(clUni(3, 2), "BMP"), L"a.bmp", IMainIMG::kTYPE_BMP, 3, 2},
        {"JPEG", sEncode(clUni(3, 2), "JPEG"), L"a.png", IMainIMG::kTYPE_JPEG, 3, 2},  // the content decides
        {"GIF", ksGIF, nullptr, IMainIMG::kTYPE_GIF, 1, 1},
        {"TIFF", sEncode(clUni(3, 2), "TIFF"), nullptr, IMainIMG::kTYPE_AUTRE, 3, 2},
        {"SVG by its name", sSVG, L"dessin.SVG", IMainIMG::kTYPE_AUTRE, 7, 5},
        {"PNG 16384 wide", sEncode(clUni(16384, 1), "PNG"), nullptr, IMainIMG::kTYPE_PNG, 16384, 1},
        {"PNG 16385 wide", sEncode(clUni(16385, 1), "PNG"), nullptr, -1, 0, 0},
        {"PNG 1 x 16385", sEncode(clUni(1, 16385), "PNG"), nullptr, -1, 0, 0},
        {"corrupt PNG", sEncode(clUni(3, 2), "PNG").substr(0, 40) + std::string(30, '\x55'), nullptr, -1, 0, 0},
        {"not a picture", "bonjour", L"a.png", -1, 0, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszCas);
        // Set again for each case, so that the type left by the previous one cannot pass for an
        // answer.
        int nType = 99;
        IImagePNT* piImage = pfnOctets(pi, c.sOctets.data(), int(c.sOctets.size()), c.pszNom, &nType);
        if (c.nType < 0) {
            EXPECT_EQ(piImage, nullptr);
            // A refusal also writes the type, and TIFF and SVG images that do load get this same
            // value: only the null pointer tells a refusal.
            EXPECT_EQ(nType, IMainIMG::kTYPE_AUTRE);
            continue;
        }
        ASSERT_NE(piImage, nullptr);
        EXPECT_EQ(nType, c.nType);
        EXPECT_EQ(piImage->nGetLargeurImage(), c.nLargeur);
        EXPECT_EQ(piImage->nGetHauteurImage(), c.nHauteur);
        piImage->Release();
    }
    int nType = 99;
    // Null bytes with a length and a length of 0 are both refused; the second call also shows that
    // the type pointer may be null.
    EXPECT_EQ(pfnOctets(pi, nullptr, 10, nullptr, &nType), nullptr);
    EXPECT_EQ(pfnOctets(pi, "x", 0, nullptr, nullptr), nullptr);

    // Files, the type given by the content whatever the extension.
    const std::string sDossier = ::testing::TempDir() + "kvpnt_fabrique_" + std::to_string(::getpid());
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(sDossier)));
    const std::string sJPEG = sDossier + "/photo.png";
    // The explicit format wins over the extension, which makes a JPEG named .png.
    ASSERT_TRUE(clUni(5, 4).save(QString::fromStdString(sJPEG), "JPEG"));
    const std::string sGrand = sDossier + "/grand.png";
    ASSERT_TRUE(clUni(16385, 1).save(QString::fromStdString(sGrand), "PNG"));
    // Each byte becomes one wide character, which is exact for an ASCII path.
    const std::wstring swJPEG(sJPEG.begin(), sJPEG.end()), swGrand(sGrand.begin(), sGrand.end());
    IImagePNT* piFichier = pfnFichier(pi, swJPEG.c_str(), &nType);
    ASSERT_NE(piFichier, nullptr);
    EXPECT_EQ(nType, IMainIMG::kTYPE_JPEG);
    EXPECT_EQ(piFichier->nGetLargeurImage(), 5);
    piFichier->Release();
    // The load above left the JPEG type here, so it is overwritten before checking that a refused
    // file writes its own.
    nType = 99;
    EXPECT_EQ(pfnFichier(pi, swGrand.c_str(), &nType), nullptr);
    EXPECT_EQ(nType, IMainIMG::kTYPE_AUTRE);
    EXPECT_EQ(pfnFichier(pi, (swJPEG + L".absent").c_str(), nullptr), nullptr);
    EXPECT_EQ(pfnFichier(pi, nullptr, nullptr), nullptr);
    // The folder goes only after the last load, since the refusals above must come from the size
    // or the missing name, not from deleted files.
    QDir(QString::fromStdString(sDossier)).removeRecursively();
    pi->ReleaseMainIMG();
}
