// The rotary knob's controller: a press within 10 degrees of the cursor
// starts dragging it around the centre; farther away only the direction
// and the aimed value are kept. Release, wheel and keys are the slider's.
#pragma once

#include "gui/controles/ControleurChampPotentiometre_OBJ.h"

class CPotarRotatif;

class CControleurChampPotentiometreRotatif : public CControleurChampPotentiometre_OBJ {
public:
    // Degrees from the cursor within which a press takes it.
    static constexpr double ANGLE_PRISE = 10.0;

    explicit CControleurChampPotentiometreRotatif(CPotarRotatif* pclPotar);

    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandDeplacementSouris(const CInfoEveSouris& clInfo) override;

private:
    CPotarRotatif* const m_pclRotatif;  // not owned
};
