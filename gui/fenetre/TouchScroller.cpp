/*
 * Turns pointer presses, moves and releases into scroll requests, and after a release lets the
 * content glide on, slowing down from tick to tick of a timer. Moves and ticks share one path,
 * _bScroll, which offers the movement to the swipe first, then to pull-to-refresh, and only then
 * scrolls. Moves also leave timed samples, from which the release computes the speed of the glide.
 * Calls out may destroy the scroller, so guards on the stack record it. A separate class at the
 * end recognises swipes made with the mouse and shares only the clock.
 */
#include "gui/fenetre/TouchScroller.h"

#include <QtGui/QMouseEvent>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "gui/application/Exe.h"
#include "gui/application/SystemTimer.h"

namespace {

constexpr int kSEUIL_EFFECTIF = 3;        // pixels from the press point before a drag counts
constexpr int64_t kDUREE_HISTORIQUE = 300;  // ms: older samples say the pointer held still
// Includes the release itself, so at most three earlier samples enter the speed.
constexpr int kNB_ECHANTILLONS = 4;
constexpr int64_t kECART_ECHANTILLON = 25;
constexpr int64_t kECART_PAIRE_SEULE = 150;
constexpr int64_t kAGE_PAIRE_ANCIENNE = 74;
constexpr double kVITESSE_MIN = 10.0;
constexpr unsigned kPERIODE_TIC = 60;
constexpr double kCONSTANTE_TEMPS = 325.0;
// Negative because speeds are computed as older minus newer position; the product points the way
// the pointer moved. A speed of -500 px/s gives an offset of +400 px.
constexpr double kFACTEUR_AMPLITUDE = -0.8;
constexpr int64_t kDUREE_AFFICHAGE_REFRESH = 500;
constexpr int kSWIPE_MIN = 4;
constexpr int kSWIPE_FIN = 15;

// Wall-clock milliseconds. The code below uses only differences between readings, so a replacement
// clock may count from any origin.
int64_t nMaintenantReel() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void AttenteReelle(int nMillisecondes) { std::this_thread::sleep_for(std::chrono::milliseconds(nMillisecondes)); }

// Null without an application object; _StartTimer then gives up and the content stays where the
// release left it.
ISystemTimer* piCreeTimerExe() { return gpclExe ? gpclExe->piCreeSystemTimer() : nullptr; }

// Hooks shared by all scrollers; while one is null, the real function is used.
CTouchScroller::PFN_MAINTENANT gpfnMaintenant = nullptr;
CTouchScroller::PFN_ATTENTE gpfnAttente = nullptr;
CTouchScroller::PFN_CREE_TIMER gpfnCreeTimer = nullptr;

int32_t nTronque(double d) { return static_cast<int32_t>(d); }

}  // namespace

// ---- The tick handler ----

class CTouchScroller::CScrollOnTicTimer final : public CImplAddRefRelease<IOnTicTimer> {
public:
    explicit CScrollOnTicTimer(CTouchScroller* pclScroller) : m_pclScroller(pclScroller) {}
    void SetTouchScrollerNull() { m_pclScroller = nullptr; }

    // One step towards the target: the remaining offset shrinks as
    // e^(-t / 325). The timer holds this handler across the tick; the
    // scroller may go away inside the scroll request and is checked after it.
    void vOnTic() override {
        // Drops a tick that still arrives after _StopTimer or after the scroller has gone.
        if (!m_bEnCours || !m_pclScroller) return;
        CTouchScroller* p = m_pclScroller;
        const double dT = static_cast<double>(s_nMaintenant() - m_nDebut);
        const double dFacteur = std::exp(-dT / kCONSTANTE_TEMPS);
        // With an amplitude of 400 the rest is 147 after 325 ms and becomes 0 after about 1.95 s.
        // Truncation toward zero is what lets the glide end, as the exponential itself does not
        // reach 0.
        const int32_t nResteX = nTronque(m_dAmplitudeX * dFacteur);
        const int32_t nResteY = nTronque(m_dAmplitudeY * dFacteur);
        // The timer stops here, but the request below still goes out and, with both rests at 0,
        // lands exactly on the target.
        if (nResteX == 0 && nResteY == 0) p->_StopTimer();
        const bool bPris = p->_bScroll(tagPOINT{m_ptCible.x - nResteX, m_ptCible.y - nResteY}, 0);
        // p may dangle by now, so the handler's own pointer is tested before p is used again.
        if (!m_pclScroller) return;
        if (!bPris || p->m_bEnfonce) p->_StopTimer();
    }

    bool m_bEnCours = false;
    CTouchScroller* m_pclScroller;  // cleared by the scroller's destructor
    int64_t m_nDebut = 0;
    tagPOINT m_ptDepart{0, 0};
    tagPOINT m_ptCible{0, 0};
    double m_dAmplitudeX = 0;
    double m_dAmplitudeY = 0;
};

// Marks, for the time of one call out, whether the scroller was destroyed
// meanwhile; nested guards pass the mark outwards.
class CTouchScroller::CGardeVie {
public:
    // The scroller knows only the innermost guard's flag, so guards must end in the reverse order
    // of their creation, as locals do. Once the flag is set, m_p is no longer touched.
    explicit CGardeVie(CTouchScroller* p) : m_p(p), m_pbPrecedent(p->m_pbDetruit) { p->m_pbDetruit = &m_bDetruit; }
    ~CGardeVie() {
        if (!m_bDetruit)
            m_p->m_pbDetruit = m_pbPrecedent;
        else if (m_pbPrecedent)
            *m_pbPrecedent = true;
    }
    CGardeVie(const CGardeVie&) = delete;
    CGardeVie& operator=(const CGardeVie&) = delete;
    bool bDetruit() const { return m_bDetruit; }

private:
    CTouchScroller* m_p;
    bool* m_pbPrecedent;
    bool m_bDetruit = false;
};

// ---- Hooks ----

CTouchScroller::PFN_MAINTENANT CTouchScroller::s_SetHorloge(PFN_MAINTENANT pfn) {
    // The old hook is returned so that the caller can put it back; null brings back the real
    // clock.
    PFN_MAINTENANT p = gpfnMaintenant;
    gpfnMaintenant = pfn;
    return p;
}

CTouchScroller::PFN_ATTENTE CTouchScroller::s_SetAttente(PFN_ATTENTE pfn) {
    PFN_ATTENTE p = gpfnAttente;
    gpfnAttente = pfn;
    return p;
}

// Takes effect only for scrollers that have not glided yet, since each keeps the timer it once
// obtained.
CTouchScroller::PFN_CREE_TIMER CTouchScroller::s_SetCreeTimer(PFN_CREE_TIMER pfn) {
    PFN_CREE_TIMER p = gpfnCreeTimer;
    gpfnCreeTimer = pfn;
    return p;
}

int64_t CTouchScroller::s_nMaintenant() { return gpfnMaintenant ? gpfnMaintenant() : nMaintenantReel(); }

// ---- Life ----

CTouchScroller::CTouchScroller() : m_pclTic(new CScrollOnTicTimer(this)) {}

CTouchScroller::~CTouchScroller() {
    if (m_pbDetruit) *m_pbDetruit = true;
    _StopTimer();
    // A running tick may still hold the handler, so it is cut off from the scroller before the
    // scroller's reference is given up.
    m_pclTic->SetTouchScrollerNull();
    if (m_piTimer) m_piTimer->vRelease();
    m_pclTic->Release();
}

bool CTouchScroller::bInertieEnCours() const { return m_pclTic->m_bEnCours; }

// Any pointer may be null. The values stay readable after the glide has stopped, because stopping
// clears only the running flag.
void CTouchScroller::GetInertie(double* pdAmplitudeX, double* pdAmplitudeY, tagPOINT* pptCible) const {
    if (pdAmplitudeX) *pdAmplitudeX = m_pclTic->m_dAmplitudeX;
    if (pdAmplitudeY) *pdAmplitudeY = m_pclTic->m_dAmplitudeY;
    if (pptCible) *pptCible = m_pclTic->m_ptCible;
}

void CTouchScroller::_Empile(int nX, int nY, int64_t nTemps) {
    m_tabHistorique.push_back(STEchantillon{nTemps, tagPOINT{nX, nY}});
}

void CTouchScroller::_VideHistoriques() {
    m_tabHistorique.clear();
}

IPullToRefreshGestureHandler* CTouchScroller::_piGetPull() const {
    IPullToRefreshGestureHandler* pi = nullptr;
    if (!m_piScrollable || !m_piScrollable->vbAvecGesturePullToRefresh(&pi)) return nullptr;
    return pi;
}

// ---- Pointer ----

void CTouchScroller::onBoutonPresse(int nX, int nY) {
    // Read before _StopTimer clears the flag: it tells whether this press caught a running glide.
    m_bInertieArretee = m_pclTic->m_bEnCours ? 1 : 0;
    _StopTimer();
    if (!m_piScrollable) return;
    // The three points part ways later: the last point follows the requests and gives the steps,
    // the anchor gives the totals, and the press point serves the drag threshold, the swipe and
    // pull-to-refresh.
    m_ptDernier = m_ptAncre = m_ptPresse = tagPOINT{nX, nY};
    m_bEnfonce = 1;
    m_nDernierTemps = s_nMaintenant();
    _Empile(nX, nY, m_nDernierTemps);
}

bool CTouchScroller::bOnDeplacementSouris(int nX, int nY) {
    // A move that arrives while a scroll request is served (a control that
    // pumps events while it scrolls) is swallowed.
    if (m_bScrollEnCours) return true;
    if (!m_bEnfonce || !m_piScrollable) return false;
    // Set once the pointer is at least 4 pixels away on either axis, and kept if it comes back; a
    // release or a cancel clears it.
    if (std::abs(nY - m_ptPresse.y) > kSEUIL_EFFECTIF || std::abs(nX - m_ptPresse.x) > kSEUIL_EFFECTIF) m_bEffectif = 1;
    {
        CGardeVie clGarde(this);
        _bScroll(tagPOINT{nX, nY}, 1);
        if (clGarde.bDetruit()) return true;
    }
    const int64_t nMaintenant = s_nMaintenant();
    _Empile(nX, nY, nMaintenant);
    m_ptDernier = tagPOINT{nX, nY};
    m_nDernierTemps = nMaintenant;
    return true;
}

void CTouchScroller::onBoutonRelache(int nX, int nY) {
    // Must be cleared before a glide starts, because vOnTic stops the timer while the pointer
    // counts as pressed.
    m_bEnfonce = 0;
    m_bEffectif = 0;
    if (!m_piScrollable) return;
    CGardeVie clGarde(this);
    if (IPullToRefreshGestureHandler* pi = _piGetPull()) {
        if (m_eEtatPull == ePULL_TIRE)
            _AnnulePullToRefresh(pi);
        else if (m_eEtatPull == ePULL_ARME)
            _ActionPullToRefresh(pi);
        if (clGarde.bDetruit()) return;
    }
    _bScroll(tagPOINT{nX, nY}, 1);
    if (clGarde.bDetruit()) return;
    const int64_t nMaintenant = s_nMaintenant();
    double dVx = 0, dVy = 0;
    // Without two usable samples there is no speed, and the release ends here with neither an end
    // of swipe nor a glide.
    if (!__bCalculeVitesse(nMaintenant, nX, nY, &dVx, &dVy)) return;
    m_ptDernier = tagPOINT{nX, nY};
    m_nDernierTemps = nMaintenant;
    m_ptAncre = tagPOINT{0, 0};
    IDestBalayage* piDest = nullptr;
    if (m_piScrollable->vbAvecGestureBalayage(&piDest) && piDest) {
        CInfoEveBalayage clInfo;
        if (_bEstGestureFinSwipe(piDest, m_ptDernier, &clInfo)) {
            piDest->vOnFinBalayage(clInfo);
            return;
        }
    }
    // Each axis is cut on its own: a throw of 400 px/s downwards with 6 px/s sideways glides
    // straight down.
    if (std::fabs(dVx) < kVITESSE_MIN) dVx = 0;
    if (std::fabs(dVy) < kVITESSE_MIN) dVy = 0;
    if (std::fabs(dVx) < 0.000001 && std::fabs(dVy) < 0.000001) return;
    _StartTimer(m_nDernierTemps, m_ptDernier, dVx, dVy);
}

// Abandons the gesture: unlike a release, it sends no last request and starts no glide. The
// coordinates are ignored.
void CTouchScroller::Annule_onBoutonRelache(int, int) {
    _StopTimer();
    m_bEnfonce = 0;
    m_bEffectif = 0;
    _VideHistoriques();
}

// ---- Scroll requests ----

bool CTouchScroller::_bScroll(tagPOINT pt, int nType) {
    IScrollable* pi = m_piScrollable;
    if (!pi) return false;
    // The earlier value is put back rather than 0, so that a nested request does not clear the
    // mark of the outer one.
    const int32_t bAvant = m_bScrollEnCours;
    m_bScrollEnCours = 1;
    CGardeVie clGarde(this);
    const auto Fin = [&](bool b) {
        if (!clGarde.bDetruit()) m_bScrollEnCours = bAvant;
        return b;
    };
    const double dFx = pi->vdGetFacteurScrollH();
    const double dFy = pi->vdGetFacteurScrollV();
    IScrollable::STInfoScroll st;
    // Steps are last point minus new point, hence positive when the pointer moves up or left: from
    // y 120 to y 100 with a factor of 1.5 gives 30.
    st.nPasX = nTronque((m_ptDernier.x - pt.x) * dFx);
    st.nPasY = nTronque((m_ptDernier.y - pt.y) * dFy);
    st.nTotalY = nTronque((m_ptAncre.y - pt.y) * dFy);
    st.nTotalX = nTronque((m_ptAncre.x - pt.x) * dFx);
    st.nType = nType;
    // Only pointer requests stop here. A tick with an empty step goes on, since an answer of false
    // would make vOnTic end the glide.
    if (nType == 1 && st.nPasX == 0 && st.nPasY == 0) return Fin(false);
    m_ptDernier = pt;
    IDestBalayage* piDest = nullptr;
    if (pi->vbAvecGestureBalayage(&piDest) && piDest) {
        CInfoEveBalayage clInfo;
        if (_bEstGestureSwipeEnCours(piDest, pt, &clInfo)) {
            piDest->vOnBalayageEnCours(clInfo);
            return Fin(true);
        }
    }
    if (IPullToRefreshGestureHandler* piPull = _piGetPull()) {
        const bool bPris = _bDansGesturepullToRedresh(piPull, pt);
        if (clGarde.bDetruit()) return true;
        if (bPris) return Fin(true);
    }
    const bool bH = pi->vbScrollHAllowed();
    const bool bV = pi->vbScrollVAllowed();
    bool b = false;
    // With neither axis allowed the answer stays false, which also ends a glide.
    if (bH && bV)
        b = pi->vbScrollHV(st);
    else if (bH)
        b = pi->vbScrollH(st);
    else if (bV)
        b = pi->vbScrollV(st);
    return Fin(b);
}

// ---- Velocity ----

double CTouchScroller::dCalculVariation(double a, double b, int64_t nMillisecondes) {
    // Movements of up to 3 pixels count as standing still. Otherwise the result is in pixels per
    // second, with 0 ms treated as 1 ms: 20 pixels in 40 ms give 500.
    const double d = a - b;
    if (std::fabs(d) <= kSEUIL_EFFECTIF) return 0;
    return nMillisecondes == 0 ? d * 1000.0 : d * 1000.0 / static_cast<double>(nMillisecondes);
}

bool CTouchScroller::__bCalculeVitesse(int64_t nTemps, int nX, int nY, double* pdVitesseX, double* pdVitesseY) {
    // Filled from the release backwards in time. Reading uses the history up, so the speed can be
    // computed once per gesture.
    STEchantillon tab[kNB_ECHANTILLONS];
    tab[0] = STEchantillon{nTemps, tagPOINT{nX, nY}};
    int nNb = 1;
    while (nNb < kNB_ECHANTILLONS && !m_tabHistorique.empty()) {
        const STEchantillon st = m_tabHistorique.back();
        m_tabHistorique.pop_back();
        if (nTemps - st.nTemps > kDUREE_HISTORIQUE) break;
        const int64_t nDernier = tab[nNb - 1].nTemps;
        if (st.nTemps == nDernier) continue;
        const int64_t nEcart = nDernier - st.nTemps;
        if (nEcart < kECART_ECHANTILLON) {
            // Too close to the last kept sample: skipped when the next older
            // one is a better fit for the 25 ms spacing.
            if (!m_tabHistorique.empty()) {
                const int64_t nEcartSuivant = nDernier - m_tabHistorique.back().nTemps;
                // A sample 10 ms away is dropped when the next older one is 35 ms away (10 off the
                // ideal against 15), but one 20 ms away is kept when the next is at 40 (15 off
                // against 5).
                if (nEcartSuivant <= kECART_ECHANTILLON ||
                    nEcartSuivant - kECART_ECHANTILLON < kECART_ECHANTILLON - nEcart)
                    continue;
            }
        }
        tab[nNb++] = st;
    }
    _VideHistoriques();
    if (nNb < 2) return false;
    double dVx = 0, dVy = 0;
    int64_t nEcartPrecedent = 0;
    // Goes from the oldest pair to the newest, blending each pair into the speed so far. The
    // oldest pair, or a pair spanning more than 150 ms, replaces that speed outright.
    for (int i = nNb - 1; i >= 1; --i) {
        const STEchantillon& stAncien = tab[i];
        const STEchantillon& stRecent = tab[i - 1];
        const int64_t nEcart = stRecent.nTemps - stAncien.nTemps;
        const double dPx = dCalculVariation(stAncien.pt.x, stRecent.pt.x, nEcart);
        const double dPy = dCalculVariation(stAncien.pt.y, stRecent.pt.y, nEcart);
        if (i == nNb - 1 || nEcart > kECART_PAIRE_SEULE) {
            dVx = dPx;
            dVy = dPy;
        } else if (nTemps - stAncien.nTemps > kAGE_PAIRE_ANCIENNE) {
            dVx = 0.8 * dPx + 0.2 * dVx;
            dVy = 0.8 * dPy + 0.2 * dVy;
        } else {
            // Weights follow the durations of this pair and the one before it: 30 ms at 600 after
            // 10 ms at 400 gives 0.75 x 600 + 0.25 x 400 = 550.
            const double dTotal = static_cast<double>(nEcart + nEcartPrecedent);
            const double dPoids = static_cast<double>(nEcart) / dTotal;
            const double dPoidsAvant = static_cast<double>(nEcartPrecedent) / dTotal;
            dVx = dPoids * dPx + dPoidsAvant * dVx;
            dVy = dPoids * dPy + dPoidsAvant * dVy;
        }
        nEcartPrecedent = nEcart;
    }
    *pdVitesseX = dVx;
    *pdVitesseY = dVy;
    return true;
}

// ---- Inertia ----

void CTouchScroller::_StartTimer(int64_t nTemps, tagPOINT pt, double dVitesseX, double dVitesseY) {
    // Created at the first glide and then kept, so the tick handler is set only once.
    if (!m_piTimer) {
        m_piTimer = gpfnCreeTimer ? gpfnCreeTimer() : piCreeTimerExe();
        if (!m_piTimer) return;  // no application: no inertia
        m_piTimer->vSetTickHandler(m_pclTic);
    }
    CScrollOnTicTimer& t = *m_pclTic;
    t.m_nDebut = nTemps;
    t.m_ptDepart = pt;
    t.m_dAmplitudeX = kFACTEUR_AMPLITUDE * dVitesseX;
    t.m_dAmplitudeY = kFACTEUR_AMPLITUDE * dVitesseY;
    // Truncated the same way as the rest in vOnTic, so at time 0 the glide starts exactly at the
    // release point, without a jump.
    t.m_ptCible = tagPOINT{pt.x + nTronque(t.m_dAmplitudeX), pt.y + nTronque(t.m_dAmplitudeY)};
    t.m_bEnCours = true;
    m_piTimer->vLanceTimer(kPERIODE_TIC);
}

// Also called before any glide, when there is no timer yet. The amplitudes and the target are left
// as they are.
void CTouchScroller::_StopTimer() {
    m_pclTic->m_bEnCours = false;
    if (m_piTimer) m_piTimer->vStopTimer();
}

// ---- Swipe ----

namespace {

// The distances press - point, scaled; main along the swipe's axis.
void DistancesBalayage(IScrollable* pi, IDestBalayage* piDest, tagPOINT ptPresse, tagPOINT pt, double* pdPrincipale,
                       double* pdTransverse) {
    const double dX = (ptPresse.x - pt.x) * pi->vdGetFacteurScrollH();
    const double dY = (ptPresse.y - pt.y) * pi->vdGetFacteurScrollV();
    const bool bVertical = piDest->vbBalayageVertical();
    *pdPrincipale = bVertical ? dY : dX;
    *pdTransverse = bVertical ? dX : dY;
}

}  // namespace

bool CTouchScroller::_bEstGestureSwipeEnCours(IDestBalayage* piDest, tagPOINT pt, CInfoEveBalayage* pclInfo) const {
    if (!m_piScrollable || !piDest) return false;
    double dPrincipale = 0, dTransverse = 0;
    DistancesBalayage(m_piScrollable, piDest, m_ptPresse, pt, &dPrincipale, &dTransverse);
    // The movement must run more along the swipe's axis than across it and exceed 4 scaled units;
    // pclInfo is left untouched otherwise.
    if (dPrincipale == 0 || std::fabs(dTransverse) >= std::fabs(dPrincipale) || std::fabs(dPrincipale) <= kSWIPE_MIN)
        return false;
    // The distance keeps its sign: a horizontal swipe from x 100 to x 140 with a factor of 1 gives
    // -40 and direction 1.
    pclInfo->m_nDirection = dPrincipale <= 0 ? 1 : 0;
    pclInfo->m_nXPresse = m_ptPresse.x;
    pclInfo->m_nYPresse = m_ptPresse.y;
    pclInfo->m_nDistance = nTronque(dPrincipale);
    return true;
}

bool CTouchScroller::_bEstGestureFinSwipe(IDestBalayage* piDest, tagPOINT pt, CInfoEveBalayage* pclInfo) const {
    // Compares the truncated distance, so 15.9 is not yet enough and 16 is.
    return _bEstGestureSwipeEnCours(piDest, pt, pclInfo) && std::abs(pclInfo->m_nDistance) > kSWIPE_FIN;
}

// ---- Pull to refresh ----

bool CTouchScroller::_bDansGesturepullToRedresh(IPullToRefreshGestureHandler* pi, tagPOINT pt) {
    // Measured from the press in unscaled pixels, positive downwards. An answer of true means the
    // pull took the movement and _bScroll does not scroll.
    const int nDistance = pt.y - m_ptPresse.y;
    switch (m_eEtatPull) {
        case ePULL_REPOS:
            if (nDistance < 1 || !pi->vbPeutCommencer()) return false;
            // Set before the handler is called, so that a nested request already sees the pull as
            // begun; a refusal takes it back.
            m_eEtatPull = ePULL_TIRE;
            if (!pi->vbCommence()) {
                m_eEtatPull = ePULL_REPOS;
                return false;
            }
            pi->vAfficheDistance(nDistance);
            return true;
        case ePULL_TIRE:
            if (nDistance < 1) {
                _AnnulePullToRefresh(pi);
            } else if (nDistance < pi->vnHauteurDeclenchement()) {
                pi->vAfficheDistance(nDistance);
            } else {
                // With a trigger height of 60, a distance of 59 is displayed and 60 arms. The next
                // moves then display at most 60.
                m_eEtatPull = ePULL_ARME;
                pi->vArme();
            }
            return true;
        default: {
            if (nDistance < 1) {
                _AnnulePullToRefresh(pi);
                return true;
            }
            const int nDeclenchement = pi->vnHauteurDeclenchement();
            // Back under the trigger height the pull has to begin again; if the handler refuses,
            // the movement is left to normal scrolling.
            if (nDistance < nDeclenchement) {
                m_eEtatPull = ePULL_TIRE;
                if (!pi->vbCommence()) {
                    m_eEtatPull = ePULL_REPOS;
                    return false;
                }
            }
            pi->vAfficheDistance(nDistance > nDeclenchement ? nDeclenchement : nDistance);
            return true;
        }
    }
}

void CTouchScroller::_AnnulePullToRefresh(IPullToRefreshGestureHandler* pi) {
    if (m_eEtatPull == ePULL_REPOS) return;
    // The state changes before the calls to the handler, after which no member is touched, so they
    // may destroy the scroller.
    m_eEtatPull = ePULL_REPOS;
    pi->vAfficheDistance(0);
    pi->vMasque();
}

void CTouchScroller::_ActionPullToRefresh(IPullToRefreshGestureHandler* pi) {
    // Taken before the refresh so that its duration counts: after a refresh of 200 ms the display
    // stays about 300 ms more, after 700 ms not at all.
    const int64_t nDebut = s_nMaintenant();
    m_eEtatPull = ePULL_REPOS;
    bool bAttendre = true;
    CGardeVie clGarde(this);
    pi->vExecuteRafraichissement(&bAttendre);
    if (!bAttendre || clGarde.bDetruit()) return;
    // Blocks the calling thread. If the clock is replaced, it must advance during the wait, or the
    // loop does not end.
    while (s_nMaintenant() - nDebut < kDUREE_AFFICHAGE_REFRESH) {
        if (gpfnAttente)
            gpfnAttente(1);
        else
            AttenteReelle(1);
    }
    pi->vAfficheDistance(0);
}

// ---- Swipe with the mouse ----

namespace {

bool bDansZone(const tagRECT& rc, int nX, int nY) {
    // The right and bottom edges are excluded, so a zone from 0 to 6 takes x 0 to 5.
    return nX >= rc.left && nX < rc.right && nY >= rc.top && nY < rc.bottom;
}

constexpr int64_t kDUREE_SWIPE_SOURIS = 2000;
constexpr int kDISTANCE_SWIPE_SOURIS = 25;

}  // namespace

void CEmuleGestureSwipe::onMouseMouve(const QMouseEvent& e) {
    IClientGestureSwipe* pi = m_piClient;
    if (!pi) return;
    // Nothing is tracked unless the client accepts at least one of the two directions.
    if (!pi->vbAccepteBalayage(0, false) && !pi->vbAccepteBalayage(1, true)) return;
    if (!(e.buttons() & Qt::LeftButton)) {
        _RaZGestureSwipe();
        m_nNbBalayages = 0;
        return;
    }
    const QPoint pt = e.pos();
    m_nXCourant = pt.x();
    m_nYCourant = pt.y();
    // A refused gesture stays refused until a move arrives with the left button up.
    if (m_eEtat == eREFUSE) return;
    const int64_t nMaintenant = CTouchScroller::s_nMaintenant();
    if (m_eEtat == eREPOS) {
        // Presets that the client may change. As it stands the second one contains no point, so
        // zone two counts only if the client sets it.
        tagRECT rc1{0, -4000, 6, 4000};
        tagRECT rc2{6, -4000, 0, 4000};
        pi->vGetZonesDepart(&rc1, &rc2);
        const bool b1 = bDansZone(rc1, pt.x(), pt.y());
        const bool b2 = bDansZone(rc2, pt.x(), pt.y());
        m_eEtat = b1 ? (b2 ? eDEUX_ZONES : eZONE1) : (b2 ? eZONE2 : eREFUSE);
        m_nXDepart = pt.x();
        m_nYDepart = pt.y();
        m_nTicDepart = nMaintenant;
        return;
    }
    if (nMaintenant - m_nTicDepart > kDUREE_SWIPE_SOURIS) {
        m_eEtat = eREFUSE;
        return;
    }
    const int nDistance = pt.x() - m_nXDepart;
    if (std::abs(nDistance) <= kDISTANCE_SWIPE_SOURIS) return;
    // A start in a single zone fixes the direction whichever way the mouse went; when both zones
    // match, left gives 1 and right gives 0. The client also learns whether the movement went left
    // and can refuse a mismatch.
    const int nDirection = m_eEtat == eZONE1 ? 1 : m_eEtat == eZONE2 ? 0 : (nDistance < 0 ? 1 : 0);
    // Reset before the client is called, so the next move with the button still down starts a new
    // gesture from there.
    _RaZGestureSwipe();
    if (pi->vbAccepteBalayage(nDirection, nDistance < 0)) {
        ++m_nNbBalayages;
        pi->vEffectueBalayage(nDirection);
    }
}

bool CEmuleGestureSwipe::bGestureLancee() const {
    // Relies on the zone states having consecutive values. Just after a swipe the state is at
    // rest, so this is false until a further move starts in a zone.
    return m_eEtat >= eZONE1 && m_eEtat <= eDEUX_ZONES && m_nNbBalayages > 0;
}

// Leaves the swipe count alone; only a move without the left button sets it to 0.
void CEmuleGestureSwipe::_RaZGestureSwipe() {
    m_eEtat = eREPOS;
    m_nXDepart = m_nYDepart = 0;
    m_nTicDepart = 0;
}
