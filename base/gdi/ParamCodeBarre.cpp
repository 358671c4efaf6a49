#include "base/gdi/ParamCodeBarre.h"

#include <utility>

#include "base/abi/IImagePNT.h"

CParamCodeBarre::CParamCodeBarre(const CParamCodeBarre* pclSource) { _bCopy(pclSource); }

CParamCodeBarre::~CParamCodeBarre() {
    if (m_piImage) m_piImage->Release();
    m_piImage = nullptr;
}

int CParamCodeBarre::nGetVersion() const { return VERSION; }

bool CParamCodeBarre::bCopy(const CParamCodeBarre* pclSource) { return _bCopy(pclSource); }

bool CParamCodeBarre::_bCopy(const CParamCodeBarre* pclSource) {
    if (!pclSource) return false;
    m_coCouleurBarre = pclSource->vcoGetCouleurBarre();
    m_coCouleurFond = pclSource->vcoGetCouleurFond();
    m_eTypeCodeBarre = pclSource->veGetTypeCodeBarre();
    // The characters are copied into a string of this module first: the
    // source may be this very set, whose buffer the assignment releases.
    CXYString<wchar_t> sChaine(pclSource->vpszGetChaine());
    m_sChaine = std::move(sChaine);
    m_rc = pclSource->vclGetRect();
    m_dwOption = pclSource->vdwGetOption();
    m_nNbRow = pclSource->vnGetNbRow();
    m_nNbCol = pclSource->vnGetNbCol();
    m_dRatio = pclSource->vfGetRatio();
    m_nLevelCorrection = pclSource->vnGetLevelCorrection();
    m_dHeight = pclSource->vfGetHeight();
    m_nWidth = pclSource->vnGetWidth();
    m_eSousTypeEncodage = pclSource->veGetSousTypeEncodage();
    // The new reference is taken before the old one goes, so that copying a
    // set holding the same picture never drops it to zero.
    IImagePNT* piImage = pclSource->vpiGetImage();
    if (m_piImage) m_piImage->Release();
    m_piImage = piImage;
    m_dProportionImage = pclSource->vdGetProportionImage();
    return true;
}

unsigned int CParamCodeBarre::vcoGetCouleurBarre() const { return m_coCouleurBarre; }
void CParamCodeBarre::vSetCouleurBarre(unsigned int coCouleur) { m_coCouleurBarre = coCouleur; }
unsigned int CParamCodeBarre::vcoGetCouleurFond() const { return m_coCouleurFond; }
void CParamCodeBarre::vSetCouleurFond(unsigned int coCouleur) { m_coCouleurFond = coCouleur; }

eTYPECODEBARRE CParamCodeBarre::veGetTypeCodeBarre() const { return m_eTypeCodeBarre; }
void CParamCodeBarre::vSetTypeCodeBarre(eTYPECODEBARRE eType) { m_eTypeCodeBarre = eType; }

const wchar_t* CParamCodeBarre::vpszGetChaine() const { return m_sChaine.pszGet(); }

void CParamCodeBarre::vSetChaine(const wchar_t* pszChaine) {
    // Through a fresh string: the text may point into the set's own buffer.
    CXYString<wchar_t> s(pszChaine);
    m_sChaine = std::move(s);
}

void CParamCodeBarre::vSetChaine(const CXYString<wchar_t>& sChaine) {
    if (&sChaine == &m_sChaine) return;
    m_sChaine = sChaine;
}

const tagRECT& CParamCodeBarre::vclGetRect() const { return m_rc; }
void CParamCodeBarre::vSetRect(const tagRECT& rc) { m_rc = rc; }

unsigned int CParamCodeBarre::vdwGetOption() const { return m_dwOption; }
void CParamCodeBarre::vSetOption(unsigned int dwOption) { m_dwOption = dwOption; }

int CParamCodeBarre::vnGetNbRow() const { return m_nNbRow; }
void CParamCodeBarre::vSetNbRow(int nNbRow) { m_nNbRow = nNbRow; }
int CParamCodeBarre::vnGetNbCol() const { return m_nNbCol; }
void CParamCodeBarre::vSetNbCol(int nNbCol) { m_nNbCol = nNbCol; }

double CParamCodeBarre::vfGetRatio() const { return m_dRatio; }
void CParamCodeBarre::vSetRatio(double dRatio) { m_dRatio = dRatio; }

int CParamCodeBarre::vnGetLevelCorrection() const { return m_nLevelCorrection; }
void CParamCodeBarre::vSetLevelCorrection(int nNiveau) { m_nLevelCorrection = nNiveau; }

double CParamCodeBarre::vfGetHeight() const { return m_dHeight; }
void CParamCodeBarre::vSetHeight(double dHauteur) { m_dHeight = dHauteur; }
int CParamCodeBarre::vnGetWidth() const { return m_nWidth; }
void CParamCodeBarre::vSetWidth(int nLargeur) { m_nWidth = nLargeur; }

ETypeSousEncodage CParamCodeBarre::veGetSousTypeEncodage() const { return m_eSousTypeEncodage; }
void CParamCodeBarre::vSetSousTypeEncodage(ETypeSousEncodage eSousType) { m_eSousTypeEncodage = eSousType; }

IImagePNT* CParamCodeBarre::vpiGetImage() const {
    if (m_piImage) m_piImage->AddRef();
    return m_piImage;
}

void CParamCodeBarre::vSetImage(IImagePNT* piImage) {
    // The same picture again is safe: the caller's reference keeps it alive
    // while the one held is released, and the caller's becomes the one held.
    if (m_piImage) m_piImage->Release();
    m_piImage = piImage;
}

double CParamCodeBarre::vdGetProportionImage() const { return m_dProportionImage; }
void CParamCodeBarre::vSetProportionImage(double dProportion) { m_dProportionImage = dProportion; }
