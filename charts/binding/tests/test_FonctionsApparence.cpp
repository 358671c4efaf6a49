// The functions of a chart's look called on the module object by chart
// name and through a control: what each writes in the requested parameters,
// what the readers take from the drawing parameters, and how each reports
// a failure.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "base/dates/DureeBase.h"
#include "base/gdi/DescPolice.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/tests/FixtureGRF.h"

namespace {

// Tests on a chart "g" of kind 2, created anew for each test, that keeps two sets of parameters.
// The functions called on grf() write into the requested set, read here through demande(), while
// the colour and rotation readers answer from the drawing set. Dessine() copies the first into the
// second, so a test that expects a reader to return a new value must call it between the write and
// the read. Errors are checked with nErreur() after the calls, and several tests end by expecting
// 0 to show that nothing else was raised.
class FonctionsApparence : public CFixtureGRF {
protected:
    void SetUp() override {
        CFixtureGRF::SetUp();
        grf().grCree(L"g", 2);
        // The result is ignored: the call is there so that an error left by the creation doesn't
        // count in a test's first check.
        nErreur();
    }
    // Looked up by name on each call rather than kept, because some tests create "g" again and a
    // stored reference could then designate the earlier chart. The chart must exist, as the
    // pointer is not tested.
    Graphe& g() { return *grf().pclGetGraphe(L"g"); }
    CParamGraphe& demande() { return g().clGetParamDemande(); }
    // What a drawing does first: the requested parameters become the drawing ones.
    void Dessine() { g().CopieParamPourDessin(); }
    // Returns a copy, so a face saved before a call can be compared with the one found after it.
    // The index is not checked.
    std::wstring sFace(int ePolice) { return demande().astPolices[ePolice].stLogFont.lfFaceName; }
    unsigned nCouleurPolice(int ePolice) { return demande().astPolices[ePolice].clCouleur.nGetValeur(); }
};

// Each font function reaches its text kind, by number and by description;
// the label font is also the value font except on a bubble chart.
TEST_F(FonctionsApparence, FontsReachTheirTextKind) {
    // Font 1 is defined on the module object and not on a chart, so it remains usable each time
    // "g" is created again below.
    grf().grCreePolice(1, 14, 0, L"Verdana", 0x112233);
    struct Cas {
        // Pointers to the functions that take the chart itself and a font number, which lets one
        // loop cover the four text kinds without the lookup by name.
        void (CGRF::*pfn)(Graphe&, int);
        int ePolice;
        bool bValeursAussi;
    } cas[] = {{&CGRF::_grPoliceTitre, 0, false},
               {&CGRF::_grPoliceTitreAxe, 1, false},
               {&CGRF::_grPoliceLegende, 2, false},
               {&CGRF::_grPoliceEtiquette, 3, true}};
    for (const Cas& c : cas) {
        // A newly created chart for each case, so that a face written by an earlier case can't be
        // taken for this one's result.
        grf().grCree(L"g", 2);
        (grf().*c.pfn)(g(), 1);
        EXPECT_EQ(sFace(c.ePolice), L"Verdana") << c.ePolice;
        EXPECT_EQ(nCouleurPolice(c.ePolice), 0x112233u) << c.ePolice;
        // Compares two booleans and so checks both directions: the value font must become Verdana
        // for the label function and must not for the three others.
        EXPECT_EQ(sFace(GRF_POLICE_VALEURS) == L"Verdana", c.bValeursAussi) << c.ePolice;
    }
    // A bubble chart (kind of the last drawing) keeps its value font.
    grf().grCree(L"g", 32);
    // Has to come before the label font is set: until this copy the drawing parameters don't hold
    // kind 32, and the exception for bubble charts depends on them.
    Dessine();
    const std::wstring sValeurs = sFace(GRF_POLICE_VALEURS);
    const unsigned nValeurs = nCouleurPolice(GRF_POLICE_VALEURS);
    // If the value font were already Verdana, finding it unchanged below would prove nothing.
    ASSERT_NE(sValeurs, L"Verdana");
    grf().grPoliceEtiquette(L"g", 1);
    EXPECT_EQ(sFace(GRF_POLICE_LIBELLES), L"Verdana");
    EXPECT_EQ(sFace(GRF_POLICE_VALEURS), sValeurs);
    EXPECT_EQ(nCouleurPolice(GRF_POLICE_VALEURS), nValeurs);
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsApparence, UnknownFontNumberRaisesAndChangesNothing) {
    STGrapheInfoPolice stAvant;
    // Raw bytes are copied rather than members, so that the memcmp below covers the whole block,
    // padding included, and a partial write of any field shows.
    std::memcpy(&stAvant, &demande().astPolices[0], sizeof stAvant);
    grf().grPoliceTitre(L"g", 9);
    EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_POLICE_INCONNUE));
    EXPECT_EQ(std::memcmp(&stAvant, &demande().astPolices[0], sizeof stAvant), 0);
    // Through a control, too.
    CGrapheInterfaceEssai interface;
    // Links the control to the same chart, so the second call reaches "g" without going through
    // its name.
    interface.Lie(&g());
    // The cast selects the overload that takes a control.
    grf().grPoliceTitre(static_cast<IGraphe*>(&interface), 9);
    EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_POLICE_INCONNUE));
    // The control is a local object destroyed at the end of this test, before the fixture's chart;
    // unlinking it keeps the chart from holding a dangling pointer.
    g().SetInterface(nullptr);
}

// A description without a colour (-3) gives black text.
TEST_F(FonctionsApparence, DescriptionWithoutColourGivesColourZero) {
    CDescPolice clPolice;
    clPolice.SetNom(L"Courier");
    // 0xFFFFFFFD is -3 seen as an unsigned 32-bit number. This confirms that a new description
    // really has no colour before the conversion is tested.
    ASSERT_EQ(clPolice.m_clCouleur.nGetValeur(), 0xFFFFFFFDu);
    // A colour other than zero is set first, so the 0 expected below can only come from the call.
    demande().astPolices[GRF_POLICE_LEGENDE].clCouleur = CCouleur(0xABCDEFu);
    grf().grPoliceLegende(L"g", &clPolice);
    EXPECT_EQ(sFace(GRF_POLICE_LEGENDE), L"Courier");
    EXPECT_EQ(nCouleurPolice(GRF_POLICE_LEGENDE), 0u);
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsApparence, ColourElementsAnswerTheLastDrawing) {
    // Taken before any write: it is the answer expected from both calls that precede Dessine().
    const int nDessin = static_cast<int>(g().clGetParamDessin().stDivers.aclCouleurs[1].nGetValeur());
    EXPECT_EQ(grf().grCouleur(L"g", 1, 0x123456), nDessin);
    EXPECT_EQ(demande().stDivers.aclCouleurs[1].nGetValeur(), 0x123456u);
    // 0xFBADC0DE in place of a colour makes the call a read: the requested 0x123456 stays, as the
    // answer after Dessine() shows. The cast is needed because the literal doesn't fit in an int.
    EXPECT_EQ(grf().grCouleur(L"g", 1, static_cast<int>(0xFBADC0DEu)), nDessin) << "not drawn yet";
    Dessine();
    EXPECT_EQ(grf().grCouleur(L"g", 1, static_cast<int>(0xFBADC0DEu)), 0x123456);
    // The legend squares' outline follows element 6, also on a read.
    grf().grCouleur(L"g", 6, static_cast<int>(0xFF000001u));
    EXPECT_EQ(demande().stDivers.bCarreLegendeClair, 1);
    grf().grCouleur(L"g", 6, static_cast<int>(0xFBADC0DEu));
    EXPECT_EQ(demande().stDivers.bCarreLegendeClair, 0);
    EXPECT_EQ(nErreur(), 0u);
    // Elements above 7, as unsigned codes.
    for (int e : {8, -1, INT_MIN}) {
        // As unsigned numbers, -1 is 0xFFFFFFFF and INT_MIN is 0x80000000, so both are above 7
        // just like 8. The refusal answers -1 as well as raising the error.
        EXPECT_EQ(grf().grCouleur(L"g", e, 0x10), -1) << e;
        EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_ELEMENT)) << e;
    }
    // No chart: 60006 and the empty result.
    EXPECT_EQ(grf().grCouleur(L"inconnu", 1, 0), -1);
    EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_GRAPHE_INCONNU));
}

// The settings written straight into the blocks.
TEST_F(FonctionsApparence, SettingsReachTheirWords) {
    // References into the requested parameters, so each check sees the latest write. They hold
    // only while "g" is not created again.
    const STGrapheInfoAxes& a = demande().stAxes;
    const STGrapheInfoDivers& d = demande().stDivers;
    grf().grQuadrillage(L"g", 7, 0);
    // The last argument is the axis: 0 writes the vertical grid, 5 the horizontal one. The values
    // 7 and 8 are kept as given, not reduced to 0 or 1.
    grf().grQuadrillage(L"g", 8, 5);
    EXPECT_EQ(a.bQuadrillageVertical, 7);
    EXPECT_EQ(a.bQuadrillageHorizontal, 8);
    grf().grAxePosition(L"g", 1, -20001);
    // Axis 1 has its own position word; axis 3 goes to the shared one for other axes.
    grf().grAxePosition(L"g", 3, -20002);
    EXPECT_EQ(a.nPositionAxe1, -20001);
    EXPECT_EQ(a.nPositionAxeAutre, -20002);
    grf().grAxeVisible(L"g", 0, 0);
    EXPECT_EQ(a.bGraduationsYVisibles, 0);
    grf().grAxeVisible(L"g", 1, 0);
    EXPECT_EQ(a.bGraduationsXVisibles, 0);
    STGrapheInfoAxes stAvant;
    std::memcpy(&stAvant, &a, sizeof stAvant);
    // Axis 2 is ignored without an error: the block stays identical byte for byte and the final
    // check still finds 0.
    grf().grAxeVisible(L"g", 2, 1);
    EXPECT_EQ(std::memcmp(&stAvant, &a, sizeof stAvant), 0);
    // The depth loses its sign: -20 gives 20. INT_MIN has no positive counterpart in an int, so
    // INT_MAX is expected.
    for (auto [n, nAttendu] : {std::pair{-20, 20}, {15, 15}, {INT_MIN, INT_MAX}}) {
        grf().grRelief(L"g", n);
        EXPECT_EQ(d.nProfondeur3D, nAttendu) << n;
    }
    grf().grDegrade(L"g", 1);
    grf().grHistoEspacement(L"g", 12);
    grf().grHistoAgregation(L"g", 3);
    grf().grNiveauTemporelMax(L"g", 4, 6);
    EXPECT_EQ(d.bDegrade, 1);
    EXPECT_EQ(d.nEspacement, 12);
    EXPECT_EQ(d.eAgregationBarres, 3);
    EXPECT_EQ(d.nNbNiveauTemps, 4);
    EXPECT_EQ(d.n368, 6);
    CDureeBase clDuree{90000};
    grf().grTempsReelIntervalle(L"g", &clDuree);
    EXPECT_EQ(d.nDureeTempsReel, 90000);
    grf().grLibelle(L"g", 2, 1);
    EXPECT_EQ(demande().anComplements[2], 1);
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsApparence, TextsOfAxisTitlesMasksAndTimeLevels) {
    // Pairs an axis with its text slot: 0 goes to 2, 1 to 1, 2 to 10 and 3 to 12. The unknown axes
    // 7 and -1 fall back to slot 1.
    struct Cas {
        int eAxe, eTexte;
    } cas[] = {{0, 2}, {1, 1}, {2, 10}, {3, 12}, {7, 1}, {-1, 1}};
    for (const Cas& c : cas) {
        // The text carries the axis number because three cases share slot 1; a fixed text left
        // there by axis 1 would let 7 and -1 pass without any write.
        const std::wstring s = L"axe " + std::to_wstring(c.eAxe);
        grf().grTitreAxe(L"g", s.c_str(), c.eAxe);
        // Stops the test here, since building a wstring from a null pointer is undefined.
        ASSERT_NE(demande().pszGetTexte(c.eTexte), nullptr) << c.eAxe;
        EXPECT_EQ(std::wstring(demande().pszGetTexte(c.eTexte)), s) << c.eAxe;
    }
    grf().grNiveauTemporelMasque(L"g", 0, L"SS");
    grf().grNiveauTemporelMasque(L"g", 6, L"AAAA");
    // Levels 0 and 6 go to slots 16 and 22, that is 16 plus the level. Level 9 goes to slot 15
    // instead.
    grf().grNiveauTemporelMasque(L"g", 9, L"JJ/MM");
    EXPECT_EQ(std::wstring(demande().pszGetTexte(16)), L"SS");
    EXPECT_EQ(std::wstring(demande().pszGetTexte(22)), L"AAAA");
    EXPECT_EQ(std::wstring(demande().pszGetTexte(15)), L"JJ/MM");
    grf().grMasque(L"g", GRF_MASQUE_Y, L"999,99");
    EXPECT_EQ(std::wstring(demande().pszGetTexte(GRF_TEXTE_MASQUE_ORDONNEES)), L"999,99");
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsApparence, GraduationStepsByAxis) {
    // The step is stored without its sign, 5.0 here. Axis 2 writes the Y step of the secondary
    // block, the others the main block.
    grf().grGraduation(L"g", -5.0, 1);
    grf().grGraduation(L"g", 2.0, 0);
    grf().grGraduation(L"g", 3.0, 2);
    grf().grGraduation(L"g", 4.0, 3);
    EXPECT_EQ(demande().stAxes.dPasX, 5.0);
    EXPECT_EQ(demande().stAxes.dPasY, 2.0);
    EXPECT_EQ(demande().stAxesSecondaire.dPasY, 3.0);
    EXPECT_EQ(demande().stAxes.dPasZ, 4.0);
    STGrapheInfoAxes stAxes, stSecondaire;
    std::memcpy(&stAxes, &demande().stAxes, sizeof stAxes);
    std::memcpy(&stSecondaire, &demande().stAxesSecondaire, sizeof stSecondaire);
    // Axis 4 has no step: neither block changes and no error is raised.
    grf().grGraduation(L"g", 9.0, 4);
    EXPECT_EQ(std::memcmp(&stAxes, &demande().stAxes, sizeof stAxes), 0);
    EXPECT_EQ(std::memcmp(&stSecondaire, &demande().stAxesSecondaire, sizeof stSecondaire), 0);
    EXPECT_EQ(nErreur(), 0u);
}

// A write sets the requested angle; a read answers the last drawing's.
TEST_F(FonctionsApparence, RotationAnglesByCode) {
    // Saved before the write, to show that a read still answers the old angle until the next
    // drawing.
    const double dAvant = g().clGetParamDessin().stDivers.d296;
    grf().grRotation(L"g", -10002, 45.0);
    EXPECT_EQ(demande().stDivers.d296, 45.0);
    EXPECT_EQ(grf().grRotation(L"g", -10002), dAvant);
    Dessine();
    EXPECT_EQ(grf().grRotation(L"g", -10002), 45.0);
    grf().grRotation(L"g", -10001, 10.0);
    grf().grRotation(L"g", -10003, 30.0);
    Dessine();
    EXPECT_EQ(grf().grRotation(L"g", -10001), 10.0);
    EXPECT_EQ(grf().grRotation(L"g", -10003), 30.0);
    // An unknown code writes nothing, reads back as 0.0 and raises no error. The checks on d288
    // and d304 show that the neighbouring angles kept 10 and 30.
    grf().grRotation(L"g", -10004, 99.0);
    EXPECT_EQ(grf().grRotation(L"g", -10004), 0.0);
    EXPECT_EQ(demande().stDivers.d288, 10.0);
    EXPECT_EQ(demande().stDivers.d304, 30.0);
    EXPECT_EQ(nErreur(), 0u);
}

// A refusal of the chart reaches the application through the protocol;
// through a control without a chart nothing happens.
TEST_F(FonctionsApparence, RefusalsFollowTheProtocol) {
    grf().grOrientation(L"g", 5, 1, 3);
    EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_PARAMETRE));
    // Once raised to the application, the refusal no longer stays pending on the chart, so the
    // valid call that follows ends with error 0.
    EXPECT_EQ(g().nGetErreur(), GRF_CODE_AUCUN);
    grf().grOrientation(L"g", 1, 2, 4);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(demande().stDivers.bHorizontalCategorie, 1);
    EXPECT_EQ(demande().stDivers.bHorizontalVersDroite, 0);
    EXPECT_EQ(demande().stDivers.bVerticalVersHaut, 0);
    grf().grLibelle(L"g", 9, 1);
    EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_PARAMETRE));
    CGrapheInterfaceEssai sansGraphe;
    grf().grRelief(static_cast<IGraphe*>(&sansGraphe), 5);
    // Element 8 raises GRFERR_ELEMENT on a chart, but here there is none: the call answers -1 and
    // leaves no error.
    EXPECT_EQ(grf().grCouleur(static_cast<IGraphe*>(&sansGraphe), 8, 0), -1);
    EXPECT_EQ(grf().grRotation(static_cast<IGraphe*>(&sansGraphe), -10001), 0.0);
    EXPECT_EQ(nErreur(), 0u);
}

}  // namespace
