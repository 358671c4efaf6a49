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
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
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

std::string gsDossier;

bool Demarre() {
    kvhosttest::InstalleMoteurDB();
    CFichierBase::s_nAttenteLockMs = 1;
    // In memory where the machine has a tmpfs: the engine's files are made
    // and synchronised afresh for every input, which on a disk costs most of
    // an input's time.
    char szMemoire[] = "/dev/shm/kvfuzztrsXXXXXX", szDisque[] = "/tmp/kvfuzztrsXXXXXX";
    const char* psz = ::mkdtemp(szMemoire);
    if (!psz) psz = ::mkdtemp(szDisque);
    if (!psz) abort();
    gsDossier = psz;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(gsDossier, ec);
    });
    return true;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    static const bool s_bDemarre = Demarre();
    (void)s_bDemarre;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(gsDossier, ec)) fs::remove_all(e.path(), ec);
    const std::wstring wDossier(gsDossier.begin(), gsDossier.end());
    {
        kvdb::CContexteDB contexte(nullptr);
        contexte.bDeclareFichierDonnees(L"CLIENT", gsDossier + "/client.fic", TableClient());
        contexte.bDeclareFichierDonnees(L"AUTRE", gsDossier + "/autre.fic", TableClient());
        contexte.bDeclareFichierDonnees(L"$$_TRS_OPERATION_$$", gsDossier + "/journal.trs", TableJournal());
        for (const wchar_t* psz : {L"CLIENT", L"AUTRE", L"$$_TRS_OPERATION_$$"})
            if (!contexte.vbHCreation(psz, L"", 0)) return 0;
        for (int i = 0; i < 3; ++i) {
            auto& tab = *contexte.ptabBuffer(i == 2 ? L"AUTRE" : L"CLIENT");
            tab[0] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"Nom");
            tab[1] = kvdb::SValeur::Entier(i);
            contexte.vbHAjoute(i == 2 ? L"AUTRE" : L"CLIENT", 0x400);
        }
        // The bytes past the last whole log record (at most 27) are CLIENT's
        // saved values: its value file, made as the module names and lays
        // it out (the source's items; the physical name followed by
        // "_$$_TRSVAL", extension TRX, beside it, the names in lower case as
        // the engine stand-in makes them), one record a byte, which the
        // log's saved values point at.
        const size_t nGroupes = std::min<size_t>(nTaille / 28, 40);
        if (nTaille % 28 != 0 && nTaille / 28 <= 40) {
            if (!contexte.bDeclareFichierDonnees(L"CLIENT_$$_TRSVAL", gsDossier + "/client_$$_trsval.trx", TableClient()) ||
                !contexte.vbHCreation(L"CLIENT_$$_TRSVAL", L"", 0))
                return 0;
            for (size_t i = nGroupes * 28; i < nTaille; ++i) {
                auto& tab = *contexte.ptabBuffer(L"CLIENT_$$_TRSVAL");
                tab[0] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"Avant " + std::to_wstring(pData[i]));
                tab[1] = kvdb::SValeur::Entier(pData[i]);
                contexte.vbHAjoute(L"CLIENT_$$_TRSVAL", 0x400);
            }
        }
        static const int anTypes[] = {0, 3, 16, 18, 21, 139, 290, 139};
        for (size_t n = 0; n + 28 <= nTaille && n < 28 * 40; n += 28) {
            const uint8_t* p = pData + n;
            auto& tab = *contexte.ptabBuffer(L"$$_TRS_OPERATION_$$");
            int32_t nType = anTypes[p[0] % 8];
            if (p[0] >= 0xF0) std::memcpy(&nType, p + 1, 4);
            const int32_t nTransaction = p[5] < 0xF0 ? p[5] % 4 : static_cast<int32_t>(p[1] | (p[2] << 8));
            int64_t llNumEnr = static_cast<int8_t>(p[6]) % 6;
            if (p[7] >= 0xF8) std::memcpy(&llNumEnr, p + 8, 8);
            tab[1] = kvdb::SValeur::Entier(nTransaction);
            tab[2] = kvdb::SValeur::Entier(nType);
            tab[3] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, p[16] % 3 == 0 ? L"CLIENT" : p[16] % 3 == 1 ? L"AUTRE" : L"");
            std::wstring sChemin = p[17] % 4 == 0 ? L"" : wDossier + L"/" + sNomFichier(p[17] >> 2, p + 18);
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
            contexte.vbHAjoute(L"$$_TRS_OPERATION_$$", 0x400);
        }
    }
    kvdb::CContexteDB contexte(nullptr);
    contexte.bDeclareFichierDonnees(L"CLIENT", gsDossier + "/client.fic", TableClient());
    contexte.bDeclareFichierDonnees(L"AUTRE", gsDossier + "/autre.fic", TableClient());
    CTransaction* pt = new CTransaction();
    pt->SetLibShopOrNQInstance(kvhost::Boutique(), nullptr);
    const std::wstring wJournal = wDossier + L"/journal";
    wchar_t szPoste[20];
    pt->nChercheTransactionInterrompues(&contexte, wJournal.c_str(), szPoste, 20);
    pt->bAnnuleTransactionInterrompues(&contexte, wJournal.c_str());
    pt->Release();
    // The shop stand-in records every query it answers: dropped here, what
    // an input allocates is freed by its end (an imbalance has libFuzzer
    // look for leaks after every input) and the record does not grow.
    kvhost::EffaceRequetesBoutique();
    return 0;
}
