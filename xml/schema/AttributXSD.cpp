/*
 * Answers name, namespace and type questions about the attribute components of a compiled libxml2
 * schema. A particle keeps an untyped pointer to its component, and the methods first read the
 * component's kind through _nGenre and then cast to the structure that goes with that kind. The
 * cast is valid for that kind alone, so a new kind needs its own case in each switch. Strings are
 * returned straight from the schema's structures, while types come from the factories behind
 * CDocumentXSD::s_piGetTypeXSD.
 */
#include "xml/schema/AttributXSD.h"

#include <libxml/xmlschemastypes.h>

#include "xml/libxml/AjoutsSchemaLibXML.h"
#include "xml/libxml/SchemaInterneLibXML.h"
#include "xml/schema/DocumentXSD.h"
#include "xml/schema/RegistreParticules.h"
#include "xml/schema/detail/OutilsSchema.h"

namespace {
using kvlibxml::STProhibitionAttributSchema;
using kvlibxml::STReferenceQNameSchema;
using kvlibxml::STUtilisationAttributSchema;
}  // namespace

IAttributXSD* CAttributXSD::s_piGetInterface(CDocumentXSD* pclDocument, const void* pComposant) {
    if (!pclDocument || !pComposant) return nullptr;
    // The constructor is protected; the lambda may call it because it is written inside a member
    // function.
    return pclGetParticuleRegistre<CAttributXSD>(pclDocument, pComposant,
                                                 [&]() { return new CAttributXSD(pclDocument, pComposant); });
}

int CAttributXSD::_nGenre() const { return nGenreComposant(m_pComposant); }

// References and prohibitions count as plain attributes here, although piGetType gives no type for
// them.
eTYPE_PARTICULE_XSD CAttributXSD::eGetType() const {
    switch (_nGenre()) {
    case XML_SCHEMA_TYPE_ANY_ATTRIBUTE:
        return eXSD_ATTRIBUT_ANY;
    case XML_SCHEMA_TYPE_ATTRIBUTE_USE:
    case kvlibxml::eEXTRA_QNAMEREF:
    case kvlibxml::eEXTRA_ATTR_USE_PROHIB:
        return eXSD_ATTRIBUT;
    default:
        return eXSD_AUCUN;
    }
}

const char* CAttributXSD::pszGetNom() const {
    switch (_nGenre()) {
    case XML_SCHEMA_TYPE_ATTRIBUTE_USE: {
        // attrDecl may point at a QName reference instead of a declaration, and the two have
        // different layouts. The kind is therefore tested before a field is read.
        const xmlSchemaAttributePtr p = static_cast<const STUtilisationAttributSchema*>(m_pComposant)->attrDecl;
        if (nGenreComposant(p) == XML_SCHEMA_TYPE_ATTRIBUTE) return reinterpret_cast<const char*>(p->name);
        if (nGenreComposant(p) == kvlibxml::eEXTRA_QNAMEREF)
            return reinterpret_cast<const char*>(reinterpret_cast<const STReferenceQNameSchema*>(p)->name);
        return nullptr;
    }
    case kvlibxml::eEXTRA_QNAMEREF:
        return reinterpret_cast<const char*>(static_cast<const STReferenceQNameSchema*>(m_pComposant)->name);
    case kvlibxml::eEXTRA_ATTR_USE_PROHIB:
        return reinterpret_cast<const char*>(static_cast<const STProhibitionAttributSchema*>(m_pComposant)->name);
    default:
        return nullptr;
    }
}

// Follows the same cases as pszGetNom, so that name and namespace come from the same structure;
// change the two together.
const char* CAttributXSD::pszGetTargetNamespace() const {
    switch (_nGenre()) {
    case XML_SCHEMA_TYPE_ATTRIBUTE_USE: {
        const xmlSchemaAttributePtr p = static_cast<const STUtilisationAttributSchema*>(m_pComposant)->attrDecl;
        if (nGenreComposant(p) == XML_SCHEMA_TYPE_ATTRIBUTE) return reinterpret_cast<const char*>(p->targetNamespace);
        if (nGenreComposant(p) == kvlibxml::eEXTRA_QNAMEREF)
            return reinterpret_cast<const char*>(reinterpret_cast<const STReferenceQNameSchema*>(p)->targetNamespace);
        return nullptr;
    }
    case kvlibxml::eEXTRA_QNAMEREF:
        return reinterpret_cast<const char*>(static_cast<const STReferenceQNameSchema*>(m_pComposant)->targetNamespace);
    case kvlibxml::eEXTRA_ATTR_USE_PROHIB:
        return reinterpret_cast<const char*>(
            static_cast<const STProhibitionAttributSchema*>(m_pComposant)->targetNamespace);
    default:
        return nullptr;
    }
}

ITypeXSD* CAttributXSD::piGetType() {
    const int nGenre = _nGenre();
    // A wildcard accepts any simple value, hence anySimpleType. That type is built into libxml2
    // and belongs to no document, so the document passed is null.
    if (nGenre == XML_SCHEMA_TYPE_ANY_ATTRIBUTE)
        return CDocumentXSD::s_piGetTypeXSD(nullptr, xmlSchemaGetBuiltInType(XML_SCHEMAS_ANYSIMPLETYPE));
    if (nGenre != XML_SCHEMA_TYPE_ATTRIBUTE_USE) return nullptr;
    xmlSchemaAttributePtr p = static_cast<const STUtilisationAttributSchema*>(m_pComposant)->attrDecl;
    // A use that still points at a reference is resolved by name and namespace in the document's
    // schema; without a document there is nowhere to look.
    if (nGenreComposant(p) == kvlibxml::eEXTRA_QNAMEREF) {
        const auto* pRef = reinterpret_cast<const STReferenceQNameSchema*>(p);
        p = pclGetDocument() ? xmlSchemaGetAttributeDeclZTA(pclGetDocument()->pGetSchema(), pRef->name,
                                                            pRef->targetNamespace)
                             : nullptr;
    }
    if (nGenreComposant(p) != XML_SCHEMA_TYPE_ATTRIBUTE || !p->subtypes) return nullptr;
    return CDocumentXSD::s_piGetTypeXSD(pclGetDocument(), p->subtypes);
}

IParticuleXSD* CAttributXSD::piGetParticuleSimple(unsigned nIndice) { return nIndice == 0 ? piGetType() : nullptr; }

// The base receives a null component, so every inherited method that would read it is overridden
// in the class. An empty name is stored as no name: pszGetNom then gives null, not "".
CAttributAnyXSD::CAttributAnyXSD(CDocumentXSD* pclDocument, const char* pszNom)
    : CAttributXSD(pclDocument, nullptr), m_sNom(pszNom ? pszNom : ""), m_bNom(pszNom && *pszNom) {}

// Not registered: two calls with the same name give two separate particles.
IAttributXSD* CAttributAnyXSD::s_piGetInterface(CDocumentXSD* pclDocument, const char* pszNom) {
    return new CAttributAnyXSD(pclDocument, pszNom);
}
