// The automatic masks the chart's drawing code asks for: it cannot see the
// mask class itself, so it holds the owner through these three functions.
#include "charts/format/MasqueAutoGraphe.h"

Graphe::CGrapheMasqueAuto* Graphe::pclNouveauMasqueAuto(int eTexte, const wchar_t* pszRepli) const {
    return new CGrapheMasqueAuto(this, eTexte, pszRepli);
}

void Graphe::s_LibereMasqueAuto(CGrapheMasqueAuto* pclMasque) { delete pclMasque; }

const CMasqueNumerique* Graphe::s_pclGetMasque(const CGrapheMasqueAuto* pclMasque) {
    return pclMasque ? pclMasque->pclGetMasque() : nullptr;
}
