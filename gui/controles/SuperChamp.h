// The super-control (control type 40): a group of controls moved and
// copied as one, with automatic scroll bars when its content is larger
// than itself. The full control (its record, its virtual machine of its
// own, its codes and sizing) is still to come; this class gives its type,
// widget and controller, the automatic scroll bars over its children, and
// the question whether it owns a virtual machine.
#pragma once
#include <cstdint>

#include "gui/champ/GestionAscenceurAuto.h"
#include "gui/controles/ChampConteneurChamp.h"

class CSuperChamp : public CChampConteneurChamp, public CGestionAscenceurAuto {
public:
    CSuperChamp() = default;
    // The automatic scroll bars are released (without owner or parent).
    ~CSuperChamp() override;

    uint32_t dwGetId() override { return 40; }
    int nGetIDObjet() override { return 40; }
    int eGetFamille() override { return 1; }
    int _nvGetNomTypeID() override { return 2171; }
    CSuperChamp* pclCastToSuperChamp() override { return this; }
    CSuperChamp* vpclCastToSuperChamp() override { return this; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    CControleurBase* vpclCreateControleur(int nType) override;

    // ---- Virtual machine of its own ----
    // Whether the control runs its code in a virtual machine of its own
    // (none before that machine comes with the full control).
    virtual bool _bVMIndependante() { return false; }
    // Frees the virtual machine of its own; nothing without one.
    virtual void LibereVMIndependante() {}

    // ---- Automatic scroll bars ----
    QWidget* AscAuto_pGetFenetre() override { return pGetFenetre(); }
    // The client size.
    void vAscAuto_GetTailleZoneVisible(tagSIZE* pstTaille) override;
    // What the children cover from the client origin, at least the client size.
    void vAscAuto_GetTailleZoneTotale(tagSIZE* pstTaille) override;
    void vAscAuto_GetRectZoneScroll(tagRECT* prc) override;
    CConteneurChamp* AscAuto_pclGetConteneur() override { return this; }
    // The control's bar of that axis, made on first request (owned by the
    // control, which it notifies).
    CAscenseur* AscAuto_pclGetXXXScroll(int nAxe) override;
    void AscAuto_RedrawXXXScrollbar(int nAxe) override;
    void MAJZoneNC() override { CChamp::MAJZoneNC(); }

private:
    CAscenseur* m_apAscenseurAuto[2] = {nullptr, nullptr};  // owned: horizontal, vertical
};
