// The response side of a SOAP call: where the parts of the operation's
// output are in the answer's body (directly, or in the rpc response wrapper)
// and header, who reads them, and the check of the answer's WS-Addressing
// action against the one the description expects.
#pragma once
#include <string>

#include "xml/wsdl/ModeleWSDL.h"

class CParametreAppelWebService;
class CXError;
class INoeudXML;

// The default WS-Addressing action of an input or output: on when the call
// uses WS-Addressing; the binding's target namespace and port type name,
// and the input/output's name (filled in by the side that uses it).
struct CWSADefaultActionPattern {
    int bActif = 0;
    std::string sNamespace;
    std::string sPortType;
    std::string sNomES;

    // The action of a request: the explicit action when not empty; else the
    // namespace, the delimiter (":" after a namespace beginning with "urn:",
    // "/" otherwise; left out when the namespace already ends with it), the
    // port type, the delimiter and the name. The answer's expected action
    // follows the same rule with the output.
    void GetWSAActionPattern(std::string& sAction, const char* pszExplicite) const;
};

class CReponseSOAP {
public:
    static constexpr const char* kNS_WSA = "http://www.w3.org/2005/08/addressing";
    static constexpr const char* kNS_WSA_WSDL = "http://www.w3.org/2006/05/addressing/wsdl";

    // The action an output expects: its own when it has one, else the
    // namespace, the port type and the name joined by ":" (a "urn:"
    // namespace) or "/", the first one left out when the namespace already
    // ends with it.
    static std::string s_sGetActionAttendue(const CWSADefaultActionPattern& st, const CEntreeSortieWSDL* pclSortie);

    // Reads the answer of the operation: the first output's parts, in the
    // rpc wrapper (the body's first child) or the body, then its headers.
    // True without an output.
    static bool s_bInitialiseRetourMethode(INoeudXML* piCorps, INoeudXML* piHeader,
                                           const CEnveloppeOperationWSDL& clEnveloppe, int eStyleBinding,
                                           CParametreAppelWebService& clAppel, CWSADefaultActionPattern& stPattern,
                                           CXError* pclErreur);
    // The parts of an output found under the node (or the header for parts
    // outside the body) and handed to the call's reader. 40056 (message
    // name) without a message or node, or for a missing part element.
    static bool s_bInitialiseVariableRetourMethode(const CEnveloppeEntreeSortieWSDL& clES, INoeudXML* piNoeud,
                                                   INoeudXML* piHeader, CParametreAppelWebService& clAppel,
                                                   CWSADefaultActionPattern& stPattern, int eStyle, CXError* pclErreur);
    // A whole answer (its bytes) for the operation of the binding: 40051 for
    // a binding that is not SOAP, 40053 without the operation's envelope;
    // 40055 when the bytes are not XML or lack "Envelope" (its letter case
    // ignored, any namespace) or its "Body"; a "Fault" in the body becomes
    // error 40066 and false; otherwise the output is read with the optional
    // "Header" and the binding's WS-Addressing pattern. The charset, when
    // given, overrides the answer's own declaration. A SOAP message carries
    // no DTD: an answer with one is refused (40055), and no entity of an
    // answer is ever substituted or loaded. A call without another module's
    // caller keeps the bytes in its response object (SourceXML) and receives
    // the output's parts there.
    static bool s_bConvertiReponse(const CBindingWSDL& clBinding, const COperationWSDL& clOperation,
                                   const void* pOctets, int nTaille, CParametreAppelWebService& clAppel,
                                   CXError* pclErreur, const char* pszCharset = nullptr);
    // The answer's SOAP header elements that the operation's description
    // declares, each as a schema-typed variable bound to its element, into
    // the call's answer headers.
    static void s_RecupereEntetesSoap(INoeudXML* piHeader, const COperationWSDL& clOperation,
                                      CParametreAppelWebService& clAppel);
    // Sets error 40066 from a SOAP 1.2 or SOAP 1.1 fault: the code, subcode
    // and reason (or fault string) as its text, the node, role (or actor)
    // and detail as its system message. Nothing for a null fault.
    static void s_TraiteErreur(INoeudXML* piFault, CXError* pclErreur);

    // The header definitions of the output whose part belongs to another
    // message: each found in the header (document rule) becomes a
    // schema-typed variable of the call's answer headers; missing ones are
    // skipped.
    static void s_RecupereEntetesAutresMessages(const CEnveloppeEntreeSortieWSDL& clES, INoeudXML* piHeader,
                                                CParametreAppelWebService& clAppel);
    // The default result of a failed call: the call's response object with
    // one empty variable per part of the output's message, in place of any
    // part read before the failure (none without an output, a message or
    // parts).
    static void s_RemplitCAnyRetourDefaut(const CBindingWSDL& clBinding, const COperationWSDL& clOperation,
                                          CParametreAppelWebService& clAppel);

    // The answer's header: the WS-Addressing action (the Action attribute of
    // the header element in the WS-Addressing WSDL namespace, or a wsa:Action
    // child) compared with the expected one, 40113 when it differs.
    static bool s_bRecupereEnteteSoapReponse(const CEnveloppeEntreeSortieWSDL& clES, INoeudXML* piHeader,
                                             CWSADefaultActionPattern& stPattern, CXError* pclErreur);
};
