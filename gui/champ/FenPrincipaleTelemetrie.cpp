// The window's telemetry: how long a window is used, from its opening to its
// closing, less the long periods during which the user did nothing. The
// inactivity timer ticks on the period the machine's telemetry gives; a tick
// starts the inactivity chronometer, a user action stops it. On closing and
// on a flush the use time goes to the telemetry parameters of the window's
// code context. Nothing of it with telemetry off.
#include <algorithm>
#include <climits>

#include "base/abi/ITelemetrieVM.h"
#include "base/abi/IVM.h"
#include "gui/application/Exe.h"
#include "gui/application/ResultatTelemetrieFen.h"
#include "gui/application/SystemTimer.h"
#include "gui/champ/FenPrincipale.h"

namespace {
// The tick handler of a window's inactivity timer: counted (1 at
// construction); it points to its window, which owns the timer that holds it.
class COnTimerTelemetrie final : public CImplAddRefRelease<IOnTicTimer> {
public:
    explicit COnTimerTelemetrie(CFenPrincipale* pclFen) : m_pclFen(pclFen) {}
    void vOnTic() override { m_pclFen->TlmDebutUserInactifLongtemps(); }

private:
    CFenPrincipale* m_pclFen;  // not counted
};

// The machine's parameters for the rest of the scope (given back at its end).
class CParamTelemetrie {
public:
    explicit CParamTelemetrie(IVM* piVM) : m_pi(piVM ? piVM->piGetParamTelemetrie() : nullptr) {}
    ~CParamTelemetrie() {
        if (m_pi) m_pi->nRelease();
    }
    CParamTelemetrie(const CParamTelemetrie&) = delete;
    CParamTelemetrie& operator=(const CParamTelemetrie&) = delete;
    IParamTelemetrieVM* operator->() const { return m_pi; }
    explicit operator bool() const { return m_pi != nullptr; }

private:
    IParamTelemetrieVM* m_pi;
};
}  // namespace

CFenPrincipale::STTelemetrieFen::~STTelemetrieFen() {
    if (!piTimerInactif) return;
    piTimerInactif->vSetTickHandler(nullptr);
    piTimerInactif->vRelease();
}

bool CFenPrincipale::bTelemetrieEstActive() { return m_piVMFenetre && m_piVMFenetre->bTelemetrieActive(); }

void CFenPrincipale::_InitTelemetrieFenUtilisee() {
    if (bChargementSpecial() || vbEstFenEmulateur()) return;
    m_stTelemetrie.clMesure.DebutTrt(static_cast<CFenCommun*>(this), CTelemetrieObj::TRAITEMENT_FENETRE);
}

void CFenPrincipale::_InitTelemetrieFenInactive() {
    if (!bTelemetrieEstActive()) return;
    CParamTelemetrie clParam(m_piVMFenetre);
    if (!clParam) return;
    // A period the machine gives as 0 or less would tick without pause:
    // no inactivity is measured then.
    const int64_t nPeriode = clParam->nGetPeriodeInactivite();
    if (nPeriode <= 0) return;
    STTelemetrieFen& st = m_stTelemetrie;
    if (!st.piTimerInactif && gpclExe) st.piTimerInactif = gpclExe->piCreeSystemTimer();
    if (!st.piTimerInactif) return;
    auto* pclTic = new COnTimerTelemetrie(this);
    st.piTimerInactif->vSetTickHandler(pclTic);
    pclTic->Release();
    st.piTimerInactif->vLanceTimer(static_cast<unsigned>(std::min<int64_t>(nPeriode * 1000, UINT_MAX)));
}

void CFenPrincipale::TlmDebutUserInactifLongtemps() {
    if (!bVivant() || m_stTelemetrie.clChronoInactif.bEstLance()) return;
    m_stTelemetrie.clChronoInactif.LanceChrono();
    onDebutUserInactifLongtemps();
}

void CFenPrincipale::onDebutUserInactifLongtemps() {
    if (gpclExe) gpclExe->onDebutUserInactifLongtemps();
}

void CFenPrincipale::onFinUserInactifLongtemps() {
    m_stTelemetrie.nTempsInactif += m_stTelemetrie.clChronoInactif.nDureeEcoulee();
    if (gpclExe) gpclExe->onFinUserInactifLongtemps();
}

void CFenPrincipale::onActionUtilisateur(int nAction) {
    if (nAction != 0 || !m_stTelemetrie.clChronoInactif.bEstLance()) return;
    onFinUserInactifLongtemps();
    m_stTelemetrie.clChronoInactif.RazChrono();
}

void CFenPrincipale::onFinOuvre() {
    // A window opened invisible counts as inactive from its opening.
    if (!bIsVisible() && bTelemetrieEstActive() && bVivant())
        m_stTelemetrie.clChronoInactif.LanceChronoAt(static_cast<long>(m_stTelemetrie.clMesure.nGetTicDebut()));
    m_stTelemetrie.clMesure.Fin();
}

void CFenPrincipale::_EnvoieRapporTelemetrie() {
    if (!m_piVMFenetre || !vbTelemetrieOk()) return;
    CParamTelemetrie clParam(m_piVMFenetre);
    if (!clParam) return;
    const STTelemetrieFen& st = m_stTelemetrie;
    const int64_t nActif = st.clMesure.nGetTempsDepuisDebut();
    const int64_t nInactif =
        st.nTempsInactif + (st.clChronoInactif.bEstLance() ? st.clChronoInactif.nDureeEcoulee() : 0);
    const int64_t nUtilisation = nActif - nInactif;
    if (nActif != 0 && nUtilisation > 0) clParam->SetTempsUtilisation(nUtilisation);
}

void CFenPrincipale::_TelemetrieOnFerme() {
    if (bTelemetrieEstActive()) _EnvoieRapporTelemetrie();
    m_stTelemetrie.clMesure.RAZ();
}

void CFenPrincipale::FlushTelemetrie() {
    _EnvoieRapporTelemetrie();
    m_stTelemetrie.clMesure.RAZ();
    _InitTelemetrieFenUtilisee();
    STTelemetrieFen& st = m_stTelemetrie;
    st.nTempsInactif = 0;
    // An inactive period under way goes on from the flush: what ran of it
    // before was reported with the time it belongs to.
    const bool bInactif = st.clChronoInactif.bEstLance();
    st.clChronoInactif.RazChrono();
    if (bInactif) st.clChronoInactif.LanceChrono();
}

void CFenPrincipale::GetCritereTlm(STCritereResTlm* pstCritere) {
    if (!pstCritere || !m_piResultatTelemetrie) return;
    CCritereResTlm clCritere;
    m_piResultatTelemetrie->vGetCritere(&clCritere);
    *pstCritere = clCritere;
}
