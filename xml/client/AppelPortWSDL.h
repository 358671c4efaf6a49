// One SOAP call over a port of the WSDL model: the choice of the operation
// by name and parameters, the request sent through the virtual machine's
// HTTP service (IHTTP slot 26) with its SOAPAction and the headers of a
// leading wsRequête, the checks of the HTTP answer, its charset and its
// conversion (or SOAP fault) into the call's result.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "xml/signature/XMLSignatureMosa.h"
#include "xml/wsdl/ModeleWSDL.h"

class CParametreAppelWebService;
class CParametresHTTPRequete;
class CXError;
class IHTTP;
class IHTTPRequete;

// What a leading wsRequête parameter brings to a call: its HTTP headers in
// order, its client certificate with its password, and where the generated
// message is written (its SourceXML, not owned; null without a request).
// Its time-out goes into the call record.
struct CReglagesRequeteWS {
    std::vector<std::pair<std::wstring, std::wstring>> tabEntetes;
    CAny clCertificat;
    std::string sMotDePasseCertificat;
    CKLBIN* pclSource = nullptr;
    // The elements to sign in the generated message (copies: the signature
    // with a reference).
    std::vector<CCheminXPathASigner> tabASigner;
};

// The HTTP answer as the service hands it back (slot 9, kinds 2, 3, 7, 6).
struct CReponseHTTPWS {
    CKLBIN clCorps;
    int nStatut = 0;
    std::wstring sTypeContenu;
    std::string sEntetes;
};

class CAppelPortWSDL {
public:
    // The operation of the port that the call's name and parameters choose
    // (one reference for the caller): the later declaration wins among those
    // that match. 40045 without an operation of that name, 40048 when none
    // takes that many parameters, or the last candidate's error (40047,
    // 40048) when a single one was tried.
    static COperationWSDL* s_pclTrouveOperation(const CPortWSDL& clPort, CParametreAppelWebService& clAppel,
                                                CXError* pclErreur);
    static bool s_bMatcheParametres(const COperationWSDL& clOperation, const CParametreAppelWebService& clAppel,
                                    CXError* pclErreur);

    // Generates the request, sends it and converts the answer into the
    // call's result. 40051 for a binding that is not SOAP, 40023 without an
    // HTTP service, the service's own error when nothing was received.
    static bool s_bAppelProcedureWSDL(const CPortWSDL& clPort, const COperationWSDL& clOperation,
                                      CParametreAppelWebService& clAppel, const CReglagesRequeteWS* pstRequete,
                                      CXError* pclErreur);

    // The request of a call as the HTTP service receives it, nothing sent:
    // the generated message with its SOAPAction and the wsRequête's headers
    // (its SourceXML receives the message), the address (the call's, else
    // the port's location), content type, credentials, method,
    // authentication and client certificate. 40051 for a binding that is
    // not SOAP, or the generation's error.
    static bool s_bPrepareRequeteHTTP(const CPortWSDL& clPort, const COperationWSDL& clOperation,
                                      CParametreAppelWebService& clAppel, const CReglagesRequeteWS* pstRequete,
                                      CParametresHTTPRequete& clRequete, CXError* pclErreur);
    // The request's bytes alone, as a call would send them; nothing sent.
    static bool s_bGenereRequeteAppelProcedureWSDL(const CPortWSDL& clPort, const COperationWSDL& clOperation,
                                                   CParametreAppelWebService& clAppel, CKLBIN& clRequete,
                                                   CXError* pclErreur);
    // A language HTTP request object filled with the call's request (slot
    // 8, with a leading wsRequête's headers and certificate), errors to
    // ignore (10) and time-out (9); left as it was when the request cannot
    // be made. Nothing is sent.
    static bool s_bConstruitAppelProcedureWSDL(const CPortWSDL& clPort, const COperationWSDL& clOperation,
                                               CParametreAppelWebService& clAppel,
                                               const CReglagesRequeteWS* pstRequete, IHTTPRequete* piRequete,
                                               CXError* pclErreur);

    // The checks of an HTTP answer and its conversion: a status above 0
    // other than 200 whose content type names no SOAP or MTOM type: 40086
    // with the body, the first header line or the header block; the charset
    // of the content type; then the SOAP answer or its fault.
    static bool s_bConvertiReponseHTTP(const CBindingWSDL& clBinding, const COperationWSDL& clOperation,
                                       const CReponseHTTPWS& stReponse, CParametreAppelWebService& clAppel,
                                       CXError* pclErreur);

    // The charset parameter of a content type (letter case ignored, blanks
    // skipped around "=", quotes dropped; it ends at a blank or ";"), or
    // empty.
    static std::string s_sCharset(const std::wstring& sTypeContenu);

    // The HTTP service of the virtual machine, or null with 40023.
    static IHTTP* s_piGetIHTTP(CXError* pclErreur);
};
