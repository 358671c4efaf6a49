// The database engine's table manager (ITableManager), handed to the SQL
// module with every query, and the virtual machine's parameter set
// (INAQueryParametersValue).
//
// The engine calls the table manager's operations by slot. Slots 0, 1, 8,
// 10, 12, 15, 17, 24, 27, 30, 34, 35 and 37 are fixed; the four transaction
// operations follow one another (begin, commit, roll back, isolation level).
// Every other slot was chosen once, here; each is marked "(chosen)". The
// TableManagerReservedN fillers keep the positions and are never called.
// The description and view operations of the DDL statements are added here
// by the code that uses them, in the reserved slots or after the last one.
#pragma once
#include "base/abi/ITTableau.h"
#include <cstdint>

class CAny;
template <typename T>
class CXYString;
class CXError;
class CHashTableBounce;
class ICopyContextInfo;
class CTableauView;
class IQueryExecution;
class IDataAccess;
class IEnumInfoRubrique;
class ICommandeSql;
class ISQLParserInformation;
class ILink;
class ITableDesc;
class INQTableDescription;
class INQContextExtended;
class IDescriptionConnexion;

#define KV_TM_R(n) \
    virtual void TableManagerReserved##n() {}

class ITableManager {
public:
    // 0: the cartesian product of two accesses (the node as field
    // enumeration, left access, right access).
    virtual IDataAccess* vpiCreeProduit(IEnumInfoRubrique* piEnum, IDataAccess* piGauche, IDataAccess* piDroite) = 0;
    // 1: a join access of the older optimizer (same arguments).
    virtual IDataAccess* vpiCreeJointure_OldQueryOptimizer(IEnumInfoRubrique* piEnum, IDataAccess* piGauche,
                                                           IDataAccess* piDroite) = 0;
    // 2 (chosen): opens a table access: table name, views, 0, 0, 0, option,
    // server-search flag, error. Null with no error set means there is none.
    virtual IDataAccess* vpiOuvreTable(const wchar_t* pszTable, const CTableauView* pclVues, int n1, int n2, int n3,
                                       int nOption, int bRechercheServeur, CXError* pclErreur) = 0;
    // 3 (chosen): a grouping view over a source with the statement's items.
    virtual IDataAccess* vpiCreeVueGroupee(const wchar_t* pszNom, IDataAccess* piSource, IEnumInfoRubrique* piRubriques,
                                           int nMode) = 0;
    // 4 (chosen): a view or snapshot of a source (item list "*").
    virtual IDataAccess* vpiCreeVue(const wchar_t* pszNom, IDataAccess* piSource, const wchar_t* pszRubriques,
                                    int nMode) = 0;
    // 5 (chosen): a pass-through access: name, connection name, flags,
    // pass-through description, execution context.
    virtual IDataAccess* vpiCreePassThrough(const wchar_t* pszNom, const wchar_t* pszConnexion, unsigned nFlags,
                                            ISQLParserInformation* piDescription,
                                            const IQueryExecution* piExecution) = 0;
    // 6 (chosen): the union access of a statement and its union name.
    virtual IDataAccess* vpiCreeUnionRequete(ICommandeSql* piRequete, const wchar_t* pszNomUnion) = 0;
    // 7 (chosen): an already open access of that name, or null.
    virtual IDataAccess* vpiGetAccesOuvert(const wchar_t* pszNom, int n1, int n2, int n3) = 0;
    // 8: hands back the access of a FROM sub-query; the caller then drops its
    // own reference.
    virtual void vRendAccesSousRequete(IDataAccess* piAcces) = 0;
    // 9 (chosen): non-zero when a table of that name exists.
    virtual int vbTableExiste(const wchar_t* pszTable) = 0;
    // 10: end of query (before the FROM sub-queries run and at the end of
    // every query).
    virtual void vFinRequete() = 0;
    // 11 (chosen): the provider kind and version of a connection.
    virtual void vGetProviderConnexion(int* pnType, int* pnVersion, const wchar_t* pszConnexion) = 0;
    // 12: the copy of the table manager for a context copy.
    virtual ITableManager* vxpiCopyContext(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo,
                                           unsigned nOptions) = 0;
    // 13 (chosen): executes on the server; false means refused, with the
    // error filled.
    virtual bool vbExecuteServeur(IDataAccess** ppiAcces, const wchar_t* pszNom, unsigned nFlags,
                                  const wchar_t* pszTexte, ICommandeSql* piRequete, CXError* pclErreur) = 0;
    // 14 (chosen): the engine context, which gives the virtual machine.
    virtual INQContextExtended* vpiGetContexte() = 0;
    // 15: whether a table is reached through an external connection.
    virtual bool vbTableExterne(const wchar_t* pszTable) = 0;
    // 16 (chosen): a memory access over a table description (second
    // argument 0).
    virtual IDataAccess* vpiCreeAccesMemoire(INQTableDescription* piDescription, int n) = 0;
    // 17: the link between two columns (table alias and column name of each),
    // or null.
    virtual ILink* vpiGetLiaison(const wchar_t* pszTable1, const wchar_t* pszColonne1, const wchar_t* pszTable2,
                                 const wchar_t* pszColonne2) = 0;
    // 18-21 (chosen, in this fixed order): the transaction operations; each
    // answers true when done, false with the error filled when refused.
    virtual bool vbDebutTransaction(int nIsolation, CXError* pclErreur) = 0;
    virtual bool vbValideTransaction(int nNombre, CXError* pclErreur) = 0;
    virtual bool vbAnnuleTransaction(int nNombre, CXError* pclErreur) = 0;
    virtual bool vbSetNiveauIsolation(int nIsolation, CXError* pclErreur) = 0;
    // 22 (chosen): executes a statement into an access: out access, statement,
    // name, text, flags, source access, grouped flag, error. False means
    // refused.
    virtual bool vbExecuteRequete(IDataAccess** ppiSortie, ICommandeSql* piRequete, const wchar_t* pszNom,
                                  const wchar_t* pszTexte, unsigned nFlags, IDataAccess* piSource, int bGroupe,
                                  CXError* pclErreur) = 0;
    // 23 (chosen): whether a name is a view of the catalogue; its SQL text
    // is written into psTexte when one is given. False with the error left
    // at level 1 when no view has that name; any other level is a failure.
    virtual bool vbEstVue(const wchar_t* /*pszNom*/, CXYString<wchar_t>* /*psTexte*/, CXError* /*pclErreur*/) {
        return false;
    }
    // 24: the physical name of a table.
    virtual const wchar_t* vpszGetPhysicalName(const wchar_t* pszNom) = 0;
    // 25-26
    KV_TM_R(25) KV_TM_R(26)
    // 27: the current physical name of a table, written into the caller's
    // buffer.
    virtual void vGetCurrentPhysicalName(const wchar_t* pszNom, wchar_t* pszResultat) = 0;
    // 28-29
    KV_TM_R(28) KV_TM_R(29)
    // 30: the last automatic identifier.
    virtual int64_t vllGetDernierIdAuto() = 0;
    // 31
    KV_TM_R(31)
    // 32: the data access of a data file by its name, one reference for the
    // caller. piAcces is the caller's cached access for that file, if any:
    // the same access comes back while the file keeps its description; null
    // with the error filled when there is no such file.
    virtual IDataAccess* vpiGetAccesFichier(const wchar_t* /*pszFichier*/, IDataAccess* /*piAcces*/,
                                            CXError* /*pclErreur*/) {
        return nullptr;
    }
    // 33
    KV_TM_R(33)
    // 34: the description of a file or data source (released through its
    // slot 1), or null with the error filled on failure.
    virtual ITableDesc* vpiGetDescription(const wchar_t* pszNom, CXError* pclErreur) = 0;
    // 35: a union access: first access, second access, the description
    // (join kind 0), a name, an error.
    virtual IDataAccess* vpiCreeUnion(IDataAccess* piPremier, IDataAccess* piSecond, IEnumInfoRubrique* piEnum,
                                      const wchar_t* pszNom, CXError* pclErreur) = 0;
    // 36
    KV_TM_R(36)
    // 37: a join access: the description, left access, right access.
    virtual IDataAccess* vpiCreeJointure(IEnumInfoRubrique* piEnum, IDataAccess* piGauche, IDataAccess* piDroite) = 0;
    // 38 (chosen): applies a modified description (the modifiable copy of
    // the table's description, ITableDesc slot 9) to the data file: table
    // name, description, option (66 from ALTER TABLE and DROP INDEX), error.
    virtual bool vbAppliqueDescription(const wchar_t* /*pszTable*/, INQTableDescription* /*piDescription*/,
                                       int /*nOption*/, CXError* /*pclErreur*/) {
        return false;
    }
    // 39-41 (chosen): views. Create (or replace, under bAlter): name,
    // analysis identifier, alter flag, materialized flag, with-data flag,
    // check option, the SQL text over physical names, the names of the
    // tables it depends on, error. Drop: name, if-exists flag, materialized
    // flag, 1 for the drop option 2 else 0, error. Refresh a materialized
    // view: name, with-data flag, error.
    virtual bool vbCreeVue(const wchar_t* /*pszNom*/, const wchar_t* /*pszIdentifiant*/, int /*bAlter*/,
                           int /*bMaterialisee*/, int /*bAvecDonnees*/, int /*bVerification*/,
                           const wchar_t* /*pszTexte*/, ITTableau<const wchar_t*>* /*piDependances*/,
                           CXError* /*pclErreur*/) {
        return false;
    }
    virtual bool vbSupprimeVue(const wchar_t* /*pszNom*/, int /*bSiExiste*/, int /*bMaterialisee*/, int /*nOption*/,
                               CXError* /*pclErreur*/) {
        return false;
    }
    virtual bool vbRafraichitVue(const wchar_t* /*pszNom*/, int /*bAvecDonnees*/, CXError* /*pclErreur*/) {
        return false;
    }
    // 42 (chosen): the connection description of a table (access kind 1 or
    // 12), with a reference for the caller; null for an unknown table.
    virtual IDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t* /*pszTable*/) { return nullptr; }
    // 43 (placed by this system, after 42): runs an SQL text as the engine
    // context's table manager runs the texts of its users (the ODBC driver):
    // query name, text, execution flags (0, or 0x60000 for the integrity
    // checks), error. The result with one reference for the caller; null
    // with the error filled when refused; null with no error set for a
    // statement without result set.
    virtual IDataAccess* vpiExecuteSQL(const wchar_t* /*pszNom*/, const wchar_t* /*pszTexte*/, unsigned /*nFlags*/,
                                       CXError* /*pclErreur*/) {
        return nullptr;
    }
    // 44 (placed by this system, after 43): the number of records the last
    // statement without result set run through slot 43 wrote or deleted (0
    // after a statement with a result).
    virtual int64_t vllGetNbEnregistrementsAffectes() { return 0; }

protected:
    ~ITableManager() = default;
};

#undef KV_TM_R

// The virtual machine's parameter set of a query.
class INAQueryParametersValue {
public:
    // 0 (chosen): the value of a parameter by name, or null when the set has
    // none.
    virtual CAny* vpclGetValeurParametre(const wchar_t* pszNom) = 0;

protected:
    ~INAQueryParametersValue() = default;
};
