// The ORDER BY list of a SELECT: sort items (CInfoTri) naming a SELECT
// column by number, a column or an expression, and their list (CTableauTri).
// The check turns every item into the number of a SELECT column, adding
// hidden SELECT columns for sort keys that are not selected; the list then
// regenerates its text from the numbers.
#pragma once
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/strings/kldstr.h"
#include "sql/analyse/InfoToken.h"
#include "sql/expressions/GetSqlFlags.h"

class CColonne;
class CCommandeSqlRub;
class CCorrecteurSql;
class COpExpression;
class CParameterValueSet;
class CAny;
class CContext;
class CHashTableBounce;
class ICopyContextInfo;

enum eSENSTRI : int32_t { eTRI_ASCENDANT = 0, eTRI_DESCENDANT = 1 };

// Seen by the engine as IInfoOrderBy.
class CInfoTri : public IInfoOrderBy {
public:
    // A null position leaves the item's position empty.
    CInfoTri(int nNumColonne, eSENSTRI eSens, const CInfoToken* pclPosition);
    // Takes the column over.
    CInfoTri(CColonne* pclColonne, eSENSTRI eSens, const CInfoToken* pclPosition);
    // Takes one reference on the expression.
    CInfoTri(COpExpression* pclExpression, eSENSTRI eSens, const CInfoToken* pclPosition);
    ~CInfoTri() override;

    // eSENSTRI.
    int eGetSensTri() override { return m_eSens; }
    // The 0-based SELECT column, -1 while the item is a column or an expression.
    int nGetNumColonne() override { return m_nNumColonne; }
    tagRECT stGetPosition() override { return m_clPosition.stGetPosition(); }
    // The parameter's evaluable form (one reference for the caller), null
    // when the item is no parameter or no evaluable form can be made.
    IExpEvaluable* piGetParam() override;
    CColonne* pclGetColonne() const { return m_pclColonne; }
    COpExpression* pclGetExpression() const { return m_pclExpression; }
    // The item holds no column and its expression is a parameter.
    bool bIsParam() const;

    // The column number n - 1 (n counts from 1); the expression is released.
    void SetInfoFromInt(int n);
    // What a text names: "[table.]column[[index]]" or a 1-based number,
    // optionally followed by ASC or DESC.
    void SetInfoFromString(const wchar_t* pszTexte, const CInfoToken& clPosition);

    // Resolves the item to a SELECT column number (adding a hidden column
    // when the key is not selected). A number outside the SELECT list raises
    // error 19 with the 1-based number; *pbAbandon then tells the list to drop
    // the entry when the error manager lets the check go on.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclSelect, bool* pbAbandon);
    // The number ("%d ", 1-based) or, for a hidden SELECT column, its text;
    // else the expression's or column's text; then "DESC " when descending.
    bool bGetSQL(CCommandeSqlRub* pclSelect, CXYString<wchar_t>* ps, CGetSqlFlags clFlags);
    // The value given for the item's parameter: null without one (or NULL);
    // a number (language types 2 to 9 and 14) as it is; any other value
    // turned into its text in place, null when that text is blank.
    CAny* pclGetParamValue(CParameterValueSet& clValeurs) const;
    // A copy (a copy of the column, one more reference on the expression).
    CInfoTri* pclDuplique() const;
    // Fills this (empty) item as a copy of the source in another context:
    // the pair (source, this) recorded in the copy table, the column and the
    // expression taken from the table when copied already, else copied.
    void vxCopyContext(CContext* pclContexte, IInfoOrderBy* piSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;
    // A new copy with one reference (the one the table holds already when
    // this item was copied before); null when the copy failed.
    CInfoTri* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                               unsigned nOptions) override;

private:
    void _Vide();
    // Every part of the source has its copy in this item.
    bool bCopieComplete(const CInfoTri* pclSource) const;

    CInfoToken m_clPosition;
    int32_t m_nNumColonne = -1;
    eSENSTRI m_eSens = eTRI_ASCENDANT;
    CColonne* m_pclColonne = nullptr;
    COpExpression* m_pclExpression = nullptr;
};

// The list holds one reference per item.
class CTableauTri {
public:
    CTableauTri() = default;
    CTableauTri(const CTableauTri&) = delete;
    CTableauTri& operator=(const CTableauTri&) = delete;
    ~CTableauTri() { Vide(); }

    void AjouteTri(int nNumColonne, eSENSTRI eSens, const CInfoToken* pclPosition);
    void AjouteTri(CColonne* pclColonne, eSENSTRI eSens, const CInfoToken* pclPosition);
    void AjouteTri(COpExpression* pclExpression, eSENSTRI eSens, const CInfoToken* pclPosition);
    int nGetNbElement() const { return static_cast<int>(m_v.size()); }
    CInfoTri* pclGet(int i) const { return i >= 0 && i < nGetNbElement() ? m_v[static_cast<size_t>(i)] : nullptr; }

    // Checks the items in order (false at the first failure), drops the
    // entries whose number is outside the SELECT list, then the later
    // duplicates of a number (the first and its direction win).
    bool bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclSelect);
    // The items separated by ", ".
    bool bGetSQL(CCommandeSqlRub* pclSelect, CXYString<wchar_t>* ps, CGetSqlFlags clFlags);
    // Each parameter item becomes what its value names: no value drops it, a
    // number is a 1-based column number, a text is a comma-separated list of
    // keys (each further key a new item after it, with the item's direction).
    bool bRemplaceParametre(CParameterValueSet& clValeurs);
    // Appends copies of the other list's items.
    void xDuplique(const CTableauTri& cl);
    // Appends the context copies of the other list's items (one that could
    // not be copied is left out).
    void vxCopyContext(CContext* pclContexte, const CTableauTri& cl, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions);
    void Vide();
    // The other list's items move in front of this list's, in their order
    // (the other list is left empty).
    void PrendDevant(CTableauTri& cl) {
        m_v.insert(m_v.begin(), cl.m_v.begin(), cl.m_v.end());
        cl.m_v.clear();
    }

private:
    void _Ajoute(CInfoTri* pcl);
    std::vector<CInfoTri*> m_v;
};
