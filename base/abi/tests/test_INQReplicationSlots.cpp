// What the replication engine asks of the database engine and the machine,
// each at the position placed for it: the context's emptying calls, its
// access texts, the master's file declaration by connection and its filter
// on a condition (765-769); the engine manager's data service (7), context
// preparation (25) and services (26, 27); the machine's directory query
// (409). Every bool answer is read back as a bool through the raw slot.
#include <gtest/gtest.h>

#include "base/abi/INQContext.h"
#include "base/abi/IPasserellesExe.h"
#include "base/abi/IVM.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/abi/tests/ContexteNeutre.h"

using kvabitest::AppelSlot;
using kvabitest::CJournalSlots;

namespace abi_replication {

class CContexte final : public kvabitest::CContexteNeutre {
public:
    CJournalSlots& j;
    explicit CContexte(CJournalSlots& jj) : j(jj) {}
    bool vbHVideFichier(const wchar_t*, int n) override { return j.Note(765), n == 0; }
    bool vbHRecreeFichierVide(const wchar_t*) override { return j.Note(766), true; }
    bool vbHTextesAcces(const wchar_t*, const wchar_t*) override { return j.Note(767), true; }
    bool vbHDeclareFichierConnexion(const wchar_t*, const wchar_t*, const wchar_t*) override {
        return j.Note(768), true;
    }
    bool vbHFiltreCondition(wchar_t** pp, const wchar_t*, const wchar_t*) override {
        *pp = nullptr;
        return j.Note(769), true;
    }
};

class CManager final : public INQManager {
public:
    CJournalSlots& j;
    explicit CManager(CJournalSlots& jj) : j(jj) {}
    int nGetVersion() override { return 16; }
    void DisableDispatchUIMessage(int) override {}
    void Release() override {}
    INQContextExtended* piCreeContexte(INQContextExtended*, int, IVM*, int, CXError*) override { return nullptr; }
    void vSetVMData(IVMData*) override { j.Note(7); }
    bool vbPrepareContexte(INQContextExtended*, IParametreExecution*, int n, CXError*) override {
        return j.Note(25), n == 5;
    }
    void* vpGetService(int n) override { return j.Note(26), n == 30 ? this : nullptr; }
    void vRendService(int, void*) override { j.Note(27); }
};

class CVM final : public IVM {
public:
    const wchar_t* pszGetRepertoire(int n) override { return n == 6 ? L"/rep/" : nullptr; }
};

// The groupware's compatible store: a query run under a name (770) and a
// parameter value for its next run (771).
class CContexteRequete final : public kvabitest::CContexteNeutre {
public:
    CJournalSlots& j;
    explicit CContexteRequete(CJournalSlots& jj) : j(jj) {}
    bool vbHExecuteRequeteSQL(const wchar_t*, const wchar_t*, int nMode, const wchar_t*) override {
        return j.Note(770), nMode == 4;
    }
    bool vbHParametreRequete(const wchar_t*, const wchar_t*, const CAny* pcl) override {
        return j.Note(771), pcl == nullptr;
    }
};

TEST(INQReplicationSlots, QueryOperationsAtTheirPositions) {
    CJournalSlots j;
    const wchar_t* P = L"x";
    CContexteRequete c(j);
    void* pc = static_cast<INQContext*>(&c);
    EXPECT_TRUE(AppelSlot<bool>(pc, 770, P, P, 4, P));
    EXPECT_FALSE(AppelSlot<bool>(pc, 770, P, P, 0, P));
    EXPECT_TRUE(AppelSlot<bool>(pc, 771, P, P, static_cast<const CAny*>(nullptr)));
    EXPECT_EQ(j.vnSlots, (std::vector<int>{770, 770, 771}));
}

// The groupware's structure update: a data file's description read from
// its path (795), whether a key accepts duplicates (796) and a data file
// copied with its records (797).
class CContexteStructure final : public kvabitest::CContexteNeutre {
public:
    CJournalSlots& j;
    INQDataSourceDescription* pDescription = reinterpret_cast<INQDataSourceDescription*>(0x10);
    explicit CContexteStructure(CJournalSlots& jj) : j(jj) {}
    INQDataSourceDescription* vpiHDescriptionFichierPhysique(const wchar_t* pszChemin, const wchar_t*) override {
        return j.Note(795), pszChemin && *pszChemin ? pDescription : nullptr;
    }
    bool vbHCleAvecDoublons(int* pb, INQDataSourceDescription* pi, const wchar_t*) override {
        j.Note(796);
        *pb = 1;
        return pi == pDescription;
    }
    bool vbHCopieFichierDonnees(const wchar_t*, const wchar_t* pszDestination, const wchar_t*) override {
        return j.Note(797), pszDestination != nullptr;
    }
};

TEST(INQReplicationSlots, StructureUpdateOperationsAtTheirPositions) {
    CJournalSlots j;
    const wchar_t* P = L"x";
    CContexteStructure c(j);
    void* pc = static_cast<INQContext*>(&c);
    EXPECT_EQ(AppelSlot<INQDataSourceDescription*>(pc, 795, P, P), c.pDescription);
    EXPECT_EQ(AppelSlot<INQDataSourceDescription*>(pc, 795, L"", P), nullptr);
    int b = 0;
    EXPECT_TRUE(AppelSlot<bool>(pc, 796, &b, c.pDescription, P));
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(AppelSlot<bool>(pc, 797, P, static_cast<const wchar_t*>(nullptr), P));
    EXPECT_EQ(j.vnSlots, (std::vector<int>{795, 795, 796, 797}));
}

TEST(INQReplicationSlots, OperationsAtTheirPositions) {
    CJournalSlots j;
    const wchar_t* P = L"x";
    CContexte c(j);
    void* pc = static_cast<INQContext*>(&c);
    EXPECT_TRUE(AppelSlot<bool>(pc, 765, P, 0));
    EXPECT_FALSE(AppelSlot<bool>(pc, 765, P, 1));
    EXPECT_TRUE(AppelSlot<bool>(pc, 766, P));
    EXPECT_TRUE(AppelSlot<bool>(pc, 767, P, P));
    EXPECT_TRUE(AppelSlot<bool>(pc, 768, P, P, P));
    wchar_t sz[] = L"y";
    wchar_t* psz = sz;
    EXPECT_TRUE(AppelSlot<bool>(pc, 769, &psz, P, P));
    EXPECT_EQ(psz, nullptr);
    EXPECT_EQ(j.vnSlots, (std::vector<int>{765, 765, 766, 767, 768, 769}));

    j.vnSlots.clear();
    CManager m(j);
    void* pm = static_cast<INQManager*>(&m);
    AppelSlot<void>(pm, 7, static_cast<void*>(nullptr));
    EXPECT_TRUE(AppelSlot<bool>(pm, 25, static_cast<void*>(nullptr), static_cast<void*>(nullptr), 5,
                                static_cast<void*>(nullptr)));
    EXPECT_FALSE(AppelSlot<bool>(pm, 25, static_cast<void*>(nullptr), static_cast<void*>(nullptr), 9,
                                 static_cast<void*>(nullptr)));
    EXPECT_EQ(AppelSlot<void*>(pm, 26, 30), pm);
    EXPECT_EQ(AppelSlot<void*>(pm, 26, 31), nullptr);
    AppelSlot<void>(pm, 27, 30, pm);
    EXPECT_EQ(j.vnSlots, (std::vector<int>{7, 25, 25, 26, 26, 27}));

    CVM vm;
    void* pv = static_cast<IVM*>(&vm);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pv, 409, 6), L"/rep/");
    EXPECT_EQ(AppelSlot<const wchar_t*>(pv, 409, 5), nullptr);
    EXPECT_EQ(IVM::SLOT_DERNIER, 409);
}

}  // namespace abi_replication
