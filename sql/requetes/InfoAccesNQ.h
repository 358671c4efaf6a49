// A column of a data file that a statement's expressions read (CInfoAccesNQ):
// its table number in the statement, file and item names, array index, and
// the type, size, digits, default value, locale and value descriptions that
// the column check found. The statement keeps them in CTableauAccesNQ and
// expression nodes refer to them by index.
#pragma once
#include <vector>

#include "sql/requetes/InfoRubrique.h"
#include "sql/types/XCachedString.h"

class IEnumerationVM;
class ICombinaisonVM;

class CInfoAccesNQ : public CInfoRubrique {
public:
    CInfoAccesNQ(int nTable, const wchar_t* pszFichier, const wchar_t* pszRubrique, int nIndice);
    // The empty target of a duplication or a copy.
    CInfoAccesNQ();

    // Table number, index, default value, type, size and names of the source.
    void xDuplique(const CInfoAccesNQ* pclSource);

    int nGetTable() const { return m_nTable; }
    const wchar_t* pszGetNomFichier() override { return s_psz(m_sFichier); }
    const wchar_t* pszGetNomRubrique() override { return s_psz(m_sRubrique); }
    const wchar_t* pszGetNomRubriqueOriginale() override { return pszGetNomRubrique(); }
    const wchar_t* pszGetNomFichierOriginal() override { return pszGetNomFichier(); }
    int nGetIndice() override { return m_nIndice; }
    int nGetTaillePhysique(IDataAccess*) override { return m_nTaille; }
    int eGetTypeNQ(IDataAccess*) override { return m_eType; }
    CAny clGetValeurDefaut(IDataAccess*) override { return m_clDefaut; }
    int nGetTaillePhysique() override { return m_nTaille; }
    int eGetTypeNQ() override { return m_eType; }
    CAny clGetValeurDefaut() override { return m_clDefaut; }
    CAny* pclGetValeurDefaut() override { return &m_clDefaut; }
    void GetIntegerAndDecimalPart(IDataAccess*, int* pnEntier, int* pnDecimal) override;
    const wchar_t* pszGetUnicodeLocale(IDataAccess*) override { return m_sLocale.bEstVide() ? nullptr : m_sLocale.pszGet(); }
    IEnumerationVM* vpiGetDescriptionEnumeration(IDataAccess*) override { return m_piEnumeration; }
    ICombinaisonVM* vpiGetDescriptionCombinaison(IDataAccess*) override { return m_piCombinaison; }
    int vnGetIntegerPart() override { return m_nPartieEntiere; }
    int vnGetDecimalPart() override { return m_nPartieDecimale; }

    // What the column check found (stored as it stands).
    void SetDescription(int eType, int nTaille, const CAny& clDefaut, int nEntier, int nDecimal,
                        const wchar_t* pszLocale, IEnumerationVM* piEnumeration, ICombinaisonVM* piCombinaison);

    CInfoRubrique* vxpclCopyContextAlt(CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                       unsigned nOptions) override;
    using CInfoRubrique::vxCopyContext;
    // As xDuplique, with the digits, into a copy recorded in the table.
    virtual void vxCopyContext(CContext* pclContexte, CInfoAccesNQ* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    virtual CInfoAccesNQ* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                           ICopyContextInfo* piInfo, unsigned nOptions);

private:
    static const wchar_t* s_psz(const CXNomPartage& s) { return s.pszGet(); }

    CXNomPartage m_sFichier;
    CXNomPartage m_sRubrique;
    CXYString<wchar_t> m_sLocale;
    CAny m_clDefaut;
    int32_t m_nTable = -2;
    int32_t m_nIndice = -1;
    int32_t m_eType = 0;
    int32_t m_nTaille = 0;
    int32_t m_nPartieEntiere = 32;
    int32_t m_nPartieDecimale = 6;
    IEnumerationVM* m_piEnumeration = nullptr;
    ICombinaisonVM* m_piCombinaison = nullptr;
};

// The statement's data-file columns; each entry holds one reference.
class CTableauAccesNQ {
public:
    CTableauAccesNQ() = default;
    CTableauAccesNQ(const CTableauAccesNQ&) = delete;
    CTableauAccesNQ& operator=(const CTableauAccesNQ&) = delete;
    ~CTableauAccesNQ() { Vide(); }

    // The index of the entry of that table number and item name (for table
    // -2 also that file name), names compared ignoring case; a new entry
    // when none matches.
    int nAjouteAccesNQ(int nTable, const wchar_t* pszFichier, const wchar_t* pszRubrique, int nIndice);
    int nGetNbElement() const { return static_cast<int>(m_v.size()); }
    CInfoAccesNQ* pclGet(int i) const {
        return i >= 0 && i < nGetNbElement() ? m_v[static_cast<size_t>(i)] : nullptr;
    }
    // The table number of an entry; past the end, the first entry's; -1
    // for an empty list.
    int nNumFichierNQ(int i) const {
        if (m_v.empty()) return -1;
        const CInfoAccesNQ* pcl = pclGet(i);
        return (pcl ? pcl : m_v.front())->nGetTable();
    }
    void Clear() { Vide(); }
    // Appends a duplicate of each source entry.
    void xDuplique(const CTableauAccesNQ& clSource);
    void vxCopyContext(CContext* pclContexte, const CTableauAccesNQ& clSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions);
    void Vide();

private:
    std::vector<CInfoAccesNQ*> m_v;
};
