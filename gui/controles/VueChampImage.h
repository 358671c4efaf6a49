// The view of the image control: its picture (still, animated or cut in
// nine parts), the off-screen images the language's drawing functions paint
// into, a graphic-string text over the picture, a picture animated by state,
// and, for a control that carries a chart, a cached bitmap of that chart.
// It is also the base of the chart view.
#pragma once
#include <cstdint>

#include "base/platform/WinApi.h"
#include "gui/champ/VueChamp_QT.h"

class CChampImage;
class CInfoDessin;
class IGraphe;
class IPeintre;

// What an image control asks of its view.
class IVueChampImage {
public:
    // Draws the control's picture at (x, y) of the client area; a width or
    // height above 0 replaces the client area's.
    virtual void DrawImage(const CInfoDessin& clDessin, int nX, int nY, int nLargeur, int nHauteur) = 0;
    // The chart cache painter with one more reference, or null.
    virtual IPeintre* vpiGetCacheGraphe() = 0;
    // Called after the chart drew itself into the cache.
    virtual void _vApresDessinGraphe() = 0;
    // The cached chart is out of date: rebuilt at the next paint.
    virtual void vInvalidateCacheGraphe() = 0;

protected:
    ~IVueChampImage() = default;
};

class CVueChampImage : public CVueChamp_QT, public virtual IVueChampImage {
public:
    explicit CVueChampImage(CChamp* pclChamp);
    ~CVueChampImage() override;
    CVueChampImage(const CVueChampImage&) = delete;
    CVueChampImage& operator=(const CVueChampImage&) = delete;

    bool vbAffichageQT() override { return false; }
    IVueChampImage* vpiGetVueChampImage() override { return this; }
    void vDessinClientAt(const CInfoDessin& clDessin) override;

    void DrawImage(const CInfoDessin& clDessin, int nX, int nY, int nLargeur, int nHauteur) override;
    IPeintre* vpiGetCacheGraphe() override;
    void _vApresDessinGraphe() override {}
    void vInvalidateCacheGraphe() override { m_bCacheValide = 0; }

    bool bCacheGrapheValide() const { return m_bCacheValide != 0; }
    // The size of the cache painter (0 x 0 without cache).
    tagSIZE stGetTailleCacheGraphe() const { return m_stTailleCache; }
    // The painter the chart draws into, with one more reference: the cache
    // being built by a paint, or outside a paint a new cache with the
    // control's look; null when no cache can be made. LibereDessinGraphe
    // gives it back (the cache drawn outside a paint is then the one shown).
    IPeintre* piGetPeintreDessinGraphe();
    void LibereDessinGraphe(IPeintre* pi);
    bool bDessinGrapheEnCours() const { return m_bDessinGrapheEnCours != 0; }

protected:
    CChampImage* _pclGetChampImage() const;
    // The chart drawer of the control: its chart holder's, else the one the
    // control answers; null for a control that draws no chart.
    static IGraphe* _spiGetGraphe(CChampImage* pclChamp);
    // The control's look (without the chart): state animation, off-screen
    // images, picture and graphic-string text.
    void _DessinChampImage(CInfoDessin& clDessin);
    void _ConstruitCacheGraphe();
    // A new cache at the control's size with its background and look,
    // without the chart; false when no cache can be made.
    bool _bPrepareCacheGraphe();
    void _CopieCacheGraphe(CInfoDessin& clDessin);

    IPeintre* m_piCacheGraphe = nullptr;  // owned
    int32_t m_bCacheValide = 0;
    int32_t m_bDessinGrapheEnCours = 0;  // a paint has the chart draw into the cache
    int32_t m_bDessinHorsPeinture = 0;   // the chart draws into the cache outside a paint
    tagSIZE m_stTailleCache = {0, 0};
};
