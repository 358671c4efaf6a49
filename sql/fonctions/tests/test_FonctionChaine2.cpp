// CONVERT, REPEAT and SPLIT_PART: the worked examples as one table, the
// character-set names, conversions between the named sets against python3's
// codecs, and REPEAT's bounds (a large count is an error, not a wrapped
// reservation).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "sql/fonctions/FonctionChaine2.h"
#include "sql/fonctions/tests/FixtureFonctions.h"

namespace {

// Hex digits are taken in pairs, so "e9" becomes the one byte 0xE9. The bound i + 1 < size skips
// an unpaired last digit and lets an empty string through as empty. std::stoi throws on a pair
// such as "xc", so the "x" that the Python script prints in front has to be cut off before the
// call.
std::string sDepuisHexa(const std::string& s) {
    std::string r;
    for (size_t i = 0; i + 1 < s.size(); i += 2) r += static_cast<char>(std::stoi(s.substr(i, 2), nullptr, 16));
    return r;
}

}  // namespace

class FonctionChaine2 : public CFixtureFonctions {
protected:
    // A null pointer becomes a literal NULL and not a missing operand. The texts are 8-bit; the
    // tests that need wide ones build a CFeuille themselves.
    COpExpression* A(const wchar_t* psz) { return psz ? Lit(Texte(psz, ANYTYPE_KLDSTRA)) : Lit(Null()); }
    // The operands depend on the code: 123 takes a text and a count, 126 a text, a separator and a
    // position, 157 a text and a target set, 158 bytes, a source set and a target set. The third
    // operand stays null for the two-operand forms.
    CFonctionChaine2* F(int eOp, COpExpression* a, COpExpression* b, COpExpression* c = nullptr) {
        return new CFonctionChaine2(static_cast<eOPEXPRESSION>(eOp), a, b, c, &m_requete);
    }
    // The length goes in with the pointer, so a zero byte inside s does not have to end the value.
    static CAny Binaire(const std::string& s) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLBIN);
        cl.SetValue(s.data(), static_cast<TAILLEANY>(s.size()));
        return cl;
    }
    // The size is asked first and the buffer is made exactly that long before it is filled. An
    // empty value skips the fill. Working on raw bytes keeps any text conversion out of the
    // comparison with python3.
    static std::string sOctets(const CAny& cl) {
        TAILLEANY n = 0;
        cl.nGetUtilDataSize(&n);
        std::string s(static_cast<size_t>(n), '\0');
        if (n) cl.nFillUtilDataBuffer(s.data());
        return s;
    }
};

TEST_F(FonctionChaine2, RepeatAndSplitPartWorkedExamples) {
    struct SCas {
        int eOp;
        const wchar_t* a;
        const wchar_t* b;
        int n;  // REPEAT's count, SPLIT_PART's n; INT_MIN: NULL
        const wchar_t* pszAttendu;
    };
    // A count of zero or less gives an empty text, while NULL in either operand gives NULL. The
    // empty text with INT_MAX stays empty, so the size error must depend on the length of the
    // result and not on the count alone. SPLIT_PART counts from 1 and counts empty fields: "a,,c"
    // at 2 is empty, "a,b,c" at 4 is past the end and empty too, but position 0 is NULL.
    const SCas tab[] = {
        {123, L"ab", nullptr, 3, L"ababab"},  {123, L"ab", nullptr, 0, L""},
        {123, L"ab", nullptr, -1, L""},       {123, L"", nullptr, 5, L""},
        {123, L"", nullptr, INT_MAX, L""},
        {123, nullptr, nullptr, 2, L"NULL"},  {123, L"ab", nullptr, INT_MIN, L"NULL"},
        {126, L"a,b,c", L",", 2, L"b"},
        {126, L"a,b,c", L",", 4, L""},
        {126, L"a,b,c", L",", 0, L"NULL"},
        {126, L"abc", L",", 1, L"abc"},
        {126, L"a,,c", L",", 2, L""},
        {126, L"a<>b<>c", L"<>", 3, L"c"},
        {126, L"a,b", L"", 1, L""},
        {126, L"a,b", nullptr, 1, L"NULL"},
        {126, L"a,b", L",", INT_MIN, L"NULL"},
    };
    for (const SCas& c : tab) {
        COpExpression* pclN = c.n == INT_MIN ? Lit(Null()) : Lit(Entier(c.n));
        // REPEAT drops the row's b and passes the count as its second operand. Any code other than
        // 123 is built as 126, so a row for another operation needs its own case here.
        CFonctionChaine2* pcl = c.eOp == 123 ? F(123, A(c.a), pclN) : F(126, A(c.a), A(c.b), pclN);
        EXPECT_EQ(sTexte(Evalue(pcl)), c.pszAttendu) << c.eOp << " " << sEtroit(c.a ? c.a : L"NULL") << " " << c.n;
    }
    // Wide texts stay wide.
    auto* pclLarge = new CFeuille(Texte(L"\u00e9"), NQTYPE_TEXTE_UNICODE, &m_requete);
    const CAny cl = Evalue(F(123, pclLarge, Lit(Entier(3))));
    EXPECT_EQ(sTexte(cl), L"\u00e9\u00e9\u00e9");
    // The type is checked besides the text, since a result narrowed to 8 bits could still print
    // the same characters.
    EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLDSTRW);
}

// Counts whose result passes the string limit are the module's error 108
// before anything is reserved; the physical size does not wrap.
TEST_F(FonctionChaine2, RepeatBounds) {
    // Doubled for the two letters of "ab", each count leaves the signed 32-bit range: 0x40000000
    // gives 0x80000000, and 0x7FFFFF00 gives 0xFFFFFE00, which would read as -512. A length
    // computed in 32 bits would look negative and slip under the limit.
    for (int n : {INT_MAX, 0x40000000, 0x7FFFFF00}) {
        try {
            Evalue(F(123, A(L"ab"), Lit(Entier(n))));
            ADD_FAILURE() << n << ": nothing thrown";
        } catch (_CXErrorModule28&) {
        }
    }
    auto* pclLarge = new CFeuille(Texte(L"ab"), NQTYPE_TEXTE_UNICODE, &m_requete);
    // Here the length is 2 * 0x10000000 = 0x20000000 characters, which still fits a signed 32-bit
    // integer. The limit must therefore refuse wide texts well before the character count itself
    // overflows.
    EXPECT_THROW(Evalue(F(123, pclLarge, Lit(Entier(0x10000000)))), _CXErrorModule28);
    CFonctionChaine2* pcl = Garde(F(123, Col(L"n", NQTYPE_I4), Lit(Entier(INT_MAX))));
    EXPECT_EQ(pcl->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_TEXTE);
    // The text of an integer taken INT_MAX times has no 32-bit size, so the expected value is a
    // ceiling, 0x7FFFFEFF, and not a product.
    EXPECT_EQ(pcl->nGetTaillePhysique(nullptr, &m_requete, nullptr, 0), 0x7FFFFEFF);
    CFonctionChaine2* pcl3 = Garde(F(123, Col(L"n", NQTYPE_I4), Lit(Entier(3))));
    // With a small count the size is exact: the longest text form of an I4, times 3. The extra 1
    // is added once for the whole result, not for each repetition.
    EXPECT_EQ(pcl3->nGetTaillePhysique(nullptr, &m_requete, nullptr, 1),
              3 * CGetType::nGetSizeMaxAfterStringAConversion(NQTYPE_I4) + 1);
}

TEST_F(FonctionChaine2, Typing) {
    // A constant count bounds the result, so the plain text type is kept.
    EXPECT_EQ(Garde(F(123, Col(L"t", NQTYPE_TEXTE), Lit(Entier(3))))->eGetTypeNQ(nullptr, &m_requete, nullptr),
              NQTYPE_TEXTE);
    // With the count in a column no bound is known before the rows are read, and the type becomes
    // a memo of the same character width.
    EXPECT_EQ(Garde(F(123, Col(L"t", NQTYPE_TEXTE), Col(L"n", NQTYPE_I4)))->eGetTypeNQ(nullptr, &m_requete, nullptr),
              NQTYPE_MEMO_TEXTE);
    EXPECT_EQ(
        Garde(F(123, Col(L"t", NQTYPE_TEXTE_UNICODE), Col(L"n", NQTYPE_I4)))->eGetTypeNQ(nullptr, &m_requete, nullptr),
        NQTYPE_MEMO_UNICODE);
    EXPECT_EQ(Garde(F(157, Col(L"t", NQTYPE_TEXTE), A(L"utf8")))->eGetTypeNQ(nullptr, &m_requete, nullptr),
              NQTYPE_MEMO_BINAIRE);
}

TEST_F(FonctionChaine2, CharacterSetNames) {
    // Case, "-" and "_" do not matter in a name, and aliases lead to the same code page. The
    // ASSERT comes first because the next line dereferences the pointer.
    for (const char* psz : {"UTF-8", "utf8", "Utf_8", "al32utf8"}) {
        ASSERT_NE(CFonctionChaine2::pstSearchCodePage(psz), nullptr) << psz;
        EXPECT_EQ(CFonctionChaine2::pstSearchCodePage(psz)->nCodePage, 65001) << psz;
    }
    EXPECT_EQ(CFonctionChaine2::pstSearchCodePage("ISO-8859-15")->nCodePage, 28605);
    EXPECT_EQ(CFonctionChaine2::pstSearchCodePage("latin1")->nCodePage, 28591);
    EXPECT_EQ(CFonctionChaine2::pstSearchCodePage("klingon"), nullptr);
    EXPECT_EQ(CFonctionChaine2::pstSearchCodePage(""), nullptr);
    // Nothing is left of this name once the separators are ignored; it must find no entry.
    EXPECT_EQ(CFonctionChaine2::pstSearchCodePage("-_-"), nullptr);

    // The check refuses an unknown literal name (79); a name computed at
    // run time is refused at evaluation (28000020).
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    // The corrector reports into the error list given to it. The second check below gets a new
    // list and corrector, so the 79 read here can come only from "klingon".
    CCorrecteurNoeuds clCorrecteur(&clErreurs);
    EXPECT_FALSE(Garde(F(157, A(L"x"), A(L"klingon")))->bVerifie(&clCorrecteur, 0));
    EXPECT_EQ(clErreurs.nGetDerniereErreur(), 79);
    CSqlErreur clErreurs2(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurNoeuds clCorrecteur2(&clErreurs2);
    EXPECT_TRUE(Garde(F(158, A(L"x"), A(L"latin1"), A(L"UTF-8")))->bVerifie(&clCorrecteur2, 0));
    // A leaf that is not a literal plays the computed name, which is what moves the refusal from
    // bVerifie to the evaluation.
    auto* pclNom = new CFeuille(Texte(L"klingon", ANYTYPE_KLDSTRA), NQTYPE_TEXTE, &m_requete);
    try {
        Evalue(F(157, A(L"x"), pclNom));
        ADD_FAILURE() << "nothing thrown";
    } catch (_CXErrorModule28& e) {
        EXPECT_EQ(e.nGetUserErrorCode(), SQLERR_PAGE_CODE);
    }
    // A NULL name is not an unknown name: it gives NULL without an error, as a NULL text does.
    EXPECT_TRUE(Evalue(F(158, A(L"x"), A(L"latin1"), Lit(Null()))).bIsNull());
    EXPECT_TRUE(Evalue(F(157, A(nullptr), A(L"utf8"))).bIsNull());

    CXYString<wchar_t> s;
    EXPECT_TRUE(Garde(F(157, Col(L"t", NQTYPE_TEXTE), A(L"utf8")))->vbGetSQL(&s, nullptr, CGetSqlFlags()));
    EXPECT_NE(std::wstring(s.pszGet()).find(L" USING "), std::wstring::npos);
    EXPECT_EQ(std::wstring(s.pszGet()).substr(0, 8), L"CONVERT(");
}

// CONVERT(bytes, source, target) between named sets against python3's codecs.
TEST_F(FonctionChaine2, ConvertAgainstPythonCodecs) {
    struct SJeu {
        const char* pszNom;   // our name
        const char* pszCodec; // python's
    };
    const SJeu tabJeux[] = {{"latin1", "latin-1"}, {"utf8", "utf-8"},        {"win1252", "cp1252"},
                            {"koi8r", "koi8-r"},    {"win1251", "cp1251"},    {"latin9", "iso8859-15"},
                            {"sjis", "cp932"},      {"gbk", "gbk"},           {"win1250", "cp1250"}};
    const std::wstring tabTextes[] = {L"caf\u00e9", L"\u043c\u043e\u0441\u043a\u0432\u0430", L"\u65e5\u672c",
                                      L"\u20ac 5", L"\u017e\u00e1k"};
    // The lines go text by text and, within a text, set by set. The loops below rely on this order
    // when they compute i * nJeux + a: text 1 in set 3 is word 9 + 3 = 12.
    std::vector<SPeerTexte> lignes;
    for (const std::wstring& t : tabTextes)
        for (const SJeu& j : tabJeux) lignes.push_back({j.pszCodec, t});
    std::vector<std::string> mots;
    // Each line yields exactly one word: "x" and the hex bytes, or "-" when the codec cannot
    // encode the text. The "x" keeps an empty encoding visible as a word. Both checks are ASSERTs
    // because the indexing below needs a complete list.
    ASSERT_TRUE(bPeerPythonTextes(
        lignes, "try:\n    print('x' + t.encode(e).hex())\nexcept Exception:\n    print('-')\n", mots));
    ASSERT_EQ(mots.size(), lignes.size());
    const size_t nJeux = std::size(tabJeux);
    int nCas = 0;
    for (size_t i = 0; i < std::size(tabTextes); ++i) {
        for (size_t a = 0; a < nJeux; ++a) {
            for (size_t b = 0; b < nJeux; ++b) {
                const std::string& sa = mots[i * nJeux + a];
                const std::string& sb = mots[i * nJeux + b];
                if (sa == "-" || sb == "-") continue;  // the text does not fit one of the sets
                std::wstring wa, wb;
                // The set names are plain ASCII, so widening them char by char is exact.
                for (char c : std::string(tabJeux[a].pszNom)) wa += static_cast<wchar_t>(c);
                for (char c : std::string(tabJeux[b].pszNom)) wb += static_cast<wchar_t>(c);
                // The source goes in as a binary value, so the named source set alone decides how
                // its bytes are read.
                const CAny cl = Evalue(F(158, Lit(Binaire(sDepuisHexa(sa.substr(1)))), A(wa.c_str()), A(wb.c_str())));
                EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLBIN);
                EXPECT_EQ("x" + sHexa(sOctets(cl)), sb)
                    << sEtroit(tabTextes[i]) << " " << tabJeux[a].pszNom << " -> " << tabJeux[b].pszNom;
                ++nCas;
            }
        }
    }
    // Pairs that do not fit are skipped, so without this floor the test could pass after comparing
    // next to nothing.
    EXPECT_GT(nCas, 40);
    // USING: a Unicode text converts from its characters.
    auto* pclLarge = new CFeuille(Texte(L"\u00e9t\u00e9"), NQTYPE_TEXTE_UNICODE, &m_requete);
    // No source set is named here; the characters of the wide text are encoded directly, é as c3a9
    // and t as 74.
    EXPECT_EQ(sHexa(sOctets(Evalue(F(157, pclLarge, A(L"UTF-8"))))), "c3a974c3a9");
}
