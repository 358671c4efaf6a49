// Input masks for a country (phone numbers and postcodes), formatting with
// an input-mask object, the module's resource messages and the edit control
// whose code runs.
//
// The country masks are made by two procedures of the module's compiled
// library ("KVOBJ_Masque"), run in the virtual machine: the module makes an
// empty mask object, hands it to the procedure as its return value and
// gives the filled object to the caller. The country is first turned into
// its ISO code by the library shop's country service.
#include <cwchar>

#include "base/abi/CtxInfo.h"
#include "base/abi/IInfoPays.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/callbacks/Callback.h"
#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/listes/ChampCombo.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/MosaMasqueDeSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

extern const _stMyModuleInfo gstMyModuleInfo1;

namespace fonctions_masques {

constexpr unsigned OBJERR_PARAMETRE_INVALIDE = 10042;  // a format, or a resource message, that does not exist
constexpr unsigned OBJERR_PAYS_INCONNU = 10799;        // a country the country service does not recognise
constexpr unsigned OBJERR_PAS_DE_SAISIE = 10800;       // no edit control runs the code

constexpr const wchar_t* kBIBLIOTHEQUE = L"KVOBJ_Masque";
constexpr const wchar_t* kPROC_TELEPHONE = L"getMosaMasqueTelephone";
constexpr const wchar_t* kPROC_CODE_POSTAL = L"getMosaCodePostal";

// The country service of the library shop, given back when it goes.
class CServicePays {
public:
    explicit CServicePays(CXError* pclErreur) {
        ILibShop* piShop = CInformationDLL::ms_piLibShop;
        if (piShop)
            m_pi = static_cast<IInfoPays*>(piShop->pQueryInterface(IInfoPays::kINTERFACE, IInfoPays::kCOMPOSANTE,
                                                                   IInfoPays::kVERSION, IInfoPays::kCOMPAT,
                                                                   IInfoPays::kNOM, 1, pclErreur));
    }
    ~CServicePays() {
        if (m_pi) m_pi->Release();
    }
    CServicePays(const CServicePays&) = delete;
    CServicePays& operator=(const CServicePays&) = delete;
    IInfoPays* operator->() const { return m_pi; }
    explicit operator bool() const { return m_pi != nullptr; }

private:
    IInfoPays* m_pi = nullptr;
};

CXYString<wchar_t> sTexte(const wchar_t* psz) { return psz ? CXYString<wchar_t>(psz) : CXYString<wchar_t>(); }

}  // namespace fonctions_masques

namespace fmq = fonctions_masques;

// ---- the country ----

CXYString<wchar_t> CComposanteOBJ::_pszValideEtConvertiCodePaysIso(const wchar_t* pszPays) {
    CXError* pclErreur = pclGetError();
    fmq::CServicePays clService(pclErreur);
    if (!clService) {
        if (pclErreur) pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
        return CXYString<wchar_t>();
    }
    const wchar_t* pszIso = clService->pszPaysVersCodeIso(pszPays ? pszPays : L"");
    if (!pszIso) {
        RaiseError(&gstMyModuleInfo1, fmq::OBJERR_PAYS_INCONNU, pszPays ? pszPays : L"");
        return CXYString<wchar_t>();
    }
    return fmq::sTexte(pszIso);
}

CXYString<wchar_t> CComposanteOBJ::_pszValideEtConvertiCodePaysIso(IObjetComposante* piPays) {
    CXError* pclErreur = pclGetError();
    fmq::CServicePays clService(pclErreur);
    if (!clService) {
        if (pclErreur) pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
        return CXYString<wchar_t>();
    }
    return fmq::sTexte(clService->pszObjetPaysVersCodeIso(piPays));
}

// ---- the library's procedures ----

namespace fonctions_masques {

// Runs the library procedure with the ISO code and the format (an integer,
// or a flag for postcodes); the mask object it filled, with the caller's
// reference, or null when the procedure is not found or the object cannot
// be made.
IObjetComposante* pclMasqueParProcedure(CComposanteOBJ& clModule, const wchar_t* pszProcedure, const wchar_t* pszIso,
                                        int nFormat, bool bFormatBooleen) {
    STKLAppel* pstAppel = clModule.pstGetAppel();
    IVM* piVM = pstAppel ? pstAppel->piVM : nullptr;
    CCtxInfo clCtx;
    clCtx.m_piVM = piVM;
    CXErrorModule clErreur;
    CMosaMasqueDeSaisie* pclMasque = CMosaMasqueDeSaisie::s_pclCreeObjet(&clCtx, &clErreur);
    if (!pclMasque) return nullptr;
    // The object wrapped as a dynamic-object value: the procedure's return
    // value is bound to it.
    CAny clRetour;
    clRetour.__SetType(ANYTYPE_KLMOSA);
    clRetour.SetValue(static_cast<const void*>(pclMasque->pGetIObjetBase()));
    IAppelMethode* piProcedure =
        piVM ? piVM->piTrouveProcedureCollection(kBIBLIOTHEQUE, pszProcedure, &clErreur) : nullptr;
    if (!piProcedure) {
        pclMasque->vRelease();
        return nullptr;
    }
    CCallback clAppel;
    bool bOk = clAppel.bInitFromAppelMethode(piProcedure) && clAppel.bEmpileChaineX(pszIso ? pszIso : L"", &clErreur);
    if (bOk) {
        if (bFormatBooleen) {
            CAny clFormat;
            SetCAnyBooleen(&clFormat, nFormat != 0);
            bOk = clAppel.bEmpileAny(&clFormat, &clErreur);
        } else {
            bOk = clAppel.bEmpileEntier(nFormat, &clErreur);
        }
    }
    if (bOk)
        clAppel.bExecute(&clRetour, &clErreur);
    else
        clAppel.AnnuleExecution();
    piProcedure->nRelease();
    return pclMasque->pGetIObjetComposante();
}

}  // namespace fonctions_masques

IObjetComposante* CComposanteOBJ::_pclMasquePaysVersNumeroDeTelephone(const wchar_t* pszIso, int nFormat) {
    return fmq::pclMasqueParProcedure(*this, fmq::kPROC_TELEPHONE, pszIso, nFormat, false);
}

IObjetComposante* CComposanteOBJ::_pclMasqueCodePostal(const wchar_t* pszIso, int nFormat) {
    return fmq::pclMasqueParProcedure(*this, fmq::kPROC_CODE_POSTAL, pszIso, nFormat, true);
}

// ---- the language functions ----

namespace fonctions_masques {

// The four steps every country mask takes: the library loaded, the country
// converted, the format checked (0 to nFormatMax), the procedure run.
template <typename TPays>
IObjetComposante* pclMasquePays(CComposanteOBJ& clModule, TPays pays, int nFormat, int nFormatMax, bool bTelephone) {
    if (gpclExe) gpclExe->bChargeKVLOBJ();
    const CXYString<wchar_t> sIso = clModule._pszValideEtConvertiCodePaysIso(pays);
    if (sIso.bEstVide()) return nullptr;
    if (nFormat < 0 || nFormat > nFormatMax) {
        clModule.RaiseError(&gstMyModuleInfo1, OBJERR_PARAMETRE_INVALIDE, nFormat);
        return nullptr;
    }
    return bTelephone ? clModule._pclMasquePaysVersNumeroDeTelephone(sIso.pszGet(), nFormat)
                      : clModule._pclMasqueCodePostal(sIso.pszGet(), nFormat);
}

}  // namespace fonctions_masques

IObjetComposante* CComposanteOBJ::MasqueNumeroDeTelephone(const wchar_t* pszPays, int nFormat) {
    return fmq::pclMasquePays(*this, pszPays, nFormat, 2, true);
}
IObjetComposante* CComposanteOBJ::MasqueNumeroDeTelephone(IObjetComposante* piPays, int nFormat) {
    return fmq::pclMasquePays(*this, piPays, nFormat, 2, true);
}
IObjetComposante* CComposanteOBJ::MasqueCodePostal(const wchar_t* pszPays, int nFormat) {
    return fmq::pclMasquePays(*this, pszPays, nFormat, 1, false);
}
IObjetComposante* CComposanteOBJ::MasqueCodePostal(IObjetComposante* piPays, int nFormat) {
    return fmq::pclMasquePays(*this, piPays, nFormat, 1, false);
}

// The value as the mask shows it, when the object is an input mask that
// accepts it for display; a null string otherwise.
CXYString<wchar_t> CComposanteOBJ::MasqueFormate(IObjetComposante* piMasque, const wchar_t* pszValeur) {
    IGlobalFactory* piFactory = CInformationDLL::ms_piGlobalFactory;
    auto* piType = piFactory ? static_cast<ITypeDescription*>(
                                   piFactory->piGetTypeParReference(CMosaMasqueDeSaisie::TYPE_CLASSE, nullptr))
                             : nullptr;
    if (!piMasque || !piType) return CXYString<wchar_t>();
    auto* pclMasque = piMasque->vpiGetTypeReel() == piType
                          ? static_cast<CMosaMasqueDeSaisie*>(piMasque->vpGetSafeObjetC(piType))
                          : nullptr;
    if (!pclMasque) return CXYString<wchar_t>();
    CObjetAPCode* pclAppelant = OBJ_pclGetObjetCodeEnCours();
    const wchar_t* psz = pszValeur ? pszValeur : L"";
    if (!pclMasque->bValideEnSortie(psz, pclAppelant)) return CXYString<wchar_t>();
    CTString sSortie;
    // Unchanged by the procedure: the value as it was given.
    if (!pclMasque->bFormateEnSortie(psz, pclAppelant, &sSortie)) return fmq::sTexte(psz);
    return fmq::sTexte(sSortie.pszGet() ? sSortie.pszGet() : L"");
}

CXYString<wchar_t> CComposanteOBJ::MessageRessourceObj(int nMessage) {
    CXYString<wchar_t> s;
    if (nMessage < 0 || !DLLRES_bLoadString(&gstMyModuleInfo1, static_cast<unsigned>(nMessage), &s, 0)) {
        RaiseError(&gstMyModuleInfo1, fmq::OBJERR_PARAMETRE_INVALIDE, nMessage);
        return fmq::sTexte(L"");
    }
    return s.pszGet() ? s : fmq::sTexte(L"");
}

CSaisie* CComposanteOBJ::_pclGetSaisieCaller() {
    CObjetAPCodeOBJ* pclObjet = OBJ_pclGetObjetCodeEnCours();
    CSaisie* pclSaisie = pclObjet ? dynamic_cast<CSaisie*>(pclObjet) : nullptr;
    if (!pclSaisie) {
        auto* pclCombo = pclObjet ? dynamic_cast<CChampCombo*>(pclObjet) : nullptr;
        if (pclCombo && pclCombo->bAvecSaisie()) pclSaisie = pclCombo->pclGetPartieSaisie();
    }
    if (!pclSaisie) RaiseError(&gstMyModuleInfo1, fmq::OBJERR_PAS_DE_SAISIE);
    return pclSaisie;
}
