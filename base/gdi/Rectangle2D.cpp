#include "base/gdi/Rectangle2D.h"

#include <algorithm>
#include <cmath>

#include "base/errors/XError.h"
#include "base/serial/KVBufferMark.h"
#include "base/strings/Tstring.h"

namespace {

constexpr uint32_t kVersionGeometrie = 1;
// The module's error for a record cut short (consumed, size).
constexpr unsigned kErreurTailleBloc = 10011;

int32_t nArrondi(double d) { return int32_t(std::floor(d + 0.5)); }

// Reads the marked section of nNb 32-bit values after the version into
// anValeurs. Cut short (the section or the buffer ends first): false with
// error 10011 (bytes needed, bytes there) and the reader at the section's
// end, which is at most the buffer's end and never before the length word's
// end.
bool bLitSection(CKVBuffer& clBuffer, int32_t* anValeurs, int nNb, CXError* pclErreur) {
    const size_t nFin = CKVBufferMark::s_dwReadBeginMark(clBuffer);
    const size_t nBorne = std::min(nFin, clBuffer.nGetSize());
    const size_t nDispo = nBorne > clBuffer.nGetOffset() ? nBorne - clBuffer.nGetOffset() : 0;
    const size_t nBesoin = sizeof(uint32_t) * size_t(1 + nNb);
    if (nDispo < nBesoin) {
        // A length below its own word must not send the reader back.
        CKVBufferMark::s_ReadEndMark(clBuffer, std::max(nFin, clBuffer.nGetOffset()));
        if (pclErreur) pclErreur->Copy(CXErrorModule(kErreurTailleBloc, int(nBesoin), int(nDispo)));
        return false;
    }
    uint32_t nVersion = 0;
    clBuffer >> nVersion;  // version 1 only: every version carries the same fields
    for (int i = 0; i < nNb; ++i) clBuffer >> anValeurs[i];
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
    return true;
}

void EcritSection(CKVBuffer& clBuffer, const int32_t* anValeurs, int nNb) {
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    clBuffer << kVersionGeometrie;
    for (int i = 0; i < nNb; ++i) clBuffer << anValeurs[i];
    CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
}

}  // namespace

// ---- CSize2D ----

void CSize2D::Serialise(CKVBuffer& clBuffer) const {
    const int32_t an[2] = {cx, cy};
    EcritSection(clBuffer, an, 2);
}

bool CSize2D::bDeserialise(CKVBuffer& clBuffer, CXError* pclErreur) {
    int32_t an[2];
    if (!bLitSection(clBuffer, an, 2, pclErreur)) return false;
    cx = an[0], cy = an[1];
    return true;
}

// ---- CRectangle2D ----

void CRectangle2D::Set(int32_t nGauche, int32_t nHaut, int32_t nDroite, int32_t nBas) {
    x = nGauche, y = nHaut;
    cx = int32_t(uint32_t(nDroite) - uint32_t(nGauche));
    cy = int32_t(uint32_t(nBas) - uint32_t(nHaut));
}

void CRectangle2D::Set(const CRectF& r) {
    x = nArrondi(r.x), y = nArrondi(r.y), cx = nArrondi(r.cx), cy = nArrondi(r.cy);
}

void CRectangle2D::GetRECT(tagRECT& r) const {
    r.left = x, r.top = y;
    r.right = int32_t(uint32_t(x) + uint32_t(cx));
    r.bottom = int32_t(uint32_t(y) + uint32_t(cy));
}

// Sides in 64 bits, so that a rectangle near the int32 limits does not wrap.
bool CRectangle2D::bIntersecte(const CRectangle2D& r) const {
    return int64_t(x) <= int64_t(r.x) + r.cx && int64_t(r.x) <= int64_t(x) + cx && int64_t(y) <= int64_t(r.y) + r.cy &&
           int64_t(r.y) <= int64_t(y) + cy;
}

bool CRectangle2D::bIntersecte(const CRectF& r) const {
    return x <= r.x + r.cx && r.x <= double(x) + cx && y <= r.y + r.cy && r.y <= double(y) + cy;
}

bool CRectangle2D::bIntersecteStrict(const CRectangle2D& r) const {
    return int64_t(x) < int64_t(r.x) + r.cx && int64_t(r.x) < int64_t(x) + cx && int64_t(y) < int64_t(r.y) + r.cy &&
           int64_t(r.y) < int64_t(y) + cy;
}

bool CRectangle2D::bIntersecteStrictEx(CRectangle2D& clSortie, const CRectangle2D& r) const {
    if (!bIntersecteStrict(r)) return false;
    clSortie = CRectangle2D(std::max(x, r.x), std::max(y, r.y), int32_t(std::min(int64_t(x) + cx, int64_t(r.x) + r.cx)),
                            int32_t(std::min(int64_t(y) + cy, int64_t(r.y) + r.cy)));
    return true;
}

CRectangle2D CRectangle2D::clCalculRectangleEnglobant(const CRectangle2D& r) const {
    return CRectangle2D(std::min(x, r.x), std::min(y, r.y), int32_t(std::max(int64_t(x) + cx, int64_t(r.x) + r.cx)),
                        int32_t(std::max(int64_t(y) + cy, int64_t(r.y) + r.cy)));
}

CRectangle2D CRectangle2D::s_clUnion(const CRectangle2D& a, const CRectangle2D& b) {
    if (a.bEstNull()) return b;
    if (b.bEstNull()) return a;
    return a.clCalculRectangleEnglobant(b);
}

CRectangle2D CRectangle2D::s_clIntersect(const CRectangle2D& a, const CRectangle2D& b) {
    CRectangle2D r;
    if (a.cx > 0 && a.cy > 0 && b.cx > 0 && b.cy > 0) a.bIntersecteStrictEx(r, b);
    return r;
}

void CRectangle2D::GetDebugString(CTString& sTexte) const { sTexte.printf(L"%d,%d,%d,%d", x, y, cx, cy); }

void CRectangle2D::Serialise(CKVBuffer& clBuffer) const {
    const int32_t an[4] = {x, y, cx, cy};
    EcritSection(clBuffer, an, 4);
}

bool CRectangle2D::bDeserialise(CKVBuffer& clBuffer, CXError* pclErreur) {
    int32_t an[4];
    if (!bLitSection(clBuffer, an, 4, pclErreur)) return false;
    x = an[0], y = an[1], cx = an[2], cy = an[3];
    return true;
}
