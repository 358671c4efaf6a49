// The FROM and SELECT clause actions of the grammar: tables and FROM
// sub-queries join the FROM list of the statement being built, SELECT items
// its SELECT list.
#include <cwchar>

#include "sql/analyse/ParserSql.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/TableHints.h"

namespace {

// The name a location holds, its brackets or quotes taken off.
CXYString<wchar_t> sNomDe(const CParserSql& clParser, const SQLLTYPE& st) {
    CXYString<wchar_t> s(clParser.__CreateTokenTexte(st).sGetTexte());
    if (s.bEstVide()) return s;
    CParserSql::pszPurgeCrochetQuote(s.pGetBuffer());
    s.SetUtilLength(static_cast<int>(std::wcslen(s.pszGet())));
    return s;
}

}  // namespace

static CCommandeSqlRub* s_pclRequeteRub(const std::vector<CCommandeSql*>& vPile) {
    return vPile.empty() ? nullptr : dynamic_cast<CCommandeSqlRub*>(vPile.back());
}

bool CParserSql::bAjouteTableFrom(const SQLLTYPE& stNom, const SQLLTYPE* pAlias) {
    CCommandeSqlRub* pcl = s_pclRequeteRub(m_vPile);
    if (!pcl) return true;
    const CXYString<wchar_t> sNom = sNomDe(*this, stNom);
    CInfoToken clNom = __CreateToken(stNom);
    if (!pAlias) {
        m_nTableFromCourante = pcl->nAjouteTable(sNom.pszGet(), nullptr, &clNom, nullptr);
        return true;
    }
    const CXYString<wchar_t> sAlias = sNomDe(*this, *pAlias);
    CInfoToken clAlias = __CreateToken(*pAlias);
    m_nTableFromCourante = pcl->nAjouteTable(sNom.pszGet(), sAlias.pszGet(), &clNom, &clAlias);
    return true;
}

bool CParserSql::bForceIndexFrom(const SQLLTYPE& stNom) {
    CCommandeSqlRub* pcl = s_pclRequeteRub(m_vPile);
    CInfoFrom* pclFrom = pcl ? pcl->clGetTableauFrom().pclGet(m_nTableFromCourante) : nullptr;
    if (!pclFrom) return true;
    const CXYString<wchar_t> sNom = sNomDe(*this, stNom);
    pclFrom->xpclGetHints()->AjouteForceIndex(sNom.pszGet(), __CreateToken(stNom));
    return true;
}

bool CParserSql::bSousRequeteFrom(const SQLLTYPE* pAlias) {
    CCommandeSqlRub* pcl = s_pclRequeteRub(m_vPile);
    auto* pclSous = m_vSousRequetes.empty() ? nullptr : dynamic_cast<CCommandeSqlRub*>(m_vSousRequetes.back());
    if (!pcl || !pclSous) return true;
    const CXYString<wchar_t> sAlias = pAlias ? sNomDe(*this, *pAlias) : CXYString<wchar_t>();
    pcl->SousRequeteFrom(pclSous, sAlias.pszGet());
    return true;
}

bool CParserSql::bColonneSelect(const SQLLTYPE& stExpression, const SQLLTYPE* pAlias) {
    CCommandeSqlRub* pcl = s_pclRequeteRub(m_vPile);
    if (!pcl) return true;
    const CXYString<wchar_t> sAlias = pAlias ? sNomDe(*this, *pAlias) : CXYString<wchar_t>();
    CInfoToken clPosition = __CreateToken(stExpression);
    CInfoToken clAlias = pAlias ? __CreateToken(*pAlias) : CInfoToken();
    // An expression that is one column operand, spanning the whole item,
    // is a column item.
    COpColonne* pclOp = nullptr;
    if (nGetNbOpExpression() > 0) pclOp = dynamic_cast<COpColonne*>(pclGetOpExpression(nGetNbOpExpression() - 1));
    if (pclOp) {
        CInfoToken clColonne;
        pclOp->pclGetColonne()->GetTokenComplet(&clColonne);
        // After the name only an index or the outer-join marker may follow.
        bool bSeule = clColonne.m_nColonneDebut == stExpression.first_column;
        const wchar_t* pszTexte = pszGetCodeSQL();
        for (int i = clColonne.m_nColonneFin + 1; bSeule && i <= stExpression.last_column; ++i)
            bSeule = std::wcschr(L" \t\r\n[]0123456789(+)", pszTexte[i]) != nullptr;
        if (!bSeule) pclOp = nullptr;
    }
    if (pclOp) {
        auto* pclColonne = new CColonne(*pclOp->pclGetColonne());
        pcl->AjouteColonneSelect(pclColonne, pAlias ? sAlias.pszGet() : nullptr, &clPosition,
                                 pAlias ? &clAlias : nullptr, 0);
        return true;
    }
    const CXYString<wchar_t> sTexte(__CreateTokenTexte(stExpression).sGetTexte());
    pcl->AjouteExpressionSelect(nullptr, pAlias ? sAlias.pszGet() : sTexte.pszGet(), &clPosition,
                                pAlias ? &clAlias : nullptr, 0);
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
        st.last_column -= 1;
        sTable = sNomDe(*this, st);
        clTable = __CreateToken(st);
    }
    auto* pclColonne = new CColonne(sTable.pszGet(), L"*", -1, clTable, __CreateToken(stEtoile));
    pclColonne->SetFlag(CColonne::FLAG_ETOILE, true);
    CInfoToken clPosition = pTable ? __CreateToken(*pTable, stEtoile) : __CreateToken(stEtoile);
    pcl->AjouteColonneSelect(pclColonne, L"*", &clPosition, nullptr, 0);
    return true;
}
