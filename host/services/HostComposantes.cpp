#include "host/services/HostComposantes.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "base/abi/VMServices.h"
#include "host/services/HostTexte.h"

namespace kvhost {
namespace {

class CRegistre final : public IInformationComposante {
public:
    const wchar_t* pszGetNomFonction(const void* p, int) override { return pszNom(p, 'F'); }
    const wchar_t* pszGetNomConstante(const void* p, int) override { return pszNom(p, 'C'); }
    // A property's name has variants: 1 asks the second language's (variant
    // 9), any other value the first's (variants 12 and 4).
    const wchar_t* pszGetNomPropriete(const void* p, int n) override { return pszNom(p, 'P', n == 1); }
    // No loaded module declares classes yet.
    const wchar_t* pszGetNomProprieteClasse(int, int, const void*, int) override { return nullptr; }
    const wchar_t* pszGetNomEnumerateurClasse(int, int, const void*, int) override { return nullptr; }

    void Ajoute(const STKLComposante* d) {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_composantes[d];
    }
    void Retire(const STKLComposante* d) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_composantes.find(d);
        if (it == m_composantes.end() || --it->second > 0) return;
        m_composantes.erase(it);
        for (auto n = m_noms.begin(); n != m_noms.end();) n = n->second.first == d ? m_noms.erase(n) : std::next(n);
    }

    // The library of a loaded descriptor of module nModule, opened once
    // more (the caller closes it), or null.
    void* hBibliotheque(int nModule) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& [d, n] : m_composantes) {
            if (d->nModule != nModule) continue;
            Dl_info info{};
            if (!dladdr(d, &info) || !info.dli_fname) continue;
            if (void* h = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD)) return h;
        }
        return nullptr;
    }

private:
    // The variant of a name entry: "first|second" (the second language's
    // name after the bar; an entry without one has the same name in both).
    static std::string sVariante(const std::string& s, bool bSecond) {
        const size_t n = s.find('|');
        if (n == std::string::npos) return s;
        return bSecond ? s.substr(n + 1) : s.substr(0, n);
    }

    template <typename T>
    static bool bDans(const void* p, const T* table, int n) {
        auto a = reinterpret_cast<uintptr_t>(table), x = reinterpret_cast<uintptr_t>(p);
        return table && n > 0 && x >= a && x < a + sizeof(T) * static_cast<uintptr_t>(n) && (x - a) % sizeof(T) == 0;
    }

    const wchar_t* pszNom(const void* p, char genre, bool bSecond = false) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Names handed out are kept by entry, kind and variant.
        const char cCle = bSecond ? static_cast<char>(genre + ('a' - 'A')) : genre;
        auto deja = m_noms.find({p, cCle});
        if (deja != m_noms.end()) return deja->second.second.c_str();
        for (auto& [d, n] : m_composantes) {
            uint32_t element;
            if (genre == 'F' && bDans(p, d->pstFonctions, d->nNbFonction))
                element = static_cast<const STKLFonction*>(p)->nElement;
            else if (genre == 'C' && bDans(p, d->pstConstantes, d->nNbConstante))
                element = static_cast<const STKLConstante*>(p)->nElement;
            else if (genre == 'P' && bDans(p, d->pstProprietes, d->nNbPropriete))
                element = static_cast<const STKLPropriete*>(p)->nElement;
            else
                continue;
            for (const CElementInfo& e : LitBlocNom(d)) {
                if (e.cGenre != genre || e.nElement != element) continue;
                auto it = m_noms.emplace(std::make_pair(p, cCle), std::make_pair(d, sVersLarge(sVariante(e.sNom, bSecond))))
                              .first;
                return it->second.second.c_str();
            }
            return nullptr;
        }
        return nullptr;
    }

    std::mutex m_mutex;
    std::map<const STKLComposante*, int> m_composantes;
    // Names handed out, by entry and kind (lower case: the second variant);
    // they stay valid while the module is loaded.
    std::map<std::pair<const void*, char>, std::pair<const STKLComposante*, std::wstring>> m_noms;
};

// Never destroyed: modules still loaded at the end of the process are
// unloaded by destructors of other statics (the shop's module table), which
// may run after this one's would and still remove their descriptors here.
CRegistre& Registre() {
    static CRegistre* p = new CRegistre;
    return *p;
}

}  // namespace

std::vector<CElementInfo> LitBlocNom(const STKLComposante* d) {
    std::vector<CElementInfo> out;
    if (!d || !d->pbyBlocNom || d->nTailleBlocNom <= 0) return out;
    const char* p = reinterpret_cast<const char*>(d->pbyBlocNom);
    const char* end = p + d->nTailleBlocNom;
    while (p < end) {
        const char* z = static_cast<const char*>(std::memchr(p, 0, end - p));
        std::string entree(p, z ? z : end);
        p = z ? z + 1 : end;
        size_t colon = entree.find(':');
        if (entree.size() < 3 || colon == std::string::npos) continue;
        CElementInfo e;
        e.cGenre = entree[0];
        e.nElement = static_cast<uint32_t>(std::strtoul(entree.c_str() + 1, nullptr, 10));
        e.sNom = entree.substr(colon + 1);
        out.push_back(std::move(e));
    }
    return out;
}

void EnregistreComposante(const STKLComposante* d) {
    if (d) Registre().Ajoute(d);
}
void OublieComposante(const STKLComposante* d) {
    if (d) Registre().Retire(d);
}
IInformationComposante* InformationComposante() { return &Registre(); }

void* pQueryProxyComposante(int nModule, int nProxy, bool& bCharge) {
    bCharge = false;
    void* h = Registre().hBibliotheque(nModule);
    if (!h) return nullptr;
    using PFN_Query = void* (*)(int);
    auto query = reinterpret_cast<PFN_Query>(dlsym(h, "pQueryProxy"));
    void* p = nullptr;
    if (query) {
        bCharge = true;
        p = query(nProxy);
    }
    dlclose(h);
    return p;
}

}  // namespace kvhost
