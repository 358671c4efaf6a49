// Where a statement runs: in this module's engine, whole on a database
// server, or passed through to another database. The record is shared by a
// statement tree and filled table by table while the statement is checked.
#pragma once
#include <cstdint>

#include "base/abi/IDescriptionConnexion.h"
#include "base/strings/kldstr.h"

class CSearchOptimContext;
class CCommandeSql;
class CSqlErreur;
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
    // Flags: 0x02 text rewriting of saved queries (also the cast and HAVING
    // checks), 0x04 enumerations refused (also the HAVING check), 0x08
    // client execution (type errors reported even for the server).
    static constexpr uint8_t FLAG_GROUP_BY_VERIF = 0x01;
    static constexpr uint8_t FLAG_REECRITURE = 0x02;
    static constexpr uint8_t FLAG_REFUS_ENUMERATION = 0x04;
    static constexpr uint8_t FLAG_EXECUTION_CLIENT = 0x08;
    explicit CCorrecteurSql(CSqlErreur* pclErreur = nullptr) : m_pclErreur(pclErreur) {}
    CSqlErreur* pclGetErreur() const { return m_pclErreur; }
    uint8_t nGetFlags() const { return m_nFlags; }
    // The last column checked: the item type the other side of a comparison
    // is checked against.
    void SetInfoDerniereColonne(int eType, IEnumerationVM* piEnumeration, ICombinaisonVM* piCombinaison) {
        m_eTypeDerniereColonne = eType;
        m_piDerniereEnumeration = piEnumeration;
        m_piDerniereCombinaison = piCombinaison;
    }
    void RAZInfoDerniereColonne() { SetInfoDerniereColonne(0, nullptr, nullptr); }
    int eGetTypeDerniereColonne() const { return m_eTypeDerniereColonne; }

protected:
    CSqlErreur* m_pclErreur;
    int32_t m_nUn = 1;
    int32_t m_eTypeDerniereColonne = 0;
    IEnumerationVM* m_piDerniereEnumeration = nullptr;
    ICombinaisonVM* m_piDerniereCombinaison = nullptr;
    uint8_t m_nFlags = FLAG_GROUP_BY_VERIF;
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
