// The control tree of a page of the web-site product, for the rights
// configuration: the page engine's walk records one CInfoChamp per object
// (names, type, caption, whether its state can change) into the flat list
// of CTabInfoChamp; sorted, the list gives a tree of CNoeudChamp, each node
// registered under one or two dotted names so that a sub-element given by
// name (a pane of a tab control, a group, a menu) is found again. The
// selection visitors walk the tree to list the sub-elements of a node.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/containers/Tableau.h"
#include "base/objects/AddRefRelease.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"

class CVisiteurElementChampGPU;

// One visited object of a page.
class CInfoChamp {
public:
    virtual ~CInfoChamp() = default;

    CXYString<wchar_t> m_sNomComplet;        // by the naming rule of the build
    CXYString<wchar_t> m_sNomCompletParent;  // of the rights parent; empty without one
    CXYString<wchar_t> m_sNomType;           // the type in clear words
    int32_t m_nType = -1;                    // the type code
    CXYString<wchar_t> m_sLibelle;           // the caption; empty when unreadable
    int32_t m_nEtatModifiable = 1;           // whether the state can change
};

// One node of the tree, counted (starts at 1, deleted at 0). Its children
// array holds one reference on each child.
class CNoeudChamp : public CAddRefRelease {
public:
    CNoeudChamp() = default;
    CNoeudChamp(const wchar_t* pszNom, CInfoChamp* pclInfo) : m_sNom(pszNom), m_pclInfo(pclInfo) {}
    ~CNoeudChamp() override { _VideFils(); }

    // Walks the node's descendants with a selection visitor: for each child
    // in order the visitor answers 0 (walk its children too), 2 (stop with
    // this node's remaining children) or anything else (next child).
    void VisiteFils(CVisiteurElementChampGPU* pclVisiteur);

    // Appends a child, taking one reference on it.
    void AjouteFils(CNoeudChamp* pclFils);
    int nGetNbFils() const { return m_tabFils.nGetNbElement(); }
    CNoeudChamp* pclGetFils(int i) const {
        CNoeudChamp** pp = m_tabFils.pGet(i);
        return pp ? *pp : nullptr;
    }

    CTString m_sNom;                  // the key the node was first registered under
    CInfoChamp* m_pclInfo = nullptr;  // not owned; null for a placeholder
    int32_t m_nMenuPrincipal = 0;     // 1 on the placeholder parent of a type-55 element

protected:
    // Drops the references on the children and empties the array.
    void _VideFils();
    CTTableauPtr<CNoeudChamp> m_tabFils;
};

// The flat list (first base: owns its entries) and the tree (second base:
// the root node, whose count is the tree's).
class CTabInfoChamp : public CTTableauPtr<CInfoChamp>, public CNoeudChamp {
public:
    enum EMethodeTri : int { TRI_TYPE = 0, TRI_PARENT = 1 };

    CTabInfoChamp() = default;
    ~CTabInfoChamp() override;

    // Takes an entry into the list (owned from then on).
    void AjouteInfoChamp(CInfoChamp* pclInfo);
    int nGetNbInfoChamp() const { return nGetNbElement(); }
    CInfoChamp* pclGetInfoChamp(int i) const {
        CInfoChamp** pp = pGet(i);
        return pp ? *pp : nullptr;
    }

    // Sorts the list (method 1 by parent's full name, then type, then short
    // name, without case; method 0 from the type on; any other value keeps
    // the order) and always rebuilds the tree.
    void TrieInfoChamp(EMethodeTri eMethode);
    // The node registered last under the name (case and accents ignored), or null.
    CNoeudChamp* pclGetElementChamp(const wchar_t* pszNom) const;
    // Deletes every entry, empties the node table and the root's children,
    // clears the element name.
    void Vide();

    // The last "." field of a name, or the whole name.
    static void s_GetNomCourtChamp(const wchar_t* pszNom, CTString* psNomCourt);
    // The prepared name: bracketed parts become dotted parts, the last one
    // of an element of its own kept as it is (see the .cpp). The bare form
    // (every bracketed part left out) goes to *psSansCrochet when given;
    // the third argument is not used.
    static CXYString<wchar_t> s_czPeprareNom(const wchar_t* pszNom, int nType, int nInutilise,
                                             CXYString<wchar_t>* psSansCrochet);
    // The node name of a name and type code: the short name of the prepared name.
    static CXYString<wchar_t> __czGetNomChamp(const wchar_t* pszNom, int nType);

    // The page the tree was built for; empty when the tree is empty.
    CXYString<wchar_t> m_sNomElement;
    // Set to 1 when the tree is prepared for a page; carried, not read here.
    int32_t m_nModePage = 0;
    // Moves on at every emptying and rebuilding of the tree: a selection
    // taken at one value refers to released nodes at any other.
    uint32_t nGetGeneration() const { return m_nGeneration; }

private:
    void __ConstruitArbreChamp();
    void __VideTableNoeud();
    void __Enregistre(const wchar_t* pszCle, CNoeudChamp* pclNoeud);

    // Node names in their logical form (upper case without accents) to the
    // nodes registered under them, oldest first; each holds a reference.
    std::map<std::wstring, std::vector<CNoeudChamp*>> m_tabNoeud;
    uint32_t m_nGeneration = 0;
};
