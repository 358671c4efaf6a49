#include "base/text/CharHexa.h"

int CharHexaToInt(wchar_t c) {
    // Full-width forms sit at U+FF00 + the ASCII code.
    if (c >= 0xFF10 && c <= 0xFF5A) c = wchar_t(c - 0xFF00 + 0x20);
    if (c >= L'0' && c <= L'9') return int(c - L'0');
    if (c >= L'A' && c <= L'F') return int(c - L'A' + 10);
    if (c >= L'a' && c <= L'f') return int(c - L'a' + 10);
    return -1;
}
