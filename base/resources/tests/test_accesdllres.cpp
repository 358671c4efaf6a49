// Resource strings: messages of the test module's table (module 99, packed
// with the base library's messages) in the three languages, their
// formatting and singular/plural pieces, the virtual machine's override and
// its buffer protocol, the component commands and the embedded resources.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/format/FormatSignature.h"
#include "base/resources/accesdllres.h"
#include "base/resources/DataCompressor.h"
#include "base/resources/RessourceModule.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/strings/Tstring.h"
#include "base/testing/ModuleHooks.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

using WStr = CXYString<wchar_t>;

// The record of the test binary itself, whose table is the one most cases read.
const _stMyModuleInfo* Info() { return &gstMyModuleInfoTest; }

// Copies by the stored length rather than up to the terminator, so a string whose length disagrees
// with its text fails the comparison.
std::wstring Txt(const WStr& s) { return std::wstring(s.pszGet(), static_cast<size_t>(s.nGetLength())); }

// The override of a test: texts by number; each call is counted with the
// capacity it was given. A text may be answered with a made-up length.
struct COverride {
    std::map<unsigned, std::wstring> mTextes;
    std::map<unsigned, int> mLongueurAnnoncee;    // length told instead of the real one
    std::set<unsigned> sTermineSansLongueur;      // answer -1 (zero-terminated)
    std::vector<std::pair<unsigned, int>> vAppels;  // (number, capacity)
};
// The override is a plain function pointer with no context argument, so nOverride reaches the
// current test's data through this global.
COverride* gpclOverride = nullptr;

// Answers as the virtual machine would: 0 for an unknown number, -1 for a text ended by a zero,
// otherwise a length. A length above the capacity means nothing was written and the caller must
// ask again with more room.
int nOverride(unsigned nNumero, wchar_t* psz, int nCapacite) {
    COverride& o = *gpclOverride;
    // Recorded before the lookup, so requests for unknown numbers are counted too.
    o.vAppels.emplace_back(nNumero, nCapacite);
    auto it = o.mTextes.find(nNumero);
    if (it == o.mTextes.end()) return 0;
    const std::wstring& s = it->second;
    const int nLen = static_cast<int>(s.size());
    if (o.sTermineSansLongueur.count(nNumero)) {
        // Fills the whole buffer, terminated only when the text fits.
        for (int i = 0; i < nCapacite; ++i) psz[i] = i < nLen ? s[static_cast<size_t>(i)] : 0;
        return -1;
    }
    auto itL = o.mLongueurAnnoncee.find(nNumero);
    // With 300 characters and a capacity of 256 this returns 300 and leaves the buffer alone.
    if (nLen > nCapacite) return itL != o.mLongueurAnnoncee.end() ? itL->second : nLen;
    // No terminator is written, so a caller must end the text itself. With an announced length of
    // 1000 for 7 characters, only what the buffer held beforehand can mark the end.
    std::wmemcpy(psz, s.data(), static_cast<size_t>(nLen));
    return itL != o.mLongueurAnnoncee.end() ? itL->second : nLen;
}

class AccesDllRes : public ::testing::Test {
protected:
    // Saves the process-wide pointers before replacing them, so each test starts from its own
    // allocator and language and the next one finds the old values again.
    void SetUp() override {
        m_piAlloc = CInformationModule::ms_piStrMemAlloc;
        m_pnLangue = CInformationModule::ms_pnLangueFramework;
        CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
        // The library reads the language through this pointer, so assigning m_nLangue in a test
        // takes effect at the next call.
        CInformationModule::ms_pnLangueFramework = &m_nLangue;
        m_nVivants = CHostStrMemAlloc::s_Instance().nGetNbBufferVivant();
        gpclOverride = &m_clOverride;
    }
    void TearDown() override {
        // Removed before gpclOverride is cleared, because nOverride dereferences that pointer
        // without a check.
        DLLRES_SetLoadStringKVM(nullptr);
        gpclOverride = nullptr;
        CInformationModule::ms_pnLangueFramework = m_pnLangue;
        CInformationModule::ms_piStrMemAlloc = m_piAlloc;
        // The strings local to a test body are gone by now, so a count that differs from the one
        // in SetUp means a host buffer leaked or was released twice.
        EXPECT_EQ(CHostStrMemAlloc::s_Instance().nGetNbBufferVivant(), m_nVivants);
    }
    // Left to each test, so those that don't call it see the module's own texts.
    void InstalleOverride() { DLLRES_SetLoadStringKVM(nOverride); }

    // Loads into a host-allocated string and turns failure into a marker, which keeps an absent
    // message distinct from an empty one.
    std::wstring Charge(unsigned n, int nLangue) {
        WStr s;
        if (!DLLRES_bLoadString(Info(), n, &s, nLangue)) return L"<absent>";
        return Txt(s);
    }

    int m_nLangue = 12;
    COverride m_clOverride;

private:
    IStrMemAlloc* m_piAlloc = nullptr;
    int* m_pnLangue = nullptr;
    long m_nVivants = 0;
};

// ---- Languages ----

TEST_F(AccesDllRes, LanguagesAndTheFrameworkLanguage) {
    const wchar_t* const pszFR = L"Le fichier \u00ab %s \u00bb est introuvable.";
    const wchar_t* const pszEN = L"The file \"%s\" cannot be found.";
    const wchar_t* const pszES = L"No se encuentra el archivo \u00ab%s\u00bb.";
    // Language 0 means the framework's language; any other value is taken as given and the
    // framework's is ignored. Codes without a table of their own, such as 4, -1 or a framework
    // language of 7, end up with the English text.
    const struct {
        int nLangue;
        int nFramework;
        const wchar_t* psz;
    } cas[] = {
        {12, 9, pszFR}, {10, 12, pszES}, {9, 12, pszEN}, {4, 12, pszEN}, {-1, 12, pszEN},
        {0, 12, pszFR}, {0, 10, pszES}, {0, 9, pszEN}, {0, 7, pszEN},
    };
    for (const auto& c : cas) {
        m_nLangue = c.nFramework;
        EXPECT_EQ(Charge(1001, c.nLangue), c.psz) << c.nLangue << " / " << c.nFramework;
        wchar_t sz[100];
        EXPECT_EQ(DLLRES_nLoadString(Info(), 1001, sz, 100, c.nLangue), static_cast<int>(std::wcslen(c.psz)));
        EXPECT_STREQ(sz, c.psz);
    }
}

TEST_F(AccesDllRes, EveryModuleCarriesTheBaseMessagesInThreeLanguages) {
    // Each number of the base library's file, in each language, as the
    // file gives it (this test binary's table is module 99's).
    std::ifstream is(KV_SOURCE_DIR "/base/res/messages.txt", std::ios::binary);
    ASSERT_TRUE(is);
    std::map<unsigned, std::map<std::string, int>> mLangues;
    std::string sLigne;
    int nNb = 0;
    while (std::getline(is, sLigne)) {
        // Blank lines and lines starting with # hold no message.
        if (sLigne.empty() || sLigne[0] == '#') continue;
        std::istringstream ls(sLigne);
        unsigned n;
        std::string sLangue;
        // Only the number and the language code are read; the rest of the line is not needed here.
        ls >> n >> sLangue;
        ++mLangues[n][sLangue];
        ++nNb;
    }
    // Without this, a file that was empty or read wrongly would let the loop below pass without
    // checking anything.
    ASSERT_GT(nNb, 100);
    // The map is ordered by key, so the languages are visited as en, es, fr, and the English
    // signature normally becomes the reference for the other two.
    const std::map<std::string, int> kLangues = {{"fr", 12}, {"en", 9}, {"es", 10}};
    for (const auto& [n, m] : mLangues) {
        EXPECT_EQ(m.size(), 3u) << n;
        CSignatureFormat sigPremier;
        for (const auto& [sLangue, nLangue] : kLangues) {
            const std::wstring s = Charge(n, nLangue);
            ASSERT_NE(s, L"<absent>") << n << " " << sLangue;
            EXPECT_FALSE(s.empty()) << n;
            // Callers pass the same arguments whatever the language, so the three texts must agree
            // on the number and types of what they take, even if they print them in another order.
            CSignatureFormat sig;
            EXPECT_TRUE(sig.bAnalyse(s.c_str())) << n << " " << sLangue;
            if (!sigPremier.bValide()) sigPremier = sig;
            else EXPECT_TRUE(sig == sigPremier) << n << " " << sLangue;
        }
    }
    // Formatted as their callers will: a path; a path with two 64-bit numbers.
    m_nLangue = 9;
    WStr s;
    ASSERT_TRUE(DLLRES_bFormatMessage(Info(), 28003, &s, L"/tmp/a.fic"));
    EXPECT_EQ(Txt(s), L"Read error in the file \"/tmp/a.fic\".");
    // 1LL << 33 is 8589934592, beyond 32 bits, so a text that took it as an int would print a
    // wrong number. The size is passed last but printed first.
    ASSERT_TRUE(DLLRES_bFormatMessage(Info(), 28145, &s, L"b.fic", 4096LL, 1LL << 33));
    EXPECT_EQ(Txt(s), L"The region of 8589934592 bytes at offset 4096 of the file \"b.fic\" cannot be locked.");
    m_nLangue = 12;
    // The new name is passed first, yet the French text prints the old one first.
    ASSERT_TRUE(DLLRES_bFormatMessage(Info(), 28124, &s, L"nouveau", L"ancien"));
    EXPECT_EQ(Txt(s), L"Impossible de renommer \u00ab ancien \u00bb en \u00ab nouveau \u00bb.");
}

// ---- Loading into a caller's buffer ----

TEST_F(AccesDllRes, CapacityLimitsOfTheCallersBuffer) {
    m_nLangue = 9;
    const std::wstring sTexte = L"The file \"%s\" cannot be found.";  // 30 characters
    const int nLen = static_cast<int>(sTexte.size());
    // The capacity includes the terminator: with 30 characters, a capacity of 30 gives 29 and only
    // 31 gives the whole text.
    for (int nCap : {1, 2, 10, nLen - 1, nLen, nLen + 1, 200}) {
        // Four extra cells keep the # fill, so a write just past the capacity can be seen without
        // leaving the vector.
        std::vector<wchar_t> v(static_cast<size_t>(nCap) + 4, L'#');
        const int n = DLLRES_nLoadString(Info(), 1001, v.data(), nCap, 0);
        const int nAttendu = nLen < nCap ? nLen : nCap - 1;
        EXPECT_EQ(n, nAttendu) << nCap;
        EXPECT_EQ(std::wstring(v.data()), sTexte.substr(0, static_cast<size_t>(nAttendu))) << nCap;
        EXPECT_EQ(v[static_cast<size_t>(nCap)], L'#') << "written past the capacity " << nCap;
    }
    wchar_t sz[4] = {L'x', 0, 0, 0};
    // With no capacity there is no room even for a terminator, so the buffer must stay as it was.
    EXPECT_EQ(DLLRES_nLoadString(Info(), 1001, sz, 0, 0), 0);
    EXPECT_EQ(sz[0], L'x');
    EXPECT_EQ(DLLRES_nLoadString(Info(), 1001, nullptr, 100, 0), 0);
    EXPECT_EQ(DLLRES_nLoadString(Info(), 1001, sz, -5, 0), 0);
    // Missing numbers, a missing record or locator.
    EXPECT_EQ(DLLRES_nLoadString(Info(), 1004, sz, 4, 0), 0);
    EXPECT_EQ(sz[0], 0);
    EXPECT_EQ(DLLRES_nLoadString(nullptr, 1001, sz, 4, 0), 0);
    // A copy, so that removing the locator doesn't touch the record the other tests share.
    _stMyModuleInfo stSans = gstMyModuleInfoTest;
    stSans.pfnGetResAnsi = nullptr;
    EXPECT_EQ(DLLRES_nLoadString(&stSans, 1001, sz, 4, 0), 0);
    WStr s(L"inchang\u00e9");
    EXPECT_FALSE(DLLRES_bLoadString(Info(), 1004, &s, 0));
    EXPECT_FALSE(DLLRES_bLoadString(&stSans, 1001, &s, 0));
    EXPECT_EQ(Txt(s), L"inchang\u00e9");
    // The casts choose between the two string overloads; a bare nullptr would fit both.
    EXPECT_FALSE(DLLRES_bLoadString(Info(), 1001, static_cast<WStr*>(nullptr), 0));
    EXPECT_FALSE(DLLRES_bLoadString(Info(), 1001, static_cast<CTString*>(nullptr), 0));
}

// A locator over hand-made packed texts: 1 a long text, 2 a group with a
// zero byte (unpacker answer 4), 3 an escape past the end (answer 5),
// 4 an empty text.
std::vector<uint8_t> gvLong;
const uint8_t gabyZero[] = {0x00, 0x05};
// Splits 12720 in base 255 and adds 1 to each digit: 49 and 225 become 50 and 226. The added 1
// keeps both bytes away from zero, which is the other corrupt case.
const uint8_t gabyEchappement[] = {static_cast<uint8_t>((7 * 1600 + 38 * 40) / 255 + 1),
                                   static_cast<uint8_t>((7 * 1600 + 38 * 40) % 255 + 1)};
// Stands in for a module's locator. It ignores the language and returns true for the corrupt texts
// too, because finding a text and unpacking it are separate steps.
bool bGetResFabrique(STRessourceModule* p) {
    p->nEncodage = RES_ENCODAGE_UTF8;
    p->nUtilisation = 0;
    switch (p->nNumero) {
    case 1: p->pbyDonnees = gvLong.data(); p->nTaille = static_cast<uint32_t>(gvLong.size()); return true;
    case 2: p->pbyDonnees = gabyZero; p->nTaille = sizeof gabyZero; return true;
    case 3: p->pbyDonnees = gabyEchappement; p->nTaille = sizeof gabyEchappement; return true;
    // The pointer is valid and only the size is 0, so emptiness has to be judged by the size.
    case 4: p->pbyDonnees = gabyZero; p->nTaille = 0; return true;
    default: return false;
    }
}

TEST_F(AccesDllRes, LongEmptyAndCorruptTexts) {
    std::string sLong;
    // Gives 990 characters: 800 for the fixed parts and 190 for the digits of 0 to 99.
    for (int i = 0; i < 100; ++i) sLong += "texte " + std::to_string(i) + ", ";
    const int n = CDataCompressor::s_nCompress(sLong.data(), static_cast<int>(sLong.size()), nullptr, 0);
    gvLong.resize(static_cast<size_t>(n));
    CDataCompressor::s_nCompress(sLong.data(), static_cast<int>(sLong.size()), gvLong.data(), n);
    _stMyModuleInfo st = gstMyModuleInfoTest;
    // Only the copied record uses the hand-made locator.
    st.pfnGetResAnsi = bGetResFabrique;
    // Over 256 characters.
    WStr s;
    ASSERT_TRUE(DLLRES_bLoadString(&st, 1, &s, 0));
    EXPECT_EQ(Txt(s), std::wstring(sLong.begin(), sLong.end()));
    std::vector<wchar_t> v(2000);
    EXPECT_EQ(DLLRES_nLoadString(&st, 1, v.data(), 2000, 0), static_cast<int>(sLong.size()));
    EXPECT_EQ(DLLRES_nLoadString(&st, 1, v.data(), 300, 0), 299);
    // Texts that cannot be unpacked: 0 from the buffer form (nothing shown),
    // true with an empty text from the string form.
    for (unsigned nNumero : {2u, 3u}) {
        // Starts with a text so that the check below proves the buffer was emptied, not just left
        // alone.
        wchar_t sz[50] = L"avant";
        EXPECT_EQ(DLLRES_nLoadString(&st, nNumero, sz, 50, 0), 0) << nNumero;
        EXPECT_EQ(sz[0], 0);
        WStr sT(L"avant");
        // The string form reports whether the message exists, so a corrupt text counts as found,
        // while an absent one gives false and leaves the string unchanged.
        EXPECT_TRUE(DLLRES_bLoadString(&st, nNumero, &sT, 0)) << nNumero;
        EXPECT_TRUE(sT.bEstVide());
    }
    WStr sVide(L"avant");
    EXPECT_TRUE(DLLRES_bLoadString(&st, 4, &sVide, 0));
    EXPECT_TRUE(sVide.bEstVide());
    wchar_t sz[4] = L"abc";
    // The buffer form returns 0 for an empty text as well as for a missing one; only the string
    // form tells them apart.
    EXPECT_EQ(DLLRES_nLoadString(&st, 4, sz, 4, 0), 0);
    EXPECT_EQ(sz[0], 0);
}

TEST_F(AccesDllRes, UsageCountIsTheNumberOfSeparators) {
    m_nLangue = 10;
    // One separator means two pieces, so the count is also the highest piece index.
    EXPECT_EQ(DLLRES_nGetUtilisation(Info(), 1002), 1);
    EXPECT_EQ(DLLRES_nGetUtilisation(Info(), 1001), 0);
    EXPECT_EQ(DLLRES_nGetUtilisation(Info(), 28003), 0);
    // -1 keeps a missing message distinct from one without a separator, which gives 0.
    EXPECT_EQ(DLLRES_nGetUtilisation(Info(), 1004), -1);
    EXPECT_EQ(DLLRES_nGetUtilisation(nullptr, 1001), -1);
}

// ---- Formatting ----

TEST_F(AccesDllRes, FormatsInTheFrameworkLanguage) {
    WStr s;
    m_nLangue = 12;
    ASSERT_TRUE(DLLRES_bFormatMessage(Info(), 1001, &s, L"a.txt"));
    EXPECT_EQ(Txt(s), L"Le fichier \u00ab a.txt \u00bb est introuvable.");
    m_nLangue = 10;
    // The arguments are the same for each language: path, then count. The text itself chooses the
    // order.
    ASSERT_TRUE(DLLRES_bFormatMessage(Info(), 1005, &s, L"/tmp", 3));
    EXPECT_EQ(Txt(s), L"3 archivos en /tmp.");  // the Spanish text takes them in the other order
    m_nLangue = 9;
    ASSERT_TRUE(DLLRES_bFormatMessage(Info(), 1005, &s, L"/tmp", 3));
    EXPECT_EQ(Txt(s), L"/tmp holds 3 files.");
    // The text is run through the formatter even without arguments, which is what turns its %%
    // into a single percent sign.
    ASSERT_TRUE(DLLRES_bFormatMessage(Info(), 1008, &s));
    EXPECT_EQ(Txt(s), L"100 % done.");
    ASSERT_TRUE(DLLRES_bFormatMessage(Info(), 1003, &s, 12));
    EXPECT_EQ(Txt(s), L"Cost: 12 \u20ac.\tThat\u2019s it! \U0001F389");

    // A non-null value that is never dereferenced; it shows that the call sets the pointer itself,
    // to the text here and to null on the failure below.
    wchar_t* psz = reinterpret_cast<wchar_t*>(1);
    const int n = DLLRES_nFormatMessage(Info(), 1001, &psz, L"b");
    ASSERT_NE(psz, nullptr);
    EXPECT_STREQ(psz, L"The file \"b\" cannot be found.");
    EXPECT_EQ(n, static_cast<int>(std::wcslen(psz)));
    // The buffer form hands over memory that the caller releases with free.
    std::free(psz);
    // Missing: 0 and null, the text unchanged.
    psz = reinterpret_cast<wchar_t*>(1);
    EXPECT_EQ(DLLRES_nFormatMessage(Info(), 1004, &psz, L"b"), 0);
    EXPECT_EQ(psz, nullptr);
    s = L"inchang\u00e9";
    EXPECT_FALSE(DLLRES_bFormatMessage(Info(), 1004, &s, L"b"));
    EXPECT_EQ(Txt(s), L"inchang\u00e9");
    EXPECT_EQ(DLLRES_nFormatMessage(Info(), 1001, nullptr, L"b"), 0);
}

TEST_F(AccesDllRes, FormatOfAGivenText) {
    wchar_t* psz = nullptr;
    // Two conversions with no argument list can't be filled, so the call gives 0 and no text
    // instead of reading arguments that aren't there.
    EXPECT_EQ(DLLRES_dwFormatMessage(L"%s (%d)", &psz, nullptr), 0u);  // arguments but no list
    EXPECT_EQ(psz, nullptr);
    // A text without conversions needs no list; 13 is its length.
    EXPECT_EQ(DLLRES_dwFormatMessage(L"sans argument", &psz, nullptr), 13u);
    ASSERT_NE(psz, nullptr);
    EXPECT_STREQ(psz, L"sans argument");
    std::free(psz);
    WStr s(L"avant");
    // An empty format also returns 0, so a 0 alone does not mean failure.
    EXPECT_EQ(DLLRES_dwFormatMessage(L"", &s, nullptr), 0u);
    EXPECT_TRUE(s.bEstVide());
    EXPECT_EQ(DLLRES_dwFormatMessage(nullptr, &s, nullptr), 0u);
    // A result longer than the first buffers tried.
    std::wstring sLong(5000, L'x');
    // The function takes a pointer to a va_list, so a variadic wrapper is needed to build one from
    // ordinary arguments.
    auto Formate = [](const wchar_t* pszFormat, WStr* ps, ...) {
        va_list args;
        va_start(args, ps);
        unsigned n = DLLRES_dwFormatMessage(pszFormat, ps, &args);
        va_end(args);
        return n;
    };
    EXPECT_EQ(Formate(L"<%s|%S|%c>", &s, sLong.c_str(), "\xE9t\xE9", L'\u20ac'), 5008u);
    EXPECT_EQ(Txt(s), L"<" + sLong + L"|\u00e9t\u00e9|\u20ac>");
}

TEST_F(AccesDllRes, SingularAndPluralPieces) {
    m_nLangue = 12;
    WStr s;
    // The piece index comes before the message number and counts from 0; choosing singular or
    // plural is up to the caller, as the count 1 is not looked at for that.
    ASSERT_TRUE(DLLRES_bFormatMessageSingulierPluriel(Info(), 0, 1002, &s, 1));
    EXPECT_EQ(Txt(s), L"1 \u00e9l\u00e9ment supprim\u00e9");
    ASSERT_TRUE(DLLRES_bFormatMessageSingulierPluriel(Info(), 1, 1002, &s, 5));
    EXPECT_EQ(Txt(s), L"5 \u00e9l\u00e9ments supprim\u00e9s");
    m_nLangue = 10;
    ASSERT_TRUE(DLLRES_bFormatMessageSingulierPluriel(Info(), 1, 1002, &s, 2));
    EXPECT_EQ(Txt(s), L"2 elementos eliminados");
    // No third piece; a message without separator is its own piece 0 only.
    s = L"inchang\u00e9";
    // Message 1002 has pieces 0 and 1, so 2 and -1 fall outside and the string must keep its old
    // text.
    EXPECT_FALSE(DLLRES_bFormatMessageSingulierPluriel(Info(), 2, 1002, &s, 2));
    EXPECT_FALSE(DLLRES_bFormatMessageSingulierPluriel(Info(), -1, 1002, &s, 2));
    EXPECT_FALSE(DLLRES_bFormatMessageSingulierPluriel(Info(), 1, 1001, &s, L"x"));
    EXPECT_EQ(Txt(s), L"inchang\u00e9");
    ASSERT_TRUE(DLLRES_bFormatMessageSingulierPluriel(Info(), 0, 1001, &s, L"x"));
    EXPECT_EQ(Txt(s), L"No se encuentra el archivo \u00abx\u00bb.");
    CTString sPiece;
    // Gives the piece before formatting, with its %d still in place.
    ASSERT_TRUE(__bLoadStringSingulierPluriel(Info(), 1, 1002, &sPiece));
    EXPECT_STREQ(sPiece.pszGet(), L"%d elementos eliminados");
}

TEST_F(AccesDllRes, OwnedStringFormsNeedNoHostAllocator) {
    // Before the host hands its allocator over, the CTString forms work.
    CInformationModule::ms_piStrMemAlloc = nullptr;
    m_nLangue = 10;
    CTString s(L"avant");
    EXPECT_FALSE(DLLRES_bLoadString(Info(), 1004, &s, 0));
    EXPECT_STREQ(s.pszGet(), L"avant");
    ASSERT_TRUE(DLLRES_bLoadString(Info(), 1001, &s, 12));
    EXPECT_STREQ(s.pszGet(), L"Le fichier \u00ab %s \u00bb est introuvable.");
    ASSERT_TRUE(DLLRES_bFormatMessage(Info(), 1005, &s, L"/tmp", 3));
    EXPECT_STREQ(s.pszGet(), L"3 archivos en /tmp.");
    ASSERT_TRUE(DLLRES_bFormatMessageSingulierPluriel(Info(), 1, 1002, &s, 7));
    EXPECT_STREQ(s.pszGet(), L"7 elementos eliminados");
    s = L"avant";
    EXPECT_FALSE(DLLRES_bFormatMessageSingulierPluriel(Info(), 2, 1002, &s, 7));
    EXPECT_STREQ(s.pszGet(), L"avant");
    // The override has to work without the host's allocator too.
    m_clOverride.mTextes = {{1001, L"VM %s"}};
    InstalleOverride();
    ASSERT_TRUE(DLLRES_bFormatMessage(Info(), 1001, &s, L"x"));
    EXPECT_STREQ(s.pszGet(), L"VM x");
    EXPECT_EQ(DLLRES_dwFormatMessage(L"", &s, nullptr), 0u);
    EXPECT_STREQ(s.pszGet(), L"");
}

TEST_F(AccesDllRes, SelfFormattingMessagesGoThroughTheResourceLayer) {
    // DLLRES_bInit points them at DLLRES_dwFormatMessage; DLLRES_Term puts
    // the default back.
    DLLRES_bInit(nullptr, 0);
    // The pointer is static and shared by the whole process, so it has to be put back before the
    // test ends.
    EXPECT_EQ(CTStringFormatMessage::ms_pfnFormate,
              static_cast<CTStringFormatMessage::PFNFORMATE>(&DLLRES_dwFormatMessage));
    // The text is formatted in the constructor, so the pointer installed at that moment is the one
    // used.
    CTStringFormatMessage s(L"%s (%d)", L"texte", 5);
    EXPECT_STREQ(s.pszGet(), L"texte (5)");
    DLLRES_Term();
    EXPECT_EQ(CTStringFormatMessage::ms_pfnFormate, &CTStringFormatMessage::s_nFormateParDefaut);
}

// ---- The override ----

TEST_F(AccesDllRes, OverrideBufferProtocol) {
    // 256 is the capacity of the first request; 300 and 256 characters lie just beyond it and
    // exactly on it.
    const std::wstring s300(300, L'z');
    const std::wstring s256(256, L'y');
    m_clOverride.mTextes = {{1001, L"Autre texte"}, {1, s300}, {2, s256}, {3, L"termin\u00e9"}, {4, s300}, {5, L"menteur"}};
    // These two answer -1: 3 fits and is terminated, while 4 fills all 256 cells and leaves no
    // terminator to find.
    m_clOverride.sTermineSansLongueur = {3, 4};
    m_clOverride.mLongueurAnnoncee = {{5, 1000}};
    InstalleOverride();
    const struct {
        unsigned nNumero;
        std::wstring sAttendu;
        std::vector<int> vCapacites;  // capacities asked of the override
    } cas[] = {
        {1001, L"Autre texte", {256}},
        {1, s300, {256, 300}},           // too long: asked again at its length
        {2, s256, {256}},                // exactly the first buffer
        {3, L"termin\u00e9", {256}},     // -1: terminated in the buffer
        {4, std::wstring(256, L'z'), {256}},  // -1 without a terminator: the buffer's 256
        {5, L"menteur", {256, 1000}},    // says 1000: asked again, the text stops at its terminator
        {1004, L"<absent>", {256}},      // unknown to both
    };
    for (const auto& c : cas) {
        // Cleared for each row, so the capacities compared below belong to this message alone.
        m_clOverride.vAppels.clear();
        // The longest expected text has 300 characters, so the cut at 400 leaves each of them
        // whole.
        EXPECT_EQ(Charge(c.nNumero, 0), c.sAttendu.substr(0, 400)) << c.nNumero;
        std::vector<int> v;
        for (auto& a : m_clOverride.vAppels) v.push_back(a.second);
        EXPECT_EQ(v, c.vCapacites) << c.nNumero;
    }
    // Unknown to the override: the module's own text.
    m_nLangue = 9;
    EXPECT_EQ(Charge(1002, 0), L"%d item deleted\n\u00a7\n%d items deleted");
    WStr s;
    EXPECT_TRUE(KVM_bLoadString(1001, &s));
    EXPECT_EQ(Txt(s), L"Autre texte");
    // Asks the override alone: 1002 exists in the module's table but is not looked up there.
    EXPECT_FALSE(KVM_bLoadString(1002, &s));
    EXPECT_FALSE(KVM_bLoadString(1001, static_cast<WStr*>(nullptr)));
    CTString sT;
    EXPECT_TRUE(KVM_bLoadString(1001, &sT));
    EXPECT_STREQ(sT.pszGet(), L"Autre texte");
    DLLRES_SetLoadStringKVM(nullptr);
    EXPECT_FALSE(KVM_bLoadString(1001, &s));
}

TEST_F(AccesDllRes, OverrideIntoTheCallersBuffer) {
    const std::wstring s300(300, L'z');
    m_clOverride.mTextes = {{1001, L"Autre texte"}, {1, s300}, {5, L"menteur"}};
    m_clOverride.mLongueurAnnoncee = {{5, 1000}};
    InstalleOverride();
    std::vector<wchar_t> v(400, L'#');
    EXPECT_EQ(DLLRES_nLoadString(Info(), 1001, v.data(), 50, 0), 11);
    EXPECT_STREQ(v.data(), L"Autre texte");
    // Longer than the caller's buffer: read whole, cut to what fits.
    std::fill(v.begin(), v.end(), L'#');
    m_clOverride.vAppels.clear();
    // The capacity of 100 can't hold 300 characters, so the text is fetched whole elsewhere and 99
    // characters plus a terminator are copied.
    EXPECT_EQ(DLLRES_nLoadString(Info(), 1, v.data(), 100, 0), 99);
    EXPECT_EQ(std::wstring(v.data()), s300.substr(0, 99));
    EXPECT_EQ(v[100], L'#');
    ASSERT_EQ(m_clOverride.vAppels.size(), 2u);
    EXPECT_EQ(m_clOverride.vAppels[1].second, 300);
    // 301 is the smallest capacity that takes all 300 characters; one less loses the last.
    EXPECT_EQ(DLLRES_nLoadString(Info(), 1, v.data(), 301, 0), 300);
    EXPECT_EQ(DLLRES_nLoadString(Info(), 1, v.data(), 300, 0), 299);
    // A length that the text does not have never reads past what was written.
    std::fill(v.begin(), v.end(), L'#');
    // The override announces 1000 but wrote 7 characters, and the result must count those 7, not
    // the announced length or the capacity of 20.
    EXPECT_EQ(DLLRES_nLoadString(Info(), 5, v.data(), 20, 0), 7);
    EXPECT_STREQ(v.data(), L"menteur");
    // Unknown to the override: the module's own.
    m_nLangue = 9;
    // Loading doesn't format, so the doubled percent sign remains and counts as two of the 12
    // characters.
    EXPECT_EQ(DLLRES_nLoadString(Info(), 1008, v.data(), 50, 0), 12);
    EXPECT_STREQ(v.data(), L"100 %% done.");
}

TEST_F(AccesDllRes, OverrideTextsAreFormatsOnlyWhenTheyTakeTheSameArguments) {
    m_nLangue = 9;
    // The caller's arguments are fixed by the module's own text, so an override that took others
    // would read the wrong ones. Each row is one way of matching or not matching that text.
    m_clOverride.mTextes = {
        {1001, L"Fichier %s absent"},       // same arguments: used
        {1005, L"%s %s %s %s"},             // other arguments: the module's own
        {1003, L"%n%n"},                    // unsafe: the module's own
        {1008, L"Fini à 100 %"},            // malformed: the module's own
        {5000, L"Message de la VM"},        // no own text, no argument: used
        {5001, L"Message %s de la VM"},     // no own text, takes one: refused
        {1002, L"un %d\n\u00a7\n%d %s"},    // singular piece fits, plural does not
    };
    InstalleOverride();
    WStr s;
    ASSERT_TRUE(DLLRES_bFormatMessage(Info(), 1001, &s, L"x"));
    EXPECT_EQ(Txt(s), L"Fichier x absent");
    ASSERT_TRUE(DLLRES_bFormatMessage(Info(), 1005, &s, L"/d", 2));
    EXPECT_EQ(Txt(s), L"/d holds 2 files.");
    // %n stores through a pointer argument, so using the override's text would treat the 5 as an
    // address.
    ASSERT_TRUE(DLLRES_bFormatMessage(Info(), 1003, &s, 5));
    EXPECT_EQ(Txt(s), L"Cost: 5 \u20ac.\tThat\u2019s it! \U0001F389");
    ASSERT_TRUE(DLLRES_bFormatMessage(Info(), 1008, &s));
    EXPECT_EQ(Txt(s), L"100 % done.");
    ASSERT_TRUE(DLLRES_bFormatMessage(Info(), 5000, &s));
    EXPECT_EQ(Txt(s), L"Message de la VM");
    s = L"inchang\u00e9";
    // With no text of the module's to compare against, nothing confirms what %s would receive, so
    // the call fails and the string keeps its content.
    EXPECT_FALSE(DLLRES_bFormatMessage(Info(), 5001, &s, L"x"));
    EXPECT_EQ(Txt(s), L"inchang\u00e9");
    wchar_t* psz = nullptr;
    EXPECT_EQ(DLLRES_nFormatMessage(Info(), 5001, &psz, L"x"), 0);
    EXPECT_EQ(psz, nullptr);
    // Each piece is compared by itself: "un %d" takes the same int as the module's singular and is
    // used. The plural "%d %s" wants a string more, so the module's plural is printed instead.
    ASSERT_TRUE(DLLRES_bFormatMessageSingulierPluriel(Info(), 0, 1002, &s, 1));
    EXPECT_EQ(Txt(s), L"un 1");
    ASSERT_TRUE(DLLRES_bFormatMessageSingulierPluriel(Info(), 1, 1002, &s, 4));
    EXPECT_EQ(Txt(s), L"4 items deleted");
    // Loading without formatting hands the override's text over as it is.
    EXPECT_EQ(Charge(1003, 0), L"%n%n");
}

// ---- Component commands ----

TEST_F(AccesDllRes, ComponentCommands) {
    m_nLangue = 12;
    const wchar_t* const pszFR = L"Le fichier \u00ab %s \u00bb est introuvable.";
    const int nFR = static_cast<int>(std::wcslen(pszFR));
    wchar_t sz[64];
    // The record carries its own size first and the result last; -7 is a value no command gives,
    // so it shows whether the result was written.
    STCommandeLoadString st{sizeof(STCommandeLoadString), 1001, sz, 64, -7};
    // The length comes back twice, as the return value and in the record.
    int n = KLL_nCommandeComposante(COMMANDE_LOADSTRING, reinterpret_cast<intptr_t>(&st));
    EXPECT_EQ(n, nFR);
    EXPECT_EQ(st.nResultat, n);
    EXPECT_STREQ(sz, pszFR);
    // The same capacity rule as DLLRES_nLoadString: 10 cells hold 9 characters and the terminator.
    st.nCapacite = 10;
    EXPECT_EQ(KLL_nCommandeComposante(COMMANDE_LOADSTRING, reinterpret_cast<intptr_t>(&st)), 9);
    EXPECT_EQ(st.nResultat, 9);
    // The empty request of another module's initialisation, short records, null.
    STCommandeLoadString stVide{sizeof(STCommandeLoadString), 0, nullptr, 0, -7};
    EXPECT_EQ(KLL_nCommandeComposante(COMMANDE_LOADSTRING, reinterpret_cast<intptr_t>(&stVide)), 0);
    EXPECT_EQ(stVide.nResultat, 0);
    // A size of 20 is below the record's 24, so the command gives up before writing the result,
    // and -7 remains.
    STCommandeLoadString stCourt{20, 1001, sz, 64, -7};
    EXPECT_EQ(KLL_nCommandeComposante(COMMANDE_LOADSTRING, reinterpret_cast<intptr_t>(&stCourt)), 0);
    EXPECT_EQ(stCourt.nResultat, -7);
    EXPECT_EQ(KLL_nCommandeComposante(COMMANDE_LOADSTRING, 0), 0);
    STCommandeLoadString stSansBuffer{sizeof(STCommandeLoadString), 1001, nullptr, 64, -7};
    EXPECT_EQ(KLL_nCommandeComposante(COMMANDE_LOADSTRING, reinterpret_cast<intptr_t>(&stSansBuffer)), 0);

    EXPECT_EQ(KLL_nCommandeComposante(COMMANDE_UTILISATION, 1002), 1);
    EXPECT_EQ(KLL_nCommandeComposante(COMMANDE_UTILISATION, 1004), -1);
    // Codes without a command give 0.
    for (int t : {0, 1, 5, -1}) EXPECT_EQ(KLL_nCommandeComposante(t, reinterpret_cast<intptr_t>(&st)), 0) << t;

    // Type 2 installs the override, which type 3 then answers from.
    m_clOverride.mTextes = {{1001, L"Texte de la VM"}};
    // The function's address travels in the integer argument, and the 1 returned says the command
    // was carried out.
    EXPECT_EQ(KLL_nCommandeComposante(COMMANDE_SET_LOADSTRINGKVM, reinterpret_cast<intptr_t>(&nOverride)), 1);
    st.nCapacite = 64;
    EXPECT_EQ(KLL_nCommandeComposante(COMMANDE_LOADSTRING, reinterpret_cast<intptr_t>(&st)), 14);
    EXPECT_STREQ(sz, L"Texte de la VM");
    // A zero argument removes the override, so the next request is answered in French from the
    // table again.
    EXPECT_EQ(KLL_nCommandeComposante(COMMANDE_SET_LOADSTRINGKVM, 0), 1);
    EXPECT_EQ(KLL_nCommandeComposante(COMMANDE_LOADSTRING, reinterpret_cast<intptr_t>(&st)), nFR);
}

std::vector<STCommandeLoadString> gvDemandes;
std::vector<int> gvTypes;
int nCommandeEspion(int nType, intptr_t nArgument) {
    gvTypes.push_back(nType);
    // Copies the record during the call, because the pointer may lead to a local of the caller
    // that is gone afterwards.
    gvDemandes.push_back(*reinterpret_cast<STCommandeLoadString*>(nArgument));
    return 0;
}

TEST_F(AccesDllRes, ForceInitRessourceSendsAnEmptyRequest) {
    EXPECT_EQ(DLLRES_bForceInitRessource(nullptr), 0);
    gvDemandes.clear();
    gvTypes.clear();
    EXPECT_EQ(DLLRES_bForceInitRessource(nCommandeEspion), 1);
    // Stops here if nothing was sent, since the lines below index the first element.
    ASSERT_EQ(gvDemandes.size(), 1u);
    EXPECT_EQ(gvTypes[0], 3);
    // The size field is filled in even for an empty request, as a receiver refuses records that
    // are too short.
    EXPECT_EQ(gvDemandes[0].nTaille, 24u);
    EXPECT_EQ(gvDemandes[0].nNumero, 0u);
    EXPECT_EQ(gvDemandes[0].pszBuffer, nullptr);
    EXPECT_EQ(gvDemandes[0].nCapacite, 0);
}

TEST_F(AccesDllRes, InitialisedFlag) {
    // Puts the flag in a known state first, whatever ran earlier in the same process.
    DLLRES_Term();
    EXPECT_FALSE(DLLRES_bEstInitialise());
    EXPECT_EQ(DLLRES_bInit(nullptr, 0), 1);
    EXPECT_TRUE(DLLRES_bEstInitialise());
    DLLRES_Term();
    EXPECT_FALSE(DLLRES_bEstInitialise());
    EXPECT_EQ(ghGetRessourceHandle(), nullptr);
}

// ---- Embedded resources ----

TEST_F(AccesDllRes, EmbeddedResources) {
    const unsigned char a[] = {1, 2, 3}, b[] = {4, 5}, c[] = {6};
    // Number 2 appears twice under the same name, followed by an entry with a null name, so both
    // the order of the search and the comparison of names matter.
    const STRessourceEmbarquee tab[] = {
        {1, L"IMAGE", a, 3}, {2, L"IMAGE", b, 2}, {2, L"IMAGE", c, 1}, {2, nullptr, c, 1}, {3, L"image", c, 1},
    };
    _stMyModuleInfo st = gstMyModuleInfoTest;
    st.pstRessource = tab;
    st.nNbRessource = 5;
    int nTaille = -1;
    EXPECT_EQ(KLL_pLoadResourceModule(&st, 1, L"IMAGE", &nTaille), a);
    EXPECT_EQ(nTaille, 3);
    // The size tells the two entries apart: 2 for the first, 1 for the second.
    EXPECT_EQ(KLL_pLoadResourceModule(&st, 2, L"IMAGE", &nTaille), b);  // the first match
    EXPECT_EQ(nTaille, 2);
    EXPECT_EQ(KLL_pLoadResourceModule(&st, 2, L"IMAGE", nullptr), b);
    // Reset so that the check after the misses proves that none of them wrote a size.
    nTaille = -1;
    EXPECT_EQ(KLL_pLoadResourceModule(&st, 3, L"IMAGE", &nTaille), nullptr);  // matching name, other type
    EXPECT_EQ(KLL_pLoadResourceModule(&st, 1, L"image", &nTaille), nullptr);  // names compare exactly
    EXPECT_EQ(KLL_pLoadResourceModule(&st, 1, L"IMAGE2", &nTaille), nullptr);
    EXPECT_EQ(KLL_pLoadResourceModule(&st, 1, nullptr, &nTaille), nullptr);
    EXPECT_EQ(nTaille, -1);
    st.nNbRessource = 0;
    EXPECT_EQ(KLL_pLoadResourceModule(&st, 1, L"IMAGE", &nTaille), nullptr);
    // A negative count must be treated as an empty table and not turned into a huge unsigned one.
    st.nNbRessource = -3;
    EXPECT_EQ(KLL_pLoadResourceModule(&st, 1, L"IMAGE", &nTaille), nullptr);
    // Here the count is positive but the table is null, so the pointer has to be checked as well.
    st.pstRessource = nullptr;
    st.nNbRessource = 5;
    EXPECT_EQ(KLL_pLoadResourceModule(&st, 1, L"IMAGE", &nTaille), nullptr);
    // A null record: this module's own.
    const void* p = KLL_pLoadResourceModule(nullptr, 7, L"TEST", &nTaille);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(static_cast<const char*>(p), "ressource de test");
    // 17 characters and the terminator, which is what allows the string comparison above.
    EXPECT_EQ(nTaille, 18);
}

TEST_F(AccesDllRes, EmbeddedResourcesOfAnotherLoadedModule) {
    // RTLD_LOCAL keeps the module's symbols out of global lookup, so its resources can be reached
    // only through the handle.
    void* h = dlopen(KV_TESTMOD_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    int nTaille = 0;
    const void* p = DLLRES_pLoadResource(nullptr, h, 10, L"LOGO", &nTaille);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(nTaille, 8);
    // A PNG signature is 8 bytes whose first is not a letter, so the readable part is compared
    // from the second.
    EXPECT_EQ(std::memcmp(static_cast<const char*>(p) + 1, "PNG", 3), 0);
    p = DLLRES_pLoadResource(nullptr, h, 23, L"LOGO", &nTaille);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(nTaille, 3);
    EXPECT_EQ(DLLRES_pLoadResource(nullptr, h, 11, L"LOGO", &nTaille), nullptr);
    // A record handed over is searched, wherever the export lives.
    EXPECT_EQ(DLLRES_pLoadResource(&gstMyModuleInfoTest, h, 7, L"TEST", &nTaille),
              KLL_pLoadResourceModule(nullptr, 7, L"TEST", nullptr));
    // The pointers returned earlier lead into the module and end with it, so p is not used after
    // this.
    dlclose(h);
    // A library without the export, and no library.
    void* hVM = dlopen(KV_FAKEVM_DIR "/fakevm_complet.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(hVM, nullptr) << dlerror();
    EXPECT_EQ(DLLRES_pLoadResource(nullptr, hVM, 10, L"LOGO", &nTaille), nullptr);
    dlclose(hVM);
    // A null handle without a record gives null, whereas KLL_pLoadResourceModule with a null
    // record falls back to the calling module's own resources.
    EXPECT_EQ(DLLRES_pLoadResource(nullptr, nullptr, 7, L"TEST", &nTaille), nullptr);
}

}  // namespace
