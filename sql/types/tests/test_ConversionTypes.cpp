#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <string>

#include "base/abi/IImageKL.h"
#include "base/strings/KLBIN.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/values/KLMemoImage.h"
#include "host/db/moteur/NQUtilDB.h"
#include "sql/module/SQLManager.h"
#include "sql/types/ConversionTypes.h"
#include "sql/types/XCachedString.h"

namespace {

class ConversionTypes : public AnyVMTest {};

std::wstring Chaine(const CXYString<wchar_t>& s) { return s.pszGet() ? s.pszGet() : L""; }

std::wstring TypeSQL(int nType, int nLongueur, int nEchelle) {
    CXYString<wchar_t> s;
    s.nConcat(L"<");
    TypeVersChaine(&s, static_cast<eNQTYPES>(nType), nLongueur, nEchelle);
    return Chaine(s);
}

std::string Octets(const CAny& a) {
    const void* p = nullptr;
    TAILLEANY n = 0;
    if (a.nGetDataSize(&n) != 0 || a.nGetDataAdr(&p) != 0 || !p) return "<none>";
    return std::string(static_cast<const char*>(p), static_cast<size_t>(n));
}

// A value of a type made from its text.
CAny Converti(const wchar_t* psz, uint16_t wType) {
    CAny a = AnyW(psz);
    EXPECT_EQ(a.__nCastTo(wType, nullptr, 0), 0);
    EXPECT_EQ(a.nGetTypeCode(), wType);
    return a;
}

// A large-object value holding the given object (one reference of its own).
CAny AnyObjet(CKLMemoImage* pcl) {
    CAny a;
    a.__SetType(ANYTYPE_KLMEMOIMG, 0);
    a.SetValue(static_cast<CKVUnknown*>(pcl));
    return a;
}

class CImageTest final : public IImageKL {
public:
    uint32_t AddRef() override { return ++m_nRef; }
    uint32_t Release() override { return --m_nRef; }
    int vnGetVersion() override { return m_nVersion; }
    bool vbSauveDansBuffer(CKLBIN* pcl) override {
        if (!m_bReussit) return false;
        *pcl = CKLBIN(reinterpret_cast<const unsigned char*>("PNG"), 3);
        return true;
    }
    void vSetImage(IImagePNT*) override {}
    void vNotifieModif() override {}
    uint32_t m_nRef = 1;
    int m_nVersion = 8;
    bool m_bReussit = true;
};

class CSourceTest final : public ISourceBinaire {
public:
    uint32_t AddRef() override { return ++m_nRef; }
    uint32_t Release() override { return --m_nRef; }
    bool vbRemplitBuffer(CKLBIN* pcl) override {
        if (!m_bReussit) return false;
        *pcl = CKLBIN(reinterpret_cast<const unsigned char*>("ITEM"), 4);
        return true;
    }
    uint32_t m_nRef = 1;
    bool m_bReussit = true;
};

}  // namespace

TEST(PredicatsTypes, EachPredicateOverEveryCode) {
    const struct {
        bool (*pfn)(eNQTYPES);
        std::vector<int> tabVrai;
    } cas[] = {
        {bIsTypeMemo, {15, 16, 18, 29, 30, 40}},
        {bIsNQTypeTexte, {2, 15, 16, 29, 39, 40}},
        {bIsNQTypeTextOrDateTime, {2, 11, 14, 15, 16, 29, 34, 39, 40}},
        {bIsNQTypeInteger, {3, 4, 5, 9, 25, 26, 27, 36}},
        {bIsNQTypeSignedInteger, {3, 4, 5, 25}},
        {bIsNQTypeIntegerOrBool, {3, 4, 5, 9, 25, 26, 27, 36, 37}},
        {bIsNQTypeNumeric, {3, 4, 5, 6, 7, 9, 13, 17, 24, 25, 26, 27, 36, 37, 38, 41}},
        {bIsNQTypeEnumerationCombinaison, {42, 43}},
    };
    for (size_t i = 0; i < sizeof cas / sizeof cas[0]; ++i)
        for (int n = -1; n <= 50; ++n) {
            const bool b = std::find(cas[i].tabVrai.begin(), cas[i].tabVrai.end(), n) != cas[i].tabVrai.end();
            EXPECT_EQ(cas[i].pfn(static_cast<eNQTYPES>(n)), b) << "predicate " << i << " code " << n;
        }
}

TEST(TaillesTypes, SizeAfterConversion) {
    const struct {
        int nCible, nSource;
        unsigned nTaille;
        int bExtra, nAttendu;
    } cas[] = {
        {39, 2, 40, 0, 80},  {2, 39, 40, 0, 20},  {41, 5, 4, 0, 16},  {5, 2, 40, 0, 4},   {2, 5, 4, 0, 11},
        {2, 5, 4, 1, 12},    {39, 5, 4, 0, 22},   {39, 5, 4, 1, 24},  {2, 17, 10, 0, 26}, {2, 2, 33, 0, 33},
        {39, 39, 40, 0, 40}, {2, 39, 41, 0, 20},  {39, 28, 10, 0, 20}, {2, 14, 8, 0, 8},  {2, 11, 9, 1, 9},
        // A source without a longest text keeps its size, extra or Unicode.
        {2, 29, 100, 0, 100}, {2, 29, 100, 1, 100}, {39, 30, 100, 0, 100}, {2, 41, 16, 0, 18},
        {0, 5, 4, 0, 11},
    };
    for (const auto& c : cas)
        EXPECT_EQ(nGetSizeAfterConversion(static_cast<eNQTYPES>(c.nCible), static_cast<eNQTYPES>(c.nSource), c.nTaille,
                                          c.bExtra),
                  c.nAttendu)
            << c.nCible << " <- " << c.nSource << " " << c.nTaille << " " << c.bExtra;
}

TEST_F(ConversionTypes, SqlTextOfAType) {
    EXPECT_EQ(TypeSQL(2, 50, 0), L"<VARCHAR ( 50 )");
    EXPECT_EQ(TypeSQL(39, 7, 0), L"<NVARCHAR ( 7 )");
    EXPECT_EQ(TypeSQL(28, 16, 0), L"<VARBINARY ( 16 )");
    EXPECT_EQ(TypeSQL(41, 32, 6), L"<NUMBER ( 32  , 6 )");
    EXPECT_EQ(TypeSQL(41, 10, 2), L"<NUMBER ( 10  , 2 )");
    EXPECT_EQ(TypeSQL(7, 1, 1), L"<DOUBLE PRECISION");
    EXPECT_EQ(TypeSQL(47, 0, 0), L"<UUID256 AUTOGENERATE");
    for (int n : {0, 1, 8, 10, 13, 15, 19, 35, 42, 49}) EXPECT_EQ(TypeSQL(n, 5, 5), L"<") << n;
}

TEST_F(ConversionTypes, UuidBoundsOfAPrefix) {
    const struct {
        int nType;
        const wchar_t* pszPrefixe;
        const wchar_t* pszBas;
        const wchar_t* pszHaut;
    } cas[] = {
        {44, L"", L"00000000-0000-0000-0000-000000000000", L"ffffffff-ffff-ffff-ffff-ffffffffffff"},
        {44, L"ab", L"ab000000-0000-0000-0000-000000000000", L"abffffff-ffff-ffff-ffff-ffffffffffff"},
        {46, L"12345678", L"12345678-0000-0000-0000-000000000000", L"12345678-ffff-ffff-ffff-ffffffffffff"},
        {44, L"12345678-", L"12345678-0000-0000-0000-000000000000", L"12345678-ffff-ffff-ffff-ffffffffffff"},
        {44, L"12345678-9", L"12345678-9000-0000-0000-000000000000", L"12345678-9fff-ffff-ffff-ffffffffffff"},
        {44, L"12345678-1234", L"12345678-1234-0000-0000-000000000000", L"12345678-1234-ffff-ffff-ffffffffffff"},
        {44, L"12345678-1234-5678-9abc-def012345678", L"12345678-1234-5678-9abc-def012345678",
         L"12345678-1234-5678-9abc-def012345678"},
    };
    for (const auto& c : cas) {
        for (bool bBas : {true, false}) {
            CXYString<wchar_t> s;
            s.nConcat(c.pszPrefixe);
            EXPECT_TRUE(bBorneUUIDPrefixe(s, static_cast<eNQTYPES>(c.nType), bBas));
            EXPECT_EQ(Chaine(s), bBas ? c.pszBas : c.pszHaut) << c.pszPrefixe;
        }
    }
    for (int nType : {45, 47}) {
        CXYString<wchar_t> s;
        s.nConcat(L"0a");
        EXPECT_TRUE(bBorneUUIDPrefixe(s, static_cast<eNQTYPES>(nType), false));
        EXPECT_EQ(Chaine(s), L"0a" + std::wstring(62, L'f'));
    }
    CXYString<wchar_t> s;
    s.nConcat(L"ab");
    EXPECT_FALSE(bBorneUUIDPrefixe(s, NQTYPE_TEXTE, true));
    EXPECT_EQ(Chaine(s), L"ab");
}

TEST_F(ConversionTypes, Integer64OfEveryLanguageType) {
    const struct {
        const char* pszNom;
        CAny (*pfn)();
        int64_t nAttendu;
    } cas[] = {
        {"boolean", [] { return AnyBool(true); }, 1},
        {"ui1", [] { return AnyDe<uint8_t>(ANYTYPE_KLUI1, 200); }, 200},
        {"ui2", [] { return AnyDe<uint16_t>(ANYTYPE_KLUI2, 60000); }, 60000},
        {"ui4", [] { return AnyDe<uint32_t>(ANYTYPE_KLUI4, 4000000000u); }, 4000000000LL},
        {"ui8", [] { return AnyDe<uint64_t>(ANYTYPE_KLUI8, 5); }, 5},
        {"i1", [] { return AnyDe<int8_t>(ANYTYPE_KLI1, -7); }, -7},
        {"i2", [] { return AnyDe<int16_t>(ANYTYPE_KLI2, -300); }, -300},
        {"i4", [] { return AnyI4(-70000); }, -70000},
        {"i8", [] { return AnyI8(INT64_MIN + 1); }, INT64_MIN + 1},
        {"r8", [] { return AnyR8(42.0); }, 42},
        {"r4", [] { return AnyDe<float>(ANYTYPE_KLR4, 12.0f); }, 12},
        {"wide text", [] { return AnyW(L"123456789012"); }, 123456789012LL},
        {"currency", [] { return Converti(L"-42", ANYTYPE_KLCY); }, -42},
        {"decimal", [] { return Converti(L"1234567890123", ANYTYPE_KLDECIMAL); }, 1234567890123LL},
        {"8-bit text", [] { return AnyA("-15"); }, -15},
        {"not a number", [] { return AnyW(L"abc"); }, -1},
        {"NULL", [] { return AnyNull(AnyI4(5)); }, -1},
        {"point", [] { return AnyDe<uint64_t>(ANYTYPE_KLPOINT, 0); }, -1},
    };
    for (const auto& c : cas) {
        const CAny a = c.pfn();
        const uint16_t wAvant = a.wGetType();
        EXPECT_EQ(nGetInterger64FromAny(a), c.nAttendu) << c.pszNom;
        EXPECT_EQ(a.wGetType(), wAvant) << c.pszNom;
    }
}

TEST_F(ConversionTypes, LargeObjectCastToBinaryBySource) {
    char szChemin[] = "/tmp/kvsql_objetXXXXXX";
    const int fd = mkstemp(szChemin);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "FILE!", 5), 5);
    close(fd);
    std::wstring sChemin(szChemin, szChemin + strlen(szChemin));
    CImageTest image;
    CSourceTest source;

    struct STCas {
        const char* pszNom;
        std::function<void(CKLMemoImage&)> pfnPrepare;
        uint16_t wCible;
        int nAttendu;
        std::string sOctets;
    };
    const STCas cas[] = {
        {"content in memory", [](CKLMemoImage& o) { o.SetBinData(CKLBIN(reinterpret_cast<const unsigned char*>("MEM"), 3)); },
         ANYTYPE_KLBIN, 0, "MEM"},
        {"content as buffer type", [](CKLMemoImage& o) { o.SetBinData(CKLBIN(reinterpret_cast<const unsigned char*>("MEM"), 3)); },
         ANYTYPE_KLBUFFER, 0, "MEM"},
        {"image", [&](CKLMemoImage& o) { o.SetKLImage(&image); }, ANYTYPE_KLBIN, 0, "PNG"},
        {"image that fails", [&](CKLMemoImage& o) { image.m_bReussit = false; o.SetKLImage(&image); }, ANYTYPE_KLBIN, 999, ""},
        {"record item", [&](CKLMemoImage& o) { o.SetSourceBinaire(&source); }, ANYTYPE_KLBIN, 0, "ITEM"},
        {"record item that fails", [&](CKLMemoImage& o) { source.m_bReussit = false; o.SetSourceBinaire(&source); },
         ANYTYPE_KLBIN, 114, ""},
        {"file", [&](CKLMemoImage& o) { o.SetNomImage(sChemin.c_str()); }, ANYTYPE_KLBIN, 0, "FILE!"},
        {"missing file", [](CKLMemoImage& o) { o.SetNomImage(L"/nonexistent/kvsql"); }, ANYTYPE_KLBIN, 105, ""},
        {"nothing", [](CKLMemoImage&) {}, ANYTYPE_KLBIN, 105, ""},
    };
    for (const STCas& c : cas) {
        image.m_bReussit = true;
        source.m_bReussit = true;
        auto* pcl = new CKLMemoImage;
        c.pfnPrepare(*pcl);
        CAny a = AnyObjet(pcl);
        EXPECT_EQ(nSQLCastAny(a, c.wCible), c.nAttendu) << c.pszNom;
        if (c.nAttendu == 0) {
            EXPECT_EQ(a.wGetType(), ANYTYPE_KLBIN) << c.pszNom;
            EXPECT_EQ(Octets(a), c.sOctets) << c.pszNom;
        } else {
            EXPECT_EQ(a.wGetType(), ANYTYPE_KLMEMOIMG) << c.pszNom;  // unchanged on failure
        }
    }
    EXPECT_EQ(image.m_nRef, 1u);
    EXPECT_EQ(source.m_nRef, 1u);
    unlink(szChemin);
}

TEST_F(ConversionTypes, LargeObjectFlagsAndOtherTargets) {
    auto* pcl = new CKLMemoImage;
    pcl->SetBinData(CKLBIN(reinterpret_cast<const unsigned char*>("MEM"), 3));
    CAny a = AnyNull(AnyObjet(pcl));
    EXPECT_EQ(nSQLCastAny(a, ANYTYPE_KLBIN), 103);
    EXPECT_TRUE(a.bIsNull());
    EXPECT_EQ(a.nGetTypeCode(), ANYTYPE_KLMEMOIMG);
    CAny b = AnyNull(AnyObjet(pcl), ANY_FLAG_NULLBD);
    EXPECT_EQ(nSQLCastAny(b, ANYTYPE_KLBIN), 105);
    // Other targets and other values go to the library's cast.
    CAny c = AnyI4(12);
    EXPECT_EQ(nSQLCastAny(c, ANYTYPE_KLDSTRW), 0);
    EXPECT_EQ(sTexte(c), L"12");
    CAny d = AnyW(L"xyz");
    EXPECT_EQ(nSQLCastAny(d, ANYTYPE_KLI4), 104);
    EXPECT_EQ(sTexte(d), L"xyz");
}

// A wide text goes to 8-bit text only when the code page holds all of it
// (1252 here: accents, the euro sign and Œ); otherwise the cast is refused
// and the text stays as it was, never with '?'.
TEST_F(ConversionTypes, WideTextToEightBitOnlyWhenTheCodePageHoldsIt) {
    CAny a = AnyW(L"\u00C9t\u00E9 \u20AC \u0152");
    EXPECT_FALSE(bCastTexte8Perd(a, ANYTYPE_KLDSTRA));
    EXPECT_LT(nSQLCastAny(a, ANYTYPE_KLDSTRA), 100);
    const char* psz = nullptr;
    ASSERT_EQ(a.nGetPCASTR(&psz), 0);
    EXPECT_STREQ(psz, "\xC9t\xE9 \x80 \x8C");
    for (const wchar_t* pszHors : {L"\u0141\u00F3d\u017A", L"\u6771\u4EAC", L"a\u0081"}) {
        CAny b = AnyW(pszHors);
        EXPECT_TRUE(bCastTexte8Perd(b, ANYTYPE_KLPSTRA));
        EXPECT_EQ(nSQLCastAny(b, ANYTYPE_KLDSTRA), 104);
        EXPECT_EQ(sTexte(b), pszHors);
        EXPECT_FALSE(bCastTexte8Perd(b, ANYTYPE_KLDSTRW));
    }
}

// A number an integer type cannot hold as it is: a fraction, or past the
// type's range at either end (the ends themselves are held).
TEST_F(ConversionTypes, NumberAnIntegerTypeCannotHold) {
    const struct {
        const char* pszNom;
        CAny (*pfn)();
        uint16_t wType;
        bool bPerd;
    } cas[] = {
        {"r8 42.5", [] { return AnyR8(42.5); }, ANYTYPE_KLI8, true},
        {"r8 -0.5", [] { return AnyR8(-0.5); }, ANYTYPE_KLI4, true},
        {"r8 42.0", [] { return AnyR8(42.0); }, ANYTYPE_KLI1, false},
        {"r4 1.5", [] { return AnyDe<float>(ANYTYPE_KLR4, 1.5f); }, ANYTYPE_KLUI2, true},
        {"r8 2^63", [] { return AnyR8(9223372036854775808.0); }, ANYTYPE_KLI8, true},
        {"r8 2^63 unsigned", [] { return AnyR8(9223372036854775808.0); }, ANYTYPE_KLUI8, false},
        {"r8 -1e30", [] { return AnyR8(-1e30); }, ANYTYPE_KLI8, true},
        {"decimal 42.5", [] { return Converti(L"42.5", ANYTYPE_KLDECIMAL); }, ANYTYPE_KLI8, true},
        {"decimal -42.50", [] { return Converti(L"-42.50", ANYTYPE_KLDECIMAL); }, ANYTYPE_KLI8, true},
        {"decimal 44.0", [] { return Converti(L"44.0", ANYTYPE_KLDECIMAL); }, ANYTYPE_KLI2, false},
        {"decimal 256", [] { return Converti(L"256", ANYTYPE_KLDECIMAL); }, ANYTYPE_KLUI1, true},
        {"currency 2.25", [] { return Converti(L"2.25", ANYTYPE_KLCY); }, ANYTYPE_KLI4, true},
        {"currency -3", [] { return Converti(L"-3", ANYTYPE_KLCY); }, ANYTYPE_KLI4, false},
        {"i4 -128", [] { return AnyI4(-128); }, ANYTYPE_KLI1, false},
        {"i4 -129", [] { return AnyI4(-129); }, ANYTYPE_KLI1, true},
        {"i4 127", [] { return AnyI4(127); }, ANYTYPE_KLI1, false},
        {"i4 300", [] { return AnyI4(300); }, ANYTYPE_KLI1, true},
        {"i4 255", [] { return AnyI4(255); }, ANYTYPE_KLUI1, false},
        {"i4 -1 unsigned", [] { return AnyI4(-1); }, ANYTYPE_KLUI4, true},
        {"i4 70000", [] { return AnyI4(70000); }, ANYTYPE_KLI2, true},
        {"i8 2^32", [] { return AnyI8(4294967296LL); }, ANYTYPE_KLUI4, true},
        {"i8 -1", [] { return AnyI8(-1); }, ANYTYPE_KLUI8, true},
        {"ui8 max", [] { return AnyDe<uint64_t>(ANYTYPE_KLUI8, UINT64_MAX); }, ANYTYPE_KLI8, true},
        {"ui8 max unsigned", [] { return AnyDe<uint64_t>(ANYTYPE_KLUI8, UINT64_MAX); }, ANYTYPE_KLUI8, false},
        // Not a number, NULL, or a type that is no integer: nothing to say.
        {"text 42.5", [] { return AnyW(L"42.5"); }, ANYTYPE_KLI8, false},
        {"NULL", [] { return AnyNull(AnyR8(42.5)); }, ANYTYPE_KLI8, false},
        {"r8 to a real", [] { return AnyR8(42.5); }, ANYTYPE_KLR8, false},
    };
    for (const auto& c : cas) EXPECT_EQ(bCastNombrePerd(c.pfn(), c.wType), c.bPerd) << c.pszNom;
}

TEST_F(ConversionTypes, UserNameFromTheConnectionOrTheSystem) {
    CAny a = AnyNull(AnyI4(1));
    GetUserNameDepuis(L"alice", &a);
    EXPECT_EQ(a.wGetType(), ANYTYPE_KLDSTRW);
    EXPECT_EQ(sTexte(a), L"alice");
    // The system's own account name, as the id command gives it.
    std::string sId;
    if (FILE* f = popen("id -un", "r")) {
        char sz[256];
        if (fgets(sz, sizeof sz, f)) sId = sz;
        pclose(f);
    }
    while (!sId.empty() && (sId.back() == '\n' || sId.back() == '\r')) sId.pop_back();
    ASSERT_FALSE(sId.empty());
    for (const wchar_t* psz : {static_cast<const wchar_t*>(nullptr), L""}) {
        CAny b = AnyNull(AnyI4(1));
        GetUserNameDepuis(psz, &b);
        EXPECT_FALSE(b.bIsNull());
        EXPECT_EQ(sTexte(b), std::wstring(sId.begin(), sId.end()));
    }
}

TEST_F(ConversionTypes, CachedStringsShareOneCountedCopy) {
    kvdb::CNQUtilDB util;
    INQUtil* piAvant = CSQLManager::ms_piNQUtil;
    CSQLManager::ms_piNQUtil = &util;
    {
        CXCachedString a;
        EXPECT_EQ(a.pszGet(), nullptr);
        a.SetString(L"CLIENT");
        ASSERT_NE(a.pszGet(), nullptr);
        EXPECT_STREQ(a.pszGet(), L"CLIENT");
        CXCachedString b;
        b.SetString(L"CLIENT");
        EXPECT_EQ(a.pszGet(), b.pszGet());  // one copy
        CXCachedString c(a);
        EXPECT_EQ(c.pszGet(), a.pszGet());
        CXCachedString d(std::move(c));
        EXPECT_EQ(c.pszGet(), nullptr);
        EXPECT_EQ(d.pszGet(), a.pszGet());
        a.SetString(a.pszGet());  // the current text: nothing
        b.SetCached(b.pszGet());
        EXPECT_EQ(util.nTextesCaches(), 1u);
        CXCachedString e;
        e.SetString(L"COMMANDE");
        EXPECT_EQ(util.nTextesCaches(), 2u);
        e.SetCached(a.pszGet());
        EXPECT_EQ(util.nTextesCaches(), 1u);  // the last reference to COMMANDE went
        e = b;
        a.SetString(nullptr);
        EXPECT_EQ(a.pszGet(), nullptr);
        b = std::move(d);
    }
    EXPECT_EQ(util.nTextesCaches(), 0u);
    CSQLManager::ms_piNQUtil = piAvant;
}
