// Fuzzes the MaxiCode generator on arbitrary bytes (mode prefixes, escapes,
// structured carrier messages). Any text gives 0 or one of the errors 53 to
// 61; a symbol's pair table holds only the values 1 to 4 (1 and 3 on the
// last row).
#include <cstdint>
#include <cstdlib>

#include "barcodes/maxicode/MaxiCodeGenerate.h"

namespace {
void VerifieMaxi(bool b) {
    if (!b) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n > 1000) return 0;
    CMaxiCodeGenerate g;
    const int e = g.Maxi_GenereMaxicode(pby, static_cast<int>(n));
    if (e != 0) {
        VerifieMaxi(e >= 53 && e <= 61);
        return 0;
    }
    for (int r = 0; r < 17; ++r)
        for (int c = 0; c < 30; ++c) {
            const int t = g.nGetType_MatrixDraw(r, c);
            VerifieMaxi(t >= 1 && t <= 4 && (r < 16 || t == 1 || t == 3));
        }
    for (int i = 0; i < 144; ++i) VerifieMaxi(g.nGetCodeword(i) >= 0 && g.nGetCodeword(i) < 64);
    return 0;
}
