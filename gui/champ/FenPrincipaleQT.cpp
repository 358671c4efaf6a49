// The main window on Qt: its dialog and client widget, the menu bar, the
// modal loop and the closing asked by the program.
//
// Every window is a QDialog dispatcher with the same window flags. Its
// controls are created in the client widget: the dialog itself, or an inner
// widget below the menu bar when the window has a main menu. The first
// window of the application runs the application's event loop; every later
// modal window runs a nested dialog loop inside it.
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/menu/Menu.h"

namespace {
// Window, WindowMinMaxButtonsHint, CustomizeWindowHint, WindowCloseButtonHint.
constexpr Qt::WindowFlags kFLAGS_FENETRE = Qt::WindowFlags(0x0A00C001);
static_assert((Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint) ==
              kFLAGS_FENETRE);
}  // namespace

QWidget* CFenPrincipale::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                              CVueBase_QT* pclVue) {
    // The dispatcher's construction registers it with the controller; the
    // popup flag it may set gives way to the window flags.
    auto* pDialogue = new CQTDispatcher<QDialog>(clInfo, pclControleur, pclVue);
    pDialogue->setWindowFlags(kFLAGS_FENETRE);
    pDialogue->setModal(false);
    auto* pLayout = new QVBoxLayout;
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pDialogue->setLayout(pLayout);
    if (bMenuPresent()) {
        // The controls go into an inner widget: the menu bar takes the top
        // of the dialog. The inner widget is a plain child, never a popup.
        auto* pClient = new CQTDispatcher<QWidget>(CInfoCreationFen(pDialogue), pclControleur, pclVue);
        pLayout->addWidget(pClient, 0);
        m_pClientWidget = pClient;
        CFenQT::SaveWindowInWidget(this, pClient);
    } else {
        m_pClientWidget = pDialogue;
    }
    AjouteLaListeDesFenetreOuverte();
    return pDialogue;
}

bool CFenPrincipale::bMenuPresent() const {
    return m_clMenus.pclPrincipal != nullptr && !m_clMenus.pclPrincipal->bEstVide();
}

void CFenPrincipale::AjouteLaListeDesFenetreOuverte() {
    if (!gpclExe || bChargementSpecial() || gpclExe->bEstFenOuverte(this)) return;
    gpclExe->AjouteFenetre(this);
}

void CFenPrincipale::_RetireDeLaListeDesFenetreOuverte() {
    if (gpclExe) gpclExe->SupprimeFenetre(this);
}

void CFenPrincipale::CreateMenuQT() {
    if (bModeEdition() || !bMenuPresent() || !m_pWidget) return;
    // The menu makes its Qt side only once (it answers at once when it exists).
    m_clMenus.pclPrincipal->bCreateEx(m_pWidget, 1);
}

bool CFenPrincipale::bDoModal() {
    auto* pDialogue = qobject_cast<QDialog*>(m_pWidget);
    // Without a dialog there is no loop to run.
    if (!pDialogue) return true;
    // The window's code may release it while the loop runs.
    AddRef();
    pDialogue->setWindowFlags(kFLAGS_FENETRE);
    pDialogue->setModal(true);
    _NotifieDebutBoucleModale();
    if (bPremiereFenetre()) {
        pDialogue->setVisible(true);
        if (CComposanteOBJ::s_pclGetApplicationQT()) QApplication::exec();
    } else {
        pDialogue->exec();
    }
    _NotifieFinBoucleModale();
    nRelease();
    return true;
}

void CFenPrincipale::Ferme(CComposanteOBJ* pclModule) {
    m_pclModuleFermeture = pclModule;
    // The closing code may release the window.
    AddRef();
    if (m_pWidget) {
        QPointer<QWidget> pWidget(m_pWidget);
        // The dialog's closing event reaches the window's closing
        // (onCloseFermeture, through the controller): the codes and, once
        // accepted, the teardown run there, as for the user's closing.
        const bool bFerme = pWidget->close();
        if (!bFerme && pWidget && pWidget == m_pWidget) {
            // The closing code refused: the window stays shown with its
            // code context and its widget binding.
            nRelease();
            return;
        }
        if (pWidget) {
            CFenQT::SaveWindowInWidget(nullptr, pWidget);
            // The inner client widget goes with the dialog: no binding of
            // it may outlive the window.
            for (QWidget* pFils : pWidget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (CFenQT::pclGetWindowFromWidget(pFils) == this) CFenQT::SaveWindowInWidget(nullptr, pFils);
            // The window lets the closed widget go; it is deleted once the
            // events being delivered to it are over.
            if (pWidget == m_pWidget) pWidget->deleteLater();
        }
    }
    // Already ended by an accepted closing; a window without widget (or
    // without controller) ends its context here.
    _TermVMFenetre();
    m_pWidget = nullptr;
    m_pClientWidget = nullptr;
    nRelease();
}
