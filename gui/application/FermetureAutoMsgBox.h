// The automatic closing of a message box: after the application's delay the
// box closes as if its default button had been clicked, and meanwhile that
// button's caption shows the seconds left ("OK (3 s)"). One closer serves
// one box: started before the box is shown, it polls for the box's default
// button every tenth of the delay, then counts down once a second (or once
// per delay under a second) and clicks the button when the count has run
// out. Works with the product's own message-box windows (through the window
// hooks below) and with plain Qt boxes. All on the GUI thread.
//
// The active closers form a stack (gpclFermetureAutoMsgBox is the most
// recent, each points to the one before): a box with a delay opened from
// another. A closer's tick counts down only while its box is the most recent
// one: the earlier box's countdown waits until the later box is closed.
#pragma once
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include "base/strings/Tstring.h"

class ISystemTimer;

class CFermetureAutoMsgBox {
public:
    // What the closer asks of the product's windows (the window part installs
    // its own; the neutral one knows a product window only through the
    // application object's window hooks and gives no product button).
    class ICrochets {
    public:
        virtual ~ICrochets() = default;
        // The widget is a product window's.
        virtual bool bEstFenProduit(QWidget* pWidget);
        // That product window is a message box or a dialog box, and its default button.
        virtual bool bEstMessageBoxOuDialogue(QWidget*) { return false; }
        virtual QWidget* pGetBoutonDefautFen(QWidget*) { return nullptr; }
        // The caption of a button that belongs to a product control: false
        // when the widget is no product control's (the Qt button's text is used).
        virtual bool bGetLibelleChamp(QWidget*, CTString&) { return false; }
        virtual bool bSetLibelleChamp(QWidget*, const wchar_t*) { return false; }
    };
    // Null puts the neutral hooks back; the caller keeps them alive.
    static void s_SetCrochets(ICrochets* pi);
    // The closers' time source: what makes their timers (null: the
    // application object's system timers). Answers the one replaced.
    using PFN_CREE_TIMER = ISystemTimer* (*)();
    static PFN_CREE_TIMER s_SetCreeTimer(PFN_CREE_TIMER pfn);

    CFermetureAutoMsgBox() = default;
    // Stops a closer still active (its timer deleted, the closer unstacked).
    ~CFermetureAutoMsgBox();
    CFermetureAutoMsgBox(const CFermetureAutoMsgBox&) = delete;
    CFermetureAutoMsgBox& operator=(const CFermetureAutoMsgBox&) = delete;

    // Starts the countdown of a box about to be shown (milliseconds).
    void LanceTimer(int nDelai);
    // One tick.
    void onTimer();
    // The box closed: the caption put back, then stopped.
    void TermFromFen();
    // Stopped without touching the caption.
    void TermFromCompo() { _Term(); }

    bool bActif() const { return m_piTimer != nullptr; }
    int nGetSecondesRestantes() const { return m_nSecondesRestantes; }
    QWidget* pGetBouton() const { return m_hBouton; }
    ISystemTimer* piGetTimer() const { return m_piTimer; }

    // The button to count down on: the default button of the active window
    // (see the .cpp), or null.
    static QWidget* _hGetDefaultButton();
    // A widget that no product window is bound to.
    static bool _bEstFenMessageBoxWin32(QWidget* pWidget);

private:
    void _Term();
    void _NouveauTimer(unsigned nPeriode);
    void _GetLibelleBtn(CTString& sLibelle);
    void _SetLibelleBtn(const CTString& sLibelle);
    void _FermeMsgBox();

    int m_nSecondesRestantes = 0;
    QPointer<QWidget> m_hBouton;  // not owned; cleared by Qt when the box goes
    CTString m_sLibelleSauve;
    int m_nDelai = 0;
    int m_bPremierTic = 0;
    ISystemTimer* m_piTimer = nullptr;  // one reference
    CFermetureAutoMsgBox* m_pclSuivant = nullptr;
    bool m_bLibelleLu = false;

    friend void FermetureAutoMsgBoxTimerProc(QWidget*, unsigned int, ISystemTimer*, unsigned long);
};

// The most recent active closer, or null.
extern CFermetureAutoMsgBox* gpclFermetureAutoMsgBox;
// The closers' tick: runs onTimer on the closer whose timer ticked when it
// is the most recent one.
void FermetureAutoMsgBoxTimerProc(QWidget* pFenetre, unsigned int nMessage, ISystemTimer* piTimer,
                                  unsigned long nTemps);
