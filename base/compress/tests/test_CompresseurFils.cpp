// One method object used by several threads, and its lock released when a
// call throws (the tests the ThreadSanitizer build runs of the compressor
// tests: compiled there without the others).
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <thread>
#include <vector>

#include "base/compress/Compresseur.h"
#include "base/compress/ZLWCompresseur.h"
#include "base/compress/tests/OctetsCompresseur.h"

using kvtest::bDecompresse;
using kvtest::Compresse;
using kvtest::Licences;
using kvtest::Octets;

// One method object shared by several threads: each call holds the object
// for its duration, so every thread gets the block it would get alone.
TEST(Compresseur, OneCallAtATimePerObject) {
    CZLWCompresseur partage, seul;
    std::vector<Octets> entrees, attendus;
    for (int i = 0; i < 4; ++i) {
        Octets e = Licences();
        e.resize(20000 + size_t(i) * 7000);
        e[100] = uint8_t(i);
        entrees.push_back(e);
        attendus.push_back(Compresse(seul, e));
    }
    std::vector<int> erreurs(entrees.size(), 0);
    std::vector<std::thread> fils;
    for (size_t i = 0; i < entrees.size(); ++i)
        fils.emplace_back([&, i] {
            for (int r = 0; r < 5; ++r) {
                if (Compresse(partage, entrees[i]) != attendus[i]) ++erreurs[i];
                Octets s;
                if (!bDecompresse(partage, attendus[i], s) || s != entrees[i]) ++erreurs[i];
            }
        });
    for (auto& f : fils) f.join();
    for (size_t i = 0; i < erreurs.size(); ++i) EXPECT_EQ(erreurs[i], 0) << i;
}

// A method that runs out of memory: the exception comes out and the lock is
// released, so the object stays usable from any thread.
TEST(Compresseur, LockReleasedWhenACallThrows) {
    struct CEchec : CCompresseurBase {
        bool bLance = true;
        const uint8_t* pbyEntreeVue() const { return m_pbyEntree; }
        uint32_t _dwCompression() override {
            if (bLance) throw std::bad_alloc();
            return _dwCompresseCopie();
        }
        uint32_t _dwDecompression() override { return _dwDecompresseCopie(); }
    } m;
    Octets e(30, 'q'), s(40);
    EXPECT_THROW(m.dwCompression(e.data(), 30, s.data(), 40), std::bad_alloc);
    EXPECT_EQ(m.pbyEntreeVue(), nullptr);
    m.bLance = false;
    uint32_t r = 0;
    std::thread([&] { r = m.dwCompression(e.data(), 30, s.data(), 40); }).join();
    EXPECT_EQ(r, 35u);
}
