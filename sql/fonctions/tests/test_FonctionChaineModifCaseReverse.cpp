// Case change and reverse: accented texts and INITCAP against python3's
// case mappings, 8-bit texts through the code page, the collator rule and
// the SQL texts.
#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "sql/fonctions/FonctionChaineModifCaseReverse.h"
#include "sql/fonctions/tests/FixtureFonctions.h"

namespace {

// A column's collation that maps case by the C library's wide functions.
class CLocaleCasse final : public ILocale {
public:
    int nCompareTexte(const wchar_t* a, const wchar_t* b) override { return std::wcscmp(a, b); }
    // These tests need only the two case mappings. The key and hash methods return constants that
    // agree with each other: all keys compare equal and all hashes are equal. They cannot serve a
    // test that sorts or groups.
    int nCompareCle(const void*, uint32_t, const void*, uint32_t) override { return 0; }
    uint32_t dwHashCle(const void*, uint32_t) override { return 0; }
    uint32_t dwHashTexte(const wchar_t*) override { return 0; }
    // The mapping works in place, one character for one, up to the terminating zero. It cannot
    // lengthen a text, whereas python3 turns ß into SS, so characters of that kind do not belong
    // in the compared tables.
    void vMajuscule(wchar_t* p) override {
        for (; *p; ++p) *p = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(*p)));
    }
    void vMinuscule(wchar_t* p) override {
        for (; *p; ++p) *p = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(*p)));
    }
    int nCompareUTF16(const uint16_t*, uint32_t, const uint16_t*, uint32_t) override { return 0; }
};

}  // namespace

class FonctionChaineModifCaseReverse : public CFixtureFonctions {
protected:
    void SetUp() override {
        CFixtureFonctions::SetUp();
        m_pszLocale = std::setlocale(LC_CTYPE, nullptr);
        // towupper and towlower follow LC_CTYPE, and the "C" locale is not bound to map letters
        // beyond ASCII. Without this call the accented, Greek and Cyrillic texts could come back
        // unchanged.
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    void TearDown() override {
        std::setlocale(LC_CTYPE, m_sLocaleAvant.c_str());
        CFixtureFonctions::TearDown();
    }
    CFonctionChaineModifCaseReverse* M(int eOp, COpExpression* a) {
        return new CFonctionChaineModifCaseReverse(static_cast<eOPEXPRESSION>(eOp), a, &m_requete);
    }
    // The leaf receives the address of m_locale, so nodes built here must not be evaluated after
    // the fixture is gone.
    COpExpression* Colonne(const wchar_t* psz) {
        return new CFeuille(Texte(psz), NQTYPE_TEXTE_UNICODE, &m_requete, 0, &m_locale);
    }
    CLocaleCasse m_locale;
    const char* m_pszLocale = nullptr;
    std::string m_sLocaleAvant = "C";
};

TEST_F(FonctionChaineModifCaseReverse, WideTextsAgainstPython) {
    // The digit in "2nd", the apostrophe and the hyphen test where a word starts for INITCAP. The
    // empty text checks that nothing is read before its end.
    const std::vector<std::wstring> tab = {L"hELLO wORLD", L"o'neil-smith", L"2nd place",
                                           L"\u00e9t\u00e9 \u00e0 l'\u0153il", L"\u00c9COLE \u00c7A va",
                                           L"\u0391\u03b8\u03ae\u03bd\u03b1 \u043c\u043e\u0441\u043a\u0432\u0430", L""};
    std::vector<SPeerTexte> lignes;
    for (const std::wstring& s : tab) lignes.push_back({"t", s});
    std::vector<std::string> mots;
    // For each text the script prints four words in a fixed order: upper, lower, initcap,
    // reversed. In initcap, d is true once the current word has its first letter or digit, and
    // anything not alphanumeric resets it. The "x" keeps the empty text's results from vanishing
    // as blank lines.
    const std::string sCorps =
        "def initcap(s):\n"
        "    r, d = '', False\n"
        "    for c in s.lower():\n"
        "        if c.isspace() or not c.isalnum(): r, d = r + c, False\n"
        "        elif not d: r, d = r + c.upper(), True\n"
        "        else: r += c\n"
        "    return r\n"
        "for v in (t.upper(), t.lower(), initcap(t), t[::-1]): print('x' + v.encode('utf-8').hex())\n";
    ASSERT_TRUE(bPeerPythonTextes(lignes, sCorps, mots));
    ASSERT_EQ(mots.size(), tab.size() * 4);
    // The codes must stand in the order the script prints, because word i * 4 + k is compared with
    // code k.
    const int tabKinds[] = {45, 46, 145, 122};
    for (size_t i = 0; i < tab.size(); ++i) {
        for (int k = 0; k < 4; ++k) {
            const CAny cl = Evalue(M(tabKinds[k], Colonne(tab[i].c_str())));
            // Both sides are compared as the hex of their UTF-8 bytes, so a mismatch stays
            // readable in the log whatever the terminal can show.
            EXPECT_EQ("x" + sHexa(sEtroit(sTexte(cl))), mots[i * 4 + k]) << sEtroit(tab[i]) << " kind " << tabKinds[k];
            EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLDSTRW);
        }
    }
}

TEST_F(FonctionChaineModifCaseReverse, WorkedExamplesAndTexts) {
    // In "2nd" the digit takes the place of the first letter, so n stays small. Codes 118 and 119
    // must give the same case changes as 45 and 46.
    struct {
        int eOp;
        const wchar_t* psz;
        const wchar_t* pszAttendu;
    } tab[] = {
        {145, L"hELLO wORLD", L"Hello World"}, {145, L"o'neil-smith", L"O'Neil-Smith"},
        {145, L"2nd place", L"2nd Place"},     {122, L"abc", L"cba"},
        {122, L"a", L"a"},                     {122, L"", L""},
        {118, L"abc", L"ABC"},                 {119, L"ABC", L"abc"},
    };
    for (const auto& c : tab) {
        // Wide through a column's collation, 8-bit through the code page.
        EXPECT_EQ(sTexte(Evalue(M(c.eOp, Colonne(c.psz)))), c.pszAttendu) << c.eOp;
        EXPECT_EQ(sTexte(Evalue(M(c.eOp, Lit(Texte(c.psz, ANYTYPE_KLDSTRA))))), c.pszAttendu) << c.eOp;
    }
    // 8-bit REVERSE reverses bytes.
    CAny clOctets;
    clOctets.__SetType(ANYTYPE_KLDSTRA);
    // The explicit length 3 covers a and the two UTF-8 bytes of é. Reversed they are A9 C3 61, so
    // the character is split, which a reversal by characters would not do.
    clOctets.SetValue("a\xc3\xa9", 3);
    CAny cl = Evalue(M(122, Lit(clOctets)));
    CXYString<char> s;
    cl.__nFillString(s, nullptr);
    // The literal is cut in two because a hex escape takes every hex digit that follows: "\xc3a"
    // would be read as one oversized escape.
    EXPECT_EQ(std::string(s.pszGet(), 3), "\xa9\xc3" "a");
    EXPECT_TRUE(Evalue(M(45, Lit(Null()))).bIsNull());

    // Typing, sizes and texts.
    CFonctionChaineModifCaseReverse* pcl = Garde(M(45, Col(L"x", NQTYPE_TEXTE)));
    EXPECT_EQ(pcl->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_TEXTE);
    EXPECT_EQ(Garde(M(45, Col(L"x", NQTYPE_MEMO_UNICODE)))->eGetTypeNQ(nullptr, &m_requete, nullptr),
              NQTYPE_MEMO_UNICODE);
    // A binary column has no case to map as such, and its result is typed as a text memo.
    EXPECT_EQ(Garde(M(45, Col(L"x", NQTYPE_BINAIRE)))->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_MEMO_TEXTE);
    CXYString<wchar_t> sSQL;
    EXPECT_TRUE(pcl->vbGetSQL(&sSQL, nullptr, CGetSqlFlags()));
    EXPECT_EQ(std::wstring(sSQL.pszGet()).substr(0, 7), L"UPPER( ");
    EXPECT_EQ(std::wstring(sSQL.pszGet()).substr(sSQL.nGetLength() - 3), L" ) ");
    // The copy is evaluated on its own, which shows that it kept both the code and the operand.
    COpExpression* pclCopie = Garde(Garde(M(145, Lit(Texte(L"ab cd", ANYTYPE_KLDSTRA))))->Duplique(0, 0));
    EXPECT_EQ(sTexte(Evalue(pclCopie)), L"Ab Cd");
}

// A wide text without a column collation needs the statement's collator.
TEST_F(FonctionChaineModifCaseReverse, WideTextWithoutCollator) {
    CFonctionChaineModifCaseReverse* pcl =
        Garde(M(45, new CFeuille(Texte(L"abc"), NQTYPE_TEXTE_UNICODE, &m_requete)));
    // Whether the fixture's statement has a collator is not settled here, so both outcomes are
    // covered: the mapped text with one, the collation error without.
    if (m_requete.piGetGlobalCollator()) {
        EXPECT_EQ(sTexte(Evalue(pcl)), L"ABC");
    } else {
        try {
            CAny cl;
            pcl->Evalue(&cl);
            ADD_FAILURE() << "nothing thrown";
        } catch (_CXErrorModule28& e) {
            EXPECT_EQ(e.nGetUserErrorCode(), SQLERR_COLLATION);
        }
    }
    // REVERSE needs none.
    EXPECT_EQ(sTexte(Evalue(M(122, new CFeuille(Texte(L"ab"), NQTYPE_TEXTE_UNICODE, &m_requete)))), L"ba");
}
