/*
 * Opens data files, memory tables, SQL statements and views on behalf of a query engine, and keeps
 * their transactions together. A name is first resolved through the logical names, which give the
 * physical table and the database that holds it; statements then become accesses or writes on that
 * database. Accesses are counted references: the caches here hold their own, and a caller gets one
 * more to release. A transaction starts on the manager's own database and takes in another one at
 * its first write, so begin, writes and end must go through the same manager, whose address is the
 * owner's identity. Views live in the catalogue of the own database, and a materialized one has a
 * data file of the same name beside its entry.
 */
#include "host/db/moteur/GestionnaireTablesDB.h"

#include <cwctype>

#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "host/db/moteur/NQUtilDB.h"
#include "host/db/moteur/DescriptionModifiableDB.h"
#include "host/db/moteur/EcritureRequeteDB.h"
#include "host/db/moteur/JointureDB.h"
#include "host/db/moteur/UnionDB.h"
#include "host/db/moteur/VueMemoireDB.h"
#include "base/abi/ICommandeSql.h"
#include "base/abi/IDescriptionConnexion.h"
#include "base/abi/ISQLFilter.h"
#include "base/abi/IRequeteManager.h"
#include "base/abi/ISQLManager.h"
#include "base/runtime/DLLExecution.h"
#include "base/utilitaires/CompatAnsiUnicode.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>

namespace kvdb {

namespace {

// The result is false in all cases, so a caller can return this call directly; the message is
// skipped when no error object was given.
bool bNonDisponible(CXError* pclErreur) {
    if (pclErreur) pclErreur->SetSystemErrorMessage(L"not available in the engine stand-in");
    return false;
}

// The connection description handed out by slot 42: a copy of the
// connection's access kind and server name, freed with its last reference.
class CDescriptionConnexionDB final : public IDescriptionConnexion {
public:
    CDescriptionConnexionDB(int nType, std::wstring sServeur) : m_nType(nType), m_sServeur(std::move(sServeur)) {}
    int nGetTypeAcces() override { return m_nType; }
    // Two file accesses do not match, not even one with itself, because both sides must be of
    // server access with a non-empty name. A null or a description of another class fails the cast
    // and gives false.
    bool bMemeServeur(IDescriptionConnexion* pi) override {
        auto* p = dynamic_cast<CDescriptionConnexionDB*>(pi);
        return p && m_nType == ACCES_SERVEUR && p->m_nType == ACCES_SERVEUR && !m_sServeur.empty() &&
               bMemeNom(m_sServeur, p->m_sServeur);
    }
    // Relaxed order is enough here: whoever adds a reference already holds one, so the object
    // cannot go meanwhile.
    void AddRef() override { m_nRef.fetch_add(1, std::memory_order_relaxed); }
    // The release-acquire order makes the writes of other threads visible to the one that drops
    // the count from 1 to 0 and deletes.
    void Release() override {
        if (m_nRef.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

private:
    // Private, so the object can be made only on the heap and goes through Release.
    ~CDescriptionConnexionDB() = default;
    // Starts at 1, the reference of whoever receives the new object; no AddRef is needed after
    // new.
    std::atomic<int> m_nRef{1};
    int m_nType;
    std::wstring m_sServeur;
};

// The rows a pass-through text gave, handed to its view at each fill.
class CRemplissageLignes final : public CRemplissage {
public:
    // Kept after a fill, so a view filled again gets the same rows without the statement being run
    // a second time.
    std::vector<std::vector<CAny>> tabLignes;
    void Remplit(CVueMemoireDB& vue) override {
        for (const std::vector<CAny>& l : tabLignes) vue.AjouteLigne(l);
    }
};

// Paired with LibereErreurMoteurDB: an error made through this table of functions is also freed
// through it, with the new and delete of the same library.
CXError* pclCreeErreurMoteurDB() { return new CXError(static_cast<const _stMyModuleInfo*>(nullptr)); }

// Clears first, so nothing of an earlier error is mixed with the new one. The level set here is
// fatal; GraviteErreurMoteurDB can lower it afterwards. The pointer is not tested, so callers
// check it before.
void RemplitErreurMoteurDB(CXError* pcl, int nCode, const wchar_t* pszMessage) {
    pcl->RAZ();
    pcl->SetErrorLevel(ERRORLEVEL_FATALE);
    pcl->SetUserErrorCode(static_cast<unsigned>(nCode));
    pcl->AddUserMessageNoFormat(pszMessage);
    pcl->SetSystemErrorMessage(nCode, pszMessage);
}

void LibereErreurMoteurDB(CXError* pcl) { delete pcl; }

// The context's severity of each code (a step, a handle, a value are not fatal)
void GraviteErreurMoteurDB(CXError* pcl, int nGravite) {
    // Severity 3 alone is fatal; another value, for instance 2, lets the caller go on.
    pcl->SetErrorLevel(nGravite == 3 ? ERRORLEVEL_FATALE : ERRORLEVEL_NONFATALE);
}

// ---- A module's error taken whole ----
int CopieErreurMoteurDB(CXError* pcl, const CXError* pclSource) {
    // The target is cleared before the copy, so a null source leaves a cleared error rather than
    // the previous one.
    pcl->RAZ();
    if (pclSource && pclSource != pcl) pcl->Copy(pclSource);
    return static_cast<int>(pcl->nGetUserErrorCode());
}

// The functions stand in the order of the structure's fields. The table is static because the
// context is given its address, not a copy.
const CContexteDB::SFabriqueErreur gstFabriqueErreurMoteurDB = {pclCreeErreurMoteurDB, RemplitErreurMoteurDB,
                                                                LibereErreurMoteurDB, GraviteErreurMoteurDB,
                                                                CopieErreurMoteurDB};

}  // namespace

// Sets one pointer shared by the contexts, with the same address at each call, so the repeated
// calls from the manager's constructor change nothing.
void InstalleFabriqueErreurBase() { CContexteDB::SetFabriqueErreur(&gstFabriqueErreurMoteurDB); }

// The database is copied into three members, so it is not moved from the parameter: the context
// and the descriptions must work on the same object as the manager.
CGestionnaireTablesDB::CGestionnaireTablesDB(std::shared_ptr<CBase> pBase)
    : m_pBase(pBase), m_contexte(pBase), m_pDescriptions(std::make_shared<CDescriptionsDB>(pBase)) {
    InstalleFabriqueErreurBase();
    // The context takes this manager as its owner, the same address that the transaction calls
    // pass, so its writes and those made here count as one owner's.
    m_contexte.SetProprietaire(this);
    m_contexte.SetLecteurDescription(pTableDeDescription);
    m_contexte.SetTableManager(this);
}

// The references held in the caches are given back before the transactions are undone. An access
// still held by a caller survives this, having its own reference.
CGestionnaireTablesDB::~CGestionnaireTablesDB() {
    vFinRequete();
    for (auto& [k, v] : m_mapAccesMemoire) v.first->dwRelease();
    // A transaction left open when the connection goes is undone, in
    // every database it wrote.
    std::string sErr;
    // Each database is asked first whether this manager still has a transaction there, so one
    // already ended is not ended twice. The error text is dropped, a destructor having nobody to
    // report to.
    for (const std::shared_ptr<CBase>& p : m_tabBasesEnTransaction)
        if (p->bTransactionOuverte(this)) p->bFinTransaction(this, false, &sErr);
    if (m_pBase->bTransactionOuverte(this)) m_pBase->bFinTransaction(this, false, &sErr);
}

// Declaring a name again replaces its earlier target. The key is upper-cased, so "Client" and
// "CLIENT" are one entry; pNomLogique must fold names in the same way or it would not find them.
void CGestionnaireTablesDB::DeclareNomLogique(const std::wstring& sLogique, const std::wstring& sTable,
                                              std::shared_ptr<CBase> pBase) {
    std::wstring s = sLogique;
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    // The own database is stored as null. pBaseDe reads null as "this manager's", and bBaseConnue
    // therefore tests the own one apart.
    if (pBase == m_pBase) pBase = nullptr;
    m_mapNomsLogiques[s] = {sTable, std::move(pBase)};
}

const CGestionnaireTablesDB::SNomLogique* CGestionnaireTablesDB::pNomLogique(const wchar_t* pszNom) const {
    // With no logical name declared, the usual names are passed through without making an
    // upper-case copy.
    if (!pszNom || m_mapNomsLogiques.empty()) return nullptr;
    std::wstring s = pszNom;
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    auto it = m_mapNomsLogiques.find(s);
    return it == m_mapNomsLogiques.end() ? nullptr : &it->second;
}

// An undeclared name is returned as the caller's own pointer, null included, so the result lives
// no longer than the argument; a declared one points into the map.
const wchar_t* CGestionnaireTablesDB::pszTable(const wchar_t* pszNom) const {
    const SNomLogique* p = pNomLogique(pszNom);
    return p ? p->sTable.c_str() : pszNom;
}

// Resolves the same name as pszTable does. The two must be used together: a physical name looked
// up in the wrong database would miss or find another table. A null name gives the own database.
const std::shared_ptr<CBase>& CGestionnaireTablesDB::pBaseDe(const wchar_t* pszNom) const {
    const SNomLogique* p = pNomLogique(pszNom);
    return p && p->pBase ? p->pBase : m_pBase;
}

bool CGestionnaireTablesDB::bBaseConnue(const CBase* pBase) const {
    if (pBase == m_pBase.get()) return true;
    for (const auto& [s, n] : m_mapNomsLogiques)
        if (n.pBase.get() == pBase) return true;
    return false;
}

// One set of descriptions for each database, found by its address. The map's operator creates an
// empty entry at the first request, which is filled at once and then shared by later accesses.
const std::shared_ptr<CDescriptionsDB>& CGestionnaireTablesDB::pDescriptionsDe(const std::shared_ptr<CBase>& pBase) {
    if (pBase == m_pBase) return m_pDescriptions;
    std::shared_ptr<CDescriptionsDB>& p = m_mapDescriptionsAutres[pBase.get()];
    if (!p) p = std::make_shared<CDescriptionsDB>(pBase);
    return p;
}

IDataAccess* CGestionnaireTablesDB::vpiOuvreTable(const wchar_t* pszNom, const CTableauView*, int, int, int, int, int,
                                                  CXError* pclErreur) {
    // The local variable hides the method of the same name, hence the explicit this.
    const wchar_t* pszTable = this->pszTable(pszNom);
    std::string sErr;
    if (!pszTable || !bNomValide(pszTable, &sErr)) {
        if (pclErreur) pclErreur->SetSystemErrorMessage(pszTable ? std::wstring(sErr.begin(), sErr.end()).c_str() : L"no table name");
        return nullptr;
    }
    const std::shared_ptr<CBase>& pBase = pBaseDe(pszNom);
    // An absent table gives null without a message, unlike an invalid name. vpiGetAccesFichier
    // relies on the null alone and writes its own error.
    if (pBase->Schema().nTable(pszTable) < 0) return nullptr;
    CAccesDonneesDB* p = CAccesDonneesDB::pOuvre(pBase, pszTable, &sErr, pDescriptionsDe(pBase));
    // The filter manager is handed over after opening, so an access opened before that manager
    // changes keeps the one it was given.
    if (p) p->SetGestionnaireFiltres(m_piGestionnaireFiltres, this);
    if (!p && pclErreur) pclErreur->SetSystemErrorMessage(std::wstring(sErr.begin(), sErr.end()).c_str());
    return p;
}

namespace {
// Whether two tables have the same items (names and types, in order).
bool bMemesRubriques(const STable& a, const STable& b) {
    // The sizes are compared first, so the loop can index both lists with the same i. Names are
    // compared exactly: the same items in another order, or with another case, count as different.
    if (a.tabRubriques.size() != b.tabRubriques.size()) return false;
    for (size_t i = 0; i < a.tabRubriques.size(); ++i)
        if (a.tabRubriques[i].sNom != b.tabRubriques[i].sNom || a.tabRubriques[i].nType != b.tabRubriques[i].nType)
            return false;
    return true;
}
}  // namespace

IDataAccess* CGestionnaireTablesDB::vpiGetAccesFichier(const wchar_t* pszFichier, IDataAccess* piAcces,
                                                       CXError* pclErreur) {
    // Memory tables come before data files: the own context first, then the declared source, then
    // the file of that name. A memory table thus hides a data file with the same name.
    const STable* pt = m_contexte.pTableMemoire(pszFichier);
    if (!pt && m_pSourceMemoire) pt = m_pSourceMemoire->pTableMemoire(pszFichier);
    if (!pt) {
        IDataAccess* pi = pszFichier ? vpiOuvreTable(pszFichier, nullptr, 0, 0, 0, 0, 0, pclErreur) : nullptr;
        // Replaces whatever vpiOuvreTable wrote, as filling the error clears it first; the caller
        // gets the one code for a file that cannot be reached.
        if (!pi && pclErreur) RemplitErreurMoteurDB(pclErreur, CContexteDB::nERREUR_FICHIER, L"data file not declared");
        return pi;
    }
    // The key comes from the table's own name and not from the text asked for, so different
    // spellings of it share one access.
    std::wstring sCle = pt->sNom;
    for (wchar_t& c : sCle) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    auto it = m_mapAccesMemoire.find(sCle);
    // The comparison is with the copy of the table taken when the access was made, which is why
    // the map holds the description beside the access.
    if (it != m_mapAccesMemoire.end() && !bMemesRubriques(it->second.second, *pt)) {
        // Declared again with other items: a new access (the caller's old
        // one keeps its own reference).
        it->second.first->dwRelease();
        m_mapAccesMemoire.erase(it);
        it = m_mapAccesMemoire.end();
    }
    if (it == m_mapAccesMemoire.end()) {
        CVueMemoireDB* pv = pCreeAccesMemoire(*pt);
        if (!pv) {
            if (pclErreur) RemplitErreurMoteurDB(pclErreur, CContexteDB::nERREUR_FICHIER, L"a data file without items");
            return nullptr;
        }
        // The map takes over the reference the new view was created with.
        it = m_mapAccesMemoire.emplace(sCle, std::make_pair(pv, *pt)).first;
    }
    // The caller's cached access is this one whenever it is still current.
    (void)piAcces;
    // The caller gets a reference of its own. A new access thus has two, one for the map and one
    // for the caller, and survives the entry being replaced.
    it->second.first->AddRef();
    return it->second.first;
}

// Looks only among the accesses given back by vRendAccesSousRequete since the last vFinRequete,
// and adds a reference for the caller when it finds one.
IDataAccess* CGestionnaireTablesDB::vpiGetAccesOuvert(const wchar_t* pszNom, int, int, int) {
    if (!pszNom) return nullptr;
    for (IDataAccess* pi : m_tabAccesSousRequetes) {
        const wchar_t* psz = pi->pszGetName();
        if (psz && bMemeNom(psz, pszNom)) {
            pi->AddRef();
            return pi;
        }
    }
    return nullptr;
}

void CGestionnaireTablesDB::vRendAccesSousRequete(IDataAccess* piAcces) {
    if (!piAcces) return;
    // Taken before the old entry is released, since both may be the same object. If the list held
    // its last reference, the count goes 1, 2, 1 instead of reaching 0.
    piAcces->AddRef();
    const wchar_t* pszNom = piAcces->pszGetName();
    // The loop variable is a reference to the pointer, so the assignment replaces the entry in the
    // list. One access is kept per name, the latest; an access without a name is simply appended.
    for (IDataAccess*& pi : m_tabAccesSousRequetes) {
        const wchar_t* psz = pi->pszGetName();
        if (pszNom && psz && bMemeNom(psz, pszNom)) {
            pi->dwRelease();
            pi = piAcces;
            return;
        }
    }
    m_tabAccesSousRequetes.push_back(piAcces);
}

void CGestionnaireTablesDB::vFinRequete() {
    std::vector<IDataAccess*> v;
    // The list is emptied before the releases, so code run by a release finds no access that is
    // about to go.
    v.swap(m_tabAccesSousRequetes);
    for (IDataAccess* pi : v) pi->dwRelease();
}

int CGestionnaireTablesDB::vbTableExiste(const wchar_t* pszTable) {
    return pszTable && pBaseDe(pszTable)->Schema().nTable(this->pszTable(pszTable)) >= 0 ? 1 : 0;
}

// The result points into the list of connections, so it must not be kept across a
// DeclareConnexion, which may overwrite or add entries.
const CGestionnaireTablesDB::SConnexion* CGestionnaireTablesDB::pConnexion(const wchar_t* pszNom) const {
    if (!pszNom) return nullptr;
    for (const auto& [sNom, c] : m_tabConnexions)
        if (bMemeNom(sNom, pszNom)) return &c;
    return nullptr;
}

// A known name is overwritten in place, so the tables tied to it, which keep the connection's name
// and not its content, follow the new settings.
void CGestionnaireTablesDB::DeclareConnexion(const std::wstring& sNom, const SConnexion& c) {
    for (auto& [s, cc] : m_tabConnexions)
        if (bMemeNom(s, sNom)) {
            cc = c;
            return;
        }
    m_tabConnexions.emplace_back(sNom, c);
}

// The connection must be declared before a table is tied to it. A table has one connection: tying
// it again replaces the former.
bool CGestionnaireTablesDB::bAssocieTable(const std::wstring& sTable, const std::wstring& sConnexion) {
    if (!pConnexion(sConnexion.c_str())) return false;
    for (auto& [s, sc] : m_tabTablesConnexion)
        if (bMemeNom(s, sTable)) {
            sc = sConnexion;
            return true;
        }
    m_tabTablesConnexion.emplace_back(sTable, sConnexion);
    return true;
}

// A connection by its name, else the connection the table of that name is
// tied to (the query manager names a pass-through statement's connection by
// its first table).
const CGestionnaireTablesDB::SConnexion* CGestionnaireTablesDB::pConnexionOuTable(const wchar_t* pszNom) const {
    // A connection's name wins over a table with the same name.
    if (const SConnexion* p = pConnexion(pszNom)) return p;
    if (!pszNom) return nullptr;
    for (const auto& [sTable, sConnexion] : m_tabTablesConnexion)
        if (bMemeNom(sTable, pszNom)) return pConnexion(sConnexion.c_str());
    return nullptr;
}

// An unknown connection gives 0 for both values; either output pointer may be null.
void CGestionnaireTablesDB::vGetProviderConnexion(int* pnType, int* pnVersion, const wchar_t* pszConnexion) {
    const SConnexion* p = pConnexionOuTable(pszConnexion);
    if (pnType) *pnType = p ? p->nProvider : 0;
    if (pnVersion) *pnVersion = p ? p->nVersion : 0;
}

namespace {

// An operation of a module's interface called by its slot.
template <typename R = void, typename... A>
R AppelSlotSQL(void* pi, int n, A... a) {
    using PFN = R (*)(void*, A...);
    // The object starts with the address of its function table; entry n is called with the object
    // as first argument, as a virtual method is. The argument types are deduced from the call and
    // nothing checks them against the real method, so callers must cast each one to the exact type
    // expected.
    return reinterpret_cast<PFN>((*reinterpret_cast<void***>(pi))[n])(pi, a...);
}

constexpr int kSQL_COMPOSANTE = 28;
constexpr int kSQL_PROXY_REQUETES = 30;
constexpr int kSQL_PROXY_GESTIONNAIRE = 32;
// Positions in the query manager's function table, which has its own release slot: the SQL manager
// is released through SQLMGR_SLOT_RELEASE, and the two must not be exchanged.
constexpr int kSLOT_GETDATAACCESS = 10;
constexpr int kSLOT_RELEASE = 6;

// The engine's utility the SQL manager works with (one for the process).
CNQUtilDB& UtilExecuteSQL() {
    // Built at the first call and kept until the process ends, so the pointer handed to the SQL
    // manager outlives the calls made here.
    static CNQUtilDB s_clUtil;
    return s_clUtil;
}

}  // namespace

IDataAccess* CGestionnaireTablesDB::vpiExecuteSQL(const wchar_t* pszNom, const wchar_t* pszTexte, unsigned nFlags,
                                                  CXError* pclErreur) {
    // Without a library shop, or when one of the two interfaces is refused, the call ends with
    // error 70000. The SQL manager is then released if it was obtained alone.
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    void* piSQL = piShop ? piShop->pQueryProxy(kSQL_PROXY_GESTIONNAIRE, kSQL_COMPOSANTE, L"", nullptr) : nullptr;
    void* piRequetes =
        piSQL ? piShop->pQueryProxy(kSQL_PROXY_REQUETES, kSQL_COMPOSANTE, L"RequeteManager", nullptr) : nullptr;
    if (!piRequetes) {
        if (piSQL) AppelSlotSQL(piSQL, SQLMGR_SLOT_RELEASE);
        if (pclErreur) RemplitErreurMoteurDB(pclErreur, 70000, L"Le module SQL (kv250sql64) n'est pas disponible.");
        return nullptr;
    }
    // The count restarts with the statement: a write sets it through vbExecuteRequete, while a
    // statement that writes nothing leaves 0 instead of the previous count.
    m_nNbAffectes = 0;
    // The utility has to be in place before the query manager runs the text, as the SQL manager
    // works with it.
    AppelSlotSQL(piSQL, SQLMGR_SLOT_SETNQUTIL, static_cast<INQUtil*>(&UtilExecuteSQL()));
    AppelSlotSQL(piSQL, SQLMGR_SLOT_RELEASE);
    // A local error lets the call go on when the caller gave none; it is copied out only if no
    // access came back.
    CXError clErreur(nullptr);
    CXYString<wchar_t> s(pszTexte ? pszTexte : L"");
    // The casts set the types that the slot call deduces; a bare nullptr or a derived pointer
    // would be passed as another type. This manager goes along as the table manager, so the
    // statement's tables are asked for here.
    IDataAccess* pi = AppelSlotSQL<IDataAccess*>(
        piRequetes, kSLOT_GETDATAACCESS, &clErreur, pszNom ? pszNom : L"", static_cast<int>(nFlags),
        &CCompatAnsiUnicode::Unicode, static_cast<ITableManager*>(this), &s,
        static_cast<INAQueryParametersValue*>(nullptr), static_cast<const IQueryExecution*>(nullptr));
    AppelSlotSQL(piRequetes, kSLOT_RELEASE);
    if (!pi && pclErreur) pclErreur->Copy(clErreur);
    return pi;
}

IDescriptionConnexion* CGestionnaireTablesDB::vpiGetDescriptionConnexion(const wchar_t* pszTable) {
    if (!pszTable) return nullptr;
    // A tied connection decides first, even if a data file has the same name. Otherwise an
    // existing data file is described as file access with an empty server name, which matches no
    // server.
    for (const auto& [sTable, sConnexion] : m_tabTablesConnexion)
        if (bMemeNom(sTable, pszTable)) {
            const SConnexion* p = pConnexion(sConnexion.c_str());
            if (p) return new CDescriptionConnexionDB(p->nTypeAcces, p->sServeur);
        }
    if (!vbTableExiste(pszTable)) return nullptr;
    return new CDescriptionConnexionDB(IDescriptionConnexion::ACCES_FICHIER, {});
}

IDataAccess* CGestionnaireTablesDB::vpiCreePassThrough(const wchar_t* pszNom, const wchar_t* pszConnexion, unsigned,
                                                       ISQLParserInformation* piDescription, const IQueryExecution*) {
    const SConnexion* pc = pConnexionOuTable(pszConnexion);
    // Pass-through needs a connection that names an SQLite file. Refusals here give null without a
    // message, as the method receives no error object.
    if (!pc || pc->sFichierSQLite.empty() || !piDescription) return nullptr;
    const wchar_t* pszTexte = piDescription->pszGetRequete();
    std::string sTexte;
    if (!pszTexte || !bVersUTF8(pszTexte, &sTexte)) return nullptr;

    sqlite3* pBase = nullptr;
    // Opened without the create flag: a missing file is a failure and not a new empty database.
    if (sqlite3_open_v2(pc->sFichierSQLite.c_str(), &pBase, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and it must be closed too;
        // closing null does nothing.
        sqlite3_close(pBase);
        return nullptr;
    }
    sqlite3_stmt* pst = nullptr;
    const char* pszReste = nullptr;
    CVueMemoireDB* pv = nullptr;
    auto pLignes = std::make_unique<CRemplissageLignes>();
    // A text that is empty or holds only a comment prepares successfully but gives no statement,
    // hence the test of pst.
    bool bOk = sqlite3_prepare_v2(pBase, sTexte.c_str(), -1, &pst, &pszReste) == SQLITE_OK && pst;
    // One statement: anything but spaces and semicolons after it is refused.
    for (const char* p = pszReste; bOk && p && *p; ++p)
        if (*p != ';' && !std::isspace(static_cast<unsigned char>(*p))) bOk = false;
    if (bOk) {
        pv = new CVueMemoireDB(pszNom && *pszNom ? pszNom : L"PASSTHROUGH", 4, "memory");
        const int nColonnes = sqlite3_column_count(pst);
        for (int i = 0; i < nColonnes; ++i) {
            SColonneVue c;
            const char* psz = sqlite3_column_name(pst, i);
            // A name that cannot be converted clears bOk; the remaining columns are still added,
            // but no row is read and the view is released at the end.
            bOk = bOk && psz && bDepuisUTF8(psz, &c.sNom);
            pv->nAjoute(std::move(c));
        }
        int nEtat = SQLITE_ERROR;
        // A statement that gives no rows, such as an INSERT, is carried out by the first step,
        // which returns SQLITE_DONE at once; its view has no columns and no rows.
        while (bOk && (nEtat = sqlite3_step(pst)) == SQLITE_ROW) {
            std::vector<CAny> ligne(nColonnes);
            for (int i = 0; i < nColonnes && bOk; ++i) {
                SValeur v;
                switch (sqlite3_column_type(pst, i)) {
                // The value stays as constructed, which is how NULL is passed on.
                case SQLITE_NULL: break;
                case SQLITE_INTEGER: v = SValeur::Entier(sqlite3_column_int64(pst, i)); break;
                case SQLITE_FLOAT: v = SValeur::Reel(sqlite3_column_double(pst, i)); break;
                case SQLITE_BLOB:
                    v = SValeur::Octets(std::string(static_cast<const char*>(sqlite3_column_blob(pst, i)),
                                                    static_cast<size_t>(sqlite3_column_bytes(pst, i))));
                    break;
                default: {
                    std::wstring sw;
                    bOk = bDepuisUTF8(std::string(reinterpret_cast<const char*>(sqlite3_column_text(pst, i)),
                                                  static_cast<size_t>(sqlite3_column_bytes(pst, i))),
                                      &sw);
                    v = SValeur::Texte(EGenre::TexteW, std::move(sw));
                }
                }
                ValeurVersAny(v, &ligne[i]);
            }
            pLignes->tabLignes.push_back(std::move(ligne));
        }
        // The loop also ends on an error in the middle of the rows. Only SQLITE_DONE means the
        // result is complete, so a partial one is refused.
        if (bOk && nEtat != SQLITE_DONE) bOk = false;
        // The rows are copies owned by the view's filler, so the view can be read after the SQLite
        // connection is closed below.
        pv->SetRemplissage(std::move(pLignes));
    }
    // Finalized before the close, because sqlite3_close refuses a connection that still has a
    // statement. A null statement is accepted.
    sqlite3_finalize(pst);
    sqlite3_close(pBase);
    if (!bOk && pv) {
        pv->dwRelease();
        pv = nullptr;
    }
    return pv;
}

// External means tied to a connection whose access is not by file. An untied table, or one whose
// connection is not found, is not external.
bool CGestionnaireTablesDB::vbTableExterne(const wchar_t* pszTable) {
    if (!pszTable) return false;
    for (const auto& [sTable, sConnexion] : m_tabTablesConnexion)
        if (bMemeNom(sTable, pszTable)) {
            const SConnexion* p = pConnexion(sConnexion.c_str());
            return p && p->nTypeAcces != IDescriptionConnexion::ACCES_FICHIER;
        }
    return false;
}

// The copy shares the database and keeps the declared connections, the
// server runner and the virtual machine.
ITableManager* CGestionnaireTablesDB::vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) {
    // A transaction belongs to a manager's address, so the copy stands outside one open on this
    // manager.
    auto* p = new CGestionnaireTablesDB(m_pBase);
    p->m_tabConnexions = m_tabConnexions;
    p->m_tabTablesConnexion = m_tabTablesConnexion;
    p->m_pfnExecuteServeur = m_pfnExecuteServeur;
    p->m_pContexteServeur = m_pContexteServeur;
    p->m_contexte.SetVM(m_contexte.vpiGetVM());
    return p;
}

bool CGestionnaireTablesDB::vbExecuteServeur(IDataAccess** ppiAcces, const wchar_t* pszNom, unsigned nFlags,
                                             const wchar_t* pszTexte, ICommandeSql*, CXError* pclErreur) {
    // Cleared before the checks, so the caller does not read an old pointer after a failure.
    if (ppiAcces) *ppiAcces = nullptr;
    if (!m_pfnExecuteServeur || !pszTexte) return bNonDisponible(pclErreur);
    std::string sErr;
    IDataAccess* pi = nullptr;
    if (!m_pfnExecuteServeur(m_pContexteServeur, this, pszNom, pszTexte, nFlags | FLAG_EXECUTION_LOCALE, &pi, &sErr)) {
        // The runner may have given an access and still report failure; it is released here
        // because the caller gets none.
        if (pi) pi->dwRelease();
        std::wstring w;
        if (sErr.empty() || !bDepuisUTF8(sErr, &w)) w = L"the server refused the statement";
        if (pclErreur) pclErreur->SetSystemErrorMessage(w.c_str());
        return false;
    }
    // With no place to put the result, the access is released at once and the statement still
    // counts as executed.
    if (ppiAcces) *ppiAcces = pi;
    else if (pi) pi->dwRelease();
    return true;
}

ILink* CGestionnaireTablesDB::vpiGetLiaison(const wchar_t* pszTable1, const wchar_t* pszColonne1, const wchar_t* pszTable2,
                                            const wchar_t* pszColonne2) {
    if (!pszTable1 || !pszColonne1 || !pszTable2 || !pszColonne2) return nullptr;
    for (const SLien& l : m_pBase->Schema().tabLiens) {
        // A link is found whichever side the caller names first. If A.x to B.y is declared, asking
        // for B.y and A.x gives the same link, with its sides still as declared.
        bool bDroit = bMemeNom(l.sTable1, pszTable1) && bMemeNom(l.sRubrique1, pszColonne1) &&
                      bMemeNom(l.sTable2, pszTable2) && bMemeNom(l.sRubrique2, pszColonne2);
        bool bInverse = bMemeNom(l.sTable2, pszTable1) && bMemeNom(l.sRubrique2, pszColonne1) &&
                        bMemeNom(l.sTable1, pszTable2) && bMemeNom(l.sRubrique1, pszColonne2);
        if (bDroit || bInverse) return new CLienDB(l);
    }
    return nullptr;
}

namespace {
// Passes the outcome through and writes the message on failure alone, so the transaction methods
// can end with this call.
bool bResultat(bool b, const std::string& sErr, CXError* pclErreur) {
    if (!b && pclErreur) pclErreur->SetSystemErrorMessageA(sErr.c_str());
    return b;
}
}  // namespace

// Begins on the own database alone. The isolation level and the flag change only after success, so
// a refused start does not make later writes join anything.
bool CGestionnaireTablesDB::vbDebutTransaction(int nIsolation, CXError* pclErreur) {
    std::string sErr;
    bool b = m_pBase->bDebutTransaction(this, &sErr);
    if (b) {
        m_nIsolation = nIsolation;
        m_bTransaction = true;
    }
    return bResultat(b, sErr, pclErreur);
}

// Called before each write. It answers true at once when there is nothing to do: no transaction is
// open, the write is in the own database, or the other one has already joined.
bool CGestionnaireTablesDB::bRejointTransaction(const std::shared_ptr<CBase>& pBase, CXError* pclErreur) {
    if (!m_bTransaction || pBase == m_pBase ||
        std::find(m_tabBasesEnTransaction.begin(), m_tabBasesEnTransaction.end(), pBase) != m_tabBasesEnTransaction.end())
        return true;
    std::string sErr;
    if (!pBase->bDebutTransaction(this, &sErr))
        return bResultat(false, "the transaction cannot take the writes of " + pBase->sDossier() + ": " + sErr, pclErreur);
    // Added only once its transaction has begun, so the end does not close one that was not
    // started here.
    m_tabBasesEnTransaction.push_back(pBase);
    return true;
}

bool CGestionnaireTablesDB::bFinTransaction(bool bValide, CXError* pclErreur) {
    // This manager's database first (outside a transaction it gives the
    // error of no transaction); once a commit fails the others are undone.
    std::string sErr;
    bool b = m_pBase->bFinTransaction(this, bValide, &sErr);
    // The first failure is the one reported; later databases may fail too, but their text does not
    // replace it.
    std::string sPremiere = sErr;
    for (const std::shared_ptr<CBase>& p : m_tabBasesEnTransaction) {
        sErr.clear();
        // With a commit asked for, suppose the own database succeeds and the first joined one
        // fails: b becomes false, and the next receives false and is undone.
        if (!p->bFinTransaction(this, b && bValide, &sErr) && b) {
            b = false;
            sPremiere = sErr;
        }
    }
    // Emptied whatever the outcome, so the next transaction starts with no joined database.
    m_tabBasesEnTransaction.clear();
    m_bTransaction = false;
    return bResultat(b, sPremiere, pclErreur);
}

bool CGestionnaireTablesDB::vbValideTransaction(int, CXError* pclErreur) { return bFinTransaction(true, pclErreur); }
bool CGestionnaireTablesDB::vbAnnuleTransaction(int, CXError* pclErreur) { return bFinTransaction(false, pclErreur); }
bool CGestionnaireTablesDB::vbSetNiveauIsolation(int nIsolation, CXError*) {
    // Only remembered; no database is told here.
    m_nIsolation = nIsolation;
    return true;
}
bool CGestionnaireTablesDB::vbExecuteRequete(IDataAccess** ppiSortie, ICommandeSql* piRequete, const wchar_t* pszNom,
                                             const wchar_t*, unsigned, IDataAccess* piSource, int bGroupe,
                                             CXError* pclErreur) {
    if (!ppiSortie || !piRequete) {
        if (pclErreur) pclErreur->SetSystemErrorMessage(L"no statement to execute");
        return false;
    }
    if (CEcritureRequeteDB::bEcrit(piRequete->eGetType())) {
        // Written in the database of the table it writes, when this manager
        // reaches it (else the write refuses a table of another database).
        IDataAccess* piCible = piSource ? piSource : piRequete->piGetDataAccess();
        // The access may be wrapped, so the real one is asked for. When it is not a data file's
        // access the cast gives null and the own database is taken.
        auto* pCible = piCible ? dynamic_cast<CAccesDonneesDB*>(piCible->vpiUnproxy()) : nullptr;
        std::shared_ptr<CBase> pBase = pCible && bBaseConnue(pCible->Base().get()) ? pCible->Base() : m_pBase;
        // Must come before the write, so that the write is part of the transaction and is undone
        // with it.
        if (!bRejointTransaction(pBase, pclErreur)) return false;
        CEcritureRequeteDB ecriture(pBase, this);
        *ppiSortie = nullptr;
        // A refused write leaves the last automatic identifier and the count as they were.
        if (!ecriture.bExecute(piRequete, piSource, pclErreur)) return false;
        // 0 means that the write gave no automatic identifier; the previous one then stays
        // available.
        if (ecriture.nDernierIdAuto() != 0) m_nDernierIdAuto = ecriture.nDernierIdAuto();
        m_nNbAffectes = ecriture.nNbEnregistrements();
        return true;
    }
    // A source given by the caller takes precedence over the statement's own.
    IDataAccess* piS = piSource ? piSource : piRequete->piGetDataAccess();
    *ppiSortie = pCreeResultat(pszNom, piS, piRequete->piGetEnumInfoRubrique(), bGroupe != 0, pclErreur);
    return *ppiSortie != nullptr;
}

// The same construction as for a statement, with grouping forced and no error object to fill. The
// mode then tells whether the result also becomes a data file.
IDataAccess* CGestionnaireTablesDB::vpiCreeVueGroupee(const wchar_t* pszNom, IDataAccess* piSource,
                                                      IEnumInfoRubrique* piRubriques, int nMode) {
    CVueMemoireDB* pv = pCreeResultat(pszNom, piSource, piRubriques, true, nullptr);
    EcritApresExecution(pv, nMode);
    return pv;
}

namespace {
// The item type of a column whose values alone tell it: the first value
// that is not NULL (integers as 8-byte integers, reals as 8-byte reals,
// anything else as text); a column of NULLs only is a text.
int nTypeDepuisValeurs(const CVueMemoireDB::TLignes& tabLignes, size_t nColonne) {
    for (const CLigneVue& l : tabLignes) {
        const CAny& v = l[nColonne];
        // Both forms of null are passed over, since neither tells a type. For NULL, 12, "x" the 12
        // decides and the column is an 8-byte integer.
        if (v.bIsNull() || v.bIsNullBD()) continue;
        const uint8_t n = v.nGetTypeCode();
        if (n == ANYTYPE_KLBOOL) return 37;
        // Relies on the integer codes lying between these two; the alias lies apart and is tested
        // by itself.
        if ((n >= ANYTYPE_KLUI1 && n <= ANYTYPE_KLI8) || n == ANYTYPE_KLI8_ALIAS) return 25;
        if (n == ANYTYPE_KLR4 || n == ANYTYPE_KLR8) return 7;
        return 2;
    }
    return 2;
}

// Throws because the hook that writes the file returns nothing, so an exception is the way to make
// the view's execution fail.
[[noreturn]] void xRefusFichierVue(const std::string& s) {
    std::wstring w;
    if (!bDepuisUTF8(s, &w)) w = L"refused";
    CXError e(nullptr);
    e.SetSystemErrorMessage((L"the query's data file cannot be made: " + w).c_str());
    throw e;
}

// Writes an executed snapshot as a new data file of its name: its visible
// columns become items (typed as the view types them, else from their
// values), and with bAvecDonnees its rows become records. The table is
// created first (never inside a transaction); when a row is refused the
// table goes again, so nothing of a failed statement stays.
void xEcritFichierVue(const std::shared_ptr<CBase>& pBase, const void* pProprietaire, CVueMemoireDB& vue,
                      bool bAvecDonnees) {
    const std::vector<SColonneVue>& tabColonnes = vue.Colonnes();
    const CVueMemoireDB::TLignes& tabLignes = vue.Lignes();
    STable t;
    t.sNom = vue.pszGetName() ? vue.pszGetName() : L"";
    // Maps each item to its column in the rows, since hidden columns are skipped. With A, hidden B
    // and C, the items are A and C and the list holds 0 and 2.
    std::vector<size_t> tabSource;
    for (size_t c = 0; c < tabColonnes.size(); ++c) {
        if (tabColonnes[c].bInvisible) continue;
        SRubrique r;
        r.sNom = tabColonnes[c].sNom;
        r.nType = eGenreType(tabColonnes[c].nType) != EGenre::Aucun ? tabColonnes[c].nType
                                                                    : nTypeDepuisValeurs(tabLignes, c);
        // Compared with the items already taken, so a hidden column may share the name of a
        // visible one.
        if (t.nRubrique(r.sNom) >= 0) {
            std::string sNom;
            bVersUTF8(r.sNom, &sNom);
            xRefusFichierVue("two columns are named " + sNom);
        }
        t.tabRubriques.push_back(std::move(r));
        tabSource.push_back(c);
    }
    std::string sErr;
    // Nothing has been written yet, so a refused creation needs no undoing.
    if (!pBase->bCreeTable(t, &sErr)) xRefusFichierVue(sErr);
    if (!bAvecDonnees) return;
    const int nTable = pBase->Schema().nTable(t.sNom);
    bool bBon = nTable >= 0;
    {
        // The inner block ends the writer before the table is removed below; otherwise it would
        // still be open on that table.
        CEcriture e(pBase, pProprietaire);
        bBon = bBon && e.bOuverte();
        // Stops at the first value or record refused and keeps that reason in sErr.
        for (size_t i = 0; bBon && i < tabLignes.size(); ++i) {
            std::vector<SValeur> tabValeurs(tabSource.size());
            for (size_t j = 0; bBon && j < tabSource.size(); ++j)
                bBon = bValeurDepuisAny(t.tabRubriques[j].nType, tabLignes[i][tabSource[j]], &tabValeurs[j]);
            if (!bBon) sErr = "a value does not fit its item";
            else if (!(bBon = e.bAjoute(nTable, tabValeurs))) sErr = e.sErreur();
        }
        // Validated only when all rows went in; a refusal at this point is treated like a refused
        // row.
        if (bBon && !(bBon = e.bValide())) sErr = e.sErreur();
    }
    if (bBon) return;
    // An error from the removal is kept apart, so the caller hears why the rows were refused.
    std::string sIgnore;
    const int n = pBase->Schema().nTable(t.sNom);
    if (n >= 0) pBase->bSupprimeTable(n, &sIgnore);
    xRefusFichierVue(sErr.empty() ? "the records were refused" : sErr);
}
}  // namespace

void CGestionnaireTablesDB::EcritApresExecution(CVueMemoireDB* pv, int nMode) {
    // Modes outside 1 to 3 leave an ordinary result that writes no file. A null view is accepted,
    // so callers need not test what they created.
    if (!pv || nMode < 1 || nMode > 3) return;
    std::shared_ptr<CBase> pBase = m_pBase;
    const void* pProprietaire = this;
    // The view may outlive this call, so the hook holds the database by shared ownership; the
    // manager is captured as a bare address, used as the writer's identity. Mode 2 makes the items
    // without rows, modes 1 and 3 copy the rows as well.
    pv->SetApresExecution([pBase, pProprietaire, nMode](CVueMemoireDB& vue) {
        xEcritFichierVue(pBase, pProprietaire, vue, nMode != 2);
    });
}

IDataAccess* CGestionnaireTablesDB::vpiCreeVue(const wchar_t* pszNom, IDataAccess* piSource, const wchar_t* pszRubriques,
                                               int nMode) {
    CVueMemoireDB* pv = pCreeVue(pszNom, piSource, pszRubriques, nMode);
    EcritApresExecution(pv, nMode);
    return pv;
}

IDataAccess* CGestionnaireTablesDB::vpiCreeAccesMemoire(INQTableDescription* piDescription, int) {
    return pCreeAccesMemoire(piDescription);
}

// False covers both "not a view" and "read as a data file", without an error. The text is filled
// in only when the answer is true.
bool CGestionnaireTablesDB::vbEstVue(const wchar_t* pszNom, CXYString<wchar_t>* psTexte, CXError*) {
    // A data file's name names no view but a materialized one, read as its
    // data file (the base refuses a view a table's name, and a table a
    // view's): the catalogue is not read for it (every statement asks for
    // each of its tables).
    if (!pszNom || m_pBase->Schema().nTable(pszNom) >= 0) return false;
    // Nor does the name of a data file of another database.
    if (pBaseDe(pszNom) != m_pBase) return false;
    CBase::SVue vue;
    if (!m_pBase->bLitVue(pszNom, &vue)) return false;
    // A materialized view with its rows is read as its data file.
    if (vue.bMaterialisee && m_pBase->Schema().nTable(vue.sNom) >= 0) return false;
    if (psTexte) *psTexte = CXYString<wchar_t>(vue.sTexte.c_str());
    return true;
}

const wchar_t* CGestionnaireTablesDB::vpszGetPhysicalName(const wchar_t* pszNom) {
    // Resolved before the test for null, which works because a null name gives the own database.
    const CBase& base = *pBaseDe(pszNom);
    int n = pszNom ? base.Schema().nTable(pszTable(pszNom)) : -1;
    return n < 0 ? nullptr : base.Schema().tabTables[n].sNom.c_str();
}

// The caller's buffer must hold LONGUEUR_MAX_NOM + 1 characters. A longer name is cut, and an
// unknown one gives an empty string.
void CGestionnaireTablesDB::vGetCurrentPhysicalName(const wchar_t* pszNom, wchar_t* pszResultat) {
    if (!pszResultat) return;
    const wchar_t* psz = vpszGetPhysicalName(pszNom);
    size_t i = 0;
    for (; psz && psz[i] && i < LONGUEUR_MAX_NOM; ++i) pszResultat[i] = psz[i];
    pszResultat[i] = 0;
}

ITableDesc* CGestionnaireTablesDB::vpiGetDescription(const wchar_t* pszNom, CXError* pclErreur) {
    const std::shared_ptr<CBase>& pBase = pBaseDe(pszNom);
    int n = pszNom ? pBase->Schema().nTable(pszTable(pszNom)) : -1;
    if (n < 0) {
        if (pclErreur) pclErreur->SetSystemErrorMessage(L"no such data file");
        return nullptr;
    }
    // Taken from the shared set, the same one that accesses opened on this database use.
    return pDescriptionsDe(pBase)->pDescription(n);
}

IDataAccess* CGestionnaireTablesDB::vpiCreeUnion(IDataAccess* piPremier, IDataAccess* piSecond,
                                                 IEnumInfoRubrique* piEnum, const wchar_t* pszNom, CXError* pclErreur) {
    return CUnionDB::pCreeAlternatives(piPremier, piSecond, piEnum, pszNom, pclErreur);
}

IDataAccess* CGestionnaireTablesDB::vpiCreeUnionRequete(ICommandeSql* piRequete, const wchar_t* pszNomUnion) {
    return CUnionDB::pCreeRequete(piRequete, pszNomUnion, nullptr);
}

IDataAccess* CGestionnaireTablesDB::vpiCreeProduit(IEnumInfoRubrique* piEnum, IDataAccess* piGauche,
                                                   IDataAccess* piDroite) {
    // A product and a join are built by the same code; the last argument alone tells them apart,
    // true for a product.
    return CJointureDB::pCree(piEnum, piGauche, piDroite, true);
}

IDataAccess* CGestionnaireTablesDB::vpiCreeJointure_OldQueryOptimizer(IEnumInfoRubrique* piEnum, IDataAccess* piGauche,
                                                                      IDataAccess* piDroite) {
    return CJointureDB::pCree(piEnum, piGauche, piDroite, false);
}

IDataAccess* CGestionnaireTablesDB::vpiCreeJointure(IEnumInfoRubrique* piEnum, IDataAccess* piGauche,
                                                    IDataAccess* piDroite) {
    return CJointureDB::pCree(piEnum, piGauche, piDroite, false);
}

bool CGestionnaireTablesDB::vbAppliqueDescription(const wchar_t* pszTable, INQTableDescription* piDescription, int,
                                                  CXError* pclErreur) {
    auto* p = dynamic_cast<CDescriptionModifiableDB*>(piDescription);
    std::string sErr;
    // The checks form one chain in which success returns from its last branch; the code after it
    // serves failures only. The name is compared after translation from the logical one, since the
    // description carries the physical name.
    if (!p) sErr = "not a modifiable description of the engine";
    else if (!pszTable || !bMemeNom(p->Modification().Table().sNom, this->pszTable(pszTable)))
        sErr = "the description is of another table";
    else if (p->Modification().bApplique(*pBaseDe(pszTable), &sErr)) return true;
    std::wstring w;
    if (!bDepuisUTF8(sErr, &w)) w = L"refused";
    if (pclErreur) pclErreur->SetSystemErrorMessage(w.c_str());
    return false;
}

namespace {
// Returns false like bResultat, so refusals fit in one return statement. A text that cannot be
// converted from UTF-8 becomes "refused".
bool bRefusVue(CXError* pclErreur, const std::string& s) {
    std::wstring w;
    if (!bDepuisUTF8(s, &w)) w = L"refused";
    if (pclErreur) pclErreur->SetSystemErrorMessage(w.c_str());
    return false;
}
}  // namespace

// Replaces a materialized view's data file by the rows of its text.
bool CGestionnaireTablesDB::bRemplitVue(const std::wstring& sNom, const std::wstring& sTexte, std::string* psErreur) {
    // Tested before the old data file is removed, so a missing filler does not cost the view its
    // rows.
    if (!m_pfnRemplitVue) {
        *psErreur = "no query manager to fill the materialized view";
        return false;
    }
    int n = m_pBase->Schema().nTable(sNom);
    // The old file goes first because the filler makes a new one under the same name.
    if (n >= 0 && !m_pBase->bSupprimeTable(n, psErreur)) return false;
    if (!m_pfnRemplitVue(m_pContexteRemplit, this, sNom.c_str(), sTexte.c_str(), psErreur)) return false;
    // The filler's success is not enough: the data file must be there, as vbEstVue decides from
    // its presence how the view is read.
    if (m_pBase->Schema().nTable(sNom) < 0) {
        *psErreur = "the query manager made no data file for the view";
        return false;
    }
    return true;
}

bool CGestionnaireTablesDB::vbCreeVue(const wchar_t* pszNom, const wchar_t* pszIdentifiant, int bAlter,
                                      int bMaterialisee, int bAvecDonnees, int bVerification, const wchar_t* pszTexte,
                                      ITTableau<const wchar_t*>* piDependances, CXError* pclErreur) {
    if (!pszNom || !pszTexte) return bRefusVue(pclErreur, "a view needs a name and a text");
    CBase::SVue vue;
    vue.sNom = pszNom;
    vue.sIdentifiant = pszIdentifiant ? pszIdentifiant : L"";
    vue.bMaterialisee = bMaterialisee != 0;
    vue.bAvecDonnees = bAvecDonnees != 0;
    vue.bVerification = bVerification != 0;
    vue.sTexte = pszTexte;
    int nDep = piDependances ? piDependances->vnGetNbElement() : 0;
    for (int i = 0; i < nDep; ++i) {
        // A null element becomes an empty name, so the list keeps its length and positions.
        const wchar_t* psz = piDependances->vGetElement(i);
        vue.tabDependances.push_back(psz ? psz : L"");
    }
    std::string sErr;
    // Refused before the catalogue is touched, which leaves nothing to restore.
    if (vue.bMaterialisee && vue.bAvecDonnees && !m_pfnRemplitVue)
        return bRefusVue(pclErreur, "no query manager to fill the materialized view");
    CBase::SVue ancienne;
    // Read before the new definition is written over it; this copy is what the restoration uses if
    // filling fails.
    bool bAvant = m_pBase->bLitVue(vue.sNom, &ancienne);
    if (!m_pBase->bEcritVue(vue, bAlter != 0, &sErr)) return bRefusVue(pclErreur, sErr);
    if (vue.bMaterialisee && vue.bAvecDonnees && !bRemplitVue(vue.sNom, vue.sTexte, &sErr)) {
        // The catalogue goes back to what it was.
        std::string sIgnore;
        // Written back as an alteration, since the name now has an entry. If there was no view
        // before, the new entry is removed instead. Errors here are dropped in favour of the first
        // cause.
        if (bAvant) m_pBase->bEcritVue(ancienne, true, &sIgnore);
        else m_pBase->bSupprimeVue(vue.sNom, true, &sIgnore);
        return bRefusVue(pclErreur, sErr);
    }
    return true;
}

bool CGestionnaireTablesDB::vbSupprimeVue(const wchar_t* pszNom, int bSiExiste, int bMaterialisee, int,
                                          CXError* pclErreur) {
    if (!pszNom) return bRefusVue(pclErreur, "no view named");
    CBase::SVue vue;
    std::string sErr;
    if (!m_pBase->bLitVue(pszNom, &vue)) {
        // The option excuses an absent view alone; a view of the other kind is still refused
        // below.
        if (bSiExiste) return true;
        return bRefusVue(pclErreur, "no view of that name");
    }
    if (vue.bMaterialisee != (bMaterialisee != 0))
        return bRefusVue(pclErreur, vue.bMaterialisee ? "the view is materialized" : "the view is not materialized");
    if (vue.bMaterialisee) {
        int n = m_pBase->Schema().nTable(pszNom);
        // The data file goes before the catalogue entry: if its removal is refused, the view stays
        // declared and can be dropped again.
        if (n >= 0 && !m_pBase->bSupprimeTable(n, &sErr)) return bRefusVue(pclErreur, sErr);
    }
    return m_pBase->bSupprimeVue(pszNom, false, &sErr) || bRefusVue(pclErreur, sErr);
}

bool CGestionnaireTablesDB::vbRafraichitVue(const wchar_t* pszNom, int bAvecDonnees, CXError* pclErreur) {
    CBase::SVue vue;
    std::string sErr;
    if (!pszNom || !m_pBase->bLitVue(pszNom, &vue)) return bRefusVue(pclErreur, "no view of that name");
    if (!vue.bMaterialisee) return bRefusVue(pclErreur, "only a materialized view is refreshed");
    if (bAvecDonnees) {
        // The stored text is run again, so the rows are those the view's statement gives now.
        if (!bRemplitVue(vue.sNom, vue.sTexte, &sErr)) return bRefusVue(pclErreur, sErr);
    } else {
        // Refreshing without rows removes the data file and keeps the definition. A file already
        // absent is no error.
        int n = m_pBase->Schema().nTable(pszNom);
        if (n >= 0 && !m_pBase->bSupprimeTable(n, &sErr)) return bRefusVue(pclErreur, sErr);
    }
    // The catalogue is written only when the option changes. A view created with rows and
    // refreshed without goes from true to false; a second such refresh writes nothing.
    if (vue.bAvecDonnees != (bAvecDonnees != 0)) {
        vue.bAvecDonnees = bAvecDonnees != 0;
        if (!m_pBase->bEcritVue(vue, true, &sErr)) return bRefusVue(pclErreur, sErr);
    }
    return true;
}

}  // namespace kvdb
