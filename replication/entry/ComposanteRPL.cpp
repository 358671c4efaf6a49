/*
 * Keeps the replication state of one application and reports its errors. An operation first
 * records its error in the component's own error object, then RaiseNQError passes it to the
 * database engine through the context found by piGetNQContext. The current procedure is held by
 * reference, and the password is wiped whenever it is replaced or the component is destroyed.
 */
#include "replication/entry/ComposanteRPL.h"

#include "base/abi/IVM.h"
#include "base/abi/INQContext.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "replication/entry/EffaceTexte.h"
#include "replication/entry/ModuleRPL.h"

// Created when the library is loaded, destroyed when it is unloaded.
CKVCriticalSection CComposanteRPL::ms_clKVCriticalSection;

// The range test relies on the directions being the consecutive values 1, 2 and 3.
bool RPL_bSensValide(int nSens) { return nSens >= RPL_SENS_VERS_MAITRE && nSens <= RPL_SENS_BIDIRECTIONNEL; }

CComposanteRPL::CComposanteRPL() = default;

CComposanteRPL::~CComposanteRPL() {
    // The password is wiped before its memory goes back to the allocator.
    HRplPasse();
    SetProcedureCourante(nullptr);
}

void CComposanteRPL::vAvantTerminaisonThread(IVM*) { SetProcedureCourante(nullptr); }

// Takes the new reference before releasing the old one and stores it in between, so a release that
// calls back finds the member valid. Null just drops the held procedure.
void CComposanteRPL::SetProcedureCourante(IAppelMethode* piProcedure) {
    if (piProcedure == m_piProcedureCourante) return;
    if (piProcedure) piProcedure->nAddRef();
    IAppelMethode* piAncienne = m_piProcedureCourante;
    m_piProcedureCourante = piProcedure;
    if (piAncienne) piAncienne->nRelease();
}

// Callers get the address of the live field: index 3 gives nSens, so a write through it changes
// the current operation.
void* CComposanteRPL::pGetVariableAdresse(int nIndex) {
    switch (nIndex) {
        case 1: return &m_stVariables.pszFichier;
        case 2: return &m_stVariables.nOperation;
        case 3: return &m_stVariables.nSens;
        case 4: return &m_stVariables.nConflit;
        case 5: return &m_stVariables.pszAliasSource;
        case 6: return &m_stVariables.pszAliasDestination;
        case 7: return &m_stVariables.nNumOperation;
        case 8: return &m_stVariables.nNbOperation;
        default: return nullptr;
    }
}

// ---- Errors ----

void CComposanteRPL::SetErreurPourReplicationListe(const wchar_t* pszTag, unsigned nCode, va_list* pArgs) {
    CXError* pclErreur = pclGetError();
    if (!pclErreur) return;
    pclErreur->RAZ();
    pclErreur->SetUserErrorList(&gstMyModuleInfo18, nCode, pArgs);
    if (pszTag && *pszTag) pclErreur->AddDebugMessageNoFormat(pszTag);
}

// Only this function ends the argument list; the list form borrows it by pointer.
void CComposanteRPL::SetErreurPourReplication(const wchar_t* pszTag, unsigned nCode, ...) {
    va_list args;
    va_start(args, nCode);
    SetErreurPourReplicationListe(pszTag, nCode, &args);
    va_end(args);
}

void CComposanteRPL::ChangeErreurPourReplication(const wchar_t* pszTag, unsigned nCode, ...) {
    CXError* pclErreur = pclGetError();
    if (!pclErreur) return;
    va_list args;
    va_start(args, nCode);
    pclErreur->ChangeUserErrorList(&gstMyModuleInfo18, nCode, &args);
    va_end(args);
    if (pszTag && *pszTag) pclErreur->AddDebugMessageNoFormat(pszTag);
}

// The explicit context wins, even during a virtual machine call.
INQContextExtended* CComposanteRPL::piGetNQContext() {
    if (m_piContexteNQ) return m_piContexteNQ;
    STKLAppel* pstAppel = pstGetAppel();
    if (!pstAppel || !pstAppel->piVM) return nullptr;
    return pstAppel->piVM->piGetContexteBase(nullptr);
}

bool CComposanteRPL::RaiseNQError() {
    INQContextExtended* piContexte = piGetNQContext();
    if (!piContexte) return false;
    // The engine resets its error and keeps a copy of the component's.
    return piContexte->vbPrendErreur(pclGetError());
}

// ---- Language functions held here ----

void CComposanteRPL::HRplPasse() {
    EffaceTexte(m_sMotDePasse);
}

void CComposanteRPL::HRplPasse(const wchar_t* pszMotDePasse) {
    // The password given again (its own text) stays as it is.
    if (pszMotDePasse && pszMotDePasse == m_sMotDePasse.pszGet()) return;
    // Wiping comes before the copy, hence the exit above: the component's own text would be erased
    // before being read.
    HRplPasse();
    m_sMotDePasse.Set(pszMotDePasse);
}
