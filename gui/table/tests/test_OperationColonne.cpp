// The automatic totals of a table: the five computed kinds checked against
// SQLite's aggregates over the same column values, the counting rules of
// check-box and combo columns, text columns kept out, the totals following
// row changes, a custom total whose step procedure runs in the virtual
// machine, and the operation's stream record.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "base/values/AnyCalc.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "host/services/HostVM.h"

namespace essai_operation_colonne {

using namespace kvtableessai;
using kvvaleursessai::Entier;
using kvvaleursessai::Texte;
using ODouble = std::optional<double>;

// The kinds of column the cases fill.
enum EColonne { ENTIER, REEL, TEXTE, CASE, COMBO };

CAny Reel(double d) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLR8);
    cl.SetValue(&d);
    return cl;
}

// The total as a real; none when it has no type.
ODouble dTotal(const CAny* p) {
    if (!p || p->nGetTypeCode() == ANYTYPE_VIDE) return std::nullopt;
    CAny cl = *p;
    double d = 0;
    if (cl.__nCastTo(ANYTYPE_KLR8, nullptr, 0) >= 100 || cl.nGetREAL(&d) != 0) return std::nullopt;
    return d;
}

// One column of that kind (named V), its five operations switched on.
PTable pTableUneColonne(EColonne e) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTable p(new CTableEssai());
    EXPECT_GE(p->hResInit(), 0);
    const int nType = e == CASE ? CColonneDeTable::TYPE_INTERRUPTEUR
                      : e == COMBO ? CColonneDeTable::TYPE_COMBO
                                   : CColonneDeTable::TYPE_SAISIE;
    CColonneDeTable* pcl = p->ColonneAjoute(L"V", nType);
    EXPECT_NE(pcl, nullptr);
    if (e == ENTIER || e == REEL) {
        auto* pclSaisie = dynamic_cast<CSaisie*>(pcl->pclGetChamp());
        EXPECT_NE(pclSaisie, nullptr);
        pclSaisie->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
        pclSaisie->vSetklType(e == ENTIER ? ANYTYPE_KLI4 : ANYTYPE_KLR8);
    }
    for (int k = 0; k <= 4; ++k) pcl->SetOperationAutomatique(k, true);
    p->SetOperationAutomatique(true);
    return p;
}

// SQLite over the same values: one column x, NULL for an empty cell.
class CSQLite {
public:
    CSQLite() {
        EXPECT_EQ(sqlite3_open(":memory:", &m_p), SQLITE_OK);
        Execute("CREATE TABLE t(x)");
    }
    ~CSQLite() { sqlite3_close(m_p); }
    void Execute(const char* psz) { EXPECT_EQ(sqlite3_exec(m_p, psz, nullptr, nullptr, nullptr), SQLITE_OK) << psz; }
    void Ajoute(const std::optional<std::string>& s, bool bTexte) {
        sqlite3_stmt* pst = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(m_p, "INSERT INTO t VALUES(?)", -1, &pst, nullptr), SQLITE_OK);
        if (!s)
            sqlite3_bind_null(pst, 1);
        else if (bTexte)
            sqlite3_bind_text(pst, 1, s->c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_double(pst, 1, std::stod(*s));
        EXPECT_EQ(sqlite3_step(pst), SQLITE_DONE);
        sqlite3_finalize(pst);
    }
    ODouble dRequete(const std::string& sExpression) {
        const std::string s = "SELECT " + sExpression + " FROM t";
        sqlite3_stmt* pst = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_p, s.c_str(), -1, &pst, nullptr), SQLITE_OK) << s;
        ODouble d;
        if (sqlite3_step(pst) == SQLITE_ROW && sqlite3_column_type(pst, 0) != SQLITE_NULL) d = sqlite3_column_double(pst, 0);
        sqlite3_finalize(pst);
        return d;
    }

private:
    sqlite3* m_p = nullptr;
};

struct STCas {
    const char* pszNom;
    EColonne eColonne;
    std::vector<std::optional<std::string>> tabValeurs;  // none: an empty cell
};

// Each case fills one column in the table and in SQLite and compares the
// five totals rows with SUM, COUNT, AVG, MIN and MAX. The sum starts at the
// column's zero, so it is compared with COALESCE(SUM(x), 0); the count of a
// check-box column counts checked rows, that of a combo column selections
// above 0; a text column takes part only in the count.
TEST(OperationColonne, TotalsAgreeWithSQLiteAggregates) {
    const STCas aCas[] = {
        {"average of 1 and 2", ENTIER, {"1", "2"}},
        {"integers with gaps", ENTIER, {"5", std::nullopt, "-3", "12", std::nullopt, "0"}},
        {"no valid value", ENTIER, {std::nullopt, std::nullopt}},
        {"no row", ENTIER, {}},
        {"reals", REEL, {"1.25", "-0.5", "10", std::nullopt, "3.75"}},
        {"one real", REEL, {"-7.5"}},
        {"check boxes", CASE, {"1", "0", "1", "1", "0"}},
        {"combo selections", COMBO, {"0", "2", "-1", "1", "3", "0"}},
        {"texts", TEXTE, {"b", std::nullopt, "a", "c"}},
    };
    for (const STCas& c : aCas) {
        SCOPED_TRACE(c.pszNom);
        PTable p = pTableUneColonne(c.eColonne);
        CSQLite sql;
        const bool bTexte = c.eColonne == TEXTE;
        for (const auto& s : c.tabValeurs) {
            CAny cl;
            if (!s)
                cl = Texte(L"");
            else if (bTexte)
                cl = Texte(std::wstring(s->begin(), s->end()).c_str());
            else if (c.eColonne == REEL)
                cl = Reel(std::stod(*s));
            else
                cl = Entier(std::stoi(*s));
            p->TableAjoute(&cl, 0x80);
            sql.Ajoute(s, bTexte);
        }
        ASSERT_EQ(p->nListeOccurrence(), static_cast<long>(c.tabValeurs.size()));
        const std::string sCompte = c.eColonne == CASE    ? "COUNT(NULLIF(x, 0))"
                                    : c.eColonne == COMBO ? "COUNT(CASE WHEN x > 0 THEN 1 END)"
                                                          : "COUNT(x)";
        const std::string tabRequete[] = {"COALESCE(SUM(x), 0)", sCompte, "AVG(x)", "MIN(x)", "MAX(x)"};
        for (int k = 0; k <= 4; ++k) {
            SCOPED_TRACE(tabRequete[k]);
            const ODouble dNous = dTotal(p->pclGetCellValueConst(0, CChampTable::snGetNumLigneFromETypeOperation(k), true));
            ODouble dSQL = sql.dRequete(tabRequete[k]);
            if (bTexte && k != OPERATION_COMPTAGE) dSQL.reset();  // a text column has no such total
            if (c.eColonne == CASE || c.eColonne == COMBO) {
                if (k != OPERATION_COMPTAGE) continue;  // the counting rules are these columns' point
            }
            ASSERT_EQ(dNous.has_value(), dSQL.has_value());
            if (dSQL) EXPECT_NEAR(*dNous, *dSQL, 1e-12);
        }
    }
}

// The average of integers is a real; the count is a 4-byte integer.
TEST(OperationColonne, AverageOfIntegersIsARealAndCountAnInteger) {
    PTable p = pTableUneColonne(ENTIER);
    for (int n : {1, 2}) {
        CAny cl = Entier(n);
        p->TableAjoute(&cl, 0x80);
    }
    const CAny* pclMoyenne = p->pclGetCellValueConst(0, 0x7FFF0003, true);
    ASSERT_NE(pclMoyenne, nullptr);
    EXPECT_EQ(pclMoyenne->nGetTypeCode(), ANYTYPE_KLR8);
    double d = 0;
    EXPECT_EQ(pclMoyenne->nGetREAL(&d), 0);
    EXPECT_EQ(d, 1.5);
    const CAny* pclCompte = p->pclGetCellValueConst(0, 0x7FFF0002, true);
    ASSERT_NE(pclCompte, nullptr);
    EXPECT_EQ(pclCompte->nGetTypeCode(), ANYTYPE_KLI4);
}

// The totals follow the rows: added, changed, deleted, emptied; and a
// column's switch turned off empties its total.
TEST(OperationColonne, TotalsFollowTheRows) {
    PTable p = pTableUneColonne(ENTIER);
    auto dSomme = [&] { return dTotal(p->pclGetCellValueConst(0, 0x7FFF0001, true)); };
    auto dMax = [&] { return dTotal(p->pclGetCellValueConst(0, 0x7FFF0005, true)); };
    for (int n : {4, 9, 2}) {
        CAny cl = Entier(n);
        p->TableAjoute(&cl, 0x80);
    }
    EXPECT_EQ(dSomme(), 15.0);
    EXPECT_EQ(dMax(), 9.0);
    p->SetPropValeurCellule(0, 1, Entier(1));
    EXPECT_EQ(dSomme(), 7.0);
    EXPECT_EQ(dMax(), 4.0);
    p->xnTableModifie_55(L"10", 2, 0);
    EXPECT_EQ(dSomme(), 15.0);
    p->TableSupprime(0);
    EXPECT_EQ(dSomme(), 11.0);
    p->ListeSupprimeTout();
    EXPECT_EQ(dSomme(), 0.0);
    EXPECT_EQ(dMax(), std::nullopt);
    CAny cl = Entier(3);
    p->TableAjoute(&cl, 0x80);
    EXPECT_EQ(dSomme(), 3.0);
    p->pclGetColonneByCreateOrder(0)->SetOperationAutomatique(0, false);
    EXPECT_EQ(dSomme(), std::nullopt);
    EXPECT_FALSE(p->clGetTotaux().clGetOperation(0).bActif());
    // Without automatic totals there is no totals row at all.
    p->SetOperationAutomatique(false);
    EXPECT_EQ(p->pGetDataLigne(0x7FFF0005), nullptr);
}

// The steps applied one row at a time, and the recalculations of the sum
// and the count after one row changed.
TEST(OperationColonne, StepsAndRecalculations) {
    const CAny clVide, clTexteVide = Texte(L"");
    CAny clNull = Entier(5);
    clNull.SetNull();
    CAny clNullBD = Entier(5);
    clNullBD.SetNullBD();
    for (const CAny* p : {&clVide, &clTexteVide, static_cast<const CAny*>(&clNull), static_cast<const CAny*>(&clNullBD)}) {
        EXPECT_FALSE(COperationColonne::_bCAnyEstValidePour_Somme(*p));
        EXPECT_FALSE(COperationColonne::_bCAnyEstValidePour_Comptage(*p, nullptr));
    }
    EXPECT_TRUE(COperationColonne::_bCAnyEstValidePour_Somme(Texte(L"x")));
    EXPECT_TRUE(COperationColonne::_bCAnyEstValidePour_Somme(Entier(0)));

    CAny clTotal = Entier(10);
    COperationColonne::Somme_OperationRecalcul(&clTotal, Entier(3), Entier(8));
    EXPECT_EQ(dTotal(&clTotal), 15.0);
    COperationColonne::Somme_OperationRecalcul(&clTotal, clTexteVide, Entier(1));
    EXPECT_EQ(dTotal(&clTotal), 16.0);
    COperationColonne::Somme_OperationRecalcul(&clTotal, Entier(6), clVide);
    EXPECT_EQ(dTotal(&clTotal), 10.0);
    CAny clCompte = Entier(4);
    COperationColonne::Compteur_OperationRecalcul(nullptr, &clCompte, clTexteVide, Entier(2));
    EXPECT_EQ(dTotal(&clCompte), 5.0);
    COperationColonne::Compteur_OperationRecalcul(nullptr, &clCompte, Entier(2), clNull);
    EXPECT_EQ(dTotal(&clCompte), 4.0);

    // Minimum and maximum start without a value; a value that does not
    // compare leaves the result.
    CAny clMin, clMax;
    for (int n : {3, -2, 7}) {
        COperationColonne::Min_OperationParLigne(Entier(n), &clMin);
        COperationColonne::Max_OperationParLigne(Entier(n), &clMax);
    }
    EXPECT_EQ(dTotal(&clMin), -2.0);
    EXPECT_EQ(dTotal(&clMax), 7.0);
    // The average of nothing is emptied.
    CAny clMoyenne = Entier(0);
    COperationColonne::Moyenne_OperationFinCalcul(&clMoyenne, 0);
    EXPECT_EQ(clMoyenne.nGetTypeCode(), ANYTYPE_VIDE);
}

// A table whose code runs in the host's virtual machine.
class CTableAvecVM : public CTableEssai {
public:
    IVM* piGetVM() override { return m_piVM; }
    IVM* m_piVM = nullptr;
};

double dParam(const kvhost::CHostParametre& p) {
    CAny cl = *static_cast<const CAny*>(p.p);
    double d = 0;
    if (cl.__nCastTo(ANYTYPE_KLR8, nullptr, 0) >= 100) return 0;
    cl.nGetREAL(&d);
    return d;
}

// A custom total (operation 5) whose step procedure, found by name,
// returns the accumulator plus the square of the row's value: the sum of
// squares, as SQLite's SUM(x * x). Empty cells reach the step too.
TEST(OperationColonne, CustomTotalSumsSquaresThroughTheVirtualMachine) {
    kvhost::CHostVM vm;
    int nAppels = 0;
    vm.EnregistreProcedure(L"SommeCarres", [&](const std::vector<kvhost::CHostParametre>& t, CAny* pRes) {
        ++nAppels;
        if (t.size() != 2 || !pRes) return 0;
        const double v = dParam(t[1]);
        const double d = dParam(t[0]) + v * v;
        *pRes = Reel(d);
        return 1;
    });
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CTableAvecVM, LacheTable> p(new CTableAvecVM());
    p->m_piVM = &vm;
    ASSERT_GE(p->hResInit(), 0);
    CColonneDeTable* pcl = p->ColonneAjoute(L"V", CColonneDeTable::TYPE_SAISIE);
    ASSERT_NE(pcl, nullptr);
    auto* pclSaisie = dynamic_cast<CSaisie*>(pcl->pclGetChamp());
    pclSaisie->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    pclSaisie->vSetklType(ANYTYPE_KLR8);
    pcl->AjouteFormulePerso(L"", L"SommeCarres", L"");
    pcl->SetOperationAutomatique(5, true);
    p->SetOperationAutomatique(true);
    CSQLite sql;
    const double tab[] = {1.5, -2, 3, 0.25, 10};
    for (double d : tab) {
        CAny cl = Reel(d);
        p->TableAjoute(&cl, 0x80);
        sql.Ajoute(std::to_string(d), false);
    }
    const ODouble dNous = dTotal(p->pclGetCellValueConst(0, 0x7FFF0006, true));
    const ODouble dSQL = sql.dRequete("SUM(x * x)");
    ASSERT_TRUE(dNous && dSQL);
    EXPECT_NEAR(*dNous, *dSQL, 1e-9);
    EXPECT_EQ(nAppels, 5);
    // Read again without a change: not computed again.
    p->pclGetCellValueConst(0, 0x7FFF0006, true);
    EXPECT_EQ(nAppels, 5);
    EXPECT_TRUE(p->clGetTotaux().bAvecCalculPerso());
}

// The operation's record: version 1, the label, a size word of 4; read
// back without a table; versions outside 1 to 101 refused.
TEST(OperationColonne, RecordRoundTripAndVersions) {
    COperationColonne clOp;
    clOp.Init(nullptr, 2);
    clOp.SetLibelle(L"Moyenne é");
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b << clOp;
    const size_t nTaille = b.nGetSize();
    ASSERT_GE(nTaille, 8u);
    const auto* pby = b.pbyGetData();
    EXPECT_EQ(std::vector<uint8_t>(pby, pby + 4), (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(pby + nTaille - 4, pby + nTaille), (std::vector<uint8_t>{4, 0, 0, 0}));
    const std::vector<uint8_t> v(pby, pby + nTaille);

    COperationColonne clLu;
    clLu.Init(nullptr, 2);
    CKVBuffer b2(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b2.Set(v.data(), v.size());
    b2.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    b2 >> clLu;
    EXPECT_STREQ(clLu.pszGetLibelle(), L"Moyenne é");
    EXPECT_EQ(b2.nGetOffset(), v.size());

    for (uint8_t nVersion : {uint8_t{0}, uint8_t{102}}) {
        std::vector<uint8_t> w = v;
        w[0] = nVersion;
        CKVBuffer b3(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
        b3.Set(w.data(), w.size());
        b3.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        int nErreur = 0;
        try {
            b3 >> clLu;
        } catch (const CXError& e) {
            nErreur = static_cast<int>(e.nGetUserErrorCode());
        }
        EXPECT_EQ(nErreur, nVersion == 0 ? 10014 : 10084);
    }
    // A version 101 record is read like version 1.
    std::vector<uint8_t> w = v;
    w[0] = 101;
    CKVBuffer b4(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b4.Set(w.data(), w.size());
    b4.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    COperationColonne clLu2;
    b4 >> clLu2;
    EXPECT_STREQ(clLu2.pszGetLibelle(), L"Moyenne é");
}

// The set of ten through its own record, inside a table: labels kept,
// the count word 5 without a shown custom total, 10 with one.
TEST(OperationColonne, TotalsDescriptionRoundTrip) {
    PTable p = pTable(2);
    p->SetOperationAutomatique(true);
    for (int i = 0; i < 10; ++i) p->clGetTotaux().clGetOperation(i).SetLibelle((L"L" + std::to_wstring(i)).c_str());
    for (bool bPerso : {false, true}) {
        p->pclGetColonneByCreateOrder(1)->SetOperationAutomatique(5, bPerso);
        CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 256);
        b << p->clGetTotaux();
        const auto* pby = b.pbyGetData();
        EXPECT_EQ(pby[8], bPerso ? 10 : 5);
        const std::vector<uint8_t> v(pby, pby + b.nGetSize());
        PTable q = pTable(2);
        CKVBuffer b2(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 256);
        b2.Set(v.data(), v.size());
        b2.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        b2 >> q->clGetTotaux();
        EXPECT_EQ(b2.nGetOffset(), v.size());
        const int nLus = bPerso ? 10 : 5;
        for (int i = 0; i < 10; ++i)
            EXPECT_STREQ(q->clGetTotaux().clGetOperation(i).pszGetLibelle(), i < nLus ? (L"L" + std::to_wstring(i)).c_str() : L"");
    }
}

}  // namespace essai_operation_colonne

namespace essai_operation_colonne {

// The totals of one real column computed by the table (its native path for
// reals) against the per-row steps applied one value at a time through the
// machine's routines, on mixed cells: reals, integers, texts holding
// numbers, empty and Null cells, NaN, infinities, sums that overflow, -0.
// The results must be the same values of the same types, bit for bit.
TEST(OperationColonne, NativePathForRealsMatchesTheMachinesSteps) {
    const double dInf = std::numeric_limits<double>::infinity();
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    enum EGenre { R, I, T, VIDE, NUL };
    struct STCellule {
        EGenre e;
        double d;
        const wchar_t* psz;
    };
    struct STCasMixte {
        const char* pszNom;
        std::vector<STCellule> tab;
    };
    const STCasMixte aCas[] = {
        {"reals", {{R, 0.1}, {R, 0.2}, {R, -3.75}, {R, 1e-300}, {R, 12345.678}}},
        {"reals then integers then reals", {{R, 1.5}, {I, 2}, {R, 0.25}, {I, -7}, {R, 1e10}}},
        {"texts and gaps", {{T, 0, L"3.5"}, {R, 1}, {VIDE}, {NUL, 4}, {R, -2}, {T, 0, L""}}},
        {"NaN among reals", {{R, 3}, {R, dNaN}, {R, -1}, {R, 8}}},
        {"NaN first", {{R, dNaN}, {R, 2}, {R, -5}}},
        {"infinities", {{R, 1}, {R, dInf}, {R, 2}, {R, -dInf}, {R, 3}}},
        {"overflowing sum", {{R, 1.7e308}, {R, 1.7e308}, {R, -1e308}, {R, 5}}},
        {"signed zeros", {{R, 0.0}, {R, -0.0}, {R, 0.0}}},
        {"only empty", {{VIDE}, {NUL, 1}}},
    };
    for (const STCasMixte& c : aCas) {
        SCOPED_TRACE(c.pszNom);
        PTable p = pTableUneColonne(REEL);
        for (size_t i = 0; i < c.tab.size(); ++i) {
            CAny cl = Reel(0);
            p->TableAjoute(&cl, 0x80);
        }
        // The cells written as they are, whatever the column's type.
        for (size_t i = 0; i < c.tab.size(); ++i) {
            CAny* pcl = p->pclGetCellValueWriteOK(0, static_cast<int64_t>(i));
            ASSERT_NE(pcl, nullptr);
            const STCellule& v = c.tab[i];
            switch (v.e) {
                case R: *pcl = Reel(v.d); break;
                case I: *pcl = Entier(static_cast<int>(v.d)); break;
                case T: *pcl = Texte(v.psz); break;
                case VIDE: *pcl = CAny(); break;
                case NUL: *pcl = Reel(v.d), pcl->SetNull(); break;
            }
        }
        CColonneDeTable* pclCol = p->pclGetColonneByCreateOrder(0);
        CAny aAttendu[5];
        pclCol->AffecteValeur(&aAttendu[0], Entier(0));
        aAttendu[1] = Entier(0);
        pclCol->AffecteValeur(&aAttendu[2], Entier(0));
        int32_t nNombre = 0;
        for (size_t i = 0; i < c.tab.size(); ++i) {
            const CAny& cl = *p->pclGetCellValueConst(0, static_cast<int64_t>(i), true);
            COperationColonne::Somme_OperationParLigne(cl, &aAttendu[0]);
            COperationColonne::Compteur_OperationParLigne(pclCol, cl, &aAttendu[1]);
            COperationColonne::Moyenne_OperationParLigne(cl, &aAttendu[2], &nNombre);
            COperationColonne::Min_OperationParLigne(cl, &aAttendu[3]);
            COperationColonne::Max_OperationParLigne(cl, &aAttendu[4]);
        }
        COperationColonne::Moyenne_OperationFinCalcul(&aAttendu[2], nNombre);
        for (int k = 0; k <= 4; ++k) {
            SCOPED_TRACE(k);
            const CAny* pcl = p->pclGetCellValueConst(0, CChampTable::snGetNumLigneFromETypeOperation(k), true);
            ASSERT_NE(pcl, nullptr);
            EXPECT_EQ(pcl->wGetType(), aAttendu[k].wGetType());
            if (aAttendu[k].nGetTypeCode() == ANYTYPE_KLR8 || aAttendu[k].nGetTypeCode() == ANYTYPE_KLI4) {
                EXPECT_EQ(std::memcmp(pcl->pbyGetValeur(), aAttendu[k].pbyGetValeur(),
                                      aAttendu[k].nGetTypeCode() == ANYTYPE_KLR8 ? 8 : 4),
                          0)
                    << dTotal(pcl).value_or(-999) << " / " << dTotal(&aAttendu[k]).value_or(-999);
            } else if (aAttendu[k].nGetTypeCode() != ANYTYPE_VIDE) {
                int nSigne = 1;
                EXPECT_LT(nCompare(*pcl, aAttendu[k], &nSigne, 0), 100);
                EXPECT_EQ(nSigne, 0);
            }
        }
    }
}

// The application's procedures may change the table while the totals are
// computed: a step that deletes a row, switches the totals off or reads a
// total. The pass then stops without touching what went away, the totals
// are computed again on the next read, and a read from inside the pass
// does not start another one.
TEST(OperationColonne, ProceduresChangingTheTableDuringTheComputation) {
    kvhost::CHostVM vm;
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CTableAvecVM, LacheTable> p(new CTableAvecVM());
    enum EAction { RIEN, SUPPRIME, ETEINT, LIT } eAction = RIEN;
    int nAppels = 0;
    vm.EnregistreProcedure(L"Somme", [&](const std::vector<kvhost::CHostParametre>& t, CAny* pRes) {
        ++nAppels;
        const EAction e = eAction;
        eAction = RIEN;
        if (e == SUPPRIME) p->TableSupprime(0);
        if (e == ETEINT) p->SetOperationAutomatique(false);
        if (e == LIT) EXPECT_NE(p->pclGetCellValueConst(1, 0x7FFF0006, true), nullptr);
        if (t.size() != 2 || !pRes) return 0;
        *pRes = Reel(dParam(t[0]) + dParam(t[1]));
        return 1;
    });
    p->m_piVM = &vm;
    ASSERT_GE(p->hResInit(), 0);
    for (const wchar_t* psz : {L"A", L"B"}) {
        CColonneDeTable* pcl = p->ColonneAjoute(psz, CColonneDeTable::TYPE_SAISIE);
        ASSERT_NE(pcl, nullptr);
        auto* pclSaisie = dynamic_cast<CSaisie*>(pcl->pclGetChamp());
        pclSaisie->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
        pclSaisie->vSetklType(ANYTYPE_KLR8);
        pcl->AjouteFormulePerso(L"", L"Somme", L"");
        pcl->SetOperationAutomatique(5, true);
    }
    p->SetOperationAutomatique(true);
    auto Remplit = [&] {
        p->ListeSupprimeTout();
        for (int i = 1; i <= 4; ++i) p->xnTableAjoute_55((std::to_wstring(i) + L"\t" + std::to_wstring(10 * i)).c_str(), 0x80);
    };
    auto dTotalB = [&] { return dTotal(p->pclGetCellValueConst(1, 0x7FFF0006, true)); };

    Remplit();
    eAction = SUPPRIME;
    dTotalB();  // the pass stops at the deletion
    EXPECT_EQ(dTotalB(), 90.0);  // rows 2 to 4 of B

    Remplit();
    eAction = LIT;
    nAppels = 0;
    EXPECT_EQ(dTotalB(), 100.0);
    EXPECT_EQ(nAppels, 8);  // one pass: 4 rows x 2 columns

    Remplit();
    eAction = ETEINT;
    dTotalB();
    EXPECT_FALSE(p->bGetOperationAutomatique());
    EXPECT_EQ(p->pGetDataLigne(0x7FFF0006), nullptr);
}

}  // namespace essai_operation_colonne
