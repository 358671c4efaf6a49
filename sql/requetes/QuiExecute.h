// Where a statement runs: in this module's engine, whole on a database
// server, or passed through to another database. The record is shared by a
// statement tree and filled table by table while the statement is checked.
#pragma once
#include <cstdint>

#include "base/abi/IDescriptionConnexion.h"
#include "base/strings/kldstr.h"
#include "sql/requetes/CorrecteurSql.h"

class CSearchOptimContext;
class CCommandeSql;
class CSqlErreur;
class ICombinaisonVM;
class IEnumerationVM;

// One item of a FROM list as the place rule sees it.
struct STElementFrom {
    const wchar_t* pszNom;
    CCommandeSql* pclSousRequete;  // a sub-query or view; null for a plain table
};

class CQuiExecute {
public:
    CQuiExecute() = default;
    CQuiExecute(const CQuiExecute&) = delete;
    ~CQuiExecute() { _SetDescription(nullptr); }
    // Copies the place (connection description with its own reference); the
    // decided field stays.
    CQuiExecute& operator=(const CQuiExecute& cl);

    bool bMustExecuteOnClient(CSearchOptimContext* pclContexte) const;
    bool bExecuteOnNexquilServer(CSearchOptimContext* pclContexte) const;
    bool bExecuteADO(CSearchOptimContext* pclContexte) const;
    // Back to local execution.
    void SetNQClient();

    // The place rule over one statement's FROM items; false when the checker
    // failed to describe a table.
    bool bVerifieFrom(CCorrecteurSql* pclCorrecteur, const STElementFrom* pstFrom, int nFrom,
                      CSearchOptimContext* pclContexte);

    IDescriptionConnexion* piGetDescription() const { return m_piDescription; }
    const CXYString<wchar_t>& sGetNomBase() const { return m_sNomBase; }

    CXYString<wchar_t> m_sNomBase;
    uint32_t m_bLocal = 0;
    uint32_t m_bServeurRequete = 0;
    uint32_t m_bServeur = 0;
    uint32_t m_bPassThroughRequete = 0;
    uint32_t m_bPassThrough = 0;
    int32_t m_bDecide = 0;

private:
    // Takes over pi's reference (releases the description held).
    void _SetDescription(IDescriptionConnexion* pi);
    IDescriptionConnexion* m_piDescription = nullptr;
};
