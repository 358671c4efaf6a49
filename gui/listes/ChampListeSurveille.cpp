// The list's reactions to the watch of the data file it browses
// (HSurveille.h): a row read again, removed or inserted, the list emptied,
// the counts asked again. All on the GUI thread.
#include <cwchar>

#include "gui/champ/TientChamp.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/ElemListe.h"
#include "gui/listes/HSurveille.h"
#include "gui/moteur/MoteurNQ.h"

void CChampListe::vonEventHSurveille_Modif(int64_t llLigne) {
    CAccesDirect& clAcces = m_clAccesDirect;
    // The watch names the direct access's row; the list's user first line
    // stands before the rows of a list reading its file.
    const long nLigne = static_cast<long>(llLigne) + (bAccesDirect() && bUseValSpecialUser() ? 1 : 0);
    // The row's record is read again between a save and a restore of the
    // file's position (the record read again too), the position given back
    // once whatever the reading does. Option 2: the row's own notice does not
    // repaint it; this handler repaints only when the text changed (a line
    // not shown is not repainted at all).
    auto Relit = [&](unsigned nOptions) {
        CGardePositionNQ clPos(clAcces);
        clPos.bSauve();
        const bool b = clAcces.bModeMemoire() ? clAcces.bRelitLigneHSurveille(llLigne)
                                              : clAcces.bRelitLigne(llLigne, nOptions);
        clPos.Restaure();
        return b;
    };
    if (!vbIsLigneVisible(nLigne, 0x10)) {
        // Not shown: the row is up to date for later, nothing is repainted.
        Relit(2);
        return;
    }
    // Shown: repainted only when its text changed.
    CTString sAvant, sApres;
    _vGetLineInString(nLigne, &sAvant, 2);
    if (!Relit(2 | 16)) return;
    _vGetLineInString(nLigne, &sApres, 2);
    const wchar_t* pszAvant = sAvant.pszGet() ? sAvant.pszGet() : L"";
    const wchar_t* pszApres = sApres.pszGet() ? sApres.pszGet() : L"";
    if (std::wcscmp(pszAvant, pszApres) != 0) InvalidateElement(nLigne, 0);
}

void CChampListe::vonEventHSurveille_Suppr(int64_t llLigne) {
    if (m_clAccesDirect.bModeMemoire()) {
        STElemListe* pst = pstGetValLigne(static_cast<long>(llLigne));
        if (!pst) return;
        ListeSupprimeNL(static_cast<long>(llLigne), 0);
        // A copied row went: the rows copied count one less.
        CAccesDirect& clAcces = m_clAccesDirect;
        if (clAcces.bParcourtArrierePlanLance() && clAcces.nTailleEvalueeParParcourt() > 0)
            clAcces.SetTailleEvalueeParParcourt(clAcces.nTailleEvalueeParParcourt() - 1);
        clAcces.MajOccurrenceOnSupprInconnuHsurveille();
        UpdateListeOccurrence(0);
        return;
    }
    bool bScrolle = false;
    // Already deleted by the other user: only the row goes.
    if (!m_clAccesDirect.bSupprimeEnreg(llLigne, true, &bScrolle, nullptr)) return;
    UpdateListeOccurrence(0);
    Invalidate(nullptr, 0);
}

void CChampListe::vonEventHSurveille_SupprTout() {
    // The browse starts afresh (the count, the saved rows, the order of
    // inserted rows), the rows read again from the start: the file found
    // empty counts 0.
    m_clAccesDirect.OnSupprimeToutHSurveille();
    // Held through the restart: its event code may close the window.
    CTientChamp clTient(this);
    _bRazParcourtPositionnement(1);
}

void CChampListe::vonEventHSurveille_SupprLigneInconnue() {
    // Only a list reading its rows from the file (mode 1) recounts: the
    // rows copied in memory and the dynamic-object lines stay as they are.
    if (!bAccesDirect()) return;
    const long nAvant = nListeOccurrence();
    const double dTailleAvant = _dTailleLignes();
    m_clAccesDirect.MajOccurrenceOnSupprInconnuHsurveille();
    _UpdateListeOccurrence(0, nAvant, dTailleAvant);
}

void CChampListe::vonEventHSurveille_Ajout(STInfoPosAjout& stInfo) {
    CAccesDirect& clAcces = m_clAccesDirect;
    const bool b = clAcces.bModeMemoire() ? clAcces.bInsereNouveaHSurveilleToutEnMem(stInfo)
                                          : clAcces.bInsereNouveaHSurveilleGrosFic(stInfo);
    if (!b) return;
    clAcces.MajOccurrenceOnAjoutHsurveille();
    UpdateListeOccurrence(0);
    Invalidate(nullptr, 0);
}

// ---- A record added before the rows held ----
void CChampListe::vonEventHSurveille_AjoutAvantLignes() { m_clAccesDirect.OffsetPos1erOnAjoutHsurveille(1); }

bool CChampListe::vbRecupInfoSiTriee(STInfoTriSurveille* pstTri) {
    if (!pstTri || (!bAccesDirect() && !m_clAccesDirect.bModeMemoire()) || !m_clAccesDirect.bEstInit()) return false;
    const wchar_t* pszRubrique = m_clAccesDirect.pszNomRubTri();
    // No browse item, or the pseudo item of record order: no sort.
    if (!pszRubrique || !*pszRubrique || pszRubrique[0] == L'\x0004') return false;
    pstTri->sRubrique.Set(pszRubrique);
    pstTri->nIndice = 1;
    pstTri->bCroissant = m_clAccesDirect.bTriCroissant();
    return true;
}

void CChampListe::vCherchePosInsertionHsurvelle(const STInfoTriSurveille& stTri, const CAny& clValeur,
                                               STInfoPosAjout* pstInfo) {
    // The rows follow the engine's order of the sort item (its folding and
    // its ties): the added record goes right after the row of the record
    // before it in that order, or right before the row of the record after
    // it. Neither shown: it lies outside the rows the list holds.
    CAccesDirect& clAcces = m_clAccesDirect;
    const CMoteurNQ& clMoteur = clAcces.rclMoteur();
    const wchar_t* pszFichier = clAcces._vpszGetNomFicParcourt();
    const wchar_t* pszRubrique = stTri.sRubrique.pszGet();
    const int32_t h = clAcces.hSauvePositionNQ(false);  // the file is on the added record
    if (h == -1) {
        pstInfo->nStatut = STInfoPosAjout::STATUT_NON_MONTRE;
        return;
    }
    pstInfo->hPos = h;
    // The walk leaves the file on the added record again, its buffer read.
    struct CRetourAjoute {
        const CMoteurNQ& clMoteur;
        const wchar_t* pszFichier;
        int32_t h;
        // The handle is the caller's (mode 6 keeps it); an engine that
        // throws here while unwinding is dropped.
        ~CRetourAjoute() {
            try {
                clMoteur.bRetourPosition(pszFichier, static_cast<uint32_t>(h),
                                         CMoteurNQ::RETOUR_6 | CMoteurNQ::RETOUR_RELIT);
                clMoteur.bEffaceErreur();
            } catch (...) {
            }
        }
    } clRetour{clMoteur, pszFichier, h};
    // The record number of the neighbour shown before (bApres: after) the
    // added record, 0 when none.
    auto Voisin = [&](bool bApres) -> int64_t {
        if (!clMoteur.bRetourPosition(pszFichier, static_cast<uint32_t>(h), CMoteurNQ::RETOUR_6)) {
            clMoteur.bEffaceErreur();
            return 0;
        }
        const bool bSuivant = bApres == stTri.bCroissant;
        const bool b = bSuivant ? clMoteur.bLitSuivant(pszFichier, pszRubrique)
                                : clMoteur.bLitPrecedent(pszFichier, pszRubrique);
        int64_t n = 0;
        if (b && !clMoteur.bEnDehors(pszFichier)) n = clMoteur.nNumEnr(pszFichier);
        clMoteur.bEffaceErreur();
        return n > 0 ? n : 0;
    };
    const int64_t llAvant = Voisin(false);
    if (llAvant > 0) {
        const int64_t llLigne = clAcces.nGetNumLigneFromHNumEnr(llAvant);
        if (llLigne >= 0) {
            pstInfo->llLigne = llLigne + 1;
            return;
        }
    }
    const int64_t llApres = Voisin(true);
    if (llApres > 0) {
        const int64_t llLigne = clAcces.nGetNumLigneFromHNumEnr(llApres);
        if (llLigne >= 0) {
            pstInfo->llLigne = llLigne;
            return;
        }
    }
    // The only record of the list's order, in a list that holds none: its
    // first row.
    const bool bSansEnreg = clAcces.bCacheSansEnreg();
    if (llAvant == 0 && llApres == 0 && bSansEnreg && clAcces.llGetPremierCache() == 0) {
        pstInfo->llLigne = 0;
        return;
    }
    pstInfo->nStatut = STInfoPosAjout::STATUT_NON_MONTRE;
    // Before the first row held (a window scrolled down): its value is
    // compared with the added one in the item's order (ties in record
    // order, the added record last among them).
    pstInfo->llLigne = clAcces.llGetPremierCache() + clAcces.nGetNbCache();
    CElemListe* pclPremier = clAcces.pclGetElemCache(0);
    if (bSansEnreg || clAcces.llGetPremierCache() == 0 || !pclPremier || pclPremier->hGetPosition() == -1) return;
    if (!clMoteur.bRetourPosition(pszFichier, static_cast<uint32_t>(pclPremier->hGetPosition()),
                                  CMoteurNQ::RETOUR_6 | CMoteurNQ::RETOUR_RELIT)) {
        clMoteur.bEffaceErreur();
        return;
    }
    CAny clPremier;
    CRubriqueNQ clRubrique = clMoteur.RubriqueTemporaire(pszFichier, pszRubrique);
    int nOrdre = 0;
    const bool bCompare = clRubrique && clRubrique.bLit(&clPremier, stTri.nIndice) &&
                          clMoteur.bCompare(pszFichier, pszRubrique, clValeur, clPremier, &nOrdre);
    clMoteur.bEffaceErreur();
    if (bCompare && (stTri.bCroissant ? nOrdre < 0 : nOrdre >= 0)) pstInfo->llLigne = -1;
}
