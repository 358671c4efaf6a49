#include "gui/listes/TriRapide.h"

#include <cstring>

namespace {

// Pending ranges. Each split pushes its longer part, which is at most as
// long as the range split, and goes on with its shorter part, at most half of
// it: the current range at least halves with every entry pushed above the
// range it came from. Only ranges of 8 elements or more are split, so fewer
// than 62 entries ever wait for any count below 2^64.
constexpr int kTAILLE_PILE_TRI = 64;

// Ranges of this many elements or more are partitioned; shorter ones are
// insertion-sorted.
constexpr int64_t kSEUIL_PARTITION_TRI = 8;

}  // namespace

void TriRapideUser(void* pContexte, int64_t nNb, PFN_TRI_COMPARE pfnCompare, PFN_TRI_ECHANGE pfnEchange) {
    if (nNb < 2 || !pfnCompare || !pfnEchange) return;
    auto Compare = [&](int64_t a, int64_t b) { return pfnCompare(pContexte, a, b); };
    auto Echange = [&](int64_t a, int64_t b) { pfnEchange(pContexte, a, b); };

    struct STPlage {
        int64_t lo, hi;  // [lo, hi)
    };
    STPlage tabPile[kTAILLE_PILE_TRI];
    int nPile = 0;
    int64_t lo = 0, hi = nNb;
    for (;;) {
        while (hi - lo >= kSEUIL_PARTITION_TRI) {
            // The middle element goes to the front, then the median of the
            // second, first and last elements becomes the pivot at lo, with
            // the second element below it and the last above (the sentinels
            // of the scans).
            Echange(lo + (hi - lo) / 2, lo);
            if (Compare(lo + 1, hi - 1) > 0) Echange(lo + 1, hi - 1);
            if (Compare(lo, hi - 1) > 0) Echange(lo, hi - 1);
            if (Compare(lo + 1, lo) > 0) Echange(lo + 1, lo);
            // The bounds on i and j never stop a scan of a consistent
            // comparison (the second and last elements stop it first); they
            // keep an inconsistent one inside the range.
            int64_t i = lo, j = hi - 1;
            for (;;) {
                do ++i;
                while (i < hi && Compare(i, lo) < 0);
                do --j;
                while (j > lo && Compare(j, lo) > 0);
                if (i > j) break;
                Echange(i, j);
            }
            Echange(lo, j);
            // The longer part waits; the shorter one goes on.
            if (j - lo > hi - i) {
                tabPile[nPile++] = {lo, j};
                lo = i;
            } else {
                tabPile[nPile++] = {i, hi};
                hi = j;
            }
        }
        for (int64_t k = lo + 1; k < hi; ++k)
            for (int64_t m = k; m > lo && Compare(m - 1, m) > 0; --m) Echange(m - 1, m);
        if (nPile == 0) break;
        --nPile;
        lo = tabPile[nPile].lo;
        hi = tabPile[nPile].hi;
    }
}

namespace {

// memcmp over the element size.
int nCompareOctets_TRI(size_t nTaille, const void* a, const void* b) { return std::memcmp(a, b, nTaille); }

// Byte by byte.
void EchangeOctets_TRI(size_t nTaille, void* a, void* b) {
    auto* pa = static_cast<unsigned char*>(a);
    auto* pb = static_cast<unsigned char*>(b);
    for (size_t k = 0; k < nTaille; ++k) {
        const unsigned char c = pa[k];
        pa[k] = pb[k];
        pb[k] = c;
    }
}

}  // namespace

void TriRapide(void* pBase, size_t nNb, size_t nTaille, PFN_TRI_COMPARE_OCTETS pfnCompare,
               PFN_TRI_ECHANGE_OCTETS pfnEchange) {
    if (!pBase || nNb < 2 || nTaille == 0 || nNb > SIZE_MAX / nTaille) return;
    if (!pfnCompare) pfnCompare = nCompareOctets_TRI;
    if (!pfnEchange) pfnEchange = EchangeOctets_TRI;
    auto Compare = [&](unsigned char* a, unsigned char* b) { return pfnCompare(nTaille, a, b); };
    auto Permute = [&](unsigned char* a, unsigned char* b) { pfnEchange(nTaille, a, b); };
    // Range lengths in bytes, as size_t: any array that fits in memory.
    const size_t nSeuil = static_cast<size_t>(kSEUIL_PARTITION_TRI) * nTaille;

    struct STPlage {
        unsigned char *lo, *hi;  // [lo, hi)
    };
    STPlage tabPile[kTAILLE_PILE_TRI];
    int nPile = 0;
    unsigned char* lo = static_cast<unsigned char*>(pBase);
    unsigned char* hi = lo + nNb * nTaille;
    for (;;) {
        while (static_cast<size_t>(hi - lo) >= nSeuil) {
            const size_t nElements = static_cast<size_t>(hi - lo) / nTaille;
            unsigned char* const pDernier = hi - nTaille;
            Permute(lo + (nElements / 2) * nTaille, lo);
            if (Compare(lo + nTaille, pDernier) > 0) Permute(lo + nTaille, pDernier);
            if (Compare(lo, pDernier) > 0) Permute(lo, pDernier);
            if (Compare(lo + nTaille, lo) > 0) Permute(lo + nTaille, lo);
            // The scans start at the third element and at the one before the
            // last: the second and the last are already on their sides. The
            // bounds only ever stop the scans of an inconsistent comparison.
            unsigned char* i = lo + nTaille;
            unsigned char* j = pDernier;
            for (;;) {
                do i += nTaille;
                while (i < hi && Compare(i, lo) < 0);
                do j -= nTaille;
                while (j > lo && Compare(j, lo) > 0);
                if (i > j) break;
                Permute(i, j);
            }
            Permute(lo, j);
            if (static_cast<size_t>(j - lo) > static_cast<size_t>(hi - i)) {
                tabPile[nPile++] = {lo, j};
                lo = i;
            } else {
                tabPile[nPile++] = {i, hi};
                hi = j;
            }
        }
        for (unsigned char* k = lo + nTaille; k < hi; k += nTaille)
            for (unsigned char* m = k; m > lo && Compare(m - nTaille, m) > 0; m -= nTaille) Permute(m - nTaille, m);
        if (nPile == 0) break;
        --nPile;
        lo = tabPile[nPile].lo;
        hi = tabPile[nPile].hi;
    }
}
