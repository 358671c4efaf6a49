/*
 * Works out which particle and type apply to an XML node, letting an xsi:type attribute on the
 * node take precedence over the schema's declaration. The two methods that do this get the schema
 * from a particle, resolve the type named by the attribute, and compare it with the type already
 * known before choosing a result. Interfaces are reference counted: a reference obtained here is
 * released here unless it becomes the result, which then belongs to the caller. The other
 * questions go to the constraint validator, the content manager or the schema document, with small
 * checks added where needed.
 */
#include "xml/typesxsd/SchemaNoeudXSD.h"

#include <libxml/xmlschemastypes.h>

#include <cstring>
#include <string>

#include "base/abi/IParticuleXSD.h"
#include "xml/schema/DocumentXSD.h"
#include "xml/schema/ElementXSD.h"
#include "xml/schema/GestionContenuXSD.h"
#include "xml/typesxsd/ValideurContrainteXSD.h"

namespace {

// The namespace that the XML Schema standard fixes for xsi:type.
constexpr const char kszXSI[] = "http://www.w3.org/2001/XMLSchema-instance";

// Needs static lifetime, because s_Installe hands out its address and node objects use it
// afterwards.
CSchemaNoeudXSD gclSchemaNoeud;

void Libere(IParticuleXSD* pi) {
    if (pi) pi->ReleaseRef();
}

// The particle's associated type is T itself (same name, namespace and kind).
bool bMemeType(IParticuleXSD* piParticule, ITypeXSD* piType) {
    // The lookup returns a counted reference, or null, in which case the answer is false and an
    // xsi:type is treated as a different type. The answer is stored first because the comparison
    // needs the reference still held.
    ITypeXSD* piAssocie = CValideurContrainteXSD::s_piGetTypeAssocie(piParticule);
    const bool b = piAssocie && CGestionContenuXSD::s_bMemeTypeXSD(piAssocie, piType);
    Libere(piAssocie);
    return b;
}

}  // namespace

void CSchemaNoeudXSD::s_Installe() { ISchemaNoeudXML::s_Installe(&gclSchemaNoeud); }

// Splits the attribute value at its first colon and resolves the prefix from the node outwards
// through its ancestors. With p bound to namespace N, "p:T" looks up T in N; with p unbound, it
// looks up "p:T" without namespace.
ITypeXSD* CSchemaNoeudXSD::s_piGetTypeFromAttributXSIType(CDocumentXSD* pclSchema, xmlNodePtr pNoeud) {
    if (!pclSchema || !pNoeud || pNoeud->type != XML_ELEMENT_NODE) return nullptr;
    xmlChar* pszValeur = xmlGetNsProp(pNoeud, BAD_CAST "type", BAD_CAST kszXSI);
    if (!pszValeur) return nullptr;
    std::string sNom, sNS;
    // xmlGetNsProp returns an allocated copy; moving it into a string lets it be freed here, once,
    // ahead of the several exits below.
    const std::string sValeur = reinterpret_cast<const char*>(pszValeur);
    xmlFree(pszValeur);
    if (sValeur.empty()) return nullptr;
    const size_t nDeuxPoints = sValeur.find(':');
    if (nDeuxPoints == std::string::npos) {
        // Unqualified: the node's own namespace, or none.
        sNom = sValeur;
        if (pNoeud->ns && pNoeud->ns->href) sNS = reinterpret_cast<const char*>(pNoeud->ns->href);
    } else {
        const std::string sPrefixe = sValeur.substr(0, nDeuxPoints);
        xmlNsPtr pNs = xmlSearchNs(pNoeud->doc, pNoeud, BAD_CAST sPrefixe.c_str());
        if (pNs && pNs->href) {
            sNom = sValeur.substr(nDeuxPoints + 1);
            sNS = reinterpret_cast<const char*>(pNs->href);
        } else {
            // A prefix out of scope: the whole value, without namespace.
            sNom = sValeur;
        }
    }
    // No namespace is passed as null, never as an empty string.
    return pclSchema->piTrouveType(sNom.c_str(), sNS.empty() ? nullptr : sNS.c_str());
}

// Combines the declared sub-particle with the child's xsi:type. Neither found gives an "any"
// element carrying the child's name; only the type gives the type itself; both, with different
// types, give an xsi:type element built over the sub-particle; otherwise the sub-particle is
// returned as it is.
IParticuleXSD* CSchemaNoeudXSD::piGetSousParticule(IParticuleXSD* piParent, xmlNodePtr pEnfant) {
    if (!piParent || !pEnfant) return nullptr;
    CDocumentXSD* pclSchema = CGestionContenuXSD::s_pclGetSchemaFromParticule(piParent);
    ITypeXSD* piXSI = s_piGetTypeFromAttributXSIType(pclSchema, pEnfant);
    const char* pszNom = pEnfant->name ? reinterpret_cast<const char*>(pEnfant->name) : nullptr;
    // Only elements supply a namespace; a child of another kind is looked up by name alone.
    const char* pszNS = pEnfant->type == XML_ELEMENT_NODE && pEnfant->ns ? reinterpret_cast<const char*>(pEnfant->ns->href)
                                                                         : nullptr;
    IParticuleXSD* piSous = pszNom ? CValideurContrainteXSD::s_piTrouveSousParticule(piParent, pszNom, pszNS) : nullptr;
    IParticuleXSD* piResultat = nullptr;
    if (!piSous) {
        piResultat = piXSI ? static_cast<IParticuleXSD*>(piXSI) : CElementAnyXSD::s_piGetInterface(nullptr, pszNom);
        // The type's reference may just have become the result, so the pointer is cleared to keep
        // the common release below from dropping it.
        piXSI = nullptr;
    } else if (piXSI && !bMemeType(piSous, piXSI)) {
        piResultat = CElementXSIType::s_piGetInterface(pclSchema, piXSI, piSous);
        Libere(piSous);
    } else {
        piResultat = piSous;
    }
    // Reached by all three branches: frees the type when it was only compared or used to build the
    // xsi:type element.
    Libere(piXSI);
    if (pclSchema) pclSchema->ReleaseRef();
    return piResultat;
}

// Returns the xsi:type element when the node names a type other than the particle's, otherwise the
// same particle with one more reference. The caller therefore releases the result in both cases.
IParticuleXSD* CSchemaNoeudXSD::piGetParticuleHomonyme(IParticuleXSD* piParticule, xmlNodePtr pNoeud) {
    if (!piParticule) return nullptr;
    IParticuleXSD* piDeclare = piParticule->vpiGetParticuleFromSchema();
    if (piDeclare && pNoeud) {
        CDocumentXSD* pclSchema = CGestionContenuXSD::s_pclGetSchemaFromParticule(piParticule);
        ITypeXSD* piXSI = s_piGetTypeFromAttributXSIType(pclSchema, pNoeud);
        IParticuleXSD* piResultat = nullptr;
        // The comparison uses the particle passed in, while the new element is built over the
        // declared particle obtained from it.
        if (piXSI && !bMemeType(piParticule, piXSI))
            piResultat = CElementXSIType::s_piGetInterface(pclSchema, piXSI, piDeclare);
        Libere(piXSI);
        if (pclSchema) pclSchema->ReleaseRef();
        if (piResultat) {
            Libere(piDeclare);
            return piResultat;
        }
    }
    Libere(piDeclare);
    // The caller's own reference stays untouched; this one is for the returned pointer.
    piParticule->AddRef();
    return piParticule;
}

IParticuleXSD* CSchemaNoeudXSD::piTrouveSousParticule(IParticuleXSD* piParticule, const char* pszNom,
                                                      const char* pszNS) {
    return CValideurContrainteXSD::s_piTrouveSousParticule(piParticule, pszNom, pszNS);
}

IAttributXSD* CSchemaNoeudXSD::piTrouveAttribut(IParticuleXSD* piParticule, const char* pszNom, const char* pszNS) {
    return CValideurContrainteXSD::s_piTrouveAttributXSDNoeud(piParticule, pszNom, pszNS);
}

IParticuleXSD* CSchemaNoeudXSD::piTrouveSousParticuleUnique(IParticuleXSD* piParticule) {
    return CValideurContrainteXSD::s_piTrouveSousParticuleUnique(piParticule);
}

// A document that is not a CDocumentXSD, or a null name, gives null.
IParticuleXSD* CSchemaNoeudXSD::piGetElementRacine(IDocumentXSD* piSchema, const char* pszNom) {
    auto* pclSchema = dynamic_cast<CDocumentXSD*>(piSchema);
    return pclSchema && pszNom ? pclSchema->piGetElementRacineParNom(pszNom) : nullptr;
}

IParticuleXSD* CSchemaNoeudXSD::piTrouveParticuleFromChaine(const wchar_t* pszChemin, IVM* piVM) {
    return CGestionContenuXSD::s_piTrouveParticuleFromChaine(pszChemin, 0, piVM);
}

int CSchemaNoeudXSD::eGetTypeNoeud(IParticuleXSD* piParticule) {
    return CValideurContrainteXSD::s_eGetTypeNoeud(piParticule);
}

const char* CSchemaNoeudXSD::pszGetNomNoeud(IParticuleXSD* piParticule) {
    return CValideurContrainteXSD::s_pszGetNomNoeud(piParticule, 0);
}

const char* CSchemaNoeudXSD::pszGetNSNoeud(IParticuleXSD* piParticule) {
    return CValideurContrainteXSD::s_pszGetNSNoeud(piParticule);
}

bool CSchemaNoeudXSD::bEstBinaireBase64(IParticuleXSD* piParticule) {
    ITypeXSD* piType = CValideurContrainteXSD::s_piGetTypeAssocie(piParticule);
    if (!piType) return false;
    const int e = piType->eGetType();
    // The kind is tested first, so a complex type answers false whatever its value type.
    const bool b = (e == eXSD_TYPE_PREDEFINI || e == eXSD_TYPE_SIMPLE) && piType->eGetTypeValeur() == XML_SCHEMAS_BASE64BINARY;
    piType->ReleaseRef();
    return b;
}

bool CSchemaNoeudXSD::bSeSubstitueA(IParticuleXSD* piA, IParticuleXSD* piB) {
    return CValideurContrainteXSD::s_bSeSubsitueA(piA, piB);
}

bool CSchemaNoeudXSD::bValideNoeud(IParticuleXSD* piParticule, xmlNodePtr pNoeud, CXError* pclErreur) {
    return CValideurContrainteXSD::s_bValideNoeud(piParticule, pNoeud, pclErreur);
}

bool CSchemaNoeudXSD::bConvertiXMLVersCAny(IParticuleXSD* piParticule, xmlNodePtr pNoeud, const unsigned char* pszTexte,
                                           CAny* pclValeur, CXError* pclErreur) {
    return CValideurContrainteXSD::s_bConvertiValeurXMLVersCAny(piParticule, pNoeud, pszTexte, pclValeur, pclErreur);
}

bool CSchemaNoeudXSD::bConvertiCAnyVersXML(IParticuleXSD* piParticule, xmlNodePtr pNoeud, const CAny* pclValeur,
                                           char** ppszTexte, CXError* pclErreur) {
    return CValideurContrainteXSD::s_bConvertiValeurCAnyVersXML(piParticule, pNoeud, pclValeur, ppszTexte, pclErreur);
}

xmlNodePtr CSchemaNoeudXSD::pstTrouvePlaceInsertion(IParticuleXSD* piParticule, xmlNodePtr pParent,
                                                    const char* pszNom) {
    return CValideurContrainteXSD::s_pstTrouvePlaceInsertionNoeud(piParticule, pParent, pszNom, nullptr);
}
