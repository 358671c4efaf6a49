// A facet of a simple type (minInclusive ... minLength); not registered.
#pragma once
#include <libxml/schemasInternals.h>

#include "xml/schema/ParticuleBase.h"

class CRestrictionXSD : public CParticuleBase<IRestrictionXSD> {
public:
    // A new particle over the facet (one reference).
    static IRestrictionXSD* s_piGetInterface(CDocumentXSD* pclDocument, xmlSchemaFacetPtr pFacette);

    uint32_t dwGetVersion() const override { return 2; }
    int eGetTypeRestriction() const override { return m_pFacette ? static_cast<int>(m_pFacette->type) : -1; }
    xmlSchemaFacetPtr pGetFacette() const { return m_pFacette; }
    const void* pGetComposantXML() const override { return m_pFacette; }

private:
    CRestrictionXSD(CDocumentXSD* pclDocument, xmlSchemaFacetPtr pFacette)
        : CParticuleBase<IRestrictionXSD>(pclDocument), m_pFacette(pFacette) {}
    xmlSchemaFacetPtr m_pFacette;
};
