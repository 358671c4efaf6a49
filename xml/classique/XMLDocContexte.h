// One named document: its libxml2 document, its current position (an anchor
// element and a node inside it), the running search (by names and values or
// by XPath), the saved positions and the lock that serialises the work on it.
//
// The children of an element, in the order the moves visit them, are its
// attributes and then its child nodes; text nodes are never stood on by a
// move. Texts in and out are UTF-8.
#pragma once
#include <libxml/xpath.h>

#include <mutex>
#include <string>

#include "base/containers/IndexedBag.h"
#include "xml/classique/XMLDocument.h"

class CXError;

// The state of a running search.
struct CXMLContexteRecherche {
    bool bActive = false;
    xmlNodePtr pAncreInitiale = nullptr;
    xmlNodePtr pFilsInitial = nullptr;
    bool bAvecTexte = false;
    std::string sTexte;
    unsigned nPortee = 0;
    unsigned nComparaison = 0;
    bool bXPath = false;
    xmlXPathContextPtr pContexteXPath = nullptr;
    xmlNsPtr* pNamespacesXPath = nullptr;
    xmlXPathObjectPtr pResultatXPath = nullptr;
    int nCurseur = -1;

    CXMLContexteRecherche() = default;
    ~CXMLContexteRecherche() { Annule(); }
    CXMLContexteRecherche(const CXMLContexteRecherche&) = delete;
    CXMLContexteRecherche& operator=(const CXMLContexteRecherche&) = delete;

    // Ends both kinds of search.
    void Annule();
    // Takes a copy of the other's name/value search (never its XPath search).
    void Copie(const CXMLContexteRecherche& autre);
};

struct CXMLPosition {
    xmlNodePtr pAncre = nullptr;
    xmlNodePtr pFils = nullptr;
    CXMLContexteRecherche clRecherche;
    // Set when a node it names was deleted: it can no longer be returned to.
    bool bPerimee = false;

    xmlNodePtr pCourant() const { return pFils ? pFils : pAncre; }
};

// The value of an XPath result that is not a node set.
struct CResultatXPathScalaire {
    enum EGenre { BOOLEEN, NOMBRE, TEXTE } eGenre = BOOLEEN;
    bool b = false;
    double d = 0;
    std::string sUTF8;
};

class CXMLDocContexte {
public:
    explicit CXMLDocContexte(std::wstring sNom) : m_sNom(std::move(sNom)) {}
    ~CXMLDocContexte();
    CXMLDocContexte(const CXMLDocContexte&) = delete;
    CXMLDocContexte& operator=(const CXMLDocContexte&) = delete;

    // Every operation runs under this lock (the callers take it).
    std::recursive_mutex& Verrou() { return m_verrou; }
    const std::wstring& sNom() const { return m_sNom; }
    CXMLDocument& Document() { return m_clDocument; }

    // Replaces the document by the parse of the bytes (DTD loaded, broken
    // texts refused); true when a document exists afterwards.
    bool bSetContenuXML(const unsigned char* p, size_t n, unsigned nOptions, const char* pszEncodage = nullptr);

    bool bAUnePositionCourante() const { return m_clPosition.pAncre != nullptr; }
    xmlNodePtr pGetCurrentPos() const { return m_clPosition.pCourant(); }
    bool bEstDocVide() const { return m_clDocument.pGetRacine() == nullptr; }
    unsigned dwGetOptionsOuverture() const { return m_clDocument.dwGetOptions(); }
    bool bEnDehors() const { return m_bDehors; }

    // ---- Moves ----
    bool bXMLRacine();
    bool bXMLPremier();
    bool bXMLDernier();
    bool bXMLSuivant(CXError* pclErreur);
    bool bXMLPrecedent(CXError* pclErreur);
    bool bXMLFils();
    bool bXMLParent(CXError* pclErreur);

    // ---- Reading ----
    int nTypeElement() const;
    // The current node's value (owned by the tree; "" without one).
    const char* pszValeur() const;
    std::string GetNomBaliseCourante() const;
    std::string GetNamespace() const;
    std::string GetNamespaceURI() const;
    std::string GetNomParent() const;
    bool bGetXPATHPosition(std::string& s) const;
    bool bGetContenuDoc(std::string& s, unsigned nOptions, int nEncodage, CXError* pclErreur);
    bool bXMLFilsExiste(unsigned nGenres, CXError* pclErreur) const;

    // ---- Changes ----
    bool bModifieValeur(const char* pszTexte);
    bool bAjouteFils(const char* pszNom, const char* pszValeur, bool bDeplace, bool bEsperluettesLitterales);
    bool bAjouteAttribut(const char* pszNom, const char* pszValeur, bool bDeplace);
    bool bAjouteCData(const unsigned char* p, size_t n);
    bool bInsereElement(const char* pszNom, const char* pszValeur, int nOu, bool bDeplace);
    bool bRenomme(const char* pszNom);
    bool bSupprime();
    bool bInsereBranche(CXMLDocContexte& clSource, int nOu);

    // ---- Saved positions ----
    int nSauvePosition();
    bool bRetourPosition(int nSlot, unsigned nOptions, CXError* pclErreur);

    // ---- Searches and paths ----
    void AnnuleRecherche() { m_clPosition.clRecherche.Annule(); }
    bool bXMLRecherche(const char* pszTexte, unsigned nPortee, unsigned nComparaison);
    bool bXMLRechercheXPATH(const char* pszExpression, CXError* pclErreur);
    bool bXMLResultat(CResultatXPathScalaire& r, CXError* pclErreur) const;
    // The value of the attribute found by name under the current node (or
    // the current node's value for an empty name); null after error 40015.
    const char* pszValeur(const char* pszNom, unsigned nComparaison, CXError* pclErreur);
    // Checks (and completes) a path: relative paths are made absolute.
    bool bXMLEcrit_ValideXPath(std::string& sChemin, bool bRacineEtoile, CXError* pclErreur) const;
    bool bXMLEcrit(const char* pszChemin, const char* pszValeur, int nModeNom, CXError* pclErreur);
    // XMLLit's search: true with the value of the node found.
    bool bXMLLit(const char* pszChemin, std::string& sValeur, CXError* pclErreur);

    // Normalises a name: mode 0 by the XML rules, any other mode byte by byte.
    static std::string s_sNormaliseNom(const std::string& sNom, int nMode);
    // A name valid for an element or attribute (":" allowed).
    static bool s_bValideNomBalise(const char* pszNom, int nMode);

private:
    void _ChangePos(xmlNodePtr pAncre, xmlNodePtr pFils);
    void _Place(xmlNodePtr pTrouve);
    bool _bDehors() {
        m_bDehors = true;
        return false;
    }
    xmlNodePtr _pRechercheSuivant(xmlNodePtr pDepart) const;
    xmlNodePtr _pRecherchePrecedent(xmlNodePtr pDepart) const;
    bool _bCompareElement(xmlNodePtr p) const;
    bool _bCompareChaine(const char* pszNoeud) const;
    bool _bInitRechercheXPATH(const char* pszExpression, CXError* pclErreur);
    bool _bXPathSuivant(int nPas);
    xmlNodePtr _pPremierNoeudXPath(const char* pszChemin, CXError* pclErreur);
    bool _bEcritEtCreeElementsManquants(const std::string& sChemin, const char* pszValeur, int nModeNom,
                                        CXError* pclErreur);
    bool _bAjouteElementManquant(const std::string& sChemin, size_t nDebut, size_t nFin, const std::string& sParent,
                                 const char* pszValeur, int nModeNom, CXError* pclErreur);
    // Marks every saved position and search that names a node of the
    // subtree as unusable, before the subtree is freed.
    void _OublieSousArbre(xmlNodePtr pRacine);

    std::wstring m_sNom;
    std::recursive_mutex m_verrou;
    bool m_bDehors = false;
    CXMLPosition m_clPosition;
    CTIndexedBagPointer<CXMLPosition*> m_positions;
    CXMLDocument m_clDocument;
};
