// The list box view: rows as captions of their line style on the recording
// painter (tab columns, right-aligned texts, greyed rows, selection), the
// fit mark of a measuring pass, the model's notifications turned into
// invalidations and scrolling, and one raster picture of a list.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/gdi/Couleur.h"
#include "gui/champ/tests/GoldenEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/VueChampListe_Win32.h"
#include "gui/style/StyleListe.h"
#include "base/masks/Masque.h"
#include "host/services/HostStrMemAlloc.h"
#include <cstdio>

namespace essai_vue_champliste {

struct Lache {
    void operator()(CChampListe* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PListe = std::unique_ptr<CChampListe, Lache>;

// A list of that size without frames, rows of 20 pixels, with those rows.
PListe pListe(int w, int h, std::initializer_list<const wchar_t*> tabLignes = {}) {
    PListe p(new CChampListe());
    EXPECT_GE(p->hResInit(), 0);
    p->SetDimention_NoWindowCall(w, h);
    p->SetDimentionInt_NoWindowCall(w, h);
    CStyleListe* pclStyle = p->pclGetStyleListe();
    pclStyle->clGetCadreLibelle().SetStyle(CADRE_AUCUN);
    pclStyle->clGetCadreInterne().SetStyle(CADRE_AUCUN);
    pclStyle->clGetStyleLigne().SetHauteurLigne(p->nConvertAPIVersKVKM(20));
    p->TraiteOnSize(p->nGetLargeur(), p->nGetHauteur());
    for (const wchar_t* psz : tabLignes) p->xnListeAjoute(CTString(psz));
    return p;
}

class VueChampListe : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        CFixturePeintre::SetUp();
        // The application's texts (the mask's error text) are allocated strings.
        m_piAllocAvant = CInformationModule::ms_piStrMemAlloc;
        CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    }
    void TearDown() override {
        CInformationModule::ms_piStrMemAlloc = m_piAllocAvant;
        CFixturePeintre::TearDown();
    }
    decltype(CInformationModule::ms_piStrMemAlloc) m_piAllocAvant = nullptr;
    static std::string sDessin(CVueChampListe_Win32& v, int w, int h) {
        return sJournalDessin(w, h, [&](CInfoDessin& c) { v.vDessinClientAt(c); });
    }
};

using kvessai::vLignesJournal;

// The texts drawn, with their positions ("text@x,y"), in order.
std::vector<std::string> vTextes(const std::string& sJournal) {
    std::vector<std::string> v;
    for (const std::string& l : vLignesJournal(sJournal, "DessineTexte")) {
        const size_t a = l.find(" \""), b = l.rfind("\" ");
        const std::string sPos = l.substr(b + 2);
        const size_t nVirgule = sPos.find(',', sPos.find(',') + 1);
        v.push_back(l.substr(a + 2, b - a - 2) + "@" + sPos.substr(0, nVirgule));
    }
    return v;
}

// Tab columns: each piece after a tab starts at the sum of the tab widths
// before it; a width of 0 ends the row; a piece marked with the character
// 4 is right-aligned in its own tab width.
TEST_F(VueChampListe, ColonnesTabulees) {
    struct Cas {
        const char* pszNom;
        const wchar_t* pszTexte;
        bool bTabulation;
        std::vector<int> tabLargeurs;
        std::vector<std::string> tabAttendu;
    };
    const Cas tab[] = {
        {"two pieces, first tab 30", L"ab\tcd", true, {30}, {"ab@0,0", "cd@30,0"}},
        {"three pieces", L"ab\tcd\tef", true, {30, 25}, {"ab@0,0", "cd@30,0", "ef@55,0"}},
        {"first tab width 0: the first piece only", L"ab\tcd", true, {0}, {"ab@0,0"}},
        {"second tab width 0: two pieces", L"ab\tcd\tef", true, {30, 0}, {"ab@0,0", "cd@30,0"}},
        {"no tab option: one text", L"ab\tcd", false, {30}, {"ab\tcd@0,0"}},
        {"right-aligned piece in its own tab", L"ab\t\x04z", true, {30, 40}, {"ab@0,0", "z@61,0"}},
        {"right-aligned piece without a tab width takes the rest", L"ab\t\x04z", true, {30}, {"ab@0,0", "z@91,0"}},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        PListe p = pListe(100, 60);
        CVueChampListe_Win32 v(p.get());
        p->xnListeAjoute(CTString(c.pszTexte));
        p->SetTabulation(c.bTabulation);
        for (size_t i = 0; i < c.tabLargeurs.size(); ++i) p->_SetLargeurTabulation(static_cast<int>(i), c.tabLargeurs[i]);
        EXPECT_EQ(vTextes(sDessin(v, 100, 60)), c.tabAttendu);
    }
}

// A text starting with the character 4 is drawn without it, right-aligned;
// rows follow each other at the row height from the first visible one.
TEST_F(VueChampListe, AligneADroiteEtLignes) {
    PListe p = pListe(100, 45, {L"un", L"\x04z", L"trois", L"quatre"});
    CVueChampListe_Win32 v(p.get());
    const std::string s = sDessin(v, 100, 45);
    EXPECT_EQ(vTextes(s), (std::vector<std::string>{"un@0,0", "z@91,20", "trois@0,40"}));
    EXPECT_EQ(vLignesJournal(s, "RemplitRectangle").size(), 3u) << s;
    p->SetPosPremierVisible(2);
    EXPECT_EQ(vTextes(sDessin(v, 100, 45)), (std::vector<std::string>{"trois@0,0", "quatre@0,20"}));
}

// The left indent (RetraitGauche) moves a left-aligned row's text once:
// the caption's own indentation, nothing added by the view.
TEST_F(VueChampListe, RetraitGaucheUneFois) {
    PListe p = pListe(100, 20, {L"x"});
    CVueChampListe_Win32 v(p.get());
    p->pclGetStyleListe()->SetRetraitGauche(p->nConvertAPIVersKV(12));
    EXPECT_EQ(vTextes(sDessin(v, 100, 20)), (std::vector<std::string>{"x@12,0"}));
}

// Selection and greyed colours: a selected row on the selection caption
// (white text); a disabled row, and every row of a greyed list, embossed
// and finished in the system dark 3D colour; the captions' own colours are
// back afterwards.
TEST_F(VueChampListe, CouleursSelectionEtGrise) {
    PListe p = pListe(100, 60, {L"un", L"deux", L"trois"});
    CVueChampListe_Win32 v(p.get());
    p->ListeSelect(1);
    p->SetLigneFlags(2, STElemListe::GRISEE);
    CLibelle& clLigne = p->pclGetStyleListe()->clGetLibelleLigne();
    const uint32_t nTexteAvant = clLigne.clGetCouleur().nGetValeur();
    const uint32_t nFondAvant = clLigne.clGetCouleurFond().nGetValeur();
    char szGris[16];
    std::snprintf(szGris, sizeof szGris, "#%06xff \"", static_cast<unsigned>(CCouleur::Sys3DFonce) & 0xFFFFFFu);
    const std::vector<std::string> tab = vLignesJournal(sDessin(v, 100, 60), "DessineTexte");
    ASSERT_EQ(tab.size(), 4u);
    EXPECT_NE(tab[0].find("#000000ff \"un\""), std::string::npos) << tab[0];
    EXPECT_NE(tab[1].find("#ffffffff \"deux\""), std::string::npos) << tab[1];
    EXPECT_EQ(tab[2].find(szGris), std::string::npos) << tab[2];
    EXPECT_NE(tab[3].find(std::string(szGris) + "trois"), std::string::npos) << tab[3];
    EXPECT_EQ(clLigne.clGetCouleur().nGetValeur(), nTexteAvant);
    EXPECT_EQ(clLigne.clGetCouleurFond().nGetValeur(), nFondAvant);

    p->ListeSelect(-1);
    p->SetLigneFlags(2, 0);
    p->SetState(CFenCommun::FEN_GRISE);
    ASSERT_TRUE(p->bIsGrayed());
    const std::vector<std::string> tabGrise = vLignesJournal(sDessin(v, 100, 60), "DessineTexte");
    ASSERT_EQ(tabGrise.size(), 6u);
    for (size_t i = 1; i < tabGrise.size(); i += 2) EXPECT_NE(tabGrise[i].find(szGris), std::string::npos) << tabGrise[i];
}

// Measuring marks a row 1 when its text fits the element width and 2 when
// it does not, drawing nothing; a real drawing puts the mark back to 0.
TEST_F(VueChampListe, MesureDeLargeur) {
    PListe p = pListe(100, 60, {L"court", L"un texte bien trop long pour la largeur"});
    CVueChampListe_Win32 v(p.get());
    p->SetLargeurElement(60);
    const std::string s = sJournalDessin(100, 60, [&](CInfoDessin& c) {
        v.vAfficheLigne(0, c, 0, 0, 1);
        v.vAfficheLigne(1, c, 0, 20, 1);
        v.vAfficheLigne(7, c, 0, 40, 1);  // no such row: nothing
    });
    EXPECT_TRUE(vLignesJournal(s, "RemplitRectangle").empty()) << s;
    EXPECT_TRUE(vLignesJournal(s, "DessineTexte").empty()) << s;
    EXPECT_EQ(p->pstGetValLigne(0)->nMarqueLargeur, 1);
    EXPECT_EQ(p->pstGetValLigne(1)->nMarqueLargeur, 2);
    sDessin(v, 100, 60);
    EXPECT_EQ(p->pstGetValLigne(1)->nMarqueLargeur, 0);
}

// Transparent rows fill nothing unless selected; a greyed row on the
// window background colour is filled with the 3D button colour.
TEST_F(VueChampListe, Fonds) {
    PListe p = pListe(100, 40, {L"un", L"deux"});
    CVueChampListe_Win32 v(p.get());
    p->ListeSelect(1);
    p->SetLignesTransparentes(true);
    std::vector<std::string> tab = vLignesJournal(sDessin(v, 100, 40), "RemplitRectangle");
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_NE(tab[0].find("0,20,100,20"), std::string::npos) << tab[0];

    p->SetLignesTransparentes(false);
    p->pclGetStyleListe()->clGetLibelleLigne().SetCouleurFond(CCouleur::SysFondFenetre);
    p->SetLigneFlags(0, STElemListe::GRISEE);
    tab = vLignesJournal(sDessin(v, 100, 40), "RemplitRectangle");
    ASSERT_EQ(tab.size(), 2u);
    const std::string sBouton =
        vLignesJournal(sJournalDessin(10, 10, [](CInfoDessin& c) {
                           CVueBase_OBJ::sFillColorRect(c, CCouleur::Sys3DBouton, tagRECT{0, 0, 1, 1});
                       }),
                       "RemplitRectangle")[0];
    EXPECT_EQ(tab[0].substr(0, tab[0].find(" P:")), sBouton.substr(0, sBouton.find(" P:")));

    // Over a translucent layer the unselected rows let it show, greyed or
    // not; the selected row keeps its band.
    p->ListeSelect(1);
    const std::string sTranslucide = sJournalDessin(100, 40, [&](CInfoDessin& c) {
        c.SetFlags(c.dwGetFlags() | CInfoDessin::FLAG_TRANSLUCIDE_DESSUS);
        v.vDessinClientAt(c);
    });
    tab = vLignesJournal(sTranslucide, "RemplitRectangle");
    ASSERT_EQ(tab.size(), 1u) << sTranslucide;
    EXPECT_NE(tab[0].find("0,20,100,20"), std::string::npos) << tab[0];
    EXPECT_EQ(p->pclGetStyleListe()->clGetLibelleLigne().clGetCouleurFond().nGetValeur(),
              CCouleur::SysFondFenetre.nGetValeur());
}

// The model's notifications: removing every row invalidates the whole
// control; removing the last rows of a list scrolled down with a blank
// area at its end scrolls it back one row; a selection change keeps the
// row count and first visible row.
TEST_F(VueChampListe, Notifications) {
    PListe p = pListe(100, 60);
    p->SetSizeInitiale(100, 60);
    p->_CreeVueEtControleur();
    ASSERT_NE(dynamic_cast<CVueChampListe_Win32*>(p->pclGetVue()), nullptr);
    for (int i = 0; i < 6; ++i) p->xnListeAjoute(CTString(L"l"));
    p->SetPosPremierVisible(3);
    ASSERT_EQ(p->nGetPosPremierVisible(), 3);
    p->ListeSupprime(5);
    EXPECT_EQ(p->nGetPosPremierVisible(), 2);
    p->ListeSupprime(0);
    EXPECT_EQ(p->nGetPosPremierVisible(), 1);
    p->ListeSelect(1);
    EXPECT_EQ(p->nGetPosPremierVisible(), 1);
    p->ListeSupprimeTout();
    EXPECT_EQ(p->nListeOccurrence(), 0);
    EXPECT_EQ(p->nGetPosPremierVisible(), 0);
}

// The display mask, owned by the view: replaced and freed.
TEST_F(VueChampListe, Masque) {
    struct CMasqueEssai : CMasque {
        bool bEstVide() const override { return false; }
        void Formate(const wchar_t* psz, CTString* ps, CObjetAPCode*) const override { ps->Set(L"<", psz, L">"); }
        void FormateEnSaisie(const wchar_t*, CTString*) override {}
        void ReFormateLaSaisie(const wchar_t*, CTString*) override {}
        bool vbAccepteSaisie(int*, unsigned*, unsigned*, CTString*, int*, CObjetAPCode*) override { return false; }
    };
    PListe p = pListe(100, 20, {L"x"});
    CVueChampListe_Win32 v(p.get());
    v.SetMasque(new CMasqueEssai());
    v.SetMasque(new CMasqueEssai());
    EXPECT_EQ(vTextes(sDessin(v, 100, 20)), (std::vector<std::string>{"<x>@0,0"}));
    v.FreeMasque();
    EXPECT_EQ(v.pclGetMasque(), nullptr);
    EXPECT_EQ(vTextes(sDessin(v, 100, 20)), (std::vector<std::string>{"x@0,0"}));
}

// The non-client pass: the outer frame, then the inner frame over the
// outer frame's inner rectangle; the client area starts inside the frame.
TEST_F(VueChampListe, NonClient) {
    PListe p = pListe(100, 60);
    p->pclGetStyleListe()->clGetCadreLibelle().SetStyle(CADRE_LIGNE);
    p->pclGetStyleListe()->clGetCadreInterne().SetStyle(CADRE_LIGNE);
    p->TraiteOnSize(p->nGetLargeur(), p->nGetHauteur());
    CVueChampListe_Win32 v(p.get());
    const std::string s = sJournalDessin(100, 60, [&](CInfoDessin& c) { v.vDessinNonClient(c); });
    // The line frame under its 12-pixel caption band, then the inner frame
    // one pixel inside it.
    EXPECT_EQ(s,
              "DessineContourRectangle P:0,1,#cacacaff 0,12,99,47\n"
              "DessineContourRectangle P:0,1,#cacacaff 1,13,97,45\n");
}

// Through the layout: the lines the calculator finds visible, moved up by
// the part of the first one scrolled away; a multi-column list in columns
// of the element width.
TEST_F(VueChampListe, LignesDuLayout) {
    PListe p = pListe(100, 60, {L"a", L"b", L"c", L"d", L"e", L"f"});
    p->UpdateGeometry(0, 0);
    CVueChampListe_Win32 v(p.get());
    EXPECT_EQ(vTextes(sDessin(v, 100, 60)), (std::vector<std::string>{"a@0,0", "b@0,20", "c@0,40"}));
    ASSERT_TRUE(p->_bSetPosScrollData(30, 0));
    EXPECT_EQ(vTextes(sDessin(v, 100, 60)), (std::vector<std::string>{"b@0,-10", "c@0,10", "d@0,30", "e@0,50"}));
    // Lines added in bulk show at the next drawing, at the end.
    p->_bSetPosScrollData(1000, 0);
    p->xnListeAjoute(L"g", 0x2);
    p->SetPosPremierVisible(4);
    EXPECT_EQ(vTextes(sDessin(v, 100, 60)), (std::vector<std::string>{"e@0,0", "f@0,20", "g@0,40"}));

    PListe pCol = pListe(300, 60, {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7"});
    pCol->SetNbColonneListe(3);
    pCol->UpdateGeometry(0, 0);
    CVueChampListe_Win32 vCol(pCol.get());
    EXPECT_EQ(vTextes(sDessin(vCol, 300, 60)), (std::vector<std::string>{"0@0,0", "1@0,20", "2@0,40", "3@100,0",
                                                                          "4@100,20", "5@100,40", "6@200,0", "7@200,20"}));
}

// The list drawn on a white raster picture: non-client pass, client
// preparation, client area.
QImage imageListe(CVueChampListe_Win32& v, int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFFFFFFFFu);
    {
        CInfoDessin c(&image);
        EXPECT_NE(c.piGetPeintreNoRef(nullptr), nullptr);
        v.vDessinNonClient(c);
        v.vPrepareInfoDessinZoneClient(&c);
        v.vDessinClientAt(c);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A raster picture of a list without text: its inner frame, three rows
// of which one selected, and a blank area below.
TEST(VueChampListeEcran, Image) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    kvchampessai::CPeintreActif clPeintre(0);
    ASSERT_TRUE(clPeintre.api.pfnSetRendu);
    PListe p = pListe(80, 80, {L"", L"", L""});
    p->pclGetStyleListe()->clGetCadreLibelle().SetStyle(CADRE_LIGNE);
    p->ListeSelect(1);
    CVueChampListe_Win32 v(p.get());
    const QImage imageFinale = imageListe(v, 80, 80);
    if (kvchampessai::bCompareAuGoldenDans(imageFinale, KV_GOLDEN_LISTES_PATH, "liste_sans_texte.png")) {
        // The selected row's band, white rows around it.
        // (rows of 20 pixels under the frame's 13-pixel caption band).
        EXPECT_NE(imageFinale.pixel(40, 43), imageFinale.pixel(40, 23));
        EXPECT_EQ(imageFinale.pixel(40, 23), imageFinale.pixel(40, 63));
    }
}

// A raster picture of a scrolled list without text: scrolled by half a
// row, one selected line and the focus on another (the focus line keeps
// the rows' look: the view draws no focus mark of its own).
TEST(VueChampListeEcran, ImageDefilee) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    kvchampessai::CPeintreActif clPeintre(0);
    ASSERT_TRUE(clPeintre.api.pfnSetRendu);
    PListe p = pListe(80, 80, {L"", L"", L"", L"", L"", L"", L"", L""});
    p->pclGetStyleListe()->clGetCadreLibelle().SetStyle(CADRE_LIGNE);
    p->TraiteOnSize(p->nGetLargeur(), p->nGetHauteur());
    p->UpdateGeometry(0, 0);
    ASSERT_TRUE(p->_bSetPosScrollData(10, 0));
    p->ListeSelect(2);
    p->DonneFocusElement(4, 0);
    CVueChampListe_Win32 v(p.get());
    const QImage imageFinale = imageListe(v, 80, 80);
    if (kvchampessai::bCompareAuGoldenDans(imageFinale, KV_GOLDEN_LISTES_PATH, "liste_defilee_selection.png")) {
        // Line 2 from 30 to 50 in the client area (13 pixels down): the
        // selected band; lines 1 and 3 around it white.
        EXPECT_NE(imageFinale.pixel(40, 50), imageFinale.pixel(40, 30));
        EXPECT_EQ(imageFinale.pixel(40, 30), imageFinale.pixel(40, 70));
        EXPECT_EQ(imageFinale.pixel(40, 44), imageFinale.pixel(40, 61));
    }
}

}  // namespace essai_vue_champliste
