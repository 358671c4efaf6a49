// The tab pane's interface aggregate: the object-with-code slots (the
// shared table, instantiated here) forward to the pane's object part, the
// container slots to its container part, the pane's own slots to the pane.
#include "gui/champ/CIVoletOnglet.h"

#include <QtWidgets/QWidget>

#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/objet/CIObjetAPCodeOBJTableT_impl.h"

template class CIObjetAPCodeOBJTableT<CIConteneurChampT<IVoletOnglet, CIVoletOnglet>, CIVoletOnglet>;

CIVoletOnglet::CIVoletOnglet(CVoletOnglet* pclVolet)
    : CIObjetAPCodeOBJTableT<CIConteneurChampT<IVoletOnglet, CIVoletOnglet>, CIVoletOnglet>(pclVolet),
      m_pclVolet(pclVolet) {}
CIVoletOnglet::~CIVoletOnglet() = default;

CObjetAPCodeOBJ* CIVoletOnglet::pclObjet() const { return m_pclVolet; }
CConteneurChamp* CIVoletOnglet::pclConteneur() const { return m_pclVolet; }

// IVoletBase, IVoletOnglet
HWND_CHAMP CIVoletOnglet::hGetHwnd() { return m_pclVolet->hGetHwnd(); }
void CIVoletOnglet::AddChampExterne(CChamp* pclChamp) { m_pclVolet->AddChampExterne(pclChamp); }
int CIVoletOnglet::vbEstVoletDynamique() { return m_pclVolet->vbEstVoletDynamique() ? 1 : 0; }
