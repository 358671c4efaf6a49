// Drawing of check boxes: which picture of the check strip a mark takes
// (greyed states 3, 7 and 11, the rows of check styles 10 and 11, styles
// outside the strip drawing nothing), the view's journal on the recording
// painter (golden), invisible options, the pictogram look without check,
// the check box of a table column in a cell, and one offscreen picture of
// a check box without text against its reference image.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/GoldenEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Interrupteur.h"
#include "gui/controles/InterrupteurTable.h"
#include "gui/controles/Option.h"
#include "gui/controles/VueChampInterrupteur.h"
#include "gui/controles/VueChampInterrupteurTable.h"
#include "gui/controles/tests/JournalGoldenEssai.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/style/StyleInterrupteur.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_vue_interrupteur {

template <class T>
class CEssai : public T {
public:
    bool bGrise = false;
    bool bVivant() override { return true; }
    bool bIsGrayed() override { return bGrise; }
    void Invalidate(const tagRECT*, unsigned) override {}
};

struct Lache {
    void operator()(CChamp* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
template <class T>
using P = std::unique_ptr<CEssai<T>, Lache>;

template <class T = CInterrupteur>
P<T> pNouveau(int w, int h, const std::vector<std::wstring>& vLibelles, int nColonnes = 1) {
    P<T> p(new CEssai<T>());
    EXPECT_GE(p->hResInit(), 0);
    for (const std::wstring& s : vLibelles) p->AjouteOptionEtendue(s.c_str());
    p->SetNbColonne(nColonnes);
    p->SetDimention_NoWindowCall(w, h);
    p->SetDimentionInt_NoWindowCall(w, h);
    p->UpdateGeometry(0, 0);
    return p;
}

// An image style that notes the pictures a drawing selects.
class CStyleImageEspion : public CStyleImage {
public:
    std::vector<int> anImages;
    int nSetCurrentImage(int n) override {
        anImages.push_back(n);
        return CStyleImage::nSetCurrentImage(n);
    }
};


size_t nCompte(const std::string& s, const char* psz) { return kvessai::vLignesJournal(s, psz).size(); }

class VueChampInterrupteur : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        CFixturePeintre::SetUp();
    }
    static std::string sDessin(CVueChampInterrupteur& v, int w, int h) {
        return sJournalDessin(w, h, [&](CInfoDessin& clInfo) { v.vDessinClientAt(clInfo); });
    }
};

// The picture each mark takes: the appearance code, or 3 / 7 / 11 when
// greyed; the row from the check style (10 and 11 share row 9); check
// styles and image styles outside the strip draw nothing.
TEST_F(VueChampInterrupteur, ImageDeLaBande) {
    P<CInterrupteur> p = pNouveau(200, 40, {L"Un"});
    p->SetTroisEtat(true);
    p->UpdateColor();
    IImagePNT* piImage = p->piGetImageCocheSysteme();
    ASSERT_NE(piImage, nullptr) << "the built-in strip 6877 is a module resource";
    EXPECT_EQ(piImage->nGetLargeurImage(), 12 * 13);
    EXPECT_EQ(piImage->nGetHauteurImage(), 14 * 13);
    struct Cas {
        int eValeur;
        bool bGrise;
        int nStyleCoche;
        int nEtatsX, nEtatsY;
        int nImage;  // 0: nothing drawn
    };
    const Cas cas[] = {
        {COption::COCHE, true, 3, 12, 14, 3 + 24},      {COption::DECOCHE, true, 3, 12, 14, 7 + 24},
        {COption::INDETERMINE, true, 3, 12, 14, 11 + 24}, {COption::COCHE, false, 10, 12, 14, 1 + 12 * 9},
        {COption::COCHE, false, 11, 12, 14, 1 + 12 * 9},  {COption::DECOCHE, false, 1, 12, 14, 5},
        {COption::COCHE, false, 15, 12, 14, 1 + 12 * 13}, {COption::COCHE, false, 16, 12, 14, 0},
        {COption::COCHE, false, 0, 12, 14, 0},            {COption::COCHE, false, 3, 12, 2, 0},
        {COption::COCHE, false, 1, 6, 14, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.eValeur) + " " + std::to_string(c.nStyleCoche) + " " + std::to_string(c.nEtatsY));
        COption* o = p->pclGetOption(0);
        o->SetValeur(c.eValeur, false, false);
        CStyleImageEspion clStyle;
        clStyle.SetNbImageEtat(c.nEtatsX, c.nEtatsY);
        clStyle.nSetCurrentImage(4);
        clStyle.anImages.clear();
        bool bDessine = false;
        const std::string s = sJournalDessin(40, 40, [&](CInfoDessin& clInfo) {
            bDessine = o->DrawCaseACocherRect(clInfo, tagRECT{2, 2, 15, 15}, piImage, c.nStyleCoche, c.bGrise, &clStyle, false);
        });
        EXPECT_EQ(bDessine, c.nImage != 0);
        EXPECT_EQ(nCompte(s, "DessineImage"), c.nImage ? 1u : 0u) << s;
        if (c.nImage) {
            ASSERT_EQ(clStyle.anImages.size(), 2u);
            EXPECT_EQ(clStyle.anImages[0], c.nImage);
        }
        // The picture chosen is put back after the drawing.
        EXPECT_EQ(clStyle.nGetCurrentImage(), 3);
    }
    // A user check image has one row: its row is 0 whatever the style.
    CStyleImageEspion clUtilisateur;
    clUtilisateur.SetNbImageEtat(12, 1);
    p->pclGetOption(0)->SetValeur(COption::DECOCHE, false, false);
    sJournalDessin(40, 40, [&](CInfoDessin& clInfo) {
        EXPECT_TRUE(p->pclGetOption(0)->DrawCaseACocherRect(clInfo, tagRECT{0, 0, 20, 20}, piImage, 11, false,
                                                            &clUtilisateur, true));
    });
    ASSERT_FALSE(clUtilisateur.anImages.empty());
    EXPECT_EQ(clUtilisateur.anImages[0], 5);
}

// A control of three options: its journal against the reference, one mark
// per option; the caption background fills each option; an invisible option
// draws nothing, not even its background; a check style past the strip
// draws no mark.
TEST_F(VueChampInterrupteur, JournalEtOptionInvisible) {
    P<CInterrupteur> p = pNouveau(160, 80, {L"Un", L"Deux", L"Trois"});
    p->SetTroisEtat(true);
    p->SetCheck(0, COption::COCHE);
    p->SetCheck(2, COption::INDETERMINE);
    p->SetOptionState(1, COption::ETAT_GRISE);
    CVueChampInterrupteur v(p.get());
    EXPECT_FALSE(v.vbAffichageQT());
    const std::string s = sDessin(v, 160, 80);
    EXPECT_EQ(nCompte(s, "DessineImage"), 3u) << s;
    kvessaicontroles::CompareJournalGolden(s, "interrupteur_trois_options.journal");

    p->pclGetStyleInterrupteur()->clGetLibelleOption().SetCouleurFond(CCouleur(0x00336699));
    p->pclGetOption(2)->SetVisible(false);
    const std::string sInvisible = sDessin(v, 160, 80);
    EXPECT_EQ(nCompte(sInvisible, "DessineImage"), 2u);
    EXPECT_EQ(nCompte(sInvisible, "RemplitRectangle"), 2u) << sInvisible;

    p->pclGetStyleInterrupteur()->SetStyleCoche(16);
    EXPECT_EQ(nCompte(sDessin(v, 160, 80), "DessineImage"), 0u);
}

// A greyed control draws every mark greyed, and its captions greyed.
TEST_F(VueChampInterrupteur, ControleGrise) {
    P<CInterrupteur> p = pNouveau(160, 80, {L"Un", L"Deux"});
    p->SetCheck(0, COption::COCHE);
    CVueChampInterrupteur v(p.get());
    const std::string sNormal = sDessin(v, 160, 80);
    p->bGrise = true;
    const std::string sGrise = sDessin(v, 160, 80);
    EXPECT_EQ(nCompte(sGrise, "DessineImage"), 2u);
    EXPECT_NE(sNormal, sGrise);
}

// The pictogram look without the check: no mark, the band of a checked
// option drawn (a line frame here), none for an unchecked one.
TEST_F(VueChampInterrupteur, LookPictogrammeSansCoche) {
    P<CInterrupteur> p = pNouveau(200, 80, {L"Un", L"Deux"});
    p->SetLookVista(true);
    CStyleInterrupteur& clStyle = *p->pclGetStyleInterrupteur();
    clStyle.SetCocheAvecPicto(false);
    clStyle.clGetCadreSelection().SetStyle(CADRE_LIGNE);
    clStyle.clGetCadreSelection().SetCouleur(CCouleur(0x00123456));
    p->UpdateGeometry(0, 0);
    CVueChampInterrupteur v(p.get());
    const std::string sSans = sDessin(v, 200, 80);
    EXPECT_EQ(nCompte(sSans, "DessineImage"), 0u);
    p->SetCheck(0, COption::COCHE);
    const std::string sCochee = sDessin(v, 200, 80);
    EXPECT_EQ(nCompte(sCochee, "DessineImage"), 0u);
    EXPECT_EQ(sCochee.find("563412") != std::string::npos || sCochee.find("123456") != std::string::npos, true)
        << sCochee;
    EXPECT_EQ(sSans.find("563412") == std::string::npos && sSans.find("123456") == std::string::npos, true);
    clStyle.SetCocheAvecPicto(true);
    p->UpdateGeometry(0, 0);
    EXPECT_EQ(nCompte(sDessin(v, 200, 80), "DessineImage"), 2u);
}

// The check box of a table column: the mark aligned in the cell (kept
// inside a narrow cell), nothing without a built-in image.
TEST_F(VueChampInterrupteur, CaseDeTable) {
    P<CInterrupteurTable> p = pNouveau<CInterrupteurTable>(40, 20, {});
    ASSERT_EQ(p->nGetNbOption(), 1);
    EXPECT_EQ(p->nTailleBitmapOption(), 13);
    struct Cas {
        EVAlign eV;
        EHAlign eH;
        tagRECT rCellule, rAttendu;
    };
    const Cas cas[] = {
        {VALIGN_CENTRE, HALIGN_CENTRE, {0, 0, 40, 20}, {13, 3, 26, 16}},
        {VALIGN_HAUT, HALIGN_GAUCHE, {10, 10, 60, 40}, {10, 10, 23, 23}},
        {VALIGN_BAS, HALIGN_DROITE, {10, 10, 60, 40}, {47, 27, 60, 40}},
        {VALIGN_CENTRE, HALIGN_CENTRE, {10, 10, 18, 16}, {10, 10, 21, 20}},
    };
    for (const Cas& c : cas) {
        p->SetAlign(c.eV, c.eH);
        tagRECT r{0, 0, 0, 0};
        p->GetRectAlign(c.rCellule, &r);
        EXPECT_EQ(r.left, c.rAttendu.left);
        EXPECT_EQ(r.top, c.rAttendu.top);
        EXPECT_EQ(r.right, c.rAttendu.right);
        EXPECT_EQ(r.bottom, c.rAttendu.bottom);
    }
    p->SetAlign(VALIGN_CENTRE, HALIGN_CENTRE);
    CVueChampInterrupteurTable v(p.get());
    const std::string s = sDessin(v, 40, 20);
    EXPECT_EQ(kvessai::vLignesJournal(s, "DessineImage"),
              std::vector<std::string>{"DessineImage I:156x182 S:1,12 13,3,13,13"});

    // The image factory gives none: nothing is drawn in the cell.
    const CInterrupteur::PFN_CHARGE_IMAGE_COCHE pfnAvant = CInterrupteur::s_pfnChargeImageCoche;
    CInterrupteur::s_pfnChargeImageCoche = [](const uint32_t*) -> IImagePNT* { return nullptr; };
    P<CInterrupteurTable> pSans = pNouveau<CInterrupteurTable>(40, 20, {});
    CVueChampInterrupteurTable vSans(pSans.get());
    EXPECT_EQ(nCompte(sDessin(vSans, 40, 20), "DessineImage"), 0u);
    CInterrupteur::s_pfnChargeImageCoche = pfnAvant;
}

// A user check image of 12 states of 20 pixels: the table's mark is 20 x 20
// (the width measure serves for both sides), drawn from row 0 of that image.
TEST_F(VueChampInterrupteur, CaseDeTableImageUtilisateur) {
    ASSERT_TRUE(OBJ_bCreeExe());
    QTemporaryDir clDossier;
    ASSERT_TRUE(clDossier.isValid());
    QImage image(12 * 20, 20, QImage::Format_ARGB32);
    image.fill(0xFF336699u);
    const QString sChemin = QDir(clDossier.path()).filePath("coches.png");
    ASSERT_TRUE(image.save(sChemin, "PNG"));
    {
        P<CInterrupteurTable> p = pNouveau<CInterrupteurTable>(40, 30, {});
        p->SetImageCoche(sChemin.toStdWString().c_str());
        p->SetImageCocheACharger();
        ASSERT_NE(p->pclGetUserImageCoche(), nullptr);
        EXPECT_EQ(p->nTailleBitmapOption(), 20);
        CVueChampInterrupteurTable v(p.get());
        EXPECT_EQ(kvessai::vLignesJournal(sDessin(v, 40, 30), "DessineImage"),
                  std::vector<std::string>{"DessineImage I:240x20 S:1,12 10,5,20,20"});
    }
    OBJ_LibereExe();
}

// A check box of four options without captions in two columns, drawn
// offscreen, against its reference image.
TEST(VueChampInterrupteurEcran, ReferenceSansTexte) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    kvchampessai::CPeintreActif clPeintre(0);
    ASSERT_TRUE(clPeintre.api.pfnSetRendu);
    QWidget clParent;
    clParent.resize(120, 60);
    void* pv = nullptr;
    ASSERT_EQ(CInterrupteur::hResCreateInstance(&pv), 0);
    auto* p = dynamic_cast<CInterrupteur*>(static_cast<CObjet*>(pv));
    ASSERT_NE(p, nullptr);
    p->SetTroisEtat(true);
    for (int i = 0; i < 4; ++i) p->AjouteOptionEtendue(L"");
    p->SetNbColonne(2);
    p->SetSizeInitiale(120, 60);
    ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    p->SetCheck(0, COption::COCHE);
    p->SetCheck(3, COption::INDETERMINE);
    p->SetSize(120, 60);
    p->UpdateGeometry(0, 0);
    const QImage image = p->pGetFenetre()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(120, 60));
    kvchampessai::bCompareAuGoldenDans(image, KV_GOLDEN_CONTROLES_PATH, "interrupteur_sans_texte.png");
    static_cast<CObjet*>(pv)->nRelease();
}

}  // namespace essai_vue_interrupteur
