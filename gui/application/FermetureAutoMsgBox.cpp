/*
 * Counts down on a message box's default button and clicks it when the time is up. The hooks
 * registered at the end wrap a box in an STAutourBoite, whose closer joins the stack through
 * LanceTimer when there is a delay. Ticks reach onTimer through FermetureAutoMsgBoxTimerProc:
 * while m_bPremierTic is set they look for the button, then a second timer drives the caption and
 * the count. Deleting the wrapper runs _Term, which stops the timer and unlinks the closer.
 */
#include "gui/application/FermetureAutoMsgBox.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <string>

#include "gui/application/Exe.h"
#include "gui/application/SystemTimer.h"
#include "gui/application/TimerHandlerCallBack.h"
#include "gui/composante/ComposanteOBJ.h"

CFermetureAutoMsgBox* gpclFermetureAutoMsgBox = nullptr;

namespace {

CFermetureAutoMsgBox::ICrochets gclCrochetsNeutres;
// Never null: s_SetCrochets puts the neutral object back for null, so callers use it unchecked.
CFermetureAutoMsgBox::ICrochets* gpiCrochets = &gclCrochetsNeutres;

ISystemTimer* _piCreeTimerExe() { return gpclExe ? gpclExe->piCreeSystemTimer() : new CTimerQT; }
CFermetureAutoMsgBox::PFN_CREE_TIMER gpfnCreeTimer = _piCreeTimerExe;

// The first visible default push button among the widget's descendants.
QWidget* _pBoutonDefautQt(QWidget* pWidget) {
    for (QPushButton* pBouton : pWidget->findChildren<QPushButton*>())
        if (pBouton->isDefault() && pBouton->isVisible()) return pBouton;
    return nullptr;
}

}  // namespace

bool CFermetureAutoMsgBox::ICrochets::bEstFenProduit(QWidget* pWidget) {
    return CExe::s_Fenetres().pclGetFenDeFenSysteme(pWidget) != nullptr;
}

void CFermetureAutoMsgBox::s_SetCrochets(ICrochets* pi) { gpiCrochets = pi ? pi : &gclCrochetsNeutres; }

CFermetureAutoMsgBox::PFN_CREE_TIMER CFermetureAutoMsgBox::s_SetCreeTimer(PFN_CREE_TIMER pfn) {
    PFN_CREE_TIMER pfnAvant = gpfnCreeTimer;
    gpfnCreeTimer = pfn ? pfn : _piCreeTimerExe;
    return pfnAvant;
}

CFermetureAutoMsgBox::~CFermetureAutoMsgBox() { _Term(); }

// Replaces the timer, since polling and counting use different periods. The handler goes in before
// the start so that the first tick has a receiver.
void CFermetureAutoMsgBox::_NouveauTimer(unsigned nPeriode) {
    if (m_piTimer) m_piTimer->vRelease();
    m_piTimer = gpfnCreeTimer();
    auto* pclHandler = new CTimerHandlerCallBack(&FermetureAutoMsgBoxTimerProc, m_piTimer);
    m_piTimer->vSetTickHandler(pclHandler);
    pclHandler->Release();  // the timer holds it
    m_piTimer->vLanceTimer(nPeriode);
}

void CFermetureAutoMsgBox::LanceTimer(int nDelai) {
    if (m_piTimer) _Term();  // started again: one place in the stack
    m_nDelai = nDelai;
    m_bPremierTic = 1;
    m_hBouton = nullptr;
    m_bLibelleLu = false;
    m_sLibelleSauve.Vide();
    // Whole seconds, rounded down: 3500 ms counts from 3.
    m_nSecondesRestantes = nDelai / 1000;
    m_pclSuivant = gpclFermetureAutoMsgBox;
    gpclFermetureAutoMsgBox = this;
    // Polls for the box every tenth of the delay (a 3000 ms delay clicks
    // about 3.3 s after the start).
    _NouveauTimer(static_cast<unsigned>(nDelai / 10));
}

// The tick that finds the button also shows the first count. With 3000 ms the polls come every 300
// ms; the first success shows 3 and switches to a 1000 ms timer, the next ticks show 2, 1 and 0,
// and the click goes out with 0.
void CFermetureAutoMsgBox::onTimer() {
    if (m_bPremierTic) {
        QWidget* pBouton = _hGetDefaultButton();
        if (!pBouton) return;  // the box is not on screen yet
        m_hBouton = pBouton;
        _GetLibelleBtn(m_sLibelleSauve);
        m_bLibelleLu = true;
        _NouveauTimer(static_cast<unsigned>(m_nDelai < 1000 ? m_nDelai : 1000));
        m_bPremierTic = 0;
    }
    // Rebuilt from the saved caption at each tick, so the suffixes do not pile up.
    CTString sLibelle(m_sLibelleSauve);
    sLibelle.Add(L" (");
    sLibelle.Add(std::to_wstring(m_nSecondesRestantes).c_str());
    sLibelle.Add(L" s)");
    _SetLibelleBtn(sLibelle);
    // The count stays at 0 after the click, so a closer still active and topmost clicks again at
    // its next tick.
    if (m_nSecondesRestantes < 1)
        _FermeMsgBox();
    else
        m_nSecondesRestantes--;
}

void CFermetureAutoMsgBox::TermFromFen() {
    if (!m_piTimer) return;
    // Nothing to restore when the button was never found or Qt has already destroyed it.
    if (m_bLibelleLu && m_hBouton) _SetLibelleBtn(m_sLibelleSauve);
    _Term();
}

void CFermetureAutoMsgBox::_Term() {
    if (m_piTimer) {
        m_piTimer->vStopTimer();
        m_piTimer->vRelease();
        m_piTimer = nullptr;
    }
    // Out of the stack, wherever it stands (boxes may close out of order).
    for (CFermetureAutoMsgBox** pp = &gpclFermetureAutoMsgBox; *pp; pp = &(*pp)->m_pclSuivant) {
        // pp points at the link itself, so the head and inner entries unlink alike: with C, B, A
        // stacked, removing B makes C point to A.
        if (*pp == this) {
            *pp = m_pclSuivant;
            break;
        }
    }
    m_pclSuivant = nullptr;
}

bool CFermetureAutoMsgBox::_bEstFenMessageBoxWin32(QWidget* pWidget) { return !gpiCrochets->bEstFenProduit(pWidget); }

QWidget* CFermetureAutoMsgBox::_hGetDefaultButton() {
    if (!CComposanteOBJ::s_pclGetApplicationQT()) return nullptr;
    QWidget* pActive = QApplication::activeWindow();
    if (!pActive) return nullptr;
    const bool bProduit = !_bEstFenMessageBoxWin32(pActive);
    const bool bPerso = gpclExe && gpclExe->bMsgBoxPersonalisees();
    if (bProduit) {
        // With custom message boxes in force a product window gives no button, so the countdown
        // never starts on it.
        if (!bPerso && gpiCrochets->bEstMessageBoxOuDialogue(pActive)) return gpiCrochets->pGetBoutonDefautFen(pActive);
        return nullptr;
    }
    return _pBoutonDefautQt(pActive);
}

void CFermetureAutoMsgBox::_GetLibelleBtn(CTString& sLibelle) {
    if (!m_hBouton) return;
    if (gpiCrochets->bGetLibelleChamp(m_hBouton, sLibelle)) return;
    if (auto* pBouton = qobject_cast<QAbstractButton*>(m_hBouton.data()))
        sLibelle.Set(pBouton->text().toStdWString().c_str());
}

void CFermetureAutoMsgBox::_SetLibelleBtn(const CTString& sLibelle) {
    if (!m_hBouton) return;
    if (gpiCrochets->bSetLibelleChamp(m_hBouton, sLibelle.pszGet())) return;
    if (auto* pBouton = qobject_cast<QAbstractButton*>(m_hBouton.data()))
        pBouton->setText(QString::fromWCharArray(sLibelle.pszGet()));
}

void CFermetureAutoMsgBox::_FermeMsgBox() {
    if (!QCoreApplication::instance() || !m_hBouton) return;
    // A local guard: handling the press can destroy the button, and the closer with it, before the
    // release is sent.
    QPointer<QWidget> pBouton = m_hBouton;
    QMouseEvent clAppui(QEvent::MouseButtonPress, QPointF(0, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pBouton, &clAppui);
    if (!pBouton) return;
    QMouseEvent clRelache(QEvent::MouseButtonRelease, QPointF(0, 0), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pBouton, &clRelache);
}

namespace {

// Around every box of the module object: a closer, started with the box's
// closing delay when it has one (the delay its caller gave, else the
// application's), which stays the box's for its time.
struct STAutourBoite {
    CFermetureAutoMsgBox clFermeture;
    int nDelaiAvant = -1;
};

void* _pAvantBoite() {
    auto* pst = new STAutourBoite;
    int nDelai = 0;
    // The answer is kept to be handed back to sSortBoite on leaving; this box's own delay arrives
    // in nDelai.
    pst->nDelaiAvant = CExe::snEntreBoite(&nDelai);
    if (nDelai != 0) pst->clFermeture.LanceTimer(nDelai);
    return pst;
}

void _ApresBoite(void* pAutour) {
    auto* pst = static_cast<STAutourBoite*>(pAutour);
    CExe::sSortBoite(pst->nDelaiAvant);
    // The closer's destructor stops a countdown still running, as when the user answered first.
    delete pst;
}

const CComposanteOBJ::STCrochetsMessageBox gstCrochetsMessageBox{&_pAvantBoite, &_ApresBoite};
// The variable exists for its initialiser, which installs the hooks during static initialisation.
const bool gbCrochetsMessageBox = [] {
    CComposanteOBJ::s_SetCrochetsMessageBox(&gstCrochetsMessageBox);
    return true;
}();

}  // namespace

void FermetureAutoMsgBoxTimerProc(QWidget*, unsigned int, ISystemTimer* piTimer, unsigned long) {
    // Only the most recent box counts down; an earlier box's tick waits.
    CFermetureAutoMsgBox* pclHaut = gpclFermetureAutoMsgBox;
    if (pclHaut && pclHaut->m_piTimer == piTimer) pclHaut->onTimer();
}
