// The transactions module's search and rollback of interrupted transactions
// over an operation log built from the input, on the engine stand-in, in a
// folder of its own: every 28-byte group of the input is one log record
// (type, transaction, record number, saved value, flags, names, paths and
// GUID chosen by its bytes). Nobody holds the records, so every start record
// is an interrupted transaction. The module may fail, never crash, and
// touches nothing outside the folder (paths are made of one safe file name
// in it). The bytes past the last whole record, when there are fewer than
// 41 records, are the saved values of CLIENT's value file. The folder is on
// /dev/shm when the machine has it.
//
// What an input costs beyond the module's own work is kept small: the
// folder's data files and database are made once; each input starts from a
// copy of the files' bytes and from the database's content put back
// through the engine, which keeps its environment open from one input to
// the next; the input's records are written in one transaction; the
// harness holds the database while the module works (the module's
// contexts find it open).
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "host/db/BaseDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/DescriptionFichierDB.h"
#include "host/db/FichierDB.h"
#include "host/db/UtilitairesTransactionDB.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"
#include "host/tests/partage/MoteurDB.h"
#include "transactions/transaction/FichierBase.h"
#include "transactions/transaction/Transaction.h"

namespace fs = std::filesystem;

namespace {

void Verifie(bool b) {
    if (!b) abort();
}

kvdb::STable Table(std::initializer_list<std::tuple<const wchar_t*, int, uint32_t, bool>> rubriques) {
    kvdb::STable t;
    for (const auto& [psz, nType, nTaille, bCle] : rubriques) {
        kvdb::SRubrique r;
        r.sNom = psz;
        r.nType = nType;
        r.nTaille = nTaille;
        t.tabRubriques.push_back(r);
        if (bCle) {
            kvdb::SCle c;
            c.sNom = psz;
            c.tabRubriques = {static_cast<int>(t.tabRubriques.size()) - 1};
            c.tabDescendant = {false};
            t.tabCles.push_back(c);
        }
    }
    return t;
}

// The log as the module describes it to the stand-in.
const kvdb::STable& TableJournal() {
    // In the module's layout (its 4-byte integers and 8-byte record
    // numbers), or it refuses to open the log as a file whose items differ.
    static const kvdb::STable t = Table({{L"IDOperationNQ", 24, 0, false},
                                         {L"IDTransaction", 5, 0, true},
                                         {L"TypeOperation", 5, 0, true},
                                         {L"NomFichier", 2, 256, false},
                                         {L"NomPhysiqueComplet", 2, 256, false},
                                         {L"GUID", 2, 16, false},
                                         {L"NumEnr", 25, 0, false},
                                         {L"IDEnregSauve", 25, 0, false},
                                         {L"bEffectuee", 37, 0, false},
                                         {L"HPOSTE", 2, 16, false},
                                         {L"Imbrique", 37, 0, false}});
    return t;
}

const kvdb::STable& TableClient() {
    static const kvdb::STable t = Table({{L"Nom", 2, 40, false}, {L"Age", 4, 0, false}});
    return t;
}

// A file name in the folder from one byte: the data files, a missing one,
// or a name of safe characters.
std::wstring sNomFichier(uint8_t by, const uint8_t* p) {
    switch (by % 5) {
        case 0: return L"client.fic";
        case 1: return L"autre.fic";
        case 2: return L"absent.fic";
        case 3: return L"client";
        default: {
            static const char szSurs[] = "abcdefghijklmnopqrstuvwxyz0123456789_.";
            std::wstring s;
            for (int i = 0; i < 6; ++i) s += static_cast<wchar_t>(szSurs[p[i] % (sizeof szSurs - 1)]);
            return s == L"." || s == L".." ? L"x" : s;
        }
    }
}

// The folder every input starts from, made once and kept as bytes and as
// the database's content: CLIENT (two records) and AUTRE (one), an empty
// log and CLIENT's empty value file, with the engine's database beside
// them. Each input puts it back into a folder emptied of what the last one
// left, and adds its own records: its record numbers start at 1, as in a
// database made for it, without making the files, their tables and the
// database again at every input, which cost most of an input's time and was
// none of the module's work.
// The content of the engine's database, as LMDB holds it: every named
// sub-database (the catalogue, each table's records, keys and memos) with
// its flags and its entries in order.
struct SSousBase {
    std::string sNom;
    unsigned nFlags = 0;
    std::vector<std::pair<std::string, std::string>> tabEntrees;
};

struct SFixture {
    std::string sDossier;
    std::wstring wDossier;
    std::string sEnv;                                             // the database's folder
    std::vector<std::pair<std::string, std::string>> tabModele;  // path in the folder, bytes
    std::set<std::string> setNoms;                                // the paths of tabModele
    std::vector<SSousBase> tabBase;                               // in name order
    std::wstring sTableValeurs, sTableJournal;
    std::string sSchema;  // the catalogue's schema text
    const SSousBase* pCatalogue = nullptr;  // in tabBase
};

constexpr const wchar_t* kpszJournal = L"$$_TRS_OPERATION_$$";
constexpr const wchar_t* kpszValeurs = L"CLIENT_$$_TRSVAL";
// CLIENT's value file is named and laid out as the module does (the
// source's items; the physical name followed by "_$$_TRSVAL", extension
// TRX, beside it, in lower case as the engine stand-in makes names).
constexpr const char* kpszFichierValeurs = "client_$$_trsval.trx";

// The data files of an input, declared in the harness's context.
void Declare(kvdb::CContexteDB& c, const std::string& sDossier) {
    Verifie(c.bDeclareFichierDonnees(L"CLIENT", sDossier + "/client.fic", TableClient()));
    Verifie(c.bDeclareFichierDonnees(L"AUTRE", sDossier + "/autre.fic", TableClient()));
    Verifie(c.bDeclareFichierDonnees(kpszJournal, sDossier + "/journal.trs", TableJournal()));
    Verifie(c.bDeclareFichierDonnees(kpszValeurs, sDossier + "/" + kpszFichierValeurs, TableClient()));
}

// LMDB's lock files: the engine sets them up again at each opening of the
// database, whatever they hold, and keeps them while it keeps the
// environment open, so they are left as the last input left them rather
// than written back.
bool bFichierVerrou(const std::string& sChemin) {
    return sChemin == ".kvdb/lock.mdb" || sChemin == ".kvdb/ecriture.lck";
}

// The database's data file: written back as bytes only while no environment
// of the folder is open (LMDB alone writes it under an open one).
constexpr const char* kpszDonnees = ".kvdb/data.mdb";

std::string sOctets(const MDB_val& v) { return {static_cast<const char*>(v.mv_data), v.mv_size}; }
bool bEgal(const MDB_val& v, const std::string& s) {
    return v.mv_size == s.size() && std::memcmp(v.mv_data, s.data(), s.size()) == 0;
}

// The names of the named sub-databases, in order (the main one's keys).
std::vector<std::string> tabNomsSousBases(MDB_txn* pTxn) {
    std::vector<std::string> tab;
    MDB_dbi dbi = 0;
    MDB_cursor* pc = nullptr;
    Verifie(mdb_dbi_open(pTxn, nullptr, 0, &dbi) == 0 && mdb_cursor_open(pTxn, dbi, &pc) == 0);
    MDB_val k, v;
    for (int rc = mdb_cursor_get(pc, &k, &v, MDB_FIRST); rc == 0; rc = mdb_cursor_get(pc, &k, &v, MDB_NEXT))
        tab.push_back(sOctets(k));
    mdb_cursor_close(pc);
    return tab;
}

std::vector<SSousBase> tabContenu(MDB_txn* pTxn) {
    std::vector<SSousBase> tab;
    for (std::string& sNom : tabNomsSousBases(pTxn)) {
        SSousBase sb;
        sb.sNom = std::move(sNom);
        MDB_dbi dbi = 0;
        MDB_cursor* pc = nullptr;
        Verifie(mdb_dbi_open(pTxn, sb.sNom.c_str(), 0, &dbi) == 0 && mdb_dbi_flags(pTxn, dbi, &sb.nFlags) == 0 &&
                mdb_cursor_open(pTxn, dbi, &pc) == 0);
        MDB_val k, v;
        for (int rc = mdb_cursor_get(pc, &k, &v, MDB_FIRST); rc == 0; rc = mdb_cursor_get(pc, &k, &v, MDB_NEXT))
            sb.tabEntrees.emplace_back(sOctets(k), sOctets(v));
        mdb_cursor_close(pc);
        tab.push_back(std::move(sb));
    }
    return tab;
}

// Whether a sub-database holds exactly the entries given, in their order.
bool bMemeContenu(MDB_txn* pTxn, MDB_dbi dbi, const SSousBase& sb) {
    MDB_cursor* pc = nullptr;
    if (mdb_cursor_open(pTxn, dbi, &pc) != 0) return false;
    MDB_val k, v;
    size_t i = 0;
    int rc = mdb_cursor_get(pc, &k, &v, MDB_FIRST);
    for (; rc == 0 && i < sb.tabEntrees.size(); rc = mdb_cursor_get(pc, &k, &v, MDB_NEXT), ++i)
        if (!bEgal(k, sb.tabEntrees[i].first) || !bEgal(v, sb.tabEntrees[i].second)) break;
    mdb_cursor_close(pc);
    return rc == MDB_NOTFOUND && i == sb.tabEntrees.size();
}

// Whether the entries of a sub-database whose keys begin with a prefix are
// exactly those of the fixture's sub-database sb.
bool bMemesEntrees(MDB_txn* pTxn, MDB_dbi dbi, const SSousBase& sb, const std::string& sPrefixe) {
    auto bPrefixe = [&](const char* p, size_t n) { return n >= sPrefixe.size() && std::memcmp(p, sPrefixe.data(), sPrefixe.size()) == 0; };
    auto it = sb.tabEntrees.begin();
    while (it != sb.tabEntrees.end() && !bPrefixe(it->first.data(), it->first.size())) ++it;
    MDB_cursor* pc = nullptr;
    if (mdb_cursor_open(pTxn, dbi, &pc) != 0) return false;
    MDB_val k{sPrefixe.size(), const_cast<char*>(sPrefixe.data())}, v;
    bool bMeme = true;
    for (int rc = mdb_cursor_get(pc, &k, &v, MDB_SET_RANGE);
         bMeme && rc == 0 && bPrefixe(static_cast<const char*>(k.mv_data), k.mv_size);
         rc = mdb_cursor_get(pc, &k, &v, MDB_NEXT), ++it)
        bMeme = it != sb.tabEntrees.end() && bPrefixe(it->first.data(), it->first.size()) && bEgal(k, it->first) &&
                bEgal(v, it->second);
    mdb_cursor_close(pc);
    return bMeme && (it == sb.tabEntrees.end() || !bPrefixe(it->first.data(), it->first.size()));
}

// The database's content put back as the fixture made it, in one write
// transaction of the engine over the environment it kept open: the
// sub-databases the last input added dropped, each one it changed emptied
// and filled again (made again with its flags when it was dropped), the
// others left as they are; then every sub-database is read again against
// the fixture's, so that the input starts from the very catalogue,
// counters, generations and records a fresh start has. False when the
// engine refuses (the caller puts the files back instead). *ppBase: the
// base opened for it, kept for the input when it was opened over the
// fixture's own tables (the same schema text and table generations: it
// then holds the tables and sub-database handles a fresh opening holds),
// else left null (the input opens the base again over what was put back).
bool bRemetBase(const SFixture& f, std::shared_ptr<kvdb::CBase>* ppBase) {
    std::string sErr;
    std::shared_ptr<kvdb::CBase> pBase = kvdb::CBase::Ouvre(f.sEnv, &sErr);
    if (!pBase) return false;
    kvdb::CEcriture e(pBase, nullptr, false);
    MDB_txn* pTxn = e.pTxn();
    if (!pTxn) return false;
    bool bMemesTables = false;
    {
        MDB_val k{6, const_cast<char*>("schema")}, v;
        bMemesTables = mdb_get(pTxn, pBase->dbiCatalogue(), &k, &v) == 0 && bEgal(v, f.sSchema) &&
                       bMemesEntrees(pTxn, pBase->dbiCatalogue(), *f.pCatalogue, "g:");
    }
    auto itFixture = f.tabBase.begin();
    for (const std::string& sNom : tabNomsSousBases(pTxn)) {
        while (itFixture != f.tabBase.end() && itFixture->sNom < sNom) ++itFixture;
        if (itFixture != f.tabBase.end() && itFixture->sNom == sNom) continue;
        MDB_dbi dbi = 0;
        if (mdb_dbi_open(pTxn, sNom.c_str(), 0, &dbi) != 0 || mdb_drop(pTxn, dbi, 1) != 0) return false;
    }
    for (const SSousBase& sb : f.tabBase) {
        MDB_dbi dbi = 0;
        int rc = mdb_dbi_open(pTxn, sb.sNom.c_str(), sb.nFlags | MDB_CREATE, &dbi);
        if (rc == MDB_INCOMPATIBLE) {
            // Made again by the input with other flags.
            if (mdb_dbi_open(pTxn, sb.sNom.c_str(), 0, &dbi) != 0 || mdb_drop(pTxn, dbi, 1) != 0) return false;
            rc = mdb_dbi_open(pTxn, sb.sNom.c_str(), sb.nFlags | MDB_CREATE, &dbi);
        }
        if (rc != 0) return false;
        if (bMemeContenu(pTxn, dbi, sb)) continue;
        if (mdb_drop(pTxn, dbi, 0) != 0) return false;
        for (const auto& [sCle, sValeur] : sb.tabEntrees) {
            MDB_val k{sCle.size(), const_cast<char*>(sCle.data())}, v{sValeur.size(), const_cast<char*>(sValeur.data())};
            if (mdb_put(pTxn, dbi, &k, &v, 0) != 0) return false;
        }
        Verifie(bMemeContenu(pTxn, dbi, sb));
    }
    std::vector<std::string> tabNoms = tabNomsSousBases(pTxn);
    Verifie(tabNoms.size() == f.tabBase.size());
    for (size_t i = 0; i < tabNoms.size(); ++i) Verifie(tabNoms[i] == f.tabBase[i].sNom);
    if (!e.bValide()) return false;
    if (bMemesTables) *ppBase = std::move(pBase);
    return true;
}

void RemetDossier(const SFixture& f, bool bValeurs, std::shared_ptr<kvdb::CBase>* ppBase);
void EcritEnregistrements(const SFixture& f, const std::shared_ptr<kvdb::CBase>& pBase, const uint8_t* pData,
                          size_t nTaille, bool bParContexte);

// The database's content once a sample input's records are written, from
// the fixture's state; the replication entries' dates (the time of the
// write) left out.
std::vector<SSousBase> tabApresEcriture(const SFixture& f, bool bParContexte) {
    // Two log records (one with a path and a GUID, one naming AUTRE
    // without a path) and two saved values.
    std::vector<uint8_t> tabEchantillon(58, 0);
    const uint8_t abyPremier[] = {1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 7, 1, 2, 5, 6, 5, 1, 3, 0};
    std::memcpy(tabEchantillon.data(), abyPremier, 28);
    tabEchantillon[28] = 2;
    tabEchantillon[28 + 5] = 2;
    tabEchantillon[28 + 16] = 1;
    tabEchantillon[56] = 7;
    tabEchantillon[57] = 200;
    std::shared_ptr<kvdb::CBase> pBase;
    RemetDossier(f, true, &pBase);
    std::string sErr;
    if (!pBase) pBase = kvdb::CBase::Ouvre(f.sEnv, &sErr);
    Verifie(pBase != nullptr);
    EcritEnregistrements(f, pBase, tabEchantillon.data(), tabEchantillon.size(), bParContexte);
    MDB_txn* pTxn = pBase->pPrendLecture();
    Verifie(pTxn != nullptr);
    std::vector<SSousBase> tab = tabContenu(pTxn);
    pBase->RendLecture(pTxn);
    for (SSousBase& sb : tab)
        for (auto& [sCle, sValeur] : sb.tabEntrees)
            if (sCle.rfind("rpl:", 0) == 0 && sCle.find(":e:") != std::string::npos && sValeur.size() == 8)
                sValeur.resize(4);  // the state, without the date
    return tab;
}

// The input's records are written straight into their tables: they must
// leave the database as the data files' own adds through a context do
// (the same records, keys, counters, automatic identifiers and replication
// states), or the module would be fuzzed over a database no engine makes.
void VerifieEcritureDirecte(const SFixture& f) {
    const std::vector<SSousBase> tabContexte = tabApresEcriture(f, true);
    const std::vector<SSousBase> tabDirecte = tabApresEcriture(f, false);
    Verifie(tabContexte.size() == tabDirecte.size());
    for (size_t i = 0; i < tabContexte.size(); ++i)
        Verifie(tabContexte[i].sNom == tabDirecte[i].sNom && tabContexte[i].nFlags == tabDirecte[i].nFlags &&
                tabContexte[i].tabEntrees == tabDirecte[i].tabEntrees);
}

SFixture& Fixture() {
    static SFixture* s_p = [] {
        kvhosttest::InstalleMoteurDB();
        CFichierBase::s_nAttenteLockMs = 1;
        auto* p = new SFixture;
        // In memory where the machine has a tmpfs.
        char szMemoire[] = "/dev/shm/kvfuzztrsXXXXXX", szDisque[] = "/tmp/kvfuzztrsXXXXXX";
        const char* psz = ::mkdtemp(szMemoire);
        if (!psz) psz = ::mkdtemp(szDisque);
        Verifie(psz != nullptr);
        p->sDossier = psz;
        p->wDossier.assign(p->sDossier.begin(), p->sDossier.end());
        p->sEnv = p->sDossier + "/.kvdb";
        {
            kvdb::CContexteDB c(nullptr);
            Declare(c, p->sDossier);
            for (const wchar_t* pszNom : {L"CLIENT", L"AUTRE", kpszJournal, kpszValeurs})
                Verifie(c.vbHCreation(pszNom, L"", 0));
            for (int i = 0; i < 3; ++i) {
                auto& tab = *c.ptabBuffer(i == 2 ? L"AUTRE" : L"CLIENT");
                tab[0] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"Nom");
                tab[1] = kvdb::SValeur::Entier(i);
                Verifie(c.vbHAjoute(i == 2 ? L"AUTRE" : L"CLIENT", 0x400));
            }
        }
        // The context gone, the database is closed: its files are whole.
        for (const auto& e : fs::recursive_directory_iterator(p->sDossier)) {
            if (!e.is_regular_file()) continue;
            const std::string sRelatif = fs::relative(e.path(), p->sDossier).string();
            if (bFichierVerrou(sRelatif)) continue;
            p->setNoms.insert(sRelatif);
            std::ifstream in(e.path(), std::ios::binary);
            p->tabModele.emplace_back(sRelatif, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        {
            std::string sErr;
            std::shared_ptr<kvdb::CBase> pBase = kvdb::CBase::Ouvre(p->sEnv, &sErr);
            Verifie(pBase != nullptr);
            MDB_txn* pTxn = pBase->pPrendLecture();
            Verifie(pTxn != nullptr);
            p->tabBase = tabContenu(pTxn);
            MDB_val k{6, const_cast<char*>("schema")}, v;
            Verifie(mdb_get(pTxn, pBase->dbiCatalogue(), &k, &v) == 0);
            p->sSchema = sOctets(v);
            for (const SSousBase& sb : p->tabBase)
                if (sb.sNom == "catalogue") p->pCatalogue = &sb;
            Verifie(p->pCatalogue != nullptr);
            pBase->RendLecture(pTxn);
            for (auto [psz, ps] : {std::pair{kpszFichierValeurs, &p->sTableValeurs}, std::pair{"journal.trs", &p->sTableJournal}}) {
                auto pf = kvdb::CFichierDB::Ouvre(p->sDossier + "/" + psz, &sErr);
                Verifie(pf != nullptr);
                *ps = pf->Table().sNom;
            }
        }
        // From now on the engine keeps the database's environment open
        // when the last context lets it go, for the next input's opening.
        kvdb::CBase::SetGardeEnvironnement(true);
        VerifieEcritureDirecte(*p);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(s_p->sDossier, ec);
        });
        return p;
    }();
    return *s_p;
}

// One file of the fixture put back: its bytes written over it in place
// (its pages kept, not freed and taken again as a removal and a new file
// would), the file cut to their length. A small file (a data file's
// header) is read first and left alone when it holds them already.
void RemetFichier(const std::string& sChemin, const std::string& sOctets) {
    int fd = ::open(sChemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ENOENT) {
        // Its folder (the database's) gone with the last input.
        std::error_code ec;
        fs::create_directories(fs::path(sChemin).parent_path(), ec);
        fd = ::open(sChemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    }
    Verifie(fd >= 0);
    struct stat st {};
    Verifie(::fstat(fd, &st) == 0);
    bool bEcrit = true;
    if (static_cast<size_t>(st.st_size) == sOctets.size() && sOctets.size() <= 4096) {
        char aby[4096];
        bEcrit = ::pread(fd, aby, sOctets.size(), 0) != static_cast<ssize_t>(sOctets.size()) ||
                 std::memcmp(aby, sOctets.data(), sOctets.size()) != 0;
    }
    if (bEcrit) {
        Verifie(::pwrite(fd, sOctets.data(), sOctets.size(), 0) == static_cast<ssize_t>(sOctets.size()));
        if (static_cast<size_t>(st.st_size) > sOctets.size()) Verifie(::ftruncate(fd, static_cast<off_t>(sOctets.size())) == 0);
    }
    ::close(fd);
}

// The folder as the fixture made it; without CLIENT's value file when the
// input gives it no values. Whatever the last input made beside the
// fixture's files is removed. The database is put back through the engine
// while it keeps its environment open (the data file then only ever
// written by LMDB); else, or when the engine refuses, the data file is
// written back with no environment open.
void RemetDossier(const SFixture& f, bool bValeurs, std::shared_ptr<kvdb::CBase>* ppBase) {
    std::error_code ec;
    std::string sRelatif;
    for (const char* pszSous : {"", ".kvdb/"}) {
        const std::string sSousDossier = f.sDossier + "/" + pszSous;
        DIR* pDir = ::opendir(sSousDossier.c_str());
        if (!pDir) continue;
        std::vector<std::string> tabSurplus;
        while (const dirent* pe = ::readdir(pDir)) {
            if (std::strcmp(pe->d_name, ".") == 0 || std::strcmp(pe->d_name, "..") == 0) continue;
            sRelatif.assign(pszSous).append(pe->d_name);
            if (sRelatif == ".kvdb" || bFichierVerrou(sRelatif) ||
                ((bValeurs || sRelatif != kpszFichierValeurs) && f.setNoms.count(sRelatif)))
                continue;
            tabSurplus.push_back(sSousDossier + pe->d_name);
        }
        ::closedir(pDir);
        for (const std::string& sSurplus : tabSurplus) fs::remove_all(sSurplus, ec);
    }
    bool bBase = kvdb::CBase::bEnvironnementGarde(f.sEnv) && bRemetBase(f, ppBase);
    if (!bBase) {
        // No environment of the folder left open before its file changes.
        kvdb::CBase::SetGardeEnvironnement(false);
        kvdb::CBase::SetGardeEnvironnement(true);
    }
    for (const auto& [sChemin, sOctets] : f.tabModele)
        if ((bValeurs || sChemin != kpszFichierValeurs) && (!bBase || sChemin != kpszDonnees))
            RemetFichier(f.sDossier + "/" + sChemin, sOctets);
}

// The input's records: CLIENT's saved values (the bytes past the last
// whole log record, at most 27, one record a byte, which the log's saved
// values point at; without them the value file is missing) and the log's
// records (28 bytes each, at most 40). They are written straight into
// their tables in one transaction of the engine, each log record with the
// next automatic identifier and every record with the replication entry an
// add gives, which is what the data files' own adds write (checked once in
// Fixture), rather than one add, one commit and one sync each through a
// context (bParContexte, the check's reference).
void EcritEnregistrements(const SFixture& f, const std::shared_ptr<kvdb::CBase>& pBase, const uint8_t* pData,
                          size_t nTaille, bool bParContexte) {
    const size_t nGroupes = std::min<size_t>(nTaille / 28, 40);
    const bool bValeurs = nTaille % 28 != 0 && nTaille / 28 <= 40;
    std::unique_ptr<kvdb::CContexteDB> pContexte;
    std::unique_ptr<kvdb::CEcriture> pEcriture;
    int nValeurs = -1, nJournal = -1;
    if (bParContexte) {
        pContexte = std::make_unique<kvdb::CContexteDB>(nullptr);
        Declare(*pContexte, f.sDossier);
    } else {
        pEcriture = std::make_unique<kvdb::CEcriture>(pBase);
        nValeurs = pBase->Schema().nTable(f.sTableValeurs);
        nJournal = pBase->Schema().nTable(f.sTableJournal);
        Verifie(pEcriture->bOuverte() && nValeurs >= 0 && nJournal >= 0);
    }
    std::vector<kvdb::SValeur> tabValeur(TableClient().tabRubriques.size()), tabOperation(TableJournal().tabRubriques.size());
    for (size_t i = nGroupes * 28; bValeurs && i < nTaille; ++i) {
        auto& tab = bParContexte ? *pContexte->ptabBuffer(kpszValeurs) : tabValeur;
        tab[0] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"Avant " + std::to_wstring(pData[i]));
        tab[1] = kvdb::SValeur::Entier(pData[i]);
        if (bParContexte)
            pContexte->vbHAjoute(kpszValeurs, 0x400);
        else
            Verifie(pEcriture->bAjoute(nValeurs, tab));
    }
    static const int anTypes[] = {0, 3, 16, 18, 21, 139, 290, 139};
    for (size_t n = 0; n < nGroupes * 28; n += 28) {
        const uint8_t* p = pData + n;
        auto& tab = bParContexte ? *pContexte->ptabBuffer(kpszJournal) : tabOperation;
        int32_t nType = anTypes[p[0] % 8];
        if (p[0] >= 0xF0) std::memcpy(&nType, p + 1, 4);
        const int32_t nTransaction = p[5] < 0xF0 ? p[5] % 4 : static_cast<int32_t>(p[1] | (p[2] << 8));
        int64_t llNumEnr = static_cast<int8_t>(p[6]) % 6;
        if (p[7] >= 0xF8) std::memcpy(&llNumEnr, p + 8, 8);
        tab[1] = kvdb::SValeur::Entier(nTransaction);
        tab[2] = kvdb::SValeur::Entier(nType);
        tab[3] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, p[16] % 3 == 0 ? L"CLIENT" : p[16] % 3 == 1 ? L"AUTRE" : L"");
        std::wstring sChemin = p[17] % 4 == 0 ? L"" : f.wDossier + L"/" + sNomFichier(p[17] >> 2, p + 18);
        for (wchar_t& c : sChemin)
            if (c == L'/') c = L'\\';
        tab[4] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, sChemin);
        std::wstring sGUID;
        for (int i = 0; i < (p[24] % 17); ++i) sGUID += static_cast<wchar_t>(L'A' + (p[18 + i % 6] + i) % 26);
        tab[5] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, sGUID);
        tab[6] = kvdb::SValeur::Entier(llNumEnr);
        tab[7] = kvdb::SValeur::Entier(p[25] % 4);
        tab[8] = kvdb::SValeur::NonSigne(p[26] & 1);
        tab[9] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"fuzz");
        tab[10] = kvdb::SValeur::NonSigne((p[26] >> 1) & 1);
        if (bParContexte) {
            pContexte->vbHAjoute(kpszJournal, 0x400);
        } else {
            // IDOperationNQ, the log's automatic identifier.
            tab[0] = kvdb::SValeur::Null();
            Verifie(pEcriture->bIdentifiantAuto(nJournal, 0, &tab[0]) && pEcriture->bAjoute(nJournal, tab));
        }
    }
    if (pEcriture) Verifie(pEcriture->bValide());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    const SFixture& f = Fixture();
    // Without saved values (no bytes past the last whole log record, or
    // more than 40 records) the value file is missing.
    const bool bValeurs = nTaille % 28 != 0 && nTaille / 28 <= 40;
    std::shared_ptr<kvdb::CBase> pBase;
    RemetDossier(f, bValeurs, &pBase);
    // The harness holds the database until the module is done: it stays
    // open for the module's contexts instead of being closed and opened
    // again.
    if (!pBase) {
        std::string sErr;
        pBase = kvdb::CBase::Ouvre(f.sEnv, &sErr);
    }
    Verifie(pBase != nullptr);
    EcritEnregistrements(f, pBase, pData, nTaille, false);
    // The module's own context, as the engine hands it one at start-up.
    {
        kvdb::CContexteDB clModule(nullptr);
        clModule.bDeclareFichierDonnees(L"CLIENT", f.sDossier + "/client.fic", TableClient());
        clModule.bDeclareFichierDonnees(L"AUTRE", f.sDossier + "/autre.fic", TableClient());
        CTransaction* pt = new CTransaction();
        pt->SetLibShopOrNQInstance(kvhost::Boutique(), nullptr);
        const std::wstring wJournal = f.wDossier + L"/journal";
        wchar_t szPoste[20];
        pt->nChercheTransactionInterrompues(&clModule, wJournal.c_str(), szPoste, 20);
        pt->bAnnuleTransactionInterrompues(&clModule, wJournal.c_str());
        pt->Release();
    }
    // The shop stand-in records every query it answers: dropped here, what
    // an input allocates is freed by its end (an imbalance has libFuzzer
    // look for leaks after every input) and the record does not grow.
    kvhost::EffaceRequetesBoutique();
    return 0;
}
