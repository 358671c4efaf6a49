// The partner operations of the Salesforce connection against the loopback
// partner API and its record store: a query of 5000 records read to the end
// by its locator, a record created, changed (with fields set to null), read
// back, deleted and restored, partial failures and their one error, the
// argument checks that send nothing, the empty id arrays, search, session
// invalidation, merge, approval and lead-conversion requests and results,
// a failed login's empty results and the envelopes as
// python3's xml.etree reads them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/abi/IKLTableau.h"
#include "base/strings/NomStandard.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/salesforce/SFConnexion.h"
#include "connectors/salesforce/SFDeleteResult.h"
#include "connectors/salesforce/SFError.h"
#include "connectors/salesforce/SFGetDeletedResult.h"
#include "connectors/salesforce/SFLeadConvert.h"
#include "connectors/salesforce/SFMergeRequest.h"
#include "connectors/salesforce/SFProcessResult.h"
#include "connectors/salesforce/SFObject.h"
#include "connectors/salesforce/SFQueryResult.h"
#include "connectors/salesforce/SFUpsertResult.h"
#include "connectors/salesforce/tests/ReponseSFEssai.h"
#include "connectors/testing/PartenaireSFEssai.h"
#include "connectors/testing/TableauEssai.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServeurHTTPTest.h"

using namespace kvsf_essai;
using kvggl_essai::CPartenaireSFEssai;

namespace {

// Each wide character is cut down to one char, so only ASCII text such as ids and English messages
// comes through unchanged.
std::string sEtroitW(const std::wstring& s) { return std::string(s.begin(), s.end()); }
// Gives "user message|debug message" for the output of a failed check. A null message becomes an
// empty text, since a wstring cannot be built from null.
std::string sEtroitSF(const CXError& e) {
    const wchar_t* p = e.pszGetUserMessage();
    return sEtroitW(p ? p : L"") + "|" + sEtroitW(e.pszGetDebugMessage() ? e.pszGetDebugMessage() : L"");
}

// Reads a member by name through the value interface. A missing member gives "<absent>", which
// keeps it apart from a member that is present but empty; the local error object keeps that
// failure out of the test's own error.
std::wstring sMembre(CSFObject* p, const wchar_t* pszNom) {
    const CNomStandardStatique n(pszNom);
    CAny a;
    _CXErrorModule60 e;
    if (p->veGetValeurAny(&n, &a, 0, nullptr, &e) != 0) return L"<absent>";
    CXYString<wchar_t> s;
    a.__nFillString(s, nullptr);
    return s.pszGet() ? s.pszGet() : L"";
}
// Writes a member through the value interface, which creates it when the record has none of that
// name; a status other than 0 fails the test.
void FixeMembre(CSFObject* p, const wchar_t* pszNom, const wchar_t* pszTexte) {
    const CNomStandardStatique n(pszNom);
    CAny a;
    a.SetPSTRX(pszTexte);
    EXPECT_EQ(p->veSetValeurAny(&n, &a, 0, nullptr, nullptr), 0u);
}
// The records under the named list, in order, or an empty vector when the list does not exist. The
// pointers are borrowed: they hold no reference, so the result they come from must stay alive
// while they are used.
std::vector<CSFObject*> Enregistrements(CXmlObjectMulti* p, const char* pszListe) {
    std::vector<CSFObject*> v;
    if (CXmlObjectListe* l = p->pclGetListe(pszListe))
        for (int i = 0; i < l->nGetNbElement(); ++i) v.push_back(CCastor<CSFObject>::s_pclCast(l->pclGetElement(i)));
    return v;
}
// The objects of an array cast to T one by one, in array order. No reference is taken, so the
// array must outlive the vector.
template <class T>
std::vector<T*> Objets(IKLTableau* pi) {
    std::vector<T*> v;
    for (CXmlObject* p : kvggl_essai::ObjetsTableau<CXmlObject>(pi)) v.push_back(CCastor<T>::s_pclCast(p));
    return v;
}

// The operation's children as python3's xml.etree reads the envelope:
// "op|child=text;..." with a record's own children in brackets.
std::string sOperationParPython(const std::string& sEnveloppe) {
    // n() drops the namespace from a tag and f() prints one child, going a single level down.
    // <sObjects><type>Account</type><Name>Acme</Name></sObjects> gives
    // "sObjects[type=Account,Name=Acme]", while an element nested deeper shows only its tag and
    // own text. The input is read as bytes, so the XML parser itself decides the encoding.
    const std::string sScript =
        "import sys, xml.etree.ElementTree as E\n"
        "def n(t): return t.split('}')[1] if '}' in t else t\n"
        "r = E.fromstring(sys.stdin.buffer.read())\n"
        "op = r.find('{http://schemas.xmlsoap.org/soap/envelope/}Body')[0]\n"
        "def f(c): return n(c.tag) + ('[' + ','.join(n(g.tag) + '=' + (g.text or '') for g in c) + ']' if len(c) else '=' + (c.text or ''))\n"
        "print(n(op.tag) + '|' + ';'.join(f(c) for c in op), end='')\n";
    std::string s;
    EXPECT_TRUE(bPeerPythonEntree(sScript, sEnveloppe, s)) << sEnveloppe;
    return s;
}

// Each test gets a partner service on a local HTTP server, a host VM for arrays and a connection
// that has not logged in yet. Objects and arrays registered through pclGarde and piGarde, and
// arrays made by piTableau, are released in TearDown, so a test must not release those references
// itself.
class OperationsSF : public EnregistrementsSF {
protected:
    void SetUp() override {
        EnregistrementsSF::SetUp();
        m_pvm = std::make_unique<kvhost::CHostVM>();
        m_psf = std::make_unique<CPartenaireSFEssai>(m_serveur);
        m_pcl = CSFConnexion::s_pclCreeObjet(nullptr, nullptr);
        // These calls send nothing. The login goes out with the first operation that needs a
        // session, so a test can still change the password before it.
        m_pcl->SetLogin(L"ada@example.com");
        m_pcl->SetPassword(L"s3cret");
    }
    void TearDown() override {
        // Arrays, objects and the connection are released before the VM that made the arrays is
        // destroyed, and the partner goes after the connection that talks to it.
        for (IKLTableau* pi : m_tableaux) pi->dwRelease();
        for (CXmlObject* p : m_objets) p->vRelease();
        if (m_pcl) m_pcl->vRelease();
        m_pvm.reset();
        m_psf.reset();
        EnregistrementsSF::TearDown();
    }
    // A language array the fixture releases.
    IKLTableau* piTableau() {
        IKLTableau* pi = m_pvm->piNouveauTableau(1);
        _CXErrorModule60 e;
        // The array starts with 0 elements; the helpers below make it grow as they fill it.
        pi->bAlloueElements(ANYTYPE_KLMOSA, 0, m_pvm.get(), &e);
        m_tableaux.push_back(pi);
        return pi;
    }
    // An array of objects in the order given. Mixed types are allowed, which the tests use to show
    // what an operation skips.
    IKLTableau* piObjets(const std::vector<CXmlObject*>& v) {
        IKLTableau* pi = piTableau();
        for (CXmlObject* p : v) {
            CAny a;
            // The type is set first, then the object goes in as its IObjetBase pointer.
            a.__SetType(ANYTYPE_KLMOSA);
            IObjetBase* po = p;
            a.SetValue(po);
            _CXErrorModule60 e;
            // Writing at the index equal to the current count appends: with one element present,
            // the next goes to index 1.
            pi->bSetElement(pi->nGetNbElements(), &a, &e);
        }
        return pi;
    }
    // An array of texts, used for ids; an empty vector gives an array of 0 elements, a case some
    // operations treat specially.
    IKLTableau* piTextes(const std::vector<std::wstring>& v) {
        IKLTableau* pi = piTableau();
        for (const auto& s : v) {
            CAny a;
            a.SetPSTRX(s.c_str());
            _CXErrorModule60 e;
            pi->bSetElement(pi->nGetNbElements(), &a, &e);
        }
        return pi;
    }
    // Takes over the caller's reference and returns the same pointer, so a call can be wrapped in
    // place. TearDown releases every entry without a null test, so p must not be null.
    template <class T>
    T* pclGarde(T* p) {
        m_objets.push_back(p);
        return p;
    }
    // Null passes through unregistered, so the test itself can check whether an array came back.
    IKLTableau* piGarde(IKLTableau* pi) {
        if (pi) m_tableaux.push_back(pi);
        return pi;
    }
    // The type is set before the name because fields are written in the order they were set, and
    // the expected texts begin with "type=Account,Name=".
    CSFObject* pclCompte(const wchar_t* pszNom) {
        CSFObject* p = pclGarde(CSFObject::s_pclCreeObjet(nullptr, nullptr));
        p->SetType(nullptr, nullptr, CXYString<wchar_t>(L"Account"));
        FixeMembre(p, L"Name", pszNom);
        return p;
    }
    // The operation of each envelope the partner holds, oldest first, such as "urn:login". After
    // Efface only later calls appear.
    std::vector<std::string> Operations() {
        std::vector<std::string> v;
        for (const auto& e : m_psf->Enveloppes()) v.push_back(e.sOperation);
        return v;
    }

    // Declared before m_psf, which is built on it, so that it is also destroyed after it.
    kvtest::CServeurHTTPTest m_serveur;
    std::unique_ptr<CPartenaireSFEssai> m_psf;
    std::unique_ptr<kvhost::CHostVM> m_pvm;
    CSFConnexion* m_pcl = nullptr;
    // One reference is owed for each entry here and in m_objets; registering the same reference
    // twice would release it twice.
    std::vector<IKLTableau*> m_tableaux;
    std::vector<CXmlObject*> m_objets;
};

}  // namespace

TEST_F(OperationsSF, AQueryOf5000RecordsReadByItsLocatorToTheEnd) {
    m_psf->Remplit(5000);
    _CXErrorModule60 e;
    // The quotes and the ampersand test the escaping: the Python reader must get the query back
    // exactly as passed.
    CSFQueryResult* r = pclGarde(m_pcl->SFRequete(&e, L"SELECT Id, Name FROM Account WHERE Name = 'a&b'"));
    ASSERT_FALSE(e.bEstErreur()) << sEtroitSF(e);
    EXPECT_FALSE(r->Getdone(nullptr, nullptr));
    // The size is the total for the query, not the number of records on this first page.
    EXPECT_EQ(r->Getsize(nullptr, nullptr), 5000);
    std::vector<std::wstring> noms;
    int nPages = 1;
    for (;;) {
        for (CSFObject* p : Enregistrements(r, "records")) {
            ASSERT_TRUE(p);
            noms.push_back(sMembre(p, L"Name"));
            // Each record must hold its id once.
            EXPECT_EQ(p->pclGetListe("sf:Id")->nGetNbElement(), 1);
        }
        // The test for the end comes after the page's records are taken, or those of the last page
        // would be lost.
        if (r->Getdone(nullptr, nullptr)) break;
        // Bounds the loop: a service that never reported the end would otherwise keep it running.
        ASSERT_LT(nPages, 10);
        // The temporary locator text lives until the end of this full expression, so its pointer
        // stays valid during the call. The previous page remains held by the fixture after r moves
        // on.
        r = pclGarde(m_pcl->SFRequeteEncore(&e, r->GetqueryLocator(nullptr, nullptr).pszGet()));
        ASSERT_FALSE(e.bEstErreur()) << sEtroitSF(e);
        ++nPages;
    }
    // The pages hold 2000, 2000 and 1000 records.
    EXPECT_EQ(nPages, 3);
    ASSERT_EQ(noms.size(), 5000u);
    EXPECT_EQ(noms.front(), L"Nom0");
    EXPECT_EQ(noms.back(), L"Nom4999");
    const auto env = m_psf->Enveloppes();
    ASSERT_EQ(env.size(), 4u);  // login, query, two queryMore
    EXPECT_EQ(sOperationParPython(env[1].sTexte), "query|queryString=SELECT Id, Name FROM Account WHERE Name = 'a&b'");
    // The last locator carries 4000, the number of records already read when the third page is
    // asked for.
    EXPECT_EQ(sOperationParPython(env[3].sTexte), "queryMore|queryLocator=01gL-4000");

    // queryAll by the flag; a locator the service does not know fails
    // with the service's fault and an empty result.
    m_psf->Efface();
    pclGarde(m_pcl->SFRequete(&e, L"SELECT Id FROM Account", 1));
    // No login appears after Efface because the session is still in use.
    EXPECT_EQ(Operations(), std::vector<std::string>{"urn:queryAll"});
    CSFQueryResult* rBad = pclGarde(m_pcl->SFRequeteEncore(&e, L"<bad>"));
    // The failure is reported in e while the call still returns an object, so the getters below
    // can be used without a null test.
    EXPECT_EQ(e.nGetUserErrorCode(), 600022u);
    EXPECT_EQ(rBad->Getsize(nullptr, nullptr), 0);
    EXPECT_TRUE(Enregistrements(rBad, "records").empty());
}

TEST_F(OperationsSF, ARecordCreatedChangedReadBackDeletedAndRestored) {
    CSFObject* pNouveau = pclCompte(L"Acme");
    FixeMembre(pNouveau, L"Industry", L"Energy");
    // An element of another type is left out of the call.
    CSFError* pAutre = pclGarde(CSFError::s_pclCreeObjet(nullptr, nullptr));
    _CXErrorModule60 e;
    IKLTableau* pi = piGarde(m_pcl->SFCree(m_pvm.get(), &e, piObjets({pNouveau, pAutre})));
    ASSERT_TRUE(pi);
    EXPECT_FALSE(e.bEstErreur()) << sEtroitSF(e);
    auto res = Objets<CSFUpsertResult>(pi);
    // Two objects went in and one result comes back: results match the records sent, so with
    // skipped elements their indexes no longer match the input array.
    ASSERT_EQ(res.size(), 1u);
    EXPECT_TRUE(res[0]->Getsuccess(nullptr, nullptr));
    // For a creation, "created" reads the same as "success".
    EXPECT_EQ(res[0]->Getcreated(nullptr, nullptr), res[0]->Getsuccess(nullptr, nullptr));
    // The service chose this id; the update, retrieval, deletion and restoration below all depend
    // on it.
    const std::wstring sId = sW(res[0]->Getid(nullptr, nullptr));
    EXPECT_EQ(sOperationParPython(m_psf->Enveloppes().back().sTexte),
              "create|sObjects[type=Account,Name=Acme,Industry=Energy]");

    // Changed, with Industry set to null.
    CSFObject* pModif = pclCompte(L"Acme Corp");
    // The id tells the service which record to change. It is set after the name, so it is also
    // written after it.
    pModif->SetID(nullptr, nullptr, CXYString<wchar_t>(sId.c_str()));
    pModif->SetFieldsToNull(nullptr, nullptr, CXYString<wchar_t>(L"Industry"));
    pi = piGarde(m_pcl->SFModifie(m_pvm.get(), &e, piObjets({pModif})));
    ASSERT_TRUE(pi);
    EXPECT_FALSE(e.bEstErreur()) << sEtroitSF(e);
    EXPECT_EQ(sOperationParPython(m_psf->Enveloppes().back().sTexte),
              "update|sObjects[type=Account,Name=Acme Corp,Id=" + sEtroitW(sId) + ",fieldsToNull=Industry]");

    // Read back: one id, the new name, no Industry.
    pi = piGarde(m_pcl->SFRecupere(m_pvm.get(), &e, L"Name,Industry", L"Account", piTextes({sId})));
    auto lus = Objets<CSFObject>(pi);
    ASSERT_EQ(lus.size(), 1u);
    EXPECT_EQ(sW(lus[0]->GetID(nullptr, nullptr)), sId);
    EXPECT_EQ(sMembre(lus[0], L"Name"), L"Acme Corp");
    // A field set to null comes back as no member at all, not as an empty text.
    EXPECT_EQ(sMembre(lus[0], L"Industry"), L"<absent>");
    EXPECT_EQ(sOperationParPython(m_psf->Enveloppes().back().sTexte),
              "retrieve|fieldList=Name,Industry;sObjectType=Account;ids=" + sEtroitW(sId));

    // Deleted, deleted again (not found: 600047, the array still given), restored.
    pi = piGarde(m_pcl->SFSupprime(m_pvm.get(), &e, piTextes({sId})));
    EXPECT_FALSE(e.bEstErreur());
    // Checked before index 0 is used on the next line.
    ASSERT_EQ(Objets<CSFDeleteResult>(pi).size(), 1u);
    EXPECT_TRUE(Objets<CSFDeleteResult>(pi)[0]->Getsuccess(nullptr, nullptr));
    _CXErrorModule60 e2;
    pi = piGarde(m_pcl->SFSupprime(m_pvm.get(), &e2, piTextes({sId})));
    // The request itself was answered; the error comes from the one result that reports no
    // success.
    EXPECT_EQ(e2.nGetUserErrorCode(), 600047u);
    ASSERT_EQ(Objets<CSFDeleteResult>(pi).size(), 1u);
    _CXErrorModule60 e3;
    pi = piGarde(m_pcl->SFRestaure(m_pvm.get(), &e3, piTextes({sId})));
    EXPECT_FALSE(e3.bEstErreur()) << sEtroitSF(e3);
    // The restored record is back in the partner's store under its former id.
    EXPECT_EQ(m_psf->enregistrements.count(sEtroitW(sId)), 1u);

    // Empty id arrays: delete sends nothing, undelete and emptyRecycleBin still send.
    m_psf->Efface();
    pi = piGarde(m_pcl->SFSupprime(m_pvm.get(), &e3, piTextes({})));
    // An array is returned even though no request was made, so a caller sees "no results" rather
    // than a failure.
    ASSERT_TRUE(pi);
    EXPECT_EQ(pi->nGetNbElements(), 0);
    EXPECT_TRUE(m_psf->Enveloppes().empty());
    // (each with an error object of its own: an error already held stops a call)
    _CXErrorModule60 e4, e5;
    piGarde(m_pcl->SFRestaure(m_pvm.get(), &e4, piTextes({})));
    piGarde(m_pcl->SFVideCorbeille(m_pvm.get(), &e5, piTextes({})));
    // Neither call had to log in again, so the list holds just these two operations.
    EXPECT_EQ(Operations(), (std::vector<std::string>{"urn:undelete", "urn:emptyRecycleBin"}));
}

TEST_F(OperationsSF, PartialFailuresAndArgumentChecksThatSendNothing) {
    _CXErrorModule60 e;
    // The partner refuses records named "ECHEC", so one record passes and two fail.
    IKLTableau* pi = piGarde(m_pcl->SFCree(m_pvm.get(), &e, piObjets({pclCompte(L"A"), pclCompte(L"ECHEC"),
                                                                         pclCompte(L"ECHEC")})));
    ASSERT_TRUE(pi);
    // Two failed records still give a single error code; the details stay in each result's own
    // "errors".
    EXPECT_EQ(e.nGetUserErrorCode(), 600047u);
    const auto res = Objets<CSFUpsertResult>(pi);
    ASSERT_EQ(res.size(), 3u);
    for (CSFUpsertResult* r : res) EXPECT_EQ(r->Getcreated(nullptr, nullptr), r->Getsuccess(nullptr, nullptr));
    // Nothing was skipped here, so result 1 belongs to the second record.
    EXPECT_EQ(res[1]->Getsuccess(nullptr, nullptr), 0);
    CSFError* err = CCastor<CSFError>::s_pclCast(res[1]->pclGetPropriete("errors", 0));
    ASSERT_TRUE(err);
    EXPECT_EQ(sW(err->GetstatusCode(nullptr, nullptr)), L"FIELD_CUSTOM_VALIDATION_EXCEPTION");

    // An upsert mode other than 1 fails before any request, even without a session.
    CSFConnexion* pNouvelle = CSFConnexion::s_pclCreeObjet(nullptr, nullptr);
    // This connection has no session, so any request would have to begin with a login. The empty
    // envelope list below therefore shows that the mode is checked before the login as well.
    pNouvelle->SetLogin(L"ada@example.com");
    pNouvelle->SetPassword(L"s3cret");
    m_psf->Efface();
    _CXErrorModule60 eMode;
    EXPECT_FALSE(pNouvelle->SFModifie(m_pvm.get(), &eMode, piObjets({pclCompte(L"B")}), 2, L"Ext__c"));
    EXPECT_EQ(eMode.nGetUserErrorCode(), 600048u);
    EXPECT_TRUE(m_psf->Enveloppes().empty());
    // Mode 1: the field name, then the records; a second upsert on the same key changes it.
    CSFObject* pExt = pclCompte(L"B");
    // The key is an ordinary member of the record; the call only names which member serves as the
    // key.
    FixeMembre(pExt, L"Ext__c", L"K-1");
    _CXErrorModule60 eUp;
    pi = piGarde(pNouvelle->SFModifie(m_pvm.get(), &eUp, piObjets({pExt}), 1, L"Ext__c"));
    ASSERT_TRUE(pi);
    EXPECT_FALSE(eUp.bEstErreur()) << sEtroitSF(eUp);
    // The login comes first on this new connection, so the upsert is the last envelope.
    EXPECT_EQ(sOperationParPython(m_psf->Enveloppes().back().sTexte),
              "upsert|externalIDFieldName=Ext__c;sObjects[type=Account,Name=B,Ext__c=K-1]");
    // For an upsert, "created" tells the two outcomes apart: true for the first call, false for
    // the second, which finds the key K-1 already stored.
    EXPECT_TRUE(Objets<CSFUpsertResult>(pi)[0]->Getcreated(nullptr, nullptr));
    pi = piGarde(pNouvelle->SFModifie(m_pvm.get(), &eUp, piObjets({pExt}), 1, L"Ext__c"));
    EXPECT_FALSE(Objets<CSFUpsertResult>(pi)[0]->Getcreated(nullptr, nullptr));
    pNouvelle->vRelease();

    // Ids are character data: markup in an id stays text.
    _CXErrorModule60 eIds;
    pi = piGarde(m_pcl->SFSupprime(m_pvm.get(), &eIds, piTextes({L"</ids><ids>001X"})));
    // Written raw, this id would close its element and open another, and the reader would show
    // "ids=;ids=001X". One "ids" child with the whole text proves that it was escaped.
    EXPECT_EQ(sOperationParPython(m_psf->Enveloppes().back().sTexte), "delete|ids=</ids><ids>001X");
}

TEST_F(OperationsSF, AFailedLoginGivesEmptyResults) {
    // The connection has not logged in yet, so the wrong password is met by the first query.
    m_pcl->SetPassword(L"wrong");
    _CXErrorModule60 e;
    CSFQueryResult* r = pclGarde(m_pcl->SFRequete(&e, L"SELECT Id FROM Account"));
    EXPECT_TRUE(e.bEstErreur());
    EXPECT_FALSE(r->Getdone(nullptr, nullptr));
    EXPECT_EQ(r->Getsize(nullptr, nullptr), 0);
    EXPECT_EQ(sW(r->GetqueryLocator(nullptr, nullptr)), L"");
    _CXErrorModule60 e2;
    IKLTableau* pi = piGarde(m_pcl->SFCree(m_pvm.get(), &e2, piObjets({pclCompte(L"A")})));
    // The array operations follow the same rule as the query: the error is in e2, and the array
    // exists with 0 elements.
    ASSERT_TRUE(pi);
    EXPECT_EQ(pi->nGetNbElements(), 0);
    EXPECT_TRUE(e2.bEstErreur());
    _CXErrorModule60 e3;
    // This operation returns a yes or no, so a failed login shows as false.
    EXPECT_FALSE(m_pcl->SFDeconnecte(m_pvm.get(), &e3, piTextes({L"s1"})));
    // Nothing but logins may have been sent; how many times the login was tried is left open.
    for (const auto& o : Operations()) EXPECT_EQ(o, "urn:login");
}

TEST_F(OperationsSF, SearchSessionsAndUnusualAnswers) {
    // Three records, Nom0 to Nom2, so the last result below is Nom2.
    m_psf->Remplit(3);
    _CXErrorModule60 e;
    CSFSearchResult* s = pclGarde(m_pcl->SFRecherche(&e, L"FIND {Nom*}"));
    const auto v = Enregistrements(s, "searchRecords");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(sMembre(v[2], L"Name"), L"Nom2");
    EXPECT_EQ(sW(v[2]->GetType(nullptr, nullptr)), L"Account");
    EXPECT_EQ(sOperationParPython(m_psf->Enveloppes().back().sTexte), "search|searchString=FIND {Nom*}");

    // Session invalidation copies the results in answer order.
    m_psf->reponses["invalidateSessions"] =
        "<invalidateSessionsResponse><result><success>true</success></result>"
        "<result><success>true</success></result></invalidateSessionsResponse>";
    // SFDeconnecte returns only success or failure and puts its results in an array the caller
    // supplies. That array is already registered by piTableau and must not be passed to piGarde as
    // well.
    IKLTableau* piRes = piTableau();
    EXPECT_TRUE(m_pcl->SFDeconnecte(m_pvm.get(), &e, piTextes({L"s1", L"s2"}), piRes));
    EXPECT_EQ(piRes->nGetNbElements(), 2);
    EXPECT_EQ(sOperationParPython(m_psf->Enveloppes().back().sTexte),
              "invalidateSessions|sessionIds=s1;sessionIds=s2");

    // A record without type, with two ids, and a locator on a done answer:
    // read as given, nothing more.
    m_psf->reponses["query"] =
        "<queryResponse><result><done>true</done><queryLocator>01gL-9</queryLocator>"
        "<records><sf:Id>1</sf:Id><sf:Id>2</sf:Id></records><size>7</size></result></queryResponse>";
    CSFQueryResult* r = pclGarde(m_pcl->SFRequete(&e, L"q"));
    EXPECT_TRUE(r->Getdone(nullptr, nullptr));
    // The size is read from its own element and not counted: it says 7 while the answer holds one
    // record.
    EXPECT_EQ(r->Getsize(nullptr, nullptr), 7);
    // The locator is kept even though the answer says it is done, so a caller must look at
    // Getdone, not at the locator, to know when to stop.
    EXPECT_EQ(sW(r->GetqueryLocator(nullptr, nullptr)), L"01gL-9");
    const auto recs = Enregistrements(r, "records");
    ASSERT_EQ(recs.size(), 1u);
    // Of two different ids, 1 and 2, the first is the one read.
    EXPECT_EQ(sW(recs[0]->GetID(nullptr, nullptr)), L"1");
    EXPECT_EQ(sW(recs[0]->GetType(nullptr, nullptr)), L"");
    // An answer without result: 600003 and the empty result.
    m_psf->reponses["query"] = "<queryResponse/>";
    _CXErrorModule60 e2;
    // The query fails although the service answered; the result is still an object with no
    // records.
    r = pclGarde(m_pcl->SFRequete(&e2, L"q"));
    EXPECT_EQ(e2.nGetUserErrorCode(), 600003u);
    EXPECT_TRUE(Enregistrements(r, "records").empty());
}

TEST_F(OperationsSF, MergeApprovalAndLeadConversionRequests) {
    CSFMergeRequest* m = pclGarde(CSFMergeRequest::s_pclCreeObjet(nullptr, nullptr));
    // The first call creates the master record and the second returns the same one. Each adds a
    // reference, released further down by pMaitre and pMaitre2.
    CSFObject* pMaitre = m->GetObjetmasterRecord(nullptr, nullptr);
    CSFObject* pMaitre2 = m->GetObjetmasterRecord(nullptr, nullptr);
    EXPECT_EQ(pMaitre, pMaitre2);
    // An empty text on a new request creates nothing; lines read back as set.
    m->SetrecordToMergeIds(nullptr, nullptr, CXYString<wchar_t>(L""));
    EXPECT_FALSE(m->pclGetListe("recordToMergeIds"));
    // The text is split at each CR LF, and a trailing one leaves a last empty line: this makes
    // three values, "001B", "001C" and "".
    m->SetrecordToMergeIds(nullptr, nullptr, CXYString<wchar_t>(L"001B\r\n001C\r\n"));
    EXPECT_EQ(sW(m->GetrecordToMergeIds(nullptr, nullptr)), L"001B\r\n001C\r\n");
    CSFMergeRequest* mVide = pclGarde(CSFMergeRequest::s_pclCreeObjet(nullptr, nullptr));
    // This leaves an empty master record in the request and gives back only the reference the
    // getter added.
    mVide->GetObjetmasterRecord(nullptr, nullptr)->vRelease();

    CSFProcessSubmitRequest* sub = pclGarde(CSFProcessSubmitRequest::s_pclCreeObjet(nullptr, nullptr));
    sub->Setcomments(nullptr, nullptr, CXYString<wchar_t>(L"please"));
    // Unlike the list of ids to merge, an objectId set to the empty text is written, as an empty
    // element.
    sub->SetobjectId(nullptr, nullptr, CXYString<wchar_t>(L""));
    // Each line becomes a "nextApproverIds" element of its own, two here.
    sub->SetnextApproverIds(nullptr, nullptr, CXYString<wchar_t>(L"005A\r\n005B"));
    CSFProcessWorkitemRequest* wi = pclGarde(CSFProcessWorkitemRequest::s_pclCreeObjet(nullptr, nullptr));
    wi->Setaction(nullptr, nullptr, CXYString<wchar_t>(L"Approve"));
    wi->SetworkitemId(nullptr, nullptr, CXYString<wchar_t>(L"04i1"));

    // The first result merges three records; the second fails with two errors, so one answer
    // covers both the joined ids and the error code.
    m_psf->reponses["merge"] =
        "<mergeResponse><result><id>001A</id><mergedRecordIds>001B</mergedRecordIds><mergedRecordIds>001C"
        "</mergedRecordIds><mergedRecordIds>001D</mergedRecordIds><success>true</success></result>"
        "<result><errors><message>m</message><statusCode>X</statusCode></errors><errors><message>n</message>"
        "</errors><success>false</success></result></mergeResponse>";
    _CXErrorModule60 e;
    // sub is not a merge request and stands between the two that are, so skipping it must not
    // disturb their order.
    IKLTableau* pi = piGarde(m_pcl->SFFusionne(m_pvm.get(), &e, piObjets({m, sub, mVide})));
    ASSERT_TRUE(pi);
    EXPECT_EQ(e.nGetUserErrorCode(), 600047u);
    // The master record is left out while nothing in it is set; other types are skipped.
    EXPECT_EQ(sOperationParPython(m_psf->Enveloppes().back().sTexte),
              "merge|request[recordToMergeIds=001B,recordToMergeIds=001C,recordToMergeIds=];request=");
    auto fus = Objets<CSFMergeResult>(pi);
    ASSERT_EQ(fus.size(), 2u);
    // Repeated elements are joined with CR LF between them and none at the end.
    EXPECT_EQ(sW(fus[0]->GetmergedRecordIds(nullptr, nullptr)), L"001B\r\n001C\r\n001D");
    EXPECT_EQ(fus[1]->pclGetListe("errors")->nGetNbElement(), 2);
    // The request is not changed by being written: the same can be sent again.
    FixeMembre(pMaitre, L"Name", L"Keep");
    pMaitre->SetID(nullptr, nullptr, CXYString<wchar_t>(L"001A"));
    _CXErrorModule60 e2;
    // A new error object is needed because e still holds 600047. The prepared answer is the same
    // as before; only the envelope matters here.
    piGarde(m_pcl->SFFusionne(m_pvm.get(), &e2, piObjets({m})));
    EXPECT_EQ(sOperationParPython(m_psf->Enveloppes().back().sTexte),
              "merge|request[masterRecord=,recordToMergeIds=001B,recordToMergeIds=001C,recordToMergeIds=]");
    // The Python summary goes one level down and shows "masterRecord=" with no content, so the
    // master's fields are looked for in the raw envelope.
    EXPECT_NE(m_psf->Enveloppes().back().sTexte.find("<masterRecord><Name>Keep</Name><sf:Id>001A</sf:Id></masterRecord>"),
              std::string::npos);
    pMaitre->vRelease();
    pMaitre2->vRelease();

    // process: both kinds in array order, no type marker, no not-success check.
    m_psf->reponses["process"] =
        "<processResponse><result><actorIds>005A</actorIds><actorIds>005B</actorIds><actorIds>005C</actorIds>"
        "<success>false</success></result><result><success>true</success></result></processResponse>";
    _CXErrorModule60 e3;
    // m is skipped as the wrong type; the submit and the work item are both written as "actions".
    pi = piGarde(m_pcl->SFTraite(m_pvm.get(), &e3, piObjets({sub, m, wi})));
    EXPECT_FALSE(e3.bEstErreur()) << sEtroitSF(e3);
    EXPECT_EQ(sOperationParPython(m_psf->Enveloppes().back().sTexte),
              "process|actions[comments=please,objectId=,nextApproverIds=005A,nextApproverIds=005B];"
              "actions[action=Approve,workitemId=04i1]");
    // The Python summary prints no attributes, so a type marker can only be found in the raw text.
    EXPECT_EQ(m_psf->Enveloppes().back().sTexte.find("xsi:type"), std::string::npos);
    auto tr = Objets<CSFProcessResult>(pi);
    ASSERT_EQ(tr.size(), 2u);
    // With three "actorIds" in the answer this getter gives only the first, where
    // GetmergedRecordIds joins them all.
    EXPECT_EQ(sW(tr[0]->GetactorIds(nullptr, nullptr)), L"005A");

    // convertLead: the requests' set fields, the not-success check.
    CSFLeadConvert* lc = pclGarde(CSFLeadConvert::s_pclCreeObjet(nullptr, nullptr));
    // One field is set, so the written request must have exactly one child.
    lc->SetleadId(nullptr, nullptr, CXYString<wchar_t>(L"00Q1"));
    m_psf->reponses["convertLead"] =
        "<convertLeadResponse><result><leadId>00Q1</leadId><success>true</success></result></convertLeadResponse>";
    _CXErrorModule60 e4;
    pi = piGarde(m_pcl->SFConvertitLead(m_pvm.get(), &e4, piObjets({lc})));
    EXPECT_FALSE(e4.bEstErreur());
    EXPECT_EQ(sOperationParPython(m_psf->Enveloppes().back().sTexte), "convertLead|leadConverts[leadId=00Q1]");
    ASSERT_EQ(Objets<CSFLeadConvertResult>(pi).size(), 1u);
}
