// The operation log's own rules: its path, the names it stores, the
// transaction identifier's range, the GUID item, the locked modify and the
// test of an interrupted start record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "base/abi/INQCompatAnsiUnicode.h"
#include "base/abi/INQUtil.h"
#include "base/abi/VMServices.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "transactions/transaction/FichierOperation.h"
#include "transactions/transaction/Transaction.h"
#include "transactions/transaction/tests/ContexteEssai.h"

using namespace kvtrstest;
namespace fs = std::filesystem;

namespace {

// Table test. The rows show case-blind endings and an order: a final ".fic" goes first, then a
// final ".trs". So "journal.Trs.fic" loses both, while "journal.fic.trs" loses only ".trs",
// because ".fic" was not last when it was looked for. Folders are kept as they are.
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
        // The expected text contains the name of the test program itself, so building these tests
        // into an executable with another name breaks this check.
        EXPECT_EQ(s, L"./kvtrs_transaction_tests_$TRS_OPERATION");
    }
}

// Runs a real log object over a recording context and a folder of its own. Tests steer the
// engine's behaviour through the fields of m_contexte and then read back what was recorded there.
// The context is a member, so it outlives both the log and the transaction that points to it.
class FichierOperationTest : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        char sz[] = "/tmp/kvtrsoXXXXXX";
        // mkdtemp writes the chosen name over the six X, which is why sz is a writable array and
        // not a pointer to a literal.
        m_sDossier = ::mkdtemp(sz);
        const std::wstring w(m_sDossier.begin(), m_sDossier.end());
        m_contexte.mapFichiers[CFichierOperation::NOM_LOGIQUE] = {w, L"$$_TRS_OPERATION_$$"};
        // The bare subscript in the loop is there for its side effect: it creates the item, so
        // that the log finds it by name. IDEnregSauve is not in this list; the test that needs it
        // adds it itself.
        for (const wchar_t* psz : {L"IDOperationNQ", L"IDTransaction", L"TypeOperation", L"NomFichier",
                                   L"NomPhysiqueComplet", L"GUID", L"NumEnr"})
            m_contexte.mapRubriques[psz];
        m_pTransaction = new CTransaction();
        m_pTransaction->SetContexte(&m_contexte);
        m_pJournal = new CFichierOperation(m_pTransaction, L"/tmp/journal");
    }
    void TearDown() override {
        // The log was built on the transaction's pointer, so it must go before the transaction is
        // released. The rest also undoes SetUp in reverse order, with the base fixture last.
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
    // 256 is the size the log's description gives to both name items, so these strings sit on
    // either side of the limit. The path tested below reaches 257 characters through its leading
    // slash.
    const std::wstring s256(256, L'a'), s257(257, L'a');
    EXPECT_TRUE(m_pJournal->bSetNomFichier(s256.c_str(), &e));
    EXPECT_FALSE(m_pJournal->bSetNomFichier(s257.c_str(), &e));
    EXPECT_EQ(e.nGetUserErrorCode(), TRSERR_NOM_8BITS);
    // Both refusals carry the same code. Without this reset the second check could pass on what
    // the first call left in e.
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
    // Only the last part of the path is mapped on reading: "/Données/Été.Fic" comes back as
    // "/Données/ete.fic", the folder keeping its capital and its accent. What is stored keeps the
    // spelling it was given, apart from the separators.
    for (const auto& c : cas) {
        ASSERT_TRUE(m_pJournal->bSetRepEtNomPhysiqueFichier(c.pszChemin, &e));
        EXPECT_EQ(m_contexte.mapRubriques[L"NomPhysiqueComplet"].sValeur, c.pszStocke);
        std::wstring s;
        m_pJournal->GetRepEtNomPhysiqueFichier(&s);
        EXPECT_EQ(s, c.pszRelu);
    }
}

// The item holds 64 bits but the caller receives an int, so a value that does not fit must be
// refused and not cut. Plain narrowing would turn 2^32 into 0 and INT32_MAX + 1 into a negative
// number. Zero fits but is refused too.
TEST_F(FichierOperationTest, TransactionIdentifierStaysWithin32Bits) {
    struct {
        int64_t ll;
        bool bAttendu;
    } cas[] = {{1, true}, {INT32_MAX, true}, {int64_t{INT32_MAX} + 1, false}, {int64_t{1} << 32, false}, {0, false}};
    for (const auto& c : cas) {
        ASSERT_TRUE(m_pJournal->_bSetValRubriqueI8(L"IDOperationNQ", c.ll));
        // No row expects -5, so a call that reports success without writing its result is caught
        // by the comparison below.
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
    // The count constructor is needed here: std::string("\0") would stop at the terminator and be
    // empty, whereas the item must hold exactly one byte.
    EXPECT_EQ(m_contexte.mapRubriques[L"GUID"].sOctets, std::string(1, '\0'));
    uint8_t aby[16];
    // Sixteen different bytes, 'A' to 'P', so that a short, shifted or reordered copy shows up in
    // the comparison.
    for (int i = 0; i < 16; ++i) aby[i] = static_cast<uint8_t>('A' + i);
    ASSERT_TRUE(m_pJournal->SetGUID(aby));
    EXPECT_EQ(m_contexte.mapRubriques[L"GUID"].sOctets, "ABCDEFGHIJKLMNOP");
    uint8_t abyLu[16] = {};
    m_pJournal->GetGUID(abyLu);
    EXPECT_EQ(std::memcmp(abyLu, aby, 16), 0);
}

TEST_F(FichierOperationTest, LockedModifyWaitsOutRecordLocksWithOneAttempt) {
    // The same expectations hold for a start record (139) and for another type of operation. The
    // counters are set again on each pass because the context is shared.
    for (int nType : {139, 3}) {
        m_pJournal->SetTypeOperation(nType);
        m_contexte.nConflitsModifie = 2;
        m_contexte.nModifies = 0;
        m_contexte.tabEssaisVus.clear();
        m_contexte.nEssais = 5;
        _CXErrorModule14 e;
        EXPECT_TRUE(m_pJournal->bHModifie_Lock(&e));
        // Two conflicts and then a success make three calls.
        EXPECT_EQ(m_contexte.nModifies, 3);
        // One entry per modify call, holding the attempt count in force at that moment. The engine
        // must try once per call, since the waiting is done by the caller's loop; the 5 set above
        // differs from 1 so that both the change and its restoration can be seen.
        EXPECT_EQ(m_contexte.tabEssaisVus, (std::vector<int64_t>{1, 1, 1}));
        EXPECT_EQ(m_contexte.nEssais, 5);  // restored
        EXPECT_EQ(m_pJournal->nGetNbLock(), 0);
        EXPECT_FALSE(fs::exists(m_sDossier + "/$$_trs_operation_$$.LOCK"));
    }
}

TEST_F(FichierOperationTest, InterruptedStartRecord) {
    // Makes 40 this object's own transaction, which the second row relies on: its record could be
    // locked, yet it must not be taken for an interrupted one.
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
        // The attempt count belongs to the shared context. Every row starts from 5 and must leave
        // 5 behind, whichever way the method returns.
        m_contexte.nEssais = 5;
        EXPECT_EQ(m_pJournal->_bEnregEnCoursEstTransactionInterrompue(), c.bInterrompue) << c.nIDTransaction;
        // Tells apart the last two rows, where the lock is obtained: an interrupted transaction
        // keeps it (0 releases), a deleted record gives it back (1 release). An extra release in
        // the first case would let another process claim the same transaction.
        EXPECT_EQ(m_contexte.nDeblocages, c.nDeblocages) << c.nIDTransaction;
        EXPECT_EQ(m_contexte.nEssais, 5);
    }
}

}  // namespace

// ---- The log's description to the engine ----

namespace {

struct CRubriqueDecrite final : public INQItemDescription {
    std::wstring sNom, sOptions;
    // The starting values double as "never set": the expected table has a size of -1 for the items
    // to which the log gives no size, and key 0 for those without a key.
    int nType = 0, nTaille = -1, nCle = 0, nReferences = 0;
    void vRelease() override {}
    void vSetNom(const wchar_t*) override {}
    void vSetType(int) override {}
    void vSetTaille(uint32_t) override {}
    void vSetValeurDefaut(const CAny*) override {}
    void vAddRefDescription() override { ++nReferences; }
    void vReleaseDescription() override { --nReferences; }
    bool vbSetNomRubrique(const wchar_t* p) override { return sNom = p, true; }
    bool vbSetTypeRubrique(int n) override { return nType = n, true; }
    bool vbSetTailleRubrique(int n) override { return nTaille = n, true; }
    bool vbSetTypeCle(int n) override { return nCle = n, true; }
    bool vbSetOptions(const wchar_t* p) override { return sOptions = p, true; }
};

struct CDescriptionJournal final : public INQDataSourceDescription {
    std::wstring sNomLogique, sNomPhysique, sRepertoire, sExtension;
    int nOption84 = 0, nReferences = 0;
    // Holds copies taken when the context is told of each item. A property set on the item after
    // that point would not appear here, so the log has to complete an item before adding it.
    std::vector<CRubriqueDecrite> tabRubriques;
    void vAddRef() override { ++nReferences; }
    void vRelease() override { --nReferences; }
    const wchar_t* vpszGetIdentifiant() override { return L""; }
    bool vbSetOption84(int n) override { return nOption84 = n, true; }
    const wchar_t* vpszGetExtension() override { return sExtension.c_str(); }
    bool vbSetNomLogique(const wchar_t* p) override { return sNomLogique = p, true; }
    bool vbSetNomPhysique(const wchar_t* p) override { return sNomPhysique = p, true; }
    bool vbSetRepertoire(const wchar_t* p) override { return sRepertoire = p, true; }
    bool vbSetExtension(const wchar_t* p) override { return sExtension = p, true; }
};

// Plays the library shop that the log asks for its description objects. It hands out the single
// file description, a new item description for each item request, and null for any other request.
// What it returns stays its property, so it must outlive the log.
struct CBoutiqueJournal final : public ILibShop {
    CDescriptionJournal description;
    // Held through pointers so that an item already handed out keeps its address when the vector
    // grows.
    std::vector<std::unique_ptr<CRubriqueDecrite>> tabRubriques;
    int nGetVersion() override { return 1; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 0; }
    void* pQueryProxy(int, int, const wchar_t*, CXError*) override { return nullptr; }
    void* pQueryInterface(int nProxy, int nComposante, int nVersion, int, const wchar_t* pszNom, int nModule,
                          CXError*) override {
        // EXPECT and not ASSERT: gtest's fatal checks return without a value and so cannot be used
        // in a function that returns a pointer.
        EXPECT_EQ(nComposante, 7);
        EXPECT_EQ(nModule, 14);
        if (nProxy == 74 && nVersion == 0x130001 && std::wstring(pszNom) == L"NQDataSourceDescription")
            return &description;
        if (nProxy == 75 && nVersion == 0x1B0001 && std::wstring(pszNom) == L"NQItemDescription") {
            tabRubriques.push_back(std::make_unique<CRubriqueDecrite>());
            return tabRubriques.back().get();
        }
        return nullptr;
    }
    void* hGetLibrairie(int) override { return nullptr; }
};

// Answers with a fixed pair of numbers. In the test below, (2, 16) must lead to text items of type
// 2 and (3, 0) to type 29.
struct CReglagesJeu final : public INQCompatAnsiUnicode {
    int32_t n1, n2;
    CReglagesJeu(int32_t a, int32_t b) : n1(a), n2(b) {}
    void vGetCompatAnsiUnicode(int32_t an[2]) override {
        an[0] = n1;
        an[1] = n2;
    }
};

// Records each engine call as a text beginning with its number, in the order received, so one
// vector comparison checks calls, arguments and order together. The settings pointer may be null,
// which is one of the tested cases.
struct CContexteJournal final : public CContexteNeutre {
    INQCompatAnsiUnicode* piReglages = nullptr;
    std::vector<std::wstring> tabAppels;
    INQDataSourceDescription* pDeclaree = nullptr;
    INQCompatAnsiUnicode* vpiGetCompatAnsiUnicode() override { return piReglages; }
    bool vbHAjouteRubriqueDescription(INQDataSourceDescription* pd, INQItemDescription* pr) override {
        // The downcasts hold because the descriptions reaching this context come from
        // CBoutiqueJournal, which creates exactly these types.
        static_cast<CDescriptionJournal*>(pd)->tabRubriques.push_back(*static_cast<CRubriqueDecrite*>(pr));
        return true;
    }
    bool vbHDeclareDescriptionFichier(INQDataSourceDescription* pd) override {
        pDeclaree = pd;
        return tabAppels.push_back(L"257"), true;
    }
    bool vbHSetProtection(const wchar_t* pszFichier, const wchar_t* psz) override {
        // The brackets keep an empty argument visible in the recorded text.
        return tabAppels.push_back(L"215 " + std::wstring(pszFichier) + L" [" + psz + L"]"), true;
    }
    bool vbHSetOptionsFichier(const wchar_t* pszFichier, uint64_t n) override {
        return tabAppels.push_back(L"235 " + std::wstring(pszFichier) + L" " + std::to_wstring(n)), true;
    }
    bool vbHSetRepertoire(const wchar_t* pszFichier, const wchar_t* psz) override {
        return tabAppels.push_back(L"27 " + std::wstring(pszFichier) + L" " + psz), true;
    }
    bool vbHOublieDescription(const wchar_t* psz) override { return tabAppels.push_back(L"19 " + std::wstring(psz)), true; }
};

class DescriptionJournalTest : public CFixtureServicesHote {};

// The description is made while the log is being constructed, so the context and the shop must be
// given to the transaction beforehand. The whole sequence runs once per text setting; only the
// type of the three text items NomFichier, NomPhysiqueComplet and HPOSTE changes with it.
TEST_F(DescriptionJournalTest, TheLogIsDescribedWithItsElevenItems) {
    CReglagesJeu reglages8(2, 16), reglagesUnicode(3, 0);
    struct {
        INQCompatAnsiUnicode* piReglages;
        int nTypeTexte;
    } cas[] = {{nullptr, 2}, {&reglages8, 2}, {&reglagesUnicode, 29}};
    for (const auto& c : cas) {
        CBoutiqueJournal boutique;
        CContexteJournal contexte;
        contexte.piReglages = c.piReglages;
        CTransaction* pt = new CTransaction();
        pt->SetContexte(&contexte);
        pt->SetLibShopOrNQInstance(&boutique, nullptr);
        {
            // The path is split at its last slash: "/data" becomes the directory and
            // "app_$TRS_OPERATION" the physical name. The inner block ends the log's life while
            // contexte still exists, so the call made on destruction can be checked after it.
            CFichierOperation journal(pt, L"/data/app_$TRS_OPERATION");
            EXPECT_TRUE(journal.bEstDecrit());
            EXPECT_EQ(journal.nGetTypeTexte(), c.nTypeTexte);
            const CDescriptionJournal& d = boutique.description;
            EXPECT_EQ(contexte.pDeclaree, &d);
            EXPECT_EQ(d.sNomLogique, L"$$_TRS_OPERATION_$$");
            EXPECT_EQ(d.sNomPhysique, L"app_$TRS_OPERATION");
            EXPECT_EQ(d.sRepertoire, L"/data");
            EXPECT_EQ(d.sExtension, L"TRS");
            EXPECT_EQ(d.nOption84, 1);
            EXPECT_EQ(d.nReferences, 0);  // taken and given back
            const int t = c.nTypeTexte;
            const struct {
                const wchar_t* pszNom;
                int nType, nTaille, nCle;
            } attendu[] = {
                {L"IDOperationNQ", 1, -1, 0}, {L"IDTransaction", 5, -1, 1}, {L"TypeOperation", 5, -1, 1},
                {L"NomFichier", t, 256, 0},   {L"NomPhysiqueComplet", t, 256, 0}, {L"GUID", 2, 16, 0},
                {L"NumEnr", 19, -1, 0},       {L"IDEnregSauve", 19, -1, 0},     {L"bEffectuee", 27, -1, 0},
                {L"HPOSTE", t, 16, 0},        {L"Imbrique", 27, -1, 0},
            };
            // Fatal on purpose: the loop below indexes eleven entries and would read past the end
            // of a shorter vector.
            ASSERT_EQ(d.tabRubriques.size(), 11u);
            for (size_t i = 0; i < 11; ++i) {
                EXPECT_EQ(d.tabRubriques[i].sNom, attendu[i].pszNom);
                EXPECT_EQ(d.tabRubriques[i].nType, attendu[i].nType) << attendu[i].pszNom;
                EXPECT_EQ(d.tabRubriques[i].nTaille, attendu[i].nTaille) << attendu[i].pszNom;
                EXPECT_EQ(d.tabRubriques[i].nCle, attendu[i].nCle) << attendu[i].pszNom;
                EXPECT_EQ(d.tabRubriques[i].sOptions, L"##FASTSORT##\t\t");
            }
            for (const auto& p : boutique.tabRubriques) EXPECT_EQ(p->nReferences, 0);
            // The order counts as well: the file is declared first, and the calls that refer to it
            // by its logical name follow.
            EXPECT_EQ(contexte.tabAppels, (std::vector<std::wstring>{L"257", L"215 $$_TRS_OPERATION_$$ []",
                                                                      L"235 $$_TRS_OPERATION_$$ 524291",
                                                                      L"27 $$_TRS_OPERATION_$$ /data"}));
        }
        // Forgotten when the log object goes.
        EXPECT_EQ(contexte.tabAppels.back(), L"19 $$_TRS_OPERATION_$$");
        pt->Release();
    }
    // Without a library shop the log stays undescribed.
    CContexteJournal contexte;
    CTransaction* pt = new CTransaction();
    // The shop is the one thing not supplied here. Construction must still complete, with
    // bEstDecrit() telling the caller that there is no description.
    pt->SetContexte(&contexte);
    {
        CFichierOperation journal(pt, L"journal");
        EXPECT_FALSE(journal.bEstDecrit());
    }
    pt->Release();
}

}  // namespace

namespace {

TEST_F(FichierOperationTest, ALogRecordIsDeletedWithItsSavedValue) {
    const std::wstring sChemin = std::wstring(m_sDossier.begin(), m_sDossier.end()) + L"/client.fic";
    m_contexte.mapRubriques[L"IDEnregSauve"];
    m_contexte.mapRubriques[L"NomPhysiqueComplet"].nType = 29;
    ASSERT_TRUE(m_pJournal->SetIDEnregSauve(6));
    ASSERT_TRUE(m_pJournal->bSetRepEtNomPhysiqueFichier(sChemin.c_str(), nullptr));
    ASSERT_TRUE(m_pJournal->bSetNomFichier(L"CLIENT", nullptr));
    uint8_t abyGUID[16];
    // Exactly 16 characters are copied, without the literal's terminator, to fill the whole item.
    std::memcpy(abyGUID, "ALIASGUID0123456", 16);
    ASSERT_TRUE(m_pJournal->SetGUID(abyGUID));
    // Drops the calls recorded during the preparation, so that the searches below see only those
    // of the deletion.
    m_contexte.tabAppels.clear();
    // The value's deletion meets a lock (its result is not looked at), the
    // log record's first deletion too.
    m_contexte.nConflitsSupprime = 2;
    m_contexte.nEssais = 5;
    _CXErrorModule14 e;
    ASSERT_TRUE(m_pJournal->bhSupprimeAvecValeur(&e));
    const auto& t = m_contexte.tabAppels;
    // The alias is formed from the file's mapped name, "client", and is opened on the full path.
    // Each later search starts from the position found here, which also checks the order: alias
    // opened, saved value 6 deleted, then the log record.
    auto it = std::find(t.begin(), t.end(), L"36 client_$$_TRSORIG " + sChemin + L" ");
    ASSERT_NE(it, t.end());
    it = std::find(it, t.end(), L"128 client_$$_TRSORIG_$$_TRSVAL 6");
    ASSERT_NE(it, t.end());
    // The log record, once more after a lock conflict.
    EXPECT_EQ(std::count(it, t.end(), L"128 $$_TRS_OPERATION_$$ 0"), 2);
    EXPECT_EQ(m_contexte.nEssais, 5);
    // The value file opened for the deletion stays registered with the transaction afterwards.
    EXPECT_EQ(m_pTransaction->nNbFichierValeur(), 1u);
}

}  // namespace

namespace {

// Exchanges two record numbers in the log: where one row's 5 becomes 9, another's 9 becomes 5.
// Doing this in two separate passes would turn the first row back to 5, so each record must be
// changed once at most. The other rows each fail one condition: file, transaction or age.
TEST_F(FichierOperationTest, RecordNumbersSwappedInTheTransactionsEarlierRecords) {
    struct {
        int64_t llID;
        int32_t nIDTransaction;
        const wchar_t* pszChemin;
        int64_t llNumEnr;
        int64_t llAttendu;
    } cas[] = {
        {1, 10, L"\\d\\client.fic", 5, 9},  // the old number becomes the new one
        {2, 10, L"\\d\\CLIENT.FIC", 9, 5},  // and the reverse (names compared as mapped)
        {3, 10, L"\\d\\autre.fic", 5, 5},   // another file
        {4, 11, L"\\d\\client.fic", 5, 5},  // another transaction
        {6, 10, L"\\d\\client.fic", 5, 5},  // a later record
        {5, 10, L"\\d\\client.fic", 5, 5},  // the current record itself
    };
    for (const auto& c : cas) {
        auto& e = m_contexte.tabEnreg.emplace_back();
        // Numeric items are held as raw bytes in the machine's own order, 8 for a 64-bit value and
        // 4 for a 32-bit one, while text goes into sValeur. The lengths must match the item's
        // width.
        e[L"IDOperationNQ"].sOctets.assign(reinterpret_cast<const char*>(&c.llID), 8);
        e[L"IDTransaction"].sOctets.assign(reinterpret_cast<const char*>(&c.nIDTransaction), 4);
        e[L"NumEnr"].sOctets.assign(reinterpret_cast<const char*>(&c.llNumEnr), 8);
        e[L"NomPhysiqueComplet"].sValeur = c.pszChemin;
    }
    m_pTransaction->SetIDTransaction(10);
    // A position counted from 0, so it designates the last row, whose identifier is also 5.
    // Identifier 6 stands before it in the table and must still be left alone: "earlier" is judged
    // by identifier, not by position.
    m_contexte.nCourant = 5;
    m_contexte.tabAppels.clear();
    m_pJournal->RemplaceNumEnr(L"/d/client.fic", 5, 9);
    for (size_t i = 0; i < std::size(cas); ++i) {
        int64_t ll = 0;
        std::memcpy(&ll, m_contexte.tabEnreg[i][L"NumEnr"].sOctets.data(), 8);
        EXPECT_EQ(ll, cas[i].llAttendu) << cas[i].llID;
    }
    // Two records modified, the position saved and given back.
    EXPECT_EQ(m_contexte.nCourant, 5);
    EXPECT_EQ(m_contexte.tabAppels.front(), L"119");
    EXPECT_EQ(m_contexte.tabAppels.back(), L"118 4");
    // rfind with position 0 tests for a prefix only, and the space after 97 keeps longer call
    // numbers from matching.
    EXPECT_EQ(std::count_if(m_contexte.tabAppels.begin(), m_contexte.tabAppels.end(),
                            [](const std::wstring& s) { return s.rfind(L"97 ", 0) == 0; }),
              2);
}

}  // namespace

namespace {

// Each start record's number equals its transaction identifier: {139, 6} is the sixth record,
// {139, 3} the third. Adding or moving a row breaks that match and with it the values put into
// setTenusAilleurs.
TEST_F(FichierOperationTest, InterruptedTransactionsFoundNewestFirst) {
    // Start records (139) among operations; record numbers are positions + 1.
    const struct {
        int32_t nType, nIDTransaction;
    } enreg[] = {{139, 1}, {3, 1}, {139, 3}, {0, 3}, {139, 5}, {139, 6}, {21, 6}};
    for (const auto& e : enreg) {
        auto& r = m_contexte.tabEnreg.emplace_back();
        r[L"TypeOperation"].sOctets.assign(reinterpret_cast<const char*>(&e.nType), 4);
        r[L"IDTransaction"].sOctets.assign(reinterpret_cast<const char*>(&e.nIDTransaction), 4);
    }
    m_pTransaction->SetIDTransaction(1);  // this object's own: never reported
    m_contexte.setTenusAilleurs = {5};    // transaction 5's owner is alive
    m_contexte.nEtat = 1;
    // The search skips the operation {21, 6}, which is newer but not a start record, and reaches
    // transaction 6 before 5 and 3.
    EXPECT_EQ(m_pJournal->nChercheTransactionInterrompue(), 6);
    // Once 6 is taken care of (held here now), the older one.
    m_contexte.setTenusAilleurs.insert(6);
    EXPECT_EQ(m_pJournal->nChercheTransactionInterrompue(), 3);
    m_contexte.setTenusAilleurs.insert(3);
    // Only transaction 1 is left unheld, and it is this object's own, so the answer is -1 for
    // "none".
    EXPECT_EQ(m_pJournal->nChercheTransactionInterrompue(), -1);
    // The search runs under the log's lock file, let go afterwards.
    EXPECT_EQ(m_pJournal->nGetNbLock(), 0);
}

}  // namespace
