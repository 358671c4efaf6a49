// The lead conversion's request written as its "leadConverts" element (only
// the fields set, flags as "1" and "0", read by python3's xml.etree), its
// result read from an answer, the login result and its nested user
// information made once when absent, and the product entry.
#include <gtest/gtest.h>

#include <string>

#include "base/testing/PeerTool.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/salesforce/AccesSalesforce.h"
#include "connectors/salesforce/SFError.h"
#include "connectors/salesforce/SFGetDeletedResult.h"
#include "connectors/salesforce/SFLeadConvert.h"
#include "connectors/salesforce/tests/ReponseSFEssai.h"
#include "xml/lie/XmlEnumerateur.h"

using namespace kvsf_essai;

namespace {

// The request written under a new "leadConverts" root, as UTF-8 text.
std::string sEcritDemande(CSFLeadConvert* d) {
    CReponse doc(L"<leadConverts/>");
    // "?" is not well-formed XML, so a root that failed to parse makes the Python reader fail
    // instead of passing for a request with no fields.
    if (!doc.m_piRacine) return "?";
    _CXErrorModule60 e;
    d->vbCreateXml(doc.m_piRacine, 0, e);
    CXYString<char> s;
    CComposanteGGL::s_GetChaineXml(doc.m_piRacine, s, &e);
    // std::string cannot be built from a null pointer, so a null text becomes an empty one.
    return s.pszGet() ? s.pszGet() : "";
}

// The children of the written element as python3's xml.etree reads them: "tag=text;".
std::string sLuParPython(const std::string& sXml) {
    // Only the root's direct children are printed, in document order. An element without text has
    // c.text as None, which "or ''" turns into nothing, and end='' leaves out the newline so that
    // the result compares exactly. For example <leadConverts><leadId>00Q1</leadId></leadConverts>
    // gives "leadConverts:leadId=00Q1;".
    const std::string sScript =
        "import sys, xml.etree.ElementTree as E\n"
        "r = E.fromstring(sys.stdin.read())\n"
        "print(r.tag + ':' + ''.join('%s=%s;' % (c.tag, c.text or '') for c in r), end='')\n";
    std::string sSortie;
    // A failed run is recorded without stopping the test, so the caller's comparison still runs on
    // whatever output there is.
    EXPECT_TRUE(bPeerPythonEntree(sScript, sXml, sSortie));
    return sSortie;
}

TEST_F(EnregistrementsSF, LeadConvertWritesOnlyItsSetFields) {
    CSFLeadConvert* d = CSFLeadConvert::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(sW(d->GetaccountId(nullptr, nullptr)), L"");
    EXPECT_EQ(d->GetdoNotCreateOpportunity(nullptr, nullptr), 0);
    // The two reads above must not have created the fields they asked for; otherwise their
    // elements would show up here.
    EXPECT_EQ(sLuParPython(sEcritDemande(d)), "leadConverts:");
    d->SetleadId(nullptr, nullptr, CXYString<wchar_t>(L"00Q1"));
    // A flag set to 0 and a name set to the empty text count as set. The getters give 0 and "" for
    // unset fields too, so only the written XML tells the two states apart.
    d->SetdoNotCreateOpportunity(nullptr, nullptr, 0);
    d->SetsendNotificationEmail(nullptr, nullptr, 1);
    d->SetopportunityName(nullptr, nullptr, CXYString<wchar_t>(L""));
    EXPECT_EQ(sLuParPython(sEcritDemande(d)),
              "leadConverts:leadId=00Q1;doNotCreateOpportunity=0;sendNotificationEmail=1;opportunityName=;");
    // The four setters leave no operation recorded in the object's updates.
    EXPECT_EQ(d->clGetUpdates().nGetNbOperations(), 0);
    // A copy carries which fields are set (written in the order they were made).
    CSFLeadConvert* c = CSFLeadConvert::s_pclCreeObjet(nullptr, nullptr);
    c->CopieObjet(nullptr, nullptr, d);
    EXPECT_EQ(sLuParPython(sEcritDemande(c)),
              "leadConverts:leadId=00Q1;doNotCreateOpportunity=0;sendNotificationEmail=1;opportunityName=;");
    d->RAZObjet(nullptr, nullptr);
    // An unset field also reads as "", so this check alone does not prove the reset; the empty
    // element written next does.
    EXPECT_EQ(sW(d->GetleadId(nullptr, nullptr)), L"");
    EXPECT_EQ(sLuParPython(sEcritDemande(d)), "leadConverts:");
    c->vRelease();
    d->vRelease();
}

TEST_F(EnregistrementsSF, LeadConvertResultFromAnAnswer) {
    CReponse rep(L"<result><accountId>001A</accountId><contactId>003C</contactId>"
                 L"<errors><message>a</message></errors><errors><message>b</message></errors>"
                 L"<leadId>00Q1</leadId><opportunityId>006O</opportunityId><success>1</success></result>");
    // The caller owns the object made from the root and gives it back with vRelease.
    CSFLeadConvertResult* r = rep.pclCree<CSFLeadConvertResult>();
    ASSERT_TRUE(r);
    EXPECT_EQ(sW(r->GetaccountId(nullptr, nullptr)), L"001A");
    EXPECT_EQ(sW(r->GetcontactId(nullptr, nullptr)), L"003C");
    EXPECT_EQ(sW(r->GetleadId(nullptr, nullptr)), L"00Q1");
    EXPECT_EQ(sW(r->GetopportunityId(nullptr, nullptr)), L"006O");
    EXPECT_EQ(r->Getsuccess(nullptr, nullptr), 1);
    // Both "errors" elements must be counted before index 1 is asked for, hence a fatal check.
    ASSERT_EQ(CTXmlEnumerateur<CSFError>(r, "errors").vnGetNbElementCollection(nullptr, nullptr), 2);
    // Indexes start at 0, so 1 is the second error, whose message is "b".
    auto* e = CCastor<CSFError>::s_pclCast(r->pclGetPropriete("errors", 1));
    ASSERT_TRUE(e);
    EXPECT_EQ(sW(e->Getmessage(nullptr, nullptr)), L"b");
    // The value read from the answer can be overwritten: success goes from 1 to 0.
    r->ForceSetsuccess(nullptr, nullptr, 0);
    EXPECT_EQ(r->Getsuccess(nullptr, nullptr), 0);
    r->vRelease();
}

TEST_F(EnregistrementsSF, LoginResultAndItsUserInformation) {
    CReponse rep(L"<result><metadataServerUrl>https://m.example/</metadataServerUrl>"
                 L"<passwordExpired>false</passwordExpired><sandbox>true</sandbox>"
                 L"<serverUrl>https://s.example/</serverUrl><sessionId>SID</sessionId><userId>005U</userId>"
                 L"<userInfo><userName>ana@acme.example</userName></userInfo></result>");
    CSFLoginResult* l = rep.pclCree<CSFLoginResult>();
    ASSERT_TRUE(l);
    // The getters' names differ from the elements they read: this one reads "metadataServerUrl",
    // GetMotDePasseExpire "passwordExpired" and GetBacASable "sandbox".
    EXPECT_EQ(sW(l->GetURLServeurMetadonnees(nullptr, nullptr)), L"https://m.example/");
    // The words "false" and "true" are read as 0 and 1; the lead conversion's answer above uses
    // the digit form.
    EXPECT_EQ(l->GetMotDePasseExpire(nullptr, nullptr), 0);
    EXPECT_EQ(l->GetBacASable(nullptr, nullptr), 1);
    EXPECT_EQ(sW(l->GetURLServeur(nullptr, nullptr)), L"https://s.example/");
    EXPECT_EQ(sW(l->GetIdSession(nullptr, nullptr)), L"SID");
    EXPECT_EQ(sW(l->GetIdUtilisateur(nullptr, nullptr)), L"005U");
    // The getter hands out a reference of its own, which is released separately from the login
    // result.
    CSFGetUserInfoResult* u = l->GetObjetInfoUtilisateur(nullptr, nullptr);
    ASSERT_TRUE(u);
    EXPECT_EQ(sW(u->GetuserName(nullptr, nullptr)), L"ana@acme.example");
    // The nested object knows the login result as its parent. The cast brings both sides to one
    // base type, so that the same address is compared.
    EXPECT_EQ(u->pclGetParent(), static_cast<CXmlObjectMulti*>(l));
    u->vRelease();
    l->vRelease();

    // Without "userInfo": an empty one, made once.
    CReponse sans(L"<result><sessionId>SID</sessionId></result>");
    CSFLoginResult* s = sans.pclCree<CSFLoginResult>();
    ASSERT_TRUE(s);
    CSFGetUserInfoResult* u1 = s->GetObjetInfoUtilisateur(nullptr, nullptr);
    CSFGetUserInfoResult* u2 = s->GetObjetInfoUtilisateur(nullptr, nullptr);
    ASSERT_TRUE(u1);
    // Both calls give the same object but each adds a reference, which is why u1 and u2 are both
    // released below.
    EXPECT_EQ(u1, u2);
    EXPECT_EQ(sW(u1->GetuserLocale(nullptr, nullptr)), L"");
    EXPECT_EQ(u1->GetaccessibilityMode(nullptr, nullptr), 0);
    u2->vRelease();
    u1->vRelease();
    s->vRelease();
}

TEST_F(EnregistrementsSF, ProductEntry) {
    CReponse rep(L"<product><id>01t1</id></product>");
    CSFProduit* p = rep.pclCree<CSFProduit>();
    ASSERT_TRUE(p);
    EXPECT_EQ(sW(AccesSalesforce::sTexte(p, "id")), L"01t1");
    CSFProduit* c = CSFProduit::s_pclCreeObjet(nullptr, nullptr);
    // The copy has to hold the id itself: resetting it below empties only the copy, and p is
    // released on its own.
    c->CopieObjet(nullptr, nullptr, p);
    EXPECT_EQ(sW(AccesSalesforce::sTexte(c, "id")), L"01t1");
    c->RAZObjet(nullptr, nullptr);
    EXPECT_EQ(sW(AccesSalesforce::sTexte(c, "id")), L"");
    c->vRelease();
    p->vRelease();
}

}  // namespace
