// A small in-memory element tree behind the node interfaces, so that the
// framework is tested without the XML module: elements with a namespace
// prefix, attributes, text and CDATA children. Nodes count their references
// and their writes; the tree owns them all.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IAttributXML.h"
#include "base/abi/INamespaceXML.h"
#include "base/abi/INoeudXML.h"
#include "base/platform/UTF8.h"
#include "base/strings/kldstr.h"

namespace lietest {

// An empty string stands for a null text. The buffer gets one byte more than the computed length,
// so the terminator has room. The count UTF8_nEncode returns is taken to include that terminator:
// a result of 4 leaves 3 bytes, and zero or a negative result leaves an empty string.
inline std::string sUTF8(const wchar_t* psz) {
    if (!psz) return std::string();
    std::string s(static_cast<size_t>(UTF8_nEncodedLength(psz, -1)) + 1, '\0');
    const int n = UTF8_nEncode(psz, -1, s.data(), static_cast<int>(s.size()));
    s.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
    return s;
}

// AddRef and ReleaseRef here, as in the attribute and node classes below, only move a counter.
// ReleaseRef never deletes, because the object belongs to the tree's unique_ptr. The counter
// starts at 0, so creating an object counts as no reference and a balanced user brings it back to
// 0.
class CNsEssai final : public INamespaceXML {
public:
    explicit CNsEssai(std::string sPrefixe) : m_sPrefixe(std::move(sPrefixe)) {}
    int dwGetVersion() override { return 1; }
    int AddRef() override { return ++m_nRef; }
    int ReleaseRef() override { return --m_nRef; }
    const char* pszGetNom() override { return m_sPrefixe.c_str(); }
    const char* pszGetURI() override { return "urn:essai"; }
    std::string m_sPrefixe;
    int m_nRef = 0;
};

// The content is held and read as UTF-8; the wide getters return empty strings. The pointers from
// pszGetNom and pszGetValeur point into the members, so SetValeur can invalidate an earlier value
// pointer. A change made through SetValeur does not touch any node's m_nEcritures.
class CAttrEssai final : public IAttributXML {
public:
    int dwGetVersion() override { return 3; }
    int AddRef() override { return ++m_nRef; }
    int ReleaseRef() override { return --m_nRef; }
    const char* pszGetNom() override { return m_sNom.c_str(); }
    CXYString<wchar_t> csGetNom() override { return CXYString<wchar_t>(); }
    CXYString<wchar_t> csGetValeur() override { return CXYString<wchar_t>(); }
    const char* pszGetValeur() override { return m_sValeur.c_str(); }
    void SetValeur(const wchar_t* psz) override { m_sValeur = sUTF8(psz); }
    void SetValeur(const char* psz) override { m_sValeur = psz ? psz : ""; }
    // A namespace that is returned carries a reference the caller must give back; an attribute
    // without a namespace returns null and counts nothing.
    INamespaceXML* piGetNamespace() override {
        if (m_pNs) m_pNs->AddRef();
        return m_pNs;
    }
    std::string m_sNom, m_sValeur;
    CNsEssai* m_pNs = nullptr;
    int m_nRef = 0;
};

class CArbreEssai;

// One class serves for elements, text and CDATA, told apart by m_eType. An element's text sits in
// child nodes, while m_sContenu holds the text of a text or CDATA node. Links between nodes are
// plain pointers that take no reference, so the counters show only what callers of the interface
// hold.
class CNoeudEssai final : public INoeudXML {
public:
    CNoeudEssai(CArbreEssai* pArbre, eTYPE_NOEUDXML eType, std::string sNom)
        : m_pArbre(pArbre), m_eType(eType), m_sNom(std::move(sNom)) {}

    int dwGetVersion() override { return 25; }
    int AddRef() override { return ++m_nRef; }
    int ReleaseRef() override { return --m_nRef; }
    eTYPE_NOEUDXML eGetType() override { return m_eType; }
    const char* pszGetNom() override { return m_sNom.c_str(); }
    CXYString<wchar_t> csGetNom() override { return CXYString<wchar_t>(); }
    CXYString<wchar_t> csGetContenu() override { return CXYString<wchar_t>(); }
    // Null for an element, even one with a text child: its text has to be read from the child.
    const char* pszGetContenu() override { return m_eType == eTYPE_ELEMENT ? nullptr : m_sContenu.c_str(); }
    // Matches on the local name alone, through pclAttribut, whatever the attribute's namespace. An
    // attribute "id" with a prefix is found here but not by vpszGetValeurAttributNS. An absent
    // attribute gives null, while one with an empty value gives "".
    const char* pszGetValeurAttribut(const char* pszNom) override {
        CAttrEssai* p = pclAttribut(pszNom);
        return p ? p->m_sValeur.c_str() : nullptr;
    }
    // The index runs over children of all types, text included. Null past the end lets a caller
    // loop until it gets no node, and each node returned must be released.
    INoeudXML* piGetFils(int i) override {
        if (i < 0 || i >= static_cast<int>(m_fils.size())) return nullptr;
        m_fils[static_cast<size_t>(i)]->AddRef();
        return m_fils[static_cast<size_t>(i)];
    }
    IAttributXML* piGetAttribut(int i) override {
        if (i < 0 || i >= static_cast<int>(m_attributs.size())) return nullptr;
        m_attributs[static_cast<size_t>(i)]->AddRef();
        return m_attributs[static_cast<size_t>(i)];
    }
    INamespaceXML* piGetNamespace() override {
        if (m_pNs) m_pNs->AddRef();
        return m_pNs;
    }
    bool bSetContenu(const wchar_t* psz) override;
    bool vbSetAttributW(const char* pszNom, const wchar_t* pszValeur) override;
    bool vbNoeudAjouteFils(const char* pszNom, INoeudXML** ppiFils) override;
    void vDetacheNoeud() override;
    // Removing a node only unlinks it. The tree still owns it, so references held elsewhere stay
    // usable and can still be released.
    bool vbSupprime() override {
        vDetacheNoeud();
        return true;
    }

    // Everything else is not used by the framework.
    INoeudXML* piGetFilsAvecFiltre(int, int) override { return nullptr; }
    bool vbSetAttribut(const char*, const char*) override { return false; }
    bool vbAjouteFils(const char*, const wchar_t*, INoeudXML**) override { return false; }
    bool vbAjouteFils(INoeudXML*, INoeudXML**) override { return false; }
    INoeudXML* piGetFilsParNom(const char*, int) override { return nullptr; }
    CXYString<wchar_t> csGetValeurAttribut(const char*) override { return CXYString<wchar_t>(); }
    INamespaceXML* piGetNamespaceParURI(const char*) override { return nullptr; }
    INamespaceXML* piGetNamespaceParPrefixe(const char*) override { return nullptr; }
    bool bSetNamespace(INamespaceXML*) override { return false; }
    bool bDeclareNamespace(const char*, const char*, INamespaceXML**) override { return false; }
    CXYString<wchar_t> csGetSourceXML() override { return CXYString<wchar_t>(); }
    bool vbSetNom(const char*) override { return false; }
    bool vbSetNom(const wchar_t*) override { return false; }
    bool vbSupprimeFilsParNom(const char*, int) override { return false; }
    bool vbSupprimeFils(int) override { return false; }
    bool vbInsereFils(const char*, const wchar_t*, int, INoeudXML**) override { return false; }
    const char* vpszGetCommentaire(int) override { return nullptr; }
    bool vbAjouteCommentaire(const char*) override { return false; }
    bool vbAjouteCommentaire(const wchar_t*) override { return false; }
    bool vbSupprimeAttribut(const char*) override { return false; }
    INoeudXML* vpiClone(IDocumentXML*, CXError*) override { return nullptr; }
    bool vbMoveToNext(int, int) override { return false; }
    bool vbAjouteFilsUTF8(const char*, const char*, INoeudXML**) override { return false; }
    INoeudXML* piGetFilsParNomW(const wchar_t*, int) override { return nullptr; }
    bool vbSetAttributExW(const wchar_t*, const wchar_t*) override { return false; }
    bool vbAjouteFilsW(const wchar_t*, const wchar_t*, INoeudXML**) override { return false; }
    CXYString<wchar_t> csGetContenuEx(int) override { return CXYString<wchar_t>(); }
    const char* pszGetContenuDirectOuFils() override { return nullptr; }
    bool vbAjouteFilsEx(INoeudXML*, int, INoeudXML**) override { return false; }
    IAttributXML* vpiGetAttribut(const wchar_t*) override { return nullptr; }
    CXYString<wchar_t> csGetXPATH() override { return CXYString<wchar_t>(); }
    // The next sibling of one of the types (no name filter: the framework asks for none).
    INoeudXML* piGetFrereSuivant(int nTypes, const wchar_t*) override {
        // A root or detached node has no parent, and therefore no siblings to walk.
        if (!m_pParent) return nullptr;
        const std::vector<CNoeudEssai*>& v = m_pParent->m_fils;
        size_t i = 0;
        while (i < v.size() && v[i] != this) ++i;
        // The increment steps past this node first, so it never returns itself. The types are bits
        // of a mask: a caller can ask for text and CDATA together by combining them.
        for (++i; i < v.size(); ++i)
            if (v[i]->m_eType & nTypes) {
                v[i]->AddRef();
                return v[i];
            }
        return nullptr;
    }
    INoeudXML* piGetFrerePrecedent(int, const wchar_t*) override { return nullptr; }
    INoeudXML* piGetFilsDernier() override { return nullptr; }
    INoeudXML* piGetParent() override { return nullptr; }
    INoeudXML* piGetFilsParNom_EgalSoupleW(const wchar_t*) override { return nullptr; }
    void vGenerePrefixeNamespaceUnique(const char*, CXYString<char>*) override {}
    char* pszGetValeurAttributNS(const char*, const char*) override { return nullptr; }
    // The attribute of that local name outside any namespace (URI null), as
    // libxml2's xmlHasNsProp finds it; other URIs are not used.
    IAttributXML* vpiGetAttributNS(const char* pszNom, const char* pszURI) override {
        if (pszURI) return nullptr;
        for (CAttrEssai* p : m_attributs)
            if (pszNom && !p->m_pNs && p->m_sNom == pszNom) {
                p->AddRef();
                return p;
            }
        return nullptr;
    }
    void vGetSourceXML(CKLBIN*) override {}
    IAttributXML* vpiGetAttributUTF8(const char*) override { return nullptr; }
    bool vbInsereFrere(INoeudXML*, int, INoeudXML**) override { return false; }
    INoeudXML* vpiGetFilsParNomComplet(const char*, const char*) override { return nullptr; }
    // The reads without objects, over the same members as the objects'.
    const char* vpszGetPrefixe() override {
        // An empty prefix is reported as null, like no namespace at all, so a caller has one case
        // to test for an unprefixed element.
        return m_eType == eTYPE_ELEMENT && m_pNs && !m_pNs->m_sPrefixe.empty() ? m_pNs->m_sPrefixe.c_str() : nullptr;
    }
    const char* vpszGetNomAttribut(int i, const char** ppszPrefixe) override {
        // Cleared before the index check, so a failed call or an unprefixed attribute never leaves
        // the caller with the prefix of the previous one.
        if (ppszPrefixe) *ppszPrefixe = nullptr;
        if (i < 0 || i >= static_cast<int>(m_attributs.size())) return nullptr;
        const CAttrEssai* p = m_attributs[static_cast<size_t>(i)];
        if (ppszPrefixe && p->m_pNs && !p->m_pNs->m_sPrefixe.empty()) *ppszPrefixe = p->m_pNs->m_sPrefixe.c_str();
        return p->m_sNom.c_str();
    }
    const char* vpszGetValeurAttributNS(const char* pszNom, const char* pszURI) override {
        if (pszURI) return nullptr;
        for (CAttrEssai* p : m_attributs)
            if (pszNom && !p->m_pNs && p->m_sNom == pszNom) return p->m_sValeur.c_str();
        return nullptr;
    }
    // Looks at the first child only: in <a>x<b></b>y</a> it gives "x", and in <a><b></b>x</a> it
    // gives null. An empty text child gives "", which differs from the null of an element without
    // children.
    const char* vpszGetTextePremierFils() override {
        if (m_fils.empty()) return nullptr;
        const CNoeudEssai* p = m_fils.front();
        return p->m_eType == eTYPE_ELEMENT ? nullptr : p->m_sContenu.c_str();
    }

    // Handles: the node's address, found again among the children.
    const void* vpGetJeton() override { return m_bSansJetons ? nullptr : this; }
    // The handle is only compared, never dereferenced. The handle of a child that has since been
    // detached therefore gives null. A child that is found comes back with a reference for the
    // caller.
    INoeudXML* vpiGetFilsParJeton(const void* pJeton) override {
        for (CNoeudEssai* p : m_fils)
            if (p == pJeton) {
                p->AddRef();
                return p;
            }
        return nullptr;
    }

    // Walks the element children without requiring an object for each. A null pPrecedent starts
    // the walk, and the handle returned is passed back to get the next. For the children text, a,
    // text, b, the calls give a, then b, then null. The strings returned point into the nodes, and
    // only asking for ppiFils takes a reference.
    const void* vpGetFilsElement(const void* pPrecedent, const char** ppszPrefixe, const char** ppszNom,
                                 const char** ppszTexte, INoeudXML** ppiFils) override {
        size_t i = 0;
        if (pPrecedent) {
            while (i < m_fils.size() && m_fils[i] != pPrecedent) ++i;
            // Steps past the previous element, which would otherwise be returned again for ever.
            // If pPrecedent is no longer a child, i ends beyond the size and the walk finishes
            // with null.
            ++i;
        }
        while (i < m_fils.size() && m_fils[i]->m_eType != eTYPE_ELEMENT) ++i;
        // At the end of the walk p is null and each output that was asked for is set to null too,
        // so no value of the previous element remains.
        CNoeudEssai* p = i < m_fils.size() ? m_fils[i] : nullptr;
        if (ppszPrefixe) *ppszPrefixe = p ? p->vpszGetPrefixe() : nullptr;
        if (ppszNom) *ppszNom = p ? p->m_sNom.c_str() : nullptr;
        if (ppszTexte) *ppszTexte = p ? p->vpszGetTextePremierFils() : nullptr;
        if (ppiFils) {
            if (p) p->AddRef();
            *ppiFils = p;
        }
        // The call that finds no more elements counts as well: a full walk over 2 elements adds 3.
        ++m_nParcours;
        return p;
    }

    // Returns the first attribute of that local name without taking a reference; for use inside
    // these classes and by tests.
    CAttrEssai* pclAttribut(const char* pszNom) {
        for (CAttrEssai* p : m_attributs)
            if (pszNom && p->m_sNom == pszNom) return p;
        return nullptr;
    }
    // The tree below as compact text: <name a="v">children</name>.
    std::string sTexte() const;

    // Needed by the writing methods, which have the tree create the nodes and attributes they add
    // so that it owns them.
    CArbreEssai* m_pArbre;
    eTYPE_NOEUDXML m_eType;
    std::string m_sNom, m_sContenu;
    CNsEssai* m_pNs = nullptr;
    std::vector<CAttrEssai*> m_attributs;
    std::vector<CNoeudEssai*> m_fils;
    // Null for a root and for a detached node; kept in step with the parent's m_fils by _pNouveau,
    // bSetContenu and vDetacheNoeud.
    CNoeudEssai* m_pParent = nullptr;
    int m_nRef = 0;
    // Counts calls of bSetContenu and vbSetAttributW, even when the value written equals the old
    // one, so a test can tell that an unchanged value was not rewritten. Adding or detaching a
    // child does not count.
    int m_nEcritures = 0;
    int m_nParcours = 0;        // calls of vpGetFilsElement
    bool m_bSansJetons = false;  // answers no handles (walked through child objects)
    bool m_bRefuseFils = false;  // vbNoeudAjouteFils fails
};

// Owns every node, attribute and namespace made for one test.
class CArbreEssai {
public:
    // Without a parent the element is the root of a separate tree. The pointer returned carries no
    // reference, so a test does not release it.
    CNoeudEssai* pElement(const std::string& sNom, CNoeudEssai* pParent = nullptr, const std::string& sPrefixe = "") {
        auto* p = _pNouveau(INoeudXML::eTYPE_ELEMENT, sNom, pParent);
        if (!sPrefixe.empty()) p->m_pNs = pNs(sPrefixe);
        return p;
    }
    CNoeudEssai* pTexte(const std::string& s, CNoeudEssai* pParent, bool bCDATA = false) {
        auto* p = _pNouveau(bCDATA ? INoeudXML::eTYPE_CDATA : INoeudXML::eTYPE_TEXTE, "", pParent);
        p->m_sContenu = s;
        return p;
    }
    // Appends without looking for an attribute of the same name. After two calls with one name,
    // pclAttribut finds the first.
    CAttrEssai* pAttribut(CNoeudEssai* pNoeud, const std::string& sNom, const std::string& sValeur,
                          const std::string& sPrefixe = "") {
        m_attributs.push_back(std::make_unique<CAttrEssai>());
        CAttrEssai* p = m_attributs.back().get();
        p->m_sNom = sNom;
        p->m_sValeur = sValeur;
        if (!sPrefixe.empty()) p->m_pNs = pNs(sPrefixe);
        pNoeud->m_attributs.push_back(p);
        return p;
    }
    // Makes a new object at each call, so two elements with the same prefix have different
    // namespace objects.
    CNsEssai* pNs(const std::string& sPrefixe) {
        m_ns.push_back(std::make_unique<CNsEssai>(sPrefixe));
        return m_ns.back().get();
    }
    // Every reference handed out was given back.
    bool bReferencesRendues() const {
        for (auto& p : m_noeuds)
            if (p->m_nRef != 0) return false;
        for (auto& p : m_attributs)
            if (p->m_nRef != 0) return false;
        for (auto& p : m_ns)
            if (p->m_nRef != 0) return false;
        return true;
    }
    CNoeudEssai* _pNouveau(INoeudXML::eTYPE_NOEUDXML eType, const std::string& sNom, CNoeudEssai* pParent) {
        // Each node is allocated on its own: when the vector grows it moves the unique_ptrs and
        // not the nodes, so the raw pointers and handles already given out stay valid. Nothing is
        // removed from this vector before the tree is destroyed.
        m_noeuds.push_back(std::make_unique<CNoeudEssai>(this, eType, sNom));
        CNoeudEssai* p = m_noeuds.back().get();
        if (pParent) {
            p->m_pParent = pParent;
            pParent->m_fils.push_back(p);
        }
        return p;
    }

private:
    std::vector<std::unique_ptr<CNoeudEssai>> m_noeuds;
    std::vector<std::unique_ptr<CAttrEssai>> m_attributs;
    std::vector<std::unique_ptr<CNsEssai>> m_ns;
};

// Replaces all the children, elements included, by a single plain text node: <a>x<b></b></a> set
// to "y" becomes <a>y</a>. A CDATA child is not kept as CDATA. A null text leaves one empty text
// child.
inline bool CNoeudEssai::bSetContenu(const wchar_t* psz) {
    ++m_nEcritures;
    // The old children outlive the list, so their parent link is cleared; otherwise
    // piGetFrereSuivant on one of them would search a list it is no longer in.
    for (CNoeudEssai* p : m_fils) p->m_pParent = nullptr;
    m_fils.clear();
    m_pArbre->pTexte(sUTF8(psz), this);
    return true;
}
inline bool CNoeudEssai::vbSetAttributW(const char* pszNom, const wchar_t* pszValeur) {
    ++m_nEcritures;
    // An existing attribute is changed in place, keeping its position, its namespace and any
    // pointer held to it. The match is by local name, so a prefixed attribute is changed too; a
    // new one is added without a namespace.
    if (CAttrEssai* p = pclAttribut(pszNom)) {
        p->m_sValeur = sUTF8(pszValeur);
        return true;
    }
    m_pArbre->pAttribut(this, pszNom ? pszNom : "", sUTF8(pszValeur));
    return true;
}
inline bool CNoeudEssai::vbNoeudAjouteFils(const char* pszNom, INoeudXML** ppiFils) {
    // Refuses before anything is created: the children and *ppiFils stay as they were.
    if (m_bRefuseFils || !pszNom) return false;
    CNoeudEssai* p = m_pArbre->pElement(pszNom, this);
    // The reference belongs to the caller, who gets the new element already appended as the last
    // child and without a namespace.
    p->AddRef();
    *ppiFils = p;
    return true;
}
// Takes the node out of its parent with its own children still attached. Detaching a node that has
// no parent does nothing, so a second call is harmless.
inline void CNoeudEssai::vDetacheNoeud() {
    if (!m_pParent) return;
    auto& f = m_pParent->m_fils;
    for (size_t i = 0; i < f.size(); ++i)
        if (f[i] == this) {
            f.erase(f.begin() + static_cast<long>(i));
            break;
        }
    m_pParent = nullptr;
}
// Text and values are written as held, with no escaping, and attributes and children in the order
// they were added, so a test can compare the result with a literal. An element "a" with k set to 1
// and the text x gives <a k="1">x</a>; an empty one gives <a></a>.
inline std::string CNoeudEssai::sTexte() const {
    if (m_eType == eTYPE_TEXTE) return m_sContenu;
    if (m_eType == eTYPE_CDATA) return "<![CDATA[" + m_sContenu + "]]>";
    std::string sNom = (m_pNs ? m_pNs->m_sPrefixe + ":" : "") + m_sNom;
    std::string s = "<" + sNom;
    for (CAttrEssai* a : m_attributs) s += " " + (a->m_pNs ? a->m_pNs->m_sPrefixe + ":" : "") + a->m_sNom + "=\"" + a->m_sValeur + "\"";
    s += ">";
    for (CNoeudEssai* p : m_fils) s += p->sTexte();
    return s + "</" + sNom + ">";
}

}  // namespace lietest
