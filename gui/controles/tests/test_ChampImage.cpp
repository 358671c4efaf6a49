// The image control: defaults, its record and the versions it reads, the
// display modes and their ratios, the zoom and its fit requests, the
// displayed portion and the source rectangle.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/testing/ErreurEssai.h"
#include "base/abi/IImagePNT.h"
#include "base/errors/XError.h"
#include "base/gdi/StyleImage.h"
#include "base/objects/AnyKLPoint.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/ChampImage.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/style/StyleAscenseur.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/valeurs/ValeursOBJ.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_champimage {

// An image control alive without a widget, with a settable interior.
class CImageEssai : public CChampImage {
public:
    bool bVivant() override { return false; }
    void Interieur(int w, int h) {
        SetDimention_NoWindowCall(w, h);
        SetDimentionInt_NoWindowCall(w, h);
    }
};

struct Lache {
    void operator()(CChampImage* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PImage = std::unique_ptr<CImageEssai, Lache>;

PImage pNouveau() {
    auto* p = new CImageEssai();
    EXPECT_GE(p->hResInit(), 0);
    return PImage(p);
}

unsigned nLit(CChampImage& c, CKVBuffer& b) {
    try {
        c._vDeserialize(b, COptionsDeserializeObj{1});
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

using kvtest::nErreur;

CAny clEntier(int n) {
    CAny a;
    SetCAnyEntier(&a, n);
    return a;
}

CAny clReel(double d) {
    CAny a;
    a.__SetType(ANYTYPE_KLR8);
    a.SetValue(&d);
    return a;
}

CAny clRect(int x, int y, int w, int h) {
    CAny a;
    int32_t an[4] = {x, y, w, h};
    a.__SetType(ANYTYPE_KLRECTANGLE);
    a.SetValue(an);
    return a;
}

// ---------------------------------------------------------------------------
// Defaults and the factory

TEST(ChampImage, DefautsEtFabrique) {
    PImage p = pNouveau();
    EXPECT_EQ(p->dwGetId(), 8u);
    EXPECT_DOUBLE_EQ(p->dGetZoom(), 100.0);
    EXPECT_EQ(p->nGetXSource(), 0);
    EXPECT_EQ(p->nGetYSource(), 0);
    EXPECT_EQ(p->nGetLargeurSource(), -1);
    EXPECT_EQ(p->nGetHauteurSource(), -1);
    EXPECT_TRUE(p->bGereClic());
    EXPECT_FALSE(p->bGetTabStop());
    EXPECT_FALSE(p->bPrendFocus());
    EXPECT_FALSE(p->bAscenceurAuto());
    EXPECT_EQ(p->nGetTypeAnimation(), 1);
    EXPECT_EQ(p->nGetReserveB(), 1000);

    void* pObjet = nullptr;
    ASSERT_GE(CObjFactory::xResCreateChamp(CObjFactory::KLL_C_ID_IMAGE, &pObjet), 0);
    ASSERT_NE(pObjet, nullptr);
    CObjet* pcl = static_cast<CObjet*>(pObjet);
    auto* pclImage = dynamic_cast<CChampImage*>(pcl);
    ASSERT_NE(pclImage, nullptr);
    EXPECT_EQ(pclImage->nGetIDObjet(), 8);
    pcl->nRelease();
}

// The type read by the language, the tab order it cannot reach, the event
// tables, the failed initialisation, and the properties of frames and
// animation reached through the object's property slots.
class CImageSansStyle : public CChampImage {
public:
    int hResCreateStyle() override { return -1; }
};

TEST(ChampImage, TypeOrdreEvenementsEtInitialisation) {
    PImage p = pNouveau();
    CAny a;
    p->xGet_PropType(&a, nullptr);
    EXPECT_EQ(nGetINTFromCAny(a), 30001);
    p->SetGereClic(false);
    p->xGet_PropType(&a, nullptr);
    EXPECT_EQ(nGetINTFromCAny(a), 8);
    EXPECT_THROW(p->xSet_PropTabOrder(clEntier(3), nullptr), CXPropNomImplemente);
    EXPECT_THROW(p->xGet_PropTabOrder(&a, nullptr), CXPropNomImplemente);
    EXPECT_TRUE(p->bPCodeInfo(static_cast<eID_FEN_TRAITEMENT>(18), 0));
    EXPECT_TRUE(p->bPCodeInfo(static_cast<eID_FEN_TRAITEMENT>(14), 0));
    EXPECT_FALSE(p->bPCodeInfo(static_cast<eID_FEN_TRAITEMENT>(152), 0));
    EXPECT_TRUE(p->bPCodeInfo(static_cast<eID_FEN_TRAITEMENT>(152), 1));
    EXPECT_TRUE(p->bPCodeInfo(static_cast<eID_FEN_TRAITEMENT>(153), 1));

    auto* q = new CImageSansStyle();
    EXPECT_EQ(static_cast<uint32_t>(q->hResInit()), 0x80004005u);
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(q))->nRelease();

    CObjetAPCodeOBJ* pObjet = p.get();
    pObjet->xSet_PropAnimationInitial(clEntier(1), nullptr);
    EXPECT_TRUE(p->bAnimationInitiale());
    pObjet->xGet_PropNbPage(&a, nullptr);
    EXPECT_EQ(nGetINTFromCAny(a), 0);
}

// ---------------------------------------------------------------------------
// Record

TEST(ChampImage, EnregistrementAllerRetour) {
    PImage p = pNouveau();
    p->SetNomImage(L"ecrit.png");
    p->clGetStyleImage().SetMode(static_cast<eIMG_MODE>(6));
    p->SetOrientationEXIF(true);
    p->SetImageEditable(true);
    p->SetGereClic(false);
    p->SetGestionAutomatiqueAscenseur(true);
    CKVBuffer b;
    p->_vSerialize(b, COptionsSerializeObj{1});
    const size_t nTotal = b.nGetOffset();
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    PImage q = pNouveau();
    q->SetNomImage(L"garde.png");
    ASSERT_EQ(nLit(*q, b), 0u);
    EXPECT_EQ(b.nGetOffset(), nTotal);
    EXPECT_EQ(q->eGetModeAffichage(), 6u);
    EXPECT_TRUE(q->bOrientationEXIF());
    EXPECT_TRUE(q->bImageEditable());
    EXPECT_FALSE(q->bGereClic());
    EXPECT_TRUE(q->bAscenceurAuto());
    EXPECT_EQ(q->nGetLargeurSource(), -1);
    // The written image name is not applied on reading.
    EXPECT_STREQ(q->pszGetNomImage(), L"garde.png");
    EXPECT_FALSE(q->bGetTabStop());
    EXPECT_FALSE(q->bPrendFocus());
}

// Hand-made image records after the control base's part.
class ChampImageVersions : public ::testing::Test {
protected:
    void SetUp() override {
        PImage s = pNouveau();
        s->CChamp::_vSerialize(m_bBase, COptionsSerializeObj{1});
    }
    // Items 1 to 5 of a record of that version with source (3, 4, 50, 60).
    void Debut(CKVBuffer& b, int32_t nVersion) {
        m_bBase.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        b.Set(m_bBase.pbyGetData(), m_bBase.nGetSize());
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_FIN);
        CStyleImage clStyle;
        clStyle.SetMode(static_cast<eIMG_MODE>(5));
        b << nVersion << int32_t{1} << int32_t{3} << int32_t{4} << int32_t{50} << int32_t{60} << CTString(L"nom.png")
          << clStyle;
    }
    CKVBuffer m_bBase;
};

TEST_F(ChampImageVersions, TableDesVersions) {
    // Version 2: the whole picture and mouse priority, whatever the record held.
    {
        CKVBuffer b;
        Debut(b, 2);
        b << int32_t{1};  // initial animation
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        PImage p = pNouveau();
        ASSERT_EQ(nLit(*p, b), 0u);
        EXPECT_EQ(p->nGetXSource(), 3);
        EXPECT_EQ(p->nGetYSource(), 4);
        EXPECT_EQ(p->nGetLargeurSource(), -1);
        EXPECT_EQ(p->nGetHauteurSource(), -1);
        EXPECT_TRUE(p->bPrioritaireEveSourisStocke());
        EXPECT_TRUE(p->bAnimationInitiale());
        EXPECT_TRUE(p->bAnimationActive());
        EXPECT_EQ(p->eGetModeAffichage(), 5u);
        EXPECT_EQ(b.nGetOffset(), b.nGetSize());
    }
    // Version 4: the source size is kept.
    {
        CKVBuffer b;
        Debut(b, 4);
        b << int32_t{0} << int32_t{0};
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        PImage p = pNouveau();
        ASSERT_EQ(nLit(*p, b), 0u);
        EXPECT_EQ(p->nGetLargeurSource(), 50);
        EXPECT_FALSE(p->bPrioritaireEveSourisStocke());
    }
}

// A full version-14 body after the block size; nTypeAnim 0 carries no
// animation-parameter block.
void CorpsV14(CKVBuffer& b, int32_t nTypeAnim, int32_t nRetrait) {
    b << nTypeAnim;
    if (nTypeAnim != 0) b << int32_t{0} << int32_t{4};
    b << int32_t{0};                                 // no nine-image decoration
    b << int32_t{77};                                // reserved A
    b << int32_t{1} << int32_t{0} << int32_t{0};     // automatic bars, two reserved
    b << int32_t{555} << int32_t{0};                 // reserved B, reserved
    b << CStyleAscenseur();
    b << int32_t{0} << 100.0 << 100.0 << int32_t{0};
    b << int32_t{1} << int32_t{1};                   // EXIF, background load
    b << nRetrait << int32_t{1};                     // indent, editable
}

TEST_F(ChampImageVersions, Version14BlocPlusGrandEtTypeAnimationZero) {
    for (int32_t nTypeAnim : {0, 3}) {
        SCOPED_TRACE(nTypeAnim);
        CKVBuffer b;
        Debut(b, 14);
        b << int32_t{1};  // initial animation
        b << int32_t{0};  // mouse priority
        const size_t nPosTaille = b.nGetOffset();
        b << int32_t{0};
        CorpsV14(b, nTypeAnim, 12);
        // What a later writer would add, inside the block.
        b << int32_t{0x11111111} << int32_t{0x22222222};
        const size_t nFin = b.nGetOffset();
        b.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
        b << static_cast<int32_t>(nFin - nPosTaille);
        b.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
        b << int32_t{0x5A5A5A5A};  // what follows the record
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        PImage p = pNouveau();
        ASSERT_EQ(nLit(*p, b), 0u);
        EXPECT_EQ(b.nGetOffset(), nFin);
        EXPECT_EQ(p->nGetTypeAnimation(), nTypeAnim == 0 ? 1 : 3);
        EXPECT_EQ(p->nGetReserveA(), 77);
        EXPECT_EQ(p->nGetReserveB(), 555);
        EXPECT_TRUE(p->bAscenceurAuto());
        EXPECT_TRUE(p->bOrientationEXIF());
        EXPECT_TRUE(p->bChargementTache());
        EXPECT_EQ(p->nGetRetraitColonne(), 12);
        EXPECT_TRUE(p->bImageEditable());
        EXPECT_EQ(p->nGetLargeurSource(), 50);
    }
}

TEST_F(ChampImageVersions, ErreursHorsBornesEtCourt) {
    struct Cas {
        int32_t nVersion;
        bool bCouper;
        unsigned nErreur;
    };
    const Cas tab[] = {{0, false, 10014}, {106, false, 10084}, {14, true, 10011}, {2, true, 10011}};
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.nVersion);
        CKVBuffer b;
        Debut(b, c.nVersion);
        if (c.nVersion == 14) b << int32_t{0} << int32_t{0} << int32_t{400};  // block announced past the end
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        PImage p = pNouveau();
        EXPECT_EQ(nLit(*p, b), c.nErreur);
        // Nothing taken from a refused record.
        EXPECT_EQ(p->nGetXSource(), 0);
        EXPECT_EQ(p->nGetLargeurSource(), -1);
    }
}

// The records of the fixture writer (tests/images.yaml), the image's own
// part alone.
TEST(ChampImage, EnregistrementsDuFixture) {
    struct Cas {
        const char* pszFichier;
        unsigned nErreur;
        size_t nReste;  // bytes left after the record
        int nX, nL, nTypeAnim;
        bool bPrioritaire, bAscAuto;
        int nReserveB;
    };
    const Cas tab[] = {
        {"image14", 0, 0, 5, 70, 1, true, true, 1234},    {"image2", 0, 0, 5, -1, 1, true, false, 1000},
        {"image8", 0, 0, 1, 30, 1, false, true, 9},       {"image14_plus", 0, 4, 1, 3, 1, false, false, 1000},
        {"image14_anim0", 0, 0, 0, -1, 1, false, false, 1000}, {"image0", 10014, 0, 0, -1, 1, false, false, 1000},
        {"image106", 10084, 0, 0, -1, 1, false, false, 1000},  {"image_long", 10011, 0, 0, -1, 1, false, false, 1000},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszFichier);
        std::ifstream fd(std::string(KV_IMAGES_PATH) + "/" + c.pszFichier + ".kvim", std::ios::binary);
        const std::vector<char> ab((std::istreambuf_iterator<char>(fd)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(ab.empty());
        CKVBuffer b;
        b.Set(reinterpret_cast<const uint8_t*>(ab.data()), ab.size());
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        PImage p = pNouveau();
        p->SetNomImage(L"garde.png");
        EXPECT_EQ(nErreur([&] { p->xDeserialiseImage(b); }), c.nErreur);
        if (c.nErreur == 0) EXPECT_EQ(b.nGetSize() - b.nGetOffset(), c.nReste);
        EXPECT_EQ(p->nGetXSource(), c.nX);
        EXPECT_EQ(p->nGetLargeurSource(), c.nL);
        EXPECT_EQ(p->nGetTypeAnimation(), c.nTypeAnim);
        EXPECT_EQ(p->bPrioritaireEveSourisStocke(), c.bPrioritaire);
        EXPECT_EQ(p->bAscenceurAuto(), c.bAscAuto);
        EXPECT_EQ(p->nGetReserveB(), c.nReserveB);
        EXPECT_STREQ(p->pszGetNomImage(), L"garde.png");
        EXPECT_FALSE(p->bGetTabStop());
    }
    // Every field of the current layout, the scroll-bar style included.
    std::ifstream fd(std::string(KV_IMAGES_PATH) + "/image14.kvim", std::ios::binary);
    const std::vector<char> ab((std::istreambuf_iterator<char>(fd)), std::istreambuf_iterator<char>());
    CKVBuffer b;
    b.Set(reinterpret_cast<const uint8_t*>(ab.data()), ab.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    PImage p = pNouveau();
    p->xDeserialiseImage(b);
    EXPECT_EQ(p->nGetYSource(), 6);
    EXPECT_EQ(p->nGetHauteurSource(), 80);
    EXPECT_EQ(p->eGetModeAffichage(), 4u);
    EXPECT_TRUE(p->bAnimationInitiale());
    EXPECT_EQ(p->nGetReserveA(), 77);
    EXPECT_TRUE(p->bOrientationEXIF());
    EXPECT_TRUE(p->bChargementTache());
    EXPECT_EQ(p->nGetRetraitColonne(), 12);
    EXPECT_TRUE(p->bImageEditable());
    auto* pclStyle = dynamic_cast<CStyleAvecAscenseur*>(p->pclGetStyle());
    ASSERT_NE(pclStyle, nullptr);
    EXPECT_EQ(pclStyle->clGetStyleAscenseur().clGetCouleurFleche().nGetValeur(), 0xABCDEFu);
    EXPECT_EQ(pclStyle->clGetStyleAscenseur().nGetMargeFondX(), 3);
    EXPECT_EQ(pclStyle->clGetStyleAscenseur().nGetMargeFondY(), 2);
    // Written again by the control, the record reads back the same.
    CKVBuffer t;
    p->SerialiseImage(t);
    t.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    PImage q = pNouveau();
    q->xDeserialiseImage(t);
    EXPECT_EQ(t.nGetOffset(), t.nGetSize());
    EXPECT_EQ(q->nGetReserveB(), 1234);
    EXPECT_EQ(dynamic_cast<CStyleAvecAscenseur*>(q->pclGetStyle())->clGetStyleAscenseur().clGetCouleurFleche().nGetValeur(),
              0xABCDEFu);
}

// ---------------------------------------------------------------------------
// Display modes and zoom (on real pictures of the painter stand-in)

class ChampImageAffichage : public kvessai::CFixturePeintre {
protected:
    // A picture of w x h pixels (0 x 0: an empty picture).
    static IImagePNT* piImage(int w, int h) {
        IImagePNT* pi = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
        if (!pi || w <= 0 || h <= 0) return pi;
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(0xFF336699u);
        QByteArray ab;
        QBuffer tampon(&ab);
        tampon.open(QIODevice::WriteOnly);
        image.save(&tampon, "PNG");
        if (!pi->bChargeDepuisBuffer(ab.constData(), ab.size(), 2, 0)) {
            pi->Release();
            return nullptr;
        }
        return pi;
    }
    static PImage pAvecImage(int w, int h, int nIntL, int nIntH, uint32_t dwMode = 1) {
        PImage p = pNouveau();
        p->Interieur(nIntL, nIntH);
        p->SetModeAffichage(dwMode);
        IImagePNT* pi = piImage(w, h);
        EXPECT_NE(pi, nullptr);
        p->SetImageFromInterfacePnt(pi);
        if (pi) pi->Release();
        return p;
    }
};

// The rectangle where a picture is drawn, from each mode's rule: the ratio
// (fit, fill or fit without enlarging), then, for modes 6 and 10, the
// centring of the scaled picture in the interior.
TEST_F(ChampImageAffichage, ModesContreLaRegle) {
    struct Cas {
        uint32_t dwMode;
        int pw, ph, w, h;
    };
    const Cas tab[] = {
        {1, 400, 200, 200, 200}, {2, 50, 80, 200, 100},  {3, 400, 200, 200, 200}, {4, 10, 10, 100, 30},
        {5, 400, 200, 200, 200}, {5, 50, 80, 200, 100},  {6, 400, 200, 200, 200}, {6, 50, 80, 200, 100},
        {7, 400, 200, 200, 200}, {8, 50, 80, 200, 100},  {9, 400, 200, 200, 200}, {9, 50, 40, 200, 100},
        {10, 400, 200, 200, 200}, {10, 50, 40, 200, 100}, {10, 300, 100, 150, 200},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::Message() << "mode " << c.dwMode << " " << c.pw << "x" << c.ph << " in " << c.w << "x"
                                        << c.h);
        PImage p = pAvecImage(c.pw, c.ph, c.w, c.h, c.dwMode);
        ASSERT_EQ(p->stGetTailleImageAPI().cx, c.pw);
        ASSERT_EQ(p->stGetTailleImageAPI().cy, c.ph);
        const double rw = double(c.w) / c.pw, rh = double(c.h) / c.ph;
        double r = 1;
        if (c.dwMode == 5 || c.dwMode == 6) r = std::min(rw, rh);
        if (c.dwMode == 7 || c.dwMode == 8) r = std::max(rw, rh);
        if (c.dwMode == 9 || c.dwMode == 10) r = std::min({1.0, rw, rh});
        EXPECT_DOUBLE_EQ(p->_dCalculRapportHomothetie(c.dwMode), r);
        // Expected top-left corner of the drawn picture.
        int x = 0, y = 0;
        const bool bCentre = c.dwMode == 6 || (c.dwMode == 10 && !(c.w >= c.pw && c.h >= c.ph));
        if (bCentre) {
            const int dw = int(std::lround(c.pw * r)), dh = int(std::lround(c.ph * r));
            x = (c.w - dw) / 2;
            y = (c.h - dh) / 2;
        }
        const tagPOINT o = p->_stGetPointHGDessinImage();
        EXPECT_NEAR(o.x, x, 1);
        EXPECT_NEAR(o.y, y, 1);
        // The portion is the whole picture.
        tagRECT rc{};
        p->GetPortionAffiche(&rc);
        EXPECT_EQ(rc.right - rc.left, c.pw);
        EXPECT_EQ(rc.bottom - rc.top, c.ph);
    }
}

TEST_F(ChampImageAffichage, ZoomEtDemandesDAjustement) {
    PImage p = pAvecImage(400, 200, 200, 200);
    p->xSet_PropZoom(clReel(-1));
    EXPECT_DOUBLE_EQ(p->dGetZoom(), 50.0);
    EXPECT_FALSE(p->bZoomExplicite());
    p->xSet_PropZoom(clReel(-3));  // fit the width, the height fits: no bar
    EXPECT_DOUBLE_EQ(p->dGetZoom(), 50.0);
    p->xSet_PropZoom(clReel(-2));  // fit the height: a horizontal bar would show
    const double dAttendu = (200.0 - p->vnGetHauteurAscenceurH()) / 200.0 * 100.0;
    EXPECT_DOUBLE_EQ(p->dGetZoom(), dAttendu);
    // -4: nothing changes but the zoom counts as explicit.
    p->xSet_PropZoom(clReel(-4));
    EXPECT_DOUBLE_EQ(p->dGetZoom(), dAttendu);
    EXPECT_TRUE(p->bZoomExplicite());
    p->xSet_PropZoom(clReel(250));
    CAny r;
    p->xGet_PropZoom(&r);
    EXPECT_DOUBLE_EQ(dGetDOUBLEFromCAny(r), 250.0);
    EXPECT_TRUE(p->bZoomExplicite());
    double dX = 0, dY = 0;
    p->clGetStyleImage().GetEchellePerso(&dX, &dY);
    EXPECT_DOUBLE_EQ(dX, 2.5);
}

// An empty or failed picture keeps zoom 100 and every ratio is 0: nothing
// divides by its size.
TEST_F(ChampImageAffichage, ImageVideGardeZoom100) {
    PImage p = pAvecImage(0, 0, 200, 200, 6);
    ASSERT_NE(p->piGetImage(), nullptr);
    EXPECT_EQ(p->stGetTailleImageAPI().cx, 0);
    EXPECT_DOUBLE_EQ(p->_dCalculRapportHomothetie(6), 0.0);
    EXPECT_DOUBLE_EQ(p->_dCalculRapportHomothetie(7), 0.0);
    for (double d : {-1.0, -2.0, -3.0}) {
        p->xSet_PropZoom(clReel(d));
        EXPECT_DOUBLE_EQ(p->dGetZoom(), 100.0) << d;
    }
    const tagPOINT o = p->_stGetPointHGDessinImage();
    EXPECT_EQ(o.x, 0);
    EXPECT_EQ(o.y, 0);
    int x, y, w, h;
    p->GetPortionAfficheeXYLH(&x, &y, &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    // No picture at all: ratio 1.
    PImage q = pNouveau();
    q->Interieur(100, 100);
    EXPECT_DOUBLE_EQ(q->_dCalculRapportHomothetie(6), 1.0);
    q->xSet_PropZoom(clReel(-1));
    EXPECT_DOUBLE_EQ(q->dGetZoom(), 100.0);
}

// A control smaller than its scroll bar, fitted to a wide picture: the
// area left to fit is nothing or less, and the zoom stays 100, as with an
// empty picture, down to the style's scale.
TEST_F(ChampImageAffichage, AjustementSansPlaceGardeZoom100) {
    struct Cas {
        int pw, ph;
        double dDemande;  // -2 fits the height, -3 the width
    };
    for (const Cas& c : {Cas{1000, 100, -2}, Cas{100, 1000, -3}}) {
        PImage p = pAvecImage(c.pw, c.ph, 10, 10);
        p->SetGestionAutomatiqueAscenseur(true);
        ASSERT_GE(c.dDemande == -2 ? p->vnGetHauteurAscenceurH() : p->vnGetLargeurAscenceurV(), 10);
        p->xSet_PropZoom(clReel(c.dDemande));
        EXPECT_DOUBLE_EQ(p->dGetZoom(), 100.0) << c.dDemande;
        double dX = 0, dY = 0;
        p->clGetStyleImage().GetEchellePerso(&dX, &dY);
        EXPECT_DOUBLE_EQ(dX, 1.0) << c.dDemande;
        EXPECT_DOUBLE_EQ(dY, 1.0) << c.dDemande;
    }
}

TEST_F(ChampImageAffichage, PortionAffichee) {
    PImage p = pAvecImage(400, 400, 200, 200);
    // Without automatic scroll bars the property does nothing.
    p->xSet_PropPortionAffichee(clRect(0, 0, 100, 100), nullptr);
    EXPECT_DOUBLE_EQ(p->dGetZoom(), 100.0);
    p->SetGestionAutomatiqueAscenseur(true);
    p->SetPortionAffiche(tagRECT{0, 0, 200, 200});
    // A zero width is ignored.
    p->xSet_PropPortionAffichee(clRect(10, 10, 0, 50), nullptr);
    EXPECT_DOUBLE_EQ(p->dGetZoom(), 100.0);
    // (0, 0, 100, 50) takes the view's square shape: (0, 0, 100, 100), zoom 200.
    p->xSet_PropPortionAffichee(clRect(0, 0, 100, 50), nullptr);
    EXPECT_DOUBLE_EQ(p->dGetZoom(), 200.0);
    CAny r;
    p->xGet_PropPortionAffichee(&r, nullptr);
    CObjetRectangle rc{};
    ASSERT_TRUE(CAny_KLRECTANGLE::s_bGetDirect(rc, r));
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 100);   // width
    EXPECT_EQ(rc.bottom, 100);  // height
    // The getter never reports more than the picture.
    p->xSet_PropZoom(clReel(10), nullptr);
    int x, y, w, h;
    p->GetPortionAfficheeXYLH(&x, &y, &w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 400);
    // ... nor more than one state image.
    p->clGetStyleImage().SetNbImageEtat(4, 2);
    p->GetPortionAfficheeXYLH(&x, &y, &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 200);
}

// What the view draws of a zoomed and scrolled picture: the part the
// interior holds at the zoom from the scroll position, drawn at the zoom
// (the portion itself runs on to the picture's edge); a part cut by the
// edge is drawn at the zoom too, not stretched. Without automatic bars the
// whole portion goes to the painter, which scales it by the mode.
TEST_F(ChampImageAffichage, DessinDeLaPartieZoomee) {
    PImage p = pAvecImage(400, 400, 200, 200);
    p->SetGestionAutomatiqueAscenseur(true);
    p->xSet_PropZoom(clReel(200));
    auto sPartie = [&](const tagRECT& rcPortion) {
        p->SetPortionAffiche(rcPortion);
        const std::string s = sJournalDessin(200, 200, [&](CInfoDessin& i) { p->DrawRect(i, tagRECT{0, 0, 200, 200}); });
        const std::vector<std::string> v = kvessai::vLignesJournal(s, "DessineImagePartie");
        if (v.size() != 1) return std::string("lines: ") + std::to_string(v.size());
        // The last two fields: the source part and the destination.
        const size_t n = v[0].rfind(' ');
        const size_t m = v[0].rfind(' ', n - 1);
        return v[0].substr(m + 1);
    };
    EXPECT_EQ(sPartie(tagRECT{50, 60, 400, 400}), "50,60,100,100 0,0,200,200");
    EXPECT_EQ(sPartie(tagRECT{350, 0, 400, 400}), "350,0,50,100 0,0,100,200");
    p->SetGestionAutomatiqueAscenseur(false);
    p->SetZoom(100);
    EXPECT_EQ(sPartie(tagRECT{0, 0, 400, 400}), "0,0,400,400 0,0,200,200");
}

TEST_F(ChampImageAffichage, RectangleSource) {
    PImage p = pAvecImage(100, 80, 200, 200);
    EXPECT_EQ(nErreur([&] { p->xSet_PropXSource(clEntier(-1), nullptr); }), 10081u);
    EXPECT_EQ(nErreur([&] { p->xSet_PropYSource(clEntier(-1), nullptr); }), 10082u);
    EXPECT_EQ(nErreur([&] { p->xSet_PropLargeurSource(clEntier(-2), nullptr); }), 10095u);
    EXPECT_EQ(nErreur([&] { p->xSet_PropHauteurSource(clEntier(-2), nullptr); }), 10096u);
    p->xSet_PropXSource(clEntier(10), nullptr);
    p->xSet_PropYSource(clEntier(20), nullptr);
    p->xSet_PropLargeurSource(clEntier(200), nullptr);  // past the edge: clipped
    tagRECT rc{};
    p->GetPortionAffiche(&rc);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 20);
    EXPECT_EQ(rc.right, 100);
    EXPECT_EQ(rc.bottom, 80);
    CAny r;
    p->xGet_PropLargeurSource(&r, nullptr);
    EXPECT_EQ(nGetINTFromCAny(r), 200);
}

TEST(ChampImage, ValeursDuModeEnLangage) {
    uint32_t dw = 0;
    ASSERT_TRUE(CChampImage::sbConvertImageModeKLVersImg(72 | 0x200000, &dw));
    EXPECT_EQ(dw, 0x200006u);
    ASSERT_TRUE(CChampImage::sbConvertImageModeKLVersImg(9 | 0x50000, &dw));
    EXPECT_EQ(dw, 10u);
    ASSERT_TRUE(CChampImage::sbConvertImageModeKLVersImg(9 | 0x50000 | 0x200000, &dw));
    EXPECT_EQ(dw, 0x20000Au);
    EXPECT_FALSE(CChampImage::sbConvertImageModeKLVersImg(24, &dw));
    EXPECT_FALSE(CChampImage::sbConvertImageModeKLVersImg(0, &dw));
    for (int n : {78, 67, 69, 77, 72, 5, 7, 8, 9, 10}) {
        ASSERT_TRUE(CChampImage::sbConvertImageModeKLVersImg(n, &dw));
        EXPECT_EQ(CChampImage::snConvertImageModeImgVersKL(dw), n);
    }
    PImage p = pNouveau();
    EXPECT_EQ(nErreur([&] { p->xSet_PropImageMode(clEntier(24), nullptr); }), 10080u);
    CAny a;
    SetCAnyTexte(&a, L"72");
    EXPECT_EQ(nErreur([&] { p->xSet_PropImageMode(a, nullptr); }), 10080u);
    p->xSet_PropImageMode(clEntier(72 | 0x200000), nullptr);
    EXPECT_EQ(p->eGetModeAffichage(), 0x200006u);
    CAny r;
    p->xGet_PropImageMode(&r, nullptr);
    EXPECT_EQ(nGetINTFromCAny(r), 72 | 0x200000);
}

// A control without window counts as in edit mode: the scrollable size is
// checked on a control of a window that is not, then in edit mode.
TEST_F(ChampImageAffichage, TailleDefilableEtPointImage) {
    CFenPrincipale clFen;
    PImage p = pAvecImage(400, 300, 200, 100, 1);
    p->SetFenetrePrincipale(&clFen);
    tagSIZE st{};
    p->vAscAuto_GetTailleZoneTotale(&st);
    EXPECT_EQ(st.cx, 400);
    EXPECT_EQ(st.cy, 300);
    p->SetZoom(50);
    p->vAscAuto_GetTailleZoneTotale(&st);
    EXPECT_EQ(st.cx, 200);
    EXPECT_EQ(st.cy, 150);
    p->SetModeAffichage(3);
    p->vAscAuto_GetTailleZoneTotale(&st);
    EXPECT_EQ(st.cx, 200);
    EXPECT_EQ(st.cy, 100);
    // A client point at zoom 50 is twice as far in the picture.
    p->SetModeAffichage(1);
    const tagPOINT pt = p->ConvertPointClientToOriginImage(tagPOINT{30, 11});
    EXPECT_EQ(pt.x, 60);
    EXPECT_EQ(pt.y, 22);
    p->SetFenetrePrincipale(nullptr);
}

// In edit mode the scrollable size is ten times the interior, whatever the
// zoom and the picture's size; modes 3 and 4 and a control without picture
// keep the interior.
TEST_F(ChampImageAffichage, TailleDefilableEnModeEdition) {
    CFenPrincipale clFen;
    clFen.SetModeEdition(true);
    PImage p = pAvecImage(400, 300, 200, 100, 1);
    p->SetFenetrePrincipale(&clFen);
    tagSIZE st{};
    for (double dZoom : {100.0, 37.5, 400.0}) {
        p->SetZoom(dZoom);
        p->vAscAuto_GetTailleZoneTotale(&st);
        EXPECT_EQ(st.cx, 2000) << dZoom;
        EXPECT_EQ(st.cy, 1000) << dZoom;
    }
    for (uint32_t dwMode : {3u, 4u}) {
        p->SetModeAffichage(dwMode);
        p->vAscAuto_GetTailleZoneTotale(&st);
        EXPECT_EQ(st.cx, 200) << dwMode;
        EXPECT_EQ(st.cy, 100) << dwMode;
    }
    p->SetModeAffichage(6);
    p->vAscAuto_GetTailleZoneTotale(&st);
    EXPECT_EQ(st.cx, 2000);
    // Leaving edit mode: mode 6 without explicit zoom scrolls over the interior.
    clFen.SetModeEdition(false);
    p->vAscAuto_GetTailleZoneTotale(&st);
    EXPECT_EQ(st.cx, 200);
    EXPECT_EQ(st.cy, 100);
    PImage q = pNouveau();
    q->Interieur(50, 40);
    q->SetFenetrePrincipale(&clFen);
    clFen.SetModeEdition(true);
    q->vAscAuto_GetTailleZoneTotale(&st);
    EXPECT_EQ(st.cx, 50);
    EXPECT_EQ(st.cy, 40);
    p->SetFenetrePrincipale(nullptr);
    q->SetFenetrePrincipale(nullptr);
}

// Before the widget is made the control prepares its scroll bars: with
// automatic scroll bars (and then it takes the focus) or in edit mode only.
TEST(ChampImage, PreparationDesAscenseurs) {
    CFenPrincipale clFen;
    struct Cas {
        bool bAuto, bEdition, bBarres, bFocus;
    };
    const Cas tab[] = {{false, false, false, false}, {true, false, true, true}, {false, true, true, false}};
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::Message() << c.bAuto << c.bEdition);
        clFen.SetModeEdition(c.bEdition);
        PImage p = pNouveau();
        p->SetFenetrePrincipale(&clFen);
        p->SetGestionAutomatiqueAscenseur(c.bAuto);
        p->vPreCreate();
        EXPECT_EQ(p->pclGetAscenseurV() != nullptr, c.bBarres);
        EXPECT_EQ(p->pclGetAscenseurH() != nullptr, c.bBarres);
        EXPECT_EQ(p->bPrendFocus(), c.bFocus);
        p->SetFenetrePrincipale(nullptr);
    }
}

}  // namespace essai_champimage
