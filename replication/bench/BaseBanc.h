// A database of the engine stand-in for the replication benchmarks: its
// CLIENT file (an automatic identifier and a text of 40) loaded in a folder
// from a CSV text, declared on disk as a server's file through its own
// context.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"

namespace kvrplbanc {

struct SBase {
    std::string sDossier;
    std::shared_ptr<kvdb::CBase> pBase;
    std::unique_ptr<kvdb::CContexteDB> pc;
};

inline bool bCharge(SBase& b, const std::string& sDossier, const std::string& sCSV) {
    b.sDossier = sDossier;
    std::filesystem::create_directories(sDossier);
    kvdb::SChargement ch;
    ch.sDossier = sDossier + "/.kvdb";
    ch.sSchema = "table CLIENT\nitem IDClient 24\nitem Nom 39 40\nkey IDClient unique\n";
    ch.mapCSV = {{L"CLIENT", sCSV}};
    std::string sErreur;
    b.pBase = kvdb::pCharge(ch, &sErreur);
    if (!b.pBase) return false;
    b.pc = std::make_unique<kvdb::CContexteDB>(b.pBase);
    const std::string sChemin = sDossier + "/client.fic";
    std::ofstream(sChemin, std::ios::binary) << kvdb::sEnteteDonnees(L"CLIENT");
    const std::wstring w(sChemin.begin(), sChemin.end());
    return b.pc->vbHDeclareFichier(L"CLIENT", w.c_str(), L"") && b.pc->bSetClientServeur(L"CLIENT");
}

}  // namespace kvrplbanc
