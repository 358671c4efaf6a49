// LZW packing and unpacking against zlib deflate (levels 1 and 6) on the
// same in-memory corpora: licence texts, the start of a large executable,
// random bytes, and a small text where the per-call table setup shows.
// Counters: "MB" of plain data per second, "ratio" packed / plain.
// BM_Cote_LZW_Zlib1 times LZW and zlib level 1 alternately on each corpus
// and reports our speed over zlib's ("x_unpack", "x_pack"), so that load
// from other processes weighs on both sides alike.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <dirent.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/bench/BenchChrono.h"
#include "base/compress/Compresseur.h"
#include "base/compress/ZLWCompresseur.h"

namespace {
using Octets = std::vector<uint8_t>;

// Reads the whole file before cutting it, so nMax bounds the bytes kept, not the bytes read. A
// file that cannot be opened gives an empty vector, because the stream iterator is then at its end
// from the start.
Octets Fichier(const std::string& chemin, size_t nMax) {
    std::ifstream f(chemin, std::ios::binary);
    Octets v((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (v.size() > nMax) v.resize(nMax);
    return v;
}

// Joins the files in name order: readdir promises no order, and a different order would change the
// packed size from one machine to another. Without the directory the result is empty.
Octets Licences() {
    std::vector<std::string> noms;
    if (DIR* d = opendir("/usr/share/common-licenses")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') noms.push_back(e->d_name);
        closedir(d);
    }
    std::sort(noms.begin(), noms.end());
    Octets tout;
    for (const auto& nom : noms) {
        Octets v = Fichier("/usr/share/common-licenses/" + nom, SIZE_MAX);
        tout.insert(tout.end(), v.begin(), v.end());
    }
    return tout;
}

struct CCorpus {
    const char* nom;
    Octets donnees;
};

// Built once, on the first call, then shared by every benchmark, which can therefore hold
// references into it. The order of the push_back calls fixes the index that the benchmarks receive
// as range(0).
const std::vector<CCorpus>& Corpus() {
    static const std::vector<CCorpus> s_corpus = [] {
        std::vector<CCorpus> v;
        Octets texte = Licences();
        v.push_back({"text", texte});
        v.push_back({"binary", Fichier("/usr/bin/cmake", 4 << 20)});
        Octets alea(4 << 20);
        // The fixed seed gives the same 4 MiB of bytes on each run, so results stay comparable.
        std::mt19937_64 g(1);
        for (auto& b : alea) b = uint8_t(g());
        v.push_back({"random", alea});
        // The full text was copied into the first corpus above, so shortening this local leaves
        // that one whole.
        texte.resize(std::min<size_t>(texte.size(), 4096));
        v.push_back({"text-4K", texte});
        return v;
    }();
    return s_corpus;
}

void Compteurs(benchmark::State& etat, const CCorpus& c, size_t nPaquet) {
    etat.SetLabel(c.nom);
    // The total is turned into a rate by kIsRate, which divides it by the elapsed time. Ten passes
    // over 4,194,304 bytes count as about 41.9 MB before that division.
    etat.counters["MB"] =
        benchmark::Counter(double(c.donnees.size()) * double(etat.iterations()) / 1e6, benchmark::Counter::kIsRate);
    // A packed size of 1024 for 4096 plain bytes gives 0.25. The floor of 1 avoids a division by
    // zero on an empty corpus.
    etat.counters["ratio"] = double(nPaquet) / double(std::max<size_t>(c.donnees.size(), 1));
}

// Allocates the bound announced by the compressor, then shrinks to the length it returns. Lengths
// pass as 32-bit values, so the input has to stay below 4 GiB.
Octets PaquetLZW(const Octets& e) {
    CZLWCompresseur m;
    Octets s(m.dwTailleBufferCompression(uint32_t(e.size())));
    s.resize(m.dwCompression(e.data(), uint32_t(e.size()), s.data(), uint32_t(s.size())));
    return s;
}

Octets PaquetZlib(const Octets& e, int nNiveau) {
    // n carries the buffer's capacity into compress2 and the packed length out of it, hence the
    // resize afterwards.
    uLongf n = compressBound(uLong(e.size()));
    Octets s(n);
    compress2(s.data(), &n, e.data(), uLong(e.size()), nNiveau);
    s.resize(n);
    return s;
}

void BM_LZW_Pack(benchmark::State& etat) {
    const CCorpus& c = Corpus()[size_t(etat.range(0))];
    // The compressor and its output buffer are created outside the loop, so their construction and
    // allocation are not timed.
    CZLWCompresseur m;
    Octets s(m.dwTailleBufferCompression(uint32_t(c.donnees.size())));
    uint32_t k = 0;
    for (auto _ : etat) {
        k = m.dwCompression(c.donnees.data(), uint32_t(c.donnees.size()), s.data(), uint32_t(s.size()));
        benchmark::DoNotOptimize(k);
    }
    Compteurs(etat, c, k);
}

void BM_LZW_Unpack(benchmark::State& etat) {
    const CCorpus& c = Corpus()[size_t(etat.range(0))];
    const Octets p = PaquetLZW(c.donnees);
    CZLWCompresseur m;
    Octets s(c.donnees.size());
    for (auto _ : etat) {
        uint32_t n = m.dwDecompression(p.data(), uint32_t(p.size()), s.data(), uint32_t(s.size()));
        // The run counts only if the unpacked length equals the plain size; otherwise it is
        // reported as an error.
        if (n != c.donnees.size()) etat.SkipWithError("unpack failed");
        benchmark::DoNotOptimize(s.data());
    }
    Compteurs(etat, c, p.size());
}

void BM_Zlib_Pack(benchmark::State& etat) {
    const CCorpus& c = Corpus()[size_t(etat.range(0))];
    const int nNiveau = int(etat.range(1));
    Octets s(compressBound(uLong(c.donnees.size())));
    uLongf n = 0;
    for (auto _ : etat) {
        // Reset on each pass, since compress2 overwrites n with the packed size and the next call
        // would otherwise see that as its capacity.
        n = s.size();
        compress2(s.data(), &n, c.donnees.data(), uLong(c.donnees.size()), nNiveau);
        benchmark::DoNotOptimize(s.data());
    }
    Compteurs(etat, c, n);
}

void BM_Zlib_Unpack(benchmark::State& etat) {
    const CCorpus& c = Corpus()[size_t(etat.range(0))];
    const Octets p = PaquetZlib(c.donnees, int(etat.range(1)));
    // At least one byte, so that uncompress has a real destination even for an empty corpus.
    Octets s(std::max<size_t>(c.donnees.size(), 1));
    for (auto _ : etat) {
        uLongf n = s.size();
        if (uncompress(s.data(), &n, p.data(), uLong(p.size())) != Z_OK) etat.SkipWithError("uncompress failed");
        benchmark::DoNotOptimize(s.data());
    }
    Compteurs(etat, c, p.size());
}


void BM_Cote_LZW_Zlib1(benchmark::State& etat) {
    const CCorpus& c = Corpus()[size_t(etat.range(0))];
    const uLong n = uLong(c.donnees.size());
    const Octets pl = PaquetLZW(c.donnees), pz = PaquetZlib(c.donnees, 1);
    CZLWCompresseur m;
    // Both packers write to the same buffer, so it takes the larger of their two bounds.
    Octets s(std::max<size_t>(n, 1)), paquet(std::max<size_t>(m.dwTailleBufferCompression(uint32_t(n)), compressBound(n)));
    // Repeats small inputs until a measure covers about 1 MiB: 4096 bytes give 256 calls, while 4
    // MiB gives 0, raised to 1.
    const int nRep = int(std::max<size_t>(1, (size_t(1) << 20) / std::max<size_t>(n, 1)));
    double dUnpackLZW = 0, dUnpackZ = 0, dPackLZW = 0, dPackZ = 0;
    for (auto _ : etat) {
        // The four operations run in turn within each pass, and each adds its CPU time to its own
        // total. A change in machine load during the run is thus spread over both libraries.
        dUnpackLZW += dSecondes(nRep, [&] {
            if (m.dwDecompression(pl.data(), uint32_t(pl.size()), s.data(), uint32_t(n)) != n)
                etat.SkipWithError("unpack failed");
        });
        dUnpackZ += dSecondes(nRep, [&] {
            uLongf k = s.size();
            if (uncompress(s.data(), &k, pz.data(), uLong(pz.size())) != Z_OK) etat.SkipWithError("uncompress failed");
        });
        dPackLZW += dSecondes(nRep, [&] {
            benchmark::DoNotOptimize(
                m.dwCompression(c.donnees.data(), uint32_t(n), paquet.data(), uint32_t(paquet.size())));
        });
        dPackZ += dSecondes(nRep, [&] {
            uLongf k = paquet.size();
            compress2(paquet.data(), &k, c.donnees.data(), n, 1);
            benchmark::DoNotOptimize(paquet.data());
        });
    }
    // Plain megabytes handled by each of the four operations over the run: 4096 bytes, 256 repeats
    // and 10 passes make about 10.5 MB. The same figure serves all four rates because their repeat
    // counts are equal.
    const double dMo = double(n) * double(nRep) * double(etat.iterations()) / 1e6;
    etat.SetLabel(c.nom);
    etat.counters["MB_unpack"] = dMo / dUnpackLZW;
    etat.counters["MB_unpack_zlib1"] = dMo / dUnpackZ;
    // Both times cover the same data, so the speed ratio is the inverse ratio of the times: 2 s
    // for zlib against 1 s for LZW gives 2.
    etat.counters["x_unpack"] = dUnpackZ / dUnpackLZW;
    etat.counters["MB_pack"] = dMo / dPackLZW;
    etat.counters["MB_pack_zlib1"] = dMo / dPackZ;
    etat.counters["x_pack"] = dPackZ / dPackLZW;
}

// Corpus index 0 to 3; zlib also takes its level.
BENCHMARK(BM_LZW_Pack)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LZW_Unpack)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
// The product makes eight runs, four corpora at two levels; range(0) is the corpus and range(1)
// the level.
BENCHMARK(BM_Zlib_Pack)->ArgsProduct({{0, 1, 2, 3}, {1, 6}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zlib_Unpack)->ArgsProduct({{0, 1, 2, 3}, {1, 6}})->Unit(benchmark::kMillisecond);
// The time column of this row covers all four operations together, so the separate speeds are read
// from the counters.
BENCHMARK(BM_Cote_LZW_Zlib1)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
}  // namespace
