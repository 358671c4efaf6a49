// The "gd:name" element of a contact entry read by the XML module, its full
// name read, written back into the entry and cloned; the link finders over
// an entry's "link" children.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/IDocumentXML.h"
#include "base/abi/INoeudXML.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/GDataName.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "connectors/testing/ObjetLieEssai.h"
#include "connectors/testing/ServicesEssaiGGL.h"

namespace {

using kvggl_essai::CObjetLieEssai;

// The name element of a contact, made on demand or not.
template <class T>
CGDataName* pclNomDe(T* pclContact, bool bCree) {
    CVisiteur v;
    CXmlObject* pcl = bCree ? pclContact->pclGetCreatePropriete("gd:name", 0) : pclContact->pclGetPropriete("gd:name", 0);
    if (pcl) pcl->vAccepte(&v);
    return v.pGet<CGDataName>();
}

// A "link" child: its attributes.
const stXmlPropriete gtabLien[] = {{"rel", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
                                   {"href", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT}};
using CLienEssai = CObjetLieEssai<1, gtabLien, 2>;
// A contact entry with its name element and links.
const stXmlPropriete gtabContact[] = {{"gd:name", &CGDataName::s_pclCreate, eTYPEPROP_ELEMENT},
                                      {"link", &CLienEssai::s_pclCreate, eTYPEPROP_ELEMENT}};
using CContactEssai = CObjetLieEssai<2, gtabContact, 2>;

std::string Etroit(const CXYString<wchar_t>& s) {
    std::string r;
    for (const wchar_t* p = s.pszGet(); *p; ++p) r += static_cast<char>(*p);
    return r;
}

class GDataName : public kvggl_essai::CBoutiqueXMLEssai {
protected:
    void TearDown() override {
        Libere();
        CBoutiqueXMLEssai::TearDown();
    }
    void Libere() {
        if (m_pclContact) m_pclContact->vRelease();
        if (m_piRacine) m_piRacine->ReleaseRef();
        if (m_piDoc) m_piDoc->ReleaseRef();
        m_pclContact = nullptr;
        m_piRacine = nullptr;
        m_piDoc = nullptr;
    }
    CContactEssai* Lit(const wchar_t* pszXML) {
        m_piDoc = CComposanteGGL::s_piGetXMLDoc(pszXML);
        if (!m_piDoc) return nullptr;
        m_piRacine = m_piDoc->piGetRacine(0);
        m_pclContact = dynamic_cast<CContactEssai*>(CContactEssai::s_pclCreate(m_piRacine, eTYPEPROP_ELEMENT, nullptr, "entry"));
        return m_pclContact;
    }
    IDocumentXML* m_piDoc = nullptr;
    INoeudXML* m_piRacine = nullptr;
    CContactEssai* m_pclContact = nullptr;
};

constexpr const wchar_t* kENTREE =
    L"<entry xmlns='http://www.w3.org/2005/Atom' xmlns:gd='http://schemas.google.com/g/2005'>"
    L"<gd:name><gd:fullName>Ana \u00c9lise</gd:fullName></gd:name>"
    L"<link rel='self' href='https://x/self'/><link rel=' EDIT ' href='https://x/edit'/>"
    L"<link rel='alternate' href='https://x/alt'/></entry>";

TEST_F(GDataName, FullNameReadWrittenAndCloned) {
    CContactEssai* pcl = Lit(kENTREE);
    ASSERT_NE(pcl, nullptr);
    CGDataName* pclNom = pclNomDe(pcl, false);
    ASSERT_NE(pclNom, nullptr);
    EXPECT_EQ(std::wstring(pclNom->GetNomComplet().pszGet()), L"Ana \u00c9lise");
    pclNom->SetNomComplet(L"Bo");
    EXPECT_EQ(pcl->m_nModifs, 1);
    _CXErrorModule60 e;
    EXPECT_TRUE(pcl->vbApplyToXml(e));
    CXYString<char> s;
    CComposanteGGL::s_GetChaineXml(m_piRacine, s, &e);
    EXPECT_NE(std::string(s.pszGet()).find("<gd:fullName>Bo</gd:fullName>"), std::string::npos) << s.pszGet();

    // A clone under another contact is independent of the first.
    auto* pclAutre = dynamic_cast<CContactEssai*>(CContactEssai::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, nullptr, "entry"));
    CXmlObject* pclCopie = pclNom->vpclClone(pclAutre);
    CVisiteur v;
    pclCopie->vAccepte(&v);
    CGDataName* pclNomCopie = v.pGet<CGDataName>();
    ASSERT_NE(pclNomCopie, nullptr);
    EXPECT_EQ(Etroit(pclNomCopie->GetNomComplet()), "Bo");
    EXPECT_STREQ(pclCopie->pszGetNom(), pclNom->pszGetNom());
    EXPECT_EQ(pclCopie->pclGetParent(), pclAutre);
    pclNomCopie->SetNomComplet(L"Cy");
    EXPECT_EQ(Etroit(pclNom->GetNomComplet()), "Bo");
    pclCopie->vRelease();
    pclAutre->vRelease();
}

TEST_F(GDataName, MissingFullNameReadsEmptyAndIsCreatedOnWrite) {
    // With "gd:name" and without it (then made on demand, as the framework
    // makes it: under the contact's own owner, so no notice reaches it).
    for (const wchar_t* pszXML : {L"<entry xmlns:gd='http://schemas.google.com/g/2005'><gd:name/></entry>",
                                  L"<entry xmlns:gd='http://schemas.google.com/g/2005'/>"}) {
        const bool bAvecNom = std::wstring(pszXML).find(L"gd:name") != std::wstring::npos;
        Libere();
        CContactEssai* pcl = Lit(pszXML);
        ASSERT_NE(pcl, nullptr);
        CGDataName* pclNom = pclNomDe(pcl, true);
        ASSERT_NE(pclNom, nullptr);
        EXPECT_EQ(pclNom->GetNomComplet().nGetLength(), 0);
        pclNom->SetNomComplet(L"Dee");
        EXPECT_EQ(Etroit(pclNom->GetNomComplet()), "Dee");
        EXPECT_EQ(pcl->m_nModifs, bAvecNom ? 1 : 0);
    }
}

TEST_F(GDataName, LinkFinders) {
    CContactEssai* pcl = Lit(kENTREE);
    ASSERT_NE(pcl, nullptr);
    CXmlObjectListe* pclLiens = pcl->pclGetListe("link");
    ASSERT_NE(pclLiens, nullptr);
    struct Cas {
        FctFind::Link* pclFinder;
        const char* pszAdresse;
    };
    FctFind::LinkSelf clSelf;
    FctFind::LinkEdit clEdit;
    FctFind::LinkAlternate clAlt;
    // "rel" differing from "edit" by case and surrounding blanks still matches.
    for (const Cas& c : {Cas{&clSelf, "https://x/self"}, Cas{&clEdit, "https://x/edit"}, Cas{&clAlt, "https://x/alt"}}) {
        CXmlObject* pclLien = pclLiens->pclFind(c.pclFinder, 0);
        ASSERT_NE(pclLien, nullptr) << c.pszAdresse;
        CVisiteur v;
        pclLien->vpclGetXmlObject()->pclGetPropriete("href", 0)->vAccepte(&v);
        auto* pclTexte = static_cast<XmlObject::Texte*>(v.m_tabSlots[CVisiteur::eSLOT_TEXTE]);
        ASSERT_NE(pclTexte, nullptr);
        EXPECT_EQ(Etroit(pclTexte->m_Valeur), c.pszAdresse);
        EXPECT_EQ(pclLiens->pclFind(c.pclFinder, 1), nullptr);
    }
    // An entry without an edit link: none found.
    Libere();
    pcl = Lit(L"<entry><link rel='self' href='s'/></entry>");
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->pclGetListe("link")->pclFind(&clEdit, 0), nullptr);
}

}  // namespace
