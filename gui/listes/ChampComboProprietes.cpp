// The combo box's properties answered by its parts (the list part for the
// elements' settings, the edit part for the text's), the masks it keeps and
// gives to both parts, its automatic context menu (remember the value, the
// input history, sorting) and the helpers tables and loopers use to show a
// value held in a combo column.
#include <string>

#include "base/values/Any.h"
#include "gui/lien/LienInterne.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/menu/Menu.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleCombo.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
namespace proprietes_combo {

// Texts of the menu entries (module resources).
constexpr unsigned TXT_MEMORISER_VALEUR = 4637;
constexpr unsigned TXT_SOUS_MENU = 4638;
constexpr unsigned TXT_MEMORISER_HISTORIQUE = 4640;
constexpr unsigned TXT_VIDER_HISTORIQUE = 4486;
constexpr unsigned TXT_TRIER = 6526;
// The input type an edit part answers for its own kind of combo text.
constexpr int TYPE_SAISIE_COMBO = 7;
// The search among the stored values.
constexpr unsigned RECHERCHE_VALEUR = 1;
// Sorting from the menu: ascending, repaint, leaving the optimised mode.
constexpr unsigned TRI_MENU = 7;
// Longest text a looper row takes from a line.
constexpr size_t LONGUEUR_MAX_TEXTE = 4096;

bool bNumerique(const CAny& cl) { return kvlien::bEstTypeEntier(cl.nGetTypeCode()); }

}  // namespace proprietes_combo
}  // namespace

namespace pc = proprietes_combo;

std::wstring CChampCombo::ssTexteValeur(const CAny& clValeur) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    return psz ? psz : L"";
}

// ---------------------------------------------------------------------------
// Answered by the list part

// (HauteurLigne, the browse and item properties and GereEtCommercial: with
// the list part's other accessors, ChampComboValeurs.cpp.)

void CChampCombo::xGet_PropFiltre(CAny* pclResultat, const STProp* pstProp) {
    if (CChampListe* pcl = pclGetListeCombo())
        pcl->xGet_PropFiltre(pclResultat, pstProp);
    else
        SetCAnyTexte(pclResultat, L"");
}

void CChampCombo::xSet_PropFiltre(const CAny& clValeur, const STProp* pstProp) {
    pclCreePartieListe()->xSet_PropFiltre(clValeur, pstProp);
    if (!bAvecSaisie()) RecupValeurListe();
}

// Set on the combo's own look too (read from there, the same as the list's):
// its view draws the closed value with it.
void CChampCombo::vSetPropCouleur(uint32_t nCouleur) {
    CChamp::vSetPropCouleur(nCouleur);
    pclCreePartieListe()->vSetPropCouleur(nCouleur);
    if (CSaisie* pcl = bAvecSaisie() ? pclGetPartieSaisie() : nullptr) pcl->vSetPropCouleur(nCouleur);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampCombo::vSetPropCouleurFond(uint32_t nCouleur) {
    // The closed value is drawn on the combo's own background, the open
    // list on its list part's.
    CChamp::vSetPropCouleurFond(nCouleur);
    pclCreePartieListe()->vSetPropCouleurFond(nCouleur);
    CSaisie* pcl = bAvecSaisie() ? pclGetPartieSaisie() : nullptr;
    if (pcl && pcl->pGetWidget()) pcl->vSetPropCouleurFond(nCouleur);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampCombo::xGet_PropRetraitGauche(CAny* pclResultat, const STProp* pstProp) {
    pclCreePartieListe()->xGet_PropRetraitGauche(pclResultat, pstProp);
}

void CChampCombo::xSet_PropRetraitGauche(const CAny& clValeur, const STProp* pstProp) {
    pclCreePartieListe()->xSet_PropRetraitGauche(clValeur, pstProp);
    if (CSaisie* pcl = pclGetPartieSaisie()) pcl->xSet_PropRetraitGauche(clValeur, pstProp);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampCombo::xGet_PropCadrageV(CAny* pclResultat, const STProp* pstProp) {
    pclCreePartieListe()->xGet_PropCadrageV(pclResultat, pstProp);
}

void CChampCombo::xSet_PropCadrageV(const CAny& clValeur, const STProp* pstProp) {
    pclCreePartieListe()->xSet_PropCadrageV(clValeur, pstProp);
    if (bAvecSaisie()) UpdateChampSaisie();
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampCombo::xGet_PropCadrageH(CAny* pclResultat, const STProp* pstProp) {
    if (!bAvecSaisie()) {
        pclCreePartieListe()->xGet_PropCadrageH(pclResultat, pstProp);
        return;
    }
    if (CSaisie* pcl = pclGetPartieSaisie())
        pcl->xGet_PropCadrageH(pclResultat, pstProp);
    else
        SetCAnyEntier(pclResultat, 0);
}

void CChampCombo::xSet_PropCadrageH(const CAny& clValeur, const STProp* pstProp) {
    pclCreePartieListe()->xSet_PropCadrageH(clValeur, pstProp);
    if (CSaisie* pcl = bAvecSaisie() ? pclGetPartieSaisie() : nullptr) pcl->xSet_PropCadrageH(clValeur, pstProp);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampCombo::xGet_PropUnicode(CAny* pclResultat, const STProp* pstProp) {
    CChamp::xGet_PropUnicode(pclResultat, pstProp);
}

void CChampCombo::xSet_PropUnicode(const CAny& clValeur, const STProp* pstProp) {
    const bool bAvant = (byGetStatut1() & STATUT1_UNICODE) != 0;
    if (bGetBOOLFromCAny(clValeur) == bAvant) return;
    CChamp::xSet_PropUnicode(clValeur, pstProp);
    if (CSaisie* pcl = pclGetPartieSaisie()) pcl->xSet_PropUnicode(clValeur, pstProp);
    if (CChampListe* pcl = pclGetListeCombo()) pcl->CChamp::xSet_PropUnicode(clValeur, pstProp);
}

void CChampCombo::xSet_PropMenuContextuel(const CAny& clValeur, const STProp* pstProp) {
    CChamp::xSet_PropMenuContextuel(clValeur, pstProp);
    if (CSaisie* pcl = bAvecSaisie() ? pclGetPartieSaisie() : nullptr) pcl->xSet_PropMenuContextuel(clValeur, pstProp);
}

// ---------------------------------------------------------------------------
// Answered by the edit part

void CChampCombo::xGet_PropVideSiZero(CAny* pclResultat, const STProp* pstProp) {
    if (CSaisie* pcl = pclGetPartieSaisie())
        pcl->xGet_PropVideSiZero(pclResultat, pstProp);
    else
        SetCAnyBooleen(pclResultat, false);
}

void CChampCombo::xSet_PropVideSiZero(const CAny& clValeur, const STProp* pstProp) {
    if (CSaisie* pcl = pclGetPartieSaisie()) pcl->xSet_PropVideSiZero(clValeur, pstProp);
}

void CChampCombo::xGet_PropTexteConseil(CAny* pclResultat, const STProp* pstProp) {
    if (CSaisie* pcl = pclGetPartieSaisie())
        pcl->xGet_PropTexteConseil(pclResultat, pstProp);
    else
        SetCAnyTexte(pclResultat, m_sTexteIndicatif.pszGet() ? m_sTexteIndicatif.pszGet() : L"");
}

void CChampCombo::xSet_PropTexteConseil(const CAny& clValeur, const STProp* pstProp) {
    m_sTexteIndicatif = CTString(ssTexteValeur(clValeur).c_str());
    if (CSaisie* pcl = pclGetPartieSaisie())
        pcl->xSet_PropTexteConseil(clValeur, pstProp);
    else if (bVivant())
        Invalidate(nullptr, 0);
}

void CChampCombo::xGet_PropTaille(CAny* pclResultat, const STProp* pstProp) {
    if (CSaisie* pcl = pclGetPartieSaisie())
        pcl->xGet_PropTaille(pclResultat, pstProp);
    else
        SetCAnyEntier(pclResultat, 0);
}

void CChampCombo::xSet_PropTaille(const CAny& clValeur, const STProp* pstProp) {
    if (!bAvecSaisie() && !bModeEdition()) return;
    pclCreePartieSaisie()->xSet_PropTaille(clValeur, pstProp);
}

// ---------------------------------------------------------------------------
// Input type, stored format and masks

void CChampCombo::xGet_PropTypeSaisie(CAny* pclResultat, const STProp* pstProp) {
    CSaisie* pclSaisie = pclGetPartieSaisie();
    if (bAvecSaisie() && pclSaisie) {
        pclSaisie->xGet_PropTypeSaisie(pclResultat, pstProp);
        if (nGetINTFromCAny(*pclResultat) == pc::TYPE_SAISIE_COMBO) return;
    }
    if (CChampListe* pcl = pclGetListeCombo()) {
        pcl->xGet_PropTypeSaisie(pclResultat, pstProp);
        return;
    }
    if (pclSaisie)
        pclSaisie->xGet_PropTypeSaisie(pclResultat, pstProp);
    else
        SetCAnyEntier(pclResultat, -1);
}

void CChampCombo::xSet_PropTypeSaisie(const CAny& clValeur, const STProp* pstProp) {
    pclCreePartieListe()->xSet_PropTypeSaisie(clValeur, pstProp);
    if (CSaisie* pcl = bAvecSaisie() ? pclGetPartieSaisie() : nullptr) pcl->xSet_PropTypeSaisie(clValeur, pstProp);
}

void CChampCombo::xGet_PropFormatMemorise(CAny* pclResultat, const STProp* pstProp) {
    pclCreePartieListe()->xGet_PropFormatMemorise(pclResultat, pstProp);
}

void CChampCombo::xSet_PropFormatMemorise(const CAny& clValeur, const STProp* pstProp) {
    pclCreePartieListe()->xSet_PropFormatMemorise(clValeur, pstProp);
    if (CSaisie* pcl = bAvecSaisie() ? pclGetPartieSaisie() : nullptr) pcl->xSet_PropFormatMemorise(clValeur, pstProp);
}

void CChampCombo::xGet_PropMasqueSaisie(CAny* pclResultat, const STProp*) {
    if (m_clMasqueSaisie.nGetTypeCode() == ANYTYPE_VIDE)
        SetCAnyTexte(pclResultat, L"");
    else
        *pclResultat = m_clMasqueSaisie;
}

void CChampCombo::xSet_PropMasqueSaisie(const CAny& clValeur, const STProp* pstProp) {
    m_clMasqueSaisie = clValeur;
    if (CSaisie* pcl = bAvecSaisie() ? pclGetPartieSaisie() : nullptr) pcl->xSet_PropMasqueSaisie(clValeur, pstProp);
    // A list without a display mask of its own shows this one.
    if (m_pclListe) m_pclListe->MasqueSaisieComboChange();
}

void CChampCombo::xGet_PropMasqueAffichage(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sMasqueAffichage.pszGet() ? m_sMasqueAffichage.pszGet() : L"");
}

void CChampCombo::xSet_PropMasqueAffichage(const CAny& clValeur, const STProp*) {
    m_sMasqueAffichage = CTString(ssTexteValeur(clValeur).c_str());
    _SetMasqueAffichageSurChamp(m_sMasqueAffichage.pszGet());
}

void CChampCombo::_SetMasqueAffichageSurChamp(const wchar_t* pszMasque) {
    CAny clMasque;
    SetCAnyTexte(&clMasque, pszMasque ? pszMasque : L"");
    pclCreePartieListe()->xSet_PropMasqueAffichage(clMasque, nullptr);
    if (CSaisie* pcl = bAvecSaisie() ? pclGetPartieSaisie() : nullptr) pcl->xSet_PropMasqueAffichage(clMasque, nullptr);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampCombo::_AppliqueMasquesLus(bool bFormate) {
    CChampListe* pcl = pclCreePartieListe();
    if (!bFormate) {
        m_clMasqueSaisie = CAny();
        m_sMasqueAffichage = CTString(L"");
        pcl->MasqueSaisieComboChange();
        return;
    }
    CAny clType;
    SetCAnyEntier(&clType, pcl->nGetTypeSaisie());
    xSet_PropTypeSaisie(clType, nullptr);
    const CAny clMasque = m_clMasqueSaisie;
    xSet_PropMasqueSaisie(clMasque, nullptr);
    _SetMasqueAffichageSurChamp(m_sMasqueAffichage.pszGet());
}

void CChampCombo::xGet_PropValeurMemorisee(CAny* pclResultat, const STProp*) {
    CChampListe* pcl = pclCreePartieListe();
    if (pcl->bModeComboOptimise()) {
        pcl->xGet_PropValeurMemorisee(pclResultat, nullptr);
        return;
    }
    if (m_llSelection < 0 && !m_bModeOptimise) {
        if (m_bNullSiVide)
            SetCAnyTexte(pclResultat, L"");
        else
            pcl->GetValeurEnDehors(pclResultat);
        return;
    }
    if (m_llSelection >= 0 && pcl->nGetValeurPosition() != m_llSelection)
        pcl->SetValeurPosition(static_cast<long>(m_llSelection));
    // A list reading a data file answers its line's stored item.
    if (pcl->eGetModeAccesDonnees() != TAD_MEMOIRE && pcl->sGetRubriqueMemorisee().nTaille() > 0) {
        pcl->xGet_PropValeurMemorisee(pclResultat, nullptr);
        return;
    }
    pcl->GetValeurListe(pclResultat);
}

// ---------------------------------------------------------------------------
// Automatic context menu and sorting

bool CChampCombo::bFaaTrierPossible() {
    CChampListe* pcl = pclGetListeCombo();
    return pcl && pcl->dwGetId() == 7 && m_sNomFenetreDD.nTaille() == 0 && pcl->bFaaTrierPossible();
}

bool CChampCombo::_bFaaSauveHistoriqueSaisiePossible() {
    if (bEstComboTable() || !bFaaEstActive(CMD_MEMORISER_HISTORIQUE)) return false;
    return pclGetFenPrincipale() != nullptr && !bModeEdition();
}

bool CChampCombo::_vbMenuCtxParDefautExiste() {
    if (bEstComboTable()) return false;
    return _bFaaSauveSaisiePossible() || bFaaTrierPossible();
}

void CChampCombo::_vAjouteOptionMenuCtxParDefaut(CMenu* pclMenu) {
    if (!pclMenu) return;
    const bool bActif = bIsEnabled() && !bIsReadOnly() && piGetZROuColConteneurParentNoRef() == nullptr;
    CMenu* pclCible = pclMenu;
    if (CSaisie* pcl = bAvecSaisie() ? pclGetPartieSaisie() : nullptr) {
        pcl->_vAjouteOptionMenuCtxParDefaut(pclMenu);
        COptionMenu* pclSous =
            _pclCreateSousMenuPopup(pclMenu, pc::TXT_SOUS_MENU, CMD_SOUS_MENU_MEMORISER, bActif, 0, false);
        if (pclSous && pclSous->vpclGetMenu()) pclCible = pclSous->vpclGetMenu();
        if (_bFaaSauveSaisiePossible())
            _pclCreateOptionMenuPopup(pclCible, pc::TXT_MEMORISER_VALEUR, CChampListe::CMD_MEMORISER_VALEUR, bActif,
                                      0, bGetValeurPersistantee());
        if (_bFaaSauveHistoriqueSaisiePossible())
            _pclCreateOptionMenuPopup(pclCible, pc::TXT_MEMORISER_HISTORIQUE, CMD_MEMORISER_HISTORIQUE, true, 0,
                                      m_bMemoriserHistorique != 0);
    } else if (_bFaaSauveSaisiePossible()) {
        _pclCreateOptionMenuPopup(pclMenu, pc::TXT_MEMORISER_VALEUR, CChampListe::CMD_MEMORISER_VALEUR, bActif, 0,
                                  bGetValeurPersistantee());
    }
    CChampListe* pclListe = pclGetListeCombo();
    if (pclListe && bFaaTrierPossible() && bFaaEstActive(CChampListe::CMD_TRIER))
        _pclCreateOptionMenuPopup(pclMenu, pc::TXT_TRIER, CChampListe::CMD_TRIER,
                                  bActif && nComboOccurrence() >= 2 && !pclListe->bListeEstTriee(), 0, false);
    if (vbFaaSauveSaisieDansListe()) {
        pclCible->AjouteSeparateur(pclCible->nGetNbOption());
        _pclCreateOptionMenuPopup(pclCible, pc::TXT_VIDER_HISTORIQUE, CMD_VIDER_HISTORIQUE,
                                  bActif && !bListeSaisieSuccesivesEstVide(), 0, false);
    }
}

bool CChampCombo::vbGestionMenuCtxAuto(int nIdOption) {
    switch (nIdOption) {
        case CChampListe::CMD_MEMORISER_VALEUR: _CMD_ChangeFlagMemoriserValeur(); return true;
        case CMD_MEMORISER_HISTORIQUE: _CMD_ChangeFlagMemoriserHistoriqueSaisie(); return true;
        case CChampListe::CMD_TRIER: _CMD_TrierCombo(); return true;
        case CMD_VIDER_HISTORIQUE: VideListeSaisieSuccesive(); return true;
        default: return CChamp::vbGestionMenuCtxAuto(nIdOption);
    }
}

void CChampCombo::_CMD_TrierCombo() {
    if (!bFaaTrierPossible()) return;
    CChampListe* pcl = pclGetListeCombo();
    CAny clValeur;
    xGet_PropValeur(&clValeur, nullptr);
    pcl->ListeTrieEx(pc::TRI_MENU, -1);
    if (bAvecSaisie()) {
        _SaisieVersListe();
    } else if (_bValeurEstComboCrochetCombo() || !pc::bNumerique(clValeur)) {
        pcl->SetValeurListe(clValeur);
        RecupValeurListe();
    } else {
        RecupValeurListe();
    }
}

// (VideListeSaisieSuccesive: with the other history texts,
// ChampComboEnregistrement.cpp.)

// ---------------------------------------------------------------------------
// Helpers of tables and loopers

bool CChampCombo::bEstComboTable() {
    CChamp* pclParent = pclGetChampParent();
    return pclParent && pclParent->dwGetId() == 9;
}

bool CChampCombo::bGetAccesDirect() const { return m_pclListe && m_pclListe->bAccesDirect(); }

bool CChampCombo::bAccesFichierDirectOuCache() const {
    return m_pclListe && m_pclListe->eGetModeAccesDonnees() != TAD_MEMOIRE;
}

void CChampCombo::GetValeurAffFromMem(const CAny& clValeur, CTString* psTexte) {
    if (!psTexte) return;
    *psTexte = CTString(L"");
    if (bValeurDepuisSaisie()) {
        if (CSaisie* pcl = pclGetPartieSaisie()) pcl->FormateValeur(clValeur, psTexte, 0);
        return;
    }
    if (CChampListe* pcl = pclGetListeCombo()) pcl->bGetValAffLigneFromValeur(clValeur, psTexte);
}

void CChampCombo::RecupValAffListeAvecgLien(const CAny& clValeur, CTString* psTexte) {
    CChampListe* pcl = pclGetListeCombo();
    if (!psTexte || !pcl) return;
    const bool bIndice =
        (!m_bChaineGraphiquegLien && pc::bNumerique(clValeur)) ||
        (!bValeurDepuisSaisie() && pcl->bLaValeurEstLIndice() && nGetINTFromCAny(clValeur) >= 1);
    long nLigne = -1;
    if (bIndice) {
        const int n = nGetINTFromCAny(clValeur);
        if (n < 1) return;
        nLigne = n - 1;
    } else {
        nLigne = pcl->nListeCherche(clValeur, pc::RECHERCHE_VALEUR, 0);
    }
    if (nLigne < 0 || nLigne >= pcl->nListeOccurrence()) return;
    CTString s;
    pcl->GetValeurAfficheeLigne(nLigne, &s, 0);
    std::wstring sLigne = s.pszGet() ? s.pszGet() : L"";
    if (sLigne.size() > pc::LONGUEUR_MAX_TEXTE) sLigne.resize(pc::LONGUEUR_MAX_TEXTE);
    *psTexte = CTString(sLigne.c_str());
}
