// The FROM and SELECT clause actions of the grammar: tables and FROM
// sub-queries join the FROM list of the statement being built, SELECT items
// its SELECT list.
#include <cwchar>

#include "sql/analyse/ParserSql.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/InfoSelectPartiel.h"
#include "sql/operandes/JointureParser.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpParametre.h"
#include "sql/operandes/TableauTri.h"
#include "sql/operandes/detail/GenresAgregats.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/TableHints.h"

// The statement being built is the top of the stack. On a null result the clause actions below
// have nothing to fill and still return true, so a missing statement is not reported as an error
// here.
static CCommandeSqlRub* s_pclRequeteRub(const std::vector<CCommandeSql*>& vPile) {
    return vPile.empty() ? nullptr : pclComme<CCommandeSqlRub>(vPile.back());
}

// The value nAjouteTable returns is kept in m_nTableFromCourante because a later index hint names
// no table: bForceIndexFrom finds its table through this member. Without an alias, both the alias
// text and its token are passed as null rather than empty.
bool CParserSql::bAjouteTableFrom(const SQLLTYPE& stNom, const SQLLTYPE* pAlias) {
    CCommandeSqlRub* pcl = s_pclRequeteRub(m_vPile);
    if (!pcl) return true;
    const CXYString<wchar_t> sNom = sNomPurge(stNom);
    CInfoToken clNom = __CreateToken(stNom);
    if (!pAlias) {
        m_nTableFromCourante = pcl->nAjouteTable(sNom.pszGet(), nullptr, &clNom, nullptr, true);
        return true;
    }
    const CXYString<wchar_t> sAlias = sNomPurge(*pAlias);
    CInfoToken clAlias = __CreateToken(*pAlias);
    m_nTableFromCourante = pcl->nAjouteTable(sNom.pszGet(), sAlias.pszGet(), &clNom, &clAlias, true);
    return true;
}

bool CParserSql::bForceIndexFrom(const SQLLTYPE& stNom) {
    CCommandeSqlRub* pcl = s_pclRequeteRub(m_vPile);
    // The hint goes to the FROM entry recorded last, so this action must run after the action of
    // its own table and before the next table is added.
    CInfoFrom* pclFrom = pcl ? pcl->clGetTableauFrom().pclGet(m_nTableFromCourante) : nullptr;
    if (!pclFrom) return true;
    const CXYString<wchar_t> sNom = sNomPurge(stNom);
    pclFrom->xpclGetHints()->AjouteForceIndex(sNom.pszGet(), __CreateToken(stNom));
    return true;
}

bool CParserSql::bSousRequeteFrom(const SQLLTYPE* pAlias) {
    CCommandeSqlRub* pcl = s_pclRequeteRub(m_vPile);
    auto* pclSous = m_vSousRequetes.empty() ? nullptr : pclComme<CCommandeSqlRub>(m_vSousRequetes.back());
    if (!pcl || !pclSous) return true;
    const CXYString<wchar_t> sAlias = pAlias ? sNomPurge(*pAlias) : CXYString<wchar_t>();
    // The SOUS_REQUETE bit is joined to the returned number so that one int can stand for either a
    // table or a sub-query. Code that reads m_nTableFromCourante must allow for this bit.
    m_nTableFromCourante = pcl->SousRequeteFrom(pclSous, sAlias.pszGet()) | CJointureParser::SOUS_REQUETE;
    return true;
}

// Finds the node built for the text at st by looking only at the last entry of the expression
// list. It must therefore be called before another node is appended. The candidate is accepted by
// comparing positions; null means that no node stands for exactly this text, and callers then take
// their path without a node.
COpExpression* CParserSql::pclNoeudDe(const SQLLTYPE& st) const {
    if (nGetNbOpExpression() == 0) return nullptr;
    COpExpression* pcl = pclGetOpExpression(nGetNbOpExpression() - 1);
    // Its parse position, or its expression position (a function call is
    // placed at its word and spans its arguments; a node in parentheses
    // spans them).
    const auto bExact = [&st](const CInfoToken& cl) {
        return cl.m_nColonneDebut == st.first_column && cl.m_nColonneFin == st.last_column;
    };
    if (auto* pclOp = pcl ? pcl->vpclCommeColonne() : nullptr) {
        // A column in parentheses is the column.
        if (bExact(pcl->clGetPosition()) || bExact(pcl->clGetTokenExpression())) return pcl;
        CInfoToken clColonne;
        pclOp->pclGetColonne()->GetTokenComplet(&clColonne);
        // The column is accepted when its name starts where the text starts and only an index or
        // marker follows. For PRIX[2] written at columns 7 to 13, the name ends at 10 and the loop
        // accepts the characters 11 to 13. For PRIX * 2 the star is not in the set, so the column
        // is not mistaken for the whole expression.
        if (clColonne.m_nColonneDebut != st.first_column) return nullptr;
        // After the name only an index or the outer-join marker may follow.
        const wchar_t* pszTexte = pszGetCodeSQL();
        // Columns serve here as indexes into the SQL text, and last_column is inclusive, hence the
        // <= test.
        for (int i = clColonne.m_nColonneFin + 1; i <= st.last_column; ++i)
            if (!std::wcschr(L" \t\r\n[]0123456789(+)", pszTexte[i])) return nullptr;
        return pcl;
    }
    return bExact(pcl->clGetPosition()) || bExact(pcl->clGetTokenExpression()) ? pcl : nullptr;
}

bool CParserSql::bColonneSelect(const SQLLTYPE& stExpression, const SQLLTYPE* pAlias) {
    // An item may compute over aggregates (COUNT(*) + 1): the grouping
    // gives the aggregates, the item is computed on each group.
    if (!_bVerifieAgregats(stExpression, true)) return false;
    // The aggregate check comes before this test because it also removes the item's aggregates
    // from the pending list, which has to happen even when there is no statement to fill.
    CCommandeSqlRub* pcl = s_pclRequeteRub(m_vPile);
    if (!pcl) return true;
    const CXYString<wchar_t> sAlias = pAlias ? sNomPurge(*pAlias) : CXYString<wchar_t>();
    CInfoToken clPosition = __CreateToken(stExpression);
    CInfoToken clAlias = pAlias ? __CreateToken(*pAlias) : CInfoToken();
    COpExpression* pclNoeud = pclNoeudDe(stExpression);
    // The tests go from the most specific to the most general: column, aggregate, other
    // expression, no node. Columns and aggregates are nodes too, so if the general test came first
    // it would take them as plain expressions.
    if (auto* pclOp = pclNoeud ? pclNoeud->vpclCommeColonne() : nullptr) {
        // A column written alone is a column item.
        auto* pclColonne = new CColonne(*pclOp->pclGetColonne());
        pcl->AjouteColonneSelect(pclColonne, pAlias ? sAlias.pszGet() : nullptr, &clPosition,
                                 pAlias ? &clAlias : nullptr, 0);
        OpExpression_IN(pclNoeud);
        return true;
    }
    if (pclNoeud && operandes_detail::bAgregat(pclNoeud->eGetOp())) {
        // An aggregate written as the item is an aggregate item (kind 2).
        pcl->AjouteFonctionSelect(pclNoeud, pAlias ? sAlias.pszGet() : L"", pAlias ? &clAlias : nullptr);
        // AjouteFonctionSelect receives no position, so it is set afterwards on the last SELECT
        // item, at index count - 1. Nothing may be added to the list between the two calls.
        if (CInfoSelect* pclItem = pcl->pclGetInfoSelect(pcl->vnGetNbColonneSELECT() - 1))
            pclItem->SetPosition(clPosition);
        OpExpression_IN(pclNoeud);
        return true;
    }
    if (pclNoeud) {
        // Without an alias the list generates one.
        pcl->AjouteExpressionSelect(pclNoeud, pAlias ? sAlias.pszGet() : L"", &clPosition, pAlias ? &clAlias : nullptr,
                                    0);
        OpExpression_IN(pclNoeud);
        return true;
    }
    // Without a node the item still enters the SELECT list, with a null expression, and is named
    // by its alias or else by its own source text. SetClauseSansNoeud then records on the
    // statement that one of its clauses has no node.
    const CXYString<wchar_t> sTexte(__CreateTokenTexte(stExpression).sGetTexte());
    pcl->AjouteExpressionSelect(nullptr, pAlias ? sAlias.pszGet() : sTexte.pszGet(), &clPosition,
                                pAlias ? &clAlias : nullptr, 0);
    pcl->SetClauseSansNoeud();
    return true;
}

bool CParserSql::bEtoileSelect(const SQLLTYPE* pTable, const SQLLTYPE& stEtoile) {
    CCommandeSqlRub* pcl = s_pclRequeteRub(m_vPile);
    if (!pcl) return true;
    CXYString<wchar_t> sTable;
    CInfoToken clTable;
    if (pTable) {
        // "table." : the name without its point.
        SQLLTYPE st = *pTable;
        // The location includes the point and its last column is inclusive, so one less drops it:
        // "T." at columns 7 to 8 becomes 7 to 7. The copy leaves pTable unchanged, and the item's
        // position below still covers the whole "T.*".
        st.last_column -= 1;
        sTable = sNomPurge(st);
        clTable = __CreateToken(st);
    }
    // A star is stored as a column named * with the flag FLAG_ETOILE; its table name is empty when
    // the star is written without a table.
    auto* pclColonne = new CColonne(sTable.pszGet(), L"*", -1, clTable, __CreateToken(stEtoile));
    pclColonne->SetFlag(CColonne::FLAG_ETOILE, true);
    CInfoToken clPosition = pTable ? __CreateToken(*pTable, stEtoile) : __CreateToken(stEtoile);
    pcl->AjouteColonneSelect(pclColonne, L"*", &clPosition, nullptr, 0);
    return true;
}

// ---- DISTINCT, TOP, BOTTOM and LIMIT ----

static CRequeteSelect* s_pclSelect(const std::vector<CCommandeSql*>& vPile) {
    return vPile.empty() ? nullptr : pclComme<CRequeteSelect>(vPile.back());
}

bool CParserSql::bSelect(int bDistinct, int eOption, const STParseNumber* pNombre, int bPourcent) {
    CRequeteSelect* pcl = s_pclSelect(m_vPile);
    if (!pcl) return true;
    pcl->SetDistinct(bDistinct != 0);
    // DISTINCT is set before this return, so it applies with or without a row limit.
    if (eOption == 0 || !pNombre) return true;
    const auto e = static_cast<eOPTIONSELECTPARTIEL>(eOption);
    // A limit given as a parameter has no number yet: the node itself is stored. A written number
    // is converted at once.
    if (pNombre->nType == STParseNumber::ePARAMETRE) {
        auto* pclParametre = static_cast<COpExpression*>(pNombre->u.pParametre);
        pcl->clGetSelectPartiel().SetSelectPartiel(e, pclParametre, 0, bPourcent);
        OpExpression_IN(pclParametre);
    } else {
        pcl->clGetSelectPartiel().SetSelectPartiel(e, VersEntier(*pNombre), 0, bPourcent);
    }
    return true;
}

bool CParserSql::bLimit(int eOption, const STParseNumber& stNombre, const STParseNumber* pOffset) {
    CRequeteSelect* pcl = s_pclSelect(m_vPile);
    if (!pcl) return true;
    auto* pclNombre = stNombre.nType == STParseNumber::ePARAMETRE ? static_cast<COpExpression*>(stNombre.u.pParametre)
                                                                   : nullptr;
    auto* pclOffset = pOffset && pOffset->nType == STParseNumber::ePARAMETRE
                          ? static_cast<COpExpression*>(pOffset->u.pParametre)
                          : nullptr;
    // A SELECT that already has a partial selection, such as a TOP, gets error 41. The test comes
    // before SetSelectPartiel so that the earlier setting is not overwritten.
    if (pcl->ePartiel() != eSELECTPARTIEL_AUCUN) return bLeveErreur(41);
    CInfoSelectPartiel& cl = pcl->clGetSelectPartiel();
    const auto e = static_cast<eOPTIONSELECTPARTIEL>(eOption);
    // The number is read only when the value is not a parameter, since STParseNumber holds one or
    // the other. The 0 used in place of a parameter is not passed on; for an absent offset, 0 is
    // the real value.
    const int nNombre = pclNombre ? 0 : VersEntier(stNombre);
    const int nOffset = pclOffset || !pOffset ? 0 : VersEntier(*pOffset);
    // Count and offset can each be a number or a parameter, which gives four overloads. A count of
    // 10 with a parameter as offset reaches the third call, with nNombre = 10 and pclOffset.
    if (pclNombre && pclOffset) cl.SetSelectPartiel(e, pclNombre, pclOffset, 0);
    else if (pclNombre) cl.SetSelectPartiel(e, pclNombre, nOffset, 0);
    else if (pclOffset) cl.SetSelectPartiel(e, nNombre, pclOffset, 0);
    else cl.SetSelectPartiel(e, nNombre, nOffset, 0);
    if (pclNombre) OpExpression_IN(pclNombre);
    if (pclOffset) OpExpression_IN(pclOffset);
    return true;
}

// ---- Aggregates inside expressions ----

namespace {

// (line, column) order of two location ends.
bool bAvantOuEgal(int nLigneA, int nColonneA, int nLigneB, int nColonneB) {
    // The column counts only on the same line: (1, 30) comes before (2, 5). Equal positions
    // satisfy the test.
    return nLigneA < nLigneB || (nLigneA == nLigneB && nColonneA <= nColonneB);
}

bool bDans(const SQLLTYPE& a, const SQLLTYPE& stDans) {
    // Both ends are inclusive, so a span lies within itself. An aggregate that makes up the whole
    // expression is thus found inside it.
    return bAvantOuEgal(stDans.first_line, stDans.first_column, a.first_line, a.first_column) &&
           bAvantOuEgal(a.last_line, a.last_column, stDans.last_line, stDans.last_column);
}

bool bMemeEtendue(const SQLLTYPE& a, const SQLLTYPE& b) {
    return a.first_line == b.first_line && a.first_column == b.first_column && a.last_line == b.last_line &&
           a.last_column == b.last_column;
}

}  // namespace

bool CParserSql::bFonctionAgregat(const SQLLTYPE& stAgregat) {
    // The aggregate is only recorded here, because whether it is allowed depends on the clause
    // around it. The clause action decides later through _bVerifieAgregats.
    m_vAgregats.push_back(stAgregat);
    return true;
}

// Takes the aggregates lying in the expression off the pending list and checks them. With bHaving
// they may stand anywhere in it; otherwise an aggregate must be the whole expression. In WHERE
// COUNT(*) > 3 the aggregate is narrower than the condition, which raises error 23 at the
// aggregate. Those outside the expression stay pending for the clause that contains them.
bool CParserSql::_bVerifieAgregats(const SQLLTYPE& stExpression, bool bHaving) {
    bool bOk = true;
    std::vector<SQLLTYPE> vReste;
    for (const SQLLTYPE& st : m_vAgregats) {
        if (!bDans(st, stExpression)) {
            vReste.push_back(st);
            continue;
        }
        // Testing bOk first stops further errors once one has made it false, while the loop goes
        // on so that the remaining aggregates of the expression are still removed.
        if (bOk && !bHaving && !bMemeEtendue(st, stExpression)) bOk = bLeveErreurTokenPos(23, __CreateToken(st));
    }
    m_vAgregats.swap(vReste);
    return bOk;
}

// ---- WHERE, GROUP BY, HAVING, ORDER BY ----

bool CParserSql::bWhere(const SQLLTYPE& stWhere, const SQLLTYPE& stCondition) {
    if (!_bVerifieAgregats(stCondition, false)) return false;
    auto* pcl = m_vPile.empty() ? nullptr : pclComme<CCommandeSqlWhere>(m_vPile.back());
    COpExpression* pclCondition = pclNoeudDe(stCondition);
    if (!pcl) return true;
    // A condition without a node is accepted, but the statement is marked, so that the missing
    // WHERE leaves a trace.
    if (!pclCondition) {
        pcl->SetClauseSansNoeud();
        return true;
    }
    // The position runs from the WHERE keyword to the end of the condition, not just over the
    // condition.
    const CInfoToken clPosition = __CreateToken(stWhere, stCondition);
    pcl->Where(pclCondition, &clPosition);
    OpExpression_IN(pclCondition);
    return true;
}

bool CParserSql::bGroupe(const SQLLTYPE& stExpression) {
    if (!_bVerifieAgregats(stExpression, false)) return false;
    CRequeteSelect* pcl = s_pclSelect(m_vPile);
    COpExpression* pclNoeud = pclNoeudDe(stExpression);
    if (!pcl) return true;
    if (!pclNoeud) {
        pcl->SetClauseSansNoeud();
        return true;
    }
    // The node is attached to this SELECT before it joins the grouping list. bTri does the same
    // for its sort expressions.
    pclNoeud->SetRequete(pcl);
    pcl->AjouteSpecificationGroupe(pclNoeud, __CreateToken(stExpression));
    OpExpression_IN(pclNoeud);
    return true;
}

bool CParserSql::bGroup(const SQLLTYPE* pHaving, const SQLLTYPE* pCondition, const SQLLTYPE* pGroup,
                        const SQLLTYPE* pDernier) {
    // Passing true lets HAVING compute over aggregates, as in SUM(X) > 10, which WHERE and GROUP
    // BY refuse.
    if (pCondition && !_bVerifieAgregats(*pCondition, true)) return false;
    CRequeteSelect* pcl = s_pclSelect(m_vPile);
    if (!pcl) return true;
    if (pHaving && pCondition) {
        if (COpExpression* pclCondition = pclNoeudDe(*pCondition)) {
            const CInfoToken clPosition = __CreateToken(*pHaving, *pCondition);
            pcl->Having(pclCondition, &clPosition);
            OpExpression_IN(pclCondition);
        } else {
            pcl->SetClauseSansNoeud();
        }
    }
    // The grouping expressions were added one by one by bGroupe; here only the extent of the whole
    // clause is recorded. HAVING and GROUP BY are handled independently, so either may be absent.
    if (pGroup && pDernier) {
        const CInfoToken clPosition = __CreateToken(*pGroup, *pDernier);
        pcl->SetTokenGroup(&clPosition);
    }
    return true;
}

bool CParserSql::bTri(const SQLLTYPE& stExpression, int bDescendant) {
    if (!_bVerifieAgregats(stExpression, false)) return false;
    CRequeteSelect* pcl = s_pclSelect(m_vPile);
    COpExpression* pclNoeud = pclNoeudDe(stExpression);
    if (!pcl) return true;
    if (!pclNoeud) {
        pcl->SetClauseSansNoeud();
        return true;
    }
    const eSENSTRI eSens = bDescendant ? eTRI_DESCENDANT : eTRI_ASCENDANT;
    const CInfoToken clPosition = __CreateToken(stExpression);
    // A number written alone names a SELECT column.
    const CXYString<wchar_t> sTexte(__CreateTokenTexte(stExpression).sGetTexte());
    // The number is recognised from the source text, not from the node: only digits count. ORDER
    // BY 2 sorts on a SELECT column, while 2 + 0 or 1.5 contains another character and is sorted
    // as an expression.
    bool bNombre = !sTexte.bEstVide();
    for (const wchar_t* p = sTexte.pszGet(); bNombre && p && *p; ++p) bNombre = *p >= L'0' && *p <= L'9';
    if (bNombre) {
        const long long n = std::wcstoll(sTexte.pszGet(), nullptr, 10);
        // wcstoll stops at its largest value on overflow and the result is then capped, so
        // 3000000000 gives 2147483647 instead of wrapping to a negative column number.
        pcl->AjouteSpecificationTri(n > 2147483647LL ? 2147483647 : static_cast<int>(n), eSens, &clPosition);
    } else {
        pclNoeud->SetRequete(pcl);
        pcl->AjouteSpecificationTri(pclNoeud, eSens, clPosition);
    }
    OpExpression_IN(pclNoeud);
    return true;
}

bool CParserSql::bOrder(const SQLLTYPE& stPremier, const SQLLTYPE& stDernier) {
    if (CRequeteSelect* pcl = s_pclSelect(m_vPile)) pcl->SetTokenOrder(__CreateToken(stPremier, stDernier));
    return true;
}

bool CParserSql::bUnion(int bAll) {
    CRequeteSelect* pcl = s_pclSelect(m_vPile);
    // The other SELECT of the union is the latest entry of the sub-query list, the same place from
    // which bSousRequeteFrom takes its own. It must already be there when this action runs.
    auto* pclPartie = m_vSousRequetes.empty() ? nullptr : pclComme<CRequeteSelect>(m_vSousRequetes.back());
    if (!pcl || !pclPartie) return true;
    pcl->Union(pclPartie, bAll);
    return true;
}

// ---- Joins ----

void* CParserSql::pvJointure(int nGauche, void* pGauche, int nDroite, void* pDroite, int eOption, int bNaturel) {
    auto* pclRequete = m_vPile.empty() ? nullptr : pclComme<CCommandeSqlWhere>(m_vPile.back());
    // Unlike the clause actions, this one must give the grammar a join to work on, so a missing
    // statement is a syntax error. No location is passed in, so one is built from the current
    // token.
    if (!pclRequete) {
        SQLLTYPE st{};
        st.first_line = m_clTokenCourant.m_nLigneDebut;
        st.first_column = m_clTokenCourant.m_nColonneDebut;
        st.last_line = m_clTokenCourant.m_nLigneFin;
        st.last_column = m_clTokenCourant.m_nColonneFin;
        ErreurSyntaxe(st);
        return nullptr;
    }
    auto* pclGauche = static_cast<CJointureParser*>(pGauche);
    auto* pclDroite = static_cast<CJointureParser*>(pDroite);
    const auto e = static_cast<eOPTIONJOINTURE>(eOption);
    CJointureParser* pcl = nullptr;
    // A side is either a nested join or a table number, and the pointer wins when it is not null.
    // For (A JOIN B) JOIN C, the inner join is built from two numbers, then the outer one from
    // pclGauche and the number of C.
    if (pclGauche && pclDroite) pcl = new CJointureParser(pclGauche, pclDroite, e);
    else if (pclGauche) pcl = new CJointureParser(pclGauche, nDroite, e);
    else if (pclDroite) pcl = new CJointureParser(nGauche, pclDroite, e);
    else pcl = new CJointureParser(nGauche, nDroite, e);
    pcl->SetNaturel(bNaturel != 0);
    // The statement's reference is the join's only one.
    pclRequete->AjouteJointureParser(pcl);
    // The grammar hands this pointer back to bConditionJointure or bUsingJointure, so the
    // condition or the USING columns are added after the join has joined the statement.
    return pcl;
}

bool CParserSql::bConditionJointure(void* pJointure, const SQLLTYPE& stCondition) {
    if (!_bVerifieAgregats(stCondition, false)) return false;
    auto* pcl = static_cast<CJointureParser*>(pJointure);
    COpExpression* pclCondition = pclNoeudDe(stCondition);
    if (!pclCondition) {
        // The join itself stays in the statement without this condition; the mark on the statement
        // records that the condition is missing.
        if (auto* pclRequete = s_pclRequeteRub(m_vPile)) pclRequete->SetClauseSansNoeud();
        return true;
    }
    pcl->AjouteCondition(nullptr, pclCondition);
    OpExpression_IN(pclCondition);
    return true;
}

void* CParserSql::pvColonneUsing(void* pListe, const SQLLTYPE& stNom) {
    const CXYString<wchar_t> sNom = sNomPurge(stNom);
    CColonne* pclColonne = CreeColonne(sNom.pszGet(), stNom);
    // The first column, with a null pListe, creates the list and the following ones extend it. The
    // returned pointer must be passed to the next call, and finally to bUsingJointure.
    if (!pListe) return CreeListeOpColonne(pclColonne, stNom);
    return AjouteListeOpColonne(static_cast<CListeOpColonne*>(pListe), pclColonne, stNom);
}

bool CParserSql::bUsingJointure(void* pJointure, void* pListe) {
    auto* pclListe = static_cast<CListeOpColonne*>(pListe);
    ZObject_IN(pclListe);
    // The complete list is handed over in one call, so this action runs after the last USING
    // column. pJointure must be a join returned by pvJointure.
    static_cast<CJointureParser*>(pJointure)->SetUsing(pclListe);
    return true;
}
