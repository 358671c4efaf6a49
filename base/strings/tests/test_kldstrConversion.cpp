// Conversion members of the counted strings and the functions returning
// converted strings: code-page selection, sizing and limits, the end-marker
// rule, failures of the allocator, against python3 where a peer exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "base/platform/UTF8.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

// An 8-bit string whose last byte is flagged as the end marker.
AStr Marque(const std::string& s) {
    AStr r;
    r.nAffecteConversion(s.data(), static_cast<int>(s.size()));
    r.SetFlags(1);
    return r;
}

WStr MarqueW(const std::wstring& s) {
    WStr r;
    r.nAffecteConversion(s.data(), static_cast<int>(s.size()));
    r.SetFlags(1);
    return r;
}

const wchar_t kMarqueW = static_cast<wchar_t>(0xFFFFFFFF);

class CFixtureConversion : public CFixtureServices {};

}  // namespace

TEST_F(CFixtureConversion, ConversionSizingAndResults) {
    WStr w;
    // Table path (1252, no flags) and service path give the same text.
    EXPECT_EQ(w.__nConversion("caf\xE9\x80", -1, 0, 1252, 0, nullptr), 0);
    EXPECT_EQ(Txt(w), L"caf\u00E9\u20AC");
    WStr w2;
    EXPECT_EQ(w2.__nConversion("caf\xE9\x80", 5, 0, 1252, 8, nullptr), 0);
    EXPECT_EQ(Txt(w2), Txt(w));
    // Room for the extra characters plus one.
    EXPECT_EQ(w.__nConversion("ab", 2, 10, 1252, 0, nullptr), 0);
    EXPECT_EQ(w.nGetLength(), 2);
    EXPECT_GE(CBaseStrMem::s_pEntete(w.pGetData())->nCapacity, 13u * sizeof(wchar_t));
    // Embedded zeros are converted as characters.
    EXPECT_EQ(w.__nConversion("a\0b", 3, 0, 1251, 0, nullptr), 0);
    EXPECT_EQ(Txt(w), std::wstring(L"a\0b", 3));
    // Wide to 8-bit with a default character.
    AStr a;
    EXPECT_EQ(a.__nConversion(L"x\u0416y", -1, 0, 1252, 0, "#"), 0);
    EXPECT_EQ(Txt(a), "x#y");
    // Nothing to convert: empty, 0; the content is dropped first.
    EXPECT_EQ(a.__nConversion(nullptr, 3, 0, 1252, 0, nullptr), 0);
    EXPECT_EQ(a.pGetData(), nullptr);
    a = "old";
    EXPECT_EQ(a.__nConversion(L"", -1, 0, 1252, 0, nullptr), 0);
    EXPECT_EQ(a.pGetData(), nullptr);
    // A conversion that produces nothing: 105 and no buffer left behind.
    EXPECT_EQ(w.__nConversion("\x81", 1, 0, 932, 0, nullptr), 105);
    EXPECT_EQ(w.pGetData(), nullptr);
    // Too large: 108 before the allocator is asked.
    long nAppels = Alloc().nGetNbAppel();
    EXPECT_EQ(w.__nConversion("ab", 2, 0x7FFFFF00, 1252, 0, nullptr), 108);
    EXPECT_EQ(a.__nConversion(L"ab", 2, 0x7FFFFFFE, 1252, 0, nullptr), 108);
    EXPECT_EQ(Alloc().nGetNbAppel(), nAppels);
    EXPECT_EQ(w.pGetData(), nullptr);
    // -1 is the locale service's code page.
    m_locale.SetCodePage(1251);
    EXPECT_EQ(Txt(PCASTR_To_CWString("\xC0", -1)), L"\u0410");
    EXPECT_EQ(Txt(PCWSTR_To_CAString(L"\u0410", -1)), "\xC0");
    m_locale.SetCodePage(1252);
}

TEST_F(CFixtureConversion, UTF8MembersAgainstPython) {
    // 8-bit targets whose characters may take more bytes than their UTF-8
    // form (ISO-2022-JP escapes) get a buffer that fits.
    const char* kProgramme =
        "t = 'a\\u65e5\\u672c b \\u8a9e'\n"
        "print(t.encode('utf-8').hex(), t.encode('iso2022_jp').hex(), t.encode('cp932').hex())\n"
        "print('\\u65e5'.encode('iso2022_jp').hex())\n";
    std::vector<std::string> v;
    ASSERT_TRUE(bPeerPythonMots(kProgramme, "", v));
    ASSERT_EQ(v.size(), 4u);
    const std::string u8 = sDepuisHex(v[0]);
    AStr a;
    EXPECT_EQ(a.nAffecteUTF8(u8.data(), static_cast<int>(u8.size()), 50220), 0);
    EXPECT_EQ(sHex(Txt(a)), v[1]);
    EXPECT_EQ(a.nAffecteUTF8("\xE6\x97\xA5", 3, 50220), 0);  // the first character alone outgrows the input
    EXPECT_EQ(sHex(Txt(a)), v[3]);
    EXPECT_EQ(a.nAffecteUTF8(u8.c_str(), -1, 932), 0);
    EXPECT_EQ(sHex(Txt(a)), v[2]);
    EXPECT_EQ(sHex(Txt(UTF8_To_CAString(u8.c_str(), 932))), v[2]);
    EXPECT_EQ(sHex(Txt(UTF8_To_CAString(u8.c_str(), 4, 932))), sHex(sDepuisHex(v[2]).substr(0, 3)));
    // And back to UTF-8.
    const std::string sjis = sDepuisHex(v[2]);
    EXPECT_EQ(a.nAffecteToUTF8(sjis.data(), static_cast<int>(sjis.size()), 932), 0);
    EXPECT_EQ(Txt(a), u8);
    EXPECT_EQ(Txt(PCASTR_To_UTF8(sjis.c_str(), 932)), u8);
    EXPECT_EQ(Txt(PCASTR_N_To_UTF8(sjis.c_str(), 1, 932)), "a");
    WStr w;
    EXPECT_EQ(w.nAffecteUTF8(u8.c_str(), -1), 0);
    EXPECT_EQ(Txt(w), L"a\u65E5\u672C b \u8A9E");
    EXPECT_EQ(Txt(UTF8_To_CWString(u8.c_str())), Txt(w));
    EXPECT_EQ(Txt(PCWSTR_To_UTF8(Txt(w).c_str())), u8);
    EXPECT_EQ(Txt(CWString_To_UTF8(w)), u8);
    EXPECT_EQ(Txt(PCWSTR_N_To_UTF8(L"\U0001F600z", 1)), "\xF0\x9F\x98\x80");
    // 65001 copies; the default-character flag reports what the page lacks.
    EXPECT_EQ(a.nAffecteUTF8("\xFF\xFE", 2, 65001), 0);
    EXPECT_EQ(Txt(a), "\xFF\xFE");
    int bDefaut = 0;
    EXPECT_EQ(a.nAffecteUTF8("\xCE\xA9 \xC3\xA9", 5, 1252, 0, nullptr, &bDefaut), 0);
    EXPECT_EQ(Txt(a), "? \xE9");
    EXPECT_EQ(bDefaut, 1);
    EXPECT_EQ(Txt(UTF8_To_CAString("\xC3\xA9", 65001)), "\xC3\xA9");
    EXPECT_EQ(Txt(PCASTR_To_UTF8("\xE9", 65001)), "\xE9");
    // 8-bit to UTF-8: the buffer is four bytes per input byte.
    EXPECT_EQ(a.nAffecteToUTF8("caf\xE9", -1, 1252), 0);
    EXPECT_EQ(sHex(Txt(a)), "636166c3a9");
    EXPECT_EQ(a.nAffecteToUTF8("x", 0x20000000, 1252), 108);
    EXPECT_EQ(a.pGetData(), nullptr);
    EXPECT_EQ(a.nAffecteToUTF8(L"\u00E9", -1), 0);
    EXPECT_EQ(sHex(Txt(a)), "c3a9");
    // A wide string holds no UTF-8: these do nothing.
    EXPECT_EQ(w.nAffecteToUTF8("abc", 3, 1252), 0);
    EXPECT_EQ(w.nAffecteToUTF8(L"abc", 3), 0);
    EXPECT_EQ(Txt(w), L"a\u65E5\u672C b \u8A9E");
}

TEST_F(CFixtureConversion, UTF8ToWideStringIsSizedOnce) {
    auto Capacite = [](const WStr& w) { return CBaseStrMem::s_pEntete(w.pGetData())->nCapacity / sizeof(wchar_t); };
    // Mostly ASCII: one allocation, by the bound of a character per byte,
    // with the caller's extra room.
    std::string ascii;
    while (ascii.size() < 1000) ascii += "plain text, caf\xC3\xA9 ";
    const int n = static_cast<int>(ascii.size());
    WStr w;
    long nAppels = Alloc().nGetNbAppel();
    EXPECT_EQ(w.__nConversion(ascii.data(), n, 7, 65001, 0, nullptr), 0);
    EXPECT_EQ(Alloc().nGetNbAppel(), nAppels + 1);
    const int k = UTF8_nDecodedLength(ascii.data(), n);
    EXPECT_EQ(w.nGetLength(), k);
    EXPECT_GE(Capacite(w), static_cast<size_t>(k) + 8);
    // Three bytes a character: the text moves to a buffer of its own size
    // rather than keep three times the room, still with the extra room.
    const std::string cjk = [] {
        std::string t;
        for (int i = 0; i < 400; ++i) t += "\xE6\x97\xA5\xE6\x9C\xAC";
        return t;
    }();
    EXPECT_EQ(w.__nConversion(cjk.data(), static_cast<int>(cjk.size()), 7, 65001, 0, nullptr), 0);
    EXPECT_EQ(w.nGetLength(), 800);
    EXPECT_EQ(Txt(w).substr(0, 4), L"\u65E5\u672C\u65E5\u672C");
    EXPECT_EQ(Txt(w), Txt(UTF8_To_CWString(cjk.c_str())));
    EXPECT_GE(Capacite(w), 808u);
    EXPECT_LT(Capacite(w), cjk.size() / 2);
}

TEST_F(CFixtureConversion, UTF16AndUTF32Members) {
    const unsigned short u16[] = {0xD83D, 0xDE00, u'a', 0xDC00, 0};
    WStr w;
    EXPECT_EQ(w.nAffecteUTF16(u16, -1), 0);
    EXPECT_EQ(Txt(w), std::wstring(L"\U0001F600a") + static_cast<wchar_t>(0xDC00));
    EXPECT_EQ(w.nAffecteUTF16(u16, 3), 0);
    EXPECT_EQ(Txt(w), L"\U0001F600a");
    EXPECT_EQ(w.nAffecteUTF16(u16, 0), 0);
    EXPECT_EQ(w.pGetData(), nullptr);
    const unsigned short texte[] = {0xE9, 0x20AC, 0x416, 0};
    AStr a;
    EXPECT_EQ(a.nAffecteUTF16(texte, -1, 1252, 0, "*"), 0);
    EXPECT_EQ(Txt(a), "\xE9\x80*");
    EXPECT_EQ(a.nAffecteUTF16(texte + 2, 1, 1251), 0);
    EXPECT_EQ(Txt(a), "\xC6");
    EXPECT_EQ(a.nAffecteUTF32(L"\u00E9\u20AC", -1, 1252), 0);
    EXPECT_EQ(Txt(a), "\xE9\x80");
    EXPECT_EQ(w.nAffecteUTF32(L"abc", 2), 0);
    EXPECT_EQ(Txt(w), L"ab");
    EXPECT_EQ(w.nAffecteUTF32(nullptr, 2), 0);
    EXPECT_EQ(w.pGetData(), nullptr);
}

TEST_F(CFixtureConversion, EndMarkerRule) {
    struct Cas {
        const char* nom;
        std::string source;
        bool bMarque;
        int nCodePage;
        std::wstring attendu;
        unsigned nFlags;
    } cas[] = {
        {"flagged, 1252", "AB\xFF", true, 1252, std::wstring(L"AB") + kMarqueW, 1},
        {"flagged, 65001: an ordinary byte", "AB\xFF", true, 65001, L"AB?", 0},
        {"not flagged", "AB\xFF", false, 1252, L"AB\u00FF", 0},
        {"flagged, no marker at the end", "ABC", true, 1252, L"ABC", 0},
        {"only the marker", "\xFF", true, 1252, std::wstring(1, kMarqueW), 1},
        {"double-byte page", "\x83\x5C\xFF", true, 932, std::wstring(L"\u30BD") + kMarqueW, 1},
    };
    for (auto& c : cas) {
        AStr src = c.bMarque ? Marque(c.source) : AStr(c.source.c_str());
        WStr w;
        EXPECT_EQ(w.nAffecteConversionExplicite(src, c.nCodePage), 0) << c.nom;
        EXPECT_EQ(Txt(w), c.attendu) << c.nom;
        EXPECT_EQ(w.nGetFlags(), c.nFlags) << c.nom;
        // bCreateY carries the marker the same way.
        wchar_t* p = nullptr;
        EXPECT_TRUE(src.bCreateY(p, c.nCodePage)) << c.nom;
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(std::wstring(p, c.attendu.size()), c.attendu) << c.nom;
        EXPECT_EQ(p[c.attendu.size()], 0);
        std::free(p);
    }
    // Wide to 8-bit: the byte 0xFF is appended whatever the page.
    WStr w = MarqueW(std::wstring(L"A\u0416") + kMarqueW);
    AStr a;
    EXPECT_EQ(a.nAffecteConversionExplicite(w, 1251), 0);
    EXPECT_EQ(Txt(a), "A\xC6\xFF");
    EXPECT_EQ(a.nGetFlags(), 1u);
    EXPECT_EQ(a.nAffecteConversionExplicite(w, 65001), 0);
    EXPECT_EQ(Txt(a), "A\xD0\x96?");  // the marker is no code point
    EXPECT_EQ(a.nGetFlags(), 0u);
    char* p = nullptr;
    EXPECT_TRUE(w.bCreateY(p, 1251));
    EXPECT_STREQ(p, "A\xC6\xFF");
    std::free(p);
    WStr seul = MarqueW(std::wstring(1, kMarqueW));
    EXPECT_TRUE(seul.bCreateY(p, 1252));
    EXPECT_STREQ(p, "\xFF");
    std::free(p);
    // -1 resolves to the current page before the rule is decided.
    m_locale.SetCodePage(65001);
    EXPECT_EQ(a.nAffecteConversionExplicite(w, -1), 0);
    EXPECT_EQ(a.nGetFlags(), 0u);
    m_locale.SetCodePage(1252);
    // The stored length, embedded zeros included, is converted.
    AStr zeros;
    zeros.nAffecteConversion("a\0b", 3);
    EXPECT_EQ(w.nAffecteConversionExplicite(zeros, 1252), 0);
    EXPECT_EQ(w.nGetLength(), 3);
    // UTF-8 of a flagged string: the marker survives the first step only.
    EXPECT_EQ(Txt(CAString_To_UTF8(Marque("A\xFF"), 1252)), "A?");
}

TEST_F(CFixtureConversion, CreateYEmptyFailureAndSharing) {
    AStr vide;
    wchar_t* pw = reinterpret_cast<wchar_t*>(1);
    EXPECT_TRUE(vide.bCreateY(pw, 1252));
    EXPECT_EQ(pw, nullptr);
    AStr invalide("\x81");
    EXPECT_FALSE(invalide.bCreateY(pw, 932));
    EXPECT_EQ(pw, nullptr);
    AStr u8("\xC3\xA9t\xC3\xA9");
    EXPECT_TRUE(u8.bCreateY(pw, 65001));
    EXPECT_STREQ(pw, L"\u00E9t\u00E9");
    std::free(pw);
    // 65001 shares the source's buffer.
    AStr copie = CAString_To_UTF8(u8, 65001);
    EXPECT_EQ(copie.pGetData(), u8.pGetData());
    EXPECT_EQ(u8.nGetRefCount(), 2);
    EXPECT_EQ(Txt(CAString_To_UTF8(AStr("caf\xE9"), 1252)), "caf\xC3\xA9");
    // A binary value's bytes.
    const unsigned char octets[] = {'a', 0, 0xFF};
    CKLBIN bin(octets, 3);
    AStr a;
    EXPECT_EQ(a.nAffecteBinaire(bin), 0);
    EXPECT_EQ(Txt(a), std::string("a\0\xFF", 3));
    EXPECT_EQ(a.nAffecteBinaire(CKLBIN()), 0);
    EXPECT_EQ(a.pGetData(), nullptr);
}

TEST_F(CFixtureConversion, AllocatorFailures) {
    Alloc().EchoueProchains(1);
    EXPECT_THROW(UTF8_To_CWString("abc"), std::bad_alloc);
    AStr a("old");
    Alloc().EchoueProchains(1);
    EXPECT_THROW(a.nAffecteUTF8("abc", 3, 1252), std::bad_alloc);
    EXPECT_EQ(a.pGetData(), nullptr);
    // Other allocator codes come back as they are, the string empty.
    WStr w(L"old");
    Alloc().EchoueProchains(1, 42);
    EXPECT_EQ(w.nAffecteUTF16(reinterpret_cast<const unsigned short*>(u"ab"), 2), 42);
    EXPECT_EQ(w.pGetData(), nullptr);
    // The marker's own buffer (a source that is only the marker).
    WStr seul = MarqueW(std::wstring(1, kMarqueW));
    a = "old";
    Alloc().EchoueProchains(1, 42);
    EXPECT_EQ(a.nAffecteConversionExplicite(seul, 1252), 42);
    EXPECT_EQ(a.pGetData(), nullptr);
    // A failure while converting through a temporary leaves an empty result.
    Alloc().EchoueProchains(1, 42);
    EXPECT_EQ(PCASTR_To_UTF8("\xE9", 1252).pGetData(), nullptr);
    Alloc().EchoueProchains(1);
    char* p = nullptr;
    EXPECT_TRUE(seul.bCreateY(p, 1252));  // bCreateY does not use the string allocator
    std::free(p);
    Alloc().EchoueProchains(0);
}
