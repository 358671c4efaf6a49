// Operators on values with the language's Null rules, through the stand-in
// virtual machine's real operator routines (rules in host/vm/HostValeurs.h).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "base/testing/AnyTestOutils.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/values/AnyCalc.h"
#include "base/values/detail/AnyStockage.h"

namespace {

using namespace kvhost;

using PFNArith = int (*)(const CAny&, const CAny&, CAny*, uint32_t);
using PFNPredInt = int (*)(const CAny&, const CAny&, int*, uint32_t);
using PFNPredAny = int (*)(const CAny&, const CAny&, CAny*, uint32_t);

// The template argument and the type code go together: one fixes the C++ integer stored, the other
// how the operators read it. Both have to change together, otherwise the operators would read the
// number under the wrong type.
CAny AnyUI4(uint32_t n) { return AnyDe<uint32_t>(ANYTYPE_KLUI4, n); }
CAny AnyUI8(uint64_t n) { return AnyDe<uint64_t>(ANYTYPE_KLUI8, n); }
// The stored value is zero because it does not matter: the table rows that use this operand expect
// KVHOST_NON_APPLICABLE, a refusal based on the type.
CAny AnyDateTime() { return AnyDe<uint64_t>(ANYTYPE_KLDATETIME, 0); }

// The fixture adds nothing to AnyVMTest. It gives these tests their own suite name while they run
// on the virtual machine setup of the shared base.
class AnyCalc : public AnyVMTest {};

// ---- Arithmetic ----

struct STCasArith {
    const char* pszNom;
    // Operands are stored as functions, not as CAny values, because the table is a constant built
    // before main. Calling them inside the test creates the values once the fixture is in place,
    // and gives a fresh pair per row. A lambda without captures converts to this pointer type.
    CAny (*pfnA)();
    CAny (*pfnB)();
    PFNArith pfn;
    // The loop treats 100 and above as failure and then ignores the three columns that follow, so
    // failing rows fill them with 0 and null.
    int nStatus;
    uint8_t nType;            // result type on success
    // A non-null text selects the text comparison. A row that expects a number must leave it null,
    // or dValeur is not looked at.
    const wchar_t* pszTexte;  // text results
    // Compared with exact equality, so a row needs a result that a double holds exactly, such as
    // 3.5 or -0.75, or the very value that rounding gives.
    double dValeur;           // number results
};

// The rows fix the result type as well as the number. Two I4 operands stay I4, so INT_MAX + 1 is
// an overflow, but with an I8 on one side the same sum gives 2147483648. UI4 1 - 2 gives -1
// instead of wrapping round. Modulo takes the sign of the left operand: 7 modulo -3 is 1 and -7
// modulo 3 is -1. INT64_MAX + 0.5 gives 2^63, because the integer is rounded when it becomes a
// double. Mixed wide and 8-bit texts give a wide text.
const STCasArith gaArith[] = {
    {"2 + 3", [] { return AnyI4(2); }, [] { return AnyI4(3); }, nAjoute, 0, ANYTYPE_KLI4, nullptr, 5},
    {"3 * -4", [] { return AnyI4(3); }, [] { return AnyI4(-4); }, nMultiplie, 0, ANYTYPE_KLI4, nullptr, -12},
    {"true + 1", [] { return AnyBool(true); }, [] { return AnyI4(1); }, nAjouteEx, 0, ANYTYPE_KLI4, nullptr, 2},
    {"I4 max + 1 overflows", [] { return AnyI4(INT_MAX); }, [] { return AnyI4(1); }, nAjoute, KVHOST_DEPASSEMENT, 0,
     nullptr, 0},
    {"I8 + I4 gives I8", [] { return AnyI8(INT_MAX); }, [] { return AnyI4(1); }, nAjoute, 0, ANYTYPE_KLI8, nullptr,
     2147483648.0},
    {"I8 max + 1 overflows", [] { return AnyI8(INT64_MAX); }, [] { return AnyI8(1); }, nAjoute, KVHOST_DEPASSEMENT,
     0, nullptr, 0},
    {"UI8 10 - 3", [] { return AnyUI8(10); }, [] { return AnyI4(3); }, nSoustrait, 0, ANYTYPE_KLI8, nullptr, 7},
    {"UI4 1 - 2 is negative", [] { return AnyUI4(1); }, [] { return AnyUI4(2); }, nSoustrait, 0, ANYTYPE_KLI4,
     nullptr, -1},
    {"7 / 2 is a real", [] { return AnyI4(7); }, [] { return AnyI4(2); }, nDivise, 0, ANYTYPE_KLR8, nullptr, 3.5},
    {"7 modulo -3", [] { return AnyI4(7); }, [] { return AnyI4(-3); }, nModulo, 0, ANYTYPE_KLI4, nullptr, 1},
    {"-7 modulo 3", [] { return AnyI4(-7); }, [] { return AnyI4(3); }, nModulo, 0, ANYTYPE_KLI4, nullptr, -1},
    {"5.5 modulo 2", [] { return AnyR8(5.5); }, [] { return AnyI4(2); }, nModulo, 0, ANYTYPE_KLR8, nullptr, 1.5},
    {"1 / 0", [] { return AnyI4(1); }, [] { return AnyI4(0); }, nDivise, KVHOST_DIVISION_PAR_ZERO, 0, nullptr, 0},
    {"1 modulo 0", [] { return AnyI4(1); }, [] { return AnyI4(0); }, nModulo, KVHOST_DIVISION_PAR_ZERO, 0, nullptr,
     0},
    {"1.0 / 0.0", [] { return AnyR8(1); }, [] { return AnyR8(0); }, nDivise, KVHOST_DIVISION_PAR_ZERO, 0, nullptr, 0},
    {"1.5 * 2", [] { return AnyR8(1.5); }, [] { return AnyI4(2); }, nMultiplie, 0, ANYTYPE_KLR8, nullptr, 3},
    // A real with an integer: the integer's one rounding to a double.
    {"I8 max + 0.5", [] { return AnyI8(INT64_MAX); }, [] { return AnyR8(0.5); }, nAjoute, 0, ANYTYPE_KLR8, nullptr,
     9223372036854775808.0},
    {"UI8 max - 1.0", [] { return AnyUI8(UINT64_MAX); }, [] { return AnyR8(1); }, nSoustrait, 0, ANYTYPE_KLR8,
     nullptr, 18446744073709551616.0},
    {"-3 / 4", [] { return AnyI4(-3); }, [] { return AnyI4(4); }, nDivise, 0, ANYTYPE_KLR8, nullptr, -0.75},
    {"true + 0.5", [] { return AnyBool(true); }, [] { return AnyR8(0.5); }, nAjouteEx, 0, ANYTYPE_KLR8, nullptr, 1.5},
    {"1e308 * 10 overflows", [] { return AnyR8(1e308); }, [] { return AnyI4(10); }, nMultiplie, KVHOST_DEPASSEMENT,
     0, nullptr, 0},
    {"wide + 8-bit text", [] { return AnyW(L"ab"); }, [] { return AnyA("c\xE9"); }, nAjoute, 0, ANYTYPE_KLDSTRW,
     L"abcé", 0},
    {"8-bit + 8-bit text", [] { return AnyA("ab"); }, [] { return AnyA("cd"); }, nAjoute, 0, ANYTYPE_KLDSTRA,
     L"abcd", 0},
    {"text - text", [] { return AnyW(L"ab"); }, [] { return AnyW(L"a"); }, nSoustrait, KVHOST_NON_APPLICABLE, 0,
     nullptr, 0},
    {"text + number", [] { return AnyW(L"1"); }, [] { return AnyI4(1); }, nAjoute, KVHOST_NON_APPLICABLE, 0, nullptr,
     0},
    {"date-time + number", AnyDateTime, [] { return AnyI4(1); }, nAjoute, KVHOST_NON_APPLICABLE, 0, nullptr, 0},
};

// Runs each row against a result that already holds a text, so one loop checks both halves of the
// contract: a success replaces the old content and its type, a failure leaves both untouched.
TEST_F(AnyCalc, ArithmeticTable) {
    for (const auto& c : gaArith) {
        SCOPED_TRACE(c.pszNom);
        const CAny a = c.pfnA(), b = c.pfnB();
        // The result held a string: released on success, kept on failure.
        CAny r = AnyW(L"avant");
        EXPECT_EQ(c.pfn(a, b, &r, 0), c.nStatus);
        // A failing row ends here, since it has no result type or value to compare. The old type
        // and the old text are checked separately, so a result that was emptied but kept its type
        // would still be noticed.
        if (c.nStatus >= 100) {
            EXPECT_EQ(r.wGetType(), ANYTYPE_KLDSTRW);
            EXPECT_EQ(sTexte(r), L"avant");
            continue;
        }
        // The whole type word is compared, not just the type code, so this also proves that
        // operands without flags give a result without flags.
        EXPECT_EQ(r.wGetType(), c.nType);
        if (c.pszTexte) {
            EXPECT_EQ(sTexte(r), c.pszTexte);
        } else {
            EXPECT_EQ(dNombre(r), c.dValeur);
        }
    }
}

// Checks how the two flags travel through an addition: ANY_FLAG_NULL on either operand marks the
// result, while ANY_FLAG_NULLBD is dropped, even when both operands carry it.
TEST_F(AnyCalc, ArithmeticMarksTheResultNullOnly) {
    struct {
        uint16_t wA, wB, wResultat;
    } const aCas[] = {
        {ANY_FLAG_NULL, 0, ANY_FLAG_NULL},
        {0, ANY_FLAG_NULL, ANY_FLAG_NULL},
        {ANY_FLAG_NULL | ANY_FLAG_NULLBD, 0, ANY_FLAG_NULL},
        {ANY_FLAG_NULLBD, ANY_FLAG_NULLBD, 0},
    };
    for (const auto& c : aCas) {
        SCOPED_TRACE(testing::Message() << c.wA << " " << c.wB);
        // The flags are put on top of real numbers, 1 and 2, so the test can later see whether the
        // sum was computed beneath the flag.
        const CAny a = AnyNull(AnyI4(1), c.wA), b = AnyNull(AnyI4(2), c.wB);
        CAny r;
        EXPECT_EQ(nAjoute(a, b, &r, 0), 0);
        EXPECT_EQ(r.wGetType(), ANYTYPE_KLI4 | c.wResultat);
        // The flag is cleared to read the number under it. It is 3 in all four cases: a Null
        // operand marks the result but does not stop the addition, unlike the predicates further
        // down.
        r.EffaceFlags();
        EXPECT_EQ(dNombre(r), 3);
    }
    // The result may be an operand: its flag is read before it is replaced.
    CAny a = AnyNull(AnyI4(4));
    // The left operand is also the result. The 4 and its Null flag both have to be read before the
    // 12 is written, or the flag would be missing from the type word checked next.
    EXPECT_EQ(nMultiplie(a, AnyI4(3), &a, 0), 0);
    EXPECT_EQ(a.wGetType(), ANYTYPE_KLI4 | ANY_FLAG_NULL);
    a.EffaceFlags();
    EXPECT_EQ(dNombre(a), 12);
}

// The positive sign acts as a plain copy: value, type and both flags go through unchanged, and a
// text is accepted although it has no sign.
TEST_F(AnyCalc, Positive) {
    CAny a = AnyNull(AnyW(L"texte"), ANY_FLAG_NULL | ANY_FLAG_NULLBD);
    CAny r = AnyI4(1);
    EXPECT_EQ(nPositif(a, &r, 0), 0);
    EXPECT_EQ(r.wGetType(), a.wGetType());
    EXPECT_EQ(sTexte(r), L"texte");
    // With the same value as source and result, releasing the result before reading the source
    // would destroy the text. The check after this call guards that order.
    EXPECT_EQ(nPositif(a, &a, 0), 0);
    EXPECT_EQ(sTexte(a), L"texte");
}

// Negation treats its result differently from the two-operand operators. On failure a separate
// result is overwritten with a fresh value of the operand's type, while a value negated in place
// is kept.
TEST_F(AnyCalc, Negation) {
    struct {
        const char* pszNom;
        CAny (*pfnA)();
        int nStatus;
        // A full type word, flags included. The Null row expects the flag to survive, and the
        // database NULL row expects it to be gone.
        uint16_t wType;
        // For failing rows this is the number read from the fresh value, hence 0 for the I4
        // minimum and for the boolean.
        double dValeur;
    } const aCas[] = {
        {"I4", [] { return AnyI4(5); }, 0, ANYTYPE_KLI4, -5},
        {"UI4 gives I8", [] { return AnyUI4(7); }, 0, ANYTYPE_KLI8, -7},
        {"R4", [] { return AnyDe<float>(ANYTYPE_KLR4, 1.5f); }, 0, ANYTYPE_KLR4, -1.5},
        {"Null I4", [] { return AnyNull(AnyI4(3)); }, 0, ANYTYPE_KLI4 | ANY_FLAG_NULL, -3},
        {"database NULL I4", [] { return AnyNull(AnyI4(3), ANY_FLAG_NULLBD); }, 0, ANYTYPE_KLI4, -3},
        // Failures leave a fresh value of the operand's type, without flags.
        {"I4 minimum", [] { return AnyNull(AnyI4(INT_MIN)); }, KVHOST_DEPASSEMENT, ANYTYPE_KLI4, 0},
        {"boolean", [] { return AnyBool(true); }, KVHOST_NON_APPLICABLE, ANYTYPE_KLBOOL, 0},
    };
    for (const auto& c : aCas) {
        SCOPED_TRACE(c.pszNom);
        const CAny a = c.pfnA();
        // Starting from a text makes the type check meaningful in failing rows too: the result can
        // only have the operand's type if the routine replaced it.
        CAny r = AnyW(L"avant");
        EXPECT_EQ(nNegatif(a, &r, 0), c.nStatus);
        EXPECT_EQ(r.wGetType(), c.wType);
        r.EffaceFlags();
        EXPECT_EQ(dNombre(r), c.dValeur);
    }
    // The same failure rule with a text operand: the result, an integer before the call, becomes
    // an empty wide string and does not receive a copy of "x".
    CAny t = AnyW(L"x");
    CAny r = AnyI4(1);
    EXPECT_EQ(nNegatif(t, &r, 0), KVHOST_NON_APPLICABLE);
    EXPECT_EQ(r.wGetType(), ANYTYPE_KLDSTRW);
    EXPECT_EQ(sTexte(r), L"");

    // In place: a Null operand is negated, not re-initialised, and stays Null;
    // a failure leaves it alone.
    CAny a = AnyNull(AnyI4(3));
    // If the in-place call prepared its result first, as it does for a separate one, the 3 would
    // be lost and the answer would be 0 instead of -3.
    EXPECT_EQ(nNegatif(a, &a, 0), 0);
    EXPECT_EQ(a.wGetType(), ANYTYPE_KLI4 | ANY_FLAG_NULL);
    a.EffaceFlags();
    EXPECT_EQ(dNombre(a), -3);
    CAny m = AnyI4(INT_MIN);
    // The opposite of INT_MIN is 2147483648, one more than an I4 can hold. A separate result would
    // have been reset to 0, but here the operand is the result and keeps its number.
    EXPECT_EQ(nNegatif(m, &m, 0), KVHOST_DEPASSEMENT);
    EXPECT_EQ(dNombre(m), INT_MIN);
}

// Stepping changes a value in place and lets it change type as the addition would. The checks
// share v, so their order matters: 5 + 2 gives the I4 7, then 7 - 0.5 gives the R8 6.5, which the
// failing step must leave as it is.
TEST_F(AnyCalc, NumericStepping) {
    CAny v = AnyI4(5);
    EXPECT_EQ(nIncrementeNumerique(&v, AnyI4(2)), 0);
    EXPECT_EQ(v.wGetType(), ANYTYPE_KLI4);
    EXPECT_EQ(dNombre(v), 7);
    EXPECT_EQ(nDecrementeNumerique(&v, AnyR8(0.5)), 0);
    EXPECT_EQ(v.wGetType(), ANYTYPE_KLR8);
    EXPECT_EQ(dNombre(v), 6.5);

    // Failures leave the value as it was.
    CAny m = AnyNull(AnyI4(INT_MAX));
    // The value is Null as well as at its maximum, so this shows that the overflow is still
    // reported and that the flag outlives the failure.
    EXPECT_EQ(nIncrementeNumerique(&m, AnyI4(1)), KVHOST_DEPASSEMENT);
    EXPECT_EQ(m.wGetType(), ANYTYPE_KLI4 | ANY_FLAG_NULL);
    EXPECT_EQ(nIncrementeNumerique(&v, AnyW(L"1")), KVHOST_NON_APPLICABLE);
    EXPECT_EQ(dNombre(v), 6.5);

    // Null on either side makes the value Null; the database NULL flag goes.
    struct {
        // The columns are the flags on the value, the flags on the step, and the flags left on the
        // value afterwards.
        uint16_t wValeur, wPas, wApres;
    } const aCas[] = {
        {ANY_FLAG_NULL, 0, ANY_FLAG_NULL},
        {0, ANY_FLAG_NULL, ANY_FLAG_NULL},
        {ANY_FLAG_NULLBD, 0, 0},
        {ANY_FLAG_NULL | ANY_FLAG_NULLBD, ANY_FLAG_NULLBD, ANY_FLAG_NULL},
    };
    for (const auto& c : aCas) {
        SCOPED_TRACE(testing::Message() << c.wValeur << " " << c.wPas);
        CAny x = AnyNull(AnyI4(1), c.wValeur);
        EXPECT_EQ(nIncrementeNumerique(&x, AnyNull(AnyI4(1), c.wPas)), 0);
        EXPECT_EQ(x.wGetType(), ANYTYPE_KLI4 | c.wApres);
    }

    // A string result is taken over, not shared: nothing is left behind.
    CAny s = AnyW(L"ab");
    // Stepping is not limited to numbers: with two texts it appends, so "ab" stepped by "cd"
    // becomes "abcd".
    EXPECT_EQ(nIncrementeNumerique(&s, AnyW(L"cd")), 0);
    EXPECT_EQ(sTexte(s), L"abcd");
}

// A routine that answers with a decimal of the factory holding the byte 5.
int AdditionDecimale(const void*, uint8_t, const void*, uint8_t, void* pResultat, uint16_t* pnType, uint32_t, void*) {
    // The object comes from whichever factory is installed at the time of the call, which is how
    // the next test can count it.
    IDecimalVM* pi = gpiVMFactory->piCreeDecimal(0);
    const uint8_t by = 5;
    pi->SetOctets(&by, 1);
    // The pointer fills just the start of the value slot when the slot is larger, so the whole
    // slot is zeroed first and the remaining bytes are defined.
    std::memset(pResultat, 0, CAny::TAILLE_VALEUR);
    // The slot receives the pointer, not the object's content. The new decimal therefore passes to
    // the caller, which has to take it over or release it; the live counts in the next test depend
    // on that.
    std::memcpy(pResultat, &pi, sizeof pi);
    *pnType = ANYTYPE_KLDECIMAL;
    return 0;
}

// Follows the decimal object through two steps, one from a Null value and one from a value without
// flags, and uses the factory's live count to see that no extra object remains.
TEST_F(AnyCalc, SteppingIntoADecimalKeepsTheValuesOwnObject) {
    CTestFactory factory;
    // Both globals must be set before the first decimal type is given to a value, because from
    // there on objects are created through this factory and the steps go through AdditionDecimale.
    gpiVMFactory = &factory;
    gpfnAdditionEx = AdditionDecimale;
    {
        // The value lives in an inner block so that it is destroyed before the final count, which
        // must then be 0 while the factory still exists.
        CAny v;
        v.__SetType(ANYTYPE_KLDECIMAL, 0);
        v.SetNull();
        // Null: the switch re-initialises the value with a new object.
        EXPECT_EQ(nIncrementeNumerique(&v, AnyI4(1)), 0);
        EXPECT_EQ(v.wGetType(), ANYTYPE_KLDECIMAL | ANY_FLAG_NULL);
        auto* piPropre = any_detail::Lit<CTestDecimal*>(&v);
        EXPECT_EQ(piPropre->m_aby[0], 5);
        // The routine created an object for its answer, yet one is alive: the value's own. The one
        // that is not kept must have been released within the step.
        EXPECT_EQ(factory.nVivants(), 1);
        v.EffaceFlags();
        // The pointer is read again after the flag is cleared, so that the identity check below
        // starts from the object the value holds at that moment.
        piPropre = any_detail::Lit<CTestDecimal*>(&v);
        // The count is noted before the step because earlier work may already have assigned to
        // this object; what matters is the difference of one.
        const int nAffectations = piPropre->m_nAffectations;
        EXPECT_EQ(nIncrementeNumerique(&v, AnyI4(1)), 0);
        EXPECT_EQ(v.wGetType(), ANYTYPE_KLDECIMAL);
        // Without a Null flag the step keeps the existing object and assigns the answer into it.
        // Same address, one more assignment and still one live object together rule out a swap of
        // pointers.
        EXPECT_EQ(any_detail::Lit<CTestDecimal*>(&v), piPropre);
        EXPECT_EQ(piPropre->m_aby[0], 5);
        EXPECT_EQ(piPropre->m_nAffectations, nAffectations + 1);
        EXPECT_EQ(factory.nVivants(), 1);
    }
    EXPECT_EQ(factory.nVivants(), 0);
}

// ---- Predicates ----

struct STCasPredicat {
    const char* pszNom;
    CAny (*pfnA)();
    CAny (*pfnB)();
    // Each operator exists in two forms, one answering through an int and one through a CAny. The
    // two columns hold both forms of the same operator so that one row tests them together.
    PFNPredInt pfnInt;
    PFNPredAny pfnAny;
    int nStatus;
    // Failing rows must have 0 here: the int form does not use the column then, but the CAny form
    // answers false on failure and is compared with it.
    int nReponse;
};

// The operator names are overloaded on the type of the answer, so the casts choose the overload.
// The macro expands to two initialisers and fills pfnInt and pfnAny in that order.
#define KV_PRED(f) static_cast<PFNPredInt>(f), static_cast<PFNPredAny>(f)

// Some rows guard against a shortcut. UI8 max > -1 would fail if -1 were turned into an unsigned
// number, and I8 max < 2^63 would fail if the integer were first rounded to a double, since both
// sides would be equal. 'B' is 66 and 'a' is 97, so the strict order puts 'B' first. Loose forms
// ignore case and accents but keep punctuation; very loose forms also skip apostrophes, hyphens
// and spaces, so "a-b c" contains "ABC".
const STCasPredicat gaPredicats[] = {
    {"2 = 2.0", [] { return AnyI4(2); }, [] { return AnyR8(2.0); }, KV_PRED(nEgalite), 0, 1},
    {"'10' = 10", [] { return AnyW(L"10"); }, [] { return AnyI4(10); }, KV_PRED(nEgalite), 0, 1},
    {"wide = 8-bit", [] { return AnyW(L"é"); }, [] { return AnyA("\xE9"); }, KV_PRED(nEgalite), 0, 1},
    {"'abc' = 'abd'", [] { return AnyW(L"abc"); }, [] { return AnyW(L"abd"); }, KV_PRED(nEgalite), 0, 0},
    {"'abc' = 1", [] { return AnyW(L"abc"); }, [] { return AnyI4(1); }, KV_PRED(nEgalite), KVHOST_NON_CONVERTIBLE, 0},
    {"2 <> 3", [] { return AnyI4(2); }, [] { return AnyI4(3); }, KV_PRED(nDifferent), 0, 1},
    {"2 <> 2", [] { return AnyI4(2); }, [] { return AnyI4(2); }, KV_PRED(nDifferent), 0, 0},
    {"'abc' <> 1 fails false", [] { return AnyW(L"abc"); }, [] { return AnyI4(1); }, KV_PRED(nDifferent),
     KVHOST_NON_CONVERTIBLE, 0},
    {"3 > 2", [] { return AnyI4(3); }, [] { return AnyI4(2); }, KV_PRED(nSuperieur), 0, 1},
    {"'B' > 'a' by code point", [] { return AnyW(L"B"); }, [] { return AnyW(L"a"); }, KV_PRED(nSuperieur), 0, 0},
    {"UI8 max > -1", [] { return AnyUI8(UINT64_MAX); }, [] { return AnyI8(-1); }, KV_PRED(nSuperieur), 0, 1},
    {"2 >= 2", [] { return AnyI4(2); }, [] { return AnyI4(2); }, KV_PRED(nSupEgal), 0, 1},
    {"1 >= 2", [] { return AnyI4(1); }, [] { return AnyI4(2); }, KV_PRED(nSupEgal), 0, 0},
    {"1.5 < 2", [] { return AnyR8(1.5); }, [] { return AnyI4(2); }, KV_PRED(nInferieur), 0, 1},
    {"I8 max < 2^63 as a real", [] { return AnyI8(INT64_MAX); }, [] { return AnyR8(9223372036854775808.0); },
     KV_PRED(nInferieur), 0, 1},
    {"2 <= 2", [] { return AnyI4(2); }, [] { return AnyI4(2); }, KV_PRED(nInfEgal), 0, 1},
    {"3 <= 2", [] { return AnyI4(3); }, [] { return AnyI4(2); }, KV_PRED(nInfEgal), 0, 0},
    {"1.0 ~ 1.0000001", [] { return AnyR8(1.0); }, [] { return AnyR8(1.0000001); }, KV_PRED(nPresqueEgal), 0, 1},
    {"1.0 ~ 1.01", [] { return AnyR8(1.0); }, [] { return AnyR8(1.01); }, KV_PRED(nPresqueEgal), 0, 0},
    {"integers almost equal only when equal", [] { return AnyI4(1000000); }, [] { return AnyI4(1000001); },
     KV_PRED(nPresqueEgal), 0, 0},
    {"'École' ~ 'ecole'", [] { return AnyW(L"École"); }, [] { return AnyW(L"ecole"); }, KV_PRED(nPresqueEgal), 0, 1},
    {"'École' ~~ 'ECOLE' 8-bit", [] { return AnyW(L"École"); }, [] { return AnyA("ECOLE"); }, KV_PRED(nSoupleEgal),
     0, 1},
    {"'ecole' ~~ 'ecoles'", [] { return AnyW(L"ecole"); }, [] { return AnyW(L"ecoles"); }, KV_PRED(nSoupleEgal), 0,
     0},
    {"2 ~~ 2.0", [] { return AnyI4(2); }, [] { return AnyR8(2.0); }, KV_PRED(nSoupleEgal), 0, 1},
    {"starts with", [] { return AnyW(L"Bonjour"); }, [] { return AnyW(L"Bon"); }, KV_PRED(nCommencePar), 0, 1},
    {"starts with, case counts", [] { return AnyW(L"Bonjour"); }, [] { return AnyW(L"bon"); }, KV_PRED(nCommencePar),
     0, 0},
    {"longer prefix", [] { return AnyW(L"Bon"); }, [] { return AnyW(L"Bonjour"); }, KV_PRED(nCommencePar), 0, 0},
    {"empty prefix", [] { return AnyW(L"x"); }, [] { return AnyW(L""); }, KV_PRED(nCommencePar), 0, 1},
    {"starts with, loose", [] { return AnyW(L"Éléphant"); }, [] { return AnyW(L"ele"); },
     KV_PRED(nCommenceParSouple), 0, 1},
    {"loose keeps punctuation", [] { return AnyW(L"l'éléphant"); }, [] { return AnyW(L"lele"); },
     KV_PRED(nCommenceParSouple), 0, 0},
    {"very loose drops it", [] { return AnyW(L"l'éléphant"); }, [] { return AnyW(L"LELE"); },
     KV_PRED(nCommenceParTresSouple), 0, 1},
    {"number contains digits", [] { return AnyI4(12345); }, [] { return AnyW(L"34"); }, KV_PRED(nContient), 0, 1},
    {"contains, case counts", [] { return AnyW(L"abc"); }, [] { return AnyW(L"B"); }, KV_PRED(nContient), 0, 0},
    {"contains, loose", [] { return AnyW(L"abc"); }, [] { return AnyA("B"); }, KV_PRED(nContientSouple), 0, 1},
    {"contains, very loose", [] { return AnyW(L"a-b c"); }, [] { return AnyW(L"ABC"); },
     KV_PRED(nContientTresSouple), 0, 1},
    {"ends with", [] { return AnyW(L"fichier.txt"); }, [] { return AnyW(L".txt"); }, KV_PRED(nTerminePar), 0, 1},
    {"ends with, case counts", [] { return AnyW(L"fichier.txt"); }, [] { return AnyW(L".TXT"); },
     KV_PRED(nTerminePar), 0, 0},
    {"ends with, loose", [] { return AnyW(L"café"); }, [] { return AnyW(L"E"); }, KV_PRED(nTermineParSouple), 0, 1},
    {"ends with, very loose", [] { return AnyW(L"la fin !"); }, [] { return AnyW(L"FIN"); },
     KV_PRED(nTermineParTresSouple), 0, 1},
    {"true and false", [] { return AnyBool(true); }, [] { return AnyBool(false); }, KV_PRED(nAnd), 0, 0},
    {"1 and 'vrai'", [] { return AnyI4(1); }, [] { return AnyW(L"vrai"); }, KV_PRED(nAnd), 0, 1},
    {"'x' and 1", [] { return AnyW(L"x"); }, [] { return AnyI4(1); }, KV_PRED(nAnd), KVHOST_NON_CONVERTIBLE, 0},
    {"false or 2", [] { return AnyBool(false); }, [] { return AnyI4(2); }, KV_PRED(nOr), 0, 1},
    {"false or 0.0", [] { return AnyBool(false); }, [] { return AnyR8(0.0); }, KV_PRED(nOr), 0, 0},
    {"date-time = 1", AnyDateTime, [] { return AnyI4(1); }, KV_PRED(nEgalite), KVHOST_NON_APPLICABLE, 0},
};

TEST_F(AnyCalc, PredicateTableInBothForms) {
    for (const auto& c : gaPredicats) {
        SCOPED_TRACE(c.pszNom);
        const CAny a = c.pfnA(), b = c.pfnB();
        // 7 is neither of the two answers, so an untouched variable can be told from a false one.
        int n = 7;
        EXPECT_EQ(c.pfnInt(a, b, &n, 0), c.nStatus);
        // A failing routine writes no answer.
        EXPECT_EQ(n, c.nStatus >= 100 ? 7 : c.nReponse);
        // The CAny form has another failure rule than the int form: it replaces its result in
        // every row, giving a boolean that is false when the operator fails.
        CAny r = AnyW(L"avant");
        EXPECT_EQ(c.pfnAny(a, b, &r, 0), c.nStatus);
        EXPECT_EQ(r.wGetType(), ANYTYPE_KLBOOL);
        EXPECT_EQ(dNombre(r), c.nReponse);
    }
}

TEST_F(AnyCalc, CompareGivesTheSignExactly) {
    struct {
        CAny (*pfnA)();
        CAny (*pfnB)();
        // For a failing row nSigne is the 9 that n starts with, which means that the int form
        // wrote nothing.
        int nStatus, nSigne;
    } const aCas[] = {
        {[] { return AnyI4(1); }, [] { return AnyI4(5); }, 0, -1},
        {[] { return AnyI4(100000); }, [] { return AnyI4(-5); }, 0, 1},
        {[] { return AnyR8(2.0); }, [] { return AnyI4(2); }, 0, 0},
        {[] { return AnyW(L"b"); }, [] { return AnyW(L"abc"); }, 0, 1},
        {[] { return AnyA("abc"); }, [] { return AnyW(L"abd"); }, 0, -1},
        {[] { return AnyR8(NAN); }, [] { return AnyI4(1); }, KVHOST_NON_APPLICABLE, 9},
    };
    for (const auto& c : aCas) {
        const CAny a = c.pfnA(), b = c.pfnB();
        int n = 9;
        EXPECT_EQ(nCompare(a, b, &n, 0), c.nStatus);
        // The answer is exactly -1, 0 or 1, not a difference: 100000 against -5 gives 1. For texts
        // the first differing character decides, so "b" comes after "abc" although it is shorter.
        EXPECT_EQ(n, c.nSigne);
        CAny r;
        // This form takes no options argument and answers with an I4. On failure, as with NaN,
        // which has no order, it still produces an I4, holding 0.
        EXPECT_EQ(nCompare(a, b, &r), c.nStatus);
        EXPECT_EQ(r.wGetType(), ANYTYPE_KLI4);
        EXPECT_EQ(dNombre(r), c.nStatus ? 0 : c.nSigne);
    }
}

// Binary values compare byte by byte (bytes above 127 after those below),
// a prefix first; a binary value and a text do not compare.
TEST_F(AnyCalc, BinaryValuesCompareByteByByte) {
    // Builds a binary value from a pointer and an explicit length, so zero bytes inside the data
    // count as data.
    auto Bin = [](const char* p, int n) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLBIN);
        cl.SetValue(p, n);
        return cl;
    };
    // Two rows catch common mistakes. Bytes compared as signed characters would put 0x80 before
    // 0x7f, and a comparison that stops at a zero byte would find "a\0b" and "a\0a" equal.
    struct {
        const char* a;
        int na;
        const char* b;
        int nb;
        int nSigne;
    } const aCas[] = {{"ab", 2, "ab", 2, 0}, {"ab", 2, "abc", 3, -1}, {"\x80", 1, "\x7f", 1, 1},
                      {"a\0b", 3, "a\0a", 3, 1}, {"", 0, "a", 1, -1}};
    for (const auto& c : aCas) {
        int n = 9;
        EXPECT_EQ(nCompare(Bin(c.a, c.na), Bin(c.b, c.nb), &n, 0), 0);
        EXPECT_EQ(n, c.nSigne) << c.a << " " << c.b;
        // Equality is asked separately from the order and has to agree with it: it is true exactly
        // in the row whose sign is 0.
        int bEgal = 9;
        EXPECT_EQ(nEgalite(Bin(c.a, c.na), Bin(c.b, c.nb), &bEgal, 0), 0);
        EXPECT_EQ(bEgal, c.nSigne == 0);
    }
    int n = 9;
    // Both sides hold the single byte "a", so the refusal comes from the pair of types and not
    // from the content.
    EXPECT_EQ(nEgalite(Bin("a", 1), AnyA("a"), &n, 0), KVHOST_NON_APPLICABLE);
}

// The operand is first read as a truth value, then inverted. Texts take part through their words:
// "faux" reads as false and gives 1.
TEST_F(AnyCalc, NotOfATruthValue) {
    int n = 7;
    EXPECT_EQ(nNot(AnyBool(true), &n, 0), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(nNot(AnyW(L"faux"), &n, 0), 0);
    EXPECT_EQ(n, 1);
    CAny r;
    EXPECT_EQ(nNot(AnyI4(0), &r, 0), 0);
    EXPECT_EQ(r.wGetType(), ANYTYPE_KLBOOL);
    EXPECT_EQ(dNombre(r), 1);
    // r holds true from the call before, so the 0 read next was written by this failing call.
    EXPECT_EQ(nNot(AnyW(L"?"), &r, 0), KVHOST_NON_CONVERTIBLE);
    EXPECT_EQ(dNombre(r), 0);
}

// Null operands stop predicates, comparisons and "not" before the virtual
// machine is asked, and leave the answer alone; the database NULL flag does
// not, and reaches the routine in the type word.
TEST_F(AnyCalc, NullRulesOfPredicates) {
    // Puts a counting wrapper around the equality routine, so the test can tell an answer given by
    // the module from one that reached the virtual machine.
    CCompteurs::InstallePredicat(gpfnEgaliteEx);
    for (uint16_t wFlag : {ANY_FLAG_NULL, ANY_FLAG_NULLBD}) {
        SCOPED_TRACE(wFlag);
        const bool bNull = wFlag == ANY_FLAG_NULL;
        const int nAttendu = bNull ? KVSTATUS_NULL : 0;
        // The flag is tried on the left operand and then on the right one; the other side stays
        // without flags. The operands are always 2 and 2.0, equal values of different types.
        for (int nCote = 0; nCote < 2; ++nCote) {
            const CAny a = nCote == 0 ? AnyNull(AnyI4(2), wFlag) : AnyI4(2);
            const CAny b = nCote == 1 ? AnyNull(AnyR8(2), wFlag) : AnyR8(2);
            CCompteurs::nPredicat = 0;
            int n = 7;
            EXPECT_EQ(nEgalite(a, b, &n, 0), nAttendu);
            EXPECT_EQ(n, bNull ? 7 : 1);
            EXPECT_EQ(nDifferent(a, b, &n, 0), nAttendu);
            EXPECT_EQ(n, bNull ? 7 : 0);
            CAny r = AnyW(L"avant");
            EXPECT_EQ(nEgalite(a, b, &r, 0), nAttendu);
            EXPECT_EQ(r.wGetType(), bNull ? ANYTYPE_KLDSTRW : ANYTYPE_KLBOOL);
            // Three calls for the three operators above, nDifferent included: it asks the equality
            // routine and inverts the answer, which is why it gave 0 for equal values. With a Null
            // operand the count stays 0.
            EXPECT_EQ(CCompteurs::nPredicat, bNull ? 0 : 3);

            n = 7;
            EXPECT_EQ(nCompare(a, b, &n, 0), nAttendu);
            EXPECT_EQ(n, bNull ? 7 : 0);
            // The text is put back because the earlier call may have turned r into a boolean. A
            // Null operand must leave this text in place; otherwise r becomes an I4.
            r = AnyW(L"avant");
            EXPECT_EQ(nCompare(a, b, &r), nAttendu);
            EXPECT_EQ(r.wGetType(), bNull ? ANYTYPE_KLDSTRW : ANYTYPE_KLI4);
            EXPECT_EQ(nContientSouple(a, b, &r, 0), nAttendu);
        }
        int n = 7;
        EXPECT_EQ(nNot(AnyNull(AnyBool(true), wFlag), &n, 0), nAttendu);
        EXPECT_EQ(n, bNull ? 7 : 0);
        CAny r = AnyW(L"avant");
        EXPECT_EQ(nNot(AnyNull(AnyBool(true), wFlag), &r, 0), nAttendu);
        EXPECT_EQ(r.wGetType(), bNull ? ANYTYPE_KLDSTRW : ANYTYPE_KLBOOL);
    }
}

// The stand-in refuses a Null type word of its own accord (the module never
// sends one), and answers the routines the module binds but never calls.
TEST_F(AnyCalc, HostRoutinesTheModuleDoesNotCall) {
    const CAny a = AnyI4(1), b = AnyI8(2), t = AnyW(L"x");
    int n = 7;
    // Called through the pointer with a hand-made type word, so the module's own Null check is
    // bypassed and the routine's refusal becomes visible.
    EXPECT_EQ(gpfnEgaliteEx(a.pbyGetValeur(), ANYTYPE_KLI4 | ANY_FLAG_NULL, b.pbyGetValeur(), ANYTYPE_KLI8, &n, 0,
                            nullptr),
              KVSTATUS_NULL);
    EXPECT_EQ(n, 7);

    auto pfnPeutComparer = pfnVM<PFN_OpPredicat>("bCanCompareEx");
    // Stops the test here if the name is not found, since calling through a null pointer would
    // crash the whole test program.
    ASSERT_NE(pfnPeutComparer, nullptr);
    EXPECT_EQ(pfnPeutComparer(a.pbyGetValeur(), ANYTYPE_KLI4, b.pbyGetValeur(), ANYTYPE_KLI8, &n, 0, nullptr), 0);
    EXPECT_EQ(n, 1);
    // A pair that cannot be compared is an answer, not a failure: the status is 0 and the 0 is in
    // n.
    EXPECT_EQ(pfnPeutComparer(a.pbyGetValeur(), ANYTYPE_KLI4, t.pbyGetValeur(), ANYTYPE_KLDSTRW, &n, 0, nullptr), 0);
    EXPECT_EQ(n, 0);

    struct {
        const char* pszNom;
        // References, not copies, so the table must not outlive a, b and t declared above it.
        const CAny &x, &y;
        int nStatus;
        uint16_t nType;
    } const aTypes[] = {
        {"wAjouteEx", a, a, 0, ANYTYPE_KLI4},
        {"wSoustraitEx", a, b, 0, ANYTYPE_KLI8},
        {"wMultiplieEx", a, t, KVHOST_NON_APPLICABLE, 0},
        {"wDiviseEx", a, a, 0, ANYTYPE_KLR8},
        {"wModuloEx", b, a, 0, ANYTYPE_KLI8},
        {"wAjouteEx", t, t, 0, ANYTYPE_KLDSTRW},
    };
    for (const auto& c : aTypes) {
        SCOPED_TRACE(c.pszNom);
        auto pfn = pfnVM<PFN_OpArithmetique>(c.pszNom);
        ASSERT_NE(pfn, nullptr);
        uint16_t nType = 0;
        // No result slot is passed, so the routine reports just the type the operation would give.
        // An I4 with an I8 gives I8 and a division of two I4 gives R8; for the refused pair the
        // type stays at the 0 set above.
        EXPECT_EQ(pfn(c.x.pbyGetValeur(), c.x.nGetTypeCode(), c.y.pbyGetValeur(), c.y.nGetTypeCode(), nullptr,
                      &nType, 0, nullptr),
                  c.nStatus);
        EXPECT_EQ(nType, c.nType);
    }
}

}  // namespace
