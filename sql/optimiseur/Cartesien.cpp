/*
 * Builds and copies the plan nodes for the product of two inputs and for the join that adds a
 * condition to it. Data access creation goes down through both operands, combines their results
 * through the table manager, and is kept in m_piDataAccess so that a later call returns the same
 * object. The join reads its kind from the (+) marks of its condition, where the order of the
 * columns matters, so the code that swaps sides also turns the comparisons round. Side searches
 * compare names through the selections' data accesses, so these must exist first. Nodes count
 * references on their conditions and data access, but the joined selection is only borrowed.
 */
#include "sql/optimiseur/Cartesien.h"

#include <cwchar>
#include <string>
#include <utility>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "base/containers/HashTableBounce.h"
#include "base/containers/Tableau.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/filter/Condition.h"
#include "sql/module/ErreurSQL.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/optimiseur/OutilsOptimiseur.h"
#include "sql/optimiseur/Selection.h"

namespace {

// The node in the copy that stands where pclCherche stands in the source.
COpAnalyse* pclHomologue(const COpAnalyse* pclSource, COpAnalyse* pclCopie, const COpAnalyse* pclCherche) {
    // Both trees are walked in step, so the copy must have the shape of the source. A null
    // pclCherche gives null, since a null source node is refused before the comparison.
    if (!pclSource || !pclCopie) return nullptr;
    if (pclSource == pclCherche) return pclCopie;
    auto* ps = dynamic_cast<const COpBinaire*>(pclSource);
    auto* pc = dynamic_cast<COpBinaire*>(pclCopie);
    if (!ps || !pc) return nullptr;
    for (int i = 0; i < 2; ++i)
        if (COpAnalyse* p = pclHomologue(ps->GetOperande(i), pc->GetOperande(i), pclCherche)) return p;
    return nullptr;
}

// The columns of a condition, depth first, in order.
void Colonnes(const COpExpression* pcl, CTTableau<const COpExpression*>* ptab) {
    if (pcl) pcl->GetColonneList(ptab);
}

// Gives null for a null node or one that is not a column; sTable accepts that null and returns an
// empty name.
const CColonne* pclColonne(const COpExpression* pcl) {
    auto* p = dynamic_cast<const COpColonne*>(pcl);
    return p ? p->pclGetColonne() : nullptr;
}

// A table name as a column record writes it, in a 257-character buffer.
std::wstring sTable(const CColonne* pcl) {
    std::wstring s = pcl && pcl->pszGetAlias() ? pcl->pszGetAlias() : L"";
    if (s.size() > 256) s.resize(256);
    return s;
}

// Whether the condition reads columns and all of them are written with (+).
bool bToutesMarquees(const COpExpression* pcl) {
    CTTableau<const COpExpression*> tab;
    Colonnes(pcl, &tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        const CColonne* p = pclColonne(tab[i]);
        // One unmarked column is enough to refuse, and so is a listed node that is not a
        // COpColonne.
        if (!p || !p->bFlag(CColonne::FLAG_JOINTURE_EXTERNE)) return false;
    }
    // A condition without columns, such as a comparison of constants, does not count as marked.
    return tab.nGetNbElement() > 0;
}

// What one condition says about the join: its kind, and the tables of its first and last columns
// in reading order. Both names stay empty when fewer than two columns are read.
struct SOption {
    // 0 when neither end column has (+), 1 when both have it, 2 for the first only, 3 for the last
    // only. So a.x(+) = b.y gives 2 and a.x = b.y(+) gives 3.
    int eJointure;
    std::wstring sPremiere, sDerniere;
};

// Works out the kind from the leaves upwards: a comparison looks at its first and last columns,
// and an AND or OR merges the results of its two operands. The merged result keeps the table names
// of the first operand, which is the order that 2 and 3 refer to.
SOption stOption(COpExpression* pcl) {
    if (pcl && (pcl->eGetOp() == OPAND || pcl->eGetOp() == OPOR) && pcl->pclGetOperande1() &&
        pcl->pclGetOperande2()) {
        SOption a = stOption(pcl->pclGetOperande1());
        SOption b = stOption(pcl->pclGetOperande2());
        // A part of an AND on one table written with (+) (a left join's ON
        // part on its kept side, handed to the join) leaves the kind to the
        // other part.
        if (pcl->eGetOp() == OPAND) {
            // Example: in a.x = b.y(+) AND b.z(+) > 5 the second part has one column, marked, so
            // the result is the 3 of the first part. Without the mark on b.z the second part
            // counts as 0 and the whole becomes 0.
            const auto bCoteGarde = [&](COpExpression* pclPartie, const SOption& o) {
                return (o.sPremiere.empty() || optimiseur::bMemeNom(o.sPremiere.c_str(), o.sDerniere.c_str())) &&
                       bToutesMarquees(pclPartie);
            };
            if (bCoteGarde(pcl->pclGetOperande2(), b)) return a;
            if (bCoteGarde(pcl->pclGetOperande1(), a)) return b;
        }
        // The second operand written with its tables in the opposite order
        // marks the opposite side.
        if (!b.sPremiere.empty() && optimiseur::bMemeNom(b.sPremiere.c_str(), a.sDerniere.c_str()) &&
            optimiseur::bMemeNom(b.sDerniere.c_str(), a.sPremiere.c_str()) &&
            !optimiseur::bMemeNom(a.sPremiere.c_str(), a.sDerniere.c_str())) {
            // Example: a.x = b.y(+) AND b.z(+) = a.w gives 3 and 2. The second part names b then
            // a, so its 2 becomes 3 and both agree. The test that the two tables of the first part
            // differ keeps a comparison within one table from being flipped.
            if (b.eJointure == 2) b.eJointure = 3;
            else if (b.eJointure == 3) b.eJointure = 2;
        }
        SOption r = a;
        // Merging rules once the sides are aligned: equal kinds stay, 0 wins over everything, 1
        // yields to the other kind, and 2 against 3 is an error because the two parts mark
        // opposite tables.
        if (a.eJointure == b.eJointure) return r;
        if (a.eJointure == 0 || b.eJointure == 0) r.eJointure = 0;
        else if (a.eJointure == 1) r.eJointure = b.eJointure;
        else if (b.eJointure == 1) r.eJointure = a.eJointure;
        else xThrowErrorSQL(15, 1, SQLERR_JOINTURE_EXTERNE);
        return r;
    }
    SOption r{0, {}, {}};
    CTTableau<const COpExpression*> tab;
    Colonnes(pcl, &tab);
    // A comparison with a single column cannot tell two sides apart, so it stays at 0 with empty
    // names even if that column is marked.
    if (tab.nGetNbElement() < 2) return r;
    const CColonne* pclPremiere = pclColonne(tab[0]);
    const CColonne* pclDerniere = pclColonne(tab[tab.nGetNbElement() - 1]);
    r.sPremiere = sTable(pclPremiere);
    r.sDerniere = sTable(pclDerniere);
    const bool b1 = pclPremiere && pclPremiere->bFlag(CColonne::FLAG_JOINTURE_EXTERNE);
    const bool b2 = pclDerniere && pclDerniere->bFlag(CColonne::FLAG_JOINTURE_EXTERNE);
    r.eJointure = b1 && b2 ? 1 : b1 ? 2 : b2 ? 3 : 0;
    return r;
}

}  // namespace

// ---- Product ----

CCartesien::~CCartesien() {
    if (m_piDataAccess) m_piDataAccess->dwRelease();
    // No null test is needed here, because xAjouteConditionLignes refuses null before storing.
    for (COpExpression* pcl : m_tabConditionsLignes) pcl->dwRelease();
}

// Stores a counted duplicate, so the caller keeps its own expression and later changes to it do
// not reach this node.
void CCartesien::xAjouteConditionLignes(COpExpression* pcl) {
    if (!pcl) return;
    // Room is made before the duplicate exists, so push_back has nothing left to allocate and the
    // new reference cannot be lost to an exception.
    m_tabConditionsLignes.reserve(m_tabConditionsLignes.size() + 1);
    COpExpression* pclCopie = pcl->Duplique(0, 0);
    pclCopie->AddRef();
    m_tabConditionsLignes.push_back(pclCopie);
}

void CCartesien::_DupliqueConditionsLignes(CCartesien* pclCopie) const {
    for (COpExpression* pcl : m_tabConditionsLignes) pclCopie->xAjouteConditionLignes(pcl);
}

// Shared by the product and the join; bJointure only chooses which creation call of the manager
// receives the two sides. The local references hold both sides during that call and are dropped on
// success and on failure alike.
IDataAccess* CCartesien::_xpclCreeDataAccess(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                                             int nFlag, bool bJointure) {
    if (m_piDataAccess) return m_piDataAccess;
    // Created outside the try: if the left side throws, there is no reference to give back yet.
    IDataAccess* piGauche = m_pclGauche->pclCreeDataAccess(piGestionnaire, pclCorrecteur, nFlag);
    if (piGauche) piGauche->AddRef();
    IDataAccess* piDroite = nullptr;
    IDataAccess* pi = nullptr;
    try {
        piDroite = m_pclDroite->pclCreeDataAccess(piGestionnaire, pclCorrecteur, nFlag);
        if (piDroite) piDroite->AddRef();
        pi = bJointure ? piGestionnaire->vpiCreeJointure_OldQueryOptimizer(this, piGauche, piDroite)
                       : piGestionnaire->vpiCreeProduit(this, piGauche, piDroite);
        // A null result takes the same way out as an exception, so both sides are released and
        // m_piDataAccess stays null.
        if (!pi) xThrowErrorSQL(5, 7, SQLERR_REQUETE, L"", L"");
    } catch (...) {
        if (piDroite) piDroite->dwRelease();
        if (piGauche) piGauche->dwRelease();
        throw;
    }
    // Stored without an AddRef; the destructor gives this reference back.
    m_piDataAccess = pi;
    if (piDroite) piDroite->dwRelease();
    if (piGauche) piGauche->dwRelease();
    return pi;
}

IDataAccess* CCartesien::pclCreeDataAccess(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                                           int nFlag) {
    return _xpclCreeDataAccess(piGestionnaire, pclCorrecteur, nFlag, false);
}

COpAnalyse* CCartesien::Duplique() const {
    auto* pcl = new CCartesien(pclGetRequete());
    pcl->m_bJointure = m_bJointure;
    COpBinaire::DuplicationVers(pcl);
    _DupliqueConditionsLignes(pcl);
    return pcl;
}

void CCartesien::vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions) {
    COpBinaire::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    if (auto* pcl = dynamic_cast<CCartesien*>(pclSource)) m_bJointure = pcl->m_bJointure;
}

COpAnalyse* CCartesien::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                         unsigned nOptions) {
    return optimiseur::pclNouvelleCopie(new CCartesien(nullptr), this, pclContexte, pclTable, piInfo, nOptions);
}

// ---- Join ----

CJointure::CJointure(COpExpression* pclCondition, ICommandeForOp* piRequete) : CCartesien(piRequete) {
    // Set even without a condition, so a join with none still differs from a plain product.
    m_bJointure = 1;
    if (!pclCondition) return;
    AjouteColonne(pclCondition);
    m_pclCondition = new CCondition(pclCondition, 1);
    m_pclCondition->AddRef();
}

// ANDs a duplicate of the expression to the present condition, or makes it the condition if there
// is none. Call it before pclCreeDataAccess: the new CCondition gets no data access here, and
// pclCreeDataAccess returns early once it has created one.
void CJointure::xAjouteCondition(COpExpression* pcl) {
    if (!pcl) return;
    COpExpression* pclCopie = pcl->Duplique(0, 0);
    pclCopie->AddRef();
    COpExpression* pclEt = nullptr;
    try {
        if (m_pclCondition) {
            COpExpression* pclAvant = m_pclCondition->pclGetExpression();
            pclEt = new COpExpression(OPAND, pclAvant, pclCopie, pclGetRequete());
            pclEt->AddRef();
            pclEt->AjouteTableColonne(pclAvant);
            pclEt->AjouteTableColonne(pclCopie);
        } else {
            pclEt = pclCopie;
            // The second reference on the same object balances the two releases at the end, which
            // treat pclEt and pclCopie as separate.
            pclEt->AddRef();
        }
        auto* pclCondition = new CCondition(pclEt, 1);
        pclCondition->AddRef();
        // The old condition goes only once its replacement is complete, so a failure while
        // building leaves the join as it was.
        if (m_pclCondition) m_pclCondition->dwRelease();
        m_pclCondition = pclCondition;
        AjouteTableColonne(pclCopie);
    } catch (...) {
        if (pclEt) pclEt->dwRelease();
        pclCopie->dwRelease();
        throw;
    }
    pclEt->dwRelease();
    pclCopie->dwRelease();
}

CJointure::~CJointure() {
    if (m_pclCondition) m_pclCondition->dwRelease();
    if (m_pclAuxiliaire) m_pclAuxiliaire->dwRelease();
}

void CJointure::SetAuxiliaire(CKVUnknown* pcl) {
    // AddRef comes before the release so that setting the object already held does not destroy it.
    // Null just clears the field.
    if (pcl) pcl->AddRef();
    if (m_pclAuxiliaire) m_pclAuxiliaire->dwRelease();
    m_pclAuxiliaire = pcl;
}

IDataAccess* CJointure::pclCreeDataAccess(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                                          int nFlag) {
    // This early return also keeps the condition from being bound to the data access a second
    // time.
    if (m_piDataAccess) return m_piDataAccess;
    IDataAccess* pi = _xpclCreeDataAccess(piGestionnaire, pclCorrecteur, nFlag, true);
    if (m_pclCondition) m_pclCondition->xSetDataAccess(pi, 0, 1);
    return pi;
}

int CJointure::eGetOptionJointure() {
    return m_pclCondition ? stOption(m_pclCondition->pclGetExpression()).eJointure : 0;
}

// Tries the selections directly under this join before going down into nested joins. Pass 0
// compares the alias in the query, the other pass the table's own name; a selection without a data
// access never matches.
bool CJointure::__bRecherche(const wchar_t* pszTable, int nPasse, int* pnCote) const {
    auto bSelection = [&](const COpAnalyse* p) {
        auto* s = dynamic_cast<const CSelection*>(p);
        if (!s || !s->piGetDataAccess()) return false;
        IDataAccess* pi = s->piGetDataAccess();
        return optimiseur::bMemeNom(nPasse == 0 ? pi->pszGetAliasNameInQuery() : pi->pszGetName(), pszTable);
    };
    if (bSelection(m_pclGauche)) return *pnCote = 0, true;
    if (bSelection(m_pclDroite)) return *pnCote = 1, true;
    int n = 0;
    // The side found inside the nested join is dropped: the caller needs the side of this join
    // under which the table lies.
    if (auto* j = dynamic_cast<const CJointure*>(m_pclGauche); j && j->__bRecherche(pszTable, nPasse, &n))
        return *pnCote = 0, true;
    if (auto* j = dynamic_cast<const CJointure*>(m_pclDroite); j && j->__bRecherche(pszTable, nPasse, &n))
        return *pnCote = 1, true;
    return false;
}

bool CJointure::_bRechercheSelectionSur(const wchar_t* pszTable, int* pnCote) const {
    // The whole tree is searched by alias before any real name is tried, so an alias wins over
    // another table whose real name is the same.
    return __bRecherche(pszTable, 0, pnCote) || __bRecherche(pszTable, 1, pnCote);
}

// Turns each comparison so that its first column belongs to the left input and its last to the
// right. With Client c on the left and Commande m on the right, m.IDClient = c.IDClient becomes
// c.IDClient = m.IDClient. AND and OR keep their own order; only the comparisons below them
// change.
void CJointure::__OrdonneConditionJointure(COpExpression* pclCondition) {
    if (!pclCondition) return;
    if (pclCondition->eGetOp() == OPAND || pclCondition->eGetOp() == OPOR) {
        __OrdonneConditionJointure(pclCondition->pclGetOperande1());
        __OrdonneConditionJointure(pclCondition->pclGetOperande2());
        return;
    }
    CTTableau<const COpExpression*> tab;
    Colonnes(pclCondition, &tab);
    if (tab.nGetNbElement() < 1) return;
    int nCote = -1;
    bool bEchange = false;
    if (_bRechercheSelectionSur(sTable(pclColonne(tab[0])).c_str(), &nCote)) {
        bEchange = nCote == 1;
    } else if (_bRechercheSelectionSur(sTable(pclColonne(tab[tab.nGetNbElement() - 1])).c_str(), &nCote)) {
        bEchange = nCote == 0;
    }
    // Only a comparison that reads the same once commuted is turned round.
    const int eCommute = COpExpression::eGetCommute(pclCondition->eGetOp());
    if (bEchange && eCommute >= 0) {
        pclCondition->SwapOperande12();
        pclCondition->SetOp(static_cast<eOPEXPRESSION>(eCommute));
    }
}

void CJointure::xAvecVue(ITableManager* piGestionnaire) {
    if (!m_pclCondition) return;
    const int eJointure = eGetOptionJointure();
    // Done before the columns are listed, because turning a comparison changes which column comes
    // first and which last.
    if (eJointure == 2 || eJointure == 3) __OrdonneConditionJointure(m_pclCondition->pclGetExpression());
    CTTableau<const COpExpression*> tab;
    Colonnes(m_pclCondition->pclGetExpression(), &tab);
    if (tab.nGetNbElement() < 2 || !piGestionnaire) return;
    const CColonne* pclPremiere = pclColonne(tab[0]);
    const CColonne* pclDerniere = pclColonne(tab[tab.nGetNbElement() - 1]);
    if (!pclPremiere || !pclDerniere) return;
    const std::wstring s1 = sTable(pclPremiere), s2 = sTable(pclDerniere);
    ILink* piLien = piGestionnaire->vpiGetLiaison(s1.c_str(), pclPremiere->pszGetNom(), s2.c_str(),
                                                  pclDerniere->pszGetNom());
    if (!piLien) return;
    // The link may be declared in either direction, so its source is compared with the first
    // column to choose which of the two maximum cardinalities applies. A maximum of 1 sets
    // m_bAvecVue; other values leave it as it was.
    const bool bSource = optimiseur::bMemeNom(piLien->pszGetTableSource(), s1.c_str()) &&
                         optimiseur::bMemeNom(piLien->pszGetRubriqueSource(), pclPremiere->pszGetNom());
    const int nValeur = bSource ? piLien->nGetCardinaliteMax1() : piLien->nGetCardinaliteMax2();
    if (nValeur == 1) m_bAvecVue = 1;
    piLien->vRelease();
}

// Swapping the inputs alone would leave the condition facing the wrong way. Example: with a left
// and b right, a.x(+) = b.y is kind 2; after the swap it is rewritten as b.y = a.x(+), and
// eGetOptionJointure, which recomputes the kind on each call, gives 3.
void CJointure::RetourneJointureDroite() {
    std::swap(m_pclGauche, m_pclDroite);
    if (m_pclCondition) __OrdonneConditionJointure(m_pclCondition->pclGetExpression());
}

void CJointure::SetSelectionJointure(CSelection* pclSelection, int nIndice) {
    // Borrowed: no reference is taken and the destructor releases none, so the selection must
    // outlive its use here.
    m_pclSelection = pclSelection;
    if (m_pclCondition && pclSelection) {
        m_pclCondition->SetDataAccessTerminal(pclSelection->piGetDataAccess());
        pclSelection->UpdateDataAccessTerminal(m_pclCondition);
    }
    m_nIndice = nIndice;
}

// Steps through the condition's items that belong to a data access other than the joined
// selection's. The caller starts nPosition at 0 and passes it back unchanged; the end is a null
// result with an index of -1.
IItemData* CJointure::pclGetItemDataEtranger(int* pnIndice, int& nPosition) const {
    IDataAccess* piSelection = m_pclSelection ? m_pclSelection->piGetDataAccess() : nullptr;
    const int n = m_pclCondition ? m_pclCondition->nGetNbItemData() : 0;
    for (; nPosition < n; ++nPosition) {
        IItemData* pi = m_pclCondition->piGetItemDataAt(nPosition);
        if (pi && pi->piGetDataAccess() != piSelection) {
            *pnIndice = m_pclCondition->nGetIndiceItemData(nPosition);
            // Moved past the item before returning, so the next call resumes after it. If items 1
            // and 2 of three are foreign, the calls return item 1, then item 2, then null.
            ++nPosition;
            return pi;
        }
    }
    *pnIndice = -1;
    return nullptr;
}

COpAnalyse* CJointure::Duplique() const {
    auto* pcl = static_cast<CJointure*>(optimiseur::pclNoeudSurCopie(
        m_pclCondition, pclGetRequete(), [](COpExpression* e, ICommandeForOp* r) -> COpAnalyse* {
            return new CJointure(e, r);
        }));
    pcl->m_bJointure = m_bJointure;
    pcl->m_nIndice = m_nIndice;
    pcl->m_bAvecVue = m_bAvecVue;
    COpBinaire::DuplicationVers(pcl);
    _DupliqueConditionsLignes(pcl);
    // The joined selection of the copy is the copy's node at the same place.
    pcl->m_pclSelection = static_cast<CSelection*>(pclHomologue(this, pcl, m_pclSelection));
    return pcl;
}

void CJointure::vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                              ICopyContextInfo* piInfo, unsigned nOptions) {
    CCartesien::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    auto* pcl = dynamic_cast<CJointure*>(pclSource);
    if (!pcl) return;
    try {
        m_nIndice = pcl->m_nIndice;
        m_bAvecVue = pcl->m_bAvecVue;
        if (pcl->m_pclCondition) {
            m_pclCondition = static_cast<CCondition*>(
                optimiseur::pclCopieCondition(pcl->m_pclCondition, pclContexte, pclTable, piInfo, nOptions));
            // The condition is counted because the destructor releases it; the selection copied
            // below is not, as it is only borrowed.
            if (m_pclCondition) m_pclCondition->AddRef();
        }
        if (pcl->m_pclSelection)
            m_pclSelection = static_cast<CSelection*>(
                COpAnalyse::s_pclCopie(pcl->m_pclSelection, pclContexte, pclTable, piInfo, nOptions));
    } catch (...) {
        // The copy keeps what it had.
    }
}

// Overridden so that the new node is a CJointure; the inherited method would create a plain
// CCartesien.
COpAnalyse* CJointure::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                        unsigned nOptions) {
    return optimiseur::pclNouvelleCopie(new CJointure(), this, pclContexte, pclTable, piInfo, nOptions);
}
