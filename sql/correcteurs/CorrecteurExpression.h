// The name checkers of a stand-alone expression and of a filter condition.
// Each source has a single table:
//   - CCorrecteurExpression: a data source of the engine
//     (INQDataSourceDescription), at run time;
//   - CCorrecteurExpressionEdit: a file of the project's data description
//     (IFichierGenerique), at edit time;
//   - CCorrecteurFiltreNQ: a named table of the table manager, for the
//     filter condition of a pass-through source.
// Neither source is owned. Without a source the expression checkers refuse
// every table and column with error 77.
#pragma once
#include <string>

#include "sql/requetes/CorrecteurSql.h"

class IFichierGenerique;
class IRubriqueGenerique;
class ITableManager;

// The physical size of a data description's item of that type, its digits
// given for a decimal (type 41).
int nTaillePhysiqueRubrique(IRubriqueGenerique* pi, int eType, int* pnEntier, int* pnDecimal);

// What the two expression checkers share: the refusals and the one table.
class CCorrecteurExpressionBase : public CCorrecteurSqlNQ {
public:
    int eExisteTable(const wchar_t* pszTable, ICommandeForOp* piRequete, tagRECT stPosition) override;
    int eAppartientColonne(const wchar_t* pszColonne, CInfoFrom* pclFrom, ICommandeForOp* piRequete,
                           tagRECT stPositionTable, tagRECT stPositionColonne, int bAlias) override;
    bool bIndiceColonneOk(const wchar_t* pszTable, const wchar_t* pszColonne, int nIndice,
                          ICommandeForOp* piRequete) override;
    int eRetrouveTable(CColonne& clColonne, ICommandeForOp* piRequete, int bUsing) override;
    bool bRetrouveIndexFullText(ICommandeForOp*, const wchar_t*, tagRECT, wchar_t*, wchar_t*) override {
        return false;
    }
    bool bRetrouveIndexFullText(ICommandeForOp*, const wchar_t*, CTStringArray*, tagRECT, wchar_t*) override {
        return false;
    }
    bool bInsertDoitAvoirUneValeur(int) override { return false; }

protected:
    using CCorrecteurSqlNQ::CCorrecteurSqlNQ;
    // Whether there is a source; its table's name.
    virtual bool _bSource() const = 0;
    virtual const wchar_t* _pszNomSource() const = 0;
    // Whether the source has a column of that name (one it may name); its
    // array dimension (0 without such a column).
    virtual bool _bAColonne(const wchar_t* pszColonne) const = 0;
    virtual int _nDimension(const wchar_t* pszColonne) const = 0;
};

class CCorrecteurExpression : public CCorrecteurExpressionBase {
public:
    CCorrecteurExpression(CSqlErreur* pclErreur, INQDataSourceDescription* piSource)
        : CCorrecteurExpressionBase(pclErreur), m_piSource(piSource) {}
    bool vbGetInfo(const wchar_t* pszTable, const CTableauView* pclVues, const wchar_t* pszColonne,
                   ICommandeForOp* piRequete, int& eType, int& nTaille, int* pnEntier, int* pnDecimal,
                   CXYString<wchar_t>& sLocale, CAny* pclDefaut, IEnumerationVM** ppiEnumeration,
                   ICombinaisonVM** ppiCombinaison, int bEcriture, tagRECT stPosition) override;

protected:
    bool _bSource() const override { return m_piSource != nullptr; }
    const wchar_t* _pszNomSource() const override;
    bool _bAColonne(const wchar_t* pszColonne) const override;
    int _nDimension(const wchar_t* pszColonne) const override;

private:
    // The item's number, -1 when the source has none of that name.
    int _nRubrique(const wchar_t* pszColonne) const;
    INQDataSourceDescription* m_piSource;
};

class CCorrecteurExpressionEdit : public CCorrecteurExpressionBase {
public:
    CCorrecteurExpressionEdit(CSqlErreur* pclErreur, IFichierGenerique* piFichier)
        : CCorrecteurExpressionBase(pclErreur), m_piFichier(piFichier) {}
    bool vbGetInfo(const wchar_t* pszTable, const CTableauView* pclVues, const wchar_t* pszColonne,
                   ICommandeForOp* piRequete, int& eType, int& nTaille, int* pnEntier, int* pnDecimal,
                   CXYString<wchar_t>& sLocale, CAny* pclDefaut, IEnumerationVM** ppiEnumeration,
                   ICombinaisonVM** ppiCombinaison, int bEcriture, tagRECT stPosition) override;

protected:
    bool _bSource() const override { return m_piFichier != nullptr; }
    const wchar_t* _pszNomSource() const override;
    bool _bAColonne(const wchar_t* pszColonne) const override;
    int _nDimension(const wchar_t* pszColonne) const override;

private:
    IRubriqueGenerique* _piRubrique(const wchar_t* pszColonne) const;
    IFichierGenerique* m_piFichier;
};

class CCorrecteurFiltreNQ : public CCorrecteurSqlNQ {
public:
    // The table's name is copied.
    CCorrecteurFiltreNQ(CSqlErreur* pclErreur, ITableManager* piGestionnaire, const wchar_t* pszTable);

    // The filtered table is taken as existing.
    int eExisteTable(const wchar_t*, ICommandeForOp*, tagRECT) override { return eTROUVE; }
    int eAppartientColonne(const wchar_t* pszColonne, CInfoFrom* pclFrom, ICommandeForOp* piRequete,
                           tagRECT stPositionTable, tagRECT stPositionColonne, int bAlias) override;
    int eRetrouveTable(CColonne& clColonne, ICommandeForOp* piRequete, int bUsing) override;
    bool bRetrouveIndexFullText(ICommandeForOp*, const wchar_t*, tagRECT, wchar_t*, wchar_t*) override {
        return false;
    }
    bool bRetrouveIndexFullText(ICommandeForOp*, const wchar_t*, CTStringArray*, tagRECT, wchar_t*) override {
        return false;
    }
    bool bInsertDoitAvoirUneValeur(int) override { return false; }
    bool vbGetInfo(const wchar_t* pszTable, const CTableauView* pclVues, const wchar_t* pszColonne,
                   ICommandeForOp* piRequete, int& eType, int& nTaille, int* pnEntier, int* pnDecimal,
                   CXYString<wchar_t>& sLocale, CAny* pclDefaut, IEnumerationVM** ppiEnumeration,
                   ICombinaisonVM** ppiCombinaison, int bEcriture, tagRECT stPosition) override;
    int nGetDimension(const wchar_t* pszTable, const wchar_t* pszColonne, ICommandeForOp* piRequete) override;

    const wchar_t* pszGetTable() const { return m_sTable.c_str(); }

private:
    // Whether the table manager describes the filtered table with that item.
    bool _bAColonne(const wchar_t* pszColonne);

    ITableManager* m_piGestionnaire;
    std::wstring m_sTable;
};
