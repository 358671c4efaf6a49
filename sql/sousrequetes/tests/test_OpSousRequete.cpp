// Sub-queries used as values over a hand-built inner data access of the
// engine stand-in: a memory view filled by a filtered read of a small table
// (the outer row's key as filter when correlated). The values of one or no
// row are compared with SQLite's scalar sub-queries; several rows are our
// error 28000006 (SQLite takes the first row).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>

#include "base/abi/ITTableau.h"
#include "host/db/ChargeurDB.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "host/db/moteur/VueMemoireDB.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/predicats/OpIn.h"
#include "sql/sousrequetes/OpSRComp.h"
#include "sql/sousrequetes/OpSousRequete.h"

namespace {

std::string sEtroit(const wchar_t* psz) {
    std::string s;
    for (; psz && *psz; ++psz) s += static_cast<char>(*psz);
    return s;
}

struct SLigne {
    int k;
    std::optional<int> v;
};
// Table t(k, v) with a key of no row (0), one row (1, 3) and two rows (2).
const std::vector<SLigne> gtabT = {{1, 10}, {2, 20}, {2, 21}, {3, std::nullopt}};

// SQLite's answer to SELECT <expression> over an in-memory database made
// by the script pszCreation; "?" when it gives none.
std::string sSQLiteSur(const char* pszCreation, const std::string& sExpression) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, pszCreation, nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string s = "?";
    if (sqlite3_prepare_v2(db, ("SELECT " + sExpression).c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        s = sqlite3_column_type(st, 0) == SQLITE_NULL ? "NULL"
                                                       : reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return s;
}

// SQLite's answer to SELECT <expression> over the same table.
std::string sSQLiteExpr(const std::string& sExpression) {
    return sSQLiteSur("CREATE TABLE t(k, v); INSERT INTO t VALUES (1, 10), (2, 20), (2, 21), (3, NULL);", sExpression);
}

// SQLite's answer to (SELECT v FROM t WHERE k = nCle), or to
// (SELECT v FROM t WHERE k = 1) when uncorrelated.
std::string sSQLite(int nCle) { return sSQLiteExpr("(SELECT v FROM t WHERE k = " + std::to_string(nCle) + ")"); }

// The filtered read of t: the rows whose key is *pnCle.
class CLectureT final : public kvdb::CRemplissage {
public:
    CLectureT(const int* pnCle, int* pnLectures) : m_pnCle(pnCle), m_pnLectures(pnLectures) {}
    void Remplit(kvdb::CVueMemoireDB& vue) override {
        ++*m_pnLectures;
        for (const SLigne& l : gtabT) {
            if (l.k != *m_pnCle) continue;
            CAny cl;
            cl.__SetType(ANYTYPE_KLI4);
            if (l.v) {
                const int32_t n = *l.v;
                cl.SetValue(&n);
            } else {
                cl.SetNull();
            }
            vue.AjouteLigne({cl});
        }
    }

private:
    const int* m_pnCle;
    int* m_pnLectures;
};

// No sort items.
class CTabTri final : public ITTableau<_stITEMNAMEORDERED> {
public:
    int vnGetVersionITTableau() override { return 1; }
    void vRelease() override {}
    int vnGetNbElement() override { return 0; }
    _stITEMNAMEORDERED vGetElement(int) override { return {}; }
};

}  // namespace

class SousRequete : public CFixtureNoeuds {
protected:
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        m_pclInterne = new CRequeteSelect(0, CCompatAnsiUnicode(), eOPTIMIZER_NOUVEAU, 0, 1);
        m_pclInterne->AddRef();
        m_pclInterne->AjouteColonneSelect(new CColonne(L"v"), L"v", nullptr, nullptr, 0);
        m_pVue = new kvdb::CVueMemoireDB(L"SR", 2, "query");  // with its creator's reference
        m_pVue->nAjoute(kvdb::SColonneVue{L"", L"v", 0});
        m_pVue->SetRemplissage(std::make_unique<CLectureT>(&m_nCle, &m_nLectures));
    }
    void TearDown() override {
        for (COpExpression* pcl : m_tabGardes) pcl->dwRelease();
        m_tabGardes.clear();
        m_pVue->dwRelease();
        m_pclInterne->dwRelease();
        m_pBase.reset();
        if (!m_sDossier.empty()) std::filesystem::remove_all(m_sDossier);
        CFixtureNoeuds::TearDown();
    }
    // Tables U0 (empty) and U1 (the rows of pszCSV), each of one column v
    // that is a key, loaded into the engine stand-in in a folder removed at
    // tear-down. Call under ASSERT_NO_FATAL_FAILURE.
    void ChargeU(const char* pszCSV) {
        char sz[] = "/tmp/kvsrXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        kvdb::SChargement ch;
        ch.sDossier = m_sDossier + "/base";
        ch.sSchema = "table U0\nitem v 25\nkey v\ntable U1\nitem v 25\nkey v\ntable U2\nitem v 25\nitem w 25\nkey v\n"
                     "table U3\nitem v 25\nitem w 25\nkey v\n";
        ch.mapCSV[L"U0"] = "v\n";
        ch.mapCSV[L"U1"] = pszCSV;
        ch.mapCSV[L"U2"] = "v,w\n3,1\n,2\n5,3\n";  // a NULL row
        ch.mapCSV[L"U3"] = "v,w\n3,1\n,2\n3,3\n";  // one value and a NULL row
        std::string sErr;
        m_pBase = kvdb::pCharge(ch, &sErr);
        ASSERT_TRUE(m_pBase) << sErr;
    }
    // A value sub-query over the view.
    COpExpSousRequete* Valeur(bool bCorrelee, bool bSnapshot) {
        m_pclInterne->SetFlagRub(CCommandeSqlRub::RUB_CORRELATION, bCorrelee);
        m_pVue->bSnapshot = bSnapshot;
        auto* pcl = Garde(new COpExpSousRequete(m_pclInterne, &m_requete, CInfoToken()));
        pcl->SetDataAccessSousRequete(m_pVue);
        pcl->SetDataAccessPrincipale(m_pVue);  // any outer access
        return pcl;
    }
    static std::string sValeur(const CAny& cl) {
        if (cl.bIsNull()) return "NULL";
        int64_t n = 0;
        cl.nGetINT_64(&n);
        return std::to_string(n);
    }
    // The value, or "E<code>" for a module error.
    static std::string sEvalue(COpExpression* pcl) {
        try {
            CAny cl;
            pcl->Evalue(&cl);
            return sValeur(cl);
        } catch (_CXErrorModule28& e) {
            return "E" + std::to_string(e.nGetUserErrorCode());
        }
    }

    CRequeteSelect* m_pclInterne = nullptr;
    kvdb::CVueMemoireDB* m_pVue = nullptr;
    std::string m_sDossier;
    std::shared_ptr<kvdb::CBase> m_pBase;
    int m_nCle = 1;
    int m_nLectures = 0;
};

// A correlated sub-query is read again for every outer row: no row gives
// NULL, one row its value (NULL included), two rows error 28000006; the
// snapshot view is run again for each row.
TEST_F(SousRequete, CorrelatedValuePerOuterRowAgainstSQLite) {
    for (bool bSnapshot : {true, false}) {
        m_nLectures = 0;
        COpExpSousRequete* pcl = Valeur(true, bSnapshot);
        if (!bSnapshot) {
            // The correlated view mode: the view fills again on every first read.
            CTabTri clSansTri;
            m_pVue->xHCreeVue(clSansTri, nullptr, 2 | 0x1000, 0);
        }
        int nLignes = 0;
        for (int nCle : {0, 1, 3, 2, 1}) {
            m_nCle = nCle;
            ++nLignes;
            std::string sAttendu = sSQLite(nCle);
            if (nCle == 2) sAttendu = "E" + std::to_string(SQLERR_SOUS_REQUETE);  // several rows
            EXPECT_EQ(sEvalue(pcl), sAttendu) << "key " << nCle << " snapshot " << bSnapshot;
        }
        // A snapshot's view is run again for each row; the other access is
        // read again without a view run.
        EXPECT_EQ(m_nLectures, nLignes) << bSnapshot;
    }
}

// An uncorrelated sub-query over a snapshot runs and reads once for the
// whole statement, whatever the outer rows; the held value stays.
TEST_F(SousRequete, UncorrelatedSnapshotRunsOnce) {
    COpExpSousRequete* pcl = Valeur(false, true);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(sEvalue(pcl), sSQLite(1));
    EXPECT_EQ(m_nLectures, 1);
    EXPECT_EQ(pcl->nGetEtat() & (COpSousRequete::ETAT_EXECUTE | COpSousRequete::ETAT_VUE), 3);
    // bEvalue holds the same value.
    ASSERT_TRUE(pcl->bEvalue());
    EXPECT_EQ(sValeur(*pcl->pclGetValeur()), "10");
}

// The error of several rows names the sub-query, and the node answers again
// afterwards; no row gives NULL of the item's language type.
TEST_F(SousRequete, SeveralRowsErrorAndEmptyResult) {
    COpExpSousRequete* pcl = Valeur(true, true);
    m_nCle = 2;
    try {
        CAny cl;
        pcl->Evalue(&cl);
        FAIL() << "no error";
    } catch (_CXErrorModule28& e) {
        EXPECT_EQ(e.nGetUserErrorCode(), static_cast<unsigned>(SQLERR_SOUS_REQUETE));
        // The message of 3028 with the detail of 3027 ("... (sub-query used
        // as a value)" in the framework's language).
        const std::wstring sMessage = e.pszGetUserMessage();
        EXPECT_TRUE(sMessage.size() > 2 && sMessage.find(L". (") != std::wstring::npos && sMessage.back() == L')')
            << sEtroit(sMessage.c_str());
    }
    m_nCle = 0;
    CAny cl = Entier(5);
    pcl->Evalue(&cl);
    EXPECT_TRUE(cl.bIsNull());
    m_nCle = 3;
    EXPECT_EQ(sEvalue(pcl), "NULL");
}

// Before the first run, a correlated sub-query without outer access does
// not run its view; without an inner access the output is left as it is.
TEST_F(SousRequete, NothingRunsWithoutAccesses) {
    m_pclInterne->SetFlagRub(CCommandeSqlRub::RUB_CORRELATION, true);
    auto* pcl = Garde(new COpExpSousRequete(m_pclInterne, &m_requete, CInfoToken()));
    CAny cl = Entier(7);
    pcl->Evalue(&cl);
    EXPECT_EQ(sValeur(cl), "7");
    m_pVue->bSnapshot = true;
    pcl->SetDataAccessSousRequete(m_pVue);
    pcl->COpSousRequete::_ExecuteVue();
    EXPECT_EQ(m_nLectures, 0);
    EXPECT_EQ(pcl->nGetEtat(), 0);
}

// Typing from the select item, the check's one-item rule (error 69), the
// name the inner statement takes, and duplication.
TEST_F(SousRequete, TypingCheckNameAndDuplicate) {
    COpExpSousRequete* pcl = Valeur(false, true);
    EXPECT_EQ(pcl->eGetTypeNQ(nullptr, nullptr, nullptr),
              static_cast<eNQTYPES>(m_pclInterne->pclGetInfoSelect(0)->eGetTypeNQ()));
    EXPECT_EQ(pcl->nGetTaillePhysique(nullptr, nullptr, nullptr, 0),
              m_pclInterne->pclGetInfoSelect(0)->nGetTaillePhysique());
    EXPECT_EQ(pcl->eGetOp(), OPSOUSREQUETE);
    EXPECT_EQ(pcl->eGetTypeSousRequete(), COpSousRequete::eSR_VALEUR);

    wchar_t sz[64];
    std::swprintf(sz, 64, L"SOUSREQUETE_%p", static_cast<void*>(pcl));
    EXPECT_EQ(std::wstring(pcl->sNomSousRequete().pszGet()), sz);

    // A second select item: error 69 at the check.
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    CCorrecteurNoeuds clCorrecteur(&clErreurs);
    m_pclInterne->AjouteColonneSelect(new CColonne(L"k"), L"k", nullptr, nullptr, 0);
    EXPECT_FALSE(pcl->bVerifie(&clCorrecteur, 0));
    EXPECT_EQ(clErreurs.nGetDerniereErreur(), 69);
    // The check named the inner statement and attached it to the node's.
    EXPECT_EQ(std::wstring(m_pclInterne->pszGetNomRequete()), sz);
    EXPECT_EQ(m_pclInterne->vpclGetRequetePrincipaleOuParente(), static_cast<ICommandeForOp*>(&m_requete));

    // The duplicate has its own statement and shares the inner access.
    sEvalue(pcl);
    auto* pclCopie = Garde(static_cast<COpExpSousRequete*>(pcl->Duplique(0, 0)));
    EXPECT_NE(pclCopie->pclGetRequeteInterne(), m_pclInterne);
    EXPECT_EQ(pclCopie->piGetDataAccessSousRequete(), static_cast<IDataAccess*>(m_pVue));
    EXPECT_EQ(pclCopie->nGetEtat(), pcl->nGetEtat());
    EXPECT_EQ(sValeur(pclCopie->clGetValeurSousRequete()), "10");
}

// The SQL text: "( ", "( ", the inner statement's text, " ) ", " ) ".
TEST_F(SousRequete, SqlText) {
    class CSelectTexte final : public CRequeteSelect {
    public:
        CSelectTexte() : CRequeteSelect(0, CCompatAnsiUnicode(), eOPTIMIZER_NOUVEAU, 0, 1) {}
        int bGetSQL(CXYString<wchar_t>* ps, const CGetSqlFlags& cl) override {
            m_bAjoute = cl.bFlag(CGetSqlFlags::FLAG_AJOUTE);
            ps->nConcat(L"SELECT v FROM t");
            return 1;
        }
        bool m_bAjoute = false;
    };
    auto* pclSelect = new CSelectTexte();
    pclSelect->AddRef();
    {
        auto* pcl = Garde(new COpExpSousRequete(pclSelect, &m_requete, CInfoToken()));
        CXYString<wchar_t> s;
        EXPECT_TRUE(pcl->vbGetSQL(&s, nullptr, CGetSqlFlags()));
        EXPECT_EQ(std::wstring(s.pszGet()), L"( ( SELECT v FROM t )  ) ");
        EXPECT_TRUE(pclSelect->m_bAjoute);
        auto* pclExists = Garde(new COpSousRequete(nullptr, pclSelect, &m_requete));
        CXYString<wchar_t> s2;
        pclExists->vbGetSQL(&s2, nullptr, CGetSqlFlags());
        EXPECT_EQ(std::wstring(s2.pszGet()), L"( SELECT v FROM t ) ");
        // EXISTS and its negation, plain and normalised.
        auto* pclE = Garde(new COpSRExists(pclSelect, &m_requete));
        CXYString<wchar_t> s3;
        pclE->vbGetSQL(&s3, nullptr, CGetSqlFlags());
        EXPECT_EQ(std::wstring(s3.pszGet()), L"( EXISTS ( SELECT v FROM t )  ) ");
        pclE->vNegation();
        EXPECT_EQ(sNormalise(pclE), L"( NOT EXISTS ( SELECT v FROM t ) ) ");
        // A comparison: the tested value's text, the operator, the sub-query.
        COpExpression* pclX = Lit(Entier(5));
        auto* pclC = Garde(new COpSRComp(pclX, OPSUPERIEUR, pclSelect, &m_requete));
        CXYString<wchar_t> sX;
        pclX->vbGetSQL(&sX, nullptr, CGetSqlFlags());
        CXYString<wchar_t> s4;
        pclC->vbGetSQL(&s4, nullptr, CGetSqlFlags());
        EXPECT_EQ(std::wstring(s4.pszGet()),
                  L"( " + std::wstring(sX.pszGet()) + COpExpression::s_pszGetOperateur(OPSUPERIEUR) +
                      L" ( SELECT v FROM t )  ) ");
    }
    pclSelect->dwRelease();
}

// x op (SELECT v FROM t WHERE k = key), correlated, against SQLite: an
// empty result and a NULL side answer NULL, two rows error 28000006.
TEST_F(SousRequete, SingleRowComparisonsAgainstSQLite) {
    const struct {
        eOPEXPRESSION e;
        const char* psz;
    } tabOps[] = {{OPEGAL, "="},       {OPDIFFERENT, "<>"}, {OPINFERIEUR, "<"},
                  {OPINFERIEUREGAL, "<="}, {OPSUPERIEUR, ">"},  {OPSUPERIEUREGAL, ">="},
                  // On integers the near and loose equalities are equality.
                  {OPEGALSOUPLE, "="},     {OPEGALTRESSOUPLE, "="}};
    m_pVue->bSnapshot = true;
    m_pclInterne->SetFlagRub(CCommandeSqlRub::RUB_CORRELATION, true);
    for (const auto& op : tabOps) {
        for (const char* pszX : {"NULL", "5", "10", "15"}) {
            CAny clX = std::string(pszX) == "NULL" ? Null() : Entier(std::stoi(pszX));
            auto* pcl = Garde(new COpSRComp(Lit(clX), op.e, m_pclInterne, &m_requete));
            pcl->SetDataAccessSousRequete(m_pVue);
            pcl->SetDataAccessPrincipale(m_pVue);
            for (int nCle : {0, 1, 3, 2}) {
                m_nCle = nCle;
                std::string sAttendu;
                if (nCle == 2) sAttendu = "E" + std::to_string(SQLERR_SOUS_REQUETE);
                else sAttendu = sSQLiteExpr(std::string(pszX) + " " + op.psz + " (SELECT v FROM t WHERE k = " +
                                            std::to_string(nCle) + ")");
                EXPECT_EQ(sEvalue(pcl), sAttendu) << pszX << " " << op.psz << " key " << nCle;
                if (nCle != 2) {
                    ASSERT_TRUE(pcl->bEvalue());
                    EXPECT_EQ(sValeur(*pcl->pclGetValeur()), sAttendu) << "bEvalue " << pszX << " " << op.psz;
                }
            }
        }
    }
}

// EXISTS and NOT EXISTS per outer row against SQLite; never NULL; the
// negation toggles; the SQL text.
TEST_F(SousRequete, ExistsAgainstSQLite) {
    m_pVue->bSnapshot = true;
    m_pclInterne->SetFlagRub(CCommandeSqlRub::RUB_CORRELATION, true);
    for (bool bNon : {false, true}) {
        auto* pcl = Garde(new COpSRExists(m_pclInterne, &m_requete));
        if (bNon) pcl->vNegation();
        pcl->SetDataAccessSousRequete(m_pVue);
        pcl->SetDataAccessPrincipale(m_pVue);
        EXPECT_EQ(pcl->eGetTypeNQ(nullptr, nullptr, nullptr), NQTYPE_BOOLEEN);
        for (int nCle : {0, 1, 2, 3}) {
            m_nCle = nCle;
            const std::string sAttendu = sSQLiteExpr(std::string(bNon ? "NOT " : "") +
                                                     "EXISTS (SELECT v FROM t WHERE k = " + std::to_string(nCle) + ")");
            EXPECT_EQ(sEvalue(pcl), sAttendu) << bNon << " key " << nCle;
            ASSERT_TRUE(pcl->bEvalue());
            EXPECT_EQ(sValeur(*pcl->pclGetValeur()), sAttendu);
        }
    }
    // The analysis adds the outer tables the sub-query reads.
    m_pclInterne->vSetCorrelation(2);
    auto* pclTables = Garde(new COpSRExists(m_pclInterne, &m_requete));
    pclTables->InitAnalyse(0, nullptr);
    EXPECT_EQ(pclTables->qwGetTables(), uint64_t{1} << 2);
    // Without a data access EXISTS is false, not NULL.
    auto* pclSans = Garde(new COpSRExists(m_pclInterne, &m_requete));
    EXPECT_EQ(sEvalue(pclSans), "0");
    EXPECT_EQ(pclSans->eGetTypeSousRequete(), COpSousRequete::eSR_EXISTS);
}

// x op ANY / ALL over the key of a table read of the engine stand-in,
// against SQLite's three-valued EXISTS forms of the same (x op ANY (S):
// true with a row where x op v, else NULL with a row where it is unknown,
// else false; ALL the converse) and its IN / NOT IN: over no row ANY is
// false and ALL true even for a NULL x; a NULL row leaves undecided
// answers NULL (U3: 3 = ALL and 3 <> ANY over 3, NULL, 3 are NULL).
TEST_F(SousRequete, AnyAllAgainstSQLite) {
    ASSERT_NO_FATAL_FAILURE(ChargeU("v\n3\n3\n5\n"));
    std::string sErr;
    const struct {
        eOPEXPRESSION e;
        const char* psz;
    } tabOps[] = {{OPEGAL, "="},       {OPDIFFERENT, "<>"}, {OPINFERIEUR, "<"},
                  {OPINFERIEUREGAL, "<="}, {OPSUPERIEUR, ">"},  {OPSUPERIEUREGAL, ">="},
                  // On integers the near and loose equalities are equality.
                  {OPEGALSOUPLE, "="},     {OPEGALTRESSOUPLE, "="}};
    auto sSQL = [](const std::string& q) {
        return sSQLiteSur("CREATE TABLE U0(v); CREATE TABLE U1(v); INSERT INTO U1 VALUES (3), (3), (5);"
                          "CREATE TABLE U2(v); INSERT INTO U2 VALUES (3), (NULL), (5);"
                          "CREATE TABLE U3(v); INSERT INTO U3 VALUES (3), (NULL), (3);",
                          q);
    };
    for (const wchar_t* pszTable : {L"U0", L"U1", L"U2", L"U3"}) {
        const std::string sTable = sEtroit(pszTable);
        kvdb::CAccesDonneesDB* pAcces = kvdb::CAccesDonneesDB::pOuvre(m_pBase, pszTable, &sErr);
        ASSERT_TRUE(pAcces) << sErr;
        for (const auto& op : tabOps) {
            // Their ALL over no row is false, not true as the others'.
            if (sTable == "U0" && (op.e == OPEGALSOUPLE || op.e == OPEGALTRESSOUPLE)) continue;
            for (bool bAll : {false, true}) {
                for (const char* pszX : {"NULL", "2", "3", "4", "5", "6"}) {
                    const bool bNull = std::string(pszX) == "NULL";
                    auto* pcl = Garde(new COpSRCompAnyAll(Lit(bNull ? Null() : Entier(std::stoi(pszX))), op.e, bAll, 0,
                                                          m_pclInterne, &m_requete));
                    pcl->SetDataAccessSousRequete(pAcces);
                    const std::string sCond = std::string(pszX) + " " + op.psz + " v";
                    const std::string sDe = " FROM " + sTable + " WHERE ";
                    const std::string sAttendu =
                        bAll ? sSQL("CASE WHEN EXISTS (SELECT 1" + sDe + "NOT (" + sCond + ")) THEN 0 WHEN EXISTS (SELECT 1" +
                                    sDe + "(" + sCond + ") IS NULL) THEN NULL ELSE 1 END")
                             : sSQL("CASE WHEN EXISTS (SELECT 1" + sDe + sCond + ") THEN 1 WHEN EXISTS (SELECT 1" + sDe +
                                    "(" + sCond + ") IS NULL) THEN NULL ELSE 0 END");
                    EXPECT_EQ(sEvalue(pcl), sAttendu) << pszX << " " << op.psz << (bAll ? " ALL " : " ANY ") << sTable;
                    ASSERT_TRUE(pcl->bEvalue());
                    EXPECT_EQ(sValeur(*pcl->pclGetValeur()), sAttendu);
                }
            }
        }
        // IN and NOT IN as the grammar builds them.
        for (const char* pszX : {"NULL", "2", "3", "5"}) {
            for (bool bNon : {false, true}) {
                const bool bNull = std::string(pszX) == "NULL";
                auto* pcl = Garde(new COpSRCompAnyAll(Lit(bNull ? Null() : Entier(std::stoi(pszX))), bNon ? OPDIFFERENT : OPEGAL, bNon,
                                                      1, m_pclInterne, &m_requete));
                pcl->SetDataAccessSousRequete(pAcces);
                EXPECT_EQ(sEvalue(pcl),
                          sSQL(std::string(pszX) + (bNon ? " NOT IN " : " IN ") + "(SELECT v FROM " + sTable + ")"))
                    << pszX << bNon << sTable;
            }
        }
        pAcces->dwRelease();
    }
}

// x IN (SELECT v ...) over an independent table read becomes an IN list of
// every value in key order (3, 3, 5); over no row, false where false counts
// as NULL, and the node itself under NOT.
TEST_F(SousRequete, InBecomesAListAtAnalysis) {
    ASSERT_NO_FATAL_FAILURE(ChargeU("v\n5\n3\n3\n"));
    std::string sErr;
    {
        kvdb::CAccesDonneesDB* pAcces = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"U1", &sErr);
        ASSERT_TRUE(pAcces) << sErr;
        auto* pcl = Garde(new COpSRCompAnyAll(Lit(Entier(4)), OPEGAL, 0, 1, m_pclInterne, &m_requete));
        pcl->SetDataAccessSousRequete(pAcces);
        COpExpression* pclNouveau = Garde(pcl->pclInitAnalyse(0, nullptr));
        auto* pclIn = dynamic_cast<COpIn*>(pclNouveau);
        ASSERT_NE(pclIn, nullptr);
        std::vector<std::string> tab;
        for (int i = 0; i < pclIn->nGetNbItem(); ++i) {
            CAny cl;
            pclIn->pclGetItem(i)->Evalue(&cl);
            tab.push_back(sValeur(cl));
        }
        EXPECT_EQ(tab, (std::vector<std::string>{"3", "3", "5"}));
        EXPECT_EQ(sEvalue(pclIn), "0");
        // A correlated sub-query stays.
        m_pclInterne->SetFlagRub(CCommandeSqlRub::RUB_CORRELATION, true);
        auto* pclCorrele = Garde(new COpSRCompAnyAll(Lit(Entier(3)), OPEGAL, 0, 1, m_pclInterne, &m_requete));
        pclCorrele->SetDataAccessSousRequete(pAcces);
        pclCorrele->SetDataAccessPrincipale(pAcces);
        EXPECT_EQ(pclCorrele->pclInitAnalyse(0, nullptr), pclCorrele);
        m_pclInterne->SetFlagRub(CCommandeSqlRub::RUB_CORRELATION, false);
        pAcces->dwRelease();
    }
    {
        kvdb::CAccesDonneesDB* pAcces = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"U0", &sErr);
        ASSERT_TRUE(pAcces) << sErr;
        auto* pcl = Garde(new COpSRCompAnyAll(Lit(Entier(4)), OPEGAL, 0, 1, m_pclInterne, &m_requete));
        pcl->SetDataAccessSousRequete(pAcces);
        COpExpression* pclNouveau = Garde(pcl->pclInitAnalyse(0, nullptr));
        EXPECT_EQ(pclNouveau->eGetOp(), OPLIT);
        EXPECT_EQ(sEvalue(pclNouveau), "0");
        // Under NOT, false and NULL differ: the node stays and answers false.
        auto* pclNon = Garde(Op(OPNOT, pcl));
        EXPECT_EQ(pcl->pclInitAnalyse(0, pclNon), pcl);
        EXPECT_EQ(sEvalue(pcl), "0");
        pAcces->dwRelease();
    }
}
