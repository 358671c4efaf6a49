// Free positions of a button's icon or caption: for one state of the
// button, a rectangle in product units relative to the button, the button
// size it was designed for and anchoring rates that move or stretch it when
// the button is resized. The button style keeps an icon and a caption
// position per state (in its state frames, CadreBouton.h) and the button
// view reads them through GetRectSelonAncrage.
#pragma once
#include <cstdint>

#include "base/platform/WinGDI.h"

class CKVBuffer;
class IContextePolice;

// Anchoring flags of a free position.
enum : uint32_t {
    IPLN_DEPLACE_Y = 0x1,      // top moves with the height change x vertical-move rate
    IPLN_ETIRE_HAUTEUR = 0x2,  // height grows with the height change x height rate
    IPLN_DEPLACE_X = 0x4,      // left moves with the width change x horizontal-move rate
    IPLN_ETIRE_LARGEUR = 0x8,  // width grows with the width change x width rate
};

// The free position's interface, by slot.
class IInfoPosLibreBtn {
public:
    virtual void vSetRect(const tagRECT& r) = 0;                           // 0
    virtual void vGetRect(tagRECT* pr) const = 0;                          // 1
    virtual void vSetTailleBtnRefAncrage(const tagSIZE& st) = 0;           // 2
    virtual void vGetTailleBtnRefAncrage(tagSIZE* pst) const = 0;          // 3
    virtual uint32_t vnGetFlagAutoResize() const = 0;                      // 4
    virtual void vSetFlagAutoResize(uint32_t dw) = 0;                      // 5
    virtual int vnGetTauxAncrageXDroite() const = 0;                       // 6
    virtual int vnGetTauxAncrageXLargeur() const = 0;                      // 7
    virtual int vnGetTauxAncrageYBas() const = 0;                          // 8
    virtual int vnGetTauxAncrageYHauteur() const = 0;                      // 9
    virtual void vSetTauxAncrageXDroite(int n) = 0;                        // 10
    virtual void vSetTauxAncrageXLargeur(int n) = 0;                       // 11
    virtual void vSetTauxAncrageYBas(int n) = 0;                           // 12
    virtual void vSetTauxAncrageYHauteur(int n) = 0;                       // 13
    // The rectangle for a button of that size in screen pixels, in pixels.
    virtual void GetRectSelonAncrage(const tagSIZE& stTaille, tagRECT* pr,
                                     IContextePolice* piContexte) const = 0;  // 14

protected:
    ~IInfoPosLibreBtn() = default;
};

class CInfoPosLibreBtn : public IInfoPosLibreBtn {
public:
    CInfoPosLibreBtn() = default;
    CInfoPosLibreBtn(const CInfoPosLibreBtn&) = default;
    CInfoPosLibreBtn& operator=(const CInfoPosLibreBtn&) = default;
    virtual ~CInfoPosLibreBtn() = default;

    void vSetRect(const tagRECT& r) override { m_rRect = r; }
    void vGetRect(tagRECT* pr) const override {
        if (pr) *pr = m_rRect;
    }
    void vSetTailleBtnRefAncrage(const tagSIZE& st) override { m_stTailleRef = st; }
    void vGetTailleBtnRefAncrage(tagSIZE* pst) const override {
        if (pst) *pst = m_stTailleRef;
    }
    uint32_t vnGetFlagAutoResize() const override { return m_dwFlags; }
    void vSetFlagAutoResize(uint32_t dw) override { m_dwFlags = dw; }
    int vnGetTauxAncrageXDroite() const override { return m_nTauxXDroite; }
    int vnGetTauxAncrageXLargeur() const override { return m_nTauxXLargeur; }
    int vnGetTauxAncrageYBas() const override { return m_nTauxYBas; }
    int vnGetTauxAncrageYHauteur() const override { return m_nTauxYHauteur; }
    void vSetTauxAncrageXDroite(int n) override { m_nTauxXDroite = n; }
    void vSetTauxAncrageXLargeur(int n) override { m_nTauxXLargeur = n; }
    void vSetTauxAncrageYBas(int n) override { m_nTauxYBas = n; }
    void vSetTauxAncrageYHauteur(int n) override { m_nTauxYHauteur = n; }
    // The size goes to product units through the context (unchanged
    // without one), each anchored move or stretch adds change x rate / 1000
    // (truncated toward zero), and the result goes back to pixels.
    void GetRectSelonAncrage(const tagSIZE& stTaille, tagRECT* pr, IContextePolice* piContexte) const override;

    void CopieFrom(const CInfoPosLibreBtn& cl) { *this = cl; }

    // The 44-byte record: rectangle, reference size, flags, then the rates
    // horizontal move, width, vertical move, height (32-bit each).
    void SerialiseIPLN(CKVBuffer& clBuffer) const;
    // Reads that record; a record cut short throws the module's error 10011
    // with the reader at the buffer's end and the position unchanged.
    void DeserialiseIPLN(CKVBuffer& clBuffer);

private:
    tagRECT m_rRect{0, 0, 0, 0};
    tagSIZE m_stTailleRef{0, 0};
    uint32_t m_dwFlags = 0;
    int32_t m_nTauxXDroite = 1000;
    int32_t m_nTauxXLargeur = 1000;
    int32_t m_nTauxYBas = 1000;
    int32_t m_nTauxYHauteur = 1000;
};
