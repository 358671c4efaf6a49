#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBufferMark.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "base/utilitaires/CompatAnsiUnicode.h"
#include "base/utilitaires/DynamicBitSet.h"
#include "base/utilitaires/HashKey.h"
#include "base/utilitaires/ObjetTString.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

class UtilitairesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_piAlloc = CInformationModule::ms_piStrMemAlloc;
        m_piLocale = CInformationDLL::ms_piInfoLocale;
        CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
        CInformationDLL::ms_piInfoLocale = &m_locale;
    }
    void TearDown() override {
        CInformationModule::ms_piStrMemAlloc = m_piAlloc;
        CInformationDLL::ms_piInfoLocale = m_piLocale;
    }
    CHostInfoLocale m_locale;

private:
    IStrMemAlloc* m_piAlloc = nullptr;
    IInfoLocale* m_piLocale = nullptr;
};

TEST_F(UtilitairesTest, CompatRecordsByMode) {
    struct Cas { int nMode; int nAttenduMode; int nAttenduVersion; } cas[] = {
        {1, 1, 16}, {2, 2, 16}, {3, 3, 0}, {0, 0, 0}, {4, 0, 0}, {-1, 0, 0},
    };
    for (const Cas& c : cas) {
        const CCompatAnsiUnicode& r = CCompatAnsiUnicode::s_clGetCompatAnsiUnicode(static_cast<ECompatAnsiUnicode>(c.nMode));
        EXPECT_EQ(r.nGetMode(), c.nAttenduMode) << c.nMode;
        EXPECT_EQ(r.nGetVersion(), c.nAttenduVersion) << c.nMode;
    }
    // The shared records themselves, not copies.
    EXPECT_EQ(&CCompatAnsiUnicode::s_clGetCompatAnsiUnicode(ECAU_UNICODE), &CCompatAnsiUnicode::Unicode);
}

TEST_F(UtilitairesTest, CompatRecordStoredFormRoundTrip) {
    CKVBufferMark b;
    CCompatAnsiUnicode::Compat16.Serialise(b);
    b << uint32_t{0xCAFE};
    // Length 16 (length field, form version, mode, version), then the values.
    ASSERT_EQ(b.nGetSize(), 20u);
    const uint32_t attendu[] = {16, 1, 2, 16, 0xCAFE};
    EXPECT_EQ(std::memcmp(b.pbyGetData(), attendu, sizeof attendu), 0);

    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CCompatAnsiUnicode lu;
    lu.Deserialise(b);
    EXPECT_EQ(lu.nGetMode(), 2);
    EXPECT_EQ(lu.nGetVersion(), 16);
    EXPECT_EQ(b.nGetOffset(), 16u);
    uint32_t suite = 0;
    b >> suite;
    EXPECT_EQ(suite, 0xCAFEu);
}

TEST_F(UtilitairesTest, CompatRecordReadSkipsALongerSection) {
    // A later form with one more field: the reader still ends after the section.
    CKVBufferMark b;
    const size_t debut = CKVBufferMark::s_dwWriteBeginMark(b);
    b << uint32_t{2} << int32_t{3} << int32_t{0} << uint32_t{77};
    CKVBufferMark::s_WriteEndMark(b, debut);
    b << uint32_t{0xBEEF};
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CCompatAnsiUnicode lu;
    lu.Deserialise(b);
    EXPECT_EQ(lu.nGetMode(), 3);
    uint32_t suite = 0;
    b >> suite;
    EXPECT_EQ(suite, 0xBEEFu);
}

TEST_F(UtilitairesTest, HashKeyIsTheMappedPrefixSum) {
    const int e = 'E' + 'C' + 'O';
    EXPECT_EQ(GetHashKey(L"ECOLE"), e);
    EXPECT_EQ(GetHashKey(L"\u00E9cole"), e);   // upper case, accent dropped
    EXPECT_EQ(GetHashKey(L"Eco"), e);
    EXPECT_EQ(GetHashKey(L"\u00C9COnomie"), e); // differs only after the third character
    EXPECT_EQ(GetHashKey(L"ab"), 'A' + 'B');
    EXPECT_EQ(GetHashKey(L""), 0);
    EXPECT_EQ(GetHashKey(nullptr), 0);
    // An explicit length shorter than the prefix, and flags passed as given.
    EXPECT_EQ(nGetStringHashKey(L"abcdef", 0x100, 2), 'a' + 'b');
    EXPECT_EQ(nGetStringHashKey(L"abc", 0, 0), 0);
}

TEST_F(UtilitairesTest, HashKeyWithoutLocaleServiceIsZero) {
    CInformationDLL::ms_piInfoLocale = nullptr;
    EXPECT_EQ(GetHashKey(L"ECOLE"), 0);
}

TEST_F(UtilitairesTest, BitSetText) {
    struct Cas { uint32_t nTaille; std::vector<uint32_t> bits; const wchar_t* attendu; } cas[] = {
        {100, {0, 31, 32, 99}, L"0,31,32,99"},  // beyond 96 bits: a block of its own
        {100, {}, L""},
        {0, {}, L""},
        {96, {8, 7, 95, 64}, L"7,8,64,95"},     // the largest set kept inside
        {40, {15, 16, 23, 24}, L"15,16,23,24"}, // byte edges within a word
        {97, {96}, L"96"},
    };
    for (const Cas& c : cas) {
        CDynamicBitSet s(c.nTaille);
        for (uint32_t b : c.bits) s.SetBit(b);
        CXYString<wchar_t> t;
        s.ToString(t);
        EXPECT_STREQ(t.pszGet(), c.attendu) << c.nTaille;
    }
}

TEST_F(UtilitairesTest, BitSetGrowsAndShrinks) {
    CDynamicBitSet s(10);
    s.SetBit(3);
    s.SetBit(200);  // grows into a block, keeping bit 3
    EXPECT_EQ(s.nGetTaille(), 201u);
    EXPECT_EQ(s.nGetNbBit(), 2u);
    EXPECT_TRUE(s[3]);
    EXPECT_TRUE(s[200]);
    CDynamicBitSet copie(s);
    s.Resize(4);    // back inside, bits past the size gone
    EXPECT_TRUE(s[3]);
    EXPECT_FALSE(s[200]);
    s.Resize(300);
    EXPECT_FALSE(s[200]);
    CXYString<wchar_t> t;
    copie.ToString(t);
    EXPECT_STREQ(t.pszGet(), L"3,200");
    s.Resize(2);
    s.Resize(10);
    EXPECT_FALSE(s[3]);  // cleared by the shrink within the last word
}

TEST_F(UtilitairesTest, TStringSlotHelpers) {
    alignas(CTString) unsigned char zone[3 * sizeof(CTString)];
    std::memset(zone, 0xA5, sizeof zone);
    CTString* p = reinterpret_cast<CTString*>(zone);
    ConstructObject(p, 3);
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(p[i].pszGet(), L"");
    const CTString source[3] = {L"un", L"deux", L"trois"};
    CopyObject(p, source, 3);
    EXPECT_STREQ(p[0].pszGet(), L"un");
    EXPECT_STREQ(p[2].pszGet(), L"trois");
    CopyObject(p + 1, p, 2);  // in order: each slot takes the previous one's new value
    EXPECT_STREQ(p[1].pszGet(), L"un");
    EXPECT_STREQ(p[2].pszGet(), L"un");
    DestructObject(p, 3);
}

struct CLanceur {
    explicit CLanceur(bool bLance) {
        if (bLance) throw std::runtime_error("refus");
    }
    int n = 42;
};

TEST_F(UtilitairesTest, PlacementPairLeavesTheCallersStorage) {
    alignas(CLanceur) unsigned char zone[sizeof(CLanceur)];
    CLanceur* p = new (static_cast<void*>(zone), nullptr) CLanceur(false);
    EXPECT_EQ(static_cast<void*>(p), static_cast<void*>(zone));
    EXPECT_EQ(p->n, 42);
    // A throwing constructor runs the matching delete on storage the caller
    // owns (here on the stack): it must not be freed.
    EXPECT_THROW((void)(new (static_cast<void*>(zone), nullptr) CLanceur(true)), std::runtime_error);
}

}  // namespace
