// The push button: a new button, button types, the drawing state and image
// tables, an on/off button clicked, the properties that refuse values, the
// records of the fixture writer and the style properties kept with it.
#include <gtest/gtest.h>

#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/gdi/StyleImage.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/Bouton.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_bouton {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

struct CRelache {
    CBouton* p;
    ~CRelache() { p->nRelease(); }
};

CBouton* Nouveau() {
    void* p = nullptr;
    EXPECT_EQ(CBouton::hResCreateInstance(&p), 0);
    return dynamic_cast<CBouton*>(static_cast<CObjet*>(p));
}

CAny Entier(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}

int nEntier(CBouton& c, void (CBouton::*pfn)(CAny*, const STProp*)) {
    CAny cl;
    (c.*pfn)(&cl, nullptr);
    int nOk = 0;
    return nGetINTFromCAnyRC(cl, &nOk);
}

// Counts the click codes the button runs.
class CEnvBouton : public IEnvironnementObjet {
public:
    int nClics = 0;
    bool bFenVivante(CFenPrincipale*) override { return true; }
    bool bFenModeEdition(CFenPrincipale*) override { return false; }
    bool bFenPreExecutePcode(CFenPrincipale*, CObjetAPCodeOBJ*, int nEvenement, int) override {
        if (nEvenement == CBouton::EVE_CLIC) ++nClics;
        return false;
    }
};

// Installs an environment for one test, the neutral one back at its end.
struct CEnvPose {
    explicit CEnvPose(IEnvironnementObjet* pi) { CObjetAPCodeOBJ::s_SetEnvironnement(pi); }
    ~CEnvPose() { CObjetAPCodeOBJ::s_SetEnvironnement(nullptr); }
};

TEST(Bouton, NouveauBouton) {
    CBouton* pcl = Nouveau();
    ASSERT_NE(pcl, nullptr);
    CRelache r{pcl};
    EXPECT_EQ(pcl->dwGetId(), 4u);
    EXPECT_EQ(pcl->nGetIDObjet(), 4);
    EXPECT_EQ(pcl->_nvGetNomTypeID(), 7265);
    EXPECT_STREQ(pcl->pszGetClassName(), L"BUTTON");
    EXPECT_STREQ(pcl->pszGetLibelle(), L"BOUTON");
    EXPECT_EQ(pcl->eGetTypeBouton(), CBouton::TYPE_NORMAL);
    EXPECT_EQ(pcl->eGetEtatEnfoncement(), BOUTON_NORMAL);
    EXPECT_EQ(pcl->nGetPictureCount(), 1);
    EXPECT_EQ(pcl->nGetPictureCountFond(), 0);
    EXPECT_EQ(pcl->eGetCheck(), CBouton::POSITION_DEFAUT);
    EXPECT_TRUE(pcl->bGetTabStop());
    EXPECT_TRUE(pcl->bGetPrendFocus());
    EXPECT_EQ(pcl->dwGetLettreAppel(), 0xFFFFu);
    EXPECT_TRUE(pcl->bAnimation());
    EXPECT_TRUE(pcl->bAnimationInitiale());
    EXPECT_FALSE(pcl->vbEstBoutonEnInterruption());
    EXPECT_EQ(pcl->_vclGetBackGroundColor(), 0xFF000000u);
    ASSERT_NE(pcl->pclGetStyleBouton(), nullptr);
    EXPECT_EQ(pcl->pclGetStyleBouton()->clGetCadreBouton().clGetCadreEtat(BOUTON_NORMAL).clGetCouleurFond(),
              CCouleur::Sys3DBouton);
    const int32_t* pn = pcl->pclGetTablePcodeUtilise();
    EXPECT_EQ(pn[0], 14);
    EXPECT_EQ(pn[1], 18);
    EXPECT_EQ(pn[2], -1);
}

TEST(Bouton, Fabrique) {
    void* p = nullptr;
    ASSERT_EQ(CObjFactory::xResCreateChamp(CObjFactory::KLL_C_ID_BOUTON, &p), 0);
    auto* pcl = dynamic_cast<CBouton*>(static_cast<CObjet*>(p));
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->dwGetId(), 4u);
    pcl->nRelease();
}

TEST(Bouton, TypesDeBouton) {
    struct Cas {
        int nType;
        int nTypeApres;
        bool bFocus, bInterruption;
    };
    // Each step starts from the button left by the one before.
    const Cas tab[] = {
        {2, 2, false, true},  {1, 1, true, false}, {7, 1, true, false}, {-1, 1, true, false},
        {3, 3, false, false}, {4, 4, false, true}, {0, 0, true, false},
    };
    CBouton* pcl = Nouveau();
    CRelache r{pcl};
    for (const Cas& c : tab) {
        pcl->SetTypeBouton(c.nType);
        EXPECT_EQ(pcl->eGetTypeBouton(), c.nTypeApres) << c.nType;
        EXPECT_EQ(pcl->bGetPrendFocus(), c.bFocus) << c.nType;
        EXPECT_EQ(pcl->vbEstBoutonEnInterruption(), c.bInterruption) << c.nType;
    }
    // The property ignores what the operation ignores.
    pcl->xSet_PropTypeBouton(Entier(3), nullptr);
    pcl->xSet_PropTypeBouton(Entier(5), nullptr);
    EXPECT_EQ(nEntier(*pcl, &CBouton::xGet_PropTypeBouton), 3);
}

TEST(Bouton, ImageSelonEtat) {
    struct Cas {
        int nEtat;
        int nImage, nImageGrise;
    };
    const Cas tab[] = {{0, 1, 3}, {1, 5, 3}, {2, 2, 3}, {3, 4, 3}, {9, 2, 3}, {-1, 2, 3}};
    for (const Cas& c : tab) {
        EXPECT_EQ(CBouton::snGetBitmapIndexFromEtat(c.nEtat, false), c.nImage) << c.nEtat;
        EXPECT_EQ(CBouton::snGetBitmapIndexFromEtat(c.nEtat, true), c.nImageGrise) << c.nEtat;
    }
}

TEST(Bouton, EtatDeDessin) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    QWidget clParent;
    CBouton* pcl = Nouveau();
    CRelache r{pcl};
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    ASSERT_NE(dynamic_cast<QPushButton*>(pcl->pGetWidget()), nullptr);
    pcl->SetTypeBouton(CBouton::TYPE_VALIDATION);
    EXPECT_EQ(pcl->eGetEtatBtn(), BOUTON_NORMAL);
    pcl->SetDefPushButton();
    ASSERT_TRUE(pcl->bIsDefPushButton());
    // Qt's default button at rest draws with the default look...
    EXPECT_EQ(pcl->eGetEtatBtn(), BOUTON_DEFAUT);
    EXPECT_EQ(pcl->nGetBitmapIndex(), 4);
    // ...not while the mouse is down on it: then its pressed state shows.
    pcl->SetSourisEnfoncee(1);
    EXPECT_EQ(pcl->eGetEtatBtn(), BOUTON_NORMAL);
    pcl->SetEtatEnfoncement(BOUTON_ENFONCE);
    EXPECT_EQ(pcl->eGetEtatBtn(), BOUTON_ENFONCE);
    pcl->SetSourisEnfoncee(0);
    pcl->SetEtatEnfoncement(BOUTON_SURVOL);
    EXPECT_EQ(pcl->nGetBitmapIndex(), 5);
    // An interruption button never takes the default look.
    pcl->SetEtatEnfoncement(BOUTON_NORMAL);
    pcl->SetTypeBouton(CBouton::TYPE_SANS_FOCUS);
    EXPECT_EQ(pcl->eGetEtatBtn(), BOUTON_NORMAL);
}

TEST(Bouton, LibelleALEcran) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    QWidget clParent;
    CBouton* pcl = Nouveau();
    CRelache r{pcl};
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    auto* pWidget = dynamic_cast<QPushButton*>(pcl->pGetWidget());
    ASSERT_NE(pWidget, nullptr);
    pcl->SetLibelle(L"Valider");
    EXPECT_EQ(pWidget->text(), QString("Valider"));
    EXPECT_STREQ(pcl->pszGetLibelle(), L"Valider");
}

// A validation button becomes Qt's default button when its type is set at
// run time and when it becomes active again.
TEST(Bouton, BoutonParDefaut) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    // In a window at run time (not in edit mode).
    CEnvBouton env;
    CEnvPose clPose(&env);
    kvchampessai::CFenPrincipaleEssai clFen;
    QWidget clParent;
    CBouton* pcl = Nouveau();
    CRelache r{pcl};
    pcl->SetFenetrePrincipale(&clFen);
    ASSERT_FALSE(pcl->vbModeEdition());
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    pcl->SetVisible(1, nullptr, nullptr);
    ASSERT_TRUE(pcl->bIsEnabled() && pcl->bIsVisible());
    EXPECT_FALSE(pcl->bIsDefaultButton());
    pcl->xSet_PropTypeBouton(Entier(1), nullptr);
    EXPECT_TRUE(pcl->bIsDefaultButton());
    EXPECT_TRUE(pcl->bIsDefPushButton());
    auto* pWidget = dynamic_cast<QPushButton*>(pcl->pGetWidget());
    pWidget->setDefault(false);
    pcl->SetState(CFenCommun::FEN_GRISE);
    EXPECT_FALSE(pcl->bIsDefaultButton());
    pcl->SetState(CFenCommun::FEN_ACTIF);
    EXPECT_TRUE(pcl->bIsDefPushButton());
}

TEST(Bouton, OnOffEnfonceParPropriete) {
    CBouton* pcl = Nouveau();
    CRelache r{pcl};
    CAny clVrai;
    SetCAnyBooleen(&clVrai, true);
    // Not an on/off button: Enfonce does nothing.
    pcl->xSet_PropEnfonce(clVrai, nullptr);
    EXPECT_EQ(pcl->eGetEtatEnfoncement(), BOUTON_NORMAL);
    pcl->SetOnOff(1);
    pcl->xSet_PropEnfonce(clVrai, nullptr);
    EXPECT_TRUE(pcl->bEstEnfonce());
    EXPECT_EQ(pcl->eGetEtatBtn(), BOUTON_ENFONCE);
    // A pressed on/off button stays pressed whatever state is asked.
    pcl->SetEtatEnfoncement(BOUTON_NORMAL);
    EXPECT_EQ(pcl->eGetEtatBtn(), BOUTON_ENFONCE);
    int bEnfonce = 0;
    EXPECT_TRUE(pcl->vbEstBoutonRadio(&bEnfonce));
    EXPECT_EQ(bEnfonce, 1);
}

TEST(Bouton, OnOffCliqueDeuxFois) {
    CEnvBouton env;
    CEnvPose clPose(&env);
    kvchampessai::CFenPrincipaleEssai clFen;
    CBouton* pcl = Nouveau();
    CRelache r{pcl};
    pcl->SetFenetrePrincipale(&clFen);
    pcl->SetOnOff(1);
    pcl->_ExecuteAction();
    EXPECT_TRUE(pcl->bEstEnfonce());
    EXPECT_EQ(pcl->eGetEtatEnfoncement(), BOUTON_ENFONCE);
    pcl->_ExecuteAction();
    EXPECT_FALSE(pcl->bEstEnfonce());
    EXPECT_EQ(pcl->eGetEtatEnfoncement(), BOUTON_NORMAL);
    EXPECT_EQ(pcl->eGetEtatBtn(), BOUTON_NORMAL);
    EXPECT_EQ(env.nClics, 2);
}

TEST(Bouton, ProprietesQuiRefusent) {
    CBouton* pcl = Nouveau();
    CRelache r{pcl};
    pcl->xSet_PropEllipse(Entier(0x8000), nullptr);
    pcl->xSet_PropEllipse(Entier(3), nullptr);
    EXPECT_EQ(nEntier(*pcl, &CBouton::xGet_PropEllipse), 0x8000);
    struct Cas {
        int nValeur, nLu;
    };
    for (const Cas c : {Cas{9, 5}, Cas{0, 1}, Cas{-4, 1}, Cas{3, 3}}) {
        pcl->xSet_PropImageEtat(Entier(c.nValeur), nullptr);
        EXPECT_EQ(nEntier(*pcl, &CBouton::xGet_PropImageEtat), c.nLu) << c.nValeur;
        EXPECT_EQ(pcl->pclGetStyleBouton()->pclGetStyleImage()->nGetNbEtatX(), c.nLu) << c.nValeur;
        pcl->xSet_PropImageFondEtat(Entier(c.nValeur), nullptr);
        EXPECT_EQ(nEntier(*pcl, &CBouton::xGet_PropImageFondEtat), c.nLu) << c.nValeur;
    }
    CAny cl;
    EXPECT_THROW(pcl->xGet_PropValeurInitiale(&cl, nullptr), CXPropNomImplemente);
    EXPECT_THROW(pcl->xSet_PropValeurInitiale(cl, nullptr), CXPropNomImplemente);
}

unsigned nLit(CBouton& c, CKVBuffer& b) {
    try {
        c.xDeserialiseBouton(b);
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

std::vector<char> vFichier(const char* pszNom) {
    std::ifstream fd(std::string(KV_BOUTONS_PATH) + "/" + pszNom + ".kvbt", std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(fd)), std::istreambuf_iterator<char>());
}

// The records of the fixture writer (tests/boutons.yaml).
TEST(Bouton, EnregistrementsDuFixture) {
    struct Cas {
        const char* pszFichier;
        unsigned nErreur;
        size_t nFin;  // where the reader ends (0: the file's end)
        const wchar_t* pszLibelle;
        int nType, nNbEtat, bOnOff;
    };
    const Cas tab[] = {
        {"bouton14", 0, 0, L"OK", 1, 5, 1},
        {"bouton4", 0, 0, L"Annuler", 3, 1, 0},
        {"bouton20", 0, 138, L"Suite", 2, 1, 0},
        {"bouton2", 10014, 0, L"BOUTON", 0, 1, 0},
        {"bouton104", 10084, 0, L"BOUTON", 0, 1, 0},
        {"bouton_long", 10011, 0, L"BOUTON", 0, 1, 0},
    };
    for (const Cas& c : tab) {
        const std::vector<char> v = vFichier(c.pszFichier);
        ASSERT_FALSE(v.empty()) << c.pszFichier;
        CBouton* pcl = Nouveau();
        CRelache r{pcl};
        CKVBuffer b;
        b.SetAll(v.data(), v.size());
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        EXPECT_EQ(nLit(*pcl, b), c.nErreur) << c.pszFichier;
        if (c.nErreur != 10011) EXPECT_EQ(b.nGetOffset(), c.nFin ? c.nFin : v.size()) << c.pszFichier;
        if (c.nErreur) {
            // A refused record leaves the version-checked button as it was.
            EXPECT_STREQ(pcl->pszGetLibelle(), c.pszLibelle) << c.pszFichier;
            continue;
        }
        EXPECT_STREQ(pcl->pszGetLibelle(), c.pszLibelle) << c.pszFichier;
        EXPECT_EQ(pcl->eGetTypeBouton(), c.nType) << c.pszFichier;
        EXPECT_EQ(pcl->nGetPictureCount(), c.nNbEtat) << c.pszFichier;
        EXPECT_EQ(pcl->bEstOnOff(), c.bOnOff != 0) << c.pszFichier;
        EXPECT_EQ(pcl->bGetPrendFocus(), c.nType <= 1) << c.pszFichier;
    }
    // The current layout: every field, and written again byte for byte.
    const std::vector<char> v = vFichier("bouton14");
    CBouton* pcl = Nouveau();
    CRelache r{pcl};
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    ASSERT_EQ(nLit(*pcl, b), 0u);
    EXPECT_STREQ(pcl->pszGetNomImage(), L"img.png");
    EXPECT_STREQ(pcl->pszGetNomImageFond(), L"fond.png");
    EXPECT_EQ(pcl->nGetPictureCountFond(), 3);
    EXPECT_EQ(pcl->pclGetStyleBouton()->pclGetStyleImageFond()->nGetNbEtatX(), 3);
    EXPECT_EQ(nEntier(*pcl, &CBouton::xGet_PropEllipse), 0x40000);
    CKVBuffer t;
    pcl->SerialiseBouton(t);
    EXPECT_EQ(std::vector<char>(t.pbyGetData(), t.pbyGetData() + t.nGetSize()), v);
}

TEST(Bouton, ProprietesDeStyleGardees) {
    CBouton* pcl = Nouveau();
    CRelache r{pcl};
    pcl->xSet_PropImageFondEtat(Entier(4), nullptr);
    CKVBuffer b;
    pcl->_vSauvePropStyle(b);
    CBouton* pclAutre = Nouveau();
    CRelache r2{pclAutre};
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    EXPECT_TRUE(pclAutre->_vbChagePropStyle(b, 1));
    EXPECT_EQ(pclAutre->nGetPictureCountFond(), 4);
    EXPECT_EQ(pclAutre->pclGetStyleBouton()->pclGetStyleImageFond()->nGetNbEtatX(), 4);
    // A count above 5, or a second word above 500, refuses the record.
    for (const std::vector<int32_t>& vMots : {std::vector<int32_t>{6, 0}, std::vector<int32_t>{2, 501}}) {
        CKVBuffer c;
        c << CTString(L"");
        for (int32_t n : vMots) c << n;
        c.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        EXPECT_FALSE(pclAutre->_vbChagePropStyle(c, 1)) << vMots[0] << " " << vMots[1];
        EXPECT_EQ(pclAutre->nGetPictureCountFond(), 4);
    }
}

}  // namespace test_bouton
