// The map functions without a map control (neutral answers, the temporary
// marker), the country masks over a country service and the mask library's
// procedures registered on the stand-in machine, formatting with a mask
// object, resource messages, built messages and the asynchronous question
// with many parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IGeoPosition.h"
#include "base/abi/IInfoPays.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "gui/application/DescriptionQuestionExec.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/listes/ChampCombo.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/fonctions/tests/BoitesEssai.h"
#include "gui/saisie/MosaMasqueDeSaisie.h"
#include "gui/style/MosaMarqueur.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostGeoPosition.h"
#include "host/services/HostInfoPays.h"

namespace test_cartes_masques {

using kvboitesessai::CBoitesEssai;
using kvhost::CHostParametre;
using Params = std::vector<CHostParametre>;

// A string's text, "<null>" for the null (empty) string.
std::wstring sDe(const CXYString<wchar_t>& s) { return s.pGetData() ? s.pszGet() : L"<null>"; }

class CartesMasques : public CBoitesEssai {
protected:
    void SetUp() override {
        CBoitesEssai::SetUp();
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        m_piTypeAvant = CMosaMasqueDeSaisie::ms_piType;
        CMosaMasqueDeSaisie::ms_piType = reinterpret_cast<ITypeDescription*>(&m_nType);
        kvhost::AjouteTypeGlobal(CMosaMasqueDeSaisie::TYPE_CLASSE, CMosaMasqueDeSaisie::ms_piType);
        m_nMarqueurs = CMosaMarqueur::s_nGetVivants();
        m_nReleases = kvhost::InfoPaysHote().nGetReleases();
        m_nDonnes = kvhost::InfoPaysHote().nGetDonnes();
    }
    void TearDown() override {
        EXPECT_EQ(CMosaMarqueur::s_nGetVivants(), m_nMarqueurs);
        if (m_piSortie) m_piSortie->nRelease();
        kvhost::RetireTypeGlobal(CMosaMasqueDeSaisie::TYPE_CLASSE);
        CMosaMasqueDeSaisie::ms_piType = m_piTypeAvant;
        kvhost::RetireService(kvhost::EFormeService::Interface, 8, 8, false);
        // Each country service given was given back.
        EXPECT_EQ(kvhost::InfoPaysHote().nGetReleases() - m_nReleases,
                  kvhost::InfoPaysHote().nGetDonnes() - m_nDonnes);
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CBoitesEssai::TearDown();
    }
    // The mask library: each procedure records what it was given and fills
    // the object bound to its return value.
    void EnregistreBibliotheque() {
        for (const wchar_t* psz : {kvhost::kPROC_MASQUE_TELEPHONE, kvhost::kPROC_MASQUE_CODE_POSTAL}) {
            const std::wstring sNom = psz;
            m_vm.EnregistreProcedure(sNom, [this, sNom](const Params& t, CAny* pResultat) {
                m_tabAppels.push_back({sNom, t});
                IObjetBase* piObjet = nullptr;
                if (pResultat && pResultat->nGetTypeCode() == ANYTYPE_KLMOSA) pResultat->nFillBuffer(&piObjet);
                IObjetComposante* pi = piObjet ? piObjet->vpiGetIObjetComposante() : nullptr;
                m_pclRempli = pi ? static_cast<CMosaMasqueDeSaisie*>(pi->vpGetObjetC()) : nullptr;
                if (pi) pi->vRelease();
                if (m_pclRempli && m_piSortie) m_pclRempli->SetformateEnSortie(nullptr, nullptr, m_piSortie);
                return 1;
            });
        }
    }
    struct SAppel {
        std::wstring sProcedure;
        Params t;
    };
    int m_nReleases = 0, m_nDonnes = 0;
    std::vector<SAppel> m_tabAppels;
    CMosaMasqueDeSaisie* m_pclRempli = nullptr;
    IAppelMethode* m_piSortie = nullptr;  // set by the library on the masks it fills
    ILibShop* m_piShopAvant = nullptr;
    ITypeDescription* m_piTypeAvant = nullptr;
    int m_nType = 0;
    int m_nMarqueurs = 0;
};

// Every map function answers its neutral value; the two-coordinate and
// position forms of CarteAjouteMarqueur make their marker and let it go.
TEST_F(CartesMasques, MapFunctionsAnswerNeutralValues) {
    void* pTypeAvant = IGeoPosition::ms_piType;
    IGeoPosition::ms_piType = kvhost::TypeGeoPosition();
    const int nPositions = kvhost::CHostGeoPosition::s_nVivants();
    EXPECT_EQ(m_clModule.CarteAjouteMarqueur(nullptr, 48.85, 2.35), 0);
    EXPECT_EQ(CMosaMarqueur::s_nGetVivants(), m_nMarqueurs);
    EXPECT_EQ(kvhost::CHostGeoPosition::s_nVivants(), nPositions);
    auto* piPosition = static_cast<IObjetBase*>(m_vm.piCreeObjet(kvhost::TypeGeoPosition(), nullptr));
    ASSERT_NE(piPosition, nullptr);
    piPosition->vpiGetIGeoPosition()->vSetLatitude(45.76);
    EXPECT_EQ(m_clModule.CarteAjouteMarqueur(nullptr, static_cast<void*>(piPosition->vpiGetIGeoPosition())), 0);
    EXPECT_EQ(m_clModule.CarteAjouteMarqueur(nullptr, static_cast<void*>(nullptr)), 0);
    piPosition->vRelease();
    EXPECT_EQ(CMosaMarqueur::s_nGetVivants(), m_nMarqueurs);
    EXPECT_EQ(kvhost::CHostGeoPosition::s_nVivants(), nPositions);
    IGeoPosition::ms_piType = pTypeAvant;

    CMosaMarqueur* pclMarqueur = CMosaMarqueur::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(m_clModule.CarteAjouteMarqueur(nullptr, pclMarqueur->pGetIObjetComposante()), 0);
    EXPECT_EQ(m_clModule.CarteModifieMarqueur(nullptr, pclMarqueur->pGetIObjetComposante()), 0);
    pclMarqueur->vRelease();
    EXPECT_EQ(m_clModule.CarteAffichePosition(nullptr, nullptr), 0);
    EXPECT_EQ(m_clModule.CarteRecuperePosition(), nullptr);
    EXPECT_EQ(m_clModule.CarteRecuperePosition(nullptr), nullptr);
    EXPECT_EQ(m_clModule.CarteInfoXY(nullptr, 10, 20), nullptr);
    EXPECT_EQ(sDe(m_clModule.CarteInfoPosition(nullptr, nullptr)), L"<null>");
    EXPECT_EQ(m_clModule.CarteSupprimeMarqueur(), 0);
    EXPECT_EQ(m_clModule.CarteSupprimeMarqueur(nullptr), 0);
    EXPECT_EQ(m_clModule.CarteSupprimeMarqueur(nullptr, nullptr), 0);
    EXPECT_EQ(m_clModule.CarteSuitDeplacement(nullptr, 1, L"Suivi"), 0);
    EXPECT_EQ(sDe(m_clModule.CarteAjouteItineraire(nullptr, STTabAny{nullptr, 0}, 4, 16746375, 60, 8)), L"<null>");
    EXPECT_EQ(m_clModule.CarteSupprimeItineraire(nullptr, CXYString<wchar_t>(L"r")), 0);
    // The picture's procedure is never called.
    int nAppels = 0;
    m_vm.EnregistreProcedure(L"Image", [&](const Params&, CAny*) { return ++nAppels; });
    IAppelMethode* pi = m_vm.piTrouveProcedure(L"Image", nullptr, nullptr);
    m_clModule.CarteRecupereImage(nullptr, pi);
    EXPECT_EQ(nAppels, 0);
    pi->nRelease();
    EXPECT_EQ(nErreurModule(true), 0u);
}

// The country converted first, then the format checked (phone 0 to 2,
// postcode 0 or 1, else 10042), then the library's procedure given the ISO
// code and the format (a flag for postcodes); the caller gets the object it
// filled. An unknown country raises 10799; a country object the service
// does not recognise gives no mask and no error.
TEST_F(CartesMasques, CountryMasks) {
    m_vm.EnregistreProcedure(L"Sortie", [](const Params&, CAny*) { return 1; });
    m_piSortie = m_vm.piTrouveProcedure(L"Sortie", nullptr, nullptr);
    EnregistreBibliotheque();
    struct SCas {
        const char* pszNom;
        bool bTelephone;
        const wchar_t* pszPays;  // null: a country object
        int nFormat;
        unsigned nErreur;
        const wchar_t* pszIso;   // given to the procedure; null: no call
    };
    const SCas aCas[] = {
        {"phone, format 2", true, L"France", 2, 0, L"FR"},
        {"phone, format 0", true, L"FR", 0, 0, L"FR"},
        {"phone, format 3", true, L"France", 3, 10042, nullptr},
        {"phone, format -1", true, L"France", -1, 10042, nullptr},
        {"phone, unknown country", true, L"Atlantide", 1, 10799, nullptr},
        {"phone, unknown country before the format", true, L"Atlantide", 3, 10799, nullptr},
        {"phone, country object", true, nullptr, 1, 0, nullptr},
        {"postcode, format 1", false, L"belgium", 1, 0, L"BE"},
        {"postcode, three-letter code", false, L"DEU", 0, 0, L"DE"},
        {"postcode, format 0", false, L"France", 0, 0, L"FR"},
        {"postcode, format 2", false, L"France", 2, 10042, nullptr},
        {"postcode, country object", false, nullptr, 0, 0, nullptr},
    };
    CMosaMarqueur* pclPays = CMosaMarqueur::s_pclCreeObjet(nullptr, nullptr);  // any object stands for a country
    for (const SCas& c : aCas) {
        SCOPED_TRACE(c.pszNom);
        m_tabAppels.clear();
        m_pclRempli = nullptr;
        IObjetComposante* pi =
            c.bTelephone ? (c.pszPays ? m_clModule.MasqueNumeroDeTelephone(c.pszPays, c.nFormat)
                                      : m_clModule.MasqueNumeroDeTelephone(pclPays->pGetIObjetComposante(), c.nFormat))
                         : (c.pszPays ? m_clModule.MasqueCodePostal(c.pszPays, c.nFormat)
                                      : m_clModule.MasqueCodePostal(pclPays->pGetIObjetComposante(), c.nFormat));
        EXPECT_EQ(nErreurModule(true), c.nErreur);
        if (!c.pszIso) {
            EXPECT_EQ(pi, nullptr);
            EXPECT_TRUE(m_tabAppels.empty());
            continue;
        }
        ASSERT_NE(pi, nullptr);
        ASSERT_EQ(m_tabAppels.size(), 1u);
        const SAppel& a = m_tabAppels[0];
        EXPECT_EQ(a.sProcedure, c.bTelephone ? kvhost::kPROC_MASQUE_TELEPHONE : kvhost::kPROC_MASQUE_CODE_POSTAL);
        ASSERT_EQ(a.t.size(), 2u);
        EXPECT_EQ(a.t[0].eGenre, CHostParametre::CHAINE);
        EXPECT_EQ(a.t[0].sTexte, c.pszIso);
        if (c.bTelephone) {
            EXPECT_EQ(a.t[1].eGenre, CHostParametre::ENTIER);
            EXPECT_EQ(a.t[1].nEntier, c.nFormat);
        } else {
            EXPECT_EQ(a.t[1].eGenre, CHostParametre::ANY);
            EXPECT_EQ(a.t[1].nEntier & 0xFF, ANYTYPE_KLBOOL);
        }
        // The object handed back is the one the procedure filled.
        auto* pclMasque = static_cast<CMosaMasqueDeSaisie*>(pi->vpGetObjetC());
        EXPECT_EQ(pclMasque, m_pclRempli);
        EXPECT_EQ(pclMasque->piGetformateEnSortie(), m_piSortie);
        EXPECT_EQ(pclMasque->nGetRefCount(), 1);
        pi->vRelease();
    }

    // A service that recognises the country object: its code goes to the
    // procedure. The shop's own service is put back afterwards.
    struct CPaysObjet final : IInfoPays {
        const wchar_t* pszPaysVersCodeIso(const wchar_t*) override { return nullptr; }
        const wchar_t* pszObjetPaysVersCodeIso(IObjetComposante* pi) override { return pi ? L"DE" : nullptr; }
        void Release() override { ++nRelease; }
        int nRelease = 0;
    } clPaysObjet;
    kvhost::AjouteService(kvhost::EFormeService::Interface, 8, 8, L"InfoPays", 1,
                          [&]() -> void* { return static_cast<IInfoPays*>(&clPaysObjet); });
    m_tabAppels.clear();
    IObjetComposante* pi = m_clModule.MasqueCodePostal(pclPays->pGetIObjetComposante(), 1);
    EXPECT_EQ(nErreurModule(true), 0u);
    ASSERT_EQ(m_tabAppels.size(), 1u);
    EXPECT_EQ(m_tabAppels[0].t.at(0).sTexte, L"DE");
    EXPECT_EQ(clPaysObjet.nRelease, 1);
    if (pi) pi->vRelease();
    kvhost::AjouteService(kvhost::EFormeService::Interface, 8, 8, L"InfoPays", 1, [] {
        kvhost::InfoPaysHote().Compte();
        return static_cast<void*>(static_cast<IInfoPays*>(&kvhost::InfoPaysHote()));
    });
    pclPays->vRelease();
}

// Without the country service, or without the library's procedure, no
// mask and no module error of its own.
TEST_F(CartesMasques, CountryMaskWithoutServiceOrProcedure) {
    kvhost::RetireService(kvhost::EFormeService::Interface, 8, 8);
    EXPECT_EQ(m_clModule.MasqueNumeroDeTelephone(L"France", 1), nullptr);
    // The module's error object is left at level 3 with no error of its own.
    EXPECT_EQ(m_clModule.pclGetError()->eGetErrorLevel(), ERRORLEVEL_FATALE);
    EXPECT_EQ(m_clModule.pclGetError()->nGetUserErrorCode(), 0u);
    EXPECT_TRUE(m_tabAppels.empty());
    m_clModule.RAZError();
    kvhost::RetireService(kvhost::EFormeService::Interface, 8, 8, false);
    EXPECT_EQ(m_clModule.MasqueCodePostal(L"France", 1), nullptr);
    EXPECT_EQ(nErreurModule(true), 0u);
}

// A mask object formats a value through its exit procedures; any other
// object, or none, gives a null string without error.
TEST_F(CartesMasques, FormattingWithAMaskObject) {
    CMosaMasqueDeSaisie* pclMasque = CMosaMasqueDeSaisie::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(sDe(m_clModule.MasqueFormate(pclMasque->pGetIObjetComposante(), L"0612")), L"0612");
    m_vm.EnregistreProcedure(L"Valide", [](const Params& t, CAny* p) {
        if (p) SetCAnyBooleen(p, t.at(0).sTexte != L"x");
        return 1;
    });
    m_vm.EnregistreProcedure(L"Formate", [](const Params& t, CAny*) {
        CXYString<wchar_t> s;
        t.at(0).pReference->__nFillString(s, nullptr);
        t.at(0).pReference->SetPSTRX((std::wstring(L"<") + s.pszGet() + L">").c_str());
        t.at(0).MarqueAffecte();
        return 1;
    });
    IAppelMethode* piValide = m_vm.piTrouveProcedure(L"Valide", nullptr, nullptr);
    IAppelMethode* piFormate = m_vm.piTrouveProcedure(L"Formate", nullptr, nullptr);
    pclMasque->SetvalideEnSortie(nullptr, nullptr, piValide);
    pclMasque->SetformateEnSortie(nullptr, nullptr, piFormate);
    piValide->nRelease();
    piFormate->nRelease();
    EXPECT_EQ(sDe(m_clModule.MasqueFormate(pclMasque->pGetIObjetComposante(), L"0612")), L"<0612>");
    EXPECT_EQ(sDe(m_clModule.MasqueFormate(pclMasque->pGetIObjetComposante(), L"x")), L"<null>");
    CMosaMarqueur* pclAutre = CMosaMarqueur::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(sDe(m_clModule.MasqueFormate(pclAutre->pGetIObjetComposante(), L"0612")), L"<null>");
    EXPECT_EQ(sDe(m_clModule.MasqueFormate(nullptr, L"0612")), L"<null>");
    EXPECT_EQ(nErreurModule(true), 0u);
    pclAutre->vRelease();
    pclMasque->vRelease();
}

// A module message in the current language; 10042 and an empty text for a
// number the module has none for.
TEST_F(CartesMasques, ResourceMessages) {
    EXPECT_NE(sDe(m_clModule.MessageRessourceObj(10042)).find(L"%d"), std::wstring::npos);
    EXPECT_EQ(nErreurModule(true), 0u);
    for (int n : {999999, -1, 0}) {
        EXPECT_EQ(m_clModule.MessageRessourceObj(n).nGetLength(), 0) << n;
        EXPECT_EQ(nErreurModule(true), 10042u) << n;
    }
}

// InfoConstruit / ErreurConstruit: the machine builds the text from the
// format and the parameters from the second on; an empty text when it
// builds none.
TEST_F(CartesMasques, BuiltMessages) {
    Parametres({L"Bonjour %1, %2", L"Marie", L"Paul"});
    m_clModule.InfoConstruit(L"Bonjour %1, %2");
    Parametres({L"Erreur %1", L"7"});
    m_clModule.ErreurConstruit(L"Erreur %1");
    m_vm.EnregistreFonction(8, 81, [](const std::vector<std::wstring>&, CAny*) { return 0; });
    Parametres({L"%1", L"a"});
    m_clModule.InfoConstruit(L"%1");
    const std::vector<kvboitesessai::STBoiteVue> tab = Boites();
    ASSERT_EQ(tab.size(), 3u);
    EXPECT_EQ(tab[0].sTexte, L"Bonjour Marie, Paul");
    EXPECT_EQ(tab[0].nType, 0x40u);
    EXPECT_EQ(tab[1].sTexte, L"Erreur 7");
    EXPECT_EQ(tab[1].nType, 0x10u);
    EXPECT_EQ(tab[2].sTexte, L"");
}

// DialogueAsynchrone with 200 parameters after the description and the
// procedure: the question's text and each caption are built over all 200
// (the string building sees the text and 200 values); the test player
// answers the question and the procedure gets the answer.
TEST_F(CartesMasques, AsynchronousQuestionWithTwoHundredParameters) {
    std::vector<size_t> tabNbArguments;
    std::vector<std::wstring> tabTextes;
    m_vm.EnregistreFonction(8, 81, [&](const std::vector<std::wstring>& a, CAny* p) {
        tabNbArguments.push_back(a.size());
        std::wstring s = a.empty() ? L"" : a[0];
        if (a.size() > 200) s += L"|" + a[1] + L"|" + a[200];
        tabTextes.push_back(s);
        if (p) p->SetPSTRX(s.c_str());
        return 1;
    });
    std::vector<std::wstring> tabParametres = {L"", L""};
    for (int i = 1; i <= 200; ++i) tabParametres.push_back(L"v" + std::to_wstring(i));
    Parametres(tabParametres);
    std::vector<int> tabReponses;
    m_vm.EnregistreProcedure(L"Reponse", [&](const Params& t, CAny*) {
        tabReponses.push_back(t.empty() ? -1 : static_cast<int>(t[0].nEntier));
        return 1;
    });
    IAppelMethode* piProcedure = m_vm.piTrouveProcedure(L"Reponse", nullptr, nullptr);
    CDescriptionQuestionExec clQuestion;
    clQuestion.m_sMessage.Set(L"Q");
    clQuestion.AjouteBouton(L"Un\r\nDeux");
    InstallePlayer();
    m_clPlayer.AjouteReponse(1);
    m_clModule.DialogueAsynchrone(&clQuestion, piProcedure);
    EXPECT_EQ(nErreurModule(true), 0u);
    ASSERT_EQ(tabNbArguments.size(), 2u);
    EXPECT_EQ(tabNbArguments[0], 201u);
    EXPECT_EQ(tabNbArguments[1], 201u);
    EXPECT_EQ(tabTextes[0], L"Q|v1|v200");
    EXPECT_EQ(tabTextes[1], L"Un\r\nDeux|v1|v200");
    EXPECT_EQ(tabReponses, std::vector<int>{1});
    // The description given is left as it was.
    EXPECT_STREQ(clQuestion.m_sMessage.pszGet(), L"Q");
    piProcedure->nRelease();
}

}  // namespace test_cartes_masques

namespace test_cartes_masques {

// The edit control whose code runs: an edit control itself, a combo box's
// edit part in edit mode; no running object, or one of another kind (a
// combo box without its edit part), raises 10800.
TEST_F(CartesMasques, CallingEditControl) {
    CObjetAPCodeOBJ* pclAvant = OBJ_pclGetObjetCodeEnCours();
    OBJ_SetObjetCodeEnCours(nullptr);
    EXPECT_EQ(m_clModule._pclGetSaisieCaller(), nullptr);
    EXPECT_EQ(nErreurModule(true), 10800u);
    auto* pclSaisie = new CSaisie;
    OBJ_SetObjetCodeEnCours(pclSaisie);
    EXPECT_EQ(m_clModule._pclGetSaisieCaller(), pclSaisie);
    EXPECT_EQ(nErreurModule(true), 0u);
    auto* pclCombo = new CChampCombo;
    OBJ_SetObjetCodeEnCours(pclCombo);
    EXPECT_EQ(m_clModule._pclGetSaisieCaller(), nullptr);
    EXPECT_EQ(nErreurModule(true), 10800u);
    // In edit mode, its edit part.
    pclCombo->SetAvecSaisie(1);
    ASSERT_NE(pclCombo->pclGetPartieSaisie(), nullptr);
    EXPECT_EQ(m_clModule._pclGetSaisieCaller(), pclCombo->pclGetPartieSaisie());
    EXPECT_EQ(nErreurModule(true), 0u);
    OBJ_SetObjetCodeEnCours(pclAvant);
    pclCombo->nRelease();
    pclSaisie->nRelease();
}

}  // namespace test_cartes_masques
