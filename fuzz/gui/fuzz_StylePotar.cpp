// Fuzzes the slider style, rotary-knob style and ruler readers on arbitrary
// bytes. The first byte chooses the reader (bits 0-1: 0 slider, 1 knob, 2
// knob in its slider form, 3 ruler) and whether the rest is the buffer's
// packed content (bit 2). Bad data may only end in a CXError, never a read
// past the end or a position outside the data. A style that is read writes
// a record that reads back to the same settings and ends where it was written.
#include <cstdint>
#include <cstdlib>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/style/StylePotar.h"

namespace {

bool bMemePotar(CStylePotar& a, CStylePotar& b) {
    return a.clGetCouleurGrad().nGetValeur() == b.clGetCouleurGrad().nGetValeur() &&
           a.clGetCadreSupport().eGetStyle() == b.clGetCadreSupport().eGetStyle() &&
           a.clGetCurseur().eGetStyle() == b.clGetCurseur().eGetStyle() &&
           a.clGetStyleImageCurseur().nGetNbEtatX() == b.clGetStyleImageCurseur().nGetNbEtatX();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const int nLecteur = pbyDonnees[0] & 3;
    const bool bCode = (pbyDonnees[0] & 4) != 0;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);

    if (nLecteur == 3) {
        CStyleReglette g;
        try {
            g.Deserialise(b);
        } catch (const CXError&) {
            VerifieFuzz(b.nGetOffset() <= b.nGetSize());
            return 0;
        }
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        CKVBuffer t;
        g.Serialise(t);
        t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CStyleReglette h;
        h.Deserialise(t);
        VerifieFuzz(t.nGetOffset() == t.nGetSize());
        VerifieFuzz(h.m_nType == g.m_nType && h.m_clCouleur.nGetValeur() == g.m_clCouleur.nGetValeur() &&
                    h.m_nParam1 == g.m_nParam1 && h.m_nParam2 == g.m_nParam2);
        return 0;
    }

    CStylePotarRot s;
    s.SetFormeLineaire(nLecteur == 2);
    CStylePotar p;
    CStylePotar& st = nLecteur == 0 ? p : s;
    if (!bLitFuzz(b, [&] { st.DeSerialize(b); })) return 0;
    CKVBuffer t;
    st.Serialize(t);
    const size_t nEcrit = t.nGetSize();
    t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStylePotarRot r;
    r.SetFormeLineaire(nLecteur == 2);
    CStylePotar q;
    CStylePotar& rt = nLecteur == 0 ? q : r;
    rt.DeSerialize(t);  // a record this writer made reads back without error
    VerifieFuzz(t.nGetOffset() == nEcrit);
    VerifieFuzz(bMemePotar(st, rt));
    if (nLecteur == 1)
        VerifieFuzz(r.nGetTailleBord() == s.nGetTailleBord() && r.bGetCreuxAutour() == s.bGetCreuxAutour() &&
                    r.bGetGrabLie() == s.bGetGrabLie());
    return 0;
}
