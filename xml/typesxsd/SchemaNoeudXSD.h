// The schema questions of node objects answered with the module's schema
// documents, particles and conversions: installed into the document area's
// node objects at start-up (ISchemaNoeudXML).
#pragma once
#include <libxml/tree.h>

#include "xml/document/SchemaNoeudXML.h"

class CDocumentXSD;

class CSchemaNoeudXSD final : public ISchemaNoeudXML {
public:
    // Installs the one instance into the node objects.
    static void s_Installe();
    // The type the node's xsi:type attribute names, looked up in the schema
    // (one reference), or null: absent or empty attribute, unknown type.
    static ITypeXSD* s_piGetTypeFromAttributXSIType(CDocumentXSD* pclSchema, xmlNodePtr pNoeud);

    IParticuleXSD* piGetSousParticule(IParticuleXSD* piParent, xmlNodePtr pEnfant) override;
    IParticuleXSD* piGetParticuleHomonyme(IParticuleXSD* piParticule, xmlNodePtr pNoeud) override;
    IParticuleXSD* piTrouveSousParticule(IParticuleXSD* piParticule, const char* pszNom, const char* pszNS) override;
    IAttributXSD* piTrouveAttribut(IParticuleXSD* piParticule, const char* pszNom, const char* pszNS) override;
    IParticuleXSD* piTrouveSousParticuleUnique(IParticuleXSD* piParticule) override;
    IParticuleXSD* piGetElementRacine(IDocumentXSD* piSchema, const char* pszNom) override;
    IParticuleXSD* piTrouveParticuleFromChaine(const wchar_t* pszChemin, IVM* piVM) override;
    int eGetTypeNoeud(IParticuleXSD* piParticule) override;
    const char* pszGetNomNoeud(IParticuleXSD* piParticule) override;
    const char* pszGetNSNoeud(IParticuleXSD* piParticule) override;
    bool bEstBinaireBase64(IParticuleXSD* piParticule) override;
    bool bSeSubstitueA(IParticuleXSD* piA, IParticuleXSD* piB) override;
    bool bValideNoeud(IParticuleXSD* piParticule, xmlNodePtr pNoeud, CXError* pclErreur) override;
    bool bConvertiXMLVersCAny(IParticuleXSD* piParticule, xmlNodePtr pNoeud, const unsigned char* pszTexte,
                              CAny* pclValeur, CXError* pclErreur) override;
    bool bConvertiCAnyVersXML(IParticuleXSD* piParticule, xmlNodePtr pNoeud, const CAny* pclValeur, char** ppszTexte,
                              CXError* pclErreur) override;
    xmlNodePtr pstTrouvePlaceInsertion(IParticuleXSD* piParticule, xmlNodePtr pParent, const char* pszNom) override;
};
