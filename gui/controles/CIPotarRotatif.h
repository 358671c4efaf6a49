// The rotary knob's interface aggregate: every IChamp slot, then the
// slider's (IPotar) and the knob's (IPotarRotatif). Field accessors read or
// store the knob's field directly, without a redraw; the others forward.
#pragma once

#include "base/gdi/Couleur.h"
#include "base/platform/WinGDI.h"
#include "gui/champ/IChamp.h"

// Declares two interface layers above IChamp, slider slots then knob slots, and the class that
// implements both. A call through an IPotarRotatif pointer lands in CIPotarRotatif, which finds
// its knob with pcl() and passes the call on. Two edit-time drawing slots are answered in the
// class body and do not reach the knob. The common control slots come from the CIChampT base.
class CPotarRotatif;
class CSimpleBuffer;
class IPeintreElementStylable;

// Numbering starts at 135, right after the last IChamp slot, so a slot added to IChamp would move
// this whole block.
class IPotar : public IChamp {
public:
    virtual int bGetDessineRegleSUP() = 0;  // 135
    virtual int bGetDessineRegleINF() = 0;  // 136
    virtual int nGetPasDessinRegle() = 0;  // 137
    virtual void SetDessineRegleSUP(int b) = 0;  // 138
    virtual void SetDessineRegleINF(int b) = 0;  // 139
    virtual void SetLibCursor_KV(int eGenre) = 0;  // 140
    virtual int eGetLibCursor_KV() = 0;  // 141
    virtual void SetPasDessinRegle(int n) = 0;  // 142
    virtual void SetRepetitionTime_KV(int nDelai, int nIntervalle) = 0;  // 143
    // The two values come back through the pointers; the int result is separate from them.
    virtual int GetRepetitionTime_KV(int* pnDelai, int* pnIntervalle) = 0;  // 144
    virtual void SetPeintreElementStylablePourDessinEdition_TK(IPeintreElementStylable& a, IPeintreElementStylable& b,
                                                               IPeintreElementStylable& c,
                                                               IPeintreElementStylable* d) = 0;  // 145
    virtual void SetSelection_TK(int e) = 0;  // 146
    virtual int eGetSelection_TK() = 0;  // 147
    virtual void SetExtensionFond_TK(int b) = 0;  // 148
    virtual int bGetExtensionFond_TK() = 0;  // 149
    virtual int bGetPositionElementPourDessinEdition_TK(tagRECT& a, tagRECT& b, tagRECT& c) = 0;  // 150

protected:
    // Protected, so code that holds only an IPotar pointer cannot delete the object through it.
    ~IPotar() = default;
};

// Continues at 151, straight after the slider's slot 150. A new slider slot would therefore shift
// the knob's slots too; a new knob slot belongs at the end.
class IPotarRotatif : public IPotar {
public:
    virtual void SetAngleMin(int n) = 0;  // 151
    virtual void SetAngleMax(int n) = 0;  // 152
    virtual void SetAngleBase(int n) = 0;  // 153
    virtual void SetCursorType(int e) = 0;  // 154
    virtual void SetColCursor(CCouleur cl) = 0;  // 155
    virtual int nGetAngleBase() = 0;  // 156
    virtual int nGetAngleMin() = 0;  // 157
    virtual int nGetAngleMax() = 0;  // 158
    virtual int eGetCursor() = 0;  // 159
    virtual CCouleur clGetColCursor() = 0;  // 160
    virtual void xCreateFromPotarLin(CSimpleBuffer& clBuffer) = 0;  // 161
    virtual void xSaveAsPotarLin(CSimpleBuffer* pclBuffer) = 0;  // 162

protected:
    ~IPotarRotatif() = default;
};

// Being built on CIChampT<IPotarRotatif>, this class has to supply just slots 135 to 162. While
// one of them lacks an override the class stays abstract and cannot be created.
class CIPotarRotatif : public CIChampT<IPotarRotatif> {
public:
    explicit CIPotarRotatif(CPotarRotatif* pcl);
    ~CIPotarRotatif() override;

    int bGetDessineRegleSUP() override;
    int bGetDessineRegleINF() override;
    int nGetPasDessinRegle() override;
    void SetDessineRegleSUP(int b) override;
    void SetDessineRegleINF(int b) override;
    void SetLibCursor_KV(int eGenre) override;
    int eGetLibCursor_KV() override;
    void SetPasDessinRegle(int n) override;
    void SetRepetitionTime_KV(int nDelai, int nIntervalle) override;
    int GetRepetitionTime_KV(int* pnDelai, int* pnIntervalle) override;
    // Accepts the painters and ignores them, the optional fourth one included.
    void SetPeintreElementStylablePourDessinEdition_TK(IPeintreElementStylable&, IPeintreElementStylable&,
                                                       IPeintreElementStylable&, IPeintreElementStylable*) override {}
    void SetSelection_TK(int e) override;
    int eGetSelection_TK() override;
    void SetExtensionFond_TK(int b) override;
    int bGetExtensionFond_TK() override;
    // Answers 1 and leaves the three rectangles as the caller set them.
    int bGetPositionElementPourDessinEdition_TK(tagRECT&, tagRECT&, tagRECT&) override { return 1; }
    void SetAngleMin(int n) override;
    void SetAngleMax(int n) override;
    void SetAngleBase(int n) override;
    void SetCursorType(int e) override;
    void SetColCursor(CCouleur cl) override;
    int nGetAngleBase() override;
    int nGetAngleMin() override;
    int nGetAngleMax() override;
    int eGetCursor() override;
    CCouleur clGetColCursor() override;
    void xCreateFromPotarLin(CSimpleBuffer& clBuffer) override;
    void xSaveAsPotarLin(CSimpleBuffer* pclBuffer) override;

private:
    // Returns the knob as its real type, for use by the forwarding slots; no reference is added.
    CPotarRotatif* pcl() const;
};
