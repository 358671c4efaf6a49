// The engine-context proxy with its table of bound record blocks: the form a
// module holds (CVNQContext's bindings handed to a CNQTabAssociation).
#pragma once
#include "base/nqcontext/NQTabAssociation.h"
#include "base/nqcontext/VNQContext.h"

class CNQContext : public CVNQContext {
public:
    // nPas: the binding table's growth step (5 in the compatible store).
    explicit CNQContext(unsigned nPas = 5) : m_clTable(nPas) {}
    ~CNQContext() override = default;  // the table goes, then the base releases the context

    bool bAssociate(const wchar_t* pszNom, void* pData, unsigned nTaille) override {
        return m_clTable.bAssociate(pszNom, pData, nTaille);
    }
    bool bGetAssociation(const wchar_t* pszNom, void** ppData, unsigned* pnTaille) const override {
        return m_clTable.bGetAssociation(pszNom, ppData, pnTaille);
    }
    bool bDeleteAssociation(const wchar_t* pszNom) override { return m_clTable.bDeleteAssociation(pszNom); }

    const CNQTabAssociation& clGetTable() const { return m_clTable; }

private:
    CNQTabAssociation m_clTable;
};
