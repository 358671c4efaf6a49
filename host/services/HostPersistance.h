// The stand-in of the host's persistence service ("Persistance",
// base/abi/IPersistance.h): one text per (name, key) in memory, wide or
// 8-bit with the code page it was written with, the blocks of writes begun
// and ended, and a log of every write, for the tests to seed, read and
// check. One service for the process, handed out by the library shop's
// keyed query (HostBoutique.h) with a reference for each query.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class IPersistance;

namespace kvhost {

// The key of the virtual machine's services that CHostVM answers to
// nGetInfo(IVM::INFO_SERVICES, 2) and that the shop's keyed query checks.
constexpr intptr_t CLE_SERVICES_VM = 0x4B565356;

// Error the keyed query reports when the service is missing or the key is
// not the virtual machine's (values: the component and the version asked).
constexpr int ERR_SERVICE_PERSISTANCE = 130;

// One stored value. A wide value has b8Bits false and its text in sTexte;
// an 8-bit one its bytes in sTexteA and the code page it was written with.
struct CValeurPersistante {
    bool b8Bits = false;
    std::wstring sTexte;
    std::string sTexteA;
    unsigned nCodePage = 0;
};

// One write, in order: "W" wide, "A" 8-bit; "[" and "]" a block begun and
// ended (name, key and texts empty).
struct CEcriturePersistance {
    std::string sGenre;
    std::wstring sNom;
    std::wstring sCle;
    std::wstring sTexte;
    std::string sTexteA;
    unsigned nCodePage = 0;
    int nOptions = 0;
    const void* piVM = nullptr;
};

// The service (the process's one).
IPersistance* piPersistanceHote();
// Empties the values and the log, makes the service available again and
// its reads succeed.
void EffacePersistance();
// Whether the shop hands the service out (true at start).
void SetPersistanceDisponible(bool bDisponible);
bool bPersistanceDisponible();
// Makes the service's reads answer 0 (they cannot read).
void SetPersistanceLectureEchoue(bool bEchoue);
void EcritPersistance(const std::wstring& sNom, const std::wstring& sCle, const CValeurPersistante& v);
void SupprimePersistance(const std::wstring& sNom, const std::wstring& sCle);
// The stored value; false when there is none.
bool bLitPersistance(const std::wstring& sNom, const std::wstring& sCle, CValeurPersistante& v);
std::vector<CEcriturePersistance> EcrituresPersistance();
// Whether writes are logged (true at start and after EffacePersistance;
// benchmarks turn it off).
void SetJournalPersistance(bool bJournal);
// References held on the service beyond the process's own.
int nReferencesPersistance();
// Blocks begun and not yet ended.
int nBlocsPersistanceOuverts();

// ---- The reporting read and write, the file, the failing write ----
// The error the reporting write (slot 11) gives when it cannot store, and
// the reporting read (slot 10) when it cannot read (value: the slot).
constexpr int ERR_ECRITURE_PERSISTANCE = 131;
constexpr int ERR_LECTURE_PERSISTANCE = 132;
// Keeps the values in a file as well, as the host does between runs: the
// file's values replace those in memory now (none when it does not exist),
// and every write from then on rewrites the whole file (a write the file
// cannot take fails). An empty path: memory only. At the first use of the
// service the environment variable KVHOST_PERSISTANCE, when set, names the
// file. EffacePersistance goes back to memory only.
void SetFichierPersistance(const std::string& sChemin);
std::string sFichierPersistance();
// Makes the writes fail: nothing is stored, the reporting write answers 0
// with ERR_ECRITURE_PERSISTANCE.
void SetPersistanceEcritureEchoue(bool bEchoue);

}  // namespace kvhost
