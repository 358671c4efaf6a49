// A compiled XML schema (libxml2's schema parser, through the module's
// compiler of xml/libxml) with the module's counted view of its components:
// the parser's messages, the lists of global elements and types, look-ups by
// name and namespace, the locations of the imported and included documents,
// their rewriting when a WSDL description is saved, and the registry that
// keeps exactly one particle object per libxml2 schema component.
#pragma once
#include <libxml/schemasInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/abi/ICallBackWSDLPatcher.h"
#include "base/abi/IDocumentXSD.h"

class CXError;
class CBaseParticuleXSD;
class CElementEnMemoire;
class CCompilateurSchemaXML;
class CDescriptionImportSchema;
class CDocumentXSD;

// Error numbers of the schema documents.
inline constexpr unsigned kXML_ERR_SCHEMA_INVALIDE = 40058;  // a parse that produced no schema

// Published namespaces and the published locations the localiser gives.
inline constexpr const char szXSD_NAMESPACE_XSD[] = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char szXSD_NAMESPACE_XML[] = "http://www.w3.org/XML/1998/namespace";
inline constexpr const char szXSD_NAMESPACE_SOAP_ENC[] = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr const char szXSD_NAMESPACE_XSI[] = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char szXSD_NAMESPACE_WSDL[] = "http://schemas.xmlsoap.org/wsdl/";
inline constexpr const char szXSD_LOCATION_XSD[] = "http://www.w3.org/2001/XMLSchema.xsd";
inline constexpr const char szXSD_LOCATION_XML[] = "http://www.w3.org/2001/xml.xsd";

// The makers of type particles (the type particle class lives above this
// area and installs them at start-up): a libxml2 type of a document (through
// its registry; without document a new unregistered particle), and a
// document's global type by name and namespace. Each answers one reference.
using PFNTypeXSDParStructure = ITypeXSD* (*)(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType);
using PFNTypeXSDParNom = ITypeXSD* (*)(CDocumentXSD* pclDocument, const char* pszNom, const char* pszNamespace);

class CDocumentXSD final : public IDocumentXSD {
public:
    // Flags of the document.
    enum : uint16_t {
        eFLAG_TYPES_RACINE = 1,     // the root type list is filled
        eFLAG_ELEMENTS_RACINE = 2,  // the root element list is filled
        eFLAG_SOAP_ENCODING = 8,    // the imported SOAP 1.1 encoding schema's components are listed too
    };

    // An empty document with a count of 1.
    CDocumentXSD();
    CDocumentXSD(const CDocumentXSD&) = delete;
    CDocumentXSD& operator=(const CDocumentXSD&) = delete;

    // ---- IDocumentXSD ----
    uint32_t dwGetVersion() const override { return 4; }
    int AddRef() override;
    int ReleaseRef() override;
    IElementXSD* piGetElementRacine(unsigned nIndice) override;
    ITypeXSD* piGetTypeRacine(unsigned nIndice) override;
    const char* pszGetTargetNamespace() const override;
    void GetListeImports(CXYStringArray<wchar_t>* ptabImports) override;

    // ---- Loading: each answers whether a schema is installed ----
    // From schema text; bit 8 of nFlags is kept; pszURI (when not empty) is
    // the base of relative locations.
    bool bOuvreContenu(const void* pContenu, int nTaille, CXError* pclErreur, unsigned nFlags, const wchar_t* pszURI);
    // From an import description's main file, its name as base URI.
    bool bOuvreContenu(const CDescriptionImportSchema* pclDescription, CXError* pclErreur, unsigned nFlags);
    // A schema embedded in a WSDL, whose imports are served by the documents
    // registered with AjouteDependance_V2.
    bool bOuvreNoeudXML_V2(xmlDocPtr pDoc, const char* pszURI, CXError* pclErreur);
    // From a file name or address; sets no error.
    bool bOuvre_Test(const char* pszFichier);

    // ---- Look-ups (one reference for the caller; null without schema) ----
    IElementXSD* piGetElementRacineParNom(const char* pszNom);
    IElementXSD* piTrouveElement(const char* pszNom, const char* pszNamespace);
    IElementXSD* piGetUniqueElement(const char* pszNom, int& bAmbigu);
    ITypeXSD* piTrouveType(const char* pszNom, const char* pszNamespace);
    ITypeXSD* piGetUniqueType(const char* pszNom, int& bAmbigu);
    static ITypeXSD* s_piGetTypePredefini(const char* pszNom, const char* pszNamespace);
    static xmlNsPtr pstGetNamespaceByHref(xmlNodePtr pNoeud, const char* pszURI);

    // ---- Dependencies of embedded schemas ----
    void AjouteDependance_V2(xmlDocPtr pDoc, const unsigned char* pszNamespace);
    xmlDocPtr pstGetDependance_V2(const char* pszNamespace) const;
    static void SchemaLocaliserEx(void* pDocument, const xmlChar* pszNamespace, xmlDocPtr* ppDoc,
                                  const xmlChar** ppszLocation);

    // ---- Saving with new import locations; always true ----
    bool bSauveXSD(ICallBackWSDLPatcher& clPatcher, CXError* pclErreur);

    // ---- The cache entry ----
    void SetElementEnMemoire(CElementEnMemoire* pclElement) { m_pclElementEnMemoire = pclElement; }
    CElementEnMemoire* pclGetElementEnMemoire() const { return m_pclElementEnMemoire; }
    void AddRefElementExterne();
    void ReleaseRefElementExterne();

    // ---- The particle registry (the registry lock held) ----
    std::recursive_mutex& rclGetVerrouRegistre() { return m_mutexRegistre; }
    CBaseParticuleXSD* piGetParticule_Unsafe(const void* pComposant) const;
    // Adds the registry's reference.
    void AjouteParticule_Unsafe(CBaseParticuleXSD* pclParticule, const void* pComposant);
    // When the registered particle is this one: erases it and releases the
    // registry's reference.
    void SupprimeParticule_Unsafe(CBaseParticuleXSD* pclParticule, const void* pComposant);
    size_t nGetNbParticules() const;

    // ---- Parser messages ----
    void AjouteErreur(const wchar_t* pszTexte, int nLigne, int nColonne);
    void ManqueImport(const char* pszNamespace);
    const std::wstring& sGetErreur() const { return m_sErreur; }
    bool bImportManquant(const char* pszNamespace) const;
    size_t nGetNbImportsManquants() const { return m_tabImportsManquants.size(); }
    const std::vector<std::string>& tabImportsManquants() const { return m_tabImportsManquants; }

    xmlSchemaPtr pGetSchema() const { return m_pSchema; }
    uint16_t nGetFlags() const { return m_nFlags; }
    int nGetRefCount() const { return m_nRefCount.load(); }

    // Locations: the normalised form of a location given to the parser, and
    // the display form of a parsed one.
    static std::string s_NormaliseURI(const std::string& sURI);
    static std::wstring s_DeNormaliseURI(const char* pszLocation);

    // ---- The makers of type particles ----
    static void s_SetFabriqueTypeXSD(PFNTypeXSDParStructure pfnStructure, PFNTypeXSDParNom pfnNom);
    static ITypeXSD* s_piGetTypeXSD(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType);
    static ITypeXSD* s_piGetTypeXSD(CDocumentXSD* pclDocument, const char* pszNom, const char* pszNamespace);

private:
    ~CDocumentXSD();

    void _LibereSchema();
    void _VideImportsManquant() { m_tabImportsManquants.clear(); }
    bool _bCompile(const char* pData, int nTaille, xmlDocPtr pDoc, const std::string& sURI, bool bLocaliseur);
    void _FixeSchema(xmlSchemaPtr pSchema);
    void __InitListeElementsRacines();
    void __InitListeTypesRacines();
    void _InitImportTypeElements();
    void _InitListeImports(CXYStringArray<wchar_t>* ptabImports);

    std::atomic<int> m_nRefCount{1};
    std::wstring m_sErreur;
    std::unique_ptr<CCompilateurSchemaXML> m_pCompilateur;
    xmlSchemaPtr m_pSchema = nullptr;
    std::unordered_map<std::string, xmlDocPtr> m_tabDependances;
    std::vector<xmlSchemaElementPtr> m_tabElementsRacine;
    std::vector<xmlSchemaTypePtr> m_tabTypesRacine;
    uint16_t m_nFlags = 0;
    std::unordered_map<const void*, CBaseParticuleXSD*> m_tabParticules;
    mutable std::recursive_mutex m_mutexRegistre;
    std::vector<std::string> m_tabImportsManquants;
    CElementEnMemoire* m_pclElementEnMemoire = nullptr;
};

// The parser's message handlers (the document as context). Warnings of an
// embedded schema are ignored.
void ErreurHandlerXSD(void* pDocument, const char* pszFormat, ...);
void WarningHandlerXSD(void* pDocument, const char* pszFormat, ...);
