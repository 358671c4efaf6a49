// Fuzzes the slider's own record (versions 1 to 103, the extension length
// from version 3) on arbitrary bytes, plain or packed (first byte, bit 0).
// Bad data may only end in a CXError with the reader inside the data; a
// record that is read writes one that reads back to the same slider and
// ends where it was written.
#include <cstdint>
#include <cstdlib>
#include <cwchar>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/controles/Potar.h"

namespace {

bool bMemeTexte(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a ? a : L"", b ? b : L"") == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    CTamponFuzz b(pbyDonnees, nTaille);
    CPotar s;
    if (!bLitFuzz(b, [&] { s.xDeserialisePotar(b); })) return 0;
    VerifieFuzz(s.nGetValeur() >= s.nGetMin() || s.nGetValeur() == 0);

    CPotar r;
    // A record this writer made reads back without error.
    RelitFuzz([&](CKVBuffer& t) { s.SerialisePotar(t); },
              [&](CKVBuffer& t) { r.xDeserialisePotar(t); });
    VerifieFuzz(r.nGetMin() == s.nGetMin() && r.nGetMax() == s.nGetMax() && r.bVertical() == s.bVertical());
    VerifieFuzz(r.nGetPasDessinRegle() == s.nGetPasDessinRegle() && r.eGetLibCursor_KV() == s.eGetLibCursor_KV());
    VerifieFuzz(r.eGetSelection_TK() == s.eGetSelection_TK() && r.bGetExtensionFond_TK() == s.bGetExtensionFond_TK());
    // (An image name of bytes that are no text is stored in a normal form:
    // the names are compared from the second writing on.)
    CKVBuffer u;
    r.SerialisePotar(u);
    u.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CPotar q;
    q.xDeserialisePotar(u);
    VerifieFuzz(bMemeTexte(q.pszGetImageFond(), r.pszGetImageFond()) &&
                bMemeTexte(q.pszGetImageCurseur(), r.pszGetImageCurseur()));
    return 0;
}
