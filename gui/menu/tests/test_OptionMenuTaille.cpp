// What an option's entry needs and shows: its size (caption, the widest
// shortcut of its menu, greyed, icon column, image height, separators, the
// main menu), the visit of its captions drawn on a background of their own,
// its image from the module's resources and the Office XP look its style
// keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/abi/tests/ImagePNTNeutre.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/habillage/Libelle.h"
#include "gui/menu/IOptionMenu.h"
#include "gui/menu/Menu.h"
#include "gui/menu/VisiteurLibAff.h"
#include "gui/style/StyleMenu.h"
#include "host/services/HostImages.h"

namespace test_option_menu_taille {

// An image of a given size, counted by the test.
class CImageTaille final : public kvabitest::CImagePNTNeutre {
public:
    CImageTaille(int w, int h) : m_w(w), m_h(h) {}
    uint32_t AddRef() override { return ++nRef; }
    uint32_t Release() override { return --nRef; }
    int nGetLargeurImage() override { return m_w; }
    int nGetHauteurImage() override { return m_h; }
    uint32_t nRef = 1;

private:
    int m_w, m_h;
};

class OptionMenuTaille : public kvessai::CQtEssai {
protected:
    void TearDown() override {
        if (m_pclMenu) m_pclMenu->vRelease();
        kvessai::CQtEssai::TearDown();
    }
    // The text as the option's popup captions measure it (the larger of
    // the normal and the selected one), on the scratch painter.
    static tagSIZE Texte(COptionMenu* pcl, const wchar_t* psz) {
        const CInfoDessin clInfo(CInfoDessin::s_piGetPeintreTemp());
        tagSIZE st{0, 0};
        for (CLibelleMenu* p : {&pcl->clGetStyle().clGetLibNormalOption(), &pcl->clGetStyle().clGetLibSelectedOption()}) {
            int w = 0, h = 0;
            p->GetNeededSizePeintre(clInfo, psz, &w, &h, 0, 0);
            st.cx = std::max(st.cx, w);
            st.cy = std::max(st.cy, h);
        }
        return st;
    }
    static tagSIZE Taille(COptionMenu* pcl, bool bSansRaccourci = false) {
        tagSIZE st{-1, -1};
        pcl->GetNeededSizeEx(nullptr, &st.cx, &st.cy, bSansRaccourci);
        return st;
    }
    CMenu* m_pclMenu = nullptr;
};

TEST_F(OptionMenuTaille, EntrySizes) {
    ASSERT_NE(CInfoDessin::s_piGetPeintreTemp(), nullptr);
    m_pclMenu = new CMenu(nullptr, L"ctx", 1);
    COptionMenu* pclOuvrir = m_pclMenu->AjouteOption(L"&Ouvrir", 1, 100, 0);
    const tagSIZE stOuvrir = Texte(pclOuvrir, L"&Ouvrir");
    ASSERT_GT(stOuvrir.cx, 0);
    // Alone in its menu, no shortcut: the text, 8 wide and 4 high more.
    tagSIZE st = Taille(pclOuvrir);
    EXPECT_EQ(st.cx, stOuvrir.cx + 8);
    EXPECT_EQ(st.cy, stOuvrir.cy + 4);
    st = Taille(pclOuvrir, true);
    EXPECT_EQ(st.cx, stOuvrir.cx);

    // A sibling's shortcut widens every entry of the menu (tab or backspace).
    COptionMenu* pclEnreg = m_pclMenu->AjouteOption(L"Enregistrer\tCtrl+S", 2, 100, 0);
    COptionMenu* pclQuitter = m_pclMenu->AjouteOption(L"Quitter\bAlt+F4+F4", 3, 100, 0);
    const int nRaccourci =
        std::max(Texte(pclEnreg, L"Ctrl+S").cx, Texte(pclQuitter, L"Alt+F4+F4").cx);
    ASSERT_GT(nRaccourci, 0);
    EXPECT_EQ(Taille(pclOuvrir).cx, stOuvrir.cx + nRaccourci + 18);
    EXPECT_EQ(Taille(pclEnreg).cx, Texte(pclEnreg, L"Enregistrer").cx + nRaccourci + 18);
    EXPECT_EQ(Taille(pclQuitter).cx, Texte(pclQuitter, L"Quitter").cx + nRaccourci + 18);
    EXPECT_EQ(Taille(pclEnreg, true).cx, Texte(pclEnreg, L"Enregistrer").cx);
    // The option's interface answers the same through its slot 115.
    {
        IOptionMenu* pi = pclEnreg->PIGetIOptionMenu();
        ASSERT_NE(pi, nullptr);
        int w = -1, h = -1;
        kvabitest::AppelSlot<void>(pi, 115, static_cast<void*>(nullptr), &w, &h);
        EXPECT_EQ(w, Taille(pclEnreg).cx);
        EXPECT_EQ(h, Taille(pclEnreg).cy);
        kvabitest::AppelSlot<int>(pi, 2);  // the reference PIGetIOptionMenu gave
    }

    // Greyed: one more each way.
    pclOuvrir->SetState(COptionMenu::ETAT_GRISE);
    st = Taille(pclOuvrir, true);
    EXPECT_EQ(st.cx, stOuvrir.cx + 1);
    EXPECT_EQ(st.cy, stOuvrir.cy + 5);
    pclOuvrir->SetState(COptionMenu::ETAT_ACTIF);

    // An image in the menu: the icon column for every entry; its height
    // plus 2 as the least height, unless that passes 128.
    CImageTaille clPetite(16, 40), clGrande(16, 200);
    pclEnreg->ChargeImageOptionFromIImage(&clPetite, 1);
    EXPECT_EQ(Taille(pclOuvrir, true).cx, stOuvrir.cx + 23);
    EXPECT_EQ(Taille(pclOuvrir, true).cy, stOuvrir.cy + 4);
    EXPECT_EQ(Taille(pclEnreg, true).cy, std::max(Texte(pclEnreg, L"Enregistrer").cy + 4, 42));
    pclEnreg->ChargeImageOptionFromIImage(&clGrande, 1);
    EXPECT_EQ(Taille(pclEnreg, true).cy, Texte(pclEnreg, L"Enregistrer").cy + 4);
    pclEnreg->ChargeImageOptionFromIImage(nullptr, 1);
    EXPECT_EQ(clPetite.nRef, 1u);
    EXPECT_EQ(clGrande.nRef, 1u);

    // A separator: 0 by 10.
    m_pclMenu->AjouteSeparateur(100);
    st = Taille(m_pclMenu->pclGetOption(m_pclMenu->nGetNbOption() - 1));
    EXPECT_EQ(st.cx, 0);
    EXPECT_EQ(st.cy, 10);

    // In a main menu: no shortcut text, the icon only for an entry with an
    // image (16), no image height.
    auto* pclBarre = new CMenu(nullptr, L"", 0);
    COptionMenu* pclFichier = pclBarre->AjouteOption(L"Fichier\tF", 1, 100, 0);
    pclBarre->AjouteOption(L"Edition", 2, 100, 0)->ChargeImageOptionFromIImage(&clGrande, 1);
    const tagSIZE stFichier = Texte(pclFichier, L"Fichier\tF");
    st = Taille(pclFichier);
    EXPECT_EQ(st.cx, stFichier.cx + 8);
    EXPECT_EQ(st.cy, stFichier.cy + 4);
    pclFichier->ChargeImageOptionFromIImage(&clPetite, 1);
    st = Taille(pclFichier);
    EXPECT_EQ(st.cx, stFichier.cx + 8 + 16);
    EXPECT_EQ(st.cy, stFichier.cy + 4);
    pclBarre->vRelease();
    EXPECT_EQ(clPetite.nRef, 1u);
    EXPECT_EQ(clGrande.nRef, 1u);
}

// The captions presented: only those with a background of their own, with
// automatic colours resolved; none for a separator; a menu presents its
// own, then its entries'.
TEST_F(OptionMenuTaille, CaptionsOnTheirOwnBackground) {
    struct CVisiteur final : IVisiteurLibAff {
        struct SVu {
            uint32_t clTexte, clFond;
            ILibelle* pi;
        };
        std::vector<SVu> vus;
        void vVisiteLibelle(uint32_t clTexte, uint32_t clFond, ILibelle* pi) override {
            vus.push_back({clTexte, clFond, pi});
        }
    } clVisiteur;
    m_pclMenu = new CMenu(nullptr, L"ctx", 1);
    COptionMenu* pcl = m_pclMenu->AjouteOption(L"Un", 1, 100, 0);
    CStyleMenu& clStyle = pcl->clGetStyle();
    clStyle.clGetLibNormalPrincipal().SetCouleurFond(CCouleur(0xFF000000u));   // transparent
    clStyle.clGetLibSelectedPrincipal().SetCouleurFond(CCouleur(0xFFFFFFFFu));  // none
    clStyle.clGetLibNormalOption().SetCouleurFond(CCouleur(0x000000FFu));
    clStyle.clGetLibNormalOption().SetCouleur(CCouleur(0x00FF0000u));
    clStyle.clGetLibSelectedOption().SetCouleurFond(CCouleur::Automatique);
    clStyle.clGetLibSelectedOption().SetCouleur(CCouleur::Automatique);
    pcl->vVisiteLibelleAffiche(&clVisiteur);
    ASSERT_EQ(clVisiteur.vus.size(), 2u);
    EXPECT_EQ(clVisiteur.vus[0].clTexte, 0x00FF0000u);
    EXPECT_EQ(clVisiteur.vus[0].clFond, 0x000000FFu);
    EXPECT_EQ(clVisiteur.vus[0].pi, clStyle.clGetLibNormalOption().piGetAgregat());
    EXPECT_EQ(clVisiteur.vus[1].clTexte, CCouleur::SysSelectedText.nGetValeur());
    EXPECT_EQ(clVisiteur.vus[1].clFond, CCouleur::SysSelected.nGetValeur());
    EXPECT_EQ(clVisiteur.vus[1].pi, clStyle.clGetLibSelectedOption().piGetAgregat());

    clVisiteur.vus.clear();
    pcl->SetSeparateur(1);
    pcl->vVisiteLibelleAffiche(&clVisiteur);
    EXPECT_TRUE(clVisiteur.vus.empty());
    pcl->SetSeparateur(0);
    // The menu's own four captions (all on the automatic background of a
    // new style), then the entry's two.
    m_pclMenu->vVisiteLibelleAffiche(&clVisiteur);
    EXPECT_EQ(clVisiteur.vus.size(), 6u);
    m_pclMenu->vVisiteLibelleAffiche(nullptr);
}

// An image from the module's resources: the option's image goes, its name
// becomes "OBJ:Ressource"; a painter that cannot load it leaves none.
TEST_F(OptionMenuTaille, ImageFromTheModulesResources) {
    kvhost::CHostMainPnt& clPnt = kvhost::MainPnt();
    clPnt.Reinitialise();
    m_pclMenu = new CMenu(nullptr, L"ctx", 1);
    COptionMenu* pcl = m_pclMenu->AjouteOption(L"Un", 1, 100, 0);
    CImageTaille clAvant(16, 16);
    pcl->SetNomImage(L"avant.png");
    pcl->ChargeImageOptionFromIImage(&clAvant, 1);
    for (bool bDisponible : {true, false}) {
        SCOPED_TRACE(bDisponible);
        clPnt.bDisponible = bDisponible;
        const int nCreees = clPnt.nNbImagesCreees;
        pcl->ChargeImageOptionFromRessource(KLL_pstGetMyModuleInfo(), 6838, L"RT_IIMAGE");
        EXPECT_EQ(pcl->piGetImage(), nullptr);
        EXPECT_STREQ(pcl->sGetNomImage().pszGet(), L"OBJ:Ressource");
        EXPECT_EQ(clPnt.nNbImagesCreees - nCreees, bDisponible ? 1 : 0);
    }
    EXPECT_EQ(clAvant.nRef, 1u);
    EXPECT_EQ(kvhost::nGetNbImagePNTVivantes(), 0);
    clPnt = kvhost::CHostMainPnt();  // the painter library answers again
}

// The style hands the Office XP look to its option, which keeps it in the
// style; a menu's look is its own.
TEST_F(OptionMenuTaille, OfficeXPLookKeptByTheStyle) {
    m_pclMenu = new CMenu(nullptr, L"ctx", 1);
    COptionMenu* pcl = m_pclMenu->AjouteOption(L"Un", 1, 100, 0);
    pcl->vReporteStyleXP(1);
    EXPECT_EQ(pcl->clGetStyle().bGetStyleXP(), 1);
    pcl->clGetStyle().SetStyleXP(0);
    EXPECT_EQ(pcl->clGetStyle().bGetStyleXP(), 0);
    m_pclMenu->vReporteStyleXP(1);
    EXPECT_EQ(m_pclMenu->clGetStyle().bGetStyleXP(), 1);
    EXPECT_EQ(pcl->clGetStyle().bGetStyleXP(), 0);
}

}  // namespace test_option_menu_taille
