// Numbers given as parameter values to statements over integer items, run
// through the query manager over tables of the engine stand-in, in its three
// ways of giving values: a text run with named values, a prepared statement
// given positional values, and a saved query run with its values. A value an
// item cannot hold (a fraction, or past the item's range) compared with the
// item keeps its own value: the rows are SQLite's answer to the statement
// with that value written in place of the parameter. A value written to an
// item (INSERT VALUES, UPDATE SET) takes the item's type (7.5 is stored 7),
// as the same statement with the value written in it does.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/abi/IDataAccess.h"
#include "base/abi/ITTableau.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/kldstr.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/utilitaires/CompatAnsiUnicode.h"
#include "base/values/Any.h"
#include "base/containers/HashTableBounce.h"
#include "host/db/ChargeurDB.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/module/SqlSauve.h"
#include "sql/operandes/OpParametre.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/testing/FixtureBaseSQL.h"
#include "sql/testing/LectureAccesSQL.h"

namespace test_parametresnombres {

using kvabitest::AppelSlot;

// The three ways a statement gets its values.
enum class EVoie { Texte, Prepare, Sauve };

const char* pszVoie(EVoie e) { return e == EVoie::Texte ? "text" : e == EVoie::Prepare ? "prepared" : "saved"; }

// A value and the text SQLite reads as the same value.
struct SValeur {
    std::function<CAny()> pfn;
    const char* pszLitteral;
};

SValeur R8(double d, const char* psz) { return {[d] { return AnyR8(d); }, psz}; }
SValeur I4(int32_t n, const char* psz) { return {[n] { return AnyI4(n); }, psz}; }
SValeur I8(int64_t n, const char* psz) { return {[n] { return AnyI8(n); }, psz}; }
SValeur Decimal(const wchar_t* pszTexte, const char* psz) {
    return {[pszTexte] {
                CAny a = AnyW(pszTexte);
                a.__nCastTo(ANYTYPE_KLDECIMAL, nullptr, 1);
                return a;
            },
            psz};
}

// Named values for a text run, by name without braces.
class CValeursNommees final : public INAQueryParametersValue {
public:
    CAny* vpclGetValeurParametre(const wchar_t* pszNom) override {
        for (size_t i = 0; i < m_tabNoms.size(); ++i)
            if (m_tabNoms[i] == pszNom) return &m_tabValeurs[i];
        return nullptr;
    }
    std::vector<std::wstring> m_tabNoms;
    std::vector<CAny> m_tabValeurs;
};

// Positional values for a prepared statement.
class CValeursPosition final : public ITTableau<CAny&> {
public:
    int vnGetVersionITTableau() override { return 1; }
    void vRelease() override {}
    int vnGetNbElement() override { return static_cast<int>(m_tab.size()); }
    CAny& vGetElement(int i) override { return m_tab[static_cast<size_t>(i)]; }
    std::vector<CAny> m_tab;
};

std::string sEtroit(const std::wstring& s) {
    std::string r;
    for (wchar_t c : s) r += static_cast<char>(c);
    return r;
}

// The text with {p1}, {p2} ... each replaced by psz(i) (i from 0).
std::string sRemplace(const std::string& s, const std::function<std::string(size_t)>& fn) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '{' && i + 2 < s.size() && s[i + 1] == 'p') {
            const size_t nFin = s.find('}', i);
            r += fn(static_cast<size_t>(std::stoi(s.substr(i + 2, nFin - i - 2)) - 1));
            i = nFin;
        } else {
            r += s[i];
        }
    }
    return r;
}

// T: ID (64-bit unique key) 1 to 50; P (8-bit signed key) holding the values
// a value past its range wraps to (300 is 44, 200 is -56, -200 is 56, 129 is
// -127); V (32-bit, no key) equal to ID, and 42 where 2^32 + 42 would wrap.
class ParametresNombres : public CFixtureBaseSQL<> {
protected:
    void SetUp() override {
        CFixtureBaseSQL::SetUp();
        if (HasFatalFailure()) return;
        ActivePlanificateur();
        Charge();
    }
    void TearDown() override {
        if (m_db) sqlite3_close(m_db);
        CFixtureBaseSQL::TearDown();
    }
    // (Re)loads T here and in SQLite, as SetUp leaves it.
    void Charge() {
        if (m_db) sqlite3_close(m_db);
        m_db = nullptr;
        m_pGestionnaire.reset();
        m_pBase.reset();
        std::filesystem::remove_all(m_sDossier + "/base");
        std::filesystem::remove(m_sDossier + "/copie.db");
        kvdb::SChargement ch;
        ch.sFichierSQLite = m_sDossier + "/copie.db";
        ch.sSchema = "table T\nitem ID 25\nitem P 4\nitem V 5\nkey ID unique\nkey P\n";
        const int tabP[] = {44, -56, 42, 43, -1, 0, 127, -128, 56, -127};
        std::string s = "ID,P,V\n";
        for (int i = 1; i <= 50; ++i)
            s += std::to_string(i) + "," + std::to_string(tabP[i % 10]) + "," + std::to_string(i) + "\n";
        ch.mapCSV[L"T"] = s;
        ChargeTables(ch);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(sqlite3_open(ch.sFichierSQLite.c_str(), &m_db), SQLITE_OK);
    }

    // SQLite's rows of a text, columns joined by '|', sorted.
    std::vector<std::string> SQLite(const std::string& s) {
        std::vector<std::string> tab;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, s.c_str(), -1, &st, nullptr), SQLITE_OK) << s;
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::string r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* p = sqlite3_column_text(st, i);
                r += (i ? "|" : "") + (p ? std::string(reinterpret_cast<const char*>(p)) : std::string("NULL"));
            }
            tab.push_back(r);
        }
        sqlite3_finalize(st);
        std::sort(tab.begin(), tab.end());
        return tab;
    }

    // The rows of an access over the items named, sorted ("error ..." when
    // there is none).
    static std::vector<std::string> Lignes(IDataAccess* pi, const std::vector<const wchar_t*>& tabItems) {
        if (!pi) return {"error: no access"};
        std::vector<std::vector<std::wstring>> tabColonnes;
        for (const wchar_t* psz : tabItems) {
            IItemData* piItem = pi->piGetItemData(psz);
            if (!piItem) return {"error: no item " + sEtroit(psz)};
            tabColonnes.push_back(tabLitItem(pi, piItem));
        }
        std::vector<std::string> tab;
        for (size_t r = 0; r < tabColonnes[0].size(); ++r) {
            std::string s;
            for (size_t c = 0; c < tabColonnes.size(); ++c) s += (c ? "|" : "") + sEtroit(tabColonnes[c][r]);
            tab.push_back(s);
        }
        std::sort(tab.begin(), tab.end());
        return tab;
    }

    // A text (parameters written {p1}, {p2} ... in text order) run with its
    // values the way e says; a write answers the rows of pszRelu after it.
    std::vector<std::string> Execute(EVoie e, const std::string& sTexte, const std::vector<SValeur>& tabValeurs,
                                     const std::vector<const wchar_t*>& tabItems, const wchar_t* pszRelu = nullptr) {
        std::vector<std::string> tab;
        CXError clErreur(&gstMyModuleInfo28);
        const auto sErreur = [&](const char* pszOu) {
            return std::string("error ") + pszOu + " " + std::to_string(clErreur.nGetUserErrorCode()) + " " +
                   sEtroit(clErreur.pszGetUserMessage() ? clErreur.pszGetUserMessage() : L"");
        };
        IDataAccess* pi = nullptr;
        if (e == EVoie::Texte) {
            CValeursNommees clValeurs;
            for (size_t i = 0; i < tabValeurs.size(); ++i) {
                clValeurs.m_tabNoms.push_back(L"p" + std::to_wstring(i + 1));
                clValeurs.m_tabValeurs.push_back(tabValeurs[i].pfn());
            }
            CXYString<wchar_t> s(std::wstring(sTexte.begin(), sTexte.end()).c_str());
            pi = AppelSlot<IDataAccess*>(static_cast<IRequeteManager*>(&m_clManager), 10, &clErreur, L"REQ", 0,
                                         &CCompatAnsiUnicode::Unicode,
                                         static_cast<ITableManager*>(m_pGestionnaire.get()), &s,
                                         static_cast<INAQueryParametersValue*>(&clValeurs),
                                         static_cast<const IQueryExecution*>(nullptr));
            if (!pi && clErreur.bEstErreur()) return {sErreur("run")};
        } else if (e == EVoie::Prepare) {
            // Each parameter its own "?", numbered in text order.
            const std::string sMarques = sRemplace(sTexte, [](size_t) { return std::string("?"); });
            std::vector<size_t> tabOrdre;
            sRemplace(sTexte, [&](size_t i) {
                tabOrdre.push_back(i);
                return std::string();
            });
            const CXYString<wchar_t> sPrepare(std::wstring(sMarques.begin(), sMarques.end()).c_str());
            ICommandeSql* piPrepare = m_clManager.piPrepare(m_pGestionnaire.get(), L"P", sPrepare, 0, &clErreur);
            if (!piPrepare) return {sErreur("prepare")};
            CValeursPosition clValeurs;
            for (size_t i : tabOrdre) clValeurs.m_tab.push_back(tabValeurs[i].pfn());
            ICommandeSql* piRequete = m_clManager.vpiRemplaceParameters(piPrepare, clValeurs, clErreur);
            if (!piRequete) {
                piPrepare->dwExternalRelease();
                return {sErreur("values")};
            }
            auto* pcl = dynamic_cast<CCommandeSql*>(piRequete);
            try {
                pi = m_clManager.xpclGetTableAccesQuery(L"P", sPrepare, 0, m_pGestionnaire.get(), pcl,
                                                        CRequeteManager::OPTION_RACINE, nullptr, nullptr);
            } catch (CXError& x) {
                clErreur.vCopy(&x);
                tab = {sErreur("run")};
            }
            const bool bErreur = !tab.empty();
            if (pi && !pszRelu) tab = Lignes(pi, tabItems);
            if (pi) pi->dwRelease();
            pcl->vTerm(1);
            piRequete->dwExternalRelease();
            piPrepare->dwExternalRelease();
            if (bErreur || !pszRelu) return tab;
            return Relit(pszRelu, tabItems);
        } else {
            CSqlSauve clSauve;
            clSauve.bAddSQLString(std::wstring(sTexte.begin(), sTexte.end()).c_str());
            clSauve.xInitialiseParametresParRecherche();
            CSimpleBuffer clBuffer;
            if (clSauve.bFillSvgBuffer(&clBuffer) != 1) return {"error: saved query not written"};
            std::vector<CAny> tabAny;
            for (const SValeur& v : tabValeurs) tabAny.push_back(v.pfn());
            pi = AppelSlot<IDataAccess*>(static_cast<IRequeteManager*>(&m_clManager), 11, &clErreur, L"Q", 0,
                                         &CCompatAnsiUnicode::Unicode,
                                         static_cast<ITableManager*>(m_pGestionnaire.get()), &clBuffer,
                                         static_cast<unsigned>(tabAny.size()), tabAny.data(),
                                         static_cast<const IQueryExecution*>(nullptr));
            if (!pi && clErreur.bEstErreur()) return {sErreur("run")};
        }
        if (!pszRelu) {
            tab = Lignes(pi, tabItems);
            if (pi) pi->dwRelease();
            return tab;
        }
        if (pi) pi->dwRelease();
        return Relit(pszRelu, tabItems);
    }
    // The rows of a SELECT without parameters.
    std::vector<std::string> Relit(const wchar_t* pszTexte, const std::vector<const wchar_t*>& tabItems) {
        CXError clErreur(&gstMyModuleInfo28);
        CXYString<wchar_t> s(pszTexte);
        IDataAccess* pi = AppelSlot<IDataAccess*>(
            static_cast<IRequeteManager*>(&m_clManager), 10, &clErreur, L"RELU", 0, &CCompatAnsiUnicode::Unicode,
            static_cast<ITableManager*>(m_pGestionnaire.get()), &s, static_cast<INAQueryParametersValue*>(nullptr),
            static_cast<const IQueryExecution*>(nullptr));
        std::vector<std::string> tab = Lignes(pi, tabItems);
        if (pi) pi->dwRelease();
        return tab;
    }

    CRequeteManager m_clManager;
    sqlite3* m_db = nullptr;
};

// Compared with an integer item, each value gives SQLite's rows for the
// statement with the value written in it, in each of the three ways.
TEST_F(ParametresNombres, ComparedValuesGiveSQLiteRows) {
    struct SCas {
        const char* pszTexte;
        std::vector<SValeur> tabValeurs;
    };
    const SCas tab[] = {
        // A fraction on the unique key, with each operator.
        {"SELECT ID FROM T WHERE ID = {p1}", {R8(42.5, "42.5")}},
        {"SELECT ID FROM T WHERE ID < {p1} AND ID > 39", {R8(42.5, "42.5")}},
        {"SELECT ID FROM T WHERE ID <= {p1} AND ID > 39", {R8(42.5, "42.5")}},
        {"SELECT ID FROM T WHERE ID > {p1} AND ID < 46", {R8(42.5, "42.5")}},
        {"SELECT ID FROM T WHERE ID >= {p1} AND ID < 46", {R8(42.5, "42.5")}},
        {"SELECT COUNT(*) AS C FROM T WHERE ID <> {p1}", {R8(42.5, "42.5")}},
        {"SELECT ID FROM T WHERE ID = {p1} OR ID = {p2}", {R8(42.5, "42.5"), I4(43, "43")}},
        {"SELECT ID FROM T WHERE ID BETWEEN {p1} AND {p2}", {R8(41.5, "41.5"), R8(43.5, "43.5")}},
        {"SELECT ID FROM T WHERE ID > {p1} AND ID < 4", {R8(-0.5, "-0.5")}},
        {"SELECT ID FROM T WHERE ID = {p1} OR ID = 44", {Decimal(L"42.5", "42.5")}},
        {"SELECT ID FROM T WHERE ID >= {p1} AND ID < 45", {Decimal(L"42.5", "42.5")}},
        // IN lists holding parameters.
        {"SELECT ID FROM T WHERE ID IN ({p1}, {p2})", {R8(42.5, "42.5"), I4(43, "43")}},
        {"SELECT COUNT(*) AS C FROM T WHERE ID NOT IN ({p1}, {p2})", {R8(42.5, "42.5"), I4(43, "43")}},
        {"SELECT ID FROM T WHERE P IN ({p1}, {p2})", {I4(300, "300"), I4(42, "42")}},
        {"SELECT ID FROM T WHERE ID IN ({p1})", {R8(42.5, "42.5")}},
        // Past every 64-bit integer.
        {"SELECT COUNT(*) AS C FROM T WHERE ID < {p1}", {R8(1e30, "1e30")}},
        {"SELECT COUNT(*) AS C FROM T WHERE ID > {p1}", {R8(-1e30, "-1e30")}},
        {"SELECT COUNT(*) AS C FROM T WHERE ID = {p1} OR ID = {p2}", {R8(1e30, "1e30"), R8(-1e30, "-1e30")}},
        // Past the 8-bit key's range: the value each wraps to is in the table.
        {"SELECT ID FROM T WHERE P = {p1}", {I4(300, "300")}},
        {"SELECT ID FROM T WHERE P = {p1}", {I4(-200, "-200")}},
        {"SELECT COUNT(*) AS C FROM T WHERE P < {p1}", {I4(300, "300")}},
        {"SELECT COUNT(*) AS C FROM T WHERE P <= {p1}", {I4(-129, "-129")}},
        {"SELECT COUNT(*) AS C FROM T WHERE P > {p1}", {I4(200, "200")}},
        {"SELECT COUNT(*) AS C FROM T WHERE P >= {p1}", {I4(-129, "-129")}},
        {"SELECT COUNT(*) AS C FROM T WHERE P <> {p1}", {I4(129, "129")}},
        {"SELECT ID FROM T WHERE P = {p1}", {R8(42.5, "42.5")}},
        {"SELECT ID FROM T WHERE P > {p1} AND P < 44", {R8(42.5, "42.5")}},
        // An item without a key: 2^32 + 42 would wrap to 42 in 32 bits.
        {"SELECT ID FROM T WHERE V = {p1}", {R8(42.5, "42.5")}},
        {"SELECT ID FROM T WHERE V = {p1}", {I8(4294967338LL, "4294967338")}},
        {"SELECT ID FROM T WHERE V < {p1} AND V > 40", {R8(42.5, "42.5")}},
        // Values the item holds are still converted to it.
        {"SELECT ID FROM T WHERE ID = {p1}", {R8(42.0, "42.0")}},
        {"SELECT ID FROM T WHERE ID = {p1}", {Decimal(L"42.00", "42.00")}},
        {"SELECT ID FROM T WHERE P = {p1}", {I8(-56, "-56")}},
        {"SELECT ID FROM T WHERE ID IN ({p1}, {p2})", {R8(12.0, "12.0"), I8(13, "13")}},
    };
    for (const SCas& c : tab) {
        const std::string sLitteral = sRemplace(c.pszTexte, [&](size_t i) { return c.tabValeurs[i].pszLitteral; });
        const std::vector<std::string> tabAttendu = SQLite(sLitteral);
        const bool bCompte = std::string(c.pszTexte).find("COUNT") != std::string::npos;
        for (EVoie e : {EVoie::Texte, EVoie::Prepare, EVoie::Sauve})
            EXPECT_EQ(Execute(e, c.pszTexte, c.tabValeurs, {bCompte ? L"C" : L"ID"}), tabAttendu)
                << pszVoie(e) << ": " << sLitteral;
    }
}

// Writes: a value written to an integer item takes its type, as the
// statement with that value written in it does in this module (SQLite would
// keep 7.5 in its INTEGER column); a value compared in the same statement
// keeps its own (no record is named by 42.5).
TEST_F(ParametresNombres, WrittenValuesTakeTheItemsType) {
    struct SCas {
        const char* pszTexte;
        std::vector<SValeur> tabValeurs;
        const wchar_t* pszRelu;
        std::vector<std::string> tabAttendu;  // empty: SQLite's rows after the write
    };
    const SCas tab[] = {
        {"UPDATE T SET V = {p1} WHERE ID = {p2}", {R8(7.5, "7.5"), I4(42, "42")},
         L"SELECT ID, P, V FROM T WHERE ID >= 40 AND ID <= 43",
         {"40|44|40", "41|-56|41", "42|42|7", "43|43|43"}},
        {"UPDATE T SET V = {p1} WHERE ID = {p2}", {R8(7.5, "7.5"), R8(42.5, "42.5")},
         L"SELECT ID, P, V FROM T WHERE V <> ID", {}},
        {"UPDATE T SET V = 0 WHERE ID > {p1} AND ID < 44", {R8(42.5, "42.5")}, L"SELECT ID, P, V FROM T WHERE V <> ID",
         {}},
        {"INSERT INTO T (ID, P, V) VALUES ({p1}, {p2}, {p3})", {R8(60.5, "60.5"), R8(3.75, "3.75"), Decimal(L"9.5", "9.5")},
         L"SELECT ID, P, V FROM T WHERE ID > 50", {"60|3|9"}},
        {"INSERT INTO T (ID, P, V) VALUES ({p1}, {p2}, {p3})", {I4(61, "61"), R8(-3.75, "-3.75"), R8(-9.5, "-9.5")},
         L"SELECT ID, P, V FROM T WHERE ID > 50", {"61|-3|-9"}},
        // The least 8-bit value written with its sign (128 alone is past the
        // item's range), and a plus sign.
        {"INSERT INTO T (ID, P, V) VALUES ({p1}, {p2}, {p3})", {I4(62, "62"), I4(-128, "-128"), R8(3.75, "+3.75")},
         L"SELECT ID, P, V FROM T WHERE ID > 50", {"62|-128|3"}},
        {"DELETE FROM T WHERE ID = {p1}", {R8(42.5, "42.5")}, L"SELECT ID, P, V FROM T WHERE ID >= 41 AND ID <= 44", {}},
        {"DELETE FROM T WHERE ID < {p1}", {R8(2.5, "2.5")}, L"SELECT ID, P, V FROM T WHERE ID <= 4", {}},
        {"DELETE FROM T WHERE P = {p1}", {I4(300, "300")}, L"SELECT COUNT(*) AS C FROM T", {}},
    };
    for (const SCas& c : tab) {
        const std::string sLitteral = sRemplace(c.pszTexte, [&](size_t i) { return c.tabValeurs[i].pszLitteral; });
        const bool bCompte = std::wstring(c.pszRelu).find(L"COUNT") != std::wstring::npos;
        const std::vector<const wchar_t*> tabItems =
            bCompte ? std::vector<const wchar_t*>{L"C"} : std::vector<const wchar_t*>{L"ID", L"P", L"V"};
        std::vector<std::string> tabAttendu = c.tabAttendu;
        if (tabAttendu.empty()) {
            char* pszErreur = nullptr;
            EXPECT_EQ(sqlite3_exec(m_db, sLitteral.c_str(), nullptr, nullptr, &pszErreur), SQLITE_OK) << sLitteral;
            sqlite3_free(pszErreur);
            tabAttendu = SQLite(sEtroit(c.pszRelu));
        }
        // The same statement with its values written in it, in this module.
        EXPECT_EQ(Execute(EVoie::Texte, sLitteral, {}, tabItems, c.pszRelu), tabAttendu) << "literal: " << sLitteral;
        for (EVoie e : {EVoie::Texte, EVoie::Prepare, EVoie::Sauve}) {
            Charge();
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(Execute(e, c.pszTexte, c.tabValeurs, tabItems, c.pszRelu), tabAttendu)
                << pszVoie(e) << ": " << sLitteral;
        }
        Charge();
        ASSERT_FALSE(HasFatalFailure());
    }
}

// A parameter checked against a 64-bit item, written to it or compared
// with it, and its two copies (a duplicate, a copy in a context): each takes
// 42.5 as the parameter checked does (42 written, 42.5 compared) and 42.0
// as 42 of the item's type.
TEST_F(ParametresNombres, CopiesTakeValuesAsTheCheckedParameter) {
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurSqlNQExec clCorrecteur(&clErreurs, m_pGestionnaire.get());
    for (bool bEcrite : {true, false}) {
        auto* pclParam = new COpParametre(1, L"{p}", ePARAM_NOMME, nullptr);
        pclParam->AddRef();
        clCorrecteur.SetInfoDerniereColonne(NQTYPE_I8, nullptr, nullptr);
        clCorrecteur.SetFlag(CCorrecteurSql::FLAG_VALEUR_ECRITE, bEcrite);
        EXPECT_TRUE(pclParam->bVerifie(&clCorrecteur, 0));
        clCorrecteur.SetFlag(CCorrecteurSql::FLAG_VALEUR_ECRITE, false);
        CHashTableBounce clTable;
        InitTableCopieContexte(&clTable);
        COpExpression* tabNoeuds[] = {pclParam, pclParam->Duplique(0, 0),
                                      pclParam->vxpclCopyContext(nullptr, &clTable, nullptr, 0)};
        for (size_t i = 0; i < 3; ++i) {
            ASSERT_NE(tabNoeuds[i], nullptr) << i;
            if (i) tabNoeuds[i]->AddRef();
            auto* pcl = static_cast<COpParametre*>(tabNoeuds[i]);
            EXPECT_EQ(pcl->bEcrite(), bEcrite) << i;
            for (double d : {42.5, 42.0}) {
                CAny clValeur = AnyR8(d);
                CParameterValueSet clValeurs;
                clValeurs.AjouteValeurNom(L"p", &clValeur);
                COpExpression* pclLit = pcl->pclRemplaceParametre(clValeurs, nullptr, 1);
                ASSERT_NE(pclLit, nullptr);
                pclLit->AddRef();
                const CAny* pclLu = pclLit->pclGetValeur();
                const bool bGarde = !bEcrite && d == 42.5;
                EXPECT_EQ(pclLu->nGetTypeCode(), bGarde ? ANYTYPE_KLR8 : ANYTYPE_KLI8) << i << " " << d;
                EXPECT_EQ(dNombre(*pclLu), bGarde ? 42.5 : 42.0) << i << " " << d;
                pclLit->dwRelease();
            }
        }
        for (COpExpression* pcl : tabNoeuds)
            if (pcl) pcl->dwRelease();
    }
}

}  // namespace test_parametresnombres
