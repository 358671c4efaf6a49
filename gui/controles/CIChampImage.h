// The image control's interface (IChampImage) and its aggregate
// (CIChampImage). IChampImage is IChamp followed, on the same first
// interface pointer and from slot 135, by the image slots below; other
// modules call them by position. The aggregate holds only the back pointer
// to its control and shares the control's count (AddRef and Release reach
// the control); the control makes it on the first request and deletes it.
//
// CImplSimpleCallBack_VOID_AR is the counted callback that an image
// picture's animation source calls to have its control repainted: it holds
// one reference on the control until it is destroyed.
#pragma once
#include <atomic>
#include <cstdint>

#include "gui/champ/IChamp.h"

// Only pointers to these types appear below, so forward declarations are enough and users of this
// header do not pull in the control's own.
class CChampImage;
class IGraphe;
class IImage;
class IImagePNT;
class IPeintre;
class IStyleImage;
class IDecor9Images;

// The order of the declarations is the contract. Inserting, removing or moving one shifts all the
// slots after it, and a caller that goes by position would then run the wrong function with the
// wrong arguments. SetImage is 135 and PIGetAnimParam, forty declarations further on, is 175; the
// numbers at the end of the lines serve to check this after an edit.
class IChampImage : public IChamp {
public:
    virtual void SetImage(const wchar_t* pszNom) = 0;                    // 135
    virtual void SetPortionAffiche(const RECT* prc) = 0;                 // 136
    virtual void GetPortionAffiche(RECT* prc) = 0;                       // 137
    virtual void RestaureTailleImage() = 0;                              // 138
    virtual void SetModeAffichage(uint32_t eMode) = 0;                   // 139
    virtual uint32_t eGetModeAffichage() = 0;                            // 140
    virtual void SetModeCouleurTransparente(int eMode) = 0;              // 141
    virtual int eGetModeCouleurTransparente() = 0;                       // 142
    virtual void SetNbImageEtat(int nX, int nY) = 0;                     // 143
    virtual int nGetNbEtatX() = 0;                                       // 144
    virtual int nGetNbEtatY() = 0;                                       // 145
    virtual int nGetEpaisseurCadreImage() = 0;                           // 146
    virtual void SetEpaisseurCadreImage(int n) = 0;                      // 147
    virtual int nSetCurrentImage(int n) = 0;                             // 148
    virtual int nGetCurrentImage() = 0;                                  // 149
    virtual void SetRotation(int n) = 0;                                 // 150
    virtual int nGetRotation() = 0;                                      // 151
    // The centre is set by reference but read through a pointer, so only the reading slot can meet
    // a null and has to test for it.
    virtual void SetCentreRotation(const tagPOINT& pt) = 0;             // 152
    virtual void GetCentreRotation(POINT* ppt) = 0;                      // 153
    // Boolean setters in this interface take an int where any nonzero value means true, while the
    // getters return a bool. Changing either type would alter what callers by position pass or
    // read.
    virtual void SetFlipHorizontal(int b) = 0;                           // 154
    virtual void SetFlipVertical(int b) = 0;                             // 155
    virtual bool bGetFlipHorizontal() = 0;                               // 156
    virtual bool bGetFlipVertical() = 0;                                 // 157
    virtual void SetImageFromInterface(IImage* piImage) = 0;             // 158
    virtual IStyleImage* PIGetStyleAffImage() = 0;                       // 159
    virtual void SetTraiteClic(int b) = 0;                               // 160
    virtual bool bGetTraiteClic() = 0;                                   // 161
    virtual void* hGetDCMemoireExt() = 0;                                // 162
    virtual void DestroyDCMemoireExt() = 0;                              // 163
    virtual uint32_t dwGetDureeImage() = 0;                              // 164
    virtual void SetDureeImage(uint32_t dw) = 0;                         // 165
    virtual bool bAnimationCyclique() = 0;                               // 166
    virtual void SetAnimationCyclique(int b) = 0;                        // 167
    virtual bool bInverseSensAnimation() = 0;                            // 168
    virtual void SetInverseSensAnimation(int b) = 0;                     // 169
    virtual bool bAnimationAllerRetour() = 0;                            // 170
    virtual void SetAnimationAllerRetour(int b) = 0;                     // 171
    virtual bool bGetPrioritaireEveSouris() = 0;                         // 172
    virtual void SetPrioritaireEveSouris(int b) = 0;                     // 173
    virtual void Invalidate(const tagRECT* prc, unsigned nFlags) = 0;  // 174
    virtual void* PIGetAnimParam() = 0;                                  // 175
    virtual void ChangeTypeAnimation(int n) = 0;                         // 176
    virtual void SetUseDecorFond9image(int b) = 0;                       // 177
    virtual bool bGetUseDecorFond9image() = 0;                           // 178
    virtual IDecor9Images* PIGetDecor9Images() = 0;                      // 179
    virtual void SelectionneMeilleurFormatIco() = 0;                     // 180
    virtual IImage* piGetImageSource() = 0;                              // 181
    virtual void* hCreateImageDIB() = 0;                                 // 182
    virtual bool bGetMenuCtxParDefaut() = 0;                             // 183
    virtual void SetMenuCtxParDefaut(int b) = 0;                         // 184
    virtual bool bGetGestionAutomatiqueAscenseur() = 0;                  // 185
    virtual void SetGestionAutomatiqueAscenseur(int b) = 0;              // 186
    virtual void MajPostModifStyle() = 0;                                // 187
    virtual void AttacheGraphe(IGraphe* piGraphe) = 0;                  // 188
    virtual void DetacheGraphe() = 0;                                    // 189
    virtual IPeintre* piGetPeintreMemoireExt() = 0;                      // 190
    virtual void DestroyPeintreMemoireExt() = 0;                         // 191
    virtual int eGetMTouchAction() = 0;                                  // 192
    virtual void SetMTouchAction(int e) = 0;                             // 193
    virtual double dGetMToucheZoomnDoubleTap() = 0;                      // 194
    virtual void SetMToucheZoomnDoubleTap(double d) = 0;                 // 195
    virtual double dGetMToucheZoomMax() = 0;                             // 196
    virtual void SetMToucheZoomMax(double d) = 0;                        // 197
    virtual bool bGetExecCodeSourisMTouche() = 0;                        // 198
    virtual void SetExecCodeSourisMTouche(int b) = 0;                    // 199
    virtual bool bGetOrientationSelonExif() = 0;                         // 200
    virtual void SetOrientationSelonExif(int b) = 0;                     // 201
    virtual bool bGetChargementTacheFond() = 0;                          // 202
    virtual void SetChargementTacheFond(int b) = 0;                      // 203
    virtual void SetImageFromInterfacePnt(IImagePNT* piImage) = 0;       // 204
    virtual bool bGetImageEditable() = 0;                                // 205
    virtual void SetImageEditable(int b) = 0;                            // 206
    virtual void* piGetParamEdit() = 0;                                  // 207
    // Twelve reserved slots, 208 to 219. They keep the table's length fixed, so an interface that
    // extends this one by single inheritance starts its own slots at 220. Giving one of them a use
    // must keep its position.
    virtual void __UNUSED_IMAGE_009() = 0;                               // 208
    virtual void __UNUSED_IMAGE_010() = 0;
    virtual void __UNUSED_IMAGE_011() = 0;
    virtual void __UNUSED_IMAGE_012() = 0;
    virtual void __UNUSED_IMAGE_013() = 0;
    virtual void __UNUSED_IMAGE_014() = 0;
    virtual void __UNUSED_IMAGE_015() = 0;
    virtual void __UNUSED_IMAGE_016() = 0;
    virtual void __UNUSED_IMAGE_017() = 0;
    virtual void __UNUSED_IMAGE_018() = 0;
    virtual void __UNUSED_IMAGE_019() = 0;
    virtual void __UNUSED_IMAGE_020() = 0;                               // 219

protected:
    // Being protected, it stops code that holds an IChampImage pointer from deleting through it;
    // such a holder gives up its reference with Release instead. The line adds no slot of its own
    // to the numbering.
    ~IChampImage() = default;
};

// The image slots over the aggregate of a control whose interface I holds
// the image interface: the image control's, and the chart control's.
template <class I>
class CIChampImageT : public CIChampT<I> {
public:
    // No reference is taken on the control: the control owns the aggregate, and a counted back
    // pointer would keep the control alive for good.
    explicit CIChampImageT(CChampImage* pclImage);

    // Not virtual, so it takes no slot and can be changed without moving the interface.
    CChampImage* pclGetImage() const;

    // The override keyword protects the table: if a signature here drifts from the one in
    // IChampImage, compilation stops instead of a new slot being added quietly behind the others.
    void SetImage(const wchar_t* pszNom) override;
    // Set and clipped to the picture, or copied; nothing for a null rectangle.
    void SetPortionAffiche(const RECT* prc) override;
    void GetPortionAffiche(RECT* prc) override;
    void RestaureTailleImage() override;
    void SetModeAffichage(uint32_t eMode) override;
    // Read from the image style, although the setter above goes through the control.
    uint32_t eGetModeAffichage() override;
    void SetModeCouleurTransparente(int eMode) override;
    int eGetModeCouleurTransparente() override;
    void SetNbImageEtat(int nX, int nY) override;
    int nGetNbEtatX() override;
    int nGetNbEtatY() override;
    int nGetEpaisseurCadreImage() override;
    void SetEpaisseurCadreImage(int n) override;
    // Returns an int from the image style, unlike the other setters here, which return nothing.
    int nSetCurrentImage(int n) override;
    int nGetCurrentImage() override;
    void SetRotation(int n) override;
    int nGetRotation() override;
    void SetCentreRotation(const tagPOINT& pt) override;
    void GetCentreRotation(POINT* ppt) override;
    void SetFlipHorizontal(int b) override;
    void SetFlipVertical(int b) override;
    bool bGetFlipHorizontal() override;
    bool bGetFlipVertical() override;
    void SetImageFromInterface(IImage* piImage) override;
    // The image style's interface, with one more reference.
    IStyleImage* PIGetStyleAffImage() override;
    // The stored fields below change nothing else (no redraw, no reload).
    void SetTraiteClic(int b) override;
    bool bGetTraiteClic() override;
    void* hGetDCMemoireExt() override;
    void DestroyDCMemoireExt() override;
    uint32_t dwGetDureeImage() override;
    void SetDureeImage(uint32_t dw) override;
    bool bAnimationCyclique() override;
    void SetAnimationCyclique(int b) override;
    bool bInverseSensAnimation() override;
    void SetInverseSensAnimation(int b) override;
    bool bAnimationAllerRetour() override;
    void SetAnimationAllerRetour(int b) override;
    bool bGetPrioritaireEveSouris() override;
    void SetPrioritaireEveSouris(int b) override;
    // Goes through the control's virtual function, so a derived control's own version is the one
    // that runs. A null prc is passed on as it is, without a test here.
    void Invalidate(const tagRECT* prc, unsigned nFlags) override;
    // None in this system.
    void* PIGetAnimParam() override { return nullptr; }
    void ChangeTypeAnimation(int n) override;
    void SetUseDecorFond9image(int b) override;
    bool bGetUseDecorFond9image() override;
    // The decoration's interface, with one more reference.
    IDecor9Images* PIGetDecor9Images() override;
    void SelectionneMeilleurFormatIco() override;
    IImage* piGetImageSource() override;
    // The answer is a null handle, so a caller must test it before use and has nothing to free.
    void* hCreateImageDIB() override { return nullptr; }
    // A constant: the setter below discards its argument, so setting 1 and reading back still
    // gives false.
    bool bGetMenuCtxParDefaut() override { return false; }
    void SetMenuCtxParDefaut(int) override {}
    bool bGetGestionAutomatiqueAscenseur() override;
    void SetGestionAutomatiqueAscenseur(int b) override;
    void MajPostModifStyle() override;
    void AttacheGraphe(IGraphe* piGraphe) override;
    // Does not reach the control, unlike AttacheGraphe; calling it leaves the control's state as
    // it was.
    void DetacheGraphe() override {}
    IPeintre* piGetPeintreMemoireExt() override;
    void DestroyPeintreMemoireExt() override;
    // The multi-touch slots, from here to SetExecCodeSourisMTouche, answer constants and ignore
    // what is set. After SetMToucheZoomMax(400.0), for instance, dGetMToucheZoomMax still returns
    // 100.0. They need bodies all the same, since the slots are pure in the interface.
    int eGetMTouchAction() override { return 0; }
    void SetMTouchAction(int) override {}
    double dGetMToucheZoomnDoubleTap() override { return 100.0; }
    void SetMToucheZoomnDoubleTap(double) override {}
    double dGetMToucheZoomMax() override { return 100.0; }
    void SetMToucheZoomMax(double) override {}
    bool bGetExecCodeSourisMTouche() override { return false; }
    void SetExecCodeSourisMTouche(int) override {}
    bool bGetOrientationSelonExif() override;
    void SetOrientationSelonExif(int b) override;
    bool bGetChargementTacheFond() override;
    void SetChargementTacheFond(int b) override;
    void SetImageFromInterfacePnt(IImagePNT* piImage) override;
    bool bGetImageEditable() override;
    void SetImageEditable(int b) override;
    // A null answer; callers have to test it before using it as an interface.
    void* piGetParamEdit() override { return nullptr; }
    // The reserved slots get empty bodies rather than staying pure: a class with a pure function
    // left could not be created, and a call that lands on one of these positions simply returns.
    void __UNUSED_IMAGE_009() override {}
    void __UNUSED_IMAGE_010() override {}
    void __UNUSED_IMAGE_011() override {}
    void __UNUSED_IMAGE_012() override {}
    void __UNUSED_IMAGE_013() override {}
    void __UNUSED_IMAGE_014() override {}
    void __UNUSED_IMAGE_015() override {}
    void __UNUSED_IMAGE_016() override {}
    void __UNUSED_IMAGE_017() override {}
    void __UNUSED_IMAGE_018() override {}
    void __UNUSED_IMAGE_019() override {}
    void __UNUSED_IMAGE_020() override {}
};

// The concrete aggregate for the plain image control, the one CreateAgregat builds. It adds no
// data and no slot. Its destructor overrides one inherited from a base, so deleting it through
// that base's pointer also runs this one.
class CIChampImage : public CIChampImageT<IChampImage> {
public:
    explicit CIChampImage(CChampImage* pclImage);
    // Frees the aggregate only.
    ~CIChampImage() override;
};

// A counted callback: a member operation of an object, called by vCall
// when both are set. The base holds no reference on the object.
template <class T>
class CImplSimpleCallBack_VOID_Base {
public:
    using PFN = void (T::*)();
    // Either argument may be null; the callback is then built normally and vCall does nothing. As
    // this base takes no reference, whoever uses it directly must keep the object alive for as
    // long as vCall can run.
    CImplSimpleCallBack_VOID_Base(T* pclObjet, PFN pfn) : m_pclObjet(pclObjet), m_pfn(pfn) {}
    // Must be virtual: nRelease deletes through this base type, and the derived class gives back
    // its reference on the object in its own destructor.
    virtual ~CImplSimpleCallBack_VOID_Base() = default;
    // A copy would share the object pointer without having taken a reference for it, and in the
    // derived class both destructors would release the single one taken.
    CImplSimpleCallBack_VOID_Base(const CImplSimpleCallBack_VOID_Base&) = delete;
    CImplSimpleCallBack_VOID_Base& operator=(const CImplSimpleCallBack_VOID_Base&) = delete;

    // Relaxed order is enough, because a caller already holds a reference and only the count
    // itself has to be atomic.
    void AddRef() { m_nRef.fetch_add(1, std::memory_order_relaxed); }
    // Destroys the callback when the count reaches 0; the new count.
    int nRelease() {
        // fetch_sub returns the value before the subtraction, hence the - 1. With two holders, the
        // first release reads 2 and gets n = 1; the second reads 1, gets n = 0 and deletes. The
        // acquire-release order makes what other holders wrote before their release visible to the
        // thread that destroys the callback.
        const int n = m_nRef.fetch_sub(1, std::memory_order_acq_rel) - 1;
        // The callback must have been created with new, and a caller must not touch it after
        // giving up its reference.
        if (n == 0) delete this;
        // Returns the local copy, since m_nRef may no longer exist at this point.
        return n;
    }
    // Calls through a pointer to member, so a virtual operation resolves to the object's real
    // class. No reference on the callback is taken for the duration; the caller has to hold one.
    // Nothing in the callback is read after the operation returns.
    void vCall() {
        if (m_pclObjet && m_pfn) (m_pclObjet->*m_pfn)();
    }
    // A plain pointer, possibly null, with no reference added. Take one on the object before
    // keeping it longer than the callback.
    T* pclGetObjet() const { return m_pclObjet; }

protected:
    // Protected and not const so that the derived destructor can clear it.
    T* m_pclObjet;
    PFN m_pfn;

private:
    // Starts at 1: the creator owns the first reference and ends with nRelease, without calling
    // AddRef first. An extra AddRef would keep the count from reaching 0.
    std::atomic<int> m_nRef{1};
};

// The same, holding one reference on the object while it lives.
template <class T>
class CImplSimpleCallBack_VOID_AR : public CImplSimpleCallBack_VOID_Base<T> {
public:
    // T must provide AddRef and nRelease. If the object itself keeps this callback, the two hold
    // each other alive, and the callback has to be released before the object's count can reach 0.
    CImplSimpleCallBack_VOID_AR(T* pclObjet, typename CImplSimpleCallBack_VOID_Base<T>::PFN pfn)
        : CImplSimpleCallBack_VOID_Base<T>(pclObjet, pfn) {
        // The same null test as in the destructor, so that references taken and given back stay
        // balanced.
        if (pclObjet) pclObjet->AddRef();
    }
    ~CImplSimpleCallBack_VOID_AR() override {
        // The pointer goes into a local because the field is cleared before the release.
        if (T* pcl = this->m_pclObjet) {
            // Cleared first, since the release may destroy the object: if its destruction leads
            // back to this callback, pclGetObjet answers null and vCall does nothing, instead of
            // using an object that is going away.
            this->m_pclObjet = nullptr;
            // May be the last reference, in which case the object can be destroyed here; pcl is
            // not used afterwards.
            pcl->nRelease();
        }
    }
};
