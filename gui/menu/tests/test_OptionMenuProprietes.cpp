// What an option shows the language: state and visibility setters with the
// refresh of their Qt entry (a recording back end), the properties read
// back, the check mark of a merged copy, the background of the options
// 29800 to 29809 under a new style, image strips loaded through the
// application, and an option turned into a submenu.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>

#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ModuleOBJ.h"
#include "gui/menu/BackendMenu.h"
#include "gui/menu/Menu.h"
#include "gui/style/StyleMenu.h"
#include "gui/valeurs/LogFont96.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostBoutique.h"

namespace essai_proprietes_option {

// Records the calls that reach the widget side.
class CBackendJournal final : public IBackendMenu {
public:
    std::vector<std::string> lignes;
    void vOuvreMenuPopup(CFenCommun*, CMenu*, const QPoint&) override {}
    void vAjouteOption(COptionMenu* p, int n) override {
        lignes.push_back("ajoute " + std::to_string(p->wGetID()) + "@" + std::to_string(n));
    }
    void vSupprimeOption(COptionMenu*, int n) override { lignes.push_back("supprime @" + std::to_string(n)); }
    bool vbVivant() override { return true; }
    bool vbCree(QWidget*, bool, bool) override { return true; }
    void vDetruit() override {}
    void* vhGetMenuWin32() override { return nullptr; }
    void vSetMenuWin32(void*) override {}
};

CAny Entier(int n) {
    CAny a;
    SetCAnyEntier(&a, n);
    return a;
}

CAny Texte(const wchar_t* psz) {
    CAny a;
    SetCAnyTexte(&a, psz);
    return a;
}

int nLitEntier(COptionMenu* p, int nPropriete) {
    CAny a;
    CXErrorModule e;
    EXPECT_TRUE(p->bGetPropriete(nPropriete, &a, &e)) << nPropriete;
    return nGetINTFromCAny(a);
}

std::wstring sLitTexte(COptionMenu* p, int nPropriete) {
    CAny a, t;
    CXErrorModule e;
    EXPECT_TRUE(p->bGetPropriete(nPropriete, &a, &e)) << nPropriete;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(a, &t, &nOk);
    return psz ? psz : L"";
}

void Ecrit(COptionMenu* p, int nPropriete, const CAny& v) {
    CXErrorModule e;
    EXPECT_TRUE(p->bSetPropriete(nPropriete, v, &e)) << nPropriete;
}

// A popup menu of three options (IDs 1, 2, 3) shown through the journal.
class OptionProprietes : public ::testing::Test {
protected:
    void SetUp() override {
        m_menu.AjouteOption(L"Un", 1, 0, 0);
        m_menu.AjouteOption(L"Deux", 2, 0, 0);
        m_menu.AjouteOption(L"Trois", 3, 1, 0);
        m_menu.SetBackend(&m_journal);
        m_pOption = m_menu.pclGetOption(1);
    }
    void TearDown() override { m_menu.SetBackend(nullptr); }

    CBackendJournal m_journal;
    CMenu m_menu{nullptr, L"Menu", 1};
    COptionMenu* m_pOption = nullptr;
};

enum { P_MESSAGE = 3, P_LIBELLE = 5, P_COULEUR = 20, P_FOND = 21, P_ETAT = 22, P_ETAT_INITIAL = 29 };
enum { P_VISIBLE = 73, P_VISIBLE_INITIAL = 74, P_GROUPE = 79, P_COCHEE = 133, P_LIBELLE2 = 143 };

// (setter, value, state and visibility before, stored state and visibility
// after, the calls reaching the widget).
TEST_F(OptionProprietes, EtatsEtVisibilite) {
    struct Cas {
        int nPropriete, nValeur, nEtatAvant, bVisibleAvant, nEtat, bVisible;
        std::vector<std::string> lignes;
    };
    const Cas cas[] = {
        // 2 hides without touching the state.
        {P_ETAT, 2, 1, 1, 1, 0, {"supprime @1"}},
        // 0x4004 shows and greys a hidden option: only an entry added.
        {P_ETAT, 0x4004, 0, 0, 4, 1, {"ajoute 2@1"}},
        // 0x4007 shows it, keeps the state and refreshes nothing.
        {P_ETAT, 0x4007, 1, 0, 1, 1, {}},
        {P_ETAT, 1, 0, 1, 1, 1, {"supprime @1", "ajoute 2@1"}},
        {P_ETAT, 4, 4, 1, 4, 1, {}},   // the same state
        {P_ETAT, 7, 0, 1, 0, 1, {}},   // above 4
        {P_ETAT_INITIAL, 4, 0, 1, 4, 1, {"supprime @1", "ajoute 2@1"}},
        {P_VISIBLE, 0, 0, 1, 0, 0, {"supprime @1"}},
        {P_VISIBLE, 1, 0, 0, 0, 1, {"ajoute 2@1"}},
        {P_VISIBLE, 1, 0, 1, 0, 1, {}},
        {P_VISIBLE_INITIAL, 0, 0, 1, 0, 0, {}},  // no refresh
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.nPropriete) + " = " + std::to_string(c.nValeur));
        m_pOption->SetState(c.nEtatAvant);
        m_pOption->SetVisible(c.bVisibleAvant);
        m_journal.lignes.clear();
        Ecrit(m_pOption, c.nPropriete, Entier(c.nValeur));
        EXPECT_EQ(m_pOption->nGetEtat(), c.nEtat);
        EXPECT_EQ(m_pOption->nGetVisible(), c.bVisible);
        EXPECT_EQ(nLitEntier(m_pOption, P_ETAT), c.nEtat);
        EXPECT_EQ(nLitEntier(m_pOption, P_VISIBLE) != 0, c.bVisible != 0);
        EXPECT_EQ(m_journal.lignes, c.lignes);
    }
}

TEST_F(OptionProprietes, TextesCocheEtCouleurs) {
    Ecrit(m_pOption, P_LIBELLE, Texte(L"&Ouvrir\tCtrl+O"));
    EXPECT_EQ(m_journal.lignes, (std::vector<std::string>{"supprime @1", "ajoute 2@1"}));
    EXPECT_EQ(sLitTexte(m_pOption, P_LIBELLE2), L"&Ouvrir\tCtrl+O");
    EXPECT_EQ(m_pOption->cGetAccesKey(), L'O');
    // A number given as the label is its text.
    Ecrit(m_pOption, P_LIBELLE2, Entier(42));
    EXPECT_EQ(sLitTexte(m_pOption, P_LIBELLE), L"42");

    m_journal.lignes.clear();
    Ecrit(m_pOption, P_MESSAGE, Texte(L"Aide"));
    Ecrit(m_pOption, P_GROUPE, Texte(L"g1,g2"));
    EXPECT_TRUE(m_journal.lignes.empty());
    EXPECT_EQ(sLitTexte(m_pOption, P_MESSAGE), L"Aide");
    EXPECT_EQ(sLitTexte(m_pOption, P_GROUPE), L"g1,g2");

    Ecrit(m_pOption, P_COCHEE, Entier(1));
    EXPECT_TRUE(m_pOption->bEstCochee());
    EXPECT_EQ(nLitEntier(m_pOption, P_COCHEE), 1);

    Ecrit(m_pOption, P_COULEUR, Entier(0x0000FF));
    Ecrit(m_pOption, P_FOND, Entier(0x00FF00));
    EXPECT_EQ(nLitEntier(m_pOption, P_COULEUR), 0x0000FF);
    EXPECT_EQ(nLitEntier(m_pOption, P_FOND), 0x00FF00);
    for (int n : {1, 3}) {
        EXPECT_EQ(m_pOption->clGetCouleurTexteSelonEtat(n).nGetValeur(), 0x0000FFu) << n;
        EXPECT_EQ(m_pOption->clGetCouleurFondSelonEtat(n).nGetValeur(), 0x00FF00u) << n;
    }
    // Automatic colours give the system's; an unknown style gives style 1's.
    m_pOption->clGetStyle().clGetLibSelectedOption().SetCouleur(CCouleur::Automatique);
    EXPECT_EQ(m_pOption->clGetCouleurTexteSelonEtat(4).nGetValeur(), CCouleur::SysSelectedText.nGetValeur());
    EXPECT_EQ(m_pOption->clGetCouleurTexteSelonEtat(9).nGetValeur(), 0x0000FFu);
    m_pOption->clGetStyle().clGetLibNormalPrincipal().SetCouleur(CCouleur::Automatique);
    EXPECT_EQ(m_pOption->clGetCouleurTexteSelonEtat(9).nGetValeur(), 0u);
}

// The check mark set on a merged copy reaches its source.
TEST(OptionMiroir, CocheSurCopieFusionnee) {
    CMenu source(nullptr, L"Source", 1);
    source.AjouteOption(L"A", 7, 0, 0);
    CMenu cible(nullptr, L"Cible", 1);
    cible.AjouteOption(L"X", 1, 0, 0);
    cible.AjouteLesOptionsDuMenu(&source, 1, COptionMenu::MODE_MIROIR);
    ASSERT_EQ(cible.nGetNbOption(), 3);
    COptionMenu* pCopie = cible.pclGetOption(2);
    ASSERT_EQ(pCopie->pclGetMiroir(), source.pclGetOption(0));
    Ecrit(pCopie, P_COCHEE, Entier(1));
    EXPECT_TRUE(pCopie->bEstCochee());
    EXPECT_TRUE(source.pclGetOption(0)->bEstCochee());
    // The text colour follows the chain too.
    Ecrit(pCopie, P_COULEUR, Entier(0x112233));
    EXPECT_EQ(nLitEntier(source.pclGetOption(0), P_COULEUR), 0x112233);
}

// An option 29805 keeps the background of its unselected caption when a
// new style is applied; its neighbour takes the style's.
TEST(OptionStyle, Id29805GardeSonFond) {
    for (int bPopup : {1, 0}) {
        SCOPED_TRACE(bPopup);
        CMenu menu(nullptr, L"Menu", bPopup);
        COptionMenu* pGarde = menu.AjouteOption(L"Garde", 29805, 0, 0);
        COptionMenu* pAutre = menu.AjouteOption(L"Autre", 29810, 0, 0);
        for (COptionMenu* p : {pGarde, pAutre}) Ecrit(p, P_FOND, Entier(0x123456));
        CStyleMenu style;
        style.clGetLibNormalPrincipal().SetCouleurFond(CCouleur(0x00AA00u));
        style.clGetLibNormalOption().SetCouleurFond(CCouleur(0x00AA00u));
        menu.ChangeStyleRecursif(style);
        const int nStyle = bPopup ? 3 : 1;
        EXPECT_EQ(pGarde->clGetCouleurFondSelonEtat(nStyle).nGetValeur(), 0x123456u);
        EXPECT_EQ(pAutre->clGetCouleurFondSelonEtat(nStyle).nGetValeur(), 0x00AA00u);
    }
}

// Images loaded through the application object and the painter.
class OptionImage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        ASSERT_TRUE(OBJ_bCreeExe());
        kvhost::SetLibrairieBoutique(1, ghGetModuleOBJ());
        gpclExe->GivLibShop(kvhost::Boutique());
    }
    void TearDown() override {
        for (const QString& s : m_fichiers) QFile::remove(s);
        OBJ_LibereExe();
        kvhost::SetLibrairieBoutique(1, nullptr);
    }
    std::wstring sImage(int nLargeur, int nHauteur) {
        QImage img(nLargeur, nHauteur, QImage::Format_ARGB32);
        img.fill(0xFF336699);
        const QString s = QDir::temp().filePath(
            QString("kv_option_%1_%2x%3.png").arg(QCoreApplication::applicationPid()).arg(nLargeur).arg(nHauteur));
        EXPECT_TRUE(img.save(s, "PNG"));
        m_fichiers.push_back(s);
        return s.toStdWString();
    }
    std::vector<QString> m_fichiers;
};

TEST_F(OptionImage, BandesDeCinqEtats) {
    struct Cas {
        int nLargeur, nHauteur, nEtats;
    };
    for (const Cas& c : {Cas{100, 20, 5}, Cas{100, 21, 1}}) {
        SCOPED_TRACE(c.nHauteur);
        CMenu menu(nullptr, L"Menu", 1);
        COptionMenu* p = menu.AjouteOption(L"Image", 1, 0, 0);
        EXPECT_EQ(p->nGetNbEtatsImage(), 1);
        Ecrit(p, 52, Texte(sImage(c.nLargeur, c.nHauteur).c_str()));
        ASSERT_NE(p->piGetImage(), nullptr);
        EXPECT_EQ(p->piGetImage()->nGetHauteurImage(), c.nHauteur);
        EXPECT_EQ(p->nGetNbEtatsImage(), c.nEtats);
    }
}

TEST_F(OptionImage, NomsSansChargement) {
    CMenu menu(nullptr, L"Menu", 1);
    COptionMenu* p = menu.AjouteOption(L"Image", 1, 0, 0);
    const std::wstring s = sImage(10, 10);
    Ecrit(p, 52, Texte(s.c_str()));
    IImagePNT* piImage = p->piGetImage();
    ASSERT_NE(piImage, nullptr);
    // The resource name keeps the image held, its case ignored.
    Ecrit(p, 52, Texte(L"obj:ressource"));
    EXPECT_EQ(p->piGetImage(), piImage);
    // A missing file, an empty name: no image.
    Ecrit(p, 52, Texte(s.c_str()));
    Ecrit(p, 52, Texte(L"/nonexistent/x.png"));
    EXPECT_EQ(p->piGetImage(), nullptr);
    Ecrit(p, 52, Texte(s.c_str()));
    Ecrit(p, 52, Texte(L""));
    EXPECT_EQ(p->piGetImage(), nullptr);
    EXPECT_EQ(sLitTexte(p, 52), L"");
}

// Turned into a submenu, the option keeps its place, ID, name and record;
// the parent gains the menu and loses the option, and its Qt entry is
// replaced at the same index.
TEST_F(OptionProprietes, TransformeEnSousMenu) {
    m_pOption->SetName(L"OPT_DEUX");
    m_pOption->SetCochee(1);
    m_pOption->SetState(COptionMenu::ETAT_GRISE);
    m_pOption->SetMessage(L"Aide");
    m_journal.lignes.clear();
    CMenu* pMenu = m_pOption->pclTransformeEnMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(m_menu.nGetNbOption(), 3);
    EXPECT_EQ(m_menu.pclGetOption(1), pMenu);
    EXPECT_EQ(pMenu->pclGetParent(), &m_menu);
    EXPECT_TRUE(pMenu->bMenu());
    EXPECT_TRUE(pMenu->bEstPopup());
    EXPECT_EQ(pMenu->wGetID(), 2);
    EXPECT_EQ(std::wstring(pMenu->pszGetName()), L"OPT_DEUX");
    EXPECT_EQ(std::wstring(pMenu->sGetLibelle().pszGet()), L"Deux");
    EXPECT_EQ(std::wstring(pMenu->sGetMessage().pszGet()), L"Aide");
    EXPECT_TRUE(pMenu->bEstCochee());
    EXPECT_EQ(pMenu->nGetEtat(), COptionMenu::ETAT_GRISE);
    EXPECT_EQ(m_journal.lignes, (std::vector<std::string>{"supprime @1", "ajoute 2@1"}));
    // A menu is returned as it is; the new one takes entries.
    EXPECT_EQ(pMenu->pclTransformeEnMenu(), pMenu);
    EXPECT_NE(pMenu->AjouteOption(L"Fille", 20, 0, 0), nullptr);
    EXPECT_EQ(m_menu.pclFindOptionFromID(20)->pclGetParent(), pMenu);

    // Without parent the caller holds the new menu.
    COptionMenu* pSeule = new COptionMenu(nullptr, L"Seule");
    pSeule->SetID(9);
    CMenu* pMenuSeul = pSeule->pclTransformeEnMenu();
    EXPECT_EQ(pMenuSeul->wGetID(), 9);
    pMenuSeul->vRelease();
    pSeule->vRelease();
}

TEST_F(OptionProprietes, CheminsEtDescription) {
    CMenu* pSous = static_cast<CMenu*>(m_menu.AjouteOption(L"&Fichier", 10, 2, 1));
    COptionMenu* pFille = pSous->AjouteOption(L"&Nouveau", 11, 0, 0);
    m_menu.SetTexte(L"&Racine");
    CTString s;
    pFille->GetPathShortcut55(s);
    EXPECT_EQ(std::wstring(s.pszGet()), L"RFN");
    EXPECT_TRUE(pFille->bDansMenuContextuel());
    EXPECT_FALSE(m_menu.bDansMenuContextuel());  // no parent

    CTString d;
    m_menu.vAddGpwDescriptionMenu_55(d, 0);
    EXPECT_EQ(std::wstring(d.pszGet()), L"\r\n1,1,Un\r\n2,1,Deux\r\n3,1,Trois\r\n10,1,&Fichier\r\n11,2,&Nouveau");

    CMenu barre(nullptr, L"Barre", 0);
    CMenu* pSousBarre = static_cast<CMenu*>(barre.AjouteOption(L"Edition", 30, 0, 1));
    COptionMenu* pDansBarre = pSousBarre->AjouteOption(L"Copier", 31, 0, 0);
    EXPECT_FALSE(pDansBarre->bDansMenuContextuel());
    EXPECT_FALSE(pSousBarre->bDansMenuContextuel());
}

TEST_F(OptionProprietes, NomCompletEtPolice) {
    m_menu.SetName(L"MENU");
    m_pOption->SetName(L"OPT");
    CTString s;
    m_pOption->GetNomComplet(s);
    EXPECT_EQ(std::wstring(s.pszGet()), L"MENU.OPT");
    // A root menu from an internal window is named after that window.
    CMenu source(nullptr, L"", 1);
    source.SetName(L"FI");
    {
        CMenu copie(nullptr, L"", 1);
        copie.SetName(L"CTX");
        copie.vSetFenInterneSource(&source);
        copie.GetNomComplet(s);
        EXPECT_EQ(std::wstring(s.pszGet()), L"FI.CTX");
    }

    // A font with a colour gives the four caption styles that colour and
    // refreshes; 0xFBADC0DE leaves the colours.
    CLogFont96 stPolice{};
    m_journal.lignes.clear();
    m_pOption->vSetFont(stPolice, 0x0000FFu);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(m_pOption->clGetCouleurTexteSelonEtat(n).nGetValeur(), 0x0000FFu) << n;
    EXPECT_EQ(m_journal.lignes, (std::vector<std::string>{"supprime @1", "ajoute 2@1"}));
    m_pOption->vSetFont(stPolice, 0xFBADC0DEu);
    EXPECT_EQ(m_pOption->clGetCouleurTexteSelonEtat(2).nGetValeur(), 0x0000FFu);
    EXPECT_EQ(m_pOption->vpclGetGetPolice(), &m_pOption->clGetStyle().clGetLibNormalPrincipal().clGetPolice());
}

// A change of language takes the new texts unless the program changed them.
TEST(OptionLangue, TextesNonModifiesParProgramme) {
    COptionMenu ancienne(nullptr, L"Open");
    ancienne.SetMessage(L"Opens");
    COptionMenu nouvelle(nullptr, L"Ouvrir");
    nouvelle.SetMessage(L"Ouvre");
    COptionMenu option(nullptr, L"Open");
    option.SetMessage(L"Changed by code");
    option.ChangeLangueOption(&ancienne, &nouvelle);
    EXPECT_EQ(std::wstring(option.sGetLibelle().pszGet()), L"Ouvrir");
    EXPECT_EQ(std::wstring(option.sGetMessage().pszGet()), L"Changed by code");
}

}  // namespace essai_proprietes_option
