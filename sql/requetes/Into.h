// The INTO marker of a SELECT: the statement keeps one when the text has an
// INTO clause. It holds nothing; its copy into another context only records
// the pair of objects in the copy table.
#pragma once
#include "base/containers/HashTableBounce.h"
#include "base/containers/ZList.h"

class CContext;
class ICopyContextInfo;

class CInto : public CZList {
public:
    CInto() = default;
    void AjouteInto() {}
    void vxCopyContext(CContext*, CInto* pclSource, CHashTableBounce* pclTable, ICopyContextInfo*, unsigned) {
        if (pclTable && !pclTable->bGetElement(pclSource, nullptr, nullptr)) pclTable->xAddElement(pclSource, this);
    }
    // A new marker recorded as the copy of this one; null when the copy table
    // cannot take it.
    CInto* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                            unsigned nOptions) {
        auto* pcl = new CInto();
        try {
            pcl->vxCopyContext(pclContexte, this, pclTable, piInfo, nOptions);
        } catch (...) {
            delete pcl;
            return nullptr;
        }
        return pcl;
    }
};
