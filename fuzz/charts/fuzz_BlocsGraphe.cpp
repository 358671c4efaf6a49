// Fuzzes the parameter blocks the chart control hands the chart interface.
// The first byte chooses the operation (modulo 6): 0 a font block (the
// second byte's low bits choose the font), 1 the axes block, 2 the
// miscellaneous block, 3 the 3D block, 4 the getters given the block as the
// caller's, 5 a series information block (size word and source kind; the
// three text pointers stay null). The block is the rest of the input, in a
// heap buffer of exactly the length its size word declares, so that a read
// past it is caught.
//
// A setter succeeds exactly when the size word lies between the part read
// and the block's largest size; the chart's own blocks keep their size
// words, the axes words 156 to 168 never change, and no byte past the
// declared size changes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/FuzzServices.h"
#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/InterfaceGRF.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

uint32_t nMot(const void* p) {
    uint32_t n = 0;
    std::memcpy(&n, p, sizeof n);
    return n;
}

// The chart and its interface, made once.
CGrapheInterface* pclInterface() {
    static CGrapheInterface* s_pcl = [] {
        auto* p = new CGrapheInterface(Graphe::s_pclNewGraphe(2), false, false);
        p->AddRef();
        return p;
    }();
    return s_pcl;
}

// Sets a block and checks what changed in the chart's block of nMax bytes.
void VerifieSetter(void* pCible, uint32_t nMax, uint32_t nMin, const std::vector<uint8_t>& v, bool bOk,
                   const std::vector<uint8_t>& vAvant) {
    const uint32_t nDeclare = nMot(v.data());
    Verifie(bOk == (nDeclare >= nMin && nDeclare <= nMax));
    const auto* pby = static_cast<const uint8_t*>(pCible);
    Verifie(nMot(pby) == nMax);
    const uint32_t nFin = bOk ? nDeclare : 0;
    for (uint32_t i = std::max<uint32_t>(nFin, 4); i < nMax; ++i) Verifie(pby[i] == vAvant[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyEntree, size_t n) {
    if (n < 1 + sizeof(uint32_t) || n > 4096) return 0;
    CGrapheInterface* pi = pclInterface();
    Graphe* g = pi->pclGetGraphe();
    CParamGraphe& d = g->clGetParamDemande();
    const int eOperation = pbyEntree[0] % 6;
    std::vector<uint8_t> v(pbyEntree + 1, pbyEntree + n);
    // A caller's block holds what its size word declares: the block is the
    // input cut or padded with zeros to that size (only the size word when
    // it declares more than an input may hold), on the heap at exactly that
    // length.
    const uint32_t nDeclareEntree = nMot(v.data());
    v.resize(nDeclareEntree >= sizeof(uint32_t) && nDeclareEntree <= 4096 ? nDeclareEntree : sizeof(uint32_t), 0);
    std::unique_ptr<uint8_t[]> pBloc(new uint8_t[v.size()]);
    std::memcpy(pBloc.get(), v.data(), v.size());
    auto avant = [](const void* p, size_t nTaille) {
        const auto* pby = static_cast<const uint8_t*>(p);
        return std::vector<uint8_t>(pby, pby + nTaille);
    };
    switch (eOperation) {
        case 0: {
            const int ePolice = v.size() > 4 ? v[4] % 6 : 0;
            const bool bOk = pi->bSetPolice(ePolice, pBloc.get());
            const uint32_t nDeclare = nMot(v.data());
            Verifie(bOk == (ePolice < 5 && nDeclare == sizeof(STGrapheInfoPolice)));
            if (ePolice < 5) Verifie(d.astPolices[ePolice].nTaille == sizeof(STGrapheInfoPolice));
            break;
        }
        case 1: {
            const std::vector<uint8_t> vAvant = avant(&d.stAxes, sizeof d.stAxes);
            const bool bOk = pi->bSetAxes(pBloc.get());
            VerifieSetter(&d.stAxes, sizeof d.stAxes, 4, v, bOk, vAvant);
            const auto* pby = reinterpret_cast<const uint8_t*>(&d.stAxes);
            Verifie(std::memcmp(pby + 156, vAvant.data() + 156, 16) == 0);
            break;
        }
        case 2: {
            const std::vector<uint8_t> vAvant = avant(&d.stDivers, sizeof d.stDivers);
            const bool bOk = pi->bSetDivers(pBloc.get());
            VerifieSetter(&d.stDivers, sizeof d.stDivers, 4, v, bOk, vAvant);
            break;
        }
        case 3: {
            const std::vector<uint8_t> vAvant = avant(&d.st3D, sizeof d.st3D);
            const bool bOk = pi->bSet3D(pBloc.get());
            VerifieSetter(&d.st3D, sizeof d.st3D, 4, v, bOk, vAvant);
            break;
        }
        case 4: {
            const uint32_t nDeclare = nMot(v.data());
            void* p = pBloc.get();
            Verifie(pi->bGetAxes(&p) == (nDeclare <= sizeof(STGrapheInfoAxes)));
            p = pBloc.get();
            Verifie(pi->bGet3D(&p) == (nDeclare <= sizeof(STGrapheInfo3D)));
            p = pBloc.get();
            const bool bPolice = pi->bGetPolice(v.size() > 4 ? v[4] % 6 : 0, &p);
            Verifie(!bPolice || p != pBloc.get());
            break;
        }
        default: {
            // Size word and kind from the input, no texts.
            uint8_t abyInfo[32] = {};
            std::memcpy(abyInfo, v.data(), std::min<size_t>(v.size(), 8));
            const int nAvant = pi->nGetNumSeries();
            ISerie* piSerie = pi->piCreeSerie(nAvant, abyInfo);
            const uint32_t nDeclare = nMot(abyInfo);
            if (nDeclare < 8 || nDeclare > 32) Verifie(piSerie == nullptr);
            if (piSerie) piSerie->dwReleaseGrf();
            // Keeps the chart small from one input to the next.
            if (pi->nGetNumSeries() > 8) pi->bSupprimeToutesSeries();
            break;
        }
    }
    return 0;
}
