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
// record numbers already given are remembered for the whole walk. A span
// that starts at or above the end of the last span walked forwards (a keyed
// join's next outer value) is stepped to from the entry where that walk
// stopped, when the snapshot and the cursor are still those of that walk.
//
// A joined table of the older optimizer has a record filter that only
// evaluates (it names no browse key: the join and own conditions, merged)
// and, beside it, a filter of its own condition alone, which has ranges
// (SetFiltreParcours): the walk then follows that filter's browse key and
// ranges, and every record read still gets the record filter's verdict.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/db/AccesTable.h"
#include "host/db/FormeCle.h"

class ISQLFilter;
class ISQLInterval;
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
    // The filter whose browse key and ranges the walk follows when the
    // record filter names no browse key (null: the record filter's). Not
    // referenced: its owner keeps it while it is set.
    void SetFiltreParcours(ISQLFilter* piParcours);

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
        // Whether the span is one form of a unique integer key's length
        // (bPointUniqueLu): -1 not worked out yet for these bounds.
        int8_t nPoint = -1;
    };
    // The walk's key from the filter, read after every range placement.
    void PrendCle();
    void ChargeIntervalles();
    // The span of one active interval of the filter, in *piv; false when
    // it holds no form.
    bool bSpanDe(ISQLInterval* pi, SIntervalle* piv);
    // A forward start whose filter kept the version of the last full one
    // (m_dwVersion): only the span of its one interval is made again, and
    // the walk placed on it. False, nothing placed, when the filter moved.
    bool bPremierSurPlace();
    bool bPlaceIntervalle(bool bArriere);
    // The span of an interval holding one integer (both ends that value,
    // included) through m_mapPoints; false for any other interval.
    bool bPointEntier(const CAny* pclMin, const CAny* pclMax, SIntervalle* piv);
    // Notes where a forward walk left its span (m_suite).
    void NoteSuite();
    // Keeps the table's entry as the walk's next start, below sBorne.
    void RetientSuite(const std::string& sBorne, int nPasMax);
    // Whether the table's entry lies in the current span: a walk in record
    // order, or with no span, takes every entry (told inline: a scan asks
    // on every record).
    bool bDansIntervalle() const {
        if (m_table.bEnDehors()) return false;
        return m_nCle < 0 || m_tabIntervalles.empty() || bDansSpan();
    }
    bool bDansSpan() const;
    // bSpanFini: the current span is known to be read to its end (the
    // table's entry is not tested against it).
    bool bCherche(bool bArriere, bool bSpanFini = false);
    // Forwards, on the record just given: the span is one value of a
    // unique key of one integer item, and that record holds it, so no
    // other entry of the key lies in the span.
    bool bPointUniqueLu();
    std::string sForme(const CAny* pclValeur);
    // The key form of a value through the cache of prepared forms: a keyed
    // join gives the same outer value as both bounds of its range, and the
    // same key for every outer row.
    const std::string& sFormeMemo(const CAny* pclValeur, int nSlot);

    CAccesDonneesDB* m_pAcces;
    CAccesTable& m_table;
    ISQLFilter* m_piFiltre;    // the verdict on every record
    ISQLFilter* m_piParcours;  // the browse key and ranges walked
    int m_nCle = -1;
    std::vector<SIntervalle> m_tabIntervalles;
    std::vector<SIntervalle> m_tabBrut;  // the spans before sorting, kept for their storage
    // The last key name read from the filter (its text and pointer) and its key.
    std::wstring m_sNomCle;
    const wchar_t* m_pszNomCle = nullptr;
    int m_nCleNom = -2;
    bool m_bNomCleLu = false;
    // The prepared forms: for an integer value (its type and bytes) in the
    // walk's key, its key form (slot 0 a lower bound, slot 1 an upper one).
    struct SFormePreparee {
        int nCle = -3;
        int nType = -1;
        uint64_t nOctets = 0;
        std::string sForme;
    };
    SFormePreparee m_aFormes[2];
    // The spans of one-integer intervals in the walk's key (m_nClePoints),
    // by the integer's bytes: a keyed join's outer values come back (a
    // foreign key), each span built once.
    struct SPoint {
        int nType = -1;
        std::string sForme, sSuccesseur;
        bool bSuccesseur = false;
    };
    std::unordered_map<uint64_t, SPoint> m_mapPoints;
    int m_nClePoints = -3;
    // The prepared form of the walk's key: its components and its first
    // item's type, the form of an integer value built straight from them.
    int m_nCleComposantes = -3;
    int m_nTypePremiere = 0;
    std::vector<SComposanteCle> m_tabComposantes;
    std::string m_sFormeTemp;
    int m_nIntervalle = 0;
    // Whether key m_nClePointUnique is unique, of one integer item, whose
    // forms all have the same length (the entries of a one-value span of
    // it are that value's entry alone).
    int m_nClePointUnique = -3;
    bool m_bClePointUnique = false;
    // The entry a forward walk stopped on past its span's end, in snapshot
    // nInstantane: every entry before it lies below sBorne, so a span that
    // starts at or above sBorne is placed by stepping from it.
    struct SSuite {
        SPosition pos;
        uint64_t nInstantane = 0;
        std::string sBorne;
        bool bConnue = false;
        // Steps tried before the span's start is sought (1: the entry was
        // a unique key's value, so a span further on is mostly far).
        int nPasMax = 4;
    };
    SSuite m_suite;
    // The table's current entry was reached forwards from an entry of the
    // current span or by placing the span (what NoteSuite relies on).
    bool m_bPrecedentDansSpan = false;
    uint64_t m_nNumeroDonne = 0;  // the record bCherche gave last
    // Set by a full forward start that found one interval (the filter's
    // only one) and its span: that interval, and the filter's version
    // then (ISQLFilter::dwGetVersionParcours). Null: the next start is full.
    ISQLInterval* m_piIntervalleSeul = nullptr;
    uint32_t m_dwVersion = 0;
    bool m_bDoublons = false;
    std::unordered_set<uint64_t> m_setLus;
};

}  // namespace kvdb
