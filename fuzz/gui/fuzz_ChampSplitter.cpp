// Fuzzes the splitter's own record (the oldest one-word format and versions
// 800 to 900) and the saved-position text. First byte: bit 0 packs the
// record, bit 1 takes the rest as the saved "x,y[,resolution]" text instead.
// A record may only end in a CXError with the reader inside the data; one
// that is read writes a record that reads back to the same splitter (its
// image name from the first rewrite on). The
// text gives either nothing or two coordinates and a resolution of at least
// 11 (or the current one).
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/controles/ChampSplitter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    if (pbyDonnees[0] & 2) {
        std::vector<wchar_t> v(pbyDonnees + 1, pbyDonnees + nTaille);
        for (wchar_t& c : v)
            if (c == 0) c = L' ';
        v.push_back(0);
        int x = 0, y = 0, nRes = 0;
        if (CChampSplitter::sbLitPositionOuverture(v.data(), 96, &x, &y, &nRes)) VerifieFuzz(nRes == 96 || nRes >= 11);
        return 0;
    }
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);
    CChampSplitter s;
    if (!bLitFuzz(b, [&] { s.xDeserialiseSplitter(b); })) return 0;

    CKVBuffer t;
    s.SerialiseSplitter(t);
    const size_t nEcrit = t.nGetSize();
    t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CChampSplitter r;
    r.xDeserialiseSplitter(t);
    VerifieFuzz(t.nGetOffset() == nEcrit);
    VerifieFuzz(r.bEstVertical() == s.bEstVertical());
    VerifieFuzz(r.nGetBorneMin() == s.nGetBorneMin() && r.nGetBorneMax() == s.nGetBorneMax());
    VerifieFuzz(r.bGetMemorisePosition() == s.bGetMemorisePosition());
    // A stored name that is not valid UTF-8 decodes to a text that writes
    // back otherwise: the name is stable from its first rewrite.
    CKVBuffer t2;
    r.SerialiseSplitter(t2);
    t2.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CChampSplitter r2;
    r2.xDeserialiseSplitter(t2);
    VerifieFuzz(std::wcscmp(r2.pszGetNomImage(), r.pszGetNomImage()) == 0);
    return 0;
}
