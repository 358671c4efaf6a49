#include "base/testing/DonneesTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

std::vector<STLigneDonnees> vLitDonnees(const std::string& sChemin) {
    std::ifstream f(sChemin);
    EXPECT_TRUE(f.good()) << sChemin;
    std::vector<STLigneDonnees> v;
    std::string sLigne;
    for (int n = 1; std::getline(f, sLigne); ++n) {
        if (sLigne.empty() || sLigne[0] == '#') continue;
        STLigneDonnees l{n, {}};
        std::stringstream ss(sLigne);
        for (std::string x; std::getline(ss, x, '\t');) l.asChamp.push_back(x);
        v.push_back(std::move(l));
    }
    return v;
}
