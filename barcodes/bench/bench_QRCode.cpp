// QR Code encoding of the same bytes by the module's engine and by
// libqrencode (the yardstick: QRcode_encodeData, automatic version, same
// level): a short URL, 500 bytes of text, and a version 40-L payload.
// Compare the two lines of each payload: the ratio is ours / libqrencode.
#include <benchmark/benchmark.h>
#include <qrencode.h>

#include <string>

#include "barcodes/qr/QRCodeEngine.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

// The host's string allocator as the module's: the byte strings need one.
const bool gbAllocateurQR = [] {
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    return true;
}();

std::string sChargeQR(int n) {
    switch (n) {
    case 0: return "https://example.com/products/item?id=12345";
    case 1: {
        std::string s;
        while (s.size() < 500) s += "The quick brown fox jumps over the lazy dog. ";
        return s.substr(0, 500);
    }
    default: return std::string(2953, 'x');  // byte mode, fills version 40 at level L
    }
}

void BM_QRNotreMoteur(benchmark::State& state) {
    const std::string s = sChargeQR(static_cast<int>(state.range(0)));
    const CKLBIN b(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
    for (auto _ : state) {
        CQRCode code;
        code.SetErrorLevel(QR_LEVEL_L);
        if (CQRCodeEngine().eEncodeQRCode(b, &code) != QRERR_OK) state.SkipWithError("encoding failed");
        benchmark::DoNotOptimize(code.m_pclMatrix);
    }
}

void BM_QRlibqrencode(benchmark::State& state) {
    const std::string s = sChargeQR(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QRcode* p = QRcode_encodeData(static_cast<int>(s.size()), reinterpret_cast<const unsigned char*>(s.data()), 0,
                                      QR_ECLEVEL_L);
        if (!p) state.SkipWithError("encoding failed");
        benchmark::DoNotOptimize(p);
        QRcode_free(p);
    }
}

}  // namespace

BENCHMARK(BM_QRNotreMoteur)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QRlibqrencode)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
