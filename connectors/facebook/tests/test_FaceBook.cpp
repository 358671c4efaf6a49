// The Facebook connection and session against a Graph stand-in on the
// loopback server: the login dialog (a 302 back to the redirect address
// with a code or an error), the token address (a code, or a token to make
// long-lived), "me", "me/picture", "me/accounts" and free requests. The
// browser step is the stand-in machine's page context of the web-server
// runtime; the JSON reader is the XML module's, loaded into the shop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IVM.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "base/values/KLANYArray.h"
#include "connectors/entry/AdressesGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/GglAuth.h"
#include "connectors/facebook/FaceBookConnexion.h"
#include "connectors/facebook/FacebookSession.h"
#include "connectors/identity/OutilsOAuth.h"
#include "connectors/oauth/PersistanceConnexion.h"
#include "connectors/testing/FormulaireEssai.h"
#include "connectors/testing/ServicesEssaiGGL.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostContextePage.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServeurHTTPTest.h"

using namespace ggloauth;

namespace {

// The query of a request target as name=value pairs.
std::map<std::string, std::string> Requete(const std::string& sCible) {
    // What follows the first "?" is parsed: "/me?fields=email" hands "fields=email" on. A target
    // without "?" gives an empty map, on which a later [] reads as an empty text.
    const size_t q = sCible.find('?');
    return q == std::string::npos ? std::map<std::string, std::string>() : kvggl_essai::Paires(sCible.substr(q + 1));
}

// The Graph stand-in. Tokens: "AT-<code>" for a code, "LONG-<token>" for
// the long-lived exchange; the user is known to every token but "PAGE-*".
struct STGraphe {
    // Guards the journal of requests: the route handlers append to it while a test may be copying
    // it through Requetes.
    std::mutex mtx;
    std::string sRefus;        // the dialog answers this error
    bool bTokenEnErreur = false; // the token address answers 400
    // When not empty it is sent with status 200 and wins over bTokenEnErreur and over the normal
    // answers, so a test has to clear it before it expects "AT-" or "LONG-" tokens again.
    std::string sCorpsToken;   // replaces the token address's body
    // Page 42 stands second, after an entry with another identifier and no name, so finding it
    // means walking past a page that does not match.
    std::string sCorpsComptes = R"({"data":[{"id":"7","access_token":"PAGE-7"},{"name":"P","id":"42","access_token":"PAGE-42"}]})";
    // In order of arrival, refused calls included, since the handlers record a request before they
    // choose the answer. Tests rely on that order through back() and through indexes.
    std::vector<kvtest::CRequeteHTTPTest> requetes;

    // "Bearer AT-Capp1" gives "AT-Capp1": 7 is the length of "Bearer " with its space. A request
    // without such a header gives an empty text, which the "/me" and "/me/accounts" routes turn
    // into a 401.
    static std::string sBearer(const kvtest::CRequeteHTTPTest& r) {
        for (const auto& e : r.tabEntetes)
            if (e.first == "Authorization" && e.second.rfind("Bearer ", 0) == 0) return e.second.substr(7);
        return "";
    }
    static kvtest::CReponseHTTPTest Json(const std::string& s, int n = 200) {
        kvtest::CReponseHTTPTest rep;
        rep.nStatut = n;
        rep.tabEntetes = {{"Content-Type", "application/json"}};
        rep.sCorps = s;
        return rep;
    }
    // The handlers keep a pointer to this object, so the answer fields can be changed between two
    // calls without installing the routes again.
    void Installe(kvtest::CServeurHTTPTest& s) {
        s.AjouteRouteCalculee("/dialog/oauth", [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            requetes.push_back(r);
            auto m = Requete(r.sCible);
            kvtest::CReponseHTTPTest rep;
            rep.nStatut = 302;
            // For client app1 the browser step is sent back to
            // "<redirect_uri>?code=Capp1&state=..."; with sRefus set to "access_denied" the code
            // is replaced by "error=access_denied". The state is returned as it was read, so the
            // client can match the answer to its own dialog.
            std::string sCible = m["redirect_uri"] + "?";
            sCible += sRefus.empty() ? "code=C" + m["client_id"] : "error=" + sRefus;
            rep.tabEntetes = {{"Location", sCible + "&state=" + m["state"]}};
            return rep;
        });
        s.AjouteRouteCalculee("/oauth/access_token", [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            requetes.push_back(r);
            auto m = Requete(r.sCible);
            // The order of these tests is a priority: a replaced body first, then the 400, then
            // the long-lived exchange, then the code.
            if (!sCorpsToken.empty()) return Json(sCorpsToken);
            if (bTokenEnErreur)
                return Json(R"({"error":{"message":"Invalid verification code format.","type":"OAuthException","code":100}})", 400);
            // The presence of fb_exchange_token tells the two uses of this address apart: token U1
            // becomes "LONG-U1", while code Capp1 becomes "AT-Capp1". The token's text thus shows
            // which road produced it.
            if (m.count("fb_exchange_token")) return Json(R"({"access_token":"LONG-)" + m["fb_exchange_token"] + "\"}");
            return Json(R"({"access_token":"AT-)" + m["code"] + R"(","token_type":"bearer","expires_in":5183944})");
        });
        s.AjouteRouteCalculee("/me", [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            requetes.push_back(r);
            // Answering 401 here lets a test see that the token really travelled in the
            // Authorization header.
            if (sBearer(r).empty()) return Json(R"({"error":{"message":"no token"}})", 401);
            const std::string f = Requete(r.sCible)["fields"];
            if (f == "email")
                return Json(R"({"location":{"email":"loin@example.com"},"email":"ann@example.com","id":"1"})");
            if (f == "email,name") return Json(R"({"email":"ann@example.com","name":"Ann","id":"1"})");
            if (f == "name") return Json(R"({"name":"Ann Lee","id":"1"})");
            // Status 200 with a body that is no JSON, so the failure lies in the parsing and not
            // in the transport.
            if (f == "bad") return Json("not json");
            return Json(R"({"name":"Ann Lee","id":"1"})");
        });
        s.AjouteRouteCalculee("/me/picture", [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            requetes.push_back(r);
            kvtest::CReponseHTTPTest rep;
            rep.tabEntetes = {{"Content-Type", "image/png"}};
            // The length is given because the data holds a zero byte: built from the pointer
            // alone, the text would stop after 8 bytes instead of 10.
            rep.sCorps = std::string("\x89PNG\r\n\x1a\n\0\x01", 10);
            return rep;
        });
        s.AjouteRouteCalculee("/me/accounts", [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            requetes.push_back(r);
            if (sBearer(r).empty()) return Json(R"({"error":{"message":"no token"}})", 401);
            return Json(sCorpsComptes);
        });
        s.AjouteRouteCalculee("/libre", [this](const kvtest::CRequeteHTTPTest& r) {
            std::lock_guard<std::mutex> v(mtx);
            requetes.push_back(r);
            // Echoes the method and the body, so a caller can check what was sent from the answer
            // alone. POST answers 201, which checks that a success status other than 200 is
            // accepted too.
            return Json(R"({"methode":")" + r.sMethode + R"(","corps":")" + r.sCorps + "\"}", r.sMethode == "POST" ? 201 : 200);
        });
    }
    // Returns copies taken under the mutex, so the result stays valid while later requests grow
    // the journal. The comparison is on the path without the query: "/me" does not bring
    // "/me/picture" along.
    std::vector<kvtest::CRequeteHTTPTest> Requetes(const std::string& sChemin) {
        std::lock_guard<std::mutex> v(mtx);
        std::vector<kvtest::CRequeteHTTPTest> r;
        for (const auto& x : requetes)
            if (x.sChemin == sChemin) r.push_back(x);
        return r;
    }
};

// The XML module is unloaded before the process ends, while the host's
// component registry it leaves is still alive.
class CDechargeXML final : public ::testing::Environment {
public:
    // Number 4 is the module loaded by SetUp. GoogleTest runs this once, after the last test, so
    // the module stays loaded from one test to the next.
    void TearDown() override { kvhost::DechargeModuleBoutique(4); }
};
::testing::Environment* const gpDechargeXML = ::testing::AddGlobalTestEnvironment(new CDechargeXML);

// An application procedure: records the two values it receives.
class CVMAppel final : public IVM {
public:
    int bEmpileAny(const CAny* pcl, CXError*) override {
        // A null value is recorded as an empty one, so the number of values stays equal to the
        // number of pushes that bAppelle checks.
        valeurs.push_back(pcl ? *pcl : CAny());
        return 1;
    }
    std::vector<CAny> valeurs;
};

// Lives on the test's stack, so its count is a plain record: reaching zero destroys nothing. A
// test compares nCompte with its initial 1 to see that the references taken during an opening were
// given back.
class CProcedureEssai final : public IAppelMethode {
public:
    explicit CProcedureEssai(IVM* piOrigine) : m_piOrigine(piOrigine) {}
    int nAddRef() override { return ++nCompte; }
    int nRelease() override { return --nCompte; }
    int bValide() override { return 1; }
    IVM* piGetVMPourAppel(CXError*) override {
        // One procedure may be called several times; without this the values of an earlier call
        // would add to the two of the next.
        vm.valeurs.clear();
        return &vm;
    }
    int bAppelle(int n, CXError*) override {
        ++nAppels;
        nParametres = n;
        EXPECT_EQ(vm.valeurs.size(), 2u);
        // EXPECT_EQ records a failure but lets the code go on, so this test is what keeps the two
        // indexes below inside the array.
        if (vm.valeurs.size() != 2) return 0;
        int b = 0;
        // The order is part of the contract with the application's procedure: first the success as
        // a boolean, then the session as an object.
        vm.valeurs[0].nGetINT(&b);
        bSucces = b != 0;
        bSession = vm.valeurs[1].nGetTypeCode() == ANYTYPE_KLMOSA;
        // The values are dropped before the procedure returns, so this recorder keeps nothing of
        // the session when the test reads its reference count afterwards.
        vm.valeurs.clear();
        return 1;
    }
    IVM* piGetVMOrigine() override { return m_piOrigine; }
    int nGetTypeParametre(int) override { return 0; }

    int nCompte = 1;
    int nAppels = 0;
    int nParametres = 0;
    bool bSucces = false;
    bool bSession = false;
    CVMAppel vm;

private:
    IVM* m_piOrigine;
};

// Gives a test a loopback server playing the Graph, a private folder and a machine. The module
// works on process-wide state (shop, product code, environment, saved connections), so SetUp saves
// or replaces it and TearDown puts it back; both must stay in step when something is added.
class FaceBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) << sErreur;
        // The shop and the product code are saved before they are replaced. The product code
        // exists twice, in the module and in the host, and the two may differ beforehand, hence
        // two saved values.
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        m_nProduitAvant = CInformationDLL::ms_nCodeProduitExecution;
        m_nProduitHoteAvant = kvhost::Settings().nCodeProduitExecution;
        // Product 30 is the web-server runtime of these tests, in which the opening goes through
        // the page context. RedirectAddressSlash switches to 1 for one call to see the other
        // behaviour.
        SetProduit(30);
        m_graphe.Installe(m_serveur);
        // The process number and the test's name keep parallel runs and neighbouring tests apart,
        // for example "kvggl_fb_4321_LoginAddress".
        m_sDossier = std::filesystem::temp_directory_path() /
                     ("kvggl_fb_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_sDossier);
        const std::string sHotes = (m_sDossier / "hotes.ini").string();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before the addresses are reloaded. The dialog and the Graph both lead to the
        // loopback server.
        std::ofstream(sHotes) << "[Adresses]\nFacebookDialogue=" << m_serveur.sAdresse("/")
                              << "\nFacebookGraph=" << m_serveur.sAdresse("/") << "\n";
        setenv("KVGGL_HOSTS", sHotes.c_str(), 1);
        // Nothing of these tests reaches the user's own key file.
        setenv("KVGGL_KEYFILE", (m_sDossier / "cle").string().c_str(), 1);
        // Has to follow the setenv of KVGGL_HOSTS: the reload is what makes the module take the
        // addresses from the file just written.
        GGL_RechargeAdresses();
        kvhost::ContextePage().SetAdresseRedirection(m_serveur.sAdresse("/retour"));
        // Saved connections belong to the process and not to one session. Several tests open
        // "app1" afresh and count the dialogs shown, so they must not inherit a token from the
        // test before.
        CPersistanceConnexion::Cleanup();
        m_ctx.m_piVM = &m_vm;
    }
    void TearDown() override {
        CPersistanceConnexion::Cleanup();
        unsetenv("KVGGL_HOSTS");
        unsetenv("KVGGL_KEYFILE");
        // Reloaded after the variables are removed; in the other order the module would keep the
        // addresses of a server that is about to go away.
        GGL_RechargeAdresses();
        // SetProduit writes both copies of the product code, so the host's own earlier value must
        // be restored after it, not before.
        SetProduit(m_nProduitAvant);
        kvhost::Settings().nCodeProduitExecution = m_nProduitHoteAvant;
        // The module is shut down while the shop it worked with is still in place; the earlier
        // shop comes back after that.
        CComposanteGGL cl;
        cl.bFinInitKLL();
        cl.TermKLL();
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        std::error_code ec;
        // This form reports a failure through ec instead of throwing, so a file that cannot be
        // deleted does not fail the test.
        std::filesystem::remove_all(m_sDossier, ec);
    }
    // Both copies are set together so that the module and the host agree on the runtime.
    static void SetProduit(int n) {
        CInformationDLL::ms_nCodeProduitExecution = n;
        kvhost::Settings().nCodeProduitExecution = n;
    }
    // A session of the stand-in machine with the application's id and secret.
    CFacebookSession* pclSession(const wchar_t* pszID = L"app1", const wchar_t* pszSecret = L"s3cr&t") {
        _CXErrorModule60 e;
        CFacebookSession* pcl = CFacebookSession::s_pclCreeObjet(&m_vm, &e);
        if (pcl) pcl->vbSetID(&m_vm, pszID, pszSecret, &e);
        return pcl;
    }
    static std::wstring sToken(CFacebookSession* pcl) { return sLarge(pcl->pclGetConnexion()->sGetAccessToken()); }

    kvtest::CServeurHTTPTest m_serveur;
    STGraphe m_graphe;
    kvhost::CHostVM m_vm;
    // The call context of the language operations: the stand-in machine.
    CCtxInfo m_ctx;
    std::filesystem::path m_sDossier;
    ILibShop* m_piShopAvant = nullptr;
    int m_nProduitAvant = 0;
    int m_nProduitHoteAvant = 0;
};

// The parameter array becomes the permissions (a comma after each but the
// array's last) and the page identifier, which a later array without a page
// entry keeps.
TEST(FaceBookConnexionTest, PermissionsAndPageFromParameters) {
    CFaceBookConnexionGenerique cl;
    auto Texte = [](const wchar_t* psz) {
        CAny a;
        a.SetPSTRX(psz);
        return a;
    };
    CKLANYArray t(0, 4);
    // The page marker is an entry of the same array as the permissions: it is taken out of the
    // list and its remainder, "42", becomes the page identifier. It still counts for the commas,
    // so "pages_show_list", second of three, is followed by one.
    t.bAjoute(Texte(L"email"));
    t.bAjoute(Texte(L"pages_show_list"));
    t.bAjoute(Texte(L"__KV_FB_PAGE_ID__42"));
    cl._CalculePermissionsEtPageID(&t);
    EXPECT_EQ(sLarge(cl.sGetPermissions()), L"email,pages_show_list,");
    EXPECT_EQ(sLarge(cl.sGetPageID()), L"42");
    CKLANYArray u(0, 4);
    // Alone in its array, "email" is the last entry and gets no comma.
    u.bAjoute(Texte(L"email"));
    cl._CalculePermissionsEtPageID(&u);
    EXPECT_EQ(sLarge(cl.sGetPermissions()), L"email");
    EXPECT_EQ(sLarge(cl.sGetPageID()), L"42");
    cl.SetClientID(L"app");
    // The key joins the client identifier, the page and the permissions: "app", "42" and "email".
    // The connection still holds 42 from the first array, so the page is part of the key although
    // the second array named none.
    EXPECT_STREQ(cl.vcszGetCleHash().pszGet(), L"app42email");
}

// The delegates of a holder run in order on a snapshot: one added while they
// run waits for the next invocation; a delegate without target calls nothing;
// the holder gives back every reference.
struct STCible {
    std::vector<int>* pOrdre = nullptr;
    int n = 0;
    CTableauDelegues<STResultatConnexionOAuth&>* pTableau = nullptr;
    ISimpleCallBack<STResultatConnexionOAuth&>* piAjout = nullptr;
    // Flips the flag instead of setting it, so its final value tells whether the number of calls
    // was odd or even.
    void Appel(STResultatConnexionOAuth& st) {
        pOrdre->push_back(n);
        st.bSucces = !st.bSucces;
        // The pointer is cleared after the first use; otherwise the same delegate would be added
        // again at the next invocation.
        if (pTableau && piAjout) {
            pTableau->Ajoute(piAjout);
            piAjout = nullptr;
        }
    }
};
TEST(FaceBookConnexionTest, DelegatesRunInOrderOnASnapshot) {
    using CDelegue = CImplSimpleCallBack_1Param<STCible, STResultatConnexionOAuth&>;
    std::vector<int> ordre;
    STCible a{&ordre, 1}, b{&ordre, 2}, c{&ordre, 3};
    auto* pA = new CDelegue(&a, &STCible::Appel);
    auto* pB = new CDelegue(&b, &STCible::Appel);
    auto* pC = new CDelegue(&c, &STCible::Appel);
    auto* pVide = new CDelegue(nullptr, &STCible::Appel);
    // No application procedure is needed here: the test works on the holder's array of delegates
    // alone.
    auto* pclHolder = new CParamCallBack(nullptr);
    auto& tab = pclHolder->vrclGetDelegate_OnConnexion();
    tab.Ajoute(pA);
    // Placed between two working delegates, so the order 1, 2 also shows that a delegate without
    // target does not stop the walk.
    tab.Ajoute(pVide);
    tab.Ajoute(pB);
    b.pTableau = &tab;
    // The second delegate will add the third one while the array is being walked. Growing the
    // vector could invalidate iterators on it, which is why the holder walks a copy.
    b.piAjout = pC;
    pclHolder->vInvoke();
    EXPECT_EQ(ordre, (std::vector<int>{1, 2}));
    // Two calls flip the flag twice, from false to true and back to false.
    EXPECT_FALSE(pclHolder->vrstGetResultat().bSucces);
    pclHolder->vInvoke();
    EXPECT_EQ(ordre, (std::vector<int>{1, 2, 1, 2, 3}));
    // Three more calls start from false and end on true.
    EXPECT_TRUE(pclHolder->vrstGetResultat().bSucces);
    // Each delegate: its own reference and the array's.
    EXPECT_EQ(pA->vAddRef(), 3);
    pA->vRelease();
    // The last reference on the holder destroys it, and its array releases what it held. The
    // delegates are then left with the test's own reference, so the releases below must return 0,
    // which also destroys them.
    pclHolder->vRelease();
    for (auto* p : {pA, pB, pC, pVide}) EXPECT_EQ(p->vRelease(), 0);
}

// The delegate answers through the shared delegate interface's raw slots:
// 0 adds a reference, 1 releases it (the last one destroys the delegate),
// 2 calls the target's member.
TEST(FaceBookConnexionTest, DelegateThroughItsRawSlots) {
    struct STCompte {
        int n = 0;
        void Appel(int nArg) { n += nArg; }
    } cible;
    auto* p = new CImplSimpleCallBack_1Param<STCompte, int>(&cible, &STCompte::Appel);
    // The cast to the interface comes first, so the untyped pointer is the address of the part
    // that carries the interface's table of functions, as a foreign module would receive it.
    void* pi = static_cast<ISimpleCallBack<int>*>(p);
    // A new delegate starts at 1, so the first added reference returns 2.
    EXPECT_EQ((kvabitest::AppelSlot<int>(pi, 0)), 2);
    kvabitest::AppelSlot<void, int>(pi, 2, 5);
    EXPECT_EQ(cible.n, 5);
    EXPECT_EQ((kvabitest::AppelSlot<int>(pi, 1)), 1);
    // The count reaches 0 and the delegate deletes itself; neither p nor pi may be used after
    // this.
    EXPECT_EQ((kvabitest::AppelSlot<int>(pi, 1)), 0);
}

// The saved form: id;token;permissions;page; a part missing keeps its field,
// a text without any separator is no record.
TEST(FaceBookConnexionTest, SavedFormRoundTrip) {
    CFaceBookConnexionGenerique a;
    a.SetClientID(L"app");
    a.SetClientSecret(L"secret");
    a.SetAccessToken(CXYString<wchar_t>(L"TOK"));
    CTString s;
    EXPECT_TRUE(a.vbSerialise(s));
    // Empty permissions and an empty page still leave their separators, so the parts keep their
    // positions when read back. The secret is not written.
    EXPECT_STREQ(s.pszGet(), L"app;TOK;;");
    CFaceBookConnexionGenerique b;
    EXPECT_TRUE(b.vbDeserialise(CTString(L"x;T2;email,public_profile;9")));
    EXPECT_STREQ(b.sGetClientID().pszGet(), L"x");
    EXPECT_EQ(sLarge(b.sGetAccessToken()), L"T2");
    EXPECT_EQ(sLarge(b.sGetPermissions()), L"email,public_profile");
    EXPECT_EQ(sLarge(b.sGetPageID()), L"9");
    // Two parts replace the identifier and the token; the permissions stay those of the record
    // read before, because no third part is there to replace them.
    EXPECT_TRUE(b.vbDeserialise(CTString(L"y;T3")));
    EXPECT_EQ(sLarge(b.sGetAccessToken()), L"T3");
    EXPECT_EQ(sLarge(b.sGetPermissions()), L"email,public_profile");
    EXPECT_FALSE(b.vbDeserialise(CTString(L"sans separateur")));
    // The refused text changed nothing: the identifier is still the one of the last accepted
    // record.
    EXPECT_STREQ(b.sGetClientID().pszGet(), L"y");
    // The clone carries the token, not the secret's absence from the form.
    std::unique_ptr<CConnexionOAuthBase> c(a.vpclClone());
    auto* pc = dynamic_cast<CFaceBookConnexionGenerique*>(c.get());
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(sLarge(pc->sGetAccessToken()), L"TOK");
    // Clears the client identifier together with the token, so the connection must be given its
    // identifier again before another log-in.
    a.vRAZOAuthData();
    EXPECT_TRUE(a.sGetAccessToken().bEstVide());
    EXPECT_EQ(a.sGetClientID().nTaille(), 0);
}

// The login address: every value percent-encoded, the commas between the
// permissions kept; no hint nor scope when empty.
TEST_F(FaceBookTest, LoginAddress) {
    CFaceBookConnexionGenerique cl;
    cl.SetClientID(L"id&1");
    // The identification refers to cl by address and reads it again at each call, so the e-mail
    // and the permissions set on cl below show in the next address. cl must outlive it.
    auto* pi = new CInterfFBCnx(&cl, IInterfGGLCnx::eMODE_TOKEN);
    EXPECT_EQ(sLarge(pi->sGetURLLogin()), sDepuisUTF8(m_serveur.sAdresse("/")) + L"dialog/oauth?client_id=id%261&display=popup");
    cl.SetEmail(L"a+b@x.org");
    CKLANYArray t(0, 4);
    CAny a, b;
    a.SetPSTRX(L"email");
    b.SetPSTRX(L"user posts&x");
    t.bAjoute(a);
    t.bAjoute(b);
    cl._CalculePermissionsEtPageID(&t);
    // The encoding is done value by value: "+" gives %2B, "@" gives %40, a space %20 and "&" %26.
    // Encoding the whole scope at once would also have turned the separating comma into an escape.
    EXPECT_EQ(sLarge(pi->sGetURLLogin()), sDepuisUTF8(m_serveur.sAdresse("/")) +
                                             L"dialog/oauth?client_id=id%261&display=popup&login_hint=a%2Bb%40x.org"
                                             L"&scope=email,user%20posts%26x");
    EXPECT_TRUE(pi->sGetURLRedirection().bEstVide());
    EXPECT_FALSE(pi->bGetParNavigateur());
    pi->vRelease();
}

// The two visitors over the answers they read.
TEST_F(FaceBookTest, Visitors) {
    struct Cas {
        const char* pszJSON;
        const wchar_t* pszErreur;
        const wchar_t* pszToken;
        int nDuree;
    } cas[] = {
        {R"({"access_token":"A","expires_in":60,"refresh_token":"R","id_token":"I"})", L"", L"A", 60},
        {R"({"error":{"message":"Bad code","type":"OAuthException"}})", L"Bad code", L"", 0},
        {R"({"ERROR":"x","Access_Token":"B","expires_in":"12"})", L"x", L"B", 0},
        {R"([{"access_token":"C"},{"access_token":7}])", L"", L"C", 0},
    };
    // The third row shows member names matched without regard to case, an error given as a plain
    // text, and a duration given as the text "12" ignored, hence 0. The last row starts from an
    // array: the first token is kept and the number 7 is not taken as one.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszJSON);
        _CXErrorModule60 e;
        IElementJSON* pi = CComposanteGGL::s_piGetJSON(c.pszJSON, &e);
        ASSERT_NE(pi, nullptr);
        // A new visitor for each case, since what it collects stays in its fields from one walk to
        // the next.
        CVisiteurJSONGetToken v;
        pi->veParcourt(v);
        // The JSON tree is released before the results are read, so the visitor has to hold its
        // own copies of the texts.
        pi->vRelease();
        EXPECT_EQ(sLarge(v.m_sErreur), c.pszErreur);
        EXPECT_EQ(sLarge(v.m_sAccessToken), c.pszToken);
        EXPECT_EQ(v.m_nExpiresIn, c.nDuree);
    }
    const char* pszUtilisateur = R"({"Location":{"email":"loin"},"emails":"non","email":"oui","x":{"email":"apres"}})";
    _CXErrorModule60 e;
    IElementJSON* pi = CComposanteGGL::s_piGetJSON(pszUtilisateur, &e);
    ASSERT_NE(pi, nullptr);
    // The search is for a member of the outermost object with exactly this name: the "email"
    // inside "Location" is skipped, "emails" is not a match, and the one inside "x" does not
    // replace the value found.
    CRecupInfoUtilisateurJSON v(CXYString<wchar_t>(L"email"));
    pi->veParcourt(v);
    EXPECT_EQ(sLarge(v.m_sValeur), L"oui");
    // Unlike the token visitor, this one respects case: "Email" finds nothing where "email" found
    // "oui".
    CRecupInfoUtilisateurJSON w(CXYString<wchar_t>(L"Email"));
    pi->veParcourt(w);
    EXPECT_TRUE(w.m_sValeur.bEstVide());
    pi->vRelease();
}

// Opening synchronously in the web-server runtime: the dialog, the code
// exchange, the session connected; information reads and closing.
TEST_F(FaceBookTest, SynchronousOpeningAndUserInformation) {
    CFacebookSession* pcl = pclSession();
    ASSERT_NE(pcl, nullptr);
    _CXErrorModule60 e;
    // 2 and not -1: the session already has its connection, but no token yet.
    EXPECT_EQ(pcl->FBEtatSession(&m_ctx, &e), 2);
    // Without a procedure the opening is synchronous, so the token can be checked as soon as the
    // call returns.
    EXPECT_TRUE(pcl->vbOuvreSession(&m_vm, &e, nullptr)) << e.nGetUserErrorCode();
    EXPECT_FALSE(e.bEstErreur());
    // The text traces the whole road: the dialog made code "Capp1" from client "app1", and the
    // token address put "AT-" before it.
    EXPECT_EQ(sToken(pcl), L"AT-Capp1");
    const auto dialogue = m_graphe.Requetes("/dialog/oauth");
    ASSERT_EQ(dialogue.size(), 1u);
    // No permissions were set by the test, so these two are what a new session asks for by itself.
    EXPECT_EQ(Requete(dialogue[0].sCible)["scope"], "email,public_profile");
    const auto token = m_graphe.Requetes("/oauth/access_token");
    ASSERT_EQ(token.size(), 1u);
    auto m = Requete(token[0].sCible);
    // The "&" has survived, so the secret was percent-encoded in the query.
    EXPECT_EQ(m["client_secret"], "s3cr&t");
    EXPECT_EQ(m["code"], "Capp1");
    // The web-server runtime sends the redirect address unchanged.
    EXPECT_EQ(m["redirect_uri"], m_serveur.sAdresse("/retour"));
    EXPECT_EQ(pcl->FBEtatSession(&m_ctx, &e), 1);
    // Opening again with a token held calls nothing.
    EXPECT_TRUE(pcl->vbOuvreSession(&m_vm, &e, nullptr));
    EXPECT_EQ(m_graphe.Requetes("/dialog/oauth").size(), 1u);

    CXYString<wchar_t> s;
    EXPECT_TRUE(pcl->vbGetEmail(s, &m_vm, &e));
    EXPECT_EQ(sLarge(s), L"ann@example.com");
    EXPECT_TRUE(pcl->vbGetNom(s, &m_vm, &e));
    EXPECT_EQ(sLarge(s), L"Ann Lee");
    // The last request on "/me" is the one for the name; it carries the token of the opening.
    EXPECT_EQ(STGraphe::sBearer(m_graphe.Requetes("/me").back()), "AT-Capp1");
    CXYString<wchar_t> sTexte;
    // The same error object serves the following checks, so it is emptied first.
    e.RAZ();
    // The text goes out as the list of fields, and the answer does hold both members. None of them
    // is called "email,name", though, so the result is an empty text without an error.
    const CAny deux = pcl->FBRecupereInformationUtilisateur(&m_ctx, &e, CXYString<wchar_t>(L"email,name"));
    deux.__nFillString(sTexte, nullptr);
    EXPECT_TRUE(sTexte.bEstVide());
    EXPECT_FALSE(e.bEstErreur());
    // The capital shows that "picture" is recognised without regard to case and leads to binary
    // data instead of a JSON member.
    const CAny image = pcl->FBRecupereInformationUtilisateur(&m_ctx, &e, CXYString<wchar_t>(L"Picture"));
    EXPECT_EQ(image.nGetTypeCode(), ANYTYPE_KLBIN);
    TAILLEANY n = 0;
    image.nGetDataSize(&n);
    // All 10 bytes arrive, the zero among them, so the picture was not handled as a text on the
    // way.
    EXPECT_EQ(n, 10u) << (e.pszGetUserMessage() ? sVersUTF8(e.pszGetUserMessage()) : "");
    // An unreadable answer to an information request gives an empty text and no error, unlike the
    // token address, where it is an error.
    const CAny nonJSON = pcl->FBRecupereInformationUtilisateur(&m_ctx, &e, CXYString<wchar_t>(L"bad"));
    sTexte = CXYString<wchar_t>();
    nonJSON.__nFillString(sTexte, nullptr);
    EXPECT_TRUE(sTexte.bEstVide());
    EXPECT_FALSE(e.bEstErreur());

    pcl->vFermeSession(&m_vm, &e);
    EXPECT_TRUE(sToken(pcl).empty());
    // Closing drops the token but keeps the connection, so the state goes back to 2 and not to -1.
    EXPECT_EQ(pcl->FBEtatSession(&m_ctx, &e), 2);
    // Not connected: 600056, an empty text.
    EXPECT_FALSE(pcl->vbGetEmail(s, &m_vm, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), 600056u);
    pcl->vRelease();
}

// The provider's refusals: a dialog error, a 400 with an error message from
// the token address, a non-JSON token answer.
TEST_F(FaceBookTest, RefusedOpenings) {
    {
        m_graphe.sRefus = "access_denied";
        CFacebookSession* pcl = pclSession();
        _CXErrorModule60 e;
        EXPECT_FALSE(pcl->vbOuvreSession(&m_vm, &e, nullptr));
        EXPECT_EQ(e.nGetUserErrorCode(), 600001u);
        // The refusal ends the opening at the dialog: without a code there is nothing to exchange.
        EXPECT_TRUE(m_graphe.Requetes("/oauth/access_token").empty());
        pcl->vRelease();
        m_graphe.sRefus.clear();
    }
    {
        // The connection's own view: false, the message as last error, the
        // error object untouched.
        m_graphe.bTokenEnErreur = true;
        CFaceBookConnexionGenerique cl;
        cl.SetClientID(L"app1");
        cl.SetClientSecret(L"TOPSECRET");
        auto* pi = new CInterfFBCnx(&cl, IInterfGGLCnx::eMODE_TOKEN);
        _CXErrorModule60 e;
        // Called directly, without a dialog: the redirect address and the code can be arbitrary,
        // because the token address is set to refuse them.
        EXPECT_FALSE(pi->bRecupToken(CXYString<wchar_t>(L"http://x/retour"), CXYString<wchar_t>(L"c"), &e));
        EXPECT_FALSE(e.bEstErreur());
        EXPECT_STREQ(cl.sGetLastError().pszGet(), L"Invalid verification code format.");
        pi->vRelease();
        // Through the session: 600001 with the provider's message, no secret.
        CFacebookSession* pcl = pclSession(L"app1", L"TOPSECRET");
        EXPECT_FALSE(pcl->vbOuvreSession(&m_vm, &e, nullptr));
        EXPECT_EQ(e.nGetUserErrorCode(), 600001u);
        const std::wstring sMessage = e.pszGetUserMessage() ? e.pszGetUserMessage() : L"";
        EXPECT_NE(sMessage.find(L"Invalid verification code format."), std::wstring::npos) << sMessage;
        // Both texts are examined, as a request address quoted in either would expose the secret.
        // Either pointer may be null, hence the test before use.
        for (const wchar_t* psz : {e.pszGetUserMessage(), e.pszGetDebugMessage()})
            if (psz) EXPECT_EQ(std::wstring(psz).find(L"TOPSECRET"), std::wstring::npos);
        pcl->vRelease();
        m_graphe.bTokenEnErreur = false;
    }
    // Two answers with status 200 that hold no token, to keep an unreadable answer apart from a
    // readable one without the expected member.
    for (const char* pszCorps : {"pas du JSON", "{}"}) {
        SCOPED_TRACE(pszCorps);
        m_graphe.sCorpsToken = pszCorps;
        CFacebookSession* pcl = pclSession();
        _CXErrorModule60 e;
        EXPECT_FALSE(pcl->vbOuvreSession(&m_vm, &e, nullptr));
        // Not JSON: 600003; JSON without a token: the opening failed.
        EXPECT_EQ(e.nGetUserErrorCode(), pszCorps[0] == '{' ? 600001u : 600003u);
        EXPECT_TRUE(sToken(pcl).empty());
        pcl->vRelease();
    }
    m_graphe.sCorpsToken.clear();
}

// The redirect address gets a final "/" outside the web-server runtime.
TEST_F(FaceBookTest, RedirectAddressSlash) {
    CFaceBookConnexionGenerique cl;
    cl.SetClientID(L"a");
    auto* pi = new CInterfFBCnx(&cl, IInterfGGLCnx::eMODE_TOKEN);
    _CXErrorModule60 e;
    // The product is changed for the first call and put back for the second, so the two recorded
    // requests differ by the runtime alone; r[0] and r[1] follow that order.
    SetProduit(1);
    EXPECT_TRUE(pi->bRecupToken(CXYString<wchar_t>(L"http://h/retour"), CXYString<wchar_t>(L"k"), &e));
    SetProduit(30);
    EXPECT_TRUE(pi->bRecupToken(CXYString<wchar_t>(L"http://h/retour"), CXYString<wchar_t>(L"k"), &e));
    const auto r = m_graphe.Requetes("/oauth/access_token");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(Requete(r[0].sCible)["redirect_uri"], "http://h/retour/");
    EXPECT_EQ(Requete(r[1].sCible)["redirect_uri"], "http://h/retour");
    // Mode 1 keeps the code as the token, no exchange.
    pi->vSetMode(IInterfGGLCnx::eMODE_CODE);
    // The whole first line of the browser's HTTP request is passed; the code is taken out of its
    // query, which gives "K2".
    EXPECT_TRUE(pi->bProcessRedirectionHTTP(CXYString<wchar_t>(L"GET /retour?code=K2&state=s HTTP/1.1"),
                                            CXYString<wchar_t>(L""), &e));
    EXPECT_EQ(sLarge(cl.sGetAccessToken()), L"K2");
    // Still the two requests made above: this mode did not contact the token address.
    EXPECT_EQ(m_graphe.Requetes("/oauth/access_token").size(), 2u);
    pi->vRelease();
}

// The long-lived exchange and the page tokens.
TEST_F(FaceBookTest, LongLivedAndPageTokens) {
    CFaceBookConnexionGenerique cl;
    cl.SetClientID(L"app");
    cl.SetClientSecret(L"sec");
    cl.SetAccessToken(CXYString<wchar_t>(L"U1"));
    _CXErrorModule60 e;
    EXPECT_TRUE(cl._bGetLongTermToken(&e));
    EXPECT_EQ(sLarge(cl.sGetAccessToken()), L"LONG-U1");
    // An answer with an error and no token: the call fails, and the token already held must
    // survive, because it may still be valid.
    m_graphe.sCorpsToken = R"({"error":{"message":"x"}})";
    EXPECT_FALSE(cl._bGetLongTermToken(&e));
    EXPECT_EQ(sLarge(cl.sGetAccessToken()), L"LONG-U1");
    m_graphe.sCorpsToken.clear();

    // A page the user administers: its token replaces the user's.
    CKLANYArray t(0, 4);
    CAny p;
    p.SetPSTRX(L"__KV_FB_PAGE_ID__42");
    t.bAjoute(p);
    cl._CalculePermissionsEtPageID(&t);
    // The token in use at this moment asks for the list; the answer's second entry matches 42 and
    // its token takes over.
    EXPECT_TRUE(cl._bGetPageToken(&m_vm, &e));
    EXPECT_EQ(sLarge(cl.sGetAccessToken()), L"PAGE-42");
    EXPECT_EQ(STGraphe::sBearer(m_graphe.Requetes("/me/accounts").back()), "LONG-U1");
    // No page of that identifier: the token stays, success.
    cl.SetAccessToken(CXYString<wchar_t>(L"U2"));
    // "4" is the beginning of "42" and is not in the list, so this also shows that identifiers are
    // compared whole and not by their first characters.
    p.SetPSTRX(L"__KV_FB_PAGE_ID__4");
    CKLANYArray u(0, 4);
    u.bAjoute(p);
    cl._CalculePermissionsEtPageID(&u);
    EXPECT_TRUE(cl._bGetPageToken(&m_vm, &e));
    EXPECT_EQ(sLarge(cl.sGetAccessToken()), L"U2");
    // Answers without a list of pages, or not JSON: false, the token kept.
    for (const char* psz : {R"({"paging":{},"data":[]})", R"({"data":{}})", "[]", "", "nope"}) {
        SCOPED_TRACE(psz);
        m_graphe.sCorpsComptes = psz;
        _CXErrorModule60 f;
        EXPECT_FALSE(cl._bGetPageToken(&m_vm, &f));
        EXPECT_EQ(sLarge(cl.sGetAccessToken()), L"U2");
    }
    // Without a token the Graph refuses: 600005.
    cl.SetAccessToken(CXYString<wchar_t>());
    _CXErrorModule60 g;
    EXPECT_FALSE(cl._bGetPageToken(&m_vm, &g));
    EXPECT_EQ(g.nGetUserErrorCode(), 600005u);
}

// A session with a page identifier opened in the web-server runtime holds
// the page's token.
TEST_F(FaceBookTest, SessionWithPageHoldsPageToken) {
    CFacebookSession* pcl = pclSession();
    // Set before the opening, because the page token is fetched while the session opens.
    pcl->SetPageID(L"42");
    _CXErrorModule60 e;
    EXPECT_TRUE(pcl->vbOuvreSession(&m_vm, &e, nullptr)) << e.nGetUserErrorCode();
    EXPECT_EQ(sToken(pcl), L"PAGE-42");
    // The list of pages was asked for with the user's token as first received, without a "LONG-"
    // in front: this opening did not exchange it for a long-lived one.
    EXPECT_EQ(STGraphe::sBearer(m_graphe.Requetes("/me/accounts").back()), "AT-Capp1");
    pcl->SetPageID(nullptr);
    EXPECT_TRUE(pcl->sGetPageID().bEstVide());
    pcl->vRelease();
}

// Asynchronous opening: the procedure called once with success and the
// session; already holding a token, at once and without a dialog.
TEST_F(FaceBookTest, AsynchronousOpening) {
    CFacebookSession* pcl = pclSession();
    CProcedureEssai proc(&m_vm);
    _CXErrorModule60 e;
    EXPECT_TRUE(pcl->vbOuvreSession(&m_vm, &e, &proc));
    // The web-server page context finishes the dialog within the call, so the procedure has
    // already run when the opening returns, and no waiting is needed.
    EXPECT_EQ(proc.nAppels, 1);
    EXPECT_EQ(proc.nParametres, 2);
    EXPECT_TRUE(proc.bSucces);
    EXPECT_TRUE(proc.bSession);
    EXPECT_EQ(sToken(pcl), L"AT-Capp1");
    // Back to 1: the reference taken on the procedure for the opening has been given back.
    EXPECT_EQ(proc.nCompte, 1);
    // The pending opening held the session too; a count still above 1 here would mean that its
    // holder had not been destroyed.
    EXPECT_EQ(pcl->nGetRefCount(), 1);
    EXPECT_EQ(m_graphe.Requetes("/dialog/oauth").size(), 1u);
    // The second call finds a token: the procedure is called again, but the number of dialogs
    // stays at 1.
    EXPECT_TRUE(pcl->vbOuvreSession(&m_vm, &e, &proc));
    EXPECT_EQ(proc.nAppels, 2);
    EXPECT_TRUE(proc.bSucces);
    EXPECT_EQ(m_graphe.Requetes("/dialog/oauth").size(), 1u);
    pcl->vRelease();

    // The asynchronous road asks no page token and no long-lived token.
    CFacebookSession* pclPage = pclSession(L"app3");
    pclPage->SetPageID(L"42");
    CProcedureEssai procPage(&m_vm);
    // Counted beforehand and compared afterwards, so the check does not depend on what earlier
    // parts of the test requested.
    const size_t nComptes = m_graphe.Requetes("/me/accounts").size();
    EXPECT_TRUE(pclPage->vbOuvreSession(&m_vm, &e, &procPage));
    EXPECT_TRUE(procPage.bSucces);
    EXPECT_EQ(sToken(pclPage), L"AT-Capp3");
    EXPECT_EQ(m_graphe.Requetes("/me/accounts").size(), nComptes);
    pclPage->vRelease();

    // A refusal reaches the procedure as failure.
    m_graphe.sRefus = "access_denied";
    CFacebookSession* pcl2 = pclSession(L"app2");
    CProcedureEssai proc2(&m_vm);
    _CXErrorModule60 e2;
    // The returned value is not examined: in an asynchronous opening the outcome is what the
    // procedure receives.
    pcl2->vbOuvreSession(&m_vm, &e2, &proc2);
    EXPECT_EQ(proc2.nAppels, 1);
    EXPECT_FALSE(proc2.bSucces);
    // The reference on the procedure is given back after a failure as well.
    EXPECT_EQ(proc2.nCompte, 1);
    pcl2->vRelease();
}

// The runtime option 0x200 forbids opening.
TEST_F(FaceBookTest, OptionForbidsOpening) {
    // The options belong to the process, so the earlier value is kept and restored before the test
    // ends. The checks in between are EXPECTs, which do not leave the function, so the restoring
    // line is reached.
    const uint32_t nAvant = CInformationDLL::ms_dwOptions;
    CInformationDLL::ms_dwOptions |= kOPTION_FB_INTERDIT;
    CFacebookSession* pcl = pclSession();
    _CXErrorModule60 e;
    EXPECT_FALSE(pcl->vbOuvreSession(&m_vm, &e, nullptr));
    EXPECT_EQ(e.nGetUserErrorCode(), 600057u);
    CProcedureEssai proc(&m_vm);
    _CXErrorModule60 e2;
    EXPECT_FALSE(pcl->vbOuvreSession(&m_vm, &e2, &proc));
    EXPECT_EQ(e2.nGetUserErrorCode(), 600057u);
    // A forbidden opening is reported through the returned value and the error; the procedure is
    // not called.
    EXPECT_EQ(proc.nAppels, 0);
    CInformationDLL::ms_dwOptions = nAvant;
    EXPECT_TRUE(m_graphe.Requetes("/dialog/oauth").empty());
    pcl->vRelease();
}

// Free requests with each method; method 5 sends nothing (600005); a
// session not connected gives 600056.
TEST_F(FaceBookTest, FreeRequests) {
    CFacebookSession* pcl = pclSession();
    _CXErrorModule60 e;
    const CXYString<wchar_t> sAdresse(sDepuisUTF8(m_serveur.sAdresse("/libre")).c_str());
    // The method is left at its default, GET. The refusal comes from the session's own state,
    // before the address is contacted.
    EXPECT_TRUE(pcl->FBRequete(&m_ctx, &e, sAdresse).bEstVide());
    EXPECT_EQ(e.nGetUserErrorCode(), 600056u);
    e.RAZ();
    // An ASSERT, since the requests below mean nothing without a token.
    ASSERT_TRUE(pcl->vbOuvreSession(&m_vm, &e, nullptr));
    struct Cas {
        int nMethode;
        const char* pszMethode;
    } cas[] = {{1, "GET"}, {2, "POST"}, {3, "PUT"}, {4, "DELETE"}, {6, "PATCH"}};
    // The length 3 leaves out the zero that ends the literal.
    const CKLBIN clDonnees(reinterpret_cast<const unsigned char*>("abc"), 3);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszMethode);
        _CXErrorModule60 f;
        const CKLBIN r = pcl->FBRequete(&m_ctx, &f, sAdresse, c.nMethode, &clDonnees);
        // Built from the pointer and the size, as binary data has no terminating zero to rely on.
        const std::string s(reinterpret_cast<const char*>(r.pGetData()), static_cast<size_t>(r.nGetSize()));
        EXPECT_NE(s.find(std::string("\"methode\":\"") + c.pszMethode), std::string::npos) << s;
        // Checked for POST too, whose answer is 201: a status other than 200 is not an error by
        // itself.
        EXPECT_FALSE(f.bEstErreur()) << (f.pszGetUserMessage() ? sVersUTF8(f.pszGetUserMessage()) : "");
        const auto req = m_graphe.Requetes("/libre");
        ASSERT_FALSE(req.empty());
        EXPECT_EQ(STGraphe::sBearer(req.back()), "AT-Capp1");
    }
    const size_t n = m_graphe.Requetes("/libre").size();
    _CXErrorModule60 f;
    // 5 is the gap in the method codes, between DELETE (4) and PATCH (6). The number of requests
    // is compared to show that the refusal happens before sending.
    EXPECT_TRUE(pcl->FBRequete(&m_ctx, &f, sAdresse, 5).bEstVide());
    EXPECT_EQ(f.nGetUserErrorCode(), 600005u);
    EXPECT_EQ(m_graphe.Requetes("/libre").size(), n);
    pcl->vRelease();
}

// Reset and copy of the language objects; the page identifier is not copied.
TEST_F(FaceBookTest, ResetAndCopy) {
    CFacebookSession* a = pclSession(L"idA", L"secA");
    CFacebookSession* b = pclSession(L"idB", L"secB");
    // The e-mail and the token are put straight into the connection, so the copy can be checked
    // without a log-in.
    a->pclGetConnexion()->SetEmail(L"a@x");
    a->pclGetConnexion()->SetAccessToken(CXYString<wchar_t>(L"TA"));
    b->SetPageID(L"99");
    // Goes through the component interface, as the language does for two objects of the type;
    // context and error are null, which the copy accepts.
    b->vCopie(nullptr, nullptr, a->pGetIObjetComposante());
    EXPECT_STREQ(b->pclGetConnexion()->sGetClientID().pszGet(), L"idA");
    EXPECT_STREQ(b->pclGetConnexion()->sGetClientSecret().pszGet(), L"secA");
    EXPECT_STREQ(b->pclGetConnexion()->sGetEmail().pszGet(), L"a@x");
    EXPECT_EQ(sToken(b), L"TA");
    EXPECT_EQ(sLarge(b->sGetPageID()), L"99");
    IKLTableau* pi = b->GetPermission(nullptr, nullptr);
    ASSERT_NE(pi, nullptr);
    // The two default permissions. The array comes with a reference of its own, so it has to be
    // released after reading.
    EXPECT_EQ(pi->nGetNbElements(), 2);
    pi->dwRelease();
    b->RAZObjet(nullptr, nullptr);
    EXPECT_TRUE(sToken(b).empty());
    EXPECT_EQ(b->pclGetConnexion()->sGetClientID().nTaille(), 0);
    EXPECT_TRUE(b->sGetPageID().bEstVide());
    pi = b->GetPermission(nullptr, nullptr);
    // The reset empties the array but keeps it: the pointer is still usable and holds no element,
    // not even the two defaults.
    EXPECT_EQ(pi->nGetNbElements(), 0);
    pi->dwRelease();
    a->vRelease();
    b->vRelease();
}

// The identity service hands out sessions: IFacebookSession in its slot order.
TEST_F(FaceBookTest, IdentityServiceCreatesSessions) {
    auto* piAuth = new CGglAuth();
    _CXErrorModule60 e;
    IObjetComposante* pi = piAuth->vpiCreeFacebookSession(&m_vm, &e);
    ASSERT_NE(pi, nullptr);
    // The untyped pointer was made from an IFacebookSession pointer, so this is the one type it
    // may be cast back to directly.
    auto* piSession = static_cast<IFacebookSession*>(pi->vpGetInterfaceC());
    ASSERT_NE(piSession, nullptr);
    // The slots other modules call through, by index.
    using PFNVersion = int (*)(IFacebookSession*);
    // The object starts with the address of its table of functions, so two steps of reading lead
    // to the table. The functions are then called with the object as an ordinary first argument,
    // which relies on the platform's ABI passing it that way.
    void** ppTable = *reinterpret_cast<void***>(piSession);
    // The number is a slot position. Inserting or moving a virtual function in the interface would
    // shift those after it, and callers built against the old order would reach the wrong
    // function.
    EXPECT_EQ(reinterpret_cast<PFNVersion>(ppTable[7])(piSession), 2);
    using PFNSetID = bool (*)(IFacebookSession*, IVM*, const wchar_t*, const wchar_t*, CXError*);
    EXPECT_TRUE(reinterpret_cast<PFNSetID>(ppTable[8])(piSession, &m_vm, L"app9", L"s", &e));
    using PFNOuvre = bool (*)(IFacebookSession*, IVM*, CXError*, IAppelMethode*);
    EXPECT_TRUE(reinterpret_cast<PFNOuvre>(ppTable[13])(piSession, &m_vm, &e, nullptr)) << e.nGetUserErrorCode();
    using PFNInfo = bool (*)(IFacebookSession*, CXYString<wchar_t>&, IVM*, CXError*);
    CXYString<wchar_t> s;
    EXPECT_TRUE(reinterpret_cast<PFNInfo>(ppTable[11])(piSession, s, &m_vm, &e));
    EXPECT_EQ(sLarge(s), L"ann@example.com");
    EXPECT_TRUE(reinterpret_cast<PFNInfo>(ppTable[12])(piSession, s, &m_vm, &e));
    EXPECT_EQ(sLarge(s), L"Ann Lee");
    using PFNDirect = IObjetComposante* (*)(IFacebookSession*);
    // Returns the same component pointer without taking a reference: the count read just below
    // rises from 1 to 2 and not to 3.
    EXPECT_EQ(reinterpret_cast<PFNDirect>(ppTable[6])(piSession), pi);
    // 0 and 1 take and give back a reference of the one count.
    using PFNCompte = int (*)(IFacebookSession*);
    // vpGetObjetC gives the address of the whole object, which differs in meaning from the two
    // interface pointers, so it is cast to the class itself.
    auto* pclSession = static_cast<CFacebookSession*>(pi->vpGetObjetC());
    EXPECT_EQ(reinterpret_cast<PFNCompte>(ppTable[0])(piSession), 2);
    EXPECT_EQ(pclSession->nGetRefCount(), 2);
    EXPECT_EQ(reinterpret_cast<PFNCompte>(ppTable[1])(piSession), 1);
    // 9: the synchronous opening (a token held: true at once).
    using PFNOuvreAncien = bool (*)(IFacebookSession*, IVM*, CXError*);
    EXPECT_TRUE(reinterpret_cast<PFNOuvreAncien>(ppTable[9])(piSession, &m_vm, &e));
    using PFNFerme = void (*)(IFacebookSession*, IVM*, CXError*);
    reinterpret_cast<PFNFerme>(ppTable[10])(piSession, &m_vm, &e);
    // The connection remains after closing, so the state is 2.
    EXPECT_EQ(static_cast<CFacebookSession*>(pi->vpGetObjetC())->FBEtatSession(&m_ctx, &e), 2);
    pi->vRelease();
    piAuth->Release();
}

// Neither the application secret nor a token reaches an error text: a Graph
// that cannot be reached, a refused code, a refused page request.
TEST_F(FaceBookTest, NoSecretInErrors) {
    // Looks for both secrets in both texts of an error; a text that is null has nothing to
    // examine. Being a lambda with EXPECTs, it reports every leak it finds instead of stopping at
    // the first.
    auto Propre = [](const CXError& e) {
        for (const wchar_t* psz : {e.pszGetUserMessage(), e.pszGetDebugMessage()}) {
            if (!psz) continue;
            const std::wstring s(psz);
            EXPECT_EQ(s.find(L"TOPSECRET"), std::wstring::npos) << sVersUTF8(s);
            EXPECT_EQ(s.find(L"TOKSECRET"), std::wstring::npos) << sVersUTF8(s);
        }
    };
    CFaceBookConnexionGenerique cl;
    // The application secret and the token have different texts, so a failure shows which of the
    // two got out.
    cl.SetClientID(L"app");
    cl.SetClientSecret(L"TOPSECRET");
    cl.SetAccessToken(CXYString<wchar_t>(L"TOKSECRET"));
    // The page request refused (401, its body quoted): 600005.
    m_graphe.sCorpsComptes = "";
    {
        // A second connection that holds a secret but no token, which is what makes the page
        // request end in a 401.
        CFaceBookConnexionGenerique sans;
        sans.SetClientSecret(L"TOPSECRET");
        _CXErrorModule60 e;
        EXPECT_FALSE(sans._bGetPageToken(&m_vm, &e));
        EXPECT_EQ(e.nGetUserErrorCode(), 600005u);
        Propre(e);
    }
    m_graphe.bTokenEnErreur = true;
    {
        _CXErrorModule60 e;
        auto* pi = new CInterfFBCnx(&cl, IInterfGGLCnx::eMODE_TOKEN);
        // The token's text is passed as the code as well, so an error quoting the request's query
        // would reveal either one.
        EXPECT_FALSE(pi->bRecupToken(CXYString<wchar_t>(L"http://h/r"), CXYString<wchar_t>(L"TOKSECRET"), &e));
        pi->vRelease();
        Propre(e);
        // The provider's message is kept apart from the error object, so it is examined
        // separately.
        EXPECT_EQ(std::wstring(cl.sGetLastError().pszGet()).find(L"TOPSECRET"), std::wstring::npos);
    }
    m_graphe.bTokenEnErreur = false;
    // A Graph nobody answers: the client's error, without the address.
    const std::string sHotes = (m_sDossier / "ferme.ini").string();
    // Port 1 of the local machine, where no server is expected to listen, makes the connection
    // fail at once. The file and the variable need no cleaning here: TearDown deletes the folder
    // and reloads the addresses.
    std::ofstream(sHotes) << "[Adresses]\nFacebookGraph=http://127.0.0.1:1/\n";
    setenv("KVGGL_HOSTS", sHotes.c_str(), 1);
    GGL_RechargeAdresses();
    {
        _CXErrorModule60 e;
        EXPECT_FALSE(cl._bGetLongTermToken(&e));
        EXPECT_TRUE(e.bEstErreur());
        Propre(e);
        auto* pi = new CInterfFBCnx(&cl, IInterfGGLCnx::eMODE_TOKEN);
        _CXErrorModule60 f;
        EXPECT_FALSE(pi->bRecupToken(CXYString<wchar_t>(L"http://h/r"), CXYString<wchar_t>(L"c"), &f));
        EXPECT_TRUE(f.bEstErreur());
        Propre(f);
        pi->vRelease();
    }
    // None of the failed calls touched the token: a passing network failure does not log the user
    // out.
    EXPECT_EQ(sLarge(cl.sGetAccessToken()), L"TOKSECRET");
}

}  // namespace
