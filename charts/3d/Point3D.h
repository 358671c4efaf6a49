// The value types of the charts' 3D engine: a point of three doubles with
// its norm, dot product, triangle normal, tolerant equality and bit-pattern
// hash, and the vertex that 3D objects share between their facets (its own
// position, its camera-space position and its normal, rotated once per
// drawing).
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>

struct CPoint3D {
    double x = 0;
    double y = 0;
    double z = 0;

    CPoint3D() = default;
    CPoint3D(double dX, double dY, double dZ) : x(dX), y(dY), z(dZ) {}

    // Each coordinate differs by strictly less than 1e-5.
    bool operator==(const CPoint3D& b) const {
        return std::fabs(x - b.x) < 1e-5 && std::fabs(y - b.y) < 1e-5 && std::fabs(z - b.z) < 1e-5;
    }
    // The exclusive or of the three 64-bit patterns, folded to 32 bits. It
    // looks at exact bits while equality tolerates 1e-5: points equal within
    // the tolerance but not bit-identical (0.0 and -0.0 too) hash apart.
    uint32_t nGetHash() const {
        uint64_t a, b, c;
        std::memcpy(&a, &x, 8);
        std::memcpy(&b, &y, 8);
        std::memcpy(&c, &z, 8);
        const uint64_t h = a ^ b ^ c;
        return static_cast<uint32_t>(h ^ (h >> 32));
    }
    CPoint3D operator+(const CPoint3D& b) const { return {x + b.x, y + b.y, z + b.z}; }
    CPoint3D operator-(const CPoint3D& b) const { return {x - b.x, y - b.y, z - b.z}; }
    CPoint3D operator*(double d) const { return {x * d, y * d, z * d}; }
};
static_assert(sizeof(CPoint3D) == 24);

inline double dCalculeNorme(const CPoint3D& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }
inline double dProduitScalaire(const CPoint3D& a, const CPoint3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The unnormalised normal of the triangle (p1, p2, p3): (p2 - p1) x (p1 - p3).
inline CPoint3D clCalculeNormale(const CPoint3D& p1, const CPoint3D& p2, const CPoint3D& p3) {
    const CPoint3D u = p2 - p1;
    const CPoint3D v = p1 - p3;
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

// A vertex: its position in its object's coordinates, its position after the
// last world transform, its normal and whether that normal has been rotated
// for the current drawing.
class CSommet {
public:
    CSommet() = default;
    explicit CSommet(const CPoint3D& p) : m_clPosition(p) {}
    CSommet(const CSommet&) = default;
    CSommet& operator=(const CSommet&) = default;
    virtual ~CSommet() = default;

    // Replaces the normal (a vertex shared by several facets keeps the one of
    // the last facet built on it) and marks it as not rotated yet.
    void AjouteNormaleFacette(double dX, double dY, double dZ) {
        m_clNormale = CPoint3D(dX, dY, dZ);
        m_bNormaleMonde = 0;
    }

    CPoint3D m_clPosition;
    CPoint3D m_clPositionMonde;
    CPoint3D m_clNormale;
    int32_t m_bNormaleMonde = 0;
};
