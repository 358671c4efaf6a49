// Fuzzes every style record reader of the GUI module on arbitrary bytes.
// The first byte chooses the style kind (bits 0-6, modulo the number of
// kinds: 0 base, 1 scroll bar, 2 calendar, 3 button, 4 edit, 5 token, 6
// list, 7 combo, 8 column, 9 gauge, 10 check box, 11 table, 12 menu, 13
// window, 14 internal window, 15 super-control, 16 looper, 17 image, 18
// static text, 19 tab) and whether the rest is the buffer's packed content (bit 7). Bad
// data may only end in a CXError (10011 cut short or overrun, 10014 too
// old, 10084 too new, or an embedded record's own error), never a read past
// the end, a position outside the data or an allocation sized by the
// bytes. A style that is read writes a record that reads back without
// error and ends where it was written; from that first rewrite on it is
// written again byte for byte.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/style/Style.h"
#include "gui/style/StyleAscenseur.h"
#include "gui/style/StyleBouton.h"
#include "gui/style/StyleCalendrier.h"
#include "gui/style/StyleCellule.h"
#include "gui/style/StyleCombo.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/style/StyleInterrupteur.h"
#include "gui/style/StyleJauge.h"
#include "gui/style/StyleListe.h"
#include "gui/style/StyleMenu.h"
#include "gui/style/StyleOnglet.h"
#include "gui/style/StyleSaisie.h"
#include "gui/style/StyleTable.h"
#include "gui/style/StyleZoneRepetee.h"

namespace {

// Reads a style of type S from b with Lit; when it reads, writes it with
// Ecrit, reads that back, and checks that the record is stable from its
// first rewrite on.
template <class S, class L, class E>
void Essaie(CKVBuffer& b, L Lit, E Ecrit) {
    S s;
    try {
        Lit(b, s);
    } catch (const CXError&) {
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        return;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());

    CKVBuffer t;
    Ecrit(t, s);
    const size_t nEcrit = t.nGetSize();
    t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    S r;
    Lit(t, r);  // a record this writer made reads back without error
    VerifieFuzz(t.nGetOffset() == nEcrit);
    // From its first rewrite on, a record is stable: read back, it writes
    // the very same bytes. (The first rewrite may settle what an older
    // record leaves open: the half-unit flag of captions after a first
    // caption of the untagged form, names with characters no text form
    // stores.)
    CKVBuffer t2;
    Ecrit(t2, r);
    const size_t nEcrit2 = t2.nGetSize();
    t2.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    S r2;
    Lit(t2, r2);
    VerifieFuzz(t2.nGetOffset() == nEcrit2);
    CKVBuffer t3;
    Ecrit(t3, r2);
    VerifieFuzz(t3.nGetSize() == nEcrit2 && std::memcmp(t3.pbyGetData(), t2.pbyGetData(), nEcrit2) == 0);
}

// The style kinds whose records go through the virtual Serialize / DeSerialize.
template <class S>
void EssaieVirtuel(CKVBuffer& b) {
    Essaie<S>(
        b, [](CKVBuffer& c, S& s) { s.DeSerialize(c); }, [](CKVBuffer& c, const S& s) { s.Serialize(c); });
}

// The kinds read and written through operator>> / operator<<.
template <class S>
void EssaieOperateurs(CKVBuffer& b) {
    Essaie<S>(
        b, [](CKVBuffer& c, S& s) { c >> s; }, [](CKVBuffer& c, const S& s) { c << s; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    constexpr int nNB_GENRES = 20;
    const int nGenre = (pbyDonnees[0] & 0x7F) % nNB_GENRES;
    const bool bCode = (pbyDonnees[0] & 0x80) != 0;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);

    switch (nGenre) {
        case 0: EssaieVirtuel<CStyle>(b); break;
        case 1: EssaieVirtuel<CStyleAscenseur>(b); break;
        case 2: EssaieVirtuel<CStyleCalendrier>(b); break;
        case 3: EssaieVirtuel<CStyleBouton>(b); break;
        case 4: EssaieVirtuel<CStyleSaisie>(b); break;
        case 5: EssaieOperateurs<CStyleJeton>(b); break;
        case 6: EssaieVirtuel<CStyleListe>(b); break;
        case 7: EssaieVirtuel<CStyleCombo>(b); break;
        case 8:
            // The cell style has no record of its own; the column style's.
            Essaie<CStyleColonne>(
                b, [](CKVBuffer& c, CStyleColonne& s) { s.Deserialize(c); },
                [](CKVBuffer& c, const CStyleColonne& s) { s.Serialize(c); });
            break;
        case 9: EssaieVirtuel<CStyleJauge>(b); break;
        case 10: EssaieVirtuel<CStyleInterrupteur>(b); break;
        case 11: EssaieVirtuel<CStyleTable>(b); break;
        case 12: EssaieOperateurs<CStyleMenu>(b); break;
        case 13: EssaieVirtuel<CStyleFenPrincipale>(b); break;
        case 14: EssaieVirtuel<CStyleIFrame>(b); break;
        case 15: EssaieVirtuel<CStyleSuperChamp>(b); break;
        case 16: EssaieVirtuel<CStyleZoneRepetee>(b); break;
        case 17: EssaieVirtuel<CStyleChampImage>(b); break;
        case 18: EssaieVirtuel<CStyleChampLibelle>(b); break;
        default: EssaieVirtuel<CStyleOnglet>(b); break;
    }
    return 0;
}
