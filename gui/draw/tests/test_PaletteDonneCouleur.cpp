// Colour series and the colour palette: the HLS conversions under the
// series, the built-in tables and their lighter and darker cycles, the pale
// series, palette series with and without a palette, indexes from texts, the
// palette's two faces called through raw slots, and its record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/gdi/ConversionHLS.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/PaletteDonneCouleur.h"

namespace test_palette_donne_couleur {

stHLSCOLOR_DOUBLE stHLS(unsigned int n) {
    stHLSCOLOR_DOUBLE st;
    RGBToHLS_DOUBLE(&st, stRGBFromCouleur(n));
    return st;
}

void Mots(CKVBuffer& b, const std::vector<uint32_t>& v) { b.SetAll(v.data(), v.size() * 4); }

std::vector<uint32_t> vMots(CKVBuffer& b) {
    std::vector<uint32_t> v(b.nGetSize() / 4);
    if (!v.empty()) std::memcpy(v.data(), b.pbyGetData(), v.size() * 4);
    return v;
}

// A palette whose colours are 0x10 * (i + 1) in each channel's low byte.
CPaletteDonneCouleur* pclPaletteEssai() {
    CPaletteDonneCouleur* p = new CPaletteDonneCouleur();
    for (long i = 0; i < 11; ++i) p->SetCouleur(i, 0x00204000u + 0x10u * unsigned(i + 1));
    return p;
}

TEST(ConversionHLS, ValeursRemarquables) {
    const stHLSCOLOR_DOUBLE r = stHLS(0x000000FF);
    EXPECT_DOUBLE_EQ(r.dTeinte, 360);  // red answers 360, not 0
    EXPECT_DOUBLE_EQ(r.dLuminosite, 50);
    EXPECT_DOUBLE_EQ(r.dSaturation, 100);
    const stHLSCOLOR_DOUBLE g = stHLS(0x00808080);
    EXPECT_DOUBLE_EQ(g.dTeinte, 0);
    EXPECT_DOUBLE_EQ(g.dSaturation, 0);
    stRGBCOLOR st{1, 2, 3, 4};
    HLSToRGB_DOUBLE(&st, 200, 50, 0);
    EXPECT_EQ(nCouleurFromRGB(st), 0x007F7F7Fu);
    EXPECT_EQ(st.byReserve, 0);
    // Pure colours go back to themselves.
    for (unsigned int n : {0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0x00FFFFFFu, 0u}) {
        const stHLSCOLOR_DOUBLE h = stHLS(n);
        HLSToRGB_DOUBLE(&st, h.dTeinte, h.dLuminosite, h.dSaturation);
        EXPECT_EQ(nCouleurFromRGB(st), n) << std::hex << n;
    }
}

TEST(SerieCouleur, TablesPuisCyclesPlusClairsEtPlusFonces) {
    EXPECT_EQ(nGetCouleurSympa(0, SERIE_COULEUR_DEFAUT, nullptr), 0x0069BFFFu);
    EXPECT_EQ(nGetCouleurSympa(10, SERIE_COULEUR_DEFAUT, nullptr), 0x0040D4FFu);
    EXPECT_EQ(nGetCouleurSympa(0, SERIE_COULEUR_TMAP, nullptr), 0x002DBF8Eu);
    EXPECT_EQ(nGetCouleurSympa(10, SERIE_COULEUR_TMAP, nullptr), 0x00AD33CCu);
    EXPECT_EQ(nGetCouleurSympa(-1, SERIE_COULEUR_DEFAUT, nullptr), 0u);
    EXPECT_EQ(nGetCouleurSympa(-1, SERIE_COULEUR_TMAP_PALE, nullptr), 0u);

    // Cycle k of index i: the hue of colour i % 11, the lightness moved by
    // +4.5 k (k <= 2) or -4.5 (k - 2), held to 10..92; truncating the
    // channels loses under half a point.
    for (long i : {11L, 12L, 25L, 40L, 66L, 98L, 120L}) {
        const long k = i / 11;
        const stHLSCOLOR_DOUBLE base = stHLS(TabCouleurSympa[i % 11]);
        const double l = std::clamp(k <= 2 ? base.dLuminosite + 4.5 * k : base.dLuminosite - 4.5 * (k - 2), 10.0, 92.0);
        const unsigned int n = nGetCouleurSympa(i, SERIE_COULEUR_DEFAUT, nullptr);
        EXPECT_NE(n, TabCouleurSympa[i % 11]) << i;
        const stHLSCOLOR_DOUBLE h = stHLS(n);
        EXPECT_NEAR(h.dLuminosite, l, 0.5) << i;
        EXPECT_NEAR(h.dTeinte, base.dTeinte, 2.0) << i;
    }
    // The cycle repeats every 121 indexes.
    for (long i : {0L, 5L, 11L, 57L})
        EXPECT_EQ(nGetCouleurSympa(i + 121, SERIE_COULEUR_DEFAUT, nullptr),
                  nGetCouleurSympa(i, SERIE_COULEUR_DEFAUT, nullptr))
            << i;
    // Series outside 1..3 are the default series; series 3 without a
    // palette too.
    for (int e : {-1, 3, 4, 99})
        for (long i = 0; i < 130; i += 7)
            EXPECT_EQ(nGetCouleurSympa(i, ESerieCouleur(e), nullptr), nGetCouleurSympa(i, SERIE_COULEUR_DEFAUT, nullptr))
                << e << " " << i;
}

TEST(SerieCouleur, SeriePaleJamaisSousQuatreVingts) {
    for (long i = 0; i < 130; ++i) {
        const unsigned int n = nGetCouleurSympa(i, SERIE_COULEUR_TMAP_PALE, nullptr);
        EXPECT_GE(stHLS(n).dLuminosite, 79.5) << i;
        EXPECT_LE(stHLS(n).dLuminosite, 99.0) << i;
    }
    EXPECT_NE(nGetCouleurSympa(0, SERIE_COULEUR_TMAP_PALE, nullptr), TabCouleurSympa_TMap[0]);
}

TEST(SerieCouleur, SerieDUnePalette) {
    CPaletteDonneCouleur* p = pclPaletteEssai();
    for (long i = 0; i < 11; ++i) EXPECT_EQ(nGetCouleurSympa(i, SERIE_COULEUR_PALETTE, p), p->vnGetCouleur(i)) << i;
    // Past the palette: the same cycles as the built-in tables, over its colours.
    const stHLSCOLOR_DOUBLE base = stHLS(p->vnGetCouleur(3));
    EXPECT_NEAR(stHLS(nGetCouleurSympa(14, SERIE_COULEUR_PALETTE, p)).dLuminosite, base.dLuminosite + 4.5, 0.5);
    EXPECT_EQ(nGetCouleurSympa(14, SERIE_COULEUR_PALETTE, p), p->nGetCouleurSympa(14));
    EXPECT_EQ(p->vcrGetCouleur(14), p->nGetCouleurSympa(14));
    // The palette's reference is taken for the call and given back.
    EXPECT_EQ(p->nGetRefCount(), 1);
    // The other series ignore it.
    EXPECT_EQ(nGetCouleurSympa(2, SERIE_COULEUR_DEFAUT, p), TabCouleurSympa[2]);
    EXPECT_EQ(nGetCouleurSympa(2, SERIE_COULEUR_TMAP, p), TabCouleurSympa_TMap[2]);
    // A view over no palette has no colours: black, not a division by zero.
    CITTableauPaletteDonneCouleur vide(nullptr);
    EXPECT_EQ(nGetCouleurModuloDansPalette(25, SERIE_COULEUR_PALETTE, vide), 0u);
    p->Release();
}

TEST(SerieCouleur, IndiceDUnTexte) {
    struct {
        const wchar_t* psz;
        ESerieCouleur e;
        long n;
    } const tab[] = {
        {nullptr, SERIE_COULEUR_DEFAUT, 0},
        {L"", SERIE_COULEUR_PALETTE, 0},
        {L"12abc", SERIE_COULEUR_DEFAUT, 11},  // the leading integer less 1
        {L"1", SERIE_COULEUR_PALETTE, 0},
        {L"+3", SERIE_COULEUR_DEFAUT, 2},
        // Otherwise the sum of the upper-cased characters h: h % 11 for
        // series 3, else (h * 743 + 89) % 33.
        {L"Ventes", SERIE_COULEUR_PALETTE, 7},  // h = 469
        {L"ventes", SERIE_COULEUR_DEFAUT, 10},
        {L"Ventes", SERIE_COULEUR_TMAP, 10},
        {L"0abc", SERIE_COULEUR_DEFAUT, 14},  // 0 is not positive: h = 246
        {L"-5", SERIE_COULEUR_DEFAUT, 6},     // h = 98
        {L"-5", SERIE_COULEUR_PALETTE, 10},
    };
    for (const auto& c : tab)
        EXPECT_EQ(nGetIndiceCouleurFromStr(c.psz, c.e), c.n) << (c.psz ? c.psz : L"(null)") << " " << int(c.e);
    // The product wraps at 32 bits: h = 6300000 gives 4 (8 unwrapped).
    const std::wstring sLong(70000, L'Z');
    EXPECT_EQ(nGetIndiceCouleurFromStr(sLong.c_str(), SERIE_COULEUR_DEFAUT), 4);

    EXPECT_EQ(nGetCouleurSympaFromStr(L"2", SERIE_COULEUR_TMAP, nullptr), TabCouleurSympa_TMap[1]);
    CPaletteDonneCouleur* p = pclPaletteEssai();
    // The palette's own: the index by the default series' rule.
    EXPECT_EQ(p->nGetCouleurFinaleFromSt(L"Ventes"), p->nGetCouleurSympa(10));
    EXPECT_EQ(nGetCouleurSympaFromStr(L"Ventes", SERIE_COULEUR_PALETTE, p), p->vnGetCouleur(7));
    p->Release();
}

TEST(PaletteDonneCouleur, FacesParLeursSlots) {
    using kvabitest::AppelSlot;
    CPaletteDonneCouleur* p = pclPaletteEssai();
    IPaletteDonneCouleur* pi = p;
    EXPECT_EQ(AppelSlot<int>(pi, 0), 2);  // AddRef
    EXPECT_EQ(AppelSlot<int>(pi, 1), 1);  // Release
    EXPECT_EQ(AppelSlot<int>(pi, 2), 11);
    AppelSlot<void, long, unsigned int>(pi, 4, 5L, 0x00123456u);
    EXPECT_EQ((AppelSlot<unsigned int, long>(pi, 3, 5L)), 0x00123456u);
    // Outside 0..10: nothing stored, nothing overwritten, and the colour
    // reads as not set.
    for (long n : {11L, -1L, 12L, 1000000L, -1000000L, long(0x80000000u)}) {
        AppelSlot<void, long, unsigned int>(pi, 4, n, 0x00FFFFFFu);
        EXPECT_EQ((AppelSlot<unsigned int, long>(pi, 3, n)), 0xFBADC0DEu) << n;
    }
    for (long i = 0; i < 11; ++i)
        EXPECT_EQ(p->vnGetCouleur(i), i == 5 ? 0x00123456u : 0x00204000u + 0x10u * unsigned(i + 1)) << i;

    IPaletteCouleurGraphe* pg = p;
    EXPECT_EQ(AppelSlot<int>(pg, 0), 2);  // vAddRef
    EXPECT_EQ(AppelSlot<int>(pg, 1), 1);  // vRelease
    EXPECT_EQ(AppelSlot<int>(pg, 4), 1);  // vnGetVersion (2 and 3: destructors)
    EXPECT_EQ((AppelSlot<unsigned int, long>(pg, 5, 20L)), p->nGetCouleurSympa(20));

    // The object's own table: destructors, then its operations in order.
    void* po = static_cast<CAddRefRelease*>(p);
    EXPECT_EQ(AppelSlot<int>(po, 2), 2);
    EXPECT_EQ(AppelSlot<int>(po, 3), 1);
    EXPECT_EQ(AppelSlot<int>(po, 4), 11);
    EXPECT_EQ((AppelSlot<unsigned int, long>(po, 5, 5L)), 0x00123456u);
    AppelSlot<void, long, unsigned int>(po, 6, 0L, 0x00ABCDEFu);
    EXPECT_EQ(p->vnGetCouleur(0), 0x00ABCDEFu);
    EXPECT_EQ(AppelSlot<int>(po, 7), 2);
    EXPECT_EQ(AppelSlot<int>(po, 8), 1);
    EXPECT_EQ((AppelSlot<unsigned int, long>(po, 9, 30L)), p->nGetCouleurSympa(30));

    CPaletteDonneCouleur* c = p->xpclGetCopie();
    EXPECT_EQ(c->nGetRefCount(), 1);
    for (long i = 0; i < 11; ++i) EXPECT_EQ(c->vnGetCouleur(i), p->vnGetCouleur(i)) << i;
    c->SetCouleur(0, 0);
    EXPECT_EQ(p->vnGetCouleur(0), 0x00ABCDEFu);  // a copy, not a share
    c->Release();
    // The last release through the chart face deletes it (the leak checker
    // tells otherwise).
    pg->vRelease();
}

TEST(PaletteDonneCouleur, EnregistrementAllerRetour) {
    CPaletteDonneCouleur* p = pclPaletteEssai();
    CKVBuffer b;
    b << *p;
    std::vector<uint32_t> v = vMots(b);
    ASSERT_EQ(v.size(), 14u);
    EXPECT_EQ(v[0], 0u);
    EXPECT_EQ(v[1], 52u);
    EXPECT_EQ(v[2], 11u);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(v[3 + i], p->vnGetCouleur(i)) << i;

    // Reserved word and count are not read; a size of 0 is not checked.
    for (uint32_t nTaille : {52u, 0u}) {
        std::vector<uint32_t> w = v;
        w[0] = 77;
        w[1] = nTaille;
        w[2] = 3;
        w.push_back(0xDEADBEEF);  // the next item
        Mots(b, w);
        CPaletteDonneCouleur* r = new CPaletteDonneCouleur();
        b >> *r;
        EXPECT_EQ(b.nGetOffset(), 56u) << nTaille;
        for (long i = 0; i < 11; ++i) EXPECT_EQ(r->vnGetCouleur(i), p->vnGetCouleur(i)) << i;
        r->Release();
    }

    // A longer block is skipped to its end; a shorter one is 10011.
    struct {
        uint32_t nTaille;
        unsigned nCode;
        size_t nFin;
    } const tab[] = {{60, 0, 64}, {20, 10011, 24}, {500, 10011, 64}};
    for (const auto& c : tab) {
        std::vector<uint32_t> w = v;
        w[1] = c.nTaille;
        w.push_back(1);
        w.push_back(2);
        Mots(b, w);
        CPaletteDonneCouleur* r = new CPaletteDonneCouleur();
        unsigned nCode = 0;
        try {
            b >> *r;
        } catch (const CXError& e) {
            nCode = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nCode, c.nCode) << c.nTaille;
        EXPECT_EQ(b.nGetOffset(), c.nFin) << c.nTaille;
        r->Release();
    }
    p->Release();
}

TEST(PaletteDonneCouleur, PresenceEtLectureDUnePaletteNeuve) {
    CKVBuffer b;
    CPaletteDonneCouleur::sSerialise(b, nullptr);
    EXPECT_EQ(vMots(b), std::vector<uint32_t>{0});
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    EXPECT_EQ(CPaletteDonneCouleur::sxclDerialise(b), nullptr);
    EXPECT_EQ(b.nGetOffset(), 4u);

    CPaletteDonneCouleur* p = pclPaletteEssai();
    CKVBuffer e;
    CPaletteDonneCouleur::sSerialise(e, p);
    const size_t nTaille = e.nGetSize();
    EXPECT_EQ(nTaille, 60u);
    EXPECT_EQ(vMots(e)[0], 1u);
    e.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CPaletteDonneCouleur* r = CPaletteDonneCouleur::sxclDerialise(e);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(e.nGetOffset(), nTaille);
    EXPECT_EQ(r->nGetRefCount(), 1);
    for (long i = 0; i < 11; ++i) EXPECT_EQ(r->vnGetCouleur(i), p->vnGetCouleur(i)) << i;
    r->Release();

    // A record cut at any byte, the flag included: 10011, the reader at the
    // end, and no palette left behind (the leak checker tells).
    const std::vector<uint8_t> vEntier(e.pbyGetData(), e.pbyGetData() + nTaille);
    for (size_t n = 0; n < nTaille; ++n) {
        CKVBuffer c;
        c.SetAll(vEntier.data(), n);
        unsigned nCode = 0;
        try {
            CPaletteDonneCouleur::sxclDerialise(c);
        } catch (const CXError& x) {
            nCode = x.nGetUserErrorCode();
        }
        EXPECT_EQ(nCode, 10011u) << n;
        EXPECT_EQ(c.nGetOffset(), n) << n;
    }
    p->Release();
}

}  // namespace test_palette_donne_couleur
