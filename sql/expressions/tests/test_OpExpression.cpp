/*
 * Checks the operator tables first, then small expression trees built by hand: reference counts,
 * the two kinds of copy, walks, replacement of operands and parameters, and both generated texts.
 * CArbre builds the nodes and keeps one reference on each, so an expected count is that one plus
 * one per operand field pointing at the node. Sql and Normalise turn a tree into a plain string to
 * compare, and Noeuds flattens it into addresses to tell shared nodes from copies. The last test
 * has SQLite evaluate the generated text beside a handwritten equivalent.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/containers/HashTableBounce.h"
#include "base/containers/Tableau.h"
#include "base/strings/kldstr.h"
#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/expressions/TabValParser.h"
#include "sql/expressions/tests/FixtureExpressions.h"
#include "sql/testing/FixtureServicesSQL.h"

namespace {

// Every operator kind and its spelling, as the list of kinds gives them
// ("k" alone: no spelling).
const char* const SPELLINGS =
    "0 +; 1 +; 2 -; 3 -; 4 *; 5 /; 6 NVL; 7 ISNULL; 8 IFNULL; 9 =; 10 <>; 11 <; 12 <=; 13 >; 14 >=; 15 ]=; 16 !]=; 17 ]; 18 !]; 19 ~=; 20 ~]; 21 ~~; 22 IN; 23 BETWEEN; 24 AND; 25 OR; 26 NOT; 27 AVG; 28 SUM; 29 MIN; 30 MAX; 31 COUNT; 32 LIKE; 33 NULL; 34 SIN; 35 COS; 36 TAN; 37 ACOS; 38 ASIN; 39 ATAN; 40 VARI; 41 ECART; 42 LEFT; 43 RIGHT; 44 MID; 45 UPPER; 46 LOWER; 47 OPCOL; 48 OPLIT; 49; 50 SUBSTR; 51 SUBSTRING; 52 LTRIM; 53 RTRIM; 54 LENGTH; 55 LEN; 56 INSTR; 57 PATINDEX; 58; 59 ROUND; 60 SQRT; 61 ABS; 62 EXP; 63 FLOOR; 64 LN; 65 LOG; 66 MOD; 67 PI; 68 POWER; 69 SIGN; 70 TRUNC; 71 LOG10; 72 CEILING; 73; 74; 75 MID; 76 SUBSTRING; 77 CHARACTER_LENGTH; 78 CHAR_LENGTH; 79 OCTET_LENGTH; 80 TRIM; 81 TRIM; 82 TRIM; 83 TRIM; 84 REPLACE; 85 TRANSLATE; 86 LPAD; 87 RPAD; 88 CONCAT; 89 POSITION; 90 ASCII; 91 BIN; 92 HEX; 93 OCT; 94 DECODE; 95 SOUNDEX; 96 SOUNDEX2; 97 SYSDATE; 98 ADD_MONTHS; 99 LAST_DAY; 100 MONTHS_BETWEEN; 101 NEXT_DAY; 102 NEW_TIME; 103 COALESCE; 104 TO_DATE; 105; 106 CASE; 107 CASE; 108 UNICODE; 109 CURRENT_DATE; 110 CEIL; 111 CBRT; 112 DEGREES; 113 DIV; 114 RADIANS; 115 RANDOM; 116 UUID; 117 LAST_INSERT_ID; 118 UCASE; 119 LCASE; 120 UNHEX; 121 SPACE; 122 REVERSE; 123 REPEAT; 124 FIELD; 125 ELT; 126 SPLIT_PART; 127 MD5; 128 SHA; 129 SHA1; 130 EXTRACTVALUE; 131 LEAST; 132 GREATEST; 133 XOR; 134 ATAN2; 135 CAST; 136 STRING_AGG; 137 STDDEV; 138 STDDEV_POP; 139 STDDEV_SAMP; 140 VARIANCE; 141 VAR_POP; 142 VAR_SAMP; 143 TO_CHAR; 144 TO_CHAR; 145 INITCAP; 146 BTRIM; 147 OVERLEY; 148 FIND_IN_SET; 149 ||; 150 CHAR; 151 CHR; 152 REGEXP; 153 RLIKE; 154 ~; 155 REGEXP_LIKE; 156 EVERY; 157 CONVERT; 158 CONVERT; 159 DAY; 160 DAYOFWEEK; 161 DAYOFMONTH; 162 DAYOFYEAR; 163 CURRENT_TIMESTAMP; 164 CURRENT_TIMESTAMP; 165 GETDATE; 166 GETUTCDATE; 167 SYSTEM_USER; 168 USER_NAME; 169 CURRENT_USER; 170 RAND; 171; 172 BITAND; 173 BITOR; 174 BITXOR; 175 BITNOT; 176 BITANDNOT; 177 &; 178 |; 179 ^; 180 ~; 181 <<; 182 >>; 183 NULLIF; 184 JSON_OBJECT; 185 JSON_OBJECTAGG; 186 JSON_ARRAY; 187 JSON_ARRAYAGG; 188 IS NULL; 189 JSON_EXISTS; 190 JSON_VALUE; 191 JSON_QUERY; 192 ISDATE; 193 EOMONTH; 194 DATEADD; 195 DATEDIFF; 196 DATEDIFF_BIG; 197 DATETIMEFROMPARTS; 198 DATEFROMPARTS; 199 DATEPART; 200 MONTH; 201 YEAR";

// An untouched string may answer a null pointer, from which a std::wstring cannot be built, so
// null becomes the empty text.
std::wstring Chaine(const CXYString<wchar_t>& s) { return s.pszGet() ? s.pszGet() : L""; }

// Nodes of a test tree, each with one reference held by the test.
class CArbre {
public:
    // Operands are registered before the node built on them, so going backwards releases a parent
    // first and its operands afterwards.
    ~CArbre() {
        for (auto it = m_tab.rbegin(); it != m_tab.rend(); ++it) (*it)->dwRelease();
    }
    // A new node starts without a reference: this AddRef gives it the test's own, and the
    // destructor gives that one back. It must not be released elsewhere in a test.
    COpExpression* Garde(COpExpression* p) {
        p->AddRef();
        m_tab.push_back(p);
        return p;
    }
    COpFeuille* Col(const wchar_t* psz) { return static_cast<COpFeuille*>(Garde(new COpFeuille(OPCOL, psz))); }
    COpFeuille* Lit(const wchar_t* psz) { return static_cast<COpFeuille*>(Garde(new COpFeuille(OPLIT, psz))); }
    COpFeuille* Param(const wchar_t* psz) { return static_cast<COpFeuille*>(Garde(new COpFeuille(OPPARAM, psz))); }
    // The kind is a plain int so that a test can pass values without an enum name, such as 49 in a
    // table or a computed kind.
    COpExpression* Op(int e, COpExpression* a, COpExpression* b = nullptr) {
        return Garde(new COpExpression(static_cast<eOPEXPRESSION>(e), a, b, nullptr));
    }

private:
    std::vector<COpExpression*> m_tab;
};

// Runs without a data access. A failed generation is reported but does not stop the test, and the
// text written so far is still returned.
std::wstring Sql(COpExpression* p, CGetSqlFlags cl = CGetSqlFlags()) {
    CXYString<wchar_t> s;
    EXPECT_TRUE(p->vbGetSQL(&s, nullptr, cl));
    return Chaine(s);
}
// With a null record table the leaves write their text and record nothing, so the same helper
// serves tests that only compare text.
std::wstring Normalise(const COpExpression* p, CTabValParser* pclValeurs = nullptr) {
    CXYString<wchar_t> s;
    p->vxNormalize(&s, pclValeurs);
    return Chaine(s);
}

// Every node of a tree, by address.
void Noeuds(COpExpression* p, std::vector<COpExpression*>& v) {
    // A node with two parents is pushed once for each of them: the size counts visits, not
    // distinct objects.
    v.push_back(p);
    // The cursor belongs to one node and must start at 0; each call moves it past the operand
    // answered, and null ends the walk.
    unsigned n = 0;
    while (COpExpression* pcl = p->vpclGetOperande(n)) Noeuds(pcl, v);
}

}  // namespace

// Each item is cut at its first space: "0 +" gives kind 0 and "+", "188 IS NULL" gives 188 and "IS
// NULL", and "49" alone gives an empty spelling.
TEST(TableOperateurs, SpellingsAndNegations) {
    std::istringstream in(SPELLINGS);
    std::string sItem;
    int nAttendu = 0;
    while (std::getline(in, sItem, ';')) {
        // Items after the first keep the space that follows the semicolon; left in place, it would
        // be found as the separator and the number would come out empty.
        if (sItem[0] == ' ') sItem.erase(0, 1);
        const size_t p = sItem.find(' ');
        const int k = std::stoi(sItem.substr(0, p));
        // Kinds must follow one another from 0, so a gap or a duplicate in the list stops the test
        // here instead of shifting the later checks.
        ASSERT_EQ(k, nAttendu++);
        const std::string s = p == std::string::npos ? "" : sItem.substr(p + 1);
        EXPECT_EQ(std::wstring(COpExpression::s_pszGetOperateur(k)), std::wstring(s.begin(), s.end())) << k;
        // The last of the 18 characters must stay zero. DATETIMEFROMPARTS has 17 letters and just
        // fits; a longer spelling would lose its terminator.
        EXPECT_EQ(TabCaracOp[k].szOperateur[17], 0) << k;
    }
    EXPECT_EQ(nAttendu, NB_OPEXPRESSION);
    // Kinds just outside 0 to 201 answer an empty string rather than null, so the result can be
    // compared or appended directly.
    EXPECT_STREQ(COpExpression::s_pszGetOperateur(-1), L"");
    EXPECT_STREQ(COpExpression::s_pszGetOperateur(202), L"");
    // Negation is not always its own inverse: 19 gives 10, but 10 gives 9. AND and OR give each
    // other, which holds only if the operands are negated too, and NOT gives itself.
    const std::map<int, int> tabNegation = {{9, 10},  {10, 9},  {11, 14}, {14, 11}, {12, 13}, {13, 12},
                                            {15, 16}, {16, 15}, {17, 18}, {18, 17}, {19, 10}, {20, 18},
                                            {21, 10}, {24, 25}, {25, 24}, {26, 26}};
    for (int k = 0; k < NB_OPEXPRESSION; ++k) {
        auto it = tabNegation.find(k);
        EXPECT_EQ(TabCaracOp[k].eNegation, it == tabNegation.end() ? -1 : it->second) << k;
    }
}

TEST(TableOperateurs, CommutedAndNegativeFactor) {
    // The kind to use once the operands are swapped: a < b is b > a, so 11 gives 13, while = keeps
    // its kind. Kinds not listed must answer -1.
    const std::map<int, int> tabCommute = {{0, 0},   {4, 4},   {9, 9},   {10, 10}, {11, 13},
                                           {12, 14}, {13, 11}, {14, 12}, {19, 19}, {21, 21}};
    // The kind to use once both sides are multiplied by a negative number: 2 < 3 becomes -2 > -3,
    // so 11 gives 13, while = and <> stay as they are.
    const std::map<int, int> tabNegatif = {{9, 9}, {10, 10}, {11, 13}, {12, 14}, {13, 11}, {14, 12}};
    // The bounds take in -1 and 202, so an out-of-range kind is also checked to answer -1.
    for (int k = -1; k <= NB_OPEXPRESSION; ++k) {
        auto c = tabCommute.find(k);
        auto n = tabNegatif.find(k);
        EXPECT_EQ(COpExpression::eGetCommute(k), c == tabCommute.end() ? -1 : c->second) << k;
        EXPECT_EQ(COpExpression::eOpMultiplieNegatif(k), n == tabNegatif.end() ? -1 : n->second) << k;
    }
}

TEST_F(Expressions, OperandProtocolAndDepth) {
    CArbre t;
    COpExpression* a = t.Col(L"a");
    COpExpression* b = t.Col(L"b");
    // Only operand 2 is filled, to show that the walks step over an empty operand 1 instead of
    // stopping at it.
    COpExpression* pSeul2 = t.Op(OPPLUS, nullptr, b);
    unsigned n = 0;
    // This form answers the address of the operand's field, through which a caller can replace the
    // operand; the other form answers the node itself.
    COpExpression** pp = pSeul2->vppclGetOperande(n);
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(*pp, b);
    EXPECT_EQ(pSeul2->vppclGetOperande(n), nullptr);
    n = 0;
    EXPECT_EQ(pSeul2->vpclGetOperande(n), b);
    // The cursor counts fields, not operands found: b is the first operand answered, yet the
    // cursor already stands at 2, past both fields.
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(pSeul2->vpclGetOperande(n), nullptr);
    COpExpression* pVide = t.Op(OPNOT, nullptr);
    n = 0;
    EXPECT_EQ(pVide->vpclGetOperande(n), nullptr);
    // A node without operands has depth 1, so each level adds one to the deepest operand.
    EXPECT_EQ(pVide->CalcProfondeur(), 1);
    EXPECT_EQ(pVide->nGetProfondeur(), 1);
    // ((a + b) * -(a)) AND NOT(b): depth 4 by both walks.
    COpExpression* p = t.Op(OPAND, t.Op(OPMULTIPLIE, t.Op(OPPLUS, a, b), t.Op(OPMOINSUNAIRE, a)), t.Op(OPNOT, b));
    // The longest path is AND, *, +, a, which makes 4; the NOT branch has only 3 levels.
    EXPECT_EQ(p->CalcProfondeur(), 4);
    EXPECT_EQ(p->nGetProfondeur(), 4);
    EXPECT_EQ(pSeul2->CalcProfondeur(), 2);
}

TEST_F(Expressions, SetOperandCountsReferences) {
    CArbre t;
    COpExpression* a = t.Col(L"a");
    COpExpression* b = t.Col(L"b");
    COpExpression* p = t.Op(OPPLUS, a, b);
    // One reference from the test and one from the addition.
    EXPECT_EQ(a->dwGetRefCount(), 2u);
    p->SetOperande1(a);  // the same object: no change
    EXPECT_EQ(a->dwGetRefCount(), 2u);
    p->SetOperande1(b);
    EXPECT_EQ(a->dwGetRefCount(), 1u);
    // b now fills both operands, so the node counts twice: 1 + 2 = 3. Clearing operand 2 below
    // takes one away.
    EXPECT_EQ(b->dwGetRefCount(), 3u);
    p->SetOperande2(nullptr);
    EXPECT_EQ(b->dwGetRefCount(), 2u);
    // Operand 1 is b and operand 2 is null at this point; the swap exchanges them even though one
    // is empty.
    p->SwapOperande12();
    EXPECT_EQ(p->pclGetOperande1(), nullptr);
    EXPECT_EQ(p->pclGetOperande2(), b);
    // A node replaced by one of its own operands stays alive through it.
    COpExpression* pNot = new COpExpression(OPNOT, a, nullptr, nullptr);
    // The test holds no reference on pNot, so p's is the only one: putting a in its place destroys
    // pNot, which gives up its own reference on a. What remains is the test's and p's, 2.
    p->SetOperande1(pNot);
    p->SetOperande1(a);
    EXPECT_EQ(a->dwGetRefCount(), 2u);
}

TEST_F(Expressions, DuplicateSharesNothingAndKeepsFields) {
    CArbre t;
    COpExpression* a = t.Col(L"a");
    // The same leaf fills both operands, so the source shares a node and the duplicate can be
    // checked for not doing so.
    COpExpression* p = t.Op(OPPLUS, a, a);
    p->SetTypeNQ(NQTYPE_I4);
    p->SetPartiesEntiereDecimale(9, 0);
    // Bits that must not survive are set along with those that must: 0x97 keeps 0x90, and 0x07 in
    // flags B keeps 0x06.
    p->SetFlagsA(0x97);
    p->SetFlagsB(0x07);
    p->SetTokenOp(CInfoToken(2, 2));
    p->SetTokenExpression(CInfoToken(0, 4));
    // Table 3 is put on the addition alone, with neither operand knowing it, so a duplicate that
    // merely copied the set would show it.
    p->AjouteTable(3);
    COpExpression* d = t.Garde(p->Duplique(0, 0));
    EXPECT_TRUE(*d == *p);
    std::vector<COpExpression*> vSource, vCopie;
    Noeuds(p, vSource);
    Noeuds(d, vCopie);
    // The addition and two separate copies of a.
    ASSERT_EQ(vCopie.size(), 3u);
    for (COpExpression* pc : vCopie)
        for (COpExpression* ps : vSource) EXPECT_NE(pc, ps);
    EXPECT_NE(d->pclGetOperande1(), d->pclGetOperande2());  // a duplicate never shares
    EXPECT_EQ(d->eGetTypeNQ(), NQTYPE_I4);
    EXPECT_EQ(d->nGetPartieEntiere(), 9);
    EXPECT_EQ(d->nGetPartieDecimale(), 0);
    EXPECT_EQ(d->nGetFlagsA(), 0x90);  // 0x80 and 0x10 only
    EXPECT_EQ(d->nGetFlagsB(), 0x06);
    EXPECT_EQ(d->clGetTokenOp().m_nColonneDebut, 2);
    EXPECT_EQ(d->clGetTokenExpression().m_nColonneFin, 4);
    // The table set is recomputed from the operands (columns of no table).
    EXPECT_TRUE(d->bNoTable());
}

TEST_F(Expressions, ContextCopyKeepsASharedNodeShared) {
    CArbre t;
    COpExpression* x = t.Col(L"x");
    // x is an operand of both comparisons, giving (x = 1) AND (x < 2) with one shared leaf.
    COpExpression* pEgal = t.Op(OPEGAL, x, t.Lit(L"1"));
    COpExpression* pInf = t.Op(OPINFERIEUR, x, t.Lit(L"2"));
    COpExpression* p = t.Op(OPAND, pEgal, pInf);
    pEgal->SetFlagsA(0x0F);
    pEgal->SetFlagsB(0x05);
    CAny* pclValeur = new CAny;
    pclValeur->__SetType(ANYTYPE_KLI4);
    const int32_t n7 = 7;
    pclValeur->SetValue(&n7);
    pInf->SetValeur(pclValeur);
    CHashTableBounce table;
    // The table maps each source node to its copy. It must be set up before the copy and kept for
    // its whole length, since that is how a second parent finds the copy already made.
    InitTableCopieContexte(&table);
    COpExpression* c = t.Garde(p->vxpclCopyContext(nullptr, &table, nullptr, 0));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(*c == *p);
    COpExpression* cEgal = c->pclGetOperande1();
    COpExpression* cInf = c->pclGetOperande2();
    ASSERT_NE(cEgal->pclGetOperande1(), nullptr);
    EXPECT_EQ(cEgal->pclGetOperande1(), cInf->pclGetOperande1());  // one copy with two parents
    EXPECT_NE(cEgal->pclGetOperande1(), x);
    // The copied leaf has its two parents as holders and nothing from the test, which keeps only
    // the copied root.
    EXPECT_EQ(cEgal->pclGetOperande1()->dwGetRefCount(), 2u);
    EXPECT_EQ(cEgal->nGetFlagsA(), 0x0F);  // all eight bits of flags A
    EXPECT_EQ(cEgal->nGetFlagsB(), 0x05);
    ASSERT_TRUE(cInf->bHasValeur());
    // The value is a separate object with the same content, so changing one tree's value leaves
    // the other's alone.
    EXPECT_NE(cInf->pclGetValeur(), pclValeur);
    int nLu = 0;
    EXPECT_EQ(cInf->pclGetValeur()->nGetINT(&nLu), 0);
    EXPECT_EQ(nLu, 7);
    std::vector<COpExpression*> v;
    Noeuds(c, v);
    // The walk meets the shared leaf under both parents and so counts 7, while the table holds one
    // entry per source node, 6.
    EXPECT_EQ(v.size(), 7u);
    EXPECT_EQ(table.dwGetNumElement(), 6u);  // six distinct nodes registered
    // Copied again with the same table, the tree is answered from the table.
    void* pCopie = nullptr;
    // The key is the address of the source node.
    EXPECT_TRUE(table.bGetElement(x, &pCopie, nullptr));
    EXPECT_EQ(pCopie, cEgal->pclGetOperande1());
}

TEST_F(Expressions, ContextCopyOfAnArrayKeepsIndexesAndSharing) {
    CArbre t;
    COpExpression* x = t.Col(L"x");
    COpExpression* p = t.Op(OPPLUS, x, t.Lit(L"1"));
    CTTableau<COpExpression*> tabSource, tabCible;
    tabSource.xAjoute(p);
    // The empty entry must stay in the target, otherwise x would move from index 2 to 1.
    tabSource.xAjoute(nullptr);
    tabSource.xAjoute(x);
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    xCopyArrayCOpExpression(&tabCible, tabSource, nullptr, &table, nullptr, 0);
    ASSERT_EQ(tabCible.nGetNbElement(), 3);
    EXPECT_TRUE(*tabCible[0] == *p);
    EXPECT_EQ(tabCible[1], nullptr);
    // x is reached first as an operand of entry 0 and again as entry 2; the one table passed for
    // the whole array links the two.
    EXPECT_EQ(tabCible[2], tabCible[0]->pclGetOperande1());  // x copied once
    // One reference from the copied addition and one taken for the target array.
    EXPECT_EQ(tabCible[2]->dwGetRefCount(), 2u);
    // The array holds bare pointers, so the references taken for its entries are given back by
    // hand, skipping the null one.
    for (int i = 0; i < tabCible.nGetNbElement(); ++i)
        if (tabCible[i]) tabCible[i]->dwRelease();
}

TEST_F(Expressions, WalksAnswerFromTheOperands) {
    CArbre t;
    COpExpression* a = t.Col(L"a");
    COpExpression* pUser = t.Op(OPCURRENT_USER, nullptr);
    COpExpression* p = t.Op(OPPLUS, a, t.Op(OPMULTIPLIE, t.Lit(L"2"), pUser));
    EXPECT_TRUE(a->bDeterministic());
    EXPECT_FALSE(pUser->bDeterministic());
    // CURRENT_USER sits two levels down, under the multiplication, and one such node is enough to
    // change the answer for the root.
    EXPECT_FALSE(p->bDeterministic());
    EXPECT_TRUE(t.Op(OPSYSTEM_USER - 1, a)->bDeterministic());
    // A real result is not precise, nor is anything above it.
    COpExpression* pReel = t.Op(OPDIVISE, a, t.Lit(L"3"));
    // The type is set by hand here; the division is not typed from its operands.
    pReel->SetTypeNQ(NQTYPE_R8);
    EXPECT_FALSE(pReel->vbPrecise());
    EXPECT_FALSE(t.Op(OPPLUS, a, pReel)->vbPrecise());
    EXPECT_TRUE(t.Op(OPPLUS, a, t.Lit(L"3"))->vbPrecise());
    // The default value is a 4-byte integer 0; no operand gives a locale or a
    // column here.
    CAny cl = p->clGetValeurDefaut(nullptr);
    EXPECT_EQ(cl.wGetType(), ANYTYPE_KLI4);
    // Starting from -1 shows that the 0 read below was really written. The returned 0 is the
    // status of the read, not the value.
    int n = -1;
    EXPECT_EQ(cl.nGetINT(&n), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(p->pszGetUnicodeLocale(nullptr), nullptr);
    EXPECT_EQ(p->vpclGetPremiereColonne(), nullptr);
    EXPECT_FALSE(p->vbFromMainQuery());
    // Enumerations come from operand 1 only; file names from operand 1, else 2.
    COpFeuille* c1 = t.Col(L"c1");
    COpFeuille* c2 = t.Col(L"c2");
    // The address serves only as a recognisable pointer: it is passed along and compared, and must
    // never be called through.
    auto* piEnum = reinterpret_cast<IEnumerationVM*>(&n);
    c2->m_piEnumeration = piEnum;
    c2->m_pszFichier = L"F2";
    // c1 has no enumeration and c2 has one, yet the answer is null: there is no fallback to
    // operand 2, unlike the file name below.
    EXPECT_EQ(t.Op(OPPLUS, c1, c2)->piGetEnumerationVM(nullptr, nullptr), nullptr);
    EXPECT_EQ(t.Op(OPPLUS, c2, c1)->piGetEnumerationVM(nullptr, nullptr), piEnum);
    EXPECT_STREQ(t.Op(OPPLUS, c1, c2)->pszGetFileName(), L"F2");
    c1->m_pszFichier = L"F1";
    EXPECT_STREQ(t.Op(OPPLUS, c1, c2)->pszGetFileName(), L"F1");
    // The statement reaches every operand; the tables come back from them.
    auto* piRequete = reinterpret_cast<ICommandeForOp*>(&n);
    // The call on the root has to go down by itself, as pUser is two levels below.
    p->SetRequete(piRequete);
    EXPECT_EQ(a->pclGetRequete(), piRequete);
    EXPECT_EQ(pUser->pclGetRequete(), piRequete);
    a->AjouteTable(2);
    a->AjouteColonne(5);
    // Table 7 is known to the root alone. The reset drops it and gathers again from the operands,
    // which leaves table 2 and column 5 from a.
    p->AjouteTable(7);
    p->vReinitProjection();
    EXPECT_TRUE(p->bTable(2));
    EXPECT_FALSE(p->bTable(7));
    EXPECT_TRUE(p->bTableUnique());
    EXPECT_EQ(p->nGetPremiereTable(), 2);
    EXPECT_TRUE(p->clGetColonnes()[5]);
}

TEST_F(Expressions, ReplaceOperandDepthFirst) {
    CArbre t;
    COpExpression* a = t.Col(L"a");
    COpExpression* z = t.Col(L"z");
    // (b + (a * c)) - a: the a inside operand 1's branch goes first.
    COpExpression* pMult = t.Op(OPMULTIPLIE, a, t.Col(L"c"));
    COpExpression* p = t.Op(OPMOINS, t.Op(OPPLUS, t.Col(L"b"), pMult), a);
    // One call replaces one occurrence, so a caller wanting them all repeats until the answer is
    // false, as the next calls do.
    EXPECT_TRUE(p->bRechercheRemplaceOp(a, z));
    EXPECT_EQ(pMult->pclGetOperande1(), z);
    EXPECT_EQ(p->pclGetOperande2(), a);
    EXPECT_TRUE(p->bRechercheRemplaceOp(a, z));
    EXPECT_EQ(p->pclGetOperande2(), z);
    EXPECT_FALSE(p->bRechercheRemplaceOp(a, z));
    // Both operand fields have let go of a, which keeps the test's reference; z has the test's and
    // the two fields', 3.
    EXPECT_EQ(a->dwGetRefCount(), 1u);
    EXPECT_EQ(z->dwGetRefCount(), 3u);
}

TEST_F(Expressions, LooseEqualityAndColumnLists) {
    CArbre t;
    COpExpression* a = t.Col(L"a");
    COpExpression* b = t.Col(L"b");
    const struct {
        int e;
        bool b;
    } cas[] = {{OPPLUS, true}, {OPMOINS, true}, {OPINFERIEUR, false}, {OPEGAL, false}, {OPAND, true}, {OPDIVISE, true}};
    for (const auto& c : cas) {
        COpExpression* p1 = t.Op(c.e, a, b);
        COpExpression* p2 = t.Op(c.e, b, a);
        EXPECT_EQ(p1->bCompareSouple(*p2), c.b) << c.e;
        // In the same order the operands match for each kind of the table, even though these are
        // fresh leaves: they are compared by content, not by address.
        EXPECT_TRUE(p1->bCompareSouple(*t.Op(c.e, t.Col(L"a"), t.Col(L"b"))));
    }
    EXPECT_FALSE(t.Op(OPPLUS, a, b)->bCompareSouple(*t.Op(OPMULTIPLIE, b, a)));
    // The walk skips empty fields, so which field holds the single operand makes no difference to
    // equality.
    EXPECT_TRUE(*t.Op(OPNOT, a) == *t.Op(OPNOT, nullptr, a));  // operands compared through the walk
    EXPECT_FALSE(*t.Op(OPPLUS, a, b) == *t.Op(OPPLUS, a));

    // (1 + a) * (b - a): columns a then b, each once; the first column's field.
    COpExpression* pPlus = t.Op(OPPLUS, t.Lit(L"1"), a);
    COpExpression* p = t.Op(OPMULTIPLIE, pPlus, t.Op(OPMOINS, b, a));
    CTTableau<const COpExpression*> tab;
    // The walk meets a, b and a again; a is kept once, at its first place.
    p->GetColonneList(&tab);
    ASSERT_EQ(tab.nGetNbElement(), 2);
    EXPECT_EQ(tab[0], a);
    EXPECT_EQ(tab[1], b);
    COpExpression** pp = p->ppclGetParentPremiereColonne();
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(*pp, a);
    unsigned n = 0;
    // This first call only moves the cursor past the literal, so the next one answers the address
    // of the field holding a.
    pPlus->vppclGetOperande(n);
    EXPECT_EQ(pp, pPlus->vppclGetOperande(n));  // operand 2's field of the addition
    EXPECT_EQ(t.Op(OPNOT, t.Lit(L"1"))->ppclGetParentPremiereColonne(), nullptr);
}

TEST_F(Expressions, ParameterWithoutValueDropsOutOfAndOr) {
    // Zeroed, aligned bytes are viewed as a parameter set because the call needs a reference;
    // COpFeuille answers its own replacement without reading it.
    alignas(16) unsigned char abyValeurs[64] = {};
    auto& clValeurs = *reinterpret_cast<CParameterValueSet*>(abyValeurs);
    CArbre t;
    {
        // (p = 1) AND (a = 2): p has no value, the AND becomes a = 2.
        COpFeuille* pParam = t.Param(L"p");
        COpExpression* pCond = t.Op(OPEGAL, t.Col(L"a"), t.Lit(L"2"));
        COpExpression* pAnd = t.Op(OPAND, t.Op(OPEGAL, pParam, t.Lit(L"1")), pCond);
        // The result may be another node than the one called on, here the side that survives, so
        // the caller must go on with the returned pointer.
        EXPECT_EQ(pAnd->pclRemplaceParametre(clValeurs, nullptr, 0), pCond);
        EXPECT_EQ(pAnd->pclGetOperande1(), nullptr);
    }
    {
        // A parameter with a value is replaced in place.
        COpFeuille* pParam = t.Param(L"p");
        COpFeuille* pLit = t.Lit(L"5");
        pParam->m_pclRemplacement = pLit;
        COpExpression* pEgal = t.Op(OPEGAL, t.Col(L"a"), pParam);
        COpExpression* pOr = t.Op(OPOR, pEgal, t.Op(OPEGAL, t.Col(L"b"), t.Lit(L"3")));
        // When nothing drops out the same root comes back, with the change made inside the tree.
        EXPECT_EQ(pOr->pclRemplaceParametre(clValeurs, nullptr, 0), pOr);
        EXPECT_EQ(pEgal->pclGetOperande2(), pLit);
        EXPECT_EQ(Sql(pOr), L"( ( a = 5 ) OR ( b = 3 ) ) ");
    }
    {
        // Both sides without value: the OR drops out; a failure answers null
        // and keeps the operand.
        COpExpression* pOr = t.Op(OPOR, t.Op(OPEGAL, t.Param(L"p"), t.Lit(L"1")), t.Op(OPEGAL, t.Param(L"q"), t.Lit(L"2")));
        // Null here means that nothing is left of the condition, not that the call failed.
        EXPECT_EQ(pOr->pclRemplaceParametre(clValeurs, nullptr, 0), nullptr);
        EXPECT_EQ(pOr->pclGetOperande1(), nullptr);
        EXPECT_EQ(pOr->pclGetOperande2(), nullptr);
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
        COpFeuille* pParam = t.Param(L"p");
        pParam->m_bEchec = true;
        COpExpression* pEgal = t.Op(OPEGAL, pParam, t.Lit(L"1"));
        COpExpression* pAnd = t.Op(OPAND, pEgal, t.Op(OPEGAL, t.Col(L"a"), t.Lit(L"2")));
        EXPECT_EQ(pAnd->pclRemplaceParametre(clValeurs, &clErreur, 0), nullptr);
        // Null is also the answer on failure, so the error object is what tells the two apart.
        EXPECT_TRUE(clErreur.bErreurEnCours());
        // Without an error, an operand that answers null is cleared; with one, it stays in its
        // field.
        EXPECT_EQ(pEgal->pclGetOperande1(), pParam);
    }
}

TEST_F(Expressions, SqlTextOfSmallTrees) {
    CArbre t;
    COpExpression* a = t.Col(L"a");
    COpExpression* b = t.Col(L"b");
    // A leaf writes "a " in the SQL text but " a" in the normalised one, hence the trailing space
    // in one column and the leading space in the other.
    const struct {
        COpExpression* p;
        const wchar_t* pszSql;
        const wchar_t* pszNormalise;
    } cas[] = {
        {t.Op(OPPLUS, a, b), L"( a + b ) ", L" ( a + b )"},
        {t.Op(OPNOT, a), L"NOT( a ) ", L" NOT a"},
        {t.Op(OPNVL, a, b), L"NVL( a , b ) ", L" NVL( a, b )"},
        {t.Op(OPNULLIF, a, b), L"NULLIF( a , b ) ", L" NULLIF( a, b )"},
        {t.Op(OPMOINSUNAIRE, a), L"-( a ) ", L" - a"},
        {t.Op(OPNULL, a), L"NULL( a ) ", L"  a"},
        {t.Op(OPAND, t.Op(OPINFERIEUREGAL, a, b), t.Op(OPNOT, t.Op(OPEGAL, a, b))),
         L"( ( a <= b ) AND NOT( ( a = b ) ) ) ", L" ( ( a <= b ) AND NOT ( a = b ) )"},
        {t.Op(OPXOR, a, b), L"( a XOR b ) ", L" ( a XOR b )"},
        {t.Op(OPCURRENT_USER, nullptr), L"CURRENT_USER", L" "},
        {t.Op(OPIN, a, b), L"( a IN b ) ", L"  a b"},
        {t.Op(49, a), L"( a ) ", L"  a"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Sql(c.p), c.pszSql);
        EXPECT_EQ(Normalise(c.p), c.pszNormalise);
    }
    // The output is appended to; a failing operand stops the text there.
    CXYString<wchar_t> s;
    s.nConcat(L"x");
    COpFeuille* pEchec = t.Col(L"e");
    pEchec->m_bEchec = true;
    // The text stops inside the multiplication, after its opening bracket. What was already
    // written stays in the string, so a caller must check the result before using it.
    EXPECT_FALSE(t.Op(OPPLUS, a, t.Op(OPMULTIPLIE, pEchec, b))->vbGetSQL(&s, nullptr, CGetSqlFlags()));
    EXPECT_EQ(Chaine(s), L"x( a + ( ");
}

TEST_F(Expressions, NormalisedLiteralsAndParameterMarkers) {
    CArbre t;
    // Each call builds a new tree of the same shape, in which only the second literal changes.
    auto Arbre = [&](const wchar_t* pszValeur) {
        return t.Op(OPAND, t.Op(OPEGAL, t.Col(L"nom"), t.Lit(L"'x'")),
                    t.Op(OPSUPERIEUR, t.Col(L"age"), t.Lit(pszValeur)));
    };
    CTabValParser v1, v2;
    const std::wstring s1 = Normalise(Arbre(L"18"), &v1);
    const std::wstring s2 = Normalise(Arbre(L"65"), &v2);
    EXPECT_EQ(s1, L" ( ( nom = 'x' ) AND ( age > 18 ) )");
    ASSERT_EQ(v1.nGetNbValeur(), 2);
    ASSERT_EQ(v2.nGetNbValeur(), 2);
    // Records follow writing order: 'x' is record 0, at position 11 with length 3, and 18 is
    // record 1, at position 29 with length 2.
    const CValParser* r = v1.pclGetValeur(1);
    EXPECT_EQ(s1.substr(r->nGetPosition(), r->nGetLongueur()), L"18");
    EXPECT_EQ(v1.pclGetValeur(0)->nGetPosition(), v2.pclGetValeur(0)->nGetPosition());
    // The texts differ at the recorded place only.
    ASSERT_EQ(s1.size(), s2.size());
    for (size_t i = 0; i < s1.size(); ++i) {
        if (s1[i] != s2[i]) {
            // The 2 is the length of both "18" and "65": a difference is allowed at positions 29
            // and 30 and nowhere else.
            EXPECT_TRUE(static_cast<int>(i) >= r->nGetPosition() && static_cast<int>(i) < r->nGetPosition() + 2) << i;
        }
    }
    // Markers numbered from the one counter of the statement.
    CGetSqlFlags cl(CGetSqlFlags::FLAG_LITTERAL_PARAMETRE);
    EXPECT_EQ(Sql(Arbre(L"18"), cl), L"( ( nom =  {param1} ) AND ( age >  {param2} ) ) ");
    // The flags are passed by value, yet the numbering goes on to 3 after 1 and 2: the copies, and
    // the flags clAvec gives, draw on the same counter.
    EXPECT_EQ(Sql(t.Lit(L"3"), cl.clAvec(CGetSqlFlags::FLAG_AJOUTE)), L" {param3} ");
}

// The regenerated text of a tree must parse as SQL and mean what the tree
// means: SQLite evaluates it beside the usual infix text of the same
// expression.
TEST_F(Expressions, RegeneratedSqlMeansTheSameToSqlite) {
    sqlite3* pdb = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &pdb), SQLITE_OK);
    // With a = 7 and b = 3 different groupings give different results, and the NULL in c exercises
    // IFNULL and three-valued logic.
    ASSERT_EQ(sqlite3_exec(pdb, "CREATE TABLE t(a, b, c); INSERT INTO t VALUES (7, 3, NULL);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto Evalue = [&](const std::wstring& sExpression) {
        // quote() keeps the type visible (5, 5.0 and '5' differ) and writes NULL as text, so the
        // column read below is not a null pointer. The narrowing is character by character and
        // suits ASCII expressions only.
        std::string s = "SELECT quote(" + std::string(sExpression.begin(), sExpression.end()) + ") FROM t";
        sqlite3_stmt* pst = nullptr;
        std::string r;
        // A text that does not compile comes back as its message after '<', a character that
        // quote() never puts first.
        if (sqlite3_prepare_v2(pdb, s.c_str(), -1, &pst, nullptr) != SQLITE_OK) return "<" + std::string(sqlite3_errmsg(pdb)) + ">";
        if (sqlite3_step(pst) == SQLITE_ROW) r = reinterpret_cast<const char*>(sqlite3_column_text(pst, 0));
        // An unfinalized statement would make sqlite3_close refuse to close the database.
        sqlite3_finalize(pst);
        return r;
    };
    CArbre t;
    COpExpression* a = t.Col(L"a");
    COpExpression* b = t.Col(L"b");
    COpExpression* c = t.Col(L"c");
    auto Li = [&](const wchar_t* psz) { return t.Lit(psz); };
    // The pairs are chosen so that a lost bracket shows: a - (b - 1) is 7 - 2 = 5, while a - b - 1
    // is 3.
    const struct {
        COpExpression* p;
        const wchar_t* pszInfixe;
    } cas[] = {
        {t.Op(OPMOINS, a, t.Op(OPMOINS, b, Li(L"1"))), L"a - (b - 1)"},
        {t.Op(OPMOINS, t.Op(OPMOINS, a, b), Li(L"1")), L"a - b - 1"},
        {t.Op(OPMULTIPLIE, t.Op(OPPLUS, a, b), Li(L"2")), L"(a + b) * 2"},
        {t.Op(OPDIVISE, a, t.Op(OPDIVISE, b, Li(L"2.0"))), L"a / (b / 2.0)"},
        {t.Op(OPMOINSUNAIRE, t.Op(OPMOINS, b, a)), L"-(b - a)"},
        {t.Op(OPAND, t.Op(OPSUPERIEUR, a, b), t.Op(OPNOT, t.Op(OPEGAL, a, Li(L"7")))), L"a > b AND NOT a = 7"},
        {t.Op(OPOR, t.Op(OPINFERIEUR, a, b), t.Op(OPSUPERIEUREGAL, b, Li(L"3"))), L"a < b OR b >= 3"},
        {t.Op(OPDIFFERENT, t.Op(OPPLUS, a, Li(L"1")), t.Op(OPMULTIPLIE, b, Li(L"3"))), L"a + 1 <> b * 3"},
        {t.Op(OPIFNULL, c, t.Op(OPPLUS, a, b)), L"ifnull(c, a + b)"},
        {t.Op(OPNULLIF, a, t.Op(OPPLUS, b, Li(L"4"))), L"nullif(a, b + 4)"},
        {t.Op(OPNOT, t.Op(OPOR, t.Op(OPEGAL, c, Li(L"1")), t.Op(OPINFERIEUREGAL, a, b))), L"NOT (c = 1 OR a <= b)"},
        {t.Op(OPPLUSUNAIRE, t.Op(OPMOINSUNAIRE, a)), L"+(-a)"},
    };
    for (const auto& k : cas) {
        const std::wstring sSql = Sql(k.p);
        const std::string sAttendu = Evalue(k.pszInfixe);
        // The handwritten text has to compile first, otherwise two equal error messages could pass
        // for equal results.
        ASSERT_NE(sAttendu[0], '<') << sAttendu;
        EXPECT_EQ(Evalue(sSql), sAttendu) << std::string(sSql.begin(), sSql.end());
    }
    sqlite3_close(pdb);
}
