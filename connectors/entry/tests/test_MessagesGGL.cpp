// The module's identity: its error table, its messages in three languages
// and their lookup, which never reads outside a buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/resources/RessourceModule.h"
#include "base/runtime/MyModuleInfo.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/testing/ServicesEssaiGGL.h"
#include "connectors/entry/ResAnsi60.h"

// The raw buffers are reached directly so that the tests can compare the pointers a lookup returns
// with the bytes of the table itself.
extern const STMessageTable gstMessageTable60;

namespace {

// Sets only the number and the language. The other fields keep their initial values, which the
// failed lookups below rely on: pbyDonnees stays null and nUtilisation stays -1.
STRessourceModule Demande(uint32_t nNumero, uint32_t nLangue) {
    STRessourceModule st;
    st.nNumero = nNumero;
    st.nLangue = nLangue;
    return st;
}

TEST(MessagesGGL, ErrorTable) {
    ASSERT_EQ(gstMyModuleInfo60.nNbErrorDef, 59);
    EXPECT_EQ(gstMyModuleInfo60.nModule, 60u);
    EXPECT_STREQ(gstMyModuleInfo60.pszNomModule, L"kv250ggl64.so");
    EXPECT_STREQ(gstMyModuleInfo60.pszVersion, L"25.0.227.2");
    EXPECT_EQ(gstMyModuleInfo60.pstRessource, nullptr);  // no embedded resource
    std::set<uint32_t> codes;
    for (int i = 0; i < 59; ++i) {
        const STErrorDef& e = gstMyModuleInfo60.pstErrorDef[i];
        codes.insert(e.nCode);
        EXPECT_TRUE(e.nNiveau == 2 || e.nNiveau == 3) << e.nCode;
        EXPECT_EQ(e.nDetailId, 0u);
        // Every message the table names is there, in the three languages.
        for (uint32_t nLangue : {12u, 9u, 10u}) {
            // A request is filled in by the lookup, so each of the 59 x 3 lookups starts from a
            // fresh one.
            STRessourceModule st = Demande(e.nMessage, nLangue);
            EXPECT_TRUE(bGetResAnsi60(&st)) << e.nCode << " " << e.nMessage << " " << nLangue;
        }
    }
    // 600001 to 600060 but 600017, each once.
    EXPECT_EQ(codes.size(), 59u);
    // The set is sorted, so its two ends are the smallest and largest codes. The range holds 60
    // numbers; 59 distinct ones with 600017 absent leave no room for another gap.
    EXPECT_EQ(*codes.begin(), 600001u);
    EXPECT_EQ(*codes.rbegin(), 600060u);
    EXPECT_EQ(codes.count(600017), 0u);
    // Rows of the table as read down its columns.
    struct {
        // The row is not simply the code less 600001. The gap at 600017 puts 600021 in row 19, and
        // 600054 sits in row 21, between 600022 and 600023, which brings row 22 back to 600023.
        int i;
        uint32_t nCode, nMessage, nNiveau;
    } const cas[] = {{0, 600001, 5865, 2}, {1, 600002, 28308, 3}, {19, 600021, 1055, 3}, {20, 600022, 5935, 2},
                     {21, 600054, 5939, 3}, {22, 600023, 5943, 3}, {40, 600041, 6050, 3}, {47, 600048, 6104, 3},
                     {53, 600055, 8058, 2}, {58, 600060, 9563, 2}};
    for (const auto& c : cas) {
        const STErrorDef& e = gstMyModuleInfo60.pstErrorDef[c.i];
        EXPECT_EQ(e.nCode, c.nCode) << c.i;
        EXPECT_EQ(e.nMessage, c.nMessage) << c.i;
        EXPECT_EQ(e.nNiveau, c.nNiveau) << c.i;
    }
}

TEST(MessagesGGL, LookupByLanguage) {
    STRessourceModule fr = Demande(28567, 12), en = Demande(28567, 9), autre = Demande(28567, 7),
                      es = Demande(28567, 10);
    ASSERT_TRUE(bGetResAnsi60(&fr));
    ASSERT_TRUE(bGetResAnsi60(&en));
    ASSERT_TRUE(bGetResAnsi60(&autre));
    ASSERT_TRUE(bGetResAnsi60(&es));
    // 9 and 7 both read the English buffer.
    EXPECT_EQ(en.pbyDonnees, autre.pbyDonnees);
    // Addresses are compared, not texts: each language has its own buffer, so equal wording in two
    // languages would still give different pointers.
    EXPECT_NE(fr.pbyDonnees, en.pbyDonnees);
    EXPECT_NE(es.pbyDonnees, en.pbyDonnees);
    EXPECT_EQ(en.nEncodage, RES_ENCODAGE_UTF8);
    EXPECT_EQ(en.nUtilisation, 0);
    // The head of every buffer (257) is never found, nor is a number the
    // buffers lack; the request stays as it was.
    for (uint32_t nLangue : {12u, 9u, 10u}) {
        // The last number is 94103, whose low 16 bits are 28567, a message that exists. A lookup
        // that cut the request down to the 16 bits stored in an entry would wrongly find it.
        for (uint32_t n : {257u, 9999u, 0u, 65535u, 65536u + 28567u}) {
            STRessourceModule st = Demande(n, nLangue);
            EXPECT_FALSE(bGetResAnsi60(&st)) << n;
            EXPECT_EQ(st.pbyDonnees, nullptr);
            EXPECT_EQ(st.nUtilisation, -1);
        }
        // The first entry is the head (a message numbered below it would
        // take its place and never be found); every other one is found.
        const CResAnsi60::CLangue& l = CResAnsi60::s_rclLangue(nLangue);
        ASSERT_GT(l.nGetNbEntree(), 65);
        // Same choice as the lookup is expected to make: 12 reads French, 10 Spanish, anything
        // else English.
        const uint8_t* pBuffer = nLangue == 12   ? gstMessageTable60.stFR.pbyBuffer
                                 : nLangue == 10 ? gstMessageTable60.stES.pbyBuffer
                                                 : gstMessageTable60.stUS.pbyBuffer;
        // An entry keeps its number in bytes 2 and 3, low byte first: 0x01 then 0x01 gives 257.
        auto nNumero = [&](int i) { return pBuffer[l.nGetOffset(i) + 2] | (pBuffer[l.nGetOffset(i) + 3] << 8); };
        EXPECT_EQ(nNumero(0), 257);
        for (int i = 1; i < l.nGetNbEntree(); ++i) {
            STRessourceModule st = Demande(nNumero(i), nLangue);
            EXPECT_TRUE(bGetResAnsi60(&st)) << nNumero(i);
            // The data returned points into the table, 7 bytes past the start of the entry, and is
            // not a copy.
            EXPECT_EQ(st.pbyDonnees, pBuffer + l.nGetOffset(i) + 7);
        }
    }
    // The base library's messages are there too (28307).
    STRessourceModule st = Demande(28307, 12);
    EXPECT_TRUE(bGetResAnsi60(&st));
    // A null request is refused, not dereferenced.
    EXPECT_FALSE(bGetResAnsi60(nullptr));
}

// A buffer built by hand: entries (number, text) after the head.
std::vector<uint8_t> Tampon(const std::vector<std::pair<uint16_t, std::string>>& entrees, bool bZero) {
    std::vector<uint8_t> v;
    for (const auto& [n, s] : entrees) {
        // An entry is its total size, its number, one byte, the text length, then the text; the
        // two-byte values have the low byte first. {10, "a"} gives 8, 0, 10, 0, 1, 1, 0, 'a': 7
        // bytes of head and 1 of text.
        const uint16_t nTaille = static_cast<uint16_t>(7 + s.size());
        const uint8_t aby[7] = {uint8_t(nTaille), uint8_t(nTaille >> 8), uint8_t(n), uint8_t(n >> 8), 1,
                                uint8_t(s.size()), uint8_t(s.size() >> 8)};
        v.insert(v.end(), aby, aby + 7);
        v.insert(v.end(), s.begin(), s.end());
    }
    // A size of zero marks the end of the entries; without it only the buffer's length stops the
    // reading.
    if (bZero) v.insert(v.end(), {0, 0});
    return v;
}

TEST(MessagesGGL, LookupOverABuffer) {
    // The entries take 11, 8, 9 and 10 bytes, so they start at 0, 11, 19 and 28 and end at 38; the
    // closing zero brings the buffer to 40. After the head, the numbers rise.
    const auto v = Tampon({{257, "tete"}, {10, "a"}, {20, "bb"}, {30, "ccc"}}, true);
    CResAnsi60::CLangue l(v.data(), v.size());
    EXPECT_EQ(l.nGetNbEntree(), 4);
    EXPECT_EQ(l.nGetOffset(0), 0);
    EXPECT_EQ(l.nGetOffset(1), 11);
    // The index one past the last entry is valid and gives the end of the entries, here 38. Beyond
    // it, or below zero, the answer is -1.
    EXPECT_EQ(l.nGetOffset(4), static_cast<int64_t>(v.size()) - 2);
    EXPECT_EQ(l.nGetOffset(5), -1);
    EXPECT_EQ(l.nGetOffset(-1), -1);
    for (const auto& [n, s] : std::vector<std::pair<uint32_t, std::string>>{{10, "a"}, {20, "bb"}, {30, "ccc"}}) {
        STRessourceModule st = Demande(n, 9);
        ASSERT_TRUE(l.bCherche(&st)) << n;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(st.pbyDonnees), st.nTaille), s);
        // The 1 is the fifth byte that Tampon writes in each entry; the module's own message
        // checked above gives 0.
        EXPECT_EQ(st.nUtilisation, 1);
    }
    // The head, then a number below the others, one in a gap between two entries and one above the
    // last message.
    for (uint32_t n : {257u, 5u, 15u, 35u}) {
        STRessourceModule st = Demande(n, 9);
        EXPECT_FALSE(l.bCherche(&st)) << n;
    }
}

TEST(MessagesGGL, DamagedBuffersAreReadNoFurtherThanTheirEnd) {
    const auto v = Tampon({{257, "t"}, {10, "a"}, {20, "bb"}}, false);
    // The intact buffer has entries of 8, 8 and 9 bytes, 25 in all. Cut to 24, the third no longer
    // fits; cut to 11, only 3 bytes of the second are left. In the last case the size 0x7FFF
    // agrees with its text length 0x7FF8 plus 7, so only the check against the buffer's end can
    // reject it.
    struct {
        const char* pszCas;
        std::vector<uint8_t> octets;
        int nEntrees;
    } cas[] = {
        {"empty", {}, 0},
        {"one byte", {9}, 0},
        {"no closing zero", v, 3},
        {"cut in the last text", std::vector<uint8_t>(v.begin(), v.end() - 1), 2},
        {"cut in a head", std::vector<uint8_t>(v.begin(), v.begin() + 11), 1},
        {"entry shorter than its head", {3, 0, 1, 0, 0, 0, 0, 9, 9}, 0},
        {"text length disagrees", {9, 0, 1, 0, 0, 5, 0, 'a', 'b'}, 0},
        {"entry reaching past the end", {0xFF, 0x7F, 1, 0, 0, 0xF8, 0x7F, 'a'}, 0},
    };
    for (auto& c : cas) {
        // A copy of exactly that size, so that a read past it is caught.
        std::unique_ptr<uint8_t[]> p(new uint8_t[c.octets.size() + 1]);
        std::memcpy(p.get(), c.octets.data(), c.octets.size());
        // The empty case also covers a null buffer pointer with a size of zero.
        CResAnsi60::CLangue l(c.octets.empty() ? nullptr : p.get(), c.octets.size());
        EXPECT_EQ(l.nGetNbEntree(), c.nEntrees) << c.pszCas;
        for (uint32_t n : {10u, 20u, 257u}) {
            STRessourceModule st = Demande(n, 9);
            const bool b = l.bCherche(&st);
            // Finding a message in a damaged buffer is allowed, as the entries before the damage
            // remain usable; its text must still end inside the buffer.
            if (b) EXPECT_LE(st.pbyDonnees + st.nTaille, p.get() + c.octets.size()) << c.pszCas;
        }
    }
}

TEST(MessagesGGL, IndexBuiltOnceByConcurrentFirstLookups) {
    const auto v = Tampon({{257, "t"}, {1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}}, true);
    for (int nEssai = 0; nEssai < 20; ++nEssai) {
        // A new object in each round, because only the first lookup on an object has to build its
        // index; reusing one would test the race once instead of 20 times.
        CResAnsi60::CLangue l(v.data(), v.size());
        std::vector<std::thread> fils;
        // One int per thread. A vector of bool packs several results into one word, and the
        // threads would then write to the same memory.
        std::vector<int> trouves(8, 0);
        for (int i = 0; i < 8; ++i)
            fils.emplace_back([&, i] {
                // Numbers 1 to 4 are each asked for by two of the eight threads.
                STRessourceModule st = Demande(1 + i % 4, 9);
                trouves[i] = l.bCherche(&st);
            });
        // The results are read only once every thread has ended.
        for (auto& t : fils) t.join();
        for (int i = 0; i < 8; ++i) EXPECT_TRUE(trouves[i]) << i;
        // The four messages and the head: an index filled twice would count more.
        EXPECT_EQ(l.nGetNbEntree(), 5);
    }
}

}  // namespace
