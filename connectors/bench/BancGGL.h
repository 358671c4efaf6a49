// What the connectors benchmarks that read answers share: the host services
// (the locale service, the string allocator, the library shop) and the XML
// module loaded into the shop, whose reader the module object holds. A
// benchmark's own fixture derives from it and is kept to the end of the
// process, so that the XML module stays loaded under the module object.
// The program defines KV_XMLMOD_PATH; the environment's KV_XMLMOD, when set,
// names another copy of the module (an older build's, to compare two builds
// with the same program).
#pragma once

#include <cstdlib>
#include <string>
#include <utility>

#include "base/runtime/DLLExecution.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/identity/OutilsOAuth.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace kvggl_banc {

struct CBancXML {
    CBancXML() {
        CInformationDLL::ms_piInfoLocale = &locale;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        std::string sErreur;
        const char* pszModule = std::getenv("KV_XMLMOD");
        bXML = kvhost::bChargeModuleBoutique(4, pszModule != nullptr && *pszModule != 0 ? pszModule : KV_XMLMOD_PATH,
                                             sErreur);
        if (bXML) composante.bFinInitKLL();
    }
    CHostInfoLocale locale;
    bool bXML = false;
    CComposanteGGL composante;
};

// A benchmark's answer text, in UTF-8 and in wide form, over the services
// above; sCorps is the wide form as a connection holds an answer's body.
struct CBancTexte : CBancXML {
    explicit CBancTexte(std::string s)
        : sTexte(std::move(s)), sLarge(ggloauth::sDepuisUTF8(sTexte)), sCorps(sLarge.c_str()) {}
    std::string sTexte;
    std::wstring sLarge;
    CXYString<wchar_t> sCorps;
};
// The fixture of the answer pfnTexte writes, made at the first call and kept
// to the end of the process.
template <std::string (*pfnTexte)()>
CBancTexte& BancTexte() {
    static CBancTexte* p = new CBancTexte(pfnTexte());
    return *p;
}

}  // namespace kvggl_banc
