/*
 * Implements the application object, reached through one global pointer, with the adapters that
 * forward to it: the gate's interface, the object's aggregate and the hooks that the controls and
 * windows call. Creation installs the gate and the hooks once the object exists, and the final
 * release takes them back before dropping its references. The object keeps the open windows and
 * the active one under a recursive mutex, and asks an installed window service for what it must
 * know or do about a window. Lookups, closings and per-window operations work from that list.
 * Message box delays are kept per thread, the forced character set per process.
 */
#include "gui/application/Exe.h"

#include <atomic>

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <pthread.h>

#include <algorithm>
#include <cwchar>
#include <new>
#include <string>

#include "base/abi/IParametreFenetre.h"
#include "base/abi/ITestFactory.h"
#include "base/abi/IVM.h"
#include "base/component/KLL.h"
#include "base/gdi/Couleur.h"
#include "base/masks/MasqueNumerique.h"
#include "base/text/Langue.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ObjFactory.h"
#include "gui/gate/ObjGate.h"
#include "gui/gate/Projet.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

CExe* gpclExe = nullptr;

namespace {

// Answers for the windows while no service is installed, so that callers of s_Fenetres need no
// null test.
IFenetresExe gclFenetresNeutres;
IFenetresExe* gpiFenetres = nullptr;

// The process-wide forced character set and its code page.
uint8_t gbyCharsetForce = 0;
// 0 while no code page is forced; nChangeAlphabet puts 0 back for the character sets 0 and 1.
uint32_t gdwCodePageForce = 0;

// What the gate asks of the application: the application object, which the
// gate holds by one reference of its own from the module's start.
class CApplicationGateExe final : public IApplicationGate {
public:
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) override {
        return gpclExe ? gpclExe->vpclGetObjetAPCodeObjParNomStandard(clNom, nFlags) : nullptr;
    }
    void vGivLibShop(ILibShop* piLibShop) override {
        if (gpclExe) gpclExe->GivLibShop(piLibShop);
    }
    void vFermeTout() override {
        if (gpclExe) gpclExe->FermeTout();
    }
    // Gives up the reference that OBJ_bCreeExe took for the gate. If it is the last one, the
    // destructor runs here and clears gpclExe, after which the other calls of this adapter do
    // nothing or answer null.
    void vRelease() override {
        if (gpclExe) gpclExe->nRelease();
    }
    void* vpiCreeSystemTimer() override { return gpclExe ? gpclExe->piCreeSystemTimer() : nullptr; }
    void* vpiGetDessinChampImage() override { return gpclExe ? gpclExe->pclGetDessinChampImage() : nullptr; }
};
CApplicationGateExe gclApplicationGate;

// The objects' hooks towards the application object and its windows.
CEnvironnementExe gclEnvironnement;

uint64_t nThreadCourant() { return static_cast<uint64_t>(pthread_self()); }

}  // namespace

// ---- Module-wide ----

// ---------------------------------------------------------------------------
// Closing delays of message boxes

namespace {
// -1: none given / no box shown on this thread.
thread_local int tl_nDelaiProchaineBoite = -1;
// 0 is a real delay here and takes precedence over the application's; only a negative value means
// that nothing was given.
thread_local int tl_nDelaiBoiteCourante = -1;
int nDelaiApplication() { return gpclExe ? gpclExe->m_nDelaiFermetureMessageBox.load() : 0; }
}  // namespace

// Gives a delay to the next box of this thread. A negative delay becomes 0, since it would
// otherwise read as none given. The value in force before is kept so that these objects can nest.
CExe::CDelaiProchaineBoite::CDelaiProchaineBoite(int nDelai) : m_nAvant(tl_nDelaiProchaineBoite) {
    tl_nDelaiProchaineBoite = std::max(nDelai, 0);
}

// Overwrites whatever is there, whether the delay went unused or a box took it and left -1, so
// that an enclosing object's delay is back in force.
CExe::CDelaiProchaineBoite::~CDelaiProchaineBoite() { tl_nDelaiProchaineBoite = m_nAvant; }

// Consumes the delay given on this thread, so that it serves one box only. With 3 given and 10 set
// on the application, the first call answers 3 and the next one 10.
int CExe::snPrendDelaiBoite() {
    const int n = tl_nDelaiProchaineBoite;
    if (n < 0) return nDelaiApplication();
    tl_nDelaiProchaineBoite = -1;
    return n;
}

// Makes a box the current one of its thread. The answer is the delay of the box around it, or -1,
// and the caller must hand it to sSortBoite when the box ends; otherwise the outer box would be
// left with the inner one's delay.
int CExe::snEntreBoite(int* pnDelai) {
    const int nAvant = tl_nDelaiBoiteCourante;
    *pnDelai = snPrendDelaiBoite();
    tl_nDelaiBoiteCourante = *pnDelai;
    return nAvant;
}

void CExe::sSortBoite(int nAvant) { tl_nDelaiBoiteCourante = nAvant; }

// Reads without consuming, unlike snPrendDelaiBoite: first the box on show, then the delay waiting
// for the next box, then the application's.
int CExe::snGetDelaiBoiteCourante() {
    if (tl_nDelaiBoiteCourante >= 0) return tl_nDelaiBoiteCourante;
    return tl_nDelaiProchaineBoite >= 0 ? tl_nDelaiProchaineBoite : nDelaiApplication();
}

// Null brings the neutral service back. The previous service is not released here, so its owner
// must keep it alive while it is installed.
void CExe::s_SetFenetres(IFenetresExe* pi) { gpiFenetres = pi; }
IFenetresExe& CExe::s_Fenetres() { return gpiFenetres ? *gpiFenetres : gclFenetresNeutres; }

uint8_t OBJ_byGetCharsetForce() { return gbyCharsetForce; }
uint32_t OBJ_dwGetCodePageForce() { return gdwCodePageForce; }

// Hands out the one existing application object instead of building another. The reference added
// belongs to the caller; without an application object, *ppObjet is set to null and the call
// fails.
int32_t CExe::hResCreateInstance(void** ppObjet) {
    if (!ppObjet) return kOBJ_E_FAIL;
    *ppObjet = gpclExe;
    if (!gpclExe) return kOBJ_E_FAIL;
    gpclExe->AddRef();
    return kOBJ_S_OK;
}

// The type table's row 0 (gui/composante/ObjFactoryTable.cpp).
int32_t OBJ_hResCreateInstanceExe(void** ppObjet) { return CExe::hResCreateInstance(ppObjet); }

// The execution object's memory dump (Execution code 5238,
// gui/composante/DllExecutionObj.cpp).
bool OBJ_bDumpMemoireExe(IDumpMemoire* piDump) {
    if (!gpclExe || !piDump) return false;
    gpclExe->DumpMemoire(piDump);
    return true;
}

bool OBJ_bCreeExe() {
    if (gpclExe) return true;
    // The global is assigned once the constructor has returned, so code that the constructor calls
    // cannot reach the object through gpclExe.
    gpclExe = new (std::nothrow) CExe();
    if (!gpclExe) return false;
    // The gate's own reference, dropped by its Terminate or by the stop.
    gpclExe->AddRef();
    // The gate and the hooks both work through gpclExe, so they are installed after it is set.
    CObjGate::s_SetApplication(&gclApplicationGate);
    CObjetAPCodeOBJ::s_SetEnvironnement(&gclEnvironnement);
    return true;
}

void OBJ_LibereExe() {
    if (!gpclExe) return;
    // Hooks that another owner has installed in the meantime are left in place.
    if (&CObjetAPCodeOBJ::s_Environnement() == &gclEnvironnement) CObjetAPCodeOBJ::s_SetEnvironnement(nullptr);
    // The gate's reference is dropped here only while the gate still points to this adapter.
    // Without the test, a gate that has already let go would be released twice, at the expense of
    // another holder.
    if (CObjGate::s_piApplication() == &gclApplicationGate) {
        CObjGate::s_SetApplication(nullptr);
        gpclExe->nRelease();
    }
    // The destructor clears gpclExe.
    if (gpclExe) gpclExe->nRelease();
}

// ---- Construction and end ----

// The image controls' drawing surface, made and destroyed by the controls'
// area (gui/controles): absent from programs linked without it.
__attribute__((weak)) CDessinChampImage* OBJ_pclCreeDessinChampImage();
__attribute__((weak)) void OBJ_DetruitDessinChampImage(CDessinChampImage* pcl);
// ---- Holiday table, made and destroyed by the controls' area ----
__attribute__((weak)) CTableauJourFeries* OBJ_pclCreeTableauJourFeries();
__attribute__((weak)) void OBJ_DetruitTableauJourFeries(CTableauJourFeries* pcl);

CExe::CExe() {
    m_pclProjet = new CProjet();
    // The thread that builds the object is recorded as the GUI thread, so the object must be built
    // there.
    m_nThreadGUI = nThreadCourant();
    _InitAppelMainThread();
    // A weak function that nothing defines at link time has a null address. Testing its name
    // therefore tells whether the controls' area is linked in.
    if (OBJ_pclCreeDessinChampImage) m_pclDessinChampImage = OBJ_pclCreeDessinChampImage();
    // Holiday table.
    if (OBJ_pclCreeTableauJourFeries) m_pclJoursFeries = OBJ_pclCreeTableauJourFeries();
}

CExe::~CExe() {
    if (void* p = pGetAgregat()) {
        // The link is cut first, so that nothing reaches the aggregate through this object while
        // it is being destroyed.
        SetAgregat(nullptr);
        static_cast<CIExe*>(p)->DestroyAgregat();
    }
    if (m_pclProjet) m_pclProjet->nRelease();
    m_pclProjet = nullptr;
    _TermPasserelles();
    _TermPersistance();
    _TermTimers();
    _TermAppelMainThread();
    _LibereTabLibelleFaa();
    // The steps above still find the global set. From here on the gate and the hooks, which test
    // it, behave as if there were no application, even when one of the releases below calls back
    // into them.
    if (gpclExe == this) gpclExe = nullptr;
    if (m_pclFenActive) {
        // Balances the reference that SetFenActive took on the active window.
        if (CObjetAPCodeOBJ* pcl = s_Fenetres().pclGetObjet(m_pclFenActive)) pcl->nRelease();
        m_pclFenActive = nullptr;
    }
    // Null releases the interface still held for a next window, if there is one.
    SetIParamFenetreSuivant(nullptr);
    if (m_pclChampContextuel) m_pclChampContextuel->nRelease();
    m_pclChampContextuel = nullptr;
    if (m_pclDessinChampImage && OBJ_DetruitDessinChampImage) OBJ_DetruitDessinChampImage(m_pclDessinChampImage);
    m_pclDessinChampImage = nullptr;
    // Holiday table.
    if (m_pclJoursFeries && OBJ_DetruitTableauJourFeries) OBJ_DetruitTableauJourFeries(m_pclJoursFeries);
    m_pclJoursFeries = nullptr;
}

void CExe::CreateAgregat() { SetAgregat(new CIExe(this)); }

IPeintre* CExe::piGetPeintreCalcTailleCache() {
    // The measuring painter comes with the drawing code: none yet.
    return nullptr;
}

// ---- Windows ----

void CExe::AjouteFenetre(CFenPrincipale* pclFen) {
    // Windows go to the end of the list, and lookups walk it backwards, so this order decides
    // which of two windows with the same name is found. The list takes no reference and does not
    // look for duplicates.
    if (!pclFen) return;
    std::lock_guard<std::recursive_mutex> verrou(m_mutexFenetre);
    m_tabFenetre.push_back(pclFen);
}

// Takes out one entry; a window that is not in the list is ignored. The mutex being recursive, a
// window may call this while it is being closed from a method here that already holds the lock.
void CExe::SupprimeFenetre(CFenPrincipale* pclFen) {
    std::lock_guard<std::recursive_mutex> verrou(m_mutexFenetre);
    const auto it = std::find(m_tabFenetre.begin(), m_tabFenetre.end(), pclFen);
    if (it != m_tabFenetre.end()) m_tabFenetre.erase(it);
}

// The pointer is compared and not followed, so the question may be put for a window that has since
// been destroyed.
bool CExe::bEstFenOuverte(CFenPrincipale* pclFen) {
    std::lock_guard<std::recursive_mutex> verrou(m_mutexFenetre);
    return std::find(m_tabFenetre.begin(), m_tabFenetre.end(), pclFen) != m_tabFenetre.end();
}

// Appends to tab without emptying it first; pclSauf is left out, and null leaves out nothing.
void CExe::GetListeFenetreOuverte(std::vector<CFenPrincipale*>& tab, CFenPrincipale* pclSauf) {
    std::lock_guard<std::recursive_mutex> verrou(m_mutexFenetre);
    for (CFenPrincipale* pcl : m_tabFenetre)
        if (pcl != pclSauf) tab.push_back(pcl);
}

// Collects the direct daughters only, not their own daughters, and appends them to what tab
// already holds.
void CExe::GetListeFenFilles(CFenPrincipale* pclParent, std::vector<CFenPrincipale*>& tab) {
    std::lock_guard<std::recursive_mutex> verrou(m_mutexFenetre);
    IFenetresExe& f = s_Fenetres();
    for (CFenPrincipale* pcl : m_tabFenetre)
        if (f.pclGetFenParente(pcl) == pclParent) tab.push_back(pcl);
}

// A closing window removes itself from the list: the daughters are taken
// first, then closed.
void CExe::FermeToutesLesFillesDe(CFenPrincipale* pclParent) {
    std::lock_guard<std::recursive_mutex> verrou(m_mutexFenetre);
    std::vector<CFenPrincipale*> tab;
    GetListeFenFilles(pclParent, tab);
    // Closing one daughter may make others leave the list. Each pointer is looked up again before
    // it is used, as it may no longer lead to a window.
    for (CFenPrincipale* pcl : tab)
        if (bEstFenOuverte(pcl)) s_Fenetres().Ferme(pcl);
}

void CExe::FermeToutesLesFillesPopupDe(CFenPrincipale* pclParent) {
    std::lock_guard<std::recursive_mutex> verrou(m_mutexFenetre);
    std::vector<CFenPrincipale*> tab;
    GetListeFenFilles(pclParent, tab);
    // The order of the tests matters: bEstPopup is asked about the window itself, so its presence
    // in the list has to be established first.
    for (CFenPrincipale* pcl : tab)
        if (bEstFenOuverte(pcl) && s_Fenetres().bEstPopup(pcl)) s_Fenetres().Ferme(pcl);
}

// Works from the system handles, gathered under the lock, and closes the windows after giving the
// lock back. Other threads can then use the list during the closings. The flag stays set for the
// whole operation.
void CExe::FermeTout() {
    m_bFermeTout = true;
    IFenetresExe& f = s_Fenetres();
    std::vector<void*> tabSysteme;
    {
        std::lock_guard<std::recursive_mutex> verrou(m_mutexFenetre);
        for (CFenPrincipale* pcl : m_tabFenetre) tabSysteme.push_back(f.hGetFenSysteme(pcl));
    }
    for (void* h : tabSysteme) {
        // Closing an earlier window may have destroyed this one, so its handle is checked just
        // before use. A window that had no system window gave a null handle and is passed over.
        if (!h || !f.bFenSystemeVivante(h)) continue;
        if (CFenPrincipale* pcl = f.pclGetFenDeFenSysteme(h)) f.Ferme(pcl);
    }
    m_bFermeTout = false;
}

bool CExe::bFenEnFermetureExiste() {
    std::lock_guard<std::recursive_mutex> verrou(m_mutexFenetre);
    return std::any_of(m_tabFenetre.begin(), m_tabFenetre.end(),
                       [](CFenPrincipale* pcl) { return s_Fenetres().bEnFermeture(pcl); });
}

bool CExe::bFenEnOuvertureExiste() {
    std::lock_guard<std::recursive_mutex> verrou(m_mutexFenetre);
    return std::any_of(m_tabFenetre.begin(), m_tabFenetre.end(),
                       [](CFenPrincipale* pcl) { return s_Fenetres().bEnCreation(pcl); });
}

// The per-window operations walk a copy of the list taken under the lock,
// still holding it (recursive), so that a window may leave the list meanwhile.
#define KV_POUR_CHAQUE_FENETRE(instruction)                           \
    do {                                                              \
        std::lock_guard<std::recursive_mutex> verrou(m_mutexFenetre); \
        const std::vector<CFenPrincipale*> tab = m_tabFenetre;        \
        IFenetresExe& f = s_Fenetres();                               \
        for (CFenPrincipale* pcl : tab) {                             \
            instruction;                                              \
        }                                                             \
    } while (0)

// The macro's argument is written in terms of its local names: f is the window service and pcl the
// window of the current turn.
void CExe::SetLockAllWindowUpdate(bool bVerrou) { KV_POUR_CHAQUE_FENETRE(f.SetLockWindowUpdateFen(pcl, bVerrou, 2)); }
void CExe::DoSurToutLesChamp(PFN_METHODE_CHAMP pfn) { KV_POUR_CHAQUE_FENETRE(f.DoSurToutLesChamp(pcl, pfn)); }
void CExe::VisiteToutChampTypeFenetreOuverte(IVisiteurChamp* piVisiteur, int nType) {
    KV_POUR_CHAQUE_FENETRE(f.VisiteChamps(pcl, piVisiteur, nType));
}
void CExe::onModifDeviseAffParDefaut() { KV_POUR_CHAQUE_FENETRE(f.onModifDeviseAffParDefaut(pcl)); }
void CExe::FlushTelemetrieTouteFen() { KV_POUR_CHAQUE_FENETRE(f.FlushTelemetrie(pcl)); }
void CExe::DumpMemoire(IDumpMemoire* piDump) { KV_POUR_CHAQUE_FENETRE(f.DumpMemoireFen(pcl, piDump)); }

// ---- Lookups ----

// The window found takes one reference, still under the lock, when asked:
// another thread may then use it after the lock is given back, even while
// the GUI thread removes and releases the window.
static CFenPrincipale* pclAvecReference(CFenPrincipale* pcl, bool bReference) {
    if (pcl && bReference)
        if (CObjetAPCodeOBJ* pclObjet = CExe::s_Fenetres().pclGetObjet(pcl)) pclObjet->AddRef();
    return pcl;
}

// Walks from the newest window to the oldest, so the last one added wins among equal names.
// Windows that are not alive or are in edit mode are passed over. With bReference, the caller owes
// one release on the window's object.
CFenPrincipale* CExe::_pclCherche(const CNomStandard& clNom, const CNomStandard* pclAlias, bool bReference) {
    IFenetresExe& f = s_Fenetres();
    std::lock_guard<std::recursive_mutex> verrou(m_mutexFenetre);
    for (auto it = m_tabFenetre.rbegin(); it != m_tabFenetre.rend(); ++it) {
        CFenPrincipale* pcl = *it;
        if (!f.bVivant(pcl) || f.bModeEdition(pcl)) continue;
        // Alias and name are tested on the same window before moving on, so a newer window that
        // matches the alias is preferred to an older one that matches the name.
        if ((pclAlias && f.bIsAliasStandard(pcl, *pclAlias)) || f.bIsNamedStandard(pcl, clNom))
            return pclAvecReference(pcl, bReference);
    }
    return nullptr;
}

namespace {
// The alias of a dotted name: its standard form with "_" for each ".".
struct CAliasNom {
    // Left empty when the name has no dot, which tells the callers to search without an alias.
    // "A.B" gives "A_B".
    std::wstring s;
    explicit CAliasNom(const CNomStandard& clNom) : s(clNom.pszGetNomStandard()) {
        if (s.find(L'.') == std::wstring::npos) {
            s.clear();
            return;
        }
        std::replace(s.begin(), s.end(), L'.', L'_');
    }
};

// Whether a window qualifies for a component lookup (null: no component).
bool bFenDuComposant(CFenPrincipale* pcl, IComposantVM* piComposant) {
    // With a component, the window needs a virtual machine that belongs to it. Without one, it
    // needs either no virtual machine or one that has no component, so windows of components stay
    // hidden from that search.
    IFenetresExe& f = CExe::s_Fenetres();
    if (f.bModeEdition(pcl)) return false;
    IVM* piVM = f.piGetVM(pcl);
    if (piComposant) return piVM && piComposant->bEstMaVM(piVM);
    return !piVM || !piVM->piGetComposant();
}
}  // namespace

// Takes no reference on the window it answers, unlike the lookup behind pIGetFenetreFromName, so
// the pointer is good only for as long as the window itself.
CFenPrincipale* CExe::pclGetFenetreFromName(const CNomStandard& clNom) {
    if (!*clNom.pszGetNomStandard()) return nullptr;
    const CAliasNom alias(clNom);
    const CNomStandardStatique clAlias(alias.s.c_str());
    return _pclCherche(clNom, alias.s.empty() ? nullptr : &clAlias, false);
}

CFenPrincipale* CExe::pclGetFenetreFromName(const wchar_t* pszNom) {
    if (!pszNom || !*pszNom) return nullptr;
    const CNomStandardPile clNom(pszNom);
    return pclGetFenetreFromName(clNom);
}

// For a component C included in P, the rounds search C, then P, then the windows of no component.
// Within a round the active window comes first, then the list from newest to oldest. A null
// component from the start gives the last round alone.
CFenPrincipale* CExe::_pclChercheDansComposant(const CNomStandard& clNom, void* pvComposant, bool bReference) {
    IFenetresExe& f = s_Fenetres();
    auto* piComposant = static_cast<IComposantVM*>(pvComposant);
    for (;;) {
        // Taken for one round and given back before the next, so the list may change between two
        // levels of components. Within a round, the match and the reference taken on it are under
        // the same lock.
        std::lock_guard<std::recursive_mutex> verrou(m_mutexFenetre);
        CFenPrincipale* pclActive = m_pclFenActive;
        if (pclActive && bFenDuComposant(pclActive, piComposant) && f.bIsNamedStandard(pclActive, clNom))
            return pclAvecReference(pclActive, bReference);
        for (auto it = m_tabFenetre.rbegin(); it != m_tabFenetre.rend(); ++it) {
            CFenPrincipale* pcl = *it;
            if (f.bVivant(pcl) && bFenDuComposant(pcl, piComposant) && f.bIsNamedStandard(pcl, clNom))
                return pclAvecReference(pcl, bReference);
        }
        // The round just ended was the one without a component, which is the last.
        if (!piComposant) return nullptr;
        // Then the including component, and last the search without one.
        piComposant = piComposant->piGetComposantParent();
    }
}

CFenPrincipale* CExe::pclGetFenetreFromNameAndIComposant(const CNomStandard& clNom, void* piComposant) {
    return _pclChercheDansComposant(clNom, piComposant, false);
}

// Without a virtual machine this is the plain search by name and alias. With one, the search goes
// through its component, and a dotted name may designate a window of another component; no alias
// is used then.
CFenPrincipale* CExe::_pclChercheNomComposant(const wchar_t* pszNom, IVM* piVM, bool bReference) {
    if (!pszNom || !*pszNom) return nullptr;
    if (!piVM) {
        const CNomStandardPile clNom(pszNom);
        if (!*clNom.pszGetNomStandard()) return nullptr;
        const CAliasNom alias(clNom);
        const CNomStandardStatique clAlias(alias.s.c_str());
        return _pclCherche(clNom, alias.s.empty() ? nullptr : &clAlias, bReference);
    }
    IComposantVM* piComposant = piVM->piGetComposant();
    const wchar_t* pszPoint = std::wcschr(pszNom, L'.');
    if (!pszPoint) {
        const CNomStandardPile clNom(pszNom);
        return _pclChercheDansComposant(clNom, piComposant, bReference);
    }
    // Cut at the first dot only: "A.B.C" gives the component name "A" and the window name "B.C".
    const std::wstring sPrefixe(pszNom, pszPoint);
    // A prefix that names no component leaves the virtual machine's own one in use. "B.C" is then
    // searched there, and after it the whole "A.B.C".
    if (IComposantVM* pi = piVM->piGetComposantDeNom(sPrefixe.c_str())) piComposant = pi;
    const CNomStandardPile clReste(pszPoint + 1);
    if (CFenPrincipale* pcl = _pclChercheDansComposant(clReste, piComposant, bReference)) return pcl;
    const CNomStandardPile clNom(pszNom);
    return _pclChercheDansComposant(clNom, piComposant, bReference);
}

CFenPrincipale* CExe::pclGetFenetreFromNameAndComponent(const wchar_t* pszNom, IVM* piVM) {
    return _pclChercheNomComposant(pszNom, piVM, false);
}

// The interface of a window that holds the reference the lookup took: the
// interface takes its own, then the lookup's is dropped.
IObjetAPCodeOBJ* CExe::_piInterfaceFen(CFenPrincipale* pclFen, bool bReferencePrise) {
    if (!pclFen) return nullptr;
    CObjetAPCodeOBJ* pcl = s_Fenetres().pclGetObjet(pclFen);
    if (!pcl) return nullptr;
    IObjetAPCodeOBJ* pi = pcl->PIGetObjetAPCodeOBJ();
    // Has to follow the call above: if another thread has removed the window meanwhile, the
    // lookup's reference may be the last one keeping the object alive.
    if (bReferencePrise) pcl->nRelease();
    return pi;
}

// The two true arguments go together: the lookup takes a reference under the lock, and the
// conversion gives it back.
IObjetAPCodeOBJ* CExe::pIGetFenetreFromName(const wchar_t* pszNom) {
    return _piInterfaceFen(_pclChercheNomComposant(pszNom, nullptr, true), true);
}

IObjetAPCodeOBJ* CExe::pIGetFenetreFromNameAndComponent(const wchar_t* pszNom, IVM* piVM) {
    return _piInterfaceFen(_pclChercheNomComposant(pszNom, piVM, true), true);
}

CObjetAPCodeOBJ* CExe::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int) {
    return s_Fenetres().pclGetObjet(pclGetFenetreFromName(clNom));
}

// Clears the pointer if it names this window, without giving back the reference that SetFenActive
// took; SetFenActive(nullptr) does give it back.
void CExe::OublieFenActive(CFenPrincipale* pclFen) {
    std::lock_guard<std::recursive_mutex> verrou(m_mutexFenetre);
    if (pclFen && m_pclFenActive == pclFen) m_pclFenActive = nullptr;
}

void CExe::SetFenActive(CFenPrincipale* pclFen) {
    IFenetresExe& f = s_Fenetres();
    CFenPrincipale* pclAncienne;
    {
        std::lock_guard<std::recursive_mutex> verrou(m_mutexFenetre);
        // Setting the same window again must not add a second reference, since only one is given
        // back later.
        if (pclFen == m_pclFenActive) return;
        if (CObjetAPCodeOBJ* pcl = pclFen ? f.pclGetObjet(pclFen) : nullptr) pcl->AddRef();
        pclAncienne = m_pclFenActive;
        m_pclFenActive = pclFen;
    }
    // Done after the lock is given back, because the release may destroy the former window and run
    // its code. By then m_pclFenActive already names the new one.
    if (CObjetAPCodeOBJ* pcl = pclAncienne ? f.pclGetObjet(pclAncienne) : nullptr) pcl->nRelease();
}

IObjetAPCodeOBJ* CExe::piGetFenActive() {
    // Held until the interface has its own reference; otherwise SetFenActive on another thread
    // could release the window in between.
    std::lock_guard<std::recursive_mutex> verrou(m_mutexFenetre);
    return _piInterfaceFen(m_pclFenActive, false);
}

// True for the window that owns the message loop, between the end of its initialisation code and
// the initialisation that follows its creation, as long as no first window has been reported open.
bool CExe::b1erFenetreEnCoursDOuverture() {
    if (!m_b1ereFenetrePasOuverte || !m_pclFenMessageLoopOwner) return false;
    IFenetresExe& f = s_Fenetres();
    CFenPrincipale* pcl = m_pclFenMessageLoopOwner;
    return f.bVivant(pcl) && !f.bEstFenEmulateur(pcl) && f.bCodeInitExecuteEntierement(pcl) &&
           !f.bInitApresCreateFait(pcl);
}

void CExe::On1ereFenetreOuverte(CFenPrincipale* pclFen) {
    IFenetresExe& f = s_Fenetres();
    // A wait window shown before printing does not count as the first window, and leaves the
    // splash screen up.
    if (!pclFen || f.bEstFenPatienceAvantImpression(pclFen)) return;
    m_b1ereFenetrePasOuverte = false;
    CObjetAPCodeOBJ* pcl = f.pclGetObjet(pclFen);
    m_sNom1ereFenetre = pcl ? pcl->pszGetName() : L"";
    FermeSplashScreen();
}

// ---- Virtual machine and host ----

void CExe::LoadVM(IVM* piVM) {
    m_piVM = piVM;
    // Mode and telemetry display are read once, when the machine is given; a later change on its
    // side is not seen here until the next LoadVM.
    m_nModeVM = piVM ? piVM->nGetMode(1) : 0;
    m_bAfficheResultatTlmOuverture = piVM && piVM->nAfficheResultatTlm(1) != 0;
}

void CExe::GivLibShop(ILibShop* piLibShop) {
    // The first one given stays; later ones are ignored.
    if (!m_piLibShop) m_piLibShop = piLibShop;
}

// This question and the next ones are put to the virtual machine on each call, with 0, false or
// null as the answer when there is none.
int CExe::nGetModeGestionErreur() { return m_piVM ? m_piVM->nGetModeGestionErreur() : 0; }
bool CExe::bErreurKLAffichee() { return m_piVM && m_piVM->nGetEtat(8, 0) != 0; }
bool CExe::bDialogueDebuggerEnCours() { return m_piVM && m_piVM->nGetEtat(11, 0) != 0; }
int CExe::eGetLangueCourante() { return m_piVM ? m_piVM->nGetLangueCourante() : 0; }
void* CExe::piGetInfoProjet() { return m_piVM ? m_piVM->piGetInfoProjet(0) : nullptr; }

void CExe::vResetGlobaleAvantTest() {
    if (!m_piVM) return;
    // The cast relies on index 1 designating a CComposanteOBJ for the virtual machine; another
    // index would need another type.
    if (auto* pcl = static_cast<CComposanteOBJ*>(m_piVM->pGetObjetComposante(1))) pcl->ResetGlobaleAvantTest();
}

void CExe::InitParamAnimProjet() {
    // Without a virtual machine the flag stays clear, so a later call can still do the work. Once
    // there is one, the attempt is made a single time, even if the project information turns out
    // to be missing or too old.
    if (m_bAnimProjetInitialise || !m_piVM) return;
    m_bAnimProjetInitialise = true;
    auto* pi = static_cast<IInfoProjetVM*>(piGetInfoProjet());
    if (pi && pi->nGetVersion() > 2) pi->InitParamAnimation(0);
}

void CExe::SetCallbackFinInit(PFN_CALLBACK_FININIT pfn, void* pData) {
    m_pfnFinInit = pfn;
    m_pDataFinInit = pData;
}

void CExe::FermeSplashScreen() {
    // One callback serves both requests and tells them apart by its second argument: 0 closes the
    // splash screen, 1 replaces its message with the text that follows.
    if (m_pfnFinInit) m_pfnFinInit(m_pDataFinInit, 0, nullptr);
}

void CExe::SetMessageSpashScreen(const wchar_t* pszTexte) {
    if (m_pfnFinInit) m_pfnFinInit(m_pDataFinInit, 1, pszTexte);
}

bool CExe::bTrace(const wchar_t*, IVM*, CXError*) { return m_piVM != nullptr; }

IObjetAPCodeOBJ* CExe::pIGetProjectObject() { return m_pclProjet ? m_pclProjet->PIGetObjetAPCodeOBJ() : nullptr; }

void CExe::ModeTestFen(const wchar_t* pszNom) {
    m_bModeTestFen = true;
    m_sNomFenTest = pszNom ? pszNom : L"";
}

void CExe::SetProjectPath(const wchar_t* pszChemin) {
    m_sCheminProjet = pszChemin ? pszChemin : L"";
    OBJ_SetCheminProjet(m_sCheminProjet.pszGet());
}

// ---- Settings and small state ----

void CExe::SetHandleParentSuivant(void* h) {
    m_hParentSuivant = h;
    // Only a null handle withdraws the forced-child request; another handle given here leaves it
    // as it stands.
    if (!h) m_bForceChildSuivant = false;
}

void CExe::SetHandleParentSuivantForceChild(void* h) {
    m_hParentSuivant = h;
    m_bForceChildSuivant = true;
}

void CExe::SetIParamFenetreSuivant(IParametreFenetre* pi) {
    if (pi == m_piParamFenetreSuivant) return;
    // The new interface is referenced before the old one is released, in case the old one held the
    // last reference to it.
    if (pi) pi->AddRef();
    if (m_piParamFenetreSuivant) m_piParamFenetreSuivant->Release();
    m_piParamFenetreSuivant = pi;
}

void CExe::SetLastParamRepriseSaisie(CObjetAPCodeOBJ* pclObjet, int nCommande) {
    m_pclRepriseSaisie = pclObjet;
    m_nCmdRepriseSaisie = nCommande;
}

void CExe::SetChampContextuelExe(const wchar_t* pszNom, CObjetAPCodeOBJ* pclObjet) {
    m_sNomChampContextuel = pszNom ? pszNom : L"";
    // Referencing before releasing lets the same object be given again: the other way round, the
    // release could destroy it before it is kept.
    if (pclObjet) pclObjet->AddRef();
    if (m_pclChampContextuel) m_pclChampContextuel->nRelease();
    m_pclChampContextuel = pclObjet;
}

void CExe::SetTestFactory(ITestFactory* pi) {
    m_piTestFactory = pi;
    // With no factory, or an inactive one, the options are left alone, so features that an earlier
    // factory switched off stay off.
    if (!pi || !pi->bEstActif()) return;
    // Every feature but those the test player keeps, with those already off.
    CBitOptionFaa cl(~uint64_t{0}, ~uint64_t{0});
    // The mask is given for the low word only. The high word of the set stays full, which switches
    // off the options 64 to 127.
    cl.RazMultiBit(CBitOptionFaa64(0x1fe00000078007));
    // Comes after the removal, so that a feature already off stays off even if it is among those
    // the test player keeps.
    cl.SetMultiBit(m_clFaaDesactive);
    m_clFaaDesactive = cl;
}

// In the table, -1 marks a colour not set, and the default then applies: CyanFonce for type 1,
// Bleu for types 0, 2 and 3. As an answer, -1 means a type out of range, such as 4.
int CExe::nGetLienCouleur(int eType) const {
    if (eType < 0 || eType > 3) return -1;
    const int n = m_tabLienCouleur[eType];
    if (n != -1) return n;
    return static_cast<int>(static_cast<unsigned int>(eType == 1 ? CCouleur::CyanFonce : CCouleur::Bleu));
}

// Storing -1 brings the default colour back; a type outside 0 to 3 is ignored.
void CExe::SetLienCouleur(int eType, int nCouleur) {
    if (eType >= 0 && eType <= 3) m_tabLienCouleur[eType] = nCouleur;
}

void CExe::onChangeLangue(int nLangue) {
    // The flag stops a second pass if changing a window's language leads back here.
    if (m_bChangeLangueEnCours || !m_piVM) return;
    IInfoProjetVM* pi = m_piVM->piGetInfoProjet(0);
    // The choice is asked only of interfaces of version 10 and up. For version 9 and below the
    // open windows are translated without asking.
    if (!pi || (pi->nGetVersion() > 9 && !pi->bTraduitFenetresOuvertes())) return;
    m_bChangeLangueEnCours = true;
    // The block is one macro argument. Braces do not protect commas from the preprocessor, so a
    // comma outside parentheses here would split it.
    KV_POUR_CHAQUE_FENETRE({
        const int nActuelle = f.nGetLangue(pcl);
        if (nActuelle != nLangue) f.ChangeLangueFenOuverte(pcl, nActuelle, nLangue);
    });
    m_bChangeLangueEnCours = false;
}

// Answers the character set forced before the call, so that a caller can restore it.
int CExe::nChangeAlphabet(int nCharset, CXError*) {
    const int nAvant = gbyCharsetForce;
    // When the virtual machine answers 3, the module's own character set is left alone; the code
    // page below is updated all the same.
    const bool bVMSeule = m_piVM && m_piVM->nChangeAlphabet(nCharset) == 3;
    // 65001 does not fit in the byte, where the cast would leave 233; it is kept as 127. The code
    // page is worked out from the original number, not from 127.
    if (!bVMSeule) gbyCharsetForce = static_cast<uint8_t>(nCharset == 65001 ? 127 : nCharset);
    gdwCodePageForce = nCharset == 0 || nCharset == 1 ? 0 : dwGetCodePageFromCharset(nCharset);
    return nAvant;
}

void CExe::onDebutUserInactifLongtemps() { m_clChronoInactif.LanceChrono(); }

void CExe::onFinUserInactifLongtemps() {
    // An end without a beginning adds nothing to the total.
    if (!m_clChronoInactif.bEstLance()) return;
    // Each period is cut to whole thousands before it is added: periods of 2500 and 1700 add 2 and
    // 1. The duration is read before the reset, which would lose it.
    m_nTempsInactif += static_cast<int>(m_clChronoInactif.nDureeEcoulee() / 1000);
    m_clChronoInactif.RazChrono();
}

int CExe::nGetTempsTotalInactiviteUser() const {
    // A period still running is counted without being stopped or added to the stored total, so
    // calling this repeatedly changes nothing.
    const int nEnCours = m_clChronoInactif.bEstLance() ? static_cast<int>(m_clChronoInactif.nDureeEcoulee() / 1000) : 0;
    return m_nTempsInactif + nEnCours;
}

void CExe::SetParamOuvreInfoRessource(CKLLibrary* pclLibrairie, void* pInfo) {
    if (pclLibrairie) pclLibrairie->SetParamOuvreInfoRessource(pInfo);
}

// Both filled by the first numeric mask built.
wchar_t CExe::cGetSeparateurDecimalObj() {
    // The mask is built for its effect on the shared separators and dropped at once. When the
    // separator is already known, none is built.
    if (!CMasqueNumerique::cGetSeparateurDecimal()) CMasqueNumerique clMasque(L"9", nullptr);
    return CMasqueNumerique::cGetSeparateurDecimal();
}

wchar_t CExe::cGetSeparateurMillierObj() {
    if (!CMasqueNumerique::cGetSeparateurMillier()) CMasqueNumerique clMasque(L"9", nullptr);
    return CMasqueNumerique::cGetSeparateurMillier();
}

bool CExe::bGetParametreMasqueNumEstForce(int nParametre) { return CMasqueNumerique::sbParametreIntForce(nParametre); }

bool CExe::bGetLibelleSousTypeEveTlm(int, CObjetAPCodeOBJ*, CTString* psLibelle) {
    if (psLibelle) *psLibelle = L"";
    return false;
}

// ---- The extraction of translatable texts ----
namespace {
// Null until an extraction function is registered; until then ExtraitTraductionFenFromBuffer
// answers false.
std::atomic<CExe::PFNExtraitTraductionFen> gpfnExtraitTraductionFen{nullptr};
}

void CExe::s_SetExtraitTraductionFen(PFNExtraitTraductionFen pfn) { gpfnExtraitTraductionFen.store(pfn); }

bool CExe::ExtraitTraductionFenFromBuffer(CKVBuffer* pclBuffer, IConstruitBlocTraduction* piBloc) {
    // Loaded once, so that the test and the call use the same function even if another thread
    // replaces it in between.
    PFNExtraitTraductionFen pfn = gpfnExtraitTraductionFen.load();
    return pfn && pclBuffer && piBloc && pfn(pclBuffer, piBloc);
}

// ---- The aggregate ----

#define KV_EXE m_pclExe
// The aggregate has no count of its own: a reference on this interface is a reference on the
// application object, and keeps both alive.
int CIExe::AddRef() {
    KV_EXE->AddRef();
    return KV_EXE->nGetRefCount();
}
// The last release runs the application object's destructor, which destroys this aggregate too, so
// no member may be read after the call.
int CIExe::Release() { return KV_EXE->nRelease(); }
CObjet* CIExe::pclGetObjet() { return KV_EXE; }
// From here on the calls go straight to the method of the same name on the application object.
// Null handling, locking and defaults are decided there, so a change of behaviour belongs there
// too.
void CIExe::ModeTestFen(const wchar_t* pszNom) { KV_EXE->ModeTestFen(pszNom); }
void CIExe::LoadVM(IVM* piVM) { KV_EXE->LoadVM(piVM); }
void CIExe::UseNQContext(INQContextExtended* pi) { KV_EXE->UseNQContext(pi); }
IObjetAPCodeOBJ* CIExe::pIGetProjectObject() { return KV_EXE->pIGetProjectObject(); }
void CIExe::SetCallBack(PFN_CALLBACK_FENETRE pfn) { KV_EXE->SetCallBack(pfn); }
void CIExe::SetProjectPath(const wchar_t* psz) { KV_EXE->SetProjectPath(psz); }
IObjetAPCodeOBJ* CIExe::pIGetFenetreFromName(const wchar_t* psz) { return KV_EXE->pIGetFenetreFromName(psz); }
void* CIExe::hCreeTimerVM(int nPeriode, IVM* piVM, void* pData, CXError* pclErreur) {
    return KV_EXE->hCreeTimerVM(nPeriode, piVM, pData, pclErreur);
}
void CIExe::SupprimeTimerVM(void* h) { KV_EXE->SupprimeTimerVM(h); }
void CIExe::FermeTout() { KV_EXE->FermeTout(); }
void CIExe::SetHandleParentSuivant(void* h) { KV_EXE->SetHandleParentSuivant(h); }
void* CIExe::hGetHandleParentSuivant() { return KV_EXE->hGetHandleParentSuivant(); }
void CIExe::SetParamOuvreInfoRessource(CKLLibrary* pcl, void* pInfo) { KV_EXE->SetParamOuvreInfoRessource(pcl, pInfo); }
void* CIExe::hCreeTimerTempReelVM(int nPeriode, IVM* piVM, void* pData, CXError* pclErreur) {
    return KV_EXE->hCreeTimerTempReelVM(nPeriode, piVM, pData, pclErreur);
}
void CIExe::onModifDeviseAffParDefaut() { KV_EXE->onModifDeviseAffParDefaut(); }
IObjetAPCodeOBJ* CIExe::pIGetFenetreFromNameAndComponent(const wchar_t* psz, IVM* piVM) {
    return KV_EXE->pIGetFenetreFromNameAndComponent(psz, piVM);
}
void CIExe::SetContexteNQSuivant(INQContextExtended* pi) { KV_EXE->SetContexteNQSuivant(pi); }
INQContextExtended* CIExe::pGetContexteNQSuivant() { return KV_EXE->pGetContexteNQSuivant(); }
void CIExe::SetCallbackFinInit(PFN_CALLBACK_FININIT pfn, void* pData) { KV_EXE->SetCallbackFinInit(pfn, pData); }
void CIExe::SetNomProjetEdition(const wchar_t* psz) { KV_EXE->SetNomProjetEdition(psz); }
void CIExe::SetIconeProjetEdition(const wchar_t* psz) { KV_EXE->SetIconeProjetEdition(psz); }
void CIExe::SetTypeKVFileOuvreSuivant(uint32_t dw) { KV_EXE->SetTypeKVFileOuvreSuivant(dw); }
uint32_t CIExe::dwGetTypeKVFileOuvreSuivant() { return KV_EXE->dwGetTypeKVFileOuvreSuivant(); }
void CIExe::InitParamAnimProjet() { KV_EXE->InitParamAnimProjet(); }
void CIExe::LanceActionGeneriqueVMMainThread(int32_t nAction, int64_t nArgument) {
    KV_EXE->LanceActionGeneriqueVMMainThread(nAction, nArgument);
}
void CIExe::SablierVrai() { KV_EXE->SablierVrai(); }
void CIExe::SablierFaux() { KV_EXE->SablierFaux(); }
void CIExe::SetTestFactory(ITestFactory* pi) { KV_EXE->SetTestFactory(pi); }
bool CIExe::bTrace(const wchar_t* psz, IVM* piVM, CXError* pclErreur) { return KV_EXE->bTrace(psz, piVM, pclErreur); }
void CIExe::SetHandleParentSuivantForceChild(void* h) { KV_EXE->SetHandleParentSuivantForceChild(h); }
bool CIExe::bTimerDesactive() { return KV_EXE->bTimerDesactive(); }
void CIExe::SetTimerDesactive(bool b) { KV_EXE->SetTimerDesactive(b); }
bool CIExe::bChargeKVLOBJ() { return KV_EXE->bChargeKVLOBJ(); }
bool CIExe::bInOuvrePopup() { return KV_EXE->bInOuvrePopup(); }
void CIExe::SetInOuvrePopup(bool b) { KV_EXE->SetInOuvrePopup(b); }
int CIExe::nChangeAlphabet(int nCharset, CXError* pclErreur) { return KV_EXE->nChangeAlphabet(nCharset, pclErreur); }
IObjetAPCodeOBJ* CIExe::piGetFenActive() { return KV_EXE->piGetFenActive(); }
void CIExe::SetCtxFenSuivant(int64_t n) { KV_EXE->SetCtxFenSuivant(n); }
void CIExe::ChangeNation(int nLangue) { KV_EXE->ChangeNation(nLangue); }
void CIExe::SetDansFonctionnaliteFramework(bool b) { KV_EXE->SetDansFonctionnaliteFramework(b); }
bool CIExe::bGetDansFonctionnaliteFramework() { return KV_EXE->bGetDansFonctionnaliteFramework(); }
void CIExe::SetFenSuivanteNonMobile(bool b) { KV_EXE->SetFenSuivanteNonMobile(b); }
wchar_t CIExe::cGetSeparateurDecimalObj() { return KV_EXE->cGetSeparateurDecimalObj(); }
wchar_t CIExe::cGetSeparateurMillierObj() { return KV_EXE->cGetSeparateurMillierObj(); }
void CIExe::vResetGlobaleAvantTest() { KV_EXE->vResetGlobaleAvantTest(); }
bool CIExe::bGetParametreMasqueNumEstForce(int n) { return KV_EXE->bGetParametreMasqueNumEstForce(n); }
void CIExe::SetIParamFenetreSuivant(IParametreFenetre* pi) { KV_EXE->SetIParamFenetreSuivant(pi); }
void CIExe::FlushTelemetrieTouteFen() { KV_EXE->FlushTelemetrieTouteFen(); }
int CIExe::nGetTempsTotalInactiviteUser() { return KV_EXE->nGetTempsTotalInactiviteUser(); }
void CIExe::SetParamResultTlm(IParamResultatTlm* pi) { KV_EXE->SetParamResultTlm(pi); }
bool CIExe::bGetLibelleSousTypeEveTlm(int nGenre, CObjetAPCodeOBJ* pcl, CTString* ps) {
    return KV_EXE->bGetLibelleSousTypeEveTlm(nGenre, pcl, ps);
}
bool CIExe::ExtraitTraductionFenFromBuffer(CKVBuffer* pcl, IConstruitBlocTraduction* pi) {
    return KV_EXE->ExtraitTraductionFenFromBuffer(pcl, pi);
}
void CIExe::vSetAutoriseDPIParEcran(bool b) { KV_EXE->vSetAutoriseDPIParEcran(b); }
CTStringAnsi CIExe::vczGetLicenceGoogleMaps() { return KV_EXE->vczGetLicenceGoogleMaps(); }
#undef KV_EXE

// ---- The objects' hooks ----

CFenPrincipale* CEnvironnementExe::pclGetFenActive() { return gpclExe ? gpclExe->pclGetFenActive() : nullptr; }

bool CEnvironnementExe::bSetFenActive(CFenPrincipale* pclFen) {
    // Null is accepted and clears the active window. A window that is no longer alive is refused,
    // because SetFenActive would take a reference on its object.
    if (!gpclExe || (pclFen && !CExe::s_Fenetres().bVivant(pclFen))) return false;
    gpclExe->SetFenActive(pclFen);
    return true;
}

// The hooks are a static object that exists before and after the application object, hence the
// test of gpclExe on each use.
QWidget* CEnvironnementExe::pGetWidgetRecoitFocus() { return gpclExe ? gpclExe->m_pWidgetRecoitFocus : nullptr; }

void CEnvironnementExe::SetWidgetRecoitFocus(QWidget* p) {
    if (gpclExe) gpclExe->m_pWidgetRecoitFocus = p;
}

STSauvePRS CEnvironnementExe::stGetRepriseSaisie() {
    if (!gpclExe) return {};
    return {gpclExe->pclGetLastObjetRepriseSaisie(), gpclExe->nGetLastCmdRepriseSaisie()};
}

void CEnvironnementExe::SetRepriseSaisie(const STSauvePRS& st) {
    if (gpclExe) gpclExe->SetLastParamRepriseSaisie(st.pclObjet, st.nCommande);
}

QWidget* CEnvironnementExe::pGetFenetreFocus() {
    // Qt is asked for its focus widget only when the component has its Qt application.
    return CComposanteOBJ::s_pclGetApplicationQT() ? QApplication::focusWidget() : nullptr;
}

void CEnvironnementExe::DonneFocus(QWidget* pWidget) {
    // This reason tells Qt's focus handlers that neither the mouse nor the Tab key moved the
    // focus.
    if (pWidget) pWidget->setFocus(Qt::OtherFocusReason);
}

CObjetAPCodeOBJ* CEnvironnementExe::pclGetChampDeWidget(QWidget* pWidget) {
    return pWidget ? CExe::s_Fenetres().pclGetChampDeWidget(pWidget) : nullptr;
}

void CEnvironnementExe::ChampPrendFocus(CObjetAPCodeOBJ* pclChamp) {
    if (pclChamp) CExe::s_Fenetres().ChampPrendFocus(pclChamp);
}

CObjetAPCodeOBJ* CEnvironnementExe::pclGetObjetFenetre(CFenPrincipale* pclFen) {
    // Questions about a window go to the window service without passing through gpclExe, so they
    // are answered even when there is no application object.
    return CExe::s_Fenetres().pclGetObjet(pclFen);
}
bool CEnvironnementExe::bFenVivante(CFenPrincipale* pclFen) { return CExe::s_Fenetres().bVivant(pclFen); }
bool CEnvironnementExe::bFenModeEdition(CFenPrincipale* pclFen) { return CExe::s_Fenetres().bModeEdition(pclFen); }
bool CEnvironnementExe::bFenPreExecutePcode(CFenPrincipale* pclFen, CObjetAPCodeOBJ* pclObjet, int nEvenement,
                                            int nOption) {
    return CExe::s_Fenetres().bPreExecutePcode(pclFen, pclObjet, nEvenement, nOption);
}
