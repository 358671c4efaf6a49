#include "replication/replica/RPLExportFunctionKL.h"

#include "base/errors/XError.h"
#include "replication/entry/ExportsRPL.h"
#include "replication/entry/ModuleRPL.h"

IRPLExportFunction* RPL_piCreeExportFunction() { return static_cast<IRPLExportFunction*>(new CRPLExportFunctionKL()); }

bool CRPLExportFunctionKL::_bNonDisponible(const wchar_t* pszFonction) {
    SetErreurPourReplication(nullptr, RPLERR_NON_DISPONIBLE, pszFonction);
    return false;
}

CAny CRPLExportFunctionKL::vclReplicInfo(const wchar_t*, int) {
    _bNonDisponible(L"ReplicInfo");
    return CAny();
}

bool CRPLExportFunctionKL::vbReplicOuvre(const wchar_t*, const wchar_t*) { return _bNonDisponible(L"ReplicOuvre"); }

bool CRPLExportFunctionKL::vbReplicOuvre(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                                         const wchar_t*) {
    return _bNonDisponible(L"ReplicOuvre");
}

bool CRPLExportFunctionKL::vbReplicInitialise(const wchar_t*, int, const CAny*) {
    return _bNonDisponible(L"ReplicInitialise");
}

bool CRPLExportFunctionKL::vbReplicSynchronise(const wchar_t*, int, IJNISablier*) {
    return _bNonDisponible(L"ReplicSynchronise");
}

bool CRPLExportFunctionKL::vbReplicSupprimeAbonnement(const wchar_t*) {
    return _bNonDisponible(L"ReplicSupprimeAbonnement");
}
