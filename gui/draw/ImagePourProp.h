// An image property of a style: an image name whose painter image is loaded
// on demand through a window, with the image style it is drawn with. The
// window loads it (CFenCommun::ChargeImagePNT); until the windows exist
// here, the load goes through a hook they install (ms_pfnChargeImagePNT),
// and without one every load fails.
#pragma once
#include <cstdint>

#include "base/gdi/StyleImage.h"
#include "base/strings/Tstring.h"

class CAny;
class CFenCommun;
class CKVBuffer;
class IImagePNT;

class CImagePourProp {
public:
    // Loads the image of that name for the window (one reference for the
    // caller), or null; the two values are those the window passes on.
    using PFNCHARGEIMAGEPNT = IImagePNT* (*)(CFenCommun* pclFenetre, const wchar_t* pszNom, int n1, int n2);
    static PFNCHARGEIMAGEPNT ms_pfnChargeImagePNT;

    CImagePourProp() = default;
    CImagePourProp(const CImagePourProp&) = delete;
    CImagePourProp& operator=(const CImagePourProp&) = delete;
    ~CImagePourProp();

    // Nothing when the name is equal or names the same file; otherwise
    // stored, the loaded image freed and the failed mark cleared.
    void SetNomImage(const wchar_t* pszNom);
    const wchar_t* pszGetNomImage() const { return m_sNom.pszGet(); }
    void SetParentPourChargement(CFenCommun* pclFenetre) { m_pclFenetre = pclFenetre; }
    // Null without a name; the loaded image; else, unless the last load
    // failed, loaded now through the window. No reference for the caller.
    IImagePNT* pclGetImagePNT();
    // The image object of the name: none on this platform.
    void* pclGetImage() const { return nullptr; }
    bool bChargeImage() { return false; }
    bool bEchecChargement() const { return m_bEchec != 0; }

    CStyleImageLocal& clGetStyle() { return m_clStyle; }
    const CStyleImageLocal& clGetStyle() const { return m_clStyle; }

    // The style through CopyFrom, then the name.
    void CopieFrom(const CImagePourProp& cl);
    // The name as the language's string (type 110).
    void SetProp_NomImage(const CAny& clValeur);
    void GetProp_NomImage(CAny* pclValeur) const;

    void _InitAnimationService() {}
    void _TermAnimationService() {}
    void onDestroyChampParent() {}
    // False for flag 0; frees the image; false without a window; true for
    // an empty name; otherwise loads through the window, a failure marked.
    bool _bCharge(CFenCommun* pclFenetre, int nFlag);

private:
    void _LibereImages();

    CTString m_sNom;
    [[maybe_unused]] void* m_pImage = nullptr;  // the image object: none on this platform
    IImagePNT* m_piImagePNT = nullptr;
    CStyleImageLocal m_clStyle;
    int32_t m_bEchec = 0;
    CFenCommun* m_pclFenetre = nullptr;
    [[maybe_unused]] int32_t m_anReserve[2] = {0, 0};
};

// The image name as a stored string.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CImagePourProp& clImage);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CImagePourProp& clImage);
