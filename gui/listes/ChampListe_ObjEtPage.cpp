// The row logic that the list box, the table and the looper share: row
// flags, hidden and collapsed rows and the displayable row numbers, the
// validation of the row indexes the language gives, the selection rules of
// every access mode, deletion with the selection put back, the sort
// callbacks, bringing a row into view, and the defaults of the hooks that
// the tables and loopers override.
//
// The direct-access object has no data file yet (AccesDirect.h): its window
// cache is what pstGetValLigne answers, and what it cannot do (positioning
// outside its window, selection bookkeeping of its own, reading in the
// background) answers "not possible" here.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <limits>

#include "base/errors/XError.h"
#include "base/platform/XMalloc.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/champ/TientChamp.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/IVueChampListe.h"
#include "gui/listes/LayoutManagerListe.h"
#include "gui/style/StyleListe.h"

namespace {
namespace objetpage_liste {

// The walk options: bits 2 and 4 skip the rows that are not displayable.
constexpr unsigned PARCOURS_AFFICHABLES = 0x6;
// The page walk and the plain step walk.
constexpr unsigned PARCOURS_PAGE = 0x11;
constexpr unsigned PARCOURS_PAS = 0x1;
// The view's selection states.
constexpr int VUE_SELECTIONNEE = 0;
constexpr int VUE_DESELECTIONNEE = 1;
// Freeing options: every element at once.
constexpr unsigned LIBERE_TOUT = 2;
// Deletion options: the height cache kept; the selection left as it is.
constexpr unsigned SUPPR_GARDE_CACHE_HAUTEUR = 4;
constexpr unsigned SUPPR_SANS_SELECTION = 8;
// Focus options of the deletion's save and restore.
constexpr unsigned FOCUS_SAUVE = 4;
constexpr unsigned FOCUS_RESTAURE = 1;
// Reading ahead in a file-in-memory list: this many pages.
constexpr long PAGES_LECTURE_AVANCE = 10;
constexpr double TOLERANCE_ZONE = 1e-6;

int nArgEntier(long n) {
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(n);
}

wchar_t* pszCopieModule(const wchar_t* psz) {
    const size_t n = std::wcslen(psz);
    auto* p = static_cast<wchar_t*>(XXMALLOC_pNew_((n + 1) * sizeof(wchar_t)));
    std::wmemcpy(p, psz, n + 1);
    return p;
}

}  // namespace objetpage_liste
}  // namespace

namespace opl = objetpage_liste;

// ---------------------------------------------------------------------------
// Elements and flags

bool CChampListe::bAccesMosa() const {
    if (m_eModeAcces == TAD_SOURCE_OBJET) return true;
    // The binding reads ":name" after an optional '@' as a language object.
    const wchar_t* psz = m_sFichierParcouru.pszGet();
    if (psz && psz[0] == L'@') ++psz;
    return m_eModeAcces != TAD_MEMOIRE && psz && psz[0] == L':';
}

uint32_t CChampListe::_dwGetLigneFlags(long nLigne) const {
    if (nLigne == -1) return 0;
    const STElemListe* pst = const_cast<CChampListe*>(this)->pstGetValLigne(nLigne);
    return pst ? pst->dwFlags : 0;
}

// ---------------------------------------------------------------------------
// Hidden and collapsed rows

bool CChampListe::bLigneEstInvisible(long nLigne) {
    if (!vbAvecLigneInvisibleOuRepliee() || nLigne == -1) return false;
    return (_dwGetLigneFlags(nLigne) & STElemListe::MASQUEE) != 0;
}

bool CChampListe::bLigneEstInvisibleOuRepliee(long nLigne) {
    if (!vbAvecLigneInvisibleOuRepliee() || nLigne == -1) return false;
    return (_dwGetLigneFlags(nLigne) & STElemListe::MASQUE_INVISIBLE_OU_REPLIEE) != 0;
}

bool CChampListe::bLigneEstInvisibleOuEntierementRepliee(long nLigne) {
    if (!m_bFlagsLigneActifs || nLigne == -1) return false;
    const uint32_t dw = _dwGetLigneFlags(nLigne);
    if (dw & STElemListe::MASQUEE) return vnGetHauteurLigneInvisible(nLigne) == 0;
    if (dw & STElemListe::REPLIEE) {
        // The first and last rows of a collapsed group keep a collapsed height.
        if (dw & (STElemListe::PREMIERE_GROUPE_REPLIE | STElemListe::DERNIERE_GROUPE_REPLIE))
            return vnGetHauteurLigneRepliee(nLigne) == 0;
        return true;
    }
    return false;
}

bool CChampListe::bLigneEstRepliee(long nLigne, bool* pbPremierGroupe, bool* pbDernierGroupe) {
    if (pbPremierGroupe) *pbPremierGroupe = false;
    if (pbDernierGroupe) *pbDernierGroupe = false;
    if (nLigne == -1 || !m_bFlagsLigneActifs) return false;
    const uint32_t dw = _dwGetLigneFlags(nLigne);
    if (!(dw & STElemListe::MASQUE_REPLIEE)) return false;
    if (pbPremierGroupe) *pbPremierGroupe = (dw & STElemListe::PREMIERE_GROUPE_REPLIE) != 0;
    if (pbDernierGroupe) *pbDernierGroupe = (dw & STElemListe::DERNIERE_GROUPE_REPLIE) != 0;
    return true;
}

bool CChampListe::_vbLigneEstInvisibleOuRepliee(long, const STElemListe& stElem) {
    return (stElem.dwFlags & STElemListe::MASQUEE) != 0;
}

long CChampListe::_nGetNbLigneInvisibleOuReplie(long nPremier, long nFin) {
    long n = 0;
    for (long l = std::max(0L, nPremier); l < nFin; ++l) {
        const STElemListe* pst = pstGetValLigne(l);
        if (!pst) break;
        if (_vbLigneEstInvisibleOuRepliee(l, *pst)) ++n;
    }
    return n;
}

long CChampListe::_nGetNumLigneInterneFromNumLigneVisible(long nVisible) {
    if (nVisible < 0) return nVisible;
    const long n = vnListeOccurrenceAvecTotaux();
    long nCompte = 0;
    for (long l = 0; l < n; ++l) {
        const STElemListe* pst = pstGetValLigne(l);
        if (!pst || _vbLigneEstInvisibleOuRepliee(l, *pst)) continue;
        if (nCompte == nVisible) return l;
        ++nCompte;
    }
    return n;
}

long CChampListe::_nGetNbLigneAffichableSansInvisibleOuReplie(long nPremier) {
    const int nHauteur = nGetHauteurZoneClient();
    if (nHauteur <= 0) return 0;
    const long nNb = llListeOccurrence();
    int64_t llSomme = 0;
    long nCompte = 0;
    long l = nPremier < 0 || nPremier >= nNb ? -1 : nPremier;
    while (llSomme < nHauteur) {
        int h = nHauteurLigne(l);
        if (l != -1) {
            if (bLigneEstInvisibleOuRepliee(l)) h = 0;
            if (bLigneEstRepliee(l)) h = vnGetHauteurLigneRepliee(l);
        } else if (h <= 0) {
            break;  // past the rows with no default height: nothing more fits
        }
        if (h > 0) {
            llSomme += h;
            ++nCompte;
        }
        if (l != -1) {
            // Past the last row the walk goes on with the default height.
            l = _vnGetNumLigneVisibleSuivante(l, opl::PARCOURS_PAGE);
            if (l >= nNb) l = -1;
        }
    }
    return nCompte;
}

long CChampListe::_vnGetNumLigneVisibleSuivante(long nLigne, unsigned nFlags) {
    if (!(nFlags & opl::PARCOURS_AFFICHABLES)) return nLigne + 1;
    const long nNb = llListeOccurrence();
    for (long l = std::max(nLigne + 1, 0L); l < nNb; ++l) {
        if (!(_dwGetLigneFlags(l) & STElemListe::NON_AFFICHABLE)) return l;
        if (bDerniereLigne(l)) return -1;
    }
    return -1;
}

long CChampListe::_vnGetNumLigneVisiblePrecedente(long nLigne, unsigned nFlags) {
    if (!(nFlags & opl::PARCOURS_AFFICHABLES)) return nLigne - 1;
    // At most nLigne rows down from nLigne - 1, never from past the rows.
    for (long l = std::min(nLigne - 1, static_cast<long>(llListeOccurrence()) - 1); l >= 0; --l)
        if (!(_dwGetLigneFlags(l) & STElemListe::NON_AFFICHABLE)) return l;
    return -1;
}

long CChampListe::_nGet1erLigneVisible_SelonPropVisible() {
    if (!m_bFlagsLigneActifs) return 0;
    const long nNb = llListeOccurrence();
    for (long l = 0; l < nNb; ++l)
        if (!(_dwGetLigneFlags(l) & STElemListe::MASQUEE)) return l;
    return -1;
}

long CChampListe::nCalculNbLigneVisibleDansIntervalle(long nPremier, long nFin) {
    long n = 0;
    for (long l = nPremier; l >= 0 && l < nFin; ++n) l = _vnGetNumLigneVisibleSuivante(l, opl::PARCOURS_PAS);
    return n;
}

long CChampListe::_vnGetPosListeFromAscenceurData(long nPosition) {
    if (vbAvecLigneInvisibleOuRepliee() && !_bDeplacementAuPixel(0) && nPosition > 0)
        nPosition = _nGetNumLigneInterneFromNumLigneVisible(nPosition);
    const long c = bMultiColonne() ? std::max(1, nGetNbColonneListe()) : 1;
    const long f = nGetPosPremierVisible();
    if (nPosition > f) return _vnGetNumLigneVisibleSuivante(nPosition - c, opl::PARCOURS_PAS);
    if (nPosition < f) return _vnGetNumLigneVisiblePrecedente(nPosition + c, opl::PARCOURS_PAS);
    return nPosition;
}

void CChampListe::vonChangeVisibiliteLigne(long nLigne) {
    const bool bDansParent = vbLigneDansParentDerouleR(nLigne);
    if (bDansParent) m_clCacheHauteur.SetInvalide();
    ActiveFlagsLigne();
    bool bStop = false;
    _UdpateElementVisible(0, &bStop, 4, nLigne);
    if (bIsSelected(nLigne)) ListeSelectMoinsNL(nLigne);
    if (bDansParent) {
        if (bVivant()) Invalidate(nullptr, 0);
        _vInvalideTotaux();
    }
}

bool CChampListe::vbIsLigneVisible(long nLigne, unsigned nOptions) {
    const long f = nGetPosPremierVisible();
    const long n = pclGetLayout() && pclGetScrollView() ? nGetNbVisibleMemePartiel() : nGetNbLignesVisibles();
    if (nOptions & 0x10) return f <= nLigne && nLigne <= f + n;
    if (!(nOptions & 2) || !pclGetLayout() || !pclGetScrollView()) return f <= nLigne && nLigne < f + n;
    if (nLigne < 0) return false;
    const STRectD rc = pclGetLayout()->vclGetRectFromLigne(nLigne, 0);
    if (rc.cx <= 0 || rc.cy <= 0) return false;
    const STRectD z = pclGetScrollView()->clGetRectZoneVisible();
    const double e = opl::TOLERANCE_ZONE;
    return rc.x >= z.x - e && rc.y >= z.y - e && rc.x + rc.cx <= z.x + z.cx + e && rc.y + rc.cy <= z.y + z.cy + e;
}

// ---------------------------------------------------------------------------
// Index validation

bool CChampListe::vbIsValidIndice(long nLigne, int nOperation, CXError* pclErreur) {
    const bool bErreurPossible = nOperation == OPS_DEFAUT || nOperation == OPS_SELECTION;
    if (bAccesDirect()) {
        if (vbLigneSaisieAuto(nLigne) || vbLigneVirtuelle(nLigne) || (m_llPosParcours >= 0 && nLigne == m_llPosParcours))
            return true;
        long nCache = nLigne;
        if (bUseValSpecialUser()) {
            if (nLigne == 0) return true;
            --nCache;
        }
        if (nCache >= 0 && m_clAccesDirect.pstGetValLigne(nCache)) return true;
        if (nOperation == OPS_RESTAURE_FOCUS || nOperation == OPS_SANS_HORS_CACHE) return false;
        // The direct-access object cannot position outside its window yet:
        // a row it does not hold is out of reach.
        if (nOperation == OPS_DEFAUT) {
            if (pclErreur)
                pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), OBJERR_LIGNE_HORS_FICHIER, opl::nArgEntier(nLigne + 1),
                                        pszGetNomKL());
            return false;
        }
    }
    if (m_eModeAcces == TAD_FICHIER_MEMOIRE && vbLectureTacheDeFondEnCours() && nOperation != OPS_RESTAURE_FOCUS &&
        nOperation != OPS_SANS_LECTURE && nLigne >= nListeOccurrence())
        FiniCalculOccurrence(nLigne);
    const long nNb = llListeOccurrence();
    if (nLigne >= 0 && nLigne < nNb) return true;
    if (pclErreur && bErreurPossible) {
        if (nNb == 0)
            pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), OBJERR_LISTE_VIDE, opl::nArgEntier(nLigne + 1), pszGetNomKL());
        else
            pclErreur->SetUserError(KLL_pstGetMyModuleInfo(),
                                    nOperation == OPS_DEFAUT ? OBJERR_NUM_OPTION_INVALIDE : OBJERR_NUM_VOLET_INVALIDE,
                                    opl::nArgEntier(nLigne + 1), pszGetNomKL(), opl::nArgEntier(nNb));
    }
    return false;
}

// ---------------------------------------------------------------------------
// Background reading

void CChampListe::FiniCalculOccurrence(long nLigne) {
    if (m_eModeAcces == TAD_MEMOIRE || !vbLectureTacheDeFondEnCours() || m_bDansFiniCalculOccurrence) return;
    struct Garde {
        int32_t& r;
        ~Garde() { r = 0; }
    } garde{m_bDansFiniCalculOccurrence};
    m_bDansFiniCalculOccurrence = 1;
    while (!(nLigne > 0 && nLigne < llListeOccurrence()) && bLectureEnTacheDeFond()) {
    }
}

void CChampListe::FiniCalculOccurrenceMaxHauteur(int nMax) {
    if (m_eModeAcces == TAD_MEMOIRE || !vbLectureTacheDeFondEnCours() || m_bDansFiniCalculOccurrence) return;
    // From inside a step (code run by the filters) no step runs: reading on
    // would never end.
    if (m_clAccesDirect.bOccupeHSurveille()) return;
    struct Garde {
        int32_t& r;
        ~Garde() { r = 0; }
    } garde{m_bDansFiniCalculOccurrence};
    m_bDansFiniCalculOccurrence = 1;
    CTientChamp clTenue(this);
    int64_t llSomme = 0;
    long nCompte = 0;
    for (;;) {
        for (const long n = nListeOccurrence(); nCompte < n && llSomme < nMax; ++nCompte)
            llSomme += nHauteurLigne(nCompte, 0);
        if (llSomme >= nMax || !bLectureEnTacheDeFond() || clTenue.bMort()) break;
    }
}

void CChampListe::ListePosition(long nLigne) {
    if (llListeOccurrence() == 0) return;
    // A programmed browse holds the position (no outer browse is saved).
    if (m_llPosParcours >= 0) return;
    if (m_eModeAcces != TAD_MEMOIRE && vbLectureTacheDeFondEnCours()) {
        const long nVisibles = nGetNbLignesVisibles();
        if (nLigne + nVisibles >= nListeOccurrence())
            FiniCalculOccurrence(m_eModeAcces == TAD_FICHIER_MEMOIRE ? nLigne + opl::PAGES_LECTURE_AVANCE * nVisibles : 0);
    }
    if (bVivant())
        AscenceurVaposAbsolue(nLigne);
    else
        _SetPosPremierVisibleAbsolu(std::max(0L, nLigne), 0, 0);
    _vScrollSiRuptureToujoursVisibleMasqueLigne(nLigne);
}

// ---------------------------------------------------------------------------
// Selection

namespace {
namespace objetpage_liste {
// A row held in the element array: not in direct access, neither the row
// still to be added nor the automatic-entry row.
bool bLigneMemoire(CChampListe& cl, long nLigne) {
    return !cl.bAccesDirect() && !cl.vbLigneVirtuelle(nLigne) && !cl.vbLigneSaisieAuto(nLigne);
}
}  // namespace objetpage_liste
}  // namespace

bool CChampListe::bIsSelected(long nLigne) const {
    if (nLigne < 0) return false;
    auto& cl = *const_cast<CChampListe*>(this);
    if (bAccesDirect() || cl.vbLigneVirtuelle(nLigne) || cl.vbLigneSaisieAuto(nLigne) || nLigne >= nGetNbElement())
        return std::find(m_tabSelection.begin(), m_tabSelection.end(), nLigne) != m_tabSelection.end();
    if (nLigne < llListeOccurrence())
        return (m_tabElem[static_cast<size_t>(nLigne)].dwFlags & STElemListe::SELECTIONNE) != 0;
    return false;
}

void CChampListe::_MarqueSelection(long nLigne, bool bSelectionne) {
    if (nLigne >= 0 && nLigne < nGetNbElement() && opl::bLigneMemoire(*this, nLigne)) {
        uint32_t& dw = m_tabElem[static_cast<size_t>(nLigne)].dwFlags;
        dw = bSelectionne ? (dw | STElemListe::SELECTIONNE) : (dw & ~STElemListe::SELECTIONNE);
    }
    if (IVueChampListe* pi = _piVueListe())
        pi->vonChangeSelection(nLigne, bSelectionne ? opl::VUE_SELECTIONNEE : opl::VUE_DESELECTIONNEE);
}

// The direct-access object's part of a selection: the row's cached record
// carries the selected bit. A row it does not hold cannot be selected.
namespace {
namespace objetpage_liste {
STElemListe* pstElementCacheSelection(CChampListe& cl, long nLigne) {
    if (cl.bUseValSpecialUser()) --nLigne;
    return nLigne < 0 ? nullptr : cl.rclGetAccesDirect().pstGetValLigne(nLigne);
}
}  // namespace objetpage_liste
}  // namespace

void CChampListe::ListeSelectPlusNL(long nLigne) {
    if (nLigne < 0 || !bMultiSelection() || !vbSelectionAutorisee() || bIsSelected(nLigne)) return;
    const bool bReelle = !vbLigneVirtuelle(nLigne) && !vbLigneSaisieAuto(nLigne);
    if (bAccesDirect() && bReelle) {
        if (!(bUseValSpecialUser() && nLigne == 0)) {
            STElemListe* pst = opl::pstElementCacheSelection(*this, nLigne);
            if (!pst) return;
            pst->dwFlags |= STElemListe::SELECTIONNE;
        }
        // The direct access keeps the selected row's record
        m_clAccesDirect.bOnListeSelectPlus(nLigne, 0, nullptr);
    } else if (bReelle && nLigne >= nGetNbElement()) {
        // A row the list does not have is not selected either.
        return;
    }
    m_tabSelection.push_back(nLigne);
    _MarqueSelection(nLigne, true);
}

void CChampListe::ListeSelectNL(long nLigne) {
    if (!vbSelectionAutorisee() || !vbIsValidIndice(nLigne, OPS_SELECTION, nullptr)) return;
    if (m_tabSelection.size() == 1 && m_tabSelection[0] == nLigne) return;
    ListeDeselectionneTout();
    m_tabSelection.push_back(nLigne);
    if (vbLigneVirtuelle(nLigne) || vbLigneSaisieAuto(nLigne)) return;
    if (bAccesDirect() && bMultiSelection() && !(bUseValSpecialUser() && nLigne == 0))
        if (STElemListe* pst = opl::pstElementCacheSelection(*this, nLigne)) {
            pst->dwFlags |= STElemListe::SELECTIONNE;
            // The direct access keeps the selected row's record
            m_clAccesDirect.bOnListeSelectPlus(nLigne, 0, nullptr);
        }
    // The row's bit, and the view's notice. The notice stays although the
    // single selection could do without it: the view's answer to it
    // (invalidating the row) is the only repaint of the newly selected row:
    // neither this function nor its callers (the user's selection, the
    // language's) invalidate that row otherwise, so without it the row
    // would keep looking unselected until something else repaints it.
    _MarqueSelection(nLigne, true);
}

void CChampListe::ListeSelectMoinsNL(long nLigne) {
    const auto it = std::find(m_tabSelection.begin(), m_tabSelection.end(), nLigne);
    if (it == m_tabSelection.end()) return;
    m_tabSelection.erase(it);
    if (bAccesDirect() && !vbLigneVirtuelle(nLigne) && !vbLigneSaisieAuto(nLigne))
        if (STElemListe* pst = opl::pstElementCacheSelection(*this, nLigne)) pst->dwFlags &= ~STElemListe::SELECTIONNE;
    // The direct access forgets the row's record
    if (bAccesDirect() && !vbLigneVirtuelle(nLigne) && !vbLigneSaisieAuto(nLigne)) m_clAccesDirect.OnListeSelectMoins(nLigne);
    _MarqueSelection(nLigne, false);
}

void CChampListe::ListeDeselectionneTout() {
    std::vector<int64_t> tab;
    tab.swap(m_tabSelection);
    for (const int64_t n : tab) {
        const long nLigne = static_cast<long>(n);
        if (bAccesDirect() && !vbLigneVirtuelle(nLigne) && !vbLigneSaisieAuto(nLigne))
            if (STElemListe* pst = opl::pstElementCacheSelection(*this, nLigne)) pst->dwFlags &= ~STElemListe::SELECTIONNE;
        _MarqueSelection(nLigne, false);
    }
    if (bAccesDirect()) m_clAccesDirect.OnListeDeselectionneTout();
}

void CChampListe::ListeSelectionneTout(unsigned nFlagsPlage) {
    const long nNb = llListeOccurrence();
    if (nNb <= 0 || !bMultiSelection()) return;
    ListeDeselectionneTout();
    // (Direct access: the window cache would be put on row 0 first; the
    // direct-access object cannot move outside its window yet.)
    const long nPremier = _nGet1erLigneVisible_SelonPropVisible();
    if (nPremier < 0) return;
    ListeSelectPlusNL(nPremier);
    SelectRangeTo(nNb - 1, nFlagsPlage);
}

void CChampListe::ListeSelectOuSelectPlus(long nLigne) {
    if (bMultiSelection())
        ListeSelectPlusNL(nLigne);
    else
        ListeSelectNL(nLigne);
}

void CChampListe::ListeSelectRetourPosition(long nLigne) {
    vOnRetourPositionAtLigne(nLigne);
    // (The direct-access object would position on the row's record; it
    // has no data file yet.)
}

long CChampListe::nGetValeurPosition() const {
    if (m_llPosParcours >= 0) return m_llPosParcours;
    if (m_bForceNumLigneCourante && m_llForceNumLigneCourante >= 0) return m_llForceNumLigneCourante;
    auto& cl = *const_cast<CChampListe*>(this);
    if (!cl.vbEnSaisie() && !m_tabSelection.empty() && m_tabSelection.front() != -1) return m_tabSelection.front();
    return m_llLigneFocus;
}

long CChampListe::nGetSafeValeurPosition() const {
    const long n = nGetValeurPosition();
    if (n == -1) return -1;
    const bool bForcee = m_bForceNumLigneCourante && m_llForceNumLigneCourante >= 0;
    if (n >= llListeOccurrence() && !bForcee) return -1;
    auto& cl = *const_cast<CChampListe*>(this);
    const bool bLigneUtilisateur = bAccesDirect() && cl.bUseValSpecialUser() && n == 0;
    if (!bLigneUtilisateur && !cl.pstGetValLigne(n) && !cl.vbLigneSaisieAuto(n)) return -1;
    return n;
}

// ---------------------------------------------------------------------------
// Deleting rows

bool CChampListe::ListeSupprimeNL(long nLigne, unsigned nFlags) {
    if (bAccesDirect() || nLigne < 0 || nLigne >= nGetNbElement()) return false;
    _vVideCacheTableCherche(2, nLigne);
    // A row filled from a dynamic object takes its element out of the source
    if (bAccesMosa()) {
        const int64_t hElement = m_tabElem[static_cast<size_t>(nLigne)].llPosObjet;
        m_clAccesDirect.onSupprimeElementARemporterDansSource(nLigne, hElement);
    }
    LibereElement(m_tabElem[static_cast<size_t>(nLigne)], nFlags);
    m_tabElem.erase(m_tabElem.begin() + nLigne);
    m_llNbLigne = static_cast<int64_t>(m_tabElem.size());
    if (!(nFlags & opl::SUPPR_GARDE_CACHE_HAUTEUR)) m_clCacheHauteur.SetInvalide();
    vInvalideCacheNbLigneVisibleAvantPremier();
    _SynchroFocusEtSelectionApresSuppression(nLigne, nFlags);
    UpdateListeOccurrence(1);
    // The view (made before the window too) takes back an empty band at the end.
    if (IVueChampListe* pi = _piVueListe()) pi->vOnSupprimeLigne(nLigne);
    return true;
}

void CChampListe::_SynchroFocusEtSelectionApresSuppression(long nLigne, unsigned nOptions) {
    if (m_llLigneFocus == nLigne)
        DonneFocusElement(-1, 0);
    else if (m_llLigneFocus > nLigne)
        --m_llLigneFocus;
    if (!(nOptions & opl::SUPPR_SANS_SELECTION)) _ScrollUpSelected(nLigne);
}

void CChampListe::_SauveInfoSelectionAvantSuppression(long nLigne, STInfoSauveSelection* pstInfo) {
    *pstInfo = STInfoSauveSelection{};
    pstInfo->bSelectionnee = bIsSelected(nLigne);
    if (pstInfo->bSelectionnee) ListeSelectMoinsNL(nLigne);
    pstInfo->bFocus = m_llLigneFocus >= 0 && m_llLigneFocus == nLigne;
    if (pstInfo->bFocus) {
        DonneFocusElement(-1, opl::FOCUS_SAUVE);
        long n = nLigne < llListeOccurrence() ? nLigne : nLigne - 1;
        if (n == -1) n = 0;
        pstInfo->llFocusARestaurer = n;
    }
    pstInfo->nNbSelection = static_cast<int32_t>(m_tabSelection.size());
}

void CChampListe::_RestoreInfoSelectionApresSuppression(const STInfoSauveSelection& stInfo) {
    if (!stInfo.bFocus) return;
    long n = -1;
    if (llListeOccurrence() > 0) {
        const long nSauve = static_cast<long>(stInfo.llFocusARestaurer);
        if (vbIsValidIndice(nSauve, OPS_RESTAURE_FOCUS))
            n = nSauve;
        else if (vbIsValidIndice(nSauve - 1, OPS_RESTAURE_FOCUS))
            n = nSauve - 1;
        else
            n = nGetPosPremierVisible();
    }
    DonneFocusElement(n, opl::FOCUS_RESTAURE);
    if (!stInfo.bSelectionnee || m_llLigneFocus < 0) return;
    // Other rows stayed selected: the focus row joins them; else it is the
    // selection alone.
    const long nFocus = static_cast<long>(m_llLigneFocus);
    if (bMultiSelection() && stInfo.nNbSelection > 0)
        ListeSelectPlusNL(nFocus);
    else
        ListeSelectNL(nFocus);
}

void CChampListe::ListeSupprimeAllSelected(bool bReselect) {
    const bool bAvaitSelection = !m_tabSelection.empty();
    const bool bFocusSelectionne = m_llLigneFocus >= 0 && bIsSelected(static_cast<long>(m_llLigneFocus));
    long nDernierTraite = -1;
    size_t i = m_tabSelection.size();
    while (i > 0) {
        i = std::min(i, m_tabSelection.size());
        if (i == 0) break;
        const size_t nAvant = m_tabSelection.size();
        const long nLigne = static_cast<long>(m_tabSelection[i - 1]);
        nDernierTraite = nLigne;
        if (vbLigneSaisieAuto(nLigne))
            ListeSelectMoinsNL(nLigne);
        else
            _vListeSupprimeRecursifSiBesoin(nLigne);
        // The new last entry when the selection shrank, else the one before.
        i = m_tabSelection.size() < nAvant ? m_tabSelection.size() : i - 1;
    }
    const long nNb = llListeOccurrence();
    if (!bReselect || !bAvaitSelection || nNb == 0 || nDernierTraite < 0) return;
    long n = nDernierTraite;
    if (n > nNb - 1) n = std::min(n - 1, nNb - 1);
    ListeSelectNL(n);
    if (bFocusSelectionne) DonneFocusElement(n, 0);
}

void CChampListe::LibereElementCache(STElemListe& stElem, unsigned nFlags) {
    // No window cache is active until the data binding: the element is ours.
    LibereElement(stElem, nFlags);
}

void* CChampListe::_vpCopieElementData(const void* pData) {
    return pData ? opl::pszCopieModule(static_cast<const wchar_t*>(pData)) : nullptr;
}

void CChampListe::CopieElement(const STElemListe& stSource, STElemListe& stCible) {
    stCible.pData = _vpCopieElementData(stSource.pData);
    // A file position is copied through the direct-access object, which has
    // no position table yet: the copy has none.
    stCible.nPosFichier = -1;
    stCible.llPosObjet = -1;
    stCible.pclStyleLigne = nullptr;
    if (stSource.pclStyleLigne) {
        stCible.pclStyleLigne = new CStyleLigne(piGetContextePolice());
        stCible.pclStyleLigne->CopieFrom(*stSource.pclStyleLigne);
    }
    stCible.dwFlags = stSource.dwFlags;
    stCible.nMarqueLargeur = 0;
}

void CChampListe::_LibereStyleDansElement(STElemListe& stElem) {
    delete stElem.pclStyleLigne;
    stElem.pclStyleLigne = nullptr;
}

// ---------------------------------------------------------------------------
// Sort callbacks

int CChampListe::TRI_nCompareLigne(void* pContexte, int64_t llA, int64_t llB) {
    const long a = static_cast<long>(llA), b = static_cast<long>(llB);
    const auto* pst = static_cast<const STContexteTriListe*>(pContexte);
    CChampListe& cl = *pst->pclListe;
    if (pst->nNbCle <= 0 || !pst->ptabColonne) return cl.vnCompareLigne(a, b, 0);
    for (int32_t i = 0; i < pst->nNbCle; ++i) {
        const int nColonne = pst->ptabColonne[i];
        int n = pst->bCompareLien ? cl.nCompareLigneCbGLien(a, b, nColonne) : cl.vnCompareLigne(a, b, nColonne);
        if (pst->ptabCroissant && pst->ptabCroissant[i] == 0) n = -n;
        if (n != 0) return n;
    }
    return 0;
}

void CChampListe::TRI_EchangeLigne(void* pContexte, int64_t llA, int64_t llB) {
    if (llA == llB) return;
    const long a = static_cast<long>(llA), b = static_cast<long>(llB);
    CChampListe& cl = *static_cast<const STContexteTriListe*>(pContexte)->pclListe;
    const long nNb = cl.nGetNbElement();
    if (a < 0 || b < 0 || a >= nNb || b >= nNb) return;
    cl._vSupprimeLienFusionY(a);
    cl._vSupprimeLienFusionY(b);
    const bool bA = cl.bIsSelected(a), bB = cl.bIsSelected(b);
    std::swap(cl.m_tabElem[static_cast<size_t>(a)], cl.m_tabElem[static_cast<size_t>(b)]);
    cl.vApresEchangeLigne(a, b);
    if (bA == bB) return;
    // The selection entry goes with its row.
    const long nDe = bA ? a : b, nVers = bA ? b : a;
    for (int64_t& n : cl.m_tabSelection)
        if (n == nDe) {
            n = nVers;
            break;
        }
}

void CChampListe::vApresEchangeLigne(long nA, long nB) {
    const long nNb = nGetNbElement();
    if (nA >= 0 && nB >= 0 && nA < nNb && nB < nNb && vbAvecRupture()) {
        uint32_t& a = m_tabElem[static_cast<size_t>(nA)].dwFlags;
        uint32_t& b = m_tabElem[static_cast<size_t>(nB)].dwFlags;
        if ((a | b) & STElemListe::REPLIEE) {
            // Each place keeps its own collapse state.
            const uint32_t m = STElemListe::MASQUE_REPLIEE;
            const uint32_t a0 = a;
            a = (a & ~m) | (b & m);
            b = (b & ~m) | (a0 & m);
        }
    }
    if (m_llLigneFocus == nA)
        m_llLigneFocus = nB;
    else if (m_llLigneFocus == nB)
        m_llLigneFocus = nA;
}

// ---------------------------------------------------------------------------
// Bringing rows into view, indices after an insertion, line styles

void CChampListe::vMontreElement(long nLigne, unsigned nOptions) {
    if (nLigne == -1) return;
    if (vbEnSaisie() && nGetHauteur() <= 0) return;
    const long f = nGetPosPremierVisible();
    if (nLigne == f) {
        if (nOptions & 4) _RAZDecalageData(1);
        return;
    }
    const unsigned nVisible = ((nOptions & 2) ? 1u : 0u) | ((nOptions & 4) ? 2u : 0u);
    if (vbIsLigneVisible(nLigne, nVisible)) return;
    if (nLigne < f || (nOptions & 1)) {
        if (bVivant())
            AscenceurVaposAbsolue(nLigne);
        else
            _SetPosPremierVisibleAbsolu(std::max(0L, nLigne), 0, 0);
        _vScrollSiRuptureToujoursVisibleMasqueLigne(nLigne);
        return;
    }
    int nDecalage = 0;
    const long nPremier = _nGetPosPourVisibleDernier(nLigne, 0, &nDecalage);
    AscenceurVaposAbsolueAvecDecalagePixel(nPremier, nDecalage);
}

void CChampListe::MontreElemFocus() {
    if (bVivant()) vMontreElement(static_cast<long>(m_llLigneFocus), 2);
}

long CChampListe::_nCalculIndiceLigneApresInsertion(long nLigne) {
    return nLigne < 0 ? 0 : std::min(nLigne, nGetNbElement());
}

long CChampListe::_nCalculIndiceLigneApresAjout() {
    return bAccesDirect() ? _vnCalculIndiceLigneApresAjoutFichier(0) : nGetNbElement();
}

CStyleLigne* CChampListe::pclGetOrCreateStyleLigne(long nLigne) {
    STElemListe* pst = pstGetValLigne(nLigne);
    if (!pst) return nullptr;
    if (!pst->pclStyleLigne) {
        auto* pcl = new CStyleLigne(piGetContextePolice());
        if (CStyleListe* pclStyle = pclGetStyleListe()) pcl->CopieFrom(pclStyle->clGetStyleLigne());
        pcl->SetHauteurLigne(nConvertAPIVersKVKM(nHauteurDefautLigneCache()));
        pst->pclStyleLigne = pcl;
    }
    return pst->pclStyleLigne;
}

tagSIZE CChampListe::clGetTailleTotaleElement() {
    if (!pclGetLayout()) return tagSIZE{0, 0};
    const STTailleD st = pclGetLayout()->vclGetTailleTouteLigne(&m_clCacheHauteur);
    double cy = st.cy;
    if (bTotauxDansZoneCliente()) cy += vnGetSommmeHauteurTotaux();
    return tagSIZE{static_cast<int32_t>(std::min(st.cx + 0.5, 2147483647.0)), static_cast<int32_t>(std::min(cy + 0.5, 2147483647.0))};
}

STPlageLigne CChampListe::_stGetPlageVisibleAvecData() {
    const long nNb = llListeOccurrence();
    if (nNb == 0) return STPlageLigne{};
    const long nPremier = nGetPosPremierVisible();
    const long nDernier = pclGetLayout() ? nGetNumLigneDernierVisible(0) : nPremier + nGetNbLignesVisibles() - 1;
    return STPlageLigne{nPremier, std::min(nDernier, nNb - 1)};
}

void CChampListe::_vonModifContenuLigne(long nLigne, int, unsigned nOptions) {
    const bool bListBox = dwGetId() == 7;
    if (bListBox && nLigne == 0 && _nGetLargeurTabulation(0) == 0) _InitLargeurTabulation();
    if (bVivant()) {
        if ((nOptions & 1) && vbIsLigneVisible(nLigne, 0x10)) InvalidateElement(nLigne, 0);
        if (IVueChampListe* pi = _piVueListe()) pi->vonModifOuAjoutLigne(nLigne, nOptions);
    }
    // The drop-down of a combo box not open is measured when it opens
    // (every line then), not at each add.
    if (bListBox && !(m_pclComboParent && !m_pclComboParent->bComboOuverte())) _MAJLargeurMaxLigne(nLigne);
}
