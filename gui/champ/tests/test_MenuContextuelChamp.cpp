// The context menu of a control: the named menu, the automatic menu and the
// two merged behind a separator in either order, the special settings, the
// setting at run time with its warnings (a name or an id no menu has), a
// merged menu with nothing visible, and captions taking an argument.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/menu/Menu.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"

namespace test_menu_contextuel_champ {

using kvchampessai::CChampEssai;
using kvchampessai::CFenPrincipaleEssai;
using kvvaleursessai::Entier;
using kvvaleursessai::Texte;

// Two automatic options whose captions are the module's texts 4543 and 4544.
constexpr unsigned kRES_A = 4543, kRES_B = 4544;
constexpr int kFAA_A = 29901, kFAA_B = 29902, kFAA_ARG = 29903;
constexpr uint16_t kSEP = 0xFFFF;  // a separator in the lists below

std::wstring sRessource(unsigned nId) {
    CTString s;
    EXPECT_TRUE(DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), nId, &s, 0)) << nId;
    return s.pszGet() ? s.pszGet() : L"";
}

// A control with an automatic context menu of two options (hidden when
// asked), like an edit control's.
class CChampAuto : public CChampEssai {
public:
    bool bOptionsCachees = false;
    CTString& rsMenuContextuel() { return m_sMenuContextuel; }
    bool _vbMenuCtxParDefautExiste() override { return true; }
    void _vAjouteOptionMenuCtxParDefaut(CMenu* pclMenu) override {
        for (auto [nRes, nFaa] : {std::pair{kRES_A, kFAA_A}, std::pair{kRES_B, kFAA_B}})
            if (COptionMenu* pcl = _pclCreateOptionMenuPopup(pclMenu, nRes, nFaa, true, 0, false))
                if (bOptionsCachees) pcl->SetVisible(0);
    }
};

class CEnvAvertissements : public IEnvironnementObjet {
public:
    std::vector<int> vAvertissements;
    void LeveWarningExec(CObjetAPCodeOBJ*, ePORTEE_WARNING_EXEC, int nWarning, CXError&) override {
        vAvertissements.push_back(nWarning);
    }
};

// Entry ids of a menu, kSEP for a separator.
std::vector<uint16_t> Ids(CMenu* p) {
    std::vector<uint16_t> v;
    for (int i = 0; i < p->nGetNbOption(); ++i) {
        COptionMenu* pcl = p->pclGetOption(i);
        v.push_back(pcl->bEstSeparateur() ? kSEP : pcl->wGetID());
    }
    return v;
}

class MenuContextuelChamp : public ::testing::Test {
protected:
    void SetUp() override {
        CObjetAPCodeOBJ::s_SetEnvironnement(&m_env);
        m_pclFen = new CFenPrincipaleEssai();
        m_pclMenu = new CMenu(nullptr, L"", 1);
        m_pclMenu->SetName(L"MenuPerso");
        m_pclMenu->SetID(7);
        m_pclMenu->pclAjouteOption(L"Un", 7001, 99, 0, false);
        m_pclMenu->pclAjouteOption(L"Deux", 7002, 99, 0, false);
        m_pclFen->AjouteMenuContextuel(m_pclMenu);
        m_pclChamp = new CChampAuto();
        m_pclChamp->SetFenetrePrincipale(m_pclFen);
        m_pclFen->vAddChampEx(m_pclChamp, 0);
        m_pclChamp->nRelease();
    }
    void TearDown() override {
        m_pclFen->nRelease();
        CObjetAPCodeOBJ::s_SetEnvironnement(nullptr);
    }
    // The setting at run time; the warnings it raised.
    std::vector<int> Regle(const CAny& a) {
        m_env.vAvertissements.clear();
        m_pclChamp->xSet_PropMenuContextuel(a, nullptr);
        return m_env.vAvertissements;
    }
    std::wstring sReglage() {
        const wchar_t* psz = m_pclChamp->sGetMenuContextuel().pszGet();
        return psz ? psz : L"";
    }

    CEnvAvertissements m_env;
    CFenPrincipaleEssai* m_pclFen = nullptr;
    CMenu* m_pclMenu = nullptr;
    CChampAuto* m_pclChamp = nullptr;
};

// The setting as the description gives it: which entries the menu shows.
TEST_F(MenuContextuelChamp, MenuShownForEachSetting) {
    const std::vector<uint16_t> vAuto{kFAA_A, kFAA_B}, vPerso{7001, 7002};
    struct SCas {
        const wchar_t* pszReglage;
        bool bMenu;
        std::vector<uint16_t> vIds;
    } cas[] = {
        {L"", true, vAuto},
        {L"+", true, vAuto},
        {L"MenuPerso", true, vPerso},
        {L"+MenuPerso", true, {kFAA_A, kFAA_B, kSEP, 7001, 7002}},
        {L"MenuPerso+", true, {7001, 7002, kSEP, kFAA_A, kFAA_B}},
        {L"+Absent", true, vAuto},
        {L"<NO FAA MENU>", false, {}},
        {L"<NO CONTEXT MENU>", false, {}},
        {L"Absent", false, {}},
    };
    for (const SCas& c : cas) {
        m_pclChamp->rsMenuContextuel() = c.pszReglage;
        CMenu* pclMenu = m_pclChamp->vpclGetMenuContextuel();
        ASSERT_EQ(pclMenu != nullptr, c.bMenu) << static_cast<const void*>(c.pszReglage);
        if (!pclMenu) continue;
        EXPECT_EQ(Ids(pclMenu), c.vIds);
        pclMenu->vRelease();
    }
    m_pclChamp->rsMenuContextuel() = L"<NO CONTEXT MENU>";
    EXPECT_FALSE(m_pclChamp->vbPeutAfficherMenuCtxFaa());
    m_pclChamp->rsMenuContextuel() = L"<no context menu>";
    EXPECT_FALSE(m_pclChamp->vbPeutAfficherMenuCtxFaa());  // compared without case
    m_pclChamp->rsMenuContextuel() = L"";
    EXPECT_TRUE(m_pclChamp->vbPeutAfficherMenuCtxFaa());
}

// The automatic options take the module's texts; the named menu's options
// are copies, the window's menu keeps its own.
TEST_F(MenuContextuelChamp, MergedMenuCaptionsAndCopies) {
    m_pclChamp->rsMenuContextuel() = L"MenuPerso+";
    CMenu* pclMenu = m_pclChamp->vpclGetMenuContextuel();
    ASSERT_NE(pclMenu, nullptr);
    ASSERT_NE(pclMenu, m_pclMenu);
    ASSERT_EQ(pclMenu->nGetNbOption(), 5);
    EXPECT_EQ(std::wstring(pclMenu->pclGetOption(0)->sGetLibelle().pszGet()), L"Un");
    EXPECT_EQ(std::wstring(pclMenu->pclGetOption(3)->sGetLibelle().pszGet()), sRessource(kRES_A));
    EXPECT_EQ(std::wstring(pclMenu->pclGetOption(4)->sGetLibelle().pszGet()), sRessource(kRES_B));
    EXPECT_NE(pclMenu->pclGetOption(0), m_pclMenu->pclGetOption(0));
    EXPECT_EQ(m_pclMenu->nGetNbOption(), 2);
    pclMenu->vRelease();
}

// At run time a name must name a menu, "<NO FAA MENU>" and "<NO CONTEXT
// MENU>" excepted (with their case); an id stores its menu's name.
TEST_F(MenuContextuelChamp, SettingAtRunTime) {
    struct SCas {
        CAny a;
        std::vector<int> vAvertissements;
        const wchar_t* pszReglage;
    } cas[] = {
        {Texte(L"+MenuPerso"), {}, L"+MenuPerso"},
        {Texte(L"MenuPerso+"), {}, L"MenuPerso+"},
        {Texte(L"menuperso"), {}, L"menuperso"},
        {Texte(L"<NO FAA MENU>"), {}, L"<NO FAA MENU>"},
        {Texte(L"<NO CONTEXT MENU>"), {}, L"<NO CONTEXT MENU>"},
        {Texte(L"+"), {10623}, L""},
        {Texte(L""), {10623}, L""},
        {Texte(L"<no faa menu>"), {10623}, L""},
        {Texte(L"Absent"), {10623}, L""},
        {Entier(7), {}, L"MenuPerso"},
        {Texte(L"7"), {}, L"MenuPerso"},
        {Entier(8), {10622}, L""},
    };
    for (const SCas& c : cas) {
        m_pclChamp->rsMenuContextuel() = L"Avant";
        EXPECT_EQ(Regle(c.a), c.vAvertissements) << c.pszReglage;
        EXPECT_EQ(sReglage(), c.pszReglage);
    }
    // A null value empties the setting without a warning.
    CAny clNull;
    clNull.SetNull();
    EXPECT_TRUE(Regle(clNull).empty());
    EXPECT_EQ(sReglage(), L"");
    // In edit mode any name is taken.
    m_pclFen->SetModeEdition(true);
    EXPECT_TRUE(Regle(Texte(L"Absent")).empty());
    EXPECT_EQ(sReglage(), L"Absent");
}

// Nothing visible: no menu and nothing opens; otherwise the menu opens
// (any popup that shows is dismissed).
TEST_F(MenuContextuelChamp, OpeningAndMenuWithoutVisibleOption) {
    m_pclChamp->bOptionsCachees = true;
    for (int i = 0; i < m_pclMenu->nGetNbOption(); ++i) m_pclMenu->pclGetOption(i)->SetVisible(0);
    m_pclChamp->rsMenuContextuel() = L"+MenuPerso";
    EXPECT_EQ(m_pclChamp->vpclGetMenuContextuel(), nullptr);
    EXPECT_FALSE(m_pclChamp->bOuvertureMenuContextuel(10, 10, 0));

    m_pclChamp->bOptionsCachees = false;
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    int nFermes = 0;
    QTimer clGarde;
    QObject::connect(&clGarde, &QTimer::timeout, [&nFermes] {
        if (QWidget* p = QApplication::activePopupWidget()) {
            p->close();
            ++nFermes;
        }
    });
    clGarde.start(50);
    EXPECT_TRUE(m_pclChamp->bOuvertureMenuContextuel(10, 10, 0));
    EXPECT_TRUE(m_pclChamp->bOuvertureMenuContextuel(-1, -1, 0));
    m_pclChamp->rsMenuContextuel() = L"<NO FAA MENU>";
    EXPECT_FALSE(m_pclChamp->bOuvertureMenuContextuel(10, 10, 0));
    EXPECT_EQ(nFermes, 2);  // both openings showed a popup, each dismissed
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The window's own setting: a menu name or id, refused names warned; the
// window shows the named menu only.
TEST_F(MenuContextuelChamp, WindowSetting) {
    m_env.vAvertissements.clear();
    m_pclFen->xSet_PropMenuContextuel(Texte(L"Absent"), nullptr);
    EXPECT_EQ(m_env.vAvertissements, (std::vector<int>{10623}));
    EXPECT_EQ(m_pclFen->vpclGetMenuContextuel(), nullptr);
    EXPECT_FALSE(m_pclFen->bOuvertureMenuContextuel(10, 10, 0));
    m_pclFen->xSet_PropMenuContextuel(Entier(7), nullptr);
    EXPECT_EQ(std::wstring(m_pclFen->sGetMenuContextuel().pszGet()), L"MenuPerso");
    CMenu* pclMenu = m_pclFen->vpclGetMenuContextuel();
    EXPECT_EQ(pclMenu, m_pclMenu);
    if (pclMenu) pclMenu->vRelease();
    m_pclFen->xSet_PropMenuContextuel(Texte(L"+MenuPerso"), nullptr);
    pclMenu = m_pclFen->vpclGetMenuContextuel();
    EXPECT_EQ(pclMenu, m_pclMenu);
    if (pclMenu) pclMenu->vRelease();
}

// An argument longer than 25 characters is cut and followed by "...";
// "%1!s!" and "%1" both take it, once; an inactive or absent feature adds
// nothing.
TEST_F(MenuContextuelChamp, CaptionWithArgument) {
    const std::wstring s25(25, L'a'), s30 = std::wstring(25, L'b') + L"cdefg";
    struct SCas {
        const wchar_t* pszCaption;
        std::wstring sArg;
        std::wstring sAttendu;
    } cas[] = {
        {L"Find \"%1\"", s30, L"Find \"" + std::wstring(25, L'b') + L"...\""},
        {L"Find \"%1\"", s25, L"Find \"" + s25 + L"\""},
        {L"Find %1!s! (%1)", L"x", L"Find x (x)"},
        // An argument holding the marks is not replaced again.
        {L"Find %1!s! (%1)", L"%1!s!", L"Find %1!s! (%1!s!)"},
    };
    for (const SCas& c : cas) {
        m_pclChamp->AjouteLibelleFaaPerso(kFAA_ARG, c.pszCaption);
        auto* pclMenu = new CMenu(nullptr, L"", 1);
        COptionMenu* pcl =
            m_pclChamp->_CreateOptionMenuPopup_WithArgSTR(pclMenu, kRES_A, c.sArg.c_str(), kFAA_ARG, false, 0, true);
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(std::wstring(pcl->sGetLibelle().pszGet()), c.sAttendu);
        EXPECT_EQ(pcl->nGetEtat(), COptionMenu::ETAT_GRISE);
        EXPECT_TRUE(pcl->bEstCochee());
        pclMenu->vRelease();
    }
    EXPECT_STREQ(CChamp::spszGetTypeImageRessource(6838), L"RT_IIMAGE");
    EXPECT_STREQ(CChamp::spszGetTypeImageRessource(6841), L"RT_IIMAGE");
    EXPECT_STREQ(CChamp::spszGetTypeImageRessource(6842), L"__RT_BITMAP__");
}

}  // namespace test_menu_contextuel_champ
