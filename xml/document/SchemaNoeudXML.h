// The schema questions that node objects ask about their particles: child
// and attribute declarations, the particle of a homonym retyped by xsi:type,
// names and namespaces a particle prescribes, substitution, the check of a
// node's name, and the value conversions of typed nodes. The document area
// cannot see the schema areas: the module's schema-types part installs its
// implementation at start-up (s_Installe); without it nodes behave as nodes
// without particle.
#pragma once
#include <libxml/tree.h>

class CAny;
class CXError;
class IDocumentXSD;
class IVM;
class IParticuleXSD;
class IAttributXSD;
class ITypeXSD;

class ISchemaNoeudXML {
public:
    // The particle of a child reached from a parent with particle
    // piParent (one reference): the content model's declaration for the
    // child's name and namespace, retyped by the child's xsi:type; the
    // xsi:type alone when the model has none; else an element of any content
    // with the child's name. Null without parent particle or child.
    virtual IParticuleXSD* piGetSousParticule(IParticuleXSD* piParent, xmlNodePtr pEnfant) = 0;
    // The particle of a homonym or twin that shares piParticule: an element
    // retyped by the node's xsi:type when it names another type than the
    // declaration's, else piParticule (one reference either way).
    virtual IParticuleXSD* piGetParticuleHomonyme(IParticuleXSD* piParticule, xmlNodePtr pNoeud) = 0;
    // The declaration of a child or of an attribute by name (one reference), or null.
    virtual IParticuleXSD* piTrouveSousParticule(IParticuleXSD* piParticule, const char* pszNom, const char* pszNS) = 0;
    virtual IAttributXSD* piTrouveAttribut(IParticuleXSD* piParticule, const char* pszNom, const char* pszNS) = 0;
    // The single child the particle allows (one reference), or null.
    virtual IParticuleXSD* piTrouveSousParticuleUnique(IParticuleXSD* piParticule) = 0;
    // The schema's global element of that name, any namespace (one
    // reference), or null.
    virtual IParticuleXSD* piGetElementRacine(IDocumentXSD* piSchema, const char* pszNom) = 0;
    // The particle a "schema.element.child" path names (one reference), or null.
    virtual IParticuleXSD* piTrouveParticuleFromChaine(const wchar_t* pszChemin, IVM* piVM) = 0;
    // What a node made from the particle is: its kind (eTYPE_PARTICULE_XSD),
    // its element name and its namespace URI (null when none).
    virtual int eGetTypeNoeud(IParticuleXSD* piParticule) = 0;
    virtual const char* pszGetNomNoeud(IParticuleXSD* piParticule) = 0;
    virtual const char* pszGetNSNoeud(IParticuleXSD* piParticule) = 0;
    // Whether the particle's type is base64Binary (built-in or simple
    // type): its values may live in the attachment store.
    virtual bool bEstBinaireBase64(IParticuleXSD* piParticule) = 0;
    // Whether element A may stand for element B through its substitution group.
    virtual bool bSeSubstitueA(IParticuleXSD* piA, IParticuleXSD* piB) = 0;
    // Whether the node carries the particle's element name and namespace
    // (40065 for no node, 40093 otherwise).
    virtual bool bValideNoeud(IParticuleXSD* piParticule, xmlNodePtr pNoeud, CXError* pclErreur) = 0;
    // Text (UTF-8) to value and value to text (freed with free) by the particle.
    virtual bool bConvertiXMLVersCAny(IParticuleXSD* piParticule, xmlNodePtr pNoeud, const unsigned char* pszTexte,
                                      CAny* pclValeur, CXError* pclErreur) = 0;
    virtual bool bConvertiCAnyVersXML(IParticuleXSD* piParticule, xmlNodePtr pNoeud, const CAny* pclValeur,
                                      char** ppszTexte, CXError* pclErreur) = 0;

    // The child of pParent before which a new child named pszNom goes so
    // that the children stay in the order of the content model of
    // piParticule (pParent's particle); null: after the last child.
    virtual xmlNodePtr pstTrouvePlaceInsertion(IParticuleXSD* piParticule, xmlNodePtr pParent, const char* pszNom) = 0;

    // The installed implementation, or null.
    static ISchemaNoeudXML* s_piGet();
    static void s_Installe(ISchemaNoeudXML* pi);

protected:
    ~ISchemaNoeudXML() = default;
};
