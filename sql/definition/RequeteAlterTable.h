// ALTER TABLE (and CREATE INDEX, an ALTER TABLE that adds one index): the
// clauses are kept as actions in their order; the check applies them one by
// one to a modifiable copy of the table's description, so that a refusal is
// reported at its clause, and the execution hands the copy to the engine in
// one call.
#pragma once
#include <memory>
#include <vector>

#include "base/values/Any.h"
#include "sql/requetes/CommandeSql.h"

class CAlterTypeDesc;
class CColonneDesc;
class CIndexDesc;
class CLitteral;
class INQTableDescription;
class ITableManager;

class CRequeteAlterTable : public CCommandeSql {
public:
    // One clause.
    struct CInfoAction {
        enum : int32_t {
            eAUCUNE = 0,
            eAJOUTE_COLONNE = 1,
            eAJOUTE_INDEX = 2,
            eSUPPRIME_COLONNE = 3,
            eSUPPRIME_INDEX = 4,
            eTYPE = 5,
            eDEFAUT = 6,
            eDEFAUT_EXPRESSION = 7,
            eSUPPRIME_DEFAUT = 8,
            eRENOMME = 9,
        };
        CInfoAction() = default;
        CInfoAction(CInfoAction&& cl) noexcept { Transfert(cl); }
        CInfoAction& operator=(CInfoAction&& cl) noexcept {
            if (this != &cl) {
                Free();
                Transfert(cl);
            }
            return *this;
        }
        ~CInfoAction() { Free(); }
        // Takes the other action's content, which is left empty.
        void Transfert(CInfoAction& cl) noexcept;
        // Deletes the owned descriptions.
        void Free();
        // Where a refusal of this action is reported.
        tagRECT stGetPosition() const;

        int32_t eType = eAUCUNE;
        CXYString<wchar_t> sNom;
        CIndexDesc* pclIndex = nullptr;
        int32_t nOption = 0;
        CColonneDesc* pclColonne = nullptr;
        CAlterTypeDesc* pclType = nullptr;
        CXYString<wchar_t> sNouveauNom;
        CAny clValeur;
        CXYString<wchar_t> sExpression;
        int32_t nFlagsParser = 0;
        CInfoToken clPosition;
    };

    CRequeteAlterTable(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys);
    ~CRequeteAlterTable() override;

    // ---- Filled by the parser (each appends one action) ----
    void SetName(const wchar_t* psz) { m_sNom = psz ? psz : L""; }
    CInfoToken& clGetPositionNom() { return m_clPositionNom; }
    void AddColumn(CColonneDesc* pcl);
    void AddIndex(CIndexDesc* pcl);
    void DropColumn(const wchar_t* pszNom, int nOption, const CInfoToken& clPosition);
    void DropIndex(const wchar_t* pszNom, int nOption, const CInfoToken& clPosition);
    void SetTypeColumn(CAlterTypeDesc* pcl, const CInfoToken& clPosition);
    void SetDefaultColumn(const wchar_t* pszNom, const CAny& clValeur, const CInfoToken& clPosition);
    void SetDefaultColumn(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte, int nFlagsParser,
                          const CInfoToken& clPosition);
    void DropDefaultColumn(const wchar_t* pszNom, const CInfoToken& clPosition);
    void RenameColumn(const wchar_t* pszAncien, const wchar_t* pszNouveau, const CInfoToken& clPosition);

    const wchar_t* pszGetNom() const { return m_sNom.pszGet() ? m_sNom.pszGet() : L""; }
    int nGetNbAction() const { return static_cast<int>(m_tabActions.size()); }
    const CInfoAction& clGetAction(int i) const { return m_tabActions[static_cast<size_t>(i)]; }
    INQTableDescription* piGetDescriptionModifiee() const { return m_piModifiee; }
    const CInfoTokenTexte& clGetTokenTexte() const { return m_clTexte; }

    // ---- Statement operations ----
    bool bVerification(CCorrecteurSql* pclCorrecteur) override;
    int bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) override;
    const wchar_t* vpszGetCreateAlterTableName(tagRECT& st) override;
    void SetTableManager(ITableManager* pi) {
        if (pi) m_piGestionnaire = pi;
    }
    void vSetTokenText(const CInfoTokenTexte& cl) override { m_clTexte = cl; }
    // Hands the modified description to the engine (the check must have
    // run with a table manager).
    void xExecute();

private:
    CInfoAction& _clNouvelle(int eType);
    bool _bVerifieDoublons(CCorrecteurSql* pclCorrecteur);
    bool _bApplique(CCorrecteurSql* pclCorrecteur);

    CXYString<wchar_t> m_sNom;
    CInfoToken m_clPositionNom;
    CInfoTokenTexte m_clTexte;
    INQTableDescription* m_piModifiee = nullptr;
    std::vector<CInfoAction> m_tabActions;
    ITableManager* m_piGestionnaire = nullptr;
};
