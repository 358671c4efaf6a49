// The bounded UTF-8 copy: the count python's decoder gives, and a target
// terminated within its bound whatever the input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "base/text/CodePage.h"

namespace {

TEST(NCpy0FromUTF8, TerminatedWithinTheBound) {
    struct Cas {
        std::string s;
        int n;
    };
    const Cas acas[] = {
        {"2024", 4}, {"2024-03-01", 4}, {"\xC3\xA9t\xC3\xA9", 5}, {"\xE2\x82\xAC" "12", 5}, {"x", 0}, {"\xF0\x9F\x98\x80", 4},
    };
    for (const Cas& c : acas) {
        SCOPED_TRACE(c.s);
        std::vector<wchar_t> cible(size_t(c.n) + 3, L'#');
        const int k = STRG_NCpy0FromUTF8(cible.data(), c.s.data(), c.n);
        std::string out;
        ASSERT_TRUE(bPeerPython("import sys\nb=bytes.fromhex(sys.argv[1][1:])\nprint(' '.join(str(ord(ch)) for ch in b.decode('utf-8')) or '-')",
                                "x" + sHex(c.s.substr(0, size_t(c.n))), out));
        std::wstring sAttendu;
        for (size_t i = 0; i < out.size();) {
            size_t j = out.find_first_of(" \n", i);
            const std::string mot = out.substr(i, j - i);
            if (!mot.empty() && mot != "-") sAttendu += wchar_t(std::stoul(mot));
            if (j == std::string::npos) break;
            i = j + 1;
        }
        EXPECT_EQ(k, int(sAttendu.size()));
        EXPECT_EQ(std::wstring(cible.data(), size_t(k)), sAttendu);
        // Every position from the converted count to n holds a zero; past n
        // nothing is touched.
        for (int i = k; i <= c.n; ++i) EXPECT_EQ(cible[size_t(i)], 0) << i;
        EXPECT_EQ(cible[size_t(c.n) + 1], L'#');
    }
}

}  // namespace
