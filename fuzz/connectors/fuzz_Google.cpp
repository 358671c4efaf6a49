// Fuzzes the readers of Google answers of the connectors module. The first
// byte chooses the reader (the bytes after it are the input):
// - 0: a JSON answer (UTF-8) read by the XML module's JSON reader and
//   walked by the dotted-name visitor of the Google objects: each value
//   and array arrives under a name made of member names of the answer;
// - 1: a refresh-token text (UTF-8) read by a connection; the text it
//   then writes, read by a second connection, gives the same tokens;
// - 2: a redirect answer of the sign-in step (UTF-8), read in the mode
//   that keeps the code (no request is sent).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/abi/IJSON.h"
#include "base/errors/XError.h"
#include "fuzz/connectors/FuzzServicesGGL.h"
#include "base/values/Any.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/CMosaGglBase.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/InterfGGLCnx.h"
#include "connectors/identity/OutilsOAuth.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

// Checks each name against the input's length: a name is member names
// joined by dots, each read from the answer.
class CObjetFuzz final : public CCMosaGglBase {
public:
    explicit CObjetFuzz(size_t nTaille) : m_nTaille(nTaille) {}
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return nullptr; }
    void vCopie(CCtxInfo*, CXError*, IObjetComposante*) override {}
    size_t __vnGetTailleTotale() override { return sizeof(*this); }
    void _vRAZ() override {}

protected:
    void _vSetProprieteFromJSON(const CXYString<wchar_t>& sNom, CAny& clValeur) override {
        Verifie(static_cast<size_t>(sNom.nGetLength()) <= m_nTaille);
        const wchar_t* psz = nullptr;
        if (s_bEstTexte(clValeur)) Verifie(clValeur.nGetPCWSTR(&psz) == 0 && psz);
    }
    void _vSetTableauFromJSON(const CXYString<wchar_t>& sNom, ITableauJSON&) override {
        Verifie(static_cast<size_t>(sNom.nGetLength()) <= m_nTaille);
    }

private:
    size_t m_nTaille;
};

void FuzzVisiteur(const uint8_t* p, size_t n) {
    if (!kvfuzzggl::bBoutiqueJSON()) return;
    const std::string sTexte(reinterpret_cast<const char*>(p), n);
    CXError e(&gstMyModuleInfo60);
    IElementJSON* pi = CComposanteGGL::s_piGetJSON(sTexte.c_str(), &e);
    if (!pi) return;
    auto* pcl = new CObjetFuzz(n);
    pi->veParcourt(*pcl);
    pi->vRelease();
    pcl->vRelease();
}

void FuzzRefreshTokens(const uint8_t* p, size_t n) {
    if (!kvfuzzggl::bBoutiqueJSON()) return;
    const std::wstring sTexte = ggloauth::sDepuisUTF8(std::string(reinterpret_cast<const char*>(p), n));
    CXError e(&gstMyModuleInfo60);
    CGoogleConnexion* a = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
    CGoogleConnexion* b = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
    a->ForceSetRefreshTokens(&e, CXYString<wchar_t>(sTexte.c_str()));
    b->ForceSetRefreshTokens(&e, a->GetRefreshTokens(&e));
    for (int i = 1; i < CGoogleConnexion::kNB_SERVICES; ++i)
        Verifie(std::wstring(a->stGetToken(i).m_sRefreshToken.pszGet()) ==
                std::wstring(b->stGetToken(i).m_sRefreshToken.pszGet()));
    a->vRelease();
    b->vRelease();
}

void FuzzRedirection(const uint8_t* p, size_t n) {
    const std::wstring sTexte = ggloauth::sDepuisUTF8(std::string(reinterpret_cast<const char*>(p), n));
    CGoogleConnexion* pcl = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
    auto* pi = new CInterfGGLCnx(pcl, 1);
    pi->vSetMode(IInterfGGLCnx::eMODE_CODE);
    CXError e(&gstMyModuleInfo60);
    // A code or a token was found: it came from a name=value piece.
    if (pi->bProcessRedirectionHTTP(CXYString<wchar_t>(sTexte.c_str()), CXYString<wchar_t>(), &e))
        Verifie(sTexte.find(L'=') != std::wstring::npos);
    Verifie(static_cast<size_t>(pi->sGetCode().nGetLength()) <= sTexte.size());
    pi->vRelease();
    pcl->vRelease();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n == 0) return 0;
    switch (p[0] % 3) {
    case 0: FuzzVisiteur(p + 1, n - 1); break;
    case 1: FuzzRefreshTokens(p + 1, n - 1); break;
    default: FuzzRedirection(p + 1, n - 1); break;
    }
    return 0;
}
