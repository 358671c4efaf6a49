// EXPLAIN over tables of the engine stand-in, its plan written through the
// real XML module (loaded into the library shop): one record, item
// "EXPLAIN", a text xmllint accepts with the root element "explain"; the
// module's error when the XML manager is withdrawn; the text sink's rules.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/testing/PeerTool.h"
#include "base/utilitaires/CompatAnsiUnicode.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "sql/execution/ContenuXMLSortie.h"
#include "base/containers/HashTableBounce.h"
#include "sql/analyse/ParserSql.h"
#include "sql/expressions/OpExpression.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/module/RequeteManager.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/OptimizerTree.h"
#include "sql/testing/FixtureBaseSQL.h"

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
// module's error, and nothing is left behind.
TEST_F(Explain, SansGestionnaireXML) {
    kvhost::RetireService(kvhost::EFormeService::Interface, 10, 4);
    kvhost::DechargeModuleBoutique(4);
    IDataAccess* piSans = Execute(L"EXPLAIN SELECT NOM FROM A");
    EXPECT_EQ(piSans, nullptr);
    if (piSans) piSans->dwRelease();
    EXPECT_TRUE(m_clErreur.bEstErreur());
    EXPECT_EQ(m_clErreur.nGetOwnerModule(), 28u);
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

}  // namespace
