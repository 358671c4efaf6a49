// The serialisation buffer: stored forms against bytes built by python's
// struct module, round trips of every form, the resize rule, packing with
// its coded/plain states and rollback, and damaged or truncated input.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/platform/WinGDI.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/STRStandard.h"
#include "base/strings/kldstr.h"
#include "base/strings/NomStandard.h"
#include "base/strings/Tstring.h"
#include "base/testing/PeerTool.h"
#include "base/text/STR.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

using Octets = std::vector<uint8_t>;
using WStr = CXYString<wchar_t>;
using AStr = CXYString<char>;
using B = CKVBuffer;

// Gives the bytes as they stand, without unpacking: the packed image while the buffer is coded,
// the plain content otherwise. Tests rely on this to compare both states. A buffer without memory
// has a null pointer and size 0, which gives an empty vector.
Octets Contenu(const CKVBuffer& b) { return Octets(b.pbyGetData(), b.pbyGetData() + b.nGetSize()); }
std::string Hex(const CKVBuffer& b) {
    return sHex(std::string(reinterpret_cast<const char*>(b.pbyGetData()), b.nGetSize()));
}
// Leaves the position at the start, so callers read straight away without a Seek.
void Charge(CKVBuffer& b, const Octets& v) { b.SetAll(v.data(), v.size()); }

// Loads bytes as a coded image, as a file reader does.
void ChargeCode(CKVBuffer& b, const Octets& v) {
    // The image does not tell how it was packed, so the caller sets the pack method and the first
    // coded byte before this call. SetCodedSize makes room and puts the buffer in the coded state;
    // only then can the bytes be copied in.
    b.SetCodedSize(v.size());
    if (!v.empty()) std::memcpy(b.pbyGetData(), v.data(), v.size());
    // A seek from the start keeps the image coded. A seek from the end would unpack it, because
    // that end is the end of the plain content.
    b.Seek(0, B::eBUFFER_SEEK_DEBUT);
}

// A linear congruential generator whose 64-bit state wraps on overflow. The top byte is taken,
// since the low bits of such a generator repeat with short periods. The same seed gives the same
// bytes, so a failure can be reproduced, and the result hardly compresses.
Octets Aleatoire(size_t n, uint64_t s) {
    Octets v(n);
    for (auto& b : v) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        b = uint8_t(s >> 56);
    }
    return v;
}

// Repeats a phrase of 14 characters, the final space included, which gives the packer data that
// shrinks a lot.
Octets Repetitif(size_t n) {
    Octets v(n);
    for (size_t i = 0; i < n; ++i) v[i] = uint8_t("serialisation "[i % 14]);
    return v;
}

// Uses the stored length rather than stopping at the first zero, so a target left with a wrong
// length fails the comparison.
std::wstring Lit(const WStr& s) { return std::wstring(s.pszGet(), size_t(s.nGetLength())); }

// Puts the host's string allocator and locale service into two static pointers for the length of a
// test and restores the former ones afterwards. Because the count of live string buffers is
// compared at the end, the tests built on this fixture are leak checks as well.
class KVBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_piAlloc = CInformationModule::ms_piStrMemAlloc;
        m_piLocale = CInformationDLL::ms_piInfoLocale;
        CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
        CInformationDLL::ms_piInfoLocale = &m_locale;
        // Taken as a baseline after the host allocator is in place: string buffers that were alive
        // before the test do not count as leaks.
        m_nVivants = CHostStrMemAlloc::s_Instance().nGetNbBufferVivant();
    }
    void TearDown() override {
        // Runs after the test body has returned, when its local strings and buffers are already
        // destroyed; what is still counted above the baseline was not released.
        EXPECT_EQ(CHostStrMemAlloc::s_Instance().nGetNbBufferVivant(), m_nVivants) << "string buffers leaked";
        CInformationModule::ms_piStrMemAlloc = m_piAlloc;
        CInformationDLL::ms_piInfoLocale = m_piLocale;
    }

private:
    CHostInfoLocale m_locale;
    IStrMemAlloc* m_piAlloc = nullptr;
    IInfoLocale* m_piLocale = nullptr;
    long m_nVivants = 0;
};

// ---------------------------------------------------------------------------
// Stored forms against python's struct

const char* const kFormesPython = R"PY(
import struct
def mark(s):
    b = s.encode('utf-8')
    return struct.pack('<II', 0xF188CEFF, len(b) + 13) + b + b'\0' + struct.pack('<I', 0xE198EDFE)
cases = [
    ('abc', mark('abc')),
    ('vide1', b'\0'),
    ('vide3', mark('')),
    ('unicode', mark('\u00e9\u20ac\U0001F600 x')),
    ('ansi', 'caf\u00e9\u20ac'.encode('cp1252') + b'\0'),
    ('oldansi', b'brut\xff\0'),
    ('utf8', 'na\u00efve\u20ac'.encode('utf-8') + b'\0'),
    ('fixes', struct.pack('<bBhHiIqQfdc', -2, 200, -300, 0xBEEF, -5, 0xDEADBEEF, -(1 << 40), (1 << 63) + 5, 1.5, -2.25, b'z')),
    ('tableau', struct.pack('<I3h', 3, 1, -2, 3)),
    ('imbrique', struct.pack('<I', 5) + b'hello' + struct.pack('<I', 0)),
    ('placeholder', struct.pack('<I', 20) + bytes(range(20)) + struct.pack('<I', 7)),
    ('logfont', struct.pack('<5i8B', -12, 0, 900, 900, 700, 1, 0, 1, 0, 3, 2, 1, 34) + mark('Arial')),
    ('logfontvide', struct.pack('<5i8B', 0, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0) + mark('')),
]
for name, b in cases:
    print(name, b.hex())
)PY";

// Both sides are keyed by the name of the stored form: python prints its bytes in hexadecimal, the
// buffer writes the same values, and the two maps are compared at the end.
TEST_F(KVBufferTest, FormesStockeesCommePython) {
    std::string sortie;
    ASSERT_TRUE(bPeerPython(kFormesPython, "", sortie));
    std::map<std::string, std::string> attendu;
    auto mots = Mots(sortie);
    // The output alternates name and hexadecimal text, so the words are taken two by two. A case
    // of zero bytes would print no second word and shift the pairs after it.
    for (size_t i = 0; i + 1 < mots.size(); i += 2) attendu[mots[i]] = mots[i + 1];

    std::map<std::string, CKVBuffer> obtenu;
    obtenu["abc"].SetString(L"abc");
    // An empty text has two stored forms. The usual one is a single zero byte; the always-marked
    // one keeps both marks and the length, 4 + 4 + 0 + 1 + 4 = 13 bytes.
    obtenu["vide1"].SetString(L"");
    obtenu["vide3"].SaveString(L"", B::EMTS_UTF8_MARQUE_TOUJOURS, 1252);
    obtenu["unicode"].SaveString(L"\u00e9\u20ac\U0001F600 x", B::EMTS_UTF8_MARQUE, 1252);
    obtenu["ansi"].SaveString(L"caf\u00e9\u20ac", B::EMTS_ANSI, 1252);
    obtenu["oldansi"].SaveStringOldAnsi("brut\xff");
    obtenu["utf8"].SaveString(L"na\u00efve\u20ac", B::EMTS_UTF8_SANS_MARQUE, 1252);
    // The type of each operand decides how many bytes are stored, hence the casts. Nothing is
    // padded: 1 + 1 + 2 + 2 + 4 + 4 + 8 + 8 + 4 + 8 + 1 = 43 bytes, which matches python's '<'
    // formats, also unpadded.
    obtenu["fixes"] << int8_t(-2) << uint8_t(200) << int16_t(-300) << uint16_t(0xBEEF) << int32_t(-5)
                    << uint32_t(0xDEADBEEF) << int64_t(-(1ll << 40)) << uint64_t((1ull << 63) + 5) << 1.5f << -2.25
                    << 'z';
    const int16_t an[] = {1, -2, 3};
    obtenu["tableau"].SetTableau(an, 3, sizeof(int16_t));
    {
        // A nested buffer is stored as a 32-bit size and its bytes, whether the member or the
        // static function writes it. The empty one leaves only the four bytes of a zero size.
        CKVBuffer interne, vide;
        interne.Set("hello", 5);
        interne.SerialiseBuffer(&obtenu["imbrique"]);
        CKVBuffer::g_SerialiseBuffer(&vide, &obtenu["imbrique"]);
    }
    {
        CKVBuffer& b = obtenu["placeholder"];
        // The size filled in by SetTaillePartie counts what follows its own field: 20 for the 20
        // bytes written, not 24. The section lengths of CKVBufferMark differ, since they include
        // their four bytes. SetNombreElement stores the number it is given.
        size_t nTaille = b.nReserveTaillePartie();
        for (uint8_t i = 0; i < 20; ++i) b << i;
        b.SetTaillePartie(nTaille);
        size_t nNombre = b.dwReserveNombreElement();
        b.SetNombreElement(nNombre, 7);
        EXPECT_EQ(b.nGetOffset(), b.nGetSize()) << "filling a placeholder does not move the position";
    }
    {
        // The fixed part takes five 32-bit fields and eight single bytes, 28 bytes in all, and the
        // face name follows as a marked string. An empty face name still gets its marks here,
        // unlike a text written by SetString.
        LOGFONTW lf{};
        lf.lfHeight = -12, lf.lfEscapement = 900, lf.lfOrientation = 900, lf.lfWeight = 700;
        lf.lfItalic = 1, lf.lfStrikeOut = 1, lf.lfOutPrecision = 3, lf.lfClipPrecision = 2, lf.lfQuality = 1;
        lf.lfPitchAndFamily = 34;
        std::wcscpy(lf.lfFaceName, L"Arial");
        EXPECT_TRUE(bKVBuffer_SerialiseLogFont(obtenu["logfont"], lf));
        LOGFONTW vide{};
        vide.lfWeight = 400, vide.lfCharSet = 1;
        EXPECT_TRUE(bKVBuffer_SerialiseLogFont(obtenu["logfontvide"], vide));
    }
    // Compared before the loop because attendu[nom] adds an empty entry for a name that python did
    // not print, which would change the size being checked.
    ASSERT_EQ(attendu.size(), obtenu.size());
    for (auto& [nom, b] : obtenu) EXPECT_EQ(Hex(b), attendu[nom]) << nom;
    // The worked example, by hand.
    EXPECT_EQ(attendu["abc"], "ffce88f11000000061626300feed98e1");
}

// ---------------------------------------------------------------------------
// Round trips

struct STFiller final : CKVBuffer::IStringFiller {
    std::wstring s;
    int nAppels = 0;
    // nLength leaves out the terminator, so one more character is allocated. The filler '#' makes
    // a text that was not terminated visible in the comparison, and the counter lets a test
    // require exactly one request for room.
    wchar_t* pszGetBuffer(int nLength) override {
        ++nAppels;
        s.assign(size_t(nLength) + 1, L'#');
        return s.data();
    }
};

TEST_F(KVBufferTest, AllerRetourDesChaines) {
    // Each character of the long text takes two bytes in UTF-8 and one in code page 1252, so its
    // byte count and its character count differ in the UTF-8 forms.
    const std::wstring longue(5000, L'\u00e9');
    const std::vector<std::wstring> textes = {L"", L"a", L"abc", L"caf\u00e9 cr\u00e8me", L"\u20ac\U0001F600\u4e2d", longue};
    struct {
        B::EModeTString eEcrit;
        B::EModeTString eLit;
        bool bAnsiSeulement;  // only texts that code page 1252 holds
    } const modes[] = {
        {B::EMTS_UTF8_MARQUE, B::EMTS_UTF8_MARQUE, false},     {B::EMTS_UTF8_MARQUE, B::EMTS_AUTOMATIQUE, false},
        {B::EMTS_UTF8_MARQUE_TOUJOURS, B::EMTS_UTF8_MARQUE_TOUJOURS, false},
        {B::EMTS_UTF8_SANS_MARQUE, B::EMTS_UTF8_SANS_MARQUE, false}, {B::EMTS_ANSI, B::EMTS_ANSI, true},
        {B::EMTS_ANSI, B::EMTS_AUTOMATIQUE, true},
    };
    for (const auto& m : modes) {
        for (const auto& t : textes) {
            // Code page 1252 has neither of these characters, so an 8-bit form could not give the
            // text back as written. The accented letters and the euro sign are in that page and
            // stay in the test.
            if (m.bAnsiSeulement && t.find_first_of(L"\U0001F600\u4e2d") != std::wstring::npos) continue;
            SCOPED_TRACE(testing::Message() << "mode " << m.eEcrit << "/" << m.eLit << " length " << t.size());
            CKVBuffer b;
            // The text lies between two known integers. It starts at offset 4, which is where the
            // seeks below return, and reading 8 right after it proves that a reader consumed
            // exactly the bytes of the text.
            b << int32_t(7);
            b.SaveString(t.c_str(), m.eEcrit, 1252);
            b << int32_t(8);
            const size_t nFin = b.nGetSize();
            b.Seek(4, B::eBUFFER_SEEK_DEBUT);
            // With a null target the text is only measured. The answer counts the terminator, so
            // "abc" gives 4, the size of the array allocated next.
            ASSERT_EQ(b.nReadString(nullptr, -1, m.eLit, 1252), int(t.size()) + 1) << "measure";
            EXPECT_EQ(b.nGetOffset(), 4u) << "measuring does not move";

            std::vector<wchar_t> tab(t.size() + 1, L'#');
            ASSERT_EQ(b.nReadString(tab.data(), int(tab.size()), m.eLit, 1252), int(t.size()) + 1);
            EXPECT_EQ(std::wstring(tab.data()), t);
            int32_t n;
            b >> n;
            EXPECT_EQ(n, 8);
            EXPECT_EQ(b.nGetOffset(), nFin);

            b.Seek(4, B::eBUFFER_SEEK_DEBUT);
            WStr s(L"avant");
            ASSERT_TRUE(b.bReadString(s, m.eLit, 1252));
            EXPECT_EQ(Lit(s), t);
            b >> n;
            EXPECT_EQ(n, 8);

            // Into a text that held something (an empty one read as a lone
            // zero goes the short way).
            b.Seek(4, B::eBUFFER_SEEK_DEBUT);
            CTString ts(L"avant");
            ASSERT_TRUE(b.bReadString(ts, m.eLit, 1252));
            EXPECT_EQ(std::wstring(ts.pszGet()), t);
            b >> n;
            EXPECT_EQ(n, 8);

            b.Seek(4, B::eBUFFER_SEEK_DEBUT);
            STFiller f;
            ASSERT_TRUE(b.bReadString(f, m.eLit, 1252));
            EXPECT_EQ(f.nAppels, 1);
            EXPECT_EQ(std::wstring(f.s.c_str()), t);

            b.Seek(4, B::eBUFFER_SEEK_DEBUT);
            ASSERT_TRUE(b.bSeekString(m.eLit));
            b >> n;
            EXPECT_EQ(n, 8);

            // Room for three characters: two and the terminator, then past it.
            b.Seek(4, B::eBUFFER_SEEK_DEBUT);
            wchar_t court[3] = {L'#', L'#', L'#'};
            int nEcrits = b.nReadString(court, 3, m.eLit, 1252);
            // The answer is what was written, terminator included: "abc" gives 3, "a" gives 2 and
            // the empty text 1. The characters that do not fit are skipped, otherwise the integer
            // behind the text could not be read next.
            EXPECT_EQ(nEcrits, int(std::min<size_t>(t.size(), 2)) + 1);
            EXPECT_EQ(std::wstring(court), t.substr(0, 2));
            b >> n;
            EXPECT_EQ(n, 8);
        }
    }
}

// A character outside ASCII at every place of a run of ASCII ones, across
// the eight-byte steps of the ASCII test: each form and page decodes the
// whole text, and the ASCII runs alone the same as the converters.
TEST_F(KVBufferTest, TextesASCIIEtNonASCII) {
    // Code page 65001 is UTF-8, so in that row the accented letter takes two bytes although the
    // mode is the 8-bit one.
    struct {
        B::EModeTString eMode;
        unsigned nPage;
        wchar_t cAutre;  // a character the page holds
    } const formes[] = {
        {B::EMTS_UTF8_MARQUE, 1252, L'\u4e2d'}, {B::EMTS_UTF8_SANS_MARQUE, 1252, L'\u00e9'},
        {B::EMTS_ANSI, 1252, L'\u20ac'},        {B::EMTS_ANSI, 0, L'\u00e9'},
        {B::EMTS_ANSI, 65001, L'\u00e9'},
    };
    for (const auto& f : formes) {
        // Places 0 to 17 replace one letter and place 18 replaces none. Eighteen characters make
        // two full steps of eight and a rest of two, so the odd character falls inside a step, on
        // its borders and in the rest.
        for (size_t nPlace = 0; nPlace <= 18; ++nPlace) {
            std::wstring t = L"abcdefghijklmnopqr";
            if (nPlace < t.size()) t[nPlace] = f.cAutre;  // 18: ASCII only
            SCOPED_TRACE(testing::Message() << "mode " << f.eMode << " page " << f.nPage << " at " << nPlace);
            CKVBuffer b;
            b.SaveString(t.c_str(), f.eMode, f.nPage);
            b.Seek(0, B::eBUFFER_SEEK_DEBUT);
            ASSERT_EQ(b.nReadString(nullptr, -1, f.eMode, f.nPage), int(t.size()) + 1);
            CTString s;
            ASSERT_TRUE(b.bReadString(s, f.eMode, f.nPage));
            EXPECT_EQ(std::wstring(s.pszGet()), t);
            // Cut to the room given: five characters and the terminator.
            b.Seek(0, B::eBUFFER_SEEK_DEBUT);
            wchar_t court[6];
            // Six is the room given, not the length of the text. The position still ends behind
            // the whole stored text, which the check for zero remaining bytes confirms.
            EXPECT_EQ(b.nReadString(court, 6, f.eMode, f.nPage), 6);
            EXPECT_EQ(std::wstring(court), t.substr(0, 5));
            EXPECT_EQ(b.nGetRemaining(), 0u);
        }
    }
}

// The inline skip of an empty text: a lone zero in the forms that read it
// as empty, nowhere else, and never in bytes still packed.
TEST_F(KVBufferTest, PasseTexteVide) {
    // The 7 behind the zero shows that a single byte is passed. The always-marked form refuses
    // because a lone zero is no text there, mode 9 because it is unknown, and the last two rows
    // because the first byte is not zero or does not exist.
    struct {
        B::EModeTString eMode;
        Octets octets;
        bool bPasse;
    } const cas[] = {
        {B::EMTS_AUTOMATIQUE, {0, 7}, true},          {B::EMTS_UTF8_MARQUE, {0, 7}, true},
        {B::EMTS_ANSI, {0, 7}, true},                 {B::EMTS_UTF8_SANS_MARQUE, {0, 7}, true},
        {B::EMTS_UTF8_MARQUE_TOUJOURS, {0, 7}, false}, {B::EModeTString(9), {0, 7}, false},
        {B::EMTS_AUTOMATIQUE, {'a', 0}, false},       {B::EMTS_AUTOMATIQUE, {}, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "mode " << c.eMode << " size " << c.octets.size());
        CKVBuffer b;
        Charge(b, c.octets);
        EXPECT_EQ(b.bPasseTexteVide(c.eMode), c.bPasse);
        // A refusal must leave the position alone, since a full reader then starts from the same
        // byte.
        EXPECT_EQ(b.nGetOffset(), c.bPasse ? 1u : 0u);
    }
}

TEST_F(KVBufferTest, LecteursEtEcrivainsDeChaines) {
    CKVBuffer b;
    // A null text is stored like an empty one, as a lone zero byte; the first read below gets it
    // back as an empty string.
    b.SetString(nullptr);
    b.SetString(L"nom");
    CNomStandardStatique nom(L"Standard");
    b << nom;
    b.SaveStringOldAnsi("\xe9t\xe9");
    b.SaveStringOldAnsi("octets");
    b.SaveStringOldAnsi("\xe9t\xe9");
    b.SaveString(L"ignor\u00e9", B::EModeTString(9), 1252);  // unknown mode: nothing
    b.Seek(0, B::eBUFFER_SEEK_DEBUT);

    WStr s(L"x");
    b >> s;
    EXPECT_TRUE(s.bEstVide());
    b >> s;
    EXPECT_EQ(Lit(s), L"nom");
    b >> s;
    EXPECT_EQ(Lit(s), L"Standard");
    b >> s;  // mode 0 without a mark: 8-bit text in code page 1252
    EXPECT_EQ(Lit(s), L"\u00e9t\u00e9");
    // An 8-bit target receives the stored bytes, whereas the wide targets around it go through
    // code page 1252.
    AStr a;
    ASSERT_TRUE(b.bReadString(a));
    EXPECT_STREQ(a.pszGet(), "octets");
    wchar_t* psz = nullptr;
    b.xReadStringOldAnsi(&psz, 1252);
    EXPECT_STREQ(psz, L"\u00e9t\u00e9");
    // This text is released with free, unlike the texts of pszReadCreateString, which go to
    // STR_Delete.
    free(psz);
    EXPECT_EQ(b.nGetRemaining(), 0u);
    EXPECT_THROW(b >> s, CXError);
    EXPECT_EQ(Lit(s), L"\u00e9t\u00e9") << "a failed read leaves the target";

    b.Seek(0, B::eBUFFER_SEEK_DEBUT);
    // Passes the single zero byte of the null text, then the two marked names, and so stands on
    // the first 8-bit text. The pointer received next is not freed by the test.
    b.Seek(1, B::eBUFFER_SEEK_COURANT);
    b.bSeekString(B::EMTS_UTF8_MARQUE);
    b.bSeekString(B::EMTS_UTF8_MARQUE);
    const char* pszBrut = b.pszGetStringOldAnsi();
    ASSERT_NE(pszBrut, nullptr);
    EXPECT_STREQ(pszBrut, "\xe9t\xe9");
}

TEST_F(KVBufferTest, ChainesCTString) {
    CKVBuffer b;
    b << CTString() << CTString(L"abc") << CTString(L"\u00e9t\u00e9 \U0001F600");
    b.SaveStringOldAnsi("ancien \xe9");
    b.SaveString(L"sans marque", B::EMTS_UTF8_SANS_MARQUE, 1252);
    EXPECT_EQ(sHex(std::string(reinterpret_cast<const char*>(b.pbyGetData()), 17)),
              "00ffce88f11000000061626300feed98e1")
        << "an empty CTString is one zero byte, abc the worked example";
    b.Seek(0, B::eBUFFER_SEEK_DEBUT);
    CTString s(L"avant");
    b >> s;
    EXPECT_STREQ(s.pszGet(), L"");
    b >> s;
    EXPECT_STREQ(s.pszGet(), L"abc");
    b >> s;
    EXPECT_STREQ(s.pszGet(), L"\u00e9t\u00e9 \U0001F600");
    // The buffer's read mode: mode 1 refuses 8-bit text, mode 0 takes it.
    b.SetModeDeserialTString(B::EMTS_UTF8_MARQUE);
    // The refusal moves neither the position nor the target, so the same bytes can be read again
    // once the buffer's mode accepts 8-bit text.
    EXPECT_THROW(b >> s, CXError);
    EXPECT_STREQ(s.pszGet(), L"\u00e9t\u00e9 \U0001F600");
    b.SetModeDeserialTString(B::EMTS_AUTOMATIQUE);
    b >> s;
    EXPECT_STREQ(s.pszGet(), L"ancien \u00e9");
    ASSERT_TRUE(b.bReadString(s, B::EMTS_UTF8_SANS_MARQUE, 1252));
    EXPECT_STREQ(s.pszGet(), L"sans marque");
    // At the end of the data bReadString answers false, where operator>> throws CXError.
    EXPECT_FALSE(b.bReadString(s, B::EMTS_AUTOMATIQUE, 1252));
}

TEST_F(KVBufferTest, NomsStandardsEtChainesCreees) {
    CKVBuffer b;
    b.SetString(L"Cr\u00e8me br\u00fbl\u00e9e");
    b.SetString(L"");
    b.SaveStringOldAnsi("\xc9t\xe9");
    // One character above the limit for a name, followed by a text exactly on it: 32769 is refused
    // and 32768 is read.
    const std::wstring trop(32769, L'x');
    b.SetString(trop.c_str());
    b.SetString(std::wstring(32768, L'y').c_str());
    b.Seek(0, B::eBUFFER_SEEK_DEBUT);

    CSTRStandard nom;
    b >> nom;
    EXPECT_STREQ(nom.pszGet(), L"Cr\u00e8me br\u00fbl\u00e9e");
    EXPECT_STREQ(nom.pszGetNomStandard(), L"CREME BRULEE");
    b >> nom;
    EXPECT_TRUE(nom.bEstVide());
    EXPECT_STREQ(nom.pszGetNomStandard(), L"");
    // The buffer's read mode decides whether 8-bit text is taken.
    b.SetModeDeserialTString(B::EMTS_UTF8_MARQUE);
    EXPECT_THROW(b >> nom, CXError);
    b.SetModeDeserialTString(B::EMTS_AUTOMATIQUE);
    b >> nom;
    EXPECT_STREQ(nom.pszGet(), L"\u00c9t\u00e9");
    EXPECT_STREQ(nom.pszGetNomStandard(), L"ETE");
    const size_t nAvant = b.nGetOffset();
    EXPECT_FALSE(b.bReadString(nom, B::EMTS_UTF8_MARQUE, 1252)) << "more than 32768 characters";
    EXPECT_EQ(b.nGetOffset(), nAvant);
    EXPECT_STREQ(nom.pszGet(), L"\u00c9t\u00e9");
    // The limit belongs to reading a name, not to the stored form: the refused text is still
    // passed as a valid one, which brings the position to the next.
    ASSERT_TRUE(b.bSeekString(B::EMTS_UTF8_MARQUE));
    ASSERT_TRUE(b.bReadString(nom, B::EMTS_UTF8_MARQUE, 1252));
    EXPECT_EQ(std::wcslen(nom.pszGet()), 32768u);
    EXPECT_EQ(nom.pszGetNomStandard()[0], L'Y');
    // Set gives the name read; its own name, a part of a text, null.
    nom.Set(L"Cr\u00e8me br\u00fbl\u00e9e");
    EXPECT_STREQ(nom.pszGetNomStandard(), L"CREME BRULEE");
    // The source lies in the array that the object owns. Set fills a new array before it deletes
    // the old one; deleting first would copy from freed memory.
    nom.Set(nom.pszGet(), 5);
    EXPECT_STREQ(nom.pszGet(), L"Cr\u00e8me");
    EXPECT_STREQ(nom.pszGetNomStandard(), L"CREME");
    nom.Set(nullptr);
    EXPECT_TRUE(nom.bEstVide());
    EXPECT_STREQ(nom.pszGetNomStandard(), L"");

    b.Seek(0, B::eBUFFER_SEEK_DEBUT);
    // With true, an empty text comes back as null; with false, the same text comes back as an
    // allocated empty string that must be deleted. Null after false therefore stands for a refused
    // read, as with the 8-bit text in mode 1.
    wchar_t* psz = b.pszReadCreateString(true, B::EMTS_UTF8_MARQUE, 1252);
    EXPECT_STREQ(psz, L"Cr\u00e8me br\u00fbl\u00e9e");
    STR_Delete(psz);
    EXPECT_EQ(b.pszReadCreateString(true, B::EMTS_UTF8_MARQUE, 1252), nullptr);
    EXPECT_EQ(b.pszReadCreateString(false, B::EMTS_UTF8_MARQUE, 1252), nullptr) << "8-bit text in mode 1";
    // Succeeds on the text refused just before, which shows that the refusal did not consume it.
    psz = b.pszReadCreateString(false, B::EMTS_AUTOMATIQUE, 1252);
    EXPECT_STREQ(psz, L"\u00c9t\u00e9");
    STR_Delete(psz);
    b.Seek(0, B::eBUFFER_SEEK_DEBUT);
    b.bSeekString(B::EMTS_UTF8_MARQUE);
    psz = b.pszReadCreateString(false, B::EMTS_UTF8_MARQUE, 1252);
    EXPECT_STREQ(psz, L"");
    STR_Delete(psz);
}

// The edge cases of the stored string forms.
TEST_F(KVBufferTest, EntetesDeChaines) {
    // 8-bit text without marks: read in mode 0, refused in mode 1.
    CKVBuffer b;
    b.SaveStringOldAnsi("caf\xe9");
    b.Seek(0, B::eBUFFER_SEEK_DEBUT);
    wchar_t sz[16];
    // -1 means that the mode finds no text here. It cannot be confused with an empty text, whose
    // answer is 1 for the terminator.
    EXPECT_EQ(b.nReadString(sz, 16, B::EMTS_UTF8_MARQUE, 1252), -1);
    EXPECT_EQ(b.nGetOffset(), 0u);
    WStr s;
    EXPECT_FALSE(b.bReadString(s, B::EMTS_UTF8_MARQUE_TOUJOURS, 1252));
    EXPECT_EQ(b.nGetOffset(), 0u);
    {
        // A lone zero is no text of the always-marked form.
        CKVBuffer z;
        z << uint8_t{0} << int32_t(8);
        z.Seek(0, B::eBUFFER_SEEK_DEBUT);
        CTString ts(L"avant");
        EXPECT_FALSE(z.bReadString(ts, B::EMTS_UTF8_MARQUE_TOUJOURS, 1252));
        EXPECT_EQ(z.nGetOffset(), 0u);
        EXPECT_STREQ(ts.pszGet(), L"avant");
    }
    EXPECT_EQ(b.nReadString(sz, 16, B::EMTS_AUTOMATIQUE, 1252), 5);
    EXPECT_STREQ(sz, L"caf\u00e9");

    // A marked empty string (length 13) is a header in mode 3 only; mode 0
    // then reads its bytes as 8-bit text up to the first zero.
    CKVBuffer v;
    v.SaveString(L"", B::EMTS_UTF8_MARQUE_TOUJOURS, 1252);
    v.Seek(0, B::eBUFFER_SEEK_DEBUT);
    EXPECT_EQ(v.nReadString(sz, 16, B::EMTS_UTF8_MARQUE_TOUJOURS, 1252), 1);
    EXPECT_EQ(v.nGetOffset(), 13u);
    v.Seek(0, B::eBUFFER_SEEK_DEBUT);
    EXPECT_EQ(v.nReadString(sz, 16, B::EMTS_UTF8_MARQUE, 1252), -1);
    // The bytes begin ff ce 88 f1 0d 00. The four bytes of the mark and the low byte of the
    // length, 13, read as a carriage return, make five characters up to the first zero, hence 6
    // with the terminator.
    EXPECT_EQ(v.nReadString(sz, 16, B::EMTS_AUTOMATIQUE, 1252), 6);
    EXPECT_STREQ(sz, L"\u00ff\u00ce\u02c6\u00f1\r");

    // Damaged marked strings are no header.
    struct {
        const char* pszNom;
        std::string sHex;
    } const cas[] = {
        {"zero inside", "ffce88f1110000006100626300feed98e1"},
        {"end mark wrong", "ffce88f11000000061626300feed98e2"},
        {"length past the end", "ffce88f11100000061626300feed98e1"},
        {"length below 13", "ffce88f10c00000061626300feed98e1"},
        {"text longer than its length", "ffce88f10f00000061626300feed98e1"},
        {"cut before the end mark", "ffce88f11000000061626300feed98"},
    };
    // The rows derive from the 16-byte form of "abc". The first gains a zero and a length of 17 to
    // match, so only the inner zero betrays it. The third claims 17 bytes where 16 exist, and the
    // fourth claims 12, below the 13 that the marks, length and terminator need alone.
    for (const auto& c : cas) {
        CKVBuffer d;
        Charge(d, vDepuisHex(c.sHex));
        EXPECT_EQ(d.nReadString(sz, 16, B::EMTS_UTF8_MARQUE, 1252), -1) << c.pszNom;
        EXPECT_FALSE(d.bSeekString(B::EMTS_UTF8_MARQUE_TOUJOURS)) << c.pszNom;
        EXPECT_EQ(d.nGetOffset(), 0u) << c.pszNom;
    }
}

TEST_F(KVBufferTest, AllerRetourDesValeursTablesEtBuffersImbriques) {
    CKVBuffer b;
    const double ad[] = {1.0, -0.5, 1e300};
    b << uint8_t(1) << int16_t(-2) << 3u << -4ll << 5.5f << 6.25 << char('c') << (signed char)-7 << 8ul << 9l;
    b.SetTableau(ad, 3, sizeof(double));
    CKVBuffer interne;
    interne.SetString(L"dans le buffer");
    interne << uint32_t(42);
    // Three levels: interne goes into niveau2, which adds a 16-bit value behind it, and niveau2
    // goes into b. Reading that value back later shows that the inner read stopped at its own
    // size.
    CKVBuffer niveau2;
    interne.SerialiseBuffer(&niveau2);
    niveau2 << uint16_t(0xABCD);
    niveau2.SerialiseBuffer(&b);
    b.SetTableau(nullptr, 0, 8);
    b << uint64_t(0x1122334455667788ull);

    b.Seek(0, B::eBUFFER_SEEK_DEBUT);
    uint8_t u8;
    int16_t i16;
    unsigned u;
    long long ll;
    float f;
    double d;
    char c;
    signed char sc;
    unsigned long ul;
    long l;
    // The variables repeat the types in the order they were written. The stored values carry no
    // type, so another order or width would shift everything behind it.
    b >> u8 >> i16 >> u >> ll >> f >> d >> c >> sc >> ul >> l;
    EXPECT_EQ(u8, 1);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u, 3u);
    EXPECT_EQ(ll, -4);
    EXPECT_EQ(f, 5.5f);
    EXPECT_EQ(d, 6.25);
    EXPECT_EQ(c, 'c');
    EXPECT_EQ(sc, -7);
    EXPECT_EQ(ul, 8ul);
    EXPECT_EQ(l, 9);
    double lu[3];
    EXPECT_EQ(b.GetTableau(lu, 3, sizeof(double)), 3u);
    EXPECT_EQ(0, std::memcmp(lu, ad, sizeof ad));

    CKVBuffer n2, n1;
    n2.Set("reste", 5);  // emptied by the read
    b.DeserialiseBuffer(&n2);
    // The nested read leaves the position at the start of the new content, so n2 can be read at
    // once.
    EXPECT_EQ(n2.nGetOffset(), 0u);
    CKVBuffer::g_DeserialiseBuffer(&n2, &n1);
    uint16_t w;
    n2 >> w;
    EXPECT_EQ(w, 0xABCD);
    WStr s;
    uint32_t dw;
    n1 >> s >> dw;
    EXPECT_EQ(Lit(s), L"dans le buffer");
    EXPECT_EQ(dw, 42u);
    // An empty table still occupies its 32-bit count. It has to be read, even with no target,
    // before the 64-bit value behind it.
    EXPECT_EQ(b.GetTableau(nullptr, 0, 8), 0u);
    uint64_t q;
    b >> q;
    EXPECT_EQ(q, 0x1122334455667788ull);
    EXPECT_EQ(b.nGetRemaining(), 0u);
}

TEST_F(KVBufferTest, GetTableauCoupeOuComplete) {
    CKVBuffer b;
    const int32_t an[] = {10, 20, 30, 40, 50};
    b.SetTableau(an, 5, 4);
    b << int32_t(99);
    b.Seek(0, B::eBUFFER_SEEK_DEBUT);
    int32_t trois[3];
    // The answer is the stored count, 5, not the 3 elements copied. A caller can tell from it that
    // its array was too short.
    EXPECT_EQ(b.GetTableau(trois, 3, 4), 5u);
    EXPECT_EQ(trois[2], 30);
    // 4 bytes of count and 5 * 4 bytes of elements make 24, so the next value is read from the
    // right place.
    EXPECT_EQ(b.nGetOffset(), 24u) << "the elements beyond the capacity are skipped";
    int32_t n;
    b >> n;
    EXPECT_EQ(n, 99);

    b.Seek(0, B::eBUFFER_SEEK_DEBUT);
    int32_t sept[7];
    const int32_t nRemplissage = -1;
    // The array is longer than the table here: the answer is again 5, and elements 5 and 6 take
    // the value behind the last argument.
    EXPECT_EQ(b.GetTableau(sept, 7, 4, &nRemplissage), 5u);
    EXPECT_EQ(sept[4], 50);
    EXPECT_EQ(sept[5], -1);
    EXPECT_EQ(sept[6], -1);
}

TEST_F(KVBufferTest, LogFontEtSaFormeAncienne) {
    LOGFONTW lf{};
    lf.lfHeight = -17;
    lf.lfWeight = 700;
    lf.lfUnderline = 1;
    lf.lfCharSet = 0xEE;
    // A face name that fills all 32 characters without a terminator keeps 32.
    for (int i = 0; i < LF_FACESIZE; ++i) lf.lfFaceName[i] = L"\u00c9crire"[i % 6];
    CKVBuffer b;
    ASSERT_TRUE(bKVBuffer_SerialiseLogFont(b, lf));
    b.Seek(0, B::eBUFFER_SEEK_DEBUT);
    LOGFONTW lu;
    // Fills the target with a pattern first, so a field that the reader did not write cannot match
    // by chance.
    std::memset(&lu, 0x55, sizeof lu);
    ASSERT_TRUE(bKVBuffer_DeserialiseLogFont(b, lu));
    EXPECT_EQ(lu.lfHeight, -17);
    EXPECT_EQ(lu.lfWeight, 700);
    EXPECT_EQ(lu.lfUnderline, 1);
    EXPECT_EQ(lu.lfCharSet, 0xEE);
    EXPECT_EQ(lu.lfFaceName[LF_FACESIZE - 1], 0) << "31 characters and the terminator";
    EXPECT_EQ(std::wstring(lu.lfFaceName), std::wstring(lf.lfFaceName, 31));

    // The older form: 28 bytes then a 32-byte 8-bit face name.
    Octets v(28, 0);
    // lfWeight is the fifth 32-bit field, at offset 16. The bytes 90 01, low byte first, are
    // 0x0190 = 400.
    v[16] = 0x90, v[17] = 0x01;  // lfWeight 400
    // C++ fills the rest of the 32-byte array with zeros, so the name is terminated and has the
    // full width of the older form.
    const char szAncien[32] = "Tahoma \xe9";
    v.insert(v.end(), szAncien, szAncien + 32);
    // One byte beyond the 28 + 32 = 60 of the older form. It must remain unread, which shows that
    // the reader takes the full width of the name and no more.
    v.push_back(0x77);
    CKVBuffer a;
    Charge(a, v);
    ASSERT_TRUE(bKVBuffer_DeserialiseLogFont(a, lu));
    EXPECT_EQ(lu.lfWeight, 400);
    EXPECT_STREQ(lu.lfFaceName, L"Tahoma \u00e9");
    EXPECT_EQ(a.nGetRemaining(), 1u);

    // Cut short: false, the position back where it was, the target untouched.
    CKVBuffer c;
    // 40 bytes hold the 28 of the fixed part and only 12 of the 32 of the name. The height is
    // therefore present in the data, and the value 1234 set below shows that it is not given out
    // when the name fails.
    v.resize(40);
    Charge(c, v);
    lu.lfHeight = 1234;
    EXPECT_FALSE(bKVBuffer_DeserialiseLogFont(c, lu));
    EXPECT_EQ(c.nGetOffset(), 0u);
    EXPECT_EQ(lu.lfHeight, 1234);
}

// ---------------------------------------------------------------------------
// Memory and position

TEST_F(KVBufferTest, RegleDeRedimensionnement) {
    CKVBuffer n(1000);
    EXPECT_EQ(n.nGetSize(), 1000u) << "a new buffer of size n holds n bytes";
    EXPECT_EQ(n.nGetCapacity(), 1000u);
    // Half of the capacity, 500, is less than the default growth step of 65536, so the step is
    // added: 1000 + 65536 = 66536.
    n.SetSize(1001);
    EXPECT_EQ(n.nGetCapacity(), 66536u) << "at least the growth step";

    CKVBuffer g(4u << 20);
    // Half of 4 MB would be 2 MB, but the increase is held to 1 MB, which gives 5 MB.
    g.SetSize((4u << 20) + 1);
    EXPECT_EQ(g.nGetCapacity(), 5u << 20) << "half the capacity, at most 1 MB";
    CKVBuffer h(100, 16);
    h.SetSize(101);
    EXPECT_EQ(h.nGetCapacity(), 150u);
    // Growing by half would give 150 + 75 = 225, less than the 400 asked, so the request itself
    // becomes the capacity.
    h.SetSize(400);
    EXPECT_EQ(h.nGetCapacity(), 400u) << "at least what is asked";

    // Shrinking gives memory back only when the spare room reaches the step.
    CKVBuffer r(1000, 100);
    // 50 spare bytes stay below the step of 100 and the block is kept. At size 900 the spare room
    // is exactly 100, which is enough to give it back.
    r.SetSize(950);
    EXPECT_EQ(r.nGetCapacity(), 1000u);
    r.SetSize(900);
    EXPECT_EQ(r.nGetCapacity(), 900u);
    r.SetSize(0);
    EXPECT_EQ(r.nGetCapacity(), 0u);
    EXPECT_EQ(r.pbyGetData(), nullptr);

    CKVBuffer i;
    i.InitMemoire(5000, 8);
    EXPECT_EQ(i.nGetCapacity(), 5000u);
    EXPECT_EQ(i.nGetSize(), 0u);
    EXPECT_EQ(i.nGetGrowthStep(), 8u);
}

TEST_F(KVBufferTest, SeekGetEtDeplacements) {
    CKVBuffer b(100);
    // Seek past the end enlarges the data, 100 + 10 = 110, while SeekNoResize in the same case
    // stops at the end and leaves the size alone.
    b.Seek(10, B::eBUFFER_SEEK_FIN);
    EXPECT_EQ(b.nGetSize(), 110u);
    EXPECT_EQ(b.nGetOffset(), 110u);
    CKVBuffer c(100);
    c.SeekNoResize(10, B::eBUFFER_SEEK_FIN);
    EXPECT_EQ(c.nGetOffset(), 100u);
    EXPECT_EQ(c.nGetSize(), 100u);
    c.Seek(-30, B::eBUFFER_SEEK_COURANT);
    EXPECT_EQ(c.nGetOffset(), 70u);
    c.Seek(-500, B::eBUFFER_SEEK_COURANT);
    EXPECT_EQ(c.nGetOffset(), 0u) << "before the start is the start";
    c.Seek(5, B::eBUFFER_SEEK(7));
    EXPECT_EQ(c.nGetOffset(), 0u) << "unknown origin";

    CKVBuffer d;
    Charge(d, Octets{1, 2, 3, 4, 5});
    uint8_t ab[8] = {};
    d.Seek(3, B::eBUFFER_SEEK_DEBUT);
    // Get takes the full count or nothing and does not move when it refuses. dwGet takes what is
    // left, here 2 of the 8 bytes asked, and answers that number.
    EXPECT_FALSE(d.Get(ab, 3));
    EXPECT_EQ(d.nGetOffset(), 3u);
    EXPECT_EQ(d.dwGet(ab, 8), 2u);
    EXPECT_EQ(ab[1], 5);
    EXPECT_EQ(d.dwGet(ab, 8), 0u);

    // Moving bytes inside the data, overlapping and past its end.
    ASSERT_TRUE(d.MoveData(1, 0, 4));
    EXPECT_EQ(Contenu(d), (Octets{1, 1, 2, 3, 4}));
    // Destination 4 plus 3 bytes ends at 7, so the data grows from 5 to 7 bytes. The source may
    // not do the same: 5 + 3 goes past 7 and is refused below.
    ASSERT_TRUE(d.MoveData(4, 0, 3));
    EXPECT_EQ(Contenu(d), (Octets{1, 1, 2, 3, 1, 1, 2}));
    EXPECT_EQ(d.nGetOffset(), 0u);
    EXPECT_FALSE(d.MoveData(0, 5, 3)) << "source past the data";

    // Bytes taken from the buffer itself, while it grows.
    CKVBuffer e(0, 1);
    Charge(e, Octets{9, 8, 7});
    e.Seek(0, B::eBUFFER_SEEK_FIN);
    // Each pass appends the whole content to itself, doubling it from 3 to 192 bytes over six
    // passes, while the growth may move the very block being read. Index 190 is 63 * 3 + 1, so it
    // must hold the second byte, 8.
    for (int k = 0; k < 6; ++k) e.Set(e.pbyGetData(), e.nGetSize());
    EXPECT_EQ(e.nGetSize(), 3u << 6);
    EXPECT_EQ(Contenu(e)[190], 8);
    e.SetAll(e.pbyGetData() + 1, 2);
    EXPECT_EQ(Contenu(e), (Octets{8, 7}));

    // Copy from another buffer's position.
    CKVBuffer f, g;
    Charge(f, Octets{1, 2, 3});
    Charge(g, Octets{0, 0, 0, 0});
    g.Seek(1, B::eBUFFER_SEEK_DEBUT);
    EXPECT_TRUE(g.Set(&f, 2));
    EXPECT_EQ(Contenu(g), (Octets{0, 1, 2, 0}));
    // The copy is refused, yet the target's position advances by the count asked: 3 + 2 = 5.
    EXPECT_FALSE(g.Set(&f, 2)) << "one byte left in the source";
    EXPECT_EQ(g.nGetOffset(), 5u);
}

TEST_F(KVBufferTest, ProprieteDeLaMemoire) {
    // Transfert: everything moves, the source is left empty and unpacked.
    CKVBuffer a(B::eBUFFER_PACKMETHOD_ZLW, 0, 64);
    Charge(a, Repetitif(500));
    a.DefineFirstCodedByte(3);
    CKVBuffer b;
    b.Transfert(&a);
    EXPECT_EQ(a.nGetSize(), 0u);
    EXPECT_EQ(a.eGetPackMethod(), B::eBUFFER_PACKMETHOD_AUCUNE);
    EXPECT_EQ(b.eGetPackMethod(), B::eBUFFER_PACKMETHOD_ZLW);
    EXPECT_EQ(b.nGetFirstCodedByte(), 3u);
    EXPECT_EQ(Contenu(b), Repetitif(500));

    // Copy: a packed source is unpacked and copied.
    b.__CodeBuffer();
    // Copying changes the source's state: b is unpacked to be read, though its content stays the
    // same. The pack method and the first coded byte are copied too.
    CKVBuffer c(b);
    EXPECT_FALSE(b.bEstCode());
    EXPECT_EQ(Contenu(c), Repetitif(500));
    EXPECT_EQ(c.eGetPackMethod(), B::eBUFFER_PACKMETHOD_ZLW);
    CKVBuffer d(7);
    d = c;
    EXPECT_EQ(Contenu(d), Repetitif(500));
    EXPECT_EQ(d.nGetFirstCodedByte(), 3u);

    // Taking the memory, coded or plain.
    void* p = nullptr;
    size_t n = 0;
    // The content is packed on the way out and the block passes to the caller, who releases it
    // with free; the buffer is left empty.
    d.TakeCodedMemory(&p, &n);
    EXPECT_LT(n, 500u);
    EXPECT_EQ(d.nGetSize(), 0u);
    CKVBuffer e(B::eBUFFER_PACKMETHOD_ZLW, 0, 64);
    // The image can be unpacked only with the method and first coded byte it was made with, so
    // both are set before it is loaded.
    e.DefineFirstCodedByte(3);
    ChargeCode(e, Octets(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + n));
    free(p);
    e.TakeUncodedMemory(&p, &n);
    EXPECT_EQ(Octets(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + n), Repetitif(500));
    CKVBuffer f;
    f.TransfertMemory(p, n);  // adopted, freed by f
    EXPECT_EQ(Contenu(f), Repetitif(500));
    void* pFuite = f.pbyGetData();
    // Forgets the block without freeing it. The pointer is saved beforehand because the test must
    // free it itself.
    f.LeakMemory();
    EXPECT_EQ(f.nGetSize(), 0u);
    free(pFuite);

    // A lent block is written in place and never freed; growing moves the
    // content into a block of the buffer's own.
    uint8_t abyPret[4] = {1, 2, 3, 4};
    CKVBuffer g;
    g._ForceMemory(abyPret, 4);
    // The lent block is used from its start, so this write replaces its first byte. The later
    // write at the end needs 8 bytes where 4 were lent, which forces the move.
    g << uint8_t(9);
    EXPECT_EQ(abyPret[0], 9);
    g.Seek(0, B::eBUFFER_SEEK_FIN);
    g << uint32_t(0x01020304);
    EXPECT_NE(g.pbyGetData(), abyPret);
    EXPECT_EQ(g.nGetSize(), 8u);
    EXPECT_EQ(Contenu(g)[1], 2);
    CKVBuffer h;
    h._ForceMemory(abyPret, 4);
    h.TakeUncodedMemory(&p, &n);  // a copy: the lent block is not ours to give
    EXPECT_NE(p, abyPret);
    EXPECT_EQ(n, 4u);
    free(p);
    h._ForceMemory(abyPret, 4);
    h._UnforceMemory();
    EXPECT_EQ(h.nGetSize(), 0u);
}

// ---------------------------------------------------------------------------
// Packing

struct STCasPack {
    B::eBUFFER_PACKMETHOD eMethode;
    size_t nPremier;
    Octets corps;
};

TEST_F(KVBufferTest, PackingAllerRetour) {
    const STCasPack cas[] = {
        {B::eBUFFER_PACKMETHOD_ZLW, 0, Repetitif(100000)},
        {B::eBUFFER_PACKMETHOD_ZLW_TAILLE_PAQUET, 0, Repetitif(100000)},
        {B::eBUFFER_PACKMETHOD_ZLW, 12, Aleatoire(3000, 1)},
        {B::eBUFFER_PACKMETHOD_ZLW_TAILLE_PAQUET, 12, Aleatoire(3000, 2)},
        {B::eBUFFER_PACKMETHOD_ZLW, 12, Repetitif(10)},
        {B::eBUFFER_PACKMETHOD_ZLW, 12, {}},
        {B::eBUFFER_PACKMETHOD_ZLW, 5, Repetitif(1 << 20)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "method " << c.eMethode << " first coded byte " << c.nPremier << " body "
                                        << c.corps.size());
        CKVBuffer b(c.eMethode, 0, 4096);
        b.DefineFirstCodedByte(c.nPremier);
        const Octets entete(c.nPremier, 0xA5);
        b.Set(entete.data(), entete.size());
        b.Set(c.corps.data(), c.corps.size());
        // The plain content is saved before coding, because afterwards the same memory holds the
        // packed image.
        Octets plain = Contenu(b);

        b.__CodeBuffer();
        EXPECT_TRUE(b.bEstCode());
        EXPECT_TRUE(b.bEstPacke());
        Octets image = Contenu(b);
        ASSERT_GE(image.size(), c.nPremier);
        EXPECT_TRUE(std::equal(entete.begin(), entete.end(), image.begin())) << "bytes before it are never packed";
        if (!c.corps.empty()) {
            // The packed part begins with a method byte: 0 for a block stored as it is, 4 for an
            // LZW one. Small or random bodies may take either, so both are accepted. An empty body
            // adds nothing, not even this byte.
            const uint8_t byMethode = image[c.nPremier];
            EXPECT_TRUE(byMethode == 0 || byMethode == 4);
            // The size is checked only for the large bodies, which are all repetitive; random or
            // tiny ones need not shrink.
            if (c.corps.size() >= 100000) {
                EXPECT_LT(image.size(), c.corps.size() / 4);
            }
        } else {
            EXPECT_EQ(image.size(), c.nPremier);
        }

        // Read back as a file reader does: same method, same first coded byte.
        CKVBuffer l(c.eMethode, 0, 4096);
        l.DefineFirstCodedByte(c.nPremier);
        ChargeCode(l, image);
        Octets lu(c.nPremier);
        ASSERT_TRUE(l.Get(lu.data(), lu.size()));
        EXPECT_TRUE(l.bEstCode()) << "the plain header is read without unpacking";
        // Enlarging the vector keeps the header bytes already read, so the body is appended behind
        // them and the whole can be compared with the plain content.
        lu.resize(plain.size());
        ASSERT_TRUE(l.Get(lu.data() + c.nPremier, plain.size() - c.nPremier));
        // With an empty body the last read asks for zero bytes, so the state is not checked in
        // that case.
        if (!c.corps.empty()) {
            EXPECT_FALSE(l.bEstCode());
        }
        EXPECT_EQ(lu, plain);
        EXPECT_EQ(l.nGetSize(), plain.size());

        // ForceCode keeps the packed image as plain data.
        b.ForceCode();
        EXPECT_FALSE(b.bEstCode());
        EXPECT_EQ(b.eGetPackMethod(), B::eBUFFER_PACKMETHOD_AUCUNE);
        EXPECT_EQ(Contenu(b), image);
    }
}

// An empty text stored as a lone zero inside the packed part is read from
// the unpacked bytes, not from the packed image.
TEST_F(KVBufferTest, TexteVideDansLaPartiePackee) {
    CKVBuffer b(B::eBUFFER_PACKMETHOD_ZLW, 0, 4096);
    b.DefineFirstCodedByte(4);
    b << uint32_t(0xCAFE);
    b.SaveString(L"", B::EMTS_UTF8_MARQUE, 1252);
    b << int32_t(8);
    for (int i = 0; i < 200; ++i) b.SaveString(L"r\u00e9p\u00e9t\u00e9", B::EMTS_UTF8_MARQUE, 1252);
    b.__CodeBuffer();
    const Octets image = Contenu(b);
    CKVBuffer l(B::eBUFFER_PACKMETHOD_ZLW, 0, 4096);
    l.DefineFirstCodedByte(4);
    ChargeCode(l, image);
    uint32_t n = 0;
    l >> n;
    EXPECT_EQ(n, 0xCAFEu);
    // The inline skip does not read packed bytes: the reader unpacks.
    EXPECT_TRUE(l.bEstCode());
    EXPECT_FALSE(l.bPasseTexteVide(B::EMTS_UTF8_MARQUE));
    EXPECT_EQ(l.nGetOffset(), 4u);
    // The first pass finds the text still packed and makes the reader unpack; the second finds
    // plain bytes. Offset 4 serves both, because the four bytes before the first coded byte sit at
    // the same place in either state.
    for (const B::EModeTString eMode : {B::EMTS_AUTOMATIQUE, B::EMTS_UTF8_MARQUE}) {
        l.Seek(4, B::eBUFFER_SEEK_DEBUT);
        CTString s(L"avant");
        ASSERT_TRUE(l.bReadString(s, eMode, 1252));
        EXPECT_STREQ(s.pszGet(), L"");
        int32_t n8 = 0;
        l >> n8;
        EXPECT_EQ(n8, 8);
    }
}

TEST_F(KVBufferTest, EcrituresEtLecturesDansUnBufferCode) {
    CKVBuffer b(B::eBUFFER_PACKMETHOD_ZLW, 0, 256);
    b.DefineFirstCodedByte(8);
    b << uint32_t(0xCAFE) << uint32_t(2);
    for (int i = 0; i < 500; ++i) b.SetString(L"texte r\u00e9p\u00e9t\u00e9");
    const size_t nPlain = b.nGetSize();
    // The text has 12 characters, three of which take two bytes in UTF-8, so 15 bytes, and the
    // marked form adds 13. That makes 28 bytes for each text and 8 + 500 * 28 = 14008 in all.
    EXPECT_EQ(nPlain, 8u + 500u * (15u + 13u));
    b.__CodeBuffer();
    const size_t nCode = b.nGetSize();

    // Writes before the first coded byte keep the buffer coded.
    b.Seek(4, B::eBUFFER_SEEK_DEBUT);
    // Covers bytes 4 to 7, just below the first coded byte at 8, so it needs no unpacking.
    b << uint32_t(3);
    EXPECT_TRUE(b.bEstCode());
    EXPECT_EQ(b.nGetSize(), nCode);
    b.Seek(0, B::eBUFFER_SEEK_DEBUT);
    uint32_t dw;
    b >> dw >> dw;
    EXPECT_EQ(dw, 3u);
    EXPECT_TRUE(b.bEstCode());
    // A string read at the first coded byte unpacks.
    WStr s;
    b >> s;
    EXPECT_FALSE(b.bEstCode());
    EXPECT_EQ(Lit(s), L"texte r\u00e9p\u00e9t\u00e9");

    // Writing raw coded bytes codes the buffer first.
    b.__CodeBuffer();
    Octets image = Contenu(b);
    CKVBuffer c(B::eBUFFER_PACKMETHOD_ZLW, 0, 256);
    c.DefineFirstCodedByte(8);
    // The image arrives in two pieces, cut inside the 8 plain bytes, and the second continues
    // where the first stopped.
    c.SetCodedData(image.data(), 5);
    c.SetCodedData(image.data() + 5, image.size() - 5);
    EXPECT_TRUE(c.bEstCode());
    c.Seek(0, B::eBUFFER_SEEK_FIN);  // the end of the plain content
    EXPECT_FALSE(c.bEstCode());
    EXPECT_EQ(c.nGetSize(), nPlain);

    // Changing the pack method or the first coded byte unpacks first.
    b.__CodeBuffer();
    EXPECT_TRUE(b.SetPackMethod(B::eBUFFER_PACKMETHOD_AUCUNE));
    EXPECT_FALSE(b.bEstCode());
    EXPECT_EQ(b.nGetSize(), nPlain);
    b.__CodeBuffer();  // no method: coded flag only
    EXPECT_TRUE(b.bEstCode());
    EXPECT_EQ(b.nGetSize(), nPlain);
    EXPECT_TRUE(b.__UncodeBuffer());

    // ChangePackMethod records that the content is already packed.
    CKVBuffer d;
    Charge(d, image);
    // The first coded byte is set while the content still counts as plain. Once it is declared
    // packed, this value tells where the image begins.
    d.DefineFirstCodedByte(8);
    d.ChangePackMethod(B::eBUFFER_PACKMETHOD_ZLW, true);
    EXPECT_TRUE(d.bEstCode());
    // Unpacks even though the value is the one already set.
    d.ChangeFirstCodedByte(8);
    EXPECT_FALSE(d.bEstCode());
    EXPECT_EQ(d.nGetSize(), nPlain);
    EXPECT_EQ(CKVBuffer::g_eGetCompresseurType(B::eBUFFER_PACKMETHOD_ZLW), 4);
    EXPECT_EQ(CKVBuffer::g_eGetCompresseurType(B::eBUFFER_PACKMETHOD_ZLW_TAILLE_PAQUET), -1);
}

// A buffer whose next reallocations can be made to fail.
class CBufferFragile : public CKVBuffer {
public:
    using CKVBuffer::CKVBuffer;
    // -1 lets reallocations through, 0 makes the next one fail, and 2 would let two pass and fail
    // the third. A buffer's constructor does not come through here, since a virtual call made
    // while the base is built runs the base's function.
    int nEchecDans = -1;  // the reallocation that fails, counted from 0

protected:
    void __vReallocBuffer(size_t n) override {
        if (nEchecDans == 0) {
            // Disarmed before the throw, so a single reallocation fails and the recovery or the
            // next attempt can allocate again.
            nEchecDans = -1;
            throw std::bad_alloc();
        }
        if (nEchecDans > 0) --nEchecDans;
        CKVBuffer::__vReallocBuffer(n);
    }
};

TEST_F(KVBufferTest, PackingAnnuleSurException) {
    // Data that does not compress grows by the stored block's header: the
    // growth fails, the buffer stays plain and whole.
    {
        CBufferFragile b(B::eBUFFER_PACKMETHOD_ZLW, 0, 16);
        const Octets v = Aleatoire(5000, 3);
        // Gives exactly the 5000 bytes of the data, so loading needs no growth. Packing data that
        // does not shrink then needs a few bytes more, and that first growth is the one made to
        // fail.
        b.InitMemoire(5000, 16);
        Charge(b, v);
        ASSERT_EQ(b.nGetCapacity(), 5000u);
        b.nEchecDans = 0;
        EXPECT_THROW(b.__CodeBuffer(), std::bad_alloc);
        EXPECT_FALSE(b.bEstCode());
        EXPECT_FALSE(b.bEstPacke());
        EXPECT_EQ(Contenu(b), v);
        b.__CodeBuffer();  // and works once memory is there
        EXPECT_TRUE(b.bEstCode());
    }
    // Data that compresses: the memory give-back after packing fails, when
    // the packed bytes are already in place; the buffer is unpacked again.
    {
        CBufferFragile b(B::eBUFFER_PACKMETHOD_ZLW, 0, 16);
        const Octets v = Repetitif(5000);
        b.InitMemoire(5000, 16);
        Charge(b, v);
        // The packed result is much smaller than 5000 bytes and the spare room exceeds the step of
        // 16, so the reallocation that fails is the one that shrinks the block.
        b.nEchecDans = 0;
        EXPECT_THROW(b.__CodeBuffer(), std::bad_alloc);
        EXPECT_FALSE(b.bEstCode());
        EXPECT_FALSE(b.bEstPacke());
        EXPECT_EQ(Contenu(b), v);
    }
    // Unpacking needs room: it fails, the buffer stays coded with its image,
    // and a later read unpacks.
    {
        CKVBuffer p(B::eBUFFER_PACKMETHOD_ZLW, 0, 16);
        const Octets v = Repetitif(20000);
        Charge(p, v);
        p.__CodeBuffer();
        const Octets image = Contenu(p);
        CBufferFragile b(B::eBUFFER_PACKMETHOD_ZLW, 0, 16);
        ChargeCode(b, image);
        // Armed only after the image is loaded, so the failure falls on the growth that unpacking
        // needs and not on the loading.
        b.nEchecDans = 0;
        uint8_t by;
        EXPECT_THROW(b.Get(&by, 1), std::bad_alloc);
        EXPECT_TRUE(b.bEstCode());
        EXPECT_EQ(Contenu(b), image);
        EXPECT_EQ(b.nGetOffset(), 0u);
        // The same read succeeds now: the failure was a lack of memory, not damage, and the intact
        // image can still be unpacked.
        ASSERT_TRUE(b.Get(&by, 1));
        EXPECT_EQ(Contenu(b), v);
    }
}

// ---------------------------------------------------------------------------
// Truncated and damaged input

enum class ELecture { Entier32, Entier64, Double, Chaine, Tableau, Imbrique, Octet };

// Reads one value of the given kind and drops it. The caller is interested in the exception and in
// the state of the buffer afterwards.
void Lit(CKVBuffer& b, ELecture e) {
    switch (e) {
    case ELecture::Entier32: {
        int32_t n;
        b >> n;
        break;
    }
    case ELecture::Entier64: {
        uint64_t n;
        b >> n;
        break;
    }
    case ELecture::Double: {
        double d;
        b >> d;
        break;
    }
    case ELecture::Chaine: {
        WStr s;
        b >> s;
        break;
    }
    case ELecture::Tableau: {
        int32_t an[4];
        b.GetTableau(an, 4, 4);
        break;
    }
    case ELecture::Imbrique: {
        CKVBuffer c;
        b.DeserialiseBuffer(&c);
        break;
    }
    case ELecture::Octet: {
        uint8_t by;
        b >> by;
        break;
    }
    }
}

TEST_F(KVBufferTest, EntreesTronqueesOuEndommagees) {
    // A packed block whose code stream is damaged after a valid header.
    CKVBuffer p(B::eBUFFER_PACKMETHOD_ZLW, 0, 64);
    Charge(p, Repetitif(4000));
    p.__CodeBuffer();
    Octets bon = Contenu(p);
    ASSERT_EQ(bon[0], 4);
    Octets abime = bon;
    // Starts at 11, behind the block's header: the method byte, two 32-bit lengths and two more
    // bytes. The header therefore still looks valid and only decoding the stream can reveal the
    // damage.
    for (size_t i = 11; i < abime.size(); i += 3) abime[i] ^= 0x5A;
    Octets coupe(bon.begin(), bon.end() - 7);
    Octets longueurMentie = bon;  // plain length one more than the stream gives
    // The plain length starts at offset 5, low byte first. 4000 is 0x0FA0, so adding 1 gives 4001
    // without a carry into the next byte.
    longueurMentie[5] += 1;

    struct {
        const char* pszNom;
        std::string sHex;  // plain bytes, or the coded image when packed
        bool bPacke;
        ELecture eLecture;
    } const cas[] = {
        {"int32 on 3 bytes", "010203", false, ELecture::Entier32},
        {"int64 on 7 bytes", "01020304050607", false, ELecture::Entier64},
        {"double on nothing", "", false, ELecture::Double},
        {"mark then bytes without a zero", "ffce88f1ff616263", false, ELecture::Chaine},
        {"8-bit text without its zero", "616263", false, ELecture::Chaine},
        {"table count past the data", "05000000010000000200000003000000", false, ELecture::Tableau},
        {"table count cut", "0500", false, ELecture::Tableau},
        {"nested count past the data", "6400000001020304", false, ELecture::Imbrique},
        {"unknown method byte", "07010203040506070809", true, ELecture::Octet},
        {"method 2 does not decode", "02" + sHex(std::string(bon.begin() + 1, bon.end())), true, ELecture::Octet},
        {"stored block longer than the data", "00ff00000061626364", true, ELecture::Octet},
        {"LZW block claiming 4 GiB from 4 bytes", "0404000000ffffffff000001020304", true, ELecture::Octet},
        {"LZW header cut", "0404000000", true, ELecture::Octet},
        {"damaged code stream", sHex(std::string(abime.begin(), abime.end())), true, ELecture::Octet},
        {"code stream cut", sHex(std::string(coupe.begin(), coupe.end())), true, ELecture::Octet},
        {"plain length that the stream does not give",
         sHex(std::string(longueurMentie.begin(), longueurMentie.end())), true, ELecture::Octet},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszNom);
        const Octets v = vDepuisHex(c.sHex);
        // No first coded byte is set, so the packed rows are images from their very first byte,
        // the method.
        CKVBuffer b(c.bPacke ? B::eBUFFER_PACKMETHOD_ZLW : B::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
        if (c.bPacke) {
            ChargeCode(b, v);
        } else {
            Charge(b, v);
        }
        // Caught by hand, because the module's error code is checked besides the type. An
        // exception of another type leaves the test and is reported by the test framework.
        try {
            Lit(b, c.eLecture);
            ADD_FAILURE() << "read accepted";
        } catch (const CXError& e) {
            EXPECT_EQ(e.nGetUserErrorCode(), KVERR_ENREGISTREMENT_ENDOMMAGE);
        }
        if (c.bPacke) {
            EXPECT_TRUE(b.bEstCode()) << "an unreadable packed part stays coded";
            EXPECT_EQ(Contenu(b), v) << "and untouched";
            EXPECT_LT(b.nGetCapacity(), 1u << 20) << "no buffer sized from a claimed length";
            // Here damage gives false where the readers throw. SetPackMethod has to unpack first,
            // so it refuses and keeps the old method, the one that describes the bytes still in
            // the buffer.
            EXPECT_FALSE(b.__UncodeBuffer());
            EXPECT_FALSE(b.SetPackMethod(B::eBUFFER_PACKMETHOD_AUCUNE));
            EXPECT_EQ(b.eGetPackMethod(), B::eBUFFER_PACKMETHOD_ZLW);
            uint8_t by;
            EXPECT_THROW(b.Get(&by, 1), CXError) << "Get does not read packed bytes as plain";
            EXPECT_THROW(b.dwGet(&by, 1), CXError);
            WStr s;
            EXPECT_THROW(b.bReadString(s, B::EMTS_AUTOMATIQUE, 1252), CXError);
        } else if (c.eLecture != ELecture::Tableau && c.eLecture != ELecture::Imbrique) {
            EXPECT_EQ(b.nGetOffset(), 0u) << "nothing read, no move";
        }
    }
    // The good block reads.
    CKVBuffer b(B::eBUFFER_PACKMETHOD_ZLW, 0, 64);
    ChargeCode(b, bon);
    uint8_t by;
    b >> by;
    // Reading one byte unpacks the whole block, and the size is then that of the plain content.
    EXPECT_EQ(b.nGetSize(), 4000u);
}

// A whole file built by python: main header, then a body of values and
// marked strings packed by the reference LZW encoder.
TEST_F(KVBufferTest, FichierPackeParLaReference) {
    // KV_SOURCE_DIR is a string literal, so the compiler joins it with its neighbours into the
    // path where python finds the encoder. The raw string opens with the quote and bracket that
    // end that python call.
    const std::string sProgramme = std::string("import struct, sys\nsys.path.insert(0, '") + KV_SOURCE_DIR "/base/compress/tests/data" +
                                   R"PY(')
import lzw_ref
def mark(s):
    b = s.encode('utf-8')
    return struct.pack('<II', 0xF188CEFF, len(b) + 13) + b + b'\0' + struct.pack('<I', 0xE198EDFE)
corps = b''
for i in range(300):
    corps += struct.pack('<iH', i * 1000 - 7, i) + mark('ligne %d \u00e9t\u00e9' % i) + b'\0'
bloc = lzw_ref.pack(corps)[0]
print((struct.pack('<3I', 12, 5, 3) + bloc).hex())
)PY";
    std::string sortie;
    ASSERT_TRUE(bPeerPython(sProgramme, "", sortie));
    const Octets image = vDepuisHex(Mots(sortie).at(0));
    // The 12 header bytes are written in front of the packed block, so its method byte stands at
    // offset 12, the same value given as first coded byte below.
    ASSERT_EQ(image.at(12), 4) << "an LZW block";
    CKVBuffer b(B::eBUFFER_PACKMETHOD_ZLW, 0, 65536);
    b.DefineFirstCodedByte(12);
    ChargeCode(b, image);
    uint32_t dwTaille, dwPremiere, dwSeconde;
    b >> dwTaille >> dwPremiere >> dwSeconde;
    EXPECT_EQ(dwPremiere, 5u);
    // The three header words end exactly at the first coded byte, so reading them leaves the body
    // packed; the first read in the loop unpacks it.
    EXPECT_TRUE(b.bEstCode());
    for (int i = 0; i < 300; ++i) {
        int32_t n;
        uint16_t w;
        // Starts with a text, so the lone zero byte that ends each record has to empty it for the
        // check below to pass.
        WStr s, vide(L"x");
        b >> n >> w >> s >> vide;
        ASSERT_EQ(n, i * 1000 - 7);
        ASSERT_EQ(w, i);
        ASSERT_EQ(Lit(s), L"ligne " + std::to_wstring(i) + L" \u00e9t\u00e9");
        ASSERT_TRUE(vide.bEstVide());
    }
    EXPECT_EQ(b.nGetRemaining(), 0u);
}

}  // namespace
