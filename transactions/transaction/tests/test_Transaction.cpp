// The transaction object's own state: the list of managed files, the switch
// and the station name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "transactions/transaction/Transaction.h"

namespace {

struct CTransactionTest {
    CTransaction* p = new CTransaction();
    ~CTransactionTest() { p->Release(); }
};

TEST(Transaction, ManagedFilesList) {
    struct {
        const wchar_t* pszListe;
        const wchar_t* pszFichier;
        int bGere;
    } cas[] = {
        {L"", L"CLIENT", 1},                    // empty list: every file
        {L"", L"", 0},                          // no name: nothing
        {L"-Client", L"CLIENT", 0},             // the excluded file
        {L"-Client", L"COMMANDE", 1},           // every other file
        {L"CLIENT, commande", L"Commande", 1},  // names trimmed, case ignored
        {L"CLIENT,COMMANDE", L"PRODUIT", 0},    // only the files named
        {L" CLIENT ,-PRODUIT", L"STOCK", 1},    // an exclusion seen: the others are managed
        {L"CLIENTS", L"CLIENT", 0},             // whole names only
    };
    for (const auto& c : cas) {
        CTransactionTest t;
        t.p->SetListeFichiers(c.pszListe);
        EXPECT_EQ(t.p->bGestionActive(c.pszFichier), c.bGere) << c.pszListe << " / " << c.pszFichier;
        t.p->bHGereTransaction(0);
        EXPECT_EQ(t.p->bGestionActive(c.pszFichier), 0);
    }
}

TEST(Transaction, StationNameDefaultsToTheHostNameCutAfter16Bytes) {
    char sz[256] = {};
    ASSERT_EQ(gethostname(sz, sizeof sz - 1), 0);
    sz[16] = 0;
    CTransactionTest t;
    std::wstring sAttendu(sz, sz + std::strlen(sz));
    EXPECT_EQ(t.p->sGetPoste(), sAttendu);
    t.p->FixeHPoste(L"POSTE2");
    EXPECT_EQ(t.p->sGetPoste(), L"POSTE2");
    t.p->FixeHPoste(nullptr);
    EXPECT_EQ(t.p->sGetPoste(), L"");
}

TEST(Transaction, BeginRefusedWhileManagementIsOff) {
    CTransactionTest t;
    EXPECT_EQ(t.p->bHGereTransaction(0), 1);
    EXPECT_EQ(t.p->bHTransactionDebut(nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(t.p->pclGetLastError()->nGetUserErrorCode(), TRSERR_GESTION_INACTIVE);
    ASSERT_NE(t.p->pclGetLastError()->pszGetDebugMessage(), nullptr);
    EXPECT_NE(std::wstring(t.p->pclGetLastError()->pszGetDebugMessage()).find(L"TRS84"), std::wstring::npos);
}

}  // namespace
