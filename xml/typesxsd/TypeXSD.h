// The type particle: one CTypeXSD per libxml2 schema type and schema
// document, shared through the document's registry: its kind, name, base,
// facets, attributes and content, and the conversions of its values
// (ConversionXSD.h). Without a document a type object is private to its
// holder.
#pragma once
#include <libxml/schemasInternals.h>
#include <libxml/tree.h>

#include "base/abi/IParticuleXSD.h"
#include "xml/schema/ParticuleBase.h"

class CAny;
class CXError;

class CTypeXSD : public CParticuleXSDBase<ITypeXSD> {
public:
    // The one object of that type in that document (one reference for the
    // caller), made and registered on the first request; without a document
    // a new private object. Null for a null type.
    static ITypeXSD* s_piGetInterface(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType);
    // The document's global type of that name and namespace, or null.
    static ITypeXSD* s_piGetInterface(CDocumentXSD* pclDocument, const char* pszNom, const char* pszNamespace);
    // Installs the makers above for the schema documents (done at start-up).
    static void s_InstalleFabrique();

    // The language value type of a built-in type number.
    static int s_eConvertiTypeXMLVersTypeKL(int eTypeXML);

    // ---- IParticuleXSD ----
    eTYPE_PARTICULE_XSD eGetType() const override;
    IParticuleXSD* piGetSousParticule(unsigned nIndice) override;
    int bEstComposeTypesSimples(int bStrict) override;
    int bEstEquivalentTypeSimple(int bStrict) override;
    IParticuleXSD* piGetParticuleSimple(unsigned nIndice) override;

    // ---- ITypeXSD ----
    const char* pszGetNom() const override;
    IAttributXSD* piGetAttribut(unsigned nIndice) override;
    int eGetTypeValeur() const override;
    ITypeXSD* piGetTypeBase() override;
    IRestrictionXSD* piGetRestriction(unsigned nIndice) override;
    int eGetTypeDetail() const override;
    const char* pszGetTargetNamespace() const override;
    int eGetTypeContenu() const override;
    int vbIsDerivedFrom(const char* pszNom, const char* pszNamespace) override;

    const void* pGetComposantXML() const override { return m_pType; }
    xmlSchemaTypePtr pGetTypeXML() const { return m_pType; }
    // The namespace declaration of the schema document for the target
    // namespace, or null.
    xmlNsPtr pstGetTargetNamespace() const;

    // Text to value and value to text, by this type (ConversionXSD.h).
    bool bConvertiValeurXMLVersCAny(xmlNodePtr pNoeud, const unsigned char* pszTexte, CAny* pclValeur,
                                    CXError* pclErreur) const;
    bool bConvertiValeurCAnyVersXML(xmlNodePtr pNoeud, const CAny* pclValeur, char** ppszTexte,
                                    CXError* pclErreur) const;
    // Whether a text is valid for this type.
    bool _bValideValeur(xmlNodePtr pNoeud, const char* pszTexte) const;

    // Sets or clears the libxml2 type (when a schema is replaced); a cleared
    // type answers every query with its neutral value.
    void _FixeType(xmlSchemaTypePtr pType) { m_pType = pType; }
    void _LibereType() { m_pType = nullptr; }

private:
    CTypeXSD(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType)
        : CParticuleXSDBase<ITypeXSD>(pclDocument), m_pType(pType) {}

    // The first libxml2 particle of the content model (the base type's
    // when this type has none of its own), or null.
    const void* _pGetContenu() const;

    xmlSchemaTypePtr m_pType = nullptr;
};
