// The update operations of GData entries against a loopback contacts feed:
// a new root entry adds itself to its feed and becomes known, changes of a
// known entry are one modification sent with PUT to its edit link, a
// child's addition is a change of its owner, conflicts and unexpected
// statuses, deletes, the renewal of an entry's links, and the photo
// upload's multipart body read back by python3's email package.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/testing/PeerTool.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/UpdateOps.h"
#include "connectors/google/XmlObjectAutonome.h"
#include "connectors/identity/OutilsOAuth.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "connectors/testing/ObjetLieEssai.h"
#include "connectors/testing/ServicesEssaiGGL.h"
#include "connectors/testing/ServicesGoogleEssai.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServeurHTTPTest.h"
#include "xml/lie/XmlObjectSimple.h"

namespace {

using ggloauth::sLarge;

// A child element with attributes (a link, an e-mail address).
const stXmlPropriete gtabElementMAJ[] = {{"rel", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
                                         {"href", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
                                         {"address", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT}};
using CElementMAJ = kvggl_essai::CObjetLieEssai<3, gtabElementMAJ, 3>;

// A contact entry: the root of its document, added to the feed it names.
class CContactMAJ final : public CXmlObjectAutonomeRacine {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 4 };
    static const stXmlPropriete s_tab[];
    static inline std::wstring s_sFlux;
    CContactMAJ(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom),
          CXmlObjectAutonomeRacine(piNoeud, eType, pclParent, s_tab, 4, pszNom) {}
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom) {
        auto* p = new CContactMAJ(piNoeud, eType, pclParent, pszNom);
        _CXErrorModule60 e;
        p->vInit(e);
        return p->vpclGetXmlObject();
    }
    static CContactMAJ* s_pclNouveau() {
        return dynamic_cast<CContactMAJ*>(s_pclCreate(nullptr, eTYPEPROP_ELEMENT, nullptr, "entry"));
    }
    int veGetService() override { return eSERVICE_CONTACT; }
    PFN_CREATION_XML vpfnGetFctCreation() override { return &s_pclCreate; }
    void vAccepte(CVisiteur* pclVisiteur) override { pclVisiteur->Pose(this); }
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override {
        auto* p = new CContactMAJ(nullptr, eGetType(), pclParent, pszGetNom());
        p->vAssign(this);
        return p;
    }
    const wchar_t* vpszGetURLAjoutMoiMeme() override { return s_sFlux.c_str(); }
    // A setter of the language: the value, then the change notice.
    void SetTitre(const wchar_t* psz) {
        SetPropriete("title", 0, psz);
        vNotifieModif();
    }
    std::wstring sTexte(const char* pszNom) { return kvggl_essai::sTexteEssai(this, pszNom); }
};
inline const stXmlPropriete CContactMAJ::s_tab[] = {{"id", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
                                                      {"title", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
                                                      {"link", &CElementMAJ::s_pclCreate, eTYPEPROP_ELEMENT},
                                                      {"gd:email", &CElementMAJ::s_pclCreate, eTYPEPROP_ELEMENT}};

class MisesAJour : public kvggl_essai::CBoutiqueXMLEssai {
protected:
    void SetUp() override {
        CBoutiqueXMLEssai::SetUp();
        CContactMAJ::s_sFlux = m_serveur.sAdresseW("/m8/feeds/contacts/default/full");
        m_flux.AccepteJeton("AT-contact");
        m_pclCnx = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
        m_pclCnx->stGetToken(eSERVICE_CONTACT).m_sAccessToken = L"AT-contact";
    }
    void TearDown() override {
        m_pclCnx->vRelease();
        CBoutiqueXMLEssai::TearDown();
    }
    void Ecrit(CXmlObjectMulti* pcl, CXError& e) { pcl->clGetUpdates().doOperations(m_pclCnx, &m_vm, &e); }
    // A contact known to the server: added once.
    CContactMAJ* Connu() {
        CContactMAJ* pcl = CContactMAJ::s_pclNouveau();
        pcl->SetTitre(L"Ana");
        _CXErrorModule60 e;
        Ecrit(pcl, e);
        EXPECT_FALSE(e.bEstErreur());
        m_flux.requetes.clear();
        return pcl;
    }
    kvtest::CServeurHTTPTest m_serveur;
    kvggl_essai::CServicesGoogleEssai m_flux{m_serveur};
    kvhost::CHostVM m_vm;
    CGoogleConnexion* m_pclCnx = nullptr;
};

TEST_F(MisesAJour, NewRootEntryAddsItselfAndBecomesKnown) {
    CContactMAJ* pcl = CContactMAJ::s_pclNouveau();
    pcl->SetTitre(L"Ana \u00c9");
    pcl->SetTitre(L"Ana \u00c9lise");
    ASSERT_EQ(pcl->clGetUpdates().nGetNbOperations(), 1);
    EXPECT_EQ(pcl->clGetUpdates().pclGetOperation(0)->eGetOperationId(), eUPDATE_AJOUT);
    _CXErrorModule60 e;
    Ecrit(pcl, e);
    EXPECT_FALSE(e.bEstErreur()) << e.nGetUserErrorCode();
    ASSERT_EQ(m_flux.requetes.size(), 1u);
    EXPECT_EQ(m_flux.requetes[0].sMethode, "POST");
    EXPECT_EQ(m_flux.requetes[0].sEntete("Content-Type").rfind("application/atom+xml", 0), 0u);
    EXPECT_NE(m_flux.requetes[0].sCorps.find("<title>Ana \xC3\x89lise</title>"), std::string::npos)
        << m_flux.requetes[0].sCorps;
    // The server's id and links; known from then on.
    EXPECT_EQ(pcl->sTexte("id"), L"ID-1");
    EXPECT_FALSE(pcl->vbIsNouvelObjet());
    EXPECT_EQ(pcl->clGetUpdates().nGetNbOperations(), 0);
    Ecrit(pcl, e);
    EXPECT_EQ(m_flux.requetes.size(), 1u);
    // Its next change is a modification sent to its edit link.
    pcl->SetTitre(L"Bo");
    ASSERT_EQ(pcl->clGetUpdates().nGetNbOperations(), 1);
    EXPECT_EQ(pcl->clGetUpdates().pclGetOperation(0)->eGetOperationId(), eUPDATE_MODIF);
    Ecrit(pcl, e);
    EXPECT_FALSE(e.bEstErreur()) << e.nGetUserErrorCode();
    ASSERT_EQ(m_flux.requetes.size(), 2u);
    EXPECT_EQ(m_flux.requetes[1].sMethode, "PUT");
    EXPECT_EQ(m_flux.requetes[1].sChemin, "/m8/edit/1");
    EXPECT_NE(m_flux.requetes[1].sCorps.find("<title>Bo</title>"), std::string::npos) << m_flux.requetes[1].sCorps;
    pcl->vRelease();
}

TEST_F(MisesAJour, ChangesOfAKnownEntryAreOneModification) {
    CContactMAJ* pcl = Connu();
    pcl->SetTitre(L"x");
    pcl->SetTitre(L"y");
    // An e-mail address (not stand-alone) added: a change of the contact.
    CXmlObject* pclEmail = CElementMAJ::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, pcl, "gd:email");
    pcl->vNotifieAjout(pclEmail->vpclGetXmlObjectMulti());
    pclEmail->vRelease();
    ASSERT_EQ(pcl->clGetUpdates().nGetNbOperations(), 1);
    EXPECT_EQ(pcl->clGetUpdates().pclGetOperation(0)->eGetOperationId(), eUPDATE_MODIF);
    // Answered 201 instead of 200: 600005.
    m_flux.nStatutForce = 201;
    _CXErrorModule60 e;
    Ecrit(pcl, e);
    EXPECT_EQ(e.nGetUserErrorCode(), 600005u);
    pcl->vRelease();
}

TEST_F(MisesAJour, ConflictOnAnAddLeavesTheEntryNew) {
    CContactMAJ* pcl = CContactMAJ::s_pclNouveau();
    pcl->SetTitre(L"Ana");
    m_flux.nStatutForce = 409;
    _CXErrorModule60 e;
    Ecrit(pcl, e);
    EXPECT_EQ(e.nGetUserErrorCode(), 600031u);
    EXPECT_TRUE(pcl->vbIsNouvelObjet());
    EXPECT_EQ(pcl->clGetUpdates().nGetNbOperations(), 1);  // still queued
    pcl->vRelease();
}

TEST_F(MisesAJour, DeletesAndRenewedLinks) {
    // Never sent: 600028 and nothing sent.
    CContactMAJ* pclNouveau = CContactMAJ::s_pclNouveau();
    _CXErrorModule60 e;
    EXPECT_FALSE(m_pclCnx->_bGglSupprime(&m_vm, &e, pclNouveau));
    EXPECT_EQ(e.nGetUserErrorCode(), 600028u);
    EXPECT_TRUE(m_flux.requetes.empty());
    pclNouveau->vRelease();

    CContactMAJ* pcl = Connu();
    // The links read again from the "self" link: the new edit address, the
    // links now the entry's.
    _CXErrorModule60 e2;
    m_pclCnx->UpdateVersionXmlObjectMulti(&m_vm, &e2, pcl);
    EXPECT_FALSE(e2.bEstErreur());
    ASSERT_EQ(m_flux.requetes.size(), 1u);
    EXPECT_EQ(m_flux.requetes[0].sChemin, "/m8/self/1");
    EXPECT_EQ(sLarge(UpdateOps::COperationBase::s_sLien(pcl, L"edit")),
              m_serveur.sAdresseW("/m8/edit/1-v2"));
    EXPECT_EQ(pcl->pclGetListe("link")->pclGetElement(0)->pclGetParent(), pcl);
    // The delete goes to the edit link.
    pcl->SetTitre(L"pending");
    EXPECT_TRUE(m_pclCnx->_bGglSupprime(&m_vm, &e2, pcl)) << e2.nGetUserErrorCode();
    ASSERT_EQ(m_flux.requetes.size(), 2u);
    EXPECT_EQ(m_flux.requetes[1].sMethode, "DELETE");
    EXPECT_EQ(m_flux.requetes[1].sChemin, "/m8/edit/1-v2");
    EXPECT_EQ(pcl->clGetUpdates().nGetNbOperations(), 0);
    pcl->vRelease();
}

TEST_F(MisesAJour, ExpiredTokenThenLogInAgainByRefreshToken) {
    // The access token has run out: the request's status gives 600005 with
    // its label, nothing is retried.
    CContactMAJ* pcl = Connu();
    m_flux.ExpireJetons();
    pcl->SetTitre(L"x");
    _CXErrorModule60 e;
    Ecrit(pcl, e);
    EXPECT_EQ(e.nGetUserErrorCode(), 600005u);
    EXPECT_EQ(m_flux.requetes.size(), 1u);
    // The application logs in again: through the refresh token, without a
    // browser step (the desktop runtime has none), and writes.
    m_pclCnx->SetClientID(L"id-1");
    m_pclCnx->SetClientSecret(L"s&c=r+t");
    m_pclCnx->stGetToken(eSERVICE_CONTACT).m_sRefreshToken = L"RT-9";
    _CXErrorModule60 e2;
    EXPECT_TRUE(m_pclCnx->GglConnecte(&m_vm, &e2, 2)) << e2.nGetUserErrorCode();
    ASSERT_EQ(m_flux.formes.size(), 1u);
    EXPECT_EQ(m_flux.formes[0]["grant_type"], "refresh_token");
    Ecrit(pcl, e2);
    EXPECT_FALSE(e2.bEstErreur()) << e2.nGetUserErrorCode();
    ASSERT_EQ(m_flux.requetes.size(), 2u);
    EXPECT_EQ(m_flux.requetes[1].sMethode, "PUT");
    pcl->vRelease();
}

TEST(MisesAJourPhoto, MultipartBodyReadByPython) {
    const std::string sEntree = "<entry xmlns='http://www.w3.org/2005/Atom'><title>p\xC3\xA9</title></entry>";
    const std::string sPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\x01\xff", 3);
    for (const std::string& sImage : {sPng, sPng + "--" + std::string(UpdateOps::kszFRONTIERE) + "\r\n" + sPng}) {
        CKLBIN clImage(reinterpret_cast<const unsigned char*>(sImage.data()), static_cast<int>(sImage.size()));
        std::string sFrontiere;
        const std::string sCorps = UpdateOps::sCorpsMultipart(sEntree, "image/png", clImage, sFrontiere);
        const bool bDefaut = sImage == sPng;
        EXPECT_EQ(sFrontiere == UpdateOps::kszFRONTIERE, bDefaut);
        EXPECT_EQ(sCorps.rfind("--" + sFrontiere + "\r\n", 0), 0u);
        EXPECT_EQ(sCorps.substr(sCorps.size() - sFrontiere.size() - 8), "\r\n--" + sFrontiere + "--\r\n");
        std::string sSortie;
        ASSERT_TRUE(bPeerPythonEntree(
            "import sys,email,email.policy\n"
            "b=sys.stdin.buffer.read()\n"
            "m=email.message_from_bytes(b'Content-Type: multipart/related; boundary=\"" + sFrontiere +
                "\"\\r\\n\\r\\n'+b,policy=email.policy.compat32)\n"
            "for p in m.get_payload(): print(p.get_content_type(), p.get_payload(decode=True).hex())",
            sCorps, sSortie));
        // The entry part ends with the line end before its delimiter's own.
        EXPECT_EQ(sSortie, "application/atom+xml " + sHex(sEntree + "\r\n") + "\nimage/png " + sHex(sImage) + "\n");
    }
}

}  // namespace
