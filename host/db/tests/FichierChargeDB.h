// A data file of the engine stand-in made for a test: one table of a schema
// loaded into a fresh base under the test's folder (with the same rows in an
// SQLite copy when asked), the data file's header written beside it and the
// file declared on a new context.
#pragma once
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>

#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/db/tests/DossierDB.h"

namespace kvdbtest {

// Empty on success, else what failed. The base, the context and the opened
// SQLite copy (read-only; null when pdb is null) go to the caller.
inline std::string sChargeFichierDB(const CDossierDB& clDossier, const std::string& sSchema, const wchar_t* pszTable,
                                    const std::string& sCSV, const char* pszFichier,
                                    std::shared_ptr<kvdb::CBase>* ppBase, std::unique_ptr<kvdb::CContexteDB>* ppc,
                                    sqlite3** ppdb) {
    if (clDossier.s().empty()) return "no temporary folder";
    kvdb::SChargement ch;
    ch.sDossier = clDossier.s() + "/.kvdb";
    ch.sSchema = sSchema;
    ch.mapCSV[pszTable] = sCSV;
    if (ppdb) ch.sFichierSQLite = clDossier.s() + "/copie.sqlite";
    std::string sErreur;
    *ppBase = kvdb::pCharge(ch, &sErreur);
    if (!*ppBase) return "load: " + sErreur;
    const std::string sChemin = clDossier.s() + "/" + pszFichier;
    const std::string sEntete = kvdb::sEnteteDonnees(pszTable);
    FILE* pf = std::fopen(sChemin.c_str(), "wb");
    if (!pf) return "cannot write " + sChemin;
    const bool bEcrit = std::fwrite(sEntete.data(), 1, sEntete.size(), pf) == sEntete.size();
    if (std::fclose(pf) != 0 || !bEcrit) return "cannot write " + sChemin;
    *ppc = std::make_unique<kvdb::CContexteDB>(*ppBase);
    const std::wstring sCheminW(sChemin.begin(), sChemin.end());
    if (!(*ppc)->vbHDeclareFichier(pszTable, sCheminW.c_str(), L"")) return "the data file is not declared";
    if (ppdb && sqlite3_open_v2(ch.sFichierSQLite.c_str(), ppdb, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return "the SQLite copy does not open";
    return "";
}

}  // namespace kvdbtest
