// The language's map-control functions. This module has no map control:
// each function takes its arguments and answers a neutral value without
// effect (false, 0, no position, an empty text or route). The form of
// CarteAjouteMarqueur with two coordinates still builds its marker, as the
// language defines it, and lets it go before returning.
#include "base/abi/CtxInfo.h"
#include "base/abi/IGeoPosition.h"
#include "base/abi/IObjetBase.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/style/MosaMarqueur.h"

int CComposanteOBJ::CarteAffichePosition(CFenCommunQT*, CAny*) { return 0; }
void CComposanteOBJ::CarteAffichePosition(CFenCommunQT*, CAny*, const wchar_t*) {}

IObjetComposante* CComposanteOBJ::CarteRecuperePosition() { return nullptr; }
IObjetComposante* CComposanteOBJ::CarteRecuperePosition(CFenCommunQT*) { return nullptr; }
IObjetComposante* CComposanteOBJ::CarteInfoXY(CFenCommunQT*, int, int) { return nullptr; }
CXYString<wchar_t> CComposanteOBJ::CarteInfoPosition(CFenCommunQT*, void*) { return CXYString<wchar_t>(); }

// The procedure is never called: there is no map to take a picture of.
void CComposanteOBJ::CarteRecupereImage(CFenCommunQT*, IAppelMethode*) {}

int CComposanteOBJ::CarteAjouteMarqueur(CFenCommunQT*, IObjetComposante*) { return 0; }

// A temporary marker at the two coordinates, handed to the marker form and
// released: nothing is kept.
int CComposanteOBJ::CarteAjouteMarqueur(CFenCommunQT* pclCarte, double dLatitude, double dLongitude) {
    CCtxInfo clCtx;
    STKLAppel* pstAppel = pstGetAppel();
    clCtx.m_piVM = pstAppel ? pstAppel->piVM : nullptr;
    CXErrorModule clErreur;
    CMosaMarqueur* pclMarqueur = CMosaMarqueur::s_pclCreeObjet(&clCtx, &clErreur);
    if (!pclMarqueur) return 0;
    if (IObjetBase* piPosition = pclMarqueur->GetInterfacePosition(&clCtx, &clErreur)) {
        if (IGeoPosition* pi = piPosition->vpiGetIGeoPosition()) {
            pi->vSetLatitude(dLatitude);
            pi->vSetLongitude(dLongitude);
        }
        piPosition->vRelease();
    }
    const int n = CarteAjouteMarqueur(pclCarte, pclMarqueur->pGetIObjetComposante());
    pclMarqueur->vRelease();
    return n;
}

// The geographic position's two coordinates, then the form above. The
// argument is the position's interface (the referenced type's).
int CComposanteOBJ::CarteAjouteMarqueur(CFenCommunQT* pclCarte, void* pPosition) {
    auto* pi = static_cast<IGeoPosition*>(pPosition);
    const double dLatitude = pi ? pi->vdGetLatitude() : 0;
    const double dLongitude = pi ? pi->vdGetLongitude() : 0;
    return CarteAjouteMarqueur(pclCarte, dLatitude, dLongitude);
}

int CComposanteOBJ::CarteModifieMarqueur(CFenCommunQT*, IObjetComposante*) { return 0; }
int CComposanteOBJ::CarteSupprimeMarqueur() { return 0; }
int CComposanteOBJ::CarteSupprimeMarqueur(CFenCommunQT*) { return 0; }
int CComposanteOBJ::CarteSupprimeMarqueur(CFenCommunQT*, CAny*) { return 0; }
void CComposanteOBJ::CarteSupprimeTout() {}
void CComposanteOBJ::CarteSupprimeTout(CFenCommunQT*) {}
int CComposanteOBJ::CarteSuitDeplacement(CFenCommunQT*, int, const wchar_t*) { return 0; }
void CComposanteOBJ::CarteFinDeplacement() {}
void CComposanteOBJ::CarteFinDeplacement(CFenCommunQT*) {}

CXYString<wchar_t> CComposanteOBJ::CarteAjouteItineraire(CFenCommunQT*, IKLTableau*, int, int, int, int) {
    return CXYString<wchar_t>();
}
CXYString<wchar_t> CComposanteOBJ::CarteAjouteItineraire(CFenCommunQT*, STTabAny, int, int, int, int) {
    return CXYString<wchar_t>();
}
int CComposanteOBJ::CarteSupprimeItineraire(CFenCommunQT*, CXYString<wchar_t>) { return 0; }
