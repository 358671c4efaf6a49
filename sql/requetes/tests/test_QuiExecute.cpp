// The execution place of a statement: the rule over FROM items against fake
// connection descriptions, the three place predicates, and the base members
// that copies of a statement keep.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/RequetesEcriture.h"
#include "sql/testing/CorrecteurSansTable.h"
#include "sql/testing/FixtureServicesSQL.h"

namespace {

class QuiExecute : public CFixtureServicesSQL {};
class CommandeSql : public CFixtureServicesSQL {};

class CDescFaux : public IDescriptionConnexion {
public:
    CDescFaux(int nType, std::wstring sServeur) : m_nType(nType), m_sServeur(std::move(sServeur)) {}
    int nGetTypeAcces() override { return m_nType; }
    bool bMemeServeur(IDescriptionConnexion* pi) override { return static_cast<CDescFaux*>(pi)->m_sServeur == m_sServeur; }
    void AddRef() override { ++m_nRef; }
    void Release() override { --m_nRef; }
    int m_nType;
    std::wstring m_sServeur;
    int m_nRef = 0;
};

struct STTable {
    bool bRequete = false, bSurServeur = false, bADO = false, bLeve = false;
    CDescFaux* pDesc = nullptr;
    std::wstring sBase;
};

class CCorrecteurFaux : public CCorrecteurSansTable {
public:
    CCorrecteurFaux() : CCorrecteurSansTable(nullptr) {}
    // Only the place rule's questions are answered here.
    int eRetrouveTable(CColonne&, ICommandeForOp*, int) override { return 0; }
    bool vbGetInfo(const wchar_t*, const CTableauView*, const wchar_t*, ICommandeForOp*, int&, int&, int*, int*,
                   CXYString<wchar_t>&, CAny*, IEnumerationVM**, ICombinaisonVM**, int, tagRECT) override {
        return true;
    }
    bool vbRequeteOuSnapshot(const wchar_t* psz, bool& b) override {
        b = m_mTables[psz].bSurServeur;
        return m_mTables[psz].bRequete;
    }
    bool bIsTableADO(const wchar_t* psz) override { return m_mTables[psz].bADO; }
    IDescriptionConnexion* xpiGetDescriptionTable(const wchar_t* psz) override {
        STTable& t = m_mTables[psz];
        if (t.bLeve) throw std::runtime_error("description");
        if (t.pDesc) t.pDesc->AddRef();
        return t.pDesc;
    }
    CXYString<wchar_t> clGetNomBaseADO(const wchar_t* psz) override {
        return CXYString<wchar_t>(m_mTables[psz].sBase.c_str());
    }
    std::map<std::wstring, STTable> m_mTables;
};

enum ePlace { LOCAL_FORCE, SERVEUR, PASSTHROUGH, AUCUN };

ePlace Place(const CQuiExecute& cl) {
    if (cl.bMustExecuteOnClient(nullptr)) return LOCAL_FORCE;
    if (cl.bExecuteOnNexquilServer(nullptr)) return SERVEUR;
    if (cl.bExecuteADO(nullptr)) return PASSTHROUGH;
    return AUCUN;
}

TEST_F(QuiExecute, RegleDePlacement) {
    CDescFaux fichier(1, L""), srvA(12, L"A"), srvA2(12, L"A"), srvB(12, L"B"), ado(5, L"");
    CCorrecteurFaux c;
    c.m_mTables[L"F"] = {false, false, false, false, &fichier, L""};
    c.m_mTables[L"S1"] = {false, false, false, false, &srvA, L""};
    c.m_mTables[L"S2"] = {false, false, false, false, &srvA2, L""};
    c.m_mTables[L"S3"] = {false, false, false, false, &srvB, L""};
    c.m_mTables[L"QS"] = {true, true, false, false, &srvA, L""};      // a query held on the server
    c.m_mTables[L"QL"] = {true, false, false, false, &srvA, L""};     // a query the server does not hold
    c.m_mTables[L"P1"] = {false, false, true, false, &ado, L"Base"};
    c.m_mTables[L"P2"] = {false, false, true, false, &ado, L"BASE"};
    c.m_mTables[L"P3"] = {false, false, true, false, &ado, L"Autre"};
    c.m_mTables[L"PQ"] = {true, false, true, false, &ado, L"Base"};
    c.m_mTables[L"X"] = {false, false, false, true, nullptr, L""};
    struct STCas {
        std::vector<const wchar_t*> vFrom;
        bool bResultat;
        ePlace eAttendue;
        uint32_t bServeurRequete;
    } tCas[] = {
        {{L"dual"}, true, AUCUN, 0},
        {{L"F"}, true, LOCAL_FORCE, 0},
        {{L"S1"}, true, SERVEUR, 0},
        {{L"S1", L"S2"}, true, SERVEUR, 0},
        {{L"S1", L"S3"}, true, LOCAL_FORCE, 0},  // two servers
        {{L"S1", L"F"}, true, LOCAL_FORCE, 0},
        {{L"QS"}, true, AUCUN, 1},              // only the server-query mark
        {{L"QL"}, true, LOCAL_FORCE, 0},
        {{L"P1"}, true, PASSTHROUGH, 0},
        {{L"P1", L"P2"}, true, PASSTHROUGH, 0},  // same database, other case
        {{L"P1", L"P3"}, true, LOCAL_FORCE, 0},
        {{L"PQ"}, true, LOCAL_FORCE, 0},         // a pass-through query
        {{L"S1", L"P1"}, true, LOCAL_FORCE, 0},  // server together with pass-through
        {{L"X"}, false, AUCUN, 0},               // the checker failed
    };
    for (const STCas& cas : tCas) {
        std::vector<STElementFrom> v;
        for (const wchar_t* p : cas.vFrom) v.push_back({p, nullptr});
        {
            CQuiExecute q;
            EXPECT_EQ(q.bVerifieFrom(&c, v.data(), static_cast<int>(v.size()), nullptr), cas.bResultat) << cas.vFrom[0];
            EXPECT_EQ(Place(q), cas.eAttendue) << cas.vFrom[0] << " " << v.size();
            EXPECT_EQ(q.m_bServeurRequete, cas.bServeurRequete) << cas.vFrom[0];
        }
        // Every reference taken on a description was given back.
        for (CDescFaux* p : {&fichier, &srvA, &srvA2, &srvB, &ado}) EXPECT_EQ(p->m_nRef, 0) << cas.vFrom[0];
    }
}

TEST_F(QuiExecute, SousRequeteDuFrom) {
    CDescFaux srvA(12, L"A");
    CCorrecteurFaux c;
    c.m_mTables[L"S1"] = {false, false, false, false, &srvA, L""};
    CCompatAnsiUnicode compat;
    CRequeteSelect sous(1, compat, eOPTIMIZER_NOUVEAU, 0, 0);
    STElementFrom stS1{L"S1", nullptr};
    ASSERT_TRUE(sous.clGetQuiExecute().bVerifieFrom(&c, &stS1, 1, nullptr));
    // A sub-query running on the server lends its description to the outer statement.
    STElementFrom st{L"V", &sous};
    {
        CQuiExecute q;
        EXPECT_TRUE(q.bVerifieFrom(&c, &st, 1, nullptr));
        EXPECT_EQ(Place(q), SERVEUR);
        EXPECT_EQ(q.piGetDescription(), &srvA);
    }
    // A local sub-query makes the outer statement local.
    sous.clGetQuiExecute().SetNQClient();
    CQuiExecute q;
    EXPECT_TRUE(q.bVerifieFrom(&c, &st, 1, nullptr));
    EXPECT_EQ(Place(q), LOCAL_FORCE);
    EXPECT_EQ(srvA.m_nRef, 0);
}

// A SELECT whose FROM items and sub-statements the test sets.
class CSelectFaux : public CRequeteSelect {
public:
    CSelectFaux() : CRequeteSelect(0, CCompatAnsiUnicode(), eOPTIMIZER_NOUVEAU, 0, 0) {}
    std::vector<const wchar_t*> m_vFrom;
    std::vector<CCommandeSql*> m_vSous;
    int m_nAppels = 0;

protected:
    void _GetElementsFrom(std::vector<STElementFrom>& v) override {
        ++m_nAppels;
        for (const wchar_t* p : m_vFrom) v.push_back({p, nullptr});
    }
    void _GetSousRequetesADO(std::vector<CCommandeSql*>& v) override { v = m_vSous; }
};

// The walk over a statement tree: the first statement that must run locally
// decides for the whole tree and ends the walk.
TEST_F(QuiExecute, ArbreDesRequetes) {
    CDescFaux fichier(1, L""), srvA(12, L"A"), srvA2(12, L"A"), ado(5, L"");
    CCorrecteurFaux c;
    c.m_mTables[L"F"] = {false, false, false, false, &fichier, L""};
    c.m_mTables[L"S1"] = {false, false, false, false, &srvA, L""};
    c.m_mTables[L"S2"] = {false, false, false, false, &srvA2, L""};
    c.m_mTables[L"P1"] = {false, false, true, false, &ado, L"Base"};
    c.m_mTables[L"X"] = {false, false, false, true, nullptr, L""};
    struct STCas {
        std::vector<const wchar_t*> vPrincipale;
        std::vector<std::vector<const wchar_t*>> vSous;
        bool bResultat;
        ePlace eAttendue;
        int nSousVisitees;  // sub-statements whose FROM items were read
    } tCas[] = {
        {{L"S1"}, {{L"S2"}}, true, SERVEUR, 1},
        {{L"S1"}, {{L"F"}, {L"S2"}}, true, LOCAL_FORCE, 1},  // decided: the last is not visited
        {{L"F"}, {{L"S2"}}, true, LOCAL_FORCE, 0},
        {{}, {{L"P1"}}, true, PASSTHROUGH, 1},               // a UNION member of a SELECT without FROM
        {{L"S1"}, {{L"P1"}}, true, LOCAL_FORCE, 1},
        {{L"S1"}, {{L"X"}, {L"S2"}}, false, SERVEUR, 1},     // the checker failed under the main statement
    };
    for (const STCas& cas : tCas) {
        CSelectFaux principale;
        principale.m_vFrom = cas.vPrincipale;
        std::vector<std::unique_ptr<CSelectFaux>> vSous;
        for (const auto& v : cas.vSous) {
            vSous.push_back(std::make_unique<CSelectFaux>());
            vSous.back()->m_vFrom = v;
            principale.m_vSous.push_back(vSous.back().get());
        }
        principale.m_vSous.push_back(&principale);  // itself: skipped
        CQuiExecute& q = principale.clGetQuiExecute();
        EXPECT_EQ(principale.bVerifieADO(&c, &q), cas.bResultat) << cas.vSous.size();
        EXPECT_EQ(Place(q), cas.eAttendue) << cas.vSous.size();
        if (cas.bResultat) {
            EXPECT_EQ(q.m_bDecide, 1);
        }
        int n = 0;
        for (const auto& p : vSous) n += p->m_nAppels;
        EXPECT_EQ(n, cas.nSousVisitees) << cas.vSous.size();
        EXPECT_EQ(principale.m_nAppels, 1);
        // A decided place is not walked again.
        if (cas.bResultat) {
            EXPECT_TRUE(principale.bVerifieADO(&c, &q));
            EXPECT_EQ(principale.m_nAppels, 1);
        }
        q.SetNQClient();
        for (CDescFaux* p : {&fichier, &srvA, &srvA2, &ado}) EXPECT_EQ(p->m_nRef, 0);
    }
    // With a search context nothing is walked.
    CSelectFaux r;
    int nContexte = 0;
    r.m_vFrom = {L"S1"};
    r.SetSearchOptimContext(reinterpret_cast<CSearchOptimContext*>(&nContexte));
    EXPECT_TRUE(r.bVerifieADO(&c, &r.clGetQuiExecute()));
    EXPECT_EQ(r.m_nAppels, 0);
    // EXPLAIN: the place of its SELECT.
    auto* pclSelect = new CSelectFaux();
    pclSelect->m_vFrom = {L"P1"};
    pclSelect->AddRef();
    CRequeteExplain e(0, CCompatAnsiUnicode(), eOPTIMIZER_NOUVEAU, 0);
    e.SetSource(pclSelect);
    CQuiExecute q;
    EXPECT_TRUE(e.bVerifieADO(&c, &q));
    EXPECT_EQ(Place(q), PASSTHROUGH);
}

TEST_F(CommandeSql, FlagsEtCopies) {
    CCompatAnsiUnicode compat(1, 2);
    auto* p = new CRequeteSelect(1, compat, eOPTIMIZER_NOUVEAU, 1, 0);
    EXPECT_EQ(p->eGetType(), eREQUETE_SELECT);
    EXPECT_EQ(p->nGetNiveauClasse(), 2);
    EXPECT_EQ(p->nGetFlags(), 0x01 | 0x10 | 0x40 | 0x80);
    EXPECT_TRUE(p->__bNewQueryOptimizer());
    EXPECT_FALSE(p->bOldQueryOptimizer());
    EXPECT_TRUE(p->vbUseTablePhysicalName());
    p->SetModeExplain();
    p->SetFlag(CCommandeSql::FLAG_UNION_IMPLICITE, true);
    p->SetCodeSQLSousRequete(CXYString<wchar_t>(L"SELECT 1"));
    p->clGetQuiExecute().m_bServeur = 1;
    p->clGetQuiExecute().m_bDecide = 1;

    CRequeteSelect copie(0, CCompatAnsiUnicode(), eOPTIMIZER_ANCIEN, 0, 0);
    copie.xDuplique(p, 0);
    EXPECT_STREQ(copie.pszGetCodeSQLSousRequete(), L"SELECT 1");
    EXPECT_TRUE(copie.bUnionImplicite());
    EXPECT_EQ(copie.nGetFlags() & 0xF0, 0);  // settings flags not copied
    EXPECT_EQ(copie.nGetFlags() & 0x0B, 0x0B);
    EXPECT_EQ(copie.clGetQuiExecute().m_bServeur, 1u);
    EXPECT_EQ(copie.clGetQuiExecute().m_bDecide, 0);  // the decided field stays
    // A SELECT writes its text; a class without regeneration answers false.
    CXYString<wchar_t> s;
    EXPECT_TRUE(p->vbGetSQL(&s, 0));
    CCommandeSql clSansTexte(0, CCompatAnsiUnicode(), eOPTIMIZER_ANCIEN, 0);
    EXPECT_FALSE(clSansTexte.vbGetSQL(&s, 0));

    // The engine's reference drops through slot 10 of the public face.
    p->AddRef();
    ICommandeSql* pi = p;
    using PFN = uint32_t (*)(ICommandeSql*);
    PFN pfn = reinterpret_cast<PFN>((*reinterpret_cast<void***>(pi))[10]);
    EXPECT_EQ(pfn(pi), 0u);  // deleted: the sanitizer build would report a leak otherwise
}

TEST_F(CommandeSql, Genres) {
    CCompatAnsiUnicode c;
    EXPECT_EQ(CRequeteUpdate(0, c, eOPTIMIZER_ANCIEN, 0, 0).eGetType(), 3);
    EXPECT_EQ(CRequeteInsert(0, c, eOPTIMIZER_ANCIEN, 0, 0).eGetType(), 4);
    EXPECT_EQ(CRequeteInsert(0, c, eOPTIMIZER_ANCIEN, 0, 0).nGetNiveauClasse(), 1);
    EXPECT_EQ(CRequeteDelete(0, c, eOPTIMIZER_ANCIEN, 0, 0).eGetType(), 5);
    EXPECT_EQ(CRequeteDefinitionTexte(eREQUETE_DROP_INDEX, 0, c, eOPTIMIZER_ANCIEN, 0).eGetType(), 13);
    EXPECT_EQ(CRequeteTransaction(0, c, eOPTIMIZER_ANCIEN, 0).nGetNiveauClasse(), 0);
    CRequeteDefinitionTexte d(eREQUETE_DROP, 0, c, eOPTIMIZER_ANCIEN_LIEN, 0);
    EXPECT_FALSE(d.vbOldQueryOptimizerWithoutLink());
    EXPECT_TRUE(d.bOldQueryOptimizer());
}

}  // namespace
