// A table read through the SQL module's record filter (ISQLFilter): the
// filter's browse key, its ranges walked with xPremierePlage /
// xbPlageSuivante (xDernierePlage / xbPlagePrecedente backwards), the
// intervals of each range in key form, and the filter's verdict on every
// record read (xbEvalue).
//
// Intervals arrive as values of the browse key: a binary value is taken as a
// key form already, any other value is converted to the key's form. Each
// becomes a half-open span of key forms [low, high): an inclusive upper
// bound covers every form beginning with it (a prefix of a composite key),
// an exclusive lower bound skips them. The spans of a range are sorted and
// merged, so a record is never read twice within a range; when the filter
// says a record may come back in another range (bDuplicateRecord), the
// record numbers already given are remembered for the whole walk.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/db/AccesTable.h"

class ISQLFilter;
class CAny;

namespace kvdb {

class CAccesDonneesDB;

// Where a filtered read stands: the table position, the filter's saved
// position (its range) and the span index.
struct SPositionFiltre {
    SPosition pos;
    int nPositionFiltre = -1;
    int nIntervalle = 0;
    bool bEnDehors = true;
};

class CLectureFiltreeDB {
public:
    CLectureFiltreeDB(CAccesDonneesDB* pAcces, ISQLFilter* piFiltre);

    // The key the walk follows (-1: record order): the filter's browse key,
    // else the access's query parse key; record order when the filter decided
    // on a sequential scan. Taken again whenever the filter moves to another
    // range, since each range may choose its own browse key.
    int nCle() const { return m_nCle; }
    // First (bArriere: last) record that passes; false when none.
    bool bPremier(bool bArriere);
    // The next record in that direction that passes; false at the end.
    bool bSuivant(bool bArriere);
    SPositionFiltre Position();
    // Back at a saved position (bLibere: the filter's saved position is
    // released at the same time).
    bool bRetour(const SPositionFiltre& p, bool bLibere);
    void LiberePosition(const SPositionFiltre& p);

private:
    struct SIntervalle {
        std::string sBas, sHaut;
        bool bBas = false, bHaut = false;  // false: no bound on that side
    };
    // The walk's key from the filter, read after every range placement.
    void PrendCle();
    void ChargeIntervalles();
    bool bPlaceIntervalle(bool bArriere);
    bool bDansIntervalle() const;
    bool bCherche(bool bArriere);
    std::string sForme(const CAny* pclValeur);

    CAccesDonneesDB* m_pAcces;
    CAccesTable& m_table;
    ISQLFilter* m_piFiltre;
    int m_nCle = -1;
    std::vector<SIntervalle> m_tabIntervalles;
    int m_nIntervalle = 0;
    bool m_bDoublons = false;
    std::unordered_set<uint64_t> m_setLus;
};

}  // namespace kvdb
