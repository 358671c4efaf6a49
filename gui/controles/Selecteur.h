// The radio buttons (control type 6): the check box's options of which one
// at most is selected (its value 1, the others 0). Arrows move the
// selection; selecting by the user runs the modification code (17). Its
// controller is ControleurChampSelecteur_QT.h.
// The full control (record, properties, drawing) is still to come; this is what the controllers use.
#pragma once
#include <cstdint>

#include "gui/controles/Interrupteur.h"

class CInfoEveClavier;

class CSelecteur : public CInterrupteur {
public:
    CSelecteur() = default;
    // A new set of radio buttons, one reference, through ppObjet (not
    // listed in the object factory until the full control lands).
    static int32_t hResCreateInstance(void** ppObjet);

    uint32_t dwGetId() override { return 6; }
    int nGetIDObjet() override { return 6; }
    // Type 3: the radio buttons' controller.
    CControleurBase* vpclCreateControleur(int nType) override;

    // The selected option, or -1.
    int nGetOptionSelectionnee() const;
    // Selects an option (nothing for an invalid one). By the user, a change
    // runs the modification code; false when that code let the control go
    // or destroyed its widget (the caller then touches nothing of it).
    bool SelectionneOption(int nOption, int bParUtilisateur);
    // A radio option is not unchecked by a click: it becomes the selected one.
    void _ChangeValeurOption(int nOption) override { SelectionneOption(nOption, 0); }
    // The radio buttons' own keys: Up and Left select the previous active
    // option, Down and Right the next one, Space the current one. True when
    // the key was taken (also when there is no option to move to).
    bool bOnToucheSelecteur(const CInfoEveClavier& clClavier);
};
