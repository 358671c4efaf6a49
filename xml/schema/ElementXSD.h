// Element particles: a global or local element declaration or an element
// wildcard of a compiled schema (CElementXSD, registered with its document),
// and the elements made on the fly: a wildcard carrying the name that was
// looked for (CElementAnyXSD), the item of a SOAP-encoded array
// (CElementSOAPArray) and an element retyped by xsi:type (CElementXSIType).
#pragma once
#include <libxml/schemasInternals.h>
#include <libxml/tree.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "xml/libxml/CompilateurSchemaXML.h"
#include "xml/libxml/SchemaInterneLibXML.h"
#include "xml/schema/ParticuleBase.h"

class CElementXSD : public CParticuleXSDBase<IElementXSD> {
public:
    // With a document through its registry (key: the libxml2 particle, else
    // the declaration or wildcard); without, a new unregistered particle.
    // `pComposant` is a libxml2 particle (kind 25), an element declaration
    // (14) or a wildcard (2). One reference for the caller.
    static IElementXSD* s_piGetInterface(CDocumentXSD* pclDocument, const void* pComposant);

    // ---- IParticuleXSD ----
    eTYPE_PARTICULE_XSD eGetType() const override;
    int bEstComposeTypesSimples(int bStrict) override;
    int bEstEquivalentTypeSimple(int bStrict) override;
    IParticuleXSD* piGetParticuleSimple(unsigned nIndice) override;
    // ---- IElementXSD ----
    const char* pszGetNom() const override;
    ITypeXSD* piGetType() override;
    int nGetBorneMin() const override;
    int nGetBorneMax() const override;
    const char* pszGetTargetNamespace() const override;
    int bEstSubstituablePar(const IElementXSD* piAutre) const override;
    int vbNomVariable() const override { return 0; }

    // The libxml2 structures (null when absent).
    xmlSchemaElementPtr pGetDeclaration() const {
        return m_pComposant && m_pComposant->type == XML_SCHEMA_TYPE_ELEMENT
                   ? reinterpret_cast<xmlSchemaElementPtr>(m_pComposant)
                   : nullptr;
    }
    xmlSchemaWildcardPtr pGetWildcard() const {
        return m_pComposant && m_pComposant->type == XML_SCHEMA_TYPE_ANY
                   ? reinterpret_cast<xmlSchemaWildcardPtr>(m_pComposant)
                   : nullptr;
    }
    const kvlibxml::STParticuleSchema* pGetParticule() const { return m_pParticule; }
    const void* pGetComposantXML() const override { return m_pComposant; }

    // The wrapper schema that validates an element of that name and
    // namespace with this declaration, compiled on first need and kept with
    // the particle (null when it cannot be built; the messages of its
    // compile go to the given callbacks).
    xmlSchemaPtr pGetSchemaEnveloppe(xmlNodePtr pNoeud, xmlSchemaValidityErrorFunc pfnErreur, void* pCtx);

protected:
    explicit CElementXSD(CDocumentXSD* pclDocument) : CParticuleXSDBase<IElementXSD>(pclDocument) {}
    // Takes a libxml2 particle (then its term), a declaration or a wildcard.
    void _FixeElement(const void* pComposant);

    const kvlibxml::STParticuleSchema* m_pParticule = nullptr;
    // The element declaration or wildcard (read through its `type` field).
    xmlSchemaTypePtr m_pComposant = nullptr;

private:
    std::mutex m_mutexEnveloppes;
    std::map<std::string, std::unique_ptr<CCompilateurSchemaXML>> m_tabEnveloppes;
};

// A wildcard element that carries a name: kind 2, bounds 0 and unbounded.
class CElementAnyXSD : public CElementXSD {
public:
    // A new particle; an empty or null name gives no name.
    static IElementXSD* s_piGetInterface(CDocumentXSD* pclDocument, const char* pszNom);

    eTYPE_PARTICULE_XSD eGetType() const override { return eXSD_ELEMENT_ANY; }
    const char* pszGetNom() const override { return m_bNom ? m_sNom.c_str() : nullptr; }
    const char* pszGetTargetNamespace() const override { return nullptr; }
    int nGetBorneMin() const override { return 0; }
    int nGetBorneMax() const override { return kXSD_BORNE_ILLIMITEE; }
    ITypeXSD* piGetType() override { return nullptr; }
    int bEstEquivalentTypeSimple(int) override { return 0; }
    int bEstComposeTypesSimples(int) override { return 0; }
    IParticuleXSD* piGetParticuleSimple(unsigned) override { return nullptr; }
    int bEstSubstituablePar(const IElementXSD*) const override { return 0; }

private:
    CElementAnyXSD(CDocumentXSD* pclDocument, const char* pszNom);
    std::string m_sNom;
    bool m_bNom = false;
};

// An element built inside the object (a libxml2 particle whose term is an
// element declaration of the object's own): the base of the array item and
// of the xsi:type element.
class CElementConstruitXSD : public CElementXSD {
protected:
    explicit CElementConstruitXSD(CDocumentXSD* pclDocument);
    ~CElementConstruitXSD() override;
    // Names and namespaces are copied into the object.
    void _Construit(int nMin, int nMax, const char* pszNom, const char* pszNamespace, xmlSchemaTypePtr pType,
                    const char* pszNomType, const char* pszNamespaceType);

    kvlibxml::STParticuleSchema m_stParticule{};
    xmlSchemaElement m_stElement{};
    std::string m_sNom, m_sNamespace, m_sNomType, m_sNamespaceType;
};

// The item of a SOAP 1.1 encoded array: any number of elements of the item type.
class CElementSOAPArray : public CElementConstruitXSD {
public:
    static IElementXSD* s_piGetInterface(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType);
    // The item type of an array type, named by the WSDL arrayType attribute
    // of its `arrayType` attribute use, or null.
    static xmlSchemaTypePtr s_pstGetTypeElementSoap(CDocumentXSD* pclDocument, xmlSchemaTypePtr pTypeTableau);
    // Splits "prefix:name[...]" into its prefix and type name.
    static void s_ExtraitTypeElementSoapArray(const std::string& sValeur, std::string& sPrefixe, std::string& sType);

    const char* pszGetNom() const override;
    int vbNomVariable() const override { return 1; }

private:
    CElementSOAPArray(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType);
    xmlSchemaTypePtr m_pTypeItem;
};

// An element retyped by xsi:type: the declared particle's name, namespace
// and bounds with the new type.
class CElementXSIType : public CElementConstruitXSD {
public:
    static IElementXSD* s_piGetInterface(CDocumentXSD* pclDocument, ITypeXSD* piTypeXSI, IParticuleXSD* piDeclare);

    ITypeXSD* piGetType() override;
    IParticuleXSD* vpiGetParticuleFromSchema() override;

private:
    CElementXSIType(CDocumentXSD* pclDocument, ITypeXSD* piTypeXSI, IParticuleXSD* piDeclare);
    ~CElementXSIType() override;
    ITypeXSD* m_piTypeXSI;
    IParticuleXSD* m_piDeclare;
};
