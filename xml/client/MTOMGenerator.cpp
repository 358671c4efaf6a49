#include "xml/client/MTOMGenerator.h"

#include "base/abi/IObjetBase.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/values/Any.h"
#include "xml/client/AppelPortWSDL.h"
#include "xml/client/EntetesHTTP.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/RequeteSOAP.h"
#include "xml/wsdl/ModeleWSDL.h"

namespace {

std::string sUTF8Entete(const std::wstring& s) {
    CXYString<char> cl = PCWSTR_To_UTF8(s.c_str());
    return cl.pszGet() ? cl.pszGet() : "";
}

std::string sGUID() {
    std::string s;
    CMTOMPatcher::_GenPartId(s);
    return s;
}

// The schema-typed variable that a parameter holds (no reference), or null.
CEntiteXSD* pclVariable(const CAny& clValeur) {
    if (clValeur.nGetTypeCode() != CParametreAppelWebService::kTYPE_OBJET || clValeur.bIsNull()) return nullptr;
    IObjetBase* piObjet = nullptr;
    clValeur.nFillBuffer(&piObjet);
    IObjetComposante* piComposante = piObjet ? piObjet->vpiGetIObjetComposante() : nullptr;
    auto* pcl = dynamic_cast<CEntiteXSD*>(piComposante);
    if (piComposante) piComposante->vRelease();
    return pcl;
}

}  // namespace

CMTOMGenerator::CMTOMGenerator(CParametreAppelWebService& clAppel, const CReglagesRequeteWS* pstRequete)
    : m_clAppel(clAppel), m_pstRequete(pstRequete), m_pclEntetes(new CWSEntetesHTTP()) {}

CMTOMGenerator::~CMTOMGenerator() { m_pclEntetes->vRelease(); }

bool CMTOMGenerator::s_bCanUseMTOM(const CBindingWSDL* pclBinding) {
    return pclBinding &&
           (pclBinding->eGetTransport() == CBindingWSDL::eTRANSPORT_SOAP11 ||
            pclBinding->eGetTransport() == CBindingWSDL::eTRANSPORT_SOAP12) &&
           pclBinding->m_bMTOM;
}

bool CMTOMGenerator::bGenere(const CBindingWSDL* pclBinding, const COperationWSDL* pclOperation, CXError* pclErreur) {
    if (!pclBinding || !pclOperation) return false;
    m_clPatcher.SetMTOM(s_bCanUseMTOM(pclBinding));
    // The binary values of the call's schema-typed variables, before they
    // are copied into the message.
    if (!m_clAppel.piGetAppelant())
        for (size_t i = 0; i < m_clAppel.nGetNbValeurs(); ++i)
            if (CEntiteXSD* pcl = pclVariable(m_clAppel.clGetParametre(static_cast<int>(i))))
                m_clPatcher.PatchBinary(pcl->piGetEntite());
    CKLBIN clMessage;
    std::wstring sSoapAction;
    if (m_pstRequete && !m_pstRequete->tabASigner.empty()) m_clAppel.m_ptabASigner = &m_pstRequete->tabASigner;
    const bool bGenere =
        CRequeteSOAP::s_bGenereRequete(*pclBinding, *pclOperation, m_clAppel, clMessage, sSoapAction, pclErreur);
    m_clAppel.m_ptabASigner = nullptr;
    if (!bGenere) return false;
    if (m_pstRequete && m_pstRequete->pclSource) *m_pstRequete->pclSource = clMessage;
    const bool b12 = pclBinding->eGetTransport() == CBindingWSDL::eTRANSPORT_SOAP12;
    const std::vector<std::pair<std::wstring, std::wstring>> tabGeneres = {{L"SOAPAction", sSoapAction}};
    if (m_clPatcher.bMTOM() && !m_clPatcher.tabParts().empty()) {
        std::string sType;
        s_GenereMultipart(b12, "Part_" + sGUID(), sGUID(), tabGeneres, clMessage, m_clPatcher.tabParts(),
                          m_pclEntetes->m_clCorps, sType);
        // The content type is ASCII (fixed texts and GUIDs).
        const std::wstring s(sType.begin(), sType.end());
        m_pclEntetes->m_sTypeContenu = s.c_str();
    } else {
        m_pclEntetes->m_sTypeContenu = b12 ? L"application/soap+xml; charset=utf-8" : L"text/xml; charset=utf-8";
        for (const auto& e : tabGeneres) m_pclEntetes->AjouteEntete(e.first.c_str(), e.second.c_str());
        m_pclEntetes->m_clCorps = clMessage;
    }
    if (m_pstRequete)
        for (const auto& e : m_pstRequete->tabEntetes) m_pclEntetes->AjouteEntete(e.first.c_str(), e.second.c_str());
    return true;
}

void CMTOMGenerator::s_GenereMultipart(bool bSOAP12, const std::string& sBoundary, const std::string& sIdRacine,
                                       const std::vector<std::pair<std::wstring, std::wstring>>& tabEntetes,
                                       const CKLBIN& clMessage, const std::vector<CMTOMPatcher::STPart>& tabParts,
                                       CKLBIN& clCorps, std::string& sTypeContenu) {
    sTypeContenu = "multipart/related; type=\"application/xop+xml\"; start=\"" + sIdRacine + "\"; start-info=\"" +
                   (bSOAP12 ? "application/soap+xml" : "text/xml") + "\"; boundary=\"" + sBoundary + "\"";
    std::string s = "--" + sBoundary + "\r\n";
    // The same type parameter for SOAP 1.1 and SOAP 1.2.
    s += "Content-Type: application/xop+xml; charset=UTF-8; type=\"application/soap+xml\"\r\n";
    s += "Content-Transfer-Encoding: 8bit\r\n";
    s += "Content-ID: <" + sIdRacine + ">\r\n";
    // The generated headers (SOAPAction) travel in the root part.
    for (const auto& e : tabEntetes) s += sUTF8Entete(e.first) + ": " + sUTF8Entete(e.second) + "\r\n";
    s += "\r\n";
    s.append(reinterpret_cast<const char*>(clMessage.pGetData()), static_cast<size_t>(clMessage.nGetSize()));
    for (const auto& p : tabParts) {
        s += "\r\n--" + sBoundary + "\r\n";
        s += "Content-Type: application/octet-stream\r\n";
        s += "Content-Transfer-Encoding: binary\r\n";
        s += "Content-ID: <" + p.sId + ">\r\n\r\n";
        s.append(reinterpret_cast<const char*>(p.clOctets.pGetData()), static_cast<size_t>(p.clOctets.nGetSize()));
    }
    s += "\r\n--" + sBoundary + "--\r\n";
    clCorps = CKLBIN(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
}
