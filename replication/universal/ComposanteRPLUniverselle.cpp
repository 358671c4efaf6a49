// The universal-replication functions of the component (ReplicOuvre,
// ReplicSynchronise, ReplicInfo, ReplicSupprimeAbonnement) over its table
// of open replications, one synchronisation engine per name. Each holds the
// module lock for its whole run; a failure stays on the component's error
// and is handed to the database engine.
#include <memory>

#include "base/abi/IPasserellesExe.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/EffaceTexte.h"
#include "replication/entry/InfoSynchro.h"
#include "replication/entry/ModuleRPL.h"
#include "replication/universal/RplSynchro.h"
#include "replication/universal/RplTableauSynchro.h"

namespace {
// A null pointer and an empty string count alike as no value given.
bool bVide(const wchar_t* psz) { return !psz || !*psz; }
}  // namespace

// The table is made on the first request and the same one is returned afterwards. Nothing here
// locks: the public functions below take CVerrouRPL before they reach it.
CRplTableauSynchro& CComposanteRPL::clGetSynchros() {
    if (!m_pSynchros) m_pSynchros = std::make_shared<CRplTableauSynchro>();
    return *m_pSynchros;
}

// Finds or creates the engine for a name without opening it. The table receives ownership, so
// callers get a plain pointer that they must not delete. When an entry is reused, pszRepertoire is
// ignored and the engine keeps the directory it was given at creation.
CRplSynchro* CComposanteRPL::_pclPrepareReplication(const wchar_t* pszNom, bool bRecree, const wchar_t* pszRepertoire,
                                                    const wchar_t* pszFonction) {
    CRplTableauSynchro& tab = clGetSynchros();
    if (CRplSynchro* p = tab.pclCherche(pszNom)) {
        if (!bRecree) return p;
        // The old entry goes before the directory is resolved, so a failure below leaves no entry
        // under this name.
        tab.Supprime(pszNom);
    }
    // The default working directory of universal replications is the
    // virtual machine's (its directory of kind 6); without a machine or its
    // answer the name cannot be placed.
    if (bVide(pszRepertoire)) {
        STKLAppel* pstAppel = pstGetAppel();
        IVM* piVM = pstAppel ? pstAppel->piVM : nullptr;
        pszRepertoire = piVM ? piVM->pszGetRepertoire(VM_REPERTOIRE_REPLICATION) : nullptr;
        if (bVide(pszRepertoire)) {
            SetErreurPourReplication(pszFonction, RPLERR_REPERTOIRE_COURANT);
            return nullptr;
        }
    }
    CRplSynchro* p = tab.pclAjoute(std::make_unique<CRplSynchro>(this, pszNom));
    p->SetRepertoireTravail(pszRepertoire);
    return p;
}

// Returns an engine ready for use, opening it if needed. A null result leaves the raising of the
// error to the caller.
CRplSynchro* CComposanteRPL::_pclGetReplicationOuverte(const wchar_t* pszNom, const wchar_t* pszFonction) {
    CRplSynchro* p = _pclPrepareReplication(pszNom, false, nullptr, pszFonction);
    if (!p) return nullptr;
    if (p->vnGetMode() != CRplSynchro::eMODE_FERME) return p;
    // Answer 1 means the engine can be used as it is, 2 that it must still be opened in connected
    // mode, and any other value is a failure.
    switch (p->nOuvreYQ(nullptr, pclGetError())) {
        case 1:
            return p;
        case 2:
            return p->bOuvreConnecte(pclGetError()) ? p : nullptr;
        default:
            return nullptr;
    }
}

bool CComposanteRPL::ReplicOuvre(const wchar_t* pszNom, const wchar_t* pszRepertoire) {
    CVerrouRPL verrou;
    // With bRecree true, opening a name again starts from a new engine instead of the one already
    // in the table.
    CRplSynchro* p = _pclPrepareReplication(pszNom, true, pszRepertoire);
    if (p && p->bOuvreConnecte(pclGetError())) return true;
    RaiseNQError();
    return false;
}

bool CComposanteRPL::ReplicOuvre(const wchar_t* pszNom, const wchar_t* pszRepertoire, const wchar_t* pszServeur,
                                 const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse) {
    CVerrouRPL verrou;
    CRplSynchro* p = _pclPrepareReplication(pszNom, true, pszRepertoire);
    if (p) {
        CRplDescSynchro::STInfoServeur st;
        st.sAdresse = pszServeur ? pszServeur : L"";
        st.sUtilisateur = pszUtilisateur ? pszUtilisateur : L"";
        st.sMotDePasse = pszMotDePasse ? pszMotDePasse : L"";
        const bool b = p->bOuvreNomade(st, CRplSynchro::eMODE_NOMADE_MODULE, pclGetError());
        // The password copy is erased before the result is tested, so that both the success and
        // the failure path go through it.
        EffaceTexte(st.sMotDePasse);
        if (b) return true;
    }
    RaiseNQError();
    return false;
}

bool CComposanteRPL::ReplicSynchronise(const wchar_t* pszNom, int nOptions) {
    CVerrouRPL verrou;
    std::unique_ptr<CJaugeSynchro> pJauge;
    // Bit 8 turns the progress gauge off: options 9 (1 | 8) give 9 & 8 = 8 and no gauge, options 1
    // give one. A gauge that fails to initialise is dropped and the round runs without it.
    if ((nOptions & 8) == 0) {
        pJauge = std::make_unique<CJaugeSynchro>();
        if (!pJauge->bInit()) pJauge.reset();
    }
    return _bReplicSynchronise(pszNom, nOptions, pJauge.get());
}

// Takes no lock itself, so the caller must hold it. On a replication not yet initialised it runs
// the initialisation instead of a round, and nOptions is then unused.
bool CComposanteRPL::_bReplicSynchronise(const wchar_t* pszNom, int nOptions, IInfoSynchro* piProgression) {
    CRplSynchro* p = _pclGetReplicationOuverte(pszNom, L"ReplicSynchronise");
    bool b = false;
    if (p)
        b = p->vbEstInitialisee() ? p->bSynchronise(nullptr, piProgression, nOptions) : p->bInitialise(nullptr, piProgression);
    if (!b) RaiseNQError();
    return b;
}

bool CComposanteRPL::ReplicInitialise(const wchar_t* pszNom, int nNombre, const CAny* pclValeurs) {
    CVerrouRPL verrou;
    return _bReplicInitialise(pszNom, nNombre, pclValeurs);
}

bool CComposanteRPL::_bReplicInitialise(const wchar_t* pszNom, int nNombre, const CAny* pclValeurs) {
    CRplSynchro* p = _pclGetReplicationOuverte(pszNom, L"ReplicInitialise");
    bool b = p != nullptr;
    if (b) {
        p->RAZ();
        // The first refused value ends the loop and prevents the initialisation: with three values
        // and index 1 refused, index 2 is not tried. With nNombre at 0, pclValeurs is not read.
        for (int i = 0; b && i < nNombre; ++i) {
            // A copy of the caller's value, of its own type.
            const CAny clCopie(pclValeurs[i]);
            b = p->bSetValeurParametre(i, clCopie);
        }
        b = b && p->bInitialise(nullptr, nullptr);
    }
    if (!b) RaiseNQError();
    return b;
}

// Asking for information may itself open the replication. Unlike the other functions it does not
// call RaiseNQError: an unknown kind, or a date asked of a replication that cannot be opened,
// gives the empty string prepared first.
CAny CComposanteRPL::ReplicInfo(const wchar_t* pszNom, int nGenre) {
    CVerrouRPL verrou;
    CAny clValeur;
    clValeur.__SetType(ANYTYPE_KLDSTRW);
    clValeur.SetValueFromUNICODE(L"");
    CRplSynchro* p = _pclGetReplicationOuverte(pszNom, L"ReplicInfo");
    switch (nGenre) {
        case 1:
        case 2: {
            // Kind 1 tells whether the replication could be opened, kind 2 whether it is also
            // initialised. The null test comes first because p is null after a failed opening.
            const int b = nGenre == 1 ? p != nullptr : p != nullptr && p->vbEstInitialisee();
            clValeur.__SetType(ANYTYPE_KLBOOL);
            clValeur.SetValue(&b);
            break;
        }
        case 3:
        case 4:
            if (p) {
                const CDateTimeBase cl = nGenre == 3 ? p->vclGetDateSynchro() : p->vclGetDateDemande();
                // The type replaces the string type set at the start, and must be set before the
                // value.
                clValeur.__SetType(ANYTYPE_KLDATETIME);
                clValeur.SetValue(&cl);
            }
            break;
        default:
            break;
    }
    return clValeur;
}

bool CComposanteRPL::ReplicSupprimeAbonnement(const wchar_t* pszNom) {
    CVerrouRPL verrou;
    CRplSynchro* p = _pclGetReplicationOuverte(pszNom, L"ReplicSupprimeAbonnement");
    // The replication has to be open for its subscription to be removed; if opening fails, the
    // answer is false and the error is raised. The engine's entry is not taken out of the table
    // here.
    const bool b = p && p->bSupprimeAbonnement(pclGetError());
    if (!b) RaiseNQError();
    return b;
}
