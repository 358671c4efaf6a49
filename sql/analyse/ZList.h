// Intrusive circular doubly linked list nodes: the parser's clean-up lists of
// loose syntax objects and token values. A lone node points to itself;
// destroying a node unlinks it.
#pragma once
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"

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
    void Retire() {
        m_pclPrecedent->m_pclSuivant = m_pclSuivant;
        m_pclSuivant->m_pclPrecedent = m_pclPrecedent;
        m_pclSuivant = m_pclPrecedent = this;
    }
    // Deletes every other node of the list (the head stays).
    void DeleteAll() {
        while (!bSeul()) delete m_pclSuivant;
    }
    CZList* pclSuivant() const { return m_pclSuivant; }

private:
    CZList* m_pclSuivant;
    CZList* m_pclPrecedent;
};

class CZString : public CZList {
public:
    explicit CZString(const CXYString<wchar_t>& s) : m_sTexte(s) {}
    const CXYString<wchar_t>& GetString() const { return m_sTexte; }

private:
    CXYString<wchar_t> m_sTexte;
};

class CZBinaryString : public CZList {
public:
    explicit CZBinaryString(const CKLBIN& s) : m_sBinaire(s) {}
    const CKLBIN& GetBinary() const { return m_sBinaire; }

private:
    CKLBIN m_sBinaire;
};
