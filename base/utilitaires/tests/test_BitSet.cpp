// Bit sets against python3's integers taken as sets of bits.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/kldstr.h"
#include "base/testing/PeerTool.h"
#include "base/utilitaires/DynamicBitSet.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

// Texts need the string allocator.
class BitSet : public ::testing::Test {
protected:
    void SetUp() override {
        // The allocator pointer is shared by the whole process, so the previous one is kept and
        // TearDown puts it back for later tests.
        m_piAlloc = CInformationModule::ms_piStrMemAlloc;
        CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    }
    void TearDown() override { CInformationModule::ms_piStrMemAlloc = m_piAlloc; }
    IStrMemAlloc* m_piAlloc = nullptr;
};

// Walks the set bits with the iterator and puts a comma after each number, the last included, as
// bits() does in the Python program. Bits 0 and 2 give "[0,2,]".
std::string sBits(const CDynamicBitSet& s) {
    std::ostringstream o;
    o << '[';
    for (int d = s.IteratorBegin(); d >= 0; d = s.IteratorNext(d)) o << d << ',';
    o << ']';
    return o.str();
}

// SetBit grows the set, so nTaille stays the exact size only while each listed bit is below it.
CDynamicBitSet clDepuis(uint32_t nTaille, const std::vector<uint32_t>& bits) {
    CDynamicBitSet s(nTaille);
    for (uint32_t b : bits) s.SetBit(b);
    return s;
}

// Pairs of sets of the sizes around the word and inline edges, with bits
// drawn by a fixed generator; each line of the C++ side and of python3's
// gives the results of every operation on one pair.
TEST_F(BitSet, OperationsAgainstPythonIntegers) {
    const uint32_t tailles[] = {0, 1, 63, 64, 95, 96, 97, 200};
    uint32_t nGraine = 12345;
    // The seed wraps modulo 2^32 and the comma operator yields bits 16 to 30 of it, a value from 0
    // to 32767. The fixed start makes each run draw the same pairs.
    auto nAlea = [&] { return nGraine = nGraine * 1103515245u + 12345u, (nGraine >> 16) & 0x7FFF; };
    std::string sEntree, sNous;
    for (uint32_t ta : tailles) {
        for (uint32_t tb : tailles) {
            std::vector<uint32_t> a, b;
            // Testing ta first avoids a modulo by zero. Size 200 makes 51 draws, and repeats among
            // them are harmless: setting a bit twice changes nothing, and Python gathers the bits
            // in a set before adding them.
            for (uint32_t i = 0; ta && i < ta / 4 + 1; ++i) a.push_back(nAlea() % ta);
            for (uint32_t i = 0; tb && i < tb / 4 + 1; ++i) b.push_back(nAlea() % tb);
            // Some pairs share their bits, so that equality and subsets are met.
            if (nAlea() % 3 == 0 && tb) {
                b.clear();
                // With tb at least ta the bits stay the same; with a smaller tb they fold, so that
                // bit 96 becomes bit 0 for tb 96.
                for (uint32_t x : a) b.push_back(x % tb);
            }
            // Four fields separated by single blanks. Two empty sets give "0 0" and two blanks,
            // which split(' ') still cuts into four fields because only the newline is stripped.
            std::ostringstream e;
            e << ta << ' ' << tb << ' ';
            for (uint32_t x : a) e << x << ',';
            e << " ";
            for (uint32_t x : b) e << x << ',';
            sEntree += e.str() + "\n";

            const CDynamicBitSet A = clDepuis(ta, a), B = clDepuis(tb, b);
            CDynamicBitSet U(A), I(A), S(A), U2, I2;
            U.Union(B);
            I.Intersection(B);
            S.Subtract(B);
            U2.Union(A, B);
            I2.Intersection(A, B);
            CXYString<wchar_t> t;
            A.ToString(t);
            std::wstring w = t.pszGet() ? t.pszGet() : L"";
            std::ostringstream o;
            // The booleans print as 1 or 0, like int() in Python. The text holds only digits and
            // commas, so narrowing it loses nothing, and the bar marks its end even when it is
            // empty.
            o << sBits(U) << ' ' << sBits(I) << ' ' << sBits(S) << ' ' << sBits(U2) << ' ' << sBits(I2) << ' '
              << A.IsSubSet(B) << ' ' << A.IsOverlap(B) << ' ' << (A == B) << ' ' << A.dwGetHash() << ' '
              << A.nGetNbBit() << ' ' << A.eGetNoOneMulti() << ' ' << A.nGetSingleBitIndice() << ' '
              << std::string(w.begin(), w.end()) << "|\n";
            sNous += o.str();
        }
    }
    // One integer stands for a whole set. h() takes the low word first and stops when the rest is
    // 0, so high zero words do not count. a & -a isolates the lowest bit: 12 gives 4, whose bit
    // length less 1 is 2. In Python & binds tighter than ==, unlike in C++, so the tests need no
    // parentheses.
    const std::string sProgramme = R"(
import sys
def bits(v): return '[' + ''.join('%d,' % i for i in range(v.bit_length()) if v >> i & 1) + ']'
def h(v):
    ws = []
    while v: ws.append(v & 0xffffffff); v >>= 32
    r = 5381
    for w in ws: r = (r * 33 + w) & 0xffffffff
    return r
for line in sys.stdin:
    p = line.rstrip('\n').split(' ')
    ta, tb = int(p[0]), int(p[1])
    a = sum({1 << int(x) for x in p[2].split(',') if x})
    b = sum({1 << int(x) for x in p[3].split(',') if x})
    n = bin(a).count('1')
    low = (a & -a).bit_length() - 1 if a else -1
    text = ','.join(str(i) for i in range(a.bit_length()) if a >> i & 1)
    print(bits(a | b), bits(a & b), bits(a & ~b), bits(a | b), bits(a & b), int(a & ~b == 0), int(a & b != 0),
          int(a == b), h(a), n, min(n, 2), low, text + '|')
)";
    std::string sPython;
    ASSERT_TRUE(bPeerPythonEntree(sProgramme, sEntree, sPython));
    // Keeps two empty outputs from passing as equal.
    EXPECT_GT(sNous.size(), 2000u);
    EXPECT_EQ(sNous, sPython);
}

TEST_F(BitSet, EdgesOfThePlannerSets) {
    // Equal bits in sets of different sizes: equal, same hash.
    const CDynamicBitSet a = clDepuis(32, {3}), b = clDepuis(200, {3});
    // One word is compared with seven here; the six that only b has are zero.
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.dwGetHash(), b.dwGetHash());
    EXPECT_EQ(CDynamicBitSet().dwGetHash(), 5381u);
    // Ten zero words add nothing to the hash, which stays at its start value.
    EXPECT_EQ(CDynamicBitSet(300).dwGetHash(), 5381u);
    // One bit, several, none.
    EXPECT_EQ(clDepuis(8, {5}).eGetNoOneMulti(), 1);
    EXPECT_EQ(clDepuis(64, {0, 63}).eGetNoOneMulti(), 2);
    EXPECT_EQ(clDepuis(64, {0, 63}).nGetSingleBitIndice(), 0);
    EXPECT_EQ(CDynamicBitSet(64).nGetSingleBitIndice(), -1);
    EXPECT_TRUE(CDynamicBitSet().IsSubSet(a));
    EXPECT_TRUE(b.IsSubSet(b));
    // An interval over a word edge sets its bits and nothing else.
    CDynamicBitSet c;
    // Bits 30 to 69 touch three words: two bits in the first, all of the second, six in the third.
    // The last bit, 69, makes the size 70.
    c.SetBitsInterval(30, 40);
    EXPECT_EQ(c.nGetTaille(), 70u);
    EXPECT_EQ(c.nGetNbBit(), 40u);
    EXPECT_EQ(c.IteratorBegin(), 30);
    EXPECT_FALSE(c[29]);
    EXPECT_TRUE(c[69]);
    EXPECT_FALSE(c[70]);
    // Reading past the size does not grow the set.
    EXPECT_FALSE(c[5000]);
    EXPECT_EQ(c.nGetTaille(), 70u);
    // 97 bits live in a block; back to 96 they are inside again, kept.
    CDynamicBitSet d = clDepuis(97, {1, 95, 96});
    // Bit 96 is the first of the fourth word and goes with the block; bits 1 and 95 must be
    // carried back into the three inner words.
    d.Resize(96);
    EXPECT_EQ(sBits(d), "[1,95,]");
    c.ClearBit(30);
    c.ClearAlBits();
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(c.nGetTaille(), 70u);
}

TEST_F(BitSet, MovesAndFixedSets) {
    // 40 bits are held inside the object and 200 in a block, so both kinds of storage are moved.
    for (uint32_t n : {40u, 200u}) {
        CDynamicBitSet a = clDepuis(n, {7, n - 1});
        CDynamicBitSet b(moveable_t<CDynamicBitSet>{a});
        EXPECT_EQ(a.nGetTaille(), 0u);
        EXPECT_TRUE(a.IsEmpty());
        EXPECT_EQ(b.nGetNbBit(), 2u);
        CDynamicBitSet c = clDepuis(300, {299});
        c = moveable_t<CDynamicBitSet>{b};  // frees c's block first
        EXPECT_TRUE(c[7] && c[n - 1] && !c[299]);
    }
    CFixedBitSet<64u> f;
    f.SetBit(0);
    f.SetBit(63);
    f.SetBit(64);  // no room: ignored
    EXPECT_EQ(f.nGetNbBit(), 2);
    EXPECT_EQ(f.nGetSingleBitIndice(), 0);
    const CDynamicBitSet g(f);
    EXPECT_EQ(g.nGetTaille(), 64u);
    // The words are 1 and 0x80000000: 5381 * 33 + 1 = 177574, then 177574 * 33 + 2147483648 =
    // 2153343590 on both sides.
    EXPECT_EQ(g.dwGetHash(), f.dwGetHash());
    CDynamicBitSet h = clDepuis(150, {100});
    h = f;  // exactly 64 bits
    EXPECT_EQ(sBits(h), "[0,63,]");
    CDynamicBitSet k = clDepuis(10, {2});
    // Unlike the assignment above, the union keeps bit 2 while growing from 10 to 64 bits.
    k.Union(f);
    EXPECT_EQ(k.nGetTaille(), 64u);
    EXPECT_EQ(sBits(k), "[0,2,63,]");
    EXPECT_EQ(CFixedBitSet<64u>().nGetSingleBitIndice(), -1);
}

TEST_F(BitSet, SerialisedForm) {
    // The size takes four octets and each word four more: 33 bits need two words, hence 12 octets,
    // and 97 bits need four, hence 20.
    struct Cas { uint32_t nTaille; std::vector<uint32_t> bits; std::vector<uint8_t> octets; } cas[] = {
        {0, {}, {0, 0, 0, 0}},
        {33, {0, 32}, {33, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
        {97, {96}, {97, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
    };
    for (const Cas& c : cas) {
        CKVBuffer buf;
        clDepuis(c.nTaille, c.bits).Serialise(buf);
        ASSERT_EQ(buf.nGetOffset(), c.octets.size());
        EXPECT_EQ(std::vector<uint8_t>(buf.pbyGetData(), buf.pbyGetData() + c.octets.size()), c.octets);
        buf.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        // Starts with a bit already set, so that contents left over from before the read would
        // show.
        CDynamicBitSet lu = clDepuis(5, {1});
        ASSERT_TRUE(lu.Deserialise(buf));
        // Equality ignores the size, so the size is checked on its own.
        EXPECT_EQ(lu.nGetTaille(), c.nTaille);
        EXPECT_TRUE(lu == clDepuis(c.nTaille, c.bits));
    }
    // A count that the buffer cannot hold is refused without allocating.
    CKVBuffer buf;
    // This count would need 134217728 words, and the buffer holds none after it.
    const uint32_t n = 0xFFFFFFFFu;
    buf.Set(&n, 4);
    buf.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CDynamicBitSet lu;
    EXPECT_FALSE(lu.Deserialise(buf));
    EXPECT_EQ(lu.nGetTaille(), 0u);
}

}  // namespace
