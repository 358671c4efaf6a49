// What the static map objects share: the language object (family 5, the
// class's own type description and native object, the copy from another
// language object of the same type only, a count starting at 1), the
// element of a collection taken from a language object of its type, and
// the array operations of their collections (each element holding one
// reference for its owner).
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/abi/IObjetCollectionModifiable.h"
#include "base/objects/ObjetComposante.h"

class CCtxInfo;
class CXError;

// T has a static ms_piType, CopieObjet through its assignment, and the
// copy rules in its assignment operator.
template <class T>
class CObjetCarte : public CObjetComposante {
public:
    int veGetFamille() override { return 5; }
    int vnGetTypeAccesseur() override { return 0; }
    size_t __vnGetTailleTotale() override { return sizeof(T); }
    ITypeDescription* vpiGetTypeReel() override { return T::ms_piType; }
    void* vpGetObjetC() override { return static_cast<T*>(this); }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }
    // Assignment from another language object; one of another type
    // changes nothing.
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override {
        if (piSource && T::ms_piType)
            CopieObjet(pclCtx, pclErreur, static_cast<const T*>(piSource->vpGetSafeObjetC(T::ms_piType)));
    }
    void CopieObjet(CCtxInfo*, CXError*, const T* pclSource) {
        if (pclSource) static_cast<T&>(*this) = *pclSource;
    }
    // The object of type T behind a language object, or null (no
    // reference taken).
    static T* s_pclDepuis(IObjetBase* pi) {
        if (!pi || !T::ms_piType) return nullptr;
        IObjetComposante* piComposante = pi->vpiGetIObjetComposante();
        if (!piComposante) return nullptr;
        auto* pcl = static_cast<T*>(piComposante->vpGetSafeObjetC(T::ms_piType));
        piComposante->vRelease();
        return pcl;
    }

protected:
    CObjetCarte() : CObjetComposante(1) {}
};

// The array operations of the map collections: positions outside the array
// are refused (0x80000001), nothing changed.
namespace CollectionCarte {
template <class T>
bool bPosition(const std::vector<T*>& tab, int i) {
    return i >= 0 && static_cast<size_t>(i) < tab.size();
}
// Every element loses the owner's reference; the array is empty.
template <class T>
void Lache(std::vector<T*>& tab) {
    std::vector<T*> tabLaches;
    tabLaches.swap(tab);
    for (T* p : tabLaches) p->vRelease();
}
// The source's elements, shared: a reference each before the target's go.
template <class T>
void Partage(std::vector<T*>& tab, const std::vector<T*>& tabSource) {
    if (&tab == &tabSource) return;
    for (T* p : tabSource) p->vAddRef();
    std::vector<T*> tabNouveau = tabSource;
    Lache(tab);
    tab = std::move(tabNouveau);
}
template <class T>
int eSupprime(std::vector<T*>& tab, int i) {
    if (!bPosition(tab, i)) return KV_E_ECHEC;
    T* p = tab[static_cast<size_t>(i)];
    tab.erase(tab.begin() + i);
    p->vRelease();
    return 0;
}
template <class T>
int eEchange(std::vector<T*>& tab, int a, int b) {
    if (!bPosition(tab, a) || !bPosition(tab, b)) return KV_E_ECHEC;
    std::swap(tab[static_cast<size_t>(a)], tab[static_cast<size_t>(b)]);
    return 0;
}
// The element at a goes to position b, the others shifting by one.
template <class T>
int eDeplace(std::vector<T*>& tab, int a, int b) {
    if (!bPosition(tab, a) || !bPosition(tab, b)) return KV_E_ECHEC;
    T* p = tab[static_cast<size_t>(a)];
    tab.erase(tab.begin() + a);
    tab.insert(tab.begin() + b, p);
    return 0;
}
}  // namespace CollectionCarte
