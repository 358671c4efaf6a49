// Random bytes from the operating system: the getrandom system call, then
// the /dev/urandom device, and only when neither can give bytes at all a
// last-resort hash of process and clock values (predictable: it is there so
// that a caller never gets an unfilled buffer, not as a source of secrets).
// Short reads and interrupted calls are resumed, so a signal or a large
// request never drops a caller to the hash.
#pragma once
#include <cstddef>
#include <sys/types.h>

class CKVSystemRandom {
public:
    // Fills the buffer; never fails. n when getrandom filled it, 1 when a
    // later source did.
    static int GenerateBuffer(void* pBuffer, size_t n);

    // getrandom (flags 0), resumed after short and interrupted calls; true
    // when the whole buffer was filled.
    static bool __GenerateBufferLinuxGetRandom(void* pBuffer, size_t n);
    // /dev/urandom, read until the whole size came; true when it did.
    static bool __GenerateBufferURandom(void* pBuffer, size_t n);
    // The hash of process values: SHA-256 of ten 32-bit values, then each
    // further 32 bytes the SHA-256 of the previous digest. Always true.
    static bool __GenerateBufferFaillback(void* pBuffer, size_t n);

    // The system calls behind the first two sources, replaceable by tests
    // (a null member restores the system's own). Returns the previous ones.
    struct STSources {
        ssize_t (*pfnGetRandom)(void* pBuffer, size_t n, unsigned int nFlags);
        int (*pfnOpen)(const char* pszChemin, int nFlags);
        ssize_t (*pfnRead)(int nFd, void* pBuffer, size_t n);
    };
    static STSources s_SetSources(const STSources& stSources);
};
