// CKLMemoImage, the value of a binary memo or an image: the bytes when it
// has them, otherwise where they can come from (an image file, the
// language's image object, a binary source, the painter's drawable image, a
// callback of its owner). The bytes are produced only when asked for
// (pclGetBinDataEx, bConvertToBIN); each source used is consumed, so a value
// converts at most once. The image control and the language's conversions
// create these values; CAny carries them (type 28 once converted).
//
// One thread at a time uses a value; it may be built on one thread and handed
// to another.
#pragma once
#include <cstdint>

#include "base/abi/IImageKL.h"
#include "base/abi/IImagePNT.h"
#include "base/platform/KVUnknown.h"
#include "base/strings/KLBIN.h"

class CAny;
class IImage;

class CKLMemoImage : public CKVUnknown {
public:
    using ISourceBinaire = ::ISourceBinaire;
    using PFNSauveKLBin = void (*)(CKLMemoImage*);
    using PFNGetSourceImage = IImage* (*)(CKLMemoImage*);

    // Bits of the flags word.
    static constexpr uint32_t FLAG_DONNEES = 0x1;          // the binary data is present
    static constexpr uint32_t FLAG_IMAGE_KL = 0x10;        // an image object is linked
    static constexpr uint32_t FLAG_CHARGEMENT_4 = 0x40;    // load mode 4
    static constexpr uint32_t FLAG_SOURCE_BINAIRE = 0x80;  // a binary source is linked
    static constexpr uint32_t FLAG_CHARGEMENT_1 = 0x8000;  // load mode 1

    enum eLOADTYPE : int {
        eLOADTYPE_0 = 0,
        eLOADTYPE_1 = 1,
        eLOADTYPE_2 = 2,
        eLOADTYPE_IMAGE_KL = 3,
        eLOADTYPE_4 = 4,
        eLOADTYPE_SOURCE_BINAIRE = 5,
    };

    // Every pointer null, record number -1, flags 0, no data, count 0.
    CKLMemoImage() = default;
    // Frees the names, releases the linked objects and drops the data.
    ~CKLMemoImage() override;
    CKLMemoImage(const CKLMemoImage&) = delete;
    CKLMemoImage& operator=(const CKLMemoImage&) = delete;

    // ---- Setters (virtual: a derived value sees every field being set,
    // copies included). Names are copied; null clears. ----
    virtual void SetNomImage(const wchar_t* pszNom);
    virtual void SetNomTable(const wchar_t* pszNom);
    virtual void SetNomRubrique(const wchar_t* pszNom);
    virtual void SetChamp(void* pChamp);
    virtual void SetCallback(void* pCallback);
    virtual void SetContexteNQ(void* pContexte);
    virtual void SetNumEnr(long nNumEnr);
    virtual void SetNomTableNumEnr(const wchar_t* pszNom);
    virtual void SetNomRubriqueNumEnr(const wchar_t* pszNom);
    // Shares the bytes and marks the data present.
    virtual void SetBinData(const CKLBIN& clData);
    // The callback that produces the data on demand (a PFNSauveKLBin).
    virtual void SetCallbackSauveKLBin(void* pfnSauve);
    virtual void SetCallbackGetSourceImage(PFNGetSourceImage pfn);

    // Linked objects: the previous one is released, the new one kept with a
    // reference of the value's own.
    void SetKLImage(IImageKL* piImage);              // flag 0x10 set, cleared for null
    void SetSourceBinaire(ISourceBinaire* piSource);  // flag 0x80 set, cleared for null
    void SetImagePnt(IImagePNT* piImage);             // no flag
    void SetLoadType(eLOADTYPE eType);

    // The binary data, produced first when it is not present (by the save
    // callback, else an image object of version 8 or more, else the binary
    // source). Never null; possibly empty. Failures are not reported.
    CKLBIN* pclGetBinDataEx();
    // The source-image callback's answer; null without a callback.
    IImage* piGetSourceImage();

    // Copies every field through the setters, then the flags word unchanged.
    void CopieFrom(const CKLMemoImage& clSource);
    // Makes the value hold its binary data; true on success.
    bool bConvertToBIN(IImageLoader* piLoader);
    // A new binary value (type 28, to be deleted by the caller) holding the
    // data of a converted copy of pSrc; null when nothing produces data.
    // pSrc is not changed.
    static CAny* s_pclBinFromMemoImage(CKLMemoImage* pSrc, IImageLoader* piLoader);

    // ---- Reading ----
    const wchar_t* pszGetNomImage() const { return m_pszNomImage; }
    const wchar_t* pszGetNomTable() const { return m_pszNomTable; }
    const wchar_t* pszGetNomRubrique() const { return m_pszNomRubrique; }
    void* pGetChamp() const { return m_pChamp; }
    void* pGetCallback() const { return m_pCallback; }
    void* pGetContexteNQ() const { return m_pContexteNQ; }
    int64_t nGetNumEnr() const { return m_nNumEnr; }
    const wchar_t* pszGetNomTableNumEnr() const { return m_pszNomTableNumEnr; }
    const wchar_t* pszGetNomRubriqueNumEnr() const { return m_pszNomRubriqueNumEnr; }
    uint32_t dwGetFlags() const { return m_dwFlags; }
    const CKLBIN& clGetBinData() const { return m_clBinData; }
    IImageKL* piGetKLImage() const { return m_piImageKL; }
    ISourceBinaire* piGetSourceBinaire() const { return m_piSourceBinaire; }
    IImagePNT* piGetImagePnt() const { return m_piImagePNT; }

private:
    static void _s_RemplaceNom(wchar_t*& pszChamp, const wchar_t* pszNom);
    bool _bChargeNomImage(IImageLoader* piLoader);
    bool _bImageKLSauvable() const;
    bool _bSauveImageKL();
    bool _bSauveSourceBinaire();
    bool _bConvertitImagePnt(IImageLoader* piLoader);

    wchar_t* m_pszNomImage = nullptr;
    wchar_t* m_pszNomTable = nullptr;
    wchar_t* m_pszNomRubrique = nullptr;
    void* m_pChamp = nullptr;
    void* m_pCallback = nullptr;
    void* m_pContexteNQ = nullptr;
    int64_t m_nNumEnr = -1;
    wchar_t* m_pszNomTableNumEnr = nullptr;
    wchar_t* m_pszNomRubriqueNumEnr = nullptr;
    uint32_t m_dwFlags = 0;
    CKLBIN m_clBinData;
    PFNSauveKLBin m_pfnSauveKLBin = nullptr;
    PFNGetSourceImage m_pfnGetSourceImage = nullptr;
    IImageKL* m_piImageKL = nullptr;
    IImagePNT* m_piImagePNT = nullptr;
    ISourceBinaire* m_piSourceBinaire = nullptr;
};
