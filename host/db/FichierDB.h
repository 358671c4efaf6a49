// A data file of the engine stand-in reached by its physical path, as the
// transactions module opens, creates, tests and deletes data files.
//
// The data file is a file at exactly its path: the 20-byte product-file
// header (signature "ZTA", kind 0x70001) followed by the name of its table,
// one line of UTF-8, in the LMDB environment of its folder (the hidden
// sub-folder ".kvdb", so that the folder itself may hold anything else).
// That file is the data file's existence: opening fails when it is missing,
// creating replaces whatever was left under the name (a fresh table), and
// deleting it leaves nothing the stand-in still reads.
//
// Every write commits its own LMDB transaction before it returns (no cache
// in user space): a process killed afterwards loses nothing written. Several
// processes may open one data file and see each other's adds, modifies and
// deletes.
//
// Record locks are open-file-description locks of CAccesTable, keyed by
// record number, held by this object (they die with it or its process);
// writes asked to keep their record locked (options 0x90 and 0x410 of the
// engine) lock it first. A removed record's number keeps its state (4
// deleted, 32 crossed out) and may take a record again in place.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/db/AccesTable.h"

namespace kvdb {

class CFichierDB {
public:
    // The kind written in the header of a data file.
    static constexpr uint32_t ID_FICHIER_DONNEES = 0x70001;  // as EnteteFichierDB.h
    // States of a record number.
    static constexpr int ETAT_ACTIF = 1;
    static constexpr int ETAT_SUPPRIME = 4;
    static constexpr int ETAT_RAYE = 32;

    // Creates the data file at sChemin with the table's items and keys (its
    // name is chosen here), replacing whatever was there.
    static std::unique_ptr<CFichierDB> Cree(const std::string& sChemin, const STable& t, std::string* psErreur);
    // Every record of the file removed in one transaction, the table, its
    // name and its identifiers kept (what a replication asks before it
    // fills a subscriber again).
    bool bVide();
    // Opens the data file at sChemin; null when it is missing or not a data
    // file. *pbAbime (when given) tells a file that is there but whose
    // database cannot be opened (damaged, cut short) from a missing one.
    static std::unique_ptr<CFichierDB> Ouvre(const std::string& sChemin, std::string* psErreur,
                                             bool* pbAbime = nullptr);
    // Whether a data file exists at sChemin.
    static bool bExiste(const std::string& sChemin);
    // Copies the data file at sSource, its table's layout and every live
    // record (memos included, in record order), to a data file of its own at
    // sDestination, made anew (whatever was there goes). The records are
    // written in one transaction: on failure the destination holds none.
    // fnAvant, when given, is asked before each record (its rank from 0):
    // false stops the copy as a failure (the engine's injected failures).
    static bool bCopie(const std::string& sSource, const std::string& sDestination, std::string* psErreur,
                       const std::function<bool(size_t)>& fnAvant = {});

    const STable& Table() const { return m_pAcces->Table(); }
    // The database the file's table lives in.
    const std::shared_ptr<CBase>& pBase() const { return m_pBase; }
    const std::string& sChemin() const { return m_sChemin; }
    const std::string& sErreur() const { return m_sErreur; }
    // Whether the last failure was a lock held by another holder.
    bool bConflit() const { return m_bConflit; }

    // Adds a record; its number in *pnNumero. bBloque: the new record stays
    // locked by this object.
    bool bAjoute(const std::vector<SValeur>& tabValeurs, uint64_t* pnNumero, bool bBloque);
    // Reserves the next record number (no other writer ever gets it), for
    // bAjouteA.
    bool bReserveNumero(uint64_t* pnNumero);
    // Writes a record at a number given out before (reserved, or whose
    // record was deleted or crossed out: restored in place).
    bool bAjouteA(uint64_t nNumero, const std::vector<SValeur>& tabValeurs, bool bBloque);
    // Replaces a live record; one deleted or crossed out is restored in place.
    bool bModifie(uint64_t nNumero, const std::vector<SValeur>& tabValeurs, bool bBloque);
    // Removes a record, its number keeping nEtat (ETAT_SUPPRIME or ETAT_RAYE).
    bool bSupprime(uint64_t nNumero, int nEtat = ETAT_SUPPRIME);
    // The values of a live record (ends a key walk).
    bool bLit(uint64_t nNumero, std::vector<SValeur>* ptabValeurs);
    // The same, leaving the key walk where it stands.
    bool bLitAPart(uint64_t nNumero, std::vector<SValeur>* ptabValeurs);
    // ETAT_ACTIF, ETAT_SUPPRIME or ETAT_RAYE; 0 for a number never given or
    // reserved and never written.
    int nEtat(uint64_t nNumero);
    int64_t nNbEnr();

    // Walks in the order of a key (its position kept between calls; a read
    // by number ends it). The key of an item: the first whose first
    // component it is (-1 when none).
    int nCleDeRubrique(const std::wstring& sRubrique) const;
    // The first (bDernier: the last) record whose key value is v; *pnNumero
    // 0 when none. bGenerique (assisted input): the first whose key value
    // begins with the text v, in the key's order.
    bool bChercheCle(int nCle, const SValeur& v, bool bDernier, uint64_t* pnNumero, bool bGenerique = false);
    // The first record whose key nCle holds the values tab, one per
    // component in the key's order (a composite key searched whole); *pnNumero
    // 0 when none.
    bool bChercheCleValeurs(int nCle, const std::vector<SValeur>& tab, uint64_t* pnNumero);
    // The next or previous record in the key's order, matching or not; 0
    // past the end.
    bool bPasCle(bool bSuivant, uint64_t* pnNumero);
    // Whether the record the walk stands on matches the value searched.
    bool bCorrespond() const { return m_pAcces->bTrouve(); }
    // The values of the record the walk stands on.
    void ValeursCourantes(std::vector<SValeur>* ptabValeurs);
    // Whether the file was re-created (or its table dropped) since this
    // object opened it: its table is no longer the current one of its name.
    bool bRemplace() const;
    // The table's element in the schema: a re-creation gives a new one.
    int nTable() const { return m_nTable; }
    // The value of one item of the record the walk stands on, into *pv
    // (its buffers reused from one call to the next); false when the walk
    // stands on no record or the item is no item of the table.
    bool bValeurCourante(int nRubrique, SValeur* pv);
    // The item values decoded so far by ValeursCourantes and
    // bValeurCourante (the tests of what a filtered walk reads).
    uint64_t nValeursDecodees() const { return m_nValeursDecodees; }

    // ---- Walks from an end, ranks and placements (the direct access) ----
    // nCle -1 walks in record order. The first (bDernier: the last) record
    // of the key; *pnNumero 0 when the file is empty.
    bool bExtremite(int nCle, bool bDernier, uint64_t* pnNumero);
    // Places the walk on record nNumero in the order of key nCle, tab being
    // its stored values (the key's form is made from them); a record
    // removed since stands at the place after it. *pnNumero 0 past the end.
    bool bPlaceSur(int nCle, uint64_t nNumero, const std::vector<SValeur>& tab, uint64_t* pnNumero);
    // The key the walk is on (-1: record order).
    int nCleCourante() const { return m_pAcces->Position().nCle; }
    // The record the walk stands on (0: out of the file).
    uint64_t nNumeroParcours() const { return m_pAcces->nNumeroCourant(); }
    // The number of entries of key nCle (record order: the record count).
    int64_t nEntrees(int nCle);
    // The rank (from 0) of the walk's record in its key's order, counted
    // from the first entry; false when the walk stands on no record.
    bool bRang(int64_t* pnRang);
    // The same for record nNumero in the order of key nCle, tab being its
    // stored values (the walk is left where it stands); false when the key
    // holds no such entry.
    bool bRangDe(int nCle, uint64_t nNumero, const std::vector<SValeur>& tab, int64_t* pnRang);
    // Places the walk on the entry of rank nRang (from 0) of key nCle;
    // *pnNumero 0 past the end.
    bool bPlaceRang(int nCle, int64_t nRang, uint64_t* pnNumero);
    // The records along key nCle whose values fnGarde keeps, in the key's
    // order, counted in a walk of their own (the walk stays where it stands).
    bool bEntreesGardees(int nCle, const std::function<bool(const std::vector<SValeur>&)>& fnGarde,
                         std::vector<uint64_t>* ptabNumeros);
    // When something was committed since the walk's snapshot, the walk is
    // placed again in a fresh one on its record, or on the entry after it
    // when that record is gone (*pbParti; the walk out of the file when none
    // follows). A walk's steps see the writes made meanwhile.
    bool bRafraichit(bool* pbParti);
    // Placements of the filters between bounds and of searches
    // The first entry of key nCle whose form is at or above sForme, or
    // (bDessous) the last one below it; *pnNumero 0 when none (the walk out).
    bool bPlaceForme(int nCle, const std::string& sForme, bool bDessous, uint64_t* pnNumero);
    // The first record whose key value is v (bGenerique: begins with the
    // text v) or, when none is, the first one after it in the key's order:
    // *pbTrouve whether it matches, *pnNumero 0 past the end.
    bool bChercheCleOuApres(int nCle, const SValeur& v, bool bGenerique, uint64_t* pnNumero, bool* pbTrouve);

    // Record locks of this object; a conflict fails at once (bConflit).
    bool bBloque(uint64_t nNumero);
    bool bDebloque(uint64_t nNumero);

    // ---- What replication asks of records ----
    // What the next add or modify (bAjoute, bAjouteA, bModifie) gives its
    // record besides its values, then forgotten: its replication state (1
    // plain), its replication date (none given: the time of the write), the
    // descriptions of its binary memos by item (a modify keeps those not
    // given; an empty one removes it), and whether the automatic identifiers
    // the values hold are kept (a NULL one still takes the next).
    struct SEcritureReplication {
        int nEtat = 1;
        bool bDate = false;
        int32_t nDate = 0;
        std::map<int, std::wstring> mapInfosMemo;
        bool bGardeIDAuto = false;
    };
    void PrepareEcriture(SEcritureReplication st) { m_stEcriture = std::move(st); }
    // The replication state and date of record n, kept in the catalogue
    // with the record (a record written before they were kept: 1 and 0).
    bool bReplication(uint64_t nNumero, int* pnEtat, int32_t* pnDate);
    bool bSetDateReplication(uint64_t nNumero, int32_t nDate);
    // The description of binary memo item nRubrique of record n (empty
    // when it has none).
    bool bInfoMemo(uint64_t nNumero, int nRubrique, std::wstring* ps);
    // The range of automatic identifiers of item nRubrique (types 24 and
    // 38): kept in the catalogue; while one is set, a NULL identifier takes
    // one above the highest given inside it (from its lowest) and none is
    // left past its highest. bReservePlage reserves for a replica a range of
    // nTaille identifiers above the highest given so far and every range
    // reserved before (refused when the item's type cannot hold it); the
    // file's own next identifiers (without a range set) come above them.
    bool bReservePlage(int nRubrique, int64_t nTaille, int64_t* pnMin, int64_t* pnMax);
    bool bSetPlage(int nRubrique, int64_t nMin, int64_t nMax);

private:
    CFichierDB() = default;
    bool bEchec(const std::string& s, bool bConflit = false);
    // The key form of a record's values for key nCle (empty in record
    // order).
    bool bFormeDe(int nCle, const std::vector<SValeur>& tab, std::string* psForme);
    bool bRangPosition(const SPosition& pos, int64_t* pnRang);
    bool bEcrit(const std::vector<SValeur>* ptabValeurs, uint64_t nNumero, int nGenre, uint64_t* pnNumero);

    std::string m_sChemin;
    std::shared_ptr<CBase> m_pBase;
    int m_nTable = -1;
    std::unique_ptr<CAccesTable> m_pAcces;
    std::string m_sErreur;
    bool m_bConflit = false;
    std::set<uint64_t> m_setTenus;  // record locks this object holds
    uint64_t m_nValeursDecodees = 0;
    SEcritureReplication m_stEcriture;
    // The automatic identifier of item i for an add (*pv NULL: the next
    // one, inside the item's range when one is set).
    bool bIdentifiantAjout(CEcriture& e, int i, SValeur* pv);
    // The record's replication entries written in e (after its values).
    bool bEcritReplication(CEcriture& e, uint64_t nNumero, bool bModification, const SEcritureReplication& st);
    std::string sCle(const std::string& sSuite) const;
};

}  // namespace kvdb
