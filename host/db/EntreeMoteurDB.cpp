// The engine stand-in as a library that a virtual machine loads by path
// (the machine the ODBC driver starts, host/services/HostMoteurVM.cpp): its
// answer to a module's compatibility check, and C entry points to install
// its owner's value and error makers and to make a free context.
#include "host/db/ContexteDB.h"

#define KVDB_EXPORT extern "C" __attribute__((visibility("default")))

// Every module and version is accepted, at level 2.
KVDB_EXPORT int bDLLCompatible(unsigned, unsigned, unsigned* pnNiveau) {
    if (pnNiveau) *pnNiveau = 2;
    return 1;
}

// The owner's makers (kept by the library: they must outlive it).
KVDB_EXPORT void KVDB_InstalleProprietaire(const kvdb::CContexteDB::SConvertisseur* pstConvertisseur,
                                           const kvdb::CContexteDB::SFabriqueErreur* pstFabrique) {
    kvdb::CContexteDB::SetConvertisseur(pstConvertisseur);
    kvdb::CContexteDB::SetFabriqueErreur(pstFabrique);
}

// A new free context (one reference for the caller) whose transactions ask
// the given library shop for the transactions module.
KVDB_EXPORT INQContextExtended* KVDB_piNouveauContexte(ILibShop* piLibShop) {
    kvdb::CContexteDB* p = kvdb::CContexteDB::pNouveauContexteLibre();
    p->SetLibShop(piLibShop);
    return p;
}
