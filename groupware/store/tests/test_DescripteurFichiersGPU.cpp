// The compatible store's files and links described to the engine stand-in
// through the shop's description objects: the files it then creates, the
// unique composite keys (current and older structure), the defaults, both
// naming sets, the recorded AS/400 extended information, and the refusals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQUtil.h"
#include "base/errors/XError.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/store/DescripteurFichiersGPU.h"
#include "groupware/testing/DescriptionsEssaiGPU.h"
#include "groupware/testing/MachineEssaiGPU.h"
#include "host/db/ContexteDB.h"
#include "host/db/DescriptionFichierDB.h"
#include "host/db/LiaisonDB.h"
#include "host/services/HostBoutique.h"
#include "host/tests/partage/FixtureServicesHote.h"

namespace {

using kvhost::EFormeService;

class DescripteurFichiersGPU : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        AjouteDescriptionsEssaiGPU();
        m_sRep = sRepertoireEssaiGPU("kvgpufic");
        ASSERT_FALSE(m_sRep.empty());
    }
    void TearDown() override {
        SupprimeDescriptionsEssaiGPU();
        std::system(("rm -rf '" + m_sRep + "'").c_str());
        CFixtureServicesHote::TearDown();
    }
    // Describes on the context, then creates every file in the folder.
    bool bDecritEtCree(CDescripteurFichiersGPU& d, kvdb::CContexteDB& ctx) {
        if (!d.__bDecritAnalyse(&ctx)) return false;
        const std::wstring wRep(m_sRep.begin(), m_sRep.end());
        for (int e = 0; e < GPU_NB_FICHIER; ++e) {
            const wchar_t* psz = GPU_stFichier(static_cast<eFichierGPU>(e)).pszNom(d.m_bUS);
            if (!ctx.vbHSetRepertoire(psz, wRep.c_str()) || !ctx.vbHCreationSiInexistant(psz, L"")) return false;
        }
        return true;
    }
    // Adds a record of texts to a file whose first items are texts.
    static bool bAjoute(kvdb::CContexteDB& ctx, const wchar_t* pszFichier, std::vector<std::wstring> vs) {
        if (!ctx.vbHRAZ(pszFichier)) return false;
        std::vector<kvdb::SValeur>* pt = ctx.ptabBuffer(pszFichier);
        for (size_t i = 0; i < vs.size(); ++i) (*pt)[i] = kvdb::SValeur::Texte(kvdb::EGenre::TexteW, vs[i]);
        return ctx.vbHAjoute(pszFichier, 128);
    }
    std::string m_sRep;
};

TEST_F(DescripteurFichiersGPU, FilesLinksAndKeysInTheFrenchSet) {
    CXError e(&gstMyModuleInfo2);
    CDescripteurFichiersGPU d(kvhost::Boutique(), &e);
    kvdb::CContexteDB ctx(nullptr);
    ASSERT_TRUE(bDecritEtCree(d, ctx)) << (e.pszGetUserMessage() ? "" : "");
    for (const char* psz : {"gpwutilisateur", "gpwutilisateurconfiguration", "gpwconfiguration",
                            "gpwconfigurationelement", "gpwelement", "gpwhistoriqueconnexion"})
        EXPECT_EQ(::access((m_sRep + "/" + psz + ".fic").c_str(), F_OK), 0) << psz;
    EXPECT_EQ(ctx.tabReglagesFichier(L"GPWELEMENT"), (std::vector<int>{1, 31, 31, 31}));
    EXPECT_TRUE(ctx.tabInfosEtendues().empty());  // no AS/400 provider

    // The four links, their six settings in the order given (first, third, second ...).
    ASSERT_EQ(ctx.tabLiaisons().size(), 4u);
    const auto& l0 = ctx.tabLiaisons()[0];
    EXPECT_EQ(l0.sNom, L"UTILISATEUR_UTILISATEURCONFIGURATION");
    EXPECT_EQ(l0.sSource, L"GPWUTILISATEUR");
    EXPECT_EQ(l0.sLie, L"GPWUTILISATEURCONFIGURATION");
    EXPECT_EQ(l0.tabReglages, (std::vector<int>{0, -1, 0, 1, 2022, 2022}));
    EXPECT_EQ(ctx.tabLiaisons()[3].sSource, L"GPWELEMENT");
    EXPECT_EQ(ctx.tabLiaisons()[3].tabReglages, (std::vector<int>{0, -1, 1, 1, 2022, 2022}));

    // Defaults: a cleared users record asks for its password and is no supervisor.
    ASSERT_TRUE(ctx.vbHRAZ(L"GPWUTILISATEUR"));
    const std::vector<kvdb::SValeur>& u = *ctx.ptabBuffer(L"GPWUTILISATEUR");
    ASSERT_EQ(u.size(), 6u);
    EXPECT_EQ(u[4].nEntier, 0);
    EXPECT_EQ(u[5].nEntier, 1);

    // User configurations (Configuration, Login, Application): one
    // configuration per login and application, several per login.
    const wchar_t* UC = L"GPWUTILISATEURCONFIGURATION";
    EXPECT_TRUE(bAjoute(ctx, UC, {L"C1", L"paul", L"APP"}));
    EXPECT_FALSE(bAjoute(ctx, UC, {L"C2", L"paul", L"APP"}));
    EXPECT_TRUE(bAjoute(ctx, UC, {L"C1", L"paul", L"APP2"}));
    // Configuration elements: one state per configuration and element.
    const wchar_t* CE = L"GPWCONFIGURATIONELEMENT";
    EXPECT_TRUE(bAjoute(ctx, CE, {L"C1", L"FEN.BTN"}));
    EXPECT_FALSE(bAjoute(ctx, CE, {L"C1", L"FEN.BTN"}));
    EXPECT_TRUE(bAjoute(ctx, CE, {L"C1", L"FEN.BTN2"}));
}

TEST_F(DescripteurFichiersGPU, OlderStructureKeepsOneConfigurationPerLogin) {
    CXError e(&gstMyModuleInfo2);
    CDescripteurFichiersGPU d(kvhost::Boutique(), &e);
    d.m_bAncienneStructure = true;
    kvdb::CContexteDB ctx(nullptr);
    ASSERT_TRUE(bDecritEtCree(d, ctx));
    const wchar_t* UC = L"GPWUTILISATEURCONFIGURATION";
    EXPECT_TRUE(bAjoute(ctx, UC, {L"C1", L"paul", L"APP"}));
    EXPECT_FALSE(bAjoute(ctx, UC, {L"C1", L"paul", L"APP2"}));
}

TEST_F(DescripteurFichiersGPU, EnglishSetWithTheAS400Information) {
    struct {
        const wchar_t* pszBase;
        const wchar_t* pszMain;
    } tab[] = {{L"LIB", L"MAIN=LIB/GPWUTILISATEUR\r\nPFSYSNAME=LIB/GPWUTILISA\r\n"},
               {L"", L"MAIN=GPWUTILISATEUR\r\nPFSYSNAME=GPWUTILISA\r\n"}};
    for (const auto& t : tab) {
        CXError e(&gstMyModuleInfo2);
        CDescripteurFichiersGPU d(kvhost::Boutique(), &e);
        d.m_bUS = true;
        d.m_bAS400 = true;
        d.m_sBase = t.pszBase;
        kvdb::CContexteDB ctx(nullptr);
        ASSERT_TRUE(d.__bDecritAnalyse(&ctx));
        INQDataSourceDescription* pi = ctx.vpiGetDescriptionFichier(L"GPWUSER");
        ASSERT_NE(pi, nullptr);
        std::vector<std::wstring> vs;
        for (int i = 0; i < pi->vnGetNbRubrique(); ++i) vs.push_back(pi->vpszGetNomRubrique(i));
        pi->vRelease();
        EXPECT_EQ(vs, (std::vector<std::wstring>{L"Login", L"Name", L"FirstName", L"Password", L"Supervisor",
                                                 L"PasswordToEnter"}));
        EXPECT_EQ(ctx.vpiGetDescriptionFichier(L"GPWUTILISATEUR"), nullptr);  // not under the other set
        EXPECT_EQ(ctx.tabLiaisons()[0].sNom, L"USER_USERCONFIGURATION");

        // Every file and every item carries its text (the file's, then its items').
        const auto& v = ctx.tabInfosEtendues();
        size_t nAttendu = 0;
        for (int f = 0; f < GPU_NB_FICHIER; ++f) nAttendu += 1 + GPU_stFichier(static_cast<eFichierGPU>(f)).nRubriques;
        ASSERT_EQ(v.size(), nAttendu);
        EXPECT_EQ(v[0].sFichier, L"GPWUSER");
        EXPECT_EQ(v[0].sRubrique, L"");
        EXPECT_EQ(v[0].sTexte, std::wstring(L"<EASYCOM>\r\n") + t.pszMain + L"</EASYCOM>");
        EXPECT_EQ(v[1].sRubrique, L"Login");
        EXPECT_EQ(v[1].sTexte, L"<EASYCOM>\r\nSYSNAME=LOGIN\r\nNATIVETYPE=0\r\nLF=GPWLOGIN07\r\n</EASYCOM>");
        EXPECT_EQ(v[7].sFichier, L"GPWUSERCONFIGURATION");
        EXPECT_EQ(v[7].sRubrique, L"");
    }
}

TEST_F(DescripteurFichiersGPU, Refusals) {
    // Not in use: nothing described, success.
    {
        CXError e(&gstMyModuleInfo2);
        CDescripteurFichiersGPU d(kvhost::Boutique(), &e);
        d.m_bEnUsage = false;
        kvdb::CContexteDB ctx(nullptr);
        EXPECT_TRUE(d.__bDecritAnalyse(&ctx));
        EXPECT_EQ(ctx.vpiGetDescriptionFichier(L"GPWUTILISATEUR"), nullptr);
    }
    // Links over files the context does not know: the engine's error is copied.
    {
        CXError e(&gstMyModuleInfo2);
        CDescripteurFichiersGPU d(kvhost::Boutique(), &e);
        kvdb::CContexteDB ctx(nullptr);
        EXPECT_FALSE(d.__bDecritLiaison(&ctx));
        EXPECT_EQ(e.nGetUserErrorCode(), 70003u);
        EXPECT_TRUE(ctx.tabLiaisons().empty());
    }
    // No link description in the shop: the files go, the analysis fails.
    {
        kvhost::RetireService(EFormeService::Interface, 77, 7);
        CXError e(&gstMyModuleInfo2);
        CDescripteurFichiersGPU d(kvhost::Boutique(), &e);
        kvdb::CContexteDB ctx(nullptr);
        EXPECT_FALSE(d.__bDecritAnalyse(&ctx));
        EXPECT_TRUE(e.bEstErreur());
        INQDataSourceDescription* pi = ctx.vpiGetDescriptionFichier(L"GPWHISTORIQUECONNEXION");
        ASSERT_NE(pi, nullptr);
        pi->vRelease();
        kvhost::RetireService(EFormeService::Interface, 77, 7, false);
    }
}

}  // namespace
