// The table's small overrides: the selected cells' reset, the growing
// column, text helpers, the browsed file given as text, the X position of
// a control anchored on a row, the variable-row-height answer and the
// notices of column widths.
#include <cwchar>
#include <cwctype>
#include <exception>

#include "gui/champ/FenPrincipale.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

// Keeps the cell selection in two forms that must agree: the CELLULE_SELECTIONNEE bit in a cell's
// nInfo1 and the (row, column) pairs of m_tabCelluleSelection. Adding a cell sets the bit and
// appends the pair, the test reads the bit alone, and the reset follows the pairs to clear the
// bits, so its cost depends on the selected cells and not on the table's size. The other methods
// are short answers to the list and the window, computed on each call from the break blocks, the
// window state or the display order.
void CChampTable::vCelluleDeselectionneTout() {
    const int64_t nNb = CChampListe::llListeOccurrence();
    for (const STCelluleSelection& st : m_tabCelluleSelection) {
        // A pair may name a row that no longer exists; it is skipped here and dropped by the clear
        // below.
        if (st.nLigne < 0 || st.nLigne >= nNb) continue;
        STCellData* p = pGetDataLigne(st.nLigne);
        if (p && st.nCol >= 0 && st.nCol < s_nGetNbCellules(p)) p[st.nCol].nInfo1 &= ~CELLULE_SELECTIONNEE;
    }
    m_tabCelluleSelection.clear();
}

void CChampTable::_CelluleAjouteSelection(int64_t nLigne, int nCol) {
    STCellData* p = pGetDataLigne(nLigne);
    // The bit also guards against duplicates: adding the same cell twice leaves a single pair in
    // the list.
    if (!p || nCol < 0 || nCol >= s_nGetNbCellules(p) || (p[nCol].nInfo1 & CELLULE_SELECTIONNEE)) return;
    p[nCol].nInfo1 |= CELLULE_SELECTIONNEE;
    m_tabCelluleSelection.push_back({nLigne, nCol});
}

bool CChampTable::bCelluleSelectionnee(int64_t nLigne, int nCol) {
    STCellData* p = pGetDataLigne(nLigne);
    return p && nCol >= 0 && nCol < s_nGetNbCellules(p) && (p[nCol].nInfo1 & CELLULE_SELECTIONNEE) != 0;
}

void CChampTable::SetNumColGrowing(int nCol) {
    // -1 means no growing column. Any other number outside the existing columns is ignored and the
    // current choice stays.
    if (nCol == -1) {
        m_nNumColGrowing = -1;
        return;
    }
    if (nCol < 0 || nCol >= nGetNbColonneEtAttribut()) return;
    m_nNumColGrowing = nCol;
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampTable::_NotifieColLargeurChanged(int nDepuis) {
    // nDepuis is a display position, not a creation index; a negative one starts at the first
    // displayed column.
    for (size_t n = nDepuis < 0 ? 0 : static_cast<size_t>(nDepuis); n < m_tabOrdreAffichage.size(); ++n)
        if (CColonneDeTable* pcl = pclGetColonneSure(m_tabOrdreAffichage[n])) pcl->vOnLargeurChanged();
}

void CChampTable::_NotifieColPositionChanged(int nDepuis) {
    for (size_t n = nDepuis < 0 ? 0 : static_cast<size_t>(nDepuis); n < m_tabOrdreAffichage.size(); ++n)
        if (CColonneDeTable* pcl = pclGetColonneSure(m_tabOrdreAffichage[n])) pcl->vOnPositionChanged();
}

void CChampTable::_NotifieColPositionChangedSiPasVerrou(int nDepuis) {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    // While the main window's updates are locked the notice is dropped, not queued.
    if (pclFen && pclFen->bGetLockWindowUpdate()) return;
    _NotifieColPositionChanged(nDepuis);
}

bool CChampTable::vbTabStop(int) {
    const FEN_ETAT e = eGetState();
    return bGetTabStop() && bIsVisible() && e != FEN_GRISE && e != FEN_GRISE_4;
}

void CChampTable::vAjusteRectOuverturePopUp(CFenPrincipale* pclFen, int n, void* prc) {
    // While a row's entry code runs, the popup opens against the focused row. Without such a row
    // the caller's rectangle is left as it was.
    if (!m_bCodeEntreeLigneEnCours) {
        CChampListe::vAjusteRectOuverturePopUp(pclFen, n, prc);
        return;
    }
    const long nLigne = nGetLigneFocus();
    if (nLigne < 0 || !prc) return;
    *static_cast<tagRECT*>(prc) = rcGetRectLigne(nLigne);
}

void CChampTable::vGetListeTousLesChampsFils(CTTableauPtr<CChamp>& tabListe) {
    // Container columns hold no controls in this build (their records are
    // read and skipped): the break blocks' parts give the children.
    for (int i = 0, n = nGetNbRupture(); i < n; ++i) {
        CBlocRuptureZR* pcl = pclGetRupture(i);
        if (!pcl) continue;
        pcl->clGetHaut().ChampGetListeTousLesChampsFils(tabListe);
        pcl->clGetBas().ChampGetListeTousLesChampsFils(tabListe);
    }
}

bool CChampTable::vonInvalidateChamp(CChamp* pclFils, const tagRECT*, unsigned) {
    // The order of the tests matters: the child being redrawn gets its answer before the property
    // and row flags are looked at.
    if (pclFils && pclFils == m_pclChampEnRedessin) return true;
    if (vbInAttributVersPropChamp()) return false;
    if (m_bInvalidateLigneZR) return true;
    return bVivant() && bIsVisible();
}

bool CChampTable::_vbHauteurLigneDiverse() {
    return vbAvecRupture() || CChampListe::_vbHauteurLigneDiverse();
}

bool CChampTable::_bHautDeruptureToujoursVisible(int i) {
    // A break whose top is hidden counts neither as fixed nor as scrolling, so both searches below
    // can answer false for a table that has breaks.
    if (i < 0 || i >= nGetNbRupture()) return false;
    CBlocRuptureZR* pcl = pclGetRupture(i);
    return pcl && pcl->bHautVisible() && pcl->clGetHaut().bGetHautToujoursVisible();
}

bool CChampTable::_bHautRupureToujoursVisibleExiste() {
    for (int i = 0, n = nGetNbRupture(); i < n; ++i)
        if (_bHautDeruptureToujoursVisible(i)) return true;
    return false;
}

bool CChampTable::_bHautRupureScrollExiste() {
    for (int i = 0, n = nGetNbRupture(); i < n; ++i) {
        CBlocRuptureZR* pcl = pclGetRupture(i);
        if (pcl && pcl->bHautVisible() && !pcl->clGetHaut().bGetHautToujoursVisible()) return true;
    }
    return false;
}

bool CChampTable::vbEstFilsDirect(CChamp* pclChamp) {
    // The container itself must be a break part: a control nested deeper, in another container, is
    // no direct child.
    return pclChamp && dynamic_cast<CRuptureZR*>(pclChamp->pclGetConteneur()) != nullptr;
}

bool CChampTable::vbDesactiveFilsSiInactif(CChamp* pclFils) {
    // The search input of a column title stays usable.
    if (pclFils && pclFils == m_pclSaisieRechercheTitre) return false;
    return eGetState() != FEN_LECTURE_SEULE;
}

bool CChampTable::bQueDesChiffres(const wchar_t* pszTexte) {
    // Null and empty texts answer true. "120" passes; "-1" and "1.5" do not.
    for (const wchar_t* p = pszTexte; p && *p; ++p)
        if (*p < L'0' || *p > L'9') return false;
    return true;
}

namespace table_lignes {
// A text value's characters, null for other types (ChampTableLignes.cpp).
const wchar_t* pszTexteDe(const CAny& cl, CTString* psTravail);
}  // namespace table_lignes

namespace table_divers {
// A text value that starts (bGauche) or ends with a space becomes the
// trimmed text as a wide string, its no-value flags cleared.
void SansEspacesAny(CAny* pclValeur, bool bGauche) {
    CTString sTravail;
    const wchar_t* psz = table_lignes::pszTexteDe(*pclValeur, &sTravail);
    const size_t nLongueur = psz ? std::wcslen(psz) : 0;
    // The space tested is L' ' alone, at the one end asked for. A value without it keeps its type
    // and flags untouched. Trimming "  ab " on the left gives "ab ".
    if (nLongueur == 0 || psz[bGauche ? 0 : nLongueur - 1] != L' ') return;
    CTString sSans;
    if (bGauche) {
        while (*psz == L' ') ++psz;
        sSans.Set(psz);
    } else {
        sSans.Set(psz);
        sSans.SansEspace();
    }
    SetCAnyTexte(pclValeur, sSans.pszGet() ? sSans.pszGet() : L"");
    pclValeur->EffaceFlags();
}
}  // namespace table_divers

void CChampTable::_SansEspacesADroiteAny(CAny* pclValeur) { table_divers::SansEspacesAny(pclValeur, false); }

void CChampTable::_SansEspacesAGaucheAny(CAny* pclValeur) { table_divers::SansEspacesAny(pclValeur, true); }

bool CChampTable::vbSetLienAsText(const wchar_t* pszTexte, CXError*) {
    const wchar_t* psz = pszTexte ? pszTexte : L"";
    // The text is cut at its first dot: "CLIENT.NOM" gives "CLIENT", "CLIENT" stays whole, and
    // ".NOM" gives an empty name.
    const wchar_t* pszPoint = std::wcschr(psz, L'.');
    CTString s;
    if (pszPoint && pszPoint > psz)
        s.Set(psz, static_cast<unsigned long>(pszPoint - psz));
    else if (!pszPoint)
        s.Set(psz);
    m_sFichierParcouru.Set(s.pszGet() ? s.pszGet() : L"");
    return true;
}

void CChampTable::vGetPropXChampAncreSurLigne(CChamp* pclChamp, int64_t, CAny* pclValeur) {
    if (!pclChamp) return;
    try {
        // A property that throws gives an empty text, so the error does not reach the caller. The
        // row number is not used.
        pclChamp->xGetPropriete(8, pclValeur);
    } catch (const std::exception&) {
        SetCAnyTexte(pclValeur, L"");
    } catch (...) {
        // Property errors of the control are their own exception types.
        SetCAnyTexte(pclValeur, L"");
    }
}
