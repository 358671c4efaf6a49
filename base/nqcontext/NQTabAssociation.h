// The binding table of an engine-context proxy: file names bound to blocks
// of the module's memory that stand for the files' records (CNQContext).
// Names compare without regard to case and occur once; the blocks belong to
// their owners, the table keeps only their address and size.
#pragma once
#include <cstdint>

class CNQTabAssociation {
public:
    // An empty table that grows by nPas entries at a time.
    explicit CNQTabAssociation(unsigned nPas);
    virtual ~CNQTabAssociation();
    CNQTabAssociation(const CNQTabAssociation&) = delete;
    CNQTabAssociation& operator=(const CNQTabAssociation&) = delete;

    // Binds pszNom to the block; false when the name is bound already (the
    // binding stays), when the name is null or empty, or when growing fails.
    virtual bool bAssociate(const wchar_t* pszNom, void* pData, unsigned nTaille);
    // The block bound to pszNom; false with null and 0 when unbound (each
    // output written only when given).
    virtual bool bGetAssociation(const wchar_t* pszNom, void** ppData, unsigned* pnTaille) const;
    // Removes the binding, keeping the order of the others; false when unbound.
    virtual bool bDeleteAssociation(const wchar_t* pszNom);

    unsigned nGetNombre() const { return m_nNombre; }
    unsigned nGetCapacite() const { return m_nCapacite; }
    // The name of entry i in insertion order (null out of range).
    const wchar_t* pszGetNom(unsigned i) const { return i < m_nNombre ? m_pstEntrees[i].pszNom : nullptr; }

protected:
    // Capacity += step; false when memory runs out (entries and capacity kept).
    virtual bool _bGrow();

private:
    struct STEntree {
        wchar_t* pszNom;  // owned copy
        void* pData;      // the caller's block
        unsigned nTaille;
    };
    int _nCherche(const wchar_t* pszNom) const;

    unsigned m_nNombre = 0;
    unsigned m_nCapacite = 0;
    unsigned m_nPas;
    STEntree* m_pstEntrees = nullptr;
};
