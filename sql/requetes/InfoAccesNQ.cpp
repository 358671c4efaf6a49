/*
 * Keeps the data-file columns that a statement reads as reference-counted entries addressed by
 * their index in a list. nAjouteAccesNQ finds or creates an entry, and SetDescription fills in
 * what is known of the column. Two routes make new entries from old ones: xDuplique copies fields
 * alone, while vxCopyContext also goes through a hash table from source to copy, so that an object
 * reached twice is copied once. The list holds one reference on an entry and drops it in Vide.
 */
#include "sql/requetes/InfoAccesNQ.h"

#include <new>

#include "base/containers/HashTableBounce.h"
#include <cwchar>

#include "sql/requetes/detail/NomsSansCasse.h"

using requetes_detail::bEgal;

// Both constructors start from this value, so an entry that has not been described yet still
// answers integer 0 as its default.
CAny clEntierZero() {
    CAny cl;
    cl.__SetType(ANYTYPE_KLI4, 0);
    int32_t n = 0;
    cl.SetValue(&n);
    return cl;
}

void CInfoRubrique::vxCopyContext(CContext*, CInfoRubrique* pclSource, CHashTableBounce* pclTable, ICopyContextInfo*,
                                  unsigned) {
    if (!pclTable || !pclSource) return;
    void* p = nullptr;
    // The first copy recorded for a source stays; a later one does not replace it.
    if (!pclTable->bGetElement(pclSource, &p, nullptr)) pclTable->bAddElement(pclSource, this);
}

CInfoAccesNQ::CInfoAccesNQ(int nTable, const wchar_t* pszFichier, const wchar_t* pszRubrique, int nIndice)
    : CInfoRubrique(CLASSE_ACCES_NQ), m_nTable(nTable), m_nIndice(nIndice) {
    m_sFichier.SetString(pszFichier);
    m_sRubrique.SetString(pszRubrique);
    m_clDefaut = clEntierZero();
}

CInfoAccesNQ::CInfoAccesNQ() : CInfoRubrique(CLASSE_ACCES_NQ) { m_clDefaut = clEntierZero(); }

// The digits are left alone here; vxCopyContext adds them itself after calling this.
void CInfoAccesNQ::xDuplique(const CInfoAccesNQ* pclSource) {
    m_nTable = pclSource->m_nTable;
    m_nIndice = pclSource->m_nIndice;
    m_clDefaut = pclSource->m_clDefaut;
    m_eType = pclSource->m_eType;
    m_nTaille = pclSource->m_nTaille;
    m_sFichier = pclSource->m_sFichier;
    m_sRubrique = pclSource->m_sRubrique;
}

void CInfoAccesNQ::GetIntegerAndDecimalPart(IDataAccess*, int* pnEntier, int* pnDecimal) {
    // Either pointer may be null when the caller wants only one of the two parts.
    if (pnEntier) *pnEntier = m_nPartieEntiere;
    if (pnDecimal) *pnDecimal = m_nPartieDecimale;
}

void CInfoAccesNQ::SetDescription(int eType, int nTaille, const CAny& clDefaut, int nEntier, int nDecimal,
                                  const wchar_t* pszLocale, IEnumerationVM* piEnumeration,
                                  ICombinaisonVM* piCombinaison) {
    m_eType = eType;
    m_nTaille = nTaille;
    m_clDefaut = clDefaut;
    m_nPartieEntiere = nEntier;
    m_nPartieDecimale = nDecimal;
    // A null locale is stored as an empty text, which pszGetUnicodeLocale turns back into null.
    m_sLocale = CXYString<wchar_t>(pszLocale ? pszLocale : L"");
    // No reference is taken on these two objects, so they must stay alive as long as the entry may
    // hand them out.
    m_piEnumeration = piEnumeration;
    m_piCombinaison = piCombinaison;
}

void CInfoAccesNQ::vxCopyContext(CContext* pclContexte, CInfoAccesNQ* pclSource, CHashTableBounce* pclTable,
                                 ICopyContextInfo* piInfo, unsigned nOptions) {
    try {
        // Recorded before the fields are filled in, so the table already knows this copy if a
        // later step throws.
        CInfoRubrique::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
        xDuplique(pclSource);
        m_nPartieEntiere = pclSource->m_nPartieEntiere;
        m_nPartieDecimale = pclSource->m_nPartieDecimale;
    } catch (...) {
        // What could not be copied stays empty.
    }
}

CInfoAccesNQ* CInfoAccesNQ::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                             ICopyContextInfo* piInfo, unsigned nOptions) {
    auto* pcl = new CInfoAccesNQ();
    pcl->vxCopyContext(pclContexte, this, pclTable, piInfo, nOptions);
    return pcl;
}

CInfoRubrique* CInfoAccesNQ::vxpclCopyContextAlt(CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                                 unsigned nOptions) {
    // The null context is harmless to the copy shown here: it is only passed down to the base
    // method, which ignores it.
    return vxpclCopyContext(nullptr, pclTable, piInfo, nOptions);
}

// nIndice plays no part in the search: a matching entry keeps the index it was created with. From
// an empty list, (0, "Nom") answers 0, (0, "NOM") answers 0 again and (1, "Nom") answers 1.
int CTableauAccesNQ::nAjouteAccesNQ(int nTable, const wchar_t* pszFichier, const wchar_t* pszRubrique, int nIndice) {
    for (size_t i = 0; i < m_v.size(); ++i) {
        CInfoAccesNQ* pcl = m_v[i];
        if (pcl->nGetTable() != nTable || !bEgal(pcl->pszGetNomRubrique(), pszRubrique)) continue;
        // Entries numbered -2 share that number whatever their file, so the file name has to tell
        // them apart.
        if (nTable == -2 && !bEgal(pcl->pszGetNomFichier(), pszFichier)) continue;
        return static_cast<int>(i);
    }
    // Room for a few columns at the first one (a statement reads a handful).
    if (m_v.empty()) m_v.reserve(8);
    auto* pcl = new CInfoAccesNQ(nTable, pszFichier, pszRubrique, nIndice);
    try {
        m_v.push_back(pcl);
    } catch (...) {
        // The list does not hold the entry until push_back succeeds, so it must be deleted here;
        // the reference is taken only once it is stored.
        delete pcl;
        throw;
    }
    pcl->AddRef();
    return static_cast<int>(m_v.size()) - 1;
}

void CTableauAccesNQ::xDuplique(const CTableauAccesNQ& clSource) {
    // Order is kept, so a list that starts empty gives each duplicate the index of its source. The
    // source must be another list, since appending to the one being walked would invalidate the
    // loop.
    for (CInfoAccesNQ* pclSource : clSource.m_v) {
        auto* pcl = new CInfoAccesNQ();
        pcl->xDuplique(pclSource);
        try {
            m_v.push_back(pcl);
        } catch (...) {
            delete pcl;
            throw;
        }
        pcl->AddRef();
    }
}

void CTableauAccesNQ::vxCopyContext(CContext* pclContexte, const CTableauAccesNQ& clSource,
                                    CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) {
    for (CInfoAccesNQ* pclSource : clSource.m_v) {
        void* p = nullptr;
        // A source already in the table gives its existing copy, which then gains one more
        // reference.
        CInfoAccesNQ* pcl = pclTable && pclTable->bGetElement(pclSource, &p, nullptr)
                                ? static_cast<CInfoAccesNQ*>(p)
                                : pclSource->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        m_v.push_back(pcl);
        pcl->AddRef();
    }
}

void CTableauAccesNQ::Vide() {
    for (CInfoAccesNQ* pcl : m_v) pcl->dwRelease();
    m_v.clear();
}
