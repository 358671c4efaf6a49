// The radio buttons' controller: the check box's, except that the release
// selects the option under the mouse, the keys are the radio buttons' own,
// and gaining the focus puts it on the selected option.
#pragma once

#include "gui/controles/ControleurChampInterrupteur_QT.h"

class CSelecteur;

class CControleurChampSelecteur_QT : public CControleurChampInterrupteur_QT {
public:
    explicit CControleurChampSelecteur_QT(CSelecteur* pclSelecteur);

    int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    // 1 (Qt's own handling) for a key the radio buttons do not take.
    int veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) override;
    int veQuandRelacheBoutonClavier(const CInfoEveClavier&) override { return 0; }
    int veQuandRecoitFocus(const CInfoEveFocus& clInfo) override;

private:
    CSelecteur* const m_pclSelecteur;  // not owned
};
