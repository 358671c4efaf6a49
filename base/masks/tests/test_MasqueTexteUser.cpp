// The hexadecimal, user and pattern text masks: one table of cases (mask
// text, value, displayed text, keys typed into an empty text, text typed,
// value read back), the hexadecimal rows checked against python3's int(x,
// 16) and format; then the user mask's keystrokes and deletions at a caret
// or over a selection.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/errors/XError.h"
#include "base/masks/MasqueHexadecimal.h"
#include "base/masks/MasqueTexteUser.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/testing/PeerTool.h"

namespace {

enum EGenre { eHEXA, eUSER, eMOTIF };

struct STCas {
    EGenre eGenre;
    const wchar_t* pszMasque;
    const wchar_t* pszFormat;  // return format of a hexadecimal mask (null: none)
    const wchar_t* pszValeur;
    const wchar_t* pszAffiche;
    const wchar_t* pszTouches;  // typed one by one at the end of an empty text
    const wchar_t* pszTape;     // the text they make
    const wchar_t* pszRetour;   // the value read back (hexadecimal rows)
};

const STCas s_tabCas[] = {
    {eHEXA, L"0xFFFF", nullptr, L"255", L"FF", L"ff", L"ff", L"255"},
    {eHEXA, L"0xFFFF", nullptr, L"4096", L"1000", L"1000", L"1000", L"4096"},
    {eHEXA, L"0xFFFF", nullptr, L"65536", L"++++", L"FFFF", L"FFFF", L"65535"},
    {eHEXA, L"0xFFFF", nullptr, L"0", L"0", L"", L"", L"0"},
    {eHEXA, L"0xFFFF", nullptr, L"", L"", L"g1x", L"1", L"1"},
    {eHEXA, L"ID 0xFFFF", nullptr, L"255", L"ID FF", L"aBc", L"aBc", L"2748"},
    {eHEXA, L"0xFFFF", L"Code 0xFF h", L"255", L"Code FF h", L"12345", L"1234", L"4660"},
    {eHEXA, L"0xFFFF", L"Code 0xFF h", L"256", L"++", L"c0de", L"c0de", L"49374"},
    {eHEXA, L"0xFF", nullptr, L"200", L"C8", L"1FF", L"1F", L"31"},
    {eHEXA, L"0xFFFFFFFF", nullptr, L"4294967295", L"FFFFFFFF", L"80000000", L"80000000", L"2147483648"},
    {eHEXA, L"0xFFFFFFFFFFFFFFFF", nullptr, L"-1", L"FFFFFFFFFFFFFFFF", L"FFFFFFFFFFFFFFFF",
     L"FFFFFFFFFFFFFFFF", L"-1"},
    {eHEXA, L"0xFFFFFFFFFFFFFFFF", nullptr, L"18446744073709551616", L"++++++++++++++++",
     L"7fffffffffffffff", L"7fffffffffffffff", L"9223372036854775807"},
    // Seventeen F's: the first sixteen are the digits, the last one stays
    // in the text; a seventeenth digit is refused while typing.
    {eHEXA, L"0xFFFFFFFFFFFFFFFFF", nullptr, L"255", L"FFF", L"11111111111111111", L"1111111111111111",
     L"1229782938247303441"},
    // No run of F's: no digits shown, nothing read back.
    {eHEXA, L"Hex", nullptr, L"255", L"", L"12", L"12", L"ERROR"},
    {eUSER, L"99/99", nullptr, L"12/34", L"12/34", L"123", L"12/3", nullptr},
    {eUSER, L"99/99", nullptr, L"1234", L"1234", L"12", L"12/", nullptr},
    {eUSER, L"LL-999", nullptr, L"AB-123", L"AB-123", L"1ab12x34", L"AB-123", nullptr},
    {eUSER, L"(99)", nullptr, L"(12)", L"(12)", L"12", L"(12)", nullptr},
    {eUSER, L"aa?C", nullptr, L"", L"", L"X5!.7", L"x5!7", nullptr},
    {eUSER, L"AC", nullptr, L"", L"", L"- 1", L" 1", nullptr},
    {eMOTIF, L"[0-9]+", nullptr, L"123", L"123", L"12a3", L"123", nullptr},
    {eMOTIF, L"[0-9", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {eMOTIF, L"", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};

std::string s_sAscii(const wchar_t* psz) {
    std::string s;
    for (; psz != nullptr && *psz; ++psz) s += static_cast<char>(*psz);
    return s;
}

// What an edit control does with keys typed one by one at the end of its
// text: the mask's own rewriting, or the insertion checked against the
// maximum length and the input pattern (undone when refused).
std::wstring s_sTape(CMasque& m, const wchar_t* pszTouches) {
    std::wstring s;
    for (const wchar_t* p = pszTouches; *p; ++p) {
        unsigned d = static_cast<unsigned>(s.size()), f = d;
        CTString t(s.c_str());
        int nCar = *p, bGere = 0;
        if (!m.vbAccepteSaisie(&nCar, &d, &f, &t, &bGere, nullptr)) continue;
        if (bGere) {
            s = t.pszGet();
            continue;
        }
        std::wstring sEssai = s + static_cast<wchar_t>(nCar);
        if (static_cast<long>(sEssai.size()) > m.nGetMaxInputChar() || !m.bEstValideEnSaisie(sEssai.c_str())) continue;
        s = sEssai;
    }
    return s;
}

std::unique_ptr<CMasque> s_pMasque(const STCas& c, CXError* pclErreur) {
    switch (c.eGenre) {
        case eHEXA:
            return std::unique_ptr<CMasque>(CMasque::pclGetNewMasqueHexadecimal(c.pszMasque, c.pszFormat));
        case eUSER:
            return std::unique_ptr<CMasque>(CMasque::pclGetNewMasqueTexte(c.pszMasque));
        default:
            return std::unique_ptr<CMasque>(CMasque::pclGetNewMasqueUserRegExp(c.pszMasque, pclErreur));
    }
}

TEST(MasqueTexteUser, TableDeCas) {
    for (const STCas& c : s_tabCas) {
        SCOPED_TRACE(s_sAscii(c.pszMasque));
        CXError clErreur(KLL_pstGetMyModuleInfo());
        std::unique_ptr<CMasque> m = s_pMasque(c, &clErreur);
        if (c.pszValeur == nullptr) {
            // A pattern that is empty or does not compile: error 10138
            // (whose definition is the GUI module's).
            EXPECT_EQ(m, nullptr);
            EXPECT_TRUE(clErreur.bEstErreur());
            continue;
        }
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->bEstVide());
        CTString s;
        m->Formate(c.pszValeur, &s, nullptr);
        EXPECT_STREQ(s.pszGet(), c.pszAffiche) << s_sAscii(c.pszValeur);
        const std::wstring sTape = s_sTape(*m, c.pszTouches);
        EXPECT_EQ(sTape, c.pszTape);
        if (c.eGenre == eHEXA) {
            auto& h = static_cast<CMasqueHexadecimal&>(*m);
            EXPECT_EQ(h.eGetTypeMaskTexte(), 73);
            h.GetChaineDecimale(sTape.c_str(), &s);
            EXPECT_STREQ(s.pszGet(), c.pszRetour);
        } else {
            EXPECT_EQ(m->eGetTypeMaskTexte(), -1);
            EXPECT_EQ(m->vbEstSaisieTexteUser55(), c.eGenre == eUSER);
        }
    }
}

// python3 shows each hexadecimal row's value and reads back its typed text
// independently: format(v, "X") in the return format's place, int(t, 16)
// reduced to the mask's width.
TEST(MasqueTexteUser, LignesHexaSelonPython) {
    std::string sLignes;
    for (const STCas& c : s_tabCas) {
        if (c.eGenre != eHEXA) continue;
        sLignes += "    ('" + s_sAscii(c.pszMasque) + "', '" + s_sAscii(c.pszFormat ? c.pszFormat : L"") + "', '" +
                   s_sAscii(c.pszValeur) + "', '" + s_sAscii(c.pszTape) + "'),\n";
    }
    const std::string sProgramme = "import re\nrows = [\n" + sLignes + R"(]
def run(text):
    m = re.search('0x(F{16})', text) or re.search('0x(F+)', text)
    return (m.start(), len(m.group(1)), m.end()) if m else None
for mask, fmt, value, typed in rows:
    r = run(mask)
    n = r[1] if r else 0
    f = run(fmt or mask) if r and not (fmt and r[0] != 0) else None
    count, prefix, suffix = (f[1], (fmt or mask)[:f[0]], (fmt or mask)[f[2]:]) if f else (0, '', '')
    if value == '' or int(value) == 0:
        digits = value
    else:
        v = int(value)
        digits = format(v & (2**64 - 1) if -2**63 <= v < 0 else v, 'X')
    shown = '+' * count if len(digits) > count else prefix + digits + suffix
    if n == 0:
        back = 'ERROR'
    else:
        v = int(typed, 16) if typed else 0
        bits = 8 if n <= 2 else 16 if n <= 4 else 32 if n <= 8 else 64
        v &= 2**bits - 1
        if bits == 64 and v >= 2**63:
            v -= 2**64
        back = str(v)
    print(shown.replace(' ', '~') or '-', back)
)";
    std::vector<std::string> mots;
    ASSERT_TRUE(bPeerPythonMots(sProgramme, "", mots));
    size_t i = 0;
    for (const STCas& c : s_tabCas) {
        if (c.eGenre != eHEXA) continue;
        SCOPED_TRACE(s_sAscii(c.pszMasque));
        ASSERT_LT(i + 1, mots.size());
        std::string sAffiche = s_sAscii(c.pszAffiche);
        for (char& ch : sAffiche) ch = ch == ' ' ? '~' : ch;
        EXPECT_EQ(mots[i], sAffiche.empty() ? "-" : sAffiche);
        EXPECT_EQ(mots[i + 1], s_sAscii(c.pszRetour));
        i += 2;
    }
    EXPECT_EQ(i, mots.size());
}

// Read back without the input pattern (a value set by the program): more
// than 16 digits or a character that is no digit are refused, never
// shifted out of 64 bits.
TEST(MasqueTexteUser, HexaRelectureHorsSaisie) {
    std::unique_ptr<CMasqueHexadecimal> m(CMasque::pclGetNewMasqueHexadecimal(L"0xFFFFFFFFFFFFFFFF", nullptr));
    CTString s;
    for (const wchar_t* psz : {L"10000000000000000", L"12G4", L"-1", L" 1"}) {
        m->GetChaineDecimale(psz, &s);
        EXPECT_STREQ(s.pszGet(), L"ERROR") << s_sAscii(psz);
    }
    m->GetChaineDecimale(L"8000000000000000", &s);
    EXPECT_STREQ(s.pszGet(), L"-9223372036854775808");
    // The input form: the digits alone; a value of no number stays itself.
    m->FormateEnSaisie(L"12.7", &s);
    EXPECT_STREQ(s.pszGet(), L"C");
    m->FormateEnSaisie(L"abc", &s);
    EXPECT_STREQ(s.pszGet(), L"abc");
    // A return format while the mask's "0x" does not start the mask.
    std::unique_ptr<CMasqueHexadecimal> n(CMasque::pclGetNewMasqueHexadecimal(L"ID 0xFF", L"0xFF"));
    EXPECT_EQ(n->nGetNbChiffre(), 0);
    n->Formate(L"255", &s, nullptr);
    EXPECT_STREQ(s.pszGet(), L"");
    n->GetChaineDecimale(L"FF", &s);
    EXPECT_STREQ(s.pszGet(), L"ERROR");
}

// Keys at a caret or over a selection: the typed key (8 Backspace, 127
// Delete), the text and selection after it, and the answer.
struct STTouche {
    const wchar_t* pszMasque;
    const wchar_t* pszTexte;
    unsigned nDebut, nFin;
    int nTouche;
    const wchar_t* pszApres;
    unsigned nDebutApres, nFinApres;
    bool bReponse;
};

constexpr int TOUCHE_SUPPR = 127;

TEST(MasqueTexteUser, TouchesEtEffacement) {
    const STTouche tab[] = {
        {L"99/99", L"", 0, 0, L'1', L"1", 1, 1, true},
        {L"99/99", L"1", 1, 1, L'2', L"12/", 3, 3, true},
        {L"99/99", L"12/", 3, 3, L'3', L"12/3", 4, 4, true},
        {L"99/99", L"12/34", 2, 2, L'5', L"12/54", 4, 4, true},
        {L"99/99", L"12/34", 1, 4, L'7', L"17/", 3, 3, true},
        {L"99/99", L"12/34", 5, 5, L'7', L"12/34", 5, 5, false},
        {L"99/99", L"12/34", 0, 0, L'x', L"12/34", 0, 0, false},
        {L"LL-999", L"", 0, 0, L'a', L"A", 1, 1, true},
        {L"LL-999", L"", 0, 0, L'1', L"", 0, 0, false},
        {L"-LL", L"", 0, 0, L'1', L"-", 1, 1, false},
        {L"L-", L"A-", 1, 1, L'b', L"A-", 2, 2, true},
        {L"99/99", L"12/34", 1, 1, TOUCHE_SUPPR, L"1", 1, 2, true},
        {L"99/99", L"12/34", 0, 0, 8, L"12/34", 0, 0, false},
        {L"99/99", L"12/34", 3, 3, 8, L"12", 2, 3, true},
        {L"99/99", L"12/34", 0, 5, TOUCHE_SUPPR, L"", 0, 0, true},
        {L"99/99", L"12/34", 1, 3, 8, L"1", 1, 1, true},
        {L"99/99", L"12/34", 6, 6, TOUCHE_SUPPR, L"12/3", 3, 3, true},
        {L"", L"ab", 1, 1, TOUCHE_SUPPR, L"ab", 1, 1, false},
    };
    for (const STTouche& c : tab) {
        SCOPED_TRACE(s_sAscii(c.pszMasque) + " " + s_sAscii(c.pszTexte) + " " + std::to_string(c.nTouche));
        std::unique_ptr<CMasqueTexteUser> m(CMasque::pclGetNewMasqueTexte(c.pszMasque));
        CTString t(c.pszTexte);
        unsigned d = c.nDebut, f = c.nFin;
        bool b;
        if (c.nTouche == 8 || c.nTouche == TOUCHE_SUPPR) {
            ASSERT_TRUE(m->bWantGestionSaisieDEL());
            b = m->bGestionSaisieDEL(c.nTouche == 8, &d, &f, &t);
        } else {
            int nCar = c.nTouche, bGere = 0;
            b = m->vbAccepteSaisie(&nCar, &d, &f, &t, &bGere, nullptr);
            if (b) EXPECT_EQ(bGere, 1);
            if (!b) d = c.nDebutApres, f = c.nFinApres;  // the holder keeps its selection
        }
        EXPECT_EQ(b, c.bReponse);
        EXPECT_STREQ(t.pszGet(), c.pszApres);
        EXPECT_EQ(d, c.nDebutApres);
        EXPECT_EQ(f, c.nFinApres);
    }
}

TEST(MasqueTexteUser, MotifEtMasqueVide) {
    CTString s;
    CMasqueTexteUser::GetMotifSaisie(L"(99)", &s);
    EXPECT_STREQ(s.pszGet(), L"((|_)([0-9]|_)([0-9]|_)()|_)");
    CMasqueTexteUser::GetMotifSaisie(L"$*+.[\\]^{}|", &s);
    EXPECT_STREQ(s.pszGet(), L"(\\$|_)(\\*|_)(\\+|_)(\\.|_)(\\[|_)(\\\\|_)(\\]|_)(\\^|_)(\\{|_)(\\}|_)(||_)");
    std::unique_ptr<CMasqueTexteUser> m(CMasque::pclGetNewMasqueTexte(L""));
    EXPECT_TRUE(m->bEstVide());
    EXPECT_EQ(m->nGetMaxInputChar(), CMasque::MAX_INPUT_CHAR_ILLIMITE);
    // A fixed character that leaves the pattern unbalanced still makes a
    // mask, of the mask text's length.
    std::unique_ptr<CMasqueTexteUser> p(CMasque::pclGetNewMasqueTexte(L"(99"));
    EXPECT_FALSE(p->bEstVide());
    EXPECT_EQ(p->nGetMaxInputChar(), 3);
    p->FormateEnSaisie(L"x1234", &s);
    EXPECT_STREQ(s.pszGet(), L"(12");
}

}  // namespace
