// The stand-in machine's code contexts of windows (IVM slots 360 to 370):
// contexts made for windows, the window object attached to them, their
// notices, and the persistence store with its blocks; and what opening a
// window and running event code tell the machine (371 to 379), and the call
// frame with the current child-window object (380 to 382).
#include <algorithm>
#include <cwctype>
#include <string>

#include "base/abi/VMServices.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostErreur.h"
#include "host/services/HostTexte.h"
#include "host/services/HostVM.h"

namespace kvhost {
namespace {
// Journal text keeps only whether a pointer was given, not its address, so it does not vary from
// run to run.
std::string sPtr(const void* p) { return p ? "ptr" : "null"; }
// The 24 bytes hold "0x", at most 16 digits and the terminator; 255 gives "0xff".
std::string sHex(uint64_t n) {
    char sz[24];
    std::snprintf(sz, sizeof sz, "0x%llx", static_cast<unsigned long long>(n));
    return sz;
}
std::string sTxt(const wchar_t* psz) { return psz ? sVersUTF8(psz) : std::string("null"); }
}  // namespace

// Finds this context's record in the root's list by the index given at its creation; a machine
// with a negative index is no context and gets null. The pointer leads into a vector that a new
// context can reallocate, so callers hold the root's mutex for as long as they use it.
CHostVM::SContexteFenetre* CHostVM::_pInfoContexte() {
    if (m_nIndexContexte < 0) return nullptr;
    CHostVM& racine = _Racine();
    return &racine.m_infosContextes[static_cast<size_t>(m_nIndexContexte)];
}

// The record goes into the root's list, while the new machine is owned by the machine that was
// asked, so contexts form a tree with one flat register. The journal line comes before the refusal
// test, so refused requests show in it too.
IVM* CHostVM::piCreeContexteFenetre(IVM* piVMAppelant, int nMode, uint64_t nHandleCode, STKLAppel* pstAppel) {
    _Journal(360, "piCreeContexteFenetre",
             sPtr(piVMAppelant) + ", " + std::to_string(nMode) + ", " + sHex(nHandleCode) + ", " + sPtr(pstAppel));
    CHostVM& racine = _Racine();
    if (racine.m_bRefuseContexte) return nullptr;
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    // Taken under the lock so that index, name and place in the list agree: with two records
    // already there, the new one has index 2 and a name ending in ".fen2".
    const int n = static_cast<int>(racine.m_infosContextes.size());
    auto p = std::make_unique<CHostVM>(m_sNom + ".fen" + std::to_string(n), m_pJournal);
    p->m_pParentContexte = this;
    p->m_nIndexContexte = n;
    SContexteFenetre info;
    info.pContexte = p.get();
    info.piAppelant = piVMAppelant;
    info.nMode = nMode;
    info.nHandleCode = nHandleCode;
    info.pstAppel = pstAppel;
    racine.m_infosContextes.push_back(info);
    // The plain pointer is read before the move, which leaves p null.
    CHostVM* pContexte = p.get();
    m_contextes.push_back(std::move(p));
    return pContexte;
}

// ---- super-control codes ----
IVM* CHostVM::piCreeSousContexte(IVM* piVMAppelant, int nMode, void* pContexteCreation) {
    _Journal(383, "piCreeSousContexte",
             sPtr(piVMAppelant) + ", " + std::to_string(nMode) + ", " + sPtr(pContexteCreation));
    CHostVM& racine = _Racine();
    if (racine.m_bRefuseContexte) return nullptr;
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    // Windows and sub-contexts share one numbering: after ".fen0" the first sub-context is ".sc1".
    // The flag bSousContexte tells their records apart.
    const int n = static_cast<int>(racine.m_infosContextes.size());
    auto p = std::make_unique<CHostVM>(m_sNom + ".sc" + std::to_string(n), m_pJournal);
    p->m_pParentContexte = this;
    p->m_nIndexContexte = n;
    SContexteFenetre info;
    info.pContexte = p.get();
    info.bSousContexte = true;
    info.piAppelant = piVMAppelant;
    info.nMode = nMode;
    info.pContexteCreation = pContexteCreation;
    racine.m_infosContextes.push_back(info);
    CHostVM* pContexte = p.get();
    m_contextes.push_back(std::move(p));
    return pContexte;
}
// ---- end super-control codes ----

// ---- internal window codes ----
int CHostVM::bAccepteContexteNQPartage(IVM* piVMAutre) {
    _Journal(384, "bAccepteContexteNQPartage", sPtr(piVMAutre));
    // Read from this very machine and not from the root, so each context can answer differently.
    return m_bAccepteContexteNQPartage ? 1 : 0;
}

int CHostVM::bGetValeurRenvoyee(CAny* pclValeur) {
    _Journal(385, "bGetValeurRenvoyee", sPtr(pclValeur));
    // Without a scripted function the answer is 0 and the caller's value stays untouched.
    return m_pfnValeurRenvoyee ? m_pfnValeurRenvoyee(pclValeur) : 0;
}
// ---- end internal window codes ----

// ---- objects by full name ----
namespace {
// Registration and lookup both go through this key, so "FEN_A.Btn" finds what was stored as
// "fen_a.btn". A null name becomes the empty key. Letters outside ASCII fold by the current C
// locale, which must therefore not change between the two calls.
std::wstring sCleNomComplet(const wchar_t* psz) {
    std::wstring s = psz ? psz : L"";
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return s;
}
}  // namespace

// ---- menu handler ----
int CHostVM::bExecuteGestionnaireMenu(IObjetAPCode* piOption, const wchar_t* pszMarque, const wchar_t* pszChemin,
                                      int nIdOption) {
    (void)piOption;
    _Journal(391, "bExecuteGestionnaireMenu",
             sTxt(pszMarque) + ", " + sTxt(pszChemin) + ", " + std::to_string(nIdOption));
    return m_bGestionnaireMenu;
}
// ---- end menu handler ----

IObjetAPCode* CHostVM::piGetObjetParNomComplet(const wchar_t* pszNomComplet) {
    _Journal(390, "piGetObjetParNomComplet", sTxt(pszNomComplet));
    CHostVM& racine = _Racine();
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    const auto it = racine.m_objetsNomComplet.find(sCleNomComplet(pszNomComplet));
    // The pointer is handed out as it was registered, with no reference added here.
    return it == racine.m_objetsNomComplet.end() ? nullptr : it->second;
}

// Registering a name again replaces its object, and a null object withdraws the name. The entry
// lands on the root, whichever context is called.
void CHostVM::EnregistreObjetNomComplet(const std::wstring& sNomComplet, IObjetAPCode* piObjet) {
    CHostVM& racine = _Racine();
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    if (piObjet) racine.m_objetsNomComplet[sCleNomComplet(sNomComplet.c_str())] = piObjet;
    else racine.m_objetsNomComplet.erase(sCleNomComplet(sNomComplet.c_str()));
}
// ---- end objects by full name ----

int CHostVM::bAttacheObjet(void* pObjet, CXError* pclErreur) {
    _Journal(361, "bAttacheObjet", sPtr(pObjet) + ", " + sPtr(pclErreur));
    CHostVM& racine = _Racine();
    // Only attaching can be refused; a null object, which detaches, passes even while refusals are
    // on.
    if (pObjet && racine.m_bRefuseAttache) {
        RemplitErreurTexte(pclErreur, 3, racine.m_nCodeRefusAttache, racine.m_sMessageRefusAttache.c_str());
        return 0;
    }
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    if (SContexteFenetre* p = _pInfoContexte()) {
        p->pObjet = pObjet;
        // This flag is not reset by a detach: pObjet follows the last call, while bAttache still
        // tells that an object was attached at some time.
        if (pObjet) p->bAttache = true;
    }
    return 1;
}

void CHostVM::NotifieFin(int nNotice) {
    _Journal(362, "NotifieFin", std::to_string(nNotice));
    std::lock_guard<std::mutex> lock(_Racine().m_mutex);
    // Notices are kept in order of arrival. On a machine that is no context, only the journal
    // shows the call.
    if (SContexteFenetre* p = _pInfoContexte()) p->notices.push_back(nNotice);
}

void CHostVM::LibereContexte() {
    _Journal(363, "LibereContexte");
    std::lock_guard<std::mutex> lock(_Racine().m_mutex);
    // This only marks the record. The machine itself lives on until bOublieContextesRendus, so
    // pointers to it held elsewhere do not dangle at once.
    if (SContexteFenetre* p = _pInfoContexte()) p->bLibere = true;
}

// From here to VideCache the notices change no state besides their journal line.
void CHostVM::DebutBoucleModale() { _Journal(364, "DebutBoucleModale"); }
void CHostVM::FinBoucleModale() { _Journal(365, "FinBoucleModale"); }
void CHostVM::NotifieApresInit(void* pFenetre) { _Journal(366, "NotifieApresInit", sPtr(pFenetre)); }
void CHostVM::DebutAppel() { _Journal(367, "DebutAppel"); }
void CHostVM::FinAppel() { _Journal(368, "FinAppel"); }
void CHostVM::VideCache() { _Journal(369, "VideCache"); }

IStockPersistanceVM* CHostVM::piGetStockPersistance() {
    _Journal(370, "piGetStockPersistance");
    CHostVM& racine = _Racine();
    if (racine.m_bSansStock) return nullptr;
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    // Made at the first request and bound to the root, so that all contexts share one store and
    // one list of blocks.
    if (!racine.m_pStock) racine.m_pStock = std::make_unique<CStockPersistance>(racine);
    return racine.m_pStock.get();
}

void CHostVM::CStockPersistance::OuvreBloc(const wchar_t* pszNom, uint32_t nValeur, const wchar_t* pszChemin) {
    m_vm._Journal(370, "OuvreBloc", sTxt(pszNom) + ", " + sHex(nValeur) + ", " + sTxt(pszChemin));
    std::lock_guard<std::mutex> lock(m_vm.m_mutex);
    m_vm.m_blocs.push_back(SBlocPersistance{pszNom ? pszNom : L"", pszChemin ? pszChemin : L"", nValeur, false});
}

// Closes the latest block still open: after opening A, B and C, the first call marks C and the
// second B. Closed blocks stay listed for tests to read, and a call with none open changes
// nothing.
void CHostVM::CStockPersistance::FermeBloc() {
    m_vm._Journal(370, "FermeBloc");
    std::lock_guard<std::mutex> lock(m_vm.m_mutex);
    for (auto it = m_vm.m_blocs.rbegin(); it != m_vm.m_blocs.rend(); ++it) {
        if (!it->bFerme) {
            it->bFerme = true;
            break;
        }
    }
}

// Returns a copy of this machine's own list. Creation fills the list of the root only, so this is
// to be asked of the application machine, as are the two other readers below,
// nGetNbContextesVivants and BlocsPersistance.
std::vector<CHostVM::SContexteFenetre> CHostVM::ContextesFenetre() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_infosContextes;
}

int CHostVM::nGetNbContextesVivants() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (const SContexteFenetre& c : m_infosContextes) n += c.bLibere ? 0 : 1;
    return n;
}

// All or nothing: a single context not yet released makes it return false before anything has been
// changed.
bool CHostVM::bOublieContextesRendus() {
    CHostVM& racine = _Racine();
    // Destroyed once the lock is let go: each takes the contexts it made.
    std::vector<std::unique_ptr<CHostVM>> tabRendus;
    {
        std::lock_guard<std::mutex> lock(racine.m_mutex);
        for (const SContexteFenetre& c : racine.m_infosContextes)
            if (!c.bLibere) return false;
        // Emptying the list makes every stored index stale, which holds only because the contexts
        // that carry them are taken away in the same locked step. Numbering then starts again at
        // 0.
        racine.m_infosContextes.clear();
        // Blocks still open are kept, so that a later FermeBloc can find them.
        std::erase_if(racine.m_blocs, [](const SBlocPersistance& b) { return b.bFerme; });
        // Only contexts made directly by the root are here; those made by another window context
        // go when their owner is destroyed.
        tabRendus.swap(racine.m_contextes);
        // The contexts made by the threads' execution contexts (377).
        for (auto& [id, p] : racine.m_contextesThread) {
            // The thread contexts themselves stay; only what they made is taken, and the clear
            // then drops the emptied pointers.
            for (auto& q : p->m_contextes) tabRendus.push_back(std::move(q));
            p->m_contextes.clear();
        }
    }
    return true;
}

std::vector<CHostVM::SBlocPersistance> CHostVM::BlocsPersistance() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_blocs;
}

// ---- Opening windows and running event code (slots 371 to 379) ----

int CHostVM::nOuvertureFenetreRefusee() {
    _Journal(371, "nOuvertureFenetreRefusee");
    return _Racine().m_bOuvertureRefusee ? 1 : 0;
}

IObjetContexteVM* CHostVM::piGetObjetContexteCourant() {
    _Journal(372, "piGetObjetContexteCourant");
    CHostVM& racine = _Racine();
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    // The address is that of a member of the root, so a later SetObjetContexteCourant also changes
    // what an earlier caller still holds.
    return racine.m_bAvecObjetContexte ? &racine.m_objetContexte : nullptr;
}

void CHostVM::SetObjetContexteCourant(int nGenre, INQContextExtended* piContexte) {
    CHostVM& racine = _Racine();
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    // A negative kind withdraws the object; kind 0 is a valid one.
    racine.m_bAvecObjetContexte = nGenre >= 0;
    racine.m_objetContexte.nGenre = nGenre;
    racine.m_objetContexte.piContexte = piContexte;
}

void CHostVM::DebutCode() {
    _Journal(373, "DebutCode");
    CHostVM& racine = _Racine();
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    SSuiviCode& s = racine.m_suiviCode;
    ++s.nDebuts;
    // The depth is raised before it is compared. Start, start, end, start gives 3 starts, a depth
    // of 2 and a maximum of 2.
    s.nProfondeurMax = std::max(s.nProfondeurMax, ++s.nProfondeur);
}

void CHostVM::FinCode() {
    _Journal(374, "FinCode");
    CHostVM& racine = _Racine();
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    ++racine.m_suiviCode.nFins;
    // There is no floor at 0: an end without its start shows as a negative depth.
    --racine.m_suiviCode.nProfondeur;
}

void CHostVM::SetObjetCode(IObjetAPCode* piObjet) {
    _Journal(375, "SetObjetCode", sPtr(piObjet));
    CHostVM& racine = _Racine();
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    // Every call is listed, null objects and repeats included, while piObjet holds just the
    // latest.
    racine.m_suiviCode.objets.push_back(piObjet);
    racine.m_suiviCode.piObjet = piObjet;
}

CXError* CHostVM::pclChargeElementAncien(int nZero, const wchar_t* pszNom, CKVBuffer* pclBloc, int nType,
                                         int nZero2) {
    _Journal(376, "pclChargeElementAncien",
             std::to_string(nZero) + ", " + sTxt(pszNom) + ", " + sPtr(pclBloc) + ", " + std::to_string(nType) + ", " +
                 std::to_string(nZero2));
    // The two integer arguments nZero and nZero2 serve the journal only; name, block and type
    // decide the answer.
    return pclRepondChargeElementAncien(pszNom, pclBloc, nType);
}

void* CHostVM::piDebutContexteThread(CXError* pclErreur) {
    _Journal(377, "piDebutContexteThread", sPtr(pclErreur));
    CHostVM& racine = _Racine();
    // A refused start fills the caller's error with the scripted code and text and is not counted,
    // so it needs no matching end.
    if (racine.m_bRefuseContexteThread) {
        RemplitErreurTexte(pclErreur, 3, racine.m_nCodeRefusThread, racine.m_sMessageRefusThread.c_str());
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    ++racine.m_suiviCode.nContextesThread;
    // The token is the application machine's record; only its end counts.
    return &racine.m_suiviCode;
}

void CHostVM::FinContexteThread(void* pContexte) {
    _Journal(378, "FinContexteThread", sPtr(pContexte));
    CHostVM& racine = _Racine();
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    // Only the token handed out by piDebutContexteThread lowers the count; the null of a refused
    // start is ignored.
    if (pContexte == &racine.m_suiviCode) --racine.m_suiviCode.nContextesThread;
}

void CHostVM::SetRefuseContexteThread(bool b, uint32_t nCode, std::wstring sMessage) {
    CHostVM& racine = _Racine();
    racine.m_bRefuseContexteThread = b;
    racine.m_nCodeRefusThread = nCode;
    racine.m_sMessageRefusThread = std::move(sMessage);
}

void CHostVM::NotifieFenetreUtilisee(const wchar_t* pszNom) {
    _Journal(379, "NotifieFenetreUtilisee", sTxt(pszNom));
    CHostVM& racine = _Racine();
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    // One entry for each notice, so a window used twice is listed twice; a null name is kept as an
    // empty one.
    racine.m_suiviCode.fenetresUtilisees.push_back(pszNom ? pszNom : L"");
}

void CHostVM::DebutCadreAppel() {
    _Journal(380, "DebutCadreAppel");
    CHostVM& racine = _Racine();
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    // This total only grows, while nProfondeurCadre falls again in FinCadreAppel. Equal totals of
    // opened and closed frames, with a depth of 0, mean balanced calls.
    ++racine.m_suiviCode.nCadresOuverts;
    ++racine.m_suiviCode.nProfondeurCadre;
}

void CHostVM::SetFenetreFilleCourante(void* pObjet, IObjetAPCode* piInterface) {
    _Journal(381, "SetFenetreFilleCourante", sPtr(pObjet) + ", " + sPtr(piInterface));
    CHostVM& racine = _Racine();
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    racine.m_suiviCode.pFenetreFille = pObjet;
    racine.m_suiviCode.piFenetreFille = piInterface;
    racine.m_suiviCode.fenetresFilles.push_back(pObjet);
}

// Closing a frame leaves the current child window as it was last set; no earlier one is restored.
void CHostVM::FinCadreAppel() {
    _Journal(382, "FinCadreAppel");
    CHostVM& racine = _Racine();
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    ++racine.m_suiviCode.nCadresFermes;
    --racine.m_suiviCode.nProfondeurCadre;
}

CHostVM::SSuiviCode CHostVM::SuiviCode() const {
    // _Racine is not const, hence the cast; the root is only read here. The caller gets a copy
    // that later calls do not alter.
    const CHostVM& racine = m_pParentContexte ? const_cast<CHostVM*>(this)->_Racine() : *this;
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    return racine.m_suiviCode;
}

}  // namespace kvhost
