// A list browsing a data file follows the file: it shows and selects the
// record the application made current, updates itself after the
// application modified that record, finds the line that holds a value, and
// gives the focus to a line of its row window. The drop-down list of a
// combo box bound to a data file holds the combo's value without browsing
// the file until a line is needed (the optimised combo mode).
#include <algorithm>
#include <cstdint>
#include <cwchar>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "base/values/AnyCalc.h"
#include "gui/champ/TientChamp.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/ElemListe.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
namespace positionnement_liste {

// Event codes run here.
constexpr int EVE_SELECTION = 33;

// The warning of a focus that cannot reach its line (its record vanished).
constexpr int WARNING_FOCUS_PERDU = 10642;

// Lists of fewer lines than this that were filled in manual mode with a
// background browse are restarted and counted whole on a redisplay.
constexpr long SEUIL_RELANCE_COMPLETE = 10000;

// The text of a value (empty for none).
std::wstring sTexte(const CAny& cl) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    return psz ? psz : L"";
}

}  // namespace positionnement_liste
}  // namespace

namespace pl = positionnement_liste;

// ---------------------------------------------------------------------------
// The browse restart and the engine's indicator

bool CChampListe::_bRazParcourtPositionnement(unsigned nFlags, CXError* pclErreur) {
    if (m_eModeAcces == TAD_MEMOIRE) return false;
    // The control's context (its window's), else, for a list bound to a
    // context handed to it, that one: the inner restart runs on it with the
    // file's position kept around it.
    INQContextExtended* piControle = vpclGetNQContext();
    INQContextExtended* pi = piControle ? piControle : m_clAccesDirect.piGetNQContext();
    if (!pi) {
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), 10039);
        return false;
    }
    CMoteurNQ clMoteur(pi);
    const wchar_t* pszFichier = m_sFichierParcouru.pszGet();
    const bool bAvecPosition = pszFichier && *pszFichier && dwGetId() != 9 && !bAccesMosa();
    bool b = false;
    if (piControle) {
        b = RazParcourtFichier(nFlags, pclErreur);
    } else {
        // The file's position as a value: nothing to free, whatever the
        // restart throws.
        const int64_t llAvant = bAvecPosition ? clMoteur.nSauvePositionFichier(pszFichier) : -1;
        clMoteur.bEffaceErreur();
        b = _bRazParcourtFichierI(nFlags, pi, pclErreur, nullptr);
        if (llAvant != -1) clMoteur.bRetourPositionFichier(pszFichier, llAvant, CMoteurNQ::RETOUR_RELIT);
        clMoteur.bEffaceErreur();
        // Flag 16: the rows read around the record the file is on, as the
        // control's restart does.
        if (b && (nFlags & 16)) _bRelitAutourEnregCourant();
    }
    return b;
}

bool CChampListe::_vbIndicateurEnregCourant(int* pnIndicateur) {
    bool bReussi = false;
    const int n = m_clAccesDirect.rclMoteur().nIndicateurEnregCourant(m_clAccesDirect._vpszGetNomFicParcourt(), &bReussi);
    if (pnIndicateur) *pnIndicateur = n;
    return bReussi;
}

// ---------------------------------------------------------------------------
// Line of the current record, loss of step, focus

long CChampListe::nGetCurrentPosFromNQPos() {
    if (!m_clAccesDirect.bEstInit() || !m_clAccesDirect.bAvecContexte()) return -1;
    const int64_t ll = m_clAccesDirect.nGetCurrentPosFromNQPos(m_clAccesDirect.pszNomRubTri(), 1, nullptr);
    if (ll < 0) return -1;
    return static_cast<long>(ll + (bUseValSpecialUser() ? 1 : 0));
}

bool CChampListe::_bTraiteDephasageNQ() {
    if (!bAccesDirect() || m_clAccesDirect.bEnPhaseAvecNQ()) return false;
    _bRazParcourtPositionnement(1);
    return true;
}

void CChampListe::_vDonnePosFocusCacheFichier(long nLigne, unsigned nFlags) {
    if (bUseValSpecialUser()) {
        if (nLigne == 0) {
            m_clAccesDirect.bDonneFocusLigne(-1, 0);
            return;
        }
        if (nLigne != -1) --nLigne;
    }
    if (nLigne == -1) {
        if (m_clAccesDirect.bDonneFocusLigne(-1, 0)) return;
    }
    CGardePositionNQ clPos(m_clAccesDirect);
    bool bDonne = false;
    if (nLigne != -1) {
        clPos.bSauve();
        bDonne = m_clAccesDirect.bDonneFocusLigne(nLigne, 0);
    }
    if (!bDonne && (nFlags & 0x100)) {
        // The line's record vanished: the browse starts again and the line
        // is tried once more.
        LeveWarningExecChamp(PORTEE_WARNING_FENETRE, pl::WARNING_FOCUS_PERDU, m_clAccesDirect._vpszGetNomFicParcourt());
        CTientChamp clTient(this);
        _bRazParcourtPositionnement(3);
        if (clTient.bMort()) {
            clPos.Oublie();
            return;
        }
        if (nLigne == -1 || !m_clAccesDirect.bDonneFocusLigne(nLigne, 0)) m_clAccesDirect.bDonneFocusLigne(-1, 0);
    }
}

// ---------------------------------------------------------------------------
// Searching the file

long CChampListe::nRechercheLigneDansFichier(const CAny& clValeur, const wchar_t* pszRubrique, unsigned nFlags) {
    if (m_eModeAcces == TAD_MEMOIRE || !m_clAccesDirect.bEstInit() || !pszRubrique || !*pszRubrique) return -1;
    // Lines of their own heights, hidden or folded: one row read at a time.
    if (_vbHauteurLigneDiverse() && bAccesDirect()) m_clAccesDirect.bChangeTailleCache(1, false);
    int64_t llPremier = -1;
    int64_t llLigne = m_clAccesDirect.nRecherche(pszRubrique, clValeur, nFlags, &llPremier);
    if ((nFlags & 0x81) == 0x81 || llLigne < 0 || !bAccesDirect())
        return static_cast<long>(llLigne);
    if (bUseValSpecialUser()) {
        ++llLigne;
        if (llPremier >= 0) ++llPremier;
    }
    if (llPremier < 0) llPremier = llLigne;
    if (bMultiColonne() && m_nNbColonne > 1) {
        // The first visible line starts its row of columns.
        const int64_t llReste = llPremier % m_nNbColonne;
        if (llReste > 0) {
            m_clAccesDirect.VaPosAbsolue(std::max<int64_t>(0, llPremier - llReste - (bUseValSpecialUser() ? 1 : 0)), true);
            llPremier -= llReste;
        }
    }
    ListeUpdatePosition(static_cast<long>(llPremier), 14);
    return static_cast<long>(llLigne);
}

long CChampListe::_nGetNumLigneFromValeurRubrique(const CAny& clValeur, unsigned nFlags) {
    if (clValeur.nGetTypeCode() == 0) return -1;
    // The user line's stored value: line 0, the file left alone.
    if (bUseValSpecialUser() && pl::sTexte(clValeur) == (m_sValMemSpecialUser.pszGet() ? m_sValMemSpecialUser.pszGet() : L""))
        return 0;
    const bool bMosa = bAccesMosa();
    CGardePositionNQ clPos(m_clAccesDirect);
    if (!(nFlags & 0x100) && !bMosa) clPos.bSauve();
    if (m_eModeAcces == TAD_FICHIER_MEMOIRE) FiniCalculOccurrence(-1);
    if (bMosa) return _nRechercheLigneDansSourceMosa(clValeur, nFlags);
    const long n = nRechercheLigneDansFichier(clValeur, m_sRubriqueMemorisee.pszGet(), nFlags);
    clPos.Restaure();
    return n;
}

long CChampListe::_nRechercheLigneDansSourceMosa(const CAny& clValeur, unsigned) {
    // The lines' stored values as the source's elements give them, in line
    // order; compared as the language compares values.
    const long n = nGetNbElement();
    const std::wstring sCherche = pl::sTexte(clValeur);
    for (long i = 0; i < n; ++i) {
        CAny cl;
        GetPropValeurLigne(i, &cl, false, 0);
        if (cl.nGetTypeCode() == 0) continue;
        int nEgal = 0;
        if (nEgalite(cl, clValeur, &nEgal, 0) < 100 ? nEgal != 0 : pl::sTexte(cl) == sCherche) return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Redisplay from the current record

void CChampListe::ListeAffiche_FromNQPosition() {
    INQContextExtended* pi = vpclGetNQContext();
    if (!pi) pi = m_clAccesDirect.piGetNQContext();
    if (!pi) return;
    // Event code run by a restart may close the window: the list is held,
    // and after each restart the operation stops when it died (its saved
    // positions left to the context that went with the window).
    CTientChamp clTient(this);
    bool bEnDehors = false;
    if (dwGetId() != 35) {
        const CMoteurNQ clContexte(pi);
        const wchar_t* pszFichier = m_clAccesDirect.bEstInit() ? m_clAccesDirect._vpszGetNomFicParcourt()
                                                               : m_sFichierParcouru.pszGet();
        bEnDehors = pszFichier && *pszFichier && clContexte.bEnDehors(pszFichier);
        clContexte.bEffaceErreur();
    }
    if (bEstDDCombo()) {
        SortDuModeComboOptimise();
        if (clTient.bMort()) return;
    }
    if (!m_clAccesDirect.bEstInit() || bEstVide()) {
        const wchar_t* pszNom = m_clAccesDirect._vpszGetNomFicParcourt();
        if (!pszNom || !*pszNom) m_clAccesDirect.bSetNQContexteTemp(this, pi, nullptr);
        CGardePositionNQ clPos(m_clAccesDirect);
        clPos.bSauve();
        _bRazParcourtPositionnement(1);
        if (clTient.bMort()) {
            clPos.Oublie();
            return;
        }
        clPos.Restaure();
        if (!m_clAccesDirect.bEstInit()) return;
    }
    if (m_eModeAcces == TAD_FICHIER_MEMOIRE) {
        ListeAffiche_FromNQPosition_ModeMemoire(bEnDehors ? 1 : 0);
        return;
    }
    const CMoteurNQ& clM = m_clAccesDirect.rclMoteur();
    const wchar_t* pszFic = m_clAccesDirect._vpszGetNomFicParcourt();
    m_clAccesDirect.InvalideNbEnregTotal();
    if (bEnDehors) {
        m_clAccesDirect.VaDernierInternal();
    } else {
        const int64_t llNum = clM.nNumEnr(pszFic);
        if (llNum > 0) clM.bLit(pszFic, llNum, CMoteurNQ::PARCOURS);
        clM.bEffaceErreur();
    }
    CGardePositionNQ clRetour(m_clAccesDirect);
    clRetour.bSauve();
    // A restart; false when the window died in it.
    auto bRelance = [&](unsigned nFlags) {
        _bRazParcourtPositionnement(nFlags);
        if (!clTient.bMort()) return true;
        clRetour.Oublie();
        return false;
    };
    if (!m_clAccesDirect.bEnPhaseAvecNQ()) {
        if (!bRelance(1)) return;
        clRetour.bRetourSansLiberer();
    }
    if (!m_clAccesDirect.bListeOrdreSpecialVide()) {
        CGardePositionNQ clPos(m_clAccesDirect);
        clPos.bSauve();
        if (!bRelance(1)) {
            clPos.Oublie();
            return;
        }
        clPos.Restaure();
    }
    {
        const int64_t llVirtuelle = m_clAccesDirect.llGetLigneVirtuelle();
        if (llVirtuelle >= 0 && llVirtuelle != llListeOccurrence() - 1) _LibereLigneVirtuelle();
    }
    long nLigne = nGetCurrentPosFromNQPos();
    auto Fin = [&] {
        clRetour.Restaure();
        ViderCacheValAff();
        _vInvalideTotaux();
    };
    if (nLigne < 0) {
        if (!bRelance(1)) return;
        Fin();
        return;
    }
    const int nLigneUser = bUseValSpecialUser() ? 1 : 0;
    long nPremierALire = std::max(0L, nLigne - nLigneUser);
    const long nAvant = llListeOccurrence();
    CAccesDirect& clAcces = m_clAccesDirect;
    // The estimate of the count raised, the background browse going on
    // from a copy of the current position.
    auto Reprend = [&](int64_t llEstime) {
        clAcces.SetTailleEvalueeParParcourt(llEstime);
        CGardePositionNQ clCopie(clAcces);
        if (clCopie.bSauve()) clAcces.ChangePositionParcourtArrierePlan(clCopie.h());
        clCopie.Libere();
    };
    if (clAcces.bTailleComplexeAEvaluer() && nPremierALire >= clAcces.nTailleEvalueeParParcourt())
        Reprend(nPremierALire + 1);
    auto bRelanceEtSelectionne = [&] {
        if (!bRelance(1)) return false;
        FiniCalculOccurrence(-1);
        AscenceurVaposAbsolue(nLigne);
        ListeSelectNL(nLigne);
        DonneFocusElement(nLigne, 0);
        return true;
    };
    if (!clAcces.bEnPhaseAvecNQ()) {
        if (!bRelance(1)) return;
        if (nLigne >= llListeOccurrence()) nLigne = 0;
    } else if (nAvant < pl::SEUIL_RELANCE_COMPLETE && bAccesDirect() &&
               clAcces.bParcourtArrierePlanLance() && clAcces.bModeManuel()) {
        if (!bRelanceEtSelectionne()) return;
    } else if (clAcces.bFiltrePresent() && !m_bUseHFiltreListe) {
        if (!bRelanceEtSelectionne()) return;
        Fin();
        return;
    }
    UpdateListeOccurrence(0);
    if (llListeOccurrence() > nAvant + 1) Invalidate(nullptr, 0);
    int64_t llPremier = 0;
    if (!bEstVide() && !clAcces._bRelectureCacheAt(nPremierALire, &llPremier, true)) {
        clAcces.rclMoteur().bEffaceErreur();
        const int64_t ll = clAcces.nGetCurrentPosFromNQPos(clAcces.pszNomRubTri(), 4096 | 1, nullptr);
        if (ll >= 0) {
            nLigne = static_cast<long>(ll + nLigneUser);
            nPremierALire = static_cast<long>(ll);
            clAcces._bRelectureCacheAt(nPremierALire, &llPremier, true);
        }
    }
    DonneFocusElement(-1, 0);
    _SetPosScrollDataLigne(nLigne, 19);
    SetValeurPosition(nLigne);
    {
        const long nEntiers = nGetDernierEntierementVisible() - nGetPosPremierVisible() + 1;
        const long nAffichables = nGetNbLignesVisibles();
        if (nEntiers < nAffichables && clAcces.bParcourtArrierePlanEnCours())
            SetPosPremierVisible(std::max(0L, nLigne - (nAffichables - nEntiers)));
    }
    // Empty lines at the bottom with the rows read from the start: one line
    // back, and the value position set again when that scrolled (the list
    // repaints once, by the invalidation below).
    if (m_nPremierVisible > 0 && clAcces.llGetPremierCache() == 0 &&
        nGetDernierEntierementVisible() >= llListeOccurrence()) {
        const long nPremierAvant = m_nPremierVisible;
        SetPosPremierVisible(nPremierAvant - 1);
        if (m_nPremierVisible != nPremierAvant && nLigne > 1) SetValeurPosition(nLigne);
        Invalidate(nullptr, 0);
    }
    if (clAcces.bTailleComplexeAEvaluer()) {
        const long nPage = nGetNbLignesVisibles();
        if (clAcces.nTailleEvalueeParParcourt() < int64_t(nLigne) + nPage) {
            int64_t llDeplaces = 0;
            if (clAcces._bRelectureCacheAt(nPremierALire, &llPremier, true)) {
                clM.bAvance(pszFic, clAcces.pszNomRubTri(), nPage, &llDeplaces);
                clM.bEffaceErreur();
                const int64_t llAtteint = nPremierALire + llDeplaces + 1;
                if (llAtteint > clAcces.nTailleEvalueeParParcourt()) {
                    Reprend(llAtteint);
                    UpdateListeOccurrence(0);
                    Invalidate(nullptr, 0);
                }
            }
        }
    }
    Fin();
}

void CChampListe::ListeAffiche_FromNQPosition_ModeMemoire(int bEnDehors) {
    FiniCalculOccurrence(-1);
    if (bEnDehors) {
        if (!bEstVide()) SetValeurPosition(llListeOccurrence() - 1);
        AscenceurVaDernier(1, true, false);
        return;
    }
    CGardePositionNQ clPos(m_clAccesDirect);
    clPos.bSauve();
    int64_t ll = m_clAccesDirect.nGetCurrentPosModeMemoireFromNQPos(clPos.h());
    if (ll < 0) {
        CTientChamp clTient(this);
        _bRazParcourtPositionnement(22);
        if (clTient.bMort()) {
            clPos.Oublie();
            return;
        }
        FiniCalculOccurrence(-1);
        clPos.bRetourSansLiberer();
        ll = m_clAccesDirect.nGetCurrentPosModeMemoireFromNQPos(clPos.h());
        if (ll < 0) return;
    }
    clPos.Restaure();
    // (The rows copied in memory hold the user first line themselves.)
    const long nLigne = static_cast<long>(ll);
    _SetPosScrollDataLigne(nLigne, 0);
    SetValeurPosition(nLigne);
    if (m_nPremierVisible > 0 && nGetDernierEntierementVisible() >= llListeOccurrence())
        SetPosPremierVisible(std::max(0L, llListeOccurrence() - nGetNbLignesVisibles()));
    _vInvalideTotaux();
}

// ---------------------------------------------------------------------------
// After the application modified the current record

void CChampListe::ListeAffiche_MAJApresModifEnregCourant() {
    if (!vpclGetNQContext() && !m_clAccesDirect.bAvecContexte()) return;
    CTientChamp clTient(this);
    vExecutePCodeInit(1);
    if (clTient.bMort()) return;
    const long nPremierVisible = nGetPosPremierVisible();
    const long nSelection = nGetSafeValeurPosition();
    CAccesDirect& clAcces = m_clAccesDirect;
    const CMoteurNQ& clMoteur = clAcces.rclMoteur();
    const wchar_t* pszFic = clAcces._vpszGetNomFicParcourt();
    bool bRecherche = false;
    long nLigne = nSelection;
    CAny clValeur;
    int nIndicateur = 1;
    if (_vbIndicateurEnregCourant(&nIndicateur) && nIndicateur != 1) {
        // The record cannot be followed: the line selected before stays.
    } else if (nSelection >= 0 && clAcces.bEstInit() &&
               clAcces.bLigneEstSurEnregNQCourant(nSelection - (bUseValSpecialUser() ? 1 : 0), nullptr)) {
        nLigne = nSelection;
    } else {
        // The browse item's value of the current record, searched after the
        // restart.
        const wchar_t* pszRub = clAcces.bEstInit() ? clAcces.pszNomRubTri() : m_sRubriqueParcourue.pszGet();
        CRubriqueNQ clRub = clMoteur ? clMoteur.RubriqueTemporaire(pszFic, pszRub) : CRubriqueNQ();
        bRecherche = clRub && !clMoteur.bEnDehors(pszFic) && clRub.bLit(&clValeur, -1);
        clMoteur.bEffaceErreur();
    }
    CGardePositionNQ clPos(m_clAccesDirect);
    clPos.bSauve();
    _bRazParcourtPositionnement(10);
    if (clTient.bMort()) {
        clPos.Oublie();
        return;
    }
    FiniCalculOccurrence(nPremierVisible + 1);
    if (bEstVide()) return;
    clPos.bRetourSansLiberer();
    if (!bRecherche) {
        nLigne = nSelection < 0 ? 0 : nSelection;
    } else {
        if (m_eModeAcces == TAD_FICHIER_MEMOIRE) FiniCalculOccurrence(-1);
        const CMoteurNQ& clM = m_clAccesDirect.rclMoteur();
        {
            // The search bracketed as a browse of the virtual machine.
            IVM* piVM = piGetVM();
            CCrochetParcoursNQ clCrochet(clM, clM ? piVM : nullptr, pclGetFenPrincipale());
            nLigne = nRechercheLigneDansFichier(clValeur, m_clAccesDirect.pszNomRubTri(), 0x101);
        }
        clM.bEffaceErreur();
        if (nLigne < 0) nLigne = 0;
    }
    const long nPage = nGetNbLignesVisibles();
    if (m_clAccesDirect.bParcourtArrierePlanEnCours() && nLigne + nPage >= llListeOccurrence())
        FiniCalculOccurrence(nLigne + nPage);
    clPos.Libere();
    AscenceurVaposAbsolue(nPremierVisible);
    if (m_nPremierVisible != nPremierVisible && !m_pclScrollView.p) SetPosPremierVisible(nPremierVisible);
    SetValeurPosition(std::min(nLigne, llListeOccurrence() - 1));
    ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(pl::EVE_SELECTION));
    if (clTient.bMort()) return;
    if (m_clAccesDirect.bParcourtArrierePlanEnCours() || m_eModeAcces == TAD_FICHIER_MEMOIRE)
        ExecutePCodeFinInit();
}

// ---------------------------------------------------------------------------
// The optimised combo mode

bool CChampListe::bModeComboOptimise() {
    return m_eModeAcces != TAD_MEMOIRE && !bAccesMosa() && bEstDDCombo() && dwGetId() != 9 &&
           m_sRubriqueMemorisee.nTaille() > 0 && nGetSafeValeurPosition() == -1 &&
           (m_clAccesDirect.bAvecContexte() || vpclGetNQContext() != nullptr) && m_sFichierParcouru.nTaille() > 0 &&
           !m_clAccesDirect.bEstInit();
}

void CChampListe::SortDuModeComboOptimise() {
    CChampCombo* pclCombo = nullptr;
    if (!bEstDDCombo(&pclCombo) || !pclCombo || !bModeComboOptimise()) return;
    // The held value, kept before the restart empties it.
    const CAny clMemorisee = m_clValMemCombo;
    CTientChamp clTient(this);
    CTientChamp clTientCombo(pclCombo);
    // Repaint at once, rows read around the current record. The restart
    // answers false too when it stopped without a failure (code 1, its
    // selection event found the list not shown): the browse set up is what
    // decides; a failure that is not a stop leaves the mode.
    CXError clErreur(KLL_pstGetMyModuleInfo());
    const bool bOk = _bRazParcourtPositionnement(17, &clErreur);
    if (clTient.bMort() || clTientCombo.bMort()) return;
    if (!m_clAccesDirect.bEstInit()) return;
    if (!bOk && clErreur.bEstErreur() && clErreur.nGetUserErrorCode() != 1) return;
    CSaisie* pclSaisie = pclCombo->bAvecSaisie() ? pclCombo->pclGetPartieSaisie() : nullptr;
    std::wstring sTexte;
    unsigned nDebut = 0, nFin = 0;
    if (pclSaisie) {
        CAny cl;
        pclSaisie->xGet_PropValeurAffichee(&cl, nullptr);
        sTexte = pl::sTexte(cl);
        pclSaisie->GetSelection(&nDebut, &nFin);
    }
    // The held value's line (searched in the file along the stored item).
    SetValeurListe(clMemorisee);
    pclCombo->RecupValeurListe();
    if (pclSaisie) {
        pclSaisie->SetTextAffiche(sTexte.c_str(), 1);
        pclSaisie->ChangeSelection(nDebut, nFin, 1);
    }
    SetCAnyTexte(&m_clValMemCombo, L"");
    SetCAnyTexte(&m_clValAffCombo, L"");
    pclCombo->UpdateChampListe();
}

// ---------------------------------------------------------------------------
// Stored value of the selected line

void CChampListe::xGet_PropValeurMemorisee(CAny* pclResultat, const STProp*) {
    if (!pclResultat) return;
    if (bModeComboOptimise()) {
        *pclResultat = m_clValMemCombo;
        return;
    }
    const long n = nGetSafeValeurPosition();
    if (n == -1) {
        SetCAnyTexte(pclResultat, L"");
        return;
    }
    if (m_eModeAcces != TAD_MEMOIRE && m_sRubriqueMemorisee.nTaille() > 0) {
        const int nLigneUser = bUseValSpecialUser() ? 1 : 0;
        CAccesDirect& clAcces = m_clAccesDirect;
        if (nLigneUser && n == 0) {
            SetCAnyTexte(pclResultat, m_sValMemSpecialUser.pszGet() ? m_sValMemSpecialUser.pszGet() : L"");
        } else if ((m_eModeAcces == TAD_ACCES_DIRECT || m_eModeAcces == TAD_FICHIER_MEMOIRE) && !bAccesMosa() &&
                   clAcces.bEstInit() &&
                   clAcces.bAvecContexte()) {
            // The stored item of the line's record, the file put back after.
            CGardePositionNQ clPos(clAcces);
            clPos.bSauve();
            if (!clAcces.bRetourPosition(n - nLigneUser) ||
                !_bLitValeurRubrique(pclResultat, clAcces.piGetNQContext(), m_sRubriqueMemorisee.pszGet(), 1))
                GetValeurAtLine(n, pclResultat, 1);
            clAcces.rclMoteur().bEffaceErreur();
        } else {
            GetValeurAtLine(n, pclResultat, 1);
        }
    } else {
        const bool bAvant = m_bActivegLien != 0;
        m_bActivegLien = true;
        GetPropValeurLigne(n, pclResultat, false, 0);
        m_bActivegLien = bAvant;
    }
    if (_bCompatAnsiListe()) __GetProp_CastA(dwGetCodePage(), pclResultat);
}
