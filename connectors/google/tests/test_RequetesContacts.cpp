// The contact and contact-group requests of the connection against the
// loopback contacts service: the paging and group parameters of the
// contacts listing, a group given by address or by title, free queries
// sent as encoded parameters, the groups of the account and of a contact,
// writes (a changed contact compared with the entry it was read from by
// python3's xml.etree, well-formed under xmllint; a conflict on add),
// deletes, and feeds that are broken, foreign or large.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IKLTableau.h"
#include "base/errors/XError.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/GglGroupeContact.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/GoogleContact.h"
#include "connectors/google/PhoneNumber.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "connectors/testing/FormulaireEssai.h"
#include "connectors/testing/ServicesGoogleEssai.h"
#include "connectors/testing/TableauEssai.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServeurHTTPTest.h"

namespace {

using kvggl_essai::CServicesGoogleEssai;

// The objects of a language array (the array holds one reference on each).
template <class T>
std::vector<T*> ObjetsRC(IKLTableau* pi) {
    return kvggl_essai::ObjetsTableau<T>(pi);
}
// Releases the array, and with it the objects it holds.
template <class T>
void LibereRC(IKLTableau* pi) {
    if (pi) pi->dwRelease();
}
std::string EtroitRC(const CXYString<wchar_t>& s) {
    std::string r;
    for (const wchar_t* p = s.pszGet(); p && *p; ++p) r += static_cast<char>(*p);
    return r;
}
std::vector<std::string> NomsRC(IKLTableau* pi) {
    std::vector<std::string> v;
    for (CGoogleContact* p : ObjetsRC<CGoogleContact>(pi)) v.push_back(p ? EtroitRC(p->GetNom(nullptr, nullptr)) : "?");
    return v;
}
std::map<std::string, std::string> ParametresRC(const kvtest::CRequeteHTTPTest& r) {
    const size_t q = r.sCible.find('?');
    return kvggl_essai::Paires(q == std::string::npos ? "" : r.sCible.substr(q + 1));
}

class RequetesContacts : public kvggl_essai::CBoutiqueXMLEssai {
protected:
    void SetUp() override {
        CBoutiqueXMLEssai::SetUp();
        m_flux.AccepteJeton("AT-contact");
        m_pclCnx = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
        m_pclCnx->stGetToken(eSERVICE_CONTACT).m_sAccessToken = L"AT-contact";
        m_nAmis = m_flux.AjouteGroupe("Amis proches");
        m_nTravail = m_flux.AjouteGroupe("Travail");
        const std::string sAmis = CServicesGoogleEssai::sIdGroupe(m_nAmis);
        const std::string sTravail = CServicesGoogleEssai::sIdGroupe(m_nTravail);
        m_flux.AjouteContact("Ana", {sAmis});
        m_flux.AjouteContact("Bruno", {sTravail});
        m_flux.AjouteContact("Carla", {sAmis, sTravail});
        m_flux.AjouteContact("Dora");
        m_flux.AjouteContact("Anabel", {sAmis});
    }
    void TearDown() override {
        m_pclCnx->vRelease();
        CBoutiqueXMLEssai::TearDown();
    }
    // Every request of the contacts service carries the GData version.
    void VerifieVersions() {
        for (const auto& r : m_flux.requetes) EXPECT_EQ(r.sEntete("GData-Version"), "3.0") << r.sCible;
    }
    kvtest::CServeurHTTPTest m_serveur;
    CServicesGoogleEssai m_flux{m_serveur};
    kvhost::CHostVM m_vm;
    CGoogleConnexion* m_pclCnx = nullptr;
    int m_nAmis = 0, m_nTravail = 0;
};

TEST_F(RequetesContacts, PagingParametersAndEntries) {
    struct Cas {
        int nDebut, nNombre;
        std::map<std::string, std::string> parametres;
        std::vector<std::string> noms;
    };
    const std::vector<Cas> tab = {
        {1, 0, {{"max-results", "1000000000"}}, {"Ana", "Bruno", "Carla", "Dora", "Anabel"}},
        {1, 25, {{"max-results", "25"}}, {"Ana", "Bruno", "Carla", "Dora", "Anabel"}},
        {3, 0, {{"start-index", "3"}, {"max-results", "1000000000"}}, {"Carla", "Dora", "Anabel"}},
        {2, 2, {{"start-index", "2"}, {"max-results", "2"}}, {"Bruno", "Carla"}},
        {9, 0, {{"start-index", "9"}, {"max-results", "1000000000"}}, {}},
    };
    for (const Cas& c : tab) {
        m_flux.requetes.clear();
        _CXErrorModule60 e;
        IKLTableau* pi = m_pclCnx->GglListeContact(&m_vm, &e, L"", c.nDebut, c.nNombre);
        ASSERT_NE(pi, nullptr);
        EXPECT_FALSE(e.bEstErreur()) << e.nGetUserErrorCode();
        ASSERT_EQ(m_flux.requetes.size(), 1u);
        EXPECT_EQ(m_flux.requetes[0].sChemin, "/m8/feeds/contacts/default/full");
        EXPECT_EQ(ParametresRC(m_flux.requetes[0]), c.parametres) << m_flux.requetes[0].sCible;
        EXPECT_EQ(NomsRC(pi), c.noms) << c.nDebut << " " << c.nNombre;
        LibereRC<CGoogleContact>(pi);
    }
    VerifieVersions();
}

TEST_F(RequetesContacts, StartAndCountOutOfRangeGiveNoArray) {
    for (auto [nDebut, nNombre] : {std::pair{0, 0}, std::pair{-5, 3}, std::pair{1, -1}}) {
        _CXErrorModule60 e;
        EXPECT_EQ(m_pclCnx->GglListeContact(&m_vm, &e, L"", nDebut, nNombre), nullptr);
        EXPECT_EQ(e.nGetUserErrorCode(), 600006u);
    }
    EXPECT_TRUE(m_flux.requetes.empty());
}

TEST_F(RequetesContacts, GroupByAddressOrByTitle) {
    const std::string sAmis = CServicesGoogleEssai::sIdGroupe(m_nAmis);
    // An address (its scheme in capitals) is the identifier itself: one request.
    std::wstring wAdresse(sAmis.begin(), sAmis.end());
    wAdresse.replace(0, 7, L"HTTP://");
    _CXErrorModule60 e;
    IKLTableau* pi = m_pclCnx->GglListeContact(&m_vm, &e, wAdresse.c_str());
    ASSERT_EQ(m_flux.requetes.size(), 1u);
    EXPECT_EQ(ParametresRC(m_flux.requetes[0])["group"], "HTTP://" + sAmis.substr(7));
    LibereRC<CGoogleContact>(pi);
    // A title, surrounding blanks and case aside: the groups feed, then the
    // contacts of the identifier found (sent encoded).
    m_flux.requetes.clear();
    pi = m_pclCnx->GglListeContact(&m_vm, &e, L"  amis PROCHES ");
    EXPECT_FALSE(e.bEstErreur()) << e.nGetUserErrorCode();
    ASSERT_EQ(m_flux.requetes.size(), 2u);
    EXPECT_EQ(m_flux.requetes[0].sChemin, "/m8/feeds/groups/default/full");
    EXPECT_EQ(ParametresRC(m_flux.requetes[0])["max-results"], "1000000000");
    EXPECT_EQ(ParametresRC(m_flux.requetes[1])["group"], sAmis);
    EXPECT_EQ(m_flux.requetes[1].sCible.find("/base/g"), std::string::npos) << m_flux.requetes[1].sCible;
    EXPECT_EQ(NomsRC(pi), (std::vector<std::string>{"Ana", "Carla", "Anabel"}));
    LibereRC<CGoogleContact>(pi);
    // An unknown title: 600032 and an empty array, no contacts request.
    m_flux.requetes.clear();
    _CXErrorModule60 e2;
    pi = m_pclCnx->GglListeContact(&m_vm, &e2, L"Famille");
    EXPECT_EQ(e2.nGetUserErrorCode(), 600032u);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetNbElements(), 0);
    EXPECT_EQ(m_flux.requetes.size(), 1u);
    LibereRC<CGoogleContact>(pi);
    VerifieVersions();
}

TEST_F(RequetesContacts, FreeQueryTravelsAsEncodedParameters) {
    struct Cas {
        const wchar_t* pszRequete;
        std::map<std::string, std::string> parametres;
        size_t nContacts;
    };
    const std::vector<Cas> tab = {
        {L"", {}, 5},
        {L"q=ana", {{"q", "ana"}}, 2},
        {L"q=ana%20b&max-results=1", {{"q", "ana b"}, {"max-results", "1"}}, 0},
        // What would change the address stays inside a value.
        {L"q=a#x/../../groups/default/full?x=1", {{"q", "a#x/../../groups/default/full?x=1"}}, 0},
        {L"q=Dor a", {{"q", "Dor a"}}, 0},
    };
    for (const Cas& c : tab) {
        m_flux.requetes.clear();
        _CXErrorModule60 e;
        IKLTableau* pi = m_pclCnx->GglListeContactParRequete(&m_vm, &e, c.pszRequete);
        ASSERT_NE(pi, nullptr);
        EXPECT_FALSE(e.bEstErreur()) << e.nGetUserErrorCode();
        ASSERT_EQ(m_flux.requetes.size(), 1u);
        const auto& r = m_flux.requetes[0];
        EXPECT_EQ(r.sChemin, "/m8/feeds/contacts/default/full");
        if (c.parametres.empty()) EXPECT_EQ(r.sCible.find('?'), std::string::npos) << r.sCible;
        EXPECT_EQ(ParametresRC(r), c.parametres) << r.sCible;
        EXPECT_EQ(r.sCible.find('#'), std::string::npos) << r.sCible;
        EXPECT_EQ(static_cast<size_t>(pi->nGetNbElements()), c.nContacts) << r.sCible;
        LibereRC<CGoogleContact>(pi);
    }
    VerifieVersions();
}

TEST_F(RequetesContacts, GroupsOfTheAccountAndOfAContact) {
    _CXErrorModule60 e;
    IKLTableau* pi = m_pclCnx->GglListeGroupeContact(&m_vm, &e);
    std::vector<std::string> tabNoms;
    for (CGglGroupeContact* p : ObjetsRC<CGglGroupeContact>(pi)) tabNoms.push_back(EtroitRC(p->GetNom(nullptr, nullptr)));
    EXPECT_EQ(tabNoms, (std::vector<std::string>{"Amis proches", "Travail"}));
    LibereRC<CGglGroupeContact>(pi);
    // Carla belongs to both, plus one group the feed does not list (skipped).
    m_flux.contactsFlux[2].groupes.push_back(CServicesGoogleEssai::sIdGroupe(99));
    pi = m_pclCnx->GglListeContact(&m_vm, &e, L"", 3, 1);
    std::vector<CGoogleContact*> tab = ObjetsRC<CGoogleContact>(pi);
    ASSERT_EQ(tab.size(), 1u);
    m_flux.requetes.clear();
    IKLTableau* piGroupes = m_pclCnx->GglListeGroupeContact(&m_vm, &e, tab[0]);
    EXPECT_FALSE(e.bEstErreur()) << e.nGetUserErrorCode();
    std::vector<std::string> tabIds;
    for (CGglGroupeContact* p : ObjetsRC<CGglGroupeContact>(piGroupes)) tabIds.push_back(EtroitRC(p->GetIdentifiant(nullptr, nullptr)));
    EXPECT_EQ(tabIds, (std::vector<std::string>{CServicesGoogleEssai::sIdGroupe(m_nAmis),
                                                CServicesGoogleEssai::sIdGroupe(m_nTravail)}));
    LibereRC<CGglGroupeContact>(piGroupes);
    LibereRC<CGoogleContact>(pi);
    // A contact without memberships: an empty array, no request.
    m_flux.requetes.clear();
    CGoogleContact* pclNouveau = CGoogleContact::s_pclCreeObjet(nullptr, nullptr);
    piGroupes = m_pclCnx->GglListeGroupeContact(&m_vm, &e, pclNouveau);
    ASSERT_NE(piGroupes, nullptr);
    EXPECT_EQ(piGroupes->nGetNbElements(), 0);
    EXPECT_TRUE(m_flux.requetes.empty());
    piGroupes->dwRelease();
    pclNouveau->vRelease();
    // A groups feed without entries: an empty array.
    m_flux.groupesFlux.clear();
    pi = m_pclCnx->GglListeGroupeContact(&m_vm, &e);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetNbElements(), 0);
    pi->dwRelease();
    // Another status of the groups feed: an empty array.
    m_flux.nStatutForce = 500;
    _CXErrorModule60 e2;
    pi = m_pclCnx->GglListeGroupeContact(&m_vm, &e2);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetNbElements(), 0);
    pi->dwRelease();
}

TEST_F(RequetesContacts, WriteBackChangesOnlyWhatChanged) {
    m_flux.contactsFlux[0].sAutres =
        "<gd:phoneNumber rel='http://schemas.google.com/g/2005#mobile' primary='true'>+33 6 00 00 00 01</gd:phoneNumber>"
        "<gd:phoneNumber rel='http://schemas.google.com/g/2005#work'>+33 1 00 00 00 02</gd:phoneNumber>"
        "<gContact:website href='http://ana.example.com/' rel='home'/><gd:extendedProperty name='k' value='v'/>";
    const std::string sAvant = m_flux.sEntreeContact(0);
    _CXErrorModule60 e;
    IKLTableau* pi = m_pclCnx->GglListeContact(&m_vm, &e, L"", 1, 1);
    std::vector<CGoogleContact*> tab = ObjetsRC<CGoogleContact>(pi);
    ASSERT_EQ(tab.size(), 1u);
    CGoogleContact* pcl = tab[0];
    EXPECT_FALSE(pcl->vbIsNouvelObjet());
    pcl->SetNom(nullptr, nullptr, CXYString<wchar_t>(L"Ana Lima"));
    CPhoneNumber* pclTel = nullptr;
    {
        CVisiteur v;
        if (CXmlObject* p = pcl->pclGetPropriete("gd:phoneNumber", 1)) p->vAccepte(&v);
        pclTel = v.pGet<CPhoneNumber>();
    }
    ASSERT_NE(pclTel, nullptr);
    pclTel->m_Valeur = CXYString<wchar_t>(L"+33 1 99 99 99 99");
    pclTel->m_bAValeur = 1;
    m_flux.requetes.clear();
    EXPECT_TRUE(m_pclCnx->GglEcrit(&m_vm, &e, pcl)) << e.nGetUserErrorCode();
    ASSERT_EQ(m_flux.requetes.size(), 1u);
    const auto& r = m_flux.requetes[0];
    EXPECT_EQ(r.sMethode, "PUT");
    EXPECT_EQ(r.sChemin, "/m8/edit/c1");
    EXPECT_EQ(r.sEntete("GData-Version"), "3.0");
    std::string sSortie;
    EXPECT_TRUE(bPeerCommandeSurFichier("xmllint --noout", r.sCorps, sSortie)) << r.sCorps;
    // The entry sent against the entry read, element by element.
    const std::string sProgramme = R"(
import sys, xml.etree.ElementTree as ET
ns = " xmlns='http://www.w3.org/2005/Atom' xmlns:gd='http://schemas.google.com/g/2005' xmlns:gContact='http://schemas.google.com/contact/2008'"
avant_txt, apres_txt = sys.stdin.read().split('\x00')
avant = ET.fromstring(avant_txt.replace('<entry>', '<entry' + ns + '>', 1))
apres = ET.fromstring(apres_txt)
def cle(e): return (e.tag, tuple(sorted(e.attrib.items())), (e.text or '').strip())
def plat(e): return [cle(x) for x in e.iter()][1:]
a, b = plat(avant), plat(apres)
print('retires', sorted(set(a) - set(b)))
print('ajoutes', sorted(set(b) - set(a)))
)";
    ASSERT_TRUE(bPeerPythonEntree(sProgramme, sAvant + std::string(1, '\0') + r.sCorps, sSortie));
    EXPECT_EQ(sSortie,
              "retires [('{http://schemas.google.com/g/2005}fullName', (), 'Ana'), "
              "('{http://schemas.google.com/g/2005}phoneNumber', (('rel', "
              "'http://schemas.google.com/g/2005#work'),), '+33 1 00 00 00 02')]\n"
              "ajoutes [('{http://schemas.google.com/g/2005}fullName', (), 'Ana Lima'), "
              "('{http://schemas.google.com/g/2005}phoneNumber', (('rel', "
              "'http://schemas.google.com/g/2005#work'),), '+33 1 99 99 99 99')]\n")
        << r.sCorps;
    // A write with nothing changed still sends the contact.
    m_flux.requetes.clear();
    EXPECT_TRUE(m_pclCnx->GglEcrit(&m_vm, &e, pcl));
    EXPECT_EQ(m_flux.requetes.size(), 1u);
    LibereRC<CGoogleContact>(pi);
}

TEST_F(RequetesContacts, AddsConflictsAndDeletes) {
    CGoogleContact* pcl = CGoogleContact::s_pclCreeObjet(nullptr, nullptr);
    pcl->SetNom(nullptr, nullptr, CXYString<wchar_t>(L"Eva"));
    // Never sent: the delete is refused.
    _CXErrorModule60 e;
    EXPECT_FALSE(m_pclCnx->GglSupprime(&m_vm, &e, pcl));
    EXPECT_EQ(e.nGetUserErrorCode(), 600028u);
    // A conflict on add.
    m_flux.nStatutForce = 409;
    _CXErrorModule60 e2;
    EXPECT_FALSE(m_pclCnx->GglEcrit(&m_vm, &e2, pcl));
    EXPECT_EQ(e2.nGetUserErrorCode(), 600031u);
    ASSERT_FALSE(m_flux.requetes.empty());
    EXPECT_EQ(m_flux.requetes.back().sMethode, "POST");
    EXPECT_EQ(m_flux.requetes.back().sChemin, "/m8/feeds/contacts/default/full");
    EXPECT_NE(m_flux.requetes.back().sCorps.find("Eva"), std::string::npos);
    pcl->vRelease();
    m_flux.nStatutForce = 0;
    // A group added, then a known contact deleted at its edit link.
    CGglGroupeContact* pclGroupe = CGglGroupeContact::s_pclCreeObjet(nullptr, nullptr);
    pclGroupe->SetNom(nullptr, nullptr, CXYString<wchar_t>(L"Club"));
    _CXErrorModule60 e3;
    EXPECT_TRUE(m_pclCnx->GglEcrit(&m_vm, &e3, pclGroupe)) << e3.nGetUserErrorCode();
    EXPECT_EQ(m_flux.requetes.back().sChemin, "/m8/feeds/groups/default/full");
    EXPECT_FALSE(pclGroupe->vbIsNouvelObjet());
    pclGroupe->vRelease();
    IKLTableau* pi = m_pclCnx->GglListeContact(&m_vm, &e3, L"", 2, 1);
    std::vector<CGoogleContact*> tab = ObjetsRC<CGoogleContact>(pi);
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_TRUE(m_pclCnx->GglSupprime(&m_vm, &e3, tab[0])) << e3.nGetUserErrorCode();
    EXPECT_EQ(m_flux.requetes.back().sMethode, "DELETE");
    EXPECT_EQ(m_flux.requetes.back().sChemin, "/m8/edit/c2");
    LibereRC<CGoogleContact>(pi);
    // Null objects are refused.
    _CXErrorModule60 e4;
    EXPECT_FALSE(m_pclCnx->GglEcrit(&m_vm, &e4, static_cast<CGoogleContact*>(nullptr)));
    EXPECT_TRUE(e4.bEstErreur());
    VerifieVersions();
}

TEST_F(RequetesContacts, NewContactWithGroupsBecomesKnown) {
    CGoogleContact* pcl = CGoogleContact::s_pclCreeObjet(nullptr, nullptr);
    pcl->SetNom(nullptr, nullptr, CXYString<wchar_t>(L"Eva"));
    _CXErrorModule60 e;
    IKLTableau* piGroupes = m_vm.piNouveauTableau(0);
    CAny a;
    a.SetPSTRX(L"http://www.google.com/m8/feeds/groups/essai%40example.com/base/g2");
    piGroupes->bSetElement(0, &a, &e);
    pcl->SetGroupe(&m_vm, &e, piGroupes);
    EXPECT_TRUE(m_pclCnx->GglEcrit(&m_vm, &e, pcl)) << e.nGetUserErrorCode();
    ASSERT_EQ(m_flux.requetes.size(), 1u);
    const auto& r = m_flux.requetes[0];
    EXPECT_EQ(r.sMethode, "POST");
    EXPECT_NE(r.sCorps.find("<gContact:groupMembershipInfo href=\"http://www.google.com/m8/feeds/groups/essai%40example.com/base/g2\"/>"),
              std::string::npos) << r.sCorps;
    std::string sSortie;
    EXPECT_TRUE(bPeerCommandeSurFichier("xmllint --noout", r.sCorps, sSortie)) << r.sCorps;
    // The server's entry: known from then on, its array read from the answer.
    EXPECT_FALSE(pcl->vbIsNouvelObjet());
    EXPECT_EQ(EtroitRC(pcl->GetIdentifiant(nullptr, nullptr)), "ID-1");
    ASSERT_NE(pcl->piGetTableauGroupes(), nullptr);
    EXPECT_EQ(pcl->piGetTableauGroupes()->nGetNbElements(), 0);
    piGroupes->dwRelease();
    pcl->vRelease();
}

TEST_F(RequetesContacts, LogInFailureGivesEmptyArraysAndFalse) {
    m_pclCnx->stGetToken(eSERVICE_CONTACT).m_sAccessToken = CXYString<wchar_t>();
    _CXErrorModule60 e;
    IKLTableau* pi = m_pclCnx->GglListeContact(&m_vm, &e);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetNbElements(), 0);
    EXPECT_TRUE(e.bEstErreur());
    pi->dwRelease();
    CGglGroupeContact* pclGroupe = CGglGroupeContact::s_pclCreeObjet(nullptr, nullptr);
    _CXErrorModule60 e2;
    EXPECT_FALSE(m_pclCnx->GglEcrit(&m_vm, &e2, pclGroupe));
    EXPECT_TRUE(e2.bEstErreur());
    pclGroupe->vRelease();
    EXPECT_TRUE(m_flux.requetes.empty());
}

TEST_F(RequetesContacts, BrokenForeignAndLargeFeeds) {
    struct Cas {
        std::string sCorps;
        bool bTableau;
        int nEntrees;
    };
    std::string sGrand = "<feed xmlns='http://www.w3.org/2005/Atom' xmlns:gd='http://schemas.google.com/g/2005'>";
    for (int i = 0; i < 3000; ++i)
        sGrand += "<entry><id>x" + std::to_string(i) + "</id><gd:name><gd:fullName>n</gd:fullName></gd:name>"
                  "<gd:email rel='http://schemas.google.com/g/2005#nowhere' address='a@b' primary='maybe'/></entry>";
    sGrand += "</feed>";
    const std::vector<Cas> tab = {
        {"<feed xmlns='http://www.w3.org/2005/Atom'><entry><id>x</id><gd:name>", false, 0},
        {"not xml at all", false, 0},
        {"<html><body><entry>no</entry></body></html>", true, 0},
        {"<rss version='2.0'><channel/></rss>", true, 0},
        {sGrand, true, 3000},
    };
    for (const Cas& c : tab) {
        m_flux.sCorpsFluxForce = c.sCorps;
        _CXErrorModule60 e;
        IKLTableau* pi = m_pclCnx->GglListeContact(&m_vm, &e);
        if (!c.bTableau) {
            EXPECT_EQ(pi, nullptr);
            EXPECT_EQ(e.nGetUserErrorCode(), 600003u);
        } else {
            ASSERT_NE(pi, nullptr) << c.sCorps.substr(0, 40);
            EXPECT_EQ(pi->nGetNbElements(), c.nEntrees);
        }
        LibereRC<CGoogleContact>(pi);
    }
}

}  // namespace
