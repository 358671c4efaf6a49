// Fuzzes the chart's parameter document reader, Graphe::bDeserialiseParametres,
// on arbitrary bytes (cut at the first zero, as the language hands the text),
// through the real XML module loaded into the library shop. Whatever it reads,
// the requested parameters stay within their ranges (kind 0 to 40, title
// position 0, 3 or 4, legend position 0 to 4, a depth of at least 0, face
// names terminated within their array, font heights and weights the painter
// takes); the chart then writes its document, which reads back.
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>

#include "base/errors/XError.h"
#include "fuzz/FuzzSansFuites.h"
#include "fuzz/FuzzServices.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "charts/model/Graphe.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

// Once per process: the XML module in the shop, its lasting state (libxml2's
// globals, made at its first document) made out of the leak check's sight.
bool bBoutiqueXML() {
    static const bool s_b = [] {
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        std::string sErreur;
        if (!kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) return false;
        // Kept loaded to the end, with the libraries it holds: their caches
        // (libxml2's and ICU's converters of the encodings documents declare)
        // stay reachable for the leak check at exit.
        dlopen(KV_XMLMOD_PATH, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        {
            CFuzzSansControleFuites clSansControle;
            std::unique_ptr<Graphe> g(Graphe::s_pclNewGraphe(2));
            CXError e(&gstMyModuleInfo6);
            g->bDeserialiseParametres(kvhost::Boutique(), "<Korvan_Graphe><Titre>x</Titre></Korvan_Graphe>", &e);
        }
        return true;
    }();
    return s_b;
}

void VerifieParametres(const CParamGraphe& p) {
    Verifie(p.stDivers.eType >= 0 && p.stDivers.eType <= 40);
    Verifie(p.stDivers.ePosTitre == 0 || p.stDivers.ePosTitre == 3 || p.stDivers.ePosTitre == 4);
    Verifie(p.stDivers.ePosLegende >= 0 && p.stDivers.ePosLegende <= 4);
    Verifie(p.stDivers.nProfondeur3D >= 0);
    for (const STGrapheInfoPolice& f : p.astPolices) {
        Verifie(wmemchr(f.stLogFont.lfFaceName, L'\0', LF_FACESIZE) != nullptr);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    if (!bBoutiqueXML()) return 0;
    const std::string s(reinterpret_cast<const char*>(pData), nTaille);
    std::unique_ptr<Graphe> g(Graphe::s_pclNewGraphe(2));
    CParamGraphe avant;
    avant = g->clGetParamDemande();
    CXError e(&gstMyModuleInfo6);
    const bool bLu = g->bDeserialiseParametres(kvhost::Boutique(), s.c_str(), &e);
    VerifieParametres(g->clGetParamDemande());
    // A font the reader changed fits the painter.
    for (int i = 0; i < GRF_NB_POLICES; ++i) {
        const tagLOGFONTW& lf = g->clGetParamDemande().astPolices[i].stLogFont;
        const tagLOGFONTW& lfAvant = avant.astPolices[i].stLogFont;
        if (lf.lfHeight != lfAvant.lfHeight) Verifie(lf.lfHeight >= -4096 && lf.lfHeight <= 4096);
        if (lf.lfWeight != lfAvant.lfWeight) Verifie(lf.lfWeight >= 0 && lf.lfWeight <= 1000);
    }
    if (!bLu) return 0;
    // Written again (from the requested parameters), the document reads back.
    g->CopieParamPourDessin();
    CXYString<char> sTexte;
    CXError e2(&gstMyModuleInfo6);
    Verifie(g->bSerialiseParametres(kvhost::Boutique(), &sTexte, &e2));
    std::unique_ptr<Graphe> h(Graphe::s_pclNewGraphe(2));
    CXError e3(&gstMyModuleInfo6);
    Verifie(h->bDeserialiseParametres(kvhost::Boutique(), sTexte.pszGet() ? sTexte.pszGet() : "", &e3));
    VerifieParametres(h->clGetParamDemande());
    return 0;
}
