// The painter stand-in's entry and test API, taken from the library the
// library shop loads (KV_PNT_PATH, defined by the test binaries that draw),
// so that the chart tests draw through it without linking Qt: its main
// object, the back end of the next painters (-1 the default, 0 raster, 1
// recording), a recording painter's journal. A null entry means the library
// or its test API is not there (dlerror says why).
#pragma once
#include <dlfcn.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/testsupport/ComparaisonPNG.h"

class IMainPnt;
class IPeintre;

namespace kvgrfessai {

struct CApiPeintre {
    IMainPnt* (*pfnMainPnt)() = nullptr;
    void (*pfnSetRendu)(int) = nullptr;
    const char* (*pfnJournal)(IPeintre*) = nullptr;
    CApiPeintre() {
        void* h = dlopen(KV_PNT_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!h) return;
        pfnMainPnt = reinterpret_cast<IMainPnt* (*)()>(dlsym(h, "KVPNT_piGetMainPnt"));
        pfnSetRendu = reinterpret_cast<void (*)(int)>(dlsym(h, "KVPNT_SetRendu"));
        pfnJournal = reinterpret_cast<const char* (*)(IPeintre*)>(dlsym(h, "KVPNT_pszGetJournal"));
    }
    bool bPret() const { return pfnMainPnt && pfnSetRendu && pfnJournal; }
    static CApiPeintre& Instance() {
        static CApiPeintre s;
        return s;
    }
};

// The lines of a recording painter's journal.
inline std::vector<std::string> vLignes(const char* psz) {
    std::vector<std::string> v;
    const std::string s = psz ? psz : "";
    size_t n = 0;
    while (n < s.size()) {
        size_t f = s.find('\n', n);
        if (f == std::string::npos) f = s.size();
        v.push_back(s.substr(n, f - n));
        n = f + 1;
    }
    return v;
}

// The painter stand-in's pixel export (KVPNT_bCopiePixels), null when the
// library or the export is not there.
using PFNPIXELS = int (*)(IPeintre*, uint32_t*, int64_t, int*, int*);
inline PFNPIXELS pfnPixels() {
    void* h = dlopen(KV_PNT_PATH, RTLD_NOW | RTLD_LOCAL);
    return h ? reinterpret_cast<PFNPIXELS>(dlsym(h, "KVPNT_bCopiePixels")) : nullptr;
}

// A raster painter's picture; empty for another back end or without the
// export.
inline kvtest::SImageRGBA imgDe(IPeintre* pi) {
    kvtest::SImageRGBA img;
    PFNPIXELS pfn = pfnPixels();
    int w = 0, h = 0;
    if (!pfn || !pi || !pfn(pi, nullptr, 0, &w, &h)) return img;
    img.nLargeur = w;
    img.nHauteur = h;
    img.pixels.resize(size_t(w) * h);
    if (!pfn(pi, img.pixels.data(), int64_t(img.pixels.size()), &w, &h)) img = kvtest::SImageRGBA();
    return img;
}

}  // namespace kvgrfessai
