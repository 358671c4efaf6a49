// The tab control's language properties of its buttons: image states,
// option and pane offset.
#include "gui/controles/ChampOnglet.h"

#include <algorithm>

#include "base/gdi/Couleur.h"
#include "base/gdi/StyleImage.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/style/StyleOnglet.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
constexpr int nOPTION_LARGEUR_PROPRE = 0x40;
}

void CChampOnglet::xGet_PropImageEtat(CAny* pclResultat, const STProp*) {
    const CStyleOnglet* pclStyle = pclGetStyleOnglet();
    const int n = pclStyle ? pclStyle->clGetLibelleInactif().clGetStyleImage().nGetNbEtatX() : 1;
    SetCAnyEntier(pclResultat, std::max(1, n));
}

void CChampOnglet::xSet_PropImageEtat(const CAny& clValeur, const STProp*) {
    int nOk = 0;
    const int n = std::clamp(nGetINTFromCAnyRC(clValeur, &nOk), 1, 5);
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    if (!pclStyle) return;
    for (CImageEtLibelle* pcl : {&pclStyle->clGetLibelleInactif(), &pclStyle->clGetLibelleActif()})
        pcl->clGetStyleImage().SetNbImageEtat(n, pcl->clGetStyleImage().nGetNbEtatY());
    if (bVivant()) {
        vUpdateLargeurBouton();
        Invalidate(nullptr, 0);
    }
}

void CChampOnglet::xGet_PropOption(CAny* pclResultat, const STProp* pstProp) {
    CChamp::xGet_PropOption(pclResultat, pstProp);
    if (!m_bLargeurPropre) return;
    int nOk = 0;
    SetCAnyEntier(pclResultat, nGetINTFromCAnyRC(*pclResultat, &nOk) | nOPTION_LARGEUR_PROPRE);
}

void CChampOnglet::xSet_PropOption(const CAny& clValeur, const STProp* pstProp) {
    CChamp::xSet_PropOption(clValeur, pstProp);
    int nOk = 0;
    m_bLargeurPropre = (nGetINTFromCAnyRC(clValeur, &nOk) & nOPTION_LARGEUR_PROPRE) ? 1 : 0;
    UpdateRectVolet();
}

void CChampOnglet::xGet_PropDecalageVolet(CAny* pclResultat, const STProp*) {
    RenvoieXYLHPourPourPropKV(m_nDecalageVolet, pclResultat, 0);
}

void CChampOnglet::xSet_PropDecalageVolet(const CAny& clValeur, const STProp*) {
    m_nDecalageVolet = std::max(0, nGetXYLHPourPourPropKV(clValeur, 0));
    if (!bVivant()) return;
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
    if (CVoletOnglet* pclVolet = pclGetVoletOnglet(m_nNumVoletActif)) pclVolet->InvalidateCadre();
}

uint32_t CChampOnglet::vclGetPropCouleur() {
    const CStyleOnglet* pclStyle = pclGetStyleOnglet();
    return pclStyle ? pclStyle->clGetCadreBas().clGetCouleurFond().nGetValeur() : CChamp::vclGetPropCouleur();
}

void CChampOnglet::vSetPropCouleur(uint32_t nCouleur) {
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    if (!pclStyle) return;
    const CCouleur cl(nCouleur);
    CCadreBtnOnglet& clBoutons = pclStyle->clGetCadreBtnOnglet();
    CCadre& clVolet = pclStyle->clGetCadreBas();
    if (nCouleur == CCouleur::Sys3DBouton.nGetValeur()) {
        clBoutons.SetCouleurActif(cl);
        clBoutons.SetCouleurFond(cl);
        clBoutons.SetCouleur(cl);
        clVolet.SetCouleurs(cl, CCouleur::Sys3DFonce);
        clVolet.SetCouleurFond(cl);
    } else {
        const CCouleur clFonce = cl.clPlusFonce();
        clBoutons.SetCouleur(clFonce);
        clVolet.SetCouleur(clFonce);
        clVolet.SetCouleurFond(cl);
        clBoutons.SetCouleurActif(cl);
        clBoutons.SetCouleurFond(cl.clPlusClair());
    }
    if (!bVivant()) return;
    Invalidate(nullptr, 0);
    if (CVoletOnglet* pclVolet = pclGetVoletOnglet(m_nNumVoletActif)) pclVolet->InvalidateAll();
}

void CChampOnglet::SetState(FEN_ETAT eEtat) {
    if (eEtat == eGetState()) return;
    CChamp::SetState(eEtat);
    if (CVoletOnglet* pclVolet = pclGetVoletOnglet(m_nNumVoletActif)) pclVolet->InvalidateAll();
    for (int i = 0; i < _nGetNbVoletListe(); ++i) m_tabVolet[i]->UpdateEtatChamp();
}
