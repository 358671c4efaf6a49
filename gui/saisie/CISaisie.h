// The edit control's interface aggregate (CISaisie): every control slot
// (CIChampT, with the object-with-code table at the second pointer), then
// the edit's own slots of ISaisie. Settings are read and stored on the
// control as plain 32-bit values, without a redraw; the others forward to
// the control. The rich-text, smartphone, token and password-display slots
// of other platforms do nothing or answer false or null. Like every control
// aggregate it holds only the back pointer and shares the control's count.
#pragma once

#include "gui/saisie/ISaisie.h"

class CISaisie : public CIChampT<ISaisie> {
public:
    explicit CISaisie(CSaisie* pclSaisie);
    ~CISaisie() override;

    CSaisie* pclGetSaisie() const;

    // ISaisie (135..198)
    // Input types 0 to 5; larger ones are ignored.
    void SetTypeSaisie(ETYPESAISIE eType) override;
    ETYPESAISIE eGetTypeSaisie() override;
    void SetTypeKL(uint16_t wType) override;
    uint16_t klGetTypeKL() override;
    void GetFlagScroll(int* pbAutoV, int* pbAutoH, int* pbVNeeded, int* pbHNeeded) override;
    void SetFlagScroll_OBSOLETE(int, int, int, int) override {}
    int bGetEffacementAuto() override;
    void SetEffacementAuto(int b) override;
    int bGetFinSaisieAuto() override;
    void SetFinSaisieAuto(int b) override;
    int bGetSaisieObligatoire() override;
    void SetSaisieObligatoire(int b) override;
    int bGetVideSiNull() override;
    void SetVideSiNull(int b) override;
    void SetEuro(int b) override;
    int bGetEuro() override;
    // Null when the currency setting is off.
    void* pIGetGestionEuro() override;
    void SetRechercheMulticritere(int b) override;
    int bGetRechercheMulticritere() override;
    void SetChangeCouleurSiInactif(int b) override;
    int bGetChangeCouleurSiInactif() override;
    // The control's 64-bit identifier (the one qwGetID reads).
    void SetIDCode(unsigned long nID) override;
    void ValeurKLVersChaine(CAny clValeur, CAny* pclTexte) override;
    // A new setting: the assisted input is configured and active as it
    // says, its database context found again on the next use.
    void SetSaisieAssistee(int b) override;
    int bGetSaisieAssistee() override;
    void SetOuvreSIP_CE(int b) override;
    int bGetOuvreSIP_CE() override;
    int bGetGardeToucheTab() override;
    void SetGardeToucheTab(int b) override;
    void SetNomDevise(const wchar_t* pszNom) override;
    void SetInfoLangue_OBJ(IInfoLangue* pi) override;
    void SetFaaMemoriseHistoriqueSaisie(int b) override;
    int bGetFaaMemoriseHistoriqueSaisie() override;
    void SetModeSystemSmartphone(int) override {}
    int bGetModeSystemSmartphone() override { return 0; }
    void SetConditionCreationAscenceur(ECreeAscenceur eCondition, int bVertical) override;
    // The vertical condition for a non-zero argument, else the horizontal.
    ECreeAscenceur GetConditionCreationAscenceur(int bVertical) override;
    int bGetAutoVScroll() override;
    int bGetAutoHScroll() override;
    // One flag replaced, the other flag and both conditions as they are.
    void SetAutoVScroll(int b) override;
    void SetAutoHScroll(int b) override;
    void SetBarreOutilRTF(int) override {}
    int bGetBarreOutilRTF() override { return 0; }
    void SetBarreOutilRTFToujoursVisible(int) override {}
    int bGetBarreOutilRTFToujoursVisible() override { return 0; }
    void* piGetCalendrier() override { return nullptr; }
    int nGetLargeurBoutonCalendrier() override;
    void SetTexteConseilAuto(int b) override;
    int bGetTexteConseilAuto() override;
    void SetBulleAideAuto(int b) override;
    int bGetBulleAideAuto() override;
    void GetValeurMasqueEffectif(CAny* pclValeur) override;
    int bEstTypeSaisieDateHeure() override;
    void SetSaisieAssisteeNomDeFichier(int b) override;
    int bGeSaisieAssisteeNomDeFichier() override;
    void* piGetCalculAutoFormule() override { return nullptr; }
    int eGetTypeBoutonValidation() override;
    void SetTypeBoutonValidation(int e) override;
    const wchar_t* pszGetLibBtnClavierVirtuel() override;
    void SetLibBtnClavierVirtuel(const wchar_t* psz) override;
    void JetonAjouteEd(const wchar_t*) override {}
    void JetonSupprimeToutEd() override {}
    void SetAffichageMotPasseEnClairRemanent(int) override {}
    int bGetAffichageMotPasseEnClairRemanent() override { return 0; }
};

extern template class CIObjetAPCodeOBJTableT<ISaisie, CIFenCommunT<ISaisie, CChamp>>;
extern template class CIFenCommunT<ISaisie, CChamp>;
extern template class CIChampT<ISaisie>;
