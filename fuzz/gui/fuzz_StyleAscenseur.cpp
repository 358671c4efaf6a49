// Fuzzes the GUI module's scroll-bar style reader and the readers that drop
// the agenda, planning and Gantt style records, on arbitrary bytes. The
// first byte chooses the reader (bits 0-1: 0 scroll bar, 1 agenda, 2
// planning, 3 Gantt) and whether the rest is the buffer's packed content
// (bit 2). Bad data may only end in a CXError (10011 cut short or overrun,
// 10014 too old, 10084 too new, an embedded record's own error), never a
// read past the end, a position outside the data or an allocation sized by
// the bytes. A scroll-bar style that is read writes a record that reads
// back to the same style and ends where it was written.
#include <cstdint>
#include <cstdlib>
#include <cwchar>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/style/StyleAscenseur.h"
#include "gui/style/StyleCalendrier.h"

namespace {

bool bMemeCadreAsc(const CCadre& a, const CCadre& b) {
    CCouleur a1, a2, a3, b1, b2, b3;
    a.GetCouleurs(&a1, &a2, &a3);
    b.GetCouleurs(&b1, &b2, &b3);
    return a.eGetStyle() == b.eGetStyle() && a.nGetEpaisseur() == b.nGetEpaisseur() &&
           a1.nGetValeur() == b1.nGetValeur() && a2.nGetValeur() == b2.nGetValeur() &&
           a3.nGetValeur() == b3.nGetValeur() && std::wcscmp(a.pszGetImage(), b.pszGetImage()) == 0;
}

bool bMemeStyleAsc(const CStyleAscenseur& a, const CStyleAscenseur& b) {
    return bMemeCadreAsc(a.clGetCadreFond(), b.clGetCadreFond()) &&
           bMemeCadreAsc(a.clGetCadreFleche1(), b.clGetCadreFleche1()) &&
           bMemeCadreAsc(a.clGetCadreFleche2(), b.clGetCadreFleche2()) &&
           bMemeCadreAsc(a.clGetCadrePouce(), b.clGetCadrePouce()) && a.nGetMargeFondX() == b.nGetMargeFondX() &&
           a.nGetMargeFondY() == b.nGetMargeFondY() &&
           a.clGetCouleurFleche().nGetValeur() == b.clGetCouleurFleche().nGetValeur() &&
           a.bAvecBoutonsFleches() == b.bAvecBoutonsFleches() &&
           std::wcscmp(a.pszGetNomImage7PartiesV(), b.pszGetNomImage7PartiesV()) == 0 &&
           std::wcscmp(a.pszGetNomImage7PartiesH(), b.pszGetNomImage7PartiesH()) == 0 &&
           std::wcscmp(a.pszGetName(), b.pszGetName()) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const int nLecteur = pbyDonnees[0] & 3;
    const bool bCode = (pbyDonnees[0] & 4) != 0;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);

    if (nLecteur != 0) {
        try {
            if (nLecteur == 1) _DeSerializeStyleAgendaDansLeVide(b);
            else if (nLecteur == 2) _DeSerializeStylePlanningDansLeVide(b);
            else DeSerializeStlyeGanttDansLeVide(b);
        } catch (const CXError&) {
        }
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        return 0;
    }

    CStyleAscenseur s;
    if (!bLitFuzz(b, [&] { s.DeSerialize(b); })) return 0;

    CStyleAscenseur r;
    // A record this writer made reads back without error.
    RelitFuzz([&](CKVBuffer& t) { s.Serialize(t); },
              [&](CKVBuffer& t) { r.DeSerialize(t); });
    VerifieFuzz(bMemeStyleAsc(s, r));
    return 0;
}
