// The functions of a chart's look, origin, zoom and point information in
// the loaded module, as the virtual
// machine calls them, by chart name and through a chart control holding
// the run-time factory's chart: each failure word and the values that come
// back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/testing/ModuleGRFEssai.h"

namespace grfapparence_module {

using kvhost::CArgumentPilote;
using kvhost::CPilote;
using kvhost::CResultatPilote;

CArgumentPilote TA(const wchar_t* psz) { return CArgumentPilote::Texte(psz); }
CArgumentPilote EA(int64_t n) { return CArgumentPilote::Entier(n); }
CArgumentPilote RA(double d) { return CArgumentPilote::Reel(d); }

class ApparenceGRFModule : public kvgrftest::CModuleGRFEssai {
protected:
    void SetUp() override {
        CModuleGRFEssai::SetUp();
        if (HasFatalFailure()) return;
        CreeGrapheControle(L"g", 2);
    }
};

TEST_F(ApparenceGRFModule, FailureWordsInBothForms) {
    const CArgumentPilote c = CArgumentPilote::Objet(m_pilote->nGardeControle(&m_clControle));
    for (const CArgumentPilote& g : {TA(L"g"), c}) {
        struct Cas {
            const char* pszFonction;
            std::vector<CArgumentPilote> args;
            unsigned nErreur;
        } cas[] = {
            {"grCouleur", {g, EA(8), EA(0x10)}, 60030u},       // raised at once
            {"grCouleur", {g, EA(2), EA(0x10)}, 0u},
            {"grPoliceTitre", {g, EA(77)}, 60007u},            // no such font
            {"grOrientation", {g, EA(5), EA(1), EA(3)}, 60003u},  // through the protocol
            {"grLibelle", {g, EA(9), EA(1)}, 60003u},
            {"grQuadrillage", {g, EA(1), EA(1)}, 0u},
            {"grTitreAxe", {g, TA(L"Mois"), EA(1)}, 0u},
            {"grGraduation", {g, RA(2.5), EA(4)}, 0u},         // unknown axis: nothing
            {"grRelief", {g, EA(-20)}, 0u},
            {"grAxePosition", {g, EA(1), EA(-20002)}, 0u},
            {"grAxeVisible", {g, EA(0), EA(0)}, 0u},
            {"grHistoAgregation", {g, EA(2)}, 0u},
            {"grNiveauTemporelMax", {g, EA(3)}, 0u},
            {"grNiveauTemporelMasque", {g, EA(2), TA(L"MM")}, 0u},
            {"grRotation", {g, EA(-10001), RA(30.0)}, 0u},
        };
        for (const Cas& k : cas) EXPECT_EQ(nErreur(k.pszFonction, k.args), k.nErreur) << k.pszFonction;
    }
    EXPECT_EQ(nErreur("grRelief", {TA(L"h"), EA(1)}), 60006u);
}

// The readers answer from the last drawing: the colour set and the angle
// written are not read back before the chart is drawn.
TEST_F(ApparenceGRFModule, ReadersAnswerTheLastDrawing) {
    const CArgumentPilote c = CArgumentPilote::Objet(m_pilote->nGardeControle(&m_clControle));
    ASSERT_EQ(nErreur("grCouleur", {TA(L"g"), EA(1)}), 0u);
    const int64_t nAvant = m_res.nEntier;
    ASSERT_EQ(nErreur("grCouleur", {c, EA(1), EA(0x123456)}), 0u);
    EXPECT_EQ(m_res.nEntier, nAvant);
    ASSERT_EQ(nErreur("grCouleur", {TA(L"g"), EA(1)}), 0u);
    EXPECT_EQ(m_res.nEntier, nAvant);
    ASSERT_EQ(nErreur("grRotation", {TA(L"g"), EA(-10002)}), 0u);
    const double dAvant = m_res.dReel;
    ASSERT_EQ(nErreur("grRotation", {c, EA(-10002), RA(dAvant + 15.0)}), 0u);
    ASSERT_EQ(nErreur("grRotation", {c, EA(-10002)}), 0u);
    EXPECT_EQ(m_res.dReel, dAvant);
    ASSERT_EQ(nErreur("grRotation", {TA(L"g"), EA(-10004)}), 0u);
    EXPECT_EQ(m_res.dReel, 0.0);
}

// Origin, zoom and point information take values of any type.
TEST_F(ApparenceGRFModule, OriginZoomAndPointInformation) {
    const CArgumentPilote c = CArgumentPilote::Objet(m_pilote->nGardeControle(&m_clControle));
    EXPECT_EQ(nErreur("grOrigine", {TA(L"g"), RA(2), RA(8), EA(0)}), 0u);
    EXPECT_EQ(nErreur("grOrigine", {c, RA(8), RA(2), EA(0)}), 60003u);
    EXPECT_EQ(nErreur("grZoom", {c, RA(3)}), 0u);
    EXPECT_EQ(nErreur("grInfoX", {TA(L"h"), EA(10)}), 60006u);
    EXPECT_EQ(nErreur("grInfoPoint", {c, EA(9), EA(1), EA(1)}), 60030u);
}

}  // namespace grfapparence_module
