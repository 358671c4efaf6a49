// EXPLAIN over tables of the engine stand-in, its plan written through the
// real XML module (loaded into the library shop): one record, item
// "EXPLAIN", a text xmllint accepts with the root element "explain"; the
// module's error when the XML manager is withdrawn; the text sink's rules.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/testing/PeerTool.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/utilitaires/CompatAnsiUnicode.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "base/strings/ContenuXMLSortie.h"
#include "base/containers/HashTableBounce.h"
#include "sql/analyse/ParserSql.h"
#include "sql/expressions/OpExpression.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/module/RequeteManager.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/OptimizerTree.h"
#include "sql/testing/FixtureBaseSQL.h"
#include "sql/testing/LectureAccesSQL.h"

namespace {

template <typename R = void, typename... A>
R AppelSlotExplain(void* pi, int n, A... a) {
    using PFN = R (*)(void*, A...);
    return reinterpret_cast<PFN>((*reinterpret_cast<void***>(pi))[n])(pi, a...);
}

class Explain : public CFixtureBaseSQL<> {
protected:
    void SetUp() override {
        CFixtureBaseSQL::SetUp();
        if (HasFatalFailure()) return;
        kvdb::SChargement ch;
        ch.sSchema = "table A\nitem ID 25\nitem NOM 2 20\nkey ID unique\n"
                     "table B\nitem IDB 25\nitem ID 25\nkey IDB unique\n";
        ch.mapCSV[L"A"] = "ID,NOM\n1,un\n2,deux\n";
        ch.mapCSV[L"B"] = "IDB,ID\n10,1\n11,2\n12,2\n";
        ChargeTables(ch);
        if (HasFatalFailure()) return;
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) << sErreur;
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        // The join planner builds its plans into optimizer trees, as the
        // module's entry sets it.
        m_pfnConstruitAvant = CJoinPlanifier::ms_pfnConstruit;
        CJoinPlanifier::ms_pfnConstruit = pclConstruitArbrePlanificateur;
    }
    void TearDown() override {
        CJoinPlanifier::ms_pfnConstruit = m_pfnConstruitAvant;
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        kvhost::DechargeModuleBoutique(4);
        CFixtureBaseSQL::TearDown();
    }
    // Runs a text through the manager's slot 10; the error stays in m_clErreur.
    IDataAccess* Execute(const std::wstring& sTexte) {
        m_clErreur.RAZ();
        CXYString<wchar_t> s(sTexte.c_str());
        return AppelSlotExplain<IDataAccess*>(static_cast<IRequeteManager*>(&m_clManager), 10, &m_clErreur, L"REQ", 0,
                                       &CCompatAnsiUnicode::Unicode, static_cast<ITableManager*>(m_pGestionnaire.get()),
                                       &s, static_cast<INAQueryParametersValue*>(nullptr),
                                       static_cast<const IQueryExecution*>(nullptr));
    }
    // The same with parameter values.
    IDataAccess* ExecuteAvec(const std::wstring& sTexte, INAQueryParametersValue* piParametres) {
        m_clErreur.RAZ();
        CXYString<wchar_t> s(sTexte.c_str());
        return AppelSlotExplain<IDataAccess*>(static_cast<IRequeteManager*>(&m_clManager), 10, &m_clErreur, L"REQ", 0,
                                              &CCompatAnsiUnicode::Unicode,
                                              static_cast<ITableManager*>(m_pGestionnaire.get()), &s, piParametres,
                                              static_cast<const IQueryExecution*>(nullptr));
    }
    std::string sErreur() const {
        return CWString_To_UTF8(m_clErreur.pszGetUserMessage() ? m_clErreur.pszGetUserMessage() : L"").pszGet();
    }
    // The one plan text of an EXPLAIN run (empty, with a failure, when the
    // run gives no single record).
    std::string sPlan(const std::wstring& sTexte, INAQueryParametersValue* piParametres = nullptr) {
        IDataAccess* pi = ExecuteAvec(sTexte, piParametres);
        EXPECT_NE(pi, nullptr) << sErreur();
        if (!pi) return "";
        const std::vector<std::string> v = Enregistrements(pi);
        pi->dwRelease();
        EXPECT_EQ(v.size(), 1u);
        return v.empty() ? "" : v[0];
    }
    // The rows of A, "ID|NOM" in key order.
    std::vector<std::wstring> tabLignesA() {
        IDataAccess* pi = Execute(L"SELECT ID, NOM FROM A ORDER BY ID");
        EXPECT_NE(pi, nullptr) << sErreur();
        if (!pi) return {};
        const std::vector<std::wstring> tabId = tabLitItem(pi, pi->piGetItemData(L"ID"));
        const std::vector<std::wstring> tabNom = tabLitItem(pi, pi->piGetItemData(L"NOM"));
        pi->dwRelease();
        std::vector<std::wstring> v;
        for (size_t i = 0; i < tabId.size() && i < tabNom.size(); ++i) v.push_back(tabId[i] + L"|" + tabNom[i]);
        return v;
    }
    // The values of the item "EXPLAIN", one per record.
    static std::vector<std::string> Enregistrements(IDataAccess* pi) {
        std::vector<std::string> v;
        IItemData* piItem = pi->piGetItemData(L"EXPLAIN");
        EXPECT_NE(piItem, nullptr);
        if (!piItem) return v;
        for (pi->xParseFirst(nullptr, 0); !pi->bGetHEnDehors(); pi->xParseNext(nullptr, 0, 0)) {
            CAny cl;
            piItem->bGetValeur(&cl, -1, 0);
            CXYString<wchar_t> s;
            cl.__nFillString(s, nullptr);
            v.emplace_back(CWString_To_UTF8(s.pszGet()).pszGet());
        }
        return v;
    }

    CRequeteManager m_clManager;
    CXError m_clErreur{&gstMyModuleInfo28};
    ILibShop* m_piShopAvant = nullptr;
    CJoinPlanifier::PFNCONSTRUIT m_pfnConstruitAvant = nullptr;
};

TEST_F(Explain, SelectSurUneJointure) {
    for (const wchar_t* psz : {L"EXPLAIN SELECT A.NOM, B.IDB FROM A INNER JOIN B ON A.ID = B.ID WHERE B.IDB > 10",
                               L"EXPLAIN SELECT * FROM A"}) {
        SCOPED_TRACE(CWString_To_UTF8(psz).pszGet());
        IDataAccess* pi = Execute(psz);
        ASSERT_NE(pi, nullptr) << CWString_To_UTF8(m_clErreur.pszGetUserMessage() ? m_clErreur.pszGetUserMessage()
                                                                                   : L"")
                                      .pszGet();
        const std::vector<std::string> v = Enregistrements(pi);
        pi->dwRelease();
        ASSERT_EQ(v.size(), 1u);
        std::string sSortie;
        EXPECT_TRUE(bPeerCommandeSurFichier("xmllint --noout", v[0], sSortie)) << v[0];
        EXPECT_TRUE(bPeerCommandeSurFichier("xmllint --xpath 'name(/*)'", v[0], sSortie)) << v[0];
        EXPECT_EQ(sSortie.substr(0, sSortie.find_last_not_of("\n") + 1), "explain") << v[0];
        // The SELECT ran under the name "__EXPLAIN__".
        EXPECT_NE(v[0].find("name=\"__EXPLAIN__\""), std::string::npos) << v[0];
        // The engine's accesses describe themselves under the root.
        EXPECT_NE(v[0].find("<explain>"), std::string::npos) << v[0];
        EXPECT_NE(v[0].find("table"), std::string::npos) << v[0];
    }
}

// Without the XML manager in the library shop the run fails with the
// module's error, which names what is missing (the shop says nothing), and
// nothing is left behind.
TEST_F(Explain, SansGestionnaireXML) {
    kvhost::RetireService(kvhost::EFormeService::Interface, 10, 4);
    kvhost::DechargeModuleBoutique(4);
    IDataAccess* piSans = Execute(L"EXPLAIN SELECT NOM FROM A");
    EXPECT_EQ(piSans, nullptr);
    if (piSans) piSans->dwRelease();
    EXPECT_TRUE(m_clErreur.bEstErreur());
    EXPECT_EQ(m_clErreur.nGetOwnerModule(), 28u);
    const wchar_t* pszSysteme = m_clErreur.pszGetSystemErrorMessage();
    EXPECT_TRUE(pszSysteme && std::wcsstr(pszSysteme, L"GestionnaireXML")) << (pszSysteme ? pszSysteme : L"");
    kvhost::RetireService(kvhost::EFormeService::Interface, 10, 4, false);
    std::string sErreur;
    ASSERT_TRUE(kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) << sErreur;
    IDataAccess* pi = Execute(L"EXPLAIN SELECT NOM FROM A");
    ASSERT_NE(pi, nullptr);
    pi->dwRelease();
}

TEST_F(Explain, ContenuXMLSortie) {
    CXYString<char> s;
    CContenuXMLSortie<CXYString<char>> cl(&s);
    const unsigned char* p = reinterpret_cast<const unsigned char*>("<a/>xyz");
    EXPECT_TRUE(cl.bContenu(p, 4));
    EXPECT_STREQ(s.pszGet(), "<a/>");
    EXPECT_TRUE(cl.bContenu(p, -1));  // up to the terminator, replacing
    EXPECT_STREQ(s.pszGet(), "<a/>xyz");
    EXPECT_TRUE(cl.bContenu(reinterpret_cast<const unsigned char*>(""), -1));
    EXPECT_TRUE(s.bEstVide());
    EXPECT_TRUE(cl.bContenu(nullptr, 5));
    EXPECT_TRUE(s.bEstVide());
    EXPECT_FALSE(cl.bContenu(p, 0x7FFFFF00L));
    // Through the sink's slot, as the XML manager calls it.
    EXPECT_TRUE(cl.vbContenuXML(p, static_cast<unsigned>(-1), nullptr));
    EXPECT_STREQ(s.pszGet(), "<a/>xyz");
}

}  // namespace

namespace {

// The statement as the parser leaves it: its text and its one result item.
TEST_F(Explain, TexteEtRubriques) {
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CParserSql clParser(CXYString<wchar_t>(L"EXPLAIN SELECT NOM FROM A WHERE ID = 1"), &clErreurs, 0);
    ASSERT_TRUE(SectionCritique_bParse(&clParser));
    auto* pcl = dynamic_cast<CRequeteExplain*>(clParser.pclGetRequete(0));
    ASSERT_NE(pcl, nullptr);
    CXYString<wchar_t> s(L"avant ");
    ASSERT_TRUE(pcl->bGetSQL(&s, CGetSqlFlags()));
    const std::wstring sTexte(s.pszGet());
    EXPECT_EQ(sTexte.rfind(L"EXPLAIN SELECT ", 0), 0u) << CWString_To_UTF8(s.pszGet()).pszGet();
    EXPECT_NE(sTexte.find(L"NOM"), std::wstring::npos);
    IEnumInfoRubrique* piEnum = pcl->piGetEnumInfoRubrique();
    ASSERT_NE(piEnum, nullptr);
    unsigned n = 0;
    IInfoRubrique* pi = piEnum->piEnumRubriqueOUT(n);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(n, 1u);
    EXPECT_STREQ(pi->vpszGetNomAlias(), L"EXPLAIN");
    EXPECT_EQ(pi->eGetTypeNQ(), 29);
    EXPECT_EQ(pi->eGetTypeRubrique(), 0);
    EXPECT_EQ(pi->eGetOpExpression(), 48);
    EXPECT_EQ(piEnum->piEnumRubriqueOUT(n), nullptr);
    n = 0;
    EXPECT_EQ(piEnum->piEnumRubriqueInvisibleEtOUT(n), pi);

    // A context copy explains a copy of the SELECT, with the same text.
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    CCommandeSql* pclCopie = pcl->vxpclCopyContext(nullptr, &table, nullptr, 0);
    ASSERT_NE(pclCopie, nullptr);
    pclCopie->AddRef();
    ASSERT_NE(pclCopie->piGetExplainSource(), nullptr);
    EXPECT_NE(pclCopie->piGetExplainSource(), pcl->piGetExplainSource());
    CXYString<wchar_t> sCopie;
    ASSERT_TRUE(pclCopie->bGetSQL(&sCopie, CGetSqlFlags()));
    EXPECT_STREQ(sCopie.pszGet(), s.pszGet());
    pclCopie->vTerm(0);
    pclCopie->dwRelease();
}


// Parameter values by name.
class CParametresExplain final : public INAQueryParametersValue {
public:
    CAny* vpclGetValeurParametre(const wchar_t* pszNom) override {
        if (std::wcscmp(pszNom, L"p") == 0) return &m_clP;
        if (std::wcscmp(pszNom, L"n") == 0) return &m_clN;
        return nullptr;
    }
    CAny m_clP, m_clN;
};

// EXPLAIN of a write plans it without writing: the plan describes the table
// the write goes through (with the key range its condition gives), the
// write keeps its own name, and the table is as it was.
TEST_F(Explain, EcritureSansEcrire) {
    const std::vector<std::wstring> tabAvant = tabLignesA();
    ASSERT_EQ(tabAvant.size(), 2u);
    const struct {
        const wchar_t* pszTexte;
        const char* pszAttendu;  // in the plan
    } tCas[] = {
        {L"EXPLAIN UPDATE A SET NOM = 'x' WHERE ID = 2", "ranges=\"1\""},
        {L"EXPLAIN DELETE FROM A WHERE ID >= 1", "ranges=\"1\""},
        {L"EXPLAIN DELETE FROM A", "name=\"A\""},
        {L"EXPLAIN INSERT INTO A (ID, NOM) VALUES (9, 'neuf')", "name=\"A\""},
        // The target, then the source query's plan.
        {L"EXPLAIN INSERT INTO A (ID, NOM) SELECT IDB, 'b' FROM B WHERE IDB > 10", "name=\"B\""},
    };
    for (const auto& c : tCas) {
        SCOPED_TRACE(CWString_To_UTF8(c.pszTexte).pszGet());
        const std::string s = sPlan(c.pszTexte);
        std::string sSortie;
        EXPECT_TRUE(bPeerCommandeSurFichier("xmllint --xpath 'name(/*)'", s, sSortie)) << s;
        EXPECT_EQ(sSortie.substr(0, sSortie.find_last_not_of("\n") + 1), "explain") << s;
        EXPECT_NE(s.find("name=\"A\""), std::string::npos) << s;
        EXPECT_NE(s.find(c.pszAttendu), std::string::npos) << s;
        EXPECT_EQ(s.find("__EXPLAIN__"), std::string::npos) << s;
        EXPECT_EQ(tabLignesA(), tabAvant);
    }
    // After the EXPLAIN, the same text without it writes.
    IDataAccess* pi = Execute(L"DELETE FROM A WHERE ID = 2");
    EXPECT_EQ(pi, nullptr);
    EXPECT_FALSE(m_clErreur.bEstErreur()) << sErreur();
    EXPECT_EQ(tabLignesA().size(), 1u);
}

// A write through a view runs as another statement on the view's table:
// EXPLAIN of an UPDATE or DELETE plans that statement, of an INSERT opens
// that table (each plan reads the view's table, xmllint accepts it); an
// INSERT through a view over a view is not available. Nothing is written.
TEST_F(Explain, EcritureParVue) {
    kvdb::CBase::SVue vue;
    vue.sNom = L"VA";
    vue.sTexte = L"SELECT ID, NOM FROM A WHERE ID > 0";
    std::string sErr;
    ASSERT_TRUE(m_pBase->bEcritVue(vue, false, &sErr)) << sErr;
    const std::vector<std::wstring> tabAvant = tabLignesA();
    vue.sNom = L"VVA";
    vue.sTexte = L"SELECT ID, NOM FROM VA";
    ASSERT_TRUE(m_pBase->bEcritVue(vue, false, &sErr)) << sErr;
    for (const wchar_t* psz : {L"EXPLAIN DELETE FROM VA WHERE ID = 1", L"EXPLAIN UPDATE VA SET NOM = 'x'",
                               L"EXPLAIN INSERT INTO VA (ID, NOM) VALUES (9, 'neuf')"}) {
        SCOPED_TRACE(CWString_To_UTF8(psz).pszGet());
        IDataAccess* pi = Execute(psz);
        ASSERT_NE(pi, nullptr) << sErreur();
        const std::vector<std::string> v = Enregistrements(pi);
        pi->dwRelease();
        ASSERT_EQ(v.size(), 1u);
        std::string sSortie;
        EXPECT_TRUE(bPeerCommandeSurFichier("xmllint --noout", v[0], sSortie)) << v[0];
        EXPECT_NE(v[0].find("<table name=\"A\""), std::string::npos) << v[0];
    }
    IDataAccess* pi = Execute(L"EXPLAIN INSERT INTO VVA (ID, NOM) VALUES (9, 'neuf')");
    EXPECT_EQ(pi, nullptr);
    if (pi) pi->dwRelease();
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), static_cast<unsigned>(SQLERR_NON_DISPONIBLE)) << sErreur();
    EXPECT_EQ(tabLignesA(), tabAvant);
}

// Parameters of the explained statement take the caller's values (a value
// left out would leave the key range undecided), and the write is still not
// done.
TEST_F(Explain, AvecParametres) {
    CParametresExplain clParametres;
    clParametres.m_clP = AnyI4(2);
    clParametres.m_clN.SetPSTRX(L"autre");
    const std::vector<std::wstring> tabAvant = tabLignesA();
    for (const wchar_t* psz : {L"EXPLAIN SELECT NOM FROM A WHERE ID = {p} AND ID = 1",
                               L"EXPLAIN UPDATE A SET NOM = {n} WHERE ID = {p} AND ID = 1",
                               L"EXPLAIN DELETE FROM A WHERE ID = 1 AND ID = {p}"}) {
        SCOPED_TRACE(CWString_To_UTF8(psz).pszGet());
        const std::string s = sPlan(psz, &clParametres);
        // The value 2 against the literal 1: the key range is empty.
        EXPECT_NE(s.find("key=\"ID\""), std::string::npos) << s;
        EXPECT_NE(s.find("norecord=\"1\""), std::string::npos) << s;
    }
    EXPECT_EQ(tabLignesA(), tabAvant);
    // Without values a parameter is refused where it stands.
    IDataAccess* pi = Execute(L"EXPLAIN DELETE FROM A WHERE ID = {p}");
    EXPECT_EQ(pi, nullptr);
    EXPECT_TRUE(m_clErreur.bEstErreur());
}

// The forms the grammar takes under EXPLAIN, with their texts; any other
// statement is refused.
TEST_F(Explain, FormesDuTexte) {
    const struct {
        const wchar_t* pszTexte;
        int eType;  // of the explained statement, 0 for a refused text
    } tCas[] = {{L"EXPLAIN INSERT INTO A (ID, NOM) VALUES (3, 'trois')", eREQUETE_INSERT},
                {L"EXPLAIN INSERT INTO A SELECT IDB, 'b' FROM B", eREQUETE_INSERT},
                {L"EXPLAIN UPDATE A SET NOM = 'x'", eREQUETE_UPDATE},
                {L"EXPLAIN DELETE FROM A WHERE ID = 1", eREQUETE_DELETE},
                {L"EXPLAIN DROP TABLE A", 0},
                {L"EXPLAIN EXPLAIN SELECT * FROM A", 0},
                {L"EXPLAIN BEGIN", 0}};
    for (const auto& c : tCas) {
        SCOPED_TRACE(CWString_To_UTF8(c.pszTexte).pszGet());
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CParserSql clParser(CXYString<wchar_t>(c.pszTexte), &clErreurs, 0);
        const bool bLu = SectionCritique_bParse(&clParser);
        EXPECT_EQ(bLu, c.eType != 0);
        if (!bLu || c.eType == 0) continue;
        ASSERT_EQ(clParser.nGetNbRequete(), 1);
        CCommandeSql* pcl = clParser.pclGetRequete(0);
        ASSERT_EQ(pcl->eGetType(), eREQUETE_EXPLAIN);
        ICommandeSql* piSource = pcl->piGetExplainSource();
        ASSERT_NE(piSource, nullptr);
        EXPECT_EQ(piSource->eGetType(), c.eType);
        CXYString<wchar_t> s;
        ASSERT_TRUE(pcl->bGetSQL(&s, CGetSqlFlags()));
        CXYString<wchar_t> sSource;
        ASSERT_TRUE(piSource->vbGetSQL(&sSource, 0));
        EXPECT_EQ(std::wstring(s.pszGet()), L"EXPLAIN " + std::wstring(sSource.pszGet()));
    }
}

// Run on the database server, the EXPLAIN's check lists the tables of the
// explained statement, FROM sub-queries included, each once; locally it
// lists nothing.
TEST_F(Explain, VerificationSurServeur) {
    for (bool bServeur : {true, false}) {
        SCOPED_TRACE(bServeur);
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CParserSql clParser(CXYString<wchar_t>(
                                L"EXPLAIN SELECT A.NOM FROM A, B, (SELECT ID FROM A) S WHERE A.ID = B.ID AND S.ID = A.ID"),
                            &clErreurs, 0);
        ASSERT_TRUE(SectionCritique_bParse(&clParser));
        CCommandeSql* pcl = clParser.pclGetRequete(0);
        pcl->clGetQuiExecute().m_bServeur = bServeur ? 1 : 0;
        CCorrecteurSqlNQExec clCorrecteur(&clErreurs, m_pGestionnaire.get());
        EXPECT_TRUE(pcl->bVerification(&clCorrecteur));
        std::vector<std::wstring> v;
        CTabFichierRequete& tab = pcl->clGetTabFichierRequete();
        for (int i = 0; i < tab.nGetNbElement(); ++i) v.emplace_back(tab[i]->pszGet());
        if (bServeur)
            EXPECT_EQ(v, (std::vector<std::wstring>{L"A", L"B"}));
        else
            EXPECT_TRUE(v.empty());
    }
}

}  // namespace
