// The language type xmlLecteur: a streaming XML reader over libxml2's text
// reader. A root reader owns the libxml2 reader (opened on a file of the
// application's library or of the disk); the iterators of its Curseur hand
// out snapshots, readers that show one node: they read lazily from the
// shared libxml2 reader during their step, and copy what they show
// (detached) when they must outlive it.
//
// Entities: local ones are substituted; nothing is ever fetched from the
// network while parsing (XML_PARSE_NONET and the module's entity loader).
#pragma once
#include <libxml/tree.h>
#include <libxml/xmlreader.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "base/abi/IObjetCurseurSimple.h"
#include "base/abi/IXKVLElement.h"
#include "base/objects/AddRefRelease.h"
#include "base/objects/ObjetComposante.h"
#include "base/strings/kldstr.h"

class CCtxInfo;
class CXError;
class IVM;
class IXStream;
class ITypeDescription;
class CXMLReaderMOSA;
class CXMLAttributMosa;

// The libxml2 reader of a root reader, its count of successful reads and
// the last parse error.
class CLecteurLibXML {
public:
    explicit CLecteurLibXML(xmlTextReaderPtr pxmlLecteur);
    ~CLecteurLibXML();
    CLecteurLibXML(const CLecteurLibXML&) = delete;
    CLecteurLibXML& operator=(const CLecteurLibXML&) = delete;

    xmlTextReaderPtr pxmlGet() const { return m_pxmlLecteur; }
    // The wide form of a node name. Names repeat from node to node: each is
    // decoded once and its buffer shared by the nodes that carry it (a few
    // slots per hash of the name's address, checked against the name's
    // address and bytes, or its address alone for the names of libxml2's
    // dictionary). The name of the reader's node (bNoeud) stays in its
    // slot until the next node's: the root reader refers to it there.
    const CXYString<wchar_t>& rsNom(const xmlChar* pszNom, bool bNoeud = false);
    // The object of an attribute of the reader's current element, read in
    // place (one reference for the caller): the attribute's own object when
    // it has one, else one of the objects handed out on earlier elements
    // that no one holds any more, else a new one. Each keeps one reference
    // here until the reader moves on.
    CXMLAttributMosa* pclObjetAttribut(xmlAttrPtr pxmlAttribut);
    // The reader moves on and the attributes read in place have been let go
    // of (or moved to copies): the objects no one else holds are kept for
    // the next elements, the others are left to their holders.
    void RecycleAttributs();
    int32_t m_nNbLectures = 0;
    // Calls of xmlTextReaderRead, failed ones included: a node of the reader
    // is only used while this count has not moved.
    uint32_t m_nDeplacements = 0;
    std::string m_sErreur;
    std::string m_sFichier;
    int m_nLigne = 0;
    int m_nColonne = 0;

private:
    struct STNom {
        const xmlChar* pszSource = nullptr;
        bool bDictionnaire = false;
        std::string sOctets;
        CXYString<wchar_t> s;
    };
    static constexpr size_t kNB_NOMS = 64;
    static constexpr size_t kESSAIS = 4;
    static constexpr size_t kESSAIS_ATTRIBUTS = 8;
    STNom m_tabNoms[kNB_NOMS];
    uint32_t m_nRemplace = 0;
    const STNom* m_pstNomNoeud = nullptr;
    xmlTextReaderPtr m_pxmlLecteur;
    // pclObjetAttribut's objects: handed out since the last move, and free.
    std::vector<CXMLAttributMosa*> m_tabAttributsDonnes;
    std::vector<CXMLAttributMosa*> m_tabAttributsLibres;
};

// The attributes of a reader's element, keyed by name (or by an integer
// from 1). Part of its reader, counted with it: a count of the collection is
// one of the reader, so handing it out makes no object.
class CCollectionAttribut final : public IObjetCollectionCle {
public:
    explicit CCollectionAttribut(CXMLReaderMOSA* pclLecteur) : m_pclLecteur(pclLecteur) {}
    CCollectionAttribut(const CCollectionAttribut&) = delete;
    CCollectionAttribut& operator=(const CCollectionAttribut&) = delete;
    int vAddRef() override;
    int vRelease() override;
    int vnGetNbElementCollectionCle(CCtxInfo*, CXError*) override;
    IObjetBase* vpiGetElementCollectionCle(int nPosition, CCtxInfo*, CXError*) override;
    bool vbRemplitCleElementCollectionCle(int nPosition, CAny& clCle, CCtxInfo*, CXError*) override;
    IObjetBase* vpiGetElementCollectionCle(const CAny& clCle, CCtxInfo*, CXError*) override;
    int __veOperationInutiliseCle__() override { return static_cast<int>(0x80000003u); }

private:
    xmlAttrPtr _pxmlIeme(int n) const;
    CXMLReaderMOSA* m_pclLecteur;
};

class CXMLReaderMOSA : public CObjetComposante {
public:
    enum eTYPE : int32_t {
        eTYPE_AUCUN = 1,
        eTYPE_AUTRE = 2,
        eTYPE_DOCUMENT = 3,
        eTYPE_ELEMENT_VIDE = 4,
        eTYPE_ELEMENT = 5,
        eTYPE_FIN_ELEMENT = 6,
        eTYPE_TEXTE = 7,
        eTYPE_CDATA = 8,
        eTYPE_COMMENTAIRE = 9,
        eTYPE_PI = 10,
        eTYPE_DOCTYPE = 11,
        eTYPE_REFERENCE_ENTITE = 12,
        eTYPE_ENTITE = 13,
    };
    enum : uint8_t {
        eFLAG_VALEUR = 1,
        eFLAG_ATTRIBUTS = 2,
        eFLAG_DECLARATIONS = 4,
        eFLAG_NAMESPACE = 8,
        eFLAG_DETACHE = 16,
        // The name is the root's (see _rsNom).
        eFLAG_NOM_EMPRUNTE = 32,
    };

    static ITypeDescription* ms_piType;

    CXMLReaderMOSA();
    ~CXMLReaderMOSA() override;

    // A new root reader opened on the path; returned even when the open
    // failed (the error is then in pclErreur).
    static CXMLReaderMOSA* s_pclOpen(IVM* piVM, const wchar_t* pszChemin, CXError* pclErreur);
    // The label of a node type.
    static CXYString<wchar_t> _csTypeToString(int nType);

    // ---- IObjetComposante ----
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }

    // ---- Language members (each checks the root is open: 40136) ----
    int GetDepth(CXError* pclErreur);
    int GetType(CXError* pclErreur);
    // The texts stay the reader's: valid until its next change (a copy
    // shares the buffer).
    const CXYString<wchar_t>& GetName(CXError* pclErreur);
    const CXYString<wchar_t>& GetValue(CXError* pclErreur);
    // A new xmlNamespace object over a copy of the node's namespace (or none).
    IObjetComposante* GetNamespace(CXError* pclErreur);
    // The collections and the cursor, one reference for the caller.
    IObjetCollectionCle* GetAttribut(CXError* pclErreur);
    IObjetCollection* GetDeclaredNamespace(CXError* pclErreur);
    // A level iterator, or a recursive one when the call's option word has
    // both bits 0x2 and 0x1000000000.
    IObjetCurseurSimple* GetCurseur(CCtxInfo* pclCtx, CXError* pclErreur);
    IObjetCurseurSimple* GetCurseur(bool bRecursif, CXError* pclErreur);
    void RAZObjet();
    // Becomes a detached copy of the source.
    void CopieObjet(CXMLReaderMOSA* pclSource);

    // ---- The walk ----
    CXMLReaderMOSA* pclGetRacine() { return m_pclRacine ? m_pclRacine : this; }
    bool bEstOuvert() { return pclGetRacine()->m_pclLecteur != nullptr; }
    bool bEstDetache() const { return (m_nFlags & eFLAG_DETACHE) != 0; }
    int32_t nGetType() const { return m_eType; }
    int32_t nGetProfondeur() const { return m_nProfondeur; }
    // Reads the next node on the root and reloads the root's data; false at
    // the end of the walk or on a parse error. pclRecharge: the snapshot of
    // the cursor that moves, which it loads again before handing it out.
    bool __bGotoNext(const CXMLReaderMOSA* pclRecharge = nullptr);
    int32_t nGetNbLectures() { return pclGetRacine()->m_pclLecteur ? pclGetRacine()->m_pclLecteur->m_nNbLectures : 0; }
    // The current node's data from the root's libxml2 reader.
    void __LoadBase();
    // Copies everything and stops following the libxml2 reader.
    void __LoadAll();
    // Ends the loan of the root's name: the snapshot takes its own count.
    void _PrendNom();
    void __LoadValue();
    void __LoadAttribut();
    void __LoadDeclaredNamespace();
    void __LoadNameSpace();
    // The root's current snapshot (not counted).
    CXMLReaderMOSA* m_pclSnapshotCourant = nullptr;
    // A snapshot of the root's current node.
    static CXMLReaderMOSA* s_pclCreeSnapshot(CXMLReaderMOSA* pclRacine);
    const CLecteurLibXML* pclGetLecteur() { return pclGetRacine()->m_pclLecteur; }

    // The lists that the collections read: the copied attributes, or those of
    // the reader's element itself while a snapshot follows it.
    xmlAttrPtr pxmlGetAttributs();
    // The object of one of those attributes (one reference for the caller).
    CXMLAttributMosa* pclObjetAttribut(xmlAttrPtr pxmlAttribut);
    xmlNsPtr pxmlGetDeclarations() const { return m_pxmlDeclarations ? m_pxmlDeclarations->nsDef : nullptr; }

private:
    bool __bOpen(IVM* piVM, const wchar_t* pszChemin, CXError* pclErreur);
    static IXStream* __s_pclGetStream(IVM* piVM, const wchar_t* pszChemin, CXError* pclErreur, bool* pbEchec);
    bool _bVerifieOuvert(CXError* pclErreur);
    void _LibereCopies();
    // The element whose attributes the collections read (a copy of ours or
    // the reader's current element), or null.
    xmlNodePtr _pxmlPorteurAttributs();
    // Stops reading the reader's element: with bCopie the attributes are
    // copied first and the objects already handed out move to the copies;
    // otherwise those objects let go of their attribute.
    void _QuitteAttributsSuivis(bool bCopie);
    void _LibereTout();
    // The value emptied (its buffer kept as the spare when no one else holds
    // it), and decoded from libxml2 into the spare buffer when there is one.
    void _VideValeur();
    void _ChargeValeur(const xmlChar* pszValeur);
    // The libxml2 reader when this reader still follows it.
    xmlTextReaderPtr _pxmlSuivi();

    CLecteurLibXML* m_pclLecteur = nullptr;  // root readers only (owned)
    CXMLReaderMOSA* m_pclRacine = nullptr;   // snapshots: their root (one reference)
    int32_t m_eType = eTYPE_AUCUN;
    int32_t m_nProfondeur = 0;
    CXYString<wchar_t> m_sNom;
    // A root reader's node name, in its reader's name table (none: m_sNom).
    const CXYString<wchar_t>* m_psNomLecteur = nullptr;
    // A snapshot, while it is its root's current one, shows the root's name
    // without counting one more holder of it.
    const CXYString<wchar_t>& _rsNom() const {
        if (m_nFlags & eFLAG_NOM_EMPRUNTE) return m_pclRacine->_rsNom();
        return m_psNomLecteur ? *m_psNomLecteur : m_sNom;
    }
    CXYString<wchar_t> m_sValeur;
    // The buffer of a value no one else held, kept to decode the next one.
    CXYString<wchar_t> m_sReserve;
    // Copies: the attributes (with copies of their namespaces, kept as the
    // holder's declarations) and the declarations each under a holder
    // element of their own, and the node's namespace.
    xmlNodePtr m_pxmlAttributs = nullptr;
    // A following snapshot reads the attributes of the reader's element in
    // place (none with a namespace) until the reader moves: the element and
    // the reader's move count when it was taken.
    xmlNodePtr m_pxmlAttributsSuivis = nullptr;
    uint32_t m_nDeplacementSuivi = 0;
    xmlNodePtr m_pxmlDeclarations = nullptr;
    xmlNsPtr m_pxmlNamespace = nullptr;
    uint8_t m_nFlags = 0;
    CCollectionAttribut m_clAttributs{this};
};

// The cursors of a reader: the level iterator walks the nodes one level
// below the reader's node (or the top level before the first node); the
// recursive one every following node.
class CXMLReaderLevelIterator : public CImplInterfaceAddRefRelease<IObjetCurseurSimple, CAddRefRelease> {
public:
    CXMLReaderLevelIterator(CXMLReaderMOSA* pclLecteur, bool bRecursif);
    ~CXMLReaderLevelIterator() override;
    int veGetPremier(CCtxInfo* pclCtx, CXError* pclErreur) override;
    int veGetSuivant(CCtxInfo* pclCtx, CXError* pclErreur) override;
    int veGetCourant(IObjetBase** ppiObjet, CCtxInfo* pclCtx, CXError* pclErreur) override;
    // The snapshot of the current node (one reference for the caller), or null.
    CXMLReaderMOSA* pclGetCourant();

private:
    int _eAvance();
    CXMLReaderMOSA* m_pclLecteur;      // one reference
    CXMLReaderMOSA* m_pclSnapshot = nullptr;  // one reference
    bool m_bRecursif;
    bool m_bChargeEtape = false;  // a node of this step is available
    int32_t m_nNiveau = 0;
    int32_t m_nNbLectures = 0;
    bool m_bFin = false;
};
using CXMLReaderRecursiveIterator = CXMLReaderLevelIterator;

// The namespace declarations of a reader's element, by position.
class CCollectionDeclaredNamespace : public CImplInterfaceAddRefRelease<IObjetCollection, CAddRefRelease> {
public:
    explicit CCollectionDeclaredNamespace(CXMLReaderMOSA* pclLecteur);
    ~CCollectionDeclaredNamespace() override;
    int vnGetNbElementCollection(CCtxInfo*, CXError*) override;
    IObjetBase* vpiGetElementCollection(int nPosition, CCtxInfo*, CXError*) override;
    int veCollectionAutoAgrandissement() override { return 0; }

private:
    CXMLReaderMOSA* m_pclLecteur;
};
