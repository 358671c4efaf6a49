// The interface aggregate of the super-control (CISuperChamp): the control
// aggregate over ISuperChamp, whose own slots follow every IChamp slot on
// the first interface pointer, and the container table as a third pointer.
// It holds only the back pointer to its super-control (not counted, not
// owned; CIFenCommunT keeps it). AddRef and Release are the super-control's
// count, so the last release frees the control; DestroyAgregat frees the
// aggregate only (the control calls it when it is destroyed).
//
// The slots are those of CISuperChampT<TInterface>, for ISuperChamp and for
// the interfaces that extend it (the internal window's IChampFenetreInterne,
// gui/controles/CIChampFenetreInterne.h), so that their aggregates share
// these forwarders.
//
// The super-control's own slots store or read its settings (the automatic
// scroll bars, the data-access mode), forward to its scrolled-area and
// scroll-bar operations, or are reserved and do nothing; the container
// slots act on the super-control's own container of controls.
#pragma once

#include "gui/champ/CIConteneurChampT.h"
#include "gui/champ/IChamp.h"
#include "gui/controles/ISuperChamp.h"

class CConteneurChamp;
class CSuperChamp;

template <class TInterface>
class CISuperChampT : public CIConteneurChampT<CIChampT<TInterface>, CISuperChampT<TInterface>> {
public:
    explicit CISuperChampT(CSuperChamp* pclSuperChamp);
    // Frees the aggregate only.
    ~CISuperChampT() override;

    CSuperChamp* pclGetSuperChamp() const;

    // ISuperChamp (135..149)
    void SetAscenceurAuto(int b) override;
    int bGetAscenceurAuto() override;
    void SetTailleZoneTotaleAscAuto(int nLargeur, int nHauteur) override;
    void GetTailleZoneTotaleAscAuto(int* pnLargeur, int* pnHauteur) override;
    int eGetZoneFromPosNC(int nX, int nY) override;
    IAscenseur* PIGetAscenceurH() override;
    IAscenseur* PIGetAscenceurV() override;
    void SetModeAccesDonnees(int eMode) override;
    int eGetModeAccesDonnees() override;
    void _SC_RESERVED5() override {}
    void _SC_RESERVED6() override {}
    void _SC_RESERVED7() override {}
    void _SC_RESERVED8() override {}
    void _SC_RESERVED9() override {}
    void _SC_RESERVED10() override {}

    // IConteneurChamp: the super-control's container (CIConteneurChampT).

private:
    friend class CIConteneurChampT<CIChampT<TInterface>, CISuperChampT<TInterface>>;
    CConteneurChamp* pclConteneur() const;
    // The bar of that axis with one more reference, null when none is made.
    IAscenseur* _PIGetAscenceur(int nAxe);
};

class CISuperChamp : public CISuperChampT<ISuperChamp> {
public:
    explicit CISuperChamp(CSuperChamp* pclSuperChamp) : CISuperChampT<ISuperChamp>(pclSuperChamp) {}
};

extern template class CIObjetAPCodeOBJTableT<ISuperChamp, CIFenCommunT<ISuperChamp, CChamp>>;
extern template class CIFenCommunT<ISuperChamp, CChamp>;
extern template class CIChampT<ISuperChamp>;
extern template class CISuperChampT<ISuperChamp>;
