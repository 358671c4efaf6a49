// The interface aggregate of a tab pane (CIVoletOnglet): what other
// modules, the virtual machine and the language functions that create or
// move panes hold in place of the pane. It holds the back pointer to its
// pane (not counted, not owned) and nothing else. Every slot of the
// object-with-code table forwards to the pane as a control's aggregate
// forwards to its control (the table every aggregate shares,
// gui/objet/CIObjetAPCodeOBJTableT.h); the pane's own slots reach the
// pane's operations of the same name, and the container slots its
// container part.
// AddRef and Release count the pane; DestroyAgregat frees the aggregate
// only.
//
// It is also the pane's five-slot object-with-code face (a further base,
// after the two interface pointers), which is what the pane stores as its
// aggregate, so that every existing user of that face keeps working.
#pragma once
#include <cstdint>

#include "gui/champ/CIConteneurChampT.h"
#include "gui/champ/IVoletOnglet.h"
#include "gui/objet/CIObjetAPCodeOBJTableT.h"

class CConteneurChamp;
class CVoletOnglet;

class CIVoletOnglet final
    : public CIObjetAPCodeOBJTableT<CIConteneurChampT<IVoletOnglet, CIVoletOnglet>, CIVoletOnglet> {
public:
    explicit CIVoletOnglet(CVoletOnglet* pclVolet);
    // Frees the aggregate only. Declared first: its two forms are the
    // first-table slots that follow the pane's own (105, 106).
    ~CIVoletOnglet() override;
    CIVoletOnglet(const CIVoletOnglet&) = delete;
    CIVoletOnglet& operator=(const CIVoletOnglet&) = delete;

    CVoletOnglet* pclGetVolet() const { return m_pclVolet; }

    // IObjet, IObjetAPCode, IObjetAPCodeOBJTable: the shared table
    // (CIObjetAPCodeOBJTableT), on both pointers for IObjet.
    // IVoletBase
    HWND_CHAMP hGetHwnd() override;
    // IVoletOnglet
    void AddChampExterne(CChamp* pclChamp) override;
    int vbEstVoletDynamique() override;
    // IConteneurChamp: the pane's container part (CIConteneurChampT).

private:
    friend class CIConteneurChampT<IVoletOnglet, CIVoletOnglet>;
    friend class CIObjetAPCodeOBJTableT<CIConteneurChampT<IVoletOnglet, CIVoletOnglet>, CIVoletOnglet>;
    // The pane seen as an object with code, and as a container.
    CObjetAPCodeOBJ* pclObjet() const;
    CConteneurChamp* pclConteneur() const;

    CVoletOnglet* m_pclVolet;
};
