// A column's item binding for the filter tests: named, of key type 0, no
// access, values neither read nor written; a test overrides what it watches.
#pragma once
#include "base/abi/ITableDesc.h"
#include "base/containers/HashTableBounce.h"

class CItemDataNeutre : public IItemData {
public:
    explicit CItemDataNeutre(const wchar_t* pszNom) : m_pszNom(pszNom) {}
    // The tests hold their own kinds of item through this class.
    virtual ~CItemDataNeutre() = default;
    IItem* piGetItem() override { return nullptr; }
    IDataAccess* piGetDataAccess() override { return nullptr; }
    void vxConvertitCle(CAny*, const CAny*, unsigned) override {}
    int nGetTypeCle() override { return 0; }
    bool bSetValeur(int, const CAny*) override { return false; }
    void vxCopieDe(IItemData*) override {}
    void vGetValeurDefaut(CAny*) override {}
    void* hGetCle() override { return nullptr; }
    const wchar_t* pszGetNom() override { return m_pszNom; }
    bool bGetValeur(CAny*, int, unsigned) override { return false; }
    int vnApresLecture(int) override { return 0; }
    void* hGetHandleVM() override { return nullptr; }
    IItemData* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bParcourable() override { return true; }
    ILocale* piGetCollateur() override { return nullptr; }

private:
    const wchar_t* m_pszNom;
};
