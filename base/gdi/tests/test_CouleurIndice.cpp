// Indexed colours over a fake palette manager (reached through the raw
// slots of its table), their comparison and serialised form, and the
// shading operations under the module policy that works on stored values.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/abi/IPaletteManager.h"
#include "base/gdi/CouleurIndice.h"
#include "base/platform/PolitiqueModule.h"
#include "base/serial/KVBuffer.h"

namespace {

// A palette of named colours by index; counts its references and the
// entries it hands out that are still held.
class CFauxPalette : public IPaletteManager {
public:
    class CEntreeFausse : public IPaletteEntree {
    public:
        CEntreeFausse(CFauxPalette& p, CCouleur c, std::wstring s) : m_p(p), m_c(c), m_s(std::move(s)) {}
        uint32_t Release() override {
            --m_p.nEntreesTenues;
            return 0;
        }
        const CCouleur& clGetCouleur(const CCouleurIndice& ci) override {
            m_p.nDerniereVariation = ci.nGetVariation();
            return m_c;
        }
        unsigned int coGetCouleur(const CCouleurIndice&) override { return m_c.nGetValeur(); }
        const wchar_t* pszGetNom(const CCouleurIndice&) override { return m_s.c_str(); }

    private:
        CFauxPalette& m_p;
        CCouleur m_c;
        std::wstring m_s;
    };

    uint32_t AddRef() override { return ++nRefs; }
    uint32_t Release() override { return --nRefs; }
    IPaletteEntree* piGetEntree(int64_t n) override {
        auto it = entrees.find(n);
        if (it == entrees.end()) return nullptr;
        ++nEntreesTenues;
        return &it->second;
    }
    void Ajoute(int64_t n, CCouleur c, const wchar_t* psz) { entrees.emplace(n, CEntreeFausse(*this, c, psz)); }

    int nRefs = 0;
    int nEntreesTenues = 0;
    int nDerniereVariation = 0;
    std::map<int64_t, CEntreeFausse> entrees;
};

TEST(CouleurIndice, SlotsOfThePaletteInterfaces) {
    CFauxPalette p;
    p.Ajoute(5, CCouleur(0x123456), L"Accent");
    IPaletteManager* pi = &p;
    void** vt = *reinterpret_cast<void***>(pi);
    EXPECT_EQ(reinterpret_cast<uint32_t (*)(IPaletteManager*)>(vt[1])(pi), 1u);
    auto* piE = reinterpret_cast<IPaletteEntree* (*)(IPaletteManager*, int64_t)>(vt[3])(pi, 5);
    ASSERT_NE(piE, nullptr);
    void** vtE = *reinterpret_cast<void***>(piE);
    CCouleurIndice ci(CCouleur(0));
    ci.SetVariation(42);
    EXPECT_EQ(reinterpret_cast<const CCouleur& (*)(IPaletteEntree*, const CCouleurIndice&)>(vtE[4])(piE, ci).nGetValeur(),
              0x123456u);
    EXPECT_EQ(p.nDerniereVariation, 42);
    EXPECT_EQ(reinterpret_cast<unsigned (*)(IPaletteEntree*, const CCouleurIndice&)>(vtE[5])(piE, ci), 0x123456u);
    EXPECT_STREQ(reinterpret_cast<const wchar_t* (*)(IPaletteEntree*, const CCouleurIndice&)>(vtE[6])(piE, ci),
                 L"Accent");
    reinterpret_cast<uint32_t (*)(IPaletteEntree*)>(vtE[1])(piE);
    EXPECT_EQ(p.nEntreesTenues, 0);
    EXPECT_EQ(reinterpret_cast<uint32_t (*)(IPaletteManager*)>(vt[2])(pi), 0u);
}

TEST(CouleurIndice, ResolutionThroughThePalette) {
    CFauxPalette p;
    p.Ajoute(5, CCouleur(0x123456), L"Accent");
    {
        CCouleurIndice a(5, &p);
        EXPECT_EQ(p.nRefs, 1);
        EXPECT_EQ(a.clGetCouleur().nGetValeur(), 0x123456u);
        EXPECT_EQ(a.coGetCouleur(), 0x123456u);
        EXPECT_STREQ(a.pszGetNom(), L"Accent");
        EXPECT_EQ(p.nEntreesTenues, 0);  // every entry given back
        // No entry for the index: the stored colour, unset here.
        CCouleurIndice b(9, &p);
        EXPECT_EQ(b.clGetCouleur().nGetValeur(), COULEUR_INDEFINIE);
        EXPECT_EQ(b.pszGetNom(), nullptr);
        // Copies move the manager's references.
        CCouleurIndice c(a);
        EXPECT_EQ(p.nRefs, 3);
        CCouleurIndice d(CCouleur(0x10));
        d = c;
        EXPECT_EQ(p.nRefs, 4);
        EXPECT_EQ(d.coGetCouleur(), 0x123456u);
        d.SetPaletteManager(nullptr);
        EXPECT_EQ(p.nRefs, 3);
        EXPECT_EQ(d.coGetCouleur(), COULEUR_INDEFINIE);  // stored colour of the copy
        a.SetCouleurDissocie(CCouleur(0x00FF00));
        EXPECT_TRUE(a.bEstDissocie());
        EXPECT_EQ(a.coGetCouleur(), 0x00FF00u);
        EXPECT_EQ(a.nGetIndiceSecondaire(), -1);
    }
    EXPECT_EQ(p.nRefs, 0);
}

TEST(CouleurIndice, PlainColourAndComparison) {
    CCouleurIndice a(CCouleur(0x304050));
    EXPECT_TRUE(a.bEstDissocie());
    EXPECT_EQ(a.clGetCouleur().nGetValeur(), 0x304050u);
    EXPECT_EQ(a.pszGetNom(), nullptr);
    EXPECT_TRUE(a == CCouleur(0x304050));
    CCouleurIndice b(CCouleur(0x304050));
    b.SetVariation(50);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(b != CCouleur(0x304050));
    b.SetVariation(100);
    b.SetIndiceSecondaire(3);  // not compared
    EXPECT_TRUE(a == b);
    // Indexed colours compare by index and variation, not stored colour.
    CCouleurIndice c(4, nullptr), d(4, nullptr);
    d.SetCouleurDissocie(CCouleur(1));
    d.SetIndicePalette(4);
    EXPECT_TRUE(c == d);
    EXPECT_FALSE(c == CCouleur(COULEUR_INDEFINIE));
}

TEST(CouleurIndice, SerialisedForm) {
    CFauxPalette p;
    p.Ajoute(7, CCouleur(0xABCDEF), L"x");
    CCouleurIndice a(7, &p);
    a.SetVariation(80);
    CKVBuffer b;
    b << a;
    // Section length, version 1, the palette's colour, index, variation.
    const uint8_t attendu[] = {24, 0, 0, 0, 1, 0, 0, 0, 0xEF, 0xCD, 0xAB, 0, 7, 0, 0, 0, 0, 0, 0, 0, 80, 0, 0, 0};
    ASSERT_EQ(b.nGetSize(), sizeof attendu);
    EXPECT_EQ(0, std::memcmp(b.pbyGetData(), attendu, sizeof attendu));
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CCouleurIndice lu(CCouleur(0));
    lu.SetIndiceSecondaire(2);
    b >> lu;
    EXPECT_EQ(lu.nGetIndicePalette(), 7);
    EXPECT_EQ(lu.clGetCouleurStockee().nGetValeur(), 0xABCDEFu);
    EXPECT_EQ(lu.nGetVariation(), 80);
    EXPECT_EQ(lu.nGetIndiceSecondaire(), 2);
    EXPECT_EQ(lu.piGetPaletteManager(), nullptr);

    // Version 0: no variation stored, read as 100; a longer section is skipped to its end.
    const uint8_t v0[] = {24, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x20, 0x30, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                          0xFF, 0xFF, 0xFF, 0xFF, 9, 9, 9, 9, 0x2A, 0, 0, 0};
    CKVBuffer c;
    c.SetAll(v0, sizeof v0);
    lu.SetVariation(5);
    c >> lu;
    EXPECT_EQ(lu.nGetVariation(), 100);
    EXPECT_TRUE(lu.bEstDissocie());
    EXPECT_EQ(lu.clGetCouleurStockee().nGetValeur(), 0x302010u);
    EXPECT_EQ(c.nGetOffset(), 24u);
}

TEST(CouleurIndice, ShadesOnStoredValuesUnderTheModulePolicy) {
    const STPolitiqueModule stAvant = KV_stGetPolitiqueModule();
    // Cases the same in both forms, then a theme colour off the 3D ladder,
    // which only the stored-value form shades by its own bytes.
    struct Cas {
        unsigned int n;
        unsigned int nFonce;
        unsigned int nClair;
    };
    const Cas acas[] = {
        {0x00304050, 0x00000010, 0x00708090},
        {0x00C04050, 0x00800010, 0x00FF8090},
        {0xF2000000, 0xF3000000, 0xF1000000},  // Sys3DBouton
        {0xF1800000, 0xF1000000, 0x00FFFFFF},  // Sys3DTresClair
        {0xF3800000, 0x00000000, 0xF3000000},  // Sys3DTresFonce
        {0xFF000000, 0xFF000000, 0xFF000000},  // transparent
    };
    STPolitiqueModule st;
    st.bCouleursSurValeur = true;
    KV_InstallePolitiqueModule(st);
    for (const Cas& c : acas) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(CCouleur(c.n).clPlusFonce().nGetValeur(), c.nFonce);
        EXPECT_EQ(CCouleur(c.n).clPlusClair().nGetValeur(), c.nClair);
    }
    // SysFondFenetre, 0xF4800000: its colour bytes are 0, 0, 0x80.
    const unsigned int nTheme = CCouleur::SysFondFenetre.nGetValeur();
    EXPECT_EQ(CCouleur(nTheme).clPlusFonce().nGetValeur(), 0x00400000u);
    EXPECT_EQ(CCouleur(nTheme).clPlusClair().nGetValeur(), 0x00C04040u);
    // Top bytes ignored by the proximity test.
    EXPECT_TRUE(CCouleur(0xF5102030).bCouleurProche(0x00122232, 2));
    EXPECT_FALSE(CCouleur(0xF5102030).bCouleurProche(0x00152030, 2));
    KV_InstallePolitiqueModule(stAvant);
    // The library's own form resolves the theme colour through the palette.
    const unsigned int nRVB = CCouleur(nTheme);
    EXPECT_EQ(CCouleur(nTheme).clPlusFonce().nGetValeur(), CCouleur(nRVB).clPlusFonce().nGetValeur());
}

}  // namespace
