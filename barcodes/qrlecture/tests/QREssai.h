// Test helpers of the QR decoder: symbols of our encoder drawn into grey
// buffers, and the decoder's two attempts over a grey buffer.
#pragma once
#include <string>
#include <vector>

#include "barcodes/qr/QRCodeEngine.h"
#include "barcodes/qrlecture/QRCodeDecoder.h"
#include "barcodes/qrlecture/QRLuminanceSource.h"
#include "barcodes/testing/FixtureBARC.h"

namespace qressai {

// The module's services (allocator, locale, library shop) as the host gives them.
class CFixtureQR : public CFixtureBARC {};

struct SImageGrise {
    int w = 0;
    int h = 0;
    std::vector<unsigned char> aby;
};

// The symbol of the text at the level, its modules s pixels wide, with a
// quiet zone of q modules; dark 0, light 255.
inline SImageGrise imgEncode(const std::string& s, int level, int pixels = 4, int q = 4, CQRCode* pCode = nullptr) {
    CQRCode local;
    CQRCode& code = pCode ? *pCode : local;
    code.SetErrorLevelFromInt(level);
    const CKLBIN payload(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
    SImageGrise img;
    if (CQRCodeEngine().eEncodeQRCode(payload, &code) != QRERR_OK) return img;
    const CQRByteMatrix& m = *code.m_pclMatrix;
    const int n = m.nGetWidth();
    img.w = img.h = (n + 2 * q) * pixels;
    img.aby.assign(static_cast<size_t>(img.w) * img.h, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (m.nGet(x, y) == 1)
                for (int dy = 0; dy < pixels; ++dy)
                    for (int dx = 0; dx < pixels; ++dx)
                        img.aby[static_cast<size_t>((y + q) * pixels + dy) * img.w + (x + q) * pixels + dx] = 0;
    return img;
}

// The decoder's two attempts on the grey picture.
inline EQRCodeEngineError eDecodeGris(const SImageGrise& img, CQRDecoderResult* r) {
    auto* src = new CQRGreyLuminanceSource(img.aby.data(), img.w, img.h);
    src->AddRef();
    EQRCodeEngineError e = QRERR_NON_TROUVE;
    if (src->vbLoad(nullptr, nullptr)) e = CQRCodeReader::s_eDecodeSource(r, src);
    src->dwRelease();
    return e;
}

// The wide text as UTF-8.
std::string sUTF8(const CXYString<wchar_t>& s);

}  // namespace qressai
