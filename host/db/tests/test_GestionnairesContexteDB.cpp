// The table managers an engine context makes for itself (slot 395) through
// the installed maker: one per database its declared files are in, kept
// while the context lives (what a manager made may still be held when the
// files move), and the tables read from the files' headers again only when
// a file changed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "base/abi/ITableManager.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/db/tests/DossierDB.h"

using namespace kvdb;

namespace {

// A manager that records the names declared on it; the live ones are
// listed, so that one used after it was freed shows.
class CGestionnaireEssaiContexte final : public ITableManager {
public:
    explicit CGestionnaireEssaiContexte(std::string sDossier) : m_sDossier(std::move(sDossier)) {
        s_vivants.insert(this);
    }
    ~CGestionnaireEssaiContexte() { s_vivants.erase(this); }
    static inline std::set<const CGestionnaireEssaiContexte*> s_vivants;
    static inline int s_nFaits = 0;
    const std::string m_sDossier;
    std::map<std::wstring, std::wstring> m_mapNoms;
    std::map<std::wstring, std::string> m_mapBases;  // the folder of a name's other database
    int m_nDeclarations = 0;

    IDataAccess* vpiCreeProduit(IEnumInfoRubrique*, IDataAccess*, IDataAccess*) override { return nullptr; }
    IDataAccess* vpiCreeJointure_OldQueryOptimizer(IEnumInfoRubrique*, IDataAccess*, IDataAccess*) override {
        return nullptr;
    }
    IDataAccess* vpiOuvreTable(const wchar_t*, const CTableauView*, int, int, int, int, int, CXError*) override {
        return nullptr;
    }
    IDataAccess* vpiCreeVueGroupee(const wchar_t*, IDataAccess*, IEnumInfoRubrique*, int) override { return nullptr; }
    IDataAccess* vpiCreeVue(const wchar_t*, IDataAccess*, const wchar_t*, int) override { return nullptr; }
    IDataAccess* vpiCreePassThrough(const wchar_t*, const wchar_t*, unsigned, ISQLParserInformation*,
                                    const IQueryExecution*) override {
        return nullptr;
    }
    IDataAccess* vpiCreeUnionRequete(ICommandeSql*, const wchar_t*) override { return nullptr; }
    IDataAccess* vpiGetAccesOuvert(const wchar_t*, int, int, int) override { return nullptr; }
    void vRendAccesSousRequete(IDataAccess*) override {}
    int vbTableExiste(const wchar_t*) override { return 0; }
    void vFinRequete() override {}
    void vGetProviderConnexion(int*, int*, const wchar_t*) override {}
    ITableManager* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool vbExecuteServeur(IDataAccess**, const wchar_t*, unsigned, const wchar_t*, ICommandeSql*, CXError*) override {
        return false;
    }
    INQContextExtended* vpiGetContexte() override { return nullptr; }
    bool vbTableExterne(const wchar_t*) override { return false; }
    IDataAccess* vpiCreeAccesMemoire(INQTableDescription*, int) override { return nullptr; }
    ILink* vpiGetLiaison(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*) override { return nullptr; }
    bool vbDebutTransaction(int, CXError*) override { return true; }
    bool vbValideTransaction(int, CXError*) override { return true; }
    bool vbAnnuleTransaction(int, CXError*) override { return true; }
    bool vbSetNiveauIsolation(int, CXError*) override { return true; }
    bool vbExecuteRequete(IDataAccess**, ICommandeSql*, const wchar_t*, const wchar_t*, unsigned, IDataAccess*, int,
                          CXError*) override {
        return false;
    }
    bool vbEstVue(const wchar_t*, CXYString<wchar_t>*, CXError*) override { return false; }
    const wchar_t* vpszGetPhysicalName(const wchar_t*) override { return L""; }
    void vGetCurrentPhysicalName(const wchar_t*, wchar_t*) override {}
    int64_t vllGetDernierIdAuto() override { return static_cast<int64_t>(m_sDossier.size()); }
    ITableDesc* vpiGetDescription(const wchar_t*, CXError*) override { return nullptr; }
    IDataAccess* vpiCreeUnion(IDataAccess*, IDataAccess*, IEnumInfoRubrique*, const wchar_t*, CXError*) override {
        return nullptr;
    }
    IDataAccess* vpiCreeJointure(IEnumInfoRubrique*, IDataAccess*, IDataAccess*) override { return nullptr; }
    bool vbAppliqueDescription(const wchar_t*, INQTableDescription*, int, CXError*) override { return false; }
    bool vbCreeVue(const wchar_t*, const wchar_t*, int, int, int, int, const wchar_t*, ITTableau<const wchar_t*>*,
                   CXError*) override {
        return false;
    }
    bool vbSupprimeVue(const wchar_t*, int, int, int, CXError*) override { return false; }
    bool vbRafraichitVue(const wchar_t*, int, CXError*) override { return false; }
    IDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t*) override { return nullptr; }
};

CGestionnaireEssaiContexte* pEssai(ITableManager* pi) { return static_cast<CGestionnaireEssaiContexte*>(pi); }

const CContexteDB::SFabriqueGestionnaire gstFabriqueEssaiContexte = {
    [](const std::shared_ptr<CBase>& pBase) -> ITableManager* {
        ++CGestionnaireEssaiContexte::s_nFaits;
        return new CGestionnaireEssaiContexte(pBase->sDossier());
    },
    [](ITableManager* pi, const std::wstring& sLogique, const std::wstring& sTable, const std::shared_ptr<CBase>& pBase) {
        pEssai(pi)->m_mapNoms[sLogique] = sTable;
        if (pBase) pEssai(pi)->m_mapBases[sLogique] = pBase->sDossier();
        else pEssai(pi)->m_mapBases.erase(sLogique);
        ++pEssai(pi)->m_nDeclarations;
    },
    [](ITableManager* pi) { delete pEssai(pi); },
    nullptr,
};

class GestionnairesContexteTest : public CDossierClientTest {
protected:
    void SetUp() override {
        CDossierClientTest::SetUp();
        CContexteDB::SetFabriqueGestionnaire(&gstFabriqueEssaiContexte);
        CGestionnaireEssaiContexte::s_nFaits = 0;
    }
    void TearDown() override { CContexteDB::SetFabriqueGestionnaire(nullptr); }
    // A data file of the client table in its own database folder.
    std::string sFichier(const std::string& sSousDossier, const std::string& sNom = "client.fic") {
        const std::string sDossier = m_sDossier + "/" + sSousDossier;
        std::filesystem::create_directories(sDossier);
        std::string sErreur;
        EXPECT_TRUE(CFichierDB::Cree(sDossier + "/" + sNom, TableClientDB(false), &sErreur)) << sErreur;
        return sDossier + "/" + sNom;
    }
    static std::wstring sTable(const std::string& sChemin) {
        std::ifstream f(sChemin, std::ios::binary);
        const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::wstring sTable;
        EXPECT_TRUE(bLitEnteteDonnees(s.data(), s.size(), &sTable));
        return sTable;
    }
};

TEST_F(GestionnairesContexteTest, AManagerTheFilesLeftStaysWhileTheContextLives) {
    const std::string sA = sFichier("a"), sB = sFichier("b"), sAutreB = sFichier("b", "autre.fic");
    {
        CContexteDB ctx(nullptr);
        ctx.bDeclareFichierDonnees(L"CLIENT", sA, TableClientDB(false));
        ITableManager* piA = ctx.vpiGetTableManager();
        ASSERT_NE(piA, nullptr);
        EXPECT_EQ(pEssai(piA)->m_sDossier, m_sDossier + "/a/.kvdb");
        EXPECT_EQ(pEssai(piA)->m_mapNoms, (std::map<std::wstring, std::wstring>{{L"CLIENT", sTable(sA)}}));
        // A file declared in another database: the manager stays on the one
        // CLIENT is still in, and that file is named on it with its own
        // database.
        ctx.bDeclareFichierDonnees(L"AUTRE", sAutreB, TableClientDB(false));
        EXPECT_EQ(ctx.vpiGetTableManager(), piA);
        EXPECT_EQ(pEssai(piA)->m_mapNoms[L"AUTRE"], sTable(sAutreB));
        EXPECT_EQ(pEssai(piA)->m_mapBases, (std::map<std::wstring, std::string>{{L"AUTRE", m_sDossier + "/b/.kvdb"}}));
        // Every file in b now: b's manager, and a's still there for what
        // it made (a result held calls back into it).
        ctx.bDeclareFichierDonnees(L"CLIENT", sB, TableClientDB(false));
        ITableManager* piB = ctx.vpiGetTableManager();
        ASSERT_NE(piB, piA);
        EXPECT_EQ(pEssai(piB)->m_sDossier, m_sDossier + "/b/.kvdb");
        EXPECT_EQ(pEssai(piB)->m_mapNoms.size(), 2u);
        EXPECT_TRUE(pEssai(piB)->m_mapBases.empty());
        ASSERT_EQ(CGestionnaireEssaiContexte::s_vivants.count(pEssai(piA)), 1u);
        EXPECT_EQ(piA->vllGetDernierIdAuto(), static_cast<int64_t>(pEssai(piA)->m_sDossier.size()));
        // Back in a: its manager again, no new one.
        ctx.bDeclareFichierDonnees(L"CLIENT", sA, TableClientDB(false));
        ctx.vbHOublieDescription(L"AUTRE");
        EXPECT_EQ(ctx.vpiGetTableManager(), piA);
        EXPECT_EQ(CGestionnaireEssaiContexte::s_nFaits, 2);
        EXPECT_EQ(CGestionnaireEssaiContexte::s_vivants.size(), 2u);
    }
    // Both go with the context.
    EXPECT_TRUE(CGestionnaireEssaiContexte::s_vivants.empty());
}

TEST_F(GestionnairesContexteTest, HeadersReadAgainOnlyWhenTheFileChanged) {
    const std::string sA = sFichier("a");
    CContexteDB ctx(nullptr);
    ctx.bDeclareFichierDonnees(L"CLIENT", sA, TableClientDB(false));
    CGestionnaireEssaiContexte* p = pEssai(ctx.vpiGetTableManager());
    ASSERT_NE(p, nullptr);
    const std::wstring sAvant = sTable(sA);
    EXPECT_EQ(p->m_mapNoms[L"CLIENT"], sAvant);
    EXPECT_EQ(p->m_nDeclarations, 1);
    // Nothing changed: nothing declared again.
    ctx.vpiGetTableManager();
    EXPECT_EQ(p->m_nDeclarations, 1);
    // The header rewritten in place, the same size and modification time:
    // not read again.
    struct stat st {};
    ASSERT_EQ(::stat(sA.c_str(), &st), 0);
    std::wstring sApres = sAvant;
    sApres.back() = sApres.back() == L'x' ? L'y' : L'x';
    {
        std::ofstream f(sA, std::ios::binary | std::ios::trunc);
        f << sEnteteDonnees(sApres);
    }
    const timespec tTemps[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, sA.c_str(), tTemps, 0), 0);
    ctx.vpiGetTableManager();
    EXPECT_EQ(p->m_mapNoms[L"CLIENT"], sAvant);
    // A new modification time: read again, the new table declared.
    timespec tPlusTard[2] = {st.st_atim, st.st_mtim};
    tPlusTard[1].tv_sec += 1;
    ASSERT_EQ(::utimensat(AT_FDCWD, sA.c_str(), tPlusTard, 0), 0);
    ctx.vpiGetTableManager();
    EXPECT_EQ(p->m_mapNoms[L"CLIENT"], sApres);
    EXPECT_EQ(p->m_nDeclarations, 2);
    // The file gone: no table for it, and the declaration changes.
    std::filesystem::remove(sA);
    ctx.bDeclareFichierDonnees(L"AUTRE", sFichier("a", "autre.fic"), TableClientDB(false));
    ctx.vpiGetTableManager();
    EXPECT_EQ(p->m_mapNoms.count(L"AUTRE"), 1u);
    EXPECT_EQ(p->m_nDeclarations, 3);
}

}  // namespace
