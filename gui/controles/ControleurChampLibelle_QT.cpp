/*
 * Puts the control's displayed text into its Qt widget at initialisation; without a control, or
 * when the widget is not a QLabel, nothing is written.
 */
#include "gui/controles/ControleurChampLibelle_QT.h"

#include <QtCore/QString>
#include <QtWidgets/QLabel>

#include "gui/controles/ChampLibelle.h"

CControleurChampLibelle_QT::CControleurChampLibelle_QT(CChampLibelle* pclLibelle)
    : CControleurChamp_QT(pclLibelle), m_pclLibelle(pclLibelle) {}

void CControleurChampLibelle_QT::vTraiteInitialisation() {
    if (!m_pclLibelle) return;
    if (auto* pLabel = dynamic_cast<QLabel*>(m_pclLibelle->pGetWidget()))
        pLabel->setText(QString::fromWCharArray(m_pclLibelle->pszGetTextAffiche()));
}
