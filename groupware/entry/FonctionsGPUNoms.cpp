// The language functions that answer without the groupware engine: the
// special names, the LDAP queries this build answers itself and the OAuth
// login declarations of the desktop groupware.
#include "base/values/Any.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/session/Groupware.h"

namespace {
CXYString<wchar_t> sNomSpecial(const wchar_t* pszUS, const wchar_t* pszFR) {
    return CXYString<wchar_t>(CGroupware::ms_bVersionUS ? pszUS : pszFR);
}
}  // namespace

CXYString<wchar_t> CCompoGPU::gpwSuperviseur() { return sNomSpecial(L"SUPERVISOR", L"SUPERVISEUR"); }
CXYString<wchar_t> CCompoGPU::gpwDefaut() { return sNomSpecial(L"DEFAULT", L"DEFAUT"); }
CXYString<wchar_t> CCompoGPU::gpwAucun() { return sNomSpecial(L"<NONE>", L"<AUCUN>"); }
CXYString<wchar_t> CCompoGPU::gpwVisiteur() {
    return sNomSpecial(L"Visitor (not connected)", L"Visiteur (non connect\u00e9)");
}
CXYString<wchar_t> CCompoGPU::gpwUtilisateursEnregistres() {
    return sNomSpecial(L"Registered users", L"Utilisateurs enregistr\u00e9s");
}

int CCompoGPU::gpwEnModeLDAP() { return 0; }
int CCompoGPU::gpwImportUtilisateursLDAP() { return 0; }

CAny CCompoGPU::gpwRecupInfoLDAP(int nInfo) {
    CAny cl;
    if (GPU_bModeServiceBackend() || nInfo == 0 || nInfo == 2 || nInfo == 3) {
        const int32_t n = 0;
        cl.__SetType(ANYTYPE_KLI4);
        cl.SetValue(&n);
    } else {
        cl.__SetType(ANYTYPE_KLDSTRW);
        cl.SetValueFromUNICODE(L"");
    }
    return cl;
}

void CCompoGPU::gpwAjouteAuthLogin(IOAuth2ParamsMOSA*, int) {}
void CCompoGPU::gpwAjouteAuthLogin(IOAuth2ParamsMOSA*, const wchar_t*) {}
void CCompoGPU::gpwAjouteAuthLogin(IOpenIDParamsMOSA*, int) {}
void CCompoGPU::gpwAjouteAuthLogin(IOAuth2ParamsMOSA*, const wchar_t*, const wchar_t*) {}
void CCompoGPU::gpwAjouteAuthLogin(IOpenIDParamsMOSA*, const wchar_t*) {}
void CCompoGPU::gpwAjouteAuthLogin(IOpenIDParamsMOSA*, const wchar_t*, const wchar_t*) {}
IObjetComposante* CCompoGPU::gpwAuthLogin(int) { return nullptr; }
IObjetComposante* CCompoGPU::gpwAuthLogin(int, int) { return nullptr; }
int CCompoGPU::gpwAuthExiste(int) { return 0; }
int CCompoGPU::gpwAuthExiste(int, int) { return 0; }
