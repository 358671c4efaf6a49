// The older optimizer's side of a SELECT with a WHERE clause: the analysis
// tree built from the condition, decomposed into joins and products,
// completed with the tables it lacks, and the record filters each table's
// access gets from the conditions its selection holds. Outer joins that
// the condition's WHERE form cannot say are read from the joins as FROM
// writes them instead (_xbOptimiseDepuisFrom).
#include <cwchar>
#include <memory>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "base/containers/Tableau.h"
#include "base/strings/Tstring.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/ExpEvaluable.h"
#include "sql/expressions/OpExpression.h"
#include "sql/filter/Condition.h"
#include "sql/filter/Filter.h"
#include "sql/module/ErreurSQL.h"
#include "sql/noeuds/OpAnalyse.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/InfoSelectPartiel.h"
#include "sql/operandes/OpColonne.h"
#include "sql/optimiseur/Cartesien.h"
#include "sql/optimiseur/NCartesien.h"
#include "sql/optimiseur/OutilsOptimiseur.h"
#include "sql/operandes/JointureParser.h"
#include "sql/optimiseur/Selection.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoFrom.h"
#include "sql/select/detail/ArbreAnalyse.h"

using select_detail::LibereArbre;

namespace {

constexpr int ORDRE_CROISSANT = 1010;

// AND of two conditions (either may be null), each held with one reference
// that passes to the result.
COpExpression* pclConjonction(COpExpression* a, COpExpression* b, ICommandeForOp* piRequete) {
    if (!a) return b;
    if (!b) return a;
    COpExpression* pcl = nullptr;
    try {
        pcl = new COpExpression(OPAND, a, b, piRequete);
        pcl->AddRef();
        pcl->AjouteTableColonne(a);
        pcl->AjouteTableColonne(b);
    } catch (...) {
        if (pcl) pcl->dwRelease();
        a->dwRelease();
        b->dwRelease();
        throw;
    }
    a->dwRelease();
    b->dwRelease();
    return pcl;
}

// The AND of copies of the conditions, left to right, with one reference
// (null for none); nLie 1: the copies' columns are bound afresh.
COpExpression* pclConjonctionCopies(const std::vector<COpExpression*>& tab, int nLie) {
    COpExpression* pclEt = nullptr;
    try {
        for (COpExpression* pcl : tab) {
            COpExpression* pclCopie = pcl->Duplique(0, nLie);
            pclCopie->AddRef();
            COpExpression* pclAvant = pclEt;
            pclEt = nullptr;
            pclEt = pclConjonction(pclAvant, pclCopie, pclCopie->pclGetRequete());
        }
    } catch (...) {
        if (pclEt) pclEt->dwRelease();
        throw;
    }
    return pclEt;
}

bool bVide(const CTString* ps) { return !ps || !ps->pszGet() || !*ps->pszGet(); }

// Whether the tree can be read here: selections, products, inner joins,
// joins that keep their left rows (kind 3) whose optional side is one
// table, and joins that keep both sides (kind 1) of two tables without
// conditions of their own. A join that keeps its right rows (kind 2) is
// first turned round into one that keeps its left rows. A union of
// branches is read through the implicit UNION split.
bool bArbreLisible(COpAnalyse* p) {
    if (!p) return true;
    if (dynamic_cast<CSelection*>(p)) return true;
    if (auto* j = dynamic_cast<CJointure*>(p)) {
        if (j->eGetOptionJointure() == 2) j->RetourneJointureDroite();
        const int e = j->eGetOptionJointure();
        // A join that keeps both sides: two tables, no condition of their own.
        if (e == 1) {
            for (int i = 0; i < 2; ++i) {
                auto* s = dynamic_cast<CSelection*>(j->GetOperande(i));
                if (!s || s->pclGetCondition()) return false;
            }
            return true;
        }
        if (e != 0 && e != 3) return false;
        // The optional side is read as one table.
        if (e == 3 && !dynamic_cast<CSelection*>(j->GetOperande(1))) return false;
    }
    if (auto* b = dynamic_cast<CCartesien*>(p)) return bArbreLisible(b->GetOperande(0)) && bArbreLisible(b->GetOperande(1));
    return false;
}

void ConjointsAncienOptimiseur(COpExpression* p, std::vector<COpExpression*>& tab);

enum class EMarques { AUCUNE, TOUTES, MELEES };

// Whether the columns of a condition are written with (+): none, all, or
// some of them.
EMarques eMarques(COpExpression* pcl) {
    CTTableau<const COpExpression*> tab;
    if (pcl) pcl->GetColonneList(&tab);
    int nMarquees = 0;
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        auto* p = dynamic_cast<const COpColonne*>(tab[i]);
        const CColonne* pclColonne = p ? p->pclGetColonne() : nullptr;
        if (pclColonne && pclColonne->bFlag(CColonne::FLAG_JOINTURE_EXTERNE)) ++nMarquees;
    }
    if (nMarquees == 0) return EMarques::AUCUNE;
    return nMarquees == tab.nGetNbElement() ? EMarques::TOUTES : EMarques::MELEES;
}

// The tables of the optional sides of the tree's outer joins.
uint64_t qwTablesOptionnellesArbre(COpAnalyse* p) {
    auto* b = dynamic_cast<COpBinaire*>(p);
    if (!b) return 0;
    uint64_t qw = qwTablesOptionnellesArbre(b->GetOperande(0)) | qwTablesOptionnellesArbre(b->GetOperande(1));
    if (auto* j = dynamic_cast<CJointure*>(p)) {
        const int e = j->eGetOptionJointure();
        if ((e == 1 || e == 3) && b->GetOperande(1)) qw |= b->GetOperande(1)->qwGetTables();
        if ((e == 1 || e == 2) && b->GetOperande(0)) qw |= b->GetOperande(0)->qwGetTables();
    }
    return qw;
}

// The parts of a kept table's own condition written with (+): the part of a
// left join's ON on its kept side. It chooses the partners of the kept
// rows, so it goes into the condition of the left join above the table
// (pclJointure), tested with the optional table's read: a kept row it
// rejects finds no partner and is completed with NULLs. False when no left
// join above the table could take it.
bool bDeplaceConditionsCoteGarde(COpAnalyse* p, uint64_t qwOptionnelles, CJointure* pclJointure) {
    if (auto* s = dynamic_cast<CSelection*>(p)) {
        CCondition* pclCondition = s->pclGetCondition();
        if (!pclCondition || s->bConditionDeplacee() || (s->qwGetTables() & qwOptionnelles)) return true;
        std::vector<COpExpression*> tab;
        ConjointsAncienOptimiseur(pclCondition->pclGetExpression(), tab);
        std::vector<COpExpression*> tabMarquees, tabReste;
        for (COpExpression* pcl : tab)
            (eMarques(pcl) == EMarques::TOUTES ? tabMarquees : tabReste).push_back(pcl);
        if (tabMarquees.empty()) return true;
        if (!pclJointure) return false;
        for (COpExpression* pcl : tabMarquees) pclJointure->xAjouteCondition(pcl);
        COpExpression* pclReste = pclConjonctionCopies(tabReste, 0);  // one reference
        try {
            s->xRemplaceCondition(pclReste);
        } catch (...) {
            if (pclReste) pclReste->dwRelease();
            throw;
        }
        if (pclReste) pclReste->dwRelease();
        return true;
    }
    auto* b = dynamic_cast<COpBinaire*>(p);
    if (!b) return true;
    auto* j = dynamic_cast<CJointure*>(p);
    CJointure* pclGauche = j && j->eGetOptionJointure() == 3 ? j : pclJointure;
    return bDeplaceConditionsCoteGarde(b->GetOperande(0), qwOptionnelles, pclGauche) &&
           bDeplaceConditionsCoteGarde(b->GetOperande(1), qwOptionnelles, pclJointure);
}

// Whether a kept table's selection under p holds a part written with (+).
bool bPartiesCoteGardeSous(COpAnalyse* p, uint64_t qwOptionnelles) {
    if (auto* s = dynamic_cast<CSelection*>(p)) {
        CCondition* pclCondition = s->pclGetCondition();
        if (!pclCondition || s->bConditionDeplacee() || (s->qwGetTables() & qwOptionnelles)) return false;
        std::vector<COpExpression*> tab;
        ConjointsAncienOptimiseur(pclCondition->pclGetExpression(), tab);
        for (COpExpression* pcl : tab)
            if (eMarques(pcl) == EMarques::TOUTES) return true;
        return false;
    }
    auto* b = dynamic_cast<COpBinaire*>(p);
    return b && (bPartiesCoteGardeSous(b->GetOperande(0), qwOptionnelles) ||
                 bPartiesCoteGardeSous(b->GetOperande(1), qwOptionnelles));
}

// The decomposition may bring a kept table after the left join whose ON
// part reads it: ((L left join P) x R) or (R x (L left join P)), R holding
// that part, is read as ((L x R) left join P) or ((R x L) left join P), the
// same rows when the product or inner join with R reads nothing of P.
// Answers the node that stands in p's place.
COpAnalyse* pclAvanceCoteGarde(COpAnalyse* p, uint64_t qwOptionnelles) {
    auto* k = dynamic_cast<CCartesien*>(p);
    if (!k) return p;
    k->SetOperande(0, pclAvanceCoteGarde(k->GetOperande(0), qwOptionnelles));
    k->SetOperande(1, pclAvanceCoteGarde(k->GetOperande(1), qwOptionnelles));
    auto* kj = dynamic_cast<CJointure*>(k);
    if (kj && kj->eGetOptionJointure() != 0) return p;
    for (int nCote = 0; nCote < 2; ++nCote) {
        auto* j = dynamic_cast<CJointure*>(k->GetOperande(nCote));
        if (!j || j->eGetOptionJointure() != 3) continue;
        COpAnalyse* pclGauche = j->GetOperande(0);
        COpAnalyse* pclOptionnel = j->GetOperande(1);
        COpAnalyse* pclAutre = k->GetOperande(1 - nCote);
        if (!pclGauche || !pclOptionnel || !pclAutre) return p;
        const uint64_t qwP = pclOptionnel->qwGetTables();
        if (kj && kj->pclGetCondition() && (kj->pclGetCondition()->pclGetExpression()->qwGetTables() & qwP)) return p;
        for (COpExpression* pcl : k->tabGetConditionsLignes())
            if (pcl->qwGetTables() & qwP) return p;
        if (!bPartiesCoteGardeSous(pclAutre, qwOptionnelles)) return p;
        k->SetOperande(nCote, pclGauche);
        k->VideTables();
        k->AjouteTable(pclGauche);
        k->AjouteTable(pclAutre);
        j->SetOperande(0, k);
        j->VideTables();
        j->AjouteTable(k);
        j->AjouteTable(pclOptionnel);
        return j;
    }
    return p;
}

// A condition on the optional side of a left join written without (+): it
// applies to the joined rows, the rows completed with NULLs included, so it
// is taken out of the table's read and tested by the join.
struct SConditionApres {
    CCartesien* pclJointure;
    CSelection* pclSelection;
    CCondition* pclCondition;  // one reference
};

class CConditionsApres {
public:
    CConditionsApres() = default;
    CConditionsApres(const CConditionsApres&) = delete;
    CConditionsApres& operator=(const CConditionsApres&) = delete;
    ~CConditionsApres() {
        for (SConditionApres& c : m_tab) c.pclCondition->dwRelease();
    }
    std::vector<SConditionApres>& tab() { return m_tab; }

private:
    std::vector<SConditionApres> m_tab;
};

// The own conditions of the selections under pclNoeud, the optional side of
// the left join pclJointure: those without (+) go to the join; false for a
// condition that mixes marked and unmarked columns.
bool bRetireConditionsApres(COpAnalyse* pclNoeud, CJointure* pclJointure, CConditionsApres& cl) {
    if (auto* s = dynamic_cast<CSelection*>(pclNoeud)) {
        CCondition* pclCondition = s->pclGetCondition();
        if (!pclCondition || s->bConditionDeplacee()) return true;
        switch (eMarques(pclCondition->pclGetExpression())) {
            case EMarques::TOUTES: return true;
            case EMarques::MELEES: return false;
            case EMarques::AUCUNE: break;
        }
        cl.tab().reserve(cl.tab().size() + 1);
        cl.tab().push_back({pclJointure, s, s->pclRetireCondition()});
        return true;
    }
    auto* b = dynamic_cast<COpBinaire*>(pclNoeud);
    if (!b) return true;
    return bRetireConditionsApres(b->GetOperande(0), pclJointure, cl) &&
           bRetireConditionsApres(b->GetOperande(1), pclJointure, cl);
}

// Down the tree: each left join takes the unmarked conditions of its
// optional side (an outer left join's before those of the joins under it);
// a product or join tests the conditions it holds for its rows (not one
// that keeps both sides, whose filter is the pairing).
bool bConditionsApres(COpAnalyse* pclNoeud, CConditionsApres& cl) {
    auto* b = dynamic_cast<COpBinaire*>(pclNoeud);
    if (!b) return true;
    if (auto* x = dynamic_cast<CCartesien*>(pclNoeud); x && !x->tabGetConditionsLignes().empty()) {
        if (auto* j = dynamic_cast<CJointure*>(x); j && j->pclGetCondition() && j->eGetOptionJointure() == 1)
            return false;
        for (COpExpression* pcl : x->tabGetConditionsLignes()) {
            cl.tab().reserve(cl.tab().size() + 1);
            auto* pclCondition = new CCondition(pcl, 0);
            pclCondition->AddRef();
            cl.tab().push_back({x, nullptr, pclCondition});
        }
    }
    if (auto* j = dynamic_cast<CJointure*>(pclNoeud); j && j->eGetOptionJointure() == 3)
        if (!bRetireConditionsApres(b->GetOperande(1), j, cl)) return false;
    return bConditionsApres(b->GetOperande(0), cl) && bConditionsApres(b->GetOperande(1), cl);
}

// Down from pclNoeud while it shares a table with the condition: the
// selection that takes it (as a left-join condition when bExterne), its
// index there in *pnIndice; null and -1 when none does.
CSelection* pclDescentConditionJointure(CCondition* pclCondition, COpAnalyse* pclNoeud, int* pnIndice, int bExterne) {
    *pnIndice = -1;
    COpExpression* pclExpression = pclCondition->pclGetExpression();
    while (pclNoeud && pclExpression && pclNoeud->bTableEnCommun(pclExpression)) {
        if (auto* s = dynamic_cast<CSelection*>(pclNoeud)) {
            *pnIndice = bExterne ? s->xnAjouteConditionJointureLeft(pclCondition)
                                 : s->xnAjouteConditionJointure(pclCondition, 1);
            return s;
        }
        auto* b = dynamic_cast<COpBinaire*>(pclNoeud);
        if (!b) break;
        int n = -1;
        if (CSelection* s = pclDescentConditionJointure(pclCondition, b->GetOperande(1), &n, bExterne)) {
            *pnIndice = n;
            return s;
        }
        pclNoeud = b->GetOperande(0);
    }
    return nullptr;
}

// The accesses of the tree made and each join's condition handed to the
// selection of its right side that reads the joined table (merged there
// with the table's own condition); a join's access told which outer items
// make that selection's filter start again. Answers the selection a join's
// condition went to (null for a selection itself, which hands out its
// access through *ppiAcces).
CSelection* pclDescenteJointure(COpAnalyse* pclNoeud, ITableManager* piGestionnaire,
                                CCorrecteurSqlNQExec* pclCorrecteur, int bRecherche, IDataAccess** ppiAcces) {
    if (auto* s = dynamic_cast<CSelection*>(pclNoeud)) {
        if (ppiAcces) *ppiAcces = s->piGetDataAccess();
        return nullptr;
    }
    auto* b = dynamic_cast<COpBinaire*>(pclNoeud);
    if (!b) {
        if (ppiAcces) *ppiAcces = nullptr;
        return nullptr;
    }
    auto* j = dynamic_cast<CJointure*>(pclNoeud);
    if (j && j->pclGetCondition() && j->eGetOptionJointure() == 1) {
        // Both sides kept: each side is read whole and the join pairs the
        // rows by its condition, then gives the right rows no pair used.
        IDataAccess* piJointure = j->pclCreeDataAccess(piGestionnaire, pclCorrecteur, bRecherche);
        pclDescenteJointure(b->GetOperande(0), piGestionnaire, pclCorrecteur, bRecherche, nullptr);
        pclDescenteJointure(b->GetOperande(1), piGestionnaire, pclCorrecteur, bRecherche, nullptr);
        if (!piJointure) xThrowErrorSQL(7, 10, SQLERR_NON_DISPONIBLE);
        COpExpression* pclPaire = j->pclGetCondition()->pclGetExpression()->Duplique(0, 1);
        pclPaire->AddRef();
        CExpEvaluable* pclEval = nullptr;
        try {
            pclEval = new CExpEvaluable(piJointure, pclPaire, 0, 0, 0);
            pclEval->AddRef();
            pclEval->xInit(piJointure);
            piJointure->SetFiltreJoin(pclEval);
        } catch (...) {
            if (pclEval) pclEval->dwRelease();
            pclPaire->dwRelease();
            throw;
        }
        pclEval->dwRelease();
        pclPaire->dwRelease();
        return nullptr;
    }
    CSelection* pclDroite = nullptr;
    if (j && j->pclGetCondition()) {
        j->pclCreeDataAccess(piGestionnaire, pclCorrecteur, bRecherche);
        CCondition* pclCondition = j->pclGetCondition();
        pclCondition->xSetItemData();
        auto* pclCopie = static_cast<CCondition*>(pclCondition->Duplique());
        pclCopie->AddRef();
        try {
            int nIndice = -1, nIndiceGauche = -1;
            pclDroite = pclDescentConditionJointure(pclCondition, j->GetOperande(1), &nIndice, 0);
            if (CSelection* pclGauche = pclDescentConditionJointure(pclCopie, j->GetOperande(0), &nIndiceGauche, 1))
                pclCopie->SetDataAccessTerminal(pclGauche->piGetDataAccess());
            // A condition no selection of the right side takes would not be
            // read at all.
            if (!pclDroite) xThrowErrorSQL(7, 10, SQLERR_NON_DISPONIBLE);
            j->SetSelectionJointure(pclDroite, nIndice);
        } catch (...) {
            pclCopie->dwRelease();
            throw;
        }
        pclCopie->dwRelease();
    }
    pclDescenteJointure(b->GetOperande(0), piGestionnaire, pclCorrecteur, bRecherche, nullptr);
    CSelection* pclResultat = pclDescenteJointure(b->GetOperande(1), piGestionnaire, pclCorrecteur, bRecherche, nullptr);
    if (!j) return pclResultat;
    IDataAccess* piJointure = j->piGetDataAccess();
    if (pclDroite && piJointure) {
        // The joined table's merged conditions read every column through the
        // join's access (the outer columns as the join's current row gives
        // them), the joined table's record being the terminal one.
        CCondition* pclCondition = j->pclGetCondition();
        pclCondition->xSetDataAccess(piJointure, 1, 0);
        pclDroite->UpdateDataAccessTerminal(pclCondition);
        pclCondition->SetDataAccessTerminal(pclDroite->piGetDataAccess());
        // Each item of a column of another table than the joined one makes
        // the joined table's filter start again when its value changes.
        IDataAccess* piDroite = pclDroite->piGetDataAccess();
        for (int i = 0; i < pclCondition->nGetNbItemData(); ++i) {
            IItemData* piItem = pclCondition->piGetItemDataAt(i);
            CInfoAccesNQ* pclColonne = pclDroite->pclGetRequete()->vpclGetAccesNQ(pclCondition->nGetColonneItemData(i));
            if (!piItem || !pclColonne || pclDroite->bTable(pclColonne->nGetTable())) continue;
            piJointure->xAddResetFilterEntry_OldQueryOptimizer(piItem->piGetDataAccess(), piItem, piDroite,
                                                               pclCondition->piGetItemDataJointure(piItem),
                                                               pclDroite != pclResultat ? 1 : 0, nullptr);
        }
    }
    return pclDroite;
}

// The conditions an array of the selection holds, one reference each for
// the filter that takes the array.
CTTableau<CConditionSimple*>* ptabConditions(const std::vector<CConditionSimple*>& tab) {
    auto* ptab = new CTTableau<CConditionSimple*>;
    try {
        for (CConditionSimple* pcl : tab) {
            if (!pcl) continue;
            ptab->xAjoute(pcl);
            pcl->AddRef();
        }
    } catch (...) {
        for (int i = 0; i < ptab->nGetNbElement(); ++i) (*ptab)[i]->dwRelease();
        delete ptab;
        throw;
    }
    return ptab;
}

// Each left join's conditions on its joined rows, AND-ed, given to the
// join's access as its join filter; the columns read the selections'
// accesses (NULL where the join completes a row).
void PoseConditionsApres(std::vector<SConditionApres>& tab, ITableManager* piGestionnaire,
                         CCorrecteurSqlNQExec* pclCorrecteur, int bRecherche) {
    std::vector<bool> tabFait(tab.size(), false);
    for (size_t i = 0; i < tab.size(); ++i) {
        if (tabFait[i]) continue;
        CCartesien* pclJointure = tab[i].pclJointure;
        // A product's access is made here (a join's by the descent).
        IDataAccess* piJointure = pclJointure->pclCreeDataAccess(piGestionnaire, pclCorrecteur, bRecherche);
        if (!piJointure) xThrowErrorSQL(7, 8, SQLERR_NON_DISPONIBLE);
        COpExpression* pclEt = nullptr;  // one reference
        CExpEvaluable* pclEval = nullptr;
        try {
            for (size_t k = i; k < tab.size(); ++k) {
                if (tab[k].pclJointure != pclJointure) continue;
                tabFait[k] = true;
                // A copy whose columns are bound afresh to the join.
                COpExpression* x = tab[k].pclCondition->pclGetExpression()->Duplique(0, 1);
                x->AddRef();
                // The conjunction takes both references, also when it fails.
                COpExpression* pclAvant = pclEt;
                pclEt = nullptr;
                pclEt = pclConjonction(pclAvant, x, pclAvant ? pclAvant->pclGetRequete() : nullptr);
            }
            pclEval = new CExpEvaluable(piJointure, pclEt, 0, 0, 0);
            pclEval->AddRef();
            pclEval->xInit(piJointure);
            piJointure->SetFiltreJoin(pclEval);
        } catch (...) {
            if (pclEval) pclEval->dwRelease();
            if (pclEt) pclEt->dwRelease();
            throw;
        }
        pclEval->dwRelease();
        pclEt->dwRelease();
    }
}

// The operands of the AND nodes at the top of a condition, left to right.
void ConjointsAncienOptimiseur(COpExpression* p, std::vector<COpExpression*>& tab) {
    if (!p) return;
    if (p->eGetOp() == OPAND) {
        ConjointsAncienOptimiseur(p->pclGetOperande1(), tab);
        ConjointsAncienOptimiseur(p->pclGetOperande2(), tab);
        return;
    }
    tab.push_back(p);
}

// The tree of a condition whose ORs across tables give a union of branches
// the statement cannot take as UNION parts: the tree of its conjuncts that
// make no union (every table of the statement when none), those that do
// appended to tabSurLignes (with one reference each) to be tested on the
// joined rows.
COpAnalyse* pclArbreSansUnion(COpExpression* pclWhere, ICommandeForOp* piRequete,
                              std::vector<COpExpression*>& tabSurLignes) {
    std::vector<COpExpression*> tab;
    ConjointsAncienOptimiseur(pclWhere, tab);
    COpExpression* pclReste = nullptr;  // one reference
    COpAnalyse* pclArbre = nullptr;
    try {
        for (COpExpression* pcl : tab) {
            std::unique_ptr<COpAnalyse> p(pcl->Analyse());
            if (p && !dynamic_cast<CNUnion*>(p.get())) {
                pcl->AddRef();
                COpExpression* pclAvant = pclReste;
                pclReste = nullptr;
                pclReste = pclConjonction(pclAvant, pcl, piRequete);
                continue;
            }
            tabSurLignes.reserve(tabSurLignes.size() + 1);
            pcl->AddRef();
            tabSurLignes.push_back(pcl);
        }
        if (pclReste) {
            pclArbre = pclReste->Analyse();
        } else {
            auto* pclProduit = new CNCartesien(piRequete);
            pclArbre = pclProduit;
            for (int i = 0; i < piRequete->vnGetNbTable(); ++i) pclProduit->AjouteTable(i);
        }
    } catch (...) {
        if (pclReste) pclReste->dwRelease();
        throw;
    }
    if (pclReste) pclReste->dwRelease();
    return pclArbre;
}

// The statement's mark (ICommandeForOp::bPasseOptimisation) while the
// older optimizer's pass runs, whatever way it ends.
struct SPasseOptimisationAncienne {
    ICommandeForOp* pi;
    explicit SPasseOptimisationAncienne(ICommandeForOp* p) : pi(p) { pi->SetPasseOptimisation(true); }
    ~SPasseOptimisationAncienne() { pi->SetPasseOptimisation(false); }
    SPasseOptimisationAncienne(const SPasseOptimisationAncienne&) = delete;
    SPasseOptimisationAncienne& operator=(const SPasseOptimisationAncienne&) = delete;
};

// ---- Joins read as FROM writes them ----

// A join of FROM read as written: the engine's join of the kind given (0
// inner, 1 full, 2 right; a left join is a right one with its sides
// swapped), whose filter is its ON condition: the pairing of a full or
// right join, the condition on the joined rows of an inner one.
class CJointureFrom final : public CCartesien {
public:
    CJointureFrom(ICommandeForOp* piRequete, int eGenre) : CCartesien(piRequete), m_eGenre(eGenre) {
        m_bJointure = 1;
    }
    int eGetOptionJointure() override { return m_eGenre; }
    IDataAccess* pclCreeDataAccess(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                                   int nFlag) override {
        return _xpclCreeDataAccess(piGestionnaire, pclCorrecteur, nFlag, true);
    }
    COpAnalyse* Duplique() const override {
        auto* pcl = new CJointureFrom(pclGetRequete(), m_eGenre);
        COpBinaire::DuplicationVers(pcl);
        _DupliqueConditionsLignes(pcl);
        return pcl;
    }
    void vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override {
        CCartesien::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
        if (auto* pcl = dynamic_cast<CJointureFrom*>(pclSource)) m_eGenre = pcl->m_eGenre;
    }
    COpAnalyse* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                 unsigned nOptions) override {
        return optimiseur::pclNouvelleCopie(new CJointureFrom(nullptr, 0), this, pclContexte, pclTable, piInfo,
                                            nOptions);
    }

private:
    int m_eGenre;
};

// A join of FROM whose ON condition reads, of its right side, one table
// that no outer join within that side completes with NULLs: the engine's
// inner join (0) or left join (3), the condition handed to that table's
// record filter, which the join rebuilds for each left row (a key of the
// table read for it), the left rows it keeps told by that table's read.
class CJointureCle final : public CJointure {
public:
    CJointureCle(COpExpression* pclCondition, ICommandeForOp* piRequete, int eGenre)
        : CJointure(pclCondition, piRequete), m_eGenre(eGenre) {}
    int eGetOptionJointure() override { return m_eGenre; }
    COpAnalyse* Duplique() const override {
        COpExpression* pcl = pclGetCondition() ? pclGetCondition()->pclGetExpression() : nullptr;
        COpExpression* pclCopie = pcl ? pcl->Duplique(0, 0) : nullptr;
        if (pclCopie) pclCopie->AddRef();
        CJointureCle* p = nullptr;
        try {
            p = new CJointureCle(pclCopie, pclGetRequete(), m_eGenre);
        } catch (...) {
            if (pclCopie) pclCopie->dwRelease();
            throw;
        }
        if (pclCopie) pclCopie->dwRelease();
        COpBinaire::DuplicationVers(p);
        _DupliqueConditionsLignes(p);
        return p;
    }
    COpAnalyse* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                 unsigned nOptions) override {
        return optimiseur::pclNouvelleCopie(new CJointureCle(nullptr, nullptr, m_eGenre), this, pclContexte, pclTable,
                                            piInfo, nOptions);
    }

private:
    int m_eGenre;
};

// A FULL join read as the union of its left join and of the right rows
// that match nothing (each half over accesses of its own), so that both
// halves read their inner table by the join's condition.
class CUnionFrom final : public COpBinaire {
public:
    explicit CUnionFrom(ICommandeForOp* piRequete) : COpBinaire(OPANALYSE_UNION, piRequete) {}
    ~CUnionFrom() override {
        if (m_piDataAccess) m_piDataAccess->dwRelease();
    }
    CUnionFrom(const CUnionFrom&) = delete;
    CUnionFrom& operator=(const CUnionFrom&) = delete;
    IDataAccess* piGetDataAccess() const { return m_piDataAccess; }
    // The engine's union of both halves, made once (columns found by name in
    // each half).
    IDataAccess* pclCreeDataAccess(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                                   int nFlag) override {
        if (m_piDataAccess) return m_piDataAccess;
        IDataAccess* piPremier = m_pclGauche->pclCreeDataAccess(piGestionnaire, pclCorrecteur, nFlag);
        IDataAccess* piSecond = m_pclDroite->pclCreeDataAccess(piGestionnaire, pclCorrecteur, nFlag);
        wchar_t szNom[40];
        std::swprintf(szNom, sizeof szNom / sizeof *szNom, L"UNION_%p", static_cast<void*>(this));
        CXError clErreur(&gstMyModuleInfo28);
        m_piDataAccess = piGestionnaire->vpiCreeUnion(piPremier, piSecond, this, szNom, &clErreur);
        if (!m_piDataAccess) xThrowErrorSQL(&clErreur, 0);
        return m_piDataAccess;
    }
    COpAnalyse* Duplique() const override {
        auto* pcl = new CUnionFrom(pclGetRequete());
        COpBinaire::DuplicationVers(pcl);
        return pcl;
    }
    COpAnalyse* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                 unsigned nOptions) override {
        return optimiseur::pclNouvelleCopie(new CUnionFrom(nullptr), this, pclContexte, pclTable, piInfo, nOptions);
    }

private:
    IDataAccess* m_piDataAccess = nullptr;  // one reference
};

uint64_t qwBit(int n) { return n >= 0 && n < 64 ? uint64_t{1} << n : 0; }

// The tables of one side of a join of FROM.
uint64_t qwTablesCote(const CJointureParser* pcl, bool bGauche) {
    const CJointureParser* pclFils = bGauche ? pcl->pclGetGauche() : pcl->pclGetDroite();
    return pclFils ? pclFils->nGetTables() : qwBit(bGauche ? pcl->nGetGauche() : pcl->nGetDroite());
}

// The tables an outer join of the tree may complete with NULLs.
uint64_t qwTablesOptionnellesFrom(const CJointureParser* pcl) {
    if (!pcl) return 0;
    uint64_t qw = qwTablesOptionnellesFrom(pcl->pclGetGauche()) | qwTablesOptionnellesFrom(pcl->pclGetDroite());
    const eOPTIONJOINTURE e = pcl->eGetOption();
    if (e == eJOINTURE_GAUCHE || e == eJOINTURE_COMPLETE) qw |= qwTablesCote(pcl, false);
    if (e == eJOINTURE_DROITE || e == eJOINTURE_COMPLETE) qw |= qwTablesCote(pcl, true);
    return qw;
}

// The builder of the tree read from FROM: the WHERE parts (one reference
// each, null once a table's selection took it) and the join filters.
struct SArbreFrom {
    CRequeteSelect* pclRequete;
    uint64_t qwOptionnelles;
    std::vector<COpExpression*> tabParties;
    CConditionsApres& clFiltres;

    ~SArbreFrom() {
        for (COpExpression* pcl : tabParties)
            if (pcl) pcl->dwRelease();
    }

    // The selection of table nTable, with the WHERE parts on that table
    // alone when no outer join completes it with NULLs.
    COpAnalyse* xpclFeuille(int nTable) {
        COpExpression* pclCondition = nullptr;  // one reference
        try {
            if (!(qwOptionnelles & qwBit(nTable)))
                for (COpExpression*& pcl : tabParties) {
                    if (!pcl || pcl->qwGetTables() != qwBit(nTable)) continue;
                    COpExpression* pclAvant = pclCondition;
                    pclCondition = nullptr;
                    pclCondition = pclConjonction(pclAvant, pcl, pcl->pclGetRequete());
                    pcl = nullptr;
                }
            auto* pclSelection = new CSelection(pclCondition, pclRequete);
            if (!pclCondition) {
                pclSelection->SetTable(pclRequete->vnGetNbTable());
                pclSelection->AjouteTable(nTable);
            }
            if (pclCondition) pclCondition->dwRelease();
            return pclSelection;
        } catch (...) {
            if (pclCondition) pclCondition->dwRelease();
            throw;
        }
    }

    // Two trees under a new join of the kind given (null: a product); the
    // trees are the node's, also when it fails.
    COpAnalyse* xpclNoeud(COpAnalyse* pclGauche, COpAnalyse* pclDroite, int eGenre, bool bProduit) {
        std::unique_ptr<COpAnalyse> pGauche(pclGauche), pDroite(pclDroite);
        CCartesien* pcl = bProduit ? new CCartesien(pclRequete) : new CJointureFrom(pclRequete, eGenre);
        pcl->SetOperande(0, pGauche.release());
        pcl->SetOperande(1, pDroite.release());
        pcl->AjouteTable(pcl->GetOperande(0));
        pcl->AjouteTable(pcl->GetOperande(1));
        return pcl;
    }

    COpAnalyse* xpclCote(const CJointureParser* pcl, bool bGauche) {
        const CJointureParser* pclFils = bGauche ? pcl->pclGetGauche() : pcl->pclGetDroite();
        return pclFils ? xpclJointure(pclFils) : xpclFeuille(bGauche ? pcl->nGetGauche() : pcl->nGetDroite());
    }

    COpAnalyse* xpclJointure(const CJointureParser* pcl) {
        std::unique_ptr<COpAnalyse> pGauche(xpclCote(pcl, true));
        std::unique_ptr<COpAnalyse> pDroite(xpclCote(pcl, false));
        if (COpAnalyse* p = xpclJointureCle(pcl, pGauche, pDroite)) return p;
        if (COpAnalyse* p = xpclCompleteCle(pcl, pGauche, pDroite)) return p;
        int eGenre = 0;
        switch (pcl->eGetOption()) {
        case eJOINTURE_COMPLETE: eGenre = 1; break;
        case eJOINTURE_DROITE: eGenre = 2; break;
        case eJOINTURE_GAUCHE:
            eGenre = 2;
            std::swap(pGauche, pDroite);
            break;
        default: break;
        }
        const bool bProduit = !pcl->pclGetCondition() && eGenre == 0;
        auto* pclNoeud = static_cast<CCartesien*>(xpclNoeud(pGauche.release(), pDroite.release(), eGenre, bProduit));
        std::unique_ptr<COpAnalyse> pNoeud(pclNoeud);
        if (COpExpression* pclOn = pcl->pclGetCondition()) Filtre(pclNoeud, pclOn);
        return pNoeud.release();
    }

    // An inner, left or right join whose ON condition reads one table of
    // its inner side that no outer join within that side completes with
    // NULLs: a join that reads that table by its condition (a right join
    // with its sides swapped); null (the sides left as they are) for any
    // other join.
    COpAnalyse* xpclJointureCle(const CJointureParser* pcl, std::unique_ptr<COpAnalyse>& pGauche,
                                std::unique_ptr<COpAnalyse>& pDroite) {
        COpExpression* pclOn = pcl->pclGetCondition();
        const eOPTIONJOINTURE e = pcl->eGetOption();
        if (!pclOn || (e != eJOINTURE_INTERNE && e != eJOINTURE_GAUCHE && e != eJOINTURE_DROITE)) return nullptr;
        const bool bEchange = e == eJOINTURE_DROITE;
        const CJointureParser* pclInterne = bEchange ? pcl->pclGetGauche() : pcl->pclGetDroite();
        COpAnalyse* pclGardee = (bEchange ? pDroite : pGauche).get();
        COpAnalyse* pclLue = (bEchange ? pGauche : pDroite).get();
        const uint64_t qwLue = pclLue->qwGetTables();
        const uint64_t qwOn = pclOn->qwGetTables();
        const uint64_t qwOnLue = qwOn & qwLue;
        if (qwOnLue == 0 || (qwOnLue & (qwOnLue - 1)) != 0 || (qwOnLue & qwTablesOptionnellesFrom(pclInterne)) ||
            (qwOn & ~(qwLue | pclGardee->qwGetTables())))
            return nullptr;
        return pclNoeudCle(pclOn, e == eJOINTURE_INTERNE ? 0 : 3, bEchange ? pDroite : pGauche,
                           bEchange ? pGauche : pDroite);
    }

    // Whether the condition reads, of a side, exactly one table that no
    // outer join within that side (pclCote, null for a table) completes
    // with NULLs, and no FROM sub-query (whose result is one access).
    bool bUneTableLue(uint64_t qwOn, const COpAnalyse* pclNoeud, const CJointureParser* pclCote) const {
        const uint64_t qwLue = qwOn & pclNoeud->qwGetTables();
        if (qwLue == 0 || (qwLue & (qwLue - 1)) != 0 || (qwLue & qwTablesOptionnellesFrom(pclCote))) return false;
        for (int i = 0; i < 64; ++i) {
            if (!(pclNoeud->qwGetTables() & qwBit(i))) continue;
            const CInfoFrom* pclFrom = pclRequete->vpclGetTable(i);
            if (!pclFrom || pclFrom->bEstSousRequete()) return false;
        }
        return true;
    }

    // A FULL join whose condition reads one table of each side as above:
    // the union of the left join that reads the right table by it and of
    // the right rows that match nothing, read over copies of both sides
    // that read the left table by it; null (the sides left as they are)
    // otherwise.
    COpAnalyse* xpclCompleteCle(const CJointureParser* pcl, std::unique_ptr<COpAnalyse>& pGauche,
                                std::unique_ptr<COpAnalyse>& pDroite) {
        COpExpression* pclOn = pcl->pclGetCondition();
        if (!pclOn || pcl->eGetOption() != eJOINTURE_COMPLETE) return nullptr;
        const uint64_t qwOn = pclOn->qwGetTables();
        if (!bUneTableLue(qwOn, pGauche.get(), pcl->pclGetGauche()) ||
            !bUneTableLue(qwOn, pDroite.get(), pcl->pclGetDroite()) ||
            (qwOn & ~(pGauche->qwGetTables() | pDroite->qwGetTables())))
            return nullptr;
        // The second half over sides of its own, the right one outside.
        std::unique_ptr<COpAnalyse> pDroite2(xpclCote(pcl, false));
        std::unique_ptr<COpAnalyse> pGauche2(xpclCote(pcl, true));
        std::unique_ptr<COpAnalyse> pGaucheJointe(pclNoeudCle(pclOn, 3, pGauche, pDroite));
        std::unique_ptr<COpAnalyse> pSeules(pclNoeudCle(pclOn, 5, pDroite2, pGauche2));
        auto* pclUnion = new CUnionFrom(pclRequete);
        pclUnion->SetOperande(0, pGaucheJointe.release());
        pclUnion->SetOperande(1, pSeules.release());
        pclUnion->AjouteTable(pclUnion->GetOperande(0));
        pclUnion->AjouteTable(pclUnion->GetOperande(1));
        return pclUnion;
    }

    // A join reading the right side by a copy of the condition, over both
    // sides (which become the node's, also when it fails).
    CJointureCle* pclNoeudCle(COpExpression* pclOn, int eGenre, std::unique_ptr<COpAnalyse>& pGauche,
                              std::unique_ptr<COpAnalyse>& pDroite) {
        COpExpression* pclCopie = pclOn->Duplique(0, 0);
        pclCopie->AddRef();
        CJointureCle* pclNoeud = nullptr;
        try {
            pclNoeud = new CJointureCle(pclCopie, pclRequete, eGenre);
        } catch (...) {
            pclCopie->dwRelease();
            throw;
        }
        pclCopie->dwRelease();
        pclNoeud->SetOperande(0, pGauche.release());
        pclNoeud->SetOperande(1, pDroite.release());
        pclNoeud->AjouteTable(pclNoeud->GetOperande(0));
        pclNoeud->AjouteTable(pclNoeud->GetOperande(1));
        return pclNoeud;
    }

    // The condition becomes part of the join's filter.
    void Filtre(CCartesien* pclNoeud, COpExpression* pcl) {
        clFiltres.tab().reserve(clFiltres.tab().size() + 1);
        auto* pclCondition = new CCondition(pcl, 0);
        pclCondition->AddRef();
        clFiltres.tab().push_back({pclNoeud, nullptr, pclCondition});
    }
};

}  // namespace

void CRequeteSelect::AnalyseOldOptimizer() {
    if (m_pclArbre && m_pfnLibereArbre) m_pfnLibereArbre(m_pclArbre);
    m_pclArbre = nullptr;
    m_pfnLibereArbre = LibereArbre;
    COpExpression* pclWhere = pclGetWhere();
    if (!pclWhere) return;
    m_pclArbre = pclWhere->Analyse();
}

void CRequeteSelect::_xCreateFilterSelection(CSelection* pclSelection, ITableManager* piGestionnaire,
                                             CCorrecteurSqlNQExec* pclCorrecteur, CTString* psCle,
                                             CTString* psCleParcours) {
    const int bRecherche = vbIsModeSearchOptimKVREQ() ? 1 : 0;
    IDataAccess* piAcces = pclSelection->pclCreeDataAccess(piGestionnaire, pclCorrecteur, bRecherche);
    if (!piAcces) xThrowErrorSQL(7, 7, SQLERR_REQUETE, pszGetNomRequete(), L"");
    // The own condition reads the selection's access.
    if (CCondition* pclCondition = pclSelection->pclGetCondition()) pclCondition->xSetDataAccess(piAcces, 1, 0);
    const bool bJointure = !pclSelection->tabGetJointure().empty();
    pclSelection->xAjouteConditionDansTableau();
    const std::vector<CConditionSimple*>& tab = pclSelection->tabGetJointureFusion();
    if (tab.empty()) {
        *psCleParcours = bVide(psCle) ? CTString(L"") : *psCle;
        piAcces->xSetQueryParseKey(bVide(psCle) ? nullptr : psCle->pszGet(), static_cast<_eHORDER>(ORDRE_CROISSANT));
        return;
    }
    const int nTable = pclSelection->nGetNumTable();
    CInfoFrom* pclFrom = vpclGetTable(nTable);
    CTableHints* pclHints = pclFrom ? pclFrom->pclGetHints() : nullptr;
    // A filter over the conditions, handed to the access by pfnPose (the
    // access keeps its own reference).
    auto Pose = [&](const std::vector<CConditionSimple*>& tabConditions, int bEvaluation, auto pfnPose) {
        auto* pclFiltre = new CFilter(piGestionnaire, pclHints);
        pclFiltre->AddRef();
        try {
            pclFiltre->xInit(ptabConditions(tabConditions), piAcces, bEvaluation, psCle, pclGetSearchOptimContext());
            pfnPose(pclFiltre);
        } catch (...) {
            pclFiltre->dwRelease();
            throw;
        }
        pclFiltre->dwRelease();
    };
    Pose(tab, bJointure ? 1 : 0, [&](CFilter* pclFiltre) {
        const wchar_t* psz = pclFiltre->pszGetParseKey();
        *psCleParcours = CTString(psz ? psz : L"");
        piAcces->vxSetFilter(pclFiltre, 1, 1);
    });
    if (vbIsModeSearchOptimKVREQ()) return;
    // The engine's own filters of a joined table: the join conditions
    // alone, the table's own condition alone, the left-join conditions.
    if (bJointure)
        Pose(pclSelection->tabGetJointure(), 1,
             [&](CFilter* pclFiltre) { piAcces->xSetFilterJointureUniquement_OldQueryOptimizer(pclFiltre); });
    if (bJointure && pclSelection->pclGetCondition())
        Pose(std::vector<CConditionSimple*>{pclSelection->pclGetCondition()}, 0,
             [&](CFilter* pclFiltre) { piAcces->xSetFilterJointureSelectionSeule_OldQueryOptimizer(pclFiltre); });
    if (!pclSelection->tabGetJointureLeft().empty())
        Pose(pclSelection->tabGetJointureLeft(), 1,
             [&](CFilter* pclFiltre) { piAcces->xSetFilterLeft_OldQueryOptimizer(pclFiltre); });
}

void CRequeteSelect::_xCreateFilter(COpAnalyse* pclNoeud, ITableManager* piGestionnaire,
                                    CCorrecteurSqlNQExec* pclCorrecteur, CTString* psCle, CTString* psCleParcours) {
    if (!pclNoeud) return;
    if (auto* s = dynamic_cast<CSelection*>(pclNoeud)) {
        _xCreateFilterSelection(s, piGestionnaire, pclCorrecteur, psCle, psCleParcours);
        return;
    }
    if (auto* b = dynamic_cast<COpBinaire*>(pclNoeud)) {
        _xCreateFilter(b->GetOperande(0), piGestionnaire, pclCorrecteur, psCle, psCleParcours);
        _xCreateFilter(b->GetOperande(1), piGestionnaire, pclCorrecteur, psCle, psCleParcours);
    }
}

bool CRequeteSelect::bOptimise_OldOptimizer(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                                            CTString* psCle) {
    if (bJointuresDepuisFrom() && !tabGetJointures().empty()) return _xbOptimiseDepuisFrom(piGestionnaire, pclCorrecteur);
    if (!m_pclArbre) return false;
    SPasseOptimisationAncienne clPasse(this);
    // A union of branches the implicit UNION split left: read as one tree,
    // the conjuncts that make the union tested on the joined rows.
    CConditionsApres clSurLignes;
    if (dynamic_cast<CNUnion*>(m_pclArbre)) {
        std::vector<COpExpression*> tab;
        COpAnalyse* pclArbre = nullptr;
        try {
            pclArbre = pclArbreSansUnion(pclGetWhere(), this, tab);
            clSurLignes.tab().reserve(tab.size());
            for (COpExpression*& pcl : tab) {
                auto* pclCondition = new CCondition(pcl, 0);
                pclCondition->AddRef();
                pcl->dwRelease();
                pcl = nullptr;
                clSurLignes.tab().push_back({nullptr, nullptr, pclCondition});
            }
        } catch (...) {
            for (COpExpression* pcl : tab)
                if (pcl) pcl->dwRelease();
            delete pclArbre;
            throw;
        }
        if (m_pfnLibereArbre) m_pfnLibereArbre(m_pclArbre);
        m_pclArbre = pclArbre;
        m_pfnLibereArbre = LibereArbre;
    }
    COpAnalyse* pclDecoupe = m_pclArbre->DecoupeJointure(piGestionnaire, pclCorrecteur, pclGetSearchOptimContext());
    // The tree is read only decomposed.
    if (!pclDecoupe) xThrowErrorSQL(7, 9, SQLERR_NON_DISPONIBLE);
    if (m_pfnLibereArbre) m_pfnLibereArbre(m_pclArbre);
    m_pclArbre = nullptr;
    m_pfnLibereArbre = LibereArbre;
    std::unique_ptr<COpAnalyse> pArbre(pclDecoupe);
    pArbre.reset(pArbre.release()->CompleteTable());
    // What this tree cannot read is refused rather than read without its
    // conditions.
    if (bJointureExterneSansFormeWhere() || !bArbreLisible(pArbre.get())) xThrowErrorSQL(7, 8, SQLERR_NON_DISPONIBLE);
    const uint64_t qwOptionnelles = qwTablesOptionnellesArbre(pArbre.get());
    pArbre.reset(pclAvanceCoteGarde(pArbre.release(), qwOptionnelles));
    if (!bDeplaceConditionsCoteGarde(pArbre.get(), qwOptionnelles, nullptr)) xThrowErrorSQL(7, 8, SQLERR_NON_DISPONIBLE);
    CConditionsApres clApres;
    if (!bConditionsApres(pArbre.get(), clApres)) xThrowErrorSQL(7, 8, SQLERR_NON_DISPONIBLE);
    if (!clSurLignes.tab().empty()) {
        // Tested by the top join or product on every row it makes, with the
        // conditions it tests already.
        auto* pclRacine = dynamic_cast<CCartesien*>(pArbre.get());
        auto* pclRacineJointure = dynamic_cast<CJointure*>(pclRacine);
        // A join that keeps both sides already gives its filter the pairing.
        if (!pclRacine || (pclRacineJointure && pclRacineJointure->pclGetCondition() &&
                           pclRacineJointure->eGetOptionJointure() == 1))
            xThrowErrorSQL(7, 8, SQLERR_NON_DISPONIBLE);
        clApres.tab().reserve(clApres.tab().size() + clSurLignes.tab().size());
        for (SConditionApres& c : clSurLignes.tab()) {
            c.pclJointure = pclRacine;
            clApres.tab().push_back(c);
            c.pclCondition->AddRef();
        }
    }
    pclDescenteJointure(pArbre.get(), piGestionnaire, pclCorrecteur, vbIsModeSearchOptimKVREQ() ? 1 : 0, nullptr);
    CTString sCle(bVide(psCle) ? L"" : psCle->pszGet());
    CTString sCleParcours(L"");
    _xCreateFilter(pArbre.get(), piGestionnaire, pclCorrecteur, &sCle, &sCleParcours);
    PoseConditionsApres(clApres.tab(), piGestionnaire, pclCorrecteur, vbIsModeSearchOptimKVREQ() ? 1 : 0);
    m_pclArbre = pArbre.release();
    if (psCle) *psCle = sCle;
    return !bVide(psCle) && !bVide(&sCleParcours) && ::wcscasecmp(psCle->pszGet(), sCleParcours.pszGet()) == 0;
}

bool CRequeteSelect::_xbOptimiseDepuisFrom(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur) {
    SPasseOptimisationAncienne clPasse(this);
    const std::vector<CJointureParser*> tabRacines = tabGetJointures();
    CConditionsApres clFiltres;
    SArbreFrom a{this, 0, {}, clFiltres};
    for (CJointureParser* pcl : tabRacines) a.qwOptionnelles |= qwTablesOptionnellesFrom(pcl);
    {
        std::vector<COpExpression*> tab;
        ConjointsAncienOptimiseur(pclGetWhere(), tab);
        a.tabParties.reserve(tab.size());
        for (COpExpression* pcl : tab) {
            pcl->AddRef();
            a.tabParties.push_back(pcl);
        }
    }
    // The join trees, then the FROM items no join names, side by side.
    std::unique_ptr<COpAnalyse> pArbre;
    uint64_t qwCouvertes = 0;
    for (CJointureParser* pcl : tabRacines) {
        qwCouvertes |= pcl->nGetTables();
        COpAnalyse* pclArbre = a.xpclJointure(pcl);
        pArbre.reset(pArbre ? a.xpclNoeud(pArbre.release(), pclArbre, 0, true) : pclArbre);
    }
    for (int i = 0; i < vnGetNbTable() && i < 64; ++i)
        if (!(qwCouvertes & qwBit(i))) pArbre.reset(a.xpclNoeud(pArbre.release(), a.xpclFeuille(i), 0, true));
    // The other WHERE parts are tested on every row of the whole FROM: by
    // the filter of an inner join or product at the top, or, over a full or
    // right join (whose filter is its pairing), by a record filter of its
    // rows.
    std::vector<COpExpression*> tabLignes;
    for (COpExpression* pcl : a.tabParties)
        if (pcl) tabLignes.push_back(pcl);
    auto* pclRacine = dynamic_cast<CCartesien*>(pArbre.get());
    auto* pclRacineFrom = dynamic_cast<CJointureFrom*>(pclRacine);
    const bool bAppariement =
        (pclRacineFrom && pclRacineFrom->eGetOptionJointure() != 0) || dynamic_cast<CUnionFrom*>(pArbre.get());
    if (!pclRacine && !bAppariement) xThrowErrorSQL(7, 11, SQLERR_NON_DISPONIBLE);
    if (!bAppariement)
        for (COpExpression* pcl : tabLignes) a.Filtre(pclRacine, pcl);
    const int bRecherche = vbIsModeSearchOptimKVREQ() ? 1 : 0;
    // The conditions of the joins that read a table by it go to that
    // table's selection, with the entries that rebuild its filter.
    pclDescenteJointure(pArbre.get(), piGestionnaire, pclCorrecteur, bRecherche, nullptr);
    IDataAccess* piRacine = pArbre->pclCreeDataAccess(piGestionnaire, pclCorrecteur, bRecherche);
    if (!piRacine) xThrowErrorSQL(7, 11, SQLERR_NON_DISPONIBLE);
    CTString sCle(L"");
    CTString sCleParcours(L"");
    _xCreateFilter(pArbre.get(), piGestionnaire, pclCorrecteur, &sCle, &sCleParcours);
    PoseConditionsApres(clFiltres.tab(), piGestionnaire, pclCorrecteur, bRecherche);
    if (bAppariement && !tabLignes.empty()) {
        COpExpression* pclEt = nullptr;  // one reference
        CCondition* pclCondition = nullptr;
        CFilter* pclFiltre = nullptr;
        try {
            pclEt = pclConjonctionCopies(tabLignes, 1);
            pclCondition = new CCondition(pclEt, 0);
            pclCondition->AddRef();
            pclCondition->xSetDataAccess(piRacine, 1, 0);
            pclFiltre = new CFilter(piGestionnaire, static_cast<CTableHints*>(nullptr));
            pclFiltre->AddRef();
            pclFiltre->xInit(ptabConditions({pclCondition}), piRacine, 0, &sCle, pclGetSearchOptimContext());
            piRacine->vxSetFilter(pclFiltre, 1, 1);
        } catch (...) {
            if (pclFiltre) pclFiltre->dwRelease();
            if (pclCondition) pclCondition->dwRelease();
            if (pclEt) pclEt->dwRelease();
            throw;
        }
        pclFiltre->dwRelease();
        pclCondition->dwRelease();
        pclEt->dwRelease();
    }
    if (m_pclArbre && m_pfnLibereArbre) m_pfnLibereArbre(m_pclArbre);
    m_pclArbre = pArbre.release();
    m_pfnLibereArbre = LibereArbre;
    return false;
}

void CRequeteSelect::SetRequeteExpression() {
    ICommandeForOp* pi = this;
    if (COpExpression* pcl = pclGetWhere()) pcl->SetRequete(pi);
    if (COpExpression* pcl = pclGetWhereSansJointure()) pcl->SetRequete(pi);
    if (COpExpression* pcl = pclGetHaving()) pcl->SetRequete(pi);
}

namespace {

// A copy of an expression, with one reference.
COpExpression* pclCopie(COpExpression* pcl) {
    if (!pcl) return nullptr;
    COpExpression* p = pcl->Duplique(0, 0);
    p->AddRef();
    return p;
}

COpExpression* pclConditionSelection(const CSelection* s) {
    CCondition* pcl = s ? s->pclGetCondition() : nullptr;
    return pcl ? pclCopie(pcl->pclGetExpression()) : nullptr;
}

// The condition of a branch of the union, with one reference: a selection's
// own; for a product, its selections' conditions AND-ed left to right, then
// each join condition put in front. *pbLisible false for another node.
COpExpression* pclConditionBranche(COpAnalyse* p, ICommandeForOp* piRequete, bool* pbLisible) {
    if (auto* s = dynamic_cast<CSelection*>(p)) return pclConditionSelection(s);
    auto* n = dynamic_cast<CNCartesien*>(p);
    if (!n) {
        *pbLisible = false;
        return nullptr;
    }
    COpExpression* pclResultat = nullptr;
    try {
        for (int i = 0; i < n->nGetNbOperande(); ++i) {
            COpAnalyse* pclOperande = n->GetOperande(i);
            if (!pclOperande) continue;
            auto* s = dynamic_cast<CSelection*>(pclOperande);
            if (!s) {
                *pbLisible = false;
                break;
            }
            pclResultat = pclConjonction(pclResultat, pclConditionSelection(s), piRequete);
        }
        for (int i = 0; *pbLisible && i < n->nGetNbJointure(); ++i)
            pclResultat = pclConjonction(pclCopie(n->pclGetJointure(i)), pclResultat, piRequete);
    } catch (...) {
        if (pclResultat) pclResultat->dwRelease();
        throw;
    }
    return pclResultat;
}

}  // namespace

int CRequeteSelect::xbDecoupeUnionImplicite() {
    auto* pclUnion = dynamic_cast<CNUnion*>(m_pclArbre);
    if (!pclUnion || pclUnion->nGetNbOperande() < 2 || !bOldQueryOptimizer() || bUnionImplicite() ||
        !m_tabUnion.empty() || !m_tabAgregats.empty() || nGetNbRubriqueGroupe() > 0 || pclGetHaving() ||
        ePartiel() != eSELECTPARTIEL_AUCUN || !m_tabOpSousRequetes.empty() || nGetCorrelation() != 0 ||
        bJointuresDepuisFrom())
        return 0;
    // The branches' conditions, all built before the statement changes.
    std::vector<COpExpression*> tabConditions;
    auto Libere = [&]() {
        for (COpExpression* pcl : tabConditions)
            if (pcl) pcl->dwRelease();
        tabConditions.clear();
    };
    bool bLisible = true;
    try {
        for (int i = 0; i < pclUnion->nGetNbOperande() && bLisible; ++i)
            tabConditions.push_back(pclConditionBranche(pclUnion->GetOperande(i), this, &bLisible));
    } catch (...) {
        Libere();
        throw;
    }
    if (!bLisible) {
        Libere();
        return 0;
    }
    try {
        for (size_t i = 1; i < tabConditions.size(); ++i) {
            CRequeteSelect* pclPartie = xpclDuplique();
            // The statement's part list holds the duplicate's reference.
            m_tabUnion.push_back(pclPartie);
            pclPartie->SetClauseWhere(tabConditions[i]);
            pclPartie->SetRequeteExpression();
            pclPartie->SetFlag(FLAG_UNION_IMPLICITE, true);
        }
        SetClauseWhere(tabConditions[0]);
        SetRequeteExpression();
    } catch (...) {
        Libere();
        throw;
    }
    Libere();
    m_bUnionAll = 0;
    m_nPartiesDistinctes = static_cast<int32_t>(m_tabUnion.size());
    SetFlag(FLAG_UNION_IMPLICITE, true);
    // The tree of the whole condition is read no more.
    if (m_pclArbre && m_pfnLibereArbre) m_pfnLibereArbre(m_pclArbre);
    m_pclArbre = nullptr;
    return 1;
}
