// The replication functions as a plain interface (proxy 183 of the
// replication module, module 18), for modules that are not the language:
// the replica, synchronisation and universal-replication functions, the
// settings, and the variables of the current operation. Each object is a
// whole replication component of its own (mode, settings, password, open
// replications, variables); the caller owns the reference it receives.
#pragma once
#include <cstdint>

class CAny;

class CXError;
class IJNISablier;
class INQContextExtended;

class IRPLExportFunction {
public:
    static constexpr int kPROXY = 183;
    static constexpr int kCOMPOSANTE = 18;

    // 0: gives the reference back; the last one destroys the object.
    virtual void Release() = 0;
    // 1: the data-file context the functions use (the caller keeps it).
    virtual void SetNQContext(INQContextExtended* piContexte) = 0;
    // 2: the error of the last failure.
    virtual CXError* vpclGetError() = 0;
    // 3-7: universal replication.
    virtual CAny vclReplicInfo(const wchar_t* pszNom, int nGenre) = 0;
    virtual bool vbReplicOuvre(const wchar_t* pszNom, const wchar_t* pszRepertoire) = 0;
    virtual bool vbReplicOuvre(const wchar_t* pszNom, const wchar_t* pszRepertoire, const wchar_t* pszServeur,
                               const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse) = 0;
    virtual bool vbReplicInitialise(const wchar_t* pszNom, int nNombre, const CAny* pclValeurs) = 0;
    virtual bool vbReplicSynchronise(const wchar_t* pszNom, int nOptions, IJNISablier* piSablier) = 0;
    // 8-15: replicas and journals.
    virtual bool vbCreeReplicaMaitre(const wchar_t* pszChemin) = 0;
    virtual int vnCreeReplicaAbonne(const wchar_t* pszMaitre, const wchar_t* pszRepertoire, const wchar_t* pszIDUser,
                                    int64_t llTaillePlage, const wchar_t* pszFichiers, int nOption) = 0;
    virtual bool vbCreeReplicaTransportable(const wchar_t* pszReplica, const wchar_t* pszIDUser,
                                            const wchar_t* pszTroisieme, const wchar_t* pszProcedure) = 0;
    virtual int vnGereReplication(int nMode) = 0;
    virtual int vnRecreeReplicaAbonne(const wchar_t* pszMaitre, const wchar_t* pszRepertoire, const wchar_t* pszIDUser,
                                      int nOption) = 0;
    virtual bool vbRplDeclareLiaison(const wchar_t* pszFichierSource, const wchar_t* pszRubriqueSource,
                                     const wchar_t* pszFichierCible, const wchar_t* pszRubriqueCible) = 0;
    virtual void vRplPasse(const wchar_t* pszMotDePasse) = 0;
    virtual bool vbSynchroniseReplica(const wchar_t* pszPremier, const wchar_t* pszSecond, int nSens,
                                      int nGestionConflit) = 0;
    // 16, 17: settings.
    virtual void vRplGestionFichier(const wchar_t* pszFichier, int nGestionConflit, int nSens) = 0;
    virtual void vRplGestionRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique, int nFlags) = 0;
    // 18-25: the variables of the current operation.
    virtual const wchar_t* vpszGetRPL_Fichier() = 0;
    virtual int veGetRPL_Operation() = 0;
    virtual int veGetRPL_Sens() = 0;
    virtual int veGetRPL_Conflit() = 0;
    virtual const wchar_t* vpszGetRPL_AliasSource() = 0;
    virtual const wchar_t* vpszGetRPL_AliasDestination() = 0;
    virtual int vnGetRPL_NumOperation() = 0;
    virtual int vnGetRPL_NombreOperation() = 0;
    // 26: ends a subscription of universal replication.
    virtual bool vbReplicSupprimeAbonnement(const wchar_t* pszNom) = 0;
    // 27, 28: the destructor.
    virtual ~IRPLExportFunction() = default;

    static constexpr int SLOT_RELEASE = 0;
    static constexpr int SLOT_SET_NQCONTEXT = 1;
    static constexpr int SLOT_GET_ERROR = 2;
    static constexpr int SLOT_CREE_REPLICA_MAITRE = 8;
    static constexpr int SLOT_CREE_REPLICA_ABONNE = 9;
    static constexpr int SLOT_CREE_REPLICA_TRANSPORTABLE = 10;
    static constexpr int SLOT_GERE_REPLICATION = 11;
    static constexpr int SLOT_RPL_PASSE = 14;
    static constexpr int SLOT_SYNCHRONISE_REPLICA = 15;
    static constexpr int SLOT_GET_RPL_FICHIER = 18;
    static constexpr int SLOT_REPLIC_SUPPRIME_ABONNEMENT = 26;
};
