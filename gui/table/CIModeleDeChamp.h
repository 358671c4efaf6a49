// The control template's interface aggregate (CIModeleDeChamp): every
// super-control slot (CISuperChampT, with the control's slots, the
// object-with-code table at the second pointer and the container table at
// the third), then the template's own: its source mode and multiplatform
// units as plain values, its saving as and reading from a super-control
// record through a simple buffer. Like every control aggregate it holds only
// the back pointer and shares the template's count: the template creates it
// on the first request for its interface and deletes it.
#pragma once

#include "gui/controles/CISuperChamp.h"
#include "gui/controles/IModeleDeChamp.h"

class CModeleDeChamp;

class CIModeleDeChamp : public CISuperChampT<IModeleDeChamp> {
public:
    explicit CIModeleDeChamp(CModeleDeChamp* pclModele);
    ~CIModeleDeChamp() override;

    CModeleDeChamp* pclGetModele() const;

    // IModeleDeChamp (150..155)
    void SetModeSource(int bSource) override;
    bool bGetModeSource() override;
    // Nothing without a buffer; a bad record throws as the template's reader does.
    void xCreateFromSuperChamp(CSimpleBuffer* pclEntree) override;
    // The record's bytes replace the buffer's; nothing without a buffer.
    void xSaveAsSuperChamp(CSimpleBuffer* pclSortie) override;
    bool bGetUniteMultiplateforme() override;
    void SetUniteMultiplateforme(int bUnite) override;
};

extern template class CIObjetAPCodeOBJTableT<IModeleDeChamp, CIFenCommunT<IModeleDeChamp, CChamp>>;
extern template class CIFenCommunT<IModeleDeChamp, CChamp>;
extern template class CIChampT<IModeleDeChamp>;
extern template class CISuperChampT<IModeleDeChamp>;
