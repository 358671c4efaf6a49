/*
 * Builds and maintains the tree of analysis nodes made from a statement's condition.
 * COpExpression::Analyse walks the condition and has the makers in g_stFabriqueAnalyse create the
 * nodes, so those must be registered beforehand. Each node carries a set of tables and a
 * projection, the columns it must deliver. DefinitProjection pushes the wanted columns from a
 * parent to its children, and CompleteTable joins in the tables a tree lacks. Parents own their
 * children. A tree is copied either with Duplique or, across contexts, through a hash table that
 * maps sources to copies.
 */
#include "sql/noeuds/OpAnalyse.h"

#include <cstdlib>
#include <new>

#include "base/containers/HashTableBounce.h"
#include "base/containers/Tableau.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/module/ErreurSQL.h"
#include "sql/requetes/CommandeForOp.h"

// Without a statement neither set is given a size here; AjouteProjection enlarges the projection
// on demand.
COpAnalyse::COpAnalyse(eOPANALYSE eGenre, ICommandeForOp* piRequete) : CNoeud(piRequete), m_eGenre(eGenre) {
    if (piRequete) {
        SetProjection(piRequete->vnGetNbColonne());
        SetTable(piRequete->vnGetNbTable());
    }
}

// The kind is only a starting value: vxCopyContext and DuplicationVers overwrite it with the
// source's.
COpAnalyse::COpAnalyse() : CNoeud(nullptr), m_eGenre(OPANALYSE_SELECTION) {}

// The makers are null until registration fills them in. All four must be set, since xpclFabrique
// refuses a partial registration even when the caller needs just one.
STFabriqueAnalyse g_stFabriqueAnalyse = {};

namespace {
// The registered makers; the module's internal error when the planner's
// nodes are not part of the program.
const STFabriqueAnalyse& xpclFabrique() {
    const STFabriqueAnalyse& st = g_stFabriqueAnalyse;
    if (!st.pfnSelection || !st.pfnProduitN || !st.pfnProduit || !st.pfnOperateur)
        xThrowErrorSQL(5, 4, SQLERR_INTERNE);
    return st;
}
}  // namespace

COpAnalyse* COpAnalyse::s_xpclNouvelleSelection(COpExpression* pclCondition, ICommandeForOp* piRequete) {
    return xpclFabrique().pfnSelection(pclCondition, piRequete);
}

// Grows the set when needed: with a size of 8, column 9 resizes it to 10, then sets bit 9.
// Negative numbers, meaning no column, are ignored.
void COpAnalyse::AjouteProjection(int nColonne) {
    if (nColonne < 0) return;
    if (static_cast<uint32_t>(nColonne) >= m_clProjection.nGetTaille())
        m_clProjection.Resize(static_cast<uint32_t>(nColonne) + 1);
    m_clProjection.SetBit(static_cast<uint32_t>(nColonne));
}

namespace {
// Returns the next set bit at or after the cursor and leaves the cursor just past it; -1 ends the
// enumeration. Start with a cursor of 0. With bits 1 and 4 set in a size of 6, successive calls
// return 1 (cursor 2), 4 (cursor 5), then -1 (cursor 6).
int nEnumBits(const CDynamicBitSet& cl, unsigned& nCurseur) {
    while (nCurseur < cl.nGetTaille()) {
        const unsigned n = nCurseur++;
        if (cl[n]) return static_cast<int>(n);
    }
    return -1;
}
}  // namespace

int COpAnalyse::nEnumColonneProjection(unsigned& nCurseur) const { return nEnumBits(m_clProjection, nCurseur); }
int COpAnalyse::nEnumColonneIN(unsigned& nCurseur) const { return nEnumBits(clGetColonnes(), nCurseur); }

// Keeps, from both sets, the columns whose table belongs to this node. It only adds: columns
// already in the projection stay. The second set may be null.
void COpAnalyse::DefinitProjection(const CDynamicBitSet& clColonnes, const CDynamicBitSet* pclColonnes2) {
    ICommandeForOp* piRequete = pclGetRequete();
    if (!piRequete) return;
    const CDynamicBitSet* tab[] = {&clColonnes, pclColonnes2};
    for (const CDynamicBitSet* pcl : tab) {
        if (!pcl) continue;
        for (uint32_t n = 0; n < pcl->nGetTaille(); ++n) {
            if (!(*pcl)[n]) continue;
            const int nTable = piRequete->vnNumTableAccesNQ(static_cast<int>(n));
            // -2 stops the whole pass, the second set included; columns added so far remain.
            if (nTable == -2) return;
            if (bTable(nTable)) AjouteProjection(static_cast<int>(n));
        }
    }
}

void COpAnalyse::DuplicationVers(COpAnalyse* pclCible) const {
    CNoeud::DuplicationVers(pclCible);
    pclCible->m_eGenre = m_eGenre;
    pclCible->m_clProjection = m_clProjection;
}

// Joins to this tree, one product at a time, a selection without condition for each requested
// table it lacks. With three tables, this node covering table 0 and all bits set, the result is
// product(product(this, table 1), table 2). If nothing is lacking, the result is this node itself,
// so callers must go on with the returned pointer.
COpAnalyse* COpAnalyse::_pclComplete(uint64_t qwTables) {
    ICommandeForOp* piRequete = pclGetRequete();
    COpAnalyse* pclArbre = this;
    const int nTables = piRequete ? piRequete->vnGetNbTable() : 0;
    for (int i = 0; i < nTables && i < NB_TABLE_MAX; ++i) {
        if (!((qwTables >> i) & 1) || bTable(i)) continue;
        COpAnalyse* pclSelection = xpclFabrique().pfnSelection(nullptr, piRequete);
        pclSelection->SetTable(nTables);
        pclSelection->AjouteTable(i);
        try {
            pclArbre = xpclFabrique().pfnProduit(pclArbre, pclSelection);
        } catch (...) {
            // The product was not made, so the new selection still has no parent to delete it.
            delete pclSelection;
            throw;
        }
    }
    return pclArbre;
}

COpAnalyse* COpAnalyse::CompleteTable() { return _pclComplete(~uint64_t(0)); }

// Works on a duplicate, so this tree is left unchanged, and adds only the tables that the other
// tree covers.
COpAnalyse* COpAnalyse::CompleteTable(const COpAnalyse* pclAutre) {
    return Duplique()->_pclComplete(pclAutre->qwGetTables());
}

// ---- Context copy ----

void COpAnalyse::vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions) {
    void* pDeja = nullptr;
    // Registered before the derived classes copy their children, so that a reference back to this
    // source finds the copy under way instead of starting another.
    if (!pclTable->bGetElement(pclSource, &pDeja, nullptr)) pclTable->xAddElement(pclSource, this);
    try {
        CNoeud::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
        m_eGenre = pclSource->m_eGenre;
        m_clProjection = pclSource->m_clProjection;
    } catch (...) {
        // The copy stays as far as it got.
    }
}

// A source already in the table yields its existing copy, which keeps shared nodes shared. Null
// stays null.
COpAnalyse* COpAnalyse::s_pclCopie(COpAnalyse* pclSource, CContext* pclContexte, CHashTableBounce* pclTable,
                                   ICopyContextInfo* piInfo, unsigned nOptions) {
    if (!pclSource) return nullptr;
    void* pCopie = nullptr;
    if (pclTable->bGetElement(pclSource, &pCopie, nullptr)) return static_cast<COpAnalyse*>(pCopie);
    return pclSource->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
}

void xCopyArrayCOpAnalyse(CTTableau<COpAnalyse*>* ptabCible, const CTTableau<COpAnalyse*>& tabSource,
                          CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                          unsigned nOptions) {
    // Null entries are inserted too, so positions match the source's when the target starts empty.
    for (int i = 0; i < tabSource.nGetNbElement(); ++i)
        ptabCible->xInsere(COpAnalyse::s_pclCopie(tabSource[i], pclContexte, pclTable, piInfo, nOptions), i);
}

// ---- One, two and n children ----

COpUnaire::~COpUnaire() { delete m_pclFils; }

void COpUnaire::DefinitProjection(const CDynamicBitSet& clColonnes, const CDynamicBitSet* pclColonnes2) {
    // The base call comes first because the child receives the projection it has just computed,
    // along with the columns this node uses itself. The child then filters both by its own tables.
    COpAnalyse::DefinitProjection(clColonnes, pclColonnes2);
    if (m_pclFils) m_pclFils->DefinitProjection(clGetColonnes(), &m_clProjection);
}

void COpUnaire::vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                              ICopyContextInfo* piInfo, unsigned nOptions) {
    COpAnalyse::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    try {
        // A source of another class leaves the child as it was.
        if (auto* pcl = dynamic_cast<COpUnaire*>(pclSource))
            m_pclFils = s_pclCopie(pcl->m_pclFils, pclContexte, pclTable, piInfo, nOptions);
    } catch (...) {
    }
}

// Deep copy without a table of copies. The target should have no child yet, as the pointer is
// simply replaced.
void COpUnaire::DuplicationVers(COpUnaire* pclCible) const {
    COpAnalyse::DuplicationVers(pclCible);
    pclCible->m_pclFils = m_pclFils ? m_pclFils->Duplique() : nullptr;
}

COpBinaire::~COpBinaire() {
    delete m_pclGauche;
    delete m_pclDroite;
}

// A missing child counts 0, so a node without children has depth 1; children of depths 1 and 3
// give 4.
int COpBinaire::CalcProfondeur() const {
    const int a = m_pclGauche ? m_pclGauche->CalcProfondeur() : 0;
    const int b = m_pclDroite ? m_pclDroite->CalcProfondeur() : 0;
    return 1 + (a > b ? a : b);
}

void COpBinaire::DefinitProjection(const CDynamicBitSet& clColonnes, const CDynamicBitSet* pclColonnes2) {
    COpAnalyse::DefinitProjection(clColonnes, pclColonnes2);
    if (m_pclGauche) m_pclGauche->DefinitProjection(clGetColonnes(), &m_clProjection);
    if (m_pclDroite) m_pclDroite->DefinitProjection(clGetColonnes(), &m_clProjection);
}

void COpBinaire::vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions) {
    COpAnalyse::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    try {
        if (auto* pcl = dynamic_cast<COpBinaire*>(pclSource)) {
            m_pclGauche = s_pclCopie(pcl->m_pclGauche, pclContexte, pclTable, piInfo, nOptions);
            m_pclDroite = s_pclCopie(pcl->m_pclDroite, pclContexte, pclTable, piInfo, nOptions);
        }
    } catch (...) {
    }
}

void COpBinaire::DuplicationVers(COpBinaire* pclCible) const {
    COpAnalyse::DuplicationVers(pclCible);
    pclCible->m_pclGauche = m_pclGauche ? m_pclGauche->Duplique() : nullptr;
    pclCible->m_pclDroite = m_pclDroite ? m_pclDroite->Duplique() : nullptr;
}

COpNaire::~COpNaire() {
    for (int i = 0; i < m_nFils; ++i) delete m_ppclFils[i];
    // The array comes from realloc, hence free; the operands are deleted one by one before it.
    std::free(m_ppclFils);
}

// Takes ownership of the operand and adds its tables to this node's. A null operand keeps its
// place but adds no table. Capacity goes 0, 4, 8, 16.
void COpNaire::AjouteOperande(COpAnalyse* pcl) {
    if (m_nFils == m_nCapacite) {
        const int n = m_nCapacite ? m_nCapacite * 2 : 4;
        void* p = std::realloc(m_ppclFils, sizeof(COpAnalyse*) * static_cast<size_t>(n));
        // The members are still unchanged here, so the old array stays valid and the operand
        // remains the caller's.
        if (!p) throw std::bad_alloc();
        m_ppclFils = static_cast<COpAnalyse**>(p);
        m_nCapacite = n;
    }
    m_ppclFils[m_nFils++] = pcl;
    if (pcl) AjouteTable(pcl);
}

int COpNaire::CalcProfondeur() const {
    int nMax = 0;
    for (int i = 0; i < m_nFils; ++i) {
        const int n = m_ppclFils[i] ? m_ppclFils[i]->CalcProfondeur() : 0;
        if (n > nMax) nMax = n;
    }
    return 1 + nMax;
}

void COpNaire::DefinitProjection(const CDynamicBitSet& clColonnes, const CDynamicBitSet* pclColonnes2) {
    COpAnalyse::DefinitProjection(clColonnes, pclColonnes2);
    for (int i = 0; i < m_nFils; ++i)
        if (m_ppclFils[i]) m_ppclFils[i]->DefinitProjection(clGetColonnes(), &m_clProjection);
}

void COpNaire::vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                             ICopyContextInfo* piInfo, unsigned nOptions) {
    COpAnalyse::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    try {
        if (auto* pcl = dynamic_cast<COpNaire*>(pclSource))
            for (int i = 0; i < pcl->m_nFils; ++i)
                AjouteOperande(s_pclCopie(pcl->m_ppclFils[i], pclContexte, pclTable, piInfo, nOptions));
    } catch (...) {
    }
}

void COpNaire::DuplicationVers(COpNaire* pclCible) const {
    COpAnalyse::DuplicationVers(pclCible);
    // Going through AjouteOperande also gives the target its own array and merges the operands'
    // tables.
    for (int i = 0; i < m_nFils; ++i) pclCible->AjouteOperande(m_ppclFils[i] ? m_ppclFils[i]->Duplique() : nullptr);
}

// ---- Condition to analysis tree ----

COpAnalyse* COpExpression::Analyse() const {
    ICommandeForOp* piRequete = pclGetRequete();
    const STFabriqueAnalyse& st = xpclFabrique();
    // An AND or OR with both operands becomes an operator node over two analysed subtrees. With an
    // operand missing, it is handled below as a plain condition.
    if ((m_eOp == OPAND || m_eOp == OPOR) && m_pclOperande1 && m_pclOperande2) {
        COpAnalyse* pclGauche = m_pclOperande1->Analyse();
        COpAnalyse* pclDroite = nullptr;
        try {
            pclDroite = m_pclOperande2->Analyse();
        } catch (...) {
            // The left subtree has no parent yet, so it is released here before the exception goes
            // on.
            delete pclGauche;
            throw;
        }
        return st.pfnOperateur(m_eOp, pclGauche, pclDroite);
    }
    auto* pclThis = const_cast<COpExpression*>(this);
    const uint64_t qw = qwGetTables();
    // A condition over several tables, such as a.x = b.y, goes to the n-ary product; one on a
    // single table, such as a.x = 1, becomes a selection.
    if (qw && !bTableUnique()) return st.pfnProduitN(pclThis, piRequete);
    COpAnalyse* pcl = st.pfnSelection(pclThis, piRequete);
    if (!qw) {
        // A condition without table holds for every table of the statement.
        const int n = piRequete ? piRequete->vnGetNbTable() : 0;
        for (int i = 0; i < n; ++i) pcl->AjouteTable(i);
    }
    return pcl;
}
