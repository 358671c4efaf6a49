// One database of the engine stand-in for the replication tests: loaded in
// a folder from a schema and the CSV of its CLIENT file, with that file
// declared on disk and set client/server, through one engine context.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"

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
