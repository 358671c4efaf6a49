// The module object's backend-service functions against the stand-in
// machine's emulated library "KVGPU_BAAS", under a call record: the OAuth
// connection hands the backend the parameters' identifier and its two
// values (the connection value and a user object) come back through the
// call's holder of several values; the login connection and the token; the
// user information of the mode; what is reported through the module
// object's error. (The stand-in library logs the user in without filling
// the object: the logged-in user is read from the stand-in.)
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "base/vmlink/LangageExterne.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/objects/KLUtilisateur.h"
#include "groupware/store/BaaSAppelKL.h"
#include "host/services/HostVM.h"
#include "groupware/testing/MachineEssaiGPU.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "host/vm/BibliothequeBaaS.h"
#include "host/vm/BibliothequeGPU.h"
#include "host/vm/VMExterne.h"

namespace {

class FonctionsServiceGPU : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        ASSERT_TRUE(bMachineEssaiGPU());
        m_dwOptionsAvant = CInformationDLL::ms_dwOptions;
        CInformationDLL::ms_dwOptions = 0x1000;
        m_sRep = sRepertoireEssaiGPU("kvgpufonctionsbaas");
        ASSERT_FALSE(m_sRep.empty());
        kvhost::RAZBibliothequeBaaS();
        kvhost::FermeBibliothequesKLE();
        kvhost::OuvreBibliothequeKLE(L"KVGPU_BAAS");
        kvhost::ReglagesBaaS().sFichier = m_sRep + "/BAAS.magasin";
        // "paul" (password "Sésame", numeric information 4 true, text 1),
        // who logs in by the provider whose identifier is 5.
        kvhost::CMagasinGPU m;
        m.bMotsDePasseCryptes = true;
        m.utilisateurs.push_back({1, L"paul", true, false, kvhost::sHacheMotPasseGPU(L"Sésame", "0123456789abcdef"),
                                  {}, {}, {}});
        m.utilisateurs.back().infos[4] = {true, L"1"};
        m.utilisateurs.back().infos[1] = {false, L"Paul Martin"};
        m.auths.push_back({static_cast<int>(kIDENTIFIANT), L"paul", L""});
        ASSERT_TRUE(kvhost::bEcritMagasinGPU(kvhost::ReglagesBaaS().sFichier, m));
        const STGPUBaaS st{0, L"s1", L"s2", nullptr, L"s4", 1, 6, 7, 0};
        CBaaSAppelKL::ms_bInitLE = false;
        CBaaSAppelKL::s_Init(st);
        m_appel.piVM = &m_vm;
        m_appel.nSlotResultat = 41;
        m_compo.ChangeContexteAppel(&m_appel);
    }
    void TearDown() override {
        m_compo.ChangeContexteAppel(nullptr);
        CBaaSAppelKL::ms_bInitLE = false;
        CBaaSAppelKL::ms_czCache = CXYString<wchar_t>();
        kvhost::RAZBibliothequeBaaS();
        kvhost::FermeBibliothequesKLE();
        std::remove(kvhost::ReglagesBaaS().sFichier.c_str());
        ::rmdir(m_sRep.c_str());
        kvhost::VideJournalKLE();
        CInformationDLL::ms_dwOptions = m_dwOptionsAvant;
        CFixtureServicesHote::TearDown();
    }
    // The two values the call left in its holder: the binary string's
    // bytes and whether a user object came with them.
    void DeuxValeurs(std::string& sOctets, bool& bUtilisateur) {
        kvhost::CHostResultat r;
        ASSERT_TRUE(m_vm.bPrendResultat(m_appel.nSlotResultat, r));
        ASSERT_EQ(r.nCode, kvhost::CHostResultat::kCODE_MULTIPLE);
        ASSERT_EQ(r.valeurs.size(), 2u);
        sOctets = r.valeurs[0].sOctets;
        bUtilisateur = false;
        if (auto* pi = static_cast<IObjetComposante*>(r.valeurs[1].pObjet)) {
            bUtilisateur = static_cast<CKLUtilisateur*>(pi->vpGetObjetC()) != nullptr;
            pi->vRelease();
        }
    }

    static constexpr int64_t kIDENTIFIANT = 5;
    kvhost::CHostVM m_vm{"vm"};
    CCompoGPU m_compo;
    STKLAppel m_appel{};
    std::string m_sRep;
    uint32_t m_dwOptionsAvant = 0;
};

TEST_F(FonctionsServiceGPU, OAuthConnectionHandsTheIdentifierAndGivesTwoValues) {
    CKLOAuthParametres* o = CKLOAuthParametres::s_pclCreeObjet(nullptr, nullptr);
    o->m_sClientID = L"client-7";
    o->m_nType = 2;
    o->m_nIdentifiant = kIDENTIFIANT;
    const CKLBIN demande = m_compo.gpwAuthLogin(o);
    ASSERT_GT(demande.nGetSize(), 0);
    EXPECT_NE(m_compo.gpwConnecteDistant(o, demande), nullptr);
    std::string sOctets;
    bool bUtilisateur = false;
    DeuxValeurs(sOctets, bUtilisateur);
    EXPECT_FALSE(sOctets.empty());
    EXPECT_TRUE(bUtilisateur);
    EXPECT_EQ(kvhost::sConnecteBaaS(), L"paul");
    EXPECT_FALSE(m_compo.pclGetError()->bEstErreur());
    m_compo.gpwDeconnecteUtilisateur();
    EXPECT_EQ(kvhost::sConnecteBaaS(), L"");
    // Another identifier names no provider: refused, reported in the module
    // object's error, the empty user still handed back.
    o->m_nIdentifiant = 6;
    EXPECT_NE(m_compo.gpwConnecteDistant(o, demande), nullptr);
    DeuxValeurs(sOctets, bUtilisateur);
    EXPECT_TRUE(sOctets.empty());
    EXPECT_TRUE(bUtilisateur);
    EXPECT_EQ(kvhost::sConnecteBaaS(), L"");
    EXPECT_EQ(m_compo.pclGetError()->nGetUserErrorCode(), static_cast<unsigned>(kvhost::nBAAS_FOURNISSEUR));
    o->vRelease();
}

TEST_F(FonctionsServiceGPU, LoginConnectionTokenAndInformation) {
    EXPECT_NE(m_compo.gpwConnecteDistant(L"paul", L"Sésame"), nullptr);
    std::string sJeton;
    bool bUtilisateur = false;
    DeuxValeurs(sJeton, bUtilisateur);
    EXPECT_TRUE(bUtilisateur);
    EXPECT_EQ(kvhost::sConnecteBaaS(), L"paul");
    ASSERT_FALSE(sJeton.empty());
    m_compo.gpwDeconnecteUtilisateur();
    // The token logs in again; the user comes back as an object.
    CKLUtilisateur* p = m_compo.gpwConnecteDistant(
        CKLBIN(reinterpret_cast<const unsigned char*>(sJeton.data()), static_cast<int>(sJeton.size())));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(kvhost::sConnecteBaaS(), L"paul");
    p->vRelease();
    // The information of the mode: kind 4 an integer, the others texts.
    const CAny n = m_compo.gpwRecupInfoUtilisateur(4);
    EXPECT_EQ(n.nGetTypeCode(), ANYTYPE_KLI4);
    const CAny s = m_compo.gpwRecupInfoUtilisateur(1);
    const wchar_t* psz = nullptr;
    s.nGetPCWSTR(&psz);
    EXPECT_EQ(std::wstring(psz ? psz : L""), L"Paul Martin");
    EXPECT_EQ(std::wstring(m_compo.gpwRecupInfoFichier(0).pszGet()), L"");
    // A wrong password: no user, the reason in the module object's error.
    m_compo.gpwDeconnecteUtilisateur();
    EXPECT_NE(m_compo.gpwConnecteDistant(L"paul", L"x"), nullptr);
    DeuxValeurs(sJeton, bUtilisateur);
    EXPECT_TRUE(sJeton.empty());
    EXPECT_EQ(kvhost::sConnecteBaaS(), L"");
    EXPECT_EQ(m_compo.pclGetError()->nGetUserErrorCode(), static_cast<unsigned>(kvhost::nBAAS_MOTPASSE));
}

}  // namespace
