// The test modules' error service (TestErreurProxy.h): compiled into each
// test module with its own module number.
#include "host/tests/partage/TestErreurProxy.h"
#ifdef KV_TEST_PROXY_XML
#include "host/tests/partage/TestXMLProxy.h"
#endif

#include <cwchar>

#include "base/component/KLLComposante.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"

namespace {

using CErreurModule = _CXErrorModule<KV_MODULE_NUMBER>;

CXError* pclCree() {
    CXError* e = new CErreurModule();
    e->AddRef();
    return e;
}

uint32_t nRelease(CXError* e) { return e->dwRelease(); }

void Remplit(CXError* e, uint32_t nCode, const wchar_t* pszNom) {
    const _stMyModuleInfo* pstInfo = KLL_pstGetMyModuleInfo();
    e->SetUserError(pstInfo, nCode, pszNom);
    e->AddDebugMessagePrintf(L"rempli par le module %d", KV_MODULE_NUMBER);
    e->SetSystemErrorMessage(2, L"No such file or directory");
    e->SetFunctionName(L"fOuvre", 1);
    e->SetVMContext(L"Initialisation de FEN", L"FEN.SAI", 1, 2, 3, L"principal");
    e->AddInfo(EIT_SRCFILE, pszNom);
    const int64_t n = 1234567890123;
    e->AddInfo(EIT_RECNUM, &n);
    CTString sSous(L"sous-");
    sSous.Add(pszNom);
    CErreurModule sous(nCode, sSous.pszGet());
    e->AddSubError(&sous);
}

void Copie(CXError* pDest, CXError* pSource, int bLight) {
    if (bLight) pDest->LightCopy(pSource);
    else pDest->Copy(pSource);
}

void RAZ(CXError* e) { e->RAZ(); }

void LanceEtTransmet(CXError* pDest, uint32_t nCode, const wchar_t* pszNom) {
    try {
        throw CErreurModule(nCode, pszNom);
    } catch (CXError& e) {
        pDest->LightCopy(&e);
    }
}

const wchar_t* psz(const wchar_t* p) { return p ? p : L"(null)"; }

void Decrit(const CXError* e, CTString& s) {
    s.AddPrintf(L"niveau=%u code=%u detail=%u proprietaire=%u module=%s version=%s\n",
                static_cast<unsigned>(e->eGetErrorLevel()), e->nGetUserErrorCode(), e->nGetDetailId(),
                e->nGetOwnerModule(), psz(e->pszGetModName()), psz(e->pszGetModVersion()));
    s.AddPrintf(L"message=%s\ndebug=%s\nsysteme=%d %s\nfonction=%s/%u contexte=%s|%s|%u\n", e->pszGetUserMessage(),
                psz(e->pszGetDebugMessage()), e->dwGetSystemErrorCode(), psz(e->pszGetSystemErrorMessage()),
                psz(e->pszGetFunctionName()), static_cast<unsigned>(e->nGetFunctionSyntax()),
                psz(e->pszGetTraitmentCaption()), psz(e->pszGetObjectName()),
                static_cast<unsigned>(e->wGetTraitmentLine()));
    s.Add(L"ids=");
    for (int i = 0; i < e->nNumErrorId(); ++i) s.AddPrintf(L"%u ", e->nGetErrorId(i));
    s.Add(L"\n");
    // Each field read by the shared contract: the kind first, then the value
    // (a 32-bit number into a 32-bit variable, a 64-bit one into the variable
    // the slot names), handed to the dump in the form it expects (the 32-bit
    // number itself, the 64-bit one by address).
    for (int i = 0; i < e->nNumInfo(); ++i) {
        eERRORINFOTYPE t;
        e->GetInfo(i, &t, nullptr);
        const void* p = nullptr;
        int64_t n64 = 0;
        switch (t) {
        case EIT_BASECODE: case EIT_NATIVECODE: case EIT_ADOCODE: case EIT_XINFO: case EIT_HCNXID:
        case EIT_TYPE_KVFILE: case EIT_IDCODE: case EIT_CODEHTTP: {
            int32_t n = 0;
            e->GetInfo(i, nullptr, reinterpret_cast<const void**>(&n));
            p = reinterpret_cast<const void*>(static_cast<intptr_t>(n));
            break;
        }
        case EIT_RECNUM:
        case EIT_HLOCKTIME:
            p = &n64;
            e->GetInfo(i, nullptr, &p);
            break;
        default: e->GetInfo(i, nullptr, &p); break;
        }
        CXError::DumpInfo(t, p, &s);
        s.Add(L"\n");
    }
    for (int i = 0; i < e->nGetNbSubError(); ++i) {
        s.AddPrintf(L"[sous-erreur %d]\n", i);
        Decrit(e->pclGetSubError(i), s);
    }
}

int nDecrit(const CXError* e, wchar_t* pszBuffer, int nCapacite) {
    if (!pszBuffer || nCapacite < 1) return 0;
    CTString s;
    Decrit(e, s);
    const int n = static_cast<int>(s.nTaille()) < nCapacite ? static_cast<int>(s.nTaille()) : nCapacite - 1;
    std::wmemcpy(pszBuffer, s.pszGet(), static_cast<size_t>(n));
    pszBuffer[n] = 0;
    return n;
}

const STTestErreur gstTestErreur = {
    KV_MODULE_NUMBER, pclCree, nRelease, Remplit, Copie, RAZ, LanceEtTransmet, nDecrit, CXError::s_nGetNbTexteVivant,
};

}  // namespace

const STTestErreur* pstGetTestErreur() { return &gstTestErreur; }

// A module's own further proxies, when it defines them.
void* KV_pQueryProxyPropre(int nProxy) __attribute__((weak));

// The module's other proxies: the error service, in the second test module
// the XML client service, then the module's own.
void* KLL_pQueryOtherProxy(int nProxy) {
    if (nProxy == KV_PROXY_TEST_ERREUR) return const_cast<STTestErreur*>(pstGetTestErreur());
#ifdef KV_TEST_PROXY_XML
    if (nProxy == KV_PROXY_TEST_XML) return const_cast<STTestXML*>(pstGetTestXML());
#endif
    return KV_pQueryProxyPropre ? KV_pQueryProxyPropre(nProxy) : nullptr;
}
