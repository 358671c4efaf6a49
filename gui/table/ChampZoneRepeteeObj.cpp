#include "gui/table/ChampZoneRepeteeObj.h"

#include "gui/style/StyleZoneRepetee.h"

// A looper starts without automatic entry.
CChampZoneRepeteeObj::CChampZoneRepeteeObj() { SetSaisieAuto(false); }
CChampZoneRepeteeObj::~CChampZoneRepeteeObj() { OublieChampFocusZR(m_pclChampFocusZR); }

void CChampZoneRepeteeObj::vSetFocusChampZR(CChamp* pclChamp, int) {
    if (pclChamp == m_pclChampFocusZR) return;
    if (pclChamp) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclChamp))->AddRef();
    CChamp* pclAvant = m_pclChampFocusZR;
    m_pclChampFocusZR = pclChamp;
    if (pclAvant) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclAvant))->nRelease();
}

void CChampZoneRepeteeObj::OublieChampFocusZR(CChamp* pclChamp) {
    if (!pclChamp || pclChamp != m_pclChampFocusZR) return;
    m_pclChampFocusZR = nullptr;
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclChamp))->nRelease();
}

void CChampZoneRepeteeObj::ListeSupprimeTout() {
    OublieChampFocusZR(m_pclChampFocusZR);
    CChampTable::ListeSupprimeTout();
}

int CChampZoneRepeteeObj::hResCreateStyle() {
    DeleteStyle();
    m_pclStyle = new CStyleZoneRepetee(piGetContextePolice());
    return 0;
}

uint32_t CChampZoneRepeteeObj::clGetCoulFondFenSupportAt(long nLigne, int) {
    if (nLigne >= 0 && static_cast<size_t>(nLigne) < m_tabCouleurLigne.size() &&
        m_tabCouleurLigne[static_cast<size_t>(nLigne)] != COULEUR_AUCUNE)
        return m_tabCouleurLigne[static_cast<size_t>(nLigne)];
    return clGetCoulFondFenSupport();
}

void CChampZoneRepeteeObj::SetCoulFondFenSupportLigne(long nLigne, uint32_t cl) {
    if (nLigne < 0) return;
    if (m_tabCouleurLigne.size() <= static_cast<size_t>(nLigne))
        m_tabCouleurLigne.resize(static_cast<size_t>(nLigne) + 1, COULEUR_AUCUNE);
    m_tabCouleurLigne[static_cast<size_t>(nLigne)] = cl;
}
