// The combo box view, on a small combo whose focus and state the tests set:
// the drop-down button (greyed arrow embossed, no arrow for colour -1), the
// client pass of an editable combo (its margin only), the fill of an empty
// value, the focused value on the list's selection colour, the value of a
// looper row, read from the recording painter's journal; one raster picture
// of a live combo against a reference image.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QWidget>
#include <memory>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/champ/tests/GoldenEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/VueChampListe_Win32.h"
#include "gui/listes/VueChampCombo.h"
#include "gui/style/StyleCombo.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/testsupport/ServicesModuleTest.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_vue_champcombo {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// A combo whose focus the test gives.
class CComboEssai : public CChampCombo {
public:
    bool bIHaveFocus() override { return m_bFocus; }
    bool m_bFocus = false;
};

struct Lache {
    void operator()(CComboEssai* p) const { p->nRelease(); }
};
using PCombo = std::unique_ptr<CComboEssai, Lache>;

constexpr uint32_t ROUGE = 0x000000FFu, VERT = 0x0000FF00u, BLEU = 0x00FF0000u, JAUNE = 0x0000FFFFu;

// A 120 x 24 combo of three rows, its frames drawing nothing (so that the
// journals show the parts under test), the arrow in red, its background
// green, the list's selection colour blue.
PCombo pCombo() {
    PCombo p(new CComboEssai());
    EXPECT_EQ(p->hResInit(), 0);
    p->SetAvecSaisie(false);  // the closed combo's drawing
    p->SetSizeInitialeEd(120, 24);
    p->SetSize(120, 24);
    p->SetLignes({L"un", L"deux", L"trois"});
    CStyleCombo& s = *p->pclGetStyleCombo();
    s.clGetCadreLibelle().SetStyle(CADRE_AUCUN);
    s.clGetCadreSaisie().SetStyle(CADRE_AUCUN);
    s.clGetCadreBoutonDD().SetStyle(CADRE_AUCUN);
    s.SetRectCadre(tagRECT{0, 0, 120, 24});
    s.SetCouleurFleche(CCouleur(ROUGE));
    p->vSetPropCouleurFond(VERT);
    s.clGetStyleListe().clGetLibelleLigneSelect().SetCouleurFond(CCouleur(BLEU));
    return p;
}

using kvessai::vLignesJournal;

class VueChampCombo : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        CFixturePeintre::SetUp();
    }
    static std::string sNonClient(CVueChampCombo& v) {
        return sJournalDessin(120, 24, [&](CInfoDessin& c) { v.vDessinNonClient(c); });
    }
    static std::string sClient(CVueChampCombo& v) {
        return sJournalDessin(120, 24, [&](CInfoDessin& c) { v.vDessinClientAt(c); });
    }
};

// The drop-down button at the right of the combo (its width, 15 pixels by
// default): the down arrow in the arrow colour, pressed one pixel lower and
// to the right while the button is held; greyed, twice in the system 3D
// colours (light one pixel to the right, then dark in place) and never in
// the arrow colour; none at all for an arrow colour of -1 or when the look
// hides the button.
TEST_F(VueChampCombo, BoutonDeroulant) {
    PCombo p = pCombo();
    tagRECT r{};
    p->GetDropDownRect(&r);
    EXPECT_EQ(r.left, 105);
    EXPECT_EQ(r.right, 120);
    CVueChampCombo v(p.get());

    const auto vNormal = vLignesJournal(sNonClient(v), "DessineLigne");
    ASSERT_FALSE(vNormal.empty());
    for (const std::string& l : vNormal) EXPECT_NE(l.find("#ff0000ff"), std::string::npos) << l;

    p->SetDropDownClique(1);
    const auto vPresse = vLignesJournal(sNonClient(v), "DessineLigne");
    ASSERT_FALSE(vPresse.empty());
    EXPECT_NE(vPresse, vNormal);
    p->SetDropDownClique(0);

    p->SetState(CFenCommun::FEN_GRISE);
    const std::string sGrise = sNonClient(v);
    const auto vGrise = vLignesJournal(sGrise, "DessineLigne");
    ASSERT_EQ(vGrise.size(), 2 * vNormal.size()) << sGrise;
    EXPECT_EQ(sGrise.find("#ff0000ff"), std::string::npos) << sGrise;
    // The same glyph twice: the first pass one pixel to the right of the
    // second, in another colour.
    const size_t n = vNormal.size();
    auto Points = [](const std::string& l) { return l.substr(l.find(' ', l.find("P:")) + 1); };
    EXPECT_NE(vGrise[0].substr(0, vGrise[0].find(' ', 15)), vGrise[n].substr(0, vGrise[n].find(' ', 15)));
    for (size_t i = 0; i < n; ++i) {
        int ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0, dx = 0, dy = 0;
        ASSERT_EQ(std::sscanf(Points(vGrise[i]).c_str(), "%d,%d %d,%d", &ax, &ay, &bx, &by), 4) << vGrise[i];
        ASSERT_EQ(std::sscanf(Points(vGrise[n + i]).c_str(), "%d,%d %d,%d", &cx, &cy, &dx, &dy), 4);
        EXPECT_EQ(ax, cx + 1);
        EXPECT_EQ(ay, cy);
        EXPECT_EQ(bx, dx + 1);
        EXPECT_EQ(by, dy);
    }
    p->SetState(CFenCommun::FEN_ACTIF);

    p->pclGetStyleCombo()->SetCouleurFleche(CCouleur(0xFFFFFFFFu));
    EXPECT_TRUE(vLignesJournal(sNonClient(v), "DessineLigne").empty());
    p->pclGetStyleCombo()->SetCouleurFleche(CCouleur(ROUGE));
    p->SetBoutonDDCache(1);
    EXPECT_TRUE(vLignesJournal(sNonClient(v), "DessineLigne").empty());
}

// The client pass: an editable combo draws its one-pixel margin in its
// background colour and nothing else; with nothing selected and no text a
// combo fills its value rectangle with its background; a focused combo
// without edit part shows its value on the list's selection colour.
TEST_F(VueChampCombo, PassageClient) {
    PCombo p = pCombo();
    CVueChampCombo v(p.get());
    p->SetAvecSaisie(1);
    p->SetAvecMarge(1);
    p->ComboSelect(1);
    EXPECT_EQ(vLignesJournal(sClient(v)), (std::vector<std::string>{"DessineContourRectangle P:0,1,#00ff00ff 0,0,120,24"}));
    p->SetAvecMarge(0);
    EXPECT_TRUE(vLignesJournal(sClient(v)).empty()) << sClient(v);

    p->SetAvecSaisie(0);
    p->ComboSelect(-1);
    EXPECT_EQ(vLignesJournal(sClient(v), "RemplitRectangle"),
              (std::vector<std::string>{"RemplitRectangle B:0,#00ff00ff P:- 0,0,120,24"}));
    p->SetAvecMarge(1);
    const auto vMarge = vLignesJournal(sClient(v), "RemplitRectangle");
    EXPECT_EQ(vMarge, (std::vector<std::string>{"RemplitRectangle B:0,#00ff00ff P:- 1,1,118,22"}));

    p->SetAvecMarge(0);
    p->ComboSelect(2);
    const std::string sSansFocus = sClient(v);
    EXPECT_NE(sSansFocus.find("RemplitRectangle B:0,#00ff00ff P:0,1,#00ff00ff 0,0,120,24"), std::string::npos)
        << sSansFocus;
    EXPECT_NE(sSansFocus.find("\"trois\""), std::string::npos) << sSansFocus;
    p->m_bFocus = true;
    const std::string sFocus = sClient(v);
    EXPECT_NE(sFocus.find("RemplitRectangle B:0,#0000ffff P:0,1,#0000ffff 0,0,120,24"), std::string::npos) << sFocus;
    EXPECT_NE(sFocus.find("\"trois\""), std::string::npos) << sFocus;
}

// With the view of the combo's list, the closed value is that view's row
// (the text of the selected row, through the list's own row drawing) over
// the combo's value background.
TEST_F(VueChampCombo, LigneParLaVueDeLaListe) {
    PCombo p = pCombo();
    p->ComboSelect(1);
    CChampListe* pclListe = new CChampListe();
    ASSERT_EQ(pclListe->hResInit(), 0);
    p->SetListeCombo(pclListe);
    pclListe->nRelease();
    CVueChampListe_Win32 vListe(pclListe);
    EXPECT_EQ(p->pclGetListeCombo(), pclListe);
    CVueChampCombo v(p.get());
    EXPECT_EQ(v.vpiGetVueChampListe(), nullptr);  // the list has no view yet
    v.SetVueChampListe(&vListe);
    EXPECT_EQ(v.vpiGetVueChampListe(), static_cast<IVueChampListe*>(&vListe));
    const std::string s = sClient(v);
    EXPECT_NE(s.find("RemplitRectangle B:0,#00ff00ff P:0,1,#00ff00ff 0,0,120,24"), std::string::npos) << s;
    EXPECT_NE(s.find("\"deux\""), std::string::npos) << s;
}

// Drawn inside a looper row, the combo shows the value assigned for that
// row (not its selection) on the caption's background; a value no row
// holds gets the background outside the list.
TEST_F(VueChampCombo, ValeurDeLigneDeZoneRepetee) {
    PCombo p = pCombo();
    p->pclGetStyleCombo()->clGetStyleListe().clGetLibelleLigne().SetCouleurFond(CCouleur(JAUNE));
    CVueChampCombo v(p.get());
    p->ComboSelect(0);
    p->SetInDessinZR(1);
    CAny a;
    SetCAnyTexte(&a, L"deux");
    p->xSet_PropValeur(a, nullptr);
    EXPECT_EQ(p->nComboSelect(), 0);
    const std::string s = sClient(v);
    EXPECT_NE(s.find("\"deux\""), std::string::npos) << s;
    EXPECT_EQ(s.find("\"un\""), std::string::npos) << s;
    EXPECT_NE(s.find("#ffff00ff"), std::string::npos) << s;
    SetCAnyTexte(&a, L"quatre");
    p->xSet_PropValeur(a, nullptr);
    EXPECT_EQ(vLignesJournal(sClient(v), "DessineTexte").size(), 0u);
    EXPECT_EQ(vLignesJournal(sClient(v), "RemplitRectangle"),
              (std::vector<std::string>{"RemplitRectangle B:0,#ffff00ff P:- 0,0,120,24"}));
    p->SetInDessinZR(0);
}

// A live combo on the raster back end, focused on an empty row: the value
// on the selection colour and the drop-down button with its arrow.
TEST_F(VueChampCombo, ImageCombo) {
    auto pParent = std::make_unique<QWidget>();
    PCombo p(new CComboEssai());
    ASSERT_EQ(p->hResInit(), 0);
    p->SetAvecSaisie(false);
    p->SetLignes({L""});
    p->ComboSelect(0);
    p->m_bFocus = true;
    p->pclGetStyleCombo()->clGetStyleListe().clGetLibelleLigneSelect().SetCouleurFond(CCouleur(BLEU));
    m_api.pfnSetRendu(0);
    ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(pParent.get()), 1, nullptr, nullptr));
    p->SetSize(100, 24);
    p->UpdateGeometry(0, 0);
    const QImage image = p->pGetFenetre()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    kvchampessai::bCompareAuGoldenDans(image, KV_GOLDEN_LISTES_PATH, "combo_focus.png");
    p->vDestruitChampSystemeGenerique();
}

}  // namespace essai_vue_champcombo
