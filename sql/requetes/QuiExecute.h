// Where a statement runs: in this module's engine, whole on a database
// server, or passed through to another database. The record is shared by a
// statement tree and filled table by table while the statement is checked.
#pragma once
#include <cstdint>

#include "base/abi/IDescriptionConnexion.h"
#include "base/strings/kldstr.h"

class CSearchOptimContext;
class CCommandeSql;
class CGestionErreur;
class ICombinaisonVM;
class IEnumerationVM;

// What the place rule asks of the name checker about one table.
class CCorrecteurSql {
public:
    virtual ~CCorrecteurSql() = default;
    // The table is a query or a snapshot; bSurServeur tells whether it is held on the server.
    virtual bool vbRequeteOuSnapshot(const wchar_t* pszTable, bool& bSurServeur) = 0;
    // The table belongs to a pass-through connection.
    virtual bool bIsTableADO(const wchar_t* pszTable) = 0;
    // The table's connection description with a reference for the caller; null when unknown. May throw.
    virtual IDescriptionConnexion* xpiGetDescriptionTable(const wchar_t* pszTable) = 0;
    // The pass-through database of the table.
    virtual CXYString<wchar_t> clGetNomBaseADO(const wchar_t* pszTable) = 0;

    // ---- What the expression checks read and set ----
    // Flags: 0x02 cast and HAVING check, 0x04 HAVING check, 0x08 type
    // errors reported also for statements sent to the server.
    static constexpr uint8_t FLAG_CAST = 0x02;
    static constexpr uint8_t FLAG_HAVING = 0x04;
    static constexpr uint8_t FLAG_ERREUR_TYPE_SERVEUR = 0x08;
    CGestionErreur* pclGetErreurs() const { return m_pclErreurs; }
    uint8_t nGetFlags() const { return m_nFlags; }
    // The operand context: the item type of the other side of a comparison
    // and its enumeration or combination, for the literal checked next.
    int32_t eGetTypeContexte() const { return m_eTypeContexte; }
    IEnumerationVM* piGetEnumerationContexte() const { return m_piEnumerationContexte; }
    ICombinaisonVM* piGetCombinaisonContexte() const { return m_piCombinaisonContexte; }
    void SetTypeContexte(int32_t e) { m_eTypeContexte = e; }
    void ViderContexte() {
        m_eTypeContexte = 0;
        m_piEnumerationContexte = nullptr;
        m_piCombinaisonContexte = nullptr;
    }

protected:
    CGestionErreur* m_pclErreurs = nullptr;
    int32_t m_eTypeContexte = 0;
    IEnumerationVM* m_piEnumerationContexte = nullptr;
    ICombinaisonVM* m_piCombinaisonContexte = nullptr;
    uint8_t m_nFlags = 0x01;
};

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
