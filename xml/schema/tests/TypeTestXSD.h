// A small type particle for the schema area's own tests (the module's type
// particle class lives above this area): registered with its document, it
// answers what the particles and the content walks ask of a type.
#pragma once
#include <libxml/schemasInternals.h>
#include <libxml/xmlschemastypes.h>

#include "xml/libxml/AjoutsSchemaLibXML.h"
#include "xml/libxml/SchemaInterneLibXML.h"
#include "xml/schema/AttributXSD.h"
#include "xml/schema/DocumentXSD.h"
#include "xml/schema/GestionContenuXSD.h"
#include "xml/schema/RegistreParticules.h"

// The constructor is private and s_piParStructure turns a null type away, so the methods read
// m_pType without testing it. Methods that return a particle give the caller a reference to
// release.
class CTypeTestXSD : public CParticuleXSDBase<ITypeXSD> {
public:
    // Without a document there is no registry to share through, so each call makes a separate
    // object; with one, repeated calls for the same type give the same object while it is held.
    static ITypeXSD* s_piParStructure(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType) {
        if (!pType) return nullptr;
        if (!pclDocument) return new CTypeTestXSD(nullptr, pType);
        // The function runs only when the registry has no object for this type, and under the
        // registry lock, so two threads cannot create two particles for one type.
        return pclGetParticuleRegistre<CTypeTestXSD>(pclDocument, pType,
                                                     [&]() { return new CTypeTestXSD(pclDocument, pType); });
    }
    // Needs a document, whose schema is searched. A look-up that finds nothing passes its null on,
    // and the caller gets null.
    static ITypeXSD* s_piParNom(CDocumentXSD* pclDocument, const char* pszNom, const char* pszNamespace) {
        return s_piParStructure(pclDocument, xmlSchemaGetTypeZTA(pclDocument->pGetSchema(), BAD_CAST pszNom,
                                                                 BAD_CAST pszNamespace));
    }
    static void s_Installe() { CDocumentXSD::s_SetFabriqueTypeXSD(s_piParStructure, s_piParNom); }

    eTYPE_PARTICULE_XSD eGetType() const override {
        const int n = m_pType->type;
        // In libxml2's enumeration these are the basic, simple and complex types, whose numbers
        // the interface takes over unchanged; another kind answers eXSD_AUCUN.
        return n == 1 || n == 4 || n == 5 ? static_cast<eTYPE_PARTICULE_XSD>(n) : eXSD_AUCUN;
    }
    const char* pszGetNom() const override { return reinterpret_cast<const char*>(m_pType->name); }
    const char* pszGetTargetNamespace() const override {
        return reinterpret_cast<const char*>(m_pType->targetNamespace);
    }
    int eGetTypeContenu() const override {
        // Indexed by libxml2's content type, with the range test keeping the index inside the
        // eight entries: 3 stays 3, 5 gives 0, 6 gives 5, and 8 would give 0 without reading the
        // table.
        static const int tab[] = {0, 1, 2, 3, 4, 0, 5, 6};
        const int n = m_pType->contentType;
        return n >= 1 && n <= 7 ? tab[n] : 0;
    }
    int eGetTypeDetail() const override {
        // The order decides when several flags are set: a list that also carries the restriction
        // flag answers 64, not 4.
        if (m_pType->flags & XML_SCHEMAS_TYPE_VARIETY_LIST) return 64;
        if (m_pType->flags & XML_SCHEMAS_TYPE_VARIETY_UNION) return 128;
        if (m_pType->flags & XML_SCHEMAS_TYPE_DERIVATION_METHOD_RESTRICTION) return 4;
        if (m_pType->flags & XML_SCHEMAS_TYPE_DERIVATION_METHOD_EXTENSION) return 2;
        return 0;
    }
    int eGetTypeValeur() const override { return 0; }
    ITypeXSD* piGetTypeBase() override {
        // A basic type reports no base, so a walk up the bases ends there. In libxml2 anyType is
        // its own base, and such a walk would otherwise never finish.
        if (m_pType->type == XML_SCHEMA_TYPE_BASIC || !m_pType->baseType) return nullptr;
        return s_piParStructure(pclGetDocument(), m_pType->baseType);
    }
    IParticuleXSD* piGetSousParticule(unsigned nIndice) override {
        if (m_pType->type != XML_SCHEMA_TYPE_COMPLEX) return nullptr;
        return CGestionContenuXSD::s_piGetIemeParticule(pclGetDocument(), m_pType->subtypes, nIndice);
    }
    IAttributXSD* piGetAttribut(unsigned nIndice) override {
        if (m_pType->type == XML_SCHEMA_TYPE_BASIC) return nullptr;
        const auto* pListe = static_cast<const kvlibxml::STListeItemsSchema*>(m_pType->attrUses);
        const unsigned n = pListe ? static_cast<unsigned>(pListe->nbItems) : 0;
        if (nIndice < n) return CAttributXSD::s_piGetInterface(pclGetDocument(), pListe->items[nIndice]);
        // The wildcard takes the position after the last attribute use: with two uses, 0 and 1 are
        // the uses, 2 the wildcard and 3 null. With no uses the wildcard is at 0.
        if (nIndice == n && m_pType->attributeWildcard)
            return CAttributXSD::s_piGetInterface(pclGetDocument(), m_pType->attributeWildcard);
        return nullptr;
    }
    IRestrictionXSD* piGetRestriction(unsigned) override { return nullptr; }
    int vbIsDerivedFrom(const char*, const char*) override { return 0; }
    int bEstEquivalentTypeSimple(int bStrict) override {
        if (m_pType->type != XML_SCHEMA_TYPE_COMPLEX) return 1;
        IParticuleXSD* pi = piGetSousParticule(0);
        if (!pi) return 0;
        IParticuleXSD* pi2 = piGetSousParticule(1);
        // A complex type qualifies with exactly one sub-particle that itself qualifies; the second
        // is fetched just to prove there is none, and is released like the first.
        const int b = !pi2 && pi->bEstEquivalentTypeSimple(bStrict);
        if (pi2) pi2->ReleaseRef();
        pi->ReleaseRef();
        return b;
    }
    int bEstComposeTypesSimples(int bStrict) override {
        if (m_pType->type != XML_SCHEMA_TYPE_COMPLEX) return 1;
        IParticuleXSD* pi = piGetSousParticule(0);
        // Only the first sub-particle is asked; a complex type without one answers 0.
        const int b = pi && pi->bEstComposeTypesSimples(bStrict);
        if (pi) pi->ReleaseRef();
        return b;
    }
    IParticuleXSD* piGetParticuleSimple(unsigned nIndice) override {
        if (m_pType->type != XML_SCHEMA_TYPE_COMPLEX) {
            if (nIndice) return nullptr;
            // The caller releases what it gets, so handing out this object needs a reference of
            // its own.
            AddRef();
            return this;
        }
        return nullptr;
    }
    const void* pGetComposantXML() const override { return m_pType; }

private:
    CTypeTestXSD(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType)
        : CParticuleXSDBase<ITypeXSD>(pclDocument), m_pType(pType) {}
    // Borrowed from the compiled schema and not freed here.
    xmlSchemaTypePtr m_pType;
};
