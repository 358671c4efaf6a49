/*
 * Builds facet particles directly, without the registry, so each call yields a distinct object.
 */
#include "xml/schema/RestrictionXSD.h"

IRestrictionXSD* CRestrictionXSD::s_piGetInterface(CDocumentXSD* pclDocument, xmlSchemaFacetPtr pFacette) {
    return new CRestrictionXSD(pclDocument, pFacette);
}
