// The members of the list aggregate template (CIChampListeT, declared in
// gui/listes/CIChampListe.h). Included by the sources that instantiate it
// for an interface: gui/listes/CIChampListe.cpp for IChampListe and the
// table's aggregate source for IChampTable.
#pragma once

#include "base/values/Any.h"
#include "gui/champ/CIChampT.h"
#include "gui/controles/Ascenseur.h"
#include "gui/controles/CIAscenseur.h"
#include "gui/listes/CIChampListe.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

// The constructor hands the pointer straight to the CIChampT base, and its CChampListe* parameter
// is what fixes the real type of the field behind this aggregate.
template <class TInterface>
CIChampListeT<TInterface>::CIChampListeT(CChampListe* pclListe) : CIChampT<TInterface>(pclListe) {}
template <class TInterface>
CIChampListeT<TInterface>::~CIChampListeT() = default;

// The downcast is unchecked. It holds because the constructor accepts nothing but a CChampListe*.
// The members below call through the result without a null test, so the aggregate must still be
// attached to its list when they run.
template <class TInterface>
CChampListe* CIChampListeT<TInterface>::pclGetListe() const { return static_cast<CChampListe*>(this->pclGetChamp()); }

// ---------------------------------------------------------------------------
// Lines and selection

template <class TInterface>
int CIChampListeT<TInterface>::ListeAjoute(const wchar_t* pszTexte) {
    // The interface works in int, so the list's own result is converted. The text is passed on
    // untested, null included.
    return static_cast<int>(pclGetListe()->ListeAjoute(pszTexte));
}
// Goes to the list's NL variant, as ListeSelectMoins, ListeSelect and ListeSupprime do.
// ListeModifie and ListePosition call the list's method of the same name instead, so keep that
// difference when adding a member that takes a line number.
template <class TInterface>
void CIChampListeT<TInterface>::ListeSelectPlus(int nLigne) { pclGetListe()->ListeSelectPlusNL(nLigne); }
template <class TInterface>
void CIChampListeT<TInterface>::ListeSelectMoins(int nLigne) { pclGetListe()->ListeSelectMoinsNL(nLigne); }
template <class TInterface>
void CIChampListeT<TInterface>::ListeDeselectionneTout() { pclGetListe()->ListeDeselectionneTout(); }
template <class TInterface>
int CIChampListeT<TInterface>::nListeOccurrence() const { return static_cast<int>(pclGetListe()->nListeOccurrence()); }
template <class TInterface>
int CIChampListeT<TInterface>::nListeSelect(int n) { return static_cast<int>(pclGetListe()->nListeSelect(n)); }
template <class TInterface>
void CIChampListeT<TInterface>::ListeSelect(int nLigne) { pclGetListe()->ListeSelectNL(nLigne); }

// The list stores the mode as it is (no switch of modes) and recounts.
template <class TInterface>
void CIChampListeT<TInterface>::SetAccesDirect(int b) { pclGetListe()->SetAccesDirect(b); }
// No separate flag is read: the answer is the list's access mode compared with TAD_ACCES_DIRECT,
// so every other mode reads as false.
template <class TInterface>
bool CIChampListeT<TInterface>::bGetAccesDirect() const { return pclGetListe()->eGetModeAccesDonnees() == TAD_ACCES_DIRECT; }

// The cast to void drops the list's result, so the caller of the interface learns nothing about
// the outcome from this call. The second argument is fixed at 0.
template <class TInterface>
void CIChampListeT<TInterface>::ListeSupprime(int nLigne) { (void)pclGetListe()->ListeSupprimeNL(nLigne, 0); }
template <class TInterface>
void CIChampListeT<TInterface>::ListeSupprimeTout() { pclGetListe()->ListeSupprimeTout(); }
template <class TInterface>
void CIChampListeT<TInterface>::ListeModifie(int nLigne, const wchar_t* pszTexte) { pclGetListe()->ListeModifie(nLigne, pszTexte); }
template <class TInterface>
int CIChampListeT<TInterface>::nGetPosPremierVisible() const {
    // Reads the first visible line as the list's visible-line calculator last stored it. Nothing
    // is recalculated here, and the value is cast to int for the interface.
    return static_cast<int>(pclGetListe()->clGetCalcLigneVisible().nGetPosPremierVisible());
}
template <class TInterface>
void CIChampListeT<TInterface>::ListePosition(int nLigne) { pclGetListe()->ListePosition(nLigne); }

// ---------------------------------------------------------------------------
// Settings, insertion, sorting

template <class TInterface>
void CIChampListeT<TInterface>::SetMultiSelection(int b) { pclGetListe()->m_bMultiSelection = b != 0; }
// Setter and getter take different paths: the setter writes m_bMultiSelection itself, while this
// asks the list's own getter, so the value read back is whatever the list answers.
template <class TInterface>
bool CIChampListeT<TInterface>::bGetMultiSelection() const { return pclGetListe()->bGetMultiSelection(); }
// Like the other plain flags of this template, b is reduced by b != 0, so 2 is stored as true. The
// field is written directly and no method of the list runs, so the change alone triggers no
// recalculation and no repaint.
template <class TInterface>
void CIChampListeT<TInterface>::SetBulleAuto(int b) { pclGetListe()->m_bBulleAuto = b != 0; }
template <class TInterface>
bool CIChampListeT<TInterface>::bGetBulleAuto() const { return pclGetListe()->bGetBulleAuto(); }
template <class TInterface>
void CIChampListeT<TInterface>::SetModeParcourtNQManuel(int b) { pclGetListe()->m_bModeParcourtNQManuel = b != 0; }
template <class TInterface>
bool CIChampListeT<TInterface>::bGetModeParcourtNQManuel() const { return pclGetListe()->bGetModeParcourtNQManuel(); }
template <class TInterface>
int CIChampListeT<TInterface>::xListeInsere(const wchar_t* pszTexte, int nIndice) {
    // Neither the index nor the text is checked at this level. Both reach the list as received,
    // and its result is converted to int.
    return static_cast<int>(pclGetListe()->xListeInsere(pszTexte, nIndice));
}
// The interface offers no choice of sort: the list is called with the fixed pair 1 and -1.
template <class TInterface>
void CIChampListeT<TInterface>::ListeTrie() { pclGetListe()->ListeTrieEx(1, -1); }

// ---------------------------------------------------------------------------
// Scroll bars, selection by the user, editing context

template <class TInterface>
IAscenseur* CIChampListeT<TInterface>::PIGetAscenceurH() {
    // The bar's pointer goes to a static helper that turns it into the interface. No null test is
    // made here, so a list without this bar is a case for the helper. PIGetAscenceurV follows the
    // same path.
    return CAscenseur::s_piInterfaceReferencee(pclGetListe()->pclGetAscenseurH());
}
template <class TInterface>
IAscenseur* CIChampListeT<TInterface>::PIGetAscenceurV() {
    return CAscenseur::s_piInterfaceReferencee(pclGetListe()->pclGetAscenseurV());
}
template <class TInterface>
bool CIChampListeT<TInterface>::bSelectionUserAutorisee() const { return pclGetListe()->bSelectionUserAutorisee(); }
template <class TInterface>
void CIChampListeT<TInterface>::SetConditionCreationAscenceur(ECreeAscenceur eCondition, int bVertical) {
    // Zero names the horizontal bar and any other value the vertical one, so 1 and 2 are the same
    // request. The getter applies the same test, so a set and a get with the same argument address
    // the same bar.
    pclGetListe()->SetConditionCreationAscenceur(eCondition, bVertical != 0);
}
template <class TInterface>
ECreeAscenceur CIChampListeT<TInterface>::GetConditionCreationAscenceur(int bVertical) const {
    // The cast only gives the interface its enum type; the value is not checked against the
    // enumerators.
    return static_cast<ECreeAscenceur>(pclGetListe()->GetConditionCreationAscenceur(bVertical != 0));
}
template <class TInterface>
void CIChampListeT<TInterface>::SetNQContextEdition(INQContextExtended* piContexte) {
    // No reference is taken on the context at this level, so how long it is kept depends on the
    // list alone.
    pclGetListe()->SetNQContextEdition(piContexte);
}

// ---------------------------------------------------------------------------
// Links, columns, the user's extra first line, the programmed browse

template <class TInterface>
void CIChampListeT<TInterface>::SetActivegLien(int b) { pclGetListe()->m_bActivegLien = b != 0; }
template <class TInterface>
bool CIChampListeT<TInterface>::bGetActivegLien() const { return pclGetListe()->bGetActivegLien(); }
// Uses the list's setter and not a field write as for the flags, so the list's own code runs on
// each new count, zero or negative included, since n is not checked here.
template <class TInterface>
void CIChampListeT<TInterface>::SetNbColonneListe(int n) { pclGetListe()->SetNbColonneListe(n); }
template <class TInterface>
int CIChampListeT<TInterface>::nGetNbColonneListe() const { return pclGetListe()->nGetNbColonneListe(); }

template <class TInterface>
void CIChampListeT<TInterface>::SetUseValSpecialUser(int b, const wchar_t* pszAffiche, const wchar_t* pszMemorise) {
    pclGetListe()->SetUseValSpecialUser(b != 0, pszAffiche, pszMemorise);
}
// The return value is the flag; the two texts come out through the arguments, and either may be
// null when it is not wanted. The texts are written even when the flag is false, so a caller must
// look at the result before using them.
template <class TInterface>
bool CIChampListeT<TInterface>::bGetUseValSpecialUser(CAny* pclAffiche, CAny* pclMemorise) const {
    const CChampListe* p = pclGetListe();
    // These pointers are borrowed from the list's own strings. They are used at once, before
    // anything can change those strings.
    const wchar_t* pszAffiche = p->m_sValAffSpecialUser.pszGet();
    const wchar_t* pszMemorise = p->m_sValMemSpecialUser.pszGet();
    // A string that holds no buffer is answered as an empty text, so the caller's CAny is written
    // in each case and does not keep what it held before.
    if (pclAffiche) SetCAnyTexte(pclAffiche, pszAffiche ? pszAffiche : L"");
    if (pclMemorise) SetCAnyTexte(pclMemorise, pszMemorise ? pszMemorise : L"");
    return p->bGetUseValSpecialUser();
}

template <class TInterface>
bool CIChampListeT<TInterface>::bParcourtExterne(ETypeParcourt eType) { return pclGetListe()->bParcourtExterne(eType); }

// ---------------------------------------------------------------------------
// Settings of the data binding and of the selection

template <class TInterface>
void CIChampListeT<TInterface>::SetDeplaceDansFichierSurAscenceur(int b) { pclGetListe()->m_bDeplaceDansFichierSurAscenceur = b != 0; }
template <class TInterface>
bool CIChampListeT<TInterface>::bGetDeplaceDansFichierSurAscenceur() const {
    return pclGetListe()->bGetDeplaceDansFichierSurAscenceur();
}
// The field is m_bValeurEstgLien, without the ListeMem of the interface name. The list's getter
// does carry that longer name, so a search on one name alone misses half of the pair.
template <class TInterface>
void CIChampListeT<TInterface>::SetListeMemValeurEstgLien(int b) { pclGetListe()->m_bValeurEstgLien = b != 0; }
template <class TInterface>
bool CIChampListeT<TInterface>::bGetListeMemValeurEstgLien() const { return pclGetListe()->bGetListeMemValeurEstgLien(); }
template <class TInterface>
void CIChampListeT<TInterface>::SetForceNumLigneCourante(int nLigne) { pclGetListe()->SetForceNumLigneCourante(nLigne); }
// Kept in a field apart from m_bMultiSelection: setting one leaves the other unchanged, so a
// caller that wants both must set both.
template <class TInterface>
void CIChampListeT<TInterface>::SetMultiSelectionSansCtrl(int b) { pclGetListe()->m_bMultiSelectionSansCtrl = b != 0; }
template <class TInterface>
bool CIChampListeT<TInterface>::bGetMultiSelectionSansCtrl() const { return pclGetListe()->bMultiSelectionSansCtrl(); }

// Finds the field this list serves as a drop-down for and answers its interface, or null when the
// list stands on its own.
template <class TInterface>
IChamp* CIChampListeT<TInterface>::piGetParentDropDown() const {
    CChampListe* p = pclGetListe();
    CChamp* pclParent = nullptr;
    CChampCombo* pclCombo = nullptr;
    CSaisie* pclSaisie = nullptr;
    // The combo is asked first, and the edit field only when there is none. Each call fills a
    // pointer of its own type, which is then widened to CChamp* so that the rest is common to
    // both.
    if (p->bEstDDCombo(&pclCombo))
        pclParent = pclCombo;
    else if (p->bEstDDSaisie(&pclSaisie))
        pclParent = pclSaisie;
    if (!pclParent) return nullptr;
    // The parent's aggregate is made on first demand. Without this step a parent whose interface
    // nobody had asked for yet would be answered as null, as if there were no parent.
    if (!pclParent->pclGetAgregatChamp()) pclParent->CreateAgregat();
    // No reference is added here before the pointer is returned.
    return pclParent->pclGetAgregatChamp();
}

// ---------------------------------------------------------------------------
// Data access

template <class TInterface>
void CIChampListeT<TInterface>::SetModeAccesDonnees(ETypeAccessDonnees eMode) {
    CChampListe* p = pclGetListe();
    // Asking for the mode already in force does nothing, so a repeated call does not make the list
    // go through a switch of modes again.
    if (p->eGetModeAccesDonnees() != eMode) p->SetModeAccesDonnees(eMode);
}
template <class TInterface>
ETypeAccessDonnees CIChampListeT<TInterface>::eGetModeAccesDonnees() const { return pclGetListe()->eGetModeAccesDonnees(); }
template <class TInterface>
void CIChampListeT<TInterface>::SetMaxNbEnrgMemSourceFichier(int n) { pclGetListe()->SetMaxNbEnrgMemSourceFichier(n); }
template <class TInterface>
int CIChampListeT<TInterface>::nGetMaxNbEnrgMemSourceFichier() const {
    // The list answers a negative setting as 0 already.
    return pclGetListe()->nGetMaxNbEnrgMemSourceFichier();
}
template <class TInterface>
void CIChampListeT<TInterface>::SetDeplacementAuPixel(int b) { pclGetListe()->m_bDeplacementAuPixel = b != 0; }
template <class TInterface>
bool CIChampListeT<TInterface>::bGetDeplacementAuPixel() const { return pclGetListe()->bGetDeplacementAuPixel(); }
// Answers the list's nGetPosParcours in full int64_t width, unlike the line numbers above, which
// are cast to int.
template <class TInterface>
int64_t CIChampListeT<TInterface>::nGetPosParcourtExterne() { return pclGetListe()->nGetPosParcours(); }

// ---------------------------------------------------------------------------
// Touch scrolling and mobile selection

template <class TInterface>
void CIChampListeT<TInterface>::SetScrollAuDoigt(int b) { pclGetListe()->m_bScrollAuDoigt = b != 0; }
template <class TInterface>
bool CIChampListeT<TInterface>::bGetScrollAuDoigt() const { return pclGetListe()->bGetScrollAuDoigt(); }
template <class TInterface>
void CIChampListeT<TInterface>::SetAvecScrollRapide(int b) { pclGetListe()->m_bAvecScrollRapide = b != 0; }
template <class TInterface>
bool CIChampListeT<TInterface>::bGetAvecScrollRapide() const { return pclGetListe()->bGetAvecScrollRapide(); }
template <class TInterface>
void CIChampListeT<TInterface>::SetAvecIndexAlphabetique(int b) { pclGetListe()->m_bAvecIndexAlphabetique = b != 0; }
template <class TInterface>
bool CIChampListeT<TInterface>::bGetAvecIndexAlphabetique() const { return pclGetListe()->bGetAvecIndexAlphabetique(); }
// n reaches the list whole, not reduced to 0 or 1 as the flags are. The getter answers a bool, so
// two different nonzero settings may not be told apart when read back.
template <class TInterface>
void CIChampListeT<TInterface>::SetSelectionCommeAndroidIos(int n) { pclGetListe()->SetSelectionCommeAndroidIos(n); }
template <class TInterface>
bool CIChampListeT<TInterface>::bGetSelectionCommeAndroidIos() const { return pclGetListe()->bGetSelectionCommeAndroidIos(); }
