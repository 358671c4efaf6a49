#include "xml/soap/ReponseSOAP.h"

#include <libxml/tree.h>

#include <cstring>

#include "base/abi/INoeudXML.h"
#include "base/abi/ISoapOperationCaller.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/lang/StubsXML.h"
#include "xml/soap/CorpsRequeteSOAP.h"
#include "xml/soap/ErreursSOAP.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/wsdl/RechercheModeleWSDL.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
bool bErreurReponse(CXError* pclErreur, const CMessageWSDL* pclMessage) {
    if (pclErreur) {
        const CXYString<wchar_t> s = UTF8_To_CWString(pclMessage ? pclMessage->pszGetNomMessage() : "");
        pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_REPONSE, s.pszGet() ? s.pszGet() : L"");
    }
    return false;
}

xmlNodePtr pNoeud(INoeudXML* pi) { return pi ? static_cast<CXMLNoeudMosa*>(pi)->pstGetNoeud() : nullptr; }

// The first element child (the rpc response wrapper, whatever its name).
xmlNodePtr pPremierFils(xmlNodePtr p) {
    for (xmlNodePtr c = p ? p->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return c;
    return nullptr;
}

// The node object of a libxml2 node reached from another node's object.
INoeudXML* piInterface(INoeudXML* piOrigine, xmlNodePtr p) {
    return CXMLNoeudMosa::s_piGetInterface(static_cast<CXMLNoeudMosa*>(piOrigine), p, 0);
}

bool bCommencePar(const std::string& s, const char* psz) { return s.rfind(psz, 0) == 0; }
}  // namespace

std::string CReponseSOAP::s_sGetActionAttendue(const CWSADefaultActionPattern& st, const CEntreeSortieWSDL* pclSortie) {
    if (pclSortie && !pclSortie->sGetAction().empty()) return pclSortie->sGetAction();
    const char cDelimiteur = bCommencePar(st.sNamespace, "urn:") ? ':' : '/';
    std::string s = st.sNamespace;
    if (s.empty() || s.back() != cDelimiteur) s += cDelimiteur;
    return s + st.sPortType + cDelimiteur + st.sNomES;
}

bool CReponseSOAP::s_bInitialiseRetourMethode(INoeudXML* piCorps, INoeudXML* piHeader,
                                              const CEnveloppeOperationWSDL& clEnveloppe, int eStyleBinding,
                                              CParametreAppelWebService& clAppel, CWSADefaultActionPattern& stPattern,
                                              CXError* pclErreur) {
    CEnveloppeEntreeSortieWSDL* pclES = pclGetPremiereEnveloppeWSDL(clEnveloppe, CEntreeSortieWSDL::eES_SORTIE);
    if (!pclES) return true;
    const int eStyle = clEnveloppe.eGetStyle() != 0 ? clEnveloppe.eGetStyle() : eStyleBinding;
    INoeudXML* piNoeud = piCorps;
    INoeudXML* piWrapper = nullptr;
    if (eStyle == CBindingWSDL::eSTYLE_RPC) {
        xmlNodePtr p = pPremierFils(pNoeud(piCorps));
        piNoeud = piWrapper = p ? piInterface(piCorps, p) : nullptr;
    }
    const bool b = s_bInitialiseVariableRetourMethode(*pclES, piNoeud, piHeader, clAppel, stPattern, eStyle, pclErreur);
    if (piWrapper) piWrapper->ReleaseRef();
    return b;
}

bool CReponseSOAP::s_bInitialiseVariableRetourMethode(const CEnveloppeEntreeSortieWSDL& clES, INoeudXML* piNoeud,
                                                      INoeudXML* piHeader, CParametreAppelWebService& clAppel,
                                                      CWSADefaultActionPattern& stPattern, int eStyle,
                                                      CXError* pclErreur) {
    CMessageWSDL* pclMessage = clES.pclGetES() ? clES.pclGetES()->pclGetMessage() : nullptr;
    if (!pclMessage || !piNoeud) return bErreurReponse(pclErreur, pclMessage);
    if (pclMessage->nGetNbParties() > 0) {
        // The parts become schema-typed variables of the response object,
        // which are not carried yet; another module's caller reads them.
        IPortWSDL::ISoapOperationCaller* piAppelant = clAppel.piGetAppelant();
        if (!piAppelant) {
            if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_NON_DISPONIBLE);
            return false;
        }
        for (size_t i = 0; i < pclMessage->nGetNbParties(); ++i) {
            CPartieMessageWSDL* pclPartie = pclMessage->pclGetPartie(i);
            const bool bCorps = CCorpsRequeteSOAP::s_bIsPartMessageDansBody(clES, pclPartie->pszGetNomParametre());
            INoeudXML* piParent = bCorps ? piNoeud : piHeader;
            const std::string sNom =
                CCorpsRequeteSOAP::s_ExtraitNomBalise(*pclPartie, bCorps ? eStyle : CBindingWSDL::eSTYLE_DOCUMENT);
            INoeudXML* piElement = piParent ? piParent->piGetFilsParNom(sNom.c_str(), 0) : nullptr;
            if (!piElement) return bErreurReponse(pclErreur, pclMessage);
            const bool b = piAppelant->vbLitResultat(pclPartie, piElement, pclErreur);
            piElement->ReleaseRef();
            if (!b) return false;
        }
    }
    return piHeader ? s_bRecupereEnteteSoapReponse(clES, piHeader, stPattern, pclErreur) : true;
}

bool CReponseSOAP::s_bRecupereEnteteSoapReponse(const CEnveloppeEntreeSortieWSDL& clES, INoeudXML* piHeader,
                                                CWSADefaultActionPattern& stPattern, CXError* pclErreur) {
    if (!stPattern.bActif) return true;
    CEntreeSortieWSDL* pclSortie = clES.pclGetES();
    stPattern.sNomES = pclSortie ? pclSortie->sGetNom() : std::string();
    const std::string sAttendue = s_sGetActionAttendue(stPattern, pclSortie);
    xmlNodePtr pHeader = pNoeud(piHeader);
    if (!pHeader) return true;
    auto bDiffere = [&](const xmlChar* pv) {
        return pv && std::strcmp(reinterpret_cast<const char*>(pv), sAttendue.c_str()) != 0;
    };
    bool bFaux = false;
    if (xmlChar* pv = xmlGetNsProp(pHeader, BAD_CAST "Action", BAD_CAST kNS_WSA_WSDL)) {
        bFaux = bDiffere(pv);
        xmlFree(pv);
    }
    // The action also travels as a wsa:Action block of the header.
    for (xmlNodePtr c = pHeader->children; c && !bFaux; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(c->name), "Action") != 0 || !c->ns ||
            !c->ns->href || std::strcmp(reinterpret_cast<const char*>(c->ns->href), kNS_WSA) != 0)
            continue;
        xmlChar* pv = xmlNodeGetContent(c);
        std::string s = pv ? reinterpret_cast<const char*>(pv) : "";
        xmlFree(pv);
        const size_t d = s.find_first_not_of(" \t\r\n");
        const size_t f = s.find_last_not_of(" \t\r\n");
        s = d == std::string::npos ? std::string() : s.substr(d, f - d + 1);
        bFaux = s != sAttendue;
    }
    if (bFaux) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_ACTION_WSA);
        return false;
    }
    return true;
}
