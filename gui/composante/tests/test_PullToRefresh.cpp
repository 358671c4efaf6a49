// The skip of a stored pull-to-refresh description: a value, a size counted
// from its own field, the block.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/PullToRefresh.h"

namespace test_pull_to_refresh {

TEST(PullToRefresh, DescriptionSauteeJusquASaFin) {
    // Words: the value, the size, then the block and one word of the next
    // item (0x7E7E7E7E).
    struct {
        std::vector<uint32_t> vMots;
        unsigned nCode;  // 0: read; else the module error
        size_t nFin;     // the reader's position after the skip
    } const tab[] = {
        {{9, 0, 0x7E7E7E7E}, 0, 8},                 // size 0: nothing more
        {{9, 4, 0x7E7E7E7E}, 0, 8},                 // the size field alone
        {{9, 12, 1, 2, 0x7E7E7E7E}, 0, 16},         // two words of block skipped
        {{9, 40, 1, 2, 0x7E7E7E7E}, 10011, 20},     // past the buffer: at its end
        {{9, 0xFFFFFFFF, 1}, 10011, 12},            // no wrap of the end
        {{9, 2, 0x7E7E7E7E}, 10011, 6},             // below its own field
    };
    for (const auto& c : tab) {
        CKVBuffer b;
        b.SetAll(c.vMots.data(), c.vMots.size() * 4);
        unsigned nCode = 0;
        try {
            CPullToRefresh::sDeserialiseAVide(b);
        } catch (const CXError& e) {
            nCode = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nCode, c.nCode) << c.vMots[1];
        EXPECT_EQ(b.nGetOffset(), c.nFin) << c.vMots[1];
    }
    // Cut short before the size: the buffer's error.
    CKVBuffer b;
    const uint32_t n = 9;
    b.SetAll(&n, 4);
    EXPECT_THROW(CPullToRefresh::sDeserialiseAVide(b), CXError);
}

}  // namespace test_pull_to_refresh
