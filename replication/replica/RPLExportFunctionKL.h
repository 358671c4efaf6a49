// The export of the replication functions (proxy 183): a whole component
// object of its own (mode, settings, password, variables, links), separate
// from the language's, whose operations forward to the component's; its
// universal-replication initialisation and synchronisation take no module
// lock and show no progress.
#pragma once
#include "base/abi/IRPLExportFunction.h"
#include "base/objects/AddRefRelease.h"
#include "base/values/Any.h"
#include "replication/entry/ComposanteRPL.h"

class CRPLExportFunctionKL : public CImplRelease<IRPLExportFunction>, public CComposanteRPL {
public:
    CRPLExportFunctionKL() = default;
    ~CRPLExportFunctionKL() override = default;

    void SetNQContext(INQContextExtended* piContexte) override { CComposanteRPL::SetNQContext(piContexte); }
    CXError* vpclGetError() override { return pclGetError(); }
    CAny vclReplicInfo(const wchar_t* pszNom, int nGenre) override;
    bool vbReplicOuvre(const wchar_t* pszNom, const wchar_t* pszRepertoire) override;
    bool vbReplicOuvre(const wchar_t* pszNom, const wchar_t* pszRepertoire, const wchar_t* pszServeur,
                       const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse) override;
    bool vbReplicInitialise(const wchar_t* pszNom, int nNombre, const CAny* pclValeurs) override;
    bool vbReplicSynchronise(const wchar_t* pszNom, int nOptions, IJNISablier* piSablier) override;
    bool vbCreeReplicaMaitre(const wchar_t* pszChemin) override { return hCreeReplicaMaitre(pszChemin); }
    int vnCreeReplicaAbonne(const wchar_t* pszMaitre, const wchar_t* pszRepertoire, const wchar_t* pszIDUser,
                            int64_t llTaillePlage, const wchar_t* pszFichiers, int nOption) override {
        return hCreeReplicaAbonne(pszMaitre, pszRepertoire, pszIDUser, llTaillePlage, pszFichiers, nOption);
    }
    bool vbCreeReplicaTransportable(const wchar_t* pszReplica, const wchar_t* pszIDUser, const wchar_t* pszTroisieme,
                                    const wchar_t* pszProcedure) override {
        return HCreeReplicaTransportable(pszReplica, pszIDUser, pszTroisieme, pszProcedure);
    }
    int vnGereReplication(int nMode) override { return hGereReplication(nMode); }
    int vnRecreeReplicaAbonne(const wchar_t* pszMaitre, const wchar_t* pszRepertoire, const wchar_t* pszIDUser,
                              int nOption) override {
        return HRecreeReplicaAbonne(pszMaitre, pszRepertoire, pszIDUser, nOption);
    }
    bool vbRplDeclareLiaison(const wchar_t* pszFichierSource, const wchar_t* pszRubriqueSource,
                             const wchar_t* pszFichierCible, const wchar_t* pszRubriqueCible) override {
        return HRplDeclareLiaison(pszFichierSource, pszRubriqueSource, pszFichierCible, pszRubriqueCible);
    }
    void vRplPasse(const wchar_t* pszMotDePasse) override { HRplPasse(pszMotDePasse); }
    bool vbSynchroniseReplica(const wchar_t* pszPremier, const wchar_t* pszSecond, int nSens,
                              int nGestionConflit) override {
        return hSynchroniseReplica(pszPremier, pszSecond, nSens, nGestionConflit);
    }
    void vRplGestionFichier(const wchar_t* pszFichier, int nGestionConflit, int nSens) override {
        HRplGestionFichier(pszFichier, nGestionConflit, nSens);
    }
    void vRplGestionRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique, int nFlags) override {
        HRplGestionRubrique(pszFichier, pszRubrique, nFlags);
    }
    const wchar_t* vpszGetRPL_Fichier() override { return stVariables().pszFichier; }
    int veGetRPL_Operation() override { return stVariables().nOperation; }
    int veGetRPL_Sens() override { return stVariables().nSens; }
    int veGetRPL_Conflit() override { return stVariables().nConflit; }
    const wchar_t* vpszGetRPL_AliasSource() override { return stVariables().pszAliasSource; }
    const wchar_t* vpszGetRPL_AliasDestination() override { return stVariables().pszAliasDestination; }
    int vnGetRPL_NumOperation() override { return stVariables().nNumOperation; }
    int vnGetRPL_NombreOperation() override { return stVariables().nNbOperation; }
    bool vbReplicSupprimeAbonnement(const wchar_t* pszNom) override;
};
