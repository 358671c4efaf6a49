// The operation log's own rules: its path, the names it stores, the
// transaction identifier's range, the GUID item, the locked modify and the
// test of an interrupted start record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "host/tests/partage/FixtureServicesHote.h"
#include "transactions/transaction/FichierOperation.h"
#include "transactions/transaction/Transaction.h"
#include "transactions/transaction/tests/ContexteEssai.h"

using namespace kvtrstest;
namespace fs = std::filesystem;

namespace {

TEST(FichierOperationNom, LogPathRules) {
    struct {
        const wchar_t* pszNom;
        const wchar_t* pszAttendu;
    } cas[] = {
        {L"/data/JOURNAL.FIC", L"/data/JOURNAL"},
        {L"/data/journal.trs", L"/data/journal"},
        {L"/data/journal.Trs.fic", L"/data/journal"},
        {L"/data/journal.fic.trs", L"/data/journal.fic"},  // ".FIC" only at the very end
        {L"journal", L"journal"},
    };
    for (const auto& c : cas) {
        std::wstring s;
        TRS_GetNomFichierOperation(c.pszNom, &s);
        EXPECT_EQ(s, c.pszAttendu) << c.pszNom;
    }
    // Without a name: after the executable, in the current directory.
    for (const wchar_t* psz : {static_cast<const wchar_t*>(nullptr), L""}) {
        std::wstring s;
        TRS_GetNomFichierOperation(psz, &s);
        EXPECT_EQ(s, L"./kvtrs_transaction_tests_$TRS_OPERATION");
    }
}

class FichierOperationTest : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        char sz[] = "/tmp/kvtrsoXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        const std::wstring w(m_sDossier.begin(), m_sDossier.end());
        m_contexte.mapFichiers[CFichierOperation::NOM_LOGIQUE] = {w, L"$$_TRS_OPERATION_$$"};
        for (const wchar_t* psz : {L"IDOperationNQ", L"IDTransaction", L"TypeOperation", L"NomFichier",
                                   L"NomPhysiqueComplet", L"GUID", L"NumEnr"})
            m_contexte.mapRubriques[psz];
        m_pTransaction = new CTransaction();
        m_pTransaction->SetContexte(&m_contexte);
        m_pJournal = new CFichierOperation(m_pTransaction, L"/tmp/journal");
    }
    void TearDown() override {
        delete m_pJournal;
        m_pTransaction->Release();
        fs::remove_all(m_sDossier);
        CFixtureServicesHote::TearDown();
    }
    std::string m_sDossier;
    CContexteEssai m_contexte;
    CTransaction* m_pTransaction = nullptr;
    CFichierOperation* m_pJournal = nullptr;
};

TEST_F(FichierOperationTest, NamesStoredFaithfullyOrRefused) {
    _CXErrorModule14 e;
    const std::wstring s256(256, L'a'), s257(257, L'a');
    EXPECT_TRUE(m_pJournal->bSetNomFichier(s256.c_str(), &e));
    EXPECT_FALSE(m_pJournal->bSetNomFichier(s257.c_str(), &e));
    EXPECT_EQ(e.nGetUserErrorCode(), TRSERR_NOM_8BITS);
    e.RAZ();
    EXPECT_FALSE(m_pJournal->bSetRepEtNomPhysiqueFichier((L"/" + s256).c_str(), &e));
    EXPECT_EQ(e.nGetUserErrorCode(), TRSERR_NOM_8BITS);
    // Stored with "\", read back with "/" and the file's name mapped.
    struct {
        const wchar_t* pszChemin;
        const wchar_t* pszStocke;
        const wchar_t* pszRelu;
    } cas[] = {
        {L"/Data/Sub/CLIENT.FIC", L"\\Data\\Sub\\CLIENT.FIC", L"/Data/Sub/client.fic"},
        {L"/Données/Été.Fic", L"\\Données\\Été.Fic", L"/Données/ete.fic"},
    };
    m_contexte.mapRubriques[L"NomPhysiqueComplet"].nType = 29;
    for (const auto& c : cas) {
        ASSERT_TRUE(m_pJournal->bSetRepEtNomPhysiqueFichier(c.pszChemin, &e));
        EXPECT_EQ(m_contexte.mapRubriques[L"NomPhysiqueComplet"].sValeur, c.pszStocke);
        std::wstring s;
        m_pJournal->GetRepEtNomPhysiqueFichier(&s);
        EXPECT_EQ(s, c.pszRelu);
    }
}

TEST_F(FichierOperationTest, TransactionIdentifierStaysWithin32Bits) {
    struct {
        int64_t ll;
        bool bAttendu;
    } cas[] = {{1, true}, {INT32_MAX, true}, {int64_t{INT32_MAX} + 1, false}, {int64_t{1} << 32, false}, {0, false}};
    for (const auto& c : cas) {
        ASSERT_TRUE(m_pJournal->_bSetValRubriqueI8(L"IDOperationNQ", c.ll));
        int n = -5;
        _CXErrorModule14 e;
        EXPECT_EQ(m_pJournal->bGetIDOperationNQ(&n, &e), c.bAttendu) << c.ll;
        if (c.bAttendu) EXPECT_EQ(n, c.ll);
        else EXPECT_EQ(e.nGetUserErrorCode(), TRSERR_DEBUT);
    }
}

TEST_F(FichierOperationTest, GuidItem) {
    const uint8_t abyVide[16] = {};
    ASSERT_TRUE(m_pJournal->SetGUID(abyVide));
    EXPECT_EQ(m_contexte.mapRubriques[L"GUID"].sOctets, std::string(1, '\0'));
    uint8_t aby[16];
    for (int i = 0; i < 16; ++i) aby[i] = static_cast<uint8_t>('A' + i);
    ASSERT_TRUE(m_pJournal->SetGUID(aby));
    EXPECT_EQ(m_contexte.mapRubriques[L"GUID"].sOctets, "ABCDEFGHIJKLMNOP");
    uint8_t abyLu[16] = {};
    m_pJournal->GetGUID(abyLu);
    EXPECT_EQ(std::memcmp(abyLu, aby, 16), 0);
}

TEST_F(FichierOperationTest, LockedModifyWaitsOutRecordLocksWithOneAttempt) {
    for (int nType : {139, 3}) {
        m_pJournal->SetTypeOperation(nType);
        m_contexte.nConflitsModifie = 2;
        m_contexte.nModifies = 0;
        m_contexte.tabEssaisVus.clear();
        m_contexte.nEssais = 5;
        _CXErrorModule14 e;
        EXPECT_TRUE(m_pJournal->bHModifie_Lock(&e));
        EXPECT_EQ(m_contexte.nModifies, 3);
        EXPECT_EQ(m_contexte.tabEssaisVus, (std::vector<int64_t>{1, 1, 1}));
        EXPECT_EQ(m_contexte.nEssais, 5);  // restored
        EXPECT_EQ(m_pJournal->nGetNbLock(), 0);
        EXPECT_FALSE(fs::exists(m_sDossier + "/$$_trs_operation_$$.LOCK"));
    }
}

TEST_F(FichierOperationTest, InterruptedStartRecord) {
    m_pTransaction->SetIDTransaction(40);
    struct {
        int nIDTransaction;
        bool bBloque;  // this process can lock the record
        int nEtat;
        bool bInterrompue;
        int nDeblocages;
    } cas[] = {
        {0, true, 1, false, 0},    // no transaction
        {40, true, 1, false, 0},   // this object's own
        {12, false, 1, false, 0},  // its owner holds the lock: alive
        {12, true, 1, true, 0},    // owner gone, record active: stays locked here
        {12, true, 4, false, 1},   // deleted: let go
    };
    for (const auto& c : cas) {
        m_pJournal->SetIDTransaction(c.nIDTransaction);
        m_contexte.bBloqueReussit = c.bBloque;
        m_contexte.nEtat = c.nEtat;
        m_contexte.nDeblocages = 0;
        m_contexte.nEssais = 5;
        EXPECT_EQ(m_pJournal->_bEnregEnCoursEstTransactionInterrompue(), c.bInterrompue) << c.nIDTransaction;
        EXPECT_EQ(m_contexte.nDeblocages, c.nDeblocages) << c.nIDTransaction;
        EXPECT_EQ(m_contexte.nEssais, 5);
    }
}

}  // namespace
