// The slider's style and the rotary knob's. CPotarCurseur is the slider's
// thumb: a frame drawn bevelled, or an image of one or two states (normal
// and pressed side by side), with the image style it is drawn with and the
// seven colours that recolour a library bitmap. CStylePotar holds the
// track and thumb image styles, the tick colour, the track frame and the
// thumb; CStylePotarRot adds the dial settings of the knob and, while the
// knob saves itself as a plain slider, writes exactly a slider's record.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/gdi/StyleImage.h"
#include "gui/habillage/Cadre.h"
#include "gui/style/Style.h"

class CKVBuffer;
class CInfoDessin;
class CSysImagePNT;
class IImagePNT;

// The thumb of a slider (frame style 3, thickness 1).
class CPotarCurseur : public CCadre {
public:
    // The colours a library bitmap is recoloured with, in the order the
    // system image factory takes them.
    static constexpr int nNB_COULEURS = 7;

    CPotarCurseur();
    CPotarCurseur(const CPotarCurseur&) = delete;
    CPotarCurseur& operator=(const CPotarCurseur&) = delete;
    // Frees the image and releases the image style.
    ~CPotarCurseur() override;

    // Attaches a counted image (the thumb takes the reference) or, with
    // null, removes it; the frame takes the image's size.
    void SetImage(IImagePNT* piImage);
    // Attaches a library bitmap of the module recoloured with the thumb's
    // colours (the system image factory's): the image style's transparency
    // mode is kept aside and set to 2, the thumb becomes two-state. False
    // (the thumb without image) when the bitmap does not load.
    bool UseRessourceBitmap(uint32_t nNumero);
    // Frees the current image: a library bitmap gives its transparency mode back.
    void FreeImage();
    // The frame rectangle becomes (0, 0, width, height) of the image, the
    // width halved when two-state; nothing without an image.
    void AdapteTaille();
    void SetbDeuxEtat(bool b);
    bool bGetDeuxEtat() const { return m_bDeuxEtat != 0; }
    // Copies another image style's settings into the thumb's.
    void SetStyleImage(const CStyleImage* pcl);
    // Draws the image (state 2 when pressed and two-state) or the frame.
    void DrawCurseur(const CInfoDessin& clInfo, bool bEnfonce);

    bool bAUneImage() const { return m_bAUneImage != 0; }
    IImagePNT* piGetImage() const { return m_piImage; }
    uint32_t nGetNumeroBitmap() const { return m_nNumeroBitmap; }
    CStyleImage& clGetStyleImage() { return *m_pclStyleImage; }
    const CStyleImage& clGetStyleImage() const { return *m_pclStyleImage; }
    const CCouleur* pclGetCouleurs() const { return m_aclCouleurs; }
    // The thumb's size in pixels (its frame rectangle).
    int nGetLargeur() const { return stGetRect().right - stGetRect().left; }
    int nGetHauteur() const { return stGetRect().bottom - stGetRect().top; }

private:
    int32_t m_bAUneImage = 1;
    uint32_t m_nNumeroBitmap = 0;
    CStyleImageNew* m_pclStyleImage;
    CCouleur m_aclCouleurs[nNB_COULEURS];
    IImagePNT* m_piImage = nullptr;  // one reference
    CSysImagePNT* m_pclImageSysteme = nullptr;  // one use, when the image is a library bitmap
    int32_t m_bDeuxEtat = 0;
    int32_t m_nModeTransparenceSauve = 2;
};

class CStylePotar : public CStyle {
public:
    static constexpr uint32_t nVERSION = 2;

    explicit CStylePotar(IContextePolice* piContexte = nullptr);
    ~CStylePotar() override;

    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The base's frames, then the track frame and the thumb.
    void vVisiteToutCadre(IVisiteurCadre* piVisiteur) override;

    // The interfaces answered with one reference.
    IStyleImage* piGetStyleImageFond();
    IStyleImage* piGetStyleImageCurseur();
    ICadre* PIGetCadreSupport();
    ICadre* PIGetCadreCurseur();
    CCouleur clGetCouleurGrad() const { return m_clCouleurGrad; }
    void SetCouleurGrad(CCouleur cl) { m_clCouleurGrad = cl; }
    CStyleImage& clGetStyleImageFond() { return m_clStyleImageFond; }
    CStyleImage& clGetStyleImageCurseur() { return m_clStyleImageCurseur; }
    CCadre& clGetCadreSupport() { return m_clCadreSupport; }
    CPotarCurseur& clGetCurseur() { return m_clCurseur; }
    const CPotarCurseur& clGetCurseur() const { return m_clCurseur; }

protected:
    // The slider part of the record, after the base record.
    void _SerializePotar(CKVBuffer& clBuffer) const;
    void _DeSerializePotar(CKVBuffer& clBuffer);

    CStyleImageLocal m_clStyleImageFond;
    CStyleImageLocal m_clStyleImageCurseur;
    CCouleur m_clCouleurGrad;
    CCadre m_clCadreSupport;
    CPotarCurseur m_clCurseur;
};

// The knob's settings after the slider's, in slot order.
class IStylePotar : public IStyle {
public:
    virtual IStyleImage* piGetStyleImageFond() = 0;  // 19
    virtual IStyleImage* piGetStyleImageCurseur() = 0;  // 20
    virtual CCouleur clGetCouleurGrad() = 0;  // 21
    virtual void SetCouleurGrad(CCouleur cl) = 0;  // 22
    virtual ICadre* PIGetCadreSupport() = 0;  // 23
    virtual ICadre* PIGetCadreCurseur() = 0;  // 24
};

class IStylePotarRot : public IStylePotar {
public:
    virtual void SetTailleBord(int n) = 0;  // 25
    virtual void SetCreuxAutour(int b) = 0;  // 26
    virtual void SetGradLie(int b) = 0;  // 27
    virtual int nGetTailleBord() = 0;  // 28
    virtual int bGetCreuxAutour() = 0;  // 29
    virtual int bGetGrabLie() = 0;  // 30
    ~IStylePotarRot() override = default;  // 31, 32
};

class CStylePotarRot : public CStylePotar {
public:
    explicit CStylePotarRot(IContextePolice* piContexte = nullptr);
    // The aggregate first (a CIStylePotarRot), then the members.
    ~CStylePotarRot() override;
    // A CIStylePotarRot.
    void CreateAgregat() override;

    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;

    void SetTailleBord(int n) { m_nTailleBord = n; }
    int nGetTailleBord() const { return m_nTailleBord; }
    void SetCreuxAutour(bool b) { m_bCreuxAutour = b; }
    bool bGetCreuxAutour() const { return m_bCreuxAutour != 0; }
    void SetGradLie(bool b) { m_bGradLie = b; }
    bool bGetGrabLie() const { return m_bGradLie != 0; }
    // Set while the knob saves itself as, or rebuilds itself from, a
    // slider: the record is then a slider's.
    void SetFormeLineaire(bool b) { m_bFormeLineaire = b; }
    bool bGetFormeLineaire() const { return m_bFormeLineaire != 0; }

private:
    int32_t m_nTailleBord = 4;
    uint32_t m_bCreuxAutour = 1;
    uint32_t m_bGradLie = 0;
    uint32_t m_bFormeLineaire = 0;
};

// The knob style's aggregate: the style's slots, then the slider's and the
// knob's, each a one-line forwarder.
class CIStylePotarRot final : public CIStyleBase<IStylePotarRot, CStylePotarRot> {
public:
    using CIStyleBase::CIStyleBase;
    IStyleImage* piGetStyleImageFond() override { return m_pclObjet->piGetStyleImageFond(); }
    IStyleImage* piGetStyleImageCurseur() override { return m_pclObjet->piGetStyleImageCurseur(); }
    CCouleur clGetCouleurGrad() override { return m_pclObjet->clGetCouleurGrad(); }
    void SetCouleurGrad(CCouleur cl) override { m_pclObjet->SetCouleurGrad(cl); }
    ICadre* PIGetCadreSupport() override { return m_pclObjet->PIGetCadreSupport(); }
    ICadre* PIGetCadreCurseur() override { return m_pclObjet->PIGetCadreCurseur(); }
    void SetTailleBord(int n) override { m_pclObjet->SetTailleBord(n); }
    void SetCreuxAutour(int b) override { m_pclObjet->SetCreuxAutour(b != 0); }
    void SetGradLie(int b) override { m_pclObjet->SetGradLie(b != 0); }
    int nGetTailleBord() override { return m_pclObjet->nGetTailleBord(); }
    int bGetCreuxAutour() override { return m_pclObjet->bGetCreuxAutour(); }
    int bGetGrabLie() override { return m_pclObjet->bGetGrabLie(); }
};

// A ruler's look: kind, colour and two settings, with a record of its own
// (u32 version 180, u32 tail size, kind, colour, first and second setting).
class CStyleReglette {
public:
    static constexpr uint32_t nVERSION = 180;

    void CopieFrom(const CStyleReglette& cl) { *this = cl; }
    void Serialise(CKVBuffer& clBuffer) const;
    // A newer writer's extra words are skipped through the tail size; a
    // record cut short or overrun raises 10011.
    void Deserialise(CKVBuffer& clBuffer);

    uint32_t m_nType = 3;
    CCouleur m_clCouleur = CCouleur::Automatique;
    uint32_t m_nParam1 = 0;
    uint32_t m_nParam2 = 80;
};
