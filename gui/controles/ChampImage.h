// The image control (control type 8). The full control (its image, display
// modes, scroll bars, animation and record) is still to come; this class
// holds what its controller and the language's drawing surface use: the
// off-screen painter the drawing functions draw on, the alpha-layer flag of
// a drawing, the drawing surface currently pointed at the control, and the
// chart object bound to it.
#pragma once
#include <cstdint>

#include "gui/champ/Champ.h"

class CControleurGraphe;
class CDessinChampImage;
class IGraphe;
class IPeintre;

class CChampImage : public CChamp {
public:
    CChampImage();
    // Releases the off-screen painter and the chart object. (A drawing
    // surface pointed at the control holds a reference on it: none is left
    // here.)
    ~CChampImage() override;

    uint32_t dwGetId() override { return 8; }
    int nGetIDObjet() override { return 8; }
    int eGetFamille() override { return 1; }
    CChampImage* vpclCastToChampImage() override { return this; }
    // A plain dispatcher widget that hands its events to the controller.
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    // The Qt controller (type 3); none for another back end.
    CControleurBase* vpclCreateControleur(int nType) override;

    // ---- Drawing by the application ----
    // The painter the drawing functions draw on (not counted): the control's
    // off-screen painter, made at the control's size on first request; null
    // when the painter service is missing or the control has no size.
    // nDestination is the surface's flag asking for the control's painter.
    IPeintre* piGetPeintrePourDDebutDessin(int nDestination);
    // Releases the off-screen painter and redraws the control.
    void DestroyPeintreMemoire();
    IPeintre* piGetPeintreMemoire() const { return m_piPeintreMemoire; }
    // Whether the current drawing has an alpha layer.
    void SetAvecCoucheAlpha(bool b) { m_bAvecCoucheAlpha = b ? 1 : 0; }
    bool bAvecCoucheAlpha() const { return m_bAvecCoucheAlpha != 0; }
    // The drawing surface pointed at the control (not owned), null when none.
    void SetDessinEnCours(CDessinChampImage* pcl) { m_pclDessinEnCours = pcl; }
    CDessinChampImage* pclGetDessinEnCours() const { return m_pclDessinEnCours; }

    // ---- Chart ----
    // Binds a chart object to the control: the object that hands the
    // control's input to the chart holds a reference on it; null unbinds.
    void vSetInterfaceGraphe(IGraphe* piGraphe);
    CControleurGraphe* pclGetControleurGraphe() const { return m_pclControleurGraphe; }

private:
    IPeintre* m_piPeintreMemoire = nullptr;  // counted
    int32_t m_bAvecCoucheAlpha = 0;
    CDessinChampImage* m_pclDessinEnCours = nullptr;
    CControleurGraphe* m_pclControleurGraphe = nullptr;  // owned
};
