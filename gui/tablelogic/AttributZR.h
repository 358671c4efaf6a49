// The attribute of a looper (edit-control kind 3): one value per row of a
// property of a control of the looper's rows. Control type id 41.
#pragma once
#include "gui/tablelogic/AttributBaseRupture.h"

class CAttributZR : public CAttributBaseRupture {
public:
    static constexpr int nID_OBJET = 41;
    CAttributZR(CChampTable* pclLooper, const wchar_t* pszNom) : CAttributBaseRupture(pclLooper, pszNom, 3) {}
    ~CAttributZR() override;
    // The factory's entry of type 41: no owner, no name.
    static int32_t hResCreateInstance(void** ppObjet);
    void CreateAgregat() override;
    int nGetIDObjet() override { return nID_OBJET; }
    void vInitSurOnCreate() override { CAttributBase::vInitSurOnCreate(); }
    void* vpclCastToAttributZR() override { return static_cast<CAttributZR*>(this); }
};
