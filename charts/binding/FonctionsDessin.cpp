// The chart language functions of kind, title, destinations, drawing and
// saving. Settings go to the requested parameters and take effect at the
// next drawing; a destination is refused on a chart its control owns. The
// drawing asks the virtual machine whether it may draw now, and a support
// that redraws may run event code that deletes or replaces the chart: the
// chart is then looked up again by its name.
#include <cstdint>

#include "base/abi/IGraphe.h"
#include "base/abi/IImageKL.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IObjetAPCodeGenerique.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/strings/Tstring.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/module/GRF.h"
#include "charts/module/PersistanceGraphe.h"

namespace {

// The painter module's language type Image.
constexpr const wchar_t* kTYPE_IMAGE = L"+:061:0:PNT:Image";
// The version of an image object from which it hands out a drawing support.
constexpr int kVERSION_SUPPORT = 10;

IVM* piVMAppel(const CGRF& clGRF) {
    STKLAppel* pstAppel = clGRF.pstGetAppel();
    return pstAppel ? pstAppel->piVM : nullptr;
}

// Kinds a child chart may be put on, and kinds a child chart may have.
bool bAccepteFils(int e) { return e == 1 || (e >= 4 && e <= 9) || e == 35; }
bool bPeutEtreFils(int e) { return e == 2 || e == 24; }

}  // namespace

// ---- Kind, title, legend ----

int CGRF::_grType(Graphe& clGraphe) { return clGraphe.clGetParamDessin().stDivers.eType; }

void CGRF::_grType(Graphe& clGraphe, int eType) { clGraphe.SetTypeGraphe(eType); }

void CGRF::_grTitre(Graphe& clGraphe, const wchar_t* pszTitre, int ePosition) {
    if (pszTitre) clGraphe.SetTitre(pszTitre);
    if (ePosition != -1) clGraphe.SetPosTitre(ePosition);
}

void CGRF::_grTitre(Graphe& clGraphe, int ePosition) { _grTitre(clGraphe, nullptr, ePosition); }

void CGRF::_grLegende(Graphe& clGraphe, int ePosition) { clGraphe.SetPosLegende(ePosition); }

// ---- Destinations ----

bool CGRF::__bRefuseLienFort(Graphe& clGraphe) {
    IGraphe* pi = clGraphe.piGetInterface();
    if (!pi || clGraphe.bEstAttacheChamp() || !pi->bLienFort()) return false;
    RaiseError(&gstMyModuleInfo6, GRFERR_LIEN_FORT);
    return true;
}

void CGRF::__grDestinationFichier(Graphe& clGraphe, const wchar_t* pszFichier, int eDestination) {
    if (__bRefuseLienFort(clGraphe)) return;
    clGraphe.SetDestinationFichier(eDestination, pszFichier);
    AppliqueProtocole(&clGraphe);
}

void CGRF::_grDestinationBMP(Graphe& clGraphe, const wchar_t* pszFichier) {
    __grDestinationFichier(clGraphe, pszFichier, GRF_DEST_FICHIER);
}

void CGRF::_grDestinationChamp(Graphe& clGraphe, IObjetAPCodeGenerique* piObjet) {
    if (__bRefuseLienFort(clGraphe)) return;
    // Generic interface 1 answers the image object's version and support.
    IImageKL* piImage = piObjet ? static_cast<IImageKL*>(piObjet->vpiGetInterfaceGenerique(1)) : nullptr;
    ISupportDessinGraphe* piSupport =
        piImage && piImage->vnGetVersion() >= kVERSION_SUPPORT ? piImage->vpiGetSupportDessinGraphe() : nullptr;
    if (piSupport) {
        clGraphe.SetSupportDessin(piSupport);
        AppliqueProtocole(&clGraphe);
        piSupport->dwReleaseSupport();
    }
    if (piImage) piImage->Release();
    if (!piSupport) RaiseError(&gstMyModuleInfo6, GRFERR_DESTINATION);
}

void CGRF::_grDestinationImage(Graphe& clGraphe, IImageKL* piImage) {
    if (__bRefuseLienFort(clGraphe)) return;
    ISupportDessinGraphe* piSupport =
        piImage && piImage->vnGetVersion() >= kVERSION_SUPPORT ? piImage->vpiGetSupportDessinGraphe() : nullptr;
    if (!piSupport) {
        RaiseError(&gstMyModuleInfo6, GRFERR_DESTINATION);
        return;
    }
    clGraphe.DetacheChamp();
    clGraphe.SetSupportDessin(piSupport);
    AppliqueProtocole(&clGraphe);
    piSupport->dwReleaseSupport();
}

// ---- Drawing ----

void CGRF::_grDessine(Graphe& clGraphe) {
    IVM* piVM = piVMAppel(*this);
    if (piVM && piVM->bDessinInterdit()) clGraphe.LeveWarningExec(GRFWRN_DESSIN_REFUSE, 1);
    clGraphe.SetWarningExec(true);
    if (piVM) clGraphe.DupliqueVM(piVM);
    clGraphe.AutoRestaureParametre();
    // The refresh of this drawing says whether a walk stopped at the slot
    // bound: the series' refusal, raised by the protocol after the call.
    clGraphe.clGetData().RAZBorneAtteinte();
    ISupportDessinGraphe* piSupport = clGraphe.piGetSupportDessin();
    if (!piSupport) {
        // Drawn at once; the object may be replaced (the registry follows).
        Graphe* pclGraphe = &clGraphe;
        Graphe::s_Dessine(pclGraphe, 0, 1);
        if (pclGraphe) pclGraphe->SignaleArretBorne();
        return;
    }
    // The support redraws the chart itself; its event code may delete or
    // replace the chart, which is then found again by name.
    CTString sNom;
    sNom.Set(clGraphe.pszGetNom());
    piSupport->AddRefSupport();
    if (piSupport->vnGetVersion() > 2 && piSupport->vbGereAnim()) {
        clGraphe.clGetData().bMAJDessin(&clGraphe);
        clGraphe.SignaleArretBorne();
        piSupport->vLanceAnim();
    } else {
        piSupport->vEffaceDessin();
        piSupport->vNotifieModif(nullptr, 1);
        if (Graphe* pclGraphe = pclGetGraphe(sNom.pszGet())) {
            pclGraphe->vSauveAnciennesValeurs();
            pclGraphe->SignaleArretBorne();
        }
    }
    piSupport->dwReleaseSupport();
}

void CGRF::_grEffaceDessin(Graphe& clGraphe) { clGraphe.EffaceDessin(0); }

// ---- The parameter document ----

CXYString<char> CGRF::_grSauveParametres(Graphe& clGraphe) {
    CXYString<char> sTexte;
    _CXErrorModule6 clErreur;
    if (!clGraphe.bSerialiseParametres(GRF_piBoutiqueGraphe(clGraphe), &sTexte, &clErreur)) {
        RaiseError(&clErreur);
        return CXYString<char>();
    }
    return sTexte;
}

int CGRF::_grRestaureParametres(Graphe& clGraphe, const char* pszTexte) {
    _CXErrorModule6 clErreur;
    if (!clGraphe.bDeserialiseParametres(GRF_piBoutiqueGraphe(clGraphe), pszTexte, &clErreur)) {
        // A failure the manager did not describe still reaches the
        // application as an error.
        if (!clErreur.bEstErreur()) clErreur.SetErrorLevel(ERRORLEVEL_NONFATALE);
        RaiseError(&clErreur);
        return 0;
    }
    return 1;
}

// ---- Saving ----

int CGRF::_grSauveBMP(Graphe& clGraphe, const wchar_t* pszFichier) {
    const bool bOk = clGraphe.bEnregistreBMP(pszFichier);
    if (clGraphe.nGetErreur() != GRF_CODE_AUCUN) {
        AppliqueProtocole(&clGraphe);
        return 0;
    }
    return bOk ? 1 : 0;
}

void* CGRF::_grSauveImage(Graphe& clGraphe, int nLargeur, int nHauteur) {
    clGraphe.RAZErreur();
    IVM* piVM = piVMAppel(*this);
    IGlobalFactory* piFabrique = CInformationDLL::ms_piGlobalFactory;
    void* piType = piVM && piFabrique ? piFabrique->piGetTypeParReference(kTYPE_IMAGE, nullptr) : nullptr;
    auto* piObjet = piType ? static_cast<IObjetBase*>(piVM->piCreeObjet(piType, nullptr)) : nullptr;
    if (!piObjet) return nullptr;
    IImageKL* piImageKL = piObjet->vpiGetIImageKL();
    if (!piImageKL) {
        piObjet->vRelease();
        return nullptr;
    }
    if (IImagePNT* piImage = clGraphe.piEnregistreImage(tagSIZE{nLargeur, nHauteur})) {
        piImageKL->vSetImage(piImage);
        piImageKL->vNotifieModif();
        piImage->Release();
    }
    piImageKL->Release();
    return piObjet;
}

// ---- Child chart ----

int CGRF::_grSuperposeGraphe(Graphe& clGraphe, const wchar_t* pszFils) {
    if (!bAccepteFils(clGraphe.eGetTypeGraphe())) {
        RaiseError(&gstMyModuleInfo6, GRFERR_SUPERPOSITION);
        return 0;
    }
    if (!pszFils || !*pszFils) {
        clGraphe.SetFils(L"");
        return 1;
    }
    Graphe* pclFils = pclGetGraphe(pszFils);
    if (!pclFils) {
        RaiseError(&gstMyModuleInfo6, GRFERR_GRAPHE_INCONNU, pszFils);
        return 0;
    }
    // A chart on itself, or on the chart superposed on it, would draw in a
    // loop: refused like a kind that takes no child.
    const wchar_t* pszNom = clGraphe.pszGetNom();
    const wchar_t* pszFilsDuFils = pclFils->clGetParamDemande().sFils.pszGet();
    const bool bBoucle = pclFils == &clGraphe ||
                         (pszNom && pszFilsDuFils && *pszFilsDuFils && pclGetGraphe(pszFilsDuFils) == &clGraphe);
    if (bBoucle || !bPeutEtreFils(pclFils->eGetTypeGraphe())) {
        RaiseError(&gstMyModuleInfo6, GRFERR_SUPERPOSITION);
        return 0;
    }
    clGraphe.SetFils(pszFils);
    return 1;
}
