#include "base/random/KVSystemRandom.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <unistd.h>

#include "base/codecs/SHA.h"
#include "base/platform/WinApi.h"

namespace {
ssize_t nGetRandomSysteme(void* p, size_t n, unsigned int nFlags) { return getrandom(p, n, nFlags); }
int nOpenSysteme(const char* psz, int nFlags) { return open(psz, nFlags); }
ssize_t nReadSysteme(int nFd, void* p, size_t n) { return read(nFd, p, n); }

const CKVSystemRandom::STSources kstSysteme = {nGetRandomSysteme, nOpenSysteme, nReadSysteme};
// Set by tests before the calls they check; plain reads otherwise.
CKVSystemRandom::STSources gstSources = kstSysteme;

// Counts the uses of the fallback; its address and its value feed the hash.
std::atomic<uint32_t> gnCompteurFallback{0};

uint32_t nPlie(uint64_t v) { return static_cast<uint32_t>(v ^ (v >> 32)); }
}  // namespace

CKVSystemRandom::STSources CKVSystemRandom::s_SetSources(const STSources& st) {
    const STSources stAvant = gstSources;
    gstSources.pfnGetRandom = st.pfnGetRandom ? st.pfnGetRandom : kstSysteme.pfnGetRandom;
    gstSources.pfnOpen = st.pfnOpen ? st.pfnOpen : kstSysteme.pfnOpen;
    gstSources.pfnRead = st.pfnRead ? st.pfnRead : kstSysteme.pfnRead;
    return stAvant;
}

bool CKVSystemRandom::__GenerateBufferLinuxGetRandom(void* pBuffer, size_t n) {
    auto* p = static_cast<uint8_t*>(pBuffer);
    size_t nFait = 0;
    while (nFait < n) {
        const ssize_t r = gstSources.pfnGetRandom(p + nFait, n - nFait, 0);
        if (r > 0) {
            nFait += static_cast<size_t>(r);
        } else if (r < 0 && errno == EINTR) {
            continue;  // interrupted by a signal before any byte: ask again
        } else {
            return false;  // no such call (ENOSYS), refused, or no progress
        }
    }
    return true;
}

bool CKVSystemRandom::__GenerateBufferURandom(void* pBuffer, size_t n) {
    int nFd;
    do {
        nFd = gstSources.pfnOpen("/dev/urandom", O_RDONLY | O_CLOEXEC);
    } while (nFd < 0 && errno == EINTR);
    if (nFd < 0) return false;
    auto* p = static_cast<uint8_t*>(pBuffer);
    size_t nFait = 0;
    while (nFait < n) {
        const ssize_t r = gstSources.pfnRead(nFd, p + nFait, n - nFait);
        if (r > 0) {
            nFait += static_cast<size_t>(r);
        } else if (r < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    close(nFd);
    return nFait == n;
}

bool CKVSystemRandom::__GenerateBufferFaillback(void* pBuffer, size_t n) {
    uint8_t abyLocal[4] = {};
    const uint32_t anValeurs[10] = {
        nPlie(reinterpret_cast<uintptr_t>(&gnCompteurFallback)),
        nPlie(reinterpret_cast<uintptr_t>(abyLocal)),
        nPlie(reinterpret_cast<uintptr_t>(&errno)),
        nPlie(reinterpret_cast<uintptr_t>(&strerror)),
        gnCompteurFallback.fetch_add(1) + 1,
        static_cast<uint32_t>(time(nullptr)),
        GetTickCount(),
        nPlie(static_cast<uint64_t>(clock())),
        static_cast<uint32_t>(getpid()),
        nPlie(static_cast<uint64_t>(pthread_self())),
    };
    uint8_t abyDigest[32];
    {
        CSHA clSha(eSHA_256);
        clSha.AddData(anValeurs, sizeof anValeurs);  // little-endian words
        clSha.FinalDigest(abyDigest);
    }
    auto* p = static_cast<uint8_t*>(pBuffer);
    for (size_t nFait = 0; nFait < n;) {
        const size_t k = n - nFait < 32 ? n - nFait : 32;
        std::memcpy(p + nFait, abyDigest, k);
        nFait += k;
        if (nFait < n) {
            CSHA clSha(eSHA_256);
            clSha.AddData(abyDigest, sizeof abyDigest);
            clSha.FinalDigest(abyDigest);
        }
    }
    return true;
}

int CKVSystemRandom::GenerateBuffer(void* pBuffer, size_t n) {
    if (__GenerateBufferLinuxGetRandom(pBuffer, n)) return static_cast<int>(n > 0x7FFFFFFF ? 0x7FFFFFFF : (n ? n : 1));
    if (__GenerateBufferURandom(pBuffer, n)) return 1;
    __GenerateBufferFaillback(pBuffer, n);
    return 1;
}
