// The attribute a table creates for a control of its breaks (edit-control
// kind 3): always an attribute of a break.
#pragma once
#include "gui/tablelogic/AttributBaseRupture.h"

class CAttributTablePourRupture : public CAttributBaseRupture {
public:
    CAttributTablePourRupture(CChampTable* pclTable, const wchar_t* pszNom)
        : CAttributBaseRupture(pclTable, pszNom, 3) {}
    ~CAttributTablePourRupture() override;
    void CreateAgregat() override;
    void* vpclCastToAttributBaseRupture() override { return static_cast<CAttributBaseRupture*>(this); }
};
