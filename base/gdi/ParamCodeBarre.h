// The parameter set from which one bar code is generated: symbology, text,
// colours, destination rectangle, options, matrix size, ratio, correction
// level, row height and width, encoding sub-type and a picture placed inside
// the symbol.
//
// The GUI's bar-code control owns one and hands a pointer to it to the
// bar-code object of the bar-code module (base/abi/ICodeBarre.h); the
// module's language functions fill their own. Each module compiles its own
// copy of this class (the base library is linked into every module), so an
// object made by one module is read by the other through its virtual table
// only: the operations below stand at fixed slots, and bCopy reads its source
// through the virtual getters. Do not reorder, insert or remove a virtual
// operation, and keep nGetVersion in step with any change of the fields.
//
// Slots (Itanium layout): 0-1 destructors, 2 nGetVersion, 3 bCopy, then one
// getter/setter group per field from 4 (bar colour) to 33-34 (image
// proportion); the text group has three operations (10-12).
//
// Picture references: vSetImage takes over the caller's reference, while
// vpiGetImage hands out a new one that the caller releases.
#pragma once
#include <cstdint>

#include "base/abi/ICodeBarre.h"
#include "base/platform/WinGDI.h"
#include "base/strings/kldstr.h"

class IImagePNT;

class CParamCodeBarre {
public:
    // The layout version shared by the modules.
    static constexpr int VERSION = 4;

    CParamCodeBarre() = default;
    // The defaults, then a copy of the source (nothing for null).
    explicit CParamCodeBarre(const CParamCodeBarre* pclSource);
    CParamCodeBarre(const CParamCodeBarre&) = delete;
    CParamCodeBarre& operator=(const CParamCodeBarre&) = delete;

    // Releases the picture and the text.
    virtual ~CParamCodeBarre();

    virtual int nGetVersion() const;
    // Every field from the source, read through its virtual getters (the
    // source may come from another module); false and nothing changed for null.
    virtual bool bCopy(const CParamCodeBarre* pclSource);

    // Colours, 0x00BBGGRR.
    virtual unsigned int vcoGetCouleurBarre() const;
    virtual void vSetCouleurBarre(unsigned int coCouleur);
    virtual unsigned int vcoGetCouleurFond() const;
    virtual void vSetCouleurFond(unsigned int coCouleur);

    // Symbology number; 0 is none.
    virtual eTYPECODEBARRE veGetTypeCodeBarre() const;
    virtual void vSetTypeCodeBarre(eTYPECODEBARRE eType);

    // The content to encode: never null (the shared empty string when none).
    virtual const wchar_t* vpszGetChaine() const;
    // Copies the characters; null or empty clears.
    virtual void vSetChaine(const wchar_t* pszChaine);
    // Shares the argument's buffer; the set's own string changes nothing.
    virtual void vSetChaine(const CXYString<wchar_t>& sChaine);

    // Where the symbol is drawn, in painter coordinates.
    virtual const tagRECT& vclGetRect() const;
    virtual void vSetRect(const tagRECT& rc);

    // Option and alignment bits of the bar-code module.
    virtual unsigned int vdwGetOption() const;
    virtual void vSetOption(unsigned int dwOption);

    // Rows and columns asked for a matrix symbol (0 automatic).
    virtual int vnGetNbRow() const;
    virtual void vSetNbRow(int nNbRow);
    virtual int vnGetNbCol() const;
    virtual void vSetNbCol(int nNbCol);

    // Wide-to-narrow ratio, 0 the symbology's default.
    virtual double vfGetRatio() const;
    virtual void vSetRatio(double dRatio);

    // Error-correction level, -1 not set.
    virtual int vnGetLevelCorrection() const;
    virtual void vSetLevelCorrection(int nNiveau);

    // Row height (0 or less: the symbology's default) and row width (0 or
    // less: unset).
    virtual double vfGetHeight() const;
    virtual void vSetHeight(double dHauteur);
    virtual int vnGetWidth() const;
    virtual void vSetWidth(int nLargeur);

    // How a language value becomes the text of a two-dimensional symbol.
    virtual ETypeSousEncodage veGetSousTypeEncodage() const;
    virtual void vSetSousTypeEncodage(ETypeSousEncodage eSousType);

    // A new reference to the picture (the caller releases it), or null.
    virtual IImagePNT* vpiGetImage() const;
    // Releases the picture held and keeps the caller's reference to this one.
    virtual void vSetImage(IImagePNT* piImage);

    // Share of the symbol the picture covers.
    virtual double vdGetProportionImage() const;
    virtual void vSetProportionImage(double dProportion);

protected:
    bool _bCopy(const CParamCodeBarre* pclSource);

private:
    unsigned int m_coCouleurBarre = 0;
    unsigned int m_coCouleurFond = 0xFFFFFF;
    eTYPECODEBARRE m_eTypeCodeBarre = static_cast<eTYPECODEBARRE>(0);
    CXYString<wchar_t> m_sChaine;
    tagRECT m_rc = {0, 0, 0, 0};
    unsigned int m_dwOption = 0;
    int m_nNbRow = 0;
    int m_nNbCol = 0;
    double m_dRatio = 0.0;
    int m_nLevelCorrection = -1;
    double m_dHeight = 0.0;
    int m_nWidth = 0;
    ETypeSousEncodage m_eSousTypeEncodage = SOUSENC_AUCUN;
    IImagePNT* m_piImage = nullptr;
    double m_dProportionImage = 0.0;
};
