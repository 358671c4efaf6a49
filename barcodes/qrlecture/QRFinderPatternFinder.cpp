/*
 * Scans a black matrix row by row for five runs in the finder ratio, confirms each hit down its
 * column and again along its row, and keeps the confirmed centres in one shared list. That list
 * steers the scan itself: two repeated centres allow one jump over rows, and three that form a
 * nearly exact triangle can end it. Selection then cuts the list to three entries, and the
 * ordering step names the corners. eFind has to run before the cross checks, because it sets the
 * image they read; selection and ordering need only the list.
 */
#include "barcodes/qrlecture/QRFinderPatternFinder.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "barcodes/qrlecture/detail/NaN.h"

namespace {
// Pictures under 285 rows would get a step of 0 to 2 from H / 95, and a step of 0 would never
// advance the scan.
constexpr int MIN_SKIP = 3;
// Candidates tried as corners of the symbol, and the distortion allowed.
constexpr size_t MAX_TRIANGLE = 12;
constexpr double DISTORSION_MAX = 0.5;
// The scan stops early only on a nearly exact triangle: a run of the data
// can stand almost square with two true patterns (10 % off seen), and then
// the third true one would never be reached.
constexpr double DISTORSION_ARRET = 0.05;

float fDistance(const CQRFinderPattern& a, const CQRFinderPattern& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// The centre of the last run of five, from the column or row just past it.
float fCenterFromEnd(const int* counts, int end) {
    // Runs 2, 2, 6, 2, 2 that start at 20 end at 34: 34 - 2 - 2 = 30 is the end of the middle run,
    // and half of its 6 cells back gives 27.
    return static_cast<float>(end - counts[4] - counts[3]) - counts[2] / 2.0f;
}
}  // namespace

// ---- Comparators ----

int CQRFurthestFromAverageComparator::vnCompare(const void* a, const void* b) {
    const float da = std::fabs(static_cast<const CQRFinderPattern*>(a)->fModuleSize - m_fAverage);
    const float db = std::fabs(static_cast<const CQRFinderPattern*>(b)->fModuleSize - m_fAverage);
    // Furthest first, so that erasing from the front of the sorted list meets the worst outliers
    // first.
    return da > db ? -1 : da == db ? 0 : 1;
}

int CQRCenterComparator::vnCompare(const void* a, const void* b) {
    const auto* pa = static_cast<const CQRFinderPattern*>(a);
    const auto* pb = static_cast<const CQRFinderPattern*>(b);
    // More sightings win outright; closeness to the average module size only breaks ties.
    if (pb->nCount != pa->nCount) return pb->nCount - pa->nCount;
    const float da = std::fabs(pa->fModuleSize - m_fAverage);
    const float db = std::fabs(pb->fModuleSize - m_fAverage);
    return da < db ? -1 : da == db ? 0 : 1;
}

// ---- Ordering ----

void CQRFinderPatternInfo::OrderBestPatterns() {
    CQRFinderPattern p[3] = {clBottomLeft, clTopLeft, clTopRight};
    const float d01 = fDistance(p[0], p[1]), d12 = fDistance(p[1], p[2]), d02 = fDistance(p[0], p[2]);
    CQRFinderPattern a, b, c;  // a top-left, b and c the two others
    // The centre that is not on the longest side becomes b. With (0,100), (0,0), (100,0) the sides
    // are d01 = 100, d12 = 100, d02 = 141, so the second branch takes p[1] = (0,0).
    if (d12 >= d01 && d12 >= d02) {
        b = p[0];
        a = p[1];
        c = p[2];
    } else if (d02 >= d12 && d02 >= d01) {
        b = p[1];
        a = p[0];
        c = p[2];
    } else {
        b = p[2];
        a = p[0];
        c = p[1];
    }
    // b is top-left here (Q), a is P, c is R.
    const double cross = static_cast<double>(c.x - b.x) * (a.y - b.y) - static_cast<double>(c.y - b.y) * (a.x - b.x);
    // y grows with the row number, so a = (0,100), b = (0,0), c = (100,0) gives +10000 and stays;
    // with a and c exchanged it gives -10000 and they are swapped back.
    if (cross < 0) std::swap(a, c);
    clBottomLeft = a;
    clTopLeft = b;
    clTopRight = c;
}

// ---- Ratio test and cross checks ----

bool CQRFinderPatternFinder::__bFoundPatternCross(const int* counts) {
    // Works in 1/256 of a cell to avoid fractions. Runs 2, 2, 6, 2, 2 give unit 512 and tolerance
    // 256: each thin run must lie strictly between 1 and 3 cells, the middle one strictly between
    // 3 and 9.
    int64_t total = 0;
    for (int i = 0; i < 5; ++i) {
        if (counts[i] == 0) return false;
        total += counts[i];
    }
    // Seven modules need at least seven cells; five non-empty runs can add up to only 5 or 6.
    if (total < 7) return false;
    const int64_t unit = (total << 8) / 7;
    const int64_t tol = unit / 2;
    return std::llabs(unit - (static_cast<int64_t>(counts[0]) << 8)) < tol &&
           std::llabs(unit - (static_cast<int64_t>(counts[1]) << 8)) < tol &&
           std::llabs(3 * unit - (static_cast<int64_t>(counts[2]) << 8)) < 3 * tol &&
           std::llabs(unit - (static_cast<int64_t>(counts[3]) << 8)) < tol &&
           std::llabs(unit - (static_cast<int64_t>(counts[4]) << 8)) < tol;
}

// Walks up from fromRow through the middle, light and dark runs, then down from the next row, so
// both halves of the middle run add up in c[2]. maxRun, the middle run of the row scan, bounds the
// four outer runs, and scanTotal is the width the column is compared with.
float CQRFinderPatternFinder::__fCrossCheckVertical(int fromRow, int cx, int maxRun, int scanTotal) const {
    const CQRBitMatrix* img = m_pclImage;
    const int H = img->nGetHeight();
    if (fromRow < 0 || fromRow >= H || cx < 0 || cx >= img->nGetWidth()) return NaN;
    int c[5] = {0, 0, 0, 0, 0};
    int i = fromRow;
    while (i >= 0 && img->bGet(cx, i)) {
        c[2]++;
        i--;
    }
    // A middle run that touches the top border has no light ring above it. The outer dark run may
    // touch the border, which is why no such test follows the c[0] loop.
    if (i < 0) return NaN;
    while (i >= 0 && !img->bGet(cx, i) && c[1] <= maxRun) {
        c[1]++;
        i--;
    }
    if (i < 0 || c[1] > maxRun) return NaN;
    while (i >= 0 && img->bGet(cx, i) && c[0] <= maxRun) {
        c[0]++;
        i--;
    }
    if (c[0] > maxRun) return NaN;
    i = fromRow + 1;
    while (i < H && img->bGet(cx, i)) {
        c[2]++;
        i++;
    }
    if (i == H) return NaN;
    while (i < H && !img->bGet(cx, i) && c[3] < maxRun) {
        c[3]++;
        i++;
    }
    if (i == H || c[3] >= maxRun) return NaN;
    while (i < H && img->bGet(cx, i) && c[4] < maxRun) {
        c[4]++;
        i++;
    }
    if (c[4] >= maxRun) return NaN;
    const int64_t total = static_cast<int64_t>(c[0]) + c[1] + c[2] + c[3] + c[4];
    // The height must differ from the scanned width by less than 40 %: for a width of 14, a
    // difference of 5 passes (25 < 28) and one of 6 fails (30 >= 28).
    if (5 * std::llabs(total - scanTotal) >= 2 * static_cast<int64_t>(scanTotal)) return NaN;
    return __bFoundPatternCross(c) ? fCenterFromEnd(c, i) : NaN;
}

float CQRFinderPatternFinder::__fCrossCheckHorizontal(int fromColumn, int cy, int maxRun, int scanTotal) const {
    const CQRBitMatrix* img = m_pclImage;
    const int W = img->nGetWidth();
    if (fromColumn < 0 || fromColumn >= W || cy < 0 || cy >= img->nGetHeight()) return NaN;
    int c[5] = {0, 0, 0, 0, 0};
    int j = fromColumn;
    while (j >= 0 && img->bGet(j, cy)) {
        c[2]++;
        j--;
    }
    if (j < 0) return NaN;
    while (j >= 0 && !img->bGet(j, cy) && c[1] <= maxRun) {
        c[1]++;
        j--;
    }
    if (j < 0 || c[1] > maxRun) return NaN;
    while (j >= 0 && img->bGet(j, cy) && c[0] <= maxRun) {
        c[0]++;
        j--;
    }
    if (c[0] > maxRun) return NaN;
    j = fromColumn + 1;
    while (j < W && img->bGet(j, cy)) {
        c[2]++;
        j++;
    }
    if (j == W) return NaN;
    while (j < W && !img->bGet(j, cy) && c[3] < maxRun) {
        c[3]++;
        j++;
    }
    if (j == W || c[3] >= maxRun) return NaN;
    while (j < W && img->bGet(j, cy) && c[4] < maxRun) {
        c[4]++;
        j++;
    }
    if (c[4] >= maxRun) return NaN;
    const int64_t total = static_cast<int64_t>(c[0]) + c[1] + c[2] + c[3] + c[4];
    // Tighter than the column check, as this run lies in the same direction as the scan: less than
    // 20 %, so for 14 a difference of 2 passes and 3 fails.
    if (5 * std::llabs(total - scanTotal) >= scanTotal) return NaN;
    return __bFoundPatternCross(c) ? fCenterFromEnd(c, j) : NaN;
}

// i is the scanned row and j the column just past the fifth run. The rough x picks the column for
// the vertical check, whose y then picks the row for the horizontal one, which replaces x. True
// means the sighting was counted, as a new entry or on an existing one.
bool CQRFinderPatternFinder::__bHandlePossibleCenter(const int* counts, int i, int j) {
    const int total = counts[0] + counts[1] + counts[2] + counts[3] + counts[4];
    float cx = fCenterFromEnd(counts, j);
    const float cy = __fCrossCheckVertical(i, static_cast<int>(cx), counts[2], total);
    if (!std::isfinite(cy)) return false;
    cx = __fCrossCheckHorizontal(static_cast<int>(cx), static_cast<int>(cy), counts[2], total);
    if (!std::isfinite(cx)) return false;
    const float size = total / 7.0f;
    for (CQRFinderPattern& p : m_tabPossibleCenters) {
        if (std::fabs(cy - p.y) <= size && std::fabs(cx - p.x) <= size) {
            const float d = std::fabs(size - p.fModuleSize);
            // The same pattern if the centres are within one module on both axes and the sizes
            // differ by at most 1 or by at most the stored size: 6 still joins a stored 3, 6.5
            // does not.
            if (d <= 1.0f || d / p.fModuleSize <= 1.0f) {
                // Only the count changes; position and size remain those of the first sighting.
                p.nCount++;
                return true;
            }
        }
    }
    CQRFinderPattern n;
    n.x = cx;
    n.y = cy;
    n.fModuleSize = size;
    n.nCount = 1;
    m_tabPossibleCenters.push_back(n);
    return true;
}

// Decides whether the scan may stop: at least three centres seen twice, three of them in a nearly
// exact triangle, and little spread in module size over the whole list.
bool CQRFinderPatternFinder::__bHaveMultiplyConfirmedCenters() const {
    const size_t n = m_tabPossibleCenters.size();
    if (n == 0) return false;
    int nConfirmes = 0;
    float fSomme = 0;
    for (const CQRFinderPattern& p : m_tabPossibleCenters)
        if (p.nCount >= 2) {
            nConfirmes++;
            fSomme += p.fModuleSize;
        }
    if (nConfirmes < 3) return false;
    // Three confirmed patterns that cannot be the corners of one symbol (a
    // pattern-like run of the data among them) are no reason to stop.
    bool bTriangle = false;
    const size_t nMax = std::min<size_t>(n, MAX_TRIANGLE);
    for (size_t i = 0; i < nMax && !bTriangle; ++i)
        for (size_t j = i + 1; j < nMax && !bTriangle; ++j)
            for (size_t k = j + 1; k < nMax && !bTriangle; ++k) {
                const CQRFinderPattern &a = m_tabPossibleCenters[i], &b = m_tabPossibleCenters[j],
                                       &c = m_tabPossibleCenters[k];
                bTriangle = a.nCount >= 2 && b.nCount >= 2 && c.nCount >= 2 && s_dDistorsion(a, b, c) < DISTORSION_ARRET;
            }
    if (!bTriangle) return false;
    // The sum covers confirmed centres but the divisor counts all, so single sightings keep the
    // scan going: three confirmed of size 4 and one unconfirmed of 4 give an average of 3 and a
    // spread of 4, above the limit of 0.6.
    const float fMoyenne = fSomme / static_cast<float>(n);
    float fEcart = 0;
    for (const CQRFinderPattern& p : m_tabPossibleCenters) fEcart += std::fabs(p.fModuleSize - fMoyenne);
    return fEcart <= 0.05f * fSomme;
}

int CQRFinderPatternFinder::__nFindRowSkip() {
    if (m_tabPossibleCenters.size() < 2) return 0;
    const CQRFinderPattern* pPremier = nullptr;
    for (const CQRFinderPattern& p : m_tabPossibleCenters) {
        if (p.nCount < 2) continue;
        if (!pPremier) {
            pPremier = &p;
            continue;
        }
        // Set for the first confirmed pair even if the jump turns out too small; from then on
        // eFind asks for the stop test instead of a jump.
        m_bHasSkipped = true;
        // Centres (20,20) and (120,20) give (100 - 0) / 2 = 50 rows. A pair further apart in y
        // than in x gives a negative value, which eFind does not use.
        const float f = (std::fabs(pPremier->x - p.x) - std::fabs(pPremier->y - p.y)) / 2;
        // Finite: both centres come from the picture.
        return static_cast<int>(f);
    }
    return 0;
}

int CQRFinderPatternFinder::__nGetTableauChercheX(float x, int from) const {
    // Exact float equality is intended: only centres computed to the same value match. A negative
    // from counts as 0.
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(m_tabPossibleCenters.size()); ++i)
        if (m_tabPossibleCenters[i].x == x) return i;
    return -1;
}

int CQRFinderPatternFinder::__nGetTableauChercheY(float y, int from) const {
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(m_tabPossibleCenters.size()); ++i)
        if (m_tabPossibleCenters[i].y == y) return i;
    return -1;
}

void CQRFinderPatternFinder::__InsertionSortPossibleCenters(IQRComparator* comparator) {
    std::vector<CQRFinderPattern>& t = m_tabPossibleCenters;
    for (size_t i = 1; i < t.size(); ++i) {
        const CQRFinderPattern e = t[i];
        size_t j = i;
        // Only strictly greater entries move, so equal candidates keep their order.
        while (j > 0 && comparator->vnCompare(&t[j - 1], &e) > 0) {
            t[j] = t[j - 1];
            --j;
        }
        t[j] = e;
    }
}

// Narrows the list in stages, each one run only while more than three remain: module size
// outliers, an exactly upright triple, then the best triangle. A list of exactly three is taken
// without a geometric test. The info fields are filled in list order, so they name the right
// corners only after OrderBestPatterns.
EQRCodeEngineError CQRFinderPatternFinder::__eSelectBestPatterns(CQRFinderPatternInfo* info) {
    std::vector<CQRFinderPattern>& t = m_tabPossibleCenters;
    if (t.size() < 3) return QRERR_NON_TROUVE;
    if (t.size() > 3) {
        float fSomme = 0, fCarres = 0;
        for (const CQRFinderPattern& p : t) {
            fSomme += p.fModuleSize;
            fCarres += p.fModuleSize * p.fModuleSize;
        }
        const float n = static_cast<float>(t.size());
        const float fMoyenne = fSomme / n;
        const float fVariance = fCarres / n - fMoyenne * fMoyenne;
        // Rounding can push the variance of nearly equal sizes just below zero, and the root would
        // then be NaN.
        const float fEcart = fVariance > 0 ? std::sqrt(fVariance) : 0.0f;
        CQRFurthestFromAverageComparator clLoin(fMoyenne);
        __InsertionSortPossibleCenters(&clLoin);
        // Sizes 4, 4, 4, 4, 9 have average 5 and deviation 2, so the limit is max(1, 2) = 2: the 9
        // goes, the 4s stay.
        const float fLimite = std::max(0.2f * fMoyenne, fEcart);
        // Stops at three, which are then the ones closest to the average thanks to the sort. After
        // an erase the next entry slides into place i, so i must not advance.
        for (size_t i = 0; i < t.size() && t.size() > 3;) {
            if (std::fabs(t[i].fModuleSize - fMoyenne) > fLimite)
                t.erase(t.begin() + static_cast<long>(i));
            else
                ++i;
        }
    }
    if (t.size() > 3) {
        // An upright symbol: a partner with exactly the first one's x and
        // another with exactly its y.
        const CQRFinderPattern f = t[0];
        // The search from 0 finds the first entry itself, hence the second search from 1; -1 means
        // no partner.
        int ix = __nGetTableauChercheX(f.x, 0);
        if (ix == 0) ix = __nGetTableauChercheX(f.x, 1);
        int iy = __nGetTableauChercheY(f.y, 0);
        if (iy == 0) iy = __nGetTableauChercheY(f.y, 1);
        // Only when the three can be the corners of one symbol: a run of
        // the data in line with a pattern is no partner.
        if (ix > 0 && iy > 0 && ix != iy && s_dDistorsion(f, t[ix], t[iy]) < DISTORSION_MAX) {
            // Copied out first, because assign overwrites the elements that ix and iy refer to.
            const CQRFinderPattern px = t[ix], py = t[iy];
            t.assign({f, px, py});
        }
    }
    if (t.size() > 3) {
        float fSomme = 0;
        for (const CQRFinderPattern& p : t) fSomme += p.fModuleSize;
        // The most often seen come first, so that the limit of MAX_TRIANGLE drops the weakest
        // candidates.
        CQRCenterComparator clCentre(fSomme / static_cast<float>(t.size()));
        __InsertionSortPossibleCenters(&clCentre);
        __ChoisitTriangle();
        t.resize(3);
    }
    info->clBottomLeft = t[0];
    info->clTopLeft = t[1];
    info->clTopRight = t[2];
    return QRERR_OK;
}

double CQRFinderPatternFinder::s_dDistorsion(const CQRFinderPattern& a, const CQRFinderPattern& b,
                                             const CQRFinderPattern& c) {
    const CQRFinderPattern* p[3] = {&a, &b, &c};
    const float fMin = std::min({a.fModuleSize, b.fModuleSize, c.fModuleSize});
    const float fMax = std::max({a.fModuleSize, b.fModuleSize, c.fModuleSize});
    // Written as a negation so that a NaN size is refused too. 1e30 lies above both distortion
    // limits, so such a triple is never chosen.
    if (!(fMax <= 1.4f * fMin)) return 1e30;
    double d[3];
    for (int i = 0; i < 3; ++i) {
        const double dx = p[i]->x - p[(i + 1) % 3]->x, dy = p[i]->y - p[(i + 1) % 3]->y;
        d[i] = dx * dx + dy * dy;
    }
    // Sorted squares 100, 121, 221 give (|221 - 242| + |221 - 200|) / 221 = 0.19: good enough for
    // the selection, too distorted to stop the scan early.
    std::sort(d, d + 3);
    // Finder centres at least seven modules apart (the patterns do not overlap).
    if (!(d[0] >= 49.0 * fMin * fMin)) return 1e30;
    // A right isosceles triangle: the longest squared side is twice each of
    // the others.
    return (std::fabs(d[2] - 2 * d[1]) + std::fabs(d[2] - 2 * d[0])) / d[2];
}

// Expects at least three entries. With 12 candidates it compares 220 triples.
void CQRFinderPatternFinder::__ChoisitTriangle() {
    std::vector<CQRFinderPattern>& t = m_tabPossibleCenters;
    const int n = static_cast<int>(std::min<size_t>(t.size(), MAX_TRIANGLE));
    int best[3] = {0, 1, 2};
    double dMeilleur = DISTORSION_MAX;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k) {
                const double d = s_dDistorsion(t[i], t[j], t[k]);
                // Strictly smaller, so on a tie the earlier triple wins, which has the more often
                // seen candidates in front.
                if (d < dMeilleur) {
                    dMeilleur = d;
                    best[0] = i;
                    best[1] = j;
                    best[2] = k;
                }
            }
    const CQRFinderPattern a = t[best[0]], b = t[best[1]], c = t[best[2]];
    // Former entries 0 to 2 that were not chosen are lost here; the caller cuts the list to three
    // right after.
    t[0] = a;
    t[1] = b;
    t[2] = c;
}

EQRCodeEngineError CQRFinderPatternFinder::eFind(CQRFinderPatternInfo* info, const CQRBitMatrix* image) {
    m_pclImage = image;
    m_bHasSkipped = false;
    m_tabPossibleCenters.clear();
    const int H = image->nGetHeight(), W = image->nGetWidth();
    // 950 rows give a step of 10, starting at row 9. The step shrinks once a pattern has been
    // confirmed.
    int iSkip = H / 95;
    if (iSkip < MIN_SKIP) iSkip = MIN_SKIP;
    bool bDone = false;
    int c[5];
    for (int i = iSkip - 1; i < H && !bDone; i += iSkip) {
        c[0] = c[1] = c[2] = c[3] = c[4] = 0;
        // Even states count dark runs, odd ones light runs. A row that begins light goes straight
        // to state 1 with c[0] = 0, which the ratio test refuses.
        int state = 0;
        for (int j = 0; j < W; ++j) {
            if (image->bGet(j, i)) {
                if (state & 1) state++;
                c[state]++;
            } else if (state & 1) {
                c[state]++;
            } else if (state == 4) {
                // A light cell after the fifth run closes the group, and j is then the column just
                // past it, as the centre formula needs.
                if (__bFoundPatternCross(c) && __bHandlePossibleCenter(c, i, j)) {
                    iSkip = 2;
                    if (m_bHasSkipped) {
                        bDone = __bHaveMultiplyConfirmedCenters();
                    } else {
                        const int nSaut = __nFindRowSkip();
                        if (nSaut > c[2]) {
                            // The loop adds iSkip = 2 again, so the net move is nSaut - c[2]: a
                            // jump of 50 with a middle run of 6 advances 44 rows. Setting j ends
                            // the row, and the counts cleared below keep the test after the loop
                            // from firing.
                            i += nSaut - c[2] - 2;
                            j = W - 1;
                        }
                    }
                    state = 0;
                    c[0] = c[1] = c[2] = c[3] = c[4] = 0;
                } else {
                    // The last three runs may begin the next pattern: 1, 1, 2, 2, 6 becomes 2, 2,
                    // 6 plus the current light cell as the first of the fourth run.
                    c[0] = c[2];
                    c[1] = c[3];
                    c[2] = c[4];
                    c[3] = 1;
                    c[4] = 0;
                    state = 3;
                }
            } else {
                c[++state]++;
            }
        }
        // A pattern that reaches the right border has no light cell to close it, so it is tested
        // here with W as its end. If the row ended in a light run, c[4] is 0 and the test fails.
        if (__bFoundPatternCross(c) && __bHandlePossibleCenter(c, i, W)) {
            iSkip = c[0];
            if (m_bHasSkipped) bDone = __bHaveMultiplyConfirmedCenters();
        }
    }
    const EQRCodeEngineError e = __eSelectBestPatterns(info);
    if (e != QRERR_OK) return e;
    info->OrderBestPatterns();
    return QRERR_OK;
}
