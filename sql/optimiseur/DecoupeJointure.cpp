// Decomposition of the n-ary products and unions of the older optimizer's
// tree into two-operand joins and products.
#include <memory>
#include <vector>

#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/module/ErreurSQL.h"
#include "base/containers/Tableau.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/optimiseur/Cartesien.h"
#include "sql/optimiseur/NCartesien.h"
#include "sql/optimiseur/OutilsOptimiseur.h"
#include "sql/optimiseur/PreJointure.h"
#include "sql/optimiseur/Selection.h"
#include "sql/requetes/CommandeForOp.h"
#include "base/abi/IDataAccess.h"

namespace {

// The entries of the tables, owned until a join takes them.
struct SEntrees {
    std::vector<COpAnalyse*> tab;
    std::vector<bool> tabUtilise;
    ~SEntrees() {
        for (COpAnalyse* p : tab) delete p;
    }
};

const wchar_t* pszAliasEntree(COpAnalyse* p) {
    auto* s = dynamic_cast<CSelection*>(p);
    IDataAccess* pi = s ? s->piGetDataAccess() : nullptr;
    return pi ? pi->pszGetALIASNAMEINQUERY() : nullptr;
}

// The entry a leaf stands for: the preferred table's when its alias is the
// leaf's table and it is free, else the other one's; marked used.
COpAnalyse* pclEntreeFeuille(SEntrees& e, const CNoeudArbre* pclFeuille, int nPrefere, int nAutre) {
    const wchar_t* pszTable = pszTableColonne(pclFeuille->pclGetColonne());
    int n = nAutre;
    if (nPrefere >= 0 && e.tab[static_cast<size_t>(nPrefere)] && !e.tabUtilise[static_cast<size_t>(nPrefere)] &&
        optimiseur::bMemeNom(pszAliasEntree(e.tab[static_cast<size_t>(nPrefere)]), pszTable))
        n = nPrefere;
    if (n < 0 || !e.tab[static_cast<size_t>(n)] || e.tabUtilise[static_cast<size_t>(n)]) return nullptr;
    e.tabUtilise[static_cast<size_t>(n)] = true;
    COpAnalyse* p = e.tab[static_cast<size_t>(n)];
    e.tab[static_cast<size_t>(n)] = nullptr;
    return p;
}

// The joins of a join tree over the entries.
CJointure* xpclCreeArbreJointure(const CNoeudArbre* pclNoeud, SEntrees& e, ITableManager* piGestionnaire,
                                 ICommandeForOp* piRequete) {
    CPreJointure* pclPJ = pclNoeud->pclGetPreJointure();
    COpExpression* pclCondition = pclPJ->pclGetCondition()->Duplique(0, 0);
    pclCondition->AddRef();
    std::unique_ptr<CJointure> p;
    try {
        p.reset(new CJointure(pclCondition, piRequete));
    } catch (...) {
        pclCondition->dwRelease();
        throw;
    }
    pclCondition->dwRelease();
    p->AjouteTable(pclPJ->nGetTable1());
    p->AjouteTable(pclPJ->nGetTable2());
    for (int i = 0; i < 2; ++i) {
        const CNoeudArbre* pclFils = i == 0 ? pclNoeud->pclGetGauche() : pclNoeud->pclGetDroite();
        if (!pclFils) continue;
        COpAnalyse* pclOperande = nullptr;
        if (pclFils->pclGetPreJointure()) {
            pclOperande = xpclCreeArbreJointure(pclFils, e, piGestionnaire, piRequete);
        } else {
            pclOperande = i == 0 ? pclEntreeFeuille(e, pclFils, pclPJ->nGetTable1(), pclPJ->nGetTable2())
                                 : pclEntreeFeuille(e, pclFils, pclPJ->nGetTable2(), pclPJ->nGetTable1());
        }
        // A valid tree holds each table once: a leaf always finds its entry.
        if (!pclOperande) xThrowErrorSQL(7, 2, SQLERR_INTERNE);
        p->AjouteTable(pclOperande);
        p->SetOperande(i, pclOperande);
    }
    p->xAvecVue(piGestionnaire);
    return p.release();
}

// Whether a column of the condition is written with (+).
bool _bMarqueJointureExterne(COpExpression* pcl) {
    CTTableau<const COpExpression*> tab;
    pcl->GetColonneList(&tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        auto* p = dynamic_cast<const COpColonne*>(tab[i]);
        if (p && p->pclGetColonne() && p->pclGetColonne()->bFlag(CColonne::FLAG_JOINTURE_EXTERNE)) return true;
    }
    return false;
}

// A join under a copy of the condition.
CJointure* pclNouvelleJointure(COpExpression* pcl, ICommandeForOp* piRequete) {
    COpExpression* pclCopie = pcl->Duplique(0, 0);
    pclCopie->AddRef();
    CJointure* j = nullptr;
    try {
        j = new CJointure(pclCopie, piRequete);
    } catch (...) {
        pclCopie->dwRelease();
        throw;
    }
    pclCopie->dwRelease();
    return j;
}

// The lowest join under p that reads every table of qw; null when none.
CJointure* pclJointureCouvrante(COpAnalyse* p, uint64_t qw) {
    auto* b = dynamic_cast<CCartesien*>(p);
    if (!b) return nullptr;
    for (int i = 0; i < 2; ++i)
        if (CJointure* j = pclJointureCouvrante(b->GetOperande(i), qw)) return j;
    auto* j = dynamic_cast<CJointure*>(p);
    return j && (j->qwGetTables() & qw) == qw ? j : nullptr;
}

}  // namespace

COpAnalyse* CNCartesien::DecoupeJointure(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                                         CSearchOptimContext* pclContexte) {
    ICommandeForOp* piRequete = pclGetRequete();
    const int nTables = piRequete ? piRequete->vnGetNbTable() : 0;
    SEntrees e;
    e.tab.assign(static_cast<size_t>(nTables), nullptr);
    e.tabUtilise.assign(static_cast<size_t>(nTables), false);
    // 1. An entry per table of the product, 2. with its estimate.
    for (int i = 0; i < nTables; ++i) {
        if (!bTable(i)) continue;
        COpAnalyse* pclOperande = GetOperande(i);
        if (pclOperande) {
            e.tab[static_cast<size_t>(i)] = pclOperande->DecoupeJointure(piGestionnaire, pclCorrecteur, pclContexte);
        } else {
            auto* s = new CSelection(nullptr, piRequete);
            e.tab[static_cast<size_t>(i)] = s;
            s->AjouteTable(i);
        }
    }
    for (COpAnalyse* p : e.tab)
        if (auto* s = dynamic_cast<CSelection*>(p)) s->xCalculCoefEfficacite(piGestionnaire, pclCorrecteur, pclContexte);

    // 3. The pre-joins: each join condition on exactly two tables.
    std::unique_ptr<COpAnalyse> pclResultat;
    CTabPreJointure tab;
    // Conditions the join tree does not hold: on three tables or more, or
    // closing a cycle; each is tested by a join that reads all its tables.
    std::vector<COpExpression*> tabFermetures;  // the product's conditions
    for (COpExpression* pclJointure : m_tabJointures) {
        const uint64_t qw = pclJointure->qwGetTables();
        if (!qw || (qw & (qw - 1)) == 0) continue;
        const int t1 = __builtin_ctzll(qw), t2 = 63 - __builtin_clzll(qw);
        if (t2 >= nTables) continue;
        if ((qw & ~((uint64_t(1) << t1) | (uint64_t(1) << t2))) != 0) {
            tabFermetures.push_back(pclJointure);
            continue;
        }
        auto* s1 = dynamic_cast<CSelection*>(e.tab[static_cast<size_t>(t1)]);
        auto* s2 = dynamic_cast<CSelection*>(e.tab[static_cast<size_t>(t2)]);
        if (!s1 || !s2) continue;
        auto* pclPJ = new CPreJointure(pclJointure, s1, s2, piRequete);
        tab.Ajoute(pclPJ);
        pclPJ->xCalculCout(piGestionnaire, pclCorrecteur);
    }
    tab.Trie();
    // A pre-join whose tables the better ones already link closes a cycle
    // (a.x = b.x AND b.y = c.y AND c.z = a.z): no join tree holds it; its
    // condition is tested on the rows of the lowest join that reads both
    // tables (with that join's condition when written with (+)).
    tab.RetireFermetures(tabFermetures);
    if (tab.nGetNb() > 0) {
        COrgaJointure clOrga(&tab);
        clOrga.xLanceConstruction();
        if (CNoeudArbre* pclArbre = clOrga.pclGetArbreResultat(L""))
            pclResultat.reset(xpclCreeArbreJointure(pclArbre, e, piGestionnaire, piRequete));
    }
    std::vector<COpExpression*> tabEnAttente;  // no join reads all their tables yet
    for (COpExpression* pclFermeture : tabFermetures) {
        if (CJointure* j = pclJointureCouvrante(pclResultat.get(), pclFermeture->qwGetTables())) {
            if (_bMarqueJointureExterne(pclFermeture))
                j->xAjouteCondition(pclFermeture);
            else
                j->xAjouteConditionLignes(pclFermeture);
        } else
            tabEnAttente.push_back(pclFermeture);
    }
    // 4. Every entry left, in table order, joined by a product, or by a
    // join under the conditions waiting whose last table it brings.
    for (COpAnalyse*& p : e.tab) {
        if (!p) continue;
        COpAnalyse* pclEntree = p;
        p = nullptr;
        if (!pclResultat) {
            pclResultat.reset(pclEntree);
            continue;
        }
        std::unique_ptr<COpAnalyse> pclGardeEntree(pclEntree);
        const uint64_t qwLues = pclResultat->qwGetTables() | pclEntree->qwGetTables();
        std::unique_ptr<CCartesien> pclProduit;
        for (COpExpression*& pclAttente : tabEnAttente) {
            if (!pclAttente || (pclAttente->qwGetTables() & ~qwLues) != 0) continue;
            if (auto* j = dynamic_cast<CJointure*>(pclProduit.get()))
                j->xAjouteCondition(pclAttente);
            else
                pclProduit.reset(pclNouvelleJointure(pclAttente, piRequete));
            pclAttente = nullptr;
        }
        if (!pclProduit) pclProduit.reset(new CCartesien(piRequete));
        pclProduit->AjouteTable(pclResultat.get());
        pclProduit->AjouteTable(pclEntree);
        pclProduit->SetOperande(0, pclResultat.release());
        pclProduit->SetOperande(1, pclGardeEntree.release());
        if (auto* j = dynamic_cast<CJointure*>(pclProduit.get())) j->xAvecVue(piGestionnaire);
        pclResultat.reset(pclProduit.release());
    }
    for (COpExpression* pclAttente : tabEnAttente)
        if (pclAttente) xThrowErrorSQL(7, 3, SQLERR_INTERNE);  // the last product reads every table
    return pclResultat.release();
}

COpAnalyse* CNUnion::DecoupeJointure(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                                     CSearchOptimContext* pclContexte) {
    std::unique_ptr<CNUnion> p(new CNUnion(pclGetRequete()));
    p->AjouteTable(this);
    for (int i = 0; i < nGetNbOperande(); ++i) {
        COpAnalyse* pclBranche = GetOperande(i);
        if (!pclBranche) continue;
        std::unique_ptr<COpAnalyse> pclDecoupe(pclBranche->DecoupeJointure(piGestionnaire, pclCorrecteur, pclContexte));
        if (!pclDecoupe) continue;
        // The branch completed in place with a product by a selection for
        // each table of the union it lacks.
        COpAnalyse* pclArbre = pclDecoupe.release();
        std::unique_ptr<COpAnalyse> pclGarde(pclArbre);
        for (int t = 0; t < NB_TABLE_MAX; ++t) {
            if (!bTable(t) || pclArbre->bTable(t)) continue;
            std::unique_ptr<CSelection> s(new CSelection(nullptr, pclGetRequete()));
            s->AjouteTable(t);
            auto* pclProduit = new CCartesien(pclGetRequete());
            pclProduit->AjouteTable(pclArbre);
            pclProduit->AjouteTable(s.get());
            pclProduit->SetOperande(0, pclGarde.release());
            pclProduit->SetOperande(1, s.release());
            pclGarde.reset(pclProduit);
            pclArbre = pclProduit;
        }
        p->AjouteOperande(pclGarde.get());
        pclGarde.release();
    }
    return p.release();
}
