// Attribute particles: an attribute use, reference, prohibition or
// attribute wildcard of a compiled schema (CAttributXSD, registered with its
// document), and a wildcard attribute that carries the name that was looked
// for (CAttributAnyXSD).
#pragma once
#include <libxml/schemasInternals.h>

#include <string>

#include "xml/schema/ParticuleBase.h"

class CAttributXSD : public CParticuleXSDBase<IAttributXSD> {
public:
    // Null without document; otherwise through the registry (key: the component).
    static IAttributXSD* s_piGetInterface(CDocumentXSD* pclDocument, const void* pComposant);

    eTYPE_PARTICULE_XSD eGetType() const override;
    int bEstComposeTypesSimples(int) override { return 1; }
    int bEstEquivalentTypeSimple(int) override { return 1; }
    IParticuleXSD* piGetParticuleSimple(unsigned nIndice) override;
    const char* pszGetNom() const override;
    ITypeXSD* piGetType() override;
    const char* pszGetTargetNamespace() const override;

    const void* pGetComposantXML() const override { return m_pComposant; }

protected:
    CAttributXSD(CDocumentXSD* pclDocument, const void* pComposant)
        : CParticuleXSDBase<IAttributXSD>(pclDocument), m_pComposant(pComposant) {}
    int _nGenre() const;

    const void* m_pComposant;
};

class CAttributAnyXSD : public CAttributXSD {
public:
    // A new particle; the document may be null; an empty or null name gives no name.
    static IAttributXSD* s_piGetInterface(CDocumentXSD* pclDocument, const char* pszNom);

    eTYPE_PARTICULE_XSD eGetType() const override { return eXSD_ATTRIBUT_ANY; }
    const char* pszGetNom() const override { return m_bNom ? m_sNom.c_str() : nullptr; }
    const char* pszGetTargetNamespace() const override { return nullptr; }
    ITypeXSD* piGetType() override { return nullptr; }
    IParticuleXSD* piGetParticuleSimple(unsigned) override { return nullptr; }

private:
    CAttributAnyXSD(CDocumentXSD* pclDocument, const char* pszNom);
    std::string m_sNom;
    bool m_bNom = false;
};
