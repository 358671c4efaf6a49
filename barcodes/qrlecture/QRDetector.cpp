/*
 * Finds a symbol in a bit picture and resamples it to one bit a module. eDetect keeps the picture
 * pointer, gets three finder centres and hands them to __eProcessFinderPatternInfo, which runs the
 * steps in a fixed order: module size, dimension, version, alignment search, transform, sampling.
 * The module size comes first because the dimension, the alignment tolerances and the search
 * windows are all derived from it. A missing alignment pattern is not an error: the fourth corner
 * is then estimated from the three centres. Measurements that cannot be made travel as NaN until a
 * test turns them into a refusal.
 */
#include "barcodes/qrlecture/QRDetector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "barcodes/qr/QRVersion.h"
#include "barcodes/qrlecture/detail/NaN.h"

namespace {
double dDistance(const CQRResultPoint& a, const CQRResultPoint& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
// A float that can be converted to int without leaving the int range.
bool bConvertible(float f) { return std::isfinite(f) && std::fabs(f) < 1.0e9f; }
}  // namespace

// ---- Alignment pattern ----

bool CQRAlignmentPatternFinder::__bFoundPatternCross(const int* counts) const {
    // Each of the three runs (light, dark, light) must lie strictly within half a module of the
    // expected size. With a unit of 4 the tolerance is 2, so runs of 3, 4 and 5 pass while 2 and 6
    // fail. An empty run fails for any positive unit.
    const float fTol = m_fUnit / 2.0f;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(m_fUnit - static_cast<float>(counts[i])) >= fTol) return false;
    return true;
}

// Confirms a horizontal hit by measuring the same light-dark-light pattern in column cx, walking
// up and then down from fromRow. Returns the row coordinate of the dark run's middle, or NaN when
// the column does not fit.
float CQRAlignmentPatternFinder::__fCrossCheckVertical(int fromRow, int cx, int maxRun, int scanTotal) const {
    const CQRBitMatrix* img = m_pclImage;
    const int H = img->nGetHeight();
    if (fromRow < 0 || fromRow >= H || cx < 0 || cx >= img->nGetWidth()) return NaN;
    int c[3] = {0, 0, 0};
    int i = fromRow;
    // Each walk stops once its run exceeds maxRun, which bounds the work in large dark or light
    // areas; the test after the loop then tells an overlong run from a normal end.
    while (i >= 0 && img->bGet(cx, i) && c[1] <= maxRun) {
        c[1]++;
        i--;
    }
    // A dark run that reaches the picture's edge has no light run beyond it and is refused. The
    // light runs, in contrast, may end at the edge.
    if (i < 0 || c[1] > maxRun) return NaN;
    while (i >= 0 && !img->bGet(cx, i) && c[0] <= maxRun) {
        c[0]++;
        i--;
    }
    if (c[0] > maxRun) return NaN;
    // The starting row was already counted on the way up, so the downward walk begins one row
    // lower and goes on adding to the same dark count.
    i = fromRow + 1;
    while (i < H && img->bGet(cx, i) && c[1] <= maxRun) {
        c[1]++;
        i++;
    }
    if (i == H || c[1] > maxRun) return NaN;
    while (i < H && !img->bGet(cx, i) && c[2] <= maxRun) {
        c[2]++;
        i++;
    }
    if (c[2] > maxRun) return NaN;
    const int64_t total = static_cast<int64_t>(c[0]) + c[1] + c[2];
    // Integer form of "differs by 40% or more". For a horizontal total of 12, vertical totals from
    // 8 to 16 are accepted: 5 * 4 = 20 is below 24, 5 * 5 = 25 is not.
    if (5 * std::llabs(total - scanTotal) >= 2 * static_cast<int64_t>(scanTotal)) return NaN;
    // i is now one past the lower light run, so i - c[2] is the lower edge of the dark run. Dark
    // rows 10 to 13 followed by four light rows give i = 18, and 18 - 4 - 2 = 12, midway between
    // the edges 10 and 14.
    return __bFoundPatternCross(c) ? static_cast<float>(i - c[2]) - c[1] / 2.0f : NaN;
}

// Returns true only when a second sighting agrees with a stored one; a first sighting is
// remembered and the scan goes on. This keeps a single noisy row from ending the search. j is the
// column just past the last light run, i the row scanned.
bool CQRAlignmentPatternFinder::__bHandlePossibleCenter(CQRAlignmentPattern* pattern, const int* counts, int i,
                                                        int j) {
    const int total = counts[0] + counts[1] + counts[2];
    const float cx = static_cast<float>(j - counts[2]) - counts[1] / 2.0f;
    const float cy = __fCrossCheckVertical(i, static_cast<int>(cx), 2 * counts[1], total);
    if (!std::isfinite(cy)) return false;
    const float size = total / 3.0f;
    for (const CQRAlignmentPattern& p : m_tabPossibleCenters) {
        // Same centre means within one module of the new sighting on both axes. The sizes must
        // also be close: at most one pixel apart, or differing by no more than the stored size.
        // The newer measurement is returned, not an average.
        if (std::fabs(cy - p.y) <= size && std::fabs(cx - p.x) <= size) {
            const float d = std::fabs(size - p.fModuleSize);
            if (d <= 1.0f || d / p.fModuleSize <= 1.0f) {
                *pattern = {cx, cy, size};
                return true;
            }
        }
    }
    m_tabPossibleCenters.push_back({cx, cy, size});
    return false;
}

// Scans the window row by row for light-dark-light runs and stops at the first confirmed centre.
// Candidates accumulate in the object, so a new search area needs a new finder.
bool CQRAlignmentPatternFinder::bFind(CQRAlignmentPattern* pattern) {
    const int nFin = m_nLeft + m_nWidth;
    const int nMilieu = m_nTop + m_nHeight / 2;
    int c[3];
    for (int k = 1; k <= m_nHeight; ++k) {
        // Rows are visited from the middle outwards, since the pattern is expected near the centre
        // of the window. With a height of 4 the offsets from the top are 2, 1, 3, 0: each row
        // once, none outside.
        const int i = (k & 1) ? nMilieu + k / 2 : nMilieu - k / 2;
        c[0] = c[1] = c[2] = 0;
        // Leading light pixels are skipped because the window may cut that run, leaving its true
        // length unknown. c[0] therefore stays 0 for the first dark run, which cannot match; its
        // following light run can still open the next triple.
        int j = m_nLeft;
        while (j < nFin && !m_pclImage->bGet(j, i)) j++;
        int state = 0;
        for (; j < nFin; ++j) {
            if (m_pclImage->bGet(j, i)) {
                if (state == 1) {
                    c[1]++;
                } else if (state == 2) {
                    // A dark pixel after the second light run closes the triple, so it is tested
                    // here, before the counts are shifted.
                    if (__bFoundPatternCross(c) && __bHandlePossibleCenter(pattern, c, i, j)) return true;
                    // The closing light run becomes the opening one of the next triple, and the
                    // current dark pixel is the first of its middle run. Without this overlap,
                    // neighbouring patterns that share a light run would be missed.
                    c[0] = c[2];
                    c[1] = 1;
                    c[2] = 0;
                    state = 1;
                } else {
                    c[++state]++;
                }
            } else {
                if (state == 1) state++;
                c[state]++;
            }
        }
        // The window's end also closes a triple, with nFin as the column past the last run. If the
        // row ended inside a dark run, c[2] is 0 and the test fails.
        if (__bFoundPatternCross(c) && __bHandlePossibleCenter(pattern, c, i, nFin)) return true;
    }
    // No centre was seen twice: the first single sighting, the one nearest the middle row, is
    // taken as a fallback.
    if (m_tabPossibleCenters.empty()) return false;
    *pattern = m_tabPossibleCenters[0];
    return true;
}

// ---- Perspective transform ----

void CQRPerspectiveTransform::Set(float a11, float a21, float a31, float a12, float a22, float a32, float a13,
                                  float a23, float a33) {
    // The arguments arrive column by column (a11, a21, a31 first) while m is indexed by row, hence
    // the crossed order.
    m[0][0] = a11;
    m[0][1] = a12;
    m[0][2] = a13;
    m[1][0] = a21;
    m[1][1] = a22;
    m[1][2] = a23;
    m[2][0] = a31;
    m[2][1] = a32;
    m[2][2] = a33;
}

// Builds the transform taking the unit square's corners (0,0), (1,0), (1,1), (0,1) to points 0, 1,
// 2, 3 in that order. The points must run around the outline, not across it.
void CQRPerspectiveTransform::s_SquareToQuadrilateral(CQRPerspectiveTransform* r, float x0, float y0, float x1,
                                                      float y1, float x2, float y2, float x3, float y3) {
    const float dx3 = x0 - x1 + x2 - x3, dy3 = y0 - y1 + y2 - y3;
    // Both sums are zero exactly when the four points form a parallelogram. The map is then
    // affine, w stays 1, and no division by den is needed.
    if (dx3 == 0.0f && dy3 == 0.0f) {
        r->Set(x1 - x0, x2 - x1, x0, y1 - y0, y2 - y1, y0, 0.0f, 0.0f, 1.0f);
        return;
    }
    const float dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    const float den = dx1 * dy2 - dx2 * dy1;
    const float a13 = (dx3 * dy2 - dx2 * dy3) / den;
    const float a23 = (dx1 * dy3 - dx3 * dy1) / den;
    r->Set(x1 - x0 + a13 * x1, x3 - x0 + a23 * x3, x0, y1 - y0 + a13 * y1, y3 - y0 + a23 * y3, y0, a13, a23, 1.0f);
}

// Replaces the matrix with its adjoint, which serves as the inverse: the two differ by the
// determinant, a common factor that cancels when TransformPoints divides by w.
void CQRPerspectiveTransform::s_BuildAdjoint(CQRPerspectiveTransform* t) {
    const float(&a)[3][3] = t->m;
    float r[3][3];
    // The transpose of the cofactor matrix.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Taking the indices cyclically gives each cofactor its sign, so no explicit minus is
            // needed. The result goes to r first because a refers to the matrix being replaced.
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            r[i][j] = a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0];
        }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t->m[i][j] = r[i][j];
}

void CQRPerspectiveTransform::s_QuadrilateralToSquare(CQRPerspectiveTransform* r, float x0, float y0, float x1,
                                                      float y1, float x2, float y2, float x3, float y3) {
    s_SquareToQuadrilateral(r, x0, y0, x1, y1, x2, y2, x3, y3);
    s_BuildAdjoint(r);
}

void CQRPerspectiveTransform::s_Times(CQRPerspectiveTransform* result, const CQRPerspectiveTransform& a,
                                      const CQRPerspectiveTransform& b) {
    // Points are row vectors, so the transform applied first stands on the left of the product: b
    // times a. The local array lets result be the same object as a or b.
    float r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = b.m[i][0] * a.m[0][j] + b.m[i][1] * a.m[1][j] + b.m[i][2] * a.m[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) result->m[i][j] = r[i][j];
}

void CQRPerspectiveTransform::s_QuadrilateralToQuadrilateral(CQRPerspectiveTransform* result, float x0, float y0,
                                                             float x1, float y1, float x2, float y2, float x3,
                                                             float y3, float X0, float Y0, float X1, float Y1,
                                                             float X2, float Y2, float X3, float Y3) {
    // Goes through the unit square: first quadrilateral to square, then square to second
    // quadrilateral. Corner n of one must correspond to corner n of the other.
    CQRPerspectiveTransform q2s, s2q;
    s_QuadrilateralToSquare(&q2s, x0, y0, x1, y1, x2, y2, x3, y3);
    s_SquareToQuadrilateral(&s2q, X0, Y0, X1, Y1, X2, Y2, X3, Y3);
    s_Times(result, s2q, q2s);
}

void CQRPerspectiveTransform::TransformPoints(float* points, int count) const {
    for (int i = 0; i + 1 < count; i += 2) {
        // Both coordinates are copied first, as the x result overwrites an input the y formula
        // still needs.
        const float x = points[i], y = points[i + 1];
        const float w = m[0][2] * x + m[1][2] * y + m[2][2];
        points[i] = (m[0][0] * x + m[1][0] * y + m[2][0]) / w;
        points[i + 1] = (m[0][1] * x + m[1][1] * y + m[2][1]) / w;
    }
}

// ---- Sampling ----

bool CQRGridSampler::__bCheckAndNudgePoints(const CQRBitMatrix* image, float* points, int count) {
    const int W = image->nGetWidth(), H = image->nGetHeight();
    // One point: the truncated coordinates must lie from -1 to the size
    // (tested on the floats, before any conversion).
    auto bNudge = [&](float* p, bool* pbNudged) {
        if (!std::isfinite(p[0]) || !std::isfinite(p[1])) return false;
        // The bounds are those of truncation: -1.9 becomes -1 and W + 0.9 becomes W, both one
        // pixel out and still correctable.
        if (p[0] <= -2.0f || p[0] >= W + 1.0f || p[1] <= -2.0f || p[1] >= H + 1.0f) return false;
        const int x = static_cast<int>(p[0]), y = static_cast<int>(p[1]);
        *pbNudged = false;
        if (x == -1) {
            p[0] = 0.0f;
            *pbNudged = true;
        } else if (x == W) {
            p[0] = W - 1.0f;
            *pbNudged = true;
        }
        if (y == -1) {
            p[1] = 0.0f;
            *pbNudged = true;
        } else if (y == H) {
            p[1] = H - 1.0f;
            *pbNudged = true;
        }
        return true;
    };
    // Checks inwards from the first point, stopping after the first one that needed no correction;
    // the second loop does the same from the last point. A row of modules maps to a straight line,
    // so its ends are where it leaves the picture first. Points in between are tested by
    // bSampleGrid.
    bool bNudged = true;
    for (int i = 0; i + 1 < count && bNudged; i += 2)
        if (!bNudge(points + i, &bNudged)) return false;
    bNudged = true;
    for (int i = count - 2; i >= 0 && bNudged; i -= 2)
        if (!bNudge(points + i, &bNudged)) return false;
    return true;
}

// Maps and reads the symbol one row of modules at a time. On false, bits may already hold the rows
// sampled so far and must not be used.
bool CQRGridSampler::bSampleGrid(CQRBitMatrix* bits, const CQRBitMatrix* image, int dimension,
                                 const CQRPerspectiveTransform* transform) {
    if (dimension <= 0) return false;
    bits->__ReInit(dimension, dimension);
    std::vector<float> points(2 * static_cast<size_t>(dimension));
    const int W = image->nGetWidth(), H = image->nGetHeight();
    for (int y = 0; y < dimension; ++y) {
        for (int x = 0; x < dimension; ++x) {
            // The half puts the point at the module's centre, furthest from its neighbours. The
            // buffer is refilled for each row because the transform overwrites it.
            points[2 * x] = x + 0.5f;
            points[2 * x + 1] = y + 0.5f;
        }
        transform->TransformPoints(points.data(), 2 * dimension);
        if (!__bCheckAndNudgePoints(image, points.data(), 2 * dimension)) return false;
        for (int x = 0; x < dimension; ++x) {
            const float fx = points[2 * x], fy = points[2 * x + 1];
            // Truncation keeps -1 < f < size inside; NaN fails every test.
            if (!(fx > -1.0f && fx < static_cast<float>(W) && fy > -1.0f && fy < static_cast<float>(H))) return false;
            const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
            if (!image->bContient(ix, iy)) return false;
            if (image->bGet(ix, iy)) bits->Set(x, y);
        }
    }
    return true;
}

// ---- Detector ----

EQRCodeEngineError CQRDetector::eDetect(CQRDetectorResult* result, const CQRBitMatrix* image) {
    // Set before the other steps, which read the picture through this member. The pointer is
    // borrowed: the picture must stay alive while they run.
    m_pclImage = image;
    CQRFinderPatternFinder clFinder;
    CQRFinderPatternInfo info;
    const EQRCodeEngineError e = clFinder.eFind(&info, image);
    if (e != QRERR_OK) return e;
    return __eProcessFinderPatternInfo(result, &info);
}

// Walks a Bresenham line from a finder centre (a) towards b and measures how far the pattern
// extends: dark core, light ring, dark ring. On a clean pattern this is about 3.5 modules.
float CQRDetector::__fSizeOfBlackWhiteBlackRun(int ax, int ay, int bx, int by) const {
    // For steep lines x and y are swapped so that the loop always steps along the longer axis; rx
    // and ry swap them back for reading the picture.
    const bool steep = std::abs(by - ay) > std::abs(bx - ax);
    if (steep) {
        std::swap(ax, ay);
        std::swap(bx, by);
    }
    const int dx = std::abs(bx - ax), dy = std::abs(by - ay);
    int error = (-dx) >> 1;
    const int xstep = ax < bx ? 1 : -1, ystep = ay < by ? 1 : -1;
    int state = 0;
    for (int x = ax, y = ay; x != bx; x += xstep) {
        const int rx = steep ? y : x, ry = steep ? x : y;
        const bool dark = m_pclImage->bGet(rx, ry);
        // State 0 is the dark core, 1 the light ring, 2 the dark ring. Each colour change moves on
        // by one, and state 3 means the walk has left the pattern.
        if (state == 1) {
            if (dark) state++;
        } else if (!dark) {
            state++;
        }
        if (state == 3) {
            // The distance to the first light pixel past the pattern, the
            // same way in both directions.
            const double ddx = x - ax, ddy = y - ay;
            return static_cast<float>(std::sqrt(ddx * ddx + ddy * ddy));
        }
        error += dy;
        if (error > 0) {
            if (y == by) break;
            y += ystep;
            error -= dx;
        }
    }
    // b was reached before the pattern ended, so the whole distance from a to b is returned.
    const double ddx = bx - ax, ddy = by - ay;
    return static_cast<float>(std::sqrt(ddx * ddx + ddy * ddy));
}

// Measures the full width of the pattern at a, about seven modules, by adding the walk towards b
// and the walk in the opposite direction.
float CQRDetector::__fSizeOfBlackWhiteBlackRunBothWays(int ax, int ay, int bx, int by) const {
    float r = __fSizeOfBlackWhiteBlackRun(ax, ay, bx, by);
    const int W = m_pclImage->nGetWidth(), H = m_pclImage->nGetHeight();
    float scale = 1.0f;
    // The opposite end is b mirrored through a. When it falls outside the picture it is pulled
    // back to the edge and the other coordinate shortened by the same fraction, keeping the
    // direction. With ax = 10 and bx = 40, mx is -20, the scale 10/30, and y moves only a third as
    // far.
    int mx = ax - (bx - ax);
    if (mx < 0) {
        scale = static_cast<float>(ax) / static_cast<float>(ax - mx);
        mx = 0;
    } else if (mx >= W) {
        scale = static_cast<float>(W - 1 - ax) / static_cast<float>(mx - ax);
        mx = W - 1;
    }
    int my = static_cast<int>(static_cast<float>(ay) - static_cast<float>(by - ay) * scale);
    scale = 1.0f;
    if (my < 0) {
        scale = static_cast<float>(ay) / static_cast<float>(ay - my);
        my = 0;
    } else if (my >= H) {
        scale = static_cast<float>(H - 1 - ay) / static_cast<float>(my - ay);
        my = H - 1;
    }
    mx = static_cast<int>(static_cast<float>(ax) + static_cast<float>(mx - ax) * scale);
    // Both walks count the pixel they start on: one pixel off. (A walk to
    // the left that also counted one pixel less made every estimate of an
    // upright symbol one pixel short, 13/14 of the module size: the wrong
    // dimension for symbols of two-pixel modules.)
    r += __fSizeOfBlackWhiteBlackRun(ax, ay, mx, my);
    // Example with two-pixel modules: a pattern on columns 10 to 23 with its centre at 17 gives 24
    // - 17 = 7 one way and 17 - 9 = 8 the other; 15 - 1 = 14, seven modules of two.
    return r - 1.0f;
}

float CQRDetector::__fCalculateModuleSizeOneWay(const CQRResultPoint& a, const CQRResultPoint& b) const {
    if (!bConvertible(a.x) || !bConvertible(a.y) || !bConvertible(b.x) || !bConvertible(b.y)) return NaN;
    const int ax = static_cast<int>(a.x), ay = static_cast<int>(a.y), bx = static_cast<int>(b.x),
              by = static_cast<int>(b.y);
    const float f1 = __fSizeOfBlackWhiteBlackRunBothWays(ax, ay, bx, by);
    const float f2 = __fSizeOfBlackWhiteBlackRunBothWays(bx, by, ax, ay);
    // Each of the two measurements spans seven modules, one at either finder, so their sum divided
    // by 14 is the mean module size.
    return (f1 + f2) / 14.0f;
}

float CQRDetector::__fCalculateModuleSize(const CQRResultPoint& topLeft, const CQRResultPoint& topRight,
                                          const CQRResultPoint& bottomLeft) const {
    return (__fCalculateModuleSizeOneWay(topLeft, topRight) + __fCalculateModuleSizeOneWay(topLeft, bottomLeft)) /
           2.0f;
}

EQRCodeEngineError CQRDetector::__eComputeDimension(int* dimension, const CQRResultPoint& topLeft,
                                                    const CQRResultPoint& topRight,
                                                    const CQRResultPoint& bottomLeft, float unit) {
    // Distances between finder centres in modules; the 0.5 makes the later truncation round to
    // nearest.
    const double fAcross = dDistance(topLeft, topRight) / unit + 0.5;
    const double fDown = dDistance(topLeft, bottomLeft) / unit + 0.5;
    if (!std::isfinite(fAcross) || !std::isfinite(fDown)) return QRERR_NON_TROUVE;
    // Far beyond the largest symbol: no version (checked before converting).
    if (fAcross > 100000.0 || fDown > 100000.0) return QRERR_TROP_LONG;
    const int across = static_cast<int>(fAcross), down = static_cast<int>(fDown);
    // Finder centres lie 3.5 modules inside the symbol at each end, hence the 7. Centres 14
    // modules apart give 21, the smallest symbol.
    int d = ((across + down) >> 1) + 7;
    // Valid dimensions are 21, 25, 29 and so on, with remainder 1 modulo 4. A result of 20 or 22
    // is one off and becomes 21; 23 is two away from both 21 and 25, so it is refused rather than
    // guessed.
    switch (d & 3) {
        case 0: d++; break;
        case 2: d--; break;
        case 3: return QRERR_NON_TROUVE;
        default: break;
    }
    *dimension = d;
    return QRERR_OK;
}

bool CQRDetector::__bFindAlignmentInRegion(CQRAlignmentPattern* pattern, float size, int ex, int ey,
                                           float factor) const {
    const float fAllowance = factor * size;
    if (!bConvertible(fAllowance)) return false;
    const int allowance = static_cast<int>(fAllowance);
    const int W = m_pclImage->nGetWidth(), H = m_pclImage->nGetHeight();
    // The window is clipped to the picture and refused when less than three modules remain on an
    // axis, too little for one light-dark-light pattern. With a module of 3 pixels and a factor of
    // 4 it reaches 12 pixels each way.
    const int left = std::max(0, ex - allowance), right = std::min(W - 1, ex + allowance);
    if (static_cast<float>(right - left) < size * 3.0f) return false;
    const int top = std::max(0, ey - allowance), bottom = std::min(H - 1, ey + allowance);
    if (static_cast<float>(bottom - top) < size * 3.0f) return false;
    CQRAlignmentPatternFinder clFinder(m_pclImage, left, top, right - left, bottom - top, size);
    return clFinder.bFind(pattern);
}

void CQRDetector::__CreateTransform(CQRPerspectiveTransform* t, const CQRResultPoint& topLeft,
                                    const CQRResultPoint& topRight, const CQRResultPoint& bottomLeft,
                                    const CQRResultPoint* alignment, int dimension) {
    // Module coordinate of the far finder centres, 17.5 for a dimension of 21. The alignment
    // centre lies three modules nearer on both axes: 18.5 instead of 21.5 for a dimension of 25.
    const float far = static_cast<float>(dimension) - 3.5f;
    float brX, brY, brModule;
    if (alignment) {
        brX = alignment->x;
        brY = alignment->y;
        brModule = far - 3.0f;
    } else {
        // Without an alignment pattern the fourth corner completes a parallelogram, so perspective
        // distortion is not corrected.
        brX = topRight.x - topLeft.x + bottomLeft.x;
        brY = topRight.y - topLeft.y + bottomLeft.y;
        brModule = far;
    }
    CQRPerspectiveTransform::s_QuadrilateralToQuadrilateral(t, 3.5f, 3.5f, far, 3.5f, brModule, brModule, 3.5f, far,
                                                            topLeft.x, topLeft.y, topRight.x, topRight.y, brX, brY,
                                                            bottomLeft.x, bottomLeft.y);
}

EQRCodeEngineError CQRDetector::__eProcessFinderPatternInfo(CQRDetectorResult* result,
                                                            const CQRFinderPatternInfo* info) {
    const CQRResultPoint tl = info->clTopLeft.clPoint(), tr = info->clTopRight.clPoint(),
                         bl = info->clBottomLeft.clPoint();
    const float unit = __fCalculateModuleSize(tl, tr, bl);
    // Written as a negated comparison so that NaN is refused too, along with modules smaller than
    // one pixel.
    if (!(unit >= 1.0f) || !std::isfinite(unit)) return QRERR_NON_TROUVE;
    int dimension = 0;
    EQRCodeEngineError e = __eComputeDimension(&dimension, tl, tr, bl, unit);
    if (e != QRERR_OK) return e;
    int nVersion = 0;
    e = CQRVersion::s_eGetProvisionalVersionForDimension(&nVersion, dimension);
    if (e != QRERR_OK) return e;
    const CQRVersion clVersion(nVersion);

    CQRAlignmentPattern clAlign;
    bool bAlign = false;
    if (clVersion.nGetAlignementPatternCenterLength() > 0) {
        const float span = static_cast<float>(clVersion.nGetDimensionForVersion() - 7);
        // The expected alignment centre lies on the diagonal from the top-left centre to the
        // estimated fourth corner, three modules short of it on each axis. For a dimension of 25,
        // span is 18 and k is 1 - 3/18, about 0.83.
        const float k = 1.0f - 3.0f / span;
        const float fx = tl.x + k * (tr.x - tl.x + bl.x - tl.x);
        const float fy = tl.y + k * (tr.y - tl.y + bl.y - tl.y);
        if (bConvertible(fx) && bConvertible(fy)) {
            const int ex = static_cast<int>(fx), ey = static_cast<int>(fy);
            // The window grows from 4 to 8 to 16 modules each way, so a pattern close to the
            // estimate is preferred over a lookalike further off.
            for (float f : {4.0f, 8.0f, 16.0f})
                if (__bFindAlignmentInRegion(&clAlign, unit, ex, ey, f)) {
                    bAlign = true;
                    break;
                }
        }
    }
    const CQRResultPoint ptAlign{clAlign.x, clAlign.y};
    CQRPerspectiveTransform clTransform;
    __CreateTransform(&clTransform, tl, tr, bl, bAlign ? &ptAlign : nullptr, dimension);
    // Refusals before this point leave result untouched. From here on the old contents are gone,
    // and the points are filled in only after sampling succeeds.
    result->tabPoints.clear();
    result->clBits.__ReInit(0, 0);
    if (!CQRGridSampler::bSampleGrid(&result->clBits, m_pclImage, dimension, &clTransform)) return QRERR_NON_TROUVE;
    result->tabPoints = {bl, tl, tr};
    if (bAlign) result->tabPoints.push_back(ptAlign);
    return QRERR_OK;
}
