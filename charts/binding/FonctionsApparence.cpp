// The chart language functions of the chart's look: fonts and text colours,
// colour elements, complements and masks, grid, steps, axis titles,
// orientation, position and visibility, relief, gradient, bars, 3D rotation
// and the time scale's levels. They write the requested parameters, which
// take effect at the next drawing; the readers answer from the drawing
// parameters, the copy taken by the last drawing.
#include <climits>
#include <cstdint>

#include "base/dates/DureeBase.h"
#include "base/gdi/DescPolice.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/GRF.h"

namespace {

// The bubble chart keeps its value font apart from its label font.
constexpr int kTYPE_BULLE = 32;
// The colour of a font description given none, stored as black.
constexpr unsigned int kCOULEUR_DEFAUT = 0xFFFFFFFDu;

// The text of an axis' title (the category axis' for an unknown axis).
int eTexteTitreAxe(int eAxe) {
    switch (eAxe) {
        case 0: return 2;   // values axis
        case 2: return 10;  // secondary values axis
        case 3: return 12;  // depth axis
        default: return 1;  // category axis
    }
}

// The angle of a rotation code (-10001 to -10003) in the miscellaneous
// block, null for another code.
double* pdAngleRotation(STGrapheInfoDivers& d, int eAngle) {
    switch (eAngle) {
        case -10001: return &d.d288;
        case -10002: return &d.d296;
        case -10003: return &d.d304;
        default: return nullptr;
    }
}

}  // namespace

// ---- Fonts ----

unsigned int CGRF::__grPolice(Graphe& clGraphe, const CDescPolice& clPolice, int ePolice) {
    unsigned int nCouleur = clPolice.m_clCouleur.nGetValeur();
    if (nCouleur == kCOULEUR_DEFAUT) nCouleur = 0;
    CParamGraphe& clParam = clGraphe.clGetParamDemande();
    clGraphe.SetPolice(&clPolice, ePolice);
    if (ePolice >= 0 && ePolice < GRF_NB_POLICES) clParam.astPolices[ePolice].clCouleur = CCouleur(nCouleur);
    if (ePolice == GRF_POLICE_LIBELLES && clGraphe.clGetParamDessin().stDivers.eType != kTYPE_BULLE) {
        clGraphe.SetPolice(&clPolice, GRF_POLICE_VALEURS);
        clParam.astPolices[GRF_POLICE_VALEURS].clCouleur = CCouleur(nCouleur);
    }
    return nCouleur;
}

const CDescPolice* CGRF::__pclPoliceOuErreur(int nPolice) {
    const CDescPolice* pclPolice = pclGetPolice(nPolice);
    if (!pclPolice) RaiseError(&gstMyModuleInfo6, GRFERR_POLICE_INCONNUE, nPolice);
    return pclPolice;
}

void CGRF::_grPoliceTitre(Graphe& clGraphe, int nPolice) {
    if (const CDescPolice* p = __pclPoliceOuErreur(nPolice)) __grPolice(clGraphe, *p, GRF_POLICE_TITRE);
}
void CGRF::_grPoliceTitre(Graphe& clGraphe, const CDescPolice* pclPolice) {
    if (pclPolice) __grPolice(clGraphe, *pclPolice, GRF_POLICE_TITRE);
}
void CGRF::_grPoliceTitreAxe(Graphe& clGraphe, int nPolice) {
    if (const CDescPolice* p = __pclPoliceOuErreur(nPolice)) __grPolice(clGraphe, *p, GRF_POLICE_AXES);
}
void CGRF::_grPoliceTitreAxe(Graphe& clGraphe, const CDescPolice* pclPolice) {
    if (pclPolice) __grPolice(clGraphe, *pclPolice, GRF_POLICE_AXES);
}
void CGRF::_grPoliceLegende(Graphe& clGraphe, int nPolice) {
    if (const CDescPolice* p = __pclPoliceOuErreur(nPolice)) __grPolice(clGraphe, *p, GRF_POLICE_LEGENDE);
}
void CGRF::_grPoliceLegende(Graphe& clGraphe, const CDescPolice* pclPolice) {
    if (pclPolice) __grPolice(clGraphe, *pclPolice, GRF_POLICE_LEGENDE);
}
void CGRF::_grPoliceEtiquette(Graphe& clGraphe, int nPolice) {
    if (const CDescPolice* p = __pclPoliceOuErreur(nPolice)) __grPolice(clGraphe, *p, GRF_POLICE_LIBELLES);
}
void CGRF::_grPoliceEtiquette(Graphe& clGraphe, const CDescPolice* pclPolice) {
    if (pclPolice) __grPolice(clGraphe, *pclPolice, GRF_POLICE_LIBELLES);
}

// ---- Colours, complements, masks ----

int CGRF::_grCouleur(Graphe& clGraphe, int eElement, int nCouleur) {
    // The element is an unsigned code: a negative one is out of range too.
    if (static_cast<unsigned>(eElement) >= static_cast<unsigned>(GRF_NB_COULEURS_ELEMENT)) {
        RaiseError(&gstMyModuleInfo6, GRFERR_ELEMENT, eElement);
        return -1;
    }
    return static_cast<int>(clGraphe.SetCouleurElement(eElement, static_cast<unsigned int>(nCouleur)));
}

void CGRF::_grLibelle(Graphe& clGraphe, int eComplement, int nValeur) { clGraphe.SetComplement(eComplement, nValeur); }

void CGRF::_grMasque(Graphe& clGraphe, int eTypeMasque, const wchar_t* pszMasque) {
    clGraphe.clGetParamDemande().SetMasque(eTypeMasque, pszMasque);
}

// ---- Grid, graduation and axes ----

void CGRF::_grQuadrillage(Graphe& clGraphe, int bActif, int eQuadrillage) {
    STGrapheInfoAxes& a = clGraphe.clGetParamDemande().stAxes;
    (eQuadrillage == 0 ? a.bQuadrillageVertical : a.bQuadrillageHorizontal) = bActif;
}

void CGRF::_grGraduation(Graphe& clGraphe, double dPas, int eAxe) {
    switch (eAxe) {
        case 1: clGraphe.SetPasX(dPas); break;
        case 0: clGraphe.SetPasY(dPas); break;
        case 2: clGraphe.SetPasYSecondaire(dPas); break;
        case 3: clGraphe.SetPasZ(dPas); break;
        default: break;
    }
}

void CGRF::_grTitreAxe(Graphe& clGraphe, const wchar_t* pszTitre, int eAxe) {
    clGraphe.clGetParamDemande().bSetTexte(eTexteTitreAxe(eAxe), pszTitre);
}

void CGRF::_grOrientation(Graphe& clGraphe, int eAxe, int eHorizontal, int eVertical) {
    clGraphe.SetOrientation(eAxe, eHorizontal, eVertical);
}

void CGRF::_grAxePosition(Graphe& clGraphe, int eAxe, int nPosition) {
    STGrapheInfoAxes& a = clGraphe.clGetParamDemande().stAxes;
    (eAxe == 1 ? a.nPositionAxe1 : a.nPositionAxeAutre) = nPosition;
}

void CGRF::_grAxeVisible(Graphe& clGraphe, int eAxe, int bVisible) {
    STGrapheInfoAxes& a = clGraphe.clGetParamDemande().stAxes;
    if (eAxe == 0)
        a.bGraduationsYVisibles = bVisible;
    else if (eAxe == 1)
        a.bGraduationsXVisibles = bVisible;
}

void CGRF::_grRelief(Graphe& clGraphe, int nProfondeur) {
    // The absolute value; the one depth without a positive counterpart is
    // taken as the largest.
    clGraphe.clGetParamDemande().stDivers.nProfondeur3D =
        nProfondeur == INT_MIN ? INT_MAX : (nProfondeur < 0 ? -nProfondeur : nProfondeur);
}

void CGRF::_grDegrade(Graphe& clGraphe, int bActif) { clGraphe.clGetParamDemande().stDivers.bDegrade = bActif; }

void CGRF::_grHistoEspacement(Graphe& clGraphe, int nEspacement) {
    clGraphe.clGetParamDemande().stDivers.nEspacement = nEspacement;
}

void CGRF::_grHistoAgregation(Graphe& clGraphe, int eAgregation) {
    clGraphe.clGetParamDemande().stDivers.eAgregationBarres = eAgregation;
}

// ---- 3D rotation and the time scale ----

void CGRF::_grRotation(Graphe& clGraphe, int eAngle, double dAngle) {
    if (double* pd = pdAngleRotation(clGraphe.clGetParamDemande().stDivers, eAngle)) *pd = dAngle;
}

double CGRF::_grRotation(Graphe& clGraphe, int eAngle) {
    const double* pd = pdAngleRotation(clGraphe.clGetParamDessin().stDivers, eAngle);
    return pd ? *pd : 0.0;
}

void CGRF::_grNiveauTemporelMasque(Graphe& clGraphe, int eNiveau, const wchar_t* pszMasque) {
    clGraphe.clGetParamDemande().bSetTexte(Graphe::s_ePropTextePourNiveauEchelleTemporelle(eNiveau), pszMasque);
}

void CGRF::_grNiveauTemporelMax(Graphe& clGraphe, int nPremier, int nSecond) {
    STGrapheInfoDivers& d = clGraphe.clGetParamDemande().stDivers;
    d.nNbNiveauTemps = nPremier;
    d.n368 = nSecond;
}

void CGRF::_grTempsReelIntervalle(Graphe& clGraphe, const CDureeBase* pclDuree) {
    // The block keeps the duration's count as a 32-bit word.
    if (pclDuree) clGraphe.clGetParamDemande().stDivers.nDureeTempsReel = static_cast<int32_t>(pclDuree->m_llDuree);
}
