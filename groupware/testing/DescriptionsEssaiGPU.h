// The shop's description objects for files, items and links, served by the
// host's engine stand-in, for the groupware tests that describe the store.
#pragma once
#include "host/db/DescriptionFichierDB.h"
#include "host/db/LiaisonDB.h"
#include "host/services/HostBoutique.h"

// Serves the three description interfaces from the shop.
inline void AjouteDescriptionsEssaiGPU() {
    using kvhost::EFormeService;
    kvhost::AjouteService(EFormeService::Interface, 74, 7, L"NQDataSourceDescription", 0x130001,
                          [] { return static_cast<void*>(kvdb::pNouvelleDescriptionFichierDB()); });
    kvhost::AjouteService(EFormeService::Interface, 75, 7, L"NQItemDescription", 0x1B0001,
                          [] { return static_cast<void*>(kvdb::pNouvelleDescriptionRubriqueDB()); });
    kvhost::AjouteService(EFormeService::Interface, 77, 7, L"NQLinkDescription", 0x20001,
                          [] { return static_cast<void*>(kvdb::pNouvelleDescriptionLiaisonDB()); });
}

// Withdraws them.
inline void SupprimeDescriptionsEssaiGPU() {
    for (int n : {74, 75, 77}) kvhost::SupprimeService(kvhost::EFormeService::Interface, n, 7);
}
