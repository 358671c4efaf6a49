#include "gui/controles/SuperChamp.h"

#include <algorithm>

#include "gui/controles/Ascenseur.h"
#include "gui/controles/ControleurSuperChamp_QT.h"
#include "gui/fenetre/QTDispatcher.h"

CSuperChamp::~CSuperChamp() {
    for (CAscenseur*& pcl : m_apAscenseurAuto) {
        CAscenseur* pclBarre = pcl;
        pcl = nullptr;
        if (!pclBarre) continue;
        // Whoever still holds the bar finds it without owner or parent.
        pclBarre->vAscenseurLieAuChamp(nullptr);
        pclBarre->SetChampParentDirect(nullptr);
        pclBarre->nRelease();
    }
}

QWidget* CSuperChamp::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                           CVueBase_QT* pclVue) {
    return new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
}

CControleurBase* CSuperChamp::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurSuperChamp_QT(this) : nullptr;
}

void CSuperChamp::vAscAuto_GetTailleZoneVisible(tagSIZE* pstTaille) {
    if (pstTaille) *pstTaille = tagSIZE{nGetLargeurInt(), nGetHauteurInt()};
}

void CSuperChamp::vAscAuto_GetTailleZoneTotale(tagSIZE* pstTaille) {
    if (!pstTaille) return;
    tagSIZE st{nGetLargeurInt(), nGetHauteurInt()};
    for (int i = 0; i < nGetNbChamp(); ++i) {
        CChamp* pcl = pclGetChamp(i);
        if (!pcl) continue;
        st.cx = std::max(st.cx, pcl->nGetPosX() + pcl->nGetLargeur());
        st.cy = std::max(st.cy, pcl->nGetPosY() + pcl->nGetHauteur());
    }
    *pstTaille = st;
}

void CSuperChamp::vAscAuto_GetRectZoneScroll(tagRECT* prc) {
    if (prc) *prc = tagRECT{0, 0, nGetLargeurInt(), nGetHauteurInt()};
}

CAscenseur* CSuperChamp::AscAuto_pclGetXXXScroll(int nAxe) {
    if (nAxe != AXE_HORZ && nAxe != AXE_VERT) return nullptr;
    CAscenseur*& pcl = m_apAscenseurAuto[nAxe];
    if (!pcl && _InitAscenceurChamp(&pcl, nAxe == AXE_VERT ? 1 : 0) && pcl) {
        // A new scroll bar starts at 1; the content starts at 0.
        pcl->SetRange(0, 1, 1);
        pcl->SetPos(0);
    }
    return pcl;
}

void CSuperChamp::AscAuto_RedrawXXXScrollbar(int nAxe) {
    if (nAxe != AXE_HORZ && nAxe != AXE_VERT) return;
    if (CAscenseur* pcl = m_apAscenseurAuto[nAxe]) pcl->Invalidate(nullptr, 0);
}
