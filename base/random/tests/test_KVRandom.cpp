// The system random source with injected system calls (short and
// interrupted calls resumed, the hash reached only when both sources are
// unavailable, its chained digests checked by python's hashlib), and the
// X9.17-style generator's hand-out of its output blocks.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <vector>

#include "base/codecs/Crypt.h"
#include "base/random/KVRandom.h"
#include "base/random/KVSystemRandom.h"
#include "base/testing/PeerTool.h"

namespace {

using OctetsR = std::vector<uint8_t>;

// Pattern the injected sources give: byte i of the stream is i * 7 + 3.
size_t gnFlux = 0;
int gnAppels = 0;
int gnOuvertures = 0;
void RemplitMotif(void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) static_cast<uint8_t*>(p)[i] = uint8_t((gnFlux + i) * 7 + 3);
    gnFlux += n;
}
OctetsR Motif(size_t n) {
    OctetsR v(n);
    for (size_t i = 0; i < n; ++i) v[i] = uint8_t(i * 7 + 3);
    return v;
}

// getrandom that gives at most 5 bytes and is interrupted every other call.
ssize_t GetRandomCourt(void* p, size_t n, unsigned) {
    if (gnAppels++ % 2 == 1) {
        errno = EINTR;
        return -1;
    }
    const size_t k = n < 5 ? n : 5;
    RemplitMotif(p, k);
    return ssize_t(k);
}
ssize_t GetRandomAbsent(void*, size_t, unsigned) {
    errno = ENOSYS;
    return -1;
}
int OpenURandom(const char* psz, int nFlags) {
    ++gnOuvertures;
    if (gnOuvertures == 1) {
        errno = EINTR;
        return -1;
    }
    return open(psz, nFlags);  // a real descriptor, read through ReadCourt
}
ssize_t ReadCourt(int, void* p, size_t n) {
    if (gnAppels++ % 3 == 2) {
        errno = EINTR;
        return -1;
    }
    const size_t k = n < 3 ? n : 3;
    RemplitMotif(p, k);
    return ssize_t(k);
}
int OpenAbsent(const char*, int) {
    errno = ENOENT;
    return -1;
}

class CSourcesInjectees {
public:
    explicit CSourcesInjectees(const CKVSystemRandom::STSources& st) : m_stAvant(CKVSystemRandom::s_SetSources(st)) {
        gnFlux = 0;
        gnAppels = 0;
        gnOuvertures = 0;
    }
    ~CSourcesInjectees() { CKVSystemRandom::s_SetSources(m_stAvant); }

private:
    CKVSystemRandom::STSources m_stAvant;
};

TEST(KVSystemRandom, ShortAndInterruptedGetRandomIsResumed) {
    CSourcesInjectees cl({GetRandomCourt, OpenAbsent, nullptr});
    OctetsR v(300);
    EXPECT_EQ(CKVSystemRandom::GenerateBuffer(v.data(), v.size()), 300);
    EXPECT_EQ(v, Motif(300));
}

TEST(KVSystemRandom, URandomReadUntilFull) {
    CSourcesInjectees cl({GetRandomAbsent, OpenURandom, ReadCourt});
    OctetsR v(100);
    EXPECT_EQ(CKVSystemRandom::GenerateBuffer(v.data(), v.size()), 1);
    EXPECT_EQ(v, Motif(100));
    EXPECT_EQ(gnOuvertures, 2);  // the interrupted open was tried again
}

TEST(KVSystemRandom, HashOnlyWhenBothSourcesAreUnavailable) {
    CSourcesInjectees cl({GetRandomAbsent, OpenAbsent, nullptr});
    OctetsR v(70, 0);
    EXPECT_EQ(CKVSystemRandom::GenerateBuffer(v.data(), v.size()), 1);
    // Two chained digests and the first 6 bytes of a third.
    std::string sHexa = sHex(std::string(v.begin(), v.end()));
    std::string out;
    ASSERT_TRUE(bPeerPython("import hashlib,sys\n"
                            "d=bytes.fromhex(sys.argv[1])\n"
                            "a=hashlib.sha256(d[:32]).digest()\n"
                            "b=hashlib.sha256(a).digest()\n"
                            "print('ok' if d[32:64]==a and d[64:]==b[:6] else 'non')\n",
                            sHexa, out));
    EXPECT_EQ(out.substr(0, 2), "ok") << sHexa;
    // Two uses of the hash differ (the counter and the clock feed it).
    OctetsR w(70, 0);
    CKVSystemRandom::GenerateBuffer(w.data(), w.size());
    EXPECT_NE(v, w);
}

TEST(KVSystemRandom, TheSystemSources) {
    OctetsR a(600), b(600);
    EXPECT_EQ(CKVSystemRandom::GenerateBuffer(a.data(), a.size()), 600);
    EXPECT_EQ(CKVSystemRandom::GenerateBuffer(b.data(), b.size()), 600);
    EXPECT_NE(a, b);
    EXPECT_TRUE(CKVSystemRandom::__GenerateBufferURandom(a.data(), a.size()));
}

// The real cipher, with the output of every enciphering kept: in each block
// generation the second enciphering gives R.
class CCryptEspion : public CCryptHomeMade {
public:
    void Crypt(void* p, int n, const uint8_t* pbyKey) override {
        CCryptHomeMade::Crypt(p, n, pbyKey);
        sorties.emplace_back(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + n);
    }
    std::vector<OctetsR> sorties;
    // R of the last block generated.
    OctetsR R() const { return sorties[sorties.size() - 2]; }
};


TEST(KVRandom, BlocksAreHandedOutOnceFromTheEnd) {
    CCryptEspion clCrypt;
    CKVRandom clRandom(&clCrypt);
    EXPECT_EQ(clCrypt.sorties.size(), 2u);  // the two stirrings of DT

    uint8_t byAvant = 0xAA;
    clRandom.GenerateBuffer(&byAvant, 0);
    EXPECT_EQ(byAvant, 0xAA);
    EXPECT_EQ(clCrypt.sorties.size(), 2u);

    OctetsR a(4), b(4);
    clRandom.GenerateBuffer(a.data(), 4);
    const OctetsR r1 = clCrypt.R();
    clRandom.GenerateBuffer(b.data(), 4);
    EXPECT_EQ(clCrypt.sorties.size(), 5u);  // one block for both
    EXPECT_EQ(a, OctetsR(r1.begin() + 4, r1.end()));
    EXPECT_EQ(b, OctetsR(r1.begin(), r1.begin() + 4));

    const uint8_t by = clRandom.GenerateByte();  // a new block
    EXPECT_EQ(clCrypt.sorties.size(), 8u);
    EXPECT_EQ(by, clCrypt.R()[7]);

    // A request across blocks: the 7 bytes left, then from a new block.
    const OctetsR r2 = clCrypt.R();
    OctetsR c(10);
    clRandom.GenerateBuffer(c.data(), 10);
    const OctetsR r3 = clCrypt.R();
    EXPECT_EQ(OctetsR(c.begin(), c.begin() + 7), OctetsR(r2.begin(), r2.begin() + 7));
    EXPECT_EQ(OctetsR(c.begin() + 7, c.end()), OctetsR(r3.begin() + 5, r3.end()));
}

TEST(KVRandom, GenerateBlockTakesWholeBlocks) {
    CCryptEspion clCrypt;
    CKVRandom clRandom(&clCrypt);
    // Right after construction (nothing left): three new blocks.
    CSimpleBuffer clBuf;
    clRandom.GenerateBlock(&clBuf, 3);
    ASSERT_EQ(clBuf.nGetSize(), 24u);
    ASSERT_EQ(clCrypt.sorties.size(), 2u + 9u);
    const auto* p = static_cast<const uint8_t*>(clBuf.pGetBuffer());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(OctetsR(p + 8 * i, p + 8 * i + 8), clCrypt.sorties[size_t(2 + 3 * i + 1)]);
    // After a GenerateBuffer that emptied its block: new blocks too.
    OctetsR v(8);
    clRandom.GenerateBuffer(v.data(), 8);
    const size_t nAvant = clCrypt.sorties.size();
    clRandom.GenerateBlock(&clBuf, 1);
    EXPECT_EQ(clCrypt.sorties.size(), nAvant + 3);
    EXPECT_EQ(v, clCrypt.sorties[nAvant - 2]);  // a whole block copies in order
    const auto* q = static_cast<const uint8_t*>(clBuf.pGetBuffer());
    EXPECT_EQ(OctetsR(q, q + 8), clCrypt.R());
    // Reseed gives a new key.
    OctetsR k(clCrypt.pbyGetKey(), clCrypt.pbyGetKey() + 16);
    clRandom.Reseed();
    EXPECT_NE(OctetsR(clCrypt.pbyGetKey(), clCrypt.pbyGetKey() + 16), k);
}

}  // namespace
