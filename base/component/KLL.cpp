/*
 * Gives the virtual machine its view of a module object: the record of the call in progress, the
 * threads involved and one error object shared by the whole instance. Variable reads and writes
 * install their record for the length of the operation, run the module's virtual method, then put
 * the previous record back. Questions about the running application code go to the virtual machine
 * of the current record. The static name lookups keep no state: they check the index against the
 * given table, then let the component information interface name the entry.
 */
#include "base/component/KLL.h"

#include <pthread.h>

#include <cstdarg>

#include "base/abi/KLLDescriptor.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"

namespace {

// The static_cast needs a pthread_t of arithmetic type, as glibc has; where it is a pointer this
// would not compile.
uint64_t nThreadCourant() { return static_cast<uint64_t>(pthread_self()); }

// Copies a name handed out by the virtual machine; null or empty empties out.
void CopieNom(CXYString<wchar_t>& out, const wchar_t* psz) {
    if (!psz || !*psz) {
        out = static_cast<const wchar_t*>(nullptr);
        return;
    }
    out = psz;
}

// Restores the previous call record when the operation ends, also by an exception.
class CAppelTemporaire {
public:
    // The swap happens on construction, so the record is in force before the next statement runs.
    // The swap back goes through the same method and thus stamps the calling thread again.
    CAppelTemporaire(CKLLibrary& lib, STKLAppel* pstAppel) : m_lib(lib), m_pstAncien(lib.ChangeContexteAppel(pstAppel)) {}
    ~CAppelTemporaire() { m_lib.ChangeContexteAppel(m_pstAncien); }

private:
    CKLLibrary& m_lib;
    STKLAppel* m_pstAncien;
};

}  // namespace

void* CKLLibrary::m_ghInstance = nullptr;

// The constructing thread owns the object until action 1 names another. The reference taken here
// is the one the destructor gives back.
CKLLibrary::CKLLibrary() : m_pclErreur(new CXErrorModule()), m_nThreadProprietaire(nThreadCourant()) {
    m_pclErreur->AddRef();
}

CKLLibrary::~CKLLibrary() { m_pclErreur->dwRelease(); }

// Deletes whatever references others hold, so the object must come from new, as the entry macro's
// factory makes it, and must not be touched afterwards.
int CKLLibrary::Release() {
    delete this;
    return 0;
}

void* CKLLibrary::pQueryProxy(int) { return nullptr; }

CXError* CKLLibrary::pclGetError() { return m_pclErreur; }

unsigned long CKLLibrary::dwActionGenerique(unsigned nAction, unsigned long nArgument) {
    if (nAction != 1) return 0;
    m_nThreadProprietaire = nArgument;
    return 1;
}

// Nested calls work by the caller keeping the returned record and installing it again at the end.
// The calling thread is noted on each swap, also when the record is null.
STKLAppel* CKLLibrary::ChangeContexteAppel(STKLAppel* pstAppel) {
    STKLAppel* pstAncien = m_pstAppel;
    m_pstAppel = pstAppel;
    m_nThreadAppelant = nThreadCourant();
    return pstAncien;
}

void* CKLLibrary::pRecupereAdresseVariable(STKLAppel* pstAppel) {
    CAppelTemporaire appel(*this, pstAppel);
    // A null record asks for index -1, which an override must expect. The address is obtained
    // before the destructor restores the previous record.
    return pGetVariableAdresse(pstAppel ? static_cast<int>(pstAppel->nIndice) : -1);
}

int CKLLibrary::bSignaleEcritureVariable(STKLAppel* pstAppel) {
    {
        // The inner block ends the temporary record before the error level is read. A null record
        // writes nothing.
        CAppelTemporaire appel(*this, pstAppel);
        if (pstAppel) EcritVariable(static_cast<int>(pstAppel->nIndice), static_cast<int>(pstAppel->nValeur));
    }
    return m_pclErreur->eGetErrorLevel() == ERRORLEVEL_AUCUNE ? 1 : 0;
}

void CKLLibrary::RaiseError(const _stMyModuleInfo* pstInfo, unsigned nCode, ...) {
    va_list args;
    va_start(args, nCode);
    // The list is passed by address and read during this call; va_end then closes it.
    m_pclErreur->SetUserErrorList(pstInfo, nCode, &args);
    va_end(args);
}

void CKLLibrary::RaiseError(CXError* pclErreur) {
    // Null resets the error object, so a caller can hand on a pointer that is null when nothing
    // failed.
    if (pclErreur) m_pclErreur->LightCopy(pclErreur);
    else m_pclErreur->RAZ();
}

void CKLLibrary::RaiseErrorCopy(const CXError* pclErreur) {
    if (pclErreur) m_pclErreur->Copy(pclErreur);
    else m_pclErreur->RAZ();
}

void CKLLibrary::RAZError() { m_pclErreur->RAZ(); }

intptr_t CKLLibrary::_nInfoTraitement(int nItem, IVM* piVM) {
    // A current record decides alone: if its piVM is null the answer is 0, even when the argument
    // is not. With record machine A and argument B, A is asked and B goes along as the last
    // argument.
    IVM* piDemande = m_pstAppel ? m_pstAppel->piVM : piVM;
    if (!piDemande) return 0;
    return piDemande->nGetInfo(13, nItem, piVM);
}

const wchar_t* CKLLibrary::pszGetLibelleTraitementCourant(IVM* piVM) {
    return reinterpret_cast<const wchar_t*>(_nInfoTraitement(1, piVM));
}
const wchar_t* CKLLibrary::pszGetNomTraitementCourant(IVM* piVM) {
    return reinterpret_cast<const wchar_t*>(_nInfoTraitement(2, piVM));
}
int CKLLibrary::nGetLigneTraitementCourant(IVM* piVM) { return static_cast<int>(_nInfoTraitement(3, piVM)); }

void CKLLibrary::_s_GetNomFonction(CXYString<wchar_t>& out, int nIndex, const STKLFonction* pstTable, int nCount) {
    IInformationComposante* pi = CInformationDLL::ms_piInformationComposante;
    // The bounds are tested before the entry's address is formed. For nCount 5, indexes -1 and 5
    // both give null, which CopieNom turns into an empty name.
    CopieNom(out, pi && pstTable && nIndex >= 0 && nIndex < nCount ? pi->pszGetNomFonction(&pstTable[nIndex], -1) : nullptr);
}

void CKLLibrary::_s_GetNomConstante(CXYString<wchar_t>& out, int nIndex, const STKLConstante* pstTable, int nCount) {
    IInformationComposante* pi = CInformationDLL::ms_piInformationComposante;
    CopieNom(out, pi && pstTable && nIndex >= 0 && nIndex < nCount ? pi->pszGetNomConstante(&pstTable[nIndex], -1) : nullptr);
}

void CKLLibrary::_s_GetNomPropriete(CXYString<wchar_t>& out, int nIndex, const STKLPropriete* pstTable, int nCount) {
    IInformationComposante* pi = CInformationDLL::ms_piInformationComposante;
    CopieNom(out, pi && pstTable && nIndex >= 0 && nIndex < nCount ? pi->pszGetNomPropriete(&pstTable[nIndex], -1) : nullptr);
}

void CKLLibrary::_s_GetNomProprieteObjet(CXYString<wchar_t>& out, int nClasse, int nPropriete,
                                         const STKLOClasse* const* ppstClasses, int nNbClasse) {
    IInformationComposante* pi = CInformationDLL::ms_piInformationComposante;
    const STKLOClasse* c = pi && ppstClasses && nClasse >= 0 && nClasse < nNbClasse ? ppstClasses[nClasse] : nullptr;
    // The sign test must precede the cast, since -1 would become 4294967295. A null pi leaves c
    // null, so bDans also guarantees pi for the call below.
    bool bDans = c && c->pstProprietes && nPropriete >= 0 && static_cast<uint32_t>(nPropriete) < c->nNbPropriete;
    CopieNom(out, bDans ? pi->pszGetNomProprieteClasse(1, nClasse, &c->pstProprietes[nPropriete], -1) : nullptr);
}

void CKLLibrary::_s_GetNomAccesseurObjet(CXYString<wchar_t>& out, int nClasse, int nEnumerateur,
                                         const STKLOClasse* const* ppstClasses, int nNbClasse) {
    // Enumerator entries are 56 bytes; their layout is the virtual machine's.
    constexpr size_t kTailleEnumerateur = 56;
    IInformationComposante* pi = CInformationDLL::ms_piInformationComposante;
    const STKLOClasse* c = pi && ppstClasses && nClasse >= 0 && nClasse < nNbClasse ? ppstClasses[nClasse] : nullptr;
    bool bDans = c && c->pEnumerateurs && nEnumerateur >= 0 && static_cast<uint32_t>(nEnumerateur) < c->nNbEnumerateur;
    // The entry is reached by bytes because its type is not declared here: enumerator 3 starts at
    // byte 168.
    const void* pEntree =
        bDans ? static_cast<const unsigned char*>(c->pEnumerateurs) + kTailleEnumerateur * static_cast<size_t>(nEnumerateur)
              : nullptr;
    CopieNom(out, bDans ? pi->pszGetNomEnumerateurClasse(1, nClasse, pEntree, -1) : nullptr);
}

int CKLLibrary::bInit(void* hInstance) {
    m_ghInstance = hInstance;
    return 1;
}

void CKLLibrary::Term() {}
