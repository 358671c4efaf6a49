// The driver's start-up, run when the manager loads the library, and its
// end, run when the manager unloads it or the process exits (the manager
// never calls TermLibrary). This file is linked after the base library, so
// its initialiser runs last: the start-up finds every static of the base
// library built. The end is registered once the virtual machine is loaded,
// so it runs before the machine's statics and the base library's go (exit
// handlers run in the reverse order of their registration; an unload runs
// the library's own).
#include <dlfcn.h>

#include <cstring>
#include <cwchar>

#include "odbc/chargement/MainCommun401.h"
#include "odbc/chargement/NQLoad.h"

namespace {

// The directory of the driver's own file, from the dynamic linker's record
// of this routine's address; the path's bytes taken as code page 1252
// (which maps every byte below 0x80 as it is, and the others through its
// table). Empty when the record gives no path.
void RepertoireDuPilote(wchar_t* pszRepertoire, size_t nCapacite) {
    pszRepertoire[0] = 0;
    Dl_info info;
    if (!dladdr(reinterpret_cast<void*>(&RepertoireDuPilote), &info) || !info.dli_fname) return;
    static const wchar_t s_aw1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                         0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    size_t n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(info.dli_fname); *p && n + 1 < nCapacite;
         ++p)
        pszRepertoire[n++] = *p >= 0x80 && *p < 0xA0 ? s_aw1252[*p - 0x80] : static_cast<wchar_t>(*p);
    pszRepertoire[n] = 0;
    if (wchar_t* pBarre = std::wcsrchr(pszRepertoire, L'/')) *pBarre = 0;
    else pszRepertoire[0] = 0;
}

}  // namespace

extern "C" int __cxa_atexit(void (*pfn)(void*), void* p, void* hDSO);
extern "C" void* __dso_handle;

namespace {
void TermineODBCDRIVER(void*) { CMainCommun401::bTermLibraryCommon(); }
}  // namespace

extern "C" __attribute__((constructor)) void initialize_ODBCDRIVER() {
    CMainCommun401::bInitLibraryCommon(nullptr);
    wchar_t szRepertoire[4096];
    RepertoireDuPilote(szRepertoire, sizeof(szRepertoire) / sizeof(wchar_t));
    if (gpclNQLoad) {
        gpclNQLoad->SetDLLPath(szRepertoire);
        // A failure leaves the loader empty: the first connection tries
        // again and reports it.
        gpclNQLoad->piGetNQManager(nullptr);
    }
    __cxa_atexit(&TermineODBCDRIVER, nullptr, &__dso_handle);
}
