// The engine filter (CNQFilter): the filter an application sets on a data
// file through the database engine -- a browse key, an optional lower and
// upper value of that key, and a condition text. The object is its own
// interval of key values; the record filter adds that interval to its own
// and reads it back through INQFilter.
#pragma once
#include <cstdint>

#include "base/abi/ISQLFilter.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "sql/filter/Interval.h"

class CCommandeSqlWhere;
class CConditionSimple;

class CNQFilter : public INQFilter, public CInterval {
public:
    CNQFilter() = default;
    CNQFilter(ITableManager* piTableManager, IDataAccess* piDataAccess)
        : m_piDataAccess(piDataAccess), m_piTableManager(piTableManager) {}
    ~CNQFilter() override;

    // ---- INQFilter ----
    CXYString<wchar_t> clGetConditionPlus() override { return m_sConditionPlus; }
    const wchar_t* pszGetNomCle() override { return m_sNomCle.pszGet(); }
    ISQLInterval* piGetThisInterval() override { return this; }

    // Switched on and the interval in force.
    bool bIsActif() override;

    // The key pszCle from pclMin to pclMax (null: unbounded), with an
    // optional condition text.
    void xInit(const wchar_t* pszCle, const CAny* pclMin, int bMinIn, const CAny* pclMax, int bMaxIn,
               const CXYString<wchar_t>& sCondition, int nOption);
    // A condition text alone on the key: the interval holds every value.
    void xInit(const CXYString<wchar_t>& sCondition, int nOption, const wchar_t* pszCle);
    // Frees the bounds when the interval is in force; always switches the
    // filter off and drops the condition.
    void _xReset(int);

    // The key item is descending.
    bool bDescendantKey() const;
    // Whether the key pszCle of the access's table runs in descending
    // order: its sort flags in the table's description, found by the key's
    // own name or by the name of the item it is made of (the item data of
    // that name when the description has none).
    static bool s_bCleDescendante(IDataAccess* piDataAccess, const wchar_t* pszCle);
    // The interval holds every key value.
    bool bToutesValeurs() const { return m_bToutesValeurs != 0; }
    CConditionSimple* pclGetConditionSimple() const { return m_pclConditionSimple; }
    void SetFiltreActif(int bActif) { m_bActif = bActif; }
    int bGetActif() const { return m_bActif; }

    // The extreme key forms: an empty binary value, and a binary value of
    // 0xFF bytes.
    static bool bIsMinKey(const CAny* pcl);
    static bool bIsMaxKey(const CAny* pcl);

private:
    void _xCreatePreFilter(const CXYString<wchar_t>& sCondition, int nOption, const wchar_t* pszCle);

    CXYString<wchar_t> m_sConditionPlus;
    CTString m_sNomCle;
    IDataAccess* m_piDataAccess = nullptr;
    CConditionSimple* m_pclConditionSimple = nullptr;
    ITableManager* m_piTableManager = nullptr;
    CCommandeSqlWhere* m_pclRequeteFiltre = nullptr;  // one reference
    int32_t m_bActif = 0;
    int32_t m_bToutesValeurs = 0;
};
