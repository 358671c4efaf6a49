// Fuzzes the GUI module's base style record reader (the head of every
// window's and control's style record) on arbitrary bytes, plain or packed
// (first byte, bit 0), one record after the other. Bad data may only end in
// a CXError (10011 cut short or a sized part overrun, 10084 too new, or an
// embedded record's own error: caption frame, frame, animated-event table),
// never a read past the end or a position outside the data. A style that is
// read writes a record that reads back to the same style, ends where it was
// written and is written again byte for byte.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/style/Style.h"

namespace {

bool bMemeStyle(CStyle& a, CStyle& b) {
    const CCadreLibelle& ca = a.clGetCadreLibelle();
    const CCadreLibelle& cb = b.clGetCadreLibelle();
    return a.bGetUseXPTheme() == b.bGetUseXPTheme() &&
           a.bGetCadreFocusPerso() == b.bGetCadreFocusPerso() &&
           ca.eGetStyle() == cb.eGetStyle() &&
           ca.clGetCouleurFond().nGetValeur() == cb.clGetCouleurFond().nGetValeur() &&
           ca.bGetPresenceLibelle() == cb.bGetPresenceLibelle() &&
           a.clGetCadreFocus().eGetStyle() == b.clGetCadreFocus().eGetStyle() &&
           a.clGetCadreFocus().nGetEpaisseur() == b.clGetCadreFocus().nGetEpaisseur();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    CTamponFuzz b(pbyDonnees, nTaille);

    for (int i = 0; i < 8 && b.nGetOffset() < b.nGetSize(); ++i) {
        CStyle st;
        const size_t nAvant = b.nGetOffset();
        try {
            b >> st;
        } catch (const CXError&) {
            VerifieFuzz(b.nGetOffset() <= b.nGetSize());
            return 0;
        }
        VerifieFuzz(b.nGetOffset() <= b.nGetSize() && b.nGetOffset() > nAvant);
        const int32_t nVersion = st.nGetVersionLue();
        VerifieFuzz(nVersion >= 7000 && nVersion <= 7101);

        CKVBuffer t;
        t << st;
        const size_t nEcrit = t.nGetSize();
        t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CStyle r;
        t >> r;  // a record this writer made reads back without error
        VerifieFuzz(t.nGetOffset() == nEcrit);
        VerifieFuzz(r.nGetVersionLue() == 7008);
        VerifieFuzz(bMemeStyle(st, r));
        // The name as read may hold characters no text form stores (a
        // lenient UTF-8 sequence past U+10FFFF is written as '?'): the
        // style read back writes the very same record instead.
        CKVBuffer t2;
        t2 << r;
        VerifieFuzz(t2.nGetSize() == nEcrit && std::memcmp(t2.pbyGetData(), t.pbyGetData(), nEcrit) == 0);
    }
    return 0;
}
