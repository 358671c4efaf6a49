// Event records: the small value objects that the Qt dispatcher widgets
// (QTDispatcher.h) fill from a Qt event and hand to the controllers by
// constant reference, so that controllers never see Qt events. They keep a
// Windows-style vocabulary: Windows key codes and one "modifier" value (the
// Qt flag of the held modifier by priority Alt, Shift, Control) with the
// combined value 0x06000000 for Shift and Control together. Records live on
// the stack for one controller call and own nothing.
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

// The modifier values of the records (Qt's flags).
constexpr int32_t MODIFIEUR_SHIFT = 0x02000000;
constexpr int32_t MODIFIEUR_CONTROL = 0x04000000;
constexpr int32_t MODIFIEUR_ALT = 0x08000000;
constexpr int32_t MODIFIEURS_SHIFT_CONTROL = MODIFIEUR_SHIFT | MODIFIEUR_CONTROL;

// Every record: the widget that received the event and the Qt event.
class CInfoEvenement {
public:
    CInfoEvenement() = default;
    CInfoEvenement(const CInfoEvenement&) = default;
    CInfoEvenement& operator=(const CInfoEvenement&) = default;
    virtual ~CInfoEvenement() = default;

    QWidget* m_pclSource = nullptr;  // the dispatcher widget; always set by the dispatcher
    QEvent* m_pclEvenementNatif = nullptr;
    int64_t m_nReserve = 0;          // copied with the record; never set on Qt
};

// Input events: mouse, keyboard and wheel.
class CInfoEveEntreeUtilisateur : public CInfoEvenement {
public:
    int32_t m_nModifieur = 0;          // MODIFIEUR_ALT, else _SHIFT, else _CONTROL, or 0
    int32_t m_nModifieursCombines = 0; // MODIFIEURS_SHIFT_CONTROL or 0
    int32_t m_nReserveEntree = 0;
};

class CInfoEveSouris : public CInfoEveEntreeUtilisateur {
public:
    // The native mouse event's buttons include the left one (the native
    // event must be set).
    bool bBoutonGaucheEnfonce() const;
    bool bEstEveRelache() const { return false; }

    // Client coordinates, or widget coordinates outside the client area.
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_bHorsZoneClient = 0;
    int64_t m_nReserveSouris = 0;
};

class CInfoEveClavier : public CInfoEveEntreeUtilisateur {
public:
    int32_t m_nCharCode = 0;     // Windows-style code converted from the Qt key
    int32_t m_bVirtualKey = 0;   // 1 when the code comes from the key table
    int32_t m_nCompte = 1;       // repeat count; the Qt back end keeps 1
};

class CInfoEveMolette : public CInfoEveEntreeUtilisateur {
public:
    int32_t m_nX = 0;          // widget coordinates
    int32_t m_nY = 0;
    int32_t m_nCrans = 0;      // delta / 120, truncated; positive: turned away from the user
    int32_t m_bParPage = 0;    // always 0 on Qt: the wheel scrolls by lines
    int32_t m_nLignes = 0;     // notches x 3
};

class CInfoEveTimer : public CInfoEvenement {
public:
    int32_t m_nIdTimer = -1;  // the Qt timer id
};

class CInfoEveDimension : public CInfoEvenement {
public:
    int32_t m_nLargeur = 0;
    int32_t m_nHauteur = 0;
};

class CInfoEvePosition : public CInfoEvenement {
public:
    int32_t m_nX = 0;
    int32_t m_nY = 0;
};

class CInfoEveFocus : public CInfoEvenement {
public:
    int32_t m_bGagne = 1;  // 0 for a loss of focus
};

class CInfoEveContextMenu : public CInfoEvenement {
public:
    int32_t m_nX = 0;  // screen coordinates of the request
    int32_t m_nY = 0;
    int32_t m_bHorsZoneClient = 0;
};

// A swipe gesture (no Qt event makes one on this back end; the finger
// scroller hands one to a control's swipe handler): the direction (1 when
// the main distance, press minus point, is 0 or less, else 0), the press
// point and the main distance.
class CInfoEveBalayage : public CInfoEvenement {
public:
    int32_t m_nDirection = 0;
    int32_t m_nXPresse = 0;
    int32_t m_nYPresse = 0;
    int32_t m_nDistance = 0;
};

// Gesture records the controllers take; no event of this back end makes one.
class CInfoEvePincement;
class CInfoEveGlissement;

// Typing in an edit control: the edit widget and a copy of the keyboard
// record, with its code, flag and count (the code may be changed).
class CInfoEveClavierSaisie {
public:
    CInfoEveClavierSaisie(QWidget* pclWidget, const CInfoEveClavier& clClavier)
        : m_pclWidget(pclWidget),
          m_clClavier(clClavier),
          m_nCharCode(clClavier.m_nCharCode),
          m_bVirtualKey(clClavier.m_bVirtualKey),
          m_nCompte(clClavier.m_nCompte) {}

    QKeyEvent* pclGetEvenementNatifQT() const;
    int nGetCharCode() const { return m_nCharCode; }
    void ModifieCharCode(int nCode) { m_nCharCode = nCode; }
    // Codes below 32 never match a character.
    bool bFrappeSurChar(wchar_t c) const { return m_nCharCode >= 32 && m_nCharCode == static_cast<int32_t>(c); }
    bool bFrapeSur_TAB() const { return m_nCharCode == 9; }
    bool bFrapeSur_DEL() const { return m_nCharCode == 46; }
    bool bFrapeSur_ENTER() const { return m_nCharCode == 13; }
    bool bFrapeSur_CTRL_V() const { return nModifieur() == MODIFIEUR_CONTROL && m_nCharCode == 86; }
    bool bFrappeSur_CTRL_SHIFT_V() const { return bShift() && bControl() && m_nCharCode == 86; }
    // Control held without Shift.
    bool bRelache_CTRL_SHIFT() const { return bControl() && !bShift(); }

    QWidget* m_pclWidget;
    CInfoEveClavier m_clClavier;
    int32_t m_nCharCode;
    int32_t m_bVirtualKey;
    int32_t m_nCompte;

private:
    int32_t nModifieur() const { return m_clClavier.m_nModifieur; }
    bool bShift() const {
        return nModifieur() == MODIFIEUR_SHIFT || (m_clClavier.m_nModifieursCombines & MODIFIEUR_SHIFT) != 0;
    }
    bool bControl() const {
        return nModifieur() == MODIFIEUR_CONTROL || (m_clClavier.m_nModifieursCombines & MODIFIEUR_CONTROL) != 0;
    }
};

// A touch gesture: its points and one value.
class CInfoEveGeste {
public:
    // One touch point, copied as a whole.
    struct STTouch {
        int32_t nId;
        int32_t nX;
        int32_t nY;
        int32_t nEtat;
    };

    CInfoEveGeste() = default;
    CInfoEveGeste(const CInfoEveGeste& o) { *this = o; }
    CInfoEveGeste& operator=(const CInfoEveGeste& o);

    void AddTouch(const STTouch& st) { m_tabTouches.xAjoute(st); }
    int nGetNbTouch() const { return m_tabTouches.nGetNbElement(); }
    const STTouch& GetTouch(int i) const { return m_tabTouches[i]; }

    CTTableau<STTouch> m_tabTouches;
    int32_t m_nValeur = 0;
};
