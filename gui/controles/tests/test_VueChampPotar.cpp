// The slider's and the knob's views, read from the recording painter's
// journal: the rulers' ticks (step, step 0, the 2000-interval stop), the
// knob's shaded ring (none without colours, one sector a degree on a large
// knob), its pointer types and its focus circle; one raster picture of a
// slider and of a knob against reference images.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gui/champ/tests/GoldenEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Potar.h"
#include "gui/controles/PotarRotatif.h"
#include "gui/controles/VueChampPotar.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/style/StylePotar.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_vue_potar {

// Lets a control run in a test without a window: it claims to be alive, takes its focus answer
// from bFocus and drops repaint requests.
template <class T>
class CEssai : public T {
public:
    bool bFocus = false;
    bool bVivant() override { return true; }
    bool bIHaveFocus() override { return bFocus; }
    void Invalidate(const tagRECT*, unsigned) override {}
};

// Deleter for P: the control is let go with nRelease on its CObjet base, not with a plain delete.
struct Lache {
    void operator()(CChamp* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
template <class T>
using P = std::unique_ptr<CEssai<T>, Lache>;

// Builds a control that is sized without any window. UpdateGeometry runs last because it works
// from the sizes set before it; a test that changes a layout setting afterwards calls it again.
template <class T>
P<T> pNouveau(int w, int h) {
    P<T> p(new CEssai<T>());
    // A non-fatal check, because the ASSERT macros only compile in functions that return void.
    EXPECT_GE(p->hResInit(), 0);
    p->SetDimention_NoWindowCall(w, h);
    p->SetDimentionInt_NoWindowCall(w, h);
    p->UpdateGeometry(0, 0);
    return p;
}

// The journal lines of one operation.
size_t nCompte(const std::string& sJournal, const char* pszOperation) {
    return kvessai::vLignesJournal(sJournal, pszOperation).size();
}

class VueChampPotar : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        // The Qt application has to exist before anything that relies on it, so it is requested
        // ahead of the base fixture's set-up.
        CComposanteOBJ::s_pclGetApplicationQT();
        CFixturePeintre::SetUp();
    }
    template <class T>
    static std::string sDessin(CVueChampPotentiometre_OBJ& v, T& c) {
        int w = 0, h = 0;
        c.GetTailleZoneClient(&w, &h);
        return sJournalDessin(w, h, [&](CInfoDessin& clInfo) { v.vDessinClientAt(clInfo); });
    }
};

// The ticks are lines of the tick colour; the frames and the thumb draw in
// other colours (the track frame draws nothing in style 0).
TEST_F(VueChampPotar, Graduations) {
    struct Cas {
        int nMin, nMax, nPas;
        bool bSup, bInf;
        size_t nTraits;
    };
    // From 0 to 100 by 10 there are 11 ticks, ends included: 22 with both rulers, 11 with one.
    // Step 0 leaves the two ends. From -100000 to 100000 by 1 would take 200001 ticks, so the
    // expected 2003 shows the stop at work. Equal bounds still give one tick.
    const Cas cas[] = {
        {0, 100, 10, true, true, 22}, {0, 100, 10, true, false, 11}, {0, 100, 0, true, false, 2},
        {-100000, 100000, 1, false, true, 2003}, {5, 5, 10, true, false, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.nPas) + " " + std::to_string(c.nMax));
        P<CPotar> p = pNouveau<CPotar>(210, 40);
        p->SetBorneMin(c.nMin);
        p->SetBorneMax(c.nMax);
        p->SetPasDessinRegle(c.nPas);
        p->SetDessineRegleSUP(c.bSup);
        p->SetDessineRegleINF(c.bInf);
        p->UpdateGeometry(0, 0);
        // This colour is the marker by which the filter below recognises ticks, so no other line
        // of the slider may use it.
        p->pclGetStylePotar()->SetCouleurGrad(CCouleur(0x00ABCDEF));
        p->pclGetStylePotar()->clGetCadreSupport().SetStyle(CADRE_AUCUN);
        CVueChampPotentiometre_OBJ v(p.get());
        const std::string s = sDessin(v, *p);
        const std::vector<std::string> vTraits = kvessai::vLignesJournal(s, "DessineLigne");
        // Both byte orders of 0x00ABCDEF are accepted, so the count does not depend on whether the
        // journal writes red or blue first.
        const size_t n = static_cast<size_t>(std::count_if(vTraits.begin(), vTraits.end(), [](const std::string& l) {
            return l.find("efcdab") != std::string::npos || l.find("abcdef") != std::string::npos;
        }));
        EXPECT_EQ(n, c.nTraits) << s.substr(0, 400);
    }
}

TEST_F(VueChampPotar, BoutonRotatif) {
    struct Cas {
        const char* psz;
        int nTaille;
        bool bSansCouleur;
        int nCurseur;
        bool bFocus;
        size_t nPolygones, nLignesMin, nLignesMax, nContours;
    };
    // Radius 100 (ruler band 0): sectors of one degree, 360 of them.
    const Cas cas[] = {
        {"grand", 202, false, 1, false, 360, 2, 2, 0},
        {"sans couleur", 202, true, 1, false, 0, 2, 2, 0},
        {"curseur 3", 202, false, 3, false, 360, 0, 0, 0},
        {"focus", 202, false, 1, true, 360, 2, 2, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        P<CPotarRotatif> p = pNouveau<CPotarRotatif>(c.nTaille, c.nTaille);
        p->SetDessineRegleSUP(false);
        p->UpdateGeometry(0, 0);
        // The expected 360 sectors hold for this radius, so another value ends the test here
        // instead of producing misleading counts.
        ASSERT_EQ(p->nGetRayon(), 100);
        // Only the frame's colours change in this row: the ring goes from 360 polygons to 0, while
        // the two lines of pointer type 1 stay.
        if (c.bSansCouleur) p->pclGetStylePotarRot()->clGetCadreSupport().SetCouleurs(CCouleur(0xFFFFFFFFu), CCouleur::Noir);
        p->SetCursorType(c.nCurseur);
        p->bFocus = c.bFocus;
        p->pclGetStylePotarRot()->SetCreuxAutour(false);
        CVueChampPotentiometreRotatif v(p.get());
        EXPECT_TRUE(v.vbDessinAvecGDIPlus());
        const std::string s = sDessin(v, *p);
        EXPECT_EQ(nCompte(s, "RemplitPolygone"), c.nPolygones);
        const size_t nLignes = nCompte(s, "DessineLigne");
        // Both bounds are equal in each row, so the two checks together demand an exact number: 2
        // lines for pointer type 1, none for type 3.
        EXPECT_GE(nLignes, c.nLignesMin);
        EXPECT_LE(nLignes, c.nLignesMax);
        EXPECT_EQ(nCompte(s, "DessineContourEllipse"), c.nContours);
    }
}

TEST(VueChampPotarEcran, ReferencesSansTexte) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    kvchampessai::CPeintreActif clPeintre(0);
    ASSERT_TRUE(clPeintre.api.pfnSetRendu);
    QWidget clParent;
    clParent.resize(220, 220);
    // Sizes the control, recomputes its layout, then renders its widget to an image. QWidget::grab
    // needs no visible window, and the conversion gives both pictures the same pixel format.
    const auto Grab = [](CChamp& c, int w, int h) {
        c.SetSize(w, h);
        c.UpdateGeometry(0, 0);
        return c.pGetFenetre()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    void* pv = nullptr;
    ASSERT_EQ(CPotar::hResCreateInstance(&pv), 0);
    // A void pointer carries no type, so it is first cast back to CObjet; dynamic_cast then finds
    // the control, or gives null on a mismatch.
    auto* pclPotar = dynamic_cast<CPotar*>(static_cast<CObjet*>(pv));
    ASSERT_NE(pclPotar, nullptr);
    pclPotar->SetSizeInitiale(160, 40);
    pclPotar->SetValeur(30);
    ASSERT_TRUE(pclPotar->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    const QImage imagePotar = Grab(*pclPotar, 160, 40);
    ASSERT_EQ(imagePotar.size(), QSize(160, 40));
    kvchampessai::bCompareAuGoldenDans(imagePotar, KV_GOLDEN_CONTROLES_PATH, "potar.png");
    static_cast<CObjet*>(pv)->nRelease();

    pv = nullptr;
    ASSERT_EQ(CPotarRotatif::hResCreateInstance(&pv), 0);
    auto* pclRot = dynamic_cast<CPotarRotatif*>(static_cast<CObjet*>(pv));
    ASSERT_NE(pclRot, nullptr);
    pclRot->SetSizeInitiale(100, 100);
    pclRot->SetValeur(40);
    ASSERT_TRUE(pclRot->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    const QImage imageRot = Grab(*pclRot, 100, 100);
    ASSERT_EQ(imageRot.size(), QSize(100, 100));
    kvchampessai::bCompareAuGoldenDans(imageRot, KV_GOLDEN_CONTROLES_PATH, "potar_rotatif.png");
    // Released by hand, as no P owns it, and while its parent widget clParent is still alive.
    static_cast<CObjet*>(pv)->nRelease();
}

}  // namespace essai_vue_potar
