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
