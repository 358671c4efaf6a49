// The schema set of one WSDL document: the schema elements of its types
// section and the schema files it imports. Each schema element is lent in
// place to a temporary libxml2 document of its own (it stays linked under
// its parent, so it keeps seeing its ancestors' namespace declarations) and
// given back when the set is reset. Discovery works out which schemas import
// which namespace without location, loads each independent group as one
// schema document, and repairs schemas that use a namespace of the set they
// never import (an import is added and the schemas are loaded again).
#pragma once
#include <libxml/tree.h>

#include <string>
#include <vector>

class CXError;
class CDocumentXSD;
class IDocumentXSD;
class IElementXSD;
class ITypeXSD;
class ICallBackWSDLPatcher;
class CElementEnMemoire;
template <typename T>
class CXYStringArray;
template <class I, class T>
class CITTableauRelease;

// One schema of the set with its dependencies (indexes into the set).
struct CDocXMLForXSD {
    xmlDocPtr pDoc = nullptr;
    const char* pszTargetNamespace = nullptr;  // points into the document
    std::wstring sAdresse;                     // an imported file's address; empty for a lent element
    bool bImporte = false;
    bool bRacine = true;
    bool bAtteint = false;
    bool bProprietaire = false;  // an imported file: the set frees its document
    std::vector<size_t> tabDependances;
};

class CGestionSchemasWSDL {
public:
    CGestionSchemasWSDL() = default;
    CGestionSchemasWSDL(const CGestionSchemasWSDL&) = delete;
    CGestionSchemasWSDL& operator=(const CGestionSchemasWSDL&) = delete;
    virtual ~CGestionSchemasWSDL() { Reinit(nullptr); }

    // Queues a schema element of the types section (null is ignored).
    void AjouteSchema(xmlNodePtr pElement);
    // Takes over a parsed schema file imported by the WSDL.
    void AjouteSchema(xmlDocPtr pDoc, const std::wstring& sAdresse);
    // Lends, discovers and loads; the errors of the load go to pclErreur.
    void LanceDecouverteSchemasV2(CXError* pclErreur);
    // Gives every lent element back, frees the owned documents, releases the
    // loaded schemas; then sets the base address.
    void Reinit(const char* pszAdresseBase);

    ITypeXSD* piTrouveType(const char* pszNom, const char* pszURI, int bPredefini);
    IElementXSD* piTrouveElement(const char* pszNom, const char* pszURI, int);
    ITypeXSD* piGetUniqueType(const char* pszNom);
    IElementXSD* piGetUniqueElement(const char* pszNom);

    void GetListeSchemasWSDL(CITTableauRelease<IDocumentXSD, IDocumentXSD>& tab);
    void GetListeImports(CXYStringArray<wchar_t>* ptab);
    bool bSauveXSDs(ICallBackWSDLPatcher& clPatcher, CXError* pclErreur);
    void SetElementEnMemoire(CElementEnMemoire* pcl);

    size_t nGetNbSchemasCharges() const { return m_tabCharges.size(); }
    size_t nGetNbSchemas() const { return m_tabSchemas.size(); }
    CDocumentXSD* pclGetSchemaCharge(size_t i) const { return m_tabCharges[i]; }

private:
    void __InitTabDocumentsXML();
    void __DecouvreImports();
    void _InitDepandancesRacines();
    void __InitDepandancesIteratif(size_t nRacine);
    // True when an import was inserted and another pass is wanted.
    bool _bChargeSchemasRacine(CXError* pclErreur);
    void _ReinitDecouverte();
    void _LibereCharges();
    // The document a schema is compiled from: an imported file itself, a
    // standalone copy of a lent element.
    xmlDocPtr _pDocCompilation(size_t i);

    // A lent element: its temporary document and the WSDL document it goes
    // back to.
    struct STDocPrete {
        xmlDocPtr pDoc;
        xmlNodePtr pNoeud;
        xmlDocPtr pDocOrigine;
    };
    std::vector<STDocPrete> m_tabDocsPretes;
    std::vector<xmlDocPtr> m_tabCopies;

    std::string m_sAdresseBase;
    std::vector<xmlNodePtr> m_tabEnAttente;
    std::vector<CDocXMLForXSD> m_tabSchemas;
    std::vector<CDocumentXSD*> m_tabCharges;
    bool m_bSOAPEncoding = false;
};
