// The runner of the engine stand-in's saved queries: the host's SQL session
// over the same database runs each text through the SQL module, and the
// result comes back as typed columns and rows (a column takes the kind of
// its first value that is not NULL: an 8-byte signed or unsigned integer, a
// real, else a wide text; a value of another kind in it is converted, a
// text that is no number giving NULL in a number column).
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "host/db/ContexteDB.h"

namespace kvhost {

class CSessionSQL;
class CModule;

class CExecuteurRequetesSQL final : public kvdb::CContexteDB::IExecuteurRequetesDB {
public:
    explicit CExecuteurRequetesSQL(CSessionSQL& clSession) : m_clSession(clSession) {}
    bool bExecute(const std::wstring& sTexte, kvdb::CContexteDB::SResultatRequeteDB* pr,
                  std::wstring* psErreur) override;
    // The parameters go to the query manager as values; the session's own
    // database is used whatever the text names.
    bool bExecuteParametres(const std::wstring& sTexte, const TabParametres& tabParametres, const SFichiersTexte& stFichiers,
                            kvdb::CContexteDB::SResultatRequeteDB* pr, std::wstring* psErreur) override;

private:
    CSessionSQL& m_clSession;
};

// The runner of the contexts the library shop hands out: each text runs in
// a session over the database of the data files it names, opened on its
// first text over the shop's SQL module (number 28, loaded with
// bChargeModuleBoutique) and kept while the runner lives, the files' logical
// names reaching their tables; its parameters go to the query manager as
// values. A text that names no declared data
// file, or a shop without the SQL module, is refused with the reason.
class CExecuteurRequetesBases final : public kvdb::CContexteDB::IExecuteurRequetesDB {
public:
    static constexpr int nCOMPOSANTE_SQL = 28;
    CExecuteurRequetesBases();
    ~CExecuteurRequetesBases();
    bool bExecute(const std::wstring& sTexte, kvdb::CContexteDB::SResultatRequeteDB* pr,
                  std::wstring* psErreur) override;
    bool bExecuteParametres(const std::wstring& sTexte, const TabParametres& tabParametres, const SFichiersTexte& stFichiers,
                            kvdb::CContexteDB::SResultatRequeteDB* pr, std::wstring* psErreur) override;

private:
    std::mutex m_mutex;
    std::map<std::string, std::unique_ptr<CSessionSQL>> m_mapSessions;
};

}  // namespace kvhost
