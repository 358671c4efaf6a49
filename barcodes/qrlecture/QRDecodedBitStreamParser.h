// The last stage of the QR decoder: the corrected data codewords read as
// segments (numeric, alphanumeric, byte, Kanji, ECI, FNC1, structured
// append) and turned into wide text. Byte segments take the code page of
// the current ECI, or one guessed from their bytes.
#pragma once
#include <cstdint>

#include "barcodes/qr/QRCodeEngine.h"
#include "barcodes/qrlecture/QRDecoderResult.h"
#include "base/platform/KVUnknown.h"

class CQRBitSource {
public:
    explicit CQRBitSource(const CKLBIN& bytes) : m_clBytes(bytes) {}
    // count (1 to 32) bits, most significant first, into *bits (null skips
    // them); false for another count or when fewer bits remain.
    bool bReadBits(int count, int* bits);
    int nAvailable() const { return 8 * (m_clBytes.nGetSize() - m_nByteOffset) - m_nBitOffset; }

private:
    const CKLBIN& m_clBytes;
    int32_t m_nByteOffset = 0;
    int32_t m_nBitOffset = 0;
};

struct _stValueToCharset {
    int32_t nValue;
    int32_t nCodePage;
};

class CQRCharacterSetECI : public CKVUnknown {
public:
    // A new object holding one reference, or null for a value without an
    // entry (14, 19, 26 among them).
    static CQRCharacterSetECI* s_pclGetCharacterSetECIByValue(int value);
    int nGetCP() const { return m_pstEntree->nCodePage; }
    // The code page of a byte segment without ECI: UTF-8 (65001), Shift_JIS
    // (932), 1252 or the system's page, from what the bytes can be.
    // systemCodePage -1: the current character set's page.
    static int s_nGuessEncoding(const CKLBIN& bytes, int systemCodePage = -1);
    static int s_nSystemCodePage();

private:
    explicit CQRCharacterSetECI(const _stValueToCharset* p) : m_pstEntree(p) {}
    const _stValueToCharset* m_pstEntree;
};

class CQRDecodedBitStreamParser {
public:
    // 0, or -33 for a stream that cannot be read.
    EQRCodeEngineError eDecode(CQRDecoderResult* result, const CKLBIN& bytes, const CQRVersion* version,
                               EQRCodeErrorLevel level);

    bool __bDecodeNumericSegment(CQRBitSource* bits, CQRDecoderResult* result, int count);
    bool __bDecodeAlphanumericSegment(CQRBitSource* bits, CQRDecoderResult* result, int count, int fnc1);
    bool __bDecodeByteSegment(CQRBitSource* bits, CQRDecoderResult* result, int count, CQRCharacterSetECI* eci);
    bool __bDecodeKanjiSegment(CQRBitSource* bits, CQRDecoderResult* result, int count);
    bool __bParseECIValue(int* value, CQRBitSource* bits);
    // The character of an alphanumeric value 0 to 44; 0 for any other.
    static wchar_t __cToAlphaNumericChar(int value);
};
