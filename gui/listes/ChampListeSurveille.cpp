// The list's reactions to the watch of the data file it browses
// (HSurveille.h): a row read again, removed or inserted, the list emptied,
// the counts asked again. All on the GUI thread.
#include "gui/listes/ChampListe.h"
#include "gui/listes/ElemListe.h"
#include "gui/listes/HSurveille.h"
#include "gui/moteur/MoteurNQ.h"

void CChampListe::vonEventHSurveille_Modif(int64_t llLigne) {
    if (m_clAccesDirect.bRelitLigneHSurveille(llLigne)) InvalidateElement(static_cast<long>(llLigne), 0);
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
    // The browse state starts afresh (the count, the saved rows, the order
    // of inserted rows), then the rows are read again from the start: the
    // file found empty counts 0.
    m_clAccesDirect.OnSupprimeToutHSurveille();
    UpdateListeOccurrence(0);
    Invalidate(nullptr, 0);
}

void CChampListe::vonEventHSurveille_SupprLigneInconnue() {
    m_clAccesDirect.MajOccurrenceOnSupprInconnuHsurveille();
    UpdateListeOccurrence(0);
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
        ~CRetourAjoute() {
            clMoteur.bRetourPosition(pszFichier, static_cast<uint32_t>(h), CMoteurNQ::RETOUR_6 | CMoteurNQ::RETOUR_RELIT);
            clMoteur.bEffaceErreur();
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
