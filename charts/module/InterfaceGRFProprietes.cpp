// The language properties of the objects the chart control hands the
// language for its sub-objects: a series of the chart by its index, and a
// datum the interface made for a path. A series answers through its own
// property answers (CSerie::bGetPropriete / bSetPropriete), by the number
// the module's property table gives each language property; a datum through
// the DonneeGraphe type's area, which sets the three operations.
#include "base/abi/INiveauPile.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/module/InterfaceGRF.h"
#include "charts/series/Data.h"
#include "charts/series/Serie.h"

bool (*CGrapheInterface::s_pfnGetProprieteDonnee)(void*, int, CAny*, CXError*) = nullptr;
bool (*CGrapheInterface::s_pfnSetProprieteDonnee)(void*, int, const CAny&, CXError*) = nullptr;
void (*CGrapheInterface::s_pfnLibereDonnee)(void*) = nullptr;

namespace {

// The series' number of each language property, from 305 (the index column
// of the module's property table; there is no 6).
constexpr int PREMIERE_PROPRIETE_SERIE = 305;
constexpr int gtabIndexSerie[] = {0, 1, 2, 3, 4, 5, 7, 8, 9};

bool bRefuse(CXError* pclErreur) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo6, GRFERR_PROPRIETE_SERIE);
    return false;
}

// A stack level that keeps the value pushed on it.
class CNiveauVersAny final : public INiveauPile {
public:
    explicit CNiveauVersAny(CAny* pcl) : m_pcl(pcl) {}
    void vEmpileEntier(int n) override {
        const int32_t v = n;
        m_pcl->__SetType(ANYTYPE_KLI4, 0);
        m_pcl->SetValue(&v);
    }
    void vEmpileBooleen(bool b) override {
        const int32_t v = b ? 1 : 0;
        m_pcl->__SetType(ANYTYPE_KLBOOL, 0);
        m_pcl->SetValue(&v);
    }
    void vEmpileAny(const CAny& clValeur) override {
        if (&clValeur != m_pcl) clValeur.Duplique(m_pcl);
    }

private:
    CAny* m_pcl;
};

}  // namespace

int CGrapheInterface::s_nIndexProprieteSerie(int nPropriete) {
    const int i = nPropriete - PREMIERE_PROPRIETE_SERIE;
    constexpr int n = static_cast<int>(sizeof gtabIndexSerie / sizeof gtabIndexSerie[0]);
    return i >= 0 && i < n ? gtabIndexSerie[i] : -1;
}

bool CGrapheInterface::bGetProprieteSerie(int nSerie, int nPropriete, CAny* pclValeur, CXError* pclErreur) {
    const int nIndex = s_nIndexProprieteSerie(nPropriete);
    CSerieValeurs* p = m_pclGraphe && nSerie >= 0 ? m_pclGraphe->clGetData().pclGetSerie(nSerie) : nullptr;
    if (nIndex < 0 || !p || !pclValeur) return bRefuse(pclErreur);
    CNiveauVersAny clNiveau(pclValeur);
    return p->bGetPropriete(nIndex, &clNiveau, pclErreur);
}

bool CGrapheInterface::bSetProprieteSerie(int nSerie, int nPropriete, const CAny& clValeur, CXError* pclErreur) {
    const int nIndex = s_nIndexProprieteSerie(nPropriete);
    CSerieValeurs* p = m_pclGraphe && nSerie >= 0 ? m_pclGraphe->clGetData().pclGetSerie(nSerie) : nullptr;
    if (nIndex < 0 || !p) return bRefuse(pclErreur);
    return p->bSetPropriete(nIndex, clValeur, pclErreur);
}

bool CGrapheInterface::bGetProprieteDonnee(void* pDonnee, int nPropriete, CAny* pclValeur, CXError* pclErreur) {
    if (!m_pclGraphe || !pDonnee || !pclValeur || !s_pfnGetProprieteDonnee) return bRefuse(pclErreur);
    return s_pfnGetProprieteDonnee(pDonnee, nPropriete, pclValeur, pclErreur);
}

bool CGrapheInterface::bSetProprieteDonnee(void* pDonnee, int nPropriete, const CAny& clValeur, CXError* pclErreur) {
    if (!m_pclGraphe || !pDonnee || !s_pfnSetProprieteDonnee) return bRefuse(pclErreur);
    return s_pfnSetProprieteDonnee(pDonnee, nPropriete, clValeur, pclErreur);
}

void CGrapheInterface::LibereDonnee(void* pDonnee) {
    if (pDonnee && s_pfnLibereDonnee) s_pfnLibereDonnee(pDonnee);
}
