// The language type xmlNoeud: one element, text or CDATA node of a libxml2
// tree, or no node, offered to applications and, through INoeudXML, to the
// rest of the module and to other modules.
//
// Link and identity: while an object stands for a node, the node's _private
// holds that object; a node has at most one object. The static
// s_piGetInterface forms answer the node's object with one more reference,
// making it on first need. Attaching a node that another object already
// stands for makes that other object let go of its link first (it passes to
// state 2 without freeing the node), so that no object is left pointing at a
// node whose _private no longer names it.
//
// Lifetime: an object keeps its tree alive through one counted reference,
// either on its document object or on the node object through which it was
// obtained (its origin), and so on up to a document object. A node without
// parent that an object holds belongs to the object and is freed when the
// object lets go of it; a temporary node (state 1) belongs to the object even
// inside a tree. When libxml2 frees a node (any path), the module's
// deregistration hook calls s_OnStructureLiberee, and the object passes to
// state 2 with no node pointer: it never touches freed memory.
#pragma once
#include <libxml/tree.h>

#include <cstdint>
#include <string>

#include "base/abi/INoeudXML.h"
#include "base/objects/ObjetComposante.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "xml/document/TObjetCollectionXML.h"

class CAny;
class CCtxInfo;
class ITypeDescription;
class IParticuleXSD;
class IAttributXSD;
class ITypeXSD;
class IDocumentXSD;
class IVM;
class CXMLDocumentMosa;
class CXMLAttributMosa;
class CReserveNoeudsXML;

class CXMLNoeudMosa : public CObjetComposante, public INoeudXML {
public:
    // Walks make and drop one object per node. An object reached from a
    // document or from another node object comes from the store of that
    // document's node objects (ReserveNoeudsXML.h); others from the heap,
    // blocks of this class's size kept for reuse on the thread that drops
    // them (a few dozen).
    static void* operator new(size_t nTaille);
    static void* operator new(size_t nTaille, CReserveNoeudsXML* pclReserve);
    static void operator delete(void* p, size_t nTaille);
    static void operator delete(void* p, CReserveNoeudsXML* pclReserve);
    // The state of the object.
    enum : uint16_t {
        eETAT_NORMAL = 0,      // stands for its node, or for no node
        eETAT_TEMPORAIRE = 1,  // created automatically, not yet confirmed: the object owns the node
        eETAT_LIBERE = 2,      // the node was freed under the object, or the object let go of it
    };

    static ITypeDescription* ms_piType;

    // An empty object: no node, state 0.
    CXMLNoeudMosa();
    // Stands for pNoeud, obtained through a document object (one reference
    // taken on it).
    CXMLNoeudMosa(xmlNodePtr pNoeud, IDocumentXML* piDocument);
    // Stands for pNoeud, obtained through another node object (one reference
    // taken on it).
    CXMLNoeudMosa(xmlNodePtr pNoeud, INoeudXML* piOrigine, int nMode);
    // The same with an origin node object whose count the caller already
    // took for the object.
    struct STOrigineComptee {
        int nMode = 0;
    };
    CXMLNoeudMosa(xmlNodePtr pNoeud, CXMLNoeudMosa* pclOrigine, STOrigineComptee);
    ~CXMLNoeudMosa() override;
    CXMLNoeudMosa(const CXMLNoeudMosa&) = delete;
    CXMLNoeudMosa& operator=(const CXMLNoeudMosa&) = delete;

    // An empty object with that particle, then a detached node made from
    // it (kind, element name and namespace the particle prescribes).
    explicit CXMLNoeudMosa(IParticuleXSD* piParticule);

    // The language's constructor: an empty object.
    static CXMLNoeudMosa* s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur);
    // Language creation with a declaration: pszDeclaration is the text of
    // the declaration's attribute 5. A text naming a particle gives the node
    // made from it; otherwise the text after its last '.' names a detached
    // element.
    void Initialise(const wchar_t* pszDeclaration, IVM* piVM, CXError* pclErreur);
    // The particle the text names replaces the particle and the node is made
    // from it; false when the text names none.
    bool _bInitialiseNoeudFromXSD(const wchar_t* pszTexte, IVM* piVM);

    // ---- IObjetComposante ----
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }

    // ---- Accessors of the language type, in slot order. Each answers one
    // of the node's collections with a reference added to the node. ----
    virtual IObjetCollectionCle* GetFils();
    virtual IObjetSousElement* GetFilsParNom();
    virtual IObjetCollection* GetHomonyme();
    IObjetCollection* vpiGetIObjetCollection() override;  // the homonyms
    virtual IObjetCollectionCle* GetAttribut();
    virtual IObjetCollection* GetDeclarationNamespace();
    virtual IObjetAttribut* GetAttributParNom();

    // ---- INoeudXML ----
    int dwGetVersion() override { return 25; }
    int AddRef() override { return vAddRef(); }
    int ReleaseRef() override { return vRelease(); }
    eTYPE_NOEUDXML eGetType() override;
    const char* pszGetNom() override;
    CXYString<wchar_t> csGetNom() override;
    CXYString<wchar_t> csGetContenu() override;
    const char* pszGetContenu() override;
    const char* pszGetValeurAttribut(const char* pszNom) override;
    INoeudXML* piGetFils(int i) override;
    IAttributXML* piGetAttribut(int i) override;
    INoeudXML* piGetFilsAvecFiltre(int i, int nTypes) override;
    bool vbSetAttribut(const char* pszNom, const char* pszValeur) override;
    bool vbAjouteFils(const char* pszNom, const wchar_t* pszTexte, INoeudXML** ppiFils) override;
    bool vbAjouteFils(INoeudXML* piNoeud, INoeudXML** ppiFils) override;
    INoeudXML* piGetFilsParNom(const char* pszNom, int i) override;
    CXYString<wchar_t> csGetValeurAttribut(const char* pszNom) override;
    INamespaceXML* piGetNamespaceParURI(const char* pszURI) override;
    INamespaceXML* piGetNamespaceParPrefixe(const char* pszPrefixe) override;
    INamespaceXML* piGetNamespace() override;
    bool bSetNamespace(INamespaceXML* piNamespace) override;
    bool bDeclareNamespace(const char* pszPrefixe, const char* pszURI, INamespaceXML** ppiNamespace) override;
    bool bSetContenu(const wchar_t* pszTexte) override;
    CXYString<wchar_t> csGetSourceXML() override;
    bool vbSetNom(const char* pszNom) override;
    bool vbSetNom(const wchar_t* pszNom) override;
    bool vbSupprimeFilsParNom(const char* pszNom, int i) override;
    bool vbSupprimeFils(int i) override;
    bool vbInsereFils(const char* pszNom, const wchar_t* pszTexte, int nPosition, INoeudXML** ppiFils) override;
    const char* vpszGetCommentaire(int i) override;
    bool vbAjouteCommentaire(const char* pszTexte) override;
    bool vbAjouteCommentaire(const wchar_t* pszTexte) override;
    bool vbSupprimeAttribut(const char* pszNom) override;
    bool vbNoeudAjouteFils(const char* pszNom, INoeudXML** ppiFils) override;
    bool vbSupprime() override;
    INoeudXML* vpiClone(IDocumentXML* piDocument, CXError* pclErreur) override;
    bool vbMoveToNext(int nTypes, int bSupprime) override;
    void vDetacheNoeud() override;
    bool vbAjouteFilsUTF8(const char* pszNom, const char* pszTexte, INoeudXML** ppiFils) override;
    bool vbSetAttributW(const char* pszNom, const wchar_t* pszValeur) override;
    INoeudXML* piGetFilsParNomW(const wchar_t* pszNom, int i) override;
    bool vbSetAttributExW(const wchar_t* pszNom, const wchar_t* pszValeur) override;
    bool vbAjouteFilsW(const wchar_t* pszNom, const wchar_t* pszTexte, INoeudXML** ppiFils) override;
    CXYString<wchar_t> csGetContenuEx(int bGarde) override;
    const char* pszGetContenuDirectOuFils() override;
    bool vbAjouteFilsEx(INoeudXML* piNoeud, int bDeplace, INoeudXML** ppiFils) override;
    IAttributXML* vpiGetAttribut(const wchar_t* pszNom) override;
    CXYString<wchar_t> csGetXPATH() override;
    INoeudXML* piGetFrereSuivant(int nTypes, const wchar_t* pszNom) override;
    INoeudXML* piGetFrerePrecedent(int nTypes, const wchar_t* pszNom) override;
    INoeudXML* piGetFilsDernier() override;
    INoeudXML* piGetParent() override;
    INoeudXML* piGetFilsParNom_EgalSoupleW(const wchar_t* pszNom) override;
    void vGenerePrefixeNamespaceUnique(const char* pszFormat, CXYString<char>* psPrefixe) override;
    char* pszGetValeurAttributNS(const char* pszNom, const char* pszURI) override;
    IAttributXML* vpiGetAttributNS(const char* pszNom, const char* pszURI) override;
    void vGetSourceXML(CKLBIN* pclTampon) override;
    IAttributXML* vpiGetAttributUTF8(const char* pszNom) override;
    bool vbInsereFrere(INoeudXML* piNoeud, int bDeplace, INoeudXML** ppiNoeud) override;
    INoeudXML* vpiGetFilsParNomComplet(const char* pszNom, const char* pszURI) override;
    const char* vpszGetPrefixe() override;
    const char* vpszGetNomAttribut(int i, const char** ppszPrefixe) override;
    const char* vpszGetValeurAttributNS(const char* pszNom, const char* pszURI) override;
    const char* vpszGetTextePremierFils() override;
    const void* vpGetJeton() override { return m_pNoeud; }
    INoeudXML* vpiGetFilsParJeton(const void* pJeton) override;
    const void* vpGetFilsElement(const void* pPrecedent, const char** ppszPrefixe, const char** ppszNom,
                                 const char** ppszTexte, INoeudXML** ppiFils) override;

    // ---- Identity ----
    // The object of pNoeud reached from a node object (origin, mode): the
    // node's own object with one more reference, a new one when it has none,
    // a new empty object for any other node type or no node.
    static CXMLNoeudMosa* s_piGetInterface(CXMLNoeudMosa* pclOrigine, xmlNodePtr pNoeud, int nMode);
    // The same reached from a document object.
    static CXMLNoeudMosa* s_piGetInterface(CXMLDocumentMosa* pclDocument, xmlNodePtr pNoeud);
    // The object standing for pNoeud, without reference, or null.
    static CXMLNoeudMosa* s_pclGetObjet(xmlNodePtr pNoeud);
    // Called by the deregistration hook for a node libxml2 frees.
    static void s_OnStructureLiberee(xmlNodePtr pNoeud);
    // Called by the hook when libxml2 frees a document: detached nodes that
    // objects own in it are freed first.
    static void s_OnDocumentLibere(xmlDocPtr pDoc);
    // Whether the object can stand for a node of that libxml2 type.
    static bool s_bTypeGere(xmlNodePtr pNoeud);

    // ---- The node ----
    // The node; without node, error 40031 when an error object is given.
    xmlNodePtr pstGetStructureXML(CXError* pclErreur);
    xmlNodePtr pstGetNoeud() const { return m_pNoeud; }
    // Attaches pNoeud and sets state 0.
    void SetStructureXML(xmlNodePtr pNoeud);
    uint16_t nGetEtat() const { return m_nEtat; }
    void SetEtat(uint16_t nEtat) { m_nEtat = nEtat; }
    IParticuleXSD* piGetParticule() const { return m_piParticule; }
    // Replaces the particle (a reference is taken on the new one).
    void SetParticuleAssociee(IParticuleXSD* piParticule);

    // ---- Schemas, installed by the module's schema part ----
    // The particle of a child (one reference, or null), and the validation
    // of a node against its particle (errors 40102, 40103).
    using PFNSousParticule = IParticuleXSD* (*)(IParticuleXSD* piParent, xmlNodePtr pEnfant);
    using PFNValideNoeud = bool (*)(xmlNodePtr pNoeud, IParticuleXSD* piParticule, CXError* pclErreur);
    // The particle of a top-level element of a document with a schema.
    using PFNParticuleRacine = IParticuleXSD* (*)(IDocumentXSD* piSchema, xmlNodePtr pNoeud);
    static void s_SetValideurNoeud(PFNValideNoeud pfnValide, PFNSousParticule pfnSousParticule,
                                   PFNParticuleRacine pfnParticuleRacine);
    bool XMLNoeudValide(CXError* pclErreur);
    // The particle of a child of this object's node (one reference), or null.
    IParticuleXSD* piGetSousParticule(xmlNodePtr pEnfant);
    // The declaration of one of the node's attributes under the node's
    // particle (one reference), or null.
    IAttributXSD* piGetAttributXSD(xmlAttrPtr pAttribut);
    // Puts a node in the namespace uri: the declaration in scope, or a new
    // one with a prefix "ns%d" when there is none or when it is a default
    // declaration other than the default in scope. Attributes only take a
    // prefixed declaration already in scope.
    static void __s_InitialiseNamespaceNoeud(xmlNodePtr pNoeud, const char* pszURI);
    // Drops the node's own prefixed declaration when its parent has another
    // prefixed one in scope for the same URI (references moved to that one).
    static void __s_NettoieNamespaceNoeud(xmlNodePtr pNoeud);

    // ---- Automatic creation: temporary nodes (state 1) ----
    // A temporary child element (with a particle, only a declared one).
    bool bAjouteElementTemporaire(const char* pszNom, xmlNsPtr pNs, CXMLNoeudMosa** ppclNoeud);
    // A temporary empty text child, for an object without particle.
    bool bAjouteElementTemporaireVide(CXMLNoeudMosa** ppclNoeud);
    // A temporary attribute (with a particle, only a declared one).
    bool bAjouteElementTemporaire(const char* pszNom, xmlNsPtr pNs, CXMLAttributMosa** ppclAttribut);
    // A temporary twin after the last sibling; *pnCompte receives its
    // position among its homonyms.
    bool bAjouteElementTemporaireJumeau(CXMLNoeudMosa** ppclNoeud, int* pnCompte);

    // ---- Homonyms ----
    static bool s_bHomonyme(xmlNodePtr pA, xmlNodePtr pB);
    int nGetNbHomonyme(bool bAvecTemporaire);
    // The i-th homonym (from 0), or a new twin past the last (one reference).
    CXMLNoeudMosa* pclGetHomonyme(int i);
    // Frees the following homonyms and empties the node, which becomes
    // temporary again.
    bool bSupprimeToutJumeau();

    // ---- Children for schema-typed variables (one reference, or null) ----
    CXMLNoeudMosa* pclGetFils(int i);
    CXMLNoeudMosa* pclGetFilsParNom(const wchar_t* pszNom, bool bSansCreation);
    CXMLNoeudMosa* pclGetSousNoeudSiUnique(bool bSansCreation);
    CXMLAttributMosa* pclGetAttributParNom(const wchar_t* pszNom, bool bSansCreation);

    // ---- Typed values ----
    static bool _s_bGetValeurFormate(CXMLNoeudMosa* pclNoeud, CAny* pclValeur, IParticuleXSD* piParticule,
                                     bool bPieces, bool bGardeSansNoeud, CXError* pclErreur);
    bool bGetValeurFormate(CAny* pclValeur, bool bPieces, CXError* pclErreur);
    bool bGetValeurFormateKL(CAny* pclValeur, IParticuleXSD* piParticule, CXError* pclErreur);
    bool bSetValeurFormate(const CAny* pclValeur, bool bPieces, CXError* pclErreur);
    // The language's Texte: the typed value (empty for a temporary node,
    // 40061 for a released one).
    void GetTexteValeur(CAny* pclValeur, CXError* pclErreur);
    // Sets xsi:type to the type (declaring xsi and the type's namespace as needed).
    void SetXSIType(ITypeXSD* piType);

    // ---- Inner XML and plain serialisation ----
    CXYString<wchar_t> czGetInnerXML(CXError* pclErreur);
    bool bSetInnerXML(const wchar_t* pszTexte, CXError* pclErreur);
    void Serialise(CKLBIN& clTampon);
    bool bDeserialise(const CKLBIN& clTampon, CXError* pclErreur);
    INoeudXML* piGetOrigine() const { return m_piOrigine; }
    IDocumentXML* piGetDocument() const { return m_piDocument; }
    // The namespace URI of the node (UTF-8), or null.
    const char* pszGetURI();
    CXYString<char> csGetXPATH_UTF8();
    bool bPossedeFilsNonTexte();
    bool bPossedeAttribut();
    // Confirms an automatically created node and its temporary ancestors.
    void ValideCreationAutomatique();
    // Options of the assignment.
    enum : unsigned {
        eAFFECTE_GARDE_PARTICULE = 1,   // keep this object's particle
        eAFFECTE_RENOMME_PREFIXES = 2,  // prefixes meaning another URI at the parent renamed "ns0%d"
        eAFFECTE_COPIE_PIECES = 4,      // the attachments follow the copy
    };
    // Assignment of another node object: a copy of its node replaces this
    // object's node (in its place in the tree when it has one).
    void Affecte(CXMLNoeudMosa* pclSource, unsigned nOptions, CXError* pclErreur);
    void CopieObjet(CXMLNoeudMosa* pclSource) { Affecte(pclSource, 0, nullptr); }
    // The language reset: empties the node; without particle the node goes.
    void RAZ();
    void RAZObjet() { RAZ(); }

    // ---- Language properties ----
    CXYString<wchar_t> GetTexte(CXError* pclErreur);
    void SetTexte(const wchar_t* pszTexte, CXError* pclErreur);
    CXYString<wchar_t> GetNom(CXError* pclErreur);
    void SetNom(const wchar_t* pszNom, CXError* pclErreur);
    CXYString<wchar_t> GetSourceXML(CXError* pclErreur);
    // The language kind constant: 1 element, 4 CDATA, 8 text, -1 none.
    int GetType(CXError* pclErreur);
    void SetType(int nConstante, CXError* pclErreur);
    int GetOccurence(CXError* pclErreur);
    bool GetExiste() const { return m_nEtat == eETAT_NORMAL; }
    // The node's namespace object (one reference); an empty one without namespace.
    INamespaceXML* GetNamespace(CXError* pclErreur);
    // Takes the declaration in scope for the object's prefix; null or an empty
    // object removes the node's namespace.
    void SetNamespace(INamespaceXML* piNamespace, CXError* pclErreur);
    // XMLChercheNamespaceParNom / ParURI: the declaration in scope at the node
    // (one reference). No node: null without error; not found: error 40075
    // and an empty namespace object.
    CXMLNameSpaceMosa* _pclGetNamespaceParPrefixe(const wchar_t* pszPrefixe, CXError* pclErreur);
    CXMLNameSpaceMosa* _pclGetNamespaceParURI(const wchar_t* pszURI, CXError* pclErreur);

    // ---- Building blocks ----
    void __SetTexte(const char* pszTexte, CXError* pclErreur);
    void _SetTexte(const wchar_t* pszTexte, CXError* pclErreur);
    void __SetNom(const char* pszNom, CXError* pclErreur);
    void _SetNom(const wchar_t* pszNom, CXError* pclErreur);
    // kind: 1 element, 2 text, 4 CDATA (eTYPE_NOEUDXML).
    void _SetType(int eType, CXError* pclErreur);
    void _SetNamespace(xmlNsPtr pNs, bool bAvecObjet, CXError* pclErreur);
    bool __AlloueNouveauNoeud(int eType, CXError* pclErreur, const char* pszNom, const char* pszContenu, int nLongueur);
    CXYString<wchar_t> _csGetTexte(bool bGarde);
    bool _bGetSourceXML(CKLBIN& clResultat);
    xmlNodePtr _pstGetFilsParNom(const char* pszNom, int i);
    xmlNodePtr _pstGetFilsFiltre(int i, int nTypes);
    // Text of any node: see the text rules. A new string (xmlFree) or null.
    static xmlChar* __s_pszGetTexte(xmlNodePtr pNoeud);
    // Trims a concatenated text in place; false when nothing is left.
    static bool __s_bRogneTexte(std::string& s);
    // Replaces refused characters with '_'.
    static CXYString<wchar_t> s_NormaliseNom(const wchar_t* pszNom);
    static bool s_bCaractAutoriseNom(wchar_t c, bool bPremier);
    static void s_GenerePrefixeNamespaceUnique(xmlNodePtr pNoeud, const char* pszFormat, CXYString<char>* psPrefixe,
                                               int* pnCompteur);
    // The kind of a libxml2 node as eTYPE_NOEUDXML (0 for others).
    static int s_eType(xmlNodePtr pNoeud);

private:
    // Lets go of the node (see state rules); frees it when it is detached or temporary.
    void _LibereNoeud();
    // Attaches pNoeud (another object standing for it lets go first); the state is left to the caller.
    void _FixeNoeud(xmlNodePtr pNoeud);
    void _SetOrigine(INoeudXML* piOrigine, int nMode);
    // The particle from the origin's (none when the origin is no node object
    // of ours).
    void _ResoutParticule(CXMLNoeudMosa* pclOrigine, int nMode);
    // Makes the detached node the particle describes.
    bool __AlloueNouveauNoeudFromContrainte();
    void UpdateOrigine(INoeudXML* piOrigine, int nMode);
    xmlDocPtr _pstGetDoc() const { return m_pNoeud ? m_pNoeud->doc : nullptr; }
    // The object of a node reached from this one (mode 0).
    INoeudXML* _piNoeud(xmlNodePtr p) { return p ? s_piGetInterface(this, p, 0) : nullptr; }
    bool _bAjouteNouveauFils(const char* pszNom, const char* pszTexte, xmlNodePtr pAvant, INoeudXML** ppiFils);

    // The six embedded collections of the node; they forward their
    // reference counting here. The children's node-kind filter is set and
    // restored around piGetFilsAvecFiltre.
    CEnumerateurCleModifiableFilsNoeud m_clFils{this};
    CEnumerateurSousElementNoeud m_clFilsParNom{this};
    CEnumerateurHomonymeNoeud m_clHomonyme{this};
    CEnumerateurModifiableAttributNoeud m_clAttribut{this};
    CEnumerateurModifiableNsDefNoeud m_clDeclarationNamespace{this};
    CEnumerateurAttributNomme m_clAttributParNom{this};
    uint16_t m_nEtat = eETAT_NORMAL;
    IParticuleXSD* m_piParticule = nullptr;
    INoeudXML* m_piOrigine = nullptr;
    IDocumentXML* m_piDocument = nullptr;
    xmlNodePtr m_pNoeud = nullptr;
    // The chain of every live node object (under the lock of the node
    // objects), walked when a document is freed.
    CXMLNoeudMosa* m_pclObjetPrecedent = nullptr;
    CXMLNoeudMosa* m_pclObjetSuivant = nullptr;
    void _Enregistre();
    void _Oublie();
};
