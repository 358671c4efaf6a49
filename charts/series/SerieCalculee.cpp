/*
 * Fills a series from a calculator object instead of application data: _vInit picks the calculator
 * from the source's computed kind and parameter, then _vbMAJValeurs lets it scan the chart and
 * appends its values category by category. The series owns a reference to its calculator, released
 * in the destructor, and a clone gets a calculator of its own.
 */
#include "charts/series/SerieCalculee.h"

#include <cstdint>

#include "base/values/Any.h"
#include "charts/model/Graphe.h"
#include "charts/series/CalculateurSerie.h"
#include "charts/series/Data.h"
#include "charts/series/InfoMasqueLangue.h"
#include "charts/series/Serie.h"

CSerieCalculee::~CSerieCalculee() {
    if (m_piCalculateur) m_piCalculateur->vRelease();
}

bool CSerieCalculee::_vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat) {
    if (!CSerieParcours::_vInit(pstSource, pnResultat)) return false;
    m_dParametre = pstSource->dParamCalcul;
    m_eTypeCalcul = pstSource->eTypeCalcul;
    ICalculateurSerie* pi = piNouveauCalculateurSerie(m_eTypeCalcul, m_dParametre);
    if (!pi) return false;
    if (m_piCalculateur) m_piCalculateur->vRelease();
    m_piCalculateur = pi;
    return true;
}

CSerieParcours* CSerieCalculee::vpclClone(CSerie* pclNouveau, const CSerie*) const {
    auto* p = new CSerieCalculee(pclNouveau);
    _CopieDrapeaux(*p);
    p->m_dParametre = m_dParametre;
    p->m_eTypeCalcul = m_eTypeCalcul;
    if (m_piCalculateur) p->m_piCalculateur = m_piCalculateur->vpiClone();
    return p;
}

bool CSerieCalculee::_vbMAJValeurs(Graphe* pclGraphe, int nSerie) {
    const bool bGraphe = CSerieParcours::_vbMAJValeurs(pclGraphe, nSerie);
    if (!m_piCalculateur || !bGraphe) return false;
    const STInfoMasqueLangueGRF stMasques = pclGraphe->stGetInfoMasques();
    pclGraphe->clGetData().bMAJDonneesLabel(pclGraphe);
    // The scan has to run before the last category and the values are asked for, since both come
    // from it.
    m_piCalculateur->vDemarreParcours(pclGraphe);
    // This bound may be as high as the largest int: the 64-bit counter below can still step past
    // it and end the loop.
    const int nMax = m_piCalculateur->vnGetCategorieMax();
    // Appending stops at the first category without value and at the slot
    // bound (the append is refused there).
    for (int64_t c = 1; c <= nMax; ++c) {
        double d = 0;
        if (!m_piCalculateur->vbGetValeurPourCategorie(static_cast<int>(c), d)) break;
        CAny clValeur;
        clValeur.__SetType(ANYTYPE_KLR8);
        clValeur.SetValue(&d);
        if (!_bAddValeur(&clValeur, 0, ANYTYPE_KLR8, stMasques)) break;
    }
    return true;
}
