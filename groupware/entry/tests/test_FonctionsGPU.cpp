// The module object's language functions over a configured groupware
// interface, as the stubs call them under a call record: the routing of
// their arguments to the engine (the directories of gpwLogin, the
// connection strings of gpwOuvreConnexion with an omitted password), the
// levels their errors are raised at, the user looked up and not found, the
// kinds of information asked for, and the backend-service answers given
// without the engine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/abi/IGpwUtilisateur.h"
#include "base/abi/VMServices.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ErreurModule2.h"
#include "groupware/entry/InterfGpu.h"
#include "groupware/objects/KLUtilisateur.h"
#include "groupware/session/Groupware.h"
#include "groupware/store/tests/MagasinEssaiGPU.h"
#include "host/db/ContexteDB.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostNQContext.h"
#include "host/services/HostPasserellesExe.h"
#include "host/services/HostVM.h"
#include "groupware/testing/InterfaceEssaiGPU.h"
#include "host/tests/partage/FixtureServicesHote.h"

using kvabitest::AppelSlot;

// Declared with C linkage so that a test can enter through the stub itself, with a call record,
// the module object and an array of argument addresses.
extern "C" int KLL_gpwRechercheUtilisateur_0(STKLAppel*, IKLLibrary*, void**);

namespace {

// A store that answers each information kind with its number and counts
// what it is asked.
class CMagasinInfo : public CMagasinEssaiGPU {
public:
    // Sets both state flags directly; nothing is opened for them.
    CMagasinInfo() {
        m_bInit = 1;
        m_bConnecte = 1;
    }
    // The kind is recorded first, then returned as text: kind 2 gives "K2", so a result alone
    // shows which kind reached the store.
    bool vbRecupInfoUtilisateur(eGPW_TYPE n, CTString* p, CXError*) override {
        m_vTypes.push_back(static_cast<int>(n));
        *p = (L"K" + std::to_wstring(static_cast<int>(n))).c_str();
        return true;
    }
    // The integer form adds 40, so kind 4 gives 44. It records into the same vector as the text
    // form, whose size therefore counts the questions of both.
    bool vbRecupInfoUtilisateur(eGPW_TYPE n, int* p, CXError*) override {
        m_vTypes.push_back(static_cast<int>(n));
        *p = 40 + static_cast<int>(n);
        return true;
    }
    // Finds no user, whatever the login. A null login is recorded as "<null>", which keeps it
    // distinct from an empty one, and the reason goes into the caller's error when there is one.
    bool vbRechercheUtilisateur(const wchar_t* pszLogin, CKLUtilisateur*, CXError* pclErreur) const override {
        m_vLogins.push_back(pszLogin ? pszLogin : L"<null>");
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_NON_DISPONIBLE);
        return false;
    }
    std::vector<int> m_vTypes;
    // Mutable because the lookup that fills it is const.
    mutable std::vector<std::wstring> m_vLogins;
};

// A module object whose interface is configured with type 2 and whose session works on a
// CMagasinInfo. The functions run under m_appel, as they would during a call from the virtual
// machine.
class FonctionsGPU : public CFixtureInterfaceGPU {
protected:
    void SetUp() override {
        DebutInterface("kvgpufonctions", &m_contexteGPU);
        // A fatal assertion inside DebutInterface ends only that function, so the failure has to
        // be tested here before going on.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(m_compo.bFinInit());
        m_pi = m_compo.piGetInterfGpu();
        ASSERT_NE(m_pi, nullptr);
        STGroupwareUtilisateur st;
        st.eType = 2;
        _CXErrorModule2 e;
        // The call goes through the interface's slot, with the arguments of the form that takes an
        // LDAP option (0 here). The caller's context is null and m_sRep is the first of the two
        // directories.
        ASSERT_TRUE((AppelSlot<int, IVM*, void*, INQContextExtended*, CXError*, const wchar_t*,
                               const STGroupwareUtilisateur&, const wchar_t*, const wchar_t*, const wchar_t*, int, int>(
            static_cast<IGpwUtilisateur*>(m_pi), 21, &m_vm, kvhost::Boutique(), nullptr, &e, L"", st, m_sRep.c_str(),
            L"", L"", 1, 0)));
        m_pMagasin = new CMagasinInfo();
        // The session's own store is freed before the pointer is replaced. The session then holds
        // the new store; m_pMagasin is a second pointer to it for the assertions, and the fixture
        // does not delete it.
        delete m_pi->pclGetSession()->m_pclBase;
        m_pi->pclGetSession()->m_pclBase = m_pMagasin;
        // Connections described by the functions land in m_contexte, where the tests read them
        // back.
        m_vm.SetContexteBase(&m_contexte);
        m_appel.piVM = &m_vm;
        // The number ties three things together: this record, the omitted arguments declared to
        // the machine for a call, and the result a stub leaves there.
        m_appel.nSlotResultat = 77;
        m_compo.ChangeContexteAppel(&m_appel);
    }
    // Runs even when SetUp stopped early. m_appel is destroyed before m_compo, and m_contexte
    // before m_vm, so both pointers are withdrawn here rather than left to dangle during
    // destruction.
    void TearDown() override {
        m_compo.ChangeContexteAppel(nullptr);
        m_vm.SetContexteBase(nullptr);
        FinInterface();
    }
    CXError& Erreur() { return *m_compo.pclGetError(); }
    std::wstring sRep(const wchar_t* psz) { return m_sRep + L"/" + psz; }

    kvhost::CHostVM m_vm{"vm"};
    kvdb::CContexteDB m_contexte{nullptr};
    // The embedded library's component context the interface keeps.
    kvhost::CHostNQContext m_contexteGPU;
    // Declared after the machine and the contexts, hence destroyed before them.
    CCompoGPU m_compo;
    STKLAppel m_appel{};
    CInterfGpu* m_pi = nullptr;
    CMagasinInfo* m_pMagasin = nullptr;
};

TEST_F(FonctionsGPU, LoginHandsItsThirdStringAsFilesDirectoryOnlyWithFour) {
    const std::wstring sFichier = sRep(L"fic"), sCommun = sRep(L"com");
    // The login's own result is not looked at, only where the strings went: the third, ending in
    // /fic, must become the files directory.
    m_compo.gpwLogin(L"a", L"b", sFichier.c_str(), sCommun.c_str());
    EXPECT_EQ(std::wstring(m_pi->pclGetSession()->m_sRepFichier.pszGet()), sFichier);
    EXPECT_EQ(m_compo.gpwRecupInfoFichier(0).pszGet(), sFichier);
    m_compo.RAZError();
    // Three strings: the third is the common directory (which this mode
    // does not use), never the files directory.
    m_compo.gpwLogin(L"a", L"b", sCommun.c_str());
    // The files directory was just seen to end in /fic, so /com could only come from the third
    // string of this second call.
    EXPECT_NE(std::wstring(m_pi->pclGetSession()->m_sRepFichier.pszGet()), sCommun);
}

TEST_F(FonctionsGPU, OpenConnectionRoutesItsStrings) {
    struct SCas {
        const char* pszCas;
        int nArguments;
        std::vector<int> absents;
        const wchar_t* pszMotDePasse;
        const wchar_t* pszBase;
        const wchar_t* pszProvider;
        int nAcces;
    };
    // The fifth string changes its role with the count: provider when it is the last, database
    // when a sixth follows. Access 3 is expected wherever none is passed.
    const SCas cas[] = {
        {"five strings: the fifth is the provider", 5, {}, L"p", L"", L"s5", 3},
        {"six strings", 6, {}, L"p", L"s5", L"s6", 3},
        {"six strings and the access", 7, {}, L"p", L"s5", L"s6", 1},
        {"an omitted password", 5, {3}, L"", L"", L"s5", 3},
    };
    for (const SCas& c : cas) {
        // Positions count from 1: in CNX, u, p the password is 3. The last case still passes "p",
        // but the machine reports it omitted, so an empty password must reach the description.
        m_vm.SetArgumentsAbsents(77, c.absents);
        bool b = false;
        if (c.nArguments == 5) b = m_compo.gpwOuvreConnexion(L"CNX", L"u", L"p", L"srv", L"s5");
        if (c.nArguments == 6) b = m_compo.gpwOuvreConnexion(L"CNX", L"u", L"p", L"srv", L"s5", L"s6");
        if (c.nArguments == 7) b = m_compo.gpwOuvreConnexion(L"CNX", L"u", L"p", L"srv", L"s5", L"s6", 1);
        EXPECT_TRUE(b) << c.pszCas;
        // Every case describes the same name again, so a leftover would show: the fourth expects
        // an empty database and access 3 just after the third gave s5 and 1.
        auto* d = static_cast<kvdb::CContexteDB::CConnexionDB*>(m_contexte.vpiGetDescriptionConnexion(L"CNX"));
        ASSERT_NE(d, nullptr) << c.pszCas;
        EXPECT_EQ(d->sUtilisateur, L"u") << c.pszCas;
        EXPECT_EQ(d->sMotDePasse, c.pszMotDePasse) << c.pszCas;
        EXPECT_EQ(d->sServeur, L"srv") << c.pszCas;
        EXPECT_EQ(d->sBase, c.pszBase) << c.pszCas;
        EXPECT_EQ(d->sProvider, c.pszProvider) << c.pszCas;
        EXPECT_EQ(d->nAcces, c.nAcces) << c.pszCas;
    }
    m_vm.SetArgumentsAbsents(77, {});
    // The connection and its text: no argument is tested for absence.
    m_vm.SetArgumentsAbsents(77, {2});
    // An integer as third argument selects the form with the connection's text. Position 2 is that
    // text, declared omitted above, yet INFO=1 must still arrive.
    EXPECT_TRUE(m_compo.gpwOuvreConnexion(L"CNX2", L"INFO=1", 2));
    auto* d = static_cast<kvdb::CContexteDB::CConnexionDB*>(m_contexte.vpiGetDescriptionConnexion(L"CNX2"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->sInfosEtendues, L"INFO=1");
    EXPECT_EQ(d->nAcces, 2);
    m_vm.SetArgumentsAbsents(77, {});
    // A refused description is raised with its own level.
    m_contexte.SetErreurDescription(70001);
    // The context now refuses to describe a connection, so the call answers false and the error is
    // found on the module object.
    EXPECT_FALSE(m_compo.gpwOuvreConnexion(L"CNX3", L"u", L"p", L"srv", L"s5"));
    EXPECT_TRUE(Erreur().bEstErreur());
}

TEST_F(FonctionsGPU, InformationKindsOutsideTheRunAskForKindZero) {
    struct SCas {
        int nDemande, nAttendu;
    };
    // Each pair is the kind asked for and the kind the store must see: 2 and 999 pass unchanged,
    // while -1, 5 and 1000 become 0.
    for (const SCas& c : {SCas{5, 0}, SCas{-1, 0}, SCas{999, 999}, SCas{2, 2}, SCas{1000, 0}}) {
        // Emptied for each case so that a size of 1 proves a single question per call.
        m_pMagasin->m_vTypes.clear();
        const CAny cl = m_compo.gpwRecupInfoUtilisateur(c.nDemande);
        ASSERT_EQ(m_pMagasin->m_vTypes.size(), 1u) << c.nDemande;
        EXPECT_EQ(m_pMagasin->m_vTypes[0], c.nAttendu) << c.nDemande;
        EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLDSTRW) << c.nDemande;
        const wchar_t* psz = nullptr;
        cl.nGetPCWSTR(&psz);
        // Asking for 5 therefore reads "K0": the value belongs to the replaced kind, not to the
        // one asked for.
        EXPECT_EQ(std::wstring(psz ? psz : L""), L"K" + std::to_wstring(c.nAttendu)) << c.nDemande;
    }
    // Kind 4 is an integer.
    const CAny cl = m_compo.gpwRecupInfoUtilisateur(4);
    EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLI4);
    // The files: kind 2 asks for kind 0, the files directory.
    EXPECT_EQ(std::wstring(m_compo.gpwRecupInfoFichier(2).pszGet()), std::wstring(m_compo.gpwRecupInfoFichier(0).pszGet()));
    // Replacing an unknown kind by 0 is silent and leaves no error behind.
    EXPECT_FALSE(Erreur().bEstErreur());
}

TEST_F(FonctionsGPU, UnknownUserGivesTheEmptyObjectAndMessageFirst) {
    // The object is never null, even when the lookup fails, and it comes with a reference that the
    // test releases at the end.
    CKLUtilisateur* p = m_compo.gpwRechercheUtilisateur(L"inconnu");
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->m_sLogin.pszGet(), L"");
    EXPECT_EQ(Erreur().eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    // Message 9801 of the module comes first, the store's reason after it.
    _CXErrorModule2 e9801;
    // The expected text is taken from the module's own messages, so the test depends on neither
    // wording nor language.
    e9801.AddUserMessage(&gstMyModuleInfo2, 9801);
    const std::wstring sMessage = Erreur().pszGetUserMessage() ? Erreur().pszGetUserMessage() : L"";
    // The fallback is "?" because an empty string would match at the start of any message.
    const std::wstring s9801 = e9801.pszGetUserMessage() ? e9801.pszGetUserMessage() : L"?";
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(sMessage.rfind(s9801, 0), 0u) << std::string(sMessage.begin(), sMessage.end());
    EXPECT_GT(sMessage.size(), s9801.size());
    p->vRelease();
}

TEST_F(FonctionsGPU, NullTextOfCode121ReachesTheEngineEmpty) {
    const wchar_t* psz = nullptr;
    // An entry holds the address of the argument, not its value: the address is valid and the text
    // pointer found there is null.
    void* pp[1] = {&psz};
    EXPECT_EQ(KLL_gpwRechercheUtilisateur_0(&m_appel, &m_compo, pp), 0);
    ASSERT_EQ(m_pMagasin->m_vLogins.size(), 1u);
    // Had the null pointer been passed on, the store would have recorded "<null>".
    EXPECT_EQ(m_pMagasin->m_vLogins[0], L"");
    // The empty user object went back to the machine with its reference.
    kvhost::CHostResultat r;
    ASSERT_TRUE(m_vm.bPrendResultat(m_appel.nSlotResultat, r));
    ASSERT_NE(r.pObjet, nullptr);
    static_cast<IObjetComposante*>(r.pObjet)->vRelease();
}

TEST_F(FonctionsGPU, PasswordIsCheckedOnlyWhenTheProjectEnablesTheGroupware) {
    ILibShop* piAvant = CInformationDLL::ms_piLibShop;
    // The shop is a static shared by the whole process, so the previous one is kept and put back
    // at the end.
    CInformationDLL::ms_piLibShop = kvhost::Boutique();
    m_pMagasin->m_sAttendu = L"bon";
    for (int bGroupware : {0, 1}) {
        kvhost::VMProjetHote().bGroupware = bGroupware;
        const int nAppels = m_pMagasin->m_nAppelsVerifMotPasse;
        // With the flag at 0 even the right password is refused and the store's counter stays
        // still; with 1 it is accepted and the counter rises.
        EXPECT_EQ(m_compo.ValideMotDePasse(L"bon") != 0, bGroupware == 1) << bGroupware;
        EXPECT_EQ(m_pMagasin->m_nAppelsVerifMotPasse > nAppels, bGroupware == 1) << bGroupware;
        m_compo.RAZError();
    }
    // The loop left the flag at 1, so this refusal comes from the password and not from a disabled
    // groupware.
    EXPECT_FALSE(m_compo.ValideMotDePasse(L"mauvais", 7));
    kvhost::VMProjetHote().bGroupware = 0;
    CInformationDLL::ms_piLibShop = piAvant;
}

TEST_F(FonctionsGPU, WithoutSessionOpeningRaisesCode5000AtItsOwnLevel) {
    m_pi->vTermine();
    // The same answer, 4, covers three error shapes here: code 5000 at the fatal level, then 20009
    // at the non-fatal level, then 20009 with no level raised.
    EXPECT_EQ(m_compo.gpwOuvre(), 4);
    EXPECT_EQ(Erreur().nGetUserErrorCode(), 5000u);
    EXPECT_EQ(Erreur().eGetErrorLevel(), ERRORLEVEL_FATALE);
    m_compo.RAZError();
    // The common shape: the engine's 4, raised at level 2.
    EXPECT_EQ(m_compo.gpwVerifieUtilisateur(L"a", L"b"), 4);
    EXPECT_EQ(Erreur().nGetUserErrorCode(), static_cast<unsigned>(GPUERR_SANS_CONFIGURATION));
    EXPECT_EQ(Erreur().eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    m_compo.RAZError();
    // Module-error functions leave their error without raising a level.
    EXPECT_EQ(m_compo.gpwMotPasseOublie(L"a"), 4);
    EXPECT_EQ(Erreur().nGetUserErrorCode(), static_cast<unsigned>(GPUERR_SANS_CONFIGURATION));
}

TEST_F(FonctionsGPU, BackendModeAnswersWithoutTheEngine) {
    // One bit of the 0x1080 mask is enough. The options are read afresh at every call, so setting
    // them after initialisation still takes effect.
    CInformationDLL::ms_dwOptions = 0x1000;
    // Emptied so that the check further down speaks only for the calls made in this mode.
    m_pMagasin->m_vTypes.clear();
    EXPECT_EQ(m_compo.gpwLogin(L"a", L"b"), 4);
    EXPECT_EQ(m_compo.gpwOuvre(L"x", L"y"), 4);
    EXPECT_EQ(m_compo.gpwRecupDroits(L"FEN"), 1);
    EXPECT_TRUE(m_compo.gpwInitAnalyse());
    EXPECT_FALSE(m_compo.gpwOuvreConnexion(L"CNX"));
    EXPECT_FALSE(m_compo.gpwOuvreSite());
    EXPECT_FALSE(m_compo.gpwModifieUtilisateur(nullptr));
    EXPECT_EQ(m_compo.gpwActiveUtilisateur(L"k"), 4);
    EXPECT_EQ(m_compo.gpwMotPasseOublie(L"a"), 4);
    EXPECT_EQ(m_compo.gpwCrypteMotDePasse(L"x").nGetSize(), 0);
    EXPECT_EQ(m_compo.gpwMode(), 0);
    m_compo.gpwOuvreSessionLDAP(L"ldap.example", 636);
    // The LDAP call was ignored. The same call made below, outside this mode, does switch LDAP on.
    EXPECT_FALSE(m_pi->bEnModeLDAP());
    EXPECT_TRUE(m_pMagasin->m_vTypes.empty());
    EXPECT_FALSE(Erreur().bEstErreur());
    // Bit 0x800 alone answers only the hashed-passwords question.
    CInformationDLL::ms_dwOptions = 0x800;
    // 0x800 shares no bit with 0x1080, so backend-service mode is off again and the other
    // functions reach the engine.
    EXPECT_TRUE(m_compo.gpwMotsDePasseCryptes(1));
    EXPECT_TRUE(m_compo.gpwMotsDePasseCryptes());
    m_compo.gpwOuvreSessionLDAP(L"ldap.example", 389);
    EXPECT_TRUE(m_pi->bEnModeLDAP());
}

}  // namespace
