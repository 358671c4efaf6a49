// Fuzzes the decoding of ciphered and packed serialisation buffers. Byte 0
// chooses: bits 0-1 the input's form (0: a coded image, deciphered then
// unpacked; 1: a packed block that the target first ciphers with the
// buffer's key, so that the unpacker sees the fuzzer's block through the
// cipher; 2: plain content, coded then decoded), bit 2 the pack method (1 or
// 2), bit 3 a password instead of the default phrase, bits 4-7 the first
// coded byte. A wrong or damaged image may only give a false answer or the
// buffer's error; plain content must come back unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/codecs/Crypt.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/kldstr.h"

namespace {
using B = CKVBuffer;

void Verifie(bool b) {
    if (!b) abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const uint8_t byConfig = pbyDonnees[0];
    const uint8_t* pbyCorps = pbyDonnees + 1;
    const size_t nCorps = nTaille - 1;
    const int nForme = byConfig & 3;
    const auto ePack = (byConfig & 4) ? B::eBUFFER_PACKMETHOD_ZLW_TAILLE_PAQUET : B::eBUFFER_PACKMETHOD_ZLW;
    const size_t nPremier = byConfig >> 4;
    B b = (byConfig & 8) ? B(B::eBUFFER_CRYPTMETHOD_HOMEMADE, ePack, 0, 64, L"mot de passe")
                         : B(B::eBUFFER_CRYPTMETHOD_HOMEMADE, ePack, 0, 64, static_cast<const wchar_t*>(nullptr));
    b.DefineFirstCodedByte(nPremier);

    if (nForme == 2) {
        b.SetAll(pbyCorps, nCorps);
        b.__CodeBuffer();
        Verifie(b.bEstChiffre());
        Verifie(b.__UncodeBuffer());
        Verifie(b.nGetSize() == nCorps);
        Verifie(nCorps == 0 || std::memcmp(b.pbyGetData(), pbyCorps, nCorps) == 0);
        return 0;
    }

    std::vector<uint8_t> image(pbyCorps, pbyCorps + nCorps);
    if (nForme == 1 && image.size() > nPremier) {
        CCryptHomeMade clCrypt;
        clCrypt.Crypt(image.data() + nPremier, int(image.size() - nPremier), b.pbyGetCryptKey());
    }
    b.SetCodedSize(image.size());
    if (!image.empty()) std::memcpy(b.pbyGetData(), image.data(), image.size());
    b.Seek(0, B::eBUFFER_SEEK_DEBUT);
    const bool bDecode = b.__UncodeBuffer();
    Verifie(bDecode != b.bEstCode());
    Verifie(!b.bEstChiffre());
    // A refused image stays coded and is not deciphered a second time.
    if (!bDecode) Verifie(!b.__UncodeBuffer() && b.bEstCode());
    for (int i = 0; i < 8; ++i) {
        try {
            CXYString<wchar_t> s;
            if (!b.bReadString(s, B::EMTS_AUTOMATIQUE, 1252)) {
                uint32_t n;
                b >> n;
            }
        } catch (const CXError&) {
        }
        Verifie(b.nGetOffset() <= b.nGetSize());
        if (b.nGetRemaining() == 0) break;
    }
    return 0;
}
