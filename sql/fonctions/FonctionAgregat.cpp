// The aggregate functions: typing, the checks of where an aggregate may
// stand, the binding to the statement's aggregate column, the value read
// through the result's item, the SQL text, the normal form and copies.
#include "sql/fonctions/FonctionAgregat.h"

#include <utility>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/containers/HashTableBounce.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/ExpEvaluable.h"
#include "sql/module/ErreurSQL.h"
#include "sql/requetes/ColonneAgregat.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/requetes/InfoSelect.h"
#include "sql/types/MapTypeRubrique.h"

namespace {

// The order of these numbers matters: s_bAgregat tests the spans 27 to 31 and 136 to 142 as
// ranges, so 138 to 141 count as aggregates although they have no name here. A kind added outside
// the two spans needs a test of its own, as OPEVERY and the JSON kinds have.
constexpr int OPAVG = 27, OPSUM = 28, OPMIN = 29, OPMAX = 30, OPCOUNT = 31, OPSTRING_AGG = 136, OPSTDDEV = 137,
              OPVAR_SAMP = 142, OPEVERY = 156, OPJSON_OBJECTAGG = 185, OPJSON_ARRAYAGG = 187;

// For these two kinds m_nOption holds the rule for null values, not ALL or DISTINCT, so code that
// interprets the option asks this first.
bool bJSON(int e) { return e == OPJSON_OBJECTAGG || e == OPJSON_ARRAYAGG; }

// Time, date, date-time and the UUID types: no sum, mean or deviation.
bool bSansCalcul(eNQTYPES t) {
    // The UUID test is a range, so it relies on the UUID enumerators staying contiguous between
    // these two bounds.
    return t == NQTYPE_HEURE || t == NQTYPE_DATE || t == NQTYPE_DATEHEURE || (t >= NQTYPE_UUID && t <= NQTYPE_UUID256_AUTO);
}

// The aggregate column a SELECT item's aggregate node is bound to, for the
// item's description that the data layer reads.
CColonneAgregat* pclColonneAgregatDe(COpExpression* pcl) {
    // A null item and an item that is not an aggregate both answer null, since dynamic_cast passes
    // null through. The pointer is lent: no reference is added for the caller.
    auto* pclAgregat = dynamic_cast<CFonctionAgregat*>(pcl);
    return pclAgregat ? pclAgregat->pclGetColonneAgregat() : nullptr;
}

// The comma expression stores the hook as a side effect of initialising the constant, so
// CInfoSelect can call into this file once its static initialisation has run. The constant itself
// is never read.
[[maybe_unused]] const bool s_bMakerColonneAgregat = (CInfoSelect::ms_pfnColonneAgregat = pclColonneAgregatDe, true);

// Whether a sub-query node stands in the tree (through the nodes' operands).
bool bTientSousRequete(COpExpression* pcl) {
    // An operand slot may itself hold null, so the recursion relies on this test.
    if (!pcl) return false;
    if (pcl->eGetOp() == OPSOUSREQUETE) return true;
    unsigned nCurseur = 0;
    // vppclGetOperande moves the cursor on by itself, and a null answer ends the walk.
    while (COpExpression** ppcl = pcl->vppclGetOperande(nCurseur))
        if (bTientSousRequete(*ppcl)) return true;
    return false;
}

// A duplicate's SELECT item: its aggregates over sub-queries take columns
// of their own (see CInfoSelect::ms_pfnColonnesPropres).
void ColonnesPropres(COpExpression* pcl, std::vector<std::pair<CColonneAgregat*, CColonneAgregat*>>& tab) {
    if (!pcl) return;
    if (auto* pclAgregat = dynamic_cast<CFonctionAgregat*>(pcl)) {
        // An aggregate with no sub-query in either operand goes on sharing its column with the
        // original statement's node.
        if (!bTientSousRequete(pclAgregat->pclGetOperande1()) && !bTientSousRequete(pclAgregat->pclGetOperande2()))
            return;
        CColonneAgregat* pclPartagee = pclAgregat->pclPrendColonnePropre();
        if (pclPartagee) {
            // Each pair is the column that was shared, then the node's new one. The table takes no
            // reference on either, so the pointers stay valid only while their owners hold them.
            tab.emplace_back(pclPartagee, pclAgregat->pclGetColonneAgregat());
            // The statement's list still holds the shared column.
            pclPartagee->dwRelease();
        }
        // The walk stops at an aggregate: its operands are not searched for further aggregates.
        return;
    }
    unsigned nCurseur = 0;
    while (COpExpression** ppcl = pcl->vppclGetOperande(nCurseur)) ColonnesPropres(*ppcl, tab);
}

[[maybe_unused]] const bool s_bMakerColonnesPropres = (CInfoSelect::ms_pfnColonnesPropres = ColonnesPropres, true);

}  // namespace

bool CFonctionAgregat::s_bAgregat(int e) {
    // For example, 29 falls in the first span, 140 in the second and 185 is a JSON kind, while 186
    // matches nothing and is refused.
    return (e >= OPAVG && e <= OPCOUNT) || (e >= OPSTRING_AGG && e <= OPVAR_SAMP) || e == OPEVERY || bJSON(e);
}

// NQTYPE_AUCUN as a result means that the kind cannot be computed over that operand type, and
// bVerifie may turn it into error 70. COUNT, EVERY and the JSON kinds ignore the operand type,
// which is why COUNT(*) has a type without any operand.
eNQTYPES CFonctionAgregat::s_eTypeResultat(int e, eNQTYPES t) {
    switch (e) {
        case OPAVG:
            // A decimal operand keeps its own type for the mean instead of going through a
            // floating-point result.
            if (t == NQTYPE_NUMERIQUE) return NQTYPE_NUMERIQUE;
            return bSansCalcul(t) ? NQTYPE_AUCUN : NQTYPE_R8;
        case OPSUM:
            switch (t) {
                case NQTYPE_TEXTE: case NQTYPE_R4: case NQTYPE_R8: case NQTYPE_CARACTERE: case NQTYPE_BINAIRE:
                case NQTYPE_MEMO_TEXTE: case NQTYPE_MEMO_BINAIRE: case NQTYPE_TEXTE_UNICODE: case NQTYPE_MEMO_UNICODE:
                case NQTYPE_JSON:
                    return NQTYPE_R8;
                // Signed integers, booleans and automatic identifiers are summed in the widest
                // signed type, so a total over a two-byte column is not held to two bytes. The
                // unsigned types below widen in the same way to NQTYPE_UI8.
                case NQTYPE_I2: case NQTYPE_I1: case NQTYPE_I4: case NQTYPE_IDAUTO8: case NQTYPE_I8:
                case NQTYPE_BOOLEEN: case NQTYPE_IDAUTO4:
                    return NQTYPE_I8;
                case NQTYPE_UI2: case NQTYPE_UI4: case NQTYPE_UI8: case NQTYPE_UI1: case NQTYPE_ENUMERATION:
                    return NQTYPE_UI8;
                // A type not listed above, such as NQTYPE_NUMERIQUE, keeps its own type, while
                // dates, times and UUIDs have no sum.
                default: return bSansCalcul(t) ? NQTYPE_AUCUN : t;
            }
        case OPMIN: case OPMAX:
            // The smallest or largest identifier is a plain value, so the automatic types give the
            // ordinary integer of the same width.
            if (t == NQTYPE_IDAUTO8) return NQTYPE_I8;
            if (t == NQTYPE_IDAUTO4) return NQTYPE_I4;
            return t;
        case OPCOUNT: return NQTYPE_I4;
        case OPSTRING_AGG:
            // The joined text can outgrow a sized text column, hence a memo type. Only Unicode
            // operands give the Unicode memo; a number, for instance, gives NQTYPE_MEMO_TEXTE.
            return t == NQTYPE_TEXTE_UNICODE || t == NQTYPE_MEMO_UNICODE ? NQTYPE_MEMO_UNICODE : NQTYPE_MEMO_TEXTE;
        case OPEVERY: return NQTYPE_BOOLEEN;
        case OPJSON_OBJECTAGG: case OPJSON_ARRAYAGG: return NQTYPE_JSON;
        default:
            // OPSTRING_AGG also lies in the 136 to 142 span but has its own case above, so this
            // range starts at 137.
            if (e >= OPSTDDEV && e <= OPVAR_SAMP) return bSansCalcul(t) ? NQTYPE_AUCUN : NQTYPE_R8;
            return NQTYPE_AUCUN;
    }
}

CFonctionAgregat::CFonctionAgregat(eOPEXPRESSION eOp, COpExpression* pclOp1, eOPTIONSELECT eOption,
                                   ICommandeForOp* piRequete)
    : COpExpression(eOp, pclOp1, nullptr, piRequete), m_nOption(eOption) {}

CFonctionAgregat::CFonctionAgregat(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2,
                                   eOPTIONSELECT eOption, ICommandeForOp* piRequete)
    : COpExpression(eOp, pclOp1, pclOp2, piRequete), m_nOption(eOption) {}

// The null rule goes into the same field as ALL or DISTINCT, so m_nOption can only be read
// together with the kind.
CFonctionAgregat::CFonctionAgregat(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2,
                                   EJSON_OBJECT_ON_NULL eSurNul, ICommandeForOp* piRequete)
    : COpExpression(eOp, pclOp1, pclOp2, piRequete), m_nOption(eSurNul) {}

CFonctionAgregat::CFonctionAgregat() = default;

CFonctionAgregat::~CFonctionAgregat() {
    // The node owns one reference on its column, taken by bVerifie, Duplique, vxCopyContext or
    // pclPrendColonnePropre.
    if (m_pclColonne) m_pclColonne->dwRelease();
}

// ---- Typing and checks ----

eNQTYPES CFonctionAgregat::eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                      IDataAccessSqlOp* piAcces) {
    // The type is computed once and kept. NQTYPE_AUCUN doubles as "not computed yet", so an
    // undetermined type is worked out again at each call.
    if (m_eTypeNQ != NQTYPE_AUCUN) return m_eTypeNQ;
    const eNQTYPES t = m_pclOperande1 ? m_pclOperande1->eGetTypeNQ(pclCorrecteur, piRequete, piAcces) : NQTYPE_AUCUN;
    m_eTypeNQ = s_eTypeResultat(m_eOp, t);
    return m_eTypeNQ;
}

// The steps run in order: placement, operands, binding to a column, then typing. The lambda
// answers false even when the checker has no error manager, so a refusal never depends on the
// error being recorded.
bool CFonctionAgregat::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur();
    auto Erreur = [&](int n, const CInfoToken& cl, auto... args) {
        if (pclErreurs) pclErreurs->bLeveErreur(n, cl.stGetPosition(), args...);
        return false;
    };
    if (pclCorrecteur->bFlag(CCorrecteurSql::FLAG_GROUP_BY)) return Erreur(32, m_clTokenExpression);
    if (m_pclOperande1) {
        // Only the operand's top node is looked at.
        if (s_bAgregat(m_pclOperande1->eGetOp())) return Erreur(29, m_clTokenOp);
        if (!m_pclOperande1->bVerifie(pclCorrecteur, nMode)) return false;
    }
    if (m_pclOperande2) {
        pclCorrecteur->RAZInfoDerniereColonne();
        if (!m_pclOperande2->bVerifie(pclCorrecteur, nMode)) return false;
        // Except for the value of JSON_OBJECTAGG, which may change from row to row, a second
        // operand such as the STRING_AGG separator has to be constant.
        if (m_eOp != OPJSON_OBJECTAGG && !m_pclOperande2->vbConstant(1)) {
            // At the separator written, else at the call.
            const CInfoToken& clSeparateur = m_pclOperande2->clGetTokenExpression();
            // A token with both columns at zero is taken as having no position, and the error then
            // points at the whole call.
            const bool bPosition = clSeparateur.m_nColonneDebut || clSeparateur.m_nColonneFin;
            return Erreur(49, bPosition ? clSeparateur : m_clTokenExpression);
        }
    }
    // Binding: two aggregates of one statement with the same kind, operands
    // and option share one column; a different option gets its own column,
    // so SUM(x) and SUM(DISTINCT x) of one statement are both computed.
    if (m_pclColonne) {
        // A node can be checked again after it was bound, so the old reference is given back
        // before a new column is looked for; otherwise each check would leak one.
        m_pclColonne->dwRelease();
        m_pclColonne = nullptr;
    }
    // The single field is split in two for the column: a JSON kind passes ALL and its null rule,
    // any other kind passes its option and JSON_ON_NULL_AUCUN.
    const int32_t nOption = bJSON(m_eOp) ? eOPTIONSELECT_ALL : m_nOption;
    const int32_t nSurNul = bJSON(m_eOp) ? m_nOption : JSON_ON_NULL_AUCUN;
    if (ICommandeForOp* piRequete = pclGetRequete()) {
        CColonneAgregat* pcl = piRequete->vpclRechercheColonneAgregat(m_eOp, m_pclOperande1, m_pclOperande2);
        // The search does not receive the option, so it is compared here. With SUM(x) already
        // bound under option 1, SUM(DISTINCT x) wants 0, rejects the column found and creates
        // another.
        if (pcl && (pcl->eGetOption() != nOption || pcl->eGetJSONOnNull() != nSurNul)) pcl = nullptr;
        if (!pcl) {
            pcl = new CColonneAgregat(m_eOp, m_pclOperande1, m_pclOperande2, nullptr);
            pcl->SetOption(nOption, nSurNul);
            // The node's reference is taken before the column is offered to the statement. If the
            // addition throws, that reference is dropped and m_pclColonne stays null, so the
            // destructor does not release it a second time.
            pcl->AddRef();
            try {
                piRequete->vxAjouteColonneAgregat(pcl);
            } catch (...) {
                pcl->dwRelease();
                throw;
            }
            m_pclColonne = pcl;
        } else {
            pcl->AddRef();
            m_pclColonne = pcl;
        }
    }
    // Typing.
    m_eTypeNQ = NQTYPE_AUCUN;
    // Clearing m_eTypeNQ just before forces a fresh computation, since the operands' check may
    // have settled their types.
    if (eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr) != NQTYPE_AUCUN) return true;
    if (vbTypeDynamique()) return true;
    // An unknown type is tolerated for a statement that runs on the server, unless the checker is
    // flagged for client execution.
    if (pclGetRequete() && pclGetRequete()->vbExecuteOnNexquilServer() &&
        !pclCorrecteur->bFlag(CCorrecteurSql::FLAG_EXECUTION_CLIENT))
        return true;
    const eNQTYPES t = m_pclOperande1 ? m_pclOperande1->eGetTypeNQ() : NQTYPE_AUCUN;
    const CTString sType = TYPERUB_csGetNomTypeFromNQType(t);
    // SUM over a date arrives here: s_eTypeResultat gives NQTYPE_AUCUN, and error 70 names the
    // operand type and the function. The empty text stands in for a type without a name, so no
    // null pointer reaches the message arguments.
    return Erreur(70, m_clTokenExpression, sType.pszGet() ? sType.pszGet() : L"", s_pszGetOperateur(m_eOp));
}

bool CFonctionAgregat::vbVerifieGroupBy(CCorrecteurSql* pclCorrecteur) {
    if (CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur())
        pclErreurs->bLeveErreur(32, m_clTokenExpression.stGetPosition());
    return false;
}

bool CFonctionAgregat::vbVerifieHaving(CCorrecteurSql* pclCorrecteur) {
    // With flag 0x02 or 0x04 set, the aggregate must be found among the SELECT columns, where -1
    // means absent; being bound to a column is not enough. With neither flag set, the binding
    // alone decides.
    if ((pclCorrecteur->nGetFlags() & 0x06) && pclGetRequete() && pclGetRequete()->vnGetNumColonneSELECT(this) != -1)
        return true;
    // An aggregate bound to its statement's aggregate column is computed by
    // the grouping with the SELECT list's, shown or not, and read from the
    // grouped row.
    if (!(pclCorrecteur->nGetFlags() & 0x06) && m_pclColonne) return true;
    if (CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur())
        pclErreurs->bLeveErreur(60, m_clTokenExpression.stGetPosition());
    return false;
}

// ---- Binding and evaluation ----

IDataAccess* CFonctionAgregat::xpiInitItemData(IDataAccess* piAcces) {
    // The first binding wins: an item already set is kept here and in vxMiseAJourCAnyColonne. The
    // access is handed back unchanged, whether or not an item was found.
    if (piAcces && !m_piItem && m_pclColonne) m_piItem = piAcces->piGetItemData(m_pclColonne->pszGetNomRubrique());
    return piAcces;
}

void CFonctionAgregat::vxMiseAJourCAnyColonne(CExpEvaluable* pclEvaluable, CConditionSimple*) {
    // This route looks the item up by the column's alias, whereas xpiInitItemData uses its field
    // name.
    if (!pclEvaluable || m_piItem || !m_pclColonne) return;
    if (IDataAccessSqlOp* piAcces = pclEvaluable->piGetDataAccess())
        m_piItem = piAcces->piGetItemData(m_pclColonne->vpszGetNomAlias());
}

void CFonctionAgregat::InitAnalyse(int n, COpExpression* pclParent) {
    if (m_pclColonne) m_pclColonne->InitAnalyse();
    COpExpression::InitAnalyse(n, pclParent);
}

int CFonctionAgregat::wGetTypeCle() const {
    // The key type is known only through the bound item; before the binding, the base class
    // answers.
    if (m_piItem) return m_piItem->nGetTypeCle();
    return COpExpression::wGetTypeCle();
}

void CFonctionAgregat::Evalue(CAny* pclResultat) {
    // The value object is created at the first evaluation and reused for the following rows.
    if (!m_pclValeur) SetValeur(new CAny);
    // The statement's preparation binds the item before any row is read.
    if (!m_piItem) xThrowErrorSQL(22, 102, SQLERR_INTERNE);
    m_piItem->bGetValeur(m_pclValeur, -1, 0);
    // The caller may pass the node's own value as the destination, in which case there is nothing
    // to copy.
    if (pclResultat != m_pclValeur) *pclResultat = *m_pclValeur;
}

COpExpression* CFonctionAgregat::pclGetPatchAferMergeSubQuery(CCommandeSqlRub* pclRequete, CRequeteSelect* pclSelect) {
    // The base call comes first because it replaces this node's operands; the column's argument is
    // then patched with the new ones. In the reverse order the column would go on computing over
    // the old operands.
    COpExpression::pclGetPatchAferMergeSubQuery(pclRequete, pclSelect);
    if (m_pclColonne && m_pclColonne->pclGetArgument())
        m_pclColonne->pclGetArgument()->PatchAferMergeSubQuery(m_pclOperande1, m_pclOperande2);
    return nullptr;
}

// ---- Equality, SQL text, normal form ----

bool CFonctionAgregat::operator==(const COpExpression& cl) const {
    if (!COpExpression::operator==(cl)) return false;
    const auto* pcl = dynamic_cast<const CFonctionAgregat*>(&cl);
    if (!pcl || pcl->m_nOption != m_nOption) return false;
    // Two unbound nodes can be equal, but a bound and an unbound one are not. Bound columns are
    // compared by content, so nodes holding distinct but equal columns still match.
    if (!m_pclColonne) return !pcl->m_pclColonne;
    return pcl->m_pclColonne && *m_pclColonne == *pcl->m_pclColonne;
}

// The text is appended to ps piece by piece, so when an operand fails and the method answers
// false, ps keeps the part already written.
bool CFonctionAgregat::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(s_pszGetOperateur(m_eOp));
    ps->nConcat(L"( ");
    if (bJSON(m_eOp)) {
        if (m_pclOperande1 && !m_pclOperande1->vbGetSQL(ps, piCible, clFlags)) return false;
        if (m_eOp == OPJSON_OBJECTAGG) {
            ps->nConcat(L" VALUE ");
            if (m_pclOperande2 && !m_pclOperande2->vbGetSQL(ps, piCible, clFlags)) return false;
        }
        ps->nConcat(pszJSONOnNullApresValeur(m_nOption));
    } else {
        if (m_nOption == eOPTIONSELECT_DISTINCT) ps->nConcat(L"DISTINCT ");
        if (m_pclOperande1) {
            if (!m_pclOperande1->vbGetSQL(ps, piCible, clFlags)) return false;
        } else if (m_eOp == OPCOUNT) {
            ps->nConcat(L"* ");
        }
        if (m_pclOperande2) {
            ps->nConcat(L", ");
            if (!m_pclOperande2->vbGetSQL(ps, piCible, clFlags)) return false;
        }
    }
    ps->nConcat(L") ");
    return true;
}

void CFonctionAgregat::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    ps->nConcat(L" ");
    if (m_eOp == OPJSON_OBJECTAGG || m_eOp == OPJSON_ARRAYAGG) {
        if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
        if (m_eOp == OPJSON_OBJECTAGG) {
            ps->nConcat(L" VALUE ");
            if (m_pclOperande2) m_pclOperande2->vxNormalize(ps, pclValeurs);
        }
        ps->nConcat(pszJSONOnNull(m_nOption));
        return;
    }
    // For a kind that is not an aggregate, only the leading space has been written.
    if (!s_bAgregat(m_eOp)) return;
    const wchar_t* pszNom = s_pszGetOperateur(m_eOp);
    // From here the form is a name, "(", the optional DISTINCT, the operands separated by a comma,
    // then " )". COUNT(*) therefore ends in "(* )", spaced differently from the text of vbGetSQL.
    if (pszNom && *pszNom) ps->nConcat(pszNom);
    ps->nConcat(L"(");
    if (m_nOption == eOPTIONSELECT_DISTINCT) ps->nConcat(L"DISTINCT ");
    if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
    else if (m_eOp == OPCOUNT) ps->nConcat(L"*");
    if (m_pclOperande2) {
        ps->nConcat(L",");
        m_pclOperande2->vxNormalize(ps, pclValeurs);
    }
    ps->nConcat(L" )");
}

// ---- Copies ----

CColonneAgregat* CFonctionAgregat::pclPrendColonnePropre() {
    if (!m_pclColonne || !m_pclOperande1) return nullptr;
    // The new column keeps the shared one's field name, so xpiInitItemData still looks for the
    // same item. It is not added to the statement here; ColonnesPropres reports the pair to its
    // caller instead.
    auto* pcl = new CColonneAgregat(m_eOp, m_pclOperande1, m_pclOperande2, m_pclColonne->pszGetNomRubrique());
    pcl->SetOption(m_pclColonne->eGetOption(), m_pclColonne->eGetJSONOnNull());
    pcl->AddRef();
    // The node's reference on the shared column goes to the caller.
    CColonneAgregat* pclPartagee = m_pclColonne;
    m_pclColonne = pcl;
    return pclPartagee;
}

COpExpression* CFonctionAgregat::Duplique(int a, int b) const {
    CFonctionAgregat* pclNouveau = _pclDupliqueSur(a, b, [&](COpExpression* pcl1, COpExpression* pcl2) {
        return new CFonctionAgregat(m_eOp, pcl1, pcl2, static_cast<eOPTIONSELECT>(m_nOption), pclGetRequete());
    });
    // The constructor takes an eOPTIONSELECT, but for a JSON kind the field is a null rule, so the
    // raw value is stored again as it stands.
    pclNouveau->m_nOption = m_nOption;
    if (m_pclColonne) {
        // The duplicate releases the column in its own destructor, so it needs its own reference.
        // The item is not carried over, and the duplicate has to be bound before it is evaluated.
        m_pclColonne->AddRef();
        pclNouveau->m_pclColonne = m_pclColonne;
    }
    return pclNouveau;
}

void CFonctionAgregat::vxCopyContext(CContext* pclContexte, COpExpression* pclSource, CHashTableBounce* pclTable,
                                     ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    const auto* pcl = dynamic_cast<const CFonctionAgregat*>(pclSource);
    // When the source is not an aggregate, only the base part is copied.
    if (!pcl) return;
    m_nOption = pcl->m_nOption;
    // Objects shared in the source stay shared in the copy.
    if (pcl->m_pclColonne) {
        void* pCopie = nullptr;
        CColonneAgregat* pclColonne = nullptr;
        // The table maps each source object to its copy. With two nodes sharing one column, the
        // first copies and records it, and the second finds that copy here instead of making
        // another.
        if (pclTable->bGetElement(pcl->m_pclColonne, &pCopie, nullptr)) {
            pclColonne = static_cast<CColonneAgregat*>(pCopie);
        } else {
            pclColonne = static_cast<CColonneAgregat*>(pcl->m_pclColonne->vxpclCopyContextAlt(pclTable, piInfo, nOptions));
            if (pclColonne) pclTable->xAddElement(pcl->m_pclColonne, pclColonne);
        }
        // The new reference is taken before the old one is released, so the column survives even
        // if both pointers are the same object.
        if (pclColonne) pclColonne->AddRef();
        if (m_pclColonne) m_pclColonne->dwRelease();
        m_pclColonne = pclColonne;
    }
    if (pcl->m_piItem) {
        void* pCopie = nullptr;
        // The item follows the same rule, so nodes that read one result item in the source read
        // one item in the copy.
        if (pclTable->bGetElement(pcl->m_piItem, &pCopie, nullptr)) {
            m_piItem = static_cast<IItemData*>(pCopie);
        } else {
            m_piItem = pcl->m_piItem->vxpiCopyContext(pclTable, piInfo, nOptions);
            if (m_piItem) pclTable->xAddElement(pcl->m_piItem, m_piItem);
        }
    }
}

COpExpression* CFonctionAgregat::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                  ICopyContextInfo* piInfo, unsigned nOptions) {
    // The target starts with option ALL and neither column nor item, which is the state
    // vxCopyContext expects to fill from the source.
    return _pclCopieContexteVers<COpExpression>(new CFonctionAgregat(), this, pclContexte, pclTable, piInfo, nOptions);
}
