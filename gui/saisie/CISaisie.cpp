// The edit control's interface aggregate: each slot reaches the control.
#include "gui/saisie/CISaisie.h"

#include "base/values/Any.h"
#include "gui/champ/CIChampT.h"
#include "gui/controles/GestionEuro.h"

// The header declares these three instantiations extern, so units that include it expect their
// members from here. Dropping one of them shows up as unresolved symbols at link time.
template class CIObjetAPCodeOBJTableT<ISaisie, CIFenCommunT<ISaisie, CChamp>>;
template class CIFenCommunT<ISaisie, CChamp>;
template class CIChampT<ISaisie>;

// The test makes a repeated call harmless: an aggregate already attached is kept, and interface
// pointers handed out from it stay the current ones.
void CSaisie::CreateAgregat() {
    if (!pclGetAgregatChamp()) _SetAgregatChamp(new CISaisie(this));
}

CISaisie::CISaisie(CSaisie* pclSaisie) : CIChampT<ISaisie>(pclSaisie) {}
CISaisie::~CISaisie() = default;

// The downcast is not checked at run time. It holds because the constructor accepts nothing but a
// CSaisie as its control.
CSaisie* CISaisie::pclGetSaisie() const { return static_cast<CSaisie*>(pclGetChamp()); }

void CISaisie::SetTypeSaisie(ETYPESAISIE eType) {
    // A value outside the range is dropped without an error and the control keeps its type. The
    // test relies on the enumeration running without gaps from text to duration.
    if (eType >= TYPESAISIE_TEXTE && eType <= TYPESAISIE_DUREE) pclGetSaisie()->SetTypeSaisie(eType);
}
ETYPESAISIE CISaisie::eGetTypeSaisie() { return pclGetSaisie()->eGetTypeSaisie(); }
void CISaisie::SetTypeKL(uint16_t wType) { pclGetSaisie()->SetTypeKL(wType); }
uint16_t CISaisie::klGetTypeKL() { return pclGetSaisie()->klGetTypeKL(); }
void CISaisie::GetFlagScroll(int* pbAutoV, int* pbAutoH, int* pbVNeeded, int* pbHNeeded) {
    pclGetSaisie()->GetFlagScroll(pbAutoV, pbAutoH, pbVNeeded, pbHNeeded);
}

// The flag slots below store the integer as given, whereas the control's property setters reduce
// theirs to 0 or 1. A caller that passes 2 reads 2 back, so compare these fields with zero, not
// with 1.
int CISaisie::bGetEffacementAuto() { return pclGetSaisie()->m_bEffacementAuto; }
void CISaisie::SetEffacementAuto(int b) { pclGetSaisie()->m_bEffacementAuto = b; }
int CISaisie::bGetFinSaisieAuto() { return pclGetSaisie()->m_bFinSaisieAuto; }
void CISaisie::SetFinSaisieAuto(int b) { pclGetSaisie()->m_bFinSaisieAuto = b; }
int CISaisie::bGetSaisieObligatoire() { return pclGetSaisie()->m_bSaisieObligatoire; }
void CISaisie::SetSaisieObligatoire(int b) { pclGetSaisie()->m_bSaisieObligatoire = b; }
// This is the field behind the VideSiZero property. Writing it here leaves the displayed text as
// it is, while the property setter also rebuilds the display of a live control.
int CISaisie::bGetVideSiNull() { return pclGetSaisie()->m_bVideSiZero; }
void CISaisie::SetVideSiNull(int b) { pclGetSaisie()->m_bVideSiZero = b; }

void CISaisie::SetEuro(int b) { pclGetSaisie()->SetEuro(b); }
int CISaisie::bGetEuro() { return pclGetSaisie()->m_bEuro; }
void* CISaisie::pIGetGestionEuro() {
    CSaisie* p = pclGetSaisie();
    // The flag alone is not enough: the manager is dereferenced on the next line, so a null one
    // has to be answered here too.
    if (!p->m_bEuro || !p->m_pclEuro) return nullptr;
    return p->m_pclEuro->pIQueryInterface();
}

// Shares m_bNullSiVide with the NullSiVide property, so a write through either one is seen through
// the other.
void CISaisie::SetRechercheMulticritere(int b) { pclGetSaisie()->m_bNullSiVide = b; }
int CISaisie::bGetRechercheMulticritere() { return pclGetSaisie()->m_bNullSiVide; }
void CISaisie::SetChangeCouleurSiInactif(int b) { pclGetSaisie()->m_bChangeCouleurInactif = b; }
int CISaisie::bGetChangeCouleurSiInactif() { return pclGetSaisie()->m_bChangeCouleurInactif; }

void CISaisie::SetIDCode(unsigned long nID) { pclGetSaisie()->SetQWID(nID); }
void CISaisie::ValeurKLVersChaine(CAny clValeur, CAny* pclTexte) {
    pclGetSaisie()->ValeurKLVersChaine(clValeur, pclTexte);
}

void CISaisie::SetSaisieAssistee(int b) {
    CSaisie* p = pclGetSaisie();
    // An unchanged setting returns before anything is touched, so the active flag and the context
    // already found survive a repeated call.
    if (p->m_bSaisieAssisteeConfig == b) return;
    p->m_bSaisieAssisteeConfig = b;
    p->m_bSaisieAssisteeActive = b;
    p->m_piContexteSaisieAssistee = nullptr;
}
int CISaisie::bGetSaisieAssistee() { return pclGetSaisie()->m_bSaisieAssisteeConfig; }
void CISaisie::SetOuvreSIP_CE(int b) { pclGetSaisie()->m_bOuvreSIP = b; }
int CISaisie::bGetOuvreSIP_CE() { return pclGetSaisie()->m_bOuvreSIP; }
int CISaisie::bGetGardeToucheTab() { return pclGetSaisie()->m_bGardeTab; }
void CISaisie::SetGardeToucheTab(int b) { pclGetSaisie()->m_bGardeTab = b; }
void CISaisie::SetNomDevise(const wchar_t* pszNom) { pclGetSaisie()->SetNomDevise(pszNom); }
void CISaisie::SetInfoLangue_OBJ(IInfoLangue* pi) { pclGetSaisie()->SetInfoLangue_OBJ(pi); }
void CISaisie::SetFaaMemoriseHistoriqueSaisie(int b) { pclGetSaisie()->m_bMemoriseHistorique = b; }
int CISaisie::bGetFaaMemoriseHistoriqueSaisie() { return pclGetSaisie()->m_bMemoriseHistorique; }

void CISaisie::SetConditionCreationAscenceur(ECreeAscenceur eCondition, int bVertical) {
    pclGetSaisie()->SetConditionCreationAscenceur(eCondition, bVertical);
}
ECreeAscenceur CISaisie::GetConditionCreationAscenceur(int bVertical) {
    return pclGetSaisie()->GetConditionCreationAscenceur(bVertical);
}
int CISaisie::bGetAutoVScroll() { return pclGetSaisie()->m_bDefilAutoV; }
// The property RetourALaLigneAuto is the inverse of this flag: 0 here reads there as automatic
// wrapping on.
int CISaisie::bGetAutoHScroll() { return pclGetSaisie()->m_bDefilAutoH; }
void CISaisie::SetAutoVScroll(int b) {
    CSaisie* p = pclGetSaisie();
    // The control takes all four scroll settings in one call: vertical flag, horizontal flag, then
    // the vertical and horizontal conditions. The three that do not change are read back and
    // passed again, since a constant in their place would overwrite them.
    p->_bSetFlagScroll(b, p->m_bDefilAutoH, p->m_eCreeAscV, p->m_eCreeAscH);
}
void CISaisie::SetAutoHScroll(int b) {
    CSaisie* p = pclGetSaisie();
    p->_bSetFlagScroll(p->m_bDefilAutoV, b, p->m_eCreeAscV, p->m_eCreeAscH);
}

int CISaisie::nGetLargeurBoutonCalendrier() { return pclGetSaisie()->nGetLargeurBoutonCalendrier(); }
void CISaisie::SetTexteConseilAuto(int b) { pclGetSaisie()->m_bTexteConseilAuto = b; }
int CISaisie::bGetTexteConseilAuto() { return pclGetSaisie()->m_bTexteConseilAuto; }
void CISaisie::SetBulleAideAuto(int b) { pclGetSaisie()->m_bBulleAideAuto = b; }
int CISaisie::bGetBulleAideAuto() { return pclGetSaisie()->m_bBulleAideAuto; }
void CISaisie::GetValeurMasqueEffectif(CAny* pclValeur) { pclGetSaisie()->GetValeurMasqueEffectif(pclValeur); }
int CISaisie::bEstTypeSaisieDateHeure() { return pclGetSaisie()->bEstTypeSaisieDateHeure() ? 1 : 0; }
void CISaisie::SetSaisieAssisteeNomDeFichier(int b) { pclGetSaisie()->m_bSaisieAssisteeNomFichier = b; }
int CISaisie::bGeSaisieAssisteeNomDeFichier() { return pclGetSaisie()->m_bSaisieAssisteeNomFichier; }
int CISaisie::eGetTypeBoutonValidation() { return pclGetSaisie()->m_eBoutonValidationClavier; }
// Stored without a range check, unlike the input type above.
void CISaisie::SetTypeBoutonValidation(int e) { pclGetSaisie()->m_eBoutonValidationClavier = e; }
const wchar_t* CISaisie::pszGetLibBtnClavierVirtuel() { return pclGetSaisie()->pszGetLibBtnClavierVirtuel(); }
void CISaisie::SetLibBtnClavierVirtuel(const wchar_t* psz) { pclGetSaisie()->SetLibBtnClavierVirtuel(psz); }
