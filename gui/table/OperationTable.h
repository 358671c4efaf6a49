// The operation a table hands to the window-layout machinery before a
// layout is applied: once the layout is in place, the table's anchored
// columns (or its growing column) are re-anchored from the table's
// reference width as it was when the operation was made.
#pragma once
#include <cstdint>

#include "base/abi/IYAML.h"
#include "base/objects/AddRefRelease.h"
#include "gui/champ/DestAgencement.h"

class CChampTable;

// An operation run after a window layout has been applied; counted.
class IOPChampPostAgencement : public IAddRefRelease {
public:
    virtual void vApresApplicationAgencement() = 0;  // slot 2

protected:
    ~IOPChampPostAgencement() = default;
};

// Slots: AddRef, Release, vApresApplicationAgencement, then the two
// destructors. The layout machinery of this module holds it through its
// IOpAvantAgencement face (run once, then released), which reaches the
// same operation and the same count.
class COperationTable : public IOPChampPostAgencement, public CAddRefRelease, public IOpAvantAgencement {
public:
    // Count 1; the table (not owned) and its reference width for anchoring now.
    explicit COperationTable(CChampTable* pclTable);
    ~COperationTable() override;
    COperationTable(const COperationTable&) = delete;
    COperationTable& operator=(const COperationTable&) = delete;

    // The new count; the release that brings it to 0 deletes the operation.
    int32_t AddRef() override { return CAddRefRelease::AddRef(); }
    int32_t Release() override { return CAddRefRelease::Release(); }
    // The table's columns re-anchored from the saved width.
    void vApresApplicationAgencement() override;
    // The layout machinery's release.
    void vRelease() override { (void)Release(); }

    CChampTable* pclGetTable() const { return m_pclTable; }
    int nGetLargeurRefAncrage() const { return m_nLargeurRefAncrage; }

private:
    CChampTable* m_pclTable;
    int32_t m_nLargeurRefAncrage;
};
