// The binary-memo form scan over any wide text: every recorded form lies
// inside the text, begins with "{" and ends with "}", the count never passes
// the context's entries, and replacing each form by a marker keeps the
// others where they are said to be.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "sql/filter/KVMemoScan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n > 1 << 16) return 0;
    // Bytes as characters, so that the form's ASCII is easy to reach; every
    // fourth byte may carry a character beyond ASCII.
    std::vector<wchar_t> tab;
    for (size_t i = 0; i < n; ++i) tab.push_back((i % 4 == 3 && pby[i] > 0xF0) ? wchar_t(0x20AC) : wchar_t(pby[i]));
    tab.push_back(0);
    const int nLongueur = static_cast<int>(std::wcslen(tab.data()));
    void* pCtx = KVMS_Alloc();
    if (!pCtx) return 0;
    const int nNombre = KVMS_Scan(pCtx, tab.data());
    if (nNombre < 0 || nNombre > KVMS_NB_MAX) std::abort();
    for (int i = 0; i < nNombre; ++i) {
        wchar_t sz[260];
        int nType = -1, nDebut = -1, nTaille = -1;
        if (!KVMS_GetMemoInfo(pCtx, i, sz, 260, &nType, &nDebut, &nTaille)) std::abort();
        if (nType < 0 || nType > 3 || nDebut < 0 || nTaille < 2 || nDebut + nTaille > nLongueur) std::abort();
        if (tab[static_cast<size_t>(nDebut)] != L'{' || tab[static_cast<size_t>(nDebut + nTaille - 1)] != L'}')
            std::abort();
    }
    std::vector<wchar_t> copie(tab.size() + 16 * static_cast<size_t>(nNombre));
    std::wmemcpy(copie.data(), tab.data(), tab.size());
    for (int i = 0; i < nNombre; ++i) {
        if (!KVMS_ReplaceMemo(pCtx, copie.data(), i, L"{?}", static_cast<int>(copie.size()))) std::abort();
    }
    for (int i = 0; i < nNombre; ++i) {
        int nDebut = -1, nTaille = -1;
        KVMS_GetMemoInfo(pCtx, i, nullptr, 0, nullptr, &nDebut, &nTaille);
        if (nTaille != 3 || std::wcsncmp(copie.data() + nDebut, L"{?}", 3) != 0) std::abort();
    }
    KVMS_Free(pCtx);
    return 0;
}
