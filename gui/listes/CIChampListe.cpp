// The list control's interface aggregate: each slot reaches the list.
#include "gui/listes/CIChampListe.h"

#include <algorithm>

#include "base/values/Any.h"
#include "gui/champ/CIChampT.h"
#include "gui/controles/Ascenseur.h"
#include "gui/controles/CIAscenseur.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

template class CIObjetAPCodeOBJTableT<IChampListe, CIFenCommunT<IChampListe, CChamp>>;
template class CIFenCommunT<IChampListe, CChamp>;
template class CIChampT<IChampListe>;

void CChampListe::CreateAgregat() {
    if (!pclGetAgregatChamp()) _SetAgregatChamp(new CIChampListe(this));
}

CIChampListe::CIChampListe(CChampListe* pclListe) : CIChampT<IChampListe>(pclListe) {}
CIChampListe::~CIChampListe() = default;

CChampListe* CIChampListe::pclGetListe() const { return static_cast<CChampListe*>(pclGetChamp()); }

// ---------------------------------------------------------------------------
// Lines and selection

int CIChampListe::ListeAjoute(const wchar_t* pszTexte) {
    return static_cast<int>(pclGetListe()->ListeAjoute(pszTexte));
}
void CIChampListe::ListeSelectPlus(int nLigne) { pclGetListe()->ListeSelectPlusNL(nLigne); }
void CIChampListe::ListeSelectMoins(int nLigne) { pclGetListe()->ListeSelectMoinsNL(nLigne); }
void CIChampListe::ListeDeselectionneTout() { pclGetListe()->ListeDeselectionneTout(); }
int CIChampListe::nListeOccurrence() const { return static_cast<int>(pclGetListe()->nListeOccurrence()); }
int CIChampListe::nListeSelect(int n) { return static_cast<int>(pclGetListe()->nListeSelect(n)); }
void CIChampListe::ListeSelect(int nLigne) { pclGetListe()->ListeSelectNL(nLigne); }

// The list stores the mode as it is (no switch of modes) and recounts.
void CIChampListe::SetAccesDirect(int b) { pclGetListe()->SetAccesDirect(b); }
bool CIChampListe::bGetAccesDirect() const { return pclGetListe()->eGetModeAccesDonnees() == TAD_ACCES_DIRECT; }

void CIChampListe::ListeSupprime(int nLigne) { (void)pclGetListe()->ListeSupprimeNL(nLigne, 0); }
void CIChampListe::ListeSupprimeTout() { pclGetListe()->ListeSupprimeTout(); }
void CIChampListe::ListeModifie(int nLigne, const wchar_t* pszTexte) { pclGetListe()->ListeModifie(nLigne, pszTexte); }
int CIChampListe::nGetPosPremierVisible() const {
    return static_cast<int>(pclGetListe()->clGetCalcLigneVisible().nGetPosPremierVisible());
}
void CIChampListe::ListePosition(int nLigne) { pclGetListe()->ListePosition(nLigne); }

// ---------------------------------------------------------------------------
// Settings, insertion, sorting

void CIChampListe::SetMultiSelection(int b) { pclGetListe()->m_bMultiSelection = b != 0; }
bool CIChampListe::bGetMultiSelection() const { return pclGetListe()->bGetMultiSelection(); }
void CIChampListe::SetBulleAuto(int b) { pclGetListe()->m_bBulleAuto = b != 0; }
bool CIChampListe::bGetBulleAuto() const { return pclGetListe()->bGetBulleAuto(); }
void CIChampListe::SetModeParcourtNQManuel(int b) { pclGetListe()->m_bModeParcourtNQManuel = b != 0; }
bool CIChampListe::bGetModeParcourtNQManuel() const { return pclGetListe()->bGetModeParcourtNQManuel(); }
int CIChampListe::xListeInsere(const wchar_t* pszTexte, int nIndice) {
    return static_cast<int>(pclGetListe()->xListeInsere(pszTexte, nIndice));
}
void CIChampListe::ListeTrie() { pclGetListe()->ListeTrieEx(1, -1); }

// ---------------------------------------------------------------------------
// Scroll bars, selection by the user, editing context

IAscenseur* CIChampListe::PIGetAscenceurH() {
    return CAscenseur::s_piInterfaceReferencee(pclGetListe()->pclGetAscenseurH());
}
IAscenseur* CIChampListe::PIGetAscenceurV() {
    return CAscenseur::s_piInterfaceReferencee(pclGetListe()->pclGetAscenseurV());
}
bool CIChampListe::bSelectionUserAutorisee() const { return pclGetListe()->bSelectionUserAutorisee(); }
void CIChampListe::SetConditionCreationAscenceur(ECreeAscenceur eCondition, int bVertical) {
    pclGetListe()->SetConditionCreationAscenceur(eCondition, bVertical != 0);
}
ECreeAscenceur CIChampListe::GetConditionCreationAscenceur(int bVertical) const {
    return static_cast<ECreeAscenceur>(pclGetListe()->GetConditionCreationAscenceur(bVertical != 0));
}
void CIChampListe::SetNQContextEdition(INQContextExtended* piContexte) {
    pclGetListe()->SetNQContextEdition(piContexte);
}

// ---------------------------------------------------------------------------
// Links, columns, the user's extra first line, the programmed browse

void CIChampListe::SetActivegLien(int b) { pclGetListe()->m_bActivegLien = b != 0; }
bool CIChampListe::bGetActivegLien() const { return pclGetListe()->bGetActivegLien(); }
void CIChampListe::SetNbColonneListe(int n) { pclGetListe()->SetNbColonneListe(n); }
int CIChampListe::nGetNbColonneListe() const { return pclGetListe()->nGetNbColonneListe(); }

void CIChampListe::SetUseValSpecialUser(int b, const wchar_t* pszAffiche, const wchar_t* pszMemorise) {
    pclGetListe()->SetUseValSpecialUser(b != 0, pszAffiche, pszMemorise);
}
bool CIChampListe::bGetUseValSpecialUser(CAny* pclAffiche, CAny* pclMemorise) const {
    const CChampListe* p = pclGetListe();
    const wchar_t* pszAffiche = p->m_sValAffSpecialUser.pszGet();
    const wchar_t* pszMemorise = p->m_sValMemSpecialUser.pszGet();
    if (pclAffiche) SetCAnyTexte(pclAffiche, pszAffiche ? pszAffiche : L"");
    if (pclMemorise) SetCAnyTexte(pclMemorise, pszMemorise ? pszMemorise : L"");
    return p->bGetUseValSpecialUser();
}

bool CIChampListe::bParcourtExterne(ETypeParcourt eType) { return pclGetListe()->bParcourtExterne(eType); }

// The list's programmed browse: first, next, previous (the mirror of next),
// end (always true), next total line; other steps false.
bool CChampListe::bParcourtExterne(int eType) {
    switch (eType) {
        case TP_PREMIER:
            return _bParcourtExterne_LitPremier();
        case TP_SUIVANT:
            return _vbParcourtExterne_LitSuivant();
        case TP_PRECEDENT:
            return _bParcourtExterne_LitPrecedent();
        case TP_FIN:
            _vParcourtExterne_Term();
            return true;
        case TP_TOTAL_SUIVANT:
            return _vbParcourtExterne_LitTotalSuivant();
        default:
            return false;
    }
}

bool CChampListe::_bParcourtExterne_LitPrecedent() {
    if (m_llPosParcours <= 0) return false;
    --m_llPosParcours;
    return true;
}

// ---------------------------------------------------------------------------
// Settings of the data binding and of the selection

void CIChampListe::SetDeplaceDansFichierSurAscenceur(int b) { pclGetListe()->m_bDeplaceDansFichierSurAscenceur = b != 0; }
bool CIChampListe::bGetDeplaceDansFichierSurAscenceur() const {
    return pclGetListe()->bGetDeplaceDansFichierSurAscenceur();
}
void CIChampListe::SetListeMemValeurEstgLien(int b) { pclGetListe()->m_bValeurEstgLien = b != 0; }
bool CIChampListe::bGetListeMemValeurEstgLien() const { return pclGetListe()->bGetListeMemValeurEstgLien(); }
void CIChampListe::SetForceNumLigneCourante(int nLigne) { pclGetListe()->SetForceNumLigneCourante(nLigne); }
void CIChampListe::SetMultiSelectionSansCtrl(int b) { pclGetListe()->m_bMultiSelectionSansCtrl = b != 0; }
bool CIChampListe::bGetMultiSelectionSansCtrl() const { return pclGetListe()->bMultiSelectionSansCtrl(); }

IChamp* CIChampListe::piGetParentDropDown() const {
    CChampListe* p = pclGetListe();
    CChamp* pclParent = nullptr;
    CChampCombo* pclCombo = nullptr;
    CSaisie* pclSaisie = nullptr;
    if (p->bEstDDCombo(&pclCombo))
        pclParent = pclCombo;
    else if (p->bEstDDSaisie(&pclSaisie))
        pclParent = pclSaisie;
    if (!pclParent) return nullptr;
    if (!pclParent->pclGetAgregatChamp()) pclParent->CreateAgregat();
    return pclParent->pclGetAgregatChamp();
}

// ---------------------------------------------------------------------------
// Data access

void CIChampListe::SetModeAccesDonnees(ETypeAccessDonnees eMode) {
    CChampListe* p = pclGetListe();
    if (p->eGetModeAccesDonnees() != eMode) p->SetModeAccesDonnees(eMode);
}
ETypeAccessDonnees CIChampListe::eGetModeAccesDonnees() const { return pclGetListe()->eGetModeAccesDonnees(); }
void CIChampListe::SetMaxNbEnrgMemSourceFichier(int n) { pclGetListe()->SetMaxNbEnrgMemSourceFichier(n); }
int CIChampListe::nGetMaxNbEnrgMemSourceFichier() const {
    // The list answers a negative setting as 0 already.
    return pclGetListe()->nGetMaxNbEnrgMemSourceFichier();
}
void CIChampListe::SetDeplacementAuPixel(int b) { pclGetListe()->m_bDeplacementAuPixel = b != 0; }
bool CIChampListe::bGetDeplacementAuPixel() const { return pclGetListe()->bGetDeplacementAuPixel(); }
int64_t CIChampListe::nGetPosParcourtExterne() { return pclGetListe()->nGetPosParcours(); }

// ---------------------------------------------------------------------------
// Touch scrolling and mobile selection

void CIChampListe::SetScrollAuDoigt(int b) { pclGetListe()->m_bScrollAuDoigt = b != 0; }
bool CIChampListe::bGetScrollAuDoigt() const { return pclGetListe()->bGetScrollAuDoigt(); }
void CIChampListe::SetAvecScrollRapide(int b) { pclGetListe()->m_bAvecScrollRapide = b != 0; }
bool CIChampListe::bGetAvecScrollRapide() const { return pclGetListe()->bGetAvecScrollRapide(); }
void CIChampListe::SetAvecIndexAlphabetique(int b) { pclGetListe()->m_bAvecIndexAlphabetique = b != 0; }
bool CIChampListe::bGetAvecIndexAlphabetique() const { return pclGetListe()->bGetAvecIndexAlphabetique(); }
void CIChampListe::SetSelectionCommeAndroidIos(int n) { pclGetListe()->SetSelectionCommeAndroidIos(n); }
bool CIChampListe::bGetSelectionCommeAndroidIos() const { return pclGetListe()->bGetSelectionCommeAndroidIos(); }
