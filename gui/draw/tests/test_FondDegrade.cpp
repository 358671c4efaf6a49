// The gradient background: setters' bounds, the text form (and texts that
// leave it unchanged), the record written and read back, hand-made records
// of version 1907 and versions out of range, records cut short, the colour
// at a position, colours re-derived from a base, the drawing checked on the
// stand-in's raster painter, the aggregate by raw slot and the colour codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/gdi/Couleur.h"
#include "base/gdi/StyleImage.h"
#include "base/platform/WinGDI.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/InfoDessin.h"
#include "host/services/HostServices.h"

namespace {

std::wstring sTexte(const CFondDegrade& f) {
    CTString s;
    f.VersChaine(&s);
    return s.pszGet() ? s.pszGet() : L"";
}

// A raster painter of the stand-in on a transparent image (one reference).
IPeintre* piPeintreRaster(int w, int h) {
    unsetenv("KV_PEINTRE");
    auto* pi = static_cast<IMainPnt*>(kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr));
    if (!pi) return nullptr;
    IPeintre* piPeintre = pi->piCreePeintreHorsEcran(w, h, 0, 0);
    pi->ReleaseMainPnt();
    return piPeintre;
}

// The painter's pixels as B, G, R, A, row after row.
std::vector<uint8_t> Pixels(IPeintre* pi, int w, int h) {
    std::vector<uint8_t> v(size_t(w * h * 4));
    pi->TermineDessinHorsEcran();
    IImagePNT* piImage = pi->piGetImageSurface();
    if (!piImage) return {};
    ILecteurPixelsPNT* piLecteur = piImage->piGetLecteurPixels(nullptr, 4);
    if (piLecteur && piLecteur->bDebuteLecture()) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) piLecteur->bLitPixel(x, y, &v[size_t((y * w + x) * 4)]);
        piLecteur->TermineLecture();
    }
    if (piLecteur) piLecteur->Release();
    piImage->Release();
    return v;
}

// Writes little-endian words.
std::vector<uint8_t> Mots(std::initializer_list<uint32_t> l) {
    std::vector<uint8_t> v;
    for (uint32_t n : l)
        for (int i = 0; i < 4; ++i) v.push_back(uint8_t(n >> (8 * i)));
    return v;
}

TEST(FondDegrade, BornesEtTexte) {
    CFondDegrade f;
    EXPECT_EQ(sTexte(f), L"0,16777215,0,2");
    f.SetAngle(400);
    EXPECT_EQ(f.nGetAngle(), 360);
    f.SetAngle(-5);
    EXPECT_EQ(f.nGetAngle(), 0);
    f.SetNbCouleur(9);
    EXPECT_EQ(f.nGetNbCouleur(), 4);
    f.SetNbCouleur(0);
    EXPECT_EQ(f.nGetNbCouleur(), 2);
    // Refused: index 2, a colour -1 or transparent.
    f.SetCouleurSuppl(2, CCouleur(0x123456), 10);
    f.SetCouleurSuppl(0, CCouleur(0xFFFFFFFFu), 10);
    f.SetCouleurSuppl(0, CCouleur(0xFF000000u), 10);
    EXPECT_EQ(f.nGetNbCouleur(), 2);
    // Index 1 raises the count to 4, the position clamped.
    f.SetCouleurSuppl(1, CCouleur(0x00FF00), 140);
    EXPECT_EQ(f.nGetNbCouleur(), 4);
    f.SetCouleurSuppl(0, CCouleur(0x0000FF), -3);
    EXPECT_EQ(f.nGetNbCouleur(), 4);
    f.SetAngle(90);
    EXPECT_EQ(sTexte(f), L"0,16777215,90,4,255,0,65280,100");

    CFondDegrade g;
    ASSERT_TRUE(g.InitDepuisChaine(L"-1,255,90,2"));
    EXPECT_EQ(g.clGetCouleurDebut().nGetValeur(), 0xFFFFFFu);
    EXPECT_EQ(g.clGetCouleurFin().nGetValeur(), 0xFFu);
    EXPECT_EQ(g.nGetAngle(), 90);
    EXPECT_EQ(g.nGetNbCouleur(), 2);
    ASSERT_TRUE(g.InitDepuisChaine(L"1,2,45,3,-16777216,30"));
    CCouleur cl;
    int nPos = 0;
    g.GetCouleurSuppl(0, &cl, &nPos);
    EXPECT_EQ(cl.nGetValeur(), 0xFF000000u);  // read as written, unchecked
    EXPECT_EQ(nPos, 30);
    // Above 4 colours only the first four fields; colours kept as they are.
    ASSERT_TRUE(g.InitDepuisChaine(L"-1,2,45,7"));
    EXPECT_EQ(g.clGetCouleurDebut().nGetValeur(), 0xFFFFFFFFu);
    EXPECT_EQ(g.nGetNbCouleur(), 7);

    // Missing or non-numeric fields: unchanged.
    g.InitDepuisChaine(L"5,6,180,2");
    for (const wchar_t* psz : {L"", L"1,2,3", L"1,x,3,2", L"1,2,3,2a", L"1,2,90,3", L"1,2,90,3,7", L"1,2,90,4,7,8,9",
                               L"1,,3,2"}) {
        EXPECT_FALSE(g.InitDepuisChaine(psz)) << psz;
        EXPECT_EQ(sTexte(g), L"5,6,180,2") << psz;
    }

    // CopieFrom: through the text form, plus the reference colours.
    CFondDegrade h;
    f.SetCouleurDebutReference(CCouleur(0x111111));
    h.CopieFrom(&f);
    EXPECT_EQ(sTexte(h), sTexte(f));
    EXPECT_EQ(h.clGetCouleurDebutReference().nGetValeur(), 0x111111u);
    h.CopieFrom(nullptr);
}

TEST(FondDegrade, EnregistrementRelu) {
    CFondDegrade f;
    f.SetCouleurDebut(CCouleur(0x102030));
    f.SetCouleurFin(CCouleur(0x405060));
    f.SetAngle(270);
    f.SetCouleurSuppl(0, CCouleur(0xAA), 25);
    f.SetCouleurSuppl(1, CCouleur(0xBB), 75);
    CKVBuffer b;
    b << f;
    const std::vector<uint8_t> attendu = Mots({1908, 36, 0x102030, 0x405060, 270, 4, 0xAA, 25, 0xBB, 75});
    ASSERT_EQ(std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize()), attendu);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CFondDegrade r;
    b >> r;
    EXPECT_EQ(b.nGetOffset(), attendu.size());
    EXPECT_EQ(sTexte(r), sTexte(f));
    EXPECT_EQ(r.clGetCouleurDebutReference().nGetValeur(), 0x102030u);
    EXPECT_EQ(r.clGetCouleurFinReference().nGetValeur(), 0x405060u);
}

TEST(FondDegrade, EnregistrementsAnciensRefusesOuCourts) {
    struct Cas {
        const char* pszNom;
        std::vector<uint8_t> v;
        unsigned nErreur;  // 0: read
        std::wstring sApres;
        size_t nPosition;
    };
    const std::wstring sAvant = L"5,6,180,2";
    const Cas cas[] = {
        // 1907 has no pairs even for 4 colours: the word after is not read.
        {"1907", Mots({1907, 0, 1, 2, 90, 4, 0xEEEE}), 0, L"1,2,90,4,0,0,0,0", 24},
        {"1908 size unchecked", Mots({1908, 0, 1, 2, 0, 3, 9, 40}), 0, L"1,2,0,3,9,40", 32},
        // A size larger than what was read skips the rest.
        {"size larger", Mots({1908, 24, 1, 2, 0, 2, 77}), 0, L"1,2,0,2", 28},
        {"2007", Mots({2007, 0, 1, 2, 0, 2}), 0, L"1,2,0,2", 24},
        {"1906", Mots({1906, 0, 1, 2, 0, 2}), 10014, sAvant, 4},
        {"2008", Mots({2008, 0, 1, 2, 0, 2}), 10084, sAvant, 4},
        {"cut in the fields", Mots({1908, 0, 1, 2}), 10011, sAvant, 16},
        {"cut in the pairs", Mots({1908, 0, 1, 2, 0, 4, 9, 40, 8}), 10011, sAvant, 36},
        {"size past the end", Mots({1908, 99, 1, 2, 0, 2}), 10011, sAvant, 24},
        {"size below what was read", Mots({1908, 8, 1, 2, 0, 2}), 10011, sAvant, 12},
        {"empty", {}, 10011, sAvant, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CKVBuffer b;
        b.SetAll(c.v.data(), c.v.size());
        CFondDegrade f;
        f.InitDepuisChaine(sAvant.c_str());
        unsigned nErreur = 0;
        try {
            b >> f;
        } catch (const CXError& e) {
            nErreur = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nErreur, c.nErreur);
        EXPECT_EQ(sTexte(f), c.sApres);
        EXPECT_EQ(b.nGetOffset(), c.nPosition);
    }
}

TEST(FondDegrade, CouleurSelonPosition) {
    IPeintre* pi = piPeintreRaster(1, 1);
    ASSERT_NE(pi, nullptr);
    CInfoDessin info(pi);
    CFondDegrade f;  // black to white
    const struct { int nPos; uint32_t c; } deux[] = {{0, 0x000000}, {50, 0x7F7F7F}, {100, 0xFFFFFF}, {-20, 0x000000},
                                                     {150, 0xFFFFFF}};
    for (const auto& d : deux) EXPECT_EQ(f.clGetCouleurFromPos(info, d.nPos).nGetValeur(), d.c) << d.nPos;

    // Four colours: red at 30, green at 60, then blue at the end.
    f.SetCouleurFin(CCouleur(0xFF0000));
    f.SetCouleurSuppl(0, CCouleur(0x0000FF), 30);
    f.SetCouleurSuppl(1, CCouleur(0x00FF00), 60);
    const struct { int nPos; uint32_t c; } quatre[] = {
        {0, 0x000000}, {15, 0x00007F}, {30, 0x0000FF}, {45, 0x007F7F}, {60, 0x00FF00},
        // Halfway between 60 and 100: the last interval is 40 long.
        {80, 0x7F7F00}, {100, 0xFF0000}};
    for (const auto& d : quatre) EXPECT_EQ(f.clGetCouleurFromPos(info, d.nPos).nGetValeur(), d.c) << d.nPos;
    // Three colours: the second interval runs to the end colour at 100.
    f.SetNbCouleur(3);
    EXPECT_EQ(f.clGetCouleurFromPos(info, 65).nGetValeur(), 0x7F007Fu);
    // Theme colours are resolved through the painter.
    f.SetCouleurDebut(CCouleur::SysFondFenetre);
    EXPECT_TRUE(f.clGetCouleurFromPos(info, 0).bEstRVB());
    pi->Release();
}

TEST(FondDegrade, CouleursSurUneBase) {
    CFondDegrade f;
    // References: start at luminance 50 (grey 0x808080 is 50.2), end lighter by 25.
    f.SetCouleurDebutReference(CCouleur(0x808080));
    f.SetCouleurFinReference(CCouleur(0xC0C0C0));
    f.SetCouleurSuppl(0, CCouleur(0x404040), 50);
    f.SetTouteCouleurSurBase(CCouleur(0x0000FF));  // pure red, luminance 50
    EXPECT_EQ(f.clGetCouleurDebut().nGetValeur(), 0x0000FFu);
    const STHSLDouble fin = stRGB_To_HSLDouble(f.clGetCouleurFin().nGetValeur());
    EXPECT_NEAR(fin.dL, 0.75, 0.01);
    EXPECT_NEAR(fin.dH, 0.0, 0.01);
    const STHSLDouble suppl = stRGB_To_HSLDouble(static_cast<unsigned>([&] {
        CCouleur cl;
        f.GetCouleurSuppl(0, &cl, nullptr);
        return cl;
    }()));
    EXPECT_NEAR(suppl.dL, 0.25, 0.01);
    // Later calls keep the luminances of the first one.
    f.SetCouleurFinReference(CCouleur(0x808080));
    f.SetTouteCouleurSurBase(CCouleur(0xFF0000));  // pure blue
    EXPECT_NEAR(stRGB_To_HSLDouble(f.clGetCouleurFin().nGetValeur()).dL, 0.75, 0.01);

    // The helpers: equal colours leave the base; a luminance of 0 leaves the colour.
    EXPECT_EQ(nGetCouleurMemeDeltaLumi(CCouleur(0x123456), CCouleur(7), CCouleur(7)), 0x123456u);
    EXPECT_EQ(nCalcCouleurMemeDeltaLumi(CCouleur(0x123456), 0), 0x123456u);
    EXPECT_EQ(stGetMoofiCouleurMemeDeltaLumi(CCouleur(0xFFFFFF), CCouleur(0xFFFFFF), CCouleur(0)).dLumi, 100.0);
    CCouleur clDernier;
    f.GetDernierCoulSelonCouleurBase(CCouleur(0x0000FF), &clDernier);
    EXPECT_NEAR(stRGB_To_HSLDouble(clDernier.nGetValeur()).dL, 0.25, 0.01);  // intermediate 1 for 3 colours
}

TEST(FondDegrade, DessinSurLePeintre) {
    constexpr int W = 101, H = 12;
    struct Cas {
        int nAngle;
        int x0, y0, x1, y1;  // pixels expected black, white
    };
    const Cas cas[] = {{0, 0, 5, 100, 5}, {45, 0, 5, 100, 5}, {360, 0, 5, 100, 5},
                       {90, 50, 0, 50, 10}, {180, 100, 5, 0, 5}, {270, 50, 10, 50, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nAngle);
        IPeintre* pi = piPeintreRaster(W, H);
        ASSERT_NE(pi, nullptr);
        CInfoDessin info(pi);
        CFondDegrade f;
        f.SetAngle(c.nAngle);
        f.DrawRectDegrade(info, tagRECT{0, 0, W, H});
        const std::vector<uint8_t> v = Pixels(pi, W, H);
        ASSERT_EQ(v.size(), size_t(W * H * 4));
        const auto px = [&](int x, int y) { return &v[size_t((y * W + x) * 4)]; };
        EXPECT_LE(px(c.x0, c.y0)[0], 16);
        EXPECT_EQ(px(c.x0, c.y0)[3], 255);
        EXPECT_GE(px(c.x1, c.y1)[0], 235);
        // One pixel less high: the last row stays empty.
        EXPECT_EQ(px(50, H - 1)[3], 0);
        pi->Release();
    }
    // The value helper: two colours, vertical.
    {
        IPeintre* pi = piPeintreRaster(W, H);
        ASSERT_NE(pi, nullptr);
        CInfoDessin info(pi);
        DrawGradientFilledRect(info, tagRECT{0, 0, W, H}, CCouleur(0x0000FF), CCouleur(0xFF0000), true);
        const std::vector<uint8_t> v = Pixels(pi, W, H);
        ASSERT_FALSE(v.empty());
        EXPECT_GE(v[2], 235);                          // red at the top (B, G, R, A)
        EXPECT_GE(v[size_t((10 * W) * 4)], 235);       // blue at the bottom
        EXPECT_LE(v[size_t((10 * W) * 4) + 2], 20);
        pi->Release();
    }
    // Rounded, moved by the offset: the corners stay empty, the middle is filled.
    IPeintre* pi = piPeintreRaster(60, 40);
    ASSERT_NE(pi, nullptr);
    CInfoDessin info(pi);
    info.AjouterOffset(10, 10);
    CFondDegrade f;
    f.DrawRoundRectDegrade(info, tagRECT{0, 0, 40, 25}, 16, 16);
    const std::vector<uint8_t> v = Pixels(pi, 60, 40);
    ASSERT_FALSE(v.empty());
    const auto alpha = [&](int x, int y) { return v[size_t((y * 60 + x) * 4 + 3)]; };
    EXPECT_EQ(alpha(10, 10), 0);
    EXPECT_EQ(alpha(48, 33), 0);
    EXPECT_EQ(alpha(30, 20), 255);
    EXPECT_EQ(alpha(5, 20), 0);
    pi->Release();
}

TEST(FondDegrade, AgregatParSlots) {
    auto* f = new CFondDegrade;
    auto* pi = static_cast<IFondDegrade*>(f->pIQueryInterface());
    ASSERT_NE(pi, nullptr);
    using FnCouleur = void (*)(IFondDegrade*, CCouleur);
    using FnGet = CCouleur (*)(IFondDegrade*);
    using FnInt = int (*)(IFondDegrade*);
    using FnSetInt = void (*)(IFondDegrade*, int);
    auto** t = *reinterpret_cast<void***>(pi);
    reinterpret_cast<FnCouleur>(t[4])(pi, CCouleur(0x112233));
    EXPECT_EQ(reinterpret_cast<FnGet>(t[5])(pi).nGetValeur(), 0x112233u);
    EXPECT_EQ(f->clGetCouleurDebutReference().nGetValeur(), 0x112233u);
    reinterpret_cast<FnCouleur>(t[6])(pi, CCouleur(0x445566));
    EXPECT_EQ(f->clGetCouleurFinReference().nGetValeur(), 0x445566u);
    reinterpret_cast<FnSetInt>(t[8])(pi, 500);
    EXPECT_EQ(reinterpret_cast<FnInt>(t[9])(pi), 360);
    reinterpret_cast<FnSetInt>(t[11])(pi, 3);
    EXPECT_EQ(reinterpret_cast<FnInt>(t[10])(pi), 3);
    EXPECT_EQ(reinterpret_cast<CFondDegrade* (*)(IFondDegrade*)>(t[3])(pi), f);
    EXPECT_EQ(reinterpret_cast<FnInt>(t[2])(pi), 1);  // Release: the query's reference
    EXPECT_EQ(f->nRelease(), 0);                      // deletes the gradient and its aggregate (ASan checks)
}

// The image-style reader raises the module's own error for a record cut short.
TEST(StyleImage, ErreurDuModule) {
    const std::vector<uint8_t> v = Mots({12, 1, 2, 3});
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    CStyleImageLocal s;
    unsigned nErreur = 0;
    try {
        b >> s;
    } catch (const CXError& e) {
        nErreur = e.nGetUserErrorCode();
    }
    EXPECT_EQ(nErreur, 10011u);
    EXPECT_EQ(b.nGetOffset(), v.size());
}

TEST(FondDegrade, CodesCouleur) {
    const struct { uint32_t n; const wchar_t* psz; } cas[] = {
        {0xFFFFFFFFu, L"T"}, {0xFFFFFFFEu, L"S"}, {0x000000, L"N"}, {0x000080, L"r"}, {0x808080, L"g"},
        {0xFFFFFF, L"W"}, {0xFF00FF, L"M"}, {0xFFFF00, L"C"}, {0x030201, L"RVB(1,2,3)"}, {0x000001, L"RVB(1,0,0)"}};
    wchar_t sz[32];
    for (const auto& c : cas) EXPECT_STREQ(DESSIN_pszMacroRVB(c.n, sz, std::size(sz)), c.psz) << std::hex << c.n;
    wchar_t szCourt[5];
    EXPECT_STREQ(DESSIN_pszMacroRVB(0x030201, szCourt, std::size(szCourt)), L"RVB(");
}

}  // namespace
