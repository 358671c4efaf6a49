/*
 * Builds a temporary frame for each call and draws it at once, so no state is kept between calls.
 */
#include "gui/style/CadreLookOffice2010.h"

#include "gui/draw/FondDegrade.h"
#include "gui/habillage/Cadre.h"

void CadreLookOffice2010::DessinCadre(const CInfoDessin& clInfo, const tagRECT& r, int nType) const {
    CCadre clCadre(CADRE_FOND, 1);
    clCadre.SetCouleurFond(m_clFond);
    if (nType == 1 || nType == 4) {
        // The gradient must be switched on before its pointer is fetched and used below.
        clCadre.SetFondDegrade(1);
        CFondDegrade* p = clCadre.pclGetFondDegrade();
        const CCouleur clDebut(0x73E3FF), clFin(0x7EF2FF);
        p->SetCouleurDebut(clDebut);
        p->SetCouleurDebutReference(clDebut);
        p->SetCouleurFin(clFin);
        p->SetCouleurFinReference(clFin);
        p->SetCouleurSuppl(0, CCouleur(0x6BD8E1), 50);
        // Applied after the individual colours are set; kind 4 skips it and keeps them as given.
        if (nType == 1) p->SetTouteCouleurSurBase(CCouleur(0x9BDAE1));
        clCadre.SetStyle(CADRE_ARRONDI_2);
        clCadre.SetCouleurs(CCouleur(0x308AC2), CCouleur(0x308AC2));
    }
    clCadre.SetRect(r);
    clCadre.Draw(clInfo);
}
