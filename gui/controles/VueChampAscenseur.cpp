#include "gui/controles/VueChampAscenseur.h"

#include <algorithm>

#include "base/abi/IPeintre.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/StyleImage.h"
#include "base/gdi/Stylo.h"
#include "gui/controles/Ascenseur.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/style/StyleAscenseur.h"

namespace {

// The rectangle in the bar's axis: a vertical bar takes it as it is, a
// horizontal one swaps x and y, width and height.
tagRECT rAxe(bool bVertical, int nDebutLargeur, int nDebutLongueur, int nFinLargeur, int nFinLongueur) {
    return bVertical ? tagRECT{nDebutLargeur, nDebutLongueur, nFinLargeur, nFinLongueur}
                     : tagRECT{nDebutLongueur, nDebutLargeur, nFinLongueur, nFinLargeur};
}

// The frame's look saved for a temporary change (pressed button, thumb
// without background), put back by the destructor.
class CSauveCadre {
public:
    explicit CSauveCadre(CCadre& cl) : m_cl(cl), m_eStyle(cl.eGetStyle()), m_nEpaisseur(cl.nGetEpaisseur()),
                                       m_eTrait(cl.eGetTypeTrait()) {
        cl.GetCouleurs(&m_clClair, &m_clFonce, &m_clFond);
    }
    ~CSauveCadre() {
        m_cl.SetStyle(m_eStyle);
        m_cl.SetEpaisseur(m_nEpaisseur);
        m_cl.SetTypeTrait(m_eTrait);
        m_cl.SetCouleurs(m_clClair, m_clFonce);
        m_cl.SetCouleurFond(m_clFond);
    }
    CSauveCadre(const CSauveCadre&) = delete;
    CSauveCadre& operator=(const CSauveCadre&) = delete;

private:
    CCadre& m_cl;
    STYLE_CADRE m_eStyle;
    int m_nEpaisseur;
    eTYPETRAIT m_eTrait;
    CCouleur m_clClair, m_clFonce, m_clFond;
};

}  // namespace

CVueChampAscenseur::CVueChampAscenseur(CAscenseur* pclAscenseur) : CVueChamp_QT(pclAscenseur) {}

CAscenseur* CVueChampAscenseur::_pclGetAscenseur() const {
    CChamp* pclChamp = _pclGetChamp();
    return pclChamp && pclChamp->vbEstAscenceur() ? pclChamp->vpclCastToAscenceur() : nullptr;
}

// ---------------------------------------------------------------------------
// Geometry

void CVueChampAscenseur::UpdateGeometry() {
    CAscenseur* pcl = _pclGetAscenseur();
    if (!pcl) return;
    CStyleAscenseur* pclStyle = pcl->pclGetStyleAscenseur();
    const bool bVertical = pcl->bIsVertical();
    pcl->SetPosPouce(0);
    // Read once: the system thickness does not change while the module runs.
    static const int s_nEpaisseurSys = EPAISSEUR_SYSTEME;
    const int nEpaisseur = pcl->nConvertSysMetricVersAPI(s_nEpaisseurSys);
    const int W = pcl->nGetLargeur(), H = pcl->nGetHauteur();
    const int nLargeur = bVertical ? W : H, nLongueur = bVertical ? H : W;

    int e = 0;
    if (bVertical)
        e = nEpaisseur > H ? H / 2 : nEpaisseur;
    else
        e = 2 * nEpaisseur > W ? W / 2 : nEpaisseur;

    if (pcl->_bMode7Parties() && pclStyle) {
        pclStyle->InitMode7Parties(pcl);
        CDecor9Images* pclDecor = pclStyle->clGetCadreFleche1().pclGet9Images();
        if (pclDecor && pclStyle->bAvecBoutonsFleches()) {
            const tagRECT& r = pclDecor->stGetRectSource();
            const int rw = r.right - r.left, rh = r.bottom - r.top;
            if (bVertical && rh + 1 >= 2 * rw) e = rh;
            if (!bVertical && rw + 1 >= 2 * rh) e = rw;
        }
    }

    pcl->SetHauteurBouton(e);
    pcl->SetTypesFleches(bVertical ? 0 : 1, bVertical ? 2 : 3);
    // A style without arrow buttons leaves the whole length to the track:
    // the same size the bar's hit testing uses.
    const int a = pcl->nGetHauteurBouton();
    if (pclStyle) {
        pclStyle->clGetCadreFleche1().SetRect(rAxe(bVertical, 0, 0, nLargeur, e));
        pclStyle->clGetCadreFleche2().SetRect(rAxe(bVertical, 0, nLongueur - e, nLargeur, nLongueur));
    }
    pcl->_vMAJPosEtTailleThumb(nLongueur - 2 * a);

    const int nTaille = pcl->nGetTaillePouce();
    int t = std::max(pcl->nGetPosPouce(), a);
    t = std::min(t, nLongueur - a - nTaille);
    pcl->SetPosPouce(t);

    const int g = pcl->vnGetTailleGripRangeSlider();
    pcl->SetRectsPages(rAxe(bVertical, 0, a, nLargeur, t), rAxe(bVertical, 0, t + nTaille, nLargeur, nLongueur - a));
    if (!pclStyle) return;
    pclStyle->clGetCadrePouce().SetRect(rAxe(bVertical, 0, t + 2 * g, nLargeur, t + nTaille - 2 * g));
    tagRECT rExterne{};
    pcl->GetCadreExterne(&rExterne);
    pclStyle->SetRectCadre(tagRECT{0, 0, rExterne.right - rExterne.left, rExterne.bottom - rExterne.top});
}

// ---------------------------------------------------------------------------
// Drawing

void CVueChampAscenseur::vDessinClientAt(const CInfoDessin& clDessin) {
    CAscenseur* pcl = _pclGetAscenseur();
    if (!pcl) return;
    CStyleAscenseur* pclStyle = pcl->pclGetStyleAscenseur();
    if (!pclStyle) return;
    const bool bGrise = !pcl->bIsEnabled();
    const int eZone = pcl->eGetHitPoint(pcl->nGetXSouris(), pcl->nGetYSouris());
    _RedrawCadreInterne(clDessin, *pclStyle, bGrise);
    _DessineBouton(clDessin, *pclStyle, false, eZone, bGrise);
    _DessineBouton(clDessin, *pclStyle, true, eZone, bGrise);
    _DessinePouce(clDessin, *pclStyle, eZone, bGrise);
}

void CVueChampAscenseur::_RedrawCadreInterne(const CInfoDessin& clDessin, CStyleAscenseur& clStyle, bool bGrise) {
    CAscenseur* pcl = _pclGetAscenseur();
    CCadre& clFond = clStyle.clGetCadreFond();
    if (pcl->_bMode7Parties()) {
        const int e = pcl->nGetHauteurBouton();
        const int W = pcl->nGetLargeur(), H = pcl->nGetHauteur();
        clFond.SetRect(pcl->bIsVertical() ? tagRECT{0, e, W, H - e} : tagRECT{e, 0, W - e, H});
        clFond.SetNumEtat(bGrise ? 3 : 0);
        clFond.Draw(clDessin);
        return;
    }
    const CCouleur clPiste = clFond.clGetCouleurFond();
    if (bSansCouleurTrace(clPiste)) return;
    sFillColorRect(clDessin, clPiste, pcl->rGetRectPageAvant());
    sFillColorRect(clDessin, clPiste, pcl->rGetRectPageApres());
    // A greyed bar shows no thumb: its place takes the track's colour.
    if (bGrise) sFillColorRect(clDessin, clPiste, clStyle.clGetCadrePouce().stGetRect());
}

void CVueChampAscenseur::_DessinePartieImage(const CInfoDessin& clDessin, CCadre& clCadre, const tagRECT& rSource,
                                             int nImage, const tagRECT& rc) {
    CDecor9Images* pclDecor = clCadre.pclGet9Images();
    IImagePNT* piImage = pclDecor ? pclDecor->pclGetImageBasePNT() : nullptr;
    IPeintre* piPeintre = const_cast<CInfoDessin&>(clDessin).piGetPeintreNoRef(nullptr);
    if (!piImage || !piPeintre) return;
    const int w = rSource.right - rSource.left;
    const CRectangle2D rS(rSource.left + nImage * w, rSource.top, rSource.right + nImage * w, rSource.bottom);
    tagRECT rD = rc;
    clDessin.AppliqueOffset(&rD);
    CStyleImage clStyleImage;
    clStyleImage.SetMode(static_cast<eIMG_MODE>(2));
    piPeintre->DessineImagePartie(piImage, &clStyleImage, rS, CRectangle2D(rD));
}

void CVueChampAscenseur::_DessineBouton(const CInfoDessin& clDessin, CStyleAscenseur& clStyle, bool bPlus, int eZone,
                                        bool bGrise) {
    CAscenseur* pcl = _pclGetAscenseur();
    if (!clStyle.bAvecBoutonsFleches() || !_vbDessineBoutonPlusMoins()) return;
    if (!const_cast<CInfoDessin&>(clDessin).piGetPeintreNoRef(nullptr)) return;
    CCadre& clCadre = bPlus ? clStyle.clGetCadreFleche2() : clStyle.clGetCadreFleche1();
    const bool bSurvol = eZone == (bPlus ? CAscenseur::ZONE_FLECHE_PLUS : CAscenseur::ZONE_FLECHE_MOINS);
    const bool bPresse =
        bSurvol && pcl->eGetModeClic() == (bPlus ? CAscenseur::CLIC_FLECHE_PLUS : CAscenseur::CLIC_FLECHE_MOINS);

    if (pcl->_bMode7Parties()) {
        const int nImage = bGrise ? 3 : bSurvol ? (bPresse ? 1 : 2) : 0;
        clCadre.SetNumEtat(nImage);
        clCadre.Draw(clDessin);
        _DessinePartieImage(clDessin, clCadre, clStyle.stGetRectGlyphe(bPlus ? 1 : 0), nImage, clCadre.stGetRect());
        return;
    }

    const int nType = bPlus ? pcl->nGetTypeFlechePlus() : pcl->nGetTypeFlecheMoins();
    const tagRECT rc = clCadre.stGetRect();
    CCouleur clBord, clSecond, clFond;
    clCadre.GetCouleurs(&clBord, &clSecond, &clFond);
    if (bPresse) {
        {
            CSauveCadre clSauve(clCadre);
            clCadre.SetCouleurs(clSecond, clSecond);
            const STYLE_CADRE e = clCadre.eGetStyle();
            if (e != CADRE_ARRONDI && e != CADRE_ARRONDI_2) clCadre.SetStyle(CADRE_LIGNE);
            clCadre.Draw(clDessin);
        }
        sDrawArrowColor(clDessin, rc, nType, BORDURE_FLECHE, clStyle.clGetCouleurFleche(), true);
        return;
    }
    clCadre.Draw(clDessin);
    if (bGrise) {
        // Embossed: the light edge one pixel lower and to the right, then
        // the dark edge in place.
        sDrawArrowColor(clDessin, rc, nType, BORDURE_FLECHE, clBord, true);
        sDrawArrowColor(clDessin, rc, nType, BORDURE_FLECHE, clSecond, false);
        return;
    }
    sDrawArrowColor(clDessin, rc, nType, BORDURE_FLECHE, clStyle.clGetCouleurFleche(), false);
}

void CVueChampAscenseur::_DessinePouce(const CInfoDessin& clDessin, CStyleAscenseur& clStyle, int eZone, bool bGrise) {
    if (bGrise) return;
    CAscenseur* pcl = _pclGetAscenseur();
    CCadre& clPouce = clStyle.clGetCadrePouce();
    if (!pcl->_bMode7Parties()) {
        clPouce.Draw(clDessin);
        return;
    }
    const int nImage = eZone == CAscenseur::ZONE_POUCE ? (pcl->eGetModeClic() == CAscenseur::CLIC_POUCE ? 1 : 2) : 0;
    clPouce.SetNumEtat(nImage);
    {
        CSauveCadre clSauve(clPouce);
        clPouce.SetCouleurFond(CCouleur::Transparent);
        clPouce.Draw(clDessin);
    }
    const tagRECT& rGrip = clStyle.stGetRectGlyphe(2);
    tagRECT rc = clPouce.stGetRect();
    rc.left += 1, rc.top += 1, rc.right -= 1, rc.bottom -= 1;
    if (rc.right - rc.left < rGrip.right - rGrip.left || rc.bottom - rc.top < rGrip.bottom - rGrip.top) return;
    _DessinePartieImage(clDessin, clPouce, rGrip, nImage, rc);
}

// ---------------------------------------------------------------------------
// Arrow glyph

int CVueChampAscenseur::snNbLignesFleche(const tagRECT& rc, int nType, int nBordure) {
    const int w = rc.right - rc.left - 2 * nBordure, h = rc.bottom - rc.top - 2 * nBordure;
    const int m = (nType == 0 || nType == 2) ? std::min(w, 2 * h) : std::min(2 * w, h);
    if (m == 2 && nBordure > 0) return 2;
    if (m > 8) return 4;
    return std::max(1, (m + 1) / 2);
}

int CVueChampAscenseur::sDrawArrowColor(const CInfoDessin& clDessin, const tagRECT& rcFleche, int nType, int nBordure,
                                        CCouleur clCouleur, bool bDecale) {
    tagRECT rc = rcFleche;
    if (bDecale) rc.left += 1, rc.top += 1, rc.right += 1, rc.bottom += 1;
    const int c = snNbLignesFleche(rc, nType, nBordure);
    IPeintre* piPeintre = const_cast<CInfoDessin&>(clDessin).piGetPeintreNoRef(nullptr);
    if (!piPeintre || nType < 0 || nType > 3) return c;
    clDessin.AppliqueOffset(&rc);
    const CStylo clStylo(STYLO_PLEIN, 1, clCouleur);
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    const int W = rc.right - rc.left, H = rc.bottom - rc.top;
    for (int i = 0; i < c; ++i) {
        CPoint2D a, b;
        switch (nType) {
            case 0: {
                const int y = rc.top + (H - c) / 2 + i;
                a = {cx - i - 1, y}, b = {cx + i, y};
                break;
            }
            case 2: {
                const int y = rc.top + (c + H) / 2 - i - 1;
                a = {cx - i - 1, y}, b = {cx + i, y};
                break;
            }
            case 1: {
                const int x = rc.left + (W - c) / 2 + i;
                a = {x, cy - i - 1}, b = {x, cy + i};
                break;
            }
            default: {
                const int x = rc.left + (c + W) / 2 - i - 1;
                a = {x, cy - i - 1}, b = {x, cy + i};
                break;
            }
        }
        piPeintre->DessineLigne(&clStylo, a, b);
    }
    return c;
}
