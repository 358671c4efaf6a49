// Fuzzes the path access of named documents: the input is a path and a
// value (split at the first zero byte), read and written on a small
// document (XMLLit's and XMLEcrit's path check, search and creation of the
// missing elements), then the document is written out. Errors are
// expected; never a crash or a leak.
#include <libxml/parser.h>

#include <cstdint>
#include <string>

#include "base/errors/XError.h"
#include "fuzz/xml/FuzzModuleXML.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/classique/XMLDocContexte.h"

namespace {
void Silence(void*, const char*, ...) {}
const char kDOCUMENT[] = "<r xmlns:p='urn:p' a='1'><b>x</b><b><c k='v'/></b><p:d>t</p:d></r>";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    static bool s_bInit = [] {
        xmlSetGenericErrorFunc(nullptr, Silence);
        return true;
    }();
    (void)s_bInit;
    if (nTaille > 2048) return 0;
    const std::string s(reinterpret_cast<const char*>(pData), nTaille);
    const size_t nZero = s.find('\0');
    const std::string sChemin = s.substr(0, nZero);
    const std::string sValeur = nZero == std::string::npos ? std::string() : s.substr(nZero + 1);
    CXMLDocContexte clDoc(L"fuzz");
    clDoc.bSetContenuXML(reinterpret_cast<const unsigned char*>(kDOCUMENT), sizeof kDOCUMENT - 1, 0);
    clDoc.bXMLRacine();
    CXErrorModule clErreur;
    std::string sLu;
    clDoc.bXMLLit(sChemin.c_str(), sLu, &clErreur);
    CXErrorModule clErreur2;
    clDoc.bXMLEcrit(sChemin.c_str(), sValeur.c_str(), 0, &clErreur2);
    clDoc.bXMLLit(sChemin.c_str(), sLu, &clErreur);
    std::string sChemin2 = sChemin;
    clDoc.bXMLEcrit_ValideXPath(sChemin2, true, &clErreur);
    clDoc.bXMLRecherche(sValeur.c_str(), 0x7F, 0x12);
    clDoc.bXMLSuivant(&clErreur);
    clDoc.bXMLPrecedent(&clErreur);
    clDoc.bSupprime();
    std::string sTexte;
    clDoc.bGetContenuDoc(sTexte, 0, 2, &clErreur);
    return 0;
}
