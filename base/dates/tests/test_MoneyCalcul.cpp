// Currency arithmetic, rounding and text forms, checked against python3:
// integers masked to 80 bits for the wrapped results, decimal with
// ROUND_HALF_UP for the rounded quotients and CEILING / FLOOR for the
// directed rounders. Operands are edge values of the range and pseudo-random
// values of every magnitude.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/dates/Money.h"
#include "base/testing/PeerTool.h"

namespace {

// Runs the CMoney arithmetic, rounding, text and integer functions over many operand pairs and
// compares them with python3, then checks hand-written cases one by one. Pairs go to python on its
// standard input, one per line, and each comes back as a line of 34 words. ReponsesMonnaie builds
// the same 34 words from our functions, and kNomsChamps names them in failure messages, so the
// three orders must change together. Amounts are handled throughout as R, a signed count of
// millionths.
__extension__ typedef __int128 EntierMonnaie;

// 2^79 - 1 is 604462909807314587353087 millionths; the minimum lies one further from zero, so it
// has no positive counterpart.
const EntierMonnaie kMaxMonnaie = (EntierMonnaie(1) << 79) - 1;
const EntierMonnaie kMinMonnaie = -kMaxMonnaie - 1;

// Cuts R to its low 80 bits, lowest word first, so a value outside the range would wrap and not be
// refused.
CMoney MonnaieDepuisR(EntierMonnaie r) {
    CMoney m;
    auto u = static_cast<unsigned __int128>(r);
    for (int i = 0; i < 5; ++i, u >>= 16) m.m_awMot[i] = static_cast<uint16_t>(u & 0xFFFF);
    return m;
}

EntierMonnaie RDepuisMonnaie(const CMoney& m) {
    unsigned __int128 u = 0;
    for (int i = 4; i >= 0; --i) u = (u << 16) | m.m_awMot[i];
    // Without this copy of bit 79 into the upper bits, -1 would read back as 2^80 - 1.
    if (m.m_awMot[4] & 0x8000) u |= ~static_cast<unsigned __int128>(0) << 80;
    return static_cast<EntierMonnaie>(u);
}

std::string sEntier(EntierMonnaie r) {
    bool bNeg = r < 0;
    // Negating in the unsigned type is defined for every value, including the smallest 128-bit
    // one.
    unsigned __int128 a = bNeg ? -static_cast<unsigned __int128>(r) : static_cast<unsigned __int128>(r);
    std::string s;
    do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(a % 10)));
        a /= 10;
    } while (a);
    return bNeg ? "-" + s : s;
}

std::string sMonnaie(const CMoney& m) { return sEntier(RDepuisMonnaie(m)); }

// Keeps the low byte of each character, which is enough for ASCII; the fullwidth signs of the
// reading test pass through here only in messages.
std::string sEtroit(const wchar_t* psz) {
    std::string s;
    for (; *psz; ++psz) s += static_cast<char>(*psz);
    return s;
}

// A pointer result: the value, or "ovf:" and what the operand then holds.
std::string sResultat(const CMoney* p, const CMoney& m) {
    // What a refused operation leaves in its operand is part of the comparison: a wrapped sum, an
    // absolute value or the old value, depending on the function.
    return p ? sMonnaie(m) : "ovf:" + sMonnaie(m);
}

// Edge values and pseudo-random values of every bit length, both signs.
std::vector<EntierMonnaie> OperandesMonnaie() {
    // These are 27 values, and AgainstPython relies on that count when it pairs them.
    // 2147483647.499999 still rounds to the largest 32-bit integer, while 2147483648 is the first
    // one past it.
    std::vector<EntierMonnaie> v = {0, 1, -1, 5, 499999, 500000, -500000, 1000000, -1000000, 2500000, -2500000,
                                    999999, 1000001, 2999993, -2999993, kMaxMonnaie, kMinMonnaie, kMaxMonnaie - 1,
                                    kMinMonnaie + 1, kMaxMonnaie - 999999, EntierMonnaie(1) << 64,
                                    -(EntierMonnaie(1) << 64), EntierMonnaie(2147483647) * 1000000 + 499999,
                                    EntierMonnaie(2147483648LL) * 1000000, -EntierMonnaie(2147483648LL) * 1000000 - 1,
                                    EntierMonnaie(1) << 40, 777777777777LL};
    // The fixed seed gives the same operands on each run, so a failure can be repeated.
    std::mt19937_64 gen(15);
    for (int i = 0; i < 160; ++i) {
        // Drawing the bit length first gives small magnitudes as often as large ones. At most 79
        // bits are kept, so the value fits with either sign.
        const int nBits = static_cast<int>(gen() % 80);
        unsigned __int128 u = (static_cast<unsigned __int128>(gen()) << 64) | gen();
        u &= nBits ? (static_cast<unsigned __int128>(1) << nBits) - 1 : 0;
        EntierMonnaie r = static_cast<EntierMonnaie>(u);
        v.push_back(gen() & 1 ? -r : r);
    }
    return v;
}

// wrap gives the 80-bit result: kMaxMonnaie + 1 becomes kMinMonnaie. Some refusals are stricter
// than the range: two negatives whose sum is exactly -2^79 count as an overflow, and so does a
// product of magnitude 2^79. The octal text is taken modulo 2^81, so -1 gives 27 sevens, while the
// hexadecimal text of -1 is twenty F. A precision of 200 digits holds the products exactly, as
// they have at most 48.
const char* kPythonMonnaie = R"(
import sys
from decimal import Decimal, getcontext, ROUND_HALF_UP, ROUND_CEILING, ROUND_FLOOR, ROUND_DOWN
getcontext().prec = 200
LO, HI = -2**79, 2**79 - 1
def wrap(x):
    x %= 2**80
    return x - 2**80 if x > HI else x
def res(x, ok):
    return str(x) if ok else 'ovf:%d' % x
def arrondi(n, d, mode):
    return int(Decimal(n).quantize(Decimal(1), rounding=mode)) if d == 1 else int((Decimal(n) / d).quantize(Decimal(1), rounding=mode))
def parts(a):
    out = []
    v = Decimal(a).scaleb(-6)
    t = format(v, 'f')
    if '.' in t:
        t = t.rstrip('0').rstrip('.')
    out.append(t if t != '-0' else '0')
    out.append('%X' % (a % 2**80))
    out.append('%o' % (a % 2**81))
    out.append((a + 2**79).to_bytes(10, 'big').hex())
    for mode in (ROUND_HALF_UP, ROUND_CEILING, ROUND_FLOOR):
        for d in range(6):
            q = int(v.quantize(Decimal(1).scaleb(-d), rounding=mode).scaleb(6))
            # The half-up rounder adds half a unit to |a| first: that sum
            # must fit even when the rounded value would.
            fits = LO <= q <= HI and (mode != ROUND_HALF_UP or abs(a) + 5 * 10**(5 - d) <= HI)
            out.append(str(q) if fits else 'ovf:%d' % a)
    e = int(v.quantize(Decimal(1), rounding=ROUND_FLOOR)) * 10**6
    out.append(str(e) if e >= LO else 'ovf:%d' % a)
    out.append(str(abs(a) % 10**6))
    r = int(v.quantize(Decimal(1), rounding=ROUND_HALF_UP))
    m32 = r % 2**32
    out.append(str(m32 - 2**32 if m32 >= 2**31 else m32))
    m64 = r % 2**64
    out.append(str(m64 - 2**64 if m64 >= 2**63 else m64))
    out.append(str(m64))
    t = int(v.quantize(Decimal(1), rounding=ROUND_DOWN))
    out.append(str(t) if -2**31 <= t < 2**31 else 'non')
    out.append(str(t))
    return out
for line in sys.stdin:
    a, b = map(int, line.split())
    out = []
    s = a + b
    out.append(res(wrap(s), LO <= s <= HI and not (a < 0 and b < 0 and s == LO)))
    d = a - b
    out.append(res(wrap(d), LO <= d <= HI and not (a < 0 and b > 0 and d == LO)))
    q = int((Decimal(abs(a)) * abs(b) / 10**6).quantize(Decimal(1), rounding=ROUND_HALF_UP))
    neg = (a < 0) != (b < 0)
    out.append(res(-q if neg else q, True) if q <= HI else 'ovf:%d' % wrap(abs(a)))
    if b == 0:
        out.append('ovf:%d' % a)
    else:
        q = int((Decimal(abs(a)) * 10**6 / abs(b)).quantize(Decimal(1), rounding=ROUND_HALF_UP))
        out.append(str(wrap(-q if neg else q)))
    out.append(str((a > b) - (a < b)))
    out.extend(parts(a))
    print(' '.join(out))
)";

// Our answers in the order the python program prints them.
std::vector<std::string> ReponsesMonnaie(EntierMonnaie ra, EntierMonnaie rb) {
    std::vector<std::string> out;
    const CMoney a = MonnaieDepuisR(ra), b = MonnaieDepuisR(rb);
    // The operations write into their first operand, so m is set back to a before each one.
    CMoney m = a;
    out.push_back(sResultat(pstAddMonetaire(&m, &b), m));
    m = a;
    out.push_back(sResultat(pstSubMonetaire(&m, &b), m));
    m = a;
    // On overflow the expected operand is |a|, not a: the sign has already been taken off when the
    // product is refused.
    out.push_back(sResultat(pstMulMonetaire(&m, &b), m));
    m = a;
    // Division by zero is refused with the operand unchanged; a quotient too large for 80 bits
    // wraps and still counts as a success.
    out.push_back(sResultat(pstDivMonetaire(&m, &b), m));
    out.push_back(std::to_string(nCmpMonetaire(&a, &b)));

    // The octal text is the longest of the three, with up to 27 digits against 26 characters in
    // decimal and 20 in hexadecimal, so one buffer serves them. Each text is copied out before the
    // next overwrites it.
    wchar_t sz[MONETAIRE_TAILLE_CHAINE_OCTALE];
    out.push_back(sEtroit(pszMonetaireVersChaineC(sz, &a)));
    out.push_back(sEtroit(pszMonetaireVersChaineHexa(sz, &a)));
    out.push_back(sEtroit(pszMonetaireVersChaineOctale(sz, &a)));
    uint8_t abyCle[10];
    MonetaireVersCleNQ(abyCle, &a);
    // The key is ten raw bytes that may contain zeros, hence the explicit length.
    out.push_back(sHex(std::string(reinterpret_cast<char*>(abyCle), 10)));
    // Half up, then up, then down, each with 0 to 5 decimals: the nesting of the python loops.
    for (int nMode = 0; nMode < 3; ++nMode) {
        for (int d = 0; d < 6; ++d) {
            m = a;
            CMoney* p = nMode == 0 ? pstArrMonetaire(&m, d) : nMode == 1 ? pstArrMonetaireSup(&m, d) : pstArrMonetaireInf(&m, d);
            out.push_back(sResultat(p, m));
        }
    }
    m = a;
    // This rounds towards minus infinity, so the smallest amount is refused: its whole part
    // -604462909807314588 lies below the range.
    out.push_back(sResultat(pstEntMonetaire(&m), m));
    m = a;
    out.push_back(sResultat(pstDecMonetaire(&m), m));
    // Rounds to a whole number and keeps the low 32 bits, so a large amount gives a wrapped
    // integer and no error.
    out.push_back(std::to_string(lMonetaireVersInt32(&a)));
    out.push_back(std::to_string(lMonetaireVersTresLong(&a)));
    out.push_back(std::to_string(lMonetaireVersTresLongSansSigne(&a)));
    int n = 0;
    // The condition is finished before either branch is evaluated, so n is read after the call has
    // filled it.
    out.push_back(bMonetaireVersInt32(&a, &n) ? std::to_string(n) : "non");
    int64_t ll = 0;
    // Success is expected for every operand, since the whole part never exceeds 604462909807314587
    // in magnitude, well inside 64 bits.
    EXPECT_TRUE(bMonetaireVersTresLong(&a, &ll));
    out.push_back(std::to_string(ll));
    return out;
}

// One name per word, in the order of the answers; the size checks in the test catch a list that
// has become longer or shorter, but not two names swapped.
const char* const kNomsChamps[] = {
    "add", "sub", "mul", "div", "cmp", "text", "hex", "octal", "key",
    "arr0", "arr1", "arr2", "arr3", "arr4", "arr5", "sup0", "sup1", "sup2", "sup3", "sup4", "sup5",
    "inf0", "inf1", "inf2", "inf3", "inf4", "inf5", "ent", "dec", "lInt32", "lTresLong", "lSansSigne",
    "bInt32", "bTresLong",
};

TEST(MoneyCalcul, AgainstPython) {
    const std::vector<EntierMonnaie> v = OperandesMonnaie();
    // Every edge value against every edge value, then random pairs.
    std::vector<std::pair<EntierMonnaie, EntierMonnaie>> paires;
    // 27 is the number of hand-written values at the head of OperandesMonnaie. If one is added
    // there, this bound and the next loop's start must follow.
    for (size_t i = 0; i < 27; ++i)
        for (size_t j = 0; j < 27; ++j) paires.emplace_back(v[i], v[j]);
    // Each pseudo-random value meets its neighbour and one from elsewhere in the list: for i = 27
    // the index is 189 % 187 = 2, the edge value -1. The bound i + 1 keeps the neighbour inside
    // the vector.
    for (size_t i = 27; i + 1 < v.size(); ++i) {
        paires.emplace_back(v[i], v[i + 1]);
        paires.emplace_back(v[i], v[(i * 7) % v.size()]);
    }
    std::string sEntree;
    for (auto& p : paires) sEntree += sEntier(p.first) + " " + sEntier(p.second) + "\n";
    std::string out;
    ASSERT_TRUE(bPeerPythonEntree(kPythonMonnaie, sEntree, out));
    std::istringstream lignes(out);
    std::string sLigne;
    size_t nLigne = 0;
    // Stops at the end of the shorter side; the count after the loop then reports an answer that
    // broke off early.
    for (; std::getline(lignes, sLigne) && nLigne < paires.size(); ++nLigne) {
        const auto& p = paires[nLigne];
        const std::vector<std::string> attendus = Mots(sLigne);
        const std::vector<std::string> nous = ReponsesMonnaie(p.first, p.second);
        // Both sizes are asserted before the loop below uses one index for the two answers and the
        // names.
        ASSERT_EQ(attendus.size(), std::size(kNomsChamps));
        ASSERT_EQ(nous.size(), std::size(kNomsChamps));
        for (size_t k = 0; k < nous.size(); ++k)
            EXPECT_EQ(nous[k], attendus[k]) << kNomsChamps[k] << " of a=" << sEntier(p.first) << " b=" << sEntier(p.second);
    }
    EXPECT_EQ(nLigne, paires.size());
}

// The decimal text reads back to the same value, and the hexadecimal text to
// the same bits.
TEST(MoneyCalcul, TextsReadBack) {
    for (EntierMonnaie r : OperandesMonnaie()) {
        const CMoney a = MonnaieDepuisR(r);
        wchar_t sz[MONETAIRE_TAILLE_CHAINE];
        pszMonetaireVersChaineC(sz, &a);
        CMoney m = MonnaieDepuisR(7);
        // The smallest amount can be written as text but not read back, because the reader builds
        // the magnitude first and 2^79 does not fit.
        if (r == kMinMonnaie) {
            EXPECT_EQ(pstChaineVersMonetaire(&m, sz), nullptr) << "|R| must stay below 2^79";
        } else {
            ASSERT_EQ(pstChaineVersMonetaire(&m, sz), &m) << sEtroit(sz);
            EXPECT_EQ(RDepuisMonnaie(m), r) << sEtroit(sz);
        }
        wchar_t szHexa[MONETAIRE_TAILLE_CHAINE_HEXA];
        pszMonetaireVersChaineHexa(szHexa, &a);
        // The hexadecimal text carries the bare 80 bits, so here the smallest amount survives as
        // well.
        ASSERT_EQ(pstChaineHexaVersMonetaire(&m, szHexa), &m);
        EXPECT_EQ(RDepuisMonnaie(m), r) << sEtroit(szHexa);
    }
}

TEST(MoneyCalcul, ReadingDecimalText) {
    // Decimals past the sixth are cut, not rounded: "0.0000015" gives 1 millionth. A leading blank
    // is skipped, but a tab or a second sign ends the reading with 0. Leading zeros do not count
    // towards the range. The literals with a fullwidth sign are split in two, because a digit
    // right after \xFF0D would be taken as part of the escape.
    struct Cas {
        const wchar_t* psz;
        const char* pszAttendu;  // R, or "null"
    } cas[] = {
        {L"0.0000015", "1"},
        {L" -12.5x", "-12500000"},
        {L"12abc", "12000000"},
        {L"abc", "0"},
        {L"", "0"},
        {L"+3", "3000000"},
        {L"\xFF0D" L"2.25", "-2250000"},
        {L"\xFF0B" L"2", "2000000"},
        {L"\t1", "0"},
        {L"12.", "12000000"},
        {L"12.x", "12000000"},
        {L".5", "500000"},
        {L"-.000001", "-1"},
        {L"--1", "0"},
        {L"0000000000000000000000000000000000001.1234567899", "1123456"},
        {L"604462909807314587.353087", "604462909807314587353087"},
        {L"-604462909807314587.353087", "-604462909807314587353087"},
        {L"604462909807314587.353088", "null"},
        {L"-604462909807314587.353088", "null"},
        {L"604462909807314588", "null"},
        {L"99999999999999999999999999999999999999999999", "null"},
    };
    for (const Cas& c : cas) {
        // 42 differs from every expected amount, so it shows whether the text was read or refused.
        CMoney m = MonnaieDepuisR(42);
        CMoney* p = pstChaineVersMonetaire(&m, c.psz);
        if (std::string(c.pszAttendu) == "null") {
            EXPECT_EQ(p, nullptr) << sEtroit(c.psz);
            EXPECT_EQ(RDepuisMonnaie(m), 42) << "a refused text leaves the value";
        } else {
            EXPECT_EQ(p, &m);
            EXPECT_EQ(sMonnaie(m), c.pszAttendu) << sEtroit(c.psz);
        }
    }
}

TEST(MoneyCalcul, ReadingHexText) {
    // The text is the bare count of millionths: f4240 is 1000000, the amount 1. Reading ends at
    // the first character that is no hexadecimal digit, or after twenty digits; for the third
    // text, keeping the last twenty would give -15 and not -1.
    struct Cas {
        const wchar_t* psz;
        const char* pszAttendu;
        const char* pszApres;  // the text once upper-cased in place
    } cas[] = {
        {L"  f4240", "1000000", "  F4240"},
        {L"FFFFFFFFFFFFFFFFFFFF", "-1", "FFFFFFFFFFFFFFFFFFFF"},
        {L"fffffffffffffffffffff1", "-1", "FFFFFFFFFFFFFFFFFFFFF1"},
        {L"80000000000000000000", "-604462909807314587353088", "80000000000000000000"},
        {L"xyz", "0", "XYZ"},
        {L"1g", "1", "1G"},
    };
    for (const Cas& c : cas) {
        // The reader upper-cases its argument in place, also past the point where it stops
        // reading, so it needs a writable copy and not the literal.
        std::wstring s(c.psz);
        CMoney m = MonnaieDepuisR(42);
        EXPECT_EQ(pstChaineHexaVersMonetaire(&m, s.data()), &m);
        EXPECT_EQ(sMonnaie(m), c.pszAttendu) << sEtroit(c.psz);
        EXPECT_EQ(sEtroit(s.c_str()), c.pszApres);
    }
}

TEST(MoneyCalcul, EdgeCasesOfThePart) {
    // EXPECT is used here because ASSERT returns without a value and would not compile in a lambda
    // that returns an amount.
    auto lu = [](const wchar_t* psz) {
        CMoney m;
        EXPECT_NE(pstChaineVersMonetaire(&m, psz), nullptr);
        return m;
    };
    auto texte = [](const CMoney& m) {
        wchar_t sz[MONETAIRE_TAILLE_CHAINE];
        return sEtroit(pszMonetaireVersChaineC(sz, &m));
    };
    CMoney m = lu(L"1");
    const CMoney trois = lu(L"3");
    // 1000000 * 10^6 / 3000000 is 333333.33 and rounds down; with 2 as the dividend it is
    // 666666.67 and rounds up to 666667.
    pstDivMonetaire(&m, &trois);
    EXPECT_EQ(texte(m), "0.333333");
    m = lu(L"2");
    pstDivMonetaire(&m, &trois);
    EXPECT_EQ(texte(m), "0.666667");
    // The largest value and its texts.
    CMoney haut;
    SetMonetaireToMax(&haut);
    EXPECT_EQ(texte(haut), "604462909807314587.353087");
    CMoney bas;
    SetMonetaireToMin(&bas);
    EXPECT_EQ(texte(bas), "-604462909807314587.353088");
    EXPECT_EQ(RDepuisMonnaie(bas), kMinMonnaie);
    m = haut;
    const CMoney unMillionieme = MonnaieDepuisR(1);
    EXPECT_EQ(pstAddMonetaire(&m, &unMillionieme), nullptr);
    EXPECT_EQ(RDepuisMonnaie(m), kMinMonnaie) << "the wrapped sum is kept";
    m = haut;
    // Twice the maximum is 2^80 - 2, which wraps to -2. With both operands the same object, a word
    // must be read before it is overwritten.
    EXPECT_EQ(pstAddMonetaire(&m, &m), nullptr) << "the same object twice";
    EXPECT_EQ(RDepuisMonnaie(m), -2);
    m = lu(L"-1");
    // +2^79 has no 80-bit form, so the negation wraps back to -2^79.
    NegMonetaire(&bas);
    EXPECT_EQ(RDepuisMonnaie(bas), kMinMonnaie) << "the smallest value negates to itself";
    pstAbsMonetaire(&m);
    EXPECT_EQ(texte(m), "1");

    // 2.5 and -2.5 to integers: rounded, or truncated (2.999993 too).
    for (auto [psz, nArrondi, nTronque] : {std::tuple{L"2.5", 3, 2}, std::tuple{L"-2.5", -3, -2},
                                           std::tuple{L"2.999993", 3, 2}, std::tuple{L"-2.999993", -3, -2},
                                           std::tuple{L"2147483647.999999", INT32_MIN, 2147483647}}) {
        m = lu(psz);
        // 2147483647.999999 rounds to 2147483648, whose low 32 bits are INT32_MIN; the truncating
        // function below still gives 2147483647.
        EXPECT_EQ(lMonetaireVersInt32(&m), nArrondi) << sEtroit(psz);
        int n = 0;
        EXPECT_TRUE(bMonetaireVersInt32(&m, &n));
        EXPECT_EQ(n, nTronque) << sEtroit(psz);
    }
    int n = 77;
    m = lu(L"2147483648");
    EXPECT_FALSE(bMonetaireVersInt32(&m, &n));
    m = lu(L"-2147483648.9");
    // Truncation comes before the range check: -2147483648.9 becomes INT32_MIN, which fits.
    EXPECT_TRUE(bMonetaireVersInt32(&m, &n));
    EXPECT_EQ(n, INT32_MIN);
    m = lu(L"-5");
    uint64_t ull = 0;
    // A negative amount is accepted and taken modulo 2^64, so -5 becomes 18446744073709551611.
    EXPECT_TRUE(bMonetaireVersTresLongSansSigne(&m, &ull));
    EXPECT_EQ(ull, uint64_t(0) - 5);

    // Keys of -1, 0 and 1 sort in that order; the worked keys of 1 and 0.
    uint8_t aby[3][10];
    const wchar_t* apsz[] = {L"-1", L"0", L"1"};
    for (int i = 0; i < 3; ++i) {
        m = lu(apsz[i]);
        MonetaireVersCleNQ(aby[i], &m);
    }
    // memcmp orders the keys because they are big-endian and shifted by 2^79, which puts negative
    // amounts below 8000... and the others from there up.
    EXPECT_LT(std::memcmp(aby[0], aby[1], 10), 0);
    EXPECT_LT(std::memcmp(aby[1], aby[2], 10), 0);
    EXPECT_EQ(sHex(std::string(reinterpret_cast<char*>(aby[2]), 10)), "800000000000000f4240");
    EXPECT_EQ(sHex(std::string(reinterpret_cast<char*>(aby[1]), 10)), "80000000000000000000");

    // Null operands of the comparison; comparison with an integer.
    m = lu(L"3");
    // A null operand sorts after a value, on whichever side it stands.
    EXPECT_EQ(nCmpMonetaire(nullptr, &m), 1);
    EXPECT_EQ(nCmpMonetaire(&m, nullptr), -1);
    EXPECT_EQ(nCmpMonetaireEtInt32(&m, 3), 0);
    EXPECT_EQ(nCmpMonetaireEtInt32(&m, 4), -1);
    EXPECT_TRUE(bMonetaireZero(&(m = lu(L"0"))));

    // The Part's worked roundings.
    struct Arrondi {
        const wchar_t* psz;
        int nMode;  // 0 half away from zero, 1 up, 2 down
        int nDecimales;
        const char* pszAttendu;
    } arrondis[] = {
        {L"2.5", 0, 0, "3"},    {L"-2.5", 0, 0, "-3"}, {L"1.23456", 0, 4, "1.2346"}, {L"1.23456", 0, 6, "1.23456"},
        {L"-1.5", 1, 0, "-1"},  {L"-1.5", 2, 0, "-2"}, {L"1.5", 1, 0, "2"},          {L"1.5", 2, 0, "1"},
    };
    // The directed modes follow the number line, not the magnitude: -1.5 goes up to -1 and down to
    // -2, while the half mode takes -2.5 away from zero to -3.
    for (const Arrondi& a : arrondis) {
        m = lu(a.psz);
        a.nMode == 0 ? pstArrMonetaire(&m, a.nDecimales)
                     : a.nMode == 1 ? pstArrMonetaireSup(&m, a.nDecimales) : pstArrMonetaireInf(&m, a.nDecimales);
        EXPECT_EQ(texte(m), a.pszAttendu) << sEtroit(a.psz) << " mode " << a.nMode;
    }
    m = lu(L"-3.25");
    // The whole part is rounded down but the decimal part below ignores the sign, so for -3.25
    // they are -4 and 0.25, which do not add up to the amount.
    EXPECT_EQ(texte(*pstEntMonetaire(&m)), "-4");
    m = lu(L"-3.25");
    EXPECT_EQ(texte(*pstDecMonetaire(&m)), "0.25");
    m = lu(L"3.25");
    EXPECT_EQ(texte(*pstDecMonetaire(&m)), "0.25");

    // Rounding counts outside 0-5 leave the value unchanged.
    for (int d : {6, 9, -1, -7}) {
        m = lu(L"1.234567");
        EXPECT_EQ(pstArrMonetaire(&m, d), &m);
        EXPECT_EQ(pstArrMonetaireSup(&m, d), &m);
        EXPECT_EQ(pstArrMonetaireInf(&m, d), &m);
        EXPECT_EQ(texte(m), "1.234567") << d;
    }
}

// The steps of the parser and the integer conversions: silent wrap of the
// unit steps, the refused cases of the others leave the value unchanged.
TEST(MoneyCalcul, StepsAndIntegers) {
    CMoney m;
    SetMonetaireToMax(&m);
    // The step is one whole unit, 1000000 millionths, so the maximum wraps to the minimum plus
    // 999999. It still returns true, and the decrement wraps back again.
    EXPECT_TRUE(bIncrementeMonetaire(&m));
    EXPECT_EQ(RDepuisMonnaie(m), kMinMonnaie + 999999);
    EXPECT_TRUE(bDecrementeMonetaire(&m));
    EXPECT_EQ(RDepuisMonnaie(m), kMaxMonnaie);

    // The largest amount that can be multiplied by ten; the product ends in 080 where the maximum
    // ends in 087. Another multiplication is refused, as is any on the negative amount further
    // down.
    m = MonnaieDepuisR(kMaxMonnaie / 10);
    EXPECT_TRUE(bMul10Monetaire(&m));
    EXPECT_EQ(RDepuisMonnaie(m), kMaxMonnaie / 10 * 10);
    EXPECT_FALSE(bMul10Monetaire(&m));
    EXPECT_EQ(RDepuisMonnaie(m), kMaxMonnaie / 10 * 10);
    m = MonnaieDepuisR(-1);
    EXPECT_FALSE(bMul10Monetaire(&m));

    m = MonnaieDepuisR(-12);
    // The digit is added away from zero when the amount is negative: -12 * 10 - 7 is -127.
    EXPECT_TRUE(bMulMonetaireWord(&m, 10, L'7'));
    EXPECT_EQ(RDepuisMonnaie(m), -127);
    m = MonnaieDepuisR(kMaxMonnaie / 16);
    // The digit's value is its distance from '0', so 15 is passed as the character 15 places after
    // it. The result is exactly the maximum; the next digit value up is refused below.
    EXPECT_TRUE(bMulMonetaireWord(&m, 16, L'0' + static_cast<int>(kMaxMonnaie % 16)));
    EXPECT_EQ(RDepuisMonnaie(m), kMaxMonnaie);
    m = MonnaieDepuisR(kMaxMonnaie / 16);
    EXPECT_FALSE(bMulMonetaireWord(&m, 16, L'0' + static_cast<int>(kMaxMonnaie % 16) + 1));
    EXPECT_EQ(RDepuisMonnaie(m), kMaxMonnaie / 16);

    EXPECT_EQ(sMonnaie(*pstInt32VersMonetaire(&m, INT32_MIN)), "-2147483648000000");
    // 604462909807314587 is the largest whole amount in either direction, since 604462909807314588
    // * 10^6 passes 2^79.
    EXPECT_EQ(sMonnaie(*pstTresLongVersMonetaire(&m, 604462909807314587LL)), "604462909807314587000000");
    EXPECT_EQ(pstTresLongVersMonetaire(&m, 604462909807314588LL), nullptr);
    EXPECT_EQ(sMonnaie(*pstTresLongVersMonetaire(&m, -604462909807314587LL)), "-604462909807314587000000");
    EXPECT_EQ(pstTresLongVersMonetaire(&m, -604462909807314588LL), nullptr);
    EXPECT_EQ(pstTresLongVersMonetaire(&m, INT64_MIN), nullptr);
    EXPECT_EQ(pstTresLongSansSigneVersMonetaire(&m, UINT64_MAX), nullptr);
    // Still the last accepted amount, after four refused conversions.
    EXPECT_EQ(sMonnaie(m), "-604462909807314587000000");
    EXPECT_EQ(sMonnaie(*pstTresLongSansSigneVersMonetaire(&m, 604462909807314587ULL)), "604462909807314587000000");
}

}  // namespace
