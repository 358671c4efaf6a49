// The controller of the static text on the Qt back end: at its
// initialisation the label widget takes the displayed text; every other
// event is the control controller's.
#pragma once

#include "gui/champ/ControleurChamp_QT.h"

class CChampLibelle;

class CControleurChampLibelle_QT : public CControleurChamp_QT {
public:
    explicit CControleurChampLibelle_QT(CChampLibelle* pclLibelle);

    // The QLabel's text becomes the displayed text (pszGetTextAffiche).
    void vTraiteInitialisation() override;

private:
    CChampLibelle* const m_pclLibelle;  // not owned
};
