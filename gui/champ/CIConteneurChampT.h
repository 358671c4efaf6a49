// The container slots of an interface aggregate (CIConteneurChampT): the
// seventeen IConteneurChamp slots, each forwarding to the CConteneurChamp
// the aggregate's holder is, and the four reserved ones doing nothing.
// Shared by the aggregates of everything that holds controls: the main
// window (CIFenPrincipale), the tab pane (CIVoletOnglet) and the
// super-control (CISuperChampT, hence the internal window).
//
// TBase is the aggregate's base, deriving from IConteneurChamp (directly or
// through the holder's interface); TAggregat is the aggregate itself, which
// answers its container through a `CConteneurChamp* pclConteneur() const`
// (private is fine: it names this template its friend). The template adds no
// data, and no slot the aggregate did not have: the tables of the aggregates
// keep their layout. AddChamp, DelChamp and InitListeZOrder are virtual in
// the container: a holder that overrides them answers in its own way.
#pragma once

#include "gui/champ/ConteneurChamp.h"

class CChamp;
class IObjetAPCodeOBJ;

template <class TBase, class TAggregat>
class CIConteneurChampT : public TBase {
public:
    using TBase::TBase;
    // Declared first, virtual: where the base has no virtual destructor (the
    // pane's interface), its two forms are the first slots the aggregate adds
    // to its first table, ahead of the container ones, as the aggregate's own
    // destructor was before; elsewhere it overrides the base's.
    virtual ~CIConteneurChampT() = default;

    // IConteneurChamp
    int nGetNbChamp() override { return pclCont()->nGetNbChamp(); }
    CChamp* pclGetChamp(int i) override { return pclCont()->pclGetChamp(i); }
    IObjetAPCodeOBJ* pICreateAndGetChamp(int i) override { return pclCont()->pICreateAndGetChamp(i); }
    CChamp* pclGetChampFromName(const wchar_t* pszNom) override { return pclCont()->pclGetChampFromName(pszNom); }
    void AddChamp(CChamp* pclChamp) override { pclCont()->AddChamp(pclChamp); }
    void DelChamp(CChamp* pclChamp) override { pclCont()->DelChamp(pclChamp); }
    int nGetNbChampTotal() override { return pclCont()->nGetNbChampTotal(); }
    CChamp* pclGetChampProfondeur(int i) override { return pclCont()->pclGetChampProfondeur(i); }
    void InitListeZOrder() override { pclCont()->InitListeZOrder(); }
    CChamp* pclGetChampFromZOrder(int nZOrder) override { return pclCont()->pclGetChampFromZOrder(nZOrder); }
    void ChangeOrdreCreation(CChamp* pclChamp, int nPosition) override {
        pclCont()->ChangeOrdreCreation(pclChamp, nPosition);
    }
    void DelChampRecursif(CChamp* pclChamp) override { pclCont()->DelChampRecursif(pclChamp); }
    IObjetAPCodeOBJ* piGetChampProfondeur(int i) override { return pclCont()->piGetChampProfondeur(i); }
    void _CC_RESERVERD3() override {}
    void _CC_RESERVERD4() override {}
    void _CC_RESERVERD5() override {}
    void _CC_RESERVERD6() override {}

private:
    CConteneurChamp* pclCont() const { return static_cast<const TAggregat*>(this)->pclConteneur(); }
};
