// kvserveur: the loopback HTTP server of the tests (CServeurHTTPTest) as a
// program, for jobs that run an example against it. It reads a routes file,
// listens on 127.0.0.1 on a port the system chooses, writes its address
// ("http://127.0.0.1:<port>") as one line on its standard output, and serves
// until its standard input ends (the job closes it) or it is stopped.
//
// Routes file: one route a line, "<path> <status> <content type> <body file>"
// (the body file relative to the routes file); blank lines and lines
// starting with "#" are skipped. Every method of a path gets its route.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "host/testsupport/ServeurHTTPTest.h"

namespace {

bool bLitFichier(const std::string& sChemin, std::string& sContenu) {
    std::ifstream f(sChemin, std::ios::binary);
    if (!f) return false;
    std::ostringstream o;
    o << f.rdbuf();
    sContenu = o.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kvserveur <routes file>\n";
        return 2;
    }
    const std::string sRoutes = argv[1];
    const size_t nBarre = sRoutes.rfind('/');
    const std::string sDossier = nBarre == std::string::npos ? std::string() : sRoutes.substr(0, nBarre + 1);
    std::ifstream f(sRoutes);
    if (!f) {
        std::cerr << "kvserveur: cannot read " << sRoutes << "\n";
        return 1;
    }
    kvtest::CServeurHTTPTest serveur;
    std::string sLigne;
    int nLigne = 0;
    while (std::getline(f, sLigne)) {
        ++nLigne;
        if (sLigne.empty() || sLigne[0] == '#') continue;
        std::istringstream in(sLigne);
        std::string sChemin, sType, sCorps, sFichier, sReste;
        int nStatut = 0;
        if (!(in >> sChemin >> nStatut >> sType >> sFichier) || (in >> sReste) || nStatut < 100 || nStatut > 599) {
            std::cerr << "kvserveur: " << sRoutes << ":" << nLigne << ": expected <path> <status> <type> <file>\n";
            return 1;
        }
        if (!bLitFichier(sDossier + sFichier, sCorps)) {
            std::cerr << "kvserveur: " << sRoutes << ":" << nLigne << ": cannot read " << sFichier << "\n";
            return 1;
        }
        serveur.AjouteRoute(sChemin, sCorps, nStatut, sType);
    }
    std::cout << serveur.sAdresse("") << std::endl;
    // Serves until the job closes the input.
    while (std::getchar() != EOF) {
    }
    return 0;
}
