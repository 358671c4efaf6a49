// The older optimizer over the engine stand-in: statements parsed and
// checked over three tables (A and B share a column x, B and C a column z;
// the fixture may link A.x to B.x), their WHERE analysed, decomposed,
// completed and asked for their data access; the rows read through those
// accesses that satisfy the WHERE are compared with SQLite's.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableManager.h"
#include "host/db/ChargeurDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "sql/analyse/ParserSql.h"
#include "sql/module/ErreurSQL.h"
#include "sql/optimiseur/PreJointure.h"
#include "sql/optimiseur/tests/FixtureOptimiseur.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"

namespace {

struct SLibere {
    void operator()(CCommandeSql* pcl) const { pcl->dwRelease(); }
};
using PRequete = std::unique_ptr<CCommandeSqlWhere, SLibere>;

// The conditions of the tests as texts: T.c, integers, +, = < > <= >=, AND,
// OR and parentheses; nodes built for the statement.
class CLecteurCondition {
public:
    CLecteurCondition(const std::string& s, ICommandeForOp* pi) : m_s(s), m_pi(pi) {}
    COpExpression* pclLit() { return pclOu(); }

private:
    void Blancs() {
        while (m_n < m_s.size() && m_s[m_n] == ' ') ++m_n;
    }
    bool bMot(const char* psz) {
        Blancs();
        const size_t n = std::strlen(psz);
        if (m_s.compare(m_n, n, psz) != 0) return false;
        m_n += n;
        return true;
    }
    COpExpression* pclOp(int e, COpExpression* a, COpExpression* b) {
        return new COpExpression(static_cast<eOPEXPRESSION>(e), a, b, m_pi);
    }
    COpExpression* pclOu() {
        COpExpression* p = pclEt();
        while (bMot("OR")) p = pclOp(OPOR, p, pclEt());
        return p;
    }
    COpExpression* pclEt() {
        COpExpression* p = pclComparaison();
        while (bMot("AND")) p = pclOp(OPAND, p, pclComparaison());
        return p;
    }
    COpExpression* pclComparaison() {
        if (bMot("(")) {
            COpExpression* p = pclOu();
            bMot(")");
            return p;
        }
        COpExpression* a = pclTerme();
        while (bMot("+")) a = pclOp(OPPLUS, a, pclTerme());
        static const struct {
            const char* psz;
            int e;
        } ops[] = {{"<=", OPINFERIEUREGAL}, {">=", OPSUPERIEUREGAL}, {"=", OPEGAL}, {"<", OPINFERIEUR}, {">", OPSUPERIEUR}};
        for (const auto& o : ops)
            if (bMot(o.psz)) {
                COpExpression* b = pclTerme();
                while (bMot("+")) b = pclOp(OPPLUS, b, pclTerme());
                return pclOp(o.e, a, b);
            }
        return a;
    }
    COpExpression* pclTerme() {
        Blancs();
        size_t n = m_n;
        while (n < m_s.size() && (std::isalnum(static_cast<unsigned char>(m_s[n])) || m_s[n] == '.')) ++n;
        std::string t = m_s.substr(m_n, n - m_n);
        m_n = n;
        if (std::isdigit(static_cast<unsigned char>(t[0]))) {
            CAny cl;
            int v = std::stoi(t);
            cl.__SetType(ANYTYPE_KLI4);
            cl.SetValue(&v);
            return new COpLitteral(cl, 0, 1, m_pi);
        }
        const size_t nPoint = t.find('.');
        std::wstring sTable(t.begin(), t.begin() + static_cast<long>(nPoint));
        std::wstring sCol(t.begin() + static_cast<long>(nPoint) + 1, t.end());
        return new COpColonne(CColonne(sTable.c_str(), sCol.c_str(), -1, {}, {}), m_pi);
    }
    std::string m_s;
    size_t m_n = 0;
    ICommandeForOp* m_pi;
};

class JointureMoteur : public CFixtureOptimiseur {
protected:
    void SetUp() override {
        CFixtureOptimiseur::SetUp();
        Charge(true);
    }
    void Charge(bool bLien) {
        m_pGestionnaire.reset();
        m_pBase.reset();
        if (m_db) sqlite3_close(m_db);
        m_db = nullptr;
        if (!m_sDossier.empty()) std::filesystem::remove_all(m_sDossier);
        char sz[] = "/tmp/kvoptXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        kvdb::SChargement ch;
        ch.sDossier = m_sDossier + "/base";
        ch.sFichierSQLite = m_sDossier + "/copie.db";
        ch.sSchema = "table A\nitem IDA 25\nitem x 25\nitem y 25\nkey IDA unique\nkey x\n"
                     "table B\nitem IDB 25\nitem x 25\nitem z 25\nkey IDB unique\nkey x\n"
                     "table C\nitem IDC 25\nitem z 25\nkey IDC unique\n";
        if (bLien) ch.sSchema += "link A.x B.x 0 1 0 n\n";
        std::string a = "IDA,x,y\n", b = "IDB,x,z\n", c = "IDC,z\n";
        for (int i = 1; i <= 12; ++i) a += std::to_string(i) + "," + std::to_string(i % 4) + "," + std::to_string(i % 3) + "\n";
        for (int i = 1; i <= 8; ++i) b += std::to_string(i) + "," + std::to_string(i % 5) + "," + std::to_string(i % 2) + "\n";
        for (int i = 1; i <= 5; ++i) c += std::to_string(i) + "," + std::to_string(i % 3) + "\n";
        ch.mapCSV[L"A"] = a;
        ch.mapCSV[L"B"] = b;
        ch.mapCSV[L"C"] = c;
        std::string sErr;
        m_pBase = kvdb::pCharge(ch, &sErr);
        ASSERT_TRUE(m_pBase) << sErr;
        m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(m_pBase);
        ASSERT_EQ(sqlite3_open(ch.sFichierSQLite.c_str(), &m_db), SQLITE_OK);
    }
    void TearDown() override {
        m_pGestionnaire.reset();
        m_pBase.reset();
        if (m_db) sqlite3_close(m_db);
        if (!m_sDossier.empty()) std::filesystem::remove_all(m_sDossier);
        CFixtureOptimiseur::TearDown();
    }

    // The statement parsed with its WHERE condition, checked, at an
    // optimizer version (0 to 3).
    // bVerifieWhere false: the WHERE is set after the statement's check (its
    // columns are still checked), for conditions the check cannot type yet.
    PRequete Requete(const std::string& sSQL, int nVersion, bool bVerifieWhere = true) {
        const size_t nWhere = sSQL.find(" WHERE ");
        const std::string sSansWhere = sSQL.substr(0, nWhere);
        std::wstring w(sSansWhere.begin(), sSansWhere.end());
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CParserSql p(CXYString<wchar_t>(w.c_str()), &cl, 1);
        if (!SectionCritique_bParse(&p) || p.nGetNbRequete() < 1) return PRequete();
        auto* pcl = dynamic_cast<CCommandeSqlWhere*>(p.pclGetRequete(0));
        if (!pcl) return PRequete();
        pcl->AddRef();
        PRequete r(pcl);
        pcl->vSetTableManager(m_pGestionnaire.get());
        pcl->SetFlag(CCommandeSql::MASQUE_OPTIMIZER, false);
        pcl->SetFlag(static_cast<uint8_t>(nVersion << 5), true);
        if (nWhere != std::string::npos && bVerifieWhere)
            pcl->SetClauseWhere(CLecteurCondition(sSQL.substr(nWhere + 7), pcl).pclLit());
        CCorrecteurSqlNQExec clCorrecteur(&cl, m_pGestionnaire.get());
        EXPECT_TRUE(pcl->bVerification(&clCorrecteur)) << sSQL;
        if (nWhere != std::string::npos && !bVerifieWhere)
            pcl->SetClauseWhere(CLecteurCondition(sSQL.substr(nWhere + 7), pcl).pclLit());
        // The column nodes are checked here (the column node does not check
        // its column record yet) and do not fill their sets when prepared:
        // their table and column access are given here, then the tree
        // prepared.
        CTTableau<const COpExpression*> tabCol;
        if (pcl->pclGetWhere()) pcl->pclGetWhere()->GetColonneList(&tabCol);
        for (int i = 0; i < tabCol.nGetNbElement(); ++i) {
            auto* c = const_cast<COpColonne*>(static_cast<const COpColonne*>(tabCol[i]));
            EXPECT_TRUE(c->clGetColonne().bVerifie(&clCorrecteur, pcl, 0, 0)) << sSQL;
        }
        for (int i = 0; i < tabCol.nGetNbElement(); ++i) {
            auto* c = const_cast<COpColonne*>(static_cast<const COpColonne*>(tabCol[i]));
            c->SetColonne(pcl->vnGetNbColonne());
            c->AjouteTable(pcl->vnNumTable(c->clGetColonne().pszGetAlias()));
            c->AjouteColonne(c->clGetColonne().nGetNumTable());
        }
        pcl->InitAnalyseFiltre();
        return r;
    }

    // The selections of a decomposed tree, by table.
    static void Selections(COpAnalyse* p, std::vector<CSelection*>* ptab) {
        if (auto* s = dynamic_cast<CSelection*>(p)) {
            (*ptab)[static_cast<size_t>(s->nGetNumTable())] = s;
            return;
        }
        if (auto* b = dynamic_cast<COpBinaire*>(p))
            for (int i = 0; i < 2; ++i) Selections(b->GetOperande(i), ptab);
    }

    // The conditions of a decomposed tree: its selections' and joins', and
    // those its joins test on their rows.
    static void Conditions(COpAnalyse* p, std::vector<COpExpression*>* ptab) {
        if (auto* s = dynamic_cast<CSelection*>(p)) {
            if (s->pclGetCondition()) ptab->push_back(s->pclGetCondition()->pclGetExpression());
            return;
        }
        if (auto* j = dynamic_cast<CJointure*>(p); j && j->pclGetCondition())
            ptab->push_back(j->pclGetCondition()->pclGetExpression());
        if (auto* x = dynamic_cast<CCartesien*>(p))
            for (COpExpression* pcl : x->tabGetConditionsLignes()) ptab->push_back(pcl);
        if (auto* b = dynamic_cast<COpBinaire*>(p))
            for (int i = 0; i < 2; ++i) Conditions(b->GetOperande(i), ptab);
    }

    // The identifier columns' values of the rows of the tree's access that
    // satisfy the conditions the tree holds; the tree's dump in *psArbre.
    std::set<std::string> Lignes(const std::string& sSQL, int nVersion, std::string* psArbre = nullptr) {
        std::set<std::string> set;
        PRequete r = Requete(sSQL, nVersion);
        if (!r) {
            ADD_FAILURE() << "no statement: " << sSQL;
            return set;
        }
        COpExpression* pclWhere = r->pclGetWhere();
        if (!pclWhere) return set;
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurSqlNQExec clCorrecteur(&cl, m_pGestionnaire.get());
        std::unique_ptr<COpAnalyse> pAnalyse(pclWhere->Analyse());
        std::unique_ptr<COpAnalyse> pDecoupe(pAnalyse->DecoupeJointure(m_pGestionnaire.get(), &clCorrecteur, nullptr));
        if (psArbre) *psArbre = sDump(pDecoupe.get());
        // Each branch of a union is read on its own.
        std::vector<COpAnalyse*> tabBranches;
        auto* pclUnion = dynamic_cast<CNUnion*>(pDecoupe.get());
        std::vector<std::unique_ptr<COpAnalyse>> tabCompletes;
        if (pclUnion) {
            for (int i = 0; i < pclUnion->nGetNbOperande(); ++i) {
                COpAnalyse* p = pclUnion->GetOperande(i);
                pclUnion->SetOperande(i, nullptr);
                tabCompletes.emplace_back(p->CompleteTable());
            }
        } else {
            tabCompletes.emplace_back(pDecoupe.release()->CompleteTable());
        }
        const int nTables = r->vnGetNbTable();
        for (auto& pArbre : tabCompletes) {
            IDataAccess* pi = pArbre->pclCreeDataAccess(m_pGestionnaire.get(), &clCorrecteur, 0);
            std::vector<CSelection*> tabSel(static_cast<size_t>(nTables), nullptr);
            Selections(pArbre.get(), &tabSel);
            // The branch keeps a row when every condition its tree holds (the
            // selections' own, the joins') is true: what the rules and the
            // decomposition kept of the WHERE, read through the tables'
            // accesses, which the product positions.
            std::vector<COpExpression*> tabConditions;
            Conditions(pArbre.get(), &tabConditions);
            for (COpExpression* pclCondition : tabConditions) {
                CTTableau<const COpExpression*> tabCol;
                pclCondition->GetColonneList(&tabCol);
                for (int i = 0; i < tabCol.nGetNbElement(); ++i) {
                    auto* c = const_cast<COpColonne*>(static_cast<const COpColonne*>(tabCol[i]));
                    CSelection* s = tabSel[static_cast<size_t>(c->nGetPremiereTable())];
                    c->LieItemData(s->piGetDataAccess()->piGetItemData(c->clGetColonne().pszGetNom()));
                }
            }
            std::vector<IItemData*> tabId;
            static const wchar_t* s_apszId[] = {L"IDA", L"IDB", L"IDC"};
            for (int t = 0; t < nTables; ++t)
                tabId.push_back(tabSel[static_cast<size_t>(t)]->piGetDataAccess()->piGetItemData(
                    s_apszId[r->vpszGetNomFrom(t)[0] - L'A']));
            pi->xParseFirst(nullptr, 0);
            while (!pi->bGetHEnDehors()) {
                bool bGarde = true;
                for (COpExpression* pclCondition : tabConditions) {
                    CAny clVrai;
                    pclCondition->Evalue(&clVrai);
                    bGarde = bGarde && sBooleen(clVrai) == "1";
                }
                if (bGarde) {
                    std::string s;
                    for (IItemData* piId : tabId) {
                        CAny cl;
                        piId->bGetValeur(&cl, 0, 0);
                        s += (s.empty() ? "" : "|") + sNarrowTexte(cl);
                    }
                    set.insert(s);
                }
                pi->xParseNext(nullptr, 0, 0);
            }
        }
        return set;
    }
    static std::string sNarrowTexte(const CAny& cl) {
        std::wstring w = sTexte(cl);
        return std::string(w.begin(), w.end());
    }
    std::set<std::string> SQLite(const std::string& sSQL) {
        std::set<std::string> set;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sSQL.c_str(), -1, &st, nullptr), SQLITE_OK) << sSQL;
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::string s;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                s += (i ? "|" : "") + std::to_string(sqlite3_column_int64(st, i));
            set.insert(s);
        }
        sqlite3_finalize(st);
        return set;
    }

    std::string m_sDossier;
    std::shared_ptr<kvdb::CBase> m_pBase;
    std::unique_ptr<kvdb::CGestionnaireTablesDB> m_pGestionnaire;
    sqlite3* m_db = nullptr;
};

// Each row: the FROM and WHERE clauses, and the decomposed tree at version
// 0 and, where it differs, at versions 1 and 3 (the link A.x -> B.x weighs
// the join of A and B; a selector on B's side still puts B first).
TEST_F(JointureMoteur, RowsAgainstSQLite) {
    struct Cas {
        const char* pszFrom;
        const char* pszArbre0;
        const char* pszArbre13;
    } cas[] = {
        {"FROM A, B WHERE A.x = B.x", "J{(A.x = B.x)}(S1,S0)", "J{(A.x = B.x)}(S0,S1)"},
        {"FROM A, B WHERE A.x = B.x AND A.y = 1", "J{(A.x = B.x)}(S0{(A.y = 1)},S1)", nullptr},
        {"FROM A, B WHERE A.y = 1 AND B.z = 0", "X(S0{(A.y = 1)},S1{(B.z = 0)})", nullptr},
        {"FROM A, B, C WHERE A.x = B.x AND B.z = C.z AND C.IDC > 2",
         "J{(B.z = C.z)}(S2{(C.IDC > 2)},J{(A.x = B.x)}(S1,S0))", nullptr},
        {"FROM A, B, C WHERE B.z = C.z AND A.y = 2", "X(J{(B.z = C.z)}(S2,S1),S0{(A.y = 2)})", nullptr},
        {"FROM A, B WHERE A.y = 1 OR B.z = 0", "U(X(S0{(A.y = 1)},S1),X(S1{(B.z = 0)},S0))", nullptr},
        {"FROM A, B, C WHERE (A.y = 1 OR B.x = 2) AND C.z = 1",
         "U(X(X(S0{(A.y = 1)},S2{(C.z = 1)}),S1),X(X(S1{(B.x = 2)},S2{(C.z = 1)}),S0))", nullptr},
        {"FROM A, B WHERE A.x = B.x AND (A.y = 0 OR B.z = 1)",
         "U(J{(A.x = B.x)}(S0{(A.y = 0)},S1),J{(A.x = B.x)}(S1{(B.z = 1)},S0))", nullptr},
        // No join condition: a product in table order; C comes with the
        // completion.
        {"FROM A, B, C WHERE A.IDA < 4 AND B.IDB < 3", "X(S0{(A.IDA < 4)},S1{(B.IDB < 3)})", nullptr},
    };
    for (const Cas& c : cas) {
        const std::string sFrom = c.pszFrom;
        const bool bC = sFrom.find(", C") != std::string::npos;
        const std::string sSelect = bC ? "SELECT A.IDA, B.IDB, C.IDC " : "SELECT A.IDA, B.IDB ";
        const std::set<std::string> attendu = SQLite(sSelect + sFrom);
        ASSERT_FALSE(attendu.empty()) << sFrom;
        for (int nVersion : {0, 1, 3}) {
            try {
                std::string sArbre;
                EXPECT_EQ(Lignes(sSelect + sFrom, nVersion, &sArbre), attendu) << sFrom << " v" << nVersion;
                EXPECT_EQ(sArbre, nVersion && c.pszArbre13 ? c.pszArbre13 : c.pszArbre0) << sFrom << " v" << nVersion;
            } catch (CXError& e) {
                ADD_FAILURE() << sFrom << " v" << nVersion << ": error " << e.nGetUserErrorCode() << " "
                              << sNarrow(e.pszGetDebugMessage());
            }
        }
    }
}

}  // namespace

namespace {

// The join tree chosen for A.x = B.x: the linked key (A.x, the link's
// source, unique on the link's side) read first by versions 1 and 3;
// version 0 and a fixture without link read the smaller table B first.
TEST_F(JointureMoteur, LinkedKeyChosenByVersions1And3) {
    const std::string sSQL = "SELECT A.IDA, B.IDB FROM A, B WHERE A.x = B.x";
    for (bool bLien : {true, false}) {
        ASSERT_NO_FATAL_FAILURE(Charge(bLien));
        for (int nVersion : {0, 1, 3}) {
            std::string sArbre;
            EXPECT_EQ(Lignes(sSQL, nVersion, &sArbre), SQLite(sSQL));
            EXPECT_EQ(sArbre, bLien && nVersion ? "J{(A.x = B.x)}(S0,S1)" : "J{(A.x = B.x)}(S1,S0)")
                << "link " << bLien << " v" << nVersion;
        }
    }
}

// The estimates of a pre-join: with the link, A's 12 records and B's 8
// times A's records per distinct x (12 / (12 - 8 duplicates) = 3).
TEST_F(JointureMoteur, PreJoinCostsAndOrder) {
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurSqlNQExec clCorrecteur(&cl, m_pGestionnaire.get());
    struct Cas {
        int nVersion;
        int nPremiere;
        int64_t e1, e2;
    } cas[] = {{0, 1, 8, 12}, {1, 0, 12, 24}, {3, 0, 12, 24}};
    for (const Cas& c : cas) {
        PRequete r = Requete("SELECT A.IDA FROM A, B WHERE A.x = B.x", c.nVersion);
        CSelection sA(nullptr, r.get()), sB(nullptr, r.get());
        sA.AjouteTable(0);
        sB.AjouteTable(1);
        for (CSelection* s : {&sA, &sB}) s->xCalculCoefEfficacite(m_pGestionnaire.get(), &clCorrecteur, nullptr);
        EXPECT_EQ(sA.llGetNbEnr(), 12);
        CPreJointure pj(r->pclGetWhere(), &sA, &sB, r.get());
        pj.xCalculCout(m_pGestionnaire.get(), &clCorrecteur);
        EXPECT_EQ(pj.nGetTable1(), c.nPremiere) << "v" << c.nVersion;
        EXPECT_EQ(pj.llGetNbEnr1(), c.e1) << "v" << c.nVersion;
        EXPECT_EQ(pj.llGetNbEnr2(), c.e2) << "v" << c.nVersion;
        // Coefficients: 1 for several, 0 for no record on the side.
        EXPECT_EQ(pj._xllCalculCoeffSelection(sA.piGetDataAccess(), &sA, L"x", -1), 1);
        EXPECT_EQ(pj._xllCalculCoeffSelection(sA.piGetDataAccess(), &sA, L"x", 0), 0);
        EXPECT_EQ(pj._xllCalculCoeffSelection(sA.piGetDataAccess(), &sA, L"IDA", 1), 1) << "no duplicate: n / n";
    }

    // A pre-join whose first selection has a key-range selector comes first,
    // even with the larger estimates.
    PRequete r = Requete("SELECT A.IDA FROM A, B, C WHERE A.x = B.x AND B.z = C.z AND A.IDA > 0", 0);
    CTTableau<const COpExpression*> tab;
    COpExpression* pclW = r->pclGetWhere();
    COpExpression* pclAB = pclW->pclGetOperande1()->pclGetOperande1();
    COpExpression* pclBC = pclW->pclGetOperande1()->pclGetOperande2();
    CSelection sA(pclW->pclGetOperande2(), r.get()), sB(nullptr, r.get()), sB2(nullptr, r.get()),
        sC(nullptr, r.get());
    sB.AjouteTable(1);
    sB2.AjouteTable(1);
    sC.AjouteTable(2);
    for (CSelection* s : {&sA, &sB, &sB2, &sC})
        s->xCalculCoefEfficacite(m_pGestionnaire.get(), &clCorrecteur, nullptr);
    CTabPreJointure tabPJ;
    auto* pclCB = new CPreJointure(pclBC, &sB2, &sC, r.get());
    auto* pclAvecSelecteur = new CPreJointure(pclAB, &sA, &sB, r.get());
    tabPJ.Ajoute(pclCB);
    tabPJ.Ajoute(pclAvecSelecteur);
    for (int j = 0; j < 2; ++j) tabPJ.pclGet(j)->xCalculCout(m_pGestionnaire.get(), &clCorrecteur);
    EXPECT_EQ(pclCB->nGetTable1(), 2) << "the smaller table first";
    EXPECT_EQ(pclAvecSelecteur->nGetTable1(), 0);
    EXPECT_GT(pclAvecSelecteur->llGetNbEnr1(), pclCB->llGetNbEnr1());
    tabPJ.Trie();
    EXPECT_EQ(tabPJ.pclGet(0), pclAvecSelecteur);
}

// A cycle of join conditions: the join tree holds the equality joins, and
// the condition that closes the cycle (the inequality when there is one) is
// tested on the rows of the join that reads both its tables.
TEST_F(JointureMoteur, CycleOfJoinsIsPlanned) {
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurSqlNQExec clCorrecteur(&cl, m_pGestionnaire.get());
    for (const char* psz : {"SELECT A.IDA, B.IDB, C.IDC FROM A, B, C WHERE A.y < C.z AND A.x = B.x AND B.z = C.z",
                            "SELECT A.IDA, B.IDB, C.IDC FROM A, B, C WHERE A.x = B.x AND B.z = C.z AND A.y = C.z"}) {
        for (int nVersion : {0, 1, 3}) {
            std::string sArbre;
            EXPECT_EQ(Lignes(psz, nVersion, &sArbre), SQLite(psz)) << psz << " v" << nVersion;
            // Two joins, the top one testing the third condition on its rows.
            EXPECT_EQ(sArbre.substr(0, 2), "J{") << sArbre;
            EXPECT_NE(sArbre.find("}/{"), std::string::npos) << sArbre;
            EXPECT_EQ(std::count(sArbre.begin(), sArbre.end(), 'J'), 2) << sArbre;
        }
    }
    // The inequality is the one left out of the join tree.
    PRequete r = Requete("SELECT A.IDA FROM A, B, C WHERE A.y < C.z AND A.x = B.x AND B.z = C.z", 1);
    std::unique_ptr<COpAnalyse> pc(r->pclGetWhere()->Analyse());
    std::unique_ptr<COpAnalyse> pdc(pc->DecoupeJointure(m_pGestionnaire.get(), &clCorrecteur, nullptr));
    const std::string s = sDump(pdc.get());
    EXPECT_NE(s.find("/{(A.y < C.z)}"), std::string::npos) << s;
    // A condition on three tables makes no pre-join: the products in table
    // order, the last one a join under that condition.
    const char* pszTrois = "SELECT A.IDA, B.IDB, C.IDC FROM A, B, C WHERE A.x + B.x = C.z AND A.y = 1";
    PRequete r3 = Requete(pszTrois, 1, false);
    std::unique_ptr<COpAnalyse> p3(r3->pclGetWhere()->Analyse());
    EXPECT_EQ(sDump(p3.get()), "P012[((A.x + B.x) = C.z)](S0{(A.y = 1)},-,-)");
    std::unique_ptr<COpAnalyse> pd3(p3->DecoupeJointure(m_pGestionnaire.get(), &clCorrecteur, nullptr));
    EXPECT_EQ(sDump(pd3.get()).substr(0, 2), "J{") << sDump(pd3.get());
    EXPECT_NE(sDump(pd3.get()).find("X(S0{(A.y = 1)},S1)"), std::string::npos) << sDump(pd3.get());
    for (int nVersion : {0, 1}) EXPECT_EQ(Lignes(pszTrois, nVersion), SQLite(pszTrois)) << nVersion;
    // Two of them chain: B first (the smaller), then A on top.
    PRequete r2 = Requete("SELECT A.IDA FROM A, B, C WHERE A.x = B.x AND B.z = C.z", 1);
    std::unique_ptr<COpAnalyse> p2(r2->pclGetWhere()->Analyse());
    std::unique_ptr<COpAnalyse> pd(p2->DecoupeJointure(m_pGestionnaire.get(), &clCorrecteur, nullptr));
    EXPECT_EQ(sDump(pd.get()).substr(0, 2), "J{");
    EXPECT_EQ(sTables(pd.get()), "012");
}

// The right access of a product cannot be had: the error goes on and the
// reference taken on the left access is given back (ASan checks no access
// outlives the tree).
TEST_F(JointureMoteur, FailureOnTheRightSideReleasesTheLeft) {
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CParserSql p(CXYString<wchar_t>(L"SELECT A.IDA FROM A, Absente"), &cl, 1);
    ASSERT_TRUE(SectionCritique_bParse(&p));
    auto* pclRequete = dynamic_cast<CCommandeSqlWhere*>(p.pclGetRequete(0));
    ASSERT_TRUE(pclRequete);
    pclRequete->AddRef();
    PRequete r(pclRequete);
    CCorrecteurSqlNQExec clCorrecteur(&cl, m_pGestionnaire.get());
    for (bool bJointure : {false, true}) {
        auto* sA = Selection(0, r.get());
        auto* sZ = Selection(1, r.get());
        std::unique_ptr<CCartesien> pclProduit(bJointure ? new CJointure(nullptr, r.get()) : new CCartesien(r.get()));
        pclProduit->SetOperande(0, sA);
        pclProduit->SetOperande(1, sZ);
        EXPECT_EQ(nErreur([&] { pclProduit->pclCreeDataAccess(m_pGestionnaire.get(), &clCorrecteur, 0); }),
                  unsigned(SQLERR_REQUETE));
        EXPECT_NE(sA->piGetDataAccess(), nullptr) << "the left access stays with its selection";
        EXPECT_EQ(pclProduit->piGetDataAccess(), nullptr);
    }
}

}  // namespace

namespace {

// An outer join's condition is turned round so that its left operand reads
// the join's left side (its kind following); the with-view flag comes from
// the link's value on the first column's side.
TEST_F(JointureMoteur, OuterJoinConditionOrderedAndLinkView) {
    PRequete r = Requete("SELECT A.IDA FROM A, B", 1);
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurSqlNQExec clCorrecteur(&cl, m_pGestionnaire.get());
    struct Cas {
        bool bBAGauche;  // B on the join's left side
        const char* pszCondition;
        int eJointure;
        int bAvecVue;
    } cas[] = {
        {true, "(B.x = A.x(+))", 3, 0},
        {false, "(A.x(+) = B.x)", 2, 1},
    };
    for (const Cas& c : cas) {
        auto* pclA = new COpColonne(CColonne(L"A", L"x", -1, {}, {}), r.get());
        pclA->clGetColonne().SetFlag(CColonne::FLAG_JOINTURE_EXTERNE, true);
        auto* pclB = new COpColonne(CColonne(L"B", L"x", -1, {}, {}), r.get());
        COpExpression* pclCondition = Garde(new COpExpression(OPEGAL, pclA, pclB, r.get()));
        auto* sA = Selection(0, r.get());
        auto* sB = Selection(1, r.get());
        for (CSelection* s : {sA, sB}) s->pclCreeDataAccess(m_pGestionnaire.get(), &clCorrecteur, 0);
        CJointure clJointure(pclCondition, r.get());
        EXPECT_EQ(clJointure.eGetOptionJointure(), 2);
        clJointure.SetOperande(0, c.bBAGauche ? sB : sA);
        clJointure.SetOperande(1, c.bBAGauche ? sA : sB);
        int nCote = -1;
        EXPECT_TRUE(clJointure._bRechercheSelectionSur(L"b", &nCote)) << "by alias, case ignored";
        EXPECT_EQ(nCote, c.bBAGauche ? 0 : 1);
        clJointure.xAvecVue(m_pGestionnaire.get());
        EXPECT_EQ(sCondition(clJointure.pclGetCondition()->pclGetExpression()), c.pszCondition);
        EXPECT_EQ(clJointure.eGetOptionJointure(), c.eJointure);
        EXPECT_EQ(clJointure.bAvecVue(), c.bAvecVue) << c.pszCondition;
    }
}

}  // namespace

namespace {

// A join handed to the selection it reads: the condition merged with the
// selection's own, its copy in the plain array; both then read the
// selection's access as their terminal access.
TEST_F(JointureMoteur, JoinHandedToItsSelection) {
    PRequete r = Requete("SELECT A.IDA FROM A, B WHERE A.x = B.x AND B.z = 1", 1);
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurSqlNQExec clCorrecteur(&cl, m_pGestionnaire.get());
    COpExpression* pclW = r->pclGetWhere();
    CSelection sB(pclW->pclGetOperande2(), r.get());
    IDataAccess* piB = sB.pclCreeDataAccess(m_pGestionnaire.get(), &clCorrecteur, 0);
    CJointure clJointure(pclW->pclGetOperande1(), r.get());
    const int n = sB.xnAjouteConditionJointure(clJointure.pclGetCondition(), 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(sCondition(clJointure.pclGetCondition()->pclGetExpression()), "((A.x = B.x) AND (B.z = 1))");
    clJointure.SetSelectionJointure(&sB, n);
    EXPECT_EQ(clJointure.pclGetSelectionJointure(), &sB);
    EXPECT_EQ(clJointure.nGetIndiceJointure(), 0);
    EXPECT_EQ(clJointure.pclGetCondition()->pclGetDataAccessTerminal(), piB);
    ASSERT_EQ(sB.tabGetJointure().size(), 1u);
    EXPECT_EQ(sB.tabGetJointure()[0]->pclGetDataAccessTerminal(), piB);
    EXPECT_EQ(sCondition(sB.tabGetJointure()[0]->pclGetExpression()), "(A.x = B.x)");
    // A left join's condition goes to its own array.
    sB.xnAjouteConditionJointureLeft(clJointure.pclGetCondition());
    EXPECT_EQ(sB.tabGetJointureLeft().size(), 1u);
}

}  // namespace

namespace {

// Random AND/OR trees of join and selection conditions over A, B and C: the
// rows the decomposed tree keeps are SQLite's at every version, cycles of
// joins included.
TEST_F(JointureMoteur, RandomConditionsAgainstSQLite) {
    static const char* s_apszJointures[] = {"A.x = B.x", "B.z = C.z", "A.y = C.z", "A.y < B.x"};
    static const char* s_apszSelections[] = {"A.y = 1", "A.IDA < 6", "B.z = 0", "B.IDB > 3", "C.IDC > 2", "C.z = 1"};
    std::mt19937 gen(66);
    std::function<std::string(int)> Condition = [&](int nProfondeur) -> std::string {
        if (nProfondeur == 0 || gen() % 5 < 2) {
            if (gen() % 2) return s_apszJointures[gen() % 4];
            return s_apszSelections[gen() % 6];
        }
        const std::string a = Condition(nProfondeur - 1), b = Condition(nProfondeur - 1);
        return "(" + a + (gen() % 3 ? " AND " : " OR ") + b + ")";
    };
    for (int n = 0; n < 60; ++n) {
        const std::string sSQL = "SELECT A.IDA, B.IDB, C.IDC FROM A, B, C WHERE " + Condition(3);
        const std::set<std::string> attendu = SQLite(sSQL);
        for (int nVersion : {0, 1, 3}) EXPECT_EQ(Lignes(sSQL, nVersion), attendu) << sSQL << " v" << nVersion;
    }
}

}  // namespace
