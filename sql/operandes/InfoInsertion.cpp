// INSERT values and UPDATE assignments: their checks and their SQL text.
#include "sql/operandes/InfoInsertion.h"

#include <typeinfo>

#include "base/abi/ITableDesc.h"
#include "base/containers/HashTableBounce.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"

#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/expressions/TabCaracOp.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"

// ---- INSERT values ----

IItemData* CInfoInsertion::s_piItemCopiable(COpExpression* pclExpression, int nIndiceCible) {
    // The null test has to come first, because typeid throws std::bad_typeid when it is applied to
    // a dereferenced null pointer. Comparing typeid accepts COpColonne itself but no class derived
    // from it, so a derived node goes through normal evaluation.
    if (!pclExpression || nIndiceCible >= 0 || typeid(*pclExpression) != typeid(COpColonne)) return nullptr;
    auto* pclColonne = static_cast<COpColonne*>(pclExpression);
    // A read index other than -1 selects one array element. Copying the item as a whole would lose
    // that selection, so such a column has to be evaluated.
    if (pclColonne->nGetIndiceLecture() != -1 || (pclColonne->nGetFlagsA() & COpExpression::FLAGA_LITTERAL_ENUMERE))
        return nullptr;
    return pclColonne->piGetItemData();
}

CInfoInsertion::CInfoInsertion(COpExpression* pclExpression, const CInfoToken* pclPosition)
    : m_pclExpression(pclExpression) {
    m_clPosition.CopieSimple(pclPosition);
    if (m_pclExpression) m_pclExpression->AddRef();
}

CInfoInsertion::~CInfoInsertion() {
    // The expression is shared and counted, so only this item's reference is given up. The column
    // belongs to this item alone and is deleted outright.
    if (m_pclExpression) m_pclExpression->dwRelease();
    delete m_pclColonne;
}

void CInfoInsertion::SetColonne(CColonne* pcl) {
    // Passing the column already held must do nothing, otherwise the delete below would free the
    // object that is then kept. Any other pointer, null included, frees the old column.
    if (pcl == m_pclColonne) return;
    delete m_pclColonne;
    m_pclColonne = pcl;
}

CInfoInsertion::PFNVUE CInfoInsertion::ms_pfnVue = nullptr;

IExpOpExpression* CInfoInsertion::piGetExpression() {
    return m_pclExpression && ms_pfnVue ? ms_pfnVue(m_pclExpression) : nullptr;
}

IExpOpExpression* CInfoInsertion::piGetColonne() {
    if (!m_pclColonne || !ms_pfnVue) return nullptr;
    auto* pcl = new COpColonne(*m_pclColonne, nullptr);
    // This reference keeps the new node alive while the view is made. It is given back on both
    // ways out, so if the view maker throws, or returns null without keeping the node, the node is
    // not leaked.
    pcl->AddRef();
    IExpOpExpression* pi = nullptr;
    try {
        pi = ms_pfnVue(pcl);
    } catch (...) {
        pcl->dwRelease();
        throw;
    }
    // The view holds the node now.
    pcl->dwRelease();
    return pi;
}

void CInfoInsertion::vxCopyContext(CContext* pclContexte, IInfoInsertion* piSource, CHashTableBounce* pclTable,
                                   ICopyContextInfo* piInfo, unsigned nOptions) {
    // The expression copies need a copy table: a copy made without one
    // uses its own.
    CHashTableBounce clTableLocale;
    if (!pclTable) pclTable = &clTableLocale;
    auto* pclSource = static_cast<CInfoInsertion*>(piSource);
    m_clPosition = pclSource->m_clPosition;
    if (m_pclExpression) m_pclExpression->dwRelease();
    // Cleared right after the release: if the copy below throws, the destructor finds null and
    // does not release the old expression a second time.
    m_pclExpression = nullptr;
    void* p = nullptr;
    if (COpExpression* pclExp = pclSource->m_pclExpression) {
        // A node already in the table is reused, so two items that share an expression in the
        // source share a single copy of it as well.
        COpExpression* pclCopie = pclTable && pclTable->bGetElement(pclExp, &p, nullptr)
                                      ? static_cast<COpExpression*>(p)
                                      : pclExp->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        // A failed copy leaves the expression null, which in this class reads as DEFAULT. This
        // method reports nothing; vxpclCopyContext compares source and copy to tell the two cases
        // apart.
        if (pclCopie) {
            pclCopie->AddRef();
            m_pclExpression = pclCopie;
        }
    }
    SetColonne(pclSource->m_pclColonne ? new CColonne(*pclSource->m_pclColonne) : nullptr);
}

CInfoInsertion* CInfoInsertion::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                 ICopyContextInfo* piInfo, unsigned nOptions) {
    CInfoInsertion* pcl = nullptr;
    try {
        // Starts as an empty item whose position and expression are filled by the call below. The
        // pointer is declared outside the try so that the handler can delete a half-filled copy.
        pcl = new CInfoInsertion(nullptr, nullptr);
        pcl->vxCopyContext(pclContexte, this, pclTable, piInfo, nOptions);
    } catch (...) {
        delete pcl;
        return nullptr;
    }
    // A DEFAULT copies as DEFAULT; an expression that could not be copied
    // leaves no usable copy.
    if (m_pclExpression && !pcl->m_pclExpression) {
        delete pcl;
        return nullptr;
    }
    return pcl;
}

namespace {

// A literal or a parameter, signed or not (-3.75 is read as minus applied
// to 3.75).
bool bEstValeurSimple(const COpExpression* pcl) {
    while (pcl && (pcl->eGetOp() == OPMOINSUNAIRE || pcl->eGetOp() == OPPLUSUNAIRE)) pcl = pcl->pclGetOperande1();
    // The loop may end on null when a sign has no operand, hence the test. With -(-5) both signs
    // are stripped and the literal gives true; with -(a + 1) the walk stops at the addition and
    // gives false.
    return pcl && (pcl->eGetOp() == OPLIT || pcl->eGetOp() == OPPARAM);
}

// The check of a value written to the last column checked: a literal or a
// parameter written takes the column's type as the language converts it.
bool bVerifieValeurEcrite(COpExpression* pclExpression, CCorrecteurSql* pclCorrecteur) {
    const bool bAvant = pclCorrecteur->bFlag(CCorrecteurSql::FLAG_VALEUR_ECRITE);
    // Written in both cases, so a true left by an enclosing check does not apply to a composite
    // value: -3.75 sets it, Prix * 2 clears it. The earlier state is put back after the check.
    pclCorrecteur->SetFlag(CCorrecteurSql::FLAG_VALEUR_ECRITE, bEstValeurSimple(pclExpression));
    const bool b = pclExpression->bVerifie(pclCorrecteur, 0);
    pclCorrecteur->SetFlag(CCorrecteurSql::FLAG_VALEUR_ECRITE, bAvant);
    return b;
}

}  // namespace

bool CInfoInsertion::bVerifie(CCorrecteurSql* pclCorrecteur) {
    // Only the value is checked here, not m_pclColonne, so the caller must have had the target
    // column checked just before.
    return !m_pclExpression || bVerifieValeurEcrite(m_pclExpression, pclCorrecteur);
}

bool CInfoInsertion::bGetSQL(CXYString<wchar_t>* ps) {
    if (!m_pclExpression) {
        ps->nConcat(L"DEFAULT");
        return true;
    }
    return m_pclExpression->vbGetSQL(ps, nullptr, CGetSqlFlags(CGetSqlFlags::FLAG_AJOUTE));
}

// ---- UPDATE assignments ----

CInfoAffectation::CInfoAffectation(CColonne* pclColonne, COpExpression* pclExpression, const CInfoToken* pclPosition)
    : m_pclColonne(pclColonne), m_pclExpression(pclExpression) {
    m_clPosition.CopieSimple(pclPosition);
    if (m_pclExpression) m_pclExpression->AddRef();
}

CInfoAffectation::~CInfoAffectation() {
    if (m_pclExpression) m_pclExpression->dwRelease();
    delete m_pclColonne;
}

bool CInfoAffectation::bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete) {
    // Comes before the test for a missing column, so even an assignment without column is accepted
    // in this case.
    if (pclRequete->vbExecuteOnNexquilServer()) return true;
    if (!m_pclColonne) return false;
    const tagRECT st = m_clPosition.stGetPosition();
    CInfoFrom* pclFrom = pclRequete->vpclGetTable(0);
    // Only the result 2 refuses the column at this point; any other result goes on to the column's
    // own check.
    if (pclCorrecteur->eAppartientColonne(m_pclColonne->pszGetNom(), pclFrom, pclRequete, st, st,
                                          m_pclColonne->bFlag(CColonne::FLAG_ALIAS_SELECT) ? 1 : 0) == 2)
        return false;
    if (!m_pclColonne->bVerifie(pclCorrecteur, pclRequete, 0, 0)) return false;
    // Must follow the column's check above, since a literal or parameter takes the type of the
    // last column checked.
    if (m_pclExpression && !bVerifieValeurEcrite(m_pclExpression, pclCorrecteur)) return false;
    if (pclRequete->vnGetNumColonneSELECT(m_pclColonne) != -1) return true;
    // The statement may have no first table, in which case the error carries an empty table name.
    const wchar_t* pszTable = pclFrom ? pclFrom->pszGetNom() : L"";
    CSqlErreur* pclErreur = pclCorrecteur->pclGetErreur();
    pclErreur->SetInfoColonne(pszTable, m_pclColonne->pszGetNom());
    return pclErreur->bLeveErreur(10, st, m_pclColonne->pszGetNom(), pszTable);
}

bool CInfoAffectation::bGetSQL(CXYString<wchar_t>* ps) {
    if (m_pclColonne) m_pclColonne->GetNomCompletAvecCrochet(ps);
    ps->nConcat(L" ");
    ps->nConcat(TabCaracOp[9].szOperateur);
    ps->nConcat(L" ");
    return !m_pclExpression || m_pclExpression->vbGetSQL(ps, nullptr, CGetSqlFlags(CGetSqlFlags::FLAG_AJOUTE));
}

bool CInfoAffectation::bInit(IDataAccess* piAcces) {
    m_piItemData = m_pclColonne && piAcces ? m_pclColonne->piGetItemData(piAcces) : nullptr;
    // The expression has to be bound before s_piItemCopiable is called below, because that
    // function reads the item the column node was bound to.
    if (m_pclExpression && piAcces) m_pclExpression->xpiInitItemData(piAcces);
    // Turns a column index counted from 1 into one counted from 0: 3 becomes 2. An index of 0 or
    // less becomes -1, meaning no index, the only case in which a direct copy is possible.
    m_nIndice = m_pclColonne && m_pclColonne->nGetIndice() > 0 ? m_pclColonne->nGetIndice() - 1 : -1;
    m_piCopie = m_pclExpression && piAcces ? CInfoInsertion::s_piItemCopiable(m_pclExpression, m_nIndice) : nullptr;
    return m_piItemData != nullptr;
}

bool CInfoAffectation::bUpdate(CXError* pclErreur) {
    if (!m_piItemData || !m_pclExpression) return false;
    if (m_piCopie) {
        try {
            // The direct copy bypasses m_clValeur. A CXError becomes a false result, with its
            // details handed over if the caller gave an error object; other exceptions pass
            // through.
            m_piItemData->vxCopieDe(m_piCopie);
        } catch (CXError& e) {
            if (pclErreur) pclErreur->Copy(e);
            return false;
        }
        return true;
    }
    // Emptied first, as a new value would be: a node that gives nothing
    // leaves it empty, not holding the last record's value.
    m_clValeur.__SetType(0);
    m_pclExpression->Evalue(&m_clValeur);
    return m_piItemData->bSetValeur(m_nIndice, &m_clValeur);
}
