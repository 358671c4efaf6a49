// The direct access's side of the watch of its file (HSurveille.h): the
// watch made at open and ended with the browse, the control's own changes
// announced, the rows of notified records, added records inserted, the
// counts kept.
#include <algorithm>

#include "base/runtime/MyModuleInfo.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/ElemListe.h"
#include "gui/listes/HSurveille.h"

namespace {
// The warning of a watch asked on a file that is not client/server.
constexpr int WRN_SURVEILLE_TYPE_FICHIER = 10771;
}  // namespace

bool CAccesDirect::_bAvecHSurveille() {
    if (!m_pclListe || !m_pclListe->vbAvecHSurveille() || !bAvecContexte()) return false;
    if (_eTypeFichier() == CMoteurNQ::TYPE_CLIENT_SERVEUR) return true;
    m_pclListe->LeveWarningExecChamp(PORTEE_WARNING_FENETRE, WRN_SURVEILLE_TYPE_FICHIER, m_pclListe->pszGetNomKL(),
                                     _pszFic());
    return false;
}

void CAccesDirect::_InitHSurveille() {
    // The watch of a former binding ends first, whether or not this one
    // is watched (a file of another kind, a list that no longer wants it).
    _TermeSurveille();
    if (!_bAvecHSurveille()) return;
    m_pclSurveille = new CHSurveille(m_pclListe);
    m_pclSurveille->bInitSurveille();
}

void CAccesDirect::_TermeSurveille() {
    CHSurveille* pcl = m_pclSurveille;
    if (!pcl) return;
    m_pclSurveille = nullptr;
    pcl->TermHSurveille();
    // A notice still on its way finds the list gone.
    pcl->DetacheListe();
    pcl->Release();
}

void CAccesDirect::IgnoreProchaineNotif_Modif(int64_t llLigne) {
    if (m_pclSurveille && m_pclSurveille->bSurveille()) m_pclSurveille->IgnoreProchaineNotif_Modif(llLigne);
}

void CAccesDirect::IgnoreProchaineNotif_Suppr(int64_t llLigne) {
    if (m_pclSurveille && m_pclSurveille->bSurveille()) m_pclSurveille->IgnoreProchaineNotif_Suppr(llLigne);
}

void CAccesDirect::IgnoreProchaineNotifEnreg(int64_t llNumEnr, int nOperation) {
    if (m_pclSurveille && m_pclSurveille->bSurveille())
        m_pclSurveille->IgnoreProchaineNotifEnreg(llNumEnr, static_cast<uint8_t>(nOperation));
}

int64_t CAccesDirect::nGetNumLigneFromHNumEnr(int64_t llNumEnr) {
    if (!bEstInit() || !bAvecContexte() || llNumEnr <= 0) return -1;
    auto NumEnr = [&](int32_t h) {
        if (h == -1) return int64_t{-1};
        const int64_t n = m_clMoteur.nNumEnrPosition(static_cast<uint32_t>(h));
        m_clMoteur.bEffaceErreur();
        return n;
    };
    if (m_bModeMemoire) {
        if (!m_pclListe) return -1;
        // One engine call per row once per notice, not per lookup.
        if (!m_bMapLigneParEnreg) {
            m_mapLigneParEnreg.clear();
            const CChampListe* pclListe = m_pclListe;
            const long nNb = m_pclListe->nListeOccurrence();
            for (long i = 0; i < nNb; ++i) {
                const STElemListe* pst = pclListe->pstGetValLigne(i);
                if (!pst) continue;
                const int64_t n = NumEnr(pst->nPosFichier);
                if (n > 0) m_mapLigneParEnreg.emplace(n, i);
            }
            m_bMapLigneParEnreg = true;
        }
        const auto it = m_mapLigneParEnreg.find(llNumEnr);
        return it == m_mapLigneParEnreg.end() ? -1 : it->second;
    }
    for (int i = 0; i < nGetNbCache(); ++i) {
        const CElemListe* pcl = m_tabCache[static_cast<size_t>(i)];
        if (pcl && pcl->stGet().pData && NumEnr(pcl->hGetPosition()) == llNumEnr) return _llLigneDeIndice(i);
    }
    return -1;
}

bool CAccesDirect::bInsereNouveaHSurveilleToutEnMem(STInfoPosAjout& stInfo) {
    if (!m_pclListe || !bAvecContexte() || stInfo.hPos == -1) return false;
    if (nGetNumEnrCourant() != stInfo.llNumEnr) return false;
    void* pData = _pLitMakeData(false);
    const long nLigne = m_pclListe->xnListeInsereData(static_cast<wchar_t*>(pData),
                                                      static_cast<long>(stInfo.llLigne), 0);
    if (nLigne < 0) return false;
    if (STElemListe* pst = m_pclListe->pstGetValLigne(nLigne)) {
        pst->nPosFichier = stInfo.hPos;
        stInfo.hPos = -1;
    }
    return true;
}

bool CAccesDirect::bInsereNouveaHSurveilleGrosFic(STInfoPosAjout& stInfo) {
    if (!m_pclListe || !bAvecContexte() || stInfo.hPos == -1) return false;
    // Mode 4 frees the position: the list holds it no more.
    const int32_t h = stInfo.hPos;
    stInfo.hPos = -1;
    if (!__bHRetourTablePosition(h, CMoteurNQ::RETOUR_4, 0)) return false;
    if (nGetNumEnrCourant() != stInfo.llNumEnr) return false;
    // An emptied list (its slots, if any, hold no record) takes the record
    // as its first row.
    if (bCacheSansEnreg()) {
        if (stInfo.llLigne != 0 || m_llPremier != 0) return false;
        if (m_tabCache.empty()) AjouteElementVideCache(1);
        return SetValCache(0, _pLitMakeData(false), 4 | 0x10);
    }
    const int i = static_cast<int>(
        std::clamp<int64_t>(stInfo.llLigne - m_llPremier, 0, static_cast<int64_t>(m_tabCache.size())));
    InsereElementVideCacheAt(i);
    if (!SetValCache(i, _pLitMakeData(false), 4 | 0x10)) {
        ScrollCacheUp(i);
        SupprimeDernierElementCache();
        return false;
    }
    // The focus row, when it stands at or after the new row, moves with it.
    const int64_t llLigne = _llLigneDeIndice(i);
    // The selection and the out-of-cache row move with the focus row
    ScrollPosSelectSaved(1, llLigne - 1, 0);
    return true;
}

void CAccesDirect::MajOccurrenceOnAjoutHsurveille() {
    if (m_bParcourtLance) ++m_llNbCompteArrierePlan;
    // A known total is asked again rather than counted up: it may have been
    // asked after the record was written, and so hold it already.
    if (m_llNbEnregTotal >= 0) m_llNbEnregTotal = -1;
    // A known end of the file moves one row further too.
    if (m_llNbLigneFin >= 0) ++m_llNbLigneFin;
    m_bFichierVide = 0;
}

void CAccesDirect::MajOccurrenceOnSupprInconnuHsurveille() {
    // A record not shown may never have been counted (outside the filter,
    // refused by filter code, not yet reached by the count): nothing is
    // taken off. The total is asked again, the end of the rows is no longer
    // known, and a background count starts again.
    if (m_llNbEnregTotal >= 0) m_llNbEnregTotal = _nGetNbEnregTotalFic();
    m_clMoteur.bEffaceErreur();
    if (m_bModeMemoire) return;  // the rows are the list's own: its count stands
    m_llNbLigneFin = -1;
    if (m_bParcourtLance) _RelanceComptageHSurveille();
}

void CAccesDirect::_RelanceComptageHSurveille() {
    // The count walks the file: its position is put back after.
    const int32_t h = hSauvePositionNQ(true);
    _bCreeParcourtArrierePlan(m_nOptionsPremiereLecture, nullptr);
    if (h != -1 && !__bHRetourTablePosition(h, CMoteurNQ::RETOUR_4, 0)) LiberePositionNQ(h);
    m_clMoteur.bEffaceErreur();
}

bool CAccesDirect::bCacheSansEnreg() const {
    return std::none_of(m_tabCache.begin(), m_tabCache.end(),
                        [](const CElemListe* pcl) { return pcl && pcl->hGetPosition() != -1; });
}

void CAccesDirect::OnSupprimeToutHSurveille() {
    // The background count or copy stops; what it counted is dropped.
    _RAZParcourtArrierePlan();
    VideListeOrdreSpecial(true);
    m_clFocus.Vide();
    m_clHorsCache.Vide();
    m_clSelection.Vide();
    InvalideNbEnregTotal();
    SetFinFichierTrouve(false, -1);
    m_llNbLigneFin = -1;
    if (m_bModeMemoire) {
        if (m_pclListe) m_pclListe->ListeSupprimeTout();
        // The file is empty: nothing is left to copy.
        m_llNbCompteArrierePlan = 0;
        SetFinFichierTrouve(true, 0);
        return;
    }
    // Read again from the start, counted again as at the binding (records
    // written since the deletion are found by it).
    if (m_bTailleComplexe && !bSourceMosa()) _bCreeParcourtArrierePlan(m_nOptionsPremiereLecture, nullptr);
    m_clMoteur.bEffaceErreur();
    bVaPremier(0, nullptr);
}

bool CAccesDirect::bCompteAjoutNonTrieHSurveille(int64_t llNumEnr) {
    if (!m_pclListe || !bEstInit() || !bAvecContexte() || llNumEnr <= 0) return false;
    const int32_t hAvant = hSauvePositionNQ(true);
    bool bCompte = false;
    if (m_clMoteur.bLit(_pszFic(), llNumEnr, CMoteurNQ::PARCOURS) && !_bEnDehors() && bEnregCourantRespecteFiltre()) {
        if (!m_bModeMemoire) {
            MajOccurrenceOnAjoutHsurveille();
            bCompte = true;
        } else if (!m_bParcourtEnCours) {
            // The copy is done (one under way reaches the record itself,
            // the last in record order): the record becomes the last row.
            const int32_t h = hSauvePositionNQ(false);
            void* pData = _pLitMakeData(false);
            const long nLigne = m_pclListe->xnListeInsereData(static_cast<wchar_t*>(pData), -1, 0);
            STElemListe* pst = nLigne >= 0 ? m_pclListe->pstGetValLigne(nLigne) : nullptr;
            if (pst) {
                pst->nPosFichier = h;
                if (m_bParcourtLance) ++m_llNbCompteArrierePlan;
                bCompte = true;
            } else if (h != -1) {
                LiberePositionNQ(h);
            }
        }
    }
    m_clMoteur.bEffaceErreur();
    if (hAvant != -1 && !__bHRetourTablePosition(hAvant, CMoteurNQ::RETOUR_4, 0)) LiberePositionNQ(hAvant);
    m_clMoteur.bEffaceErreur();
    return bCompte;
}

void CAccesDirect::OffsetPos1erOnAjoutHsurveille(int64_t n) {
    // The saved rows from the window on move with it
    const int64_t llPremierAvant = m_llPremier;
    m_llPremier += n;
    if (m_llLigneVirtuelle >= 0) m_llLigneVirtuelle += n;
    // The saved rows from the window on move with it
    ScrollPosSelectSaved(n, llPremierAvant - 1, 0);
}

bool CAccesDirect::bRelitLigneHSurveille(int64_t llLigne) {
    if (!m_pclListe || !bEstInit() || !bAvecContexte()) return false;
    if (!m_bModeMemoire) return bRelitLigne(llLigne, 2);
    STElemListe* pst = m_pclListe->pstGetValLigne(static_cast<long>(llLigne));
    if (!pst || pst->nPosFichier == -1) return false;
    if (!__bHRetourTablePosition(pst->nPosFichier, CMoteurNQ::RETOUR_2, 8)) return false;
    if (_bEnDehors() || m_clMoteur.nEtat(_pszFic(), 0) == CMoteurNQ::ETAT_SUPPRIME) return false;
    m_pclListe->_ListeModifieData(static_cast<long>(llLigne), static_cast<wchar_t*>(_pLitMakeData(false)), 0);
    return true;
}
