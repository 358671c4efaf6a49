// The whole call journal of a drawing against its golden log in
// charts/tests/golden (KV_GOLDEN_DIR, defined for the chart test binaries):
// the first differing lines are printed. KV_UPDATE_GOLDEN=1 (by hand only)
// writes the golden log instead.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kvgrf_essai {
inline void CompareJournalDore(const std::vector<std::string>& asJournal, const std::string& sNom) {
    const std::string sChemin = std::string(KV_GOLDEN_DIR) + "/" + sNom;
    const char* pszMaj = std::getenv("KV_UPDATE_GOLDEN");
    if (pszMaj && std::string(pszMaj) == "1") {
        std::ofstream f(sChemin);
        for (const auto& l : asJournal) f << l << "\n";
        return;
    }
    std::ifstream f(sChemin);
    ASSERT_TRUE(f.good()) << "no golden log " << sChemin;
    std::vector<std::string> asAttendu;
    for (std::string l; std::getline(f, l);) asAttendu.push_back(l);
    size_t i = 0;
    while (i < asJournal.size() && i < asAttendu.size() && asJournal[i] == asAttendu[i]) ++i;
    if (i == asJournal.size() && i == asAttendu.size()) return;
    std::ostringstream os;
    os << sNom << ": first difference at line " << (i + 1) << "\n";
    for (size_t j = i; j < i + 3; ++j) {
        os << "  expected: " << (j < asAttendu.size() ? asAttendu[j] : "(end)") << "\n";
        os << "  actual:   " << (j < asJournal.size() ? asJournal[j] : "(end)") << "\n";
    }
    ADD_FAILURE() << os.str();
}
}  // namespace kvgrf_essai
