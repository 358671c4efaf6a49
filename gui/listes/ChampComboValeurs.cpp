// The combo box's value, its elements and selection, its properties and the
// event codes it runs when the user changes it. The elements live in the list
// part; the combo keeps its selected position and a copy of the selected
// element, and takes its value from the edit part or from the list.
#include <cwchar>
#include <string>

#include "base/abi/INiveauPile.h"
#include "base/abi/IVM.h"
#include "gui/application/Exe.h"
#include "gui/application/TelemetrieObj.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/TientChamp.h"
#include "base/values/Any.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleCombo.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
namespace valeurs_combo {

// Option bits of the combo: editable and assisted input.
constexpr int OPTION_AVEC_SAISIE = 0x40;
// The two bits are read and rebuilt together: an option value of 0xC0 gives an editable combo with
// assisted input, and 0x80 alone sets the assisted flag without the editable one.
constexpr int OPTION_SAISIE_ASSISTEE = 0x80;
// The Ellipse values the combo passes on (others are ignored).
constexpr int ELLIPSES_ADMISES[] = {0, 0x4000, 0x8000, 0x40000};
// Type of an editable combo, and of one that is not.
constexpr int TYPE_AVEC_SAISIE = 10001;
constexpr int TYPE_SANS_SAISIE = 10002;
// Searches of the list: among the stored values, among the displayed texts.
constexpr unsigned RECHERCHE_VALEUR = 1;
// The searches return a position, or a negative number when no element matches. This one serves a
// combo whose value is the text of an element.
constexpr unsigned RECHERCHE_ELEMENT = 17;
constexpr unsigned RECHERCHE_AFFICHEE = 21;
// Compares the edit text with the elements where the question is whether the text is already one
// of them: before the new-value code, and when the combo stops being editable.
constexpr unsigned RECHERCHE_SAISIE = 5;
// Telemetry kinds: a list choice, a text change.
constexpr EEventTmlObj TLM_CHOIX_LISTE = 5;
constexpr EEventTmlObj TLM_CHANGEMENT_TEXTE = 6;
// Longest text the edit part takes from a line.
constexpr size_t LONGUEUR_MAX_TEXTE = 4096;

// A text with the escape character 0x1B anywhere in it counts as holding a link; a null text does
// not. Callers only ever raise m_bChaineGraphiquegLien with it, so adding a plain text later does
// not lower the flag.
bool bAvecLien(const wchar_t* psz) { return psz && std::wcschr(psz, L'\x1b') != nullptr; }

// The edit part's displayed text, as a value.
CAny clTexteAffiche(CSaisie& clSaisie) {
    CTString sTexte;
    clSaisie.GetTextAffiche(&sTexte);
    CAny clTexte;
    SetCAnyTexte(&clTexte, sTexte.pszGet() ? sTexte.pszGet() : L"");
    return clTexte;
}

}  // namespace valeurs_combo
}  // namespace

using namespace valeurs_combo;

// ---------------------------------------------------------------------------
// Value sources

bool CChampCombo::bValeurDepuisSaisie() const {
    // An editable combo takes its value from the edit part, except when its list reads from a
    // source other than memory and has a stored item. In that case the stored item of the selected
    // line is the value, not the text on screen.
    if (!m_bAvecSaisie) return false;
    const CChampListe* pcl = m_pclListe;
    return !pcl || pcl->eGetModeAccesDonnees() == TAD_MEMOIRE || pcl->sGetRubriqueMemorisee().nTaille() == 0;
}

// True when reading or writing the value must go through an element's text although the list
// itself works with an index. The getter and the setter both test it, so a value read can be set
// back.
bool CChampCombo::_bValeurEstComboCrochetCombo() const {
    return m_bValeurEstElement && !m_bAvecSaisie && m_pclListe && m_pclListe->bLaValeurEstLIndice();
}

// Turning input off here only lowers the flag. Moving the text or the selection from one part to
// the other is done by xSet_PropAvecSaisie().
void CChampCombo::SetAvecSaisie(int b) {
    m_bAvecSaisie = b ? 1 : 0;
    if (m_bAvecSaisie) CreeChampDeSaisie();
}

// ---------------------------------------------------------------------------
// Keeping the selection, the list and the edit part in step

void CChampCombo::RecupValeurListe() {
    // The list's position is the reference here: the combo's copy of the element is emptied first,
    // so nothing of the former element remains when the list has no position.
    _RAZ_m_stValCombo();
    CChampListe* pclListe = m_pclListe;
    const int64_t llAvant = m_llSelection;
    bool bChange = false;
    const long n = pclListe ? pclListe->nGetSafeValeurPosition() : -1;
    if (n < 0) {
        m_llSelection = -1;
        // Losing the selection counts as a change only if there was one, so repeated calls on a
        // list without a position do not repaint.
        bChange = llAvant != -1;
    } else if (const STElemListe* pst = pclListe->pstGetValLigne(n)) {
        m_llSelection = n;
        if (pst->pszTexte()) m_stValCombo.sTexte = pst->pszTexte();
        m_stValCombo.pclStyleLigne = pst->pclStyleLigne;
        // Reading a line counts as a change even at the same position, because its text may
        // differ. ComboModifie() relies on this after rewriting the selected element.
        bChange = true;
    }
    CSaisie* pclSaisie = pclGetPartieSaisie();
    // The edit part receives the displayed text of the line, which may differ from the text kept
    // in m_stValCombo. With no selection sTexte stays empty and the edit part is emptied.
    if (!bInDessinZR() && pclSaisie && pclListe) {
        CTString sTexte;
        if (m_llSelection >= 0) pclListe->GetValeurAfficheeLigne(static_cast<long>(m_llSelection), &sTexte, 0);
        std::wstring s = sTexte.pszGet() ? sTexte.pszGet() : L"";
        // The cut is in wchar_t units: a line of 5000 keeps its first 4096, and shorter lines pass
        // whole.
        if (s.size() > LONGUEUR_MAX_TEXTE) s.resize(LONGUEUR_MAX_TEXTE);
        CAny clTexte;
        SetCAnyTexte(&clTexte, s.c_str());
        pclSaisie->SetValeur(clTexte);
    }
    if (bChange && bVivant()) Invalidate(nullptr, 0);
}

// The reverse of RecupValeurListe(): the edit text decides the list's position. The edit part is
// only read, so a text that matches no element stays as typed while the selection becomes -1.
void CChampCombo::_SaisieVersListe() {
    // The list follows the edit text again: the saved text is dropped.
    m_bValSaisieSauvee = 0;
    _SortListeDuModeOptimise();
    CSaisie* pclSaisie = pclGetPartieSaisie();
    CChampListe* pclListe = m_pclListe;
    if (!pclSaisie || !pclListe) return;
    const long n = pclListe->nListeCherche(clTexteAffiche(*pclSaisie), RECHERCHE_AFFICHEE, 0);
    // The result is passed on even when negative, so that the list does not stay on an element
    // that the text no longer names.
    pclListe->SetValeurPosition(n);
    _RAZ_m_stValCombo();
    m_llSelection = n < 0 ? -1 : n;
    if (n >= 0)
        if (const wchar_t* psz = pclListe->pGetLigne(n)) m_stValCombo.sTexte = psz;
}

// Any position outside the list is treated as -1, which deselects: with 5 elements, 0 to 4 select
// and 5 or -3 clear the selection, the copied element and the edit text.
void CChampCombo::ComboSelect(long nIndice) {
    CChampListe* pclListe = m_pclListe;
    if (nIndice < 0 || nIndice >= nComboOccurrence()) nIndice = -1;
    if (nIndice == -1) {
        if (pclListe) pclListe->ListeDeselectionneTout();
        _RAZ_m_stValCombo();
        if (CSaisie* pclSaisie = pclGetPartieSaisie()) {
            CAny clVide;
            SetCAnyTexte(&clVide, L"");
            pclSaisie->SetValeur(clVide);
        }
        m_llSelection = -1;
        return;
    }
    _SortListeDuModeOptimise();
    // The list must be positioned before RecupValeurListe(), which takes the element from the
    // list's current position and not from an argument.
    pclListe->SetValeurPosition(nIndice);
    pclListe->ListeSelect(nIndice);
    RecupValeurListe();
    m_llSelection = nIndice;
}

// Deselects by way of the value setter, so an editable combo gets an empty text and another one
// gets -1. A CXError from the setter is swallowed and the caller learns nothing of it.
void CChampCombo::ComboSelectMoins() {
    if (m_pclListe) m_pclListe->ListeDeselectionneTout();
    CAny clValeur;
    if (m_bAvecSaisie)
        SetCAnyTexte(&clValeur, L"");
    else
        SetCAnyEntier(&clValeur, -1);
    try {
        xSet_PropValeur(clValeur, nullptr);
    } catch (const CXError&) {
    }
}

// ---------------------------------------------------------------------------
// The language's list operations

long CChampCombo::xnComboAjoute(const wchar_t* pszTexte, uint32_t dwOptions) {
    if (bAvecLien(pszTexte)) m_bChaineGraphiquegLien = 1;
    return pclCreePartieListe()->xnListeAjoute(pszTexte, dwOptions);
}

// A failed memory allocation is absorbed here and the element is then missing without notice;
// other exceptions still reach the caller. xnComboAjoute() is the form that lets them all through
// and returns the list's result.
void CChampCombo::ComboAjoute(const wchar_t* pszTexte) {
    try {
        xnComboAjoute(pszTexte, 1);
    } catch (const std::bad_alloc&) {
    }
}

long CChampCombo::xComboInsere(const wchar_t* pszTexte, long nIndice) {
    if (bAvecLien(pszTexte)) m_bChaineGraphiquegLien = 1;
    const long n = pclCreePartieListe()->xListeInsere(pszTexte, nIndice);
    // The selection must follow its element: with position 4 selected, inserting at 2 or at 4
    // makes it 5, and inserting at 6 leaves it at 4. When the edit part gives the value the
    // position is left as it is.
    if (!bValeurDepuisSaisie() && m_llSelection >= 0 && m_llSelection >= nIndice) ++m_llSelection;
    return n;
}

void CChampCombo::ComboModifie(long nIndice, const wchar_t* pszTexte) {
    if (bAvecLien(pszTexte)) m_bChaineGraphiquegLien = 1;
    CChampListe* pclListe = pclCreePartieListe();
    pclListe->ListeModifie(nIndice, pszTexte);
    // Only the selected element is held in copy, in m_stValCombo and in the edit part, so only its
    // change has to be read back from the list.
    if (nIndice == m_llSelection) {
        pclListe->SetValeurPosition(nIndice);
        RecupValeurListe();
    }
}

void CChampCombo::ComboSupprime(long nIndice) {
    // Here -1 means the selected element. The selection is read after the sort call, and if it is
    // -1 too the test below ends the deletion.
    if (nIndice == -1) {
        _SortListeDuModeOptimise();
        nIndice = static_cast<long>(m_llSelection);
    }
    if (nIndice < 0 || !m_pclListe) return;
    const int64_t llAvant = m_llSelection;
    if (!m_pclListe->ListeSupprime(nIndice)) return;
    _SortListeDuModeOptimise();
    // Deleting the selected element leaves nothing selected, and ComboSelect(-1) also empties the
    // edit text; no neighbour takes its place.
    if (nIndice == llAvant) {
        ComboSelect(-1);
    } else if (!m_bAvecSaisie && llAvant > nIndice) {
        // The same element stays selected, one place up.
        m_llSelection = llAvant - 1;
        // With 5 selected, deleting 2 gives 4 here, while deleting 7 changes nothing. The list has
        // to be moved as well, since RecupValeurListe() would otherwise bring its position back
        // into the combo.
        m_pclListe->SetValeurPosition(static_cast<long>(m_llSelection));
    }
}

void CChampCombo::ComboSupprimeTout() {
    if (m_pclListe) m_pclListe->ListeSupprimeTout();
    ComboSelect(-1);
    if (bVivant()) Invalidate(nullptr, 0);
    // The input history goes with the elements and is marked as modified. The link flag can be
    // lowered only here, where no element is left that could hold a link.
    m_sHistorique.clear();
    m_bHistoriqueModifie = 1;
    m_bChaineGraphiquegLien = 0;
}

long CChampCombo::nComboCherche(const CAny& clValeur, unsigned nOptions, long nDebut) {
    _SortListeDuModeOptimise();
    return m_pclListe ? m_pclListe->nListeCherche(clValeur, nOptions, nDebut) : -1;
}

void CChampCombo::vComboDeplace(long nDe, long nVers, bool bGardeVisible) {
    // Nothing moves when a window is named in place of the list, when both positions are equal or
    // when there is no list part.
    if (m_sNomFenetreDD.nTaille() != 0 || nDe == nVers || !m_pclListe) return;
    m_pclListe->ListeDeplace(nDe, nVers, bGardeVisible);
    // The list moves its own lines, but m_llSelection is a separate copy of a position and has to
    // be recomputed, or it would designate whichever element now stands there.
    if (m_llSelection >= 0)
        m_llSelection = CChampListe::sIncrementApresDeplacement(nDe, nVers, static_cast<long>(m_llSelection));
}

void CChampCombo::vComboEchange(long nA, long nB, bool bGardeVisible) {
    if (m_sNomFenetreDD.nTaille() != 0 || nA == nB || !m_pclListe) return;
    m_pclListe->ListeEchange(nA, nB, bGardeVisible);
    if (m_llSelection >= 0)
        m_llSelection = CChampListe::sMAJIntApresEchange(nA, nB, static_cast<long>(m_llSelection));
}

// ---------------------------------------------------------------------------
// Value

void CChampCombo::xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) {
    // The cases are tried in a fixed order: drawing, value held by the edit part, list in
    // optimised mode, then an ordinary list. Each of the first three returns, so the code after
    // them can rely on a list that may be searched.
    CSaisie* pclSaisie = pclGetPartieSaisie();
    if (bInDessinZR()) {
        if (bValeurDepuisSaisie() && pclSaisie) {
            pclSaisie->SetValeur(clValeur);
            _SaisieVersListe();
        }
        // While bInDessinZR() holds, the value is kept apart in m_clValeurZR and the method
        // returns without asking for a repaint.
        m_clValeurZR = clValeur;
        return;
    }
    if (bValeurDepuisSaisie()) {
        if (pclSaisie) {
            pclSaisie->xSet_PropValeur(clValeur, pstProp);
            // The edit part may display the value in another form than the one given, so the
            // selection is found again from its displayed text and not from clValeur.
            _SaisieVersListe();
        }
        if (bVivant()) Invalidate(nullptr, 0);
        return;
    }
    CChampListe* pclListe = pclCreePartieListe();
    if (pclListe->bModeComboOptimise()) {
        // Not browsed yet: the list holds the value and the text shown for
        // it, found by the linked search of the stored item (one search per
        // value through the displayed-value cache; the file is not browsed).
        CTString sAffiche;
        CAny clAffiche;
        SetCAnyTexte(&clAffiche, pclListe->bGetValAffLigneFromValeur(clValeur, &sAffiche) && sAffiche.pszGet()
                                     ? sAffiche.pszGet()
                                     : L"");
        pclListe->SetValeursComboOptimise(clValeur, clAffiche);
        if (m_bAvecSaisie && pclSaisie) pclSaisie->SetTextAffiche(sAffiche.pszGet() ? sAffiche.pszGet() : L"", 1);
        if (bVivant()) Invalidate(nullptr, 0);
        return;
    }
    CAny clTravail = clValeur;
    if (!m_bAvecSaisie && _bValeurEstComboCrochetCombo()) {
        // The value is an element's text: select the element that holds it.
        const long n = pclListe->nListeCherche(clValeur, RECHERCHE_ELEMENT, 0);
        // The list is then given an index counted from 1: an element found at position 2 becomes
        // 3, and a text found nowhere becomes 0.
        SetCAnyEntier(&clTravail, n < 0 ? 0 : static_cast<int32_t>(n + 1));
    }
    bool bChange = true;
    if (m_bChaineGraphiquegLien && pclListe->bGetActivegLien() && pclListe->eGetModeAccesDonnees() == TAD_MEMOIRE) {
        const long n = pclListe->nListeCherche(clTravail, RECHERCHE_VALEUR, 0);
        // The comparison has to come before RecupValeurListe(), which replaces m_llSelection with
        // the new position.
        bChange = n != m_llSelection;
        pclListe->SetValeurPosition(n);
    } else {
        pclListe->SetValeurListeFromCombo(clTravail);
    }
    RecupValeurListe();
    if (bChange && bVivant()) Invalidate(nullptr, 0);
}

// Gives the value before any conversion to NULL. The order of the tests matches xSet_PropValeur():
// the edit part first, then the optimised mode's held value, then the selected line.
void CChampCombo::_clGetPropValeur(CAny* pclResultat) {
    CChampListe* pclListe = m_pclListe;
    if (bValeurDepuisSaisie()) {
        if (CSaisie* pclSaisie = pclGetPartieSaisie())
            pclSaisie->xGet_PropValeur(pclResultat, nullptr);
        else
            SetCAnyTexte(pclResultat, L"");
        return;
    }
    if (!pclListe) {
        SetCAnyTexte(pclResultat, L"");
        return;
    }
    if (pclListe->bModeComboOptimise()) {
        *pclResultat = pclListe->clGetValMemOptimise();
        return;
    }
    const long p = static_cast<long>(m_llSelection);
    if (p < 0) {
        // The empty text is what vbValeurEstNULLNQ() looks for, so with m_bNullSiVide set a combo
        // without selection reads as NULL. Otherwise the list supplies its value for a position
        // outside the elements.
        if (m_bNullSiVide)
            SetCAnyTexte(pclResultat, L"");
        else
            pclListe->GetValeurEnDehors(pclResultat);
        return;
    }
    // The list can stand on another line than the combo's selection. The selected line is then
    // read directly, without moving the list; only a value that is an element's text moves it
    // first.
    if (!bInDessinZR() && p != pclListe->nGetValeurPosition()) {
        if (!_bValeurEstComboCrochetCombo()) {
            pclListe->GetValeurAtLine(p, pclResultat, 0);
            return;
        }
        pclListe->SetValeurPosition(p);
    }
    if (_bValeurEstComboCrochetCombo())
        pclListe->GetPropValeurLigne(p, pclResultat, true, 0);
    else
        pclListe->GetValeurListe(pclResultat);
}

// The conversion to NULL is made here and not in _clGetPropValeur(), so code that needs the plain
// value can still get it.
void CChampCombo::xGet_PropValeur(CAny* pclResultat, const STProp*) {
    _clGetPropValeur(pclResultat);
    if (vbValeurEstNULLNQ()) pclResultat->SetNull();
}

void CChampCombo::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    CAny clValeur;
    xGet_PropValeur(&clValeur, nullptr);
    piNiveau->vEmpileAny(clValeur);
}

bool CChampCombo::vbValeurEstNULLNQ() {
    if (!m_bNullSiVide) return false;
    CAny clValeur;
    // The unconverted getter is required: xGet_PropValeur() calls this method, and going through
    // it would recurse without end.
    _clGetPropValeur(&clValeur);
    return bCanyEstChaineVide(clValeur);
}

// An editable combo, or a list from a source other than memory with a stored item, starts from an
// empty text; the others start from -1, the value ComboSelectMoins() also uses for no selection.
void CChampCombo::GetDefaultValue(CAny* pclValeur) {
    if (m_bAvecSaisie) {
        SetCAnyTexte(pclValeur, L"");
        return;
    }
    if (m_pclListe && m_pclListe->eGetModeAccesDonnees() != TAD_MEMOIRE &&
        m_pclListe->sGetRubriqueMemorisee().nTaille() != 0) {
        SetCAnyTexte(pclValeur, L"");
        return;
    }
    SetCAnyEntier(pclValeur, -1);
}

bool CChampCombo::vbResetValue(int nCause) {
    CChampListe* pclListe = m_pclListe;
    if (!pclListe) return true;
    // The lowest bit of the cause decides whether the list part is reset too; it is done before
    // the value is set, so the value applies to the list as reset.
    if (nCause & 1) pclListe->vbResetValue(nCause);
    CAny clValeur;
    // A non-editable combo without a stored item is given 1 and not the -1 of GetDefaultValue().
    // In the numbering from 1 that xSet_PropValeur() uses for an index, 1 is the element at
    // position 0.
    if (m_bAvecSaisie || pclListe->sGetRubriqueMemorisee().nTaille() != 0)
        GetDefaultValue(&clValeur);
    else
        SetCAnyEntier(&clValeur, 1);
    try {
        xSet_PropValeur(clValeur, nullptr);
    } catch (const CXError&) {
    }
    return true;
}

// ---------------------------------------------------------------------------
// Properties

void CChampCombo::xGet_PropType(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_bAvecSaisie ? TYPE_AVEC_SAISIE : TYPE_SANS_SAISIE);
}

void CChampCombo::xSet_PropOption(const CAny& clValeur, const STProp* pstProp) {
    CChamp::xSet_PropOption(clValeur, pstProp);
    const int n = nGetINTFromCAny(clValeur);
    m_bSaisieAssistee = (n & OPTION_SAISIE_ASSISTEE) ? 1 : 0;
    // Only the flag: the edit part is made when it is first needed.
    m_bAvecSaisie = (n & OPTION_AVEC_SAISIE) ? 1 : 0;
}

void CChampCombo::xGet_PropOption(CAny* pclResultat, const STProp* pstProp) {
    CChamp::xGet_PropOption(pclResultat, pstProp);
    int n = nGetINTFromCAny(*pclResultat);
    // The combo's own flags win over the bits the base class returns, since other setters change
    // them too. For example 0x45 from the base becomes 0x05 here, then 0x85 if only assisted input
    // is on.
    n &= ~(OPTION_AVEC_SAISIE | OPTION_SAISIE_ASSISTEE);
    if (m_bAvecSaisie) n |= OPTION_AVEC_SAISIE;
    if (m_bSaisieAssistee) n |= OPTION_SAISIE_ASSISTEE;
    SetCAnyEntier(pclResultat, n);
}

// Switching keeps what is shown where it can: the selected line's text goes into the edit part, or
// the edit text is looked up to find the line to select. Setting the current state again does
// nothing, so the text and the selection are left alone.
void CChampCombo::xSet_PropAvecSaisie(const CAny& clValeur, const STProp*) {
    const bool b = bGetBOOLFromCAny(clValeur);
    if (b == (m_bAvecSaisie != 0)) return;
    CChampListe* pclListe = pclCreePartieListe();
    if (b) {
        CSaisie* pclSaisie = CreeChampDeSaisie();
        m_bAvecSaisie = 1;
        CTString sTexte;
        const long n = pclListe->nGetSafeValeurPosition();
        if (n >= 0) pclListe->GetValeurAfficheeLigne(n, &sTexte, 0);
        CAny clTexte;
        SetCAnyTexte(&clTexte, sTexte.pszGet() ? sTexte.pszGet() : L"");
        pclSaisie->SetValeur(clTexte);
        return;
    }
    long n = -1;
    if (CSaisie* pclSaisie = pclGetPartieSaisie())
        n = pclListe->nListeCherche(clTexteAffiche(*pclSaisie), RECHERCHE_SAISIE, 0);
    m_bAvecSaisie = 0;
    // A typed text that is no element gives n = -1, so the selection is cleared and that text is
    // not kept.
    ComboSelect(n);
    if (n >= 0) pclListe->DonneFocusElement(n, 25);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampCombo::xGet_PropAvecSaisie(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bAvecSaisie != 0);
}

void CChampCombo::xSet_PropNullSiVide(const CAny& clValeur, const STProp*) {
    m_bNullSiVide = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}

void CChampCombo::xGet_PropNullSiVide(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bNullSiVide != 0);
}

// The edit part's accessors, when the combo is editable and has one.
#define KV_COMBO_VERS_SAISIE(nom, vide)                                                   \
    void CChampCombo::xGet_Prop##nom(CAny* pclResultat, const STProp* pstProp) {          \
        CSaisie* pcl = m_bAvecSaisie ? pclGetPartieSaisie() : nullptr;                    \
        if (pcl)                                                                          \
            pcl->xGet_Prop##nom(pclResultat, pstProp);                                    \
        else                                                                              \
            vide;                                                                         \
    }                                                                                     \
    void CChampCombo::xSet_Prop##nom(const CAny& clValeur, const STProp* pstProp) {       \
        CSaisie* pcl = m_bAvecSaisie ? pclGetPartieSaisie() : nullptr;                    \
        if (pcl) pcl->xSet_Prop##nom(clValeur, pstProp);                                  \
    }
// On a combo that is not editable, reading these properties gives 0 or an empty text, and writing
// them has no effect and raises no error.
KV_COMBO_VERS_SAISIE(Curseur, SetCAnyEntier(pclResultat, 0))
KV_COMBO_VERS_SAISIE(FinCurseur, SetCAnyEntier(pclResultat, 0))
KV_COMBO_VERS_SAISIE(TexteSelectionne, SetCAnyTexte(pclResultat, L""))
#undef KV_COMBO_VERS_SAISIE

void CChampCombo::xSet_PropEllipse(const CAny& clValeur, const STProp* pstProp) {
    const int n = nGetINTFromCAny(clValeur);
    bool bAdmise = false;
    // The whole value must equal an admitted one; the bits are not tested separately. 0x4000
    // passes, while 0xC000, which joins two admitted values, is ignored.
    for (int e : ELLIPSES_ADMISES) bAdmise = bAdmise || e == n;
    if (!bAdmise) return;
    if (CSaisie* pcl = m_bAvecSaisie ? pclGetPartieSaisie() : nullptr) pcl->xSet_PropEllipse(clValeur, pstProp);
    // Both parts get the setting, but the getter below asks only the list, so the list must
    // receive it even when the combo is editable.
    pclCreePartieListe()->xSet_PropEllipse(clValeur, pstProp);
}

void CChampCombo::xGet_PropEllipse(CAny* pclResultat, const STProp* pstProp) {
    pclCreePartieListe()->xGet_PropEllipse(pclResultat, pstProp);
}

// The list part's accessors (a setting changed repaints the combo).
#define KV_COMBO_VERS_LISTE(nom)                                                    \
    void CChampCombo::xGet_Prop##nom(CAny* pclResultat, const STProp* pstProp) {    \
        pclCreePartieListe()->xGet_Prop##nom(pclResultat, pstProp);                 \
    }                                                                               \
    void CChampCombo::xSet_Prop##nom(const CAny& clValeur, const STProp* pstProp) { \
        pclCreePartieListe()->xSet_Prop##nom(clValeur, pstProp);                    \
        if (bVivant()) Invalidate(nullptr, 0);                                      \
    }
// Reading one of these creates the list part if there is none yet, so that a property can be read
// or set before any element is added.
KV_COMBO_VERS_LISTE(Memoire)
KV_COMBO_VERS_LISTE(Triee)
KV_COMBO_VERS_LISTE(OptionTri)
KV_COMBO_VERS_LISTE(ContenuInitial)
KV_COMBO_VERS_LISTE(HauteurLigne)
KV_COMBO_VERS_LISTE(FichierParcouru)
KV_COMBO_VERS_LISTE(RubriqueParcourue)
KV_COMBO_VERS_LISTE(RubriqueAffichee)
KV_COMBO_VERS_LISTE(RubriqueMemorisee)
KV_COMBO_VERS_LISTE(ParcourtAuto)
KV_COMBO_VERS_LISTE(GereEtCommercial)
#undef KV_COMBO_VERS_LISTE

void CChampCombo::xGet_PropContenu(CAny* pclResultat, const STProp* pstProp) {
    pclCreePartieListe()->xGet_PropContenu(pclResultat, pstProp);
}

void CChampCombo::xSet_PropContenu(const CAny& clValeur, const STProp* pstProp) {
    CChampListe* pclListe = pclCreePartieListe();
    pclListe->xSet_PropContenu(clValeur, pstProp);
    // New contents do not touch a value held by the edit part. Otherwise the combo takes the
    // list's position again, except during drawing, where the list is put back on the combo's
    // selection.
    if (bValeurDepuisSaisie()) return;
    if (bInDessinZR()) {
        pclListe->SetValeurPosition(static_cast<long>(m_llSelection));
        return;
    }
    RecupValeurListe();
}

void CChampCombo::xGet_PropTypeRemplissage(CAny* pclResultat, const STProp* pstProp) {
    pclCreePartieListe()->xGet_PropTypeRemplissage(pclResultat, pstProp);
}

void CChampCombo::xSet_PropTypeRemplissage(const CAny& clValeur, const STProp* pstProp) {
    pclCreePartieListe()->xSet_PropTypeRemplissage(clValeur, pstProp);
    if (!bValeurDepuisSaisie()) RecupValeurListe();
}

void CChampCombo::xGet_PropVide(CAny* pclResultat, const STProp* pstProp) {
    _SortListeDuModeOptimise();
    if (m_pclListe)
        m_pclListe->xGet_PropVide(pclResultat, pstProp);
    else
        SetCAnyBooleen(pclResultat, false);
}

void CChampCombo::xGet_PropValeurAffichee(CAny* pclResultat, const STProp* pstProp) {
    if (CSaisie* pcl = m_bAvecSaisie ? pclGetPartieSaisie() : nullptr) {
        pcl->xGet_PropValeurAffichee(pclResultat, pstProp);
        return;
    }
    // The optimised mode holds the text shown with the value: no line read.
    if (m_pclListe && m_pclListe->bModeComboOptimise()) {
        *pclResultat = m_pclListe->clGetValAffOptimise();
        return;
    }
    _SortListeDuModeOptimise();
    if (!m_pclListe || m_llSelection < 0) {
        SetCAnyTexte(pclResultat, L"");
        return;
    }
    // The list's getter receives no position, so the list must first stand on the combo's element.
    // Unlike _clGetPropValeur(), this read can therefore move the list.
    if (m_pclListe->nGetValeurPosition() != m_llSelection)
        m_pclListe->SetValeurPosition(static_cast<long>(m_llSelection));
    m_pclListe->xGet_PropValeurAffichee(pclResultat, pstProp);
}

// ---------------------------------------------------------------------------
// Entering, leaving and user changes

bool CChampCombo::_bExecuteEvenement(int nEvenement) {
    // The code run may destroy the combo. clTient holds it for the duration of the call, and a
    // false result tells the caller to return without touching any member.
    CTientChamp clTient(this);
    ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(nEvenement));
    return !clTient.bSeulReste();
}

bool CChampCombo::bAccepteEntreeFromSaisie(int nCause) {
    // The flag stops the entry code from running a second time when entering is asked again while
    // it runs. Cause 6 is accepted without running it.
    if (nCause == 6 || m_bEntreeEnCours) return true;
    CTientChamp clTient(this);
    m_bEntreeEnCours = 1;
    const bool b = _bExecuteCodeEntree();
    // This test comes before the flag is lowered, because the entry code may have left clTient as
    // the only holder of the combo.
    if (clTient.bSeulReste()) return false;
    m_bEntreeEnCours = 0;
    return b;
}

bool CChampCombo::_vbAccepteEntree(int nCause) {
    if (!CChamp::_vbAccepteEntree(nCause)) return false;
    if (nCause == 6 || m_bEntreeEnCours) return true;
    if (CSaisie* pcl = m_bAvecSaisie ? pclGetPartieSaisie() : nullptr) {
        // The edit part's own check asks the combo back: entering is then
        // accepted while this one runs.
        m_bEntreeEnCours = 1;
        const bool b = pcl->_vbAccepteEntree(nCause);
        // The flag must be lowered before bAccepteEntreeFromSaisie() is called, which would
        // otherwise accept at once without running the combo's entry code.
        m_bEntreeEnCours = 0;
        if (!b) return false;
    }
    return bAccepteEntreeFromSaisie(nCause);
}

// The tests that need no search come first: the edit text must have been modified and new-value
// code must exist, looked up in the combo's own IVM or else the application's. Without a list
// part, any modified text counts as new.
bool CChampCombo::_bPcodeNouvelleValeurAExecuter() {
    CSaisie* pclSaisie = m_bAvecSaisie ? pclGetPartieSaisie() : nullptr;
    if (!pclSaisie || !pclSaisie->bGetModifie()) return false;
    IVM* piVM = piGetVM();
    if (!piVM && gpclExe) piVM = gpclExe->piGetVM();
    if (!piVM || !piVM->bCodeExiste(qwGetID(), EVE_NOUVELLE_VALEUR, nullptr)) return false;
    // A text that is one of the elements is no new value.
    return !m_pclListe || m_pclListe->nListeCherche(clTexteAffiche(*pclSaisie), RECHERCHE_SAISIE, 0) < 0;
}

// Leaving takes several agreements in order: the combo's exit code, the base class, the edit part,
// then the new-value code. The first refusal ends it, and the input is saved only after all have
// accepted. With cause 1 the edit part and the new-value code are skipped.
bool CChampCombo::bAccepteSortieEx(unsigned nCause) {
    CTientChamp clTient(this);
    if (!_bExecuteCodeSortie() || clTient.bSeulReste()) return false;
    if (!CChamp::_vbAccepteSortie()) return false;
    if (nCause != 1 && m_bAvecSaisie) {
        if (CSaisie* pcl = pclGetPartieSaisie())
            if (!pcl->bAccepteSortieEx(1) || clTient.bSeulReste()) return false;
        if (_bPcodeNouvelleValeurAExecuter()) {
            // The new-value code may ask for input to resume on a control:
            // the exit is then refused. What was asked before it comes back
            // otherwise.
            CObjetAPCodeOBJ* pclReprise = gpclExe ? gpclExe->pclGetLastObjetRepriseSaisie() : nullptr;
            const int nCmdReprise = gpclExe ? gpclExe->nGetLastCmdRepriseSaisie() : 0;
            // Emptied before the code runs, so that any object found afterwards was set by that
            // code and not by an earlier request.
            if (gpclExe) gpclExe->SetLastParamRepriseSaisie(nullptr, 0);
            if (!_bExecuteEvenement(EVE_NOUVELLE_VALEUR)) return false;
            if (gpclExe && gpclExe->pclGetLastObjetRepriseSaisie()) return false;
            if (gpclExe) gpclExe->SetLastParamRepriseSaisie(pclReprise, nCmdReprise);
        }
    }
    _FaaSauveSaisieGestionSortie();
    return true;
}

bool CChampCombo::_vbAccepteSortie() { return bAccepteSortieEx(0); }

void CChampCombo::_NotifieFenetre() {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    // The window is told only while it and the combo are both alive, and not for a combo that
    // belongs to a table.
    if (pclFen && pclFen->bVivant() && bVivant() && !bEstComboTable()) pclFen->onModifChampFen(this, 1);
}

void CChampCombo::onModifSaisieByUser() {
    // The change is measured with its modification code.
    CTelemetrieObj clTelemetrie;
    clTelemetrie.DebutEveEtTrt(this, TLM_CHANGEMENT_TEXTE, 0, EVE_MODIFICATION);
    // The list is aligned with the text before the modification code runs, so that code reads a
    // selection that matches the text. Assisted input comes after and may complete the text from a
    // matching element.
    _SaisieVersListe();
    // A typed character completes from the elements.
    CSaisie* pclSaisie = pclGetPartieSaisie();
    if (m_bSaisieAssistee && pclSaisie && pclSaisie->bGetCaractereTape()) _GestionSaisieAssitee();
    SetModifie(1);
    _AvantExecCodeModif();
    m_bInPcodeDeModif = 1;
    const bool bSurvit = _bExecuteEvenement(EVE_MODIFICATION);
    // The measure ends before the survival test because clTelemetrie is a local object; it is
    // closed even if the modification code destroyed the combo.
    clTelemetrie.Fin();
    if (!bSurvit) return;
    m_bInPcodeDeModif = 0;
    _NotifieFenetre();
}

// Reason 1 is not the click reason, so a saved edit text is kept on this path.
void CChampCombo::onModifListeByUser() { onModifListeByUser(m_pclListe, 1); }

void CChampCombo::onModifListeByUser(CChampListe*, int nRaison) {
    CTelemetrieObj clTelemetrie;
    const long nLigne = m_pclListe ? m_pclListe->nGetSafeValeurPosition() : -1;
    // The line is reported counting from 1: position 0 is sent as 1, and no position as 0.
    clTelemetrie.DebutEveEtTrt(this, TLM_CHOIX_LISTE, static_cast<int32_t>(nLigne + 1), EVE_SELECTION_LIGNE);
    // A line chosen with a click drops the saved edit text.
    if (nRaison == 2) m_bValSaisieSauvee = 0;
    // The combo must take the list's new position before the selection code runs, or that code
    // would read the former value.
    RecupValeurListe();
    _PostModifListeByUser();
    clTelemetrie.Fin();
}

void CChampCombo::_PostModifListeByUser() {
    SetModifie(1);
    m_bInPcodeDeModif = 1;
    // If the combo did not survive, the flag is not lowered and the window is not told, since both
    // would use the combo's members.
    if (!_bExecuteEvenement(EVE_SELECTION_LIGNE)) return;
    m_bInPcodeDeModif = 0;
    _NotifieFenetre();
}

// ---------------------------------------------------------------------------
// The list part's style

void CChampListe::SetStyleDeCombo(CStyleListe* pclStyle) {
    // A null style leaves the present one in place. The same style is refused as well, so that no
    // second reference is taken on it.
    if (!pclStyle || m_pclStyle == pclStyle) return;
    // The new style is referenced before the old one is released, so it stays alive even if
    // releasing the old one drops other references to it.
    pclStyle->AddRef();
    DeleteStyle();
    m_pclStyle = pclStyle;
}
