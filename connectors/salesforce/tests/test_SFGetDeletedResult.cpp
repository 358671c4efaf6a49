// The replication, user-information and session-end records read from
// answers by the XML module: dates as written, the "ids" lines, the
// deleted-records and errors collections, the user information's twice
// shown locale and its hidden element kept by copies, and new records.
#include <gtest/gtest.h>

#include "connectors/salesforce/SFDeleteResult.h"
#include "connectors/salesforce/SFError.h"
#include "connectors/salesforce/AccesSalesforce.h"
#include "connectors/salesforce/SFGetDeletedResult.h"
#include "connectors/salesforce/tests/ReponseSFEssai.h"
#include "xml/lie/XmlEnumerateur.h"

using namespace kvsf_essai;

namespace {

// Milliseconds since midnight: 28,800 s plus 1,800 s, times 1000, or 30,600,000.
constexpr uint32_t knHEURE_0830 = (8u * 3600 + 30 * 60) * 1000;

// The same written time with offsets of -05:00, Z and +02:00 must give the same hour value, so the
// offset is dropped and not converted. An empty date reads as year 0 and time 0.
TEST_F(EnregistrementsSF, DatesKeepTheWrittenTime) {
    const struct {
        const wchar_t* pszDate;
        uint16_t nAnnee;
        uint32_t nHeure;
    } tab[] = {
        {L"2015-06-01T08:30:00-05:00", 2015, knHEURE_0830},
        {L"2015-06-01T08:30:00Z", 2015, knHEURE_0830},
        {L"2015-06-01T08:30:00.5+02:00", 2015, knHEURE_0830 + 500},
        {L"", 0, 0},
    };
    for (const auto& c : tab) {
        // The text is a named local declared before the answer, so its buffer stays valid as long
        // as the answer exists. The second date has another year, so a mix-up of the two elements
        // would show.
        std::wstring s = L"<result><latestDateCovered>" + std::wstring(c.pszDate) +
                         L"</latestDateCovered><earliestDateAvailable>2014-01-02T00:00:00Z</earliestDateAvailable></result>";
        CReponse rep(s.c_str());
        CSFGetDeletedResult* r = rep.pclCree<CSFGetDeletedResult>();
        ASSERT_TRUE(r);
        CDateTime dt = r->GetlatestDateCovered(nullptr, nullptr);
        EXPECT_EQ(dt.nGetAnnee(), c.nAnnee) << c.pszDate;
        EXPECT_EQ(dt.m_dwHeure, c.nHeure) << c.pszDate;
        // Month and day are compared only for the rows with a date; the empty row settles nothing
        // but its year and time.
        if (c.nAnnee) {
            EXPECT_EQ(dt.nGetMois(), 6);
            EXPECT_EQ(dt.nGetJour(), 1);
        }
        // Checked for every row, so an empty neighbouring date must not disturb this one.
        EXPECT_EQ(r->GetearliestDateAvailable(nullptr, nullptr).nGetAnnee(), 2014);
        r->vRelease();
    }
}

// Covers two starting states: a record whose answer brought two entries, then one whose answer
// brought none.
TEST_F(EnregistrementsSF, DeletedRecordsCollection) {
    CReponse rep(L"<result xmlns='urn:partner.soap.sforce.com'>"
                 L"<deletedRecords><deletedDate>2015-06-01T08:30:00Z</deletedDate><id>001A</id></deletedRecords>"
                 L"<deletedRecords><id>001B</id></deletedRecords></result>");
    CSFGetDeletedResult* r = rep.pclCree<CSFGetDeletedResult>();
    ASSERT_TRUE(r);
    CTXmlEnumerateur<CSFDeletedRecord> clListe(r, "deletedRecords");
    ASSERT_EQ(clListe.vnGetNbElementCollection(nullptr, nullptr), 2);
    auto* d = CCastor<CSFDeletedRecord>::s_pclCast(r->pclGetPropriete("deletedRecords", 1));
    ASSERT_TRUE(d);
    EXPECT_EQ(sW(d->Getid(nullptr, nullptr)), L"001B");
    // The item is the record's own: changing it changes the record.
    d->ForceSetid(nullptr, nullptr, CXYString<wchar_t>(L"001C"));
    // The entry is fetched again from the record instead of reusing the first pointer, so the new
    // id is seen through the record itself.
    auto* d2 = CCastor<CSFDeletedRecord>::s_pclCast(r->pclGetPropriete("deletedRecords", 1));
    EXPECT_EQ(sW(d2->Getid(nullptr, nullptr)), L"001C");
    // With two items the valid positions are 0 and 1, so an exchange with position 2 is refused.
    EXPECT_EQ(clListe.veEchangeElementCollection(0, 2, nullptr, nullptr), KV_E_ECHEC);
    r->vRelease();

    // Without any "deletedRecords", an addition creates the list.
    CReponse vide(L"<result><latestDateCovered>2015-06-01T08:30:00Z</latestDateCovered></result>");
    CSFGetDeletedResult* v = vide.pclCree<CSFGetDeletedResult>();
    ASSERT_TRUE(v);
    CSFDeletedRecord* n = CSFDeletedRecord::s_pclCreeObjet(nullptr, nullptr);
    {
        // The block ends this enumerator before the count is taken again by a new one, which must
        // find the added entry in the record.
        CTXmlEnumerateur<CSFDeletedRecord> clVide(v, "deletedRecords");
        EXPECT_EQ(clVide.vnGetNbElementCollection(nullptr, nullptr), 0);
        int nPos = -1;
        ASSERT_EQ(nAjoute(clVide, n, nPos), 0);
    }
    EXPECT_EQ(CTXmlEnumerateur<CSFDeletedRecord>(v, "deletedRecords").vnGetNbElementCollection(nullptr, nullptr), 1);
    // The inherited addition of a stand-alone item is queued (nothing of the
    // Salesforce client runs the queue); a reset clears it.
    EXPECT_EQ(v->clGetUpdates().nGetNbOperations(), 1);
    // The forced setters queue nothing, so an addition is what gives this reset an operation to
    // clear.
    v->RAZObjet(nullptr, nullptr);
    EXPECT_EQ(v->clGetUpdates().nGetNbOperations(), 0);
    // The entry is still released by the test that made it, even though it was added to the record
    // and the record then reset.
    n->vRelease();
    v->vRelease();
}

// Each "ids" element becomes one line, joined by CR LF with none after the last. An empty element
// keeps its place, so "001A", "" and "001C" read as "001A\r\n\r\n001C", and no element at all
// reads as an empty text.
TEST_F(EnregistrementsSF, IdsReadAsLines) {
    const struct {
        const wchar_t* pszXML;
        const wchar_t* pszIds;
    } tab[] = {
        {L"<result><latestDateCovered>2015-06-01T08:30:00Z</latestDateCovered></result>", L""},
        {L"<result><ids>001A</ids></result>", L"001A"},
        {L"<result><ids>001A</ids><ids/><ids>001C</ids></result>", L"001A\r\n\r\n001C"},
        {L"<result><ids>001A</ids><ids>001B</ids><ids>001C</ids></result>", L"001A\r\n001B\r\n001C"},
    };
    for (const auto& c : tab) {
        CReponse rep(c.pszXML);
        CSFGetUpdatedResult* r = rep.pclCree<CSFGetUpdatedResult>();
        ASSERT_TRUE(r);
        EXPECT_EQ(sW(r->Getids(nullptr, nullptr)), c.pszIds);
        r->vRelease();
    }
}

TEST_F(EnregistrementsSF, IdsWrittenAndReadBack) {
    CSFGetUpdatedResult* r = CSFGetUpdatedResult::s_pclCreeObjet(nullptr, nullptr);
    r->ForceSetids(nullptr, nullptr, CXYString<wchar_t>(L""));
    // Writing an empty text on a record without ids leaves the list absent, not present with one
    // empty item.
    EXPECT_EQ(r->pclGetListe("ids"), nullptr);
    // One record takes all the texts in turn, so each write must fully replace the previous ids.
    // The lone line feed in the last text must come back unchanged.
    for (const wchar_t* psz : {L"001A\r\n", L"001A\r\n001B", L"seul", L"a\nb"}) {
        r->ForceSetids(nullptr, nullptr, CXYString<wchar_t>(psz));
        EXPECT_EQ(sW(r->Getids(nullptr, nullptr)), psz);
    }
    r->ForceSetids(nullptr, nullptr, CXYString<wchar_t>(L"001A\r\n"));
    ASSERT_TRUE(r->pclGetListe("ids"));
    // A trailing separator counts: "001A\r\n" is two items, the second one empty. The text read
    // back could not tell this from a single item holding the separator.
    EXPECT_EQ(r->pclGetListe("ids")->nGetNbElement(), 2);
    r->vRelease();
}

// "userUiSkin" is present but empty and "userId" is missing, so both ways of having no text are
// covered. "orgHasPersonAccounts" is the element kept without a property of its own.
constexpr const wchar_t* kszINFO =
    L"<userInfo><accessibilityMode>false</accessibilityMode><currencySymbol>\u20ac</currencySymbol>"
    L"<orgHasPersonAccounts>true</orgHasPersonAccounts><organizationMultiCurrency>true</organizationMultiCurrency>"
    L"<organizationName>Acme</organizationName><userEmail>a@acme.example</userEmail>"
    L"<userLocale>fr_FR</userLocale><userTimeZone>Europe/Paris</userTimeZone><userUiSkin/></userInfo>";

TEST_F(EnregistrementsSF, UserInfoValuesAndCompatibleLocale) {
    CReponse rep(kszINFO);
    CSFGetUserInfoResult* u = rep.pclCree<CSFGetUserInfoResult>();
    ASSERT_TRUE(u);
    EXPECT_EQ(u->GetaccessibilityMode(nullptr, nullptr), 0);
    EXPECT_EQ(u->GetorganizationMultiCurrency(nullptr, nullptr), 1);
    EXPECT_EQ(sW(u->GetcurrencySymbol(nullptr, nullptr)), L"\u20ac");
    EXPECT_EQ(sW(u->GetorganizationName(nullptr, nullptr)), L"Acme");
    EXPECT_EQ(sW(u->GetuserEmail(nullptr, nullptr)), L"a@acme.example");
    EXPECT_EQ(sW(u->GetuserTimeZone(nullptr, nullptr)), L"Europe/Paris");
    EXPECT_EQ(sW(u->GetuserUiSkin(nullptr, nullptr)), L"");
    // A missing element reads like the empty one above: the getter does not tell the two apart.
    EXPECT_EQ(sW(u->GetuserId(nullptr, nullptr)), L"");
    EXPECT_EQ(sW(u->GetuserLocale(nullptr, nullptr)), L"fr_FR");
    EXPECT_EQ(sW(u->GetuserLocale_compat(nullptr, nullptr)), L"fr_FR");
    // Only one of the two is written, yet the other follows, so both getters must read the same
    // stored value.
    u->ForceSetuserLocale(nullptr, nullptr, CXYString<wchar_t>(L"de_DE"));
    EXPECT_EQ(sW(u->GetuserLocale_compat(nullptr, nullptr)), L"de_DE");

    // A copy keeps the element that no property shows.
    CSFGetUserInfoResult* c = CSFGetUserInfoResult::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(sW(c->GetuserLocale_compat(nullptr, nullptr)), L"");
    c->CopieObjet(nullptr, nullptr, u);
    // Reads the element by name, since no getter shows it. With false as last argument a missing
    // element gives null, as the same call after the reset shows.
    auto* pclCache = AccesSalesforce::pclFeuille<XmlObject::Booleen>(c, "orgHasPersonAccounts", false);
    ASSERT_TRUE(pclCache);
    EXPECT_EQ(pclCache->m_Valeur, 1);
    EXPECT_EQ(sW(c->GetorganizationName(nullptr, nullptr)), L"Acme");
    c->RAZObjet(nullptr, nullptr);
    EXPECT_EQ(sW(c->GetorganizationName(nullptr, nullptr)), L"");
    // The reset must drop the hidden element as well, or a reused record would carry it over from
    // the earlier user.
    EXPECT_EQ(AccesSalesforce::pclFeuille<XmlObject::Booleen>(c, "orgHasPersonAccounts", false), nullptr);
    c->vRelease();
    u->vRelease();
}

// The first answer carries a failure with its error; the second is an empty element, where nothing
// but defaults can be read.
TEST_F(EnregistrementsSF, SessionEndResult) {
    CReponse rep(L"<result><errors><message>Session inconnue</message><statusCode>INVALID_SESSION_ID</statusCode>"
                 L"</errors><success>false</success></result>");
    CSFInvalidateSessionsResult* r = rep.pclCree<CSFInvalidateSessionsResult>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Getsuccess(nullptr, nullptr), 0);
    CTXmlEnumerateur<CSFError> clErreurs(r, "errors");
    ASSERT_EQ(clErreurs.vnGetNbElementCollection(nullptr, nullptr), 1);
    auto* e = CCastor<CSFError>::s_pclCast(r->pclGetPropriete("errors", 0));
    ASSERT_TRUE(e);
    EXPECT_EQ(sW(e->GetstatusCode(nullptr, nullptr)), L"INVALID_SESSION_ID");
    // The answer gave 0, so reading 1 next proves that the forced value replaced the one read.
    r->ForceSetsuccess(nullptr, nullptr, 1);
    EXPECT_EQ(r->Getsuccess(nullptr, nullptr), 1);
    r->vRelease();

    CReponse sans(L"<result/>");
    CSFInvalidateSessionsResult* s = sans.pclCree<CSFInvalidateSessionsResult>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Getsuccess(nullptr, nullptr), 0);
    // Tested after the getter: reading the default 0 must not create the missing element, so
    // "absent" can still be told from "false" through the property.
    EXPECT_EQ(s->pclGetPropriete("success", 0), nullptr);
    s->vRelease();
}

// None of these records has seen an answer: dates read as year 0 or time 0, texts as empty, flags
// as 0 and collections as holding no item, without any failure.
TEST_F(EnregistrementsSF, NewRecordsReadTheirDefaults) {
    CSFGetDeletedResult* d = CSFGetDeletedResult::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(d->GetearliestDateAvailable(nullptr, nullptr).m_dwHeure, 0u);
    EXPECT_EQ(d->GetlatestDateCovered(nullptr, nullptr).nGetAnnee(), 0);
    // The enumerator is a temporary that ends with this statement, well before the record is
    // released.
    EXPECT_EQ(CTXmlEnumerateur<CSFDeletedRecord>(d, "deletedRecords").vnGetNbElementCollection(nullptr, nullptr), 0);
    CSFGetUpdatedResult* m = CSFGetUpdatedResult::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(sW(m->Getids(nullptr, nullptr)), L"");
    EXPECT_EQ(m->GetlatestDateCovered(nullptr, nullptr).nGetAnnee(), 0);
    CSFGetUserInfoResult* u = CSFGetUserInfoResult::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(u->GetaccessibilityMode(nullptr, nullptr), 0);
    EXPECT_EQ(sW(u->GetuserName(nullptr, nullptr)), L"");
    CSFInvalidateSessionsResult* s = CSFInvalidateSessionsResult::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(s->Getsuccess(nullptr, nullptr), 0);
    EXPECT_EQ(CTXmlEnumerateur<CSFError>(s, "errors").vnGetNbElementCollection(nullptr, nullptr), 0);
    // The four records are independent, and each is released once by the test that created it.
    s->vRelease();
    u->vRelease();
    m->vRelease();
    d->vRelease();
}

}  // namespace
