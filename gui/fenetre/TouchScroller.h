// Finger (drag) scrolling of scrollable controls: `CTouchScroller` turns the
// pointer's press, moves and release into scroll requests on an
// `IScrollable`, estimates the release velocity and keeps the content moving
// with inertia on a 60 ms system timer; it also recognises a swipe and a
// pull-to-refresh when the control gives handlers for them.
// `CEmuleGestureSwipe` recognises a swipe made with the mouse from a start
// zone at a window's edge. GUI thread only.
#pragma once
#include <cstdint>
#include <vector>

#include "base/platform/WinGDI.h"
#include "gui/fenetre/InfoEvenement.h"

class ISystemTimer;
class QMouseEvent;

// What a control that supports swipes gives the scroller.
class IDestBalayage {
public:
    virtual void vOnBalayageEnCours(const CInfoEveBalayage& clInfo) = 0;
    virtual void vOnFinBalayage(const CInfoEveBalayage& clInfo) = 0;
    // The swipe's main axis is the vertical one.
    virtual bool vbBalayageVertical() = 0;

protected:
    ~IDestBalayage() = default;
};

// What a control that supports pull-to-refresh gives the scroller.
class IPullToRefreshGestureHandler {
public:
    // Whether a pull may start now.
    virtual bool vbPeutCommencer() = 0;
    // A pull begins (again); false refuses it.
    virtual bool vbCommence() = 0;
    // The pulled distance at which a release refreshes.
    virtual int vnHauteurDeclenchement() = 0;
    // Shows the pulled area at that height (0 collapses it).
    virtual void vAfficheDistance(int nDistance) = 0;
    // The pull went past the trigger height.
    virtual void vArme() = 0;
    // Runs the refresh. *pbAttendre comes set: left set, the scroller keeps
    // the area shown until 500 ms after the release and then collapses it;
    // cleared, the handler keeps control of the area.
    virtual void vExecuteRafraichissement(bool* pbAttendre) = 0;
    virtual void vMasque() = 0;

protected:
    ~IPullToRefreshGestureHandler() = default;
};

// What a scrollable control gives, in slot order (no destructor slot).
class IScrollable {
public:
    // One move: steps (previous point - new point) and totals (anchor - new
    // point), each multiplied by its axis factor and truncated, and the kind.
    struct STInfoScroll {
        int32_t nPasX;
        int32_t nPasY;
        int32_t nTotalY;
        int32_t nTotalX;
        int32_t nType;  // 1 a pointer move, 0 an inertial step
    };

    // 0..2
    virtual bool vbScrollHAllowed() = 0;
    virtual double vdGetFacteurScrollH() = 0;
    virtual bool vbScrollH(const STInfoScroll& stInfo) = 0;
    // 3..5
    virtual bool vbScrollVAllowed() = 0;
    virtual double vdGetFacteurScrollV() = 0;
    virtual bool vbScrollV(const STInfoScroll& stInfo) = 0;
    // 6
    virtual bool vbScrollHV(const STInfoScroll& stInfo) = 0;
    // 7, 8: true with the handler when the control supports the gesture.
    virtual bool vbAvecGestureBalayage(IDestBalayage** ppiDest) = 0;
    virtual bool vbAvecGesturePullToRefresh(IPullToRefreshGestureHandler** ppiHandler) = 0;

protected:
    ~IScrollable() = default;
};
static_assert(sizeof(IScrollable::STInfoScroll) == 20);

class CTouchScroller {
public:
    // Pull-to-refresh states.
    enum EEtatPull : int32_t { ePULL_REPOS = 0, ePULL_TIRE = 1, ePULL_ARME = 2 };

    // The time source, milliseconds of the wall clock (null: the real one);
    // the 1 ms wait of a refresh (null: a real sleep); what makes the
    // inertia's timer (null: the application object's system timers). Each
    // answers the one replaced.
    using PFN_MAINTENANT = int64_t (*)();
    using PFN_ATTENTE = void (*)(int nMillisecondes);
    using PFN_CREE_TIMER = ISystemTimer* (*)();
    static PFN_MAINTENANT s_SetHorloge(PFN_MAINTENANT pfn);
    static PFN_ATTENTE s_SetAttente(PFN_ATTENTE pfn);
    static PFN_CREE_TIMER s_SetCreeTimer(PFN_CREE_TIMER pfn);
    static int64_t s_nMaintenant();

    CTouchScroller();
    // Stops the inertia, unbinds and releases the tick handler, releases the
    // timer. A scroller may be destroyed from inside one of its own calls out
    // (a scroll request whose control goes away): it then stops there.
    ~CTouchScroller();
    CTouchScroller(const CTouchScroller&) = delete;
    CTouchScroller& operator=(const CTouchScroller&) = delete;

    void SetScrollable(IScrollable* piScrollable) { m_piScrollable = piScrollable; }
    IScrollable* piGetScrollable() const { return m_piScrollable; }

    void onBoutonPresse(int nX, int nY);
    // True when the move was taken (also while a scroll request is served).
    bool bOnDeplacementSouris(int nX, int nY);
    void onBoutonRelache(int nX, int nY);
    // Cancels the gesture: inertia stopped, flags cleared, histories emptied.
    void Annule_onBoutonRelache(int nX, int nY);
    // The press stopped an inertial movement, or the pointer moved more than
    // 3 pixels from the press point: a drag, not a click.
    bool bMouvementEffectif() const { return m_bInertieArretee != 0 || m_bEffectif != 0; }

    bool bEnfonce() const { return m_bEnfonce != 0; }
    bool bInertieEnCours() const;
    EEtatPull eGetEtatPull() const { return static_cast<EEtatPull>(m_eEtatPull); }
    // The running (or last) inertial movement: amplitude and target.
    void GetInertie(double* pdAmplitudeX, double* pdAmplitudeY, tagPOINT* pptCible) const;

    // (a - b) x 1000 / ms, or x 1000 for 0 ms; 0 when |a - b| <= 3.
    static double dCalculVariation(double a, double b, int64_t nMillisecondes);

    // ---- Steps of the gesture (used by the tick handler and the tests) ----
    void _StartTimer(int64_t nTemps, tagPOINT pt, double dVitesseX, double dVitesseY);
    void _StopTimer();
    bool _bScroll(tagPOINT pt, int nType);
    // The release velocity from the histories (emptied), in pixels per
    // second of (older - newer) position; false without an estimate.
    bool __bCalculeVitesse(int64_t nTemps, int nX, int nY, double* pdVitesseX, double* pdVitesseY);
    bool _bEstGestureSwipeEnCours(IDestBalayage* piDest, tagPOINT pt, CInfoEveBalayage* pclInfo) const;
    bool _bEstGestureFinSwipe(IDestBalayage* piDest, tagPOINT pt, CInfoEveBalayage* pclInfo) const;
    bool _bDansGesturepullToRedresh(IPullToRefreshGestureHandler* piHandler, tagPOINT pt);
    void _ActionPullToRefresh(IPullToRefreshGestureHandler* piHandler);
    void _AnnulePullToRefresh(IPullToRefreshGestureHandler* piHandler);

    class CScrollOnTicTimer;

private:
    friend class CScrollOnTicTimer;
    // Set for the time of one call out; the destructor marks it.
    class CGardeVie;

    IPullToRefreshGestureHandler* _piGetPull() const;
    void _Empile(int nX, int nY, int64_t nTemps);
    void _VideHistoriques();

    IScrollable* m_piScrollable = nullptr;  // not owned
    tagPOINT m_ptDernier{0, 0};
    tagPOINT m_ptAncre{0, 0};
    tagPOINT m_ptPresse{0, 0};
    int64_t m_nDernierTemps = 0;
    int32_t m_bEnfonce = 0;
    int32_t m_bEffectif = 0;
    // The pointer's positions since the press with their times, latest at
    // the back (emptied keeps the room: a drag allocates once).
    struct STEchantillon {
        int64_t nTemps;
        tagPOINT pt;
    };
    std::vector<STEchantillon> m_tabHistorique;
    int32_t m_bScrollEnCours = 0;
    int32_t m_bInertieArretee = 0;
    int32_t m_eEtatPull = ePULL_REPOS;
    ISystemTimer* m_piTimer = nullptr;        // one reference
    CScrollOnTicTimer* m_pclTic = nullptr;    // one reference
    bool* m_pbDetruit = nullptr;              // the innermost call out's mark
};

// The client of a mouse swipe: which directions it takes, its two start
// zones, the swipe itself.
class IClientGestureSwipe {
public:
    virtual bool vbAccepteBalayage(int nDirection, bool bDistanceNegative) = 0;
    // Both zones come with the defaults (0, -4000)-(6, 4000) and
    // (6, -4000)-(0, 4000); right and bottom are outside.
    virtual void vGetZonesDepart(tagRECT* prcZone1, tagRECT* prcZone2) = 0;
    virtual void vEffectueBalayage(int nDirection) = 0;

protected:
    ~IClientGestureSwipe() = default;
};

class CEmuleGestureSwipe {
public:
    enum EEtat : int32_t { eREPOS = 0, eZONE1 = 1, eZONE2 = 2, eDEUX_ZONES = 3, eREFUSE = 4 };

    void Init(IClientGestureSwipe* piClient) { m_piClient = piClient; }
    void onMouseMouve(const QMouseEvent& clEvenement);
    // A swipe was made since the gesture started.
    bool bGestureLancee() const;
    // Back to idle, keeping the count of swipes.
    void _RaZGestureSwipe();

    EEtat eGetEtat() const { return static_cast<EEtat>(m_eEtat); }
    int nGetNbBalayages() const { return m_nNbBalayages; }

private:
    int32_t m_eEtat = eREPOS;
    int32_t m_nXDepart = 0;
    int32_t m_nYDepart = 0;
    int64_t m_nTicDepart = 0;
    int32_t m_nXCourant = 0;
    int32_t m_nYCourant = 0;
    int32_t m_nNbBalayages = 0;
    IClientGestureSwipe* m_piClient = nullptr;  // not owned
};
