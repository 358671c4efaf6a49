// Intervals of key values as the engine reads them (by slot), their own
// copies of the values, and their copies into another context.
#include <gtest/gtest.h>

#include <memory>

#include "base/abi/tests/AppelSlot.h"
#include "base/containers/HashTableBounce.h"
#include "sql/filter/Interval.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"

namespace {

using kvabitest::AppelSlot;

class Interval : public CFixtureNoeuds {};

TEST_F(Interval, EngineReadsBySlot) {
    auto* p = new CInterval;
    p->AddRef();
    CAny un = Entier(1), neuf = Entier(9);
    p->SetValMin(&un, 1);
    p->SetValMax(&neuf, 0);
    p->SetActif(1);
    ISQLInterval* pi = p;
    auto* pMin = AppelSlot<CAny*>(pi, 0);
    ASSERT_NE(pMin, nullptr);
    EXPECT_NE(pMin, &un);  // the interval's own copy
    EXPECT_EQ(sTexte(*pMin), L"1");
    EXPECT_TRUE(AppelSlot<bool>(pi, 1));
    EXPECT_EQ(sTexte(*AppelSlot<CAny*>(pi, 2)), L"9");
    EXPECT_FALSE(AppelSlot<bool>(pi, 3));
    EXPECT_TRUE(AppelSlot<bool>(pi, 4));
    // Changing the caller's value leaves the interval's alone.
    un = Entier(5);
    EXPECT_EQ(sTexte(*pi->pclGetValMin()), L"1");

    CHashTableBounce table;
    InitTableCopieContexte(&table);
    ISQLInterval* piAbsent = nullptr;
    EXPECT_FALSE(AppelSlot<bool>(pi, 6, &piAbsent, &table, 0u));
    auto* piCopie = AppelSlot<ISQLInterval*>(pi, 5, &table, static_cast<ICopyContextInfo*>(nullptr), 0u);
    ASSERT_NE(piCopie, nullptr);
    ISQLInterval* piTrouve = nullptr;
    EXPECT_TRUE(AppelSlot<bool>(pi, 6, &piTrouve, &table, 0u));
    EXPECT_EQ(piTrouve, piCopie);
    EXPECT_NE(piCopie->pclGetValMax(), pi->pclGetValMax());
    EXPECT_EQ(sTexte(*piCopie->pclGetValMax()), L"9");
    EXPECT_TRUE(piCopie->bIsMinIn() && !piCopie->bIsMaxIn() && piCopie->bIsActif());
    static_cast<CInterval*>(piCopie)->AddRef();
    static_cast<CInterval*>(piCopie)->dwRelease();

    p->_Reset();
    EXPECT_EQ(pi->pclGetValMin(), nullptr);
    EXPECT_EQ(pi->pclGetValMax(), nullptr);
    EXPECT_FALSE(pi->bIsMinIn() || pi->bIsMaxIn() || pi->bIsActif());
    p->dwRelease();
}

// Exchanging a bound: the interval takes the caller's value into the holder
// it keeps, the caller gets the bound's previous value, null removes it.
TEST_F(Interval, ExchangedBoundsKeepTheirHolder) {
    auto* p = new CInterval;
    p->AddRef();
    CAny un = Entier(1), deux = Entier(2);
    p->EchangeValMin(&un, 1);
    CAny* pclTenu = p->pclGetValMin();
    ASSERT_NE(pclTenu, nullptr);
    EXPECT_EQ(sTexte(*pclTenu), L"1");
    EXPECT_EQ(un.nGetTypeCode(), 0);  // the empty value the bound held
    p->EchangeValMin(&deux, 0);
    EXPECT_EQ(p->pclGetValMin(), pclTenu);
    EXPECT_EQ(sTexte(*pclTenu), L"2");
    EXPECT_EQ(sTexte(deux), L"1");
    EXPECT_FALSE(p->bIsMinIn());
    CAny neuf = Entier(9);
    p->EchangeValMax(&neuf, 1);
    p->EchangeValMin(nullptr, 1);
    EXPECT_EQ(p->pclGetValMin(), nullptr);
    EXPECT_EQ(sTexte(*p->pclGetValMax()), L"9");
    EXPECT_TRUE(p->bIsMinIn() && p->bIsMaxIn());
    p->dwRelease();
}

// Two owners of one interval: the copy made for the first is the copy the
// second finds.
TEST_F(Interval, SharedIntervalsStaySharedInCopies) {
    auto* p = new CInterval;
    p->AddRef();
    p->SetValMin(nullptr, 0);  // no lower bound
    CAny v = Texte(L"M");
    p->SetValMax(&v, 1);
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    ISQLInterval* piPremier = nullptr;
    if (!p->bGetInterfaceHashReference(&piPremier, &table, 0)) piPremier = p->vxpiCopyContext(&table, nullptr, 0);
    ISQLInterval* piSecond = nullptr;
    if (!p->bGetInterfaceHashReference(&piSecond, &table, 0)) piSecond = p->vxpiCopyContext(&table, nullptr, 0);
    EXPECT_EQ(piPremier, piSecond);
    EXPECT_EQ(piPremier->pclGetValMin(), nullptr);
    EXPECT_EQ(sTexte(*piPremier->pclGetValMax()), L"M");
    delete static_cast<CInterval*>(piPremier);
    p->dwRelease();
}

}  // namespace
