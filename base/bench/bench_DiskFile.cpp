// The disk file against the plain system calls on a 100 MB file made in a
// temporary folder at start: whole-file load and save (CDiskFile against a
// read / write loop), line reading (bReadLine against std::getline on a
// std::ifstream) and copying by name (bCopy, in 4096-byte blocks, against
// the kernel's copy_file_range and the cp command).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/files/DiskFile.h"
#include "base/strings/KLBIN.h"

namespace {

constexpr size_t kTAILLE = 100u << 20;

// The folder and its 100 MB text file of lines of varied lengths, made once.
struct SFichierBanc {
    std::string sDir, sFichier, sSortie;
    std::wstring wFichier, wSortie;
    SFichierBanc() {
        char szModele[] = "/tmp/kvbenchXXXXXX";
        sDir = mkdtemp(szModele);
        sFichier = sDir + "/data.txt";
        sSortie = sDir + "/out.bin";
        wFichier.assign(sFichier.begin(), sFichier.end());
        wSortie.assign(sSortie.begin(), sSortie.end());
        std::string s;
        s.reserve(kTAILLE);
        for (unsigned i = 0; s.size() < kTAILLE; ++i) {
            s.append(20 + (i * 7919u) % 100, char('a' + i % 26));
            s += '\n';
        }
        s.resize(kTAILLE);
        std::ofstream(sFichier, std::ios::binary) << s;
    }
    ~SFichierBanc() { std::filesystem::remove_all(sDir); }
};
SFichierBanc& Banc() {
    static SFichierBanc s;
    return s;
}

void BM_Charge_CDiskFile(benchmark::State& state) {
    Banc();  // made before the timing starts
    for (auto _ : state) {
        CKLBIN clData;
        if (!CDiskFile::bChargeFichier(clData, Banc().wFichier.c_str(), nullptr)) state.SkipWithError("load");
        benchmark::DoNotOptimize(clData.pGetData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTAILLE));
}
BENCHMARK(BM_Charge_CDiskFile)->Unit(benchmark::kMillisecond);

void BM_Charge_read(benchmark::State& state) {
    Banc();  // made before the timing starts
    for (auto _ : state) {
        const int fd = open(Banc().sFichier.c_str(), O_RDONLY | O_CLOEXEC);
        const off_t n = lseek(fd, 0, SEEK_END);
        lseek(fd, 0, SEEK_SET);
        std::unique_ptr<char[]> p(new char[size_t(n)]);
        for (off_t k = 0; k < n;) {
            const ssize_t r = read(fd, p.get() + k, size_t(n - k));
            if (r <= 0) break;
            k += r;
        }
        close(fd);
        benchmark::DoNotOptimize(p.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTAILLE));
}
BENCHMARK(BM_Charge_read)->Unit(benchmark::kMillisecond);

void BM_Sauve_CDiskFile(benchmark::State& state) {
    std::vector<char> v(kTAILLE, 'x');
    Banc();  // made before the timing starts
    for (auto _ : state) {
        if (!CDiskFile::bSauveFichier(v.data(), int64_t(v.size()), Banc().wSortie.c_str(), nullptr))
            state.SkipWithError("save");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTAILLE));
}
BENCHMARK(BM_Sauve_CDiskFile)->Unit(benchmark::kMillisecond);

void BM_Sauve_write(benchmark::State& state) {
    std::vector<char> v(kTAILLE, 'x');
    Banc();  // made before the timing starts
    for (auto _ : state) {
        const int fd = open(Banc().sSortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        for (size_t k = 0; k < v.size();) {
            const ssize_t r = write(fd, v.data() + k, v.size() - k);
            if (r <= 0) break;
            k += size_t(r);
        }
        close(fd);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTAILLE));
}
BENCHMARK(BM_Sauve_write)->Unit(benchmark::kMillisecond);

void BM_Lignes_CDiskFile(benchmark::State& state) {
    Banc();  // made before the timing starts
    for (auto _ : state) {
        CDiskFile f;
        f.bOpen(Banc().wFichier.c_str(), IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                IXStream::eFLAG_NONE, nullptr);
        char sz[256];
        int nTronque = 0;
        size_t nLignes = 0;
        while (f.bReadLine(sz, sizeof(sz), &nTronque, 0)) ++nLignes;
        benchmark::DoNotOptimize(nLignes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTAILLE));
}
BENCHMARK(BM_Lignes_CDiskFile)->Unit(benchmark::kMillisecond);

void BM_Lignes_getline(benchmark::State& state) {
    Banc();  // made before the timing starts
    for (auto _ : state) {
        std::ifstream f(Banc().sFichier, std::ios::binary);
        std::string s;
        size_t nLignes = 0;
        while (std::getline(f, s)) ++nLignes;
        benchmark::DoNotOptimize(nLignes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTAILLE));
}
BENCHMARK(BM_Lignes_getline)->Unit(benchmark::kMillisecond);

void BM_Copie_bCopy(benchmark::State& state) {
    Banc();  // made before the timing starts
    for (auto _ : state) {
        if (!CDiskFile::bCopy(Banc().wSortie.c_str(), Banc().wFichier.c_str(), nullptr)) state.SkipWithError("copy");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTAILLE));
}
BENCHMARK(BM_Copie_bCopy)->Unit(benchmark::kMillisecond);

void BM_Copie_copy_file_range(benchmark::State& state) {
    Banc();  // made before the timing starts
    for (auto _ : state) {
        const int fdS = open(Banc().sFichier.c_str(), O_RDONLY | O_CLOEXEC);
        const int fdD = open(Banc().sSortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        while (copy_file_range(fdS, nullptr, fdD, nullptr, 1u << 30, 0) > 0) {
        }
        close(fdS);
        close(fdD);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTAILLE));
}
BENCHMARK(BM_Copie_copy_file_range)->Unit(benchmark::kMillisecond);

void BM_Copie_cp(benchmark::State& state) {
    Banc();  // made before the timing starts
    const std::string sCommande = "cp '" + Banc().sFichier + "' '" + Banc().sSortie + "'";
    for (auto _ : state) {
        if (std::system(sCommande.c_str()) != 0) state.SkipWithError("cp");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTAILLE));
}
BENCHMARK(BM_Copie_cp)->Unit(benchmark::kMillisecond);

}  // namespace
