// The language type xmlNamespace: one object stands for one libxml2
// namespace declaration (a prefix and a URI), either one that lives on an
// element of a tree or one that the object holds alone, or for none. It is
// also the INamespaceXML that node and attribute objects answer. The static
// operations work on an element's declaration list for the collections and
// the node objects.
//
// Link: while the object stands for a declaration, the declaration's
// _private holds the object; a declaration has at most one object.
// A declaration that the object made for itself (by setting its prefix or
// URI while empty, or by copying) belongs to the object, which frees it when
// it lets go of it, unless it has been handed to a tree (pstCedeDeclaration).
// A declaration of a tree belongs to its element and is never freed here.
#pragma once
#include <libxml/tree.h>

#include <unordered_set>

#include "base/abi/INamespaceXML.h"
#include "base/objects/ObjetComposante.h"
#include "base/strings/kldstr.h"

class CCtxInfo;
class CXError;
class ITypeDescription;

class CXMLNameSpaceMosa : public CObjetComposante, public INamespaceXML {
public:
    static ITypeDescription* ms_piType;

    CXMLNameSpaceMosa();
    explicit CXMLNameSpaceMosa(xmlNsPtr pNs);
    ~CXMLNameSpaceMosa() override;

    // ---- IObjetComposante ----
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }

    // ---- INamespaceXML ----
    int dwGetVersion() override { return 1; }
    int AddRef() override { return vAddRef(); }
    int ReleaseRef() override { return vRelease(); }
    const char* pszGetNom() override;
    const char* pszGetURI() override;

    // ---- Language ----
    static CXMLNameSpaceMosa* s_pclCreeObjet() { return new CXMLNameSpaceMosa(); }
    CXYString<wchar_t> _czGetNom() const;
    CXYString<wchar_t> _czGetURI() const;
    void _SetNom(const wchar_t* pszNom);
    void _SetURI(const wchar_t* pszURI);
    // The object gets a declaration of its own copying the source's prefix
    // and URI (none when the source has none); itself: nothing.
    void CopieObjet(const CXMLNameSpaceMosa* pclSource);
    CXMLNameSpaceMosa& operator=(const CXMLNameSpaceMosa& clSource) {
        CopieObjet(&clSource);
        return *this;
    }
    // Lets go of the declaration.
    void RAZObjet() { _Libere(); }

    // ---- Links ----
    // The object of a declaration with one more reference (a new one linked
    // to it when it has none); a new empty object for null.
    static CXMLNameSpaceMosa* s_piGetInterface(xmlNsPtr pNs);
    // The declaration; without one, error 40037 when an error object is given.
    xmlNsPtr pstGetStructureXML(CXError* pclErreur) const;
    xmlNsPtr pstGetStructureXML() const { return m_pNs; }
    // Lets go of the current declaration and links pNs (a tree's declaration).
    void SetStructureXML(xmlNsPtr pNs);
    // Whether the declaration is the object's own (no tree holds it).
    bool bDeclarationPropre() const { return m_bPropre; }
    // Hands the object's own declaration to a tree that now holds it: the
    // object keeps standing for it but will no longer free it.
    xmlNsPtr pstCedeDeclaration() {
        m_bPropre = false;
        return m_pNs;
    }

    // The declaration pNs is being freed: its object, if any, lets go of it.
    static void s_OnStructureLiberee(xmlNsPtr pNs);
    // An element is being freed by libxml2 (which frees its declarations
    // without telling anyone): every declaration of its list lets its
    // object go first.
    static void s_OnElementLibere(xmlNodePtr pNoeud);

    // ---- The declaration list of an element ----
    static void s_EchangeElement(xmlNodePtr pNoeud, xmlNsPtr pA, xmlNsPtr pB);
    static void s_DeplaceElement(xmlNodePtr pNoeud, xmlNsPtr pNs, xmlNsPtr pCible, bool bAvant);
    // Takes the declaration out of the list and frees it; with bEfface,
    // every reference to it under the element is cleared first.
    static void s_SupprimeElement(xmlNodePtr pNoeud, xmlNsPtr pNs, bool bEfface);
    static void s_SupprimeToutElement(xmlNodePtr pNoeud);
    // Number of declarations on the element and the one at a position.
    static int s_nNbDeclarations(xmlNodePtr pNoeud);
    static xmlNsPtr s_pstDeclaration(xmlNodePtr pNoeud, int nPosition);

private:
    using CEnsembleNs = std::unordered_set<xmlNsPtr>;
    // Clears every reference to a declaration of the set from the node, its
    // attributes and its descendants (walked without recursion).
    static void _s_SupprimeNSRecursif(xmlNodePtr pNoeud, const CEnsembleNs& clEnsemble);
    // Takes pNs out of the element's list; false when it is not in it.
    static bool _s_bRetire(xmlNodePtr pNoeud, xmlNsPtr pNs);
    void _Lie(xmlNsPtr pNs, bool bPropre);
    void _Libere();
    // The declaration, created (of its own) when the object has none.
    xmlNsPtr _pstDeclarationOuPropre();

    xmlNsPtr m_pNs = nullptr;
    bool m_bPropre = false;
};
