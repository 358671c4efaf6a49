// Arrays of flag words: comparisons and the tolerant OR-reading of a stored
// array longer or shorter than the reader's.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "base/serial/KVBuffer.h"
#include "base/serial/TableauBitsManip.h"

namespace {

using BM = CTemplateTableauBitsManip;

TEST(TableauBitsManip, Comparisons) {
    const uint32_t a[] = {0, 0, 1};
    EXPECT_TRUE(BM::s_bEstRAZ(a, 0, 0));
    EXPECT_TRUE(BM::s_bEstRAZ(a, -1, 7));
    EXPECT_TRUE(BM::s_bEstRAZ(a, 2, 0));
    EXPECT_FALSE(BM::s_bEstRAZ(a, 3, 0));
    const uint32_t b[] = {0, 0, 2};
    EXPECT_TRUE(BM::s_bSontEgaux(a, b, 2));
    EXPECT_FALSE(BM::s_bSontEgaux(a, b, 3));
    EXPECT_TRUE(BM::s_bSontEgaux(a, b, 0));
}

TEST(TableauBitsManip, DeserialiseOr) {
    struct Cas {
        std::vector<uint32_t> stockes;
        std::vector<uint32_t> avant, apres;
        size_t nPositionFin;
    };
    const uint32_t kRemplit = 0x100;
    const Cas acas[] = {
        // 2 stored into 4: the last two take the fill.
        {{0x1, 0x2}, {0x10, 0x20, 0x30, 0x40}, {0x11, 0x22, 0x130, 0x140}, 12},
        // 6 stored into 4: the last two stored words are skipped.
        {{1, 2, 3, 4, 5, 6}, {0, 0, 0, 0}, {1, 2, 3, 4}, 28},
        {{}, {8, 8}, {0x108, 0x108}, 4},
    };
    for (const Cas& c : acas) {
        CKVBuffer b;
        b << uint32_t(c.stockes.size());
        for (uint32_t dw : c.stockes) b << dw;
        b << uint32_t(0xDEAD);  // what follows is not read
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        std::vector<uint32_t> mots = c.avant;
        BM::s_xDeserialiseOr(b, mots.data(), int(mots.size()), kRemplit);
        EXPECT_EQ(mots, c.apres);
        EXPECT_EQ(b.nGetOffset(), c.nPositionFin);
    }
    // A stored count beyond the data: the buffer's error.
    CKVBuffer b;
    b << uint32_t(9) << uint32_t(1);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    uint32_t mots[2] = {};
    EXPECT_ANY_THROW(BM::s_xDeserialiseOr(b, mots, 2, 0));
}

}  // namespace
