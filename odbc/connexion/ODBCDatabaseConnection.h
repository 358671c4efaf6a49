// CODBCDatabaseConnection (SQL_HANDLE_DBC): the database side of a
// connection handle. It holds an engine context for its whole life (from
// the loader at allocation, through the engine-context proxy), connects it
// in one of three modes chosen from its description (local files without
// an analysis, local files with one, a database server), declares the data
// files so that SQL can name them, keeps the lists of tables and databases
// the catalogue reports, and drives the engine's transactions.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/nqcontext/NQContext.h"
#include "odbc/catalogue/SchemaMoteur.h"
#include "odbc/connexion/ODBCConnectionInfo.h"
#include "odbc/handles/ODBCHandle.h"

class CODBCEnvironment;
class CXError;
class IDataAccess;

struct STDescriptionTable {
    enum ETypeTableNQ : int32_t { TABLE_FICHIER = 0, TABLE_VUE = 1, TABLE_SERVEUR = 2 };
    ETypeTableNQ eType = TABLE_FICHIER;
    std::wstring sNom;
};

class CODBCDatabaseConnection : public CODBCHandle {
public:
    CODBCDatabaseConnection();
    ~CODBCDatabaseConnection() override;

    // A new engine context from the loader; none: "S1001" on the
    // environment with the loader's message, false.
    bool bInitContextNQ(CODBCEnvironment* pclEnvironnement);
    // The connection entry points' first step: true when a context is held,
    // else the loader tries again; still none: "S1001" with the loader's
    // message (the missing library and its path) on the connection, false.
    // (The manager allocates the driver's connection only when it
    // connects, and reports a failed allocation with its own message: the
    // driver's reason is given here, where the application reads it.)
    bool bContexteOuDiagnostic();
    bool bConnect();
    void ReleaseContextNQ();
    // The environment went first: forgotten.
    void DetacheEnvironnement() { m_pclEnvironnement = nullptr; }

    bool bStartTransaction();
    bool bCommitTransaction();
    bool bRollbackTransaction();
    void SetAutoCommit(int bActif);
    bool bAutoCommit() const { return m_bAutoCommit != 0; }
    void SetNiveauIsolation(int nNiveau);
    int nGetNiveauIsolation() const { return m_nIsolation; }

    // ANA when not empty, else the data directory, else "".
    const wchar_t* pszGetCatalog() const;
    STDescriptionTable::ETypeTableNQ eGetTypeForTable(const wchar_t* pszNom) const;
    static void s_ConstruitNomLogiqueCS(const wchar_t* pszFichier, std::wstring* psLogique);

    CODBCConnectionInfo& Info() { return m_clInfo; }
    CNQContext& Contexte() { return m_clContexte; }
    CODBCEnvironment* pclGetEnvironnement() const { return m_pclEnvironnement; }
    const std::vector<STDescriptionTable>& Tables() const { return m_tabTables; }
    const std::vector<std::wstring>& BasesDonnees() const { return m_tabBases; }
    bool bServeur() const { return m_bServeur != 0; }
    int nGetVersionServeur() const { return m_nVersionServeur; }
    const std::wstring& sGetRepertoireDonnees() const { return m_sRepertoireDonnees; }
    // The catalogue table of key clCle filled for the request (null: the
    // call has none, a cached access is handed as it is): one reference
    // for the caller, or null with the reason in *pclErreur.
    IDataAccess* piGetDataAccessTableSchema(const STCleSchema& clCle, CXError* pclErreur,
                                            const STParamRemplissageSchema* pstRequete);
    // The connection skipped a file that needs a password it lacks.
    bool bFichierIgnore() const { return m_bFichierIgnore; }

    bool __bConnectNQClassicSansKVD(const wchar_t* pszRepertoire);
    bool __bConnectNQClassicKVD(const wchar_t* pszAnalyse, const wchar_t* pszRepertoire);
    bool __bConnectNQCS(const wchar_t* pszServeur, const wchar_t* pszPort, const wchar_t* pszBase,
                        const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse);
    bool __bRemplitListeTable(int eType);
    void __RemplitListeBasesDonnees();
    // Describes the catalogue tables to the engine after a connection;
    // failure: "HY000" with the engine's message, false.
    bool __bDecritSchema();
    void __bCleanup();

private:
    // "08001" with the context's last error.
    void EchecConnexion();
    // A new context from the loader; none: "S1001" with the loader's
    // message in *pclDiagnostic (when given), false.
    bool bPrendContexte(CODBCError* pclDiagnostic);

    CNQContext m_clContexte;
    CODBCConnectionInfo m_clInfo;
    CODBCEnvironment* m_pclEnvironnement = nullptr;
    CCacheSchema m_clCacheSchema;
    int32_t m_bServeur = 0;
    std::vector<STDescriptionTable> m_tabTables;
    std::vector<std::wstring> m_tabBases;
    std::wstring m_sNomConnexion;
    int32_t m_nVersionServeur = 0;
    std::wstring m_sRepertoireDonnees;
    int32_t m_bAutoCommit = 1;
    int32_t m_nIsolation = 0;
    bool m_bFichierIgnore = false;
    bool m_bConnecte = false;  // a connection was attempted on the context
};
