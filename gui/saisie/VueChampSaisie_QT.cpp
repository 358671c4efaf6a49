#include "gui/saisie/VueChampSaisie_QT.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>

#include "gui/fenetre/InfoEvenement.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/DispatcherSaisie_QT.h"

CVueChampSaisie_QT::CVueChampSaisie_QT(CSaisie* pclSaisie) : CVueChamp_QT(pclSaisie) {}

void CVueChampSaisie_QT::vNotifieDestructionDispatcher(IQTDispatcher* piDispatcher) {
    if (m_pLigne && dynamic_cast<IQTDispatcher*>(m_pLigne) == piDispatcher) m_pLigne = nullptr;
    if (m_pTexte && dynamic_cast<IQTDispatcher*>(m_pTexte) == piDispatcher) m_pTexte = nullptr;
    CVueChamp_QT::vNotifieDestructionDispatcher(piDispatcher);
}

void CVueChampSaisie_QT::AppelleFocusInChampSysteme(const CInfoEveFocus& clInfo) {
    auto* e = static_cast<QFocusEvent*>(clInfo.m_pclEvenementNatif);
    if (!e || !clInfo.m_pclSource) return;
    if (m_pLigne && clInfo.m_pclSource == m_pLigne) {
        if (auto* p = dynamic_cast<CQTDispatcherSaisie<QLineEdit>*>(m_pLigne)) p->FocusInSysteme(e);
    } else if (m_pTexte && clInfo.m_pclSource == m_pTexte) {
        if (auto* p = dynamic_cast<CQTDispatcherSaisie<QTextEdit>*>(m_pTexte)) p->FocusInSysteme(e);
    }
}

void CVueChampSaisie_QT::AppelleMousePressChampSysteme(const CInfoEveSouris& clInfo) {
    auto* e = static_cast<QMouseEvent*>(clInfo.m_pclEvenementNatif);
    if (!e || !clInfo.m_pclSource) return;
    if (m_pLigne && clInfo.m_pclSource == m_pLigne) {
        if (auto* p = dynamic_cast<CQTDispatcherSaisie<QLineEdit>*>(m_pLigne)) p->MousePressSysteme(e);
    } else if (m_pTexte && clInfo.m_pclSource == m_pTexte) {
        if (auto* p = dynamic_cast<CQTDispatcherSaisie<QTextEdit>*>(m_pTexte)) p->MousePressSysteme(e);
    }
}
