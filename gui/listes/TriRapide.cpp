#include "gui/listes/TriRapide.h"

#include <utility>

namespace {

struct STTri {
    void* pContexte;
    PFN_TRI_COMPARE pfnCompare;
    PFN_TRI_ECHANGE pfnEchange;

    int nCompare(long a, long b) const { return pfnCompare(pContexte, a, b); }
    void Echange(long a, long b) const {
        if (a != b) pfnEchange(pContexte, a, b);
    }
};

// Short ranges: insertion by adjacent exchanges.
void TriInsertion(const STTri& st, long lo, long hi) {
    for (long i = lo + 1; i <= hi; ++i)
        for (long j = i; j > lo && st.nCompare(j - 1, j) > 0; --j) st.Echange(j - 1, j);
}

// Puts the median of lo, mid and hi at lo; then partitions around it and
// answers the pivot's final place. Equal lines stop both scans, so a range
// of equal lines splits in the middle.
long nPartition(const STTri& st, long lo, long hi) {
    const long mid = lo + (hi - lo) / 2;
    if (st.nCompare(mid, lo) < 0) st.Echange(mid, lo);
    if (st.nCompare(hi, lo) < 0) st.Echange(hi, lo);
    if (st.nCompare(hi, mid) < 0) st.Echange(hi, mid);
    // lo <= mid <= hi: the median goes to lo as the pivot.
    st.Echange(lo, mid);
    long i = lo + 1;
    long j = hi;
    for (;;) {
        while (i <= j && st.nCompare(i, lo) < 0) ++i;
        while (i <= j && st.nCompare(j, lo) > 0) --j;
        if (i >= j) break;
        st.Echange(i, j);
        ++i;
        --j;
    }
    st.Echange(lo, j);
    return j;
}

}  // namespace

void TriRapideUser(void* pContexte, long nNb, PFN_TRI_COMPARE pfnCompare, PFN_TRI_ECHANGE pfnEchange) {
    if (nNb < 2 || !pfnCompare || !pfnEchange) return;
    const STTri st{pContexte, pfnCompare, pfnEchange};
    // The smaller side is sorted first by recursion, the larger one by the
    // loop, so the depth stays logarithmic.
    struct STPlage {
        long lo, hi;
    };
    STPlage tabPile[64];
    int nPile = 0;
    tabPile[nPile++] = {0, nNb - 1};
    while (nPile > 0) {
        STPlage p = tabPile[--nPile];
        while (p.hi - p.lo >= 16) {
            const long k = nPartition(st, p.lo, p.hi);
            STPlage gauche{p.lo, k - 1}, droite{k + 1, p.hi};
            if (gauche.hi - gauche.lo > droite.hi - droite.lo) std::swap(gauche, droite);
            // The larger side waits on the stack; the smaller goes on.
            tabPile[nPile++] = droite;
            p = gauche;
        }
        TriInsertion(st, p.lo, p.hi);
    }
}
