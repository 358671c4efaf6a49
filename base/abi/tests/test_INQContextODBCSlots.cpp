// What the ODBC driver's connections ask of the engine context, each at the
// position placed for it (772-779, 787-788); every bool answer read back as a bool
// through the raw slot.
#include <gtest/gtest.h>

#include "base/abi/INQContext.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/abi/tests/ContexteNeutre.h"

using kvabitest::AppelSlot;
using kvabitest::CJournalSlots;

namespace abi_odbc {

class CContexte final : public kvabitest::CContexteNeutre {
public:
    CJournalSlots& j;
    explicit CContexte(CJournalSlots& jj) : j(jj) {}
    bool vbHOuvreAnalyse(const wchar_t*, const wchar_t* p) override { return j.Note(772), p == nullptr; }
    bool vbHListeFichierConnexion(wchar_t** pp, const wchar_t*, int n) override {
        *pp = nullptr;
        return j.Note(773), n == 256;
    }
    bool vbHErreurMotDePasse(int* pb) override { return *pb = 1, j.Note(774), true; }
    bool vbHInfoServeur(wchar_t** pp, const wchar_t*, int n) override {
        *pp = nullptr;
        return j.Note(775), n == 2;
    }
    bool vbHNiveauIsolation(const wchar_t*, int n) override { return j.Note(776), n == 1; }
    bool vbHTransactionDebut(const wchar_t*, const wchar_t*, unsigned n) override { return j.Note(777), n == 0; }
    bool vbHTransactionFin(unsigned n) override { return j.Note(778), n == 0; }
    bool vbHTransactionAnnule(unsigned n) override { return j.Note(779), n == 0; }
    INQDataSourceDescription* vpiNouvelleDescriptionFichier() override {
        return j.Note(787), reinterpret_cast<INQDataSourceDescription*>(this);
    }
    INQItemDescription* vpiNouvelleDescriptionRubrique() override {
        return j.Note(788), reinterpret_cast<INQItemDescription*>(this);
    }
};

TEST(INQContextODBCSlots, OperationsAtTheirPositions) {
    CJournalSlots j;
    const wchar_t* P = L"x";
    CContexte c(j);
    void* pc = static_cast<INQContext*>(&c);
    wchar_t* psz = nullptr;
    int b = 0;
    EXPECT_TRUE(AppelSlot<bool>(pc, 772, P, static_cast<const wchar_t*>(nullptr)));
    EXPECT_TRUE(AppelSlot<bool>(pc, 773, &psz, P, 256));
    EXPECT_FALSE(AppelSlot<bool>(pc, 773, &psz, P, 1024));
    EXPECT_TRUE(AppelSlot<bool>(pc, 774, &b));
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(AppelSlot<bool>(pc, 775, &psz, P, 2));
    EXPECT_TRUE(AppelSlot<bool>(pc, 776, P, 1));
    EXPECT_TRUE(AppelSlot<bool>(pc, 777, P, P, 0u));
    EXPECT_TRUE(AppelSlot<bool>(pc, 778, 0u));
    EXPECT_FALSE(AppelSlot<bool>(pc, 779, 1u));
    // The catalogue's descriptions of its in-memory files.
    EXPECT_EQ(AppelSlot<void*>(pc, 787), static_cast<void*>(&c));
    EXPECT_EQ(AppelSlot<void*>(pc, 788), static_cast<void*>(&c));
    EXPECT_EQ(j.vnSlots, (std::vector<int>{772, 773, 773, 774, 775, 776, 777, 778, 779, 787, 788}));
}

}  // namespace abi_odbc
