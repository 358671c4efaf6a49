// The small styles of windows and containers: the window's (background
// image, window frame, a second tiled image, background colour), the
// internal window's and the super-control's (a scroll-bar style and a
// background colour), the image control's (a scroll-bar style that is not
// part of the record) and the static text's (the base alone). Each record
// follows or wraps the base record with its own marker or version word.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/gdi/StyleImage.h"
#include "gui/habillage/Cadre.h"
#include "gui/style/Style.h"
#include "gui/style/StyleAscenseur.h"

class CFenCommun;
class CKVBuffer;

// ---------------------------------------------------------------------------
// Window

class CStyleFenPrincipale : public CStyle {
public:
    // Windows draw without the system theme by default.
    explicit CStyleFenPrincipale(IContextePolice* piContexte = nullptr);
    CStyleFenPrincipale(const CStyleFenPrincipale&) = delete;
    CStyleFenPrincipale& operator=(const CStyleFenPrincipale&) = delete;
    ~CStyleFenPrincipale() override;

    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The base's count, plus this object's size unless bit 0 of the flags is set.
    int vnGetTailleStylePourDump(unsigned nFlags) override;

    CStyleImageLocal& clGetImageFond() { return m_clImageFond; }
    const CStyleImageLocal& clGetImageFond() const { return m_clImageFond; }
    CCadre& clGetCadreFenetre() { return m_clCadreFenetre; }
    const CCadre& clGetCadreFenetre() const { return m_clCadreFenetre; }
    CStyleImageLocal& clGetImage2() { return m_clImage2; }
    const CStyleImageLocal& clGetImage2() const { return m_clImage2; }
    void SetCouleurFond(CCouleur cl) { m_clCouleurFond = cl; }
    CCouleur clGetCouleurFond() const { return m_clCouleurFond; }

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CStyleFenPrincipale&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyleFenPrincipale&);

    CStyleImageLocal m_clImageFond;
    CCadre m_clCadreFenetre;
    CStyleImageLocal m_clImage2;
    CCouleur m_clCouleurFond = CCouleur::SysFondMDI;
};

// The record: the base record, the background image style, the window
// frame, the second image style, the background colour; no version.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleFenPrincipale& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleFenPrincipale& clStyle);

// ---------------------------------------------------------------------------
// Internal window and super-control: a scroll-bar style and a background
// colour; binding and visits take in the scroll-bar style's frames.

class CStyleAvecAscenseur : public CStyle {
public:
    explicit CStyleAvecAscenseur(IContextePolice* piContexte = nullptr);
    ~CStyleAvecAscenseur() override;

    // The base's frames, then the scroll-bar style's (which remembers the control).
    void Init(CFenCommun* pclChamp) override;
    void vLibereChamp() override;
    // The base's frames, then the scroll-bar style's.
    void vVisiteToutCadre(IVisiteurCadre* piVisiteur) override;

    CStyleAscenseur& clGetStyleAscenseur() { return m_clStyleAscenseur; }
    const CStyleAscenseur& clGetStyleAscenseur() const { return m_clStyleAscenseur; }
    // The scroll-bar style's aggregate with one reference.
    IStyle* PIGetStyleAscenseur();

protected:
    CStyleAscenseur m_clStyleAscenseur;
};

class CStyleIFrame : public CStyleAvecAscenseur {
public:
    static constexpr uint32_t nMARQUE = 0x12345EF3u;
    static constexpr uint32_t nVERSION = 903;
    static constexpr uint32_t nVERSION_MIN_LU = 900;
    static constexpr uint32_t nVERSION_MAX_LU = 1000;

    explicit CStyleIFrame(IContextePolice* piContexte = nullptr);
    CStyleIFrame(const CStyleIFrame&) = delete;
    CStyleIFrame& operator=(const CStyleIFrame&) = delete;
    ~CStyleIFrame() override;

    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The base's count, plus this object's size unless bit 0 of the flags is set.
    int vnGetTailleStylePourDump(unsigned nFlags) override;

    void SetCouleurFond(CCouleur cl) { m_clCouleurFond = cl; }
    CCouleur clGetCouleurFond() const { return m_clCouleurFond; }

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CStyleIFrame&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyleIFrame&);

    CCouleur m_clCouleurFond = CCouleur::Automatique;
};

// The record: the base record, u32 marker 0x12345EF3, u32 version 903, the
// scroll-bar style record, u32 tail size (from itself to the end, patched),
// the background colour.
//
// Reading: after the base record a word other than the marker is stepped
// back over and nothing more is read. A version below 900 fails with 10014,
// one above 1000 with 10084; 900 ends after the version; from 901 the
// scroll-bar style; 902 has the colour before the tail size, 901 the tail
// size only, from 903 the tail size then the colour. A non-zero tail size
// skips what a newer writer added.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleIFrame& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleIFrame& clStyle);

class CStyleSuperChamp : public CStyleAvecAscenseur {
public:
    static constexpr uint32_t nVERSION = 12026;
    // Base records up to this version have nothing after them.
    static constexpr int32_t nVERSION_BASE_SEULE = 7003;

    explicit CStyleSuperChamp(IContextePolice* piContexte = nullptr);
    CStyleSuperChamp(const CStyleSuperChamp&) = delete;
    CStyleSuperChamp& operator=(const CStyleSuperChamp&) = delete;
    ~CStyleSuperChamp() override;

    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The base's count, plus this object's size unless bit 0 of the flags is set.
    int vnGetTailleStylePourDump(unsigned nFlags) override;

    void SetCouleurFond(CCouleur cl) { m_clCouleurFond = cl; }
    CCouleur clGetCouleurFond() const { return m_clCouleurFond; }
    // The version of the super-control part last read (0 before or when absent).
    uint32_t nGetVersionLueSuperChamp() const { return m_nVersionLue; }
    // The automatic text colour given by the program (not in the record);
    // 0xFF000001 when not set.
    void SetCouleurTexteAuto(uint32_t n) { m_nCouleurTexteAuto = n; }
    uint32_t nGetCouleurTexteAuto() const { return m_nCouleurTexteAuto; }

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CStyleSuperChamp&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyleSuperChamp&);

    CCouleur m_clCouleurFond = CCouleur::Automatique;
    uint32_t m_nVersionLue = 0;
    uint32_t m_nCouleurTexteAuto = 0xFF000001u;
};

// The record: the base record, u32 version 12026, u32 tail size (patched),
// the scroll-bar style record, the background colour.
//
// Reading: after a base record of version 7003 or less nothing follows.
// Otherwise the version and the tail size; the scroll-bar style from 12025,
// the colour from 12026; a non-zero tail size skips what a newer writer
// added. No version is refused.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleSuperChamp& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleSuperChamp& clStyle);

// ---------------------------------------------------------------------------
// Image control (also the bar-code and chart bases) and static text

class CStyleChampImage : public CStyleAvecAscenseur {
public:
    // The word that opens the record.
    static constexpr uint32_t nMARQUE = 701;

    // The caption is multi-line and shows ampersands as they are.
    explicit CStyleChampImage(IContextePolice* piContexte = nullptr);
    CStyleChampImage(const CStyleChampImage&) = delete;
    CStyleChampImage& operator=(const CStyleChampImage&) = delete;
    ~CStyleChampImage() override;

    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The base's count, plus this object's size unless bit 0 of the flags is set.
    int vnGetTailleStylePourDump(unsigned nFlags) override;

    // No blurred shadow: the flag is ignored and reads 0.
    void SetFlagOmbreFloue(int) {}
    int bGetFlagOmbreFloue() const { return 0; }
    void* pIGetOmbrteFloue() const { return nullptr; }
};

class CStyleChampLibelle : public CStyle {
public:
    static constexpr uint32_t nMARQUE = 701;

    // The caption is multi-line.
    explicit CStyleChampLibelle(IContextePolice* piContexte = nullptr);
    CStyleChampLibelle(const CStyleChampLibelle&) = delete;
    CStyleChampLibelle& operator=(const CStyleChampLibelle&) = delete;
    ~CStyleChampLibelle() override;

    // After a record opened by 701, the caption shows ampersands as they are
    // when the application migrates to the new form
    // (CStyleCalendrier::s_SetModeMigreVersNouveau).
    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The base's count, plus this object's size unless bit 0 of the flags is set.
    int vnGetTailleStylePourDump(unsigned nFlags) override;

    void SetFlagOmbreFloue(int) {}
    int bGetFlagOmbreFloue() const { return 0; }
    void* pIGetOmbrteFloue() const { return nullptr; }
};

// The image and static-text records: u32 701, the base record, u32 0.
// Reading: a first word 701 is followed by the base record and a word that
// is skipped; any other first word is stepped back over and only the base
// record is read. The answer: whether the record was opened by 701.
void EcritStyle701(CKVBuffer& clBuffer, const CStyle& clStyle);
bool bLitStyle701(CKVBuffer& clBuffer, CStyle& clStyle);
