// The value holders by type: sizes and copies of the value, its data and its
// useful data; setting from bytes and from text; string views; stepping by
// one with its overflow reports; the sign.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "base/dates/Money.h"
#include "base/gdi/DescPolice.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/testing/AnyTestOutils.h"
#include "base/values/AnyHolder.h"

namespace {

using namespace std::string_literals;
using WStr = CXYString<wchar_t>;
using AStr = CXYString<char>;

// The explicit length keeps embedded zero bytes, so binary values and terminators take part in the
// comparisons.
std::string Octets(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }
// The length becomes bytes here, because the expected wide data is compared as raw storage: L"ab"
// gives 8 bytes with the 4-byte wchar_t these tests assume.
std::string OctetsW(const std::wstring& s) { return Octets(s.data(), s.size() * sizeof(wchar_t)); }

using AnyHolder = AnyTest;

// One row of the size and copy table. pose brings a fresh CAny to the state under test; nTaille,
// nData and nUtil are then expected from nGetSize, nGetDataSize and nGetUtilDataSize. nCodeLen is
// the return code of nGetSTRLEN and nLen the length it writes, which is checked as 0 even where
// the code is 105.
struct CasVue {
    const char* pszNom;
    std::function<void(CAny&)> pose;
    TAILLEANY nTaille, nData, nUtil;
    std::string sData, sUtil;  // what the data and useful-data copies write
    int nCodeLen;
    TAILLEANY nLen;
};

// The expected numbers assume 8-byte pointers and 4-byte wide characters. For string holders
// nGetSize reports the pointer in the storage, the data size counts the text with its terminator,
// and the useful size leaves the terminator out.
TEST_F(AnyHolder, SizesCopiesAndLengths) {
    const CasVue cas[] = {
        {"null wide string", [](CAny& a) { a.__SetType(ANYTYPE_KLDSTRW); }, 8, 4, 0, "\0\0\0\0"s, "", 0, 0},
        {"wide string", [](CAny& a) {
             // Two characters and a terminator make (2 + 1) * 4 = 12 data bytes, of which 2 * 4 =
             // 8 are useful.
             a.__SetType(ANYTYPE_KLDSTRW);
             WStr s(L"ab");
             a.SetValue(&s);
         },
         8, 12, 8, OctetsW(std::wstring(L"ab\0", 3)), OctetsW(L"ab"), 0, 2},
        {"8-bit string", [](CAny& a) {
             a.__SetType(ANYTYPE_KLDSTRA);
             AStr s("abc");
             a.SetValue(&s);
         },
         8, 4, 3, "abc\0"s, "abc", 0, 3},
        {"null 8-bit string", [](CAny& a) { a.__SetType(ANYTYPE_KLDSTRA); }, 8, 1, 0, "\0"s, "", 0, 0},
        {"null owned 8-bit text", [](CAny& a) { a.__SetType(ANYTYPE_KLPSTRA); }, 8, 1, 0, "\0"s, "", 0, 0},
        {"owned wide text", [](CAny& a) { a.SetPSTRX(L"xyz"); }, 8, 16, 12, OctetsW(std::wstring(L"xyz\0", 4)),
         OctetsW(L"xyz"), 0, 3},
        {"8-bit date", [](CAny& a) {
             // The date storage is exactly 8 bytes with no place for a terminator, so the data
             // copy adds one and announces 9.
             a.__SetType(ANYTYPE_KLDATEA);
             a.SetValue("20240131");
         },
         8, 9, 8, "20240131\0"s, "20240131", 105, 0},
        {"short 8-bit date", [](CAny& a) {
             // A short date still has a useful size of 8, with zeros after the text. A time
             // differs: its useful part ends with its text.
             a.__SetType(ANYTYPE_KLDATEA);
             a.SetValue("2024");
         },
         8, 9, 8, "2024\0\0\0\0\0"s, "2024\0\0\0\0"s, 105, 0},
        {"8-bit time", [](CAny& a) {
             // The storage holds 9 characters and the data copy adds a terminator, giving 10, but
             // the useful size is the length of the text, here 4.
             a.__SetType(ANYTYPE_KLTIMEA);
             a.SetValue("1234");
         },
         9, 10, 4, "1234\0\0\0\0\0\0"s, "1234", 105, 0},
        {"wide date", [](CAny& a) {
             // Ten characters are given and the last two are dropped: 8 * 4 = 32 bytes of storage,
             // and 36 in the data copy with its terminator.
             a.__SetType(ANYTYPE_KLDATEW);
             a.SetValue(L"2024013199");
         },
         32, 36, 32, OctetsW(std::wstring(L"20240131\0", 9)), OctetsW(L"20240131"), 105, 0},
        {"wide time", [](CAny& a) { a.__SetType(ANYTYPE_KLTIMEW); }, 36, 40, 36,
         OctetsW(std::wstring(L"000000000\0", 10)), OctetsW(L"000000000"), 105, 0},
        {"8-bit character", [](CAny& a) {
             // Only the first character of the text is kept, and a character has no terminator, so
             // its three sizes are equal.
             a.__SetType(ANYTYPE_KLCARA);
             a.SetValue("xyz");
         },
         1, 1, 1, "x", "x", 0, 1},
        {"wide character", [](CAny& a) {
             a.__SetType(ANYTYPE_KLCARW);
             a.SetValue(L"\u20AC");
         },
         4, 4, 4, OctetsW(L"\u20AC"), OctetsW(L"\u20AC"), 0, 1},
        {"currency", [](CAny& a) { a.__SetType(ANYTYPE_KLCY); }, 10, 10, 10, std::string(10, '\0'),
         std::string(10, '\0'), 105, 0},
        {"rectangle", [](CAny& a) { a.__SetType(ANYTYPE_KLRECTANGLE); }, 16, 16, 16, std::string(16, '\0'),
         std::string(16, '\0'), 105, 0},
        {"buffer", [](CAny& a) {
             // The array has to be static: the holder keeps the caller's pointer, and the checks
             // read the bytes after this lambda has returned. The zero in the middle shows that
             // the length comes from the argument and not from a terminator.
             static const char kOctets[] = "\x01\x02\x00\x03";
             a.__SetType(ANYTYPE_KLBUFFER);
             a.SetValue(kOctets, 4);
         },
         8, 4, 4, "\x01\x02\x00\x03"s, "\x01\x02\x00\x03"s, 105, 0},
        {"empty", [](CAny&) {}, 0, 0, 0, "", "", 105, 0},
    };
    for (const CasVue& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CAny a;
        c.pose(a);
        // A start value that no row expects makes a size call that leaves its output untouched
        // show up as a failure.
        TAILLEANY n = -1;
        a.nGetSize(&n);
        EXPECT_EQ(n, c.nTaille);
        a.nGetDataSize(&n);
        EXPECT_EQ(n, c.nData);
        a.nGetUtilDataSize(&n);
        EXPECT_EQ(n, c.nUtil);
        // Copies write exactly the size they announce.
        std::string s(static_cast<size_t>(c.nData) + 4, '\xAA');
        // Four 0xAA guard bytes follow the announced size. A null wide string, for example, must
        // give 4 zero bytes and then the four guards intact; one byte too many or too few breaks
        // the comparison.
        a.nFillDataBuffer(s.data());
        EXPECT_EQ(s, c.sData + "\xAA\xAA\xAA\xAA");
        s.assign(static_cast<size_t>(c.nUtil) + 4, '\xAA');
        a.nFillUtilDataBuffer(s.data());
        EXPECT_EQ(s, c.sUtil + "\xAA\xAA\xAA\xAA");
        EXPECT_EQ(a.nGetSTRLEN(&n), c.nCodeLen);
        EXPECT_EQ(n, c.nLen);
        // Holders that cannot give the address of their data return a non-zero code and skip this
        // check. Where an address is given, nData bytes must be readable from it, including the
        // terminator of a text.
        const void* pData = nullptr;
        if (a.nGetDataAdr(&pData) == 0 && c.nData > 0) {
            EXPECT_EQ(Octets(pData, static_cast<size_t>(c.nData)), c.sData);
        }
    }
}

TEST_F(AnyHolder, StringViewsOfTheTextHolders) {
    CAny a;
    a.__SetType(ANYTYPE_KLPSTRA);
    const char* p = nullptr;
    EXPECT_EQ(a.nGetPCASTR(&p), 0);
    EXPECT_STREQ(p, "") << "a null text gives the static empty string";
    // The pointer starts non-null so that the check below proves the refused call clears it rather
    // than leaving the caller's old value.
    const wchar_t* pw = L"?";
    EXPECT_EQ(a.nGetPCWSTR(&pw), 105);
    EXPECT_EQ(pw, nullptr);

    CAny w;
    w.__SetType(ANYTYPE_KLDSTRW);
    EXPECT_EQ(TexteW(w), L"");
    // There is no conversion between widths in the views: asking a wide holder for 8-bit text
    // fails, and the helper shows the return code between angle brackets.
    EXPECT_EQ(TexteA(w), "<105>");

    CAny c;
    c.__SetType(ANYTYPE_KLCARA);
    c.SetValue("q");
    EXPECT_EQ(TexteA(c), "q");
    c.SetValue("r", 1);
    EXPECT_EQ(TexteA(c), "r");
}

TEST_F(AnyHolder, ValueCopiesShareOrHandOut) {
    // A wide string's value copy shares its buffer into a string of the caller.
    CAny a;
    a.__SetType(ANYTYPE_KLDSTRW);
    WStr s(L"partage");
    a.SetValue(&s);
    WStr sortie(L"remplace");
    a.nFillBuffer(&sortie);
    // Equal data pointers prove sharing instead of a copy. The three references are s, the holder
    // and sortie, whose former text has been replaced.
    EXPECT_EQ(sortie.pGetData(), s.pGetData());
    EXPECT_EQ(s.nGetRefCount(), 3);
    a.nFillBuffer(&sortie);  // the same buffer: nothing changes
    EXPECT_EQ(s.nGetRefCount(), 3);
    // Setting the string that is already held must leave the count balanced; an extra reference
    // taken here would keep the buffer alive for good.
    a.SetValue(&s);
    EXPECT_EQ(s.nGetRefCount(), 3);

    // An owned text hands out its pointer; a null one the empty text.
    CAny p;
    p.__SetType(ANYTYPE_KLPSTRA);
    const char* psz = nullptr;
    p.nFillBuffer(&psz);
    EXPECT_STREQ(psz, "");
    void* pAdr = nullptr;
    // nGetAdr gives the address of the storage inside the holder, that is, of the pointer to the
    // text and not of the text.
    p.nGetAdr(&pAdr);
    EXPECT_EQ(pAdr, p.pbyGetValeur());

    // A buffer borrows the caller's bytes.
    unsigned char aby[3] = {1, 2, 3};
    CAny b;
    b.__SetType(ANYTYPE_KLBUFFER);
    b.SetValue(aby, 3);
    // Copying the holder copies the pointer, so both holders depend on aby staying alive.
    CAny b2(b);
    void* pBytes = nullptr;
    b2.nGetDataAdr(&pBytes);
    EXPECT_EQ(pBytes, aby);
    // Without a length the buffer holder cannot know how many bytes follow, and its data size
    // becomes 0.
    b.SetValue(aby);
    TAILLEANY n = 9;
    b.nGetDataSize(&n);
    EXPECT_EQ(n, 0);
}

// Each row fills the storage with a known pattern first, so the result tells bytes that were
// copied, bytes that were zeroed and bytes that were left alone. A boolean over FF FF FF FF given
// 3 bytes becomes 11 22 33 00: the fourth byte is cleared. The 128-bit identifier takes 16 bytes
// or nothing, so 15 leave its pattern unchanged.
TEST_F(AnyHolder, SettingFromBytes) {
    const unsigned char src[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    struct Cas {
        uint16_t wType;
        TAILLEANY n;
        std::string sAvant;  // initial storage (raw)
        std::string sApres;  // data after SetValue(src, n)
    } cas[] = {
        {ANYTYPE_KLBOOL, 3, "\xFF\xFF\xFF\xFF"s, "\x11\x22\x33\x00"s},
        {ANYTYPE_KLBOOL, 8, "\xFF\xFF\xFF\xFF"s, "\x11\x22\x33\x44"s},
        {ANYTYPE_KLBOOL, 0, "\xFF\xFF\xFF\xFF"s, "\x00\x00\x00\x00"s},
        {ANYTYPE_KLI4, 4, "\xFF\xFF\xFF\xFF"s, "\x11\x22\x33\x44"s},
        // A short source is never read past its end.
        {ANYTYPE_KLI8, 2, std::string(8, '\xFF'), "\x11\x22\0\0\0\0\0\0"s},
        {ANYTYPE_KLUUID_128, 15, std::string(16, '\x5A'), std::string(16, '\x5A')},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.wType);
        CAny a;
        a.__SetType(c.wType);
        // Writing raw bytes over the storage is possible only because the types in this table hold
        // their value in place. In a holder that owns a pointer it would destroy that pointer.
        std::memcpy(a.pbyGetValeur(), c.sAvant.data(), c.sAvant.size());
        a.SetValue(src, c.n);
        std::string s(c.sApres.size(), '?');
        a.nFillDataBuffer(s.data());
        EXPECT_EQ(s, c.sApres);
    }

    unsigned char uuid[16];
    for (int i = 0; i < 16; ++i) uuid[i] = static_cast<unsigned char>(i);
    CAny u;
    u.__SetType(ANYTYPE_KLUUID_128);
    u.SetValue(uuid, 16);
    EXPECT_EQ(std::memcmp(u.pbyGetValeur(), uuid, 16), 0);

    // Owned texts: n characters, or for the wide one n bytes.
    CAny pa;
    pa.__SetType(ANYTYPE_KLPSTRA);
    pa.SetValue("abcdef", 3);
    EXPECT_EQ(TexteA(pa), "abc");
    // The text ends before the count does, so the count is an upper limit and the terminator stops
    // the copy.
    pa.SetValue("", 3);
    // The pointer starts non-null to show that nGetAdr sets it. It is then dereferenced once,
    // since it leads to the stored text pointer.
    void* pNul = &pa;
    pa.nGetAdr(&pNul);
    EXPECT_EQ(*static_cast<char**>(pNul), nullptr) << "an empty text stores null";
    CAny pw;
    pw.__SetType(ANYTYPE_KLPSTRW);
    // 8 bytes are 8 / 4 = 2 wide characters.
    pw.SetValue(L"abcdef", 8);
    EXPECT_EQ(TexteW(pw), L"ab");

    // Counted strings: -1 character up to the terminator; fewer than one
    // character empties.
    CAny dw;
    dw.__SetType(ANYTYPE_KLDSTRW);
    // The count is in bytes for wide text, so -1 character is written as -4.
    dw.SetValue(L"texte", -4);
    EXPECT_EQ(TexteW(dw), L"texte");
    // 3 bytes are less than one 4-byte character. The result is an empty string, and the stored
    // pointer must be null too, not a buffer of length zero.
    dw.SetValue(L"texte", 3);
    EXPECT_EQ(TexteW(dw), L"");
    EXPECT_EQ(*reinterpret_cast<void* const*>(dw.pbyGetValeur()), nullptr);
    CAny da;
    da.__SetType(ANYTYPE_KLDSTRA);
    // The counted 8-bit string takes the length as given and keeps the zero in the middle, so the
    // length is 3 and not 1.
    da.SetValue("a\0b", 3);
    TAILLEANY n = 0;
    da.nGetSTRLEN(&n);
    EXPECT_EQ(n, 3);
    // Wide text at an address that is not 4-byte aligned (inside a buffer).
    alignas(4) unsigned char tampon[16] = {};
    const wchar_t wz[2] = {L'\u00E9', L'z'};
    // The buffer is aligned to 4, so an offset of 1 is certain to be misaligned. The characters
    // are placed with memcpy because a direct wchar_t store there would be undefined.
    std::memcpy(tampon + 1, wz, sizeof wz);
    dw.SetValue(tampon + 1, 8);
    EXPECT_EQ(TexteW(dw), L"\u00E9z");
}

// With 1 as the last argument the count is a capacity: the text is cut to it, and the rest of the
// buffer, terminator included, is zeroed. With 0 the count only limits how many characters are
// taken.
TEST_F(AnyHolder, SetValueOptionGivesAWritableBuffer) {
    for (uint16_t wType : {uint16_t(ANYTYPE_KLPSTRA), uint16_t(ANYTYPE_KLPSTRW)}) {
        SCOPED_TRACE(wType);
        CAny a;
        a.__SetType(wType);
        if (wType == ANYTYPE_KLPSTRA) {
            a.SetValueOption("abcdefghijKLM", 10, 1);
            EXPECT_EQ(TexteA(a), "abcdefghij");
            a.SetValueOption("ab", 10, 1);
            EXPECT_EQ(TexteA(a), "ab");
            char* p = *reinterpret_cast<char**>(a.pbyGetValeur());
            // Indexes 2 to 10 are the unused room after "ab" plus the terminator of a 10-character
            // capacity. A caller may fill the room directly, as the next step does, and the text
            // stays terminated because index 10 is not touched.
            for (int i = 2; i < 11; ++i) EXPECT_EQ(p[i], 0);
            std::memset(p, 'x', 10);  // room for 10 characters and the terminator
            EXPECT_EQ(TexteA(a), "xxxxxxxxxx");
            a.SetValueOption("abcdef", 2, 0);
            EXPECT_EQ(TexteA(a), "ab");
        } else {
            a.SetValueOption(L"abcdefghijKLM", 10, 1);
            EXPECT_EQ(TexteW(a), L"abcdefghij");
            // A null source is accepted and gives an empty text with its room: 3 characters and
            // the terminator, all zero.
            a.SetValueOption(nullptr, 3, 1);
            wchar_t* p = *reinterpret_cast<wchar_t**>(a.pbyGetValeur());
            ASSERT_NE(p, nullptr);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(p[i], 0);
        }
    }
}

TEST_F(AnyHolder, SettingFromText) {
    // Wide string from 8-bit text: the locale's code page, or the one given;
    // the terminator never becomes a character.
    CAny w;
    w.__SetType(ANYTYPE_KLDSTRW);
    w.SetValueFromANSI("caf\xE9");
    EXPECT_EQ(TexteW(w), L"caf\u00E9");
    TAILLEANY n = 0;
    w.nGetSTRLEN(&n);
    EXPECT_EQ(n, 4);
    // The count is in source bytes: 0x80 is the euro sign in code page 1252, and x is the second
    // byte.
    w.SetValueFromANSI("\x80xyz", 2);
    EXPECT_EQ(TexteW(w), L"\u20ACx");
    w.SetValueFromANSI_CP(65001, "caf\xC3\xA9");
    EXPECT_EQ(TexteW(w), L"caf\u00E9");
    // The locale is shared state. It must go back to 1252 before the checks further down, which
    // expect 0x80 and the euro sign to match; an ASSERT between the two calls could leave it
    // changed.
    Locale().SetCodePage(65001);
    w.SetValueFromANSI("\xE2\x82\xAC");
    EXPECT_EQ(TexteW(w), L"\u20AC");
    Locale().SetCodePage(1252);
    w.SetValueFromUNICODE(L"large");
    EXPECT_EQ(TexteW(w), L"large");
    w.SetValueFromANSI("");
    EXPECT_EQ(*reinterpret_cast<void* const*>(w.pbyGetValeur()), nullptr);

    CAny a;
    a.__SetType(ANYTYPE_KLDSTRA);
    a.SetValueFromANSI("octets");
    EXPECT_EQ(TexteA(a), "octets");

    // Owned wide text from 8-bit text in code page 1252 or the one given.
    CAny pw;
    pw.__SetType(ANYTYPE_KLPSTRW);
    pw.SetValueFromANSI("\x80 5");
    EXPECT_EQ(TexteW(pw), L"\u20AC 5");
    // 3 bytes are taken, not 3 characters: C3 A9 form one accented letter and t is the third byte.
    pw.SetValueFromANSI_CP(65001, "\xC3\xA9t\xC3\xA9", 3);
    EXPECT_EQ(TexteW(pw), L"\u00E9t");
    pw.SetValueFromANSI("");
    EXPECT_EQ(*reinterpret_cast<void* const*>(pw.pbyGetValeur()), nullptr);

    // Characters.
    CAny ca;
    ca.__SetType(ANYTYPE_KLCARA);
    ca.SetValueFromUNICODE(L"\u20AC");
    EXPECT_EQ(TexteA(ca), "\x80");
    ca.SetValueFromUNICODE_CP(65001, L"\u00E9");
    EXPECT_EQ(TexteA(ca), "?") << "two bytes in UTF-8: no single character";
    CAny cw;
    cw.__SetType(ANYTYPE_KLCARW);
    cw.SetValueFromANSI("\x80");
    EXPECT_EQ(TexteW(cw), L"\u20AC");
    cw.SetValueFromANSI_CP(1252, "\xE9", 1);
    EXPECT_EQ(TexteW(cw), L"\u00E9");

    // Date and time texts convert and keep at most 8 / 9 characters.
    CAny da;
    da.__SetType(ANYTYPE_KLDATEA);
    da.SetValueFromUNICODE(L"2024013199");
    EXPECT_EQ(TexteA(da), "20240131");
    CAny tw;
    tw.__SetType(ANYTYPE_KLTIMEW);
    tw.SetValueFromANSI("1234");
    EXPECT_EQ(TexteW(tw), L"1234");
    // 11 characters are asked for, but the time storage limits the text to 9.
    tw.SetValueFromANSI("123456789012", 11);
    EXPECT_EQ(TexteW(tw), L"123456789");

    // Fixed-size values take a text's bytes without reading past it.
    CAny i8;
    i8.__SetType(ANYTYPE_KLI8);
    // The single byte 0x41 lands in the lowest byte and the others become zero, which reads as
    // 0x41 on a little-endian machine.
    i8.SetValueFromANSI("A");
    int64_t ll = 0;
    i8.nGetINT_64(&ll);
    EXPECT_EQ(ll, 0x41);
}

// Surrogate pairs become one wide character: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600. The lone DC00 is kept as it is, so 5 units give 4 characters.
TEST_F(AnyHolder, FromUTF16) {
    // Units at an odd address, as they come out of a buffer.
    const uint16_t unites[] = {0x61, 0xD83D, 0xDE00, 0xDC00, 0x62};
    unsigned char tampon[sizeof unites + 1];
    std::memcpy(tampon + 1, unites, sizeof unites);
    const auto* p = reinterpret_cast<const uint16_t*>(tampon + 1);

    CAny w;
    w.__SetType(ANYTYPE_KLDSTRW);
    CAny_KLDSTRW::s_SetFromUTF16(&w, p, 5);
    // The literal is split before b because b is a hexadecimal digit and would otherwise be read
    // as part of the \xDC00 escape.
    EXPECT_EQ(TexteW(w), L"a\U0001F600\xDC00" L"b");
    CAny_KLDSTRW::s_SetFromUTF16(&w, p, 0);
    EXPECT_EQ(TexteW(w), L"");

    // No type is set beforehand: s_SetFromUTF16 gives this holder its type itself, as the next
    // check shows.
    CAny pw;
    CAny_KLPSTRW::s_SetFromUTF16(&pw, p, 3);
    EXPECT_EQ(pw.wGetType(), ANYTYPE_KLPSTRW);
    EXPECT_EQ(TexteW(pw), L"a\U0001F600");

    CAny cw;
    cw.__SetType(ANYTYPE_KLCARW);
    // Starting on the pair, two units make one character. With more text than one character, as in
    // the call after it, the first is kept.
    CAny_KLCARW::s_SetFromUTF16(&cw, p + 1, 2);
    EXPECT_EQ(TexteW(cw), L"\U0001F600");
    CAny_KLCARW::s_SetFromUTF16(&cw, p, 5);
    EXPECT_EQ(TexteW(cw), L"a");
}

TEST_F(AnyHolder, BinaryValuesShareTheirBuffer) {
    const unsigned char aby[] = {0, 1, 0, 2, 0xFF};
    CKLBIN bin(aby, 5);
    {
        CAny a;
        a.__SetType(ANYTYPE_KLBIN);
        a.SetValue(&bin);
        // The flag is set before the copy so that the copy can be seen to carry it in its type
        // word along with the shared buffer.
        a.SetNullBD();
        CAny b(a);
        EXPECT_EQ(b.wGetType(), ANYTYPE_KLBIN | ANY_FLAG_NULLBD);
        // The references are bin, a and b; sortie makes the fourth below.
        EXPECT_EQ(bin.nGetRefCount(), 3);
        TAILLEANY n = 0;
        b.nGetDataSize(&n);
        EXPECT_EQ(n, 5);
        const void* p = nullptr;
        b.nGetDataAdr(&p);
        EXPECT_EQ(p, bin.pGetData());
        CKLBIN sortie;
        b.nFillBuffer(&sortie);
        EXPECT_EQ(sortie.pGetData(), bin.pGetData());
        EXPECT_EQ(bin.nGetRefCount(), 4);

        // Bytes are copied into a buffer of the value's own.
        b.SetValue(aby + 1, 3);
        // b gives up its share of the old buffer, leaving bin, a and sortie.
        EXPECT_EQ(bin.nGetRefCount(), 3);
        std::string s(3, '?');
        b.nFillDataBuffer(s.data());
        EXPECT_EQ(s, "\x01\x00\x02"s);

        // The string converter's view of a binary or text value.
        STManipAUB m{};
        m.nType = 7;
        EXPECT_EQ(a.nGetManipAUB(&m), 105) << "read on the whole type word";
        // The converter's view compares the type word with its flags included, so a flagged binary
        // value is refused until the flags are removed.
        a.EffaceFlags();
        EXPECT_EQ(a.nGetManipAUB(&m), 0);
        EXPECT_EQ(m.pData, bin.pGetData());
        EXPECT_EQ(m.nType, ANYTYPE_KLBIN);
        unsigned long nTaille = 0;
        m.pbyGetContenu(nTaille);
        EXPECT_EQ(nTaille, 5u);
        CAny w;
        w.__SetType(ANYTYPE_KLDSTRW_148);
        EXPECT_EQ(w.nGetManipAUB(&m), 0);
        EXPECT_EQ(m.nType, 148);
        EXPECT_EQ(m.pszGetStringW(), std::wstring(L""));
        CAny i;
        i.__SetType(ANYTYPE_KLI4);
        EXPECT_EQ(i.nGetManipAUB(&m), 105);
    }
    // The inner block exists for this check: once its holders and strings are destroyed, bin must
    // be the only owner left.
    EXPECT_EQ(bin.nGetRefCount(), 1);

    CAny e;
    e.__SetType(ANYTYPE_KLBIN);
    TAILLEANY n = 9;
    e.nGetUtilDataSize(&n);
    EXPECT_EQ(n, 0);
    e.SetValueFromANSI("abc");
    e.nGetDataSize(&n);
    EXPECT_EQ(n, 3) << "a text's bytes without the terminator";
}

TEST_F(AnyHolder, Identifier256IsA32ByteBinaryValue) {
    CAny u;
    u.__SetType(ANYTYPE_KLUUID_256);
    TAILLEANY n = 0;
    u.nGetSize(&n);
    // The storage is a pointer of 8 bytes, while the data size is 32 even before a value is set;
    // such a value reads as zeros.
    EXPECT_EQ(n, 8);
    u.nGetDataSize(&n);
    EXPECT_EQ(n, 32);
    std::string s(32, '?');
    u.nFillDataBuffer(s.data());
    EXPECT_EQ(s, std::string(32, '\0'));
    const void* p = nullptr;
    u.nGetDataAdr(&p);
    EXPECT_NE(p, nullptr);

    unsigned char aby[33];
    for (int i = 0; i < 33; ++i) aby[i] = static_cast<unsigned char>(i + 1);
    // Both wrong lengths, 31 and 33, are ignored, and the value stays at its initial zeros instead
    // of being padded or cut.
    u.SetValue(aby, 31);
    u.SetValue(aby, 33);
    u.nFillDataBuffer(s.data());
    EXPECT_EQ(s, std::string(32, '\0')) << "only 32 bytes are taken";
    u.SetValue(aby, 32);
    u.nFillDataBuffer(s.data());
    EXPECT_EQ(s, Octets(aby, 32));
    // Text is ignored as well and the former value survives.
    u.SetValueFromANSI("not a binary value");
    u.nFillDataBuffer(s.data());
    EXPECT_EQ(s, Octets(aby, 32));

    CAny v(u);
    CKLBIN b1, b2;
    u.nFillBuffer(&b1);
    v.nFillBuffer(&b2);
    EXPECT_EQ(b1.pGetData(), b2.pGetData()) << "copies share the buffer";
    // The owners are u, v, b1 and b2.
    EXPECT_EQ(b1.nGetRefCount(), 4);

    // A shorter binary value shared in reads padded to 32 bytes.
    CKLBIN court(aby, 4);
    // Sharing in a binary value does not test its length, unlike setting from bytes: 4 bytes are
    // accepted, and the copy adds 28 zeros.
    v.SetValue(&court);
    v.nFillDataBuffer(s.data());
    EXPECT_EQ(s, Octets(aby, 4) + std::string(28, '\0'));
}

TEST_F(AnyHolder, CountedObjectsOfTheLibrary) {
    auto* pPolice = new CDescPolice();
    // A new object starts without a reference. This one belongs to the test, so the object
    // outlives the holders and its count can still be read after the block.
    pPolice->AddRef();
    {
        CAny a;
        a.__SetType(ANYTYPE_KLPOLICE);
        a.SetValue(static_cast<CKVUnknown*>(pPolice));
        EXPECT_EQ(pPolice->dwGetRefCount(), 2u);
        // Setting the same object again must not change the count.
        a.SetValue(static_cast<CKVUnknown*>(pPolice));
        EXPECT_EQ(pPolice->dwGetRefCount(), 2u);
        // The null flag does not release the object: the copy below still brings the count to 3,
        // for the test, a and b.
        a.SetNull();
        CAny b(a);
        EXPECT_EQ(b.wGetType(), ANYTYPE_KLPOLICE | ANY_FLAG_NULL) << "a font keeps its flags";
        EXPECT_EQ(pPolice->dwGetRefCount(), 3u);
        // The pointer received here is borrowed, so the test must not release it.
        CDescPolice* pLu = nullptr;
        b.nFillBuffer(&pLu);
        EXPECT_EQ(pLu, pPolice);
        EXPECT_EQ(pPolice->dwGetRefCount(), 3u) << "the value copy takes no reference";

        // Another object replaces the first, which loses its reference.
        auto* pAutre = new CDescPolice();
        b.SetValue(static_cast<CKVUnknown*>(pAutre));
        // Only the test and a still hold the font. The new object belongs to b alone and goes with
        // it at the end of the block.
        EXPECT_EQ(pPolice->dwGetRefCount(), 2u);
        EXPECT_EQ(pAutre->dwGetRefCount(), 1u);
        CAny c;
        c.__SetType(ANYTYPE_KLCONVOYEUR);
        c.SetValue(nullptr);
        EXPECT_EQ(LitBrut<void*>(c, 16), nullptr);
    }
    EXPECT_EQ(pPolice->dwGetRefCount(), 1u);
    pPolice->dwRelease();
}

// nAvant and nApres are the raw bits of the storage, so -1 in a one-byte signed value is written
// 0xFF. nRapport is 0 for a plain step, 1 for a reported overflow and 105 for a type that cannot
// be stepped.
struct CasPas {
    uint16_t wType;
    uint64_t nAvant;
    bool bMonte;
    uint64_t nApres;
    int nRapport;
};

TEST_F(AnyHolder, IntegerStepping) {
    // In the types of up to 4 bytes an overflowing step is still carried out: 0x7F in a signed
    // byte becomes 0x80 and returns 1, while 0xFF to 0 is just -1 to 0 and returns 0. The string
    // row has to start from 0, because the bits are written over the holder's pointer.
    const CasPas cas[] = {
        {ANYTYPE_KLUI1, 255, true, 0, 1},
        {ANYTYPE_KLUI1, 0, false, 255, 1},
        {ANYTYPE_KLUI1, 7, true, 8, 0},
        {ANYTYPE_KLUI2, 0xFFFF, true, 0, 1},
        {ANYTYPE_KLUI4, 0, false, 0xFFFFFFFF, 1},
        {ANYTYPE_KLUI4, 0xFFFFFFFE, true, 0xFFFFFFFF, 0},
        {ANYTYPE_KLI1, 0x7F, true, 0x80, 1},
        {ANYTYPE_KLI1, 0x80, false, 0x7F, 1},
        {ANYTYPE_KLI1, 0xFF, true, 0, 0},
        {ANYTYPE_KLI2, 0x8000, false, 0x7FFF, 1},
        {ANYTYPE_KLI4, 0x7FFFFFFF, true, 0x80000000, 1},
        {ANYTYPE_KLI4, 0, false, 0xFFFFFFFF, 0},
        {ANYTYPE_KLI8, 0x7FFFFFFFFFFFFFFFull, true, 0x8000000000000000ull, 0},
        {ANYTYPE_KLI8, 0x8000000000000000ull, false, 0x7FFFFFFFFFFFFFFFull, 0},
        {ANYTYPE_KLUI8, 0x7FFFFFFFFFFFFFFFull, true, 0x8000000000000000ull, 1},
        {ANYTYPE_KLUI8, 0xFFFFFFFFFFFFFFFFull, true, 0, 0},
        {ANYTYPE_KLUI8, 0, false, 0xFFFFFFFFFFFFFFFFull, 1},
        {ANYTYPE_KLUI8, 5, false, 4, 0},
        {ANYTYPE_KLUIX, 0xFFFFFFFFFFFFFFFFull, true, 0, 0},
        {ANYTYPE_KLUIX, 0, false, 0xFFFFFFFFFFFFFFFFull, 0},
        {ANYTYPE_KLBOOL, 1, true, 1, 105},
        {ANYTYPE_KLDATETIME, 1, true, 1, 105},
        {ANYTYPE_KLDSTRW, 0, true, 0, 105},
        {ANYTYPE_VIDE, 0, true, 0, 105},
    };
    for (const CasPas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.wType << " " << c.nAvant << (c.bMonte ? " +1" : " -1"));
        CAny a;
        a.__SetType(c.wType);
        TAILLEANY nTaille = 0;
        a.nGetSize(&nTaille);
        // The source and the destination are 8-byte integers, so a larger type must not be copied
        // through them.
        if (nTaille > 8) nTaille = 0;
        std::memcpy(a.pbyGetValeur(), &c.nAvant, static_cast<size_t>(nTaille));
        EXPECT_EQ(c.bMonte ? a.nIncremente() : a.nDecremente(), c.nRapport);
        uint64_t n = 0;
        std::memcpy(&n, a.pbyGetValeur(), static_cast<size_t>(nTaille));
        EXPECT_EQ(n, c.nApres);
    }
}

// Unlike the integers, a refused step returns 1 and keeps the old value instead of wrapping. 1e38f
// is not refused: adding 1 is lost in rounding, so the value is unchanged and the code is 0.
TEST_F(AnyHolder, RealAndCurrencyStepping) {
    struct Cas {
        float f;
        bool bMonte;
        float fApres;
        int nRapport;
    } cas4[] = {
        {1.5f, true, 2.5f, 0},
        {-0.5f, false, -1.5f, 0},
        {FLT_MAX, true, FLT_MAX, 1},
        {-FLT_MAX, false, -FLT_MAX, 1},
        {INFINITY, true, INFINITY, 1},
        {1e38f, true, 1e38f, 0},
    };
    for (const Cas& c : cas4) {
        SCOPED_TRACE(c.f);
        CAny a;
        a.__SetType(ANYTYPE_KLR4);
        a.SetValue(&c.f);
        EXPECT_EQ(c.bMonte ? a.nIncremente() : a.nDecremente(), c.nRapport);
        float f = 0;
        a.nFillBuffer(&f);
        EXPECT_EQ(f, c.fApres);
    }
    // NaN is tested apart because the loop's equality check could not succeed on it. It can
    // neither be stepped nor counts as positive.
    CAny nan;
    nan.__SetType(ANYTYPE_KLR4);
    float fNaN = NAN;
    nan.SetValue(&fNaN);
    EXPECT_EQ(nan.nIncremente(), 1);
    EXPECT_FALSE(nan.bIsPositive());

    CAny r8;
    r8.__SetType(ANYTYPE_KLR8);
    // At this size adding or removing 1 is lost in rounding, and the 8-byte real returns 0 both
    // ways.
    double d = DBL_MAX;
    r8.SetValue(&d);
    EXPECT_EQ(r8.nIncremente(), 0);
    EXPECT_EQ(r8.nDecremente(), 0);
    d = -2;
    r8.SetValue(&d);
    EXPECT_EQ(r8.nIncremente(), 0);
    r8.nFillBuffer(&d);
    EXPECT_EQ(d, -1);

    // Currency: through a double, refused at the top of the range.
    CAny cy;
    cy.__SetType(ANYTYPE_KLCY);
    CMoney m{};
    ASSERT_NE(pstDoubleVersMonetaire(&m, 1.5), nullptr);
    cy.SetValue(&m);
    EXPECT_EQ(cy.nIncremente(), 0);
    cy.nFillBuffer(&m);
    EXPECT_EQ(dMonetaireVersDouble(&m), 2.5);
    // Three steps down from 2.5 pass through zero to -0.5, which checks the change of sign.
    EXPECT_EQ(cy.nDecremente(), 0);
    EXPECT_EQ(cy.nDecremente(), 0);
    EXPECT_EQ(cy.nDecremente(), 0);
    cy.nFillBuffer(&m);
    EXPECT_EQ(dMonetaireVersDouble(&m), -0.5);
    EXPECT_FALSE(cy.bIsPositive());

    // Exact at any size, refused at the ends of the range.
    const CMoney haut = {{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x7FFF}};
    // The words run from the lowest to the highest, with the sign in the last, and the value is
    // counted in millionths. A step of one therefore adds 10^6 = 0x000F4240 to the 80-bit integer:
    // 0x4240 in the first word and 0x000F in the second.
    const CMoney bas = {{0, 0, 0, 0, 0x8000}};
    const CMoney presqueHaut = {{0xBDBF, 0xFFF0, 0xFFFF, 0xFFFF, 0x7FFF}};  // 2^79 - 1 - 10^6
    struct CasCY {
        CMoney avant;
        bool bMonte;
        int nRapport;
        CMoney apres;
    } casCY[] = {
        {haut, true, 1, haut},
        {bas, false, 1, bas},
        {presqueHaut, true, 0, haut},
        {haut, false, 0, presqueHaut},
        {bas, true, 0, {{1000000 % 65536, 1000000 / 65536, 0, 0, 0x8000}}},
        // 10^12 + 0.000001 (R = 10^18 + 1): a double would lose the last unit.
        {{{0x0001, 0xA764, 0xB6B3, 0x0DE0, 0}}, true, 0, {{0x4241, 0xA773, 0xB6B3, 0x0DE0, 0}}},
    };
    // The same holder serves the whole table, which works because SetValue replaces its full
    // value. The words are compared as bytes, since going through a double would hide an error in
    // the last unit.
    for (const CasCY& c : casCY) {
        cy.SetValue(&c.avant);
        EXPECT_EQ(c.bMonte ? cy.nIncremente() : cy.nDecremente(), c.nRapport);
        cy.nFillBuffer(&m);
        EXPECT_EQ(std::memcmp(&m, &c.apres, sizeof m), 0);
    }
}

// Zero counts as positive, and unsigned types are positive whatever their top bit. The same bits
// give different answers by type: all ones is negative in KLI8 and positive in KLUI8.
TEST_F(AnyHolder, Sign) {
    struct Cas {
        uint16_t wType;
        uint64_t n;
        bool bPositif;
    } cas[] = {
        {ANYTYPE_KLI1, 0x80, false}, {ANYTYPE_KLI1, 0, true},      {ANYTYPE_KLI2, 0xFFFF, false},
        {ANYTYPE_KLI4, 0x80000000, false}, {ANYTYPE_KLI8, 0xFFFFFFFFFFFFFFFFull, false},
        {ANYTYPE_KLUI8, 0xFFFFFFFFFFFFFFFFull, true}, {ANYTYPE_KLUI1, 0xFF, true},
        {ANYTYPE_KLDUREE, 0xFFFFFFFFFFFFFFFFull, true}, {ANYTYPE_VIDE, 0, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.wType);
        CAny a;
        a.__SetType(c.wType);
        TAILLEANY n = 0;
        a.nGetSize(&n);
        // There is no limit on the size here, so a type added to the table must fit in the 8 bytes
        // of c.n.
        std::memcpy(a.pbyGetValeur(), &c.n, static_cast<size_t>(n));
        EXPECT_EQ(a.bIsPositive(), c.bPositif);
    }
    CAny r;
    r.__SetType(ANYTYPE_KLR8);
    // Negative zero counts as positive, so the answer follows the numeric value and not the sign
    // bit.
    double d = -0.0;
    r.SetValue(&d);
    EXPECT_TRUE(r.bIsPositive());
}

}  // namespace
