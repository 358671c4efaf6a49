// Intrusive circular doubly linked list nodes. A class derives from CZList
// to be kept in lists without allocation of its own: the SQL parser's
// clean-up lists of loose syntax objects, the groupware's walk contexts. A
// list is a head node (often a plain CZList member) and the nodes linked
// around it; a lone node points to itself and destroying a node unlinks it.
#pragma once

class CZList {
public:
    CZList() : m_pclSuivant(this), m_pclPrecedent(this) {}
    CZList(const CZList&) = delete;
    CZList& operator=(const CZList&) = delete;
    virtual ~CZList() { Retire(); }

    bool bSeul() const { return m_pclSuivant == this; }
    // Links pcl right after this node (unlinking it from its list first).
    void InsereApres(CZList* pcl) {
        pcl->Retire();
        pcl->m_pclSuivant = m_pclSuivant;
        pcl->m_pclPrecedent = this;
        m_pclSuivant->m_pclPrecedent = pcl;
        m_pclSuivant = pcl;
    }
    // Links pcl right before this node (unlinking it from its list first):
    // called on a list's head, it puts pcl at the end of the list.
    void InsereAvant(CZList* pcl) { m_pclPrecedent->InsereApres(pcl); }
    void Retire() {
        m_pclPrecedent->m_pclSuivant = m_pclSuivant;
        m_pclSuivant->m_pclPrecedent = m_pclPrecedent;
        m_pclSuivant = m_pclPrecedent = this;
    }
    // Deletes every other node of the list, first first (the head stays).
    void DeleteAll() {
        while (!bSeul()) delete m_pclSuivant;
    }
    // Deletes every other node of the list, last first (the head stays);
    // answers how many were deleted. A node's destructor may unlink or
    // delete other nodes of the same list: they are not counted twice.
    int DeleteAllFromEnd() {
        int n = 0;
        while (!bSeul()) {
            delete m_pclPrecedent;
            n++;
        }
        return n;
    }
    CZList* pclSuivant() const { return m_pclSuivant; }
    CZList* pclPrecedent() const { return m_pclPrecedent; }

private:
    CZList* m_pclSuivant;
    CZList* m_pclPrecedent;
};
