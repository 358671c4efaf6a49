// The bar-code control's interface (IChampCodeBarre) and its aggregate
// (CIChampCodeBarre). IChampCodeBarre is IChampImage followed, on the same
// first interface pointer and from slot 220, by the eleven bar-code slots
// below; other modules call them by position, so the order is fixed. The
// aggregate's destructors follow at 231 and 232, then the object-with-code
// table as in the image control's aggregate (96 places after the plain
// control aggregate's).
//
// Like every control aggregate it holds only the back pointer to its
// control and shares the control's count; the image slots answer as the
// image control's aggregate does, reaching the bar-code control's overrides
// (the off-screen handle is the bar-code control's).
#pragma once
#include <cstdint>

#include "base/abi/ICodeBarre.h"
#include "gui/controles/CIChampImage.h"

class CChampCodeBarre;

class IChampCodeBarre : public IChampImage {
public:
    virtual eTYPECODEBARRE eGetTypeCodeBarre() const = 0;                       // 220
    virtual void SetTypeCodeBarre(eTYPECODEBARRE eType) = 0;                     // 221
    virtual uint32_t dwGetOptionCodeBarre() const = 0;                           // 222
    // Whether the regenerated symbol was drawn (1) or not (0).
    virtual int SetOptionCodeBarre(unsigned int dwOptions) = 0;                  // 223
    virtual const wchar_t* pszGetMessageErreur() = 0;                            // 224
    virtual void SetRowDataMatrix(int nNbRow) = 0;                               // 225
    virtual void SetColDataMatrix(int nNbCol) = 0;                               // 226
    virtual int nGetRowDataMatrix() const = 0;                                   // 227
    virtual int nGetColDataMatrix() const = 0;                                   // 228
    virtual ETypeSousEncodage eGetSousTypeEncodage() const = 0;                  // 229
    virtual void SetSousTypeEncodage(ETypeSousEncodage eSousType) = 0;           // 230

protected:
    ~IChampCodeBarre() = default;
};

class CIChampCodeBarre : public CIChampImageT<IChampCodeBarre> {
public:
    explicit CIChampCodeBarre(CChampCodeBarre* pclCodeBarre);
    // Frees the aggregate only.
    ~CIChampCodeBarre() override;

    CChampCodeBarre* pclGetCodeBarre() const;

    // ---- Image slots: the bar-code control's off-screen painter ----
    void* hGetDCMemoireExt() override;

    // ---- Bar-code slots ----
    eTYPECODEBARRE eGetTypeCodeBarre() const override;
    // Store, set the initial value again in edit mode, regenerate.
    void SetTypeCodeBarre(eTYPECODEBARRE eType) override;
    uint32_t dwGetOptionCodeBarre() const override;
    // Store and regenerate, even when unchanged.
    int SetOptionCodeBarre(unsigned int dwOptions) override;
    // The view's last bar-code error, or "" without a view.
    const wchar_t* pszGetMessageErreur() override;
    // Stored in the parameters only: the next regeneration uses them.
    void SetRowDataMatrix(int nNbRow) override;
    void SetColDataMatrix(int nNbCol) override;
    int nGetRowDataMatrix() const override;
    int nGetColDataMatrix() const override;
    ETypeSousEncodage eGetSousTypeEncodage() const override;
    void SetSousTypeEncodage(ETypeSousEncodage eSousType) override;
};
