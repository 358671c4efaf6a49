/*
 * Builds, duplicates and copies the part common to all statements, then does the same work for
 * EXPLAIN, which wraps another statement. Each statement owns its text buffer, so setting or
 * copying a text allocates a new one. A context copy goes through a table of (source, copy) pairs,
 * which lets an EXPLAIN reuse a copy already made of its target. The checks of an EXPLAIN lean on
 * that target for the place of execution and the list of files.
 */
#include "sql/requetes/CommandeSql.h"

#include <cstring>
#include <cwchar>
#include <new>

#include "base/containers/HashTableBounce.h"
#include "sql/expressions/OpExpression.h"

CCommandeSql::CCommandeSql(int bTousLitterauxUnicode, const CCompatAnsiUnicode& clCompat, eOptimizerVersion eVersion,
                           int bNomPhysique)
    : m_clCompat(clCompat) {
    // The optimizer version fills bits 5 and 6: version 2 gives 2 << 5 = 0x40, which
    // __bNewQueryOptimizer expects, and version 1 gives 0x20, which bOldQueryOptimizer accepts.
    // The mask with 3 keeps a larger value out of FLAG_NOM_PHYSIQUE (0x80).
    m_nFlags = FLAG_VERIF_NQ | (bTousLitterauxUnicode ? FLAG_LITTERAUX_UNICODE : 0) |
               static_cast<uint8_t>((static_cast<int>(eVersion) & 3) << 5) | (bNomPhysique ? FLAG_NOM_PHYSIQUE : 0);
}

CCommandeSql::CCommandeSql() = default;

CCommandeSql::~CCommandeSql() { delete[] m_pszTexte; }

void CCommandeSql::SetCodeSQLSousRequete(const CXYString<wchar_t>& s) {
    const wchar_t* psz = s.pszGet();
    if (psz == m_pszTexte) return;
    const size_t n = static_cast<size_t>(s.nGetLength());
    wchar_t* pszNouveau = new wchar_t[n + 1];
    std::wmemcpy(pszNouveau, psz, n);
    pszNouveau[n] = 0;
    // The old text goes only once the new one is complete, so a failed allocation leaves the
    // statement with its former text.
    delete[] m_pszTexte;
    m_pszTexte = pszNouveau;
}

int CCommandeSql::bGetSQL(CXYString<wchar_t>*, const CGetSqlFlags&) { return 0; }

bool CCommandeSql::vbGetSQL(CXYString<wchar_t>* psSQL, int n) {
    return bGetSQL(psSQL, CGetSqlFlags(n ? 1u : 0u)) != 0;
}

void CCommandeSql::xDuplique(CCommandeSql* pclSource, int) {
    m_eType = pclSource->m_eType;
    m_nNiveauClasse = pclSource->m_nNiveauClasse;
    SetFlag(FLAG_UNION_IMPLICITE, (pclSource->m_nFlags & FLAG_UNION_IMPLICITE) != 0);
    m_clQuiExecute = pclSource->m_clQuiExecute;
    SetFlag(FLAG_VERIF_NQ, (pclSource->m_nFlags & FLAG_VERIF_NQ) != 0);
    m_pclSearchOptim = pclSource->m_pclSearchOptim;
    SetFlag(FLAG_EXPLAIN, (pclSource->m_nFlags & FLAG_EXPLAIN) != 0);
    delete[] m_pszTexte;
    // Emptied before the allocation below, which may throw: the destructor would otherwise delete
    // the freed buffer again.
    m_pszTexte = nullptr;
    if (pclSource->m_pszTexte) {
        const size_t n = std::wcslen(pclSource->m_pszTexte);
        m_pszTexte = new wchar_t[n + 1];
        std::wmemcpy(m_pszTexte, pclSource->m_pszTexte, n + 1);
    }
}

void CCommandeSql::vxCopyContext(CContext*, CCommandeSql* pclSource, CHashTableBounce* pclTable, ICopyContextInfo*,
                                 unsigned) {
    // The pair is recorded before a derived class copies what hangs below, so a link back to the
    // source finds this copy.
    if (pclTable && !pclTable->bGetElement(pclSource, nullptr, nullptr)) pclTable->xAddElement(pclSource, this);
    m_eType = pclSource->m_eType;
    m_nNiveauClasse = pclSource->m_nNiveauClasse;
    SetFlag(FLAG_UNION_IMPLICITE, (pclSource->m_nFlags & FLAG_UNION_IMPLICITE) != 0);
    m_clQuiExecute = pclSource->m_clQuiExecute;
    SetFlag(FLAG_VERIF_NQ, (pclSource->m_nFlags & FLAG_VERIF_NQ) != 0);
    m_clCompat = pclSource->m_clCompat;
    delete[] m_pszTexte;
    m_pszTexte = nullptr;
    if (pclSource->m_pszTexte) {
        // Without memory for the text the copy goes on without one.
        const size_t n = std::wcslen(pclSource->m_pszTexte);
        wchar_t* psz = new (std::nothrow) wchar_t[n + 1];
        if (psz) {
            std::wmemcpy(psz, pclSource->m_pszTexte, n + 1);
            m_pszTexte = psz;
        }
    }
}

CCommandeSql* CCommandeSql::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                             ICopyContextInfo* piInfo, unsigned nOptions) {
    // The class named here is the one created, so a derived statement that must keep its own class
    // when copied overrides this method.
    return pclCopieContexteRequete<CCommandeSql>(pclContexte, this, pclTable, piInfo, nOptions);
}

void CRequeteExplain::vxCopyContext(CContext* pclContexte, CCommandeSql* pclSource, CHashTableBounce* pclTable,
                                    ICopyContextInfo* piInfo, unsigned nOptions) {
    CCommandeSql::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    auto* pclExplain = dynamic_cast<CRequeteExplain*>(pclSource);
    // Copying an EXPLAIN onto itself stops here, before SetSource could release the statement it
    // still holds.
    if (!pclExplain || !pclExplain->m_pclSource || pclExplain == this) return;
    CCommandeSql* pclCible = pclExplain->m_pclSource;
    void* p = nullptr;
    CCommandeSql* pclCopie = pclTable && pclTable->bGetElement(pclCible, &p, nullptr)
                                 ? static_cast<CCommandeSql*>(p)
                                 : pclCible->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
    if (!pclCopie) return;
    // SetSource takes over a reference, so one is taken for it here, whether the copy is new or
    // came from the table.
    pclCopie->AddRef();
    SetSource(pclCopie);
}

bool CRequeteExplain::bVerifieADO(CCorrecteurSql* pclCorrecteur, CQuiExecute* pclPlace) {
    if (pclPlace->m_bDecide || m_pclSearchOptim) return true;
    if (m_pclSource) m_pclSource->bVerifieADO(pclCorrecteur, pclPlace);
    // Marked decided even when the explained statement left the place open or there is none, so a
    // later call with the same record returns at once.
    pclPlace->m_bDecide = 1;
    return true;
}

bool CRequeteExplain::bVerification(CCorrecteurSql*) {
    auto* pclRub = pclComme<CCommandeSqlRub>(m_pclSource);
    if (!pclRub || !m_clQuiExecute.bExecuteOnNexquilServer(m_pclSearchOptim)) return true;
    pclRub->InitTabFichierRequete(1);
    CTabFichierRequete& tabSource = pclRub->clGetTabFichierRequete();
    for (int i = 0; i < tabSource.nGetNbElement(); ++i) {
        const wchar_t* psz = tabSource[i]->pszGet();
        // A negative answer means the name is not listed yet, so checking the statement twice does
        // not list a file twice.
        if (m_tabFichiers.nRecherche(psz, 0, 0) < 0) m_tabFichiers.xAjoute(psz);
    }
    return true;
}
