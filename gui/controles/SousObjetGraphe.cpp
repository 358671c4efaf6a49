/*
 * Forwards property reads and writes to a chart, for either a series or a datum. m_pDonnee decides
 * which: non-null selects the datum calls, null the series calls with m_nSerie. A false answer
 * from the chart becomes an exception through xRefus.
 */
#include "gui/controles/SousObjetGraphe.h"

#include "base/abi/IGraphe.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"

CSousObjetGraphe::CSousObjetGraphe(IGraphe* piGraphe, int nSerie, void* pDonnee)
    : m_piGraphe(piGraphe), m_nSerie(nSerie), m_pDonnee(pDonnee) {
    if (m_piGraphe) m_piGraphe->AddRefGrf();
}

// Both factories refuse a null chart and the constructor is private, so the property methods use
// m_piGraphe without a test.
CSousObjetGraphe* CSousObjetGraphe::s_pclSerie(IGraphe* piGraphe, int nSerie) {
    return piGraphe && nSerie >= 0 ? new CSousObjetGraphe(piGraphe, nSerie, nullptr) : nullptr;
}

CSousObjetGraphe* CSousObjetGraphe::s_pclDonnee(IGraphe* piGraphe, void* pDonnee) {
    if (!pDonnee || !piGraphe) return nullptr;
    return new CSousObjetGraphe(piGraphe, -1, pDonnee);
}

CSousObjetGraphe::~CSousObjetGraphe() {
    if (!m_piGraphe) return;
    // The datum goes back before the chart's reference is released, as that release may be the
    // last one.
    if (m_pDonnee) m_piGraphe->LibereDonnee(m_pDonnee);
    m_piGraphe->dwReleaseGrf();
}

namespace {
// The chart's refusal as an exception: its own error, or the property is
// not available when it filled none.
[[noreturn]] void xRefus(const CXError& clErreur) {
    if (!clErreur.bEstErreur()) throw CXPropNomImplemente();
    // The copy thrown has the parameter's static type, CXError.
    throw clErreur;
}
}  // namespace

void CSousObjetGraphe::xGetPropriete(int nPropriete, CAny* pclResultat) {
    _CXErrorModule<1> clErreur;
    const bool b = m_pDonnee ? m_piGraphe->bGetProprieteDonnee(m_pDonnee, nPropriete, pclResultat, &clErreur)
                             : m_piGraphe->bGetProprieteSerie(m_nSerie, nPropriete, pclResultat, &clErreur);
    if (!b) xRefus(clErreur);
}

void CSousObjetGraphe::xSetPropriete(int nPropriete, const CAny& clValeur) {
    _CXErrorModule<1> clErreur;
    const bool b = m_pDonnee ? m_piGraphe->bSetProprieteDonnee(m_pDonnee, nPropriete, clValeur, &clErreur)
                             : m_piGraphe->bSetProprieteSerie(m_nSerie, nPropriete, clValeur, &clErreur);
    if (!b) xRefus(clErreur);
}
