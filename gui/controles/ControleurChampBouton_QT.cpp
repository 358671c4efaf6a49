#include "gui/controles/ControleurChampBouton_QT.h"

#include <QtGui/QKeySequence>
#include <QtWidgets/QAbstractButton>
#include <QtGui/QtEvents>

#include "gui/champ/FenPrincipale.h"
#include "gui/champ/TientChamp.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Bouton.h"
#include "gui/fenetre/IVueChamp.h"
#include "gui/fenetre/VueBase.h"

namespace {

// The access letter of the caption ("&Fermer": Alt+F) reaches the widget as
// Qt's shortcut event; Qt's own answer (a click animated on the widget's
// timer, which the dispatcher keeps for the controller) is replaced by the
// button's access-letter path: focus, click, focus given back.
class CFiltreLettreAppel : public QObject {
public:
    CFiltreLettreAppel(QAbstractButton* pBouton, CBouton* pclBouton) : QObject(pBouton), m_pclBouton(pclBouton) {}

protected:
    bool eventFilter(QObject* pObjet, QEvent* pEvenement) override {
        if (pEvenement->type() != QEvent::Shortcut) return false;
        auto* pBouton = qobject_cast<QAbstractButton*>(pObjet);
        if (!pBouton || static_cast<QShortcutEvent*>(pEvenement)->key() != pBouton->shortcut()) return false;
        if (m_pclBouton->bIsEnabled()) {
            m_pclBouton->AddRef();
            m_pclBouton->vExecActionLettreAppel(0);
            m_pclBouton->nRelease();
        }
        return true;
    }

private:
    CBouton* m_pclBouton;
};

constexpr unsigned MESSAGE_BOUTON_GAUCHE_RELACHE = 514;  // WM_LBUTTONUP
constexpr unsigned REDESSIN_ETAT = 17;

}  // namespace

CControleurChampBouton_QT::CControleurChampBouton_QT(CBouton* pclBouton)
    : CControleurChamp_QT(pclBouton), m_pclBouton(pclBouton) {}

CControleurChampBouton_QT::~CControleurChampBouton_QT() {
    QObject::disconnect(m_clConnexionClic);
    delete m_pFiltreLettreAppel.data();
}

bool CControleurChampBouton_QT::sbExecuteClicQt(CBouton* pclBouton) {
    if (!pclBouton || !pclBouton->bIsEnabled()) return true;
    CTientChamp clTient(pclBouton);
    pclBouton->_ExecuteAction();
    if (!clTient.bVivant()) return false;
    pclBouton->InvalidateBtnSurChangementEtat(REDESSIN_ETAT);
    return true;
}

void CControleurChampBouton_QT::vTraiteInitialisation() {
    m_bInitialisationAVenir = false;
    CBouton* pcl = m_pclBouton;
    if (!pcl) return;
    auto* pBouton = qobject_cast<QAbstractButton*>(pcl->pGetWidget());
    if (pBouton) pBouton->setText(QString::fromWCharArray(pcl->pszGetLibelle()));
    pcl->ChargeImage(0);
    pcl->UpdateGeometry(0, 0);
    if (!pBouton) return;
    // The mouse never reaches Qt's own button handling (the handlers answer
    // 0): a click signal comes from the keyboard (Enter on the default
    // button, the access letter) or from a click asked by the window
    // (Escape on the cancel button). It runs the button's action while this
    // controller, and so the button, exists.
    QObject::disconnect(m_clConnexionClic);
    m_clConnexionClic = QObject::connect(pBouton, &QAbstractButton::clicked, pBouton, [pcl] { sbExecuteClicQt(pcl); });
    FiltreLettreAppelSiBesoin();
    // The window's validation button is Qt's default button from the start,
    // so that Enter reaches it wherever the focus is.
    if (pcl->bIsDefaultButton()) pcl->SetDefPushButton();
}

void CControleurChampBouton_QT::FiltreLettreAppelSiBesoin() {
    if (m_pFiltreLettreAppel || !m_pclBouton) return;
    auto* pBouton = qobject_cast<QAbstractButton*>(m_pclBouton->pGetWidget());
    // Qt sends a shortcut event only to a button whose text gave it a
    // shortcut: without one the filter would never act.
    if (!pBouton || pBouton->shortcut().isEmpty()) return;
    m_pFiltreLettreAppel = new CFiltreLettreAppel(pBouton, m_pclBouton);
    pBouton->installEventFilter(m_pFiltreLettreAppel);
}

CRectangle CControleurChampBouton_QT::rcGetZoneCourante() {
    if (m_pclBouton) {
        if (CVueBase* pclVue = m_pclBouton->pclGetVue())
            if (IVueChamp* piVue = pclVue->vpiGetVueChamp())
                if (IVueChampBouton* piBouton = piVue->vpiGetVueChampBouton()) return piBouton->vclGetZoneCur();
        return CRectangle(m_pclBouton->clGetRectClient());
    }
    return CRectangle(0, 0, 0, 0);
}

int CControleurChampBouton_QT::veQuandPresseBoutonGaucheSouris(const CInfoEveSouris&) {
    CBouton* pcl = m_pclBouton;
    if (!pcl || !pcl->bIsEnabled()) return 0;
    if (CFenPrincipale* pclFen = pcl->pclGetFenPrincipale()) pclFen->DesactiveFermetureAuto();
    if (pcl->bPopupFilleOuverte()) return 0;
    pcl->SetSourisEnfoncee(1);
    const BOUTON_ETAT eEtat = pcl->eGetEtatEnfoncement();
    if (eEtat == BOUTON_NORMAL || eEtat == BOUTON_SURVOL || pcl->bEstOnOff()) {
        pcl->SetEtatEnfoncement(BOUTON_ENFONCE);
        pcl->InvalidateBtnSurChangementEtat(1);
    }
    return 0;
}

int CControleurChampBouton_QT::veQuandDeplacementSouris(const CInfoEveSouris& clInfo) {
    CBouton* pcl = m_pclBouton;
    if (!pcl) return 0;
    const bool bDedans = rcGetZoneCourante().PtInRect(clInfo.m_nX, clInfo.m_nY);
    const BOUTON_ETAT eEtat = pcl->eGetEtatEnfoncement();
    if (eEtat == BOUTON_NORMAL && bDedans) {
        pcl->SetEtatEnfoncement(BOUTON_SURVOL);
        pcl->InvalidateBtnSurChangementEtat(REDESSIN_ETAT);
    } else if (eEtat == BOUTON_ENFONCE && !bDedans) {
        pcl->SetEtatEnfoncement(BOUTON_NORMAL);
        pcl->InvalidateBtnSurChangementEtat(REDESSIN_ETAT);
    }
    // The hover code runs once as the mouse comes over the button, not at
    // every move.
    if (!pcl->bMouseOverDirect()) {
        pcl->SetMouseOver(1);
        CTientChamp clTient(pcl);
        pcl->vOnMouseOver();
        if (!clTient.bVivant()) return 0;
        if (pcl->bDessinChangeAuSurvol()) pcl->InvalidateBtnSurChangementEtat(REDESSIN_ETAT);
    }
    return 0;
}

int CControleurChampBouton_QT::veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    CBouton* pcl = m_pclBouton;
    if (!pcl) return 0;
    pcl->SetSourisEnfoncee(0);
    if (!pcl->bIsEnabled()) return 0;
    if (pcl->piGetVM()) {
        if (CComposanteOBJ* pclModule = pcl->pclGetComposanteOBJ()) {
            const unsigned long wParam = clInfo.m_nModifieur == MODIFIEUR_CONTROL ? 8 : clInfo.m_nModifieur == MODIFIEUR_SHIFT ? 4 : 0;
            const long lParam = static_cast<long>(clInfo.m_nX) + static_cast<long>(clInfo.m_nY) * 65536L;
            pclModule->SetParamEvenement(pcl, MESSAGE_BOUTON_GAUCHE_RELACHE, wParam, lParam);
        }
    }
    if (rcGetZoneCourante().PtInRect(clInfo.m_nX, clInfo.m_nY)) {
        pcl->SetEtatEnfoncement(BOUTON_SURVOL);
        pcl->InvalidateBtnSurChangementEtat(REDESSIN_ETAT);
        CTientChamp clTient(pcl);
        pcl->_ExecuteAction();
        if (!clTient.bVivant()) return 0;
        pcl->InvalidateBtnSurChangementEtat(REDESSIN_ETAT);
    } else {
        pcl->SetEtatEnfoncement(BOUTON_NORMAL);
        pcl->InvalidateBtnSurChangementEtat(REDESSIN_ETAT);
    }
    return 0;
}

int CControleurChampBouton_QT::veQuandSortieSouris() {
    CBouton* pcl = m_pclBouton;
    if (!pcl) return 0;
    if (pcl->eGetEtatEnfoncement() != BOUTON_NORMAL) {
        pcl->SetEtatEnfoncement(BOUTON_NORMAL);
        pcl->InvalidateBtnSurChangementEtat(REDESSIN_ETAT);
    }
    if (pcl->bMouseOverDirect()) {
        pcl->SetMouseOver(0);
        CTientChamp clTient(pcl);
        pcl->vOnMouseLeave();
        if (!clTient.bVivant()) return 0;
    }
    if (pcl->bDessinChangeAuSurvol()) pcl->InvalidateBtnSurChangementEtat(REDESSIN_ETAT);
    return 0;
}

int CControleurChampBouton_QT::veQuandPerdFocus(const CInfoEveFocus&) {
    if (m_pclBouton)
        if (CFenPrincipale* pclFen = m_pclBouton->pclGetFenPrincipale()) pclFen->DesactiveFermetureAuto();
    return 1;
}

namespace {
// Space alone (no modifier); its repeats while held count once.
bool bEspaceSeul(const CInfoEveClavier& clInfo) {
    return clInfo.m_nCharCode == ' ' && clInfo.m_nModifieur == 0;
}
bool bRepetition(const CInfoEveClavier& clInfo) {
    const auto* pEvenement = static_cast<const QKeyEvent*>(clInfo.m_pclEvenementNatif);
    return pEvenement && pEvenement->isAutoRepeat();
}
}  // namespace

int CControleurChampBouton_QT::veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) {
    const bool bEntree = clInfo.m_nCharCode == 13 || clInfo.m_nCharCode == Qt::Key_Enter;
    if (bEntree || clInfo.m_nCharCode == 27) return 0;
    CBouton* pcl = m_pclBouton;
    if (pcl && bEspaceSeul(clInfo) && !bRepetition(clInfo) && pcl->bIsEnabled() && !pcl->bPopupFilleOuverte()) {
        if (CFenPrincipale* pclFen = pcl->pclGetFenPrincipale()) pclFen->DesactiveFermetureAuto();
        m_bEspaceEnfonce = true;
        pcl->SetEtatEnfoncement(BOUTON_ENFONCE);
        pcl->InvalidateBtnSurChangementEtat(REDESSIN_ETAT);
    }
    return 1;
}

int CControleurChampBouton_QT::veQuandRelacheBoutonClavier(const CInfoEveClavier& clInfo) {
    CBouton* pcl = m_pclBouton;
    if (!pcl || !m_bEspaceEnfonce || !bEspaceSeul(clInfo) || bRepetition(clInfo)) return 1;
    m_bEspaceEnfonce = false;
    pcl->SetEtatEnfoncement(BOUTON_NORMAL);
    pcl->InvalidateBtnSurChangementEtat(REDESSIN_ETAT);
    if (!pcl->bIsEnabled()) return 1;
    CTientChamp clTient(pcl);
    pcl->_ExecuteAction();
    if (clTient.bVivant()) pcl->InvalidateBtnSurChangementEtat(REDESSIN_ETAT);
    return 1;
}
