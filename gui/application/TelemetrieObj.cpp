// Measurements of user actions: one measurement under way at a time, the
// idle spans of message boxes left out, the recorder of the object's
// virtual machine told what was measured.
#include "gui/application/TelemetrieObj.h"

#include "base/abi/IVM.h"
#include "base/abi/ITelemetrieVM.h"
#include "gui/application/Exe.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/composante/ChronoObj.h"
#include "gui/objet/IObjetAPCode.h"

namespace {
// The measurement under way (GUI thread only, not locked).
CTelemetrieObj* gpclTelemetrieEnEncours = nullptr;

// Milliseconds from one tick to a later one, across a wrap of the counter.
int64_t nEcartTic(uint32_t nDebut, uint32_t nFin) { return static_cast<uint32_t>(nFin - nDebut); }

// The object's interface as the recorder knows objects (the object-with-code
// table its aggregate carries), with one reference on the object that the
// caller gives back with nRelease; null interface when it has none.
IObjetAPCode* piInterfaceObjet(CObjetAPCodeOBJ* pclObjet) {
    void* pi = pclObjet->pIQueryInterface();
    return pi ? dynamic_cast<IObjetAPCode*>(static_cast<CIObjetAPCodeOBJ*>(pi)) : nullptr;
}
}  // namespace

void TLMOBJ_EntreIDLE() {
    if (gpclTelemetrieEnEncours) gpclTelemetrieEnEncours->EntrerIDLE();
}

void TLMOBJ_SortIDLE() {
    if (gpclTelemetrieEnEncours) gpclTelemetrieEnEncours->ExitIDLE();
}

CTelemetrieObj::~CTelemetrieObj() {
    if (gpclTelemetrieEnEncours == this) gpclTelemetrieEnEncours = nullptr;
    delete m_piHandleObjet;
    if (m_piEnregistreur) m_piEnregistreur->nRelease();
    if (m_pclObjet) _Rend(m_pclObjet);
}

void CTelemetrieObj::_Prend(CObjetAPCodeOBJ* pcl) const {
    if (pcl && m_bReferenceObjet) pcl->AddRef();
}

void CTelemetrieObj::_Rend(CObjetAPCodeOBJ* pcl) const {
    if (pcl && m_bReferenceObjet) pcl->nRelease();
}

uint32_t CTelemetrieObj::snGetMainenant() {
    const uint32_t n = CChronoObj::snGetTic();
    return n != 0 ? n : 1;
}

CTelemetrieObj* CTelemetrieObj::spclGetEnCours() { return gpclTelemetrieEnEncours; }

void CTelemetrieObj::DebutEveEtTrt(CObjetAPCodeOBJ* pclObjet, EEventTmlObj eEvent, int32_t nValeur,
                                   int32_t nTraitement) {
    m_eEvent = eEvent;
    m_nValeur = nValeur;
    m_nTraitement = nTraitement;
    // A user event (a button pressed, a list choice, a text changed ...)
    // is a user action in the object's window: a long inactivity ends.
    if (eEvent != 0 && pclObjet) {
        if (CFenPrincipale* pclFen = pclObjet->_vpclGetFenPrincipale())
            CExe::s_Fenetres().onActionUtilisateur(pclFen, 0);
    }
    _DebutCommun(pclObjet);
}

void CTelemetrieObj::DebutTrt(CObjetAPCodeOBJ* pclObjet, int32_t nTraitement) {
    DebutEveEtTrt(pclObjet, 0, 0, nTraitement);
}

void CTelemetrieObj::_DebutCommun(CObjetAPCodeOBJ* pclObjet) {
    // 1. The object, held for the measurement.
    _Prend(pclObjet);
    CObjetAPCodeOBJ* pclAncien = m_pclObjet;
    m_pclObjet = pclObjet;
    _Rend(pclAncien);
    // 2. One measurement at a time: the one under way ends first.
    if (gpclTelemetrieEnEncours && gpclTelemetrieEnEncours != this) gpclTelemetrieEnEncours->Fin();
    gpclTelemetrieEnEncours = this;
    // 3. The recorder of the object's machine, when telemetry is on;
    // unstarted otherwise.
    m_nTicDebut = 0;
    IVM* piVM = pclObjet ? pclObjet->piGetVM() : nullptr;
    if (!piVM || !piVM->bTelemetrieActive()) return;
    IEnregistreurTelemetrie* piEnregistreur = piVM->piGetEnregistreurTelemetrie();
    if (m_piEnregistreur) m_piEnregistreur->nRelease();
    m_piEnregistreur = piEnregistreur;
    if (!m_piEnregistreur) return;
    // 4. The start; idle time counts from here.
    m_nTicDebut = snGetMainenant();
    m_nTempsIDLE = 0;
    // 5. The recorder's handle of the object, made once.
    if (!m_piHandleObjet) {
        IObjetAPCode* piObjet = piInterfaceObjet(pclObjet);
        m_piHandleObjet = m_piEnregistreur->piCreeHandleObjet(piObjet);
        pclObjet->nRelease();
    }
}

int64_t CTelemetrieObj::_nCalculeTempsActif() const {
    const int64_t n = nEcartTic(m_nTicDebut, snGetMainenant()) - m_nTempsIDLE;
    return n > 0 ? n : 0;
}

int64_t CTelemetrieObj::nGetTempsDepuisDebut() const { return _bChronoEstLance() ? _nCalculeTempsActif() : 0; }

void CTelemetrieObj::EntrerIDLE() {
    if (!_bEnModeIDLE()) m_nTicDebutIDLE = snGetMainenant();
}

void CTelemetrieObj::ExitIDLE() {
    if (!_bEnModeIDLE()) return;
    _AddTempsIDLE(nEcartTic(m_nTicDebutIDLE, snGetMainenant()));
    m_nTicDebutIDLE = 0;
}

void CTelemetrieObj::_AddTempsIDLE(int64_t nMillisecondes) {
    if (_bChronoEstLance()) m_nTempsIDLE += nMillisecondes;
}

void CTelemetrieObj::Fin() {
    if (!_bChronoEstLance() || !m_pclObjet) return;
    const int64_t nActif = _nCalculeTempsActif();
    // The object stays alive while the recorder is told.
    CObjetAPCodeOBJ* pclObjet = m_pclObjet;
    pclObjet->AddRef();
    if (m_piEnregistreur) {
        if (m_nTraitement == TRAITEMENT_FENETRE) {
            m_piEnregistreur->EnregistreTempsFenetre(nActif);
        } else if (m_nTraitement != 0) {
            m_piEnregistreur->EnregistreTraitement(m_piHandleObjet, m_nTraitement, nActif);
        }
        if (m_eEvent != 0) m_piEnregistreur->EnregistreEvenement(m_piHandleObjet, m_eEvent, nActif);
    }
    m_pclObjet = nullptr;
    if (gpclTelemetrieEnEncours == this) gpclTelemetrieEnEncours = nullptr;
    _Rend(pclObjet);
    // Last: the object may own this measurement.
    pclObjet->nRelease();
}

void CTelemetrieObj::RAZ() {
    // The object may own this measurement (a window's): everything is
    // cleared before the last release.
    CObjetAPCodeOBJ* pclObjet = m_pclObjet;
    m_pclObjet = nullptr;
    m_nTicDebut = 0;
    m_nTempsIDLE = 0;
    if (gpclTelemetrieEnEncours == this) gpclTelemetrieEnEncours = nullptr;
    _Rend(pclObjet);
}

CTelemetrieObjFAA::CTelemetrieObjFAA(CObjetAPCodeOBJ* pclObjet) { m_clTelemetrie.DebutTrt(pclObjet, 0); }

void CTelemetrieObjFAA::NotifierExecFaa(int32_t nIdFaa, int32_t /*nAction*/) {
    if (_bIgnoreFAA(nIdFaa)) return;
    if (IEnregistreurTelemetrie* pi = m_clTelemetrie._piGetEnregistreur())
        pi->EnregistreFaa(m_clTelemetrie._piGetHandleObjet(), nIdFaa);
}
