// The interface aggregate of the internal window control
// (CIChampFenetreInterne): the super-control's aggregate over the internal
// window's interface (IChampFenetreInterne, gui/controles/
// IChampFenetreInterne.h), with its own slots from 150. Every slot it shares
// with the super-control is CISuperChampT's; it adds the internal window's
// settings (stored into and read from the control), the source name (whose
// setting loads the new source), the swipe slots that do nothing, and the
// table of layouts. Like every control aggregate it holds only the back
// pointer and shares the control's count: the last release frees the
// control.
#pragma once

#include "gui/controles/CISuperChamp.h"
#include "gui/controles/IChampFenetreInterne.h"

class CChampFenetreInterne;

class CIChampFenetreInterne : public CISuperChampT<IChampFenetreInterne> {
public:
    explicit CIChampFenetreInterne(CChampFenetreInterne* pclChamp);
    ~CIChampFenetreInterne() override;

    CChampFenetreInterne* pclGetFenetreInterne() const;

    // ISuperChamp: the internal window's total scroll area (each component
    // that is not -1, then the bars re-initialised).
    void SetTailleZoneTotaleAscAuto(int nLargeur, int nHauteur) override;

    // IChampFenetreInterne (150..169)
    void SetModeSource(int b) override;
    int bGetModeSource() override;
    // At run time the new source is loaded (a failure is not raised: the
    // control shows it); before the control is created the name is stored
    // for its creation.
    void SetNomLogiqueFenBase(const wchar_t* pszNom) override;
    const wchar_t* pszGetNomLogiqueFenBase() override;
    void SetAppliquerGabari(int b) override;
    int bGetAppliquerGabari() override;
    void SetContexteNQIndependant(int b) override;
    int bGetContexteNQIndependant() override;
    void SetUneInstanceParLigne(int) override {}
    int bGetUneInstanceParLigne() override { return 1; }
    IObjetAPCodeOBJ* piGetParentSiElementPourDessinVue() override { return nullptr; }
    void SetAvecSwipe(int) override {}
    int bGetAvecSwipe() override { return 0; }
    void SetNbElemCacheSwipe(int) override {}
    int nGetNbElemCacheSwipe() override { return 0; }
    void SetPositonneSurEnregALInit(int b) override;
    int bGetPositonneSurEnregALInit() override;
    int bGetUniteMultiplateforme() override;
    void SetUniteMultiplateforme(int b) override;
    CTableAgencement* piGetTableAgencementFen() override;
};

extern template class CIObjetAPCodeOBJTableT<IChampFenetreInterne, CIFenCommunT<IChampFenetreInterne, CChamp>>;
extern template class CIFenCommunT<IChampFenetreInterne, CChamp>;
extern template class CIChampT<IChampFenetreInterne>;
extern template class CISuperChampT<IChampFenetreInterne>;
