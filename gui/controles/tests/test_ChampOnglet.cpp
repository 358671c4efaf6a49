// The tab control: its record (the fixture writer's files and a round
// trip), the bounded pane count, the active pane set by the program, and
// event code that lets the control or its pane go during a click.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/gdi/Couleur.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/ChampOnglet.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/style/StyleOnglet.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_champ_onglet {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

CChampOnglet* Nouveau() {
    void* p = nullptr;
    EXPECT_EQ(CObjFactory::xResCreateChamp(CObjFactory::KLL_C_ID_ONGLET, &p), 0);
    return dynamic_cast<CChampOnglet*>(static_cast<CObjet*>(p));
}

struct CRelache {
    CChampOnglet* p;
    ~CRelache() {
        if (p) p->nRelease();
    }
};

std::vector<char> vFichier(const char* pszNom) {
    std::ifstream fd(std::string(KV_ONGLETS_CHAMP_PATH) + "/" + pszNom + ".kvog", std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(fd)), std::istreambuf_iterator<char>());
}

unsigned nLit(CChampOnglet& c, CKVBuffer& b, int nMode = 0) {
    try {
        c.xDeserialiseOnglet(b, nMode);
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

std::vector<char> vEcrit(CChampOnglet& c, int nMode = 0) {
    CKVBuffer t;
    c.SerialiseOnglet(t, nMode);
    return std::vector<char>(t.pbyGetData(), t.pbyGetData() + t.nGetSize());
}

void Charge(CKVBuffer& b, const std::vector<char>& v) {
    b.SetAll(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
}

// Runs a hook on the modification event and counts warnings.
class CEnvOnglet : public IEnvironnementObjet {
public:
    std::function<void()> fnModif;
    int nModifs = 0;
    std::vector<int> tabWarnings;
    bool bFenVivante(CFenPrincipale*) override { return true; }
    void ExecutePCode(CObjetAPCodeOBJ*, int nEvenement, int, CXError*) override {
        if (nEvenement != CChampAVoletBase::EVT_MODIFICATION) return;
        ++nModifs;
        if (fnModif) fnModif();
    }
    void LeveWarningExec(CObjetAPCodeOBJ*, ePORTEE_WARNING_EXEC, int nWarning, CXError&) override {
        tabWarnings.push_back(nWarning);
    }
};

struct CEnvPose {
    explicit CEnvPose(IEnvironnementObjet* pi) { CObjetAPCodeOBJ::s_SetEnvironnement(pi); }
    ~CEnvPose() { CObjetAPCodeOBJ::s_SetEnvironnement(nullptr); }
};

TEST(ChampOnglet, NouveauEtFabrique) {
    CChampOnglet* pcl = Nouveau();
    ASSERT_NE(pcl, nullptr);
    CRelache r{pcl};
    EXPECT_EQ(pcl->dwGetId(), 16u);
    EXPECT_EQ(pcl->_nvGetNomTypeID(), 751);
    EXPECT_NE(pcl->pclGetStyleOnglet(), nullptr);
    EXPECT_TRUE(pcl->bGetValeurPersistantee());
    EXPECT_EQ(pcl->nGetHauteurBouton(), 20);
    EXPECT_EQ(pcl->nGetNumVoletActif(), -1);
}

// The fixture writer's records: fields, errors, where the reader ends, and
// the pane list (never half filled).
TEST(ChampOnglet, EnregistrementsDuFixture) {
    struct Cas {
        const char* pszFichier;
        unsigned nErreur;
        int nVolets;  // panes after reading (the control held one before)
        size_t nFin;  // where the reader ends (0: the file's end)
    };
    const Cas tab[] = {
        {"onglet608", 0, 3, 0},
        {"onglet601", 0, 1, 0},
        {"onglet650", 0, 1, 0},  // the trailing word is left: read back below
        {"onglet600", 10014, 1, 0},  // refused before the panes: the list stays
        {"onglet702", 10084, 1, 0},
        {"onglet_long", 10011, 0, 0},
        {"onglet_nombre", 10011, 0, 0},
    };
    for (const Cas& c : tab) {
        const std::vector<char> v = vFichier(c.pszFichier);
        ASSERT_FALSE(v.empty()) << c.pszFichier;
        CChampOnglet* pcl = Nouveau();
        CRelache r{pcl};
        pcl->AjouteVolet(L"avant");  // a pane that a record must not leave behind
        CKVBuffer b;
        Charge(b, v);
        EXPECT_EQ(nLit(*pcl, b), c.nErreur) << c.pszFichier;
        EXPECT_EQ(pcl->vnGetNbVoletEx(0), c.nVolets) << c.pszFichier;
        const size_t nFin = std::string(c.pszFichier) == "onglet650" ? v.size() - 4 : v.size();
        EXPECT_EQ(b.nGetOffset(), c.nFin ? c.nFin : nFin) << c.pszFichier;
    }

    // Every field of the current layout, and the carried values and texts
    // written back byte for byte.
    const std::vector<char> v = vFichier("onglet608");
    CChampOnglet* pcl = Nouveau();
    CRelache r{pcl};
    CKVBuffer b;
    Charge(b, v);
    ASSERT_EQ(nLit(*pcl, b), 0u);
    EXPECT_EQ(pcl->nGetHauteurBouton(), 24);
    EXPECT_FALSE(pcl->bGetLargeurPropre());
    EXPECT_EQ(pcl->eGetPosBouton(), 2);
    EXPECT_EQ(pcl->pclGetStyleOnglet()->clGetCadreBtnOnglet().eGetOrientation(), 2);
    EXPECT_EQ(pcl->nGetMaxBoutonLigne(), 3);
    EXPECT_TRUE(pcl->vbEstVoletMDI());
    EXPECT_EQ(pcl->eGetModeBoutonOglet(), 1);
    EXPECT_EQ(pcl->nGetDecalageVolet(), 7);
    EXPECT_EQ(pcl->nGetLargeurMaxBouton(), 120);
    ASSERT_NE(pcl->pclGetVoletOnglet(2), nullptr);
    EXPECT_STREQ(pcl->pclGetVoletOnglet(1)->pszGetLibelle(), L"Deux");
    EXPECT_STREQ(pcl->pclGetVoletOnglet(2)->sGetTexte2().pszGet(), L"second");
    EXPECT_EQ(vEcrit(*pcl), v);

    // The oldest layout: a height below 1 becomes 1, later fields keep
    // their construction values.
    CChampOnglet* pclVieux = Nouveau();
    CRelache rv{pclVieux};
    Charge(b, vFichier("onglet601"));
    ASSERT_EQ(nLit(*pclVieux, b), 0u);
    EXPECT_EQ(pclVieux->nGetHauteurBouton(), 1);
    EXPECT_EQ(pclVieux->nGetDecalageVolet(), 0);
    EXPECT_FALSE(pclVieux->vbEstVoletMDI());
}

// A pane count the bytes cannot hold, or one that runs out inside the
// panes, and panes where none are allowed.
TEST(ChampOnglet, NombreDeVoletsBorne) {
    struct Cas {
        const char* pszFichier;
        int nMode;
        unsigned nErreur;
    };
    const Cas tab[] = {
        {"onglet_nombre", 0, 10011},
        {"onglet_nombre3", 0, 0},  // any error: what matters is the list
        {"onglet608", 1, 10013},
    };
    for (const Cas& c : tab) {
        const std::vector<char> v = vFichier(c.pszFichier);
        CChampOnglet* pcl = Nouveau();
        CRelache r{pcl};
        pcl->AjouteVolet(L"avant");
        CKVBuffer b;
        Charge(b, v);
        const unsigned n = nLit(*pcl, b, c.nMode);
        if (c.nErreur) {
            EXPECT_EQ(n, c.nErreur) << c.pszFichier;
            EXPECT_EQ(b.nGetOffset(), v.size()) << c.pszFichier;
        } else {
            EXPECT_NE(n, 0u) << c.pszFichier;
        }
        EXPECT_EQ(pcl->vnGetNbVoletEx(0), c.nMode == 1 ? 1 : 0) << c.pszFichier;
    }
}

// Written by the control, read by another, written again the same; mode 1
// writes no panes.
TEST(ChampOnglet, AllerRetour) {
    CChampOnglet* pcl = Nouveau();
    CRelache r{pcl};
    pcl->AjouteVolet(L"Premier");
    pcl->AjouteVolet(L"Second");
    pcl->SetPosBouton(3);
    const std::vector<char> v = vEcrit(*pcl);
    CChampOnglet* pclLu = Nouveau();
    CRelache rl{pclLu};
    CKVBuffer b;
    Charge(b, v);
    ASSERT_EQ(nLit(*pclLu, b), 0u);
    EXPECT_EQ(b.nGetOffset(), v.size());
    EXPECT_EQ(pclLu->vnGetNbVoletEx(0), 2);
    EXPECT_STREQ(pclLu->pclGetVoletOnglet(1)->pszGetLibelle(), L"Second");
    EXPECT_EQ(pclLu->eGetPosBouton(), 3);
    EXPECT_EQ(vEcrit(*pclLu), v);

    const std::vector<char> v1 = vEcrit(*pcl, 1);
    CChampOnglet* pcl1 = Nouveau();
    CRelache r1{pcl1};
    Charge(b, v1);
    ASSERT_EQ(nLit(*pcl1, b, 1), 0u);
    EXPECT_EQ(pcl1->vnGetNbVoletEx(0), 0);
}

// The value set by the program: a number that is not an activable pane
// raises 10616 and keeps the active pane.
TEST(ChampOnglet, ValeurParProgramme) {
    CEnvOnglet env;
    CEnvPose pose(&env);
    CChampOnglet* pcl = Nouveau();
    CRelache r{pcl};
    for (const wchar_t* psz : {L"Un", L"Deux", L"Trois"}) pcl->AjouteVolet(psz);
    pcl->pclGetVoletBase(1)->SetState(4);  // greyed
    pcl->vSetVoletActif(0, CChampOnglet::CAUSE_PROGRAMME);
    struct Cas {
        int nValeur, nActif;
        bool bWarning;
    };
    const Cas tab[] = {{3, 2, false}, {0, 2, true}, {4, 2, true}, {-1, 2, true}, {2, 2, true}, {1, 0, false}};
    for (const Cas& c : tab) {
        env.tabWarnings.clear();
        CAny cl;
        SetCAnyEntier(&cl, c.nValeur);
        pcl->xSet_PropValeur(cl, nullptr);
        EXPECT_EQ(pcl->nGetNumVoletActif(), c.nActif) << c.nValeur;
        EXPECT_EQ(env.tabWarnings, c.bWarning ? std::vector<int>{10616} : std::vector<int>{}) << c.nValeur;
        CAny clLu;
        pcl->xGet_PropValeur(&clLu, nullptr);
        int nOk = 0;
        EXPECT_EQ(nGetINTFromCAnyRC(clLu, &nOk), c.nActif + 1);
    }
    EXPECT_EQ(pcl->vnGetProp_Occurrence(), 3);
    EXPECT_EQ(env.nModifs, 0);
}

// Image states brought into 1 to 5 for both captions; own width as bit
// 0x40 of the option.
TEST(ChampOnglet, ProprietesDesBoutons) {
    CChampOnglet* pcl = Nouveau();
    CRelache r{pcl};
    auto Entier = [](int n) {
        CAny cl;
        SetCAnyEntier(&cl, n);
        return cl;
    };
    auto nLu = [](const CAny& cl) {
        int nOk = 0;
        return nGetINTFromCAnyRC(cl, &nOk);
    };
    const int tab[][2] = {{9, 5}, {0, 1}, {-3, 1}, {3, 3}, {5, 5}};
    for (const auto& c : tab) {
        pcl->xSet_PropImageEtat(Entier(c[0]), nullptr);
        CAny cl;
        pcl->xGet_PropImageEtat(&cl, nullptr);
        EXPECT_EQ(nLu(cl), c[1]) << c[0];
        EXPECT_EQ(pcl->pclGetStyleOnglet()->clGetLibelleActif().clGetStyleImage().nGetNbEtatX(), c[1]) << c[0];
    }
    CAny cl;
    pcl->xGet_PropOption(&cl, nullptr);
    EXPECT_TRUE(nLu(cl) & 0x40);
    pcl->xSet_PropOption(Entier(0), nullptr);
    EXPECT_FALSE(pcl->bGetLargeurPropre());
    pcl->xGet_PropOption(&cl, nullptr);
    EXPECT_FALSE(nLu(cl) & 0x40);
    pcl->xSet_PropOption(Entier(0x40), nullptr);
    EXPECT_TRUE(pcl->bGetLargeurPropre());
}

// The colour goes to both frames: the 3D button colour as it stands, another
// colour with its shades.
TEST(ChampOnglet, Couleur) {
    for (const uint32_t n : {CCouleur::Sys3DBouton.nGetValeur(), 0x00336699u}) {
        CChampOnglet* pcl = Nouveau();
        CRelache r{pcl};
        pcl->vSetPropCouleur(n);
        const CCouleur cl(n);
        const bool b3D = n == CCouleur::Sys3DBouton.nGetValeur();
        const CStyleOnglet& st = *pcl->pclGetStyleOnglet();
        EXPECT_EQ(pcl->vclGetPropCouleur(), n);
        EXPECT_EQ(st.clGetCadreBtnOnglet().clGetCouleurActif().nGetValeur(), n);
        EXPECT_EQ(st.clGetCadreBtnOnglet().clGetCouleurFond().nGetValeur(),
                  b3D ? n : cl.clPlusClair().nGetValeur());
        CCouleur c1, c2, c3;
        st.clGetCadreBas().GetCouleurs(&c1, &c2, &c3);
        EXPECT_EQ(c1.nGetValeur(), b3D ? n : cl.clPlusFonce().nGetValeur());
        if (b3D) EXPECT_EQ(c2.nGetValeur(), CCouleur::Sys3DFonce.nGetValeur());
    }
}

// Clicks: the modification event runs once; a click on the active or a
// greyed tab changes nothing; event code that lets the control or the new
// pane go stops the change without touching them (ASan watches).
TEST(ChampOnglet, ClicEtCodeQuiDetruit) {
    CEnvOnglet env;
    CEnvPose pose(&env);
    {
        CChampOnglet* pcl = Nouveau();
        CRelache r{pcl};
        for (const wchar_t* psz : {L"Un", L"Deux", L"Trois"}) pcl->AjouteVolet(psz);
        pcl->pclGetVoletBase(2)->SetState(4);
        pcl->vSetVoletActif(0, CChampOnglet::CAUSE_CREATION);
        pcl->onChangeVoletActifParClic(1);
        EXPECT_EQ(pcl->nGetNumVoletActif(), 1);
        EXPECT_EQ(env.nModifs, 1);
        pcl->onChangeVoletActifParClic(1);
        pcl->onChangeVoletActifParClic(2);
        pcl->onChangeVoletActifParClic(7);
        EXPECT_EQ(pcl->nGetNumVoletActif(), 1);
        EXPECT_EQ(env.nModifs, 1);

        // The code removes the pane just made active.
        env.fnModif = [pcl] { pcl->SupprimeVolet(pcl->nGetNumVoletActif()); };
        pcl->onChangeVoletActifParClic(0);
        EXPECT_EQ(pcl->vnGetNbVoletEx(0), 2);
        EXPECT_TRUE(pcl->nGetNumVoletActif() == -1 || pcl->bEstNumVoletValide(pcl->nGetNumVoletActif()));
    }
    {
        // The code lets the control go: the click's own reference ends it.
        CChampOnglet* pcl = Nouveau();
        for (const wchar_t* psz : {L"Un", L"Deux"}) pcl->AjouteVolet(psz);
        pcl->vSetVoletActif(0, CChampOnglet::CAUSE_CREATION);
        env.fnModif = [&pcl] {
            pcl->nRelease();
        };
        const int nAvant = env.nModifs;
        pcl->onChangeVoletActifParClic(1);
        EXPECT_EQ(env.nModifs, nAvant + 1);
    }
    env.fnModif = nullptr;
}

}  // namespace test_champ_onglet
