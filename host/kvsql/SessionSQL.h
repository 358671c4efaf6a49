// The host's runner of SQL texts: loads the SQL module kv250sql64 through the
// driver, hands its SQL manager (proxy 32) the engine stand-in's utility,
// opens a table manager on a database folder (as kvdbload writes one) and
// runs texts through the query manager (proxy 30), reading the returned
// data access row by row. The command kvsql and the tests use it.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CAny;
class IItemData;
class IRequeteManager;
class INAQueryParametersValue;

namespace kvdb {
class CBase;
class CGestionnaireTablesDB;
}  // namespace kvdb

namespace kvhost {

class CModule;

// The answer of one text: the column names and rows (a NULL value is an
// empty optional), or the module's error message (its line and column
// included when the text does not parse).
struct SResultatSQL {
    bool bOk = false;
    bool bAcces = false;  // a data access was returned (false for DDL)
    std::vector<std::wstring> tabColonnes;
    std::vector<std::vector<std::optional<std::wstring>>> tabLignes;
    std::wstring sErreur;
    unsigned nCodeErreur = 0;
};

class CSessionSQL {
public:
    // Null with a message when the module does not load or the folder holds
    // no database.
    static std::unique_ptr<CSessionSQL> Ouvre(const std::string& sModule, const std::string& sDossier,
                                              std::string& sErreur);
    // The same over a module already loaded (as the library shop's SQL
    // module, number 28), which stays its owner's.
    static std::unique_ptr<CSessionSQL> OuvreSurModule(CModule* pModule, const std::string& sDossier,
                                                       std::string& sErreur);
    ~CSessionSQL();
    CSessionSQL(const CSessionSQL&) = delete;
    CSessionSQL& operator=(const CSessionSQL&) = delete;

    // Runs a text with the flags word of the query manager. Without
    // bLignes the access is obtained and its columns listed, no row read.
    SResultatSQL Execute(const std::wstring& sTexte, int nFlags = 0, bool bLignes = true);
    // The same, each row's items handed to pfnLigne as the access holds
    // them (their values read there), no row kept as text.
    using PFNLigne = std::function<void(const std::vector<IItemData*>& tabRubriques)>;
    SResultatSQL Parcourt(const std::wstring& sTexte, const PFNLigne& pfnLigne,
                          INAQueryParametersValue* piParametres = nullptr);
    // The table manager the texts run over (to declare its connections).
    kvdb::CGestionnaireTablesDB& Gestionnaire() { return *m_pGestionnaire; }

private:
    CSessionSQL() = default;
    static std::unique_ptr<CSessionSQL> _Ouvre(std::unique_ptr<CModule> pPropre, CModule* pModule,
                                               const std::string& sModule, const std::string& sDossier,
                                               std::string& sErreur);
    SResultatSQL _Execute(const std::wstring& sTexte, int nFlags, bool bLignes, const PFNLigne* ppfnLigne,
                          INAQueryParametersValue* piParametres = nullptr);
    std::unique_ptr<CModule> m_pModulePropre;
    CModule* m_pModule = nullptr;
    std::shared_ptr<kvdb::CBase> m_pBase;
    std::unique_ptr<kvdb::CGestionnaireTablesDB> m_pGestionnaire;
    IRequeteManager* m_piRequetes = nullptr;
    bool m_bModuleXML = false;  // this session put the XML module's loader in the library shop
};

// The text of one value as a result shows it (nullopt for NULL).
std::optional<std::wstring> sTexteValeur(const CAny& a);

// The text of a result, one row a line, values separated by "|", NULL
// written NULL; or "error: " and the message.
std::wstring sFormate(const SResultatSQL& r);

// UTF-8 bytes (command lines, files) to wide text and back, by the module's
// lenient decoder.
std::wstring sLarge(const std::string& s);
std::string sUTF8(const std::wstring& w);

}  // namespace kvhost
