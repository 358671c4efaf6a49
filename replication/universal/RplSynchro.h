// The synchronisation engine of a universal replication, built on its
// description: its paths, its openings (from a description file, by name,
// from the execution parameters' "RPL_1", through a replication server),
// its parameters file, the master's side of a nomadic replication, and what
// it hands the database engine about the master in the execution
// parameters (the section "CONNECT_MASTER_RPL": its connections and data
// files, their passwords ciphered) with the filters' parameters put in.
#pragma once
#include "base/abi/IRplSynchro.h"
#include "base/dates/DateTimeBase.h"
#include "replication/universal/RplDescSynchro.h"

class CAny;
class CComposanteRPL;
class CRplSrvConnexion;

class CManipINI;
class CXError;
class INQContextExtended;
class IParametreExecution;

inline constexpr const wchar_t* RPL_SECTION_CONNEXION_MAITRE = L"CONNECT_MASTER_RPL";

// The engine of one universal replication. Its description is its second
// base; IRplSynchro (base/abi/IRplSynchro.h) is its face to the host and to
// a replication server (proxy 182). The engine runs on a module object
// whose replica functions and error it uses; it has no lock of its own
// (the module's functions hold the module lock around every call).
class CRplSynchro final : public IRplSynchro, public CRplDescSynchro {
public:
    // Longest password ciphered, in characters (a buffer of 1024 with its
    // terminator).
    static constexpr int nMAX_MOT_DE_PASSE = 1023;

    // Opening modes: 0 closed; 1 connected from a description file path;
    // 2 connected by name; 3 nomadic through the interface; 4 nomadic by the
    // module's functions.
    enum : int { eMODE_FERME = 0, eMODE_CONNECTE_CHEMIN = 1, eMODE_CONNECTE_NOM = 2, eMODE_NOMADE = 3,
                 eMODE_NOMADE_MODULE = 4 };

    // An engine without module (the description's own work).
    explicit CRplSynchro(const wchar_t* pszNomLogique = nullptr) : CRplSynchro(nullptr, pszNomLogique) {}
    CRplSynchro(CComposanteRPL* pclComposante, const wchar_t* pszNomLogique);
    ~CRplSynchro();
    CRplSynchro(const CRplSynchro&) = delete;
    CRplSynchro& operator=(const CRplSynchro&) = delete;

    // A module object of the engine's own, released with the engine (origin 1).
    void InitAutonome();

    // ---- IRplSynchro ----
    int nGetVersion() override { return 1; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 18; }
    void Release() override;
    bool vbDeserialiseServeur(const wchar_t* pszNomLogique, const void* pOctets, uint32_t nTaille) override;
    const wchar_t* vpszGetNomLogique() override { return m_sNomLogique.pszGet(); }
    const wchar_t* vpszGetDescription() override { return m_sDescription.pszGet(); }
    bool vbAbonne(const wchar_t* pszAbonne) override;
    void vSetValeurParametre(int nIndice, const wchar_t* pszValeur) override;
    void SetRepertoireTravail(const wchar_t* pszRepertoire) override;
    const wchar_t* vpszGetErreur() override;
    bool vbInitConnecte(const wchar_t* pszChemin, const wchar_t* pszRepertoire, CXError* pclErreur) override;
    bool vbEstInitialisee() override { return m_bInitialise != 0; }
    int vnGetMode() override { return m_nMode; }
    CRplDescSynchro* vpclGetDescSynchro(CXError*) override { return this; }
    bool vbSauve(const wchar_t*, CXError*) override { return true; }
    bool vbSynchronise(IParametreExecution* piParametres, IInfoSynchro* piProgression, CXError* pclErreur) override;
    bool vbInitNomade(const wchar_t* pszNomLogique, const wchar_t* pszServeur, const wchar_t* pszUtilisateur,
                      const wchar_t* pszMotDePasse, const wchar_t* pszRepertoire, CXError* pclErreur) override;
    bool vbInitialise(IParametreExecution* piParametres, IInfoSynchro* piProgression, CXError* pclErreur) override;
    bool vbChargeBaseLocalYQ_OBSOLETE(IParametreExecution*, CXError*) override { return false; }
    void vInitAutonomeSynchro() override { m_nOrigine = 2; }
    bool bCreeRPAServeur(const wchar_t** ppszNom, const wchar_t* pszAbonne) override;
    CDateTimeBase vclGetDateSynchro() override { return m_clDateMaitreVersAbonne; }
    CDateTimeBase vclGetDateDemande() override { return m_clDateAbonneVersMaitre; }
    bool bJoueRPAClient(const wchar_t* pszJournal, const wchar_t* pszAbonne) override;
    bool vbCreeBaseLocalYQ(IParametreExecution* piParametres, const wchar_t* pszTexte1, const wchar_t* pszTexte2,
                           CXError* pclErreur) override;
    int vnLancementApplication(IParametreExecution*, INQManager*, INQContextExtended*, CXError*) override { return 2; }
    int vnArretApplication(IParametreExecution*, CXError*) override { return 1; }
    bool vbOuvre(IParametreExecution* piParametres, CXError* pclErreur) override;
    uint32_t nExtraitKIR(const wchar_t* pszNomLogique, const void* pOctets, uint32_t nTaille, void* pDestination,
                         uint32_t nTailleDestination) override;
    void RPAJamaisTransmis(const wchar_t* pszJournal, const wchar_t* pszAbonne) override;
    void SerialiseErreur(CKLBIN& clErreur) override;

    // ---- The module's functions ----
    // 1 when open; otherwise asks the parameters (when given) whether they
    // are available and answers 2 whatever they say (open connected).
    int nOuvreYQ(IParametreExecution* piParametres, CXError* pclErreur);
    // Mode 2 from <working directory><logical name>.ker.
    bool bOuvreConnecte(CXError* pclErreur);
    // A nomadic mode (4 for the module's functions) through the server.
    bool bOuvreNomade(const STInfoServeur& stServeur, int nMode, CXError* pclErreur);
    bool bInitialise(IParametreExecution* piParametres, IInfoSynchro* piProgression);
    bool bSynchronise(IParametreExecution* piParametres, IInfoSynchro* piProgression, int nOptions);
    // Modes 3 and 4: every parameter deleted (their values are given again).
    void RAZ();
    // The value as text: modes 1 and 2 set the parameter of that index,
    // modes 3 and 4 append an unnamed parameter; false otherwise.
    bool bSetValeurParametre(int nIndice, const CAny& clValeur);
    // Modes 3 and 4: the server deletes the subscription; true otherwise.
    bool bSupprimeAbonnement(CXError* pclErreur);

    // The pause, in milliseconds, between two repaints while the server
    // makes the master's journal (two pauses a round); tests lower it.
    static unsigned ms_nPauseAttenteMs;

    CComposanteRPL* pclGetComposante() const { return m_pclComposante; }
    int nGetOrigine() const { return m_nOrigine; }
    const CTString& sGetRepertoireTravail() const { return m_sRepertoireTravail; }
    const CTString& sGetRepertoireReplica() const { return m_sRepertoireReplica; }
    const CTString& sGetCheminParametres() const { return m_sCheminParametres; }
    const CTString& sGetCheminMaitre() const { return m_sCheminMaitre; }
    const CTString& sGetCheminAbonne() const { return m_sCheminAbonne; }
    const CTString& sGetIDAbonne() const { return m_sIDAbonne; }
    CRplSrvConnexion& clGetServeur();

    // ---- What the engine hands the database engine about the master ----
    // The password ciphered for the database engine: its characters as
    // UTF-32LE (4 bytes each, no terminator), RC5 of 16 rounds under the
    // execution parameters' ciphering key, then unpadded Base64 with CR LF
    // after every 20 groups.
    static void __s_Crypte(const wchar_t* pszTexte, CTString& sSortie, IParametreExecution* piParametres);
    // The reverse: the decoded bytes deciphered and read as UTF-32LE
    // characters up to the first zero character or the end.
    static void __s_Decrypte(const wchar_t* pszTexte, CTString& sSortie, IParametreExecution* piParametres);

    // Every file's execution filter: its filter with each parameter's marker
    // replaced by its value, ignoring case, parameter after parameter.
    void __PrepareFiltresExecution();
    // The keys of the section "CONNECT_MASTER_RPL" (which must exist).
    void __AjouteConnexionYQ(CManipINI& clParametres, IParametreExecution* piParametres);
    void __SupprimeFichierYQ(CManipINI& clParametres);
    bool __bAjouteFichierYQ(CManipINI& clParametres, IParametreExecution* piParametres, CXError* pclErreur);

private:
    bool __bOuvreConnecte(const wchar_t* pszChemin, int nMode, CXError* pclErreur);
    // The subscriber replica file exists; its two dates are then loaded.
    bool __bVerifieRPL();
    bool __bVerifieRPM() const;
    void __ChargeIDReplicationRPL();
    // ---- Nomadic synchronisation ----
    bool __bSynchroniseNomade(int nOptions);
    // Makes the subscriber's journal and sends it to the server; the journal
    // file is deleted whatever the answer, which is the result.
    bool __bEnvoieJournalAbonne();
    // The state of the master's journal waited on (when bAttente) until it
    // is ready, then the journal downloaded into the replica directory.
    bool __bGetRPAMaitre(CTString& sChemin, bool bAttente);
    // The description's links, conflict rule, files' rules and stored
    // items handed to the module before a journal is made or played.
    bool __bDeclareParametreReplication();
    bool __bRepliqueAbonne(CTString& sChemin);
    bool __bSynchroniseFichierAbonne(const wchar_t* pszJournal, bool bDrapeau);
    bool __bSauveInfoReplication();
    void __Etapes(int n) const;
    void __Etape(unsigned nMessage) const;
    void __Repaint() const;

    // ---- Database contexts ----
    // How the subscriber's context is opened: the execution parameters, the
    // option word (9 open, 10 create) and the two texts handed to the
    // context when the word has the bit of value 2.
    struct STAccesFichier {
        IParametreExecution* piParametres = nullptr;
        int nOptions = 0;
        const wchar_t* pszTexte1 = nullptr;
        const wchar_t* pszTexte2 = nullptr;
    };
    // Modes 1 and 3 open a context and make it the module's explicit one;
    // modes 2 and 4 use the application's own (true); mode 0 false.
    bool __bInitAccesFichierAbonne(const STAccesFichier& stAcces);
    void __TermAccesFichierAbonne();
    // A new context from the library shop, initialised and prepared by the
    // engine manager; null (the error filled) otherwise.
    INQContextExtended* __piInitNQ(const STAccesFichier& stAcces, CXError* pclErreur);
    // The master's context, its files declared and filtered; the caller
    // releases it. Null (the error filled) otherwise.
    INQContextExtended* __piConnexionMaitre(IParametreExecution* piParametres, CXError* pclErreur);
    // Every data file of the description emptied on the subscriber's side.
    bool __bVideFichierAbonne();
    // ---- Building blocks of the exchanges ----
    bool __bCreeReplicaMaitreAbonne(const wchar_t* pszAbonne);
    bool __bRepliqueMaitre(CTString* psChemin);
    bool __bSynchroniseFichierMaitre(const wchar_t* pszJournal);
    bool __bSynchroniseAbonne(const wchar_t* pszJournal, CTString& sJournalAbonne);
    bool __bPrepareEnvoiParametre();
    bool __bInitialiseConnecte(IParametreExecution* piParametres);
    bool __bInitialiseNomade();
    bool __bSynchroniseConnecte(IParametreExecution* piParametres);
    // The master's side: subscriber set, parameters file read, the master's
    // context opened and lent for fn.
    template <typename F>
    bool __bCoteMaitre(const wchar_t* pszAbonne, F fn);
    // The module's error copied into the given one (when both exist).
    void __CopieErreur(CXError* pclErreur) const;
    CXError* __pclErreurModule() const;

    CDateTimeBase m_clDateMaitreVersAbonne{};
    CDateTimeBase m_clDateAbonneVersMaitre{};
    CComposanteRPL* m_pclComposante = nullptr;
    int32_t m_nOrigine = 0;
    IInfoSynchro* m_piProgression = nullptr;
    int32_t m_bInitialise = 0;
    int32_t m_nMode = eMODE_FERME;
    CTString m_sIDAbonne;
    CTString m_sRepertoireTravail;
    CTString m_sRepertoireReplica;
    CTString m_sCheminParametres;
    CTString m_sCheminMaitre;
    CTString m_sCheminAbonne;
    std::unique_ptr<CRplSrvConnexion> m_pclServeur;
};
