// Fuzzes the records of a table's breaks on arbitrary bytes: a break part
// (versions 1001 to 1100, the name and identity unless the mode is 1, the
// controls' container stream, the frame's places by version, the size from
// its own field) or, with bit 2 of the first byte, a whole break block (its
// size, the shown-at-start flags, header, footer, break item, column). Bit
// 0 of the first byte: the rest is packed. Each input is read in options
// mode 0 and in mode 1, into a block of a table; the controls of the parts
// are small test controls for the type ids 2 to 10 (nothing for the others).
// A record may only end in the size check's error (10011), the version
// check's (10014, 10084) or the container stream's (10012 type, 10013
// controls where mode 1 allows none), and a packed input also in the
// buffer's refusal of a damaged coded block (10201), with the reader
// inside the data (the test control's own record may end in any error). A
// record that is read writes one that reads back whole, to the same
// fields, and writes the same bytes again.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/gui/FuzzChamp.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"

namespace {

CChampTable* pclCreeTableFuzz() {
    auto* pcl = new CChampTable();
    if (pcl->hResInit() < 0) abort();
    return pcl;
}

void Lache(CChampTable* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

// The record of the block (bBloc) or of its header, read from b in that mode.
void Lit(CBlocRuptureZR& cl, bool bBloc, CKVBuffer& b, int nMode) {
    COptionsDeserializeObj clOptions;
    clOptions.nMode = nMode;
    if (bBloc)
        cl.DeserialiseBR(b, 1012, clOptions);
    else
        cl.clGetHaut()._vDeserialize(b, clOptions);
}

std::vector<uint8_t> Ecrit(const CBlocRuptureZR& cl, bool bBloc, int nMode) {
    CKVBuffer t;
    COptionsSerializeObj clOptions;
    clOptions.nMode = nMode;
    if (bBloc)
        cl.SerialiseBR(t, 1012, clOptions);
    else
        cl.clGetHaut()._vSerialize(t, clOptions);
    return std::vector<uint8_t>(t.pbyGetData(), t.pbyGetData() + t.nGetSize());
}

// The errors a record may end in; a packed input may also be a damaged
// coded block, which the buffer refuses as it unpacks it (10201).
bool bErreurPermise(unsigned nErreur, bool bCode) {
    if (bCode && nErreur == 10201) return true;
    return nErreur == 10011 || nErreur == 10012 || nErreur == 10013 || nErreur == 10014 || nErreur == 10084;
}

std::vector<uint8_t> Octets(const CSTRStandard& cl) {
    CKVBuffer t;
    t << cl;
    return std::vector<uint8_t>(t.pbyGetData(), t.pbyGetData() + t.nGetSize());
}

// The fields of a part a record carries (the name and identity only
// outside mode 1).
void VerifiePartiesEgales(const CRuptureZR& a, const CRuptureZR& b, int nMode) {
    VerifieFuzz(a.nGetHauteurAPI() == b.nGetHauteurAPI());
    VerifieFuzz(a.clGetCouleurFond().nGetValeur() == b.clGetCouleurFond().nGetValeur());
    VerifieFuzz(a.bGetHautToujoursVisible() == b.bGetHautToujoursVisible());
    VerifieFuzz(a.nGetNbChamp() == b.nGetNbChamp());
    if (nMode != 1) {
        VerifieFuzz(a.qwGetID() == b.qwGetID());
        VerifieFuzz(Octets(a.clGetNomStandard()) == Octets(b.clGetNomStandard()));
    }
}

void UnMode(const uint8_t* pbyDonnees, size_t nTaille, CChampTable* pclTable, bool bBloc, int nMode) {
    CTamponFuzz b(pbyDonnees, nTaille);
    auto* pcl = new CBlocRuptureZR(pclTable, 0);
    bool bLu = true;
    gbErreurDansChampFuzz = false;
    try {
        Lit(*pcl, bBloc, b, nMode);
    } catch (const CXError& e) {
        bLu = false;
        const bool bPermise = gbErreurDansChampFuzz || bErreurPermise(e.nGetUserErrorCode(), (pbyDonnees[0] & 1) != 0);
        if (!bPermise) std::fprintf(stderr, "error %u\n", e.nGetUserErrorCode());
        VerifieFuzz(bPermise);
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    // The shown flags always follow the at-start ones read.
    if (bBloc && bLu) {
        VerifieFuzz(pcl->bHautVisible() == pcl->bHautVisibleInitial());
        VerifieFuzz(pcl->bBasVisible() == pcl->bBasVisibleInitial());
    }
    if (bLu) {
        // What the writer makes reads back whole, to the same fields, and
        // is written again unchanged.
        const std::vector<uint8_t> v = Ecrit(*pcl, bBloc, nMode);
        auto* pclRelu = new CBlocRuptureZR(pclTable, 0);
        RelitFuzz([&](CKVBuffer& t) { t.Set(v.data(), v.size()); },
                  [&](CKVBuffer& t) { Lit(*pclRelu, bBloc, t, nMode); });
        VerifieFuzz(Ecrit(*pclRelu, bBloc, nMode) == v);
        VerifiePartiesEgales(pcl->clGetHaut(), pclRelu->clGetHaut(), nMode);
        if (bBloc) {
            VerifiePartiesEgales(pcl->clGetBas(), pclRelu->clGetBas(), nMode);
            VerifieFuzz(pcl->nGetNumColOuAttRupture() == pclRelu->nGetNumColOuAttRupture());
            VerifieFuzz(pcl->bHautVisibleInitial() == pclRelu->bHautVisibleInitial());
            VerifieFuzz(pcl->bBasVisibleInitial() == pclRelu->bBasVisibleInitial());
            VerifieFuzz(pclRelu->bHautVisible() == pclRelu->bHautVisibleInitial());
        }
        pclRelu->nRelease();
    }
    pcl->nRelease();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    const bool bBloc = (pbyDonnees[0] & 4) != 0;
    CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChampPartieFuzz);
    CChampTable* pclTable = pclCreeTableFuzz();
    UnMode(pbyDonnees, nTaille, pclTable, bBloc, 0);
    UnMode(pbyDonnees, nTaille, pclTable, bBloc, 1);
    Lache(pclTable);
    CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    return 0;
}
