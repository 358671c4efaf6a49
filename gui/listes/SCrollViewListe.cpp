/*
 * Scroll requests and size changes meet in vbSetPosZoneVisible, which limits the target, lets the
 * delegate veto or adjust it, stores it and reports it. vbSetTaille stores the sizes first,
 * because the maximum position is derived from them, and moves the zone only when the old position
 * no longer fits. Positions and sizes are compared with a small tolerance, so rounding noise in
 * the doubles notifies nobody.
 */
#include "gui/listes/SCrollViewListe.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double EPSILON_SCROLL = 1e-6;

bool bEgal(double a, double b) { return std::fabs(a - b) < EPSILON_SCROLL; }

// The actions that may place the zone past the end (a content still
// growing, an estimate being corrected).
bool bSansBorneMax(int32_t nAction) { return nAction == 11 || nAction == 14 || nAction == 19; }
}  // namespace

// A view 300 high over a content 1000 high gives 700; a content shorter than the view gives 0, not
// a negative limit.
STPointD CSCrollViewListe::clGetPosMax() const {
    return {std::max(0.0, m_stContenu.cx - m_stVue.cx), std::max(0.0, m_stContenu.cy - m_stVue.cy)};
}

bool CSCrollViewListe::bEstALaFin() const {
    const STPointD stMax = clGetPosMax();
    return bEgal(m_stPos.x, stMax.x) && bEgal(m_stPos.y, stMax.y);
}

bool CSCrollViewListe::vbSetTaille(const STTailleD& stVue, const STTailleD& stContenu, const STModifChamp& stModif) {
    const STTailleD stV{std::max(0.0, stVue.cx), std::max(0.0, stVue.cy)};
    const STTailleD stC{std::max(0.0, stContenu.cx), std::max(0.0, stContenu.cy)};
    if (bEgal(stV.cx, m_stVue.cx) && bEgal(stV.cy, m_stVue.cy) && bEgal(stC.cx, m_stContenu.cx) &&
        bEgal(stC.cy, m_stContenu.cy))
        return false;
    m_stVue = stV;
    m_stContenu = stC;
    // The delegate hears of the new sizes while the position may still lie beyond the new end.
    if (m_piDelegue) m_piDelegue->vOnScrollChangeTailleZone(stModif);
    if (stModif.dwFlags & MODIF_GARDE_POSITION) return true;
    // A content that shrank under the zone takes the zone back to its end.
    const STPointD stMax = clGetPosMax();
    const STPointD stPos{std::min(stMax.x, m_stPos.x), std::min(stMax.y, m_stPos.y)};
    if (!bEgal(stPos.x, m_stPos.x) || !bEgal(stPos.y, m_stPos.y)) vbSetPosZoneVisible(stPos, ACTION_CHANGE_TAILLE);
    return true;
}

bool CSCrollViewListe::vbSetPosZoneVisible(const STPointD& stPos, int32_t nAction) {
    STPointD stCible = stPos;
    uint32_t dwButee = 0;
    if (stCible.x < 0) {
        stCible.x = 0;
        dwButee |= butee_scroll::GAUCHE;
    }
    if (stCible.y < 0) {
        stCible.y = 0;
        dwButee |= butee_scroll::HAUT;
    }
    if (!bSansBorneMax(nAction)) {
        const STPointD stMax = clGetPosMax();
        if (stCible.x > stMax.x) {
            stCible.x = stMax.x;
            dwButee |= butee_scroll::DROITE;
        }
        if (stCible.y > stMax.y) {
            stCible.y = stMax.y;
            dwButee |= butee_scroll::BAS;
        }
    }
    // Compared after limiting: with a maximum of 700, a request for 750 made at 700 moves nothing
    // and only reports BAS.
    if (bEgal(stCible.x, m_stPos.x) && bEgal(stCible.y, m_stPos.y)) {
        if (dwButee && m_piDelegue) m_piDelegue->vOnScrollEnButee(dwButee, nAction);
        return false;
    }
    if (nAction == ACTION_SANS_NOTIFICATION) {
        m_stPos = stCible;
        return true;
    }
    STInfoPosSCroll stInfo{m_stPos.x, m_stPos.y, stCible.x, stCible.y, nAction};
    STDataPourDelegue stData;
    // A target adjusted here is stored as it stands, without being limited again.
    if (m_piDelegue && !m_piDelegue->vbOnScrollChangePos_Avant(stInfo, stData)) {
        m_bChangementEnCours = 0;
        return false;
    }
    if (m_bChangementEnCours) return false;
    m_bChangementEnCours = 1;
    // The delegate may have adjusted the target.
    m_stPos = {stInfo.dNouveauX, stInfo.dNouveauY};
    // The flag is still set here, so a notifying move requested from this call is refused;
    // vOnScrollChangePos_Termine runs once it is cleared.
    if (m_piDelegue) m_piDelegue->vOnScrollChangePos_Apres(stInfo, stData);
    m_bChangementEnCours = 0;
    if (m_piDelegue) m_piDelegue->vOnScrollChangePos_Termine();
    return true;
}
