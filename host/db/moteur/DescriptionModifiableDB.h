// The modifiable copy of a table's description (INQTableDescription, from
// ITableDesc slot 9): ALTER TABLE and DROP INDEX change it one action at a
// time, each refused at once with its error, and the table manager's apply
// operation (slot 38) hands it to the database as one new layout
// (CModificationTable, ModificationTable.h). Items added are descriptions
// made by the engine utility; one with components is an index, one with a
// key property gets a key of its own name. A default expression is refused:
// the stand-in evaluates no expression.
#pragma once
#include "base/abi/INQUtil.h"
#include "host/db/ModificationTable.h"

namespace kvdb {

class CDescriptionModifiableDB final : public INQTableDescription {
public:
    // Null when the table is not current any more.
    static CDescriptionModifiableDB* pCree(const CBase& base, const std::wstring& sTable);

    void vRelease() override { delete this; }
    void vSetNom(const wchar_t*) override {}
    void vSetNomFichier(const wchar_t*) override {}
    void vSetGenre(int) override {}
    bool vbAjouteRubrique(INQItemDescription* piRubrique, CXError* pclErreur) override;
    bool vbTermine(int) override { return true; }
    bool vbSupprimeRubrique(const wchar_t* pszNom, int nOption, CXError* pclErreur) override;
    bool vbSupprimeIndex(const wchar_t* pszNom, int nOption, CXError* pclErreur) override;
    bool vbChangeType(const wchar_t* pszNom, int nType, int nTaille, int nDecimales, const wchar_t* pszCollation,
                      CXError* pclErreur) override;
    bool vbSetDefaut(const wchar_t* pszNom, const CAny* pclValeur, CXError* pclErreur) override;
    bool vbSetDefautExpression(const wchar_t* pszNom, const wchar_t* pszTexte, int nFlags, CXError* pclErreur) override;
    bool vbRenommeRubrique(const wchar_t* pszAncien, const wchar_t* pszNouveau, CXError* pclErreur) override;

    CModificationTable& Modification() { return m_modification; }

private:
    CDescriptionModifiableDB() = default;
    // Every computed item still reads stored items of the table (a change
    // that breaks one is refused).
    bool bCalculsValides(std::string* psErreur) const;
    // After a change (bFait: it was made): true when every computed item
    // still holds, else the copy as it was before and false.
    bool bGardeCalculs(const CModificationTable& avant, bool bFait, std::string* psErreur);
    ~CDescriptionModifiableDB() = default;
    CModificationTable m_modification;
};

}  // namespace kvdb
