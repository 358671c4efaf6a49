// The catalogue tables in the engine: described after each connection as
// in-memory data files of the connection's context (file and item
// descriptions from the library shop, proxies 74 and 75 of component 7),
// opened by name through the context's table manager, emptied and started
// again before each fill, and filled with the rows of RemplissageSchema.h
// through the items of the file's data access. The connection keeps one
// access per table (CCacheSchema) and hands it to the statement that asked.
#pragma once
#include <string>
#include <vector>

#include "odbc/catalogue/RemplissageSchema.h"

class CXError;
class IDataAccess;
class ILibShop;
class INQContext;

// Describes one table: a file description of kind 1 named pszNom (the
// shop's descriptions when it hands them out, else the context's own, 787
// and 788), and one
// item description reset (85) for each column (name, type, the
// "##FASTSORT##" option of the Unicode texts, the size of the texts, its
// identifier, no default) and added to the context.
// False with the context's last error (or the shop's) in pclErreur.
bool NQO_bDecritRubriques(INQContext* piContexte, ILibShop* piShop, const wchar_t* pszNom,
                          const STDescRub* pstRubriques, int nNombre, CXError* pclErreur);
// The eight tables of gTabSchemas in order; stops at the first failure.
bool NQO_bDecritSchema(INQContext* piContexte, ILibShop* piShop, CXError* pclErreur);

// The connection's accesses to the catalogue tables, one per table, each
// holding one reference until Vide or the destructor.
class CCacheSchema {
public:
    CCacheSchema() = default;
    ~CCacheSchema() { Vide(); }
    CCacheSchema(const CCacheSchema&) = delete;
    CCacheSchema& operator=(const CCacheSchema&) = delete;
    void Vide();
    IDataAccess*& operator[](int n) { return m_apiAcces[n]; }

private:
    IDataAccess* m_apiAcces[NQOSCHEMA_NOMBRE] = {};
};

// The access of the table whose key is clCle, one reference for the caller,
// or null (no context, no table manager, no such key, a refusal of the
// engine; the error filled when there is one). Without a request
// (bRequete false) a cached access is handed as it is; otherwise the file
// is emptied (the access's 66 with 2, 0, 0, 1), started again (the
// context's 530) and filled by fRemplit with the access; a fill that fails
// makes the call fail. The first access is cached with one reference.
template <typename F>
IDataAccess* NQO_piGetDataAccessTableSchema(INQContext* piContexte, CCacheSchema& clCache, const STCleSchema& clCle,
                                            bool bRequete, CXError* pclErreur, F&& fRemplit);

// Writes the rows into the table's access: each value through its column's
// item (a wide text or a 32-bit integer; NULL leaves it unset), one record
// per row. False when a column has no item or a row the wrong width.
bool NQO_bEcritLignes(IDataAccess* piAcces, const STRemplissageTableSchema& stTable,
                      const std::vector<CLigneSchema>& tabLignes, CXError* pclErreur);

// What the fills take from the connection.
struct STConnexionSchema {
    std::vector<STTableConnexion> tabTables;  // the connection's table list
    std::wstring sCatalogue;                  // its catalogue name
    bool bODBC3 = true;                       // the environment's ODBC version flag
    STTypesSQL stTypes;                       // SQL types of engine types, and their names
};
// The rows of table eTable for the request, from the connection and its
// context: the item list (785) of the named table for COLUMNS (refused for
// a view of the table list), its key list (786) for SPECIALCOLUMNS, the key
// tests of its file description's items (261; none: no row) for PRIMARYKEYS
// and STATISTICS; PROCEDURES and FOREIGNKEYS are always empty. False with
// the context's last error when the engine refuses a list.
bool NQO_bLignesSchema(eNQOSCHEMA eTable, INQContext* piContexte, const STConnexionSchema& stConnexion,
                       const STParamRemplissageSchema& stRequete, std::vector<CLigneSchema>& tabLignes,
                       CXError* pclErreur);

// ---- Implementation ----
// The steps of NQO_piGetDataAccessTableSchema around the fill.
IDataAccess* NQO_piAccesSchemaAvantRemplissage(INQContext* piContexte, CCacheSchema& clCache, int nIndice,
                                               bool bRequete, bool* pbCache, CXError* pclErreur);
IDataAccess* NQO_piAccesSchemaApresRemplissage(CCacheSchema& clCache, int nIndice, IDataAccess* piAcces, bool bRempli);

template <typename F>
IDataAccess* NQO_piGetDataAccessTableSchema(INQContext* piContexte, CCacheSchema& clCache, const STCleSchema& clCle,
                                            bool bRequete, CXError* pclErreur, F&& fRemplit) {
    int n = 0;
    const STRemplissageTableSchema* pTab = CNQOLEDBSchema::pGetTabRemplissageTableSchema(n);
    const int nIndice = NQO_nGetIndexSchema(n, pTab, clCle);
    if (nIndice < 0) return nullptr;
    bool bCache = false;
    IDataAccess* pi = NQO_piAccesSchemaAvantRemplissage(piContexte, clCache, nIndice, bRequete, &bCache, pclErreur);
    if (!pi || bCache) return pi;
    return NQO_piAccesSchemaApresRemplissage(clCache, nIndice, pi, fRemplit(pi, pTab[nIndice]));
}
