/*
 * Checks and runs a CREATE TABLE in its two forms, by column definitions or from a source query.
 * For definitions, bVerification folds single-column indexes into their columns, names the unnamed
 * composite ones and fills an engine table description, which _xExecuteDefinition then declares
 * and turns into a file. For a source query, the check and the termination are passed on to that
 * query. The table manager must be set before the check that fills the description, because
 * execution uses what that check built.
 */
#include "sql/definition/RequeteCreateTable.h"

#include <cstdio>
#include <cwchar>
#include <new>

#include "base/abi/INQContext.h"
#include "base/abi/INQUtil.h"
#include "base/abi/ITableManager.h"
#include "base/errors/XError.h"
#include "base/text/STRLocale.h"
#include "sql/definition/ColonneDesc.h"
#include "sql/definition/detail/NomsDefinition.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/ModuleSQL.h"
#include "sql/module/SQLManager.h"

using definition_detail::bMemeNom;

namespace {

// The engine context's refusal, thrown as the module's error (a context
// that keeps no error object gives the file-operation error with the name).
[[noreturn]] void xErreurContexte(INQContext* piContexte, unsigned b, const wchar_t* pszNom) {
    // The context's own error is preferred because it says more; b only marks the failing step in
    // the fallback, 4 for the declaration and 5 for the file creation.
    CXError* pclErreur = piContexte ? piContexte->vpclGetLastError() : nullptr;
    if (pclErreur) xThrowErrorSQL(pclErreur, 1);
    xThrowErrorSQL(16, b, SQLERR_OPERATION_FICHIER, pszNom);
}

}  // namespace

CRequeteCreateTable::CRequeteCreateTable(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys)
    : CCommandeSql(bLitU, cl, eV, bPhys) {
    m_eType = eREQUETE_CREATE_TABLE;
}

// The statement owns its column and index descriptions and deletes them, while the table
// description and the source query are counted references and are released.
CRequeteCreateTable::~CRequeteCreateTable() {
    for (CColonneDesc* pcl : m_tabColonnes) delete pcl;
    for (CIndexDesc* pcl : m_tabIndex) delete pcl;
    if (m_piDescription) m_piDescription->vRelease();
    if (m_pclSource) m_pclSource->dwRelease();
}

// The new source is referenced before the old one is released, so that setting the same query
// again cannot destroy it in between. Null removes the source and brings back the definition form.
void CRequeteCreateTable::SetRequeteSource(CCommandeSqlRub* pcl, int bAvecDonnees) {
    if (pcl) pcl->AddRef();
    if (m_pclSource) m_pclSource->dwRelease();
    m_pclSource = pcl;
    m_bAvecDonnees = bAvecDonnees;
}

int CRequeteCreateTable::bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) {
    if (!clFlags.bFlag(CGetSqlFlags::FLAG_AJOUTE)) *psSQL = L"";
    if (m_clTexte.pszGetTexte()) psSQL->nConcat(m_clTexte.pszGetTexte());
    return 1;
}

ICommandeSql* CRequeteCreateTable::vpiGetReqSource() { return m_pclSource; }

// FLAG_TERMINAISON is raised during the source's own vTerm, so a call that comes back to this
// statement returns at once instead of recursing.
void CRequeteCreateTable::vTerm(int n) {
    if (!m_pclSource || (m_nFlags & FLAG_TERMINAISON)) return;
    SetFlag(FLAG_TERMINAISON, true);
    m_pclSource->vTerm(n);
    SetFlag(FLAG_TERMINAISON, false);
}

const wchar_t* CRequeteCreateTable::vpszGetCreateAlterTableName(tagRECT& st) {
    st = m_clPositionNom.stGetPosition();
    return pszGetNom();
}

bool CRequeteCreateTable::bVerifieADO(CCorrecteurSql* pclCorrecteur, CQuiExecute* pclPlace) {
    // The place of the query form is its SELECT's.
    if (m_pclSource && !m_pclSearchOptim) m_pclSource->bVerifieADO(pclCorrecteur, pclPlace);
    return true;
}

bool CRequeteCreateTable::bVerification(CCorrecteurSql* pclCorrecteur) {
    if (!m_pclSource) return _bVerificationDefinition(pclCorrecteur);
    if (!m_pclSource->bVerification(pclCorrecteur)) return false;
    // The source's files are added to this statement's list, each name once. A source reading A,
    // B, A gives A, B, and a second check adds nothing.
    if (m_clQuiExecute.bExecuteOnNexquilServer(m_pclSearchOptim)) {
        CTabFichierRequete& tabSource = m_pclSource->clGetTabFichierRequete();
        for (int i = 0; i < tabSource.nGetNbElement(); ++i) {
            const wchar_t* psz = tabSource[i]->pszGet();
            bool bDeja = false;
            for (int j = 0; j < m_tabFichiers.nGetNbElement() && !bDeja; ++j)
                bDeja = bMemeNom(m_tabFichiers[j]->pszGet(), psz);
            if (!bDeja) m_tabFichiers.xAjoute(psz);
        }
    }
    return true;
}

// Tries pk_1, pk_2 and so on for a primary key, index_1, index_2 for the others. If a column is
// called index_1, the first unnamed index becomes index_2. The caller stores each name before
// asking for the next, so two unnamed indexes get different ones.
CXYString<wchar_t> CRequeteCreateTable::_sNomIndex(bool bPrimaire) const {
    // The first number whose name no composite index and no column takes.
    for (unsigned n = 1;; ++n) {
        wchar_t sz[32];
        std::swprintf(sz, 32, bPrimaire ? L"pk_%u" : L"index_%u", n);
        bool bPris = false;
        for (const CIndexDesc* pcl : m_tabIndex)
            if (pcl->nGetNbComposante() > 1 && bMemeNom(pcl->pszGetNom(), sz)) bPris = true;
        for (const CColonneDesc* pcl : m_tabColonnes)
            if (bMemeNom(pcl->pszGetNom(), sz)) bPris = true;
        if (!bPris) return CXYString<wchar_t>(sz);
    }
}

bool CRequeteCreateTable::_bVerificationDefinition(CCorrecteurSql* pclCorrecteur) {
    // Created once and kept for later checks, even when no table manager is set yet.
    if (!m_piDescription) {
        m_piDescription = CSQLManager::ms_piNQUtil ? CSQLManager::ms_piNQUtil->vpiCreeTableDescription() : nullptr;
        if (!m_piDescription) throw std::bad_alloc();
        m_piDescription->vSetGenre(1);
        m_piDescription->vSetNom(pszGetNom());
        m_piDescription->vSetNomFichier(pszGetNom());
    }
    // Without a table manager only the syntax is checked; the description
    // is filled once, by the first check that has one.
    if (!m_piGestionnaire || m_bDecrite) return true;
    // Single-column indexes become keys of their column.
    for (CIndexDesc* pclIndex : m_tabIndex) {
        // Must run before the columns are added below, since SetKeyOption writes the key into the
        // column's item description. An index on one component is not added as an item of its own,
        // and the first column with a matching name takes the key.
        if (pclIndex->nGetNbComposante() != 1) continue;
        CColonneDesc* pclColonne = nullptr;
        for (CColonneDesc* pcl : m_tabColonnes)
            if (!pclColonne && bMemeNom(pcl->pszGetNom(), pclIndex->pszGetComposantes())) pclColonne = pcl;
        // An unknown column is thrown at once, not reported through the corrector like the
        // engine's refusals further down.
        if (!pclColonne) xThrowErrorSQL(16, 1, SQLERR_COLONNE_INTROUVABLE, pclIndex->pszGetComposantes());
        pclColonne->SetKeyOption(pclIndex->nGetOption(0), pclIndex->eGetType());
    }
    for (CIndexDesc* pclIndex : m_tabIndex)
        if (pclIndex->nGetNbComposante() > 1 && !*pclIndex->pszGetNom())
            pclIndex->SetNom(_sNomIndex(pclIndex->eGetType() == CIndexDesc::eINDEX_PRIMAIRE).pszGet());
    // Set before the first addition, so that no later check adds the same columns and indexes to
    // this description again.
    m_bDecrite = true;
    CGestionErreur* pclErreurs = pclCorrecteur ? pclCorrecteur->pclGetErreur() : nullptr;
    for (CColonneDesc* pcl : m_tabColonnes) {
        CXError clErreur(&gstMyModuleInfo28);
        if (!pcl->piGetDescription() || !m_piDescription->vbAjouteRubrique(pcl->piGetDescription(), &clErreur)) {
            if (pclErreurs) pclErreurs->bLeveErreur(&clErreur, pcl->clGetPosition().stGetPosition());
            return false;
        }
    }
    // One item serves the composite indexes in turn, SetItem refilling it before each addition.
    // They come after the columns, which their components name. SLibere releases the item on every
    // way out.
    INQItemDescription* piItem = CSQLManager::ms_piNQUtil->vpiCreeItemDescription();
    if (!piItem) throw std::bad_alloc();
    struct SLibere {
        INQItemDescription* pi;
        ~SLibere() { pi->vRelease(); }
    } clLibere{piItem};
    for (CIndexDesc* pclIndex : m_tabIndex) {
        if (pclIndex->nGetNbComposante() < 2) continue;
        pclIndex->SetItem(piItem);
        CXError clErreur(&gstMyModuleInfo28);
        if (!m_piDescription->vbAjouteRubrique(piItem, &clErreur)) {
            if (pclErreurs) pclErreurs->bLeveErreur(&clErreur, pclIndex->clGetPosition().stGetPosition());
            return false;
        }
    }
    return true;
}

// The steps depend on each other: the context must know the description under the table's name
// before it can look for the file and create it.
void CRequeteCreateTable::_xExecuteDefinition() {
    INQContextExtended* piContexte = m_piGestionnaire ? m_piGestionnaire->vpiGetContexte() : nullptr;
    if (!piContexte || !m_piDescription) xThrowErrorSQL(16, 3, SQLERR_OPERATION_FICHIER, pszGetNom());
    if (!piContexte->vbDeclareDescription(m_piDescription)) xErreurContexte(piContexte, 4, pszGetNom());
    // An existing file is not overwritten. The declaration just made is withdrawn before the
    // throw, so the context does not keep a description for a table that was not created.
    if (piContexte->vnFichierExiste(pszGetNom()) == 1) {
        piContexte->vLibereDeclaration(pszGetNom());
        xThrowErrorSQL(16, 2, SQLERR_CREATE_TABLE, pszGetNom());
    }
    if (!piContexte->vbCreeFichier(pszGetNom(), 0)) xErreurContexte(piContexte, 5, pszGetNom());
}
