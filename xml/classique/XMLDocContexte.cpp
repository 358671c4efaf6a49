/*
 * Navigates and edits one libxml2 tree through a current position, kept as an anchor node plus an
 * optional attribute or child of that anchor. Moves change this pair and pass over text nodes,
 * while name searches and XPath searches keep their state beside it, and the next and previous
 * moves consult that state first. Reading and writing by path run XPath searches between a save
 * and a return of the position. Positions hold bare node pointers, so a deletion must first
 * withdraw the node from the current and saved positions. Node text is UTF-8 and is widened for
 * comparisons and error messages.
 */
#include "xml/classique/XMLDocContexte.h"

#include <libxml/xpathInternals.h>

#include <cstring>
#include <cwchar>
#include <vector>

#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/classique/ErreursClassiques.h"
#include "xml/noms/NormaliseNomXML.h"
#include "xml/xpath/XPathExtended.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

// ---- Walking the tree, text nodes passed over ----

bool bEstTexte(xmlNodePtr p) { return p && p->type == XML_TEXT_NODE; }
bool bEstAttribut(xmlNodePtr p) { return p && p->type == XML_ATTRIBUTE_NODE; }
bool bEstElement(xmlNodePtr p) { return p && p->type == XML_ELEMENT_NODE; }

// Passes over XML_TEXT_NODE alone: comments, CDATA sections and processing instructions remain
// places where a move can stop. A node that is not text is returned as it is.
xmlNodePtr pNonTexteSuivant(xmlNodePtr p) {
    while (bEstTexte(p)) p = p->next;
    return p;
}
xmlNodePtr pNonTextePrecedent(xmlNodePtr p) {
    while (bEstTexte(p)) p = p->prev;
    return p;
}
xmlNodePtr pSuivant(xmlNodePtr p) { return p ? pNonTexteSuivant(p->next) : nullptr; }
xmlNodePtr pPrecedent(xmlNodePtr p) { return p ? pNonTextePrecedent(p->prev) : nullptr; }
// Goes back to the very first sibling, text included, then forward to the first one that is not
// text; the result may be p itself.
xmlNodePtr pPremierFrere(xmlNodePtr p) {
    if (!p) return nullptr;
    while (p->prev) p = p->prev;
    return pNonTexteSuivant(p);
}
xmlNodePtr pDernierFrere(xmlNodePtr p) {
    if (!p) return nullptr;
    while (p->next) p = p->next;
    return pNonTextePrecedent(p);
}
// Only elements have attributes and children that moves enter (the
// children of an entity reference belong to the entity's declaration).
xmlNodePtr pPremierAttribut(xmlNodePtr p) {
    // The cast holds because xmlAttr starts with the same fields as xmlNode, from type and name
    // through parent, next, prev, doc and ns. Fields after those, such as content and properties,
    // must not be read through the pointer when the node is an attribute.
    return bEstElement(p) ? reinterpret_cast<xmlNodePtr>(p->properties) : nullptr;
}
xmlNodePtr pDernierAttribut(xmlNodePtr p) {
    xmlNodePtr a = pPremierAttribut(p);
    while (a && a->next) a = a->next;
    return a;
}
xmlNodePtr pPremierFils(xmlNodePtr p) { return bEstElement(p) ? pNonTexteSuivant(p->children) : nullptr; }
xmlNodePtr pDernierFils(xmlNodePtr p) { return bEstElement(p) ? pNonTextePrecedent(p->last) : nullptr; }
// The parent inside the tree (the document node counts as none).
xmlNodePtr pParent(xmlNodePtr p) {
    if (!p || !p->parent) return nullptr;
    xmlNodePtr pa = p->parent;
    if (pa->type == XML_DOCUMENT_NODE || pa->type == XML_HTML_DOCUMENT_NODE) return nullptr;
    return pa;
}
// Climbs the parent links, so it works only while p is still linked into the tree. A node is not
// its own ancestor here; bDansSousArbre adds that case. An attribute's parent is its element, so
// attributes count as lying inside the element's subtree.
bool bAncetre(xmlNodePtr pAncetre, xmlNodePtr p) {
    if (!pAncetre || !p) return false;
    for (xmlNodePtr q = p->parent; q; q = q->parent)
        if (q == pAncetre) return true;
    return false;
}
bool bDansSousArbre(xmlNodePtr pRacine, xmlNodePtr p) { return p && (p == pRacine || bAncetre(pRacine, p)); }

const char* pszNom(xmlNodePtr p) { return p && p->name ? reinterpret_cast<const char*>(p->name) : ""; }
xmlNsPtr pNs(xmlNodePtr p) { return (bEstElement(p) || bEstAttribut(p)) ? p->ns : nullptr; }

// The value of a node: a CDATA section's content, else the content of its
// first text child.
const char* pszValeurNoeud(xmlNodePtr p) {
    if (!p) return "";
    if (p->type == XML_CDATA_SECTION_NODE) return p->content ? reinterpret_cast<const char*>(p->content) : "";
    if (p->type == XML_TEXT_NODE) return p->content ? reinterpret_cast<const char*>(p->content) : "";
    // The children of these two kinds are declarations, not content, so the loop below must not
    // look into them.
    if (p->type == XML_DTD_NODE || p->type == XML_ENTITY_REF_NODE) return "";
    // The first text child alone gives the value: an element holding "x", a child element, then
    // "y" yields "x". An element whose content is one CDATA section yields an empty string; the
    // section itself has to be the position for its content to be read.
    for (xmlNodePtr c = p->children; c; c = c->next)
        if (c->type == XML_TEXT_NODE) return c->content ? reinterpret_cast<const char*>(c->content) : "";
    return "";
}

std::wstring sLargeUTF8(const char* psz) {
    if (!psz) return std::wstring();
    const int n = UTF8_nDecodedLength(psz, -1);
    std::wstring w(n > 0 ? static_cast<size_t>(n) : 0, L'\0');
    // The capacity n + 1 counts the terminator slot that data() exposes behind the n characters.
    // The loop that follows drops trailing zero characters, so the length is that of the text even
    // if the count included a terminator.
    if (n > 0) UTF8_nDecode(psz, -1, w.data(), n + 1);
    while (!w.empty() && w.back() == L'\0') w.pop_back();
    return w;
}

void Erreur(CXError* pclErreur, unsigned nCode) {
    // A null pclErreur means that the caller wants no report; the failure then shows in the return
    // value alone.
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, nCode);
}
void ErreurTexte(CXError* pclErreur, unsigned nCode, const std::wstring& s) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, nCode, s.c_str());
}

// Splits "prefix:local"; the prefix is empty without a colon.
void SepareNom(const char* pszNom, std::string& sPrefixe, std::string& sLocal) {
    const char* c = std::strchr(pszNom, ':');
    if (!c) {
        sPrefixe.clear();
        sLocal = pszNom;
        return;
    }
    // The first colon splits, so "a:b:c" gives the prefix "a" and the local name "b:c".
    sPrefixe.assign(pszNom, static_cast<size_t>(c - pszNom));
    sLocal = c + 1;
}

// The namespace of a prefixed name in scope on the node; null when the name
// has no prefix or the prefix is not declared (the full name is then used).
xmlNsPtr pNsDuNom(xmlDocPtr pDoc, xmlNodePtr pCible, const char* pszNom, std::string& sNomUtilise) {
    std::string sPrefixe, sLocal;
    SepareNom(pszNom, sPrefixe, sLocal);
    sNomUtilise = pszNom;
    if (sPrefixe.empty() || !pCible) return nullptr;
    xmlNsPtr ns = xmlSearchNs(pDoc, pCible, BAD_CAST sPrefixe.c_str());
    // The namespace object carries the prefix from here on, so leaving it in the name would write
    // it twice. With p declared, "p:nom" becomes "nom".
    if (ns) sNomUtilise = sLocal;
    return ns;
}

// The value of a new element: entity references kept, the text cut at the
// first "&" that no ";" follows; or, literally, every "&" escaped.
std::string sValeurElement(const char* pszValeur, bool bLitteral) {
    std::string s = pszValeur ? pszValeur : "";
    if (bLitteral && !s.empty()) {
        std::string r;
        // Literal text comes out of the parser as it went in: "a&lt;" is passed on as "a&amp;lt;"
        // and read back as "a&lt;".
        for (char c : s) r += c == '&' ? std::string("&amp;") : std::string(1, c);
        return r;
    }
    for (size_t i = 0; i < s.size(); ++i) {
        // libxml2 parses entity references in the content given to a new element, so an "&" that
        // cannot begin one must not reach it. In "a&b;c&d" the first "&" has a ";" after it and
        // stays, the second has none, and the value ends as "a&b;c".
        if (s[i] == '&' && s.find(';', i + 1) == std::string::npos) {
            s.resize(i);
            break;
        }
    }
    return s;
}

}  // namespace

// ---- The search state ----

void CXMLContexteRecherche::Annule() {
    // Ends the search and frees what it owns. The pointers are set to null once freed, so a second
    // call finds nothing to free. nPortee and nComparaison keep their values; a new name search
    // sets both.
    bActive = false;
    pAncreInitiale = nullptr;
    pFilsInitial = nullptr;
    bAvecTexte = false;
    sTexte.clear();
    bXPath = false;
    if (pResultatXPath) xmlXPathFreeObject(pResultatXPath);
    pResultatXPath = nullptr;
    if (pContexteXPath) xmlXPathFreeContext(pContexteXPath);
    pContexteXPath = nullptr;
    // The array comes from xmlGetNsList and is not released with the XPath context. Just the array
    // is freed, since the xmlNs entries it lists belong to the tree.
    if (pNamespacesXPath) xmlFree(pNamespacesXPath);
    pNamespacesXPath = nullptr;
    nCurseur = -1;
}

void CXMLContexteRecherche::Copie(const CXMLContexteRecherche& autre) {
    // Copies the criteria and the starting nodes of a name search, but not the XPath objects: they
    // have one owner, and shared pointers would be freed twice. A copied XPath search therefore
    // comes out with bXPath false. The source must be another object, as this one is emptied
    // first.
    Annule();
    bActive = autre.bActive;
    pAncreInitiale = autre.pAncreInitiale;
    pFilsInitial = autre.pFilsInitial;
    nPortee = autre.nPortee;
    nComparaison = autre.nComparaison;
    bAvecTexte = autre.bAvecTexte;
    sTexte = autre.sTexte;
}

// ---- The context ----

CXMLDocContexte::~CXMLDocContexte() {
    m_clPosition.clRecherche.Annule();
    // Slots still in use hold positions that were never given back through bRetourPosition. The
    // table stores bare pointers, so the objects are deleted here.
    for (int i = 0; i < m_positions.nGetTaille(); ++i) {
        if (m_positions.bUtilise(i)) delete m_positions.Get(i);
    }
}

bool CXMLDocContexte::bSetContenuXML(const unsigned char* p, size_t n, unsigned nOptions, const char* pszEncodage) {
    // The search state may own an XPath result that points into the present tree, so it is
    // released, and the position dropped, before the document is replaced.
    m_clPosition.clRecherche.Annule();
    _ChangePos(nullptr, nullptr);
    // Saved positions refer to nodes of the former tree. The flag makes bRetourPosition refuse
    // them before it reads those nodes; the slots stay in use until they are given back.
    for (int i = 0; i < m_positions.nGetTaille(); ++i)
        if (m_positions.bUtilise(i)) m_positions.Get(i)->bPerimee = true;
    m_clDocument.bOpenDecode(true, false, p, n, nOptions, pszEncodage);
    return m_clDocument.pGetDoc() != nullptr;
}

void CXMLDocContexte::_ChangePos(xmlNodePtr pAncre, xmlNodePtr pFils) {
    // Sets the pair and nothing more. m_bDehors and the search state are left to the caller, which
    // is why the moves reset m_bDehors after calling this.
    m_clPosition.pAncre = pAncre;
    m_clPosition.pFils = pFils;
}

// A found node becomes the position: an attribute as (its element, it).
void CXMLDocContexte::_Place(xmlNodePtr p) {
    if (bEstAttribut(p)) _ChangePos(p->parent, p);
    else _ChangePos(p, nullptr);
    m_bDehors = false;
}

// ---- Moves ----

bool CXMLDocContexte::bXMLRacine() {
    // A direct move such as this one ends any search under way; the next and previous moves are
    // the ones that carry it on.
    AnnuleRecherche();
    xmlNodePtr r = m_clDocument.pGetRacine();
    if (!r) return _bDehors();
    _ChangePos(r, nullptr);
    m_bDehors = false;
    return true;
}

bool CXMLDocContexte::bXMLPremier() {
    if (!bAUnePositionCourante()) return bXMLRacine();
    AnnuleRecherche();
    xmlNodePtr a = m_clPosition.pAncre;
    xmlNodePtr t = nullptr;
    // With a child or attribute as position, the element's attributes followed by its children
    // form one sequence, so "first" is the first attribute, or the first child when there are no
    // attributes. With the anchor alone, the sequence is that of the anchor's siblings.
    if (m_clPosition.pFils) {
        t = pPremierAttribut(a);
        if (!t) t = pPremierFils(a);
        if (!t) return _bDehors();
        _ChangePos(a, t);
    } else {
        t = pPremierFrere(a);
        if (!t) return _bDehors();
        _ChangePos(t, nullptr);
    }
    m_bDehors = false;
    return true;
}

bool CXMLDocContexte::bXMLDernier() {
    if (!bAUnePositionCourante()) return bXMLRacine();
    AnnuleRecherche();
    xmlNodePtr a = m_clPosition.pAncre;
    xmlNodePtr t = nullptr;
    // Mirror of bXMLPremier: the sequence ends with the children, so the last child is tried
    // before the last attribute.
    if (m_clPosition.pFils) {
        t = pDernierFils(a);
        if (!t) t = pDernierAttribut(a);
        if (!t) return _bDehors();
        _ChangePos(a, t);
    } else {
        t = pDernierFrere(a);
        if (!t) return _bDehors();
        _ChangePos(t, nullptr);
    }
    m_bDehors = false;
    return true;
}

bool CXMLDocContexte::bXMLSuivant(CXError* pclErreur) {
    CXMLContexteRecherche& r = m_clPosition.clRecherche;
    // Comes before the position test because stepping through an XPath result goes by the cursor
    // in the node set and needs no current node.
    if (r.bXPath) return _bXPathSuivant(1);
    if (!bAUnePositionCourante()) {
        ErreurTexte(pclErreur, kXMLC_ERR_SANS_POSITION, m_sNom);
        return false;
    }
    // A name search goes on from the current node with the stored criteria and starting frame, so
    // repeated calls give the successive matches.
    if (r.bActive) {
        xmlNodePtr p = _pRechercheSuivant(pGetCurrentPos());
        if (!p) return _bDehors();
        _Place(p);
        return true;
    }
    xmlNodePtr a = m_clPosition.pAncre, x = m_clPosition.pFils, t = nullptr;
    if (x) {
        t = pSuivant(x);
        // Attributes run on into children. In an element with attribute k and child b, the
        // position goes from k to b, and the next call fails.
        if (!t && bEstAttribut(x)) t = pPremierFils(a);
        if (!t) return _bDehors();
        _ChangePos(a, t);
    } else {
        t = pSuivant(a);
        if (!t) return _bDehors();
        _ChangePos(t, nullptr);
    }
    m_bDehors = false;
    return true;
}

bool CXMLDocContexte::bXMLPrecedent(CXError* pclErreur) {
    CXMLContexteRecherche& r = m_clPosition.clRecherche;
    if (r.bXPath) return _bXPathSuivant(-1);
    if (!bAUnePositionCourante()) {
        ErreurTexte(pclErreur, kXMLC_ERR_SANS_POSITION, m_sNom);
        return false;
    }
    if (r.bActive) {
        xmlNodePtr p = _pRecherchePrecedent(pGetCurrentPos());
        if (!p) return _bDehors();
        _Place(p);
        return true;
    }
    xmlNodePtr a = m_clPosition.pAncre, x = m_clPosition.pFils, t = nullptr;
    if (x) {
        t = pPrecedent(x);
        // Counterpart of the step in bXMLSuivant: before the first child comes the element's last
        // attribute, and before the first attribute there is nothing.
        if (!t && !bEstAttribut(x)) t = pDernierAttribut(a);
        if (!t) return _bDehors();
        _ChangePos(a, t);
    } else {
        t = pPrecedent(a);
        if (!t) return _bDehors();
        _ChangePos(t, nullptr);
    }
    m_bDehors = false;
    return true;
}

bool CXMLDocContexte::bXMLFils() {
    if (!bAUnePositionCourante()) return bXMLRacine();
    AnnuleRecherche();
    xmlNodePtr a = m_clPosition.pAncre, x = m_clPosition.pFils;
    // An attribute's children are the text of its value, which moves do not enter.
    if (x && bEstAttribut(x)) return _bDehors();
    xmlNodePtr cible = x ? x : a;
    xmlNodePtr t = pPremierAttribut(cible);
    if (!t) t = pPremierFils(cible);
    if (!t) return _bDehors();
    // The node that was the position becomes the anchor, so the pair goes one level down: from (a,
    // b), where b has an attribute k, to (b, k).
    _ChangePos(cible, t);
    m_bDehors = false;
    return true;
}

bool CXMLDocContexte::bXMLParent(CXError* pclErreur) {
    if (!bAUnePositionCourante()) return bXMLRacine();
    AnnuleRecherche();
    // For a child or an attribute the parent is the anchor, so dropping pFils is the whole move:
    // (a, b) becomes (a, null).
    if (m_clPosition.pFils) {
        _ChangePos(m_clPosition.pAncre, nullptr);
        m_bDehors = false;
        return true;
    }
    xmlNodePtr a = m_clPosition.pAncre;
    // The root has no parent to offer; this case gets its own error, while the failures further
    // down report none.
    if (a == m_clDocument.pGetRacine()) {
        Erreur(pclErreur, kXMLC_ERR_PARENT_RACINE);
        return _bDehors();
    }
    xmlNodePtr pa = pParent(a);
    if (bEstTexte(pa)) pa = pNonTexteSuivant(pa);
    if (!pa) return _bDehors();
    _ChangePos(pa, nullptr);
    m_bDehors = false;
    return true;
}

// ---- Reading ----

int CXMLDocContexte::nTypeElement() const { return bEstAttribut(pGetCurrentPos()) ? 2 : 1; }

// The pointer leads into the tree or to an empty literal, so it must be copied before that content
// is modified or the node deleted.
const char* CXMLDocContexte::pszValeur() const { return pszValeurNoeud(pGetCurrentPos()); }

std::string CXMLDocContexte::GetNomBaliseCourante() const { return pszNom(pGetCurrentPos()); }

std::string CXMLDocContexte::GetNamespace() const {
    // libxml2 keeps the prefix apart from the name: for an element p:a with p declared, this gives
    // "p" and GetNomBaliseCourante gives "a". A default namespace has no prefix and gives an empty
    // string, though GetNamespaceURI still returns its address.
    xmlNsPtr ns = pNs(pGetCurrentPos());
    return ns && ns->prefix ? reinterpret_cast<const char*>(ns->prefix) : "";
}
std::string CXMLDocContexte::GetNamespaceURI() const {
    xmlNsPtr ns = pNs(pGetCurrentPos());
    return ns && ns->href ? reinterpret_cast<const char*>(ns->href) : "";
}
std::string CXMLDocContexte::GetNomParent() const {
    if (!bAUnePositionCourante()) return "";
    if (m_clPosition.pFils) return pszNom(m_clPosition.pAncre);
    return pszNom(pParent(m_clPosition.pAncre));
}

bool CXMLDocContexte::bGetXPATHPosition(std::string& s) const {
    s.clear();
    xmlNodePtr p = pGetCurrentPos();
    if (!p) return false;
    xmlChar* psz = xmlGetNodePath(p);
    // The path is allocated by libxml2 and has to be released with xmlFree. If none could be built
    // the call still returns true with s empty; false means that there is no position.
    if (psz) {
        s = reinterpret_cast<const char*>(psz);
        xmlFree(psz);
    }
    return true;
}

bool CXMLDocContexte::bGetContenuDoc(std::string& s, unsigned nOptions, int nEncodage, CXError* pclErreur) {
    return m_clDocument.bGetContenu(s, nOptions, CXMLDocument::s_pszEncodageEnum2Texte(nEncodage),
                                    (nOptions & 1) ? pGetCurrentPos() : nullptr, pclErreur);
}

bool CXMLDocContexte::bXMLFilsExiste(unsigned nGenres, CXError* pclErreur) const {
    // Bit 1 asks about children and bit 2 about attributes; with both, either one is enough. A
    // request with neither bit is an error rather than a plain "no".
    if (!(nGenres & 3)) {
        Erreur(pclErreur, kXMLC_ERR_GENRE);
        return false;
    }
    xmlNodePtr p = pGetCurrentPos();
    if (!p || bEstAttribut(p)) return false;
    // Text does not count as a child here, so an element that holds only text answers false for
    // bit 1.
    if ((nGenres & 1) && pPremierFils(p)) return true;
    if ((nGenres & 2) && pPremierAttribut(p)) return true;
    return false;
}

// ---- Changes ----

bool CXMLDocContexte::bModifieValeur(const char* pszTexte) {
    xmlNodePtr p = pGetCurrentPos();
    if (!p || p->type == XML_DTD_NODE || p->type == XML_ENTITY_REF_NODE) return false;
    const xmlChar* t = BAD_CAST(pszTexte ? pszTexte : "");
    if (p->type == XML_ELEMENT_NODE || p->type == XML_ATTRIBUTE_NODE) {
        for (xmlNodePtr c = p->children; c; c = c->next) {
            if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
                // On a text or CDATA node the string is stored as it is. Called on the element
                // itself, xmlNodeSetContent would parse entity references and discard the
                // children. Here the first text or CDATA child takes the new value and its
                // siblings stay: "x", element b, "y" set to "z" becomes "z", b, "y".
                xmlNodeSetContent(c, t);
                return true;
            }
        }
        if (p->children) {
            // There are children but none is text or CDATA, so the value is appended as a new text
            // node behind them.
            xmlNodePtr n = xmlNewDocText(p->doc, t);
            if (!n) return false;
            if (!xmlAddChild(p, n)) xmlFreeNode(n);
            return true;
        }
        // No children: the text becomes the content, taken literally.
        xmlNodePtr n = xmlNewDocText(p->doc, t);
        if (!n) return false;
        if (!xmlAddChild(p, n)) xmlFreeNode(n);
        return true;
    }
    // Other nodes, such as comments, CDATA sections and processing instructions, carry their
    // content themselves.
    xmlNodeSetContent(p, t);
    return true;
}

bool CXMLDocContexte::bAjouteFils(const char* pszNomEl, const char* pszVal, bool bDeplace, bool bLitteral) {
    xmlDocPtr pDoc = m_clDocument.pGetDoc();
    if (!pDoc || !pszNomEl) return false;
    xmlNodePtr cible = pGetCurrentPos();
    // A child cannot hang on an attribute, so it goes to the element that bears it.
    if (bEstAttribut(cible)) cible = cible->parent;
    const std::string sValeur = sValeurElement(pszVal, bLitteral);
    std::string sNom;
    xmlNsPtr ns = pNsDuNom(pDoc, cible, pszNomEl, sNom);
    // Without a position, creation is allowed only in an empty document. The new element then
    // becomes the root and also the position, whatever bDeplace says.
    if (!cible) {
        if (!bEstDocVide()) return false;
        xmlNodePtr n = xmlNewDocNode(pDoc, ns, BAD_CAST sNom.c_str(), sValeur.empty() ? nullptr : BAD_CAST sValeur.c_str());
        if (!n) return false;
        xmlDocSetRootElement(pDoc, n);
        return bXMLRacine();
    }
    if (cible->type != XML_ELEMENT_NODE) return false;
    // When ns is null, xmlNewChild gives the child its parent's namespace, so an unprefixed name
    // added below p:a also belongs to p. An empty value is passed as null, which asks for an
    // element without content.
    xmlNodePtr n = xmlNewChild(cible, ns, BAD_CAST sNom.c_str(), sValeur.empty() ? nullptr : BAD_CAST sValeur.c_str());
    if (!n) return false;
    if (bDeplace) {
        // The parent becomes the anchor and the new element its child, which lets bXMLSuivant go
        // on among the children. Without bDeplace the position stays where it was.
        _ChangePos(cible, n);
        m_bDehors = false;
    }
    return true;
}

bool CXMLDocContexte::bAjouteAttribut(const char* pszNomAt, const char* pszVal, bool bDeplace) {
    xmlDocPtr pDoc = m_clDocument.pGetDoc();
    xmlNodePtr cible = pGetCurrentPos();
    if (bEstAttribut(cible)) cible = cible->parent;
    if (!pDoc || !pszNomAt || !bEstElement(cible)) return false;
    const xmlChar* v = BAD_CAST(pszVal ? pszVal : "");
    std::string sPrefixe, sLocal;
    SepareNom(pszNomAt, sPrefixe, sLocal);
    // To libxml2 a namespace declaration is not an attribute but an entry in the element's list of
    // declarations, so both "xmlns" forms are taken out before the ordinary case. Neither moves
    // the position, even with bDeplace, as there is no node to stand on.
    if (std::strcmp(pszNomAt, "xmlns") == 0) {
        xmlNsPtr ns = xmlNewNs(cible, v, nullptr);
        if (!ns) return false;
        // With its own namespace link cleared, the element is written without a prefix beside the
        // new default declaration.
        cible->ns = nullptr;
        return true;
    }
    // xmlNewNs returns null when this element already declares the same prefix, so a repeated
    // declaration makes the call fail.
    if (sPrefixe == "xmlns") return xmlNewNs(cible, v, BAD_CAST sLocal.c_str()) != nullptr;
    std::string sNom;
    xmlNsPtr ns = pNsDuNom(pDoc, cible, pszNomAt, sNom);
    // Both calls take the value as raw text and leave escaping to the output, so it does not go
    // through sValeurElement as an element's value does.
    xmlAttrPtr a = ns ? xmlNewNsProp(cible, ns, BAD_CAST sNom.c_str(), v) : xmlNewProp(cible, BAD_CAST sNom.c_str(), v);
    if (!a) return false;
    if (bDeplace) {
        _ChangePos(cible, reinterpret_cast<xmlNodePtr>(a));
        m_bDehors = false;
    }
    return true;
}

bool CXMLDocContexte::bAjouteCData(const unsigned char* p, size_t n) {
    xmlNodePtr cible = pGetCurrentPos();
    if (bEstAttribut(cible)) cible = cible->parent;
    // libxml2 takes the length as an int, so a larger block is refused instead of being cut by the
    // cast below.
    if (!bEstElement(cible) || n > static_cast<size_t>(INT32_MAX)) return false;
    xmlNodePtr c = xmlNewCDataBlock(m_clDocument.pGetDoc(), p ? p : BAD_CAST "", static_cast<int>(n));
    if (!c) return false;
    if (!xmlAddChild(cible, c)) {
        // A node that could not be linked still belongs to this function and has to be freed here.
        xmlFreeNode(c);
        return false;
    }
    return true;
}

bool CXMLDocContexte::bInsereElement(const char* pszNomEl, const char* pszVal, int nOu, bool bDeplace) {
    xmlDocPtr pDoc = m_clDocument.pGetDoc();
    if (!pDoc || !pszNomEl) return false;
    xmlNodePtr cur = pGetCurrentPos();
    std::string sNom;
    xmlNsPtr ns = pNsDuNom(pDoc, cur, pszNomEl, sNom);
    // An empty value counts as none, and an element is then created without content.
    const char* v = pszVal && *pszVal ? pszVal : nullptr;
    if (!cur) {
        if (!bEstDocVide()) return false;
        xmlNodePtr n = xmlNewDocNode(pDoc, ns, BAD_CAST sNom.c_str(), BAD_CAST v);
        if (!n) return false;
        xmlDocSetRootElement(pDoc, n);
        return bXMLRacine();
    }
    xmlNodePtr pInsere = nullptr;
    // The current node decides what is inserted: beside an attribute the new item is an attribute,
    // beside anything else it is an element. nOu 2 places it after the current node, other values
    // before it.
    if (bEstAttribut(cur)) {
        xmlNodePtr el = cur->parent;
        // libxml2 places an attribute beside another by removing any
        // attribute of the same name, which here would be the current one:
        // the current attribute takes the new value instead.
        xmlAttrPtr homonyme = ns ? xmlHasNsProp(el, BAD_CAST sNom.c_str(), ns->href)
                                 : xmlHasNsProp(el, BAD_CAST sNom.c_str(), nullptr);
        if (homonyme) {
            xmlNodePtr h = reinterpret_cast<xmlNodePtr>(homonyme);
            if (h == cur) {
                // The current attribute already bears that name, so no node is created and pInsere
                // is the attribute itself.
                xmlNodeSetContent(h, BAD_CAST(v ? v : ""));
                pInsere = h;
            } else {
                // Another attribute of that name: it is the one libxml2 would
                // remove; take it out of every saved position first.
                _OublieSousArbre(h);
                xmlRemoveProp(homonyme);
            }
        }
        if (!pInsere) {
            xmlAttrPtr a = xmlNewDocProp(pDoc, BAD_CAST sNom.c_str(), BAD_CAST(v ? v : ""));
            if (!a) return false;
            // Must be set before linking: libxml2 looks for an attribute of the same name and
            // namespace when it links one beside another.
            a->ns = ns;
            xmlNodePtr an = reinterpret_cast<xmlNodePtr>(a);
            xmlNodePtr r = nOu == 2 ? xmlAddNextSibling(cur, an) : xmlAddPrevSibling(cur, an);
            if (!r) {
                xmlFreeProp(a);
                return false;
            }
            pInsere = r;
        }
    } else {
        xmlNodePtr parent = cur->parent ? cur->parent : cur;
        xmlNodePtr n = xmlNewDocNode(pDoc, ns, BAD_CAST sNom.c_str(), BAD_CAST v);
        if (!n) return false;
        // A node without a parent can have no siblings, so the new element becomes its child. For
        // the root the parent is the document node, and the sibling branch applies.
        if (parent == cur) {
            if (!xmlAddChild(cur, n)) {
                xmlFreeNode(n);
                return false;
            }
        } else {
            xmlNodePtr r = nOu == 2 ? xmlAddNextSibling(cur, n) : xmlAddPrevSibling(cur, n);
            if (!r) {
                xmlFreeNode(n);
                return false;
            }
        }
        pInsere = n;
    }
    if (bDeplace) {
        _ChangePos(cur, pInsere);
        m_bDehors = false;
    }
    return true;
}

bool CXMLDocContexte::bRenomme(const char* pszNomEl) {
    xmlNodePtr cur = pGetCurrentPos();
    if (!cur || !pszNomEl) return false;
    // These are the kinds whose name can be replaced; text, comments and CDATA sections have no
    // name of their own.
    if (!bEstElement(cur) && !bEstAttribut(cur) && cur->type != XML_PI_NODE) return false;
    std::string sNom;
    xmlNsPtr ns = pNsDuNom(m_clDocument.pGetDoc(), cur, pszNomEl, sNom);
    xmlNodeSetName(cur, BAD_CAST sNom.c_str());
    // A new name without a declared prefix leaves the namespace alone: p:a renamed to "b" is then
    // p:b. To change namespace, the new name must carry a prefix in scope.
    if (ns) cur->ns = ns;
    return true;
}

void CXMLDocContexte::_OublieSousArbre(xmlNodePtr r) {
    // Must run while r is still linked, because membership is found by climbing the parent links.
    // Both the position and the starting nodes of its search are tested, since either may point
    // into the subtree.
    auto bTouche = [r](const CXMLPosition& p) {
        return bDansSousArbre(r, p.pAncre) || bDansSousArbre(r, p.pFils) ||
               bDansSousArbre(r, p.clRecherche.pAncreInitiale) || bDansSousArbre(r, p.clRecherche.pFilsInitial);
    };
    for (int i = 0; i < m_positions.nGetTaille(); ++i) {
        if (!m_positions.bUtilise(i)) continue;
        CXMLPosition* p = m_positions.Get(i);
        if (bTouche(*p)) {
            // The slot itself stays in use: its owner still holds the number and learns through
            // bRetourPosition that the position is gone.
            p->bPerimee = true;
            p->pAncre = p->pFils = nullptr;
            p->clRecherche.Annule();
        }
    }
    // The current position leaves it for the nearest node that stays.
    if (bDansSousArbre(r, m_clPosition.pAncre)) {
        // The anchor lies in the branch, so the position goes to the parent of r, or to none when
        // r stands directly under the document.
        xmlNodePtr pa = r->parent;
        if (!pa || pa->type == XML_DOCUMENT_NODE || pa->type == XML_HTML_DOCUMENT_NODE) _ChangePos(nullptr, nullptr);
        else _ChangePos(pa, nullptr);
    } else if (bDansSousArbre(r, m_clPosition.pFils)) {
        // Only the child or attribute goes; the anchor lies outside the branch and becomes the
        // position.
        _ChangePos(m_clPosition.pAncre, nullptr);
    }
    // A search under way may hold it as its starting node or in its XPath
    // result: it ends.
    if (bDansSousArbre(r, m_clPosition.clRecherche.pAncreInitiale) ||
        bDansSousArbre(r, m_clPosition.clRecherche.pFilsInitial) || m_clPosition.clRecherche.bXPath)
        m_clPosition.clRecherche.Annule();
}

bool CXMLDocContexte::bSupprime() {
    // Ended first because an XPath result may list the node about to be freed.
    AnnuleRecherche();
    xmlNodePtr cur = pGetCurrentPos();
    if (!cur) return false;
    if (cur->type == XML_DOCUMENT_NODE || cur->type == XML_HTML_DOCUMENT_NODE) return false;
    // Read now, as the node is freed before the new position is set.
    xmlNodePtr parent = cur->parent;
    // Has to precede the freeing: afterwards the parent links it climbs would no longer be there.
    _OublieSousArbre(cur);
    if (bEstAttribut(cur)) {
        // xmlRemoveProp unlinks and frees an attribute in one call; the other kinds need the two
        // separate calls below.
        xmlRemoveProp(reinterpret_cast<xmlAttrPtr>(cur));
    } else {
        xmlUnlinkNode(cur);
        xmlFreeNode(cur);
    }
    if (!parent || parent->type == XML_DOCUMENT_NODE || parent->type == XML_HTML_DOCUMENT_NODE)
        _ChangePos(nullptr, nullptr);
    else
        _ChangePos(parent, nullptr);
    return true;
}

bool CXMLDocContexte::bInsereBranche(CXMLDocContexte& src, int nOu) {
    xmlNodePtr cur = pGetCurrentPos();
    xmlNodePtr s = src.pGetCurrentPos();
    // nOu 1 inserts before the current node, 2 after it, and 16 as its last child. The child form
    // needs an element as target, the sibling forms anything but an attribute.
    if (!cur || !s || (nOu != 1 && nOu != 2 && nOu != 16)) return false;
    if (bEstAttribut(s) || s->type == XML_DTD_NODE) return false;
    if (nOu == 16 && !bEstElement(cur)) return false;
    if (nOu != 16 && bEstAttribut(cur)) return false;
    // A deep copy made for this context's document: the source tree keeps its branch, and the two
    // documents can be freed independently. The position does not move to the copy.
    xmlNodePtr c = xmlDocCopyNode(s, m_clDocument.pGetDoc(), 1);
    if (!c) return false;
    xmlNodePtr r = nOu == 16 ? xmlAddChild(cur, c) : nOu == 2 ? xmlAddNextSibling(cur, c) : xmlAddPrevSibling(cur, c);
    if (!r) {
        xmlFreeNode(c);
        return false;
    }
    return true;
}

// ---- Saved positions ----

int CXMLDocContexte::nSauvePosition() {
    auto* p = new (std::nothrow) CXMLPosition();
    if (!p) return -1;
    // The copy covers the pair and the criteria of a name search; an XPath result is left out by
    // Copie. The slot owns the object until bRetourPosition gives it back, and -1 means that
    // nothing was saved.
    p->pAncre = m_clPosition.pAncre;
    p->pFils = m_clPosition.pFils;
    p->clRecherche.Copie(m_clPosition.clRecherche);
    const int n = m_positions.nAjoute(p);
    if (n < 0) delete p;
    return n;
}

bool CXMLDocContexte::bRetourPosition(int nSlot, unsigned nOptions, CXError* pclErreur) {
    if (!m_positions.bUtilise(nSlot)) {
        Erreur(pclErreur, kXMLC_ERR_POSITION_SAUVEE);
        return false;
    }
    CXMLPosition* p = m_positions.Get(nSlot);
    xmlDocPtr pDoc = m_clDocument.pGetDoc();
    // The stale flag is tested first so that nodes of a replaced document are not read. A position
    // saved when there was none has null pointers, counts as good and restores that same state.
    const bool bBon = !p->bPerimee && (!p->pAncre || p->pAncre->doc == pDoc) && (!p->pFils || p->pFils->doc == pDoc);
    if (bBon) {
        // Bit 8 brings the name search back with the position; without it the search under way is
        // ended.
        if (nOptions & 8) m_clPosition.clRecherche.Copie(p->clRecherche);
        else m_clPosition.clRecherche.Annule();
        _ChangePos(p->pAncre, p->pFils);
    } else {
        Erreur(pclErreur, kXMLC_ERR_AUTRE_DOCUMENT);
    }
    // The slot is released even when the position was refused, so its number serves once. Bit 2
    // keeps it for another return.
    if (!(nOptions & 2)) {
        m_positions.Delete(nSlot);
        delete p;
    }
    return bBon;
}

// ---- Searches by name and value ----

bool CXMLDocContexte::_bCompareChaine(const char* pszNoeud) const {
    const CXMLContexteRecherche& r = m_clPosition.clRecherche;
    // A search without text accepts whatever node the scope lets through, which differs from a
    // search for an empty string.
    if (!r.bAvecTexte) return true;
    if (!pszNoeud) return false;
    // Both sides are widened so that case folding and prefix lengths work on characters and not on
    // UTF-8 bytes.
    const std::wstring a = sLargeUTF8(r.sTexte.c_str());
    const std::wstring b = sLargeUTF8(pszNoeud);
    const bool bCasse = (r.nComparaison & 0x10) != 0;
    // The low bits choose the test: 1 equal, 2 begins with, 4 contains; with several set, the
    // lowest wins. For the text "ab", bit 2 accepts "abc" but not "xab", which bit 4 accepts.
    if (r.nComparaison & 1) return bCasse ? wcscasecmp(a.c_str(), b.c_str()) == 0 : a == b;
    if (r.nComparaison & 2) {
        if (b.size() < a.size()) return false;
        return bCasse ? wcsncasecmp(a.c_str(), b.c_str(), a.size()) == 0 : b.compare(0, a.size(), a) == 0;
    }
    if (r.nComparaison & 4) return b.find(a) != std::wstring::npos;
    return true;
}

bool CXMLDocContexte::_bCompareElement(xmlNodePtr p) const {
    const CXMLContexteRecherche& r = m_clPosition.clRecherche;
    const bool bAttr = bEstAttribut(p);
    // In nPortee, bit 1 compares the names of nodes other than attributes, bit 2 the names of
    // attributes, and bit 4 the values. They add up: a node whose name fails can still match by
    // value.
    if ((!bAttr && (r.nPortee & 1)) || (bAttr && (r.nPortee & 2))) {
        xmlNsPtr ns = pNs(p);
        std::string sNom = pszNom(p);
        // This 0x20 belongs to nComparaison and has nothing to do with the 0x20 of nPortee. It
        // compares the name with its prefix, so element a of prefix p is found as "p:a".
        if ((r.nComparaison & 0x20) && ns && ns->prefix && *ns->prefix)
            sNom = std::string(reinterpret_cast<const char*>(ns->prefix)) + ":" + sNom;
        if (_bCompareChaine(sNom.c_str())) return true;
    }
    if (r.nPortee & 4) return _bCompareChaine(pszValeurNoeud(p));
    return false;
}

namespace {
// The search's frame: the initial node and its level.
struct CCadre {
    xmlNodePtr pN0;
    xmlNodePtr pParentN0;
    bool bSansAncre;
    // The initial level is the row of siblings of the starting node, recognised by a shared
    // parent. When no starting node was recorded, it is the nodes without a parent.
    bool bNiveauInitial(xmlNodePtr p) const {
        if (bSansAncre) return p && !p->parent;
        return p && p->parent == pParentN0;
    }
    bool bDansN0(xmlNodePtr p) const { return bAncetre(pN0, p); }
    bool bDansParentN0(xmlNodePtr p) const { return bAncetre(pParentN0, p); }
};
CCadre Cadre(const CXMLContexteRecherche& r) {
    CCadre c{};
    // From the pair (a, k) the frame is the node k with parent a; from (a, null) it is the node a
    // with its own parent.
    c.pN0 = r.pFilsInitial ? r.pFilsInitial : r.pAncreInitiale;
    c.bSansAncre = r.pAncreInitiale == nullptr;
    c.pParentN0 = r.pFilsInitial ? r.pAncreInitiale : (r.pAncreInitiale ? r.pAncreInitiale->parent : nullptr);
    return c;
}
// Upper bound of steps of a walk, against any cycle in a damaged tree.
constexpr long kPAS_MAX = 1L << 26;
}  // namespace

xmlNodePtr CXMLDocContexte::_pRechercheSuivant(xmlNodePtr pDepart) const {
    const CXMLContexteRecherche& r = m_clPosition.clRecherche;
    const CCadre c = Cadre(r);
    const unsigned s = r.nPortee;
    xmlNodePtr x = pDepart;
    for (long nPas = 0; x && nPas < kPAS_MAX; ++nPas) {
        xmlNodePtr cand = nullptr;
        // Each step tries three ways in turn: down with 0x10, along the siblings, then up. Take a
        // root r whose first child a has attribute k and child b, and whose second child is c.
        // From a with scope 0x33 the walk visits k, b and c, then ends. With 0x13 it ends after b,
        // as it may not leave a. The starting node itself is not compared.
        if ((s & 0x10) && !bEstAttribut(x)) {
            cand = pPremierAttribut(x);
            if (!cand) cand = pPremierFils(x);
        }
        // Below the starting level siblings are free to visit; on that level they need 0x20, or
        // the search would leave the starting node.
        if (!cand && (!c.bNiveauInitial(x) || (s & 0x20))) {
            cand = pSuivant(x);
            if (!cand && bEstAttribut(x)) cand = pPremierFils(x->parent);
        }
        if (!cand && ((s & 0x40) || c.bDansParentN0(x) || (c.bNiveauInitial(x) && (s & 0x20)))) {
            xmlNodePtr p = x;
            while (!cand) {
                xmlNodePtr pa = p->parent;
                if (!pa) return nullptr;
                xmlNodePtr y = pSuivant(pa);
                // While climbing, the sibling that follows a parent is taken if it lies inside the
                // starting node, stands on its level with 0x20, or anywhere with 0x40. Otherwise
                // the climb goes one level higher, until no parent is left.
                if (y && (c.bDansN0(y) || (c.bNiveauInitial(y) && (s & 0x20)) || (s & 0x40))) cand = y;
                else p = pa;
            }
        }
        if (!cand) return nullptr;
        if (_bCompareElement(cand)) return cand;
        x = cand;
    }
    return nullptr;
}

xmlNodePtr CXMLDocContexte::_pRecherchePrecedent(xmlNodePtr pDepart) const {
    const CXMLContexteRecherche& r = m_clPosition.clRecherche;
    const CCadre c = Cadre(r);
    const unsigned s = r.nPortee;
    xmlNodePtr x = pDepart, q = nullptr;
    for (long nPas = 0; x && nPas < kPAS_MAX; ++nPas) {
        xmlNodePtr cand = nullptr;
        if ((s & 0x10) && !bEstAttribut(x)) {
            // q remembers the node reached by the last step down or sideways. While it is set the
            // walk goes to the sibling before it; when it is null the walk enters x by its last
            // child.
            cand = q ? pPrecedent(q) : pDernierFils(x);
            if (!cand) cand = pDernierAttribut(x);
            if (cand) q = cand;
        }
        if (!cand && (!c.bNiveauInitial(x) || (s & 0x20))) {
            cand = pPrecedent(x);
            if (!cand && !bEstAttribut(x) && x->parent) cand = pDernierAttribut(x);
            if (cand) q = cand;
        }
        if (!cand && ((s & 0x40) || c.bDansParentN0(x) || (c.bNiveauInitial(x) && (s & 0x20)))) {
            xmlNodePtr p = x;
            while (!cand) {
                xmlNodePtr pa = p->parent;
                if (!pa) return nullptr;
                xmlNodePtr y = pPrecedent(pa);
                if (y) {
                    const bool d = c.bDansN0(y), w = (s & 0x40) != 0;
                    // On the starting level with 0x20, and no 0x40, a sibling outside the starting
                    // node has d and w both false and is accepted. In the other case exactly one
                    // of the two must hold: inside the starting node, or 0x40.
                    const bool bAccepte = (c.bNiveauInitial(y) && (s & 0x20)) ? d == w : d != w;
                    if (bAccepte) {
                        cand = y;
                        // Cleared so that the next step goes down into the node just reached
                        // instead of past it.
                        q = nullptr;
                        break;
                    }
                }
                p = pa;
            }
        }
        if (!cand) return nullptr;
        if (_bCompareElement(cand)) return cand;
        x = cand;
    }
    return nullptr;
}

bool CXMLDocContexte::bXMLRecherche(const char* pszTexte, unsigned nPortee, unsigned nComparaison) {
    CXMLContexteRecherche& r = m_clPosition.clRecherche;
    // Also frees a previous XPath result; the lookup of a value by name detaches its XPath
    // pointers beforehand for this reason.
    r.Annule();
    r.bActive = true;
    r.bAvecTexte = pszTexte != nullptr;
    r.sTexte = pszTexte ? pszTexte : "";
    // Missing groups of bits get defaults: exact comparison, names of elements and attributes,
    // down plus siblings. With both arguments 0 the search runs with nPortee 0x33 and nComparaison
    // 1.
    if (!(nComparaison & 7)) nComparaison |= 1;
    if (!(nPortee & 7)) nPortee |= 3;
    if (!(nPortee & 0x70)) nPortee |= 0x30;
    r.nPortee = nPortee;
    r.nComparaison = nComparaison;
    // Recorded once, before the first step, so that later next and previous moves stay within the
    // same frame although the position changes.
    r.pAncreInitiale = m_clPosition.pAncre ? m_clPosition.pAncre : m_clDocument.pGetRacine();
    r.pFilsInitial = m_clPosition.pFils;
    xmlNodePtr pTrouve = nullptr;
    if (bAUnePositionCourante()) {
        pTrouve = _pRechercheSuivant(pGetCurrentPos());
    } else {
        // Without a position the walk starts at the document's first node that is not text,
        // possibly a comment ahead of the root. That node has not been visited yet, so it is
        // compared too.
        xmlNodePtr racine = m_clDocument.pGetDoc() ? pNonTexteSuivant(m_clDocument.pGetDoc()->children) : nullptr;
        if (!racine) return _bDehors();
        pTrouve = _bCompareElement(racine) ? racine : _pRechercheSuivant(racine);
    }
    if (!pTrouve) return _bDehors();
    _Place(pTrouve);
    return true;
}

// ---- XPath ----

bool CXMLDocContexte::_bInitRechercheXPATH(const char* pszExpression, CXError* pclErreur) {
    CXMLContexteRecherche& r = m_clPosition.clRecherche;
    if (!pszExpression) {
        Erreur(pclErreur, kXMLC_ERR_XPATH);
        return false;
    }
    xmlDocPtr pDoc = m_clDocument.pGetDoc();
    xmlXPathContextPtr ctx = pxmlCreeContexteXPath(pDoc);
    if (!ctx) {
        Erreur(pclErreur, kXMLC_ERR_XPATH);
        return false;
    }
    xmlNodePtr racine = m_clDocument.pGetRacine();
    // Makes the namespace declarations in scope on the root available to the expression. Prefixes
    // declared only deeper in the tree are not among them.
    xmlNsPtr* ns = racine ? xmlGetNsList(pDoc, racine) : nullptr;
    int nNs = 0;
    while (ns && ns[nNs]) ++nNs;
    ctx->namespaces = ns;
    ctx->nsNr = nNs;
    // The context node is the document, so the relative expression "r/a" selects the same nodes as
    // "/r/a", wherever the current position is.
    ctx->node = reinterpret_cast<xmlNodePtr>(pDoc);
    xmlXPathObjectPtr res = xmlXPathEval(BAD_CAST pszExpression, ctx);
    if (!res) {
        xmlXPathFreeContext(ctx);
        if (ns) xmlFree(ns);
        Erreur(pclErreur, kXMLC_ERR_XPATH);
        return false;
    }
    // An empty result returns false without an error, whereas a failed evaluation sets one.
    // bXMLEcrit relies on this difference to decide whether missing elements may be created.
    if (res->type == XPATH_NODESET && xmlXPathNodeSetIsEmpty(res->nodesetval)) {
        xmlXPathFreeObject(res);
        xmlXPathFreeContext(ctx);
        if (ns) xmlFree(ns);
        return false;
    }
    // From here the search state owns the context, the array and the result, and Annule frees
    // them. The caller must have ended the previous search, as these pointers are overwritten.
    r.bXPath = true;
    r.pContexteXPath = ctx;
    r.pNamespacesXPath = ns;
    r.pResultatXPath = res;
    r.nCurseur = -1;
    r.bAvecTexte = true;
    r.sTexte = pszExpression;
    return true;
}

bool CXMLDocContexte::bXMLRechercheXPATH(const char* pszExpression, CXError* pclErreur) {
    AnnuleRecherche();
    if (!_bInitRechercheXPATH(pszExpression, pclErreur)) return _bDehors();
    xmlXPathObjectPtr res = m_clPosition.clRecherche.pResultatXPath;
    // A number, boolean or string is a success without a node to stand on; bXMLResultat reads it
    // afterwards.
    if (res->type != XPATH_NODESET) {
        m_bDehors = true;
        return true;
    }
    m_clPosition.clRecherche.nCurseur = 0;
    // Index 0 exists because _bInitRechercheXPATH refuses an empty node set.
    xmlNodePtr p = res->nodesetval->nodeTab[0];
    // A namespace node of the result is libxml2's private copy: not a place.
    if (!p || p->type == XML_NAMESPACE_DECL) {
        m_bDehors = true;
        return true;
    }
    _Place(p);
    return true;
}

bool CXMLDocContexte::_bXPathSuivant(int nPas) {
    CXMLContexteRecherche& r = m_clPosition.clRecherche;
    // The cursor moves before the range is tested. With 3 nodes, a step forward from index 2 fails
    // at 3, and one step back then returns to index 2; each further failed step takes the cursor
    // one place farther out.
    r.nCurseur += nPas;
    xmlXPathObjectPtr res = r.pResultatXPath;
    if (!res || res->type != XPATH_NODESET || !res->nodesetval || r.nCurseur < 0 ||
        r.nCurseur >= res->nodesetval->nodeNr)
        return _bDehors();
    xmlNodePtr p = res->nodesetval->nodeTab[r.nCurseur];
    // A namespace node of the result is libxml2's private copy: not a place.
    if (!p || p->type == XML_NAMESPACE_DECL) return _bDehors();
    _ChangePos(p, nullptr);
    m_bDehors = false;
    return true;
}

bool CXMLDocContexte::bXMLResultat(CResultatXPathScalaire& v, CXError* pclErreur) const {
    const CXMLContexteRecherche& r = m_clPosition.clRecherche;
    if (!r.bXPath || !r.pResultatXPath) {
        Erreur(pclErreur, kXMLC_ERR_SANS_XPATH);
        return false;
    }
    const xmlXPathObjectPtr res = r.pResultatXPath;
    switch (res->type) {
        // Nodes are reached by moves, not read as a value, so this case reports an error and
        // leaves v unchanged.
        case XPATH_NODESET: Erreur(pclErreur, kXMLC_ERR_RESULTAT_NOEUDS); return false;
        case XPATH_BOOLEAN: v.eGenre = CResultatXPathScalaire::BOOLEEN; v.b = res->boolval != 0; return true;
        case XPATH_NUMBER: v.eGenre = CResultatXPathScalaire::NOMBRE; v.d = res->floatval; return true;
        case XPATH_STRING:
            v.eGenre = CResultatXPathScalaire::TEXTE;
            v.sUTF8 = res->stringval ? reinterpret_cast<const char*>(res->stringval) : "";
            return true;
        default: return false;
    }
}

// ---- Value by name ----

const char* CXMLDocContexte::pszValeur(const char* pszNomAt, unsigned nComparaison, CXError* pclErreur) {
    if (!pszNomAt || !*pszNomAt) return pszValeur();
    xmlNodePtr cur = pGetCurrentPos();
    if (cur && cur->type == XML_DTD_NODE) {
        ErreurTexte(pclErreur, kXMLC_ERR_VALEUR_NOM, sLargeUTF8(pszNomAt));
        return nullptr;
    }
    // The position and the search as they are, put aside.
    CXMLPosition sauve;
    sauve.pAncre = m_clPosition.pAncre;
    sauve.pFils = m_clPosition.pFils;
    sauve.clRecherche.Copie(m_clPosition.clRecherche);
    CXMLContexteRecherche& r = m_clPosition.clRecherche;
    bool bXPath = r.bXPath;
    xmlXPathContextPtr ctx = r.pContexteXPath;
    xmlNsPtr* ns = r.pNamespacesXPath;
    xmlXPathObjectPtr res = r.pResultatXPath;
    int nCurseur = r.nCurseur;
    std::string sTexteXPath = r.sTexte;
    // Detached so that the Annule calls made by the search below do not free them; the locals hold
    // them until they are put back.
    r.pContexteXPath = nullptr;
    r.pNamespacesXPath = nullptr;
    r.pResultatXPath = nullptr;
    const bool bDehorsAvant = m_bDehors;

    std::string sAvant;
    bGetXPATHPosition(sAvant);
    const char* psz = nullptr;
    // Scope 0x12 compares attribute names (2) and goes downward (0x10), so the walk can also reach
    // attributes of descendants. The paths are compared next to refuse those.
    if (bXMLRecherche(pszNomAt, 0x12, nComparaison)) {
        std::string sApres;
        bGetXPATHPosition(sApres);
        const size_t nAt = sApres.find("/@");
        const std::string sTete = nAt == std::string::npos ? sApres : sApres.substr(0, nAt);
        // The found attribute's element must be the current node or lie on the path to it. From
        // "/r/a", a match at "/r/a/@k" has the head "/r/a" and is kept; one at "/r/a/b/@k" has the
        // head "/r/a/b" and is refused.
        if (sAvant.compare(0, sTete.size(), sTete) == 0 && sAvant.size() >= sTete.size()) psz = pszValeur();
    }
    if (!psz) ErreurTexte(pclErreur, kXMLC_ERR_VALEUR_NOM, sLargeUTF8(pszNomAt));
    r.Annule();
    _ChangePos(sauve.pAncre, sauve.pFils);
    // Copie clears the XPath fields, so they must be put back after it and not before.
    r.Copie(sauve.clRecherche);
    r.bXPath = bXPath;
    r.pContexteXPath = ctx;
    r.pNamespacesXPath = ns;
    r.pResultatXPath = res;
    r.nCurseur = nCurseur;
    if (bXPath) r.sTexte = sTexteXPath;
    m_bDehors = bDehorsAvant;
    return psz;
}

// ---- Paths ----

std::string CXMLDocContexte::s_sNormaliseNom(const std::string& sNom, int nMode) {
    if (sNom.empty()) return sNom;
    if (nMode == 0) return kvxml::NormaliseRespecteNorme(reinterpret_cast<const unsigned char*>(sNom.c_str()), '_', false);
    std::string s = sNom;
    for (size_t i = 0; i < s.size(); ++i) {
        // Bytes from 0x80 up are negative as signed char and match no range, so an accented letter
        // of two UTF-8 bytes becomes two underscores.
        const signed char c = static_cast<signed char>(s[i]);
        const bool bLettre = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        // Digits, "-" and "." may follow but not begin a name: "1er prix" becomes "_er_prix".
        const bool bSuite = i > 0 && ((c >= '0' && c <= '9') || c == '-' || c == '.');
        if (!bLettre && !bSuite) s[i] = '_';
    }
    return s;
}

bool CXMLDocContexte::s_bValideNomBalise(const char* pszNomEl, int nMode) {
    if (!pszNomEl) return false;
    std::string s = pszNomEl;
    // A colon is allowed as the mark of a prefix, so "p:a" is tested as "p_a".
    for (char& c : s)
        if (c == ':') c = '_';
    if (s.empty() || s.find_first_of(" \t\r\n<>&'\\\"") != std::string::npos) return false;
    // A name is valid when normalising it changes nothing, which keeps this test in step with
    // s_sNormaliseNom in both modes.
    return s_sNormaliseNom(s, nMode) == s;
}

bool CXMLDocContexte::bXMLEcrit_ValideXPath(std::string& sChemin, bool bRacineEtoile, CXError* pclErreur) const {
    xmlNodePtr racine = m_clDocument.pGetRacine();
    const std::string R = racine ? "/" + std::string(pszNom(racine)) : std::string();
    if (!sChemin.empty() && sChemin[0] == '/') {
        if (!racine) {
            if (sChemin.size() > 1 && sChemin[1] == '@') {
                Erreur(pclErreur, kXMLC_ERR_ATTRIBUT_RACINE);
                return false;
            }
            // In a document without a root an absolute path is accepted as it is, because its
            // first step can become the root.
            return true;
        }
        // The first step is cut at the second "/": "/r/a" gives "/r", which must name the existing
        // root, as a document has just one.
        const std::string sPremier = sChemin.substr(0, sChemin.find('/', 1));
        if (sPremier != R && !(bRacineEtoile && sPremier == "/*")) {
            Erreur(pclErreur, kXMLC_ERR_CHEMIN_RACINE);
            return false;
        }
        return true;
    }
    if (!racine) {
        Erreur(pclErreur, kXMLC_ERR_CHEMIN_RELATIF);
        return false;
    }
    // A relative path counts from the root and not from the current position: "a/b" becomes
    // "/r/a/b". The caller's string is changed.
    sChemin = R + "/" + sChemin;
    return true;
}

xmlNodePtr CXMLDocContexte::_pPremierNoeudXPath(const char* pszChemin, CXError* pclErreur) {
    // This is a real search: it replaces the search state and moves the position, so callers save
    // or reset both. Null with no error set means that the expression was valid but gave no usable
    // node.
    if (!bXMLRechercheXPATH(pszChemin, pclErreur)) return nullptr;
    xmlXPathObjectPtr res = m_clPosition.clRecherche.pResultatXPath;
    if (!res || res->type != XPATH_NODESET) return nullptr;
    xmlNodePtr p = res->nodesetval->nodeTab[0];
    return p && p->type != XML_NAMESPACE_DECL ? p : nullptr;
}

bool CXMLDocContexte::bXMLLit(const char* pszChemin, std::string& sValeur, CXError* pclErreur) {
    if (!pszChemin) return false;
    const int nSlot = nSauvePosition();
    std::string sChemin = pszChemin;
    bool bTrouve = false;
    if (bXMLEcrit_ValideXPath(sChemin, true, pclErreur)) {
        if (_pPremierNoeudXPath(sChemin.c_str(), pclErreur)) {
            sValeur = pszValeur();
            bTrouve = true;
        }
    }
    // The XPath search made here is released before the saved pair and name search come back. An
    // XPath search that was under way before the call is not brought back, since saving leaves it
    // out.
    AnnuleRecherche();
    if (nSlot >= 0) bRetourPosition(nSlot, 8, nullptr);
    return bTrouve;
}

bool CXMLDocContexte::bXMLEcrit(const char* pszChemin, const char* pszVal, int nModeNom, CXError* pclErreur) {
    if (!pszChemin) return false;
    const int nSlot = nSauvePosition();
    std::string sChemin = pszChemin;
    bool bOk = false;
    if (bXMLEcrit_ValideXPath(sChemin, true, pclErreur)) {
        CXErrorModule clXPath;
        // A private error object keeps a failed evaluation from reaching the caller at once, as
        // the namespace case below may still succeed.
        xmlNodePtr p = _pPremierNoeudXPath(sChemin.c_str(), &clXPath);
        if (p) {
            _Place(p);
            bOk = bModifieValeur(pszVal);
        } else if (!clXPath.bEstErreur()) {
            bOk = _bEcritEtCreeElementsManquants(sChemin, pszVal, nModeNom, pclErreur);
        } else {
            // A namespace declaration ("@xmlns:p") is not an XPath step: it is
            // added when the path before it exists.
            const size_t nDernier = sChemin.rfind('/');
            // The 8 characters compared are those of "/@xmlns:". For "/r/@xmlns:p" nDernier is 2,
            // and "/r" must exist before the declaration is added to it.
            if (nDernier != std::string::npos && sChemin.compare(nDernier, 8, "/@xmlns:") == 0) {
                CXErrorModule clAvant;
                if (_pPremierNoeudXPath(sChemin.substr(0, nDernier).c_str(), &clAvant))
                    bOk = _bEcritEtCreeElementsManquants(sChemin, pszVal, nModeNom, pclErreur);
                else if (pclErreur)
                    pclErreur->Copy(clXPath);
            } else if (pclErreur) {
                pclErreur->Copy(clXPath);
            }
        }
    }
    AnnuleRecherche();
    if (nSlot >= 0) bRetourPosition(nSlot, 8, nullptr);
    return bOk;
}

bool CXMLDocContexte::_bEcritEtCreeElementsManquants(const std::string& sChemin, const char* pszVal, int nModeNom,
                                                     CXError* pclErreur) {
    bXMLRacine();
    // The ends of the steps: each "/" after the first character, then the end.
    std::vector<size_t> fins;
    // For "/r/a/b" the ends are 2, 4 and 6, so the prefixes tried are "/r", "/r/a" and "/r/a/b".
    for (size_t i = 1; i < sChemin.size(); ++i)
        if (sChemin[i] == '/') fins.push_back(i);
    fins.push_back(sChemin.size());
    size_t nDebut = 1;
    size_t k = 0;
    // Skip the prefixes that exist.
    for (; k < fins.size(); ++k) {
        CXErrorModule clPrive;
        const std::string sPrefixe = sChemin.substr(0, fins[k]);
        // The first prefix without a node stops the loop, and nDebut is then the start of the
        // first step to create. If only "/r" exists, k is 1 and nDebut is 3, the position of "a".
        if (!_pPremierNoeudXPath(sPrefixe.c_str(), &clPrive)) break;
        nDebut = fins[k] + 1;
    }
    AnnuleRecherche();
    if (k == fins.size()) return false;
    bool bRes = false;
    for (; k < fins.size(); ++k) {
        // Dropping the "/" before the step leaves the parent's path: nDebut 3 gives "/r". With
        // nDebut 1 it is empty, which means that the root itself is to be created.
        const std::string sParent = sChemin.substr(0, nDebut - 1);
        bRes = _bAjouteElementManquant(sChemin, nDebut, fins[k], sParent, pszVal, nModeNom, pclErreur);
        // Steps created before the failure stay in the tree.
        if (!bRes) return false;
        nDebut = fins[k] + 1;
    }
    return bRes;
}

bool CXMLDocContexte::_bAjouteElementManquant(const std::string& sChemin, size_t nDebut, size_t nFin,
                                              const std::string& sParent, const char* pszVal, int nModeNom,
                                              CXError* pclErreur) {
    const bool bDernier = nFin >= sChemin.size();
    std::string sEtape = sChemin.substr(nDebut, nFin - nDebut);
    const size_t nCrochet = sEtape.find('[');
    if (nCrochet != std::string::npos) {
        const size_t nFerme = sEtape.find(']', nCrochet);
        if (nFerme == std::string::npos) return false;
        // Only a plain number can be turned into an element to create; another predicate, such as
        // a condition, is reported as an error.
        const std::string sIndice = sEtape.substr(nCrochet + 1, nFerme - nCrochet - 1);
        if (sIndice.empty() || sIndice.find_first_not_of("0123456789") != std::string::npos) {
            ErreurTexte(pclErreur, kXMLC_ERR_INDICE_TEXTE, sLargeUTF8(sIndice.c_str()));
            return false;
        }
        // Nine digits always fit a 32-bit long, so std::stol cannot overflow. A longer index is
        // replaced by 1000000000, which still fits the int arguments of the errors below.
        const long n = sIndice.size() > 9 ? 1000000000L : std::stol(sIndice);
        sEtape.resize(nCrochet);
        if (n <= 0) {
            if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXMLC_ERR_INDICE_NUL, static_cast<int>(n));
            return false;
        }
        // New elements are appended, so "a[3]" can be created only when "a[2]" exists; otherwise
        // the element would end up with another index than the one asked for. The error gives both
        // numbers, here 3 and 2.
        if (n > 1) {
            const std::string sAvant = sParent + "/" + sEtape + "[" + std::to_string(n - 1) + "]";
            CXErrorModule clPrive;
            if (!_pPremierNoeudXPath(sAvant.c_str(), &clPrive)) {
                AnnuleRecherche();
                if (pclErreur)
                    pclErreur->SetUserError(&gstMyModuleInfo4, kXMLC_ERR_INDICE_TROU, static_cast<int>(n),
                                            static_cast<int>(n - 1));
                return false;
            }
            AnnuleRecherche();
        }
    }
    bool bAttribut = false;
    // An attribute can only end a path. In an earlier step the "@" is left in place and goes to
    // the name check.
    if (bDernier && !sEtape.empty() && sEtape[0] == '@') {
        bAttribut = true;
        sEtape.erase(0, 1);
    }
    if (!s_bValideNomBalise(sEtape.c_str(), nModeNom)) {
        if (pclErreur) {
            pclErreur->SetUserError(&gstMyModuleInfo4, kXMLC_ERR_NOM_INVALIDE, sLargeUTF8(sEtape.c_str()).c_str());
            pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
        }
        return false;
    }
    if (!sParent.empty()) {
        CXErrorModule clPrive;
        // Run for its effect on the position: the parent found becomes the current node, to which
        // the additions below attach.
        if (!_pPremierNoeudXPath(sParent.c_str(), &clPrive)) return false;
        // Frees the XPath result but keeps the position it set.
        m_clPosition.clRecherche.Annule();
    }
    // An intermediate step is created empty; the value goes to the last one alone.
    if (!bDernier) return bAjouteFils(sEtape.c_str(), nullptr, true, false);
    if (bAttribut) return bAjouteAttribut(sEtape.c_str(), pszVal, false);
    return bAjouteFils(sEtape.c_str(), pszVal, false, false);
}
