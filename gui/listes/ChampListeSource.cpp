// Where a list's rows come from outside: rows the direct access delivers,
// the display code of rows run later, the application's loop over the rows
// (nested loops, the trace of the virtual machine told of each step), the
// memory lines filled from a data file or a query, the properties naming
// the browsed file and items, the reset of the value and the small
// questions of dynamic-object sources.
#include <algorithm>
#include <memory>
#include <new>
#include <cwchar>
#include <wchar.h>
#include <string>

#include "base/abi/IDescriptionRequeteKL.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/ITraceVM.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "gui/lien/LienGeneralise.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/ChampListeDestRemplissage.h"
#include "gui/listes/LigneListe.h"
#include "gui/style/StyleListe.h"
#include "gui/listes/ElemListe.h"
#include "gui/listes/IChampListe.h"
#include "gui/listes/QueryExecution.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace source_liste {

// Raised when the engine has no usable context, and also the fallback of LeveErreurMoteurListe
// when the engine fails but reports code 0.
constexpr int ERR_SANS_CONTEXTE = 10039;
// Source kinds whose browsed item is dropped when a memory list is filled.
constexpr int TYPE_SOURCE_SANS_CLE_1 = 55;
constexpr int TYPE_SOURCE_SANS_CLE_2 = 59;
// The largest block of rows reserved at once for a dynamic-object fill.
constexpr int RESERVE_MAX_MOSA = 100000;

// A null text becomes an empty one, so the result can go straight to wcscmp or a std::wstring,
// neither of which accepts null. The pointer comes from the string itself and must not be used
// once that string is changed or destroyed.
const wchar_t* pszDe(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

// The text of a property value (empty when it has none).
CTString sTexteValeur(const CAny& clValeur) {
    // The conversion is given clTravail as a working value, so the text it returns is set into s
    // while clTravail still exists.
    CAny clTravail;
    int nOk = 0;
    CTString s;
    s.Set(pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk));
    return s;
}

// The engine's last error raised as the caller's failure (the code alone
// when the engine keeps no error object).
[[noreturn]] void LeveErreurMoteurListe(const CMoteurNQ& clMoteur, int nDefaut) {
    // The engine's own error object is preferred, then its numeric code, then the caller's
    // default. With no error object and a last code of 0, a caller passing 10039 gets an exception
    // carrying 10039.
    CXError clErreur(KLL_pstGetMyModuleInfo());
    if (clMoteur.bCopieDerniereErreur(&clErreur) && clErreur.bEstErreur()) throw clErreur;
    const int nCode = clMoteur.nDerniereErreur();
    throw _CXErrorModule<1>(nCode != 0 ? nCode : nDefaut);
}

}  // namespace source_liste

using namespace source_liste;

// ---------------------------------------------------------------------------
// Rows delivered by the direct access (memory modes)

long CChampListe::nListeAjouteOuInsereDataFromAccesDirect(void* pData, int32_t hPosNQ, int64_t llPosMosa,
                                                          long nLigne) {
    // With 5 rows, nLigne 2 puts the new row at index 2 and moves the old rows 2 to 4 one place
    // down, while -1, 5 or 9 appends it at index 5. The function takes over pData, even when it
    // throws.
    const long nNb = static_cast<long>(m_tabElem.size());
    // An insertion place outside the rows appends.
    const bool bAjout = nLigne < 0 || nLigne >= nNb;
    const long nCible = bAjout ? nNb : nLigne;
    // Read before the row is added: on an append, nCible is the index the automatic-entry row
    // holds now, and afterwards that index belongs to the new data row.
    const bool bSaisieAutoSelectionnee = vbLigneSaisieAuto(nCible) && bIsSelected(nCible);
    // The count, the size of the lines and the cached total height describe the list before the
    // change. They have to be taken ahead of the insertion because the update calls below are
    // given the old figures; -1 stands for a total height that was not valid.
    const long nAncien = nListeOccurrence();
    const double dAncienneTaille = _dTailleLignes();
    const int nTotalAvant = m_clCacheHauteur.bEstValide() ? m_clCacheHauteur.nGetHauteur() : -1;
    STElemListe st;
    st.pData = pData;
    st.nPosFichier = hPosNQ;
    st.dwFlags = STElemListe::AFFICHAGE_A_EXECUTER;
    st.llPosObjet = llPosMosa;
    try {
        // The reservation is inside the try block, so running out of memory here frees pData in
        // the same way as a failed insertion.
        _ReserveUneLigne();
        if (bAjout)
            m_tabElem.push_back(st);
        else
            m_tabElem.insert(m_tabElem.begin() + nCible, st);
    } catch (...) {
        // The data is the row's only once stored; the positions stay the
        // caller's.
        _vLibereData(pData, 0);
        throw;
    }
    // This flag covers the whole list. _bExecuteToutLesPCodesDAffichageDeLigne returns at once
    // while it is 0, so without it the mark just set on the row would not be looked at by that
    // pass.
    m_bPCodeAffAExecuter = 1;
    // The cached total height grows with a plain one-column list's row.
    if (m_nNbColonne <= 1 && !bMultiColonneZR() && !vbAvecRupture())
        _vMAjCacheHauteurTotaleApresAjoutLigne(nCible, nTotalHauteurCumulable(nCible, nTotalAvant));
    else
        m_clCacheHauteur.SetInvalide();
    m_llNbLigne = static_cast<int64_t>(m_tabElem.size());
    // The argument is the last row whose index did not change, so an insertion at 2 passes 1. A
    // plain append moves no row, except a selected automatic-entry row that stood at nCible and is
    // now one further down.
    if (!bAjout || bSaisieAutoSelectionnee) _ScrollDownSelected(nCible - 1);
    _UpdateListeOccurrence(bAjout ? 0x10400 : 0x400, nAncien, dAncienneTaille);
    _vonModifContenuLigne(nCible, -1, 0x88);
    // The display code runs now for a row the user sees (or that a break
    // above shows, or whose height may change the first rows shown).
    if (!m_bPCodeAffEnCours) {
        bool bExecute = vbIsLigneVisible(nCible, 0) || (vbAvecRupture() && nCible > 0 && vbIsLigneVisible(nCible - 1, 0));
        if (!bExecute && m_bDeplacementAuPixel && _vbHauteurLigneDiverse()) {
            const int64_t nLignes = static_cast<int64_t>(m_tabElem.size());
            if (nLignes >= 3 && nLignes < _nvGetLimitMaxScrollAuPixelPrecis()) {
                // With a default height of 20 the limit is 40, so a first or second row of 45
                // makes the display code run at once even though the new row is not visible.
                const int nDouble = 2 * nHauteurDefautLigne();
                bExecute = nDouble < nHauteurLigne(0) || nDouble < nHauteurLigne(1);
            }
        }
        if (bExecute) {
            // While this is set, a row added by the display code itself comes back through this
            // function without starting its own code; it keeps its AFFICHAGE_A_EXECUTER mark for
            // later. The flag is lowered by a destructor so that an exception thrown by the
            // display code cannot leave it raised and block later rows.
            m_bPCodeAffEnCours = 1;
            struct CFin {
                int32_t& b;
                ~CFin() { b = 0; }
            } clFin{m_bPCodeAffEnCours};
            _vbExecutePCodeAffichage(nCible);
        }
    }
    return nCible;
}

// Ownership of pData passes to the list whatever the index: it is either stored in the row or
// freed. The row keeps its record position, object position and flags.
void CChampListe::vListeModifieDataFromAccesDirect(long nLigne, void* pData) {
    if (nLigne < 0 || nLigne >= static_cast<long>(m_tabElem.size())) {
        // No row to take it: the new block is freed.
        _vLibereData(pData, 0);
        return;
    }
    STElemListe& st = m_tabElem[static_cast<size_t>(nLigne)];
    // The new block is stored before the old one is freed, so the row does not point at freed
    // memory while _vLibereData runs.
    void* pAncien = st.pData;
    st.pData = pData;
    _vLibereData(pAncien, 0);
    _vonModifContenuLigne(nLigne, -1, 0);
}

// The position is set to -1 before the index is checked, so a caller that ignores the result still
// reads -1 for a row that does not exist. True means that the row exists, not that it has a
// record: a row without one also gives -1.
bool CChampListe::bGetPosNQElement(long nLigne, int32_t* phPosition) {
    if (phPosition) *phPosition = -1;
    if (nLigne < 0 || nLigne >= static_cast<long>(m_tabElem.size())) return false;
    if (phPosition) *phPosition = m_tabElem[static_cast<size_t>(nLigne)].nPosFichier;
    return true;
}

// Same contract as bGetPosNQElement, for the object position. Callers that go on to use the
// element also treat 0 as no element.
bool CChampListe::bGetPosMosaElement(long nLigne, int64_t* pllPosition) {
    if (pllPosition) *pllPosition = -1;
    if (nLigne < 0 || nLigne >= static_cast<long>(m_tabElem.size())) return false;
    if (pllPosition) *pllPosition = m_tabElem[static_cast<size_t>(nLigne)].llPosObjet;
    return true;
}

int CChampListe::_nCalculeNbElementCache() {
    return _vnCalculeNbElementCache(static_cast<int>(nGetNbVisibleMemePartiel()), nGetPosPremierVisible());
}

bool CChampListe::_bCacheSynchroAvecListe() {
    long nPremier = nGetPosPremierVisible();
    if (bUseValSpecialUser() && nPremier > 0) --nPremier;
    return m_clAccesDirect.llGetPremierCache() == nPremier && m_clAccesDirect.nGetNbCache() == _nCalculeNbElementCache();
}

long CChampListe::_nGetPosFocusSavedAccesDirect() {
    const int64_t ll = m_clAccesDirect.rclGetFocus().llGetNumLigne();
    if (ll < 0) return static_cast<long>(ll);
    return static_cast<long>(ll + (bUseValSpecialUser() ? 1 : 0));
}

void CChampListe::_ForcePosFocusIntoValidPosition() {
    const long nNb = llListeOccurrence();
    // With 5 rows a focus on row 7 moves to row 4; with no rows it becomes -1, which ends the work
    // just below.
    if (m_llLigneFocus >= nNb) m_llLigneFocus = nNb > 0 ? nNb - 1 : -1;
    if (!bAccesDirect() || m_llLigneFocus < 0) return;
    const long nFocus = static_cast<long>(m_llLigneFocus);
    const bool bHorsFichier = vbLigneVirtuelle(nFocus) || vbLigneSaisieAuto(nFocus);
    // Virtual and automatic-entry rows have no record in the file, so the focus saved by the
    // direct access is cleared first. The saved line is read after this step and reflects the
    // clearing.
    if (bHorsFichier) _vDonnePosFocusCacheFichier(-1, 0);
    const int64_t llSauve = m_clAccesDirect.rclGetFocus().llGetNumLigne();
    // A focus already saved on a real line is left alone. Without one, the list's focus is handed
    // over if its line is in the cache or the row lies outside the file; otherwise -1 is passed,
    // as the cache holds no record for that row.
    if (llSauve == -1 || (llSauve == -2 && bUseValSpecialUser())) {
        const bool bDansCache = m_clAccesDirect.bLigneInCache(_llLigneFichierDe(nFocus));
        _vDonnePosFocusCacheFichier(bDansCache || bHorsFichier ? nFocus : -1, 0);
    }
}

// nOption chooses the range: 0 the visible rows, partly visible ones included, 1 the rows whose
// data is held, 2 the whole list, 3 the cache, 4 the rows up to the last displayable one. Both
// bounds returned are inclusive: a first visible row of 10 with 8 visible gives [10, 18), returned
// as 10 and 17. An empty range comes back with its end one below its start, so loops must test
// first <= last.
STPlageLigne CChampListe::stGetPlagePoutTouteLigne(unsigned nOption) {
    // Worked as a half-open range [first, end), given back with its last row.
    long nPremier = 0, nFin = 0;
    const long nNb = llListeOccurrence();
    const long nPremierCache = static_cast<long>(m_clAccesDirect.llGetPremierCache());
    // 0x400 is a modifier and not a range, so it is masked out before the choice and tested after
    // it.
    switch (nOption & ~0x400u) {
        case 0:
            if (nNb > 0) {
                nPremier = nGetPosPremierVisible();
                // At least one row is counted even when the view reports none visible, and the end
                // does not pass the row count.
                nFin = std::min<long>(nNb, nPremier + std::max<long>(1, nGetNbVisibleMemePartiel()));
            }
            break;
        case 1:
            if (bAccesDirect()) {
                nPremier = nPremierCache;
                nFin = nPremierCache + m_clAccesDirect.nGetNbCache();
            } else {
                nFin = nNb;
            }
            break;
        case 2:
            nFin = nNb;
            break;
        case 3:
            nPremier = nPremierCache;
            nFin = nPremierCache + m_clAccesDirect.nGetNbCache();
            break;
        case 4:
            nPremier = nGetPosPremierVisible();
            nFin = nPremier + static_cast<long>(m_clCalcLigneVisible.nGetPosDernierAffichable()) + 1;
            break;
        default:
            break;
    }
    // During an entry, an empty list asked with 0x400 gives the single row 0 instead of an empty
    // range, so that the row being typed is covered.
    if ((nOption & 0x400) && nFin == 0 && vbEnSaisie()) nFin = 1;
    // A first visible row past the end would give a reversed range: with 5 rows and a first
    // visible row of 8, the end 5 is raised to 8 and the result is the empty range 8 to 7.
    if (nFin < nPremier) nFin = nPremier;
    return STPlageLigne{nPremier, nFin - 1};
}

// ---------------------------------------------------------------------------
// Deferred display code

void CChampListe::SetPCodeAffStillToExec(long nLigne, bool b) {
    // The mark is kept on the cached value in direct access and on the memory row otherwise. A row
    // that is in neither place is ignored without an error, which lets ListeAffiche_Memoire call
    // this for every index of the list.
    if (nLigne < 0 || vbLigneSaisieAuto(nLigne)) return;
    STElemListe* pst = nullptr;
    if (bAccesDirect())
        pst = m_clAccesDirect.pstGetValLigne(_llLigneFichierDe(nLigne));
    else if (nLigne < static_cast<long>(m_tabElem.size()))
        pst = &m_tabElem[static_cast<size_t>(nLigne)];
    if (!pst) return;
    if (b) {
        pst->dwFlags |= STElemListe::AFFICHAGE_A_EXECUTER;
        m_bPCodeAffAExecuter = 1;
    } else {
        // The list-wide flag is left raised here because other rows may still be waiting for their
        // code.
        pst->dwFlags &= ~STElemListe::AFFICHAGE_A_EXECUTER;
    }
}

// Direct access answers false even for a cached line that carries the mark, so the passes over
// waiting rows concern memory rows alone. During an entry nothing is reported as waiting either.
bool CChampListe::bPCodeAffStillToExec(long nLigne) {
    if (bAccesDirect() || vbEnSaisie() || nLigne < 0 || nLigne >= llListeOccurrence()) return false;
    if (vbLigneSaisieAuto(nLigne) || nLigne >= static_cast<long>(m_tabElem.size())) return false;
    return (m_tabElem[static_cast<size_t>(nLigne)].dwFlags & STElemListe::AFFICHAGE_A_EXECUTER) != 0;
}

// The display code is not run here: the rows are marked as waiting and a repaint is asked for if
// the control is alive.
void CChampListe::ListeAffiche_Memoire() {
    const long nNb = llListeOccurrence();
    for (long n = 0; n < nNb; ++n) SetPCodeAffStillToExec(n, true);
    if (bVivant()) Invalidate(nullptr, 0);
}

bool CChampListe::_bExecuteToutLesPCodesDAffichageDeLigne(unsigned nOptions) {
    if (bAccesDirect()) return true;
    // Refused before the list-wide flag is touched, so the rows still waiting can be handled by a
    // call made after the entry ends.
    if (vbEnSaisie()) return false;
    if (!CObjetAPCodeOBJ::bPCodeEstUtilise(static_cast<eID_FEN_TRAITEMENT>(EVE_AFFICHAGE_LIGNE_LISTE), 0) || !m_bPCodeAffAExecuter)
        return true;
    // Lowered before the rows are run and not after: display code that adds or marks a row raises
    // it again, and clearing it at the end would lose that request.
    m_bPCodeAffAExecuter = 0;
    return _bExecuteToutLesPCodesDAffichageDeLigneRange(0, llListeOccurrence(), nOptions);
}

bool CChampListe::_bExecuteToutLesPCodesDAffichageDeLigneRange(long nPremier, long nFin, unsigned) {
    if (bAccesDirect() || vbEnSaisie() ||
        !CObjetAPCodeOBJ::bPCodeEstUtilise(static_cast<eID_FEN_TRAITEMENT>(EVE_AFFICHAGE_LIGNE_LISTE), 0))
        return true;
    // The range is half-open: 2 and 5 cover rows 2, 3 and 4. Rows whose code has already run are
    // stepped over, and the first failure stops the walk with false, leaving the later rows
    // marked.
    if (nPremier < 0) nPremier = 0;
    // Display code may delete rows: the bound is read on each turn.
    for (long n = nPremier; n < nFin && n < static_cast<long>(m_tabElem.size()); ++n)
        if (bPCodeAffStillToExec(n) && !_vbExecutePCodeAffichage(n)) return false;
    return true;
}

// ---------------------------------------------------------------------------
// The application's loop over the rows

void CChampListe::_EnvoieEvenementTraceParcours(int nEvenement) {
    // A loop runs the same with or without a trace: if the virtual machine or its trace is
    // missing, nothing is sent. A control without a name is reported with an empty one.
    IVM* piVM = piGetVM();
    ITraceVM* piTrace = piVM ? piVM->piGetTrace() : nullptr;
    if (!piTrace) return;
    const wchar_t* pszNom = pszGetName() ? pszGetName() : L"";
    piTrace->EnvoieEvenement(pszNom, nEvenement, pszNom, vpszGetNomFichierParcourt());
}

// The single entry point of a loop. A caller that asked for TP_PREMIER has to finish with TP_FIN,
// even when a read answered false, because that is what restores the file position, the cache and
// any outer loop.
bool CChampListe::bParcourtExterne(int eType) {
    switch (eType) {
        case TP_PREMIER:
            _EnvoieEvenementTraceParcours(ITraceVM::EVENEMENT_PARCOURS_PREMIER);
            return _bParcourtExterne_LitPremier();
        case TP_SUIVANT:
            _EnvoieEvenementTraceParcours(ITraceVM::EVENEMENT_PARCOURS_SUIVANT);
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

bool CChampListe::_bParcourtExterne_LitPremier() {
    // A loop inside a loop: the outer one is kept and comes back at its end.
    if (m_llPosParcours >= 0) {
        // The row and the saved file position are pushed as a pair, since each nested loop has its
        // own position to give back. If the outer loop is on row 3, the stack receives 3 and the
        // inner loop starts again from 0.
        m_tabPileParcours.emplace_back(m_llPosParcours, m_llPosNQParcours);
        m_llPosParcours = -1;
        m_llPosNQParcours = -1;
    }
    // On this early return m_llPosParcours is still -1 while an outer loop may already be on the
    // stack. The TP_FIN that follows takes the first branch of _vParcourtExterne_Term and brings
    // it back.
    if (eGetModeAccesDonnees() != TAD_ACCES_DIRECT && nListeOccurrence() <= 0) return false;
    if (bAccesDirect()) {
        if (m_sFichierParcouru.nTaille() == 0) return false;
        // Set before the read so that, if the first record cannot be read, _vParcourtExterne_Term
        // sees a running loop and undoes the three steps below. With -1 it would just pop the
        // stack and leave the extra cache element and the saved position behind.
        m_llPosParcours = 0;
        m_llPosNQParcours = m_clAccesDirect.hSauvePositionNQ(true);
        // The loop works in one extra cache element, with the displayed ones scrolled down to make
        // room. _vParcourtExterne_Term scrolls back up and removes the last element, so the two
        // functions must stay symmetrical.
        m_clAccesDirect.AjouteElementVideCache(1);
        m_clAccesDirect.ScrollCacheDown();
        if (!m_clAccesDirect.bLitPremier(0, nullptr)) {
            _vParcourtExterne_Term();
            return false;
        }
    }
    m_llPosParcours = 0;
    m_clCacheHauteur.SetInvalide();
    return true;
}

// A false answer leaves the loop open on its current row: with 5 memory rows and a position of 4,
// the test 4 + 1 >= 5 fails the step and the position stays 4. In direct access the end is decided
// by the read and not by the row count.
bool CChampListe::_vbParcourtExterne_LitSuivant() {
    if (m_llPosParcours < 0) return false;
    if (bAccesDirect()) {
        if (!m_clAccesDirect.bLitSuivantAt(0)) return false;
    } else if (m_llPosParcours + 1 >= nListeOccurrence()) {
        return false;
    }
    ++m_llPosParcours;
    return true;
}

bool CChampListe::_bParcourtExterne_LitPrecedent() {
    // Covers both the first row and the -1 of a loop that is not running, so the position cannot
    // be brought below 0 here.
    if (m_llPosParcours <= 0) return false;
    if (bAccesDirect() && !m_clAccesDirect.bLitPrecedentAt(0)) return false;
    --m_llPosParcours;
    return true;
}

void CChampListe::_vParcourtExterne_Term() {
    // Reached when the inner loop did not start, for example on an empty list. There is no cache
    // or file position to undo, but the outer loop pushed by _bParcourtExterne_LitPremier has to
    // be resumed.
    if (m_llPosParcours < 0) {
        // Nothing runs; an outer loop may still wait on the stack.
        if (!m_tabPileParcours.empty()) {
            m_llPosParcours = m_tabPileParcours.back().first;
            m_llPosNQParcours = m_tabPileParcours.back().second;
            m_tabPileParcours.pop_back();
        }
        return;
    }
    bool bFocusSurParcouru = false;
    if (bAccesDirect() && !m_clAccesDirect.bCacheIsEmpty()) {
        m_clAccesDirect.ScrollCacheUp(0);
        m_clAccesDirect.SupprimeDernierElementCache();
        // Worked out while m_llPosParcours still holds the last row of the loop, and after the
        // cache has scrolled back. With a user special value the loop position 4 is row 5 of the
        // list, and the focus saved by the direct access must name that same row.
        bFocusSurParcouru = m_llLigneFocus >= 0 && m_llLigneFocus == m_llPosParcours + (bUseValSpecialUser() ? 1 : 0) &&
                            m_llLigneFocus == _nGetPosFocusSavedAccesDirect();
        m_clAccesDirect.ResyncPosSelectSaved();
    }
    if (m_llPosNQParcours >= 0) {
        // The position saved at the start is given back once, then forgotten, so a later end of
        // loop does not move the file again.
        m_clAccesDirect.bRetourPositionNQ(static_cast<int32_t>(m_llPosNQParcours));
        m_llPosNQParcours = -1;
    }
    m_llPosParcours = -1;
    m_clCacheHauteur.SetInvalide();
    // Done after the position is back to -1, so the cache is resized and the focus given again
    // with no loop marked as running.
    if (bFocusSurParcouru) {
        _bUpdateTailleCache(0);
        DonneFocusElement(static_cast<long>(m_llLigneFocus), 2);
    }
    // The outer loop comes back last, once everything belonging to the inner one has been undone
    // with the inner values.
    if (!m_tabPileParcours.empty()) {
        m_llPosParcours = m_tabPileParcours.back().first;
        m_llPosNQParcours = m_tabPileParcours.back().second;
        m_tabPileParcours.pop_back();
    }
}

// ---------------------------------------------------------------------------
// Filling the memory lines from a data file or a query

void CChampListe::_xInitPourRemplissageMemParFic(INQContextExtended* piContexte, const wchar_t* pszNom, bool bRequete) {
    CMoteurNQ clMoteur(piContexte);
    if (!clMoteur) throw _CXErrorModule<1>(source_liste::ERR_SANS_CONTEXTE);
    const wchar_t* pszSource = pszNom ? pszNom : L"";
    // A file is read along the browsed item; a query in its own order.
    const CQueryExecution clExecution(pszSource, bRequete ? L"" : pszDe(m_sRubriqueParcourue), false, 0, nullptr);
    // The source is prepared before its name is stored, so a file or query the engine refuses
    // raises an error and leaves the list's browsed name unchanged.
    if (!clMoteur.bPrepareSource(&clExecution)) LeveErreurMoteurListe(clMoteur, source_liste::ERR_SANS_CONTEXTE);
    _vSetFichierParcourt(pszSource);
    const CDescriptionFichierNQ clDescription = clMoteur.DescriptionFichier(pszSource);
    if (!clDescription) {
        // A missing description is an error for a file. For a query it is accepted: the engine's
        // error is cleared and the displayed and browsed items stay as they were.
        if (!bRequete) LeveErreurMoteurListe(clMoteur, source_liste::ERR_SANS_CONTEXTE);
        clMoteur.bEffaceErreur();
        return;
    }
    _vxInitRubAffPourRemplissageMemParFic(clDescription.pi());
    const int nType = clMoteur.nTypeFichier(pszSource);
    if (nType == TYPE_SOURCE_SANS_CLE_1 || nType == TYPE_SOURCE_SANS_CLE_2) m_sRubriqueParcourue.Set(L"");
    // The browsed item survives only if the source has an item of that name or knows it as a
    // composite key. A name left over from another file is emptied, and the records are then read
    // without an item.
    if (m_sRubriqueParcourue.nTaille() != 0 && clDescription.nRubrique(m_sRubriqueParcourue.pszGet()) < 0 &&
        !clMoteur.bEstCleComposee(pszSource, m_sRubriqueParcourue.pszGet()))
        m_sRubriqueParcourue.Set(L"");
    clMoteur.bEffaceErreur();
}

// In nOptions, 1 says that the source is a query and 2 keeps the lines already there, so 3 appends
// the records of a query. An nMax of 0 sets no limit.
void CChampListe::_RemplirTableMemAvecFichier(INQContextExtended* piContexte, int nMax, unsigned nOptions) {
    if (!piContexte) return;
    if (!(nOptions & 2)) {
        // The offset is saved around the deletion so that refilling the list does not change it.
        const int nDecalage = m_nDecalageH;
        ListeSupprimeTout();
        m_nDecalageH = nDecalage;
    }
    _bAjouteEnregFichier(piContexte, nMax, true, (nOptions & 1) != 0);
    UpdateListeOccurrence(0);
}

namespace source_liste {

// How a reading of records into the lines ended.
enum class EFinLecture { MAXIMUM, FIN_DES_ENREGISTREMENTS, AJOUT_RATE };

// Reads the records of the source (a file along the item, from its first
// record or from the current one; a query in its own order) and adds each
// as a line, up to nMax when it is not 0. A query's read is closed at the
// end of its records.
EFinLecture eAjouteEnregs(CChampListe& clListe, INQContextExtended* piContexte, const wchar_t* pszSource,
                          const wchar_t* pszRubrique, int nMax, bool bDepuisPremier, bool bRequete) {
    // The three endings are kept apart because the callers ask different questions:
    // _bAjouteEnregFichier tests for the maximum, xAjouteEnregFichier for a failed addition.
    CMoteurNQ clMoteur(piContexte);
    if (!clMoteur) return EFinLecture::FIN_DES_ENREGISTREMENTS;
    const wchar_t* pszItem = bRequete ? L"" : pszRubrique;
    auto bLit = [&](bool bPremier) {
        const bool bFait = bPremier ? clMoteur.bLitPremier(pszSource, pszItem, CMoteurNQ::PARCOURS)
                                    : clMoteur.bLitSuivant(pszSource, pszItem, CMoteurNQ::PARCOURS);
        // A read counts as a record only if it succeeded and the engine is not past the end of the
        // source.
        return bFait && !clMoteur.bEnDehors(pszSource);
    };
    int nLus = 0;
    // A query starts with a first read whatever bDepuisPremier says. For a file with
    // bDepuisPremier false, the opening call is already bLitSuivant, so reading goes on from the
    // engine's present position.
    for (bool bDansFichier = bLit(bDepuisPremier || bRequete); bDansFichier; bDansFichier = bLit(false)) {
        if (!clListe._vxAjouteEnregCourantFichier(piContexte, bRequete ? 1 : 0)) {
            clMoteur.bEffaceErreur();
            return EFinLecture::AJOUT_RATE;
        }
        ++nLus;
        // Tested after the addition: with nMax 2, two lines are added and the function leaves with
        // the engine still on the second record. A source of exactly two records therefore also
        // ends as MAXIMUM, since no further read is tried.
        if (nMax != 0 && nLus >= nMax) return EFinLecture::MAXIMUM;
    }
    if (bRequete) clMoteur.bFinParcours(pszSource);
    clMoteur.bEffaceErreur();
    return EFinLecture::FIN_DES_ENREGISTREMENTS;
}

}  // namespace source_liste

bool CChampListe::_bAjouteEnregFichier(INQContextExtended* piContexte, int nMax, bool bDepuisPremier, bool bRequete) {
    // The names are copied so that the pointers used throughout the reading stay good even if
    // adding a record changes the list's own strings.
    const std::wstring sSource = vpszGetNomFichierParcourt();
    const std::wstring sRubrique = pszDe(m_sRubriqueParcourue);
    // True means that nMax was reached and records may remain. With nMax 0 the answer is false,
    // even when all the records were added.
    return eAjouteEnregs(*this, piContexte, sSource.c_str(), sRubrique.c_str(), nMax, bDepuisPremier, bRequete) ==
           EFinLecture::MAXIMUM;
}

bool CChampListe::xAjouteEnregFichier(const wchar_t* pszFichier, const wchar_t* pszAffichee,
                                      const wchar_t* pszParcourue, const wchar_t* pszMemorisee) {
    INQContextExtended* piContexte = vpclGetNQContext();
    if (!piContexte) throw _CXErrorModule<1>(source_liste::ERR_SANS_CONTEXTE);
    // A null argument keeps the present property, while an empty text replaces it. The file name
    // is set before the items because the default displayed item, a few lines below, is taken from
    // the source.
    if (pszFichier) _vSetFichierParcourt(pszFichier);
    if (pszAffichee) m_sRubriqueAffichee.Set(pszAffichee);
    if (pszParcourue) m_sRubriqueParcourue.Set(pszParcourue);
    if (pszMemorisee) m_sRubriqueMemorisee.Set(pszMemorisee);
    if (m_sRubriqueAffichee.nTaille() == 0) m_sRubriqueAffichee.Set(_sPremiereRubrique(piContexte).c_str());
    // The old count and size are read before the first record is added, because
    // _UpdateListeOccurrence needs the state from before the change.
    const long nAncien = nListeOccurrence();
    const double dAncienneTaille = _dTailleLignes();
    const std::wstring sFichier = pszDe(m_sFichierParcouru);
    const std::wstring sRubrique = pszDe(m_sRubriqueParcourue);
    // Every record, until one cannot be added.
    const bool bResultat = eAjouteEnregs(*this, piContexte, sFichier.c_str(), sRubrique.c_str(), 0, true, false) !=
                           EFinLecture::AJOUT_RATE;
    _UpdateListeOccurrence(1, nAncien, dAncienneTaille);
    if (bVivant()) Invalidate(nullptr, 0);
    return bResultat;
}

// ---------------------------------------------------------------------------
// Browse properties

void CChampListe::_vSetFichierParcourt(const wchar_t* pszNom) {
    // The old name is copied first because the pointer may lead into a string changed just below.
    // The query's substitute name is cleared before the new name is read, otherwise the substitute
    // of the previous source could be reported as the new name.
    CTString sAncien;
    sAncien.Set(vpszGetNomFichierParcourt());
    m_sFichierParcouru.Set(pszNom ? pszNom : L"");
    m_sNomSubstitutRequete.Set(L"");
    CTString sNouveau;
    sNouveau.Set(vpszGetNomFichierParcourt());
    _vCorrigeApresMAJFichierParcours(sAncien.pszGet(), sNouveau.pszGet());
}

void CChampListe::_vxInitRubAffPourRemplissageMemParFic(INQDataSourceDescription* piDescription) {
    const wchar_t* pszPremiere = piDescription && piDescription->vnGetNbRubrique() > 0
                                     ? piDescription->vpszGetNomRubrique(0)
                                     : nullptr;
    m_sRubriqueAffichee.Set(pszPremiere ? pszPremiere : L"");
}

void CChampListe::_vCorrigeApresMAJFichierParcours(const wchar_t* pszAncien, const wchar_t* pszNouveau) {
    const wchar_t* pszA = pszAncien ? pszAncien : L"";
    const wchar_t* pszN = pszNouveau ? pszNouveau : L"";
    // The direct access learns the new name for any source kind, but not before the control is
    // alive. The bindings below are changed for dynamic-object sources alone, and not in edit
    // mode.
    if (bVivant()) m_clAccesDirect.SetNomFichierParcourt(pszN);
    if (!vbSourceMosa() || bModeEdition()) return;
    // Both bindings of a dynamic-object source follow the new name (their
    // texts name the variable without its marks), and a memorised item
    // named as the source too.
    auto pszVariable = [](const wchar_t* psz) {
        // One leading '@' is removed, then one leading ':', so "@:tabClients", ":tabClients" and
        // "tabClients" all give "tabClients".
        if (psz[0] == L'@') ++psz;
        return psz[0] == L':' ? psz + 1 : psz;
    };
    if (m_pclLienMosaAffiche) m_pclLienMosaAffiche->ChangeFichierParcourt(pszVariable(pszA), pszVariable(pszN), this);
    if (m_pclLienMosaMemorise)
        m_pclLienMosaMemorise->ChangeFichierParcourt(pszVariable(pszA), pszVariable(pszN), this);
    // The comparison is made on the full names, marks included and case respected. A memorised
    // item that names something other than the old source is kept.
    if (m_sRubriqueMemorisee.nTaille() != 0 && std::wcscmp(pszDe(m_sRubriqueMemorisee), pszA) == 0)
        m_sRubriqueMemorisee.Set(pszN);
}

void CChampListe::_xRazParcourtFichierSurSetPropFichierParcouru(unsigned) {
    if (eGetModeAccesDonnees() == TAD_MEMOIRE || !bVivant()) return;
    CTString sRubriqueFiltre;
    // A filter the application has just set on the file brings its own item, which must become the
    // browsed item before the restart that follows.
    if (m_clAccesDirect.bFiltreNQExterneRecent(&sRubriqueFiltre) && sRubriqueFiltre.nTaille() != 0)
        _SetRubParcourt(sRubriqueFiltre.pszGet());
    CXError clErreur(KLL_pstGetMyModuleInfo());
    // A failed restart raises an error only if the engine supplied one, and in edit mode it is
    // passed over so that the property can still be set.
    if (!RazParcourtFichier(0x41, &clErreur) && clErreur.bEstErreur() && !bModeEdition()) throw clErreur;
}

void CChampListe::xSet_PropFichierParcouru(const CAny& clValeur, const STProp*) {
    const CTString s = sTexteValeur(clValeur);
    _vSetFichierParcourt(pszDe(s));
    _xRazParcourtFichierSurSetPropFichierParcouru(1);
}

void CChampListe::xGet_PropFichierParcouru(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, pszDe(m_sFichierParcouru));
}

bool CChampListe::_vbChangeCleParcourt(const wchar_t* pszRubrique, bool bCroissant, unsigned nOptions,
                                       CXError* pclErreur) {
    const wchar_t* pszNouvelle = pszRubrique ? pszRubrique : L"";
    // With 0x10 the filter follows the new item. Without it, an empty filter item is fixed to the
    // item browsed until now, which must happen before that item is replaced: going from NAME to
    // CITY leaves the filter on NAME and the browsing on CITY.
    if (nOptions & 0x10)
        m_sRubriqueFiltre.Set(pszNouvelle);
    else if (m_sRubriqueFiltre.nTaille() == 0)
        m_sRubriqueFiltre.Set(pszDe(m_sRubriqueParcourue));
    const bool bMeme = vbParcourCroissant() == bCroissant && wcscasecmp(pszDe(m_sRubriqueParcourue), pszNouvelle) == 0;
    // Item names are compared without regard to case. The same item in the same direction costs no
    // restart unless 0x20 forces one, though the filter item above may already have changed.
    if (bMeme && !(nOptions & 0x20)) return true;
    m_sRubriqueParcourue.Set(pszNouvelle);
    SetParcoursCroissant(bCroissant);
    if (!bVivant() || eGetModeAccesDonnees() == TAD_MEMOIRE) return true;
    // Options 0x90, as passed by xSet_PropRubriqueParcourue, give 0x10 | 1 = 0x11, then 0x15
    // because 0x100 is absent, then 0x55 because 0x80 is present.
    unsigned nRaz = 0x10 | ((nOptions & 0x40) ? 3u : 1u);
    if (!(nOptions & 0x100)) nRaz |= 4;
    if (nOptions & 0x80) nRaz |= 0x40;
    return RazParcourtFichier(nRaz, pclErreur);
}

void CChampListe::xSet_PropRubriqueParcourue(const CAny& clValeur, const STProp*) {
    const CTString s = sTexteValeur(clValeur);
    const wchar_t* pszRubrique = pszDe(s);
    // A leading '-' asks for descending order and is not part of the name: "-NAME" browses NAME
    // backwards. xGet_PropRubriqueParcourue puts the sign back, so a value that was read can be
    // set again.
    const bool bCroissant = pszRubrique[0] != L'-';
    if (!bCroissant) ++pszRubrique;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    if (!_vbChangeCleParcourt(pszRubrique, bCroissant, 0x90, &clErreur)) throw clErreur;
    // The application's filter met by the restart is read here, and dropped.
    CTString sVu;
    m_clAccesDirect.bFiltreNQExterneRecent(&sVu);
}

void CChampListe::xGet_PropRubriqueParcourue(CAny* pclResultat, const STProp*) {
    std::wstring s = vbParcourCroissant() ? L"" : L"-";
    s += pszDe(m_sRubriqueParcourue);
    SetCAnyTexte(pclResultat, s.c_str());
}

void CChampListe::xSet_PropRubriqueAffichee(const CAny& clValeur, const STProp*) {
    const CTString s = sTexteValeur(clValeur);
    m_sRubriqueAffichee.Set(pszDe(s));
    if (bVivant() && eGetModeAccesDonnees() != TAD_MEMOIRE) RazParcourtFichier(1);
}

void CChampListe::xGet_PropRubriqueAffichee(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, pszDe(m_sRubriqueAffichee));
}

void CChampListe::xSet_PropRubriqueMemorisee(const CAny& clValeur, const STProp*) {
    const CTString s = sTexteValeur(clValeur);
    m_sRubriqueMemorisee.Set(pszDe(s));
}

void CChampListe::xGet_PropRubriqueMemorisee(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, pszDe(m_sRubriqueMemorisee));
}

void CChampListe::xSet_PropFiltre(const CAny& clValeur, const STProp*) {
    _SetFiltre(clValeur);
    if (eGetModeAccesDonnees() != TAD_MEMOIRE && bVivant()) RazParcourtFichier(1);
}

void CChampListe::xGet_PropFiltre(CAny* pclResultat, const STProp*) {
    if (!pclResultat) return;
    const CAny& clFiltre = m_clAccesDirect.clGetFiltre();
    // A filter's text comes back as a plain text value; no filter as "".
    if (clFiltre.nGetTypeCode() == 0 || clFiltre.nGetTypeCode() == ANYTYPE_KLDSTRW ||
        clFiltre.nGetTypeCode() == ANYTYPE_KLPSTRW || clFiltre.nGetTypeCode() == ANYTYPE_KLDSTRA) {
        const CTString s = sTexteValeur(clFiltre);
        SetCAnyTexte(pclResultat, pszDe(s));
        return;
    }
    *pclResultat = clFiltre;
}

void CChampListe::xSet_PropParcourtAuto(const CAny& clValeur, const STProp*) {
    // The field holds the opposite of the property: setting true stores 0, and the getter inverts
    // it again.
    m_bSansParcoursAuto = bGetBOOLFromCAny(clValeur) ? 0 : 1;
}

void CChampListe::xGet_PropParcourtAuto(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bSansParcoursAuto == 0);
}

// Null covers all the cases where the source cannot be used as a language query: no virtual
// machine, no source name, no query of that name, or a query the engine cannot prepare.
IDescriptionRequeteKL* CChampListe::piPrepareSiNomSourceDeDonneesEstReqKL() {
    IVM* piVM = piGetVM();
    if (!piVM || m_sFichierParcouru.nTaille() == 0) return nullptr;
    IDescriptionRequeteKL* piRequete = piVM->piGetDescriptionRequete(m_sFichierParcouru.pszGet());
    if (!piRequete) return nullptr;
    CMoteurNQ clMoteur(vpclGetNQContext());
    const CQueryExecution clExecution(m_sFichierParcouru.pszGet(), pszDe(m_sRubriqueParcourue), false, 0, piRequete);
    if (!clMoteur || !clMoteur.bPrepareSource(&clExecution)) {
        clMoteur.bEffaceErreur();
        return nullptr;
    }
    const wchar_t* pszEffectif = piRequete->vpszGetNomEffectif();
    if (pszEffectif && *pszEffectif) {
        CTString sAncien;
        // m_sFichierParcouru keeps the query's own name and only the substitute changes. The old
        // name is copied before that, because it is needed to tell the bindings what to rename.
        sAncien.Set(vpszGetNomFichierParcourt());
        m_sNomSubstitutRequete.Set(pszEffectif);
        CTString sNouveau;
        sNouveau.Set(pszEffectif);
        _vCorrigeApresMAJFichierParcours(sAncien.pszGet(), sNouveau.pszGet());
    }
    return piRequete;
}

// ---------------------------------------------------------------------------
// Reset of the value

bool CChampListe::vbResetValue(int nOptions) {
    if (nOptions & 1) {
        _InitAvecContenu(pszDe(m_sContenuInitial), 1);
        if (eGetModeAccesDonnees() != TAD_MEMOIRE) RazParcourtFichier(1);
    }
    // A single-selection list whose value is its index, with rows and no initial value, goes back
    // to row 1 instead of taking the base class's reset. Index values count from 1, so this is the
    // first row.
    if (llListeOccurrence() > 0 && bSelectionUserAutorisee() && !bMultiSelection() && bLaValeurEstLIndice() &&
        rclGetValeurInitiale().nGetTypeCode() == 0 && !bEstDDCombo()) {
        CAny clUn;
        SetCAnyEntier(&clUn, 1);
        xSet_PropValeur(clUn, nullptr);
        return true;
    }
    return CChamp::vbResetValue(nOptions);
}

// ---------------------------------------------------------------------------
// Dynamic-object sources

bool CChampListe::vbLienMosaSimple() {
    if (m_sRubriqueMemorisee.nTaille() != 0) return false;
    // Once bound, the binding tells; before, a link naming one member of
    // the element is simple.
    if (m_bLienMosaAfficheLie && m_pclLienMosaAffiche) return m_pclLienMosaAffiche->bLienMosaSimple();
    // Before binding, the text alone decides: "name" or an empty item is simple, "address.city" is
    // not, because of the dot. A memorised item rules out a simple link in the test above.
    return m_sRubriqueAffichee.nTaille() == 0 || std::wcschr(pszDe(m_sRubriqueAffichee), L'.') == nullptr;
}

// The deletion is placed where LienGeneralise.h is included: deleting a type that is merely
// declared would not run its destructor.
void CChampListe::STLibereLienMosa::operator()(CLienGeneralise* p) const { delete p; }

namespace source_liste {

// The source's name as the bindings know it (without its '@').
const wchar_t* pszSourceLien(const CTString& sFichier) {
    // Only the '@' is dropped and a ':' stays, unlike the names given to ChangeFichierParcourt.
    // The result points into sFichier.
    const wchar_t* psz = pszDe(sFichier);
    return psz[0] == L'@' ? psz + 1 : psz;
}

// Binds a link to the member the item names within the source; an empty
// item binds nothing (true, *pbLie false).
bool bLieMosa(std::unique_ptr<CLienGeneralise, CChampListe::STLibereLienMosa>& pclLien, CChampListe& clListe,
              const CTString& sRubrique, IObjetBase* piSource, CXError* pclErreur, bool* pbLie) {
    *pbLie = false;
    // There are three outcomes: false after a failure, true with *pbLie false when there is
    // nothing to bind, and true with *pbLie true. In the last case alone the caller has to call
    // TermApresRemplissageMosa.
    const CTString sTexte = sTexteLienMosa(sRubrique);
    if (sTexte.nTaille() == 0) return true;
    if (!pclLien) pclLien.reset(new CLienGeneralise());
    pclLien->SetRubriqueAffichage(clListe.sGetFichierParcouru().pszGet(), &clListe, sTexte.pszGet());
    if (!pclLien->bInitLienAvantRemplissageMosa(piSource, &clListe, pszSourceLien(clListe.sGetFichierParcouru()),
                                                pclErreur)) {
        // A link that failed to bind is closed here, since the caller sees *pbLie still false and
        // will not do it.
        pclLien->TermApresRemplissageMosa();
        return false;
    }
    *pbLie = true;
    return true;
}

// A language object of the row for a copy through a binding: its
// interface (one reference) or null.
IObjetAPCodeOBJ* piObjetLigne(CChampListe* pclListe, int64_t llLigne) {
    // The caller must call vRelease on the interface. Lack of memory becomes a null result; other
    // exceptions pass through.
    CLigneListe* pclLigne = nullptr;
    try {
        pclLigne = new CLigneListe(pclListe, llLigne);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // The interface holds its own reference; the creation's goes now.
    IObjetAPCodeOBJ* pi = pclLigne->PIGetObjetAPCodeOBJ();
    // Released after the interface has taken its own reference; the other way round the count
    // could reach zero and destroy the object first.
    static_cast<CObjet*>(pclLigne)->nRelease();
    return pi;
}

}  // namespace source_liste

bool CChampListe::vbInitAvantRemplissageMosa(IObjetBase* piSource, CXError* pclErreur) {
    // A collection tells its count: the rows are reserved at once rather
    // than grown step by step (no more than the list may hold, nor a block
    // larger than a hundred thousand rows for a count that may be wrong).
    if (piSource && m_tabElem.empty()) {
        int n = 0;
        if (IObjetCollection* pi = piSource->vpiGetIObjetCollection())
            n = pi->vnGetNbElementCollection(nullptr, nullptr);
        else if (IObjetCollectionCle* piCle = piSource->vpiGetIObjetCollectionCle())
            n = piCle->vnGetNbElementCollectionCle(nullptr, nullptr);
        // The smallest of the three wins: a collection announcing 250000 elements reserves at most
        // 100000 rows, and fewer if the list's own limit is lower. A count of 0 or less reserves
        // nothing.
        n = std::min({n, vnGetMaxNbEnregALire(), RESERVE_MAX_MOSA});
        if (n > 0) m_tabElem.reserve(static_cast<size_t>(n));
    }
    // Bindings left from an earlier fill are closed before the links are bound to the new source.
    vTermApresRemplissageMosa();
    // The displayed item, else the browsed one; no member: the rows are
    // empty and nothing can be written back.
    const CTString& sAffichee = m_sRubriqueAffichee.nTaille() != 0 ? m_sRubriqueAffichee : m_sRubriqueParcourue;
    bool bLie = false;
    if (!bLieMosa(m_pclLienMosaAffiche, *this, sAffichee, piSource, pclErreur, &bLie)) return false;
    m_bLienMosaAfficheLie = bLie ? 1 : 0;
    if (m_sRubriqueMemorisee.nTaille() != 0) {
        // If this second binding fails, the displayed one remains bound with its flag at 1. It is
        // closed by the next vTermApresRemplissageMosa, so that call is due after a failure too.
        if (!bLieMosa(m_pclLienMosaMemorise, *this, m_sRubriqueMemorisee, piSource, pclErreur, &bLie)) return false;
        m_bLienMosaMemoriseLie = bLie ? 1 : 0;
    }
    return true;
}

void CChampListe::vTermApresRemplissageMosa() {
    // The flags decide which links are open, so a second call does nothing. The link objects
    // themselves are kept and bound again by the next fill.
    if (m_bLienMosaAfficheLie && m_pclLienMosaAffiche) m_pclLienMosaAffiche->TermApresRemplissageMosa();
    if (m_bLienMosaMemoriseLie && m_pclLienMosaMemorise) m_pclLienMosaMemorise->TermApresRemplissageMosa();
    m_bLienMosaAfficheLie = 0;
    m_bLienMosaMemoriseLie = 0;
}

bool CChampListe::vbLitDataMosa_Simple(CAny* pclValeurs, int nNbValeur, IObjetBase* piObjet, CXError* pclErreur) {
    // True here means that there is nothing to read by this path: a link that is not simple is
    // handled by vbLitDataMosa_Avance once the row exists. Only the first value of the array is
    // filled.
    if (!pclValeurs || nNbValeur < 1 || !m_bLienMosaAfficheLie || !vbLienMosaSimple()) return true;
    return m_pclLienMosaAffiche->bLitDataLienMosa_Simple(&pclValeurs[0], piObjet, pclErreur);
}

bool CChampListe::vbLitDataMosa_Avance(int64_t llLigne, IObjetBase* piObjet, CXError* pclErreur) {
    // Nothing bound here (a destination binding its own columns): nothing
    // more to read.
    if (vbLienMosaSimple() || (!m_bLienMosaAfficheLie && !m_bLienMosaMemoriseLie)) return true;
    // The copy goes through an object standing for the row, so the row must already be stored in
    // the list when this is called.
    if (llLigne < 0 || llLigne >= static_cast<int64_t>(m_tabElem.size())) return false;
    if (m_bLienMosaAfficheLie) {
        IObjetAPCodeOBJ* piLigne = piObjetLigne(this, llLigne);
        if (!piLigne) return false;
        const bool bCopie =
            m_pclLienMosaAffiche->rclGetCible().bSourceVersCibleObjetOBJ(piObjet, piLigne, pclErreur, 0);
        // The row object is released before the result is tested, so the failure path gives up its
        // reference too.
        piLigne->vRelease();
        // A member that could not reach the row fails the row as a failed
        // read of the memorised member does.
        if (!bCopie) return false;
    }
    return _bLitDataMosaRubMeme(llLigne, piObjet, pclErreur);
}

bool CChampListe::_bLitDataMosaRubMeme(int64_t llLigne, IObjetBase* piObjet, CXError* pclErreur) {
    // When the elements are saved by row, no value is stored now: bGetPropValeurMemoriseMosa reads
    // it from the element when asked. Otherwise the value is kept in the row's style, which is
    // created if the row has none.
    if (m_sRubriqueMemorisee.nTaille() == 0 || m_clAccesDirect.bObjetMosaSauveParLigne()) return true;
    if (!m_bLienMosaMemoriseLie || llLigne < 0 || llLigne >= static_cast<int64_t>(m_tabElem.size())) return false;
    CAny clValeur;
    if (!m_pclLienMosaMemorise->rclGetCible().bGetValeurSourceObjet(piObjet, &clValeur, pclErreur, 0)) return false;
    CStyleLigne* pclStyle = pclGetOrCreateStyleLigne(static_cast<long>(llLigne));
    if (!pclStyle) return false;
    pclStyle->SetValRubMemoriseeMosa(clValeur);
    return true;
}

bool CChampListe::vbEcritDataMosa(int64_t llLigne, IObjetBase* piObjet, CXError* pclErreur) {
    // Only through a link bound for this write (the list has a displayed
    // member), and only a row the list has.
    if (!m_bLienMosaAfficheLie || !piObjet || llLigne < 0 || llLigne >= static_cast<int64_t>(m_tabElem.size()))
        return false;
    const wchar_t* psz = pGetLigne(static_cast<long>(llLigne));
    // The row's text is written as a text value, and a row without text writes an empty one. Any
    // conversion to the member's own type is left to the binding.
    CAny clValeur;
    clValeur.__SetType(ANYTYPE_KLDSTRW, 0);
    clValeur.SetValueFromUNICODE(psz ? psz : L"");
    return m_pclLienMosaAffiche->rclGetCible().bSetValeurSourceObjet(piObjet, &clValeur, pclErreur, 0);
}

bool CChampListe::_bAffecteObjetSauveLigneMosa(int64_t llLigne, CXError* pclErreur) {
    int64_t hPosition = -1;
    // Having nothing to write back counts as success: elements not saved by row, a row outside the
    // list, or a position of -1 or 0.
    if (!m_clAccesDirect.bObjetMosaSauveParLigne() || !bGetPosMosaElement(static_cast<long>(llLigne), &hPosition) ||
        hPosition == -1 || hPosition == 0)
        return true;
    // The element given back, bound, written from the row, unbound and
    // released (the direct access's write-back of a modified row).
    return m_clAccesDirect._bModifieElementDansMosa(llLigne, pclErreur);
}

bool CChampListe::bGetPropValeurMemoriseMosa(int64_t llLigne, CAny* pclValeur, int) {
    if (llLigne < 0 || llLigne >= static_cast<int64_t>(m_tabElem.size())) return false;
    // The value lives in one of two places, matching _bLitDataMosaRubMeme: in the row's style, or
    // in the source element that the saved position leads back to.
    if (!m_clAccesDirect.bObjetMosaSauveParLigne()) {
        const CStyleLigne* pclStyle = m_tabElem[static_cast<size_t>(llLigne)].pclStyleLigne;
        return pclStyle && pclStyle->bGetValRubMemoriseeMosa(pclValeur);
    }
    int64_t hPosition = -1;
    if (m_sRubriqueMemorisee.nTaille() == 0 || !bGetPosMosaElement(static_cast<long>(llLigne), &hPosition) ||
        hPosition == -1 || hPosition == 0)
        return false;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    IObjetBase* piSource = m_clAccesDirect.piGetSourceParcourtMosa(&clErreur);
    if (!piSource) return false;
    IObjetBase* piElement = CAccesDirectGeneralise::piRetourPositionMosa(hPosition);
    // A binding of its own: a fill may hold the memorised one.
    std::unique_ptr<CLienGeneralise, STLibereLienMosa> pclLien;
    bool bLie = false;
    // An empty binding counts as a failure here, as there would be no member to read. When
    // bLieMosa itself fails, bLie stays false and the closing call below is skipped.
    bool b = bLieMosa(pclLien, *this, m_sRubriqueMemorisee, piSource, &clErreur, &bLie) && bLie;
    if (b) {
        CAny clValeur;
        b = pclLien->rclGetCible().bGetValeurSourceObjet(piElement, &clValeur, &clErreur, 0);
        // The caller's value is changed only after a successful read.
        if (b && pclValeur) *pclValeur = clValeur;
    }
    if (bLie) pclLien->TermApresRemplissageMosa();
    // The element and the source are released after the binding is closed, because the binding
    // works on both until then.
    if (piElement) piElement->vRelease();
    piSource->vRelease();
    return b;
}

IObjetBase* CChampListe::piGetObjetCourantMosa() {
    IObjetBase* pi = m_clAccesDirect.piGetObjetTest();
    // The caller receives a reference of its own and must release it; null means that there is no
    // current element.
    if (pi) pi->vAddRef();
    return pi;
}

bool CChampListe::bSourceMosaAvecRubMemorisee() {
    return m_clAccesDirect.bSourceMosa() && m_sRubriqueMemorisee.nTaille() != 0;
}

bool CChampListe::vbSauveObjetMosaParLignePreferable() {
    return m_clAccesDirect.bSourceMosa() && m_sFichierParcouru.nTaille() != 0;
}

bool CChampListe::bLigneMemSourceMosanSansLien(long nLigne) {
    if (!vbSourceMosa() && !bAccesMosa()) return false;
    // A row outside the memory rows, the automatic-entry row included, counts as having no link.
    // False is the answer when the source is not made of dynamic objects, so it does not by itself
    // prove that a link exists.
    if (vbLigneSaisieAuto(nLigne) || nLigne < 0 || nLigne >= static_cast<long>(m_tabElem.size())) return true;
    return m_tabElem[static_cast<size_t>(nLigne)].llPosObjet == -1;
}

bool CChampListe::bLigneMemSourceFichierSansLienFichier(long nLigne) {
    // The question makes sense only for memory lines filled from a file; the other modes answer
    // false before the row is looked at. In this mode a row without a stored record position, or
    // outside the list, answers true.
    if (eGetModeAccesDonnees() != TAD_FICHIER_MEMOIRE) return false;
    if (vbLigneSaisieAuto(nLigne) || nLigne < 0 || nLigne >= static_cast<long>(m_tabElem.size())) return true;
    return m_tabElem[static_cast<size_t>(nLigne)].nPosFichier == -1;
}
