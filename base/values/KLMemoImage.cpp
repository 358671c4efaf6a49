#include "base/values/KLMemoImage.h"

#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/platform/PolitiqueModule.h"
#include "base/runtime/DLLExecution.h"
#include "base/text/STR.h"
#include "base/values/Any.h"

namespace {

// A new, empty drawable image from the painter's main object, which is given
// back right after; null when the painter cannot be reached.
IImagePNT* s_piCreeImagePNT() {
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    if (!piShop) return nullptr;
    auto* piMain = static_cast<IMainPnt*>(piShop->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr));
    if (!piMain) return nullptr;
    IImagePNT* piImage = piMain->piCreeImageVide();
    piMain->ReleaseMainPnt();
    return piImage;
}

}  // namespace

CKLMemoImage::~CKLMemoImage() {
    STR_Delete(m_pszNomImage);
    STR_Delete(m_pszNomTable);
    STR_Delete(m_pszNomRubrique);
    STR_Delete(m_pszNomTableNumEnr);
    STR_Delete(m_pszNomRubriqueNumEnr);
    if (m_piImageKL) m_piImageKL->Release();
    if (m_piSourceBinaire) m_piSourceBinaire->Release();
    if (m_piImagePNT) m_piImagePNT->Release();
}

// The copy is made before the old name is freed, so a value may be given its
// own name (CopieFrom of itself).
void CKLMemoImage::_s_RemplaceNom(wchar_t*& pszChamp, const wchar_t* pszNom) {
    wchar_t* pszCopie = pszNom ? STR_xpszCreate(pszNom) : nullptr;
    STR_Delete(pszChamp);
    pszChamp = pszCopie;
}

void CKLMemoImage::SetNomImage(const wchar_t* pszNom) { _s_RemplaceNom(m_pszNomImage, pszNom); }
void CKLMemoImage::SetNomTable(const wchar_t* pszNom) { _s_RemplaceNom(m_pszNomTable, pszNom); }
void CKLMemoImage::SetNomRubrique(const wchar_t* pszNom) { _s_RemplaceNom(m_pszNomRubrique, pszNom); }
void CKLMemoImage::SetChamp(void* pChamp) { m_pChamp = pChamp; }
void CKLMemoImage::SetCallback(void* pCallback) { m_pCallback = pCallback; }
void CKLMemoImage::SetContexteNQ(void* pContexte) { m_pContexteNQ = pContexte; }
void CKLMemoImage::SetNumEnr(long nNumEnr) { m_nNumEnr = nNumEnr; }
void CKLMemoImage::SetNomTableNumEnr(const wchar_t* pszNom) { _s_RemplaceNom(m_pszNomTableNumEnr, pszNom); }
void CKLMemoImage::SetNomRubriqueNumEnr(const wchar_t* pszNom) { _s_RemplaceNom(m_pszNomRubriqueNumEnr, pszNom); }

void CKLMemoImage::SetBinData(const CKLBIN& clData) {
    m_clBinData = clData;
    m_dwFlags |= FLAG_DONNEES;
}

void CKLMemoImage::SetCallbackSauveKLBin(void* pfnSauve) {
    m_pfnSauveKLBin = reinterpret_cast<PFNSauveKLBin>(pfnSauve);
}

void CKLMemoImage::SetCallbackGetSourceImage(PFNGetSourceImage pfn) { m_pfnGetSourceImage = pfn; }

// The new reference is taken before the old one is dropped: giving a value
// the object it already holds keeps it alive.
void CKLMemoImage::SetKLImage(IImageKL* piImage) {
    if (piImage) piImage->AddRef();
    if (m_piImageKL) m_piImageKL->Release();
    m_piImageKL = piImage;
    if (piImage)
        m_dwFlags |= FLAG_IMAGE_KL;
    else
        m_dwFlags &= ~FLAG_IMAGE_KL;
}

void CKLMemoImage::SetSourceBinaire(ISourceBinaire* piSource) {
    if (piSource) piSource->AddRef();
    if (m_piSourceBinaire) m_piSourceBinaire->Release();
    m_piSourceBinaire = piSource;
    if (piSource)
        m_dwFlags |= FLAG_SOURCE_BINAIRE;
    else
        m_dwFlags &= ~FLAG_SOURCE_BINAIRE;
}

void CKLMemoImage::SetImagePnt(IImagePNT* piImage) {
    if (piImage) piImage->AddRef();
    if (m_piImagePNT) m_piImagePNT->Release();
    m_piImagePNT = piImage;
}

void CKLMemoImage::SetLoadType(eLOADTYPE eType) {
    switch (eType) {
        case eLOADTYPE_0:
        case eLOADTYPE_2: m_dwFlags &= ~FLAG_CHARGEMENT_1; break;
        case eLOADTYPE_1: m_dwFlags |= FLAG_CHARGEMENT_1; break;
        case eLOADTYPE_IMAGE_KL: m_dwFlags = (m_dwFlags | FLAG_IMAGE_KL) & ~FLAG_CHARGEMENT_1; break;
        case eLOADTYPE_4: m_dwFlags |= FLAG_CHARGEMENT_4; break;
        case eLOADTYPE_SOURCE_BINAIRE: m_dwFlags = (m_dwFlags | FLAG_SOURCE_BINAIRE) & ~FLAG_CHARGEMENT_1; break;
        default: break;
    }
}

// The image object's save operation exists only from its version 8 on: an
// older object is never asked for it.
bool CKLMemoImage::_bImageKLSauvable() const { return m_piImageKL && m_piImageKL->vnGetVersion() > 7; }

bool CKLMemoImage::_bSauveImageKL() {
    CKLBIN clData;
    if (!m_piImageKL->vbSauveDansBuffer(&clData)) return false;
    SetBinData(clData);
    return true;
}

bool CKLMemoImage::_bSauveSourceBinaire() {
    if (!m_piSourceBinaire) return false;
    CKLBIN clData;
    if (!m_piSourceBinaire->vbRemplitBuffer(&clData)) return false;
    SetBinData(clData);
    return true;
}

CKLBIN* CKLMemoImage::pclGetBinDataEx() {
    if (!(m_dwFlags & FLAG_DONNEES)) {
        if (m_pfnSauveKLBin)
            m_pfnSauveKLBin(this);
        else if (_bImageKLSauvable())
            _bSauveImageKL();
        else
            _bSauveSourceBinaire();
    }
    return &m_clBinData;
}

IImage* CKLMemoImage::piGetSourceImage() { return m_pfnGetSourceImage ? m_pfnGetSourceImage(this) : nullptr; }

void CKLMemoImage::CopieFrom(const CKLMemoImage& clSource) {
    // Read first: the setters change the flags of a value copied onto itself.
    const uint32_t dwFlags = clSource.m_dwFlags;
    SetNomImage(clSource.m_pszNomImage);
    SetNomTable(clSource.m_pszNomTable);
    SetNomRubrique(clSource.m_pszNomRubrique);
    SetChamp(clSource.m_pChamp);
    SetCallback(clSource.m_pCallback);
    SetContexteNQ(clSource.m_pContexteNQ);
    SetNumEnr(static_cast<long>(clSource.m_nNumEnr));
    SetNomTableNumEnr(clSource.m_pszNomTableNumEnr);
    SetNomRubriqueNumEnr(clSource.m_pszNomRubriqueNumEnr);
    SetBinData(clSource.m_clBinData);
    SetCallbackSauveKLBin(reinterpret_cast<void*>(clSource.m_pfnSauveKLBin));
    SetCallbackGetSourceImage(clSource.m_pfnGetSourceImage);
    SetKLImage(clSource.m_piImageKL);
    SetSourceBinaire(clSource.m_piSourceBinaire);
    SetImagePnt(clSource.m_piImagePNT);
    // Last, so that what the setters did to the flags does not stay.
    m_dwFlags = dwFlags;
}

// The loader's error (or the file's) is not passed on: a name that does not
// load leaves the other sources to be tried.
bool CKLMemoImage::_bChargeNomImage(IImageLoader* piLoader) {
    if (!m_pszNomImage || !m_pszNomImage[0]) return false;
    CKLBIN clData;
    CXErrorModule clErreur;
    bool bOk = piLoader ? piLoader->bChargeFichier(m_pszNomImage, &clData, &clErreur)
                        : CDiskFile::bChargeFichier(clData, m_pszNomImage, &clErreur);
    if (!bOk) return false;
    SetBinData(clData);
    SetNomImage(nullptr);
    return true;
}

bool CKLMemoImage::_bConvertitImagePnt(IImageLoader* piLoader) {
    IImagePNT* piImage = m_piImagePNT;
    bool bNouvelle = false;
    if (!piImage) {
        piImage = s_piCreeImagePNT();
        if (!piImage) return false;
        bNouvelle = true;
    }
    if (!piImage->bChargePourMemoImage(this, piLoader, nullptr)) {
        if (bNouvelle) piImage->Release();
        return false;
    }
    if (bNouvelle) {
        // The value now holds the loaded image (the creation's reference).
        m_piImagePNT = piImage;
    }
    piImage->SetOptionsSauvegarde(1, 1);
    CParametrageImage stParametres;
    CKLBIN clData;
    if (!piImage->bSauveDansBuffer(&clData, &stParametres)) return false;
    SetBinData(clData);
    SetImagePnt(nullptr);
    return true;
}

bool CKLMemoImage::bConvertToBIN(IImageLoader* piLoader) {
    if (m_dwFlags & FLAG_DONNEES) return true;
    if (_bChargeNomImage(piLoader)) return true;
    if (m_pfnSauveKLBin) {
        m_pfnSauveKLBin(this);
        return true;
    }
    if (_bImageKLSauvable() && _bSauveImageKL()) {
        SetKLImage(nullptr);
        return true;
    }
    if (_bSauveSourceBinaire()) {
        SetSourceBinaire(nullptr);
        return true;
    }
    // A module without the painter step leaves the value as it is.
    if (KV_stGetPolitiqueModule().bMemoImageSansPeintre) return false;
    return _bConvertitImagePnt(piLoader);
}

CAny* CKLMemoImage::s_pclBinFromMemoImage(CKLMemoImage* pSrc, IImageLoader* piLoader) {
    auto* pclCopie = new CKLMemoImage;
    pclCopie->AddRef();
    CAny* pclResultat = nullptr;
    try {
        pclCopie->CopieFrom(*pSrc);
        if (pclCopie->bConvertToBIN(piLoader)) {
            pclResultat = new CAny;
            pclResultat->__SetType(ANYTYPE_KLBIN);
            pclResultat->SetValue(&pclCopie->m_clBinData);
            pclResultat->EffaceFlags();
        }
    } catch (...) {
        delete pclResultat;
        pclCopie->dwRelease();
        throw;
    }
    pclCopie->dwRelease();
    return pclResultat;
}
