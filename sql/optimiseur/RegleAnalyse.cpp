// The rewrite rules that combine the analysis trees of the two operands of
// an AND or an OR, and the makers the condition-to-tree walk (sql/noeuds)
// builds the older optimizer's nodes through.
#include <memory>
#include <vector>

#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/filter/Condition.h"
#include "sql/module/ErreurSQL.h"
#include "sql/optimiseur/Cartesien.h"
#include "sql/optimiseur/NCartesien.h"
#include "sql/optimiseur/Selection.h"
#include "sql/requetes/CommandeForOp.h"

namespace {

using PAnalyse = std::unique_ptr<COpAnalyse>;

CSelection* pclSel(COpAnalyse* p) { return static_cast<CSelection*>(p); }
CNCartesien* pclProd(COpAnalyse* p) { return static_cast<CNCartesien*>(p); }
CNUnion* pclUnion(COpAnalyse* p) { return static_cast<CNUnion*>(p); }

// A copy of the selection's condition; the module's internal error for a
// selection without one (those appear only after decomposition).
COpExpression* xpclCopieCondition(const CSelection* s) {
    if (!s->pclGetCondition() || !s->pclGetCondition()->pclGetExpression()) xThrowErrorSQL(5, 2, SQLERR_INTERNE);
    return s->pclGetCondition()->pclGetExpression()->Duplique(0, 0);
}

// A new selection over AND (24) or OR (25) of copies of both selections'
// conditions, with a's tables and the columns of both.
COpAnalyse* pclFusionSelections(int eOp, const CSelection* a, const CSelection* b, ICommandeForOp* piRequete) {
    COpExpression* pcl1 = xpclCopieCondition(a);
    pcl1->AddRef();
    COpExpression* pcl2 = nullptr;
    COpExpression* pclOp = nullptr;
    CSelection* pclNouvelle = nullptr;
    try {
        pcl2 = xpclCopieCondition(b);
        pcl2->AddRef();
        pclOp = new COpExpression(static_cast<eOPEXPRESSION>(eOp), pcl1, pcl2, piRequete);
        pclOp->AddRef();
        pclOp->AjouteTableColonne(pcl1);
        pclOp->AjouteTableColonne(pcl2);
        pclNouvelle = new CSelection(pclOp, piRequete);
    } catch (...) {
        if (pclOp) pclOp->dwRelease();
        if (pcl2) pcl2->dwRelease();
        pcl1->dwRelease();
        throw;
    }
    pclOp->dwRelease();
    pcl2->dwRelease();
    pcl1->dwRelease();
    pclNouvelle->VideTables();
    pclNouvelle->AjouteTable(a);
    pclNouvelle->AjouteColonne(a);
    pclNouvelle->AjouteColonne(b);
    return pclNouvelle;
}

// The AND of copies of two trees, which stay as they are.
COpAnalyse* pclETDesCopies(const COpAnalyse* x, const COpAnalyse* y) {
    PAnalyse px(x->Duplique());
    PAnalyse py(y->Duplique());
    return RegleET(px.release(), py.release());
}

COpAnalyse* Regle_S_ET_S(COpAnalyse* a, COpAnalyse* b) {
    PAnalyse pa(a), pb(b);
    if (SelectionSurMemeTable(a, b)) return pclFusionSelections(OPAND, pclSel(a), pclSel(b), a->pclGetRequete());
    auto* pcl = new CNCartesien(a->pclGetRequete());
    PAnalyse p(pcl);
    pcl->BrancheSelection(pclSel(pa.get()));
    pa.release();
    pcl->BrancheSelection(pclSel(pb.get()));
    pb.release();
    return p.release();
}

COpAnalyse* Regle_S_ET_C(COpAnalyse* s, COpAnalyse* c) {
    PAnalyse ps(s), pc(c);
    CNCartesien* pclP = pclProd(c);
    const int n = pclSel(s)->nGetNumTable();
    pclP->AjouteTable(s);
    if (COpAnalyse* pclExistant = pclP->GetOperande(n)) {
        pclP->SetOperande(n, nullptr);
        COpAnalyse* pcl = RegleET(pclExistant, ps.release());
        pclP->SetOperande(n, pcl);
    } else {
        pclP->SetOperande(n, ps.release());
    }
    return pc.release();
}

// AND distributed over unions: a new union over the tables of both trees
// whose branches are the AND of copies of each branch of a (a itself when it
// is no union) with each branch of b, in that order.
COpAnalyse* Regle_ET_Distribue(COpAnalyse* a, COpAnalyse* b) {
    PAnalyse pa(a), pb(b);
    const auto tabBranches = [](const COpAnalyse* p) {
        std::vector<const COpAnalyse*> tab;
        if (p->eGetGenre() != OPANALYSE_UNION) {
            tab.push_back(p);
            return tab;
        }
        const auto* u = static_cast<const CNUnion*>(p);
        for (int i = 0; i < u->nGetNbOperande(); ++i) tab.push_back(u->GetOperande(i));
        return tab;
    };
    auto* pcl = new CNUnion(a->pclGetRequete());
    PAnalyse p(pcl);
    pcl->AjouteTable(a);
    pcl->AjouteTable(b);
    for (const COpAnalyse* x : tabBranches(a))
        for (const COpAnalyse* y : tabBranches(b)) pcl->AjouteOperande(pclETDesCopies(x, y));
    return p.release();
}

COpAnalyse* Regle_C_ET_C(COpAnalyse* a, COpAnalyse* b) {
    PAnalyse pa(a), pb(b);
    CNCartesien* p1 = pclProd(a);
    CNCartesien* p2 = pclProd(b);
    auto* pcl = new CNCartesien(a->pclGetRequete());
    PAnalyse p(pcl);
    pcl->AjouteTable(a);
    pcl->AjouteTable(b);
    pcl->AjouteJointure(p1);
    pcl->AjouteJointure(p2);
    for (int i = 0; i < pcl->nGetNbOperande(); ++i) {
        COpAnalyse* x = p1->GetOperande(i);
        COpAnalyse* y = p2->GetOperande(i);
        if (x && y) {
            pcl->SetOperande(i, pclETDesCopies(x, y));
        } else if (x || y) {
            pcl->SetOperande(i, (x ? x : y)->Duplique());
        }
    }
    return p.release();
}

COpAnalyse* Regle_C_ET_U(COpAnalyse* c, COpAnalyse* u) {
    PAnalyse pc(c), pu(u);
    CNUnion* pclU = pclUnion(u);
    for (int i = 0; i < pclU->nGetNbOperande(); ++i) {
        COpAnalyse* pclBranche = pclU->GetOperande(i);
        pclU->SetOperande(i, nullptr);
        PAnalyse pcp(c->Duplique());
        pclU->SetOperande(i, RegleET(pclBranche, pcp.release()));
    }
    pclU->AjouteTable(c);
    return pu.release();
}

// A new union of two trees, taken over.
COpAnalyse* pclUnionDe(COpAnalyse* a, COpAnalyse* b) {
    PAnalyse pa(a), pb(b);
    auto* pcl = new CNUnion(a->pclGetRequete());
    PAnalyse p(pcl);
    pcl->AjouteOperande(pa.release());
    pcl->AjouteOperande(pb.release());
    return p.release();
}

// The union with one more branch.
COpAnalyse* pclAjouteBranche(COpAnalyse* u, COpAnalyse* x) {
    PAnalyse pu(u), px(x);
    pclUnion(u)->AjouteOperande(px.release());
    return pu.release();
}

COpAnalyse* Regle_S_OU_S(COpAnalyse* a, COpAnalyse* b) {
    if (!SelectionSurMemeTable(a, b)) return pclUnionDe(a, b);
    PAnalyse pa(a), pb(b);
    return pclFusionSelections(OPOR, pclSel(a), pclSel(b), a->pclGetRequete());
}

COpAnalyse* Regle_S_OU_U(COpAnalyse* s, COpAnalyse* u) {
    PAnalyse ps(s), pu(u);
    CNUnion* pclU = pclUnion(u);
    for (int i = 0; i < pclU->nGetNbOperande(); ++i) {
        COpAnalyse* pclBranche = pclU->GetOperande(i);
        if (!pclBranche || pclBranche->eGetGenre() != OPANALYSE_SELECTION || !SelectionSurMemeTable(pclBranche, s))
            continue;
        COpAnalyse* pcl = pclFusionSelections(OPOR, pclSel(pclBranche), pclSel(s), pclBranche->pclGetRequete());
        pclU->SetOperande(i, pcl);
        delete pclBranche;
        pclU->AjouteTable(s);
        return pu.release();
    }
    pclU->AjouteOperande(ps.release());
    return pu.release();
}

COpAnalyse* Regle_U_OU_U(COpAnalyse* a, COpAnalyse* b) {
    PAnalyse pa(a), pb(b);
    CNUnion* u2 = pclUnion(b);
    for (int i = 0; i < u2->nGetNbOperande(); ++i) {
        PAnalyse pcb(u2->GetOperande(i)->Duplique());
        COpAnalyse* pclU = pa.release();
        pa.reset(RegleOU(pclU, pcb.release()));
    }
    return pa.release();
}

// ---- Makers for the condition-to-tree walk ----

COpAnalyse* pclFabriqueSelection(COpExpression* pclCondition, ICommandeForOp* piRequete) {
    return new CSelection(pclCondition, piRequete);
}

COpAnalyse* pclFabriqueProduitN(COpExpression* pclJointure, ICommandeForOp* piRequete) {
    auto* pcl = new CNCartesien(piRequete);
    PAnalyse p(pcl);
    pcl->AjouteJointure(pclJointure);
    pcl->AjouteTable(pclJointure);
    return p.release();
}

// The trees are taken once the product exists (a failure leaves them to
// the caller).
COpAnalyse* pclFabriqueProduit(COpAnalyse* pclGauche, COpAnalyse* pclDroite) {
    auto* pcl = new CCartesien(pclGauche->pclGetRequete());
    pcl->AjouteTable(pclGauche);
    pcl->AjouteTable(pclDroite);
    pcl->SetOperande(0, pclGauche);
    pcl->SetOperande(1, pclDroite);
    return pcl;
}

const bool g_bFabrique = (g_stFabriqueAnalyse = STFabriqueAnalyse{&pclFabriqueSelection, &pclFabriqueProduitN,
                                                                  &pclFabriqueProduit, &CreeOperateur},
                          true);

}  // namespace

bool SelectionSurMemeTable(const COpAnalyse* a, const COpAnalyse* b) {
    if (!a || !b) return true;
    ICommandeForOp* piRequete = a->pclGetRequete();
    const int n = piRequete ? piRequete->vnGetNbTable() : CNoeud::NB_TABLE_MAX;
    for (int i = 0; i < n && i < CNoeud::NB_TABLE_MAX; ++i) {
        const bool x = a->bTable(i), y = b->bTable(i);
        if (x != y) return false;
        if (x) return true;
    }
    return true;
}

namespace {

using FnRegle = COpAnalyse* (*)(COpAnalyse*, COpAnalyse*);

// The row or column of a node's kind in a table of rules: selection, join,
// union; -1 for another kind.
int nIndiceGenre(int eGenre) {
    switch (eGenre) {
        case OPANALYSE_SELECTION: return 0;
        case OPANALYSE_JOINTURE: return 1;
        case OPANALYSE_UNION: return 2;
        default: return -1;
    }
}

// The rule of the table at (a's kind, b's kind) applied to a and b; both
// are deleted when either is missing or of a kind outside the table.
COpAnalyse* pclAppliqueRegle(const FnRegle (&tabRegles)[3][3], COpAnalyse* a, COpAnalyse* b) {
    const int i = a ? nIndiceGenre(a->eGetGenre()) : -1;
    const int j = b ? nIndiceGenre(b->eGetGenre()) : -1;
    if (i < 0 || j < 0) {
        delete a;
        delete b;
        return nullptr;
    }
    return tabRegles[i][j](a, b);
}

// The rules written for (x, y) serve (y, x) with the operands swapped.
template <FnRegle f>
COpAnalyse* Inverse(COpAnalyse* a, COpAnalyse* b) {
    return f(b, a);
}

}  // namespace

// In both tables the row is a's kind and the column b's: selection, join,
// union.
COpAnalyse* RegleET(COpAnalyse* a, COpAnalyse* b) {
    static const FnRegle s_tab[3][3] = {
        {Regle_S_ET_S, Regle_S_ET_C, Regle_ET_Distribue},
        {Inverse<Regle_S_ET_C>, Regle_C_ET_C, Regle_C_ET_U},
        {Inverse<Regle_ET_Distribue>, Inverse<Regle_C_ET_U>, Regle_ET_Distribue},
    };
    return pclAppliqueRegle(s_tab, a, b);
}

COpAnalyse* RegleOU(COpAnalyse* a, COpAnalyse* b) {
    static const FnRegle s_tab[3][3] = {
        {Regle_S_OU_S, Inverse<pclUnionDe>, Regle_S_OU_U},
        {pclUnionDe, pclUnionDe, Inverse<pclAjouteBranche>},
        {Inverse<Regle_S_OU_U>, pclAjouteBranche, Regle_U_OU_U},
    };
    return pclAppliqueRegle(s_tab, a, b);
}

COpAnalyse* CreeOperateur(int eOp, COpAnalyse* a, COpAnalyse* b) {
    if (eOp == OPAND) return RegleET(a, b);
    if (eOp == OPOR) return RegleOU(a, b);
    return nullptr;
}
