#include "host/services/HostArguments.h"

#include <mutex>

#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"
#include "host/services/HostServices.h"

namespace kvhost {
namespace {
// The library's own copy of the value code makes its texts (a value's text,
// a memo's file name) with the host's allocator, where the modules do.
void AllocateurTextes() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (!CInformationModule::ms_piStrMemAlloc) CInformationModule::ms_piStrMemAlloc = &StrMemAlloc();
    });
}
}  // namespace

CAny* pCreeAnyEntier(int64_t n) {
    auto* p = new CAny();
    p->__SetType(ANYTYPE_KLI8, 0);
    p->SetValue(&n);
    return p;
}

CAny* pCreeAnyReel(double d) {
    auto* p = new CAny();
    p->__SetType(ANYTYPE_KLR8, 0);
    p->SetValue(&d);
    return p;
}

CAny* pCreeAnyTexte(const std::wstring& s) {
    AllocateurTextes();
    auto* p = new CAny();
    p->__SetType(ANYTYPE_KLDSTRW, 0);
    p->SetValueFromUNICODE(s.c_str(), static_cast<TAILLEANY>(s.size() * sizeof(wchar_t)));
    return p;
}

void LibereAny(CAny* p) { delete p; }

CKLMemoImage* pCreeMemoImageFichier(const std::wstring& sChemin) {
    AllocateurTextes();
    auto* p = new CKLMemoImage();
    p->AddRef();
    p->SetNomImage(sChemin.c_str());
    return p;
}

void LibereMemoImage(CKLMemoImage* p) {
    if (p) p->dwRelease();
}

}  // namespace kvhost
