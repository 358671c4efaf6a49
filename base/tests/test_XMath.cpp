// Allocation wrappers and the number and text helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <random>
#include <string>

#include "XMalloc.h"
#include "XMath.h"

TEST(XMalloc, ResizeToZeroKeepsABlockAndNullGrows) {
    void* p = XXMALLOC_pNew_(16);
    ASSERT_NE(p, nullptr);
    // A null answer must mean failure: shrinking to 0 must not free the block.
    p = XMALLOC_pResize_(p, 0);
    ASSERT_NE(p, nullptr);
    p = XXMALLOC_pResize_(p, 64);
    std::memset(p, 1, 64);
    XMALLOC_Del_(p);
    void* q = XXMALLOC_pResize_(nullptr, 8);  // null block: a new one
    ASSERT_NE(q, nullptr);
    XMALLOC_Del_(q);
    XMALLOC_Del_(nullptr);
    void* z = XXMALLOC_pNew_(0);
    EXPECT_NE(z, nullptr);
    XMALLOC_Del_(z);
}

// The address and thread sanitizers replace the allocator and abort on an
// impossible size instead of failing the allocation. GCC tells them by
// macros, clang by __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KV_ALLOCATEUR_DE_SANITISEUR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KV_ALLOCATEUR_DE_SANITISEUR 1
#endif
#endif

TEST(XMalloc, FailureThrowsOrReturnsNull) {
#if defined(KV_ALLOCATEUR_DE_SANITISEUR)
    GTEST_SKIP() << "the sanitizer's allocator stops on impossible sizes";
#else
    const size_t kTrop = SIZE_MAX / 2;
    EXPECT_EQ(XMALLOC_pNew_(kTrop), nullptr);
    EXPECT_THROW(XXMALLOC_pNew_(kTrop), std::bad_alloc);
    void* p = XXMALLOC_pNew_(8);
    EXPECT_EQ(XMALLOC_pResize_(p, kTrop), nullptr);
    EXPECT_THROW(XXMALLOC_pResize_(p, kTrop), std::bad_alloc);
    XMALLOC_Del_(p);  // still ours after the failures
#endif
}

TEST(XMath, PrimeTestAgreesWithASieve) {
    const unsigned long kN = 20000;
    std::vector<bool> composite(kN, false);
    for (unsigned long i = 2; i * i < kN; ++i)
        if (!composite[i])
            for (unsigned long j = i * i; j < kN; j += i) composite[j] = true;
    for (unsigned long n = 2; n < kN; ++n) ASSERT_EQ(CXMath::bEstPremier(n), !composite[n]) << n;
    EXPECT_TRUE(CXMath::bEstPremier(1));  // by the library's rule
    EXPECT_FALSE(CXMath::bEstPremier(0));
    EXPECT_TRUE(CXMath::bEstPremier(4294967291UL));  // largest 32-bit prime
    EXPECT_FALSE(CXMath::bEstPremier(4294967291UL * 3));
}

TEST(XMath, RoundHalvesAwayFromZeroInAnyRange) {
    struct Cas {
        double x;
        int digits;
        double attendu;
    } cas[] = {
        {2.345, 2, 2.35},      {-2.5, 0, -3.0},       {2.5, 0, 3.0},     {0.125, 2, 0.13},
        {-0.125, 2, -0.13},    {123.456, -1, 123.0},  {1.4999, 0, 1.0},  {0.0, 3, 0.0},
        // Beyond the 32-bit range, where truncation through an int failed.
        {1e10 + 0.5, 0, 1e10 + 1}, {-3e9 - 0.5, 0, -3e9 - 1}, {4294967296.25, 1, 4294967296.3},
        {1e300, 2, 1e300},     {-1e300, 5, -1e300},   {1.5, 400, 1.5},
    };
    for (const Cas& c : cas) EXPECT_NEAR(CXMath::dRound(c.x, c.digits), c.attendu, std::fabs(c.attendu) * 1e-15) << c.x;
    EXPECT_TRUE(std::isnan(CXMath::dRound(NAN, 2)));
}

TEST(XMath, DigitCount) {
    struct {
        unsigned n;
        int k;
    } cas[] = {{0, 1}, {9, 1}, {10, 2}, {99999, 5}, {100000, 6}, {UINT_MAX, 10}};
    for (auto& c : cas) EXPECT_EQ(nNbDigitInNumber(c.n), c.k) << c.n;
}

TEST(XMath, IntegerToTextTable) {
    char a[ITOA_BUFFER_SIZE];
    wchar_t w[ITOA_BUFFER_SIZE];
    EXPECT_STREQ(itoa(-255, a, 16), "-ff");
    EXPECT_STREQ(itoa(0, a, 10), "0");
    EXPECT_STREQ(itoa(INT_MIN, a, 10), "-2147483648");
    EXPECT_STREQ(ltoa(LONG_MIN, a, 10), "-9223372036854775808");
    EXPECT_STREQ(i64toa(INT64_MIN, a, 16), "-8000000000000000");
    EXPECT_STREQ(i64toa(35, a, 36), "z");
    ultoa(4294967295UL, a, 16);
    EXPECT_STREQ(a, "ffffffff");
    ui64toa(UINT64_MAX, a, 10);
    EXPECT_STREQ(a, "18446744073709551615");
    EXPECT_STREQ(itow(-255, w, 16), L"-ff");
    EXPECT_STREQ(ltow(-7, w, 2), L"-111");
    EXPECT_STREQ(ultow(255, w, 8), L"377");
    EXPECT_STREQ(ui64tow(UINT64_MAX, w, 36), L"3w5e11264sgsf");
    EXPECT_STREQ(i64tow(-1295, w, 36), L"-zz");
    // A base outside 2-36 gives an empty text.
    for (int base : {-1, 0, 1, 37}) {
        std::strcpy(a, "x");
        EXPECT_STREQ(itoa(42, a, base), "") << base;
        EXPECT_STREQ(i64tow(42, w, base), L"") << base;
    }
    EXPECT_EQ(itoa(1, nullptr, 10), nullptr);
}

TEST(XMath, IntegerToTextNeverWritesPast66Characters) {
    // The longest text: a negative 64-bit value in base 2, sign and terminator.
    char a[80];
    wchar_t w[80];
    std::memset(a, 'Z', sizeof(a));
    std::wmemset(w, L'Z', 80);
    i64toa(INT64_MIN, a, 2);
    i64tow(INT64_MIN, w, 2);
    EXPECT_EQ(std::strlen(a), 65u);
    EXPECT_EQ(std::wcslen(w), 65u);
    EXPECT_EQ(std::string(a, 2), "-1");
    for (int i = ITOA_BUFFER_SIZE; i < 80; ++i) {
        EXPECT_EQ(a[i], 'Z');
        EXPECT_EQ(w[i], L'Z');
    }
    ui64toa(UINT64_MAX, a, 2);
    EXPECT_EQ(std::string(a), std::string(64, '1'));
}

TEST(XMath, HexadecimalReaders) {
    int n = -1;
    EXPECT_EQ(nGetEntierHexa("1aZ", n), 26);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(nGetEntierHexa(L"FfE0", n), 0xFFE0);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(nGetEntierHexa("g", n), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(nGetEntierHexa(static_cast<const char*>(nullptr), n), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(nGetEntierHexa("123456789", n), 0x23456789);  // low 32 bits kept
    EXPECT_EQ(n, 9);
    EXPECT_EQ(nGetEntierHexa4(L"00e9xyz"), 0xE9);
    EXPECT_EQ(nGetEntierHexa4(L"ABCD"), 0xABCD);
    EXPECT_EQ(nGetEntierHexa4(L"12"), -1);  // stops at the terminator
    EXPECT_EQ(nGetEntierHexa4(L"12g4"), -1);
}

TEST(XMath, MemMemAgreesWithStdSearch) {
    EXPECT_EQ(xmemmem("abc", 3, "", 0), nullptr);
    EXPECT_EQ(xmemmem("", 0, "a", 1), nullptr);
    EXPECT_EQ(xmemmem("ab", 2, "abc", 3), nullptr);
    const char* h = "xxaab";
    EXPECT_EQ(xmemmem(h, 5, "aab", 3), h + 2);
    EXPECT_EQ(xmemmem(h, 5, "b", 1), h + 4);
    // Random texts over a small alphabet exercise both skip rules.
    std::mt19937 rng(7);
    for (int t = 0; t < 4000; ++t) {
        std::string hay(rng() % 40, 0), nee(1 + rng() % 5, 0);
        for (char& c : hay) c = static_cast<char>('a' + rng() % 2);
        for (char& c : nee) c = static_cast<char>('a' + rng() % 2);
        auto it = std::search(hay.begin(), hay.end(), nee.begin(), nee.end());
        const void* attendu = it == hay.end() ? nullptr : hay.data() + (it - hay.begin());
        ASSERT_EQ(xmemmem(hay.data(), hay.size(), nee.data(), nee.size()), attendu) << hay << " / " << nee;
    }
}

TEST(XMath, TextHelpers) {
    EXPECT_EQ(xstrnlen("abcdef", 3), 3u);
    EXPECT_EQ(xstrnlen("ab", 10), 2u);
    EXPECT_EQ(xwcsnlen(L"abcdef", 0), 0u);
    EXPECT_EQ(xwcsnlen(L"ab", 10), 2u);
    char a[] = "Hello, World";
    EXPECT_STREQ(my_struprA(a), "HELLO, WORLD");
    EXPECT_STREQ(my_strlwrA(a), "hello, world");
    wchar_t w[] = L"Hello";
    EXPECT_STREQ(my_struprW(w), L"HELLO");
    EXPECT_STREQ(my_strlwrW(w), L"hello");
    EXPECT_STREQ(wcsset(w, L'*'), L"*****");
    wchar_t v[] = L"abcdef";
    EXPECT_STREQ(wcsnset(v, L'-', 3), L"---def");
    wchar_t u[4] = {L'a', 0, L'c', 0};
    wcsnset(u, L'x', 3);  // past the terminator as well
    EXPECT_STREQ(u, L"xxx");
}
