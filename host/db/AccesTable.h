// A read access to one table of a database: parse by key or in record
// order, search, read by position, saved positions, counts, key statistics
// and record and file locks.
//
// Each parse from the first or last record, each search and each read by
// position starts on the latest read snapshot: what it reads is what was
// committed then. The accesses of one thread share that snapshot
// (CBase::pLectureFil), so a statement's tables take one reader slot
// between them, not one or two each; a walk goes on in the snapshot it
// began in when another access moves to a newer one, and from its place in
// the latest snapshot of the thread it goes on on, when that is another
// thread (a read transaction serves one thread at a time). On the thread that holds a long transaction (BaseDB.h)
// the reads go through that transaction and see its changes; a walk goes on
// across a write of the transaction, and one whose transaction ended goes on
// from its saved position in a fresh snapshot. Positions are record numbers; a saved position holds the
// key form and the record number, so it survives changes of other records
// (a removed record's position goes on at the next key form).
//
// Record counts: mode 1 is the record count; mode 8 the number of record
// slots a sequential read visits, removed ones included (the highest record
// number given).
//
// Locks are open-file-description locks (F_OFD_SETLK) on the table's lock
// file "<table>.lck" in the database folder, one byte per record number
// (byte 0 stands for the whole file): two accesses of one process conflict,
// a lock dies with its access, and a conflict is reported at once, never
// waited on.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/db/BaseDB.h"

namespace kvdb {

struct SPosition {
    int nCle = -1;  // -1: record order
    std::string sForme;
    uint64_t nNumero = 0;
};

class CAccesTable {
public:
    CAccesTable(std::shared_ptr<CBase> pBase, int nTable);
    ~CAccesTable();
    CAccesTable(const CAccesTable&) = delete;
    CAccesTable& operator=(const CAccesTable&) = delete;

    // Opens the access on a table by name (read where it lies); null with
    // the error when the database has no such table.
    static std::unique_ptr<CAccesTable> Ouvre(std::shared_ptr<CBase> pBase, std::wstring_view sTable,
                                              std::string* psErreur);

    const STable& Table() const { return m_pBase->Schema().tabTables[m_nTable]; }
    int nTable() const { return m_nTable; }
    const std::string& sErreur() const { return m_sErreur; }

    // Parsing: nCle -1 reads in record order. False past the end (or on an
    // error, which sErreur tells).
    bool bPremier(int nCle);
    bool bDernier(int nCle);
    bool bSuivant();
    bool bPrecedent();
    // Positions at the first record whose key form is at or above the
    // values' (their generic form when bGenerique: the last text a prefix).
    // bTrouve tells whether it matches; bSuivant then walks on and bTrouve
    // follows whether the records still match.
    bool bRecherche(int nCle, const std::vector<SValeur>& tabValeurs, bool bGenerique);
    // Reads a record by its number.
    bool bLit(uint64_t nNumero);
    // Key-form positioning for range walks (a fresh read snapshot): the first
    // entry of key nCle whose form is at or above sForme, or (bDessous) the
    // last entry whose form is below sForme (an empty sForme: the last entry).
    bool bPlaceForme(int nCle, const std::string& sForme, bool bDessous);
    // The same forward placement (bDessous false) stepped from the cursor
    // rather than sought, for a keyed join whose key moves forward: the
    // caller knows that, in snapshot nInstantane, every entry before the
    // one at pos lies below sForme. When the cursor is still on that entry
    // of that key (same form and record number) and nothing was committed
    // since, the place is that entry or one a few steps after it; otherwise
    // it is sought as bPlaceForme does.
    // nPasMax: the most steps taken before it is sought (a caller that
    // knows only the next entry can be close enough asks 1).
    bool bPlaceFormeDepuis(const SPosition& pos, uint64_t nInstantane, const std::string& sForme, int nPasMax = 4);
    // The read snapshot the access is on (0: none).
    uint64_t nInstantane() const;
    // The current key form (empty in record order).
    const std::string& sFormeCourante() const { return m_sForme; }

    bool bEnDehors() const { return m_nNumero == 0; }
    // Leaves the current record (a filtered read that found nothing more).
    void PasseEnDehors() { m_nNumero = 0; }
    bool bTrouve() const;
    uint64_t nNumeroCourant() const { return m_nNumero; }
    // The current record's value of an item (memos read from their store).
    SValeur Valeur(int nRubrique);
    // Every value of the current record in one pass over it (memos read
    // from their store), into *ptab's existing values (their buffers kept);
    // false with the error when there is no current record or it is
    // damaged.
    bool bValeurs(std::vector<SValeur>* ptab);
    // The current record's value of an item decoded into *pv, whose buffers
    // are reused from one call to the next (a filter reads each record's
    // items one at a time): the places of the items in the record are found
    // once per record. False, *pv left as it is, for a memo item, a number
    // that Valeur reads from the current key form, no current record or a
    // damaged one: Valeur then reads it (and tells).
    bool bValeurDans(int nRubrique, SValeur* pv);
    // The current record's stored bytes (copied into *ps) and the place of
    // each item's value in them, with one more place: the end. False when
    // there is no current record, it is damaged, it holds another number
    // of values than the table has items, or an item is a memo's marker.
    bool bEnregistrementBrut(std::string* ps, std::vector<uint32_t>* ptabPlaces);
    // Compares the key form of the current record's value of an item under
    // an ascending component (what bAjouteForme gives for the value
    // bValeurDans reads) with a key form, read from the record without
    // decoding it: *pnOrdre -1, 0 or 1, or 2 for NULL. False, *pnOrdre
    // untouched, where bValeurDans cannot read the item, for a value of
    // another kind than the component's (no conversion is made) or one
    // with no such form: the caller then reads the value.
    bool bCompareFormeDans(int nRubrique, const SComposanteCle& stComp, const uint8_t* pForme, size_t nForme,
                           int* pnOrdre);

    SPosition Position() const { return {m_nCle, m_sForme, m_nNumero}; }
    // The same written over a kept position (its text's room reused).
    void EcritPosition(SPosition& pos) const {
        pos.nCle = m_nCle;
        pos.sForme = m_sForme;
        pos.nNumero = m_nNumero;
    }
    bool bRetourPosition(const SPosition& pos);

    // 1 live record, 3 a record slot whose record was removed, 0 a number
    // that was never given.
    int nEtat(uint64_t nNumero);

    int64_t nNbEnr(unsigned nMode);
    // The number of index entries of a key, and how many of them repeat an
    // earlier key form.
    int64_t nStatNbEnr(int nCle);
    int64_t nStatNbDoublons(int nCle);
    // Records whose key form lies between two forms (either may be empty:
    // no bound). Exact up to nBorneExacte, estimated above it from the
    // key's sample.
    int64_t nCompteIntervalle(int nCle, const std::string& sMin, bool bMinInclus, const std::string& sMax,
                              bool bMaxInclus, int64_t nBorneExacte = 10000);

    // The relevance of a record for a full-text search: the number of
    // occurrences of the searched words in its indexed items (0 when a word
    // is missing and bTous asks for all of them, or none is found).
    double dPertinence(int nIndex, const std::wstring& sTexte, bool bTous, uint64_t nNumero);
    // The records where the search finds something, best first (equal
    // relevance: record order).
    std::vector<uint64_t> tabRechercheTexte(int nIndex, const std::wstring& sTexte, bool bTous);

    bool bBloqueEnregistrement(uint64_t nNumero, bool bExclusif);
    bool bDebloqueEnregistrement(uint64_t nNumero);
    bool bBloqueFichier(bool bExclusif);
    bool bDebloqueFichier();

private:
    bool bNouveauLecteur();
    // Forgets a borrowed transaction that ended, or record pointers made
    // stale by a write of the long transaction; false when the walk cannot
    // go on.
    bool bSuitTransaction();
    void Abandonne();
    bool bPlace(int nOp, MDB_val* pk, MDB_val* pv);
    bool bLitCourant(MDB_val* pk, MDB_val* pv);
    bool bChargeEnregistrement();
    // The place of an item's stored value in the current record (found once
    // per record), null where bValeurDans cannot read it.
    const uint8_t* pPlaceValeur(int nRubrique);
    // bValeurDans: the value stored at p in the current record.
    bool bDecodeDans(const uint8_t* p, SValeur* pv) const;
    bool bVerrou(short nType, uint64_t nDebut, uint64_t nLongueur);
    bool bErreur(const std::string& s);

    std::shared_ptr<CBase> m_pBase;
    int m_nTable;
    // The transaction read: the thread's long transaction (m_bEmprunte),
    // else that of the shared snapshot held, m_pLecture (CBase::pLectureFil).
    MDB_txn* m_pTxn = nullptr;
    CBase::SLectureFil* m_pLecture = nullptr;
    MDB_cursor* m_pCurseur = nullptr;
    // A cursor on the records in the access's own read transaction (never
    // a borrowed one), for bChargeEnregistrement: a record near the last
    // one fetched is found from the page the cursor stands on. Closed before
    // the transaction goes back, renewed with it.
    MDB_cursor* m_pCurseurEnr = nullptr;
    uint64_t m_nNumeroCurseurEnr = 0;  // the record it stands on (0: not known)
    void FermeCurseurEnr();
    bool m_bEmprunte = false;  // m_pTxn is the thread's long transaction
    uint64_t m_nSerie = 0, m_nEcritures = 0;
    int m_nCle = -1;
    std::string m_sForme;
    uint64_t m_nNumero = 0;
    std::string m_sRecherche;  // the searched form, empty when no search
    bool m_bGenerique = false;
    bool m_bTrouve = false;
    const uint8_t* m_pEnr = nullptr;  // the current record in the snapshot
    size_t m_nTailleEnr = 0;
    // bValeurDans: the offsets of the first items of the record at
    // m_pEnrPlaces (null when none is known; reset wherever m_pEnr is set).
    const uint8_t* m_pEnrPlaces = nullptr;
    std::vector<uint32_t> m_tabPlaces;
    size_t m_nPlacesConnues = 0;  // places of m_tabPlaces found for m_pEnrPlaces
    int m_fdVerrous = -1;
    std::string m_sErreur;
    // Counts of key ranges (asked again for each row of a keyed join): the
    // thread's latest shared snapshot, held from one count to the next, and
    // a cursor on each key's sub-database it counted in (renewed when the
    // snapshot is replaced).
    CBase::SLectureFil* m_pLectureCompte = nullptr;
    std::vector<std::pair<MDB_dbi, MDB_cursor*>> m_tabCurseursCompte;  // by key
    // The catalogue keys of the table's record counters (next number, 'n',
    // and count, 'c'), asked for by each plan: built again only when the
    // table's name is no longer the one they were built from.
    const std::string& sCleCompteur(bool bSuivant);
    std::wstring m_sNomCompteurs;
    std::string m_sCompteurSuivant, m_sCompteurNombre;
};

}  // namespace kvdb
