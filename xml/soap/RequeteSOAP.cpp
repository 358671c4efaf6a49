/*
 * Builds the bytes of a SOAP request as a libxml2 tree and then serialises them. s_bGenereRequete
 * opens a skeleton envelope with an empty header, fills the header, adds the body, refuses text
 * that XML cannot carry, signs the chosen elements and dumps the document. The order matters: the
 * text check and the signatures need the finished content, and the dump must come last to include
 * the signatures. Helpers walk the tree to register namespace prefixes for XPath and to find
 * forbidden characters. A failure after the document is opened still releases the nodes and the
 * document.
 */
#include "xml/soap/RequeteSOAP.h"

#include <algorithm>

#include <libxml/tree.h>
#include <libxml/xmlstring.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstrConversion.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/CorpsRequeteSOAP.h"
#include "xml/soap/EnteteWSSOAP.h"
#include "xml/soap/ErreursSOAP.h"
#include "xml/soap/ReponseSOAP.h"
#include "xml/typesxsd/ConversionXSD.h"
#include "xml/signature/XMLSignatureManager.h"
#include "xml/signature/XMLSignatureMosa.h"
#include "xml/wsdl/RechercheModeleWSDL.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

// The namespace declarations of a subtree, registered for an XPath (the
// first of each prefix).
void EnregistreNamespaces(xmlXPathContextPtr pCtx, xmlNodePtr p) {
    // Goes through the siblings and, by recursion, their children, in document order. A prefix
    // already known is not replaced: if "a" is bound to one namespace on the envelope and to
    // another deeper down, an XPath using "a" means the envelope's. Declarations without a prefix
    // are left out, since XPath 1.0 has no name to reach them by.
    for (; p; p = p->next) {
        if (p->type != XML_ELEMENT_NODE) continue;
        for (xmlNsPtr pNs = p->nsDef; pNs; pNs = pNs->next)
            if (pNs->prefix && !xmlXPathNsLookup(pCtx, pNs->prefix)) xmlXPathRegisterNs(pCtx, pNs->prefix, pNs->href);
        EnregistreNamespaces(pCtx, p->children);
    }
}

bool bCaractereXML(int c) {
    // Tab, line feed and carriage return are the sole characters accepted below 0x20; the gaps
    // between the ranges drop the surrogates, U+FFFE and U+FFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the text's start before its first character that XML 1.0
// does not allow (a control character, U+FFFE, U+FFFF, a surrogate, a bad
// UTF-8 sequence), or -1 when it has none.
int nAvantCaractereInterdit(const xmlChar* psz) {
    const int nTotal = xmlStrlen(psz);
    for (int i = 0; i < nTotal;) {
        // n goes in as the number of bytes left and comes back as the length of the character
        // read, so the index moves by whole characters. For the bytes 61 62 01 63, the steps at 0
        // and 1 pass and the third returns 2. A forbidden first character returns 0, which is why
        // the caller tests for >= 0 and not for > 0.
        int n = nTotal - i;
        const int c = xmlGetUTF8Char(psz + i, &n);
        if (c < 0 || n <= 0 || !bCaractereXML(c)) return i;
        i += n;
    }
    return -1;
}

// The first text of the nodes and their subtrees (texts, CDATA sections,
// comments, attribute values) holding such a character, or null; *pnAvant
// gets the length of its sound start.
const xmlChar* pszTexteInterdit(xmlNodePtr p, int* pnAvant) {
    for (; p; p = p->next) {
        // The length is stored inside the condition, so *pnAvant has a meaning only when the
        // function returns a text; after a null result it may hold -1 or be untouched.
        if ((p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE || p->type == XML_COMMENT_NODE) &&
            p->content && (*pnAvant = nAvantCaractereInterdit(p->content)) >= 0)
            return p->content;
        if (p->type != XML_ELEMENT_NODE) continue;
        // libxml2 keeps an attribute's value as child text nodes, so the same function can read
        // it.
        for (xmlAttrPtr a = p->properties; a; a = a->next)
            if (const xmlChar* psz = pszTexteInterdit(a->children, pnAvant)) return psz;
        if (const xmlChar* psz = pszTexteInterdit(p->children, pnAvant)) return psz;
    }
    return nullptr;
}

}  // namespace

bool CRequeteSOAP::_bSigneElements(xmlNodePtr pEnveloppe, const std::vector<CCheminXPathASigner>& tab,
                                   CXError* pclErreur) {
    // Takes the envelope's first element child as the header without checking its name. This
    // relies on the skeleton, which places the header first, and on the body being added after it.
    // Without such a child there is nothing to sign and the result is true.
    xmlNodePtr pHeader = pEnveloppe ? xmlFirstElementChild(pEnveloppe) : nullptr;
    if (!pHeader) return true;
    for (const CCheminXPathASigner& cl : tab) {
        // The element's path in its own document, from the header's
        // children where the request copied it.
        xmlXPathContextPtr pCtx = xmlXPathNewContext(pHeader->doc);
        if (!pCtx) continue;
        EnregistreNamespaces(pCtx, pEnveloppe);
        // Relative paths start from the header, so a path such as "a:X" looks for its direct
        // children.
        pCtx->node = pHeader;
        // Evaluates the path and keeps the first entry of the node set; further matches are
        // ignored. An invalid path or an empty result leaves the node null, and the target is then
        // skipped.
        xmlXPathObjectPtr pRes = xmlXPathEvalExpression(BAD_CAST cl.sGetXPath().c_str(), pCtx);
        xmlNodePtr pNoeud = pRes && pRes->nodesetval && pRes->nodesetval->nodeNr > 0 ? pRes->nodesetval->nodeTab[0]
                                                                                       : nullptr;
        // Frees the result and its node set, but not the element found, which belongs to the
        // document.
        xmlXPathFreeObject(pRes);
        xmlXPathFreeContext(pCtx);
        // A target without its node or its signature is skipped.
        if (!pNoeud || pNoeud->type != XML_ELEMENT_NODE || !cl.pclGetSignature()) continue;
        // The first signature that fails ends the loop, and the caller then produces no message.
        if (!CXMLSignatureManager::Sign(cl.pclGetSignature(), pNoeud, pclErreur)) return false;
        xmlFreeNode(pNoeud);
    }
    return true;
}

bool CRequeteSOAP::s_bGenereRequete(const CBindingWSDL& clBinding, const COperationWSDL& clOperation,
                                    CParametreAppelWebService& clAppel, CKLBIN& clMessage, std::wstring& sSoapAction,
                                    CXError* pclErreur) {
    // Emptied first, so a failed call leaves no bytes from an earlier request. sSoapAction is
    // written only on success and otherwise keeps its value.
    clMessage = CKLBIN();
    CEnveloppeOperationWSDL* pclEnveloppe = pclTrouveEnveloppeOperationWSDL(clBinding, &clOperation);
    if (!pclEnveloppe) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_SANS_ENVELOPPE);
        return false;
    }
    // Only the SOAP 1.2 transport selects the 1.2 namespace; other values get the 1.1 one. The
    // prefix is SOAP-ENV in both cases, so the header and body names used further down hold for
    // either version.
    const bool b12 = clBinding.eGetTransport() == CBindingWSDL::eTRANSPORT_SOAP12;
    const std::string sSquelette =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") +
        (b12 ? kNS_ENVELOPPE_12 : kNS_ENVELOPPE_11) +
        "\" xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\""
        " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Header/></SOAP-ENV:Envelope>";
    auto* pclDoc = new CXMLDocumentMosa();
    // The details of a failed opening stay in this local error; the caller's error gets
    // kSOAP_ERR_AJOUT instead.
    CXError clLocale(&gstMyModuleInfo4);
    if (!pclDoc->bOuvreContenu(reinterpret_cast<const unsigned char*>(sSquelette.data()),
                               static_cast<unsigned>(sSquelette.size()), nullptr, nullptr, &clLocale, 0, nullptr)) {
        pclDoc->vRelease();
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_AJOUT);
        return false;
    }
    INoeudXML* piRacine = pclDoc->piGetRacine(0);
    // One decision, from the call's setting and the binding's flag, governs both the declaration
    // on the root and the blocks written later in the header.
    const bool bAddressing = clAppel.m_clWSAddressing.bActif(clBinding.m_bWSAddressing != 0);
    if (bAddressing && !CEnteteWSSOAP::s_bDeclareAddressing(xmlDocGetRootElement(pclDoc->pstGetDoc()))) {
        // This early return bypasses the releases at the end of the method, so it must release the
        // root and the document itself.
        if (piRacine) piRacine->ReleaseRef();
        pclDoc->vRelease();
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_AJOUT);
        return false;
    }
    // The client's headers to send (a copy of each one's element; one
    // without an element is left out), the input's header parts, then the
    // body.
    if (INoeudXML* piHeader = piRacine ? piRacine->piGetFilsParNom("SOAP-ENV:Header", 0) : nullptr) {
        xmlNodePtr pHeader = static_cast<CXMLNoeudMosa*>(piHeader)->pstGetNoeud();
        for (CEntiteXSD* pclEntete : clAppel.m_tabEntetesAEnvoyer) {
            CXMLNoeudMosa* pclNoeud = pclEntete ? pclEntete->pclGetNoeudXMLAssocie() : nullptr;
            xmlNodePtr pSource = pclNoeud ? pclNoeud->pstGetNoeud() : nullptr;
            if (pSource && pSource->type == XML_ELEMENT_NODE && pHeader) {
                // A deep copy made for this document: the client's element stays in its own tree
                // and can be sent again with another call.
                xmlNodePtr pCopie = xmlDocCopyNode(pSource, pclDoc->pstGetDoc(), 1);
                // Once attached, the copy belongs to the document and is freed with it; one that
                // cannot be attached is freed here. The namespaces are reconciled after the
                // attachment because declarations are searched for on the ancestors.
                if (pCopie && xmlAddChild(pHeader, pCopie))
                    xmlReconciliateNs(pclDoc->pstGetDoc(), pCopie);
                else if (pCopie)
                    xmlFreeNode(pCopie);
            }
            // Done outside the element test, so that the reference is also given back for a node
            // that is not an element.
            if (pclNoeud) pclNoeud->vRelease();
        }
        CEnveloppeEntreeSortieWSDL* pclES = pclGetPremiereEnveloppeWSDL(*pclEnveloppe, CEntreeSortieWSDL::eES_ENTREE);
        if (pclES) CCorpsRequeteSOAP::s_InitialiseEnteteSoap(piHeader, *pclES, &clOperation, clAppel);
        // Then the WS-Addressing blocks and the WS-Security header.
        if (bAddressing) {
            CWSADefaultActionPattern clPattern;
            clPattern.bActif = 1;
            clPattern.sNamespace = clBinding.sGetURI();
            if (clBinding.pclGetPortType()) clPattern.sPortType = clBinding.pclGetPortType()->sGetNom();
            if (pclES) clPattern.sNomES = pclES->sGetNom();
            std::string sAction;
            // Without an input, the explicit action is an empty text and the pattern's name stays
            // empty.
            clPattern.GetWSAActionPattern(sAction, pclES && pclES->pclGetES() ? pclES->pclGetES()->sGetAction().c_str() : "");
            CEnteteWSSOAP::s_InitialiseAddressing(pHeader, clAppel.m_clWSAddressing, clAppel.m_sAdresse, sAction);
        }
        // Runs whether or not WS-Addressing is active, and after its blocks, so they are already
        // in the header.
        CEnteteWSSOAP::s_InitialiseSecurity(pHeader, clAppel.m_clWSSecurity);
        piHeader->ReleaseRef();
    }
    INoeudXML* piCorps = nullptr;
    // False when the root is missing or the body cannot be added; the steps below each test bOk,
    // so control falls through to the common releases.
    bool bOk = piRacine && piRacine->vbNoeudAjouteFils("SOAP-ENV:Body", &piCorps) && piCorps;
    if (!bOk && pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_AJOUT);
    if (bOk)
        bOk = CCorpsRequeteSOAP::bInitialiseParametresMethode(piCorps, *pclEnveloppe, clBinding.eGetStyle(), clAppel,
                                                              CEntreeSortieWSDL::eES_ENTREE, pclErreur);
    // A value holding a character XML does not allow would make a request
    // no server can read: the call is refused with the value (up to that
    // character) instead.
    if (bOk) {
        int nAvant = 0;
        // Starts at the root, so the header's values are checked as well as the body's parameters.
        if (const xmlChar* psz = pszTexteInterdit(xmlDocGetRootElement(pclDoc->pstGetDoc()), &nAvant)) {
            // The error shows at most 64 bytes: a sound start of 200 is cut to 64, one of 5 is
            // shown whole, and 0 gives an empty text.
            const CXYString<wchar_t> sValeur = UTF8_To_CWString(reinterpret_cast<const char*>(psz), std::min(nAvant, 64));
            if (pclErreur)
                pclErreur->SetUserError(&gstMyModuleInfo4, kXSD_ERR_TEXTE_INVALIDE, sValeur.pszGet() ? sValeur.pszGet() : L"");
            bOk = false;
        }
    }
    // A null list means that no signature was asked for. Nothing after this step may alter the
    // tree, or the signed content would no longer match its signature.
    if (bOk && clAppel.m_ptabASigner)
        bOk = _bSigneElements(xmlDocGetRootElement(pclDoc->pstGetDoc()), *clAppel.m_ptabASigner, pclErreur);
    if (bOk) {
        xmlChar* p = nullptr;
        int n = 0;
        xmlDocDumpMemoryEnc(pclDoc->pstGetDoc(), &p, &n, "UTF-8");
        clMessage = CKLBIN(p, n);
        xmlFree(p);
        // The action is put between double quotes, as the SOAPAction header expects: urn:x becomes
        // "urn:x", and an empty action becomes a pair of quotes.
        sSoapAction = L"\"" + pclEnveloppe->sGetSoapAction() + L"\"";
    }
    // Success and later failures meet here; the node references are released before the document
    // they belong to.
    if (piCorps) piCorps->ReleaseRef();
    if (piRacine) piRacine->ReleaseRef();
    pclDoc->vRelease();
    return bOk;
}
