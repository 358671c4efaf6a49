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
// folder's data files and database are made once, and each input starts
// from a copy of their bytes; the harness's context keeps the database open
// while the module works (the module's context finds it open).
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
#include "host/db/ContexteDB.h"
#include "host/db/DescriptionFichierDB.h"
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

// The folder every input starts from, made once and kept as bytes: CLIENT
// (two records) and AUTRE (one), an empty log and CLIENT's empty value
// file, with the engine's database beside them. Each input writes it back
// into a folder emptied of what the last one left, and adds its own
// records: its record numbers start at 1, as in a database made for it,
// without making the files, their tables and the database again at every
// input, which cost most of an input's time and was none of the module's
// work.
struct SFixture {
    std::string sDossier;
    std::wstring wDossier;
    std::vector<std::pair<std::string, std::string>> tabModele;  // path in the folder, bytes
    std::set<std::string> setNoms;                                // the paths of tabModele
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
// database, whatever they hold, so they are left as the last input left
// them rather than written back.
bool bFichierVerrou(const std::string& sChemin) {
    return sChemin == ".kvdb/lock.mdb" || sChemin == ".kvdb/ecriture.lck";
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
// fixture's files is removed.
void RemetDossier(const SFixture& f, bool bValeurs) {
    std::error_code ec;
    for (const std::string sSous : {"", ".kvdb/"}) {
        for (const auto& e : fs::directory_iterator(f.sDossier + "/" + sSous, ec)) {
            const std::string sRelatif = sSous + e.path().filename().string();
            if (sRelatif == ".kvdb" || bFichierVerrou(sRelatif) ||
                ((bValeurs || sRelatif != kpszFichierValeurs) && f.setNoms.count(sRelatif)))
                continue;
            fs::remove_all(e.path(), ec);
        }
    }
    for (const auto& [sChemin, sOctets] : f.tabModele)
        if (bValeurs || sChemin != kpszFichierValeurs) RemetFichier(f.sDossier + "/" + sChemin, sOctets);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    const SFixture& f = Fixture();
    // The bytes past the last whole log record (at most 27) are CLIENT's
    // saved values, one record a byte, which the log's saved values point
    // at; without them the value file is missing.
    const size_t nGroupes = std::min<size_t>(nTaille / 28, 40);
    const bool bValeurs = nTaille % 28 != 0 && nTaille / 28 <= 40;
    RemetDossier(f, bValeurs);
    // The harness's context stays until the module is done: the database it
    // opened stays open for the module, instead of being closed and opened
    // again.
    kvdb::CContexteDB contexte(nullptr);
    Declare(contexte, f.sDossier);
    for (size_t i = nGroupes * 28; bValeurs && i < nTaille; ++i) {
        auto& tab = *contexte.ptabBuffer(kpszValeurs);
        tab[0] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"Avant " + std::to_wstring(pData[i]));
        tab[1] = kvdb::SValeur::Entier(pData[i]);
        contexte.vbHAjoute(kpszValeurs, 0x400);
    }
    static const int anTypes[] = {0, 3, 16, 18, 21, 139, 290, 139};
    for (size_t n = 0; n + 28 <= nTaille && n < 28 * 40; n += 28) {
        const uint8_t* p = pData + n;
        auto& tab = *contexte.ptabBuffer(kpszJournal);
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
        contexte.vbHAjoute(kpszJournal, 0x400);
    }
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
