// An interval of key values (CInterval): the unit in which the record
// filter, the engine filter and composite-key conditions tell the database
// engine which records to read. The engine reads it through ISQLInterval;
// the values are the interval's own deep copies.
#pragma once
#include <cstdint>
#include <utility>

#include "base/abi/ISQLFilter.h"
#include "base/platform/KVUnknown.h"

class CAny;

class CInterval : public ISQLInterval, public CKVUnknown {
public:
    // No bounds, not in force.
    CInterval() = default;
    ~CInterval() override;
    CInterval(const CInterval&) = delete;
    CInterval& operator=(const CInterval&) = delete;

    // ---- ISQLInterval, in its slot order ----
    CAny* pclGetValMin() override { return m_pclValMin; }
    bool bIsMinIn() override { return m_bMinIn != 0; }
    CAny* pclGetValMax() override { return m_pclValMax; }
    bool bIsMaxIn() override { return m_bMaxIn != 0; }
    bool bIsActif() override { return m_bActif != 0; }
    // The copy into another context, with a null context.
    ISQLInterval* vxpiCopyContext(CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) override;
    // The copy the table already holds, written to *ppiCopie; false when none.
    bool bGetInterfaceHashReference(ISQLInterval** ppiCopie, CHashTableBounce* pclTable, unsigned nOptions) override;

    // ---- The interval's own ----
    // Registers the pair source to this interval (when the table does not
    // hold the source yet), then copies the flags and deep copies of the
    // values.
    virtual void vxCopyContext(CContext* pclContexte, CInterval* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    // A new interval filled by vxCopyContext; null when that throws.
    virtual CInterval* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                        unsigned nOptions);
    // Frees both values; no bounds, not in force.
    virtual void _Reset();

    // Sets a bound to a deep copy of pclValeur (null: no bound).
    void SetValMin(const CAny* pclValeur, int bInclus);
    void SetValMax(const CAny* pclValeur, int bInclus);
    // Sets a bound to the value pclValeur holds, which takes the bound's
    // previous value in exchange (null: no bound); no copy, and the bound's
    // holder is kept (a join's interval takes a new value for each outer row).
    void EchangeValMin(CAny* pclValeur, int bInclus);
    void EchangeValMax(CAny* pclValeur, int bInclus);
    void SetActif(int bActif) { m_bActif = bActif; }
    // The inclusive flags alone (values rewritten in place).
    void SetInclus(int bMinIn, int bMaxIn) {
        m_bMinIn = bMinIn;
        m_bMaxIn = bMaxIn;
    }

protected:
    // Exchanges the two values and their inclusive flags.
    void _EchangeValeurs() {
        std::swap(m_pclValMin, m_pclValMax);
        std::swap(m_bMinIn, m_bMaxIn);
    }
    // An empty interval of the class, for vxpclCopyContext.
    virtual CInterval* _pclNouveau() const { return new CInterval; }

private:
    CAny* m_pclValMin = nullptr;
    int32_t m_bMinIn = 0;
    CAny* m_pclValMax = nullptr;
    int32_t m_bMaxIn = 0;
    int32_t m_bActif = 0;
};
