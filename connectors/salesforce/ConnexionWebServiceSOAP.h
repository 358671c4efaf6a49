// A web-service connection that speaks SOAP 1.1: one call hands the header
// and body XML to the SOAP helpers (envelope, UTF-8, post through the
// connection's HTTP client), reads the answer back as text and, when the
// call failed and nothing described it, lets the concrete connection turn
// the SOAP fault into an error (_vRaiseErrorSOAP). The answer's response
// element is found by local name, whatever its prefix.
#pragma once
#include "connectors/oauth/ConnexionWebService.h"

class CAny;
template <typename T>
class CXYString;

class CConnexionWebServiceSOAP : public CConnexionWebService {
public:
    CConnexionWebServiceSOAP() = default;
    ~CConnexionWebServiceSOAP() override = default;

    // Describes the failure of the last call from its SOAP fault; called
    // only when the failed call left the error object clear.
    virtual void _vRaiseErrorSOAP(CXError* pclErreur) = 0;

    // Sends the call and reads its answer (into *psReponse when given);
    // false on any failure, the answer string then untouched. An answer
    // that carries a SOAP fault counts as a failure, whatever its HTTP
    // status.
    bool _bAppelSOAP(IHTTP* piHTTP, CXError* pclErreur, const wchar_t* pszAdresse, const wchar_t* pszEntete,
                     const char* pszOperation, const wchar_t* pszCorps, const wchar_t* pszAttributsEnveloppe,
                     const wchar_t* pszAttributsOperation, CXYString<wchar_t>* psReponse);
    // The answer's body child named operation + "Response" (exact case, any
    // namespace), one reference for the caller; null without error when the
    // body has none; null with 600003 when the answer is not XML or has no
    // root element or no body.
    static INoeudXML* _pclGetResponseNode(const wchar_t* pszReponse, const char* pszOperation, CXError* pclErreur);
    // The response element's child named operation + "Return", or null.
    static INoeudXML* _pclGetReturnNode(const wchar_t* pszReponse, const char* pszOperation, CXError* pclErreur);
};

// The answer's bytes (an 8-bit or binary value) decoded as UTF-8; empty for
// any other value.
CXYString<wchar_t> SOAP_sTexteReponse(const CAny& clValeur);

// The first child element of the node whose local name is the name, one
// reference for the caller, or null.
INoeudXML* SOAP_piFilsParNomLocal(INoeudXML* piParent, const char* pszNom);
