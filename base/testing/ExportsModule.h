// The dynamic symbols a module defines, as `nm -D --defined-only` lists
// them: what the tests of a module's exports compare with the names the
// virtual machine looks up.
#pragma once
#include <cstdio>
#include <set>
#include <string>

namespace kvtest {
inline std::set<std::string> ExportsModule(const char* pszChemin) {
    std::set<std::string> noms;
    const std::string cmd = std::string("nm -D --defined-only '") + pszChemin + "'";
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return noms;
    char ligne[512];
    while (std::fgets(ligne, sizeof ligne, f)) {
        char adresse[64], genre[8], nom[400];
        if (std::sscanf(ligne, "%63s %7s %399s", adresse, genre, nom) == 3) noms.insert(nom);
    }
    pclose(f);
    return noms;
}
}  // namespace kvtest
