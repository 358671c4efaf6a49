// MATCH ... AGAINST over the engine stand-in's full-text index: the
// relevance of each record and their order (worked from the index's rule:
// one point per search word the indexed items hold), the ALL option handed
// to the engine, the text forms, equality and duplicates sharing the search.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/errors/XError.h"
#include "base/strings/TStringArray.h"
#include "host/db/ChargeurDB.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/predicats/OpFullText.h"

class FullText : public CFixtureNoeuds {
protected:
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        char sz[] = "/tmp/kvsqlftXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        kvdb::SChargement ch;
        ch.sDossier = m_sDossier + "/base";
        ch.sSchema = "table Client\nitem IDClient 25\nitem Nom 2 30\nitem Ville 39 20\nkey IDClient unique\n"
                     "fulltext Texte Nom+Ville\n";
        ch.mapCSV[L"Client"] = "IDClient,Nom,Ville\n1,Martin,Lyon\n2,Durand,Paris\n3,Dupont,Lyon\n4,MARTIN,Lyon\n"
                               "5,Martin,Nice\n";
        std::string sErr;
        m_pBase = kvdb::pCharge(ch, &sErr);
        ASSERT_TRUE(m_pBase) << sErr;
        m_piAcces = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"Client", &sErr);
        ASSERT_TRUE(m_piAcces) << sErr;
    }
    void TearDown() override {
        for (COpExpression* pcl : m_tabGardes) pcl->dwRelease();
        m_tabGardes.clear();
        if (m_piAcces) m_piAcces->dwRelease();
        m_pBase.reset();
        std::filesystem::remove_all(m_sDossier);
        CFixtureNoeuds::TearDown();
    }
    COpFullText* Match(const wchar_t* pszTexte, int bTout) {
        auto* pclColonnes = new CListeOpColonne;
        for (const wchar_t* psz : {L"Nom", L"Ville"}) {
            auto* pcl = new COpColonne(CColonne(L"Client", psz, -1, CInfoToken(), CInfoToken()), &m_requete);
            pcl->AddRef();
            pclColonnes->AjouteColonne(pcl);
            pcl->dwRelease();
        }
        return Garde(new COpFullText(pclColonnes, Lit(Texte(pszTexte)), bTout, &m_requete));
    }
    // The records in relevance order (ties by record number), with their
    // relevance.
    std::vector<std::pair<long, double>> tabOrdre(COpFullText* pcl) {
        std::vector<std::pair<long, double>> tab;
        for (long n = 1; n <= 5; ++n) {
            CXError e(nullptr);
            EXPECT_TRUE(m_piAcces->bHLit(n, 0, &e));
            CAny cl;
            pcl->Evalue(&cl);
            double d = 0;
            cl.nGetREAL(&d);
            if (d > 0) tab.emplace_back(n, d);
        }
        std::stable_sort(tab.begin(), tab.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        return tab;
    }
    std::string m_sDossier;
    std::shared_ptr<kvdb::CBase> m_pBase;
    IDataAccess* m_piAcces = nullptr;
};

TEST_F(FullText, RelevanceOrderOverTheIndex) {
    COpFullText* pcl = Match(L"martin lyon", 0);
    pcl->SetIndex(L"Client", L"Texte");
    EXPECT_TRUE(pcl->bVerifie(nullptr, 0));
    ASSERT_TRUE(pcl->piGetOpFullTextNQ(m_piAcces));
    const std::vector<std::pair<long, double>> tabAttendu = {{1, 2.0}, {4, 2.0}, {3, 1.0}, {5, 1.0}};
    EXPECT_EQ(tabOrdre(pcl), tabAttendu);
    // A duplicate shares the search object.
    auto* pclCopie = static_cast<COpFullText*>(Garde(pcl->Duplique(0, 0)));
    EXPECT_EQ(pclCopie->piGetOpFullTextNQ(nullptr), pcl->piGetOpFullTextNQ(nullptr));
    EXPECT_EQ(tabOrdre(pclCopie), tabAttendu);
    // Without a search object the relevance is 0.
    COpFullText* pclSans = Match(L"martin", 0);
    CAny cl;
    pclSans->Evalue(&cl);
    double d = -1;
    cl.nGetREAL(&d);
    EXPECT_EQ(d, 0.0);
    EXPECT_FALSE(pclSans->bVerifie(nullptr, 0));  // no index found
}

TEST_F(FullText, TextsAndEquality) {
    COpFullText* pcl = Match(L"x", 0);
    CXYString<wchar_t> s;
    pcl->vbGetSQL(&s, nullptr, CGetSqlFlags());
    const std::wstring sSQL = s.pszGet();
    EXPECT_EQ(sSQL.substr(0, 7), L"MATCH (");
    EXPECT_NE(sSQL.find(L") AGAINST ("), std::wstring::npos);
    EXPECT_EQ(sSQL.substr(sSQL.size() - 2), L" )");
    COpFullText* pclTout = Match(L"x", 1);
    CXYString<wchar_t> s2;
    pclTout->vbGetSQL(&s2, nullptr, CGetSqlFlags());
    EXPECT_NE(std::wstring(s2.pszGet()).find(L") AGAINST ALL ("), std::wstring::npos);
    EXPECT_FALSE(static_cast<const COpExpression&>(*pcl) == *pclTout);
    EXPECT_TRUE(static_cast<const COpExpression&>(*pcl) == *Match(L"x", 0));
    EXPECT_EQ(pcl->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_R8);
}

namespace {

// A checker whose tables are Client (Nom, Ville) and Autre (Note), where
// Texte is no column, and whose two full-text look-ups record their calls:
// by name it finds Texte in Client; by columns it finds Texte over exactly
// Nom and Ville of Client, and refuses anything else.
class CCorrecteurIndexTexte final : public CCorrecteurSansTable {
public:
    using CCorrecteurSansTable::CCorrecteurSansTable;
    int eRetrouveTable(CColonne& cl, ICommandeForOp*, int) override {
        const std::wstring s = cl.pszGetNom();
        if (s == L"Texte") return 2;
        cl.SetNomTable(s == L"Note" ? L"Autre" : L"Client");
        return 1;
    }
    bool bRetrouveIndexFullText(ICommandeForOp*, const wchar_t* pszIndex, tagRECT, wchar_t* pszTable,
                                wchar_t* pszIndexSortie) override {
        m_sAppels += L"name(" + std::wstring(pszIndex) + L")";
        if (std::wstring(pszIndex) != L"Texte") return false;
        std::wcscpy(pszTable, L"Client");
        std::wcscpy(pszIndexSortie, L"Texte");
        return true;
    }
    bool bRetrouveIndexFullText(ICommandeForOp*, const wchar_t* pszTable, CTStringArray* pclNoms, tagRECT,
                                wchar_t* pszIndexSortie) override {
        std::wstring s;
        for (int i = 0; i < pclNoms->nGetNbElement(); ++i)
            s += (i ? L"," : L"") + std::wstring((*pclNoms)[i]->pszGet());
        m_sAppels += L"columns(" + std::wstring(pszTable) + L":" + s + L")";
        if (std::wstring(pszTable) != L"Client" || (s != L"Nom,Ville" && s != L"Ville,Nom")) return false;
        std::wcscpy(pszIndexSortie, L"Texte");
        return true;
    }
    std::wstring m_sAppels;
};

}  // namespace

// The index is found through the checker, by the columns written or, for a
// single name that is no column, by the index's own name; the search then
// runs over the index found.
TEST_F(FullText, IndexFoundByNameOrColumns) {
    const struct {
        std::vector<const wchar_t*> tabColonnes;
        const char* pszAppels;  // the look-ups made
        bool bOk;
    } tab[] = {
        {{L"Nom", L"Ville"}, "columns(Client:Nom,Ville)", true},
        {{L"Ville", L"Nom"}, "columns(Client:Ville,Nom)", true},
        {{L"Texte"}, "name(Texte)", true},
        {{L"Nom"}, "columns(Client:Nom)", false},            // no index over Nom alone
        {{L"Nom", L"Texte"}, "", false},                     // a bad column among several
        {{L"Nom", L"Note"}, "", false},                      // columns of two tables
    };
    for (const auto& c : tab) {
        auto* pclColonnes = new CListeOpColonne;
        std::string sCas;
        for (const wchar_t* psz : c.tabColonnes) {
            auto* pcl = new COpColonne(CColonne(psz), &m_requete);
            pcl->AddRef();
            pclColonnes->AjouteColonne(pcl);
            pcl->dwRelease();
            sCas += std::string(psz, psz + std::wcslen(psz)) + " ";
        }
        COpFullText* pcl = Garde(new COpFullText(pclColonnes, Lit(Texte(L"martin lyon")), 0, &m_requete));
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
        CCorrecteurIndexTexte clCorrecteur(&clErreurs);
        EXPECT_EQ(pcl->bVerifie(&clCorrecteur, 0), c.bOk) << sCas;
        EXPECT_EQ(clCorrecteur.m_sAppels, std::wstring(c.pszAppels, c.pszAppels + std::strlen(c.pszAppels))) << sCas;
        if (!c.bOk) continue;
        EXPECT_STREQ(pcl->pszGetTable(), L"Client") << sCas;
        EXPECT_STREQ(pcl->pszGetIndex(), L"Texte") << sCas;
        ASSERT_TRUE(pcl->piGetOpFullTextNQ(m_piAcces)) << sCas;
        const std::vector<std::pair<long, double>> tabAttendu = {{1, 2.0}, {4, 2.0}, {3, 1.0}, {5, 1.0}};
        EXPECT_EQ(tabOrdre(pcl), tabAttendu) << sCas;
    }
}
