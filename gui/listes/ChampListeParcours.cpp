// The list's data-access modes and the browse of its data file: switching
// the mode, restarting the browse (the position of the browsed file saved
// around it, the direct access bound again, the lines recounted, the first
// line selected, the end-of-initialisation event), the restart on an
// editing context, the background reading driven by ticks on the GUI
// thread with its caption, and the check that the first visible line's
// record still exists.
#include <algorithm>
#include <cstring>
#include <cwchar>

#include "base/errors/XError.h"
#include "base/platform/XMalloc.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/TientChamp.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/moteur/MoteurNQ.h"

namespace {

constexpr int EVE_FIN_INIT = 35;
constexpr int ERR_SOURCE_DISPARUE = 10463;
constexpr int ERR_ARRET_SILENCIEUX_1 = 10415;
constexpr int ERR_ARRET_SILENCIEUX_2 = 10425;
constexpr int MAX_ENREG_DEFAUT = 100000;
// The count a restart on an editing context reads at least.
constexpr long LIGNES_EDITION = 50;
// The direct-access parameter of an editing context.
constexpr int LIMITE_EDITION = 4000;

wchar_t* pszCopieTexte(const wchar_t* psz) {
    if (!psz) psz = L"";
    const size_t n = std::wcslen(psz);
    auto* p = static_cast<wchar_t*>(XXMALLOC_pNew_((n + 1) * sizeof(wchar_t)));
    std::wmemcpy(p, psz, n + 1);
    return p;
}

}  // namespace

// ---------------------------------------------------------------------------
// Modes

void CChampListe::SetModeAccesDonnees(ETypeAccessDonnees e) {
    if (e == m_eModeAcces) return;
    ListeDeselectionneTout();
    DonneFocusElement(-1, 0);
    if (m_eModeAcces == TAD_FICHIER_MEMOIRE) {
        // The lines copied from the file go before the mode changes.
        m_clAccesDirect._LiberePositionsLignesMemoire();
        _LibereToutElements(true, true);
        _ResetParamListe();
    }
    _SetPosPremierVisibleAbsolu(0, 0, 0);
    // A background browse left running would keep reading (and, in mode 2,
    // adding lines) into a memory list: it stops, the lines stay.
    if (e == TAD_MEMOIRE && bParcourtEnTacheDeFondEnCours()) m_clAccesDirect.FinParcourtArrierePlanEd();
    m_eModeAcces = e;
    if (e != TAD_MEMOIRE)
        m_clAccesDirect.RAZTotal();
    else
        RazParcourtFichier(0);
    // Recounted from no line: the scroll bars are set up afresh.
    _UpdateListeOccurrence(0, 0, 0);
    _vApresScroll();
}

void CChampListe::SetAccesDirect(int bAccesDirect) {
    m_eModeAcces = bAccesDirect ? TAD_ACCES_DIRECT : TAD_MEMOIRE;
    UpdateListeOccurrence(1);
}

int CChampListe::vnGetMaxNbEnregALire() const {
    return m_nMaxNbEnrgMemSourceFichier > 0 ? m_nMaxNbEnrgMemSourceFichier : MAX_ENREG_DEFAUT;
}

// ---------------------------------------------------------------------------
// Restarting the browse

void CChampListe::InitApresPCodeInit() {
    CChamp::InitApresPCodeInit();
    if (m_eModeAcces == TAD_MEMOIRE) return;
    if (bModeComboOptimise()) {
        // The list of an optimised combo box reads nothing yet: it only keeps
        // the context it will browse once opened.
        INQContextExtended* piContexte = vpclGetNQContext();
        CMoteurNQ clMoteur(piContexte);
        CCrochetParcoursNQ clCrochet(clMoteur, piContexte ? piGetVM() : nullptr, pclGetFenPrincipale());
        m_clAccesDirect.bSetNQContexteTemp(this, piContexte, nullptr);
        return;
    }
    if (!m_clAccesDirect.bEstInit() && m_sFichierParcouru.nTaille() != 0) {
        // Progress message 10612. The current record is not kept (flag 16):
        // a window's list starts on its first record, whatever record the
        // file was left on.
        CTientChamp clTient(this);
        RazParcourtFichier(0x180);
        if (clTient.bMort()) return;
    }
    if (bParcourtEnTacheDeFondEnCours() && m_eModeAcces != TAD_FICHIER_MEMOIRE) return;
    if (!m_bFinInitAtteinte && !m_bFinInitEnCours) ExecutePCodeFinInit();
}

bool CChampListe::RazParcourtFichier(unsigned nFlags, CXError* pclErreur, int* pbFinInitLancee) {
    if (pbFinInitLancee) *pbFinInitLancee = 0;
    if (m_eModeAcces == TAD_MEMOIRE) return true;
    // 2. The control's context, else the one its window opens with.
    INQContextExtended* piContexte = vpclGetNQContext();
    if (!piContexte) {
        CFenPrincipale* pclFen = pclGetFenPrincipale();
        if (pclFen && !pclFen->piGetNQContextFenetre()) {
            pclFen->DetermineContexteNQOuverture();
            piContexte = vpclGetNQContext();
        }
    }
    // A browse bound on a context of its own (neither the control
    // nor its window gives one) restarts on that context: the reset no
    // longer drops its rows for want of a context ----
    if (!piContexte && m_clAccesDirect.bEstInit() && !bAccesMosa()) piContexte = m_clAccesDirect.piGetNQContext();
    CMoteurNQ clMoteur(piContexte);
    // 3. The browse bracketed for the virtual machine and the window.
    IVM* piVM = piGetVM();
    CCrochetParcoursNQ clCrochet(clMoteur, piContexte ? piVM : nullptr, pclGetFenPrincipale());
    // 4. The browsed file's position saved around the restart.
    const uint32_t nId = dwGetId();
    const wchar_t* pszFichier = m_sFichierParcouru.pszGet();
    int64_t llPosition = CMoteurNQ::POSITION_FICHIER_AUCUNE;
    if (nId != 9 && nId != 19 && nId != 35 && piContexte && pszFichier && *pszFichier && !bAccesMosa()) {
        llPosition = clMoteur.nSauvePositionFichier(pszFichier);
        clMoteur.Statut();
    }
    // 5. The control held through the restart.
    bool bOk = false;
    bool bMort = false;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    {
        CTientChamp clTenue(this);
        // 6. The virtual machine offers no progress indicator in this build.
        // 7-8.
        vSetEtatChargement(1);
        bOk = _bRazParcourtFichierI(nFlags, piContexte, &clErreur, pbFinInitLancee);
        bMort = clTenue.bMort();
        bool bTraitee = false;
        if (!bMort) {
            // 9.
            if (!bParcourtEnTacheDeFondEnCours()) vSetEtatChargement(3);
            // 10. A failure other than a stop goes to the binding's handler.
            if (!bOk && clErreur.bEstErreur() && clErreur.nGetUserErrorCode() != 1 &&
                clErreur.nGetUserErrorCode() != ERR_ARRET_SILENCIEUX_1 &&
                clErreur.nGetUserErrorCode() != ERR_ARRET_SILENCIEUX_2) {
                TraiteRuntimeErrorUserPourLiaison(nFlags, bAccesMosa() ? 1 : 0, pszGetNomKL(), pclErreur, &clErreur);
                bTraitee = true;
            }
        }
        // The caller's error always tells the outcome: reset on success, the
        // restart's own error on a stop (10415, 10425) or a failure the
        // handler did not take (reset when there was none).
        if (pclErreur && !bTraitee) {
            if (!bOk && !bMort && clErreur.bEstErreur())
                pclErreur->Copy(clErreur);
            else
                pclErreur->RAZ();
        }
    }
    if (llPosition != CMoteurNQ::POSITION_FICHIER_AUCUNE && !bMort) {
        clMoteur.bRetourPositionFichier(pszFichier, llPosition, CMoteurNQ::RETOUR_RELIT);
        clMoteur.Statut();
    }
    // 16: the rows read again around the record the file is back on.
    if (bOk && !bMort && (nFlags & 0x10)) _bRelitAutourEnregCourant();
    return bOk && !bMort;
}

bool CChampListe::_bRelitAutourEnregCourant() {
    const wchar_t* pszFichier = m_sFichierParcouru.pszGet();
    if (m_eModeAcces != TAD_ACCES_DIRECT || !m_clAccesDirect.bEstInit() || !pszFichier || !*pszFichier ||
        dwGetId() == 9 || bAccesMosa())
        return false;
    const CMoteurNQ& clMoteur = m_clAccesDirect.rclMoteur();
    const int64_t llCourant = clMoteur.nSauvePositionFichier(pszFichier);
    const long nLigne = nGetCurrentPosFromNQPos();
    int64_t llPremier = 0;
    bool b = false;
    if (nLigne >= 0)
        b = m_clAccesDirect._bRelectureCacheAt(nLigne - (bUseValSpecialUser() ? 1 : 0), &llPremier, true);
    if (llCourant != CMoteurNQ::POSITION_FICHIER_AUCUNE)
        clMoteur.bRetourPositionFichier(pszFichier, llCourant, CMoteurNQ::RETOUR_RELIT);
    clMoteur.bEffaceErreur();
    return b;
}

bool CChampListe::_bRazParcourtFichierI(unsigned nFlags, INQContextExtended* piContexte, CXError* pclErreur,
                                        int* pbFinInitLancee) {
    CXError clErreurLocale(KLL_pstGetMyModuleInfo());
    CXError& clErreur = pclErreur ? *pclErreur : clErreurLocale;
    clErreur.RAZ();
    // 1.
    m_clAccesDirect.SetModeManuel(m_eModeAcces == TAD_ACCES_DIRECT && m_bModeParcourtNQManuel != 0);
    if (bParcourtEnTacheDeFondEnCours()) m_clAccesDirect.RAZTotal();
    // 2. The count and size before, for the recount.
    const long nAncien = nListeOccurrence();
    const double dAncienneTaille = _dTailleLignes();
    ListeDeselectionneTout();
    DonneFocusElement(-1, (nFlags & 0x20) ? 4 : 0);
    // 3. A memory copy or a language-object source starts from no line.
    const bool bMosa = bAccesMosa();
    if (m_eModeAcces == TAD_FICHIER_MEMOIRE || bMosa) {
        m_clAccesDirect._LiberePositionsLignesMemoire();
        _LibereToutElements(true, true);
        _ResetParamListe();
        if (bUseValSpecialUser())
            _xnListeAjouteData(pszCopieTexte(m_sValAffSpecialUser.pszGet()), 2);
    }
    // 4.
    if (m_bLibelleParcoursEnCours) _UpdateLibelleSurParcourt(false, false);
    m_clAccesDirect.Term();
    _SetPosPremierVisibleAbsolu(0, 0, 0);
    // 5. The control and its window held, their repaint locked while the
    // direct access binds; this restart runs the end-of-initialisation
    // event again.
    CTientChamp clTenue(this);
    const bool bVerrouAvant = (m_byFlags & FLAG_VERROU_MAJ) != 0;
    if (bVivant()) SetLockWindowUpdate(1, 0);
    if (!m_bFinInitEnCours && vbCodeInitExecuteEntierement()) m_bFinInitAtteinte = 0;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    bool bVerrouFenAvant = false;
    if (pclFen) {
        pclFen->AddRef();
        bVerrouFenAvant = pclFen->bGetLockWindowUpdate();
        pclFen->SetLockWindowUpdate(1, 0);
    }
    // 6. A language variable named as the source fills the lines themselves
    // (they live in the line array); the stored mode stays as it is.
    bool bOk = _bInitAccesDirectPremierEcran(nFlags, 0, piContexte, &clErreur);
    // 7.
    if (pclFen) {
        pclFen->SetLockWindowUpdate(bVerrouFenAvant ? 1 : 0, 0);
        pclFen->nRelease();
    }
    // 8.
    if (clTenue.bMort()) return false;
    SetLockWindowUpdate(bVerrouAvant ? 1 : 0, 0);
    if (bOk) {
        clErreur.RAZ();
    } else if (!clErreur.bEstErreur() && !piContexte) {
        // No data-file context to browse with.
        clErreur.SetUserError(KLL_pstGetMyModuleInfo(), 10039);
    }
    if (bVivant()) Invalidate(nullptr, 0);
    if (!bOk && (clErreur.nGetUserErrorCode() == ERR_ARRET_SILENCIEUX_1 ||
                 clErreur.nGetUserErrorCode() == ERR_ARRET_SILENCIEUX_2))
        return false;
    // 9.
    m_clCacheHauteur.SetInvalide();
    // The visible-line calculator stays idle through the recount (one
    // calculation when it is back on, not one per change).
    const bool bCalculActif = !m_clCalcLigneVisible.bAffichageInactif();
    m_clCalcLigneVisible.SetAffichageActif(false);
    try {
        _UpdateListeOccurrence((nFlags & 1) | 0x150, nAncien, dAncienneTaille);
    } catch (...) {
        m_clCalcLigneVisible.SetAffichageActif(bCalculActif);
        throw;
    }
    m_clCalcLigneVisible.SetAffichageActif(bCalculActif);
    // 10.
    if (!bOk) return false;
    if (!bEstVide() && !(nFlags & 0x2) && bSelectionUserAutorisee() && vbSelectionAutorisee()) {
        DonneFocusElement(0, 0);
        ListeSelectNL(0);
        // The event's answer is whether the control survived its code.
        if (!vbSelectionEnModeAndroidIos() && !_vbExecuteCodeSelection()) return false;
        if (clTenue.bMort()) return false;
    }
    // 11.
    ViderCacheValAff();
    if (bVivant()) Invalidate(nullptr, 0);
    _vApresScroll();
    // 12.
    if (m_eModeAcces == TAD_ACCES_DIRECT && !bParcourtEnTacheDeFondEnCours() && !m_bFinInitAtteinte &&
        !m_bFinInitEnCours) {
        ExecutePCodeFinInit();
        if (pbFinInitLancee) *pbFinInitLancee = 1;
        if (clTenue.bMort()) return false;
    }
    if (bParcourtEnTacheDeFondEnCours()) _UpdateLibelleSurParcourt(true, false);
    return true;
}

void CChampListe::SetNQContextEdition(INQContextExtended* piContexte) {
    // Only a control that is not being destroyed (its owner still holds it).
    if (nGetRefFen() <= 0) return;
    CTientChamp clTenue(this);
    m_clAccesDirect.RAZTotal();
    if (m_bModeParcourtNQManuel) return;
    _vOnLiveData();
    m_clAccesDirect.SetLimiteEnreg(LIMITE_EDITION);
    CMoteurNQ clMoteur(piContexte);
    const wchar_t* pszFichier = m_sFichierParcouru.pszGet();
    int64_t llPosition = CMoteurNQ::POSITION_FICHIER_AUCUNE;
    if (piContexte && pszFichier && *pszFichier) {
        llPosition = clMoteur.nSauvePositionFichier(pszFichier);
        clMoteur.Statut();
    }
    CXError clErreur(KLL_pstGetMyModuleInfo());
    if (_bRazParcourtFichierI(3, piContexte, &clErreur, nullptr) && !clTenue.bMort() && bParcourtEnTacheDeFondEnCours()) {
        FiniCalculOccurrence(LIGNES_EDITION);
        m_clAccesDirect._FinParcourtArrierePlan();
    }
    if (llPosition != CMoteurNQ::POSITION_FICHIER_AUCUNE) {
        clMoteur.bRetourPositionFichier(pszFichier, llPosition, CMoteurNQ::RETOUR_RELIT);
        clMoteur.Statut();
    }
}

// ---------------------------------------------------------------------------
// End of initialisation

void CChampListe::ExecutePCodeFinInit() {
    m_bFinInitAtteinte = 1;
    CChampCombo* pclCombo = nullptr;
    if (bEstDDCombo(&pclCombo)) {
        // The combo box's own event; in direct access the combo runs it itself.
        if (m_eModeAcces != TAD_ACCES_DIRECT && pclCombo) pclCombo->ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(EVE_FIN_INIT));
        return;
    }
    if (m_bFinInitEnCours) return;
    CTientChamp clTenue(this);
    m_bFinInitEnCours = 1;
    ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(EVE_FIN_INIT));
    m_bFinInitEnCours = 0;
}

// ---------------------------------------------------------------------------
// Background reading

bool CChampListe::bLectureEnTacheDeFond() {
    const long nAvant = nListeOccurrence();
    const long nVisiblesAvant = nGetNbVisibleMemePartiel();
    const double dTailleAvant = _dTailleLignes();
    // One step (the list held through it: filter code may close it), the
    // lines recounted here once; a step that found nothing running stops
    // the timer.
    CTientChamp clTenue(this);
    const bool bPas = m_clAccesDirect._OnTicArrierePlan(false);
    if (clTenue.bMort()) {
        m_clAccesDirect._FinParcourtArrierePlan();
        return false;
    }
    if (!bPas) return bParcourtEnTacheDeFondEnCours();
    // The bars follow the count and size from before the step, the vertical
    // one repainted at once when its range moved.
    _UpdateListeOccurrence(1, nAvant, dTailleAvant);
    const long nVisibles = nGetNbVisibleMemePartiel();
    if (nVisibles > nVisiblesAvant && nListeOccurrence() != nAvant)
        InvalidateFromElement(std::max(0L, nGetPosPremierVisible() + nVisiblesAvant - 1));
    const bool bEncore = bParcourtEnTacheDeFondEnCours();
    _UpdateLibelleSurParcourt(bEncore, true);
    if (bEncore) return true;
    vSetEtatChargement(3);
    if (m_eModeAcces != TAD_FICHIER_MEMOIRE && !m_bFinInitAtteinte) ExecutePCodeFinInit();
    // (The totals of a table are recomputed on its own message 1858.)
    return false;
}

void CChampListe::_UpdateLibelleSurParcourt(bool bEnCours, bool bRepeint) {
    if (vbEnSaisie()) return;
    if (m_sCopieLibelle.nTaille() == 0 && !m_bLibelleParcoursEnCours) return;
    if (bEnCours) {
        CTString s;
        s.printf(L"%s (%lld)", m_sCopieLibelle.pszGet(), static_cast<long long>(llListeOccurrence()));
        SetLibelle(s.pszGet());
        m_bLibelleParcoursEnCours = 1;
    } else {
        SetLibelle(m_sCopieLibelle.pszGet());
        m_bLibelleParcoursEnCours = 0;
    }
    if (bRepeint && bVivant()) Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Validity of the source

bool CChampListe::_bVerifieSourceNQToujourValide(CXError* pclErreur) {
    if (bEstVide() || m_eModeAcces == TAD_MEMOIRE || vbEnSaisie()) return true;
    const int32_t h = m_clAccesDirect.hGetPosNQFromLigne(nGetPosPremierVisible());
    if (h == -1) return true;
    INQContextExtended* pi = m_clAccesDirect.piGetNQContext();
    if (!pi) return true;
    CMoteurNQ clMoteur(pi);
    // The position still names a record, and that record is not deleted.
    const int64_t llNumEnr = clMoteur.bPositionValide(static_cast<uint32_t>(h))
                                 ? clMoteur.nNumEnrPosition(static_cast<uint32_t>(h))
                                 : -1;
    const int nEtat = llNumEnr > 0 ? clMoteur.nEtat(m_clAccesDirect._vpszGetNomFicParcourt(), llNumEnr) : 0;
    const bool bValide = llNumEnr > 0 && nEtat != CMoteurNQ::ETAT_SUPPRIME && nEtat != CMoteurNQ::ETAT_RAYE;
    clMoteur.bEffaceErreur();
    if (bValide) return true;
    if (pclErreur)
        pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), ERR_SOURCE_DISPARUE, m_sFichierParcouru.pszGet(),
                                pszGetNomKL());
    return false;
}
