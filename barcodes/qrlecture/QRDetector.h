// The second step of QR detection: from the three finder centres, the module
// size, the dimension and the provisional version, the bottom-right
// alignment pattern near its expected place, the perspective transform from
// module to picture coordinates, and the sampled symbol (one bit a module).
// Coordinates that are not finite or lie outside the picture are refused
// (-32) before any conversion to integers.
#pragma once
#include <vector>

#include "barcodes/qr/QRBitMatrix.h"
#include "barcodes/qr/QRCodeEngine.h"
#include "barcodes/qrlecture/QRFinderPatternFinder.h"

// What the detector hands to the decoder: bottom-left, top-left and
// top-right finder centres (then the alignment centre when found), and the
// sampled symbol.
class CQRDetectorResult {
public:
    std::vector<CQRResultPoint> tabPoints;
    CQRBitMatrix clBits;
};

struct CQRAlignmentPattern {
    float x = 0;
    float y = 0;
    float fModuleSize = 0;
};

class CQRAlignmentPatternFinder {
public:
    CQRAlignmentPatternFinder(const CQRBitMatrix* image, int left, int top, int width, int height, float unit)
        : m_pclImage(image), m_nLeft(left), m_nTop(top), m_nWidth(width), m_nHeight(height), m_fUnit(unit) {}
    bool bFind(CQRAlignmentPattern* pattern);

    bool __bFoundPatternCross(const int* counts) const;
    float __fCrossCheckVertical(int fromRow, int cx, int maxRun, int scanTotal) const;
    bool __bHandlePossibleCenter(CQRAlignmentPattern* pattern, const int* counts, int i, int j);

private:
    const CQRBitMatrix* m_pclImage;
    std::vector<CQRAlignmentPattern> m_tabPossibleCenters;
    int m_nLeft, m_nTop, m_nWidth, m_nHeight;
    float m_fUnit;
};

// Maps (x, y) to ((a11 x + a21 y + a31) / w, (a12 x + a22 y + a32) / w),
// w = a13 x + a23 y + a33.
class CQRPerspectiveTransform {
public:
    CQRPerspectiveTransform() = default;
    CQRPerspectiveTransform(float a11, float a21, float a31, float a12, float a22, float a32, float a13, float a23,
                            float a33) {
        Set(a11, a21, a31, a12, a22, a32, a13, a23, a33);
    }
    void Set(float a11, float a21, float a31, float a12, float a22, float a32, float a13, float a23, float a33);

    static void s_QuadrilateralToQuadrilateral(CQRPerspectiveTransform* result, float x0, float y0, float x1, float y1,
                                               float x2, float y2, float x3, float y3, float X0, float Y0, float X1,
                                               float Y1, float X2, float Y2, float X3, float Y3);
    static void s_SquareToQuadrilateral(CQRPerspectiveTransform* result, float x0, float y0, float x1, float y1,
                                        float x2, float y2, float x3, float y3);
    static void s_QuadrilateralToSquare(CQRPerspectiveTransform* result, float x0, float y0, float x1, float y1,
                                        float x2, float y2, float x3, float y3);
    static void s_BuildAdjoint(CQRPerspectiveTransform* t);
    // b applied first, then a.
    static void s_Times(CQRPerspectiveTransform* result, const CQRPerspectiveTransform& a,
                        const CQRPerspectiveTransform& b);
    // count floats, x and y alternating, in place.
    void TransformPoints(float* points, int count) const;

    // m[row][column]: a11 a12 a13 / a21 a22 a23 / a31 a32 a33.
    float m[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
};

class CQRGridSampler {
public:
    // Samples dimension x dimension modules at their centres; false when a
    // point is not finite or falls outside the picture.
    static bool bSampleGrid(CQRBitMatrix* bits, const CQRBitMatrix* image, int dimension,
                            const CQRPerspectiveTransform* transform);
    // Moves end points one pixel outside the picture onto its edge; false
    // for a point further out or not finite.
    static bool __bCheckAndNudgePoints(const CQRBitMatrix* image, float* points, int count);
};

class CQRDetector {
public:
    EQRCodeEngineError eDetect(CQRDetectorResult* result, const CQRBitMatrix* image);

    EQRCodeEngineError __eProcessFinderPatternInfo(CQRDetectorResult* result, const CQRFinderPatternInfo* info);
    float __fCalculateModuleSize(const CQRResultPoint& topLeft, const CQRResultPoint& topRight,
                                 const CQRResultPoint& bottomLeft) const;
    float __fCalculateModuleSizeOneWay(const CQRResultPoint& a, const CQRResultPoint& b) const;
    float __fSizeOfBlackWhiteBlackRunBothWays(int ax, int ay, int bx, int by) const;
    float __fSizeOfBlackWhiteBlackRun(int ax, int ay, int bx, int by) const;
    static EQRCodeEngineError __eComputeDimension(int* dimension, const CQRResultPoint& topLeft,
                                                  const CQRResultPoint& topRight, const CQRResultPoint& bottomLeft,
                                                  float unit);
    bool __bFindAlignmentInRegion(CQRAlignmentPattern* pattern, float size, int ex, int ey, float factor) const;
    static void __CreateTransform(CQRPerspectiveTransform* t, const CQRResultPoint& topLeft,
                                  const CQRResultPoint& topRight, const CQRResultPoint& bottomLeft,
                                  const CQRResultPoint* alignment, int dimension);
    void SetImage(const CQRBitMatrix* image) { m_pclImage = image; }

private:
    const CQRBitMatrix* m_pclImage = nullptr;
};
