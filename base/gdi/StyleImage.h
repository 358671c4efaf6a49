// How an image of the painter (IImagePNT, base/abi/IImagePNT.h) is drawn by
// IPeintre::DessineImage and DessineImagePartie: display mode, transparency,
// the grid of state images held in one picture and the current one,
// rotation, mirroring, custom scale, repetitions, animation timing and
// opacity. Style records embed it (operator<< / operator>>). CStyleImageNew
// is the counted heap form handed across interfaces, CStyleImageLocal the
// plain value form. The painter reads the fields through the inline
// accessors: the layout below is shared with it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/platform/KVUnknown.h"
#include "base/platform/WinGDI.h"

class CKVBuffer;
class CSimpleBuffer;
class CStyleImage;

// Display modes. The low 16 bits are the mode; the high bits carry flags
// (0x200000 asks for smooth drawing).
enum eIMG_MODE : int32_t {
    IMG_MODE_NORMAL = 1,     // at its own size, at the destination's top-left corner
    IMG_MODE_ETIRE = 3,      // stretched over the destination
    IMG_MODE_MOSAIQUE = 4,   // tiled over the destination at the custom scale
    IMG_MODE_ANIMATION = 6,  // one frame of the state grid, stretched over the destination
};

// Transparency modes (0 to 6 are accepted).
enum eIMG_TRANSPARENCE : int32_t {
    IMG_TRANSPARENCE_AUCUNE = 0,
    IMG_TRANSPARENCE_ALPHA = 1,     // the image's own alpha channel
    IMG_TRANSPARENCE_MAGENTA = 2,   // the transparent colour (magenta by default) is a key
    IMG_TRANSPARENCE_PIXEL_HG = 3,  // the colour of the top-left pixel is a key
};

// A rasterizer attached to a style (counted); its operations are the
// painter's business.
class IRasterizerImage {
public:
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~IRasterizerImage() = default;
};

// The image style's interface, by slot.
class IStyleImage {
public:
    virtual void DestroyAgregat() = 0;                                // 0
    virtual uint32_t AddRef() = 0;                                    // 1
    virtual int Release() = 0;                                        // 2
    virtual CStyleImage* pclGetObjet() = 0;                           // 3
    virtual void SetMode(eIMG_MODE eMode) = 0;                        // 4
    virtual eIMG_MODE eGetMode() const = 0;                           // 5
    virtual void SetModeTransparence(eIMG_TRANSPARENCE e) = 0;        // 6
    virtual eIMG_TRANSPARENCE eGetModeTransparence() const = 0;       // 7
    virtual void SetNbImageEtat(int nX, int nY) = 0;                  // 8
    virtual int nGetNbEtatX() const = 0;                              // 9
    virtual int nGetNbEtatY() const = 0;                              // 10
    virtual int nGetEpaisseurCadreImage() const = 0;                  // 11
    virtual void SetEpaisseurCadreImage(int n) = 0;                   // 12
    virtual int nSetCurrentImage(int n) = 0;                          // 13
    virtual int nGetCurrentImage() const = 0;                         // 14
    virtual void SetRotation(int n) = 0;                              // 15
    virtual int nGetRotation() const = 0;                             // 16
    virtual void SetCentreRotation(tagPOINT pt) = 0;                  // 17
    virtual tagPOINT GetCentreRotation() const = 0;                   // 18
    virtual void SetFlipHorizontal(bool b) = 0;                       // 19
    virtual void SetFlipVertical(bool b) = 0;                         // 20
    virtual bool bGetFlipHorizontal() const = 0;                      // 21
    virtual bool bGetFlipVertical() const = 0;                        // 22
    virtual bool bRedrawAllOnResize() const = 0;                      // 23
    virtual bool SetCouleurTransparence(CCouleur cl) = 0;             // 24
    virtual CCouleur clGetCouleurTransparence() const = 0;            // 25
    virtual void SetEchellePerso(double dX, double dY) = 0;           // 26
    virtual void SetNbRepetition(int nX, int nY) = 0;                 // 27
    virtual uint32_t dwGetDureeImage() const = 0;                     // 28
    virtual void SetDureeImage(uint32_t dw) = 0;                      // 29
    virtual bool bAnimationCyclique() const = 0;                      // 30
    virtual void SetAnimationCyclique(bool b) = 0;                    // 31
    virtual bool bInverseSensAnimation() const = 0;                   // 32
    virtual void SetInverseSensAnimation(bool b) = 0;                 // 33
    virtual bool bAnimationAllerRetour() const = 0;                   // 34
    virtual void SetAnimationAllerRetour(bool b) = 0;                 // 35
    virtual void GetEchellePerso(double* pdX, double* pdY) const = 0;  // 36
    virtual uint32_t dwGetOptionExec() const = 0;                     // 37
    virtual void SetOptionExec(uint32_t dw) = 0;                      // 38
    virtual int nGetNbRepetitionX() const = 0;                        // 39
    virtual int nGetNbRepetitionY() const = 0;                        // 40
    virtual int nRelease() = 0;                                       // 41

protected:
    ~IStyleImage() = default;
};

class CStyleImage : public IStyleImage {
public:
    CStyleImage() = default;
    // Every field but the rotation centre (0), the extension marker (-2)
    // and the rasterizer, which is shared when the source's marker is negative.
    CStyleImage(const CStyleImage& cl);
    // The same as the copy construction, over this style.
    CStyleImage& operator=(const CStyleImage& cl);
    ~CStyleImage();

    // A style as such is not counted: AddRef does nothing, nRelease answers 0.
    void DestroyAgregat() override {}
    uint32_t AddRef() override { return 0; }
    int Release() override { return nRelease(); }
    CStyleImage* pclGetObjet() override { return this; }
    int nRelease() override { return 0; }
    // AddRef, then the style.
    void* pIQueryInterface() {
        AddRef();
        return static_cast<IStyleImage*>(this);
    }

    void SetMode(eIMG_MODE e) override { m_eMode = e; }
    eIMG_MODE eGetMode() const override { return m_eMode; }
    // Values above 6 are ignored.
    void SetModeTransparence(eIMG_TRANSPARENCE e) override {
        if (static_cast<uint32_t>(e) <= 6) m_eTransparence = e;
    }
    eIMG_TRANSPARENCE eGetModeTransparence() const override { return m_eTransparence; }
    // Each count clamped to 1..65535; the current image goes back to 0.
    void SetNbImageEtat(int nX, int nY) override;
    int nGetNbEtatX() const override { return m_nNbEtatX; }
    int nGetNbEtatY() const override { return m_nNbEtatY; }
    int nGetEpaisseurCadreImage() const override { return m_nEpaisseurCadre; }
    void SetEpaisseurCadreImage(int n) override { m_nEpaisseurCadre = n; }
    // n counts from 1 (max(n - 1, 0) is stored); answers the previous one, from 1.
    int nSetCurrentImage(int n) override;
    // From 0.
    int nGetCurrentImage() const override { return m_nImageCourante; }
    // Column and row of the current image in the state grid.
    int nGetCurrentImageX() const;
    int nGetCurrentImageY() const;
    void SetRotation(int n) override { m_nRotation = n; }
    int nGetRotation() const override { return m_nRotation; }
    void SetCentreRotation(tagPOINT pt) override { m_ptCentreRotation = pt; }
    tagPOINT GetCentreRotation() const override { return m_ptCentreRotation; }
    void SetFlipHorizontal(bool b) override { m_bFlipH = b; }
    void SetFlipVertical(bool b) override { m_bFlipV = b; }
    bool bGetFlipHorizontal() const override { return m_bFlipH != 0; }
    bool bGetFlipVertical() const override { return m_bFlipV != 0; }
    // Mode 1 only with flags in its high bits; mode 4 never; any other, yes.
    bool bRedrawAllOnResize() const override;
    // Stores the colour unless it is -1, transparent or unset; answers
    // whether it was -1 or transparent.
    bool SetCouleurTransparence(CCouleur cl) override;
    CCouleur clGetCouleurTransparence() const override { return m_clTransparence; }
    // Also marks the custom scale in use unless both are 1.
    void SetEchellePerso(double dX, double dY) override;
    void GetEchellePerso(double* pdX, double* pdY) const override;
    bool bEchellePerso() const { return m_bEchellePerso != 0; }
    void SetNbRepetition(int nX, int nY) override {
        m_nRepetitionX = nX;
        m_nRepetitionY = nY;
    }
    int nGetNbRepetitionX() const override { return m_nRepetitionX; }
    int nGetNbRepetitionY() const override { return m_nRepetitionY; }
    uint32_t dwGetDureeImage() const override { return m_dwDureeImage; }
    void SetDureeImage(uint32_t dw) override { m_dwDureeImage = dw; }
    bool bAnimationCyclique() const override { return m_bCyclique != 0; }
    void SetAnimationCyclique(bool b) override { m_bCyclique = b; }
    bool bInverseSensAnimation() const override { return m_bInverse != 0; }
    void SetInverseSensAnimation(bool b) override { m_bInverse = b; }
    bool bAnimationAllerRetour() const override { return m_bAllerRetour != 0; }
    void SetAnimationAllerRetour(bool b) override { m_bAllerRetour = b; }
    uint32_t dwGetOptionExec() const override { return m_dwOptionExec; }
    void SetOptionExec(uint32_t dw) override { m_dwOptionExec = dw; }

    // The opacity (0-255) when the extension marker is below -1, else -1.
    int nGetOpacite() const { return m_nMarqueurExtension < -1 ? m_nOpacite : -1; }
    void SetOpacite(uint8_t n) { m_nOpacite = n; }
    // Only while the extension marker is negative; the style keeps one reference.
    void SetRasterizer(IRasterizerImage* pi);
    IRasterizerImage* piGetRasterizer() const { return m_nMarqueurExtension < 0 ? m_piRasterizer : nullptr; }

    // Mode through transparent colour, both scales, repetitions and the four
    // animation fields.
    void CopyFrom(const CStyleImage* pcl);
    // The same, plus the current image, and the rasterizer when both markers are negative.
    void Copie(const CStyleImage& cl);
    // Equal markers and stored fields from the mode to the back-and-forth
    // animation (not the in-use mark nor the execution option), and the
    // opacities when the marker is below -1.
    bool operator==(const CStyleImage& cl) const;
    bool operator!=(const CStyleImage& cl) const { return !(*this == cl); }

    // The record coded into a new serialisation buffer, copied into the
    // simple buffer; and read back.
    void Serialise(CSimpleBuffer& clBuffer) const;
    void Deserialise(const CSimpleBuffer& clBuffer);

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CStyleImage&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyleImage&);
    void _CopieChamps(const CStyleImage& cl);

    eIMG_MODE m_eMode = IMG_MODE_NORMAL;
    eIMG_TRANSPARENCE m_eTransparence = IMG_TRANSPARENCE_MAGENTA;
    int32_t m_nNbEtatX = 1;
    int32_t m_nNbEtatY = 1;
    int32_t m_nEpaisseurCadre = 0;
    int32_t m_nRotation = 0;
    tagPOINT m_ptCentreRotation = {0, 0};
    int32_t m_bFlipH = 0;
    int32_t m_bFlipV = 0;
    CCouleur m_clTransparence = CCouleur(0xFF00FF);
    double m_dEchelleX = 1.0;
    double m_dEchelleY = 1.0;
    int32_t m_nRepetitionX = 0;
    int32_t m_nRepetitionY = 0;
    uint32_t m_dwDureeImage = 10;
    int32_t m_bCyclique = 1;
    int32_t m_bInverse = 0;
    int32_t m_bAllerRetour = 0;
    int32_t m_nImageCourante = 0;
    int32_t m_bEchellePerso = 0;
    uint32_t m_dwOptionExec = 0;
    int32_t m_nReserve = 0;
    // Negative: the rasterizer and the opacity below exist.
    int32_t m_nMarqueurExtension = -2;
    IRasterizerImage* m_piRasterizer = nullptr;
    uint8_t m_nOpacite = 255;

    friend struct CVerifDisposition;
};

// The record's payload is the fields from the mode to the reverse direction
// as they lie here (84 bytes, with the padding after the colour).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct CVerifDisposition {
    static_assert(offsetof(CStyleImage, m_eMode) == 8);
    static_assert(offsetof(CStyleImage, m_clTransparence) == 48);
    static_assert(offsetof(CStyleImage, m_dEchelleX) == 56);
    static_assert(offsetof(CStyleImage, m_nRepetitionX) == 72);
    static_assert(offsetof(CStyleImage, m_bAllerRetour) == 92);
    static_assert(offsetof(CStyleImage, m_nMarqueurExtension) == 112);
    static_assert(offsetof(CStyleImage, m_piRasterizer) == 120);
    static_assert(offsetof(CStyleImage, m_nOpacite) == 128);
    static_assert(sizeof(CStyleImage) == 136);
};
#pragma GCC diagnostic pop

// The counted heap form: count 1 after construction; the release that
// brings it to 0 deletes the style. A copy is a new object counted 1 (the
// caller's reference), whatever the source's count; an assignment copies
// the style and keeps the target's count.
class CStyleImageNew final : public CStyleImage, public CKVUnknown {
public:
    CStyleImageNew() : CKVUnknown(1) {}
    explicit CStyleImageNew(const CStyleImage& cl) : CStyleImage(cl), CKVUnknown(1) {}
    CStyleImageNew(const CStyleImageNew& cl) : CStyleImage(cl), CKVUnknown(1) {}
    CStyleImageNew& operator=(const CStyleImageNew& cl) {
        CStyleImage::operator=(cl);
        return *this;
    }
    uint32_t AddRef() override { return CKVUnknown::AddRef(); }
    int nRelease() override { return static_cast<int>(CKVUnknown::dwRelease()); }
    ~CStyleImageNew() override = default;
};

// The value form, not counted.
class CStyleImageLocal final : public CStyleImage {
public:
    CStyleImageLocal() = default;
    CStyleImageLocal(const CStyleImage& cl) : CStyleImage(cl) {}
};

// The record: version 12, then the 84 bytes from the display mode to the
// reverse direction. Read back: a first word below 10 is no version (a
// 40-byte record starting with it as the mode); 10 reads 44 bytes, 11 reads
// 68, 12 and above 84. A record cut short throws error 10011 (module
// "KVOBJ"), the reader at the buffer's end and the style unchanged.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleImage& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleImage& clStyle);
