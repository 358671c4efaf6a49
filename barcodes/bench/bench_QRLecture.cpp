// QR Code decoding of the same grey buffers by the module's decoder (its two
// attempts: hybrid, then global histogram), by libzbar (QR Code only) and
// by ZXing-cpp (ReadBarcode limited to QR Code), once with rotation and
// down-scaling off and once with its defaults. Sets: clean versions 2, 10
// and 25 (3-pixel modules), and a noisy version 10 symbol. Each line reports
// the time of one decoder on one set; the "ratio" counter of the other
// decoders' lines is their time over ours, measured in the same run.
#include <benchmark/benchmark.h>
#include <zbar.h>

#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "barcodes/qr/QRCodeEngine.h"
#include "barcodes/qrlecture/QRCodeDecoder.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

const bool gbAllocateurQRL = [] {
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    return true;
}();

struct SJeu {
    std::string sTexte;
    int w = 0, h = 0;
    std::vector<uint8_t> gris;
};

SJeu jeu(int n) {
    const int nVersion = n == 0 ? 2 : n == 1 || n == 3 ? 10 : 25;
    SJeu j;
    // Just over the room of the previous version at level M, in byte mode.
    const CQRVersion prec(nVersion - 1);
    const int nOctets = prec.nGetTotalCodewords() - prec.nGetTotaleECCodewordsForLevel(QR_LEVEL_M) - 1;
    for (int i = 0; i < nOctets; ++i) j.sTexte += static_cast<char>('a' + (i * 7) % 26);
    CQRCode code;
    code.SetErrorLevel(QR_LEVEL_M);
    const CKLBIN b(reinterpret_cast<const unsigned char*>(j.sTexte.data()), static_cast<int>(j.sTexte.size()));
    if (CQRCodeEngine().eEncodeQRCode(b, &code) != QRERR_OK) return j;
    const CQRByteMatrix& m = *code.m_pclMatrix;
    const int s = 3, q = 4, d = m.nGetWidth();
    j.w = j.h = (d + 2 * q) * s;
    j.gris.assign(static_cast<size_t>(j.w) * j.h, 255);
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x)
            if (m.nGet(x, y) == 1)
                for (int dy = 0; dy < s; ++dy)
                    for (int dx = 0; dx < s; ++dx) j.gris[static_cast<size_t>((y + q) * s + dy) * j.w + (x + q) * s + dx] = 0;
    if (n == 3) {
        // Gaussian noise of standard deviation 30 and a grey cast.
        std::mt19937 rng(37);
        std::normal_distribution<double> bruit(0.0, 30.0);
        for (uint8_t& g : j.gris) {
            const double v = (g == 0 ? 40.0 : 210.0) + bruit(rng);
            g = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
        }
    }
    return j;
}

const SJeu& jeuCache(int n) {
    static const SJeu j[4] = {jeu(0), jeu(1), jeu(2), jeu(3)};
    return j[n];
}

bool bNotre(const SJeu& j) {
    auto* src = new CQRGreyLuminanceSource(j.gris.data(), j.w, j.h);
    src->AddRef();
    CQRDecoderResult r;
    const bool b = src->vbLoad(nullptr, nullptr) && CQRCodeReader::s_eDecodeSource(&r, src) == QRERR_OK;
    src->dwRelease();
    return b;
}

bool bZbar(const SJeu& j) {
    zbar::zbar_image_scanner_t* sc = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(sc, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(sc, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_t* im = zbar::zbar_image_create();
    zbar::zbar_image_set_format(im, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(im, static_cast<unsigned>(j.w), static_cast<unsigned>(j.h));
    zbar::zbar_image_set_data(im, j.gris.data(), j.gris.size(), nullptr);
    const int n = zbar::zbar_scan_image(sc, im);
    zbar::zbar_image_destroy(im);
    zbar::zbar_image_scanner_destroy(sc);
    return n > 0;
}

bool bZXing(const SJeu& j, bool bDefauts) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    if (!bDefauts) hints.setTryRotate(false).setTryDownscale(false);
    const ZXing::ImageView vue(j.gris.data(), j.w, j.h, ZXing::ImageFormat::Lum);
    return ZXing::ReadBarcode(vue, hints).isValid();
}

// Seconds per decoding of the set by our decoder, measured once.
double dNotreTemps(int n) {
    static double d[4] = {0, 0, 0, 0};
    if (d[n] == 0) {
        const auto t0 = std::chrono::steady_clock::now();
        int k = 0;
        for (; k < 20; ++k) bNotre(jeuCache(n));
        d[n] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / k;
    }
    return d[n];
}

template <class F>
void Mesure(benchmark::State& state, F f, bool bRatio) {
    const SJeu& j = jeuCache(static_cast<int>(state.range(0)));
    bool bLu = true;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) bLu = f(j) && bLu;
    const double dUn = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                       static_cast<double>(state.iterations());
    state.counters["read"] = bLu ? 1 : 0;
    if (bRatio) state.counters["ratio"] = dUn / dNotreTemps(static_cast<int>(state.range(0)));
    state.SetLabel(state.range(0) == 3 ? "v10 noisy" : state.range(0) == 0 ? "v2" : state.range(0) == 1 ? "v10" : "v25");
}

void BM_QRLectureNotre(benchmark::State& state) { Mesure(state, bNotre, false); }
void BM_QRLectureZbar(benchmark::State& state) { Mesure(state, bZbar, true); }
void BM_QRLectureZXingSansRotation(benchmark::State& state) {
    Mesure(state, [](const SJeu& j) { return bZXing(j, false); }, true);
}
void BM_QRLectureZXingDefauts(benchmark::State& state) {
    Mesure(state, [](const SJeu& j) { return bZXing(j, true); }, true);
}

}  // namespace

BENCHMARK(BM_QRLectureNotre)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QRLectureZbar)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QRLectureZXingSansRotation)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QRLectureZXingDefauts)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
