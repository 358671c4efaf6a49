// The controllers of the list box, and through it of the table and the
// looper: they hand the user's mouse, wheel (three rows a notch),
// scroll-bar codes and keys to the list's logic. A press, move or release
// on the list's own scroll bars is left alone. A drop-down list (of a combo
// box or of an edit) hands its clicks and keys to its owner and keeps a
// size grip in its bottom-right corner when the user may resize it.
#pragma once
#include <QtCore/QPointer>
#include <QtWidgets/QSizeGrip>

#include <memory>

#include "gui/champ/ControleurChamp_QT.h"
#include "gui/fenetre/TouchScroller.h"

class CChampListe;
class QTimer;

class CControleurChampListe_QT : public CControleurChamp_QT {
public:
    explicit CControleurChampListe_QT(CChampListe* pclListe);

    void vTraiteInitialisation() override;
    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandDeplacementSouris(const CInfoEveSouris& clInfo) override;
    int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandMouvementMolette(const CInfoEveMolette& clInfo) override;
    int veQuandScrollVertical(int nCode) override;
    int veQuandScrollHorizontal(int nCode) override;
    int veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) override;
    // ---- Keyboard, mouse and hover hand-off ----
    // The right press selects the line under it before the context menu.
    int veQuandPresseBoutonDroitSouris(const CInfoEveSouris& clInfo) override;
    // Leaving the list clears the hover unless the list keeps the pointer.
    int veQuandSortieSouris() override;
    int veQuandFermeture(const CInfoEvenement& clInfo) override;
    int veQuandRedimensionne(const CInfoEveDimension& clInfo) override;

    CChampListe* pclGetListe() const { return m_pclListe; }
    // Set only while the list handles a left click.
    bool bDansClic() const { return m_bDansClic != 0; }
    QSizeGrip* pclGetSizeGrip() const { return m_pSizeGrip; }

    // Where the grip of a list widget of w x h goes, for a grip of gw x gh.
    static void sPositionSizeGrip(int w, int h, int gw, int gh, int* px, int* py);

    // ---- Finger scrolling ----
    CTouchScroller& rclGetTouchScroller() { return m_clTouchScroller; }

    // ---- Automatic scrolling ----
    // A drag selection held above or below the lines scrolls one line each
    // tick towards the pointer, the selection following, until the pointer
    // comes back or the button is released.
    static constexpr int DELAI_SCROLLING_AUTO = 60;
    bool bScrollingAutoEnCours() const;
    ~CControleurChampListe_QT() override;

protected:
    // The printable character a key types (no Control, no Alt), for the
    // search by typing; 0 for any other key, and for Space when bSansEspace.
    static wchar_t _scCaractereTape(const CInfoEveClavier& clInfo, bool bSansEspace);
    // The record's point (its native event's position) lies on one of the
    // list's own scroll-bar widgets.
    bool _bSurAscenseur(const CInfoEveSouris& clInfo) const;
    // The list is the drop-down list of a combo box or of an edit.
    bool _bEstDropDown() const;
    // After a scroll: a bar whose need changed comes or goes.
    void _SuitBesoinAscenseurs();
    // Places the size grip at the list widget's bottom-right corner.
    void _PlaceSizeGrip();
    // The control scrolls by finger (vbScrollAuDoigtActif): presses, moves
    // and releases go to the scroller first, which serves the control's
    // scrollable side.
    bool _bScrollAuDoigt();

    CChampListe* const m_pclListe;  // not owned
    int32_t m_bDansClic = 0;
    QPointer<QSizeGrip> m_pSizeGrip;  // child of the list's widget, which deletes it
    CTouchScroller m_clTouchScroller;
    // Starts (up or down) or stops the automatic scrolling.
    void _ScrollingAuto(int nSens);
    std::unique_ptr<QTimer> m_pTimerScrollingAuto;
    int32_t m_bScrollingAutoHaut = 0;
};
