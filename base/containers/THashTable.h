// The typed face of the chained hash table CHashBase: keys and values are
// pointer types (TCle a pointer to a constant key, TValeur a pointer), so
// that a derived class writes its hash and key equality on its own key type
// and adds, finds and removes without casts. The storage, the buckets and
// the walk stay CHashBase's; nothing is owned here (a derived class that
// owns its keys or values frees them itself).
#pragma once
#include <cstdint>
#include <type_traits>

#include "base/containers/HashBase.h"

template <typename TValeur, typename TCle>
class CTHashTable : public CHashBase {
    static_assert(std::is_pointer_v<TValeur> && std::is_pointer_v<TCle>, "keys and values are pointers");

public:
    explicit CTHashTable(int nNbBucket) : CHashBase(nNbBucket) {}

    // What a derived class supplies, on its own key type.
    virtual uint32_t dwVHashVal(TCle cle) const = 0;
    virtual bool bCleEgales(TCle cleStockee, TCle cle) const = 0;

    void Ajoute(TCle cle, TValeur valeur) { CHashBase::Ajoute(pvCle(cle), pvValeur(valeur)); }
    void AjouteDYN(TCle cle, TValeur valeur) { CHashBase::AjouteDYN(pvCle(cle), pvValeur(valeur)); }
    // Either output may be null.
    bool bRecherche(TCle cle, TValeur* pValeur, TCle* pCle) const {
        void* pv = nullptr;
        const void* pc = nullptr;
        if (!CHashBase::bRechercheConst(pvCle(cle), &pv, &pc)) return false;
        if (pValeur) *pValeur = static_cast<TValeur>(pv);
        if (pCle) *pCle = static_cast<TCle>(pc);
        return true;
    }
    bool bSupprime(TCle cle) { return CHashBase::bSupprime(pvCle(cle)); }
    // Takes out the first entry at or after bucket *pnBucket; false when the
    // table is empty (the outputs are then left alone).
    bool bSupprimeCourant(int* pnBucket, TValeur* pValeur, TCle* pCle) {
        if (nGetNbElement() == 0) return false;
        void* pv = nullptr;
        const void* pc = nullptr;
        CHashBase::SupprimeCourant(pnBucket, &pv, &pc);
        if (pValeur) *pValeur = static_cast<TValeur>(pv);
        if (pCle) *pCle = static_cast<TCle>(pc);
        return true;
    }

private:
    // CHashBase's untyped operations, answered through the typed ones.
    uint32_t dwVHashVal(const void* pCle) const final { return dwVHashVal(static_cast<TCle>(pCle)); }
    bool bCleEgales(const void* pCleStockee, const void* pCle) const final {
        return bCleEgales(static_cast<TCle>(pCleStockee), static_cast<TCle>(pCle));
    }
    static const void* pvCle(TCle cle) { return static_cast<const void*>(cle); }
    static void* pvValeur(TValeur v) {
        return const_cast<void*>(static_cast<const void*>(v));
    }
};
