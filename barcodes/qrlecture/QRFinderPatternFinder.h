// The search for the three finder patterns of a QR Code (the 7 x 7 corner
// squares, read across as dark, light, dark, light, dark in the ratio
// 1:1:3:1:1) in a black matrix: row scan, vertical and horizontal cross
// checks, merging of repeated sightings, choice of the three that belong
// together and their order (bottom-left, top-left, top-right).
#pragma once
#include <vector>

#include "barcodes/qr/QRBitMatrix.h"
#include "barcodes/qr/QRCodeEngine.h"

struct CQRResultPoint {
    float x = 0;
    float y = 0;
};

struct CQRFinderPattern {
    float x = 0;
    float y = 0;
    float fModuleSize = 0;
    int nCount = 1;
    void Set(const CQRFinderPattern& o) { *this = o; }
    CQRResultPoint clPoint() const { return {x, y}; }
};

struct CQRFinderPatternInfo {
    CQRFinderPattern clBottomLeft, clTopLeft, clTopRight;
    // Orders the three in place: the corner opposite the longest side is
    // top-left; the turn from bottom-left to top-right fixes the other two.
    void OrderBestPatterns();
};

class IQRComparator {
public:
    virtual ~IQRComparator() = default;
    // Positive when a must come after b.
    virtual int vnCompare(const void* a, const void* b) = 0;
};

class CQRFurthestFromAverageComparator : public IQRComparator {
public:
    explicit CQRFurthestFromAverageComparator(float average) : m_fAverage(average) {}
    int vnCompare(const void* a, const void* b) override;

private:
    float m_fAverage;
};

class CQRCenterComparator : public IQRComparator {
public:
    explicit CQRCenterComparator(float average) : m_fAverage(average) {}
    int vnCompare(const void* a, const void* b) override;

private:
    float m_fAverage;
};

class CQRFinderPatternFinder {
public:
    // 0 with info filled and ordered, or -32.
    EQRCodeEngineError eFind(CQRFinderPatternInfo* info, const CQRBitMatrix* image);

    // The ratio test of five run lengths.
    static bool __bFoundPatternCross(const int* counts);
    bool __bHandlePossibleCenter(const int* counts, int i, int j);
    // Centre coordinates along a column or a row; NaN when the check fails.
    float __fCrossCheckVertical(int fromRow, int cx, int maxRun, int scanTotal) const;
    float __fCrossCheckHorizontal(int fromColumn, int cy, int maxRun, int scanTotal) const;
    bool __bHaveMultiplyConfirmedCenters() const;
    int __nFindRowSkip();
    EQRCodeEngineError __eSelectBestPatterns(CQRFinderPatternInfo* info);
    void __InsertionSortPossibleCenters(IQRComparator* comparator);
    // Among the first candidates in count order, puts first the three that
    // best form the right isosceles triangle of a symbol's corners (module
    // sizes within 40 %); the order stays when no three do.
    void __ChoisitTriangle();
    // How far three centres are from a right isosceles triangle (0: exactly
    // on one), relative to the longest side; huge for module sizes more
    // than 40 % apart or centres closer than seven modules.
    static double s_dDistorsion(const CQRFinderPattern& a, const CQRFinderPattern& b, const CQRFinderPattern& c);
    int __nGetTableauChercheX(float x, int from) const;
    int __nGetTableauChercheY(float y, int from) const;

    // The candidates in the order found (tests set them directly).
    std::vector<CQRFinderPattern>& tabGetPossibleCenters() { return m_tabPossibleCenters; }

private:
    const CQRBitMatrix* m_pclImage = nullptr;
    bool m_bHasSkipped = false;
    std::vector<CQRFinderPattern> m_tabPossibleCenters;
};
