// The key-range selector: the ranges and bounds it finds in conditions over
// a table of the engine stand-in, dumped as text, range after range.
#include <gtest/gtest.h>

#include <stdexcept>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "sql/filter/Borne.h"
#include "base/containers/HashTableBounce.h"
#include "sql/acces/DataAccessProxy.h"
#include "sql/filter/Condition.h"
#include "sql/filter/ConditionCleComp.h"
#include "sql/filter/Interval.h"
#include "sql/filter/PreFilter.h"
#include "sql/filter/detail/NomsFiltre.h"
#include "sql/filter/tests/ItemDataNeutre.h"
#include "sql/filter/tests/FixtureTableFiltre.h"
#include "sql/noeuds/tests/ItemTexte5.h"
#include "sql/predicats/OpIn.h"
#include "sql/operandes/InfoSelectPartiel.h"
#include "sql/operandes/TableauTri.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/TableHints.h"

namespace {

class PreFilter : public CFixtureTableFiltre {
protected:
    void SetUp() override { Charge50(""); }
    // Table T of 50 records with the further keys given.
    void Charge50(const std::string& sAutresCles) {
        CFixtureNoeuds::SetUp();
        ASSERT_NO_FATAL_FAILURE(ChargeT(50, sAutresCles));
    }
    // A column of table T bound to the stand-in, or of another table; of
    // the fixture's statement unless another is given.
    COpColonne* C(const wchar_t* pszNom, const wchar_t* pszTable = L"T", ICommandeForOp* piRequete = nullptr) {
        auto* pcl = new COpColonne(CColonne(pszTable, pszNom, -1, {}, {}), piRequete ? piRequete : &m_requete);
        pcl->SetTypeNQ(NQTYPE_I8);
        if (!wcscmp(pszTable, L"T")) pcl->xpiInitItemData(m_pAcces);
        return pcl;
    }
    COpExpression* N(int n) { return Lit(Entier(n)); }
    COpExpression* E(int eOp, COpExpression* a, COpExpression* b) { return Op(eOp, a, b); }

    static std::wstring sCote(eOPEXPRESSION e, COpExpression* pcl) {
        if (e == OPNULL) return L"-";
        std::wstring s = e == OPEGAL ? L"=" : e == OPINFERIEUR ? L"<" : e == OPINFERIEUREGAL ? L"<="
                       : e == OPSUPERIEUR ? L">" : e == OPSUPERIEUREGAL ? L">=" : e == OPIN ? L"IN" : L"?";
        if (!pcl || e == OPIN) return s;
        if (pcl->eGetOp() == OPCOL) return s + static_cast<COpColonne*>(pcl)->clGetColonne().pszGetAlias() + L"." +
                                          static_cast<COpColonne*>(pcl)->clGetColonne().pszGetNom();
        CAny* v = pcl->pclGetValeur();
        return s + (v ? sTexte(*v) : L"?");
    }
    // "A =1 =1, B >2 -" per range, ranges separated by " ; ", an empty
    // range marked "!".
    static std::wstring sDump(const CPreFilter& f) {
        std::wstring s;
        for (int r = 0; r < f.nGetNbPlage(); ++r) {
            if (r) s += L" ; ";
            if (f.bPlageVide(r)) s += L"!";
            for (int i = f.nGetDebutPlage(r); i < f.nGetFinPlage(r); ++i) {
                const CBorne* b = f.pclGetBorne(i);
                if (i > f.nGetDebutPlage(r)) s += L", ";
                s += b->pszGetNomColonne();
                s += L" " + sCote(b->eGetOpInf(), b->pclGetExpInf()) + L" " + sCote(b->eGetOpSup(), b->pclGetExpSup());
                EXPECT_EQ(b->nGetPlage(), r);
            }
        }
        return s;
    }
    // Random conditions: the ranges keep every record SQLite selects.
    void VerifieAleatoire(unsigned nGraine, int nConditions);
    std::wstring sAnalyse(COpExpression* pcl, int bModeFiltre = 0, bool* pbPlusieurs = nullptr) {
        Garde(pcl);
        CPreFilter f(pcl, bModeFiltre, 0, nullptr);
        const bool b = f.vxLanceRecherche(m_pAcces, nullptr);
        if (pbPlusieurs) *pbPlusieurs = b;
        EXPECT_EQ(b, f.nGetNbPlage() > 1);
        return sDump(f);
    }
};

TEST_F(PreFilter, RangesAndBoundsOfConditions) {
    struct Cas { const char* psz; COpExpression* pcl; const wchar_t* pszAttendu; } cas[] = {
        {"A = 1 OR A = 2", E(OPOR, E(OPEGAL, C(L"A"), N(1)), E(OPEGAL, C(L"A"), N(2))), L"A =1 =1 ; A =2 =2"},
        {"A = 1 AND B = 2", E(OPAND, E(OPEGAL, C(L"A"), N(1)), E(OPEGAL, C(L"B"), N(2))), L"A =1 =1, B =2 =2"},
        {"(A = 1 OR A = 2) AND B = 3",
         E(OPAND, E(OPOR, E(OPEGAL, C(L"A"), N(1)), E(OPEGAL, C(L"A"), N(2))), E(OPEGAL, C(L"B"), N(3))),
         L"A =1 =1 ; A =2 =2, B =3 =3"},
        {"A > 5 AND A > 7", E(OPAND, E(OPSUPERIEUR, C(L"A"), N(5)), E(OPSUPERIEUR, C(L"A"), N(7))), L"A >7 -"},
        {"A >= 5 AND A > 5", E(OPAND, E(OPSUPERIEUREGAL, C(L"A"), N(5)), E(OPSUPERIEUR, C(L"A"), N(5))), L"A >5 -"},
        {"A > 1 AND A < 5 AND A <= 4",
         E(OPAND, E(OPAND, E(OPSUPERIEUR, C(L"A"), N(1)), E(OPINFERIEUR, C(L"A"), N(5))),
           E(OPINFERIEUREGAL, C(L"A"), N(4))),
         L"A >1 <=4"},
        {"A < 3 AND A > 5", E(OPAND, E(OPINFERIEUR, C(L"A"), N(3)), E(OPSUPERIEUR, C(L"A"), N(5))),
         L"!A - <3, A >5 -"},
        {"(A < 3 AND A > 5) OR B = 1",
         E(OPOR, E(OPAND, E(OPINFERIEUR, C(L"A"), N(3)), E(OPSUPERIEUR, C(L"A"), N(5))), E(OPEGAL, C(L"B"), N(1))),
         L"B =1 =1"},
        {"A = 3 AND A = 4", E(OPAND, E(OPEGAL, C(L"A"), N(3)), E(OPEGAL, C(L"A"), N(4))), L"!A =3 =3"},
        // <> gives the key on A read whole, which the merge of A's bounds
        // narrows to A = 3.
        {"A = 3 AND A <> 4", E(OPAND, E(OPEGAL, C(L"A"), N(3)), E(OPDIFFERENT, C(L"A"), N(4))), L"A =3 =3"},
        {"A = 2 AND A >= 1", E(OPAND, E(OPEGAL, C(L"A"), N(2)), E(OPSUPERIEUREGAL, C(L"A"), N(1))), L"A =2 =2"},
        {"2 < A (mirrored)", E(OPINFERIEUR, N(2), C(L"A")), L"A >2 -"},
        {"A + 1 = 3 AND B = 2", E(OPAND, E(OPEGAL, E(OPPLUS, C(L"A"), N(1)), N(3)), E(OPEGAL, C(L"B"), N(2))),
         L"A >= <=, B =2 =2"},
        {"A + 1 = 3 alone: nothing to read by", E(OPEGAL, E(OPPLUS, C(L"A"), N(1)), N(3)), L""},
        {"A = 3 + 1", E(OPEGAL, C(L"A"), E(OPPLUS, N(3), N(1))), L"A =4 =4"},
        {"X = 1: no key", E(OPEGAL, C(L"X"), N(1)), L"X =1 =1"},
        {"A = 1 AND X = 2", E(OPAND, E(OPEGAL, C(L"A"), N(1)), E(OPEGAL, C(L"X"), N(2))), L"A =1 =1"},
        {"A = 1 OR X = 2: the table read whole", E(OPOR, E(OPEGAL, C(L"A"), N(1)), E(OPEGAL, C(L"X"), N(2))),
         L"X =2 =2"},
        {"U.B = A: a join, on this table's column", E(OPEGAL, C(L"B", L"U"), C(L"A")), L"A =U.B =U.B"},
        {"U.B = 3 AND A = 1: another table's condition adds nothing",
         E(OPAND, E(OPEGAL, C(L"B", L"U"), N(3)), E(OPEGAL, C(L"A"), N(1))), L"A =1 =1"},
        {"false", N(0), L"!"},
        // The right branch of an OR is never ANDed with the left one, even
        // when the left one only tightened a bound or gave none here.
        {"ID >= 3 AND (ID > 7 OR A = 1)",
         E(OPAND, E(OPSUPERIEUREGAL, C(L"ID"), N(3)), E(OPOR, E(OPSUPERIEUR, C(L"ID"), N(7)), E(OPEGAL, C(L"A"), N(1)))),
         L"ID >7 - ; A =1 =1"},
        {"U.B = 3 OR A = 1: the table read whole", E(OPOR, E(OPEGAL, C(L"B", L"U"), N(3)), E(OPEGAL, C(L"A"), N(1))),
         L""},
    };
    for (const Cas& c : cas) EXPECT_EQ(sAnalyse(c.pcl), c.pszAttendu) << c.psz;
}

TEST_F(PreFilter, InListsAndFilterMode) {
    // Filter mode keeps key-less bounds and orders each range's bounds on a
    // column by low value.
    bool bPlusieurs = false;
    EXPECT_EQ(sAnalyse(E(OPAND, E(OPEGAL, C(L"X"), N(1)), E(OPEGAL, C(L"A"), N(1))), 1, &bPlusieurs),
              L"X =1 =1, A =1 =1");
    EXPECT_FALSE(bPlusieurs);
    EXPECT_EQ(sAnalyse(E(OPOR, E(OPEGAL, C(L"A"), N(2)), E(OPEGAL, C(L"X"), N(1))), 1, &bPlusieurs),
              L"A =2 =2 ; X =1 =1");
    EXPECT_TRUE(bPlusieurs);
}

TEST_F(PreFilter, JoinBoundsAndReferences) {
    COpExpression* pcl = Garde(E(OPEGAL, C(L"B", L"U"), C(L"A")));
    const int nAvant = m_requete.m_nReferences;
    {
        CPreFilter f(pcl, 0, 1, nullptr);
        EXPECT_EQ(m_requete.m_nReferences, nAvant + 1);  // the statement is held
        EXPECT_TRUE(f.bEvaluable());
        f.vxLanceRecherche(m_pAcces, nullptr);
        ASSERT_EQ(f.nGetNbBorne(), 1);
        EXPECT_TRUE(f.pclGetBorne(0)->bFlag(CBorne::FLAG_JOINTURE));
        EXPECT_FALSE(f.pclGetBorne(0)->bFlag(CBorne::FLAG_CONSTANTE));
        EXPECT_FALSE(f.bCleFixe());  // no counted key to fix
    }
    EXPECT_EQ(m_requete.m_nReferences, nAvant);
    // A join read on one bound of the best key is on a fixed key; two
    // bounds are not.
    struct Cas { COpExpression* pcl; bool bFixe; } cas[] = {
        {E(OPEGAL, C(L"ID"), N(3)), true},
        {E(OPAND, E(OPEGAL, C(L"ID"), N(3)), E(OPEGAL, C(L"B"), N(3))), false},
    };
    for (const Cas& c : cas) {
        CPreFilter f(Garde(c.pcl), 0, 1, nullptr);
        f.vxLanceRecherche(m_pAcces, nullptr);
        EXPECT_EQ(f.bCleFixe(), c.bFixe);
    }
}

// An 8-bit text key runs in code page byte order, a comparison of an 8-bit
// with a wide text in code point order: such an inequality gives no range
// on the 8-bit key (read whole), equality keeps its range, and a wide key
// keeps every range.
TEST_F(PreFilter, EightBitKeyRangedByAWideText) {
    auto T = [&](const wchar_t* pszNom, const wchar_t* pszTable, eNQTYPES e) {
        COpColonne* pcl = C(pszNom, pszTable);
        pcl->SetTypeNQ(e);
        return pcl;
    };
    struct Cas { const char* psz; COpExpression* pcl; const wchar_t* pszAttendu; } cas[] = {
        {"8-bit A < wide U.B", E(OPINFERIEUR, T(L"A", L"T", NQTYPE_TEXTE), T(L"B", L"U", NQTYPE_TEXTE_UNICODE)),
         L""},
        {"wide U.B >= 8-bit A (mirrored)",
         E(OPSUPERIEUREGAL, T(L"B", L"U", NQTYPE_TEXTE_UNICODE), T(L"A", L"T", NQTYPE_TEXTE)), L""},
        {"8-bit A > wide memo U.B", E(OPSUPERIEUR, T(L"A", L"T", NQTYPE_TEXTE), T(L"B", L"U", NQTYPE_MEMO_UNICODE)),
         L""},
        {"8-bit A = wide U.B", E(OPEGAL, T(L"A", L"T", NQTYPE_TEXTE), T(L"B", L"U", NQTYPE_TEXTE_UNICODE)),
         L"A =U.B =U.B"},
        {"8-bit A < 8-bit U.B", E(OPINFERIEUR, T(L"A", L"T", NQTYPE_TEXTE), T(L"B", L"U", NQTYPE_TEXTE)),
         L"A - <U.B"},
        {"wide A < 8-bit U.B", E(OPINFERIEUR, T(L"A", L"T", NQTYPE_TEXTE_UNICODE), T(L"B", L"U", NQTYPE_TEXTE)),
         L"A - <U.B"},
        {"8-bit A < wide U.B AND ID = 3",
         E(OPAND, E(OPINFERIEUR, T(L"A", L"T", NQTYPE_TEXTE), T(L"B", L"U", NQTYPE_TEXTE_UNICODE)),
           E(OPEGAL, C(L"ID"), N(3))),
         L"A >= <=, ID =3 =3"},
    };
    for (const Cas& c : cas) EXPECT_EQ(sAnalyse(c.pcl), c.pszAttendu) << c.psz;
}

// IN lists become one range per value with a copy of the range's other
// bounds; a value the other bounds exclude leaves no range; a list whose
// values, doubled, reach what the other bounds let be read is dropped.
TEST_F(PreFilter, InListsExpandedIntoRanges) {
    auto In = [&](COpColonne* pcl, std::initializer_list<int> l, int bNon = 0) {
        auto* p = new COpIn(pcl, bNon, &m_requete);
        for (int n : l) p->AjouteItem(N(n));
        if (bNon) p->SetFlagsB(COpExpression::FLAGB_NEGATION);
        return p;
    };
    struct Cas { const char* psz; COpExpression* pcl; const wchar_t* pszAttendu; } cas[] = {
        {"A IN (3, 1)", In(C(L"A"), {3, 1}), L"A =3 =3 ; A =1 =1"},
        // Three ranges of B = 3 AND A = k; folding then reads the first two
        // by A (5 records each) rather than B (10).
        {"A IN (1, 2, 3) AND B = 3", E(OPAND, In(C(L"A"), {1, 2, 3}), E(OPEGAL, C(L"B"), N(3))),
         L"A =1 =1 ; A =2 =2 ; B =3 =3, A =3 =3"},
        {"A IN (1, 2) AND A > 1", E(OPAND, In(C(L"A"), {1, 2}), E(OPSUPERIEUR, C(L"A"), N(1))), L"A =2 =2"},
        {"A NOT IN (5) AND A < 9", E(OPAND, In(C(L"A"), {5}, 1), E(OPINFERIEUR, C(L"A"), N(9))),
         L"A - <5 ; A >5 <9"},
        {"B = 3 AND A IN (1, 2, 3, 4, 5): 10 >= 9 records of B = 3",
         E(OPAND, E(OPEGAL, C(L"B"), N(3)), In(C(L"A"), {1, 2, 3, 4, 5})), L"B =3 =3"},
        {"A IN (1 .. 25) alone: 50 >= 50 records, the key read whole",
         In(C(L"A"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}),
         L"A >= <="},
        {"A > 1 OR A > 5", E(OPOR, E(OPSUPERIEUR, C(L"A"), N(1)), E(OPSUPERIEUR, C(L"A"), N(5))), L"A >1 -"},
        {"A < 1 OR A > 5", E(OPOR, E(OPINFERIEUR, C(L"A"), N(1)), E(OPSUPERIEUR, C(L"A"), N(5))),
         L"A - <1 ; A >5 -"},
    };
    for (const Cas& c : cas) EXPECT_EQ(sAnalyse(c.pcl), c.pszAttendu) << c.psz;
}

// Too many combinations: the longer list goes, a NOT IN before any IN.
// Ranges sharing bounds on a column: one range of the shared bounds when
// that column is cheapest, else the shared bounds go from both.
TEST_F(PreFilter, RangesFolded) {
    struct Cas { const char* psz; COpExpression* pcl; const wchar_t* pszAttendu; } cas[] = {
        {"(A = 1 AND B = 2) OR (A = 1 AND ID > 40): A (10) against B and ID (20)",
         E(OPOR, E(OPAND, E(OPEGAL, C(L"A"), N(1)), E(OPEGAL, C(L"B"), N(2))),
           E(OPAND, E(OPEGAL, C(L"A"), N(1)), E(OPSUPERIEUR, C(L"ID"), N(40)))),
         L"A =1 =1"},
        {"(A = 1 AND ID = 3) OR (A = 1 AND ID = 13): ID (2) cheaper than A (10)",
         E(OPOR, E(OPAND, E(OPEGAL, C(L"A"), N(1)), E(OPEGAL, C(L"ID"), N(3))),
           E(OPAND, E(OPEGAL, C(L"A"), N(1)), E(OPEGAL, C(L"ID"), N(13)))),
         L"ID =3 =3 ; ID =13 =13"},
        {"(A = 1 AND B = 2) OR (A = 2 AND B = 2): A differs, B (20) against A (10)",
         E(OPOR, E(OPAND, E(OPEGAL, C(L"A"), N(1)), E(OPEGAL, C(L"B"), N(2))),
           E(OPAND, E(OPEGAL, C(L"A"), N(2)), E(OPEGAL, C(L"B"), N(2)))),
         L"A =1 =1 ; A =2 =2"},
    };
    for (const Cas& c : cas) EXPECT_EQ(sAnalyse(c.pcl), c.pszAttendu) << c.psz;
}

TEST_F(PreFilter, InCombinationsCapped) {
    struct CPreFilterOuvert final : public CPreFilter {
        CPreFilterOuvert() = default;
        void Ajoute(CBorne* b) { m_tabBorne.push_back(b); }
        void Limite() { __LimiteIn(0); }
        void Reduit() { __xReduitBorne(); }
    };
    auto In = [&](const wchar_t* pszCol, int n, int bNon) {
        auto* p = new COpIn(C(pszCol), bNon, &m_requete);
        for (int i = 0; i < n; ++i) p->AjouteItem(N(i));
        if (bNon) p->SetFlagsB(COpExpression::FLAGB_NEGATION);
        auto* b = new CBorne(static_cast<COpColonne*>(p->pclGetOperande1()));
        b->SetInf(OPIN, Garde(p));
        return b;
    };
    struct Cas { int n1, bNon1, n2, bNon2; const wchar_t* pszReste; } cas[] = {
        {100, 0, 200, 0, L"A"}, {200, 0, 100, 0, L"B"}, {100, 0, 200, 1, L"A"}, {300, 1, 100, 0, L"B"},
        {50, 0, 100, 0, nullptr},  // 5000 combinations: both stay
    };
    for (const Cas& c : cas) {
        CPreFilterOuvert f;
        f.Ajoute(In(L"A", c.n1, c.bNon1));
        f.Ajoute(In(L"B", c.n2, c.bNon2));
        f.Limite();
        if (!c.pszReste) {
            EXPECT_EQ(f.nGetNbBorne(), 2);
            continue;
        }
        ASSERT_EQ(f.nGetNbBorne(), 1);
        EXPECT_STREQ(f.pclGetBorne(0)->pszGetNomColonne(), c.pszReste);
    }
    // Bounds of one column whose values were not known when they were
    // added: overlapping ones reduce to their common part, disjoint ones
    // stay side by side.
    struct CasR { int a1, b1, a2, b2; const wchar_t* pszAttendu; } casR[] = {
        {1, 5, 3, 8, L"A >3 <5"}, {1, 2, 5, 6, L"A >1 <2, A >5 <6"}, {1, 9, 3, 4, L"A >3 <4"},
    };
    for (const CasR& c : casR) {
        CPreFilterOuvert f;
        for (auto [a, b] : {std::pair{c.a1, c.b1}, std::pair{c.a2, c.b2}}) {
            auto* p = new CBorne(Garde(C(L"A")));
            p->SetInf(OPSUPERIEUR, Garde(N(a)));
            p->SetSup(OPINFERIEUR, Garde(N(b)));
            f.Ajoute(p);
        }
        for (int i = 0; i < 2; ++i) f.pclGetBorne(i)->pclGetExpInf()->bEvalue();
        f.Reduit();
        EXPECT_EQ(sDump(f), c.pszAttendu);
    }
}

// The property that matters: for random conditions, the records the ranges
// let through (a record passes when every bound of some non-empty range
// holds for it) include every record SQLite keeps, so that reading through
// the ranges and filtering loses nothing.
TEST_F(PreFilter, RangesNeverLoseRecords) { VerifieAleatoire(61, 400); }

void PreFilter::VerifieAleatoire(unsigned nGraine, int nConditions) {
    std::mt19937 alea(nGraine);
    const wchar_t* colonnes[] = {L"A", L"B", L"X", L"ID"};
    const int ops[] = {OPEGAL, OPINFERIEUR, OPINFERIEUREGAL, OPSUPERIEUR, OPSUPERIEUREGAL, OPDIFFERENT};
    const char* sqlOps[] = {"=", "<", "<=", ">", ">=", "<>"};
    std::function<COpExpression*(int, std::string&)> Genere = [&](int nProfondeur, std::string& sSQL) -> COpExpression* {
        const int nChoix = static_cast<int>(alea() % 10);
        if (nProfondeur > 0 && nChoix < 4) {
            std::string a, b;
            COpExpression* g = Genere(nProfondeur - 1, a);
            COpExpression* d = Genere(nProfondeur - 1, b);
            const bool bEt = nChoix < 2;
            sSQL = "(" + a + (bEt ? " AND " : " OR ") + b + ")";
            return E(bEt ? OPAND : OPOR, g, d);
        }
        if (nProfondeur > 0 && nChoix == 9) {
            std::string a;
            COpExpression* g = Genere(nProfondeur - 1, a);
            sSQL = "NOT (" + a + ")";
            return E(OPNOT, g, nullptr);
        }
        const int c = static_cast<int>(alea() % 4);
        const std::string sCol(colonnes[c], colonnes[c] + wcslen(colonnes[c]));
        if (nChoix == 4) {
            auto* p = new COpIn(C(colonnes[c]), 0, &m_requete);
            const int bNon = static_cast<int>(alea() % 3) == 0;
            if (bNon) p->SetFlagsB(COpExpression::FLAGB_NEGATION);
            sSQL = sCol + (bNon ? " NOT IN (" : " IN (");
            const int n = 1 + static_cast<int>(alea() % 3);
            for (int i = 0; i < n; ++i) {
                const int v = static_cast<int>(alea() % 12);
                p->AjouteItem(N(v));
                sSQL += (i ? ", " : "") + std::to_string(v);
            }
            sSQL += ")";
            return p;
        }
        const int o = static_cast<int>(alea() % 6), v = static_cast<int>(alea() % 12);
        sSQL = sCol + " " + sqlOps[o] + " " + std::to_string(v);
        return E(ops[o], C(colonnes[c]), N(v));
    };
    auto Valeur = [&](const wchar_t* pszCol) {
        CAny v;
        m_pAcces->piGetItemData(pszCol)->bGetValeur(&v, -1, 0);
        int64_t n = 0;
        v.nGetINT_64(&n);
        return n;
    };
    auto Entier64 = [](CAny* p) {
        int64_t n = 0;
        p->nGetINT_64(&n);
        return n;
    };
    for (int k = 0; k < nConditions; ++k) {
        std::string sSQL;
        COpExpression* pcl = Garde(Genere(3, sSQL));
        CPreFilter f(pcl, k % 2, 0, nullptr);
        f.vxLanceRecherche(m_pAcces, nullptr);
        std::set<int64_t> lus;
        for (m_pAcces->xParseFirst(L"ID", 0); !m_pAcces->bGetHEnDehors(); m_pAcces->xParseNext(L"ID", 0, 0)) {
            bool bPasse = f.nGetNbBorne() == 0 && !f.bPlageVide(0);
            for (int r = 0; r < f.nGetNbPlage() && !bPasse; ++r) {
                if (f.bPlageVide(r)) continue;
                bool bToutes = true;
                for (int i = f.nGetDebutPlage(r); i < f.nGetFinPlage(r) && bToutes; ++i) {
                    CBorne* b = f.pclGetBorne(i);
                    ASSERT_NE(b->eGetOpInf(), OPIN) << sSQL;
                    // Only a key bounds what is read (X is no key).
                    if (!wcscmp(b->pszGetNomColonne(), L"X")) continue;
                    const int64_t v = Valeur(b->pszGetNomColonne());
                    if (CAny* l = b->pclGetValInf())
                        bToutes = b->eGetOpInf() == OPSUPERIEUR ? v > Entier64(l) : v >= Entier64(l);
                    if (CAny* h = b->pclGetValSup(); h && bToutes)
                        bToutes = b->eGetOpSup() == OPINFERIEUR ? v < Entier64(h) : v <= Entier64(h);
                }
                bPasse = bToutes;
            }
            if (bPasse) lus.insert(Valeur(L"ID"));
        }
        const std::set<int64_t> attendu = SQLite(sSQL);
        for (int64_t id : attendu) {
            EXPECT_TRUE(lus.count(id)) << sSQL << " (filter mode " << k % 2 << ") loses record " << id;
            if (!lus.count(id)) break;
        }
    }
}

// The traversal key: the candidate with the fewest records (A has 5 records
// per value, B 10, ID 1); index hints keep their key; a scan when the
// estimate nears the whole table.
TEST_F(PreFilter, TraversalKeyAndEstimates) {
    struct Cas {
        const char* psz;
        COpExpression* pcl;
        const wchar_t* pszHint;
        const wchar_t* pszCle;
        int64_t nPremier, nTotal;
        bool bSequentiel;
    } cas[] = {
        {"A = 5 AND B = 3", E(OPAND, E(OPEGAL, C(L"A"), N(5)), E(OPEGAL, C(L"B"), N(3))), nullptr, L"A", 5, 5, false},
        {"B = 3 AND A = 5", E(OPAND, E(OPEGAL, C(L"B"), N(3)), E(OPEGAL, C(L"A"), N(5))), nullptr, L"A", 5, 5, false},
        // A is no usable key under the hint: its bound goes.
        {"A = 5 AND B = 3, FORCE INDEX (B)", E(OPAND, E(OPEGAL, C(L"A"), N(5)), E(OPEGAL, C(L"B"), N(3))), L"B", L"B",
         10, 10, false},
        {"B = 3 AND ID > 45", E(OPAND, E(OPEGAL, C(L"B"), N(3)), E(OPSUPERIEUR, C(L"ID"), N(45))), nullptr, L"ID", 5,
         5, false},
        {"A = 1 OR A = 2", E(OPOR, E(OPEGAL, C(L"A"), N(1)), E(OPEGAL, C(L"A"), N(2))), nullptr, L"A", 5, 10, false},
        {"ID >= 30: 21 records, 57 > 50", E(OPSUPERIEUREGAL, C(L"ID"), N(30)), nullptr, L"ID", 21, 21, true},
        {"ID > 45: 5 records", E(OPSUPERIEUR, C(L"ID"), N(45)), nullptr, L"ID", 5, 5, false},
        {"X = 1: no bound on a key, the file's records", E(OPEGAL, C(L"X"), N(1)), nullptr, L"", -1, 50, false},
    };
    for (const Cas& c : cas) {
        Garde(c.pcl);
        CTableHints* pclHints = nullptr;
        if (c.pszHint) {
            pclHints = new CTableHints;
            pclHints->AddRef();
            pclHints->AjouteForceIndex(c.pszHint, CInfoToken());
        }
        CPreFilter f(c.pcl, 0, 0, pclHints);
        f.vxLanceRecherche(m_pAcces, nullptr);
        EXPECT_EQ(std::wstring(f.pszGetCleParcours()), c.pszCle) << c.psz;
        EXPECT_EQ(f.llGetNbEnr(), c.nPremier) << c.psz;
        EXPECT_EQ(f.llGetNbEnrTotal(), c.nTotal) << c.psz;
        EXPECT_EQ(f.bParcoursSequentiel(), c.bSequentiel) << c.psz;
        EXPECT_TRUE(f.bIsGoodKey(c.pszCle)) << c.psz;
        if (pclHints) pclHints->dwRelease();
    }
    // A join condition is never read by a scan; a candidate within 1000
    // records of the best is a good key.
    COpExpression* pcl = Garde(E(OPAND, E(OPSUPERIEUREGAL, C(L"ID"), N(1)), E(OPEGAL, C(L"A"), C(L"B", L"U"))));
    CPreFilter f(pcl, 0, 1, nullptr);
    f.vxLanceRecherche(m_pAcces, nullptr);
    EXPECT_FALSE(f.bParcoursSequentiel());
    EXPECT_TRUE(f.bIsGoodKey(L"ID"));
    EXPECT_FALSE(f.bIsGoodKey(L"B"));  // no candidate of that name
}

// While the older optimizer runs its pass, the estimates of all ranges
// choose the best key: A counts 5 records in its first range but 15 in
// its three, B 10 in its one; otherwise the first range's counts choose.
// (Reading a range later chooses again over that range's bounds.)
TEST_F(PreFilter, OptimisationPassWeighsAllRanges) {
    struct CPreFilterEstimes final : public CPreFilter {
        using CPreFilter::CPreFilter;
        void Estime(IDataAccess* pi) { _xCalculStat(pi); }
    };
    for (bool bPasse : {false, true}) {
        COpExpression* pcl = Garde(E(OPOR, E(OPOR, E(OPAND, E(OPEGAL, C(L"A"), N(1)), E(OPEGAL, C(L"B"), N(4))),
                                             E(OPEGAL, C(L"A"), N(2))),
                                     E(OPEGAL, C(L"A"), N(3))));
        m_requete.SetPasseOptimisation(bPasse);
        CPreFilterEstimes f(pcl, 0, 0, nullptr);
        f.vxLanceRecherche(m_pAcces, nullptr);
        EXPECT_EQ(std::wstring(f.pszGetCleParcours()), L"A") << bPasse;  // range 0: A = 1 reads 5
        f.Estime(m_pAcces);
        m_requete.SetPasseOptimisation(false);
        EXPECT_EQ(std::wstring(f.pszGetCleParcours()), bPasse ? L"B" : L"A") << bPasse;
        EXPECT_EQ(f.llGetNbEnrTotal(), 15) << bPasse;  // each range's cheapest column
    }
}

// Counts the engine gives by key name, over a million records: the key
// choice follows them, index hints overrule them, a long IN list is counted
// on its first 1000 values and scaled, a key within 999 records of the best
// is a good key and one 1000 above is not.
TEST_F(PreFilter, KeyChoiceOnEngineCounts) {
    struct CAccesComptes final : public IDataAccessProxy {
        explicit CAccesComptes(IDataAccess* pi) : IDataAccessProxy(pi) {}
        int64_t vxllStatNbRecordRange(const wchar_t* pszCle, const CAny*, ESTATEQ, const CAny*, ESTATEQ, ESTATINC, int,
                                      int) override {
            for (const auto& [sNom, n] : comptes)
                if (!wcscasecmp(sNom.c_str(), pszCle)) return n;
            return -1;
        }
        int64_t xllHNbEnr(unsigned, unsigned) override { return 1000000; }
        std::vector<std::pair<std::wstring, int64_t>> comptes;
    } acces(m_pAcces);
    struct Cas { int64_t nA, nB; const wchar_t* pszHint; const wchar_t* pszCle; } cas[] = {
        {40, 10, nullptr, L"B"}, {10, 40, nullptr, L"A"}, {40, 10, L"A", L"A"}, {10, 10, nullptr, L"A"},
    };
    for (const Cas& c : cas) {
        acces.comptes = {{L"A", c.nA}, {L"B", c.nB}, {L"ID", 999999}};
        COpExpression* pcl = Garde(E(OPAND, E(OPEGAL, C(L"A"), N(5)), E(OPSUPERIEUR, C(L"B"), N(3))));
        CTableHints* pclHints = nullptr;
        if (c.pszHint) {
            pclHints = new CTableHints;
            pclHints->AddRef();
            pclHints->AjouteForceIndex(c.pszHint, CInfoToken());
        }
        CPreFilter f(pcl, 1, 0, pclHints);  // filter mode keeps bounds on keys the hints refuse
        f.vxLanceRecherche(&acces, nullptr);
        EXPECT_EQ(std::wstring(f.pszGetCleParcours()), c.pszCle) << c.nA << " " << c.nB;
        if (pclHints) pclHints->dwRelease();
    }
    acces.comptes = {{L"A", 1000}, {L"B", 1999}, {L"ID", 2000}};
    COpExpression* pcl = Garde(E(OPAND, E(OPAND, E(OPEGAL, C(L"A"), N(5)), E(OPSUPERIEUR, C(L"B"), N(3))),
                                 E(OPINFERIEUR, C(L"ID"), N(9))));
    CPreFilter f(pcl, 0, 0, nullptr);
    f.vxLanceRecherche(&acces, nullptr);
    EXPECT_EQ(std::wstring(f.pszGetCleParcours()), L"A");
    EXPECT_TRUE(f.bIsGoodKey(L"B"));    // 999 above
    EXPECT_FALSE(f.bIsGoodKey(L"ID"));  // 1000 above

    // Equal counts: the unique key ID wins over A in either order; between
    // A and B (neither unique) the first found stays.
    acces.comptes = {{L"A", 10}, {L"B", 10}, {L"ID", 10}};
    struct CasEgal { const wchar_t* psz1; const wchar_t* psz2; const wchar_t* pszCle; } egaux[] = {
        {L"A", L"ID", L"ID"}, {L"ID", L"A", L"ID"}, {L"A", L"B", L"A"}, {L"B", L"A", L"B"},
    };
    for (const CasEgal& c : egaux) {
        COpExpression* pclEgal =
            Garde(E(OPAND, E(OPSUPERIEUR, C(c.psz1), N(3)), E(OPSUPERIEUR, C(c.psz2), N(3))));
        CPreFilter g(pclEgal, 0, 0, nullptr);
        g.vxLanceRecherche(&acces, nullptr);
        EXPECT_EQ(std::wstring(g.pszGetCleParcours()), c.pszCle) << c.psz1 << " then " << c.psz2;
    }

    struct CPreFilterCompte final : public CPreFilter {
        void Compte(IDataAccess* pi, CBorne* b) { __xCalculStatBorne(pi, b); }
    } h;
    acces.comptes = {{L"A", 2}};
    auto* pclIn = Garde(new COpIn(C(L"A"), 0, &m_requete));
    for (int i = 0; i < 2500; ++i) pclIn->AjouteItem(N(i));
    CBorne b(static_cast<COpColonne*>(pclIn->pclGetOperande1()));
    b.SetInf(OPIN, pclIn);
    h.Compte(&acces, &b);
    EXPECT_EQ(b.llGetNbEnr(), 5000);  // 1000 values of 2 records, times 2.5
}

// An engine that says it keeps no statistics for a key changes no key
// choice; a bound on that key is then never judged useless.
TEST_F(PreFilter, StatisticsSwitchedOff) {
    struct CAccesStatOff final : public IDataAccessProxy {
        explicit CAccesStatOff(IDataAccess* pi) : IDataAccessProxy(pi) {}
        bool bStatAvailable(const wchar_t*) override { return false; }
    } acces(m_pAcces);
    struct Cas { COpExpression* pcl; } cas[] = {
        {E(OPAND, E(OPEGAL, C(L"A"), N(5)), E(OPEGAL, C(L"B"), N(3)))},
        {E(OPAND, E(OPEGAL, C(L"B"), N(3)), E(OPSUPERIEUR, C(L"ID"), N(45)))},
        {E(OPOR, E(OPEGAL, C(L"A"), N(1)), E(OPEGAL, C(L"B"), N(2)))},
    };
    for (const Cas& c : cas) {
        Garde(c.pcl);
        CPreFilter avec(c.pcl, 0, 0, nullptr), sans(c.pcl, 0, 0, nullptr);
        avec.vxLanceRecherche(m_pAcces, nullptr);
        sans.vxLanceRecherche(&acces, nullptr);
        EXPECT_EQ(std::wstring(sans.pszGetCleParcours()), avec.pszGetCleParcours());
        EXPECT_EQ(sans.llGetNbEnrTotal(), avec.llGetNbEnrTotal());
        EXPECT_EQ(sDump(sans), sDump(avec));
    }
    COpExpression* pcl = Garde(E(OPSUPERIEUR, C(L"ID"), N(2)));  // 48 of 50 records
    CPreFilter f(pcl, 0, 0, nullptr);
    f.vxLanceRecherche(&acces, nullptr);
    f.SupprimeFiltreInutile(&acces, nullptr);
    EXPECT_EQ(f.nGetNbBorne(), 1);
}

// Without statistics the file's record count stands in and no scan is
// decided.
TEST_F(PreFilter, WithoutStatistics) {
    struct CAccesSansStat final : public IDataAccessProxy {
        explicit CAccesSansStat(IDataAccess* pi) : IDataAccessProxy(pi) {}
        int64_t vxllStatNbRecordRange(const wchar_t*, const CAny*, ESTATEQ, const CAny*, ESTATEQ, ESTATINC, int,
                                      int) override {
            return -1;
        }
        bool bStatAvailable(const wchar_t*) override { return false; }
    } acces(m_pAcces);
    COpExpression* pcl = Garde(E(OPAND, E(OPSUPERIEUREGAL, C(L"ID"), N(1)), E(OPEGAL, C(L"A"), N(5))));
    CPreFilter f(pcl, 0, 0, nullptr);
    f.vxLanceRecherche(&acces, nullptr);
    EXPECT_TRUE(f.bStatIndisponible());
    EXPECT_EQ(f.llGetNbEnr(), 50);
    EXPECT_EQ(f.llGetNbEnrTotal(), 50);
    EXPECT_FALSE(f.bParcoursSequentiel());
    EXPECT_EQ(std::wstring(f.pszGetCleParcours()), L"ID");  // equal counts: the first key found stays
}

// With a composite key AB (A then B, B descending): equalities on its
// leading components make a composite-key condition, chosen when it counts
// fewer records than the best simple key; a non-equality before a further
// component makes none.
class PreFilterCleComposee : public PreFilter {
protected:
    void SetUp() override { Charge50("key AB A+B-\n"); }
    // A SELECT of T's columns A, B and X; the caller releases it.
    static CRequeteSelect* pclSelectABX() {
        auto* pcl = new CRequeteSelect(0, CCompatAnsiUnicode(), eOPTIMIZER_NOUVEAU, 0, 0);
        pcl->AddRef();
        for (const wchar_t* psz : {L"A", L"B", L"X"})
            pcl->AjouteColonneSelect(new CColonne(L"T", psz, -1, {}, {}), nullptr, nullptr, nullptr, 0);
        return pcl;
    }
};

TEST_F(PreFilterCleComposee, CompositeKeyChosenWhenCheaper) {
    struct Cas { const char* psz; COpExpression* pcl; int nConditions; const wchar_t* pszCle; int64_t nEnr; } cas[] = {
        {"A = 5 AND B = 0: 5 records either way, the simple key stays",
         E(OPAND, E(OPEGAL, C(L"A"), N(5)), E(OPEGAL, C(L"B"), N(0))), 1, L"A", 5},
        {"A = 5 AND B = 3: none", E(OPAND, E(OPEGAL, C(L"A"), N(5)), E(OPEGAL, C(L"B"), N(3))), 1, L"AB", 0},
        {"A = 4 AND B > 2: 5 records either way", E(OPAND, E(OPEGAL, C(L"A"), N(4)), E(OPSUPERIEUR, C(L"B"), N(2))),
         1, L"A", 5},
        {"A = 4 AND B > 4: B alone counts none", E(OPAND, E(OPEGAL, C(L"A"), N(4)), E(OPSUPERIEUR, C(L"B"), N(4))), 1,
         L"B", 0},
        {"A = 6 AND B < 1: none, B descending in AB", E(OPAND, E(OPEGAL, C(L"A"), N(6)), E(OPINFERIEUR, C(L"B"), N(1))),
         1, L"AB", 0},
        {"A = 6 AND B <= 1: 5 records", E(OPAND, E(OPEGAL, C(L"A"), N(6)), E(OPINFERIEUREGAL, C(L"B"), N(1))), 1, L"A",
         5},
        {"A > 5 AND B = 0: a range before a further component",
         E(OPAND, E(OPSUPERIEUR, C(L"A"), N(5)), E(OPEGAL, C(L"B"), N(0))), 0, L"B", 10},
        {"B = 0: no leading component", E(OPEGAL, C(L"B"), N(0)), 0, L"B", 10},
    };
    for (const Cas& c : cas) {
        Garde(c.pcl);
        CPreFilter f(c.pcl, 0, 0, nullptr);
        f.vxLanceRecherche(m_pAcces, nullptr);
        EXPECT_EQ(f.nGetNbCondCleComp(), c.nConditions) << c.psz;
        EXPECT_EQ(std::wstring(f.pszGetCleParcours()), c.pszCle) << c.psz;
        EXPECT_EQ(f.llGetNbEnr(), c.nEnr) << c.psz;
        // The composite key's count is what SQLite selects.
        if (c.nConditions && !wcscmp(c.pszCle, L"AB")) {
            const std::string sSQL = std::string(c.psz).substr(0, std::string(c.psz).find(':'));
            EXPECT_EQ(static_cast<size_t>(c.nEnr), SQLite(sSQL).size()) << c.psz;
        }
    }
}

// A SELECT whose ORDER BY the composite key AB (A ascending, B descending)
// gives: the composite key is read while it costs no more than the simple
// key, with a margin of half the smaller count when the simple key does not
// give the order itself. Counts come from the engine by key.
TEST_F(PreFilterCleComposee, CompositeKeyForTheOrderBy) {
    struct CAccesComptes final : public IDataAccessProxy {
        explicit CAccesComptes(IDataAccess* pi) : IDataAccessProxy(pi) {}
        int64_t vxllStatNbRecordRange(const wchar_t* pszCle, const CAny*, ESTATEQ, const CAny*, ESTATEQ, ESTATINC, int,
                                      int) override {
            return !wcscasecmp(pszCle, L"A") ? nA : 40;
        }
        int64_t vxllStatNbRecordRangeByIndice(unsigned, const CAny*, ESTATEQ, const CAny*, ESTATEQ, ESTATINC, int,
                                              int) override {
            return nAB;
        }
        int64_t nA = 0, nAB = 0;
    } acces(m_pAcces);
    using T = std::vector<std::pair<const wchar_t*, eSENSTRI>>;
    const auto D = eTRI_DESCENDANT, A = eTRI_ASCENDANT;
    struct Cas { const char* psz; T tabTri; int64_t nA, nAB; const wchar_t* pszCle; bool bTri; } cas[] = {
        {"ORDER BY A, B DESC, equal counts", {{L"A", A}, {L"B", D}}, 10, 10, L"AB", true},
        {"ORDER BY A, B DESC, within the margin", {{L"A", A}, {L"B", D}}, 10, 15, L"AB", true},
        {"ORDER BY A, B DESC, beyond the margin", {{L"A", A}, {L"B", D}}, 10, 16, L"A", false},
        {"ORDER BY A DESC, B: the key read backward", {{L"A", D}, {L"B", A}}, 10, 12, L"AB", true},
        {"ORDER BY A: A gives the order, no margin", {{L"A", A}}, 10, 11, L"A", false},
        {"ORDER BY A: equal counts", {{L"A", A}}, 10, 10, L"AB", true},
        {"ORDER BY B DESC: A fixed by its equality", {{L"B", D}}, 10, 15, L"AB", true},
        {"ORDER BY A, B: no key gives it, cheaper by count", {{L"A", A}, {L"B", A}}, 10, 5, L"AB", false},
        {"ORDER BY A, B: no key gives it", {{L"A", A}, {L"B", A}}, 10, 11, L"A", false},
        {"ORDER BY X: no key gives it", {{L"X", A}}, 10, 11, L"A", false},
        {"no ORDER BY", {}, 10, 11, L"A", false},
    };
    for (const Cas& c : cas) {
        CRequeteSelect* pclSelect = pclSelectABX();
        for (const auto& [psz, eSens] : c.tabTri)
            pclSelect->AjouteSpecificationTri(!wcscmp(psz, L"A") ? 1 : !wcscmp(psz, L"B") ? 2 : 3, eSens, nullptr);
        const auto Col = [&](const wchar_t* psz) { return C(psz, L"T", pclSelect); };
        const auto Op = [&](int eOp, COpExpression* a, COpExpression* b) {
            return new COpExpression(static_cast<eOPEXPRESSION>(eOp), a, b, pclSelect);
        };
        // A = 4 AND B > 2, in the statement
        COpExpression* pcl = Op(OPAND, Op(OPEGAL, Col(L"A"), N(4)), Op(OPSUPERIEUR, Col(L"B"), N(2)));
        pcl->AddRef();
        acces.nA = c.nA;
        acces.nAB = c.nAB;
        {
            CPreFilter f(pcl, 0, 0, nullptr);
            f.vxLanceRecherche(&acces, nullptr);
            EXPECT_EQ(std::wstring(f.pszGetCleParcours()), c.pszCle) << c.psz;
            EXPECT_EQ(f.bCleCompTri(), c.bTri) << c.psz;
            // A key other than the ORDER BY one is no good key then.
            if (c.bTri) EXPECT_FALSE(f.bIsGoodKey(L"A")) << c.psz;
        }
        pcl->dwRelease();
        pclSelect->dwRelease();
    }
}

// The keys a SELECT names for its ORDER BY over T (keys ID, A, B and AB:
// A ascending, B descending): one plain column gives its simple key, several
// give the composite keys whose components follow them in one direction.
TEST_F(PreFilterCleComposee, KeysThatGiveTheOrderBy) {
    using T = std::vector<std::pair<int, eSENSTRI>>;  // SELECT column (from 1), sense
    const auto D = eTRI_DESCENDANT, A = eTRI_ASCENDANT;
    struct Cas { const char* psz; T tabTri; bool bColonne; const wchar_t* pszSimple; const wchar_t* pszComp; } cas[] = {
        {"A", {{1, A}}, true, L"A", L"AB"},
        {"X: no key", {{3, A}}, true, nullptr, nullptr},
        {"A, B DESC", {{1, A}, {2, D}}, true, nullptr, L"AB"},
        {"A DESC, B: backward", {{1, D}, {2, A}}, true, nullptr, L"AB"},
        {"A, B: two directions", {{1, A}, {2, A}}, true, nullptr, nullptr},
        {"B, A: not the components' order", {{2, A}, {1, D}}, true, nullptr, nullptr},
        {"A, B DESC, X: more keys than components", {{1, A}, {2, D}, {3, A}}, true, nullptr, nullptr},
        {"an expression", {{4, A}}, false, nullptr, nullptr},
        {"no ORDER BY", {}, false, nullptr, nullptr},
    };
    for (const Cas& c : cas) {
        CRequeteSelect* pclSelect = pclSelectABX();
        pclSelect->AjouteExpressionSelect(Garde(E(OPPLUS, C(L"A"), N(1))), L"E", nullptr, nullptr, 0);
        for (const auto& [n, eSens] : c.tabTri) pclSelect->AjouteSpecificationTri(n, eSens, nullptr);
        EXPECT_EQ(pclSelect->bColonneTri(), c.bColonne) << c.psz;
        CXYString<wchar_t> s;
        const bool bSimple = pclSelect->bGetCleSimplePourTri(m_pAcces, &s);
        EXPECT_EQ(bSimple, c.pszSimple != nullptr) << c.psz;
        if (bSimple && c.pszSimple) EXPECT_EQ(std::wstring(s.pszGet()), c.pszSimple) << c.psz;
        unsigned nCurseur = 0;
        std::wstring sComp;
        while (pclSelect->bEnumClefCompPourTri(&nCurseur, m_pAcces, &s)) sComp += std::wstring(s.pszGet()) + L";";
        EXPECT_EQ(sComp, c.pszComp ? std::wstring(c.pszComp) + L";" : L"") << c.psz;
        pclSelect->dwRelease();
    }
}

// SELECT TOP ... ORDER BY A (or A, B DESC) over a million records: reading
// through A (or AB) in sort order is chosen when its cost (the rows asked
// plus the records read but not selected) is below the estimate by the best
// key; the bounds of several ranges are then dropped.
TEST_F(PreFilterCleComposee, TopReadInSortOrder) {
    struct CAccesComptes final : public IDataAccessProxy {
        explicit CAccesComptes(IDataAccess* pi) : IDataAccessProxy(pi) {}
        int64_t vxllStatNbRecordRange(const wchar_t* pszCle, const CAny*, ESTATEQ, const CAny*, ESTATEQ, ESTATINC, int,
                                      int) override {
            return !wcscasecmp(pszCle, L"A") ? nA : !wcscasecmp(pszCle, L"B") ? nB : 300000;
        }
        int64_t xllHNbEnr(unsigned, unsigned) override { return 1000000; }
        int64_t nA = 0, nB = 0;
    } acces(m_pAcces);
    enum { TOP, LIMIT, POURCENT, SANS } ;
    enum { B3, A3_B3, B3_OU_ID5 };
    struct Cas {
        const char* psz;
        int eCondition, ePartiel;
        bool bAB;
        int64_t nA, nB;
        const wchar_t* pszCle;
        int64_t nTotal;
        int nBornes;
    } cas[] = {
        // cost 10 + 400000 < 600000; records 10 + 400000 * 10 / 1000000
        // no bound on A: B's bound gains nothing read by A and goes
        {"TOP 10, B > 3 selects 600000", B3, TOP, false, 0, 600000, L"A", 14, 0},
        {"TOP 10, B > 3 selects 500000: 500010 is no gain", B3, TOP, false, 0, 500000, L"B", 500000, 1},
        {"LIMIT 5, 20: 25 rows", B3, LIMIT, false, 0, 600000, L"A", 35, 0},
        {"TOP 10 PERCENT", B3, POURCENT, false, 0, 600000, L"B", 600000, 1},
        {"no TOP", B3, SANS, false, 0, 600000, L"B", 600000, 1},
        // A's own estimate: cost 10 + 100000; records 10 + 100000 * 10 / 700000
        {"TOP 10, A > 3 (700000) AND B > 3", A3_B3, TOP, false, 700000, 600000, L"A", 11, 2},
        // two ranges: 600000 selected, 400000 not
        {"TOP 10, B > 3 OR ID < 5", B3_OU_ID5, TOP, false, 0, 300000, L"A", 14, 0},
        // ORDER BY A, B DESC: the composite key AB gives it
        {"TOP 10 ORDER BY A, B DESC, B > 3 selects 600000", B3, TOP, true, 0, 600000, L"AB", 14, 0},
        {"TOP 10 ORDER BY A, B DESC, B > 3 selects 500000", B3, TOP, true, 0, 500000, L"B", 500000, 1},
    };
    for (const Cas& c : cas) {
        CRequeteSelect* pclSelect = pclSelectABX();
        pclSelect->AjouteSpecificationTri(1, eTRI_ASCENDANT, nullptr);
        if (c.bAB) pclSelect->AjouteSpecificationTri(2, eTRI_DESCENDANT, nullptr);
        if (c.ePartiel == TOP) pclSelect->clGetSelectPartiel().SetSelectPartiel(eSELECTPARTIEL_TOP, 10, 0, 0);
        if (c.ePartiel == LIMIT) pclSelect->clGetSelectPartiel().SetSelectPartiel(eSELECTPARTIEL_LIMIT, 20, 5, 0);
        if (c.ePartiel == POURCENT) pclSelect->clGetSelectPartiel().SetSelectPartiel(eSELECTPARTIEL_TOP, 10, 0, 1);
        const auto Col = [&](const wchar_t* psz) { return C(psz, L"T", pclSelect); };
        const auto Op = [&](int eOp, COpExpression* a, COpExpression* b) {
            return new COpExpression(static_cast<eOPEXPRESSION>(eOp), a, b, pclSelect);
        };
        COpExpression* pcl = Op(OPSUPERIEUR, Col(L"B"), N(3));
        if (c.eCondition == A3_B3) pcl = Op(OPAND, Op(OPSUPERIEUR, Col(L"A"), N(3)), pcl);
        if (c.eCondition == B3_OU_ID5) pcl = Op(OPOR, pcl, Op(OPINFERIEUR, Col(L"ID"), N(5)));
        pcl->AddRef();
        acces.nA = c.nA;
        acces.nB = c.nB;
        {
            CPreFilter f(pcl, 0, 0, nullptr);
            f.vxLanceRecherche(&acces, nullptr);
            EXPECT_EQ(std::wstring(f.pszGetCleParcours()), c.pszCle) << c.psz;
            EXPECT_EQ(f.llGetNbEnrTotal(), c.nTotal) << c.psz;
            EXPECT_EQ(f.nGetNbBorne(), c.nBornes) << c.psz;
        }
        pcl->dwRelease();
        pclSelect->dwRelease();
    }
}

TEST_F(PreFilterCleComposee, RangesNeverLoseRecords) { VerifieAleatoire(62, 200); }

// In filter mode one composite-key condition per key stands for every
// range, counting the records of all of them; walking the ranges moves its
// bounds to the current range.
TEST_F(PreFilterCleComposee, FilterModeCompositeKeyOverRanges) {
    COpExpression* pcl = Garde(E(OPOR, E(OPAND, E(OPEGAL, C(L"A"), N(5)), E(OPEGAL, C(L"B"), N(0))),
                                 E(OPAND, E(OPEGAL, C(L"A"), N(6)), E(OPEGAL, C(L"B"), N(1)))));
    CPreFilter f(pcl, 1, 0, nullptr);
    f.vxLanceRecherche(m_pAcces, L"AB");
    ASSERT_EQ(f.nGetNbCondCleComp(), 1);
    CConditionCleComp* pclCond = f.pclGetCondCleComp(0);
    EXPECT_EQ(pclCond->llGetNbEnr(), 10);  // 5 + 5
    const std::string sPremiere = sOctets(pclCond->pclGetValMin());
    f.xPremierePlage(m_pAcces, L"AB");
    ASSERT_TRUE(f.xbPlageSuivante(m_pAcces, L"AB"));
    ASSERT_EQ(pclCond->nGetNbBorne(), 2);
    EXPECT_NE(sOctets(pclCond->pclGetValMin()), sPremiere);  // the second range's values
}

// The interval of the chosen composite key, or of a named one, is a copy.
TEST_F(PreFilterCleComposee, IntervalOfTheCompositeKey) {
    COpExpression* pcl = Garde(E(OPAND, E(OPEGAL, C(L"A"), N(5)), E(OPEGAL, C(L"B"), N(3))));
    CPreFilter f(pcl, 0, 0, nullptr);
    f.vxLanceRecherche(m_pAcces, nullptr);
    ASSERT_NE(f.pclGetCleCompChoisie(), nullptr);
    for (const wchar_t* psz : {static_cast<const wchar_t*>(nullptr), L"ab"}) {
        CInterval* pclInterval = f.xpclGetIntervalCleComp(m_pAcces, psz);
        ASSERT_NE(pclInterval, nullptr);
        EXPECT_TRUE(pclInterval->bIsActif());
        ASSERT_NE(pclInterval->pclGetValMin(), nullptr);
        EXPECT_NE(pclInterval->pclGetValMin(), f.pclGetCleCompChoisie()->pclGetValMin());
        EXPECT_EQ(sOctets(pclInterval->pclGetValMin()), sOctets(f.pclGetCleCompChoisie()->pclGetValMin()));
        pclInterval->dwRelease();
    }
    EXPECT_EQ(f.xpclGetIntervalCleComp(m_pAcces, L"A"), nullptr);
}

// Walking three ranges; the per-range candidates follow the current range.
TEST_F(PreFilter, WalkingTheRanges) {
    COpExpression* pcl = Garde(E(OPOR, E(OPOR, E(OPEGAL, C(L"A"), N(1)), E(OPSUPERIEUR, C(L"ID"), N(47))),
                                 E(OPEGAL, C(L"B"), N(2))));
    CPreFilter f(pcl, 0, 0, nullptr);
    ASSERT_TRUE(f.vxLanceRecherche(m_pAcces, nullptr));
    ASSERT_EQ(f.nGetNbPlage(), 3);
    f.xPremierePlage(m_pAcces, nullptr);
    EXPECT_EQ(std::wstring(f.pszGetCleParcours()), L"A");
    EXPECT_FALSE(f.xbPlagePrecedente(m_pAcces, nullptr));
    struct Cas { const wchar_t* pszCle; int64_t n; } cas[] = {{L"ID", 3}, {L"B", 10}};
    for (const Cas& c : cas) {
        EXPECT_TRUE(f.xbPlageSuivante(m_pAcces, nullptr));
        EXPECT_EQ(std::wstring(f.pszGetCleParcours()), c.pszCle);
        EXPECT_EQ(f.llGetNbEnr(), c.n);
    }
    EXPECT_FALSE(f.xbPlageSuivante(m_pAcces, nullptr));
    EXPECT_EQ(f.nGetPlageCourante(), 2);
    f.xChangePlage(2, m_pAcces);
    EXPECT_EQ(f.nGetPlageCourante(), 2);
    f.xChangePlage(0, m_pAcces);
    EXPECT_EQ(std::wstring(f.pszGetCleParcours()), L"A");
    f.xDernierePlage(m_pAcces, nullptr);
    EXPECT_EQ(f.nGetPlageCourante(), 2);
    EXPECT_FALSE(f.bHasConditionInverse());
    f.xReset(m_pAcces, 1, 0);
    EXPECT_EQ(f.llGetNbEnr(), 3);  // candidates of every range again: ID > 47 is the best
}

TEST_F(PreFilter, SortedRangesUselessAndContradictorySelectors) {
    // Filter mode orders the ranges on the key: no low value first.
    COpExpression* pcl = Garde(E(OPOR, E(OPOR, E(OPSUPERIEUR, C(L"A"), N(8)), E(OPINFERIEUR, C(L"A"), N(3))),
                                 E(OPEGAL, C(L"A"), N(5))));
    CPreFilter f(pcl, 1, 0, nullptr);
    f.vxLanceRecherche(m_pAcces, nullptr);
    f.TriePlage(L"a");
    EXPECT_EQ(sDump(f), L"A - <3 ; A =5 =5 ; A >8 -");
    // 50 records: a bound on the key leaves at least 45 to read (less 5).
    struct Cas { int n; bool bGarde; } cas[] = {{2, false}, {5, false}, {6, true}, {10, true}};
    for (const Cas& c : cas) {
        COpExpression* p = Garde(E(OPSUPERIEUR, C(L"ID"), N(c.n)));
        CPreFilter g(p, 0, 0, nullptr);
        g.vxLanceRecherche(m_pAcces, nullptr);
        g.SupprimeFiltreInutile(m_pAcces, nullptr);
        EXPECT_EQ(g.nGetNbBorne() == 1, c.bGarde) << "ID > " << c.n;
    }
    // Two join selectors on A that cannot both hold.
    auto Selecteur = [&](int eOp, int n) {
        COpColonne* pclA = C(L"A");
        pclA->AjouteColonne(1);
        COpExpression* p = Garde(E(eOp, pclA, N(n)));
        p->vReinitProjection();
        auto* f = new CPreFilter(p, 0, 1, nullptr);
        f->vxLanceRecherche(m_pAcces, nullptr);
        return std::unique_ptr<CPreFilter>(f);
    };
    struct CasJ { int e1, n1, e2, n2; bool bInverse; } casJ[] = {
        {OPINFERIEUR, 3, OPSUPERIEUR, 5, true},        {OPINFERIEUR, 5, OPSUPERIEUR, 5, true},
        {OPINFERIEUREGAL, 5, OPSUPERIEUREGAL, 5, false}, {OPSUPERIEUR, 5, OPINFERIEUR, 3, true},
        {OPINFERIEUR, 6, OPSUPERIEUR, 5, false},
    };
    for (const CasJ& c : casJ) {
        auto a = Selecteur(c.e1, c.n1), b = Selecteur(c.e2, c.n2);
        EXPECT_EQ(a->bConditionJointureInverse(b.get()), c.bInverse) << c.e1 << " " << c.n1 << " " << c.e2 << " " << c.n2;
    }
}

// A copy into another context has the same ranges and key, over copies of
// the bounds; a condition's copy carries a copy of its selector; copied
// join selectors still tell contradictions.
TEST_F(PreFilter, CopiesIntoAnotherContext) {
    COpExpression* pcl = Garde(E(OPOR, E(OPEGAL, C(L"A"), N(1)), E(OPAND, E(OPSUPERIEUR, C(L"ID"), N(40)),
                                                                   E(OPEGAL, C(L"B"), N(2)))));
    CCondition c(pcl, 0);
    c.xSetDataAccess(m_pAcces, 0, 0);
    c.xCreationPreFilter(0, nullptr, nullptr, nullptr);
    const CPreFilter& f = *c.pclGetPreFilter();
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    std::unique_ptr<CConditionSimple, void (*)(CConditionSimple*)> copie(
        c.vxpclCopyContext(nullptr, &table, nullptr, 0), [](CConditionSimple* p) { delete p; });
    ASSERT_NE(copie, nullptr);
    const CPreFilter* g = copie->pclGetPreFilter();
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g, &f);
    EXPECT_EQ(sDump(*g), sDump(f));
    EXPECT_EQ(std::wstring(g->pszGetCleParcours()), f.pszGetCleParcours());
    EXPECT_EQ(g->llGetNbEnrTotal(), f.llGetNbEnrTotal());
    ASSERT_EQ(g->nGetNbBorne(), f.nGetNbBorne());
    for (int i = 0; i < g->nGetNbBorne(); ++i) EXPECT_NE(g->pclGetBorne(i), f.pclGetBorne(i));
    // The copied data access is the copier's to give back.
    if (copie->piGetDataAccess() != m_pAcces) copie->piGetDataAccess()->dwRelease();
}

// Padded text values: compared with a text column stored with trailing
// spaces, a value is padded to the column's size in its node's prepared
// value; a value holding a column, or a column stored without spaces, is
// left alone.
namespace {

class CDescEspaces final : public ITableDesc, public INQDatabaseDesc {
public:
    void vRelease() override {}
    IItem* piGetItem(const wchar_t*) override { return &m_item; }
    IItem* piGetCle(int) override { return nullptr; }
    int nGetNbCle() override { return 0; }
    INQDataSourceDescription* piGetDataSourceDescription() override { return nullptr; }
    INQDatabaseDesc* piGetDatabaseDesc() override { return this; }
    bool vbParcoursSequentielDistinct() override { return false; }
    bool vbTexteFixeAvecEspaces() override { return m_bEspaces; }
    CItemTexte5 m_item;
    bool m_bEspaces = true;
};
class CAccesEspaces final : public IDataAccessProxy {
public:
    explicit CAccesEspaces(IDataAccess* pi) : IDataAccessProxy(pi) {}
    ITableDesc* piGetTableDesc() override { return &m_desc; }
    CDescEspaces m_desc;
};
class CItemDataCode final : public CItemDataNeutre {
public:
    explicit CItemDataCode(CAccesEspaces* p) : CItemDataNeutre(L"code"), m_p(p) {}
    IItem* piGetItem() override { return &m_p->m_desc.m_item; }
    IDataAccess* piGetDataAccess() override { return m_p; }

private:
    CAccesEspaces* m_p;
};

}  // namespace

TEST_F(PreFilter, PaddedTextValues) {
    struct CPreFilterEspaces final : public CPreFilter {
        void Prepare(COpExpression* pcl) { _PrepareValeurAvecEspace(pcl); }
    } f;
    CAccesEspaces acces(m_pAcces);
    CItemDataCode item(&acces);
    auto Code = [&] {
        auto* p = new COpColonne(CColonne(L"T", L"code", -1, {}, {}), &m_requete);
        p->SetTypeNQ(NQTYPE_TEXTE);
        p->LieItemData(&item);
        return p;
    };
    auto Valeur = [](COpExpression* p) {
        CAny* v = p->pclGetValeur();
        return v ? sTexte(*v) : std::wstring(L"-");
    };
    struct Cas { bool bEspaces; int eOp; const wchar_t* pszAttendu; } cas[] = {
        {true, OPEGAL, L"ab   "}, {true, OPSUPERIEUREGAL, L"ab   "}, {true, OPDIFFERENT, L"ab"}, {false, OPEGAL, L"ab"},
    };
    for (const Cas& c : cas) {
        acces.m_desc.m_bEspaces = c.bEspaces;
        COpExpression* pclValeur = Lit(Texte(L"ab"));
        COpExpression* pcl = Garde(E(OPAND, E(c.eOp, Code(), pclValeur), E(OPEGAL, C(L"A"), N(1))));
        f.Prepare(pcl);
        EXPECT_EQ(Valeur(pclValeur), c.pszAttendu) << c.eOp << " " << c.bEspaces;
    }
    // A value side holding a column is left alone.
    COpExpression* pclAutre = C(L"A");
    COpExpression* pcl = Garde(E(OPEGAL, Code(), pclAutre));
    f.Prepare(pcl);
    EXPECT_EQ(pclAutre->COpExpression::pclGetValeur(), nullptr);
}

// A condition builds its selector on its terminal access when it has one;
// a failing analysis leaves it without selector and the error goes on.
TEST_F(PreFilter, ConditionBuildsItsSelector) {
    struct CAccesEnPanne final : public IDataAccessProxy {
        explicit CAccesEnPanne(IDataAccess* pi) : IDataAccessProxy(pi) {}
        ITableDesc* piGetTableDesc() override { throw std::runtime_error("no description"); }
    } panne(m_pAcces);
    COpExpression* pcl = Garde(E(OPOR, E(OPEGAL, C(L"A"), N(1)), E(OPEGAL, C(L"A"), N(2))));
    CCondition c(pcl, 0);
    c.xSetDataAccess(m_pAcces, 0, 0);
    c.xCreationPreFilter(0, nullptr, nullptr, nullptr);
    ASSERT_NE(c.pclGetPreFilter(), nullptr);
    EXPECT_EQ(sDump(*c.pclGetPreFilter()), L"A =1 =1 ; A =2 =2");
    c.SetDataAccessTerminal(&panne);
    EXPECT_THROW(c.xCreationPreFilter(0, nullptr, nullptr, nullptr), std::runtime_error);
    EXPECT_EQ(c.pclGetPreFilter(), nullptr);
}

// Names compared as the data layer compares them (case and accents
// ignored): the ASCII shortcut gives the locale's own answer on each pair.
TEST_F(PreFilter, NamesComparedAsTheLocaleDoes) {
    const struct {
        const wchar_t *a, *b;
        bool bEgal;
    } cas[] = {
        {L"Libelle", L"LIBELLE", true},  {L"Libellé", L"LIBELLE", true}, {L"libelle", L"Libellé", true},
        {L"Nom", L"Noms", false},        {L"Noms", L"Nom", false},       {L"IDRef", L"IDMesure", false},
        {L"T_1", L"t_1", true},          {L"T_1", L"T_2", false},        {L"Élan", L"elan", true},
        {L"a-b", L"a-c", false},         {L"", L"", true},               {L"", L"A", false},
        {L"Œuvre", L"oeuvre", STR_nCompareW(L"Œuvre", L"oeuvre", 3) == 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(filter_detail::bMemeNom(c.a, c.b), c.bEgal);
        EXPECT_EQ(filter_detail::bMemeNom(c.a, c.b), STR_nCompareW(c.a, c.b, 3) == 0);
    }
    EXPECT_FALSE(filter_detail::bMemeNom(nullptr, L"A"));
    EXPECT_FALSE(filter_detail::bMemeNom(nullptr, nullptr));
}

}  // namespace
