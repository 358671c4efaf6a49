// The replication module's entry: the error table and its classes, the
// messages in three languages, the component object (mode, variables,
// password, the current procedure), the two error channels (the component's
// error and the engine's), the internal-error identity, the counted start
// and stop, the proxies, and the binding to the GUI module through the gate
// stand-in.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/abi/IMessageDigest.h"
#include "base/codecs/SHA.h"
#include "base/errors/XError.h"
#include "base/component/KLLComposante.h"
#include "base/objgui/LiaisonOBJ.h"
#include "base/platform/PolitiqueModule.h"
#include "base/resources/RessourceModule.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostNQContext.h"
#include "host/services/HostObjGate.h"
#include "host/services/HostServices.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/ErreurModule18.h"
#include "replication/entry/ExportsRPL.h"
#include "replication/entry/ModuleRPL.h"
#include "replication/entry/PolitiqueRPL.h"

namespace {

// A null text becomes the visible "<null>", because building a std::wstring from a null pointer is
// undefined. A check against L"" therefore also tells an empty text from a null one: W(nullptr) is
// not equal to it.
std::wstring W(const wchar_t* psz) { return psz ? psz : L"<null>"; }

// The host's locale, allocator, language and library shop as the module's,
// and the module's policy, restored afterwards.
class EntreeRPL : public CFixtureServicesHote {
protected:
    // The previous language pointer, shop and policy are saved before anything replaces them,
    // since TearDown puts back exactly these three. The policy is kept as an object of the
    // fixture, not as a pointer to the installed one, so installing the module's policy afterwards
    // does not overwrite what was saved.
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        m_pnLangueAvant = CInformationModule::ms_pnLangueFramework;
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        m_stPolitiqueAvant = KV_stGetPolitiqueModule();
        KV_InstallePolitiqueModule(RPL_stGetPolitique());
        // The framework reads the language through this pointer, so a test changes language just
        // by assigning m_nLangue, with no other call. The pointer aims inside the fixture and must
        // be taken back before the fixture is destroyed.
        CInformationModule::ms_pnLangueFramework = &m_nLangue;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        kvhost::ReinitialiseObjGate();
        DLLRES_bInit(nullptr, 0);
        RecompteBuffers();
    }
    // The context given to the virtual machine is a local of the test that set it, so its pointer
    // is cleared here even when a failed ASSERT left that test early. The base class goes last
    // because its SetUp ran first.
    void TearDown() override {
        kvhost::ReinitialiseObjGate();
        kvhost::VM().SetContexteBase(nullptr);
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CInformationModule::ms_pnLangueFramework = m_pnLangueAvant;
        KV_InstallePolitiqueModule(m_stPolitiqueAvant);
        CFixtureServicesHote::TearDown();
    }

    int m_nLangue = 9;  // English

private:
    int* m_pnLangueAvant = nullptr;
    ILibShop* m_piShopAvant = nullptr;
    STPolitiqueModule m_stPolitiqueAvant;
};

// ---- The error table ----

TEST_F(EntreeRPL, ErrorTableHoldsEveryCodeWithItsClassSorted) {
    // The table is read by position. The first run, 180002 to 180072, gives 71 codes at indexes 0
    // to 70, and the second, 180320 to 180324, gives 5 at indexes 71 to 75. Code 180065 is thus at
    // index 180065 - 180002 = 63.
    const STErrorDef* p = gstMyModuleInfo18.pstErrorDef;
    ASSERT_NE(p, nullptr);
    std::vector<unsigned> codes;
    for (unsigned c = 180002; c <= 180072; ++c) codes.push_back(c);
    for (unsigned c = 180320; c <= 180324; ++c) codes.push_back(c);
    ASSERT_EQ(codes.size(), 76u);
    // The 76 replication codes, then the code of the "not available" stub.
    ASSERT_EQ(gstMyModuleInfo18.nNbErrorDef, 77);
    // Codes listed here must have level 2 and every other one of the 76 must have level 3. A code
    // added to the table needs an entry here if its class is 2, otherwise the loop expects 3.
    const std::set<unsigned> classe2 = {180002, 180010, 180011, 180013, 180014, 180020, 180030, 180035, 180036,
                                        180040, 180041, 180043, 180044, 180045, 180047, 180058, 180059, 180060,
                                        180061, 180062, 180320, 180321, 180322, 180323, 180324};
    std::set<unsigned> messages;
    for (size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(codes[i]);
        // Comparing each slot with the ordered list checks presence, order and absence of gaps at
        // once: one missing code would shift each later slot and fail from there on.
        EXPECT_EQ(p[i].nCode, codes[i]);
        EXPECT_EQ(p[i].nDetailId, 0u);
        EXPECT_EQ(p[i].nNiveau, classe2.count(codes[i]) ? 2u : 3u);
        EXPECT_EQ(RPL_nClasseErreur(codes[i]), p[i].nNiveau);
        // insert answers second = false when the number is already in the set, so two codes
        // pointing at one message number fail at the later of the two.
        EXPECT_TRUE(messages.insert(p[i].nMessage).second) << "message shared by two codes";
    }
    EXPECT_EQ(p[76].nCode, static_cast<unsigned>(RPLERR_NON_DISPONIBLE));
    // The messages the codes are known by.
    const std::pair<unsigned, unsigned> fixes[] = {{0, 2483}, {2, 2486}, {63, 642}, {71, 28005}, {75, 28140}};
    // Each pair is an index and a message number, not a code: {63, 642} says that code 180065 has
    // message 642, and {71, 28005} that 180320 has 28005.
    for (auto [i, n] : fixes) EXPECT_EQ(p[i].nMessage, n) << p[i].nCode;
    // The codes just before and just after the first run answer 0, which differs from both real
    // classes, so a caller can tell an unknown code from a known one.
    EXPECT_EQ(RPL_nClasseErreur(180001), 0u);
    EXPECT_EQ(RPL_nClasseErreur(180073), 0u);
    EXPECT_EQ(gstMyModuleInfo18.nModule, 18u);
    EXPECT_EQ(W(gstMyModuleInfo18.pszNomModule), L"kv250rpl64.so");
    EXPECT_EQ(W(gstMyModuleInfo18.pszVersion), L"25.0.231.0");
}

// Every code of the table has its text in each language, and the error
// object takes the table's class with the code.
TEST_F(EntreeRPL, EveryCodeHasItsMessageInTheThreeLanguages) {
    // Assigning m_nLangue is enough to switch, since the framework's language pointer aims at it.
    // The set of texts is made anew for each language, so equal texts in two languages are not
    // counted as shared.
    for (int nLangue : {12, 9, 10}) {
        m_nLangue = nLangue;
        std::set<std::wstring> textes;
        for (int64_t i = 0; i < gstMyModuleInfo18.nNbErrorDef; ++i) {
            const STErrorDef& d = gstMyModuleInfo18.pstErrorDef[i];
            SCOPED_TRACE(d.nCode);
            CTString s;
            ASSERT_TRUE(DLLRES_bLoadString(&gstMyModuleInfo18, d.nMessage, &s, 0)) << nLangue;
            EXPECT_FALSE(std::wstring(s.pszGet()).empty());
            // The arguments each message takes (replication/messages.txt).
            CXError e(&gstMyModuleInfo18);
            // The argument has to match what the message formats: these three codes take an
            // integer, and reading a pointer in its place would give a wrong text. The other codes
            // are handed three texts, whether or not their message uses them.
            if (d.nCode == 180057 || d.nCode == 180062 || d.nCode == 180063)
                e.SetUserError(&gstMyModuleInfo18, d.nCode, 7);
            else
                e.SetUserError(&gstMyModuleInfo18, d.nCode, L"/tmp/a.rpm", L"Clients", L"12");
            if (d.nCode == 180002 || d.nCode == 180040 || d.nCode == 180072)
                EXPECT_NE(W(e.pszGetUserMessage()).find(L"/tmp/a.rpm"), std::wstring::npos);
            if (d.nCode == 180040) EXPECT_NE(W(e.pszGetUserMessage()).find(L"Clients"), std::wstring::npos);
            if (d.nCode == 180057) EXPECT_NE(W(e.pszGetUserMessage()).find(L"7"), std::wstring::npos);
            EXPECT_EQ(e.nGetUserErrorCode(), d.nCode);
            // The level is not passed to SetUserError. It comes from the table entry of the code,
            // so 180002 must give 2 and 180003 must give 3.
            EXPECT_EQ(static_cast<unsigned>(e.eGetErrorLevel()), d.nNiveau);
            textes.insert(W(e.pszGetUserMessage()));
        }
        // The table has 77 entries, so with 70 as the least number of distinct texts, at most 7
        // entries may repeat a text already seen in the same language.
        EXPECT_GE(textes.size(), 70u) << "texts shared by codes";
    }
    // The languages differ.
    CTString fr, en, es;
    // The same number is loaded three times and only the language changes between the calls, so a
    // difference between the texts can come only from the language chosen at load time.
    m_nLangue = 12;
    ASSERT_TRUE(DLLRES_bLoadString(&gstMyModuleInfo18, 3008, &fr, 0));
    m_nLangue = 9;
    ASSERT_TRUE(DLLRES_bLoadString(&gstMyModuleInfo18, 3008, &en, 0));
    m_nLangue = 10;
    ASSERT_TRUE(DLLRES_bLoadString(&gstMyModuleInfo18, 3008, &es, 0));
    EXPECT_NE(W(fr.pszGet()), W(en.pszGet()));
    EXPECT_NE(W(es.pszGet()), W(en.pszGet()));
    // A number no buffer holds is not found.
    STRessourceModule st;
    st.nNumero = 4001;
    st.nLangue = 12;
    EXPECT_FALSE(bGetResAnsi18(&st));
}

TEST_F(EntreeRPL, InternalErrorLineNamesKVRPL) {
    CXError e(&gstMyModuleInfo18);
    // The first two numbers come back joined by a dot, 4 and 7 giving "4.7", while the error code
    // is kept apart and read through nGetUserErrorCode. The search text includes the \r\n
    // separators, so a change of line ending or of field order fails too.
    e.SetUserErrorIE(4, 7, &gstMyModuleInfo18, RPLERR_SENS);
    EXPECT_EQ(e.nGetUserErrorCode(), static_cast<unsigned>(RPLERR_SENS));
    const std::wstring s = W(e.pszGetDebugMessage());
    EXPECT_NE(s.find(L"IEKVRPL=4.7\r\nModule=<KVRPL>\r\nVersion=<25.0.231.0>"), std::wstring::npos) << s;
}

// The module's policy: its number for the digests, its internal-error
// name, no embedded resources, project element files with sub-elements.
TEST_F(EntreeRPL, PolicyOfTheBaseLibrary) {
    const STPolitiqueModule& st = RPL_stGetPolitique();
    EXPECT_EQ(st.nModule, 18);
    EXPECT_EQ(W(st.pszNomErreurInterne), L"KVRPL");
    EXPECT_FALSE(st.bRessourcesExportees);
    EXPECT_TRUE(st.bSousElementsProjet);
    CSHA clSha(eSHA_512);
    // The digest class belongs to the base library and knows nothing of this module by itself. Its
    // answer of 18 depends on the policy that SetUp installed.
    IMessageDigest* pi = &clSha;
    EXPECT_EQ(pi->nGetDllNum_OBSOLETE(), 18);
}

// ---- The component object ----

TEST_F(EntreeRPL, ComponentStartsEmptyAndAnswersItsVersions) {
    CComposanteRPL c;
    EXPECT_EQ(c.nGetVersion(), 8);
    EXPECT_EQ(c.nGetCompatSince(), 2);
    EXPECT_EQ(c.nGetDllNum_OBSOLETE(), 18);
    EXPECT_EQ(c.nGetMode(), RPL_MODE_AUCUN);
    EXPECT_EQ(c.nGetGestionConflitDefaut(), 1);
    EXPECT_EQ(W(c.sGetMotDePasse().pszGet()), L"");
    EXPECT_EQ(W(c.sGetAbonneCourant().pszGet()), L"");
    EXPECT_EQ(c.piGetProcedureCourante(), nullptr);
    EXPECT_EQ(c.piGetNQContext(), nullptr) << "no call, no explicit context";
}

TEST_F(EntreeRPL, ModeKeepsZeroAndOneAndStoresEverythingElseAsTwo) {
    // {given, answer, stored}: storing 2 answers the previous mode, 0 and 1
    // answer 0.
    const int cas[][3] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 2}, {-1, 2, 2}, {1, 0, 1}, {-2147483647 - 1, 1, 2},
                          {3, 2, 2}, {2147483647, 2, 2}};
    // One object goes through the rows in turn, so each answer depends on the row before. After
    // {2, 1, 2} the mode is 2, hence -1 answers 2. The next row puts it back to 1, hence the
    // smallest integer answers 1. Reordering the rows means working out the answers again.
    CComposanteRPL c;
    // On a fresh object, storing 2 answers the starting mode. The row loop cannot show this,
    // because its first row has already stored 0.
    EXPECT_EQ(CComposanteRPL().hGereReplication(2), RPL_MODE_AUCUN);
    for (auto [nDonne, nRendu, nStocke] : cas) {
        EXPECT_EQ(c.hGereReplication(nDonne), nRendu) << nDonne;
        EXPECT_EQ(c.nGetMode(), nStocke) << nDonne;
    }
    EXPECT_TRUE(RPL_bSensValide(1) && RPL_bSensValide(2) && RPL_bSensValide(3));
    EXPECT_FALSE(RPL_bSensValide(0) || RPL_bSensValide(4) || RPL_bSensValide(-1));
}

TEST_F(EntreeRPL, VariablesByIndexOneToEight) {
    CComposanteRPL c;
    CComposanteRPL::STVariables& v = c.stVariables();
    // The order of this list is the contract: index i must give the address at position i - 1, for
    // example 3 for nSens and 8 for nNbOperation. Callers use the number alone, so moving a
    // variable would make them read another one.
    void* const attendus[] = {&v.pszFichier, &v.nOperation, &v.nSens, &v.nConflit, &v.pszAliasSource,
                              &v.pszAliasDestination, &v.nNumOperation, &v.nNbOperation};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(c.pGetVariableAdresse(i), attendus[i - 1]) << i;
    for (int i : {0, 9, -1, 65536}) EXPECT_EQ(c.pGetVariableAdresse(i), nullptr) << i;
    // Writing through the structure and reading through the address shows that the pointer leads
    // to the live variable and not to a copy. The cast must follow the variable's real type, as
    // the method answers a plain void*.
    v.nSens = 3;
    EXPECT_EQ(*static_cast<int32_t*>(c.pGetVariableAdresse(3)), 3);
}

TEST_F(EntreeRPL, PasswordIsSetEmptiedAndNeverInTheError) {
    CComposanteRPL c;
    c.HRplPasse(L"s3cr\u00E9t-RPL");
    EXPECT_EQ(W(c.sGetMotDePasse().pszGet()), L"s3cr\u00E9t-RPL");
    // A failing operation's error carries neither the password nor a trace of it.
    c.SetErreurPourReplication(L"CRPL201", RPLERR_SENS);
    CXError* e = c.pclGetError();
    // The debug message may be null, which is why both texts go through W before the search.
    for (const wchar_t* psz : {e->pszGetUserMessage(), e->pszGetDebugMessage()})
        EXPECT_EQ(W(psz).find(L"s3cr"), std::wstring::npos);
    // Its own text given again keeps it (it is not wiped before the copy).
    c.HRplPasse(c.sGetMotDePasse().pszGet());
    EXPECT_EQ(W(c.sGetMotDePasse().pszGet()), L"s3cr\u00E9t-RPL");
    c.HRplPasse(nullptr);
    EXPECT_EQ(W(c.sGetMotDePasse().pszGet()), L"");
    // A password is set again first, so that the call without an argument has something to empty.
    // It must give the same result as passing null.
    c.HRplPasse(L"autre");
    c.HRplPasse();
    EXPECT_EQ(W(c.sGetMotDePasse().pszGet()), L"");
}

// A counted procedure that records its references.
class CProcedureEssai final : public IAppelMethode {
public:
    // The counting methods only change m_n and never delete, so the object can live on the test's
    // stack and its count can still be read after the component has let go of it.
    int nAddRef() override { return ++m_n; }
    int nRelease() override { return --m_n; }
    int bValide() override { return 1; }
    IVM* piGetVMPourAppel(CXError*) override { return nullptr; }
    int bAppelle(int, CXError*) override { return 1; }
    IVM* piGetVMOrigine() override { return nullptr; }
    int nGetTypeParametre(int) override { return 0; }
    // Starts at 1 for the test's own reference. A count of 2 therefore means that the component
    // holds exactly one.
    int m_n = 1;
};

TEST_F(EntreeRPL, CurrentProcedureIsHeldOnceAndReleasedAtThreadEndAndDestruction) {
    // Both procedures are declared outside the inner block because the component's destructor
    // still releases one of them, and the count is read after that.
    CProcedureEssai a, b;
    {
        CComposanteRPL c;
        c.SetProcedureCourante(&a);
        // Giving the same procedure twice must leave its count at 2. A second reference taken
        // without releasing the first would give 3 and would not be given back by a single
        // release.
        c.SetProcedureCourante(&a);
        EXPECT_EQ(a.m_n, 2);
        c.SetProcedureCourante(&b);
        EXPECT_EQ(a.m_n, 1);
        EXPECT_EQ(b.m_n, 2);
        // The end of the thread drops the procedure and forgets the pointer. Without the second
        // part the destructor would release it again, and b would fall to 0 instead of staying at
        // 1.
        c.vAvantTerminaisonThread(nullptr);
        EXPECT_EQ(b.m_n, 1);
        EXPECT_EQ(c.piGetProcedureCourante(), nullptr);
        c.SetProcedureCourante(&a);
    }
    EXPECT_EQ(a.m_n, 1) << "the destructor releases the procedure still held";
}

// ---- The two error channels ----

TEST_F(EntreeRPL, ErrorForReplicationResetsSetsAndTags) {
    CComposanteRPL c;
    // The component keeps one error object and refills it, so this pointer stays good for the
    // later checks, although the error is set several times.
    CXError* e = c.pclGetError();
    ASSERT_NE(e, nullptr);
    // Leaves an old text in the error, so that the reset done by SetErreurPourReplication can be
    // seen by its disappearance.
    e->AddDebugMessageNoFormat(L"ancien");
    c.SetErreurPourReplication(L"FJA298", RPLERR_LECTURE);
    EXPECT_EQ(e->nGetUserErrorCode(), static_cast<unsigned>(RPLERR_LECTURE));
    EXPECT_EQ(e->eGetErrorLevel(), ERRORLEVEL_FATALE);
    EXPECT_EQ(W(e->pszGetDebugMessage()).find(L"ancien"), std::wstring::npos) << "reset first";
    EXPECT_NE(W(e->pszGetDebugMessage()).find(L"FJA298"), std::wstring::npos);
    // Without a tag, no debug message.
    c.SetErreurPourReplication(L"", RPLERR_SENS);
    EXPECT_EQ(e->nGetUserErrorCode(), static_cast<unsigned>(RPLERR_SENS));
    EXPECT_TRUE(e->pszGetDebugMessage() == nullptr || W(e->pszGetDebugMessage()).empty());
    // Changing keeps the rest of the content.
    e->AddDebugMessageNoFormat(L"garde");
    // Unlike SetErreurPourReplication, this call changes the code without a reset: "garde", added
    // just before, must still be there beside code 180002.
    c.ChangeErreurPourReplication(nullptr, 180002, L"/tmp/m.rpm");
    EXPECT_EQ(e->nGetUserErrorCode(), 180002u);
    EXPECT_NE(W(e->pszGetDebugMessage()).find(L"garde"), std::wstring::npos);
}

// RaiseNQError: the explicit context first, else the one the virtual
// machine gives for the current call; the engine's error is reset and
// receives a copy of the component's.
TEST_F(EntreeRPL, RaiseNQErrorHandsTheErrorToTheEngine) {
    // The contexts are declared before the component so that they outlive it: c is given a pointer
    // to explicite that is not taken back before c is destroyed.
    kvhost::CHostNQContext explicite, duVM;
    CComposanteRPL c;
    c.SetErreurPourReplication(L"CRPL506", RPLERR_SENS);
    // With nowhere to send it, the error stays in the component. The successful call further down
    // hands over this same error, without setting it again.
    EXPECT_FALSE(c.RaiseNQError()) << "no context at all";

    STKLAppel appel{};
    appel.piVM = &kvhost::VM();
    // The context is found through the call: the component asks the call's virtual machine, which
    // answers the base context set on the next line. The previous call is kept and put back at the
    // end, because appel is a local.
    STKLAppel* pstAvant = c.ChangeContexteAppel(&appel);
    kvhost::VM().SetContexteBase(&duVM);
    EXPECT_EQ(c.piGetNQContext(), &duVM);
    // An earlier failure of the engine is replaced, not added to.
    duVM.SetRefuse(true);
    const uint8_t* pby = nullptr;
    uint32_t n = 0;
    // The refused read leaves an error in the engine beforehand. The later search for "refused"
    // can then show that RaiseNQError resets that error before copying its own.
    EXPECT_FALSE(duVM.vbLitMemo(L"F", L"R", &pby, &n));
    duVM.SetRefuse(false);
    EXPECT_TRUE(c.RaiseNQError());
    EXPECT_EQ(duVM.vnGetLastErrorCode(), static_cast<int>(RPLERR_SENS));
    CXError* eNQ = duVM.vpclGetLastError();
    ASSERT_NE(eNQ, nullptr);
    EXPECT_EQ(eNQ->nGetUserErrorCode(), static_cast<unsigned>(RPLERR_SENS));
    EXPECT_EQ(W(eNQ->pszGetSystemErrorMessage()).find(L"refused"), std::wstring::npos);
    EXPECT_NE(W(eNQ->pszGetDebugMessage()).find(L"CRPL506"), std::wstring::npos);
    EXPECT_EQ(W(eNQ->pszGetUserMessage()), W(c.pclGetError()->pszGetUserMessage()));

    // The explicit context wins over the call's.
    c.SetNQContext(&explicite);
    c.SetErreurPourReplication(nullptr, RPLERR_BLOC);
    EXPECT_TRUE(c.RaiseNQError());
    ASSERT_NE(explicite.vpclGetLastError(), nullptr);
    EXPECT_EQ(explicite.vpclGetLastError()->nGetUserErrorCode(), static_cast<unsigned>(RPLERR_BLOC));
    // The error goes to one context only. The virtual machine's context still holds RPLERR_SENS
    // from the first hand-over, while the explicit one has RPLERR_BLOC.
    EXPECT_EQ(duVM.vpclGetLastError()->nGetUserErrorCode(), static_cast<unsigned>(RPLERR_SENS));
    // The engine's next operation ends it.
    EXPECT_TRUE(duVM.vbLitMemo(L"F", L"R", &pby, &n));
    EXPECT_EQ(duVM.vpclGetLastError(), nullptr);
    c.ChangeContexteAppel(pstAvant);
}

// ---- Start, stop, proxies ----

TEST_F(EntreeRPL, StartsAreCountedAndOnlyTheLastStopEndsTheResources) {
    // The counter belongs to the process, and a start made elsewhere may still be open, so the
    // counts are compared with this value and not with fixed numbers.
    const int nAvant = RPL_nNbInit();
    EXPECT_EQ(bExternalInitLibrary(nullptr), 1);
    EXPECT_EQ(RPL_nNbInit(), nAvant + 1);
    const bool bDemarre = RPL_bRessourcesDemarrees();
    EXPECT_TRUE(bDemarre);
    EXPECT_EQ(bExternalInitLibrary(nullptr), 1);
    EXPECT_EQ(RPL_nNbInit(), nAvant + 2);
    ExternalTermLibrary();
    EXPECT_TRUE(RPL_bRessourcesDemarrees()) << "not the last stop";
    ExternalTermLibrary();
    EXPECT_EQ(RPL_nNbInit(), nAvant);
    // With a start still open from elsewhere, the second stop above is not the last one and the
    // resources rightly stay up. The end can be checked only when the count began at 0.
    if (nAvant == 0) {
        EXPECT_FALSE(RPL_bRessourcesDemarrees());
        // A stop without a start does nothing.
        ExternalTermLibrary();
        EXPECT_EQ(RPL_nNbInit(), 0);
    }
    // Repeats the initialisation done in SetUp, since the last stop may have ended the resources.
    DLLRES_bInit(nullptr, 0);
}

TEST_F(EntreeRPL, ProxiesNotServedAnswerNull) {
    for (int n : {180, 184, 0, -1, 61})
        EXPECT_EQ(KLL_pQueryOtherProxy(n), nullptr) << n;
}

// ---- The binding to the GUI module ----

TEST_F(EntreeRPL, GateAcceptsRefusesOrFindsTheGUIModuleTooOld) {
    struct {
        const char* pszNom;
        bool bRefuse;
        const wchar_t* pszVersionOBJ;
        bool bAttendu;
        unsigned nMessage;
    } const cas[] = {
        {"accepted", false, L"25.0.100.0", true, 0},
        {"equal to 9.00A", false, L"9.00A", true, 0},
        {"older than 9.00A", false, L"8.50", false, 28567},
        {"refused", true, L"25.0.100.0", false, 28117},
    };
    // Gives the shop a recognisable text, which the failure message must quote. The shop is shared
    // with other tests, so the text is emptied again after the loop.
    kvhost::SetTexteModuleBoutique(1, L"GUI module (stand-in)");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszNom);
        // The gate's records start empty for each row, so the sizes checked below, 1 for vVerifies
        // and 0 or 1 for vLibShops, count this row alone.
        kvhost::ReinitialiseObjGate();
        kvhost::ObjGateHote().bRefuse = c.bRefuse;
        kvhost::ObjGateHote().sVersionOBJ = c.pszVersionOBJ;
        CXError e(&gstMyModuleInfo18);
        EXPECT_EQ(OBJ_bInit(kvhost::Boutique(), &e, RPL_stModuleOBJ()), c.bAttendu);
        // The gate is asked once in each case, with the module's name and version joined by a bar.
        // The library shop is handed over only when the binding is accepted.
        ASSERT_EQ(kvhost::ObjGateHote().vVerifies.size(), 1u);
        EXPECT_EQ(kvhost::ObjGateHote().vVerifies[0], L"kv250rpl64.so|25.0.231.0");
        EXPECT_EQ(kvhost::ObjGateHote().vLibShops.size(), c.bAttendu ? 1u : 0u);
        // Here nMessage only tells whether an error is expected. The text itself is checked by
        // what it must name: this module, the oldest GUI version accepted and the GUI module's
        // text.
        if (c.nMessage) {
            EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_FATALE);
            const std::wstring s = W(e.pszGetUserMessage());
            EXPECT_NE(s.find(L"kv250rpl64.so"), std::wstring::npos) << s;
            EXPECT_NE(s.find(L"9.00A"), std::wstring::npos) << s;
            EXPECT_NE(s.find(L"GUI module (stand-in)"), std::wstring::npos) << s;
        } else {
            EXPECT_FALSE(e.bEstErreur());
        }
        // A second binding answers whether the gate is held, without asking again.
        kvhost::EffaceRequetesBoutique();
        // This answers true even in the rows where the first call answered false: a refused or
        // outdated module still leaves the gate held. The two calls therefore need two OBJ_Term in
        // every row, the first leaving the gate in place and the second bringing it to null.
        EXPECT_TRUE(OBJ_bInit(kvhost::Boutique(), &e, RPL_stModuleOBJ()));
        EXPECT_TRUE(kvhost::RequetesBoutique().empty());
        OBJ_Term();
        EXPECT_NE(OBJ_piGetGate(), nullptr) << "released only by the last OBJ_Term";
        OBJ_Term();
        EXPECT_EQ(OBJ_piGetGate(), nullptr);
    }
    kvhost::SetTexteModuleBoutique(1, L"");
}

TEST_F(EntreeRPL, ProductWithoutTheGUIModuleIsTurnedAwayQuietly) {
    // The product code and the options are static and shared by the whole process, so both are
    // saved here and restored at the end.
    const int nAvant = CInformationDLL::ms_nCodeProduitExecution;
    const auto dwAvant = CInformationDLL::ms_dwOptions;
    CInformationDLL::ms_nCodeProduitExecution = 30;
    CInformationDLL::ms_dwOptions = 0;
    CXError e(&gstMyModuleInfo18);
    EXPECT_FALSE(OBJ_bInit(kvhost::Boutique(), &e, RPL_stModuleOBJ()));
    // In the previous test a second call answers true after a failure because the gate was held.
    // Here nothing was bound, so it must answer false again, and still without filling the error.
    EXPECT_FALSE(OBJ_bInit(kvhost::Boutique(), &e, RPL_stModuleOBJ())) << "no gate was bound";
    EXPECT_FALSE(e.bEstErreur());
    OBJ_Term();
    OBJ_Term();
    CInformationDLL::ms_nCodeProduitExecution = nAvant;
    CInformationDLL::ms_dwOptions = dwAvant;
}

}  // namespace
