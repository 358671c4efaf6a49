// The direct access's background count and memory mode.
//
// When the list's row count cannot be taken from the engine's record count
// (a filter value, filter code, manual mode, a browse item whose order
// needs counting), the first screen is counted at once and the rest on the
// list's timer, a batch of records per tick. The batch adapts to the time a
// tick took (25 to 50 ms aimed at), computed in 64 bits and never more than
// PAS_MAX_ARRIERE_PLAN records, so that a tick neither overflows the step
// nor holds the window. The counting cursor is a saved engine position of
// its own; the file's current position is saved around each tick so that
// the count never moves what the list shows.
//
// In memory mode the records are copied into the list's rows: the first
// screen at once (everything when the rows must be sorted), the rest on the
// same timer, up to the list's maximum of records (10164 past it).
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

#include "base/masks/MasqueNumerique.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/application/SystemTimer.h"
#include "gui/champ/TientChamp.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/ChampListeDestRemplissage.h"
#include "gui/listes/TabPourTriSurRub.h"
#include "gui/listes/TriRapide.h"
#include "gui/objet/EnvironnementObjet.h"

namespace {

// Too many records for the list's maximum.
constexpr unsigned ERR_TROP_ENREGISTREMENTS = 10164;
// The mask the limit is shown with.
constexpr const wchar_t* MASQUE_LIMITE = L"999 999 999 999 999";
// Kind of file whose steps need not read the record.
constexpr int TYPE_FICHIER_SEQUENTIEL_51 = 51;

uint64_t nHorlogeDefaut() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
CAccesDirect::PFNHorlogeArrierePlan gpfnHorloge = &nHorlogeDefaut;

ISystemTimer* piCreeTimerDefaut() { return gpclExe ? gpclExe->piCreeSystemTimer() : new CTimerQT; }
CAccesDirect::PFNCreeTimerArrierePlan gpfnCreeTimer = &piCreeTimerDefaut;

// The list's object cast went with the deferred release (the hold class does it)

// The error texts of the mask that shows the limit.
const wchar_t* pszGetChaineErreur1(eCHAINEERREUR e) { return e == eCHAINEERREUR_NULL ? L"" : L"#"; }

}  // namespace

// The tick handler of the list's timer; the access cuts it off before the
// timer goes.
class CTimerArrierePlan final : public IOnTicTimer {
public:
    explicit CTimerArrierePlan(CAccesDirect* pclAcces) : m_pclAcces(pclAcces) {}
    int32_t AddRef() override { return ++m_nRef; }
    int32_t Release() override {
        const int32_t n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    void vOnTic() override {
        // The step holds the list itself (filter code may close it); the
        // timer holds this handler through the call.
        // Each tick is the list's background reading (caption, end of loading)
        if (m_pclAcces && m_pclAcces->pclGetListe())
            m_pclAcces->pclGetListe()->bLectureEnTacheDeFond();
        else if (m_pclAcces)
            m_pclAcces->_OnTicArrierePlan();
    }
    void Coupe() { m_pclAcces = nullptr; }
    ISystemTimer* m_piTimer = nullptr;  // one reference

private:
    ~CTimerArrierePlan() override = default;
    CAccesDirect* m_pclAcces;
    int32_t m_nRef = 1;
};

void CAccesDirect::SupprimeTimerArrierePlan::operator()(CTimerArrierePlan* p) const {
    if (!p) return;
    p->Coupe();
    if (ISystemTimer* pi = p->m_piTimer) {
        p->m_piTimer = nullptr;
        pi->vStopTimer();
        pi->vRelease();  // drops its reference on the handler
    }
    p->Release();
}

CAccesDirect::PFNHorlogeArrierePlan CAccesDirect::s_SetHorlogeArrierePlan(PFNHorlogeArrierePlan pfn) {
    PFNHorlogeArrierePlan pfnAvant = gpfnHorloge;
    gpfnHorloge = pfn ? pfn : &nHorlogeDefaut;
    return pfnAvant;
}

CAccesDirect::PFNCreeTimerArrierePlan CAccesDirect::s_SetCreeTimerArrierePlan(PFNCreeTimerArrierePlan pfn) {
    PFNCreeTimerArrierePlan pfnAvant = gpfnCreeTimer;
    gpfnCreeTimer = pfn ? pfn : &piCreeTimerDefaut;
    return pfnAvant;
}

// ---------------------------------------------------------------------------
// The step

int32_t CAccesDirect::snAdapteNbEnregParPas(int64_t nPas, uint64_t nDuree) {
    int64_t n = std::clamp<int64_t>(nPas, 1, INT32_MAX);
    if (nDuree <= 24) {
        n *= nDuree == 0 ? 10 : static_cast<int64_t>(50 / nDuree);
    } else if (nDuree > 50) {
        const int64_t q = static_cast<int64_t>(nDuree / 50);
        n = q == 1 ? n / 2 : n / q;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(n, 1, PAS_MAX_ARRIERE_PLAN));
}

void CAccesDirect::_UpdateNbEnregALireParcourt(uint64_t nDebut) {
    const uint64_t nMaintenant = gpfnHorloge();
    m_nNbEnregParPas = snAdapteNbEnregParPas(m_nNbEnregParPas, nMaintenant > nDebut ? nMaintenant - nDebut : 0);
}

// ---------------------------------------------------------------------------
// The list's timer

ISystemTimer* CAccesDirect::piGetTimerArrierePlan() const {
    return m_pclTimerArrierePlan ? m_pclTimerArrierePlan->m_piTimer : nullptr;
}

void CAccesDirect::_LanceTimerArrierePlan() {
    if (!m_pclTimerArrierePlan) {
        ISystemTimer* piTimer = gpfnCreeTimer();
        if (!piTimer) return;
        m_pclTimerArrierePlan.reset(new CTimerArrierePlan(this));
        m_pclTimerArrierePlan->m_piTimer = piTimer;
        piTimer->vSetTickHandler(m_pclTimerArrierePlan.get());
    }
    ISystemTimer* piTimer = m_pclTimerArrierePlan->m_piTimer;
    if (piTimer && !piTimer->vbTimerActif()) piTimer->vLanceTimer(PERIODE_ARRIERE_PLAN);
}

void CAccesDirect::_StopTimerArrierePlan() {
    if (ISystemTimer* piTimer = piGetTimerArrierePlan()) piTimer->vStopTimer();
}

bool CAccesDirect::_OnTicArrierePlan(bool bRecompteListe) {
    // A step asked from inside a step (code run by the filters) does nothing.
    if (m_bDansTicArrierePlan) return false;
    if (!m_bParcourtEnCours) {
        _StopTimerArrierePlan();
        return false;
    }
    CChampListe* pclListe = m_pclListe;
    if (!pclListe) {
        m_bDansTicArrierePlan = 1;
        bOnReadElementBackground();
        m_bDansTicArrierePlan = 0;
        if (!m_bParcourtEnCours) _StopTimerArrierePlan();
        return true;
    }
    // Code run by the filters may close the list: it is held through the
    // step, and nothing of it is used once its owner let it go.
    // One hold class (its last reference given back from the event loop)
    CTientChamp clTient(pclListe);
    m_bDansTicArrierePlan = 1;
    bOnReadElementBackground();
    m_bDansTicArrierePlan = 0;
    if (clTient.bMort()) {
        _FinParcourtArrierePlan();
        return true;
    }
    if (bRecompteListe && m_pclListe) m_pclListe->UpdateListeOccurrence(0);
    if (!m_bParcourtEnCours) _StopTimerArrierePlan();
    return true;
}

// ---------------------------------------------------------------------------
// Starting, ending

void CAccesDirect::_SauvePosNQPourParcourtArrierePlan() {
    if (bSourceMosa()) return;
    if (m_hPosArrierePlan != -1) LiberePositionNQ(m_hPosArrierePlan);
    m_hPosArrierePlan = -1;
    if (m_sRubForceeMemoire.nTaille() != 0)
        __bHSauveTablePosition(&m_hPosArrierePlan, _pszFic(), m_sRubForceeMemoire.pszGet());
    else
        m_hPosArrierePlan = hSauvePositionNQ(false);
}

void CAccesDirect::ChangePositionParcourtArrierePlan(int32_t h) {
    if (h == -1) return;
    // Inside a step (code run by the filters searched), the cursor is the
    // step's: the step leaves and the count goes on from h.
    if (m_bDansTicArrierePlan && m_bParcourtEnCours) {
        _NouvelleGenerationArrierePlan();
        if (m_hPosArrierePlan != -1) LiberePositionNQ(m_hPosArrierePlan);
        m_hPosArrierePlan = hPosNQCopy(h);
        return;
    }
    if (m_hPosArrierePlan == -1) return;
    LiberePositionNQ(m_hPosArrierePlan);
    m_hPosArrierePlan = hPosNQCopy(h);
}

void CAccesDirect::_FinTimerPacourt() {
    if (!m_bParcourtEnCours) return;
    m_bParcourtEnCours = 0;
    _StopTimerArrierePlan();
    if (m_pclListe && bFichierNonSequentielIndexe() && m_pclListe->bVivant()) m_pclListe->Invalidate(nullptr, 0);
}

void CAccesDirect::_FinParcourtArrierePlan() {
    // A step under way (code run by the filters ended or reset the browse)
    // leaves at once.
    _NouvelleGenerationArrierePlan();
    if (m_hPosArrierePlan != -1) LiberePositionNQ(m_hPosArrierePlan);
    m_hPosArrierePlan = -1;
    if (m_bParcourtEnCours) _FinTimerPacourt();
}

void CAccesDirect::_RAZParcourtArrierePlan() {
    _FinParcourtArrierePlan();
    m_bParcourtLance = 0;
    m_llNbCompteArrierePlan = 0;
}

void CAccesDirect::_vLanceParcourtArrierePlan(int64_t llNb) {
    m_bParcourtLance = 1;
    m_llNbCompteArrierePlan = llNb;
    m_nNbEnregParPas = static_cast<int32_t>(std::clamp<int64_t>(llNb, 1, PAS_MAX_ARRIERE_PLAN));
    if (!m_bParcourtArrierePlanAutorise) return;
    _SauvePosNQPourParcourtArrierePlan();
    // Without a cursor the count cannot go on: none runs.
    if (m_hPosArrierePlan == -1 && !bSourceMosa()) {
        m_sRubForceeMemoire.Vide();
        return;
    }
    m_bParcourtEnCours = 1;
    _LanceTimerArrierePlan();
}

int CAccesDirect::_nPasArrierePlan(unsigned nOptions) {
    const uint32_t nGeneration = m_nGenerationArrierePlan;
    const wchar_t* pszRub = m_sRubForceeMemoire.nTaille() != 0 ? m_sRubForceeMemoire.pszGet() : nullptr;
    auto Abandon = [&] { return nGeneration != m_nGenerationArrierePlan || !bAvecContexte(); };
    // A failed move is the end, unless the engine (or the browse procedure)
    // met a fatal error.
    auto FinOuErreur = [&] {
        if (Abandon()) return static_cast<int>(PAS_ABANDON);
        m_clErreurArrierePlan.RAZ();
        return bErreurFataleRecue(&m_clErreurArrierePlan) ? static_cast<int>(PAS_ERREUR) : static_cast<int>(PAS_FIN);
    };
    const bool bValeur = !m_bModeManuel && bFiltrePresent() && !bGetUseHFiltre();
    const bool bCode = !m_bModeManuel && _bCodeDeFiltrage();
    if (!bValeur && !bCode) {
        if (_bVaSuivantInternalDirect(pszRub, nullptr, nOptions)) return Abandon() ? PAS_ABANDON : PAS_SUIVANT;
        return FinOuErreur();
    }
    // The filters are applied here, so that a stop or an error of the
    // filter code is told from the file's end.
    for (;;) {
        if (!_bVaSuivantInternalDirect(pszRub, nullptr, nOptions | DEPLACEMENT_SANS_FILTRE)) return FinOuErreur();
        if (nOptions & 1) {
            m_clMoteur.bLit(_pszFic(), 0);
            m_clMoteur.bEffaceErreur();
        }
        // The value's records are consecutive along the sort item (the
        // first that differs ends the browse); along another item (memory
        // mode's forced item) they are passed over.
        if (bValeur && !_bValeurDansFiltre()) {
            if (pszRub) continue;
            return PAS_FIN;
        }
        if (!bCode) return PAS_SUIVANT;
        m_clErreurArrierePlan.RAZ();
        const int n = _nExecuteCodeFiltre(&m_clErreurArrierePlan, nullptr);
        if (Abandon()) return PAS_ABANDON;
        if (n == 1) return PAS_SUIVANT;
        if (n == 2) return PAS_STOP;
        if (n != 0) return PAS_ERREUR;
    }
}

void CAccesDirect::_FinPasArrierePlan(int n) {
    // A browse reset in mid-step: nothing of the old count is touched.
    if (n == PAS_ABANDON) return;
    if (n == PAS_FIN) {
        if (m_bModeMemoire && m_pclListe) m_llNbCompteArrierePlan = m_pclListe->nGetNbElement();
        SetFinFichierTrouve(true, m_llNbCompteArrierePlan);
    }
    _FinTimerPacourt();
    m_sRubForceeMemoire.Vide();
    // A stop leaves the count where it is; an error is shown as well.
    if (n == PAS_ERREUR && m_clErreurArrierePlan.eGetErrorLevel() != ERRORLEVEL_AUCUNE) {
        if (m_pclListe) m_pclListe->vShowRuntimeErrorUser(&m_clErreurArrierePlan);
    }
    m_clErreurArrierePlan.RAZ();
}

bool CAccesDirect::_bReprendCurseurArrierePlan() {
    const int32_t h = m_hPosArrierePlan;
    m_hPosArrierePlan = -1;
    if (h != -1 && __bHRetourTablePosition(h, CMoteurNQ::RETOUR_4, 0)) return true;
    // A count that cannot go on ends quietly.
    if (h != -1) __bHLibereTablePosition(h);
    _FinTimerPacourt();
    m_sRubForceeMemoire.Vide();
    return false;
}

bool CAccesDirect::_bCreeParcourtArrierePlan(unsigned nOptions, CXError* pclErreur) {
    _RAZParcourtArrierePlan();
    m_bParcourtLance = 1;
    m_llNbCompteArrierePlan = 1;
    SetFinFichierTrouve(false, -1);
    // The first record (its row is read by the list's first screen).
    if (!bVaPremierInternal(nullptr, nOptions, pclErreur)) {
        m_llNbCompteArrierePlan = 0;
        SetFinFichierTrouve(true, 0);
        return !pclErreur || pclErreur->eGetErrorLevel() == ERRORLEVEL_AUCUNE;
    }
    // The first screen (and one more row) is counted now.
    int64_t llPas = m_pclListe ? static_cast<int64_t>(m_pclListe->nGetNbLignesVisibles()) : 0;
    if (llPas != INT_MAX) ++llPas;
    if (llPas > 2147483646 && llPas != INT_MAX) llPas = 1;
    m_nNbEnregParPas = static_cast<int32_t>(std::clamp<int64_t>(llPas, 1, PAS_MAX_ARRIERE_PLAN));
    int64_t nSlot = 1;
    for (; nSlot <= m_nNbEnregParPas; ++nSlot) {
        const int n = _nPasArrierePlan(0);
        if (n == PAS_SUIVANT) continue;
        if (n == PAS_ABANDON) return false;
        m_llNbCompteArrierePlan = nSlot;
        // The whole file was counted.
        if (n == PAS_FIN) SetFinFichierTrouve(true, nSlot);
        // The filter code's error goes to the caller (else it is shown).
        if (n == PAS_ERREUR && pclErreur) {
            pclErreur->Copy(m_clErreurArrierePlan);
            m_clErreurArrierePlan.RAZ();
            return false;
        }
        _FinPasArrierePlan(n == PAS_FIN ? PAS_STOP : n);
        return true;
    }
    m_llNbCompteArrierePlan = nSlot;
    if (bFichierCanUseVirtualMove()) {
        int64_t nDeplaces = 0;
        const bool b = m_clMoteur.bAvance(_pszFic(), _pszRub(), bTriCroissant() ? 1 : -1, &nDeplaces);
        m_clMoteur.bEffaceErreur();
        if (!b || nDeplaces != 1 || _bEnDehors()) {
            SetFinFichierTrouve(true, nSlot);
            return true;
        }
        ++nSlot;
    }
    _vLanceParcourtArrierePlan(nSlot);
    return true;
}

// ---------------------------------------------------------------------------
// One step

bool CAccesDirect::bOnReadElementBackground() {
    if (!m_bParcourtEnCours) return false;
    // The file's current position is the list's: it is put back after the step.
    int32_t hCourant = -1;
    if (bAvecContexte() && !bSourceMosa()) __bHSauveTablePosition(&hCourant, _pszFic(), _pszRub());
    const int32_t nPas = std::clamp<int32_t>(m_nNbEnregParPas, 1, PAS_MAX_ARRIERE_PLAN);
    bool b;
    if (m_bModeMemoire) {
        b = _bOnReadElementBackgroundModeMemoire(nPas);
    } else if (bFichierCanUseVirtualMove()) {
        b = _bOnReadElementBackgroundCSNQ8(nPas);
    } else if (m_hPosArrierePlan == -1) {
        // No cursor: the count cannot go on.
        _FinTimerPacourt();
        b = false;
    } else {
        b = _bOnReadElementBackground(nPas);
    }
    _RetourEtLibere(hCourant);
    return b;
}

bool CAccesDirect::_bOnReadElementBackground(int32_t nPas) {
    const uint64_t nDebut = gpfnHorloge();
    // The step ends with the cursor saved where it stopped (no cursor:
    // the count stops) and the next step's size adapted.
    const auto bFinPasSuivant = [&] {
        _SauvePosNQPourParcourtArrierePlan();
        if (m_hPosArrierePlan == -1) {
            _FinTimerPacourt();
            return false;
        }
        _UpdateNbEnregALireParcourt(nDebut);
        return true;
    };
    // An engine that counts the file by itself gives the count, unless the
    // rows are filtered here (its count would take every record).
    // The list's own column filters forbid the engine's count as filter code does
    const bool bFiltresListe = _bCodeDeFiltrage();
    if (!m_bAvecCodeFiltre && !bFiltresListe && !bAvecValeurFiltre() && !m_bModeManuel &&
        !m_clMoteur.bFiltreActif(_pszFic(), 1)) {
        CMoteurNQ::STComptage st;
        const bool bComptage = m_clMoteur.bComptage(_pszFic(), &st);
        m_clMoteur.bEffaceErreur();
        if (bComptage && st.bAutonome && st.nCompte >= 0) {
            m_llNbCompteArrierePlan = st.nCompte;
            if (st.bEnCours) return true;
            SetFinFichierTrouve(true, m_llNbCompteArrierePlan);
            _FinParcourtArrierePlan();
            return false;
        }
    } else {
        m_clMoteur.bEffaceErreur();
    }
    // A filter value searched along the sort item keeps consecutive
    // records: when the engine counts its moves, a whole step is one jump,
    // taken when the record it lands on still holds the value (else the
    // step goes back and walks to the value's end).
    const bool bSaut = !m_bModeManuel && !_bCodeDeFiltrage() && bFiltrePresent() && !bGetUseHFiltre() &&
                       m_clMoteur.bDeplacementCompte(_pszFic());
    m_clMoteur.bEffaceErreur();
    const int32_t hDepart = bSaut && m_hPosArrierePlan != -1 ? hPosNQCopy(m_hPosArrierePlan) : -1;
    if (!_bReprendCurseurArrierePlan()) {
        if (hDepart != -1) LiberePositionNQ(hDepart);
        return false;
    }
    if (hDepart != -1) {
        int64_t nDeplaces = 0;
        const bool b = m_clMoteur.bAvance(_pszFic(), _pszRub(), bTriCroissant() ? nPas : -static_cast<int64_t>(nPas),
                                          &nDeplaces);
        m_clMoteur.bEffaceErreur();
        if (b && nDeplaces == nPas && !_bEnDehors() && _bValeurDansFiltre()) {
            LiberePositionNQ(hDepart);
            m_llNbCompteArrierePlan += nPas;
            return bFinPasSuivant();
        }
        // The value ends inside this step: its last record is sought by
        // halves (lo records known on it, hi known past it), each jump from
        // the last record known on it.
        int32_t hIci = hDepart;
        int64_t lo = 0, hi = nPas;
        while (hi - lo > 1) {
            // Each probe starts on the last record known on the value (a
            // copy of its position is gone back to, the position kept).
            const int32_t hCopie = hPosNQCopy(hIci);
            if (hCopie == -1 || !__bHRetourTablePosition(hCopie, CMoteurNQ::RETOUR_4, 0)) {
                if (hCopie != -1) __bHLibereTablePosition(hCopie);
                LiberePositionNQ(hIci);
                _FinTimerPacourt();
                return false;
            }
            const int64_t nMilieu = lo + (hi - lo) / 2;
            const int64_t nSautMilieu = nMilieu - lo;
            int64_t nFait = 0;
            const bool bSautOk = m_clMoteur.bAvance(_pszFic(), _pszRub(), bTriCroissant() ? nSautMilieu : -nSautMilieu,
                                                    &nFait);
            m_clMoteur.bEffaceErreur();
            if (bSautOk && nFait == nSautMilieu && !_bEnDehors() && _bValeurDansFiltre()) {
                const int32_t hNouveau = hSauvePositionNQ(false);
                if (hNouveau == -1) {
                    LiberePositionNQ(hIci);
                    _FinTimerPacourt();
                    return false;
                }
                LiberePositionNQ(hIci);
                hIci = hNouveau;
                lo = nMilieu;
            } else {
                hi = nMilieu;
            }
        }
        if (hIci != -1) LiberePositionNQ(hIci);
        m_llNbCompteArrierePlan += lo;
        _FinPasArrierePlan(PAS_FIN);
        return false;
    }
    // The steps move without reading the record when nothing tests its
    // values here (no filter code, no filter value searched), or for a
    // file of kind 51 without filter code.
    const bool bLectureInutile = !m_bModeManuel && !_bCodeDeFiltrage() && !(bFiltrePresent() && !bGetUseHFiltre());
    const unsigned nOptions =
        bLectureInutile || (_eTypeFichier() == TYPE_FICHIER_SEQUENTIEL_51 && !m_bAvecCodeFiltre) ? 1u : 0u;
    for (int32_t i = 0; i < nPas; ++i) {
        const int n = _nPasArrierePlan(nOptions);
        if (n != PAS_SUIVANT) {
            _FinPasArrierePlan(n);
            return false;
        }
        ++m_llNbCompteArrierePlan;
    }
    return bFinPasSuivant();
}

bool CAccesDirect::_bOnReadElementBackgroundCSNQ8(int32_t nPas) {
    const uint64_t nDebut = gpfnHorloge();
    // The engine moves from the counting cursor. The file's position is
    // the list's: it is saved and put back around this step as around the
    // others (left unprotected here, the count would move what the list
    // shows; a mended fault).
    if (!_bReprendCurseurArrierePlan()) return false;
    int64_t nDeplaces = 0;
    const bool b = m_clMoteur.bAvance(_pszFic(), _pszRub(), bTriCroissant() ? nPas : -static_cast<int64_t>(nPas),
                                      &nDeplaces);
    m_clMoteur.bEffaceErreur();
    if (nDeplaces > 0) m_llNbCompteArrierePlan += nDeplaces;
    if (b && nDeplaces >= nPas && !_bEnDehors()) {
        _SauvePosNQPourParcourtArrierePlan();
        if (m_hPosArrierePlan == -1) {
            _FinTimerPacourt();
            return false;
        }
        _UpdateNbEnregALireParcourt(nDebut);
        return true;
    }
    SetFinFichierTrouve(true, m_llNbCompteArrierePlan);
    _FinTimerPacourt();
    return false;
}

// ---------------------------------------------------------------------------
// Memory mode

void CAccesDirect::_SetErrorTropEnregistrement(CXError* pclErreur, int64_t llMax) {
    if (!pclErreur) return;
    CMasqueNumerique clMasque(MASQUE_LIMITE, &pszGetChaineErreur1);
    CTString sNombre, sFormate;
    sNombre.Set(std::to_wstring(llMax).c_str());
    clMasque.Formate(sNombre.pszGet(), &sFormate, nullptr);
    pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), ERR_TROP_ENREGISTREMENTS, sFormate.pszGet());
}

bool CAccesDirect::_bAjouteLigneMemoire() {
    if (!m_pclListe || !m_pclDestListe) return false;
    void* pData = _pLitMakeData(false);
    if (!pData) return false;
    int32_t h = -1;
    if (m_sRubForceeMemoire.nTaille() != 0)
        __bHSauveTablePosition(&h, _pszFic(), m_sRubForceeMemoire.pszGet());
    else
        h = hSauvePositionNQ(false);
    if (m_pclDestListe->nListeAjouteDataFromAccesDirect(pData, h, -1) < 0) {
        LiberePositionNQ(h);
        return false;
    }
    return true;
}

void CAccesDirect::_RetireDerniereLigneMemoire() {
    if (!m_pclListe || m_pclListe->nGetNbElement() == 0) return;
    const long nLigne = m_pclListe->nGetNbElement() - 1;
    // The row's saved position goes with it.
    if (STElemListe* pst = m_pclListe->pstGetValLigne(nLigne); pst && pst->nPosFichier != -1) {
        LiberePositionNQ(pst->nPosFichier);
        pst->nPosFichier = -1;
    }
    m_pclListe->ListeSupprimeNL(nLigne, 0);
}

void CAccesDirect::_LiberePositionsLignesMemoire() {
    if (!m_bModeMemoire || !m_pclListe || !bAvecContexte()) return;
    const long n = m_pclListe->nGetNbElement();
    for (long i = 0; i < n; ++i) {
        STElemListe* pst = m_pclListe->pstGetValLigne(i);
        if (!pst || pst->nPosFichier == -1) continue;
        LiberePositionNQ(pst->nPosFichier);
        pst->nPosFichier = -1;
    }
}

CTString CAccesDirect::_GetNomRubParcourtNQPourChaineVide() {
    CTString s;
    if (!bAvecContexte()) return s;
    const CDescriptionFichierNQ clDescription = m_clMoteur.DescriptionFichier(_pszFic());
    m_clMoteur.bEffaceErreur();
    if (!clDescription) return s;
    const int n = clDescription.nNbRubrique();
    for (int i = 0; i < n; ++i) {
        const wchar_t* pszNom = clDescription.pi()->vpszGetNomRubrique(i);
        if (!pszNom || !*pszNom) continue;
        if (m_clMoteur.DescriptionRubrique(_pszFic(), pszNom).bEstCle()) {
            s.Set(pszNom);
            break;
        }
    }
    m_clMoteur.bEffaceErreur();
    return s;
}

bool CAccesDirect::_bInitTriCommeNQ(CTString* psRubrique) {
    m_sRubForceeMemoire.Vide();
    CTString sFiltre;
    if (bFiltreNQExterneRecent(&sFiltre)) m_sRubForceeMemoire.Set(sFiltre.pszGet());
    CTString sVoulue;
    sVoulue.Set(pszNomRubTri());
    if (sVoulue.nTaille() == 0) sVoulue = _GetNomRubParcourtNQPourChaineVide();
    // The records come in the forced item's order: they are sorted after
    // reading in the database's order of the wanted item.
    if (m_sRubForceeMemoire.nTaille() != 0 && sVoulue.nTaille() != 0 &&
        wcscasecmp(sVoulue.pszGet(), m_sRubForceeMemoire.pszGet()) != 0) {
        if (psRubrique) *psRubrique = sVoulue;
        return true;
    }
    return false;
}

bool CAccesDirect::_bRemplissagePourModeMemoire(unsigned nOptions, CXError* pclErreur) {
    if (!m_pclListe || !m_pclDestListe || !bAvecContexte()) return false;
    _RAZParcourtArrierePlan();
    // 1-2. How the copied rows get their order.
    CTString sRubTri;
    bool bTriMemoire = _bInitTriCommeNQ(&sRubTri);
    bool bTriRupture = false;
    // Else the list sorts its rows itself when it has a sort option for
    // the sort item.
    const bool bTriListe = !bTriMemoire && *pszNomRubTri() && m_pclListe->vnGetOptionTriPourRub(pszNomRubTri()) != -1;
    if (m_pclListe->vbAvecRupture() && *pszNomRubTri() && !m_pclListe->vbTriDansOrdreRupture()) {
        m_pclListe->vAjouteAttributPourRubSiInexistant();
        bTriRupture = true;
        bTriMemoire = false;
    }
    CTabPourTriSurRub tabTri;
    // A value that cannot be kept leaves the rows unsorted rather than
    // sorted by values that no longer match them.
    auto GardeValeurTri = [&] {
        if (!bTriMemoire) return;
        CAny clValeur;
        GetCurrentValRub(&clValeur, sRubTri.pszGet(), nullptr);
        m_clMoteur.bEffaceErreur();
        if (!tabTri.Add(clValeur)) bTriMemoire = false;
    };
    // 3. The first record.
    const wchar_t* pszRub = m_sRubForceeMemoire.nTaille() != 0 ? m_sRubForceeMemoire.pszGet() : nullptr;
    if (!bVaPremierInternal(pszRub, nOptions | 2, pclErreur) || !_bAjouteLigneMemoire()) {
        m_sRubForceeMemoire.Vide();
        m_pclListe->UpdateListeOccurrence(0);
        return !pclErreur || pclErreur->eGetErrorLevel() == ERRORLEVEL_AUCUNE;
    }
    GardeValeurTri();
    // 4. How many now: everything when sorting, else the first screen.
    const int nMax = std::max(1, m_piDest->vnGetMaxNbEnregALire());
    int64_t n = nMax;
    if (!bTriMemoire && !bTriRupture && !bTriListe) {
        const long nVisibles = m_pclListe->nGetNbLignesVisibles();
        if (nVisibles < INT_MAX - 1) n = std::min<int64_t>(static_cast<int64_t>(nVisibles) + 1, nMax);
    }
    // 5. Rows 1 .. n.
    bool bFin = false;
    int nPas = PAS_SUIVANT;
    int64_t i = 1;
    for (; i <= n; ++i) {
        nPas = _nPasArrierePlan(0);
        if (nPas == PAS_ABANDON) return false;
        if (nPas != PAS_SUIVANT || !_bAjouteLigneMemoire()) {
            bFin = true;
            break;
        }
        GardeValeurTri();
    }
    // 6. The sort.
    if (bTriMemoire) {
        tabTri.Trie(m_pclListe, sRubTri.pszGet());
    } else if (bTriListe) {
        m_pclListe->vTriMemSurRub(pszNomRubTri(), bTriCroissant());
    } else if (bTriRupture) {
        m_pclListe->vTriMemSurRubSiRupture(pszNomRubTri(), bTriCroissant());
    }
    // 7. The end, the limit, or the rest in the background.
    bool b = true;
    if (bFin && (nPas == PAS_STOP || nPas == PAS_ERREUR)) {
        // The filter code stopped the copy, or failed: the rows so far stay.
        m_llNbCompteArrierePlan = m_pclListe->nGetNbElement();
        if (nPas == PAS_ERREUR && pclErreur) {
            pclErreur->Copy(m_clErreurArrierePlan);
            m_clErreurArrierePlan.RAZ();
            b = false;
        } else {
            _FinPasArrierePlan(nPas);
        }
    } else if (bFin) {
        m_llNbCompteArrierePlan = m_pclListe->nGetNbElement();
        SetFinFichierTrouve(true, m_llNbCompteArrierePlan);
    } else if (n == nMax) {
        // One record past the maximum was read: its row goes.
        _RetireDerniereLigneMemoire();
        m_llNbCompteArrierePlan = m_pclListe->nGetNbElement();
        _SetErrorTropEnregistrement(pclErreur, nMax);
        b = false;
    } else {
        _vLanceParcourtArrierePlan(m_pclListe->nGetNbElement());
    }
    if (!m_bParcourtEnCours) m_sRubForceeMemoire.Vide();
    m_pclListe->UpdateListeOccurrence(0);
    return b;
}

bool CAccesDirect::_bOnReadElementBackgroundModeMemoire(int32_t nPas) {
    const uint64_t nDebut = gpfnHorloge();
    if (!_bReprendCurseurArrierePlan()) return false;
    const uint32_t nGeneration = m_nGenerationArrierePlan;
    if (!_bOnReadElementBackgroundModeMemoireInterne(nPas)) {
        if (nGeneration == m_nGenerationArrierePlan) m_sRubForceeMemoire.Vide();
        return false;
    }
    _SauvePosNQPourParcourtArrierePlan();
    if (m_hPosArrierePlan == -1) {
        _FinTimerPacourt();
        m_sRubForceeMemoire.Vide();
        return false;
    }
    _UpdateNbEnregALireParcourt(nDebut);
    return true;
}

bool CAccesDirect::_bOnReadElementBackgroundModeMemoireInterne(int32_t nPas) {
    if (!m_pclListe || !m_piDest) {
        _FinTimerPacourt();
        return false;
    }
    const int64_t llMax = std::max(1, m_piDest->vnGetMaxNbEnregALire());
    for (int32_t i = 0; i < nPas; ++i) {
        int n = _nPasArrierePlan(0);
        if (n == PAS_SUIVANT && !_bAjouteLigneMemoire()) n = PAS_FIN;
        if (n != PAS_SUIVANT) {
            if (n != PAS_ABANDON) m_llNbCompteArrierePlan = m_pclListe->nGetNbElement();
            _FinPasArrierePlan(n);
            return false;
        }
        ++m_llNbCompteArrierePlan;
        if (m_llNbCompteArrierePlan > llMax) {
            _RetireDerniereLigneMemoire();
            m_llNbCompteArrierePlan = m_pclListe->nGetNbElement();
            _FinTimerPacourt();
            CXError clErreur(KLL_pstGetMyModuleInfo());
            _SetErrorTropEnregistrement(&clErreur, llMax);
            // Shown in an information box of the window, not in editing
            // mode: the list shows 10164 that way (nMessageBoxObj, icon 64),
            // not as a runtime error.
            m_pclListe->UpdateListeOccurrence(0);
            m_pclListe->vShowRuntimeErrorUser(&clErreur);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// The list's own sort of copied rows

int CChampListe::vnGetOptionTriPourRub(const wchar_t*) { return bTriee() ? std::max(0, _nGetOptionTri()) : -1; }

void CChampListe::vTriMemSurRub(const wchar_t*, bool bCroissant) {
    struct STTri {
        STContexteTriListe st;
        bool bCroissant;
    } stTri{{}, bCroissant};
    stTri.st.pclListe = this;
    auto pfnCompare = [](void* p, int64_t a, int64_t b) {
        auto* pst = static_cast<STTri*>(p);
        const int n = TRI_nCompareLigne(&pst->st, a, b);
        return pst->bCroissant ? n : -n;
    };
    auto pfnEchange = [](void* p, int64_t a, int64_t b) { TRI_EchangeLigne(&static_cast<STTri*>(p)->st, a, b); };
    TriRapideUser(&stTri, static_cast<int64_t>(nGetNbElement()), pfnCompare, pfnEchange);
}
