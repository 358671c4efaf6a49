// The combo box's controller: a press opens the drop-down list, keys go to
// the combo's key handling, the wheel selects the previous or next row and
// runs the combo's selection code (event 33). At initialisation it builds
// the widgets of the combo's drop-down list (a popup) and of its edit part.
#pragma once

#include "gui/champ/ControleurChamp_QT.h"

class CChampCombo;

class CControleurChampCombo_QT : public CControleurChamp_QT {
public:
    // The combo's selection event code.
    static constexpr int EVE_SELECTION = 33;

    explicit CControleurChampCombo_QT(CChampCombo* pclCombo);

    void vTraiteInitialisation() override;
    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) override;
    int veQuandMouvementMolette(const CInfoEveMolette& clInfo) override;
    int veQuandRedimensionne(const CInfoEveDimension& clInfo) override;

    // Sets the combo's drop-down-open mark.
    void SetComboOuverte(int bOuverte);
    CChampCombo* pclGetCombo() const { return m_pclCombo; }

protected:
    CChampCombo* const m_pclCombo;  // not owned
};
