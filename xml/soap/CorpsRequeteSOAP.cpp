/*
 * Fills the body and header of a SOAP request from a service description and the values of a call.
 * Body filling settles the effective style, adds the operation's wrapper element for rpc, then
 * hands each message part to a serialiser, which takes its value either from the caller object or
 * by position from the value list. A message with a single part and simple parameters takes its
 * own path, where the values may stand for the members of one element. Header entries are filled
 * separately, and their failures do not stop the request. The methods are static and keep no state
 * between calls; the reference counts of the nodes they obtain must be balanced on each exit.
 */
#include "xml/soap/CorpsRequeteSOAP.h"

#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>

#include "base/abi/INamespaceXML.h"
#include "base/dates/DateTimeBase.h"
#include "base/ids/KVGUID.h"
#include "base/abi/INoeudXML.h"
#include "base/abi/IParticuleXSD.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "xml/lang/StubsXML.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/soap/ErreursSOAP.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/SerialiseUnParametreWSDL.h"
#include "xml/soap/detail/OutilsSOAP.h"
#include "xml/typesxsd/ValideurContrainteXSD.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/wsdl/RechercheModeleWSDL.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

// The search starts at the root of the description, so only declarations on the root element
// itself count. A URI declared deeper, or bound there as the default namespace, leaves the prefix
// empty and a null prefix is passed on.
bool CCorpsRequeteSOAP::_bDeclareNamespaceOperation(INoeudXML* piWrapper, const COperationWSDL& clOperation) {
    const std::string& sURI = clOperation.sGetURI();
    std::string sPrefixe;
    if (CDocumentWSDL* pclDocument = clOperation.pclGetDocument()) {
        xmlDocPtr pDoc = pclDocument->rclGetDocumentXML().pstGetDoc();
        xmlNodePtr pRacine = pDoc ? xmlDocGetRootElement(pDoc) : nullptr;
        xmlNsPtr pNs = pRacine ? xmlSearchNsByHref(pDoc, pRacine, BAD_CAST sURI.c_str()) : nullptr;
        if (pNs && pNs->prefix) sPrefixe = reinterpret_cast<const char*>(pNs->prefix);
    }
    if (!piWrapper->bDeclareNamespace(sPrefixe.empty() ? nullptr : sPrefixe.c_str(), sURI.c_str(), nullptr)) return false;
    // The declaration just made on the wrapper is the one in scope for it.
    INamespaceXML* piNs = piWrapper->piGetNamespaceParURI(sURI.c_str());
    if (!piNs) return false;
    const bool b = piWrapper->bSetNamespace(piNs);
    // The lookup hands out a reference, so it is released whether or not the namespace could be
    // set.
    piNs->ReleaseRef();
    return b;
}

std::string CCorpsRequeteSOAP::s_ExtraitNomBalise(const CPartieMessageWSDL& clPartie, int eStyle) {
    IParticuleXSD* pi = clPartie.piGetParticule();
    // A nameless element falls through to the part's name, as does a part described by a type
    // rather than an element.
    if (eStyle != CBindingWSDL::eSTYLE_RPC && pi && pi->eGetType() == eXSD_ELEMENT) {
        const char* psz = CValideurContrainteXSD::s_pszGetNomNoeud(pi, 1);
        if (psz) return psz;
    }
    return clPartie.pszGetNomParametre();
}

bool CCorpsRequeteSOAP::s_bIsPartMessageDansBody(const CEnveloppeEntreeSortieWSDL& clES, const char* pszNom) {
    if (clES.sGetParties().empty() || !pszNom || !*pszNom) return true;
    return bPartieSelectionneeWSDL(clES.sGetParties(), pszNom);
}

bool CCorpsRequeteSOAP::s_bEstParticuleTypeSimple(IParticuleXSD* pi) {
    if (!pi) return false;
    const int e = pi->eGetType();
    if (e == eXSD_TYPE_PREDEFINI || e == eXSD_TYPE_SIMPLE) return true;
    if (e != eXSD_ELEMENT) return false;
    // Only an element leads to a second look, at its own type. That type comes with a reference,
    // hence the result is computed before the release.
    ITypeXSD* piType = static_cast<IElementXSD*>(pi)->piGetType();
    const bool b = piType && (piType->eGetType() == eXSD_TYPE_PREDEFINI || piType->eGetType() == eXSD_TYPE_SIMPLE);
    if (piType) piType->ReleaseRef();
    return b;
}

bool CCorpsRequeteSOAP::bInitialiseParametresMethode(INoeudXML* piCorps, const CEnveloppeOperationWSDL& clEnveloppe,
                                                     int eStyleBinding, CParametreAppelWebService& clAppel,
                                                     CEntreeSortieWSDL::eTypeEntreeSortie eType, CXError* pclErreur) {
    CEnveloppeEntreeSortieWSDL* pclES = pclGetPremiereEnveloppeWSDL(clEnveloppe, eType);
    // A style of 0 on the operation means it sets none, and the binding's style applies; any other
    // value on the operation wins over the binding.
    const int eStyle = clEnveloppe.eGetStyle() != 0 ? clEnveloppe.eGetStyle() : eStyleBinding;
    INoeudXML* piParent = piCorps;
    // Stays null outside rpc, where the parts go directly under the body. Once created it holds a
    // reference that both the failure exit and the final one must give back.
    INoeudXML* piWrapper = nullptr;
    if (eStyle == CBindingWSDL::eSTYLE_RPC) {
        COperationWSDL* pclOperation = clEnveloppe.pclGetOperation();
        const char* pszNom = pclOperation ? pclOperation->pszGetNomOperation() : clEnveloppe.sGetNom().c_str();
        if (!piCorps || !piCorps->vbNoeudAjouteFils(pszNom, &piWrapper) || !piWrapper) return bErreurAjout(pclErreur);
        const bool bEncode = pclES && pclES->eGetUse() == CEnveloppeEntreeSortieWSDL::eUSE_ENCODED;
        bool bOk = true;
        std::string sPrefixe;
        const bool bAvecNS = pclES && !pclES->sGetNamespace().empty();
        if (bAvecNS) {
            // A namespace already in scope is reused with its prefix; a unique prefix is generated
            // only when the URI is not yet declared.
            INamespaceXML* piNs = piWrapper->piGetNamespaceParURI(pclES->sGetNamespace().c_str());
            if (!piNs) {
                CXYString<char> sGenere;
                piWrapper->vGenerePrefixeNamespaceUnique(bEncode ? "NSEncode%d" : "ns%d", &sGenere);
                bOk = piWrapper->bDeclareNamespace(sGenere.pszGet(), pclES->sGetNamespace().c_str(), nullptr);
                if (bOk) piNs = piWrapper->piGetNamespaceParURI(pclES->sGetNamespace().c_str());
            }
            // A namespace that still cannot be found after a successful declaration counts as a
            // failure, because the wrapper would otherwise stay unqualified.
            if (bOk && piNs) bOk = piWrapper->bSetNamespace(piNs);
            if (piNs) piNs->ReleaseRef();
            else bOk = false;
        }
        // The prefix is written literally, so the finished envelope must bind SOAP-ENV for this
        // attribute to be valid.
        if (bOk && bEncode) bOk = piWrapper->vbSetAttribut("SOAP-ENV:encodingStyle", pclES->sGetEncodingStyle().c_str());
        // Literal without a body namespace: the operation's own namespace,
        // with the prefix it has in the description.
        if (bOk && (!pclES || (!bEncode && !bAvecNS)) && pclOperation && pclOperation->bAvecNS() &&
            !pclOperation->sGetURI().empty())
            bOk = _bDeclareNamespaceOperation(piWrapper, *pclOperation);
        if (!bOk) {
            piWrapper->ReleaseRef();
            return bErreurAjout(pclErreur);
        }
        piParent = piWrapper;
    }
    // Without an input or output of the requested kind there are no parts to write and the call
    // succeeds: rpc leaves an empty wrapper, other styles leave the body as it was.
    const bool bOk = pclES ? bInitialiseParametresAppelMethode(*pclES, piParent, clAppel, eStyle, pclErreur) : true;
    // Released only now because piParent borrows this pointer while the parts are written.
    if (piWrapper) piWrapper->ReleaseRef();
    return bOk;
}

bool CCorpsRequeteSOAP::bInitialiseParametresAppelMethode(const CEnveloppeEntreeSortieWSDL& clES, INoeudXML* piParent,
                                                          CParametreAppelWebService& clAppel, int eStyle,
                                                          CXError* pclErreur) {
    // A missing message is an error, whereas a message with zero parts is a valid empty request
    // and returns true below.
    CMessageWSDL* pclMessage = clES.pclGetES() ? clES.pclGetES()->pclGetMessage() : nullptr;
    if (!pclMessage) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_MESSAGE, L"");
        return false;
    }
    // Both conditions are needed: rpc with encoded use, or document style with literal use, gives
    // false.
    const bool bDequalifie = clES.eGetUse() == CEnveloppeEntreeSortieWSDL::eUSE_LITERAL && eStyle == CBindingWSDL::eSTYLE_RPC;
    if (pclMessage->nGetNbParties() == 0) return true;
    if (pclMessage->nGetNbParties() == 1 && clAppel.bParametresSimples())
        return _bSerialiseParametresTypesSimples(clES, *pclMessage, eStyle, bDequalifie, piParent, clAppel, pclErreur);
    // The accessors of rpc go into the body namespace (then unqualified for
    // the literal use); document parts are elements that name their own.
    const char* pszURI = eStyle == CBindingWSDL::eSTYLE_RPC && !clES.sGetNamespace().empty()
                             ? clES.sGetNamespace().c_str()
                             : nullptr;
    // The index counts all parts, including those left out of the body. With three parts of which
    // the second is excluded, the values used are 0 and 2, so the value list must keep a place for
    // the excluded part.
    for (size_t i = 0; i < pclMessage->nGetNbParties(); ++i) {
        CPartieMessageWSDL* pclPartie = pclMessage->pclGetPartie(i);
        if (!s_bIsPartMessageDansBody(clES, pclPartie->pszGetNomParametre())) continue;
        const std::string sNom = s_ExtraitNomBalise(*pclPartie, eStyle);
        CSerialiseUnParametreWSDL cl(pclPartie->piGetParticule(), sNom.c_str(), pszURI, bDequalifie, clAppel,
                                     clES.eGetUse());
        // When a caller object is present it supplies the values, and the positional list is not
        // consulted.
        if (clAppel.piGetAppelant()) {
            if (!cl.bSerialiseParametreINoeudXML(pclPartie, clAppel.piGetAppelant(), piParent, pclErreur)) return false;
            continue;
        }
        // A part beyond the end of the list gets a null value instead of stopping the loop: with
        // three parts and two values, the third part is serialised from null.
        const CAny* pclValeur =
            static_cast<size_t>(i) < clAppel.nGetNbValeurs() ? &clAppel.clGetParametre(static_cast<int>(i)) : nullptr;
        // The first failure ends the loop; elements already written for earlier parts are not
        // removed here.
        if (!cl.bSerialiseParametreAny(pclValeur, piParent, pclErreur)) return false;
    }
    return true;
}

bool CCorpsRequeteSOAP::_bSerialiseParametresTypesSimples(const CEnveloppeEntreeSortieWSDL& clES, CMessageWSDL& clMessage,
                                                          int eStyle, bool bDequalifie, INoeudXML* piParent,
                                                          CParametreAppelWebService& clAppel, CXError* pclErreur) {
    // Relies on the caller having checked that the message has exactly one part.
    CPartieMessageWSDL* pclPartie = clMessage.pclGetPartie(size_t{0});
    const std::string sNom = s_ExtraitNomBalise(*pclPartie, eStyle);
    IParticuleXSD* piParticule = pclPartie->piGetParticule();
    const bool bSimple = s_bEstParticuleTypeSimple(piParticule);
    char* pszTexte = nullptr;
    // With no value the text stays null and the element is still added. A failed conversion
    // returns before anything is added to the parent.
    if (bSimple && clAppel.nGetNbValeurs() > 0) {
        if (!CValideurContrainteXSD::s_bConvertiValeurCAnyVersXML(piParticule, nullptr, &clAppel.clGetParametre(0),
                                                                  &pszTexte, pclErreur))
            return false;
    }
    INoeudXML* piElement = nullptr;
    const bool bAjoute = CSerialiseUnParametreWSDL::s_bAjouteNoeudEtDeclareNS(
        piParent, sNom.c_str(), nullptr, piParticule, pszTexte, clES.eGetUse(), pclErreur, &piElement);
    // Freed before the result is tested so that success and failure both release the text; freeing
    // null is harmless.
    std::free(pszTexte);
    if (!bAjoute) return false;
    bool bOk = true;
    if (!bSimple) {
        const bool bEntree = clES.eGetType() == CEntreeSortieWSDL::eES_ENTREE;
        // An input gives 2 whatever the number of values; an output gives 2 from two values up and
        // 1 for none or one.
        const int nMode = bEntree || clAppel.nGetNbValeurs() >= 2 ? 2 : 1;
        CITTableauRelease<IParametreWSDL, CPartieMessageWSDL> tab;
        clMessage.RecuperePartie(tab, nMode);
        // Members and values are paired by position. With three members and two values the third
        // is serialised from null; values beyond the last member are not read.
        for (int i = 0; bOk && i < tab.vnGetNbElement(); ++i) {
            auto* pclSous = static_cast<CPartieMessageWSDL*>(tab.vGetElement(i));
            CSerialiseUnParametreWSDL cl(pclSous->piGetParticule(), pclSous->pszGetNomParametre(), nullptr, bDequalifie,
                                         clAppel, clES.eGetUse());
            const CAny* pclValeur =
                static_cast<size_t>(i) < clAppel.nGetNbValeurs() ? &clAppel.clGetParametre(i) : nullptr;
            bOk = cl.bSerialiseParametreAny(pclValeur, piElement, pclErreur);
        }
    }
    // Reached also when a member failed, since the loop ends through bOk rather than by returning.
    piElement->ReleaseRef();
    return bOk;
}

void CCorpsRequeteSOAP::s_ModifieNamespaceSiNecessaire(INoeudXML* piElement, const std::string& sURI) {
    if (!piElement || sURI.empty()) return;
    // The cast is unchecked: the element must be a CXMLNoeudMosa, the class that gives access to
    // the libxml node and its current namespace.
    xmlNodePtr p = static_cast<CXMLNoeudMosa*>(piElement)->pstGetNoeud();
    // The URI decides, compared exactly, and the prefix does not matter: an element already in the
    // right namespace keeps the prefix it has.
    if (p && p->ns && p->ns->href && sURI == reinterpret_cast<const char*>(p->ns->href)) return;
    if (!piElement->bDeclareNamespace("nhs", sURI.c_str(), nullptr)) return;
    // The declaration just made on the element is the one in scope for it.
    if (INamespaceXML* piNs = piElement->piGetNamespaceParURI(sURI.c_str())) {
        piElement->bSetNamespace(piNs);
        piNs->ReleaseRef();
    }
}

void CCorpsRequeteSOAP::s_InitialiseEnteteSoap(INoeudXML* piHeader, const CEnveloppeEntreeSortieWSDL& clES,
                                               const COperationWSDL* pclOperation, CParametreAppelWebService& clAppel) {
    if (!piHeader) return;
    // Stays empty without an operation or when the operation has no namespace, which turns the
    // namespace step below into a no-op.
    const std::string sURI = pclOperation && pclOperation->bAvecNS() ? pclOperation->sGetURI() : std::string();
    for (CEnveloppeHeaderWSDL* pclHeader : clES.tabHeaders()) {
        CPartieMessageWSDL* pclPartie = pclHeader->pclGetPartieMessage();
        if (!pclPartie) continue;
        const std::string sNom = s_ExtraitNomBalise(*pclPartie, CBindingWSDL::eSTYLE_DOCUMENT);
        // An element of that name already in the header only gets its namespace.
        if (INoeudXML* piPresent = piHeader->piGetFilsParNom(sNom.c_str(), 0)) {
            s_ModifieNamespaceSiNecessaire(piPresent, sURI);
            piPresent->ReleaseRef();
            continue;
        }
        // A negative index marks an entry without a value position; it is skipped even when a
        // caller object is present.
        const int i = pclHeader->nGetIndice();
        if (i < 0) continue;
        // A fresh local error for each entry takes the failure details, so they never reach the
        // caller and one entry cannot affect the next.
        CXError clLocale(&gstMyModuleInfo4);
        // The entry's own use applies when it is above 0, otherwise that of the enclosing input or
        // output.
        CSerialiseUnParametreWSDL cl(pclPartie->piGetParticule(), sNom.c_str(), nullptr, 0, clAppel,
                                     pclHeader->eGetUse() > 0 ? pclHeader->eGetUse() : clES.eGetUse());
        bool b = false;
        if (clAppel.piGetAppelant())
            b = cl.bSerialiseParametreINoeudXML(pclPartie, clAppel.piGetAppelant(), piHeader, &clLocale);
        else if (static_cast<size_t>(i) < clAppel.nGetNbValeurs())
            b = cl.bSerialiseParametreAny(&clAppel.clGetParametre(i), piHeader, &clLocale);
        if (!b) continue;
        // The serialiser does not hand back the element it wrote, so it is found again by name.
        if (INoeudXML* piEcrit = piHeader->piGetFilsParNom(sNom.c_str(), 0)) {
            s_ModifieNamespaceSiNecessaire(piEcrit, sURI);
            piEcrit->ReleaseRef();
        }
    }
}

void CCorpsRequeteSOAP::s_InitDateHeure(const CDateTime& clDate, CXYString<char>& s) {
    // The time field counts milliseconds since midnight. For example 45296789 gives 45296 seconds,
    // then 45296 / 3600 = 12 hours, 754 % 60 = 34 minutes and 45296 % 60 = 56 seconds, written as
    // 12:34:56Z. The Z is a fixed character, so the date passed in must already be UTC.
    const uint32_t nSecondes = clDate.m_dwHeure / 1000;
    char sz[32];
    std::snprintf(sz, sizeof sz, "%04d-%02d-%02dT%02d:%02d:%02dZ", clDate.nGetAnnee(), clDate.nGetMois(),
                  clDate.nGetJour(), static_cast<int>(nSecondes / 3600), static_cast<int>(nSecondes / 60 % 60),
                  static_cast<int>(nSecondes % 60));
    s = sz;
}

// A null prefix acts like an empty one. Each call generates a new GUID, so an identifier that must
// appear in two places has to be kept by the caller rather than requested again.
void CCorpsRequeteSOAP::s_InitAttGUID(CXYString<char>& s, const char* pszPrefixe) {
    CKVGUID cl;
    cl.bGenere();
    CXYString<char> sGUID;
    cl.GUIDVersChaine(sGUID);
    std::string r = pszPrefixe ? pszPrefixe : "";
    r += sGUID.pszGet() ? sGUID.pszGet() : "";
    s = r.c_str();
}
