#include "charts/module/DonneesGRF.h"

#include "base/abi/IVM.h"
#include "base/runtime/DLLExecution.h"
#include "charts/model/Graphe.h"
#include "charts/module/GRF.h"

namespace {
// Module options of the emulated compact mode.
constexpr uint32_t OPTION_CE_EDITION = 0x4;
constexpr uint32_t OPTION_CE = 0x200;
// The real product code for which the first option counts.
constexpr int PRODUIT_CE_EDITION = 6;
}  // namespace

bool CGrfData::bFinInit(ILibShop* piBoutique, intptr_t hModule, CXError*) {
    m_bModeEdition = 0;
    m_piBoutique = piBoutique;
    m_hModule = hModule;
    return piBoutique != nullptr;
}

IVM* CGrfData::piGetVM() const {
    if (m_pclGRF)
        if (const STKLAppel* pst = m_pclGRF->pstGetAppel(); pst && pst->piVM) return pst->piVM;
    return m_piVM;
}

bool CGrfData::bModeCEEmule() const {
    const uint32_t dw = CInformationDLL::ms_dwOptions;
    if ((dw & OPTION_CE_EDITION) && CInformationDLL::ms_nCodeProduitReel == PRODUIT_CE_EDITION && m_bModeEdition)
        return true;
    return (dw & OPTION_CE) != 0;
}

// The chart's side of the module data: kept here, where the data is known.
void Graphe::SetGrfData(CGrfData* pclDonnees, int bSetup) {
    m_pclGrfData = pclDonnees;
    if (!pclDonnees) return;
    SetBoutique(pclDonnees->piGetBoutique());
    SetModeCompact(pclDonnees->bModeCEEmule(), bSetup != 0);
}
