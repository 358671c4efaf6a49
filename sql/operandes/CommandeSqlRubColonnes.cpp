// The parts of the statement with columns that read column references: the
// SELECT items and list, the statement's lookups by SELECT item, a FROM
// item's SQL text, and the run-time checker's search for the table of an
// unqualified column.
#include <cwchar>

#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/requetes/ColonneAgregat.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/TableHints.h"
#include "sql/requetes/detail/NomsSansCasse.h"

using requetes_detail::bEgal;

namespace {

// The item name of a column: its name, each character that is no name
// character replaced by "_" when the whole name is not a valid one.
CXYString<wchar_t> sNomItem(const wchar_t* pszNom) {
    CXYString<wchar_t> s(pszNom ? pszNom : L"");
    // A valid name is kept unchanged; the character by character pass is for the others.
    if (CColonne::bNomValide(s.pszGet())) return s;
    CXYString<wchar_t> sNouveau;
    for (const wchar_t* p = s.pszGet(); p && *p; ++p) {
        const wchar_t sz[2] = {*p, 0};
        // A lone character is valid on its own when it could begin a name;
        // digits are valid after the first.
        const bool bValide = CColonne::bNomValide(sz) || (p != s.pszGet() && *p >= L'0' && *p <= L'9');
        // The position matters for digits: 2A2 becomes _A2, as the first 2 cannot begin a name
        // while the last one may stay.
        sNouveau.nConcat(bValide ? sz : L"_");
    }
    return sNouveau;
}

}  // namespace

// ---- SELECT items ----

CInfoSelect::CInfoSelect(int32_t eGenre, CColonne* pclColonne, COpExpression* pclExpression, const wchar_t* pszNom,
                         const CInfoToken* pclPosition, const CInfoToken* pclPositionAlias, int bInvisible)
    : CInfoRubrique(CLASSE_SELECT), m_eGenre(eGenre), m_pclColonne(pclColonne), m_pclExpression(pclExpression),
      m_sNom(pszNom ? pszNom : L""), m_bInvisible(bInvisible) {
    // Ownership differs between the two: the item takes over the column and deletes it later, but
    // holds just a counted reference on the expression, which others may share.
    if (m_pclExpression) m_pclExpression->AddRef();
    // Only the start and end of the position are carried over; a null position leaves the member
    // as it was initialised.
    if (pclPosition) m_clPosition = CInfoToken(pclPosition->m_nColonneDebut, pclPosition->m_nColonneFin);
    m_clPositionAlias.CopieSimple(pclPositionAlias);
}

CInfoSelect::~CInfoSelect() {
    delete m_pclColonne;
    if (m_pclExpression) m_pclExpression->dwRelease();
}

// The expression takes precedence over the column. An item with neither is valid.
bool CInfoSelect::bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete) {
    // An expression item: its expression's check (a literal has none).
    if (m_pclExpression) return m_pclExpression->eGetOp() == OPLIT || m_pclExpression->bVerifie(pclCorrecteur, 1);
    if (m_eGenre != eCOLONNE || !m_pclColonne) return true;
    // A lone * needs no check at all, while t.* needs just its table to exist, as there is no
    // column name to resolve.
    if (m_pclColonne->bFlag(CColonne::FLAG_ETOILE))
        return !*m_pclColonne->pszGetTable() || m_pclColonne->bVerifieTable(pclCorrecteur, pclRequete);
    return m_pclColonne->bVerifie(pclCorrecteur, pclRequete, 0, 0);
}

// An item without an expression passes here.
bool CInfoSelect::bVerifieGroupBy(CCorrecteurSql* pclCorrecteur) {
    return !m_pclExpression || m_pclExpression->vbVerifieGroupBy(pclCorrecteur);
}

// Appends the item's text to ps. When the expression or the column cannot write itself the answer
// is false and ps may hold a partial text, which the caller must not use.
bool CInfoSelect::vbGetSQL(CXYString<wchar_t>* ps, int bAlias, CGetSqlFlags clFlags) {
    bool bEtoile = false;
    if (m_pclExpression) {
        // The append flag makes the expression add to the text already in ps.
        if (!m_pclExpression->vbGetSQL(ps, nullptr, clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE))) return false;
    } else if (m_pclColonne) {
        bEtoile = m_pclColonne->bFlag(CColonne::FLAG_ETOILE);
        if (!m_pclColonne->bGetSQL(ps)) return false;
    }
    // An alias the text gave, or a name other than the column's own.
    const bool bEcrit = m_bAliasEcrit || m_clPositionAlias.m_nColonneFin != 0 || m_clPositionAlias.m_nColonneDebut != 0 ||
                        (m_pclColonne && std::wcscmp(pszGetNom(), m_pclColonne->pszGetNom()) != 0);
    // Column PRIX named TOTAL is written with AS TOTAL. The names are compared with case, so TOTAL
    // over a column Total gets its alias too; a star never gets one.
    if (bAlias && !bEtoile && bEcrit && *pszGetNom()) {
        ps->nConcat(L" AS ");
        CColonne::AvecSeparateurEspace(pszGetNom(), ps);
    }
    ps->nConcat(L" ");
    return true;
}

void CInfoSelect::SetAlias(const wchar_t* pszAlias) { m_sNom = pszAlias ? pszAlias : L""; }

// Turns the item into an expression item. The column is deleted, so a pointer obtained from it
// earlier is no longer valid.
void CInfoSelect::DevientExpression(COpExpression* pclExpression) {
    // Retained first, because the new expression may be the present one or a part of it.
    if (pclExpression) pclExpression->AddRef();
    if (m_pclExpression) m_pclExpression->dwRelease();
    m_pclExpression = pclExpression;
    delete m_pclColonne;
    m_pclColonne = nullptr;
    m_eGenre = eEXPRESSION;
}

void CInfoSelect::DevientColonne(CColonne* pclColonne) {
    if (m_pclExpression) m_pclExpression->dwRelease();
    m_pclExpression = nullptr;
    // The item may be handed the column it already owns, which must then survive. Any other column
    // passes into the item's ownership.
    if (pclColonne != m_pclColonne) delete m_pclColonne;
    m_pclColonne = pclColonne;
    m_eGenre = eCOLONNE;
}

namespace {

// Whether a node of that kind stands in the tree (through the nodes'
// operands).
bool bTientNoeud(COpExpression* pcl, int eOp) {
    // Searches depth first and stops at the first node found. The loop relies on vppclGetOperande
    // moving the cursor forward and answering null after the last operand.
    if (!pcl) return false;
    if (pcl->eGetOp() == eOp) return true;
    unsigned nCurseur = 0;
    while (COpExpression** ppcl = pcl->vppclGetOperande(nCurseur))
        if (bTientNoeud(*ppcl, eOp)) return true;
    return false;
}

}  // namespace

// Puts the parameter values in a duplicate of the expression, since copies of an item share the
// same tree and must keep their parameter nodes. Nothing to replace, or no duplicate, counts as
// success.
bool CInfoSelect::bRemplaceParamArbre(CParameterValueSet& clValeurs, CGestionErreur* pclErreurs) {
    if (!m_pclExpression || !bTientNoeud(m_pclExpression, OPPARAM)) return true;
    COpExpression* pcl = m_pclExpression->Duplique(0, 0);
    if (!pcl) return true;
    pcl->AddRef();
    // The duplicate is attached to the item's statement before the replacement works on it.
    if (m_piRequete) pcl->SetRequete(m_piRequete);
    // The root is passed by address because it may itself be the parameter and be replaced as a
    // whole.
    const bool bOk = COpExpression::bRemplaceParametreComplet(&pcl, clValeurs, pclErreurs, 1);
    // On failure the item keeps its former expression, parameters included.
    if (bOk && pcl) RemplaceExpression(pcl);
    // Drops the local reference; on success RemplaceExpression has taken the item's own.
    if (pcl) pcl->dwRelease();
    return bOk;
}

// Gives the item a tree of its own when it holds a sub-query node. Without one the expression
// stays shared and no duplicate is made.
void CInfoSelect::CopiePropreSiSousRequete() {
    if (!m_pclExpression || !bTientNoeud(m_pclExpression, OPSOUSREQUETE)) return;
    COpExpression* pcl = m_pclExpression->Duplique(0, 0);
    if (!pcl) return;
    pcl->AddRef();
    if (m_piRequete) pcl->SetRequete(m_piRequete);
    RemplaceExpression(pcl);
    pcl->dwRelease();
}

// Swaps the expression and leaves the genre and the column alone, unlike DevientExpression.
void CInfoSelect::RemplaceExpression(COpExpression* pclExpression) {
    if (pclExpression == m_pclExpression) return;
    if (pclExpression) pclExpression->AddRef();
    if (m_pclExpression) m_pclExpression->dwRelease();
    m_pclExpression = pclExpression;
}

// Rewrites the item after the sub-query pclSous was merged into pclRequete. The expression is
// patched in place or replaced; a column that read an item of the sub-query takes over that item's
// content.
void CInfoSelect::PatchAferMergeSubQuery(CCommandeSqlRub* pclRequete, CRequeteSelect* pclSous) {
    if (m_pclExpression) {
        // A null answer means the present root stays; either way the current root is then attached
        // to the merged statement.
        if (COpExpression* pcl = m_pclExpression->pclGetPatchAferMergeSubQuery(pclRequete, pclSous))
            RemplaceExpression(pcl);
        m_pclExpression->SetRequete(pclRequete);
    }
    if (m_pclColonne) {
        if (CInfoSelect* pcl = m_pclColonne->pclGetPatchAferMergeSubQuery(pclRequete, pclSous))
            __xTransfertWithoutAlias(pcl, pclRequete, pclSous);
    }
    // The type, size and default value of a column are looked up through this pointer, so it must
    // name the merged statement from now on.
    m_piRequete = pclRequete;
}

// Takes the content of the sub-query's item but keeps this item's name. For a main item TOTAL that
// reads the sub-query's column PRIX, the text becomes PRIX AS TOTAL.
void CInfoSelect::__xTransfertWithoutAlias(CInfoSelect* pclSource, CCommandeSqlRub* pclRequete,
                                           CRequeteSelect* pclSous) {
    const int32_t eGenre = pclSource->m_eGenre;
    if (pclSource->m_pclExpression) {
        DevientExpression(COpColonne::s_pclCopieFusion(pclSource->m_pclExpression, pclRequete, pclSous));
        // The item's name is no longer its column's: it is written.
        m_bAliasEcrit = 1;
    } else if (pclSource->m_pclColonne) {
        // The source item deletes its own column, so this one needs a separate copy.
        auto* pclColonne = new CColonne(*pclSource->m_pclColonne);
        DevientColonne(pclColonne);
        pclColonne->PatchAferMergeSubQuery(pclRequete);
    }
    // DevientExpression has set the plain expression genre; the source may be an aggregate
    // function, which other methods recognise by its genre.
    m_eGenre = eGenre;
    m_bPrepare = 0;
}

int CInfoSelect::eGetOpExpression() {
    if (m_pclExpression) return static_cast<int>(m_pclExpression->eGetOp());
    return m_pclColonne ? 47 : -1;
}

// An item without a column answers an empty text here rather than null. The column's alias is
// given by this method, its table name by the next.
const wchar_t* CInfoSelect::pszGetNomFichier() { return m_pclColonne ? m_pclColonne->pszGetAlias() : L""; }
const wchar_t* CInfoSelect::pszGetNomFichierOriginal() { return m_pclColonne ? m_pclColonne->pszGetTable() : L""; }
const wchar_t* CInfoSelect::pszGetNomRubriqueOriginale() {
    return m_pclColonne ? m_pclColonne->pszGetNom() : pszGetNom();
}
int CInfoSelect::nGetIndice() { return m_pclColonne ? m_pclColonne->nGetIndice() : -1; }

void CInfoSelect::GetIntegerAndDecimalPart(IDataAccess*, int* pnEntier, int* pnDecimal) {
    if (m_pclColonne) {
        m_pclColonne->GetIntegerAndDecimalPart(m_piRequete, pnEntier, pnDecimal);
        return;
    }
    // An expression item reports zero for both parts, and either pointer may then be null.
    if (pnEntier) *pnEntier = 0;
    if (pnDecimal) *pnDecimal = 0;
}

// While these pointers are null, an expression item has neither a calculated column nor an
// aggregate one, and its option falls back to the default values below.
CInfoSelect::PFNCOLONNECALCULE CInfoSelect::ms_pfnColonneCalcule = nullptr;
CInfoSelect::PFNCOLONNEAGREGAT CInfoSelect::ms_pfnColonneAgregat = nullptr;
CInfoSelect::PFNVUEEXPRESSION CInfoSelect::ms_pfnVueExpression = nullptr;
CInfoSelect::PFNCOLONNESPROPRES CInfoSelect::ms_pfnColonnesPropres = nullptr;

IExpEvaluable* CInfoSelect::piGetNewColonneCalcule(IDataAccess* piAcces) {
    if (!m_pclExpression || !ms_pfnColonneCalcule) return nullptr;
    return ms_pfnColonneCalcule(piAcces, this);
}

IInfoRubrique* CInfoSelect::piGetColonneAgregat() {
    if (!m_pclExpression || !ms_pfnColonneAgregat) return nullptr;
    return ms_pfnColonneAgregat(m_pclExpression);
}

// An item that is no aggregate answers 1, not 0.
int CInfoSelect::eGetOption() {
    IInfoRubrique* pi = piGetColonneAgregat();
    return pi ? pi->eGetOption() : 1;
}

int CInfoSelect::eGetJSONOnNull() {
    IInfoRubrique* pi = piGetColonneAgregat();
    return pi ? pi->eGetJSONOnNull() : 0;
}

// A column of type 0 falls back to the item's expression, if there is one.
int CInfoSelect::eGetTypeNQ(IDataAccess*) {
    const int n = eGetTypeNQ();
    if (n != 0 || !m_pclExpression) return n;
    return static_cast<int>(m_pclExpression->eGetTypeNQ());
}

int CInfoSelect::nGetTaillePhysique() { return m_pclColonne ? m_pclColonne->nGetSize(m_piRequete) : 0; }
int CInfoSelect::eGetTypeNQ() {
    if (m_pclColonne) return m_pclColonne->eGetTypeNQ(m_piRequete);
    // An expression or aggregate item has its expression's type, known once
    // checked: a value sub-query or a FROM sub-query over such an item is
    // typed by it.
    return m_pclExpression ? static_cast<int>(m_pclExpression->eGetTypeNQ()) : 0;
}
// An expression item has no declared default and answers an integer zero.
CAny CInfoSelect::clGetValeurDefaut() {
    return m_pclColonne ? m_pclColonne->clGetValeurDefaut(m_piRequete) : clEntierZero();
}
const wchar_t* CInfoSelect::pszGetUnicodeLocale(IDataAccess*) {
    return m_pclColonne ? m_pclColonne->pszGetUnicodeLocale(m_piRequete) : nullptr;
}
IEnumerationVM* CInfoSelect::vpiGetDescriptionEnumeration(IDataAccess*) {
    return m_pclColonne ? m_pclColonne->piGetEnumerationVM(m_piRequete) : nullptr;
}
ICombinaisonVM* CInfoSelect::vpiGetDescriptionCombinaison(IDataAccess*) {
    return m_pclColonne ? m_pclColonne->piGetCombinaisonVM(m_piRequete) : nullptr;
}
int CInfoSelect::vnGetIntegerPart() {
    int n = 0;
    GetIntegerAndDecimalPart(nullptr, &n, nullptr);
    return n;
}
int CInfoSelect::vnGetDecimalPart() {
    int n = 0;
    GetIntegerAndDecimalPart(nullptr, nullptr, &n);
    return n;
}

// The column is duplicated because each item deletes its own, whereas the expression is shared and
// gets one more reference from the constructor.
CInfoRubrique* CInfoSelect::vxpclCopyContextAlt(CHashTableBounce*, ICopyContextInfo*, unsigned) {
    auto* pcl = new CInfoSelect(m_eGenre, m_pclColonne ? new CColonne(*m_pclColonne) : nullptr, m_pclExpression,
                                pszGetNom(), &m_clPosition, &m_clPositionAlias, m_bInvisible);
    return pcl;
}

const wchar_t* CTableauSelect::pszGetAliasTableFromRubrique(const wchar_t* pszRubrique) const {
    // A SELECT alias first: the table of the column it names, which a
    // condition on that alias reads.
    for (CInfoSelect* pcl : m_v) {
        CColonne* pclColonne = pcl->pclGetColonne();
        if (pcl->eGetGenre() == CInfoSelect::eCOLONNE && pclColonne && *pclColonne->pszGetTable() &&
            bEgal(pcl->pszGetNom(), pszRubrique))
            return pclColonne->pszGetAlias();
    }
    // Reached when no item name matched. With A.X AS Y and B.Y in the list, Y therefore answers A
    // through the first pass. Items whose column was written without a table are passed over in
    // both.
    for (CInfoSelect* pcl : m_v) {
        CColonne* pclColonne = pcl->pclGetColonne();
        if (pcl->eGetGenre() == CInfoSelect::eCOLONNE && pclColonne && *pclColonne->pszGetTable() &&
            bEgal(pclColonne->pszGetNom(), pszRubrique))
            return pclColonne->pszGetAlias();
    }
    return nullptr;
}

// Gives the source column behind an item name: with A.PRIX AS TOTAL, TOTAL answers PRIX.
// Expression items are skipped, and null means no match.
const wchar_t* CTableauSelect::pszGetNomFromAlias(const wchar_t* pszColonne, const wchar_t* pszTable) const {
    for (CInfoSelect* pcl : m_v) {
        CColonne* pclColonne = pcl->pclGetColonne();
        if (pcl->eGetGenre() != CInfoSelect::eCOLONNE || !pclColonne || !bEgal(pcl->pszGetNom(), pszColonne)) continue;
        // The table is an optional filter; it may be given by its real name or by its alias, and a
        // null or empty one accepts any table.
        if (pszTable && *pszTable && !bEgal(pclColonne->pszGetTable(), pszTable) &&
            !bEgal(pclColonne->pszGetAlias(), pszTable))
            continue;
        return pclColonne->pszGetNom();
    }
    return nullptr;
}

void CTableauSelect::PatchAferMergeSubQuery(CCommandeSqlRub* pclRequete, CRequeteSelect* pclSous) {
    for (CInfoSelect* pcl : m_v) pcl->PatchAferMergeSubQuery(pclRequete, pclSous);
}

void CTableauSelect::Clear() {
    for (CInfoSelect* pcl : m_v) pcl->dwRelease();
    m_v.clear();
}

// ---- The statement's SELECT list ----

void CCommandeSqlRub::AjouteColonneSelect(CColonne* pclColonne, const wchar_t* pszNom, CInfoToken* pclPosition,
                                          CInfoToken* pclPositionAlias, int bInvisible) {
    // The name given, else the column's when it is a valid name (the usual
    // case: no copy of it made here), else the column's made valid.
    const wchar_t* psz = pszNom && *pszNom ? pszNom : nullptr;
    // Declared outside the block because psz may point into it until the item has copied the name.
    CXYString<wchar_t> sNom;
    if (!psz) {
        const wchar_t* pszColonne = pclColonne->pszGetNom();
        if (pszColonne && *pszColonne && CColonne::bNomValide(pszColonne)) {
            psz = pszColonne;
        } else {
            sNom = sNomItem(pszColonne);
            psz = sNom.pszGet();
        }
    }
    auto* pcl = new CInfoSelect(CInfoSelect::eCOLONNE, pclColonne, nullptr, psz, pclPosition, pclPositionAlias,
                                bInvisible);
    // The item looks up its column's type and size through its statement, so it is told which one
    // before it is listed.
    pcl->SetRequete(this);
    m_tabSelect.xAdd(pcl);
}

void CCommandeSqlRub::AjouteExpressionSelect(COpExpression* pclExpression, const wchar_t* pszNom,
                                             CInfoToken* pclPosition, CInfoToken* pclPositionAlias, int bInvisible) {
    if (pclExpression) pclExpression->SetRequete(this);
    m_tabSelect.xAdd(new CInfoSelect(CInfoSelect::eEXPRESSION, nullptr, pclExpression, pszNom, pclPosition,
                                     pclPositionAlias, bInvisible));
}

// Aggregate function items have a genre of their own, by which piEnumRubriqueAll substitutes their
// argument and eRetrouveTable refuses their name in a WHERE clause.
void CCommandeSqlRub::AjouteFonctionSelect(COpExpression* pclExpression, const wchar_t* pszNom,
                                           CInfoToken* pclPositionAlias) {
    if (pclExpression) pclExpression->SetRequete(this);
    m_tabSelect.xAdd(
        new CInfoSelect(CInfoSelect::eFONCTION, nullptr, pclExpression, pszNom, nullptr, pclPositionAlias, 0));
}

CInfoSelect* CCommandeSqlRub::pclGetInfoSelect(int i) const { return m_tabSelect.pclGet(i); }

int CCommandeSqlRub::vnGetNbColonneSELECT() { return m_tabSelect.nGetNbElement(); }

const wchar_t* CCommandeSqlRub::vpszGetNomAlias(int i) {
    CInfoSelect* pcl = m_tabSelect.pclGet(i);
    return pcl ? pcl->pszGetNom() : nullptr;
}

// The first item of that name wins. When there is none, pnPosition is left unchanged.
CInfoSelect* CCommandeSqlRub::pclGetColonneSELECT(const wchar_t* pszAlias, int* pnPosition) {
    for (int i = 0; i < m_tabSelect.nGetNbElement(); ++i) {
        if (!bEgal(m_tabSelect.pclGet(i)->pszGetNom(), pszAlias)) continue;
        if (pnPosition) *pnPosition = i;
        return m_tabSelect.pclGet(i);
    }
    return nullptr;
}

const wchar_t* CCommandeSqlRub::pszGetNomSelect(int i) {
    CInfoSelect* pcl = m_tabSelect.pclGet(i);
    return pcl ? pcl->pszGetNom() : nullptr;
}

const wchar_t* CCommandeSqlRub::pszGetNomSelectOrigine(int i) {
    CInfoSelect* pcl = m_tabSelect.pclGet(i);
    if (!pcl) return nullptr;
    return pcl->pclGetColonne() ? pcl->pclGetColonne()->pszGetNom() : pcl->pszGetNom();
}

int CCommandeSqlRub::nGetIndiceSelect(int i) {
    CInfoSelect* pcl = m_tabSelect.pclGet(i);
    return pcl && pcl->pclGetColonne() ? pcl->pclGetColonne()->nGetIndice() : -1;
}

// An expression item counts as an alias. For an existing item this is the exact opposite of
// vbIsAliasColonne; for a position outside the list both answer false.
bool CCommandeSqlRub::bIsAlias(int i) {
    CInfoSelect* pcl = m_tabSelect.pclGet(i);
    if (!pcl) return false;
    return !pcl->pclGetColonne() || !bEgal(pcl->pszGetNom(), pcl->pclGetColonne()->pszGetNom());
}

bool CCommandeSqlRub::vbIsAliasColonne(int i) {
    CInfoSelect* pcl = m_tabSelect.pclGet(i);
    return pcl && pcl->pclGetColonne() && bEgal(pcl->pszGetNom(), pcl->pclGetColonne()->pszGetNom());
}

const wchar_t* CCommandeSqlRub::vpszGetAliasTableFromRubrique(const wchar_t* pszRubrique) {
    return m_tabSelect.pszGetAliasTableFromRubrique(pszRubrique);
}

const wchar_t* CCommandeSqlRub::vpszGetNomFromAlias(const wchar_t* pszRubrique, const wchar_t* pszFichier) {
    return m_tabSelect.pszGetNomFromAlias(pszRubrique, pszFichier);
}

// Finds the SELECT position of a column reference, -1 when there is none. A match on table alias,
// index and column name ends the search at once; matches on the item name are only remembered, and
// a later one replaces an earlier one.
static int s_nNumColonneSELECT(CTableauSelect& tab, const CColonne* pclColonne, bool bSansTableNulle) {
    int nPremier = -1, nSecond = -1;
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CInfoSelect* pcl = tab.pclGet(i);
        CColonne* pclItem = pcl->pclGetColonne();
        if (pcl->eGetGenre() == CInfoSelect::eCOLONNE && pclItem &&
            bEgal(pcl->pszGetNomFichier(), pclColonne->pszGetAlias())) {
            // The array index must agree as well: element 2 of PRIX does not stand for element 3.
            if (pclItem->nGetIndice() == pclColonne->nGetIndice() &&
                (bEgal(pclColonne->pszGetNom(), pcl->pszGetNomRubriqueOriginale()) ||
                 bEgal(pclColonne->pszGetNom(), pclItem->pszGetNom())))
                return i;
            // Covers a qualified alias: with A.PRIX AS TOTAL in the list, the reference A.TOTAL
            // lands here. It needs an index of -1, since an item name carries no array element.
            if (*pcl->pszGetNom() && bEgal(pcl->pszGetNom(), pclColonne->pszGetNom()) && pclColonne->nGetIndice() == -1)
                nSecond = i;
        }
        const bool bSansTable = !*pclColonne->pszGetTable();
        if ((bSansTable || !bSansTableNulle) && bSansTable && bEgal(pcl->pszGetNom(), pclColonne->pszGetNom()))
            nPremier = i;
    }
    // A match for a reference written without a table is preferred to one found through the table
    // alias.
    return nPremier >= 0 ? nPremier : nSecond;
}

int CCommandeSqlRub::vnGetNumColonneSELECT(const CColonne* pclColonne) {
    return s_nNumColonneSELECT(m_tabSelect, pclColonne, false);
}

// Compares expressions first, by pointer and then by content. Plain column items hold no
// expression, so a column node that found nothing is searched again as a column reference.
int CCommandeSqlRub::vnGetNumColonneSELECT(const COpExpression* pclExpression) {
    for (int i = 0; i < m_tabSelect.nGetNbElement(); ++i) {
        COpExpression* pcl = m_tabSelect.pclGet(i)->pclGetExpression();
        if (pcl && (pcl == pclExpression || *pcl == *pclExpression)) return i;
    }
    if (pclExpression->eGetOp() != OPCOL) return -1;
    const auto* pclOp = dynamic_cast<const COpColonne*>(pclExpression);
    return pclOp ? s_nNumColonneSELECT(m_tabSelect, pclOp->pclGetColonne(), true) : -1;
}

// The cursor is left just after the item returned, so the next call resumes there. Start it at 0
// and stop at null.
IInfoRubrique* CCommandeSqlRub::piEnumRubriqueSelect(unsigned& n, int bInvisibles) {
    while (CInfoSelect* pcl = m_tabSelect.pclGet(static_cast<int>(n))) {
        ++n;
        if (bInvisibles || !pcl->vbIsInvisible()) return pcl;
    }
    return nullptr;
}

IInfoRubrique* CCommandeSqlRub::piEnumRubriqueAll(unsigned& n) {
    // Aggregate function items stand for their computed argument, which
    // the aggregate columns hold.
    while (CInfoSelect* pcl = m_tabSelect.pclGet(static_cast<int>(n))) {
        ++n;
        if (pcl->eGetGenre() != CInfoSelect::eFONCTION) return pcl;
        // A function item whose aggregate column or argument is missing is skipped, and the
        // enumeration goes on with the next item.
        auto* pclAgregat = dynamic_cast<CColonneAgregat*>(pcl->piGetColonneAgregat());
        if (pclAgregat && pclAgregat->pclGetArgument()) return pclAgregat->pclGetArgument();
    }
    return nullptr;
}

// ---- A FROM item's text ----

bool CInfoFrom::bGetSQL(CXYString<wchar_t>* ps, const CGetSqlFlags& clFlags) {
    if (m_pclSousRequete) {
        ps->nConcat(L"(");
        // Bit 0 marks a nested text: it is appended as it stands. A
        // sub-query that cannot write itself leaves the text incomplete.
        if (!m_pclSousRequete->bGetSQL(ps, clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE))) return false;
        ps->nConcat(L")");
    } else {
        CColonne::AvecSeparateurEspace(pszNom(), ps);
    }
    ps->nConcat(L" ");
    // A sub-query's alias is always written when it has one; a table's is written only when it
    // differs from the table name, compared with case.
    if (*pszAlias() && (m_pclSousRequete || std::wcscmp(pszAlias(), pszNom()) != 0)) {
        CColonne::AvecSeparateurEspace(pszAlias(), ps);
        ps->nConcat(L" ");
    }
    // The hints come last, after the alias, and their failure makes the whole text fail.
    return !m_pclHints || m_pclHints->bGetSQL(ps);
}

// ---- The table of an unqualified column ----

int CCorrecteurSqlNQExec::eRetrouveTable(CColonne& clColonne, ICommandeForOp* piRequete, int bUsing) {
    // The SELECT items are tried before the FROM tables, and the first item bearing the column's
    // name settles the outcome.
    const int nSelect = piRequete->vnGetNbColonneSELECT();
    for (int i = 0; i < nSelect; ++i) {
        if (!bEgal(piRequete->vpszGetNomAlias(i), clColonne.pszGetNom())) continue;
        CInfoSelect* pcl = piRequete->vpclGetInfoSelect(i);
        if (pcl && pcl->eGetGenre() == CInfoSelect::eCOLONNE) {
            const wchar_t* psz = pcl->pszGetNomFichierOriginal();
            // The table's real name is preferred; the alias serves when there is none.
            clColonne.SetNomTable(psz && *psz ? psz : pcl->pszGetNomFichier());
        }
        // A WHERE clause may not read the result of an aggregate function, so its alias is refused
        // there.
        if (bFlag(FLAG_WHERE) && pcl && pcl->eGetGenre() == CInfoSelect::eFONCTION) return eREFUS;
        // The item bears its own column's name. If that gave a table the search is over; otherwise
        // the FROM tables decide.
        if (piRequete->vbIsAliasColonne(i)) {
            if (*clColonne.pszGetTable()) return eTROUVE;
            return _eTableUniqueDeColonne(clColonne, piRequete, bUsing);
        }
        // The name is a true alias, yet a FROM table holding a column of that name takes
        // precedence. For PRIX AS TOTAL, TOTAL is a SELECT alias unless the tables yield a single
        // TOTAL.
        return _eTableUniqueDeColonne(clColonne, piRequete, 0) != eTROUVE ? eALIAS_SELECT : eTROUVE;
    }
    return _eTableUniqueDeColonne(clColonne, piRequete, bUsing);
}

bool CCorrecteurSqlNQExec::_bTableTientColonne(CInfoFrom* pclFrom, const wchar_t* pszColonne,
                                               ICommandeForOp* piRequete) {
    if (pclFrom->bEstSousRequete()) {
        CCommandeSqlRub* pclSous = pclFrom->pclGetSousRequete();
        // In an INSERT, a sub-query of the FROM list is searched only when it carries the view
        // flag.
        return (piRequete->eGetType() != eREQUETE_INSERT || (pclSous->nGetFlagsRub() & CCommandeSqlRub::RUB_VUE)) &&
               _bAppartientColonneSousRequete(pszColonne, pclSous);
    }
    return __bItemInTable(pclFrom->pszNom(), pszColonne, nullptr) || _bDummyDual(pclFrom->pszNom(), pszColonne);
}

// Looks for the one FROM item that holds the column and writes its name and alias into clColonne,
// which is left unchanged on every other outcome.
int CCorrecteurSql::_eTableUniqueDeColonne(CColonne& clColonne, ICommandeForOp* piRequete, int bUsing) {
    CInfoFrom* pclTrouve = nullptr;
    const wchar_t* pszColonne = clColonne.pszGetNom();
    for (int i = 0; i < piRequete->vnGetNbTable(); ++i) {
        CInfoFrom* pclFrom = piRequete->vpclGetTable(i);
        if (!_bTableTientColonne(pclFrom, pszColonne, piRequete)) continue;
        // A column named by a USING or NATURAL join is the joined column:
        // the first table that holds it stands for both.
        if (pclTrouve && piRequete->vbIsColonneUtiliseParUsingouNatural(this, pclTrouve->pszNom(), pszColonne, nullptr))
            continue;
        // A second holder makes the column ambiguous: with ID in both A and B and no join on it, B
        // raises the error at the column's position, and the error's answer becomes the result.
        if (pclTrouve) {
            return s_eResultat(
                m_pclErreur->bLeveErreur(17, clColonne.clGetPositionColonne().stGetPosition(), pszColonne));
        }
        pclTrouve = pclFrom;
        // When the caller allows for joined columns, the search stops at the first table, without
        // testing the remaining ones.
        if (bUsing && piRequete->vbIsColonneUtiliseParUsingouNatural(this, pclFrom->pszNom(), pszColonne, nullptr))
            break;
    }
    // No diagnostic is raised here; the caller decides what a column found nowhere means.
    if (!pclTrouve) return eAUCUNE_TABLE;
    clColonne.SetNomAliasTable(pclTrouve->pszAlias());
    clColonne.SetNomTable(pclTrouve->pszNom());
    return eTROUVE;
}
