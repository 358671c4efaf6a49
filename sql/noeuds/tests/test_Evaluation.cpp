// Evaluation of expression nodes: three-valued logic and comparisons with
// NULL against SQLite, mixed-type arithmetic and comparisons against SQLite,
// python3's decimal and datetime or worked values, Unicode comparisons and
// key forms, division by zero and overflow.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "base/values/AnyCalc.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/noeuds/tests/OracleSQLite.h"

namespace {

std::string sEtroit(const std::wstring& s) { return std::string(s.begin(), s.end()); }

}  // namespace

class Evaluation : public CFixtureNoeuds {
protected:
    // The value of a truth operand written as SQLite writes it.
    CAny ValeurSQL(const char* psz) {
        const std::string s = psz;
        if (s == "NULL") return Null();
        return Booleen(std::stoi(s));
    }
};

// AND, OR, NOT and XOR over TRUE, FALSE and NULL, and the six comparisons
// with NULL, against SQLite (XOR as SQLite's <> of two truth values).
TEST_F(Evaluation, ThreeValuedLogicAndComparisonsWithNullAgainstSQLite) {
    const char* tabValeurs[] = {"1", "0", "NULL"};
    struct SOp {
        int eOp;
        const char* pszSQL;
    };
    const SOp tabBinaires[] = {{OPAND, "AND"}, {OPOR, "OR"}, {OPXOR, "<>"}};
    int nCas = 0;
    for (const SOp& op : tabBinaires) {
        for (const char* a : tabValeurs) {
            for (const char* b : tabValeurs) {
                const std::string sAttendu = sSQLite(std::string(a) + " " + op.pszSQL + " " + b);
                const CAny cl = Evalue(Op(op.eOp, Lit(ValeurSQL(a)), Lit(ValeurSQL(b))));
                EXPECT_EQ(sBooleen(cl), sAttendu) << a << " " << op.pszSQL << " " << b;
                ++nCas;
            }
        }
    }
    for (const char* a : tabValeurs) {
        EXPECT_EQ(sBooleen(Evalue(Op(OPNOT, Lit(ValeurSQL(a))))), sSQLite(std::string("NOT ") + a)) << a;
    }
    const SOp tabComparaisons[] = {{OPEGAL, "="},   {OPDIFFERENT, "<>"}, {OPINFERIEUR, "<"},
                                   {OPINFERIEUREGAL, "<="}, {OPSUPERIEUR, ">"}, {OPSUPERIEUREGAL, ">="}};
    const char* tabNombres[] = {"1", "2", "NULL"};
    for (const SOp& op : tabComparaisons) {
        for (const char* a : tabNombres) {
            for (const char* b : tabNombres) {
                const std::string sAttendu = sSQLite(std::string(a) + " " + op.pszSQL + " " + b);
                auto Valeur = [&](const char* p) { return std::string(p) == "NULL" ? Null() : Entier(std::stoi(p)); };
                const CAny cl = Evalue(Op(op.eOp, Lit(Valeur(a)), Lit(Valeur(b))));
                EXPECT_EQ(sBooleen(cl), sAttendu) << a << " " << op.pszSQL << " " << b;
            }
        }
    }
    EXPECT_EQ(nCas, 27);
    // IS NULL never answers NULL; negated it is IS NOT NULL.
    EXPECT_EQ(sBooleen(Evalue(Op(OPNULL, Lit(Null())))), "1");
    COpExpression* pclNonNull = Op(OPNULL, Lit(Entier(3)));
    pclNonNull->vNegation();
    EXPECT_EQ(sBooleen(Evalue(pclNonNull)), "1");
}

// AND and OR stop at the operand that decides and put it first; a boolean
// of 2 counts as true.
TEST_F(Evaluation, AndOrShortCircuitAndMoveTheDecidingOperandFirst) {
    auto* pclFaux = Garde(new CFeuille(Booleen(0), NQTYPE_BOOLEEN, &m_requete));
    auto* pclNull = Garde(new CFeuille(Null(), NQTYPE_BOOLEEN, &m_requete));
    COpExpression* pclEt = Garde(Op(OPAND, pclFaux, pclNull));
    CAny cl;
    pclEt->Evalue(&cl);
    EXPECT_EQ(sBooleen(cl), "0");
    EXPECT_EQ(pclNull->m_nEvaluations, 0) << "FALSE AND x evaluates x";

    COpExpression* pclEt2 = Garde(Op(OPAND, pclNull, pclFaux));
    pclEt2->Evalue(&cl);
    EXPECT_EQ(sBooleen(cl), "0");
    EXPECT_EQ(pclEt2->pclGetOperande1(), pclFaux) << "the deciding FALSE goes first";
    pclEt2->Evalue(&cl);
    EXPECT_EQ(pclNull->m_nEvaluations, 1) << "the next row is decided by the first operand alone";

    EXPECT_EQ(sBooleen(Evalue(Op(OPOR, Lit(Booleen(1)), Lit(Null())))), "1");
    EXPECT_EQ(sBooleen(Evalue(Op(OPOR, Lit(Null()), Lit(Null())))), "NULL");
    EXPECT_EQ(sBooleen(Evalue(Op(OPEGAL, Lit(Booleen(2)), Lit(Booleen(1))))), "1");
    // The held-value path gives the same three-valued answers.
    COpExpression* pclHeld = Garde(Op(OPAND, Lit(Null()), Lit(Booleen(0))));
    ASSERT_TRUE(pclHeld->bEvalue());
    EXPECT_EQ(sBooleen(*pclHeld->pclGetValeur()), "0");
}

// NVL, NULLIF: NULL in, NULL or the other operand out.
TEST_F(Evaluation, NvlAndNullif) {
    struct SCas {
        int eOp;
        CAny a, b;
        const wchar_t* pszAttendu;
    };
    const SCas tab[] = {
        {OPNVL, Null(), Entier(5), L"5"},          {OPNVL, Entier(4), Entier(5), L"4"},
        {OPNULLIF, Entier(1), Entier(1), L"NULL"}, {OPNULLIF, Entier(1), Null(), L"1"},
        {OPNULLIF, Null(), Entier(1), L"NULL"},    {OPNULLIF, Entier(1), Entier(2), L"1"},
    };
    for (const SCas& c : tab) EXPECT_EQ(sTexte(Evalue(Op(c.eOp, Lit(c.a), Lit(c.b)))), c.pszAttendu);
    // Negated, NVL(NULL, 0) as a condition is true.
    COpExpression* pcl = Op(OPNVL, Lit(Null()), Lit(Entier(0)));
    pcl->vNegation();
    EXPECT_EQ(sTexte(Evalue(pcl)), L"1");
}

// Mixed types. Each row names its oracle: sqlite when SQLite follows the
// same rule, worked for the rules of this engine (a division is real, a text
// compares with a number as a number, a date with a date-time).
TEST_F(Evaluation, MixedTypesAgainstSQLiteOrWorkedValues) {
    struct SCas {
        const char* pszOracle;
        int eOp;
        CAny a, b;
        const char* pszSQL;     // for sqlite rows
        const wchar_t* pszAttendu;  // for worked rows
    };
    const SCas tab[] = {
        {"sqlite", OPPLUS, Entier(2), Entier(3), "2 + 3", nullptr},
        {"sqlite", OPMOINS, Entier(7), Entier(10), "7 - 10", nullptr},
        {"sqlite", OPMULTIPLIE, Entier(-6), Entier(7), "-6 * 7", nullptr},
        {"sqlite", OPMULTIPLIE, Reel(1.5), Entier(4), "1.5 * 4", nullptr},
        {"sqlite", OPPLUS, Reel(0.25), Reel(0.5), "0.25 + 0.5", nullptr},
        {"sqlite", OPDIVISE, Reel(7), Entier(2), "7.0 / 2", nullptr},
        {"sqlite", OPPLUS, Entier(1), Null(), "1 + NULL", nullptr},
        {"sqlite", OPEGAL, Entier(2), Reel(2.0), "2 = 2.0", nullptr},
        {"sqlite", OPINFERIEUR, Entier(1), Reel(1.5), "1 < 1.5", nullptr},
        {"sqlite", OPSUPERIEUR, Texte(L"abd", ANYTYPE_KLDSTRA), Texte(L"abc", ANYTYPE_KLDSTRA), "'abd' > 'abc'", nullptr},
        {"sqlite", OPINFERIEUR, Texte(L"B", ANYTYPE_KLDSTRA), Texte(L"a", ANYTYPE_KLDSTRA), "'B' < 'a'", nullptr},
        {"sqlite", OPEGAL, Reel(0.1 + 0.2), Reel(0.3), "0.1 + 0.2 = 0.3", nullptr},
        {"worked", OPDIVISE, Entier(7), Entier(2), nullptr, L"3.5"},
        {"worked", OPEGAL, Texte(L"10", ANYTYPE_KLDSTRA), Entier(10), nullptr, L"1"},
        {"worked", OPINFERIEUR, Texte(L"9", ANYTYPE_KLDSTRA), Entier(10), nullptr, L"1"},
        {"worked", OPEGAL, Valeur(L"2.5", ANYTYPE_KLDECIMAL), Reel(2.5), nullptr, L"1"},
        {"worked", OPEGAL, Valeur(L"0.1", ANYTYPE_KLCY), Reel(0.1), nullptr, L"1"},
        {"worked", OPSUPERIEUR, Valeur(L"20240115", ANYTYPE_KLDATEW), Texte(L"20240114", ANYTYPE_KLDSTRA), nullptr, L"1"},
    };
    for (const SCas& c : tab) {
        const CAny cl = Evalue(Op(c.eOp, Lit(c.a), Lit(c.b)));
        const std::wstring s = sTexte(cl);
        if (std::string(c.pszOracle) == "sqlite") {
            std::string sAttendu = sSQLite(c.pszSQL);
            std::string sObtenu = sEtroit(s);
            // SQLite writes reals with a ".0"; integers stay integers.
            if (sAttendu.size() > 2 && sAttendu.compare(sAttendu.size() - 2, 2, ".0") == 0)
                sAttendu.resize(sAttendu.size() - 2);
            EXPECT_EQ(sObtenu, sAttendu) << c.pszSQL;
        } else {
            EXPECT_EQ(s, c.pszAttendu) << sEtroit(sTexte(c.a)) << " op " << c.eOp << " " << sEtroit(sTexte(c.b));
        }
    }
}

// A date compared with a date-time: both as date-times (the date at
// midnight), and a date-time against a text of its leading digits.
TEST_F(Evaluation, DateAgainstDateTime) {
    auto* pclDate = Garde(new CFeuille(Valeur(L"20240115", ANYTYPE_KLDATEW), NQTYPE_DATE, &m_requete));
    auto* pclDateHeure =
        Garde(new CFeuille(Valeur(L"20240115103000000", ANYTYPE_KLDATETIME), NQTYPE_DATEHEURE, &m_requete));
    EXPECT_EQ(sTexte(Evalue(Op(OPINFERIEUR, pclDate, pclDateHeure))), L"1");
    EXPECT_EQ(sTexte(Evalue(Op(OPEGAL, pclDate, pclDateHeure))), L"0");
    pclDateHeure->m_clValeur = Valeur(L"20240115000000000", ANYTYPE_KLDATETIME);
    EXPECT_EQ(sTexte(Evalue(Op(OPEGAL, pclDate, pclDateHeure))), L"1");
    // A date-time against a text of digits: over the shorter of the two.
    EXPECT_EQ(sTexte(Evalue(Op(OPEGAL, pclDateHeure, Lit(Texte(L"2024", ANYTYPE_KLDSTRA))))), L"1");
    EXPECT_EQ(sTexte(Evalue(Op(OPINFERIEUR, pclDateHeure, Lit(Texte(L"20240116", ANYTYPE_KLDSTRA))))), L"1");
    // A date against a date-time text: both as texts, the date a prefix.
    EXPECT_EQ(sTexte(Evalue(Op(OPINFERIEUR, pclDate, Lit(Texte(L"20240115103000", ANYTYPE_KLDSTRA))))), L"1");
    EXPECT_EQ(sTexte(Evalue(Op(OPEGAL, pclDate, Lit(Null())))), L"NULL");
}

// Currency and decimal arithmetic against python3's decimal: currency keeps
// six decimals rounded half away from zero, decimals 38 digits.
TEST_F(Evaluation, CurrencyAndDecimalAgainstPython) {
    struct SCas {
        const wchar_t* a;
        uint16_t ta;
        int eOp;
        const wchar_t* b;
        uint16_t tb;
    };
    const SCas tab[] = {
        {L"12.345678", ANYTYPE_KLCY, OPPLUS, L"0.000001", ANYTYPE_KLCY},
        {L"10", ANYTYPE_KLCY, OPDIVISE, L"3", ANYTYPE_KLCY},
        {L"2.000005", ANYTYPE_KLCY, OPMULTIPLIE, L"0.5", ANYTYPE_KLCY},
        {L"-7.25", ANYTYPE_KLCY, OPMOINS, L"0.75", ANYTYPE_KLCY},
        {L"1.1", ANYTYPE_KLDECIMAL, OPPLUS, L"2.2", ANYTYPE_KLDECIMAL},
        {L"123456789012345678901234567890.5", ANYTYPE_KLDECIMAL, OPMULTIPLIE, L"2", ANYTYPE_KLDECIMAL},
        {L"1", ANYTYPE_KLDECIMAL, OPDIVISE, L"3", ANYTYPE_KLDECIMAL},
        {L"0.1", ANYTYPE_KLDECIMAL, OPPLUS, L"0.2", ANYTYPE_KLCY},
    };
    std::string sEntree;
    std::vector<std::string> tabObtenus;
    for (const SCas& c : tab) {
        const CAny cl = Evalue(Op(c.eOp, Lit(Valeur(c.a, c.ta)), Lit(Valeur(c.b, c.tb))));
        tabObtenus.push_back(sEtroit(sTexte(cl)));
        const bool bMonetaire = c.ta == ANYTYPE_KLCY && c.tb == ANYTYPE_KLCY;
        const char* pszOp = c.eOp == OPPLUS ? "+" : c.eOp == OPMOINS ? "-" : c.eOp == OPMULTIPLIE ? "*" : "/";
        sEntree += sEtroit(c.a) + " " + pszOp + " " + sEtroit(c.b) + " " + (bMonetaire ? "cy" : "dec") + "\n";
    }
    const std::string sProgramme = R"(
import sys
from decimal import Decimal, getcontext, ROUND_HALF_UP
getcontext().prec = 90
for ligne in sys.stdin:
    a, op, b, genre = ligne.split()
    a, b = Decimal(a), Decimal(b)
    r = {'+': a + b, '-': a - b, '*': a * b, '/': a / b}[op]
    q = Decimal('0.000001') if genre == 'cy' else Decimal(1).scaleb(-18 if op == '/' else -38)
    r = r.quantize(q, rounding=ROUND_HALF_UP).normalize()
    print(format(r, 'f'))
)";
    std::vector<std::string> tabAttendus;
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(sProgramme, sEntree, sSortie));
    tabAttendus = Mots(sSortie);
    ASSERT_EQ(tabAttendus.size(), tabObtenus.size());
    for (size_t i = 0; i < tabObtenus.size(); ++i) EXPECT_EQ(tabObtenus[i], tabAttendus[i]) << "row " << i;
}

// Dates: days added, days between two dates, a date-time minus a date-time,
// against python3's datetime.
TEST_F(Evaluation, DatesAgainstPythonDatetime) {
    const std::wstring sPlus = sTexte(Evalue(Op(OPPLUS, Lit(Valeur(L"20240215", ANYTYPE_KLDATEW)), Lit(Entier(20)))));
    const std::wstring sMoins =
        sTexte(Evalue(Op(OPMOINS, Lit(Valeur(L"20241231", ANYTYPE_KLDATEW)), Lit(Valeur(L"20240101", ANYTYPE_KLDATEW)))));
    CAny clDuree = Evalue(Op(OPMOINS, Lit(Valeur(L"20240302120000000", ANYTYPE_KLDATETIME)),
                             Lit(Valeur(L"20240228060000000", ANYTYPE_KLDATETIME))));
    ASSERT_EQ(clDuree.nGetTypeCode(), ANYTYPE_KLDUREE);
    int64_t nMs = 0;
    ASSERT_LT(clDuree.__nCastTo(ANYTYPE_KLI8, nullptr, 1), 100);
    ASSERT_LT(clDuree.nGetINT_64(&nMs), 100);
    std::string sSortie;
    ASSERT_TRUE(bPeerPython(R"(
from datetime import date, datetime, timedelta
print((date(2024, 2, 15) + timedelta(days=20)).strftime('%Y%m%d'))
print((date(2024, 12, 31) - date(2024, 1, 1)).days)
print(int((datetime(2024, 3, 2, 12) - datetime(2024, 2, 28, 6)).total_seconds() * 1000))
)", "", sSortie));
    const std::vector<std::string> tab = Mots(sSortie);
    ASSERT_EQ(tab.size(), 3u);
    EXPECT_EQ(sEtroit(sPlus), tab[0]);
    EXPECT_EQ(sEtroit(sMoins), tab[1]);
    EXPECT_EQ(std::to_string(nMs), tab[2]);
}

// Division by zero and overflow are module errors with their message; the
// same tree evaluates again on the next row.
TEST_F(Evaluation, DivisionByZeroAndOverflowAreErrorsAndTheNextRowWorks) {
    auto* pclDiviseur = Garde(new CFeuille(Entier(0), NQTYPE_I4, &m_requete));
    COpExpression* pclDivision = Garde(Op(OPDIVISE, Lit(Entier(6)), pclDiviseur));
    // The error's code, and its message.
    auto sErreur = [](COpExpression* pcl) -> std::wstring {
        try {
            CAny cl;
            pcl->Evalue(&cl);
        } catch (_CXErrorModule28& e) {
            return std::to_wstring(e.nGetUserErrorCode()) + L" " + e.pszGetUserMessage();
        }
        return L"";
    };
    EXPECT_EQ(sErreur(pclDivision).rfind(L"28000031 ", 0), 0u) << sEtroit(sErreur(pclDivision));
    pclDiviseur->m_clValeur = Entier(4);
    CAny cl;
    pclDivision->Evalue(&cl);
    EXPECT_EQ(sTexte(cl), L"1.5");

    auto* pclGrand = Garde(new CFeuille(Entier(2147483647), NQTYPE_I4, &m_requete));
    COpExpression* pclSomme = Garde(Op(OPPLUS, pclGrand, Lit(Entier(1))));
    const std::wstring sDepassement = sErreur(pclSomme);
    EXPECT_EQ(sDepassement.rfind(L"28000030 ", 0), 0u) << sEtroit(sDepassement);
    EXPECT_NE(sDepassement.find(L"<+>"), std::wstring::npos) << "the message names the operator";
    pclGrand->m_clValeur = Entier(41);
    pclSomme->Evalue(&cl);
    EXPECT_EQ(sTexte(cl), L"42");
    COpExpression* pclMoins = Garde(Op(OPMOINSUNAIRE, Lit(Entier(INT32_MIN))));
    EXPECT_EQ(sErreur(pclMoins).rfind(L"28000030 ", 0), 0u);
    // The held-value path fails without throwing.
    COpExpression* pclHeld = Garde(Op(OPDIVISE, Lit(Entier(1)), Lit(Entier(0))));
    EXPECT_FALSE(pclHeld->bEvalue());
}

// Texts compared in the engine's key form: a case-folding key (1) makes 'abc'
// and 'ABC' equal, an accent-folding key (2) 'été' and 'ete'; without
// folding they differ. 8-bit texts compare their keys through the virtual
// machine, Unicode texts through the collator.
TEST_F(Evaluation, KeyFormsAndCollation) {
    CLocaleSansCasse clLocale;
    struct SCas {
        bool bUnicode;
        int wCle;
        const wchar_t* a;
        int eOp;
        const wchar_t* b;
        const wchar_t* pszAttendu;
    };
    const SCas tab[] = {
        {false, 0, L"abc", OPEGAL, L"ABC", L"0"},
        {false, 1, L"abc", OPEGAL, L"ABC", L"1"},
        {false, 1, L"abc", OPINFERIEUR, L"ABD", L"1"},
        {false, 0, L"abc", OPINFERIEUR, L"ABD", L"0"},
        {true, 2, L"\u00e9t\u00e9", OPEGAL, L"ete", L"1"},
        {true, 1, L"\u00e9t\u00e9", OPEGAL, L"ete", L"0"},
        {true, 3, L"\u00c9T\u00c9", OPEGAL, L"ete", L"1"},
        {true, 3, L"\u00c9T\u00c9", OPSUPERIEUREGAL, L"etf", L"0"},
    };
    for (const SCas& c : tab) {
        const uint16_t wType = c.bUnicode ? ANYTYPE_KLDSTRW : ANYTYPE_KLDSTRA;
        auto* a = new CFeuille(Texte(c.a, wType), c.bUnicode ? NQTYPE_TEXTE_UNICODE : NQTYPE_TEXTE, &m_requete, c.wCle,
                               c.bUnicode ? &clLocale : nullptr);
        COpExpression* pcl = Op(c.eOp, a, Lit(Texte(c.b, wType)));
        EXPECT_EQ(sTexte(Evalue(pcl)), c.pszAttendu) << c.wCle << " " << sEtroit(c.a) << " " << sEtroit(c.b);
        // Texts with a folding key compare in key form, not as they are.
        EXPECT_FALSE(pcl->nGetFlagsA() & COpExpression::FLAGA_COMPARE_TEL_QUEL);
    }
    // Unicode texts without folding key: compared in full by the collator.
    auto* u = new CFeuille(Texte(L"Zebre"), NQTYPE_TEXTE_UNICODE, &m_requete, 0, &clLocale);
    COpExpression* pclComp = Op(OPSUPERIEUR, u, Lit(Texte(L"apple")));
    EXPECT_EQ(sTexte(Evalue(pclComp)), L"1");
    EXPECT_TRUE(pclComp->nGetFlagsB() & COpExpression::FLAGB_COMPARAISON_UNICODE);
    // Without a column collator the statement's collator compares; without
    // that either the comparison is refused.
    auto* v = new CFeuille(Texte(L"a"), NQTYPE_TEXTE_UNICODE, &m_requete);
    COpExpression* pclSans = Garde(Op(OPEGAL, v, Lit(Texte(L"a"))));
    if (m_requete.piGetGlobalCollator()) {
        EXPECT_EQ(sTexte(Evalue(pclSans)), L"1");
    } else {
        CAny cl;
        EXPECT_THROW(pclSans->Evalue(&cl), _CXErrorModule28);
    }
}

namespace {
// The engine's utility with a collation factory: its collator compares
// texts ignoring case.
class CCollateurSansCasse final : public ICollator {
public:
    void vRelease() override { delete this; }
    int vnCompare(const wchar_t* a, int, const wchar_t* b, int) override { return CLocaleSansCasse::nCompare(a, b); }
};
class CFabrique final : public ICollationFactory {
public:
    ICollator* vpiCreeCollator(const wchar_t*, int, int, int) override { return new CCollateurSansCasse; }
};
class CUtilAvecCollation final : public INQUtil {
public:
    explicit CUtilAvecCollation(INQUtil* pi) : m_pi(pi) {}
    uint32_t vnGetTaillePhysique(int a, uint32_t b, int c) override { return m_pi->vnGetTaillePhysique(a, b, c); }
    void vxConvertitPourComparaison(CAny* a, const CAny* b, int c, uint16_t d, int e) override {
        m_pi->vxConvertitPourComparaison(a, b, c, d, e);
    }
    void vxGetFormeCle(CAny* a, const CAny* b, int c, uint16_t d, int e) override { m_pi->vxGetFormeCle(a, b, c, d, e); }
    void vxCopieTabItemData(IItemData** a, IItemData* const* b, int c, CHashTableBounce* d, ICopyContextInfo* e,
                            unsigned f) override {
        m_pi->vxCopieTabItemData(a, b, c, d, e, f);
    }
    uint32_t vdwGetIdFromObject(void* a, int b) override { return m_pi->vdwGetIdFromObject(a, b); }
    uint16_t vwFusionneTypeCle(uint16_t a, uint16_t b) override { return m_pi->vwFusionneTypeCle(a, b); }
    const wchar_t* vpszInterneTexte(const wchar_t* a) override { return m_pi->vpszInterneTexte(a); }
    void vAddRefTexte(const wchar_t* a) override { m_pi->vAddRefTexte(a); }
    void vReleaseTexte(const wchar_t* a) override { m_pi->vReleaseTexte(a); }
    IResolveurKL* vpiGetResolveurKL(CXError* a) override { return m_pi->vpiGetResolveurKL(a); }
    IVM* vpiGetVM(CXError* a) override { return m_pi->vpiGetVM(a); }
    IUnicodeManager* vpiGetUnicodeManager() override { return m_pi->vpiGetUnicodeManager(); }
    void* vpGetContexteVM(INQContextExtended* a) override { return m_pi->vpGetContexteVM(a); }
    INQItemDescription* vpiCreeItemDescription() override { return m_pi->vpiCreeItemDescription(); }
    INQTableDescription* vpiCreeTableDescription() override { return m_pi->vpiCreeTableDescription(); }
    void vRendId(uint32_t a) override { m_pi->vRendId(a); }
    ICollationFactory* vpiGetFabriqueCollation() override { return &m_fabrique; }
    ISQLStoredProc* vpiCreeSQLStoredProc() override { return nullptr; }

private:
    INQUtil* m_pi;
    CFabrique m_fabrique;
};
}  // namespace

// Without a collator of its own, a Unicode comparison takes the statement's,
// made by the engine's collation factory: in full, or by its key forms.
TEST_F(Evaluation, StatementCollator) {
    CUtilAvecCollation clUtil(&m_util);
    CSQLManager::ms_piNQUtil = &clUtil;
    {
        CRequeteNoeuds clRequete;
        auto* u = new CFeuille(Texte(L"Zebre"), NQTYPE_TEXTE_UNICODE, &clRequete);
        auto* pcl = new COpExpression(OPSUPERIEUR, u, new COpLitteral(Texte(L"apple"), 0, 1, &clRequete), &clRequete);
        EXPECT_EQ(sTexte(Evalue(pcl)), L"1") << "Z after a, ignoring case";
        auto* v = new CFeuille(Texte(L"ABC"), NQTYPE_TEXTE_UNICODE, &clRequete, 1);
        auto* pclCle = new COpExpression(OPEGAL, v, new COpLitteral(Texte(L"abc"), 0, 1, &clRequete), &clRequete);
        EXPECT_EQ(sTexte(Evalue(pclCle)), L"1") << "equal keys of a case-folding key";
        auto* w = new CFeuille(Texte(L"ABC"), NQTYPE_TEXTE_UNICODE, &clRequete, 1);
        auto* pclOrdre = new COpExpression(OPINFERIEUR, w, new COpLitteral(Texte(L"abd"), 0, 1, &clRequete), &clRequete);
        EXPECT_EQ(sTexte(Evalue(pclOrdre)), L"1") << "keys in their order";
        auto* x = new CFeuille(Texte(L"ABC"), NQTYPE_TEXTE_UNICODE, &clRequete, 1);
        auto* pclNull = new COpExpression(OPEGAL, x, new COpLitteral(Null(), 0, 1, &clRequete), &clRequete);
        pclNull->pclGetOperande2()->SetTypeNQ(NQTYPE_TEXTE_UNICODE);
        EXPECT_EQ(sTexte(Evalue(pclNull)), L"NULL") << "NULL has no key form";
        for (COpExpression* p : m_tabGardes) p->dwRelease();
        m_tabGardes.clear();
    }
    CSQLManager::ms_piNQUtil = &m_util;
}

// An operand whose type is known only at evaluation: both sides are
// evaluated and brought to a common type on every row.
TEST_F(Evaluation, DynamicTypes) {
    auto* pcl = Garde(new CFeuille(Entier(5), NQTYPE_AUCUN, &m_requete));
    COpExpression* pclComp = Garde(Op(OPEGAL, pcl, Lit(Reel(5.0))));
    CAny cl;
    pclComp->Evalue(&cl);
    EXPECT_EQ(sTexte(cl), L"1");
    EXPECT_TRUE(pclComp->nGetFlagsA() & COpExpression::FLAGA_TYPE_DYNAMIQUE);
    pcl->m_clValeur = Texte(L"abc", ANYTYPE_KLDSTRA);
    COpExpression* pclTexte = Garde(Op(OPEGAL, pcl, Lit(Texte(L"abc", ANYTYPE_KLDSTRA))));
    pclTexte->Evalue(&cl);
    EXPECT_EQ(sTexte(cl), L"1");
    pcl->m_clValeur = Booleen(2);
    COpExpression* pclBool = Garde(Op(OPEGAL, pcl, Lit(Booleen(1))));
    pclBool->Evalue(&cl);
    EXPECT_EQ(sTexte(cl), L"1") << "a boolean of 2 is true";
    pcl->m_clValeur = Null();
    pclBool->Evalue(&cl);
    EXPECT_EQ(sTexte(cl), L"NULL");
    // Arithmetic over it types itself from the values.
    EXPECT_TRUE(Garde(Op(OPPLUS, pcl, Lit(Entier(1))))->vbTypeDynamique());
}

// Fixed-length texts: padded with spaces up to the length, or trimmed.
TEST_F(Evaluation, PaddingAndTrimmingOfFixedLengthTexts) {
    CAny cl = Texte(L"ab", ANYTYPE_KLDSTRA);
    COpExpression::_CompleteEspace(&cl, 5);
    EXPECT_EQ(sTexte(cl), L"ab   ");
    COpExpression::_CompleteEspace(&cl, 3);
    EXPECT_EQ(sTexte(cl), L"ab   ") << "never cut";
    COpExpression::_RetireEspace(&cl);
    EXPECT_EQ(sTexte(cl), L"ab");
    EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLPSTRA);
}
