#include "host/db/BaseDB.h"

#include <ctime>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace kvdb {

namespace {

std::mutex& MutexRegistre() {
    static std::mutex m;
    return m;
}

std::map<std::string, std::weak_ptr<CBase>>& Registre() {
    static std::map<std::string, std::weak_ptr<CBase>> m;
    return m;
}

// The files a kept environment was kept with (CBase::SetGardeEnvironnement).
struct SIdentiteEnv {
    dev_t nDevDonnees = 0;
    ino_t nInoDonnees = 0;
    off_t nTaille = 0;
    struct timespec tModification {};
    dev_t nDevVerrou = 0;
    ino_t nInoVerrou = 0;
    bool operator==(const SIdentiteEnv& a) const {
        return nDevDonnees == a.nDevDonnees && nInoDonnees == a.nInoDonnees && nTaille == a.nTaille &&
               tModification.tv_sec == a.tModification.tv_sec && tModification.tv_nsec == a.tModification.tv_nsec &&
               nDevVerrou == a.nDevVerrou && nInoVerrou == a.nInoVerrou;
    }
};

bool bIdentiteEnv(const std::string& sDossier, SIdentiteEnv* p) {
    struct stat d {}, v {};
    if (::stat((sDossier + "/data.mdb").c_str(), &d) != 0 || ::stat((sDossier + "/lock.mdb").c_str(), &v) != 0)
        return false;
    *p = {d.st_dev, d.st_ino, d.st_size, d.st_mtim, v.st_dev, v.st_ino};
    return true;
}

// The kept environment, under MutexRegistre. Never destroyed: a base let go
// while the process ends may still hand its environment over.
struct SEnvGarde {
    std::string sDossier;
    MDB_env* pEnv = nullptr;
    int nPid = 0;
    unsigned nReserve = 0;
    SIdentiteEnv identite;
    // The schema text read when it was last opened again, and its tables
    // and links as read (bAnalyseSchemaGarde).
    std::string sTexteSchema;
    std::vector<STable> tabTables;
    std::vector<SLien> tabLiens;
    // Closed (only by the process that opened it).
    void Ferme() {
        if (pEnv && ::getpid() == nPid) mdb_env_close(pEnv);
        pEnv = nullptr;
    }
};

SEnvGarde& EnvGarde() {
    // An object of the library, as the registry: a library unloaded by its
    // host (a driver's modules) frees it with the rest.
    static SEnvGarde g;
    return g;
}

// Whether environments are kept (read first without the lock: a base let
// go while keeping is off, as always unless asked, touches nothing of it).
std::atomic<bool> g_bGardeActive{false};

// Under MutexRegistre: the kept environment of that folder when its files
// are still those it was kept with (taken from the keeper), else null (one
// kept for it with other files is closed).
MDB_env* pRepriseGarde(const std::string& sDossier, unsigned* pnReserve) {
    SEnvGarde& g = EnvGarde();
    if (!g.pEnv || g.sDossier != sDossier) return nullptr;
    SIdentiteEnv id;
    if (!bIdentiteEnv(sDossier, &id) || !(id == g.identite)) {
        g.Ferme();
        return nullptr;
    }
    MDB_env* p = g.pEnv;
    g.pEnv = nullptr;
    *pnReserve = g.nReserve;
    return p;
}

void AvantFork() { MutexRegistre().lock(); }
void ApresForkParent() { MutexRegistre().unlock(); }
void ApresForkEnfant() {
    // The parent's kept environment is left alone, as its open ones.
    EnvGarde().pEnv = nullptr;
    MutexRegistre().unlock();
    Registre().clear();
}

void InstalleFork() {
    static std::once_flag once;
    std::call_once(once, [] { pthread_atfork(AvantFork, ApresForkParent, ApresForkEnfant); });
}

std::string sNom(const std::wstring& w) {
    std::string s;
    bVersUTF8(w, &s);
    return s;
}

bool bFichierExiste(const std::string& s) {
    struct stat st;
    return ::stat(s.c_str(), &st) == 0;
}

}  // namespace

std::string sNumero(uint64_t n) {
    std::string s(8, '\0');
    for (int i = 0; i < 8; ++i) s[i] = static_cast<char>((n >> (8 * (7 - i))) & 0xFF);
    return s;
}

// Rather than LMDB's own memcmp call: every read compares a dozen keys on
// its way down (record numbers are 8 bytes high first, integer key forms 9).
int nCompareOctets(const MDB_val* a, const MDB_val* b) {
    return nCompareOctets(a->mv_data, a->mv_size, b->mv_data, b->mv_size);
}

uint64_t nNumero(const void* p) {
    const uint8_t* q = static_cast<const uint8_t*>(p);
    uint64_t n = 0;
    for (int i = 0; i < 8; ++i) n = (n << 8) | q[i];
    return n;
}

uint64_t CBase::nCompteur(MDB_txn* pTxn, MDB_dbi dbi, const std::string& sCle) {
    MDB_val k{sCle.size(), const_cast<char*>(sCle.data())}, v;
    if (mdb_get(pTxn, dbi, &k, &v) != 0 || v.mv_size != 8) return 0;
    return nNumero(v.mv_data);
}

bool CBase::bCompteurConnu(int nTable, bool bSuivant, uint64_t* pn) const {
    // A snapshot of the last commit holds what is committed.
    uint64_t nTransaction = 0, n = 0;
    {
        std::lock_guard<std::mutex> verrou(m_mutexCompteurs);
        auto it = std::find_if(m_tabCompteurs.begin(), m_tabCompteurs.end(), [&](const SCompteurConnu& c) {
            return c.nTable == nTable && c.bSuivant == bSuivant;
        });
        if (it == m_tabCompteurs.end()) return false;
        nTransaction = it->nTransaction;
        n = it->n;
    }
    if (!bDerniere(nTransaction)) return false;
    *pn = n;
    return true;
}

void CBase::NoteCompteur(int nTable, bool bSuivant, MDB_txn* pTxn, uint64_t n) {
    const uint64_t nTransaction = mdb_txn_id(pTxn);
    std::lock_guard<std::mutex> verrou(m_mutexCompteurs);
    for (SCompteurConnu& c : m_tabCompteurs)
        if (c.nTable == nTable && c.bSuivant == bSuivant) {
            // A note of an older snapshot (a slower thread) keeps the newer.
            if (nTransaction < c.nTransaction) return;
            c.nTransaction = nTransaction;
            c.n = n;
            return;
        }
    m_tabCompteurs.push_back({nTable, bSuivant, nTransaction, n});
}

int CBase::nEcritCompteur(MDB_txn* pTxn, MDB_dbi dbi, const std::string& sCle, uint64_t n) {
    std::string s = sNumero(n);
    MDB_val k{sCle.size(), const_cast<char*>(sCle.data())}, v{8, s.data()};
    return mdb_put(pTxn, dbi, &k, &v, 0);
}

std::string CBase::sCompteurSuivant(int nTable) const { return "n:" + sNom(m_schema.tabTables[nTable].sNom); }
std::string CBase::sCompteurNombre(int nTable) const { return "c:" + sNom(m_schema.tabTables[nTable].sNom); }
std::string CBase::sCompteurEtat(int nTable, uint64_t nNumero) const {
    return "x:" + sNom(m_schema.tabTables[nTable].sNom) + ":" + std::to_string(nNumero);
}
std::string CBase::sCompteurDistincts(int nTable, int nCle) const {
    const STable& t = m_schema.tabTables[nTable];
    return "d:" + sNom(t.sNom) + ":" + sNom(t.tabCles[nCle].sNom);
}

std::shared_ptr<CBase> CBase::Ouvre(const std::string& sDossier, std::string* psErreur) {
    InstalleFork();
    char szReel[PATH_MAX];
    if (::realpath(sDossier.c_str(), szReel) == nullptr) {
        *psErreur = "database folder not found: " + sDossier;
        return nullptr;
    }
    std::lock_guard<std::mutex> verrou(MutexRegistre());
    auto it = Registre().find(szReel);
    if (it != Registre().end())
        if (auto p = it->second.lock()) return p;
    std::shared_ptr<CBase> p(new CBase());
    p->m_pEnv = pRepriseGarde(szReel, &p->m_nReserve);
    if (!p->bOuvreEnv(szReel, false, "", psErreur)) return nullptr;
    Registre()[szReel] = p;
    return p;
}

std::shared_ptr<CBase> CBase::Cree(const std::string& sDossier, const std::string& sSchema, std::string* psErreur) {
    InstalleFork();
    ::mkdir(sDossier.c_str(), 0755);
    char szReel[PATH_MAX];
    if (::realpath(sDossier.c_str(), szReel) == nullptr) {
        *psErreur = "cannot create the database folder: " + sDossier;
        return nullptr;
    }
    if (bFichierExiste(std::string(szReel) + "/data.mdb")) {
        *psErreur = "the folder already holds a database: " + sDossier;
        return nullptr;
    }
    std::lock_guard<std::mutex> verrou(MutexRegistre());
    // An environment kept for the folder is of files no longer there.
    if (EnvGarde().sDossier == szReel) EnvGarde().Ferme();
    std::shared_ptr<CBase> p(new CBase());
    if (!p->bOuvreEnv(szReel, true, sSchema, psErreur)) return nullptr;
    Registre()[szReel] = p;
    return p;
}

namespace {
// This thread's grouped write: its groups (true for a group by operation),
// how many are whole, the depth of the engine's write operations, the base
// whose transaction it holds and the base whose last commit is not synced
// whole (each kept alive until then).
thread_local std::vector<char> t_tabGroupes;
thread_local int t_nGroupesEntiers = 0;
thread_local int t_nOperations = 0;
thread_local std::shared_ptr<CBase> t_pBaseGroupe;
thread_local std::shared_ptr<CBase> t_pBaseNonSynchro;
thread_local bool t_bArretALaValidation = false;
// Writes of the group given up (AbandonneGroupe) and not yet reported.
thread_local bool t_bGroupePerdu = false;
thread_local std::string t_sGroupePerdu;
std::string sGroupePerdu() {
    return "a write of the grouped write failed, its writes since the last commit are lost: " + t_sGroupePerdu;
}
// The owner of every group transaction.
const char s_cGroupe = 0;
}  // namespace

void CBase::OublieTout() {
    // A child does not go on with its parent's group.
    t_tabGroupes.clear();
    t_nGroupesEntiers = t_nOperations = 0;
    t_pBaseGroupe.reset();
    t_pBaseNonSynchro.reset();
    t_bGroupePerdu = false;
    std::lock_guard<std::mutex> verrou(MutexRegistre());
    Registre().clear();
    EnvGarde().pEnv = nullptr;
}

void CBase::SetGardeEnvironnement(bool bGarde) {
    std::lock_guard<std::mutex> verrou(MutexRegistre());
    g_bGardeActive = bGarde;
    if (!bGarde) EnvGarde().Ferme();
}

bool CBase::bEnvironnementGarde(const std::string& sDossier) {
    char szReel[PATH_MAX];
    if (::realpath(sDossier.c_str(), szReel) == nullptr) return false;
    std::lock_guard<std::mutex> verrou(MutexRegistre());
    return EnvGarde().pEnv && EnvGarde().sDossier == szReel;
}

bool CBase::bConfieEnvironnement() {
    if (!m_bOuverte || !g_bGardeActive) return false;
    std::lock_guard<std::mutex> verrou(MutexRegistre());
    SEnvGarde& g = EnvGarde();
    SIdentiteEnv id;
    if (!g_bGardeActive || !bIdentiteEnv(m_sDossier, &id)) return false;
    // A base of the folder opened again meanwhile has its own environment:
    // two of one folder are never kept open side by side.
    if (auto it = Registre().find(m_sDossier); it != Registre().end() && !it->second.expired()) return false;
    // No transaction is left: every named handle is closed, so that a
    // reopening numbers the sub-databases as a first opening does.
    for (unsigned n = 2; n < m_nReserve + 2; ++n) mdb_dbi_close(m_pEnv, n);
    g.Ferme();
    g.sDossier = m_sDossier;
    g.pEnv = m_pEnv;
    g.nPid = m_nPid;
    g.nReserve = m_nReserve;
    g.identite = id;
    return true;
}

CBase::~CBase() {
    // An environment inherited through fork() is never touched in the child.
    if (m_pEnv && ::getpid() == m_nPid) {
        for (MDB_txn* p : m_tabLectures) mdb_txn_abort(p);
        if (m_transaction.pTxn) mdb_txn_abort(m_transaction.pTxn);
        if (m_transaction.fdVerrou >= 0) RendVerrouEcriture(m_transaction.fdVerrou);
        if (!bConfieEnvironnement()) mdb_env_close(m_pEnv);
    }
    if (const int fd = m_fdVerrouGarde.exchange(-1); fd >= 0) ::close(fd);
    for (auto& pBloc : m_apBlocsDbi)
        if (SBlocDbi* pb = pBloc.exchange(nullptr)) {
            for (auto& p : pb->ap) delete p.exchange(nullptr);
            delete pb;
        }
}

bool CBase::bPoseDbi(size_t n, std::unique_ptr<SDbiTable> pd) {
    if (n >= CTablesStables::TAILLE_BLOC * CTablesStables::NB_BLOCS) return false;
    std::atomic<SBlocDbi*>& bloc = m_apBlocsDbi[n / CTablesStables::TAILLE_BLOC];
    SBlocDbi* pb = bloc.load(std::memory_order_acquire);
    if (!pb) {
        pb = new SBlocDbi();
        bloc.store(pb, std::memory_order_release);
    }
    delete pb->ap[n % CTablesStables::TAILLE_BLOC].exchange(pd.release(), std::memory_order_acq_rel);
    return true;
}

bool CBase::bOuvreSousBases(MDB_txn* pTxn, const STable& t, uint64_t nGen, unsigned nCree, SDbiTable* pd,
                            std::string* psErreur) {
    std::string sT = sNom(t.sNom);
    std::string sSuffixe = nGen ? "@" + std::to_string(nGen) : "";
    int rc = mdb_dbi_open(pTxn, ("r:" + sT + sSuffixe).c_str(), nCree, &pd->dbiEnr);
    if (rc == 0) rc = mdb_set_compare(pTxn, pd->dbiEnr, &nCompareOctets);
    if (rc == 0) rc = mdb_dbi_open(pTxn, ("m:" + sT + sSuffixe).c_str(), nCree, &pd->dbiMemo);
    // The environment's reserve is used up: the database must be reopened.
    auto bPlein = [&](int n) {
        if (n == MDB_DBS_FULL) *psErreur = "too many tables made since the database was opened: reopen it";
        return n == MDB_DBS_FULL;
    };
    if (rc != 0) {
        if (!bPlein(rc)) *psErreur = "table " + sT + " missing";
        return false;
    }
    for (const SCle& c : t.tabCles) {
        MDB_dbi dbi;
        unsigned nFlags = nCree | (c.bUnique ? 0 : MDB_DUPSORT);
        if ((rc = mdb_dbi_open(pTxn, ("k:" + sT + ":" + sNom(c.sNom) + sSuffixe).c_str(), nFlags, &dbi)) != 0) {
            if (!bPlein(rc)) *psErreur = "key " + sNom(c.sNom) + " missing";
            return false;
        }
        rc = mdb_set_compare(pTxn, dbi, &nCompareOctets);
        if (rc == 0 && !c.bUnique) rc = mdb_set_dupsort(pTxn, dbi, &nCompareOctets);
        if (rc != 0) {
            *psErreur = "key " + sNom(c.sNom) + ": " + mdb_strerror(rc);
            return false;
        }
        pd->tabCles.push_back(dbi);
    }
    for (const SIndexTexte& ix : t.tabIndexTexte) {
        MDB_dbi dbi;
        if ((rc = mdb_dbi_open(pTxn, ("t:" + sT + ":" + sNom(ix.sNom) + sSuffixe).c_str(), nCree | MDB_DUPSORT, &dbi)) != 0) {
            if (!bPlein(rc)) *psErreur = "full-text index " + sNom(ix.sNom) + " missing";
            return false;
        }
        pd->tabTextes.push_back(dbi);
    }
    return true;
}

// ---- run-time schema changes ----

namespace {
// Removes the catalogue entries whose key begins with a prefix.
int nRetirePrefixe(MDB_txn* pTxn, MDB_dbi dbi, const std::string& sPrefixe) {
    MDB_cursor* pc = nullptr;
    int rc = mdb_cursor_open(pTxn, dbi, &pc);
    if (rc != 0) return rc;
    MDB_val k{sPrefixe.size(), const_cast<char*>(sPrefixe.data())}, v;
    for (rc = mdb_cursor_get(pc, &k, &v, MDB_SET_RANGE); rc == 0; rc = mdb_cursor_get(pc, &k, &v, MDB_GET_CURRENT)) {
        if (k.mv_size < sPrefixe.size() || std::memcmp(k.mv_data, sPrefixe.data(), sPrefixe.size()) != 0) break;
        if ((rc = mdb_cursor_del(pc, 0)) != 0) break;
    }
    mdb_cursor_close(pc);
    return rc == MDB_NOTFOUND ? 0 : rc;
}
}  // namespace

bool CBase::bVideTable(MDB_txn* pTxn, int nTable, bool bIdentifiants) {
    const SDbiTable& d = Dbi(nTable);
    std::string sT = sNom(m_schema.tabTables[nTable].sNom);
    int rc = mdb_drop(pTxn, d.dbiEnr, 0);
    if (rc == 0) rc = mdb_drop(pTxn, d.dbiMemo, 0);
    for (MDB_dbi dbi : d.tabCles)
        if (rc == 0) rc = mdb_drop(pTxn, dbi, 0);
    for (MDB_dbi dbi : d.tabTextes)
        if (rc == 0) rc = mdb_drop(pTxn, dbi, 0);
    for (const char* p : {"n:", "c:"}) {
        std::string sCle = p + sT;
        MDB_val k{sCle.size(), sCle.data()};
        if (rc == 0) rc = mdb_del(pTxn, m_dbiCatalogue, &k, nullptr);
        if (rc == MDB_NOTFOUND) rc = 0;
    }
    if (rc == 0) rc = nRetirePrefixe(pTxn, m_dbiCatalogue, "d:" + sT + ":");
    if (rc == 0 && bIdentifiants) rc = nRetirePrefixe(pTxn, m_dbiCatalogue, "a:" + sT + ":");
    // The records' replication states, dates and memo descriptions
    // go with them; the identifier ranges with the identifiers.
    for (const char* p : {":e:", ":i:"})
        if (rc == 0) rc = nRetirePrefixe(pTxn, m_dbiCatalogue, "rpl:" + sT + p);
    for (const char* p : {":pmin:", ":pmax:", ":reserve:", ":phaut:"})
        if (rc == 0 && bIdentifiants) rc = nRetirePrefixe(pTxn, m_dbiCatalogue, "rpl:" + sT + p);
    // The emptied sub-databases stay, and so does the generation: a table
    // made again in the same layout takes them back (bAjouteDisposition).
    return rc == 0;
}

bool CBase::bSchemaAJour(MDB_txn* pTxn, SAdoption* pa, std::string* psErreur) {
    MDB_val k{6, const_cast<char*>("schema")}, v;
    if (mdb_get(pTxn, m_dbiCatalogue, &k, &v) != 0) {
        *psErreur = "damaged database in " + m_sDossier + ": no schema in the catalogue";
        return false;
    }
    std::string sTexte(static_cast<const char*>(v.mv_data), v.mv_size);
    return sTexte == m_sTexteSchema || bAdopteSchema(pTxn, sTexte, pa, psErreur);
}

bool CBase::bChangeSchema(CEcriture& e, std::string* psErreur, int nRetiree, int nAjoutee) {
    std::string sTexte;
    if (!bTexteSchema(m_schema, &sTexte, psErreur, nRetiree, nAjoutee)) return false;
    MDB_val k{6, const_cast<char*>("schema")}, v{sTexte.size(), sTexte.data()};
    int rc = mdb_put(e.pTxn(), m_dbiCatalogue, &k, &v, 0);
    if (rc != 0) *psErreur = std::string("cannot write the catalogue: ") + mdb_strerror(rc);
    else m_sTexteSchema = std::move(sTexte);  // undone below when the commit fails
    return rc == 0;
}

namespace {
bool bNonCourante(const SSchema&, std::string* psErreur, const std::string& s) {
    *psErreur = s;
    return false;
}
}  // namespace

namespace {
// What a generation's sub-databases hold as they hold it: the items (the
// records' encoding), the keys (names, components, order, folding, unique:
// their forms and LMDB flags) and the full-text indexes.
std::string sEmpreinte(const STable& t) {
    std::string s;
    auto texte = [&](const std::wstring& w) {
        std::string u = sNom(w);
        s += std::to_string(u.size()) + ":" + u;
    };
    auto nombres = [&](const std::vector<int>& tab) {
        s += std::to_string(tab.size());
        for (int n : tab) s += "," + std::to_string(n);
        s += ";";
    };
    texte(t.sNom);
    s += "|" + std::to_string(t.tabRubriques.size());
    for (const SRubrique& r : t.tabRubriques) {
        texte(r.sNom);
        s += " " + std::to_string(r.nType) + " " + std::to_string(r.nTaille) + (r.bNonNull ? " N" : " -");
        if (r.bDefaut) {
            s += " D";
            std::string sV = sTexteValeur(r.vDefaut);
            s += std::to_string(sV.size()) + ":" + sV;
        }
        s += " ";
        texte(r.sCalcul);
    }
    s += "|" + std::to_string(t.tabCles.size());
    for (const SCle& c : t.tabCles) {
        texte(c.sNom);
        nombres(c.tabRubriques);
        for (bool b : c.tabDescendant) s += b ? 'd' : 'a';
        s += ";" + std::to_string(c.dwPliage) + (c.bUnique ? "U" : "-");
    }
    s += "|" + std::to_string(t.tabIndexTexte.size());
    for (const SIndexTexte& ix : t.tabIndexTexte) {
        texte(ix.sNom);
        nombres(ix.tabRubriques);
    }
    return s;
}
}  // namespace

// The generation a table layout about to be added takes. A table deleted
// and made again (a data file deleted when empty and created at its next
// use, as the transactions module does at every end and begin) takes back
// the sub-databases of its last generation when that generation was made
// with this very layout: they were emptied by the drop (their pages freed),
// and this process's handles on them are kept, so neither the
// environment's reserve of handles nor the file grows with re-creations.
// A process still holding the earlier table sees the new one's records in
// the encoding it expects. Any other layout takes fresh names (the counter
// "g:<table>" raised): a process holding the earlier layout then never
// writes its records or key forms into the new one's sub-databases.
// "l:<table>" keeps the generation and the layout it was made with; a
// database written before it has none, and takes fresh names once.
int CBase::nGenerationDisposition(MDB_txn* pTxn, MDB_dbi dbiCatalogue, const STable& t, uint64_t* pnGen) {
    const std::string sT = sNom(t.sNom);
    const std::string sCleGen = "g:" + sT, sCleDisposition = "l:" + sT;
    uint64_t nGen = nCompteur(pTxn, dbiCatalogue, sCleGen);
    const std::string sEmp = sEmpreinte(t);
    MDB_val k{sCleDisposition.size(), const_cast<char*>(sCleDisposition.data())}, v;
    int rc = mdb_get(pTxn, dbiCatalogue, &k, &v);
    if (rc != 0 && rc != MDB_NOTFOUND) return rc;
    if (rc == 0 && v.mv_size == 8 + sEmp.size() && nNumero(v.mv_data) == nGen &&
        std::memcmp(static_cast<const char*>(v.mv_data) + 8, sEmp.data(), sEmp.size()) == 0) {
        *pnGen = nGen;
        return 0;
    }
    // Past every generation whose records sub-database is there (a drop of
    // an earlier build raised the counter before making any).
    MDB_dbi dbiPrincipale = 0;
    if ((rc = mdb_dbi_open(pTxn, nullptr, 0, &dbiPrincipale)) != 0) return rc;
    const uint64_t nDebut = nGen;
    for (;;) {
        const std::string sEnr = "r:" + sT + (nGen ? "@" + std::to_string(nGen) : "");
        MDB_val kn{sEnr.size(), const_cast<char*>(sEnr.data())}, vn;
        rc = mdb_get(pTxn, dbiPrincipale, &kn, &vn);
        if (rc == MDB_NOTFOUND) break;
        if (rc != 0) return rc;
        ++nGen;
    }
    if (nGen != nDebut && (rc = nEcritCompteur(pTxn, dbiCatalogue, sCleGen, nGen)) != 0) return rc;
    std::string sValeur = sNumero(nGen) + sEmp;
    MDB_val vv{sValeur.size(), sValeur.data()};
    rc = mdb_put(pTxn, dbiCatalogue, &k, &vv, 0);
    if (rc == 0) *pnGen = nGen;
    return rc;
}

// Adds a table layout under its generation of sub-databases
// (nGenerationDisposition), at the next table index (*pn). It stays out of name lookups until committed: its
// sub-databases are the transaction's own until then.
bool CBase::bAjouteDisposition(CEcriture& e, STable&& t, size_t* pn, std::string* psErreur) {
    *pn = m_schema.tabTables.size();
    auto pd = std::make_unique<SDbiTable>();
    uint64_t nGen = 0;
    if (int rc = nGenerationDisposition(e.pTxn(), m_dbiCatalogue, t, &nGen); rc != 0) {
        *psErreur = std::string("cannot write the catalogue: ") + mdb_strerror(rc);
        return false;
    }
    pd->nGeneration = nGen;
    if (!bOuvreSousBases(e.pTxn(), t, nGen, MDB_CREATE, pd.get(), psErreur)) return false;
    if (!bPoseDbi(*pn, std::move(pd)) || !m_schema.tabTables.push_back(std::move(t), false))
        return bNonCourante(m_schema, psErreur, "too many tables");
    return true;
}

namespace {
// Puts the schema text back unless the change was committed.
struct SRestaureTexte {
    std::string& r;
    std::string s;
    bool bValide = false;
    ~SRestaureTexte() {
        if (!bValide) r = std::move(s);
    }
};
}  // namespace

bool CBase::bCreeTable(STable t, std::string* psErreur, int nRemplacee) {
    std::string sErr;
    if (!bNomValide(t.sNom, psErreur)) return false;
    if (t.tabRubriques.empty()) return bNonCourante(m_schema, psErreur, "a table needs at least one item");
    if (nRemplacee >= 0 && (static_cast<size_t>(nRemplacee) >= m_schema.tabTables.size() ||
                            !m_schema.tabTables.bCourante(nRemplacee) ||
                            !bMemeNom(m_schema.tabTables[nRemplacee].sNom, t.sNom)))
        return bNonCourante(m_schema, psErreur, "no such table to replace");
    if (!bValideGroupe(psErreur)) return bNonCourante(m_schema, psErreur, *psErreur);
    if (pTxnDuFil(nullptr, nullptr))
        return bNonCourante(m_schema, psErreur, "a table cannot be created inside a transaction");
    CEcriture e(shared_from_this(), nullptr, false);
    if (!e.bOuverte()) return bNonCourante(m_schema, psErreur, e.sErreur());
    if (e.bImbriquee()) return bNonCourante(m_schema, psErreur, "a table cannot be created inside a transaction");
    std::lock_guard<std::mutex> verrou(m_mutexSchema);
    SRestaureTexte restaure{m_sTexteSchema, m_sTexteSchema};
    SAdoption adoption{&m_schema.tabTables};
    if (!bSchemaAJour(e.pTxn(), &adoption, psErreur)) return false;
    if (nRemplacee >= 0) {
        // Dropped as bSupprimeTable drops it, in this commit: the table
        // made in its place may take back its emptied sub-databases.
        if (!m_schema.tabTables.bCourante(nRemplacee))
            return bNonCourante(m_schema, psErreur, "the table was dropped or laid out again by another process");
        if (!bVideTable(e.pTxn(), nRemplacee, true)) return bNonCourante(m_schema, psErreur, "cannot empty the table");
    } else if (m_schema.nTable(t.sNom) >= 0) {
        return bNonCourante(m_schema, psErreur, "table " + sNom(t.sNom) + " already exists");
    }
    SVue vue;
    // A materialized view keeps its rows in a data file of its own name.
    if (bLitVue(t.sNom, &vue) && !vue.bMaterialisee)
        return bNonCourante(m_schema, psErreur, "a view is named " + sNom(t.sNom));
    size_t n = 0;
    if (!bAjouteDisposition(e, std::move(t), &n, psErreur)) return false;
    psErreur->clear();
    if (!bChangeSchema(e, psErreur, nRemplacee, static_cast<int>(n)) || !e.bValide()) {
        if (psErreur->empty()) *psErreur = e.sErreur();
        return false;
    }
    m_schema.tabTables.Rend(n);
    if (nRemplacee >= 0) m_schema.tabTables.Retire(nRemplacee);
    restaure.bValide = adoption.bGardee = true;
    return true;
}

bool CBase::bVideDisposition(int nTable, const STable& t, bool* pbVidee, std::string* psErreur) {
    *pbVidee = false;
    if (nTable < 0 || static_cast<size_t>(nTable) >= m_schema.tabTables.size() ||
        !m_schema.tabTables.bCourante(nTable) || sEmpreinte(m_schema.tabTables[nTable]) != sEmpreinte(t))
        return true;
    // The writes before it are committed first, as before a schema change:
    // the data file is seen on disk from now on, and after a kill the
    // writes that name it are there. The emptying itself is then one of
    // the group's writes, when a group is open, committed with its next.
    if (!bValideGroupe(psErreur)) return false;
    CEcriture e(shared_from_this());
    if (!e.bOuverte()) {
        *psErreur = e.sErreur();
        return false;
    }
    {
        std::lock_guard<std::mutex> verrou(m_mutexSchema);
        // A schema another process changed since: left to the replacement,
        // which takes it in first.
        if (!bSchemaCommisInchange(e.pTxn())) return true;
        if (!bVideTable(e.pTxn(), nTable, true)) {
            *psErreur = "cannot empty the table";
            return false;
        }
    }
    if (!e.bValide()) {
        *psErreur = e.sErreur();
        return false;
    }
    *pbVidee = true;
    return true;
}

bool CBase::bModifieTable(int nTable, STable t, const std::vector<int>& tabSource, std::string* psErreur) {
    if (nTable < 0 || static_cast<size_t>(nTable) >= m_schema.tabTables.size() || !m_schema.tabTables.bCourante(nTable))
        return bNonCourante(m_schema, psErreur, "no such table");
    const STable& tAncienne = m_schema.tabTables[nTable];
    if (!bMemeNom(tAncienne.sNom, t.sNom)) return bNonCourante(m_schema, psErreur, "a new layout keeps the table's name");
    if (t.tabRubriques.empty()) return bNonCourante(m_schema, psErreur, "a table needs at least one item");
    if (tabSource.size() != t.tabRubriques.size())
        return bNonCourante(m_schema, psErreur, "one source per item of the new layout");
    for (int nS : tabSource)
        if (nS >= static_cast<int>(tAncienne.tabRubriques.size()))
            return bNonCourante(m_schema, psErreur, "source item out of range");
    if (!bValideGroupe(psErreur)) return bNonCourante(m_schema, psErreur, *psErreur);
    if (pTxnDuFil(nullptr, nullptr)) return bNonCourante(m_schema, psErreur, "a table cannot be changed inside a transaction");
    CEcriture e(shared_from_this(), nullptr, false);
    if (!e.bOuverte()) return bNonCourante(m_schema, psErreur, e.sErreur());
    if (e.bImbriquee()) return bNonCourante(m_schema, psErreur, "a table cannot be changed inside a transaction");
    std::lock_guard<std::mutex> verrou(m_mutexSchema);
    SRestaureTexte restaure{m_sTexteSchema, m_sTexteSchema};
    SAdoption adoption{&m_schema.tabTables};
    if (!bSchemaAJour(e.pTxn(), &adoption, psErreur)) return false;
    if (!m_schema.tabTables.bCourante(nTable))
        return bNonCourante(m_schema, psErreur, "the table was dropped or laid out again by another process");
    // The old records, read before the table is emptied.
    std::vector<std::vector<SValeur>> tabEnr;
    {
        MDB_cursor* pc = nullptr;
        int rc = mdb_cursor_open(e.pTxn(), dbiEnregistrements(nTable), &pc);
        MDB_val k, v;
        for (rc = rc ? rc : mdb_cursor_get(pc, &k, &v, MDB_FIRST); rc == 0; rc = mdb_cursor_get(pc, &k, &v, MDB_NEXT)) {
            std::vector<SValeur> tabV;
            if (!e.bLitEnregistrement(nTable, nNumero(k.mv_data), &tabV)) {
                mdb_cursor_close(pc);
                return bNonCourante(m_schema, psErreur, e.sErreur());
            }
            tabEnr.push_back(std::move(tabV));
        }
        if (pc) mdb_cursor_close(pc);
    }
    // Values converted to the new layout (through their text).
    for (auto& tabV : tabEnr) {
        std::vector<SValeur> tabN(t.tabRubriques.size());
        for (size_t i = 0; i < t.tabRubriques.size(); ++i) {
            const SRubrique& r = t.tabRubriques[i];
            if (tabSource[i] < 0) {
                if (r.bDefaut) tabN[i] = r.vDefaut;
                continue;
            }
            const SValeur& vA = tabV[tabSource[i]];
            if (vA.bNull()) continue;
            if (eGenreType(r.nType) == vA.eGenre && !(vA.eGenre == EGenre::Texte8 || vA.eGenre == EGenre::TexteW)) {
                tabN[i] = vA;
            } else if (!bValeurDepuisTexte(r, sTexteValeur(vA), &tabN[i], psErreur)) {
                *psErreur = "item " + sNom(r.sNom) + ": value \"" + sTexteValeur(vA) + "\" cannot be converted: " +
                            *psErreur;
                return false;
            }
        }
        tabV = std::move(tabN);
    }
    if (!bVideTable(e.pTxn(), nTable, false))
        return bNonCourante(m_schema, psErreur, "cannot empty the table's old layout");
    size_t n = 0;
    if (!bAjouteDisposition(e, std::move(t), &n, psErreur)) return false;
    auto annule = [&](const std::string& s) {
        *psErreur = s;
        return false;
    };
    for (auto& tabV : tabEnr)
        if (!e.bAjoute(static_cast<int>(n), tabV)) return annule(e.sErreur());
    std::string sErr;
    if (!bChangeSchema(e, &sErr, nTable, static_cast<int>(n))) return annule(sErr);
    if (!e.bValide()) return annule(e.sErreur());
    m_schema.tabTables.Rend(n);  // found first: lookups go from the newest
    m_schema.tabTables.Retire(nTable);
    restaure.bValide = adoption.bGardee = true;
    return true;
}

bool CBase::bSupprimeTable(int nTable, std::string* psErreur) {
    if (nTable < 0 || static_cast<size_t>(nTable) >= m_schema.tabTables.size() || !m_schema.tabTables.bCourante(nTable))
        return bNonCourante(m_schema, psErreur, "no such table");
    if (!bValideGroupe(psErreur)) return bNonCourante(m_schema, psErreur, *psErreur);
    if (pTxnDuFil(nullptr, nullptr)) return bNonCourante(m_schema, psErreur, "a table cannot be dropped inside a transaction");
    CEcriture e(shared_from_this(), nullptr, false);
    if (!e.bOuverte()) return bNonCourante(m_schema, psErreur, e.sErreur());
    if (e.bImbriquee()) return bNonCourante(m_schema, psErreur, "a table cannot be dropped inside a transaction");
    std::lock_guard<std::mutex> verrou(m_mutexSchema);
    SRestaureTexte restaure{m_sTexteSchema, m_sTexteSchema};
    SAdoption adoption{&m_schema.tabTables};
    if (!bSchemaAJour(e.pTxn(), &adoption, psErreur)) return false;
    if (!m_schema.tabTables.bCourante(nTable))
        return bNonCourante(m_schema, psErreur, "the table was dropped or laid out again by another process");
    if (!bVideTable(e.pTxn(), nTable, true)) return bNonCourante(m_schema, psErreur, "cannot empty the table");
    std::string sErr;
    if (!bChangeSchema(e, &sErr, nTable) || !e.bValide()) {
        *psErreur = sErr.empty() ? e.sErreur() : sErr;
        return false;
    }
    m_schema.tabTables.Retire(nTable);
    restaure.bValide = adoption.bGardee = true;
    return true;
}

// ---- views ----

namespace {
void EcritTexteVue(std::string& s, const std::wstring& w) {
    std::string u;
    bVersUTF8(w, &u);
    uint32_t n = static_cast<uint32_t>(u.size());
    s.append(reinterpret_cast<const char*>(&n), 4);
    s += u;
}
bool bLitTexteVue(const char*& p, const char* pFin, std::wstring* pw) {
    uint32_t n;
    if (pFin - p < 4) return false;
    std::memcpy(&n, p, 4);
    p += 4;
    if (static_cast<size_t>(pFin - p) < n) return false;
    bool b = bDepuisUTF8(std::string(p, n), pw);
    p += n;
    return b;
}
std::string sCleVue(const std::wstring& sNomVue) {
    std::wstring w = sNomVue;
    for (wchar_t& c : w)
        if (c < 128) c = static_cast<wchar_t>(std::toupper(static_cast<int>(c)));
    return "v:" + sNom(w);
}
}  // namespace

bool CBase::bEcritVue(const SVue& vue, bool bRemplace, std::string* psErreur) {
    if (!bNomValide(vue.sNom, psErreur)) return false;
    SVue ancienne;
    bool bExiste = bLitVue(vue.sNom, &ancienne);
    if (m_schema.nTable(vue.sNom) >= 0 && !(bExiste && ancienne.bMaterialisee))
        return bNonCourante(m_schema, psErreur, "a table is named " + sNom(vue.sNom));
    if (bExiste && !bRemplace) return bNonCourante(m_schema, psErreur, "view " + sNom(vue.sNom) + " already exists");
    if (!bExiste && bRemplace) return bNonCourante(m_schema, psErreur, "no view " + sNom(vue.sNom));
    std::string s;
    s += static_cast<char>((vue.bMaterialisee ? 1 : 0) | (vue.bAvecDonnees ? 2 : 0) | (vue.bVerification ? 4 : 0));
    EcritTexteVue(s, vue.sNom);
    EcritTexteVue(s, vue.sIdentifiant);
    EcritTexteVue(s, vue.sTexte);
    for (const std::wstring& d : vue.tabDependances) EcritTexteVue(s, d);
    CEcriture e(shared_from_this());
    if (!e.bOuverte()) return bNonCourante(m_schema, psErreur, e.sErreur());
    std::string sCle = sCleVue(vue.sNom);
    MDB_val k{sCle.size(), sCle.data()}, v{s.size(), s.data()};
    int rc = mdb_put(e.pTxn(), m_dbiCatalogue, &k, &v, 0);
    if (rc != 0 || !e.bValide())
        return bNonCourante(m_schema, psErreur, rc ? std::string("cannot write the catalogue: ") + mdb_strerror(rc) : e.sErreur());
    return true;
}

namespace {
// A view's catalogue record: flags, name, identifier, text, dependencies.
bool bDecodeVue(const char* p, const char* pFin, CBase::SVue* pVue) {
    if (p >= pFin) return false;
    uint8_t b = static_cast<uint8_t>(*p++);
    CBase::SVue vue;
    vue.bMaterialisee = b & 1;
    vue.bAvecDonnees = b & 2;
    vue.bVerification = b & 4;
    if (!bLitTexteVue(p, pFin, &vue.sNom) || !bLitTexteVue(p, pFin, &vue.sIdentifiant) || !bLitTexteVue(p, pFin, &vue.sTexte))
        return false;
    while (p < pFin) {
        std::wstring d;
        if (!bLitTexteVue(p, pFin, &d)) return false;
        vue.tabDependances.push_back(std::move(d));
    }
    *pVue = std::move(vue);
    return true;
}
std::wstring sMajuscules(std::wstring w) {
    for (wchar_t& c : w)
        if (c < 128) c = static_cast<wchar_t>(std::toupper(static_cast<int>(c)));
    return w;
}
}  // namespace

namespace {
// A read-only transaction begun. A full reader table is first cleared of the
// slots of dead processes (a process killed while it read leaves its slots
// taken), then tried once more: still full, MDB_READERS_FULL is answered at
// once, never waited on.
int nDebutLecture(MDB_env* pEnv, MDB_txn** ppTxn) {
    int rc = mdb_txn_begin(pEnv, nullptr, MDB_RDONLY, ppTxn);
    if (rc != MDB_READERS_FULL) return rc;
    int nMorts = 0;
    if (mdb_reader_check(pEnv, &nMorts) != 0 || nMorts == 0) return rc;
    return mdb_txn_begin(pEnv, nullptr, MDB_RDONLY, ppTxn);
}
}  // namespace

MDB_txn* CBase::pPrendLecture() {
    MDB_txn* p = nullptr;
    {
        std::lock_guard<std::mutex> verrou(m_mutexLectures);
        if (!m_tabLectures.empty()) {
            p = m_tabLectures.back();
            m_tabLectures.pop_back();
        }
    }
    if (p) {
        if (mdb_txn_renew(p) == 0) return p;
        mdb_txn_abort(p);
        p = nullptr;
    }
    if (nDebutLecture(m_pEnv, &p) != 0) return nullptr;
    return p;
}

bool CBase::bSuitSchema(std::string* psErreur) {
    {
        std::lock_guard<std::mutex> verrou(m_mutexSchema);
        MDB_txn* pTxn = nullptr;
        if (int rc = nDebutLecture(m_pEnv, &pTxn); rc != 0) {
            *psErreur = std::string("cannot read the database: ") + mdb_strerror(rc);
            return false;
        }
        const bool bMeme = bSchemaCommisInchange(pTxn);
        mdb_txn_abort(pTxn);
        if (bMeme) return true;
    }
    // Changed: taken in by a write transaction of its own (this thread's
    // group committed first).
    if (!bValideGroupe(psErreur)) return false;
    CEcriture e(shared_from_this(), nullptr, false);
    if (!e.bOuverte()) {
        *psErreur = e.sErreur();
        return false;
    }
    // Inside this thread's long transaction the tables it holds stay.
    if (e.bImbriquee()) return true;
    std::lock_guard<std::mutex> verrou(m_mutexSchema);
    SRestaureTexte restaure{m_sTexteSchema, m_sTexteSchema};
    SAdoption adoption{&m_schema.tabTables};
    if (!bSchemaAJour(e.pTxn(), &adoption, psErreur)) return false;
    if (!e.bValide()) {
        *psErreur = e.sErreur();
        return false;
    }
    restaure.bValide = adoption.bGardee = true;
    return true;
}

CBase::SAdoption::~SAdoption() {
    if (bGardee || !pTables) return;
    for (size_t n : tabAjoutees) pTables->Retire(n);
    for (size_t n : tabRetirees) pTables->Rend(n);
}

bool CBase::bAdopteSchema(MDB_txn* pTxn, const std::string& sTexte, SAdoption* pa, std::string* psErreur) {
    SSchema lu;
    std::string sErr;
    if (!bAnalyseSchema(sTexte, &lu, &sErr)) {
        *psErreur = "damaged database in " + m_sDossier + ": bad catalogue " + sErr;
        return false;
    }
    // The catalogue's tables: their generation, and whether one of this
    // process's current tables already stands for it.
    std::vector<uint64_t> tabGen(lu.tabTables.size());
    std::vector<char> tabTenue(lu.tabTables.size(), 0);
    for (size_t i = 0; i < lu.tabTables.size(); ++i)
        tabGen[i] = nCompteur(pTxn, m_dbiCatalogue, "g:" + sNom(lu.tabTables[i].sNom));
    std::vector<size_t> tabRetirees, tabAjoutees;
    for (size_t n = 0; n < m_schema.tabTables.size(); ++n) {
        if (!m_schema.tabTables.bCourante(n)) continue;
        const STable& t = m_schema.tabTables[n];
        const int nLu = lu.nTable(t.sNom);
        if (nLu >= 0 && !tabTenue[nLu] && Dbi(static_cast<int>(n)).nGeneration == tabGen[nLu] &&
            sEmpreinte(t) == sEmpreinte(lu.tabTables[nLu])) {
            tabTenue[nLu] = 1;
            continue;
        }
        tabRetirees.push_back(n);
    }
    // The tables this process does not hold yet, opened as they are (out of
    // name lookups until all are).
    for (size_t i = 0; i < lu.tabTables.size(); ++i) {
        if (tabTenue[i]) continue;
        auto pd = std::make_unique<SDbiTable>();
        pd->nGeneration = tabGen[i];
        if (!bOuvreSousBases(pTxn, lu.tabTables[i], tabGen[i], 0, pd.get(), &sErr)) {
            *psErreur = "damaged database in " + m_sDossier + ": " + sErr;
            return false;
        }
        const size_t n = m_schema.tabTables.size();
        if (!bPoseDbi(n, std::move(pd)) || !m_schema.tabTables.push_back(lu.tabTables[i], false)) {
            *psErreur = "too many tables";
            return false;
        }
        tabAjoutees.push_back(n);
    }
    for (size_t n : tabAjoutees) m_schema.tabTables.Rend(n);
    for (size_t n : tabRetirees) m_schema.tabTables.Retire(n);
    pa->tabAjoutees.insert(pa->tabAjoutees.end(), tabAjoutees.begin(), tabAjoutees.end());
    pa->tabRetirees.insert(pa->tabRetirees.end(), tabRetirees.begin(), tabRetirees.end());
    m_sTexteSchema = sTexte;
    return true;
}

void CBase::RendLecture(MDB_txn* pTxn) {
    if (!pTxn) return;
    mdb_txn_reset(pTxn);
    {
        std::lock_guard<std::mutex> verrou(m_mutexLectures);
        if (m_tabLectures.size() < 8) {
            m_tabLectures.push_back(pTxn);
            return;
        }
    }
    mdb_txn_abort(pTxn);
}

bool CBase::bDerniere(MDB_txn* pTxn) const { return pTxn && bDerniere(mdb_txn_id(pTxn)); }

bool CBase::bDerniere(uint64_t nTransaction) const {
    // The last commit's number, read from the environment's meta page
    // without a reader.
    MDB_envinfo info;
    return mdb_env_info(m_pEnv, &info) == 0 && info.me_last_txnid == nTransaction;
}

CBase::SLectureFil* CBase::pLectureFil(SLectureFil* pActuelle) {
    const pthread_t fil = ::pthread_self();
    if (pActuelle && ::pthread_equal(pActuelle->fil, fil) && bDerniere(pActuelle->pTxn)) return pActuelle;
    {
        SLectureFil* pCourante = nullptr;
        {
            std::lock_guard<std::mutex> verrou(m_mutexLecturesFil);
            for (SLectureFil* p : m_tabLecturesFil)
                if (::pthread_equal(p->fil, fil)) {
                    if (p != pActuelle && bDerniere(p->pTxn)) {
                        ++p->nReferences;
                        pCourante = p;
                    }
                    break;
                }
        }
        if (pCourante) {
            RendLectureFil(pActuelle);
            return pCourante;
        }
    }
    MDB_txn* pTxn = pPrendLecture();
    if (!pTxn) {
        RendLectureFil(pActuelle);
        return nullptr;
    }
    auto* pNouvelle = new SLectureFil{pTxn, fil, 1};
    {
        // The thread's former current one stays with its holders.
        std::lock_guard<std::mutex> verrou(m_mutexLecturesFil);
        auto it = std::find_if(m_tabLecturesFil.begin(), m_tabLecturesFil.end(),
                               [&](SLectureFil* p) { return ::pthread_equal(p->fil, fil); });
        if (it != m_tabLecturesFil.end()) *it = pNouvelle;
        else m_tabLecturesFil.push_back(pNouvelle);
    }
    RendLectureFil(pActuelle);
    return pNouvelle;
}

void CBase::RendLectureFil(SLectureFil* p) {
    if (!p) return;
    {
        std::lock_guard<std::mutex> verrou(m_mutexLecturesFil);
        if (--p->nReferences > 0) return;
        auto it = std::find(m_tabLecturesFil.begin(), m_tabLecturesFil.end(), p);
        if (it != m_tabLecturesFil.end()) m_tabLecturesFil.erase(it);
    }
    RendLecture(p->pTxn);
    delete p;
}

void CBase::PourVues(const std::function<void(const SVue&)>& f) {
    MDB_txn* pTxn = pTxnDuFil(nullptr, nullptr);
    MDB_txn* pLecture = nullptr;
    if (!pTxn) {
        if (!(pLecture = pPrendLecture())) return;
        pTxn = pLecture;
    }
    MDB_cursor* pc = nullptr;
    if (mdb_cursor_open(pTxn, m_dbiCatalogue, &pc) == 0) {
        std::string sDebut = "v:";
        MDB_val k{sDebut.size(), sDebut.data()}, v;
        for (int rc = mdb_cursor_get(pc, &k, &v, MDB_SET_RANGE); rc == 0; rc = mdb_cursor_get(pc, &k, &v, MDB_NEXT)) {
            if (k.mv_size < 2 || std::memcmp(k.mv_data, "v:", 2) != 0) break;
            SVue vue;
            const char* p = static_cast<const char*>(v.mv_data);
            if (bDecodeVue(p, p + v.mv_size, &vue)) f(vue);
        }
        mdb_cursor_close(pc);
    }
    RendLecture(pLecture);
}

std::vector<std::wstring> CBase::tabVuesDependantes(const std::wstring& sTable) {
    std::vector<std::wstring> tab;
    const std::wstring sCible = sMajuscules(sTable);
    PourVues([&](const SVue& vue) {
        if (sMajuscules(vue.sNom) == sCible) return;
        for (const std::wstring& d : vue.tabDependances)
            if (sMajuscules(d) == sCible) {
                tab.push_back(vue.sNom);
                break;
            }
    });
    return tab;
}

std::vector<std::wstring> CBase::tabVues() {
    std::vector<std::wstring> tab;
    PourVues([&](const SVue& vue) { tab.push_back(vue.sNom); });
    return tab;
}

bool CBase::bLitVue(const std::wstring& sNomVue, SVue* pVue) {
    uint64_t nSerie, nEcritures;
    MDB_txn* pTxn = pTxnDuFil(&nSerie, &nEcritures);
    MDB_txn* pLecture = nullptr;
    if (!pTxn) {
        if (!(pLecture = pPrendLecture())) return false;
        pTxn = pLecture;
    }
    std::string sCle = sCleVue(sNomVue);
    MDB_val k{sCle.size(), sCle.data()}, v;
    bool bTrouve = mdb_get(pTxn, m_dbiCatalogue, &k, &v) == 0 && v.mv_size >= 1;
    if (bTrouve) {
        const char* p = static_cast<const char*>(v.mv_data);
        bTrouve = bDecodeVue(p, p + v.mv_size, pVue);
    }
    RendLecture(pLecture);
    return bTrouve;
}

bool CBase::bSupprimeVue(const std::wstring& sNomVue, bool bSiExiste, std::string* psErreur) {
    SVue vue;
    if (!bLitVue(sNomVue, &vue)) {
        if (bSiExiste) return true;
        return bNonCourante(m_schema, psErreur, "no view " + sNom(sNomVue));
    }
    CEcriture e(shared_from_this());
    if (!e.bOuverte()) return bNonCourante(m_schema, psErreur, e.sErreur());
    std::string sCle = sCleVue(sNomVue);
    MDB_val k{sCle.size(), sCle.data()};
    int rc = mdb_del(e.pTxn(), m_dbiCatalogue, &k, nullptr);
    if ((rc != 0 && rc != MDB_NOTFOUND) || !e.bValide())
        return bNonCourante(m_schema, psErreur, rc ? std::string("cannot write the catalogue: ") + mdb_strerror(rc) : e.sErreur());
    return true;
}

namespace {
// Sub-databases an open environment can add to those of its file.
constexpr unsigned kvdbMargeSousBases = 512;
// Reader slots of the lock file: LMDB's default (126) is soon taken by the
// processes of one machine, each holding several readers (MDB_NOTLS binds a
// slot to each read transaction, up to eight kept per environment). LMDB
// sizes lock.mdb for this count only when it is the first to open it; a
// process opening it while others have it open takes the count the file
// was made with, so environments opened with the former default still open.
constexpr unsigned kvdbLecteursMax = 1024;

// Under MutexRegistre (Ouvre): reads the schema text of a kept environment
// opened again. The text read last and what bAnalyseSchema made of it are
// kept with the environment: the next reopening that reads the same text
// takes copies of its tables rather than reading it again (a process that
// opens one folder again and again, the transactions fuzz target at each
// input).
bool bAnalyseSchemaGarde(const std::string& sTexte, SSchema* pSchema, std::string* psErreur) {
    SEnvGarde& g = EnvGarde();
    if (g.sTexteSchema != sTexte || g.sTexteSchema.empty()) {
        if (!bAnalyseSchema(sTexte, pSchema, psErreur)) return false;
        g.sTexteSchema = sTexte;
        g.tabTables.clear();
        for (const STable& t : pSchema->tabTables) g.tabTables.push_back(t);
        g.tabLiens = pSchema->tabLiens;
        return true;
    }
    for (const STable& t : g.tabTables)
        if (!pSchema->tabTables.push_back(t)) return *psErreur = "too many tables", false;
    pSchema->tabLiens = g.tabLiens;
    return true;
}

// The map reads the data file wherever its pages are: a file shorter than
// the pages its meta page says are in use (cut by a full disk, a copy
// stopped half way) would fault at the first read past its end (SIGBUS).
// Answers what is wrong, or nothing.
std::string sFichierCoupe(MDB_env* pEnv) {
    MDB_envinfo info{};
    MDB_stat st{};
    mdb_filehandle_t fd = -1;
    struct stat sf {};
    if (mdb_env_info(pEnv, &info) != 0 || mdb_env_stat(pEnv, &st) != 0 || mdb_env_get_fd(pEnv, &fd) != 0 ||
        ::fstat(fd, &sf) != 0)
        return std::string("cannot read its size: ") + std::strerror(errno);
    const uint64_t nAttendu = (static_cast<uint64_t>(info.me_last_pgno) + 1) * st.ms_psize;
    if (static_cast<uint64_t>(sf.st_size) >= nAttendu) return {};
    return "the file is cut short (" + std::to_string(sf.st_size) + " bytes, its pages take " +
           std::to_string(nAttendu) + ")";
}
}  // namespace

bool CBase::bOuvreEnv(const std::string& sDossier, bool bCreation, const std::string& sSchema, std::string* psErreur) {
    m_sDossier = sDossier;
    m_nPid = ::getpid();
    SSchema schema;
    if (bCreation && !bAnalyseSchema(sSchema, &schema, psErreur)) return false;
    if (!bCreation && !bFichierExiste(sDossier + "/data.mdb")) {
        *psErreur = "no database in folder " + sDossier;
        return false;
    }
    // LMDB takes an empty data file for a new one and writes its meta pages:
    // an existing database emptied is damaged, not made again.
    struct stat stDonnees {};
    if (!bCreation && ::stat((sDossier + "/data.mdb").c_str(), &stDonnees) == 0 && stDonnees.st_size == 0) {
        *psErreur = "damaged database in " + sDossier + ": " + sDossier + "/data.mdb: the file is empty";
        return false;
    }
    // The environment reserves room for the named sub-databases its file
    // holds (all opened below at most) and kvdbMargeSousBases more for the
    // tables created or laid out again while it is open: a larger reserve
    // costs memory and time at every open and every transaction begun. A
    // file holding more than a first reserve leaves room for is opened
    // again with its own count.
    unsigned nReserve = kvdbMargeSousBases + 128;
    if (bCreation) {
        nReserve = kvdbMargeSousBases + 1;
        for (size_t nT = 0; nT < schema.tabTables.size(); ++nT) {
            const STable& t = schema.tabTables[nT];
            nReserve += static_cast<unsigned>(2 + t.tabCles.size() + t.tabIndexTexte.size());
        }
    }
    // A kept environment (Ouvre) is already open, for its own reserve.
    const bool bGarde = m_pEnv != nullptr;
    if (bGarde) nReserve = m_nReserve;
    int rc = 0;
    MDB_txn* pTxn = nullptr;
    for (bool bRouverte = false;; bRouverte = true) {
        if (!m_pEnv) {
            rc = mdb_env_create(&m_pEnv);
            if (rc == 0) rc = mdb_env_set_maxdbs(m_pEnv, nReserve);
            if (rc == 0) rc = mdb_env_set_maxreaders(m_pEnv, kvdbLecteursMax);
            if (rc == 0) rc = mdb_env_set_mapsize(m_pEnv, size_t(1) << 36);
            if (rc == 0) rc = mdb_env_open(m_pEnv, sDossier.c_str(), MDB_NOTLS, 0644);
        }
        m_nReserve = nReserve;
        std::string sAbime;
        if (rc != 0)
            sAbime = mdb_strerror(rc);
        else if (!bCreation)
            sAbime = sFichierCoupe(m_pEnv);
        if (!sAbime.empty()) {
            *psErreur = "damaged database in " + sDossier + ": " + sDossier + "/data.mdb: " + sAbime;
            if (m_pEnv) mdb_env_close(m_pEnv);
            m_pEnv = nullptr;
            return false;
        }
        // The slots of processes that died while they read are free again.
        int nMorts = 0;
        mdb_reader_check(m_pEnv, &nMorts);
        rc = bCreation ? mdb_txn_begin(m_pEnv, nullptr, 0, &pTxn) : nDebutLecture(m_pEnv, &pTxn);
        if (rc != 0) {
            *psErreur = std::string("cannot read the database: ") + mdb_strerror(rc);
            return false;
        }
        if (bCreation || bRouverte) break;
        // Every named sub-database is an entry of the main one.
        MDB_dbi dbiPrincipale = 0;
        MDB_stat st{};
        if (mdb_dbi_open(pTxn, nullptr, 0, &dbiPrincipale) != 0 || mdb_stat(pTxn, dbiPrincipale, &st) != 0 ||
            st.ms_entries + kvdbMargeSousBases <= nReserve)
            break;
        mdb_txn_abort(pTxn);
        pTxn = nullptr;
        mdb_env_close(m_pEnv);
        m_pEnv = nullptr;
        nReserve = static_cast<unsigned>(std::min<size_t>(st.ms_entries + kvdbMargeSousBases, 30000));
    }
    auto echec = [&](const std::string& s) {
        *psErreur = s;
        if (pTxn) mdb_txn_abort(pTxn);
        return false;
    };
    unsigned nCree = bCreation ? MDB_CREATE : 0;
    rc = mdb_dbi_open(pTxn, "catalogue", nCree, &m_dbiCatalogue);
    if (rc != 0) return echec("damaged database in " + sDossier + ": no catalogue");
    if (bCreation) {
        MDB_val k{6, const_cast<char*>("schema")}, v{sSchema.size(), const_cast<char*>(sSchema.data())};
        if ((rc = mdb_put(pTxn, m_dbiCatalogue, &k, &v, 0)) != 0) return echec(mdb_strerror(rc));
        m_sTexteSchema = sSchema;
    } else {
        MDB_val k{6, const_cast<char*>("schema")}, v;
        std::string sErr;
        const bool bLu = mdb_get(pTxn, m_dbiCatalogue, &k, &v) == 0;
        std::string sTexte = bLu ? std::string(static_cast<const char*>(v.mv_data), v.mv_size) : std::string();
        if (!bLu || !(bGarde ? bAnalyseSchemaGarde(sTexte, &schema, &sErr) : bAnalyseSchema(sTexte, &schema, &sErr)))
            return echec("damaged database in " + sDossier + ": bad catalogue " + sErr);
        m_sTexteSchema = std::move(sTexte);
    }
    for (size_t nT = 0; nT < schema.tabTables.size(); ++nT) {
        const STable& t = schema.tabTables[nT];
        auto pd = std::make_unique<SDbiTable>();
        std::string sErr;
        uint64_t nGen = nCompteur(pTxn, m_dbiCatalogue, "g:" + sNom(t.sNom));
        pd->nGeneration = nGen;
        if (!bOuvreSousBases(pTxn, t, nGen, nCree, pd.get(), &sErr))
            return echec("damaged database in " + sDossier + ": " + sErr);
        if (!bPoseDbi(nT, std::move(pd))) return echec("damaged database in " + sDossier + ": too many tables");
    }
    rc = mdb_txn_commit(pTxn);
    pTxn = nullptr;
    if (rc != 0) return echec(std::string("cannot write the database: ") + mdb_strerror(rc));
    m_schema = std::move(schema);
    m_bOuverte = true;
    return true;
}

std::shared_ptr<const CBase::SEchantillon> CBase::pEchantillon(int nTable, int nCle, MDB_txn* pTxn) {
    uint64_t nNombre = nCompteur(pTxn, m_dbiCatalogue, sCompteurNombre(nTable));
    std::lock_guard<std::mutex> verrou(m_mutexEchantillons);
    auto& p = m_mapEchantillons[{nTable, nCle}];
    if (p) {
        uint64_t nEcart = p->nNombre > nNombre ? p->nNombre - nNombre : nNombre - p->nNombre;
        if (nEcart * 10 <= p->nNombre) return p;
    }
    auto pNouveau = std::make_shared<SEchantillon>();
    pNouveau->nNombre = nNombre;
    pNouveau->nPas = nNombre / 1024 + 1;
    MDB_cursor* pCurseur = nullptr;
    if (mdb_cursor_open(pTxn, dbiCle(nTable, nCle), &pCurseur) == 0) {
        MDB_val k, v;
        uint64_t i = 0;
        for (int rc = mdb_cursor_get(pCurseur, &k, &v, MDB_FIRST); rc == 0;
             rc = mdb_cursor_get(pCurseur, &k, &v, MDB_NEXT), ++i)
            if (i % pNouveau->nPas == 0) pNouveau->tabFormes.emplace_back(static_cast<const char*>(k.mv_data), k.mv_size);
        mdb_cursor_close(pCurseur);
    }
    p = pNouveau;
    return p;
}

namespace {
std::atomic<int> g_nDelaiVerrou{10000};
}

void CBase::SetDelaiVerrou(int nMs) { g_nDelaiVerrou = nMs < 0 ? 0 : nMs; }
int CBase::nDelaiVerrou() { return g_nDelaiVerrou; }

int CBase::fdPrendVerrouEcriture(std::string* psErreur) {
    bool bLibre = false;
    const bool bGarde = m_bVerrouGardeEnUsage.compare_exchange_strong(bLibre, true, std::memory_order_acquire);
    int fd = bGarde ? m_fdVerrouGarde.load(std::memory_order_relaxed) : -1;
    if (fd < 0) {
        std::string sFichier = m_sDossier + "/ecriture.lck";
        fd = ::open(sFichier.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (bGarde) m_bVerrouGardeEnUsage.store(false, std::memory_order_release);
            *psErreur = "cannot open the write lock " + sFichier + ": " + std::strerror(errno);
            return -1;
        }
        if (bGarde) m_fdVerrouGarde.store(fd, std::memory_order_release);
    }
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(nDelaiVerrou());
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return fd;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            *psErreur = std::string("cannot take the write lock: ") + std::strerror(errno);
            break;
        }
        if (std::chrono::steady_clock::now() >= fin) {
            *psErreur = "conflict: another writer holds the database (waited " + std::to_string(nDelaiVerrou()) +
                        " ms)";
            break;
        }
        ::usleep(1000);
    }
    RendVerrouEcriture(fd);
    return -1;
}

void CBase::RendVerrouEcriture(int fd) {
    if (fd < 0) return;
    if (fd != m_fdVerrouGarde.load(std::memory_order_acquire)) {
        ::close(fd);
        return;
    }
    // The kept descriptor: unlocked as its close would (its lock was taken
    // on this open file alone), then free for the next writer.
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        // Never left locked: closed, and the next writer opens it again.
        m_fdVerrouGarde.store(-1, std::memory_order_release);
        ::close(fd);
    }
    m_bVerrouGardeEnUsage.store(false, std::memory_order_release);
}

bool CBase::bDebutTransaction(const void* pProprietaire, std::string* psErreur) {
    // A connection's transaction is its own: this thread's group is
    // committed first.
    if (pProprietaire != &s_cGroupe && (!bValideGroupe(psErreur) || !bSynchroniseAutres(this, psErreur))) return false;
    {
        std::lock_guard<std::mutex> verrou(m_mutexTransaction);
        if (m_transaction.pTxn && pthread_equal(m_transaction.fil, pthread_self())) {
            *psErreur = m_transaction.pProprietaire == pProprietaire
                            ? "a transaction is already open"
                            : "conflict: another connection holds a transaction on this thread";
            return false;
        }
    }
    int fd = fdPrendVerrouEcriture(psErreur);
    if (fd < 0) return false;
    MDB_txn* pTxn = nullptr;
    int rc = mdb_txn_begin(m_pEnv, nullptr, 0, &pTxn);
    if (rc != 0) {
        RendVerrouEcriture(fd);
        *psErreur = std::string("cannot start the transaction: ") + mdb_strerror(rc);
        return false;
    }
    std::lock_guard<std::mutex> verrou(m_mutexTransaction);
    m_transaction.pTxn = pTxn;
    m_transaction.pProprietaire = pProprietaire;
    m_transaction.fil = pthread_self();
    m_transaction.fdVerrou = fd;
    m_transaction.nSerie = ++m_nSeries;
    m_transaction.nEcritures = 0;
    m_bTransactionLongue.store(true, std::memory_order_release);
    return true;
}

bool CBase::bFinTransaction(const void* pProprietaire, bool bValide, std::string* psErreur) {
    std::lock_guard<std::mutex> verrou(m_mutexTransaction);
    if (!m_transaction.pTxn || m_transaction.pProprietaire != pProprietaire) {
        *psErreur = "no transaction is open";
        return false;
    }
    if (!pthread_equal(m_transaction.fil, pthread_self())) {
        *psErreur = "the transaction belongs to another thread";
        return false;
    }
    int rc = 0;
    if (bValide)
        rc = mdb_txn_commit(m_transaction.pTxn);
    else
        mdb_txn_abort(m_transaction.pTxn);
    RendVerrouEcriture(m_transaction.fdVerrou);
    m_transaction = STransaction{};
    m_bTransactionLongue.store(false, std::memory_order_release);
    ++m_nSeries;
    if (rc != 0) {
        *psErreur = std::string("cannot commit: ") + mdb_strerror(rc);
        return false;
    }
    return true;
}

void CBase::DebutGroupe(bool bParOperation) {
    t_tabGroupes.push_back(bParOperation ? 1 : 0);
    if (!bParOperation) ++t_nGroupesEntiers;
}

bool CBase::bGroupeOuvert() { return !t_tabGroupes.empty(); }

bool CBase::bFinGroupe(std::string* psErreur) {
    if (t_tabGroupes.empty()) return true;
    if (!t_tabGroupes.back()) --t_nGroupesEntiers;
    t_tabGroupes.pop_back();
    if (!t_tabGroupes.empty()) {
        if (!bSansPerte(psErreur)) return false;
        // A whole group ended inside a group by operation, outside any
        // operation: its writes are one operation's.
        if (t_nGroupesEntiers == 0 && t_nOperations == 0 && t_pBaseGroupe)
            return t_pBaseGroupe->bValideGroupe(psErreur, false);
        return true;
    }
    bool b = bSansPerte(psErreur);
    // Nothing written after a loss is committed (no write is taken then).
    if (!b && t_pBaseGroupe) t_pBaseGroupe->AbandonneGroupe(t_sGroupePerdu);
    b = b && (!t_pBaseGroupe || t_pBaseGroupe->bValideGroupe(psErreur, true));
    return bSynchroniseAutres(nullptr, b ? psErreur : nullptr) && b;
}

bool CBase::bValideGroupeEnCours(std::string* psErreur) {
    return bSansPerte(psErreur) && (!t_pBaseGroupe || t_pBaseGroupe->bValideGroupe(psErreur, false));
}

bool CBase::bSansPerte(std::string* psErreur) {
    if (!t_bGroupePerdu) return true;
    if (psErreur) *psErreur = sGroupePerdu();
    // Inside a whole group its later writes stay refused up to its end.
    if (t_nGroupesEntiers == 0) t_bGroupePerdu = false;
    return false;
}

void CBase::AbandonneGroupe(const std::string& sRaison) {
    if (t_pBaseGroupe.get() == this) {
        std::shared_ptr<CBase> pGarde = std::move(t_pBaseGroupe);
        std::string s;
        bFinTransaction(&s_cGroupe, false, &s);
    }
    // Reported by the group's next commit point (a group ended already has
    // none: nothing of it was committed after its last commit anyway).
    if (!t_tabGroupes.empty()) {
        t_bGroupePerdu = true;
        t_sGroupePerdu = sRaison;
    }
}

bool CBase::bPlaceGroupe(size_t nPages) {
    // The map's pages, the last one the committed file uses, and a margin
    // for the commit's own pages (the free list written).
    static constexpr size_t nMARGE = 4096;
    MDB_envinfo info;
    MDB_stat st;
    if (mdb_env_info(m_pEnv, &info) != 0 || mdb_env_stat(m_pEnv, &st) != 0 || st.ms_psize == 0) return false;
    std::lock_guard<std::mutex> verrou(m_mutexTransaction);
    const size_t nTotal = info.me_last_pgno + 1 + m_transaction.nPagesDirectes + nPages + nMARGE;
    if (nTotal > info.me_mapsize / st.ms_psize) return false;
    m_transaction.nPagesDirectes += nPages;
    return true;
}

void CBase::ArreteALaValidation() { t_bArretALaValidation = true; }

void CBase::DebutOperation() { ++t_nOperations; }

bool CBase::bHorsOperation() { return t_nOperations == 0 && t_nGroupesEntiers == 0 && !t_tabGroupes.empty(); }

bool CBase::bFinOperation(std::string* psErreur) {
    if (t_nOperations > 0) --t_nOperations;
    if (t_nOperations > 0 || t_tabGroupes.empty() || t_nGroupesEntiers > 0) return true;
    if (!bSansPerte(psErreur)) return false;
    return !t_pBaseGroupe || t_pBaseGroupe->bValideGroupe(psErreur, false);
}

bool CBase::bSynchroniseAutres(const CBase* pSauf, std::string* psErreur) {
    if (!t_pBaseNonSynchro || t_pBaseNonSynchro.get() == pSauf) return true;
    std::shared_ptr<CBase> p = std::move(t_pBaseNonSynchro);
    if (const int rc = mdb_env_sync(p->m_pEnv, 1); rc != 0) {
        if (psErreur) *psErreur = std::string("cannot sync the database: ") + mdb_strerror(rc);
        return false;
    }
    return true;
}

bool CBase::bOuvreGroupe(std::string* psErreur) {
    // The writes reach the files in their order: the base written before
    // is made durable first.
    if (t_pBaseGroupe && t_pBaseGroupe.get() != this && !t_pBaseGroupe->bValideGroupe(psErreur, true)) return false;
    if (!bSynchroniseAutres(this, psErreur)) return false;
    if (!bDebutTransaction(&s_cGroupe, psErreur)) return false;
    {
        std::lock_guard<std::mutex> verrou(m_mutexTransaction);
        m_transaction.bGroupe = true;
    }
    t_pBaseGroupe = shared_from_this();
    return true;
}

MDB_txn* CBase::pTxnGroupe() {
    if (t_pBaseGroupe.get() != this) return nullptr;
    std::lock_guard<std::mutex> verrou(m_mutexTransaction);
    return m_transaction.bGroupe && pthread_equal(m_transaction.fil, pthread_self()) ? m_transaction.pTxn : nullptr;
}

bool CBase::bSchemaCommisInchange(MDB_txn* pTxn) const {
    MDB_val k{6, const_cast<char*>("schema")}, v;
    return mdb_get(pTxn, m_dbiCatalogue, &k, &v) == 0 &&
           std::string_view(static_cast<const char*>(v.mv_data), v.mv_size) == m_sTexteSchema;
}

bool CBase::bValideGroupe(std::string* psErreur, bool bDurable) {
    if (t_pBaseGroupe.get() != this) {
        if (bDurable && t_pBaseNonSynchro.get() == this) return bSynchroniseAutres(nullptr, psErreur);
        return true;
    }
    // This base stays alive until its transaction is over.
    std::shared_ptr<CBase> pGarde = std::move(t_pBaseGroupe);
    if (!bFinTransactionGroupe(bDurable, psErreur)) return false;
    if (bDurable) {
        if (t_pBaseNonSynchro.get() == this) t_pBaseNonSynchro.reset();
    } else {
        t_pBaseNonSynchro = std::move(pGarde);
    }
    return true;
}

int CBase::nValideDansGroupe(MDB_txn* pTxn) {
    // The writer holds the write lock: no other commit of this environment
    // sees the flag (as in bFinTransactionGroupe). The group's commits
    // before it are this base's or synced already (CEcriture's
    // constructor), so syncing this base at the group's end makes them
    // all durable in their order. While the group's transaction is open
    // on another base, that base's later commits would take the place of
    // this one as the base left to sync: this one is synced whole.
    if (t_pBaseGroupe && t_pBaseGroupe.get() != this) return mdb_txn_commit(pTxn);
    mdb_env_set_flags(m_pEnv, MDB_NOMETASYNC, 1);
    const int rc = mdb_txn_commit(pTxn);
    mdb_env_set_flags(m_pEnv, MDB_NOMETASYNC, 0);
    if (rc == 0) t_pBaseNonSynchro = shared_from_this();
    return rc;
}

bool CBase::bFinTransactionGroupe(bool bDurable, std::string* psErreur) {
    // LMDB then syncs the data before writing the meta page, and leaves the
    // meta page to the next sync: a crash of the machine loses at most this
    // commit (every writer holds the write lock while it commits, so no
    // other commit of this environment sees the flag).
    if (!bDurable) mdb_env_set_flags(m_pEnv, MDB_NOMETASYNC, 1);
    const bool b = bFinTransaction(&s_cGroupe, true, psErreur);
    if (!bDurable) mdb_env_set_flags(m_pEnv, MDB_NOMETASYNC, 0);
    if (b && t_bArretALaValidation) ::kill(::getpid(), SIGKILL);
    return b;
}

bool CBase::bTransactionOuverte(const void* pProprietaire) {
    std::lock_guard<std::mutex> verrou(m_mutexTransaction);
    return m_transaction.pTxn && m_transaction.pProprietaire == pProprietaire;
}

MDB_txn* CBase::pTxnDuFil(uint64_t* pnSerie, uint64_t* pnEcritures) {
    // This thread's own transaction was noted by this thread before it
    // asks: false means this thread holds none.
    if (!m_bTransactionLongue.load(std::memory_order_acquire)) return nullptr;
    std::lock_guard<std::mutex> verrou(m_mutexTransaction);
    if (!m_transaction.pTxn || !pthread_equal(m_transaction.fil, pthread_self())) return nullptr;
    if (pnSerie) *pnSerie = m_transaction.nSerie;
    if (pnEcritures) *pnEcritures = m_transaction.nEcritures;
    return m_transaction.pTxn;
}

CEcriture::CEcriture(std::shared_ptr<CBase> pBase, const void* pProprietaire, bool bGroupable, bool bDirecte)
    : m_pBase(std::move(pBase)) {
    MDB_txn* pParent = nullptr;
    bool bGroupe = false;
    if (!bGroupable && (!m_pBase->bValideGroupe(&m_sErreur) || !CBase::bSynchroniseAutres(m_pBase.get(), &m_sErreur)))
        return;
    // A group that lost writes takes no more before they are reported.
    if (bGroupable && t_bGroupePerdu && CBase::bGroupeOuvert()) {
        m_sErreur = sGroupePerdu();
        return;
    }
    {
        std::lock_guard<std::mutex> verrou(m_pBase->m_mutexTransaction);
        const CBase::STransaction& tr = m_pBase->m_transaction;
        if (tr.pTxn && pthread_equal(tr.fil, pthread_self())) {
            if (tr.pProprietaire != pProprietaire && !tr.bGroupe) {
                m_sErreur = "conflict: another connection holds a transaction on this thread";
                return;
            }
            pParent = tr.pTxn;
            bGroupe = tr.bGroupe;
        }
    }
    // The group's first write on this base begins its transaction.
    if (!pParent && bGroupable && CBase::bGroupeOuvert()) {
        if (!m_pBase->bOuvreGroupe(&m_sErreur)) return;
        pParent = m_pBase->pTxnGroupe();
        bGroupe = pParent != nullptr;
    }
    if (bGroupe && bDirecte) {
        m_pTxn = pParent;
        m_bDirecte = m_bImbriquee = true;
        return;
    }
    if (!pParent) {
        m_fdVerrou = m_pBase->fdPrendVerrouEcriture(&m_sErreur);
        if (m_fdVerrou < 0) return;
    }
    int rc = mdb_txn_begin(m_pBase->pEnv(), pParent, 0, &m_pTxn);
    if (rc != 0) {
        m_pTxn = nullptr;
        m_sErreur = std::string("cannot start writing: ") + mdb_strerror(rc);
        return;
    }
    m_bImbriquee = pParent != nullptr;
}

CEcriture::~CEcriture() {
    Abandonne("the write was given up");
    FinTransaction();
    if (m_fdVerrou >= 0) m_pBase->RendVerrouEcriture(m_fdVerrou);
}

void CEcriture::Abandonne(const std::string& sRaison) {
    if (!m_pTxn) return;
    if (!m_bDirecte) {
        mdb_txn_abort(m_pTxn);
    } else if (m_bAEcrit) {
        // LMDB frees the cursors with the transaction.
        m_pBase->AbandonneGroupe(sRaison);
    } else {
        FermeCurseurs();
    }
    m_pTxn = nullptr;
    FinTransaction();
}

bool CEcriture::bEchec(const std::string& s, int rc) {
    // A failed put leaves the transaction unusable: give it up whole.
    m_sErreur = s + mdb_strerror(rc);
    Abandonne(m_sErreur);
    return false;
}

bool CEcriture::bPlace(size_t nPuts, size_t nOctets) {
    if (!m_bDirecte) return true;
    // At worst each put copies and splits its path in the sub-database and
    // in the main one (LMDB's own estimate when it spills, with depths of
    // 12: more than a 64 GB map's trees reach) and its value's pages.
    const size_t nPages = nPuts * 2 * (12 + 12 + 1) + 2 * (nOctets / 4096 + 1);
    if (m_pBase->bPlaceGroupe(nPages) || m_bAEcrit) {
        m_bAEcrit = true;
        return true;
    }
    // Near the map's end: this write nested, so that a full map fails it
    // alone.
    return bImbrique();
}

bool CEcriture::bImbrique() {
    // Nothing was put through the group's transaction yet: the writes begin
    // in a transaction nested in it.
    FermeCurseurs();
    MDB_txn* p = nullptr;
    if (const int rc = mdb_txn_begin(m_pBase->pEnv(), m_pTxn, 0, &p); rc != 0) {
        m_sErreur = std::string("cannot start writing: ") + mdb_strerror(rc);
        m_pTxn = nullptr;
        FinTransaction();
        return false;
    }
    m_pTxn = p;
    m_bDirecte = false;
    return true;
}

MDB_cursor* CEcriture::pCurseur(MDB_dbi dbi) {
    if (dbi >= m_tabCurseurs.size()) m_tabCurseurs.resize(dbi + 1, nullptr);
    MDB_cursor*& pc = m_tabCurseurs[dbi];
    if (!pc && mdb_cursor_open(m_pTxn, dbi, &pc) != 0) pc = nullptr;
    return pc;
}

void CEcriture::FermeCurseurs() {
    for (MDB_cursor* pc : m_tabCurseurs)
        if (pc) mdb_cursor_close(pc);
    m_tabCurseurs.clear();
    m_pCurseurRemplace = nullptr;
}

bool CEcriture::bVerifieValeurs(const STable& t, std::span<const SValeur> tabValeurs) {
    if (tabValeurs.size() != t.tabRubriques.size()) {
        m_sErreur = "a record needs one value per item";
        return false;
    }
    for (size_t i = 0; i < tabValeurs.size(); ++i)
        if (tabValeurs[i].bNull() && t.tabRubriques[i].bNonNull) {
            m_sErreur = "NULL in NOT NULL item " + sNom(t.tabRubriques[i].sNom);
            return false;
        } else if (!tabValeurs[i].bNull() && tabValeurs[i].eGenre != eGenreType(t.tabRubriques[i].nType)) {
            m_sErreur = "value of the wrong kind for item " + sNom(t.tabRubriques[i].sNom);
            return false;
        }
    return true;
}

bool CEcriture::bFormes(int nTable, std::span<const SValeur> tabValeurs, std::vector<std::string>* ptabFormes,
                        const SGarde* pGarde) {
    const STable& t = m_pBase->Schema().tabTables[nTable];
    ptabFormes->resize(t.tabCles.size());
    for (size_t c = 0; c < t.tabCles.size(); ++c)
        if (!bFormeEnregistrement(nTable, c, tabValeurs, &(*ptabFormes)[c])) {
            m_sErreur = sErreurForme(nTable, c, tabValeurs);
            return false;
        }
    return bUniquesLibres(nTable, *ptabFormes, pGarde);
}

bool CEcriture::bUniquesLibres(int nTable, const std::vector<std::string>& tabFormes, const SGarde* pGarde) {
    const STable& t = m_pBase->Schema().tabTables[nTable];
    SClesTable& cles = ClesTable(nTable);
    for (size_t c = 0; c < t.tabCles.size(); ++c) {
        const std::string& sForme = tabFormes[c];
        if (!t.tabCles[c].bUnique || (pGarde && pGarde->tabCles[c])) continue;
        // Kept aside by a bulk load: checked at its end.
        if (cles.bChargement && c < cles.tabDifferees.size() && cles.tabDifferees[c].bDifferee) continue;
        // Above the greatest form put so far: new without a search.
        if (cles.tabEnFin[c] && cles.tabDerniereConnue[c] && sForme > cles.tabDerniere[c]) continue;
        MDB_val k{sForme.size(), const_cast<char*>(sForme.data())}, v;
        MDB_cursor* pc = pCurseur(m_pBase->dbiCle(nTable, static_cast<int>(c)));
        if ((pc ? mdb_cursor_get(pc, &k, &v, MDB_SET) : mdb_get(m_pTxn, m_pBase->dbiCle(nTable, static_cast<int>(c)), &k, &v)) ==
            0) {
            m_sErreur = "duplicate value on unique key " + sNom(t.tabCles[c].sNom) + " of table " + sNom(t.sNom);
            return false;
        }
    }
    return true;
}

namespace {
std::string sCleMemo(const std::string& sNum, size_t i) {
    std::string s = sNum;
    s += static_cast<char>(i >> 8);
    s += static_cast<char>(i & 0xFF);
    return s;
}

std::map<std::wstring, uint32_t> MotsIndex(const STable& t, size_t ix, std::span<const SValeur> tabValeurs) {
    std::map<std::wstring, uint32_t> mapMots;
    for (int nR : t.tabIndexTexte[ix].tabRubriques)
        if (!tabValeurs[nR].bNull())
            for (const std::wstring& w : tabMotsTexte(tabValeurs[nR].sTexte)) ++mapMots[w];
    return mapMots;
}
}  // namespace

namespace {
// What writing a record's entries puts at most: the record, its memos, its
// keys and its full-text words (one every two characters at most), and
// their bytes.
void CompteEntrees(const STable& t, std::span<const SValeur> tabValeurs, size_t* pnPuts, size_t* pnOctets) {
    *pnPuts += 1 + t.tabCles.size();
    for (size_t i = 0; i < tabValeurs.size(); ++i) {
        const SValeur& v = tabValeurs[i];
        if (i < t.tabRubriques.size() && bMemoType(t.tabRubriques[i].nType) && !v.bNull()) ++*pnPuts;
        *pnOctets += 16 + 4 * v.sTexte.size() + v.sOctets.size();
    }
    for (const auto& ix : t.tabIndexTexte)
        for (int nR : ix.tabRubriques)
            if (static_cast<size_t>(nR) < tabValeurs.size()) *pnPuts += tabValeurs[nR].sTexte.size() / 2 + 1;
}
}  // namespace

int CEcriture::nAjouteEntrees(int nTable, uint64_t nNum, std::span<const SValeur> tabValeurs,
                              const std::vector<std::string>& tabFormes, const SGarde* pGarde) {
    const STable& t = m_pBase->Schema().tabTables[nTable];
    SClesTable& cles = ClesTable(nTable);
    std::string sNum = sNumero(nNum);
    int rc = 0;
    for (size_t i = 0; rc == 0 && i < tabValeurs.size(); ++i) {
        if (!bMemoType(t.tabRubriques[i].nType) || tabValeurs[i].bNull() || (pGarde && pGarde->tabMemos[i])) continue;
        std::string sCle = sCleMemo(sNum, i);
        std::string sMemo;
        EncodeValeur(sMemo, tabValeurs[i]);
        MDB_val km{sCle.size(), sCle.data()}, vm{sMemo.size(), sMemo.data()};
        rc = mdb_put(m_pTxn, m_pBase->dbiMemos(nTable), &km, &vm, 0);
    }
    for (size_t c = 0; rc == 0 && c < tabFormes.size(); ++c) {
        if (pGarde && pGarde->tabCles[c]) continue;
        MDB_cursor* pc = pCurseur(m_pBase->dbiCle(nTable, static_cast<int>(c)));
        if (!pc) {
            rc = EINVAL;
            break;
        }
        MDB_val kc{tabFormes[c].size(), const_cast<char*>(tabFormes[c].data())}, vc{8, sNum.data()};
        bool bNouvelle = true;
        if (cles.bChargement && cles.tabDifferees[c].bDifferee) {
            SClesTable::SDifferees& d = cles.tabDifferees[c];
            d.tabFormes.emplace_back(d.sFormes.size(), static_cast<uint32_t>(tabFormes[c].size()));
            d.sFormes += tabFormes[c];
            d.tabNumeros.push_back(nNum);
            continue;
        }
        if (!t.tabCles[c].bUnique) {
            // The cursor stands on the entry put: its form is new when it
            // holds that one number only.
            size_t n = 0;
            rc = mdb_cursor_put(pc, &kc, &vc, 0);
            if (rc == 0) rc = mdb_cursor_count(pc, &n);
            bNouvelle = n == 1;
        } else if (cles.tabEnFin[c]) {
            // The form is new (checked by bFormes): MDB_KEYEXIST only says
            // it does not sort after the last one.
            rc = mdb_cursor_put(pc, &kc, &vc, MDB_APPEND);
            if (rc == MDB_KEYEXIST) {
                cles.tabEnFin[c] = 0;
                rc = mdb_cursor_put(pc, &kc, &vc, 0);
            } else if (rc == 0) {
                cles.tabDerniere[c] = tabFormes[c];
                cles.tabDerniereConnue[c] = 1;
            }
        } else {
            rc = mdb_cursor_put(pc, &kc, &vc, 0);
        }
        if (rc == 0 && bNouvelle) {
            SCompteur& cpt = Compteur(cles.tabPDistincts[c], cles.tabDistincts[c]);
            cpt.n += 1;
            cpt.bModifie = true;
        }
    }
    for (size_t ix = 0; rc == 0 && ix < t.tabIndexTexte.size(); ++ix) {
        if (pGarde && pGarde->tabTextes[ix]) continue;
        auto mapMots = MotsIndex(t, ix, tabValeurs);
        for (auto it = mapMots.begin(); rc == 0 && it != mapMots.end(); ++it) {
            std::string sMot;
            if (!bVersUTF8(it->first, &sMot) || sMot.empty() || sMot.size() > TAILLE_MAX_FORME_CLE) continue;
            std::string sDonnee = sNum;
            for (int i = 3; i >= 0; --i) sDonnee += static_cast<char>((it->second >> (8 * i)) & 0xFF);
            MDB_val km{sMot.size(), sMot.data()}, vm{sDonnee.size(), sDonnee.data()};
            rc = mdb_put(m_pTxn, m_pBase->dbiIndexTexte(nTable, static_cast<int>(ix)), &km, &vm, 0);
        }
    }
    return rc;
}

int CEcriture::nRetireEntrees(int nTable, uint64_t nNum, const std::vector<SValeur>& tabValeurs, const SGarde* pGarde) {
    const STable& t = m_pBase->Schema().tabTables[nTable];
    std::string sNum = sNumero(nNum);
    int rc = 0;
    for (size_t i = 0; rc == 0 && i < tabValeurs.size(); ++i) {
        if (!bMemoType(t.tabRubriques[i].nType) || (pGarde && pGarde->tabMemos[i])) continue;
        std::string sCle = sCleMemo(sNum, i);
        MDB_val km{sCle.size(), sCle.data()};
        rc = mdb_del(m_pTxn, m_pBase->dbiMemos(nTable), &km, nullptr);
        if (rc == MDB_NOTFOUND) rc = 0;
    }
    std::string sForme;
    for (size_t c = 0; rc == 0 && c < t.tabCles.size(); ++c) {
        if (pGarde && pGarde->tabCles[c]) continue;
        if (!bFormeEnregistrement(nTable, c, tabValeurs, &sForme)) continue;
        MDB_cursor* pc = pCurseur(m_pBase->dbiCle(nTable, static_cast<int>(c)));
        if (!pc) {
            rc = EINVAL;
            break;
        }
        // A unique key's entry goes whatever number it holds; a key with
        // duplicates loses this record's, and its form when it was the
        // last.
        MDB_val kc{sForme.size(), sForme.data()}, vc{8, sNum.data()};
        size_t nAvant = 1;
        rc = mdb_cursor_get(pc, &kc, &vc, t.tabCles[c].bUnique ? MDB_SET : MDB_GET_BOTH);
        if (rc == 0 && !t.tabCles[c].bUnique) rc = mdb_cursor_count(pc, &nAvant);
        if (rc == 0) rc = mdb_cursor_del(pc, 0);
        if (rc == MDB_NOTFOUND) {
            rc = 0;
            continue;
        }
        if (rc == 0 && nAvant == 1) {
            SClesTable& cles = ClesTable(nTable);
            SCompteur& cpt = Compteur(cles.tabPDistincts[c], cles.tabDistincts[c]);
            cpt.n = cpt.n ? cpt.n - 1 : 0;
            cpt.bModifie = true;
        }
    }
    for (size_t ix = 0; rc == 0 && ix < t.tabIndexTexte.size(); ++ix) {
        if (pGarde && pGarde->tabTextes[ix]) continue;
        auto mapMots = MotsIndex(t, ix, tabValeurs);
        for (auto it = mapMots.begin(); rc == 0 && it != mapMots.end(); ++it) {
            std::string sMot;
            if (!bVersUTF8(it->first, &sMot) || sMot.empty() || sMot.size() > TAILLE_MAX_FORME_CLE) continue;
            std::string sDonnee = sNum;
            for (int i = 3; i >= 0; --i) sDonnee += static_cast<char>((it->second >> (8 * i)) & 0xFF);
            MDB_val km{sMot.size(), sMot.data()}, vm{sDonnee.size(), sDonnee.data()};
            rc = mdb_del(m_pTxn, m_pBase->dbiIndexTexte(nTable, static_cast<int>(ix)), &km, &vm);
            if (rc == MDB_NOTFOUND) rc = 0;
        }
    }
    return rc;
}

bool CEcriture::bAjoute(int nTable, std::span<const SValeur> tabValeurs, uint64_t* pnNumero) {
    if (!m_pTxn) return false;
    const SSchema& schema = m_pBase->Schema();
    if (nTable < 0 || static_cast<size_t>(nTable) >= schema.tabTables.size()) {
        m_sErreur = "no such table";
        return false;
    }
    const STable& t = schema.tabTables[nTable];
    if (!bVerifieValeurs(t, tabValeurs)) return false;
    // Key forms first, unique keys checked before anything is written.
    if (!bFormes(nTable, tabValeurs, &m_tabFormes)) return false;
    SClesTable& cles = ClesTable(nTable);
    SCompteur& cptSuivant = Compteur(cles.pSuivant, cles.sSuivant);
    uint64_t nNum = cptSuivant.n;
    if (nNum == 0) nNum = 1;
    std::string sNum = sNumero(nNum);
    m_sEnregistrement.clear();
    EncodeEnregistrement(m_sEnregistrement, t, tabValeurs);
    size_t nPuts = 0, nOctets = 0;
    CompteEntrees(t, tabValeurs, &nPuts, &nOctets);
    if (!bPlace(nPuts, nOctets)) return false;
    MDB_val k{8, sNum.data()}, v{m_sEnregistrement.size(), m_sEnregistrement.data()};
    MDB_cursor* pc = pCurseur(m_pBase->dbiEnregistrements(nTable));
    int rc = pc ? mdb_cursor_put(pc, &k, &v, MDB_APPEND) : EINVAL;
    if (rc == 0) rc = nAjouteEntrees(nTable, nNum, tabValeurs, m_tabFormes);
    // A bulk load's records keep no entry (read as written before entries
    // were kept).
    if (rc == 0 && !cles.bChargement) rc = nEstampille(nTable, nNum);
    if (rc != 0) return bEchec("cannot write the record: ", rc);
    cptSuivant = {nNum + 1, true};
    SCompteur& cptNombre = Compteur(cles.pNombre, cles.sNombre);
    cptNombre = {cptNombre.n + 1, true};
    if (pnNumero) *pnNumero = nNum;
    return true;
}

bool CEcriture::bIdentifiantAuto(int nTable, int nRubrique, SValeur* pv) {
    if (!m_pTxn) return false;
    const STable& t = m_pBase->Schema().tabTables[nTable];
    std::string sCle = "a:" + sNom(t.sNom) + ":" + sNom(t.tabRubriques[nRubrique].sNom);
    int64_t nPlusHaut = static_cast<int64_t>(nCompteur(sCle));
    int64_t nMin;
    uint64_t nMax;
    bBornesEntier(t.tabRubriques[nRubrique].nType, &nMin, &nMax);
    if (pv->bNull()) {
        if (static_cast<uint64_t>(nPlusHaut) >= nMax) {
            m_sErreur = "no automatic identifier left for item " + sNom(t.tabRubriques[nRubrique].sNom);
            return false;
        }
        *pv = SValeur::Entier(++nPlusHaut);
    } else if (pv->nEntier > nPlusHaut) {
        nPlusHaut = pv->nEntier;
    } else {
        return true;
    }
    EcritCompteur(sCle, static_cast<uint64_t>(nPlusHaut));
    return true;
}

bool CEcriture::bLitEnregistrement(int nTable, uint64_t nNum, std::vector<SValeur>* ptab) {
    if (!m_pTxn) return false;
    const STable& t = m_pBase->Schema().tabTables[nTable];
    std::string sNum = sNumero(nNum);
    MDB_val k{8, sNum.data()}, v;
    MDB_cursor* pc = pCurseur(m_pBase->dbiEnregistrements(nTable));
    if ((pc ? mdb_cursor_get(pc, &k, &v, MDB_SET) : mdb_get(m_pTxn, m_pBase->dbiEnregistrements(nTable), &k, &v)) != 0) {
        m_sErreur = "no such record";
        return false;
    }
    std::vector<bool> tabMemo;
    if (!bDecodeEnregistrement(t, v.mv_data, v.mv_size, ptab, &tabMemo)) {
        m_sErreur = "damaged record";
        return false;
    }
    for (size_t i = 0; i < ptab->size(); ++i) {
        if (!tabMemo[i]) continue;
        (*ptab)[i] = SValeur();
        std::string sCle = sCleMemo(sNum, i);
        MDB_val km{sCle.size(), sCle.data()}, vm;
        if (mdb_get(m_pTxn, m_pBase->dbiMemos(nTable), &km, &vm) == 0) {
            const uint8_t* q = static_cast<const uint8_t*>(vm.mv_data);
            if (!bDecodeValeur(q, q + vm.mv_size, &(*ptab)[i])) {
                m_sErreur = "damaged memo";
                return false;
            }
        }
    }
    return true;
}

bool CEcriture::bModifie(int nTable, uint64_t nNum, const std::vector<SValeur>& tabValeurs) {
    if (!m_pTxn || !bFinChargements()) return false;
    const STable& t = m_pBase->Schema().tabTables[nTable];
    if (!bVerifieValeurs(t, tabValeurs)) return false;
    if (!bLitEnregistrement(nTable, nNum, &m_tabAncien)) return false;
    return bModifieDepuis(nTable, nNum, m_tabAncien, tabValeurs);
}

bool CEcriture::bCurseurSurNumero(MDB_cursor* pc, uint64_t nNum) {
    // A walk that replaces records in rising numbers leaves the cursor on
    // the last one written, and a replacement read first leaves it on the
    // record itself: either way the record is reached from there, not
    // from the tree's root. The key under the cursor decides, so a cursor
    // moved by anything else only falls back on the search.
    uint8_t tabNum[8];
    for (int i = 0; i < 8; ++i) tabNum[i] = static_cast<uint8_t>((nNum >> (8 * (7 - i))) & 0xFF);
    MDB_val kc, vc;
    if (mdb_cursor_get(pc, &kc, &vc, MDB_GET_CURRENT) != 0 || kc.mv_size != 8) return false;
    if (std::memcmp(kc.mv_data, tabNum, 8) == 0) return true;
    if (nNum == 0) return false;
    uint8_t tabAvant[8];
    for (int i = 0; i < 8; ++i) tabAvant[i] = static_cast<uint8_t>(((nNum - 1) >> (8 * (7 - i))) & 0xFF);
    return std::memcmp(kc.mv_data, tabAvant, 8) == 0 && mdb_cursor_get(pc, &kc, &vc, MDB_NEXT) == 0 &&
           kc.mv_size == 8 && std::memcmp(kc.mv_data, tabNum, 8) == 0;
}

bool CEcriture::bRemplaceEnregistrement(int nTable, uint64_t nNum, const std::vector<SValeur>& tabAncien,
                                        const std::vector<SValeur>& tabValeurs, bool bEntrees) {
    const STable& t = m_pBase->Schema().tabTables[nTable];
    // A refusal refuses the whole transaction (before this replacement's
    // first put: a direct write that put nothing leaves the group as it is).
    if (bEntrees && !bUniquesLibres(nTable, m_tabFormes, &m_garde)) {
        Abandonne(m_sErreur);
        return false;
    }
    size_t nPuts = 0, nOctets = 0;
    CompteEntrees(t, tabAncien, &nPuts, &nOctets);
    CompteEntrees(t, tabValeurs, &nPuts, &nOctets);
    if (!bPlace(nPuts, nOctets)) return false;
    int rc = bEntrees ? nRetireEntrees(nTable, nNum, tabAncien, &m_garde) : 0;
    if (rc != 0) return bEchec("cannot write the record: ", rc);
    std::string sNum = sNumero(nNum);
    m_sEnregistrement.clear();
    if (m_pBrut) {
        // The kept items' bytes as stored, each run of them copied at once,
        // the others encoded.
        const std::vector<uint32_t>& tabPlaces = *m_pBrut->pPlaces;
        const std::vector<char>& tabGardees = *m_pBrut->pGardees;
        const size_t n = t.tabRubriques.size();
        for (size_t i = 0; i < n;)
            if (tabGardees[i]) {
                size_t j = i + 1;
                while (j < n && tabGardees[j]) ++j;
                m_sEnregistrement.append(m_pBrut->sOctets, tabPlaces[i], tabPlaces[j] - tabPlaces[i]);
                i = j;
            } else {
                if (bMemoType(t.tabRubriques[i].nType) && !tabValeurs[i].bNull())
                    m_sEnregistrement += static_cast<char>(MARQUE_VALEUR_MEMO);
                else
                    EncodeValeur(m_sEnregistrement, tabValeurs[i]);
                ++i;
            }
    } else {
        EncodeEnregistrement(m_sEnregistrement, t, tabValeurs);
    }
    MDB_val k{8, sNum.data()}, v{m_sEnregistrement.size(), m_sEnregistrement.data()};
    MDB_cursor* pc = pCurseur(m_pBase->dbiEnregistrements(nTable));
    // The record after the one this cursor wrote last is its next entry,
    // told by its key; any other is found as bCurseurSurNumero finds it.
    bool bSurPlace = false;
    if (pc && pc == m_pCurseurRemplace && m_nNumeroRemplace != 0 && m_nNumeroRemplace + 1 == nNum) {
        MDB_val kc, vc;
        bSurPlace = mdb_cursor_get(pc, &kc, &vc, MDB_NEXT) == 0 && kc.mv_size == 8 && std::memcmp(kc.mv_data, sNum.data(), 8) == 0;
    }
    if (pc && !bSurPlace) bSurPlace = bCurseurSurNumero(pc, nNum);
    rc = pc ? mdb_cursor_put(pc, &k, &v, bSurPlace ? MDB_CURRENT : 0) : EINVAL;
    m_pCurseurRemplace = rc == 0 ? pc : nullptr;
    m_nNumeroRemplace = nNum;
    if (rc == 0 && bEntrees) rc = nAjouteEntrees(nTable, nNum, tabValeurs, m_tabFormes, &m_garde);
    if (rc != 0) return bEchec("cannot write the record: ", rc);
    return true;
}

namespace {
// The same value to the bit (a real's sign of zero included): its key forms
// are the same. A NULL is told by its kind alone.
bool bValeurIdentiqueDB(const SValeur& a, const SValeur& b) {
    if (a.bNull() || b.bNull()) return a.bNull() && b.bNull();
    return a.eGenre == b.eGenre && a.nEntier == b.nEntier && a.nNonSigne == b.nNonSigne &&
           std::memcmp(&a.dReel, &b.dReel, sizeof(double)) == 0 && a.sTexte == b.sTexte && a.sOctets == b.sOctets;
}
}  // namespace

bool CEcriture::bModifieConnu(int nTable, uint64_t nNum, const std::vector<SValeur>& tabAncien,
                              const std::vector<SValeur>& tabValeurs) {
    if (!m_pTxn || !bFinChargements()) return false;
    const STable& t = m_pBase->Schema().tabTables[nTable];
    if (tabAncien.size() != t.tabRubriques.size()) {
        m_sErreur = "damaged record";
        return false;
    }
    if (!bVerifieValeurs(t, tabValeurs)) return false;
    return bModifieDepuis(nTable, nNum, tabAncien, tabValeurs);
}

bool CEcriture::bModifieConnuBrut(int nTable, uint64_t nNum, const std::vector<SValeur>& tabAncien,
                                  const std::vector<SValeur>& tabValeurs, const SEnregistrementBrut& brut) {
    if (!m_pTxn || !bFinChargements()) return false;
    const STable& t = m_pBase->Schema().tabTables[nTable];
    const size_t n = t.tabRubriques.size();
    if (tabAncien.size() != n || tabValeurs.size() != n || !brut.pPlaces || !brut.pGardees ||
        brut.pPlaces->size() != n + 1 || brut.pGardees->size() != n || brut.pPlaces->back() != brut.sOctets.size()) {
        m_sErreur = "damaged record";
        return false;
    }
    // The checks of bVerifieValeurs, a kept item's from its stored kind
    // (the first byte of its value).
    const std::vector<EGenre>& tabGenres = ClesRubriques(nTable).tabGenres;
    for (size_t i = 0; i < n; ++i) {
        const SRubrique& r = t.tabRubriques[i];
        EGenre e;
        if ((*brut.pGardees)[i]) {
            const uint32_t nPlace = (*brut.pPlaces)[i];
            if (nPlace >= (*brut.pPlaces)[i + 1]) {
                m_sErreur = "damaged record";
                return false;
            }
            e = static_cast<EGenre>(static_cast<uint8_t>(brut.sOctets[nPlace]));
        } else {
            e = tabValeurs[i].bNull() ? EGenre::Aucun : tabValeurs[i].eGenre;
        }
        if (e == EGenre::Aucun && r.bNonNull) {
            m_sErreur = "NULL in NOT NULL item " + sNom(r.sNom);
            return false;
        }
        if (e != EGenre::Aucun && e != tabGenres[i]) {
            m_sErreur = "value of the wrong kind for item " + sNom(r.sNom);
            return false;
        }
    }
    struct SRetire {
        const SEnregistrementBrut*& p;
        ~SRetire() { p = nullptr; }
    } retire{m_pBrut};
    m_pBrut = &brut;
    return bModifieDepuis(nTable, nNum, tabAncien, tabValeurs);
}

bool CEcriture::bModifieDepuis(int nTable, uint64_t nNum, const std::vector<SValeur>& tabAncien,
                               const std::vector<SValeur>& tabValeurs) {
    const STable& t = m_pBase->Schema().tabTables[nTable];
    // The new forms of the keys whose items change; the others stay.
    std::vector<std::string>& tabFormes = m_tabFormes;
    tabFormes.resize(t.tabCles.size());
    SGarde& garde = m_garde;
    garde.tabCles.resize(t.tabCles.size());
    for (size_t c = 0; c < t.tabCles.size(); ++c) {
        bool bGarde = true;
        for (int nR : t.tabCles[c].tabRubriques)
            if (!bValeurIdentiqueDB(tabAncien[nR], tabValeurs[nR])) {
                bGarde = false;
                break;
            }
        if (!bGarde) {
            if (!bFormeEnregistrement(nTable, c, tabValeurs, &tabFormes[c])) {
                m_sErreur = sErreurForme(nTable, c, tabValeurs);
                return false;
            }
            bGarde = bFormeEnregistrement(nTable, c, tabAncien, &m_sForme) && m_sForme == tabFormes[c];
        }
        garde.tabCles[c] = bGarde;
    }
    // Whether any key, memo or full-text entry changes at all (most
    // replacements change none).
    bool bEntrees = false;
    for (char b : garde.tabCles) bEntrees = bEntrees || !b;
    // Only the memos' places are read.
    garde.tabMemos.resize(t.tabRubriques.size());
    for (size_t i = 0; i < t.tabRubriques.size(); ++i)
        if (bMemoType(t.tabRubriques[i].nType)) {
            garde.tabMemos[i] = bValeurIdentiqueDB(tabAncien[i], tabValeurs[i]);
            bEntrees = bEntrees || !garde.tabMemos[i];
        }
    garde.tabTextes.assign(t.tabIndexTexte.size(), 1);
    for (size_t ix = 0; ix < t.tabIndexTexte.size(); ++ix)
        for (int nR : t.tabIndexTexte[ix].tabRubriques)
            if (!bValeurIdentiqueDB(tabAncien[nR], tabValeurs[nR])) {
                garde.tabTextes[ix] = 0;
                bEntrees = true;
            }
    if (!bRemplaceEnregistrement(nTable, nNum, tabAncien, tabValeurs, bEntrees)) return false;
    const int rc = nEstampille(nTable, nNum);
    return rc == 0 || bEchec("cannot write the record's replication entry: ", rc);
}

bool CEcriture::bSupprime(int nTable, uint64_t nNum) {
    if (!m_pTxn || !bFinChargements()) return false;
    std::vector<SValeur> tabAncien;
    if (!bLitEnregistrement(nTable, nNum, &tabAncien)) return false;
    size_t nPuts = 0, nOctets = 0;
    CompteEntrees(m_pBase->Schema().tabTables[nTable], tabAncien, &nPuts, &nOctets);
    if (!bPlace(nPuts, nOctets)) return false;
    int rc = nRetireEntrees(nTable, nNum, tabAncien);
    std::string sNum = sNumero(nNum);
    MDB_val k{8, sNum.data()};
    if (rc == 0) rc = mdb_del(m_pTxn, m_pBase->dbiEnregistrements(nTable), &k, nullptr);
    if (rc != 0) return bEchec("cannot remove the record: ", rc);
    SClesTable& cles = ClesTable(nTable);
    SCompteur& cpt = Compteur(cles.pNombre, cles.sNombre);
    cpt = {cpt.n ? cpt.n - 1 : 0, true};
    return true;
}

bool CEcriture::bReserveNumero(int nTable, uint64_t* pnNumero) {
    if (!m_pTxn) return false;
    if (nTable < 0 || static_cast<size_t>(nTable) >= m_pBase->Schema().tabTables.size()) {
        m_sErreur = "no such table";
        return false;
    }
    // The counter kept by the transaction (records added before in it have
    // moved it past what the catalogue holds).
    SClesTable& cles = ClesTable(nTable);
    SCompteur& cpt = Compteur(cles.pSuivant, cles.sSuivant);
    const uint64_t nNum = cpt.n ? cpt.n : 1;
    cpt = {nNum + 1, true};
    *pnNumero = nNum;
    return true;
}

bool CEcriture::bAjouteA(int nTable, uint64_t nNum, const std::vector<SValeur>& tabValeurs) {
    if (!m_pTxn || !bFinChargements()) return false;
    const STable& t = m_pBase->Schema().tabTables[nTable];
    MDB_dbi dbiCat = m_pBase->dbiCatalogue();
    if (nNum == 0 || nNum >= CBase::nCompteur(m_pTxn, dbiCat, m_pBase->sCompteurSuivant(nTable))) {
        m_sErreur = "record number not given out";
        return false;
    }
    if (!bVerifieValeurs(t, tabValeurs)) return false;
    std::vector<std::string> tabFormes;
    if (!bFormes(nTable, tabValeurs, &tabFormes)) return false;
    std::string sNum = sNumero(nNum);
    std::string sEnr = sEncodeEnregistrement(t, tabValeurs);
    size_t nPuts = 3, nOctets = 0;
    CompteEntrees(t, tabValeurs, &nPuts, &nOctets);
    if (!bPlace(nPuts, nOctets)) return false;
    MDB_val k{8, sNum.data()}, v{sEnr.size(), sEnr.data()};
    int rc = mdb_put(m_pTxn, m_pBase->dbiEnregistrements(nTable), &k, &v, MDB_NOOVERWRITE);
    if (rc == MDB_KEYEXIST) {
        m_sErreur = "the record number is taken";
        return false;
    }
    if (rc == 0) rc = nAjouteEntrees(nTable, nNum, tabValeurs, tabFormes);
    if (rc == 0) {
        std::string s = m_pBase->sCompteurNombre(nTable);
        rc = CBase::nEcritCompteur(m_pTxn, dbiCat, s, CBase::nCompteur(m_pTxn, dbiCat, s) + 1);
    }
    if (rc == 0) rc = CBase::nEcritCompteur(m_pTxn, dbiCat, m_pBase->sCompteurEtat(nTable, nNum), 0);
    if (rc == 0) rc = nEstampille(nTable, nNum);
    if (rc != 0) return bEchec("cannot write the record: ", rc);
    return true;
}

bool CEcriture::bMarqueEtat(int nTable, uint64_t nNum, uint64_t nEtat) {
    if (!m_pTxn || !bPlace(1, 0)) return false;
    const int rc = CBase::nEcritCompteur(m_pTxn, m_pBase->dbiCatalogue(), m_pBase->sCompteurEtat(nTable, nNum), nEtat);
    if (rc != 0) return bEchec("cannot write the record's state: ", rc);
    return true;
}

bool CEcriture::bEcritMemo(int nTable, uint64_t nNumero, int nRubrique, const SValeur& v) {
    if (!m_pTxn) return false;
    const STable& t = m_pBase->Schema().tabTables[nTable];
    if (nRubrique < 0 || static_cast<size_t>(nRubrique) >= t.tabRubriques.size() || !bMemoType(t.tabRubriques[nRubrique].nType) ||
        (!v.bNull() && v.eGenre != eGenreType(t.tabRubriques[nRubrique].nType))) {
        m_sErreur = "not a memo value of that item";
        return false;
    }
    std::string sNum = sNumero(nNumero);
    MDB_val k{8, sNum.data()}, vEnr;
    if (mdb_get(m_pTxn, m_pBase->dbiEnregistrements(nTable), &k, &vEnr) != 0) {
        m_sErreur = "no such record";
        return false;
    }
    std::vector<SValeur> tab;
    std::vector<bool> tabMemo;
    if (!bDecodeEnregistrement(t, vEnr.mv_data, vEnr.mv_size, &tab, &tabMemo)) {
        m_sErreur = "damaged record";
        return false;
    }
    // Memos already stored keep their marker.
    for (size_t i = 0; i < tab.size(); ++i)
        if (tabMemo[i]) tab[i] = SValeur::Octets("");
    tab[nRubrique] = v.bNull() ? SValeur() : SValeur::Octets("");
    std::string sEnr = sEncodeEnregistrement(t, tab);
    if (!bPlace(2, sEnr.size() + 16 + 4 * v.sTexte.size() + v.sOctets.size())) return false;
    MDB_val vNouveau{sEnr.size(), sEnr.data()};
    int rc = mdb_put(m_pTxn, m_pBase->dbiEnregistrements(nTable), &k, &vNouveau, 0);
    std::string sCle = sNum;
    sCle += static_cast<char>(nRubrique >> 8);
    sCle += static_cast<char>(nRubrique & 0xFF);
    MDB_val km{sCle.size(), sCle.data()};
    if (rc == 0 && v.bNull()) {
        rc = mdb_del(m_pTxn, m_pBase->dbiMemos(nTable), &km, nullptr);
        if (rc == MDB_NOTFOUND) rc = 0;
    } else if (rc == 0) {
        std::string sMemo;
        EncodeValeur(sMemo, v);
        MDB_val vm{sMemo.size(), sMemo.data()};
        rc = mdb_put(m_pTxn, m_pBase->dbiMemos(nTable), &km, &vm, 0);
    }
    if (rc != 0) return bEchec("cannot write the memo: ", rc);
    return true;
}

bool CEcriture::bDebutChargement(int nTable, size_t nLignes, bool bUniquesDifferees) {
    if (!m_pTxn || nTable < 0 || static_cast<size_t>(nTable) >= m_pBase->Schema().tabTables.size()) return false;
    const STable& t = m_pBase->Schema().tabTables[nTable];
    SClesTable& cles = ClesTable(nTable);
    if (cles.bChargement) return true;
    // Its end may refuse past its puts: a load is nested even in a group.
    if (m_bDirecte) {
        if (m_bAEcrit) {
            m_sErreur = "a bulk load cannot begin after writes made straight into a grouped write";
            return false;
        }
        if (!bImbrique()) return false;
    }
    std::vector<char> tabVides(t.tabCles.size(), 0);
    for (size_t c = 0; c < t.tabCles.size(); ++c) {
        MDB_stat st;
        tabVides[c] = mdb_stat(m_pTxn, m_pBase->dbiCle(nTable, static_cast<int>(c)), &st) == 0 && st.ms_entries == 0;
        if (!t.tabCles[c].bUnique && !tabVides[c]) return false;
    }
    cles.tabDifferees.assign(t.tabCles.size(), {});
    for (size_t c = 0; c < t.tabCles.size(); ++c) {
        if (t.tabCles[c].bUnique && !(bUniquesDifferees && tabVides[c])) continue;
        cles.tabDifferees[c].bDifferee = true;
        cles.tabDifferees[c].bUnique = t.tabCles[c].bUnique;
        cles.tabDifferees[c].tabFormes.reserve(nLignes);
        cles.tabDifferees[c].tabNumeros.reserve(nLignes);
        cles.tabDifferees[c].sFormes.reserve(nLignes * 16);
    }
    cles.bChargement = true;
    return true;
}

bool CEcriture::bFinChargement(int nTable) {
    auto it = m_mapClesTables.find(nTable);
    if (it == m_mapClesTables.end() || !it->second.bChargement) return true;
    SClesTable& cles = it->second;
    cles.bChargement = false;
    std::vector<SClesTable::SDifferees> tabDifferees = std::move(cles.tabDifferees);
    cles.tabDifferees.clear();
    if (!m_pTxn) return false;
    for (size_t c = 0; c < tabDifferees.size(); ++c) {
        SClesTable::SDifferees& d = tabDifferees[c];
        if (d.tabNumeros.empty()) continue;
        const char* pFormes = d.sFormes.data();
        auto forme = [&](uint32_t i) {
            return std::string_view(pFormes + d.tabFormes[i].first, d.tabFormes[i].second);
        };
        // In key order (memcmp, the shorter first), then by arrival: the
        // numbers came rising. Compared first on the form's leading bytes
        // as one number.
        struct SOrdre {
            uint64_t nTete;
            uint32_t i;
        };
        std::vector<SOrdre> tabOrdre(d.tabNumeros.size());
        auto tete = [](std::string_view sF) {
            uint64_t n = 0;
            for (size_t b = 0; b < 8; ++b) n = (n << 8) | (b < sF.size() ? static_cast<uint8_t>(sF[b]) : 0);
            return n;
        };
        auto avant = [&](const SOrdre& a, const SOrdre& b) {
            if (a.nTete != b.nTete) return a.nTete < b.nTete;
            const int n = forme(a.i).compare(forme(b.i));
            return n != 0 ? n < 0 : a.i < b.i;
        };
        // A key of few distinct forms (a name repeated over many records):
        // its distinct forms sorted, then the records dealt out by their
        // form's rank, in arrival order within each (many equal forms
        // compared whole would cost most of the load).
        std::unordered_map<std::string_view, uint32_t> mapDistinctes;
        std::vector<uint32_t> tabRangForme(tabOrdre.size());
        const size_t nMaxDistinctes = tabOrdre.size() / 8;
        // (Never for a unique key: its forms are all distinct or it fails.)
        bool bGroupe = !d.bUnique && tabOrdre.size() >= 1024;
        for (uint32_t i = 0; bGroupe && i < tabOrdre.size(); ++i) {
            auto [it, bNouvelle] = mapDistinctes.try_emplace(forme(i), static_cast<uint32_t>(mapDistinctes.size()));
            tabRangForme[i] = it->second;
            if (bNouvelle && mapDistinctes.size() > nMaxDistinctes) bGroupe = false;
        }
        if (bGroupe) {
            // The distinct forms in key order, their ranks, then a counting
            // sort of the records.
            std::vector<SOrdre> tabDistinctes;
            tabDistinctes.reserve(mapDistinctes.size());
            for (const auto& [sF, nId] : mapDistinctes) tabDistinctes.push_back({tete(sF), nId});
            std::vector<std::string_view> tabFormeDe(mapDistinctes.size());
            for (const auto& [sF, nId] : mapDistinctes) tabFormeDe[nId] = sF;
            std::sort(tabDistinctes.begin(), tabDistinctes.end(), [&](const SOrdre& a, const SOrdre& b) {
                if (a.nTete != b.nTete) return a.nTete < b.nTete;
                return tabFormeDe[a.i] < tabFormeDe[b.i];
            });
            std::vector<uint32_t> tabRang(tabDistinctes.size()), tabDebut(tabDistinctes.size() + 1, 0);
            for (uint32_t r = 0; r < tabDistinctes.size(); ++r) tabRang[tabDistinctes[r].i] = r;
            for (uint32_t i = 0; i < tabOrdre.size(); ++i) ++tabDebut[tabRang[tabRangForme[i]] + 1];
            for (size_t r = 1; r < tabDebut.size(); ++r) tabDebut[r] += tabDebut[r - 1];
            for (uint32_t i = 0; i < tabOrdre.size(); ++i) {
                const uint32_t r = tabRang[tabRangForme[i]];
                tabOrdre[tabDebut[r]++] = {0, i};
            }
        } else {
            for (uint32_t i = 0; i < tabOrdre.size(); ++i) tabOrdre[i] = {tete(forme(i)), i};
            std::sort(tabOrdre.begin(), tabOrdre.end(), avant);
        }
        MDB_cursor* pc = pCurseur(m_pBase->dbiCle(nTable, static_cast<int>(c)));
        if (!pc) return bEchec("cannot write the record: ", EINVAL);
        uint64_t nNouvelles = 0;
        std::string_view sPrecedente;
        bool bFin = true;  // every form so far put at the end of the key
        const STable& t = m_pBase->Schema().tabTables[nTable];
        for (size_t j = 0; j < tabOrdre.size(); ++j) {
            const std::string_view sForme = forme(tabOrdre[j].i);
            const std::string sNum = sNumero(d.tabNumeros[tabOrdre[j].i]);
            MDB_val k{sForme.size(), const_cast<char*>(sForme.data())}, v{8, const_cast<char*>(sNum.data())};
            const bool bMeme = j > 0 && sForme == sPrecedente;
            if (bMeme && d.bUnique) {
                // The keys are half written: the transaction is given up
                // whole (a later bValide commits nothing).
                m_sErreur = "duplicate value on unique key " + sNom(t.tabCles[c].sNom) + " of table " + sNom(t.sNom) +
                            " (record " + std::to_string(d.tabNumeros[tabOrdre[j].i]) + ")";
                Abandonne(m_sErreur);
                return false;
            }
            int rc = MDB_KEYEXIST;
            if (bFin) rc = mdb_cursor_put(pc, &k, &v, bMeme ? MDB_APPENDDUP : MDB_APPEND);
            if (rc == MDB_KEYEXIST) {
                // Not after the last entry after all: put in place.
                bFin = false;
                size_t n = 0;
                rc = mdb_cursor_put(pc, &k, &v, 0);
                if (rc == 0) rc = mdb_cursor_count(pc, &n);
                if (rc == 0 && n == 1) ++nNouvelles;
            } else if (rc == 0 && !bMeme) {
                ++nNouvelles;
            }
            if (rc != 0) return bEchec("cannot write the record: ", rc);
            sPrecedente = sForme;
        }
        const std::string& s = cles.tabDistincts[c];
        EcritCompteur(s, nCompteur(s) + nNouvelles);
        // A unique key's greatest form is no longer known.
        if (d.bUnique && c < cles.tabDerniereConnue.size()) cles.tabDerniereConnue[c] = 0;
    }
    return true;
}

namespace {
// The catalogue's order (LMDB's default one): bytes compared, then the
// shorter first.
int nCompareCatalogue(const MDB_val& a, const MDB_val& b) {
    const int n = std::memcmp(a.mv_data, b.mv_data, std::min(a.mv_size, b.mv_size));
    return n != 0 ? n : a.mv_size < b.mv_size ? -1 : a.mv_size > b.mv_size ? 1 : 0;
}
}  // namespace

int CEcriture::nEstampille(int nTable, uint64_t nNum) {
    if (m_bSansEstampille) return 0;
    if (m_tabEstampilles.empty()) m_tabEstampilles.reserve(1024);
    m_tabEstampilles.push_back({nNum, nTable, static_cast<int32_t>(::time(nullptr))});
    // A statement over millions of records writes its entries in parts.
    return m_tabEstampilles.size() < (size_t{1} << 20) ? 0 : nEcritEstampilles();
}

int CEcriture::nEcritEstampilles() {
    const size_t n = m_tabEstampilles.size();
    if (n == 0) return 0;
    // The catalogue's order of the entries' keys: by table (one prefix),
    // then the number's decimal digits as bytes, a shorter text first. The
    // digits padded with zeros to 20 compare as those bytes do, their count
    // telling a text from its own prefix; the note's place keeps a record's
    // writes in turn.
    static constexpr auto nPuissance = [] {
        std::array<uint64_t, 20> tab{};
        tab[0] = 1;
        for (size_t i = 1; i < tab.size(); ++i) tab[i] = tab[i - 1] * 10;
        return tab;
    }();
    std::vector<unsigned __int128>& tabOrdre = m_tabOrdreEstampilles;
    tabOrdre.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const SEstampille& e = m_tabEstampilles[i];
        unsigned nChiffres = 1;
        while (nChiffres < 20 && e.nNum >= nPuissance[nChiffres]) ++nChiffres;
        // Below 10^20, 2^67.
        const unsigned __int128 nCadre = static_cast<unsigned __int128>(e.nNum) * nPuissance[20 - nChiffres];
        tabOrdre[i] = (static_cast<unsigned __int128>(static_cast<uint32_t>(e.nTable)) << 104) | (nCadre << 37) |
                      (static_cast<unsigned __int128>(nChiffres) << 32) | static_cast<uint32_t>(i);
    }
    // Records written in rising numbers give a few runs already in that
    // order (one per count of digits), merged; any other order is sorted.
    std::vector<size_t> tabSuites{0};
    for (size_t i = 1; i < n && tabSuites.size() <= 32; ++i)
        if (tabOrdre[i] < tabOrdre[i - 1]) tabSuites.push_back(i);
    if (tabSuites.size() > 32) {
        std::sort(tabOrdre.begin(), tabOrdre.end());
    } else {
        tabSuites.push_back(n);
        while (tabSuites.size() > 2) {
            // Runs merged two by two, the boundaries of the merged ones kept.
            size_t r = 0, i = 0;
            for (; i + 2 < tabSuites.size(); i += 2) {
                std::inplace_merge(tabOrdre.begin() + static_cast<ptrdiff_t>(tabSuites[i]),
                                   tabOrdre.begin() + static_cast<ptrdiff_t>(tabSuites[i + 1]),
                                   tabOrdre.begin() + static_cast<ptrdiff_t>(tabSuites[i + 2]));
                tabSuites[r++] = tabSuites[i];
            }
            for (; i < tabSuites.size(); ++i) tabSuites[r++] = tabSuites[i];
            tabSuites.resize(r);
        }
    }
    if (!bPlace(n, 0)) return EINVAL;
    MDB_cursor* pc = pCurseur(m_pBase->dbiCatalogue());
    if (!pc) return EINVAL;
    // While the cursor stands at or before the previous key of the same
    // table, the next entry is stepped to (the entries of the records
    // written are mostly next to each other) rather than sought.
    bool bApres = false;
    bool bPasReussi = true;
    int nTableCle = -1;
    size_t nPrefixe = 0;
    // The key: the table's prefix, then the digits written in place.
    std::string& sCle = m_sCleEstampille;
    for (size_t j = 0; j < n;) {
        const SEstampille& e = m_tabEstampilles[static_cast<uint32_t>(tabOrdre[j])];
        if (e.nTable != nTableCle) {
            SClesTable& cles = ClesTable(e.nTable);
            if (cles.sEstampille.empty()) cles.sEstampille = "rpl:" + sNom(m_pBase->Schema().tabTables[e.nTable].sNom) + ":e:";
            sCle.assign(cles.sEstampille);
            nPrefixe = sCle.size();
            sCle.resize(nPrefixe + 20);
            nTableCle = e.nTable;
            bApres = false;
        }
        char* const pChiffres = sCle.data() + nPrefixe;
        MDB_val k{static_cast<size_t>(std::to_chars(pChiffres, pChiffres + 20, e.nNum).ptr - sCle.data()), sCle.data()},
            kc, vc;
        int nTrouvee = -1;  // 1 the entry is there (vc), 0 it is not, -1 not known yet
        // Up to four steps while stepping reaches the entries, one once it
        // did not (the records written are spread among others: the search
        // from the cursor's page is then the shorter way).
        const int nPasMax = bPasReussi ? 4 : 1;
        bPasReussi = false;
        for (int nPas = 0; bApres && nTrouvee < 0 && nPas < nPasMax; ++nPas) {
            const int rc = mdb_cursor_get(pc, &kc, &vc, MDB_NEXT);
            if (rc != 0 && rc != MDB_NOTFOUND) return rc;
            const int nCmp = rc == 0 ? nCompareCatalogue(kc, k) : 1;
            if (nCmp >= 0) {
                nTrouvee = nCmp == 0;
                bPasReussi = true;
            }
        }
        if (nTrouvee < 0) {
            kc = k;
            const int rc = mdb_cursor_get(pc, &kc, &vc, MDB_SET_KEY);
            if (rc != 0 && rc != MDB_NOTFOUND) return rc;
            nTrouvee = rc == 0;
        }
        const bool bSurPlace = nTrouvee == 1 && vc.mv_size == 8;
        // One above the record's last stamp when that is of the write's
        // second or later (as a data file's write does): each change of a
        // record is seen.
        int32_t nDate = bSurPlace ? static_cast<int32_t>(static_cast<uint32_t>(nNumero(vc.mv_data))) : 0;
        const uint64_t nNum = e.nNum;
        for (; j < n && m_tabEstampilles[static_cast<uint32_t>(tabOrdre[j])].nNum == nNum &&
               m_tabEstampilles[static_cast<uint32_t>(tabOrdre[j])].nTable == nTableCle;
             ++j) {
            const int32_t nEcrite = m_tabEstampilles[static_cast<uint32_t>(tabOrdre[j])].nDate;
            nDate = nDate >= nEcrite && nDate < INT32_MAX ? nDate + 1 : nEcrite;
        }
        // State 1 and the date, as every counter is stored (big-endian).
        const uint64_t nEntree = (uint64_t{1} << 32) | static_cast<uint32_t>(nDate);
        uint8_t tabEntree[8];
        for (int i = 0; i < 8; ++i) tabEntree[i] = static_cast<uint8_t>(nEntree >> (8 * (7 - i)));
        MDB_val v{8, tabEntree};
        const int rc = mdb_cursor_put(pc, &k, &v, bSurPlace ? MDB_CURRENT : 0);
        if (rc != 0) return rc;
        bApres = true;
    }
    m_tabEstampilles.clear();
    return 0;
}

bool CEcriture::bFinChargements() {
    for (auto& [n, cles] : m_mapClesTables)
        if (cles.bChargement && !bFinChargement(n)) return false;
    return true;
}

uint64_t CEcriture::nCompteur(const std::string& sCle) {
    auto it = m_mapCompteurs.find(sCle);
    if (it != m_mapCompteurs.end()) return it->second.n;
    uint64_t n = CBase::nCompteur(m_pTxn, m_pBase->dbiCatalogue(), sCle);
    m_mapCompteurs.emplace(sCle, SCompteur{n, false});
    return n;
}

int CEcriture::nEcritCompteurs() {
    int rc = m_pTxn ? nEcritEstampilles() : 0;
    if (rc == 0 && m_pTxn && m_bDirecte) {
        size_t nModifies = 0;
        for (const auto& [sCle, cpt] : m_mapCompteurs) nModifies += cpt.bModifie;
        if (nModifies && !bPlace(nModifies, 0)) rc = EINVAL;
    }
    for (auto it = m_mapCompteurs.begin(); rc == 0 && m_pTxn && it != m_mapCompteurs.end(); ++it)
        if (it->second.bModifie) rc = CBase::nEcritCompteur(m_pTxn, m_pBase->dbiCatalogue(), it->first, it->second.n);
    m_mapCompteurs.clear();
    for (auto& [n, cles] : m_mapClesTables) {
        cles.pSuivant = cles.pNombre = nullptr;
        cles.tabPDistincts.assign(cles.tabPDistincts.size(), nullptr);
    }
    return rc;
}

CEcriture::SCompteur& CEcriture::Compteur(SCompteur*& pp, const std::string& sCle) {
    if (!pp) {
        nCompteur(sCle);
        pp = &m_mapCompteurs.find(sCle)->second;
    }
    return *pp;
}

CEcriture::SClesTable& CEcriture::ClesRubriques(int nTable) {
    SClesTable& cles = ClesTable(nTable);
    const STable& t = m_pBase->Schema().tabTables[nTable];
    if (cles.tabGenres.size() != t.tabRubriques.size()) {
        cles.tabGenres.clear();
        for (const SRubrique& r : t.tabRubriques) cles.tabGenres.push_back(eGenreType(r.nType));
    }
    return cles;
}

CEcriture::SClesTable& CEcriture::ClesTable(int nTable) {
    if (nTable == m_nDerniereTable && m_pDerniereTable) return *m_pDerniereTable;
    auto it = m_mapClesTables.find(nTable);
    if (it != m_mapClesTables.end()) {
        m_nDerniereTable = nTable;
        m_pDerniereTable = &it->second;
        return it->second;
    }
    SClesTable cles;
    cles.sSuivant = m_pBase->sCompteurSuivant(nTable);
    cles.sNombre = m_pBase->sCompteurNombre(nTable);
    for (size_t c = 0; c < m_pBase->Schema().tabTables[nTable].tabCles.size(); ++c)
        cles.tabDistincts.push_back(m_pBase->sCompteurDistincts(nTable, static_cast<int>(c)));
    cles.tabEnFin.assign(cles.tabDistincts.size(), 1);
    cles.tabDerniere.resize(cles.tabDistincts.size());
    cles.tabDerniereConnue.assign(cles.tabDistincts.size(), 0);
    const STable& t = m_pBase->Schema().tabTables[nTable];
    for (const SCle& cle : t.tabCles) cles.tabComposantes.push_back(t.Composantes(cle));
    cles.tabPDistincts.assign(cles.tabDistincts.size(), nullptr);
    SClesTable& r = m_mapClesTables.emplace(nTable, std::move(cles)).first->second;
    m_nDerniereTable = nTable;
    m_pDerniereTable = &r;
    return r;
}

bool CEcriture::bFormeEnregistrement(int nTable, size_t c, std::span<const SValeur> tabValeurs, std::string* psForme) {
    const SCle& cle = m_pBase->Schema().tabTables[nTable].tabCles[c];
    const std::vector<SComposanteCle>& tabComp = ClesTable(nTable).tabComposantes[c];
    psForme->clear();
    for (size_t k = 0; k < cle.tabRubriques.size(); ++k)
        if (!bAjouteForme(*psForme, tabComp[k], tabValeurs[cle.tabRubriques[k]])) return false;
    // LMDB keeps keys of at most 511 bytes: a longer form is refused here,
    // so what is stored can always be read again.
    return psForme->size() <= TAILLE_MAX_FORME_CLE;
}

std::string CEcriture::sErreurForme(int nTable, size_t c, std::span<const SValeur> tabValeurs) {
    const SCle& cle = m_pBase->Schema().tabTables[nTable].tabCles[c];
    const std::vector<SComposanteCle>& tabComp = ClesTable(nTable).tabComposantes[c];
    std::string sForme;
    for (size_t k = 0; k < cle.tabRubriques.size(); ++k)
        if (!bAjouteForme(sForme, tabComp[k], tabValeurs[cle.tabRubriques[k]]))
            return "value has no key form for key " + sNom(cle.sNom);
    return "value too long for key " + sNom(cle.sNom) + " (its form passes the 511-byte key limit)";
}

MDB_txn* CEcriture::pTxn() {
    // The caller may put anything through it: room for a few dozen puts.
    if (!m_pTxn || !bFinChargements() || !bPlace(64, 0)) return nullptr;
    // The caller may change any sub-database: no cursor, nor greatest form,
    // outlives that (the noted stamps are written first, through theirs).
    const int rcEstampilles = nEcritEstampilles();
    if (rcEstampilles != 0) {
        bEchec("cannot write the record's replication entry: ", rcEstampilles);
        return nullptr;
    }
    FermeCurseurs();
    // Nor the items' kinds, should the caller change a table's items.
    for (auto& [n, cles] : m_mapClesTables) {
        cles.tabDerniereConnue.assign(cles.tabDerniereConnue.size(), 0);
        cles.tabGenres.clear();
    }
    int rc = nEcritCompteurs();
    if (rc != 0) {
        bEchec("cannot write the catalogue: ", rc);
        return nullptr;
    }
    return m_pTxn;
}

bool CEcriture::bValide() {
    if (!m_pTxn || !bFinChargements()) return false;
    int rc = nEcritCompteurs();
    if (rc != 0) return bEchec("cannot write the catalogue: ", rc);
    // A direct write's puts are the group's already.
    if (m_bDirecte)
        FermeCurseurs();
    else if (m_bImbriquee || !CBase::bGroupeOuvert())
        rc = mdb_txn_commit(m_pTxn);
    else
        rc = m_pBase->nValideDansGroupe(m_pTxn);
    m_pTxn = nullptr;
    FinTransaction();
    if (m_bImbriquee) {
        std::lock_guard<std::mutex> verrou(m_pBase->m_mutexTransaction);
        ++m_pBase->m_transaction.nEcritures;
    }
    if (m_fdVerrou >= 0) {
        m_pBase->RendVerrouEcriture(m_fdVerrou);
        m_fdVerrou = -1;
    }
    if (rc != 0) {
        m_sErreur = std::string("cannot commit: ") + mdb_strerror(rc);
        return false;
    }
    // In a group by operation, a write made outside any operation is one of
    // its own: nothing is held between two operations.
    if (m_bImbriquee && CBase::bHorsOperation() && m_pBase->pTxnGroupe() && !m_pBase->bValideGroupe(&m_sErreur))
        return false;
    return true;
}

}  // namespace kvdb
