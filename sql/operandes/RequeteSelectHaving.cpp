// The SELECT statement's HAVING items: what the condition reads, which the
// grouping computes beside the SELECT list (the engine enumerates them);
// and the walk over every item the statement computes.
#include <cwchar>

#include "sql/expressions/OpExpression.h"
#include "sql/expressions/TabCaracOp.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/requetes/ColonneAgregat.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoAccesNQ.h"
#include "sql/requetes/InfoSelect.h"
#include "sql/operandes/detail/GenresAgregats.h"
#include "sql/requetes/detail/NomsSansCasse.h"

using operandes_detail::bAgregat;
using requetes_detail::bEgal;

namespace {

bool bVide(const wchar_t* psz) { return !psz || !*psz; }

// Whether an expression computes over an aggregate of its statement (a
// sub-query's own aggregates are not among its operands).
bool bSurAgregat(COpExpression* pcl) {
    if (!pcl) return false;
    if (bAgregat(static_cast<int>(pcl->eGetOp()))) return true;
    unsigned nCurseur = 0;
    while (COpExpression** ppcl = pcl->vppclGetOperande(nCurseur))
        if (bSurAgregat(*ppcl)) return true;
    return false;
}

// The SELECT items computed over aggregates (COUNT(*) + 1): the grouping
// computes them on each group, from the aggregates and columns they read.
template <typename F>
void PourItemsSurAgregats(CTableauSelect& tab, F f) {
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CInfoSelect* pcl = tab.pclGet(i);
        if (pcl && pcl->eGetGenre() == CInfoSelect::eEXPRESSION && bSurAgregat(pcl->pclGetExpression()))
            f(pcl->pclGetExpression());
    }
}

}  // namespace

void CRequeteSelect::__xAjouteDansTabHaving(IInfoRubrique* pi) {
    if (!pi) return;
    for (IInfoRubrique* piListe : m_tabHaving) {
        if (piListe == pi) return;
        const wchar_t* a = piListe->vpszGetNomAlias();
        const wchar_t* b = pi->vpszGetNomAlias();
        if (!bVide(a) && !bVide(b)) {
            if (bEgal(a, b)) return;
            continue;
        }
        const wchar_t* fa = piListe->pszGetNomFichier();
        const wchar_t* fb = pi->pszGetNomFichier();
        if (bEgal(piListe->pszGetNomRubrique(), pi->pszGetNomRubrique()) && bVide(fa) == bVide(fb) &&
            (bVide(fa) || bEgal(fa, fb)))
            return;
    }
    m_tabHaving.push_back(pi);
}

void CRequeteSelect::__xBuildTabHaving(COpExpression* pclExpression) {
    if (!pclExpression) return;
    const int e = static_cast<int>(pclExpression->eGetOp());
    if (bAgregat(e)) {
        // Computed by the grouping under its aggregate column's name.
        if (CInfoSelect::ms_pfnColonneAgregat)
            __xAjouteDansTabHaving(CInfoSelect::ms_pfnColonneAgregat(pclExpression));
        return;
    }
    if (e == OPCOL) {
        const int n = vnGetNumColonneSELECT(pclExpression);
        if (n >= 0) {
            __xAjouteDansTabHaving(m_tabSelect.pclGet(n));
            return;
        }
        // The data-file column the check registered for it: a checked
        // column holds that entry's number; else the entry of its name.
        const auto* pclOp = dynamic_cast<const COpColonne*>(pclExpression);
        const CColonne* pclColonne = pclOp ? pclOp->pclGetColonne() : nullptr;
        if (!pclColonne) return;
        const auto bSienne = [&](CInfoAccesNQ* pcl) {
            return pcl && bEgal(pcl->pszGetNomRubrique(), pclColonne->pszGetNom()) ? pcl : nullptr;
        };
        CInfoAccesNQ* pclAcces = bSienne(m_tabAccesNQ.pclGet(pclColonne->nGetNumTable()));
        for (int i = 0; !pclAcces && i < m_tabAccesNQ.nGetNbElement(); ++i) pclAcces = bSienne(m_tabAccesNQ.pclGet(i));
        __xAjouteDansTabHaving(pclAcces);
        return;
    }
    unsigned nCurseur = 0;
    while (COpExpression** ppcl = pclExpression->vppclGetOperande(nCurseur)) __xBuildTabHaving(*ppcl);
}

IInfoRubrique* CRequeteSelect::piEnumRubriqueHaving(unsigned& n) {
    bool bItemsSurAgregats = false;
    PourItemsSurAgregats(m_tabSelect, [&](COpExpression*) { bItemsSurAgregats = true; });
    if (!m_pclHaving && !bItemsSurAgregats) return nullptr;
    if (n == 0) {
        m_tabHaving.clear();
        if (m_pclHaving) __xBuildTabHaving(m_pclHaving);
        // What the items computed over aggregates read, beside the list
        // too: the engine computes them on the grouped rows.
        PourItemsSurAgregats(m_tabSelect, [this](COpExpression* pcl) { __xBuildTabHaving(pcl); });
        // A sub-query of the condition or of an item over aggregates may
        // read the outer row: the grouped items and the outer columns the
        // sub-queries read go beside the list too, so that they read the
        // group's values (a column neither grouped nor aggregated: the
        // group's first record) rather than the source's last record.
        if (!m_tabOpSousRequetes.empty()) {
            unsigned k = 0;
            while (IInfoRubrique* pi = piEnumRubriqueGroupe(k)) __xAjouteDansTabHaving(pi);
            for (COpSousRequete* pclOp : m_tabOpSousRequetes) {
                CCommandeSqlRub* pclInterne =
                    pclOp && ms_pfnRequeteSousRequete ? ms_pfnRequeteSousRequete(pclOp) : nullptr;
                if (!pclInterne) continue;
                CTableauAccesNQ& tab = pclInterne->clGetTableauAccesNQ();
                for (int i = 0; i < tab.nGetNbElement(); ++i)
                    if (CInfoAccesNQ* pcl = tab.pclGet(i); pcl && pcl->nGetTable() == -2) __xAjouteDansTabHaving(pcl);
            }
        }
    }
    if (n < m_tabHaving.size()) return m_tabHaving[n++];
    m_tabHaving.clear();
    ++n;
    return nullptr;
}

IInfoRubrique* CRequeteSelect::piEnumRubriqueAll(unsigned& n) {
    const auto nSelect = static_cast<unsigned>(m_tabSelect.nGetNbElement());
    const auto nGroupe = static_cast<unsigned>(nGetNbRubriqueGroupe());
    // An aggregate stands for the argument it computes on each record.
    const auto pclArgument = [](IInfoRubrique* pi) -> IInfoRubrique* {
        auto* pclAgregat = dynamic_cast<CColonneAgregat*>(pi);
        return pclAgregat ? pclAgregat->pclGetArgument() : nullptr;
    };
    while (n < nSelect) {
        CInfoSelect* pcl = m_tabSelect.pclGet(static_cast<int>(n++));
        if (pcl->eGetGenre() != CInfoSelect::eFONCTION) return pcl;
        if (IInfoRubrique* pi = pclArgument(pcl->piGetColonneAgregat())) return pi;
    }
    if (n < nSelect + nGroupe) {
        unsigned k = n - nSelect;
        ++n;
        return piEnumRubriqueGroupe(k);
    }
    if (!m_pclHaving) return nullptr;
    if (n == nSelect + nGroupe) {
        m_tabHaving.clear();
        __xBuildTabHaving(m_pclHaving);
    }
    while (n - nSelect - nGroupe < m_tabHaving.size()) {
        IInfoRubrique* pi = m_tabHaving[n++ - nSelect - nGroupe];
        // An aggregate, or a SELECT item of one that the condition names.
        auto* pclSelect = dynamic_cast<CInfoSelect*>(pi);
        IInfoRubrique* piAgregat = pclSelect ? pclSelect->piGetColonneAgregat() : pi;
        if (!dynamic_cast<CColonneAgregat*>(piAgregat)) return pi;
        if (IInfoRubrique* piArg = pclArgument(piAgregat)) return piArg;
    }
    m_tabHaving.clear();
    return nullptr;
}
