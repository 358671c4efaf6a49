// One database of the engine stand-in for the replication tests: loaded in
// a folder from a schema and the CSV of its CLIENT file, with that file
// declared on disk and set client/server, through one engine context.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/errors/XError.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/tests/partage/ValeursMoteurDB.h"

// The CLIENT file of the replication tests' databases.
inline const char* const kszSchemaClientRPL =
    "table CLIENT\n"
    "item IDClient 24\n"
    "item Nom 39 20\n"
    "key IDClient unique\n";

struct SBaseRepliqueEssai {
    std::string sDossier;
    std::shared_ptr<kvdb::CBase> pBase;
    std::unique_ptr<kvdb::CContexteDB> pc;

    // Fails the test when the loading or the declaration fails.
    void Charge(const std::string& sDossierBase, const char* pszSchema, const std::string& sCSV) {
        sDossier = sDossierBase;
        std::filesystem::create_directories(sDossier);
        kvdb::SChargement ch;
        ch.sDossier = sDossier + "/.kvdb";
        ch.sSchema = pszSchema;
        ch.mapCSV = {{L"CLIENT", sCSV}};
        std::string sErreur;
        pBase = kvdb::pCharge(ch, &sErreur);
        ASSERT_TRUE(pBase) << sErreur;
        pc = std::make_unique<kvdb::CContexteDB>(pBase);
        const std::string sChemin = sDossier + "/client.fic";
        std::ofstream(sChemin, std::ios::binary) << kvdb::sEnteteDonnees(L"CLIENT");
        ASSERT_TRUE(pc->vbHDeclareFichier(L"CLIENT", std::wstring(sChemin.begin(), sChemin.end()).c_str(), L""));
        ASSERT_TRUE(pc->bSetClientServeur(L"CLIENT"));
    }
};

// The engine stand-in set up for the replication tests (the test
// converter, the module's error objects kept whole), then a master whose
// CLIENT file holds the clients 1 to 6 and an empty subscriber.
inline void ChargeMaitreAbonneRPL(SBaseRepliqueEssai& M, const std::string& sDossierMaitre, SBaseRepliqueEssai& S,
                                  const std::string& sDossierAbonne, const kvdb::CContexteDB::SConvertisseur* pstConvertisseur) {
    kvdb::CContexteDB::SetConvertisseur(pstConvertisseur);
    kvdb::CContexteDB::SetFabriqueErreur(&kvhosttest::gstFabriqueErreurModule);
    std::string sCSV = "IDClient,Nom\n";
    for (int i = 1; i <= 6; ++i) sCSV += std::to_string(i) + ",Nom" + std::to_string(i) + "\n";
    M.Charge(sDossierMaitre, kszSchemaClientRPL, sCSV);
    S.Charge(sDossierAbonne, kszSchemaClientRPL, "IDClient,Nom\n");
}
// The two contexts closed and the engine stand-in's settings undone.
inline void LibereMaitreAbonneRPL(SBaseRepliqueEssai& M, SBaseRepliqueEssai& S) {
    M.pc.reset();
    S.pc.reset();
    kvdb::CContexteDB::SetConvertisseur(nullptr);
    kvdb::CContexteDB::SetFabriqueErreur(nullptr);
}
