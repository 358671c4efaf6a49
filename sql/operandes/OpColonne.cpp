/*
 * Represents a column inside an SQL expression tree, from name checking to reading its value. The
 * check resolves the name and finds a type, preparation records the tables it depends on, and
 * binding attaches the item of a data access through which values are then read. A binding is
 * stored with the run mark of its statement, and the methods obtain the item through _piItem()
 * before using it. A name written without a table may instead be an alias of the select list, in
 * which case typing, preparation and table tests follow that item's expression. The rest rewrites
 * columns when a sub-query is merged, picks the best column for an access and copies nodes.
 */
#include "sql/operandes/OpColonne.h"

#include <cwctype>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/containers/HashTableBounce.h"
#include "sql/expressions/ExpEvaluable.h"
#include "sql/expressions/TabValParser.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/types/GetType.h"
#include "sql/expressions/CopieContexte.h"
#include "sql/expressions/FichiersArbre.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/requetes/InfoSelect.h"

namespace {

// Two names equal by towupper of each character; two ASCII characters are
// folded without the locale's tables (the selector compares each column of a
// condition with the access's alias and name).
bool bEgalSansCasse(const wchar_t* a, const wchar_t* b) {
    // A null name equals nothing, not even another null, so a column without an alias never
    // matches an access without one.
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b) {
        const wchar_t x = *a, y = *b;
        if (x == y) continue;
        if (static_cast<unsigned>(x) < 0x80 && static_cast<unsigned>(y) < 0x80) {
            const auto Majuscule = [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 0x20) : c; };
            if (Majuscule(x) != Majuscule(y)) return false;
            continue;
        }
        if (std::towupper(static_cast<wint_t>(x)) != std::towupper(static_cast<wint_t>(y))) return false;
    }
    // The loop stops at the end of the shorter name, so both must end here: "Nom" and "NOMS" agree
    // on three characters, then 0 differs from S.
    return *a == *b;
}

// The type a result of an item type takes.
eNQTYPES eTypeResultat(int n) {
    // Several item types share one result type, for example 10 and 15 both give NQTYPE_TEXTE. A
    // code not listed passes through with its number unchanged.
    switch (n) {
        case 8: return NQTYPE_UI2;
        case 10: case 15: case 16: case 23: case 29: return NQTYPE_TEXTE;
        case 13: return NQTYPE_R8;
        case 18: return NQTYPE_MEMO_BINAIRE;
        case 24: return NQTYPE_I8;
        case 33: case 38: return NQTYPE_I4;
        case 40: return NQTYPE_TEXTE_UNICODE;
        default: return static_cast<eNQTYPES>(n);
    }
}

// Sets the parse position from the column: the table and column parts
// merged when a table was written, the column part otherwise.
CInfoToken clPosition(const CColonne& cl) {
    const CInfoToken& t = cl.clGetPositionTable();
    const CInfoToken& c = cl.clGetPositionColonne();
    const bool bTableVide = t.m_nLigneDebut == 0 && t.m_nLigneFin == 0 && t.m_nColonneDebut == 0 &&
                            t.m_nColonneFin == 0;
    if (!cl.bTableEcrite() || bTableVide) return c;
    CInfoToken r;
    r.Merge(t, c);
    return r;
}

}  // namespace

COpColonne::COpColonne(const CColonne& clColonne, ICommandeForOp* piRequete)
    : COpExpression(OPCOL, nullptr, nullptr, piRequete), m_pclColonne(new CColonne(clColonne)) {
    // The position is computed from the node's own copy of the column; the caller keeps the one it
    // passed.
    SetPosition(clPosition(*m_pclColonne));
}

COpColonne::COpColonne(CColonne* pclColonne, ICommandeForOp* piRequete)
    : COpExpression(OPCOL, nullptr, nullptr, piRequete), m_pclColonne(pclColonne) {
    // This form takes over the caller's column instead of copying it: the destructor deletes it,
    // so it must be allocated with new, not null, and have no other owner.
    SetPosition(clPosition(*m_pclColonne));
}

// An empty column is created at once because the context copy assigns into *m_pclColonne and the
// destructor deletes it.
COpColonne::COpColonne() : m_pclColonne(new CColonne(L"")) { SetOp(OPCOL); }

COpColonne::~COpColonne() { delete m_pclColonne; }

int COpColonne::nGetIndiceLecture() const {
    const int n = m_pclColonne->nGetIndice();
    // Written indexes start at 1 and reads at 0, so [3] reads element 2; -1, no index, stays -1.
    return n == -1 ? -1 : n - 1;
}

// ---- Binding ----

void COpColonne::_Lie(IItemData* pi) {
    // The item and the current value of the run mark are stored together, so that a binding made
    // in an earlier run can be told from one of the present run. Without a statement there is no
    // mark and the count is 0.
    m_piItemData = pi;
    if (ICommandeForOp* piRequete = pclGetRequete()) {
        m_pMarque = piRequete->pGetMarqueExecution();
        m_nExecution = *m_pMarque;
    } else {
        m_pMarque.reset();
        m_nExecution = 0;
    }
}

void COpColonne::LieItemData(IItemData* piItemData) {
    // A binding still in force is kept; only an unbound node takes the given item.
    if (!_piItem()) _Lie(piItemData);
}

IDataAccess* COpColonne::xpiInitItemData(IDataAccess* piAcces) {
    if (!piAcces) return piAcces;
    // Unlike LieItemData, this replaces any earlier binding. The item's access then learns the
    // alias the query uses, the one pclGetBestColonne compares with. The given access is returned
    // whether or not an item was found.
    _Lie(m_pclColonne->piGetItemData(piAcces));
    if (m_piItemData) {
        if (IDataAccess* pi = m_piItemData->piGetDataAccess()) pi->xSetAliasNameInQuery(m_pclColonne->pszGetAlias());
    }
    return piAcces;
}

void COpColonne::vxMiseAJourCAnyColonne(CExpEvaluable* pclEvaluable, CConditionSimple*) {
    if (pclEvaluable) vxLieAcces(pclEvaluable->piGetDataAccess(), pclEvaluable->nGetMode());
}

void COpColonne::vxLieAcces(IDataAccessSqlOp* piAcces, int bModeRequete) {
    // A node already bound is left alone, so repeated calls cost no new search.
    if (_piItem() || !piAcces) return;
    const auto eNiveau = [](int n) { return static_cast<IDataAccessE::eITEMSEARCHLEVEL>(n); };
    IItemData* pi = nullptr;
    if (bModeRequete) {
        pi = piAcces->vpiQuery_GetItemData(m_pclColonne->pszGetAlias(), m_pclColonne->pszGetNom(), eNiveau(2));
    } else if (m_pclColonne->bTableEcrite()) {
        // A column written with its table is first sought by alias and name together.
        pi = piAcces->vpiQuery_GetItemData(m_pclColonne->pszGetAlias(), m_pclColonne->pszGetNom(), eNiveau(0));
        // By its name alone, unless it is the outer query's column: an
        // item of the sub-query's own tables that has its name is another.
        if (!pi && !m_pclColonne->bFlag(CColonne::FLAG_REQUETE_PRINCIPALE))
            pi = piAcces->vpiQuery_GetItemData(nullptr, m_pclColonne->pszGetNom(), eNiveau(0));
    } else {
        pi = piAcces->piGetItemData(m_pclColonne->pszGetNom());
    }
    // A failed search binds null: the node stays unbound and the next call searches again.
    _Lie(pi);
}

// ---- Values ----

CAny* COpColonne::pclGetValeur() {
    IItemData* piItem = _piItem();
    if (!piItem) return nullptr;
    // The value object is created at the first read and then reused. The caller receives the
    // node's own object, whose content the next call overwrites; an unbound node answers null.
    if (!m_pclValeur) m_pclValeur = new CAny;
    IDataAccess* piAcces = piItem->piGetDataAccess();
    if (piAcces && piAcces->bGetHEnDehors()) {
        // No current record (the optional side of an outer join).
        m_pclValeur->SetNull();
    } else {
        const int n = nGetIndiceLecture();
        piItem->bGetValeur(m_pclValeur, n, 0);
        piItem->vnApresLecture(n);
    }
    return m_pclValeur;
}

void COpColonne::Evalue(CAny* pclSortie) {
    IItemData* piItem = _piItem();
    if (!piItem) return;
    // Reads straight into the caller's value, without the test for a missing record that
    // pclGetValeur makes. An unbound node leaves the output untouched.
    const int n = nGetIndiceLecture();
    piItem->bGetValeur(pclSortie, n, (m_nFlagsA & FLAGA_LITTERAL_ENUMERE) ? 0x20u : 0u);
    piItem->vnApresLecture(n);
}

bool COpColonne::bEvalueDans(CAny* pclSortie) {
    IItemData* piItem = _piItem();
    if (!piItem) return false;
    const int n = nGetIndiceLecture();
    // Same read as Evalue, but its success is reported. The result is kept first because
    // vnApresLecture must follow the read whether or not it succeeded.
    const bool bLu = piItem->bGetValeur(pclSortie, n, (m_nFlagsA & FLAGA_LITTERAL_ENUMERE) ? 0x20u : 0u);
    piItem->vnApresLecture(n);
    return bLu;
}

bool COpColonne::bCompareFormeCle(int* pnOrdre, const CAny& clForme, int nTypeRubrique, uint16_t wTypeCle) const {
    IItemData* piItem = _piItem();
    // An unbound, indexed or enumerated column is not compared by key form: the answer is false
    // and *pnOrdre is left unset.
    if (!piItem || nGetIndiceLecture() != -1 || (m_nFlagsA & FLAGA_LITTERAL_ENUMERE)) return false;
    const void* p = nullptr;
    TAILLEANY n = 0;
    // The tests run in order: the value must be binary before its address and size are asked for.
    // A negative size is refused before the cast below, where -1 would become 4294967295.
    if (clForme.nGetTypeCode() != ANYTYPE_KLBIN || clForme.nGetDataAdr(&p) != 0 || clForme.nGetUtilDataSize(&n) != 0 ||
        n < 0)
        return false;
    return piItem->vbCompareFormeCle(pnOrdre, p, static_cast<uint32_t>(n), nTypeRubrique, wTypeCle);
}

CAny* COpColonne::pclGetValeurFormat() {
    CAny* pcl = pclGetValeur();
    if (pcl) {
        // The conversion goes through a temporary because source and destination are the same
        // object. The key form then replaces the plain value in the node's own object until the
        // next read. The item is not null here, since pclGetValeur returned a value.
        CAny clForme;
        _piItem()->vxConvertitCle(&clForme, pcl, 0);
        *pcl = clForme;
    }
    return pcl;
}

void COpColonne::GetConvertFormat(CAny* pclEntree, CAny* pclSortie) const {
    if (_piItem() && pclEntree && pclSortie) _piItem()->vxConvertitCle(pclSortie, pclEntree, 0);
}

// ---- Types ----

eNQTYPES COpColonne::eGetTypeNQ() const {
    // A type already recorded wins over the item's, so a type fixed by the check does not change
    // when the column is bound later.
    if (m_eTypeNQ != NQTYPE_AUCUN) return m_eTypeNQ;
    if (_piItem() && _piItem()->piGetItem()) return eTypeResultat(_piItem()->piGetItem()->nGetTypeRubrique());
    return NQTYPE_AUCUN;
}

eNQTYPES COpColonne::eCalculeTypeNQ() {
    // Recording NQTYPE_AUCUN settles nothing: the next call looks at the item again.
    m_eTypeNQ = eGetTypeNQ();
    return m_eTypeNQ;
}

eNQTYPES COpColonne::eGetTypeNQ(CCorrecteurSql*, ICommandeForOp* piRequete, IDataAccessSqlOp*) {
    // The sources are tried in order: the recorded type, the bound item, then what the statement
    // knows of the column. A null statement argument means the node's own.
    if (m_eTypeNQ != NQTYPE_AUCUN || _piItem()) return eCalculeTypeNQ();
    if (!piRequete) piRequete = pclGetRequete();
    if (piRequete) m_eTypeNQ = static_cast<eNQTYPES>(m_pclColonne->eGetTypeNQ(piRequete));
    return m_eTypeNQ;
}

int COpColonne::nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                                   int bAvecTerminateur) const {
    // The size the check recorded for the column, in the given statement or
    // the node's own; a column the check has not seen sizes by its type.
    ICommandeForOp* pi = piRequete ? piRequete : pclGetRequete();
    const int n = pi ? m_pclColonne->nGetSize(pi) : 0;
    return n > 0 ? n : COpExpression::nGetTaillePhysique(pclCorrecteur, piRequete, piAcces, bAvecTerminateur);
}

void COpColonne::InitializeIntegerAndDecimalPart(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                                 IDataAccessSqlOp* piAcces) {
    if (eGetTypeNQ() != NQTYPE_NUMERIQUE) {
        COpExpression::InitializeIntegerAndDecimalPart(pclCorrecteur, piRequete, piAcces);
        return;
    }
    // Both parts start from the node's present values, so a part that the column does not fill in
    // keeps its value.
    int nEntier = m_nPartieEntiere, nDecimal = m_nPartieDecimale;
    m_pclColonne->GetIntegerAndDecimalPart(piRequete ? piRequete : pclGetRequete(), &nEntier, &nDecimal);
    SetPartiesEntiereDecimale(nEntier, nDecimal);
}

IEnumerationVM* COpColonne::piGetEnumerationVM(const ICommandeForOp* piRequete, IDataAccessSqlOp*) {
    auto* pi = const_cast<ICommandeForOp*>(piRequete ? piRequete : pclGetRequete());
    return pi ? m_pclColonne->piGetEnumerationVM(pi) : nullptr;
}

ICombinaisonVM* COpColonne::piGetCombinaisonVM(const ICommandeForOp* piRequete, IDataAccessSqlOp*) {
    auto* pi = const_cast<ICommandeForOp*>(piRequete ? piRequete : pclGetRequete());
    return pi ? m_pclColonne->piGetCombinaisonVM(pi) : nullptr;
}

const wchar_t* COpColonne::pszGetUnicodeLocale(IDataAccess*) {
    const eNQTYPES e = eGetTypeNQ();
    // Only the two Unicode types have a locale; for any other type the answer is null without
    // asking the column.
    if (e != NQTYPE_TEXTE_UNICODE && e != NQTYPE_MEMO_UNICODE) return nullptr;
    ICommandeForOp* pi = pclGetRequete();
    return pi ? m_pclColonne->pszGetUnicodeLocale(pi) : nullptr;
}

bool COpColonne::vbTypeDynamique() const {
    // Only an unbound name written without a table can stand for a select item whose type is
    // dynamic. The test against this keeps an item whose expression is this very node from calling
    // itself without end.
    if (!pclGetRequete() || *m_pclColonne->pszGetTable() || _piItem()) return false;
    CInfoSelect* pcl = _pclItemSelect();
    COpExpression* pclExpression = pcl ? pcl->pclGetExpression() : nullptr;
    return pclExpression && pclExpression != this && pclExpression->vbTypeDynamique();
}

// ---- Check and preparation ----

CInfoSelect* COpColonne::_pclItemSelect() const {
    ICommandeForOp* pi = pclGetRequete();
    if (!pi || *m_pclColonne->pszGetTable()) return nullptr;
    // A name written with a table is not looked up as an alias, and a negative number means that
    // no select item has this name.
    const int n = pi->vnGetNumColonneSELECT(m_pclColonne);
    return n >= 0 ? pi->vpclGetInfoSelect(n) : nullptr;
}

bool COpColonne::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    ICommandeForOp* piRequete = pclGetRequete();
    // Without a statement there are no names to resolve against.
    if (!piRequete) return true;
    // The name is resolved before any type is sought, since the later steps rely on the table and
    // column this call settles.
    if (!m_pclColonne->bVerifie(pclCorrecteur, piRequete, nMode, 0)) return false;
    // The type search is skipped when it is already known, or when the server runs the statement
    // and the corrector does not ask for client execution.
    if ((piRequete->vbExecuteOnNexquilServer() && !pclCorrecteur->bFlag(CCorrecteurSql::FLAG_EXECUTION_CLIENT)) ||
        m_eTypeNQ != NQTYPE_AUCUN)
        return true;
    const bool bTable = *m_pclColonne->pszGetTable() != 0;
    if (bTable && eGetTypeNQ(pclCorrecteur, piRequete, nullptr) != NQTYPE_AUCUN) return true;
    // A select-list alias gives its item's type: the first item of that
    // alias (of that table, for a column written with one).
    const int nSelect = piRequete->vnGetNbColonneSELECT();
    for (int i = 0; i < nSelect; ++i) {
        CInfoSelect* pcl = piRequete->vpclGetInfoSelect(i);
        if (!pcl || !bEgalSansCasse(pcl->pszGetNom(), m_pclColonne->pszGetNom())) continue;
        // Either the item's file name or its original file name may match the written table; an
        // item that matches neither is passed over and the search goes on.
        if (bTable && !bEgalSansCasse(pcl->pszGetNomFichier(), m_pclColonne->pszGetTable()) &&
            !bEgalSansCasse(pcl->pszGetNomFichierOriginal(), m_pclColonne->pszGetTable()))
            continue;
        // An expression item records no type of its own: its expression's.
        m_eTypeNQ = static_cast<eNQTYPES>(pcl->eGetTypeNQ());
        if (m_eTypeNQ == NQTYPE_AUCUN && pcl->pclGetExpression() && pcl->pclGetExpression() != this)
            m_eTypeNQ = pcl->pclGetExpression()->eGetTypeNQ(pclCorrecteur, piRequete, nullptr);
        // The corrector is told the type found, even NQTYPE_AUCUN, and the first matching item
        // ends the search.
        pclCorrecteur->SetInfoDerniereColonne(m_eTypeNQ, nullptr, nullptr);
        break;
    }
    return true;
}

COpExpression* COpColonne::_pclPrepare(int n, COpExpression* pclParent) {
    ICommandeForOp* pi = pclGetRequete();
    if (!pi) return nullptr;
    // The statement's table and column counts are set before the numbers are added below.
    SetTable(pi->vnGetNbTable());
    SetColonne(pi->vnGetNbColonne());
    COpExpression* pclExpression = nullptr;
    if (*m_pclColonne->pszGetTable()) {
        // A table the statement does not know gives a negative number, and then none is recorded.
        const int nTable = pi->vnNumTable(m_pclColonne->pszGetAlias());
        if (nTable >= 0) AjouteTable(nTable);
    } else if (CInfoSelect* pcl = _pclItemSelect()) {
        pclExpression = pcl->pclGetExpression();
        const int eGenre = pcl->eGetGenre();
        if (pclExpression && (eGenre == CInfoSelect::eEXPRESSION || eGenre == CInfoSelect::eFONCTION) &&
            !pcl->bPrepare()) {
            // Marked before the preparation starts, so an expression that leads back to this item
            // does not prepare it a second time.
            pcl->MarquePrepare();
            // The item holds its expression while the prepared form is made.
            pclExpression->AddRef();
            COpExpression* pclPrepare = pclExpression->pclInitAnalyse(n, pclParent);
            pcl->RemplaceExpression(pclPrepare);
            pclExpression->dwRelease();
            // The pointer is read again because the item may now hold another expression, and the
            // release above may have freed the old one.
            pclExpression = pcl->pclGetExpression();
        }
        // An alias depends on whatever its expression reads, so the tables come from the
        // expression.
        if (pclExpression) AjouteTable(pclExpression);
    }
    if (m_pclColonne->nGetNumTable() >= 0) AjouteColonne(m_pclColonne->nGetNumTable());
    return pclExpression;
}

// The answer is dropped here: the node stays in place even when it names a constant, whereas
// pclInitAnalyse hands that constant to its caller.
void COpColonne::InitAnalyse(int n, COpExpression* pclParent) { _pclPrepare(n, pclParent); }

COpExpression* COpColonne::pclInitAnalyse(int n, COpExpression* pclParent) {
    COpExpression* pcl = _pclPrepare(n, pclParent);
    // The caller puts the answer in this node's place (reference counts
    // included): a column naming the alias of a constant becomes it.
    return pcl && pcl->eGetOp() == OPLIT ? pcl : this;
}

uint16_t COpColonne::vwGetKLType() const {
    // A bound item gives its own type. Otherwise the type is derived from the result type, and 0,
    // no equivalent, becomes ANYTYPE_KLCONVOYEUR.
    if (_piItem() && _piItem()->piGetItem()) return static_cast<uint16_t>(_piItem()->piGetItem()->nGetTypeKL());
    const uint16_t w = CGetType::wGetKLTypeFromNQType(eGetTypeNQ());
    return w ? w : static_cast<uint16_t>(ANYTYPE_KLCONVOYEUR);
}

CAny COpColonne::clGetValeurDefaut(CCorrecteurSql* pclCorrecteur) {
    if (!_piItem()) return COpExpression::clGetValeurDefaut(pclCorrecteur);
    CAny cl;
    _piItem()->vGetValeurDefaut(&cl);
    return cl;
}

ILocale* COpColonne::xpiGetCollator() const {
    const eNQTYPES e = eGetTypeNQ();
    // Needs both a bound item and a Unicode type; in the other cases there is no collator and the
    // result is null.
    if (!_piItem() || (e != NQTYPE_TEXTE_UNICODE && e != NQTYPE_MEMO_UNICODE)) return nullptr;
    return _piItem()->piGetCollateur();
}

int COpColonne::wGetTypeCle() const { return _piItem() ? _piItem()->nGetTypeCle() : 0; }

// ---- Text ----

bool COpColonne::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags) {
    // A null target, an unbound column or a column of the target itself is written by name; only a
    // column bound to another access becomes a literal.
    if (piCible && _piItem() && _piItem()->piGetDataAccess() != piCible) {
        // A column of an outer query seen from a sub-query: its current value.
        CAny cl;
        Evalue(&cl);
        COpLitteral::LiteralVersSQL(0, &cl, ps, nullptr, nullptr, 0);
        return true;
    }
    ps->nConcat(L" ");
    return m_pclColonne->bGetSQL(ps);
}

void COpColonne::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    ps->nConcat(L" ");
    // Taken after the space, so it points at the first character of the name. With "WHERE" already
    // in the text, the position is 6, and for T.NOM the recorded length is 5; an outer join mark
    // that follows is not counted.
    const int nPosition = ps->nGetLength();
    CXYString<wchar_t> sNom;
    m_pclColonne->GetNomCompletNormalise(&sNom);
    ps->nConcat(sNom);
    if (m_pclColonne->bFlag(CColonne::FLAG_JOINTURE_EXTERNE)) ps->nConcat(L"(+) ");
    if (pclValeurs) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLPSTRW);
        cl.SetValueFromUNICODE(sNom.pszGet());
        // Columns go to the container's column list: its first list holds
        // the literals only, which the pass-through filters hand out.
        pclValeurs->xAjouteColonne(cl, nPosition, sNom.nGetLength());
    }
}

// ---- Equality, duplication, planner ----

bool COpColonne::operator==(const COpExpression& cl) const {
    // Two column operands are equal when full name and index agree; their bindings and statements
    // play no part, so T.A[1] differs from T.A[2].
    if (cl.eGetOp() != OPCOL) return false;
    const auto* pcl = dynamic_cast<const COpColonne*>(&cl);
    return pcl && m_pclColonne->bMemeNomComplet(*pcl->m_pclColonne) &&
           m_pclColonne->nGetIndice() == pcl->m_pclColonne->nGetIndice();
}

COpExpression* COpColonne::Duplique(int, int b) const {
    auto* pcl = new COpColonne(*m_pclColonne, pclGetRequete());
    DuplicationVers(pcl);
    // With b at 0 the duplicate shares the binding, and the item, mark and count go together
    // because the count means nothing without its mark. Any other b leaves it unbound. The node is
    // returned without a reference taken for the caller.
    if (b == 0) {
        pcl->m_piItemData = m_piItemData;
        pcl->m_pMarque = m_pMarque;
        pcl->m_nExecution = m_nExecution;
    }
    pcl->m_nParamInterne = m_nParamInterne;
    return pcl;
}

const wchar_t* COpColonne::pszGetFileName() const {
    // An empty alias is turned into null, so callers need only one test.
    const wchar_t* psz = m_pclColonne->pszGetAlias();
    return (psz && *psz) ? psz : nullptr;
}

bool COpColonne::vbUseOnlyTable(const CFixedBitSet<64u>& clTables, COpColonne** ppclColonne) {
    ICommandeForOp* piRequete = pclGetRequete();
    if (!piRequete) return true;
    if (!*m_pclColonne->pszGetTable()) {
        // A select alias reads what its item's expression reads; a name
        // that is no select item, or an empty item, reads no table.
        CInfoSelect* pcl = _pclItemSelect();
        COpExpression* pclExpression = pcl ? pcl->pclGetExpression() : nullptr;
        // The expression answers in this node's place, and it is the expression that reports the
        // offending column.
        if (pclExpression && pclExpression != this) return pclExpression->vbUseOnlyTable(clTables, ppclColonne);
        if (!pcl || !pcl->pclGetColonne()) return true;
    }
    const wchar_t* pszTable = pszGetFileName();
    if (!pszTable) return true;
    const int nTable = piRequete->vnNumTable(pszTable);
    // An unknown table does not count against the set. With tables 0 and 2 in the set, a column of
    // table 1 gives false and is handed back through ppclColonne, if that is not null.
    if (nTable < 0 || clTables[nTable]) return true;
    if (ppclColonne) *ppclColonne = this;
    return false;
}

COpExpression* COpColonne::xpclDupliqueSelect(int bPremier, int bSecond) {
    ICommandeForOp* pi = pclGetRequete();
    const int n = pi ? pi->vnGetNumColonneSELECT(m_pclColonne) : -1;
    CInfoSelect* pcl = n >= 0 ? pi->vpclGetInfoSelect(n) : nullptr;
    if (!pcl) return nullptr;
    // An item that is a plain column needs no new node: this one takes its name and index and
    // returns itself. The caller must therefore tell three answers apart: this, a new node, or
    // null for no change.
    if (CColonne* pclItem = pcl->pclGetColonne(); pclItem && !pcl->pclGetExpression()) {
        m_pclColonne->CopyNomColonne(*pclItem);
        m_pclColonne->SetIndice(pclItem->nGetIndice());
        return this;
    }
    const bool bFonction = pcl->eGetGenre() == CInfoSelect::eFONCTION;
    // Without bSecond only items that are not functions are copied, and only when bPremier is set.
    // With bSecond a function is copied in all cases and any other item still needs bPremier.
    const bool bDuplique = bSecond ? (bPremier || bFonction) : (bPremier && !bFonction);
    COpExpression* pclExpression = pcl->pclGetExpression();
    if (!bDuplique || !pclExpression) return nullptr;
    COpExpression* pclCopie = pclExpression->Duplique(0, 0);
    // The result cast belongs to the place this node holds, not to the expression, so the copy
    // takes this bit from the node and its other flags from the expression.
    const uint8_t nCast = m_nFlagsA & FLAGA_CAST_RESULTAT;
    pclCopie->SetFlagsA(static_cast<uint8_t>((pclCopie->nGetFlagsA() & ~FLAGA_CAST_RESULTAT) | nCast));
    return pclCopie;
}

COpExpression* COpColonne::s_pclCopieFusion(const COpExpression* pclExpression, CCommandeSqlRub* pclRequete,
                                            CRequeteSelect* pclSelect) {
    // The item keeps its expression and each use gets a duplicate, so patching one use does not
    // alter the others.
    COpExpression* pcl = pclExpression->Duplique(0, 0);
    if (COpExpression* pclNouveau = pcl->pclGetPatchAferMergeSubQuery(pclRequete, pclSelect)) {
        // The duplicate's top node was itself replaced: it goes.
        pcl->AddRef();
        pcl->dwRelease();
        pcl = pclNouveau;
    }
    // Set last, so that it applies to whichever node is finally returned.
    pcl->SetRequete(pclRequete);
    return pcl;
}

COpExpression* COpColonne::pclGetPatchAferMergeSubQuery(CCommandeSqlRub* pclRequete, CRequeteSelect* pclSelect) {
    if (!pclRequete) return nullptr;
    CCommandeSqlRub* pclSous = pclSelect;
    // Inside the merged sub-query (its WHERE or its joins), a name of one of
    // its SELECT items stands for that item.
    CInfoSelect* pclItem = nullptr;
    if (pclSous && pclGetRequete() == static_cast<ICommandeForOp*>(pclSous) &&
        m_pclColonne->bFlag(CColonne::FLAG_ALIAS_SELECT))
        pclItem = pclSous->pclGetColonneSELECT(m_pclColonne->pszGetNom(), nullptr);
    // Tried only when the name is not an alias inside the sub-query itself; the column then looks
    // for the item it refers to from outside.
    if (!pclItem) pclItem = m_pclColonne->pclGetPatchAferMergeSubQuery(pclRequete, pclSous);
    if (!pclItem) return nullptr;
    // An expression yields a new node that must take this one's place. A null answer means this
    // node stays, possibly with its column rewritten below.
    if (COpExpression* pclExpression = pclItem->pclGetExpression())
        return s_pclCopieFusion(pclExpression, pclRequete, pclSelect);
    // The item's column is copied whole and then patched for the receiving statement; in the other
    // order the copy would erase the patch.
    if (CColonne* pclColonne = pclItem->pclGetColonne()) {
        *m_pclColonne = *pclColonne;
        m_pclColonne->PatchAferMergeSubQuery(pclRequete);
    }
    return nullptr;
}

void COpColonne::PatchAferMergeSubQueryInSubQuery(CCommandeSqlRub* pclRequete) {
    if (pclRequete) m_pclColonne->PatchAferMergeSubQuery(pclRequete);
}

void COpColonne::SetJoinPlus(CCommandeSqlRub* pclRequete, int nTable) {
    // The flag set here is what makes vxNormalize write (+) after the name.
    if (pclRequete && pclRequete->vnNumParAliasPuisNom(m_pclColonne->pszGetAlias()) == nTable)
        m_pclColonne->SetFlag(CColonne::FLAG_JOINTURE_EXTERNE, true);
}

void COpColonne::SetJoinPlus(CCommandeSqlRub* pclRequete, const CFixedBitSet<64u>& clTables) {
    if (!pclRequete) return;
    const int n = pclRequete->vnNumParAliasPuisNom(m_pclColonne->pszGetAlias());
    // The range is tested before the set is indexed, because it has 64 places: 63 is the last
    // number accepted, and a table that was not found is skipped.
    if (n >= 0 && n < 64 && clTables[n])
        m_pclColonne->SetFlag(CColonne::FLAG_JOINTURE_EXTERNE, true);
}

bool COpColonne::vbMemeFichierDansArbre(CFichiersArbre* pclFichiers) {
    // A column without a file name cannot repeat a file, so it answers false and adds nothing.
    const wchar_t* psz = pszGetFileName();
    if (!psz || !pclFichiers) return false;
    return pclFichiers->bContientSinonAjoute(psz, vbFromMainQuery());
}

bool COpColonne::vbJointureMultiFichier(const wchar_t** ppszFichier) {
    const wchar_t* psz = pszGetFileName();
    if (!psz) return false;
    // The first named column of the walk stores its file and answers false; later ones answer true
    // as soon as their file differs. The caller must start the walk with a null pointer, and the
    // stored text still belongs to the column.
    if (*ppszFichier) return !bEgalSansCasse(psz, *ppszFichier);
    *ppszFichier = psz;
    return false;
}

COpColonne* COpColonne::pclGetBestColonne(IDataAccess* piAcces) {
    if (!piAcces) return nullptr;
    const wchar_t* psz = m_pclColonne->pszGetAlias();
    // The column is a candidate only if its alias is the name the query gives this access or the
    // access's own name, case aside.
    return (bEgalSansCasse(psz, piAcces->pszGetAliasNameInQuery()) || bEgalSansCasse(psz, piAcces->pszGetName()))
               ? this
               : nullptr;
}

namespace {

// The item of a candidate column in the access, by the column's name.
IItemData* piItemMeilleureColonne(COpColonne* pcl, IDataAccess* piAcces) {
    return pcl && piAcces ? piAcces->piGetItemData(pcl->clGetColonne().pszGetNom()) : nullptr;
}

bool bIdentifiantAutomatique(IItemData* pi) {
    IItem* piItem = pi ? pi->piGetItem() : nullptr;
    // A missing item counts as type 0, so an unresolved column is not taken for an identifier.
    const int n = piItem ? piItem->nGetTypeRubrique() : 0;
    return n == 24 || n == 38;
}

}  // namespace

COpColonne* COpColonne::sBestColonne(COpColonne* a, COpColonne* b, IDataAccess* piAcces) {
    // One missing candidate leaves the other, and two give null, which lets a search start from
    // nothing.
    if (!a) return b;
    if (!b) return a;
    IItemData* piA = piItemMeilleureColonne(a, piAcces);
    IItemData* piB = piItemMeilleureColonne(b, piAcces);
    // An automatic identifier comes before any other test, and when both are, the first one wins.
    if (bIdentifiantAutomatique(piA)) return a;
    if (bIdentifiantAutomatique(piB)) return b;
    // An item walked by its own key, cheap to read, is the key to use.
    if (piA && piA->bParcourable() && !piA->vbLectureCouteuse()) return a;
    if (piB && piB->bParcourable() && !piB->vbLectureCouteuse()) return b;
    // Without an item for a, b wins only if it has one that is cheap to read; when neither is
    // resolved, a stays.
    if (!piA) {
        if (!piB) return a;
        return piB->vbLectureCouteuse() ? a : b;
    }
    // From here b wins only when a is costly and b is not. Ties keep a, so the earlier operand is
    // preferred.
    if (!piA->vbLectureCouteuse() || !piB) return a;
    return piB->vbLectureCouteuse() ? a : b;
}

// The node's best column: the operands' best columns, the better kept.
COpColonne* COpExpression::pclGetBestColonne(IDataAccess* piAcces) {
    COpColonne* pclMeilleure = nullptr;
    unsigned n = 0;
    // pclOperandeSuivant moves n forward itself and returns null after the last operand. Each
    // candidate is compared with the best so far, so a node without operands answers null.
    while (COpExpression* pcl = pclOperandeSuivant(n))
        pclMeilleure = COpColonne::sBestColonne(pclMeilleure, pcl->pclGetBestColonne(piAcces), piAcces);
    return pclMeilleure;
}

// ---- Context copy ----

void COpColonne::vxCopyContext(CContext* pclContexte, COpColonne* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    m_nParamInterne = pclSource->m_nParamInterne;
    void* pCopie = nullptr;
    // A column already copied is used by value, not by pointer: each node deletes its own column,
    // and sharing one would free it twice.
    if (pclTable->bGetElement(pclSource->m_pclColonne, &pCopie, nullptr)) {
        *m_pclColonne = *static_cast<CColonne*>(pCopie);
    } else {
        *m_pclColonne = *pclSource->m_pclColonne;
    }
    // A binding of a former run is not copied: its items are released. The
    // copy's binding is one of its statement's current run.
    if (IItemData* piSource = pclSource->_piItem()) {
        // An item already in the table is reused, so columns bound to the same item remain so in
        // the copy. _Lie stamps the binding with the mark of this node's statement, not the
        // source's.
        pCopie = nullptr;
        _Lie(pclTable->bGetElement(piSource, &pCopie, nullptr) ? static_cast<IItemData*>(pCopie)
                                                               : piSource->vxpiCopyContext(pclTable, piInfo, nOptions));
    }
}

COpExpression* COpColonne::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                            ICopyContextInfo* piInfo, unsigned nOptions) {
    // Starts from an empty node, whose column and binding are then filled from this one.
    return pclRemplitCopie(new COpColonne(), pclContexte, this, pclTable, piInfo, nOptions);
}
