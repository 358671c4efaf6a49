// The whole call journal of a drawing against its golden log in
// charts/tests/golden (KV_GOLDEN_DIR, defined for the chart test binaries):
// the first differing lines are printed. KV_UPDATE_GOLDEN=1 (by hand only)
// writes the golden log instead.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kvgrf_essai {
// The vertices of a journal line "DessinePolyligne <pen> [x,y x,y ...]", as
// "x,y" texts; empty for any other line.
inline std::vector<std::string> SommetsPolyligne(const std::string& sLigne) {
    std::vector<std::string> v;
    if (sLigne.rfind("DessinePolyligne ", 0) != 0) return v;
    const size_t a = sLigne.find('['), b = sLigne.rfind(']');
    if (a == std::string::npos || b == std::string::npos || b < a) return v;
    std::istringstream is(sLigne.substr(a + 1, b - a - 1));
    for (std::string s; is >> s;) v.push_back(s);
    return v;
}

// True when (x, y) lies on the path through the vertices ("x,y" texts): a
// vertex, or a point inside one of its segments.
inline bool bPointSurPolyligne(const std::vector<std::string>& asSommets, int x, int y) {
    for (size_t i = 0; i + 1 < asSommets.size(); ++i) {
        long ax = 0, ay = 0, bx = 0, by = 0;
        if (std::sscanf(asSommets[i].c_str(), "%ld,%ld", &ax, &ay) != 2 ||
            std::sscanf(asSommets[i + 1].c_str(), "%ld,%ld", &bx, &by) != 2)
            return false;
        if ((bx - ax) * (y - ay) == (by - ay) * (x - ax) && std::min(ax, bx) <= x && x <= std::max(ax, bx) &&
            std::min(ay, by) <= y && y <= std::max(ay, by))
            return true;
    }
    return asSommets.size() == 1 && asSommets[0] == std::to_string(x) + "," + std::to_string(y);
}

// The segments a journal draws whose line holds sFiltre (a pen colour, say),
// as "x1,y1 x2,y2": each DessineLigne, and each pair of consecutive vertices
// of each DessinePolyligne.
inline std::vector<std::string> SegmentsJournal(const std::vector<std::string>& asJournal,
                                                const std::string& sFiltre) {
    std::vector<std::string> v;
    for (const std::string& s : asJournal) {
        if (s.find(sFiltre) == std::string::npos) continue;
        if (s.rfind("DessineLigne ", 0) == 0) {
            const size_t n = s.find(sFiltre);
            const size_t e = s.find(' ', n);
            if (e != std::string::npos) v.push_back(s.substr(e + 1));
        } else if (s.rfind("DessinePolyligne ", 0) == 0) {
            const std::vector<std::string> p = SommetsPolyligne(s);
            for (size_t i = 0; i + 1 < p.size(); ++i) v.push_back(p[i] + " " + p[i + 1]);
        }
    }
    return v;
}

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
