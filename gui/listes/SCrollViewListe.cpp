#include "gui/listes/SCrollViewListe.h"

#include <algorithm>
#include <cmath>

STPointD CSCrollViewListe::clGetPosMax() const {
    return {std::max(0.0, m_stContenu.cx - m_stVue.cx), std::max(0.0, m_stContenu.cy - m_stVue.cy)};
}

bool CSCrollViewListe::vbSetTaille(const STTailleD& stVue, const STTailleD& stContenu, const STModifChamp& stModif) {
    const bool bChange = stVue.cx != m_stVue.cx || stVue.cy != m_stVue.cy || stContenu.cx != m_stContenu.cx ||
                         stContenu.cy != m_stContenu.cy;
    m_stVue = stVue;
    m_stContenu = stContenu;
    if (bChange && m_piDelegue) m_piDelegue->vOnScrollChangeTailleZone(stModif);
    return bChange;
}

bool CSCrollViewListe::vbSetPosZoneVisible(const STPointD& stPos, int32_t nAction) {
    if (m_bChangementEnCours) return false;
    STPointD stCible = stPos;
    bool bBorne = false;
    if (nAction != 11 && nAction != 14 && nAction != 19) {
        const STPointD stMax = clGetPosMax();
        stCible.x = std::clamp(stPos.x, 0.0, stMax.x);
        stCible.y = std::clamp(stPos.y, 0.0, stMax.y);
        bBorne = stCible.x != stPos.x || stCible.y != stPos.y;
    }
    if (std::fabs(stCible.x - m_stPos.x) < 1e-6 && std::fabs(stCible.y - m_stPos.y) < 1e-6) {
        if (bBorne && m_piDelegue) m_piDelegue->vOnScrollEnButee();
        return false;
    }
    if (nAction == ACTION_SANS_NOTIFICATION || !m_piDelegue) {
        m_stPos = stCible;
        return true;
    }
    STInfoPosSCroll stInfo{m_stPos.x, m_stPos.y, stCible.x, stCible.y, nAction};
    STDataPourDelegue stData;
    if (!m_piDelegue->vbOnScrollChangePos_Avant(stInfo, stData)) return false;
    m_bChangementEnCours = 1;
    m_stPos = {stInfo.dNouveauX, stInfo.dNouveauY};
    m_piDelegue->vOnScrollChangePos_Apres(stInfo, stData);
    m_bChangementEnCours = 0;
    m_piDelegue->vOnScrollChangePos_Termine();
    return true;
}
