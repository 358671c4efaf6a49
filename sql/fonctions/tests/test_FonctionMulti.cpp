// COALESCE, DECODE, both CASE forms, FIELD, ELT, LEAST and GREATEST: one
// table of cases, compared with SQLite where its functions mean the same
// (coalesce, CASE without NULL subjects, scalar min and max); the NULL
// rules, the too-few-arguments error, column subjects, wide-text
// comparisons through the collator, SQL text and copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/containers/HashTableBounce.h"
#include "sql/fonctions/FonctionMulti.h"
#include "sql/fonctions/tests/FixtureFonctions.h"
#include "sql/operandes/ListesAnalyse.h"

namespace {

// An argument of the table: NULL, an integer or an 8-bit text.
struct SArgListe {
    // The tag alone decides what Arg builds; n and psz count only for their own kind.
    enum { NUL, NOMBRE, TEXTE } e = NUL;
    int n = 0;
    const wchar_t* psz = nullptr;
    // Neither constructor is explicit, so a braced list can mix numbers, texts and nullptr. A
    // literal 0 matches int exactly and stays the number 0, while nullptr can only take the
    // pointer constructor and becomes NULL.
    SArgListe(int v) : e(NOMBRE), n(v) {}
    // The pointer is kept, not the text, so the text must live as long as the argument; string
    // literals do.
    SArgListe(const wchar_t* p) : e(p ? TEXTE : NUL), psz(p) {}
};

}  // namespace

// Builds nodes with a variable number of arguments. One M takes operands already made, for columns
// and operators; the other takes the shorthand of SArgListe and turns each item into a literal
// through Arg.
class FonctionMulti : public CFixtureFonctions {
protected:
    COpExpression* Arg(const SArgListe& a) {
        switch (a.e) {
            case SArgListe::NOMBRE: return Lit(Entier(a.n));
            case SArgListe::TEXTE: return Lit(Texte(a.psz, ANYTYPE_KLDSTRA));
            default: return Lit(Null());
        }
    }
    // The order of the vector is the order of the arguments, and their meaning depends on it: 94
    // and 106 read a subject, then pairs of search value and result, then an optional default.
    CFonctionMulti* M(int eOp, const std::vector<COpExpression*>& tab) {
        auto* pclListe = new CParameterList;
        for (COpExpression* pcl : tab) pclListe->AddParameter(pcl);
        return Garde(new CFonctionMulti(static_cast<eOPEXPRESSION>(eOp), pclListe, &m_requete));
    }
    // The content of the braces picks the overload: plain values come here, node pointers go to
    // the one above.
    CFonctionMulti* M(int eOp, std::initializer_list<SArgListe> args) {
        std::vector<COpExpression*> tab;
        for (const SArgListe& a : args) tab.push_back(Arg(a));
        return M(eOp, tab);
    }
    // The error the check raises (0: accepted, the constants folded).
    static std::string sUTF8(const std::wstring& s) { return sEtroit(s); }
};

TEST_F(FonctionMulti, CasesAgainstSQLite) {
    constexpr int COAL = 103, DEC = 94, FIELD = 124, ELT = 125, LEAST = 131, GREAT = 132, CASE = 106;
    struct SCas {
        int eOp;
        std::vector<SArgListe> args;
        const wchar_t* pszAttendu;  // null: NULL
        const char* pszSQLite;      // the same in SQLite, when it means the same
    };
    // With a subject in front, an even count of arguments leaves the last one unpaired, and it is
    // the default: DECODE with 6 arguments falls back to 'z', with 5 to NULL. DECODE matches NULL
    // with NULL, while the simple CASE does not and goes on to 'y', so the DECODE rows with a NULL
    // subject or search value have no SQLite twin. FIELD and ELT count from 1; FIELD answers 0
    // when nothing matches, ELT answers NULL when the index is outside the list, NULL or not a
    // number. One NULL argument makes LEAST and GREATEST NULL.
    const SCas tab[] = {
        {COAL, {nullptr, 2, 3}, L"2", "coalesce(NULL,2,3)"},
        {COAL, {L"a", nullptr}, L"a", "coalesce('a',NULL)"},
        {COAL, {nullptr, nullptr}, nullptr, "coalesce(NULL,NULL)"},
        {DEC, {nullptr, nullptr, L"x"}, L"x", nullptr},
        {DEC, {1, nullptr, L"x"}, nullptr, nullptr},
        {DEC, {3, 1, L"a", 2, L"b", L"z"}, L"z", "CASE 3 WHEN 1 THEN 'a' WHEN 2 THEN 'b' ELSE 'z' END"},
        {DEC, {3, 1, L"a", 2, L"b"}, nullptr, "CASE 3 WHEN 1 THEN 'a' WHEN 2 THEN 'b' END"},
        {DEC, {2, 1, L"a", 2, L"b", L"z"}, L"b", "CASE 2 WHEN 1 THEN 'a' WHEN 2 THEN 'b' ELSE 'z' END"},
        {DEC, {L"b", L"a", 1, L"b", 2}, L"2", "CASE 'b' WHEN 'a' THEN 1 WHEN 'b' THEN 2 END"},
        {CASE, {nullptr, nullptr, L"x", L"y"}, L"y", "CASE NULL WHEN NULL THEN 'x' ELSE 'y' END"},
        {CASE, {1, nullptr, L"x", 1, L"y"}, L"y", "CASE 1 WHEN NULL THEN 'x' WHEN 1 THEN 'y' END"},
        {CASE, {5, 5, L"five"}, L"five", "CASE 5 WHEN 5 THEN 'five' END"},
        {FIELD, {L"b", L"a", L"b", L"c"}, L"2", nullptr},
        {FIELD, {nullptr, L"a"}, L"0", nullptr},
        {FIELD, {L"x", nullptr, L"x"}, L"2", nullptr},
        {FIELD, {L"q", L"a", L"b"}, L"0", nullptr},
        {ELT, {2, L"a", L"b"}, L"b", nullptr},
        {ELT, {0, L"a"}, nullptr, nullptr},
        {ELT, {3, L"a", L"b"}, nullptr, nullptr},
        {ELT, {nullptr, L"a"}, nullptr, nullptr},
        {ELT, {L"zz", L"a"}, nullptr, nullptr},
        {LEAST, {3, nullptr, 1}, nullptr, "min(3,NULL,1)"},
        {LEAST, {3, 7, 1, 4}, L"1", "min(3,7,1,4)"},
        {GREAT, {3, 7, 1, 4}, L"7", "max(3,7,1,4)"},
        {GREAT, {L"b", L"a"}, L"b", "max('b','a')"},
        {LEAST, {L"pear", L"apple", L"fig"}, L"apple", "min('pear','apple','fig')"},
        {GREAT, {nullptr, 2}, nullptr, "max(NULL,2)"},
    };
    int nLigne = 0;
    for (const SCas& c : tab) {
        ++nLigne;
        std::vector<COpExpression*> args;
        for (const SArgListe& a : c.args) args.push_back(Arg(a));
        const CAny cl = R(M(c.eOp, args));
        // A NULL result is compared as the word NULL, the form in which both sTexte and sSQLite
        // give it.
        const std::wstring sAttendu = c.pszAttendu ? c.pszAttendu : L"NULL";
        EXPECT_EQ(sTexte(cl), sAttendu) << "case " << nLigne;
        // SQLite is held against the table's expected value, not against the node, so a wrong
        // entry in the table shows up by itself.
        if (c.pszSQLite) EXPECT_EQ(sSQLite(c.pszSQLite), sUTF8(sAttendu)) << "case " << nLigne;
    }
}

// The searched CASE: the first true condition chooses; NULL and false
// conditions are passed over.
TEST_F(FonctionMulti, SearchedCase) {
    // Without a subject the parity is reversed: four arguments are two pairs, and a fifth is the
    // ELSE.
    auto Cas = [&](COpExpression* c1, COpExpression* c2, bool bSinon) {
        std::vector<COpExpression*> tab{c1, Arg(L"un"), c2, Arg(L"deux")};
        if (bSinon) tab.push_back(Arg(L"autre"));
        return sTexte(R(M(107, tab)));
    };
    EXPECT_EQ(Cas(Op(OPEGAL, Lit(Entier(1)), Lit(Entier(2))), Op(OPEGAL, Lit(Entier(2)), Lit(Entier(2))), false),
              L"deux");
    EXPECT_EQ(Cas(Lit(Null()), Lit(Booleen(0)), true), L"autre");
    EXPECT_EQ(Cas(Lit(Null()), Lit(Booleen(0)), false), L"NULL");
    // A condition need not be a boolean: the number 7 counts as true.
    EXPECT_EQ(Cas(Lit(Entier(7)), Lit(Booleen(1)), false), L"un");
    EXPECT_EQ(sSQLite("CASE WHEN 1=2 THEN 'un' WHEN 2=2 THEN 'deux' END"), "deux");
    EXPECT_EQ(sSQLite("CASE WHEN NULL THEN 'un' WHEN 0 THEN 'deux' END"), "NULL");
}

// Column subjects and results are read on every row; the simple CASE
// compares the subject with the search column's value.
TEST_F(FonctionMulti, ColumnsReadOnEveryRow) {
    auto* x = new CFeuille(Entier(1), NQTYPE_I4, &m_requete);
    auto* y = new CFeuille(Entier(2), NQTYPE_I4, &m_requete);
    CFonctionMulti* pcl = M(106, {x, y, Arg(L"egal"), Arg(L"autre")});
    // The check runs once for both evaluations. The second one has to see the new value of y
    // without it, so a comparison of columns must not be settled at the check.
    ASSERT_EQ(nVerifie(pcl), 0);
    CAny cl;
    pcl->Evalue(&cl);
    EXPECT_EQ(sTexte(cl), L"autre");
    // Replaces the leaf's value, as moving to another row would.
    y->m_clValeur = Entier(1);
    pcl->Evalue(&cl);
    EXPECT_EQ(sTexte(cl), L"egal");

    // COALESCE of two NULL columns: NULL with the empty marker.
    CFonctionMulti* pclC = M(103, {new CFeuille(Null(), NQTYPE_I4, &m_requete),
                                   new CFeuille(Null(), NQTYPE_I4, &m_requete)});
    cl = R(pclC);
    EXPECT_TRUE(cl.bIsNull());
    EXPECT_TRUE(cl.bIsNullBD());
    // GREATEST(2, 2) keeps the first argument.
    auto* a = new CFeuille(Entier(2), NQTYPE_I4, &m_requete);
    // The leaf is declared as an integer but holds a real, so the type code of the result tells
    // which of the two equal arguments was returned.
    auto* b = new CFeuille(Reel(2.0), NQTYPE_I4, &m_requete);
    cl = R(M(132, {a, b}));
    EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLI4);
}

TEST_F(FonctionMulti, ConstantsFoldedAtCheck) {
    auto* x = new CFeuille(Entier(4), NQTYPE_I4, &m_requete);
    CFonctionMulti* pcl = M(94, {x, Arg(4), Arg(L"quatre"), Arg(L"autre")});
    ASSERT_EQ(nVerifie(pcl), 0);
    // The count is 4, one per argument, although x is a column: constants are numbered by argument
    // position.
    ASSERT_EQ(pcl->nGetNbConstante(), 4);
    EXPECT_EQ(pcl->pclGetArguments()->pclGetElement(0), x);
    // A folded literal leaves a null pointer at its position, so code that walks the arguments has
    // to expect one.
    EXPECT_EQ(pcl->pclGetArguments()->pclGetElement(1), nullptr);
    // The loop does not move n itself; vppclGetOperande advances it, and the loop ends on that.
    // Only x is still listed as an operand after the folding.
    unsigned n = 0, nOperandes = 0;
    while (pcl->vppclGetOperande(n)) ++nOperandes;
    EXPECT_EQ(nOperandes, 1u);
    CAny cl;
    pcl->Evalue(&cl);
    // The answer now comes from the folded constants, since their operands have left the list.
    EXPECT_EQ(sTexte(cl), L"quatre");
}

TEST_F(FonctionMulti, TooFewArgumentsIsError37) {
    // The minimum depends on the function: a simple form needs a subject and a full pair, so two
    // arguments are refused, while the searched CASE accepts a single pair and COALESCE even an
    // empty list.
    EXPECT_EQ(nVerifie(M(94, {1, 2})), 37);
    EXPECT_EQ(nVerifie(M(124, {L"x"})), 37);
    EXPECT_EQ(nVerifie(M(106, {1, 2})), 37);
    EXPECT_EQ(nVerifie(M(125, {1})), 37);
    EXPECT_EQ(nVerifie(M(107, {1, L"a"})), 0);
    EXPECT_EQ(nVerifie(M(103, {})), 0);
}

TEST_F(FonctionMulti, Types) {
    EXPECT_EQ(M(124, {L"a", L"b"})->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_UI4);
    EXPECT_EQ(M(125, {1, L"b"})->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_MEMO_TEXTE);
    CFonctionMulti* pclW =
        M(125, {Arg(1), new CFeuille(Texte(L"w"), NQTYPE_TEXTE_UNICODE, &m_requete)});
    // One wide argument is enough to turn ELT's result from 8-bit text to Unicode.
    EXPECT_EQ(pclW->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_MEMO_UNICODE);
    EXPECT_EQ(M(103, {1, 2})->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_I4);
    EXPECT_EQ(M(124, {L"a", L"b"})->nGetTaillePhysique(nullptr, &m_requete, nullptr, 0), 4);
}

// Wide texts compare through the collator: a case-blind collation makes
// 'ABC' match 'abc'; without any collator the comparison is an error.
TEST_F(FonctionMulti, WideTextsThroughCollator) {
    CLocaleSansCasse clLocale;
    // Only the subject's leaf carries the collation, and that is enough for the comparison with
    // the second leaf.
    CFonctionMulti* pcl = M(94, {new CFeuille(Texte(L"abc"), NQTYPE_TEXTE_UNICODE, &m_requete, 0, &clLocale),
                                 new CFeuille(Texte(L"ABC"), NQTYPE_TEXTE_UNICODE, &m_requete), Arg(L"oui"),
                                 Arg(L"non")});
    EXPECT_EQ(sTexte(R(pcl)), L"oui");

    CFonctionMulti* pclSans = M(94, {new CFeuille(Texte(L"abc"), NQTYPE_TEXTE_UNICODE, &m_requete),
                                     new CFeuille(Texte(L"ABC"), NQTYPE_TEXTE_UNICODE, &m_requete), Arg(L"oui")});
    // The check accepts the node although no leaf has a collator; the error appears only when two
    // wide texts are compared.
    ASSERT_EQ(nVerifie(pclSans), 0);
    // The error is expected only when the request has no global collator to offer.
    if (!m_requete.piGetGlobalCollator()) {
        CAny cl;
        try {
            pclSans->Evalue(&cl);
            // Reached only if Evalue returns normally; without it, a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "nothing thrown";
        } catch (_CXErrorModule28& e) {
            EXPECT_EQ(e.nGetUserErrorCode(), SQLERR_COLLATION);
        }
        // The held-value evaluation reports the failure and keeps its value.
        EXPECT_FALSE(pclSans->bEvalue());
    }
    // FIELD with a wide candidate compares as wide text.
    CFonctionMulti* pclF = M(124, {new CFeuille(Texte(L"B"), NQTYPE_TEXTE_UNICODE, &m_requete, 0, &clLocale),
                                   Arg(L"a"), Arg(L"b")});
    // 'B' equals 'b' under the subject's case-blind collation, so the second candidate matches.
    EXPECT_EQ(sTexte(R(pclF)), L"2");
}

TEST_F(FonctionMulti, SQLTextAndNormalForm) {
    auto SQL = [](COpExpression* pcl) {
        CXYString<wchar_t> s;
        pcl->vbGetSQL(&s, nullptr, CGetSqlFlags());
        // The pointer may be null, and building a std::wstring from a null pointer is undefined.
        return std::wstring(s.pszGet() ? s.pszGet() : L"");
    };
    CFonctionMulti* pcl = M(103, {nullptr, 2, L"l'eau"});
    // The text is asked for after the check, so it has to be written from the folded constants.
    // The apostrophe of l'eau is doubled in both forms, and the outer space is at the end in one
    // and in front in the other.
    ASSERT_EQ(nVerifie(pcl), 0);
    EXPECT_EQ(SQL(pcl), L"COALESCE(NULL,2,'l''eau') ");
    EXPECT_EQ(sNormalise(pcl), L" COALESCE(NULL,2,'l''eau')");
    CFonctionMulti* pclCase = M(106, {Arg(1), Arg(1), Arg(L"a"), Arg(L"b")});
    ASSERT_EQ(nVerifie(pclCase), 0);
    // With four arguments the last one has no partner and is written as ELSE; the two-argument
    // searched CASE below has none.
    EXPECT_EQ(SQL(pclCase), L"CASE 1 WHEN 1 THEN 'a' ELSE 'b' END ");
    CFonctionMulti* pclR = M(107, {Arg(1), Arg(L"a")});
    ASSERT_EQ(nVerifie(pclR), 0);
    EXPECT_EQ(sNormalise(pclR), L" CASE WHEN 1 THEN 'a' END");
    // The texts written back read the same in SQLite.
    EXPECT_EQ(sSQLite("COALESCE(NULL,2,'l''eau')"), "2");
    EXPECT_EQ(sSQLite("CASE 1 WHEN 1 THEN 'a' ELSE 'b' END"), "a");
}

TEST_F(FonctionMulti, CopiesAndEquality) {
    // Copies before the check (expressions) and after it (constants).
    CFonctionMulti* pcl = M(94, {Op(OPPLUS, Lit(Entier(1)), Lit(Entier(1))), Arg(1), Arg(L"a"), Arg(2), Arg(L"b")});
    // Taken before the check, this copy needs a check of its own. pclCopie is taken after it and
    // is evaluated directly.
    auto* pclAvant = static_cast<CFonctionMulti*>(Garde(pcl->Duplique(0, 0)));
    ASSERT_EQ(nVerifie(pcl), 0);
    ASSERT_EQ(nVerifie(pclAvant), 0);
    COpExpression* pclCopie = Garde(pcl->Duplique(0, 0));
    CAny a, b, c;
    pcl->Evalue(&a);
    pclCopie->Evalue(&b);
    pclAvant->Evalue(&c);
    // The subject 1+1 is 2, which matches the second pair, so the original and both copies give
    // 'b'.
    EXPECT_EQ(sTexte(a), L"b");
    EXPECT_EQ(sTexte(b), L"b");
    EXPECT_EQ(sTexte(c), L"b");
    EXPECT_TRUE(bEgaux(pcl, pclCopie));
    // The subject has the same value as in pcl, but the last result is 'c', and that is enough to
    // make the two unequal.
    CFonctionMulti* pclAutre = M(94, {Lit(Entier(2)), Arg(1), Arg(L"a"), Arg(2), Arg(L"c")});
    ASSERT_EQ(nVerifie(pclAutre), 0);
    CFonctionMulti* pclMeme = M(94, {Lit(Entier(2)), Arg(1), Arg(L"a"), Arg(2), Arg(L"c")});
    ASSERT_EQ(nVerifie(pclMeme), 0);
    // Two nodes built separately are equal by content.
    EXPECT_TRUE(bEgaux(pclAutre, pclMeme));
    EXPECT_FALSE(bEgaux(pclAutre, pcl));
    // The context copy keeps the constants and recomputes its comparison types.
    CHashTableBounce clTable;
    // The table is initialised before vxpclCopyContext receives it.
    InitTableCopieContexte(&clTable);
    COpExpression* pclCtx = pclAutre->vxpclCopyContext(nullptr, &clTable, nullptr, 0);
    ASSERT_NE(pclCtx, nullptr);
    Garde(pclCtx);
    // The context copy is evaluated without a check of its own, so it must arrive ready for use.
    pclCtx->Evalue(&b);
    EXPECT_EQ(sTexte(b), L"c");
    EXPECT_TRUE(bEgaux(pclCtx, pclAutre));
}
