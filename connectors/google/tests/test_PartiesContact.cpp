// The contact parts and the author: free-standing defaults, reading from an
// entry read by the XML module (codes of any case or unknown, "primary"
// words, prefixed children), write-back of an entry of which two values
// changed compared by python3's xml.etree (only those differ, what no row
// names survives) and checked by xmllint, new parts written into an entry,
// a code out of the table refused when written, reset, assignment and the
// owner's notices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "connectors/google/ElementsContactGGL.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "connectors/testing/EntreeEssaiGData.h"
#include "xml/lie/XmlEnumerateur.h"

namespace {

using kvggl_essai::CDocumentEssaiGData;
using kvggl_essai::CEntreeEssaiGData;
using kvggl_essai::pclPartieEssai;

std::wstring sWP(const CXYString<wchar_t>& s) { return s.pszGet(); }

constexpr const wchar_t* kszENTREE_PARTIES =
    L"<entry xmlns='http://www.w3.org/2005/Atom' xmlns:gd='http://schemas.google.com/g/2005'"
    L" xmlns:gContact='http://schemas.google.com/contact/2008'>"
    L"<gd:email rel='http://schemas.google.com/g/2005#WORK' address='a@x.org' primary='TRUE' label='Bureau'/>"
    L"<gd:email rel='http://schemas.google.com/g/2005#car' address='b@x.org' primary='yes'/>"
    L"<gd:email rel='' address='c@x.org' primary='1'/>"
    L"<gd:im address='im@x.org' protocol='http://schemas.google.com/g/2005#home'"
    L" rel='http://schemas.google.com/g/2005#other' primary='False'/>"
    L"<gd:organization rel='http://schemas.google.com/g/2005#work'><orgName>Nue</orgName>"
    L"<gd:orgTitle>Chef</gd:orgTitle></gd:organization>"
    L"<gd:organization><gd:orgName>Premiere</gd:orgName><gd:orgName>Seconde</gd:orgName></gd:organization>"
    L"<gd:phoneNumber rel='http://schemas.google.com/g/2005#mobile' uri='tel:+33-1-23' primary='true'>+33 1 23</gd:phoneNumber>"
    L"<gd:postalAddress rel='http://schemas.google.com/g/2005#home' label='Maison'>1 rue \u00c9cole</gd:postalAddress>"
    L"<gContact:inconnu quoi='garde'>reste</gContact:inconnu>"
    L"</entry>";

// Where two XML texts differ, element by element (attributes, text, count
// of children), by python3's xml.etree.
std::vector<std::string> DifferencesXML(const std::string& a, const std::string& b) {
    std::string out;
    const bool bOk = bPeerPythonEntree(
        "import sys, xml.etree.ElementTree as ET\n"
        "a, b = sys.stdin.read().split('\\n=====\\n')\n"
        "def walk(x, y, p):\n"
        "    n = p + '/' + x.tag.split('}')[-1]\n"
        "    if x.tag != y.tag: print(n, 'tag'); return\n"
        "    if x.attrib != y.attrib: print(n, 'attrib')\n"
        "    if (x.text or '') != (y.text or ''): print(n, 'text')\n"
        "    if len(x) != len(y): print(n, 'children'); return\n"
        "    for i, (c, d) in enumerate(zip(x, y)): walk(c, d, p + '/' + str(i))\n"
        "walk(ET.fromstring(a), ET.fromstring(b), '')\n"
        "print('end')\n",
        a + "\n=====\n" + b, out);
    std::vector<std::string> lignes;
    if (!bOk) return {"python failed"};
    for (size_t i = 0, j; i < out.size(); i = j + 1) {
        j = out.find('\n', i);
        if (j == std::string::npos) j = out.size();
        if (j > i) lignes.push_back(out.substr(i, j - i));
    }
    return lignes;
}

// What python3's ElementTree reads of the last child of the root: its tag,
// attributes sorted, text.
std::string sDernierFils(const std::string& sXML) {
    std::string out;
    bPeerPythonEntree("import sys, xml.etree.ElementTree as ET\n"
                      "e = list(ET.fromstring(sys.stdin.read()))[-1]\n"
                      "print(e.tag.split('}')[-1], sorted((k, v) for k, v in e.attrib.items()), repr(e.text or ''))\n",
                      sXML, out);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

class PartiesContact : public kvggl_essai::CBoutiqueXMLEssai {
protected:
    void SetUp() override {
        CBoutiqueXMLEssai::SetUp();
        // Any distinct addresses serve as the language types here.
        CEmail::ms_piType = reinterpret_cast<ITypeDescription*>(0x110);
        CPhoneNumber::ms_piType = reinterpret_cast<ITypeDescription*>(0x120);
    }
    void TearDown() override {
        CEmail::ms_piType = nullptr;
        CPhoneNumber::ms_piType = nullptr;
        CBoutiqueXMLEssai::TearDown();
    }
    // Appends a free-standing part to the entry's list through the language
    // collection, as the application does.
    template <class T>
    static void Ajoute(CXmlObjectMulti* pclEntree, const char* pszNom, T* pclPartie) {
        auto* pclEnum = new CTXmlEnumerateur<T>(pclEntree, pszNom);
        IObjetCollectionModifiable* pi = pclEnum->vpiGetIObjetCollectionModifiable();
        int n = -1;
        IObjetBase* piElement = pclPartie->vpiGetObjetBase();
        EXPECT_EQ(pi->veAjouteElementCollection(piElement, n, nullptr, nullptr), 0);
        piElement->vRelease();
        pi->vRelease();
    }
};

}  // namespace

TEST_F(PartiesContact, FreeStandingDefaults) {
    CEmail* e = CEmail::s_pclCreeObjet(nullptr, nullptr);
    CIM* im = CIM::s_pclCreeObjet(nullptr, nullptr);
    COrganization* o = COrganization::s_pclCreeObjet(nullptr, nullptr);
    CPhoneNumber* t = CPhoneNumber::s_pclCreeObjet(nullptr, nullptr);
    CPostalAddress* a = CPostalAddress::s_pclCreeObjet(nullptr, nullptr);
    CAuthor* au = CAuthor::s_pclCreeObjet(nullptr, nullptr);
    const std::vector<std::pair<std::string, std::function<std::wstring()>>> textes = {
        {"email address", [&] { return sWP(e->GetAdresse(nullptr, nullptr)); }},
        {"email label", [&] { return sWP(e->GetLibelle(nullptr, nullptr)); }},
        {"im address", [&] { return sWP(im->GetAdresse(nullptr, nullptr)); }},
        {"org name", [&] { return sWP(o->GetNom(nullptr, nullptr)); }},
        {"org title", [&] { return sWP(o->GetTitre(nullptr, nullptr)); }},
        {"phone number", [&] { return sWP(t->GetNumero(nullptr, nullptr)); }},
        {"postal address", [&] { return sWP(a->GetValeur(nullptr, nullptr)); }},
        {"author name", [&] { return sWP(au->GetNom(nullptr, nullptr)); }},
        {"author email", [&] { return sWP(au->GetEmail(nullptr, nullptr)); }},
    };
    for (const auto& [nom, f] : textes) EXPECT_EQ(f(), L"") << nom;
    const std::vector<std::pair<std::string, int>> entiers = {
        {"email primary", e->GetPrincipal(nullptr, nullptr)}, {"email type", e->GetType(nullptr, nullptr)},
        {"im service", im->GetMessagerie(nullptr, nullptr)},  {"org type", o->GetType(nullptr, nullptr)},
        {"phone primary", t->GetPrincipal(nullptr, nullptr)}, {"postal type", a->GetType(nullptr, nullptr)},
    };
    for (const auto& [nom, n] : entiers) EXPECT_EQ(n, 0) << nom;
    EXPECT_EQ(e->veGetFamille(), 5);
    IObjetBase* piBase = e->vpiGetObjetBase();
    EXPECT_EQ(piBase->veGetFamille(), 5) << "asked through the XML root too";
    piBase->vRelease();
    EXPECT_TRUE(t->vbEstObjetTemporaire()) << "nothing set: not written";
    // A free part's setters notify no one.
    t->SetNumero(nullptr, nullptr, CXYString<wchar_t>(L"12"));
    EXPECT_FALSE(t->vbEstObjetTemporaire());
    for (CXmlObject* p : std::initializer_list<CXmlObject*>{e, im, o, t, a, au}) p->vRelease();
}

TEST_F(PartiesContact, ReadFromAnEntry) {
    CDocumentEssaiGData doc(kszENTREE_PARTIES);
    CEntreeEssaiGData* pclEntree = doc.pclEntree();
    ASSERT_NE(pclEntree, nullptr);
    // rel of any case, unknown (0, its text kept), empty (0); "primary" words.
    struct {
        int nType, nPrincipal;
        const wchar_t* pszAdresse;
        bool bTexteGarde;
    } const emails[] = {{3, 1, L"a@x.org", false}, {0, 0, L"b@x.org", true}, {0, 1, L"c@x.org", false}};
    for (int i = 0; i < 3; ++i) {
        auto* e = pclPartieEssai<CEmail>(pclEntree, "gd:email", i);
        ASSERT_NE(e, nullptr) << i;
        EXPECT_EQ(e->GetType(nullptr, nullptr), emails[i].nType) << i;
        EXPECT_EQ(e->GetPrincipal(nullptr, nullptr), emails[i].nPrincipal) << i;
        EXPECT_EQ(sWP(e->GetAdresse(nullptr, nullptr)), emails[i].pszAdresse);
        CVisiteur v;
        e->pclGetPropriete("rel", 0)->vAccepte(&v);
        EXPECT_EQ(v.pGet<Ggl::CConstante>()->m_bAValeur, 1) << i;
        EXPECT_EQ(!v.pGet<Ggl::CConstante>()->sGetTexteHorsTable().bEstVide(), emails[i].bTexteGarde) << i;
    }
    EXPECT_EQ(sWP(pclPartieEssai<CEmail>(pclEntree, "gd:email")->GetLibelle(nullptr, nullptr)), L"Bureau");
    auto* im = pclPartieEssai<CIM>(pclEntree, "gd:im");
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(im->GetMessagerie(nullptr, nullptr), 1) << "one table for rel and protocol";
    EXPECT_EQ(im->GetType(nullptr, nullptr), 2);
    EXPECT_EQ(im->GetPrincipal(nullptr, nullptr), 0);
    auto* o1 = pclPartieEssai<COrganization>(pclEntree, "gd:organization", 0);
    auto* o2 = pclPartieEssai<COrganization>(pclEntree, "gd:organization", 1);
    ASSERT_TRUE(o1 && o2);
    EXPECT_EQ(sWP(o1->GetNom(nullptr, nullptr)), L"") << "a name child without the gd prefix matches no row";
    EXPECT_EQ(sWP(o1->GetTitre(nullptr, nullptr)), L"Chef");
    EXPECT_EQ(o1->GetType(nullptr, nullptr), 3);
    EXPECT_EQ(sWP(o2->GetNom(nullptr, nullptr)), L"Premiere");
    auto* t = pclPartieEssai<CPhoneNumber>(pclEntree, "gd:phoneNumber");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(sWP(t->GetNumero(nullptr, nullptr)), L"+33 1 23");
    EXPECT_EQ(t->GetType(nullptr, nullptr), 6);
    EXPECT_EQ(t->GetPrincipal(nullptr, nullptr), 1);
    auto* a = pclPartieEssai<CPostalAddress>(pclEntree, "gd:postalAddress");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(sWP(a->GetValeur(nullptr, nullptr)), L"1 rue \u00c9cole");
    EXPECT_EQ(sWP(a->GetLibelle(nullptr, nullptr)), L"Maison");
    // The element text is also found through the text slot.
    CVisiteur v;
    t->vAccepte(&v);
    EXPECT_EQ(sWP(static_cast<XmlObject::Texte*>(v.m_tabSlots[CVisiteur::eSLOT_TEXTE])->m_Valeur), L"+33 1 23");
    EXPECT_EQ(v.pGet<CEmail>(), nullptr);
}

// Two values changed: only their elements differ after write-back; codes
// that were read are written back as they were, the unknown rel and the
// "uri" of the phone number kept, and so is the child no row names.
TEST_F(PartiesContact, WriteBackChangesOnlyWhatChanged) {
    CDocumentEssaiGData doc(kszENTREE_PARTIES);
    CEntreeEssaiGData* pclEntree = doc.pclEntree();
    ASSERT_NE(pclEntree, nullptr);
    const std::string sAvant = doc.sXML();
    _CXErrorModule60 e;
    EXPECT_FALSE(pclEntree->vbApplyToXml(e)) << "nothing changed";
    EXPECT_TRUE(DifferencesXML(sAvant, doc.sXML()) == std::vector<std::string>{"end"});

    pclPartieEssai<CPhoneNumber>(pclEntree, "gd:phoneNumber")->SetNumero(nullptr, nullptr, CXYString<wchar_t>(L"+33 9"));
    pclPartieEssai<CEmail>(pclEntree, "gd:email", 1)->SetAdresse(nullptr, nullptr, CXYString<wchar_t>(L"z@x.org"));
    pclPartieEssai<COrganization>(pclEntree, "gd:organization", 1)->SetNom(nullptr, nullptr, CXYString<wchar_t>(L"Autre"));
    // A value the element did not have becomes a new attribute of it.
    pclPartieEssai<COrganization>(pclEntree, "gd:organization", 0)->SetPrincipal(nullptr, nullptr, 1);
    EXPECT_EQ(pclEntree->m_nModifs, 4) << "each setter tells the owner";
    EXPECT_TRUE(pclEntree->vbApplyToXml(e));
    const std::string sApres = doc.sXML();
    EXPECT_EQ(DifferencesXML(sAvant, sApres),
              (std::vector<std::string>{"/1/email attrib", "/4/organization attrib", "/5/0/orgName text",
                                        "/6/phoneNumber text", "end"}))
        << sApres;
    EXPECT_NE(sApres.find("uri=\"tel:+33-1-23\""), std::string::npos);
    EXPECT_NE(sApres.find("http://schemas.google.com/g/2005#car"), std::string::npos) << "an unknown rel is kept";
    EXPECT_NE(sApres.find("Seconde"), std::string::npos);
    EXPECT_NE(sApres.find("primary=\"1\""), std::string::npos);
    std::string sSortie;
    EXPECT_TRUE(bPeerCommandeSurFichier("xmllint --noout", sApres, sSortie)) << sApres;
}

// New parts appended to an entry: codes as full URIs, flags in decimal, a
// phone number of which only the number was set has no attribute; after a
// reset the phone number is still written, empty.
TEST_F(PartiesContact, NewPartsWritten) {
    const std::string kNS = "http://schemas.google.com/g/2005";
    struct {
        const char* pszNom;
        std::function<void(CEntreeEssaiGData*)> fAjoute;
        std::string sAttendu;
    } const cas[] = {
        {"email type 9",
         [](CEntreeEssaiGData* p) {
             CEmail* e = CEmail::s_pclCreeObjet(nullptr, nullptr);
             e->SetType(nullptr, nullptr, 9);
             e->SetPrincipal(nullptr, nullptr, 1);
             e->SetAdresse(nullptr, nullptr, CXYString<wchar_t>(L"n@x.org"));
             Ajoute(p, "gd:email", e);
             e->vRelease();
         },
         "email [('address', 'n@x.org'), ('primary', '1'), ('rel', '" + kNS + "#AIM')] ''"},
        {"email not primary",
         [](CEntreeEssaiGData* p) {
             CEmail* e = CEmail::s_pclCreeObjet(nullptr, nullptr);
             e->SetPrincipal(nullptr, nullptr, 0);
             Ajoute(p, "gd:email", e);
             e->vRelease();
         },
         "email [('primary', '0')] ''"},
        {"phone number only",
         [](CEntreeEssaiGData* p) {
             CPhoneNumber* t = CPhoneNumber::s_pclCreeObjet(nullptr, nullptr);
             t->SetNumero(nullptr, nullptr, CXYString<wchar_t>(L"06 01"));
             Ajoute(p, "gd:phoneNumber", t);
             t->vRelease();
         },
         "phoneNumber [] '06 01'"},
        {"phone reset",
         [](CEntreeEssaiGData* p) {
             CPhoneNumber* t = CPhoneNumber::s_pclCreeObjet(nullptr, nullptr);
             t->SetType(nullptr, nullptr, 6);
             t->RAZObjet(nullptr, nullptr);
             Ajoute(p, "gd:phoneNumber", t);
             t->vRelease();
         },
         "phoneNumber [] ''"},
    };
    for (const auto& c : cas) {
        CDocumentEssaiGData doc(L"<entry xmlns='http://www.w3.org/2005/Atom' xmlns:gd='http://schemas.google.com/g/2005'/>");
        ASSERT_NE(doc.pclEntree(), nullptr);
        c.fAjoute(doc.pclEntree());
        EXPECT_EQ(doc.pclEntree()->m_nAjouts, 1) << c.pszNom;
        _CXErrorModule60 e;
        EXPECT_TRUE(doc.pclEntree()->vbApplyToXml(e)) << c.pszNom;
        EXPECT_EQ(sDernierFils(doc.sXML()), c.sAttendu) << c.pszNom << ": " << doc.sXML();
    }
}

// Codes outside the table are stored and read back as they are; writing
// refuses them with 600054.
TEST_F(PartiesContact, CodeOutsideTheTableRefusedWhenWritten) {
    for (int n : {17, -1}) {
        CEmail* e = CEmail::s_pclCreeObjet(nullptr, nullptr);
        e->SetType(nullptr, nullptr, n);
        EXPECT_EQ(e->GetType(nullptr, nullptr), n);
        CDocumentEssaiGData doc(L"<entry xmlns='http://www.w3.org/2005/Atom' xmlns:gd='http://schemas.google.com/g/2005'/>");
        Ajoute(doc.pclEntree(), "gd:email", e);
        _CXErrorModule60 err;
        doc.pclEntree()->vbApplyToXml(err);
        EXPECT_EQ(err.nGetUserErrorCode(), 600054u) << n;
        e->vRelease();
    }
}

TEST_F(PartiesContact, AssignmentAndNotices) {
    CDocumentEssaiGData doc(kszENTREE_PARTIES);
    CEntreeEssaiGData* pclEntree = doc.pclEntree();
    ASSERT_NE(pclEntree, nullptr);
    auto* t = pclPartieEssai<CPhoneNumber>(pclEntree, "gd:phoneNumber");
    CPhoneNumber* libre = CPhoneNumber::s_pclCreeObjet(nullptr, nullptr);
    libre->CopieObjet(nullptr, nullptr, t);
    EXPECT_EQ(libre->piGetNoeud(), nullptr) << "the copy belongs to no document";
    EXPECT_EQ(sWP(libre->GetNumero(nullptr, nullptr)), L"+33 1 23");
    EXPECT_EQ(libre->GetType(nullptr, nullptr), 6);
    // Self-assignment changes nothing.
    *t = *t;
    EXPECT_EQ(sWP(t->GetNumero(nullptr, nullptr)), L"+33 1 23");
    EXPECT_EQ(pclEntree->m_nModifs, 0);
    // Added to another entry, the copy is a new element there, "uri" included.
    CDocumentEssaiGData autre(L"<entry xmlns='http://www.w3.org/2005/Atom' xmlns:gd='http://schemas.google.com/g/2005'/>");
    Ajoute(autre.pclEntree(), "gd:phoneNumber", libre);
    _CXErrorModule60 e;
    EXPECT_TRUE(autre.pclEntree()->vbApplyToXml(e));
    EXPECT_EQ(sDernierFils(autre.sXML()),
              "phoneNumber [('primary', '1'), ('rel', 'http://schemas.google.com/g/2005#mobile'), ('uri', "
              "'tel:+33-1-23')] '+33 1 23'");
    // The part added without copy: a change through the language variable
    // changes the entry's part and tells that entry.
    libre->SetNumero(nullptr, nullptr, CXYString<wchar_t>(L"0"));
    EXPECT_EQ(autre.pclEntree()->m_nModifs, 1);
    EXPECT_EQ(sWP(pclPartieEssai<CPhoneNumber>(autre.pclEntree(), "gd:phoneNumber")->GetNumero(nullptr, nullptr)), L"0");
    libre->vRelease();
    // A reset empties every value and the queue; the text stays, empty and set.
    t->RAZObjet(nullptr, nullptr);
    EXPECT_EQ(t->GetType(nullptr, nullptr), 0);
    EXPECT_EQ(sWP(t->GetNumero(nullptr, nullptr)), L"");
    EXPECT_FALSE(t->vbEstObjetTemporaire());
}
