// Packed blocks: worked blocks, round trips, the stored fallback, size
// queries, damaged input, the container's method switching, the per-object
// lock, and the encoder against an independent reference written in python.
#include "base/compress/Compresseur.h"
#include "base/compress/ZLWCompresseur.h"
#include "base/compress/tests/OctetsCompresseur.h"
#include "base/platform/XMalloc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

using kvtest::bDecompresse;
using kvtest::Compresse;
using kvtest::Fichier;
using kvtest::Licences;
using kvtest::Octets;

namespace {

Octets Texte(const std::string& s) { return Octets(s.begin(), s.end()); }

uint32_t dwLit32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Deterministic pseudo-random bytes (splitmix64).
struct CAlea {
    uint64_t s;
    uint64_t Suivant() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

Octets Aleatoire(size_t n, uint64_t graine) {
    CAlea a{graine};
    Octets v(n);
    for (auto& b : v) b = uint8_t(a.Suivant());
    return v;
}

// Two-letter random text followed by random bytes: the first part fills
// the dictionary without a slot collision, the second makes the saving fall
// until the full-dictionary rule restarts it.
Octets DictionnairePlein() {
    CAlea a{7};
    Octets v(900000);
    for (auto& b : v) b = uint8_t('A' + (a.Suivant() & 1));
    Octets r = Aleatoire(200000, 8);
    v.insert(v.end(), r.begin(), r.end());
    return v;
}

}  // namespace

TEST(Compresseur, WorkedBlocks) {
    CZLWCompresseur m;
    std::string abc;
    for (int i = 0; i < 8; ++i) abc += "abc";
    const Octets attendu1 = {0x04, 0x0E, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x62, 0xC6,
                             0x90, 0x11, 0x48, 0x70, 0x60, 0x41, 0x84, 0x07, 0x15, 0x92, 0x09, 0x08};
    EXPECT_EQ(Compresse(m, Texte(abc)), attendu1);
    // Codes 98, 258, 259, 260, 261, 261, 257 in 9 bits.
    const Octets attendu2 = {0x04, 0x08, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x00,
                             0x00, 0x62, 0x04, 0x0E, 0x24, 0x58, 0xB0, 0x60, 0x40};
    EXPECT_EQ(Compresse(m, Texte(std::string(20, 'a'))), attendu2);

    Octets sortie;
    ASSERT_TRUE(bDecompresse(m, attendu1, sortie));
    EXPECT_EQ(sortie, Texte(abc));
    ASSERT_TRUE(bDecompresse(m, attendu2, sortie));
    EXPECT_EQ(sortie, Texte(std::string(20, 'a')));
}

TEST(Compresseur, StoredWhenShortOrIncompressible) {
    CZLWCompresseur m;
    struct Cas {
        const char* nom;
        Octets donnees;
    };
    const Cas cas[] = {
        {"empty", {}},
        {"one byte", {0x42}},
        {"19 equal bytes", Octets(19, 'a')},
        {"5000 random bytes", Aleatoire(5000, 1)},
        {"1 MB random", Aleatoire(1 << 20, 2)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Octets p = Compresse(m, c.donnees);
        ASSERT_EQ(p.size(), c.donnees.size() + 5);
        EXPECT_EQ(p[0], KVCOMPRESSION_COPIE);
        EXPECT_EQ(dwLit32(&p[1]), c.donnees.size());
        EXPECT_TRUE(std::equal(c.donnees.begin(), c.donnees.end(), p.begin() + 5));
        Octets sortie;
        ASSERT_TRUE(bDecompresse(m, p, sortie));
        EXPECT_EQ(sortie, c.donnees);
    }
    EXPECT_EQ(Compresse(m, Octets(20, 'a'))[0], KVCOMPRESSION_ZLW);
    // Without memory for its work tables: stored, no exception, and it
    // reads back.
    const Octets donnees(1000, 'a');
    XMALLOC_EchoueProchains(1);
    Octets p = Compresse(m, donnees);
    XMALLOC_EchoueProchains(0);
    ASSERT_EQ(p.size(), donnees.size() + 5);
    EXPECT_EQ(p[0], KVCOMPRESSION_COPIE);
    Octets sortie;
    ASSERT_TRUE(bDecompresse(m, p, sortie));
    EXPECT_EQ(sortie, donnees);
    EXPECT_EQ(Compresse(m, donnees)[0], KVCOMPRESSION_ZLW);
}

TEST(Compresseur, RoundTrips) {
    CZLWCompresseur m;
    struct Cas {
        const char* nom;
        Octets donnees;
        bool bPacke;  // expected to come out as an LZW block
    };
    Octets motif(300000);
    for (size_t i = 0; i < motif.size(); ++i) motif[i] = uint8_t((i * i) >> 7);
    std::vector<Cas> cas = {
        {"licence texts", Licences(), true},
        {"cmake binary, 1 MB", Fichier("/usr/bin/cmake", 1 << 20), true},
        // Strings of thousands of bytes, each copied from just before itself.
        {"2 MB of zeros", Octets(2 << 20, 0), true},
        {"quadratic pattern", motif, true},
        {"full dictionary", DictionnairePlein(), true},
        {"random 300 KB", Aleatoire(300000, 3), false},
    };
    // Every length from 0 to 300 around the 19/20 boundary and the first
    // width change.
    Octets texte = Licences();
    for (size_t n = 0; n <= 300; ++n) {
        SCOPED_TRACE(n);
        Octets e(texte.begin(), texte.begin() + n);
        Octets p = Compresse(m, e);
        ASSERT_LE(p.size(), n + 5);
        Octets s;
        ASSERT_TRUE(bDecompresse(m, p, s));
        ASSERT_EQ(s, e);
    }
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_GT(c.donnees.size(), 100000u) << "corpus missing";
        Octets p = Compresse(m, c.donnees);
        EXPECT_EQ(p[0], c.bPacke ? KVCOMPRESSION_ZLW : KVCOMPRESSION_COPIE);
        EXPECT_LE(p.size(), c.donnees.size() + 5);
        EXPECT_EQ(m.vdwTailleEntree(p.data(), uint32_t(p.size())), p.size());
        Octets s;
        ASSERT_TRUE(bDecompresse(m, p, s));
        EXPECT_TRUE(s == c.donnees);
    }
}

// The encoder's bytes must match a reference encoder written separately
// from the same rules, on corpora that reach the width changes, slot
// collisions (clear codes in mid-stream) and the full-dictionary rule.
TEST(Compresseur, MatchesPythonReference) {
    char modele[] = "/tmp/kvlzwXXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    const std::string rep = modele;
    struct Cas {
        const char* nom;
        Octets donnees;
    };
    const Cas cas[] = {
        {"licences", Licences()},
        {"cmake", Fichier("/usr/bin/cmake", 300000)},
        {"full", DictionnairePlein()},
    };
    int nCollisions = 0, nPlein = 0;
    CZLWCompresseur m;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string entree = rep + "/" + c.nom, sortie = entree + ".lzw";
        {
            std::ofstream f(entree, std::ios::binary);
            f.write(reinterpret_cast<const char*>(c.donnees.data()), std::streamsize(c.donnees.size()));
        }
        const std::string cmd =
            "/usr/bin/python3 " KV_SOURCE_DIR "/base/compress/tests/data/lzw_ref.py '" + entree + "' '" + sortie + "'";
        FILE* pf = popen(cmd.c_str(), "r");
        ASSERT_NE(pf, nullptr);
        char ligne[200] = {};
        std::string rapport = fgets(ligne, sizeof ligne, pf) ? ligne : "";
        ASSERT_EQ(pclose(pf), 0);
        int nC = 0, nP = 0;
        ASSERT_EQ(sscanf(rapport.c_str(), "collisions=%d full=%d", &nC, &nP), 2) << rapport;
        nCollisions += nC;
        nPlein += nP;
        Octets reference = Fichier(sortie);
        Octets nous = Compresse(m, c.donnees);
        EXPECT_EQ(nous.size(), reference.size());
        EXPECT_TRUE(nous == reference);
        std::remove(entree.c_str());
        std::remove(sortie.c_str());
    }
    rmdir(rep.c_str());
    // The corpora did reach the restarts they are there for.
    EXPECT_GE(nCollisions, 1);
    EXPECT_GE(nPlein, 1);
}

TEST(Compresseur, SizeQueries) {
    CZLWCompresseur m;
    Octets lzw = Compresse(m, Octets(1000, 'x'));
    ASSERT_EQ(lzw[0], KVCOMPRESSION_ZLW);
    Octets copie = Compresse(m, Octets(10, 'x'));
    Octets ancien = lzw;
    ancien[0] = KVCOMPRESSION_ZLW_ANCIEN;
    Octets inconnu = lzw;
    inconnu[0] = 7;
    Octets suivi = lzw;
    suivi.insert(suivi.end(), 5, 0xAA);

    const uint32_t T = KVCOMPRESSION_ERREUR;
    struct Cas {
        const char* nom;
        const Octets& bloc;
        uint32_t dwLongueur;
        uint32_t dwEntree, dwDonnees;
    };
    const uint32_t L = uint32_t(lzw.size());
    const Cas cas[] = {
        {"lzw", lzw, L, L, 1000},
        {"lzw followed by other bytes", suivi, L + 5, L, 1000},
        {"stored", copie, 15, 15, 10},
        {"method 2 reads like 4", ancien, L, L, 1000},
        {"unknown method", inconnu, L, T, T},
        {"lzw header cut", lzw, 10, T, T},
        {"stored header cut", copie, 4, T, T},
        {"stored data cut", copie, 14, T, T},
        {"lzw stream cut", lzw, L - 1, T, 1000},
        {"nothing", lzw, 0, T, T},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(m.vdwTailleEntree(c.bloc.data(), c.dwLongueur), c.dwEntree);
        EXPECT_EQ(m.dwTailleDecompression(c.bloc.data(), c.dwLongueur), c.dwDonnees);
    }
    EXPECT_EQ(m.dwTailleBufferCompression(100), 107u);
}

// A forged header must not make a reader allocate what the block cannot
// hold: the recorded unpacked length is checked against the payload.
TEST(Compresseur, ForgedLengthsRefused) {
    CZLWCompresseur m;
    Octets p = Compresse(m, Octets(1000, 'x'));
    const uint32_t L = uint32_t(p.size());
    const uint32_t dwMax = CZLWCompresseur::s_dwTailleMaxProduite(L - 11);
    EXPECT_GE(dwMax, 1000u);
    for (uint32_t n : {dwMax + 1, 0x10000000u, 0xFFFFFFFEu}) {
        SCOPED_TRACE(n);
        Octets f = p;
        f[5] = uint8_t(n), f[6] = uint8_t(n >> 8), f[7] = uint8_t(n >> 16), f[8] = uint8_t(n >> 24);
        EXPECT_EQ(m.dwTailleDecompression(f.data(), L), KVCOMPRESSION_ERREUR);
        // Even handed a large output, the decoder refuses it before reading.
        Octets s(64);
        EXPECT_EQ(m.dwDecompression(f.data(), L, s.data(), uint32_t(s.size())), KVCOMPRESSION_ERREUR);
    }
    // The code stream length too: a total beyond the bytes at hand.
    Octets f = p;
    f[1] = 0xFF, f[2] = 0xFF, f[3] = 0xFF, f[4] = 0x7F;
    EXPECT_EQ(m.vdwTailleEntree(f.data(), L), KVCOMPRESSION_ERREUR);
}

TEST(Compresseur, DamagedBlocksFailCleanly) {
    CZLWCompresseur m;
    std::string abc;
    for (int i = 0; i < 8; ++i) abc += "abc";
    const Octets bon = Compresse(m, Texte(abc));  // codes 98 99 100 258 ... 257
    ASSERT_EQ(bon.size(), 25u);

    // Header of 24 data bytes, then a code stream of 9-bit codes.
    auto Flux = [](std::initializer_list<uint16_t> codes, uint32_t n) {
        Octets b = {4, 0, 0, 0, 0, uint8_t(n), uint8_t(n >> 8), 0, 0, 0, 0};
        uint32_t acc = 0;
        int bits = 0;
        for (uint16_t c : codes) {
            acc |= uint32_t(c) << bits;
            for (bits += 9; bits >= 8; bits -= 8, acc >>= 8) b.push_back(uint8_t(acc));
        }
        if (bits) b.push_back(uint8_t(acc));
        uint32_t p = uint32_t(b.size() - 11);
        b[1] = uint8_t(p), b[2] = uint8_t(p >> 8);
        return b;
    };
    struct Cas {
        const char* nom;
        Octets bloc;
        uint32_t dwAttendu;
    };
    const uint32_t T = KVCOMPRESSION_ERREUR;
    std::vector<Cas> cas = {
        {"first code is clear", Flux({0, 98, 257}, 1), T},
        {"first code is end", Flux({257}, 1), T},
        {"literal after a clear must follow", Flux({98, 0, 300}, 2), T},
        {"end before the recorded length", Flux({98, 99, 257}, 24), T},
        {"stream cut before its end code", Octets(bon.begin(), bon.begin() + 15), T},
        {"recorded length shorter than a string", Flux({98, 99, 258, 257}, 3), T},
        {"empty payload", Flux({}, 1), T},
        {"zero recorded length", Flux({98, 257}, 0), T},
        {"code far beyond the dictionary", Flux({98, 99, 500, 257}, 4), 4},
        {"intact", bon, 24},
        {"method 2", [&] { Octets b = bon; b[0] = 2; return b; }(), 0},
        {"method 9", [&] { Octets b = bon; b[0] = 9; return b; }(), 0},
        {"stored cut", {0, 10, 0, 0, 0, 1, 2, 3}, T},
        {"header only", {4, 0, 0, 0, 0}, T},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Beyond what a block yields, the output stays untouched.
        Octets s(64, 0xEE);
        uint32_t r = m.dwDecompression(c.bloc.data(), uint32_t(c.bloc.size()), s.data(), 64);
        EXPECT_EQ(r, c.dwAttendu);
        if (r != T && r <= 64) {
            for (size_t i = r; i < s.size(); ++i) ASSERT_EQ(s[i], 0xEE) << i;
        }
    }

    // Stored data longer than the output: 0 and the output untouched.
    Octets copie = Compresse(m, Texte("0123456789"));
    Octets s(9, 0xEE);
    EXPECT_EQ(m.dwDecompression(copie.data(), uint32_t(copie.size()), s.data(), 9), 0u);
    EXPECT_EQ(s, Octets(9, 0xEE));

    // Every truncation and every single-bit change of a real block, decoded
    // into an output of exactly the recorded length: no access out of
    // bounds, and a success only when it fits.
    Octets texte = Licences();
    texte.resize(3000);
    const Octets reel = Compresse(m, texte);
    ASSERT_EQ(reel[0], KVCOMPRESSION_ZLW);
    const uint32_t L = uint32_t(reel.size());
    Octets sortie(texte.size());
    for (uint32_t l = 0; l < L; ++l) {
        uint32_t r = m.dwDecompression(reel.data(), l, sortie.data(), uint32_t(sortie.size()));
        // Only the end code and the padding may go missing unnoticed.
        if (l + 5 < L) {
            ASSERT_EQ(r, T) << l;
        } else {
            ASSERT_TRUE(r == T || r == texte.size()) << l;
        }
    }
    for (size_t i = 0; i < 400; ++i)
        for (int bit = 0; bit < 8; ++bit) {
            Octets b = reel;
            b[i] ^= uint8_t(1 << bit);
            uint32_t r = m.dwDecompression(b.data(), L, sortie.data(), uint32_t(sortie.size()));
            ASSERT_TRUE(r == T || r <= sortie.size()) << i << ":" << bit;
        }
}

TEST(Compresseur, ContainerFollowsTheBlockMethod) {
    CCompresseur c(4);
    ASSERT_NE(c.m_pclMethode, nullptr);
    EXPECT_EQ(c.m_byMethode, 4);
    CCompresseurBase* pclAvant = c.m_pclMethode;
    c.ChangeMethodeCompression(0);
    c.ChangeMethodeCompression(7);  // counts as 4: unchanged
    EXPECT_EQ(c.m_pclMethode, pclAvant);
    EXPECT_EQ(c.m_byMethode, 4);

    Octets texte = Licences();
    texte.resize(50000);
    Octets travail(c.m_pclMethode->dwTailleBufferCompression(uint32_t(texte.size())));
    c.m_pbyEntree = texte.data();
    c.m_dwTailleEntree = uint32_t(texte.size());
    c.m_pbySortie = travail.data();
    c.m_dwTailleSortie = uint32_t(travail.size());
    uint32_t k = c.dwCompression();
    ASSERT_GT(k, 11u);
    ASSERT_LT(k, texte.size());
    EXPECT_EQ(travail[0], KVCOMPRESSION_ZLW);

    // A container set to store unpacks an LZW block, and a stored one, and
    // keeps its own method byte.
    CCompresseur d(0);
    EXPECT_EQ(d.m_byMethode, 0);
    Octets retour(texte.size());
    d.m_pbyEntree = travail.data();
    d.m_dwTailleEntree = k;
    d.m_pbySortie = retour.data();
    d.m_dwTailleSortie = uint32_t(retour.size());
    EXPECT_EQ(d.dwDecompression(eCOMPRESSEURTYPE_ZLW), texte.size());
    EXPECT_EQ(retour, texte);
    EXPECT_EQ(d.m_byMethode, 0);

    Octets copie = {0, 3, 0, 0, 0, 'x', 'y', 'z'};
    d.m_pbyEntree = copie.data();
    d.m_dwTailleEntree = uint32_t(copie.size());
    EXPECT_EQ(d.dwDecompression(eCOMPRESSEURTYPE_ZLW), 3u);
    EXPECT_EQ(std::string(retour.begin(), retour.begin() + 3), "xyz");
    d.m_dwTailleEntree = 0;
    EXPECT_EQ(d.dwDecompression(eCOMPRESSEURTYPE_ZLW), KVCOMPRESSION_ERREUR);

    // An output smaller than the worst case is refused, not overrun.
    c.m_dwTailleSortie = uint32_t(texte.size()) + 6;
    EXPECT_EQ(c.dwCompression(), 0u);
}
