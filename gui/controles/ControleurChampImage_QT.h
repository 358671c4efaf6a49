// The controller of an image control on Qt: a release of the left button
// runs the control's click code (18) when the control is enabled, a double
// click its double-click code (31); presses and moves do nothing. Every
// mouse event it handles is consumed (answer 0).
#pragma once

#include "gui/champ/ControleurChamp_QT.h"

class CChampImage;

class CControleurChampImage_QT : public CControleurChamp_QT {
public:
    explicit CControleurChampImage_QT(CChampImage* pclChamp);

    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris&) override { return 0; }
    int veQuandDeplacementSouris(const CInfoEveSouris&) override { return 0; }
    int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandDoubleClicBoutonGauche(const CInfoEveSouris& clInfo) override;

    CChampImage* pclGetChampImage() const { return m_pclChampImage; }

private:
    CChampImage* const m_pclChampImage;  // not owned
};
