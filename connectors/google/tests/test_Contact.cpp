// The contact entry read by the XML module's manager: its name and notes,
// the modification date as written, the memberships as an array of texts
// (built on first use, shared by copies, rewritten into the entry only when
// it is written), the reset, and the change notices that become an add of a
// new contact or a modification of a known one.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/IDocumentXML.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/INoeudXML.h"
#include "base/values/Any.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/GglGroupeContact.h"
#include "connectors/google/GoogleContact.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "host/services/HostVM.h"

namespace {

std::wstring sLargeCT(const CXYString<wchar_t>& s) { return s.pszGet() ? std::wstring(s.pszGet()) : L""; }
std::wstring sElementCT(IKLTableau* pi, int i) {
    CAny a;
    _CXErrorModule60 e;
    if (!pi->bGetElement(i, &a, &e)) return L"<none>";
    CXYString<wchar_t> s;
    a.__nFillString(s, nullptr);
    return sLargeCT(s);
}

class Contact : public kvggl_essai::CBoutiqueXMLEssai {
protected:
    void TearDown() override {
        if (m_pcl) m_pcl->vRelease();
        if (m_piRacine) m_piRacine->ReleaseRef();
        if (m_piDoc) m_piDoc->ReleaseRef();
        CBoutiqueXMLEssai::TearDown();
    }
    CGoogleContact* Lit(const wchar_t* pszXML) {
        m_piDoc = CComposanteGGL::s_piGetXMLDoc(pszXML);
        EXPECT_NE(m_piDoc, nullptr);
        m_piRacine = m_piDoc ? m_piDoc->piGetRacine(0) : nullptr;
        m_pcl = dynamic_cast<CGoogleContact*>(CGoogleContact::s_pclCreate(m_piRacine, eTYPEPROP_ELEMENT, nullptr, "entry"));
        return m_pcl;
    }
    IDocumentXML* m_piDoc = nullptr;
    INoeudXML* m_piRacine = nullptr;
    CGoogleContact* m_pcl = nullptr;
    kvhost::CHostVM m_vm;
};

constexpr const wchar_t* kszENTREE =
    L"<entry xmlns='http://www.w3.org/2005/Atom' xmlns:gd='http://schemas.google.com/g/2005' "
    L"xmlns:gContact='http://schemas.google.com/contact/2008'><id>C1</id>"
    L"<updated>2015-03-01T10:00:00.000+02:00</updated><content>Notes \u00e9</content>"
    L"<gd:name><gd:givenName>Ana</gd:givenName></gd:name>"
    L"<gContact:groupMembershipInfo href='G1'/><gContact:groupMembershipInfo/></entry>";

TEST_F(Contact, PropertiesAsRead) {
    CGoogleContact* pcl = Lit(kszENTREE);
    ASSERT_NE(pcl, nullptr);
    EXPECT_FALSE(pcl->vbIsNouvelObjet());
    EXPECT_EQ(sLargeCT(pcl->GetIdentifiant(nullptr, nullptr)), L"C1");
    EXPECT_EQ(sLargeCT(pcl->GetNotes(nullptr, nullptr)), L"Notes \u00e9");
    // A name without full name gives the empty text; setting it creates it.
    EXPECT_EQ(sLargeCT(pcl->GetNom(nullptr, nullptr)), L"");
    pcl->SetNom(nullptr, nullptr, CXYString<wchar_t>(L"Ana Lima"));
    EXPECT_EQ(sLargeCT(pcl->GetNom(nullptr, nullptr)), L"Ana Lima");
    ASSERT_EQ(pcl->clGetUpdates().nGetNbOperations(), 1);
    EXPECT_EQ(pcl->clGetUpdates().pclGetOperation(0)->eGetOperationId(), eUPDATE_MODIF);
    // The date as written, its offset not applied.
    const CDateTime dt = pcl->GetDateModification(nullptr, nullptr);
    EXPECT_EQ(dt.nGetAnnee(), 2015);
    EXPECT_EQ(dt.nGetMois(), 3);
    EXPECT_EQ(dt.nGetJour(), 1);
    EXPECT_EQ(dt.m_dwHeure / 3600000u, 10u);
}

TEST_F(Contact, MembershipsArraySharedByCopiesAndWrittenWithTheContact) {
    CGoogleContact* pcl = Lit(kszENTREE);
    ASSERT_NE(pcl, nullptr);
    _CXErrorModule60 e;
    IKLTableau* pi = pcl->GetGroupe(&m_vm, &e);
    ASSERT_NE(pi, nullptr);
    ASSERT_EQ(pi->nGetNbElements(), 2);
    EXPECT_EQ(sElementCT(pi, 0), L"G1");
    EXPECT_EQ(sElementCT(pi, 1), L"");  // no href
    // A copy shares the array.
    CGoogleContact* pclCopie = CGoogleContact::s_pclCreeObjet(nullptr, nullptr);
    pclCopie->CopieObjet(nullptr, nullptr, pcl);
    EXPECT_EQ(pclCopie->piGetTableauGroupes(), pi);
    // SetGroupe queues nothing; the entry changes when it is written.
    IKLTableau* piNouveau = m_vm.piNouveauTableau(0);
    CAny a;
    a.SetPSTRX(L"G2");
    piNouveau->bSetElement(0, &a, &e);
    pcl->SetGroupe(&m_vm, &e, piNouveau);
    EXPECT_EQ(pcl->clGetUpdates().nGetNbOperations(), 0);
    EXPECT_EQ(pi->nGetNbElements(), 1);
    EXPECT_EQ(sElementCT(pclCopie->piGetTableauGroupes(), 0), L"G2");
    ASSERT_TRUE(pcl->vbPreModif(e));
    pcl->vbApplyToXml(e);
    CXYString<char> sXml;
    CComposanteGGL::s_GetChaineXml(m_piRacine, sXml, &e);
    const std::string s = sXml.pszGet();
    // The memberships of the entry are the array's: the old ones left it.
    EXPECT_NE(s.find("href=\"G2\""), std::string::npos) << s;
    EXPECT_EQ(s.find("href=\"G1\""), std::string::npos) << s;
    EXPECT_EQ(s.find("groupMembershipInfo/>"), std::string::npos) << s;
    // A reset drops everything: new again, an empty array next time.
    pcl->RAZObjet(nullptr, nullptr);
    EXPECT_TRUE(pcl->vbIsNouvelObjet());
    IKLTableau* piVide = pcl->GetGroupe(&m_vm, &e);
    ASSERT_NE(piVide, nullptr);
    EXPECT_EQ(piVide->nGetNbElements(), 0);
    piVide->dwRelease();
    piNouveau->dwRelease();
    pi->dwRelease();
    pclCopie->vRelease();
}

TEST_F(Contact, NewContactAndGroupAddThemselves) {
    CGoogleContact* pcl = CGoogleContact::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_TRUE(pcl->vbIsNouvelObjet());
    CDateTime dt;
    dt.InitDate();
    pcl->ForceSetDateModification(nullptr, nullptr, dt);
    ASSERT_EQ(pcl->clGetUpdates().nGetNbOperations(), 1);
    EXPECT_EQ(pcl->clGetUpdates().pclGetOperation(0)->eGetOperationId(), eUPDATE_AJOUT);
    pcl->vRelease();
    CGglGroupeContact* pclGroupe = CGglGroupeContact::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(sLargeCT(pclGroupe->GetNom(nullptr, nullptr)), L"");
    pclGroupe->SetNom(nullptr, nullptr, CXYString<wchar_t>(L"Club"));
    EXPECT_EQ(sLargeCT(pclGroupe->GetNom(nullptr, nullptr)), L"Club");
    EXPECT_EQ(pclGroupe->GetDateMiseAJour(nullptr, nullptr).m_dwDate, 0u);
    ASSERT_EQ(pclGroupe->clGetUpdates().nGetNbOperations(), 1);
    EXPECT_EQ(pclGroupe->clGetUpdates().pclGetOperation(0)->eGetOperationId(), eUPDATE_AJOUT);
    // A copy onto itself changes nothing.
    pclGroupe->CopieObjet(nullptr, nullptr, pclGroupe);
    EXPECT_EQ(sLargeCT(pclGroupe->GetNom(nullptr, nullptr)), L"Club");
    pclGroupe->vRelease();
}

}  // namespace
