// The chart datum the chart interface hands the control for a path: a new
// DonneeGraphe bound to the interface and to the category of that label;
// its language properties (315 Valeur, a real; 316 Couleur, an integer) as
// the control's language object reads and writes them through the
// interface, and the release of the reference it came with.
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "charts/binding/DonneeGraphe.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/module/InterfaceGRF.h"

namespace {

constexpr int PROPRIETE_VALEUR = 315;
constexpr int PROPRIETE_COULEUR = 316;

bool bRefuse(CXError* pclErreur) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo6, GRFERR_PROPRIETE_SERIE);
    return false;
}

void* pDonneePourChemin(IGraphe* piGraphe, const wchar_t* pszChemin) {
    CDonneeGraphe* p = CDonneeGraphe::s_pclCreeObjet(nullptr, nullptr);
    if (!p) return nullptr;
    p->SetInfoDonnee(piGraphe, pszChemin);
    return p;
}

bool bGetPropriete(void* pDonnee, int nPropriete, CAny* pclValeur, CXError* pclErreur) {
    auto* p = static_cast<CDonneeGraphe*>(pDonnee);
    if (nPropriete == PROPRIETE_VALEUR) {
        const double d = p->GetValeur(nullptr, pclErreur);
        pclValeur->__SetType(ANYTYPE_KLR8, 0);
        pclValeur->SetValue(&d);
        return true;
    }
    if (nPropriete == PROPRIETE_COULEUR) {
        const int32_t n = static_cast<int32_t>(p->GetCouleur(nullptr, pclErreur));
        pclValeur->__SetType(ANYTYPE_KLI4, 0);
        pclValeur->SetValue(&n);
        return true;
    }
    return bRefuse(pclErreur);
}

bool bSetPropriete(void* pDonnee, int nPropriete, const CAny& clValeur, CXError* pclErreur) {
    auto* p = static_cast<CDonneeGraphe*>(pDonnee);
    if (nPropriete == PROPRIETE_VALEUR) {
        double d = 0;
        if (clValeur.nGetREAL(&d) >= 100) return bRefuse(pclErreur);
        p->SetValeur(nullptr, pclErreur, d);
        return true;
    }
    if (nPropriete == PROPRIETE_COULEUR) {
        int64_t n = 0;
        if (clValeur.nGetINT_64(&n) >= 100) return bRefuse(pclErreur);
        p->SetCouleur(nullptr, pclErreur, static_cast<uint32_t>(n));
        return true;
    }
    return bRefuse(pclErreur);
}

void LibereDonnee(void* pDonnee) { static_cast<CDonneeGraphe*>(pDonnee)->vRelease(); }

struct CBrancheDonnee {
    CBrancheDonnee() {
        CGrapheInterface::s_pfnDonneePourChemin = &pDonneePourChemin;
        CGrapheInterface::s_pfnGetProprieteDonnee = &bGetPropriete;
        CGrapheInterface::s_pfnSetProprieteDonnee = &bSetPropriete;
        CGrapheInterface::s_pfnLibereDonnee = &LibereDonnee;
    }
} gclBrancheDonnee;

}  // namespace
