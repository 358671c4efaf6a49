// Fuzzes the readers of the serialisation buffer and of marked sections.
// The first byte chooses how the rest is loaded (plain, or coded with a pack
// method and a first coded byte, as a file reader does); the next bytes are
// a script of read operations, run in a loop over the data. Bad data may
// only end in CXError or a false / -1 answer: never an
// out-of-bounds access, a crash or a position outside the data. When the
// content ends up unpacked, packing it again must give it back unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/FuzzTampon.h"
#include "base/errors/XError.h"
#include "base/platform/WinGDI.h"
#include "base/serial/KVBufferMark.h"
#include "base/serial/STRStandard.h"
#include "base/strings/kldstr.h"
#include "base/strings/Tstring.h"

namespace {
using B = CKVBuffer;


void Operation(CKVBufferMark& b, uint8_t byOp) {
    const B::EModeTString eMode = static_cast<B::EModeTString>((byOp >> 4) % 6);  // 5: an unknown mode
    switch (byOp & 15) {
    case 0: {
        uint8_t n;
        b >> n;
        break;
    }
    case 1: {
        uint32_t n;
        b >> n;
        break;
    }
    case 2: {
        double d;
        b >> d;
        break;
    }
    case 3: {
        wchar_t sz[40];
        const bool bMesure = (byOp & 32) != 0;
        const int n = b.nReadString(sz, bMesure ? -1 : 40, eMode, byOp & 64 ? 1252 : 65001);
        VerifieFuzz(n >= -1 && (bMesure || n <= 40));
        if (!bMesure && n > 0) VerifieFuzz(sz[n - 1] == 0);
        break;
    }
    case 4: {
        if (byOp & 64) {
            CTString s;
            b.bReadString(s, eMode, 1252);
        } else {
            CXYString<wchar_t> s;
            b.bReadString(s, eMode, 1252);
        }
        break;
    }
    case 5: {
        CSTRStandard s;
        b.bReadString(s, eMode, 1252);
        break;
    }
    case 6: {
        CXYString<char> s;
        b.bReadString(s);
        break;
    }
    case 7: b.bSeekString(eMode); break;
    case 8: {
        uint16_t aw[8];  // capacity up to 7
        VerifieFuzz(b.GetTableau(aw, byOp >> 5, sizeof(uint16_t), &aw[0]) <= 0xFFFFFFFFu);
        break;
    }
    case 9: {
        CKVBuffer c;
        b.DeserialiseBuffer(&c);
        VerifieFuzz(c.nGetOffset() == 0);
        break;
    }
    case 10: {
        uint32_t a, c;
        int n = CKVBufferMark::s_nReadEntete(b, byOp >> 4, byOp >> 6, &a, &c);
        VerifieFuzz(n >= -2 && n <= 2);
        break;
    }
    case 11: {
        size_t nFin = CKVBufferMark::s_dwReadBeginMark(b);
        uint32_t n;
        if (byOp & 16) b >> n;
        CKVBufferMark::s_ReadEndMark(b, nFin);
        break;
    }
    case 12: {
        LOGFONTW lf;
        bKVBuffer_DeserialiseLogFont(b, lf);
        break;
    }
    case 13: {
        const char* psz = b.pszGetStringOldAnsi();
        if (psz) VerifieFuzz(std::strlen(psz) < b.nGetSize());
        break;
    }
    case 14: b.SeekNoResize(static_cast<int8_t>(byOp) / 4, B::eBUFFER_SEEK_COURANT); break;
    default: {
        uint8_t aby[16];
        b.dwGet(aby, byOp >> 4);
        break;
    }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 2 || nTaille > (1 << 16)) return 0;
    const uint8_t byConfig = pbyDonnees[0];
    const size_t nScript = 1 + (pbyDonnees[1] & 7);
    if (nTaille < 2 + nScript) return 0;
    const uint8_t* pbyScript = pbyDonnees + 2;
    const uint8_t* pbyCorps = pbyScript + nScript;
    const size_t nCorps = nTaille - 2 - nScript;

    const auto eMethode = static_cast<B::eBUFFER_PACKMETHOD>(byConfig % 3);
    const size_t nPremier = (byConfig >> 2) & 15;
    CKVBufferMark b(eMethode, 0, 64);
    b.DefineFirstCodedByte(nPremier);
    RemplitTamponFuzz(b, eMethode != B::eBUFFER_PACKMETHOD_AUCUNE && (byConfig & 0x40), pbyCorps, nCorps);
    if (byConfig & 0x80) b.SetModeDeserialTString(B::EMTS_UTF8_MARQUE);

    for (int i = 0; i < 64; ++i) {
        try {
            if (i % nScript == 0 && (byConfig & 0x80) && i) {
                CXYString<wchar_t> s;
                b >> s;
            }
            Operation(b, pbyScript[size_t(i) % nScript]);
        } catch (const CXError&) {
        }
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        if (b.nGetRemaining() == 0) break;
    }

    if (!b.bEstCode() && eMethode != B::eBUFFER_PACKMETHOD_AUCUNE) {
        const std::vector<uint8_t> avant(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
        b.__CodeBuffer();
        VerifieFuzz(b.__UncodeBuffer());
        VerifieFuzz(b.nGetSize() == avant.size());
        VerifieFuzz(avant.empty() || std::memcmp(b.pbyGetData(), avant.data(), avant.size()) == 0);
    }
    return 0;
}
