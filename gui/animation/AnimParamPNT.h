// Animation parameters of the painter family: the same parameters, stepping
// and records as the generic family (AnimParam.h, shared in
// EtatAnimation.h), over the painter's image objects (IImagePNT). Its
// operations carry the prefix v (internal ones _v); the timer hooks sit
// after the state operations, and an animated GIF image makes an animation
// possible whatever the image count.
#pragma once
#include <cstdint>

#include "base/objects/AddRefRelease.h"
#include "gui/animation/EtatAnimation.h"
#include "gui/composante/ObjFactory.h"

class CAnimParamPNT;
class CKVBuffer;
class CSimpleBuffer;
class IImagePNT;
class IStyleImage;
class QWidget;
struct tagRECT;
using HWND = void*;

// Records of the painter family's table: the generic layout.
using _STAnimParamImagePNT = _STAnimParamImage;

// A counted interface: its first two slots add and drop a reference, then
// the destructors.
class IInterfaceAddRefRelease {
public:
    virtual int vAddRef() = 0;                  // 0
    virtual int vRelease() = 0;                 // 1
    // Virtual, so that deleting through an interface pointer runs the destructor of the concrete
    // kind.
    virtual ~IInterfaceAddRefRelease() = default;  // 2, 3
};

// The painter animation parameters, by slot (the internal operations follow
// in CAnimParamPNT).
class IAnimParamPNT : public IInterfaceAddRefRelease {
public:
    // Numbering resumes at 4 because the virtual destructor takes two entries in the Itanium C++
    // ABI. Declaration order fixes the slots, so inserting, removing or moving an operation shifts
    // the ones after it, and callers built against the old order would reach the wrong function.
    virtual int vnGetNbParam() = 0;                                                // 4
    virtual const wchar_t* vpszNomParam(int i) = 0;                                // 5
    virtual void vSetParam(int i, const CAny& clValeur) = 0;                       // 6
    virtual CAny vclGetParam(int i) = 0;                                           // 7
    virtual void vSerialize(CSimpleBuffer* pclBuffer) = 0;                         // 8
    virtual bool vDeSerialize(CSimpleBuffer* pclBuffer) = 0;                       // 9
    virtual int vnGetNbTypeAnimation() = 0;                                        // 10
    virtual const wchar_t* vpszNomTypeAnimation(int i) = 0;                        // 11
    // CAnimParamPNT leaves this one pure, so a class must supply its type code before it can be
    // instantiated.
    virtual int vnGetTypeAnimation() = 0;                                          // 12
    virtual bool vbAnimationCompatibleChamp(int n, CObjFactory::ID_OBJET eType, int n2) = 0;  // 13
    virtual int vnGetAssociatedParam(const wchar_t* pszNom) = 0;                   // 14
    virtual bool vbAnimationPossible(IImagePNT* piImage) = 0;                      // 15
    virtual int vnGetFacteurDesengorgement() = 0;                                  // 16
    virtual void vSetFacteurDesengorgement(int n) = 0;                             // 17
    virtual void vTransformeDestination(tagRECT* pstRect) = 0;                     // 18
    virtual void vTransformeDecoupage(IStyleImage* piStyle) = 0;                   // 19
    virtual int vnNbImage() = 0;                                                   // 20
    virtual int vnGetImageCourante() = 0;                                          // 21
    virtual void vSetDureeImage(uint32_t dw) = 0;                                  // 22
    virtual void vInitNbImage(int n) = 0;                                          // 23
    virtual bool vbGetBoucle() = 0;                                                // 24
    virtual void vSetBoucle(int b) = 0;                                            // 25
    virtual bool vbGetAllerRetour() = 0;                                           // 26
    virtual void vSetAllerRetour(int b) = 0;                                       // 27
    virtual bool vbAnimationTermine() = 0;                                         // 28
    virtual void vSetLocalParam(int i, const CAny& clValeur) = 0;                  // 29
    virtual void vForceDureeAnim(uint32_t dw) = 0;                                 // 30
    virtual bool vbGetRetourEnCours() = 0;                                         // 31
    virtual void vSetRetourEnCours(int b) = 0;                                     // 32
    virtual void vTimerWin32ServiceInit(HWND hWnd, unsigned long nId, unsigned int nDuree, IImagePNT* piImage) = 0;  // 33
    virtual void vTimerWin32ServiceTerm() = 0;                                     // 34
    virtual bool vbTimerWin32ServiceOnTimer(unsigned long nId, IImagePNT* piImage, IStyleImage* piStyle,
                                            unsigned int n) = 0;                   // 35
    virtual int64_t vnGetIDTimerWin32Anim() = 0;                                   // 36
    // vSerialize and vDeSerialize call this pair on a CKVBuffer they create themselves. A kind
    // with fields of its own overrides both, since what one writes the other has to read back in
    // the same order.
    virtual void vSerialiseBuffer(CKVBuffer& clBuffer) = 0;                        // 37
    virtual void vDeserialiseBuffer(CKVBuffer& clBuffer) = 0;                      // 38
    virtual bool vbGotoImageSuivante(QWidget* pWidget, IImagePNT* piImage, IStyleImage* piStyle) = 0;  // 39
};

// The base of the painter family: count 1 after construction (atomic; the
// last vRelease deletes the object), 1 image of 300 ms, loop on.
class CAnimParamPNT : public CImplInterfaceAddRefRelease<IAnimParamPNT, CAddRefRelease> {
public:
    static constexpr const STTypeAnimation* s_stTypeAnimation = kvanim::g_astTypeAnimation;
    static constexpr const STParamMap* stParamMap = kvanim::g_astMapBase;
    // Rows of the map, terminator included.
    static constexpr int s_nNbParam = 5;

    CAnimParamPNT() = default;
    // An existing object can still take another's state through operator=, which does not touch
    // its reference count.
    CAnimParamPNT(const CAnimParamPNT&) = delete;
    ~CAnimParamPNT() override;

    int vnGetNbParam() override { return _vnNbParamTotal(); }
    // The display text, in a string shared by the family (the next call
    // overwrites it); null out of range.
    const wchar_t* vpszNomParam(int i) override;
    void vSetParam(int i, const CAny& clValeur) override;
    CAny vclGetParam(int i) override;
    void vSerialize(CSimpleBuffer* pclBuffer) override;
    // False (object as it was) when the record does not read.
    bool vDeSerialize(CSimpleBuffer* pclBuffer) override;
    // Also the upper bound that vpszNomTypeAnimation checks before it indexes s_stTypeAnimation;
    // numbers run from 0 to this count minus 1.
    int vnGetNbTypeAnimation() override { return kvanim::nNB_TYPE_ANIMATION; }
    const wchar_t* vpszNomTypeAnimation(int i) override;
    bool vbAnimationCompatibleChamp(int, CObjFactory::ID_OBJET, int) override { return false; }
    int vnGetAssociatedParam(const wchar_t* pszNom) override;
    // An animated GIF, or more than one image.
    bool vbAnimationPossible(IImagePNT* piImage) override;
    // The factor is fixed: the setter below ignores its argument, so a value set there does not
    // come back here.
    int vnGetFacteurDesengorgement() override { return 1; }
    void vSetFacteurDesengorgement(int) override {}
    void vTransformeDestination(tagRECT*) override {}
    void vTransformeDecoupage(IStyleImage*) override {}
    int vnNbImage() override { return m_clEtat.m_nNbImage; }
    int vnGetImageCourante() override { return m_clEtat.m_nImageCourante; }
    void vSetDureeImage(uint32_t dw) override { m_clEtat.m_dwDureeImage = dw; }
    void vInitNbImage(int n) override { m_clEtat.InitNbImage(n); }
    bool vbGetBoucle() override { return m_clEtat.m_bBoucle != 0; }
    // The int is stored as given and the getter compares it with 0, so any non-zero value, 2 for
    // example, reads back as true. The two-way and return flags work the same way.
    void vSetBoucle(int b) override { m_clEtat.m_bBoucle = b; }
    bool vbGetAllerRetour() override { return m_clEtat.m_bAllerRetour != 0; }
    void vSetAllerRetour(int b) override { m_clEtat.m_bAllerRetour = b; }
    bool vbAnimationTermine() override { return m_clEtat.bAnimationTermine(); }
    // A copy of the value goes to _vSetLocalParam.
    void vSetLocalParam(int i, const CAny& clValeur) override {
        // _vSetLocalParam takes a modifiable reference, so it gets a copy and the caller's const
        // value cannot change. The index is local to the kind and is not range-checked here: on a
        // scrolling object 0 means its own first parameter, not the base's. Local indexes of 2 and
        // above are not reachable through vSetParam, which stops at the total of 6.
        CAny clCopie(clValeur);
        _vSetLocalParam(i, clCopie);
    }
    void vForceDureeAnim(uint32_t dw) override { m_clEtat.ForceDureeAnim(dw); }
    bool vbGetRetourEnCours() override { return m_clEtat.m_bRetourEnCours != 0; }
    void vSetRetourEnCours(int b) override { m_clEtat.m_bRetourEnCours = b; }
    // The timer operations do nothing here: the id and duration passed in are not kept, and the
    // tick handler returns true without advancing the image. Stepping is left to a direct call of
    // bImageSuivante.
    void vTimerWin32ServiceInit(HWND, unsigned long, unsigned int, IImagePNT*) override {}
    void vTimerWin32ServiceTerm() override {}
    bool vbTimerWin32ServiceOnTimer(unsigned long, IImagePNT*, IStyleImage*, unsigned int) override { return true; }
    // Reads a reserve cell of the state; vTimerWin32ServiceInit does not store its nId there.
    int64_t vnGetIDTimerWin32Anim() override { return static_cast<int64_t>(m_clEtat.m_anReserve[1]); }
    void vSerialiseBuffer(CKVBuffer& clBuffer) override;
    void vDeserialiseBuffer(CKVBuffer& clBuffer) override;

    // The internal operations.
    virtual const STParamMap* _vpstGetMap() { return stParamMap; }                 // 40
    // The terminator row is taken off, 5 - 1 = 4 base parameters. s_nNbParam is bound to this
    // class at compile time, so a kind that redeclares the constant must also override this
    // method, and likewise _vpstGetMap for stParamMap.
    virtual int _vnNbParamMap() { return s_nNbParam - 1; }                         // 41
    // Passes true as the last argument where the generic family's SetLocalParam passes false, so
    // the two calls are not interchangeable.
    virtual void _vSetLocalParam(int i, CAny& clValeur) { m_clEtat.SetParamBase(i, clValeur, true); }  // 42
    virtual CAny _vclGetLocalParam(int i) { return m_clEtat.clGetParamBase(i); }   // 43
    virtual void _vDetruitTableau() { m_clEtat.DetruitTableau(); }                 // 44
    virtual void _vInitTableau() { m_clEtat.InitTableau(); }                       // 45
    // The base has no parent: a null map here goes with a count of 0 from _vnNbParamParent. Keep
    // the two in step, because the name lookups receive both together.
    virtual const STParamMap* _vpstGetParentMap(int) { return nullptr; }           // 46
    // Gives 0 + 4 = 4 for the base and 4 + 2 = 6 for the two concrete kinds. vSetParam and
    // vclGetParam refuse numbers at or above this total.
    virtual int _vnNbParamTotal() { return _vnNbParamParent(0) + _vnNbParamMap(); }  // 47
    virtual int _vnNbParamParent(int) { return 0; }                                // 48
    virtual void _vSetParamParent(int, int, const CAny&) {}                        // 49
    virtual CAny _vclGetParamParent(int, int) { return CAny(); }                   // 50

    // The index is 1-based, as in the generic family.
    void SetAnimParam(int nIndex, const _STAnimParamImagePNT& st) { m_clEtat.SetAnimParam(nIndex, st); }
    uint32_t dwGetDureeImage() const { return m_clEtat.dwGetDureeImage(); }
    void ResetAnimation() { m_clEtat.ResetAnimation(); }
    bool bImageSuivante() { return m_clEtat.bImageSuivante(); }
    CAnimParamPNT& operator=(const CAnimParamPNT& cl);
    // A result of 0 is ambiguous: it stands for no match and is also the code of the multi-image
    // kind.
    static int eGetTypeFromName(const wchar_t* pszNom) { return kvanim::nTypeDepuisNom(pszNom); }

    const CEtatAnimation& clGetEtat() const { return m_clEtat; }

protected:
    // The operators need friendship to reach the protected m_clEtat; they do not dispatch on the
    // object's kind.
    friend CKVBuffer& operator<<(CKVBuffer&, const CAnimParamPNT&);
    friend CKVBuffer& operator>>(CKVBuffer&, CAnimParamPNT&);
    // The private timer hooks: nothing on this platform.
    void _SetTimerAnim() {}
    void _KillTimerAnim() {}
    // The one copy of the stepping state. The kinds pass it to their helpers along with their own
    // fields, so geometry, parameter changes and records all work on the same image count and
    // position.
    CEtatAnimation m_clEtat;
};

// What both concrete kinds share (see CAnimParamDerive).
class CAnimParamDerivePNT : public CAnimParamPNT {
public:
    // Fills in the pure operation so that the kinds can be instantiated; false is returned without
    // looking at the image or moving the position.
    bool vbGotoImageSuivante(QWidget*, IImagePNT*, IStyleImage*) override { return false; }
    const STParamMap* _vpstGetParentMap(int nNiveau) override {
        return nNiveau == 0 ? CAnimParamPNT::stParamMap : nullptr;
    }
    // The qualified call is essential: it bypasses virtual dispatch and gives the base's 4. An
    // unqualified call would reach the kind's override and give 2, so numbers 2 and 3 would go to
    // the kind's own parameters instead of the base's.
    int _vnNbParamParent(int nNiveau) override { return nNiveau == 0 ? CAnimParamPNT::_vnNbParamMap() : 0; }
    void _vSetParamParent(int nNiveau, int i, const CAny& clValeur) override {
        // Only level 0 exists; a write to another level is dropped, just as a read from one gives
        // an empty value.
        if (nNiveau != 0) return;
        CAny clCopie(clValeur);
        // Qualified for the same reason as the count: the unqualified name would run the kind's
        // override and write to its own parameter i rather than to the base's.
        CAnimParamPNT::_vSetLocalParam(i, clCopie);
    }
    CAny _vclGetParamParent(int nNiveau, int i) override {
        return nNiveau == 0 ? CAnimParamPNT::_vclGetLocalParam(i) : CAny();
    }
};

// Scrolling over painter images (see CAnimParamScrolling).
class CAnimParamScrollingPNT : public CAnimParamDerivePNT {
public:
    static constexpr const STParamMap* stParamMap = kvanim::g_astMapScrolling;
    // Two parameters and the terminator row, so _vnNbParamMap gives 2. Adding a row to the map
    // means raising this count, and the new parameter also needs handling in the local get and set
    // and in the record.
    static constexpr int s_nNbParam = 3;

    int vnGetTypeAnimation() override { return 1; }
    void vTransformeDestination(tagRECT* pstRect) override;
    void vSerialiseBuffer(CKVBuffer& clBuffer) override;
    void vDeserialiseBuffer(CKVBuffer& clBuffer) override;
    // The same text as the base's version, but here stParamMap names this class's map. Without
    // this override the base's map would be used with this class's count.
    const STParamMap* _vpstGetMap() override { return stParamMap; }
    int _vnNbParamMap() override { return s_nNbParam - 1; }
    void _vSetLocalParam(int i, CAny& clValeur) override;
    CAny _vclGetLocalParam(int i) override;

private:
    // Holds the direction bits and the step count, the two values written after the base state.
    // Its operations receive m_clEtat when they set a parameter or grow the destination, but not
    // when they read a parameter.
    kvanim::STDefilement m_stDefilement;
};

// Multi-image animation over painter images (see CAnimParamAnimationMultiImage).
class CAnimParamAnimationMultiImagePNT : public CAnimParamDerivePNT {
public:
    static constexpr const STParamMap* stParamMap = kvanim::g_astMapMultiImage;
    // Counts the map's two parameters and its terminator. They take global numbers 4 and 5, after
    // the base's 0 to 3.
    static constexpr int s_nNbParam = 3;

    int vnGetTypeAnimation() override { return 0; }
    void vTransformeDecoupage(IStyleImage* piStyle) override;
    void vSerialiseBuffer(CKVBuffer& clBuffer) override;
    void vDeserialiseBuffer(CKVBuffer& clBuffer) override;
    const STParamMap* _vpstGetMap() override { return stParamMap; }
    int _vnNbParamMap() override { return s_nNbParam - 1; }
    void _vSetLocalParam(int i, CAny& clValeur) override;
    CAny _vclGetLocalParam(int i) override;

private:
    // The record carries only its X and Y image counts; other values set through local parameters
    // are not written by vSerialiseBuffer.
    kvanim::STMultiImage m_stMulti;
};

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CAnimParamPNT& cl);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CAnimParamPNT& cl);
