#include "gui/gate/ObjGate.h"

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <initializer_list>

#include "base/abi/KLLDescriptor.h"
#include "base/abi/VMServices.h"
#include "base/component/KLLComposante.h"
#include "base/errors/XError.h"
#include "base/format/VersionVI.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/ModuleOBJ.h"
#include "gui/composante/ObjFactory.h"
#include "gui/gate/SelecteurFichierQT.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

namespace {

IApplicationGate* gpiApplicationGate = nullptr;
const STKLComposante* gpstDescripteurEssai = nullptr;

// The objects' errors 10017 name the property in the framework language
// through the gate.
[[maybe_unused]] const bool gbNomPropOBJ = (CObjetAPCodeOBJ::s_SetNomPropLangInterne(&CObjGate::GetNomPropLangInterne), true);

// The entry of a property in the language property table, or null.
const STKLPropriete* pstProprieteLangue(int nPropriete) {
    const STKLComposante* d = CObjGate::s_pstDescripteur();
    if (!d || !d->pstProprietes || nPropriete < 0 || nPropriete >= d->nNbPropriete ||
        nPropriete >= KV_NB_PROPRIETE)
        return nullptr;
    return &d->pstProprietes[nPropriete];
}

bool bEgalSansCasse(const wchar_t* a, const wchar_t* b) {
    for (; *a && *b; ++a, ++b)
        if (std::towupper(static_cast<wint_t>(*a)) != std::towupper(static_cast<wint_t>(*b))) return false;
    return *a == *b;
}

// A text of at most n - 1 characters into a field of n, terminated.
void CopieChamp(wchar_t* pszChamp, const wchar_t* psz, size_t n) {
    if (!psz) return;
    std::wcsncpy(pszChamp, psz, n - 1);
    pszChamp[n - 1] = 0;
}

// Error 10017 (property, object and type names; the object may be null)
// or 10072 (the property's name).
void ErreurPropriete(CXError* pclErreur, CObjetAPCodeOBJ* pclObjet, int nPropriete, unsigned nCode) {
    if (!pclErreur) return;
    CTString sPropriete;
    CObjGate::GetNomPropLangInterne(nPropriete, sPropriete);
    if (nCode == OBJERR_PROP_LECTURE_SEULE) {
        pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), nCode, sPropriete.pszGet());
        return;
    }
    const CTString sType = pclObjet ? pclObjet->clGetNomType() : CTString();
    pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), nCode, sPropriete.pszGet(),
                            pclObjet ? pclObjet->pszGetName() : L"", sType.pszGet());
}

void CopieErreur(const CXError& clSource, CXError* pclErreur) {
    if (!pclErreur) return;
    pclErreur->RAZ();
    pclErreur->Copy(clSource);
}

}  // namespace

IObjGate* OBJ_piCreeObjGate() { return new CObjGate(); }

// ---- Language tables ----

const STKLComposante* CObjGate::s_pstDescripteur() {
    if (gpstDescripteurEssai) return gpstDescripteurEssai;
    for (const STKLComposante* d = gpstListeComposante; d; d = d->pstSuivant)
        if (d->nModule == OBJGATE_COMPOSANTE) return d;
    return nullptr;
}

void CObjGate::s_SetDescripteur(const STKLComposante* pst) { gpstDescripteurEssai = pst; }

int CObjGate::nGetNbPropObj() { return KV_NB_PROPRIETE; }

uint16_t CObjGate::wGetPropAvailable(int nType, int nPropriete, int nFlag) {
    const STKLComposante* d = s_pstDescripteur();
    const STKLPropriete* pst = pstProprieteLangue(nPropriete);
    if (!pst || !d->pbyAccesPropriete || nType < 0 || nType >= kNB_TYPE_OBJET || nType >= d->nNbChamp) return 0;
    const uint32_t dwFlags = static_cast<uint32_t>(pst->nFlags);
    if (nFlag && (dwFlags & 0x2000200u) == 0x2000200u) return 0;
    if (nPropriete != 183 && (dwFlags & 1u)) return 0;
    return d->pbyAccesPropriete[static_cast<size_t>(nPropriete) * static_cast<size_t>(d->nNbChamp) +
                                static_cast<size_t>(nType)];
}

int CObjGate::bPropAvailableEx(int nType, int nPropriete, int bA, int bB, int nFlag) {
    const uint16_t w = wGetPropAvailable(nType, nPropriete, nFlag);
    if (bB && !bA) return (w & 2) != 0;
    if (bB) return (w & 1) != 0;
    if (bA) return (w & 4) != 0;
    return (w & 8) != 0;
}

uint16_t CObjGate::wGetTypeKLPropriete(int nPropriete) {
    const STKLPropriete* pst = pstProprieteLangue(nPropriete);
    return pst ? static_cast<uint16_t>(pst->nType) : 0;
}

bool CObjGate::_bPropEcritureExecInterdite(CObjetAPCodeOBJ* pclObjet, int nPropriete) {
    switch (nPropriete) {
        case 0: case 26: case 29: case 46: case 58: case 66: case 82: case 174:
            return true;
        case 39: {  // Multiligne: a table column or an edit control
            if (!pclObjet) return true;
            const int nId = pclObjet->nGetIDObjet();
            return !pclObjet->vbEstColonneDeTable() && nId != CObjFactory::KLL_C_ID_COLONNEDETABLE &&
                   nId != CObjFactory::KLL_C_ID_SAISIE;
        }
        case 60: {  // Vertical
            const int nId = pclObjet ? pclObjet->nGetIDObjet() : -1;
            return nId != 9 && nId != 30 && nId != 37 && nId != 80 && nId != 86;
        }
        default:
            return false;
    }
}

// ---- Names ----

int CObjGate::s_nVarianteLangue(int eLangue) {
    if (eLangue == 2 || eLangue == 8) return 9;
    if (eLangue == 35) return 4;
    return 12;
}

const wchar_t* CObjGate::_spszGetNomPropLangW(int nPropriete, int nVariante) {
    const STKLPropriete* pst = pstProprieteLangue(nPropriete);
    IInformationComposante* pi = CInformationDLL::ms_piInformationComposante;
    if (!pst || !pi) return L"";
    return pi->pszGetNomPropriete(pst, nVariante == 9 ? 1 : 0);
}

void CObjGate::GetNomPropLangInterne(int nPropriete, CTString& clNom) {
    clNom = _spszGetNomPropLangW(nPropriete, s_nVarianteLangue(CInformationModule::s_nGetLangueFramework()));
}

int CObjGate::bGetNomProp(int nPropriete, int eLangue, CTString* pclNom) {
    const wchar_t* psz = _spszGetNomPropLangW(nPropriete, s_nVarianteLangue(eLangue));
    if (pclNom) *pclNom = psz;
    return psz != nullptr;
}

const wchar_t* CObjGate::pszGetNomProp_OBSOLETE(int nPropriete, int bVariante12) {
    const wchar_t* psz = _spszGetNomPropLangW(nPropriete, bVariante12 ? 12 : 9);
    return psz ? psz : L"";
}

uint32_t CObjGate::eGetNumPropFromName(const wchar_t* pszNom) {
    if (!pszNom || !*pszNom) return 0xFFFFFFFFu;
    for (int n = 0; n < KV_NB_PROPRIETE; ++n)
        for (int nVariante : {12, 9, 4}) {
            const wchar_t* psz = _spszGetNomPropLangW(n, nVariante);
            if (psz && bEgalSansCasse(psz, pszNom)) return static_cast<uint32_t>(n);
        }
    return 0xFFFFFFFFu;
}

// ---- Properties ----

int CObjGate::bSetPropriete(void* pObjet, int nPropriete, const CAny& clValeur, CXError* pclErreur) {
    auto* pcl = static_cast<CObjetAPCodeOBJ*>(pObjet);
    // The number comes from the virtual machine: checked before the table
    // is indexed.
    if (!pcl || !bProprieteValide(nPropriete)) {
        ErreurPropriete(pclErreur, pcl, nPropriete, OBJERR_PROP_INDISPONIBLE);
        return 0;
    }
    if (_bPropEcritureExecInterdite(pcl, nPropriete)) {
        ErreurPropriete(pclErreur, pcl, nPropriete, OBJERR_PROP_LECTURE_SEULE);
        return 0;
    }
    try {
        return pcl->bSetPropriete(nPropriete, clValeur, pclErreur) ? 1 : 0;
    } catch (const CXError& clErreur) {
        CopieErreur(clErreur, pclErreur);
        return 0;
    }
}

int CObjGate::bGetPropriete(void* pObjet, int nPropriete, CAny* pclValeur, CXError* pclErreur) {
    auto* pcl = static_cast<CObjetAPCodeOBJ*>(pObjet);
    if (!pcl || !pclValeur || !bProprieteValide(nPropriete)) {
        ErreurPropriete(pclErreur, pcl, nPropriete, OBJERR_PROP_INDISPONIBLE);
        return 0;
    }
    try {
        if (!pcl->bGetPropriete(nPropriete, pclValeur, pclErreur)) return 0;
    } catch (const CXError& clErreur) {
        // A getter's own error stops here, as a setter's does: it never
        // reaches the virtual machine as an exception.
        CopieErreur(clErreur, pclErreur);
        return 0;
    }
    pclValeur->_SetTypeWord(static_cast<uint16_t>(pclValeur->wGetType() & ~ANY_FLAG_NULLBD));
    return 1;
}

void CObjGate::xSetPropriete(void* pObjet, int nPropriete, const CAny& clValeur) {
    static_cast<CObjetAPCodeOBJ*>(pObjet)->xSetPropriete(nPropriete, clValeur);
}

CAny CObjGate::xGetPropriete(void* pObjet, int nPropriete) {
    CAny clValeur;
    static_cast<CObjetAPCodeOBJ*>(pObjet)->xGetPropriete(nPropriete, &clValeur);
    return clValeur;
}

// ---- Versions ----

int CObjGate::bCheckVersion(const wchar_t* pszFichier, const wchar_t* pszVersion) {
    const wchar_t* pszMin = pszGetMinVersion(pszFichier);
    if (!pszMin) return 1;
    return nCompareVersionModule(pszVersion ? pszVersion : L"", pszMin) >= 0;
}

void CObjGate::GetInfoVersion(const wchar_t* pszFichier, STVersionDLL* pstVersion) {
    if (!pstVersion) return;
    std::memset(pstVersion, 0, sizeof *pstVersion);
    CopieChamp(pstVersion->szVersionObj, kVERSION_MODULE, 18);
    CopieChamp(pstVersion->szVersionRequise, pszGetMinVersion(pszFichier), 18);
}

// ---- Objects ----

int CObjGate::bCree(int nType, void** ppObjet, CXError*) {
    return CObjFactory::bCreateAgregat(nType, ppObjet, nullptr) ? 1 : 0;
}

int CObjGate::bCreeInterface(int nType, void** ppInterface, void* pObjet) {
    return CObjFactory::bCreateAgregat(nType, ppInterface, pObjet) ? 1 : 0;
}

void CObjGate::Delete(void* pObjet) { delete static_cast<CObjetAPCodeOBJ*>(pObjet); }

void CObjGate::LibereSiObjetTemp(void* pObjet) {
    if (!pObjet) return;
    auto* pcl = static_cast<CObjetAPCodeOBJ*>(pObjet);
    pcl->AddRef();
    pcl->nRelease();
}

void* CObjGate::pclGetObjectFromName(const wchar_t* pszNom, void* pContexte) {
    if (!pszNom) return nullptr;
    if (pContexte) return static_cast<CObjetAPCodeOBJ*>(pContexte)->vpclGetObjetAPCodeOBJFromName(pszNom, 1);
    if (!gpiApplicationGate) return nullptr;
    const CNomStandardPile clNom(pszNom);
    return gpiApplicationGate->vpclGetObjetAPCodeObjParNomStandard(clNom, 2);
}

// ---- Application and services ----

void CObjGate::s_SetApplication(IApplicationGate* piApplication) { gpiApplicationGate = piApplication; }
IApplicationGate* CObjGate::s_piApplication() { return gpiApplicationGate; }

void CObjGate::GivLibShop(ILibShop* piLibShop) {
    if (gpiApplicationGate) gpiApplicationGate->vGivLibShop(piLibShop);
}

void CObjGate::Terminate() {
    IApplicationGate* pi = gpiApplicationGate;
    if (!pi) return;
    pi->vFermeTout();
    gpiApplicationGate = nullptr;
    pi->vRelease();
}

void* CObjGate::InitFenTraceSiTalmek(ILibShop*) { return &gpiApplicationGate; }

void* CObjGate::vpiCreeSystemTimer() {
    return gpiApplicationGate ? gpiApplicationGate->vpiCreeSystemTimer() : nullptr;
}

void* CObjGate::vpiSelecteurFichier() {
    ISelecteurFichier* pi = new CSelecteurFichierQT;
    pi->vAddRef();
    return pi;
}

void* CObjGate::vpiGetDessinChampImage() {
    return gpiApplicationGate ? gpiApplicationGate->vpiGetDessinChampImage() : nullptr;
}

void* CObjGate::vpiCreeChampEditeurImage_OBSOLETE(void* pParent, int nX, int nY, int nLargeur, int nHauteur) {
    const STCreationEditeurImage st{pParent, nX, nY, nLargeur, nHauteur, 0, 0};
    return vpiCreeChampEditeurImage(&st);
}

void CObjGate::_SetParamOutSelonFenTrace(int, STInitTrace* pstInit) {
    if (pstInit) pstInit->nSortie = 0;
}
