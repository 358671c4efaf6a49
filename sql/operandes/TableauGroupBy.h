// The GROUP BY list of a SELECT: group items (CInfoGroupe, a SELECT item
// that also knows which SELECT column it groups) and their list
// (CTableauGroupBy), whose check also wants every selected column that is
// not aggregated to be grouped.
#pragma once
#include <vector>

#include "base/strings/kldstr.h"
#include "sql/expressions/GetSqlFlags.h"
#include "sql/requetes/InfoSelect.h"

class CCommandeSqlRub;
class CContext;
class CCorrecteurSql;
class CHashTableBounce;
class COpExpression;
class ICopyContextInfo;

// Seen by the engine as IInfoGroupe first, then as its SELECT item.
class CInfoGroupe : public IInfoGroupe, public CInfoSelect {
public:
    // A column operand becomes a column item over a copy of its column; any
    // other expression an expression item with one reference on it.
    CInfoGroupe(COpExpression* pclExpression, const CInfoToken* pclPosition);
    // Takes the column over.
    CInfoGroupe(CColonne* pclColonne, const CInfoToken* pclPosition);
    // An empty item, filled by vxCopyContext.
    CInfoGroupe();

    // ---- IInfoGroupe (the SELECT item's answers where they coincide) ----
    const wchar_t* vpszGetAlias() override { return pszGetNom(); }
    // A column item: whether its table was written; any other item: true.
    bool bIsAvecTable() override;
    // The column's table name and name; null for an expression item.
    const wchar_t* pszGetNomTable() override;
    const wchar_t* pszGetNomRubrique() override;
    tagRECT stGetPosition() override { return CInfoSelect::stGetPosition(); }
    const wchar_t* pszGetNomFichier() override { return CInfoSelect::pszGetNomFichier(); }
    // The alias when not empty, else the column's name, else "".
    const wchar_t* pszGetNomRubriqueAlias() override;
    int nGetIndice() override { return CInfoSelect::nGetIndice(); }
    using CInfoRubrique::vxCopyContext;
    // Fills this (empty) item as a copy of the source: its column or
    // expression taken from the copy table when copied already, else
    // copied; the pair (source, this) recorded once the copy is complete.
    void vxCopyContext(CContext* pclContexte, IInfoGroupe* piSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;
    // A new copy with one reference; null when the copy failed.
    CInfoGroupe* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                  unsigned nOptions) override;
    // A new group item (no reference taken), copied without context.
    CInfoRubrique* vxpclCopyContextAlt(CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                       unsigned nOptions) override;

    // The item's check under the checker's GROUP BY flag; a group item that
    // stands for a SELECT item takes its alias and answers that item's
    // GROUP BY check; one that does not is correct as it is.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete) override;
    // The expression's text, else the column's, else the alias; then " ".
    bool vbGetSQL(CXYString<wchar_t>* ps, int, CGetSqlFlags clFlags) override;
    // The SELECT column the item groups, -1 when none.
    int nGetIndiceSelect() const { return m_nIndiceSelect; }

private:
    // The copy (no reference taken), or the one the table holds already.
    CInfoGroupe* _pclCopie(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                           unsigned nOptions);

    int32_t m_nIndiceSelect = -1;
};

// The list holds one reference per item.
class CTableauGroupBy {
public:
    CTableauGroupBy() = default;
    CTableauGroupBy(const CTableauGroupBy&) = delete;
    CTableauGroupBy& operator=(const CTableauGroupBy&) = delete;
    ~CTableauGroupBy() { Vide(); }

    void AjouteGroupe(COpExpression* pclExpression, const CInfoToken* pclPosition);
    int nGetNbElement() const { return static_cast<int>(m_v.size()); }
    CInfoGroupe* pclGet(int i) const { return i >= 0 && i < nGetNbElement() ? m_v[static_cast<size_t>(i)] : nullptr; }

    // Checks the items; then, when grouping is checked and the statement
    // groups or aggregates, every SELECT column that is neither an
    // aggregate, nor grouped, nor constant, nor a parameter, nor an
    // expression of grouped columns only, raises error 36 (no position) and
    // the answer is false. A parameter item skips that.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclSelect);
    // Every column the expression reads (one at least) is a group item's.
    bool __bColonnesGroupees(const COpExpression* pclExpression) const;
    // The items separated by ", "; false at the first that fails.
    bool bGetSQL(CXYString<wchar_t>* ps, CGetSqlFlags clFlags);
    // Appends copies of the other list's items (a copy of each column, one
    // more reference on each expression).
    void xDuplique(const CTableauGroupBy& cl);
    // Appends context copies of the other list's items: each column and
    // expression taken from the copy table when copied already, else
    // copied; an item that could not be copied is left out.
    void vxCopyContext(CContext* pclContexte, const CTableauGroupBy& cl, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions);
    void Vide();

private:
    std::vector<CInfoGroupe*> m_v;
};
