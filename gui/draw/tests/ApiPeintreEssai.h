// The painter stand-in's test API, taken from the library the library shop
// loads (KV_PNT_PATH, defined by the test binaries that draw): the back end
// of the next painters (-1 the default, 0 raster, 1 recording), a recording
// painter's journal, a raster painter's picture. A null entry means the
// library or its test API is not there (dlerror says why).
#pragma once
#include <dlfcn.h>

#include <string>
#include <vector>

class IPeintre;
class QImage;

namespace kvessai {

struct CApiPeintre {
    void (*pfnSetRendu)(int) = nullptr;
    const char* (*pfnJournal)(IPeintre*) = nullptr;
    QImage* (*pfnImage)(IPeintre*) = nullptr;
    CApiPeintre() {
        void* h = dlopen(KV_PNT_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!h) return;
        pfnSetRendu = reinterpret_cast<void (*)(int)>(dlsym(h, "KVPNT_SetRendu"));
        pfnJournal = reinterpret_cast<const char* (*)(IPeintre*)>(dlsym(h, "KVPNT_pszGetJournal"));
        pfnImage = reinterpret_cast<QImage* (*)(IPeintre*)>(dlsym(h, "KVPNT_pGetImage"));
    }
};

// The lines of a recording painter's journal.
inline std::vector<std::string> vLignesJournal(const std::string& s) {
    std::vector<std::string> v;
    size_t n = 0;
    while (n < s.size()) {
        size_t f = s.find('\n', n);
        if (f == std::string::npos) f = s.size();
        v.push_back(s.substr(n, f - n));
        n = f + 1;
    }
    return v;
}

// The lines of a journal that start with a prefix (one painter operation).
inline std::vector<std::string> vLignesJournal(const std::string& s, const char* pszDebut) {
    std::vector<std::string> v;
    for (std::string& l : vLignesJournal(s))
        if (l.rfind(pszDebut, 0) == 0) v.push_back(std::move(l));
    return v;
}

}  // namespace kvessai
