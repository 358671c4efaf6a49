// The option set of automatic features: its bits, counts and both stored
// forms, against bytes worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/application/BitOptionFaa.h"

namespace essai_faa {

namespace {
std::vector<uint8_t> Octets(CKVBuffer& b) { return {b.pbyGetData(), b.pbyGetData() + b.nGetSize()}; }

CBitOptionFaa Lit(const std::vector<uint8_t>& v) {
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    CBitOptionFaa cl(~uint64_t{0}, ~uint64_t{0});  // reading starts from the empty set
    cl.DeserializeAll(b);
    EXPECT_EQ(b.nGetOffset(), v.size());
    return cl;
}
}  // namespace

TEST(BitOptionFaa, BitsAndCounts) {
    const CBitOptionFaaPow2 b70(70), b3(3), b100(100);
    EXPECT_EQ(b70.m_nBas, 0u);
    EXPECT_EQ(b70.m_nHaut, uint64_t{1} << 6);
    EXPECT_EQ(b3.m_nBas, 8u);
    EXPECT_EQ(CBitOptionFaaPow2(63).m_nBas, uint64_t{1} << 63);
    EXPECT_EQ(CBitOptionFaaPow2(127).m_nHaut, uint64_t{1} << 63);

    CBitOptionFaa cl;
    cl.Set1Bit(b70);
    cl.SetMultiBit(CBitOptionFaa64(0xF0, 0x3));
    EXPECT_EQ(cl._nGetNbbBitA1(), 4 + 2 + 1);
    cl.Raz1Bit(b70);
    cl.RazMultiBit(CBitOptionFaa64(0x10));
    EXPECT_EQ(cl.m_nBas, 0xE0u);
    EXPECT_EQ(cl.m_nHaut, 0x3u);
    EXPECT_EQ(CBitOptionFaa::sZero._nGetNbbBitA1(), 0);
    EXPECT_EQ(CBitOptionFaa64(~uint64_t{0}, ~uint64_t{0})._nGetNbbBitA1(), 128);

    // Sharing only bit 100: a shared bit, but none in the low word.
    CBitOptionFaa a(CBitOptionFaa64(1, 0)), b(CBitOptionFaa64(2, 0));
    a.Set1Bit(b100);
    b.Set1Bit(b100);
    EXPECT_TRUE(a.bBitMis(b));
    EXPECT_FALSE(a.bBitMis(b3));
    CBitOptionFaa seul(b100);
    for (uint64_t m : {uint64_t{1}, ~uint64_t{0}, uint64_t{1} << 36}) EXPECT_FALSE(seul.bBit64Mis(m)) << m;
    EXPECT_TRUE(a.bBit64Mis(1));
    cl.Set(seul);
    EXPECT_TRUE(cl.bBitMis(b100));
    EXPECT_EQ(cl._nGetNbbBitA1(), 1);
}

TEST(BitOptionFaa, WholeSetWrittenAsCountAndNumbers) {
    struct Cas {
        CBitOptionFaa cl;
        std::vector<uint8_t> octets;
    } cas[] = {
        {CBitOptionFaaPow2(70), {1, 70}},
        {CBitOptionFaa::sZero, {0}},
        {CBitOptionFaa64(0x8000000000000005u, 0x8000000000000001u), {5, 0, 2, 63, 64, 127}},
    };
    for (auto& c : cas) {
        CKVBuffer b;
        c.cl.SerializeAll(b);
        EXPECT_EQ(Octets(b), c.octets);
        const CBitOptionFaa r = Lit(c.octets);
        EXPECT_EQ(r.m_nBas, c.cl.m_nBas);
        EXPECT_EQ(r.m_nHaut, c.cl.m_nHaut);
    }
    // A number past 127 lands modulo 64 in the high word: 200 is bit 8 there.
    const CBitOptionFaa r = Lit({2, 200, 5});
    EXPECT_EQ(r.m_nHaut, uint64_t{1} << 8);
    EXPECT_EQ(r.m_nBas, uint64_t{1} << 5);
    // A list shorter than its count is a damaged record.
    CKVBuffer court;
    court.SetAll("\x03\x01\x02", 3);
    CBitOptionFaa cl;
    EXPECT_THROW(cl.DeserializeAll(court), CXError);
}

TEST(BitOptionFaa, LowWordAloneKeepsTheHighWord) {
    CKVBuffer b;
    CBitOptionFaa64(0x0102030405060708u, 0xFFu).Serialize64Low(b);
    EXPECT_EQ(Octets(b), (std::vector<uint8_t>{8, 7, 6, 5, 4, 3, 2, 1}));
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CBitOptionFaa cl(0, 0x42);
    cl.DeSerialize64Low(b);
    EXPECT_EQ(cl.m_nBas, 0x0102030405060708u);
    EXPECT_EQ(cl.m_nHaut, 0x42u);
}

}  // namespace essai_faa
