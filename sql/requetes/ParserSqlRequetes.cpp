// The parser's statement stack: the statements the grammar opens, in the
// order of their first keyword. A statement being built stays on the
// parser's clean-up list until it is complete, so a failed parse frees it.
#include "sql/analyse/ParserSql.h"
#include "sql/analyse/ActionsDefinition.h"

#include <cwctype>

#include "sql/analyse/ActionsVues.h"
#include "sql/expressions/OpExpression.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/RequetesEcriture.h"

CParserSql::~CParserSql() {
    for (CCommandeSql* pcl : m_vRequetes) pcl->dwRelease();
    for (CCommandeSql* pcl : m_vSousRequetes) pcl->dwRelease();
    if (m_pclFiltre) m_pclFiltre->dwRelease();
    if (m_pclExpressionSimple) m_pclExpressionSimple->dwRelease();
}

static void s_Garde(COpExpression*& pclChamp, COpExpression* pcl) {
    if (pcl == pclChamp) return;
    if (pcl) pcl->AddRef();
    if (pclChamp) pclChamp->dwRelease();
    pclChamp = pcl;
}

void CParserSql::FiltreComplet(COpExpression* pcl) {
    s_Garde(m_pclFiltre, pcl);
    OpExpression_IN(pcl);
}

void CParserSql::ExpressionSimple(COpExpression* pcl) {
    s_Garde(m_pclExpressionSimple, pcl);
    OpExpression_IN(pcl);
}

namespace {

// Whether the node of a lone expression is a condition (the filter entry)
// rather than a scalar value (the expression entry): the comparisons, IN,
// BETWEEN, the logical operators, LIKE, IS NULL, full-text search, the
// regular expressions, IS JSON and JSON_EXISTS.
bool bEstCondition(const COpExpression* pcl) {
    const int e = pcl->eGetOp();
    if ((e >= OPEGAL && e <= OPNOT) || e == OPLIKE || e == OPNULL || e == OPRECHERCHETEXTE || e == OPXOR ||
        (e >= 152 && e <= 155) || e == 188 || e == 189)
        return true;
    // SOUND LIKE compares two operands; SOUNDEX of one value is a value.
    if (e == 95 || e == 96) return pcl->pclGetOperande2() != nullptr;
    // A sub-query that tests a value (comparison, IN, ANY, ALL) or EXISTS,
    // boolean from the start; a scalar sub-query is a value.
    if (e == OPSOUSREQUETE) return pcl->pclGetOperande1() != nullptr || pcl->eGetTypeNQ() == NQTYPE_BOOLEEN;
    return false;
}

// The node built for the whole text of a lone expression; parentheses
// around the whole text are not part of a condition's position, so they are
// looked through. Null when the grammar built no node spanning it.
COpExpression* pclNoeudEntree(const CParserSql& clParser, SQLLTYPE st) {
    const wchar_t* psz = clParser.pszGetCodeSQL();
    for (;;) {
        if (COpExpression* pcl = clParser.pclNoeudDe(st)) return pcl;
        if (!psz || st.first_column >= st.last_column || psz[st.first_column] != L'(' ||
            psz[st.last_column] != L')')
            return nullptr;
        ++st.first_column;
        --st.last_column;
        while (st.first_column <= st.last_column && std::iswspace(psz[st.first_column])) ++st.first_column;
        while (st.last_column >= st.first_column && std::iswspace(psz[st.last_column])) --st.last_column;
        if (st.first_column > st.last_column) return nullptr;
    }
}

}  // namespace

bool CParserSql::bExpressionEntree(int, const SQLLTYPE& stLocation, COpExpression* pclNoeud) {
    m_bExpressionLue = 1;
    COpExpression* pcl = pclNoeud ? pclNoeud : pclNoeudEntree(*this, stLocation);
    // Operators whose nodes are not built leave nothing to hand back: the
    // caller finds no filter and no expression.
    if (!pcl) return true;
    // Every lone expression can be evaluated; a condition is also a filter.
    if (bEstCondition(pcl)) FiltreComplet(pcl);
    ExpressionSimple(pcl);
    return true;
}

CCommandeSqlWhere* CParserSql::pclGetRequeteFiltre() {
    if (!m_pclFiltre) return nullptr;
    auto* pcl = new CCommandeSqlWhere(eREQUETE_AUCUNE, m_bUnicode, CCompatAnsiUnicode(m_nCompatMode, m_nCompatVersion),
                                      static_cast<eOptimizerVersion>(m_nOptimizer), 0, m_bModeExecution);
    pcl->SetWhere(m_pclFiltre);
    pcl->AddRef();
    return pcl;
}

bool CParserSql::bNouvelleRequete(int eType, const SQLLTYPE& stLocation) {
    const CCompatAnsiUnicode clCompat(m_nCompatMode, m_nCompatVersion);
    const auto eVersion = static_cast<eOptimizerVersion>(m_nOptimizer);
    const int bLitU = m_bUnicode;
    CCommandeSql* pcl = nullptr;
    switch (eType) {
        case eREQUETE_SELECT: pcl = new CRequeteSelect(bLitU, clCompat, eVersion, m_bNomPhysique, m_bModeExecution); break;
        case eREQUETE_UPDATE: pcl = new CRequeteUpdate(bLitU, clCompat, eVersion, m_bNomPhysique, m_bModeExecution); break;
        case eREQUETE_INSERT: pcl = new CRequeteInsert(bLitU, clCompat, eVersion, m_bNomPhysique, m_bModeExecution); break;
        case eREQUETE_DELETE: pcl = new CRequeteDelete(bLitU, clCompat, eVersion, m_bNomPhysique, m_bModeExecution); break;
        case eREQUETE_CREATE_TABLE:
        case eREQUETE_DROP:
        case eREQUETE_ALTER_TABLE:
        case eREQUETE_DROP_INDEX:
            // The data-definition area's own class, else the plain one.
            pcl = CActionsDefinition::s_rcl().pclNouvelleRequete(eType, bLitU, clCompat, eVersion, m_bNomPhysique);
            if (!pcl)
                pcl = new CRequeteDefinitionTexte(static_cast<eTYPEREQUETE>(eType), bLitU, clCompat, eVersion,
                                                  m_bNomPhysique);
            break;
        case eREQUETE_GRANT:
        case eREQUETE_CREATE_VIEW:
            // Their classes come with the builder of their actions; without
            // it a plain statement of the kind stands in.
            pcl = CActionsVues::s_rcl().pclNouvelleRequete(eType, bLitU, clCompat, eVersion, m_bNomPhysique);
            if (!pcl) {
                pcl = new CCommandeSql(bLitU, clCompat, eVersion, m_bNomPhysique);
                pcl->SetType(static_cast<eTYPEREQUETE>(eType));
            }
            break;
        case eREQUETE_TRANSACTION: pcl = new CRequeteTransaction(bLitU, clCompat, eVersion, m_bNomPhysique); break;
        default: ErreurSyntaxe(stLocation); return false;
    }
    ZObject_OUT(pcl);
    pcl->SetSearchOptimContext(m_pclSearchOptim);
    pcl->clGetPosition() = __CreateToken(stLocation);
    m_vPile.push_back(pcl);
    return true;
}

void CParserSql::LibereRequetesOuvertes() {
    // The stack holds no reference: its statements belong to the object list.
    for (CCommandeSql* pcl : m_vPile) {
        ZObject_IN(pcl);
        pcl->AddRef();
        pcl->dwRelease();
    }
    m_vPile.clear();
}

bool CParserSql::bFinSousRequete(const SQLLTYPE& stLocation) {
    if (m_vPile.size() < 2) {
        ErreurSyntaxe(stLocation);
        return false;
    }
    // The member keeps its own text; the parser holds it for the clause that
    // uses it.
    CCommandeSql* pcl = m_vPile.back();
    pcl->SetCodeSQLSousRequete(__CreateTokenTexte(stLocation).sGetTexte());
    m_vSousRequetes.reserve(m_vSousRequetes.size() + 1);
    m_vPile.pop_back();
    ZObject_IN(pcl);
    pcl->AddRef();
    m_vSousRequetes.push_back(pcl);
    return true;
}

bool CParserSql::bRequeteComplete(const SQLLTYPE& stLocation) {
    if (m_vPile.empty()) {
        ErreurSyntaxe(stLocation);
        return false;
    }
    // What is still open above the statement is its source (INSERT ...
    // SELECT, CREATE TABLE or VIEW ... AS SELECT): held like a sub-query.
    while (m_vPile.size() > 1) {
        if (!bFinSousRequete(stLocation)) return false;
    }
    CCommandeSql* pcl = m_vPile.front();
    m_vPile.clear();
    // The statements sent on as written get their whole text.
    switch (pcl->eGetType()) {
        case eREQUETE_CREATE_TABLE:
        case eREQUETE_DROP:
        case eREQUETE_ALTER_TABLE:
        case eREQUETE_TRANSACTION:
        case eREQUETE_DROP_INDEX: pcl->vSetTokenText(__CreateTokenTexte(stLocation)); break;
        default: break;
    }
    pcl->clGetPosition() = __CreateToken(stLocation);
    m_vRequetes.reserve(m_vRequetes.size() + 1);
    ZObject_IN(pcl);
    pcl->AddRef();
    m_vRequetes.push_back(pcl);
    return true;
}

bool CParserSql::bRequeteExplain(const SQLLTYPE& stLocation) {
    // An INSERT's source query is still open above it: closed as the
    // statement's completion closes it.
    while (m_vPile.size() > 1) {
        if (!bFinSousRequete(stLocation)) return false;
    }
    const int eType = m_vPile.empty() ? eREQUETE_AUCUNE : m_vPile.front()->eGetType();
    if (eType != eREQUETE_SELECT && eType != eREQUETE_INSERT && eType != eREQUETE_UPDATE &&
        eType != eREQUETE_DELETE) {
        ErreurSyntaxe(stLocation);
        return false;
    }
    // The statement becomes the target of a new EXPLAIN statement, which
    // takes its place on the stack.
    CCommandeSql* pclCible = m_vPile.front();
    auto* pclExplain = new CRequeteExplain(m_bUnicode, CCompatAnsiUnicode(m_nCompatMode, m_nCompatVersion),
                                           static_cast<eOptimizerVersion>(m_nOptimizer), m_bNomPhysique);
    ZObject_OUT(pclExplain);
    pclExplain->SetCodeSQLSousRequete(__CreateTokenTexte(stLocation).sGetTexte());
    pclCible->SetFlag(CCommandeSql::FLAG_EXPLAIN, true);
    ZObject_IN(pclCible);
    pclCible->AddRef();
    pclExplain->SetSource(pclCible);
    m_vPile.front() = pclExplain;
    return true;
}
