// The tab control's smaller services: its interface aggregate, the tab
// order it answers, the repainting of its panes' controls, the pane frame
// and caption rectangles asked of its view, and the queries over the
// buttons that are shown.
#include <algorithm>
#include <climits>

#include "gui/champ/VoletOnglet.h"
#include "gui/controles/ChampOnglet.h"
#include "gui/controles/VueChampOnglet.h"
#include "gui/draw/InfoDessin.h"
#include "gui/style/StyleOnglet.h"
#include "gui/valeurs/ValeursOBJ.h"

void CChampOnglet::CreateAgregat() { CChamp::CreateAgregat(); }

void CChampOnglet::xGet_PropTabOrder(CAny* pclResultat, const STProp* pstProp) {
    // A tab stop answers as every control does. A tab control without one
    // still keeps the rank the editor gave it (its panes' controls come in
    // the keyboard order there): that rank + 1, where the base says -1.
    if (bGetTabStop() || vbTabStop(0)) {
        CChamp::xGet_PropTabOrder(pclResultat, pstProp);
        return;
    }
    const int n = nGetTabOrder();
    SetCAnyEntier(pclResultat, n == INT_MAX ? n : n + 1);
}

void CChampOnglet::InvalidateAllNCDirect() {
    CChamp::InvalidateAllNCDirect();
    CVoletBase* pclVolet = pclGetVoletBaseActif();
    if (!pclVolet) return;
    for (int i = 0; i < pclVolet->nGetNbChamp(); ++i)
        if (CChamp* pcl = pclVolet->pclGetChamp(i)) pcl->InvalidateAllNCDirect();
}

bool CChampOnglet::vbDessinCadrevolets(const CInfoDessin& clDessin) {
    auto* pclVue = dynamic_cast<CVueChampOnglet*>(pclGetVue());
    if (!pclVue) return false;
    pclVue->vDessinCadrevolets(clDessin);
    return true;
}

bool CChampOnglet::GetRectLibelleBtn(int nIndice, tagRECT* prc) {
    vUpdateLargeurBouton();
    // With its controller too: a view made alone would keep the controller
    // from being made when the control is created.
    if (!pclGetVue()) _CreeVueEtControleur();
    auto* pclVue = dynamic_cast<CVueChampOnglet*>(pclGetVue());
    // The walk answers -1 when it finds nothing: -1 is no button either.
    if (!pclVue || !prc || nIndice < 0) return false;
    // Measuring draws nothing: a context without a painter will do.
    CInfoDessin clDessin(static_cast<void*>(nullptr));
    tagRECT rc = *prc;
    if (pclVue->nParcourtBouton(clDessin, 0, 0, CVueChampOnglet::PARCOURT_MESURE_TEXTE, nIndice, 0, &rc) != nIndice)
        return false;
    *prc = rc;
    return true;
}

// ---------------------------------------------------------------------------
// Shown buttons

bool CChampOnglet::_bVoletEstVisible(int nIndice) {
    return nIndice >= 0 && nIndice < vnGetNbVoletEx(0) && _bCompteSurLigne(nIndice, true);
}

int CChampOnglet::nGetIndiceVoletVisibleParOrdre(int n) {
    if (n < 0) return -1;
    for (int i = 0; i < vnGetNbVoletEx(0); ++i)
        if (_bVoletEstVisible(i) && n-- == 0) return i;
    return -1;
}

int CChampOnglet::_nGet1erVoletVisiblePrecedent(int nIndice) {
    for (int i = std::min(nIndice, vnGetNbVoletEx(0)) - 1; i >= 0; --i)
        if (_bVoletEstVisible(i)) return i;
    return -1;
}

int CChampOnglet::_nGet1erVoletVisibleSuivant(int nIndice) {
    for (int i = std::max(nIndice + 1, 0); i < vnGetNbVoletEx(0); ++i)
        if (_bVoletEstVisible(i)) return i;
    return -1;
}

int CChampOnglet::nGetLargeurMiniBouton(int nDebut, int nFin) {
    int nMax = 0;
    for (int i = std::max(nDebut, 0); i < std::min(nFin, vnGetNbVoletEx(0)); ++i)
        if (CVoletOnglet* pcl = pclGetVoletOnglet(i)) nMax = std::max(nMax, pcl->nGetLargeurBouton());
    return nMax;
}

int CChampOnglet::_nGetSigmaLargeurBoutonVisible() {
    const bool bMode3 = eGetModeBoutonOgletEffectif() == MODE_BOUTON_3;
    const int nDebut = bMode3 ? std::max(m_nPremierBoutonVisible, 0) : 0;
    const int nFin = nGetMaxBoutonVisible();
    int nSomme = 0;
    for (int i = nDebut; i < nFin; ++i)
        if (_bVoletEstVisible(i)) nSomme += pclGetVoletOnglet(i)->nGetLargeurBouton();
    return nSomme;
}

int CChampOnglet::_nGetImageEtat() {
    const CStyleOnglet* pclStyle = pclGetStyleOnglet();
    const int n = pclStyle ? pclStyle->clGetLibelleInactif().clGetStyleImage().nGetNbEtatX() : 1;
    return std::max(1, n);
}

bool CChampOnglet::bImageVoletGDIPlusExiste() {
    for (int i = 0; i < _nGetNbVoletListe(); ++i) {
        CVoletOnglet* pcl = pclGetVoletOnglet(i);
        if (pcl && pcl->piGetImageBouton() && bImageDessineeParGdiPlus(pcl->piGetImageBouton())) return true;
    }
    return false;
}
