// A database of the engine stand-in: one folder, one LMDB environment.
//
// Named sub-databases of the environment:
//   "catalogue"         the schema text, and per table its counters:
//                       "n:<table>" next record number, "c:<table>" record
//                       count, "d:<table>:<key>" distinct key forms
//   "r:<table>"         record number (8 bytes big-endian) -> record
//   "k:<table>:<key>"   key form -> record number (duplicates sorted,
//                       except for unique keys)
//   "m:<table>"         record number + item index -> memo content
//   "t:<table>:<index>" folded word (UTF-8) -> record number and the
//                       word's count in the record (4 bytes big-endian)
//   "v:<NAME>"          in the catalogue: a view (options, identifier,
//                       text, dependencies)
// Generation g of a table's sub-databases (catalogue counter "g:<table>")
// appends "@g" to the names above. A table given a new layout, or made again
// in another one, takes fresh sub-databases (the earlier ones are left
// empty); a table dropped and made again in the layout of its last
// generation takes that generation's emptied sub-databases back
// ("l:<table>" in the catalogue: the generation and its layout), so that
// re-creations use neither handles nor room.
// A per-process registry keeps one environment per folder (by its real
// path).
//
// Writers and transactions. LMDB has one writer per environment, and a
// second write transaction begun on a thread that already holds one would
// never return; so every writer first takes the write lock, an
// open-file-description lock on "ecriture.lck" in the folder (one per
// writer, so threads of one process exclude each other as processes do):
//   - a writer of another thread or process waits for it up to the lock
//     bound (nDelaiVerrou, 10 s unless set) and then fails with a conflict
//     error;
//   - a long transaction (BEGIN ... COMMIT or ROLLBACK) holds the lock and
//     its LMDB write transaction on the thread that began it, for its owner
//     (a connection); the owner's writes on that thread are nested
//     transactions in it, each applied whole or not at all; another owner
//     writing on that thread gets the conflict error at once;
//   - readers see committed snapshots, except the owner's thread, whose
//     reads go through the long transaction and see its own changes.
// Every isolation level is accepted and behaves as this one (serializable
// for the single writer, snapshots for readers). An environment must not be used after fork(): the registry
// forgets every environment in a child (its handles are left alone), so a
// child that uses the engine opens its own.
#pragma once
#include <lmdb.h>
#include <pthread.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/db/Description.h"

namespace kvdb {

class CBase;

// One write transaction (one writer at a time per environment). Nothing is
// visible to readers before bValide; destroyed without it, it is undone.
class CEcriture {
public:
    // pProprietaire: the connection writing (a long transaction of that
    // owner on this thread takes the writes in as a nested transaction).
    // Inside a grouped write of this thread (CBase::DebutGroupe) the writes
    // are nested in the group's transaction, unless bGroupable is false (a
    // schema change, which then commits the group first and runs on its
    // own).
    //   bDirecte: inside a group, the writes go straight into the group's
    // transaction, with no nested one (whose begin costs LMDB a 2 MB dirty
    // list and a 1 MB free list). For a caller whose every refusal comes
    // before the first put of its writes (a data file's add, add at a
    // number, replacement or removal, and nothing it refuses after): a
    // refusal then leaves the group as it was. A failure past the first
    // put (an LMDB error, or the caller giving the writes up) cannot be
    // undone alone: the group's transaction is given up (CBase::
    // AbandonneGroupe). So that a full map is not one of those, a write
    // whose pages could pass the map's end (counted at their worst, with
    // every earlier direct write of the group's transaction) takes a
    // nested transaction after all, while it has put nothing.
    explicit CEcriture(std::shared_ptr<CBase> pBase, const void* pProprietaire = nullptr, bool bGroupable = true,
                       bool bDirecte = false);
    ~CEcriture();
    CEcriture(const CEcriture&) = delete;
    CEcriture& operator=(const CEcriture&) = delete;

    bool bOuverte() const { return m_pTxn != nullptr; }
    const std::string& sErreur() const { return m_sErreur; }
    // A data file's writes give their records their own replication entry:
    // the transaction then writes none (nEstampille).
    void SetSansEstampille() { m_bSansEstampille = true; }
    // ---- A caller's failure told as the transaction's ----
    void SetErreur(const std::string& s) { m_sErreur = s; }
    // Adds a record (one value per item, NULL where absent); its number in
    // *pnNumero. False with the error (nothing of the record written).
    bool bAjoute(int nTable, std::span<const SValeur> tabValeurs, uint64_t* pnNumero = nullptr);
    bool bAjoute(int nTable, const std::vector<SValeur>& tabValeurs, uint64_t* pnNumero = nullptr) {
        return bAjoute(nTable, std::span<const SValeur>(tabValeurs), pnNumero);
    }
    // A bulk load of a table whose keys with duplicates are empty: while
    // it is open, the entries of those keys are kept aside, then put in
    // key order by bFinChargement, each at the end of its key (pages
    // filled, one descent saved per entry) as an index built after its
    // rows; unique keys are put, and checked, as records come. False (and
    // nothing changed) when a key with duplicates holds entries. Any other
    // write of the transaction, pTxn and bValide end open loads first.
    // nLignes: the rows expected (room made for their entries).
    // bUniquesDifferees (the fixture loader's, whose whole load is one
    // transaction): the empty unique keys are kept aside too, their
    // duplicates found by bFinChargement (which then fails with the error,
    // the transaction left to be abandoned).
    bool bDebutChargement(int nTable, size_t nLignes = 0, bool bUniquesDifferees = false);
    bool bFinChargement(int nTable);
    // Replaces a memo item's content in an existing record (NULL removes
    // it).
    bool bEcritMemo(int nTable, uint64_t nNumero, int nRubrique, const SValeur& v);
    // Replaces a record (keys, memos and full-text entries follow); a unique
    // key taken by another record refuses it, and the whole transaction
    // with it.
    bool bModifie(int nTable, uint64_t nNumero, const std::vector<SValeur>& tabValeurs);
    // The same with the record's current values known (tabAncien, as this
    // transaction holds them; only those of the items in a key, a memo or a
    // full-text index are read): the record is not read again, and a key
    // whose items keep their values exactly is left without making its
    // forms.
    bool bModifieConnu(int nTable, uint64_t nNumero, const std::vector<SValeur>& tabAncien,
                       const std::vector<SValeur>& tabValeurs);
    // The record's stored bytes as they were read, for bModifieConnuBrut:
    // places has one offset per item and one more (the end); the items
    // marked in kept go back as those bytes, their entries of tabValeurs
    // unread.
    struct SEnregistrementBrut {
        std::string_view sOctets;
        const std::vector<uint32_t>* pPlaces = nullptr;
        const std::vector<char>* pGardees = nullptr;
    };
    // bModifieConnu where the items a statement does not write keep their
    // stored bytes: none of them may be in a key, a memo or a full-text
    // index, be an automatic identifier, nor may the table compute items.
    bool bModifieConnuBrut(int nTable, uint64_t nNumero, const std::vector<SValeur>& tabAncien,
                           const std::vector<SValeur>& tabValeurs, const SEnregistrementBrut& brut);
    // Removes a record and its key, memo and full-text entries.
    bool bSupprime(int nTable, uint64_t nNumero);
    // Reserves the table's next record number: no later add takes it, only
    // bAjouteA with that number.
    bool bReserveNumero(int nTable, uint64_t* pnNumero);
    // Adds a record at a number already given out (reserved, or one whose
    // record was removed); refused when a record holds the number.
    bool bAjouteA(int nTable, uint64_t nNumero, const std::vector<SValeur>& tabValeurs);
    // The state a removed record's number keeps (4 deleted, 32 crossed out;
    // 0 forgets it), kept in the catalogue as "x:<table>:<number>".
    bool bMarqueEtat(int nTable, uint64_t nNumero, uint64_t nEtat);
    // An automatic identifier (types 24 and 38): a NULL value takes the
    // next one (one above the highest given so far, kept in the catalogue
    // as "a:<table>:<item>"); a value given raises the highest.
    bool bIdentifiantAuto(int nTable, int nRubrique, SValeur* pv);
    // The values of a record (memos read from their store).
    bool bLitEnregistrement(int nTable, uint64_t nNumero, std::vector<SValeur>* ptabValeurs);
    // A catalogue counter as this transaction holds it, and one noted here
    // (written with the others before the commit, or before pTxn hands the
    // transaction out): a caller's counters then add no put before its
    // record's.
    uint64_t nCompteurCatalogue(const std::string& sCle) { return m_pTxn ? nCompteur(sCle) : 0; }
    void NoteCompteurCatalogue(const std::string& sCle, uint64_t n) { EcritCompteur(sCle, n); }
    bool bValide();
    // The transaction itself, the catalogue counters kept so far written
    // into it first (null when that fails or the transaction is over); the
    // caller may change the catalogue through it.
    MDB_txn* pTxn();
    bool bImbriquee() const { return m_bImbriquee; }
    // Whether the writes go straight into the group's transaction.
    bool bDirecte() const { return m_bDirecte; }

private:
    // Before an operation's first put: nPuts puts of nOctets bytes in all
    // are coming. A direct write that has put nothing yet and whose pages
    // might not fit in the map takes a nested transaction (false with the
    // error when LMDB refuses one).
    bool bPlace(size_t nPuts, size_t nOctets);
    // A direct write that has put nothing goes on in a transaction nested
    // in the group's (false with the error when LMDB refuses one).
    bool bImbrique();
    // The writes given up: a nested transaction is aborted; a direct one
    // that put nothing leaves the group as it is, else gives up the group's
    // transaction (sRaison its error).
    void Abandonne(const std::string& sRaison);
    // The entries of a record that a replacement leaves as they are (1 per
    // key whose form, memo item whose value, full-text index whose items do
    // not change): a record's own key form is no duplicate of itself.
    struct SGarde {
        std::vector<char> tabCles, tabMemos, tabTextes;
    };
    bool bVerifieValeurs(const STable& t, std::span<const SValeur> tabValeurs);
    bool bFormes(int nTable, std::span<const SValeur> tabValeurs, std::vector<std::string>* ptabFormes,
                 const SGarde* pGarde = nullptr);
    // False with the error when a unique key's new form (not kept) is taken.
    bool bUniquesLibres(int nTable, const std::vector<std::string>& tabFormes, const SGarde* pGarde);
    int nRetireEntrees(int nTable, uint64_t nNumero, const std::vector<SValeur>& tabValeurs,
                       const SGarde* pGarde = nullptr);
    int nAjouteEntrees(int nTable, uint64_t nNumero, std::span<const SValeur> tabValeurs,
                       const std::vector<std::string>& tabFormes, const SGarde* pGarde = nullptr);
    bool bEchec(const std::string& s, int rc);
    // True when the cursor over a table's records stands on record nNum,
    // found from the record before it where the cursor stood there.
    static bool bCurseurSurNumero(MDB_cursor* pc, uint64_t nNum);
    // Writes a record's new values over its old ones with m_tabFormes and
    // m_garde as made by the caller; bEntrees false when no key, memo or
    // full-text entry changes (only the record is written).
    bool bRemplaceEnregistrement(int nTable, uint64_t nNum, const std::vector<SValeur>& tabAncien,
                                 const std::vector<SValeur>& tabValeurs, bool bEntrees);
    // bModifie and bModifieConnu once the values are checked and the old
    // ones known: the forms of the keys whose items change and which
    // entries stay, then the replacement. A changed form is checked before
    // anything goes (the record's own old form is another one).
    bool bModifieDepuis(int nTable, uint64_t nNum, const std::vector<SValeur>& tabAncien,
                        const std::vector<SValeur>& tabValeurs);
    // The transaction's cursor on a sub-database (null when LMDB refuses
    // one). A search from a cursor starts on the page it stands on when the
    // key falls there, so keys coming in order are found and put without a
    // descent from the root. LMDB frees them when the transaction ends
    // (FinTransaction forgets them); pTxn closes them, since its caller may
    // change any sub-database.
    MDB_cursor* pCurseur(MDB_dbi dbi);
    void FinTransaction() {
        m_tabCurseurs.clear();
        m_pCurseurRemplace = nullptr;
    }
    void FermeCurseurs();
    std::vector<MDB_cursor*> m_tabCurseurs;  // by MDB_dbi

    // The catalogue counters of the record operations (next number, count,
    // distinct keys, automatic identifiers) are kept here while the
    // transaction runs and written once, before it commits or is handed out
    // by pTxn: a bulk insert would otherwise rewrite the same few catalogue
    // entries for every record.
    struct SCompteur {
        uint64_t n = 0;
        bool bModifie = false;
    };
    struct SClesTable {
        std::string sSuivant, sNombre;
        std::vector<std::string> tabDistincts;
        // Their entries in m_mapCompteurs once looked up (null until then,
        // and again once the counters are written and forgotten): a record
        // written does not hash the keys' texts again.
        SCompteur* pSuivant = nullptr;
        SCompteur* pNombre = nullptr;
        std::vector<SCompteur*> tabPDistincts;
        // Per unique key: its forms have come in ascending order so far in
        // this transaction, each put at the end of the key (MDB_APPEND: no
        // half-filled pages, no page copy on a split); the first form that
        // does not come last ends it for the transaction.
        std::vector<char> tabEnFin;
        // Per unique key: its greatest form, known once a form was put at
        // the end (a form above it is new without a search).
        std::vector<std::string> tabDerniere;
        std::vector<char> tabDerniereConnue;
        std::vector<std::vector<SComposanteCle>> tabComposantes;  // per key
        // While a bulk load is open: per key with duplicates, its entries
        // kept aside (forms one after the other, record numbers rising).
        struct SDifferees {
            std::string sFormes;
            std::vector<std::pair<size_t, uint32_t>> tabFormes;  // position, size
            std::vector<uint64_t> tabNumeros;
            bool bDifferee = false;  // this key's entries are kept aside
            bool bUnique = false;    // a unique key kept aside: duplicates refused at the end
        };
        bool bChargement = false;
        std::vector<SDifferees> tabDifferees;
        // The catalogue key of its records' replication entries up to the
        // number ("rpl:<table>:e:"), made at the first one.
        std::string sEstampille;
        // The kind of each item's values, for the checks of each record
        // replaced (see ClesRubriques).
        std::vector<EGenre> tabGenres;
    };
    // The table's entry with its items' kinds made (again when the table's
    // items changed since).
    SClesTable& ClesRubriques(int nTable);
    // Ends every open bulk load (false with the error).
    bool bFinChargements();
    // The replication entry of a record just written by a path that is not
    // a data file's (SQL statements): state 1 and the time of the write, as
    // a data file's write gives it (FichierDB.h, "rpl:<table>:e:<number>"
    // in the catalogue), so that the next journal sees the change. A data
    // file's write then sets its own state and date over it. The entry is
    // noted with the time of the write and written with the counters
    // (nEcritEstampilles): nothing reads it before.
    int nEstampille(int nTable, uint64_t nNum);
    // Writes the noted entries in the catalogue's order, each one above the
    // record's last stamp when that is of the same second or later (a record
    // written twice gets two stamps in turn); an LMDB error code.
    int nEcritEstampilles();
    struct SEstampille {
        uint64_t nNum;
        int32_t nTable;
        int32_t nDate;
    };
    bool m_bSansEstampille = false;
    std::vector<SEstampille> m_tabEstampilles;  // noted, not written yet
    std::vector<unsigned __int128> m_tabOrdreEstampilles;  // nEcritEstampilles's order, reused
    std::string m_sCleEstampille;  // the entry's key, reused
    // The form of key c of a table for a record's values (false when a
    // value has none, or when the form passes LMDB's 511-byte keys).
    bool bFormeEnregistrement(int nTable, size_t c, std::span<const SValeur> tabValeurs, std::string* psForme);
    // Why bFormeEnregistrement refused those values.
    std::string sErreurForme(int nTable, size_t c, std::span<const SValeur> tabValeurs);
    uint64_t nCompteur(const std::string& sCle);
    // The counter of that key, its entry remembered in *pp (see SClesTable).
    SCompteur& Compteur(SCompteur*& pp, const std::string& sCle);
    void EcritCompteur(const std::string& sCle, uint64_t n) { m_mapCompteurs[sCle] = {n, true}; }
    // Writes the modified counters and forgets them all; an LMDB error code.
    int nEcritCompteurs();
    // The catalogue keys of a table's counters, made once per transaction.
    SClesTable& ClesTable(int nTable);
    std::unordered_map<std::string, SCompteur> m_mapCompteurs;
    std::string m_sEnregistrement;  // the stored form of the record written, reused
    // The cursor that wrote the last record replaced and its number: the
    // next number's record is stepped to, its key checked (anything else
    // may have moved the cursor since).
    MDB_cursor* m_pCurseurRemplace = nullptr;
    uint64_t m_nNumeroRemplace = 0;
    const SEnregistrementBrut* m_pBrut = nullptr;  // bModifieConnuBrut's kept bytes, while it runs
    std::vector<std::string> m_tabFormes;  // the key forms of the record written, reused
    // bModifie's old values, kept entries and old form, reused.
    std::vector<SValeur> m_tabAncien;
    SGarde m_garde;
    std::string m_sForme;
    std::unordered_map<int, SClesTable> m_mapClesTables;
    // The table last asked of ClesTable and its entry (entries stay put).
    int m_nDerniereTable = -1;
    SClesTable* m_pDerniereTable = nullptr;

    std::shared_ptr<CBase> m_pBase;
    MDB_txn* m_pTxn = nullptr;
    bool m_bImbriquee = false;  // nested in the owner's long transaction
    bool m_bDirecte = false;    // m_pTxn is the group's own transaction
    bool m_bAEcrit = false;     // a put was made (or begun) in it
    int m_fdVerrou = -1;
    std::string m_sErreur;
};

class CBase : public std::enable_shared_from_this<CBase> {
public:
    // Opens the database of a folder (the registry's one when already open).
    static std::shared_ptr<CBase> Ouvre(const std::string& sDossier, std::string* psErreur);
    // Creates a database in an empty or new folder with a schema text.
    static std::shared_ptr<CBase> Cree(const std::string& sDossier, const std::string& sSchema, std::string* psErreur);
    // Forgets every open environment (called in a child after fork()).
    static void OublieTout();
    // The environment kept open (off unless set, for a process that opens
    // and closes one database again and again, as a fuzz target does at
    // each input): the environment of a base whose last holder lets it go
    // is kept, one at a time and with no sub-database handle left open,
    // for a reopening of the same folder, which then reads the catalogue
    // and opens the sub-databases as a first opening does but skips
    // LMDB's own opening (its lists allocated, its files opened and
    // mapped), and reads a schema text that is the one read at the last
    // reopening as it was read then (copies of its tables). It serves while the folder's files are those it had: the
    // data file of the same device, inode, size and modification time,
    // the lock file of the same device and inode; otherwise it is closed
    // and the folder opened anew. Only LMDB may change the data file of a
    // kept environment (a copy of other bytes over it in place, of the
    // same size and time, would not be seen). Turning it off closes the
    // kept one.
    static void SetGardeEnvironnement(bool bGarde);
    // Whether an environment is kept for that folder now (its real path).
    static bool bEnvironnementGarde(const std::string& sDossier);
    ~CBase();

    const SSchema& Schema() const { return m_schema; }
    // Takes in the schema as the catalogue holds it now, when another
    // process changed it since this one last read it (tables made, dropped
    // or laid out again there): a data file made by another process is then
    // found by name. False with the error when the catalogue cannot be read.
    bool bSuitSchema(std::string* psErreur);
    // Whether the schema committed in the catalogue, as pTxn reads it, is
    // the one this process works with (under m_mutexSchema).
    bool bSchemaCommisInchange(MDB_txn* pTxn) const;
    const std::string& sDossier() const { return m_sDossier; }
    MDB_env* pEnv() const { return m_pEnv; }
    // A read-only transaction on a fresh snapshot: one given back earlier
    // (renewed) or a new one; null when LMDB refuses. Given back with
    // RendLecture (which resets it) rather than aborted: beginning one
    // allocates and clears room for every sub-database the environment may
    // open, a large part of a short statement's time.
    MDB_txn* pPrendLecture();
    void RendLecture(MDB_txn* pTxn);
    // The read snapshot the reads of one thread share: every table access of
    // a statement reads in it (one reader slot for the whole statement,
    // however many tables it reads), until something is committed. A read
    // that starts (a parse, a search, a count) asks pLectureFil for the
    // latest snapshot: its own shared one while nothing was committed since
    // it was taken and it belongs to this thread; else the thread's current
    // one when that is the latest; else a new one, which becomes the
    // thread's current. The one it held is then given back (its reader
    // slot goes back to the kept transactions with its last holder). The
    // holders of an older one go on reading it until their next start, as
    // a walk goes on in the snapshot it began in. Null when LMDB refuses a
    // reader (pActuelle given back too). Counted: each non-null answer is
    // given back once with RendLectureFil, on any thread.
    struct SLectureFil {
        MDB_txn* pTxn = nullptr;
        pthread_t fil{};
        unsigned nReferences = 0;  // under m_mutexLecturesFil
    };
    SLectureFil* pLectureFil(SLectureFil* pActuelle);
    void RendLectureFil(SLectureFil* p);
    // Whether nothing was committed since the snapshot of a read
    // transaction was taken.
    bool bDerniere(MDB_txn* pTxn) const;
    // Whether the last commit is the one numbered nTransaction.
    bool bDerniere(uint64_t nTransaction) const;

    // The sub-databases of a table.
    MDB_dbi dbiEnregistrements(int nTable) const { return Dbi(nTable).dbiEnr; }
    MDB_dbi dbiCle(int nTable, int nCle) const { return Dbi(nTable).tabCles[nCle]; }
    MDB_dbi dbiMemos(int nTable) const { return Dbi(nTable).dbiMemo; }
    MDB_dbi dbiIndexTexte(int nTable, int nIndex) const { return Dbi(nTable).tabTextes[nIndex]; }

    // Run-time schema changes. Each runs in its own write transaction
    // (under the write lock) and is refused inside a long transaction; the
    // catalogue's schema text follows. A new layout or a drop leaves the
    // table's earlier index in place but no longer current (accesses
    // holding it keep a valid description; it reads empty); name lookups
    // find the new one. The change is seen by this process at once and by
    // the processes that open the database afterwards; a process whose
    // schema another process changed since it opened the database gets its
    // own changes refused (open the database again).
    //   bCreeTable: a new table (its name free, at least one item); with
    //     nRemplacee >= 0, that table of the same name dropped first in the
    //     same commit (a data file created over one left under its name).
    //   bModifieTable: the new layout of a table; tabSource[i] is the old
    //     item whose values fill new item i (-1: its default, else NULL).
    //     Every record is rewritten in order, its values converted through
    //     their text; a value the new type cannot hold, or a duplicate on a
    //     unique key, refuses the whole change.
    //   bSupprimeTable: the table, its records, keys, memos and counters.
    bool bCreeTable(STable t, std::string* psErreur, int nRemplacee = -1);
    // Table nTable emptied where it is when it has the layout t (the same
    // items, keys and full-text indexes): its records, keys, memos and
    // counters go as a drop and a new table of that layout would leave
    // them, with no schema change, after the writes of this thread's group
    // so far are committed, in a write of its own (inside the group, one of
    // the group's, committed with its next). *pbVidee false, and true
    // returned, when the layout differs or another process changed the
    // schema since: the caller replaces the table then.
    bool bVideDisposition(int nTable, const STable& t, bool* pbVidee, std::string* psErreur);
    bool bModifieTable(int nTable, STable t, const std::vector<int>& tabSource, std::string* psErreur);
    bool bSupprimeTable(int nTable, std::string* psErreur);

    // Views kept by the catalogue ("v:<name>"): the SQL text over physical
    // names, the tables it depends on and the options.
    struct SVue {
        std::wstring sNom;
        std::wstring sIdentifiant;  // analysis identifier and version text
        bool bMaterialisee = false;
        bool bAvecDonnees = true;
        bool bVerification = false;  // WITH CHECK OPTION
        std::wstring sTexte;
        std::vector<std::wstring> tabDependances;
    };
    // A view of an existing name is refused unless bRemplace (ALTER VIEW);
    // a view may not take a table's name.
    bool bEcritVue(const SVue& vue, bool bRemplace, std::string* psErreur);
    bool bLitVue(const std::wstring& sNom, SVue* pVue);
    // The views (other than a materialized view of that very name) whose
    // query reads the table, by their dependencies, names ignoring case.
    std::vector<std::wstring> tabVuesDependantes(const std::wstring& sTable);
    // The names of every view, in the catalogue's order.
    std::vector<std::wstring> tabVues();
    // Unknown view: refused, or true doing nothing under bSiExiste.
    bool bSupprimeVue(const std::wstring& sNom, bool bSiExiste, std::string* psErreur);
    MDB_dbi dbiCatalogue() const { return m_dbiCatalogue; }
    // Calls f on each view of the catalogue.
    void PourVues(const std::function<void(const SVue&)>& f);

    // Catalogue counters, read in a transaction.
    static uint64_t nCompteur(MDB_txn* pTxn, MDB_dbi dbi, const std::string& sCle);
    // A table's record count (bSuivant: its next record number) as read
    // last, in a snapshot nothing was committed after since: every plan asks
    // for it, and a read of it takes a reader and a catalogue search. False
    // when it was not read since the last commit (of any process).
    bool bCompteurConnu(int nTable, bool bSuivant, uint64_t* pn) const;
    // Notes a counter's value read in the read transaction pTxn.
    void NoteCompteur(int nTable, bool bSuivant, MDB_txn* pTxn, uint64_t n);
    static int nEcritCompteur(MDB_txn* pTxn, MDB_dbi dbi, const std::string& sCle, uint64_t n);
    std::string sCompteurSuivant(int nTable) const;
    std::string sCompteurNombre(int nTable) const;
    std::string sCompteurDistincts(int nTable, int nCle) const;
    std::string sCompteurEtat(int nTable, uint64_t nNumero) const;

    // The key sample of range estimates (rebuilt when the record count moved
    // by a tenth since it was taken): every nPas-th key form in order.
    struct SEchantillon {
        uint64_t nNombre = 0;
        uint64_t nPas = 1;
        std::vector<std::string> tabFormes;
    };
    std::shared_ptr<const SEchantillon> pEchantillon(int nTable, int nCle, MDB_txn* pTxn);

    // The long transaction (see above). Begin: false with the error when
    // the owner already has one, or the write lock cannot be had. End:
    // committed (bValide) or undone; only on the thread that began it.
    bool bDebutTransaction(const void* pProprietaire, std::string* psErreur);
    bool bFinTransaction(const void* pProprietaire, bool bValide, std::string* psErreur);
    bool bTransactionOuverte(const void* pProprietaire);
    // The long transaction when the calling thread holds it (else null),
    // with its serial number and the count of writes applied in it: a
    // reader that borrowed it knows from them when its cursor is gone (the
    // serial changed) or its record pointers are stale (the count did).
    MDB_txn* pTxnDuFil(uint64_t* pnSerie, uint64_t* pnEcritures);
    // The lock bound of writers, in milliseconds (every base of the process).
    static void SetDelaiVerrou(int nMs);
    static int nDelaiVerrou();
    // Takes the write lock (its descriptor, -1 with the error after the
    // bound); RendVerrouEcriture lets it go. The first writer at a time
    // takes it on a descriptor the base keeps open, let go by an unlock
    // (one open and one close less per commit); another thread's writer
    // meanwhile opens its own, closed when it lets go, so that writers of
    // one process still exclude each other.
    int fdPrendVerrouEcriture(std::string* psErreur);
    void RendVerrouEcriture(int fd);

    // Grouped writes: the writes of one transaction of the transactions
    // module, or of a replication journal's creation or play, made durable
    // once at its end rather than one by one. Between DebutGroupe and the
    // matching bFinGroupe of a thread (groups nest, counted per thread)
    // every write of that thread goes into one LMDB write transaction of
    // the base it touches, begun at its first write there (taking the write
    // lock); the thread's reads go through it and see its writes. The
    // outermost end commits it and syncs the base. A single write outside a
    // group commits and syncs on its own, as ever.
    //   A whole group (bParOperation false) keeps that transaction, and the
    //   write lock, up to its end: nothing of it is seen by other
    //   processes, or left by a kill, before it.
    //   A group by operation (a transaction under way, whose writes other
    //   processes see as they are made) commits the transaction at the end
    //   of each write operation of the engine (DebutOperation ...
    //   bFinOperation: a record's add, modify or delete with the hooks
    //   around it), syncing the data but not the meta page: a crash of the
    //   machine may take back the last of those commits, never leave a
    //   damaged file. A write outside any operation is committed so too as
    //   it is made: nothing is held between two operations. A whole group
    //   nested in it keeps its operations in one transaction.
    // The transaction is also committed early, and the group goes on in a
    // new one at its next write, where something cannot run inside it: a
    // schema change (its own transaction, as outside a group, its data
    // synced as it commits and its meta page at the group's end), a
    // connection's long transaction begun on the thread, a write on another
    // base (the first base synced first). Every commit keeps the order of
    // the writes: after a kill at any point the files hold the writes up to
    // some commit, from which the transactions module's log recovers.
    static void DebutGroupe(bool bParOperation);
    // False with the error when the commit fails (the writes since the
    // last commit are then lost, as when a single write's commit fails).
    static bool bFinGroupe(std::string* psErreur);
    static bool bGroupeOuvert();
    // Commits this thread's group transaction now, the group going on (a
    // thread about to wait for another process keeps no write lock).
    static bool bValideGroupeEnCours(std::string* psErreur);
    static void DebutOperation();
    static bool bFinOperation(std::string* psErreur);
    // Whether this thread is in a group by operation, outside any operation
    // and any whole group (a write there is committed as it is made).
    static bool bHorsOperation();
    // Crash tests: this process is killed (SIGKILL) once this thread's
    // group transaction is next committed.
    static void ArreteALaValidation();
    // Commits this thread's group transaction when it is on this base (the
    // group stays open); true when there is none. bDurable: synced whole
    // (else the data only, see above).
    bool bValideGroupe(std::string* psErreur, bool bDurable = false);
    // Commits a write of its own made while this thread's group is open (a
    // schema change) as the group's commits are: its data synced, its meta
    // page left to the group's end. An LMDB code.
    int nValideDansGroupe(MDB_txn* pTxn);
    // A direct write (CEcriture's bDirecte) failed past its first put: this
    // thread's group transaction on this base is aborted, its writes since
    // the last commit lost. The group's next commit point reports it as a
    // failed commit would (bValideGroupeEnCours, bFinOperation, bFinGroupe:
    // the operation under way fails), and until then every write of the
    // group is refused, so that no later write is committed without the
    // ones lost. In a group by operation that is one operation's writes
    // (the group's transaction holds no other): the operation fails whole.
    // In a whole group, where it can only come from an LMDB error other
    // than a full map (out of memory, a damaged file), the group fails
    // whole at its end, committing nothing after its last commit.
    void AbandonneGroupe(const std::string& sRaison);

private:
    friend class CEcriture;
    struct STransaction {
        MDB_txn* pTxn = nullptr;
        const void* pProprietaire = nullptr;
        pthread_t fil{};
        int fdVerrou = -1;
        uint64_t nSerie = 0;
        uint64_t nEcritures = 0;
        bool bGroupe = false;  // a grouped write's transaction, open to every owner of the thread
        // The pages the direct writes made in it may have taken, at worst.
        size_t nPagesDirectes = 0;
    };
    // Begins this thread's group transaction on this base (the one on
    // another base committed and synced first).
    bool bOuvreGroupe(std::string* psErreur);
    // Makes a base of this thread's group whose last commit is not yet
    // synced durable (every one but pSauf); false with the error.
    static bool bSynchroniseAutres(const CBase* pSauf, std::string* psErreur);
    // Commits the transaction of bFinTransaction's owner without syncing
    // the meta page (bDurable false).
    bool bFinTransactionGroupe(bool bDurable, std::string* psErreur);
    // The thread's group transaction on this base, else null.
    MDB_txn* pTxnGroupe();
    // Whether nPages more pages surely fit in the map with the group
    // transaction's direct writes so far (counted then in it).
    bool bPlaceGroupe(size_t nPages);
    // False with the error when this thread's group lost writes that no
    // commit point has reported yet (cleared once no whole group is open).
    static bool bSansPerte(std::string* psErreur);
    std::mutex m_mutexTransaction;
    STransaction m_transaction;
    // Whether some thread holds a long transaction (m_transaction.pTxn),
    // written under m_mutexTransaction: a thread that finds it false holds
    // none, and pTxnDuFil answers without the lock (each read of a keyed
    // join's inner side asks).
    std::atomic<bool> m_bTransactionLongue{false};
    uint64_t m_nSeries = 0;

    struct SDbiTable {
        uint64_t nGeneration = 0;  // the "@g" of the sub-databases' names
        MDB_dbi dbiEnr = 0, dbiMemo = 0;
        std::vector<MDB_dbi> tabCles;
        std::vector<MDB_dbi> tabTextes;
    };
    CBase() = default;
    bool bOuvreEnv(const std::string& sDossier, bool bCreation, const std::string& sSchema, std::string* psErreur);
    // The environment handed to the keeper when keeping is on (the base
    // going, no transaction left); false when it is to be closed.
    bool bConfieEnvironnement();

    std::string m_sDossier;
    MDB_env* m_pEnv = nullptr;
    int m_nPid = 0;
    // The write lock's kept descriptor and whether a writer uses it.
    std::atomic<int> m_fdVerrouGarde{-1};
    std::atomic<bool> m_bVerrouGardeEnUsage{false};
    // The sub-databases the environment was opened for (mdb_env_set_maxdbs),
    // and whether bOuvreEnv succeeded (only then may the environment be kept).
    unsigned m_nReserve = 0;
    bool m_bOuverte = false;
    SSchema m_schema;
    MDB_dbi m_dbiCatalogue = 0;
    // One per table index, never moved (see CTablesStables), in blocks of
    // CTablesStables::TAILLE_BLOC made as tables are added: an open does
    // not clear room for every table a database may hold.
    struct SBlocDbi {
        std::array<std::atomic<SDbiTable*>, CTablesStables::TAILLE_BLOC> ap{};
    };
    std::array<std::atomic<SBlocDbi*>, CTablesStables::NB_BLOCS> m_apBlocsDbi{};
    const SDbiTable& Dbi(int nTable) const {
        const size_t n = static_cast<size_t>(nTable);
        return *m_apBlocsDbi[n / CTablesStables::TAILLE_BLOC].load(std::memory_order_acquire)
                    ->ap[n % CTablesStables::TAILLE_BLOC].load(std::memory_order_acquire);
    }
    // Puts the sub-databases of table index n (false past the last block);
    // the earlier ones of that index are deleted. Called by one writer at a
    // time (the open, or under the schema's lock).
    bool bPoseDbi(size_t n, std::unique_ptr<SDbiTable> pd);
    // Opens (or creates) the sub-databases of a table of a generation.
    static bool bOuvreSousBases(MDB_txn* pTxn, const STable& t, uint64_t nGeneration, unsigned nCree, SDbiTable* pd,
                                std::string* psErreur);
    bool bAjouteDisposition(CEcriture& e, STable&& t, size_t* pn, std::string* psErreur);
    // The generation a layout about to be added takes (an LMDB error code).
    static int nGenerationDisposition(MDB_txn* pTxn, MDB_dbi dbiCatalogue, const STable& t, uint64_t* pnGen);
    bool bChangeSchema(CEcriture& e, std::string* psErreur, int nRetiree = -1, int nAjoutee = -1);
    bool bVideTable(MDB_txn* pTxn, int nTable, bool bIdentifiants);
    std::mutex m_mutexSchema;
    // The catalogue's schema text as this process last read or wrote it.
    // Another process's change since (its tables made, dropped or laid out
    // again) is taken in before this process changes the schema, so that
    // its text never loses that process's tables.
    std::string m_sTexteSchema;
    // The tables a write transaction took in from another process's schema
    // change (bAdopteSchema): given back as they were (those it added
    // retired, those it retired current again) unless kept, since the
    // sub-database handles it opened close with the transaction abandoned.
    struct SAdoption {
        const CTablesStables* pTables = nullptr;
        std::vector<size_t> tabAjoutees, tabRetirees;
        bool bGardee = false;
        ~SAdoption();
    };
    // Under m_mutexSchema, in a write transaction: takes in the catalogue's
    // schema as pTxn reads it when another process changed it
    // (bAdopteSchema). A table index the caller holds may then no longer be
    // current.
    bool bSchemaAJour(MDB_txn* pTxn, SAdoption* pa, std::string* psErreur);
    // Under m_mutexSchema, in a write transaction (every sub-database of a
    // process is opened in one: LMDB gives two transactions that open some
    // at once the same handles): makes this process's tables those of the
    // schema text sTexte (the catalogue's). A current table whose name,
    // layout and generation the text keeps stays at its index; one it drops
    // or lays out again is retired; one it adds (or lays out again) is
    // opened at the next index.
    bool bAdopteSchema(MDB_txn* pTxn, const std::string& sTexte, SAdoption* pa, std::string* psErreur);
    std::mutex m_mutexEchantillons;
    std::map<std::pair<int, int>, std::shared_ptr<const SEchantillon>> m_mapEchantillons;
    // Read transactions given back, reset (each keeps a reader slot: a few).
    std::mutex m_mutexLectures;
    std::vector<MDB_txn*> m_tabLectures;
    // Each thread's current shared snapshot (pLectureFil), while held.
    std::mutex m_mutexLecturesFil;
    std::vector<SLectureFil*> m_tabLecturesFil;
    // The counters read last (bCompteurConnu), with the snapshot's number.
    struct SCompteurConnu {
        int nTable;
        bool bSuivant;
        uint64_t nTransaction, n;
    };
    mutable std::mutex m_mutexCompteurs;
    std::vector<SCompteurConnu> m_tabCompteurs;
};

// The 8-byte big-endian form of a record number.
std::string sNumero(uint64_t n);
uint64_t nNumero(const void* p);
// The order of the record and key sub-databases (set on each as it is
// opened): LMDB's default one (memcmp, a shorter value first on a common
// prefix), which the files keep, computed eight bytes at a time.
int nCompareOctets(const MDB_val* a, const MDB_val* b);
// The same order on two byte strings, inline: the walks compare their key
// forms with their spans' ends on every record and every placing.
inline int nCompareOctets(const void* pa, size_t na, const void* pb, size_t nb) {
    const size_t n = na < nb ? na : nb;
    const auto* p = static_cast<const uint8_t*>(pa);
    const auto* q = static_cast<const uint8_t*>(pb);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x = 0, y = 0;
        std::memcpy(&x, p + i, 8);
        std::memcpy(&y, q + i, 8);
        if (x != y) return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
    }
    for (; i < n; ++i)
        if (p[i] != q[i]) return p[i] < q[i] ? -1 : 1;
    return na < nb ? -1 : na > nb ? 1 : 0;
}
inline int nCompareOctets(const std::string& a, const std::string& b) {
    return nCompareOctets(a.data(), a.size(), b.data(), b.size());
}

}  // namespace kvdb
