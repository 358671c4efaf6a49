// Order indicators: a sequence, choice or all of a compiled schema
// (registered with its document by its model group), and the sequence of a
// SOAP-encoded array whose first child is the array's item element.
#pragma once
#include <libxml/schemasInternals.h>

#include "xml/libxml/SchemaInterneLibXML.h"
#include "xml/schema/ParticuleBase.h"

class CIndicateurOrdreXSD : public CParticuleXSDBase<IIndicateurOrdreXSD> {
public:
    // Null without document; `pComposant` is a model group or a libxml2
    // particle whose term is one.
    static IIndicateurOrdreXSD* s_piGetInterface(CDocumentXSD* pclDocument, const void* pComposant);

    eTYPE_PARTICULE_XSD eGetType() const override;
    IParticuleXSD* piGetSousParticule(unsigned nIndice) override;
    int bEstComposeTypesSimples(int bStrict) override;
    int bEstEquivalentTypeSimple(int bStrict) override;
    IParticuleXSD* piGetParticuleSimple(unsigned nIndice) override;

    const kvlibxml::STGroupeModeleSchema* pGetGroupe() const { return m_pGroupe; }
    const kvlibxml::STParticuleSchema* pGetParticule() const { return m_pParticule; }
    const void* pGetComposantXML() const override { return m_pGroupe; }

protected:
    explicit CIndicateurOrdreXSD(CDocumentXSD* pclDocument) : CParticuleXSDBase<IIndicateurOrdreXSD>(pclDocument) {}
    void _FixeIndicateur(const void* pComposant);

    const kvlibxml::STParticuleSchema* m_pParticule = nullptr;
    const kvlibxml::STGroupeModeleSchema* m_pGroupe = nullptr;
};

class CSequenceSOAPArray : public CIndicateurOrdreXSD {
public:
    // A new particle over the sequence particle of an array type's content.
    static IIndicateurOrdreXSD* s_piGetInterface(CDocumentXSD* pclDocument, const void* pSequence,
                                                 xmlSchemaTypePtr pTypeTableau);

    IParticuleXSD* piGetSousParticule(unsigned nIndice) override;

private:
    CSequenceSOAPArray(CDocumentXSD* pclDocument, const void* pSequence, xmlSchemaTypePtr pTypeTableau);
    ~CSequenceSOAPArray() override;
    IElementXSD* m_piItem = nullptr;
};
