// Owned byte blocks and their views, the minimal item array, and the stack
// and queue of fixed-size blocks (against std::vector / std::deque).
#include "base/containers/BufferLIFO.h"
#include "base/containers/SimpleArray.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <random>
#include <stdexcept>
#include <vector>

namespace {
std::vector<uint8_t> ContenuSimple(const CKVBuffer& b) {
    return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}
}  // namespace

TEST(SimpleBuffer, OwnsAndCopies) {
    const char kOctets[] = "abcdefgh";
    CSimpleBuffer b(kOctets, 8);
    ASSERT_EQ(b.nGetSize(), 8u);
    EXPECT_EQ(std::memcmp(b.pGetBuffer(), kOctets, 8), 0);
    EXPECT_NE(b.pGetBuffer(), static_cast<const void*>(kOctets));

    CSimpleBuffer c(&b);
    EXPECT_EQ(std::memcmp(c.pGetBuffer(), kOctets, 8), 0);
    EXPECT_NE(c.pGetBuffer(), b.pGetBuffer());
    CSimpleBuffer vide(static_cast<const CSimpleBuffer*>(nullptr));
    EXPECT_EQ(vide.nGetSize(), 0u);
    EXPECT_EQ(vide.pGetBuffer(), nullptr);

    // Same size: the block stays; a new size: a new block; 0: no block.
    const void* p = b.pGetBuffer();
    b.SetSize(8);
    EXPECT_EQ(b.pGetBuffer(), p);
    b.SetSize(3);
    EXPECT_EQ(b.nGetSize(), 3u);
    b.SetSize(0);
    EXPECT_EQ(b.pGetBuffer(), nullptr);

    // Copying a part of the own block into itself.
    c.CopyBuffer(static_cast<const char*>(c.pGetBuffer()) + 2, 4);
    ASSERT_EQ(c.nGetSize(), 4u);
    EXPECT_EQ(std::memcmp(c.pGetBuffer(), "cdef", 4), 0);
    c.CopyBuffer(nullptr, 4);
    EXPECT_EQ(c.nGetSize(), 0u);

    CSimpleBuffer d(uint64_t{16});
    EXPECT_EQ(d.nGetSize(), 16u);
    EXPECT_NE(d.pGetBuffer(), nullptr);
}

TEST(SimpleBuffer, ConveyorsOwnNothing) {
    char octets[4] = {1, 2, 3, 4};
    {
        CSimpleBufferConveyor v(octets, 4);
        static_cast<char*>(v.pGetBuffer())[0] = 9;
        CSimpleConstBufferConveyor w;
        w.Set(octets + 1, 3);
        EXPECT_EQ(w.nGetSize(), 3u);
        EXPECT_EQ(static_cast<const char*>(w.pGetBuffer())[0], 2);
    }
    EXPECT_EQ(octets[0], 9);  // still ours; the sanitizer sees no free
}

TEST(SimpleBuffer, StoredForm) {
    CKVBuffer kv;
    kv << CSimpleBuffer("abc", 3) << CSimpleConstBufferConveyor("xy", 2) << CSimpleBuffer();
    EXPECT_EQ(ContenuSimple(kv), (std::vector<uint8_t>{3, 0, 0, 0, 'a', 'b', 'c', 2, 0, 0, 0, 'x', 'y', 0, 0, 0, 0}));

    kv.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CSimpleBuffer b;
    CSimpleConstBufferConveyor v;
    CSimpleBufferConveyor w;
    kv >> b >> v >> w;
    ASSERT_EQ(b.nGetSize(), 3u);
    EXPECT_EQ(std::memcmp(b.pGetBuffer(), "abc", 3), 0);
    // The view points into the serialisation buffer itself.
    EXPECT_EQ(v.pGetBuffer(), kv.pbyGetData() + 11);
    EXPECT_EQ(v.nGetSize(), 2u);
    EXPECT_EQ(w.nGetSize(), 0u);
    EXPECT_EQ(kv.nGetRemaining(), 0u);

    // A size beyond the data: refused, the position back before the size.
    CKVBuffer court;
    court << uint32_t(10);
    court.Set("abc", 3);
    for (int nCible = 0; nCible < 2; ++nCible) {
        court.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        if (nCible == 0)
            EXPECT_THROW(court >> b, CXError);
        else
            EXPECT_THROW(court >> v, CXError);
        EXPECT_EQ(court.nGetOffset(), 0u);
    }
    EXPECT_EQ(b.nGetSize(), 3u);  // untouched

    // A block too large for a 32-bit size is not written at all.
    CKVBuffer vide;
    EXPECT_THROW(vide << CSimpleConstBufferConveyor("x", uint64_t{1} << 32), std::length_error);
    EXPECT_EQ(vide.nGetSize(), 0u);
}

TEST(SimpleBuffer, ReadFromAPackedBuffer) {
    // The size before the first coded byte, the bytes packed after it.
    std::vector<uint8_t> octets(3000);
    for (size_t i = 0; i < octets.size(); ++i) octets[i] = static_cast<uint8_t>(i % 7);
    for (int nCible = 0; nCible < 2; ++nCible) {
        CKVBuffer kv(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 256);
        kv.DefineFirstCodedByte(4);
        kv << CSimpleConstBufferConveyor(octets.data(), octets.size());
        kv.__CodeBuffer();
        ASSERT_TRUE(kv.bEstCode());
        ASSERT_LT(kv.nGetSize(), octets.size());
        kv.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CSimpleBuffer b;
        CSimpleConstBufferConveyor v;
        if (nCible == 0)
            kv >> b;
        else
            kv >> v;
        const CSimpleConstBufferBase& lu = nCible == 0 ? static_cast<const CSimpleConstBufferBase&>(b) : v;
        ASSERT_EQ(lu.nGetSize(), octets.size());
        EXPECT_EQ(std::memcmp(lu.pGetBuffer(), octets.data(), octets.size()), 0);
        EXPECT_EQ(kv.nGetRemaining(), 0u);
    }
}

TEST(SimpleBuffer, BlocksMoveToAndFromTheSerialisationBuffer) {
    CSimpleBuffer b("0123456789", 10);
    const void* p = b.pGetBuffer();
    CKVBuffer kv;
    b.TransfertToKVBuffer(kv);
    EXPECT_EQ(b.pGetBuffer(), nullptr);
    EXPECT_EQ(b.nGetSize(), 0u);
    EXPECT_EQ(kv.pbyGetData(), p);  // adopted, not copied
    EXPECT_EQ(kv.nGetSize(), 10u);

    CSimpleBuffer c("old", 3);
    c.TransfertUncodedBufferFromKVBuffer(kv);
    EXPECT_EQ(c.pGetBuffer(), p);
    EXPECT_EQ(c.nGetSize(), 10u);
    EXPECT_EQ(kv.nGetSize(), 0u);
    EXPECT_EQ(kv.pbyGetData(), nullptr);

    // The coded form: the packed block of the whole content.
    CKVBuffer packe(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 256);
    for (int i = 0; i < 1000; ++i) packe << uint8_t('a');
    c.TransfertCodedBufferFromKVBuffer(packe);
    ASSERT_GT(c.nGetSize(), 9u);
    ASSERT_LT(c.nGetSize(), 1000u);
    const auto* q = static_cast<const uint8_t*>(c.pGetBuffer());
    EXPECT_EQ(q[0], 4);  // LZW block: method, packed size, plain size
    EXPECT_EQ(q[5] | q[6] << 8 | q[7] << 16 | q[8] << 24, 1000);
    EXPECT_EQ(packe.nGetSize(), 0u);
}

TEST(SimpleArray, ItemsZeroedRemovedAndFreed) {
    __CSimpleArray a(sizeof(int), 3);
    ASSERT_EQ(a.nGetNbItems(), 3u);
    auto* p = static_cast<int*>(a.pGetItems());
    EXPECT_EQ(p[0] | p[1] | p[2], 0);
    p[0] = 10, p[1] = 11, p[2] = 12;
    a.__xSetNumItems(sizeof(int), 5, true);
    p = static_cast<int*>(a.pGetItems());
    EXPECT_EQ(a.nGetNbAlloue(), 5u);
    EXPECT_EQ(p[2], 12);
    EXPECT_EQ(p[3] | p[4], 0);

    EXPECT_TRUE(a.__Delete(sizeof(int), 1));
    EXPECT_EQ(a.nGetNbItems(), 4u);
    EXPECT_EQ(p[1], 12);
    EXPECT_FALSE(a.__Delete(sizeof(int), 4));

    a.__xSetNumItems(sizeof(int), 1, false);
    EXPECT_TRUE(a.__Delete(sizeof(int), 0));  // the only item: memory freed
    EXPECT_EQ(a.pGetItems(), nullptr);
    EXPECT_EQ(a.nGetNbAlloue(), 0u);
    a.__xSetNumItems(sizeof(int), 2, true);
    a.__xSetNumItems(sizeof(int), 0, true);
    EXPECT_EQ(a.pGetItems(), nullptr);
}

TEST(BufferLIFO, StackAgainstVector) {
    std::mt19937 alea(11);
    CBufferLIFO pile(sizeof(uint64_t));
    std::vector<uint64_t> v;
    for (int nEtape = 0; nEtape < 3000; ++nEtape) {
        const uint64_t x = alea();
        uint64_t y = 0;
        switch (alea() % 4) {
            case 0:
            case 1:
                EXPECT_EQ(*static_cast<uint64_t*>(pile.Push(&x)), x);
                v.push_back(x);
                EXPECT_EQ(*static_cast<uint64_t*>(pile.GetAt(0)), x);  // the last push
                break;
            case 2:
                EXPECT_EQ(pile.Pop(&y), !v.empty());
                if (!v.empty()) {
                    EXPECT_EQ(y, v.back());
                    v.pop_back();
                }
                break;
            case 3:
                if (alea() % 2) {
                    *static_cast<uint64_t*>(pile.Push()) = x;
                    v.push_back(x);
                } else {
                    EXPECT_EQ(pile.Pop(), !v.empty());
                    if (!v.empty()) v.pop_back();
                }
                break;
        }
        ASSERT_EQ(pile.nGetNbElement(), v.size());
        const int i = static_cast<int>(alea() % (v.size() + 2));
        if (i < static_cast<int>(v.size()))
            ASSERT_EQ(*static_cast<uint64_t*>(pile.GetAt(i)), v[v.size() - 1 - static_cast<size_t>(i)]);
        else
            ASSERT_EQ(pile.GetAt(i), nullptr);
        ASSERT_EQ(pile.Next(), v.empty() ? nullptr : pile.GetAt(0));
    }
    EXPECT_EQ(pile.GetAt(-1), nullptr);
}

TEST(BufferFIFO, QueueAgainstDeque) {
    std::mt19937 alea(12);
    CBufferFIFO file(sizeof(uint32_t));
    std::deque<uint32_t> d;
    for (int nEtape = 0; nEtape < 3000; ++nEtape) {
        const uint32_t x = alea();
        uint32_t y = 0;
        switch (alea() % 5) {
            case 0:
            case 1:
                d.push_back(x);
                EXPECT_EQ(*static_cast<uint32_t*>(file.Push(&x)), d.front());
                break;
            case 2:
                // The element handed back is the new one, for the caller to fill.
                *static_cast<uint32_t*>(file.Push()) = x;
                d.push_back(x);
                break;
            case 3:
                EXPECT_EQ((alea() % 2 ? file.Pop(&y) : file.PopLast(&y)), !d.empty());
                if (!d.empty()) {
                    EXPECT_EQ(y, d.front());
                    d.pop_front();
                }
                break;
            case 4:
                EXPECT_EQ(file.Pop(), !d.empty());
                if (!d.empty()) d.pop_front();
                break;
        }
        ASSERT_EQ(file.nGetNbElement(), d.size());
        if (d.empty())
            ASSERT_EQ(file.Next(), nullptr);
        else
            ASSERT_EQ(*static_cast<uint32_t*>(file.Next()), d.front());
    }
}

TEST(SimpleBufferKVBuffer, BufferBuiltFromASimpleBufferCopiesItsBytes) {
    const unsigned char bytes[] = {1, 2, 3, 0, 250};
    CSimpleBuffer simple(bytes, sizeof bytes);
    CKVBuffer buffer(simple);
    EXPECT_EQ(buffer.nGetSize(), sizeof bytes);
    EXPECT_EQ(buffer.nGetOffset(), 0u);
    EXPECT_EQ(std::memcmp(buffer.pbyGetData(), bytes, sizeof bytes), 0);
    simple.SetSize(0);  // the copy is the buffer's own
    EXPECT_EQ(buffer.pbyGetData()[4], 250);
}
