// The packed window records of FenetresCompressees.h unpack as the window
// reader unpacks them (pack method 1 with automatic packing, the first
// packed byte behind the plain words, then method 0) to their plain size,
// with the framing words plain and the common part at the start of the
// packed part.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "base/serial/KVBuffer.h"
#include "gui/champ/tests/FenetresCompressees.h"

namespace test_fenetres_compressees {

TEST(FenetresCompressees, SeDepaquettentCommeLeLecteur) {
    for (const auto& c : kvfenetrescompressees::tabFenetres) {
        uint32_t m[3];
        std::memcpy(m, c.pbyOctets, 12);
        EXPECT_EQ(m[0], 2u);
        EXPECT_EQ(m[1], 0x00060007u);
        EXPECT_EQ(m[2], c.nVersion);
        EXPECT_EQ(c.pbyOctets[c.nDebut], 4) << c.nVersion;  // an LZW block
        CKVBuffer b;
        b.SetAll(c.pbyOctets, c.nTaille);
        b.ChangePackMethod(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, true);
        b.DefineFirstCodedByte(c.nDebut);
        ASSERT_TRUE(b.SetPackMethod(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE)) << c.nVersion;
        EXPECT_EQ(b.nGetSize(), c.nTailleClaire) << c.nVersion;
        // The common part's version, behind the multiplatform-units word
        // from 7251.
        uint32_t nCommun = 0;
        std::memcpy(&nCommun, b.pbyGetData() + c.nDebut + (c.nVersion >= 7251 ? 4 : 0), 4);
        EXPECT_EQ(nCommun, 607u) << c.nVersion;
    }
}

}  // namespace test_fenetres_compressees
