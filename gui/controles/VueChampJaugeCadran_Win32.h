// The view of a progress bar of kind 1 (CChampJauge) as a circular dial:
// frame and background, an arc and graduations with their numbers, then
// either a needle pointing at the value (a polygon of the style's shape with
// its shadow, or the needle image turned through the image module
// "MainIMG") with its centre circle, or, in LCD mode, coloured segments from
// the minimum up to the value. Geometry comes from the control (centre,
// angles, needle coefficients) and from its style CStyleJauge. Angles are in
// degrees, 0 pointing right and growing clockwise on screen.
#pragma once
#include <cstdint>

#include "gui/controles/VueChampJaugeBarre_Win32.h"

class CStyleJauge;
struct CPoint2D;

class CVueChampJaugeCadran_Win32 : public CVueChampJaugeBarre_Win32 {
public:
    // The graduation flags of the style.
    static constexpr uint32_t GRAD_PRINCIPALES = 0x1;
    static constexpr uint32_t GRAD_SECONDAIRES = 0x2;
    static constexpr uint32_t GRAD_PRINCIPALES_LARGES = 0x4;
    static constexpr uint32_t GRAD_PRINCIPALES_LONGUES = 0x8;
    static constexpr uint32_t GRAD_ARCS = 0x10;
    static constexpr uint32_t GRAD_PRINCIPALES_FINES = 0x20;
    static constexpr uint32_t GRAD_LONGUEUR_FIXE = 0x40;
    static constexpr uint32_t GRAD_NOMBRES = 0x10000;
    static constexpr uint32_t GRAD_NOMBRES_EXTERIEURS = 0x20000;
    static constexpr uint32_t GRAD_NOMBRES_TOURNES = 0x40000;
    // The end of a needle shape.
    static constexpr double FIN_FORME = 666;

    explicit CVueChampJaugeCadran_Win32(CChampJauge* pclJauge);

    // ---- Fixed answers ----
    bool vbUtilisePeintre() override { return true; }
    bool vbDessinAvecGDIPlus() override { return true; }
    bool vbForceWsExLayoutRTL() override { return false; }
    CVueChampJaugeCadran_Win32* vpclGetVueChampJaugeCadran_Win32() override { return this; }

    // ---- Drawing modes, set by the control ----
    void SetModeDessinQueAiguille(int b) { m_bQueAiguille = b; }
    bool bGetModeDessinQueAiguille() const { return m_bQueAiguille != 0; }
    void SetModeDessinSansAiguille(int b) { m_bSansAiguille = b; }
    bool bGetModeDessinSansAiguille() const { return m_bSansAiguille != 0; }

    // LCD mode: frame, background, segments and graduations. Otherwise,
    // unless only the needle is asked for: frame, background and
    // graduations (and nothing more without the needle); then the needle
    // and its centre circle.
    void vDessinClientAt(const CInfoDessin& clDessin) override;

    // Whether both values put the needle's tip on the same pixel.
    bool bValeurMemeRendu(double dValeur1, double dValeur2);

    // ---- Geometry (exposed for the control and the tests) ----
    // The point at angle a and radius r around the control's centre.
    tagPOINT _stGetPointFromAngle(double dAngle, double dRayon);
    // The radius: the smaller client side, lowered to the room the centre
    // leaves towards each diagonal that lies on the dial.
    double _dGetRayonMax();
    // The main step of the graduations for the control's range.
    double dGetPasPrincipal();
    // The step of the LCD segments: the main step / 5, halved for each of
    // the widths 64, 128 and 256 the control is wider than.
    double dGetPasLCD();
    // The shape of the style's needle: (u, v) pairs ended by u = 666.
    static const double* s_pdGetFormeAiguille(int nForme);

private:
    CStyleJauge& _clStyle() const;
    // The client rectangle from the gauge frame (outside a paint too).
    const tagRECT& _rCalculeRectClient();
    double _dCoefTexte(double dRayon);
    double _dCoefGraduation(double dRayon);
    int _nLongueurBase(double dRayon);
    int _nLongueurPrincipale(double dRayon);
    double _dCoefRayonNombre(double dRayon, int nHauteur);
    void _DrawUneGraduation(CInfoDessin& clInfo, double dAngle, int nLargeur, int nLongueur, uint32_t nCouleur,
                            double dRayon);
    void _DrawArc(CInfoDessin& clInfo, double dRayonArc, double dAngleDe, double dAngleA, uint32_t nCouleur);
    void _DrawGraduation(CInfoDessin& clInfo);
    void _DrawTexteUnGraduation(CInfoDessin& clInfo, double dValeur, double dRayon);
    void _DrawBitmapFond(CInfoDessin& clInfo);
    void _DrawAiguilleJauge(CInfoDessin& clInfo);
    // The needle image turned by the angle and centred on the dial; false
    // (nothing drawn) without the image or the image module.
    bool _bDrawAiguilleJaugeImage(CInfoDessin& clInfo, double dAngle);
    // A shape laid along the needle at the angle, in painter coordinates.
    int _nPointsForme(const CInfoDessin& clInfo, const double* pdForme, double dAngle, double dLongueur,
                      double dQueue, CPoint2D* pPoints, int nMax);
    void _DrawFormaAiguilleAtAngle(CInfoDessin& clInfo, double dAngle, double dLongueur, double dQueue,
                                   uint32_t nCouleur, uint8_t nOpacite);
    void _DrawCercleCentreAiguille(CInfoDessin& clInfo, double dRayon);
    void _DrawLCD(CInfoDessin& clInfo);

    int32_t m_bQueAiguille = 0;
    int32_t m_bSansAiguille = 0;
};
