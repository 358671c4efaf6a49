// Fuzzes the list box's own record (versions 602 to 711, the filter's
// stored value, the size field) and its persisted multi-selection text, on
// arbitrary bytes. First byte: bit 1 selects the persisted text (the rest
// as 16-bit characters), else bit 0 a packed buffer. A record may only end
// in a CXError with the reader inside the data; a record that is read writes
// one that reads back to the same fields and ends where it was written. A
// persisted text selects only lines that exist, each once, and what the
// list then persists reads back into the same selection.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/listes/ChampListe.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr int kLIGNES = 40;

CChampListe* pclCreeListeFuzz() {
    auto* pcl = new CChampListe();
    if (pcl->hResInit() < 0) abort();
    return pcl;
}

void Lache(CChampListe* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

// The selection is made of existing lines, each once, in step with the
// record bits.
void VerifieSelection(CChampListe& cl) {
    std::set<long> vu;
    for (long i = 0; i < cl.nGetNbSelection(); ++i) {
        const long n = cl.nListeSelect(i);
        VerifieFuzz(n >= 0 && n < cl.nListeOccurrence());
        VerifieFuzz(vu.insert(n).second);
    }
    for (long n = 0; n < cl.nListeOccurrence(); ++n) VerifieFuzz(cl.bIsSelected(n) == (vu.count(n) != 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    CChampListe* pcl = pclCreeListeFuzz();
    if (pbyDonnees[0] & 2) {
        for (int i = 0; i < kLIGNES; ++i) pcl->xnListeAjoute(CTString(L"l"));
        pcl->SetMultiSelection(true);
        CAny cl;
        SetCAnyTexte(&cl, sFuzzLarge(pbyDonnees + 1, nTaille - 1).c_str());
        pcl->_vSetValeurPourPersistance(cl);
        VerifieSelection(*pcl);
        CAny clPersiste;
        pcl->_vGetValeurPourPersistance(&clPersiste);
        CChampListe* pclRelu = pclCreeListeFuzz();
        for (int i = 0; i < kLIGNES; ++i) pclRelu->xnListeAjoute(CTString(L"l"));
        pclRelu->SetMultiSelection(true);
        pclRelu->_vSetValeurPourPersistance(clPersiste);
        VerifieFuzz(pclRelu->tabGetSelection() == pcl->tabGetSelection());
        Lache(pclRelu);
        Lache(pcl);
        return 0;
    }
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);
    bool bLu = true;
    try {
        pcl->xDeserialiseListe(b);
    } catch (const CXError&) {
        bLu = false;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    VerifieFuzz(pcl->nListeOccurrence() == 0 && pcl->nGetNbSelection() == 0);
    if (bLu) {
        CKVBuffer t;
        pcl->SerialiseListe(t);
        const size_t nEcrit = t.nGetSize();
        t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CChampListe* pclRelu = pclCreeListeFuzz();
        pclRelu->xDeserialiseListe(t);  // a record this writer made reads back
        VerifieFuzz(t.nGetOffset() == nEcrit);
        VerifieFuzz(pclRelu->bMultiSelection() == pcl->bMultiSelection());
        VerifieFuzz(pclRelu->bEstListeFormate() == pcl->bEstListeFormate());
        VerifieFuzz(pclRelu->bGetUseValSpecialUser() == pcl->bGetUseValSpecialUser());
        VerifieFuzz(pclRelu->nGetOptionTri() == pcl->nGetOptionTri());
        // Text filters come back as wide strings.
        auto Type = [](const CAny& cl) {
            const int n = cl.nGetTypeCode();
            return n == ANYTYPE_KLPSTRW || n == ANYTYPE_KLCARW || n == 20 ? int{ANYTYPE_KLDSTRW} : n;
        };
        VerifieFuzz(Type(pclRelu->clGetFiltre()) == Type(pcl->clGetFiltre()));
        Lache(pclRelu);
    }
    Lache(pcl);
    return 0;
}
