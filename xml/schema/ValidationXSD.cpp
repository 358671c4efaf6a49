/*
 * Connects libxml2's schema validator to the XML document and node classes, which receive these
 * functions as pointers through s_Installe. A whole document is checked against a compiled schema,
 * a single element against the wrapper schema its particle supplies. In both cases the messages
 * gather in a local string through AjouteMessageValidation and reach the caller's error object on
 * failure only, converted by SetMessages. A result of 0 from libxml2 is the one outcome that
 * counts as valid.
 */
#include "xml/schema/ValidationXSD.h"

#include <libxml/xmlschemas.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/document/XMLDocumentErreurs.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/libxml/AjoutsSchemaLibXML.h"
#include "xml/schema/ChargeurSchemaXSD.h"
#include "xml/schema/DocumentXSD.h"
#include "xml/schema/ElementXSD.h"
#include "xml/schema/GestionContenuXSD.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

// Gathers the validator's messages (the text is data, never a format).
void AjouteMessageValidation(void* pCtx, const char* pszFormat, ...) {
    // Two passes over the arguments: the first vsnprintf measures, the second writes. A va_list
    // cannot be walked twice, so the measuring pass consumes the copy.
    va_list args, copie;
    va_start(args, pszFormat);
    va_copy(copie, args);
    const int n = vsnprintf(nullptr, 0, pszFormat, copie);
    va_end(copie);
    if (n > 0) {
        std::string s(static_cast<size_t>(n), '\0');
        // The extra byte is for the terminator, which lands on the string's own; the string stays
        // n characters long.
        vsnprintf(s.data(), s.size() + 1, pszFormat, args);
        *static_cast<std::string*>(pCtx) += s;
    }
    va_end(args);
}

// The messages as the system message: line feeds become CR LF.
void SetMessages(CXError* pclErreur, const std::string& sMessages) {
    if (!pclErreur || sMessages.empty()) return;
    std::string s;
    for (char c : sMessages) {
        if (c == '\n') s += '\r';
        s += c;
    }
    // The length covers the CRs already inserted: three bytes "a", LF, "b" arrive here as four. A
    // result of zero or less leaves the error with its code and no text.
    const int n = UTF8_nDecodedLength(s.data(), static_cast<int>(s.size()));
    if (n <= 0) return;
    std::wstring w(static_cast<size_t>(n), L'\0');
    UTF8_nDecode(s.data(), static_cast<int>(s.size()), w.data(), n);
    pclErreur->SetSystemErrorMessage(w.c_str());
}

CDocumentXSD* pclDocumentDe(IDocumentXSD* pi) { return dynamic_cast<CDocumentXSD*>(pi); }

// The particle of a child: the content model's for its name, else an
// element of any content carrying the name.
IParticuleXSD* piSousParticule(IParticuleXSD* piParent, xmlNodePtr pEnfant) {
    if (!piParent || !pEnfant || !pEnfant->name) return nullptr;
    const char* pszNom = reinterpret_cast<const char*>(pEnfant->name);
    IParticuleXSD* pi = nullptr;
    // The success flag and the pointer are both tested: a match without a particle falls through
    // to the any element, which belongs to no document.
    if (CGestionContenuXSD::s_bTrouveSousParticule(piParent, pszNom, &pi) && pi) return pi;
    return CElementAnyXSD::s_piGetInterface(nullptr, pszNom);
}

IParticuleXSD* piParticuleRacine(IDocumentXSD* piSchema, xmlNodePtr pNoeud) {
    CDocumentXSD* pclSchema = pclDocumentDe(piSchema);
    if (!pclSchema || !pNoeud || !pNoeud->name) return nullptr;
    return pclSchema->piTrouveElement(reinterpret_cast<const char*>(pNoeud->name),
                                      pNoeud->ns ? reinterpret_cast<const char*>(pNoeud->ns->href) : nullptr);
}

IDocumentXSD* piChargeParNom(const wchar_t* pszNom, IVM* piVM, CXError* pclErreur, bool bCache) {
    // With the cache, the same name can give back a document already loaded; without it the name
    // is read as a file path, under the VM's data when there is a VM.
    if (bCache) return CChargeurSchemaXSD::s_pclChargeXSDMemoire(pszNom, piVM, pclErreur);
    CAny clNom;
    clNom.SetPSTRX(pszNom);
    return CChargeurSchemaXSD::s_pclCharge(clNom, IGestionnaireXML::eSourceXML_Fichier,
                                           piVM ? piVM->piGetVMData() : nullptr, 0, pclErreur);
}

}  // namespace

bool CValidationXSD::s_bValideDocumentXML(xmlDocPtr pDoc, IDocumentXSD* piSchema, CXError* pclErreur) {
    CDocumentXSD* pclSchema = pclDocumentDe(piSchema);
    if (!pclSchema || !pclSchema->pGetSchema()) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_SANS_SCHEMA);
        return false;
    }
    std::string sMessages;
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(pclSchema->pGetSchema());
    if (!v) {
        if (pclErreur) pclErreur->SetErrorNoMemory();
        return false;
    }
    xmlSchemaSetValidErrors(v, AjouteMessageValidation, AjouteMessageValidation, &sMessages);
    // A null document takes -1, the value libxml2 uses for an internal error, so it fails like an
    // invalid document but without any message.
    const int nRes = pDoc ? xmlSchemaValidateDoc(v, pDoc) : -1;
    xmlSchemaFreeValidCtxt(v);
    if (nRes == 0) return true;
    if (pclErreur) {
        pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_VALIDATION);
        SetMessages(pclErreur, sMessages);
    }
    return false;
}

bool CValidationXSD::s_bValideNoeud(xmlNodePtr pNoeud, IParticuleXSD* piParticule, CXError* pclErreur) {
    if (!piParticule) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_NOEUD_SANS_PARTICULE);
        return false;
    }
    std::string sMessages;
    // Stays -1 when the particle is no CElementXSD, the node is no element, or no wrapper schema
    // or context can be made: each of these ends as an invalid node, not as a success.
    int nRes = -1;
    // The declaration of an element particle (or of the one an xsi:type
    // element stands for), and the type it is validated with.
    auto* pclElement = dynamic_cast<CElementXSD*>(piParticule);
    if (pclElement && pNoeud && pNoeud->type == XML_ELEMENT_NODE) {
        // Building the wrapper may already report messages; they share the validator's string and
        // so come before its own.
        xmlSchemaPtr pEnveloppe = pclElement->pGetSchemaEnveloppe(pNoeud, AjouteMessageValidation, &sMessages);
        if (pEnveloppe) {
            if (xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(pEnveloppe)) {
                xmlSchemaSetValidErrors(v, AjouteMessageValidation, AjouteMessageValidation, &sMessages);
                nRes = xmlSchemaValidateOneElement(v, pNoeud);
                xmlSchemaFreeValidCtxt(v);
            }
        }
    }
    if (nRes == 0) return true;
    if (pclErreur) {
        pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_NOEUD_INVALIDE);
        SetMessages(pclErreur, sMessages);
    }
    return false;
}

void CValidationXSD::s_Installe() {
    CXMLDocumentMosa::s_SetSchemaXSD(&piChargeParNom, &s_bValideDocumentXML);
    CXMLNoeudMosa::s_SetValideurNoeud(&s_bValideNoeud, &piSousParticule, &piParticuleRacine);
    CChargeurSchemaXSD::s_Installe();
}
