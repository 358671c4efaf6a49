// Validation of documents and nodes against schemas: a whole document with a
// compiled schema, and one element sub-tree with the declaration of its
// particle (through the particle's wrapper schema, so that local
// declarations validate with libxml2's public validator).
#pragma once
#include <libxml/tree.h>

class CXError;
class IDocumentXSD;
class IParticuleXSD;

#include "xml/document/XMLNoeudErreurs.h"

class CValidationXSD {
public:
    // Error 40101 with the gathered messages when invalid.
    static bool s_bValideDocumentXML(xmlDocPtr pDoc, IDocumentXSD* piSchema, CXError* pclErreur);
    // Error 40102 without particle, 40103 with the gathered messages when invalid.
    static bool s_bValideNoeud(xmlNodePtr pNoeud, IParticuleXSD* piParticule, CXError* pclErreur);
    // Installs the validations, the schema loads and the type particles
    // into the document objects.
    static void s_Installe();
};
