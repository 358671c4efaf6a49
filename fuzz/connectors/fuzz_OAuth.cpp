// Fuzzes the readers of provider answers of the connectors module's OAuth
// exchanges. Bits 1 and 2 of the first byte choose the reader; bit 0 the
// form of the text (sFuzzTexteSelonPremierOctet):
// - 0: a header block read by CHTTPResponse: the status code and a few
//   headers (names matched without case), then the same text as a body
//   whose name=value lines are read;
// - 1: a redirect answer of the browser step read by GGL_bExtraitInfoResHTTP;
// - 2: a token answer (the bytes after the first, UTF-8) read by
//   COAuth2Token::bInitFromJSON through the XML module's JSON reader, which
//   the library shop holds (the module loaded once);
// - 3: the bytes after the first restored as the serialised form of an
//   AuthToken (ForceSet__Serialisation__), then written and restored again.
//
// A status is -1 or a number of at most nine digits; a header value found
// is a part of the text holding no line break.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/connectors/FuzzServicesGGL.h"
#include "fuzz/FuzzTexte.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/identity/AuthToken.h"
#include "connectors/identity/InterfGGLOAuth2.h"
#include "connectors/oauth/HTTPRequete.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

void FuzzEntetes(const std::wstring& sTexte) {
    CHTTPResponse r;
    r.SetEnteteTexte(sTexte.c_str());
    const eHTTPCODE n = r.eGetCodeRetour();
    Verifie(n >= -1 && n <= 999999999);
    Verifie(CHTTPResponse::s_pszGetLibelle(n) != nullptr);
    for (const wchar_t* pszNom : {L"Location", L"content-type", L"X", L"HTTP/1.1", L""}) {
        std::wstring s;
        if (!r.bExtraitEntete(pszNom, s)) continue;
        Verifie(*pszNom != 0);
        Verifie(s.find_first_of(L"\r\n") == std::wstring::npos);
        Verifie(sTexte.find(s) != std::wstring::npos);
    }
    const std::string sOctets = COAuthTexte::s_sVersUTF8(sTexte.c_str());
    CKLBIN clBin(reinterpret_cast<const unsigned char*>(sOctets.data()), static_cast<int>(sOctets.size()));
    CAny clCorps;
    clCorps.__SetType(ANYTYPE_KLBIN);
    clCorps.SetValue(&clBin);
    r.SetMessage(clCorps);
    CAny clValeur;
    r.bExtraitMessage(L"code", clValeur);
    CXYString<wchar_t> sCorps;
    Verifie(r.bGetMessage(sCorps));
}

void FuzzRedirection(const std::wstring& sTexte) {
    stInfoResHTTP st;
    GGL_bExtraitInfoResHTTP(sTexte.c_str(), st);
}

void FuzzJeton(const uint8_t* p, size_t n) {
    if (!kvfuzzggl::bBoutiqueJSON()) return;
    const std::string sTexte(reinterpret_cast<const char*>(p), n);
    COAuth2Token* pcl = new COAuth2Token();
    CXError e(&gstMyModuleInfo60);
    pcl->bInitFromJSON(sTexte.c_str(), &e);
    Verifie(pcl->vnGetTokenExpires() == pcl->vnGetTokenExpires());
    pcl->vRelease();
}

void FuzzSerialisation(const uint8_t* p, size_t n) {
    if (!kvfuzzggl::bBoutiqueJSON()) return;
    CXError e(&gstMyModuleInfo60);
    CAuthTokenMOSA cl;
    cl.ForceSet__Serialisation__(p, n, &e);
    const CKLBIN clSerie = cl.clGet__Serialisation__();
    CAuthTokenMOSA cl2;
    cl2.ForceSet__Serialisation__(clSerie.pGetData(), static_cast<size_t>(clSerie.nGetSize()), &e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n == 0) return 0;
    switch ((p[0] >> 1) & 3) {
    case 0: FuzzEntetes(sFuzzTexteSelonPremierOctet(p, n)); break;
    case 1: FuzzRedirection(sFuzzTexteSelonPremierOctet(p, n)); break;
    case 2: FuzzJeton(p + 1, n - 1); break;
    default: FuzzSerialisation(p + 1, n - 1); break;
    }
    return 0;
}
