#include "replication/replica/RPLExportFunctionKL.h"

#include "base/errors/XError.h"
#include "replication/entry/ExportsRPL.h"
#include "replication/entry/ModuleRPL.h"

IRPLExportFunction* RPL_piCreeExportFunction() { return static_cast<IRPLExportFunction*>(new CRPLExportFunctionKL()); }

CAny CRPLExportFunctionKL::vclReplicInfo(const wchar_t* pszNom, int nGenre) { return ReplicInfo(pszNom, nGenre); }

bool CRPLExportFunctionKL::vbReplicOuvre(const wchar_t* pszNom, const wchar_t* pszRepertoire) {
    return ReplicOuvre(pszNom, pszRepertoire);
}

bool CRPLExportFunctionKL::vbReplicOuvre(const wchar_t* pszNom, const wchar_t* pszRepertoire, const wchar_t* pszServeur,
                                         const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse) {
    return ReplicOuvre(pszNom, pszRepertoire, pszServeur, pszUtilisateur, pszMotDePasse);
}

// Neither takes the module lock; the hourglass is not used.
bool CRPLExportFunctionKL::vbReplicInitialise(const wchar_t* pszNom, int nNombre, const CAny* pclValeurs) {
    return _bReplicInitialise(pszNom, nNombre, pclValeurs);
}

bool CRPLExportFunctionKL::vbReplicSynchronise(const wchar_t* pszNom, int nOptions, IJNISablier*) {
    return _bReplicSynchronise(pszNom, nOptions, nullptr);
}

bool CRPLExportFunctionKL::vbReplicSupprimeAbonnement(const wchar_t* pszNom) {
    return ReplicSupprimeAbonnement(pszNom);
}
