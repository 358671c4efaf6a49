// The Salesforce records' stubs reached through the module's tables as the
// virtual machine reaches them: texts, flags and date-times forced and read
// back with their result codes, the "fields" lines, the getter-only
// compatible locale, the arrays' collections over the records' lists, copy
// and reset.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IObjetCollection.h"
#include "base/abi/IVM.h"
#include "base/abi/KLLClasse.h"
#include "base/abi/KLLDescriptor.h"
#include "base/dates/DateTimeBase.h"
#include "connectors/lang/TablesGGL.h"
#include "connectors/salesforce/SFDeleteResult.h"
#include "connectors/salesforce/SFError.h"
#include "connectors/salesforce/SFGetDeletedResult.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/salesforce/SFConnexion.h"
#include "connectors/salesforce/SFLeadConvert.h"
#include "connectors/salesforce/SFMergeRequest.h"
#include "connectors/salesforce/SFObject.h"
#include "connectors/salesforce/SFQueryResult.h"
#include "base/abi/IObjetValeur.h"
#include "base/strings/NomStandard.h"
#include "base/values/Any.h"
#include "connectors/testing/StubsEssai.h"

namespace stubs_sf {

using STValeur = kvggl_essai::STValeurStub;
inline const STKLOClasse* pstClasse(const char* pszNom) { return kvggl_essai::pstClasseGGL(pszNom); }

// Gives each test a new fixture, since TEST_F builds one per test. The base class supplies what
// the tests below use: Force and Lit to write and read a property by name, pstPropriete to find
// its row, and the context m_ctx and machine m_vm that the stubs are called with.
class StubsSalesforce : public kvggl_essai::CStubsEssai {
protected:
    // The collection of the class's one array over the object.
    IObjetCollection* piTableau(const STKLOClasse* c, void* pObjet) {
        // The count is checked first because pEnumerateurs is then read as a single descriptor. A
        // class with no array, or with several, gives null, which the callers' ASSERT_NE reports.
        if (c->nNbEnumerateur != 1) return nullptr;
        const auto* t = static_cast<const STKLTableauClasse*>(c->pEnumerateurs);
        // The table stores stubs as untyped const pointers, so constness is cast away before the
        // cast to the function type. The result carries a reference: each caller ends with
        // vRelease.
        return reinterpret_cast<PFN_KLLTableauStub>(const_cast<void*>(t->pfnTableau))(pObjet, &m_ctx, nullptr);
    }
};

// Follows one delete result from forced values to copy and reset. The class names are byte strings
// that must match the table's own bytes exactly, so don't re-encode this source file or retype
// them.
TEST_F(StubsSalesforce, ChangeResultAndItsErrors) {
    const STKLOClasse* c = pstClasse("GGL:sfR\xc3\x83\xc2\xa9sultatSupprime");
    const STKLOClasse* ce = pstClasse("GGL:sfErreur");
    ASSERT_TRUE(c && ce);
    CSFDeleteResult* r = CSFDeleteResult::s_pclCreeObjet(nullptr, nullptr);
    const CXYString<wchar_t> id(L"001A");
    // The flag is passed as the address of an int, and it comes back in the integer member n with
    // result code 0x01, not as text.
    const int b = 1;
    Force(c, r, "ID", &id);
    Force(c, r, "success", &b);
    EXPECT_EQ(Lit(c, r, "ID").sTexte, L"001A");
    STValeur v = Lit(c, r, "success");
    EXPECT_EQ(v.nCode, 0x01);
    EXPECT_EQ(v.n, 1);
    // Every read of the array is a new collection over the result's list.
    CSFError* e = CSFError::s_pclCreeObjet(nullptr, nullptr);
    const CXYString<wchar_t> champs(L"Name\r\nEmail");
    Force(ce, e, "fields", &champs);
    EXPECT_EQ(Lit(ce, e, "fields").sTexte, L"Name\r\nEmail");
    // Written as "Message" and read as "message": both spellings must reach the same property.
    Force(ce, e, "Message", &id);
    EXPECT_EQ(Lit(ce, e, "message").sTexte, L"001A");
    // The test never releases e, because its reference passes to the list. A caller that wants to
    // keep using the object takes its own reference first, as the query result test does with
    // vAddRef. The parent link is set separately, after the insertion.
    r->pclCreateListe("errors")->Ajoute(e);
    e->vSetParent(r);
    IObjetCollection* pi = piTableau(c, r);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vnGetNbElementCollection(&m_ctx, nullptr), 1);
    pi->vRelease();
    // Copy and reset through their stubs.
    CSFDeleteResult* k = CSFDeleteResult::s_pclCreeObjet(nullptr, nullptr);
    // The row's pfnConstruction is called here as the copy stub. The destination comes first and
    // the source second, so k receives the content of r.
    reinterpret_cast<PFN_KLLCopieStub>(const_cast<void*>(c->pfnConstruction))(k, r, &m_ctx, nullptr);
    EXPECT_EQ(Lit(c, k, "ID").sTexte, L"001A");
    // The source is reset, not the copy. The checks on k that follow therefore also prove that the
    // copy doesn't depend on r: its "errors" list must still count 1 after r has been emptied.
    reinterpret_cast<PFN_KLLRAZStub>(const_cast<void*>(c->pfnRAZ))(r, &m_ctx, nullptr);
    EXPECT_EQ(Lit(c, r, "ID").sTexte, L"");
    EXPECT_EQ(Lit(c, r, "success").n, 0);
    pi = piTableau(c, k);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vnGetNbElementCollection(&m_ctx, nullptr), 1);
    pi->vRelease();
    k->vRelease();
    r->vRelease();
}

// Checks values that change form on the way through the stubs: a date-time packed into an integer,
// a text of several lines that stands for a list, and a read-only property computed from another
// one.
TEST_F(StubsSalesforce, DatesIdsAndTheCompatibleLocale) {
    const STKLOClasse* cm = pstClasse("GGL:sfR\xc3\x83\xc2\xa9sultatRechercheModifi\xc3\x83\xc2\xa9");
    const STKLOClasse* cu = pstClasse("GGL:sfInfoUtilisateur");
    ASSERT_TRUE(cm && cu);
    CSFGetUpdatedResult* m = CSFGetUpdatedResult::s_pclCreeObjet(nullptr, nullptr);
    CDateTime dt;
    dt.InitDate();
    dt.Set(2015, 6, 1, 8, 30, 0, 0);
    Force(cm, m, "latestDateCovered", &dt);
    STValeur v = Lit(cm, m, "latestDateCovered");
    EXPECT_EQ(v.nCode, 0x1A);
    CDateTime lu;
    // The date-time comes back as raw bytes inside v.n. They are copied into a CDateTime with
    // memcpy, because reading the integer through a cast pointer would break the aliasing rules.
    std::memcpy(&lu, &v.n, sizeof lu);
    EXPECT_EQ(lu.nGetAnnee(), 2015);
    // The year is read through its accessor, but the time of day, 8:30 here, is compared as the
    // raw stored field, so a loss in any of its parts shows up.
    EXPECT_EQ(lu.m_dwHeure, dt.m_dwHeure);
    // The middle line is empty on purpose. Three entries, the second one blank, must come back as
    // the same text; dropping blank entries would give "001A\r\n001C" and fail.
    const CXYString<wchar_t> ids(L"001A\r\n\r\n001C");
    Force(cm, m, "ids", &ids);
    EXPECT_EQ(Lit(cm, m, "ids").sTexte, L"001A\r\n\r\n001C");
    m->vRelease();

    CSFGetUserInfoResult* u = CSFGetUserInfoResult::s_pclCreeObjet(nullptr, nullptr);
    // Read once before userLocale is set and once after, so the value must be worked out from
    // userLocale at each read: empty first, then "fr_FR".
    EXPECT_EQ(Lit(cu, u, "userLocale_compat").sTexte, L"");
    const CXYString<wchar_t> loc(L"fr_FR");
    Force(cu, u, "userLocale", &loc);
    EXPECT_EQ(Lit(cu, u, "userLocale_compat").sTexte, L"fr_FR");
    const STKLProprieteClasse* p = pstPropriete(cu, "userLocale_compat");
    ASSERT_NE(p, nullptr);
    // Both setter slots must be null. If either were filled, a program could write a value that is
    // meant to follow userLocale.
    EXPECT_EQ(p->pfnSetter, nullptr);
    EXPECT_EQ(p->pfnSetterDirect, nullptr);
    u->vRelease();
}

// Calls a setter stub directly instead of through Force, then reads a nested record from a login
// result whose user information was never filled in.
TEST_F(StubsSalesforce, LeadConvertSettersAndTheLoginsUserInformation) {
    const STKLOClasse* cl = pstClasse("GGL:sfConversionPiste");
    const STKLOClasse* cs = pstClasse("GGL:sfInfoSession");
    const STKLOClasse* cp = pstClasse("GGL:sfProduit");
    ASSERT_TRUE(cl && cs && cp);
    // The product class must be present in the tables but declare no property at all.
    EXPECT_EQ(cp->nNbPropriete, 0u);
    CSFLeadConvert* d = CSFLeadConvert::s_pclCreeObjet(nullptr, nullptr);
    const STKLProprieteClasse* p = pstPropriete(cl, "leadId");
    ASSERT_TRUE(p && p->pfnSetter);
    const CXYString<wchar_t> id(L"00Q1");
    // A setter stub takes an array of argument addresses. For this record's texts the address is
    // that of the CXYString itself; the connection's setters in the next test get the address of a
    // wchar_t pointer instead. Mixing the two up would make the stub read the wrong kind of
    // object.
    unsigned char* pp[] = {reinterpret_cast<unsigned char*>(const_cast<CXYString<wchar_t>*>(&id))};
    reinterpret_cast<PFN_KLLSetterStub>(const_cast<void*>(p->pfnSetter))(d, pp, &m_ctx, nullptr);
    EXPECT_EQ(Lit(cl, d, "leadId").sTexte, L"00Q1");
    d->vRelease();

    CSFLoginResult* l = CSFLoginResult::s_pclCreeObjet(nullptr, nullptr);
    const CXYString<wchar_t> sid(L"SID");
    Force(cs, l, "IdSession", &sid);
    EXPECT_EQ(Lit(cs, l, "IdSession").sTexte, L"SID");
    // The record is handed over with a reference, so it is released here, before the login result
    // that supplied it.
    STValeur v = Lit(cs, l, "InfoUtilisateur");
    EXPECT_EQ(v.nCode, 0x31006F);
    ASSERT_NE(v.p, nullptr);
    static_cast<IObjetComposante*>(v.p)->vRelease();
    l->vRelease();
}

// Takes one connection through its settings, its session, three methods, then copy and reset. The
// order matters: "Login" is emptied for the SFConnecte check and must be set again before the
// copy.
TEST_F(StubsSalesforce, ConnectionSettingsMethodsCopyAndReset) {
    const STKLOClasse* c = pstClasse("GGL:sfConnexion");
    ASSERT_TRUE(c);
    CSFConnexion* p = CSFConnexion::s_pclCreeObjet(nullptr, nullptr);
    // A failed ASSERT_TRUE leaves only this lambda, not the test, and it compiles only because the
    // lambda returns void. The property name is added to the failure message since all the
    // settings share this one line.
    auto ecrit = [&](const char* pszNom, const void* pValeur) {
        const STKLProprieteClasse* pst = pstPropriete(c, pszNom);
        ASSERT_TRUE(pst && pst->pfnSetter) << pszNom;
        unsigned char* pp[] = {static_cast<unsigned char*>(const_cast<void*>(pValeur))};
        reinterpret_cast<PFN_KLLSetterStub>(const_cast<void*>(pst->pfnSetter))(p, pp, &m_ctx, nullptr);
    };
    const wchar_t* pszLogin = L"ada@example.com";
    const wchar_t* pszMotDePasse = L"pw";
    const wchar_t* pszURL = L"https://login.example.com/services/Soap/u/42.0";
    const int nVrai = 1;
    // What is passed is the address of the pointer variable, not the text, so the stub receives a
    // wchar_t**. "BacASable" takes the address of an int.
    ecrit("Login", &pszLogin);
    ecrit("Password", &pszMotDePasse);
    ecrit("URLServeur", &pszURL);
    ecrit("BacASable", &nVrai);
    EXPECT_EQ(Lit(c, p, "Login").sTexte, L"ada@example.com");
    EXPECT_EQ(Lit(c, p, "Password").sTexte, L"pw");
    EXPECT_EQ(Lit(c, p, "URLServeur").sTexte, pszURL);
    STValeur v = Lit(c, p, "BacASable");
    EXPECT_EQ(v.nCode, 0x01);
    EXPECT_EQ(v.n, 1);
    // No session: a new empty sfInfoSession, never null; InfoSession has no setter.
    v = Lit(c, p, "InfoSession");
    EXPECT_EQ(v.nCode, 0x2E006F);
    ASSERT_NE(v.p, nullptr);
    static_cast<IObjetComposante*>(v.p)->vRelease();
    EXPECT_EQ(pstPropriete(c, "InfoSession")->pfnSetter, nullptr);

    // The methods of this connection through the function rows.
    auto appelle = [&](uint32_t nFonction, CXError* pclErreur) {
        for (int i = 0; i < gstTablesGGL60.nNbFonction; ++i) {
            const STKLFonction& f = gstTablesGGL60.pstFonctions[i];
            if (f.nElement != nFonction) continue;
            // Cleared before the call so that back() below can only be a value pushed by this
            // call. A handler that returns nothing gives an empty STValeur.
            m_vm.resultats.clear();
            KLL_pfnDepuisSyntaxe<PFN_KLLMethodeStub>(f.pstSyntaxes[0].pfnHandler)(p, nullptr, &m_ctx, pclErreur);
            return m_vm.resultats.empty() ? STValeur{} : m_vm.resultats.back();
        }
        // An unknown number marks the test as failed but still returns a value, so the later
        // checks go on running.
        ADD_FAILURE() << nFonction;
        return STValeur{};
    };
    _CXErrorModule60 e;
    v = appelle(27, &e);  // SFDeconnecte without a session: true, nothing sent
    EXPECT_EQ(v.nCode, 0x01);
    EXPECT_EQ(v.n, 1);
    v = appelle(26, &e);  // SFListeProduit: an empty array
    EXPECT_EQ(v.nCode, 0x70);
    ASSERT_NE(v.p, nullptr);
    EXPECT_EQ(static_cast<IKLTableau*>(v.p)->nGetNbElements(), 0);
    static_cast<IKLTableau*>(v.p)->dwRelease();
    const wchar_t* pszVide = L"";
    // With an empty user name SFConnecte must stop at its own check, with result 0 and error
    // 600041, so the test needs no network.
    ecrit("Login", &pszVide);
    v = appelle(25, &e);  // SFConnecte without a user name
    EXPECT_EQ(v.n, 0);
    EXPECT_EQ(e.nGetUserErrorCode(), 600041u);

    // Copy, then reset: settings copied, then every setting emptied.
    ecrit("Login", &pszLogin);
    CSFConnexion* k = CSFConnexion::s_pclCreeObjet(nullptr, nullptr);
    reinterpret_cast<PFN_KLLCopieStub>(const_cast<void*>(c->pfnConstruction))(k, p, &m_ctx, nullptr);
    EXPECT_EQ(Lit(c, k, "Login").sTexte, L"ada@example.com");
    EXPECT_EQ(Lit(c, k, "BacASable").n, 1);
    // This time the copy is reset and p keeps its settings.
    reinterpret_cast<PFN_KLLRAZStub>(const_cast<void*>(c->pfnRAZ))(k, &m_ctx, nullptr);
    EXPECT_EQ(Lit(c, k, "Login").sTexte, L"");
    EXPECT_EQ(Lit(c, k, "URLServeur").sTexte, L"");
    EXPECT_EQ(Lit(c, k, "BacASable").n, 0);
    k->vRelease();
    p->vRelease();
}

// Covers three ways of reaching data: a record's own value interface, a collection over a list,
// and a child record that is created on demand.
TEST_F(StubsSalesforce, RecordWithDynamicFieldsQueryResultAndMergeRequest) {
    const STKLOClasse* co = pstClasse("GGL:sfObjet");
    // The letter c after \xa9 is written \x63 because a hex escape swallows every hex digit that
    // follows it; a plain c would become part of the escape.
    const STKLOClasse* cq = pstClasse("GGL:sfR\xc3\x83\xc2\xa9sultatEx\xc3\x83\xc2\xa9\x63uteRequ\xc3\x83\xc2\xaate");
    const STKLOClasse* cm = pstClasse("GGL:sfRequ\xc3\x83\xc2\xaateFusionne");
    ASSERT_TRUE(co && cq && cm);
    CSFObject* o = CSFObject::s_pclCreeObjet(nullptr, nullptr);
    const CXYString<wchar_t> type(L"Account"), nuls(L"Phone\r\nFax");
    unsigned char* pp[] = {reinterpret_cast<unsigned char*>(const_cast<CXYString<wchar_t>*>(&type))};
    reinterpret_cast<PFN_KLLSetterStub>(const_cast<void*>(pstPropriete(co, "Type")->pfnSetter))(o, pp, &m_ctx, nullptr);
    pp[0] = reinterpret_cast<unsigned char*>(const_cast<CXYString<wchar_t>*>(&nuls));
    reinterpret_cast<PFN_KLLSetterStub>(const_cast<void*>(pstPropriete(co, "FieldsToNull")->pfnSetter))(o, pp, &m_ctx,
                                                                                                      nullptr);
    EXPECT_EQ(Lit(co, o, "Type").sTexte, L"Account");
    EXPECT_EQ(Lit(co, o, "FieldsToNull").sTexte, L"Phone\r\nFax");
    // The array Valeur is the record's value interface, with a reference.
    IObjetValeur* piV = reinterpret_cast<IObjetValeur*>(piTableau(co, o));
    ASSERT_NE(piV, nullptr);
    // The value interface uses the prefixed name "sf:type" for what the property table calls
    // "Type"; both must give "Account".
    const CNomStandardStatique nom(L"sf:type");
    CAny a;
    EXPECT_EQ(piV->veGetValeurAny(&nom, &a, 0, &m_ctx, nullptr), 0u);
    CXYString<wchar_t> sLu;
    a.__nFillString(sLu, nullptr);
    EXPECT_EQ(std::wstring(sLu.pszGet()), L"Account");
    piV->vRelease();

    // A query result: forced values, and sObjects over its "records" list.
    CSFQueryResult* q = CSFQueryResult::s_pclCreeObjet(nullptr, nullptr);
    const int n = 5;
    Force(cq, q, "size", &n);
    EXPECT_EQ(Lit(cq, q, "size").n, 5);
    EXPECT_EQ(Lit(cq, q, "done").n, 0);
    // A query result without a "records" list still gives a collection, with 0 elements, and not
    // null.
    IObjetCollection* pi = piTableau(cq, q);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vnGetNbElementCollection(&m_ctx, nullptr), 0);
    pi->vRelease();
    // The list takes over one reference. This extra one lets the test keep o alive until its own
    // vRelease at the end, after q has been released.
    o->vAddRef();
    q->pclCreateListe("records")->Ajoute(o);
    o->vSetParent(q);
    pi = piTableau(cq, q);
    EXPECT_EQ(pi->vnGetNbElementCollection(&m_ctx, nullptr), 1);
    pi->vRelease();
    q->vRelease();

    // The merge request's master record: the request's own child, created once.
    CSFMergeRequest* m = CSFMergeRequest::s_pclCreeObjet(nullptr, nullptr);
    // Each read adds a reference to the same object, so two equal pointers need two releases
    // before the request itself is released.
    STValeur v1 = Lit(cm, m, "masterRecord"), v2 = Lit(cm, m, "masterRecord");
    EXPECT_EQ(v1.nCode, 0x34006F);
    ASSERT_NE(v1.p, nullptr);
    EXPECT_EQ(v1.p, v2.p);
    static_cast<IObjetComposante*>(v1.p)->vRelease();
    static_cast<IObjetComposante*>(v2.p)->vRelease();
    m->vRelease();
    o->vRelease();
}

// Checks that a bad argument or a missing user name is reported through the error object before
// any exchange with the service. The lambda differs from the previous test's by taking the syntax
// index and the argument array.
TEST_F(StubsSalesforce, OperationRowsCheckTheirArgumentsFirst) {
    CSFConnexion* p = CSFConnexion::s_pclCreeObjet(nullptr, nullptr);
    auto appelle = [&](uint32_t nFonction, int nSyntaxe, unsigned char** pp, CXError* pclErreur) {
        for (int i = 0; i < gstTablesGGL60.nNbFonction; ++i) {
            const STKLFonction& f = gstTablesGGL60.pstFonctions[i];
            if (f.nElement != nFonction) continue;
            m_vm.resultats.clear();
            KLL_pfnDepuisSyntaxe<PFN_KLLMethodeStub>(f.pstSyntaxes[nSyntaxe].pfnHandler)(p, pp, &m_ctx, pclErreur);
            return m_vm.resultats.empty() ? STValeur{} : m_vm.resultats.back();
        }
        ADD_FAILURE() << nFonction;
        return STValeur{};
    };
    // SFModifie(records, 2, field): 600048 before anything, no array.
    const int nMode = 2;
    const wchar_t* pszChamp = L"Ext__c";
    // The records argument can be null only because the mode is checked first: mode 2 is refused
    // before pp[0] is read. Moving that check later in the handler would make this test read a
    // null pointer.
    unsigned char* pp[] = {nullptr, reinterpret_cast<unsigned char*>(const_cast<int*>(&nMode)),
                           reinterpret_cast<unsigned char*>(&pszChamp)};
    _CXErrorModule60 e;
    // Index 1 picks the second syntax, the one with three arguments. The returned value is
    // ignored, as only the error counts here.
    appelle(85, 1, pp, &e);
    EXPECT_EQ(e.nGetUserErrorCode(), 600048u);
    // SFExecuteRequete without a user name: the login's error and a new
    // empty result record.
    const wchar_t* pszRequete = L"SELECT Id FROM Account";
    unsigned char* ppq[] = {reinterpret_cast<unsigned char*>(&pszRequete)};
    // A new error object, so that the 600048 left by the first call can't be mistaken for this
    // call's result.
    _CXErrorModule60 e2;
    STValeur v = appelle(80, 0, ppq, &e2);
    EXPECT_EQ(e2.nGetUserErrorCode(), 600041u);
    EXPECT_EQ(v.nCode, 0x15006F);
    ASSERT_NE(v.p, nullptr);
    // The record is returned even though the call failed, so it has to be released in the error
    // case too.
    static_cast<IObjetComposante*>(v.p)->vRelease();
    p->vRelease();
}

}  // namespace stubs_sf
