// The replication module's component object CComposanteRPL (proxy 60 and
// the descriptor's factory): the replication state of one application (the
// variables of the current operation, the default conflict management, the
// replication mode, the procedures, the current subscriber, the replication
// password), its module lock, and the two channels through which every
// replication operation reports an error: the component's own error object
// (SetErreurPourReplication) and the database engine's error
// (RaiseNQError).
#pragma once
#include <cstdarg>
#include <cstdint>

#include "base/component/KLL.h"
#include "base/platform/KVCriticalSection.h"
#include "base/strings/Tstring.h"

class IAppelMethode;
class INQContextExtended;

// Replication modes (HGereReplication): 2 is the universal replication, the
// only mode in which replicas are created or synchronised.
enum eRPL_MODE : int {
    RPL_MODE_AUCUN = -1,   // before the first HGereReplication
    RPL_MODE_0 = 0,
    RPL_MODE_1 = 1,
    RPL_MODE_UNIVERSEL = 2,
};

// Directions of a synchronisation: 1 the journal is played on the master,
// 2 on the subscriber, 3 both ways.
enum eRPL_SENS : int {
    RPL_SENS_VERS_MAITRE = 1,
    RPL_SENS_VERS_ABONNE = 2,
    RPL_SENS_BIDIRECTIONNEL = 3,
};
// True for 1, 2 and 3.
bool RPL_bSensValide(int nSens);

class CComposanteRPL : public CKLLibrary {
public:
    CComposanteRPL();
    ~CComposanteRPL() override;

    // Version numbers of the component object.
    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return 18; }

    // Releases the current procedure, when one is held.
    void vAvantTerminaisonThread(IVM* piVM) override;
    // For 1 to 8, the address of the variable of that index (the field order
    // of the current operation below); null for any other index.
    void* pGetVariableAdresse(int nIndex) override;

    // ---- Errors ----
    // Resets the component's error object and sets user error nCode of
    // module 18 with the printf-style arguments; a non-empty tag becomes the
    // error's debug message.
    void SetErreurPourReplication(const wchar_t* pszTag, unsigned nCode, ...);
    void SetErreurPourReplicationListe(const wchar_t* pszTag, unsigned nCode, va_list* pArgs);
    // The same, changing the code and message without clearing the rest.
    void ChangeErreurPourReplication(const wchar_t* pszTag, unsigned nCode, ...);
    // Hands the component's error to the database engine: the error of the
    // data-file context of the call is reset, then takes a copy of the
    // component's. False when there is no context or it keeps no error.
    bool RaiseNQError();

    // ---- The data-file context ----
    // The explicit context when one is set, else the one the virtual
    // machine gives for the current call; null when neither.
    INQContextExtended* piGetNQContext();
    // The explicit context (set only on the export object of proxy 183).
    void SetNQContext(INQContextExtended* piContexte) { m_piContexteNQ = piContexte; }

    // ---- Language functions held here ----
    // HGereReplication: stores 0 and 1 unchanged, any other value as 2;
    // answers the mode stored.
    int hGereReplication(int nMode);
    int nGetMode() const { return m_nMode; }
    // HRplPasse: empties, or sets, the replication password. The password is
    // held in memory only; it is never written to an error or a log.
    void HRplPasse();
    void HRplPasse(const wchar_t* pszMotDePasse);
    const CTString& sGetMotDePasse() const { return m_sMotDePasse; }

    // ---- State read by the replication operations ----
    int nGetGestionConflitDefaut() const { return m_nGestionConflitDefaut; }
    void SetGestionConflitDefaut(int n) { m_nGestionConflitDefaut = n; }
    // The current subscriber name (normalised by the caller); emptied after use.
    const CTString& sGetAbonneCourant() const { return m_sAbonneCourant; }
    void SetAbonneCourant(const wchar_t* pszNom) { m_sAbonneCourant.Set(pszNom); }
    const CTString& sGetDernierJournal() const { return m_sDernierJournal; }
    void SetDernierJournal(const wchar_t* pszNom) { m_sDernierJournal.Set(pszNom); }
    // The current procedure: one reference held; a new one replaces (and
    // releases) the old.
    void SetProcedureCourante(IAppelMethode* piProcedure);
    IAppelMethode* piGetProcedureCourante() const { return m_piProcedureCourante; }
    void SetProcedureDefaut(IAppelMethode* piProcedure) { m_piProcedureDefaut = piProcedure; }
    IAppelMethode* piGetProcedureDefaut() const { return m_piProcedureDefaut; }

    // The variables of the current operation (the module's eight language
    // variables, by index 1 to 8).
    struct STVariables {
        const wchar_t* pszFichier = nullptr;      // 1: data file (not owned)
        int32_t nOperation = 0;                   // 2: kind of operation
        int32_t nSens = 0;                        // 3: direction
        int32_t nConflit = 0;                     // 4: kind of conflict
        const wchar_t* pszAliasSource = nullptr;  // 5: alias of the source (not owned)
        const wchar_t* pszAliasDestination = nullptr;  // 6: alias of the destination (not owned)
        int32_t nNumOperation = 0;                // 7: number of the current operation
        int32_t nNbOperation = 0;                 // 8: number of operations
    };
    STVariables& stVariables() { return m_stVariables; }

    // The module lock, recursive, created with the library and held by every
    // function that creates, opens or synchronises replicas.
    static CKVCriticalSection ms_clKVCriticalSection;

private:
    STVariables m_stVariables;
    int m_nGestionConflitDefaut = 1;
    INQContextExtended* m_piContexteNQ = nullptr;
    int m_nMode = RPL_MODE_AUCUN;
    IAppelMethode* m_piProcedureCourante = nullptr;
    IAppelMethode* m_piProcedureDefaut = nullptr;
    CTString m_sDernierJournal;
    CTString m_sAbonneCourant;
    CTString m_sMotDePasse;
};

// Holds the module lock for a scope.
class CVerrouRPL {
public:
    CVerrouRPL() { CComposanteRPL::ms_clKVCriticalSection.Lock(); }
    ~CVerrouRPL() { CComposanteRPL::ms_clKVCriticalSection.Unlock(); }
    CVerrouRPL(const CVerrouRPL&) = delete;
    CVerrouRPL& operator=(const CVerrouRPL&) = delete;
};
