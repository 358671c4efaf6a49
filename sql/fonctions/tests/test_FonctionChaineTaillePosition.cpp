// Lengths and positions: the worked examples as one table, compared with
// SQLite's length and instr where they agree; wide texts, binaries, case
// folding of FIND_IN_SET, PATINDEX's pattern translation and the SQL texts.
#include <gtest/gtest.h>

#include <string>

#include "sql/fonctions/FonctionChaineTaillePosition.h"
#include "sql/fonctions/tests/FixtureFonctions.h"

class FonctionChaineTaillePosition : public CFixtureFonctions {
protected:
    // A null pointer gives a literal NULL. A missing operand has to be passed to P as nullptr
    // directly, without going through here.
    COpExpression* A(const wchar_t* psz) { return psz ? Lit(Texte(psz, ANYTYPE_KLDSTRA)) : Lit(Null()); }
    // The text always comes first and the pattern second, even for POSITION, whose SQL form puts
    // the pattern in front.
    CFonctionChaineTaillePosition* P(int eOp, COpExpression* pclTexte, COpExpression* pclMotif = nullptr,
                                     COpExpression* pclDebut = nullptr, COpExpression* pclOccurrence = nullptr) {
        return new CFonctionChaineTaillePosition(static_cast<eOPEXPRESSION>(eOp), pclTexte, pclMotif, pclDebut,
                                                 pclOccurrence, &m_requete);
    }
};

TEST_F(FonctionChaineTaillePosition, WorkedExamplesAgainstSQLite) {
    struct SCas {
        int eOp;
        const wchar_t* pszTexte;
        const wchar_t* pszMotif;
        int nDebut, nOccurrence;  // 0: absent
        const char* pszAttendu;
        const char* pszSQLite;
    };
    // This marker is recognised by its address and not by its content, so rows must use this very
    // pointer. It leaves nullptr free to mean NULL.
    const wchar_t* const ABSENT = L"\x1";
    // Occurrences may overlap: the second "ana" of "banana" is at 4. A start of -3 searches from
    // the beginning and finds 2, not 4. Code 148 returns the rank of a field, so "b" in "a,b,c" is
    // 2, and an empty field can be found. Code 57 needs the pattern to cover the whole text: ""
    // matches only "". There "." and "[a]" are ordinary characters, and a backslash makes "_"
    // literal.
    const SCas tab[] = {
        {54, L"", ABSENT, 0, 0, "0", "length('')"},
        {54, L"abc", ABSENT, 0, 0, "3", "length('abc')"},
        {55, nullptr, ABSENT, 0, 0, "NULL", "length(NULL)"},
        {78, L"hello", ABSENT, 0, 0, "5", "length('hello')"},
        {79, L"hello", ABSENT, 0, 0, "5", nullptr},
        {56, L"banana", L"an", 0, 0, "2", "instr('banana','an')"},
        {56, L"banana", L"an", 1, 2, "4", nullptr},
        {56, L"banana", L"ana", 1, 2, "4", nullptr},
        {56, L"banana", L"an", 7, 0, "0", nullptr},
        {56, L"banana", L"x", 0, 0, "0", "instr('banana','x')"},
        {56, L"banana", L"an", -3, 0, "2", nullptr},
        {56, L"banana", L"", 0, 0, "1", "instr('banana','')"},
        {56, L"banana", nullptr, 0, 0, "NULL", "instr('banana',NULL)"},
        {89, L"banana", L"an", 0, 0, "2", "instr('banana','an')"},
        {148, L"a,b,c", L"b", 0, 0, "2", nullptr},
        {148, L"a,b,c", L"d", 0, 0, "0", nullptr},
        {148, L"", L"", 0, 0, "1", nullptr},
        {148, L"a", nullptr, 0, 0, "NULL", nullptr},
        {148, L"a,,c", L"", 0, 0, "2", nullptr},
        {57, L"banana", L"%an%", 0, 0, "2", nullptr},
        {57, L"banana", L"b%", 0, 0, "1", nullptr},
        {57, L"banana", L"%x%", 0, 0, "0", nullptr},
        {57, L"a.b", L"%.%", 0, 0, "2", nullptr},
        {57, L"axb", L"%.%", 0, 0, "0", nullptr},
        {57, L"[a]bc", L"[a]%", 0, 0, "1", nullptr},
        {57, L"", L"", 0, 0, "1", nullptr},
        {57, L"x", L"", 0, 0, "0", nullptr},
        {57, L"abc", L"_b_", 0, 0, "1", nullptr},
        {57, L"a_c", L"%\\_%", 0, 0, "2", nullptr},
        {57, L"abc", L"%\\_%", 0, 0, "0", nullptr},
    };
    for (const SCas& c : tab) {
        COpExpression* pclMotif = c.pszMotif == ABSENT ? nullptr : A(c.pszMotif);
        // A start or occurrence of 0 leaves the operand out, so the table cannot express a real
        // zero.
        const CAny cl = Evalue(P(c.eOp, A(c.pszTexte), pclMotif, c.nDebut ? Lit(Entier(c.nDebut)) : nullptr,
                                 c.nOccurrence ? Lit(Entier(c.nOccurrence)) : nullptr));
        const std::string sCas = std::to_string(c.eOp) + " " + sEtroit(c.pszTexte ? c.pszTexte : L"NULL") + " " +
                                 sEtroit(c.pszMotif && c.pszMotif != ABSENT ? c.pszMotif : L"");
        EXPECT_EQ(sEtroit(sTexte(cl)), c.pszAttendu) << sCas;
        // The type is checked on every row, so a NULL result must also carry the unsigned integer
        // type.
        EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLUI4) << sCas;
        if (c.pszSQLite) {
            EXPECT_EQ(sSQLite(c.pszSQLite), c.pszAttendu) << c.pszSQLite;
        }
    }
}

TEST_F(FonctionChaineTaillePosition, WideTextsBinariesAndCase) {
    auto Large = [&](const wchar_t* psz, int wCle = 0) {
        return new CFeuille(Texte(psz), NQTYPE_TEXTE_UNICODE, &m_requete, wCle);
    };
    EXPECT_EQ(sTexte(Evalue(P(54, Large(L"\u00e9t\u00e9")))), L"3");
    // Code 79 counts bytes, two for each of these three characters, where 54 counts the characters
    // and gives 3.
    EXPECT_EQ(sTexte(Evalue(P(79, Large(L"\u00e9t\u00e9")))), L"6");
    EXPECT_EQ(sTexte(Evalue(P(56, Large(L"\u00e9t\u00e9"), A(L"t")))), L"2");
    EXPECT_EQ(sTexte(Evalue(P(57, Large(L"\u00e9t\u00e9"), A(L"%t%")))), L"2");
    CAny clBinaire;
    clBinaire.__SetType(ANYTYPE_KLBIN);
    // The length 5 is given because the second byte is zero; a length found by looking for the
    // terminator would be 1.
    clBinaire.SetValue("a\0bcd", 5);
    EXPECT_EQ(sTexte(Evalue(P(79, Lit(clBinaire)))), L"5");
    // FIND_IN_SET folds case only for a case-insensitive key.
    EXPECT_EQ(sTexte(Evalue(P(148, Large(L"a,B,c", 0x80), A(L"b")))), L"2");
    // The same text without 0x80 in its key finds nothing, which shows that the flag, and not the
    // search itself, brings the folding.
    EXPECT_EQ(sTexte(Evalue(P(148, Large(L"a,B,c"), A(L"b")))), L"0");
    // An 8-bit text folds by code page 1252's letters in any process locale:
    // accented ones, and those of bytes 0x80-0x9F (Œ, Š, Ž, Ÿ).
    auto Ansi = [&](const wchar_t* psz, int wCle) {
        return new CFeuille(Texte(psz, ANYTYPE_KLDSTRA), NQTYPE_TEXTE, &m_requete, wCle);
    };
    EXPECT_EQ(sTexte(Evalue(P(148, Ansi(L"a,\u0152UVRE,c", 0x80), A(L"\u0153uvre")))), L"2");
    // The second field holds two letters, Ž and Ÿ, and both must fold for the match. Bytes
    // 0x80-0x9F lie outside the range where a fixed offset separates the cases, so they need their
    // own mapping.
    EXPECT_EQ(sTexte(Evalue(P(148, Ansi(L"\u0160,\u017d\u0178,\u00c9", 0x80), A(L"\u017e\u00ff")))), L"2");
    EXPECT_EQ(sTexte(Evalue(P(148, Ansi(L"\u0160,\u017d\u0178,\u00c9", 0x80), A(L"\u00e9")))), L"3");
    // Without the flag the same pair of letters stays different, even though the whole text is one
    // field.
    EXPECT_EQ(sTexte(Evalue(P(148, Ansi(L"\u0152UVRE", 0), A(L"\u0153uvre")))), L"0");
    // A start read at each row.
    CFeuille* pclDebut = new CFeuille(Entier(1), NQTYPE_I4, &m_requete);
    CFonctionChaineTaillePosition* pcl = Garde(P(56, A(L"banana"), A(L"an"), pclDebut));
    CAny cl;
    pcl->Evalue(&cl);
    EXPECT_EQ(sTexte(cl), L"2");
    // From position 3 the "an" at 2 is already passed and the next one is at 4. The result still
    // counts from the start of the text, not from the search position.
    pclDebut->m_clValeur = Entier(3);
    pcl->Evalue(&cl);
    EXPECT_EQ(sTexte(cl), L"4");
    // A NULL start makes the result NULL and must replace the 4 still held in cl.
    pclDebut->m_clValeur = Null();
    pcl->Evalue(&cl);
    EXPECT_TRUE(cl.bIsNull());
}

TEST_F(FonctionChaineTaillePosition, PatternsTextsAndCopies) {
    // "%" becomes ".*" and "_" becomes ".", while each character with a meaning in regular
    // expressions is put alone in brackets, where it stands for itself: "+" gives "[+]" and "]"
    // gives "[]]".
    EXPECT_EQ(CFonctionChaineTaillePosition::s_sMotifVersRegExp("%a_[b](c)+.*"), ".*a.[[]b[]][(]c[)][+][.][*]");
    // A backslash is copied together with the character after it, so this "%" is not turned into
    // ".*".
    EXPECT_EQ(CFonctionChaineTaillePosition::s_sMotifVersRegExp("\\%x"), "\\%x");

    CFonctionChaineTaillePosition* pcl = Garde(P(89, Col(L"s", NQTYPE_TEXTE), A(L"an")));
    CXYString<wchar_t> s;
    EXPECT_TRUE(pcl->vbGetSQL(&s, nullptr, CGetSqlFlags()));
    const std::wstring sSQL = s.pszGet();
    EXPECT_EQ(sSQL.substr(0, 9), L"POSITION(");
    EXPECT_NE(sSQL.find(L" IN "), std::wstring::npos);
    // The start is written as 1 although the node was built without one.
    EXPECT_EQ(sSQL.substr(sSQL.size() - 5), L", 1) ");
    EXPECT_EQ(pcl->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_UI4);
    // The last argument is 1 here too, but an integer result stays at 4 bytes and gains nothing
    // from it.
    EXPECT_EQ(pcl->nGetTaillePhysique(nullptr, &m_requete, nullptr, 1), 4);
    // The pattern is walked first for POSITION.
    unsigned n = 0;
    // Each call moves n on, so these three lines depend on their order: the literal pattern, the
    // column, then the end of the walk.
    EXPECT_EQ(pcl->vpclGetOperande(n)->eGetOp(), OPLIT);
    EXPECT_EQ(pcl->vpclGetOperande(n)->eGetOp(), OPCOL);
    EXPECT_EQ(pcl->vpclGetOperande(n), nullptr);
    CFonctionChaineTaillePosition* pclInstr = Garde(P(56, A(L"banana"), A(L"an"), Lit(Entier(1)), Lit(Entier(2))));
    // Constant start and occurrence are held in the node as plain numbers.
    EXPECT_EQ(pclInstr->nGetVal1(), 1);
    EXPECT_EQ(pclInstr->nGetVal2(), 2);
    COpExpression* pclCopie = Garde(pclInstr->Duplique(0, 0));
    EXPECT_TRUE(bEgaux(pclCopie, pclInstr));
    // The copy has to keep the occurrence: the second "an" is at 4, while a copy that lost it
    // would answer 2.
    EXPECT_EQ(sTexte(Evalue(pclCopie)), L"4");
    // Only the occurrence differs between these two nodes, so equality must look at the held
    // numbers and not just at the operands.
    EXPECT_FALSE(bEgaux(Garde(P(56, A(L"banana"), A(L"an"), Lit(Entier(1)), Lit(Entier(1)))), pclInstr));
}
