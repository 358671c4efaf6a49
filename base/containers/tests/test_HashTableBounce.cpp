// Hash tables: the string hashes (locale-independent folding), the pooled
// table's levels, growth and shrinking, a seeded random run against
// std::unordered_map with deletion while walking, and the chained table's
// resizing.
#include "base/containers/HashBase.h"
#include "base/containers/HashTableBounce.h"
#include "base/platform/XMalloc.h"
#include "base/testing/LocaleFrancaise.h"
#include "base/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

#include <clocale>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Pins the exact values of the string hashes, then drives the pooled CHashTableBounce and the
// chained CHashBase through growth, shrinking, walks and deletion. Most pooled-table tests use
// small integers cast to pointers as keys and values, with a matching compare and hash, so bucket
// load and element counts follow from simple arithmetic. The random test mirrors each change in a
// std::unordered_map and compares sizes after every step. The last group checks that names
// differing in case or accents compare equal, hash alike and find the same table entry.
uint32_t dwHashNombre(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
// Zero means equal, as with strcmp; the 1 carries no order, so this function serves for equality
// alone.
int nCmpNombre(const void* a, const void* b) { return a == b ? 0 : 1; }
const void* pCleNombre(uintptr_t n) { return reinterpret_cast<const void*>(n); }
void* pValNombre(uintptr_t n) { return reinterpret_cast<void*>(n); }

// The caller owns the table. Both functions are set before the first element goes in: by default
// keys are read as strings, and a key such as 1 would be taken for the address of a text.
CHashTableBounce* pNouvelleTableNombres(uint32_t n) {
    auto* t = new CHashTableBounce(n);
    t->SetCmp(nCmpNombre);
    t->SetHashVal(dwHashNombre);
    return t;
}

}  // namespace

TEST(HashVal, PlainSums) {
    // 65 + 66 = 131. The folding variants reach the same sum from lower case because they add the
    // upper-case codes.
    EXPECT_EQ(dwHashValT(L"AB"), 131u);
    EXPECT_EQ(dwHashValTi(L"ab"), 131u);
    // The byte counts as signed: 0xE9 is -23, which is 0xFFFFFFE9 once widened to 32 bits. The
    // wide variants add the character code itself.
    EXPECT_EQ(dwHashValTA("\xE9"), 0xFFFFFFE9u);
    EXPECT_EQ(dwHashValTiA("ab"), 131u);
    EXPECT_EQ(dwHashValT(nullptr), 0u);
    EXPECT_EQ(dwHashValTA(nullptr), 0u);
    EXPECT_EQ(dwHashValTi(nullptr), 0u);
    EXPECT_EQ(dwHashValTiA(nullptr), 0u);
    // Expects the character to be a single unit, which takes a 32-bit wchar_t; a surrogate pair
    // would add up to another value.
    EXPECT_EQ(dwHashValT(L"\U0001F600"), 0x1F600u);
    // U+00E9 folds to U+00C9; its byte 0xC9 counts as signed.
    EXPECT_EQ(dwHashValTi(L"\u00e9"), 0xC9u);
    EXPECT_EQ(dwHashValTiA("\xE9"), 0xFFFFFFC9u);
    // 0x9A (s caron) folds to 0x8A in code page 1252; 0xFF (y diaeresis)
    // folds to 0x9F.
    EXPECT_EQ(dwHashValTiA("\x9A"), static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>('\x8A'))));
    EXPECT_EQ(dwHashValTiA("\xFF"), static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>('\x9F'))));
}

TEST(HashVal, FoldingDoesNotFollowProcessLocale) {
    uint32_t w, a;
    {
        // The block limits the guard to these two calls, so the values taken under the "C" locale
        // can be compared with those under the French one.
        CLocaleGardee garde(LC_ALL, "C");
        w = dwHashValTi(L"\u00e9t\u00e9");
        a = dwHashValTiA("\xE9t\xE9");
    }
    EXPECT_EQ(w, 0xC9u * 2 + 'T');
    // Folded 0xC9 is -0x37 as a signed byte, so the sum is -110 + 84 = -26, wrapped to 32 bits.
    EXPECT_EQ(a, static_cast<uint32_t>(-0x37 * 2 + 'T'));
    CLocaleFrancaise fr;
    // The absolute values above are already checked here; a machine without a French locale skips
    // just the comparison.
    if (!fr.bActive()) GTEST_SKIP() << fr.sRaison();
    EXPECT_EQ(dwHashValTi(L"\u00e9t\u00e9"), w);
    EXPECT_EQ(dwHashValTiA("\xE9t\xE9"), a);
}

TEST(HashTableBounce, LevelsGrowAndShrink) {
    {
        CHashTableBounce t(30);
        // The first pools hold 8, 26 and 48 elements, so a request for 30 passes over 26 and lands
        // on level 2.
        EXPECT_EQ(t.nGetNiveau(), 2u);
        EXPECT_EQ(t.nGetNbBucket(), 97u);
        EXPECT_EQ(t.nGetTaillePool(), 48u);
    }
    std::unique_ptr<CHashTableBounce> t(pNouvelleTableNombres(1));
    EXPECT_EQ(t->nGetNbBucket(), 17u);
    EXPECT_EQ(t->nGetTaillePool(), 8u);
    // Eight elements fill the pool of 8 exactly without growth; the ninth finds no free slot and
    // moves the table to 53 buckets and a pool of 26.
    for (uintptr_t i = 1; i <= 8; ++i) t->xAddElement(pCleNombre(i), pValNombre(i * 10));
    EXPECT_EQ(t->nGetNbBucket(), 17u);
    t->xAddElement(pCleNombre(9), pValNombre(90));
    EXPECT_EQ(t->nGetNbBucket(), 53u);
    EXPECT_EQ(t->nGetTaillePool(), 26u);
    // During a walk deletions do not shrink.
    uint32_t pos = 0;
    void* v;
    // Opens a walk that stays open until StopParsing, because it is not run to its end. The six
    // deletions below leave 3 elements, few enough for level 0, yet the level must hold.
    ASSERT_TRUE(t->bParseTable(&pos, false, &v, nullptr));
    for (uintptr_t i = 1; i <= 6; ++i) ASSERT_TRUE(t->xbDeleteElement(pCleNombre(i), nullptr, nullptr));
    EXPECT_EQ(t->nGetNiveau(), 1u);
    t->StopParsing();
    EXPECT_EQ(t->nGetProfondeurParcours(), 0u);
    // Back to 3 elements, but the next deletion outside a walk shrinks to 0.
    t->xAddElement(pCleNombre(1), pValNombre(10));
    ASSERT_TRUE(t->xbDeleteElement(pCleNombre(1), nullptr, nullptr));
    EXPECT_EQ(t->nGetNiveau(), 0u);
    EXPECT_EQ(t->nGetNbBucket(), 17u);
    EXPECT_EQ(t->nGetTaillePool(), 8u);
    // The survivors must be found again after the move to the smaller pool and the new bucket
    // count.
    for (uintptr_t i = 7; i <= 9; ++i) {
        void** pp = t->pGetElement(pCleNombre(i));
        ASSERT_NE(pp, nullptr);
        EXPECT_EQ(*pp, pValNombre(i * 10));
    }
    EXPECT_EQ(t->pGetElement(pCleNombre(1)), nullptr);
    EXPECT_FALSE(t->xbDeleteElement(pCleNombre(1), nullptr, nullptr));
}

TEST(HashTableBounce, ShrinkJumpsSeveralLevels) {
    std::unique_ptr<CHashTableBounce> t(pNouvelleTableNombres(0));
    for (uintptr_t i = 1; i <= 400; ++i) t->xAddElement(pCleNombre(i), pValNombre(i));
    EXPECT_EQ(t->nGetNiveau(), 6u);  // pool 771
    uint32_t pos = 0;
    // Keeping a walk open holds level 6 through 396 deletions. Without it the table could come
    // down step by step, and the single jump from level 6 to 0 would not be exercised. Both output
    // pointers may be null.
    ASSERT_TRUE(t->bParseTable(&pos, false, nullptr, nullptr));
    for (uintptr_t i = 1; i <= 396; ++i) ASSERT_TRUE(t->xbDeleteElement(pCleNombre(i), nullptr, nullptr));
    EXPECT_EQ(t->nGetNiveau(), 6u);
    t->StopParsing();
    // 3 left: straight down to the lowest level whose pool exceeds them.
    ASSERT_TRUE(t->xbDeleteElement(pCleNombre(397), nullptr, nullptr));
    EXPECT_EQ(t->nGetNiveau(), 0u);
    EXPECT_EQ(t->nGetTaillePool(), 8u);
    EXPECT_EQ(t->dwGetNumElement(), 3u);
    for (uintptr_t i = 398; i <= 400; ++i) EXPECT_EQ(*t->pGetElement(pCleNombre(i)), pValNombre(i));
    // The compacted free chain serves the next additions.
    for (uintptr_t i = 1; i <= 5; ++i) t->xAddElement(pCleNombre(i), pValNombre(i));
    EXPECT_EQ(t->nGetTaillePool(), 8u);
    for (uintptr_t i = 1; i <= 5; ++i) EXPECT_EQ(*t->pGetElement(pCleNombre(i)), pValNombre(i));
}

TEST(HashTableBounce, StringKeysByDefault) {
    CHashTableBounce t;
    // Both texts have the same character sum, 131, so under a plain sum they share a bucket and
    // the comparison has to separate them.
    std::wstring a = L"AB", b = L"BA", c = L"AB";
    int va = 1, vb = 2;
    t.xAddElement(a.c_str(), &va);
    t.xAddElement(b.c_str(), &vb);
    void* v = nullptr;
    const void* k = nullptr;
    ASSERT_TRUE(t.bGetElement(c.c_str(), &v, &k));  // equal text, other pointer
    EXPECT_EQ(v, &va);
    // The table gives back the pointer it was handed, not a copy of the text, so key strings must
    // outlive their entries.
    EXPECT_EQ(k, a.c_str());
    ASSERT_TRUE(t.bGetElement(L"BA", &v, nullptr));
    EXPECT_EQ(v, &vb);
    EXPECT_FALSE(t.bGetElement(L"AC", nullptr, nullptr));
    t.xDeleteAll(0);
    EXPECT_EQ(t.dwGetNumElement(), 0u);
    EXPECT_EQ(t.nGetTaillePool(), 8u);
    EXPECT_FALSE(t.bGetElement(L"AB", nullptr, nullptr));
}

// Seeded random adds, finds, deletes and walks (with deletion and value
// replacement while walking) against std::unordered_map.
TEST(HashTableBounce, RandomAgainstUnorderedMap) {
    // The second pass confines all keys to seven hash values; the hash is replaced while the table
    // is still empty, since entries already placed would no longer be found.
    for (uint32_t nHashMod : {0u, 7u}) {
        std::mt19937 rng(1234 + nHashMod);
        std::unique_ptr<CHashTableBounce> t(pNouvelleTableNombres(0));
        // With a hash modulo 7 the buckets hold long chains.
        if (nHashMod) t->SetHashVal([](const void* p) { return dwHashNombre(p) % 7u; });
        std::unordered_map<uintptr_t, uintptr_t> oracle;
        for (int step = 0; step < 20000; ++step) {
            // Keys run from 1 to 1500. The range above is kept for keys added during a walk, which
            // is how the walk recognises them.
            uintptr_t k = 1 + rng() % 1500;
            switch (rng() % 8) {
            case 0:
            case 1:
            case 2:
                // A key is added just when the oracle lacks it: the map holds one entry per key,
                // and a duplicate would make the two counts drift apart.
                if (!oracle.count(k)) {
                    t->xAddElement(pCleNombre(k), pValNombre(k * 3));
                    oracle[k] = k * 3;
                }
                break;
            case 3:
            case 4: {
                void* v = nullptr;
                bool b = t->xbDeleteElement(pCleNombre(k), &v, nullptr);
                ASSERT_EQ(b, oracle.count(k) == 1) << step;
                // Read before the erase below, and under the test of b, because operator[] would
                // insert an absent key into the oracle.
                if (b) EXPECT_EQ(v, pValNombre(oracle[k]));
                oracle.erase(k);
                break;
            }
            case 5: {
                void** pp = t->pGetElement(pCleNombre(k));
                ASSERT_EQ(pp != nullptr, oracle.count(k) == 1) << step;
                if (pp) ASSERT_EQ(*pp, pValNombre(oracle[k]));
                break;
            }
            case 6:
                if (step % 50 == 6) {
                    // Walk: delete every third key, replace the value of the
                    // others, and add new keys during the walk.
                    uint32_t pos = 0;
                    void* v;
                    const void* key;
                    size_t nVus = 0;
                    std::vector<uintptr_t> ajouts;
                    while (t->bParseTable(&pos, false, &v, &key)) {
                        uintptr_t kk = reinterpret_cast<uintptr_t>(key);
                        // Whether a key added in mid-walk is visited is left open, so such keys
                        // are neither counted nor checked here.
                        if (kk > 1500) continue;  // added during this walk
                        ++nVus;
                        ASSERT_EQ(v, pValNombre(oracle.at(kk)));
                        if (kk % 3 == 0) {
                            // The element just returned by the walk is deleted, and the loop goes
                            // on with the same pos.
                            ASSERT_TRUE(t->xbDeleteElement(key, nullptr, nullptr));
                            oracle.erase(kk);
                        } else {
                            void* old = nullptr;
                            // pos still designates the element just returned; its previous value
                            // comes back through old. The oracle takes the new value, so later
                            // lookups check that the replacement lasted.
                            ASSERT_TRUE(t->bParseSetElement(pos, pValNombre(kk * 5), &old));
                            EXPECT_EQ(old, v);
                            oracle[kk] = kk * 5;
                        }
                        // Every tenth visited key brings an addition, so the pool may have to grow
                        // while the walk is under way.
                        if (nVus % 10 == 0) {
                            uintptr_t nk = 1501 + rng() % 100000;
                            if (!oracle.count(nk)) {
                                t->xAddElement(pCleNombre(nk), pValNombre(nk));
                                oracle[nk] = nk;
                            }
                        }
                    }
                    // A walk that runs until bParseTable answers false closes itself, with no
                    // StopParsing. Were the depth left above zero, later deletions would no longer
                    // shrink the table.
                    EXPECT_EQ(t->nGetProfondeurParcours(), 0u);
                    // Drop the keys added during the walk.
                    for (auto it = oracle.begin(); it != oracle.end();) {
                        if (it->first > 1500) {
                            ASSERT_TRUE(t->xbDeleteElement(pCleNombre(it->first), nullptr, nullptr));
                            // The key is read for the table's deletion first; erase then
                            // invalidates this iterator and supplies the next one.
                            it = oracle.erase(it);
                        } else {
                            ++it;
                        }
                    }
                } else if (step % 50 == 7) {
                    // Walk deleting everything through bParseTable.
                    uint32_t pos = 0;
                    const void* key;
                    // The second argument makes the walk delete what it returns. Steps such as 107
                    // empty the table this way; steps such as 157 only walk it, and the size check
                    // after the switch expects nothing to have changed.
                    while (t->bParseTable(&pos, step % 100 == 7, nullptr, &key))
                        if (step % 100 == 7) ASSERT_EQ(oracle.erase(reinterpret_cast<uintptr_t>(key)), 1u);
                }
                break;
            default:
                break;
            }
            ASSERT_EQ(t->dwGetNumElement(), oracle.size()) << step;
        }
        // Every remaining key is found, and a full walk sees each once.
        for (auto& [k, v] : oracle) {
            void** pp = t->pGetElement(pCleNombre(k));
            ASSERT_NE(pp, nullptr);
            EXPECT_EQ(*pp, pValNombre(v));
        }
        uint32_t pos = 0;
        const void* key;
        size_t n = 0;
        while (t->bParseTable(&pos, false, nullptr, &key)) {
            ++n;
            EXPECT_EQ(oracle.count(reinterpret_cast<uintptr_t>(key)), 1u);
        }
        EXPECT_EQ(n, oracle.size());
    }
}

namespace {

class CHashTexte : public CHashBase {
public:
    using CHashBase::CHashBase;
    // Sums the characters, so equal texts in different buffers hash alike, as bCleEgales requires.
    uint32_t dwVHashVal(const void* k) const override { return dwHashValT(static_cast<const wchar_t*>(k)); }
    bool bCleEgales(const void* a, const void* b) const override {
        return std::wcscmp(static_cast<const wchar_t*>(a), static_cast<const wchar_t*>(b)) == 0;
    }
};

}  // namespace

TEST(HashBase, ResizeAndLookups) {
    std::vector<std::wstring> cles;
    // The vector is complete before any c_str() is handed to the table: a later push_back could
    // move the strings and leave the stored keys dangling.
    for (int i = 0; i < 200; ++i) cles.push_back(L"k" + std::to_wstring(i));
    CHashTexte h(10);
    // Ajoute does not resize: 20 entries stay in 10 buckets. Resizing belongs to the DYN variants.
    for (int i = 0; i < 20; ++i) h.Ajoute(cles[i].c_str(), &cles[i]);
    EXPECT_EQ(h.nGetNbBucket(), 10);
    EXPECT_TRUE(h.bSupprimeDYN(cles[0].c_str()));
    EXPECT_EQ(h.nGetNbBucket(), 10);  // 19 >= 10
    // The last of these ten deletions brings the count from 10 to 9, below the number of buckets,
    // and triggers the resize.
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(h.bSupprimeDYN(cles[i].c_str()));
    EXPECT_EQ(h.nGetNbBucket(), 43);  // below 10 entries: at least 43 buckets
    EXPECT_FALSE(h.bSupprimeDYN(L"absent"));
    // Growth by AjouteDYN: 43 * 3 entries reach the upper factor.
    for (int i = 20; i < 200; ++i) h.AjouteDYN(cles[i].c_str(), &cles[i]);
    // The count climbs from 9 to 189 and passes 43 * 3 = 129 once; the next threshold, 89 * 3 =
    // 267, is not reached.
    EXPECT_EQ(h.nGetNbBucket(), 89);  // smallest prime at or above 86
    EXPECT_EQ(h.nGetNbElement(), 189);
    for (int i = 0; i < 200; ++i) {
        void* v = nullptr;
        const void* k = nullptr;
        // A copy has another address, so a match has to come from the text. Keys 0 to 10 were
        // deleted above and must be missing.
        std::wstring copie = cles[i];
        bool bAttendu = i > 10;
        ASSERT_EQ(h.bRechercheConst(copie.c_str(), &v, &k), bAttendu) << i;
        ASSERT_EQ(h.bRecherche(copie.c_str(), nullptr, nullptr), bAttendu) << i;
        if (bAttendu) {
            EXPECT_EQ(v, &cles[i]);
            EXPECT_EQ(k, cles[i].c_str());
        }
    }
    // SupprimeCourant empties the table bucket by bucket.
    int b = 0, n = 0;
    void* v;
    for (;;) {
        // b carries the bucket position from one call to the next. A null value signals the end,
        // which works here because every stored value is the address of a string.
        h.SupprimeCourant(&b, &v, nullptr);
        if (!v) break;
        ++n;
    }
    EXPECT_EQ(n, 189);
    EXPECT_EQ(h.nGetNbElement(), 0);
    h.Ajoute(L"x", nullptr);
    h.SupprimeTout();
    EXPECT_EQ(h.nGetNbElement(), 0);
    EXPECT_FALSE(h.bRecherche(L"x", nullptr, nullptr));
}

// ---- Logical names: compared and hashed without regard to case and accents ----

namespace {

class NomLogique : public CFixtureLocale {};

// h = h * 33 + c from 5381, over a text already in its mapped form.
uint32_t dwDjb(const std::wstring& s) {
    // Unsigned arithmetic wraps modulo 2^32. One step for 'A' gives 5381 * 33 + 65 = 177638.
    uint32_t h = 5381;
    for (wchar_t c : s) h = h * 33 + static_cast<uint32_t>(c);
    return h;
}

}  // namespace

TEST_F(NomLogique, CompareAndHashAgree) {
    struct SCas {
        const wchar_t* a;
        const wchar_t* b;
        bool bEgal;
    };
    // Besides case and accents, the table fixes that null equals the empty text, that a longer
    // name differs from its prefix, and that '.' and '_' stay distinct.
    const SCas cas[] = {
        {L"BTN_OK", L"btn_ok", true},
        {L"FEN_Main.BTN_OK", L"fen_main.Btn_Ok", true},
        {L"\u00c9l\u00e9ment", L"ELEMENT", true},
        {L"Gar\u00e7on", L"garcon", true},
        {L"", nullptr, true},
        {L"BTN_OK", L"BTN_OK2", false},
        {L"a", L"b", false},
        {L"FEN_Main.BTN", L"FEN_Main_BTN", false},
    };
    for (const SCas& c : cas) {
        EXPECT_EQ(CHashTableBounce::nStringLogiqueCompare(c.a, c.b) == 0, c.bEgal) << (c.b ? c.b : L"(null)");
        // Hashes are compared for equal names alone; different names are allowed to collide.
        if (c.bEgal)
            EXPECT_EQ(CHashTableBounce::dwStringLogiqueHashVal(c.a), CHashTableBounce::dwStringLogiqueHashVal(c.b));
    }
    // The hash is taken over the upper-case form without accents.
    EXPECT_EQ(CHashTableBounce::dwStringLogiqueHashVal(L"\u00e9t\u00e9"), dwDjb(L"ETE"));
    EXPECT_EQ(CHashTableBounce::dwStringLogiqueHashVal(L"ab"), (5381u * 33u + 'A') * 33u + 'B');
    EXPECT_EQ(CHashTableBounce::dwStringLogiqueHashVal(nullptr), 5381u);
    EXPECT_EQ(CHashTableBounce::dwStringLogiqueHashVal(L""), 5381u);
    // The extra parentheses keep the comma of the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((CHashCompStringFlags<const wchar_t*, 3u>()(L"Ab")), CHashTableBounce::dwStringLogiqueHashVal(L"aB"));
}

// Random names in random case and accent variants: whenever two compare
// equal, they hash equal; a long name hashes the same when the room for its
// mapped form is refused.
TEST_F(NomLogique, EqualNamesHashAlike) {
    // Each row lists spellings that fold to one character; the last three rows have a single form.
    // A name is drawn as row numbers, then spelled twice at random, so both spellings must be
    // equal.
    const std::wstring variantes[] = {L"aA\u00e0\u00c0\u00e2\u00e4", L"eE\u00e9\u00e8\u00ea\u00eb\u00c9\u00c8",
                                      L"cC\u00e7\u00c7", L"oO\u00f4\u00f6\u00d4", L"uU\u00f9\u00fb\u00fc",
                                      L"iI\u00ee\u00ef", L"nN\u00f1", L"_", L".", L"1"};
    std::mt19937 gen(20270101);
    auto tire = [&](const std::vector<int>& lettres) {
        std::wstring s;
        for (int l : lettres) {
            const std::wstring& v = variantes[l];
            s += v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(gen)];
        }
        return s;
    };
    for (int essai = 0; essai < 300; ++essai) {
        std::vector<int> lettres(std::uniform_int_distribution<size_t>(1, 12)(gen));
        for (int& l : lettres) l = std::uniform_int_distribution<int>(0, 9)(gen);
        const std::wstring a = tire(lettres), b = tire(lettres);
        ASSERT_EQ(CHashTableBounce::nStringLogiqueCompare(a.c_str(), b.c_str()), 0);
        ASSERT_EQ(CHashTableBounce::dwStringLogiqueHashVal(a.c_str()),
                  CHashTableBounce::dwStringLogiqueHashVal(b.c_str()));
    }

    std::wstring sLong, sPlie;
    for (int i = 0; i < 400; ++i) {
        sLong += i % 2 ? L"\u00e9" : L"b";
        sPlie += i % 2 ? L"E" : L"B";
    }
    // Taken while memory is available, and checked against the folded text, before the same call
    // is repeated with its allocation refused.
    const uint32_t h = CHashTableBounce::dwStringLogiqueHashVal(sLong.c_str());
    EXPECT_EQ(h, dwDjb(sPlie));
    XMALLOC_EchoueProchains(1);
    // A non-fatal check, so the reset on the next line runs even when it fails and later tests can
    // allocate again.
    EXPECT_EQ(CHashTableBounce::dwStringLogiqueHashVal(sLong.c_str()), h);
    XMALLOC_EchoueProchains(0);
}

// A pooled table with the logical-name functions finds a key under any of
// its spellings.
TEST_F(NomLogique, TableKeyedByLogicalNames) {
    CHashTableBounce t(7);
    // Compare and hash are replaced together and before the first addition: equal names must also
    // land in the same bucket to be found.
    t.SetCmp(CHashTableBounce::nStringLogiqueCompare);
    t.SetHashVal(CHashTableBounce::dwStringLogiqueHashVal);
    static const wchar_t* const noms[] = {L"FEN_Main.BTN_OK", L"\u00c9l\u00e9ment", L"Colonne_1"};
    for (const wchar_t* psz : noms) ASSERT_TRUE(t.bAddElement(psz, const_cast<wchar_t*>(psz)));
    void* v = nullptr;
    const void* k = nullptr;
    ASSERT_TRUE(t.bGetElement(L"fen_main.btn_ok", &v, &k));
    EXPECT_EQ(v, noms[0]);
    ASSERT_TRUE(t.bGetElement(L"ELEMENT", &v, &k));
    // The key returned is the stored pointer with its original accents, not the spelling used for
    // the search.
    EXPECT_EQ(k, noms[1]);
    EXPECT_FALSE(t.bGetElement(L"Colonne_2", &v, &k));
}
