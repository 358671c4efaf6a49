// The runner of the engine stand-in's saved queries: the host's SQL session
// over the same database runs each text through the SQL module, and the
// result comes back as typed columns and rows (a column takes the kind of
// its first value that is not NULL: an 8-byte signed or unsigned integer, a
// real, else a wide text; a value of another kind in it is converted, a
// text that is no number giving NULL in a number column).
#pragma once
#include "host/db/ContexteDB.h"

namespace kvhost {

class CSessionSQL;

class CExecuteurRequetesSQL final : public kvdb::CContexteDB::IExecuteurRequetesDB {
public:
    explicit CExecuteurRequetesSQL(CSessionSQL& clSession) : m_clSession(clSession) {}
    bool bExecute(const std::wstring& sTexte, kvdb::CContexteDB::SResultatRequeteDB* pr,
                  std::wstring* psErreur) override;

private:
    CSessionSQL& m_clSession;
};

}  // namespace kvhost
