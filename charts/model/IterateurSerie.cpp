#include "charts/model/IterateurSerie.h"

#include <algorithm>
#include <climits>

#include "charts/model/Graphe.h"

CIterateurSerie::CIterateurSerie(const Graphe* pclGraphe, ESensIterateur eSens, int eType)
    : m_eType(eType), m_pclGraphe(pclGraphe), m_eSens(eSens) {
    Restart();
}

void CIterateurSerie::Restart() {
    m_nCourante = 0;
    if (m_pclGraphe == nullptr) return;
    if (m_eSens == SENS_AVANT)
        m_nCourante = m_pclGraphe->nMinSerie(m_eType);
    else if (m_eSens == SENS_ARRIERE)
        __PositionneSurDerniereSerie();
}

bool CIterateurSerie::__bSeriesValid(int n) const {
    if (m_pclGraphe == nullptr || n < 1) return false;
    const CData& clData = m_pclGraphe->clGetData();
    const bool bObjet = n <= clData.nGetNbSlots() && clData.bExisteSerie(n);
    if (!bObjet) return n >= m_pclGraphe->nMinSerie(m_eType) && n <= m_pclGraphe->nMaxSerie(m_eType);
    if (m_eType == -1 || !m_pclGraphe->vbEstMultiType()) return true;
    return m_pclGraphe->eGetTypeSerie(n) == m_eType;
}

int CIterateurSerie::__nPas(int n) const {
    if (m_bPasUnitaire) return 1;
    const int nPas = m_pclGraphe ? m_pclGraphe->vnGetPasSerie(n) : 1;
    // A step that is not positive would stand still or walk back for ever.
    return nPas >= 1 ? nPas : 1;
}

void CIterateurSerie::IteratorNext() {
    if (m_pclGraphe == nullptr) return;
    const int nSens = m_eSens == SENS_ARRIERE ? -1 : 1;
    auto avance = [&]() {
        const int64_t n = int64_t{m_nCourante} + int64_t{nSens} * __nPas(m_nCourante);
        // Past the 32-bit range the walk ends on a number that is not valid.
        m_nCourante = n > INT_MAX ? INT_MAX : (n < 0 ? 0 : static_cast<int32_t>(n));
        return n <= INT_MAX && n >= 0;
    };
    if (!avance()) return;
    if (m_bPasUnitaire || m_eType == -1 || !m_pclGraphe->vbEstMultiType()) return;
    const CData& clData = m_pclGraphe->clGetData();
    // On a mixed chart, skip the series of the other kinds (stopping where
    // no series object is).
    while (m_nCourante >= 1 && m_nCourante <= clData.nGetNbSlots() && clData.bExisteSerie(m_nCourante) &&
           m_pclGraphe->eGetTypeSerie(m_nCourante) != m_eType)
        if (!avance()) return;
}

void CIterateurSerie::__PositionneSurDerniereSerie() {
    const ESensIterateur eSens = m_eSens;
    m_eSens = SENS_AVANT;
    m_nCourante = m_pclGraphe->nMinSerie(m_eType);
    int32_t nDerniere = m_nCourante;
    // Bounded by the series the set can hold (and the 32-bit range).
    const int64_t nMax = m_pclGraphe->nMaxSerie(m_eType);
    while (m_nCourante >= 1 && m_nCourante <= nMax) {
        if (!__bSeriesValid(m_nCourante)) break;
        const int nPas = __nPas(m_nCourante);
        if (!m_bPasUnitaire &&
            !__bSeriesValid(static_cast<int>(std::min<int64_t>(INT_MAX, int64_t{m_nCourante} + nPas - 1)))) {
            // An incomplete last group: one group back.
            break;
        }
        nDerniere = m_nCourante;
        const int32_t nAvant = m_nCourante;
        IteratorNext();
        if (m_nCourante <= nAvant) break;
    }
    m_nCourante = nDerniere;
    if (m_nCourante > nMax) m_nCourante = static_cast<int32_t>(nMax);
    m_eSens = eSens == SENS_ARRIERE ? SENS_ARRIERE : eSens;
}
