// The check box a table column edits and draws its cells with: a check box
// of one option and one column whose check mark is aligned in a cell
// rectangle (horizontal 0 left, 1 centred, 2 right; vertical 0 top, 1
// centred, 2 bottom). Its background colour is the style's frame
// background. It has no frame, no size correction and no non-client drawing.
#pragma once
#include <cstdint>

#include "gui/controles/Interrupteur.h"
#include "gui/habillage/Libelle.h"

class CVueChampInterrupteurTable;

class CInterrupteurTable : public CInterrupteur {
public:
    CInterrupteurTable() : CInterrupteur(1, 1) {}
    static int32_t hResCreateInstance(void** ppObjet);
    int hResInit() override;

    // Note the order: vertical first.
    void SetAlign(EVAlign eV, EHAlign eH) {
        m_eVAlign = eV;
        m_eHAlign = eH;
    }
    EHAlign eGetHAlign() const { return m_eHAlign; }
    EVAlign eGetVAlign() const { return m_eVAlign; }
    void SetCouleurFond(CCouleur cl);
    CCouleur clGetCouleurFond() const;
    void vSetPropCouleurFond(uint32_t nCouleur) override { SetCouleurFond(CCouleur(nCouleur)); }
    uint32_t _vclGetBackGroundColor() override;

    // One state of the user check image across, else 13 product units.
    int nTailleBitmapOption();
    // The square of that side aligned in the cell, its left and top kept
    // within the cell.
    void GetRectAlign(const tagRECT& rCellule, tagRECT* pr);
    // The aligned square handed to the option.
    void UpdateGeometry(int nDeltaLargeur, int nDeltaHauteur) override;
    // Draws the option's check mark aligned in the cell; nothing without a
    // check image.
    void RedrawCaseRect(CInfoDessin& clDessin, const tagRECT& rCellule, bool bGrise);
    // The view (made with its controller when the control is not alive), or null.
    CVueChampInterrupteurTable* pclGetVueInterrupteurTable();

    void vReduitDesDimentionsDuCadreEx(const CInfoDessin&, tagRECT*, int) override {}
    void DonneTailleCorrecte(tagRECT*) override {}
    void vRedrawNC() override {}
    // Types 1, 3 and 5.
    CVueBase* vpclCreateVue(int nType) override;
    // Type 3: the table column's controller.
    CControleurBase* vpclCreateControleur(int nType) override;

private:
    EHAlign m_eHAlign = HALIGN_CENTRE;
    EVAlign m_eVAlign = VALIGN_CENTRE;
};
