// The in-memory form of one WSDL 1.1 description: it parses the text with
// its own XML document, reads the root's children into the model objects
// (ModeleWSDL.h), hands the schemas to its schema set, reads the WS-Policy
// tree, follows imports of other WSDL documents and schema files (served by
// an import description or fetched through the XML manager's content
// sources), then resolves the model. It answers look-ups by qualified name,
// keeps the global web-service clients made from it, and hands itself and
// everything it imported to a caller's patcher to be saved.
#pragma once
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

#include "base/abi/IDocumentWSDL.h"
#include "base/objects/AddRefRelease.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/wsdl/ErreursWSDL.h"
#include "xml/wsdl/GestionSchemasWSDL.h"
#include "xml/wsdl/ModeleWSDL.h"
#include "xml/wsdl/PolicyWSDL.h"

class CDescriptionImportSchema;
class CElementEnMemoire;
class CClientWS;
class CTabImportWSDL;

inline constexpr const char szWSDL_NAMESPACE_XSD_1999[] = "http://www.w3.org/1999/XMLSchema";

class CDocumentWSDL final : private CAddRefRelease, public IDocumentWSDLPatcher {
public:
    // Open flags.
    enum : unsigned {
        eOUVRE_DOCUMENTATION = 1,  // keep documentation texts
        eOUVRE_DEPENDANCE = 2,     // opened through another document's import
        eOUVRE_DESCRIPTION = 8,    // the source was a serialised import description
    };

    CDocumentWSDL();
    CDocumentWSDL(const CDocumentWSDL&) = delete;
    CDocumentWSDL& operator=(const CDocumentWSDL&) = delete;

    // ---- IDocumentWSDLPatcher / IDocumentWSDL ----
    uint32_t vdwGetVersionDocumentWSDLPatcher() const override { return 1; }
    bool vbSauveWSDLs(ICallBackWSDLPatcher& clPatcher, CXError* pclErreur) override;
    uint32_t dwGetVersion() const override { return 4; }
    int AddRef() override;
    int ReleaseRef() override;
    ITTableau<IDocumentXSD*>* piGetEnumerateurSchema() override;
    ITTableau<IServiceWSDL*>* piGetEnumerateurService() override { return &m_clEnumerateurServices; }
    ITTableau<IMessageWSDL*>* piGetEnumerateurMessage() override { return &m_clEnumerateurMessages; }
    const char* vpszGetTargetNamespaceRacine() const override;
    void GetListeImports(CXYStringArray<wchar_t>* ptabImports) override;

    // ---- Opening (once, on a new document) ----
    bool bOuvreContenu(const CDescriptionImportSchema* pclDescription, CXError* pclErreur,
                       ICallBackWSDLPatcher* piPatcher, unsigned nFlags);
    bool bOuvreContenu(const void* pContenu, int nTaille, CXError* pclErreur, unsigned nFlags);
    // The same with an address (the base of relative imports).
    bool bOuvreContenu(const void* pContenu, int nTaille, const wchar_t* pszAdresse, CXError* pclErreur,
                       ICallBackWSDLPatcher* piPatcher, unsigned nFlags);
    bool bOuvreDependance(CXMLDocumentMosa& clDocument, const CDescriptionImportSchema* pclDescription,
                          const wchar_t* pszAdresse, CXError* pclErreur, ICallBackWSDLPatcher* piPatcher,
                          unsigned nFlags);
    bool bOuvre_Test(const char* pszChemin);

    // ---- Look-ups (one reference added, or null) ----
    CBindingWSDL* pclTrouveBinding(const char* pszNom, const char* pszURI);
    CPortTypeWSDL* pclTrouvePortType(const char* pszNom, const char* pszURI);
    CMessageWSDL* pclTrouveMessage(const char* pszNom, const char* pszURI);
    CServiceWSDL* pclTrouveService(const char* pszNom);
    CServiceWSDL* pclGetUniqueService();
    ITypeXSD* piTrouveType(const char* pszNom, const char* pszURI, int bPredefini);
    IElementXSD* piTrouveElement(const char* pszNom, const char* pszURI, int);
    CPolicyWSDL* pclGetPolicy(const char* pszReference);

    // ---- Lists ----
    void GetListeSchemasWSDL(CITTableauRelease<IDocumentXSD, IDocumentXSD>& tab);

    // ---- Global clients (language references) ----
    CClientWS* pclGetClientWSGlobal(CServiceWSDL* pclService);
    void AjouteClientWSGlobal(CClientWS* pclClient);
    void GetListeClientWSGlobal(std::vector<CClientWS*>* ptab, int bVide);
    // The language's own reference operations of a client, installed by the
    // web-service client part (none until then).
    using PFNClientWS = void (*)(CClientWS* pclClient);
    using PFNServiceClientWS = CServiceWSDL* (*)(CClientWS* pclClient);
    static void s_SetGestionClientWS(PFNClientWS pfnAddRef, PFNClientWS pfnRelease, PFNServiceClientWS pfnService);

    // ---- Saving ----
    bool bSauveWSDLDependances(ICallBackWSDLPatcher& clPatcher, CXError* pclErreur);

    // ---- Cache ----
    void SetElementEnMemoire(CElementEnMemoire* pcl);
    int nGetRefCount() const { return CAddRefRelease::nGetRefCount(); }

    // ---- Reading parts reached by tests and by the model ----
    CGestionSchemasWSDL& rclGetSchemas() { return m_clSchemas; }
    CXMLDocumentMosa& rclGetDocumentXML() { return m_clDocument; }
    const std::string& sGetAdresse() const { return m_sAdresse; }
    unsigned nGetFlags() const { return m_nFlags; }
    CTabImportWSDL* pclGetImports() const { return m_pclImports; }
    const CTabRefWSDL<CServiceWSDL>& tabServices() const { return m_tabServices; }
    const CTabRefWSDL<CBindingWSDL>& tabBindings() const { return m_tabBindings; }
    const CTabRefWSDL<CPortTypeWSDL>& tabPortTypes() const { return m_tabPortTypes; }
    const CTabRefWSDL<CMessageWSDL>& tabMessages() const { return m_tabMessages; }

    // The normalised form of an address (UTF-8): backslashes to slashes;
    // spaces escaped for http(s), else the URI escaping of libxml2 keeping
    // ":/?_.#&;=".
    static std::string s_NormaliseURI(const std::wstring& sAdresse);
    // The look-up form of a resolved URI: http(s) keeps escapes but "%20"
    // becomes a space; any other text is URI-unescaped.
    static std::wstring s_AdresseRecherche(const char* pszURI);

private:
    ~CDocumentWSDL() override;

    bool _bOuvre(CXError* pclErreur);
    bool _bImportContenuWSDL(CXError* pclErreur);
    bool _bConstruitWSDL(CXError* pclErreur);
    void _ImportPortType(xmlNodePtr pElement);
    void _ImportBinding(xmlNodePtr pElement);
    void _ImportMessage(xmlNodePtr pElement);
    void _ImportService(xmlNodePtr pElement);
    void _ImportImport(xmlNodePtr pElement);
    void _ImportPolicy(xmlNodePtr pElement);
    void _ImportFilsPolicy(CPolicyContentWSDL* pclConteneur, xmlNodePtr pElement);
    bool _bSauveWSDLs(ICallBackWSDLPatcher& clPatcher, CXError* pclErreur, int eTypeFichier);
    // A QName attribute value: its local name and namespace URI.
    STNomQualifieWSDL _s_bDecouvreNS(xmlNodePtr pElement, const char* pszValeur) const;
    bool _bOuvreXMLDependance(const std::wstring& sAdresse, CXMLDocumentMosa& clDocument);
    void _Libere();

    // Declared first: destroyed last, after everything that points into it.
    CXMLDocumentMosa m_clDocument;
    CGestionSchemasWSDL m_clSchemas;
    CTabRefWSDL<CServiceWSDL> m_tabServices;
    CITTableauProxyConst<IServiceWSDL, CServiceWSDL> m_clEnumerateurServices{m_tabServices};
    CTabRefWSDL<CBindingWSDL> m_tabBindings;
    CTabRefWSDL<CMessageWSDL> m_tabMessages;
    CITTableauProxyConst<IMessageWSDL, CMessageWSDL> m_clEnumerateurMessages{m_tabMessages};
    CTabRefWSDL<CPortTypeWSDL> m_tabPortTypes;
    std::vector<std::unique_ptr<CPolicyWSDL>> m_tabPolicies;
    xmlNodePtr m_pDocumentation = nullptr;
    CTabImportWSDL* m_pclImports = nullptr;
    unsigned m_nFlags = 0;
    std::string m_sAdresse;
    CElementEnMemoire* m_pclElementEnMemoire = nullptr;
    std::vector<CClientWS*> m_tabClients;
    // While reading.
    const CDescriptionImportSchema* m_pclDescription = nullptr;
    ICallBackWSDLPatcher* m_piPatcher = nullptr;
    xmlNsPtr m_pNSCible = nullptr;
    std::string m_sNSCible;
    bool m_bAvecNSCible = false;
    // The document whose import is being opened as this one, while it opens.
    const CDocumentWSDL* m_pclImporteur = nullptr;
    // The longest chain of imported WSDL documents followed.
    static constexpr int kPROFONDEUR_IMPORTS = 32;
};

// One imported WSDL document.
class CImportWSDL final : public CCompteWSDL {
public:
    enum eTypeImportWSDL { eIMPORT_WSDL = 1 };
    CImportWSDL(CDocumentWSDL* pclDocument, eTypeImportWSDL eType, const char* pszNS, int bReference);
    ~CImportWSDL() override;
    CDocumentWSDL* pclGetDocument() const { return m_pclDocument; }
    const std::string& sGetNS() const { return m_sNS; }
    eTypeImportWSDL eGetType() const { return m_eType; }

private:
    CDocumentWSDL* m_pclDocument;
    eTypeImportWSDL m_eType;
    int m_bReference;
    std::string m_sNS;
};

// The WSDL documents a document imported, in the order read.
class CTabImportWSDL final : public CCompteWSDL {
public:
    void AjouteImport(CDocumentWSDL* pclDocument, CImportWSDL::eTypeImportWSDL eType, const char* pszNS,
                      int bReference);
    // Entries under exactly that namespace, in order; no reference added.
    CBindingWSDL* pclTrouveBinding(const char* pszNom, const char* pszNS);
    CPortTypeWSDL* pclTrouvePortType(const char* pszNom, const char* pszNS);
    CMessageWSDL* pclTrouveMessage(const char* pszNom, const char* pszNS);
    // Every entry, whatever its namespace (one reference, as the schemas give).
    ITypeXSD* piTrouveType(const char* pszNom, const char* pszNS);
    IElementXSD* piTrouveElement(const char* pszNom, const char* pszNS);
    void GetListeSchemasWSDL(CITTableauRelease<IDocumentXSD, IDocumentXSD>& tab);
    // Each imported file's location, then its own imports (depth first).
    void GetListeImports(CXYStringArray<wchar_t>* ptab);
    bool bSauveWSDLs(ICallBackWSDLPatcher& clPatcher, CXError* pclErreur);
    size_t nGetNb() const { return m_tab.size(); }
    CImportWSDL* pclGet(size_t i) const { return m_tab[i]; }
    // The display form of an imported file's location.
    static std::wstring s_AdresseAffichage(const std::string& sAdresse);

private:
    CTabRefWSDL<CImportWSDL> m_tab;
};
