/*
 * Sends one SOAP call, reads its answer as text and finds the operation's elements in that text.
 * _bAppelSOAP does the exchange and treats a SOAP fault as a failure; the concrete connection
 * supplies the fault's description through _vRaiseErrorSOAP. The node finders then parse the
 * returned text separately and walk from the root to Body and on to the response, releasing each
 * node they pass. They keep no state between calls.
 */
#include "connectors/salesforce/ConnexionWebServiceSOAP.h"

#include <cstring>
#include <string>

#include "base/abi/IDocumentXML.h"
#include "base/abi/IHTTP.h"
#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/strings/KLBIN.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/values/Any.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/entry/DelaiRequeteGGL.h"
#include "xml/client/FctEntonnoir.h"

namespace {

constexpr unsigned kERR_REPONSE_SOAP = 600003;

bool bSansErreurSOAP(const CXError* pcl) { return !pcl || !pcl->bEstErreur(); }

}  // namespace

CXYString<wchar_t> SOAP_sTexteReponse(const CAny& clValeur) {
    CXYString<wchar_t> s;
    const int nType = clValeur.nGetTypeCode();
    if (nType != ANYTYPE_KLBIN && nType != ANYTYPE_KLDSTRA) return s;
    STManipAUB st{};
    clValeur.nGetManipAUB(&st);
    unsigned long n = 0;
    // Strictly: an overlong form in the answer reads as U+FFFD, not as a
    // U+0000 that would cut the text (and the fault's details) short.
    if (const unsigned char* p = st.pbyGetContenuUtile(n); p && n)
        s = CXYString<wchar_t>(UTF8_sDecodeValide(reinterpret_cast<const char*>(p), n).c_str());
    return s;
}

// Asks for the element children one index at a time until the name matches or none is left. Each
// rejected child is released on the spot, so only the match leaves with a reference.
INoeudXML* SOAP_piFilsParNomLocal(INoeudXML* piParent, const char* pszNom) {
    if (!piParent || !pszNom) return nullptr;
    for (int i = 0;; ++i) {
        INoeudXML* pi = piParent->piGetFilsAvecFiltre(i, INoeudXML::eTYPE_ELEMENT);
        if (!pi) return nullptr;
        const char* psz = pi->pszGetNom();
        if (psz && std::strcmp(psz, pszNom) == 0) return pi;
        pi->ReleaseRef();
    }
}

bool CConnexionWebServiceSOAP::_bAppelSOAP(IHTTP* piHTTP, CXError* pclErreur, const wchar_t* pszAdresse,
                                           const wchar_t* pszEntete, const char* pszOperation,
                                           const wchar_t* pszCorps, const wchar_t* pszAttributsEnveloppe,
                                           const wchar_t* pszAttributsOperation, CXYString<wchar_t>* psReponse) {
    const CDelaiRequeteGGL clDelai(piHTTP);
    bool bOk = FctEntonnoir::bSoapExecuteXML(piHTTP, pclErreur, pszAdresse, pszEntete, pszOperation, pszCorps,
                                             pszAttributsEnveloppe, pszAttributsOperation);
    // When the delay object reports an expiry, the call ends here, before _vRaiseErrorSOAP could
    // look for a fault.
    if (!bOk && clDelai.bExpire(pclErreur)) return false;
    // Kept in a local until the end, because the fault check below can still turn a call whose
    // answer was read into a failure.
    CXYString<wchar_t> sReponse;
    if (bOk) {
        CAny clValeur;
        bOk = FctEntonnoir::bSoapDonneResultat(piHTTP, pclErreur, clValeur, IHTTP::eSOAPRESULTAT_REPONSE, 1);
        if (bOk) sReponse = SOAP_sTexteReponse(clValeur);
    }
    // The HTTP service hands over a fault answer like any other: a fault
    // (SOAP 1.1 or 1.2) makes the call a failure, which the concrete
    // connection then describes.
    if (bOk && piHTTP) {
        CAny clCode;
        if (piHTTP->bSoapErreur(IHTTP::eSOAPERREUR_CODE, clCode)) bOk = false;
    }
    if (!bOk) {
        // Only a clear error object is filled in, so an error already set by the helpers is kept;
        // with a null one there is nothing to fill.
        if (bSansErreurSOAP(pclErreur) && pclErreur) _vRaiseErrorSOAP(pclErreur);
        return false;
    }
    if (psReponse) *psReponse = sReponse;
    return true;
}

INoeudXML* CConnexionWebServiceSOAP::_pclGetResponseNode(const wchar_t* pszReponse, const char* pszOperation,
                                                          CXError* pclErreur) {
    const auto Erreur = [pclErreur]() {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, kERR_REPONSE_SOAP);
    };
    // An empty answer would give a new empty document: it is no answer.
    IDocumentXML* piDoc = pszReponse && *pszReponse ? CComposanteGGL::s_piGetXMLDoc(pszReponse) : nullptr;
    if (!piDoc) {
        Erreur();
        return nullptr;
    }
    INoeudXML* piRacine = piDoc->piGetRacine(0);
    if (!piRacine) {
        Erreur();
        piDoc->ReleaseRef();
        return nullptr;
    }
    INoeudXML* piCorps = SOAP_piFilsParNomLocal(piRacine, "Body");
    if (!piCorps) {
        Erreur();
        piRacine->ReleaseRef();
        piDoc->ReleaseRef();
        return nullptr;
    }
    // For the operation "login" the name sought is "loginResponse". The operation must come
    // without a prefix here, since the comparison is with the local name.
    const std::string sNom = std::string(pszOperation ? pszOperation : "") + "Response";
    INoeudXML* piReponse = SOAP_piFilsParNomLocal(piCorps, sNom.c_str());
    // A missing response leaves the error untouched, so a caller that needs one must test for null
    // as well as for an error.
    piCorps->ReleaseRef();
    piRacine->ReleaseRef();
    piDoc->ReleaseRef();
    return piReponse;
}

// Goes two levels down: for an operation "x" it takes "xResponse", then "xReturn" inside it. Null
// can come from either level, but only the first can set an error.
INoeudXML* CConnexionWebServiceSOAP::_pclGetReturnNode(const wchar_t* pszReponse, const char* pszOperation,
                                                        CXError* pclErreur) {
    INoeudXML* piReponse = _pclGetResponseNode(pszReponse, pszOperation, pclErreur);
    if (!piReponse) return nullptr;
    const std::string sNom = std::string(pszOperation ? pszOperation : "") + "Return";
    INoeudXML* piRetour = SOAP_piFilsParNomLocal(piReponse, sNom.c_str());
    piReponse->ReleaseRef();
    return piRetour;
}
