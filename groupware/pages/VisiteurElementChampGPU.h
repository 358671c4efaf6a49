// The selection visitors of the control tree (CNoeudChamp::VisiteFils):
// each keeps, in visiting order, the nodes it selects (pointers into the
// tree, no reference: valid while the tree is neither rebuilt nor emptied)
// and steers the walk by its answers: 0 go into the node's children, 1
// skip them, 2 stop this level.
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"

class CNoeudChamp;

// Selects every node that has an entry; always goes into the children.
class CVisiteurElementChampGPU {
public:
    CVisiteurElementChampGPU() = default;
    virtual ~CVisiteurElementChampGPU() = default;
    virtual int eVisite(CNoeudChamp* pclNoeud);

    int nGetNbSelection() const { return m_tabSelection.nGetNbElement(); }
    CNoeudChamp* pclGetSelection(int i) const {
        CNoeudChamp** pp = m_tabSelection.pGet(i);
        return pp ? *pp : nullptr;
    }

protected:
    CTTableauPtr<CNoeudChamp> m_tabSelection;
};

// Context menus: type 55 without the main-menu mark.
class CVisiteurMenuContextuel : public CVisiteurElementChampGPU {
public:
    int eVisite(CNoeudChamp* pclNoeud) override;
};

// Groups of controls: type 58.
class CVisiteurGroupeChamp : public CVisiteurElementChampGPU {
public:
    int eVisite(CNoeudChamp* pclNoeud) override;
};

// The main menu: the node with the main-menu mark, at most one.
class CVisiteurMenuPrincipal : public CVisiteurElementChampGPU {
public:
    int eVisite(CNoeudChamp* pclNoeud) override;
};

// The elements below a start node: every node with an entry other than a
// group of controls (58); in page mode panes (57) and type 127 are not
// listed themselves but their children are.
class CVisiteurElementChampSelonParam : public CVisiteurElementChampGPU {
public:
    CVisiteurElementChampSelonParam(int nModePage, CNoeudChamp* pclDepart)
        : m_nModePage(nModePage), m_pclDepart(pclDepart) {}
    int eVisite(CNoeudChamp* pclNoeud) override;
    CNoeudChamp* pclGetDepart() const { return m_pclDepart; }

private:
    int32_t m_nModePage;
    CNoeudChamp* m_pclDepart;
};
