// A database context for the image control's memo tests: it keeps memos by
// (file, item) in memory, reads the file a memo is loaded from as the
// engine does, and logs its writes ("octets" for bytes, "fichier" for a
// file).
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/abi/INQContext.h"

namespace essai_memos {

class CContexteMemos final : public INQContextExtended {
public:
    uint32_t vdwRelease() override { return 1; }
    uint32_t vdwAddRef() override { return 2; }
    void vLibereTexte(wchar_t* psz) override { delete[] psz; }
    int vnGetLastErrorCode() override { return 0; }
    CXError* vpclGetLastError() override { return nullptr; }
    INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t*) override { return nullptr; }
    bool vbOuvreConnexion(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int,
                          const wchar_t*, uint32_t, uint32_t) override {
        return false;
    }
    bool vbLitMemo(const wchar_t* f, const wchar_t* r, const uint8_t** pp, uint32_t* pn) override {
        const std::string& s = memos[{f, r}];
        *pp = reinterpret_cast<const uint8_t*>(s.data());
        *pn = static_cast<uint32_t>(s.size());
        return true;
    }
    bool vbEcritMemo(const wchar_t* f, const wchar_t* r, const void* p, uint32_t n) override {
        ecritures.push_back("octets");
        memos[{f, r}] = n ? std::string(static_cast<const char*>(p), n) : std::string();
        return true;
    }
    bool vbEcritMemoFichier(const wchar_t* f, const wchar_t* r, const wchar_t* pszChemin) override {
        ecritures.push_back("fichier");
        std::ifstream in(std::filesystem::path(pszChemin), std::ios::binary);
        if (!in) return false;
        memos[{f, r}] = std::string(std::istreambuf_iterator<char>(in), {});
        return true;
    }
    std::map<std::pair<std::wstring, std::wstring>, std::string> memos;
    std::vector<std::string> ecritures;
};

}  // namespace essai_memos
