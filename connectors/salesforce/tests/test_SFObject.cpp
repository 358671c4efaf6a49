// The Salesforce record with dynamic fields: a record read from an answer
// (its two ids kept as one, its type and every other child as a member),
// members read, written, tested and walked through the value interface
// called by its raw slots, member names that cannot be element names
// refused, the fields to set to null as lines, and the record written as
// the "sObjects" of a call, read back by python3's xml.etree; the query and
// search results new, read, copied deep and reset.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/abi/INiveauPile.h"
#include "base/abi/IObjetValeur.h"
#include "base/strings/NomStandard.h"
#include "base/strings/kldstrConversion.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/salesforce/SFObject.h"
#include "connectors/salesforce/SFQueryResult.h"
#include "connectors/salesforce/SoapParametres.h"
#include "connectors/salesforce/tests/ReponseSFEssai.h"

using namespace kvsf_essai;

namespace {

std::wstring sTexte(const CAny& a) {
    CXYString<wchar_t> s;
    a.__nFillString(s, nullptr);
    return s.pszGet() ? s.pszGet() : L"";
}

// A stack level that keeps what it is given and gives one value (or none).
struct CNiveauEssai final : INiveauPile {
    void vEmpileEntier(int) override {}
    void vEmpileBooleen(bool) override {}
    void vEmpileAny(const CAny& a) override { vEmpiles.push_back(sTexte(a)); }
    bool vbDonneAny(CAny& a) override {
        if (!bValeur) return false;
        a.SetPSTRX(sValeur.c_str());
        return true;
    }
    std::vector<std::wstring> vEmpiles;
    bool bValeur = false;
    std::wstring sValeur;
};

struct CVisiteurEssai final : IObjetValeur::IVisiteurValeur {
    int vnValeur(const wchar_t* pszNom, const CAny& a) override {
        vus.emplace_back(pszNom, sTexte(a));
        return 0;
    }
    std::vector<std::pair<std::wstring, std::wstring>> vus;
};

// The value interface called through its slots, each cast to its exact signature.
void** pVtable(IObjetValeur* pi) { return *reinterpret_cast<void***>(pi); }
int nVersion(IObjetValeur* pi) {
    return reinterpret_cast<int (*)(IObjetValeur*)>(pVtable(pi)[6])(pi);
}
unsigned eGetPile(IObjetValeur* pi, const wchar_t* pszNom, INiveauPile* piN, CXError* e) {
    const CNomStandardStatique n(pszNom);
    using F = unsigned (*)(IObjetValeur*, const CNomStandard*, INiveauPile*, int, CCtxInfo*, CXError*);
    return reinterpret_cast<F>(pVtable(pi)[7])(pi, &n, piN, 0, nullptr, e);
}
unsigned eGetAny(IObjetValeur* pi, const wchar_t* pszNom, CAny* pa, CXError* e) {
    const CNomStandardStatique n(pszNom);
    using F = unsigned (*)(IObjetValeur*, const CNomStandard*, CAny*, int, CCtxInfo*, CXError*);
    return reinterpret_cast<F>(pVtable(pi)[8])(pi, &n, pa, 0, nullptr, e);
}
unsigned eSetPile(IObjetValeur* pi, const wchar_t* pszNom, INiveauPile* piN, CXError* e) {
    const CNomStandardStatique n(pszNom);
    using F = unsigned (*)(IObjetValeur*, const CNomStandard*, INiveauPile*, int, CCtxInfo*, CXError*);
    return reinterpret_cast<F>(pVtable(pi)[9])(pi, &n, piN, 0, nullptr, e);
}
unsigned eSetAny(IObjetValeur* pi, const wchar_t* pszNom, const CAny* pa, CXError* e) {
    const CNomStandardStatique n(pszNom);
    using F = unsigned (*)(IObjetValeur*, const CNomStandard*, const CAny*, int, CCtxInfo*, CXError*);
    return reinterpret_cast<F>(pVtable(pi)[10])(pi, &n, pa, 0, nullptr, e);
}
unsigned ePossede(IObjetValeur* pi, int* pn) {
    using F = unsigned (*)(IObjetValeur*, int*, CCtxInfo*, CXError*);
    return reinterpret_cast<F>(pVtable(pi)[11])(pi, pn, nullptr, nullptr);
}
unsigned eParcourt(IObjetValeur* pi, IObjetValeur::IVisiteurValeur* piV) {
    using F = unsigned (*)(IObjetValeur*, IObjetValeur::IVisiteurValeur*, CCtxInfo*, CXError*);
    return reinterpret_cast<F>(pVtable(pi)[12])(pi, piV, nullptr, nullptr);
}

// A record's member texts as python3's xml.etree reads the written sObjects.
std::string sEcritParPython(CSFObject* p) {
    CSoapParametres clP;
    clP.Ajoute(L"sObjects", p);
    const CXYString<char> s = PCWSTR_To_UTF8(clP.pszGet());
    const std::string sXml = std::string("<r xmlns:sf=\"urn:sobject.partner.soap.sforce.com\">") +
                             (s.pszGet() ? s.pszGet() : "") + "</r>";
    const std::string sScript =
        "import sys, xml.etree.ElementTree as E\n"
        "r = E.fromstring(sys.stdin.read())\n"
        "print('|'.join(o.tag + ':' + ';'.join('%s=%s' % (c.tag, c.text or '') for c in o) for o in r), end='')\n";
    std::string sSortie;
    EXPECT_TRUE(bPeerPythonEntree(sScript, sXml, sSortie)) << sXml;
    return sSortie;
}

constexpr const char* kNS = "{urn:sobject.partner.soap.sforce.com}";

}  // namespace

using SFObjet = EnregistrementsSF;

TEST_F(SFObjet, ARecordReadFromAnAnswer) {
    CReponse rep(L"<records xmlns:sf=\"urn:sobject.partner.soap.sforce.com\"><sf:type>Account</sf:type>"
                 L"<sf:Id>001A</sf:Id><sf:Id>001A</sf:Id><sf:Name>Acme &amp; Co</sf:Name>"
                 L"<sf:Industry>Energy</sf:Industry><Tag>a</Tag><Tag>b</Tag></records>");
    CSFObject* p = rep.pclCree<CSFObject>();
    ASSERT_TRUE(p);
    EXPECT_EQ(sW(p->GetType(nullptr, nullptr)), L"Account");
    EXPECT_EQ(sW(p->GetID(nullptr, nullptr)), L"001A");
    ASSERT_TRUE(p->pclGetListe("sf:Id"));
    EXPECT_EQ(p->pclGetListe("sf:Id")->nGetNbElement(), 1);
    IObjetValeur* pi = p->piGetValeur();
    EXPECT_EQ(nVersion(pi), 2);
    struct {
        const wchar_t* pszNom;
        unsigned eAttendu;
        const wchar_t* pszTexte;  // the text read, or null for 600046
    } cas[] = {
        {L"Name", 0, L"Acme & Co"}, {L"Industry", 0, L"Energy"}, {L"Tag", 0, L"a"},
        {L"name", 0x80000001u, nullptr},  // names are exact
        {L"Phone", 0x80000001u, nullptr}, {L"", 0x80000001u, nullptr},
    };
    for (const auto& c : cas) {
        _CXErrorModule60 e;
        CAny a;
        EXPECT_EQ(eGetAny(pi, c.pszNom, &a, &e), c.eAttendu) << c.pszNom;
        if (c.pszTexte) {
            EXPECT_EQ(sTexte(a), c.pszTexte);
            EXPECT_FALSE(e.bEstErreur());
        } else {
            EXPECT_EQ(e.nGetUserErrorCode(), 600046u) << c.pszNom;
        }
    }
    // The same through a stack level; a missing member names itself.
    CNiveauEssai niveau;
    EXPECT_EQ(eGetPile(pi, L"Name", &niveau, nullptr), 0u);
    EXPECT_EQ(niveau.vEmpiles, std::vector<std::wstring>{L"Acme & Co"});
    _CXErrorModule60 e;
    EXPECT_EQ(eGetPile(pi, L"Phone", &niveau, &e), 0x80000001u);
    EXPECT_NE(std::wstring(e.pszGetUserMessage()).find(L"Phone"), std::wstring::npos);
    // Every text value is visited under its name, repeated ones too.
    CVisiteurEssai v;
    EXPECT_EQ(eParcourt(pi, &v), 0u);
    EXPECT_EQ(v.vus, (std::vector<std::pair<std::wstring, std::wstring>>{{L"sf:type", L"Account"},
                                                                         {L"sf:Id", L"001A"},
                                                                         {L"Name", L"Acme & Co"},
                                                                         {L"Industry", L"Energy"},
                                                                         {L"Tag", L"a"},
                                                                         {L"Tag", L"b"}}));
    pi->vRelease();
    p->vRelease();
}

TEST_F(SFObjet, MembersWrittenAndRefusedNames) {
    CSFObject* p = CSFObject::s_pclCreeObjet(nullptr, nullptr);
    IObjetValeur* pi = p->vpiGetIObjetValeur();
    int n = -1;
    EXPECT_EQ(ePossede(pi, &n), 0u);
    EXPECT_EQ(n, 0);
    _CXErrorModule60 e;
    CAny a;
    EXPECT_EQ(eGetAny(pi, L"Phone", &a, &e), 0x80000001u);
    EXPECT_EQ(e.nGetUserErrorCode(), 600046u);
    // Writing the member creates it.
    CAny v;
    v.SetPSTRX(L"555-0100");
    EXPECT_EQ(eSetAny(pi, L"Phone", &v, nullptr), 0u);
    EXPECT_EQ(eGetAny(pi, L"Phone", &a, nullptr), 0u);
    EXPECT_EQ(sTexte(a), L"555-0100");
    EXPECT_EQ(ePossede(pi, &n), 0u);
    EXPECT_EQ(n, 1);
    // A value with no type changes nothing.
    CAny vide;
    EXPECT_EQ(eSetAny(pi, L"Fax", &vide, nullptr), 0u);
    EXPECT_FALSE(p->pclGetListe("Fax"));
    // From a stack level; a level that gives no value fails, and the field
    // it made stays unwritten.
    CNiveauEssai niveau;
    niveau.bValeur = true;
    niveau.sValeur = L"42";
    EXPECT_EQ(eSetPile(pi, L"NumberOfEmployees", &niveau, nullptr), 0u);
    niveau.bValeur = false;
    EXPECT_EQ(eSetPile(pi, L"Site", &niveau, nullptr), 0x80000001u);
    // Names that are not element names never reach the record.
    for (const wchar_t* psz : {L"", L"two words", L"a<b", L"1st", L"sf:Name", L"x/y", L"a&b", L"é\"", L"-a", L"a×b", L"·a"}) {
        _CXErrorModule60 eNom;
        EXPECT_EQ(eSetAny(pi, psz, &v, &eNom), 0x80000001u) << psz;
        EXPECT_EQ(eNom.nGetUserErrorCode(), 600046u) << psz;
        niveau.bValeur = true;
        EXPECT_EQ(eSetPile(pi, psz, &niveau, nullptr), 0x80000001u) << psz;
    }
    EXPECT_EQ(p->mapGetProprietes().tabListes().size(), 3u);  // Phone, NumberOfEmployees, Site
    for (const wchar_t* psz : {L"_x", L"Amount__c", L"a.b-c", L"Été"}) {
        EXPECT_EQ(eSetAny(pi, psz, &v, nullptr), 0u) << psz;
    }
    EXPECT_EQ(sEcritParPython(p),
              "sObjects:Phone=555-0100;NumberOfEmployees=42;_x=555-0100;Amount__c=555-0100;a.b-c=555-0100;"
              "\xc3\x89t\xc3\xa9=555-0100");
    pi->vRelease();
    p->vRelease();
    // A described member set in another letter case is that member, and
    // reads back under either spelling.
    CSFObject* q = CSFObject::s_pclCreeObjet(nullptr, nullptr);
    IObjetValeur* qi = q->vpiGetIObjetValeur();
    CAny vType;
    vType.SetPSTRX(L"Account");
    EXPECT_EQ(eSetAny(qi, L"sf:Type", &vType, nullptr), 0u);
    for (const wchar_t* psz : {L"sf:Type", L"sf:type", L"SF:TYPE"}) {
        EXPECT_EQ(eGetAny(qi, psz, &a, nullptr), 0u) << psz;
        EXPECT_EQ(sTexte(a), L"Account") << psz;
    }
    EXPECT_EQ(sW(q->GetType(nullptr, nullptr)), L"Account");
    ASSERT_TRUE(q->pclGetListe("sf:type"));
    EXPECT_EQ(q->pclGetListe("sf:type")->nGetNbElement(), 1);
    qi->vRelease();
    q->vRelease();
}

TEST_F(SFObjet, FieldsToNullAndTheWrittenRecord) {
    CSFObject* p = CSFObject::s_pclCreeObjet(nullptr, nullptr);
    // An empty text on a record without the list writes none.
    p->SetFieldsToNull(nullptr, nullptr, CXYString<wchar_t>(L""));
    EXPECT_FALSE(p->pclGetListe("sf:fieldsToNull"));
    p->SetType(nullptr, nullptr, CXYString<wchar_t>(L"Account"));
    CAny v;
    v.SetPSTRX(L"Acme <&> \"Co\"");
    IObjetValeur* pi = p->piGetValeur();
    EXPECT_EQ(eSetAny(pi, L"Name", &v, nullptr), 0u);
    EXPECT_EQ(sEcritParPython(p), std::string("sObjects:") + kNS + "type=Account;Name=Acme <&> \"Co\"");
    p->SetFieldsToNull(nullptr, nullptr, CXYString<wchar_t>(L"Phone\r\nFax"));
    p->SetID(nullptr, nullptr, CXYString<wchar_t>(L"001A"));
    EXPECT_EQ(sW(p->GetFieldsToNull(nullptr, nullptr)), L"Phone\r\nFax");
    EXPECT_EQ(sEcritParPython(p), std::string("sObjects:") + kNS + "type=Account;Name=Acme <&> \"Co\";" + kNS +
                                      "fieldsToNull=Phone;" + kNS + "fieldsToNull=Fax;" + kNS + "Id=001A");
    // A walk visits both values under the one name.
    CVisiteurEssai vis;
    eParcourt(pi, &vis);
    int nNull = 0;
    for (const auto& [nom, texte] : vis.vus) nNull += nom == L"sf:fieldsToNull";
    EXPECT_EQ(nNull, 2);
    // A trailing CR LF keeps a last empty line.
    p->SetFieldsToNull(nullptr, nullptr, CXYString<wchar_t>(L"Phone\r\n"));
    EXPECT_EQ(p->pclGetListe("sf:fieldsToNull")->nGetNbElement(), 2);
    EXPECT_EQ(sW(p->GetFieldsToNull(nullptr, nullptr)), L"Phone\r\n");

    // A copy holds every field; the reset removes them all.
    CSFObject* q = CSFObject::s_pclCreeObjet(nullptr, nullptr);
    *q = *p;
    EXPECT_EQ(sEcritParPython(q), sEcritParPython(p));
    q->RAZObjet(nullptr, nullptr);
    int n = -1;
    IObjetValeur* piQ = q->piGetValeur();
    ePossede(piQ, &n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(sW(p->GetType(nullptr, nullptr)), L"Account");
    piQ->vRelease();
    q->vRelease();
    pi->vRelease();
    p->vRelease();
}

// A field XML 1.0 cannot carry, which the XML writer would write raw or as a
// reference, refuses the record's parameter; a tab passes.
TEST_F(SFObjet, AFieldXmlCannotCarryRefusesTheRecord) {
    struct Cas {
        std::wstring sNom;
        bool bRefuse;
    };
    const Cas tab[] = {{L"a\tb", false}, {L"a\x01" L"b", true}, {L"\x1F", true}, {std::wstring(L"a") + wchar_t(0xFFFF), true}};
    for (const Cas& c : tab) {
        CSFObject* p = CSFObject::s_pclCreeObjet(nullptr, nullptr);
        p->SetType(nullptr, nullptr, CXYString<wchar_t>(L"Account"));
        CAny v;
        v.SetPSTRX(c.sNom.c_str());
        IObjetValeur* pi = p->piGetValeur();
        EXPECT_EQ(eSetAny(pi, L"Name", &v, nullptr), 0u);
        pi->vRelease();
        CSoapParametres clP;
        clP.Ajoute(L"sObjects", p);
        EXPECT_EQ(clP.bRefuse(), c.bRefuse) << clP.pszGetRefus();
        if (c.bRefuse) EXPECT_STREQ(clP.pszGetRefus(), L"sObjects");
        else EXPECT_EQ(sEcritParPython(p), std::string("sObjects:") + kNS + "type=Account;Name=a\tb");
        p->vRelease();
    }
}

TEST_F(SFObjet, QueryAndSearchResultsNewResetAndCopied) {
    // New results hold nothing.
    CSFQueryResult* n = CSFQueryResult::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_FALSE(n->Getdone(nullptr, nullptr));
    EXPECT_EQ(n->Getsize(nullptr, nullptr), 0);
    EXPECT_EQ(sW(n->GetqueryLocator(nullptr, nullptr)), L"");
    EXPECT_FALSE(n->pclGetListe("records"));
    CSFSearchResult* s = CSFSearchResult::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_FALSE(s->pclGetListe("searchRecords"));
    s->vRelease();

    CReponse rep(L"<result xmlns:sf=\"urn:sobject.partner.soap.sforce.com\"><done>false</done>"
                 L"<queryLocator>01gL-2</queryLocator><records><sf:Id>1</sf:Id><sf:Name>A</sf:Name></records>"
                 L"<records><sf:Id>2</sf:Id><sf:Name>B</sf:Name></records><size>5</size><other/></result>");
    CSFQueryResult* r = rep.pclCree<CSFQueryResult>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Getsize(nullptr, nullptr), 5);  // its own element, whatever the records
    ASSERT_EQ(r->pclGetListe("records")->nGetNbElement(), 2);
    // A copy is deep: changing its record leaves the source's alone.
    *n = *r;
    CSFObject* pCopie = CCastor<CSFObject>::s_pclCast(n->pclGetListe("records")->pclGetElement(0));
    CSFObject* pSource = CCastor<CSFObject>::s_pclCast(r->pclGetListe("records")->pclGetElement(0));
    ASSERT_TRUE(pCopie && pSource);
    EXPECT_NE(pCopie, pSource);
    pCopie->SetID(nullptr, nullptr, CXYString<wchar_t>(L"9"));
    EXPECT_EQ(sW(pSource->GetID(nullptr, nullptr)), L"1");
    EXPECT_EQ(sW(n->GetqueryLocator(nullptr, nullptr)), L"01gL-2");
    // The reset gives the defaults again.
    r->RAZObjet(nullptr, nullptr);
    EXPECT_EQ(r->Getsize(nullptr, nullptr), 0);
    EXPECT_EQ(sW(r->GetqueryLocator(nullptr, nullptr)), L"");
    EXPECT_FALSE(r->pclGetListe("records"));
    r->vRelease();
    n->vRelease();
}
