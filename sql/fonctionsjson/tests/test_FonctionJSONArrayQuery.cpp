// JSON_ARRAY over a sub-query, on a hand-built inner data access of the
// engine stand-in: a memory view filled by a filtered read of a small table
// (the outer row's key as the filter when correlated). The arrays are
// compared with PostgreSQL 15's jsonb_agg over the same rows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/db/moteur/VueMemoireDB.h"
#include "sql/fonctionsjson/FonctionJSONArrayQuery.h"
#include "sql/fonctionsjson/tests/FixtureJSON.h"
#include "sql/requetes/CommandeSql.h"

namespace {

struct SLigne {
    int k;
    std::optional<int> v;
};
// Table t(k, v): key 0 no row, 1 one row, 2 two rows, 3 a NULL.
const std::vector<SLigne> gtabT = {{1, 10}, {2, 20}, {2, 21}, {3, std::nullopt}};
const char* const gpszTablePG = "(VALUES (1, 10), (2, 20), (2, 21), (3, NULL)) AS t(k, v)";

class CLectureT final : public kvdb::CRemplissage {
public:
    CLectureT(const int* pnCle, int* pnLectures, bool bJSON) : m_pnCle(pnCle), m_pnLectures(pnLectures), m_bJSON(bJSON) {}
    void Remplit(kvdb::CVueMemoireDB& vue) override {
        ++*m_pnLectures;
        for (const SLigne& l : gtabT) {
            if (l.k != *m_pnCle) continue;
            CAny cl;
            if (m_bJSON) {
                // A JSON column: its text is inserted as it is.
                const std::string s = "{\"v\":" + (l.v ? std::to_string(*l.v) : std::string("null")) + "}";
                cl.__SetType(ANYTYPE_KLDSTRA);
                cl.SetValue(s.c_str(), static_cast<TAILLEANY>(s.size()));
            } else {
                cl.__SetType(ANYTYPE_KLI4);
                if (l.v) {
                    const int32_t n = *l.v;
                    cl.SetValue(&n);
                } else {
                    cl.SetNull();
                }
            }
            vue.AjouteLigne({cl});
        }
    }

private:
    const int* m_pnCle;
    int* m_pnLectures;
    bool m_bJSON;
};

}  // namespace

class JSONArrayQuery : public CFixtureJSON {
protected:
    void SetUp() override {
        CFixtureJSON::SetUp();
        m_pclInterne = new CRequeteSelect(0, CCompatAnsiUnicode(), eOPTIMIZER_NOUVEAU, 0, 1);
        m_pclInterne->AddRef();
        m_pclInterne->AjouteColonneSelect(new CColonne(L"v"), L"v", nullptr, nullptr, 0);
    }
    void TearDown() override {
        for (COpExpression* pcl : m_tabGardes) pcl->dwRelease();
        m_tabGardes.clear();
        if (m_pVue) m_pVue->dwRelease();
        m_pclInterne->dwRelease();
        CFixtureJSON::TearDown();
    }
    CFonctionJSONArrayQuery* Noeud(bool bCorrelee, EJSON_OBJECT_ON_NULL eOnNull, bool bJSON = false) {
        if (m_pVue) m_pVue->dwRelease();
        m_pVue = new kvdb::CVueMemoireDB(L"SR", 2, "query");
        m_pVue->nAjoute(kvdb::SColonneVue{L"", L"v", bJSON ? NQTYPE_JSON : 0});
        m_pVue->SetRemplissage(std::make_unique<CLectureT>(&m_nCle, &m_nLectures, bJSON));
        m_pVue->bSnapshot = true;
        m_pclInterne->SetFlagRub(CCommandeSqlRub::RUB_CORRELATION, bCorrelee);
        auto* pcl = Garde(new CFonctionJSONArrayQuery(m_pclInterne, eOnNull, &m_requete));
        pcl->SetDataAccessSousRequete(m_pVue);
        pcl->SetDataAccessPrincipale(m_pVue);
        return pcl;
    }
    // PostgreSQL's array of the rows of key nCle (NULLs kept or not).
    static std::string sExpressionPG(int nCle, bool bNulls) {
        return "(SELECT COALESCE(jsonb_agg(v), '[]'::jsonb) FROM " + std::string(gpszTablePG) + " WHERE k = " +
               std::to_string(nCle) + (bNulls ? "" : " AND v IS NOT NULL") + ")";
    }

    CRequeteSelect* m_pclInterne = nullptr;
    kvdb::CVueMemoireDB* m_pVue = nullptr;
    int m_nCle = 1;
    int m_nLectures = 0;
};

// Correlated: a fresh array for every outer row, NULLs absent by default
// and written under NULL ON NULL; the view runs again for every row.
TEST_F(JSONArrayQuery, CorrelatedFreshPerRow) {
    struct Cas {
        int nCle;
        EJSON_OBJECT_ON_NULL e;
        const char* pszAttendu;
    };
    const Cas tab[] = {{0, JSON_ON_NULL_AUCUN, "[]"},          {1, JSON_ON_NULL_AUCUN, "[ 10 ]"},
                       {2, JSON_ON_NULL_AUCUN, "[ 20 , 21 ]"}, {3, JSON_ON_NULL_AUCUN, "[]"},
                       {3, JSON_ON_NULL_ABSENT, "[]"},          {3, JSON_ON_NULL_NULL, "[ null ]"},
                       {2, JSON_ON_NULL_NULL, "[ 20 , 21 ]"}};
    for (EJSON_OBJECT_ON_NULL e : {JSON_ON_NULL_AUCUN, JSON_ON_NULL_ABSENT, JSON_ON_NULL_NULL}) {
        CFonctionJSONArrayQuery* pcl = Noeud(true, e);
        m_nLectures = 0;
        int nLignes = 0;
        for (const Cas& c : tab) {
            if (c.e != e) continue;
            m_nCle = c.nCle;
            ++nLignes;
            EXPECT_EQ(sEvalue(pcl), c.pszAttendu) << c.nCle << " clause " << e;
            EXPECT_EQ(pcl->sGetTexteGarde().nGetLength(), 0);
        }
        EXPECT_EQ(m_nLectures, nLignes);
    }
}

// Uncorrelated: the sub-query runs once for the whole statement and the
// kept text is handed back for every later row.
TEST_F(JSONArrayQuery, UncorrelatedRunsOnce) {
    m_nCle = 2;
    CFonctionJSONArrayQuery* pcl = Noeud(false, JSON_ON_NULL_AUCUN);
    for (int i = 0; i < 100; ++i) {
        if (i == 50) m_nCle = 1;  // would change the rows if the sub-query ran again
        ASSERT_EQ(sEvalue(pcl), "[ 20 , 21 ]");
    }
    EXPECT_EQ(m_nLectures, 1);
    EXPECT_STREQ(pcl->sGetTexteGarde().pszGet(), "[ 20 , 21 ]");
}

// A column of the JSON type is inserted as JSON, not quoted.
TEST_F(JSONArrayQuery, JSONColumnNotQuoted) {
    m_nCle = 2;
    EXPECT_EQ(sEvalue(Noeud(true, JSON_ON_NULL_AUCUN, true)), "[ {\"v\":20} , {\"v\":21} ]");
}

// Without an inner data access nothing runs and the output stays.
TEST_F(JSONArrayQuery, NoDataAccessLeavesTheValue) {
    auto* pcl = Garde(new CFonctionJSONArrayQuery(m_pclInterne, JSON_ON_NULL_AUCUN, &m_requete));
    CAny cl = Entier(4);
    pcl->Evalue(&cl);
    EXPECT_EQ(sTexte(cl), L"4");
}

// The sub-query must have exactly one column: error 93.
TEST_F(JSONArrayQuery, OneColumnOnly) {
    auto* pcl = Noeud(true, JSON_ON_NULL_AUCUN);
    EXPECT_EQ(pcl->eGetTypeNQ(), NQTYPE_JSON);
    EXPECT_EQ(pcl->vwGetKLType(nullptr), ANYTYPE_KLDSTRW);
    m_pclInterne->AjouteColonneSelect(new CColonne(L"k"), L"k", nullptr, nullptr, 0);
    EXPECT_EQ(nVerifie(pcl), 93);
}

TEST_F(JSONArrayQuery, TextsEqualityAndDuplicates) {
    auto* pcl = Noeud(false, JSON_ON_NULL_NULL);
    CXYString<wchar_t> s;
    EXPECT_TRUE(pcl->vbGetSQL(&s, nullptr, CGetSqlFlags()));
    const std::wstring sSQL = s.pszGet();
    EXPECT_EQ(sSQL.rfind(L"JSON_ARRAY( SELECT ", 0), 0u) << sSQL;
    EXPECT_EQ(sSQL.substr(sSQL.size() - 15), L" NULL ON NULL) ") << sSQL;
    const std::wstring sNormal = sNormalise(pcl);
    EXPECT_EQ(sNormal.rfind(L" JSON_ARRAY( (", 0), 0u) << sNormal;
    EXPECT_EQ(sNormal.substr(sNormal.size() - 18), L" ) NULL ON NULL ) ") << sNormal;

    COpExpression* pclDuplique = Garde(pcl->Duplique(0, 0));
    EXPECT_TRUE(*static_cast<COpExpression*>(pclDuplique) == *static_cast<COpExpression*>(pcl));
    EXPECT_NE(static_cast<CFonctionJSONArrayQuery*>(pclDuplique)->pclGetRequeteInterne(), m_pclInterne);
    EXPECT_EQ(static_cast<CFonctionJSONArrayQuery*>(pclDuplique)->eGetOnNull(), JSON_ON_NULL_NULL);
    auto* pclAutre = Garde(new CFonctionJSONArrayQuery(m_pclInterne, JSON_ON_NULL_ABSENT, &m_requete));
    EXPECT_FALSE(*static_cast<COpExpression*>(pclAutre) == *static_cast<COpExpression*>(pcl));
}

// The same arrays as PostgreSQL 15 aggregates the rows, compared parsed.
TEST_F(JSONArrayQuery, SameArraysAsPG) {
    if (!pszPortPG()) GTEST_SKIP() << "no PostgreSQL cluster (run through the sql.fonctionsjson.pg test)";
    std::vector<std::string> tabExpr, tabNous;
    for (bool bNulls : {false, true}) {
        CFonctionJSONArrayQuery* pcl = Noeud(true, bNulls ? JSON_ON_NULL_NULL : JSON_ON_NULL_AUCUN);
        for (int nCle : {0, 1, 2, 3}) {
            m_nCle = nCle;
            tabNous.push_back(sEvalue(pcl));
            tabExpr.push_back(sExpressionPG(nCle, bNulls));
        }
    }
    ComparePG(tabExpr, tabNous);
}
