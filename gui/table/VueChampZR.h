// The looper's view. One set of template controls exists whatever the
// number of rows: each visible element is painted by dressing those
// controls with the element's values and letting them draw into an
// off-screen picture of the element's size, which is then copied opaque
// into the client area (a row's controls never draw over its neighbours).
// The table view it derives from supplies the breaks, the banners, the row
// background images, the grid pens and the headers pinned at the top; the
// looper supplies the row colours, the drawers and its controls.
#pragma once

#include <cstdint>

#include "gui/tablelogic/VueChampTable.h"

class CChampZoneRepeteeObj;
class IPeintre;

class CVueChampZR : public CVueChampTable {
public:
    explicit CVueChampZR(CChampZoneRepeteeObj* pclZR);
    ~CVueChampZR() override;

    // ---- Overrides, in slot order ----
    void vDessinNonClient(const CInfoDessin& clDessin) override;
    // The client paint: the template's parameters saved, the pinned break
    // headers, every element the layout places, the part below the last
    // one erased, the parameters restored. A paint arriving during a paint
    // repaints the backgrounds only.
    void vDessinClientAt(const CInfoDessin& clDessin) override;
    void vOnSupprimeLigne(long nLigne) override;
    // One element at (x, y) with its height.
    void vAfficheLigne(long nLigne, CInfoDessin& clDessin, int nX, int nY, int nPremiereCol) override;
    // One element in the rectangle the layout gave it, then the rest of its
    // line erased when it is the last one.
    void vAfficheLigneDansLayout(long nLigne, CInfoDessin& clDessin, const tagRECT& rcLigne, int bDerniere) override;
    // Vertical separators inside breaks only in a multi-column looper.
    bool _vbDessinTraiSepVertRupture() override;

    // ---- The element paint ----
    // Paints the element at (x, y) over *pnHauteur; the height actually
    // used comes back there.
    void AfficheLigneZR(int64_t nLigne, CInfoDessin& clDessin, int nX, int nY, int* pnHauteur);
    // Backgrounds and breaks of the visible elements only.
    void _RedrawFondChamp(CInfoDessin& clDessin);
    // (0, 0, w, h) in the row's background colour; false when it has none.
    bool _bAfficheFondLigne(int64_t nLigne, CInfoDessin& clDessin, int nLargeur, int nHauteur);
    // The element's separators (the sizes in the element's own order) and
    // the same with a size given in screen order.
    void _DessinSeparateurHV(CInfoDessin& clDessin, int nLargeur, int nHauteur);
    void DessinSeparateurHEtV(CInfoDessin& clDessin, const tagSIZE& stTaille);
    // The left separator of a centred layout's first column.
    void _DessinSeparateurHAvec1erColSiCentre(CInfoDessin& clDessin, int64_t nLigne, const tagRECT& rc);
    // Erasing with the looper's background colour.
    void _EffaceFinLigneDansLayout(int64_t nLigne, CInfoDessin& clDessin, const tagRECT& rc);
    void _EffacePartieDroite(CInfoDessin& clDessin, int nX, int nY, int nLargeur);
    void _EffacePartieSousDerniereLigne(CInfoDessin& clDessin, int nOption);
    // The breaks of one element of a multi-column layout.
    void _AfficheRupturesSiPresent(int64_t nLigne, CInfoDessin& clDessin);
    // The row's display code at first paint; its answer decides.
    bool _bExecuteAffichageDeLigneAu1erPaint(int64_t nLigne);

    // The scale the element's off-screen picture is drawn at (1: none).
    double dGetEchelleDessinPeintre() const { return m_dEchelle; }
    void SetEchelleDessinPeintre(double d) { m_dEchelle = d > 0 ? d : 1.0; }
    bool bDessinEnCoursZR() const { return m_bDessinEnCoursZR != 0; }

protected:
    CChampZoneRepeteeObj* _pclGetZR() const;
    // The row the live controls of the support window show (-1 none).
    virtual int64_t _vnGetLigneSousSupport();
    // Every element's off-screen painter once it is composed, before it is
    // copied into place.
    virtual void _vOnElementCompose(int64_t, IPeintre*) {}

private:
    void _PeintElement(int64_t nLigne, CInfoDessin& clMemoire, int nW, int nH, int nHautRupture, bool bFondSaute,
                       bool bSelection, bool bSurvol, bool bAvecModele);
    int32_t m_bDessinEnCoursZR = 0;
    double m_dEchelle = 1.0;
};
