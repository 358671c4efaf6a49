// The chart datum the chart interface hands the control for a path: a new
// DonneeGraphe bound to the interface and to the category of that label.
#include "charts/binding/DonneeGraphe.h"
#include "charts/module/InterfaceGRF.h"

namespace {
void* pDonneePourChemin(IGraphe* piGraphe, const wchar_t* pszChemin) {
    CDonneeGraphe* p = CDonneeGraphe::s_pclCreeObjet(nullptr, nullptr);
    if (!p) return nullptr;
    p->SetInfoDonnee(piGraphe, pszChemin);
    return p;
}
struct CBrancheDonnee {
    CBrancheDonnee() { CGrapheInterface::s_pfnDonneePourChemin = &pDonneePourChemin; }
} gclBrancheDonnee;
}  // namespace
