// The description of a query passed through to another database (reached
// by the virtual machine through its own connection): the text to send, the
// places where the connection may insert its own WHERE condition or SELECT
// items, the places of the WHERE, ORDER BY, GROUP BY and HAVING clauses,
// the normalised WHERE and HAVING conditions with their literal values, the
// items of the result, and the binary-memo forms of the text as parameters.
// It is handed out as an ISQLParserInformation; positions are characters of
// the SQL text, 0 when the clause is absent.
#pragma once
#include "sql/filter/FilterADO.h"

class CCommandeSql;

class CRequeteADO final : public CFilterADO {
public:
    // Codes of the binary-memo parameters.
    static constexpr int CODE_MEMO_CHAMP = 0;
    static constexpr int CODE_MEMO_FICHIER = 1;
    static constexpr int CODE_MEMO_TEXTE = 17;

    CRequeteADO() = default;
    ~CRequeteADO() override;

    // Takes the text (shared), the table manager and, when the text was
    // parsed, the statement (one reference taken), which is marked as run on
    // the other database. Without a parsed statement only the binary-memo
    // forms are read. A text holding more binary-memo forms than can be
    // bound is refused (28000002).
    void xInit(const CXYString<wchar_t>& sTexte, CCommandeSql* pclRequete, int bParsed, ITableManager* piTableManager);
    // Records the binary-memo forms of the text in the parameter table; 0
    // when the text holds none or no scan context could be made.
    int _bAnalyseKVMemoBinaire(const wchar_t* pszTexte);

    // ---- ISQLParserInformation: this description's answers ----
    using CFilterADO::xInit;
    const wchar_t* pszGetRequete() override { return m_sTexte.pszGet(); }
    int nGetNewWhereClausePos() override { return m_nNouveauWhere; }
    int nGetCurrentWhereClauseStart() override { return m_nWhereDebut; }
    int nGetCurrentWhereClauseStop() override { return m_nWhereFin; }
    int nGetOrderByStart() override { return m_nOrderDebut; }
    IEnumInfoRubrique* piGetEnumInfoRubrique() override { return m_piEnum; }
    int nGetCurrentHavingClauseStart() override { return m_nHavingDebut; }
    int nGetCurrentHavingClauseStop() override { return m_nHavingFin; }
    CTabValParser* pclGetTabValParserHaving() override { return &m_clTabHaving; }
    const wchar_t* pszGetConditionHaving() override { return m_sHaving.pszGet(); }
    // The WHERE's view for the data layer (one reference), null without
    // statement, WHERE, or for a statement that has none.
    IExpOpExpression* pclGetExpressionFiltre() override;
    CTabValParser* pclGetTabValParserParametre() override { return &m_clTabParametres; }
    int eGetType() override;
    IExpOpExpression* pclGetExpressionHaving() override;
    int nGetOrderByStop() override { return m_nOrderFin; }
    int nGetGroupByStart() override { return m_nGroupDebut; }
    int nGetGroupByStop() override { return m_nGroupFin; }
    int nGetNewSelectClausePos() override { return m_nNouveauSelect; }

    CCommandeSql* pclGetRequete() const { return m_pclRequete; }

private:
    ITableManager* m_piGestionnaire = nullptr;
    CXYString<wchar_t> m_sTexte;
    CXYString<wchar_t> m_sHaving;
    int m_nNouveauWhere = 0;
    int m_nNouveauSelect = 0;
    int m_nWhereDebut = 0;
    int m_nWhereFin = 0;
    int m_nOrderDebut = 0;
    int m_nOrderFin = 0;
    int m_nGroupDebut = 0;
    int m_nGroupFin = 0;
    int m_nHavingDebut = 0;
    int m_nHavingFin = 0;
    IEnumInfoRubrique* m_piEnum = nullptr;
    CTabValParser m_clTabHaving;
    CTabValParser m_clTabParametres;
    CCommandeSql* m_pclRequete = nullptr;  // one reference
};
