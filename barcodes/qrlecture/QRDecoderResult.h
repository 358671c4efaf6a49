// What the QR decoder gives back: the text of all segments in symbol order,
// every data codeword after correction, and the error-correction level read
// from the symbol. Reset at the start of every parse; the raw bytes and the
// level are set only when the parse succeeds.
#pragma once
#include "barcodes/qr/QRVersion.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"

class CQRDecoderResult {
public:
    CXYString<wchar_t> clText;
    CKLBIN clRawBytes;
    EQRCodeErrorLevel eLevel = QR_LEVEL_L;
};
