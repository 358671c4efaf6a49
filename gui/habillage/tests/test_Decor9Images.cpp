// The nine-image decoration: its record (written, read back, cut short),
// the cutting and the margins scaled at 120 and 144 dpi, DeplacePoint and
// the repaint zones of a resize, the slow-drawing warning, the aggregate by
// raw slot, the parts drawn on the painter stand-in's recording back end
// (positions exact: the 40 x 40 case, the state cell, tiles at 120 dpi,
// hidden parts and the background) and one frame from the raster back end
// against a golden picture computed by images/make_decor9.py.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/Decor9Images.h"
#include "host/services/HostServices.h"
#include "gui/draw/tests/ApiPeintreEssai.h"

// A named namespace: the test sources are compiled in unity batches.
namespace essai_decor9 {

const std::filesystem::path g_repImages = std::filesystem::path(__FILE__).parent_path() / "images";

// Little-endian 32-bit words.
std::vector<uint8_t> Mots(std::initializer_list<int32_t> l) {
    std::vector<uint8_t> v;
    for (int32_t n : l)
        for (int i = 0; i < 4; ++i) v.push_back(uint8_t(uint32_t(n) >> (8 * i)));
    return v;
}

std::vector<uint8_t> Octets(const CKVBuffer& b) { return {b.pbyGetData(), b.pbyGetData() + b.nGetSize()}; }

bool bEgal(const tagRECT& a, const tagRECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::string sRect(const tagRECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

using CApiPeintre = kvessai::CApiPeintre;

class Decor9Images : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_api.pfnSetRendu && m_api.pfnJournal && m_api.pfnImage) << dlerror();
        m_piMain = static_cast<IMainPnt*>(kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr));
        ASSERT_NE(m_piMain, nullptr);
    }
    void TearDown() override {
        m_api.pfnSetRendu(-1);
        if (m_piMain) m_piMain->ReleaseMainPnt();
    }
    // A painter of the back end (one reference).
    IPeintre* piPeintre(int eRendu, int w, int h) {
        m_api.pfnSetRendu(eRendu);
        IPeintre* pi = m_piMain->piCreePeintreHorsEcran(w, h, 0, 0);
        m_api.pfnSetRendu(-1);
        return pi;
    }
    // An opaque image of that size (one reference), or one loaded from a file.
    IImagePNT* piImage(int w, int h) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(0xFF336699u);
        const std::string sChemin = (std::filesystem::temp_directory_path() /
                                     ("kv_decor9_" + std::to_string(getpid()) + ".png")).string();
        if (!image.save(QString::fromStdString(sChemin), "PNG")) return nullptr;
        IImagePNT* pi = piImage(std::filesystem::path(sChemin));
        std::filesystem::remove(sChemin);
        return pi;
    }
    IImagePNT* piImage(const std::filesystem::path& chemin) {
        IImagePNT* pi = m_piMain->piCreeImageVide();
        if (pi && !pi->bChargeFichier(chemin.wstring().c_str(), 2, nullptr)) {
            pi->Release();
            return nullptr;
        }
        return pi;
    }
    // The drawing's journal lines.
    std::string sJournal(IPeintre* pi) { return m_api.pfnJournal(pi); }

    static inline CApiPeintre m_api;
    IMainPnt* m_piMain = nullptr;
};

TEST_F(Decor9Images, EnregistrementEcritEtRelu) {
    CDecor9Images d;
    CKVBuffer b;
    b << d;
    const std::vector<uint8_t> attendu = Mots({701, 30, 30, 20, 50, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_EQ(Octets(b), attendu);

    // Read into a changed decoration at 120 dpi: the defaults come back, at 96 dpi.
    CDecor9Images r;
    r.SetZoneDecoupage({1, 2, 3, 4});
    const int anCache[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    r.SetTabbImageVisible(anCache);
    r.ChangeTailleDestPourGrandePolice(120, 120);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    b >> r;
    EXPECT_EQ(b.nGetOffset(), attendu.size());
    EXPECT_TRUE(r.bEstEgalA(&d));
    EXPECT_TRUE(bEgal(r.stGetMargesDestination(), {30, 20, 30, 50}));
    EXPECT_EQ(r.nGetDPI(), 96);
    EXPECT_EQ(r.eGetModeCoin(), IMG_MODE_NORMAL);

    struct Cas {
        const char* pszNom;
        std::vector<uint8_t> v;
        unsigned nErreur;
        tagRECT stZone;  // left, top, right, bottom after the read
    };
    const Cas cas[] = {
        // The version is not examined.
        {"version 0", Mots({0, 5, 6, 7, 8, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}), 0, {5, 7, 6, 8}},
        {"version 9999", Mots({9999, -3, 6, 7, 8, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), 0, {-3, 7, 6, 8}},
        {"cut in the flags", Mots({701, 5, 6, 7, 8, 0, 0}), 10011, {1, 2, 3, 4}},
        {"one byte short", std::vector<uint8_t>(67, 0), 10011, {1, 2, 3, 4}},
        {"empty", {}, 10011, {1, 2, 3, 4}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CKVBuffer e;
        e.SetAll(c.v.data(), c.v.size());
        CDecor9Images x;
        x.SetZoneDecoupage({1, 2, 3, 4});
        unsigned nErreur = 0;
        try {
            e >> x;
        } catch (const CXError& err) {
            nErreur = err.nGetUserErrorCode();
        }
        EXPECT_EQ(nErreur, c.nErreur);
        EXPECT_EQ(e.nGetOffset(), c.v.size());  // at the end, read or not
        tagRECT st;
        x.GetZoneDecoupage(&st);
        EXPECT_TRUE(bEgal(st, c.stZone)) << sRect(st);
    }
}

TEST_F(Decor9Images, DecoupageEtResolution) {
    CDecor9Images d;
    d.SetZoneDecoupage({-5, 20, 30, 50});
    tagRECT st;
    d.GetZoneDecoupage(&st);
    EXPECT_TRUE(bEgal(st, {0, 20, 30, 50})) << sRect(st);

    // 120 dpi: rounded to nearest, halves away from zero; height and centre repeats off.
    d.SetZoneDecoupage({30, 20, 30, 50});
    d.ChangeTailleDestPourGrandePolice(120, 120);
    EXPECT_TRUE(bEgal(d.stGetMargesDestination(), {38, 25, 38, 63})) << sRect(d.stGetMargesDestination());
    EXPECT_EQ(d.eGetModeCoin(), IMG_MODE_ETIRE);
    EXPECT_TRUE(d.bGetLargeurRepete());
    EXPECT_FALSE(d.bGetHauteurRepete());
    EXPECT_FALSE(d.bGetCentreRepete());
    // Back at 96: the margins as they are, the repeats stay off.
    d.ChangeTailleDestPourGrandePolice(96, 96);
    EXPECT_TRUE(bEgal(d.stGetMargesDestination(), {30, 20, 30, 50}));
    EXPECT_EQ(d.eGetModeCoin(), IMG_MODE_NORMAL);
    EXPECT_FALSE(d.bGetHauteurRepete());
    // A vertical dpi of 0 is the horizontal one; either at 96 keeps the margins.
    d.ChangeTailleDestPourGrandePolice(144, 0);
    EXPECT_TRUE(bEgal(d.stGetMargesDestination(), {45, 30, 45, 75}));
    d.ChangeTailleDestPourGrandePolice(144, 96);
    EXPECT_TRUE(bEgal(d.stGetMargesDestination(), {30, 20, 30, 50}));
    EXPECT_EQ(d.nGetDPI(), 144);

    // A top band tiled both ways keeps its repeats.
    CDecor9Images bande;
    bande.SetZoneDecoupage({0, 10, 0, 0});
    bande.ChangeTailleDestPourGrandePolice(120, 120);
    EXPECT_TRUE(bande.bGetHauteurRepete());
    EXPECT_TRUE(bande.bGetCentreRepete());

    // Copies: cutting, repeats and visibility, then 96 dpi.
    CDecor9Images c;
    c.ChangeTailleDestPourGrandePolice(120, 120);
    c.CopieFrom(&d);
    c.CopieFrom(nullptr);
    EXPECT_TRUE(c.bEstEgalA(&d));
    EXPECT_FALSE(c.bEstEgalA(nullptr));
    EXPECT_EQ(c.nGetDPI(), 96);
    EXPECT_TRUE(bEgal(c.stGetMargesDestination(), {30, 20, 30, 50}));

    // Geometry answers.
    EXPECT_TRUE(bEgal(d.stGetRectCentre({0, 0, 100, 100}), {30, 20, 70, 50}));
    EXPECT_TRUE(d.bBordCompletementAffiche(61, 71));
    EXPECT_FALSE(d.bBordCompletementAffiche(60, 71));
    const int anSansCentre[9] = {1, 1, 1, 1, 0, 1, 1, 1, 1};
    d.SetTabbImageVisible(anSansCentre);
    EXPECT_TRUE(d.bZoneCentralAffichee(50));
    EXPECT_FALSE(d.bZoneCentralAffichee(51));

    // States: columns of 0 become 1, the row kept within the rows.
    d.SetModeMultiEtat(0, 0, 3, 7);
    EXPECT_EQ(d.nGetNbColonne(), 1);
    EXPECT_EQ(d.nGetLigne(), 2);
}

TEST_F(Decor9Images, DeplacePointEtZonesARedessiner) {
    CDecor9Images d;  // margins 30, 30, 20, 50
    struct Cas {
        tagPOINT pt;
        int nAL, nAH, nNL, nNH;
        tagPOINT attendu;
    };
    const Cas cas[] = {
        {{50, 10}, 100, 100, 200, 100, {100, 10}},   // 30 + 20 x 140 / 40
        {{29, 19}, 100, 100, 200, 300, {29, 19}},    // before the margins: stays
        {{70, 50}, 100, 100, 200, 300, {170, 250}},  // at old size less the margin: moves
        {{40, 30}, 100, 100, 50, 100, {28, 30}},     // 30 + 10 x -10 / 40, truncated toward zero
        {{40, 60}, 50, 60, 150, 160, {140, 160}},    // no middle in the old size: moves
    };
    for (const Cas& c : cas) {
        tagPOINT pt{};
        d.DeplacePoint(c.pt, &pt, c.nAL, c.nAH, c.nNL, c.nNH);
        EXPECT_EQ(pt.x, c.attendu.x) << c.pt.x;
        EXPECT_EQ(pt.y, c.attendu.y) << c.pt.y;
    }

    struct CFenetre {
        std::vector<std::string> as;
        void Invalidate(const tagRECT* p, unsigned n) { as.push_back(sRect(*p) + " " + std::to_string(n)); }
    };
    const int anSansCentre[9] = {1, 1, 1, 1, 0, 1, 1, 0, 1};
    struct CasZone {
        bool bLargeur, bHauteur, bCentreVisible;
        int nAL, nAH, nNL, nNH;
        std::vector<std::string> attendu;
    };
    const CasZone zones[] = {
        {true, true, true, 100, 80, 200, 80, {"70,0,200,80 512"}},
        {true, true, true, 200, 80, 100, 80, {"70,0,100,80 512"}},
        {false, true, true, 100, 80, 200, 80, {"30,0,200,80 512"}},
        // Centre hidden: the right band, then the top band (part 8 hidden: no bottom band).
        {false, true, false, 100, 80, 200, 80, {"70,0,200,80 512", "30,0,200,20 512"}},
        {true, true, true, 100, 80, 100, 120, {"0,30,100,120 512"}},
        {true, false, true, 100, 80, 100, 120, {"0,20,100,120 512"}},
        {true, false, false, 100, 80, 100, 120, {"0,30,100,120 512", "0,20,30,120 512", "70,20,100,120 512"}},
        {true, true, true, 100, 80, 100, 80, {}},
    };
    for (const CasZone& c : zones) {
        CDecor9Images z;
        z.SetLargeurRepete(c.bLargeur);
        z.SetHauteurRepete(c.bHauteur);
        if (!c.bCentreVisible) z.SetTabbImageVisible(anSansCentre);
        CFenetre f;
        z.GestionResize(&f, c.nAL, c.nAH, c.nNL, c.nNH);
        EXPECT_EQ(f.as, c.attendu) << (&c - zones);
    }
    d.GestionResize(static_cast<CFenetre*>(nullptr), 1, 1, 2, 2);
}

TEST_F(Decor9Images, DessinLent) {
    struct Cas {
        int w, h;
        tagRECT stMarges;
        bool bCentreRepete, bCentreVisible;
        bool bLent;
    };
    const Cas cas[] = {
        {8, 24, {2, 2, 2, 2}, true, true, true},    // centre 4 x 20
        {8, 24, {2, 2, 2, 2}, false, true, false},  // stretched
        {8, 24, {2, 2, 2, 2}, true, false, false},  // hidden
        {5, 5, {2, 2, 2, 2}, true, true, false},    // 1 x 1
        {12, 12, {2, 2, 2, 2}, true, true, false},  // 8 x 8
        {4, 24, {2, 2, 2, 2}, true, true, false},   // no centre
        {40, 9, {2, 2, 2, 2}, true, true, true},    // 36 x 5
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(&c - cas);
        IImagePNT* pi = piImage(c.w, c.h);
        ASSERT_NE(pi, nullptr);
        CDecor9Images d;
        EXPECT_FALSE(d.bTropLentADessiner(nullptr));  // no image
        d.SetImageBase(pi, L"image");
        pi->Release();
        d.SetZoneDecoupage(c.stMarges);
        d.SetCentreRepete(c.bCentreRepete);
        if (!c.bCentreVisible) {
            const int an[9] = {1, 1, 1, 1, 0, 1, 1, 1, 1};
            d.SetTabbImageVisible(an);
        }
        CTString s;
        EXPECT_EQ(d.bTropLentADessiner(&s), c.bLent);
        if (c.bLent) {
            ASSERT_NE(s.pszGet(), nullptr);  // message 10572 with the sizes
            const std::wstring sAttendu = std::to_wstring(c.w - 4) + L" x " + std::to_wstring(c.h - 4);
            EXPECT_NE(std::wstring(s.pszGet()).find(sAttendu), std::wstring::npos) << s.pszGet();
        }
    }
}

TEST_F(Decor9Images, AgregatParSlots) {
    auto* d = new CDecor9Images;
    auto* pi = static_cast<IDecor9Images*>(d->pIQueryInterface());
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(d->nGetRefCount(), 2);
    auto** t = *reinterpret_cast<void***>(pi);
    EXPECT_EQ(reinterpret_cast<CDecor9Images* (*)(IDecor9Images*)>(t[3])(pi), d);
    reinterpret_cast<void (*)(IDecor9Images*, tagRECT)>(t[4])(pi, tagRECT{1, -2, 3, 4});
    tagRECT st{};
    reinterpret_cast<void (*)(IDecor9Images*, tagRECT*)>(t[5])(pi, &st);
    EXPECT_TRUE(bEgal(st, {1, 0, 3, 4})) << sRect(st);
    using FnSet = void (*)(IDecor9Images*, int);
    using FnGet = bool (*)(IDecor9Images*);
    reinterpret_cast<FnSet>(t[6])(pi, 0);
    reinterpret_cast<FnSet>(t[8])(pi, 0);
    EXPECT_FALSE(reinterpret_cast<FnGet>(t[9])(pi));
    EXPECT_TRUE(reinterpret_cast<FnGet>(t[10])(pi));
    EXPECT_FALSE(reinterpret_cast<FnGet>(t[11])(pi));
    reinterpret_cast<FnSet>(t[7])(pi, 0);
    EXPECT_FALSE(d->bGetHauteurRepete());
    const int an[9] = {1, 0, 1, 0, 1, 0, 1, 0, 1};
    reinterpret_cast<void (*)(IDecor9Images*, const int*)>(t[12])(pi, an);
    int anLu[9] = {};
    reinterpret_cast<void (*)(IDecor9Images*, int*)>(t[13])(pi, anLu);
    EXPECT_EQ(std::vector<int>(anLu, anLu + 9), std::vector<int>(an, an + 9));
    reinterpret_cast<void (*)(IDecor9Images*)>(t[1])(pi);  // AddRef
    EXPECT_EQ(reinterpret_cast<int (*)(IDecor9Images*)>(t[2])(pi), 2);
    EXPECT_EQ(reinterpret_cast<int (*)(IDecor9Images*)>(t[2])(pi), 1);
    EXPECT_EQ(d->nRelease(), 0);  // the decoration and its aggregate go (ASan checks)
}

TEST_F(Decor9Images, PartiesSurLeJournal) {
    IImagePNT* piImg = piImage(90, 90);
    ASSERT_NE(piImg, nullptr);

    // 40 x 40 with margins 30, 30, 20, 50: only the corners, the right ones
    // from x = 30, the bottom ones from y = 20; at the point (10, 0) with the
    // context's offset (1, 2).
    {
        IPeintre* pi = piPeintre(1, 100, 100);
        ASSERT_NE(pi, nullptr);
        CInfoDessin info(pi);
        info.AjouterOffset(1, 2);
        CDecor9Images d;
        d.SetImageBase(piImg, nullptr);
        d.DrawAt(info, {10, 0}, 40, 40, CCouleur(0xFFFFFFFFu));
        EXPECT_EQ(sJournal(pi),
                  "DessineImagePartie I:90x90 S:1,1 0,0,30,20 11,2,30,20\n"
                  "DessineImagePartie I:90x90 S:1,1 60,0,30,20 41,2,10,20\n"
                  "DessineImagePartie I:90x90 S:1,1 0,40,30,50 11,22,30,20\n"
                  "DessineImagePartie I:90x90 S:1,1 60,40,30,50 41,22,10,20\n");
        // Sizes below 1 draw nothing.
        d.DrawAt(info, {0, 0}, 0, 40, CCouleur(0));
        d.Draw9Img(info, 40, -1, CCouleur(0));
        pi->Release();
    }

    // Column 2 of 3: the cell starts at 2 x 90 / 3; the edges tiled (mode 4),
    // stretched ones smoothed (the stand-in's images take that renderer), the
    // hidden centre gives the background, as do corners smaller than their place.
    {
        IPeintre* pi = piPeintre(1, 100, 100);
        ASSERT_NE(pi, nullptr);
        CInfoDessin info(pi);
        CDecor9Images d;
        d.SetImageBase(piImg, nullptr);
        d.SetModeMultiEtat(3, 2, 1, 0);
        d.SetZoneDecoupage({10, 10, 10, 10});
        d.SetHauteurRepete(false);
        const int an[9] = {1, 1, 1, 1, 0, 1, 1, 1, 1};
        d.SetTabbImageVisible(an);
        d.Draw9Img(info, 40, 30, CCouleur(0x0000FF));
        EXPECT_EQ(d.clGetCouleurFond().nGetValeur(), 0x0000FFu);
        EXPECT_EQ(sJournal(pi),
                  "DessineImagePartie I:90x90 S:1,1 60,0,10,10 0,0,10,10\n"
                  "DessineImagePartie I:90x90 S:4,1 70,0,10,10 10,0,20,10\n"
                  "DessineImagePartie I:90x90 S:1,1 80,0,10,10 30,0,10,10\n"
                  "DessineImagePartie I:90x90 S:2097155,1 60,10,10,70 0,10,10,10\n"
                  "RemplitRectangle B:0,#ff0000ff P:- 10,10,20,10\n"
                  "DessineImagePartie I:90x90 S:2097155,1 80,10,10,70 30,10,10,10\n"
                  "DessineImagePartie I:90x90 S:1,1 60,80,10,10 0,20,10,10\n"
                  "DessineImagePartie I:90x90 S:4,1 70,80,10,10 10,20,20,10\n"
                  "DessineImagePartie I:90x90 S:1,1 80,80,10,10 30,20,10,10\n");
        pi->Release();
    }

    // 120 dpi, margins 10 (13 scaled) of a 30 x 30 image: the top and bottom
    // edges as tiles 10 wide stretched to their height, the last one cut;
    // everything high quality.
    {
        IImagePNT* piPetite = piImage(30, 30);
        ASSERT_NE(piPetite, nullptr);
        IPeintre* pi = piPeintre(1, 100, 100);
        ASSERT_NE(pi, nullptr);
        CInfoDessin info(pi);
        CDecor9Images d;
        d.SetImageBase(piPetite, nullptr);
        piPetite->Release();
        d.SetZoneDecoupage({10, 10, 10, 10});
        d.ChangeTailleDestPourGrandePolice(120, 120);
        const int an[9] = {1, 1, 0, 0, 0, 0, 0, 0, 0};
        d.SetTabbImageVisible(an);
        d.Draw9Img(info, 50, 40, CCouleur(0xFF000000u));
        EXPECT_EQ(sJournal(pi),
                  "DessineImagePartie I:30x30 S:2097155,1 0,0,10,10 0,0,13,13\n"
                  "DessineImagePartie I:30x30 S:2097155,1 10,0,10,10 13,0,10,13\n"
                  "DessineImagePartie I:30x30 S:2097155,1 10,0,10,10 23,0,10,13\n"
                  "DessineImagePartie I:30x30 S:2097155,1 10,0,4,10 33,0,4,13\n");
        pi->Release();
    }

    // A simple image: one state of three drawn once at the top-left, as it
    // is; at 72 dpi inside the destination's clip (moved by the offset).
    {
        IPeintre* pi = piPeintre(1, 100, 100);
        ASSERT_NE(pi, nullptr);
        CInfoDessin info(pi);
        info.AjouterOffset(3, 4);
        CDecor9Images d;
        d.SetImageBase(piImg, nullptr);
        d.SetModeMultiEtat(3, 0, 1, 0);
        d.SetZoneDecoupageSimuleImageSimple();
        tagRECT st;
        d.GetZoneDecoupage(&st);
        EXPECT_TRUE(bEgal(st, {30, 90, 0, 0})) << sRect(st);
        d.ChangeTailleDestPourGrandePolice(72, 72);
        d.DrawAt(info, {1, 2}, 50, 100, CCouleur(0xFFFFFFFFu));
        EXPECT_EQ(sJournal(pi),
                  "SauveEtat\n"
                  "ClipRectangle 4,6,50,100 2\n"
                  "DessineImagePartie I:90x90 S:2097155,1 0,0,30,90 4,6,23,68\n"
                  "RestaureEtat\n");
        pi->Release();
    }

    // A gradient background for the hidden parts; nothing without an image.
    {
        IPeintre* pi = piPeintre(1, 100, 100);
        ASSERT_NE(pi, nullptr);
        CInfoDessin info(pi);
        CDecor9Images d;
        d.DrawAt(info, {0, 0}, 40, 40, CCouleur(0));
        EXPECT_EQ(sJournal(pi), "");
        d.SetImageBase(piImg, nullptr);
        d.SetZoneDecoupage({10, 10, 10, 10});
        const int an[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
        d.SetTabbImageVisible(an);
        CFondDegrade f;
        d.DrawAtAvecFondDegrade(info, {5, 5}, 20, 20, &f);
        const std::string s = sJournal(pi);
        EXPECT_EQ(s.find("DessineImagePartie"), std::string::npos) << s;
        EXPECT_EQ(s.find("RemplitRectangle"), std::string::npos) << s;
        size_t n = 0;
        for (size_t i = s.find("RemplitPath"); i != std::string::npos; i = s.find("RemplitPath", i + 1)) ++n;
        EXPECT_EQ(n, 4u) << s;  // the corners; the empty edges and centre take nothing
        pi->Release();
    }
    piImg->Release();
}

// A frame drawn on the raster back end: corners as they are, edges and centre tiled.
TEST_F(Decor9Images, CadreSurLeRaster) {
    IImagePNT* piImg = piImage(g_repImages / "decor9_source.png");
    ASSERT_NE(piImg, nullptr);
    IPeintre* pi = piPeintre(0, 20, 15);
    ASSERT_NE(pi, nullptr);
    {
        CInfoDessin info(pi);
        CDecor9Images d;
        d.SetImageBase(piImg, L"decor9_source.png");
        d.SetZoneDecoupage({3, 3, 3, 3});
        d.Draw9Img(info, 20, 15, CCouleur(0xFFFFFFFFu));
    }
    pi->TermineDessinHorsEcran();
    const QImage attendu((g_repImages / "decor9_golden.png").c_str());
    ASSERT_FALSE(attendu.isNull());
    const QImage* pObtenu = m_api.pfnImage(pi);
    ASSERT_NE(pObtenu, nullptr);
    ASSERT_EQ(pObtenu->size(), attendu.size());
    std::string sEcarts;
    for (int y = 0; y < attendu.height(); ++y)
        for (int x = 0; x < attendu.width(); ++x) {
            const QColor a = pObtenu->pixelColor(x, y), b = attendu.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2 ||
                std::abs(a.blue() - b.blue()) > 2 || std::abs(a.alpha() - b.alpha()) > 2)
                sEcarts += std::to_string(x) + "," + std::to_string(y) + " ";
        }
    EXPECT_EQ(sEcarts, "");
    pi->Release();
    piImg->Release();
}

}  // namespace essai_decor9
