// A composite-key condition (CConditionCleComp): the bounds a range places
// on the leading components of a composite key, one per component in key
// order, turned into one interval of whole key values that the record
// filter reads. The inherited interval holds the composite values the
// engine builds.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/strings/kldstr.h"
#include "sql/filter/Interval.h"

class CBorne;
class IDataAccess;
class IItem;
class ITableDesc;

// The bound of one component.
struct stBORNECLECOMP {
    static constexpr uint8_t FLAG_COMMENCE_PAR = 0x01;  // the upper value ends a starts-with range
    static constexpr uint8_t FLAG_JOINTURE = 0x02;      // the value comes from another table's record

    CXYString<wchar_t> sNomColonne;
    CInterval clInterval;
    uint8_t nFlags = 0;
};

class CConditionCleComp : public CInterval {
public:
    CConditionCleComp(const wchar_t* pszNomCle, unsigned nIndiceCle);
    ~CConditionCleComp() override;

    const wchar_t* pszGetNomCle() const { return m_sNomCle.pszGet(); }
    unsigned nGetIndiceCle() const { return m_nIndiceCle; }
    int nGetNbBorne() const { return static_cast<int>(m_tabBorne.size()); }
    stBORNECLECOMP* pstGetBorne(int i) const { return m_tabBorne[static_cast<size_t>(i)].get(); }
    int64_t llGetNbEnr() const { return m_llNbEnr; }
    void SetNbEnr(int64_t ll) { m_llNbEnr = ll; }
    int nGetInfoCle() const { return m_nInfoCle; }
    void SetInfoCle(int n) { m_nInfoCle = n; }
    int bGetTri() const { return m_bTri; }
    void SetTri(int b) { m_bTri = b; }

    // Appends the bound of the next component: its column name, copies of
    // its values (read through the prepared-value bits), inclusive unless
    // the operator is strict, in force.
    void xAjouteBorne(const CBorne* pclBorne);
    void VideTabBorne() { m_tabBorne.clear(); }
    // The last component's upper value ends a starts-with range.
    bool bIsCommancePar() const;
    // Some component's value comes from another table's record.
    bool bHasJoin() const;

    // Builds the interval of whole key values from the component bounds:
    // the lower value on the leading components that have a lower value in
    // key order, the upper value on those that have an upper value (a
    // descending component swaps its two ends).
    void xConstruitValCondition(IDataAccess* piAcces);

    // Turns the interval's values into the key's stored form through the
    // engine: the lower value in mode 0, the upper value in mode 4, or, when
    // it ends a starts-with, from a binary copy of its data in mode 55 (a
    // composite key whose component there has a collation) or 7. A
    // descending key has its two values exchanged for the time of it. The
    // second argument has no effect.
    void xFormateIndex(IDataAccess* piAcces, int n);

    // An ORDER BY item as the sort check reads it: its original column
    // name, its kind (0 a plain column) and its sense (1 descending).
    struct STRubriqueTri {
        const wchar_t* pszNom;
        int eType;
        int eSens;
    };
    // Whether reading along this key gives the order of the ORDER BY items:
    // they match the key's components in order, all in one direction (the
    // whole key read forward or backward); a component between them may be
    // skipped only when its bound fixes it to one value. False without
    // items, with an item that is no plain column, or a key without
    // component.
    bool bCleCompOkPourTri(ITableDesc* piTableDesc, const std::vector<STRubriqueTri>& tabOrderBy) const;

    void vxCopyContext(CContext* pclContexte, CInterval* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;

    // A NULL value i becomes the empty value of the key's component i (a
    // zero UUID for UUID components, else an empty text) converted to the
    // component's language type; other values are left alone.
    static void __TransformNullToEmpty(CAny* tabValeur, int nIndice, IItem* piCle);

protected:
    CInterval* _pclNouveau() const override { return new CConditionCleComp(nullptr, 0); }

private:
    CXYString<wchar_t> m_sNomCle;
    unsigned m_nIndiceCle;
    std::vector<std::unique_ptr<stBORNECLECOMP>> m_tabBorne;
    int64_t m_llNbEnr = -1;
    int32_t m_nInfoCle = 0;
    int32_t m_bTri = 0;
};
