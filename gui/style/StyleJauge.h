// The progress-bar style: the look of a progress bar in its bar and dial
// kinds, and of the gauge columns of tables. The gauge frame, the background
// and bar image styles, the value text's caption, the bar colours and
// gradient, the nine-image decorations of bar and background, and a block of
// dial parameters (angles, graduations, needle, centre, LCD segments, dial
// images and frame). Its record follows the base style record (version 23
// written; every version read, a first word of 15 or less being the oldest
// form without version). Whether the control it is bound to is a dial comes
// through a hook that the window part installs.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/gdi/StyleImage.h"
#include "base/platform/WinGDI.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/ImagePourProp.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/Style.h"

class CFenCommun;
class CKVBuffer;
struct CLogFont96;

class CStyleJauge : public CStyle {
public:
    // What the style asks of the control it is bound to: whether it is a
    // dial (its vbEstJaugeCirculaire). The window part installs it, since
    // this folder cannot see the control's class; without it no control is
    // a dial. The caller keeps the record alive.
    struct STCrochetsJauge {
        bool (*pfnEstJaugeCirculaire)(CFenCommun*);
    };
    static void s_SetCrochetsJauge(const STCrochetsJauge* pst);
    static const STCrochetsJauge* s_pstGetCrochetsJauge();

    static constexpr uint32_t nVERSION = 23;
    // A first word of 15 or less is the stored value of the oldest form.
    static constexpr uint32_t nMOT_MAX_SANS_VERSION = 15;
    // The centre-circle factor of a record that predates it, and what it is
    // taken for.
    static constexpr double dFACTEUR_RAYON_CENTRE_ABSENT = -123.0;
    static constexpr double dFACTEUR_RAYON_CENTRE_DEFAUT = 0.1;
    // The display mode of the dial background and overlay images.
    static constexpr int32_t nMODE_IMAGE_CADRAN = 0x200006;

    // The defaults of every field; the caption frame has frame style 1.
    explicit CStyleJauge(IContextePolice* piContexte = nullptr);
    CStyleJauge(const CStyleJauge&) = delete;
    // CopieFrom.
    CStyleJauge& operator=(const CStyleJauge& cl);
    // Releases both image styles.
    ~CStyleJauge() override;

    // ---- Virtual operations of the base, replaced ----
    // The base binding; remembers the control; the four dial images load
    // through it, and the dial background's last word becomes 1.
    void Init(CFenCommun* pclChamp) override;
    // The base unbinding; the control and the dial images' window forgotten.
    void vLibereChamp() override;
    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The base's count, plus this object's size unless bit 0 of the flags is set.
    int vnGetTailleStylePourDump(unsigned nFlags) override;
    // The base's frames, then the gauge frame, then the dial frame.
    void vVisiteToutCadre(IVisiteurCadre* piVisiteur) override;
    // The text caption, then the graduation caption.
    void _vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) override;

    // The items listed for CopieFrom; not the needle image nor the two
    // nine-image decorations (nor their flags). A centre-circle factor that
    // marks an old record is copied as 0.1.
    void CopieFrom(const CStyleJauge& cl);

    // ---- Bar ----
    int32_t nGetValeurStockee() const { return m_nValeurStockee; }
    void SetValeurStockee(int32_t n) { m_nValeurStockee = n; }
    // The interfaces answered with one reference.
    ICadre* PIGetCadreJauge();
    IStyleImage* PIGetStyleImageFond();
    IStyleImage* PIGetStyleImageCurseur();
    CCadre& clGetCadreJauge() { return m_clCadreJauge; }
    const CCadre& clGetCadreJauge() const { return m_clCadreJauge; }
    CStyleImage& clGetStyleImageFond() { return *m_pclStyleImageFond; }
    const CStyleImage& clGetStyleImageFond() const { return *m_pclStyleImageFond; }
    CStyleImage& clGetStyleImageCurseur() { return *m_pclStyleImageCurseur; }
    const CStyleImage& clGetStyleImageCurseur() const { return *m_pclStyleImageCurseur; }
    CLibelle& clGetLibelleTexte() { return m_clLibelleTexte; }
    const CLibelle& clGetLibelleTexte() const { return m_clLibelleTexte; }
    // The text caption's and the graduation caption's font.
    void SetPoliceLibelle(const CLogFont96& st);
    // The text caption's font only.
    void SetPoliceLibelle(const tagLOGFONTW& st);
    void GetPoliceLibelle(tagLOGFONTW* pst) const;
    void GetPoliceLibelle96(CLogFont96* pst) const;
    bool bGetTexteSurJauge() const { return m_bTexteSurJauge != 0; }
    void SetTexteSurJauge(bool b) { m_bTexteSurJauge = b; }
    bool bGetInverseTexte() const { return m_bInverseTexte != 0; }
    void SetInverseTexte(bool b) { m_bInverseTexte = b; }
    void SetDegrade(bool b) { m_bDegrade = b; }
    bool bGetDegrade() const { return m_bDegrade != 0; }
    // The gradient's interface with one reference.
    IFondDegrade* piGetFondDegrade();
    CFondDegrade& clGetFondDegrade() { return m_clFondDegrade; }
    const CFondDegrade& clGetFondDegrade() const { return m_clFondDegrade; }
    bool bGetFondu() const { return m_bFondu != 0; }
    void SetFondu(bool b) { m_bFondu = b; }
    CCouleur clGetCouleurFondu() const { return m_clCouleurFondu; }
    void SetCouleurFondu(CCouleur cl) { m_clCouleurFondu = cl; }
    // Bar, negative-bar and origin colours; a null target is skipped.
    void GetCouleurJauge(CCouleur* pclJauge, CCouleur* pclNegatif, CCouleur* pclOrigine) const;
    void SetCouleurJauge(CCouleur clJauge, CCouleur clNegatif, CCouleur clOrigine);
    CCouleur clGetCouleurJauge() const { return m_clCouleurJauge; }
    CCouleur clGetCouleurJaugeNeg() const { return m_clCouleurJaugeNeg; }
    CCouleur clGetCouleurOrigine() const { return m_clCouleurOrigine; }
    // The nine-image decorations of bar and background, with one reference.
    IDecor9Images* piGet9ImagesJaugeBarre();
    IDecor9Images* piGet9ImagesJaugeBarreFond();
    bool bGet9ImagesJaugeBarre() const { return m_b9ImagesBarre != 0; }
    void Set9ImagesJaugeBarre(bool b) { m_b9ImagesBarre = b; }
    bool bGet9ImagesJaugeBarreFond() const { return m_b9ImagesFond != 0; }
    void Set9ImagesJaugeBarreFond(bool b) { m_b9ImagesFond = b; }
    CDecor9Images& clGet9ImagesJaugeBarre() { return m_cl9ImagesBarre; }
    CDecor9Images& clGet9ImagesJaugeBarreFond() { return m_cl9ImagesFond; }

    // The control set by Init (null before and after vLibereChamp).
    CFenCommun* pclGetChampJauge() const { return m_pclChamp; }

    // ---- Dial ----
    double dGetAngleMin() const { return m_dAngleMin; }
    double dGetAngleMax() const { return m_dAngleMax; }
    void SetAngles(double dMin, double dMax) { m_dAngleMin = dMin, m_dAngleMax = dMax; }
    int32_t nGetFormeAiguille() const { return m_nFormeAiguille; }
    void SetFormeAiguille(int32_t n) { m_nFormeAiguille = n; }
    bool bGetReliefAiguille() const { return m_bReliefAiguille != 0; }
    void SetReliefAiguille(bool b) { m_bReliefAiguille = b; }
    uint32_t nGetFlagsGraduation() const { return m_nFlagsGraduation; }
    void SetFlagsGraduation(uint32_t n) { m_nFlagsGraduation = n; }
    CLibelle& clGetLibelleGraduation() { return m_clLibelleGraduation; }
    const CLibelle& clGetLibelleGraduation() const { return m_clLibelleGraduation; }
    CCouleur clGetCouleurGraduation() const { return m_clCouleurGraduation; }
    void SetCouleurGraduation(CCouleur cl) { m_clCouleurGraduation = cl; }
    CCouleur clGetCouleurGraduationSecondaire() const { return m_clCouleurGraduation2; }
    void SetCouleurGraduationSecondaire(CCouleur cl) { m_clCouleurGraduation2 = cl; }
    CCouleur clGetCouleurAiguille() const { return m_clCouleurAiguille; }
    void SetCouleurAiguille(CCouleur cl) { m_clCouleurAiguille = cl; }
    CCouleur clGetCouleurCentre() const { return m_clCouleurCentre; }
    void SetCouleurCentre(CCouleur cl) { m_clCouleurCentre = cl; }
    int32_t nGetLargeurAiguille() const { return m_nLargeurAiguille; }
    void SetLargeurAiguille(int32_t n) { m_nLargeurAiguille = n; }
    // The LCD gradient's interface with one reference.
    IFondDegrade* piGetDegradeLCD();
    CFondDegrade& clGetDegradeLCD() { return m_clDegradeLCD; }
    const CFondDegrade& clGetDegradeLCD() const { return m_clDegradeLCD; }
    double dGetCoefLongueurAiguille() const { return m_dCoefAiguille; }
    void SetCoefLongueurAiguille(double d) { m_dCoefAiguille = d; }
    double dGetCoefQueue() const { return m_dCoefQueue; }
    void SetCoefQueue(double d) { m_dCoefQueue = d; }
    double dGetCoefRayonGraduation() const { return m_dCoefRayonGraduation; }
    void SetCoefRayonGraduation(double d) { m_dCoefRayonGraduation = d; }
    int32_t nGetRayonCentreAncien() const { return m_nRayonCentreAncien; }
    void SetRayonCentreAncien(int32_t n) { m_nRayonCentreAncien = n; }
    // The centre-circle factor, 0.1 while it holds the old record's marker.
    double dGetFacteurRayonCentre() const;
    // As stored: the marker -123.0 for a record that predates the factor.
    double dGetFacteurRayonCentreLu() const { return m_dFacteurRayonCentre; }
    void SetFacteurRayonCentre(double d) { m_dFacteurRayonCentre = d; }
    CImagePourProp& clGetImageCentre() { return m_clImageCentre; }
    CImagePourProp& clGetImageFondCadran() { return m_clImageFondCadran; }
    CImagePourProp& clGetImageSurCadran() { return m_clImageSurCadran; }
    CImagePourProp& clGetImageAiguille() { return m_clImageAiguille; }
    const CImagePourProp& clGetImageCentre() const { return m_clImageCentre; }
    const CImagePourProp& clGetImageFondCadran() const { return m_clImageFondCadran; }
    const CImagePourProp& clGetImageSurCadran() const { return m_clImageSurCadran; }
    const CImagePourProp& clGetImageAiguille() const { return m_clImageAiguille; }
    CCadre& clGetCadreCadran() { return m_clCadreCadran; }
    const CCadre& clGetCadreCadran() const { return m_clCadreCadran; }
    // Thousandths of the width and of the height.
    int32_t nGetCentreX() const { return m_nCentreX; }
    int32_t nGetCentreY() const { return m_nCentreY; }
    void SetCentre(int32_t nX, int32_t nY) { m_nCentreX = nX, m_nCentreY = nY; }
    double dGetCoefSegmentLCD() const { return m_dCoefSegmentLCD; }
    void SetCoefSegmentLCD(double d) { m_dCoefSegmentLCD = d; }

    // ---- The dial block of the record ----
    // The single word 0 when bound to a control that is not a dial and the
    // graduation font's word after its custom font number is set; else 1,
    // a size word (patched) and the dial fields.
    void SerializeParamCadran(CKVBuffer& clBuffer) const;
    // A first word 0: no block, the dial fields unchanged. Otherwise the
    // block as the record of version nVersion holds it (the centre-circle
    // factor from 20, the marker -123.0 before; the LCD segment coefficient
    // from 21); a non-zero size skips what a newer writer added. nDebut is
    // where the record began (for the error's byte counts).
    void DeserializeParamCadran(CKVBuffer& clBuffer, int32_t nVersion, size_t nDebut);

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CStyleJauge&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyleJauge&);
    bool _bEcritBlocCadranVide() const;

    int32_t m_nValeurStockee = 5;
    CCadre m_clCadreJauge;
    CStyleImageNew* m_pclStyleImageFond = nullptr;     // owned, counted
    CStyleImageNew* m_pclStyleImageCurseur = nullptr;  // owned, counted
    CLibelle m_clLibelleTexte;
    int32_t m_bTexteSurJauge = 0;
    int32_t m_bInverseTexte = 1;
    int32_t m_bDegrade = 0;
    CFondDegrade m_clFondDegrade;
    int32_t m_bFondu = 0;
    CCouleur m_clCouleurFondu;
    CCouleur m_clCouleurJauge;
    CCouleur m_clCouleurJaugeNeg;
    CCouleur m_clCouleurOrigine;
    CFenCommun* m_pclChamp = nullptr;  // not owned
    double m_dAngleMin = -225.0;
    double m_dAngleMax = 45.0;
    int32_t m_nFormeAiguille = 2;
    int32_t m_bReliefAiguille = 0;
    uint32_t m_nFlagsGraduation = 0x5003B;
    CLibelle m_clLibelleGraduation;
    CCouleur m_clCouleurGraduation;
    CCouleur m_clCouleurGraduation2;
    CCouleur m_clCouleurAiguille;
    CCouleur m_clCouleurCentre;
    int32_t m_nLargeurAiguille = 5;
    CFondDegrade m_clDegradeLCD;
    double m_dCoefAiguille = 0.85;
    double m_dCoefQueue = 0.15;
    double m_dCoefRayonGraduation = 0.9;
    int32_t m_nRayonCentreAncien = 0;
    double m_dFacteurRayonCentre = dFACTEUR_RAYON_CENTRE_DEFAUT;
    CImagePourProp m_clImageCentre;
    CImagePourProp m_clImageFondCadran;
    CImagePourProp m_clImageSurCadran;
    CImagePourProp m_clImageAiguille;
    CCadre m_clCadreCadran;
    int32_t m_nCentreX = 500;
    int32_t m_nCentreY = 500;
    double m_dCoefSegmentLCD = 0.065;
    int32_t m_b9ImagesBarre = 0;
    CDecor9Images m_cl9ImagesBarre;
    int32_t m_b9ImagesFond = 0;
    CDecor9Images m_cl9ImagesFond;
};

// The record, after the base record: u32 version 23, i32 stored value, the
// gauge frame, the background and bar image styles, the text caption's
// font; u32 size (from itself to the end of the sized part, patched); text
// over bar, invert text, gradient on (and the gradient when set), blend on,
// blend colour, the text caption's horizontal then vertical alignment, the
// dial block, bar decoration on (and the decoration), background decoration
// on (and the decoration); end of the sized part; the bar, negative-bar and
// origin colours.
//
// Reading: a first word of 15 or less is the stored value of the oldest form
// (frame, image styles, font, the three colours); 16 stops after the font
// and the colours; the sized part from 17, the alignments from 18, the dial
// block from 19, the bar decoration from 22, the background decoration from
// 23. No version is refused. A record cut short or a sized part overrun:
// 10011 with the reader at the buffer's end.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleJauge& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleJauge& clStyle);
