#include "gui/tablelogic/VueChampTable.h"

#include "gui/habillage/Cadre.h"
#include "gui/table/ChampTable.h"
#include "gui/style/StyleListe.h"

CVueChampTable::CVueChampTable(CChampTable* pclTable) : CVueChampListe_Win32(pclTable) {}

bool CVueChampTable::_bAfficheBandeau(bool bSurvol, CInfoDessin& clDessin, int nX, int nY, int nHauteur) {
    CChampListe* pclListe = _pclGetListe();
    CStyleListe* pclStyle = pclListe ? pclListe->pclGetStyleListe() : nullptr;
    if (!pclStyle || nHauteur <= 0) return false;
    CCadre& clBandeau = bSurvol ? pclStyle->clGetBandeauSurvol() : pclStyle->clGetBandeauSelection();
    if (clBandeau.eGetStyle() == CADRE_AUCUN) return false;
    const tagRECT rSauve = clBandeau.stGetRect();
    clBandeau.SetRect(nX, nY, nX + pclListe->nGetLargeurElementAPI(), nY + nHauteur);
    clBandeau.Draw(clDessin);
    clBandeau.SetRect(rSauve);
    return true;
}

bool CVueChampTable::bAfficheBandeauSelection9Images(long, CInfoDessin& clDessin, int nX, int nY, int nHauteur, int,
                                                     int) {
    return _bAfficheBandeau(false, clDessin, nX, nY, nHauteur);
}

bool CVueChampTable::_bAfficheBandeauSurvol9Images(long, CInfoDessin& clDessin, int nX, int nY, int nHauteur, int) {
    return _bAfficheBandeau(true, clDessin, nX, nY, nHauteur);
}
