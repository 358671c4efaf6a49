#include "gui/listes/HSurveille.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <memory>

#include "base/abi/IKLThreadManager.h"
#include "base/values/Any.h"
#include "gui/application/ThreadPrincipalAsync.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampListe.h"
#include "gui/moteur/MoteurNQ.h"

namespace {

// One notice on its way to the GUI thread: it holds the watch until it has
// run (or was dropped unrun).
class CNoticeSurveille final : public CImplInterfaceAddRefRelease<IKLThreadCallback, CAddRefRelease> {
public:
    CNoticeSurveille(CHSurveille* pclSurveille, int64_t llNumEnr, int nOperation)
        : m_pclSurveille(pclSurveille), m_llNumEnr(llNumEnr), m_nOperation(nOperation) {
        m_pclSurveille->AddRef();
    }
    ~CNoticeSurveille() override { m_pclSurveille->Release(); }
    void vExecute() override { m_pclSurveille->TraiteNotif(m_llNumEnr, m_nOperation); }

private:
    CHSurveille* m_pclSurveille;
    int64_t m_llNumEnr;
    int m_nOperation;
};

}  // namespace

CHSurveille::CHSurveille(CChampListe* pclListe) : m_pclListe(pclListe) {}

CHSurveille::~CHSurveille() { TermHSurveille(); }

INQContextExtended* CHSurveille::_piGetNQContext() {
    if (!m_pclListe) return nullptr;
    // The context the list browses with, else the list's own.
    if (INQContextExtended* pi = m_pclListe->rclGetAccesDirect().piGetNQContext()) return pi;
    return m_pclListe->pclGetNQContext();
}

const wchar_t* CHSurveille::_pszGetNomFichier() {
    return m_pclListe ? m_pclListe->rclGetAccesDirect()._vpszGetNomFicParcourt() : nullptr;
}

bool CHSurveille::bInitSurveille() {
    if (m_nSurveille) return true;
    INQContextExtended* piContexte = _piGetNQContext();
    const wchar_t* pszFichier = _pszGetNomFichier();
    if (!piContexte || !pszFichier || !*pszFichier) return false;
    m_nMode = m_pclListe->vnGetModeSurveille() & 7;
    m_nSurveille = CMoteurNQ(piContexte).nSurveille(pszFichier, this, m_nMode);
    if (!m_nSurveille) return false;
    m_piContexte = piContexte;
    m_sFichier.Set(pszFichier);
    return true;
}

void CHSurveille::TermHSurveille() {
    if (!m_nSurveille) return;
    m_nSurveille = 0;
    if (m_piContexte) {
        CMoteurNQ clMoteur(m_piContexte);
        clMoteur.bFinSurveille(m_sFichier.pszGet(), this);
        clMoteur.bEffaceErreur();
    }
    m_piContexte = nullptr;
}

void CHSurveille::_AjouteIgnore(int64_t llLigne, uint8_t nOperation) {
    if (!m_pclListe) return;
    const int64_t llNumEnr = m_pclListe->rclGetAccesDirect().oGetNumEnr(llLigne);
    IgnoreProchaineNotifEnreg(llNumEnr, nOperation);
}

void CHSurveille::IgnoreProchaineNotifEnreg(int64_t llNumEnr, uint8_t nOperation) {
    if (llNumEnr <= 0) return;  // no record: no notice will come
    // An operation the watch does not take brings no notice to swallow.
    if (m_nMode != 0 && !(m_nMode & nOperation)) return;
    m_tabIgnore.xAjoute(STIngnoreNotifSurveille{llNumEnr, nOperation});
}

void CHSurveille::IgnoreProchaineNotif_Modif(int64_t llLigne) { _AjouteIgnore(llLigne, OPERATION_MODIF); }

void CHSurveille::IgnoreProchaineNotif_Suppr(int64_t llLigne) { _AjouteIgnore(llLigne, OPERATION_SUPPR); }

bool CHSurveille::_bConsommeIgnore(int64_t llNumEnr, int nOperation) {
    for (int i = 0; i < m_tabIgnore.nGetNbElement(); ++i) {
        const STIngnoreNotifSurveille& st = m_tabIgnore[i];
        if (st.llNumEnr == llNumEnr && st.nOperation == nOperation) {
            m_tabIgnore.xSupprimeCompacte(i);
            return true;
        }
    }
    return false;
}

void CHSurveille::vOnEvent(const wchar_t*, int64_t llNumEnr, int nOperation) {
    // The engine's thread: only the count is touched here.
    auto* pclNotice = new CNoticeSurveille(this, llNumEnr, nOperation);
    _ExecuteLambdaThreadPrincipalAsync(pclNotice);
    pclNotice->vRelease();
}

int64_t CHSurveille::_nGetSafeNumLigne(int64_t llNumEnr) {
    if (!m_pclListe || llNumEnr <= 0) return -1;
    return m_pclListe->rclGetAccesDirect().nGetNumLigneFromHNumEnr(llNumEnr);
}

void CHSurveille::TraiteNotif(int64_t llNumEnr, int nOperation) {
    // A list closed, or a watch ended, since the notice was handed over.
    if (!m_pclListe || !m_nSurveille) {
        m_fileAttente.clear();
        return;
    }
    // Browse code running (a dialog's event loop inside a move): the notice
    // waits for the move to end, behind those already waiting.
    if (m_pclListe->rclGetAccesDirect().bOccupeHSurveille() || !m_fileAttente.empty()) {
        m_fileAttente.push_back({llNumEnr, nOperation});
        _PlanifieReprise();
        return;
    }
    _TraiteNotifMaintenant(llNumEnr, nOperation);
}

void CHSurveille::_PlanifieReprise() {
    if (m_bReprisePrevue) return;
    QCoreApplication* pApp = QCoreApplication::instance();
    if (!pApp) {
        m_fileAttente.clear();
        return;
    }
    m_bReprisePrevue = true;
    // The retry holds the watch; a retry the application drops unrun gives
    // its reference back all the same.
    AddRef();
    std::shared_ptr<CHSurveille> pRef(this, [](CHSurveille* p) { p->Release(); });
    QTimer::singleShot(DELAI_REPRISE_MS, pApp, [pRef] { pRef->_Reprend(); });
}

void CHSurveille::_Reprend() {
    m_bReprisePrevue = false;
    while (!m_fileAttente.empty()) {
        if (!m_pclListe || !m_nSurveille) {
            m_fileAttente.clear();
            return;
        }
        if (m_pclListe->rclGetAccesDirect().bOccupeHSurveille()) {
            _PlanifieReprise();
            return;
        }
        const STNoticeEnAttente st = m_fileAttente.front();
        m_fileAttente.pop_front();
        _TraiteNotifMaintenant(st.llNumEnr, st.nOperation);
    }
}

void CHSurveille::_TraiteNotifMaintenant(int64_t llNumEnr, int nOperation) {
    if (!m_pclListe || !m_nSurveille) return;
    if (!m_pclListe->bVivant() || !m_pclListe->vbAvecHSurveille()) return;
    if (_bConsommeIgnore(llNumEnr, nOperation)) return;
    // (The caller, a notice or a retry, holds a reference while the list
    // reacts: its reaction may end the watch.)
    m_pclListe->rclGetAccesDirect().DebutNoticeHSurveille();
    switch (nOperation) {
        case OPERATION_MODIF: {
            const int64_t llLigne = _nGetSafeNumLigne(llNumEnr);
            if (llLigne >= 0) m_pclListe->vonEventHSurveille_Modif(llLigne);
            break;
        }
        case OPERATION_SUPPR: {
            if (llNumEnr == ENREG_TOUS) {
                m_pclListe->vonEventHSurveille_SupprTout();
                break;
            }
            const int64_t llLigne = _nGetSafeNumLigne(llNumEnr);
            if (llLigne >= 0)
                m_pclListe->vonEventHSurveille_Suppr(llLigne);
            else
                m_pclListe->vonEventHSurveille_SupprLigneInconnue();
            break;
        }
        case OPERATION_AJOUT: {
            if (_nGetSafeNumLigne(llNumEnr) >= 0) break;
            STInfoPosAjout stInfo;
            int32_t hAvant = -1;
            const bool bTriee = _GetPosInsertionNouvelEnreg(llNumEnr, &stInfo, &hAvant);
            if (stInfo.nStatut != STInfoPosAjout::STATUT_NON_MONTRE) {
                m_pclListe->vonEventHSurveille_Ajout(stInfo);
                // Without a sort there is no row to put it at: it still
                // counts, when it lies in the file and passes the filter.
                if (!bTriee && m_pclListe && m_pclListe->rclGetAccesDirect().bCompteAjoutNonTrieHSurveille(llNumEnr))
                    m_pclListe->UpdateListeOccurrence(0);
            } else if (stInfo.hPos != -1 && m_pclListe) {
                // Placed outside the rows the list holds: not shown, but
                // it counts, and before them it moves them one row down.
                CAccesDirect& clAcces = m_pclListe->rclGetAccesDirect();
                clAcces.MajOccurrenceOnAjoutHsurveille();
                // The list's own reaction (a table keeps its shown rows).
                if (stInfo.llLigne < 0) m_pclListe->vonEventHSurveille_AjoutAvantLignes();
                m_pclListe->UpdateListeOccurrence(0);
            }
            if (m_pclListe) {
                CAccesDirect& clAcces = m_pclListe->rclGetAccesDirect();
                // A position the list did not take over.
                if (stInfo.hPos != -1) clAcces.rclMoteur().bLiberePosition(static_cast<uint32_t>(stInfo.hPos));
                if (hAvant != -1) _RestaurePosEtBufferNQ(hAvant);
            }
            break;
        }
        default: break;
    }
    if (m_pclListe) m_pclListe->rclGetAccesDirect().FinNoticeHSurveille();
}

void CHSurveille::_RestaurePosEtBufferNQ(int32_t hPos) {
    if (!m_pclListe || hPos == -1) return;
    CAccesDirect& clAcces = m_pclListe->rclGetAccesDirect();
    const wchar_t* pszFichier = _pszGetNomFichier();
    if (!clAcces.rclMoteur().bRetourPosition(pszFichier, static_cast<uint32_t>(hPos), CMoteurNQ::RETOUR_4))
        clAcces.rclMoteur().bLiberePosition(static_cast<uint32_t>(hPos));
    clAcces.rclMoteur().bEffaceErreur();
}

bool CHSurveille::_GetPosInsertionNouvelEnreg(int64_t llNumEnr, STInfoPosAjout* pstInfo, int32_t* phPosAvant) {
    *pstInfo = STInfoPosAjout{};
    pstInfo->llNumEnr = llNumEnr;
    *phPosAvant = -1;
    if (!m_pclListe) return false;
    STInfoTriSurveille stTri;
    if (!m_pclListe->vbRecupInfoSiTriee(&stTri)) return false;
    const CMoteurNQ& clMoteur = m_pclListe->rclGetAccesDirect().rclMoteur();
    const wchar_t* pszFichier = _pszGetNomFichier();
    uint32_t h = CMoteurNQ::POSITION_AUCUNE;
    if (clMoteur.bSauvePosition(pszFichier, &h, true, stTri.sRubrique.pszGet()) && h != CMoteurNQ::POSITION_AUCUNE)
        *phPosAvant = static_cast<int32_t>(h);
    clMoteur.bEffaceErreur();
    CAny clValeur;
    if (!_bRecupValeurRubAjoutee(llNumEnr, stTri.sRubrique.pszGet(), stTri.nIndice, &clValeur)) return true;
    m_pclListe->vCherchePosInsertionHsurvelle(stTri, clValeur, pstInfo);
    return true;
}

bool CHSurveille::_bRecupValeurRubAjoutee(int64_t llNumEnr, const wchar_t* pszRubrique, int nIndice,
                                          CAny* pclValeur) {
    if (!m_pclListe) return false;
    CAccesDirect& clAcces = m_pclListe->rclGetAccesDirect();
    const CMoteurNQ& clMoteur = clAcces.rclMoteur();
    const wchar_t* pszFichier = _pszGetNomFichier();
    if (!clMoteur.bLit(pszFichier, llNumEnr, CMoteurNQ::PARCOURS)) {
        clMoteur.bEffaceErreur();
        return false;
    }
    CRubriqueNQ clRubrique = clMoteur.Rubrique(pszFichier, pszRubrique);
    if (!clRubrique || clMoteur.bEnDehors(pszFichier) || !_bEnregEnCoursVerifieFilte()) {
        clMoteur.bEffaceErreur();
        return false;
    }
    const bool b = clRubrique.bLit(pclValeur, nIndice);
    clMoteur.bEffaceErreur();
    return b;
}

bool CHSurveille::_bEnregEnCoursVerifieFilte() {
    return m_pclListe && m_pclListe->rclGetAccesDirect().bEnregCourantRespecteFiltre();
}
