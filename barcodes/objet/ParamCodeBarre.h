// A bar-code parameter set: what the CodeBarres language type and the GUI's
// bar-code control hand to the bar-code object in one go
// (CCodeBarre::nInitComplet). The picture is counted: the set keeps one
// reference, and vpiGetImage hands out a new one.
#pragma once
#include <cstdint>

#include "base/abi/ICodeBarre.h"
#include "base/abi/IImagePNT.h"
#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"

class CParamCodeBarre {
public:
    CParamCodeBarre() = default;
    CParamCodeBarre(const CParamCodeBarre&) = delete;
    CParamCodeBarre& operator=(const CParamCodeBarre&) = delete;
    virtual ~CParamCodeBarre() {
        if (m_piImage) m_piImage->Release();
    }

    virtual eTYPECODEBARRE veGetTypeCodeBarre() { return m_eType; }
    virtual const wchar_t* vpszGetChaine() { return m_sChaine.pszGet(); }
    virtual tagRECT vclGetRect() { return m_rc; }
    virtual unsigned int vdwGetOption() { return m_dwOptions; }
    virtual int vnGetNbRow() { return m_nNbRow; }
    virtual int vnGetNbCol() { return m_nNbCol; }
    // A new reference, null when there is no picture.
    virtual IImagePNT* vpiGetImage() {
        if (m_piImage) m_piImage->AddRef();
        return m_piImage;
    }
    virtual double vdGetProportionImage() { return m_dProportionImage; }
    virtual unsigned int vcoGetCouleurBarre() { return m_clCouleurBarre; }
    virtual unsigned int vcoGetCouleurFond() { return m_clCouleurFond; }
    virtual double vfGetRatio() { return m_dRatio; }
    virtual double vfGetHeight() { return m_dHauteur; }
    virtual int vnGetWidth() { return m_nLargeur; }
    // -1: automatic.
    virtual int vnGetLevelCorrection() { return m_nNiveauCorrection; }
    virtual int veGetSousTypeEncodage() { return m_eSousType; }

    virtual void vSetTypeCodeBarre(eTYPECODEBARRE e) { m_eType = e; }
    virtual void vSetLevelCorrection(int n) { m_nNiveauCorrection = n; }
    virtual void vSetOption(unsigned int dw) { m_dwOptions = dw; }
    virtual void vSetSousTypeEncodage(int e) { m_eSousType = e; }
    virtual void vSetChaine(const wchar_t* psz) { m_sChaine = psz; }
    // Takes a reference to the picture.
    virtual void vSetImage(IImagePNT* pi) {
        if (pi) pi->AddRef();
        if (m_piImage) m_piImage->Release();
        m_piImage = pi;
    }
    virtual void vSetProportionImage(double d) { m_dProportionImage = d; }
    virtual void vSetCouleurBarre(unsigned int cl) { m_clCouleurBarre = cl; }
    virtual void vSetCouleurFond(unsigned int cl) { m_clCouleurFond = cl; }
    virtual void vSetRect(const tagRECT& rc) { m_rc = rc; }
    // Also read by the object: ratio, row height, module width, rows, columns.
    void SetRatio(double d) { m_dRatio = d; }
    void SetHauteur(double d) { m_dHauteur = d; }
    void SetLargeur(int n) { m_nLargeur = n; }
    void SetDimensions(int nNbRow, int nNbCol) { m_nNbRow = nNbRow, m_nNbCol = nNbCol; }

private:
    eTYPECODEBARRE m_eType = static_cast<eTYPECODEBARRE>(0);
    CTString m_sChaine;
    tagRECT m_rc = {0, 0, 0, 0};
    unsigned int m_dwOptions = 0;
    int m_nNbRow = 0;
    int m_nNbCol = 0;
    IImagePNT* m_piImage = nullptr;
    double m_dProportionImage = 0;
    unsigned int m_clCouleurBarre = 0;
    unsigned int m_clCouleurFond = 0xFFFFFF;
    double m_dRatio = 0;
    double m_dHauteur = 0;
    int m_nLargeur = 0;
    int m_nNiveauCorrection = -1;
    int m_eSousType = 0;
};
