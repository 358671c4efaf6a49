// The looper's rows as text and its automatic context menu. A row's line
// is made of the values bound to the value of the looper's controls, in the
// order of the controls, one tab between two texts; the same conversion
// gives the text one control shows for a stored value. The menu is the
// table's, reduced to the copies and the remembered state of the breaks.
#include <cwchar>

#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/champ/IChamp.h"
#include "gui/listes/ChampCombo.h"
#include "gui/menu/Menu.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/TexteValeur.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/AttributBase.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The type ids the displayed text depends on.
constexpr uint32_t ID_SAISIE = 2;
constexpr uint32_t ID_INTERRUPTEUR = 5;
constexpr uint32_t ID_IMAGE = 8;
constexpr uint32_t ID_COMBO = 14;

// The value property of a control.
constexpr int PROP_VALEUR = 1;

// Flags of the row's line (0x1, the read-only reading, is how every cell
// is read here).
constexpr unsigned LIGNE_VALEUR_AFFICHEE = 0x2;
constexpr unsigned LIGNE_SANS_MARQUES = 0x4;
constexpr unsigned LIGNE_DE_LA_LISTE = 0x8;
// Markup stripped without separators or image names.
constexpr unsigned SUPPRIME_SANS_SEPARATEUR = 0x1000;

// The table's copy permission.
constexpr uint32_t COPIE_PERMISE = 0x2;

// Remembering the state of the breaks.
constexpr int FAA_MEMORISE_ETAT_RUPTURE = 32110;

// The first attribute bound to the control's value, -1 when none.
int nAttributSurValeur(CChampTable& clTable, CChamp* pclChamp) {
    for (int i = 0, n = clTable.nGetNbColonneEtAttribut(); i < n; ++i) {
        CAttributBase* pcl = clTable.pclGetAttributBase(i);
        if (pcl && pcl->pclGetChampAssocie() == pclChamp && pcl->nGetProprieteAssociee() == PROP_VALEUR) return i;
    }
    return -1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Displayed text of a value

void CChampZoneRepeteeObj::GetValeurAffFromMem(CChamp* pclChamp, const CAny& clValeur, CTString* psTexte) {
    if (!psTexte) return;
    if (!pclChamp) {
        texte_valeur::bTexteDe(clValeur, psTexte);
        return;
    }
    switch (pclChamp->dwGetId()) {
        case ID_SAISIE:
            if (auto* pclSaisie = dynamic_cast<CSaisie*>(pclChamp)) {
                psTexte->Vide();
                pclSaisie->FormateValeur(clValeur, psTexte, 0);
                return;
            }
            break;
        case ID_INTERRUPTEUR: {
            int nOk = 0;
            const int n = nGetINTFromCAnyRC(clValeur, &nOk);
            psTexte->Set(nOk && n != 0 ? L"X" : L" ");
            return;
        }
        case ID_IMAGE:
            psTexte->Vide();
            return;
        case ID_COMBO:
            if (auto* pclCombo = dynamic_cast<CChampCombo*>(pclChamp)) {
                psTexte->Vide();
                pclCombo->GetValeurAffFromMem(clValeur, psTexte);
                return;
            }
            break;
        default:
            break;
    }
    texte_valeur::bTexteDe(clValeur, psTexte, pclChamp->dwGetCodePage());
}

bool CChampZoneRepeteeObj::bGetValeurAffFromMem_OBSOLETE(IChamp* piChamp, const CAny* pclValeur, CTString* psTexte) {
    if (!piChamp || !pclValeur || !psTexte) return false;
    auto* pclChamp = dynamic_cast<CChamp*>(piChamp->pclGetObjet());
    if (!pclChamp) return false;
    GetValeurAffFromMem(pclChamp, *pclValeur, psTexte);
    return true;
}

bool CChampZoneRepeteeObj::bGetValeurAffFromMem_DSTR(IChamp* piChamp, const CAny* pclValeur,
                                                     CXYString<wchar_t>* psTexte) {
    CTString sTexte;
    if (!psTexte || !bGetValeurAffFromMem_OBSOLETE(piChamp, pclValeur, &sTexte)) return false;
    *psTexte = sTexte.pszGet() ? sTexte.pszGet() : L"";
    return true;
}

// ---------------------------------------------------------------------------
// A row as one line of text

void CChampZoneRepeteeObj::_vGetLineInString(long nLigne, CTString* psTexte, unsigned nFlags) {
    if (!psTexte) return;
    if (nFlags & LIGNE_DE_LA_LISTE) {
        CChampListe::_vGetLineInString(nLigne, psTexte, nFlags);
        return;
    }
    // Every caller gets a text of its own for the row: a text left over
    // from the row asked before would be written again for this one.
    psTexte->Vide();
    if (!piGetVM() || !pclGetComposanteOBJ()) return;
    if (nLigne < 0 || nLigne >= llListeOccurrence()) return;

    CTTableauPtr<CChamp> tabChamps;
    vGetListeTousLesChampsFils(tabChamps);
    const unsigned nCodePage = dwGetCodePage();
    std::wstring sLigne;
    bool bPremier = true;
    CTString sTexte, sSansMarques;
    for (int i = 0, n = tabChamps.nGetNbElement(); i < n; ++i) {
        CChamp* pclChamp = tabChamps[i];
        if (!pclChamp) continue;
        const int nAttribut = nAttributSurValeur(*this, pclChamp);
        if (nAttribut < 0) continue;
        if ((nFlags & LIGNE_VALEUR_AFFICHEE) &&
            (!pclChamp->bIsVisible_IgnoreConteneur() || pclChamp->dwGetId() == ID_IMAGE))
            continue;
        // The cell as it stands, for reading only whatever the flags (break
        // values included); a missing one still takes its place in the
        // line, as an empty text.
        const CAny* pclValeur = pclGetCellValueConst(nAttribut, nLigne, true);
        sTexte.Vide();
        if (pclValeur) {
            if (nFlags & LIGNE_VALEUR_AFFICHEE)
                GetValeurAffFromMem(pclChamp, *pclValeur, &sTexte);
            else
                texte_valeur::bTexteDe(*pclValeur, &sTexte, nCodePage);
        }
        if ((nFlags & LIGNE_SANS_MARQUES) && _sbAvecMarques(sTexte.pszGet())) {
            sSansMarques.Vide();
            _SupprimeMarques(sTexte.pszGet(), &sSansMarques, SUPPRIME_SANS_SEPARATEUR);
            sTexte = sSansMarques;
        }
        if (!bPremier) sLigne += L'\t';
        bPremier = false;
        if (const wchar_t* psz = sTexte.pszGet()) sLigne += psz;
    }
    psTexte->Set(sLigne.c_str());
}

// ---------------------------------------------------------------------------
// The automatic context menu

void CChampZoneRepeteeObj::_vAjouteOptionMenuCtxParDefaut(CMenu* pclMenu) {
    if (!pclMenu) return;
    const bool bCopie = (m_nPermissionCopie & COPIE_PERMISE) != 0;
    const long nSelection = nGetNbSelection();
    unsigned nTexte;
    if (bMultiColonneZR())
        nTexte = nSelection > 1 ? TXT_COPIER_ELEMENTS_ZR : TXT_COPIER_ELEMENT_ZR;
    else
        nTexte = nSelection < 2 ? TXT_COPIER_LIGNE_ZR : TXT_COPIER_LIGNES_ZR;
    _pclCreateOptionMenuPopup(pclMenu, nTexte, FAA_COPIER_SELECTION_ZR, bCopie && nSelection > 0,
                              IMG_COPIER_SELECTION_ZR, false);

    // The text of the cell under the menu, when the table has one.
    if (bFaaEstActive(FAA_COPIER_CELLULE_ZR)) {
        CTString sCellule;
        _GetTexteCmdCopierCellule(&sCellule);
        if (sCellule.pszGet() && *sCellule.pszGet())
            _CreateOptionMenuPopup_WithArgSTR(pclMenu, TXT_COPIER_CELLULE_ZR, sCellule.pszGet(), FAA_COPIER_CELLULE_ZR,
                                              true, IMG_COPIER_SELECTION_ZR, false);
    }

    _pclCreateOptionMenuPopup(pclMenu, TXT_COPIER_TOUT_ZR, FAA_COPIER_TOUT_ZR, bCopie && llListeOccurrence() > 0,
                              IMG_COPIER_TOUT_ZR, false);

    if (nGetNbRupture() > 0 && bFaaEstActive(FAA_MEMORISE_ETAT_RUPTURE)) {
        pclMenu->AjouteSeparateurSiUtile();
        _pclCreateOptionMenuPopup(pclMenu, TXT_MEMORISE_ETAT_RUPTURE_ZR, FAA_MEMORISE_ETAT_RUPTURE, true, 0,
                                  bGetMemoriseEtatRupture());
    }
    // The exports close the menu, as the table's.
    _AjouteOptionMenuCtx_Export(pclMenu);
}
