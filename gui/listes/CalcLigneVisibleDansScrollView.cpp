/*
 * Turns the visible zone and the layout into the first visible line and three kinds of last line.
 * Changes arrive through _Evenement, which recalculates at once or, while the display is inactive,
 * gathers flags that SetAffichageActif acts on later. The first line has to be known before the
 * last ones, because the walk that finds them starts from it. The backward walk for showing a
 * given line last stores nothing in the object.
 */
#include "gui/listes/CalcLigneVisibleDansScrollView.h"

void CCalcLigneVisibleDansScrollView::Init(CLayoutManager_Base* pclLayout, IPourCalcLigneVisible* piFournisseur) {
    m_pclLayout = pclLayout;
    m_piFournisseur = piFournisseur;
}

void CCalcLigneVisibleDansScrollView::ResetSaufMaxAffichable() {
    m_llNbOccurrence = 0;
    m_llPremierVisible = 0;
    m_llDernierPartiel = 0;
    m_llDernierEntier = 0;
}

void CCalcLigneVisibleDansScrollView::_Evenement(uint32_t dwPendant) {
    // Flags add up while inactive, so many scrolls and count changes cost one recalculation on
    // return.
    if (m_bAffichageInactif) {
        m_dwPendant |= dwPendant;
        return;
    }
    if (dwPendant & PENDANT_TOUT)
        _CalculPosition();
    else
        _CalculPositionSaufPremierVisible();
}

void CCalcLigneVisibleDansScrollView::onChangeListeOccurrence(int64_t llNombre) {
    if (llNombre == m_llNbOccurrence) return;
    m_llNbOccurrence = llNombre;
    _Evenement(PENDANT_SAUF_PREMIER);
}

void CCalcLigneVisibleDansScrollView::SetAffichageActif(bool bActif) {
    if (bActif && m_bAffichageInactif) {
        m_bAffichageInactif = 0;
        const uint32_t dw = m_dwPendant;
        m_dwPendant = 0;
        // The full calculation includes the partial one, so when both flags are pending only the
        // first branch is needed.
        if (dw & PENDANT_TOUT)
            _CalculPosition();
        else if (dw & PENDANT_SAUF_PREMIER)
            _CalculPositionSaufPremierVisible();
        return;
    }
    m_bAffichageInactif = !bActif;
}

void CCalcLigneVisibleDansScrollView::_CalculPosition() {
    m_llPremierVisible = _nCalculPremierVisible();
    _CalculPositionSaufPremierVisible();
}

void CCalcLigneVisibleDansScrollView::_CalculPositionSaufPremierVisible() {
    m_llDernierEntier = _nCalculDernierVisible(true, false);
    m_llDernierPartiel = _nCalculDernierVisible(true, true);
    m_llDernierAffichable = _nCalculDernierVisible(false, true);
}

int64_t CCalcLigneVisibleDansScrollView::_nCalculPremierVisible() {
    if (!m_pclLayout) return 0;
    // With a layout but no zone provider the first line is -1, and the last ones are -1 too.
    if (!m_piFournisseur) return -1;
    const STRectD rc = m_piFournisseur->vclGetRectZoneVisible();
    const int64_t l = m_pclLayout->vnGetNumLigneMinAtPosData({rc.x, rc.y});
    return l < 0 ? 0 : l;
}

namespace {
// Walks the lines from the first visible one and keeps the last one the
// end point of the zone reaches.
class CVisiteurDernier final : public IVisiteurPlageLayout {
public:
    CVisiteurDernier(CLayoutManager_Base& clLayout, const STPointD& pt, bool bMemePartiel)
        : m_clLayout(clLayout), m_stPoint(pt), m_bMemePartiel(bMemePartiel) {}
    bool vbVisite(int64_t llLigne, const STRectD& rc) override {
        // Negative means the line starts past the point, so the walk ends. Positive means the line
        // lies wholly before it, so it is kept and the walk goes on.
        const int n = m_clLayout.vnComparePositionDansRect(m_stPoint, rc);
        if (n < 0) return false;
        if (n > 0 || m_bMemePartiel) {
            m_llDernier = llLigne;
            return true;
        }
        // Inside while a whole line is required: the line is whole only
        // when it ends exactly on the zone's edge.
        STPointD pt = m_stPoint;
        if (m_clLayout.vbAxeDataY())
            pt.y += 1;
        else
            pt.x += 1;
        // With a zone of y 0 to 100 the point is at 99. A line from 80 to 100 no longer contains
        // 100 and is whole; one from 80 to 110 still does and is not kept.
        if (m_clLayout.vnComparePositionDansRect(pt, rc) != 0) m_llDernier = llLigne;
        return false;
    }
    int64_t m_llDernier = -1;

private:
    CLayoutManager_Base& m_clLayout;
    STPointD m_stPoint;
    bool m_bMemePartiel;
};
}  // namespace

int64_t CCalcLigneVisibleDansScrollView::_nCalculDernierVisible(bool bBorne, bool bMemePartiel) {
    if (!m_piFournisseur || !m_pclLayout) return -1;
    STRectD rc = m_piFournisseur->vclGetRectZoneVisible();
    m_pclLayout->vReduitZoneVisible(&rc);
    STPointD pt{rc.x + rc.cx - 1, rc.y + rc.cy - 1};
    if (!bMemePartiel) {
        if (m_pclLayout->vbAxeDataY())
            pt.x = 0;
        else
            pt.y = 0;
    }
    // Without the bound the walk runs on past the end of the list, and the visitor stops it at the
    // zone's edge.
    const int64_t llBorne = bBorne ? m_llNbOccurrence : m_llPremierVisible + 2147483647LL;
    // An empty list answers 0, as a list of one line does, so the count must be checked
    // separately.
    if (m_llPremierVisible >= llBorne) return m_llPremierVisible;
    CVisiteurDernier clVisiteur(*m_pclLayout, pt, bMemePartiel);
    m_pclLayout->vVisitePlage({m_llPremierVisible, llBorne}, clVisiteur);
    // When the first line is itself taller than the zone no whole line is found, and the first
    // line is answered.
    return clVisiteur.m_llDernier >= 0 ? clVisiteur.m_llDernier : m_llPremierVisible;
}

void CCalcLigneVisibleDansScrollView::InitPourCalcAtPos(CLayoutManager_Base* pclLayout, const STPointD& pt,
                                                        const STTailleD& st, int64_t llNombre) {
    CIPourCalcLigneVisible clZone(pt, st);
    m_pclLayout = pclLayout;
    m_piFournisseur = &clZone;
    m_llNbOccurrence = llNombre;
    _CalculPosition();
    // The zone is a local object, so the pointer must not outlive this call.
    m_piFournisseur = nullptr;
}

int64_t CCalcLigneVisibleDansScrollView::nCalculPositionPourFin(int64_t llDernier, double dDecalage,
                                                                ILecteur* piLecteur, bool bReculeUn, double* pdReste,
                                                                int64_t* pllDelta) {
    *pdReste = 0;
    *pllDelta = 0;
    if (!m_pclLayout || !m_piFournisseur) return 0;
    const STRectD rc = m_piFournisseur->vclGetRectZoneVisible();
    const double dDispo = (m_pclLayout->vbAxeDataY() ? rc.cy : rc.cx) - dDecalage;
    const int64_t llDebut = m_pclLayout->vnModuloAxeData(llDernier);
    if (piLecteur) piLecteur->vInitSurPos(llDebut > 0 && bReculeUn ? llDebut - 1 : llDebut);
    auto reponse = [llDebut](int64_t l) { return l < 0 ? llDebut : l; };
    double dSomme = 0;
    int64_t llPrecedent = -1;
    for (int64_t l = llDebut;;) {
        const double dTaille = m_pclLayout->dGetTailleFromNumLigne(l);
        dSomme += dTaille;
        if (dSomme == dDispo) return reponse(l);
        if (dSomme > dDispo) {
            // The last line alone overflows the zone: it is shown from its top, with nothing
            // hidden.
            if (dTaille > dDispo && llPrecedent == -1) return reponse(l);
            *pdReste = dSomme - dDispo;
            *pllDelta = llPrecedent - l;
            return reponse(l);
        }
        if (l <= 0) return 0;
        const int64_t v = m_pclLayout->vnModuloAxeData(l - 1);
        // The reader cannot go further back, so the walk settles for the last line it reached.
        if (piLecteur && !piLecteur->bVaPrecedent(l - v)) return reponse(l);
        llPrecedent = l;
        l = v;
    }
}
