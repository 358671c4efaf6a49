// The shared compressor of the SQL module's policy used by two threads at
// once (the test the ThreadSanitizer build runs of the policy tests:
// compiled there without the others).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "base/serial/KVBuffer.h"
#include "sql/module/tests/PolitiqueSQLTest.h"

namespace {

// Two threads packing and unpacking buffers at once through the one shared
// compressor get their own data back.
TEST_F(PolitiqueSQL, DeuxThreadsPackentEnMemeTemps) {
    const auto Travail = [](int nGraine, int* pnErreurs) {
        uint64_t g = uint64_t(nGraine) * 0x9E3779B97F4A7C15ull + 1;
        for (int k = 0; k < 60; ++k) {
            std::vector<uint8_t> corps(2000 + size_t(k) * 97);
            for (auto& b : corps) {
                g = g * 6364136223846793005ull + 1442695040888963407ull;
                b = uint8_t((g >> 60) + nGraine);  // few values: packs well
            }
            CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 4096);
            b.Set(corps.data(), corps.size());
            b.__CodeBuffer();
            const std::vector<uint8_t> image(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
            CKVBuffer l(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 4096);
            l.SetCodedSize(image.size());
            std::memcpy(l.pbyGetData(), image.data(), image.size());
            l.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
            std::vector<uint8_t> lu(corps.size());
            if (!l.Get(lu.data(), lu.size()) || lu != corps) ++*pnErreurs;
        }
    };
    int n1 = 0, n2 = 0;
    std::thread t1(Travail, 1, &n1), t2(Travail, 2, &n2);
    t1.join();
    t2.join();
    EXPECT_EQ(n1, 0);
    EXPECT_EQ(n2, 0);
}

}  // namespace
