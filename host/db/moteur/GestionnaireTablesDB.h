// The table manager of the stand-in (ITableManager) over one database: the
// table side of the interface (opening table accesses, descriptions,
// links, names, the engine context) and the query side: products and joins
// (JointureDB.h), unions (UnionDB.h). The connections declared on the
// manager give the provider kind and version of a connection (slot 11) and
// the connection description of a table (slot 42): a table tied to no
// connection is reached directly (access kind 1), a table of a server
// connection is external (slot 15), and a connection over an SQLite file
// serves pass-through accesses (slot 5). Execution on the server (slot 13)
// goes through an installed runner, the module's query manager; without
// one it is refused ("not available in the engine stand-in"). Writing
// statements go through the execute operation (EcritureRequeteDB.h).
// BEGIN, COMMIT and ROLLBACK are the database's long transaction for this
// connection (BaseDB.h, where its behaviour across threads and processes
// is written): every isolation level is accepted and kept, the count of
// COMMIT and ROLLBACK is not used, and a transaction still open when the
// connection goes is undone. A logical name may stand for a data file of
// another database (DeclareNomLogique): its table is read and written
// there, and a transaction begun here also holds the writes made there.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/ITableManager.h"
#include "host/db/ContexteDB.h"

class ISQLFilterManager;

namespace kvdb {

class CDescriptionsDB;
class CVueMemoireDB;

// Installs the base library's error objects as the engine context's error
// maker (CContexteDB::SetFabriqueErreur): slot 264 then answers the last
// error with its code (as the user error code and the system error code)
// and the engine's text (as the user message and the system message). Every table manager
// installs it when it is made; a program that uses CContexteDB alone calls
// it itself.
void InstalleFabriqueErreurBase();

class CGestionnaireTablesDB : public ITableManager {
public:
    explicit CGestionnaireTablesDB(std::shared_ptr<CBase> pBase);
    virtual ~CGestionnaireTablesDB();

    IDataAccess* vpiCreeProduit(IEnumInfoRubrique* piEnum, IDataAccess* piGauche, IDataAccess* piDroite) override;
    // The older optimizer's join: the same nested loop as slot 37.
    IDataAccess* vpiCreeJointure_OldQueryOptimizer(IEnumInfoRubrique* piEnum, IDataAccess* piGauche,
                                                   IDataAccess* piDroite) override;
    // An unknown table answers null with no error; a refused name fills it.
    IDataAccess* vpiOuvreTable(const wchar_t* pszTable, const CTableauView* pclVues, int n1, int n2, int n3,
                               int nOption, int bRechercheServeur, CXError* pclErreur) override;
    // A grouping view (VueMemoireDB.h); a mode of 1 to 3 writes it as a
    // data file once executed, as vpiCreeVue does.
    IDataAccess* vpiCreeVueGroupee(const wchar_t* pszNom, IDataAccess* piSource, IEnumInfoRubrique* piRubriques,
                                   int nMode) override;
    // A snapshot (modes 0 to 3). Modes 1 to 3 (the query manager's flag
    // 0x4000, CREATE TABLE AS SELECT) also make a data file of the name when
    // the snapshot is executed: mode 2 (flag 0x8000, WITH NO DATA) with its
    // items only, 1 and 3 with its rows; a name in use or a refused row
    // fails the execution, leaving no file.
    IDataAccess* vpiCreeVue(const wchar_t* pszNom, IDataAccess* piSource, const wchar_t* pszRubriques,
                            int nMode) override;
    // A pass-through access over a connection declared with an SQLite file:
    // the description's text (slot 7) runs there as one statement and its
    // rows come back as a memory access (columns named as SQLite names
    // them). A table tied to a connection names that connection. Null for
    // a connection without SQLite file, or when SQLite refuses the text.
    IDataAccess* vpiCreePassThrough(const wchar_t* pszNom, const wchar_t* pszConnexion, unsigned nFlags,
                                    ISQLParserInformation* piDescription, const IQueryExecution*) override;
    IDataAccess* vpiCreeUnionRequete(ICommandeSql* piRequete, const wchar_t* pszNomUnion) override;
    // The result of a FROM sub-query handed over (slot 8), found by its name
    // (ignoring case) with one more reference; null for any other name.
    IDataAccess* vpiGetAccesOuvert(const wchar_t* pszNom, int, int, int) override;
    // Keeps the result (one reference) until the end of the query; a result
    // of the same name replaces the one kept.
    void vRendAccesSousRequete(IDataAccess* piAcces) override;
    int vbTableExiste(const wchar_t* pszTable) override;
    // Lets the sub-query results kept go.
    void vFinRequete() override;
    // The declared connection's provider kind and version (a table tied to
    // a connection names that connection); 0 and 0 for an unknown name.
    void vGetProviderConnexion(int* pnType, int* pnVersion, const wchar_t* pszConnexion) override;
    ITableManager* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override;
    // The database server of the stand-in: the installed runner (the
    // module's own query manager) runs the text on the same files, with
    // flags bit 0x08000000 added so that it runs locally there. Refused
    // without a runner, and with the runner's error when it fails.
    bool vbExecuteServeur(IDataAccess** ppiAcces, const wchar_t* pszNom, unsigned nFlags, const wchar_t* pszTexte,
                          ICommandeSql*, CXError* pclErreur) override;
    static constexpr unsigned FLAG_EXECUTION_LOCALE = 0x08000000;
    using FExecuteServeur = bool (*)(void* pContexte, ITableManager* piGestionnaire, const wchar_t* pszNom,
                                     const wchar_t* pszTexte, unsigned nFlags, IDataAccess** ppiAcces,
                                     std::string* psErreur);
    void SetExecuteurServeur(FExecuteServeur pfn, void* pContexte) {
        m_pfnExecuteServeur = pfn;
        m_pContexteServeur = pContexte;
    }
    INQContextExtended* vpiGetContexte() override { return &m_contexte; }
    // 32: an in-memory data file of the context (ContexteDB.h) as a memory
    // access this manager keeps while it lives (its records kept with it,
    // made again when the file is declared again with other items); a data
    // file of the database as a table access (vpiOuvreTable).
    IDataAccess* vpiGetAccesFichier(const wchar_t* pszFichier, IDataAccess* piAcces, CXError* pclErreur) override;
    // A table tied to a connection whose access kind is not 1.
    bool vbTableExterne(const wchar_t* pszTable) override;
    // A memory access over a description made by the engine utility.
    IDataAccess* vpiCreeAccesMemoire(INQTableDescription* piDescription, int n) override;
    ILink* vpiGetLiaison(const wchar_t* pszTable1, const wchar_t* pszColonne1, const wchar_t* pszTable2,
                         const wchar_t* pszColonne2) override;
    bool vbDebutTransaction(int, CXError* pclErreur) override;
    bool vbValideTransaction(int, CXError* pclErreur) override;
    bool vbAnnuleTransaction(int, CXError* pclErreur) override;
    bool vbSetNiveauIsolation(int, CXError* pclErreur) override;
    // The statement's result over the source (the statement's own access
    // when none is given): its projection, grouped when asked or when it
    // holds aggregates.
    bool vbExecuteRequete(IDataAccess** ppiSortie, ICommandeSql* piRequete, const wchar_t* pszNom, const wchar_t* pszTexte,
                          unsigned nFlags, IDataAccess* piSource, int bGroupe, CXError* pclErreur) override;
    // A view of the catalogue (a materialized one only while it has no data
    // file: with its rows it is read as that file), with its text; an
    // unknown name answers false and leaves the error as it was.
    bool vbEstVue(const wchar_t* pszNom, CXYString<wchar_t>* psTexte, CXError* pclErreur) override;
    const wchar_t* vpszGetPhysicalName(const wchar_t* pszNom) override;
    // Writes at most 256 characters and the terminator (names are never
    // longer).
    void vGetCurrentPhysicalName(const wchar_t* pszNom, wchar_t* pszResultat) override;
    // The last automatic identifier an INSERT of this connection gave.
    int64_t vllGetDernierIdAuto() override { return m_nDernierIdAuto; }
    ITableDesc* vpiGetDescription(const wchar_t* pszNom, CXError* pclErreur) override;
    IDataAccess* vpiCreeUnion(IDataAccess*, IDataAccess*, IEnumInfoRubrique*, const wchar_t*, CXError* pclErreur) override;
    IDataAccess* vpiCreeJointure(IEnumInfoRubrique* piEnum, IDataAccess* piGauche, IDataAccess* piDroite) override;
    // A modifiable copy (ITableDesc slot 9) of this table applied as its new
    // layout; every option value is accepted (ALTER TABLE and DROP INDEX
    // give 66). Refused inside a transaction of this connection.
    bool vbAppliqueDescription(const wchar_t* pszTable, INQTableDescription* piDescription, int nOption,
                               CXError* pclErreur) override;

    // Views in the catalogue (CBase::bEcritVue). A materialized view's rows
    // are a data file of its name, filled (with data) and refilled by the
    // query runner installed by the module's query manager: it runs the
    // text into a new data file of that name. Without a runner a
    // materialized view with data is refused; WITH NO DATA gives an empty
    // data file at the first refresh with data.
    bool vbCreeVue(const wchar_t* pszNom, const wchar_t* pszIdentifiant, int bAlter, int bMaterialisee,
                   int bAvecDonnees, int bVerification, const wchar_t* pszTexte,
                   ITTableau<const wchar_t*>* piDependances, CXError* pclErreur) override;
    bool vbSupprimeVue(const wchar_t* pszNom, int bSiExiste, int bMaterialisee, int nOption,
                       CXError* pclErreur) override;
    bool vbRafraichitVue(const wchar_t* pszNom, int bAvecDonnees, CXError* pclErreur) override;
    using FRemplitVue = bool (*)(void* pContexte, ITableManager* piGestionnaire, const wchar_t* pszNom,
                                 const wchar_t* pszTexte, std::string* psErreur);
    void SetRemplisseurVue(FRemplitVue pfn, void* pContexte) {
        m_pfnRemplitVue = pfn;
        m_pContexteRemplit = pContexte;
    }

    // The connection description of a table (AddRef/Release counted): the
    // description of the connection the table is tied to, else kind 1 for a
    // table of the database; null for an unknown table.
    IDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t* pszTable) override;
    // Hands the text to the SQL module's query manager (proxy 30 of module
    // 28, from the library shop of CInformationDLL::ms_piLibShop, which
    // loads the module when none is there) over this table manager, and
    // gives the manager back. Without a shop or a query manager: the error
    // says so.
    IDataAccess* vpiExecuteSQL(const wchar_t* pszNom, const wchar_t* pszTexte, unsigned nFlags,
                               CXError* pclErreur) override;
    int64_t vllGetNbEnregistrementsAffectes() override { return m_nNbAffectes; }

    // A connection: its access kind (1 data files reached directly, 12 a
    // database server), its provider kind and version, and for a server the
    // server's name (two descriptions of kind 12 lead to the same server
    // when these names are equal, ignoring case). Declaring a name again
    // replaces it; names are compared ignoring case.
    struct SConnexion {
        int nTypeAcces = 1;
        int nProvider = 0;
        int nVersion = 0;
        std::wstring sServeur;
        std::string sFichierSQLite;  // a pass-through connection over this SQLite file
    };
    void DeclareConnexion(const std::wstring& sNom, const SConnexion& c);
    // Ties a table to a declared connection (false when it is not declared).
    bool bAssocieTable(const std::wstring& sTable, const std::wstring& sConnexion);

    CContexteDB& Contexte() { return m_contexte; }
    // A data file's logical name (compared without case) that texts use for
    // its table (a data file's table is named after its path): replaces an
    // earlier one of that name. The table is of this manager's database,
    // or of pBase when given (a file of another database: the accesses,
    // descriptions and writes of that name are then that database's).
    void DeclareNomLogique(const std::wstring& sLogique, const std::wstring& sTable,
                           std::shared_ptr<CBase> pBase = nullptr);
    // Another context whose in-memory data files vpiGetAccesFichier opens
    // after this one's (the context that owns this manager; not owned).
    void DeclareSourceMemoire(const CContexteDB* p) { m_pSourceMemoire = p; }
    // The SQL module's filter manager, handed to the table accesses opened
    // here for their application filters (not owned).
    void SetGestionnaireFiltres(ISQLFilterManager* pi) { m_piGestionnaireFiltres = pi; }

private:
    std::shared_ptr<CBase> m_pBase;
    // The records the last writing statement run by slot 43 wrote.
    int64_t m_nNbAffectes = 0;
    CContexteDB m_contexte;
    const CContexteDB* m_pSourceMemoire = nullptr;
    struct SNomLogique {
        std::wstring sTable;
        std::shared_ptr<CBase> pBase;  // null: this manager's database
    };
    std::map<std::wstring, SNomLogique> m_mapNomsLogiques;  // by upper-case logical name
    const SNomLogique* pNomLogique(const wchar_t* pszNom) const;
    // The table a name gives: its logical name's, else the name itself;
    // and the database it is in.
    const wchar_t* pszTable(const wchar_t* pszNom) const;
    const std::shared_ptr<CBase>& pBaseDe(const wchar_t* pszNom) const;
    // The databases this manager reaches: its own and those of the names
    // declared in another one.
    bool bBaseConnue(const CBase* pBase) const;
    // The tables' descriptions of each database reached, kept from one
    // statement to the next and shared with the accesses opened here.
    std::shared_ptr<CDescriptionsDB> m_pDescriptions;
    std::map<const CBase*, std::shared_ptr<CDescriptionsDB>> m_mapDescriptionsAutres;
    const std::shared_ptr<CDescriptionsDB>& pDescriptionsDe(const std::shared_ptr<CBase>& pBase);
    // The long transaction (slots 18-20) covers every database a statement
    // writes: begun in this manager's database, and in another one before
    // the first write there; ended in each.
    bool m_bTransaction = false;
    std::vector<std::shared_ptr<CBase>> m_tabBasesEnTransaction;
    bool bRejointTransaction(const std::shared_ptr<CBase>& pBase, CXError* pclErreur);
    bool bFinTransaction(bool bValide, CXError* pclErreur);
    ISQLFilterManager* m_piGestionnaireFiltres = nullptr;
    int m_nIsolation = 4;
    int64_t m_nDernierIdAuto = 0;
    std::vector<std::pair<std::wstring, SConnexion>> m_tabConnexions;
    std::vector<std::pair<std::wstring, std::wstring>> m_tabTablesConnexion;  // table, connection
    const SConnexion* pConnexion(const wchar_t* pszNom) const;
    const SConnexion* pConnexionOuTable(const wchar_t* pszNom) const;
    std::vector<IDataAccess*> m_tabAccesSousRequetes;  // one reference each
    // The memory accesses of the in-memory data files, by upper-case name,
    // with the table each was made from (one reference each).
    std::map<std::wstring, std::pair<CVueMemoireDB*, STable>> m_mapAccesMemoire;
    FExecuteServeur m_pfnExecuteServeur = nullptr;
    void* m_pContexteServeur = nullptr;
    FRemplitVue m_pfnRemplitVue = nullptr;
    void* m_pContexteRemplit = nullptr;
    bool bRemplitVue(const std::wstring& sNom, const std::wstring& sTexte, std::string* psErreur);
    // Snapshot modes 1 to 3: the view becomes a data file of its name when
    // executed.
    void EcritApresExecution(CVueMemoireDB* pv, int nMode);
};

}  // namespace kvdb
