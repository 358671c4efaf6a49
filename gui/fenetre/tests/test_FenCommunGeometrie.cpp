// Geometry, state and the common properties of windows and controls: the
// limits and their sentinel, the state setter and its warnings, sizes and
// positions through the property path with the anchoring reference, the
// reference flags, the client-size handler, the names activated by a click,
// and the unit conversions that are not identities.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/platform/WinApi.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/draw/InfoDessin.h"
#include "gui/objet/TabProp.h"
#include "host/services/HostServices.h"

namespace geometrie {

using kvessai::CFenCommunEssai;

// Property numbers of the table.
enum : int {
    P_MESSAGE = 3, P_MENUCTX = 6, P_NOTE = 7, P_COLONNE = 8, P_LIGNE = 9, P_HAUTEUR = 10, P_LARGEUR = 11,
    P_ETAT = 22, P_MODIFIE = 24, P_ETATINITIAL = 29, P_XINITIAL = 30, P_YINITIAL = 31, P_LARGEURINITIALE = 32,
    P_HAUTEURINITIALE = 33, P_TITRENOTE = 59, P_LARGEURMIN = 69, P_HAUTEURMIN = 70, P_LARGEURMAX = 71,
    P_HAUTEURMAX = 72, P_VISIBLE = 73, P_VISIBLEINITIAL = 74,
};

CAny Entier(int n) {
    CAny c;
    c.__SetType(ANYTYPE_KLI4, 0);
    c.SetValue(&n);
    return c;
}

CAny Texte(const wchar_t* psz) {
    CAny c;
    c.__SetType(ANYTYPE_KLPSTRW, 0);
    c.SetValueFromUNICODE(psz);
    return c;
}

int nEntier(const CAny& c) {
    int n = -12345;
    EXPECT_EQ(c.nGetINT(&n), 0);
    return n;
}

std::wstring sTexte(const CAny& cl) {
    const wchar_t* psz = nullptr;
    CAny c(cl);
    return c.__nCastToString(&psz, nullptr) == 0 && psz ? psz : L"?";
}

int nLit(CFenCommun& o, int nPropriete) {
    CAny c;
    EXPECT_TRUE(o.bGetPropriete(nPropriete, &c, nullptr)) << nPropriete;
    return nEntier(c);
}

void Ecrit(CFenCommun& o, int nPropriete, const CAny& c) {
    EXPECT_TRUE(o.bSetPropriete(nPropriete, c, nullptr)) << nPropriete;
}

// A warning as the environment received it.
struct SWarning {
    int nNumero;
    int nPortee;
    std::wstring sMessage;
    uint32_t nNiveau;
};

// The environment: the main window (a token standing for fenetre), its
// edit mode, layout and VGA factor, and the warnings raised.
class CEnvironnementGeometrie : public IEnvironnementObjet {
public:
    CObjetAPCodeOBJ* pclGetObjetFenetre(CFenPrincipale*) override { return pclFenetre; }
    bool bFenModeEdition(CFenPrincipale*) override { return bModeEdition; }
    bool bFenInAppliqueAgencement(CFenPrincipale*) override { return bAgencement; }
    int nGetFacteurVgaFen(CFenPrincipale*) override { return nFacteurVga; }
    void LeveWarningExec(CObjetAPCodeOBJ*, ePORTEE_WARNING_EXEC ePortee, int nWarning, CXError& cl) override {
        const wchar_t* psz = cl.pszGetUserMessage();
        warnings.push_back({nWarning, ePortee, psz ? psz : L"", cl.eGetErrorLevel()});
    }

    CObjetAPCodeOBJ* pclFenetre = nullptr;
    bool bModeEdition = false;
    bool bAgencement = false;
    int nFacteurVga = 0;
    std::vector<SWarning> warnings;
};

CFenPrincipale* const kFEN = reinterpret_cast<CFenPrincipale*>(static_cast<intptr_t>(0x4000));

class FenCommunGeometrie : public ::testing::Test {
protected:
    void SetUp() override { CObjetAPCodeOBJ::s_SetEnvironnement(&m_env); }
    void TearDown() override { CObjetAPCodeOBJ::s_SetEnvironnement(nullptr); }
    CEnvironnementGeometrie m_env;
};

TEST_F(FenCommunGeometrie, MaximumSentinelReadsAndClears) {
    CFenCommunEssai o;
    EXPECT_EQ(nLit(o, P_LARGEURMAX), 2147483647);  // none set
    EXPECT_EQ(nLit(o, P_HAUTEURMAX), 2147483647);
    Ecrit(o, P_LARGEURMAX, Entier(300));
    Ecrit(o, P_HAUTEURMAX, Entier(200));
    EXPECT_EQ(nLit(o, P_LARGEURMAX), 300);
    EXPECT_EQ(o.Limites(), (std::vector<int>{0, 0, 300, 200}));
    Ecrit(o, P_HAUTEURMAX, Entier(2147483647));  // clears
    EXPECT_EQ(o.nGetHauteurMaxAPI(), 2147483647);
    EXPECT_EQ(nLit(o, P_HAUTEURMAX), 2147483647);
    Ecrit(o, P_LARGEURMIN, Entier(40));
    Ecrit(o, P_HAUTEURMIN, Entier(30));
    EXPECT_EQ(nLit(o, P_LARGEURMIN), 40);
    EXPECT_EQ(o.stGetTailleMin().cy, 30);
}

TEST_F(FenCommunGeometrie, MinimumIsAppliedAfterMaximum) {
    struct {
        int lMin, hMin, lMax, hMax;
        tagRECT rc;
        tagRECT attendu;
    } const cas[] = {
        {300, 0, 200, 2147483647, {10, 5, 260, 50}, {10, 5, 310, 50}},    // min over max: the minimum wins
        {0, 0, 200, 100, {10, 5, 260, 155}, {10, 5, 210, 105}},           // both clipped to the maximum
        {100, 80, 2147483647, 2147483647, {0, 0, 50, 60}, {0, 0, 100, 80}},  // raised to the minimum
        {0, 0, 2147483647, 2147483647, {3, 4, 3000, 4000}, {3, 4, 3000, 4000}},  // no limits
    };
    for (const auto& c : cas) {
        CFenCommunEssai o;
        o.SetLimites(c.lMin, c.hMin, c.lMax, c.hMax);
        tagRECT rc = c.rc;
        o._ForceMinMaxDimention(&rc);
        EXPECT_EQ(std::vector<int>({rc.left, rc.top, rc.right, rc.bottom}),
                  std::vector<int>({c.attendu.left, c.attendu.top, c.attendu.right, c.attendu.bottom}))
            << c.lMin << " " << c.lMax;
    }
}

TEST_F(FenCommunGeometrie, EtatSetterWarnsAndAppliesValidStates) {
    struct {
        int nEtatAvant;
        int nValeur;
        std::vector<int> warnings;
        std::vector<CFenCommun::FEN_ETAT> etatsDemandes;
        bool bRenduVisible;
        int nEtatApres;
    } const cas[] = {
        {0, 0x4001, {OBJWRN_ETAT_VISIBLE}, {CFenCommun::FEN_LECTURE_SEULE}, true, 1},
        {0, 7, {OBJWRN_ETAT_INVALIDE}, {}, false, 0},
        {3, 3, {}, {}, false, 3},  // the current state: nothing called
        {0, 4, {}, {CFenCommun::FEN_GRISE_4}, false, 4},
        {1, 0x4001, {OBJWRN_ETAT_VISIBLE}, {}, true, 1},  // made visible, the state already 1
        {0, -1, {OBJWRN_ETAT_VISIBLE, OBJWRN_ETAT_INVALIDE}, {}, true, 0},  // every bit set
    };
    for (const auto& c : cas) {
        m_env.warnings.clear();
        CFenCommunEssai o;
        o.reEtat() = static_cast<CFenCommun::FEN_ETAT>(c.nEtatAvant);
        o.SetVisible(0, nullptr, nullptr);
        o.visibilitesDemandees.clear();
        Ecrit(o, P_ETAT, Entier(c.nValeur));
        std::vector<int> nums;
        for (const auto& w : m_env.warnings) {
            nums.push_back(w.nNumero);
            EXPECT_EQ(w.nPortee, 1);
            EXPECT_EQ(w.nNiveau, ERRORLEVEL_NONFATALE);
            EXPECT_FALSE(w.sMessage.empty()) << w.nNumero;  // the module's text, formatted
        }
        EXPECT_EQ(nums, c.warnings) << c.nValeur;
        EXPECT_EQ(o.etatsDemandes, c.etatsDemandes) << c.nValeur;
        EXPECT_EQ(o.bIsVisible(), c.bRenduVisible) << c.nValeur;
        EXPECT_EQ(nLit(o, P_ETAT), c.nEtatApres) << c.nValeur;
    }
    // The refused state is named in the message.
    m_env.warnings.clear();
    CFenCommunEssai o;
    Ecrit(o, P_ETAT, Entier(7));
    ASSERT_EQ(m_env.warnings.size(), 1u);
    EXPECT_NE(m_env.warnings[0].sMessage.find(L"7"), std::wstring::npos) << m_env.warnings[0].sMessage;
}

TEST_F(FenCommunGeometrie, StateQueriesAndInitialState) {
    CFenCommunEssai o;
    struct {
        int nEtat;
        bool bActif, bLectureSeule, bGrise;
    } const cas[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, false},
                     {3, false, false, true}, {4, false, false, true}};
    for (const auto& c : cas) {
        o.reEtat() = static_cast<CFenCommun::FEN_ETAT>(c.nEtat);
        EXPECT_EQ(o.bIsEnabled(), c.bActif) << c.nEtat;
        EXPECT_EQ(o.bIsReadOnly(), c.bLectureSeule) << c.nEtat;
        EXPECT_EQ(o.bIsGrayed(), c.bGrise) << c.nEtat;
    }
    Ecrit(o, P_ETATINITIAL, Entier(3));
    Ecrit(o, P_ETATINITIAL, Entier(9));  // refused by bStateValide: ignored
    EXPECT_EQ(nLit(o, P_ETATINITIAL), 3);
    // Visibility by flags: 1 asks the current visibility, 4 the initial one.
    o.SetVisible(0, nullptr, nullptr);
    o.SetVisibleInitial(1);
    EXPECT_FALSE(o.vbIsVisibleParam(1));
    EXPECT_TRUE(o.vbIsVisibleParam(4));
    EXPECT_TRUE(o.vbIsVisibleParam(0));
    Ecrit(o, P_VISIBLEINITIAL, Entier(0));
    EXPECT_FALSE(o.vbIsVisibleParam(4));
    Ecrit(o, P_VISIBLE, Entier(1));
    EXPECT_EQ(o.visibilitesDemandees.back(), 1);
    Ecrit(o, P_MODIFIE, Entier(1));
    EXPECT_EQ(o.byFlags() & 0x02, 0x02);
    EXPECT_EQ(nLit(o, P_MODIFIE), 1);
    o.SetLockWindowUpdate(1, 0);
    EXPECT_EQ(o.byFlags(), 0x42);
    o.SetLockWindowUpdate(0, 0);
    Ecrit(o, P_MODIFIE, Entier(0));
    EXPECT_EQ(o.byFlags(), 0);
}

TEST_F(FenCommunGeometrie, SizeSettersMoveTheReferenceUnlessALayoutApplies) {
    struct {
        const char* pszCas;
        bool bVivant;
        bool bAgencement;
        int nPropriete;
        int nValeur;
        std::vector<int> courant;
        std::vector<int> reference;
    } const cas[] = {
        {"width", true, false, P_LARGEUR, 130, {0, 0, 130, 50}, {0, 0, 130, 60}},
        {"height", true, false, P_HAUTEUR, 80, {0, 0, 100, 80}, {0, 0, 120, 90}},
        {"width during a layout", true, true, P_LARGEUR, 130, {0, 0, 130, 50}, {0, 0, 100, 60}},
        {"unchanged width", true, false, P_LARGEUR, 100, {0, 0, 100, 50}, {0, 0, 100, 60}},
        {"height before the widget exists", false, false, P_HAUTEUR, 80, {0, 0, 100, 50}, {0, 0, 120, 60}},
    };
    for (const auto& c : cas) {
        CFenCommunEssai o;
        o.bVivantEssai = c.bVivant;
        o.pclFenPrincipale = kFEN;
        m_env.bAgencement = c.bAgencement;
        o.SetPosition_NoWindowCall(0, 0);
        o.SetDimention_NoWindowCall(100, 50);
        // Reference 100 x 60 (here unlike the current height, to see which moved).
        o.SetTailleRefAncrage(100, 60, 0);
        if (c.nPropriete == P_HAUTEUR) o.SetTailleRefAncrage(120, 60, 0);
        Ecrit(o, c.nPropriete, Entier(c.nValeur));
        EXPECT_EQ(o.Courant(), c.courant) << c.pszCas;
        std::vector<int> ref = o.RefAncrage();
        EXPECT_EQ(ref, c.reference) << c.pszCas;
    }
}

TEST_F(FenCommunGeometrie, PositionSettersTakeOffsetsAndMoveTheReference) {
    CFenCommunEssai o;
    o.nDecalageXOnglet = 5;
    o.nDecalageYOnglet = 7;
    o.stDecalageSC = tagSIZE{2, 3};
    o.SetPosition_NoWindowCall(10, 20);
    o.SetPositionRefAncrage(100, 200, 0);
    // X: moves to 50 - 2 - 5; the reference by 50 - 5 - 10.
    Ecrit(o, P_COLONNE, Entier(50));
    EXPECT_EQ(o.Courant()[0], 43);
    EXPECT_EQ(o.Courant()[1], 20);
    EXPECT_EQ(o.RefAncrage()[0], 135);
    EXPECT_EQ(o.RefAncrage()[1], 200);
    // Read back with the offsets added again.
    EXPECT_EQ(nLit(o, P_COLONNE), 50);
    Ecrit(o, P_LIGNE, Entier(60));
    EXPECT_EQ(o.Courant()[1], 50);
    EXPECT_EQ(o.RefAncrage()[1], 233);
    EXPECT_EQ(nLit(o, P_LIGNE), 60);

    // XInitial: the reference X follows, Y stays; YInitial the other way.
    o.SetPositionInitiale(1, 2);
    Ecrit(o, P_XINITIAL, Entier(30));
    EXPECT_EQ(o.Initial()[0], 25);
    EXPECT_EQ(o.RefAncrage()[0], 25);
    EXPECT_EQ(o.RefAncrage()[1], 2);
    Ecrit(o, P_YINITIAL, Entier(40));
    EXPECT_EQ(o.Initial()[1], 33);
    EXPECT_EQ(o.RefAncrage()[0], 25);
    EXPECT_EQ(o.RefAncrage()[1], 33);
    EXPECT_EQ(nLit(o, P_XINITIAL), 30);
    EXPECT_EQ(nLit(o, P_YINITIAL), 40);

    // Initial sizes keep the other dimension and set the reference size.
    o.SetSizeInitiale(100, 50);
    Ecrit(o, P_LARGEURINITIALE, Entier(140));
    Ecrit(o, P_HAUTEURINITIALE, Entier(70));
    EXPECT_EQ(o.Initial()[2], 140);
    EXPECT_EQ(o.Initial()[3], 70);
    EXPECT_EQ(o.RefAncrage()[2], 140);
    EXPECT_EQ(o.RefAncrage()[3], 70);
    EXPECT_EQ(nLit(o, P_LARGEURINITIALE), 140);
}

TEST_F(FenCommunGeometrie, ReferenceFlags) {
    struct {
        unsigned nFlags;
        std::vector<int> reference;
    } const cas[] = {
        {0, {7, 8, 3, 4}},
        {0x20, {1, 2, 3, 4}},  // neither coordinate
        {4, {1, 8, 3, 4}},     // not X
        {2, {7, 2, 3, 4}},     // not Y
        {6, {1, 2, 3, 4}},
    };
    for (const auto& c : cas) {
        CFenCommunEssai o;
        o.SetPositionRefAncrage(1, 2, 0);
        o.SetTailleRefAncrage(3, 4, 0);
        o.SetPositionInitialeEx(7, 8, c.nFlags);
        EXPECT_EQ(o.Initial()[0], 7);
        EXPECT_EQ(o.Initial()[1], 8);
        EXPECT_EQ(o.RefAncrage(), c.reference) << c.nFlags;
        o.SetTailleRefAncrage(30, 40, c.nFlags);
        EXPECT_EQ(o.RefAncrage()[2], c.nFlags & 0x24 ? 3 : 30) << c.nFlags;
        EXPECT_EQ(o.RefAncrage()[3], c.nFlags & 0x22 ? 4 : 40) << c.nFlags;
    }
    // Copy of the current rectangle into the initial one, reference included.
    CFenCommunEssai o;
    o.SetPosition_NoWindowCall(11, 12);
    o.SetDimention_NoWindowCall(130, 140);
    o.CopieRectCourantVersInitial();
    EXPECT_EQ(o.Initial(), (std::vector<int>{11, 12, 130, 140}));
    EXPECT_EQ(o.RefAncrage(), (std::vector<int>{11, 12, 130, 140}));
}

TEST_F(FenCommunGeometrie, ClientSizeHandlerCallsUpdateGeometryOnChange) {
    CFenCommunEssai o;
    o.SetDimentionInt_NoWindowCall(100, 50);
    o.TraiteOnSize(100, 50);
    EXPECT_TRUE(o.updatesGeometrie.empty());
    o.TraiteOnSize(120, 45);
    ASSERT_EQ(o.updatesGeometrie.size(), 1u);
    EXPECT_EQ(o.updatesGeometrie[0], (std::pair<int, int>(20, -5)));
    EXPECT_EQ(o.nGetLargeurInt(), 120);
    EXPECT_EQ(o.nGetHauteurInt(), 45);
}

TEST_F(FenCommunGeometrie, RectanglesAndSafeMinimum) {
    CFenCommunEssai o;
    o.SetInitial(5, 6, 70, 80);
    o.SetPosition_NoWindowCall(10, 20);
    o.SetDimention_NoWindowCall(100, 50);
    o.SetDimentionInt_NoWindowCall(96, 40);
    tagRECT rc{};
    o.GetCadreExterne(&rc);
    EXPECT_EQ(std::vector<int>({rc.left, rc.top, rc.right, rc.bottom}), std::vector<int>({10, 20, 110, 70}));
    o.vGetRectCreationEcran(&rc);
    EXPECT_EQ(std::vector<int>({rc.left, rc.top, rc.right, rc.bottom}), std::vector<int>({5, 6, 75, 86}));
    o.GetRectNCInitialOrigineNCEcr(&rc);
    EXPECT_EQ(std::vector<int>({rc.left, rc.top, rc.right, rc.bottom}), std::vector<int>({0, 0, 70, 80}));
    o.GetRectClient(&rc);
    EXPECT_EQ(std::vector<int>({rc.left, rc.top, rc.right, rc.bottom}), std::vector<int>({0, 0, 96, 40}));
    // A stored position and size whose sum leaves the int range: the far
    // sides are held to it.
    o.SetInitial(2147483000, -2147483000, 1000, -1000);
    o.vGetRectCreationEcran(&rc);
    EXPECT_EQ(std::vector<int>({rc.right, rc.bottom}), std::vector<int>({INT32_MAX, INT32_MIN}));
    o.SetInitial(5, 6, 70, 80);
    // Not alive: the rectangle is stored as it is.
    o.SetRectNcOrigClientParent(tagRECT{1, 2, 31, 42});
    EXPECT_EQ(o.Courant(), (std::vector<int>{1, 2, 30, 40}));
    // Alive: moved and sized through the widget operations, updates unlocked after.
    o.bVivantEssai = true;
    o.SetRectNcOrigClientParent(tagRECT{5, 6, 105, 56});
    EXPECT_EQ(o.Courant(), (std::vector<int>{5, 6, 100, 50}));
    EXPECT_EQ(o.byFlags() & 0x40, 0);
    // The safe minimum is never below the frame (size minus client size),
    // and a negative minimum counts as 0.
    o.SetDimention_NoWindowCall(100, 50);
    o.SetLimites(-10, 60, 2147483647, 2147483647);
    EXPECT_EQ(o.nGetSafeLargeurMinAPI(), 4);
    EXPECT_EQ(o.nGetSafeHauteurMinAPI(), 60);
}

TEST_F(FenCommunGeometrie, TextPropertiesAndClickNames) {
    CFenCommunEssai o;
    o.SetName(L"BTN_Ok");
    Ecrit(o, P_NOTE, Texte(L"une note"));
    Ecrit(o, P_TITRENOTE, Texte(L"12"));
    Ecrit(o, P_MESSAGE, Texte(L"message"));
    CAny c;
    ASSERT_TRUE(o.bGetPropriete(P_NOTE, &c, nullptr));
    EXPECT_EQ(sTexte(c), L"une note");
    ASSERT_TRUE(o.bGetPropriete(P_TITRENOTE, &c, nullptr));
    EXPECT_EQ(sTexte(c), L"12");
    ASSERT_TRUE(o.bGetPropriete(P_MESSAGE, &c, nullptr));
    EXPECT_EQ(sTexte(c), L"message");
    o.rsMenuContextuel() = L"MENU_Ctx";
    ASSERT_TRUE(o.bGetPropriete(P_MENUCTX, &c, nullptr));
    EXPECT_EQ(sTexte(c), L"MENU_Ctx");

    // At run time a name the object cannot reach reads as empty; in edit
    // mode it reads as set.
    struct {
        const wchar_t* pszNom;
        bool bFenetre, bEdition;
        const wchar_t* pszLu;
    } const cas[] = {
        {L"btn_ok", false, false, L"btn_ok"},  // found (the object itself), case folded
        {L"Inconnu", false, false, L""},
        {L"Inconnu", true, false, L""},
        {L"Inconnu", true, true, L"Inconnu"},
    };
    for (const auto& k : cas) {
        o.pclFenPrincipale = k.bFenetre ? kFEN : nullptr;
        m_env.bModeEdition = k.bEdition;
        o.xSet_PropClicDroit(Texte(k.pszNom), nullptr);
        EXPECT_STREQ(o.clGetNomClicDroit().pszGet(), k.pszNom);
        o.xGet_PropClicDroit(&c, nullptr);
        EXPECT_EQ(sTexte(c), k.pszLu) << k.pszNom;
        o._SetPropDoubleClic(Texte(k.pszNom));
        o._clGetPropDoubleClic(&c);
        EXPECT_EQ(sTexte(c), k.pszLu) << k.pszNom;
    }
    // A value with no text clears the name.
    o.xSet_PropClicDroit(CAny(), nullptr);
    EXPECT_TRUE(o.clGetNomClicDroit().bEstVide());
}

// The application object learns which object opened a context menu, and
// counts the windows that are open.
TEST_F(FenCommunGeometrie, ContextObjectAndOpenWindowGoThroughTheApplication) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    ASSERT_TRUE(OBJ_bCreeExe());
    CObjetAPCodeOBJ::s_SetEnvironnement(&m_env);  // the application object set its own
    {
        CFenCommunEssai o;
        o.SetName(L"BTN_Menu");
        o._vSetChampContextuel();
        EXPECT_EQ(gpclExe->pclGetChampContextuel(), &o);
        EXPECT_STREQ(gpclExe->sGetNomChampContextuel().pszGet(), L"BTN_Menu");
        EXPECT_EQ(o.nGetRefFen(), 2);  // the application object holds one
        gpclExe->SetChampContextuelExe(nullptr, nullptr);

        EXPECT_FALSE(o.bEstDansFenetreOuverte());  // no main window
        o.pclFenPrincipale = kFEN;
        EXPECT_FALSE(o.bEstDansFenetreOuverte());
        gpclExe->AjouteFenetre(kFEN);
        EXPECT_TRUE(o.bEstDansFenetreOuverte());
        gpclExe->SupprimeFenetre(kFEN);
    }
    OBJ_LibereExe();
}

// With the Qt side: nothing reaches a widget that does not exist yet; then
// the size and position setters move the widget, and screen points map
// into it.
class FenCommunGeometrieQT : public kvessai::CQtEssai {};

TEST_F(FenCommunGeometrieQT, SettersReachTheWidgetOnceItExists) {
    kvessai::CFenetreQTEssai o;
    o.SetInitial(10, 20, 200, 100);
    Ecrit(o, P_HAUTEUR, Entier(80));
    EXPECT_EQ(o.Courant(), (std::vector<int>{0, 0, 0, 0}));
    ASSERT_TRUE(o.vbCreeALEcranGenerique(CInfoCreationFen(), 0, nullptr, nullptr));
    QWidget* w = o.pGetFenetre();
    ASSERT_NE(w, nullptr);
    o.SetSize(200, 100);
    o.SetTailleRefAncrage(200, 100, 0);
    Ecrit(o, P_LARGEUR, Entier(150));
    EXPECT_EQ(w->width(), 150);
    EXPECT_EQ(o.nGetLargeurRefAncrage(), 150);
    EXPECT_EQ(o.nGetHauteurRefAncrage(), 100);
    Ecrit(o, P_COLONNE, Entier(30));
    Ecrit(o, P_LIGNE, Entier(40));
    EXPECT_EQ(w->pos(), QPoint(30, 40));
    EXPECT_EQ(nLit(o, P_LARGEUR), 150);
    const QPoint ptEcran = w->mapToGlobal(QPoint(5, 6));
    tagPOINT pt{ptEcran.x(), ptEcran.y()};
    o.ConvertPointEcranToClient(&pt);
    EXPECT_EQ(pt.x, 5);
    EXPECT_EQ(pt.y, 6);
}

// A main window for the conversions: its VGA mode is the test's.
TEST_F(FenCommunGeometrie, ConversionsThatAreNotIdentities) {
    CFenCommunEssai clFen;
    m_env.pclFenetre = &clFen;
    CFenCommunEssai o;

    // Language units of 150 %: back conversions divide by 1.5, rounded.
    o.nEchelleCodeKL = 150;
    EXPECT_EQ(o.nConvertAPIVersCODEKL(7, 0), MulDiv(7, 1000, 1500));
    EXPECT_EQ(o.nConvertAPIVersCODEKL(7, 0), 5);  // 4.67 rounds up
    EXPECT_EQ(o.nConvertAPIVersCODEKL(-7, 0), -5);
    EXPECT_DOUBLE_EQ(o.dConvertCODEKLVersAPI(3.0, 0), 4.5);
    Ecrit(o, P_LARGEURMAX, Entier(20));
    EXPECT_EQ(o.nGetLargeurMaxAPI(), 30);
    EXPECT_EQ(nLit(o, P_LARGEURMAX), 20);
    o.nEchelleCodeKL = 100;

    // VGA: without a main window the value is unchanged; a window in VGA
    // mode without a factor of its own doubles it; its own factor wins.
    EXPECT_EQ(o.vnMulDivTaillePourModeVGA(15), 15);
    o.pclFenPrincipale = kFEN;
    EXPECT_EQ(o.vnMulDivTaillePourModeVGA(15), 15);
    clFen.bModeVGA = true;
    EXPECT_EQ(o.vnMulDivTaillePourModeVGA(15), 30);
    EXPECT_EQ(o.nConvertKVKMVersKV(15), 30);
    EXPECT_EQ(o.nConvertKVVersKVKM(30), 15);
    m_env.nFacteurVga = 125;
    EXPECT_EQ(o.vnMulDivTaillePourModeVGA(15), 19);  // 18.75

    // Mobile units follow the logical DPI.
    o.nDPI = 120;
    EXPECT_EQ(o.nConvertKVKMVersAPI(10), 13);  // 12.5
    EXPECT_EQ(o.nConvertAPIVersKVKM(13), 10);  // 10.4
    o.nDPI = 96;
    EXPECT_EQ(o.nConvertKVKMVersAPI(10), 10);
    // The product-unit forms are 96/96.
    EXPECT_EQ(o.nConvertAPIVersKV(123), 123);
    EXPECT_EQ(o.nConvertKVFloatVersAPI(2.9f), 2);
}

// The background is erased through the painter stand-in's recording back
// end: the client rectangle moved by the context's offset, a solid brush.
TEST(FenCommunFond, EraseFillsTheClientAreaUnlessTransparent) {
    // The module's Qt application first: the painter would start a plain one.
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    void* h = dlopen(KV_PNT_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    auto pfnSetRendu = reinterpret_cast<void (*)(int)>(dlsym(h, "KVPNT_SetRendu"));
    auto pfnJournal = reinterpret_cast<const char* (*)(IPeintre*)>(dlsym(h, "KVPNT_pszGetJournal"));
    ASSERT_TRUE(pfnSetRendu && pfnJournal);
    ILibShop* piAvant = CInformationDLL::ms_piLibShop;
    CInformationDLL::ms_piLibShop = kvhost::LibShop();
    pfnSetRendu(1);  // recording
    {
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        CInfoDessin clDessin(&image);
        clDessin.AjouterOffset(3, 4);
        IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
        ASSERT_NE(pi, nullptr);
        CFenCommunEssai o;
        o.SetDimentionInt_NoWindowCall(20, 10);
        for (uint32_t cl : {0xFF000000u, 0xFFFFFFFFu}) {
            o.clFond = cl;
            EXPECT_TRUE(o.vbClientTransparent());
            EXPECT_FALSE(o.bEraseBackground(clDessin));
        }
        EXPECT_EQ(std::string(pfnJournal(pi)), "");
        o.clFond = 0x00336699u;
        EXPECT_FALSE(o.vbClientTransparent());
        EXPECT_TRUE(o.bEraseBackground(clDessin));
        const std::string sJournal = pfnJournal(pi);
        EXPECT_EQ(sJournal.rfind("RemplitRectangle B:0,", 0), 0u) << sJournal;
        EXPECT_NE(sJournal.find(" P:- 3,4,20,10"), std::string::npos) << sJournal;
    }
    pfnSetRendu(-1);
    CInformationDLL::ms_piLibShop = piAvant;
    dlclose(h);
}

// The default environment posts a warning to the object's virtual machine.
class CVMAvertissements : public IVM {
public:
    void PosteAvertissement(CXError* pcl) override {
        nCodes.push_back(pcl->nGetUserErrorCode());
        nNiveaux.push_back(pcl->eGetErrorLevel());
    }
    std::vector<unsigned> nCodes;
    std::vector<uint32_t> nNiveaux;
};

class CObjetAvecVM : public CObjetAPCodeOBJ {
public:
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 2; }
    IVM* piGetVM() override { return piVM; }
    IVM* piVM = nullptr;
};

TEST(LeveWarningExecChamp, PostsToTheObjectsVirtualMachine) {
    CVMAvertissements vm;
    CObjetAvecVM o;
    o.LeveWarningExecChamp(PORTEE_WARNING_FENETRE, OBJWRN_ETAT_INVALIDE, 9);  // no machine: dropped
    o.piVM = &vm;
    o.LeveWarningExecChamp(PORTEE_WARNING_FENETRE, OBJWRN_ETAT_INVALIDE, 9);
    EXPECT_EQ(vm.nCodes, (std::vector<unsigned>{OBJWRN_ETAT_INVALIDE}));
    EXPECT_EQ(vm.nNiveaux, (std::vector<uint32_t>{ERRORLEVEL_NONFATALE}));
}

}  // namespace geometrie
