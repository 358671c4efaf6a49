// The replication module's component object CComposanteRPL (proxy 60 and
// the descriptor's factory): the replication state of one application (the
// variables of the current operation, the default conflict management, the
// replication mode, the procedures, the current subscriber, the replication
// password), its module lock, and the two channels through which every
// replication operation reports an error: the component's own error object
// (SetErreurPourReplication) and the database engine's error
// (RaiseNQError).
#pragma once
#include <string>
#include <cstdarg>
#include <cstdint>
#include <memory>

#include "base/component/KLL.h"
#include "base/platform/KVCriticalSection.h"
#include "base/strings/Tstring.h"
// ---- Settings ----
#include "replication/entry/InfoReplication.h"

class IAppelMethode;
class IInfoSynchro;
class INQContext;
class INQContextExtended;
class CTableRelations;
class CAny;
class CRplSynchro;
class CRplTableauSynchro;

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
    INQContextExtended* piGetNQContextExplicite() const { return m_piContexteNQ; }

    // ---- Language functions held here ----
    // HGereReplication: stores 0 and 1 unchanged, any other value as 2.
    // Storing 2 empties the declared links and the settings and answers the
    // previous mode; 0 and 1 answer 0. No lock.
    int hGereReplication(int nMode);
    int nGetMode() const { return m_nMode; }
    // HRplPasse: empties, or sets, the replication password. The password is
    // held in memory only; it is never written to an error or a log.
    void HRplPasse();
    void HRplPasse(const wchar_t* pszMotDePasse);
    const CTString& sGetMotDePasse() const { return m_sMotDePasse; }

    // ---- Replica creation and synchronisation (module lock held) ----
    // HCreeReplicaMaitre: the master file at pszChemin (empty: the default
    // name in the current directory).
    bool hCreeReplicaMaitre(const wchar_t* pszChemin);
    // HCreeReplicaAbonne: the subscriber file, its section and its
    // synchronisation file at the master; the subscriber's identifier, 0 on
    // failure. A range size of -1 is 1,000,000,000; files absent, empty or
    // starting with "*": every data file of the context.
    int hCreeReplicaAbonne(const wchar_t* pszMaitre, const wchar_t* pszRepertoire, const wchar_t* pszIDUser,
                           int64_t llTaillePlage, const wchar_t* pszFichiers, int nOption);
    // HRecreeReplicaAbonne: the file of a subscriber the master knows, with
    // its identifier and range, and a fresh state kept for it at the master.
    int HRecreeReplicaAbonne(const wchar_t* pszMaitre, const wchar_t* pszRepertoire, const wchar_t* pszIDUser,
                             int nOption);
    // HCreeReplicaTransportable (the language's form, under the lock): the
    // journal of the replica's changes for that subscriber, next to the
    // replica file; variable 1 then holds the journal's name.
    bool HCreeReplicaTransportable(const wchar_t* pszReplica, const wchar_t* pszIDUser, const wchar_t* pszTroisieme,
                                   const wchar_t* pszProcedure);
    bool bCreeReplicaTransportable(const wchar_t* pszReplica, const wchar_t* pszIDUser, const wchar_t* pszProcedure,
                                   IInfoSynchro* piProgression);
    // HSynchroniseReplica: plays a journal (direction 1: first the master,
    // second the journal; 2: first the journal, second the subscriber).
    bool hSynchroniseReplica(const wchar_t* pszPremier, const wchar_t* pszSecond, int nSens, const wchar_t* pszProcedure);
    bool hSynchroniseReplica(const wchar_t* pszPremier, const wchar_t* pszSecond, int nSens, int nGestionConflit);
    bool bSynchroniseReplica(const wchar_t* pszPremier, const wchar_t* pszSecond, int nSens, IAppelMethode* piProcedure,
                             int nGestionConflit, IInfoSynchro* piProgression, bool bDrapeau);
    bool _bSynchroniseReplicaUniverselle(INQContextExtended* piContexte, const wchar_t* pszPremier,
                                         const wchar_t* pszSecond, int nSens, IAppelMethode* piProcedure,
                                         IInfoSynchro* piProgression, bool bDrapeau);
    // HRplDeclareLiaison: a link between two data files (no lock).
    bool HRplDeclareLiaison(const wchar_t* pszFichierSource, const wchar_t* pszRubriqueSource,
                            const wchar_t* pszFichierCible, const wchar_t* pszRubriqueCible);
    // The declared links (created on first use).
    CTableRelations& clGetRelations();

    // ---- Universal replications (module lock held) ----
    // ReplicOuvre: a new engine of that name (any previous one destroyed)
    // opened connected from <directory>/<name>.ker, or, with a server,
    // nomadic through it.
    bool ReplicOuvre(const wchar_t* pszNom, const wchar_t* pszRepertoire);
    bool ReplicOuvre(const wchar_t* pszNom, const wchar_t* pszRepertoire, const wchar_t* pszServeur,
                     const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse);
    // ReplicSynchronise: synchronises the open engine when initialised,
    // else initialises it; options 8: no progress gauge.
    bool ReplicSynchronise(const wchar_t* pszNom, int nOptions);
    // The same without the module lock, with the progress display given
    // (may be null): what the export object's synchronisation runs.
    bool _bReplicSynchronise(const wchar_t* pszNom, int nOptions, IInfoSynchro* piProgression);
    // The export object's initialisation (no lock, no progress): the open
    // engine reset, given the nNombre values as its parameters in order,
    // then initialised.
    bool _bReplicInitialise(const wchar_t* pszNom, int nNombre, const CAny* pclValeurs);
    // ReplicInitialise (the language's form, under the lock): the values
    // are the parameters of the description, in order.
    bool ReplicInitialise(const wchar_t* pszNom, int nNombre, const CAny* pclValeurs);
    // ReplicInfo: 1 open, 2 open and initialised (booleans), 3 and 4 the
    // dates of the last synchronisations (date-times); else the empty text.
    CAny ReplicInfo(const wchar_t* pszNom, int nGenre);
    bool ReplicSupprimeAbonnement(const wchar_t* pszNom);
    // The engine of that name from the table (a new one, working in the
    // directory, when none), destroyed first when bRecree; a refusal names
    // the language function pszFonction.
    CRplSynchro* _pclPrepareReplication(const wchar_t* pszNom, bool bRecree, const wchar_t* pszRepertoire,
                                        const wchar_t* pszFonction = L"ReplicOuvre");
    // The engine of that name, opened connected when it is not open; null
    // when it cannot be.
    CRplSynchro* _pclGetReplicationOuverte(const wchar_t* pszNom, const wchar_t* pszFonction);
    CRplTableauSynchro& clGetSynchros();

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
    // Whether a procedure is consulted for the data file's records: a filter
    // procedure registered for it (HRplProcedureFiltre), else the procedure
    // the running journal creation or play was given by name.
    bool bProcedurePourFichier(const wchar_t* pszFichier);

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
    // The three texts of the variables point at copies the component owns
    // (the walk's and the play's names are freed before the application
    // reads them); null stays null.
    void SetVariableFichier(const wchar_t* psz) { __CopieVariable(m_stVariables.pszFichier, m_sVariableFichier, psz); }
    void SetVariableAliasSource(const wchar_t* psz) {
        __CopieVariable(m_stVariables.pszAliasSource, m_sVariableAliasSource, psz);
    }
    void SetVariableAliasDestination(const wchar_t* psz) {
        __CopieVariable(m_stVariables.pszAliasDestination, m_sVariableAliasDestination, psz);
    }

    // ---- Settings and application procedures ----
    // HRplGestionFichier: a direction outside 1 to 3 raises 180008 and
    // changes nothing; otherwise both values are stored.
    void HRplGestionFichier(const wchar_t* pszFichier, int nGestionConflit, int nSens);
    // HRplGestionRubrique: stores the item's flags (bit 0: not replicated).
    void HRplGestionRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique, int nFlags);
    // HRplProcedureFiltre: false for an empty name, without context, or for a
    // name that is not a data file (180016); the table takes its reference.
    bool HRplProcedureFiltre(const wchar_t* pszFichier, IAppelMethode* piProcedure);
    CInfoReplication& clGetInfoReplication() { return m_clInfoReplication; }
    const CTableProcedureFiltre& clGetProceduresFiltre() const { return m_clProceduresFiltre; }
    // The effective settings of a data file: the default conflict management
    // and direction 3, each replaced by the file entry's value when not 0.
    void GetInfoReplication(const wchar_t* pszFichier, int32_t& nGestionConflit, int32_t& nSens) const;
    // False only when the file's entry has the item with bit 0 set.
    bool bRepliqueRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) const;
    // The direction when 1, 2 or 3; else raises 180008 and answers 0.
    int _eValideKL2Sens(int nSens);
    // The eight variables from a record, then both aliases the file name,
    // no operation, no conflict, current operation -1.
    bool bAppelCallBackKLLightInit(const STVariables& stGlobales);
    bool bAppelCallBackKLLightInit(int nOperation, int nSens, int nConflit);
    // Selects the procedure for a data file; false when a filter entry of
    // that file holds no procedure. pszAliasSource null: the file name.
    bool bAppelCallBackKLLightInit(const wchar_t* pszFichier, const wchar_t* pszAliasSource);
    // Calls the current procedure: 1 none, 2 it answered false, 3 true, 0 a
    // failure (180065 when it handed back no value).
    int eAppelCallBackKLLight();
    void _RAZGlobales();
    // The current subscriber name, normalised (string mapping 6).
    void __SetNomAbonne(const wchar_t* pszNom);
    // A property of a data file (nIndice -1: the file itself) as text;
    // false and an empty text when the context refuses.
    static bool s_bGetProperty(INQContextExtended* piContexte, const wchar_t* pszFichier, int nIndice,
                               int nPropriete, CTString& sTexte);
    static bool s_bGetPropertyBool(INQContextExtended* piContexte, const wchar_t* pszFichier, int nIndice,
                                   int nPropriete, bool bDefaut);
    static int s_nGetPropertyEntier(INQContextExtended* piContexte, const wchar_t* pszFichier, int nIndice,
                                    int nPropriete, int nDefaut);
    // Reads the master and writes SYNCHROIGNORE of that subscriber; any
    // failure is ignored.
    static void s_SetSynchroIgnoree(const wchar_t* pszMaitre, const wchar_t* pszIDUser, int nValeur);
    // ---- Engine services ----
    // The context's list of data files with the options (the module passes
    // 256), one name a line, into sTexte; the list is released through the
    // context. The context's answer.
    static bool s_bHListeFichier(INQContextExtended* piContexte, int nOptions, CTString& sTexte);
    // The 64-bit value as the 8 bytes of a date-time, in its 17-character
    // text form.
    static void s_TimeToSTR(int64_t llValeur, CTString& sTexte);
    // The engine's current error copied into the component's error (the
    // engine's error object when it gives one, else 180023 with its code
    // as debug message); false, for the caller to answer.
    bool bCopieErreurMoteur(INQContext* piContexte);

    // The module lock, recursive, created with the library and held by every
    // function that creates, opens or synchronises replicas.
    static CKVCriticalSection ms_clKVCriticalSection;

private:
    STVariables m_stVariables;
    std::wstring m_sVariableFichier, m_sVariableAliasSource, m_sVariableAliasDestination;
    static void __CopieVariable(const wchar_t*& pszVariable, std::wstring& sCopie, const wchar_t* psz) {
        if (!psz) {
            pszVariable = nullptr;
            return;
        }
        sCopie.assign(psz);
        pszVariable = sCopie.c_str();
    }
    int m_nGestionConflitDefaut = 1;
    INQContextExtended* m_piContexteNQ = nullptr;
    int m_nMode = RPL_MODE_AUCUN;
    IAppelMethode* m_piProcedureCourante = nullptr;
    IAppelMethode* m_piProcedureDefaut = nullptr;
    CTString m_sDernierJournal;
    CTString m_sAbonneCourant;
    CTString m_sMotDePasse;
    // ---- Settings ----
    CInfoReplication m_clInfoReplication;
    CTableProcedureFiltre m_clProceduresFiltre;
    CTString m_sFichierCourant, m_sAliasSource, m_sAliasDestination;
    // ---- Links between data files ----
    std::shared_ptr<CTableRelations> m_pRelations;
    // ---- Open universal replications ----
    std::shared_ptr<CRplTableauSynchro> m_pSynchros;
};

// ---- Settings ----
// The eight variables of the current operation as one record (the journal
// code saves and restores them around a call).
using STGlobalesRPL = CComposanteRPL::STVariables;
static_assert(sizeof(STGlobalesRPL) == 48, "pointers 64-bit, the 32-bit values in pairs, one gap");

// Holds the module lock for a scope.
class CVerrouRPL {
public:
    CVerrouRPL() { CComposanteRPL::ms_clKVCriticalSection.Lock(); }
    ~CVerrouRPL() { CComposanteRPL::ms_clKVCriticalSection.Unlock(); }
    CVerrouRPL(const CVerrouRPL&) = delete;
    CVerrouRPL& operator=(const CVerrouRPL&) = delete;
};
