// Group items and the GROUP BY list: checks and text.
#include "sql/operandes/TableauGroupBy.h"

#include <cwchar>

#include "base/containers/HashTableBounce.h"
#include "base/containers/Tableau.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpParametre.h"
#include "sql/operandes/detail/GenresAgregats.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"

using operandes_detail::bAgregat;

namespace {

// Returns a new column that the caller owns, since an item keeps its own column while the operand
// keeps the original. Null tells the constructor that the expression is not a plain column.
CColonne* pclCopieColonneDe(COpExpression* pcl) {
    auto* pclOp = dynamic_cast<COpColonne*>(pcl);
    return pclOp ? new CColonne(*pclOp->pclGetColonne()) : nullptr;
}

// The columns an expression reads outside its aggregates, each once; bParGroupe
// tells whether it reads an aggregate or a sub-query, whose value is one per
// group whatever the columns they read.
void ColonnesHorsAgregats(const COpExpression* pcl, CTTableau<const COpExpression*>* ptab, bool* pbParGroupe) {
    // The walk is recursive and shares one table and one flag across all levels. For MAX(A) + B it
    // sets the flag at MAX without going down to A, and collects B.
    const int e = static_cast<int>(pcl->eGetOp());
    if (bAgregat(e)) {
        *pbParGroupe = true;
        return;
    }
    // Unlike an aggregate, a sub-query does not end the walk: any operands it hands out are still
    // visited.
    if (e == OPSOUSREQUETE) *pbParGroupe = true;
    if (e == OPCOL) {
        // Duplicates are found by node address, so two separate operands naming the same column
        // are both kept; that costs a second lookup and does not change the answer.
        for (int i = 0; i < ptab->nGetNbElement(); ++i)
            if ((*ptab)[i] == pcl) return;
        ptab->xAjoute(pcl);
        return;
    }
    // n is the position pclOperandeSuivant moves forward between calls, so it has to live outside
    // the loop.
    unsigned n = 0;
    while (const COpExpression* pclOperande = pcl->pclOperandeSuivant(n))
        ColonnesHorsAgregats(pclOperande, ptab, pbParGroupe);
}

}  // namespace

// The same cast is made three times because the base class is built in one expression: the kind,
// the column and the expression must agree, with exactly one of the last two given for a non-null
// operand.
CInfoGroupe::CInfoGroupe(COpExpression* pclExpression, const CInfoToken* pclPosition)
    : CInfoSelect(dynamic_cast<COpColonne*>(pclExpression) ? eCOLONNE : eEXPRESSION, pclCopieColonneDe(pclExpression),
                  dynamic_cast<COpColonne*>(pclExpression) ? nullptr : pclExpression, L"", pclPosition, nullptr, 0) {}

CInfoGroupe::CInfoGroupe(CColonne* pclColonne, const CInfoToken* pclPosition)
    : CInfoSelect(eCOLONNE, pclColonne, nullptr, L"", pclPosition, nullptr, 0) {}

CInfoGroupe::CInfoGroupe() : CInfoSelect(eCOLONNE, nullptr, nullptr, L"", nullptr, nullptr, 0) {}

bool CInfoGroupe::bIsAvecTable() {
    // An expression takes precedence over a column here and in the two name getters below, so an
    // item with an expression answers as having no column of its own.
    CColonne* pcl = pclGetExpression() ? nullptr : pclGetColonne();
    return pcl ? pcl->bTableEcrite() : true;
}

const wchar_t* CInfoGroupe::pszGetNomTable() {
    CColonne* pcl = pclGetExpression() ? nullptr : pclGetColonne();
    return pcl ? pcl->pszGetTable() : nullptr;
}

const wchar_t* CInfoGroupe::pszGetNomRubrique() {
    CColonne* pcl = pclGetExpression() ? nullptr : pclGetColonne();
    return pcl ? pcl->pszGetNom() : nullptr;
}

const wchar_t* CInfoGroupe::pszGetNomRubriqueAlias() {
    // The alias is read first and the column is looked at without testing for an expression; the
    // result is never null, unlike pszGetNomRubrique.
    const wchar_t* psz = pszGetNom();
    if (psz && *psz) return psz;
    CColonne* pcl = pclGetColonne();
    return pcl && pcl->pszGetNom() ? pcl->pszGetNom() : L"";
}

void CInfoGroupe::vxCopyContext(CContext* pclContexte, IInfoGroupe* piSource, CHashTableBounce* pclTable,
                                ICopyContextInfo* piInfo, unsigned nOptions) {
    // The expression copies need a copy table: a copy made without one
    // uses its own.
    CHashTableBounce clTableLocale;
    // The local table lasts for this call only, so what is recorded in it does not serve later
    // copies.
    if (!pclTable) pclTable = &clTableLocale;
    auto* pclSource = static_cast<CInfoGroupe*>(piSource);
    void* p = nullptr;
    bool bComplet = true;
    if (COpExpression* pclExp = pclSource->pclGetExpression()) {
        // An expression already copied is shared through its reference count, which keeps an
        // expression used in several places a single object in the copy.
        COpExpression* pclCopie = pclTable && pclTable->bGetElement(pclExp, &p, nullptr)
                                      ? static_cast<COpExpression*>(p)
                                      : pclExp->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        bComplet = pclCopie != nullptr;
        if (pclCopie) {
            // A fresh copy has no owner yet: the item's reference keeps it.
            pclCopie->AddRef();
            DevientExpression(pclCopie);
            // Balances the AddRef above, once DevientExpression has taken the item's own
            // reference.
            pclCopie->dwRelease();
        }
    } else if (CColonne* pclCol = pclSource->pclGetColonne()) {
        // A column has one owner, so a copy found in the table is duplicated again instead of
        // being shared as an expression is.
        CColonne* pclCopie = pclTable && pclTable->bGetElement(pclCol, &p, nullptr)
                                 ? new CColonne(*static_cast<CColonne*>(p))
                                 : pclCol->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        bComplet = pclCopie != nullptr;
        if (pclCopie) DevientColonne(pclCopie);
    }
    const tagRECT st = pclSource->CInfoSelect::stGetPosition();
    SetPosition(CInfoToken(st.top, st.left, st.bottom, st.right));
    SetAlias(pclSource->pszGetNom());
    m_nIndiceSelect = pclSource->m_nIndiceSelect;
    // An incomplete copy is not recorded, otherwise a later lookup would hand out an item without
    // its column or expression.
    if (bComplet && pclTable && !pclTable->bGetElement(pclSource, nullptr, nullptr))
        pclTable->xAddElement(pclSource, this);
}

CInfoGroupe* CInfoGroupe::_pclCopie(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                    unsigned nOptions) {
    void* p = nullptr;
    // The key is the CInfoGroupe address, the same one vxCopyContext records. The class has two
    // bases, so a pointer to one of them may hold another address and should not be used as the
    // key.
    if (pclTable && pclTable->bGetElement(this, &p, nullptr)) return static_cast<CInfoGroupe*>(p);
    CInfoGroupe* pclCopie = nullptr;
    try {
        pclCopie = new CInfoGroupe();
        pclCopie->vxCopyContext(pclContexte, static_cast<IInfoGroupe*>(this), pclTable, piInfo, nOptions);
    } catch (...) {
        delete pclCopie;
        return nullptr;
    }
    // A part that could not be copied leaves the copy unusable (it was not
    // recorded in the table).
    if ((pclGetExpression() && !pclCopie->pclGetExpression()) || (pclGetColonne() && !pclCopie->pclGetColonne())) {
        // Nobody has taken a reference yet, so the copy is deleted directly.
        delete pclCopie;
        return nullptr;
    }
    return pclCopie;
}

CInfoGroupe* CInfoGroupe::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                           ICopyContextInfo* piInfo, unsigned nOptions) {
    CInfoGroupe* pcl = _pclCopie(pclContexte, pclTable, piInfo, nOptions);
    // Applies to a copy found in the table as well: each successful call gives the caller one
    // reference to release.
    if (pcl) pcl->AddRef();
    return pcl;
}

CInfoRubrique* CInfoGroupe::vxpclCopyContextAlt(CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                                unsigned nOptions) {
    return _pclCopie(nullptr, pclTable, piInfo, nOptions);
}

bool CInfoGroupe::bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete) {
    // The previous value is saved and put back on the way out, whether the check succeeds or not,
    // so that a check nested in another GROUP BY check does not clear the flag for the outer one.
    const bool bAvant = pclCorrecteur->bFlag(CCorrecteurSql::FLAG_GROUP_BY);
    pclCorrecteur->SetFlag(CCorrecteurSql::FLAG_GROUP_BY, true);
    bool bOk = true;
    if (COpExpression* pclExp = pclGetExpression()) bOk = pclExp->bVerifie(pclCorrecteur, 1);
    else if (CColonne* pclCol = pclGetColonne()) {
        bOk = pclCol->bVerifie(pclCorrecteur, pclRequete, 0, 0);
        // The column an outer USING join merges groups by the merged value,
        // as the SELECT list reads it.
        if (bOk && pclCorrecteur->nGetTypeCorrecteur() == 1)
            if (COpExpression* pclFusion =
                    CTableauSelect::s_pclColonneFusionnee(pclCorrecteur, pclRequete, *pclCol, bOk)) {
                // The item turns from a column into an expression here and takes its own
                // reference, so the one received with the merged value is released. pclCol must
                // not be used after this.
                DevientExpression(pclFusion);
                pclFusion->dwRelease();
            }
    }
    if (bOk) {
        // The kind of item is tested again because the merge above may have changed it; the SELECT
        // list is searched with the form the item ended up with.
        m_nIndiceSelect = pclGetExpression() ? pclRequete->vnGetNumColonneSELECT(pclGetExpression())
                                             : pclRequete->vnGetNumColonneSELECT(pclGetColonne());
        if (CInfoSelect* pclSelect = pclRequete->clGetTableauSelect().pclGet(m_nIndiceSelect)) {
            // Without a matching SELECT item the alias stays as it was and the result of the
            // item's own check stands.
            SetAlias(pclSelect->pszGetNom());
            bOk = pclSelect->bVerifieGroupBy(pclCorrecteur);
        }
    }
    pclCorrecteur->SetFlag(CCorrecteurSql::FLAG_GROUP_BY, bAvant);
    return bOk;
}

bool CInfoGroupe::vbGetSQL(CXYString<wchar_t>* ps, int, CGetSqlFlags clFlags) {
    if (COpExpression* pcl = pclGetExpression()) {
        if (!pcl->vbGetSQL(ps, nullptr, clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE))) return false;
    } else if (CColonne* pcl = pclGetColonne()) {
        pcl->bGetSQL(ps);
    } else {
        ps->nConcat(pszGetNom());
    }
    // The space is part of each item's text, so a list of columns written A and B comes out as "A
    // , B ".
    ps->nConcat(L" ");
    return true;
}

void CTableauGroupBy::AjouteGroupe(COpExpression* pclExpression, const CInfoToken* pclPosition) {
    // The item starts with no reference. Until the vector holds it, a failure is undone with
    // delete; the AddRef at the end is the list's own reference, given back by Vide.
    auto* pcl = new CInfoGroupe(pclExpression, pclPosition);
    try {
        m_v.push_back(pcl);
    } catch (...) {
        delete pcl;
        throw;
    }
    pcl->AddRef();
}

bool CTableauGroupBy::__bColonnesGroupees(const COpExpression* pclExpression) const {
    CTTableau<const COpExpression*> tab;
    bool bParGroupe = false;
    ColonnesHorsAgregats(pclExpression, &tab, &bParGroupe);
    // With no column outside aggregates, the flag alone decides: COUNT(*) + 1 has one value per
    // group and passes, while an expression that reads neither a column, an aggregate nor a
    // sub-query does not.
    if (tab.nGetNbElement() == 0) return bParGroupe;
    const auto bMemeNom = [](const wchar_t* a, const wchar_t* b) {
        // A missing name compares as an empty one, because wcscasecmp does not accept null.
        return ::wcscasecmp(a ? a : L"", b ? b : L"") == 0;
    };
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        const auto* pclOp = dynamic_cast<const COpColonne*>(tab[i]);
        const CColonne* pclColonne = pclOp ? pclOp->pclGetColonne() : nullptr;
        if (!pclColonne) return false;
        bool bGroupee = false;
        for (CInfoGroupe* pclGroupe : m_v) {
            const CColonne* pcl = pclGroupe->pclGetColonne();
            // An item may hold a column operand as its expression, for instance after bVerifie has
            // replaced its column by a merged value, so the column is looked for there too.
            if (!pcl) {
                const auto* pclOpGroupe = dynamic_cast<const COpColonne*>(pclGroupe->pclGetExpression());
                pcl = pclOpGroupe ? pclOpGroupe->pclGetColonne() : nullptr;
            }
            // Table number, name and array index must all match: grouping by element 1 of an array
            // column does not cover element 2. With GROUP BY A, the expression A + 1 passes and A
            // + B fails on B.
            if (pcl && pcl->nGetNumTable() == pclColonne->nGetNumTable() &&
                bMemeNom(pcl->pszGetNom(), pclColonne->pszGetNom()) && pcl->nGetIndice() == pclColonne->nGetIndice()) {
                bGroupee = true;
                break;
            }
        }
        if (!bGroupee) return false;
    }
    return true;
}

bool CTableauGroupBy::bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclSelect) {
    CTableauSelect& tabSelect = pclSelect->clGetTableauSelect();
    // One mark per SELECT column, set when a group item stands for it. For SELECT A, B, COUNT(*)
    // with GROUP BY A, the marks are true, false, false; the aggregate is passed over below and B
    // raises the error.
    std::vector<bool> vGroupe(static_cast<size_t>(tabSelect.nGetNbElement()), false);
    bool bParametre = false;
    for (CInfoGroupe* pcl : m_v) {
        // The items must be checked before the marks are read, since this call is what sets
        // nGetIndiceSelect.
        if (!pcl->bVerifie(pclCorrecteur, pclSelect)) return false;
        const int n = pcl->nGetIndiceSelect();
        // An item that groups something not selected has index -1 and marks nothing.
        if (n >= 0 && n < static_cast<int>(vGroupe.size())) vGroupe[static_cast<size_t>(n)] = true;
        bParametre = bParametre || dynamic_cast<COpParametre*>(pcl->pclGetExpression()) != nullptr;
    }
    if (bParametre) return true;
    if (!pclCorrecteur->bFlag(CCorrecteurSql::FLAG_GROUP_BY_VERIF) || pclSelect->vbExecuteOnNexquilServer())
        return true;
    // A plain SELECT has nothing to group. An aggregate alone is enough to go on: SELECT A,
    // COUNT(*) without GROUP BY reports A.
    if (pclSelect->nGetNbColonneAgregat() == 0 && m_v.empty()) return true;
    bool bOk = true;
    for (int i = 0; i < tabSelect.nGetNbElement(); ++i) {
        CInfoSelect* pcl = tabSelect.pclGet(i);
        if (pcl->eGetGenre() == CInfoSelect::eFONCTION || vGroupe[static_cast<size_t>(i)]) continue;
        COpExpression* pclExp = pcl->pclGetExpression();
        if (pclExp && (pclExp->vbConstant(1) || dynamic_cast<COpParametre*>(pclExp))) continue;
        // An expression of grouped columns only has one value per group.
        if (pclExp && __bColonnesGroupees(pclExp)) continue;
        // An expression item the parser could not yet bind has nothing to
        // group.
        if (!pclExp && !pcl->pclGetColonne()) continue;
        // The handler's answer is not used: the loop goes on so that every ungrouped column is
        // reported, and the result is false in any case.
        pclCorrecteur->pclGetErreur()->bLeveErreur(36, tagRECT{0, 0, 0, 0}, pcl->pszGetNom());
        bOk = false;
    }
    return bOk;
}

bool CTableauGroupBy::bGetSQL(CXYString<wchar_t>* ps, CGetSqlFlags clFlags) {
    // Only the items are written, without the GROUP BY keywords; an empty list adds nothing and
    // succeeds. A failure leaves the text of the earlier items in ps.
    for (size_t i = 0; i < m_v.size(); ++i) {
        if (i) ps->nConcat(L", ");
        if (!m_v[i]->vbGetSQL(ps, 1, clFlags)) return false;
    }
    return true;
}

void CTableauGroupBy::xDuplique(const CTableauGroupBy& cl) {
    // cl must be another list, as appending to the vector being walked would invalidate the loop.
    // The copies get an empty alias and index -1; bVerifie finds the index again.
    for (CInfoGroupe* pclSource : cl.m_v) {
        const tagRECT st = pclSource->stGetPosition();
        const CInfoToken clPosition(st.top, st.left, st.bottom, st.right);
        CInfoGroupe* pcl = pclSource->pclGetExpression()
                               ? new CInfoGroupe(pclSource->pclGetExpression(), &clPosition)
                               : new CInfoGroupe(pclSource->pclGetColonne() ? new CColonne(*pclSource->pclGetColonne())
                                                                            : nullptr,
                                                 &clPosition);
        try {
            m_v.push_back(pcl);
        } catch (...) {
            // Items appended before the failure stay in the list.
            delete pcl;
            throw;
        }
        pcl->AddRef();
    }
}

void CTableauGroupBy::vxCopyContext(CContext* pclContexte, const CTableauGroupBy& cl, CHashTableBounce* pclTable,
                                    ICopyContextInfo* piInfo, unsigned nOptions) {
    for (CInfoGroupe* pclSource : cl.m_v) {
        const tagRECT st = pclSource->stGetPosition();
        const CInfoToken clPosition(st.top, st.left, st.bottom, st.right);
        CInfoGroupe* pcl = nullptr;
        try {
            void* p = nullptr;
            if (COpExpression* pclExp = pclSource->pclGetExpression()) {
                COpExpression* pclCopie = pclTable && pclTable->bGetElement(pclExp, &p, nullptr)
                                              ? static_cast<COpExpression*>(p)
                                              : pclExp->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
                // The other items are still copied, so the new list can be shorter than the source
                // and positions need not correspond.
                if (!pclCopie) continue;
                // A fresh copy has no owner yet: the item's reference keeps it.
                pclCopie->AddRef();
                try {
                    pcl = new CInfoGroupe(pclCopie, &clPosition);
                } catch (...) {
                    pclCopie->dwRelease();
                    throw;
                }
                pclCopie->dwRelease();
            } else if (CColonne* pclCol = pclSource->pclGetColonne()) {
                CColonne* pclCopie = pclCol->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
                if (!pclCopie) continue;
                pcl = new CInfoGroupe(pclCopie, &clPosition);
            } else {
                continue;
            }
            // The alias is carried over but the SELECT index is not; it stays -1 until bVerifie
            // runs on the new list.
            pcl->SetAlias(pclSource->pszGetNom());
            m_v.push_back(pcl);
        } catch (...) {
            // pcl is null when the failure came before the item was built, and delete accepts
            // that. The exception ends here and costs this one item.
            delete pcl;
            continue;
        }
        pcl->AddRef();
    }
}

void CTableauGroupBy::Vide() {
    // Released and not deleted, because a caller of vxpclCopyContext may still hold a reference on
    // an item.
    for (CInfoGroupe* pcl : m_v) pcl->dwRelease();
    m_v.clear();
}
