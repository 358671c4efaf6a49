// The identity functions' and types' stubs reached through the tables as
// the virtual machine reaches them: the token functions' multiple values,
// the objects handed back (never null where a token is promised), the type
// descriptions kept by the classes, and the properties of fbSession,
// OAuth2Paramètres and OpenIDIdentité.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IVM.h"
#include "base/abi/KLLClasse.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/facebook/FacebookSession.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/identity/AuthToken.h"
#include "connectors/identity/OAuth2Parametres.h"
#include "connectors/identity/OpenIDIdentite.h"
#include "connectors/lang/TablesGGL.h"
#include "connectors/testing/ServicesEssaiGGL.h"
#include "base/runtime/DLLExecution.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostTableauKL.h"

namespace stubs_identite {

// Drives the handlers registered in gstTablesGGL60 with hand-built argument arrays and checks what
// they hand back. The fixture finds a handler by function number, class name or property hash and
// calls it with m_vm as the machine; CVMStubs then decodes each value by its code into a plain
// STValeur that the tests compare. Results gather in resultats or multiple, and errors in the
// error object of m_cl. Both last for the whole test, so steps that depend on a clean state clear
// them first. Tests that replace CInformationDLL::ms_piLibShop put the former pointer back at
// their end, because it is static and outlives the fixture.
struct STValeur {
    int nCode = 0;
    std::wstring sTexte;
    std::string sOctets;
    int64_t n = 0;
    void* p = nullptr;
};

// Keeps what the stubs hand back, by call slot and through contexts.
class CVMStubs final : public IVM {
public:
    // Turns an untyped result into an STValeur. The whole code is kept in nCode, and its low byte
    // picks the C++ type behind pValeur; a code outside the cases leaves the other members at
    // their defaults.
    static STValeur Lit(const void* pValeur, int nCode) {
        STValeur v;
        v.nCode = nCode;
        // Object codes carry more than the kind: 0x1B006F & 0xFF gives 0x6F, so it is read as a
        // pointer, while the test can still compare the full code.
        switch (nCode & 0xFF) {
            case 0x01: case 0x08: v.n = *static_cast<const int*>(pValeur); break;
            case 0x1A: v.n = *static_cast<const int64_t*>(pValeur); break;
            case 0x10: case 0x79: case 0x82: v.sTexte = static_cast<const CXYString<wchar_t>*>(pValeur)->pszGet(); break;
            case 0x1C: {
                const CKLBIN& cl = *static_cast<const CKLBIN*>(pValeur);
                // A buffer without data may give a null pointer, so "" stands in and assign
                // receives a valid address with the size.
                v.sOctets.assign(reinterpret_cast<const char*>(cl.pGetData() ? cl.pGetData() : reinterpret_cast<const unsigned char*>("")),
                                 static_cast<size_t>(cl.nGetSize()));
                break;
            }
            // The pointer is copied without taking a reference. A test that receives an object or
            // array here must release it itself, once.
            case 0x6F: case 0x70: v.p = *static_cast<void* const*>(pValeur); break;
            default: break;
        }
        return v;
    }
    int nStockeResultat(uint32_t, const void* pValeur, int nCode) override {
        resultats.push_back(Lit(pValeur, nCode));
        return 0;
    }
    // Property values join the same list as the slot results, which lets the fixture's Lit take
    // the last entry after calling a getter.
    int nRenvoieValeurPropriete(void*, const void* pValeur, int nCode) override {
        resultats.push_back(Lit(pValeur, nCode));
        return 0;
    }
    // Drops the values of the previous multiple result and sizes the list for the new one. The
    // address of the vector serves as the opaque handle that the stub passes back with each value.
    void* piNouveauMultiple(uint32_t, int n) override {
        multiple.assign(static_cast<size_t>(n), STValeur{});
        return &multiple;
    }
    int bSetValeurMultiple(void* p, int i, const void* pValeur, int nCode) override {
        // Refuses a foreign handle or an index outside 0 to size - 1. A value that the stub never
        // sets therefore keeps nCode 0 and fails the tests' code checks.
        if (p != &multiple || i < 0 || static_cast<size_t>(i) >= multiple.size()) return 0;
        multiple[static_cast<size_t>(i)] = Lit(pValeur, nCode);
        return 1;
    }
    IKLTableau* piNouveauTableau(int n) override { return kvhost::piCreeTableauKL(n); }
    std::vector<STValeur> resultats;
    std::vector<STValeur> multiple;
};

// Finds a function record by its number, not by its position in the table; null when the number is
// absent.
const STKLFonction* pstFonction(uint32_t n) {
    for (int i = 0; i < gstTablesGGL60.nNbFonction; ++i)
        if (gstTablesGGL60.pstFonctions[i].nElement == n) return &gstTablesGGL60.pstFonctions[i];
    return nullptr;
}
const STKLOClasse* pstClasse(const char* pszNom) {
    for (int i = 0; i < gstTablesGGL60.nNbClasse; ++i) {
        const STKLOClasse* p = gstTablesGGL60.ppstClasses[i];
        // A fragment of the type name is enough, so the tests can stop before an accented letter,
        // as in "GGL:OpenIDIdentit". The first class that contains the fragment wins, so it must
        // not also occur in an earlier entry.
        if (std::strstr(p->pszTypeRef, pszNom)) return p;
    }
    return nullptr;
}
// The records hold a hash of the name rather than its text, so the name asked for is hashed and
// compared; null when the class has no such property.
const STKLProprieteClasse* pstPropriete(const STKLOClasse* c, const char* pszNom) {
    for (uint32_t i = 0; i < c->nNbPropriete; ++i)
        if (c->pstProprietes[i].nHashNom == KLL_nHashNom(pszNom)) return &c->pstProprietes[i];
    return nullptr;
}
// Gives an untyped stub address from a class record its function type. The const must go first, as
// reinterpret_cast cannot remove it; F must match the stub's real signature, since nothing checks
// it.
template <typename F>
F pfnDe(const void* p) {
    return reinterpret_cast<F>(const_cast<void*>(p));
}

class StubsIdentite : public ::testing::Test {
protected:
    // Calls form k of a function as the machine would, with the addresses of the arguments in pp.
    // The -1 marks a missing function, form or handler, which keeps it apart from the 0 the tests
    // expect. EXPECT_NE does not stop the method, hence the explicit return.
    int Appelle(uint32_t nFonction, int k, void** pp) {
        const STKLFonction* f = pstFonction(nFonction);
        EXPECT_NE(f, nullptr);
        if (!f || k >= f->nNbSyntaxe || !f->pstSyntaxes[k].pfnHandler) return -1;
        STKLAppel appel{};
        appel.piVM = &m_vm;
        appel.nSlotResultat = 3;
        // The component must know the current call while the handler runs. The former context goes
        // back before returning, because appel lives on this stack frame and would otherwise leave
        // a dangling pointer in m_cl.
        STKLAppel* pAncien = m_cl.ChangeContexteAppel(&appel);
        const int n = f->pstSyntaxes[k].pfnHandler(&appel, &m_cl, pp);
        m_cl.ChangeContexteAppel(pAncien);
        return n;
    }
    // Reads a property through its getter; the value handed back.
    STValeur Lit(const STKLOClasse* c, void* pObjet, const char* pszNom) {
        const STKLProprieteClasse* p = pstPropriete(c, pszNom);
        EXPECT_NE(p, nullptr) << pszNom;
        // Clearing first ensures that back() is the value of this getter and not one left by an
        // earlier call. A test that still needs earlier results must read them before calling Lit.
        m_vm.resultats.clear();
        if (p) pfnDe<PFN_KLLGetterStub>(p->pfnGetter1)(pObjet, &m_ctx, m_cl.pclGetError());
        // A getter that hands nothing back gives a default STValeur with nCode 0, so checking the
        // code tells it apart from a real empty text.
        return m_vm.resultats.empty() ? STValeur{} : m_vm.resultats.back();
    }
    void Ecrit(const STKLOClasse* c, void* pObjet, const char* pszNom, void* pArgument) {
        const STKLProprieteClasse* p = pstPropriete(c, pszNom);
        ASSERT_NE(p, nullptr) << pszNom;
        // The stub gets the address of the value, whose type depends on the property: the address
        // of a wchar_t pointer for PAGEID, but a CXYString object for URLAUTH. A wrong type would
        // not be caught at compile time.
        unsigned char* pp[] = {static_cast<unsigned char*>(pArgument)};
        pfnDe<PFN_KLLSetterStub>(p->pfnSetter)(pObjet, pp, &m_ctx, m_cl.pclGetError());
    }
    // Getters and methods find the machine through the context, whereas the function handlers
    // called by Appelle find it in the call record; both lead to m_vm.
    void SetUp() override { m_ctx.m_piVM = &m_vm; }

    CVMStubs m_vm;
    CCtxInfo m_ctx;
    CComposanteGGL m_cl;
};

constexpr uint32_t kAUTH_IDENTIFIE = 102, kOPENID_LIT_IDENTITE = 105, kAUTH_LOGIN = 106, kAUTH_RECUPERE_TOKEN = 107,
                   kAUTH_RENOUVELLE_TOKEN = 108, kAUTH_RECUPERE_IDENTITE = 109;

// AuthRecupereToken: three values (two buffers and the date and time of the
// call); AuthRenouvelleToken: two (the buffer and the date and time).
TEST_F(StubsIdentite, TokenFunctionsHandBackMultipleValues) {
    CKLBIN clToken;
    CXYString<wchar_t> s1(L"a"), s2(L"b");
    int n = 0;
    void* pp[] = {&clToken, &s1, &s2, &n};
    // The date is taken before the call and only its day part is compared later, since the time of
    // day moves on between the two readings.
    CDateTimeBase clAvant;
    clAvant.InitDateCourante();
    ASSERT_EQ(Appelle(kAUTH_RECUPERE_TOKEN, 0, pp), 0);
    ASSERT_EQ(m_vm.multiple.size(), 3u);
    EXPECT_EQ(m_vm.multiple[0].nCode, 0x1C);
    EXPECT_EQ(m_vm.multiple[1].nCode, 0x1C);
    EXPECT_EQ(m_vm.multiple[2].nCode, 0x1A);
    EXPECT_TRUE(m_vm.multiple[0].sOctets.empty());
    CDateTimeBase clDate;
    // Code 0x1A is decoded as a 64-bit integer, so its 8 bytes are copied back into a date object
    // to read the day.
    std::memcpy(&clDate, &m_vm.multiple[2].n, 8);
    EXPECT_EQ(clDate.m_dwDate, clAvant.m_dwDate);
    ASSERT_EQ(Appelle(kAUTH_RENOUVELLE_TOKEN, 0, pp), 0);
    ASSERT_EQ(m_vm.multiple.size(), 2u);
    EXPECT_EQ(m_vm.multiple[0].nCode, 0x1C);
    EXPECT_EQ(m_vm.multiple[1].nCode, 0x1A);
    // A slot without an address: argument 4 named, nothing built.
    m_vm.multiple.clear();
    // The handler still returns 0 here: the failure shows only in the error object. The list was
    // emptied beforehand, so finding it empty proves that no value was set during this call.
    void* ppTrou[] = {&clToken, &s1, &s2, nullptr};
    EXPECT_EQ(Appelle(kAUTH_RECUPERE_TOKEN, 0, ppTrou), 0);
    EXPECT_EQ(m_cl.pclGetError()->nGetUserErrorCode(), 600048u);
    EXPECT_TRUE(m_vm.multiple.empty());
}

// AuthIdentifie without an HTTP client: an AuthToken object all the same,
// not valid; OpenIDLitIdentite an empty identity; AuthRecupereIdentite null.
TEST_F(StubsIdentite, ObjectResults) {
    // The test owns the reference that comes with new and gives it back through vRelease at the
    // end, after the handlers have finished with the settings.
    auto* pclParametres = new COAuth2ParametresMOSA;
    void* pp[] = {pclParametres};
    ASSERT_EQ(Appelle(kAUTH_IDENTIFIE, 0, pp), 0);
    ASSERT_EQ(m_vm.resultats.size(), 1u);
    EXPECT_EQ(m_vm.resultats[0].nCode, 0x1B006F);
    auto* piToken = static_cast<IObjetComposante*>(m_vm.resultats[0].p);
    ASSERT_NE(piToken, nullptr);
    // The result is the component interface; vpGetObjetC gives the address of the object behind
    // it, which is also what the stubs expect as an argument.
    auto* pclToken = static_cast<CAuthTokenMOSA*>(piToken->vpGetObjetC());
    EXPECT_FALSE(pclToken->vbValide());
    EXPECT_TRUE(m_cl.pclGetError()->bEstErreur());
    m_cl.pclGetError()->RAZ();
    // The token as OpenIDLitIdentite's argument.
    void* ppToken[] = {pclToken};
    ASSERT_EQ(Appelle(kOPENID_LIT_IDENTITE, 0, ppToken), 0);
    ASSERT_EQ(m_vm.resultats.size(), 2u);
    EXPECT_EQ(m_vm.resultats[1].nCode, 0x1D006F);
    auto* piIdentite = static_cast<IObjetComposante*>(m_vm.resultats[1].p);
    ASSERT_NE(piIdentite, nullptr);
    EXPECT_FALSE(static_cast<COpenIDIdentiteMOSA*>(piIdentite->vpGetObjetC())->bValide());
    // These releases wait until the last use: pclToken points into the object held by piToken and
    // was still needed as the argument of the previous call.
    piIdentite->vRelease();
    piToken->vRelease();
    CKLBIN cl;
    int n = 0;
    CXYString<wchar_t> s;
    void* ppIdentite[] = {&cl, &n, &s};
    ASSERT_EQ(Appelle(kAUTH_RECUPERE_IDENTITE, 0, ppIdentite), 0);
    // The count matters as much as the pointer: a null object is still handed back as a third
    // result, and a default STValeur also has a null p.
    ASSERT_EQ(m_vm.resultats.size(), 3u);
    EXPECT_EQ(m_vm.resultats[2].p, nullptr);
    pclParametres->vRelease();
}

// AuthLogin: an empty buffer; the three-argument forms take version 2 only.
TEST_F(StubsIdentite, AuthLoginVersion) {
    CXYString<wchar_t> s1(L"x"), s2(L"y");
    int nVersion = 3;
    void* pp[] = {&s1, &nVersion, &s2};
    ASSERT_EQ(Appelle(kAUTH_LOGIN, 0, pp), 0);
    // Version 3 in the three-argument form raises a fatal error, yet the caller still receives
    // exactly one result, an empty buffer.
    EXPECT_EQ(m_cl.pclGetError()->eGetErrorLevel(), ERRORLEVEL_FATALE);
    ASSERT_EQ(m_vm.resultats.size(), 1u);
    EXPECT_EQ(m_vm.resultats[0].nCode, 0x1C);
    EXPECT_TRUE(m_vm.resultats[0].sOctets.empty());
    m_cl.pclGetError()->RAZ();
    void* pp4[] = {&s1, &nVersion, &s2, &s2};
    // The four-argument form takes the same version 3 without an error, so the restriction belongs
    // to form 0 alone.
    ASSERT_EQ(Appelle(kAUTH_LOGIN, 1, pp4), 0);
    EXPECT_FALSE(m_cl.pclGetError()->bEstErreur());
    // pp holds the address of nVersion, so changing the variable is enough to change the argument
    // of the next call.
    nVersion = 2;
    ASSERT_EQ(Appelle(kAUTH_LOGIN, 0, pp), 0);
    EXPECT_FALSE(m_cl.pclGetError()->bEstErreur());
}

// Each identity class keeps the type description the machine gives it.
TEST_F(StubsIdentite, TypeDescriptionsKeptByTheClasses) {
    struct Cas {
        const char* pszType;
        ITypeDescription** ppi;
    } cas[] = {{"GGL:fbSession", &CFacebookSession::ms_piType},
               {"GGL:OAuth2Param", &COAuth2ParametresMOSA::ms_piType},
               {"GGL:AuthToken", &CAuthTokenMOSA::ms_piType},
               {"GGL:OpenIDParam", &COpenIDParametresMOSA::ms_piType},
               {"GGL:OpenIDIdentit", &COpenIDIdentiteMOSA::ms_piType}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszType);
        const STKLOClasse* pst = pstClasse(c.pszType);
        ASSERT_NE(pst, nullptr);
        // Any distinct address will do, as only pointer values are compared here. Each static is
        // set back to null after its check, because m_vm is destroyed with the fixture.
        auto* piType = reinterpret_cast<ITypeDescription*>(&m_vm);
        EXPECT_EQ(pfnDe<PFN_KLLTypeStub>(pst->pfnTypeDescr)(piType), c.ppi);
        EXPECT_EQ(*c.ppi, piType);
        *c.ppi = nullptr;
    }
}

// fbSession through its class record: constructor, properties, a method,
// copy and reset.
TEST_F(StubsIdentite, FacebookSessionThroughTheTables) {
    const STKLOClasse* c = pstClasse("GGL:fbSession");
    ASSERT_NE(c, nullptr);
    // Constructor handlers sit in a syntax record under a common function type, hence
    // KLL_pfnDepuisSyntaxe here and pfnDe for the untyped addresses of the class record.
    auto pfnCree = KLL_pfnDepuisSyntaxe<PFN_KLLConstructeurStub>(c->pstConstructeurs[0].pfnHandler);
    IObjetComposante* pi = pfnCree(nullptr, &m_ctx, m_cl.pclGetError());
    ASSERT_NE(pi, nullptr);
    // Property, method, copy and reset stubs take this object address and not the interface
    // pointer pi, which is kept for the release.
    void* pObjet = pi->vpGetObjetC();
    // A new session's PageID reads "".
    EXPECT_EQ(Lit(c, pObjet, "PAGEID").sTexte, L"");
    const wchar_t* psz = L"42";
    Ecrit(c, pObjet, "PAGEID", &psz);
    EXPECT_EQ(Lit(c, pObjet, "PAGEID").sTexte, L"42");
    const wchar_t* pszVide = L"";
    Ecrit(c, pObjet, "PAGEID", &pszVide);
    EXPECT_EQ(Lit(c, pObjet, "PAGEID").sTexte, L"");
    const wchar_t* pszID = L"app-7";
    Ecrit(c, pObjet, "APPID", &pszID);
    EXPECT_EQ(Lit(c, pObjet, "APPID").sTexte, L"app-7");
    const wchar_t* pszEmail = L"a@b.c";
    Ecrit(c, pObjet, "EMAIL", &pszEmail);
    EXPECT_EQ(Lit(c, pObjet, "EMAIL").sTexte, L"a@b.c");
    const STValeur v = Lit(c, pObjet, "PERMISSION");
    EXPECT_EQ(v.nCode, 0x70);
    ASSERT_NE(v.p, nullptr);
    EXPECT_EQ(static_cast<IKLTableau*>(v.p)->nGetNbElements(), 0);
    // The getter hands the array over with a reference, so the test must release it.
    static_cast<IKLTableau*>(v.p)->dwRelease();

    // FBEtatSession in its method form: not connected.
    const STKLFonction* f = pstFonction(101);
    ASSERT_NE(f, nullptr);
    // The 0x100 bit marks the method form. It is checked before the cast because a method stub
    // takes object, arguments, context and error, unlike the handlers that Appelle calls.
    ASSERT_TRUE(f->pstSyntaxes[0].nSyntaxe & 0x100);
    m_vm.resultats.clear();
    KLL_pfnDepuisSyntaxe<PFN_KLLMethodeStub>(f->pstSyntaxes[0].pfnHandler)(pObjet, nullptr, &m_ctx, m_cl.pclGetError());
    ASSERT_EQ(m_vm.resultats.size(), 1u);
    EXPECT_EQ(m_vm.resultats[0].n, 2);

    // A copy keeps the target's page; the reset empties the identifier.
    IObjetComposante* pi2 = pfnCree(nullptr, &m_ctx, m_cl.pclGetError());
    void* pObjet2 = pi2->vpGetObjetC();
    const wchar_t* psz9 = L"9";
    Ecrit(c, pObjet2, "PAGEID", &psz9);
    // The target comes first and the source second. The source has APPID "app-7" and an empty
    // page, the target has page "9"; afterwards the target reads "app-7" and still "9".
    pfnDe<PFN_KLLCopieStub>(c->pfnConstruction)(pObjet2, pObjet, &m_ctx, m_cl.pclGetError());
    EXPECT_EQ(Lit(c, pObjet2, "APPID").sTexte, L"app-7");
    EXPECT_EQ(Lit(c, pObjet2, "PAGEID").sTexte, L"9");
    pfnDe<PFN_KLLRAZStub>(c->pfnRAZ)(pObjet2, &m_ctx, m_cl.pclGetError());
    EXPECT_EQ(Lit(c, pObjet2, "APPID").sTexte, L"");
    pi2->vRelease();
    pi->vRelease();
    // Without a machine no session can hold its permissions: no object.
    CCtxInfo ctxVide;
    EXPECT_EQ(pfnCree(nullptr, &ctxVide, m_cl.pclGetError()), nullptr);
}

// gglConnexion through its class record: the type description, the
// constructor, the properties (the password and application name read
// empty whatever is written; the refresh tokens in their text, read and
// forced), GglConnecte and GglDeconnecte in their method forms, copy and reset.
TEST_F(StubsIdentite, GoogleConnectionThroughTheTables) {
    // The refresh-token text is read by the XML module's JSON reader.
    std::string sErreur;
    ASSERT_TRUE(kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) << sErreur;
    // The load is asserted before the shop pointer is replaced, so a failed load leaves the static
    // untouched.
    ILibShop* piAvant = CInformationDLL::ms_piLibShop;
    CInformationDLL::ms_piLibShop = kvhost::Boutique();
    const STKLOClasse* c = pstClasse("GGL:gglConnexion");
    ASSERT_NE(c, nullptr);
    auto* piType = reinterpret_cast<ITypeDescription*>(&m_vm);
    EXPECT_EQ(pfnDe<PFN_KLLTypeStub>(c->pfnTypeDescr)(piType), &CGoogleConnexion::ms_piType);
    EXPECT_EQ(CGoogleConnexion::ms_piType, piType);
    auto pfnCree = KLL_pfnDepuisSyntaxe<PFN_KLLConstructeurStub>(c->pstConstructeurs[0].pfnHandler);
    IObjetComposante* pi = pfnCree(nullptr, &m_ctx, m_cl.pclGetError());
    ASSERT_NE(pi, nullptr);
    void* pObjet = pi->vpGetObjetC();
    // Each row gives the text written and the text expected back; the last two rows write a value
    // and expect "".
    struct {
        const char* pszNom;
        const wchar_t* pszEcrit;
        const wchar_t* pszLu;
    } const cas[] = {{"EMAIL", L"a@b.c", L"a@b.c"},
                     {"CLIENTID", L"id-1", L"id-1"},
                     {"CLIENTSECRET", L"s3cr=t", L"s3cr=t"},
                     {"MOTDEPASSE", L"mdp", L""},
                     {"NOMAPPLICATION", L"app", L""}};
    for (const auto& k : cas) {
        const wchar_t* psz = k.pszEcrit;
        Ecrit(c, pObjet, k.pszNom, &psz);
        EXPECT_EQ(Lit(c, pObjet, k.pszNom).sTexte, k.pszLu) << k.pszNom;
    }
    // GglConnecte (function 2) on the connection: without a refresh token
    // it goes to the browser step, which the desktop runtime does not have
    // (nothing is sent): false with 600055.
    auto pfnMethode = [&](uint32_t nFonction, int k, unsigned char** pp) {
        const STKLFonction* f = pstFonction(nFonction);
        ASSERT_NE(f, nullptr);
        // An ASSERT inside the lambda leaves only the lambda, not the test, so the checks on
        // m_vm.resultats after the call must catch a method that did not run.
        ASSERT_TRUE(f->pstSyntaxes[k].nSyntaxe & 0x100);
        KLL_pfnDepuisSyntaxe<PFN_KLLMethodeStub>(f->pstSyntaxes[k].pfnHandler)(pObjet, pp, &m_ctx, m_cl.pclGetError());
    };
    m_vm.resultats.clear();
    CXError* pclErreur = m_cl.pclGetError();
    pfnMethode(2, 0, nullptr);
    ASSERT_EQ(m_vm.resultats.size(), 1u);
    EXPECT_EQ(m_vm.resultats[0].n, 0);
    EXPECT_EQ(pclErreur->nGetUserErrorCode(), 600055u);
    pclErreur->SetErrorLevel(ERRORLEVEL_AUCUNE);
    // The forced setter is the property's direct setter.
    CXYString<wchar_t> sJetons(L"{\"calendar\":\"R1\"}");
    // The direct setter is a separate entry from pfnSetter, so Ecrit cannot reach it and the stub
    // is called by hand.
    const STKLProprieteClasse* pstJetons = pstPropriete(c, "REFRESHTOKENS");
    ASSERT_NE(pstJetons, nullptr);
    ASSERT_NE(pstJetons->pfnSetterDirect, nullptr);
    unsigned char* ppJetons[] = {reinterpret_cast<unsigned char*>(&sJetons)};
    pfnDe<PFN_KLLSetterStub>(pstJetons->pfnSetterDirect)(pObjet, ppJetons, &m_ctx, m_cl.pclGetError());
    // Only "calendar" was written, but the getter lists every service it knows in its own order:
    // "calendar" keeps "R1" and the others read "".
    EXPECT_EQ(Lit(c, pObjet, "REFRESHTOKENS").sTexte,
              L"{\"none\":\"\",\"calendar\":\"R1\",\"contact\":\"\",\"documentlist\":\"\",\"staticmaps\":\"\","
              L"\"picasa\":\"\"}");
    // GglDeconnecte (function 96) with the mask 1 hands nothing back.
    auto* pcl = static_cast<CGoogleConnexion*>(pObjet);
    // Two tokens are filled so that the mask can be seen to select: with mask 1, token 1 is
    // emptied and token 2 keeps "B".
    pcl->stGetToken(1).m_sAccessToken = L"A";
    pcl->stGetToken(2).m_sAccessToken = L"B";
    int nMasque = 1;
    unsigned char* pp[] = {reinterpret_cast<unsigned char*>(&nMasque)};
    m_vm.resultats.clear();
    pfnMethode(96, 1, pp);
    EXPECT_TRUE(m_vm.resultats.empty());
    EXPECT_TRUE(pcl->stGetToken(1).m_sAccessToken.bEstVide());
    EXPECT_FALSE(pcl->stGetToken(2).m_sAccessToken.bEstVide());
    // Copy and reset.
    IObjetComposante* pi2 = pfnCree(nullptr, &m_ctx, m_cl.pclGetError());
    void* pObjet2 = pi2->vpGetObjetC();
    pfnDe<PFN_KLLCopieStub>(c->pfnConstruction)(pObjet2, pObjet, &m_ctx, m_cl.pclGetError());
    EXPECT_EQ(Lit(c, pObjet2, "CLIENTID").sTexte, L"id-1");
    // Token 2 survived the disconnection above, so its arrival in pObjet2 shows that the copy
    // covers access tokens as well as the properties.
    EXPECT_EQ(static_cast<CGoogleConnexion*>(pObjet2)->stGetToken(2).m_sAccessToken.pszGet(), std::wstring(L"B"));
    pfnDe<PFN_KLLRAZStub>(c->pfnRAZ)(pObjet2, &m_ctx, m_cl.pclGetError());
    EXPECT_EQ(Lit(c, pObjet2, "CLIENTID").sTexte, L"");
    EXPECT_TRUE(static_cast<CGoogleConnexion*>(pObjet2)->stGetToken(2).m_sAccessToken.bEstVide());
    pi2->vRelease();
    pi->vRelease();
    CGoogleConnexion::ms_piType = nullptr;
    // The shared JSON reader goes back before the XML module does.
    m_cl.bFinInitKLL();
    m_cl.TermKLL();
    CInformationDLL::ms_piLibShop = piAvant;
    kvhost::DechargeModuleBoutique(4);
}

// The settings forward to the inner object; Valide of an identity ignores
// what is written.
TEST_F(StubsIdentite, SettingsAndIdentityProperties) {
    const STKLOClasse* c = pstClasse("GGL:OAuth2Param");
    ASSERT_NE(c, nullptr);
    IObjetComposante* pi = KLL_pfnDepuisSyntaxe<PFN_KLLConstructeurStub>(c->pstConstructeurs[0].pfnHandler)(
        nullptr, &m_ctx, m_cl.pclGetError());
    ASSERT_NE(pi, nullptr);
    CXYString<wchar_t> s(L"https://auth.example/x");
    Ecrit(c, pi->vpGetObjetC(), "URLAUTH", &s);
    const STValeur v = Lit(c, pi->vpGetObjetC(), "URLAUTH");
    EXPECT_EQ(v.nCode, 0x82);
    EXPECT_EQ(v.sTexte, L"https://auth.example/x");
    // Reads the address from the inner settings object directly, which shows that the setter
    // forwarded it rather than the getter merely echoing a stored text.
    EXPECT_EQ(static_cast<COAuth2ParametresMOSA*>(pi->vpGetObjetC())->clGet().vczGetURLAuth().pszGet(),
              std::wstring(L"https://auth.example/x"));
    pi->vRelease();

    const STKLOClasse* d = pstClasse("GGL:OpenIDIdentit");
    ASSERT_NE(d, nullptr);
    IObjetComposante* piId = KLL_pfnDepuisSyntaxe<PFN_KLLConstructeurStub>(d->pstConstructeurs[0].pfnHandler)(
        nullptr, &m_ctx, m_cl.pclGetError());
    ASSERT_NE(piId, nullptr);
    // The initial value is read rather than assumed: the test requires only that writing 1 leaves
    // it unchanged.
    const int64_t nAvant = Lit(d, piId->vpGetObjetC(), "VALIDE").n;
    int nVrai = 1;
    Ecrit(d, piId->vpGetObjetC(), "VALIDE", &nVrai);
    EXPECT_EQ(Lit(d, piId->vpGetObjetC(), "VALIDE").n, nAvant);
    CXYString<wchar_t> sNom(L"Lee");
    Ecrit(d, piId->vpGetObjetC(), "NOM", &sNom);
    const STValeur vNom = Lit(d, piId->vpGetObjetC(), "NOM");
    EXPECT_EQ(vNom.nCode, 0x10);
    EXPECT_EQ(vNom.sTexte, L"Lee");
    piId->vRelease();
}

// A procedure that counts its calls.
class CProcedureComptee final : public IAppelMethode {
public:
    // The count starts at 1 for the test's own hold. Reaching 0 deletes nothing, as the object
    // lives on the stack; a final count of 1 shows that references taken and given back are equal
    // in number.
    int nAddRef() override { return ++nCompte; }
    int nRelease() override { return --nCompte; }
    int bValide() override { return 1; }
    IVM* piGetVMPourAppel(CXError*) override { return nullptr; }
    int bAppelle(int, CXError*) override { return ++nAppels, 1; }
    IVM* piGetVMOrigine() override { return nullptr; }
    int nGetTypeParametre(int) override { return 0; }
    int nCompte = 1;
    int nAppels = 0;
};

// The procedure forms hand nothing back; without an HTTP client the OAuth 2
// form never calls the procedure, and the OpenID form never does.
TEST_F(StubsIdentite, ProcedureFormsHandNothingBack) {
    auto* pclParametres = new COAuth2ParametresMOSA;
    CProcedureComptee proc;
    IAppelMethode* piProc = &proc;
    // The second slot holds the address of the interface pointer, not the pointer itself, so
    // piProc must stay alive during the call.
    void* pp[] = {pclParametres, &piProc};
    ASSERT_EQ(Appelle(kAUTH_IDENTIFIE, 2, pp), 0);
    EXPECT_TRUE(m_vm.resultats.empty());
    EXPECT_EQ(proc.nAppels, 0);
    EXPECT_EQ(m_cl.pclGetError()->nGetUserErrorCode(), 600033u);
    m_cl.pclGetError()->RAZ();
    auto* pclOpenID = new COpenIDParametresMOSA;
    void* ppOpenID[] = {pclOpenID, &piProc};
    ASSERT_EQ(Appelle(kAUTH_IDENTIFIE, 3, ppOpenID), 0);
    EXPECT_TRUE(m_vm.resultats.empty());
    EXPECT_EQ(proc.nAppels, 0);
    EXPECT_FALSE(m_cl.pclGetError()->bEstErreur());
    EXPECT_EQ(proc.nCompte, 1);
    pclOpenID->vRelease();
    pclParametres->vRelease();
}

// A procedure called on a machine of its own: the values it receives.
class CProcedureAppelee final : public IAppelMethode {
public:
    int nAddRef() override { return ++nCompte; }
    int nRelease() override { return --nCompte; }
    int bValide() override { return 1; }
    // The caller pushes its parameters on this machine first, then calls bAppelle with their
    // number.
    IVM* piGetVMPourAppel(CXError*) override { return &vm; }
    int bAppelle(int n, CXError*) override {
        ++nAppels;
        nParametres = n;
        // Expects the success flag at index 0 and the token at index 1, in the order pushed. With
        // another number of values nothing is read and bSucces keeps its -1.
        if (pile.size() == 2) {
            pile[0].nGetINT(&bSucces);
            if (pile[1].nGetTypeCode() == ANYTYPE_KLMOSA && !pile[1].bIsNull()) {
                IObjetBase* pi = nullptr;
                // The value's bytes hold an interface pointer. Only whether it is null is
                // recorded, since the values are destroyed by the clear below.
                std::memcpy(&pi, pile[1].pbyGetValeur(), sizeof pi);
                bToken = pi != nullptr;
            }
        }
        pile.clear();
        return 1;
    }
    IVM* piGetVMOrigine() override { return nullptr; }
    int nGetTypeParametre(int) override { return 0; }

    class CVMPile final : public IVM {
    public:
        explicit CVMPile(std::vector<CAny>& p) : m_pile(p) {}
        int bEmpileAny(const CAny* pcl, CXError*) override {
            // A null value still takes a place as an empty CAny, so the positions of the other
            // parameters do not shift.
            m_pile.push_back(pcl ? *pcl : CAny());
            return 1;
        }
        std::vector<CAny>& m_pile;
    };
    std::vector<CAny> pile;
    // vm keeps a reference to pile, so pile must stay declared before it.
    CVMPile vm{pile};
    int nCompte = 1, nAppels = 0, nParametres = 0, bSucces = -1;
    bool bToken = false;
};

// In the desktop runtime the asynchronous AuthIdentifie calls the procedure
// once, before returning, with false and an AuthToken.
TEST_F(StubsIdentite, AsynchronousDesktopCallsTheProcedureOnce) {
    ILibShop* piAvant = CInformationDLL::ms_piLibShop;
    CInformationDLL::ms_piLibShop = kvhost::Boutique();
    auto* pclParametres = new COAuth2ParametresMOSA;
    CProcedureAppelee proc;
    IAppelMethode* piProc = &proc;
    void* pp[] = {pclParametres, &piProc};
    ASSERT_EQ(Appelle(kAUTH_IDENTIFIE, 2, pp), 0);
    // The call has already happened when Appelle returns, so the test needs no wait.
    EXPECT_EQ(proc.nAppels, 1);
    EXPECT_EQ(proc.nParametres, 2);
    EXPECT_EQ(proc.bSucces, 0);
    EXPECT_TRUE(proc.bToken);
    EXPECT_EQ(proc.nCompte, 1);
    EXPECT_TRUE(m_vm.resultats.empty());
    pclParametres->vRelease();
    CInformationDLL::ms_piLibShop = piAvant;
}

// AuthToken's constructors: from settings and an answer (both read), or
// from nothing.
TEST_F(StubsIdentite, AuthTokenConstructors) {
    std::string sErreur;
    ASSERT_TRUE(kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) << sErreur;
    ILibShop* piAvant = CInformationDLL::ms_piLibShop;
    CInformationDLL::ms_piLibShop = kvhost::Boutique();
    const STKLOClasse* c = pstClasse("GGL:AuthToken");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->nNbConstructeur, 2u);
    auto* pclParametres = new COAuth2ParametresMOSA;
    CXYString<char> sReponse(R"({"access_token":"AT-9","expires_in":60})");
    // The array mixes kinds: the settings object by its own address, then the narrow text by the
    // address of its CXYString.
    unsigned char* pp[] = {reinterpret_cast<unsigned char*>(pclParametres), reinterpret_cast<unsigned char*>(&sReponse)};
    IObjetComposante* pi =
        KLL_pfnDepuisSyntaxe<PFN_KLLConstructeurStub>(c->pstConstructeurs[0].pfnHandler)(pp, &m_ctx, m_cl.pclGetError());
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(Lit(c, pi->vpGetObjetC(), "VALIDE").n, 1);
    EXPECT_EQ(Lit(c, pi->vpGetObjetC(), "VALEUR").sTexte, L"AT-9");
    pi->vRelease();
    IObjetComposante* piVide =
        KLL_pfnDepuisSyntaxe<PFN_KLLConstructeurStub>(c->pstConstructeurs[1].pfnHandler)(nullptr, &m_ctx, m_cl.pclGetError());
    ASSERT_NE(piVide, nullptr);
    EXPECT_EQ(Lit(c, piVide->vpGetObjetC(), "VALIDE").n, 0);
    EXPECT_EQ(Lit(c, piVide->vpGetObjetC(), "VALEUR").sTexte, L"");
    piVide->vRelease();
    pclParametres->vRelease();
    // The shared JSON reader goes back before the XML module does.
    m_cl.bFinInitKLL();
    m_cl.TermKLL();
    CInformationDLL::ms_piLibShop = piAvant;
    kvhost::DechargeModuleBoutique(4);
}

}  // namespace stubs_identite
