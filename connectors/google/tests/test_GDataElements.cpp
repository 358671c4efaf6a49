// The GData type and protocol codes (the 17 URIs to their indexes and back,
// case ignored, other texts kept as they were read), and the Atom elements of
// an entry read by the XML module: their attributes and texts, the text
// found through the text slot, clones bound to no document.
#include <gtest/gtest.h>

#include <string>

#include "connectors/google/ElementsContactGGL.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "connectors/testing/EntreeEssaiGData.h"

namespace {

using kvggl_essai::CDocumentEssaiGData;
using kvggl_essai::pclPartieEssai;

std::wstring sW(const CXYString<wchar_t>& s) { return s.pszGet(); }
// The text value of a property of a bound object, or "(none)".
std::wstring sAttributGData(CXmlObjectMulti* p, const char* pszNom) {
    CVisiteur v;
    if (CXmlObject* pcl = p->pclGetPropriete(pszNom, 0)) pcl->vAccepte(&v);
    auto* t = static_cast<XmlObject::Texte*>(v.m_tabSlots[CVisiteur::eSLOT_TEXTE]);
    return t ? sW(t->m_Valeur) : L"(none)";
}

class GDataElements : public kvggl_essai::CBoutiqueXMLEssai {};

}  // namespace

TEST(GDataConstante, TextsToIndexesAndBack) {
    const std::wstring sNs = L"http://schemas.google.com/g/2005";
    const wchar_t* const fragments[] = {L"#home", L"#other", L"#work",        L"#fax", L"#home_fax", L"#mobile",
                                        L"#pager", L"#work_fax", L"#AIM",     L"#MSN", L"#YAHOO",    L"#SKYPE",
                                        L"#QQ",   L"#GOOGLE_TALK", L"#ICQ",   L"#JABBER"};
    for (int i = 0; i <= 16; ++i) {
        const std::wstring sTexte = i ? sNs + fragments[i - 1] : L"";
        Ggl::CConstante c(nullptr, eTYPEPROP_ATTRIBUT, nullptr, "rel");
        _CXErrorModule60 e;
        ASSERT_TRUE(c.vbSet(sTexte.c_str(), e)) << i;
        EXPECT_EQ(c.m_Valeur, i);
        EXPECT_EQ(c.m_bAValeur, 1);
        CXYString<wchar_t> s;
        ASSERT_TRUE(c.vbGet(s, e));
        EXPECT_EQ(sW(s), sTexte);
    }
    // Case is ignored; the first equal text wins.
    struct {
        const wchar_t* psz;
        int n;
    } const lus[] = {{L"http://schemas.google.com/g/2005#Home", 1},
                     {L"HTTP://SCHEMAS.GOOGLE.COM/G/2005#WORK", 3},
                     {L"http://schemas.google.com/g/2005#jabber", 16},
                     // A text that only starts or ends like one is outside the table.
                     {L"http://schemas.google.com/g/2005#hom", 0},
                     {L"http://schemas.google.com/g/2005#home_faxe", 0},
                     {L"http://schemas.google.com/g/2005#h\u00d4me", 0},
                     {nullptr, 0}};
    for (const auto& l : lus) {
        Ggl::CConstante c(nullptr, eTYPEPROP_ATTRIBUT, nullptr, "rel");
        _CXErrorModule60 e;
        EXPECT_TRUE(c.vbSet(l.psz, e));
        EXPECT_EQ(c.m_Valeur, l.n);
    }
    // Another text: code 0, the text kept and given back as it was until
    // another code is set.
    for (const wchar_t* psz : {L"http://schemas.google.com/g/2005#car", L"#home", L"http://schemas.google.com/g/2005",
                               L" http://schemas.google.com/g/2005#home"}) {
        Ggl::CConstante c(nullptr, eTYPEPROP_ATTRIBUT, nullptr, "rel");
        c.m_Valeur = 6;
        _CXErrorModule60 e;
        EXPECT_TRUE(c.vbSet(psz, e));
        EXPECT_FALSE(e.bEstErreur());
        EXPECT_EQ(c.m_Valeur, 0);
        EXPECT_EQ(c.m_bAValeur, 1);
        CXYString<wchar_t> s;
        EXPECT_TRUE(c.vbGet(s, e));
        EXPECT_EQ(sW(s), psz);
        c.m_Valeur = 3;
        EXPECT_TRUE(c.vbGet(s, e));
        EXPECT_EQ(sW(s), L"http://schemas.google.com/g/2005#work");
    }
    // A value outside 0..16 (negative ones too) has no text.
    for (int n : {17, -1, 1 << 30}) {
        Ggl::CConstante c(nullptr, eTYPEPROP_ATTRIBUT, nullptr, "rel");
        c.m_Valeur = n;
        CXYString<wchar_t> s(L"avant");
        _CXErrorModule60 e;
        EXPECT_FALSE(c.vbGet(s, e));
        EXPECT_EQ(sW(s), L"");
        EXPECT_EQ(e.nGetUserErrorCode(), 600054u);
    }
}

TEST_F(GDataElements, ReadFromAnEntryAndCloned) {
    CDocumentEssaiGData doc(
        L"<entry xmlns='http://www.w3.org/2005/Atom' xmlns:gd='http://schemas.google.com/g/2005'>"
        L"<category scheme='http://schemas.google.com/g/2005#kind' term='http://schemas.google.com/contact/2008#contact'/>"
        L"<link rel='edit' type='application/atom+xml' href='https://x/edit'/>"
        L"<title type='text'>Ana \u00c9lise</title>"
        L"<content type='text' src='https://x/c'>Notes</content>"
        L"<generator version='1.0' uri='https://x/g'>Contacts</generator>"
        L"<author><name>Ana</name></author>"
        L"</entry>");
    auto* pclEntree = doc.pclEntree();
    ASSERT_NE(pclEntree, nullptr);
    auto* cat = pclPartieEssai<Ggl::CCategory>(pclEntree, "category");
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(sAttributGData(cat, "scheme"), L"http://schemas.google.com/g/2005#kind");
    EXPECT_EQ(sAttributGData(cat, "term"), L"http://schemas.google.com/contact/2008#contact");
    EXPECT_EQ(sAttributGData(cat, "label"), L"(none)");
    auto* lien = pclPartieEssai<Ggl::CLink>(pclEntree, "link");
    ASSERT_NE(lien, nullptr);
    EXPECT_EQ(sAttributGData(lien, "href"), L"https://x/edit");
    EXPECT_EQ(sAttributGData(lien, "type"), L"application/atom+xml");
    // A title is both a CTitre (with its "type") and a text.
    CVisiteur v;
    pclEntree->pclGetPropriete("title", 0)->vAccepte(&v);
    auto* titre = v.pGet<Ggl::CTitre>();
    auto* texte = static_cast<XmlObject::Texte*>(v.m_tabSlots[CVisiteur::eSLOT_TEXTE]);
    ASSERT_NE(titre, nullptr);
    ASSERT_NE(texte, nullptr);
    EXPECT_EQ(sW(texte->m_Valeur), L"Ana \u00c9lise");
    EXPECT_EQ(sAttributGData(titre, "type"), L"text");
    EXPECT_EQ(pclPartieEssai<Ggl::CLink>(pclEntree, "title"), nullptr) << "another class's slot stays empty";
    auto* contenu = pclPartieEssai<Ggl::CContent>(pclEntree, "content");
    ASSERT_NE(contenu, nullptr);
    EXPECT_EQ(sAttributGData(pclEntree, "content"), L"Notes");
    EXPECT_EQ(sAttributGData(contenu, "src"), L"https://x/c");
    EXPECT_EQ(sAttributGData(pclEntree, "generator"), L"Contacts");
    EXPECT_EQ(sAttributGData(pclPartieEssai<Ggl::CGenerator>(pclEntree, "generator"), "version"), L"1.0");
    auto* auteur = pclPartieEssai<CAuthor>(pclEntree, "author");
    ASSERT_NE(auteur, nullptr);
    EXPECT_EQ(sW(auteur->GetNom(nullptr, nullptr)), L"Ana");
    EXPECT_EQ(sW(auteur->GetEmail(nullptr, nullptr)), L"") << "no email child";

    // Clones: same element name, attributes and text, no node, another parent.
    kvggl_essai::CEntreeEssaiGData autre(nullptr, eTYPEPROP_ELEMENT, nullptr, "entry");
    CXmlObject* pclCopie = titre->vpclClone(&autre);
    CVisiteur vc;
    pclCopie->vAccepte(&vc);
    auto* copie = vc.pGet<Ggl::CTitre>();
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(copie->piGetNoeud(), nullptr);
    EXPECT_EQ(copie->pclGetParent(), &autre);
    EXPECT_STREQ(copie->pszGetNom(), "title");
    EXPECT_EQ(sW(static_cast<XmlObject::Texte*>(vc.m_tabSlots[CVisiteur::eSLOT_TEXTE])->m_Valeur), L"Ana \u00c9lise");
    EXPECT_EQ(sAttributGData(copie, "type"), L"text");
    pclCopie->vRelease();
    CXmlObject* pclLien = lien->vpclClone(&autre);
    EXPECT_EQ(sAttributGData(pclLien->vpclGetXmlObjectMulti(), "href"), L"https://x/edit");
    pclLien->vRelease();
}
