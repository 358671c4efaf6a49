// The automatic mask of a chart text: the numeric mask that the drawing
// parameters' text of a kind (the values mask, the axes masks) describes,
// built when the chart formats with it and freed afterwards.
#pragma once

#include "charts/model/Graphe.h"

class CMasqueNumerique;

class Graphe::CGrapheMasqueAuto {
public:
    // The mask text is the drawing parameters' text eTexte, else the
    // fallback; with both empty (or a mask that cannot be built) there is
    // no mask. When the chart has currency rates the mask's currency is the
    // first rate's name; the virtual machine's language information, when
    // there is one, is handed to the mask.
    CGrapheMasqueAuto(const Graphe* pclGraphe, int eTexte, const wchar_t* pszRepli);
    ~CGrapheMasqueAuto();
    CGrapheMasqueAuto(const CGrapheMasqueAuto&) = delete;
    CGrapheMasqueAuto& operator=(const CGrapheMasqueAuto&) = delete;

    // The mask, or null.
    const CMasqueNumerique* pclGetMasque() const { return m_pclMasque; }

private:
    CMasqueNumerique* m_pclMasque = nullptr;
};
