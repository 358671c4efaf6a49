// The rotary knob (control type 13): the slider's value shown as an angle
// around the control's centre, 0 degrees at the top and growing clockwise,
// the minimum at 0 and the maximum at 360. Its controller
// (ControleurChampPotentiometreRotatif.h) drags the cursor around.
// The full control (record, properties, drawing) is still to come; this is what the controllers use.
#pragma once
#include <cstdint>

#include "gui/controles/Potar.h"

class CPotarRotatif : public CPotar {
public:
    CPotarRotatif() = default;
    // A new knob, one reference, through ppObjet (not listed in the object
    // factory until the full control lands).
    static int32_t hResCreateInstance(void** ppObjet);

    uint32_t dwGetId() override { return 13; }
    int nGetIDObjet() override { return 13; }
    // Type 3: the knob's controller.
    CControleurBase* vpclCreateControleur(int nType) override;

    // The angle of a point (client coordinates) around the centre, in
    // degrees from 0 (top) to below 360, clockwise; 0 at the centre.
    double fGetAngleForPos(int nX, int nY);
    // The value an angle stands for, rounded and clamped to the bounds.
    int nGetValFromAngle(double fAngle);
    // The angle of a value, rounded to a whole degree.
    int nGetAngleForValue(long nValeur);
};
