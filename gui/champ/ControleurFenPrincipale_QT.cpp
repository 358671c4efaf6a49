#include "gui/champ/ControleurFenPrincipale_QT.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QSizePolicy>
#include <QtWidgets/QWidget>

#include "base/abi/IVM.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/FenQT.h"

namespace {
constexpr eID_FEN_TRAITEMENT CTRL_EVE_REDIMENSIONNEMENT = static_cast<eID_FEN_TRAITEMENT>(13);
}  // namespace

CControleurFenPrincipale_QT::CControleurFenPrincipale_QT(CFenPrincipale* pclFen)
    : CControleurBase_QT(pclFen), m_pclFen(pclFen) {}

void CControleurFenPrincipale_QT::vTraiteInitialisation() {
    QWidget* pDialogue = m_pclFen->pGetFenetre();
    if (!pDialogue) return;
    CFenQT::SaveWindowInWidget(m_pclFen, pDialogue);
    const wchar_t* pszTitre = m_pclFen->pszGetCreateText();
    pDialogue->setWindowTitle(QString::fromWCharArray(pszTitre ? pszTitre : L""));
    m_pclFen->_ChargeImageFond(0);
    m_pclFen->UpdateQTZOrder();
    m_pclFen->UpdateQTTabOrder();
    if (!m_bReferenceDialogue) {
        m_pclFen->AddRef();
        m_bReferenceDialogue = 1;
    }
}

void CControleurFenPrincipale_QT::vTraiteDestruction() {
    if (!m_bReferenceDialogue) return;
    m_bReferenceDialogue = 0;
    CFenPrincipale* pclFen = m_pclFen;
    // The inner client widget goes with the dialog: no binding of it may
    // outlive the window.
    if (QWidget* pClient = pclFen->pGetClientWidget(); pClient && pClient != pclFen->pGetFenetre())
        CFenQT::SaveWindowInWidget(nullptr, pClient);
    pclFen->SetWidget(nullptr);
    // May destroy the window, and this controller with it.
    pclFen->nRelease();
}

int CControleurFenPrincipale_QT::veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    auto* pEvenement = static_cast<QMouseEvent*>(clInfo.m_pclEvenementNatif);
    QWidget* pSource = clInfo.m_pclSource;
    QWidget* pDialogue = m_pclFen->pGetFenetre();
    if (!pEvenement || !pSource || !pDialogue) return 0;
    // A press on a control belongs to the control, not to the window.
    if (pSource->childAt(pEvenement->pos()) || !m_pclFen->bDeplaceParZoneClient()) return 0;
    m_nXPresse = pEvenement->globalPos().x();
    m_nYPresse = pEvenement->globalPos().y();
    m_nXDepart = pDialogue->pos().x();
    m_nYDepart = pDialogue->pos().y();
    m_bDeplacement = 1;
    return 0;
}

int CControleurFenPrincipale_QT::veQuandDeplacementSouris(const CInfoEveSouris& clInfo) {
    if (!m_bDeplacement) return 1;
    auto* pEvenement = static_cast<QMouseEvent*>(clInfo.m_pclEvenementNatif);
    if (!pEvenement) return 0;
    m_pclFen->SetPosition(pEvenement->globalPos().x() + m_nXDepart - m_nXPresse,
                          pEvenement->globalPos().y() + m_nYDepart - m_nYPresse);
    return 0;
}

int CControleurFenPrincipale_QT::veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris&) {
    m_bDeplacement = 0;
    return 0;
}

int CControleurFenPrincipale_QT::veQuandRedimensionne(const CInfoEveDimension& clInfo) {
    QWidget* pDialogue = m_pclFen->pGetFenetre();
    // The inner client widget's resizes follow the dialog's.
    if (!pDialogue || clInfo.m_pclSource != pDialogue) return 1;
    const int nLargeur = clInfo.m_nLargeur, nHauteur = clInfo.m_nHauteur;
    m_pclFen->TraiteOnSize(nLargeur, nHauteur);
    m_pclFen->GestionChampsAutoRedim(0);
    {
        CFenPrincipale* pclFen = m_pclFen;
        pclFen->AddRef();
        m_bInResize = 1;
        pclFen->ExecutePCode(CTRL_EVE_REDIMENSIONNEMENT);
        // The code may have closed the window: its controller is still
        // alive while the reference is held.
        m_bInResize = 0;
        if (!pclFen->bGetRedimentionnable() && pclFen->pGetFenetre() == pDialogue) {
            pDialogue->setMinimumSize(nLargeur, nHauteur);
            pDialogue->setMaximumSize(nLargeur, nHauteur);
            pDialogue->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        }
        pclFen->nRelease();
    }
    return 1;
}

int CControleurFenPrincipale_QT::veQuandFermeture(const CInfoEvenement&) {
    int bRefus = 0;
    m_pclFen->onCloseFermeture(&bRefus);
    return bRefus ? 0 : 1;
}

int CControleurFenPrincipale_QT::veQuandRecoitFocus(const CInfoEveFocus&) {
    // The window that gets the keyboard is the application's active one;
    // then the window's own rule: its focus control, the object the code
    // asked the focus for, or its first control.
    if (gpclExe && m_pclFen->bVivant()) gpclExe->SetFenActive(m_pclFen);
    m_pclFen->DonneFocusChampSurPriseDeFocusFenetre();
    return 1;
}

int CControleurFenPrincipale_QT::veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) {
    if (clInfo.m_nCharCode != 27 || clInfo.m_nModifieur != 0) return 1;
    CChamp* pclAnnulation = m_pclFen->pclFindBtnAnnulation();
    auto* pBouton = pclAnnulation ? qobject_cast<QAbstractButton*>(pclAnnulation->pGetWidget()) : nullptr;
    if (!pBouton) return 1;
    // The button's click runs its action (its controller ties the two).
    pBouton->click();
    return 0;
}
