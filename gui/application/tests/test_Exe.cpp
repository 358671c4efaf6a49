// The application object over small test windows (objects with code that
// the window hooks describe): the window list and its lookups by name,
// alias and component, the reference a lookup from another thread holds,
// the active window, closing all windows, the settings, the virtual
// machine's answers through the host's stand-in, the aggregate through the
// gate and its raw slots, and the project object end to end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/abi/IObjGate.h"
#include "base/abi/IParametreFenetre.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/gdi/Couleur.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/text/Langue.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/gate/ObjGate.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/services/HostTestFactory.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace {

using kvabitest::AppelSlot;

// Registered while the program's globals are initialised, so before the tests run. The test
// framework takes ownership of the environment and deletes it.
const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest);

// ---- A test window ----

class CFenEssai : public CObjetAPCodeOBJ {
public:
    // Starts with one reference, that of whoever created it. The application's window list adds
    // none, which is why the tests expect 2 as soon as one other holder exists.
    explicit CFenEssai(const wchar_t* pszNom, IVM* piVM = nullptr) : m_piVM(piVM) { SetName(pszNom); }
    // Lets a test see that a window was destroyed, and how many times, without touching the freed
    // object.
    ~CFenEssai() override { ++s_nDetruites; }
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 1; }
    IVM* piGetVM() override { return m_piVM; }
    // Passes the object's own address off as a CFenPrincipale*. Only Essai may turn it back, since
    // both casts must name exactly CFenEssai for the address to stay right.
    CFenPrincipale* pclFen() { return reinterpret_cast<CFenPrincipale*>(this); }

    // Borrowed, and what ties a window to a component: the lookups compare it with the component's
    // virtual machines. Null makes it one of the project's own windows.
    IVM* m_piVM;
    std::wstring sAlias;  // standard form
    bool bVivant = true;
    bool bEdition = false;
    bool bPopup = false;
    bool bEnFermeture = false;
    int nLangue = 0;
    CFenEssai* pclParente = nullptr;
    // Runs on through all the tests of the process, so compare it with a value taken beforehand,
    // not with 0.
    static inline int s_nDetruites = 0;
};

CFenEssai* Essai(CFenPrincipale* p) { return reinterpret_cast<CFenEssai*>(p); }

// The hooks: closing a window removes it from the list, as the window code does.
class CFenetresEssai final : public IFenetresExe {
public:
    CObjetAPCodeOBJ* pclGetObjet(CFenPrincipale* p) override {
        // A lookup from another thread dawdles once it has its window, so
        // that the GUI thread would free a window not held by then.
        if (std::this_thread::get_id() != idGUI) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The cast goes back to CFenEssai first; the conversion to the base class on return is
        // then an ordinary one that finds the right address.
        return Essai(p);
    }
    // Null counts as not alive here. The hooks that read a window's fields use the pointer without
    // such a test.
    bool bVivant(CFenPrincipale* p) override { return p && Essai(p)->bVivant; }
    bool bModeEdition(CFenPrincipale* p) override { return Essai(p)->bEdition; }
    bool bIsAliasStandard(CFenPrincipale* p, const CNomStandard& cl) override {
        // Without the first test, a name whose standard form is empty would match every window
        // that has no alias.
        return !Essai(p)->sAlias.empty() && Essai(p)->sAlias == cl.pszGetNomStandard();
    }
    bool bIsNamedStandard(CFenPrincipale* p, const CNomStandard& cl) override {
        const bool b = Essai(p)->vbIsNamedStandard(cl);
        // Raised only once the name has matched on another thread. The GUI thread waits for this
        // before it removes the window, so the removal falls inside the lookup.
        if (b && std::this_thread::get_id() != idGUI) bTrouveeAilleurs = true;
        return b;
    }
    IVM* piGetVM(CFenPrincipale* p) override { return Essai(p)->m_piVM; }
    CFenPrincipale* pclGetFenParente(CFenPrincipale* p) override {
        return Essai(p)->pclParente ? Essai(p)->pclParente->pclFen() : nullptr;
    }
    bool bEstPopup(CFenPrincipale* p) override { return Essai(p)->bPopup; }
    bool bEnFermeture(CFenPrincipale* p) override { return Essai(p)->bEnFermeture; }
    void Ferme(CFenPrincipale* p) override {
        // The name is noted before the window leaves the list, which makes fermees the order of
        // closing. The object itself survives, because the test still holds its reference.
        fermees.push_back(Essai(p)->pszGetName());
        // Sticky: one call made during FermeTout is enough to keep it true after the application
        // has cleared its own flag.
        bFermeToutVu = bFermeToutVu || gpclExe->bFermeToutEnCours();
        gpclExe->SupprimeFenetre(p);
    }
    // The window serves as its own system handle, and the handle counts as alive for as long as
    // the application's list contains it.
    void* hGetFenSysteme(CFenPrincipale* p) override { return p; }
    bool bFenSystemeVivante(void* h) override { return gpclExe->bEstFenOuverte(static_cast<CFenPrincipale*>(h)); }
    CFenPrincipale* pclGetFenDeFenSysteme(void* h) override { return static_cast<CFenPrincipale*>(h); }
    int nGetLangue(CFenPrincipale* p) override { return Essai(p)->nLangue; }
    void ChangeLangueFenOuverte(CFenPrincipale* p, int nAncienne, int nNouvelle) override {
        changements.push_back(std::wstring(Essai(p)->pszGetName()) + L":" + std::to_wstring(nAncienne) + L">" +
                              std::to_wstring(nNouvelle));
        // Stored after the note is made, so that the note shows the old language and a second
        // change to the same one finds nothing to do.
        Essai(p)->nLangue = nNouvelle;
    }
    std::vector<std::wstring> fermees;
    std::vector<std::wstring> changements;
    bool bFermeToutVu = false;
    // Taken when the hooks are built, so the fixture has to be constructed on the GUI thread; any
    // other thread is then treated as a foreign one.
    const std::thread::id idGUI = std::this_thread::get_id();
    // Atomic because another thread sets it while the GUI thread spins on it.
    std::atomic<bool> bTrouveeAilleurs{false};
};

std::wstring sStandard(const wchar_t* psz) {
    const CNomStandardPile cl(psz);
    // Copied into the returned string while cl still exists.
    return cl.pszGetNomStandard();
}

// Gives each test a new application object and keeps one reference on every window opened through
// Ouvre. Windows made directly with new are the test's own to remove and release.
class Exe : public ::testing::Test {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        CExe::s_SetFenetres(&m_fenetres);
        ASSERT_TRUE(OBJ_bCreeExe());
        m_pclExe = gpclExe;
    }
    void TearDown() override {
        for (CFenEssai* pcl : m_tab) {
            // Removed before the release, so the list never holds a freed window. Tests may
            // already have closed or removed it, so a second removal has to be harmless.
            m_pclExe->SupprimeFenetre(pcl->pclFen());
            pcl->nRelease();
        }
        // The hooks stay installed until the application object is gone, because its end may still
        // ask them about windows.
        OBJ_LibereExe();
        EXPECT_EQ(gpclExe, nullptr);
        CExe::s_SetFenetres(nullptr);
    }
    CFenEssai* Ouvre(const wchar_t* pszNom, IVM* piVM = nullptr) {
        auto* pcl = new CFenEssai(pszNom, piVM);
        m_tab.push_back(pcl);
        m_pclExe->AjouteFenetre(pcl->pclFen());
        return pcl;
    }
    // Null stays null through the cast, so a failed lookup can be compared with nullptr directly.
    CFenEssai* Trouve(const wchar_t* psz) { return Essai(m_pclExe->pclGetFenetreFromName(psz)); }
    CFenEssai* TrouveDans(const wchar_t* psz, IVM* piVM) {
        return Essai(m_pclExe->pclGetFenetreFromNameAndComponent(psz, piVM));
    }

    CFenetresEssai m_fenetres;
    CExe* m_pclExe = nullptr;
    std::vector<CFenEssai*> m_tab;
};

// ---- The window list ----

TEST_F(Exe, LookupByNameAndAlias) {
    CFenEssai* a1 = Ouvre(L"FEN_A");
    CFenEssai* b = Ouvre(L"FEN_B");
    CFenEssai* a2 = Ouvre(L"FEN_A");
    CFenEssai* alias = Ouvre(L"FEN_X");
    alias->sAlias = sStandard(L"COMP_FEN");
    CFenEssai* edition = Ouvre(L"FEN_E");
    // FEN_E and FEN_M each differ from an ordinary window by one flag, so that each refusal below
    // has a single possible reason.
    edition->bEdition = true;
    CFenEssai* morte = Ouvre(L"FEN_M");
    morte->bVivant = false;

    EXPECT_EQ(Trouve(L"fen_a"), a2) << "the most recently added of two";
    EXPECT_EQ(Trouve(L"FEN_B"), b);
    EXPECT_EQ(Trouve(L"Comp.Fen"), alias) << "A.B finds the alias A_B";
    EXPECT_EQ(Trouve(L"COMP_FEN"), nullptr) << "an alias is found only through a dotted name";
    EXPECT_EQ(Trouve(L"FEN_E"), nullptr);
    EXPECT_EQ(Trouve(L"FEN_M"), nullptr);
    EXPECT_EQ(Trouve(L""), nullptr);
    EXPECT_EQ(Trouve(nullptr), nullptr);
    EXPECT_EQ(m_pclExe->vpclGetObjetAPCodeObjParNomStandard(CNomStandardPile(L"FEN_B"), 2), b);

    // With the newer FEN_A gone, the older one must come back into view: the list keeps both and
    // the lookup merely prefers the later.
    m_pclExe->SupprimeFenetre(a2->pclFen());
    EXPECT_FALSE(m_pclExe->bEstFenOuverte(a2->pclFen()));
    EXPECT_EQ(Trouve(L"FEN_A"), a1);
    std::vector<CFenPrincipale*> tab;
    // The second argument is the window to leave out. The edited and the dead window are still
    // listed, so it is the lookup by name that filters them, not the list.
    m_pclExe->GetListeFenetreOuverte(tab, b->pclFen());
    EXPECT_EQ(tab, (std::vector<CFenPrincipale*>{a1->pclFen(), alias->pclFen(), edition->pclFen(), morte->pclFen()}));
    // Without window hooks nothing is alive.
    CExe::s_SetFenetres(nullptr);
    EXPECT_EQ(Trouve(L"FEN_B"), nullptr);
    CExe::s_SetFenetres(&m_fenetres);
}

TEST_F(Exe, LookupWithinComponents) {
    kvhost::CHostVM vmProjet("projet"), vmA("a"), vmP("p"), vmC("c");
    kvhost::CHostVM::CComposant compA, compP, compC;
    // Three components with one virtual machine each. A is known to the project by the name COMPA,
    // and C names P as its parent, which is what lets a search from C go on into P.
    compA.vms = {&vmA};
    compP.vms = {&vmP};
    compC.vms = {&vmC};
    compC.piParent = &compP;
    vmProjet.SetComposantDeNom(L"COMPA", &compA);
    vmA.SetComposant(&compA);
    vmC.SetComposant(&compC);

    CFenEssai* bProjet = Ouvre(L"FEN_B");
    CFenEssai* bA = Ouvre(L"FEN_B", &vmA);
    CFenEssai* pointA = Ouvre(L"COMPA.FEN_D", &vmA);
    CFenEssai* parente = Ouvre(L"FEN_P", &vmP);

    EXPECT_EQ(TrouveDans(L"FEN_B", &vmProjet), bProjet) << "the project's own windows";
    EXPECT_EQ(TrouveDans(L"FEN_B", &vmA), bA);
    // The prefix picks component A, then FEN_B is sought among the windows whose virtual machine
    // is vmA. The project's own FEN_B must not be taken, although the caller is the project.
    EXPECT_EQ(TrouveDans(L"COMPA.FEN_B", &vmProjet), bA) << "window B of component A";
    // No window of A is called FEN_D alone, so the first attempt fails and the whole name
    // COMPA.FEN_D is tried in the same component.
    EXPECT_EQ(TrouveDans(L"COMPA.FEN_D", &vmProjet), pointA) << "then the dotted name in that component";
    EXPECT_EQ(TrouveDans(L"INCONNU.FEN_B", &vmA), bA) << "an unknown prefix stays in the caller's component";
    EXPECT_EQ(TrouveDans(L"FEN_P", &vmC), parente) << "the including component";
    // Neither C nor its parent P has a FEN_B. The project's window is expected although bA is
    // newer, unlike the plain lookup on the next line, which takes the newest.
    EXPECT_EQ(TrouveDans(L"FEN_B", &vmC), bProjet) << "last, the search without a component";
    EXPECT_EQ(TrouveDans(L"FEN_B", nullptr), bA) << "without a virtual machine: the plain lookup";
    // The active window is tried first.
    CFenEssai* bA2 = Ouvre(L"FEN_B", &vmA);
    // bA2 is newer than bA and would win by age, so finding bA shows that the active window goes
    // first. Once no window is active, the newest wins again.
    m_pclExe->SetFenActive(bA->pclFen());
    EXPECT_EQ(TrouveDans(L"FEN_B", &vmA), bA);
    m_pclExe->SetFenActive(nullptr);
    EXPECT_EQ(TrouveDans(L"FEN_B", &vmA), bA2);
}

TEST_F(Exe, InterfaceLookupHoldsItsReference) {
    CFenEssai* pcl = Ouvre(L"FEN_I");
    IObjetAPCodeOBJ* pi = m_pclExe->pIGetFenetreFromName(L"FEN_I");
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vpclGetObjetAPCodeOBJ(), pcl);
    // One reference from the creation and one held by the interface returned, which the caller
    // must release.
    EXPECT_EQ(pcl->nGetRefCount(), 2);
    pi->vRelease();
    EXPECT_EQ(pcl->nGetRefCount(), 1) << "no reference left behind";
    EXPECT_EQ(m_pclExe->pIGetFenetreFromName(L"AUTRE"), nullptr);
}

// Another thread looks the window up while the GUI thread removes and
// releases it as soon as that thread has found it: what the lookup answers
// stays alive until that thread releases it.
TEST_F(Exe, LookupFromAnotherThreadWhileTheWindowGoes) {
    // Repeated because the outcome hangs on how the two threads interleave; each round uses a new
    // window.
    for (int nTour = 0; nTour < 5; ++nTour) {
        auto* pcl = new CFenEssai(L"FEN_T");
        m_pclExe->AjouteFenetre(pcl->pclFen());
        // Built once here: the standard name and the aggregate.
        ASSERT_EQ(Trouve(L"FEN_T"), pcl);
        // The interface comes with a reference, given back at once. Having it built beforehand
        // keeps the other thread's work down to the lookup itself.
        pcl->PIGetObjetAPCodeOBJ()->vRelease();
        const int nDetruitesAvant = CFenEssai::s_nDetruites;
        // Cleared before the thread starts; left over from the last round, it would let the GUI
        // thread remove the window before the lookup had reached it.
        m_fenetres.bTrouveeAilleurs = false;
        int nId = 0;
        std::thread t([&] {
            if (IObjetAPCodeOBJ* pi = gpclExe->pIGetFenetreFromName(L"FEN_T")) {
                // Reads the object through the reference just obtained. If the lookup had answered
                // null, nId would stay 0 and the check after the join would fail.
                nId = pi->vpclGetObjetAPCodeOBJ()->nGetIDObjet();
                pi->vRelease();
            }
        });
        while (!m_fenetres.bTrouveeAilleurs) std::this_thread::yield();
        // The name has matched, and the other thread now sleeps in pclGetObjet. The list entry and
        // then the creator's reference go away in that gap, leaving the lookup's own reference to
        // keep the window alive.
        m_pclExe->SupprimeFenetre(pcl->pclFen());
        pcl->nRelease();
        // Joined before nId and the count of destructions are read: neither is atomic, and the
        // last release may happen on either thread.
        t.join();
        EXPECT_EQ(nId, 1);
        // Exactly one more: none would mean a leaked reference, two a window destroyed twice.
        EXPECT_EQ(CFenEssai::s_nDetruites, nDetruitesAvant + 1);
    }
}

TEST_F(Exe, ActiveWindowHoldsOneReference) {
    CFenEssai* a = Ouvre(L"FEN_A");
    CFenEssai* b = Ouvre(L"FEN_B");
    m_pclExe->SetFenActive(a->pclFen());
    EXPECT_EQ(a->nGetRefCount(), 2);
    // Changing the active window takes a reference on the new one and gives back that of the old,
    // so a falls from 2 to 1 while b rises to 2.
    m_pclExe->SetFenActive(b->pclFen());
    EXPECT_EQ(a->nGetRefCount(), 1);
    EXPECT_EQ(b->nGetRefCount(), 2);
    IObjetAPCodeOBJ* pi = m_pclExe->piGetFenActive();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vpclGetObjetAPCodeOBJ(), b);
    // piGetFenActive answers with a reference of its own; kept, it would spoil the count of 1
    // expected at the end.
    pi->vRelease();
    // Through the objects' hooks: a dead window cannot become active.
    a->bVivant = false;
    // The refusal must also leave the previous active window in place, not clear it.
    EXPECT_FALSE(CObjetAPCodeOBJ::s_Environnement().bSetFenActive(a->pclFen()));
    EXPECT_EQ(CObjetAPCodeOBJ::s_Environnement().pclGetFenActive(), b->pclFen());
    m_pclExe->SetFenActive(nullptr);
    EXPECT_EQ(b->nGetRefCount(), 1);
    EXPECT_EQ(m_pclExe->piGetFenActive(), nullptr);
}

TEST_F(Exe, ClosingWindowsThatLeaveTheList) {
    CFenEssai* mere = Ouvre(L"MERE");
    CFenEssai* fille = Ouvre(L"FILLE");
    CFenEssai* popup = Ouvre(L"POPUP");
    Ouvre(L"AUTRE");
    fille->pclParente = popup->pclParente = mere;
    popup->bPopup = true;
    std::vector<CFenPrincipale*> tab;
    m_pclExe->GetListeFenFilles(mere->pclFen(), tab);
    EXPECT_EQ(tab, (std::vector<CFenPrincipale*>{fille->pclFen(), popup->pclFen()}));
    // Closes the popup only. The hook takes it off the list, so the wider call that follows finds
    // FILLE alone and POPUP is not closed twice.
    m_pclExe->FermeToutesLesFillesPopupDe(mere->pclFen());
    EXPECT_EQ(m_fenetres.fermees, (std::vector<std::wstring>{L"POPUP"}));
    m_pclExe->FermeToutesLesFillesDe(mere->pclFen());
    EXPECT_EQ(m_fenetres.fermees, (std::vector<std::wstring>{L"POPUP", L"FILLE"}));

    fille->bEnFermeture = true;
    EXPECT_FALSE(m_pclExe->bFenEnFermetureExiste()) << "no longer listed";
    m_fenetres.fermees.clear();
    // Each closing shortens the list while FermeTout is working through it. Both remaining windows
    // must still be reached, in the order they were opened.
    m_pclExe->FermeTout();
    EXPECT_EQ(m_fenetres.fermees, (std::vector<std::wstring>{L"MERE", L"AUTRE"}));
    EXPECT_TRUE(m_fenetres.bFermeToutVu);
    EXPECT_FALSE(m_pclExe->bFermeToutEnCours());
    // The vector is emptied within the argument itself, so entries from the earlier call cannot be
    // taken for open windows.
    m_pclExe->GetListeFenetreOuverte(tab = {}, nullptr);
    EXPECT_TRUE(tab.empty());
}

// ---- The virtual machine and the settings ----

TEST_F(Exe, VirtualMachineAnswers) {
    // Before LoadVM the answers are neutral ones, and the two calls that would need a virtual
    // machine simply return.
    EXPECT_EQ(m_pclExe->nGetModeGestionErreur(), 0);
    EXPECT_FALSE(m_pclExe->bErreurKLAffichee());
    EXPECT_EQ(m_pclExe->piGetInfoProjet(), nullptr);
    m_pclExe->vResetGlobaleAvantTest();
    m_pclExe->InitParamAnimProjet();

    kvhost::CHostVM vm;
    // Different values for each setting, so that an answer read from the wrong one would show.
    vm.SetModeGestionErreur(2);
    vm.SetEtat(11, 1);
    vm.SetMode(1, 5);
    m_pclExe->LoadVM(&vm);
    EXPECT_EQ(m_pclExe->nGetModeVM(), 5);
    EXPECT_EQ(m_pclExe->nGetModeGestionErreur(), 2);
    EXPECT_FALSE(m_pclExe->bErreurKLAffichee());
    EXPECT_TRUE(m_pclExe->bDialogueDebuggerEnCours());
    EXPECT_EQ(m_pclExe->piGetInfoProjet(), &vm.InfoProjet());
    vm.InfoProjet().nVersion = 3;
    m_pclExe->InitParamAnimProjet();
    // Called twice on purpose: the second call must not add another entry to the animations.
    m_pclExe->InitParamAnimProjet();
    EXPECT_EQ(vm.InfoProjet().animations, std::vector<int>{0}) << "once, with 0";

    // The module object of module 1 is asked for and reset.
    CComposanteOBJ composante;
    vm.SetObjetComposante(1, &composante);
    // Emptied so that the journal holds just what the reset asks of the virtual machine.
    vm.EffaceJournal();
    m_pclExe->vResetGlobaleAvantTest();
    EXPECT_EQ(vm.Journal(), std::vector<std::string>{"vm:350 pGetObjetComposante(1)"});
    // Detached before vm leaves the scope; the application object lives on until TearDown and
    // would otherwise keep a pointer to a destroyed machine.
    m_pclExe->LoadVM(nullptr);
}

TEST_F(Exe, LanguageChangeFollowsTheProjectInformation) {
    CFenEssai* a = Ouvre(L"FEN_A");
    CFenEssai* b = Ouvre(L"FEN_B");
    // Already in the target language, so it must not appear among the changes in any of the cases.
    b->nLangue = 2;
    m_pclExe->onChangeLangue(2);
    EXPECT_TRUE(m_fenetres.changements.empty()) << "without a virtual machine";
    kvhost::CHostVM vm;
    m_pclExe->LoadVM(&vm);
    struct {
        int nVersion;
        bool bTraduit;
        bool bChange;
    } const cas[] = {{9, false, true}, {10, false, false}, {10, true, true}};
    // At version 9 the windows change even with bTraduit false; at version 10 bTraduit decides.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nVersion);
        // The hook stored language 2 in the window during the previous case; without this reset
        // there would be no change left to see.
        a->nLangue = 0;
        m_fenetres.changements.clear();
        vm.InfoProjet().nVersion = c.nVersion;
        vm.InfoProjet().bTraduit = c.bTraduit;
        m_pclExe->ChangeNation(2);
        EXPECT_EQ(m_fenetres.changements,
                  c.bChange ? std::vector<std::wstring>{L"FEN_A:0>2"} : std::vector<std::wstring>{});
    }
    m_pclExe->LoadVM(nullptr);
}

TEST_F(Exe, CharacterSet) {
    // The rows depend on their order, since each call returns what the row before left. For 161
    // the virtual machine answers 3, so the forced set stays at the 1 of the previous row while
    // the code page already follows 161. For 65001 the forced set reads 127, but the code page
    // comes from the full number.
    struct {
        int nCharset;
        int nReponseVM;
        int nForce;
        uint32_t nCodePage;
    } const cas[] = {
        {65001, 0, 127, dwGetCodePageFromCharset(65001)},
        {204, 0, 204, dwGetCodePageFromCharset(204)},
        {1, 0, 1, 0},
        {161, 3, 1, dwGetCodePageFromCharset(161)},  // the virtual machine's alone: the forced set stays
        {0, 0, 0, 0},
    };
    kvhost::CHostVM vm;
    m_pclExe->LoadVM(&vm);
    // Read instead of assumed, so the first row holds whatever was in force before the test.
    int nAvant = OBJ_byGetCharsetForce();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nCharset);
        vm.SetReponseAlphabet(c.nReponseVM);
        EXPECT_EQ(m_pclExe->nChangeAlphabet(c.nCharset, nullptr), nAvant);
        EXPECT_EQ(OBJ_byGetCharsetForce(), c.nForce);
        EXPECT_EQ(OBJ_dwGetCodePageForce(), c.nCodePage);
        nAvant = OBJ_byGetCharsetForce();
    }
    // The virtual machine is asked for every row, with the number as given, even where the forced
    // set ends up different.
    EXPECT_EQ(vm.AlphabetsDemandes(), (std::vector<int>{65001, 204, 1, 161, 0}));
    m_pclExe->LoadVM(nullptr);
}

TEST_F(Exe, SettingsAndSmallState) {
    // Link colours: the named defaults, kinds outside 0..3 ignored.
    EXPECT_EQ(m_pclExe->nGetLienCouleur(1), static_cast<int>(static_cast<unsigned>(CCouleur::CyanFonce)));
    EXPECT_EQ(m_pclExe->nGetLienCouleur(0), static_cast<int>(static_cast<unsigned>(CCouleur::Bleu)));
    m_pclExe->SetLienCouleur(1, 0x123456);
    m_pclExe->SetLienCouleur(4, 0x654321);
    EXPECT_EQ(m_pclExe->nGetLienCouleur(1), 0x123456);
    // Kind 4 lies outside the range: storing it was ignored, and reading it answers -1.
    EXPECT_EQ(m_pclExe->nGetLienCouleur(4), -1);
    // Next-window parent: clearing it clears force-child.
    int h;
    m_pclExe->SetHandleParentSuivantForceChild(&h);
    EXPECT_TRUE(m_pclExe->bGetForceChildSuivant());
    // Setting a parent that is not null leaves force-child as it was; only null clears it. Just
    // the address of h is used, its value is never read.
    m_pclExe->SetHandleParentSuivant(&h);
    EXPECT_TRUE(m_pclExe->bGetForceChildSuivant());
    m_pclExe->SetHandleParentSuivant(nullptr);
    EXPECT_FALSE(m_pclExe->bGetForceChildSuivant());
    // Resume input: the command only while an object is recorded.
    CFenEssai* pcl = Ouvre(L"FEN");
    // With a null object the command 2 is not reported; the answer stays 0 until an object is
    // recorded along with its command.
    m_pclExe->SetLastParamRepriseSaisie(nullptr, 2);
    EXPECT_EQ(m_pclExe->nGetLastCmdRepriseSaisie(), 0);
    CObjetAPCodeOBJ::s_Environnement().SetRepriseSaisie({pcl, 3});
    EXPECT_EQ(m_pclExe->nGetLastCmdRepriseSaisie(), 3);
    // The context-menu control holds a reference.
    m_pclExe->SetChampContextuelExe(L"SAI", pcl);
    EXPECT_EQ(pcl->nGetRefCount(), 2);
    m_pclExe->SetChampContextuelExe(L"", nullptr);
    EXPECT_EQ(pcl->nGetRefCount(), 1);
    // The next window's parameters: a reference on the new ones, the old ones released.
    struct CParamEssai final : IParametreFenetre {
        // The 1 is the test's own reference. Nothing is freed at 0, as both objects live on the
        // stack.
        int nRef = 1;
        int AddRef() override { return ++nRef; }
        int Release() override { return --nRef; }
    } p1, p2;
    m_pclExe->SetIParamFenetreSuivant(&p1);
    m_pclExe->SetIParamFenetreSuivant(&p2);
    EXPECT_EQ(p1.nRef, 1);
    EXPECT_EQ(p2.nRef, 2);
    // Needed beyond the check on the next line: p2 ends with this function, so the application
    // must not still hold it when it is torn down.
    m_pclExe->SetIParamFenetreSuivant(nullptr);
    EXPECT_EQ(p2.nRef, 1);
    // The test player switches automatic features off, keeping those it needs.
    kvhost::CHostTestFactory factory;
    m_pclExe->SetTestFactory(&factory);
    EXPECT_EQ(m_pclExe->clGetFlagDesactiveFAA().m_nBas, 0u) << "not playing";
    m_pclExe->SetFlagDesactiveFAA(CBitOptionFaa(0x1, 0));
    factory.SetActif(true);
    // Handed over again now that it is active, since the expectation above was for a factory that
    // is not playing.
    m_pclExe->SetTestFactory(&factory);
    // The mask lists the features kept, and its complement switches off the rest. Its low digit 7
    // covers bits 0 to 2, so these come out as 0, but bit 0 was switched off explicitly through
    // SetFlagDesactiveFAA and is put back. Bits 1 and 2 stay 0.
    EXPECT_EQ(m_pclExe->clGetFlagDesactiveFAA().m_nBas, ~uint64_t{0x1fe00000078007} | 0x1);
    EXPECT_EQ(m_pclExe->clGetFlagDesactiveFAA().m_nHaut, ~uint64_t{0});
    // The end-of-initialisation callback closes the splash screen with the first window.
    static std::vector<std::wstring> appels;
    // The vector is static because a callback passed as a plain function pointer can capture
    // nothing. It is cleared in case the test runs more than once in a process.
    appels.clear();
    m_pclExe->SetCallbackFinInit([](void*, int n, const wchar_t* psz) {
        appels.push_back(std::to_wstring(n) + L":" + (psz ? psz : L"-"));
    }, nullptr);
    m_pclExe->SetMessageSpashScreen(L"charge");
    m_pclExe->On1ereFenetreOuverte(pcl->pclFen());
    // The message arrives with 1, the closing with 0 and a null text, which the callback writes as
    // a dash.
    EXPECT_EQ(appels, (std::vector<std::wstring>{L"1:charge", L"0:-"}));
    EXPECT_EQ(m_pclExe->sGetNom1ereFenetre(), CTString(L"FEN"));
}

// ---- The aggregate ----

TEST_F(Exe, GateCreatesTheApplicationAggregate) {
    IObjGate* piGate = OBJ_piCreeObjGate();
    void* p = nullptr;
    const int nAvant = m_pclExe->nGetRefCount();
    ASSERT_EQ(piGate->bCree(0, &p, nullptr), 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(m_pclExe->nGetRefCount(), nAvant + 1) << "the aggregate holds one reference";
    auto* pi = static_cast<IObjetApplicationOBJ*>(p);
    // The raw slots other modules call.
    EXPECT_EQ(AppelSlot<CObjet*>(pi, 3), static_cast<CObjet*>(m_pclExe));
    // Slot 1 adds a reference and slot 2 gives it back, both returning the new count, which is
    // that of the application object itself.
    EXPECT_EQ(AppelSlot<int>(pi, 1), nAvant + 2);
    EXPECT_EQ(AppelSlot<int>(pi, 2), nAvant + 1);
    AppelSlot<void>(pi, IObjetApplicationOBJ::SLOT_SABLIER_VRAI);
    AppelSlot<void>(pi, IObjetApplicationOBJ::SLOT_SABLIER_VRAI);
    // The hourglass is counted, not switched: two requests need two ends. The last end goes
    // through the ordinary virtual call and must act on the same count as the slots.
    EXPECT_EQ(m_pclExe->nGetNbSablier(), 2);
    AppelSlot<void>(pi, IObjetApplicationOBJ::SLOT_SABLIER_FAUX);
    EXPECT_EQ(m_pclExe->nGetNbSablier(), 1);
    pi->SablierFaux();
    EXPECT_EQ(m_pclExe->nGetNbSablier(), 0);
    EXPECT_FALSE(m_pclExe->bSablierAffiche());
    // A few answers of the interface's own, by slot.
    EXPECT_EQ(AppelSlot<wchar_t>(pi, 14), L' ');
    EXPECT_EQ(AppelSlot<wchar_t>(pi, 15), L',');
    EXPECT_EQ(AppelSlot<bool>(pi, 44), true);
    AppelSlot<void>(pi, 57, true);
    EXPECT_TRUE(m_pclExe->bTimerDesactive());
    EXPECT_EQ(AppelSlot<bool>(pi, 56), true);
    AppelSlot<void>(pi, 57, false);
    int h;
    // The cast makes the argument a void*, the type the slot is read back with through slot 18.
    // The parent set this way also turns force-child on.
    AppelSlot<void>(pi, 53, static_cast<void*>(&h));
    EXPECT_EQ(AppelSlot<void*>(pi, 18), &h);
    EXPECT_TRUE(m_pclExe->bGetForceChildSuivant());
    // The aggregate's own reference is given back here, so pi must not be used from this point on.
    EXPECT_EQ(AppelSlot<int>(pi, 2), nAvant);
    // Without the application object there is nothing to create.
    p = nullptr;
    // Put aside and restored before the test ends, because TearDown needs it. The checks in
    // between are EXPECT and not ASSERT: an early return would leave gpclExe null.
    CExe* pclGarde = gpclExe;
    gpclExe = nullptr;
    EXPECT_EQ(piGate->bCree(0, &p, nullptr), 0);
    EXPECT_EQ(p, nullptr);
    gpclExe = pclGarde;
    piGate->Release();
}

// The project object: a name looked up in it goes to the application's
// windows, and a property of the window found is read through the gate.
TEST_F(Exe, ProjectPropertyThroughTheGate) {
    CFenEssai* pcl = Ouvre(L"FEN_Projet");
    IObjetAPCodeOBJ* piProjet = m_pclExe->pIGetProjectObject();
    ASSERT_NE(piProjet, nullptr);
    CObjetAPCodeOBJ* pclProjet = piProjet->vpclGetObjetAPCodeOBJ();
    // The windows of this test answer 1, so 0 tells the project object apart from them.
    EXPECT_EQ(pclProjet->nGetIDObjet(), 0);
    IObjGate* piGate = OBJ_piCreeObjGate();
    void* pTrouve = piGate->pclGetObjectFromName(L"fen_projet", pclProjet);
    // The gate answers with an untyped pointer. The window is cast to the base class first, since
    // an address taken as CFenEssai need not be the same one.
    EXPECT_EQ(pTrouve, static_cast<CObjetAPCodeOBJ*>(pcl));
    EXPECT_EQ(piGate->pclGetObjectFromName(L"FEN_Projet", nullptr), pTrouve) << "the application itself";
    CAny clValeur;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    // Property 0 gives the window's name, in the spelling it was opened with and not the lower
    // case it was looked up by.
    ASSERT_EQ(piGate->bGetPropriete(pTrouve, 0, &clValeur, &clErreur), 1);
    const wchar_t* psz = nullptr;
    clValeur.nGetPCWSTR(&psz);
    EXPECT_STREQ(psz, L"FEN_Projet");
    // The gate's end closes the windows and drops its reference.
    const int nAvant = m_pclExe->nGetRefCount();
    // The window is closed through the Ferme hook, and the application loses exactly one
    // reference. The count is taken just before, when the project object and the gate already
    // exist.
    piGate->Terminate();
    EXPECT_EQ(m_fenetres.fermees, (std::vector<std::wstring>{L"FEN_Projet"}));
    EXPECT_EQ(m_pclExe->nGetRefCount(), nAvant - 1);
    EXPECT_EQ(CObjGate::s_piApplication(), nullptr);
    piGate->Release();
    // Held across Terminate and released last, so the project's interface has to outlive the
    // gate's hold on the application.
    piProjet->vRelease();
}

}  // namespace
