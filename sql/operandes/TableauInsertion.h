// The VALUES rows of an INSERT, one flat list of values row after row. The
// rows' shape is followed as the parser closes each row; the database engine
// writes a row into the record being inserted through IInsert.
#pragma once
#include <cstdint>
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/containers/Tableau.h"
#include "base/strings/kldstr.h"
#include "sql/analyse/InfoToken.h"
#include "sql/operandes/InfoInsertion.h"

class CCorrecteurSql;
class CCommandeSqlRub;
class CGestionErreur;
class CParameterValueSet;
class CTableauSelect;
class CXError;
class IDataAccess;
class IItemData;

class CTableauInsertion : public CTTableau<CInfoInsertion*>, public IInsert {
public:
    // The shape of the rows.
    enum : int32_t { eFORME_VIDE = 0, eFORME_REGULIERE = 1, eFORME_IRREGULIERE = 2 };

    CTableauInsertion() : CTTableau<CInfoInsertion*>(20) {}
    // Deletes the values.
    ~CTableauInsertion() override;
    CTableauInsertion(const CTableauInsertion&) = delete;
    CTableauInsertion& operator=(const CTableauInsertion&) = delete;

    CInfoInsertion* pclGet(int i) const { return i >= 0 && i < nGetNbElement() ? (*this)[i] : nullptr; }
    // Appends a value (a null expression is DEFAULT).
    void xAjouteInsertion(COpExpression* pclExpression, const CInfoToken& clPosition);
    // Appends a value made elsewhere (the list owns it).
    void xAjouteInsertion(CInfoInsertion* pcl);
    // Closes the current row: the first fixes the row length, a later one
    // of another length marks the rows irregular.
    void xNouvelleListeInsertion();
    int nGetLongueurLigne() const { return m_nLongueurLigne; }
    int nGetForme() const { return m_eForme; }
    void SetPosition(const CInfoToken& cl) { m_clPosition = cl; }
    const CInfoToken& clGetPosition() const { return m_clPosition; }

    // Rows missing or of different lengths: error 75; a row length that is
    // not the number of target columns: error 28; then each value, the
    // checker told its target column's type first.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete);
    // The parameters of every value replaced by their values; errors stay
    // in the error manager.
    bool bRemplaceParamArbre(CTableauSelect* pclSelect, CParameterValueSet& clValeurs, CGestionErreur* pclErreurs);
    // Whether no row holds an expression for column c (true past the row).
    bool bPasDeValeurPourLaColonne(int c) const;
    // Column c's value leaves every row; the rows get one shorter.
    void SupprimeValeurPourLaColonne(int c);
    // The values' texts: ", " inside a row, ") , ( " between rows.
    bool bGetSQL(CXYString<wchar_t>* ps);

    // ---- IInsert ----
    int nNbListeInsert() override { return m_nLongueurLigne > 0 ? nGetNbElement() / m_nLongueurLigne : 0; }
    bool bInsert(IDataAccess* piAcces, const ICommandeSql* piRequete, int nLigne, CXError* pclErreur) override;
    bool bValeurRubriqueDefinie(const wchar_t* pszNom, const ICommandeSql* piRequete) override;
    // Called before each execution: the next row finds its target items
    // again and binds the source's columns to the source's new access.
    void DebutExecution();

private:
    // A target column: its item in the record written and its index.
    struct SCibleInsertion {
        IItemData* piItem = nullptr;
        int nIndice = -1;
        // A bare column of the source: its item, whose value the target
        // item copies (the engine takes it as it holds it).
        IItemData* piCopie = nullptr;
    };
    // The target items of the current execution, found by the first row.
    std::vector<SCibleInsertion> m_tabCibles;
    IDataAccess* m_piAccesCible = nullptr;
    const ICommandeSql* m_piRequeteCible = nullptr;
    IDataAccess* m_piAccesSource = nullptr;
    int32_t m_bPremierEnregistrement = 1;
    CInfoToken m_clPosition;
    int32_t m_nLongueurLigne = 0;
    int32_t m_nValeursAvant = 0;
    int32_t m_eForme = eFORME_VIDE;
};
