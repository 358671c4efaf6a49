/*
 * Reads tab-separated test data into numbered rows, can keep only rows of one kind, and turns
 * fields into wide text, reporting bad input as gtest failures.
 */
#include "base/testing/DonneesTest.h"

#include "base/platform/UTF8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

std::vector<STLigneDonnees> vLitDonnees(const std::string& sChemin) {
    std::ifstream f(sChemin);
    EXPECT_TRUE(f.good()) << sChemin;
    std::vector<STLigneDonnees> v;
    std::string sLigne;
    // Skipped lines still advance n, so a row keeps its position in the file, counted from 1.
    for (int n = 1; std::getline(f, sLigne); ++n) {
        if (sLigne.empty() || sLigne[0] == '#') continue;
        STLigneDonnees l{n, {}};
        std::stringstream ss(sLigne);
        // An empty field survives between tabs but not after a final one: "a\t\tb" gives three
        // fields, "a\t" just one.
        for (std::string x; std::getline(ss, x, '\t');) l.asChamp.push_back(x);
        v.push_back(std::move(l));
    }
    return v;
}

std::vector<STLigneDonnees> vLitDonnees(const std::string& sChemin, char cGenre) {
    std::vector<STLigneDonnees> v;
    for (auto& l : vLitDonnees(sChemin))
        if (!l.asChamp.empty() && !l.asChamp[0].empty() && l.asChamp[0][0] == cGenre) v.push_back(std::move(l));
    return v;
}

std::wstring sDonneeLarge(const std::string& sChamp) {
    std::wstring r(sChamp.size() + 1, L'\0');
    const int n = UTF8_nDecode(sChamp.data(), static_cast<int>(sChamp.size()), r.data(), static_cast<int>(r.size()));
    // A negative decode result becomes an empty string.
    r.resize(static_cast<size_t>(n < 0 ? 0 : n));
    return r;
}

std::wstring sDonneeEntreGuillemets(const std::string& sChamp, bool bExige) {
    const std::wstring w = sDonneeLarge(sChamp);
    // The size test keeps a lone mark from serving as both ends, and front() from running on empty
    // text.
    if (w.size() >= 2 && w.front() == L'\u00AB' && w.back() == L'\u00BB') return w.substr(1, w.size() - 2);
    if (bExige) ADD_FAILURE() << "field not between \u00AB and \u00BB: " << sChamp;
    return w;
}
