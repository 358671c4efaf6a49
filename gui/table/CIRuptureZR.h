// The aggregates of a break part (CIRuptureZR) and of a break block
// (CIBlocRuptureZR). Each holds only the back pointer to its object (not
// counted, not owned: the object owns its aggregate and deletes it when it
// goes); AddRef and Release are the object's count, so the last release
// through an interface frees the object; DestroyAgregat frees the aggregate
// only.
//
// The part's aggregate answers the object-with-code slots from the part, its
// own slots from the part's height, background frame, header flag, style and
// always-visible flag, and the container slots from the part's controls.
#pragma once

#include "gui/champ/CIConteneurChampT.h"
#include "gui/objet/CIObjetAPCodeOBJTableT.h"
#include "gui/table/IRuptureZR.h"

class CBlocRuptureZR;
class CRuptureZR;

class CIRuptureZR : public CIConteneurChampT<CIObjetAPCodeOBJTableT<IRuptureZR, CIRuptureZR>, CIRuptureZR> {
public:
    explicit CIRuptureZR(CRuptureZR* pclRupture);
    ~CIRuptureZR() override;

    CRuptureZR* pclGetRupture() const { return m_pclRupture; }

    // IRuptureZR (102..111)
    int nGetHauteurEd() override;
    void SetHauteurEd(int nHauteur) override;
    uint32_t clGetCouleurFond() override;
    void SetCouleurFond(uint32_t cl) override;
    bool bHautDeRupture() override;
    // The style's interface with one more reference, or null.
    IStyle* pICreateAndGetStyle() override;
    // The frame of the style as coded bytes; nothing without a buffer.
    void xStyleToBuffer(CSimpleBuffer* pclSortie) override;
    void xStyleFromBuffer(CSimpleBuffer* pclEntree) override;
    void SetHHautToujoursVisible(int b) override;
    bool bGetHautToujoursVisible() override;

private:
    friend class CIObjetAPCodeOBJTableT<IRuptureZR, CIRuptureZR>;
    friend class CIConteneurChampT<CIObjetAPCodeOBJTableT<IRuptureZR, CIRuptureZR>, CIRuptureZR>;
    CObjetAPCodeOBJ* pclObjet() const;
    CConteneurChamp* pclConteneur() const;

    CRuptureZR* m_pclRupture;
};

class CIBlocRuptureZR final : public IBlocRuptureZR {
public:
    explicit CIBlocRuptureZR(CBlocRuptureZR* pclBloc) : m_pclBloc(pclBloc) {}
    virtual ~CIBlocRuptureZR() = default;
    CIBlocRuptureZR(const CIBlocRuptureZR&) = delete;
    CIBlocRuptureZR& operator=(const CIBlocRuptureZR&) = delete;

    CBlocRuptureZR* pclGetBloc() const { return m_pclBloc; }

    // IObjet: the block's count; DestroyAgregat frees the aggregate only.
    void DestroyAgregat() override;
    void AddRef() override;
    int Release() override;
    CObjet* pclGetObjet() override;
    // The block's Init on the looper's table part; nothing for a null
    // interface or one that is not a looper's.
    void Init(IChampZoneRepeteeObj* piZR) override;

private:
    CBlocRuptureZR* m_pclBloc;
};
