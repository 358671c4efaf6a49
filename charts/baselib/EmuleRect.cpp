/*
 * Rectangle and text helpers that do nothing on a null pointer; the rectangle ones still return
 * true then, so their result does not show whether anything was written.
 */
#include "charts/baselib/EmuleRect.h"

#include <algorithm>
#include <cstdint>

#include "base/strings/Tstring.h"

namespace {
// Callers widen to 64 bits before adding: INT32_MIN + 1 less 5 arrives intact and becomes
// INT32_MIN.
int32_t nSature(int64_t n) { return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)); }
}  // namespace

bool bEmule_SetRectEmpty(tagRECT* pRect) {
    if (pRect != nullptr) *pRect = tagRECT{0, 0, 0, 0};
    return true;
}

bool bEmule_UnionRect(tagRECT* pResultat, const tagRECT* pA, const tagRECT* pB) {
    if (pResultat == nullptr || pA == nullptr || pB == nullptr) return true;
    const tagRECT a = *pA, b = *pB;  // the result may be one of them
    *pResultat = tagRECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                         std::max(a.bottom, b.bottom)};
    return true;
}

bool bEmule_InflateRect(tagRECT* pRect, int dx, int dy) {
    if (pRect == nullptr) return true;
    // A negative dx shrinks, and the sides may cross: left 0, right 4 with dx -3 give 3 and 1.
    pRect->left = nSature(int64_t(pRect->left) - dx);
    pRect->right = nSature(int64_t(pRect->right) + dx);
    pRect->top = nSature(int64_t(pRect->top) - dy);
    pRect->bottom = nSature(int64_t(pRect->bottom) + dy);
    return true;
}

void _InverseMasqueR2L(CTString* psTexte) {
    if (psTexte != nullptr) psTexte->Renverse();
}
