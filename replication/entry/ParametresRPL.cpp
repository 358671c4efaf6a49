// The replication settings of the component object, its filter procedures
// and the calls of the application's procedures while journals are made and
// played.
#include <cstring>
#include <cwchar>

#include "base/abi/INQContext.h"
#include "base/abi/IVM.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/ModuleRPL.h"
#include "replication/entry/ReplicaRPL.h"

// The direction is checked before the table is touched, so a refused call changes no setting. A
// null file name is filed under the empty name.
void CComposanteRPL::HRplGestionFichier(const wchar_t* pszFichier, int nGestionConflit, int nSens) {
    if (!RPL_bSensValide(nSens)) {
        SetErreurPourReplication(nullptr, RPLERR_SENS, nSens);
        return;
    }
    // With true the lookup has to supply an entry even for a file not listed yet: the pointer is
    // used untested.
    CInfoReplicationFichier* p = m_clInfoReplication.pclFichier(pszFichier ? pszFichier : L"", true);
    p->nGestionConflit = nGestionConflit;
    p->nSens = nSens;
}

// The flags replace those of an earlier call for the same item, they are not merged with them.
// bRepliqueRubrique later reads the NON_REPLIQUE bit from here.
void CComposanteRPL::HRplGestionRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique, int nFlags) {
    CInfoReplicationFichier* p = m_clInfoReplication.pclFichier(pszFichier ? pszFichier : L"", true);
    p->pclRubrique(pszRubrique ? pszRubrique : L"", true)->nFlags = nFlags;
}

// An empty name or a missing context gives a plain false, while an unknown file also raises an
// error. A null procedure is not refused here; the selection of the procedure tests for it.
bool CComposanteRPL::HRplProcedureFiltre(const wchar_t* pszFichier, IAppelMethode* piProcedure) {
    if (!pszFichier || !*pszFichier) return false;
    INQContextExtended* piContexte = piGetNQContext();
    if (!piContexte) return false;
    // The name must designate a data file known to the engine.
    if (piContexte->vnFichierExiste(pszFichier) != 1) {
        SetErreurPourReplication(L"CRPL2705", 180016, pszFichier);
        RaiseNQError();
        return false;
    }
    // The calling frame keeps the reference it was given (as for every
    // stub that stores a procedure): the table takes its own, nothing of
    // the call's is released here.
    m_clProceduresFiltre.Ajoute(pszFichier, piProcedure);
    return true;
}

// The defaults are set first and a file's entry overrides them field by field, zero meaning "not
// set". An entry with conflict handling 0 and direction 2 gives the default conflict handling and
// direction 2.
void CComposanteRPL::GetInfoReplication(const wchar_t* pszFichier, int32_t& nGestionConflit, int32_t& nSens) const {
    nGestionConflit = m_nGestionConflitDefaut;
    nSens = RPL_SENS_BIDIRECTIONNEL;
    const CInfoReplicationFichier* p = m_clInfoReplication.pclFichier(pszFichier);
    if (!p) return;
    if (p->nGestionConflit != 0) nGestionConflit = p->nGestionConflit;
    if (p->nSens != 0) nSens = p->nSens;
}

// Items are replicated unless told otherwise: an unlisted file or item answers true. The first
// entry whose name matches decides.
bool CComposanteRPL::bRepliqueRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
    const CInfoReplicationFichier* p = m_clInfoReplication.pclFichier(pszFichier);
    if (!p) return true;
    for (const auto& r : p->tabRubriques)
        if (RPL_bMemeNom(r->sNom.pszGet(), pszRubrique)) return (r->nFlags & CInfoReplicationRubrique::NON_REPLIQUE) == 0;
    return true;
}

// Hands a valid direction back unchanged; 0 is the failure value, returned once the error is set.
int CComposanteRPL::_eValideKL2Sens(int nSens) {
    if (RPL_bSensValide(nSens)) return nSens;
    SetErreurPourReplication(nullptr, RPLERR_SENS, nSens);
    return 0;
}

// The whole block is copied first, because the copy would otherwise overwrite the values reset
// below it.
bool CComposanteRPL::bAppelCallBackKLLightInit(const STVariables& stGlobales) {
    m_stVariables = stGlobales;
    SetVariableFichier(stGlobales.pszFichier);
    SetVariableAliasSource(m_stVariables.pszFichier);
    SetVariableAliasDestination(m_stVariables.pszFichier);
    m_stVariables.nOperation = -1;
    m_stVariables.nConflit = 0;
    // eAppelCallBackKLLight increments before it calls, so -1 makes the first operation number 0.
    m_stVariables.nNumOperation = -1;
    return true;
}

// The operation counter is left alone here, so the numbering runs on from one operation to the
// next.
bool CComposanteRPL::bAppelCallBackKLLightInit(int nOperation, int nSens, int nConflit) {
    m_stVariables.nOperation = nOperation;
    m_stVariables.nSens = nSens;
    m_stVariables.nConflit = nConflit;
    return true;
}

// A default procedure serves every file. Otherwise a registered procedure is enough, without the
// validity test made when one is selected.
bool CComposanteRPL::bProcedurePourFichier(const wchar_t* pszFichier) {
    return m_piProcedureDefaut != nullptr ||
           clGetProceduresFiltre().bPourChaque(pszFichier, [](IAppelMethode*) { return true; });
}

// Publishes the file and its aliases, then selects what eAppelCallBackKLLight will call: a valid
// procedure registered for the file, or else the default one.
bool CComposanteRPL::bAppelCallBackKLLightInit(const wchar_t* pszFichier, const wchar_t* pszAliasSource) {
    // The variables point at the component's own copies, which live until
    // the next selection.
    m_sFichierCourant.Set(pszFichier);
    // Without a source alias the file name stands in, so m_sFichierCourant must already hold the
    // new name.
    m_sAliasSource.Set(pszAliasSource ? pszAliasSource : m_sFichierCourant.pszGet());
    m_sAliasDestination = m_sFichierCourant;
    SetVariableFichier(m_sFichierCourant.pszGet());
    SetVariableAliasSource(m_sAliasSource.pszGet());
    SetVariableAliasDestination(m_sAliasDestination.pszGet());
    if (!m_clProceduresFiltre.bVide()) {
        bool bSansProcedure = false;
        IAppelMethode* piChoisie = nullptr;
        // The lambda answers true once it has decided, on a null entry or a valid procedure, and
        // false to pass over an invalid one.
        m_clProceduresFiltre.bPourChaque(m_sFichierCourant.pszGet(), [&](IAppelMethode* pi) {
            if (!pi) {
                bSansProcedure = true;
                return true;
            }
            if (pi->bValide()) {
                piChoisie = pi;
                return true;
            }
            return false;
        });
        // A null entry fails the selection instead of falling back to the default procedure.
        if (bSansProcedure) {
            RaiseNQError();
            return false;
        }
        if (piChoisie) {
            SetProcedureCourante(piChoisie);
            return true;
        }
    }
    // The default may be null too; eAppelCallBackKLLight then answers 1.
    SetProcedureCourante(m_piProcedureDefaut);
    return true;
}

// Answers 1 when there is nothing to call or no virtual machine for it, 0 when the call failed or
// returned no value, 2 for a false result and 3 for a true one.
int CComposanteRPL::eAppelCallBackKLLight() {
    ++m_stVariables.nNumOperation;
    IAppelMethode* pi = m_piProcedureCourante;
    if (!pi) return 1;
    IVM* piVM = pi->piGetVMPourAppel(pclGetError());
    if (!piVM) return 1;
    CAny clResultat;
    piVM->SetResultatAppel(&clResultat);
    int bOk = pi->bAppelle(0, pclGetError());
    // The result slot is a local variable, so it is detached before this method can return.
    piVM->SetResultatAppel(nullptr);
    int nRetour;
    if (!bOk) {
        nRetour = 0;
    } else if (clResultat.nGetTypeCode() == ANYTYPE_VIDE) {
        SetErreurPourReplication(nullptr, 180065);
        RaiseNQError();
        nRetour = 0;
    } else {
        // A non-zero return from nGetINT means the value did not read as an integer. A result of 5
        // reads directly, counts as true and gives 3.
        int n = 0;
        if (clResultat.nGetINT(&n) != 0) {
            // A value that does not read as a boolean counts as false.
            CAny clBool(clResultat);
            n = (clBool.__nCastTo(1, nullptr, 0) == 0 && clBool.nGetINT(&n) == 0) ? n : 0;
        }
        nRetour = n ? 3 : 2;
    }
    // Reached after success and failure alike, so each machine obtained above is given back.
    piVM->LibereVMPourAppel();
    return nRetour;
}

// The texts are pointed at literals, so the variables no longer depend on the component's own
// copies or on a caller's strings.
void CComposanteRPL::_RAZGlobales() {
    SetVariableFichier(L"");
    SetVariableAliasSource(L"");
    SetVariableAliasDestination(L"");
    m_stVariables.nOperation = 0;
    m_stVariables.nSens = 0;
    m_stVariables.nConflit = 0;
}

// The conversion works on a local copy, whose text lives only until this method returns.
void CComposanteRPL::__SetNomAbonne(const wchar_t* pszNom) {
    CTString s(pszNom);
    s.MapStringEx(6);
    SetAbonneCourant(s.pszGet());
}

// The text is emptied first, so a false answer comes with an empty text and not with an earlier
// value.
bool CComposanteRPL::s_bGetProperty(INQContextExtended* piContexte, const wchar_t* pszFichier, int nIndice,
                                    int nPropriete, CTString& sTexte) {
    sTexte.Vide();
    if (!piContexte) return false;
    CAny clValeur;
    if (!piContexte->vbHGetPropriete(&clValeur, pszFichier ? pszFichier : L"", nIndice, nPropriete)) return false;
    const wchar_t* psz = nullptr;
    if (clValeur.__nCastToString(&psz, nullptr) != 0 || !psz) return false;
    sTexte.Set(psz);
    return true;
}

// Each failure gives bDefaut: no context, a property the engine does not return, or a value that
// does not convert.
bool CComposanteRPL::s_bGetPropertyBool(INQContextExtended* piContexte, const wchar_t* pszFichier, int nIndice,
                                        int nPropriete, bool bDefaut) {
    if (!piContexte) return bDefaut;
    CAny clValeur;
    if (!piContexte->vbHGetPropriete(&clValeur, pszFichier ? pszFichier : L"", nIndice, nPropriete)) return bDefaut;
    int n = 0;
    if (clValeur.__nCastTo(1, nullptr, 0) != 0 || clValeur.nGetINT(&n) != 0) return bDefaut;
    return n != 0;
}

// Same fallback as the boolean form, with a conversion to type 8.
int CComposanteRPL::s_nGetPropertyEntier(INQContextExtended* piContexte, const wchar_t* pszFichier, int nIndice,
                                         int nPropriete, int nDefaut) {
    if (!piContexte) return nDefaut;
    CAny clValeur;
    if (!piContexte->vbHGetPropriete(&clValeur, pszFichier ? pszFichier : L"", nIndice, nPropriete)) return nDefaut;
    int n = 0;
    if (clValeur.__nCastTo(8, nullptr, 0) != 0 || clValeur.nGetINT(&n) != 0) return nDefaut;
    return n;
}

// Loads the master file afresh and changes the flag in the file. Errors stay in a local object, so
// the caller learns nothing of a failed load.
void CComposanteRPL::s_SetSynchroIgnoree(const wchar_t* pszMaitre, const wchar_t* pszIDUser, int nValeur) {
    CReplicaMaitre clMaitre;
    CXError clErreur(&gstMyModuleInfo18);
    if (clMaitre.bInitFromPhysicalName(pszMaitre, clErreur)) clMaitre.SetSynchroIgnoree(pszIDUser, nValeur);
}

// ---- Engine services ----
bool CComposanteRPL::s_bHListeFichier(INQContextExtended* piContexte, int nOptions, CTString& sTexte) {
    sTexte.Vide();
    if (!piContexte) return false;
    wchar_t* pszListe = nullptr;
    const bool b = piContexte->vbHListeFichier(&pszListe, nOptions);
    // The test is on the pointer and not on the engine's answer, so a text returned along with
    // false is released as well.
    if (pszListe) {
        sTexte.Set(pszListe);
        piContexte->vLibereTexte(pszListe);
    }
    return b;
}

void CComposanteRPL::s_TimeToSTR(int64_t llValeur, CTString& sTexte) {
    CDateTimeBase cl;
    static_assert(sizeof(cl) == sizeof(llValeur));
    // The eight bytes are taken over as they are, without conversion; the assertion stops the
    // build if the sizes ever differ.
    std::memcpy(static_cast<void*>(&cl), &llValeur, sizeof(llValeur));
    cl.VersChaine(&sTexte);
}

// The answer is false on each path, so a caller can return it directly as its own failure.
bool CComposanteRPL::bCopieErreurMoteur(INQContext* piContexte) {
    CXError* pclErreur = pclGetError();
    if (!pclErreur || !piContexte) return false;
    if (const CXError* pclMoteur = piContexte->vpclGetLastError()) {
        pclErreur->RAZ();
        pclErreur->Copy(pclMoteur);
        return false;
    }
    wchar_t szCode[32];
    // Without an error object from the engine, its code is kept in the tag: code 12 gives "NQ12".
    swprintf(szCode, 32, L"NQ%d", piContexte->vnGetLastErrorCode());
    SetErreurPourReplication(szCode, 180023);
    return false;
}
