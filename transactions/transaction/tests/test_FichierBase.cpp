// The file access layer: physical names, the lock file between processes,
// the read and repair rules of the wrappers, item values and the closing of
// empty files. The layer's owner is a transaction object that hands it a
// small recording context.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "base/abi/INQContext.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "transactions/transaction/FichierBase.h"
#include "transactions/transaction/Transaction.h"
#include "transactions/transaction/tests/ContexteEssai.h"

namespace fs = std::filesystem;

using namespace kvtrstest;

namespace {

class FichierBaseTest : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        char sz[] = "/tmp/kvtrsfXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        m_wDossier = std::wstring(m_sDossier.begin(), m_sDossier.end());
        m_pTransaction = new CTransaction();
        m_pTransaction->SetContexte(&m_contexte);
        m_contexte.mapFichiers[L"CLIENT"] = {m_wDossier, L"CLIENT"};
        CFichierBase::s_nAttenteLockMs = 5;
    }
    void TearDown() override {
        m_pTransaction->Release();
        fs::remove_all(m_sDossier);
        CFichierBase::s_nAttenteLockMs = 50;
        CFixtureServicesHote::TearDown();
    }
    std::unique_ptr<CFichierBase> Fichier(const wchar_t* pszNom = L"CLIENT") {
        auto p = std::make_unique<CFichierBase>(m_pTransaction);
        p->SetNomLogique(pszNom);
        return p;
    }
    std::string m_sDossier;
    std::wstring m_wDossier;
    CContexteEssai m_contexte;
    CTransaction* m_pTransaction = nullptr;
};

TEST_F(FichierBaseTest, PhysicalFullNames) {
    struct {
        const wchar_t* pszPhysique;
        const wchar_t* pszExtension;
        bool bAvecExtension;
        const wchar_t* pszAttendu;
    } cas[] = {
        {L"CLIENT", L"", true, L"/client.fic"},
        {L"Éléphant", L"", true, L"/elephant.fic"},
        {L"$$_TRS_OPERATION_$$", L"TRS", true, L"/$$_trs_operation_$$.trs"},
        {L"JOURNAL", L".Trx", true, L"/journal.trx"},
        {L"client.dat", L"TRS", true, L"/client.dat"},  // a name with a dot keeps it
        {L"CLIENT", L"TRS", false, L"/client"},
    };
    for (const auto& c : cas) {
        m_contexte.mapFichiers[L"F"] = {m_wDossier, c.pszPhysique};
        m_contexte.description.sExtension = c.pszExtension;
        std::wstring s;
        ASSERT_TRUE(Fichier()->_bGetNomPhysiqueComplet(L"F", &s, c.bAvecExtension));
        EXPECT_EQ(s, m_wDossier + c.pszAttendu) << c.pszPhysique;
    }
}

TEST_F(FichierBaseTest, NestedLocksOpenAndDeleteTheLockFileAtTheOutermostLevel) {
    auto p = Fichier();
    const fs::path sLock = fs::path(m_sDossier) / "client.LOCK";
    ASSERT_TRUE(p->bLOCK(nullptr));
    ASSERT_TRUE(p->bLOCK(nullptr));
    EXPECT_EQ(p->nGetNbLock(), 2);
    p->UNLOCK();
    EXPECT_TRUE(fs::exists(sLock));
    p->UNLOCK();
    EXPECT_FALSE(fs::exists(sLock));
    EXPECT_EQ(p->nGetNbLock(), 0);
    // Another object takes it afterwards.
    auto p2 = Fichier();
    ASSERT_TRUE(p2->bLOCK(nullptr));
    EXPECT_TRUE(fs::exists(sLock));
    p2->UNLOCK();
}

TEST_F(FichierBaseTest, ALockFileHeldElsewhereIsWaitedFor) {
    auto p = Fichier();
    const std::string sLibere = (fs::path(m_sDossier) / "libere").string();
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto pf = Fichier();
        if (!pf->bLOCK(nullptr)) ::_exit(1);
        char c = 1;
        (void)!::write(tube[1], &c, 1);
        ::usleep(300 * 1000);
        // Written while the lock is still held: the waiter can only get the
        // lock after this file exists, whatever the machine's load.
        if (FILE* f = std::fopen(sLibere.c_str(), "w")) std::fclose(f);
        pf->UNLOCK();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(tube[0], &c, 1), 1);
    ASSERT_TRUE(p->bLOCK(nullptr));
    EXPECT_TRUE(fs::exists(sLibere));
    p->UNLOCK();
    int nStatut = 0;
    ::waitpid(pid, &nStatut, 0);
    EXPECT_TRUE(WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0);
    ::close(tube[0]);
    ::close(tube[1]);
}

TEST_F(FichierBaseTest, ThreeProcessesNeverHoldTheLockTogether) {
    // Each child takes the lock, marks that it is inside with a file only
    // one can create, and lets go; the deletion by each holder races with
    // the opens of the two others.
    const std::string sDedans = m_sDossier + "/dedans";
    std::vector<pid_t> enfants;
    for (int i = 0; i < 3; ++i) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto pf = Fichier();
            for (int k = 0; k < 30; ++k) {
                if (!pf->bLOCK(nullptr)) ::_exit(2);
                const int fd = ::open(sDedans.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
                if (fd < 0) ::_exit(3);  // another one is inside
                ::usleep(2000);
                ::close(fd);
                ::unlink(sDedans.c_str());
                pf->UNLOCK();
            }
            ::_exit(0);
        }
        enfants.push_back(pid);
    }
    for (pid_t pid : enfants) {
        int nStatut = 0;
        ::waitpid(pid, &nStatut, 0);
        EXPECT_TRUE(WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0) << WEXITSTATUS(nStatut);
    }
    EXPECT_FALSE(fs::exists(fs::path(m_sDossier) / "client.LOCK"));
}

TEST_F(FichierBaseTest, ALockFileThatCannotBeOpenedFailsWith140014AfterTenTries) {
    // The parent of the lock path is a regular file (permissions do not stop
    // root).
    std::ofstream(m_sDossier + "/pasundossier") << "x";
    m_contexte.mapFichiers[L"CLIENT"] = {m_wDossier + L"/pasundossier", L"CLIENT"};
    auto p = Fichier();
    _CXErrorModule14 e;
    EXPECT_FALSE(p->bLOCK(&e));
    EXPECT_EQ(e.nGetUserErrorCode(), TRSERR_FICHIER_VERROU);
    EXPECT_NE(e.dwGetSystemErrorCode(), 0);
    EXPECT_EQ(p->nGetNbLock(), 0);
}

TEST_F(FichierBaseTest, ReadsAndIndexRepair) {
    struct {
        int nEchecs;
        int nCode;
        bool bRecuperation;
        bool bReparationReussit;
        bool bAttendu;
        int nReparations;
    } cas[] = {
        {1, 0, false, true, true, 0},       // nothing found: no error
        {1, 70003, false, true, false, 0},  // a real error
        {1, 70021, false, true, false, 0},  // damaged index, no recovery running: no repair
        {1, 70021, true, true, true, 1},    // repaired, read again
        {1, 70003, true, true, false, 0},   // not an index error: no repair
        {2, 70046, true, true, false, 1},   // repaired but the read fails again
        {1, 70302, true, false, false, 1},  // the repair fails
    };
    for (const auto& c : cas) {
        m_contexte.nEchecsLecture = c.nEchecs;
        m_contexte.nCodeEchec = c.nCode;
        m_contexte.nReparations = 0;
        m_contexte.bReparationReussit = c.bReparationReussit;
        m_pTransaction->SetRecuperation(c.bRecuperation);
        EXPECT_EQ(Fichier()->bhLitAt(3), c.bAttendu) << c.nCode << " " << c.bRecuperation;
        EXPECT_EQ(m_contexte.nReparations, c.nReparations) << c.nCode << " " << c.bRecuperation;
    }
}

TEST_F(FichierBaseTest, ItemValuesAndNamesAn8BitItemCannotHold) {
    auto p = Fichier();
    m_contexte.mapRubriques[L"NumEnr"];
    m_contexte.mapRubriques[L"NomFichier"];
    ASSERT_TRUE(p->_bSetValRubriqueI8(L"NumEnr", -1));
    EXPECT_EQ(p->_llGetValRubriqueI8(L"NumEnr"), -1);
    EXPECT_EQ(p->_nGetValRubriqueI4(L"Absente"), 0);
    struct {
        const wchar_t* pszTexte;
        int nType;
        bool bAttendu;
    } cas[] = {
        {L"CLIENT", 2, true},
        {L"Zoë", 2, true},          // in the code page
        {L"Ŝtono", 2, false},       // outside it: stored as "?tono"
        {L"Ŝtono", 29, true},       // a Unicode item holds it
        {L"", 2, true},
    };
    for (const auto& c : cas) {
        m_contexte.mapRubriques[L"NomFichier"].nType = c.nType;
        _CXErrorModule14 e;
        EXPECT_EQ(p->__bSetValRubriqueChaine(L"NomFichier", c.pszTexte, true, &e), c.bAttendu) << c.pszTexte;
        if (!c.bAttendu) {
            EXPECT_EQ(e.nGetUserErrorCode(), TRSERR_NOM_8BITS);
        } else {
            std::wstring s;
            ASSERT_TRUE(p->__bGetValRubriqueChaine(L"NomFichier", &s));
            EXPECT_EQ(s, c.pszTexte);
        }
    }
}

TEST_F(FichierBaseTest, ClosingAnEmptyFileDeletesItAndItsCompanions) {
    for (int64_t nNbEnr : {0, 1}) {
        for (const char* pszExt : {".fic", ".ndx", ".mmo", ".ftx"})
            std::ofstream(m_sDossier + "/client" + pszExt) << "x";
        m_contexte.nNbEnr = nNbEnr;
        auto p = Fichier();
        ASSERT_TRUE(p->_bhFerme(nullptr));
        EXPECT_FALSE(p->bEstOuvert());
        for (const char* pszExt : {".fic", ".ndx", ".mmo", ".ftx"})
            EXPECT_EQ(fs::exists(m_sDossier + "/client" + pszExt), nNbEnr != 0) << pszExt;
        EXPECT_FALSE(fs::exists(m_sDossier + "/client.LOCK"));
    }
}

}  // namespace

namespace {

TEST_F(FichierBaseTest, WritesWaitOutRecordLocksAndOpenOrCreateByTheFile) {
    auto p = Fichier();
    m_contexte.nConflitsAjoute = 2;
    ASSERT_TRUE(p->bHAjoute(nullptr));
    EXPECT_EQ(std::count(m_contexte.tabAppels.begin(), m_contexte.tabAppels.end(), L"16 CLIENT 90"), 3);
    EXPECT_EQ(p->nGetNbLock(), 0);
    m_contexte.nConflitsModifie = 1;
    m_contexte.nModifies = 0;
    ASSERT_TRUE(p->bHModifie());
    EXPECT_EQ(m_contexte.nModifies, 2);
    // Created when its file is missing (with the mode given), opened when
    // it is there, left alone when open.
    m_contexte.tabAppels.clear();
    ASSERT_TRUE(p->bHOuvreEtCreationSiInexistant(0x800000));
    EXPECT_EQ(m_contexte.tabAppels, std::vector<std::wstring>{L"596 CLIENT 800000"});
    EXPECT_TRUE(p->bEstOuvert());
    ASSERT_TRUE(p->bHOuvreEtCreationSiInexistant(0));
    EXPECT_EQ(m_contexte.tabAppels.size(), 1u);
    auto p2 = Fichier();
    std::ofstream(m_sDossier + "/client.fic") << "x";
    ASSERT_TRUE(p2->bHOuvreEtCreationSiInexistant(0));
    EXPECT_EQ(m_contexte.tabAppels.back(), L"101 CLIENT");
}

}  // namespace

namespace {

TEST_F(FichierBaseTest, NoLockFileWithoutTheDataFilesName) {
    auto p = Fichier(L"INCONNU");  // the engine gives no physical name
    _CXErrorModule14 e;
    EXPECT_FALSE(p->bLOCK(&e));
    EXPECT_EQ(e.nGetUserErrorCode(), TRSERR_FICHIER_VERROU);
    EXPECT_EQ(p->nGetNbLock(), 0);
    EXPECT_FALSE(fs::exists(".LOCK"));
}

}  // namespace
