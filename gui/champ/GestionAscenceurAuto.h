// Automatic scroll bars (CGestionAscenceurAuto): the mix-in of the
// window-like controls whose content can be larger than their visible area
// (internal windows, super-controls, control templates). It decides when
// each scroll bar shows, keeps the scroll positions, answers the scroll-bar
// commands and the resizes, and moves the content: the controls are moved
// and the widget's pixels scrolled. The bars are scroll-bar controls the
// owning class gives (AscAuto_pclGetXXXScroll); the owning class also gives
// the sizes, the widget and the container of the controls that scroll.
#pragma once
#include <cstdint>

#include "base/platform/WinGDI.h"

class CAscenseur;
class CConteneurChamp;
class QWidget;

class CGestionAscenceurAuto {
public:
    // Axes of AscAuto_pclGetXXXScroll and _SetScrollPos.
    static constexpr int AXE_HORZ = 0, AXE_VERT = 1;
    // Scroll commands (low 16 bits of a command; the thumb position in the high 16 bits).
    enum : int {
        SB_LIGNE_HAUT = 0,
        SB_LIGNE_BAS = 1,
        SB_PAGE_HAUT = 2,
        SB_PAGE_BAS = 3,
        SB_POS_POUCE = 4,
        SB_SUIVI_POUCE = 5,
        SB_DEBUT = 6,
        SB_FIN = 7
    };
    // Edges of a resize (_AscenceurAuto_OnSizing).
    enum : int {
        BORD_GAUCHE = 1,
        BORD_DROIT = 2,
        BORD_HAUT = 3,
        BORD_HAUT_GAUCHE = 4,
        BORD_HAUT_DROIT = 5,
        BORD_BAS = 6,
        BORD_BAS_GAUCHE = 7,
        BORD_BAS_DROIT = 8
    };
    // A line is 10 units; a page four fifths of the visible size.
    static constexpr int TAILLE_LIGNE = 10;
    // The type id of the controls a content move leaves in place.
    static constexpr uint32_t ID_FIXE_SUR_SCROLL = 22;

    CGestionAscenceurAuto() = default;
    CGestionAscenceurAuto(const CGestionAscenceurAuto&) = delete;
    CGestionAscenceurAuto& operator=(const CGestionAscenceurAuto&) = delete;
    virtual ~CGestionAscenceurAuto() = default;

    virtual bool bAscenceurAuto() { return m_bAscenceurAuto != 0; }
    // What the owning class gives.
    virtual QWidget* AscAuto_pGetFenetre() = 0;
    virtual void vAscAuto_GetTailleZoneVisible(tagSIZE* pstTaille) = 0;
    virtual void vAscAuto_GetTailleZoneTotale(tagSIZE* pstTaille) = 0;
    // The part of the widget that scrolls.
    virtual void vAscAuto_GetRectZoneScroll(tagRECT* prc) = 0;
    virtual CConteneurChamp* AscAuto_pclGetConteneur() = 0;
    // The bar of an axis, or null.
    virtual CAscenseur* AscAuto_pclGetXXXScroll(int nAxe) = 0;
    virtual void AscAuto_RedrawXXXScrollbar(int nAxe) = 0;
    virtual void MAJZoneNC() = 0;
    // Automatic scrolling is on and the total size exceeds the given one.
    virtual bool _vbAscenceurVNeeded(int nHauteurVisible);
    virtual bool _vbAscenceurHNeeded(int nLargeurVisible);
    // A live bar of the axis takes the position and is redrawn.
    virtual void _SetScrollPos(int nAxe, int nPos);
    // Moves the controls of the container whose widget lies in the scrolling
    // widget by the scroll delta (dx, dy), except type 22, then scrolls the
    // widget's pixels of the scrolling part by (-dx, -dy).
    virtual void _AscenceurAuto_ScrollChamps(int nDx, int nDy, int nOption);
    // The control bound to the scrolling widget has a transparent client area.
    virtual bool vbFondInvalideSurScroll();

    // Positions back to 0; with automatic scrolling, both bars hidden, then
    // each needed bar shown.
    void _AscenceurAuto_Init();
    // A resize: handled as one by the right edge, then by the bottom edge,
    // then the bars updated. Ignored while the bars are being updated.
    void onSize(int nType, const tagSIZE& stTaille);
    void onVScroll(int nCommande, int /*nData*/) { onVScrollOption(nCommande, 0); }
    void onVScrollOption(int nCommande, int nOption);
    void onHScroll(int nCommande, int nData);
    // The wheel is left to the default handling.
    bool _bOnMouseWheelAscenceurAuto() { return true; }
    // The bar's position (0 without a bar), recorded.
    int nGetPosAscenceurAutoVert();
    int nGetPosAscenceurAutoHorz();
    // (horizontal, vertical) positions with automatic scrolling, else (0, 0).
    void _AscenceurAuto_GetDecalage(tagPOINT* pst);
    int _nGetMaxPosAscenceurX();
    // Shows or hides the bar of one axis for those sizes; true when shown.
    bool _bAscenceurAuto_MAJ1Ascenceur(int nAxe, int nTotal, int nVisible);
    // The bars after a resize; the non-client area recomputed once per bar
    // whose shown state changed.
    void _AscenceurAuto_OnSize();
    // Keeps the end of the content in place while the widget grows by the
    // given edge.
    void _AscenceurAuto_OnSizing(tagRECT* prc, int nBord);
    // Nothing on this platform.
    void ScrollChampIntoView(void*) {}
    void _ScrollChampIntoView_EnX(void*) {}
    void _ScrollChampIntoView_EnY(void*) {}
    void _MAJTailleClientInitiale() {}

    bool bAscenceurAutoVertPresent() const { return m_bAscenceurVert != 0; }
    bool bAscenceurAutoHorzPresent() const { return m_bAscenceurHorz != 0; }
    int nGetPosVertEnregistree() const { return m_nPosVert; }
    int nGetPosHorzEnregistree() const { return m_nPosHorz; }

protected:
    // One axis of a scroll command.
    void _OnScroll(int nAxe, int nCommande, int nOption);
    // The owning class turns automatic scrolling off (its description).
    void SetAscenceurAutoActif(bool b) { m_bAscenceurAuto = b ? 1 : 0; }

    int32_t m_bAscenceurAuto = 1;
    int32_t m_bOccupe = 0;
    int32_t m_bAscenceurVert = 0, m_bAscenceurHorz = 0;
    int32_t m_nPosVert = 0, m_nPosHorz = 0;
};

// What the scroll bars answer to the mix-in. The scroll-bar class is not
// visible from here: its own area defines these; without them no bar moves.
void ASCAUTO_SetRange(CAscenseur* pclAscenseur, int nMin, int nMax, int nPage) __attribute__((weak));
void ASCAUTO_GetRange(CAscenseur* pclAscenseur, int* pnMin, int* pnMax) __attribute__((weak));
void ASCAUTO_SetPos(CAscenseur* pclAscenseur, int nPos) __attribute__((weak));
int ASCAUTO_nGetPos(CAscenseur* pclAscenseur) __attribute__((weak));
