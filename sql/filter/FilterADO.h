// The pass-through filter (CFilterADO): when an application filters a table
// of another database reached by pass-through, the engine hands the module
// the table and the condition text and reads back the condition in
// normalised SQL with its literal values taken out, the parsed expression,
// and descriptions of items and data sources (ISQLParserInformation).
#pragma once

#include "base/abi/ISQLFilter.h"
#include "base/strings/kldstr.h"
#include "sql/expressions/TabValParser.h"

class CCommandeSqlWhere;
class COpExpression;

class CFilterADO : public ISQLParserInformation {
public:
    CFilterADO() = default;
    ~CFilterADO() override;
    CFilterADO(const CFilterADO&) = delete;
    CFilterADO& operator=(const CFilterADO&) = delete;

    // ---- ISQLParserInformation, in its slot order ----
    // Parses the condition for the table, writes its normalised text and
    // value table, and parses that text again (the statement kept).
    void xInit(ITableManager* piTableManager, const wchar_t* pszTable, const wchar_t* pszCondition) override;
    const wchar_t* pszGetCondition() override { return m_sCondition.pszGet(); }
    CTabValParser* pclGetTabValParser() override { return &m_clTabValParser; }
    // A filter has no statement text, clause positions nor HAVING part.
    const wchar_t* pszGetRequete() override { return nullptr; }
    int nGetNewWhereClausePos() override { return 0; }
    int nGetCurrentWhereClauseStart() override { return 0; }
    int nGetCurrentWhereClauseStop() override { return 0; }
    int nGetOrderByStart() override { return 0; }
    IEnumInfoRubrique* piGetEnumInfoRubrique() override;
    int nGetCurrentHavingClauseStart() override { return 0; }
    int nGetCurrentHavingClauseStop() override { return 0; }
    CTabValParser* pclGetTabValParserHaving() override { return nullptr; }
    const wchar_t* pszGetConditionHaving() override { return nullptr; }
    // The view of the parsed condition, with one reference for the caller;
    // null before a parse or without the views' maker.
    IExpOpExpression* pclGetExpressionFiltre() override;
    CTabValParser* pclGetTabValParserTable() override { return nullptr; }
    CTabValParser* pclGetTabValParserParametre() override { return nullptr; }
    int bDLLCompatible(unsigned n1, unsigned n2, unsigned* pn) override;
    // The item's description through its original file and item names;
    // null when they are missing or on any error.
    INAItemDescription* xpiGetNAItemDescription(IInfoRubrique* piRubrique) override;
    // The description of item pszRubrique of file pszFichier; null when the
    // file or the item is unknown.
    INAItemDescription* xpiGetNAItemDescription(const wchar_t* pszFichier, const wchar_t* pszRubrique) override;
    // Null for a source without a name.
    INQDataSourceDescription* xpiGetNADataSourceDescription(IInfoFrom* piFrom) override;
    // The table manager's description of that source, with a reference for
    // the caller; its error goes on as the module's error; null when it has
    // none without error.
    INQDataSourceDescription* xpiGetNADataSourceDescription(const wchar_t* pszNom) override;
    int eGetType() override;
    IExpOpExpression* pclGetExpressionHaving() override { return nullptr; }
    int nGetOrderByStop() override { return 0; }
    int nGetGroupByStart() override { return 0; }
    int nGetGroupByStop() override { return 0; }
    int nGetNewSelectClausePos() override { return 0; }
    const wchar_t* xpszGetPhysicalName(const wchar_t* pszNom) override;
    void GetCurrentPhysicalName(const wchar_t* pszNom, wchar_t* pszResultat) override;

    // The read-only views of expression nodes sit in an area above this
    // one, which sets the maker when it is loaded.
    using PFNVUE = IExpOpExpression* (*)(const COpExpression* pclNoeud);
    static PFNVUE ms_pfnVue;

private:
    void __xParse(const wchar_t* pszTable, const CXYString<wchar_t>& sTexte);
    // The first column of the tree that names no item of the table (null:
    // none).
    const wchar_t* __pszColonneInconnue(const wchar_t* pszTable, const COpExpression* pcl) const;

protected:
    // The normalised condition and its values; the pass-through query
    // description fills them from its statement's WHERE.
    CXYString<wchar_t> m_sCondition;
    CTabValParser m_clTabValParser;

private:
    CCommandeSqlWhere* m_pclRequeteFiltre = nullptr;  // one reference
    ITableManager* m_piTableManager = nullptr;
};
