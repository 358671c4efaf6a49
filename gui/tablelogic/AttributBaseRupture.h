// An attribute that may belong to a break of its table: it answers itself
// to the break cast while the control it is bound to lies in a break.
#pragma once
#include "gui/tablelogic/AttributBase.h"

class CAttributBaseRupture : public CAttributBase {
public:
    CAttributBaseRupture(CChampTable* pclTable, const wchar_t* pszNom, int nType)
        : CAttributBase(pclTable, pszNom, nType) {}
    ~CAttributBaseRupture() override;
    // Itself when its break number is not -1, else null (the column's cast
    // answers untyped: sCast gives it back typed).
    void* vpclCastToAttributBaseRupture() override;
    static CAttributBaseRupture* spclCast(CColonneDeTable* pclColonne);
};
