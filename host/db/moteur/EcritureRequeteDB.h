// The execute operation of the writing statements (INSERT 4, UPDATE 3,
// DELETE 5) over the stand-in's tables.
//
// The statement's rows are made first, then written in one write
// transaction (nested in the connection's long transaction when it has one,
// BaseDB.h): the statement is applied whole or not at all, and its reads
// never see its own writes.
//   INSERT   the source is the target table's access. Each row starts from
//            the items' defaults (NULL without one); IInsert::bInsert writes
//            row r (VALUES) into it through the items' write slots, or row
//            0 once per record of the statement's insert source (INSERT ...
//            SELECT, walked from first to last). Automatic identifiers
//            (types 24 and 38) left NULL take the next one; UUIDs (46, 47)
//            given no value are drawn at random (version 4). A thousand
//            rows or more into a table whose keys with duplicates are empty
//            fill those keys in key order once the rows are in (a bulk load,
//            BaseDB.h).
//   UPDATE   IUpdate::vbInit on the table access reading the records, then
//            for each record read vbUpdate over a copy of it; the copy
//            replaces the record (keys follow). Outside a long transaction
//            each record is written as it is read: the write transaction
//            is open before the first read, so the snapshot read is the
//            state it changes, and it does not see its own writes; the
//            values read are the record's current ones unless the walk
//            comes back to a record already written, which is then read
//            again from the transaction. Under a long transaction the
//            records are read whole first.
//   DELETE   every record read is removed.
// A unique key already taken, a value that does not convert, or a refusal
// of the module's row interfaces refuses the statement with that error;
// nothing of it is written.
#pragma once
#include <cstdint>
#include <memory>

#include "host/db/BaseDB.h"

class CXError;
class ICommandeSql;
class IDataAccess;
class IUpdate;

namespace kvdb {

class CAccesDonneesDB;

class CEcritureRequeteDB {
public:
    // pProprietaire: the connection (its long transaction takes the writes).
    CEcritureRequeteDB(std::shared_ptr<CBase> pBase, const void* pProprietaire)
        : m_pBase(std::move(pBase)), m_pProprietaire(pProprietaire) {}

    // Whether a statement type is one this class runs.
    static bool bEcrit(int nType) { return nType == 3 || nType == 4 || nType == 5; }
    // Runs the statement over its source; false with the error filled.
    bool bExecute(ICommandeSql* piRequete, IDataAccess* piSource, CXError* pclErreur);
    // The records the last statement wrote, and the last automatic
    // identifier it gave (0 when none).
    int64_t nNbEnregistrements() const { return m_nNbEnregistrements; }
    int64_t nDernierIdAuto() const { return m_nDernierIdAuto; }

private:
    bool bInsere(ICommandeSql* piRequete, CAccesDonneesDB* pCible, CXError* pclErreur);
    bool bModifieOuSupprime(ICommandeSql* piRequete, CAccesDonneesDB* pCible, bool bSupprime, CXError* pclErreur);
    // UPDATE writing each record as it is read (no long transaction on
    // this thread).
    bool bModifieEnLisant(IUpdate* piUpdate, CAccesDonneesDB* pCible, CXError* pclErreur);

    std::shared_ptr<CBase> m_pBase;
    const void* m_pProprietaire;
    int64_t m_nNbEnregistrements = 0;
    int64_t m_nDernierIdAuto = 0;
};

}  // namespace kvdb
