// The change results (delete, empty recycle bin, undelete), their errors
// and the deleted-record entry: read from answers by the XML module, their
// defaults, the "fields" lines, forced setters that queue nothing, the
// "errors" collection, resets and deep copies.
#include <gtest/gtest.h>

#include "connectors/salesforce/SFDeleteResult.h"
#include "connectors/salesforce/SFError.h"
#include "connectors/salesforce/tests/ReponseSFEssai.h"
#include "xml/lie/XmlEnumerateur.h"

using namespace kvsf_essai;

namespace {

// The first error holds three "fields" elements, the middle one empty, and the second error none,
// so one answer covers both list shapes. "inconnu" is an element that no getter used here reads.
// Its success value equals the default of a new result, so reading a true value is left to
// SuccessTexts.
constexpr const wchar_t* kszECHEC =
    L"<result xmlns='urn:partner.soap.sforce.com'>"
    L"<errors><fields>Name</fields><fields></fields><fields>Email</fields>"
    L"<message>Champ requis</message><statusCode>REQUIRED_FIELD_MISSING</statusCode></errors>"
    L"<errors><message>Verrouill\u00e9</message><statusCode>UNABLE_TO_LOCK_ROW</statusCode></errors>"
    L"<id>001A</id><success>false</success><inconnu>x</inconnu></result>";

// Each typed test is compiled and run once per type of TypesResultat. A type added to that list
// must therefore offer the same factory, getters, forced setters, reset and assignment under the
// same names.
template <class T>
class ResultatsChangement : public EnregistrementsSF {};
using TypesResultat = ::testing::Types<CSFDeleteResult, CSFEmptyRecycleBinResult, CSFUndeleteResult>;
TYPED_TEST_SUITE(ResultatsChangement, TypesResultat);

TYPED_TEST(ResultatsChangement, NewResultReadsItsDefaults) {
    TypeParam* r = TypeParam::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(sW(r->Getid(nullptr, nullptr)), L"");
    EXPECT_EQ(r->Getsuccess(nullptr, nullptr), 0);
    // The enumerator is built on the record and an element name. With no such element it counts 0
    // items and answers null for index 0.
    CTXmlEnumerateur<CSFError> clErreurs(r, "errors");
    EXPECT_EQ(clErreurs.vnGetNbElementCollection(nullptr, nullptr), 0);
    EXPECT_EQ(clErreurs.vpiGetElementCollection(0, nullptr, nullptr), nullptr);
    r->vRelease();
}

TYPED_TEST(ResultatsChangement, AnswerGivesIdSuccessAndErrorsInOrder) {
    CReponse rep(kszECHEC);
    TypeParam* r = rep.pclCree<TypeParam>();
    ASSERT_TRUE(r);
    EXPECT_EQ(sW(r->Getid(nullptr, nullptr)), L"001A");
    EXPECT_EQ(r->Getsuccess(nullptr, nullptr), 0);
    CTXmlEnumerateur<CSFError> clErreurs(r, "errors");
    // The count is asserted, not just expected, because the items at 0 and 1 are read next.
    ASSERT_EQ(clErreurs.vnGetNbElementCollection(nullptr, nullptr), 2);
    // Pointers got from pclGetPropriete are used without a release, unlike the interface pointer
    // the collection returns further down.
    auto* e0 = CCastor<CSFError>::s_pclCast(r->pclGetPropriete("errors", 0));
    auto* e1 = CCastor<CSFError>::s_pclCast(r->pclGetPropriete("errors", 1));
    ASSERT_TRUE(e0 && e1);
    EXPECT_EQ(sW(e0->GetstatusCode(nullptr, nullptr)), L"REQUIRED_FIELD_MISSING");
    EXPECT_EQ(sW(e0->Getmessage(nullptr, nullptr)), L"Champ requis");
    // The lines are joined by CR LF and an empty element keeps its line: "Name", "" and "Email"
    // give two separators in a row.
    EXPECT_EQ(sW(e0->Getfields(nullptr, nullptr)), L"Name\r\n\r\nEmail");
    EXPECT_EQ(sW(e1->Getmessage(nullptr, nullptr)), L"Verrouill\u00e9");
    EXPECT_EQ(sW(e1->Getfields(nullptr, nullptr)), L"");
    // The collection hands the items themselves, not copies.
    IObjetBase* pi = clErreurs.vpiGetElementCollection(1, nullptr, nullptr);
    ASSERT_TRUE(pi);
    // Both sides are brought to CXmlObject* first, since pointers to different bases of one object
    // may hold different addresses.
    EXPECT_EQ(static_cast<CXmlObject*>(pi), static_cast<CXmlObject*>(static_cast<CXmlObjectMulti*>(e1)));
    pi->vRelease();
    r->vRelease();
}

TYPED_TEST(ResultatsChangement, ForcedSettersChangeOnlyTheRecord) {
    CReponse rep(kszECHEC);
    TypeParam* r = rep.pclCree<TypeParam>();
    ASSERT_TRUE(r);
    // The answer gave "001A" and 0, so reading "001B" and 1 afterwards can only come from the
    // setters.
    r->ForceSetid(nullptr, nullptr, CXYString<wchar_t>(L"001B"));
    r->ForceSetsuccess(nullptr, nullptr, 1);
    EXPECT_EQ(sW(r->Getid(nullptr, nullptr)), L"001B");
    EXPECT_EQ(r->Getsuccess(nullptr, nullptr), 1);
    // A null text is stored as an empty one.
    r->ForceSetid(nullptr, nullptr, CXYString<wchar_t>());
    EXPECT_EQ(sW(r->Getid(nullptr, nullptr)), L"");
    // Checked last, so that it covers all three forced calls above.
    EXPECT_EQ(r->clGetUpdates().nGetNbOperations(), 0);
    r->vRelease();
}

TYPED_TEST(ResultatsChangement, ResetAndDeepCopy) {
    CReponse rep(kszECHEC);
    TypeParam* src = rep.pclCree<TypeParam>();
    ASSERT_TRUE(src);
    // The target starts as an empty record, so what is read from it below came through the
    // assignment.
    TypeParam* copie = TypeParam::s_pclCreeObjet(nullptr, nullptr);
    *copie = *src;
    EXPECT_EQ(sW(copie->Getid(nullptr, nullptr)), L"001A");
    auto* eCopie = CCastor<CSFError>::s_pclCast(copie->pclGetPropriete("errors", 0));
    auto* eSrc = CCastor<CSFError>::s_pclCast(src->pclGetPropriete("errors", 0));
    ASSERT_TRUE(eCopie && eSrc);
    // The copied record must own its own error objects; sharing them would let the changes below
    // reach the source.
    EXPECT_NE(eCopie, eSrc);
    eCopie->ForceSetmessage(nullptr, nullptr, CXYString<wchar_t>(L"autre"));
    // This replaces three lines by one in the copy. The source must still read three, which shows
    // that the list behind "fields" is duplicated too.
    eCopie->ForceSetfields(nullptr, nullptr, CXYString<wchar_t>(L"Phone"));
    EXPECT_EQ(sW(eSrc->Getmessage(nullptr, nullptr)), L"Champ requis");
    EXPECT_EQ(sW(eSrc->Getfields(nullptr, nullptr)), L"Name\r\n\r\nEmail");
    EXPECT_EQ(sW(eCopie->Getfields(nullptr, nullptr)), L"Phone");

    // The source is reset only after the copy was made and changed: it falls back to the defaults
    // while the copy keeps its two errors.
    src->RAZObjet(nullptr, nullptr);
    EXPECT_EQ(sW(src->Getid(nullptr, nullptr)), L"");
    EXPECT_EQ(src->Getsuccess(nullptr, nullptr), 0);
    EXPECT_EQ(CTXmlEnumerateur<CSFError>(src, "errors").vnGetNbElementCollection(nullptr, nullptr), 0);
    EXPECT_EQ(CTXmlEnumerateur<CSFError>(copie, "errors").vnGetNbElementCollection(nullptr, nullptr), 2);
    copie->vRelease();
    src->vRelease();
}

// Adds nothing to its base; the name gives the plain tests below a suite apart from the typed
// ones.
class EnregistrementsSFResultats : public EnregistrementsSF {};

// "true" is read in any of the two cases tried and "1" counts as true, while a missing or empty
// element reads as 0.
TEST_F(EnregistrementsSFResultats, SuccessTexts) {
    const struct {
        const wchar_t* pszXML;
        int nAttendu;
    } tab[] = {
        {L"<result><success>true</success></result>", 1},
        {L"<result><success>TRUE</success></result>", 1},
        {L"<result><success>false</success></result>", 0},
        {L"<result><success>1</success></result>", 1},
        {L"<result><id>x</id></result>", 0},
        {L"<result><success/></result>", 0},
    };
    for (const auto& c : tab) {
        CReponse rep(c.pszXML);
        CSFDeleteResult* r = rep.pclCree<CSFDeleteResult>();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Getsuccess(nullptr, nullptr), c.nAttendu) << std::wstring(c.pszXML).c_str();
        r->vRelease();
    }
}

// Only the CR LF pair separates lines, and n pairs give n + 1 items: "Name\r\n" gives "Name" and
// an empty item, "\r\n\r\n" gives three empty ones, and "a\rb\nc" stays a single item.
TEST_F(EnregistrementsSFResultats, FieldsLinesWrittenAndReadBack) {
    CSFError* e = CSFError::s_pclCreeObjet(nullptr, nullptr);
    // An empty text on an error without "fields" creates no list.
    e->ForceSetfields(nullptr, nullptr, CXYString<wchar_t>(L""));
    EXPECT_EQ(e->pclGetListe("fields"), nullptr);
    const struct {
        const wchar_t* pszTexte;
        int nFeuilles;
    } tab[] = {
        {L"Name\r\nEmail", 2},
        {L"Name\r\n", 2},
        {L"Name", 1},
        {L"\r\n\r\n", 3},
        {L"a\rb\nc", 1},
    };
    // The same error serves for every row, so each write must replace the previous list: the row
    // of one item follows one of three.
    for (const auto& c : tab) {
        e->ForceSetfields(nullptr, nullptr, CXYString<wchar_t>(c.pszTexte));
        ASSERT_TRUE(e->pclGetListe("fields"));
        // The text alone would read back the same from a single unsplit item; the count proves the
        // split.
        EXPECT_EQ(e->pclGetListe("fields")->nGetNbElement(), c.nFeuilles) << c.pszTexte;
        EXPECT_EQ(sW(e->Getfields(nullptr, nullptr)), c.pszTexte);
    }
    // An empty text on an error with a list empties it.
    e->ForceSetfields(nullptr, nullptr, CXYString<wchar_t>(L""));
    // The emptied list still exists with 0 items, whereas it was null before the first write.
    // Getfields returns an empty text in both states.
    ASSERT_TRUE(e->pclGetListe("fields"));
    EXPECT_EQ(e->pclGetListe("fields")->nGetNbElement(), 0);
    EXPECT_EQ(sW(e->Getfields(nullptr, nullptr)), L"");
    EXPECT_EQ(e->clGetUpdates().nGetNbOperations(), 0);
    e->vRelease();
}

TEST_F(EnregistrementsSFResultats, ErrorsCollectionAddsAndRefusesOutOfRange) {
    CSFUndeleteResult* r = CSFUndeleteResult::s_pclCreeObjet(nullptr, nullptr);
    CSFError* e = CSFError::s_pclCreeObjet(nullptr, nullptr);
    e->ForceSetstatusCode(nullptr, nullptr, CXYString<wchar_t>(L"ENTITY_IS_DELETED"));
    {
        // This enumerator ends with its block, so the second one below can find the item only in
        // the record.
        CTXmlEnumerateur<CSFError> clErreurs(r, "errors");
        // Inserting into an empty array is refused.
        IObjetBase* pi = e->vpiGetObjetBase();
        EXPECT_EQ(clErreurs.veInsereElementCollection(0, pi, nullptr, nullptr), KV_E_ECHEC);
        pi->vRelease();
        // Starts at -1 so that a position of 0 proves it was written.
        int n = -1;
        ASSERT_EQ(nAjoute(clErreurs, e, n), 0);
        EXPECT_EQ(n, 0);
        // With one item the only valid index is 0, so removing at 1 is refused and the count stays
        // 1.
        EXPECT_EQ(clErreurs.veSupprimeElementCollection(1, nullptr, nullptr), KV_E_ECHEC);
        EXPECT_EQ(clErreurs.vnGetNbElementCollection(nullptr, nullptr), 1);
    }
    // A later read of the array sees the item, which is the object added.
    CTXmlEnumerateur<CSFError> clRelu(r, "errors");
    ASSERT_EQ(clRelu.vnGetNbElementCollection(nullptr, nullptr), 1);
    EXPECT_EQ(CCastor<CSFError>::s_pclCast(r->pclGetPropriete("errors", 0)), e);
    EXPECT_EQ(e->pclGetParent(), static_cast<CXmlObjectMulti*>(r));
    // Adding the error did not use up its creator's reference: the test still releases it, then
    // the record.
    e->vRelease();
    r->vRelease();
}

TEST_F(EnregistrementsSFResultats, DeletedRecordDate) {
    CSFDeletedRecord* d = CSFDeletedRecord::s_pclCreeObjet(nullptr, nullptr);
    CDateTime dt = d->GetdeletedDate(nullptr, nullptr);
    EXPECT_EQ(dt.nGetAnnee(), 0);
    CDateTime v;
    v.InitDate();
    v.Set(2015, 6, 1, 8, 30, 0, 250);
    d->ForceSetdeletedDate(nullptr, nullptr, v);
    d->ForceSetid(nullptr, nullptr, CXYString<wchar_t>(L"00Q1"));
    dt = d->GetdeletedDate(nullptr, nullptr);
    EXPECT_EQ(dt.nGetAnnee(), 2015);
    EXPECT_EQ(dt.nGetJour(), 1);
    EXPECT_EQ(dt.m_dwHeure, v.m_dwHeure);
    EXPECT_EQ(sW(d->Getid(nullptr, nullptr)), L"00Q1");
    d->vRelease();

    // Read from an answer, the written time stays, its offset not applied.
    CReponse rep(L"<deletedRecords><deletedDate>2015-06-01T08:30:00.5+02:00</deletedDate><id>00Q2</id></deletedRecords>");
    CSFDeletedRecord* r = rep.pclCree<CSFDeletedRecord>();
    ASSERT_TRUE(r);
    dt = r->GetdeletedDate(nullptr, nullptr);
    EXPECT_EQ(dt.nGetAnnee(), 2015);
    EXPECT_EQ(dt.nGetMois(), 6);
    // Time of day in milliseconds: 8 h 30 is 30,600 s, and the half second makes 30,600,500.
    // Applying the +02:00 offset would give 06:30 instead, or 23,400,500.
    EXPECT_EQ(dt.m_dwHeure, (8u * 3600 + 30 * 60) * 1000 + 500);
    r->vRelease();
}

}  // namespace
