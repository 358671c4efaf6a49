// What the painter's tests share: calls through a raw slot index, pixel
// readers of a QImage.
#pragma once
#include <QtGui/QImage>
#include <cstdint>
#include <cstring>

#include "base/gdi/Rectangle2D.h"

namespace kvpnttest {

// Calls slot n of an interface through its table of virtual operations, as
// a peer compiled elsewhere would. References travel as pointers.
template <typename R, typename I, typename... A>
R AppelSlot(I* pi, int n, A... a) {
    using Fn = R (*)(I*, A...);
    Fn* table = *reinterpret_cast<Fn**>(pi);
    return table[n](pi, a...);
}

inline const CPointF g_ptF(1.5, 2.5);

// The pixel as 0xAARRGGBB, not premultiplied.
inline uint32_t nPixel(const QImage& image, int x, int y) { return image.pixelColor(x, y).rgba(); }

// Counts the pixels of the rectangle whose colour is nArgb.
inline int nCompte(const QImage& image, const QRect& r, uint32_t nArgb) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += nPixel(image, x, y) == nArgb;
    return n;
}

}  // namespace kvpnttest
