// The environment kept open between a base's last release and the next
// opening of its folder (CBase::SetGardeEnvironnement): the reopening reads
// the catalogue as it is now, numbers the sub-databases as a first opening
// does, and serves only while the folder's files are those it was kept with.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/db/AccesTable.h"
#include "host/db/BaseDB.h"
#include "host/db/tests/DossierDB.h"

using namespace kvdb;
namespace fs = std::filesystem;

namespace {

constexpr const char* kszSchemaGarde = "table T\nitem ID 25\nitem Nom 2 40\nkey ID unique\n";

// Keeping on for one test, and off (the kept environment closed) after it.
struct SGardeActive {
    SGardeActive() { CBase::SetGardeEnvironnement(true); }
    ~SGardeActive() { CBase::SetGardeEnvironnement(false); }
};

bool bAjouteEnr(const std::shared_ptr<CBase>& p, const wchar_t* pszTable, int n) {
    CEcriture e(p);
    const int nTable = p->Schema().nTable(pszTable);
    return nTable >= 0 && e.bAjoute(nTable, {SValeur::Entier(n), SValeur::Texte(EGenre::Texte8, L"x")}) && e.bValide();
}

int nNombreEnr(const std::shared_ptr<CBase>& p, const wchar_t* pszTable) {
    std::string sErr;
    auto pA = CAccesTable::Ouvre(p, pszTable, &sErr);
    if (!pA) return -1;
    int n = 0;
    for (bool b = pA->bPremier(0); b; b = pA->bSuivant()) ++n;
    return n;
}

// A database of table T with nLignes records made in sDossier.
bool bCreeBase(const std::string& sDossier, int nLignes) {
    std::string sErr;
    auto p = CBase::Cree(sDossier, kszSchemaGarde, &sErr);
    for (int i = 1; p && i <= nLignes; ++i)
        if (!bAjouteEnr(p, L"T", i)) return false;
    return p != nullptr;
}

}  // namespace

TEST(GardeEnvironnementDB, AReopeningReadsTheCatalogueAsItIsAndNumbersTheSubDatabasesAsAFreshOpening) {
    CDossierDB d;
    ASSERT_TRUE(bCreeBase(d.s(), 3));
    // Off unless asked: a base let go closes its environment.
    EXPECT_FALSE(CBase::bEnvironnementGarde(d.s()));
    SGardeActive garde;
    std::string sErr;
    MDB_env* pEnv = nullptr;
    // A table of that name like T.
    auto tableComme = [](const wchar_t* pszNom) {
        STable u;
        u.sNom = pszNom;
        SRubrique r;
        r.sNom = L"ID";
        r.nType = 25;
        u.tabRubriques = {r, r};
        u.tabRubriques[1].sNom = L"Nom";
        u.tabRubriques[1].nType = 2;
        u.tabRubriques[1].nTaille = 40;
        SCle c;
        c.sNom = L"ID";
        c.tabRubriques = {0};
        c.tabDescendant = {false};
        c.bUnique = true;
        u.tabCles = {c};
        return u;
    };
    {
        auto p = CBase::Ouvre(d.s(), &sErr);
        ASSERT_TRUE(p) << sErr;
        pEnv = p->pEnv();
        // A table made while it is open, then the base let go.
        ASSERT_TRUE(p->bCreeTable(tableComme(L"U"), &sErr)) << sErr;
        ASSERT_TRUE(bAjouteEnr(p, L"U", 1));
    }
    EXPECT_TRUE(CBase::bEnvironnementGarde(d.s()));
    MDB_dbi dbiT = 0, dbiU = 0;
    {
        auto p = CBase::Ouvre(d.s(), &sErr);
        ASSERT_TRUE(p) << sErr;
        EXPECT_EQ(p->pEnv(), pEnv);
        EXPECT_FALSE(CBase::bEnvironnementGarde(d.s()));  // taken by the base
        EXPECT_EQ(nNombreEnr(p, L"T"), 3);
        EXPECT_EQ(nNombreEnr(p, L"U"), 1);
        ASSERT_TRUE(bAjouteEnr(p, L"U", 2));
        EXPECT_EQ(nNombreEnr(p, L"U"), 2);
        dbiT = p->dbiEnregistrements(p->Schema().nTable(L"T"));
        dbiU = p->dbiEnregistrements(p->Schema().nTable(L"U"));
    }
    // Opened again over the catalogue read last (its tables as read then),
    // then over one changed since.
    for (const wchar_t* pszNouvelle : {L"", L"V"}) {
        auto p = CBase::Ouvre(d.s(), &sErr);
        ASSERT_TRUE(p) << sErr;
        EXPECT_EQ(p->pEnv(), pEnv);
        EXPECT_EQ(p->dbiEnregistrements(p->Schema().nTable(L"U")), dbiU);
        EXPECT_EQ(nNombreEnr(p, L"U"), 2);
        EXPECT_LT(p->Schema().nTable(L"V"), 0);
        if (*pszNouvelle) ASSERT_TRUE(p->bCreeTable(tableComme(pszNouvelle), &sErr)) << sErr;
    }
    {
        auto p = CBase::Ouvre(d.s(), &sErr);
        ASSERT_TRUE(p) << sErr;
        EXPECT_GE(p->Schema().nTable(L"V"), 0);
        EXPECT_EQ(nNombreEnr(p, L"V"), 0);
        ASSERT_TRUE(p->bSupprimeTable(p->Schema().nTable(L"V"), &sErr)) << sErr;
    }
    // The same handles as an opening of a closed environment gives.
    CBase::SetGardeEnvironnement(false);
    EXPECT_FALSE(CBase::bEnvironnementGarde(d.s()));
    auto p = CBase::Ouvre(d.s(), &sErr);
    ASSERT_TRUE(p) << sErr;
    EXPECT_EQ(p->dbiEnregistrements(p->Schema().nTable(L"T")), dbiT);
    EXPECT_EQ(p->dbiEnregistrements(p->Schema().nTable(L"U")), dbiU);
    EXPECT_EQ(nNombreEnr(p, L"U"), 2);
}

// Files changed otherwise than through LMDB while the environment is kept:
// the folder is opened anew and reads what its files hold now.
TEST(GardeEnvironnementDB, FilesChangedOutsideTheEngineAreOpenedAnew) {
    struct SCas {
        const char* pszNom;
        void (*pfnChange)(const std::string& sDossier, const std::string& sAutre);
        int nAttendu;  // T's records afterwards
    };
    const SCas aCas[] = {
        {"data file replaced by another's",
         [](const std::string& s, const std::string& a) {
             fs::copy_file(a + "/data.mdb", s + "/data.tmp");
             fs::rename(s + "/data.tmp", s + "/data.mdb");
         },
         400},
        {"data file rewritten in place with another's bytes",
         [](const std::string& s, const std::string& a) {
             fs::copy_file(a + "/data.mdb", s + "/data.mdb", fs::copy_options::overwrite_existing);
         },
         400},
        {"lock file removed", [](const std::string& s, const std::string&) { fs::remove(s + "/lock.mdb"); }, 2},
    };
    CDossierDB autre;
    ASSERT_TRUE(bCreeBase(autre.s(), 400));
    for (const SCas& c : aCas) {
        SCOPED_TRACE(c.pszNom);
        CDossierDB d;
        ASSERT_TRUE(bCreeBase(d.s(), 2));
        SGardeActive garde;
        std::string sErr;
        ASSERT_TRUE(CBase::Ouvre(d.s(), &sErr)) << sErr;
        ASSERT_TRUE(CBase::bEnvironnementGarde(d.s()));
        c.pfnChange(d.s(), autre.s());
        auto p = CBase::Ouvre(d.s(), &sErr);
        ASSERT_TRUE(p) << sErr;
        EXPECT_EQ(nNombreEnr(p, L"T"), c.nAttendu);
    }
}

// A child of fork() never uses its parent's kept environment: it opens
// its own, and the parent's still serves the parent.
TEST(GardeEnvironnementDB, AChildOpensItsOwnEnvironment) {
    CDossierDB d;
    ASSERT_TRUE(bCreeBase(d.s(), 2));
    SGardeActive garde;
    std::string sErr;
    MDB_env* pEnv = nullptr;
    {
        auto p = CBase::Ouvre(d.s(), &sErr);
        ASSERT_TRUE(p) << sErr;
        pEnv = p->pEnv();
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::string s;
        bool b = !CBase::bEnvironnementGarde(d.s());
        {
            auto pEnfant = CBase::Ouvre(d.s(), &s);
            b = b && pEnfant && pEnfant->pEnv() != pEnv && bAjouteEnr(pEnfant, L"T", 3);
        }
        ::_exit(b ? 0 : 1);
    }
    int nStatut = 0;
    ASSERT_EQ(::waitpid(pid, &nStatut, 0), pid);
    EXPECT_TRUE(WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0);
    // The child's write changed the data file: opened anew, it is seen.
    auto p = CBase::Ouvre(d.s(), &sErr);
    ASSERT_TRUE(p) << sErr;
    EXPECT_EQ(nNombreEnr(p, L"T"), 3);
}
