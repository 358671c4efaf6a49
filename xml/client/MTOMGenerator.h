// The body and HTTP headers of a web-service request for the sending: the
// plain SOAP message, or, when the binding asks for MTOM and binary values
// became attachments, a multipart/related body whose root part is the SOAP
// message (XOP package) followed by one part per attachment.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "base/strings/KLBIN.h"
#include "xml/mtom/MTOMPatcher.h"

class CBindingWSDL;
class COperationWSDL;
class CParametreAppelWebService;
class CWSEntetesHTTP;
class CXError;
struct CReglagesRequeteWS;

class CMTOMGenerator {
public:
    // The wsRequête's settings (its headers and the place for the message)
    // are optional.
    CMTOMGenerator(CParametreAppelWebService& clAppel, const CReglagesRequeteWS* pstRequete);
    ~CMTOMGenerator();
    CMTOMGenerator(const CMTOMGenerator&) = delete;
    CMTOMGenerator& operator=(const CMTOMGenerator&) = delete;

    // Patches the call's binary values, generates the SOAP message and fills
    // the header set for the sending (content type, headers, body). False
    // when the message cannot be generated: nothing is to be sent then.
    bool bGenere(const CBindingWSDL* pclBinding, const COperationWSDL* pclOperation, CXError* pclErreur);

    // The header set for the sending (the generator keeps its reference).
    CWSEntetesHTTP* pclGetEntetes() const { return m_pclEntetes; }
    const CMTOMPatcher& rclGetPatcher() const { return m_clPatcher; }

    // MTOM is usable for a SOAP 1.1 or 1.2 binding whose policy holds the
    // OptimizedMimeSerialization assertion.
    static bool s_bCanUseMTOM(const CBindingWSDL* pclBinding);

    // The multipart/related body byte for byte and its content type.
    static void s_GenereMultipart(bool bSOAP12, const std::string& sBoundary, const std::string& sIdRacine,
                                  const std::vector<std::pair<std::wstring, std::wstring>>& tabEntetes,
                                  const CKLBIN& clMessage, const std::vector<CMTOMPatcher::STPart>& tabParts,
                                  CKLBIN& clCorps, std::string& sTypeContenu);

private:
    CParametreAppelWebService& m_clAppel;
    const CReglagesRequeteWS* m_pstRequete;
    CMTOMPatcher m_clPatcher;
    CWSEntetesHTTP* m_pclEntetes;
};
