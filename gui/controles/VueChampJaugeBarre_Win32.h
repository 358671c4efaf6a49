// The view of a progress bar of kind 0 (CChampJauge): the style's gauge
// frame, a background image, the filled bar (plain, symmetric around the
// middle, coloured, gradient-filled or made of an image, plain or cut in
// nine parts) and the text with the formatted value. It is also the base of
// the dial view (VueChampJaugeCadran_Win32.h). It reads the control and its
// style (CStyleJauge) at every paint and keeps nothing of them but the
// client rectangle of the last paint.
#pragma once
#include <string>

#include "base/platform/WinGDI.h"
#include "gui/champ/VueChamp_QT.h"
#include "gui/fenetre/IVueChamp.h"

class CChampJauge;
class CInfoDessin;
class CLibelle;
struct CRectangle2D;
class CVueChampJaugeBarre_Win32;
class CVueChampJaugeCadran_Win32;

// The gauge views' face: an IVueChamp whose vpiGetVueChampJauge answers
// the view.
class IVueChampJauge : public IVueChamp {
protected:
    ~IVueChampJauge() = default;
};

class CVueChampJaugeBarre_Win32 : public CVueChamp_QT, public virtual IVueChampJauge {
public:
    // The mask of the text when the control gives none.
    static constexpr const wchar_t* MASQUE_DEFAUT = L"999,9 %";

    // The gauge may be null: the view then draws nothing.
    explicit CVueChampJaugeBarre_Win32(CChampJauge* pclJauge);

    // ---- Casts and fixed answers ----
    IVueChamp* vpiGetVueChamp() override { return static_cast<CVueChamp_QT*>(this); }
    IVueChampJauge* vpiGetVueChampJauge() override { return this; }
    bool vbDoubleBuffer() override { return true; }
    bool vbDessinAvecGDIPlus() override { return false; }
    bool vbAffichageQT() override { return false; }
    // The input mask (16) and the gauge text (165) change the look too.
    bool _vbPropVisuelle(EPropriete ePropriete) override;

    // ---- Virtual operations added, in slot order ----
    virtual CVueChampJaugeBarre_Win32* vpclGetVueChampJaugeBarre_Win32() { return this; }
    // Null here; the dial view answers itself.
    virtual CVueChampJaugeCadran_Win32* vpclGetVueChampJaugeCadran_Win32() { return nullptr; }
    // The bar keeps its right-to-left layout; the dial does not.
    virtual bool vbForceWsExLayoutRTL() { return true; }

    // ---- Drawing ----
    // The gauge frame (its inner rectangle becomes the client rectangle),
    // the background image, then the bar and the text in the client
    // rectangle. Nothing without a gauge or its style.
    void vDessinClientAt(const CInfoDessin& clDessin) override;

    // The client rectangle of the last paint (the gauge frame's inner
    // rectangle).
    const tagRECT& rGetRectClient() const { return m_rClient; }

    // The text the bar shows for the control's value (empty for none): the
    // value's share of the range formatted by the control's mask ("999,9 %"
    // when it has none) and put in place of "%1" in the gauge text. The
    // width reserved for it goes to *pnReserve when given (the caption's
    // measure, or four times its font height without a gauge text).
    std::wstring sTexteJauge(CInfoDessin& clInfo, const tagRECT& rClient, int* pnReserve);

protected:
    // The font height of a caption in pixels at its resolution.
    static int s_nHauteurPolice(const CLibelle& clLibelle);
    // The rectangle moved by the context's offset, for the painter.
    static CRectangle2D s_rPeintre(const CInfoDessin& clInfo, tagRECT r);

    CChampJauge* _pclGetJauge() const;
    // The gauge frame drawn; the client rectangle becomes its inner rectangle.
    void _DessineCadre(CInfoDessin& clInfo);
    // The background image: its nine-image decoration over the control's
    // client area, or the image in the gauge frame's inner rectangle.
    void _DessineFond(CInfoDessin& clInfo);

    tagRECT m_rClient{0, 0, 0, 0};

private:
    // The bar in r (plain or symmetric); the rectangle filled.
    tagRECT _DessineBarre(CInfoDessin& clInfo, const tagRECT& r);
    // Where the bar image is laid out when the bar fills b in r.
    tagRECT _rZoneImage(const tagRECT& r, const tagRECT& b, bool bSymetrique) const;
    // b filled with the bar image, the greyed colour, the gradient or the colour.
    void _Remplit(CInfoDessin& clInfo, const tagRECT& r, const tagRECT& b, bool bSymetrique);
    // The text over r, inverted over the filled part b when the style asks.
    void _DessineTexte(CInfoDessin& clInfo, const tagRECT& r, const tagRECT& b, const std::wstring& sTexte);
};
