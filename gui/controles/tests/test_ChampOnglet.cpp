// The tab control: its record (the fixture writer's files and a round
// trip), the bounded pane count, the active pane set by the program, and
// event code that lets the control or its pane go during a click.
#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/gdi/Couleur.h"
#include "base/serial/KVBuffer.h"
#include "gui/application/Exe.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ObjFactory.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/Cadre.h"
#include "base/abi/IImagePNT.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostServices.h"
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

// ---------------------------------------------------------------------------
// The style's button image, the automatic text colour, the font alphabet
// and the button height.

// The style's button pictures load through the frames' image hook the
// window part installs (the control's own loading: without a virtual
// machine, the application object reads the file); the painters' shop makes
// the image (the widget application first, as the painter would make
// another). The pictures are files made for the test, under names starting
// with "ok"; other names are missing files.
struct CImagesOnglet {
    ILibShop* piShopAvant = CInformationDLL::ms_piLibShop;
    bool bExeAvant = gpclExe != nullptr;
    std::wstring sDossier;
    std::vector<std::string> tabFichiers;
    CImagesOnglet() {
        EXPECT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        if (!bExeAvant) gpclExe = new CExe();
        gpclExe->GivLibShop(kvhost::LibShop());
        const std::string s = ::testing::TempDir();
        sDossier.assign(s.begin(), s.end());
    }
    // The path of that name, its picture written when the name starts with "ok".
    std::wstring Nom(const wchar_t* pszNom) {
        const std::wstring w = sDossier + pszNom + L".png";
        if (std::wstring(pszNom).rfind(L"ok", 0) == 0) {
            const std::string sChemin(w.begin(), w.end());
            QImage img(40, 30, QImage::Format_ARGB32);
            img.fill(0xFF336699u);
            EXPECT_TRUE(img.save(QString::fromStdString(sChemin), "PNG"));
            tabFichiers.push_back(sChemin);
        }
        return w;
    }
    ~CImagesOnglet() {
        for (const std::string& sFichier : tabFichiers) std::remove(sFichier.c_str());
        if (!bExeAvant && gpclExe) gpclExe->nRelease();  // the destructor clears gpclExe
        CInformationDLL::ms_piLibShop = piShopAvant;
    }
};

CAny Entier(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}
CAny Texte(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}
int nEntier(const CAny& cl) {
    int nOk = 0;
    return nGetINTFromCAnyRC(cl, &nOk);
}
std::wstring sTexte(const CAny& cl) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    return psz ? psz : L"";
}

// The image property names the style's button image of the orientation and
// mode: it is stored at that index, the style loads it (a name that does not
// load leaves no image), and reading gives it back.
TEST(ChampOnglet, ImageDuStyleParOrientationEtMode) {
    CImagesOnglet images;
    struct Cas {
        int ePos, eMode;
        const wchar_t* pszNom;
        int nIndice;
        bool bCharge;
    };
    const Cas tab[] = {
        {0, 0, L"ok_haut", 0, true},   {1, 0, L"ok_bas", 1, true},    {2, 0, L"absente", 2, false},
        {3, 0, L"ok_droite", 3, true}, {0, 1, L"ok_trois", 4, true},  {2, 1, L"ok_trois_g", 5, true},
        {3, 3, L"ok_mode3", 3, true},  // mode 3 counts as 0 on the right
    };
    for (const Cas& c : tab) {
        const std::wstring sNom = images.Nom(c.pszNom);
        CChampOnglet* pcl = Nouveau();
        CRelache r{pcl};
        pcl->SetPosBouton(c.ePos);
        pcl->SetModeBoutonOglet(c.eMode);
        pcl->xSet_PropImage(Texte(sNom.c_str()), nullptr);
        const CStyleOnglet& st = *pcl->pclGetStyleOnglet();
        for (int i = 0; i < CStyleOnglet::nNB_IMAGES_BOUTON; ++i)
            EXPECT_EQ(std::wstring(st.sGetImageBouton(i).pszGet() ? st.sGetImageBouton(i).pszGet() : L""),
                      i == c.nIndice ? sNom : L"")
                << c.pszNom << ' ' << i;
        EXPECT_EQ(st.piGetImageBouton() != nullptr, c.bCharge) << c.pszNom;
        CAny cl;
        pcl->xGet_PropImage(&cl, nullptr);
        EXPECT_EQ(sTexte(cl), sNom);
        // An empty name lets the loaded image go.
        pcl->xSet_PropImage(Texte(L""), nullptr);
        EXPECT_EQ(st.piGetImageBouton(), nullptr);
    }
}

// Automatic text colour: the style's, automatic at first (the control's
// rule then answers); font alphabet: 65001 stays, anything else is 0, for
// both captions; button height in product units, at least 1.
TEST(ChampOnglet, CouleurTexteAutoAlphabetHauteur) {
    CChampOnglet* pcl = Nouveau();
    CRelache r{pcl};
    CAny cl;
    pcl->xGet_PropCouleurTexteAutomatique(&cl, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(nEntier(cl)), CCouleur::Automatique.nGetValeur());
    const uint32_t nBase = pcl->CChamp::vclGetcouleurTexteAutoChamp();
    EXPECT_EQ(pcl->vclGetcouleurTexteAutoChamp(), nBase);
    for (const uint32_t n : {0x00123456u, 0u, CCouleur::Automatique.nGetValeur()}) {
        pcl->xSet_PropCouleurTexteAutomatique(Entier(static_cast<int>(n)), nullptr);
        pcl->xGet_PropCouleurTexteAutomatique(&cl, nullptr);
        EXPECT_EQ(static_cast<uint32_t>(nEntier(cl)), n);
        EXPECT_EQ(pcl->vclGetcouleurTexteAutoChamp(), n == CCouleur::Automatique.nGetValeur() ? nBase : n) << n;
    }

    const int tabAlphabet[][2] = {{65001, 65001}, {1252, 0}, {0, 0}, {-1, 0}};
    for (const auto& c : tabAlphabet) {
        pcl->xSet_PropPoliceAlphabet(Entier(c[0]), nullptr);
        EXPECT_EQ(pcl->pclGetStyleOnglet()->clGetLibelleInactif().nGetCodePage(), c[1]) << c[0];
        EXPECT_EQ(pcl->pclGetStyleOnglet()->clGetLibelleActif().nGetCodePage(), c[1]) << c[0];
    }
    // The font is the inactive caption's; a new one goes to both captions.
    EXPECT_EQ(pcl->vpclGetGetPolice(), pcl->pclGetStyleOnglet()->clGetLibelleInactif().pclGetPolice());

    const int tabHauteur[][2] = {{30, 30}, {1, 1}, {0, 1}, {-5, 1}, {20, 20}};
    for (const auto& c : tabHauteur) {
        pcl->SetHauteurBouton(c[0]);
        EXPECT_EQ(pcl->nGetHauteurBouton(), c[1]) << c[0];
        EXPECT_EQ(pcl->nGetHauteurBoutonAPI(), c[1]) << c[0];
    }
}

// The hover repaints the button zone for the tab left and the new one
// (flags 16) only when the inactive caption's image has more than 4 states;
// the view is double buffered exactly then.
class COngletInvalide : public CChampOnglet {
public:
    std::vector<std::pair<tagRECT, unsigned>> tab;
    void Invalidate(const tagRECT* prc, unsigned nFlags) override {
        tab.emplace_back(prc ? *prc : tagRECT{-1, -1, -1, -1}, nFlags);
    }
};

TEST(ChampOnglet, SurvolSelonLesEtatsDeLImage) {
    for (const int nEtats : {1, 4, 5}) {
        auto* pcl = new COngletInvalide;
        pcl->hResCreateStyle();
        CRelache r{pcl};
        for (const wchar_t* psz : {L"Un", L"Deux"}) pcl->AjouteVolet(psz);
        pcl->xSet_PropImageEtat(Entier(nEtats), nullptr);
        pcl->tab.clear();
        pcl->onChangeBoutonSurvole(1);
        pcl->SetBoutonSurvole(1);
        pcl->onChangeBoutonSurvole(1);  // unchanged: nothing
        const bool bAttendu = nEtats > 4;
        EXPECT_EQ(pcl->_bStyleDifferentAuSurvol(), bAttendu);
        EXPECT_EQ(pcl->_vbStyleChangeAuSurvol(), bAttendu);
        ASSERT_EQ(pcl->tab.size(), bAttendu ? 2u : 0u) << nEtats;
        tagRECT rcZone;
        pcl->vGetRectZoneBouton(&rcZone, 3, 0, 0);
        for (const auto& [rc, nFlags] : pcl->tab) {
            EXPECT_EQ(nFlags, 16u);
            EXPECT_EQ(std::vector<int>({rc.left, rc.top, rc.right, rc.bottom}),
                      std::vector<int>({rcZone.left, rcZone.top, rcZone.right, rcZone.bottom}));
        }
    }
}

// The orientation turns both caption fonts (90 on the left, -90 on the
// right) and places the captions' image (0 across, 2 along); a new control
// places it for buttons on top; the record's orientation goes to the frame only.
TEST(ChampOnglet, OrientationTourneLesPolices) {
    CChampOnglet* pcl = Nouveau();
    CRelache r{pcl};
    const CStyleOnglet& st = *pcl->pclGetStyleOnglet();
    EXPECT_EQ(st.clGetLibelleInactif().nGetPosImage(), 0);
    EXPECT_EQ(st.clGetLibelleActif().nGetPosImage(), 0);
    const int tab[][3] = {{2, 900, 2}, {3, -900, 2}, {1, 0, 0}, {0, 0, 0}, {2, 900, 2}};
    for (const auto& c : tab) {
        pcl->SetPosBouton(c[0]);
        for (const CImageEtLibelle* pclLib : {&st.clGetLibelleInactif(), &st.clGetLibelleActif()}) {
            EXPECT_EQ(pclLib->clGetPolice().stGetLogFont().lfEscapement, c[1]) << c[0];
            EXPECT_EQ(pclLib->nGetPosImage(), c[2]) << c[0];
        }
        EXPECT_EQ(static_cast<int>(st.clGetCadreBtnOnglet().eGetOrientation()), c[0]);
    }
    pcl->_SetPosBouton(3, false);
    EXPECT_EQ(st.clGetLibelleInactif().clGetPolice().stGetLogFont().lfEscapement, 900);
    EXPECT_EQ(static_cast<int>(st.clGetCadreBtnOnglet().eGetOrientation()), 3);
}

// Making a pane active brings its line of buttons next to the panes (the
// last line for buttons on top, line 0 at the bottom), by swapping two
// line numbers.
class COngletDeuxLignes : public CChampOnglet {
public:
    COngletDeuxLignes() {
        hResCreateStyle();
        for (const wchar_t* psz : {L"A", L"B", L"C", L"D"}) AjouteVolet(psz);
        m_nNbLigneBouton = 2;
        for (int i = 0; i < 4; ++i) pclGetVoletOnglet(i)->SetLigne(i / 2);
    }
    std::vector<int> Lignes() {
        std::vector<int> v;
        for (int i = 0; i < 4; ++i) v.push_back(pclGetVoletOnglet(i)->nGetLigne());
        return v;
    }
};

TEST(ChampOnglet, LigneDuPanneauActifPresDesPanneaux) {
    struct Cas {
        int ePos, nActif;
        std::vector<int> vLignes;
    };
    const Cas tab[] = {
        {0, 0, {1, 1, 0, 0}}, {0, 3, {0, 0, 1, 1}}, {1, 2, {1, 1, 0, 0}}, {1, 1, {0, 0, 1, 1}},
    };
    for (const Cas& c : tab) {
        auto* pcl = new COngletDeuxLignes;
        CRelache r{pcl};
        pcl->_SetPosBouton(c.ePos, false);
        pcl->vSetVoletActif(c.nActif, CChampOnglet::CAUSE_PROGRAMME);
        EXPECT_EQ(pcl->Lignes(), c.vLignes) << c.ePos << ' ' << c.nActif;
    }
}

// Modified: written to every pane's container (its controls), read true
// when any is; initial value: 0 without panes, 1 with, the kept one once
// given.
TEST(ChampOnglet, ModifieEtValeurInitiale) {
    CChampOnglet* pcl = Nouveau();
    CRelache r{pcl};
    CAny cl;
    pcl->xGet_PropValeurInitiale(&cl, nullptr);
    EXPECT_EQ(nEntier(cl), 0);
    for (const wchar_t* psz : {L"Un", L"Deux"}) pcl->AjouteVolet(psz);
    for (int i = 0; i < 2; ++i) {
        auto* pclFils = new kvchampessai::CChampEssai();
        pcl->pclGetVoletBase(i)->vAddChampEx(pclFils, 0);
        pclFils->nRelease();
    }
    pcl->xGet_PropValeurInitiale(&cl, nullptr);
    EXPECT_EQ(nEntier(cl), 1);
    pcl->xSet_PropValeurInitiale(Entier(2), nullptr);
    pcl->xGet_PropValeurInitiale(&cl, nullptr);
    EXPECT_EQ(nEntier(cl), 2);

    EXPECT_FALSE(pcl->vbGetProp_Modifie());
    CAny clVrai, clFaux;
    SetCAnyBooleen(&clVrai, true);
    SetCAnyBooleen(&clFaux, false);
    pcl->xSet_PropModifie(clVrai, nullptr);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(pcl->pclGetVoletBase(i)->bGetModifieConteneur()) << i;
    EXPECT_TRUE(pcl->vbGetProp_Modifie());
    pcl->xSet_PropModifie(clFaux, nullptr);
    EXPECT_FALSE(pcl->vbGetProp_Modifie());
    pcl->pclGetVoletBase(1)->pclGetChamp(0)->SetModifie(1);
    EXPECT_TRUE(pcl->vbGetProp_Modifie());
}

}  // namespace test_champ_onglet
