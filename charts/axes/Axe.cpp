/*
 * Steps through graduation numbers and manages an axis's stack of levels, whose pixel sizes add up
 * to the distance of each band from the axis. The size of level 0 sits in the axis itself and
 * level n in element n - 1 of the vector, hence the shifted index in the accessors. Each sub-level
 * holds one counted reference on its iterator.
 */
#include "charts/axes/Axe.h"

void CIterateurGraduationSimple::vIteratorNext() {
    if (!vbIteratorValid()) return;
    int64_t nSuivant = int64_t{m_nCourant} + m_nIncrement;
    // The sum above is in 64 bits, so a step from 2147483647 by 1 shows up here as too large
    // instead of wrapping to a negative number.
    if (m_nIncrement <= 0 || nSuivant > INT32_MAX) {
        m_bFini = true;
        return;
    }
    m_nCourant = static_cast<int32_t>(nSuivant);
}

CSousAxe::CSousAxe(IIterateurGraduation* piIterateur, int32_t nTailleNiveau) : nTaille(nTailleNiveau) {
    SetIterateur(piIterateur);
}

CSousAxe::CSousAxe(const CSousAxe& cl) : nTaille(cl.nTaille) { SetIterateur(cl.m_piIterateur); }

CSousAxe& CSousAxe::operator=(const CSousAxe& cl) {
    if (this != &cl) {
        SetIterateur(cl.m_piIterateur);
        nTaille = cl.nTaille;
    }
    return *this;
}

CSousAxe::~CSousAxe() {
    if (m_piIterateur) m_piIterateur->vRelease();
}

void CSousAxe::SetIterateur(IIterateurGraduation* piIterateur) {
    if (piIterateur == m_piIterateur) return;
    // The new reference is taken before the old one is dropped, in case the old iterator holds the
    // last reference on the new one.
    if (piIterateur) piIterateur->vAddRef();
    if (m_piIterateur) m_piIterateur->vRelease();
    m_piIterateur = piIterateur;
}

void CAxe::SauveBornesZoom() {
    if (dZoomMin == 0 && dZoomMax == 0) {
        dZoomMin = dMin;
        dZoomMax = dMax;
    }
}

int CAxe::nGetTailleNiveauAxe(int nNiveau) const {
    if (nNiveau <= 0) return nTailleNiveau0;
    if (nNiveau >= nGetNbNiveau()) return -1;
    return m_tabSousAxes[static_cast<size_t>(nNiveau - 1)].nTaille;
}

int CAxe::nGetPositionNiveauPixel(int nNiveau) const {
    if (nNiveau >= nGetNbNiveau()) return -1;
    if (nNiveau <= 0) return 0;
    int64_t nPosition = 0;
    for (int i = 0; i < nNiveau; ++i) {
        int nTaille = nGetTailleNiveauAxe(i);
        // Unmeasured levels (-1) must not pull the band back: sizes 20, -1 and 15 put level 3 at
        // 35.
        if (nTaille > 0) nPosition += nTaille;
    }
    return nPosition > INT32_MAX ? INT32_MAX : static_cast<int>(nPosition);
}

void CAxe::SetTailleNiveauAxePixel(int nNiveau, int nTaille) {
    if (nNiveau <= 0)
        nTailleNiveau0 = nTaille;
    else if (nNiveau < nGetNbNiveau())
        m_tabSousAxes[static_cast<size_t>(nNiveau - 1)].nTaille = nTaille;
}

CSousAxe* CAxe::pclGetSousAxeNiveau(int nNiveau) {
    if (nNiveau <= 0 || nNiveau >= nGetNbNiveau()) return nullptr;
    return &m_tabSousAxes[static_cast<size_t>(nNiveau - 1)];
}

void CAxe::ClearSousNiveau() {
    nTailleNiveau0 = -1;
    m_tabSousAxes.clear();
}
