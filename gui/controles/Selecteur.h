// The radio buttons (control type 6): the check box's options of which one
// at most is selected (its value 1, the others 0). Arrows move the
// selection; selecting by the user runs the modification code (17). Its
// controller is ControleurChampSelecteur_QT.h.
// Its value is the selected option's number from 1 (-1: none), or with the
// returned-value mode that option's returned value.
#pragma once
#include <cstdint>

#include "gui/controles/Interrupteur.h"

class CInfoEveClavier;
class CSimpleBuffer;

class CSelecteur : public CInterrupteur {
public:
    // The check style of radio buttons.
    static constexpr int nSTYLE_COCHE_RADIO = 2;
    explicit CSelecteur(int nOptions = 0, int nColonnes = 1) : CInterrupteur(nOptions, nColonnes) {}
    // A new set of radio buttons, one reference, through ppObjet.
    static int32_t hResCreateInstance(void** ppObjet);
    // The check box's, then the first option selected.
    int hResInit() override;

    uint32_t dwGetId() override { return m_bSauveCommeInterrupteur ? 5 : 6; }
    int nGetIDObjet() override { return 6; }
    CSelecteur* vpclCastToChampSelecteur() override { return this; }
    int _nvGetNomTypeID() override { return 755; }
    int nGetMinimumOption() const override { return 2; }
    bool _bEstInterrupteur() const override { return false; }
    bool vbChampNatif() override { return false; }
    bool vbSupporteNULLNQ() override { return true; }
    bool vbValeurEstNULLNQ() override { return m_bValeurNull != 0; }
    COption* pclCreateOption(int nIndice) override;
    // A checked option no longer active and visible: the first active
    // visible option becomes the selected one.
    void ControleOptionValide() override;

    // ---- Value ----
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    void GetValeurSelecteur(CAny* pclResultat);
    // bReset: the reset's write (an unmatched returned value then selects
    // the first option when the value is 1).
    void _SetPropValeurEx(const CAny& clValeur, bool bReset);
    bool vbResetValue(int nCause) override;
    // The first option whose returned value is the text, or -1.
    int _nGetNumOptionFromValeurRenvoyee(const wchar_t* psz) const;
    // Unchecks every option (the value -1 or NULL).
    void DeselectionneTout();

    // ---- Record: the check box's; states and values do not survive ----
    void xDeserialiseInterrupteur(CKVBuffer& clBuffer) override;
    // The check-box record, the control reporting type 5, into a buffer.
    void xSaveAsInterrupteur(CSimpleBuffer* pclBuffer);
    // Reads such a buffer (its first word, the type id, skipped).
    void xCreateFromInterrupteur(CSimpleBuffer& clBuffer);
    // The base's exchange of the value with the data item (not the check
    // box's per option).
    bool vbRubriqueVersChamp(int nOptions, CXError* pclErreur) override {
        return CChamp::vbRubriqueVersChamp(nOptions, pclErreur);
    }
    bool vbChampVersRubrique(int nOptions, CXError* pclErreur) override {
        return CChamp::vbChampVersRubrique(nOptions, pclErreur);
    }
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

    // ---- Context menu and remembered value ----
    // (bodies in InterrupteurPersistance.cpp)
    // Remember the value (checked when remembered and not forced), then
    // remember this value, naming the forced value's option (else the
    // checked one).
    void _vAjouteOptionMenuCtxParDefaut(CMenu* pclMenu) override;
    // Turned on: the value is saved at once and a forced value is dropped.
    void _CMD_ChangeFlagMemoriserValeur() override;
    // Saved only without a forced value; a restored value runs the
    // modification code.
    void vSauveValeurPersistante() override;
    void vRestaureValeurPersistante() override;
    // The value as read and written (the base's form).
    void _vGetValeurPourPersistance(CAny* pclValeur) override;
    void _vSetValeurPourPersistance(const CAny& clValeur) override;
    // The option of the forced value under "Val", or -1.
    int _nGetOptionValeurForcee();

private:
    bool m_bSauveCommeInterrupteur = false;
};
