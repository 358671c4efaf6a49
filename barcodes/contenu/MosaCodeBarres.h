// The language type CodeBarres: one bar code as the program sees it (typed
// content and its kind, symbology, correction level, options, picture and the
// share of the symbol it may cover, raw text of a decoded symbol). It fills
// the parameter set the bar-code object draws from, and is filled back from a
// QR decoding.
#pragma once
#include <cstdint>

#include "base/objects/ObjetComposante.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

class CCtxInfo;
class CKLMemoImage;
class CParamCodeBarre;
class CQRDecoderResult;
class CXError;
class IVM;

class CMosaCodeBarres : public CObjetComposante {
public:
    CMosaCodeBarres();
    ~CMosaCodeBarres() override;

    static CMosaCodeBarres* s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur);

    // ---- IObjetComposante ----
    void* vpGetObjetC() override { return this; }
    // The type description the virtual machine handed to the type stub.
    ITypeDescription* vpiGetTypeReel() override;
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }

    void RAZObjet(CCtxInfo* pclCtx, CXError* pclErreur) { _RAZ(); }
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CMosaCodeBarres* pclAutre);

    // ---- Properties ----
    int nGetTypeContenu() const { return m_nTypeContenu; }
    void SetTypeContenu(int n) { m_nTypeContenu = n; }
    int nGetTypeCodeBarres() const { return m_nTypeCodeBarres; }
    void SetTypeCodeBarres(int n) { m_nTypeCodeBarres = n; }
    const CAny& clGetContenu() const { return m_clContenu; }
    void SetContenu(const CAny& v) { v.Duplique(&m_clContenu); }
    const CXYString<wchar_t>& sGetValeurBrute() const { return m_sValeurBrute; }
    void SetValeurBrute(const CXYString<wchar_t>& s) { m_sValeurBrute = s; }
    int nGetCorrectionErreur() const { return m_nCorrectionErreur; }
    void SetCorrectionErreur(int n) { m_nCorrectionErreur = n; }
    uint32_t dwGetOptions() const { return m_dwOptions; }
    void SetOptions(uint32_t dw) { m_dwOptions = dw; }
    double dGetProportionImage() const { return m_dProportionImage; }
    // Refused (user error 67 with the level's recovery share and the limit)
    // above what the current correction level lets a picture cover.
    bool SetProportionImage(CCtxInfo* pclCtx, CXError* pclErreur, double d);
    // The memo with a new reference.
    CKLMemoImage* GetImage(CCtxInfo* pclCtx, CXError* pclErreur);
    // Copies the memo's data into the object's own memo (null: no change).
    void SetImage(CCtxInfo* pclCtx, CXError* pclErreur, const CKLMemoImage* pclImage);

    // The content (a duplicate) and its kind, from the payload decoder.
    void SetContenuInternal(const CAny& v, int nTypeContenu);

    // Fills a parameter set; false when the content cannot become a raw text
    // (module error 33), the other fields being filled all the same.
    bool bInitParamCodeBarreFromMosa(CParamCodeBarre* pclParam, CXError* pclErreur, IVM* piVM);
    // Fills the object from a QR decoding (type 23 from CBDecode).
    bool bInitMosaFromQRCode(CQRDecoderResult* pclResultat, IVM* piVM, int nType);

private:
    void _RAZ();

    int32_t m_nTypeContenu = 0;
    int32_t m_nTypeCodeBarres = 0;
    CAny m_clContenu;
    CXYString<wchar_t> m_sValeurBrute;
    int32_t m_nCorrectionErreur = -1;
    uint32_t m_dwOptions = 0;
    CKLMemoImage* m_pclImage = nullptr;
    double m_dProportionImage = 0;
};
