// The array of language values: growth by steps keeping the values (strings
// shared, not copied), emptying, slot flags, and adding a value of the array
// itself while it grows.
#include "base/values/KLANYArray.h"

#include <gtest/gtest.h>

#include <climits>

#include "base/strings/kldstr.h"
#include "base/testing/AnyTestOutils.h"
#include "base/values/AnyHolder.h"

// The string allocator and locale of the host, and the check that no
// string buffer is leaked or released twice.
class KLANYArray : public AnyTest {};

namespace {
CAny Entier(int n) {
    CAny a;
    a.__SetType(ANYTYPE_KLI4);
    a.SetValue(&n);
    return a;
}
CAny Texte(const wchar_t* psz) {
    CAny a;
    a.__SetType(ANYTYPE_KLDSTRW);
    CXYString<wchar_t> s(psz);
    a.SetValue(&s);
    return a;
}
int nEntier(const CAny* p) {
    int n = -999;
    if (!p || p->nGetINT(&n) != 0) return -999;
    return n;
}
std::wstring sTexte(const CAny* p) {
    CXYString<wchar_t> s;
    if (!p || p->__nFillString(s, nullptr) >= 100) return L"<err>";
    return s.pszGet() ? std::wstring(s.pszGet()) : std::wstring();
}
}  // namespace

TEST_F(KLANYArray, GrowsByStepsKeepingValues) {
    CKLANYArray t(10, 10);
    EXPECT_EQ(t.nGetCapacite(), 10);
    EXPECT_EQ(t.nGetNbElement(), 0);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(t.bAjoute(i % 2 ? Entier(i) : Texte(std::to_wstring(i).c_str())));
    EXPECT_EQ(t.nGetCapacite(), 10);
    ASSERT_TRUE(t.bAjoute(Entier(10)));  // full: one step more
    EXPECT_EQ(t.nGetCapacite(), 20);
    EXPECT_EQ(t.nGetNbElement(), 11);
    for (int i = 0; i <= 10; ++i) {
        if (i % 2 || i == 10)
            EXPECT_EQ(nEntier(t.pclGetElement(i)), i);
        else
            EXPECT_EQ(sTexte(t.pclGetElement(i)), std::to_wstring(i));
        EXPECT_EQ(t.nGetFlag(i), 1u);
    }
    EXPECT_EQ(t.nGetFlag(11), 0u);
    EXPECT_EQ(t.pclGetElement(11), nullptr);
    EXPECT_EQ(t.pclGetElement(-1), nullptr);
    EXPECT_EQ(t.nGetFlag(-1), 0u);
    EXPECT_EQ(t.nGetFlag(20), 0u);
}

TEST_F(KLANYArray, EmptyingKeepsCapacityAndRestartsAtSlotZero) {
    CKLANYArray t(10, 10);
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(t.bAjoute(Texte(L"abc")));
    EXPECT_EQ(t.nGetCapacite(), 20);
    t.Vide();
    EXPECT_EQ(t.nGetCapacite(), 20);
    EXPECT_EQ(t.nGetNbElement(), 0);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(t.nGetFlag(i), 0u) << i;
    ASSERT_TRUE(t.bAjoute(Entier(7)));
    EXPECT_EQ(t.pclGetTableau(), t.pclGetElement(0));
    EXPECT_EQ(nEntier(t.pclGetElement(0)), 7);
    EXPECT_EQ(t.nGetFlag(0), 1u);
    t.Vide();
    t.Vide();  // twice: nothing left to release
    EXPECT_EQ(t.nGetNbElement(), 0);
}

TEST_F(KLANYArray, EdgeSizesAndOwnValues) {
    // Capacity 0 and a step below 1 (taken as 1): every add grows by one.
    CKLANYArray t(0, 0);
    EXPECT_EQ(t.nGetCapacite(), 0);
    EXPECT_EQ(t.nGetPas(), 1);
    ASSERT_TRUE(t.bAjoute(Texte(L"un")));
    EXPECT_EQ(t.nGetCapacite(), 1);
    // Adding a value of the array itself when the array must grow: the
    // value is copied before the slots move.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(t.bAjoute(*t.pclGetElement(0)));
    EXPECT_EQ(t.nGetNbElement(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(sTexte(t.pclGetElement(i)), L"un");
    // A negative capacity is an empty array.
    CKLANYArray u(-4, 10);
    EXPECT_EQ(u.nGetCapacite(), 0);
    ASSERT_TRUE(u.bAjoute(Entier(1)));
    EXPECT_EQ(u.nGetCapacite(), 10);
}

namespace {
// Reaches the growth operations the array calls itself.
class CTableauEssai : public CKLANYArray {
public:
    using CKLANYArray::CKLANYArray;
    bool bAgrandit(int nCapacite) { return __AgranditTableau(nCapacite); }
};
}  // namespace

TEST_F(KLANYArray, GrowthToACapacityAndItsLimit) {
    CTableauEssai t(2, 3);
    ASSERT_TRUE(t.bAjoute(Texte(L"a")));
    // To a capacity plus one step, the values kept; a capacity below the
    // current one grows from the current one.
    ASSERT_TRUE(t.bAgrandit(5));
    EXPECT_EQ(t.nGetCapacite(), 8);
    ASSERT_TRUE(t.bAgrandit(1));
    EXPECT_EQ(t.nGetCapacite(), 11);
    EXPECT_EQ(sTexte(t.pclGetElement(0)), L"a");
    EXPECT_EQ(t.nGetFlag(0), 1u);
    // A capacity the step would carry past the largest int: refused before
    // anything is allocated, the array unchanged.
    EXPECT_FALSE(t.bAgrandit(INT_MAX - 2));
    EXPECT_EQ(t.nGetCapacite(), 11);
    EXPECT_EQ(t.nGetNbElement(), 1);
}
