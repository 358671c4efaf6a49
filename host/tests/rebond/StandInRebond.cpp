// A stand-in for a module that other modules redirect language calls to:
// the painter module (61) and the model module (70) of the GUI module's
// rebound functions. Compiled once per number (KV_MODULE_NUMBER). Each of
// its 100 functions has one syntax, a variable list without fixed
// parameters, whose stub hands back the text "<module>/<function index>"
// and the count of arguments the virtual machine can read (slot 211):
// the caller sees where its call went and with what.
#include <string>

#include "base/abi/IKLLibrary.h"
#include "base/component/KLL.h"
#include "base/component/KLLComposante.h"
#include "base/errors/XError.h"
#include "base/format/VersionVI.h"
#include "base/resources/RessourceModule.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "host/tests/rebond/ModuleEssai.h"

// The message table of this module's number (gstMessageTable61, ...).
#define KV_COLLE_REBOND2(a, b) a##b
#define KV_COLLE_REBOND(a, b) KV_COLLE_REBOND2(a, b)
#define KV_TABLE_MESSAGES_REBOND KV_COLLE_REBOND(gstMessageTable, KV_MODULE_NUMBER)
extern const STMessageTable KV_TABLE_MESSAGES_REBOND;

namespace {

constexpr int kNB_FONCTION_REBOND = 100;
constexpr uint32_t kTexte130 = 130;

class CComposanteRebond final : public CKLLibrary {
public:
    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return KV_MODULE_NUMBER; }
};

extern "C" int KLL_Journal_0(STKLAppel* a, IKLLibrary*, void**) {
    int n = 0;
    CXErrorModule clErreur;
    for (;; ++n) {
        CAny clValeur;
        if (!a->piVM->bLitArgument(n + 1, a->nSlotResultat, &clValeur, &clErreur)) break;
    }
    const std::wstring s = std::to_wstring(KV_MODULE_NUMBER) + L"/" + std::to_wstring(a->nIndice) + L": " +
                           std::to_wstring(n) + L" argument(s)";
    CXYString<wchar_t> r(s.c_str());
    a->piVM->nStockeResultat(a->nSlotResultat, &r, kTexte130);
    return 0;
}

const uint32_t gabySignatureRebond[] = {kTexte130};
const STKLSyntaxe gstJournal[] = {{KLL_Journal_0, 0, gabySignatureRebond, 0x80, 0}};

STKLFonction gastFonctionsRebond[kNB_FONCTION_REBOND] = {};
const std::string& sBlocNomRebond() {
    static const std::string s = [] {
        std::string b;
        for (int i = 0; i < kNB_FONCTION_REBOND; ++i)
            b += "F" + std::to_string(i + 1) + ":Journal" + std::to_string(i) + std::string(1, '\0');
        return b;
    }();
    return s;
}
const wchar_t* const gapszTexteRebond[] = {L"", L"", L"", nullptr};

IKLLibrary* __KLL_COMPOSANTE_FACTORY_REBOND() { return new CComposanteRebond(); }

STKLComposante gstComposanteRebond = [] {
    for (int i = 0; i < kNB_FONCTION_REBOND; ++i) {
        STKLFonction& f = gastFonctionsRebond[i];
        f.nElement = static_cast<uint32_t>(i + 1);
        f.nPosition = static_cast<uint16_t>(i);
        f.nUn = 1;
        f.nNbSyntaxe = 1;
        f.pstSyntaxes = gstJournal;
    }
    STKLComposante d{};
    d.nTaille = sizeof(STKLComposante);
    d.ppszDescription = gapszTexteRebond;
    d.ppszAide = gapszTexteRebond;
    d.pstFonctions = gastFonctionsRebond;
    d.pbyBlocNom = reinterpret_cast<const uint8_t*>(sBlocNomRebond().data());
    d.nTailleBlocNom = static_cast<int32_t>(sBlocNomRebond().size());
    d.pfnFactory = __KLL_COMPOSANTE_FACTORY_REBOND;
    d.nModule = KV_MODULE_NUMBER;
    d.nDeux = 2;
    d.nGenere1 = 4;
    d.nGenere2 = 1;
    d.nNbFonction = kNB_FONCTION_REBOND;
    d.nSeize = 16;
    return d;
}();

struct CEnregistreRebond {
    CEnregistreRebond() { KLL_EnregistreComposante(&gstComposanteRebond); }
} gclEnregistreRebond;

}  // namespace

KV_ESSAI_MODULE_SIMPLE(gstMyModuleInfoRebond, KV_TABLE_MESSAGES_REBOND, L"kv250rebond64.so")

KLL_DEFINE_COMPONENT_EXPORTS()
