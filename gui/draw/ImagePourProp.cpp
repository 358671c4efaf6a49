/*
 * Holds an image name and turns it into a painter image the first time one is asked for. The name
 * drives everything: copying, property assignment and reading from a buffer all go through
 * SetNomImage, which drops the loaded image when the name really changes. The object owns one
 * reference and lends the pointer out, so a borrowed image is good only until the next name change
 * or _bCharge.
 */
#include "gui/draw/ImagePourProp.h"

#include "base/abi/IImagePNT.h"
#include "base/files/DiskFile.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/valeurs/ValeursOBJ.h"

CImagePourProp::PFNCHARGEIMAGEPNT CImagePourProp::ms_pfnChargeImagePNT = nullptr;

namespace {
bool bVide(const wchar_t* psz) { return !psz || !psz[0]; }
}  // namespace

CImagePourProp::~CImagePourProp() { _LibereImages(); }

void CImagePourProp::_LibereImages() {
    if (m_piImagePNT) m_piImagePNT->Release();
    m_piImagePNT = nullptr;
}

void CImagePourProp::SetNomImage(const wchar_t* pszNom) {
    const wchar_t* pszActuel = m_sNom.pszGet();
    const bool bNouveauVide = bVide(pszNom), bVideActuel = bVide(pszActuel);
    if (bNouveauVide && bVideActuel) return;
    // Another spelling of the same file returns here too: the stored name, the loaded image and a
    // failure mark all stay as they were.
    if (!bNouveauVide && !bVideActuel && (m_sNom.bEstEgal(pszNom) || CDiskFile::bSameFileName(pszActuel, pszNom)))
        return;
    m_sNom.Set(bNouveauVide ? L"" : pszNom);
    _LibereImages();
    m_bEchec = 0;
}

IImagePNT* CImagePourProp::pclGetImagePNT() {
    if (bVide(m_sNom.pszGet())) return nullptr;
    if (m_piImagePNT) return m_piImagePNT;
    if (m_bEchec) return nullptr;
    // Without a window the load fails unmarked, so a later call tries again; a failed load through
    // the hook is marked and not retried until the name changes.
    _bCharge(m_pclFenetre, 1);
    return m_piImagePNT;
}

bool CImagePourProp::_bCharge(CFenCommun* pclFenetre, int nFlag) {
    if (nFlag == 0) return false;
    // Freed before the window is checked, so a call with a null window still loses the current
    // image.
    _LibereImages();
    if (!pclFenetre) return false;
    if (bVide(m_sNom.pszGet())) return true;
    m_piImagePNT = ms_pfnChargeImagePNT ? ms_pfnChargeImagePNT(pclFenetre, m_sNom.pszGet(), 1, -1) : nullptr;
    if (!m_piImagePNT) {
        m_bEchec = 1;
        return false;
    }
    return true;
}

void CImagePourProp::CopieFrom(const CImagePourProp& cl) {
    if (&cl == this) return;
    m_clStyle.CopyFrom(&cl.m_clStyle);
    SetNomImage(cl.m_sNom.pszGet());
}

void CImagePourProp::SetProp_NomImage(const CAny& clValeur) {
    CAny clTravail;
    int nOk = 0;
    SetNomImage(pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk));
}

void CImagePourProp::GetProp_NomImage(CAny* pclValeur) const {
    if (pclValeur) pclValeur->SetPSTRX(m_sNom.pszGet() ? m_sNom.pszGet() : L"");
}

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CImagePourProp& clImage) {
    CTString s;
    s.Set(clImage.pszGetNomImage() ? clImage.pszGetNomImage() : L"");
    return clBuffer << s;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CImagePourProp& clImage) {
    CTString s;
    clBuffer >> s;
    clImage.SetNomImage(s.pszGet());
    return clBuffer;
}
