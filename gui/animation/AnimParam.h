// Animation parameters of the generic family: how an image animates (image
// count, current image, duration, loop, reverse, two-way) and, for the two
// concrete kinds, how the image strip is cut (multi-image animation) or how
// the destination grows (scrolling). The settings are also a small table of
// named parameters (French and English names) read and written by index or
// by name, and the object writes itself as a sized record. The painter
// family (AnimParamPNT.h) behaves alike over the painter's image objects.
#pragma once
#include <cstdint>

#include "base/platform/KVUnknown.h"
#include "gui/animation/EtatAnimation.h"
#include "gui/composante/ObjFactory.h"

class CAnimParam;
class CKVBuffer;
class CSimpleBuffer;
class IImage;
class IStyleImage;
struct tagRECT;
using HWND = void*;

// The generic animation parameters, by slot (the object's own operations
// follow in CAnimParam).
class IAnimParam {
public:
    virtual void DestroyAgregat() = 0;                                             // 0
    virtual uint32_t AddRef() = 0;                                                 // 1
    virtual uint32_t Release() = 0;                                                // 2
    virtual CAnimParam* pclGetObjet() = 0;                                         // 3
    virtual int nGetNbParam() = 0;                                                 // 4
    virtual const wchar_t* pszNomParam(int i) = 0;                                 // 5
    virtual void SetParam(int i, const CAny& clValeur) = 0;                        // 6
    virtual CAny clGetParam(int i) = 0;                                            // 7
    virtual void Serialize(CSimpleBuffer* pclBuffer) = 0;                          // 8
    virtual bool DeSerialize(CSimpleBuffer* pclBuffer) = 0;                        // 9
    virtual int nGetNbTypeAnimation() = 0;                                         // 10
    virtual const wchar_t* pszNomTypeAnimation(int i) = 0;                         // 11
    virtual int nGetTypeAnimation() = 0;                                           // 12
    virtual bool bAnimationCompatibleChamp(int n, CObjFactory::ID_OBJET eType, int n2) = 0;  // 13
    virtual int nGetAssociatedParam(const wchar_t* pszNom) = 0;                    // 14
    virtual bool bAnimationPossible() = 0;                                         // 15
    virtual int nGetFacteurDesengorgement() = 0;                                   // 16
    virtual void SetFacteurDesengorgement(int n) = 0;                              // 17
    virtual void TransformeDestination(tagRECT* pstRect) = 0;                      // 18
    virtual void TransformeDecoupage(IStyleImage* piStyle) = 0;                    // 19
    virtual void TimerServiceInit(HWND hWnd, unsigned long nId, unsigned int nDuree, IImage* piImage) = 0;  // 20
    virtual void TimerServiceTerm() = 0;                                           // 21
    virtual bool bTimerServiceOnTimer(unsigned long nId, IImage* piImage, IStyleImage* piStyle, unsigned int n) = 0;  // 22
    virtual int64_t nGetIDTimerAnim() = 0;                                         // 23
    virtual int nNbImage() = 0;                                                    // 24
    virtual int nGetImageCourante() = 0;                                           // 25
    virtual void SetDureeImage(uint32_t dw) = 0;                                   // 26
    virtual void InitNbImage(int n) = 0;                                           // 27
    virtual bool bGetBoucle() = 0;                                                 // 28
    virtual void SetBoucle(int b) = 0;                                             // 29
    virtual bool bGetAllerRetour() = 0;                                            // 30
    virtual void SetAllerRetour(int b) = 0;                                        // 31
    virtual bool bAnimationTermine() = 0;                                          // 32
    virtual void SetLocalParam(int i, const CAny& clValeur) = 0;                   // 33
    virtual void ForceDureeAnim(uint32_t dw) = 0;                                  // 34
    virtual bool bGetRetourEnCours() = 0;                                          // 35
    virtual void SetRetourEnCours(int b) = 0;                                      // 36

protected:
    ~IAnimParam() = default;
};

// The base of the generic family: count 1 after construction (atomic; the
// last Release deletes the object), 1 image of 300 ms, loop on.
class CAnimParam : public IAnimParam, public CKVUnknown {
public:
    static constexpr const STTypeAnimation* s_stTypeAnimation = kvanim::g_astTypeAnimation;
    static constexpr const STParamMap* stParamMap = kvanim::g_astMapBase;

    CAnimParam();
    CAnimParam(const CAnimParam&) = delete;

    void DestroyAgregat() override {}
    uint32_t AddRef() override { return CKVUnknown::AddRef(); }
    uint32_t Release() override { return CKVUnknown::dwRelease(); }
    CAnimParam* pclGetObjet() override { return this; }
    int nGetNbParam() override { return nNbParamTotal(); }
    // The display text, in a string shared by the family (the next call
    // overwrites it); null out of range.
    const wchar_t* pszNomParam(int i) override;
    // Out of range does nothing.
    void SetParam(int i, const CAny& clValeur) override;
    // An empty value out of range.
    CAny clGetParam(int i) override;
    // The record, packed, into the simple buffer.
    void Serialize(CSimpleBuffer* pclBuffer) override;
    // The record from the simple buffer; false (object as it was) when it
    // does not read.
    bool DeSerialize(CSimpleBuffer* pclBuffer) override;
    int nGetNbTypeAnimation() override { return kvanim::nNB_TYPE_ANIMATION; }
    // Null above 2.
    const wchar_t* pszNomTypeAnimation(int i) override;
    bool bAnimationCompatibleChamp(int, CObjFactory::ID_OBJET, int) override { return false; }
    // The own map first, then the parent's; -1 when no name matches.
    int nGetAssociatedParam(const wchar_t* pszNom) override;
    bool bAnimationPossible() override { return m_clEtat.m_nNbImage > 1; }
    int nGetFacteurDesengorgement() override { return 1; }
    void SetFacteurDesengorgement(int) override {}
    void TransformeDestination(tagRECT*) override {}
    void TransformeDecoupage(IStyleImage*) override {}
    void TimerServiceInit(HWND, unsigned long, unsigned int, IImage*) override {}
    void TimerServiceTerm() override {}
    bool bTimerServiceOnTimer(unsigned long, IImage*, IStyleImage*, unsigned int) override { return true; }
    int64_t nGetIDTimerAnim() override { return static_cast<int64_t>(m_clEtat.m_anReserve[1]); }
    int nNbImage() override { return m_clEtat.m_nNbImage; }
    int nGetImageCourante() override { return m_clEtat.m_nImageCourante; }
    // The general duration only; the table is left as it is.
    void SetDureeImage(uint32_t dw) override { m_clEtat.m_dwDureeImage = dw; }
    void InitNbImage(int n) override { m_clEtat.InitNbImage(n); }
    bool bGetBoucle() override { return m_clEtat.m_bBoucle != 0; }
    void SetBoucle(int b) override { m_clEtat.m_bBoucle = b; }
    bool bGetAllerRetour() override { return m_clEtat.m_bAllerRetour != 0; }
    void SetAllerRetour(int b) override { m_clEtat.m_bAllerRetour = b; }
    bool bAnimationTermine() override { return m_clEtat.bAnimationTermine(); }
    void SetLocalParam(int i, const CAny& clValeur) override { m_clEtat.SetParamBase(i, clValeur, false); }
    void ForceDureeAnim(uint32_t dw) override { m_clEtat.ForceDureeAnim(dw); }
    bool bGetRetourEnCours() override { return m_clEtat.m_bRetourEnCours != 0; }
    void SetRetourEnCours(int b) override { m_clEtat.m_bRetourEnCours = b; }

    // The object's own operations.
    ~CAnimParam() override;                                   // 37, 38
    virtual void Serialize(CKVBuffer& clBuffer);              // 39
    virtual void DeSerialize(CKVBuffer& clBuffer);            // 40
    virtual void _APReserved2() {}                            // 41
    virtual void _APReserved3() {}                            // 42
    virtual void _APReserved4() {}                            // 43
    virtual void _APReserved5() {}                            // 44
    virtual void _APReserved6() {}                            // 45
    virtual bool bGotoImageSuivante(HWND hWnd, IImage* piImage) = 0;  // 46
    virtual bool bGotoImageSuivanteGeneric(HWND, IImage*) { return false; }  // 47
    virtual const STParamMap* pstGetMap() { return stParamMap; }  // 48
    virtual int nNbParamMap() { return kvanim::nNB_PARAM_BASE; }  // 49
    virtual CAny clGetLocalParam(int i) { return m_clEtat.clGetParamBase(i); }  // 50
    virtual void _DetruitTableau() { m_clEtat.DetruitTableau(); }  // 51
    virtual void _InitTableau() { m_clEtat.InitTableau(); }        // 52
    // The map of the parent at that level (null for the base).
    virtual const STParamMap* pstGetParentMap(int) { return nullptr; }  // 53
    virtual int nNbParamTotal() { return nNbParamParent(0) + nNbParamMap(); }  // 54
    virtual int nNbParamParent(int) { return 0; }             // 55
    virtual void SetParamParent(int, int, const CAny&) {}     // 56
    virtual CAny clGetParamParent(int, int) { return CAny(); }  // 57

    // Copies a record into the 1-based entry of the table.
    void SetAnimParam(int nIndex, const _STAnimParamImage& st) { m_clEtat.SetAnimParam(nIndex, st); }
    uint32_t dwGetDureeImage() const { return m_clEtat.dwGetDureeImage(); }
    void ResetAnimation() { m_clEtat.ResetAnimation(); }
    bool bImageSuivante() { return m_clEtat.bImageSuivante(); }
    // Position reset, the source's table copied entry by entry, then its
    // duration, loop, reverse and two-way flags.
    CAnimParam& operator=(const CAnimParam& cl);
    // The type code named (French or English, any case); 0 when none.
    static int eGetTypeFromName(const wchar_t* pszNom) { return kvanim::nTypeDepuisNom(pszNom); }
    bool bTimerServiceOnTimerGeneric() { return false; }

    const CEtatAnimation& clGetEtat() const { return m_clEtat; }
    bool bGetInverse() const { return m_clEtat.m_bInverse != 0; }

protected:
    friend CKVBuffer& operator<<(CKVBuffer&, const CAnimParam&);
    friend CKVBuffer& operator>>(CKVBuffer&, CAnimParam&);
    CEtatAnimation m_clEtat;
};

// What both concrete kinds share: two parameters of their own, after the
// base's four, which form their parent map (level 0) and are reached
// through the base's own operations; no next-image step of their own.
class CAnimParamDerive : public CAnimParam {
public:
    bool bGotoImageSuivante(HWND, IImage*) override { return false; }
    int nNbParamMap() override { return 2; }
    const STParamMap* pstGetParentMap(int nNiveau) override { return nNiveau == 0 ? CAnimParam::stParamMap : nullptr; }
    int nNbParamParent(int nNiveau) override { return nNiveau == 0 ? CAnimParam::nNbParamMap() : 0; }
    void SetParamParent(int nNiveau, int i, const CAny& clValeur) override {
        if (nNiveau == 0) CAnimParam::SetLocalParam(i, clValeur);
    }
    CAny clGetParamParent(int nNiveau, int i) override {
        return nNiveau == 0 ? CAnimParam::clGetLocalParam(i) : CAny();
    }
};

// Scrolling: the destination grows step by step in the direction bits
// ("Sens": 1 rightwards, 2 leftwards, 4 upwards, 8 downwards; 1|2 and 4|8
// from the middle) over "NombreEtape" steps.
class CAnimParamScrolling : public CAnimParamDerive {
public:
    static constexpr const STParamMap* stParamMap = kvanim::g_astMapScrolling;

    using CAnimParam::DeSerialize;
    using CAnimParam::Serialize;
    int nGetTypeAnimation() override { return 1; }
    void TransformeDestination(tagRECT* pstRect) override;
    void SetLocalParam(int i, const CAny& clValeur) override;
    void Serialize(CKVBuffer& clBuffer) override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    const STParamMap* pstGetMap() override { return stParamMap; }
    CAny clGetLocalParam(int i) override;

    uint32_t dwGetSens() const { return m_stDefilement.nSens; }
    int nGetNbEtape() const { return m_stDefilement.nNbEtape; }

private:
    kvanim::STDefilement m_stDefilement;
};

// Multi-image animation: the strip is cut into "NombreImageX" by
// "NombreImageY" images, each of a number of states; the first state and the
// states per image are local parameters 2 and 3, outside the map.
class CAnimParamAnimationMultiImage : public CAnimParamDerive {
public:
    static constexpr const STParamMap* stParamMap = kvanim::g_astMapMultiImage;

    using CAnimParam::DeSerialize;
    using CAnimParam::Serialize;
    int nGetTypeAnimation() override { return 0; }
    void TransformeDecoupage(IStyleImage* piStyle) override;
    void SetLocalParam(int i, const CAny& clValeur) override;
    void Serialize(CKVBuffer& clBuffer) override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    const STParamMap* pstGetMap() override { return stParamMap; }
    CAny clGetLocalParam(int i) override;

private:
    kvanim::STMultiImage m_stMulti;
};

// The records: a sized block (version 0, size) holding the base fields; the
// concrete kinds wrap the base block and add their own fields.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CAnimParam& cl);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CAnimParam& cl);
