// Predefined text masks: the table of cases in data/masques_texte.txt (every
// kind: texts in progress, complete texts, display and input forms, pastes
// and typing), the check digits and identifiers against python3-stdnum, the
// IP and UUID kinds against python3's ipaddress and uuid, and every pattern
// of the table against the C library's engine under the same syntax.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <regex.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/masks/MasqueTextePredefini.h"
#include "base/masks/detail/MasqueTexteTable.h"
#include "base/testing/DonneesTest.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"
#include "base/text/CodePage.h"

namespace {

// Reserves one wide character per byte, which is enough because a UTF-8 sequence never gives more
// wide characters than it has bytes, then cuts the buffer to the count returned. An empty text
// returns before the call, so no conversion of length zero is asked for.
std::wstring s_wDepuisUTF8(const std::string& s) {
    if (s.empty()) return {};
    std::wstring w(s.size(), L'\0');
    const int n = MultiByteToWideChar(65001, 0, s.data(), static_cast<int>(s.size()), w.data(), static_cast<int>(w.size()));
    w.resize(static_cast<size_t>(n));
    return w;
}

// Inverse of s_wDepuisUTF8. Four bytes per wide character is the longest UTF-8 sequence, so the
// buffer holds the worst case before it is cut to the count written.
std::string s_sVersUTF8(const std::wstring& w) {
    if (w.empty()) return {};
    std::string s(w.size() * 4, '\0');
    const int n = WideCharToMultiByte(65001, 0, w.data(), static_cast<int>(w.size()), s.data(), static_cast<int>(s.size()),
                                      nullptr, nullptr);
    s.resize(static_cast<size_t>(n));
    return s;
}

// The factory returns a raw pointer that the caller must free; wrapping it here ties its life to
// the test's scope. The cast lets tests pass plain integers, including values such as -1 that
// stand for no known kind.
std::unique_ptr<CMasqueTextePredefini> s_pMasquePredefini(int nType) {
    return std::unique_ptr<CMasqueTextePredefini>(CMasque::pclGetNewMasqueTexte(static_cast<EMASQUETEXTE>(nType)));
}

// What a holder does with keys typed one by one at the caret: the mask's
// own handling, or the insertion tested against the maximum length and the
// in-progress pattern (undone when refused) and then reformatted.
std::wstring s_sTape(CMasqueTextePredefini& m, std::wstring sTexte, const std::wstring& sTouches, unsigned* pnDebut = nullptr,
                     unsigned* pnFin = nullptr) {
    // These two only report the caret after the last key that was accepted. If every key is
    // refused, they keep the end of the starting text.
    unsigned nDebut = static_cast<unsigned>(sTexte.size()), nFin = nDebut;
    for (wchar_t cTouche : sTouches) {
        // Each key is typed at the end of the text, whatever caret or selection the key before it
        // left. A mask that moves the caret back is therefore not followed there by the next key.
        unsigned d = static_cast<unsigned>(sTexte.size()), f = d;
        CTString t(sTexte.c_str());
        // Both are in-out: the mask may exchange the key for another character through nCar, and
        // sets bGere when it has already edited t, d and f itself.
        int nCar = cTouche, bGere = 0;
        // A refused key is skipped without touching the text or the reported caret, so the
        // following keys are typed as if it had never been pressed.
        if (!m.vbAccepteSaisie(&nCar, &d, &f, &t, &bGere, nullptr)) continue;
        if (bGere) {
            // The mask did the whole edit, so its text and selection are taken as they are. The
            // length and pattern tests below do not apply to this path.
            sTexte = t.pszGet();
            nDebut = d, nFin = f;
            continue;
        }
        std::wstring sNouveau = sTexte;
        // Uses d, f and nCar as the mask left them, so a selection is overwritten and a converted
        // key is the one inserted. With "12" and key 3, d and f are 2 and the result is "123".
        sNouveau.replace(d, f - d, 1, static_cast<wchar_t>(nCar));
        // Tested on a copy and before reformatting, so a refusal needs no undo: sTexte still holds
        // the last accepted text.
        if (static_cast<long>(sNouveau.size()) > m.nGetMaxInputChar() || !m.bEstValideEnSaisie(sNouveau.c_str()))
            continue;
        CTString r;
        m.ReFormateLaSaisie(sNouveau.c_str(), &r);
        sTexte = r.pszGet();
        // The caret is put just after the inserted character, counted in the text before
        // reformatting. Separators that the reformatting adds do not move it.
        nDebut = nFin = d + 1;
    }
    if (pnDebut) *pnDebut = nDebut;
    if (pnFin) *pnFin = nFin;
    return sTexte;
}

// One row of the data file. sOp selects the check made in TableDeCas; sTouches and sSelection are
// filled for operation T only, and sSelection is written as start, comma, end, for example "3,3".
struct STCasMasque {
    int nLigne;
    int nType;
    std::string sOp;
    std::wstring sTexte, sAttendu, sTouches;
    std::string sSelection;
};

std::vector<STCasMasque> s_LitCasMasque() {
    std::vector<STCasMasque> v;
    for (auto& l : vLitDonnees(KV_SOURCE_DIR "/base/masks/tests/data/masques_texte.txt")) {
        // Rows may leave out trailing columns. Padding to six lets the code below read c[5]
        // without a range test, and makes a missing column the same as an empty one.
        auto& c = l.asChamp;
        while (c.size() < 6) c.push_back("");
        // The kind must be a number: std::stoi throws on anything else, which fails the test
        // instead of skipping the row.
        STCasMasque k{l.nLigne, std::stoi(c[0]), c[1], s_wDepuisUTF8(c[2]), {}, {}, {}};
        if (k.sOp == "T") {
            k.sTouches = s_wDepuisUTF8(c[3]);
            k.sAttendu = s_wDepuisUTF8(c[4]);
            k.sSelection = c[5];
        } else {
            // Without keys to type, the expected text moves up to the fourth column, where a T row
            // has its keys.
            k.sAttendu = s_wDepuisUTF8(c[3]);
        }
        v.push_back(k);
    }
    return v;
}

// Kind 18 removes accents through the locale service.
class MasqueTextePredefini : public CFixtureLocale {};

TEST_F(MasqueTextePredefini, TableDeCas) {
    const auto tabCas = s_LitCasMasque();
    // Guards against a data file that is cut short or read as empty, where the loop below would
    // pass without checking much.
    ASSERT_GT(tabCas.size(), 300u);
    for (const auto& k : tabCas) {
        // The row's line number in the data file is added to each failure message, since all the
        // rows share the same few assertions.
        SCOPED_TRACE("line " + std::to_string(k.nLigne));
        auto m = s_pMasquePredefini(k.nType);
        CTString s;
        if (k.sOp == "S") {
            // For the two yes-or-no operations, S while typing and V for a complete text, only "1"
            // means accepted. Any other expected value, an empty one included, means refused.
            EXPECT_EQ(m->bEstValideEnSaisie(k.sTexte.c_str()), k.sAttendu == L"1");
        } else if (k.sOp == "V") {
            EXPECT_EQ(m->bEstValide(k.sTexte.c_str()), k.sAttendu == L"1");
        } else if (k.sOp == "F") {
            m->Formate(k.sTexte.c_str(), &s, nullptr);
            EXPECT_EQ(std::wstring(s.pszGet()), k.sAttendu);
        } else if (k.sOp == "E") {
            m->FormateEnSaisie(k.sTexte.c_str(), &s);
            EXPECT_EQ(std::wstring(s.pszGet()), k.sAttendu);
            // The second call starts again from the raw text, not from the result of the first, so
            // one E row requires both methods to give the same form.
            m->ReFormateLaSaisie(k.sTexte.c_str(), &s);
            EXPECT_EQ(std::wstring(s.pszGet()), k.sAttendu);
        } else if (k.sOp == "C") {
            CTString sCourant(L"x");
            // A paste must be accepted for the row to pass, so C rows can only describe pastes
            // that give a text, not refused ones.
            EXPECT_TRUE(m->vbReformatePourColler(k.sTexte.c_str(), &s, sCourant, 1));
            EXPECT_EQ(std::wstring(s.pszGet()), k.sAttendu);
        } else if (k.sOp == "T") {
            unsigned d = 0, f = 0;
            EXPECT_EQ(s_sTape(*m, k.sTexte, k.sTouches, &d, &f), k.sAttendu);
            // An empty last column leaves the caret unchecked, so a T row can state the text
            // alone.
            if (!k.sSelection.empty()) {
                EXPECT_EQ(std::to_string(d) + "," + std::to_string(f), k.sSelection);
            }
        } else {
            // A mistyped operation letter fails here; without this branch the row would count as
            // passed.
            ADD_FAILURE() << "unknown operation " << k.sOp;
        }
    }
}

TEST_F(MasqueTextePredefini, ProprietesDesTypes) {
    // Where nMax is 2147483647, the largest int, the kind sets no practical length limit. The last
    // row, -1, expects the same values as kind 0: message 5851, no limit and an empty mask.
    struct {
        int nType;
        int nMax;
        int nMessage;
        bool bTelephone, bContinu, bVide;
    } const tab[] = {
        {0, 2147483647, 5851, false, false, true},    {1, 2147483647, 5851, false, false, false},
        {10, 4096, 5851, false, false, false},        {11, 13, 5948, false, false, false},
        {21, 14, 5851, true, true, false},            {22, 15, 5951, false, true, false},
        {24, 9, 5953, false, true, false},            {27, 2147483647, 5950, false, false, false},
        {44, 13, 5972, false, true, false},           {49, 7, 5978, false, false, false},
        {57, 38, 5986, false, false, false},          {60, 17, 5972, false, true, false},
        {61, 26, 6004, false, true, false},           {64, 2147483647, 7055, false, false, false},
        {66, 2147483647, 5851, false, false, true},   {74, 2147483647, 5851, false, false, true},
        {76, 14, 5851, true, true, false},            {80, 2147483647, 9787, false, false, false},
        {83, 2147483647, 5851, false, false, true},   {-1, 2147483647, 5851, false, false, true},
    };
    for (const auto& t : tab) {
        SCOPED_TRACE(t.nType);
        auto m = s_pMasquePredefini(t.nType);
        EXPECT_EQ(m->eGetTypeMaskTexte(), t.nType);
        EXPECT_EQ(m->nGetMaxInputChar(), t.nMax);
        EXPECT_EQ(m->vnGetIDResErreur(), t.nMessage);
        EXPECT_EQ(m->vbGetTypeMaskTelephone(), t.bTelephone);
        EXPECT_EQ(m->vbControleSaisieContinu(), t.bContinu);
        EXPECT_EQ(m->bEstVide(), t.bVide);
    }
    // Every kind of the table compiles all of its patterns.
    for (const auto& d : kvmasque::tabDefMasqueTexte()) {
        SCOPED_TRACE(d.nType);
        // An empty string in the table means that the kind has no such pattern, so it is not
        // compiled. The pointers avoid copying patterns that can be very long.
        for (const std::wstring* p : {&d.sSaisie, &d.sReecritSaisie, &d.sComplet, &d.sReecritAffichage}) {
            CRegExp r;
            if (!p->empty()) {
                EXPECT_EQ(r.nCompile(p->c_str()), 0);
            }
        }
    }
}

TEST_F(MasqueTextePredefini, PageDeCodeEtMotifsInvalides) {
    // File names are matched as UTF-8 whatever the holder's code page; the
    // other kinds in the holder's code page.
    for (int nType : {10, 16, 65}) {
        // The same name is tried before and after the holder's page is set to 1252. Those two
        // characters do not exist in 1252, so the second check passes only if the setting was
        // ignored for matching.
        auto m = s_pMasquePredefini(nType);
        EXPECT_TRUE(m->bEstValideEnSaisie(L"\u4E2D\u6587.txt"));
        m->vSetInfoLangueMasque(nullptr, 4, 1252);
        EXPECT_EQ(m->nGetCodePage(), 65001u);
        EXPECT_TRUE(m->bEstValideEnSaisie(L"\u4E2D\u6587.txt"));
    }
    auto m4 = s_pMasquePredefini(4);
    m4->vSetInfoLangueMasque(nullptr, 4, 1252);
    EXPECT_EQ(m4->nGetCodePage(), 1252u);
    // Both accented letters exist in code page 1252, so they survive the conversion and count as
    // letters for kind 4.
    EXPECT_TRUE(m4->bEstValideEnSaisie(L"\u00C9lo\u00EFse"));
    // A character that the code page lacks is not a letter.
    EXPECT_FALSE(m4->bEstValideEnSaisie(L"\u4E2D"));

    // A pattern that does not compile counts as absent.
    CMasqueTextePredefini m(L"[0-9", L"(", L"x", L"a{2", L"", L"", 5, 7000);
    // With its broken patterns dropped the mask restricts nothing: any text passes both validity
    // checks and formatting returns it unchanged. The limit 5 and message 7000 are plain values
    // and stay in force.
    EXPECT_TRUE(m.bEstVide());
    EXPECT_TRUE(m.bEstValideEnSaisie(L"abc"));
    EXPECT_TRUE(m.bEstValide(L"abc"));
    CTString s;
    m.FormateEnSaisie(L"abc", &s);
    EXPECT_STREQ(s.pszGet(), L"abc");
    EXPECT_EQ(m.nGetMaxInputChar(), 5);
    EXPECT_EQ(m.vnGetIDResErreur(), 7000);
    // A mask built without arguments must look like kind 0, so code that asks for its type gets a
    // defined answer.
    CMasqueTextePredefini mVide;
    EXPECT_TRUE(mVide.bEstVide());
    EXPECT_EQ(mVide.eGetTypeMaskTexte(), 0);
}

// --- Check digits and identifiers against python3-stdnum --------------------

std::vector<std::string> s_Python(const std::string& sProgramme) {
    // EXPECT is used because the ASSERT macros need a function returning void. The caller goes on
    // after a failure, so it must check the number of words before indexing them.
    std::vector<std::string> mots;
    EXPECT_TRUE(bPeerPythonMots(sProgramme, "", mots)) << "python3-stdnum missing? (scripts/install-deps.sh)";
    return mots;
}

TEST_F(MasqueTextePredefini, LuhnContreStdnum) {
    const auto mots = s_Python(
        "import random\n"
        "from stdnum import luhn\n"
        "r = random.Random(17)\n"
        "for i in range(300):\n"
        "    s = ''.join(r.choice('0123456789') for _ in range(r.randint(1, 20)))\n"
        "    print(s, luhn.calc_check_digit(s))\n");
    // 300 lines of two words each, the number and its check digit. The exact count also protects
    // the mots[i + 1] read in the loop.
    ASSERT_EQ(mots.size(), 600u);
    for (size_t i = 0; i < mots.size(); i += 2) {
        const CTString s(s_wDepuisUTF8(mots[i]).c_str());
        EXPECT_EQ(CMasqueTextePredefini::nCalculLUHN(s), std::stoi(mots[i + 1])) << mots[i];
    }
    // Characters other than digits count for their code, however large,
    // and the key stays a digit.
    const std::wstring sEtrange = {static_cast<wchar_t>(0x7FFFFFFF), L'5', static_cast<wchar_t>(0x7FFFFFFF)};
    const int nCle = CMasqueTextePredefini::nCalculLUHN(CTString(sEtrange.c_str()));
    EXPECT_TRUE(nCle >= 0 && nCle <= 9) << nCle;
    auto m24 = s_pMasquePredefini(24);
    // Eight digits and one huge character have the right length for kind 24, so the refusal must
    // come from the content and not from the size.
    EXPECT_FALSE(m24->bEstValide((L"12345678" + std::wstring(1, static_cast<wchar_t>(0x7FFFFFFF))).c_str()));
}

TEST_F(MasqueTextePredefini, SirenEtSiretContreStdnum) {
    // Random nine-digit texts (none beginning with 356): kind 24 accepts
    // exactly the valid ones. Then numbers typed with their automatic keys.
    const auto mots = s_Python(
        "import random\n"
        "from stdnum.fr import siren\n"
        "r = random.Random(24)\n"
        "for i in range(400):\n"
        "    s = '7' + ''.join(r.choice('0123456789') for _ in range(8))\n"
        "    print(s, int(siren.is_valid(s)))\n");
    ASSERT_EQ(mots.size(), 800u);
    auto m24 = s_pMasquePredefini(24);
    int nValides = 0;
    for (size_t i = 0; i < mots.size(); i += 2) {
        EXPECT_EQ(m24->bEstValide(s_wDepuisUTF8(mots[i]).c_str()), mots[i + 1] == "1") << mots[i];
        // About one random number in ten has a right check digit, so some 40 of the 400 are
        // expected. The count below shows that the comparison was not made on refusals alone.
        nValides += mots[i + 1] == "1";
    }
    EXPECT_GT(nValides, 10);

    std::string sEntree;
    auto m25 = s_pMasquePredefini(25);
    auto m35 = s_pMasquePredefini(35);
    for (int i = 0; i < 50; ++i) {
        std::wstring s;
        // Gives reproducible digits without a generator: for i = 1 and j = 2 the sum is 7 + 6 + 2
        // = 15, so the digit is 5.
        for (int j = 0; j < 12; ++j) s += static_cast<wchar_t>(L'0' + (i * 7 + j * 3 + i * j) % 10);
        const std::wstring sSiret = s_sTape(*m25, L"", s);
        const std::wstring sSin = s_sTape(*m35, L"", s.substr(0, 8));
        // Twelve typed digits must become fourteen and eight must become nine, so the masks supply
        // two keys and one key. The sizes are asserted first because the Python side splits each
        // line into exactly two words.
        ASSERT_EQ(sSiret.size(), 14u);
        ASSERT_EQ(sSin.size(), 9u);
        sEntree += s_sVersUTF8(sSiret) + " " + s_sVersUTF8(sSin) + "\n";
    }
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(
        "import sys\n"
        "from stdnum.fr import siret\n"
        "from stdnum.ca import sin\n"
        "for l in sys.stdin:\n"
        "    a, b = l.split()\n"
        "    print(int(siret.is_valid(a)), int(sin.is_valid(b)))\n",
        sEntree, sSortie));
    for (const auto& w : Mots(sSortie)) EXPECT_EQ(w, "1");
}

TEST_F(MasqueTextePredefini, IsbnTapeContreStdnum) {
    // ISBN-10 and ISBN-13 typed digit by digit get their hyphens and check
    // character; stdnum must find each valid, with the key of its own.
    std::string sEntree;
    // One mask of each kind serves all 200 numbers: s_sTape is given an empty starting text each
    // time, so the numbers do not build on one another.
    auto m44 = s_pMasquePredefini(44);
    auto m60 = s_pMasquePredefini(60);
    bool bVuX = false, bVuZero13 = false;
    uint32_t nAlea = 44;
    for (int i = 0; i < 200; ++i) {
        std::wstring s9, s12 = L"978";
        for (int j = 0; j < 9; ++j) {
            // A congruential generator with a fixed start, so each run tests the same numbers. The
            // product wraps in uint32_t, which is well defined for unsigned types, and the digit
            // is taken from the upper half because the low bits of such a generator repeat
            // quickly.
            nAlea = nAlea * 1103515245u + 12345u;
            s9 += static_cast<wchar_t>(L'0' + (nAlea >> 16) % 10);
        }
        // Both forms share the same nine digits after the 978 prefix, yet they need different keys
        // because the two standards weight the digits differently.
        s12 += s9;
        const std::wstring s10 = s_sTape(*m44, L"", s9);
        const std::wstring s13 = s_sTape(*m60, L"", s12);
        EXPECT_TRUE(m44->bEstValide(s10.c_str())) << s_sVersUTF8(s10);
        EXPECT_TRUE(m60->bEstValide(s13.c_str())) << s_sVersUTF8(s13);
        // Remembers whether the special keys came up: X, which stands for 10 in ISBN-10, and 0 in
        // ISBN-13, where subtracting the remainder from ten would give 10 without a last
        // reduction. The two checks after the loop require that the sample reached both.
        bVuX = bVuX || s10.back() == L'X';
        bVuZero13 = bVuZero13 || s13.back() == L'0';
        sEntree += s_sVersUTF8(s10) + " " + s_sVersUTF8(s13) + "\n";
    }
    EXPECT_TRUE(bVuX);
    EXPECT_TRUE(bVuZero13);
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(
        "import sys\n"
        "from stdnum import isbn\n"
        "for l in sys.stdin:\n"
        "    a, b = l.split()\n"
        "    print(int(isbn.is_valid(a) and len(isbn.compact(a)) == 10), int(isbn.is_valid(b)))\n",
        sEntree, sSortie));
    const auto mots = Mots(sSortie);
    // Two verdicts for each of the 200 lines. A script that stopped early would give fewer words
    // and fail here.
    ASSERT_EQ(mots.size(), 400u);
    for (size_t i = 0; i < mots.size(); ++i) EXPECT_EQ(mots[i], "1") << i;
}

TEST_F(MasqueTextePredefini, IbanEtIdentifiantsContreStdnum) {
    // Valid numbers from stdnum's own checks: the IBAN typed into kind 30
    // gets stdnum's grouping; each identifier passes its kind's patterns.
    const auto mots = s_Python(
        "from stdnum import iban, luhn\n"
        "from stdnum.ca import sin\n"
        "from stdnum.es import dni, nie\n"
        "from stdnum.it import codicefiscale\n"
        "from stdnum.fr import nir\n"
        "from stdnum.us import ssn\n"
        "ibans = ['FR7630006000011234567890189', 'DE89370400440532013000', 'GB29NWBK60161331926819',\n"
        "         'BE71096123456769', 'MT84MALT011000012345MTLCAST001S', 'NL91ABNA0417164300',\n"
        "         'LC55HEMM000100010012001200023015', 'NO9386011117947']\n"
        "for i in ibans:\n"
        "    assert iban.is_valid(i), i\n"
        "    print('30', i, iban.format(i).replace(' ', '_'))\n"
        "for s in ['046454286', '130692544']:\n"
        "    assert sin.is_valid(s)\n"
        "    print('35', s, sin.format(s))\n"
        "for s in ['536804571', '078051120']:\n"
        "    print('34', s, ssn.format(s))\n"
        "for s in ['54362315K', '12345678Z']:\n"
        "    assert dni.is_valid(s)\n"
        "    print('38', s, dni.compact(s))\n"
        "for s in ['X2482300W', 'X1234567L']:\n"
        "    assert nie.is_valid(s)\n"
        "    print('38', s, nie.compact(s))\n"
        "for s in ['RCCMNL83S18D969H', 'MRTMTT91D08F205J']:\n"
        "    assert codicefiscale.is_valid(s)\n"
        "    print('40', s, s)\n"
        "for s in ['295109912611193', '253072B07300470']:\n"
        "    assert nir.is_valid(s)\n"
        "    print('12', s, s)\n");
    // The output is read as triples of kind, number and expected form. A form containing a space
    // would shift all that follow, which is why the script writes underscores in the grouped
    // IBANs.
    ASSERT_EQ(mots.size() % 3, 0u);
    ASSERT_GE(mots.size(), 3u * 18);
    for (size_t i = 0; i < mots.size(); i += 3) {
        SCOPED_TRACE(mots[i + 1]);
        const int nType = std::stoi(mots[i]);
        auto m = s_pMasquePredefini(nType);
        const std::wstring sValeur = s_wDepuisUTF8(mots[i + 1]);
        std::wstring sForme = s_wDepuisUTF8(mots[i + 2]);
        // Puts back the spaces that were replaced for the transport, so the form can be compared
        // with the mask's own.
        for (auto& c : sForme)
            if (c == L'_') c = L' ';
        EXPECT_TRUE(m->bEstValide(sValeur.c_str()));
        std::wstring sTape = s_sTape(*m, L"", sValeur);
        if (nType == 30) {
            // Typing groups by four; the display form drops the last space.
            EXPECT_EQ(sTape.substr(0, sForme.size()), sForme);
            CTString s;
            m->Formate(sTape.c_str(), &s, nullptr);
            EXPECT_EQ(std::wstring(s.pszGet()), sForme);
        } else if (nType == 12 || nType == 40) {
            // These two kinds must add no separator and no key: the typed text is the number
            // itself.
            EXPECT_EQ(sTape, sValeur);
        } else {
            CTString s;
            m->Formate(sValeur.c_str(), &s, nullptr);
            // For kind 38 the script prints a compact number, not a display form, so there is
            // nothing to compare with the mask's result. Its validity is still checked.
            if (nType != 38) {
                EXPECT_EQ(std::wstring(s.pszGet()), sForme);
            }
        }
        // What the mask produced by itself, separators included, must pass its own patterns again;
        // otherwise a holder could not go on editing or leave the field.
        EXPECT_TRUE(m->bEstValideEnSaisie(sTape.c_str()));
        EXPECT_TRUE(m->bEstValide(sTape.c_str()));
    }
}

// --- IP addresses and UUIDs against python3 ---------------------------------

TEST_F(MasqueTextePredefini, AdressesIPContrePython) {
    // Random texts over the characters of addresses, half of them built from
    // real addresses; python's ipaddress says which are valid. Octets with
    // leading zeros, which python refuses and the mask accepts, are left out.
    const auto mots = s_Python(
        "import random, ipaddress\n"
        "r = random.Random(22)\n"
        "def v4():\n"
        "    if r.random() < 0.5:\n"
        "        return str(ipaddress.IPv4Address(r.getrandbits(32)))\n"
        "    return ''.join(r.choice('0123456789.') for _ in range(r.randint(1, 15)))\n"
        "def v6():\n"
        "    if r.random() < 0.6:\n"
        "        n = r.getrandbits(128) & ~((1 << (16 * r.randint(0, 7))) - 1)\n"
        "        s = str(ipaddress.IPv6Address(n))\n"
        "        return s if r.random() < 0.5 else ipaddress.IPv6Address(n).exploded\n"
        "    return ''.join(r.choice('0123abcF:') for _ in range(r.randint(1, 39)))\n"
        "def ok(f, s):\n"
        "    try:\n"
        "        f(s); return 1\n"
        "    except ValueError:\n"
        "        return 0\n"
        "for i in range(1500):\n"
        "    s = v4()\n"
        "    if any(len(o) > 1 and o[0] == '0' for o in s.split('.')): continue\n"
        "    print('22', s, ok(ipaddress.IPv4Address, s))\n"
        "for i in range(1500):\n"
        "    s = v6()\n"
        "    print('23', s, ok(ipaddress.IPv6Address, s))\n");
    ASSERT_EQ(mots.size() % 3, 0u);
    auto m22 = s_pMasquePredefini(22);
    auto m23 = s_pMasquePredefini(23);
    int anValides[2] = {0, 0};
    for (size_t i = 0; i < mots.size(); i += 3) {
        SCOPED_TRACE(mots[i + 1]);
        auto& m = mots[i] == "22" ? m22 : m23;
        const std::wstring s = s_wDepuisUTF8(mots[i + 1]);
        const bool bValide = mots[i + 2] == "1";
        // Checked in both directions: the mask must accept what Python accepts and refuse the
        // malformed random texts.
        EXPECT_EQ(m->bEstValide(s.c_str()), bValide);
        if (bValide) {
            // The comparison gives the index: 0 for kind 22 and 1 for kind 23.
            ++anValides[mots[i] == "23"];
            // Every prefix of a valid address is acceptable while typing.
            for (size_t n = 0; n <= s.size(); ++n) EXPECT_TRUE(m->bEstValideEnSaisie(s.substr(0, n).c_str())) << n;
        }
    }
    EXPECT_GT(anValides[0], 500);
    // Shows that enough valid addresses were drawn: about 750 IPv4 and 900 IPv6 of the 1500 each
    // are built from real ones. The rest are random characters and are mostly refused.
    EXPECT_GT(anValides[1], 500);
}

TEST_F(MasqueTextePredefini, UuidContrePython) {
    const auto mots = s_Python(
        "import uuid, random\n"
        "r = random.Random(78)\n"
        "for i in range(100):\n"
        "    u = uuid.UUID(int=r.getrandbits(128))\n"
        "    s = str(u).upper() if i % 2 else str(u)\n"
        "    print(s, u.hex if i % 2 == 0 else u.hex.upper())\n");
    ASSERT_EQ(mots.size(), 200u);
    auto m78 = s_pMasquePredefini(78);
    auto m79 = s_pMasquePredefini(79);
    auto m80 = s_pMasquePredefini(80);
    for (size_t i = 0; i < mots.size(); i += 2) {
        const std::wstring s = s_wDepuisUTF8(mots[i]);
        const std::wstring sHex = s_wDepuisUTF8(mots[i + 1]);
        CTString r;
        m78->Formate(s.c_str(), &r, nullptr);
        // Kind 78 drops the hyphens and keeps the case of the letters, which is why the script
        // alternates lower and upper case. The same is required of the input form below.
        EXPECT_EQ(std::wstring(r.pszGet()), sHex);
        m78->FormateEnSaisie(s.c_str(), &r);
        EXPECT_EQ(std::wstring(r.pszGet()), sHex);
        EXPECT_TRUE(m78->bEstValideEnSaisie(sHex.c_str()));
        // The text already has its 32 digits, so one more must be refused while typing.
        EXPECT_FALSE(m78->bEstValideEnSaisie((sHex + L"0").c_str()));
        EXPECT_TRUE(m79->bEstValideEnSaisie(s.c_str()));
        m80->Formate(s.c_str(), &r, nullptr);
        // Kind 80 keeps the hyphens and adds braces: 36 characters become 38. The next line checks
        // that this display form can also be edited.
        EXPECT_EQ(std::wstring(r.pszGet()), L"{" + s + L"}");
        EXPECT_TRUE(m80->bEstValideEnSaisie(r.pszGet()));
    }
    // Full-width hexadecimal digits count against the 32-digit limit.
    EXPECT_FALSE(m79->bEstValideEnSaisie((std::wstring(31, L'a') + L"\uFF10\uFF41").c_str()));
}

// --- Every pattern against the C library's engine ---------------------------

// A pattern compiled by the C library's engine under the objects' syntax,
// once for all the texts it is matched against.
class CMotifGlibc {
public:
    // The syntax is global state of the C library, read when a pattern is compiled, so it must be
    // set before that call. The zeroed buffer tells the library to allocate its own storage, and a
    // null return means success.
    explicit CMotifGlibc(const std::string& sPattern) {
        ::re_set_syntax(0x2B244);
        std::memset(&m_b, 0, sizeof m_b);
        m_bCompile = ::re_compile_pattern(sPattern.data(), sPattern.size(), &m_b) == nullptr;
    }
    ~CMotifGlibc() { ::regfree(&m_b); }
    // The buffer owns memory that the destructor frees; a copy would free it a second time.
    CMotifGlibc(const CMotifGlibc&) = delete;
    CMotifGlibc& operator=(const CMotifGlibc&) = delete;
    bool bCompile() const { return m_bCompile; }
    // Whether the whole text matches.
    int nEntier(const std::string& sTexte) {
        // re_match returns the length matched from position 0, or a negative value when nothing
        // matches or on an internal error. Two characters matched out of three therefore give 0,
        // and an empty text gives 1 only if the pattern accepts it with length 0.
        const int n = ::re_match(&m_b, sTexte.data(), static_cast<int>(sTexte.size()), 0, nullptr);
        return n == static_cast<int>(sTexte.size()) ? 1 : 0;
    }

private:
    ::re_pattern_buffer m_b;
    bool m_bCompile = false;
};

TEST_F(MasqueTextePredefini, MotifsContreGlibc) {
    // The texts of the data file and all their prefixes, ASCII only (the C
    // library's classes follow the "C" locale, ours code page 1252), each
    // against every pattern of its kind.
    CLocaleGardee garde(LC_ALL, "C");
    // Texts are grouped by kind, and the set drops the many prefixes that rows of one kind share.
    std::map<int, std::set<std::string>> texes;
    for (const auto& k : s_LitCasMasque()) {
        // A T row holds only its starting text in sTexte, so the text that results from typing is
        // the more useful one to match.
        const std::string s = s_sVersUTF8(k.sOp == "T" ? k.sAttendu : k.sTexte);
        bool bAscii = true;
        for (unsigned char c : s) bAscii = bAscii && c < 0x80;
        if (!bAscii) continue;
        // Cutting at any byte is right because only ASCII remains here. For "12a" this adds the
        // empty text, "1", "12" and "12a".
        for (size_t n = 0; n <= s.size(); ++n) texes[k.nType].insert(s.substr(0, n));
    }
    int nCas = 0;
    for (const auto& d : kvmasque::tabDefMasqueTexte()) {
        for (const std::wstring* p : {&d.sSaisie, &d.sReecritSaisie, &d.sComplet, &d.sReecritAffichage}) {
            if (p->empty()) continue;
            const std::string sPattern = s_sVersUTF8(*p);
            // The pattern is cut to 200 bytes in the trace, as the alternation of domains would
            // flood each failure message.
            SCOPED_TRACE(std::to_string(d.nType) + " " + sPattern.substr(0, 200));
            CRegExp r;
            ASSERT_EQ(r.nCompile(p->c_str()), 0);
            CMotifGlibc g(sPattern);
            // Both engines must accept the pattern before any text is compared, since a match
            // against a pattern that did not compile would mean nothing.
            ASSERT_TRUE(g.bCompile());
            // A kind without rows in the data file gets an empty set here, so its patterns are
            // compiled but matched against nothing.
            for (const auto& s : texes[d.nType]) {
                EXPECT_EQ(r.bMatch(s.c_str()) ? 1 : 0, g.nEntier(s)) << s;
                ++nCas;
            }
        }
    }
    // Counts comparisons, not patterns, so the test fails if the data file or the ASCII filter
    // leaves too few texts.
    EXPECT_GT(nCas, 2000);
}

TEST_F(MasqueTextePredefini, MotifDesDomainesMesure) {
    // The strict e-mail kinds compile the alternation of the top-level
    // domains once, when the mask is made; a keystroke only matches. Both
    // are measured here (printed) and bounded loosely.
    const auto t0 = std::chrono::steady_clock::now();
    auto m = s_pMasquePredefini(27);
    const auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(m->bEstValide(L"prenom.nom@sous.domaine.example.museum"));
    // 4005 characters with an ending that is not a known domain: the engine reads both long runs
    // before it can refuse, a costly case for a matcher that backtracks.
    const std::wstring sLong = std::wstring(2000, L'a') + L"@" + std::wstring(2000, L'b') + L".zzz";
    EXPECT_FALSE(m->bEstValide(sLong.c_str()));
    const auto t2 = std::chrono::steady_clock::now();
    const auto us = [](auto d) { return std::chrono::duration_cast<std::chrono::microseconds>(d).count(); };
    std::printf("[ mesure ] kind 27: mask made in %lld us; 100 complete checks and one long refusal in %lld us\n",
                static_cast<long long>(us(t1 - t0)), static_cast<long long>(us(t2 - t1)));
    // The limit is two seconds for making the mask, wide enough for slow or instrumented builds
    // while still catching a runaway compilation.
    EXPECT_LT(us(t1 - t0), 2000000);
}

}  // namespace

namespace {

TEST_F(MasqueTextePredefini, LongsTextesRefusesSansEmballement) {
    // Long texts of the characters a kind takes, spoiled at the end: every
    // pattern refuses them (or gives up) in bounded time.
    const std::wstring tabMotifs[] = {L"a.", L"0:", L"1.", L"ab@c.", L"a;", L"A1 ", L"0-"};
    // Each motif suits some kinds, such as names, addresses, numbers or e-mails. Repeated, it
    // gives the patterns many ways to split the text before the end decides.
    const auto t0 = std::chrono::steady_clock::now();
    for (const auto& d : kvmasque::tabDefMasqueTexte()) {
        auto m = s_pMasquePredefini(d.nType);
        for (const auto& sMotif : tabMotifs) {
            std::wstring s;
            while (s.size() < 3000) s += sMotif;
            // The loop stops at 3000 characters for each of these motifs, and the quote makes
            // 3001. Coming last, it forces the engine through the whole text before the refusal.
            s += L"\"";
            // The answer is ignored on purpose: a kind may accept such a text while typing, and
            // only the time spent counts here.
            m->bEstValideEnSaisie(s.c_str());
            // A kind without a pattern for complete texts accepts everything, so only kinds that
            // have one are required to refuse.
            EXPECT_FALSE(m->bEstValide(s.c_str()) && !d.sComplet.empty()) << d.nType;
            CTString r;
            m->Formate(s.c_str(), &r, nullptr);
            m->FormateEnSaisie(s.c_str(), &r);
        }
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    std::printf("[ mesure ] long spoiled texts through every kind: %lld ms\n", static_cast<long long>(ms));
}

}  // namespace
