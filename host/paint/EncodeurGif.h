// Writes a picture as a GIF with giflib, because Qt 5 reads GIF but cannot
// write it. A picture of at most 256 colours keeps its exact palette (a bar
// code has two); with more, giflib's GifQuantizeBuffer reduces them. Fully
// transparent pixels take the transparent index; GIF has no partial
// transparency, so translucent pixels become opaque.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class QImage;

namespace kvpnt {

class CEncodeurGif {
public:
    // Encodes the picture (any format Qt can convert to ARGB32) into aby.
    // False with a message in sErreur for an empty picture or a giflib failure.
    static bool bEncode(const QImage& clImage, std::vector<uint8_t>& aby, std::wstring& sErreur);
};

}  // namespace kvpnt
