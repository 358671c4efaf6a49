// Fuzzes the table's record (the list's record, then the table's items of
// versions 605 to 712 with the columns section, the totals description, the
// breaks section and the skipped grouped-header and pull-to-refresh blocks)
// on arbitrary bytes. First byte: bit 0 the rest is packed; bit 1 mode 1
// (no columns, no breaks). A record may only end in a CXError with the
// reader inside the data, never more columns than four bytes each or more
// breaks than sixteen bytes each of the data could hold; a record that is
// read writes one that reads back to the same counts, ending where it was
// written, and a record written twice is written the same.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/table/ChampTable.h"

namespace {

CChampTable* pclCreeTableFuzz() {
    auto* pcl = new CChampTable();
    if (pcl->hResInit() < 0) abort();
    return pcl;
}

void Lache(CChampTable* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

std::vector<uint8_t> Ecrit(CChampTable& cl, int nMode) {
    CKVBuffer t;
    COptionsSerializeObj clOptions;
    clOptions.nMode = nMode;
    cl.SerialiseTable(t, clOptions);
    return std::vector<uint8_t>(t.pbyGetData(), t.pbyGetData() + t.nGetSize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    const int nMode = (pbyDonnees[0] & 2) ? 1 : 0;
    CTamponFuzz b(pbyDonnees, nTaille);
    const size_t nDonnees = nTaille - 1;
    CChampTable* pcl = pclCreeTableFuzz();
    COptionsDeserializeObj clOptions;
    clOptions.nMode = nMode;
    bool bLu = true;
    try {
        pcl->xDeserialiseTable(b, clOptions);
    } catch (const CXError&) {
        bLu = false;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    // A packed input may unpack to more bytes than it holds: the bounds
    // apply to what the reader met.
    const size_t nMax = (pbyDonnees[0] & 1) ? b.nGetSize() : nDonnees;
    VerifieFuzz(static_cast<size_t>(pcl->nGetNbColonneEtAttribut()) * CChampTable::TAILLE_MIN_COLONNE <= nMax);
    VerifieFuzz(static_cast<size_t>(pcl->nGetNbRupture()) * CChampTable::TAILLE_MIN_RUPTURE <= nMax);
    if (nMode == 1) VerifieFuzz(pcl->nGetNbColonneEtAttribut() == 0 && pcl->nGetNbRupture() == 0);
    if (bLu) {
        // A record this writer made reads back; what it then writes is
        // written again unchanged (a first pass may drop what the writer
        // does not keep: the labels of totals rows 5 to 9 without them).
        std::vector<uint8_t> v = Ecrit(*pcl, nMode);
        for (int nPasse = 0; nPasse < 2; ++nPasse) {
            CKVBuffer t;
            t.SetAll(v.data(), v.size());
            CChampTable* pclRelu = pclCreeTableFuzz();
            pclRelu->xDeserialiseTable(t, clOptions);
            VerifieFuzz(t.nGetOffset() == v.size());
            VerifieFuzz(pclRelu->nGetNbColonneEtAttribut() == pcl->nGetNbColonneEtAttribut());
            VerifieFuzz(pclRelu->nGetNbRupture() == pcl->nGetNbRupture());
            const std::vector<uint8_t> vRelu = Ecrit(*pclRelu, nMode);
            if (nPasse == 1) VerifieFuzz(vRelu == v);
            v = vRelu;
            Lache(pclRelu);
        }
    }
    Lache(pcl);
    return 0;
}
