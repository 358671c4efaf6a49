// The named parameters of a statement as its sub-queries see them: a name,
// a number given by whoever creates the entry, the value it receives (not
// owned) and the sub-query it belongs to. CTableauParam owns the entries.
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"

class CContext;
class CHashTableBounce;
class ICopyContextInfo;
class CLitteral;
class CRequeteSelect;

class CInfoParam {
public:
    static constexpr int TAILLE_NOM_MAX = 256;

    CInfoParam() { m_szNom[0] = 0; }
    // The name is cut to TAILLE_NOM_MAX characters; null gives an empty name.
    CInfoParam(const wchar_t* pszNom, int nValeur, CRequeteSelect* pclSousRequete);
    virtual ~CInfoParam() = default;
    CInfoParam(const CInfoParam&) = delete;
    CInfoParam& operator=(const CInfoParam&) = delete;

    void SetValeur(CLitteral* pclValeur) { m_pclValeur = pclValeur; }
    CLitteral* GetValeur() const { return m_pclValeur; }
    const wchar_t* pszGetNom() const { return m_szNom; }
    int nGetValeur() const { return m_nValeur; }
    CRequeteSelect* pclGetSousRequete() const { return m_pclSousRequete; }

    // Deep copy: records (source, copy) in the copy table, copies name,
    // number and value link; the sub-query is the one the table already
    // maps the source's to, else the source's own.
    virtual void vxCopyContext(CContext* pclContexte, CInfoParam* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    virtual CInfoParam* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                         unsigned nOptions);

private:
    wchar_t m_szNom[TAILLE_NOM_MAX + 1];
    int32_t m_nValeur = 0;
    CLitteral* m_pclValeur = nullptr;
    CRequeteSelect* m_pclSousRequete = nullptr;
};

// The parameter entries of a statement, owned.
class CTableauParam : public CTTableau<CInfoParam*> {
public:
    CTableauParam() = default;
    ~CTableauParam() override;
    CTableauParam(const CTableauParam&) = delete;
    CTableauParam& operator=(const CTableauParam&) = delete;

    // Per element: the copy the table already holds, else the element's own
    // context copy, put at the same index. A failure part-way keeps the
    // elements copied so far.
    void vxCopyContext(CContext* pclContexte, CTableauParam* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions);
    // The list is copied only with its statement.
    CTableauParam* vxpclCopyContext(CContext*, CHashTableBounce*, ICopyContextInfo*, unsigned) { return nullptr; }
};
