// The object through which an image or chart control hands its input to
// the chart drawn in it (CControleurGraphe). Made by the control when a chart
// object is bound to it (CChampImage::vSetInterfaceGraphe); it holds one
// reference on the chart through the chart's own counting.
#pragma once
#include <cstdint>

#include "base/abi/IGraphe.h"
#include "base/objects/Objet.h"

class CChampImage;
class QWidget;

class CControleurGraphe : public CObjet {
public:
    // Takes a reference on the chart (none for null).
    CControleurGraphe(QWidget* pWidget, IGraphe* piGraphe, CChampImage* pclChamp);
    // Gives the reference on the chart back.
    ~CControleurGraphe() override;
    CControleurGraphe(const CControleurGraphe&) = delete;
    CControleurGraphe& operator=(const CControleurGraphe&) = delete;

    // Replaces the chart: the new one is taken before the old one is given
    // back, so that setting the same chart again keeps it alive.
    void SetGraphe(IGraphe* piGraphe);
    IGraphe* piGetGraphe() const { return m_piGraphe; }
    QWidget* pGetWidget() const { return m_pWidget; }
    CChampImage* pclGetChamp() const { return m_pclChamp; }

private:
    QWidget* m_pWidget;        // the control's native window, not owned
    IGraphe* m_piGraphe;       // counted through AddRefGrf / dwReleaseGrf
    CChampImage* m_pclChamp;   // the control, which owns this object
};
