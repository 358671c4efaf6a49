// Saved record values: the value file's names and description, the table of
// value files of a transaction, saving before-values, putting a deleted
// record back, and the records released at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "host/tests/partage/FixtureServicesHote.h"
#include "transactions/transaction/FichierValeur.h"
#include "transactions/transaction/Transaction.h"
#include "transactions/transaction/tests/ContexteEssai.h"

using namespace kvtrstest;
namespace fs = std::filesystem;

namespace {

// Drives the value-file code against a recording context instead of an engine: the context notes
// calls as text in tabAppels, and the tests compare those notes, the returned values and a few
// real lock files in a temporary folder. SetUp describes the CLIENT source and its value file to
// the context, then gives the context to a new transaction, from which each test asks for its
// CFichierValeur. Tests set the context's answers, such as a record's state or the next added
// number, before the call they check. TearDown releases the transaction first, while the folder
// and the context still exist.
class FichierValeurTest : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        // mkdtemp overwrites the six X in place, so the template has to be a writable array.
        char sz[] = "/tmp/kvtrsvXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        m_wDossier = std::wstring(m_sDossier.begin(), m_sDossier.end());
        m_contexte.mapFichiers[L"CLIENT"] = {m_wDossier, L"CLIENT"};
        m_contexte.mapFichiers[L"CLIENT_$$_TRSVAL"] = {m_wDossier, L"CLIENT_$$_TRSVAL"};
        m_contexte.mapIdentifiants[L"CLIENT"] = L"0123456789ABCDEFGHIJ";
        m_pTransaction = new CTransaction();
        m_pTransaction->SetContexte(&m_contexte);
    }
    void TearDown() override {
        m_pTransaction->Release();
        fs::remove_all(m_sDossier);
        CFixtureServicesHote::TearDown();
    }
    // Looks for the whole text anywhere in the notes: it proves that a call was made with these
    // arguments, not when or how often.
    bool bNote(const std::wstring& s) const {
        return std::find(m_contexte.tabAppels.begin(), m_contexte.tabAppels.end(), s) != m_contexte.tabAppels.end();
    }
    std::string m_sDossier;
    std::wstring m_wDossier;
    CContexteEssai m_contexte;
    CTransaction* m_pTransaction = nullptr;
};

TEST_F(FichierValeurTest, ValueFileOfASourceByLogicalName) {
    // The transaction's table keeps the object; the tests use the pointer and do not free it.
    CFichierValeur* p = m_pTransaction->pclGetFichierValeurFromLogical(L"CLIENT");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->sGetNomLogique(), L"CLIENT_$$_TRSVAL");
    EXPECT_EQ(p->sGetCheminSource(), m_wDossier + L"/client.fic");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p->pbyGetGUID()), 16), "0123456789ABCDEF");
    // Its lock file is the source's.
    ASSERT_TRUE(p->bLOCK(nullptr));
    EXPECT_TRUE(fs::exists(m_sDossier + "/client.LOCK"));
    p->UNLOCK();
    // Described next to its source, with the source's protection.
    m_contexte.mapProtections[L"CLIENT"] = L"secret";
    ASSERT_TRUE(p->bHDecritOuvreEtCreationSiInexistant(nullptr));
    const auto& d = m_contexte.descriptionValeur;
    EXPECT_EQ(d.sNomLogique, L"CLIENT_$$_TRSVAL");
    EXPECT_EQ(d.sNomPhysique, L"CLIENT_$$_TRSVAL");
    EXPECT_EQ(d.sRepertoire, m_wDossier);
    EXPECT_EQ(d.sExtension, L"TRX");
    EXPECT_EQ(d.nOption84, 1);
    EXPECT_TRUE(bNote(L"257"));
    EXPECT_TRUE(bNote(L"215 CLIENT_$$_TRSVAL secret"));
    EXPECT_TRUE(bNote(L"596 CLIENT_$$_TRSVAL 800000"));  // no file yet: created
    // A second operation on the same source shares the value file.
    EXPECT_EQ(m_pTransaction->pclGetFichierValeurFromLogical(L"CLIENT"), p);
    EXPECT_EQ(m_pTransaction->nNbFichierValeur(), 1u);
}

TEST_F(FichierValeurTest, ValueFileByPath) {
    const std::wstring sChemin = m_wDossier + L"/client.fic";
    uint8_t abyGUID[16];
    // Exactly 16 characters, so the literal's terminating zero is not copied.
    std::memcpy(abyGUID, "ALIASGUID0123456", 16);
    _CXErrorModule14 e;
    CFichierValeur* p = m_pTransaction->pclGetFichierValeurFromPhysical(sChemin.c_str(), abyGUID, L"CLIENT", &e);
    ASSERT_NE(p, nullptr);
    // The name comes from the path, not from the logical name passed: client.fic loses its
    // extension and gives client_$$_TRSORIG, in the path's own lower case.
    EXPECT_EQ(p->sGetNomSource(), L"client_$$_TRSORIG");
    EXPECT_TRUE(bNote(L"36 client_$$_TRSORIG " + sChemin + L" "));
    // Found again by path and GUID.
    EXPECT_EQ(m_pTransaction->pclGetFichierValeurFromPhysical(sChemin.c_str(), abyGUID, L"CLIENT", &e), p);
    // A path without extension is declared with ".FIC"; a refused
    // declaration gives null and leaves the table as it was.
    m_contexte.bDeclareReussit = false;
    const std::wstring sSansExtension = m_wDossier + L"/autre";
    EXPECT_EQ(m_pTransaction->pclGetFichierValeurFromPhysical(sSansExtension.c_str(), abyGUID, L"AUTRE", &e), nullptr);
    EXPECT_TRUE(bNote(L"36 autre_$$_TRSORIG " + sSansExtension + L".FIC "));
    EXPECT_EQ(m_pTransaction->nNbFichierValeur(), 1u);
}

TEST_F(FichierValeurTest, BeforeValuesSavedIntoTheValueFile) {
    CFichierValeur* p = m_pTransaction->pclGetFichierValeurFromLogical(L"CLIENT");
    // Starts at -1, so the 0 read after the refused save shows that the failing call sets it.
    int64_t ll = -1;
    EXPECT_FALSE(p->bFichierVersValeur(0, &ll, nullptr));  // not open
    EXPECT_EQ(ll, 0);
    ASSERT_TRUE(p->bHDecritOuvreEtCreationSiInexistant(nullptr));
    const uint8_t abyEnreg[5] = {1, 2, 3, 4, 5}, abyInfo[2] = {9, 9}, abyMemo[3] = {7, 7, 7};
    m_pTransaction->SetValeurEnregAvantModif(abyEnreg, 5, abyInfo, 2);
    m_pTransaction->SetValeurMemoAvantModif(0, abyMemo, 3);
    m_pTransaction->SetValeurMemoAvantModif(1, abyMemo, 2);
    m_pTransaction->SetInfoMemoAvantModif(1, abyInfo, 1);
    // Drops the notes of the opening, because the list below is compared whole.
    m_contexte.tabAppels.clear();
    m_contexte.nNumeroAjoute = 12;
    ASSERT_TRUE(p->bFichierVersValeur(0, &ll, nullptr));
    EXPECT_EQ(ll, 12);
    // The order counts: the record, the memos and the memo information are handed over before call
    // 16 adds them as one record. The sizes are those set above: 5 and 2 for the record, 3 and 2
    // for the memos, 1 for the information of memo 1.
    const std::vector<std::wstring> attendu = {
        L"371 CLIENT_$$_TRSVAL 5 2", L"372 CLIENT_$$_TRSVAL 0 3", L"372 CLIENT_$$_TRSVAL 1 2",
        L"380 CLIENT_$$_TRSVAL 1 1", L"16 CLIENT_$$_TRSVAL 410",
    };
    EXPECT_EQ(m_contexte.tabAppels, attendu);
}

TEST_F(FichierValeurTest, ADeletedRecordComesBackInPlaceOrAsANewRecord) {
    CFichierValeur* p = m_pTransaction->pclGetFichierValeurFromLogical(L"CLIENT");
    ASSERT_TRUE(p->bHDecritOuvreEtCreationSiInexistant(nullptr));
    // States 4 and 32 let the record go back under its own number with call 97, while state 1
    // leads to an add. A rollback changes the last argument noted: 10000400 becomes 10018400 and
    // 400 becomes 18400.
    struct {
        int nEtat;
        bool bRollback;
        const wchar_t* pszEcriture;
        bool bDeblocage;
    } cas[] = {
        {4, false, L"97 CLIENT 5 10000400", false},
        {32, true, L"97 CLIENT 5 10018400", false},
        {1, false, L"16 CLIENT 400", true},   // the number is taken: a new record 9, unlocked
        {1, true, L"16 CLIENT 18400", true},
    };
    for (const auto& c : cas) {
        m_contexte.nEtat = c.nEtat;
        m_contexte.nNumeroAjoute = 9;
        m_contexte.tabAppels.clear();
        // Set for each case, in both directions, since the same transaction serves the whole loop.
        m_pTransaction->SetRollback(c.bRollback);
        int64_t llEnr = 5;
        ASSERT_TRUE(p->bRemetValeurSupprimeeDansFichier(3, &llEnr, 0));
        EXPECT_EQ(llEnr, 5);  // the caller's number stays
        EXPECT_TRUE(bNote(L"30 CLIENT CLIENT_$$_TRSVAL 800")) << c.nEtat;
        EXPECT_TRUE(bNote(c.pszEcriture)) << c.pszEcriture;
        EXPECT_EQ(bNote(L"373 CLIENT 9"), c.bDeblocage) << c.nEtat;
    }
}

TEST_F(FichierValeurTest, RecordsReleasedOnceInTheOrderAdded) {
    CFichierValeur* p = m_pTransaction->pclGetFichierValeurFromLogical(L"CLIENT");
    CTableEnregALiberer t;
    // The second 4 and the second 2 are dropped and first positions are kept, which leaves 4, 2,
    // 7.
    for (int64_t n : {4, 2, 4, 7, 2}) t.AjouteEnregALiberer(p, n);
    ASSERT_EQ(t.Elements().size(), 3u);
    m_contexte.tabAppels.clear();
    t.LibereToutLesEnreg();
    EXPECT_EQ(m_contexte.tabAppels, (std::vector<std::wstring>{L"373 CLIENT 4", L"373 CLIENT 2", L"373 CLIENT 7"}));
}

}  // namespace
