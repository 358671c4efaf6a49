// The tab control's style: the captions of inactive and active tab buttons
// (each a caption with an image beside it), the pane frame, the tab-button
// frame, the button margins and flags, the button images per orientation
// and mode, the look of the arrows that scroll the button row, and further
// images with their state counts. Its record follows the base style record
// (version 616 written; every version read, each field from the version
// that added it, a sized tail from 605 on).
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/gdi/StyleImage.h"
#include "base/strings/Tstring.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/ImageEtLibelle.h"
#include "gui/style/CadreBtnOnglet.h"
#include "gui/style/Style.h"

class CFenCommun;
class CKVBuffer;
class IImagePNT;

class CStyleOnglet : public CStyle {
public:
    static constexpr uint32_t nVERSION = 616;
    // The button images: the standard mode's orientations 0 to 3, then
    // button mode 1's orientation 0 and its image for any other orientation.
    static constexpr int nNB_IMAGES_BOUTON = 6;

    // Captions on the font context, the inactive one aligned top-left; the
    // pane frame of style 6 on the system button colour; the base caption
    // frame without caption.
    explicit CStyleOnglet(IContextePolice* piContexte = nullptr);
    CStyleOnglet(const CStyleOnglet&) = delete;
    CStyleOnglet& operator=(const CStyleOnglet&) = delete;
    // Releases the loaded button image.
    ~CStyleOnglet() override;

    // ---- Virtual operations of the base, replaced ----
    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The base's count with flag 1 (plus the image names), and this
    // object's size unless bit 0 of the flags is set.
    int vnGetTailleStylePourDump(unsigned nFlags) override;
    // The base's frames, then the pane frame.
    void vVisiteToutCadre(IVisiteurCadre* piVisiteur) override;
    // The inactive caption, then the active one.
    void _vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) override;

    // ---- Captions ----
    CImageEtLibelle& clGetLibelleInactif() { return m_clLibelleInactif; }
    const CImageEtLibelle& clGetLibelleInactif() const { return m_clLibelleInactif; }
    CImageEtLibelle& clGetLibelleActif() { return m_clLibelleActif; }
    const CImageEtLibelle& clGetLibelleActif() const { return m_clLibelleActif; }
    // The captions' interfaces (no reference added).
    ILibelle* PIGetlibelleInactif() { return m_clLibelleInactif.piGetAgregat(); }
    ILibelle* PIGetlibelleActif() { return m_clLibelleActif.piGetAgregat(); }
    // The image position of both captions.
    void SetPosImageLibelle(int32_t nPosition);
    // The independent-position flag of both captions; the inactive one's.
    void SetModeImagePositionIndependante(bool b);
    bool bGetModeImagePositionIndependante() const { return m_bPosIndependanteInactif != 0; }
    bool bGetModeImagePositionIndependanteActif() const { return m_bPosIndependanteActif != 0; }

    // ---- Frames ----
    CCadre& clGetCadreBas() { return m_clCadreBas; }
    const CCadre& clGetCadreBas() const { return m_clCadreBas; }
    // The pane frame's interface with one reference.
    ICadre* PIGetCadreBas();
    CCadreBtnOnglet& clGetCadreBtnOnglet() { return m_clCadreBtnOnglet; }
    const CCadreBtnOnglet& clGetCadreBtnOnglet() const { return m_clCadreBtnOnglet; }
    // The tab-button frame's light, dark and background colours into c1,
    // c2 and c4; its active colour into c3. Null pointers are skipped.
    void GetCouleurs(CCouleur* pc1, CCouleur* pc2, CCouleur* pc3, CCouleur* pc4) const;

    // ---- Margins and flags (product units) ----
    int32_t nGetMargeX() const { return m_nMargeX; }
    int32_t nGetMargeY() const { return m_nMargeY; }
    void SetMarges(int32_t nX, int32_t nY) { m_nMargeX = nX, m_nMargeY = nY; }
    uint32_t dwGetFlag1() const { return m_dwFlag1; }
    void SetFlag1(uint32_t dw) { m_dwFlag1 = dw; }
    bool bGetMode3Image() const { return m_bMode3Image != 0; }
    void SetMode3Image(bool b) { m_bMode3Image = b ? 1 : 0; }
    bool bGetMargeSupplementaire() const { return m_bMargeSupplementaire != 0; }
    void SetMargeSupplementaire(bool b) { m_bMargeSupplementaire = b ? 1 : 0; }
    uint32_t dwGetReglage4() const { return m_dwReglage4; }
    void SetReglage4(uint32_t dw) { m_dwReglage4 = dw; }
    uint32_t dwGetReglage5() const { return m_dwReglage5; }
    void SetReglage5(uint32_t dw) { m_dwReglage5 = dw; }
    int32_t nGetRetrait() const { return m_nRetrait; }
    void SetRetrait(int32_t n) { m_nRetrait = n; }
    // Through the bound control's conversion (unchanged without one).
    int nGetRetraitAPI() const { return nConvertKVVersAPI(m_nRetrait); }

    // ---- Button images (index as nNB_IMAGES_BOUTON tells; empty outside) ----
    const CTString& sGetImageBouton(int i) const;
    void SetImageBouton(int i, const wchar_t* pszNom);
    // Loads the named image through the control (the frames' image hook) in
    // place of the loaded one; the loaded image is drawn with
    // clGetStyleImageBouton. An empty name releases the loaded image; a name
    // that does not load leaves none and answers false.
    bool ChargeImageBouton_Fond(const wchar_t* pszNom, CFenCommun* pclChamp);
    IImagePNT* piGetImageBouton() const { return m_piImageBouton; }
    CStyleImageLocal& clGetStyleImageBouton() { return m_clStyleImageBouton; }
    const CStyleImageLocal& clGetStyleImageBouton() const { return m_clStyleImageBouton; }

    // ---- Scroll arrows of the button row ----
    CCouleur clGetCouleurSpin() const { return m_clCouleurSpin; }
    void SetCouleurSpin(CCouleur cl) { m_clCouleurSpin = cl; }
    // The spin colour, or the inactive caption's text colour when automatic.
    CCouleur clGetCouleurSpinEffective() const;
    const CTString& sGetImageCadreSpin() const { return m_sImageCadreSpin; }
    void SetImageCadreSpin(const wchar_t* psz) { m_sImageCadreSpin = psz ? psz : L""; }
    int32_t nGetNbEtatImageSpin() const { return m_nNbEtatImageSpin; }
    void SetNbEtatImageSpin(int32_t n) { m_nNbEtatImageSpin = n; }
    const CTString& sGetImageFlecheSpin() const { return m_sImageFlecheSpin; }
    void SetImageFlecheSpin(const wchar_t* psz) { m_sImageFlecheSpin = psz ? psz : L""; }

    // ---- Further images and colour (kept and written back) ----
    const CTString& sGetImageSup(int i) const;
    void SetImageSup(int i, const wchar_t* pszNom);
    int32_t nGetNbEtatImageSup(int i) const;
    void SetNbEtatImageSup(int i, int32_t n);
    CCouleur clGetCouleurSup() const { return m_clCouleurSup; }
    void SetCouleurSup(CCouleur cl) { m_clCouleurSup = cl; }

    // The version of the tab part last read (0 before).
    int32_t nGetVersionLueOnglet() const { return m_nVersionLueOnglet; }

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CStyleOnglet&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyleOnglet&);

    CImageEtLibelle m_clLibelleInactif;
    CImageEtLibelle m_clLibelleActif;
    int32_t m_nMargeX = 2;
    int32_t m_nMargeY = 2;
    CCadre m_clCadreBas;
    CCadreBtnOnglet m_clCadreBtnOnglet;
    uint32_t m_dwFlag1 = 0;
    uint32_t m_bMode3Image = 0;
    uint32_t m_bMargeSupplementaire = 0;
    CTString m_asImagesBouton[nNB_IMAGES_BOUTON];
    uint32_t m_dwReglage4 = 1;
    CCouleur m_clCouleurSpin = CCouleur::Automatique;
    CTString m_sImageCadreSpin;
    int32_t m_nNbEtatImageSpin = 4;
    CTString m_sImageFlecheSpin;
    int32_t m_nRetrait = 0;
    // The three further images: 0 and 1 with their own counts, 2 with the
    // count at the end of the object (m_anNbEtatImageSup[2]).
    CTString m_asImagesSup[3];
    uint32_t m_dwReglage5 = 1;
    CCouleur m_clCouleurSup = CCouleur::Automatique;
    IImagePNT* m_piImageBouton = nullptr;  // owned
    CStyleImageLocal m_clStyleImageBouton;
    int32_t m_anNbEtatImageSup[3] = {5, 5, 5};
    // The captions' independent-position flags (the caption class holds none).
    int32_t m_bPosIndependanteInactif = 0;
    int32_t m_bPosIndependanteActif = 0;
    int32_t m_nVersionLueOnglet = 0;
};

// After the base record: u32 616, margins X and Y, the inactive and active
// caption records, the pane frame and tab-button frame records, button
// image 0, the first flag, three-image mode, extra-margin flag, the inactive
// caption's image position, u32 tail size (from itself to the end,
// patched), both captions' image style records, the independent-position
// flag, button images 1 to 5, spin colour and spin frame image, the fourth
// setting, further image 0 and its count, further image 2 and its count,
// the fifth setting, further image 1 and its count, indent, extra colour,
// spin image state count and spin arrow image.
//
// Reading: no tab-part version is refused (the base record's own bounds
// stand); each field from the version that added it (601 to 616); a
// non-zero tail size skips what newer writers added. A record cut short or
// overrun raises 10011 with the reader at the buffer's end; what was read
// before stays.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleOnglet& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleOnglet& clStyle);
