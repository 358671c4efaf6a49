// The node interface of the XML module (version 25): one element, text or
// CDATA node of a libxml2 tree, or no node. The XML manager hands it to
// other modules, and the module's own parts pass nodes through it. Strings
// named UTF-8 are libxml2's (pointers into the tree unless stated); wide
// strings are CXYString<wchar_t> values; every node, attribute or namespace
// answered carries one reference for the caller; positions count from 0.
// The slot order is the product's; never reorder it.
#pragma once

class CXError;
class CKLBIN;
class IDocumentXML;
class IAttributXML;
class INamespaceXML;
template <typename T>
class CXYString;

class INoeudXML {
public:
    // Node kinds, also used as bits in kind filters (-1: all three).
    enum eTYPE_NOEUDXML {
        eTYPE_AUCUN = 0,
        eTYPE_ELEMENT = 1,
        eTYPE_TEXTE = 2,
        eTYPE_CDATA = 4,
    };

    // Slot 0: 25.
    virtual int dwGetVersion() = 0;
    virtual int AddRef() = 0;
    virtual int ReleaseRef() = 0;
    virtual eTYPE_NOEUDXML eGetType() = 0;
    virtual const char* pszGetNom() = 0;
    // Slot 5.
    virtual CXYString<wchar_t> csGetNom() = 0;
    virtual CXYString<wchar_t> csGetContenu() = 0;
    virtual const char* pszGetContenu() = 0;
    virtual const char* pszGetValeurAttribut(const char* pszNom) = 0;
    virtual INoeudXML* piGetFils(int i) = 0;
    // Slot 10.
    virtual IAttributXML* piGetAttribut(int i) = 0;
    virtual INoeudXML* piGetFilsAvecFiltre(int i, int nTypes) = 0;
    virtual bool vbSetAttribut(const char* pszNom, const char* pszValeur) = 0;
    virtual bool vbAjouteFils(const char* pszNom, const wchar_t* pszTexte, INoeudXML** ppiFils) = 0;
    virtual bool vbAjouteFils(INoeudXML* piNoeud, INoeudXML** ppiFils) = 0;
    // Slot 15.
    virtual INoeudXML* piGetFilsParNom(const char* pszNom, int i) = 0;
    virtual CXYString<wchar_t> csGetValeurAttribut(const char* pszNom) = 0;
    virtual INamespaceXML* piGetNamespaceParURI(const char* pszURI) = 0;
    virtual INamespaceXML* piGetNamespaceParPrefixe(const char* pszPrefixe) = 0;
    virtual INamespaceXML* piGetNamespace() = 0;
    // Slot 20.
    virtual bool bSetNamespace(INamespaceXML* piNamespace) = 0;
    virtual bool bDeclareNamespace(const char* pszPrefixe, const char* pszURI, INamespaceXML** ppiNamespace) = 0;
    virtual bool bSetContenu(const wchar_t* pszTexte) = 0;
    virtual CXYString<wchar_t> csGetSourceXML() = 0;
    virtual bool vbSetNom(const char* pszNom) = 0;
    // Slot 25.
    virtual bool vbSetNom(const wchar_t* pszNom) = 0;
    virtual bool vbSupprimeFilsParNom(const char* pszNom, int i) = 0;
    virtual bool vbSupprimeFils(int i) = 0;
    virtual bool vbInsereFils(const char* pszNom, const wchar_t* pszTexte, int nPosition, INoeudXML** ppiFils) = 0;
    virtual const char* vpszGetCommentaire(int i) = 0;
    // Slot 30.
    virtual bool vbAjouteCommentaire(const char* pszTexte) = 0;
    virtual bool vbAjouteCommentaire(const wchar_t* pszTexte) = 0;
    virtual bool vbSupprimeAttribut(const char* pszNom) = 0;
    virtual bool vbNoeudAjouteFils(const char* pszNom, INoeudXML** ppiFils) = 0;
    virtual bool vbSupprime() = 0;
    // Slot 35.
    virtual INoeudXML* vpiClone(IDocumentXML* piDocument, CXError* pclErreur) = 0;
    virtual bool vbMoveToNext(int nTypes, int bSupprime) = 0;
    virtual void vDetacheNoeud() = 0;
    virtual bool vbAjouteFilsUTF8(const char* pszNom, const char* pszTexte, INoeudXML** ppiFils) = 0;
    virtual bool vbSetAttributW(const char* pszNom, const wchar_t* pszValeur) = 0;
    // Slot 40.
    virtual INoeudXML* piGetFilsParNomW(const wchar_t* pszNom, int i) = 0;
    virtual bool vbSetAttributExW(const wchar_t* pszNom, const wchar_t* pszValeur) = 0;
    virtual bool vbAjouteFilsW(const wchar_t* pszNom, const wchar_t* pszTexte, INoeudXML** ppiFils) = 0;
    virtual CXYString<wchar_t> csGetContenuEx(int bGarde) = 0;
    virtual const char* pszGetContenuDirectOuFils() = 0;
    // Slot 45.
    virtual bool vbAjouteFilsEx(INoeudXML* piNoeud, int bDeplace, INoeudXML** ppiFils) = 0;
    virtual IAttributXML* vpiGetAttribut(const wchar_t* pszNom) = 0;
    virtual CXYString<wchar_t> csGetXPATH() = 0;
    virtual INoeudXML* piGetFrereSuivant(int nTypes, const wchar_t* pszNom) = 0;
    virtual INoeudXML* piGetFrerePrecedent(int nTypes, const wchar_t* pszNom) = 0;
    // Slot 50.
    virtual INoeudXML* piGetFilsDernier() = 0;
    virtual INoeudXML* piGetParent() = 0;
    virtual INoeudXML* piGetFilsParNom_EgalSoupleW(const wchar_t* pszNom) = 0;
    virtual void vGenerePrefixeNamespaceUnique(const char* pszFormat, CXYString<char>* psPrefixe) = 0;
    // A new string that the caller frees with libxml2's xmlFree.
    virtual char* pszGetValeurAttributNS(const char* pszNom, const char* pszURI) = 0;
    // Slot 55.
    virtual IAttributXML* vpiGetAttributNS(const char* pszNom, const char* pszURI) = 0;
    virtual void vGetSourceXML(CKLBIN* pclTampon) = 0;
    virtual IAttributXML* vpiGetAttributUTF8(const char* pszNom) = 0;
    virtual bool vbInsereFrere(INoeudXML* piNoeud, int bDeplace, INoeudXML** ppiNoeud) = 0;
    virtual INoeudXML* vpiGetFilsParNomComplet(const char* pszNom, const char* pszURI) = 0;

    // Slots 60 to 63 (placed by this system, after 59): names and texts read
    // straight from the tree, without an object made for the attribute, the
    // namespace or the child asked about (the XML-bound objects read every
    // described attribute and child of an answer this way). Pointers are
    // into the tree, valid while the node is unchanged.
    // Slot 60: the prefix of an element's namespace, or null (no namespace,
    // the default namespace, not an element).
    virtual const char* vpszGetPrefixe() = 0;
    // The local name of the i-th attribute (from 0) of an element, and in
    // *ppszPrefixe (when given) the prefix of its namespace or null; null
    // past the last attribute.
    virtual const char* vpszGetNomAttribut(int i, const char** ppszPrefixe) = 0;
    // The value of an element's attribute of that local name in the
    // namespace pszURI (null: in no namespace), as pszGetValeur of its
    // object reads it: its first child's text, "" when that is no text;
    // null without such an attribute.
    virtual const char* vpszGetValeurAttributNS(const char* pszNom, const char* pszURI) = 0;
    // The text of the first child (element, text or CDATA node; comments
    // and other nodes passed over) when that child is a text or CDATA node,
    // else null.
    virtual const char* vpszGetTextePremierFils() = 0;
    // Slots 64 and 65 (placed by this system, after 63): a child element
    // found again from a handle rather than kept through its object (the
    // XML-bound leaves let go of their node's object once read, and make it
    // again only when they are written or asked for their node).
    // Slot 64: the handle of the node (an opaque value that no other node of
    // the tree has while this one is in it), or null when the node cannot
    // be found again that way.
    virtual const void* vpGetJeton() { return nullptr; }
    // Slot 65: the object of the child element whose handle is pJeton (one
    // reference) while that element is still one of this node's children,
    // else an object standing for no node, as a node's object is once its
    // node is freed (the handle is compared, never followed); null when the
    // node cannot answer handles.
    virtual INoeudXML* vpiGetFilsParJeton(const void* pJeton) {
        (void)pJeton;
        return nullptr;
    }
    // Slot 66 (placed by this system, after 65): the handle of the element
    // child that follows the child pPrecedent (null: the first element
    // child), with in *ppszPrefixe its namespace's prefix or null, in
    // *ppszNom its local name, in *ppszTexte what slot 63 answers for it and
    // in *ppiFils its object (one reference), each when given: no object is
    // made for the child unless asked for. Null after the last one, or when
    // the node answers no handles. pPrecedent must be a handle this call
    // answered for this node, the children unchanged since (it is followed):
    // a walk asks again from the same pPrecedent for the object of the child
    // it just named.
    virtual const void* vpGetFilsElement(const void* pPrecedent, const char** ppszPrefixe, const char** ppszNom,
                                         const char** ppszTexte, INoeudXML** ppiFils) {
        (void)pPrecedent;
        (void)ppszPrefixe;
        (void)ppszNom;
        (void)ppszTexte;
        if (ppiFils) *ppiFils = nullptr;
        return nullptr;
    }

protected:
    ~INoeudXML() = default;
};
