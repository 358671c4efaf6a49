// Fuzzes the chart control's series buffer (count, framed series records,
// category-labels record) on arbitrary bytes, with no chart module. Bad data
// may only end in a CXError 10011 (a count or a length the rest cannot hold,
// or a buffer cut short) without allocating beyond the input; a buffer that
// is read writes back exactly the bytes it consumed.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/controles/ChampGrapheBaseCommun.h"

namespace {

// The chart control's model alone: no virtual machine, no shop.
class CGrapheFuzz : public CChampGrapheBaseCommun {
public:
    bool bVivant() override { return false; }

protected:
    bool _vbModeEdition() override { return false; }
    IVM* _vpiGetVM() override { return nullptr; }
    INQContext* _vpclGetNQContext() override { return nullptr; }
    void _vOnModifRangeSlider_ForceDessin() override {}
    bool _vbEnModeMigreVersNouveau() override { return false; }
    ILibShop* _vpiGetILibShop() override { return nullptr; }
    bool _vbSynchroPolice(int, int, bool) override { return false; }
    void _vSynchroStyleCouleursVersGraphe() override {}
    void _vRechargeStyleSynchroDivers() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > (1 << 16)) return 0;
    auto* pcl = new CGrapheFuzz;
    bool bLu = false;
    try {
        bLu = pcl->SetSeries(pbyDonnees, static_cast<uint32_t>(nTaille));
    } catch (const CXError& e) {
        VerifieFuzz(e.nGetUserErrorCode() == 10011);
    }
    if (bLu) {
        CSimpleBuffer* pclEcrit = pcl->pclGetSeries();
        VerifieFuzz(pclEcrit->nGetSize() <= nTaille);
        VerifieFuzz(pclEcrit->nGetSize() == 0 ||
                    std::memcmp(pclEcrit->pGetBuffer(), pbyDonnees, pclEcrit->nGetSize()) == 0);
        CChampGrapheBaseCommun::LibereSeries(pclEcrit);
    }
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
    return 0;
}
