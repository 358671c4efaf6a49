// Fuzzes the GUI module's caption record reader on arbitrary bytes, plain or
// packed (first byte, bit 0; bits 1-3 choose the font migration). Records
// are read one after the other until the data ends or one is refused. Bad
// plain data may only end in the module's error 10011 (a record cut short,
// the reader then at the data's end; packed data may also fail to unpack),
// never a read past the end: any first word
// outside the tags starts an older untagged record. A caption that is read
// writes a record (tag 603) that reads back to the same caption and ends
// where it was written.
#include <cstdint>
#include <cstdlib>
#include <cwchar>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/habillage/Libelle.h"

namespace {

// A face name of Unicode characters only: the buffer's UTF-8 decoding may
// give other values for malformed bytes, which cannot be written back.
bool bNomUnicode(const wchar_t* psz) {
    for (int i = 0; i < LF_FACESIZE && psz[i]; ++i)
        if (static_cast<uint32_t>(psz[i]) > 0x10FFFF || (psz[i] >= 0xD800 && psz[i] <= 0xDFFF)) return false;
    return true;
}

bool bMemeLibelle(const CLibelle& a, const CLibelle& b) {
    const tagLOGFONTW& fa = a.clGetPolice().stGetLogFont();
    const tagLOGFONTW& fb = b.clGetPolice().stGetLogFont();
    return a.clGetCouleurFond().nGetValeur() == b.clGetCouleurFond().nGetValeur() && a.eGetHAlign() == b.eGetHAlign() &&
           a.eGetVAlign() == b.eGetVAlign() && a.bGetMultiligne() == b.bGetMultiligne() &&
           a.eGetTypeOmbre() == b.eGetTypeOmbre() &&
           a.clGetCouleurOmbre().nGetValeur() == b.clGetCouleurOmbre().nGetValeur() &&
           a.clGetCouleurOmbre2().nGetValeur() == b.clGetCouleurOmbre2().nGetValeur() &&
           a.clGetCouleur().nGetValeur() == b.clGetCouleur().nGetValeur() && fa.lfHeight == fb.lfHeight &&
           fa.lfWeight == fb.lfWeight && fa.lfEscapement == fb.lfEscapement &&
           (!bNomUnicode(fa.lfFaceName) || std::wcsncmp(fa.lfFaceName, fb.lfFaceName, LF_FACESIZE) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    const auto eMigre = static_cast<EFlagMigre20>((pbyDonnees[0] >> 1) & 7);
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);

    while (b.nGetRemaining() > 0) {
        const size_t nAvant = b.nGetOffset();
        CLibelle c;
        int nDemi = 9;
        try {
            c.DeserialiseLibelle(b, eMigre, &nDemi);
        } catch (const CXError& e) {
            // Packed data may also be refused by the buffer's own unpacking.
            VerifieFuzz(bCode || e.nGetUserErrorCode() == 10011);
            if (e.nGetUserErrorCode() == 10011) VerifieFuzz(b.nGetOffset() == b.nGetSize());
            VerifieFuzz(b.nGetOffset() <= b.nGetSize());
            return 0;
        }
        VerifieFuzz(b.nGetOffset() > nAvant && b.nGetOffset() <= b.nGetSize());
        VerifieFuzz(nDemi >= -1 && nDemi <= 1);

        CKVBuffer t;
        t << c;
        const size_t nEcrit = t.nGetSize();
        t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CLibelle r;
        int nDemiRelu = 9;
        r.DeserialiseLibelle(t, MIGRE_AUCUNE, &nDemiRelu);  // this writer's record reads back
        VerifieFuzz(t.nGetOffset() == nEcrit);
        VerifieFuzz(nDemiRelu == 0 || nDemiRelu == 1);
        VerifieFuzz(bMemeLibelle(c, r));
    }
    return 0;
}
