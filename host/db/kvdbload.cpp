// kvdbload: loads a fixture into a new database folder.
//   kvdbload <folder> <schema file> [--csv <dir>] [--sqlite <file>] [--pgsql <file>]
//   kvdbload <folder> --generate <rows> [--seed <n>] [--sqlite <file>] [--pgsql <file>]
//   kvdbload <folder> --clients <rows> [--seed <n>] [--sqlite <file>] [--pgsql <file>]
// The CSV of table T is <dir>/T.csv (dir: the schema file's folder by
// default); a table without one stays empty.
// --data-files: the folder is a directory of data files instead: the
// database goes into its hidden ".kvdb" and each table gets its data file
// <folder>/<table>.fic (the header naming the table), as the engine's
// directory mode finds them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <sstream>
#include <string>

#include "host/db/ChargeurDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/db/Description.h"

namespace {

bool bLitFichier(const std::string& s, std::string* psContenu) {
    std::ifstream in(s, std::ios::binary);
    if (!in) return false;
    std::ostringstream o;
    o << in.rdbuf();
    *psContenu = o.str();
    return true;
}

int nUsage() {
    std::fprintf(stderr,
                 "usage: kvdbload <folder> <schema file> [--data-files] [--csv <dir>] [--sqlite <file>] [--pgsql <file>]\n"
                 "       kvdbload <folder> --generate <rows> [--seed <n>] [--sqlite <file>] [--pgsql <file>]\n"
                 "       kvdbload <folder> --clients <rows> [--seed <n>] [--sqlite <file>] [--pgsql <file>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return nUsage();
    kvdb::SChargement ch;
    ch.sDossier = argv[1];
    std::string sSchemaFichier, sDossierCSV;
    long long nLignes = -1;
    bool bClients = false;  // the browse fixture CLIENT rather than Mesure
    bool bFichiers = false;  // a directory of data files
    unsigned long long nGraine = 42;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        bool bSuite = i + 1 < argc;
        if (a == "--data-files") bFichiers = true;
        else if (a == "--csv" && bSuite) sDossierCSV = argv[++i];
        else if (a == "--sqlite" && bSuite) ch.sFichierSQLite = argv[++i];
        else if (a == "--pgsql" && bSuite) ch.sFichierPostgreSQL = argv[++i];
        else if (a == "--generate" && bSuite) nLignes = std::atoll(argv[++i]);
        else if (a == "--clients" && bSuite) nLignes = std::atoll(argv[++i]), bClients = true;
        else if (a == "--seed" && bSuite) nGraine = std::strtoull(argv[++i], nullptr, 10);
        else if (a[0] != '-' && sSchemaFichier.empty()) sSchemaFichier = a;
        else return nUsage();
    }
    if (nLignes >= 0 && bClients) {
        ch.sSchema = kvdb::sSchemaClients();
        ch.mapGenerateurs[L"CLIENT"] = kvdb::GenerateurClients(static_cast<uint64_t>(nLignes), nGraine);
    } else if (nLignes >= 0) {
        ch.sSchema = kvdb::sSchemaGenere();
        ch.mapCSV[L"Mesure"] = kvdb::sCSVGenere(static_cast<uint64_t>(nLignes), nGraine);
    } else {
        if (sSchemaFichier.empty()) return nUsage();
        if (!bLitFichier(sSchemaFichier, &ch.sSchema)) {
            std::fprintf(stderr, "kvdbload: cannot read %s\n", sSchemaFichier.c_str());
            return 1;
        }
        if (sDossierCSV.empty()) {
            size_t n = sSchemaFichier.rfind('/');
            sDossierCSV = n == std::string::npos ? "." : sSchemaFichier.substr(0, n);
        }
        kvdb::SSchema schema;
        std::string sErr;
        if (!kvdb::bAnalyseSchema(ch.sSchema, &schema, &sErr)) {
            std::fprintf(stderr, "kvdbload: %s: %s\n", sSchemaFichier.c_str(), sErr.c_str());
            return 1;
        }
        for (const kvdb::STable& t : schema.tabTables) {
            std::string sNom, sCSV;
            kvdb::bVersUTF8(t.sNom, &sNom);
            if (bLitFichier(sDossierCSV + "/" + sNom + ".csv", &sCSV)) ch.mapCSV[t.sNom] = sCSV;
        }
    }
    std::string sErr;
    const std::string sDossier = ch.sDossier;
    if (bFichiers) {
        std::error_code ec;
        std::filesystem::create_directories(sDossier, ec);
        ch.sDossier = sDossier + "/.kvdb";
    }
    if (!kvdb::pCharge(ch, &sErr)) {
        std::fprintf(stderr, "kvdbload: %s\n", sErr.c_str());
        return 1;
    }
    if (bFichiers) {
        kvdb::SSchema schema;
        if (!kvdb::bAnalyseSchema(ch.sSchema, &schema, &sErr)) return 1;
        for (const kvdb::STable& t : schema.tabTables) {
            std::string sNom;
            kvdb::bVersUTF8(t.sNom, &sNom);
            std::ofstream f(sDossier + "/" + sNom + ".fic", std::ios::binary | std::ios::trunc);
            f << kvdb::sEnteteDonnees(t.sNom);
            if (!f) {
                std::fprintf(stderr, "kvdbload: cannot write %s/%s.fic\n", sDossier.c_str(), sNom.c_str());
                return 1;
            }
        }
    }
    return 0;
}
