// The style of the check box and of the radio buttons, and the look of
// check-box columns in tables: the check-mark style, the box frame and its
// colours, the option caption, a frame and caption for the selected option,
// the image zone's width and indent, a band image (the animated highlight)
// and further settings those controls keep. Its record follows the base
// style record and starts its own part with two bytes (version 24 written,
// then the check-mark style); records of older writers start with the
// check-mark style alone.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/gdi/StyleImage.h"
#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/Style.h"

class CKVBuffer;

// The check-mark style, stored as one byte in the record.
using STYLE_COCHE = int32_t;

class CStyleInterrupteur : public CStyle {
public:
    static constexpr uint8_t nVERSION = 24;
    // A first byte of 15 or less other than 10 is the check-mark style of a
    // record without version byte (version 0).
    static constexpr uint8_t nOCTET_MAX_SANS_VERSION = 15;
    // The image zone width given to records that do not carry it.
    static constexpr int32_t nLARGEUR_ZONE_IMAGE_DEFAUT = 64;

    explicit CStyleInterrupteur(IContextePolice* piContexte = nullptr);
    CStyleInterrupteur(const CStyleInterrupteur&) = delete;
    // The base part (name, XP-theme flag), the check-mark style, the first
    // flag, the selection caption and the selection frame.
    CStyleInterrupteur& operator=(const CStyleInterrupteur& cl);
    ~CStyleInterrupteur() override;

    // What a table column takes from the table's check-box style: the
    // check-mark style, mark colour, box background, light and dark
    // colours and the image name.
    void CopiePourColonne(const CStyleInterrupteur& cl);

    // ---- Virtual operations of the base, replaced ----
    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The base's count with flag 1 (plus the image name), and this object's
    // size unless bit 0 of the flags is set.
    int vnGetTailleStylePourDump(unsigned nFlags) override;
    // The base's frames, then the box frame and the selection frame.
    void vVisiteToutCadre(IVisiteurCadre* piVisiteur) override;
    // The option caption, then the selection caption.
    void _vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) override;

    // ---- Check mark and box ----
    void SetStyleCoche(STYLE_COCHE e) { m_eStyleCoche = e; }
    STYLE_COCHE eGetStyleCoche() const { return m_eStyleCoche; }
    CCadre& clGetCadreInterne() { return m_clCadreInterne; }
    const CCadre& clGetCadreInterne() const { return m_clCadreInterne; }
    // The box frame's interface with one reference.
    ICadre* pIGetCadreInterne();
    void SetCouleurCoche(CCouleur cl) { m_clCouleurCoche = cl; }
    CCouleur clGetCouleurCoche() const { return m_clCouleurCoche; }
    void SetCouleurFondCase(CCouleur cl) { m_clFondCase = cl; }
    CCouleur clGetCouleurFondCase() const { return m_clFondCase; }
    void SetCouleurClair(CCouleur cl) { m_clClair = cl; }
    CCouleur clGetCouleurClair() const { return m_clClair; }
    void SetCouleurFonce(CCouleur cl) { m_clFonce = cl; }
    CCouleur clGetCouleurFonce() const { return m_clFonce; }
    uint32_t dwGetFlag1() const { return m_dwFlag1; }
    void SetFlag1(uint32_t dw) { m_dwFlag1 = dw; }

    // ---- Captions ----
    CLibelle& clGetLibelleOption() { return m_clLibelleOption; }
    const CLibelle& clGetLibelleOption() const { return m_clLibelleOption; }
    // The option caption's interface (no reference added).
    ILibelle* pIGetLibelleOption() { return m_clLibelleOption.piGetAgregat(); }

    // ---- Selected option ----
    CCadre& clGetCadreSelection() { return m_clCadreSelection; }
    const CCadre& clGetCadreSelection() const { return m_clCadreSelection; }
    CLibelle& clGetLibelleSelection() { return m_clLibelleSelection; }
    const CLibelle& clGetLibelleSelection() const { return m_clLibelleSelection; }

    // ---- Image zone (product units; the API forms in pixels) ----
    // The four settings the record carries; 2 is the image zone width and
    // 3 the image indent.
    int32_t nGetReglage(int i) const { return m_anReglages[i]; }
    void SetReglage(int i, int32_t n) { m_anReglages[i] = n; }
    int32_t nGetLargeurZoneImage() const { return m_anReglages[2]; }
    void SetLargeurZoneImage(int32_t n) { m_anReglages[2] = n; }
    int32_t nGetRetraitImage() const { return m_anReglages[3]; }
    void SetRetraitImage(int32_t n) { m_anReglages[3] = n; }
    // Through the bound control's conversion (unchanged without one).
    int nGetLargeurZoneImageAPI() const { return nConvertKVVersAPI(m_anReglages[2]); }
    int nGetRetraitImageAPI() const { return nConvertKVVersAPI(m_anReglages[3]); }

    // ---- Band (animated highlight) ----
    CStyleImageLocal& clGetStyleImageBandeau() { return m_clStyleImageBandeau; }
    const CStyleImageLocal& clGetStyleImageBandeau() const { return m_clStyleImageBandeau; }
    void SetCouleurBandeau(CCouleur cl) { m_clCouleurBandeau = cl; }
    CCouleur clGetCouleurBandeau() const { return m_clCouleurBandeau; }
    // Below 1 becomes 1.
    void SetNbEtapeAnimationBandeau(int32_t n) { m_nNbEtapeBandeau = n < 1 ? 1 : n; }
    int32_t nGetNbEtapeAnimationBandeau() const { return m_nNbEtapeBandeau; }

    // ---- Image and the further settings the record carries ----
    void SetNomImage(const wchar_t* psz) { m_sImage = psz ? psz : L""; }
    const wchar_t* pszGetNomImage() const { return m_sImage.pszGet() ? m_sImage.pszGet() : L""; }
    void SetCouleur2(CCouleur cl) { m_clCouleur2 = cl; }
    CCouleur clGetCouleur2() const { return m_clCouleur2; }
    const tagRECT& rGetRectReglage() const { return m_rReglage; }
    void SetRectReglage(const tagRECT& r) { m_rReglage = r; }
    int32_t nGetReglage2(int i) const { return m_anReglages2[i]; }
    void SetReglage2(int i, int32_t n) { m_anReglages2[i] = n; }
    CCouleur clGetCouleurNonDefinie() const { return m_clNonDefinie; }
    int32_t nGetDernierReglage() const { return m_nDernierReglage; }
    void SetDernierReglage(int32_t n) { m_nDernierReglage = n; }

    // ---- Option layout settings (held in memory, not in the record) ----
    // Option margins, product units: 0 left, 1 top, 2 right, 3 bottom.
    int32_t nGetMargeOption(int i) const { return m_anMargesOption[i & 3]; }
    void SetMargeOption(int i, int32_t n) { m_anMargesOption[i & 3] = n; }
    // Check vertical alignment: 0 top with the caption's shift, 1 centred, 2 bottom.
    int32_t nGetCadrageVCoche() const { return m_nCadrageVCoche; }
    void SetCadrageVCoche(int32_t n) { m_nCadrageVCoche = n; }
    // Caption vertical alignment in the option: 0 top, 1 centred, 2 bottom.
    int32_t nGetCadrageVLibelle() const { return m_nCadrageVLibelle; }
    void SetCadrageVLibelle(int32_t n) { m_nCadrageVLibelle = n; }
    bool bGetCocheADroite() const { return m_bCocheADroite; }
    void SetCocheADroite(bool b) { m_bCocheADroite = b; }
    // Between the caption and the secondary caption (screen units).
    int32_t nGetMargeSousLibelle() const { return m_nMargeSousLibelle; }
    void SetMargeSousLibelle(int32_t n) { m_nMargeSousLibelle = n; }
    // With the pictogram look, the check mark is drawn as well.
    bool bGetCocheAvecPicto() const { return m_bCocheAvecPicto; }
    void SetCocheAvecPicto(bool b) { m_bCocheAvecPicto = b; }
    // Caption colours of a checked option with the pictogram look; the
    // second (secondary caption) automatic means the first.
    CCouleur clGetCouleurCochee(int i) const { return i ? m_clCouleurCochee2 : m_clCouleurCochee1; }
    void SetCouleurCochee(int i, CCouleur cl) { (i ? m_clCouleurCochee2 : m_clCouleurCochee1) = cl; }
    CLibelle& clGetLibelleSousOption() { return m_clLibelleSousOption; }

    // The version of the own part last read (0 for a record without version
    // byte; -1 before any reading).
    int32_t nGetVersionInterrupteurLue() const { return m_nVersionLueInterrupteur; }

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CStyleInterrupteur&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyleInterrupteur&);

    STYLE_COCHE m_eStyleCoche = 3;
    CCadre m_clCadreInterne;
    CCouleur m_clCouleurCoche = CCouleur::SysTexte;
    CCouleur m_clFondCase = CCouleur::SysFondFenetre;
    CLibelle m_clLibelleOption;
    CCouleur m_clClair = CCouleur::Sys3DClair;
    CCouleur m_clFonce = CCouleur::Sys3DFonce;
    uint32_t m_dwFlag1 = 1;
    CCadre m_clCadreSelection;
    CLibelle m_clLibelleSelection;
    int32_t m_anReglages[4] = {0, 0, 0, 0};
    CStyleImageLocal m_clStyleImageBandeau;
    CCouleur m_clCouleurBandeau = CCouleur::SysSelectedText;
    int32_t m_nNbEtapeBandeau = 1;
    CTString m_sImage;
    CCouleur m_clCouleur2 = CCouleur::Automatique;
    tagRECT m_rReglage = {0, 0, 0, 0};
    int32_t m_anReglages2[2] = {0, 2};
    CCouleur m_clNonDefinie = CCouleur(COULEUR_INDEFINIE);  // not stored
    int32_t m_nDernierReglage = 0;
    int32_t m_nVersionLueInterrupteur = -1;
    // ---- Option layout settings (held in memory, not in the record) ----
    int32_t m_anMargesOption[4] = {0, 0, 0, 0};
    int32_t m_nCadrageVCoche = 0;
    int32_t m_nCadrageVLibelle = 0;
    bool m_bCocheADroite = false;
    int32_t m_nMargeSousLibelle = 0;
    bool m_bCocheAvecPicto = true;
    CCouleur m_clCouleurCochee1 = CCouleur(0xFFFFFFFFu);
    CCouleur m_clCouleurCochee2 = CCouleur::Automatique;
    CLibelle m_clLibelleSousOption;
};

// The record, after the base record: one byte version 24, one byte the
// check-mark style, the box frame, the mark colour, the box background,
// the option caption, the light and dark colours, u32 first flag, u32 tail
// size (from itself to the end, patched), the selection frame and caption,
// the four settings, the band image style, i32 band animation steps, the
// band colour, the image name, the second colour, the rectangle (four
// i32), the two settings and the last setting.
//
// Reading: a first byte of 15 or less other than 10 is the check-mark style
// of a version-0 record (the box, its colours and the option caption); the
// image zone width becomes 64 unless the record carries it. The light and
// dark colours from 10 (any version byte), the first flag from 16, from 17
// the tail size, the selection frame and caption, the four settings (the
// first of them 0 up to 22) and the band image style, the animation steps
// from 18, the band colour from 19, the image name from 20, the second
// colour, the rectangle and the first of the two settings from 21, the
// second from 22, the last setting from 24. No version is refused; a
// non-zero tail size skips what a newer writer added. A record cut short or
// a tail overrun: 10011 with the reader at the buffer's end.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleInterrupteur& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleInterrupteur& clStyle);
