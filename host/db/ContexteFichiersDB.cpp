// The engine context's operations on data files by logical name (the
// transactions module's), over CFichierDB.
//
// Kill switch of the crash tests: KVDB_ARRET="<position>:<pattern>:<n>:<when>"
// sends SIGKILL to this process at the n-th write of a kind (16 add; 97 a
// modify through 97 or 637; 128 a delete through 128 or 224, or a
// cross-out) on a data file
// whose logical name matches the pattern (fnmatch, case ignored), before
// ("avant") or after ("apres") the write; after the write means before the
// transaction's after-hook, and inside a grouped write before its commit.
// "valide": once the write is committed (inside a grouped write at the
// commit that takes it in, else at once). "pause" stops it there instead,
// after the write: it writes one byte to the descriptor w and goes on once
// it has read one from r, KVDB_PAUSE="<w>:<r>".
#include <fnmatch.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "host/db/ContexteDB.h"
#include "base/abi/ITableManager.h"
#include "host/db/ConditionDB.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <functional>

#include "base/abi/IDescriptionRequeteKL.h"
#include "base/abi/INQUtil.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/abi/IQueryExecution.h"
#include "host/db/DescriptionFichierDB.h"
#include "host/db/EnteteFichierDB.h"

namespace kvdb {

namespace {

// Folds only the letters a to z, by subtracting 32, and leaves accented letters and everything
// else alone, so the result depends on no locale. Nearly all the maps keyed by name in this file
// use this form: "Client" and "CLIENT" reach the same entry, while a name with an accented small
// letter and the same name with the capital one are two entries. Null gives the empty key.
std::wstring sCle(const wchar_t* psz) {
    std::wstring r = psz ? psz : L"";
    for (wchar_t& c : r)
        if (c >= L'a' && c <= L'z') c -= 32;
    return r;
}

// Null is taken as an empty text. The result of bVersUTF8 is not looked at, so callers get
// whatever it put in s; use bVersUTF8 directly where a failed conversion has to be told apart.
std::string sUTF8(const wchar_t* psz) {
    std::string s;
    bVersUTF8(psz ? psz : L"", &s);
    return s;
}

// Bit 0x10 of a write's options: the record stays locked by the writer.
bool bGardeVerrou(uint64_t nOptions) { return (nOptions & 0x10) != 0; }

// The kill switch, read at each write (a test sets it in a child).
struct SArret {
    int nPosition = -1;
    std::string sMotif;
    // Counted from 1: Arrete raises its counter before it compares, so 1 names the first matching
    // write.
    int nCompte = 0;
    bool bApres = false;
    bool bValide = false;  // after the write's commit
    bool bPause = false;
};
// Cuts the text at its first three colons: "97:CLI*:2:apres" gives position 97, pattern "CLI*",
// count 2 and bApres true. The first two colons are required, so a pattern cannot hold one itself.
// Returns false, and the write simply goes on, when the variable is not set or has fewer than two
// colons.
bool bLitArret(SArret* pa) {
    const char* psz = std::getenv("KVDB_ARRET");
    if (!psz) return false;
    const std::string s = psz;
    const size_t p1 = s.find(':'), p2 = p1 == std::string::npos ? p1 : s.find(':', p1 + 1);
    if (p2 == std::string::npos) return false;
    const size_t p3 = s.find(':', p2 + 1);
    pa->nPosition = std::atoi(s.substr(0, p1).c_str());
    pa->sMotif = s.substr(p1 + 1, p2 - p1 - 1);
    // Without a third colon the count runs to the end of the text and the moment stays empty,
    // which acts as "avant", as does any word not tested below.
    pa->nCompte = std::atoi(s.substr(p2 + 1, p3 == std::string::npos ? std::string::npos : p3 - p2 - 1).c_str());
    const std::string sQuand = p3 == std::string::npos ? std::string() : s.substr(p3 + 1);
    pa->bValide = sQuand == "valide";
    pa->bPause = sQuand == "pause";
    // "valide" and "pause" count as "after" too, so that the call made before the write only
    // counts it and the call made after it is the one that acts.
    pa->bApres = sQuand == "apres" || pa->bValide || pa->bPause;
    return true;
}

// Counts the writes that match the switch (bAvant: the call before the
// write counts it) and kills the process at the one it names.
void Arrete(int nPosition, const wchar_t* pszFichier, bool bAvant) {
    // One counter for the whole process: matching writes of all contexts and files add up in it.
    // It moves only in the call made before a write, so the call made after the same write sees
    // the same number.
    static int nVus = 0;
    SArret a;
    if (!bLitArret(&a) || a.nPosition != nPosition) return;
    if (fnmatch(a.sMotif.c_str(), sUTF8(pszFichier).c_str(), FNM_CASEFOLD) != 0) return;
    if (bAvant) ++nVus;
    // Lets through the one call that is both the right write and the right side of it. For
    // "16:*:3:apres" the third add raises nVus to 3, its first call returns here because bApres
    // equals bAvant, and its second call goes on to the kill.
    if (nVus != a.nCompte || a.bApres == bAvant) return;
    if (a.bPause) {
        int w = -1, r = -1;
        // A pause whose descriptors are missing or do not read as two numbers is no pause: the
        // write just goes on.
        if (const char* psz = std::getenv("KVDB_PAUSE"); !psz || std::sscanf(psz, "%d:%d", &w, &r) != 2) return;
        char c = 1;
        // The read blocks until the other end answers, which is the pause itself. It is tried only
        // once the byte that announces the stop has gone out, and its own result is dropped on
        // purpose.
        if (::write(w, &c, 1) == 1) (void)!::read(r, &c, 1);
        return;
    }
    // Inside an open group the write is not committed yet, so the kill is left to the commit that
    // takes it in. With no group open the write is already committed and the signal goes out at
    // once.
    if (a.bValide && CBase::bGroupeOuvert()) CBase::ArreteALaValidation();
    else ::kill(::getpid(), SIGKILL);
}

}  // namespace

// The one place that records a failure: code, text, and whether it was a lock conflict, which
// vbHErreurBlocage reports. It clears the severity override of bEchecEnreg, so the code is rated
// by nGravite again. It returns false in all cases so that a caller can record and leave in one
// expression; functions that return pointers write "bEchecFichier(...), nullptr".
bool CContexteDB::bEchecFichier(int nCode, const std::string& s) {
    m_nDerniereErreur = nCode;
    m_sErreur = s;
    m_bConflit = nCode == nERREUR_BLOCAGE || nCode == nERREUR_BLOCAGE_ANNULATION;
    m_nCodeGravite = 0;
    return false;
}

// Records a failure about one record rather than the file. bEchecFichier has to run first because
// it sets m_nCodeGravite to 0, which would wipe the override set below. With it
// nERREUR_INTROUVABLE is rated 2 for a missing record, while the same code for a missing file is
// rated 3 by nGravite.
bool CContexteDB::bEchecEnreg(int nCode, const std::string& s) {
    bEchecFichier(nCode, s);
    // A record that is not there (any more): the file itself is sound.
    m_nCodeGravite = nCode;
    m_nGraviteErreur = 2;
    return false;
}

// The override holds only while the last error is still the code it was set for. Many methods set
// m_nDerniereErreur directly without touching m_nCodeGravite, so without the comparison a later,
// unrelated error could take the severity of an old record failure.
int CContexteDB::nGraviteDerniere() const {
    return m_nCodeGravite != 0 && m_nCodeGravite == m_nDerniereErreur ? m_nGraviteErreur : nGravite(m_nDerniereErreur);
}

// Arms an injected failure for one operation number, replacing what was armed there before. The
// first nApres calls pass, the next nFois fail. With nFois 2 and nApres 3, calls 1 to 3 pass, 4
// and 5 fail, and from the 6th on the operation works again.
void CContexteDB::SimuleErreur(int nPosition, int nCode, int nFois, int nApres) {
    m_mapSimulees[nPosition] = {nCode, nFois};
    m_mapSimuleesApres[nPosition] = nApres;
}

// True means that the failure is already recorded and the caller has only to return. Each call
// uses up one pass or one failure, so an operation must ask once. Most operations ask after the
// file was found or opened, so that a call failing before that point uses up nothing. Nested steps
// pass -1 as their position in order not to eat a failure armed for another operation.
bool CContexteDB::bErreurSimulee(int nPosition) {
    auto it = m_mapSimulees.find(nPosition);
    if (it == m_mapSimulees.end() || it->second.second <= 0) return false;
    if (int& nApres = m_mapSimuleesApres[nPosition]; nApres > 0) return --nApres, false;
    --it->second.second;
    // This code is thrown instead of recorded. It is one way a write can leave by an exception,
    // which is why bOperation closes its operation in a destructor.
    if (it->second.first == nLEVEE) throw std::runtime_error("simulated engine exception");
    bEchecFichier(it->second.first, "simulated failure");
    return true;
}

namespace {
// Declared ahead because vbHFiltreRubrique needs it before the pointer it returns is defined
// further down.
const CContexteDB::SConvertisseur* Convertisseur();
// The key whose first component is the item (-1 when none).
int nCleDe(const STable& t, int nRubrique) {
    for (size_t i = 0; nRubrique >= 0 && i < t.tabCles.size(); ++i)
        if (!t.tabCles[i].tabRubriques.empty() && t.tabCles[i].tabRubriques[0] == nRubrique) return static_cast<int>(i);
    return -1;
}
// Whether two layouts have the same items (names without regard to case,
// types).
bool bMemesRubriques(const STable& a, const STable& b) {
    if (a.tabRubriques.size() != b.tabRubriques.size()) return false;
    for (size_t i = 0; i < a.tabRubriques.size(); ++i)
        if (sCle(a.tabRubriques[i].sNom.c_str()) != sCle(b.tabRubriques[i].sNom.c_str()) ||
            a.tabRubriques[i].nType != b.tabRubriques[i].nType)
            return false;
    return true;
}
}  // namespace

// Starts the entry of that name from nothing: position, filters, password and any open file it
// held are dropped. sChemin and t are read after the reset, so they must not refer into the entry
// being declared. Nothing is opened and the path need not exist. A caller that wants an open file,
// a type or a password in the entry must set it after this call.
bool CContexteDB::bDeclareFichierDonnees(const std::wstring& sNom, const std::string& sChemin, const STable& t) {
    SFichierDonnees& f = m_mapFichiers[sCle(sNom.c_str())];
    f = SFichierDonnees{};
    f.sChemin = sChemin;
    f.t = t;
    // One null value per item, in the table's order. The item numbers used all over this file
    // index both tabRubriques and tabBuffer, so the two must keep the same length.
    f.tabBuffer.assign(t.tabRubriques.size(), SValeur::Null());
    // Item objects carry the generation they were made for; a new number makes those of an earlier
    // declaration of this name stale.
    f.nGeneration = ++m_nGenerations;
    f.sNomLogique = sNom;
    return true;
}

// Looks the name up and records the error when it is unknown. It opens nothing, so p may be null
// in the entry returned; use pFichierOuvert before calling into the file.
CContexteDB::SFichierDonnees* CContexteDB::pFichier(const wchar_t* pszFichier) {
    auto it = m_mapFichiers.find(sCle(pszFichier));
    if (it == m_mapFichiers.end()) return bEchecFichier(nERREUR_FICHIER, "data file not declared"), nullptr;
    return &it->second;
}

// The entry point of operations that touch the stored data. It finds the declaration, drops a file
// that was re-created meanwhile, then opens the path if nothing is open. On success p is not null.
// On failure the declaration stays, so the next call tries the open again.
CContexteDB::SFichierDonnees* CContexteDB::pFichierOuvert(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    // Re-created by another context since this one opened it: opened again,
    // as every client of a served file sees it, with no current record
    // (the old file's record locks went with it).
    if (pf && pf->p && pf->p->bRemplace()) {
        pf->p.reset();
        pf->nCourant = 0;
        pf->bTrouve = false;
        pf->bEnDehors = true;
        pf->bParcours = pf->bSelection = false;
        pf->nSortie = 0;
    }
    if (pf && !pf->p) {
        std::string s;
        bool bAbime = false;
        pf->p = CFichierDB::Ouvre(pf->sChemin, &s, &bAbime);
        // A file there whose database is damaged fails as the file itself
        // (70003, fatal), not as a missing one.
        if (!pf->p) return bEchecFichier(bAbime ? nERREUR_FICHIER : nERREUR_INTROUVABLE, s), nullptr;
        // The record buffer, the item numbers and the filters were all built on the declared
        // description. A file with other items would be read through wrong numbers, so it is
        // closed again and refused.
        if (!bMemesRubriques(pf->t, pf->p->Table())) {
            pf->p.reset();
            return bEchecFichier(nERREUR_STRUCTURE, "the data file's items differ from its description"), nullptr;
        }
    }
    return pf;
}

// The live buffer of the file, not a copy: what is changed in it is what the next add or modify
// writes. The file need not be open.
std::vector<SValeur>* CContexteDB::ptabBuffer(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    return pf ? &pf->tabBuffer : nullptr;
}

// Runs fn again and again while the file reports a lock conflict, up to m_nEssaisBlocage times
// with 10 ms between two tries. fn must therefore be repeatable, which is why the writers call
// PrepareEcriture inside it and not before. A wait in the middle of a grouped write first commits
// what the group holds. Success clears both the last error and the conflict flag.
template <typename F>
bool CContexteDB::bSousEssais(SFichierDonnees* pf, F fn, uint64_t nOptions) {
    for (int64_t n = 0;; ++n) {
        if (fn()) {
            m_nDerniereErreur = 0;
            m_bConflit = false;
            return true;
        }
        // Anything but a conflict will not go away by waiting, so it is reported at once.
        if (!pf->p->bConflit()) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
        // n counts from 0, so n + 1 tries have been made here. A limit of 1 fails on the first
        // conflict without sleeping; a limit of 3 sleeps twice. The option bit changes only the
        // code reported, not the number of tries.
        if (n + 1 >= m_nEssaisBlocage)
            return bEchecFichier((nOptions & 0x10000000) ? nERREUR_BLOCAGE_ANNULATION : nERREUR_BLOCAGE,
                                 pf->p->sErreur());
        // The holder may be waiting for this thread's write lock, or for
        // what the caller keeps until its writes are committed.
        std::string sErr;
        if (!CBase::bValideGroupeEnCours(&sErr)) return bEchecFichier(nERREUR_FICHIER, sErr);
        if (m_pfnAvantAttente) m_pfnAvantAttente(m_pAvantAttente);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The file is opened first because its own table becomes the description. A failed open returns
// before anything is declared, so an earlier declaration of the same name survives it.
bool CContexteDB::vbHDeclareFichier(const wchar_t* pszAlias, const wchar_t* pszChemin, const wchar_t* pszMotDePasse) {
    std::string s;
    bool bAbime = false;
    auto p = CFichierDB::Ouvre(sUTF8(pszChemin), &s, &bAbime);
    if (!p) return bEchecFichier(bAbime ? nERREUR_FICHIER : nERREUR_INTROUVABLE, s);
    bDeclareFichierDonnees(pszAlias ? pszAlias : L"", sUTF8(pszChemin), p->Table());
    // The open file and the password go in after the declaration, since declaring resets the whole
    // entry.
    m_mapFichiers[sCle(pszAlias)].p = std::move(p);
    SetMotDePasse(pszAlias, pszMotDePasse);
    m_nDerniereErreur = 0;
    return true;
}

// Removes the entry with its open file, buffer and position. Item objects handed out for it answer
// as stale afterwards, because pFichierVivant no longer finds the name.
bool CContexteDB::vbHOublieDescription(const wchar_t* pszFichier) {
    return m_mapFichiers.erase(sCle(pszFichier)) != 0 ? true : bEchecFichier(nERREUR_FICHIER, "not declared");
}

// The injected failure is tested before the open, so it leaves a closed file closed. The password
// and the mode play no part.
bool CContexteDB::vbHOuvre(const wchar_t* pszFichier, const wchar_t*, int) {
    if (bErreurSimulee(101) || !pFichierOuvert(pszFichier)) return false;
    m_nDerniereErreur = 0;
    return true;
}

// Makes the data file anew from the declared description, whether one is there or not;
// vbHCreationSiInexistant is the call that keeps an existing one. This context's own hold on the
// old file is let go first. If the creation fails the entry stays declared but closed.
bool CContexteDB::vbHCreation(const wchar_t* pszFichier, const wchar_t*, unsigned) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    pf->p.reset();
    std::string s;
    pf->p = CFichierDB::Cree(pf->sChemin, pf->t, &s);
    if (!pf->p) return bEchecFichier(nERREUR_FICHIER, s);
    pf->nCourant = 0;
    pf->bTrouve = false;
    pf->bEnDehors = true;
    m_nDerniereErreur = 0;
    // The file's watches are told
    NotifieSurveillance(pf->sChemin, -1, 4);
    return true;
}

// Applies fn to one name or, for "*", to every declared one. The names are copied before the first
// call because fn may declare or forget files, which would disturb a loop over the map itself. The
// first failure stops the loop and what was done to the earlier files stands.
template <typename F>
bool CContexteDB::bPourFichiers(const wchar_t* pszFichier, F fn) {
    if (!pszFichier || std::wcscmp(pszFichier, L"*") != 0) return fn(pszFichier);
    std::vector<std::wstring> noms;
    for (const auto& [sNom, f] : m_mapFichiers) noms.push_back(sNom);
    for (const std::wstring& sNom : noms)
        if (!fn(sNom.c_str())) return false;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHCreationSiInexistant(const wchar_t* pszFichier, const wchar_t* pszMotDePasse) {
    if (pszFichier && std::wcscmp(pszFichier, L"*") == 0)
        return bPourFichiers(pszFichier, [&](const wchar_t* psz) { return vbHCreationSiInexistant(psz, pszMotDePasse); });
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || bErreurSimulee(32)) return false;
    // An open file or one already on disk is opened, which also checks its items against the
    // description. The creation below is reached only when there is nothing at the path.
    if (pf->p || CFichierDB::bExiste(pf->sChemin)) return vbHOuvre(pszFichier, pszMotDePasse, 3);
    return vbHCreation(pszFichier, pszMotDePasse, 0);
}

// Closes the file but keeps its declaration, path and buffer, so the next operation opens it
// again. The group's writes are committed before the close: the record locks end with the file,
// and another user who then gets a lock must see those writes.
bool CContexteDB::vbHFerme(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    if (pf->p && !bValideAvantDeblocage()) return false;
    pf->p.reset();  // its record locks go with it
    pf->nGeneration = ++m_nGenerations;  // its item objects are stale
    pf->nCourant = 0;
    pf->bTrouve = false;
    pf->bEnDehors = true;
    pf->bParcours = pf->bSelection = false;
    m_nDerniereErreur = 0;
    return true;
}

// Puts one write operation between CBase's begin and end calls. fn does the work, and its result
// counts only if the end succeeds as well. When fn has failed already, its own error is kept and a
// failure of the end is not reported over it.
template <class F>
bool CContexteDB::bOperation(F fn) {
    struct SOperation {
        bool bFinie = false;
        SOperation() { CBase::DebutOperation(); }
        // Runs the end also when fn leaves by an exception, as an injected failure can. On the
        // normal path bFinie is set before the explicit end, so the operation is not ended twice.
        ~SOperation() {
            std::string s;
            if (!bFinie) CBase::bFinOperation(&s);
        }
    } operation;
    bool b = fn();
    std::string sErr;
    operation.bFinie = true;
    if (!CBase::bFinOperation(&sErr) && b) b = bEchecFichier(nERREUR_FICHIER, sErr);
    return b;
}

bool CContexteDB::vbHAjoute(const wchar_t* pszFichier, uint64_t nOptions) {
    return bOperation([&] { return bAjoute(pszFichier, nOptions); });
}

// Adds the buffer as a new record, in one of two ways. With the transaction hooks the number is
// reserved first, the before-hook may refuse, and the write is followed by the after-hook. Without
// them the file chooses the number while writing. In both the new record becomes the current one,
// and the buffer is read back from it.
bool CContexteDB::bAjoute(const wchar_t* pszFichier, uint64_t nOptions) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(16)) return false;
    Arrete(16, pszFichier, true);
    uint64_t n = 0;
    bool b;
    const bool bHook = bHooks(pszFichier);
    if (bHook) {
        // The new record's number first: undo and recovery delete by it, and
        // no other writer ever gets it.
        if (!pf->p->bReserveNumero(&n)) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
        if (!bAvantEcriture(0, pszFichier, pf, n)) return false;
        // A record written inside a transaction stays locked until its end
        // (373).
        b = bSousEssais(
            pf, [&] { return PrepareEcriture(pf, nOptions), pf->p->bAjouteA(n, pf->tabBuffer, true); }, nOptions);
        // Called before the after-hook here, and after the whole write on the path without hooks,
        // because the test wants to stop between a write and the transaction's record of it.
        if (b) Arrete(16, pszFichier, false);
        // Called for a failed write as well: it balances the depth that bAvantEcriture raised and
        // tells the module which way the write went.
        b = bApresEcriture(b);
    } else {
        b = bSousEssais(
            pf, [&] { return PrepareEcriture(pf, nOptions), pf->p->bAjoute(pf->tabBuffer, &n, bGardeVerrou(nOptions)); },
            nOptions);
    }
    if (!b) return false;
    // Done after a success only. A failed add keeps the replication state and memo descriptions
    // given for it, so the caller can try again without setting them anew.
    FinEcriture(pf);
    if (!bHook) Arrete(16, pszFichier, false);
    // The buffer holds the record as written (its automatic identifiers).
    pf->p->bLitAPart(n, &pf->tabBuffer);
    // The record was read aside for the buffer, so a walk standing on the file is not moved by the
    // add; only the current record changes.
    pf->nCourant = n;
    pf->bTrouve = true;
    pf->bEnDehors = false;
    // The file's watches are told
    NotifieSurveillance(pf->sChemin, static_cast<int64_t>(n), 1);
    return true;
}

// ---- The record buffer back to the items' default values ----
bool CContexteDB::vbHRAZ(const wchar_t* pszFichier) {
    // The current record and the walk stay where they are; only what the next write would take is
    // reset.
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    // Each item its declared default, else empty, as a loaded record
    // without that item gets.
    pf->tabBuffer.clear();
    // An item declared with default 5 gets 5, one without a default gets null. The list is rebuilt
    // in the table's order, so its length again matches the items.
    for (const SRubrique& r : pf->t.tabRubriques) pf->tabBuffer.push_back(r.bDefaut ? r.vDefaut : SValeur::Null());
    // Nor memo descriptions, nor a replication state given.
    FinEcriture(pf);
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHModifie(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) {
    return bOperation([&] { return bModifie(pszFichier, llNumEnr, nOptions, 97, 3); });
}

// Differs from vbHModifie in two numbers: the position under which a failure is injected, and the
// operation type told to the transactions module.
bool CContexteDB::vbHModifieOptions(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) {
    return bOperation([&] { return bModifie(pszFichier, llNumEnr, nOptions, 637, 16); });
}

// Writes the buffer over record llNumEnr, or over the current one for 0. The order is: find the
// record, count for the kill switch, before-hook, write under retries, after-hook, then the
// bookkeeping. A refusal by the before-hook returns before anything is written, and a failed write
// leaves the current record as it was.
bool CContexteDB::bModifie(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions, int nPosition, int nType) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(nPosition)) return false;
    uint64_t n = 0;
    if (!bEnregDesigne(pf, llNumEnr, &n)) return false;
    Arrete(97, pszFichier, true);  // the kill switch counts modifies at 97 whatever the position
    const bool bHook = bHooks(pszFichier);
    if (bHook && !bAvantEcriture(nType, pszFichier, pf, n)) return false;
    bool b = bSousEssais(
        pf,
        [&] { return PrepareEcriture(pf, 0), pf->p->bModifie(n, pf->tabBuffer, bHook || bGardeVerrou(nOptions)); },
        nOptions);
    if (b) Arrete(97, pszFichier, false);  // written, before the after-hook
    if (bHook) b = bApresEcriture(b);
    if (!b) return false;
    FinEcriture(pf);
    // The lock of a read with option 0x10 ends with the modify.
    if (!bHook && !bGardeVerrou(nOptions) && pf->setBloquesLecture.erase(n) != 0) pf->p->bDebloque(n);
    // The record written becomes the current one even when it was named by its number.
    pf->nCourant = n;
    pf->bTrouve = true;
    pf->bEnDehors = false;
    // The file's watches are told
    NotifieSurveillance(pf->sChemin, static_cast<int64_t>(n), 2);
    return true;
}

bool CContexteDB::vbHSupprime(const wchar_t* pszFichier, int64_t llNumEnr) {
    return bOperation([&] { return bSupprimeEtat(pszFichier, llNumEnr, 0, CFichierDB::ETAT_SUPPRIME, 128); });
}

bool CContexteDB::vbHSupprimeOptions(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) {
    return bOperation([&] { return bSupprimeEtat(pszFichier, llNumEnr, nOptions, CFichierDB::ETAT_SUPPRIME, 224); });
}

bool CContexteDB::bHRaye(const wchar_t* pszFichier, int64_t llNumEnr) {
    return bOperation([&] { return bSupprimeEtat(pszFichier, llNumEnr, 0, CFichierDB::ETAT_RAYE, 0); });
}

// Shared by the delete and the cross-out, which differ in the state written (ETAT_SUPPRIME or
// ETAT_RAYE) and in the operation type given to the hooks. The position and the buffer are left
// alone, so after a successful delete the file still stands on the number deleted, and vbHEtat can
// be asked about it with 0.
bool CContexteDB::bSupprimeEtat(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions, int nEtat,
                                int nPosition) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(nPosition)) return false;
    uint64_t n = 0;
    if (!bEnregDesigne(pf, llNumEnr, &n)) return false;
    // The kill switch counts deletes at 128 whatever the position.
    Arrete(128, pszFichier, true);
    const bool bHook = bHooks(pszFichier);
    if (bHook && !bAvantEcriture(nEtat == CFichierDB::ETAT_RAYE ? 18 : 21, pszFichier, pf, n)) return false;
    // Inside a transaction the number stays locked until its end (373).
    bool b = bSousEssais(
        pf, [&] { return (!bHook || pf->p->bBloque(n)) && pf->p->bSupprime(n, nEtat); }, nOptions);
    if (b) Arrete(128, pszFichier, false);  // written, before the after-hook
    // The after-hook runs for a failed write too, and can itself turn a written delete into a
    // failure; the watches are told after it for that reason.
    if (bHook) b = bApresEcriture(b);
    // The file's watches are told
    if (b) NotifieSurveillance(pf->sChemin, static_cast<int64_t>(n), 4);
    return b;
}

// Reads a record by its number, or the current one for 0, into the buffer. There are two ways to
// read: one aside, which leaves a walk standing, and a direct one, which ends it. Either way the
// buffer is replaced only after the read succeeded.
bool CContexteDB::vbHLit(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(89)) return false;
    uint64_t n = 0;
    if (!bEnregDesigne(pf, llNumEnr, &n)) return false;
    // A read with option 0x10 locks the record first (a conflict fails).
    if (bGardeVerrou(nOptions)) {
        // The lock goes through the retries, so a record held elsewhere fails only after the
        // bound. The number is remembered so that a later modify without option 0x10 knows it has
        // this lock to let go.
        if (!bSousEssais(pf, [&] { return pf->p->bBloque(n); }, nOptions)) return false;
        pf->setBloquesLecture.insert(n);
    }
    std::vector<SValeur> tab;
    // The current record read again where a walk stands on it (after a
    // move that did not read it): the walk goes on from there.
    if (llNumEnr == 0 && pf->bParcours) {
        if (!pf->p->bLitAPart(n, &tab)) return bEchecEnreg(nERREUR_INTROUVABLE, "no such record");
        pf->tabBuffer = std::move(tab);
        pf->bTrouve = true;
        m_nDerniereErreur = 0;
        return true;
    }
    // A read by number puts the file on a record without any order around it. The walk is dropped
    // below, and the next step along an item places a new one from this record.
    if (!pf->p->bLit(n, &tab)) return bEchecEnreg(nERREUR_INTROUVABLE, "no such record");
    pf->tabBuffer = std::move(tab);
    pf->nCourant = n;
    pf->bTrouve = true;
    pf->bEnDehors = false;
    pf->bParcours = false;
    m_nDerniereErreur = 0;
    return true;
}

// Asks the file for the state of a number. The buffer, the position and the walk are not touched.
bool CContexteDB::vbHEtat(int* pnEtat, const wchar_t* pszFichier, int64_t llNumEnr) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || !pnEtat) return false;
    // 0: the current record.
    uint64_t n = 0;
    if (!bEnregDesigne(pf, llNumEnr, &n)) return false;
    *pnEtat = pf->p->nEtat(n);
    m_nDerniereErreur = 0;
    return true;
}

// Turns a caller's record number into a real one. A positive number is passed on without checking
// that the record exists, which is left to the read or write that follows. 0 means the current
// record: standing on 12 it gives 12, past an end it fails with 70019. A negative number is a
// record error, not a file error.
bool CContexteDB::bEnregDesigne(SFichierDonnees* pf, int64_t llNumEnr, uint64_t* pn) {
    *pn = 0;
    if (llNumEnr < 0) return bEchecEnreg(nERREUR_INTROUVABLE, "no record of a negative number");
    if (llNumEnr > 0) {
        *pn = static_cast<uint64_t>(llNumEnr);
        return true;
    }
    // Past either end, or never on one: no current record.
    if (pf->bEnDehors || pf->nCourant == 0) return bEchecFichier(nERREUR_SANS_POSITION, "no current record");
    *pn = pf->nCourant;
    return true;
}

// Needs an explicit number: 0 is not taken as the current record, unlike in the reads and writes
// that use bEnregDesigne. A lock held elsewhere is retried up to the bound.
bool CContexteDB::vbHBloque(const wchar_t* pszFichier, int64_t llNumEnr, int) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || llNumEnr <= 0) return false;
    return bSousEssais(pf, [&] { return pf->p->bBloque(static_cast<uint64_t>(llNumEnr)); });
}

bool CContexteDB::vbHDebloque(const wchar_t* pszFichier, int64_t llNumEnr) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || llNumEnr <= 0) return false;
    // A record is let go once the writes before it are seen by the others.
    if (!bValideAvantDeblocage()) return false;
    if (!pf->p->bDebloque(static_cast<uint64_t>(llNumEnr))) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    // A lock taken by a read with option 0x10 ends here too.
    pf->setBloquesLecture.erase(static_cast<uint64_t>(llNumEnr));
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHDebloqueTransaction(const wchar_t* pszFichier, int64_t llNumEnr) {
    return vbHDebloque(pszFichier, llNumEnr);
}

// Reports what the last move left and opens nothing, so it does not notice that another context
// re-created the file; an operation that goes through pFichierOuvert does.
bool CContexteDB::vbHEnDehors(int* pb, const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pb) return false;
    *pb = pf->bEnDehors ? 1 : 0;
    return true;
}

bool CContexteDB::vbHTrouve(int* pb, const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pb) return false;
    *pb = pf->bTrouve ? 1 : 0;
    return true;
}

// The flag is set or cleared by each recorded failure and cleared by a success under bSousEssais.
// An operation that merely sets the last code to 0 leaves it, so it answers for the last locking
// attempt or recorded failure.
bool CContexteDB::vbHErreurBlocage(int* pb) {
    if (!pb) return false;
    *pb = m_bConflit ? 1 : 0;
    return true;
}

bool CContexteDB::vbHNbEnr(int64_t* pn, const wchar_t* pszFichier, int) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || !pn) return false;
    *pn = pf->p->nNbEnr();
    return true;
}

bool CContexteDB::vbHNumEnr(int64_t* pll, const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pll) return false;
    // 0 out of range (past either end): no current record.
    *pll = pf->bEnDehors ? 0 : static_cast<int64_t>(pf->nCourant);
    return true;
}

// Parameter 22 is the number of tries bSousEssais makes. With its pause of 10 ms between tries, a
// value of 100 waits about one second (99 pauses) before a conflict is reported.
bool CContexteDB::vbHGetParametre(int64_t* pn, int nParametre) {
    if (nParametre != 22 || !pn) return false;
    *pn = m_nEssaisBlocage;
    return true;
}

// At least one try is required: fewer than 1 is refused, as an operation has to be attempted once.
bool CContexteDB::vbHSetParametre(int nParametre, int64_t n) {
    if (nParametre != 22 || n < 1) return false;
    m_nEssaisBlocage = n;
    return true;
}

// The stand-in's indexes are kept with every write: a repair has nothing to
// do but end the index errors a test injected.
bool CContexteDB::vbHReindexe(const wchar_t* pszFichier, int, int, int, int) {
    if (!pFichier(pszFichier) || bErreurSimulee(117)) return false;
    // Position 117 is this operation's own, so a failure armed for the repair itself stays armed.
    // At the other positions the count of remaining failures goes to 0, which disarms them without
    // removing the entry.
    for (auto& [nPosition, simulee] : m_mapSimulees)
        if (nPosition != 117 && (simulee.first == 70021 || simulee.first == 70046 || simulee.first == 70052 ||
                                 simulee.first == 70302))
            simulee.second = 0;
    m_nDerniereErreur = 0;
    return true;
}

// Searches by a value of the item's type, with options, within the filter
bool CContexteDB::bCherche(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pValeur, bool bDernier,
                           int nPosition) {
    // The size -1 says that none was given: bChercheOptions then takes 4 bytes for an integer, 8
    // for a real and the length up to the zero for a text.
    return bChercheOptions(pszFichier, pszRubrique, pValeur, -1, 0, bDernier, nPosition);
}


// Moves one record forward or back, in one of three ways: through the list of a filtered
// selection, back onto the end record after having gone out, or along the key the walk stands on.
// Running off an end is a success with bEnDehors set, not an error. bLecture says whether the
// buffer follows on the last two ways; on the selection it follows in any case.
bool CContexteDB::bPas(const wchar_t* pszFichier, bool bSuivant, int nPosition, bool bLecture,
                       const wchar_t* pszRubrique) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(nPosition)) return false;
    // Along the item asked: the walk placed on its key first (a walk out
    // after a search that found nothing stays out). Under the filter of
    // 247 only the walk standing steps (90's filtered walk, a search's):
    // a walk placed on a key would meet the records the filter drops, and
    // with none standing the caller is told 70019 to walk through 90 again.
    if (pszRubrique && *pszRubrique && !pf->bSelection && !(pf->nRubriqueFiltre >= 0 && !pf->bFiltreSuspendu)) {
        int nCle = -1;
        if (!bCleParcours(pf, pszRubrique, &nCle)) return false;
        // The excepted case is a walk left out by a search without match: it has nSortie 0,
        // because it passed neither end. Placing it on the key would put it back on the old
        // current record.
        if (!(pf->bParcours && pf->bEnDehors && pf->nSortie == 0) && !bParcoursSur(pf, nCle)) return false;
    }
    // A walk that passed an end and steps back comes back on the record at
    // that end.
    if (!pf->bSelection && pf->bParcours && pf->bEnDehors && pf->nSortie == (bSuivant ? -1 : 1)) {
        // nSortie tells which end was passed: 1 after the last record, -1 before the first. A walk
        // that went out after the last (1) and steps back lands on the last record kept; one that
        // steps on in the same direction falls through and stays out.
        uint64_t n = 0;
        // The record at that end that the filter between bounds keeps
        if (!bExtremiteBornes(pf, pf->p->nCleCourante(), !bSuivant, &n))
            return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
        Atteint(pf, n, bSuivant, bLecture);
        m_nDerniereErreur = 0;
        return true;
    }
    if (pf->bSelection) {
        // Through the filtered records, over those removed since.
        std::vector<SValeur> tab;
        bool bLu = false;
        while (!bLu) {
            // An index equal to the size stands past the last record, so a backward step from
            // there reaches the last one. Written as nSelection + 1 >= size, the test also holds
            // for an empty list, where size - 1 would wrap around.
            if (bSuivant ? pf->nSelection + 1 >= pf->tabSelection.size() : pf->nSelection == 0) {
                pf->nSelection = bSuivant ? pf->tabSelection.size() : 0;
                break;
            }
            // The -1 becomes a very large size_t, and adding it subtracts one. The test above
            // keeps index 0 from being decremented.
            pf->nSelection += bSuivant ? 1 : -1;
            bLu = pf->p->bLitAPart(pf->tabSelection[pf->nSelection], &tab);
        }
        pf->bTrouve = bLu;
        pf->bEnDehors = !bLu;
        if (bLu) {
            pf->nCourant = pf->tabSelection[pf->nSelection];
            // The selection reads each record anyway to see whether it is still there, so the
            // buffer is filled even for a move asked without reading.
            pf->tabBuffer = std::move(tab);
        }
        m_nDerniereErreur = 0;
        return true;
    }
    if (!pf->bParcours) return bEchecFichier(nERREUR_SANS_POSITION, "no walk to move in");
    // This covers a step on past the same end and also a walk that a search without match left
    // out. The second has no end to come back from and stays out in both directions.
    if (pf->bEnDehors) {
        // Past this end already: it stays out.
        m_nDerniereErreur = 0;
        return true;
    }
    uint64_t nNumero = 0;
    bool bParti = false;
    // bParcoursFrais marks walks placed by a first, last or proportional move or by a restored
    // position. These look at the file again before stepping; a walk placed by a search does not.
    if (pf->bParcoursFrais && !pf->p->bRafraichit(&bParti)) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    if (bParti) {
        // The record the walk stood on is gone: the walk is on the one
        // after it (or out past the end), the next record already.
        nNumero = pf->p->nNumeroParcours();
        // Suppose the key holds records 5, 7 and 9 and the walk stood on 7, which was removed. The
        // walk is now on 9: a forward step answers 9 as it is, a backward step goes one back to 5.
        // If 9 was the one removed the walk is past the end, and the backward step takes the last
        // record left, 7.
        if (!bSuivant) {
            if (nNumero != 0) {
                if (!pf->p->bPasCle(false, &nNumero)) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
            } else if (!pf->p->bExtremite(pf->p->nCleCourante(), true, &nNumero))
                return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
        }
    } else if (!pf->p->bPasCle(bSuivant, &nNumero)) {
        return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    }
    // Passes over records outside the bounds in the direction of the step, and gives 0 when none
    // is left. Atteint then reads that 0 as having gone out on that side.
    nNumero = nDansBornes(pf, nNumero, bSuivant);  // the filter between bounds
    Atteint(pf, nNumero, bSuivant, bLecture);
    m_nDerniereErreur = 0;
    return true;
}

// Writes the result of a move into the file's state, with n = 0 for "past an end". The file's walk
// must already stand on n, because both bCorrespond and the values come from it. Going out leaves
// nCourant at the last record, which is why code that wants the current record must test bEnDehors
// first.
void CContexteDB::Atteint(SFichierDonnees* pf, uint64_t n, bool bSuivant, bool bLecture) {
    // Found: on a record that matches the search (any record outside a
    // search); out: past either end.
    pf->bTrouve = n != 0 && pf->p->bCorrespond();
    pf->bEnDehors = n == 0;
    // A forward move that finds nothing gives 1, a backward one -1. bPas compares this with the
    // direction of the next step to decide whether it comes back on the end record.
    pf->nSortie = n != 0 ? 0 : (bSuivant ? 1 : -1);
    if (n != 0) {
        pf->nCourant = n;
        if (bLecture) pf->p->ValeursCourantes(&pf->tabBuffer);
    }
}

// The value's size and the options reach the search
bool CContexteDB::vbHLitRecherchePremier(const wchar_t* f, const wchar_t* r, const void* p, int n, uint64_t o) {
    return bChercheOptions(f, r, p, n, o, false, 94);
}
bool CContexteDB::vbHLitRechercheDernier(const wchar_t* f, const wchar_t* r, const void* p, int n, uint64_t o) {
    return bChercheOptions(f, r, p, n, o, true, 93);
}
// Runs the same search as vbHLitRechercheDernier, buffer included. Only the position under which a
// failure can be injected differs.
bool CContexteDB::vbHRechercheDernier(const wchar_t* f, const wchar_t* r, const void* p, int n, uint64_t o) {
    return bChercheOptions(f, r, p, n, o, true, 111);
}
bool CContexteDB::vbHLitSuivant(const wchar_t* f, const wchar_t* r, uint64_t) { return bPas(f, true, 95, true, r); }
bool CContexteDB::vbHLitPrecedent(const wchar_t* f, const wchar_t* r, uint64_t) {
    return bPas(f, false, 91, true, r);
}
// A move: the record buffer is left as it was.
bool CContexteDB::vbHPrecedent(const wchar_t* f, const wchar_t* r, uint64_t) { return bPas(f, false, 107, false, r); }

// Sets a filter "item equals integer". The value arrives as text and must be a whole 32-bit number
// in decimal. A key that begins with the item is demanded here already, since vbHLitDernierFiltre
// reaches the filtered records through it.
bool CContexteDB::vbHFiltreRubrique(wchar_t** ppszFiltre, const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                    const CAny* pclValeur, int, int) {
    SFichierDonnees* pf = pFichier(pszFichier);
    const SConvertisseur* pc = Convertisseur();
    if (!pf || !pszRubrique || !pclValeur || !pc) return false;
    const int nRubrique = pf->t.nRubrique(pszRubrique);
    if (nRubrique < 0 || nCleDe(pf->t, nRubrique) < 0) return bEchecFichier(nERREUR_SANS_CLE, "no key on that item");
    std::wstring sValeur;
    if (!pc->pfnLitTexte(pclValeur, &sValeur)) return bEchecFichier(nERREUR_CONVERSION, "no value for the filter");
    wchar_t* pszFin = nullptr;
    // Cleared first because wcstoll sets it on overflow but does not reset it on success; an old
    // value would be taken for a failure.
    errno = 0;
    const long long n = std::wcstoll(sValeur.c_str(), &pszFin, 10);
    // "12" passes; "12a" stops at the "a", so *pszFin is not zero; an empty text is refused by its
    // own test; a value beyond 64 bits sets errno, and one beyond 32 bits fails the range.
    if (sValeur.empty() || *pszFin || errno || n < INT32_MIN || n > INT32_MAX)
        return bEchecFichier(nERREUR_CONVERSION, "the filter's value is no 32-bit integer");
    PoseFiltreEntier(pf, nRubrique, static_cast<int32_t>(n), ppszFiltre);
    m_nDerniereErreur = 0;
    return true;
}

// Sets the equality filter in place of any other. The two kinds exclude each other, so the bounds
// go, as do an earlier selection and a suspension. The current record does not move. If asked, it
// gives back a text such as "CODE=12" in an array made with new[], which passes to the caller.
void CContexteDB::PoseFiltreEntier(SFichierDonnees* pf, int nRubrique, int32_t n, wchar_t** ppszFiltre) {
    pf->nRubriqueFiltre = nRubrique;
    pf->nValeurFiltre = n;
    pf->nRubriqueBornes = -1;  // it replaces a filter between bounds
    pf->bSelection = false;
    pf->bFiltreSuspendu = false;
    if (ppszFiltre) {
        const std::wstring sTexte = pf->t.tabRubriques[static_cast<size_t>(nRubrique)].sNom + L"=" + std::to_wstring(n);
        *ppszFiltre = new wchar_t[sTexte.size() + 1];
        std::wmemcpy(*ppszFiltre, sTexte.c_str(), sTexte.size() + 1);
    }
}

// ---- What the replication engine asks ----

bool CContexteDB::vbHVideFichier(const wchar_t* pszFichier, int) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    // Checked before the open so that a missing file is told apart from one that cannot be opened.
    // Emptying does not create a file.
    if (!CFichierDB::bExiste(pf->sChemin)) return bEchecFichier(nERREUR_INTROUVABLE, "no data file to empty");
    // Its records removed, the file itself (its table, as the SQL module
    // names it) kept.
    SFichierDonnees* po = pFichierOuvert(pszFichier);
    if (!po) return false;
    if (!po->p->bVide()) return bEchecFichier(nERREUR_FICHIER, po->p->sErreur());
    po->nCourant = 0;
    po->bTrouve = false;
    po->bEnDehors = true;
    m_nDerniereErreur = 0;
    NotifieSurveillance(po->sChemin, -1, 4);
    return true;
}

// Makes the file again from its description, where vbHVideFichier keeps the file and removes its
// records.
bool CContexteDB::vbHRecreeFichierVide(const wchar_t* pszFichier) { return vbHCreation(pszFichier, nullptr, 0); }

// Appends two entries a call, a null one as an empty text, so that the pairs stay aligned in the
// list.
bool CContexteDB::vbHTextesAcces(const wchar_t* pszTexte1, const wchar_t* pszTexte2) {
    m_textesAcces.push_back(pszTexte1 ? pszTexte1 : L"");
    m_textesAcces.push_back(pszTexte2 ? pszTexte2 : L"");
    m_nDerniereErreur = 0;
    return true;
}

// Declares a file reached through a connection. A connection to a server's folder is tried first,
// and a bare file name is then looked up in its database folder. Any other connection has to have
// been described, and the path is used as given. Both ways open the file through vbHDeclareFichier
// and then mark it as served.
bool CContexteDB::vbHDeclareFichierConnexion(const wchar_t* pszChemin, const wchar_t* pszFichier,
                                             const wchar_t* pszConnexion) {
    // On a server folder's connection a name without directory is a data
    // file of its database (".fic" added when the name has none).
    const std::string sBase = sDossierBaseServeur(pszConnexion);
    if (!sBase.empty()) {
        std::string sChemin = sUTF8(pszChemin);
        // A name that holds a slash is taken as a full path and left alone; only a bare name is
        // put into the database's folder.
        if (sChemin.find('/') == std::string::npos) {
            sChemin = sBase + "/" + sChemin;
            std::error_code ec;
            // For "clients", the path <base>/clients is tried as it stands, and only if nothing is
            // there does it become <base>/clients.fic. The error_code form of exists does not
            // throw when the path cannot be examined.
            if (!std::filesystem::exists(sChemin, ec)) sChemin += ".fic";
        }
        std::wstring wChemin;
        if (!bDepuisUTF8(sChemin, &wChemin)) return bEchecFichier(nERREUR_INTROUVABLE, "bad path: " + sChemin);
        if (!vbHDeclareFichier(pszFichier, wChemin.c_str(), L"")) return false;
        return bSetClientServeur(pszFichier);
    }
    if (!pszConnexion || m_mapConnexions.find(sCle(pszConnexion)) == m_mapConnexions.end())
        return bEchecFichier(nERREUR_INTROUVABLE, "connection not described: " + sUTF8(pszConnexion ? pszConnexion : L""));
    if (!vbHDeclareFichier(pszFichier, pszChemin, L"")) return false;
    // A file reached through a connection is a server's file.
    return bSetClientServeur(pszFichier);
}

// Accepts a condition of the form item equals value and sets it as a filter between bounds with
// both bounds equal. The item must begin a key, and only text and integer items are taken. What
// goes back through ppszCle is the name of the item to walk along, not the text of the condition.
bool CContexteDB::vbHFiltreCondition(wchar_t** ppszCle, const wchar_t* pszFichier, const wchar_t* pszCondition) {
    // Nulled at once, so that a caller can look at it after any failure.
    if (ppszCle) *ppszCle = nullptr;
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    const std::wstring s = pszCondition ? pszCondition : L"";
    auto bRefus = [&] { return bEchecFichier(nERREUR_CONVERSION, "condition not understood: " + sUTF8(s.c_str())); };
    SConditionEgalite stCondition;
    if (!bLitConditionEgalite(s, &stCondition)) return bRefus();
    const std::wstring& sValeur = stCondition.sValeur;
    const int nRubrique = pf->t.nRubrique(stCondition.sRubrique.c_str());
    if (nRubrique < 0) return bRefus();
    const int nCle = nCleDe(pf->t, nRubrique);
    if (nCle < 0) return bEchecFichier(nERREUR_SANS_CLE, "no key begins with that item");
    const SRubrique& r = pf->t.tabRubriques[static_cast<size_t>(nRubrique)];
    SValeur v;
    const EGenre e = eGenreType(r.nType);
    if (e == EGenre::Texte8 || e == EGenre::TexteW) {
        v = SValeur::Texte(e, sValeur);
    } else if (e == EGenre::Entier || e == EGenre::NonSigne) {
        wchar_t* pszFin = nullptr;
        errno = 0;
        const long long n = sValeur.empty() ? 0 : std::wcstoll(sValeur.c_str(), &pszFin, 10);
        // The empty text is tested first because pszFin stays null for it and must not be read.
        // For an unsigned item a minus sign is refused, as the cast below would turn -1 into the
        // highest value.
        if (sValeur.empty() || *pszFin || errno || (e == EGenre::NonSigne && n < 0)) return bRefus();
        v = e == EGenre::Entier ? SValeur::Entier(n) : SValeur::NonSigne(static_cast<uint64_t>(n));
    } else {
        return bRefus();
    }
    if (!bPoseBornes(pf, nRubrique, nCle, v, v)) return false;
    if (ppszCle) {
        const std::wstring& sCleParcours = r.sNom;
        *ppszCle = new wchar_t[sCleParcours.size() + 1];
        std::wmemcpy(*ppszCle, sCleParcours.c_str(), sCleParcours.size() + 1);
    }
    m_nDerniereErreur = 0;
    return true;
}

// Clears both kinds of filter and the selection. It succeeds when no filter was set. The current
// record and a walk along a key stay.
bool CContexteDB::vbHDesactiveFiltre(const wchar_t* pszFichier, int) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    pf->nRubriqueFiltre = -1;
    pf->nRubriqueBornes = -1;  // the filter between bounds too
    pf->bFiltreSuspendu = false;
    pf->bSelection = false;
    pf->tabSelection.clear();
    m_nDerniereErreur = 0;
    return true;
}

// Builds the selection that bPas then walks. The records that match the equality filter are
// collected through the filter item's key, sorted by the item asked, and the file is put on the
// last of them. It is a list of numbers taken now: records added later are not in it, and those
// removed since are passed over when stepping.
bool CContexteDB::vbHLitDernierFiltre(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(90)) return false;
    if (pf->nRubriqueFiltre < 0) return bEchecFichier(nERREUR_FILTRE, "no filter on the file");
    const int nOrdre = pszRubrique ? pf->t.nRubrique(pszRubrique) : -1;
    if (nOrdre < 0) return bEchecFichier(nERREUR_SANS_CLE, "no such item");
    // The filtered records through the filter item's key, then in the order
    // of the item asked (record number among equals).
    const SRubrique& r = pf->t.tabRubriques[static_cast<size_t>(pf->nRubriqueFiltre)];
    // The value is made in the kind the item has, signed or unsigned, so that it is searched in
    // the same form as the key's entries.
    const SValeur v = eGenreType(r.nType) == EGenre::NonSigne
                          ? SValeur::NonSigne(static_cast<uint32_t>(pf->nValeurFiltre))
                          : SValeur::Entier(pf->nValeurFiltre);
    std::vector<std::pair<int64_t, uint64_t>> tab;
    uint64_t n = 0;
    if (!pf->p->bChercheCle(nCleDe(pf->t, pf->nRubriqueFiltre), v, false, &n))
        return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    std::vector<SValeur> tabValeurs;
    while (n != 0 && pf->p->bCorrespond()) {
        pf->p->ValeursCourantes(&tabValeurs);
        const SValeur& o = tabValeurs[static_cast<size_t>(nOrdre)];
        // Only integer items give an order of their own. For an item of another kind the record
        // number stands in, and the selection is then in record order.
        const int64_t nCle = o.eGenre == EGenre::Entier     ? o.nEntier
                             : o.eGenre == EGenre::NonSigne ? static_cast<int64_t>(o.nNonSigne)
                                                            : static_cast<int64_t>(n);
        tab.emplace_back(nCle, n);
        pf->p->bPasCle(true, &n);
    }
    // Pairs compare by value first and by record number among equals: (3, 8), (1, 9), (3, 2)
    // become records 9, 2, 8.
    std::sort(tab.begin(), tab.end());
    pf->tabSelection.clear();
    for (const auto& e : tab) pf->tabSelection.push_back(e.second);
    pf->bSelection = true;
    pf->bParcours = false;
    // From past the end, one step back: the last record still there.
    pf->nSelection = pf->tabSelection.size();
    // The position -1 keeps this inner step from using up a failure armed for the public moves.
    return bPas(pszFichier, false, -1);
}

// 119 and 118: the position is a value that holds all it needs (nothing to
// free): the record number in the low 40 bits (0 when the file stands on
// none), above them the file's element in the schema (16 bits: a position
// taken before a re-creation is unknown to the new file, 70008), and above
// those the key of the walk standing plus 2 (0: no walk, 1: record order;
// a key past the 125th is not kept, the walk then not placed back). Going
// back reads the record again (whatever the option: the stand-in keeps no
// copy of the buffer; 4 frees nothing) and puts the walk back on it; a
// position out of the file puts the file out of range.
namespace {
// The layout of a saved position: bits 0 to 39 the record number, 40 to 55 the file's element, 56
// to 62 the walk's key plus 2. A walk on key 0 over record 5 of element 3 is (2 << 56) | (3 << 40)
// | 5. These values leave the process as plain integers, so both the save and the restore must
// keep to the same shifts.
constexpr int DECALAGE_TABLE_POSITION = 40;
constexpr int DECALAGE_CLE_POSITION = 56;
constexpr uint64_t MASQUE_NUMERO_POSITION = (uint64_t{1} << DECALAGE_TABLE_POSITION) - 1;
constexpr uint64_t MASQUE_TABLE_POSITION = 0xFFFF;
// 125 + 2 is 127, the most that 7 bits hold. This keeps the sign bit clear, so a position given
// out is not negative, and the restore can refuse negative values before reading any field.
constexpr int nCLE_POSITION_MAX = 125;  // key + 2 in the 7 bits below the sign
}  // namespace

// The last record's number stays in nCourant after a walk went out, so it is masked here: out of
// the file is saved as 0.
uint64_t CContexteDB::nNumeroPosition(const SFichierDonnees& f) { return f.bEnDehors ? 0 : f.nCourant; }

// False too when the file is closed, so a caller opens it before asking.
bool CContexteDB::bMemeTablePosition(const SFichierDonnees& f, int nTable) {
    return f.p && static_cast<uint64_t>(f.p->nTable()) == static_cast<uint64_t>(nTable);
}

// Puts the file back on a saved record and, where possible, on the saved walk. For nCle, -2 means
// no walk, -1 record order, and 0 or more a key. The record read is handed back in ptabLu, and the
// caller decides whether it becomes the buffer. A number of 0 puts the file out of range.
bool CContexteDB::bRetourSur(SFichierDonnees* pf, uint64_t nNumero, int nCle, std::vector<SValeur>* ptabLu) {
    ptabLu->clear();
    // The record is read first: a read that fails leaves the file, its
    // walk and its current record as they were.
    if (nNumero != 0 && !pf->p->bLitAPart(nNumero, ptabLu))
        return bEchecEnreg(nERREUR_INTROUVABLE, "the saved record is gone");
    pf->bSelection = false;
    pf->bParcours = false;
    pf->nSortie = 0;
    pf->nCourant = nNumero;
    pf->bTrouve = nNumero != 0;
    pf->bEnDehors = nNumero == 0;
    if (nNumero != 0 && nCle >= -1) {
        uint64_t n = 0;
        // Failing to place the walk is not a failure of the restore: the record is current all the
        // same and only bParcours stays false. The number is compared because a record can be gone
        // from the key, and the walk would then stand on a neighbour.
        pf->bParcours = pf->p->bPlaceSur(nCle, nNumero, *ptabLu, &n) && n == nNumero;
        pf->bParcoursFrais = pf->bParcours;
    }
    return true;
}

bool CContexteDB::vbHSauvePosition(int64_t* pn, const wchar_t* pszFichier) {
    if (!pn) return false;
    *pn = -1;
    // Opened (again, when another context re-created it) so that the
    // position names the file as it is now.
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(119)) return false;
    // A file out of range saves as 0 and can be restored as such; a number that needs more than 40
    // bits is refused rather than cut.
    const uint64_t nNumero = nNumeroPosition(*pf);
    if (nNumero > MASQUE_NUMERO_POSITION) return bEchecEnreg(nERREUR_INTROUVABLE, "record number too large to save");
    // Record order and no walk are different things here: nCleCourante gives -1 for the first,
    // while -2 is put for the second. A key too high for its field is saved as no walk.
    int nCle = pf->bParcours ? pf->p->nCleCourante() : -2;
    if (nCle > nCLE_POSITION_MAX) nCle = -2;
    const uint64_t nTable = static_cast<uint64_t>(pf->p->nTable()) & MASQUE_TABLE_POSITION;
    *pn = static_cast<int64_t>((static_cast<uint64_t>(nCle + 2) << DECALAGE_CLE_POSITION) |
                               (nTable << DECALAGE_TABLE_POSITION) | nNumero);
    m_nDerniereErreur = 0;
    return true;
}

// Checks the parts from the cheapest on: sign, key number, the file's element, and last the record
// itself. Until the record has been read nothing in the file's state changes, so a refused
// position leaves the file where it was.
bool CContexteDB::vbHRetourPosition(const wchar_t* pszFichier, int64_t nPosition, int) {
    // 70007: no position this engine gave (-1 is the failed save's).
    if (nPosition < 0) return bEchecFichier(nERREUR_POSITION_INCONNUE, "no such saved position");
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(118)) return false;
    const uint64_t n = static_cast<uint64_t>(nPosition);
    const uint64_t nNumero = n & MASQUE_NUMERO_POSITION;
    // The inverse of the + 2 in the save: a field of 0 gives -2 (no walk), 1 gives -1 (record
    // order), 2 gives key 0.
    const int nCle = static_cast<int>(n >> DECALAGE_CLE_POSITION) - 2;
    if (nCle >= static_cast<int>(pf->t.tabCles.size()))
        return bEchecFichier(nERREUR_POSITION_INCONNUE, "no such saved position");
    // The save kept 16 bits of the element, so the comparison has to cut the present one to the
    // same 16 bits.
    if ((n >> DECALAGE_TABLE_POSITION & MASQUE_TABLE_POSITION) !=
        (static_cast<uint64_t>(pf->p->nTable()) & MASQUE_TABLE_POSITION))
        return bEchecEnreg(nERREUR_INTROUVABLE, "the data file was re-created since the position was saved");
    std::vector<SValeur> tab;
    if (!bRetourSur(pf, nNumero, nCle, &tab)) return false;
    // Going back to a position out of the file leaves the buffer as it was, since there is no
    // record to show.
    if (nNumero != 0) pf->tabBuffer = std::move(tab);
    m_nDerniereErreur = 0;
    return true;
}

namespace {

// One converter for the process, set through SetConvertisseur and not owned here: the struct must
// stay alive as long as contexts are used. While it is null the operations that read or write a
// language value fail.
const CContexteDB::SConvertisseur* gpstConvertisseur = nullptr;
const CContexteDB::SConvertisseur* Convertisseur() { return gpstConvertisseur; }

// Whether code page 1252 holds the character.
bool bDansCP1252(wchar_t c) { return kvdb::nOctet1252(static_cast<uint32_t>(c)) >= 0; }

// An 8-bit item's text as its code page 1252 bytes; anything else gives
// '?'. U+0080-U+009F give the byte of the same value: the page's five
// undefined bytes read as those, and so did every byte 0x80-0x9F a buffer
// held before the page's own characters were read for them.
std::string sOctets1252(const std::wstring& s) {
    std::string r;
    r.reserve(s.size());
    for (wchar_t c : s) {
        const uint32_t u = static_cast<uint32_t>(c);
        const int n = u >= 0x80 && u <= 0x9F ? static_cast<int>(u) : kvdb::nOctet1252(u);
        r += n >= 0 ? static_cast<char>(n) : '?';
    }
    return r;
}

}  // namespace

// Takes a description object and declares what it describes. The cast refuses null and
// descriptions of another make. An in-memory file only has its table kept, apart from the data
// files; any other is declared with its path and not opened, so it may be a file still to be
// created.
bool CContexteDB::vbHDeclareDescriptionFichier(INQDataSourceDescription* piDescription) {
    auto* pd = dynamic_cast<CDescriptionFichierDB*>(piDescription);
    if (!pd) return bEchecFichier(nERREUR_FICHIER, "not a description of this engine");
    STable t;
    std::string s;
    if (!pd->bTable(&t, &s)) return bEchecFichier(nERREUR_FICHIER, s);
    if (pd->nGenre() == INQDataSourceDescription::GENRE_MEMOIRE) {
        if (pd->sNomLogique().empty()) return bEchecFichier(nERREUR_FICHIER, "an in-memory data file needs a name");
        t.sNom = pd->sNomLogique();
        // The key is worked out from t.sNom before t is emptied, because std::move is only a cast
        // and the move itself happens in the assignment, which runs last.
        m_mapFichiersMemoire[sCle(t.sNom.c_str())] = std::move(t);
        m_nDerniereErreur = 0;
        return true;
    }
    bDeclareFichierDonnees(pd->sNomLogique(), pd->sChemin(), t);
    NoteDescription(*pd);
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHAjouteRubriqueDescription(INQDataSourceDescription* piDescription, INQItemDescription* piRubrique) {
    auto* pd = dynamic_cast<CDescriptionFichierDB*>(piDescription);
    auto* pr = dynamic_cast<CDescriptionRubriqueDB*>(piRubrique);
    if (!pd || !pr) return bEchecFichier(nERREUR_FICHIER, "not a description of this engine");
    pd->AjouteRubrique(*pr);
    return true;
}

// Null for an unknown name without recording an error, as callers use it to ask whether a name is
// an in-memory one. The pointer leads into the map and holds until that name is described again.
const STable* CContexteDB::pTableMemoire(const wchar_t* pszFichier) const {
    if (!pszFichier) return nullptr;
    const auto it = m_mapFichiersMemoire.find(sCle(pszFichier));
    return it == m_mapFichiersMemoire.end() ? nullptr : &it->second;
}

bool CContexteDB::vbHRepartFichier(const wchar_t* pszFichier) {
    // An in-memory file has no position kept in this context, so there is nothing to put back.
    if (pTableMemoire(pszFichier)) {
        m_nDerniereErreur = 0;
        return true;
    }
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    pf->nCourant = 0;
    pf->bTrouve = false;
    pf->bEnDehors = true;
    pf->bParcours = false;
    m_nDerniereErreur = 0;
    return true;
}

// Makes a new description from the declared table. The file need not be open or exist. The caller
// gets one reference and must give it back.
INQDataSourceDescription* CContexteDB::vpiGetDescriptionFichier(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return nullptr;
    auto* pd = static_cast<CDescriptionFichierDB*>(pNouvelleDescriptionFichierDB());
    pd->vAddRef();  // the caller's, given back through slot 9
    pd->SetTable(pf->t);
    pd->SetTypeSource(pf->nType);  // the source's kind
    const size_t nPoint = pf->sChemin.rfind('.'), nBarre = pf->sChemin.rfind('/');
    // A dot counts as the start of an extension only after the last slash: "/d/client.fic" gives
    // "fic", while "/d.old/client" gives none.
    if (nPoint != std::string::npos && (nBarre == std::string::npos || nPoint > nBarre)) {
        std::wstring sExt;
        bDepuisUTF8(pf->sChemin.substr(nPoint + 1), &sExt);
        pd->vbSetExtension(sExt.c_str());
    }
    // An identifier that the path gives: the same for every process.
    wchar_t sz[40];
    swprintf(sz, 40, L"%016zX%016zX", std::hash<std::string>{}(pf->sChemin), std::hash<std::string>{}(pf->sChemin + "#"));
    pd->SetIdentifiant(sz);
    return pd;
}

void CContexteDB::SetConvertisseur(const SConvertisseur* pst) { gpstConvertisseur = pst; }

namespace {
// Also one for the process and not owned. Each context remembers in m_pstFabrique which maker its
// error object came from, because the object has to be freed by that same maker after another was
// installed.
const CContexteDB::SFabriqueErreur* gpstFabriqueErreur = nullptr;
}  // namespace

void CContexteDB::SetFabriqueErreur(const SFabriqueErreur* pst) { gpstFabriqueErreur = pst; }

// 3 is for what makes the file itself unusable or suspect, 2 for everything else. This is the
// general rating by code; bEchecEnreg overrides it for a failure that concerns one record.
int CContexteDB::nGravite(int nCode) {
    switch (nCode) {
        case nERREUR_FICHIER:
        case nERREUR_INTROUVABLE:
        case nERREUR_STRUCTURE:
        case 70021:
        case 70046:
        case 70052:
        case 70302: return 3;
        default: return 2;
    }
}

// ---- A module's error handed over ----
// Every operation of the context sets the last code again, so the error
// held is given only while the last code is still the one handed over
// (module codes never meet the engine's).
bool CContexteDB::vbPrendErreur(const CXError* pclErreur) {
    // The old error is cleared first, so if no object can be made or copied the context is left
    // without an error rather than with an unrelated one.
    m_nCodePris = 0;
    m_nDerniereErreur = 0;
    m_sErreur.clear();
    if (!gpstFabriqueErreur || !gpstFabriqueErreur->pfnCopie) return false;
    // An object from an earlier maker is given back to that maker before a new one is made; the
    // current maker is not asked to fill or free it.
    if (m_pclErreur && m_pstFabrique != gpstFabriqueErreur) {
        m_pstFabrique->pfnLibere(m_pclErreur);
        m_pclErreur = nullptr;
    }
    if (!m_pclErreur) {
        m_pclErreur = gpstFabriqueErreur->pfnCree();
        m_pstFabrique = gpstFabriqueErreur;
        if (!m_pclErreur) return false;
    }
    m_nDerniereErreur = gpstFabriqueErreur->pfnCopie(m_pclErreur, pclErreur);
    // Remembers the code taken over. vpclGetLastError returns the copied object as it is while the
    // last code still equals this one, and fills the object anew once another operation has
    // changed it.
    m_nCodePris = m_nDerniereErreur;
    return true;
}

// Gives the last failure as an error object, or null when there is none. The object belongs to the
// context and is filled again by later calls, so a caller should read it before the next one and
// must not free it.
CXError* CContexteDB::vpclGetLastError() {
    if (m_nDerniereErreur == 0) return nullptr;
    if (m_nCodePris != 0 && m_nDerniereErreur == m_nCodePris && m_pclErreur && m_pstFabrique == gpstFabriqueErreur)
        return m_pclErreur;
    // Another operation has failed since: the module's error is let go for good, so it cannot come
    // back if the same code turns up again later.
    m_nCodePris = 0;
    // The object is made by the maker installed now; one made by an
    // earlier maker is freed by that one.
    if (m_pclErreur && m_pstFabrique != gpstFabriqueErreur) {
        m_pstFabrique->pfnLibere(m_pclErreur);
        m_pclErreur = nullptr;
    }
    if (!gpstFabriqueErreur) return nullptr;
    if (!m_pclErreur) {
        m_pclErreur = gpstFabriqueErreur->pfnCree();
        m_pstFabrique = gpstFabriqueErreur;
        if (!m_pclErreur) return nullptr;
    }
    std::wstring sMessage;
    // With no text, or one that is not valid UTF-8, the message becomes "engine error " and the
    // code, so the object has a message in any case.
    if (m_sErreur.empty() || !bDepuisUTF8(m_sErreur, &sMessage))
        sMessage = L"engine error " + std::to_wstring(m_nDerniereErreur);
    m_pstFabrique->pfnRemplit(m_pclErreur, m_nDerniereErreur, sMessage.c_str());
    // The severity function is optional in the maker, unlike pfnRemplit, which is called without a
    // test.
    if (m_pstFabrique->pfnGravite) m_pstFabrique->pfnGravite(m_pclErreur, nGraviteDerniere());
    return m_pclErreur;
}

// Answers a property of a declared file by its number, without opening it. For the path
// "/d/client.fic", 1 gives "client" and 2 gives "/d"; a path without a slash gives "." for 2. Most
// answers gather in s and go out as text at the end. The typed ones write their value and return
// from inside the switch.
bool CContexteDB::vbHGetPropriete(CAny* pclValeur, const wchar_t* pszFichier, int, int nPropriete) {
    SFichierDonnees* pf = pFichier(pszFichier);
    const SConvertisseur* pc = Convertisseur();
    if (!pf || !pclValeur || !pc) return false;
    std::wstring sChemin;
    bDepuisUTF8(pf->sChemin, &sChemin);
    const size_t nBarre = sChemin.rfind(L'/');
    std::wstring s;
    switch (nPropriete) {
        case 1: {
            s = nBarre == std::wstring::npos ? sChemin : sChemin.substr(nBarre + 1);
            const size_t nPoint = s.rfind(L'.');
            if (nPoint != std::wstring::npos) s.resize(nPoint);
            break;
        }
        case 2: s = nBarre == std::wstring::npos ? L"." : sChemin.substr(0, nBarre); break;
        case 93: s = pf->sProtection; break;
        case 98:
            // The default browse key: the file's first key.
            if (pf->t.tabCles.empty()) return bEchecFichier(nERREUR_ATTRIBUT, "the file has no key");
            s = pf->t.tabCles.front().sNom;
            break;
        case 12:
            // The source kind, an integer (as text when the owner's
            // converter has no typed values).
            if (pc->pfnEcritValeur) {
                pc->pfnEcritValeur(pclValeur, SValeur::Entier(pf->nType), nTypeMoteurDepuisType(5));
                m_nDerniereErreur = 0;
                return true;
            }
            s = std::to_wstring(pf->nType);
            break;
        // The bounds of the filter between bounds
        case nPROPRIETE_BORNE_MIN:
        case nPROPRIETE_BORNE_MAX: {
            if (pf->nRubriqueBornes < 0) return bEchecFichier(nERREUR_FILTRE, "no filter between bounds on the file");
            const SValeur& v = nPropriete == nPROPRIETE_BORNE_MIN ? pf->vMin : pf->vMax;
            const int nType = pf->t.tabRubriques[static_cast<size_t>(pf->nRubriqueBornes)].nType;
            // Text bounds take the text way below even when the converter has typed values. Only
            // numbers and the like go through pfnEcritValeur with the item's type.
            if (pc->pfnEcritValeur && v.eGenre != EGenre::Texte8 && v.eGenre != EGenre::TexteW) {
                pc->pfnEcritValeur(pclValeur, v, nTypeMoteurDepuisType(nType));
                m_nDerniereErreur = 0;
                return true;
            }
            if (v.eGenre == EGenre::Entier) s = std::to_wstring(v.nEntier);
            else if (v.eGenre == EGenre::NonSigne) s = std::to_wstring(v.nNonSigne);
            else if (v.eGenre == EGenre::Reel) s = std::to_wstring(v.dReel);
            else s = v.sTexte;
            break;
        }
        default: return bEchecFichier(nERREUR_ATTRIBUT, "no such property");
    }
    pc->pfnEcritTexte(pclValeur, s.c_str());
    m_nDerniereErreur = 0;
    return true;
}

// Keeps a text with the file. When it names an open connection to a served database, the file's
// path also moves to that database's folder. For "*" the request is only noted in the list of
// parameters and no declared file is changed.
bool CContexteDB::vbHSetProtection(const wchar_t* pszFichier, const wchar_t* pszTexte) {
    // Every file associated with a connection.
    if (pszFichier && std::wcscmp(pszFichier, L"*") == 0) {
        m_parametresGroupware.push_back(L"215:*," + std::wstring(pszTexte ? pszTexte : L""));
        m_nDerniereErreur = 0;
        return true;
    }
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    pf->sProtection = pszTexte ? pszTexte : L"";
    // Associated with a connection of a served database: the file moves
    // into that database's folder (its directory inside it comes from 27).
    auto it = m_mapConnexionsOuvertes.find(sCle(pf->sProtection.c_str()));
    const std::string sDossier = it == m_mapConnexionsOuvertes.end() ? std::string() : it->second.sDossierBase;
    // Only a change of folder moves the path, so giving the same connection again keeps a
    // directory that vbHSetRepertoire set inside the database.
    if (sDossier != pf->sDossierServeur) {
        if (pf->p) return bEchecFichier(nERREUR_FICHIER, "the data file is open");
        const size_t nBarre = pf->sChemin.rfind('/');
        const std::string sNom = nBarre == std::string::npos ? pf->sChemin : pf->sChemin.substr(nBarre + 1);
        pf->sDossierServeur = sDossier;
        // The file name is kept and the directory replaced: "/a/b/client.fic" with the folder
        // "/srv/base" becomes "/srv/base/client.fic". When the file leaves a served database its
        // path stays as it is.
        if (!sDossier.empty()) pf->sChemin = sDossier + "/" + sNom;
    }
    m_nDerniereErreur = 0;
    return true;
}

// A pointer to the declared table inside the file's entry, not a copy. It must not be freed, and
// it is good until the file is forgotten. Its use is to be handed to
// vpiDescriptionDepuisStructure, which casts it back without any check.
void* CContexteDB::vpGetStructureFichier(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    return pf ? &pf->t : nullptr;
}

INQDataSourceDescription* CContexteDB::vpiDescriptionDepuisStructure(void* pStructure) {
    if (!pStructure) return nullptr;
    auto* pd = static_cast<CDescriptionFichierDB*>(pNouvelleDescriptionFichierDB());
    pd->vAddRef();  // the caller's, given back through slot 9
    pd->SetTable(*static_cast<const STable*>(pStructure));
    return pd;
}

// Copies one file's buffer into another's. Nothing is written to a file: the next add or modify of
// the destination does that. Only the number of items is compared, and values go across by
// position, so the caller answers for the types matching.
bool CContexteDB::vbHCopieEnreg(const wchar_t* pszDestination, const wchar_t* pszSource, int, int, uint64_t) {
    SFichierDonnees* pd = pFichier(pszDestination);
    SFichierDonnees* ps = pFichier(pszSource);
    if (!pd || !ps) return false;
    if (pd->tabBuffer.size() != ps->tabBuffer.size()) return bEchecFichier(nERREUR_FICHIER, "files of other items");
    pd->tabBuffer = ps->tabBuffer;
    // What the buffer gives the next write goes with it: the
    // replication state, the descriptions of the binary memos (those set on
    // the source's buffer, else its current record's).
    pd->nEtatReplication = ps->nEtatReplication;
    std::map<int, std::wstring> mapInfos;
    for (size_t i = 0; i < ps->t.tabRubriques.size() && i < pd->t.tabRubriques.size(); ++i) {
        const int nTypeS = ps->t.tabRubriques[i].nType, nTypeD = pd->t.tabRubriques[i].nType;
        // A description is carried across only where the item is a binary memo on both sides;
        // other positions get no entry.
        if (!bMemoType(nTypeS) || eGenreType(nTypeS) != EGenre::Octets || !bMemoType(nTypeD) ||
            eGenreType(nTypeD) != EGenre::Octets)
            continue;
        const auto it = ps->mapInfosMemo.find(static_cast<int>(i));
        std::wstring sInfo;
        // A description set in the buffer counts only for the record that was current when it was
        // set. If the source has moved since, the stored description of its present record is read
        // instead.
        if (it != ps->mapInfosMemo.end() && ps->nInfosPour == ps->nCourant) sInfo = it->second;
        else if (ps->p && !ps->bEnDehors && ps->nCourant != 0)
            ps->p->bInfoMemo(ps->nCourant, static_cast<int>(i), &sInfo);
        // An empty description is kept as an entry as well, so that the write knows about it and
        // the item is not simply missing from the list.
        mapInfos[static_cast<int>(i)] = sInfo;
    }
    pd->mapInfosMemo = std::move(mapInfos);
    // Ties the descriptions to the destination's current record; PrepareEcriture passes them on
    // only while that number still matches.
    pd->nInfosPour = pd->nCourant;
    m_nDerniereErreur = 0;
    return true;
}

// Takes back a record in the stored form that bAvantEcriture gave to the transactions module, and
// puts it in the buffer. The record on file is not changed until a modify writes the buffer.
// Decoding goes into a local list, so bytes of another layout leave the buffer as it was.
bool CContexteDB::vbHSetEnregAvant(const wchar_t* pszFichier, const void* pEnreg, unsigned nTaille, const void*,
                                   unsigned) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pEnreg) return false;
    std::vector<SValeur> tab;
    std::vector<bool> tabMemo;
    if (!bDecodeEnregistrement(pf->t, pEnreg, nTaille, &tab, &tabMemo) || tab.size() != pf->tabBuffer.size())
        return bEchecFichier(nERREUR_FICHIER, "not a record of this file");
    pf->tabBuffer = std::move(tab);
    m_nDerniereErreur = 0;
    return true;
}

// Takes back one memo value as bAvantEcriture encoded it. nMemo counts the memo items alone, from
// 0: with items text, memo, number, memo, the value 1 means the fourth item. A size of 0 stands
// for null, as the encoder sends nothing for a null memo.
bool CContexteDB::vbHSetMemoAvant(const wchar_t* pszFichier, int nMemo, const void* pData, unsigned nTaille) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || nMemo < 0 || (!pData && nTaille)) return false;
    int k = 0;
    for (size_t i = 0; i < pf->t.tabRubriques.size(); ++i) {
        if (!bMemoType(pf->t.tabRubriques[i].nType) || k++ != nMemo) continue;
        // The decoder moves p forward as it reads. The value is accepted only if p ends exactly at
        // the end of the block, so bytes left over are refused as well as bytes missing.
        const auto* p = static_cast<const uint8_t*>(pData);
        SValeur v;
        if (nTaille == 0) v = SValeur::Null();
        else if (!bDecodeValeur(p, p + nTaille, &v) || p != static_cast<const uint8_t*>(pData) + nTaille)
            return bEchecFichier(nERREUR_FICHIER, "not a memo value of this engine");
        pf->tabBuffer[i] = std::move(v);
        m_nDerniereErreur = 0;
        return true;
    }
    return bEchecFichier(nERREUR_FICHIER, "no such memo");
}

// ---- A binary memo's description from its information block ----
namespace {
// Reads the block: name (UTF-8, zero), kind code, 0, number, time, comment;
// false when it is not one.
bool bInfoMemoDepuisBloc(const uint8_t* p, size_t n, std::wstring* ps) {
    // The cursor shared by the two readers below. Each leaves it just behind what it read, and it
    // does not pass n, so the n - i in the number reader cannot wrap around.
    size_t i = 0;
    auto chaine = [&](std::wstring* pw) {
        size_t j = i;
        while (j < n && p[j] != 0) ++j;
        // A text must have its closing zero inside the block; without one the block is refused and
        // nothing past n is read.
        if (j >= n) return false;
        const bool b = bDepuisUTF8(std::string(reinterpret_cast<const char*>(p + i), j - i), pw);
        i = j + 1;
        return b;
    };
    auto entier = [&](int32_t* pn) {
        if (n - i < 4) return false;
        // Copied byte by byte because a number follows a text of any length and can lie at any
        // address.
        std::memcpy(pn, p + i, 4);
        i += 4;
        return true;
    };
    std::wstring sNom, sCommentaire;
    int32_t nGenre = 0, nZero = 0, nNombre = 0, nHeure = 0;
    if (!chaine(&sNom) || !entier(&nGenre) || !entier(&nZero) || !entier(&nNombre) || !entier(&nHeure) ||
        !chaine(&sCommentaire) || i != n)
        return false;
    // The block of an empty description (kind 23, nothing else) is none.
    if (nGenre == 23 && sNom.empty() && nNombre == 0 && nHeure == 0 && sCommentaire.empty()) {
        ps->clear();
        return true;
    }
    // A kind outside the three known ones gives an empty first field, and sBlocInfoMemo turns an
    // empty first field into 23 on the way back.
    const wchar_t* pszGenre = nGenre == 20 ? L"IMG" : nGenre == 21 ? L"WAV" : nGenre == 22 ? L"OLE" : L"";
    wchar_t szDate[16] = L"", szHeure[16] = L"";
    // A time of 0 means none was given, and both the date and the time field stay empty. Otherwise
    // it is shown in local time, as eight and six digits: the 5th of March 2021 at 09:07:00 gives
    // "20210305" and "090700".
    if (nHeure != 0) {
        const time_t t = nHeure;
        std::tm tm{};
        if (!localtime_r(&t, &tm)) return false;
        swprintf(szDate, 16, L"%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
        swprintf(szHeure, 16, L"%02d%02d%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    }
    *ps = std::wstring(pszGenre) + L"\t" + sNom + L"\t" + std::to_wstring(nNombre) + L"\t" + szDate + L"\t" +
          szHeure + L"\t" + sCommentaire;
    return true;
}

// The information block of a description text (six tab fields: kind, file
// name, number, date as eight digits, time as six digits, comment), as
// s_bInfoMemoDepuisBloc reads it; empty for an empty text.
std::string sBlocInfoMemo(const std::wstring& s) {
    if (s.empty()) return {};
    // Cuts the text at its tabs into at most six fields. A text with fewer tabs ends the loop
    // early, and the missing fields are filled in as empty ones below.
    std::vector<std::wstring> tab;
    for (size_t nDebut = 0;;) {
        const size_t n = s.find(L'\t', nDebut);
        if (tab.size() == 5) {  // the comment keeps any tab of its own
            tab.push_back(s.substr(nDebut));
            break;
        }
        tab.push_back(s.substr(nDebut, n == std::wstring::npos ? std::wstring::npos : n - nDebut));
        if (n == std::wstring::npos) break;
        nDebut = n + 1;
    }
    tab.resize(6);
    // Reads nLongueur characters from nDebut as a number. Characters that are no digits are passed
    // over, and a field that is too short gives what it has: "2021" read from place 4 gives 0.
    auto nPartie = [](const std::wstring& t, size_t nDebut, size_t nLongueur) {
        int n = 0;
        for (size_t i = nDebut; i < nDebut + nLongueur && i < t.size(); ++i)
            if (t[i] >= L'0' && t[i] <= L'9') n = n * 10 + (t[i] - L'0');
        return n;
    };
    int32_t nHeure = 0;
    // The time field decides: without it the number is 0 even if a date was given, which the
    // reader shows as no date and no time.
    if (!tab[4].empty()) {
        std::tm tm{};
        tm.tm_year = nPartie(tab[3], 0, 4) - 1900;
        tm.tm_mon = nPartie(tab[3], 4, 2) - 1;
        tm.tm_mday = nPartie(tab[3], 6, 2);
        tm.tm_hour = nPartie(tab[4], 0, 2);
        tm.tm_min = nPartie(tab[4], 2, 2);
        tm.tm_sec = nPartie(tab[4], 4, 2);
        // -1 lets the library find out whether summer time applied on that day. The reader uses
        // local time too, so the two agree within one time zone.
        tm.tm_isdst = -1;
        nHeure = static_cast<int32_t>(std::mktime(&tm));
    }
    // The four numbers in the order in which the reader takes them: kind, 0, number, time. They
    // are appended as they lie in memory, in the machine's own byte order.
    const int32_t anMots[4] = {tab[0] == L"IMG" ? 20 : tab[0] == L"WAV" ? 21 : tab[0] == L"OLE" ? 22 : 23, 0,
                               static_cast<int32_t>(std::wcstol(tab[2].c_str(), nullptr, 10)), nHeure};
    std::string sNom, sCommentaire;
    bVersUTF8(tab[1], &sNom);
    bVersUTF8(tab[5], &sCommentaire);
    // The zero is part of the string and ends the name in the block. An image "a.png" with number
    // 1 and nothing else takes 6 bytes for the name, 16 for the numbers and 1 for the empty
    // comment: 23 in all.
    std::string r = sNom + '\0';
    r.append(reinterpret_cast<const char*>(anMots), sizeof(anMots));
    r += sCommentaire + '\0';
    return r;
}
}  // namespace

// Adds the null checks that the inner reader leaves out. A false result can leave *ps as it was.
bool CContexteDB::s_bInfoMemoDepuisBloc(const uint8_t* p, size_t n, std::wstring* ps) {
    return p && ps && bInfoMemoDepuisBloc(p, n, ps);
}

// 380: the information of the nMemo-th memo item of the record buffer (a
// binary memo's block, see ContexteDB.h; empty: none), written with the
// record by the next add or modify.
bool CContexteDB::vbHSetInfoMemoAvant(const wchar_t* pszFichier, int nMemo, const void* pData, unsigned nTaille) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || nMemo < 0 || (!pData && nTaille)) return false;
    // Counts memo items only, in the same way as vbHSetMemoAvant, so the two calls name the same
    // memo by the same number.
    int k = 0;
    for (size_t i = 0; i < pf->t.tabRubriques.size(); ++i) {
        const int nType = pf->t.tabRubriques[i].nType;
        if (!bMemoType(nType) || k++ != nMemo) continue;
        std::wstring s;
        if (nTaille && (eGenreType(nType) != EGenre::Octets ||
                        !bInfoMemoDepuisBloc(static_cast<const uint8_t*>(pData), nTaille, &s)))
            return bEchecFichier(nERREUR_CONVERSION, "not the information of a binary memo");
        // Descriptions set while another record was current do not belong with this one, so they
        // go before the first new one is noted. Several calls on the same record add up.
        if (pf->nInfosPour != pf->nCourant) pf->mapInfosMemo.clear();
        pf->mapInfosMemo[static_cast<int>(i)] = s;
        pf->nInfosPour = pf->nCourant;
        m_nDerniereErreur = 0;
        return true;
    }
    return bEchecFichier(nERREUR_FICHIER, "no such memo");
}

void CContexteDB::SetCompatAnsiUnicode(int nMode, int nCode) {
    m_clCompat.anPaire[0] = nMode;
    m_clCompat.anPaire[1] = nCode;
    m_bCompat = true;
}

// Null until SetCompatAnsiUnicode was called. Afterwards it is the address of a member of the
// context, which the caller must not free.
INQCompatAnsiUnicode* CContexteDB::vpiGetCompatAnsiUnicode() { return m_bCompat ? &m_clCompat : nullptr; }

// Only keeps the password with the declaration. A redeclaration clears it, so it has to be set
// again after one.
void CContexteDB::SetMotDePasse(const wchar_t* pszFichier, const wchar_t* pszMotDePasse) {
    if (SFichierDonnees* pf = pFichier(pszFichier)) pf->sMotDePasse = pszMotDePasse ? pszMotDePasse : L"";
}

// Null both for an undeclared file and for an empty password; the first also records an error. The
// pointer leads into the file's entry.
const std::wstring* CContexteDB::psGetMotDePasse(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    return pf && !pf->sMotDePasse.empty() ? &pf->sMotDePasse : nullptr;
}

namespace {

// Guards both of the process-wide tables below, since contexts in several threads may declare
// servers or run statements at the same time. Take it before using either one.
std::mutex g_mutexServeurs;
std::map<std::wstring, std::string>& MapServeurs() {  // by sCle of the server's name
    static std::map<std::wstring, std::string> map;
    return map;
}
// The tables an AS/400 statement made, by "server|database|TABLE".
std::set<std::wstring>& TablesAS400() {
    static std::set<std::wstring> set;
    return set;
}

// A database or directory name that stays inside its folder: no "..", no
// empty name for a database.
bool bNomSur(const std::string& s, bool bChemin) {
    // Looks at each part between slashes. As a path, "a/b" and the empty text pass and "a/../b"
    // fails. As a database name (bChemin false) any slash or an empty text fails as well. Only a
    // part that is exactly ".." is refused: "..x" is an ordinary name.
    if (s.empty()) return bChemin;
    size_t nDebut = 0;
    // The loop also runs with nDebut equal to the size, which tests the empty part after a final
    // slash. min turns "no slash found" into the end of the text.
    while (nDebut <= s.size()) {
        const size_t nFin = std::min(s.find('/', nDebut), s.size());
        if (s.compare(nDebut, nFin - nDebut, "..") == 0) return false;
        if (!bChemin && nFin != s.size()) return false;
        nDebut = nFin + 1;
    }
    return true;
}

}  // namespace

// Gives a file another directory and keeps its name. "*" repeats this for every declared file. A
// table that is known only from the open analysis has its directory noted for
// piGestionnaireTables. An ordinary file takes the directory as given, and a served one takes it
// inside its database's folder.
bool CContexteDB::vbHSetRepertoire(const wchar_t* pszFichier, const wchar_t* pszRepertoire) {
    if (pszFichier && std::wcscmp(pszFichier, L"*") == 0) {
        if (!pszRepertoire || !*pszRepertoire) return bEchecFichier(nERREUR_FICHIER, "no directory");
        return bPourFichiers(pszFichier, [&](const wchar_t* psz) { return vbHSetRepertoire(psz, pszRepertoire); });
    }
    // A table of the open analysis that is not declared: its directory is kept.
    if (!m_tabTablesAnalyse.empty() && pszFichier && m_mapFichiers.find(sCle(pszFichier)) == m_mapFichiers.end()) {
        for (const std::wstring& t : m_tabTablesAnalyse) {
            if (sCle(t.c_str()) != sCle(pszFichier)) continue;
            std::string sRepertoire;
            bVersUTF8(pszRepertoire ? pszRepertoire : L"", &sRepertoire);
            std::error_code ec;
            // The directory of an analysis table must exist already. Unlike that of a served file,
            // it is not created.
            if (sRepertoire.empty() || !std::filesystem::is_directory(sRepertoire, ec))
                return bEchecFichier(nERREUR_INTROUVABLE, "no such directory: " + sRepertoire);
            m_mapRepertoiresAnalyse[sCle(pszFichier)] = sRepertoire;
            m_nDerniereErreur = 0;
            return true;
        }
    }
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pszRepertoire || !*pszRepertoire) return false;
    // The open file would go on under the old path while the entry names the new one, so the
    // directory changes only on a closed file.
    if (pf->p) return bEchecFichier(nERREUR_FICHIER, "the data file is open");
    const size_t nBarre = pf->sChemin.rfind('/');
    std::string sRepertoire;
    bVersUTF8(pszRepertoire, &sRepertoire);
    while (sRepertoire.size() > 1 && sRepertoire.back() == '/') sRepertoire.pop_back();
    if (!pf->sDossierServeur.empty()) {
        // A served file's directory is a directory of its database: taken
        // inside the database's folder, never above it.
        for (char& c : sRepertoire)
            if (c == '\\') c = '/';
        // Drops leading slashes and "." parts, since the directory counts from the database's
        // folder: "/./archive" becomes "archive". A name such as ".cache" stays, because its dot
        // is not followed by a slash or the end.
        size_t n = 0;
        while (n < sRepertoire.size() && (sRepertoire[n] == '/' || (sRepertoire[n] == '.' && (n + 1 == sRepertoire.size() || sRepertoire[n + 1] == '/'))))
            ++n;
        sRepertoire.erase(0, n);
        if (!bNomSur(sRepertoire, true))
            return bEchecFichier(nERREUR_FICHIER, "a directory outside the server's database: " + sRepertoire);
        // An empty directory means the database's folder itself.
        sRepertoire = sRepertoire.empty() ? pf->sDossierServeur : pf->sDossierServeur + "/" + sRepertoire;
        std::error_code ec;
        std::filesystem::create_directories(sRepertoire, ec);
    }
    pf->sChemin = sRepertoire + "/" + (nBarre == std::string::npos ? pf->sChemin : pf->sChemin.substr(nBarre + 1));
    m_nDerniereErreur = 0;
    return true;
}

// The order matters. The statements' transactions are undone while their managers are still there,
// the managers are freed after that, and the error object goes last through the maker that made
// it, as the undo may still record an error.
CContexteDB::~CContexteDB() {
    // The context's watches end with it
    FinSurveillances();
    // The prepared query results go with it.
    if (!m_sDossierRequetes.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_sDossierRequetes, ec);
    }
    // A transaction left open: what the statements wrote in it is undone.
    bFinTransactionGestionnaires(false);
    if (m_piTransaction) m_piTransaction->Release();
    LibereGestionnairesPropres();
    if (m_pclErreur) m_pstFabrique->pfnLibere(m_pclErreur);
}

// Whether writes to this file go through the transactions module. bAvantEcriture and
// bApresEcriture use m_piTransaction without testing it, so they may be called only when this was
// true. A writer asks once and keeps the answer for the whole write.
bool CContexteDB::bHooks(const wchar_t* pszFichier) {
    return m_piTransaction && m_piTransaction->bGestionActive(pszFichier) != 0;
}

// Shows the module the record as it stands, then asks it for leave to write. Type 0 is an add,
// which has no earlier state. A record that cannot be read is announced without its state, and the
// module still decides. Each call that returns true must be followed by one bApresEcriture,
// whatever became of the write.
bool CContexteDB::bAvantEcriture(int nType, const wchar_t* pszFichier, SFichierDonnees* pf, uint64_t nNumero) {
    if (nType != 0) {
        // The record as it is before the write, in its stored form, then
        // each memo item's value in order (read aside: a walk of the file
        // goes on).
        std::vector<SValeur> tab;
        if (pf->p->bLitAPart(nNumero, &tab)) {
            const std::string s = sEncodeEnregistrement(pf->t, tab);
            m_piTransaction->SetValeurEnregAvantModif(s.data(), static_cast<unsigned>(s.size()), nullptr, 0);
            int k = 0;
            for (size_t i = 0; i < tab.size(); ++i) {
                if (!bMemoType(pf->t.tabRubriques[i].nType)) continue;
                std::string sMemo;
                // A null memo leaves sMemo empty and is sent with size 0, which vbHSetMemoAvant
                // reads back as null.
                if (tab[i].eGenre != EGenre::Aucun) EncodeValeur(sMemo, tab[i]);
                // k numbers the memo items alone and is raised here for null memos as well, so the
                // numbers stay in step with the item list.
                m_piTransaction->SetValeurMemoAvantModif(k++, sMemo.data(), static_cast<unsigned>(sMemo.size()));
                // A binary memo's description, as its information
                // block (380 takes it back).
                std::wstring sInfo;
                if (eGenreType(pf->t.tabRubriques[i].nType) == EGenre::Octets &&
                    pf->p->bInfoMemo(nNumero, static_cast<int>(i), &sInfo) && !sInfo.empty()) {
                    const std::string sBloc = sBlocInfoMemo(sInfo);
                    // k was raised already by the call above, so k - 1 is the number of the same
                    // memo.
                    m_piTransaction->SetInfoMemoAvantModif(k - 1, sBloc.data(), static_cast<unsigned>(sBloc.size()));
                }
            }
        }
    }
    // The flag marks a write made while another one stands between its before-hook and its
    // after-hook, that is, one started from inside the module's own work.
    const unsigned nFlags = m_nProfondeur > 0 ? 0x4000000u : 0u;
    if (!m_piTransaction->bOperationNQAvant(nType, pszFichier, static_cast<int64_t>(nNumero), nFlags))
        return bEchecFichier(nERREUR_FICHIER, "refused by the transaction");
    // Raised only once the module agreed. A refused write gets no after-hook, and the depth would
    // otherwise stay too high and mark all later writes as nested.
    ++m_nProfondeur;
    return true;
}

// Ends what bAvantEcriture began. For a failed write the module is told and the error already
// recorded is kept. For a good one the module's answer decides, so a write that reached the file
// can still come out as failed.
bool CContexteDB::bApresEcriture(bool bReussie) {
    --m_nProfondeur;
    if (!bReussie) {
        m_piTransaction->bOperationNQApresEchec();
        return false;
    }
    // The module commits the operation's grouped writes in its after-hook:
    // refused, they are lost, and so is the write.
    if (m_piTransaction->bOperationNQApres() != 0) return true;
    return bEchecFichier(nERREUR_FICHIER, "the transaction could not commit the operation");
}

// Gets the transactions module at the first use and keeps it until the context ends; later
// transactions use the same object.
bool CContexteDB::bHTransactionDebut(const wchar_t* pszJournal, const wchar_t* pszListe, unsigned nOptions) {
    if (!m_piTransaction) {
        if (!m_piLibShop) return bEchecFichier(nERREUR_FICHIER, "no library shop for the transactions module");
        m_piTransaction = static_cast<INQTransaction*>(m_piLibShop->pQueryProxy(141, 14, L"", nullptr));
        if (!m_piTransaction) return bEchecFichier(nERREUR_FICHIER, "the transactions module answers no proxy 141");
        m_piTransaction->SetLibShopOrNQInstance(m_piLibShop, nullptr);
    }
    if (m_piTransaction->bHTransactionDebut(this, pszJournal, pszListe, nOptions) == 0) return false;
    // From here on a table manager joins the transaction the next time vpiGetTableManager hands it
    // out. Managers whose statements are not used take no part.
    m_bTransactionOuverte = true;
    return true;
}

bool CContexteDB::bHTransactionFin(unsigned nFlags) {
    // The statements' writes first: when they cannot be committed the
    // context's own are undone with them.
    const bool bEcritures = bFinTransactionGestionnaires(true);
    // Cleared before the module finishes, so that a manager asked for from now on no longer joins
    // this transaction.
    m_bTransactionOuverte = false;
    if (!bEcritures) {
        if (m_piTransaction) m_piTransaction->bHTransactionAnnule(0);
        return false;
    }
    return m_piTransaction && m_piTransaction->bHTransactionFin(nFlags) != 0;
}

// Both sides are undone even if one fails. The managers' result is therefore kept in b and tested
// last, so that it cannot keep the module's rollback from running.
bool CContexteDB::bHTransactionAnnule(unsigned nFlags) {
    const bool b = bFinTransactionGestionnaires(false);
    m_bTransactionOuverte = false;
    return m_piTransaction && m_piTransaction->bHTransactionAnnule(nFlags) != 0 && b;
}

bool CContexteDB::vbHDebutEcritureGroupee(int nMode) {
    CBase::DebutGroupe(nMode == 1);
    return true;
}

// Commits what the open group has written so far. Closing a file and unlocking a record call it
// first, so that nobody gets a record whose last change is not visible yet.
bool CContexteDB::bValideAvantDeblocage() {
    std::string sErr;
    return CBase::bValideGroupeEnCours(&sErr) || bEchecFichier(nERREUR_FICHIER, sErr);
}

bool CContexteDB::vbHValideEcritureGroupee() { return bValideAvantDeblocage(); }

bool CContexteDB::vbHFinEcritureGroupee() {
    std::string sErr;
    if (CBase::bFinGroupe(&sErr)) return true;
    return bEchecFichier(nERREUR_FICHIER, sErr);
}

// ---- Items, searches, filters and handles of the controls ----

namespace {

// Writes the lowest n bytes of u, the lowest first: 0x0102 on 4 bytes gives 02 01 00 00. n must
// not exceed 8, as the shift would go past the 64 bits.
void AjouteOctets(std::string& s, uint64_t u, int n) {
    for (int i = 0; i < n; ++i) s += static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Whether a record is kept by the file's filter (always when none or
// suspended).
bool bDansFiltre(const STable& t, int nRubrique, int32_t nValeur, bool bSuspendu, const std::vector<SValeur>& tab) {
    // With no filter, a suspended one, or an item number beyond the values given, every record is
    // kept.
    if (nRubrique < 0 || bSuspendu || static_cast<size_t>(nRubrique) >= tab.size()) return true;
    const SValeur& v = tab[static_cast<size_t>(nRubrique)];
    (void)t;
    if (v.eGenre == EGenre::Entier) return v.nEntier == nValeur;
    // A negative filter value matches no unsigned item. Without the first test the cast would turn
    // -1 into a huge number and compare that.
    if (v.eGenre == EGenre::NonSigne) return nValeur >= 0 && v.nNonSigne == static_cast<uint64_t>(nValeur);
    // A null value or one that is no integer is not equal to the filter's integer, so the record
    // is left out.
    return false;
}

// The declared size of a text component in characters when the item gives
// none.
constexpr int TAILLE_TEXTE_DEFAUT = 255;

}  // namespace

// The description of one item, or of one composite key, of a declared file.
class CInfoRubriqueDB final : public INQInfoRubrique {
public:
    using Membres = std::vector<std::pair<std::wstring, int64_t>>;
    // Item nRubrique, or (nRubrique -1) key nCle, of the table.
    // An array item: its first element's item, its dimension and its own
    // name.
    CInfoRubriqueDB(const STable& t, int nRubrique, int nCle, std::map<int, Membres> mapMembres, int nDimension = 1,
                    std::wstring sNomTableau = {})
        : m_t(t), m_nRubrique(nRubrique), m_nCle(nCle), m_mapMembres(std::move(mapMembres)),
          m_nDimension(nDimension), m_sNomTableau(std::move(sNomTableau)) {}

    void vAddRef() override { ++m_nReferences; }
    void vRelease() override {
        if (--m_nReferences <= 0) delete this;
    }
    // For an array item this is the array's own name, without the number of its first element.
    // m_nCle is used only when no item was given, and must then be a valid key.
    const wchar_t* vpszGetNom() override {
        if (!m_sNomTableau.empty()) return m_sNomTableau.c_str();
        return m_nRubrique >= 0 ? R().sNom.c_str() : m_t.tabCles[static_cast<size_t>(m_nCle)].sNom.c_str();
    }
    // A composite key's value is its bytes (23, binary).
    int vnGetType() override { return m_nRubrique >= 0 ? nTypeMoteurDepuisType(R().nType) : 23; }
    // Memo items (18, 19).
    bool vbEstMemo() override { return m_nRubrique >= 0 && bMemoType(R().nType); }
    bool vbEstMemoBinaire() override { return vbEstMemo() && eGenreType(R().nType) == EGenre::Octets; }
    // A composite key has the sum of its components' sizes, with 2 bytes more for each one of
    // variable length: 4 fixed bytes and an 8-bit text declared 20 make 4 + 20 + 2 = 26. A single
    // item gives the first that applies of its fixed size, its digits, its declared size, and 255.
    int vnGetTaille() override {
        if (m_nRubrique < 0) {
            int n = 0;
            for (int i = 1; i <= vnGetNbComposante(); ++i) {
                // An object on the stack is possible only here, inside the class, because the
                // destructor is private. Other code has to use new, vAddRef and vRelease.
                CInfoRubriqueDB c(m_t, Cle().tabRubriques[static_cast<size_t>(i - 1)], -1, {});
                n += c.nOctetsComposante() + (c.vbTailleVariable() ? 2 : 0);
            }
            return n;
        }
        if (const int n = nOctetsType(R().nType)) return n;
        if (const int n = nChiffresType(R().nType)) return n;
        return R().nTaille > 0 ? static_cast<int>(R().nTaille) : TAILLE_TEXTE_DEFAUT;
    }
    int vnGetDimension() override { return m_nDimension; }
    int vnGetPartieEntiere() override { return 0; }
    int vnGetPartieDecimale() override { return 0; }
    // A composite key reports itself with its uniqueness. For an item the first key that begins
    // with it decides and later ones are not looked at, so an item with a unique key behind one
    // with duplicates is reported with duplicates.
    uint32_t vdwGetCle() override {
        if (m_nRubrique < 0) return CLE_COMPOSEE | (Cle().bUnique ? CLE_UNIQUE : CLE_DOUBLONS);
        // The item is a key when a key begins with it.
        for (const SCle& c : m_t.tabCles)
            if (!c.tabRubriques.empty() && c.tabRubriques[0] == m_nRubrique) return c.bUnique ? CLE_UNIQUE : CLE_DOUBLONS;
        return 0;
    }
    int vnGetNbComposante() override { return m_nRubrique < 0 ? static_cast<int>(Cle().tabRubriques.size()) : 0; }
    // Counts from 1, as n comes from the caller of the interface. The new object holds its own
    // copy of the table and one reference for the caller, so it can outlive this one.
    INQInfoRubrique* vpiGetComposante(int n) override {
        if (n < 1 || n > vnGetNbComposante()) return nullptr;
        const int nRubrique = Cle().tabRubriques[static_cast<size_t>(n - 1)];
        auto* p = new CInfoRubriqueDB(m_t, nRubrique, -1, m_mapMembres);
        p->vAddRef();
        return p;
    }
    // Texts, bytes and decimals without a fixed size. Such a component is stored with a 2-byte
    // length in front of it in a composite key's value. A composite key itself is never one.
    bool vbTailleVariable() override {
        if (m_nRubrique < 0) return false;
        const EGenre e = eGenreType(R().nType);
        return (e == EGenre::Texte8 || e == EGenre::TexteW || e == EGenre::Octets || e == EGenre::Decimal) &&
               nOctetsType(R().nType) == 0;
    }
    bool vbGetValeurDefaut(CAny* pclValeur, int nIndice) override;
    int vnGetNbMembre() override { return static_cast<int>(Membres_().size()); }
    const wchar_t* vpszGetNomMembre(int i) override {
        return i >= 0 && i < vnGetNbMembre() ? Membres_()[static_cast<size_t>(i)].first.c_str() : L"";
    }
    int64_t vnGetValeurMembre(int i) override {
        return i >= 0 && i < vnGetNbMembre() ? Membres_()[static_cast<size_t>(i)].second : 0;
    }

    // The bytes of a component in a composite key's value (fixed: its own
    // size; variable: the declared size, 4 bytes a character of a wide text).
    int nOctetsComposante() {
        const int n = vnGetTaille();
        return eGenreType(R().nType) == EGenre::TexteW ? 4 * n : n;
    }
    // Component value v as it stands in a composite key's value.
    void AjouteComposante(std::string& s, const SValeur& v) {
        // Every value of a component takes the same room: it is turned into bytes, cut to the
        // component's size, given its length if variable, and filled up with zeros. "AB" in an
        // 8-bit text declared 5 becomes 02 00 41 42 00 00 00. A null is all zeros.
        const int nOctets = nOctetsComposante();
        std::string sValeur;
        switch (v.eGenre) {
            case EGenre::Entier: AjouteOctets(sValeur, static_cast<uint64_t>(v.nEntier), nOctets); break;
            case EGenre::NonSigne: AjouteOctets(sValeur, v.nNonSigne, nOctets); break;
            case EGenre::Reel:
                if (nOctets == 4) {
                    const float f = static_cast<float>(v.dReel);
                    sValeur.assign(reinterpret_cast<const char*>(&f), 4);
                } else {
                    sValeur.assign(reinterpret_cast<const char*>(&v.dReel), 8);
                }
                break;
            case EGenre::TexteW:
                for (wchar_t c : v.sTexte) AjouteOctets(sValeur, static_cast<uint32_t>(c), 4);
                break;
            case EGenre::Texte8: sValeur = sOctets1252(v.sTexte); break;
            case EGenre::Decimal:
            case EGenre::Chiffres:
                for (wchar_t c : v.sTexte) sValeur += static_cast<char>(c);
                break;
            case EGenre::Octets: sValeur = v.sOctets; break;
            case EGenre::Aucun: break;
        }
        if (sValeur.size() > static_cast<size_t>(nOctets)) sValeur.resize(static_cast<size_t>(nOctets));
        // The length written is the one after the cut, so it does not exceed the component's size,
        // which bLitComposante checks.
        if (vbTailleVariable()) AjouteOctets(s, sValeur.size(), 2);
        s += sValeur;
        s.append(static_cast<size_t>(nOctets) - sValeur.size(), '\0');
    }
    // The component value that AjouteComposante wrote at *pnPos of s (the
    // inverse: a fixed text's padding zeros dropped); false when s ends
    // before it.
    bool bLitComposante(const std::string& s, size_t* pnPos, SValeur* pv) {
        // Reads one component and moves *pnPos behind it, padding included. On a false result
        // *pnPos is unchanged. A null was written as zeros, so it comes back as 0 or empty and not
        // as null.
        size_t nOctets = static_cast<size_t>(nOctetsComposante());
        size_t nPos = *pnPos, nLu = nOctets;
        if (vbTailleVariable()) {
            if (s.size() < nPos + 2) return false;
            nLu = static_cast<uint8_t>(s[nPos]) | (static_cast<size_t>(static_cast<uint8_t>(s[nPos + 1])) << 8);
            nPos += 2;
            // A length larger than the component cannot have been written by AjouteComposante;
            // going on would take bytes of the next component.
            if (nLu > nOctets) return false;
        }
        if (s.size() < nPos + nOctets) return false;
        const auto* p = reinterpret_cast<const uint8_t*>(s.data() + nPos);
        auto nEntier = [&](size_t n) {
            uint64_t u = 0;
            for (size_t i = 0; i < n && i < 8; ++i) u |= static_cast<uint64_t>(p[i]) << (8 * i);
            return u;
        };
        const EGenre e = eGenreType(R().nType);
        std::wstring w;
        switch (e) {
            case EGenre::Entier: {
                uint64_t u = nEntier(nOctets);
                // Restores the sign of a number shorter than 8 bytes: FF FF on 2 bytes is read as
                // 0xFFFF, the top bit of its last byte is set, and filling the upper 48 bits with
                // ones gives -1.
                if (nOctets > 0 && nOctets < 8 && (p[nOctets - 1] & 0x80)) u |= ~0ull << (8 * nOctets);
                *pv = SValeur::Entier(static_cast<int64_t>(u));
                break;
            }
            case EGenre::NonSigne: *pv = SValeur::NonSigne(nEntier(nOctets)); break;
            case EGenre::Reel: {
                double d = 0;
                if (nOctets == 4) {
                    float f = 0;
                    std::memcpy(&f, p, 4);
                    d = f;
                } else if (nOctets == 8) {
                    std::memcpy(&d, p, 8);
                }
                *pv = SValeur::Reel(d);
                break;
            }
            case EGenre::TexteW:
                for (size_t i = 0; i + 4 <= nLu; i += 4)
                    w += static_cast<wchar_t>(p[i] | p[i + 1] << 8 | p[i + 2] << 16 | static_cast<uint32_t>(p[i + 3]) << 24);
                break;
            case EGenre::Texte8:
                for (size_t i = 0; i < nLu; ++i) w += static_cast<wchar_t>(kvdb::cDepuis1252(p[i]));
                break;
            case EGenre::Decimal:
            case EGenre::Chiffres:
                for (size_t i = 0; i < nLu; ++i) w += static_cast<wchar_t>(p[i]);
                break;
            case EGenre::Octets: *pv = SValeur::Octets(std::string(reinterpret_cast<const char*>(p), nLu)); break;
            case EGenre::Aucun: *pv = SValeur::Null(); break;
        }
        // The text kinds meet here with their characters in w. A variable one has its exact length
        // from the 2 bytes in front; a fixed one has only its size, so the zeros at its end are
        // taken for padding.
        if (e == EGenre::TexteW || e == EGenre::Texte8 || e == EGenre::Decimal || e == EGenre::Chiffres) {
            if (!vbTailleVariable())
                while (!w.empty() && w.back() == 0) w.pop_back();
            *pv = SValeur::Texte(e, w);
        }
        *pnPos = nPos + nOctets;
        return true;
    }
    const SCle& Cle() const { return m_t.tabCles[static_cast<size_t>(m_nCle)]; }

private:
    ~CInfoRubriqueDB() = default;
    const SRubrique& R() const { return m_t.tabRubriques[static_cast<size_t>(m_nRubrique)]; }
    // An item without named values gets a shared empty list, so the callers need not test for one.
    const Membres& Membres_() const {
        static const Membres vide;
        auto it = m_mapMembres.find(m_nRubrique);
        return it == m_mapMembres.end() ? vide : it->second;
    }
    // A copy of the table, so that the description stays readable after the file was closed,
    // declared again or forgotten.
    STable m_t;
    int m_nRubrique, m_nCle;
    std::map<int, Membres> m_mapMembres;
    int m_nDimension = 1;
    std::wstring m_sNomTableau;
    // Starts at 0: whoever makes one calls vAddRef before use. CValeurRubriqueDB starts at 1
    // instead, so the two are not created in the same way.
    int m_nReferences = 0;
};

namespace {
// A value into a language value: typed through the converter when it has
// it, else as text.
bool bEcritAny(CAny* pclValeur, const SValeur& v, int nTypeMoteur) {
    const CContexteDB::SConvertisseur* pc = Convertisseur();
    if (!pc || !pclValeur) return false;
    // nTypeMoteur is used only on this way. The text way below has no room for it, and the reader
    // sees a null there as an empty text.
    if (pc->pfnEcritValeur) {
        pc->pfnEcritValeur(pclValeur, v, nTypeMoteur);
        return true;
    }
    std::wstring s;
    switch (v.eGenre) {
        case EGenre::Texte8:
        case EGenre::TexteW: s = v.sTexte; break;
        case EGenre::Aucun: break;
        default: bDepuisUTF8(sTexteValeur(v), &s);
    }
    pc->pfnEcritTexte(pclValeur, s.c_str());
    return true;
}
}  // namespace

// Defined here and not in the class because it needs bEcritAny. There is a default for an item's
// first element only, and none for a composite key or an item declared without one.
bool CInfoRubriqueDB::vbGetValeurDefaut(CAny* pclValeur, int nIndice) {
    if (m_nRubrique < 0 || nIndice > 1 || !R().bDefaut) return false;
    return bEcritAny(pclValeur, R().vDefaut, vnGetType());
}

// The value of one item (or one composite key) of a declared file's record
// buffer. It names the file, its declaration and the item, and finds the
// buffer at each call: stale (70199) once the file is closed, forgotten or
// declared again.
class CValeurRubriqueDB final : public INQValeurRubrique {
public:
    // tabElements: the items of an array item's elements (element 1
    // first), empty for a plain item or a composite key; bParEnreg: reads
    // need a current record.
    CValeurRubriqueDB(CContexteDB* pc, std::wstring sFichier, uint64_t nGeneration, int nRubrique, int nCle,
                      std::vector<int> tabElements = {}, std::wstring sNomTableau = {}, bool bParEnreg = false)
        : m_pc(pc), m_sFichier(std::move(sFichier)), m_nGeneration(nGeneration), m_nRubrique(nRubrique), m_nCle(nCle),
          m_tabElements(std::move(tabElements)), m_sNomTableau(std::move(sNomTableau)), m_bParEnreg(bParEnreg) {}
    // The null indicator of element nIndice.
    bool bEstNull(int nIndice, bool* pbNull) {
        int nRubrique = -1;
        CContexteDB::SFichierDonnees* pf = pFichierLecture(nIndice, &nRubrique);
        if (!pf || !pbNull) return false;
        // A composite key is null when all its components are.
        if (nRubrique < 0) {
            *pbNull = true;
            // One component with a value is enough to make the key not null.
            for (int n : pf->t.tabCles[static_cast<size_t>(m_nCle)].tabRubriques)
                if (pf->tabBuffer[static_cast<size_t>(n)].eGenre != EGenre::Aucun) *pbNull = false;
        } else {
            *pbNull = pf->tabBuffer[static_cast<size_t>(nRubrique)].eGenre == EGenre::Aucun;
        }
        m_pc->m_nDerniereErreur = 0;
        return true;
    }
    // vbHRubriqueNull compares it with itself, so that an object made by another context is not
    // read through this one.
    const CContexteDB* pContexte() const { return m_pc; }

    // Copies the value's bytes, at most *pnTaille of them, and puts the number copied there. A
    // value that is too long is cut without an error. Integers come as 8 bytes whatever the item's
    // own size, 8-bit texts as code page bytes, a null as no bytes; other kinds are refused.
    bool vbGetBuffer(void* pPlace, uint32_t* pnTaille, int, int) override {
        CContexteDB::SFichierDonnees* pf = pFichierLecture(-1, nullptr);
        if (!pf || !pPlace || !pnTaille) return false;
        std::string s;
        if (m_nRubrique < 0) {
            s = sCleComposee(pf);
        } else {
            const SValeur& v = pf->tabBuffer[static_cast<size_t>(m_nRubrique)];
            switch (v.eGenre) {
                case EGenre::Entier: s.assign(reinterpret_cast<const char*>(&v.nEntier), 8); break;
                case EGenre::NonSigne: s.assign(reinterpret_cast<const char*>(&v.nNonSigne), 8); break;
                case EGenre::Texte8: s = sOctets1252(v.sTexte); break;
                case EGenre::Aucun: break;
                default: return false;
            }
        }
        const uint32_t n = std::min<uint32_t>(*pnTaille, static_cast<uint32_t>(s.size()));
        std::memcpy(pPlace, s.data(), n);
        *pnTaille = n;
        return true;
    }
    bool vbGetValeur(CAny* pclValeur) override {
        const CContexteDB::SConvertisseur* pc = Convertisseur();
        CContexteDB::SFichierDonnees* pf = pFichierLecture(-1, nullptr);
        if (!pc || !pclValeur || !pf || m_nRubrique < 0) return false;
        const SValeur& v = pf->tabBuffer[static_cast<size_t>(m_nRubrique)];
        std::wstring s;
        switch (v.eGenre) {
            case EGenre::Texte8:
            case EGenre::TexteW: s = v.sTexte; break;
            case EGenre::Aucun: break;
            default: {
                std::string u = sTexteValeur(v);
                bDepuisUTF8(u, &s);
            }
        }
        pc->pfnEcritTexte(pclValeur, s.c_str());
        return true;
    }
    // Takes raw bytes for an integer or an 8-bit text. The buffer is changed at once, but the
    // record on file only with the next write. Unlike a read, it does not ask for a current
    // record, since a new record is filled in this way too.
    bool vbSetBuffer(const void* pData, uint32_t nTaille, int, int) override {
        CContexteDB::SFichierDonnees* pf = pFichier();
        if (!pf || m_nRubrique < 0 || (!pData && nTaille)) return false;
        SValeur* pv = &pf->tabBuffer[static_cast<size_t>(m_nRubrique)];
        const int nType = Rubrique(pf).nType;
        const auto* p = static_cast<const uint8_t*>(pData);
        switch (eGenreType(nType)) {
            case EGenre::Entier:
            case EGenre::NonSigne: {
                if (nTaille == 0 || nTaille > 8) return false;
                uint64_t u = 0;
                std::memcpy(&u, p, nTaille);
                // Sign-extended from the size given.
                const int nDecalage = 64 - 8 * static_cast<int>(nTaille);
                // Shifting up and back down copies the sign bit: FF FF on 2 bytes is moved by 48
                // bits each way and gives -1. An unsigned item keeps u as it was read, here 65535.
                const int64_t n = static_cast<int64_t>(u << nDecalage) >> nDecalage;
                *pv = eGenreType(nType) == EGenre::Entier ? SValeur::Entier(n) : SValeur::NonSigne(u);
                return true;
            }
            case EGenre::Texte8: {
                std::wstring s;
                // Ends at the first zero byte or at the size given, whichever comes first, so the
                // data need not be closed by a zero.
                for (uint32_t i = 0; i < nTaille && p[i]; ++i) s += static_cast<wchar_t>(kvdb::cDepuis1252(p[i]));
                *pv = SValeur::Texte(EGenre::Texte8, s);
                return true;
            }
            default: return false;
        }
    }
    // The plain text way, for text items only. Numbers and the other kinds go through
    // vbSetValeurIndice, which converts by the item's type.
    bool vbSetValeur(const CAny* pclValeur) override {
        const CContexteDB::SConvertisseur* pc = Convertisseur();
        CContexteDB::SFichierDonnees* pf = pFichier();
        std::wstring s;
        if (!pc || !pclValeur || !pf || m_nRubrique < 0 || !pc->pfnLitTexte(pclValeur, &s)) return false;
        SValeur* pv = &pf->tabBuffer[static_cast<size_t>(m_nRubrique)];
        switch (eGenreType(Rubrique(pf).nType)) {
            case EGenre::Texte8:
                // An 8-bit item keeps what code page 1252 holds; anything else
                // is stored as "?".
                for (wchar_t& c : s)
                    if (!bDansCP1252(c)) c = L'?';
                *pv = SValeur::Texte(EGenre::Texte8, s);
                return true;
            case EGenre::TexteW: *pv = SValeur::Texte(EGenre::TexteW, s); return true;
            default: return false;
        }
    }
    bool vbGetValeurIndice(CAny* pclValeur, int nIndice) override {
        int nRubrique = -1;
        CContexteDB::SFichierDonnees* pf = pFichierLecture(nIndice, &nRubrique);
        if (!pf || !pclValeur) return false;
        if (nRubrique < 0) return bEcritAny(pclValeur, SValeur::Octets(sCleComposee(pf)), 23);
        return bEcritAny(pclValeur, pf->tabBuffer[static_cast<size_t>(nRubrique)], vnGetType());
    }
    bool vbSetValeurIndice(const CAny* pclValeur, int nIndice) override {
        int nRubrique = -1;
        CContexteDB::SFichierDonnees* pf = pFichierIndice(nIndice, &nRubrique);
        if (!pf || !pclValeur) return false;
        SValeur v;
        // A composite key is no value of its own: its components are written.
        if (nRubrique < 0 || !m_pc->bValeurDepuisAny(pf->t.tabRubriques[static_cast<size_t>(nRubrique)], pclValeur, &v))
            return m_pc->bEchecFichier(CContexteDB::nERREUR_CONVERSION, "the item's type cannot hold the value");
        pf->tabBuffer[static_cast<size_t>(nRubrique)] = std::move(v);
        m_pc->m_nDerniereErreur = 0;
        return true;
    }
    bool vbSetAttribut(int nIndice, int nAttribut, const void* pData, uint32_t nTaille) override {
        int nRubrique = -1;
        CContexteDB::SFichierDonnees* pf = pFichierIndice(nIndice, &nRubrique);
        if (!pf) return false;
        // 70311: the stand-in holds attribute 92 (null) of plain items only.
        if (nAttribut != 92 || nRubrique < 0 || !pData || nTaille != 4)
            return m_pc->bEchecFichier(CContexteDB::nERREUR_ATTRIBUT, "no such item attribute");
        int32_t n = 0;
        std::memcpy(&n, pData, 4);
        // A value other than 0 makes the item null. 0 changes nothing: a null item stays null
        // until it is given a value.
        if (n != 0) pf->tabBuffer[static_cast<size_t>(nRubrique)] = SValeur::Null();
        m_pc->m_nDerniereErreur = 0;
        return true;
    }
    void vAddRef() override { ++m_nReferences; }
    void vRelease() override {
        if (--m_nReferences <= 0) delete this;
    }
    int vnGetType() override {
        // Asks pFichierVivant directly and not pFichier, so a stale object answers 0 without
        // recording an error. vbEstValide does the same.
        CContexteDB::SFichierDonnees* pf = m_pc->pFichierVivant(m_sFichier, m_nGeneration);
        if (!pf) return 0;
        return m_nRubrique < 0 ? 23 : nTypeMoteurDepuisType(Rubrique(pf).nType);
    }
    bool vbEstValide() override { return m_pc->pFichierVivant(m_sFichier, m_nGeneration) != nullptr; }
    INQInfoRubrique* vpiGetDescription() override {
        CContexteDB::SFichierDonnees* pf = pFichier();
        if (!pf) return nullptr;
        auto* p = new CInfoRubriqueDB(pf->t, m_nRubrique, m_nCle, pf->mapMembres,
                                      m_tabElements.empty() ? 1 : static_cast<int>(m_tabElements.size()), m_sNomTableau);
        p->vAddRef();
        return p;
    }

private:
    ~CValeurRubriqueDB() = default;
    // 70199: the object's file is no longer the one it was given for.
    CContexteDB::SFichierDonnees* pFichier() {
        CContexteDB::SFichierDonnees* pf = m_pc->pFichierVivant(m_sFichier, m_nGeneration);
        if (!pf) m_pc->bEchecFichier(CContexteDB::nERREUR_OBJET_PERIME, "the item object's file was closed or declared again");
        return pf;
    }
    // 70018: an element outside the item's dimension (1 for a plain item
    // or a composite key; -1 is element 1). *pnRubrique (may be null): the
    // element's item (-1 for a composite key).
    CContexteDB::SFichierDonnees* pFichierIndice(int nIndice, int* pnRubrique) {
        CContexteDB::SFichierDonnees* pf = pFichier();
        if (!pf) return nullptr;
        const int nDimension = m_tabElements.empty() ? 1 : static_cast<int>(m_tabElements.size());
        // -1 stands for "no index given". Elements count from 1, so an index of 0 is refused along
        // with those above the dimension.
        if (nIndice == -1) nIndice = 1;
        if (nIndice < 1 || nIndice > nDimension)
            return m_pc->bEchecFichier(CContexteDB::nERREUR_INDICE, "no such element of the item"), nullptr;
        if (pnRubrique)
            *pnRubrique = m_tabElements.empty() ? m_nRubrique : m_tabElements[static_cast<size_t>(nIndice - 1)];
        return pf;
    }
    // The same for a read: an item reached through the current record
    // needs one (70019).
    CContexteDB::SFichierDonnees* pFichierLecture(int nIndice, int* pnRubrique) {
        CContexteDB::SFichierDonnees* pf = pFichierIndice(nIndice, pnRubrique);
        // Only objects made with bParEnreg ask for a current record. The others read the buffer
        // whatever the file stands on, which a form that fills in a new record needs.
        if (pf && m_bParEnreg && (pf->bEnDehors || pf->nCourant == 0))
            return m_pc->bEchecFichier(CContexteDB::nERREUR_SANS_POSITION, "the file has no current record"), nullptr;
        return pf;
    }
    const SRubrique& Rubrique(CContexteDB::SFichierDonnees* pf) const {
        return pf->t.tabRubriques[static_cast<size_t>(m_nRubrique)];
    }
    std::string sCleComposee(CContexteDB::SFichierDonnees* pf) const {
        std::string s;
        for (int nRubrique : pf->t.tabCles[static_cast<size_t>(m_nCle)].tabRubriques) {
            // Made with new and released rather than put on the stack, because the destructor of
            // CInfoRubriqueDB is private.
            CInfoRubriqueDB* pc = new CInfoRubriqueDB(pf->t, nRubrique, -1, {});
            pc->vAddRef();
            pc->AjouteComposante(s, pf->tabBuffer[static_cast<size_t>(nRubrique)]);
            pc->vRelease();
        }
        return s;
    }
    // Not owned and not counted: the context must outlive its item objects.
    CContexteDB* m_pc;
    std::wstring m_sFichier;
    uint64_t m_nGeneration;
    int m_nRubrique, m_nCle;
    std::vector<int> m_tabElements;
    std::wstring m_sNomTableau;
    bool m_bParEnreg = false;
    int m_nReferences = 1;  // the caller's
};

// Finds the entry an item object was made for, or null once it was closed, forgotten or declared
// again. sFichier must already be folded by sCle, since it is looked up as it comes;
// pNouvelleValeur stores it in that form.
CContexteDB::SFichierDonnees* CContexteDB::pFichierVivant(const std::wstring& sFichier, uint64_t nGeneration) {
    auto it = m_mapFichiers.find(sFichier);
    return it == m_mapFichiers.end() || it->second.nGeneration != nGeneration ? nullptr : &it->second;
}

namespace {
// The items of the elements of array item sNom (items sNom_1, sNom_2 ...),
// empty when it has none.
std::vector<int> tabElementsTableau(const STable& t, const std::wstring& sNom) {
    // Stops at the first number missing: with items T_1, T_2 and T_4 the array T has two elements.
    std::vector<int> tab;
    for (int n = 1;; ++n) {
        const int nRubrique = t.nRubrique(sNom + L"_" + std::to_wstring(n));
        if (nRubrique < 0) return tab;
        tab.push_back(nRubrique);
    }
}
}  // namespace

// Finds what a name stands for: first an item, then a composite key, then an array whose elements
// are named with _1, _2 and so on. A single-item key is not found by its own name here, since its
// item serves. The object starts with one reference, the caller's.
INQValeurRubrique* CContexteDB::pNouvelleValeur(const wchar_t* pszFichier, const wchar_t* pszRubrique, bool bParEnreg) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pszRubrique) return nullptr;
    int nRubrique = pf->t.nRubrique(pszRubrique), nCle = -1;
    std::vector<int> tabElements;
    if (nRubrique < 0) {
        // A composite key by its name, else an array item.
        nCle = pf->t.nCle(pszRubrique);
        if (nCle < 0 || pf->t.tabCles[static_cast<size_t>(nCle)].tabRubriques.size() < 2) {
            nCle = -1;
            tabElements = tabElementsTableau(pf->t, pszRubrique);
            if (tabElements.empty()) return bEchecFichier(nERREUR_SANS_CLE, "no such item"), nullptr;
            nRubrique = tabElements[0];
        }
    }
    std::wstring sNomTableau = tabElements.empty() ? std::wstring() : pf->t.tabRubriques[static_cast<size_t>(nRubrique)].sNom;
    if (!sNomTableau.empty()) sNomTableau.resize(sNomTableau.size() - 2);  // "_1" off
    return new CValeurRubriqueDB(this, sCle(pszFichier), pf->nGeneration, nRubrique, nCle, std::move(tabElements),
                                 std::move(sNomTableau), bParEnreg);
}

INQValeurRubrique* CContexteDB::vpiGetValeurRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    if (bErreurSimulee(260)) return nullptr;
    return pNouvelleValeur(pszFichier, pszRubrique);
}

INQValeurRubrique* CContexteDB::vpiGetValeurRubriqueTemporaire(const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    if (bErreurSimulee(262)) return nullptr;
    return pNouvelleValeur(pszFichier, pszRubrique);
}

// Turns a language value into one of the item's type. A converter with typed values does it alone
// and its answer is final. Otherwise the value is taken as text and read by the item's kind, with
// "?" in an 8-bit text for a character outside code page 1252.
bool CContexteDB::bValeurDepuisAny(const SRubrique& r, const CAny* pclValeur, SValeur* pv) {
    const SConvertisseur* pc = Convertisseur();
    if (!pc || !pclValeur) return false;
    if (pc->pfnLitValeur) return pc->pfnLitValeur(pclValeur, r.nType, pv);
    std::wstring s;
    if (!pc->pfnLitTexte(pclValeur, &s)) return false;
    switch (eGenreType(r.nType)) {
        case EGenre::Texte8:
            for (wchar_t& c : s)
                if (!bDansCP1252(c)) c = L'?';
            *pv = SValeur::Texte(EGenre::Texte8, s);
            return true;
        case EGenre::TexteW: *pv = SValeur::Texte(EGenre::TexteW, s); return true;
        default: {
            std::string sUtf8, sErreur;
            return bVersUTF8(s, &sUtf8) && bValeurDepuisTexte(r, sUtf8, pv, &sErreur);
        }
    }
}

// Sets the named values that an item's description lists, replacing earlier ones. A new
// declaration of the file drops them.
bool CContexteDB::bSetMembres(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                              std::vector<std::pair<std::wstring, int64_t>> tabMembres) {
    SFichierDonnees* pf = pFichier(pszFichier);
    const int n = pf && pszRubrique ? pf->t.nRubrique(pszRubrique) : -1;
    if (n < 0) return false;
    pf->mapMembres[n] = std::move(tabMembres);
    return true;
}

bool CContexteDB::bFiltreSuspendu(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    return pf && pf->bFiltreSuspendu;
}

// A success with a null pointer means that the file has no filter. A suspended filter is named as
// well. The array comes from new[] and passes to the caller.
bool CContexteDB::vbHGetFiltre(wchar_t** ppszRubrique, const wchar_t* pszFichier) {
    if (!ppszRubrique) return false;
    *ppszRubrique = nullptr;
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || bErreurSimulee(41)) return false;
    // The item of either filter
    if (const int nFiltre = pf->nRubriqueFiltre >= 0 ? pf->nRubriqueFiltre : pf->nRubriqueBornes; nFiltre >= 0) {
        const std::wstring& s = pf->t.tabRubriques[static_cast<size_t>(nFiltre)].sNom;
        *ppszRubrique = new wchar_t[s.size() + 1];
        std::wmemcpy(*ppszRubrique, s.c_str(), s.size() + 1);
    }
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHSuspendFiltre(const wchar_t* pszFichier, const wchar_t*) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || bErreurSimulee(42)) return false;
    // 70150: no filter on the file, or one suspended already. Suspending
    // and resuming leave the last error as it is (the search's stands).
    if ((pf->nRubriqueFiltre < 0 && pf->nRubriqueBornes < 0) || pf->bFiltreSuspendu)  // either filter
        return bEchecFichier(nERREUR_FILTRE, "no filter to suspend on the file");
    pf->bFiltreSuspendu = true;
    return true;
}

bool CContexteDB::vbHRepriseFiltre(const wchar_t* pszFichier, const wchar_t*) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || bErreurSimulee(43)) return false;
    // 70150: no suspended filter to resume.
    if ((pf->nRubriqueFiltre < 0 && pf->nRubriqueBornes < 0) || !pf->bFiltreSuspendu)  // either filter
        return bEchecFichier(nERREUR_FILTRE, "no suspended filter to resume on the file");
    pf->bFiltreSuspendu = false;
    return true;
}

// Request 2000 clears the last error, its text and the conflict flag. Any other number is refused
// without a change.
bool CContexteDB::vbHInfoErreur(int nInfo, CAny*) {
    if (nInfo != 2000) return false;
    m_nDerniereErreur = 0;
    m_sErreur.clear();
    m_bConflit = false;
    return true;
}

// Cuts a composite key's value back into its components, in the order of the key. The bytes must
// be used up exactly; a value too short or too long is refused, so the value of another key seldom
// passes for this one.
bool CContexteDB::s_bComposantesCle(const STable& t, int nCle, const std::string& sValeur,
                                    std::vector<SValeur>* ptabComposantes) {
    ptabComposantes->clear();
    if (nCle < 0 || static_cast<size_t>(nCle) >= t.tabCles.size()) return false;
    size_t nPos = 0;
    for (int nComp : t.tabCles[static_cast<size_t>(nCle)].tabRubriques) {
        if (nComp < 0 || static_cast<size_t>(nComp) >= t.tabRubriques.size()) return false;
        CInfoRubriqueDB* pc = new CInfoRubriqueDB(t, nComp, -1, {});
        pc->vAddRef();
        SValeur v;
        const bool bLu = pc->bLitComposante(sValeur, &nPos, &v);
        pc->vRelease();
        if (!bLu) return false;
        ptabComposantes->push_back(std::move(v));
    }
    return nPos == sValeur.size();
}

// Searches a language value along an item's key or a whole composite key and stands on the first
// match that the filters keep. Finding nothing is a success with bTrouve false; a false result
// means that the search could not be made.
bool CContexteDB::vbHLitRecherchePremierValeur(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                               const CAny* pclValeur, uint64_t nOptions) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || !pszRubrique || !pclValeur || bErreurSimulee(92)) return false;
    const int nRubrique = pf->t.nRubrique(pszRubrique);
    uint64_t n = 0;
    if (nRubrique < 0) {
        // A composite key by its name: the value is the key's value as 752
        // makes it (its components' bytes), searched whole.
        int nCle = -1;
        for (size_t i = 0; nCle < 0 && i < pf->t.tabCles.size(); ++i)
            if (pf->t.tabCles[i].tabRubriques.size() >= 2 && sCle(pf->t.tabCles[i].sNom.c_str()) == sCle(pszRubrique))
                nCle = static_cast<int>(i);
        if (nCle < 0) return bEchecFichier(nERREUR_SANS_CLE, "no such item");
        // A temporary item that serves only to ask the conversion for raw bytes. What comes back
        // is checked to be bytes, since a converter may answer otherwise.
        SRubrique rOctets;
        rOctets.nType = 28;
        SValeur vCle;
        if (!bValeurDepuisAny(rOctets, pclValeur, &vCle) || vCle.eGenre != EGenre::Octets)
            return bEchecFichier(nERREUR_CONVERSION, "a composite key is searched by its bytes");
        std::vector<SValeur> tabComposantes;
        if (!s_bComposantesCle(pf->t, nCle, vCle.sOctets, &tabComposantes))
            return bEchecFichier(nERREUR_CONVERSION, "the value is no value of that composite key");
        if (!pf->p->bChercheCleValeurs(nCle, tabComposantes, &n))
            return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    } else {
        // 70202: the stand-in searches along a key that begins with the item.
        const int nCle = pf->p->nCleDeRubrique(pszRubrique);
        if (nCle < 0) return bEchecFichier(nERREUR_SANS_CLE, "no key begins with that item");
        // 70034: a value that the item's type cannot hold.
        SValeur v;
        if (!bValeurDepuisAny(pf->t.tabRubriques[static_cast<size_t>(nRubrique)], pclValeur, &v))
            return bEchecFichier(nERREUR_CONVERSION, "the item's type cannot hold the value searched");
        // ---- Assisted input: the link's search of a beginning ----
        // Option 0x2000 (0x203000, the link's search of the assisted input) on
        // a text: the first record whose item begins with it, in key order.
        const bool bGenerique =
            (nOptions & 0x2000) != 0 && (v.eGenre == EGenre::TexteW || v.eGenre == EGenre::Texte8);
        // ---- end of assisted input ----
        if (!pf->p->bChercheCle(nCle, v, false, &n, bGenerique))
            return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    }
    if (pf->bFiltreSuspendu) ++m_nRecherchesSuspendu;
    // The first match the filter keeps.
    std::vector<SValeur> tab;
    bool bTrouve = false;
    // Matches lie next to each other along the key, so the loop steps forward while bCorrespond
    // holds and leaves at the first record kept, or behind the last match.
    while (n != 0 && pf->p->bCorrespond()) {
        pf->p->ValeursCourantes(&tab);
        if (bDansFiltre(pf->t, pf->nRubriqueFiltre, pf->nValeurFiltre, pf->bFiltreSuspendu, tab) &&
            bDansBornes(pf, tab)) {  // and the filter between bounds
            bTrouve = true;
            break;
        }
        pf->p->bPasCle(true, &n);
    }
    // Leaves a walk standing on the key, from which bPas goes on. Without a match nSortie is 0 and
    // bEnDehors true, which bPas takes as "stay out in both directions".
    pf->bSelection = false;
    pf->bParcours = true;
    pf->nSortie = 0;
    pf->bParcoursFrais = false;
    pf->bTrouve = bTrouve;
    pf->bEnDehors = !bTrouve;
    // Without a match the current number and the buffer keep what they had; only the flags tell
    // that the file is out.
    if (bTrouve) {
        pf->nCourant = n;
        pf->tabBuffer = std::move(tab);
    }
    m_nDerniereErreur = 0;
    return true;
}

// Saves a position in this context under a handle, with a copy of the buffer unless bit 0 of the
// options is set. Each handle stays until it is freed, by vbHLiberePosition or by a restore in
// mode 4.
bool CContexteDB::vbHSauvePositionHandle(uint32_t* pnPosition, const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                         unsigned nOptions) {
    if (!pnPosition) return false;
    *pnPosition = 0xFFFFFFFFu;
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(120)) return false;
    SPosition p;
    p.sFichier = sCle(pszFichier);
    p.nNumero = nNumeroPosition(*pf);
    p.nTable = pf->p->nTable();
    p.nRubrique = pszRubrique && *pszRubrique ? pf->t.nRubrique(pszRubrique) : -1;
    // The walk it comes back into: along the item's key (record order for
    // an empty or pseudo item), or without an item the walk standing now.
    int nCle = -2;
    // An item that no key serves is not an error here: the position is saved without a walk (-2).
    // An empty name is record order (-1), which is different from no name at all.
    if (pszRubrique) {
        if (!bCleParcours(pf, pszRubrique, &nCle, false)) nCle = -2;
    } else if (pf->bParcours && pf->p) {
        nCle = pf->p->nCleCourante();
    }
    p.nCle = nCle;
    p.bEnreg = (nOptions & 1) == 0;
    if (p.bEnreg) p.tabBuffer = pf->tabBuffer;
    const uint32_t n = nNouvellePosition();
    m_mapPositions[n] = std::move(p);
    *pnPosition = n;
    m_nDerniereErreur = 0;
    return true;
}

// Handles rise by one. 0xFFFFFFFF is not given out, as it is the "no position" answer of the
// failed calls; after 0xFFFFFFFE the count goes on at 1.
uint32_t CContexteDB::nNouvellePosition() {
    const uint32_t n = m_nPositionSuivante++;
    if (m_nPositionSuivante == 0xFFFFFFFFu) m_nPositionSuivante = 1;
    return n;
}

// Goes back to a handle's position. Mode 0 or 6 moves the file only, 1 also brings the saved
// buffer back, 8 reads the record again into the buffer, 4 brings the buffer back and frees the
// handle, and 12 frees it and reads again.
bool CContexteDB::vbHRetourPositionHandle(const wchar_t* pszFichier, uint32_t nPosition, int nMode) {
    auto it = m_mapPositions.find(nPosition);
    // 70007: a handle never given, freed, or given for another file.
    if (it == m_mapPositions.end() || it->second.sFichier != sCle(pszFichier))
        return bEchecFichier(nERREUR_POSITION_INCONNUE, "no such saved position");
    // Mode 4 frees the handle, whatever comes of the restore; 6 restores
    // without freeing it (a list's cached row keeps its handle across
    // restores).
    const bool bLibere = (nMode & ~8) == 4;
    const bool bBuffer = (nMode & 1) != 0 || bLibere;
    const bool bRelit = (nMode & 8) != 0;
    // A freed handle gives its saved record up; a kept one lends its values
    // only when they become the buffer (a restore that reads the record
    // again, or leaves the buffer, needs no copy of them).
    SPosition p;
    if (bLibere) {
        p = std::move(it->second);
        // Taken out of the map before the file is even opened, so the handle is gone whether the
        // restore succeeds or not.
        m_mapPositions.erase(it);
    } else {
        const SPosition& r = it->second;
        p.nNumero = r.nNumero;
        p.nRubrique = r.nRubrique;
        p.nCle = r.nCle;
        p.bEnreg = r.bEnreg;
        p.nTable = r.nTable;
        // Copied only when it will be used. A saved buffer is also wanted with the read-again mode
        // if the position was out of the file, because there is then no record to read.
        if (bBuffer && r.bEnreg && (r.nNumero == 0 || !bRelit)) p.tabBuffer = r.tabBuffer;
    }
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(121)) return false;
    if (!bMemeTablePosition(*pf, p.nTable))
        return bEchecEnreg(nERREUR_INTROUVABLE, "the data file was re-created since the position was saved");
    // The walk comes back on the record, along the saved walk's key.
    std::vector<SValeur> tab;
    if (!bRetourSur(pf, p.nNumero, p.nCle, &tab)) return false;
    if (p.nNumero == 0) {
        if (bBuffer && p.bEnreg) pf->tabBuffer = std::move(p.tabBuffer);
    } else if (bRelit || (bBuffer && !p.bEnreg)) {
        // The record just read becomes the buffer when that was asked for, or when the handle was
        // saved without one.
        pf->tabBuffer = std::move(tab);
    } else if (bBuffer) {
        pf->tabBuffer = std::move(p.tabBuffer);
    }
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHLiberePosition(uint32_t nPosition) {
    // 70007: a handle never given or freed already.
    if (m_mapPositions.erase(nPosition) == 0) return bEchecFichier(nERREUR_POSITION_INCONNUE, "no such saved position");
    m_nDerniereErreur = 0;
    return true;
}

// An unknown handle is answered with 0 and success, not with an error. An error recorded while
// opening the file is cleared too, because "not valid" is then the whole answer.
bool CContexteDB::vbHPositionValide(int* pbValide, uint32_t nPosition) {
    if (!pbValide) return false;
    *pbValide = 0;
    auto it = m_mapPositions.find(nPosition);
    if (it != m_mapPositions.end()) {
        const SPosition& p = it->second;
        // Valid while the file is the one it was taken in and its record
        // (if any) live.
        SFichierDonnees* pf = pFichierOuvert(p.sFichier.c_str());
        *pbValide = pf && bMemeTablePosition(*pf, p.nTable) &&
                            (p.nNumero == 0 || pf->p->nEtat(p.nNumero) == CFichierDB::ETAT_ACTIF)
                        ? 1
                        : 0;
    }
    m_nDerniereErreur = 0;
    return true;
}

// Opens a bracket: the machine in use, possibly none, goes on the stack and piVM takes its place.
// The brackets must be closed in reverse order, as vbFinVM accepts only the machine in use now.
bool CContexteDB::vbDebutVM(IVM* piVM) {
    if (!piVM) return false;
    m_pileVM.push_back(m_piVM);
    m_piVM = piVM;
    return true;
}

bool CContexteDB::vbFinVM(IVM* piVM) {
    // 73001: an end without the begin of that machine.
    if (m_pileVM.empty() || m_piVM != piVM)
        return bEchecFichier(nERREUR_CROCHET_VM, "no open bracket of that virtual machine");
    m_piVM = m_pileVM.back();
    m_pileVM.pop_back();
    return true;
}

// ---- The direct access's walks, proportions, counts and sources ----

namespace {
// The pseudo item of a position saved without a sort item: record order.
bool bPseudoRubrique(const wchar_t* psz) {
    return psz && psz[0] == L'\x0004' && std::wcscmp(psz + 1, L"OBJ_ORDER_THEN_BEST_KEY\x0004") == 0;
}
}  // namespace

// Finds the key to walk for an item. True with *pnCle at -1 means record order, for no item, an
// empty one or the pseudo item. Otherwise the key that begins with the item is taken, and then a
// key of that name. With bErreur false a miss is silent and the last error stays.
bool CContexteDB::bCleParcours(SFichierDonnees* pf, const wchar_t* pszRubrique, int* pnCle, bool bErreur) {
    *pnCle = -1;
    if (!pszRubrique || !*pszRubrique || bPseudoRubrique(pszRubrique)) return true;
    int nCle = pf->p ? pf->p->nCleDeRubrique(pszRubrique) : -1;
    // Or a key of that name (a composite key).
    for (size_t i = 0; nCle < 0 && i < pf->t.tabCles.size(); ++i)
        if (sCle(pf->t.tabCles[i].sNom.c_str()) == sCle(pszRubrique)) nCle = static_cast<int>(i);
    if (nCle < 0) return bErreur ? bEchecFichier(nERREUR_SANS_CLE, "no key to walk along that item") : false;
    *pnCle = nCle;
    return true;
}

// Sees to it that the walk stands on key nCle before a step. A walk already there is left alone;
// one that is out is taken to the same end of the new key; otherwise the walk is placed on the
// current record, which must still exist.
bool CContexteDB::bParcoursSur(SFichierDonnees* pf, int nCle) {
    if (pf->bSelection) return true;  // a filtered walk keeps its own order
    if (pf->bParcours && !pf->bEnDehors && pf->p->nCleCourante() == nCle) return true;
    // Out at an end: a step back comes back on the record at that end of
    // the key asked (the walk taken onto it, still out).
    if (pf->bParcours && pf->bEnDehors && pf->nSortie != 0) {
        if (pf->p->nCleCourante() == nCle) return true;
        uint64_t n = 0;
        // The walk went out after the last record when nSortie is 1, so it is put on the last
        // record of the new key, else on the first. bEnDehors stays true, and the next step back
        // returns that record.
        if (!pf->p->bExtremite(nCle, pf->nSortie == 1, &n)) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
        return true;
    }
    if (pf->bEnDehors || pf->nCourant == 0) return bEchecFichier(nERREUR_SANS_POSITION, "no walk to move in");
    std::vector<SValeur> tab;
    if (!pf->p->bLitAPart(pf->nCourant, &tab)) return bEchecEnreg(nERREUR_INTROUVABLE, "the current record is gone");
    uint64_t n = 0;
    if (!pf->p->bPlaceSur(nCle, pf->nCourant, tab, &n)) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    pf->bParcours = true;
    pf->nSortie = 0;
    pf->bParcoursFrais = false;
    // Only the state is set: the position is the same record as before, so the buffer, which may
    // hold changes not written yet, is left alone.
    Atteint(pf, n, true, false);
    return true;
}

bool CContexteDB::vbHLitPremier(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    int nCle = -1;
    if (!pf || bErreurSimulee(678) || !bCleParcours(pf, pszRubrique, &nCle)) return false;
    uint64_t n = 0;
    // The first record the filter between bounds keeps
    if (!bExtremiteBornes(pf, nCle, false, &n)) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    pf->bSelection = false;
    pf->bParcours = true;
    // The file may change before the next step, so bPas looks at the record again first.
    pf->bParcoursFrais = true;
    // With no record kept, the direction "back" puts the walk out before the first one, so a later
    // forward step tries the first record again. vbHLitDernier passes "forward" for the same
    // reason at the other end.
    Atteint(pf, n, false, true);
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHLitDernier(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    int nCle = -1;
    if (!pf || bErreurSimulee(679) || !bCleParcours(pf, pszRubrique, &nCle)) return false;
    uint64_t n = 0;
    // The last record the filter between bounds keeps
    if (!bExtremiteBornes(pf, nCle, true, &n)) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    pf->bSelection = false;
    pf->bParcours = true;
    pf->bParcoursFrais = true;
    Atteint(pf, n, true, true);
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHSuivant(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t) {
    return bPas(pszFichier, true, 680, false, pszRubrique);
}

// Moves n records forward, or back for a negative n, and reports how many steps were made.
// Reaching an end is a success with fewer steps: from the 8th of 10 records, 5 asked gives 2 and
// the file out of range. An error in between gives false, with the steps made so far.
bool CContexteDB::vbHAvance(int64_t* pnDeplaces, const wchar_t* pszFichier, const wchar_t* pszRubrique, int64_t n,
                            uint64_t) {
    if (pnDeplaces) *pnDeplaces = 0;
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    int nCle = -1;
    if (!pf || bErreurSimulee(681) || !bCleParcours(pf, pszRubrique, &nCle)) return false;
    if (!pf->bSelection && !bParcoursSur(pf, nCle)) return false;
    if (n == 0) {
        m_nDerniereErreur = 0;
        return true;
    }
    const bool bSuivant = n > 0;
    // The magnitude unsigned: -INT64_MIN has no int64_t.
    const uint64_t nPas = bSuivant ? static_cast<uint64_t>(n) : uint64_t{0} - static_cast<uint64_t>(n);
    uint64_t nFaits = 0;
    // One step at a time without reading; the record it stops on is read.
    uint64_t nDernier = 0;
    for (; nFaits < nPas; ++nFaits) {
        if (!bPas(pszFichier, bSuivant, -1, false)) {
            if (pnDeplaces) *pnDeplaces = static_cast<int64_t>(nFaits);
            return false;
        }
        // The step that ran off the end is not counted, because the loop's increment is skipped by
        // the break.
        if (pf->bEnDehors) break;
        nDernier = pf->nCourant;
    }
    // The moves did not read, so the record is read once at the end. If the walk went out, the
    // buffer keeps what it had before the move.
    if (!pf->bEnDehors && nDernier != 0) {
        std::vector<SValeur> tab;
        if (pf->p->bLitAPart(nDernier, &tab)) pf->tabBuffer = std::move(tab);
    }
    if (pnDeplaces) *pnDeplaces = static_cast<int64_t>(nFaits);
    m_nDerniereErreur = 0;
    return true;
}

// Puts the file back to having no position at all, as after its declaration. The buffer, the
// filter and the open file stay.
bool CContexteDB::vbHFinParcours(int, const wchar_t* pszFichier, int, int, int, int) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    pf->bParcours = pf->bSelection = false;
    pf->bTrouve = false;
    pf->bEnDehors = true;
    pf->nCourant = 0;
    pf->nSortie = 0;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHNumEnrPosition(int64_t* pll, uint32_t nPosition) {
    if (!pll) return false;
    *pll = -1;
    auto it = m_mapPositions.find(nPosition);
    if (it == m_mapPositions.end()) return bEchecFichier(nERREUR_POSITION_INCONNUE, "no such saved position");
    // A position saved out of the file has no number and gives -1, with success.
    if (it->second.nNumero != 0) *pll = static_cast<int64_t>(it->second.nNumero);
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHCopiePosition(uint32_t* pnCopie, uint32_t nPosition) {
    if (!pnCopie) return false;
    *pnCopie = 0xFFFFFFFFu;
    auto it = m_mapPositions.find(nPosition);
    if (it == m_mapPositions.end()) return bEchecFichier(nERREUR_POSITION_INCONNUE, "no such saved position");
    // Copied into p before a new entry is made, so the copy has its own buffer and the two handles
    // can be freed independently.
    SPosition p = it->second;
    const uint32_t n = nNouvellePosition();
    m_mapPositions[n] = std::move(p);
    *pnCopie = n;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHMemePosition(int* pbMeme, uint32_t nPosition1, uint32_t nPosition2) {
    if (!pbMeme) return false;
    *pbMeme = 0;
    auto it1 = m_mapPositions.find(nPosition1);
    auto it2 = m_mapPositions.find(nPosition2);
    if (it1 == m_mapPositions.end() || it2 == m_mapPositions.end())
        return bEchecFichier(nERREUR_POSITION_INCONNUE, "no such saved position");
    // The same record of the same file (two positions out of the file are
    // not the same record).
    *pbMeme = it1->second.sFichier == it2->second.sFichier && it1->second.nNumero != 0 &&
                      it1->second.nNumero == it2->second.nNumero
                  ? 1
                  : 0;
    m_nDerniereErreur = 0;
    return true;
}

// Tells where the current record stands, in thousandths: rank * 1000 / total + 1, at most 1000.
// The record of rank 50, counted from 0, among 200 gives 251. Under a filter both the rank and the
// total count only the records kept. The file does not move.
bool CContexteDB::vbHGetMillieme(int* pnMillieme, const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    if (!pnMillieme) return false;
    *pnMillieme = 0;
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    int nCle = -1;
    if (!pf || bErreurSimulee(686) || !bCleParcours(pf, pszRubrique, &nCle)) return false;
    if (pf->bEnDehors || pf->nCourant == 0) return bEchecFichier(nERREUR_SANS_POSITION, "no current record");
    // Under a filter: ranked among the records it keeps (those of the
    // filtered walk of 90 in its order).
    if (pf->bSelection || bFiltreApplique(pf)) {
        std::vector<uint64_t> tabGardes;
        if (pf->bSelection) tabGardes = pf->tabSelection;
        else if (!bGardesFiltre(pf, nCle, &tabGardes)) return false;
        const auto it = std::find(tabGardes.begin(), tabGardes.end(), pf->nCourant);
        if (it == tabGardes.end()) return bEchecEnreg(nERREUR_INTROUVABLE, "the current record is not kept by the filter");
        const int64_t nGarde = it - tabGardes.begin(), nGardes = static_cast<int64_t>(tabGardes.size());
        *pnMillieme = static_cast<int>(std::min<int64_t>(1000, nGarde * 1000 / nGardes + 1));
        m_nDerniereErreur = 0;
        return true;
    }
    // Ranked along the item's key (the walk, on another key or none, is
    // left as it is).
    int64_t nRang = 0;
    bool bRang = false;
    // When the walk already stands on this record along this key it can be asked for its rank
    // directly. Otherwise the record is read aside and ranked by its values, and the walk stays
    // where it is.
    if (!pf->bSelection && pf->bParcours && pf->p->nCleCourante() == nCle && pf->p->nNumeroParcours() == pf->nCourant) {
        bRang = pf->p->bRang(&nRang);
    } else {
        std::vector<SValeur> tab;
        bRang = pf->p->bLitAPart(pf->nCourant, &tab) && pf->p->bRangDe(nCle, pf->nCourant, tab, &nRang);
    }
    const int64_t nTotal = pf->p->nEntrees(nCle);
    if (!bRang || nTotal <= 0) return bEchecEnreg(nERREUR_INTROUVABLE, "the current record is gone");
    *pnMillieme = static_cast<int>(std::min<int64_t>(1000, nRang * 1000 / nTotal + 1));
    m_nDerniereErreur = 0;
    return true;
}

// The counterpart of vbHGetMillieme: goes to the record at a proportion of the file. The value is
// first brought between 1 and 1000. A filtered selection, a filter and the plain key each have
// their own way to find the record of the rank worked out.
bool CContexteDB::vbHPositionneMillieme(const wchar_t* pszFichier, const wchar_t* pszRubrique, int nMillieme,
                                        uint64_t) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    int nCle = -1;
    if (!pf || bErreurSimulee(687) || !bCleParcours(pf, pszRubrique, &nCle)) return false;
    const int64_t p = std::clamp(nMillieme, 1, 1000);
    // The filtered walk of 90: the record of that rank in its order.
    if (pf->bSelection && !pf->tabSelection.empty()) {
        const int64_t nTaille = static_cast<int64_t>(pf->tabSelection.size());
        // The same rounding up as for the key below. The rank is held to the last index, since
        // rounding up can reach the size.
        const int64_t nRang = std::min(nTaille - 1, ((p - 1) * nTaille + 999) / 1000);
        std::vector<SValeur> tab;
        if (!pf->p->bLitAPart(pf->tabSelection[static_cast<size_t>(nRang)], &tab))
            return bEchecEnreg(nERREUR_INTROUVABLE, "the record is gone");
        pf->nSelection = static_cast<size_t>(nRang);
        pf->nCourant = pf->tabSelection[pf->nSelection];
        pf->tabBuffer = std::move(tab);
        pf->bTrouve = true;
        pf->bEnDehors = false;
        m_nDerniereErreur = 0;
        return true;
    }
    // Under a filter: the rank among the records it keeps.
    std::vector<uint64_t> tabGardes;
    const bool bFiltre = bFiltreApplique(pf);
    if (bFiltre && !bGardesFiltre(pf, nCle, &tabGardes)) return false;
    const int64_t nTotal = bFiltre ? static_cast<int64_t>(tabGardes.size()) : pf->p->nEntrees(nCle);
    pf->bSelection = false;
    pf->bParcours = true;
    pf->bParcoursFrais = true;
    // Nothing to stand on is a success: the walk is out past the end.
    if (nTotal <= 0) {
        Atteint(pf, 0, true, false);
        m_nDerniereErreur = 0;
        return true;
    }
    // The first rank whose thousandth is p: ceil((p - 1) * c / 1000).
    int64_t nRang = ((p - 1) * nTotal + 999) / 1000;
    // With p = 1000 and 3 records the formula gives (2997 + 999) / 1000 = 3, one past the last
    // rank, and this brings it back to 2. With 200 records, 251 gives 50, the rank from which
    // vbHGetMillieme gave 251.
    if (nRang >= nTotal) nRang = nTotal - 1;
    uint64_t n = 0;
    // The filter's list already holds the record of that rank, so the walk is placed straight on
    // it. Ranks in the key itself would count the records that the filter drops.
    if (bFiltre) {
        std::vector<SValeur> tab;
        const uint64_t nGarde = tabGardes[static_cast<size_t>(nRang)];
        if (!pf->p->bLitAPart(nGarde, &tab)) return bEchecEnreg(nERREUR_INTROUVABLE, "the record is gone");
        if (!pf->p->bPlaceSur(nCle, nGarde, tab, &n)) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
        Atteint(pf, n, true, true);
        m_nDerniereErreur = 0;
        return true;
    }
    if (!pf->p->bPlaceRang(nCle, nRang, &n)) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    // Fewer entries than counted (removed meanwhile): the last one.
    if (n == 0 && !pf->p->bExtremite(nCle, true, &n)) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    n = nDansBornes(pf, n, true);  // the filter between bounds
    Atteint(pf, n, true, true);
    m_nDerniereErreur = 0;
    return true;
}

// Whether either kind of filter is in force. A suspended one is still set but does not count here.
bool CContexteDB::bFiltreApplique(const SFichierDonnees* pf) const {
    return (pf->nRubriqueFiltre >= 0 || pf->nRubriqueBornes >= 0) && !pf->bFiltreSuspendu;
}

// Collects the numbers of the records that both kinds of filter keep along key nCle. It goes
// through the entries of the key, so its cost grows with the file and not with the result.
bool CContexteDB::bGardesFiltre(SFichierDonnees* pf, int nCle, std::vector<uint64_t>* ptab) {
    const auto fnGarde = [&](const std::vector<SValeur>& tab) {
        return bDansFiltre(pf->t, pf->nRubriqueFiltre, pf->nValeurFiltre, pf->bFiltreSuspendu, tab) &&
               bDansBornes(pf, tab);
    };
    if (!pf->p->bEntreesGardees(nCle, fnGarde, ptab)) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    return true;
}

// The count is the number of records in the file, without regard to a filter. It is ready at once,
// so "in progress" is 0.
bool CContexteDB::vbHInfoComptage(int* pbAutonome, int64_t* pnCompte, int* pbEnCours, const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || !pbAutonome || !pnCompte || !pbEnCours || bErreurSimulee(688)) return false;
    *pbAutonome = 1;
    *pnCompte = pf->p->nNbEnr();
    *pbEnCours = 0;
    m_nDerniereErreur = 0;
    return true;
}

// Tells the caller whether a count has to be made by walking: yes while a filter applies, as the
// file's own number of records then says too much.
bool CContexteDB::vbHCompteParParcours(int* pbParcours, const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    if (!pbParcours) return false;
    *pbParcours = 0;
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    int nCle = -1;
    if (!pf || bErreurSimulee(689) || !bCleParcours(pf, pszRubrique, &nCle)) return false;
    *pbParcours = (pf->nRubriqueFiltre >= 0 || pf->nRubriqueBornes >= 0) && !pf->bFiltreSuspendu ? 1 : 0;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHDeplacementCompte(int* pbSupporte, const wchar_t* pszFichier) {
    if (!pbSupporte) return false;
    *pbSupporte = 0;
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || bErreurSimulee(690)) return false;
    *pbSupporte = 1;
    m_nDerniereErreur = 0;
    return true;
}

// A limit of 0 or less is stored as 0, which is also what nLimiteEnreg answers for a name that is
// not declared.
bool CContexteDB::vbHSetLimiteEnreg(const wchar_t* pszFichier, int nLimite) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    pf->nLimite = nLimite > 0 ? nLimite : 0;
    m_nDerniereErreur = 0;
    return true;
}

int CContexteDB::nLimiteEnreg(const wchar_t* pszFichier) {
    auto it = m_mapFichiers.find(sCle(pszFichier));
    return it == m_mapFichiers.end() ? 0 : it->second.nLimite;
}

// Makes the source named by a query record ready to be walked along the item it asks for. A name
// already declared is only opened and checked. Otherwise a query saved under the name is run, or
// the name is declared as a second one for the data file the record points to.
bool CContexteDB::vbHPrepareSource(const IQueryExecution* pi) {
    if (!pi) return bEchecFichier(nERREUR_FICHIER, "no query record");
    if (bErreurSimulee(692)) return false;
    const wchar_t* pszNom = pi->pszGetTableName();
    const int nParse = pi->nGetParseFlags();
    if (pi->nGetVersion() < 1 || pi->nGetCompatSince() > 1 ||
        (nParse != IQueryExecution::PARSE_FLAGS && nParse != IQueryExecution::PARSE_FLAGS_SERIE) ||
        (pi->dwGetFlags() & ~IQueryExecution::FLAG_8192) != 0 || !pszNom || !*pszNom)
        return bEchecFichier(nERREUR_FICHIER, "a query record this engine does not read");
    auto it = m_mapFichiers.find(sCle(pszNom));
    bool bDeclaree = false;
    // A query already prepared, reinitialised: declared again below. So is
    // a saved query's result asked along a column it has no key on.
    int nCleParcours = -1;
    if (it != m_mapFichiers.end() && it->second.nType == nTYPE_REQUETE &&
        (pi->bReinitExistingTable() ||
         (m_mapRequetes.count(sCle(pszNom)) != 0 && !bCleParcours(&it->second, pi->pszGetParseItem(), &nCleParcours, false)))) {
        // Only the declaration goes: it is made again below from the saved text or the source
        // file. A data file declared by the user is not touched, as its type is not nTYPE_REQUETE.
        m_mapFichiers.erase(it);
        it = m_mapFichiers.end();
    }
    if (it == m_mapFichiers.end()) {
        IDescriptionRequeteKL* piRequete = pi->vpiGetDescriptionRequeteKL();
        // A query saved under the name: the SQL module runs its text.
        auto itSauvee = m_mapRequetes.find(sCle(pszNom));
        if (!piRequete && itSauvee != m_mapRequetes.end())
            return bPrepareRequeteSauvee(pszNom, itSauvee->second, pi->pszGetParseItem());
        const wchar_t* pszEffectif = piRequete ? piRequete->vpszGetNomEffectif() : nullptr;
        auto itSource = pszEffectif ? m_mapFichiers.find(sCle(pszEffectif)) : m_mapFichiers.end();
        if (itSource == m_mapFichiers.end())
            return bEchecFichier(nERREUR_FICHIER, "no data file, query or source of that name");
        // The path and the password are copied out of the source's entry before the new
        // declaration changes the map.
        std::wstring sChemin;
        bDepuisUTF8(itSource->second.sChemin, &sChemin);
        const std::wstring sMotDePasse = itSource->second.sMotDePasse;
        if (!vbHDeclareFichier(pszNom, sChemin.c_str(), sMotDePasse.c_str())) return false;
        it = m_mapFichiers.find(sCle(pszNom));
        // Set after the declaration, which resets the type. With it vbHLibereRequete accepts the
        // name and vbHListeFichier leaves it out.
        it->second.nType = nTYPE_REQUETE;
        bDeclaree = true;
    }
    SFichierDonnees* pf = pFichierOuvert(pszNom);
    int nCle = -1;
    if (!pf || !bCleParcours(pf, pi->pszGetParseItem(), &nCle)) {
        // A query declared here for nothing is not left behind.
        if (bDeclaree) m_mapFichiers.erase(sCle(pszNom));
        return false;
    }
    m_nDerniereErreur = 0;
    return true;
}

// Keeps the text only; it is run when vbHPrepareSource asks for the name. A name held by a data
// file is refused, since the data file would hide the query. Saving again replaces the text.
bool CContexteDB::bSauveRequete(const std::wstring& sNom, const std::wstring& sTexte) {
    if (sNom.empty() || sTexte.empty()) return false;
    auto it = m_mapFichiers.find(sCle(sNom.c_str()));
    if (it != m_mapFichiers.end() && it->second.nType != nTYPE_REQUETE) return false;
    m_mapRequetes[sCle(sNom.c_str())] = sTexte;
    return true;
}

// 8 for a query, whether prepared or only saved, 0 for a data file, -1 for neither. An unknown
// name records no error.
int CContexteDB::vnHTypeFichier(const wchar_t* pszNom) {
    if (!pszNom || !*pszNom) return -1;
    auto it = m_mapFichiers.find(sCle(pszNom));
    if (it != m_mapFichiers.end()) return it->second.nType == nTYPE_REQUETE ? 8 : 0;
    return m_mapRequetes.count(sCle(pszNom)) != 0 ? 8 : -1;
}

namespace {
// Process-wide fallbacks, not owned: the runner serves contexts that were given none of their own,
// and the factory makes table managers for those without one.
CContexteDB::IExecuteurRequetesDB* g_piExecuteurParDefaut = nullptr;
const CContexteDB::SFabriqueGestionnaire* g_pstFabriqueGestionnaire = nullptr;
}  // namespace

void CContexteDB::SetFabriqueGestionnaire(const SFabriqueGestionnaire* pst) { g_pstFabriqueGestionnaire = pst; }

// Brings a table manager into the open transaction, once. It is called each time a manager is
// handed out, so the manager joins just before its first statement; outside a transaction it does
// nothing.
void CContexteDB::TransactionDuGestionnaire(ITableManager* pi) {
    if (!pi || !m_bTransactionOuverte) return;
    if (std::find(m_tabGestionnairesEnTransaction.begin(), m_tabGestionnairesEnTransaction.end(), pi) !=
        m_tabGestionnairesEnTransaction.end())
        return;
    // Refused (the write lock taken elsewhere past its bound, a transaction
    // of the manager already open): the statements then write on their own
    // and the reason is the context's last error.
    if (!pi->vbDebutTransaction(0, nullptr)) {
        bEchecFichier(nERREUR_FICHIER, "the statements cannot join the transaction");
        return;
    }
    m_tabGestionnairesEnTransaction.push_back(pi);
}

// Ends the managers' transactions, with bValide to commit them. Commits go one after the other: if
// the second of three fails, the first stays committed and the third is undone. The list is
// emptied in all cases, so a second call finds nothing to do and succeeds.
bool CContexteDB::bFinTransactionGestionnaires(bool bValide) {
    bool b = true;
    for (ITableManager* pi : m_tabGestionnairesEnTransaction) {
        // Once one commit fails the others are undone.
        const bool bFait = b && bValide ? pi->vbValideTransaction(0, nullptr) : pi->vbAnnuleTransaction(0, nullptr);
        if (!bFait) {
            // Only the first failure is recorded, so the reason reported is the one that stopped
            // the commits and not a later one.
            if (b) bEchecFichier(nERREUR_FICHIER, "the statements' writes could not be ended with the transaction");
            b = false;
        }
    }
    m_tabGestionnairesEnTransaction.clear();
    return b;
}

void CContexteDB::LibereGestionnairesPropres() {
    if (g_pstFabriqueGestionnaire)
        for (const SGestionnairePropre& g : m_tabGestionnairesPropres) g_pstFabriqueGestionnaire->pfnLibere(g.pi);
    m_tabGestionnairesPropres.clear();
    m_piGestionnairePropre = nullptr;
}

// Use this one to hand a manager to somebody who runs statements, as it also joins the open
// transaction. piGestionnaireTables alone does not.
ITableManager* CContexteDB::vpiGetTableManager() {
    ITableManager* pi = piGestionnaireTables();
    TransactionDuGestionnaire(pi);
    return pi;
}

// Finds or makes the manager for the database the declared files lie in. A manager given to the
// context from outside is used first. Otherwise one is kept for each database, the names it must
// know are worked out again at each call, and they are declared again only if they changed.
ITableManager* CContexteDB::piGestionnaireTables() {
    if (m_piTableManager) return m_piTableManager;
    if (!g_pstFabriqueGestionnaire) return nullptr;
    auto itActuel = std::find_if(m_tabGestionnairesPropres.begin(), m_tabGestionnairesPropres.end(),
                                 [&](const SGestionnairePropre& g) { return g.pi == m_piGestionnairePropre; });
    const std::string* psActuelle = itActuel == m_tabGestionnairesPropres.end() ? nullptr : &itActuel->sBase;
    std::vector<SNomGestionnaire> tabNoms;
    const IExecuteurRequetesDB::SFichiersTexte st = stFichiersDuTexte(nullptr, psActuelle, &tabNoms);
    // The manager in use while one of its names is still in its database;
    // else the first declared file's database, else the analysis's.
    std::string sBase = st.sBase;
    if (psActuelle && std::any_of(tabNoms.begin(), tabNoms.end(),
                                  [&](const SNomGestionnaire& n) { return n.sBase == *psActuelle; }))
        sBase = *psActuelle;
    else if (sBase.empty())
        sBase = m_sAnalyse;
    // No file and no analysis names a database, so the manager used last, possibly none, is all
    // there is.
    if (sBase.empty()) return m_piGestionnairePropre;
    auto it = std::find_if(m_tabGestionnairesPropres.begin(), m_tabGestionnairesPropres.end(),
                           [&](const SGestionnairePropre& g) { return g.sBase == sBase; });
    if (it == m_tabGestionnairesPropres.end()) {
        std::string sErreur;
        std::shared_ptr<CBase> pBase = CBase::Ouvre(sBase, &sErreur);
        if (!pBase) {
            bEchecFichier(nERREUR_FICHIER, sErreur);
            return m_piGestionnairePropre;
        }
        ITableManager* pi = g_pstFabriqueGestionnaire->pfnNouveau(pBase);
        if (!pi) return nullptr;
        // The managers made before stay: the accesses they made, which the
        // context's users may still hold, call back into them.
        m_tabGestionnairesPropres.push_back({sBase, pi, {}});
        it = std::prev(m_tabGestionnairesPropres.end());
    }
    m_piGestionnairePropre = it->pi;
    if (it->tabNoms != tabNoms) {
        // Each name with its database (null: the manager's own). A database
        // that cannot be opened leaves its names out, the reason the last
        // error, and the names are declared again at the next call.
        bool bTous = true;
        for (const SNomGestionnaire& n : tabNoms) {
            std::shared_ptr<CBase> pBase;
            std::string sErreur;
            // A name of the manager's own database passes the first test without opening anything,
            // and its pBase stays null, which is how the factory is told so.
            if (n.sBase != sBase && !(pBase = CBase::Ouvre(n.sBase, &sErreur))) {
                bEchecFichier(nERREUR_FICHIER, sErreur);
                bTous = false;
                continue;
            }
            g_pstFabriqueGestionnaire->pfnDeclareNom(it->pi, n.sLogique, n.sTable, pBase);
        }
        // The list is kept only when every name was declared. Otherwise it stays different from
        // the one worked out, and the next call tries the missing databases again.
        if (bTous) it->tabNoms = std::move(tabNoms);
    }
    // The in-memory data files described to this context (the ODBC
    // catalogue's) are opened through the manager like its tables.
    if (g_pstFabriqueGestionnaire->pfnDeclareSourceMemoire)
        g_pstFabriqueGestionnaire->pfnDeclareSourceMemoire(it->pi, this);
    return it->pi;
}

void CContexteDB::SetExecuteurRequetesParDefaut(IExecuteurRequetesDB* pi) { g_piExecuteurParDefaut = pi; }

// The runner given to this context goes before the one for the process. Null when there is
// neither, which the callers report as an error.
CContexteDB::IExecuteurRequetesDB* CContexteDB::pExecuteur() const {
    return m_piExecuteur ? m_piExecuteur : g_piExecuteurParDefaut;
}

bool CContexteDB::bPrepareRequeteSauvee(const wchar_t* pszNom, const std::wstring& sTexte,
                                        const wchar_t* pszParcours) {
    IExecuteurRequetesDB* piExecuteur = pExecuteur();
    if (!piExecuteur) return bEchecFichier(nERREUR_REQUETE, "no SQL runner for the saved queries");
    SResultatRequeteDB r;
    std::wstring sMessage;
    if (!piExecuteur->bExecute(sTexte, &r, &sMessage)) {
        std::string s;
        bVersUTF8(sMessage, &s);
        return bEchecFichier(nERREUR_REQUETE, s.empty() ? std::string("the SQL module refused the query") : s);
    }
    return bGardeResultat(pszNom, r, pszParcours);
}

// Runs a query text and keeps its rows under the query's name, which can then be walked like a
// data file. Through a connection the text may be handled there; when that says it did not handle
// it, the text runs here over the declared files. Parameters set before by vbHParametreRequete go
// with it.
bool CContexteDB::vbHExecuteRequeteSQL(const wchar_t* pszRequete, const wchar_t* pszConnexion, int nMode,
                                       const wchar_t* pszTexte) {
    if (!pszRequete || !*pszRequete || !pszTexte || !*pszTexte)
        return bEchecFichier(nERREUR_REQUETE, "a query needs a name and a text");
    if (pszConnexion && *pszConnexion) {
        bool bFait = true;
        const bool b = bRequeteConnexion(pszConnexion, nMode, pszTexte, &bFait);
        if (bFait) return b;
    }
    auto it = m_mapFichiers.find(sCle(pszRequete));
    if (it != m_mapFichiers.end() && it->second.nType != nTYPE_REQUETE)
        return bEchecFichier(nERREUR_FICHIER, "a data file has that name");
    IExecuteurRequetesDB* piExecuteur = pExecuteur();
    if (!piExecuteur) return bEchecFichier(nERREUR_REQUETE, "no SQL runner for the queries");
    const std::wstring sTexteRequete = pszTexte;
    SResultatRequeteDB r;
    std::wstring sMessage;
    auto itParametres = m_mapParametresRequete.find(sCle(pszRequete));
    const IExecuteurRequetesDB::TabParametres tabVides;
    if (!piExecuteur->bExecuteParametres(pszTexte, itParametres == m_mapParametresRequete.end() ? tabVides : itParametres->second,
                                         stFichiersDuTexte(&sTexteRequete), &r, &sMessage)) {
        std::string s;
        bVersUTF8(sMessage, &s);
        return bEchecFichier(nERREUR_REQUETE, s.empty() ? std::string("the SQL module refused the query") : s);
    }
    // The earlier result of that name goes only now. A text that was refused above leaves it
    // readable.
    if (it != m_mapFichiers.end()) m_mapFichiers.erase(it);
    return bGardeResultat(pszRequete, r, nullptr);
}

// Tells the table name in a data file's header, false if the path holds no data file. The answer
// is remembered with the file's device, inode, size and time of change, and the header is read
// again only when one of them differs. This matters because the lists below ask for every declared
// file at each call.
bool CContexteDB::bTableDuFichier(const std::string& sChemin, std::wstring* psTable) const {
    struct stat st {};
    if (::stat(sChemin.c_str(), &st) != 0) {
        m_mapEntetes.erase(sChemin);
        return false;
    }
    // Seconds and nanoseconds in one number, so that two changes within the same second are told
    // apart where the file system records it.
    const int64_t nModification = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    auto it = m_mapEntetes.find(sChemin);
    if (it == m_mapEntetes.end() || it->second.nPeripherique != static_cast<uint64_t>(st.st_dev) ||
        it->second.nInode != static_cast<uint64_t>(st.st_ino) ||
        it->second.nTaille != static_cast<uint64_t>(st.st_size) || it->second.nModification != nModification) {
        // A header longer than a data file's is no data file's: one byte
        // more than that tells.
        std::ifstream e(sChemin, std::ios::binary);
        std::string sEntete(TAILLE_MAX_ENTETE_DONNEES + 1, '\0');
        e.read(sEntete.data(), static_cast<std::streamsize>(sEntete.size()));
        sEntete.resize(e.gcount() > 0 ? static_cast<size_t>(e.gcount()) : 0);
        SEnteteLue lue{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                       static_cast<uint64_t>(st.st_size), nModification, false, {}};
        lue.bDonnees = bLitEnteteDonnees(sEntete.data(), sEntete.size(), &lue.sTable);
        it = m_mapEntetes.insert_or_assign(sChemin, std::move(lue)).first;
    }
    // "No data file" is remembered too, so such a file is not read again until it changes.
    if (!it->second.bDonnees) return false;
    *psTable = it->second.sTable;
    return true;
}

// Works out which declared files a query text uses and in which database they lie. Without a text
// it takes all of them, and with ptabTous it also lists the names of the other databases and of
// the analysis. psBase is preferred as the database if one of the files is in it; otherwise the
// first file found decides.
CContexteDB::IExecuteurRequetesDB::SFichiersTexte CContexteDB::stFichiersDuTexte(
    const std::wstring* psTexte, const std::string* psBase, std::vector<SNomGestionnaire>* ptabTous) const {
    // The declared data files whose logical names stand in the text as whole
    // words (compared without case); all of them without a text.
    IExecuteurRequetesDB::SFichiersTexte st;
    const std::wstring sMaj = psTexte ? sCle(psTexte->c_str()) : std::wstring();
    auto bMot = [](wchar_t c) { return std::iswalnum(static_cast<wint_t>(c)) || c == L'_'; };
    struct SNomme {
        const std::wstring* psNom;
        const std::string* psChemin;
        std::string sBase;
    };
    std::vector<SNomme> tabNommes;
    bool bBaseDonnee = false;
    for (const auto& [sNom, f] : m_mapFichiers) {
        if (f.nType == nTYPE_REQUETE || sNom.empty()) continue;
        bool bNomme = !psTexte;
        // Tries each place where the name occurs until one stands alone. CLIENT is found in "FROM
        // CLIENT" and in "CLIENT.NOM" but not in "CLIENTS" or "MON_CLIENT", since letters, digits
        // and the underscore belong to a word.
        for (size_t n = sMaj.find(sNom); !bNomme && n != std::wstring::npos; n = sMaj.find(sNom, n + 1)) {
            const size_t nFin = n + sNom.size();
            bNomme = (n == 0 || !bMot(sMaj[n - 1])) && (nFin >= sMaj.size() || !bMot(sMaj[nFin]));
        }
        if (!bNomme) continue;
        const size_t nBarre = f.sChemin.find_last_of('/');
        // The database of a data file is ".kvdb" in its own directory: "/d/client.fic" belongs to
        // "/d/.kvdb".
        std::string sBase = (nBarre == std::string::npos ? std::string(".") : f.sChemin.substr(0, nBarre)) + "/.kvdb";
        if (st.sBase.empty()) st.sBase = sBase;
        if (psBase && sBase == *psBase) bBaseDonnee = true;
        tabNommes.push_back({&sNom, &f.sChemin, std::move(sBase)});
    }
    if (bBaseDonnee) st.sBase = *psBase;
    std::set<std::string> setChemins;
    for (const SNomme& n : tabNommes) {
        setChemins.insert(*n.psChemin);
        std::wstring sTable;
        // Without ptabTous only files of the chosen database matter, so the headers of the others
        // are not even read.
        if ((n.sBase != st.sBase && !ptabTous) || !bTableDuFichier(*n.psChemin, &sTable)) continue;
        if (n.sBase == st.sBase) st.tabTables.emplace_back(*n.psNom, sTable);
        if (ptabTous) ptabTous->push_back({*n.psNom, sTable, n.sBase});
    }
    if (ptabTous && !psTexte) {
        // The analysis's tables: a table placed in a directory holding its
        // data file is read there, any other in the analysis's database.
        for (const std::wstring& sTable : m_tabTablesAnalyse) {
            const std::wstring sNom = sCle(sTable.c_str());
            // A declared file goes before the analysis's table of the same name, as it was listed
            // already above.
            if (m_mapFichiers.count(sNom)) continue;
            auto itRep = m_mapRepertoiresAnalyse.find(sNom);
            std::string sFichier;
            std::wstring sTableFichier;
            if (itRep != m_mapRepertoiresAnalyse.end() && bVersUTF8(sTable + L".fic", &sFichier)) {
                sFichier = itRep->second + "/" + sFichier;
                if (bTableDuFichier(sFichier, &sTableFichier)) {
                    setChemins.insert(sFichier);
                    ptabTous->push_back({sTable, sTableFichier, itRep->second + "/.kvdb"});
                    continue;
                }
            }
            ptabTous->push_back({sTable, sTable, m_sAnalyse});
        }
    }
    // What was read of files no longer declared goes.
    if (!psTexte && m_mapEntetes.size() > setChemins.size())
        std::erase_if(m_mapEntetes, [&](const auto& e) { return !setChemins.count(e.first); });
    return st;
}

// Sets one parameter for the query of that name, which need not exist yet. An earlier value under
// the same name, compared without case, is removed first, so the new one goes to the end of the
// list. A null value only removes.
bool CContexteDB::vbHParametreRequete(const wchar_t* pszRequete, const wchar_t* pszParametre, const CAny* pclValeur) {
    if (!pszRequete || !*pszRequete || !pszParametre || !*pszParametre)
        return bEchecFichier(nERREUR_REQUETE, "a parameter needs a query and a name");
    IExecuteurRequetesDB::TabParametres& tab = m_mapParametresRequete[sCle(pszRequete)];
    const std::wstring sNom = sCle(pszParametre);
    for (auto p = tab.begin(); p != tab.end(); ++p)
        if (sCle(p->first.c_str()) == sNom) {
            tab.erase(p);
            break;
        }
    if (!pclValeur) return m_nDerniereErreur = 0, true;
    const SConvertisseur* pc = Convertisseur();
    std::wstring sValeur;
    if (!pc || !pc->pfnLitTexte(pclValeur, &sValeur)) return bEchecFichier(nERREUR_CONVERSION, "no value for the parameter");
    tab.emplace_back(pszParametre, std::move(sValeur));
    m_nDerniereErreur = 0;
    return true;
}

// Writes the rows of a result into a data file of its own and declares it under the query's name.
// The folder for these files is made at the first result and removed by the destructor. When a
// column to walk along is given, the table gets a key on it before the file is created.
bool CContexteDB::bGardeResultat(const wchar_t* pszNom, SResultatRequeteDB& r, const wchar_t* pszParcours) {
    if (m_sDossierRequetes.empty()) {
        const char* pszTemp = std::getenv("TMPDIR");
        std::string sModele = std::string(pszTemp && *pszTemp ? pszTemp : "/tmp") + "/kvdb_requetes_XXXXXX";
        // mkdtemp writes the name it chose over the last characters of the model in place, so it
        // is given the string's own storage.
        if (!mkdtemp(sModele.data())) return bEchecFichier(nERREUR_FICHIER, "cannot make the folder of the query results");
        m_sDossierRequetes = sModele;
    }
    // Each preparation its own data file: an earlier result still read
    // through another name is not replaced under it.
    const std::string sChemin = m_sDossierRequetes + "/resultat" + std::to_string(++m_nResultats) + ".fic";
    // A browse along a column: a key (with duplicates) on that column.
    const int nParcours = pszParcours && *pszParcours ? r.t.nRubrique(pszParcours) : -1;
    if (nParcours >= 0) {
        SCle cle;
        cle.sNom = r.t.tabRubriques[static_cast<size_t>(nParcours)].sNom;
        cle.tabRubriques = {nParcours};
        cle.tabDescendant = {false};
        r.t.tabCles.push_back(std::move(cle));
    }
    std::string sErreur;
    {
        // The block closes this file before the declaration below opens it again. Within it the
        // transaction e is made after p and so ends before it.
        std::unique_ptr<CFichierDB> p = CFichierDB::Cree(sChemin, r.t, &sErreur);
        if (!p) return bEchecFichier(nERREUR_REQUETE, sErreur);
        // The rows in one transaction (one commit, not one per row).
        CEcriture e(p->pBase());
        bool b = e.bOuverte() && e.bDebutChargement(p->nTable(), r.tabLignes.size());
        // The first row that fails ends the loop through b, and the load is then neither finished
        // nor committed.
        for (size_t i = 0; b && i < r.tabLignes.size(); ++i) b = e.bAjoute(p->nTable(), r.tabLignes[i]);
        if (b) b = e.bFinChargement(p->nTable()) && e.bValide();
        if (!b) return bEchecFichier(nERREUR_REQUETE, e.sErreur());
    }
    std::wstring sCheminW;
    bDepuisUTF8(sChemin, &sCheminW);
    if (!vbHDeclareFichier(pszNom, sCheminW.c_str(), L"")) return false;
    SFichierDonnees* pf = pFichier(pszNom);
    pf->nType = nTYPE_REQUETE;
    int nCle = -1;
    if (!bCleParcours(pf, pszParcours, &nCle)) {
        // The rows can only be walked along a column that got a key. If the item asked names none,
        // the result is not left declared.
        m_mapFichiers.erase(sCle(pszNom));
        return false;
    }
    m_nDerniereErreur = 0;
    return true;
}

// Forgets a prepared query. Its text saved by bSauveRequete stays, so it can be prepared again;
// its file stays in the context's folder until the context ends. A data file's name is refused.
bool CContexteDB::vbHLibereRequete(IVM*, const wchar_t* pszNom) {
    auto it = pszNom ? m_mapFichiers.find(sCle(pszNom)) : m_mapFichiers.end();
    if (it == m_mapFichiers.end() || it->second.nType != nTYPE_REQUETE)
        return bEchecFichier(nERREUR_FICHIER, "no query of that name");
    m_mapFichiers.erase(it);
    m_nDerniereErreur = 0;
    return true;
}

// Filters between bounds, searches by value, comparisons
uint64_t CContexteDB::nValeursDecodees(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    return pf && pf->p ? pf->p->nValeursDecodees() : 0;
}

// The filter between bounds alone, where bFiltreApplique looks at both kinds.
bool CContexteDB::bBornesActives(const SFichierDonnees* pf) {
    return pf->nRubriqueBornes >= 0 && !pf->bFiltreSuspendu;
}

// Tests one record's values against the bounds, both included. The comparison is made on the key
// forms, which order as the key does, so texts are compared with the key's own folding. A value
// that has no form is left out.
bool CContexteDB::bDansBornes(SFichierDonnees* pf, const std::vector<SValeur>& tab) {
    if (!bBornesActives(pf) || static_cast<size_t>(pf->nRubriqueBornes) >= tab.size()) return true;
    std::string sForme;
    const SCle& cle = pf->t.tabCles[static_cast<size_t>(pf->nCleBornes)];
    if (!bFormeCle(&sForme, pf->t.Composantes(cle), {tab[static_cast<size_t>(pf->nRubriqueBornes)]})) return false;
    return sForme >= pf->sFormeMin && sForme <= pf->sFormeMax;
}

// Starting from record n, on which the file's walk must stand, goes on in the direction given to
// the first record within the bounds. 0 comes back when there is none, and 0 passed in stays 0. On
// another key than the filter's, it may have to read on to the end of the file.
uint64_t CContexteDB::nDansBornes(SFichierDonnees* pf, uint64_t n, bool bSuivant) {
    if (!bBornesActives(pf)) return n;
    const bool bSurCle = pf->p->nCleCourante() == pf->nCleBornes;
    const SCle& cle = pf->t.tabCles[static_cast<size_t>(pf->nCleBornes)];
    const std::vector<SComposanteCle> tabComp = pf->t.Composantes(cle);
    // Only the filter's item of each record is decoded (its buffers reused).
    std::vector<SValeur> tabValeur(1);
    std::string sForme;
    while (n != 0) {
        sForme.clear();
        if (pf->p->bValeurCourante(pf->nRubriqueBornes, &tabValeur[0]) && bFormeCle(&sForme, tabComp, tabValeur)) {
            if (sForme >= pf->sFormeMin && sForme <= pf->sFormeMax) return n;
            // Along the filter's own key, past the far bound nothing follows.
            if (bSurCle && (bSuivant ? sForme > pf->sFormeMax : sForme < pf->sFormeMin)) break;
        }
        pf->p->bPasCle(bSuivant, &n);
    }
    return 0;
}

// The first or last record along nCle that the bounds keep, with the walk left on it; *pn is 0 if
// there is none. Along the filter's own key the place is sought directly. Along another key the
// search starts at its end and steps inwards.
bool CContexteDB::bExtremiteBornes(SFichierDonnees* pf, int nCle, bool bDernier, uint64_t* pn) {
    *pn = 0;
    if (bBornesActives(pf) && nCle == pf->nCleBornes) {
        // Sought along the filter's own key.
        const std::string sForme =
            bDernier ? pf->sFormeMax + std::string(TAILLE_MAX_FORME_CLE + 1, '\xFF') : pf->sFormeMin;
        if (!pf->p->bPlaceForme(nCle, sForme, bDernier, pn)) return false;
    } else if (!pf->p->bExtremite(nCle, bDernier, pn)) {
        return false;
    }
    *pn = nDansBornes(pf, *pn, !bDernier);
    return true;
}

// The conversion for bounds and comparisons. It differs from bValeurDepuisAny only for texts,
// where a character that an 8-bit item cannot hold makes it fail instead of becoming "?".
bool CContexteDB::bValeurBorne(const SRubrique& r, const CAny* pclValeur, SValeur* pv) {
    const EGenre e = eGenreType(r.nType);
    if (e != EGenre::Texte8 && e != EGenre::TexteW) return bValeurDepuisAny(r, pclValeur, pv);
    const SConvertisseur* pc = Convertisseur();
    std::wstring s;
    if (!pc || !pclValeur || !pc->pfnLitTexte(pclValeur, &s)) return false;
    // An 8-bit item cannot hold a character outside its code page: the
    // bound fails rather than filter on a '?' (the highest wide character
    // of a prefix bound stands for the highest byte).
    if (e == EGenre::Texte8)
        for (wchar_t& c : s)
            if (!bDansCP1252(c)) {
                if (static_cast<uint32_t>(c) != 0xFFFFFFFFu) return false;
                c = L'\xFF';
            }
    *pv = SValeur::Texte(e, std::move(s));
    return true;
}

bool CContexteDB::vbHFiltreBornes(wchar_t** ppszFiltre, const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                  const CAny* pclMin, const CAny* pclMax, uint64_t) {
    // Nulled before any check, so that it holds no stale pointer after a failure.
    if (ppszFiltre) *ppszFiltre = nullptr;
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pszRubrique || !pclMin || !pclMax || bErreurSimulee(700)) return false;
    const int nRubrique = pf->t.nRubrique(pszRubrique);
    const int nCle = nRubrique >= 0 ? nCleDe(pf->t, nRubrique) : -1;
    if (nCle < 0) return bEchecFichier(nERREUR_SANS_CLE, "no key begins with that item");
    const SRubrique& r = pf->t.tabRubriques[static_cast<size_t>(nRubrique)];
    SValeur vMin, vMax;
    if (!bValeurBorne(r, pclMin, &vMin) || !bValeurBorne(r, pclMax, &vMax))
        return bEchecFichier(nERREUR_CONVERSION, "the item's type cannot hold the filter's bounds");
    if (!bPoseBornes(pf, nRubrique, nCle, std::move(vMin), std::move(vMax))) return false;
    if (ppszFiltre) {
        const std::wstring sTexte = std::wstring(pszRubrique) + L" BETWEEN";
        *ppszFiltre = new wchar_t[sTexte.size() + 1];
        std::wmemcpy(*ppszFiltre, sTexte.c_str(), sTexte.size() + 1);
    }
    m_nDerniereErreur = 0;
    return true;
}

// Sets a filter between bounds. Both bounds are brought into the key's form first, and a bound
// that cannot be ordered leaves the earlier filter as it was. Only then does the new filter
// replace either kind, together with a selection and a suspension. The file does not move.
bool CContexteDB::bPoseBornes(SFichierDonnees* pf, int nRubrique, int nCle, SValeur vMin, SValeur vMax) {
    const std::vector<SComposanteCle> tabComp = pf->t.Composantes(pf->t.tabCles[static_cast<size_t>(nCle)]);
    std::string sMin, sMax;
    // Only the leading component is given, even for a composite key, because the filter is on the
    // item that begins it.
    if (!bFormeCle(&sMin, tabComp, {vMin}) || !bFormeCle(&sMax, tabComp, {vMax}))
        return bEchecFichier(nERREUR_CONVERSION, "the item's key cannot order the filter's bounds");
    // A descending key complements its forms: the low bound's form is the
    // high one along the key.
    if (!tabComp.empty() && tabComp[0].bDescendant) std::swap(sMin, sMax);
    pf->nRubriqueFiltre = -1;
    pf->bSelection = false;
    pf->tabSelection.clear();
    pf->bFiltreSuspendu = false;
    pf->nRubriqueBornes = nRubrique;
    pf->nCleBornes = nCle;
    pf->sFormeMin = std::move(sMin);
    pf->sFormeMax = std::move(sMax);
    // The values stay as the caller gave them, low first, for vbHGetPropriete. Only the forms were
    // exchanged for a descending key.
    pf->vMin = std::move(vMin);
    pf->vMax = std::move(vMax);
    return true;
}

// Mode 1 asks whether a filter is set, suspended or not. Any other mode asks whether one is in
// force now.
bool CContexteDB::vbHFiltreActif(int* pbActif, const wchar_t* pszFichier, int nMode) {
    if (!pbActif) return false;
    *pbActif = 0;
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || bErreurSimulee(701)) return false;
    const bool bPose = pf->nRubriqueFiltre >= 0 || pf->nRubriqueBornes >= 0;
    *pbActif = bPose && (nMode == 1 || !pf->bFiltreSuspendu) ? 1 : 0;
    m_nDerniereErreur = 0;
    return true;
}

// Orders two values as a key on the item would: -1, 0 or 1. Both are turned into key forms and
// these are compared byte by byte, so texts that the key holds equal give 0 even if they are
// written differently.
bool CContexteDB::vbHCompareValeurs(int* pnOrdre, const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                    const CAny* pclA, const CAny* pclB) {
    if (!pnOrdre) return false;
    *pnOrdre = 0;
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pszRubrique || !pclA || !pclB || bErreurSimulee(702)) return false;
    const int nRubrique = pf->t.nRubrique(pszRubrique);
    if (nRubrique < 0) return bEchecFichier(nERREUR_FICHIER, "no such item");
    const SRubrique& r = pf->t.tabRubriques[static_cast<size_t>(nRubrique)];
    SValeur a, b;
    if (!bValeurBorne(r, pclA, &a) || !bValeurBorne(r, pclB, &b))
        return bEchecFichier(nERREUR_CONVERSION, "the item's type cannot hold the values compared");
    // The order of the key the item begins (its folding), else the key
    // form of a plain ascending component of the item's type.
    std::vector<SComposanteCle> tabComp;
    if (const int nCle = nCleDe(pf->t, nRubrique); nCle >= 0)
        tabComp = pf->t.Composantes(pf->t.tabCles[static_cast<size_t>(nCle)]);
    else
        tabComp.push_back(SComposanteCle{r.nType, 0, false});
    std::string sA, sB;
    if (!bFormeCle(&sA, tabComp, {a}) || !bFormeCle(&sB, tabComp, {b}))
        return bEchecFichier(nERREUR_CONVERSION, "the item's order cannot take the values compared");
    // A descending key turns its forms round, so that the form of 3 lies above that of 5.
    // Exchanging the two gives the natural order again: 3 against 5 is -1 on either kind of key.
    if (!tabComp.empty() && tabComp[0].bDescendant) std::swap(sA, sB);
    *pnOrdre = sA < sB ? -1 : (sA > sB ? 1 : 0);
    m_nDerniereErreur = 0;
    return true;
}

// The search by raw bytes behind the first and last searches. It reads the value by the item's
// type, looks it up along the item's key, goes through the matches to the first or last that the
// filters keep, and leaves a walk there. Not finding one is a success with bTrouve false.
bool CContexteDB::bChercheOptions(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pValeur,
                                  int nTaille, uint64_t nOptions, bool bDernier, int nPosition) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || !pszRubrique || !pValeur || bErreurSimulee(nPosition)) return false;
    const int nCle = pf->p->nCleDeRubrique(pszRubrique);
    const int nRubrique = pf->t.nRubrique(pszRubrique);
    if (nCle < 0 || nRubrique < 0) return bEchecFichier(nERREUR_FICHIER, "no key on that item");
    const SRubrique& r = pf->t.tabRubriques[static_cast<size_t>(nRubrique)];
    SValeur v;
    const EGenre e = eGenreType(r.nType);
    const auto* pby = static_cast<const uint8_t*>(pValeur);
    switch (e) {
        case EGenre::Entier:
        case EGenre::NonSigne: {
            const int n = nTaille < 0 ? 4 : nTaille;
            if (n < 1 || n > 8) return bEchecFichier(nERREUR_CONVERSION, "no integer of that size");
            uint64_t u = 0;
            for (int k = 0; k < n; ++k) u |= static_cast<uint64_t>(pby[k]) << (8 * k);
            if (e == EGenre::Entier) {
                // Carries the sign of a short number up to 64 bits: FE FF on 2 bytes is read as
                // 0xFFFE, bit 15 is set, and the fill makes it -2. With 8 bytes there is nothing
                // to fill, and a shift by 64 is not allowed.
                if (n < 8 && (u >> (8 * n - 1)) & 1) u |= ~uint64_t{0} << (8 * n);
                v = SValeur::Entier(static_cast<int64_t>(u));
            } else {
                v = SValeur::NonSigne(u);
            }
            break;
        }
        case EGenre::Reel: {
            // A real is given on 4 or 8 bytes (-1: 8); nothing else is read.
            if (nTaille != 4 && nTaille != 8 && nTaille != -1)
                return bEchecFichier(nERREUR_CONVERSION, "no real of that size");
            double d = 0;
            if (nTaille == 4) {
                float f = 0;
                std::memcpy(&f, pValeur, 4);
                d = f;
            } else {
                std::memcpy(&d, pValeur, 8);
            }
            v = SValeur::Reel(d);
            break;
        }
        case EGenre::Texte8:
        case EGenre::TexteW: {
            const auto* psz = static_cast<const wchar_t*>(pValeur);
            // The size of a text counts bytes, not characters: 12 bytes are 3 characters where
            // wchar_t takes 4. Without a size the text must end in a zero.
            const size_t n = nTaille < 0 ? std::wcslen(psz) : static_cast<size_t>(nTaille) / sizeof(wchar_t);
            std::wstring sTexte(psz, n);
            // As for a bound: a character an 8-bit item cannot hold is refused.
            if (e == EGenre::Texte8)
                for (wchar_t& c : sTexte)
                    if (!bDansCP1252(c)) {
                        if (static_cast<uint32_t>(c) != 0xFFFFFFFFu)
                            return bEchecFichier(nERREUR_CONVERSION, "an 8-bit item cannot hold that character");
                        c = L'\xFF';
                    }
            v = SValeur::Texte(e, std::move(sTexte));
            break;
        }
        default: return bEchecFichier(nERREUR_CONVERSION, "the stand-in searches no value of that type by bytes");
    }
    // Either bit of 0x3000 asks for the records that begin with the text. On other kinds of item
    // the bits are ignored.
    const bool bGenerique = (nOptions & 0x3000) && (e == EGenre::Texte8 || e == EGenre::TexteW);
    // With this option a search that finds nothing does not go out but stops on the next record.
    // Along the values 10, 20, 20 and 30, searching 25 stands on 30 with bTrouve and bEnDehors
    // both false.
    const bool bApres = (nOptions & 0x4000) != 0;
    uint64_t nNumero = 0;
    bool bTrouve = false;
    if (!pf->p->bChercheCleOuApres(nCle, v, bGenerique, &nNumero, &bTrouve))
        return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    if (pf->bFiltreSuspendu) ++m_nRecherchesSuspendu;
    std::vector<SValeur> tab;
    // The first match the file's filter keeps (the last one: the matches
    // walked to their end, then back to the last one kept).
    auto bGarde = [&](uint64_t n) {
        if (n == 0) return false;
        pf->p->ValeursCourantes(&tab);
        return bDansFiltre(pf->t, pf->nRubriqueFiltre, pf->nValeurFiltre, pf->bFiltreSuspendu, tab) &&
               bDansBornes(pf, tab);
    };
    if (bTrouve) {
        uint64_t nGarde = 0;
        while (nNumero != 0 && pf->p->bCorrespond()) {
            if (bGarde(nNumero)) {
                nGarde = nNumero;
                // The first search stops here. The last one goes on through the matches and keeps
                // the latest one that passed.
                if (!bDernier) break;
            }
            pf->p->bPasCle(true, &nNumero);
        }
        bTrouve = nGarde != 0;
        if (bTrouve) {
            std::vector<SValeur> tabGarde;
            // The loop may have moved past the record it keeps, in the last search to the entry
            // behind all the matches. The walk is placed on it again, so that the next step starts
            // from there.
            if (!pf->p->bLitAPart(nGarde, &tabGarde) || !pf->p->bPlaceSur(nCle, nGarde, tabGarde, &nNumero))
                return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
            tab = std::move(tabGarde);
        }
    }
    if (!bTrouve && bApres) {
        // Nothing matching: the walk stays at the next record kept.
        if (!bGarde(nNumero)) nNumero = nDansBornes(pf, nNumero, true);
        if (nNumero != 0) pf->p->ValeursCourantes(&tab);
    } else if (!bTrouve) {
        nNumero = 0;
    }
    pf->bSelection = false;
    pf->bParcours = true;
    pf->nSortie = 0;
    pf->bParcoursFrais = false;
    pf->bTrouve = bTrouve;
    pf->bEnDehors = nNumero == 0;
    // With nothing to stand on, the current number and the buffer stay as they were and only the
    // flags change.
    if (nNumero != 0) {
        pf->nCourant = nNumero;
        pf->tabBuffer = std::move(tab);
    }
    m_nDerniereErreur = 0;
    return true;
}

// ---- What a list browsing a data file asks about the current record ----

bool CContexteDB::vbHIndicateurEnreg(int* pnIndicateur, const wchar_t* pszFichier) {
    if (!pnIndicateur) return false;
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(730)) return false;
    // A value set by ForceIndicateurEnreg goes before the real state, and is given even for a file
    // without a current record. Otherwise the answer is 0 for none, 1 for an active record, and
    // the file's own state number for any other.
    if (auto it = m_mapIndicateursForces.find(sCle(pszFichier)); it != m_mapIndicateursForces.end())
        *pnIndicateur = it->second;
    else if (pf->bEnDehors || pf->nCourant == 0)
        *pnIndicateur = 0;
    else if (const int nEtat = pf->p->nEtat(pf->nCourant); nEtat == CFichierDB::ETAT_ACTIF)
        *pnIndicateur = 1;
    else
        *pnIndicateur = nEtat;
    m_nDerniereErreur = 0;
    return true;
}

void CContexteDB::ForceIndicateurEnreg(const wchar_t* pszFichier, int n) {
    // INT32_MIN takes the forced value away again, so it cannot itself be forced.
    if (n == INT32_MIN) m_mapIndicateursForces.erase(sCle(pszFichier));
    else m_mapIndicateursForces[sCle(pszFichier)] = n;
}

// Browses nest: each start puts its machine and window on the stack, and vbHFinParcoursVM ends
// only the pair on top. m_nParcoursVMDebutes counts starts and is not lowered when one ends.
bool CContexteDB::vbHDebutParcoursVM(IVM* piVM, void* pFenetre) {
    if (!piVM) return bEchecFichier(nERREUR_CROCHET_PARCOURS, "a browse started without a virtual machine");
    m_pileParcoursVM.emplace_back(piVM, pFenetre);
    ++m_nParcoursVMDebutes;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHFinParcoursVM(IVM* piVM, void* pFenetre) {
    if (m_pileParcoursVM.empty() || m_pileParcoursVM.back() != std::make_pair(piVM, pFenetre))
        return bEchecFichier(nERREUR_CROCHET_PARCOURS, "no browse of that virtual machine and window to end");
    m_pileParcoursVM.pop_back();
    m_nDerniereErreur = 0;
    return true;
}

// As vpiGetValeurRubrique, but the object refuses to read while the file has no current record,
// where the other would show what is left in the buffer.
INQValeurRubrique* CContexteDB::vpiGetValeurRubriqueEnreg(const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    if (bErreurSimulee(733)) return nullptr;
    return pNouvelleValeur(pszFichier, pszRubrique, true);
}

bool CContexteDB::vbHRubriqueNull(int* pbNull, INQValeurRubrique* piRubrique, int nIndice) {
    if (!pbNull) return false;
    *pbNull = 0;
    // The cast refuses null and objects of another make. An object of another context is refused
    // too, because it would answer for that context's file.
    auto* p = dynamic_cast<CValeurRubriqueDB*>(piRubrique);
    if (!p || p->pContexte() != this) return bEchecFichier(nERREUR_OBJET_PERIME, "no item object of this context");
    bool b = false;
    if (!p->bEstNull(nIndice, &b)) return false;
    *pbNull = b ? 1 : 0;
    return true;
}

INQInfoRubrique* CContexteDB::vpiGetInfoRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    if (bErreurSimulee(735)) return nullptr;
    INQValeurRubrique* pi = pNouvelleValeur(pszFichier, pszRubrique);
    if (!pi) return nullptr;
    INQInfoRubrique* piInfo = pi->vpiGetDescription();
    // The value object was only needed to find the name. The description holds its own copy of the
    // table, so it stays good after this release.
    pi->vRelease();
    return piInfo;
}

// Hands out the last code without clearing it, for any nInfo; the result says only whether the
// request was 2000. The calls are counted.
bool CContexteDB::vbHStatut(int* pnStatut, int nInfo) {
    ++m_nAppelsStatut;
    if (pnStatut) *pnStatut = m_nDerniereErreur;
    return nInfo == 2000;
}

// Gives the buffer as one text with a tab between items. A null item is an empty field, so the
// number of fields stays the number of items. What is shown is the buffer, with changes not
// written yet, and not the record on file.
bool CContexteDB::vbHEnregCourant(CAny* pclValeur, const wchar_t* pszFichier) {
    const SConvertisseur* pc = Convertisseur();
    // Opened again when another context re-created the file: then there is
    // no current record (as 730 and 733 see it), not the old file's.
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || !pclValeur || !pc || bErreurSimulee(737)) return false;
    if (pf->bEnDehors || pf->nCourant == 0) return bEchecFichier(nERREUR_SANS_POSITION, "the file has no current record");
    std::wstring s, w;
    for (size_t i = 0; i < pf->tabBuffer.size(); ++i) {
        if (i) s += L'\t';
        const SValeur& v = pf->tabBuffer[i];
        switch (v.eGenre) {
            case EGenre::Texte8:
            case EGenre::TexteW: s += v.sTexte; break;
            case EGenre::Aucun: break;
            default:
                w.clear();
                bDepuisUTF8(sTexteValeur(v), &w);
                s += w;
        }
    }
    pc->pfnEcritTexte(pclValeur, s.c_str());
    m_nDerniereErreur = 0;
    return true;
}

// ---- What replication asks (742-755) ----
namespace {
// A copy made with new[], for the texts handed out through wchar_t** parameters; it passes to the
// caller.
wchar_t* pszCopie(const std::wstring& s) {
    auto* p = new wchar_t[s.size() + 1];
    std::wmemcpy(p, s.c_str(), s.size() + 1);
    return p;
}
}  // namespace

// The item's number if it is a memo that holds bytes, else -1 with the error recorded. Only these
// items have a description.
int CContexteDB::nMemoBinaire(SFichierDonnees* pf, const wchar_t* pszRubrique) {
    const int n = pszRubrique ? pf->t.nRubrique(pszRubrique) : -1;
    if (n < 0) return bEchecFichier(nERREUR_SANS_CLE, "the file has no such item"), -1;
    const int nType = pf->t.tabRubriques[static_cast<size_t>(n)].nType;
    if (!bMemoType(nType) || eGenreType(nType) != EGenre::Octets)
        return bEchecFichier(nERREUR_SANS_CLE, "not a binary memo item"), -1;
    return n;
}

// Hands the file what goes with the next write beside the values: the replication state, the memo
// descriptions and whether identifiers given in the buffer are kept (option 256). It is passed on
// by move, so it is built again for each try.
void CContexteDB::PrepareEcriture(SFichierDonnees* pf, uint64_t nOptions) {
    CFichierDB::SEcritureReplication st;
    st.nEtat = pf->nEtatReplication;
    st.bGardeIDAuto = (nOptions & 256) != 0;
    // Descriptions set while another record was current are not written with this one.
    if (pf->nInfosPour == pf->nCourant) st.mapInfosMemo = pf->mapInfosMemo;
    pf->p->PrepareEcriture(std::move(st));
}

// Back to what a write carries when nothing was set: state 1 and no descriptions. A value given by
// vbHSetEtatReplication thus serves one successful write, or is dropped by vbHRAZ.
void CContexteDB::FinEcriture(SFichierDonnees* pf) {
    pf->nEtatReplication = 1;
    pf->mapInfosMemo.clear();
}

bool CContexteDB::vbHGetEtatReplication(int* pnEtat, const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || !pnEtat) return false;
    if (pf->bEnDehors || pf->nCourant == 0)
        return bEchecFichier(nERREUR_SANS_POSITION, "the file has no current record");
    if (!pf->p->bReplication(pf->nCourant, pnEtat, nullptr)) return bEchecEnreg(nERREUR_INTROUVABLE, pf->p->sErreur());
    m_nDerniereErreur = 0;
    return true;
}

// Only noted for the next add or modify. The current record's stored state, which
// vbHGetEtatReplication reads, does not change here.
bool CContexteDB::vbHSetEtatReplication(const wchar_t* pszFichier, int nEtat) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    pf->nEtatReplication = nEtat;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHSansDateReplication(int* pbSans, const wchar_t* pszFichier) {
    if (!pFichier(pszFichier) || !pbSans) return false;
    *pbSans = 0;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHGetDateReplication(int32_t* pnDate, const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || !pnDate) return false;
    if (pf->bEnDehors || pf->nCourant == 0)
        return bEchecFichier(nERREUR_SANS_POSITION, "the file has no current record");
    if (!pf->p->bReplication(pf->nCourant, nullptr, pnDate)) return bEchecEnreg(nERREUR_INTROUVABLE, pf->p->sErreur());
    m_nDerniereErreur = 0;
    return true;
}

// Unlike the state, the date is written on the current record at once and waits for no modify.
bool CContexteDB::vbHSetDateReplication(int32_t* pnGardee, const wchar_t* pszFichier, int32_t nDate) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf) return false;
    if (pf->bEnDehors || pf->nCourant == 0)
        return bEchecFichier(nERREUR_SANS_POSITION, "the file has no current record");
    if (!pf->p->bSetDateReplication(pf->nCourant, nDate)) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    if (pnGardee) *pnGardee = nDate;
    m_nDerniereErreur = 0;
    return true;
}

// Sets aside llTaille identifiers of an item for the caller, who gets the lowest and highest. Only
// the two automatic identifier types, 24 and 38, have such a counter; a wrong size is judged by
// the file.
bool CContexteDB::vbHReservePlageID(int64_t* pllMin, int64_t* pllMax, const wchar_t* pszFichier,
                                    const wchar_t* pszRubrique, int64_t llTaille) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || !pllMin || !pllMax) return false;
    const int n = pszRubrique ? pf->t.nRubrique(pszRubrique) : -1;
    const int nType = n >= 0 ? pf->t.tabRubriques[static_cast<size_t>(n)].nType : 0;
    if (nType != 24 && nType != 38) return bEchecFichier(nERREUR_SANS_CLE, "not an automatic identifier item");
    if (!pf->p->bReservePlage(n, llTaille, pllMin, pllMax)) return bEchecFichier(nERREUR_CONVERSION, pf->p->sErreur());
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHSetPlageID(const wchar_t* pszFichier, const wchar_t* pszRubrique, int64_t llMin, int64_t llMax) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf) return false;
    const int n = pszRubrique ? pf->t.nRubrique(pszRubrique) : -1;
    const int nType = n >= 0 ? pf->t.tabRubriques[static_cast<size_t>(n)].nType : 0;
    if (nType != 24 && nType != 38) return bEchecFichier(nERREUR_SANS_CLE, "not an automatic identifier item");
    if (!pf->p->bSetPlage(n, llMin, llMax)) return bEchecFichier(nERREUR_CONVERSION, pf->p->sErreur());
    m_nDerniereErreur = 0;
    return true;
}

// Gives a declared file a second name with its own buffer, position, filter and open file. Only
// "*", that is every item, is accepted, and the name must be free. The alias shares nothing with
// the first name but the path and the description.
bool CContexteDB::vbHAlias(const wchar_t* pszAlias, const wchar_t* pszFichier, const wchar_t* pszRubriques) {
    if (!pszAlias || !*pszAlias || !pszRubriques || std::wstring(pszRubriques) != L"*")
        return bEchecFichier(nERREUR_FICHIER, "an alias needs a name and every item (\"*\")");
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    if (m_mapFichiers.count(sCle(pszAlias))) return bEchecFichier(nERREUR_FICHIER, "that name is declared already");
    const std::string sChemin = pf->sChemin;
    const STable t = pf->t;
    const int nType = pf->nType;
    bDeclareFichierDonnees(pszAlias, sChemin, t);
    SFichierDonnees& a = m_mapFichiers[sCle(pszAlias)];
    // Set after the declaration, which resets the entry. vbHFinAlias forgets only names with this
    // mark, and vbHListeFichier leaves them out.
    a.bAlias = true;
    a.nType = nType;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHFinAlias(const wchar_t* pszAlias) {
    auto it = m_mapFichiers.find(sCle(pszAlias));
    if (it == m_mapFichiers.end() || !it->second.bAlias) return bEchecFichier(nERREUR_FICHIER, "no such alias");
    m_mapFichiers.erase(it);
    m_nDerniereErreur = 0;
    return true;
}

// A description set on the buffer for the current record goes before the stored one, as it is what
// the next write will put there. Without a current record the answer is an empty text. The array
// passes to the caller.
bool CContexteDB::vbHGetInfoMemo(wchar_t** ppszInfo, const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || !ppszInfo) return false;
    const int n = nMemoBinaire(pf, pszRubrique);
    if (n < 0) return false;
    std::wstring s;
    const auto it = pf->mapInfosMemo.find(n);
    if (it != pf->mapInfosMemo.end() && pf->nInfosPour == pf->nCourant) {
        s = it->second;
    } else if (!pf->bEnDehors && pf->nCourant != 0 && !pf->p->bInfoMemo(pf->nCourant, n, &s)) {
        return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    }
    *ppszInfo = pszCopie(s);
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::SetInfoMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const std::wstring& sInfo) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    const int n = nMemoBinaire(pf, pszRubrique);
    if (n < 0) return false;
    // The same rule as in vbHSetInfoMemoAvant: descriptions set on another current record are
    // dropped before this one is noted.
    if (pf->nInfosPour != pf->nCourant) pf->mapInfosMemo.clear();
    pf->mapInfosMemo[n] = sInfo;
    pf->nInfosPour = pf->nCourant;
    return true;
}

// Builds a composite key's value from one value per component, in the key's order. The bytes are
// those that CValeurRubriqueDB gives for the key and that vbHLitRecherchePremierValeur takes to
// search it. All components are needed; a part of a key is refused.
bool CContexteDB::vbHCleComposee(CAny* pclCle, const wchar_t* pszFichier, const wchar_t* pszCle, int nComposantes,
                                 const CAny* const* ppclValeurs, int) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pclCle || !pszCle || (nComposantes > 0 && !ppclValeurs)) return false;
    for (const SCle& c : pf->t.tabCles) {
        if (c.tabRubriques.size() < 2 || sCle(c.sNom.c_str()) != sCle(pszCle)) continue;
        if (nComposantes != static_cast<int>(c.tabRubriques.size()))
            return bEchecFichier(nERREUR_CONVERSION, "the key has another number of components");
        std::string s;
        for (int i = 0; i < nComposantes; ++i) {
            const int nRubrique = c.tabRubriques[static_cast<size_t>(i)];
            SValeur v;
            if (!bValeurDepuisAny(pf->t.tabRubriques[static_cast<size_t>(nRubrique)], ppclValeurs[i], &v))
                return bEchecFichier(nERREUR_CONVERSION, "a component value its item cannot hold");
            CInfoRubriqueDB* pc = new CInfoRubriqueDB(pf->t, nRubrique, -1, {});
            pc->vAddRef();
            pc->AjouteComposante(s, v);
            pc->vRelease();
        }
        if (!bEcritAny(pclCle, SValeur::Octets(s), 23)) return false;
        m_nDerniereErreur = 0;
        return true;
    }
    return bEchecFichier(nERREUR_SANS_CLE, "the file has no composite key of that name");
}

// One name a line, with CR LF between them and none after the last. Aliases and query results are
// left out, as they are no data files of their own. The names are those given at the declaration,
// not the folded keys of the map.
bool CContexteDB::vbHListeFichier(wchar_t** ppszListe, int nOptions) {
    if (!ppszListe) return false;
    std::wstring s;
    // Option 1024: the views of the database (as the ODBC driver lists a
    // connection's views), instead of the files.
    if (nOptions & 1024) {
        for (const std::wstring& sVue : m_pBase->tabVues()) {
            if (!s.empty()) s += L"\r\n";
            s += sVue;
        }
        *ppszListe = pszCopie(s);
        m_nDerniereErreur = 0;
        return true;
    }
    for (const auto& [k, f] : m_mapFichiers) {
        if (f.bAlias || f.nType == nTYPE_REQUETE) continue;
        if (!s.empty()) s += L"\r\n";
        s += f.sNomLogique;
    }
    *ppszListe = pszCopie(s);
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHListeRubrique(wchar_t** ppszListe, const wchar_t* pszFichier, int) {
    if (!ppszListe) return false;
    *ppszListe = nullptr;
    // Works on the declared description, so a file that is closed or not yet created can be listed
    // as well.
    const SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    std::wstring s;
    for (const SRubriqueListeeDB& r : RubriquesListeesDB(pf->t)) {
        if (!s.empty()) s += L"\r\n";
        // Name, key kind, engine type, size, dimension, caption (none kept).
        s += r.sNom + L"\t" + std::to_wstring(r.nGenreCle) + L"\t" + std::to_wstring(r.nTypeMoteur) + L"\t" +
             std::to_wstring(r.nTaille) + L"\t" + std::to_wstring(r.nDimension) + L"\t";
    }
    *ppszListe = pszCopie(s);
    m_nDerniereErreur = 0;
    return true;
}

// Handed over as it was made, without the reference that vpiGetDescriptionFichier adds for its
// caller.
INQDataSourceDescription* CContexteDB::vpiNouvelleDescriptionFichier() { return pNouvelleDescriptionFichierDB(); }
INQItemDescription* CContexteDB::vpiNouvelleDescriptionRubrique() { return pNouvelleDescriptionRubriqueDB(); }

// One line a key: name, type, 1 for unique or 2 for duplicates, and the items joined by "+", with
// tabs between the fields. The type is the item's for a key on one item and 2 for a composite one.
bool CContexteDB::vbHListeCle(wchar_t** ppszListe, const wchar_t* pszFichier, int) {
    if (!ppszListe) return false;
    *ppszListe = nullptr;
    const SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    const STable& t = pf->t;
    std::wstring s;
    for (const SCle& c : t.tabCles) {
        if (c.tabRubriques.empty()) continue;
        std::wstring sComposantes;
        for (int n : c.tabRubriques) {
            if (n < 0 || static_cast<size_t>(n) >= t.tabRubriques.size()) continue;
            if (!sComposantes.empty()) sComposantes += L"+";
            sComposantes += t.tabRubriques[static_cast<size_t>(n)].sNom;
        }
        const int nType = c.tabRubriques.size() == 1 && c.tabRubriques[0] >= 0 &&
                                  static_cast<size_t>(c.tabRubriques[0]) < t.tabRubriques.size()
                              ? nTypeMoteurDepuisType(t.tabRubriques[static_cast<size_t>(c.tabRubriques[0])].nType)
                              : 2;
        if (!s.empty()) s += L"\r\n";
        s += c.sNom + L"\t" + std::to_wstring(nType) + L"\t" + (c.bUnique ? L"1" : L"2") + L"\t" + sComposantes;
    }
    *ppszListe = pszCopie(s);
    m_nDerniereErreur = 0;
    return true;
}

// Returns false with the last error at 0, which tells "no journal directory" apart from an
// undeclared file, where an error is recorded.
bool CContexteDB::vbHRepertoireJournal(wchar_t** ppszRepertoire, const wchar_t* pszFichier) {
    if (ppszRepertoire) *ppszRepertoire = nullptr;
    if (!pFichier(pszFichier)) return false;
    m_nDerniereErreur = 0;
    return false;
}

bool CContexteDB::vbHEspacesSignificatifs(int* pbSignificatifs, const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pbSignificatifs) return false;
    const int n = pszRubrique ? pf->t.nRubrique(pszRubrique) : -1;
    if (n < 0) return bEchecFichier(nERREUR_SANS_CLE, "the file has no such item");
    *pbSignificatifs = pf->setEspacesSignificatifs.count(n) ? 1 : 0;
    m_nDerniereErreur = 0;
    return true;
}

namespace {

// A table description made from a serialised one (757), for 758.
class CDescriptionTableSerialisee final : public INQTableDescription {
public:
    explicit CDescriptionTableSerialisee(STable t) : m_t(std::move(t)) {}
    // There is no count of references here: one holder, and the first release deletes the object.
    void vRelease() override { delete this; }
    void vSetNom(const wchar_t* pszNom) override { m_t.sNom = pszNom ? pszNom : L""; }
    void vSetNomFichier(const wchar_t*) override {}
    void vSetGenre(int) override {}
    // The layout came complete from the serialised text, so items cannot be added to it.
    bool vbAjouteRubrique(INQItemDescription*, CXError*) override { return false; }
    bool vbTermine(int) override { return true; }
    const STable& Table() const { return m_t; }

private:
    ~CDescriptionTableSerialisee() = default;
    STable m_t;
};

// The schema text of one table alone.
bool bTexteTable(const STable& t, std::string* ps, std::string* psErreur) {
    SSchema schema;
    STable c = t;
    if (!schema.tabTables.push_back(std::move(c))) return false;
    return bTexteSchema(schema, ps, psErreur);
}

}  // namespace

// Gives the table as schema text. Call it once without a buffer to learn the size, then again with
// one. A buffer that is too small gets nothing, yet the call succeeds, so compare the size given
// back. No closing zero is written.
bool CContexteDB::vbHGetDescriptionSerialisee(const wchar_t* pszFichier, void* pDescription, uint32_t nTaille,
                                              uint32_t* pnTaille) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || !pnTaille) return false;
    std::string sTexte, sErreur;
    if (!bTexteTable(pf->p->Table(), &sTexte, &sErreur)) return bEchecFichier(nERREUR_FICHIER, sErreur);
    *pnTaille = static_cast<uint32_t>(sTexte.size());
    if (pDescription && nTaille >= sTexte.size()) std::memcpy(pDescription, sTexte.data(), sTexte.size());
    m_nDerniereErreur = 0;
    return true;
}

INQTableDescription* CContexteDB::vpiDescriptionDepuisSerialisee(const void* pDescription, uint32_t nTaille) {
    if (!pDescription && nTaille) return bEchecFichier(nERREUR_FICHIER, "no description"), nullptr;
    SSchema schema;
    std::string sErreur;
    const std::string sTexte(static_cast<const char*>(pDescription), nTaille);
    if (!bAnalyseSchema(sTexte, &schema, &sErreur)) return bEchecFichier(nERREUR_FICHIER, sErreur), nullptr;
    // The text may be any schema, but only one with a single table and no links describes a data
    // file.
    if (schema.tabTables.size() != 1 || !schema.tabLiens.empty())
        return bEchecFichier(nERREUR_FICHIER, "the description is not one table's"), nullptr;
    m_nDerniereErreur = 0;
    return new CDescriptionTableSerialisee(schema.tabTables[0]);
}

// Changes the file's table to the one described and carries the values over. Both tables are
// compared as schema text first, and equal ones leave everything, even the current record,
// untouched. After a change the file is opened again with an empty buffer, no position and no
// filter.
bool CContexteDB::vbHModifieStructure(const wchar_t* pszFichier, INQTableDescription* piDescription, int) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(758)) return false;
    const auto* pd = dynamic_cast<const CDescriptionTableSerialisee*>(piDescription);
    if (!pd) return bEchecFichier(nERREUR_FICHIER, "not a description this engine made");
    const STable& tAncienne = pf->p->Table();
    STable t = pd->Table();
    // The file keeps its own table name whatever the description says; otherwise the comparison
    // would find a difference in the name alone.
    t.sNom = tAncienne.sNom;
    std::string sAncien, sNouveau, sErreur;
    if (!bTexteTable(tAncienne, &sAncien, &sErreur) || !bTexteTable(t, &sNouveau, &sErreur))
        return bEchecFichier(nERREUR_FICHIER, sErreur);
    if (sAncien != sNouveau) {
        std::vector<int> tabSource;
        // For each new item the number of the old one of the same name, negative when there is
        // none. An item that was renamed therefore counts as a new one and takes no values from
        // the old.
        for (const SRubrique& r : t.tabRubriques) tabSource.push_back(tAncienne.nRubrique(r.sNom));
        const std::shared_ptr<CBase> pBase = pf->p->pBase();
        const int nTable = pBase->Schema().nTable(tAncienne.sNom);
        if (nTable < 0 || !pBase->bModifieTable(nTable, std::move(t), tabSource, &sErreur))
            return bEchecFichier(nERREUR_FICHIER, sErreur.empty() ? "the file's table is gone" : sErreur);
        // Opened again on its new table: no current record, the item
        // objects of the old layout stale.
        std::string s;
        auto p = CFichierDB::Ouvre(pf->sChemin, &s);
        if (!p) return bEchecFichier(nERREUR_FICHIER, s);
        pf->t = p->Table();
        pf->tabBuffer.assign(pf->t.tabRubriques.size(), SValeur::Null());
        pf->p = std::move(p);
        // Item objects hold item numbers of the old layout, so they are made stale even though the
        // file's name and path are unchanged.
        pf->nGeneration = ++m_nGenerations;
        pf->nCourant = 0;
        pf->bTrouve = false;
        pf->bEnDehors = true;
        pf->bParcours = pf->bSelection = false;
        pf->nSortie = 0;
        // Filters name items by their place in the old layout.
        pf->nRubriqueFiltre = pf->nRubriqueBornes = pf->nCleBornes = -1;
        pf->mapInfosMemo.clear();
    }
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::SetEspacesSignificatifs(const wchar_t* pszFichier, const wchar_t* pszRubrique, bool b) {
    SFichierDonnees* pf = pFichier(pszFichier);
    const int n = pf && pszRubrique ? pf->t.nRubrique(pszRubrique) : -1;
    if (n < 0) return false;
    if (b) pf->setEspacesSignificatifs.insert(n);
    else pf->setEspacesSignificatifs.erase(n);
    return true;
}

// ---- Connections and the groupware's file preparation ----

void CContexteDB::DecritConnexion(const CConnexionDB& c) { m_mapConnexions[sCle(c.sNom.c_str())] = c; }

// The address of the entry in the map, which stays the context's. Describing the connection again
// changes what the caller sees through it.
INQDescriptionConnexion* CContexteDB::vpiGetDescriptionConnexion(const wchar_t* pszNom) {
    auto it = m_mapConnexions.find(sCle(pszNom));
    return it == m_mapConnexions.end() ? nullptr : &it->second;
}

// Only keeps the description under the folded name, replacing an earlier one. Whether the server
// can be reached is not looked at until the connection is opened.
bool CContexteDB::vbHDecritConnexion(const wchar_t* pszNom, const wchar_t* pszUtilisateur,
                                     const wchar_t* pszMotDePasse, const wchar_t* pszServeur, const wchar_t* pszBase,
                                     const wchar_t* pszProvider, int nAcces, const wchar_t* pszInfosEtendues,
                                     uint32_t nOptions) {
    auto t = [](const wchar_t* psz) { return std::wstring(psz ? psz : L""); };
    if (!pszNom || !*pszNom) return bEchecFichier(nERREUR_FICHIER, "no connection name");
    // A code that a test set makes the description fail; 0 is the normal case.
    if (m_nErreurDescription) return bEchecFichier(m_nErreurDescription, "the connection cannot be described");
    CConnexionDB c;
    c.sNom = t(pszNom);
    c.sUtilisateur = t(pszUtilisateur);
    c.sMotDePasse = t(pszMotDePasse);
    c.sServeur = t(pszServeur);
    c.sBase = t(pszBase);
    c.sProvider = t(pszProvider);
    c.nAcces = nAcces;
    c.sInfosEtendues = t(pszInfosEtendues);
    c.nOptions = nOptions;
    DecritConnexion(c);
    m_nDerniereErreur = 0;
    return true;
}

void CContexteDB::DeclareServeur(const std::wstring& sServeur, const std::string& sDossier) {
    std::lock_guard<std::mutex> verrou(g_mutexServeurs);
    MapServeurs()[sCle(sServeur.c_str())] = sDossier;
}

void CContexteDB::RetireServeur(const std::wstring& sServeur) {
    std::lock_guard<std::mutex> verrou(g_mutexServeurs);
    MapServeurs().erase(sCle(sServeur.c_str()));
}

// Opens a connection under a name. A server declared in this process gets a folder per database,
// created if missing. A server given by its own folder has its database and user checked. Any
// other is accepted and only noted, so a later statement through it may be refused. Opening a name
// again replaces the earlier connection.
bool CContexteDB::vbOuvreConnexion(const wchar_t* pszNom, const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                                   const wchar_t* pszServeur, const wchar_t* pszBase, const wchar_t* pszProvider, int,
                                   const wchar_t*, uint32_t, uint32_t) {
    auto t = [](const wchar_t* psz) { return std::wstring(psz ? psz : L""); };
    if (!pszNom || !*pszNom) return bEchecFichier(nERREUR_FICHIER, "no connection name");
    if (m_nErreurConnexion) return bEchecFichier(m_nErreurConnexion, "the connection cannot be opened");
    SConnexionOuverte c{t(pszProvider), t(pszServeur), t(pszBase), {}};
    std::string sDossier;
    {
        // Held only while the folder is looked up; the directory work below runs without it.
        std::lock_guard<std::mutex> verrou(g_mutexServeurs);
        auto it = MapServeurs().find(sCle(c.sServeur.c_str()));
        if (it != MapServeurs().end()) sDossier = it->second;
    }
    std::string sDossierServeur;
    if (!sDossier.empty()) {
        const std::string sBase = sUTF8(c.sBase.c_str());
        // The database name becomes a directory under the server's folder, so it must be a single
        // name that does not lead out of it.
        if (!bNomSur(sBase, false)) return bEchecFichier(nERREUR_FICHIER, "no such database on the server: " + sBase);
        c.sDossierBase = sDossier + "/" + sBase;
        std::error_code ec;
        std::filesystem::create_directories(c.sDossierBase, ec);
        if (ec) return bEchecFichier(nERREUR_FICHIER, "the server cannot open the database " + sBase);
    } else if (s_bDossierServeur(pszServeur, &sDossierServeur) &&
               !bOuvreConnexionServeur(pszNom, pszUtilisateur, pszMotDePasse, sDossierServeur, pszBase)) {
        // A server given by its folder: its database and users are checked.
        return false;
    }
    m_mapConnexionsOuvertes[sCle(pszNom)] = std::move(c);
    m_connexionsOuvertes.push_back(t(pszNom) + L"," + t(pszUtilisateur) + L"," + t(pszServeur) + L"," + t(pszBase));
    m_nDerniereErreur = 0;
    return true;
}

// Decides whether a statement is dealt with at the connection. *pbFait true means that the
// returned value is the final answer, success or error. *pbFait false means that the caller should
// run the text itself over the declared files.
bool CContexteDB::bRequeteConnexion(const wchar_t* pszConnexion, int nMode, const wchar_t* pszTexte, bool* pbFait) {
    *pbFait = true;
    auto it = m_mapConnexionsOuvertes.find(sCle(pszConnexion));
    if (it == m_mapConnexionsOuvertes.end())
        return bEchecFichier(nERREUR_REQUETE, "no connection opened under that name");
    const SConnexionOuverte& c = it->second;
    if (sCle(c.sProvider.c_str()) == L"KORVANAS400") {
        const std::wstring sTexte = pszTexte;
        m_tabRequetesConnexion.push_back(std::wstring(pszConnexion) + L"|" + std::to_wstring(nMode) + L"|" + sTexte);
        // CREATE TABLE <name>: refused once the table was made.
        const std::wstring sMaj = sCle(sTexte.c_str());
        if (sMaj.rfind(L"CREATE TABLE ", 0) == 0) {
            // 13 is the length of "CREATE TABLE " with its last space. The name ends at the next
            // space or parenthesis: "CREATE TABLE COMMANDES (ID INT)" gives COMMANDES. It is read
            // from the folded text, so its case does not matter.
            const size_t nDebut = 13, nFin = sMaj.find_first_of(L" (", nDebut);
            const std::wstring sTable = sMaj.substr(nDebut, nFin == std::wstring::npos ? nFin : nFin - nDebut);
            std::lock_guard<std::mutex> verrou(g_mutexServeurs);
            // insert tells by its second result whether the entry was new. The set belongs to the
            // process, so a table made through one context is refused to the others too.
            if (!TablesAS400().insert(sCle(c.sServeur.c_str()) + L"|" + sCle(c.sBase.c_str()) + L"|" + sTable).second)
                return bEchecFichier(nERREUR_REQUETE, "the table exists already: " + sUTF8(sTable.c_str()));
        }
        m_nDerniereErreur = 0;
        return true;
    }
    if (c.sDossierBase.empty())
        return bEchecFichier(nERREUR_REQUETE, "the engine stand-in does not serve the server of that connection");
    // The served database's files are this context's declared files there:
    // the text runs as a local one over them.
    *pbFait = false;
    return false;
}

bool CContexteDB::vbHPrepareAcces(int* pnSortie, int n1, int n2, int n3) {
    m_parametresGroupware.push_back(L"68:" + std::to_wstring(n1) + L"," + std::to_wstring(n2) + L"," +
                                    std::to_wstring(n3));
    if (pnSortie) *pnSortie = 0;
    m_nDerniereErreur = 0;
    return true;
}

// Sets a numbered parameter for a file and gives back the one before it. A parameter not set yet
// is made with 0, so the first call answers 0. The file need not be declared.
bool CContexteDB::vbHParametre(int* pnAncien, const wchar_t* pszFichier, int nParametre, int nValeur) {
    const std::wstring sFichier = sCle(pszFichier);
    m_parametresGroupware.push_back(L"96:" + sFichier + L"," + std::to_wstring(nParametre) + L"," +
                                    std::to_wstring(nValeur));
    int& n = m_mapParametres[{sFichier, nParametre}];
    if (pnAncien) *pnAncien = n;
    n = nValeur;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHOptionServeur(const wchar_t* pszFichier, int nOption, int n1, int n2, int n3) {
    m_parametresGroupware.push_back(L"575:" + sCle(pszFichier) + L"," + std::to_wstring(nOption) + L"," +
                                    std::to_wstring(n1) + L"," + std::to_wstring(n2) + L"," + std::to_wstring(n3));
    m_nDerniereErreur = 0;
    return true;
}

// Keeps the password for one file or for all of them with "*". Nothing is opened and the password
// is not checked here.
bool CContexteDB::vbHPasse(const wchar_t* pszFichier, const wchar_t* pszMotDePasse) {
    return bPourFichiers(pszFichier, [&](const wchar_t* psz) {
        if (!pFichier(psz)) return false;
        SetMotDePasse(psz, pszMotDePasse);
        m_nDerniereErreur = 0;
        return true;
    });
}

}  // namespace kvdb

namespace kvdb {

int64_t CContexteDB::vllGetNbEnregistrementsAffectes() {
    // Reads the manager directly and not through vpiGetTableManager, because asking for a count
    // must not make a manager or join one to the transaction. With no manager yet the count is 0.
    ITableManager* pi = m_piTableManager ? m_piTableManager : m_piGestionnairePropre;
    return pi ? pi->vllGetNbEnregistrementsAffectes() : 0;
}

bool CContexteDB::vbGetVariable(int nVariable, CAny* pclValeur) {
    // 64: the last automatic identifier, as its decimal text (values cross
    // this library as texts unless its owner gave typed converters).
    const SConvertisseur* pc = Convertisseur();
    ITableManager* pi = m_piTableManager ? m_piTableManager : m_piGestionnairePropre;
    if (nVariable != 64 || !pi || !pclValeur || !pc) return false;
    pc->pfnEcritTexte(pclValeur, std::to_wstring(pi->vllGetDernierIdAuto()).c_str());
    return true;
}

}  // namespace kvdb
