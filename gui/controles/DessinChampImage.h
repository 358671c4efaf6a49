// The drawing surface of an image control (CDessinChampImage): what the
// language's drawing functions draw through once a drawing was started on
// an image control. The application object owns one. It draws on the image
// control's off-screen painter (or on an external painter handed to it),
// and has the control repaint after each request.
#pragma once
#include <cstdint>

#include "gui/draw/DessinDC.h"

class CChampImage;
class IPeintre;

// The surface as other parts of the module hold it. Slot order is fixed.
class IDessinChampImage {
public:
    virtual void vAddRef() = 0;
    virtual void vRelease() = 0;
    // Draw into this painter instead of an image control, until FinDessin.
    virtual void vDebutDessinPeintreExterne(IPeintre* piPeintre) = 0;
    // Ends the drawing; with bLibereMemoire the image control's off-screen
    // painter is destroyed.
    virtual void FinDessin(int bLibereMemoire) = 0;
    virtual bool bDessinEnCours() = 0;

protected:
    ~IDessinChampImage() = default;
};

// The description of an image control's pixel buffer.
struct STDescriptionBitmap {
    int32_t nLargeur = 0;
    int32_t nHauteur = 0;
    int32_t nLongueurLigne = 0;  // bytes per row
    int32_t nBitsParPixel = 0;
};

class CDessinChampImage : public CDessinDC, public IDessinChampImage {
public:
    CDessinChampImage() = default;
    // Ends the drawing with the memory painter freed; the base then
    // releases the current font.
    ~CDessinChampImage() override;

    // ---- Start and end ----
    // Points the surface at an image control: holds it, stores the alpha
    // flag into it and registers as its current drawing. A drawing still in
    // progress is ended first (its memory painter kept).
    void DebutDessin(CChampImage* pclImage, bool bCoucheAlpha);
    void vDebutDessinPeintreExterne(IPeintre* piPeintre) override;
    // A native device of another platform: nothing here.
    void DebutDessinDCExterne(void* /*pDC*/) {}
    void FinDessin(int bLibereMemoire) override;

    // ---- What the drawing requests ask ----
    bool bDessinEnCours() override { return m_piPeintreExterne != nullptr || m_pclImage != nullptr; }
    // Whether that image control is the one drawn into.
    bool bDessinEnCours(const CChampImage* pclImage) const { return pclImage && pclImage == m_pclImage; }
    // The external painter, else the image control's drawing painter; the
    // current pen, brush and font selected on it.
    IPeintre* vpiGetPeintre() override;
    // The image control's alpha-layer flag (false without one).
    bool vbAvecCoucheAlpha() override;
    // The image control repaints.
    void _vFinDeTrace() override;

    // The alternate flag takes bit 0x100 of the mode; with it the drawing
    // mode is the rest, or 13 for a rest of 0; without it the value.
    void ChangeMode(int nMode);

    // ---- The image control's pixel buffer ----
    // Held as the image control gives it (not owned).
    void SetBufferPixel(void* pBuffer, const STDescriptionBitmap& stBitmap);
    // The device changed: the buffer is forgotten.
    void onDCChange() { _OublieBuffer(); }
    // The buffer and its description when one is held, else false.
    bool bGetBufferPixel(void** ppBuffer, STDescriptionBitmap* pstBitmap) const;

    // The surface belongs to the application object: no counting.
    void vAddRef() override {}
    void vRelease() override {}

    CChampImage* pclGetImage() const { return m_pclImage; }
    IPeintre* piGetPeintreExterne() const { return m_piPeintreExterne; }

private:
    void _OublieBuffer() {
        m_pBufferPixel = nullptr;
        m_stBitmap = STDescriptionBitmap{};
    }

    CChampImage* m_pclImage = nullptr;        // counted
    IPeintre* m_piPeintreExterne = nullptr;   // counted
    void* m_pBufferPixel = nullptr;           // the image control's, not owned
    STDescriptionBitmap m_stBitmap;
    // Passed to the image control when asking for its painter.
    int32_t m_nDemandePeintreChamp = 0;
};

// The application object's surface: made with it and destroyed with it
// (gui/application/Exe.cpp reaches these as weak symbols).
CDessinChampImage* OBJ_pclCreeDessinChampImage();
void OBJ_DetruitDessinChampImage(CDessinChampImage* pcl);
