/*
 * Turns the bytes of a SOAP answer into the results of the call. s_bConvertiReponse parses them,
 * checks the envelope and sends a Fault to s_TraiteErreur; otherwise s_bInitialiseRetourMethode
 * picks the node that holds the parts and s_bInitialiseVariableRetourMethode reads them. Each part
 * goes either into the call's response object or to another module's caller. A
 * CWSADefaultActionPattern travels down the same path, filled in stages, and the expected
 * WS-Addressing action is built from it once the parts are read. s_RemplitCAnyRetourDefaut stands
 * apart: it gives a call empty parts in place of any already read.
 */
#include "xml/soap/ReponseSOAP.h"

#include <libxml/tree.h>

#include <strings.h>

#include <cstring>

#include "base/abi/INoeudXML.h"
#include "base/abi/ISoapOperationCaller.h"
#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/lang/StubsXML.h"
#include "xml/soap/CorpsRequeteSOAP.h"
#include "xml/soap/ErreursSOAP.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/ReponseWS.h"
#include "xml/soap/RequeteSOAP.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/wsdl/RechercheModeleWSDL.h"
#include "xml/mtom/MTOMAnalyser.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
// Returns false in every case, so that a caller can report and fail in one statement. The error's
// parameter is the message's name, or an empty text when there is no message; a null pclErreur
// only drops the report.
bool bErreurReponse(CXError* pclErreur, const CMessageWSDL* pclMessage) {
    if (pclErreur) {
        const CXYString<wchar_t> s = UTF8_To_CWString(pclMessage ? pclMessage->pszGetNomMessage() : "");
        pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_REPONSE, s.pszGet() ? s.pszGet() : L"");
    }
    return false;
}

// The static_cast is unchecked: every node interface given to this area must really be a
// CXMLNoeudMosa. Null passes through as null.
xmlNodePtr pNoeud(INoeudXML* pi) { return pi ? static_cast<CXMLNoeudMosa*>(pi)->pstGetNoeud() : nullptr; }

// The first element child (the rpc response wrapper, whatever its name).
xmlNodePtr pPremierFils(xmlNodePtr p) {
    // Whitespace between tags is a text node in libxml2, so the first child cannot simply be taken
    // as the wrapper.
    for (xmlNodePtr c = p ? p->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return c;
    return nullptr;
}

// The node object of a libxml2 node reached from another node's object.
INoeudXML* piInterface(INoeudXML* piOrigine, xmlNodePtr p) {
    // The callers below release the object returned here with ReleaseRef once they are done with
    // it.
    return CXMLNoeudMosa::s_piGetInterface(static_cast<CXMLNoeudMosa*>(piOrigine), p, 0);
}

// With a start position of 0, rfind can only match at index 0, which makes this a prefix test that
// does not scan the rest of the string.
bool bCommencePar(const std::string& s, const char* psz) { return s.rfind(psz, 0) == 0; }
}  // namespace

// Without an output the explicit action is null and the default one is built, so st.sNomES has to
// be set before this call.
std::string CReponseSOAP::s_sGetActionAttendue(const CWSADefaultActionPattern& st, const CEntreeSortieWSDL* pclSortie) {
    // The request's rule, applied to the output.
    std::string s;
    st.GetWSAActionPattern(s, pclSortie ? pclSortie->sGetAction().c_str() : nullptr);
    return s;
}

// A non-empty explicit action wins unchanged. Otherwise the action is namespace, port type and
// name joined by one delimiter: "urn:calc", "Port" and "AddResponse" give
// "urn:calc:Port:AddResponse", while "demo/", "Port" and "R" give "demo/Port/R". An empty
// namespace gives "/Port/R".
void CWSADefaultActionPattern::GetWSAActionPattern(std::string& sAction, const char* pszExplicite) const {
    if (pszExplicite && *pszExplicite) {
        sAction = pszExplicite;
        return;
    }
    // The first delimiter is left out only when the namespace already ends
    // with it (an empty namespace does not).
    const char cDelimiteur = bCommencePar(sNamespace, "urn:") ? ':' : '/';
    sAction = sNamespace;
    if (sAction.empty() || sAction.back() != cDelimiteur) sAction += cDelimiteur;
    sAction += sPortType;
    sAction += cDelimiteur;
    sAction += sNomES;
}

// Chooses the node under which the body parts are looked up: the Body itself, or for the rpc style
// its first child element. An operation without an output envelope succeeds at once, with neither
// the Body nor the header examined.
bool CReponseSOAP::s_bInitialiseRetourMethode(INoeudXML* piCorps, INoeudXML* piHeader,
                                              const CEnveloppeOperationWSDL& clEnveloppe, int eStyleBinding,
                                              CParametreAppelWebService& clAppel, CWSADefaultActionPattern& stPattern,
                                              CXError* pclErreur) {
    CEnveloppeEntreeSortieWSDL* pclES = pclGetPremiereEnveloppeWSDL(clEnveloppe, CEntreeSortieWSDL::eES_SORTIE);
    if (!pclES) return true;
    // A style of 0 on the operation means that it sets none, and the binding's style then applies.
    const int eStyle = clEnveloppe.eGetStyle() != 0 ? clEnveloppe.eGetStyle() : eStyleBinding;
    INoeudXML* piNoeud = piCorps;
    INoeudXML* piWrapper = nullptr;
    if (eStyle == CBindingWSDL::eSTYLE_RPC) {
        xmlNodePtr p = pPremierFils(pNoeud(piCorps));
        // An rpc Body without any element leaves piNoeud null, which the next method reports as an
        // error, even for a message without parts.
        piNoeud = piWrapper = p ? piInterface(piCorps, p) : nullptr;
    }
    const bool b = s_bInitialiseVariableRetourMethode(*pclES, piNoeud, piHeader, clAppel, stPattern, eStyle, pclErreur);
    // Only the wrapper's object was obtained here; piCorps stays the caller's to release.
    if (piWrapper) piWrapper->ReleaseRef();
    return b;
}

// Reads the parts in the message's order and stops at the first one that is missing or refused.
// Parts added before that stay in the response object. The header is examined only once all the
// parts are read.
bool CReponseSOAP::s_bInitialiseVariableRetourMethode(const CEnveloppeEntreeSortieWSDL& clES, INoeudXML* piNoeud,
                                                      INoeudXML* piHeader, CParametreAppelWebService& clAppel,
                                                      CWSADefaultActionPattern& stPattern, int eStyle,
                                                      CXError* pclErreur) {
    CMessageWSDL* pclMessage = clES.pclGetES() ? clES.pclGetES()->pclGetMessage() : nullptr;
    if (!pclMessage || !piNoeud) return bErreurReponse(pclErreur, pclMessage);
    if (pclMessage->nGetNbParties() > 0) {
        // The parts become schema-typed variables of the response object,
        // or are handed to another module's caller.
        IPortWSDL::ISoapOperationCaller* piAppelant = clAppel.piGetAppelant();
        // From here on exactly one of piAppelant and pclReponse is set, and the loop relies on
        // this to choose where a part goes. The reference obtained on the response is given back
        // after the loop, on failure too.
        CReponseWS* pclReponse = piAppelant ? nullptr : clAppel.pclGetOrCreateWSReponse(pclErreur);
        if (!piAppelant && !pclReponse) return false;
        bool bOk = true;
        for (size_t i = 0; bOk && i < pclMessage->nGetNbParties(); ++i) {
            CPartieMessageWSDL* pclPartie = pclMessage->pclGetPartie(i);
            // A part bound outside the body is searched in the SOAP header, and its tag name is
            // then worked out as for the document style, whatever the style of the operation.
            const bool bCorps = CCorpsRequeteSOAP::s_bIsPartMessageDansBody(clES, pclPartie->pszGetNomParametre());
            INoeudXML* piParent = bCorps ? piNoeud : piHeader;
            const std::string sNom =
                CCorpsRequeteSOAP::s_ExtraitNomBalise(*pclPartie, bCorps ? eStyle : CBindingWSDL::eSTYLE_DOCUMENT);
            // An answer without a header gives a null parent for a header part, which ends in the
            // same error as a missing element.
            INoeudXML* piElement = piParent ? piParent->piGetFilsParNom(sNom.c_str(), 0) : nullptr;
            if (!piElement) {
                bOk = bErreurReponse(pclErreur, pclMessage);
                break;
            }
            if (pclReponse) {
                // A variable bound to the element of the answer's document.
                auto* pclValeur = new CEntiteXSD();
                pclValeur->bInitialise(pclPartie->piGetParticule(), static_cast<CXMLNoeudMosa*>(piElement));
                pclValeur->SetAccesSousEntiteUnique(true);
                if (clAppel.m_pclAnalyseurMTOM) clAppel.m_pclAnalyseurMTOM->AssocieValeur(pclValeur->piGetEntite());
                pclReponse->AjoutePartie(pclValeur, pclPartie->pszGetNomParametre());
                // Gives up the local reference once the part has been handed to the response;
                // pclValeur must not be used after this.
                pclValeur->vRelease();
            } else {
                bOk = piAppelant->vbLitResultat(pclPartie, piElement, pclErreur);
            }
            piElement->ReleaseRef();
        }
        if (pclReponse) pclReponse->vRelease();
        if (!bOk) return false;
    }
    // Without a header neither the action check nor the collection of header entries takes place,
    // and the answer is accepted.
    if (!piHeader) return true;
    // The action is checked before the header entries are collected, so an answer with the wrong
    // action adds none of them to the call.
    if (!s_bRecupereEnteteSoapReponse(clES, piHeader, stPattern, pclErreur)) return false;
    s_RecupereEntetesAutresMessages(clES, piHeader, clAppel);
    return true;
}

// Collects the declared headers whose index is negative; the others are passed over here. Unlike a
// missing part, a missing header element is no error and is just skipped. piHeader must not be
// null, which the only call here has checked.
void CReponseSOAP::s_RecupereEntetesAutresMessages(const CEnveloppeEntreeSortieWSDL& clES, INoeudXML* piHeader,
                                                   CParametreAppelWebService& clAppel) {
    for (CEnveloppeHeaderWSDL* pclHeader : clES.tabHeaders()) {
        CPartieMessageWSDL* pclPartie = pclHeader->pclGetPartieMessage();
        if (!pclPartie || pclHeader->nGetIndice() >= 0) continue;
        const std::string sNom = CCorpsRequeteSOAP::s_ExtraitNomBalise(*pclPartie, CBindingWSDL::eSTYLE_DOCUMENT);
        INoeudXML* piElement = piHeader->piGetFilsParNom(sNom.c_str(), 0);
        if (!piElement) continue;
        auto* pclValeur = new CEntiteXSD();
        pclValeur->bInitialise(pclPartie->piGetParticule(), static_cast<CXMLNoeudMosa*>(piElement));
        clAppel.AjouteEnteteReponse(pclValeur);
        pclValeur->vRelease();
        piElement->ReleaseRef();
    }
}

// Gives the response object one empty value for each part of the output message, so the
// application finds the parts under their names after a failed call. It reports nothing: a missing
// envelope, message or response object, or a message without parts, just ends it.
void CReponseSOAP::s_RemplitCAnyRetourDefaut(const CBindingWSDL& clBinding, const COperationWSDL& clOperation,
                                             CParametreAppelWebService& clAppel) {
    CEnveloppeOperationWSDL* pclEnveloppe = pclTrouveEnveloppeOperationWSDL(clBinding, &clOperation);
    CEnveloppeEntreeSortieWSDL* pclES =
        pclEnveloppe ? pclGetPremiereEnveloppeWSDL(*pclEnveloppe, CEntreeSortieWSDL::eES_SORTIE) : nullptr;
    CMessageWSDL* pclMessage = pclES && pclES->pclGetES() ? pclES->pclGetES()->pclGetMessage() : nullptr;
    if (!pclMessage || pclMessage->nGetNbParties() == 0) return;
    // The errors of making the response object are dropped: the call's own
    // error is the one the application sees.
    CXError clLocale(&gstMyModuleInfo4);
    CReponseWS* pclReponse = clAppel.pclGetOrCreateWSReponse(&clLocale);
    if (!pclReponse) return;
    // Parts read before the failure give way to the empty ones.
    pclReponse->VideParties();
    for (size_t i = 0; i < pclMessage->nGetNbParties(); ++i) {
        CPartieMessageWSDL* pclPartie = pclMessage->pclGetPartie(i);
        auto* pclValeur = new CEntiteXSD();
        // The null node gives a value typed by the part's particle but bound to no element.
        pclValeur->bInitialise(pclPartie->piGetParticule(), nullptr);
        pclValeur->SetAccesSousEntiteUnique(true);
        pclReponse->AjoutePartie(pclValeur, pclPartie->pszGetNomParametre());
        pclValeur->vRelease();
    }
    pclReponse->vRelease();
}

// Compares the action carried by the header with the expected one. Only an action that is present
// and different fails: a header that carries none is accepted, and so is everything when the
// pattern is inactive.
bool CReponseSOAP::s_bRecupereEnteteSoapReponse(const CEnveloppeEntreeSortieWSDL& clES, INoeudXML* piHeader,
                                                CWSADefaultActionPattern& stPattern, CXError* pclErreur) {
    if (!stPattern.bActif) return true;
    CEntreeSortieWSDL* pclSortie = clES.pclGetES();
    // The pattern arrives without the output's name. It must be filled in before the next line,
    // which builds the default action from it.
    stPattern.sNomES = pclSortie ? pclSortie->sGetNom() : std::string();
    const std::string sAttendue = s_sGetActionAttendue(stPattern, pclSortie);
    xmlNodePtr pHeader = pNoeud(piHeader);
    if (!pHeader) return true;
    // A null value means that the attribute is absent, which does not count as a difference.
    auto bDiffere = [&](const xmlChar* pv) {
        return pv && std::strcmp(reinterpret_cast<const char*>(pv), sAttendue.c_str()) != 0;
    };
    bool bFaux = false;
    // xmlGetNsProp returns a copy that the caller owns, hence the xmlFree after the comparison.
    if (xmlChar* pv = xmlGetNsProp(pHeader, BAD_CAST "Action", BAD_CAST kNS_WSA_WSDL)) {
        bFaux = bDiffere(pv);
        xmlFree(pv);
    }
    // The action also travels as a wsa:Action block of the header.
    for (xmlNodePtr c = pHeader->children; c && !bFaux; c = c->next) {
        // Name and namespace must both match, so an element called Action from another vocabulary
        // is ignored. The loop goes on after a block that matches, so a second, different one
        // still fails.
        if (c->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(c->name), "Action") != 0 || !c->ns ||
            !c->ns->href || std::strcmp(reinterpret_cast<const char*>(c->ns->href), kNS_WSA) != 0)
            continue;
        xmlChar* pv = xmlNodeGetContent(c);
        std::string s = pv ? reinterpret_cast<const char*>(pv) : "";
        xmlFree(pv);
        // Trims the whitespace around the text: for "\n urn:a ", d is 2 and f is 6, so 5
        // characters are kept. A blank text has no first character to keep and becomes empty;
        // calling substr with npos would throw.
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

namespace {
// The first element child whose local name is that one (exact), or null.
xmlNodePtr pFilsLocal(xmlNodePtr p, const char* pszNom) {
    for (xmlNodePtr c = p ? p->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(c->name), pszNom) == 0) return c;
    return nullptr;
}

// The text of the node with that of all its descendants, without their tags. A null node gives an
// empty string, so lookups of optional elements can be chained without tests, and AjouteLigne then
// adds nothing.
std::string sContenu(xmlNodePtr p) {
    if (!p) return std::string();
    xmlChar* pv = xmlNodeGetContent(p);
    std::string s = pv ? reinterpret_cast<const char*>(pv) : "";
    xmlFree(pv);
    return s;
}

// The text after the first colon (a qualified code), else the whole text.
std::string sApresDeuxPoints(const std::string& s) {
    // "soap:Client" gives "Client"; with several colons only the first counts, so "a:b:c" gives
    // "b:c".
    const size_t n = s.find(':');
    return n == std::string::npos ? s : s.substr(n + 1);
}

// One line: the module's message nMessage with the piece as its parameter;
// nothing for an empty piece.
void AjouteLigne(std::wstring& sTexte, unsigned nMessage, const std::string& sPiece) {
    if (sPiece.empty()) return;
    const CXYString<wchar_t> sw = UTF8_To_CWString(sPiece.c_str());
    const std::wstring sValeur = sw.pszGet() ? sw.pszGet() : L"";
    CXYString<wchar_t> sFormat;
    // The bare value is the fallback when the message cannot be loaded, so the piece is still
    // shown.
    std::wstring sLigne = sValeur;
    if (DLLRES_bLoadString(&gstMyModuleInfo4, nMessage, &sFormat, 0) && sFormat.pszGet()) {
        sLigne = sFormat.pszGet();
        // Only the first %s is replaced, by plain text substitution and not by a formatting call,
        // so percent signs inside a server's text stay as they are.
        const size_t n = sLigne.find(L"%s");
        if (n != std::wstring::npos) sLigne.replace(n, 2, sValeur);
    }
    // The separator goes in front of a line only when text precedes it, so skipped pieces leave no
    // blank lines.
    if (!sTexte.empty()) sTexte += L"\n";
    sTexte += sLigne;
}

bool bErreurEnveloppe(CXError* pclErreur, const wchar_t* pszTexte) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_ENVELOPPE_REPONSE, pszTexte);
    return false;
}
}  // namespace

// Binds every header element that the description declares to a typed value and keeps it in the
// call, in document order. Elements unknown to the description are passed over without an error.
void CReponseSOAP::s_RecupereEntetesSoap(INoeudXML* piHeader, const COperationWSDL& clOperation,
                                         CParametreAppelWebService& clAppel) {
    CDocumentWSDL* pclWSDL = clOperation.pclGetDocument();
    xmlNodePtr pHeader = pNoeud(piHeader);
    if (!pclWSDL || !pHeader) return;
    for (xmlNodePtr c = pHeader->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        // An element without a namespace is looked up with an empty URI.
        const char* pszURI = c->ns && c->ns->href ? reinterpret_cast<const char*>(c->ns->href) : "";
        IElementXSD* piElement = pclWSDL->piTrouveElement(reinterpret_cast<const char*>(c->name), pszURI, 0);
        if (!piElement) continue;
        CXMLNoeudMosa* pclNoeud = CXMLNoeudMosa::s_piGetInterface(static_cast<CXMLNoeudMosa*>(piHeader), c, 0);
        auto* pclEntete = new CEntiteXSD();
        // On success the reference created by new passes to m_tabEntetesRecues; on failure it is
        // released here. The node's object and the element's declaration are released in both
        // cases.
        if (pclNoeud && pclEntete->bInitialise(piElement, pclNoeud))
            clAppel.m_tabEntetesRecues.push_back(pclEntete);
        else
            pclEntete->vRelease();
        if (pclNoeud) pclNoeud->vRelease();
        piElement->ReleaseRef();
    }
}

// Builds two texts from the fault: the reason and codes for the user, the node or actor, role and
// detail for the system message. Children are found by local name alone, so the server's prefixes
// do not matter. Pieces that are absent simply leave no line.
void CReponseSOAP::s_TraiteErreur(INoeudXML* piFault, CXError* pclErreur) {
    xmlNodePtr pFault = pNoeud(piFault);
    if (!pFault || !pclErreur) return;
    std::wstring sTexte;
    std::wstring sSysteme;
    // The version is taken from the namespace of the Fault element itself; any other namespace, or
    // none, is read with the SOAP 1.1 names.
    const bool b12 = pFault->ns && pFault->ns->href &&
                     std::strcmp(reinterpret_cast<const char*>(pFault->ns->href), CRequeteSOAP::kNS_ENVELOPPE_12) == 0;
    if (b12) {
        xmlNodePtr pCode = pFilsLocal(pFault, "Code");
        const std::string sCode = sApresDeuxPoints(sContenu(pFilsLocal(pCode, "Value")));
        const std::string sSousCode = sContenu(pFilsLocal(pFilsLocal(pCode, "Subcode"), "Value"));
        AjouteLigne(sTexte, 7464, sContenu(pFilsLocal(pFilsLocal(pFault, "Reason"), "Text")));
        // Code and subcode are each formatted in a string of their own because AjouteLigne would
        // put a line break between them; here they share one line, separated by a comma. The code
        // loses its prefix, the subcode keeps it.
        std::wstring sCodes;
        AjouteLigne(sCodes, 7467, sCode);
        std::wstring sSous;
        AjouteLigne(sSous, 7463, sSousCode);
        if (!sCodes.empty() && !sSous.empty()) sCodes += L", ";
        sCodes += sSous;
        if (!sCodes.empty()) sTexte += (sTexte.empty() ? L"" : L"\n") + sCodes;
        AjouteLigne(sSysteme, 7465, sContenu(pFilsLocal(pFault, "Node")));
        AjouteLigne(sSysteme, 7466, sContenu(pFilsLocal(pFault, "Role")));
        std::string sDetail;
        if (xmlNodePtr pDetail = pFilsLocal(pFault, "Detail")) {
            // Each child element of Detail is written out as markup, one after the other, so its
            // structure stays readable. Text placed directly in Detail is left out. The 1.1 branch
            // takes the plain text of its detail instead.
            for (xmlNodePtr c = pDetail->children; c; c = c->next) {
                if (c->type != XML_ELEMENT_NODE) continue;
                xmlBufferPtr pBuf = xmlBufferCreate();
                xmlNodeDump(pBuf, c->doc, c, 0, 0);
                if (!sDetail.empty()) sDetail += "\n";
                // The content belongs to the buffer, so it is copied before the buffer is freed.
                sDetail += reinterpret_cast<const char*>(xmlBufferContent(pBuf));
                xmlBufferFree(pBuf);
            }
        }
        AjouteLigne(sSysteme, 6514, sDetail);
    } else {
        AjouteLigne(sTexte, 7467, sApresDeuxPoints(sContenu(pFilsLocal(pFault, "faultcode"))));
        AjouteLigne(sTexte, 7462, sContenu(pFilsLocal(pFault, "faultstring")));
        AjouteLigne(sSysteme, 6513, sContenu(pFilsLocal(pFault, "faultactor")));
        AjouteLigne(sSysteme, 6514, sContenu(pFilsLocal(pFault, "detail")));
    }
    // The fault error is set even when no piece was found, with an empty text; the system message
    // is touched only when there is something to put in it.
    pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_FAULT, sTexte.c_str());
    if (!sSysteme.empty()) pclErreur->SetSystemErrorMessage(sSysteme.c_str());
}

// Returns true only when the output was read and its action accepted. A Fault in the Body counts
// as a failure whose content goes into pclErreur. The binding and the operation's envelope are
// checked first, before anything is kept or parsed.
bool CReponseSOAP::s_bConvertiReponse(const CBindingWSDL& clBinding, const COperationWSDL& clOperation,
                                      const void* pOctets, int nTaille, CParametreAppelWebService& clAppel,
                                      CXError* pclErreur, const char* pszCharset) {
    if (clBinding.eGetTransport() != CBindingWSDL::eTRANSPORT_SOAP11 &&
        clBinding.eGetTransport() != CBindingWSDL::eTRANSPORT_SOAP12) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_BINDING_HTTP);
        return false;
    }
    CEnveloppeOperationWSDL* pclEnveloppe = pclTrouveEnveloppeOperationWSDL(clBinding, &clOperation);
    if (!pclEnveloppe) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_SANS_ENVELOPPE);
        return false;
    }
    // The application's response object keeps the answer's bytes, also
    // those that cannot be read.
    if (!clAppel.piGetAppelant() && pOctets && nTaille > 0) {
        // The local error keeps a failure to create the response object from ending the conversion
        // or showing up in the call's error.
        CXError clLocale(&gstMyModuleInfo4);
        if (CReponseWS* pclReponse = clAppel.pclGetOrCreateWSReponse(&clLocale)) {
            CKLBIN clOctets;
            clOctets.nAssign(static_cast<const unsigned char*>(pOctets), nTaille, 0);
            pclReponse->SetSourceXML(clOctets);
            pclReponse->vRelease();
        }
    }
    // This reference is released on both ways out: right after a failed read, and at the end of
    // the method.
    auto* pclDoc = new CXMLDocumentMosa();
    CXError clLecture(&gstMyModuleInfo4);
    if (!pOctets || nTaille <= 0 ||
        !pclDoc->bOuvreContenu(static_cast<const unsigned char*>(pOctets), static_cast<unsigned>(nTaille), nullptr,
                               nullptr, &clLecture, 0, pszCharset && *pszCharset ? pszCharset : nullptr)) {
        pclDoc->vRelease();
        // The reader's own message becomes the parameter of the envelope error, and its system
        // message is carried over as it is.
        const wchar_t* psz = clLecture.pszGetUserMessage();
        bErreurEnveloppe(pclErreur, psz ? psz : L"");
        if (pclErreur && clLecture.pszGetSystemErrorMessage())
            pclErreur->SetSystemErrorMessage(clLecture.pszGetSystemErrorMessage());
        return false;
    }
    bool bOk = false;
    xmlDocPtr pDoc = pclDoc->pstGetDoc();
    xmlNodePtr pRacine = pDoc ? xmlDocGetRootElement(pDoc) : nullptr;
    // SOAP does not allow a document type declaration in a message, so an answer with one is
    // refused before its root is looked at.
    if (pDoc && (pDoc->intSubset || pDoc->extSubset)) {
        bErreurEnveloppe(pclErreur, L"DTD");
    } else if (!pRacine || strcasecmp(reinterpret_cast<const char*>(pRacine->name), "Envelope") != 0) {
        std::wstring s;
        // Starting from an empty string, AjouteLigne yields just the module's message with the
        // name of the missing element in it.
        AjouteLigne(s, 6333, "Envelope");
        bErreurEnveloppe(pclErreur, s.c_str());
    } else if (xmlNodePtr pCorps = pFilsLocal(pRacine, "Body"); !pCorps) {
        std::wstring s;
        AjouteLigne(s, 6333, "Body");
        bErreurEnveloppe(pclErreur, s.c_str());
    } else {
        INoeudXML* piRacine = pclDoc->piGetRacine(0);
        // pCorps was declared in the condition of the branch above and is still in scope here,
        // where it cannot be null.
        INoeudXML* piCorps = piInterface(piRacine, pCorps);
        if (xmlNodePtr pFault = pFilsLocal(pCorps, "Fault")) {
            INoeudXML* piFault = piInterface(piRacine, pFault);
            // bOk stays false after a fault, and the header of such an answer is not read.
            s_TraiteErreur(piFault, pclErreur);
            piFault->ReleaseRef();
        } else {
            xmlNodePtr pHeader = pFilsLocal(pRacine, "Header");
            INoeudXML* piHeader = pHeader ? piInterface(piRacine, pHeader) : nullptr;
            // The pattern gets everything but the output's name, which
            // s_bRecupereEnteteSoapReponse adds once the output is known.
            CWSADefaultActionPattern st;
            st.bActif = clBinding.m_bWSAddressing;
            st.sNamespace = clBinding.sGetURI();
            st.sPortType = clBinding.pclGetPortType() ? clBinding.pclGetPortType()->sGetNom() : std::string();
            bOk = s_bInitialiseRetourMethode(piCorps, piHeader, *pclEnveloppe, clBinding.eGetStyle(), clAppel, st,
                                             pclErreur);
            // Header entries are collected only from an answer that was accepted, so a failed call
            // receives none from this step.
            if (bOk && piHeader) s_RecupereEntetesSoap(piHeader, clOperation, clAppel);
            if (piHeader) piHeader->ReleaseRef();
        }
        // The node objects are given back before the document they were reached from.
        piCorps->ReleaseRef();
        piRacine->ReleaseRef();
    }
    pclDoc->vRelease();
    return bOk;
}
