/*
 * Looks the control up again from the base's model pointer on each call, so drawing and property
 * notices both do nothing without one. Property changes pass a liveness test, then a filter,
 * before the control is invalidated.
 */
#include "gui/champ/VueChamp_QT.h"

#include <QtWidgets/QWidget>

#include "gui/champ/Champ.h"

CVueChamp_QT::CVueChamp_QT(CChamp* pclChamp) : CVueBase_QT(pclChamp) {}

CChamp* CVueChamp_QT::_pclGetChamp() const { return m_pclModele ? m_pclModele->pclCastToChamp() : nullptr; }

void CVueChamp_QT::vDessinNonClient(const CInfoDessin& clDessin) {
    if (CChamp* pclChamp = _pclGetChamp()) pclChamp->_RedrawNCCadreExterne(clDessin);
}

bool CVueChamp_QT::_vbPropVisuelle(EPropriete ePropriete) {
    switch (ePropriete) {
        case 4: case 6: case 7: case 12: case 13: case 14: case 15: case 17: case 24: case 25: case 37:
        case 38: case 44: case 45: case 59: case 67: case 75: case 76: case 79: case 140: case 159:
            return false;
        // A number not listed counts as visual, costing at worst an extra repaint.
        default:
            return true;
    }
}

void CVueChamp_QT::_vOnModifPropModele(EPropriete ePropriete, unsigned nFlags, long) {
    CChamp* pclChamp = _pclGetChamp();
    if (!pclChamp || !pclChamp->bVivant()) return;
    // Property 4 with only the immediate flag stops here; the force flag lets it through.
    if (!(nFlags & FLAG_FORCE_REDESSIN) && !_vbPropVisuelle(ePropriete)) return;
    pclChamp->Invalidate(nullptr, 1);
    if (nFlags & FLAG_IMMEDIAT) {
        if (QWidget* pWidget = pclChamp->pGetFenetre()) pWidget->repaint();
    }
}
