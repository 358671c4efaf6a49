// The common properties of controls read and written through the object
// gate by their numbers, on a test control: values written and read back
// as one table, the values that change nothing (automatic background
// colour, anchoring to content 3), groups, the data link and its binding
// form, the anchoring reference moved by the size rates, and the caption
// width with the caption's presence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/gate/ObjGate.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/style/Style.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"

namespace test_proprietes_champ {

using kvchampessai::CChampEssai;
using kvchampessai::CFenPrincipaleEssai;

// A control that keeps the colours it is given.
class CChampCouleurs : public CChampEssai {
public:
    explicit CChampCouleurs(int nId = 2) : CChampEssai(nId) {}
    uint32_t nCouleur = 0;
    uint32_t nFond = 0x00FFFFFFu;
    uint32_t vclGetPropCouleur() override { return nCouleur; }
    void vSetPropCouleur(uint32_t n) override { nCouleur = n; }
    uint32_t vclGetPropCouleurFond() override { return nFond; }
    void vSetPropCouleurFond(uint32_t n) override { nFond = n; }
};

using kvvaleursessai::Entier;
using kvvaleursessai::Texte;
using kvvaleursessai::sTexte;

class ProprietesChamp : public ::testing::Test {
protected:
    ~ProprietesChamp() override { m_pclGate->Release(); }
    bool bEcrit(int nPropriete, const CAny& v) {
        _CXErrorModule<1> clErreur;
        return m_pclGate->bSetPropriete(static_cast<CObjetAPCodeOBJ*>(&m_clChamp), nPropriete, v, &clErreur) != 0;
    }
    CAny Lit(int nPropriete) {
        CAny a;
        _CXErrorModule<1> clErreur;
        EXPECT_TRUE(m_pclGate->bGetPropriete(static_cast<CObjetAPCodeOBJ*>(&m_clChamp), nPropriete, &a, &clErreur))
            << nPropriete;
        return a;
    }
    int nLit(int nPropriete) { return nGetINTFromCAny(Lit(nPropriete)); }

    CObjGate* m_pclGate = new CObjGate();
    CChampCouleurs m_clChamp{7};
};

TEST_F(ProprietesChamp, EcritesEtRelues) {
    struct Cas {
        int nPropriete;
        CAny clValeur;
        int nAttendu;  // read as an integer (texts: see below)
    };
    const Cas cas[] = {
        {20, Entier(0x123456), 0x123456},  // Couleur
        {21, Entier(0x00FF00), 0x00FF00},  // CouleurFond
        {34, Entier(42), 42},              // ValeurInitiale
        {36, Entier(2), 2},                // Plan
        {47, Entier(0x1F), 0xF},           // AutoExtension: bits 0-3 only
        {65, Entier(3), 3},                // Option
        {76, Entier(4), 4},                // TabOrder
        {92, Entier(250), 250},            // TauxAncrageDroite
        {93, Entier(500), 500},            // TauxAncrageLargeur
        {94, Entier(750), 750},            // TauxAncrageBas
        {95, Entier(0), 0},                // TauxAncrageHauteur
        {155, Entier(1), 1},               // Unicode
        {211, Entier(1), 1},               // Grise
        {212, Entier(1), 1},               // EnSaisie
        {264, Entier(0x41), 0x41},         // ToucheRaccourci
        {265, Entier(1), 1},               // MemoriserLaValeur
        {313, Entier(300), 300},           // TauxParallaxeHauteur
        {314, Entier(-200), -200},         // TauxParallaxeY
        {352, Entier(2), 2},               // AncrageAuContenu
    };
    for (const Cas& c : cas) {
        ASSERT_TRUE(bEcrit(c.nPropriete, c.clValeur)) << c.nPropriete;
        EXPECT_EQ(nLit(c.nPropriete), c.nAttendu) << c.nPropriete;
    }
    EXPECT_EQ(nLit(2), 7);  // Type
    EXPECT_EQ(m_clChamp.byGetStatut1() & CChamp::STATUT1_UNICODE, CChamp::STATUT1_UNICODE);
    EXPECT_TRUE(m_clChamp.bGetValeurPersistantee());
    EXPECT_EQ(m_clChamp.nGetTauxAncrageLargeur(), 500);
    ASSERT_TRUE(bEcrit(5, Texte(L"Nom du client")));
    EXPECT_EQ(sTexte(Lit(5)), L"Nom du client");
    EXPECT_STREQ(m_clChamp.pszGetLibelle(), L"Nom du client");
    ASSERT_TRUE(bEcrit(36, Texte(L"2,3")));
    EXPECT_EQ(sTexte(Lit(36)), L"2,3");
}

TEST_F(ProprietesChamp, ValeursSansEffet) {
    // The automatic background colour is ignored; -3 gives back the colour
    // captured at creation (none yet: the language reads -1).
    ASSERT_TRUE(bEcrit(21, Entier(0x00336699)));
    ASSERT_TRUE(bEcrit(21, Entier(static_cast<int>(0xFF000001u))));
    EXPECT_EQ(m_clChamp.nFond, 0x00336699u);
    ASSERT_TRUE(bEcrit(21, Entier(-3)));
    EXPECT_EQ(m_clChamp.nFond, CChamp::COULEUR_NON_CAPTUREE);
    EXPECT_EQ(nLit(21), -1);
    ASSERT_TRUE(bEcrit(21, Entier(-2)));
    EXPECT_EQ(m_clChamp.nFond, CCouleur::Sys3DBouton.nGetValeur());
    ASSERT_TRUE(bEcrit(20, Entier(-3)));
    EXPECT_EQ(m_clChamp.nCouleur, CChamp::COULEUR_NON_CAPTUREE);
    // Anchoring to content: 0, 1 or 2 only.
    ASSERT_TRUE(bEcrit(352, Entier(1)));
    ASSERT_TRUE(bEcrit(352, Entier(3)));
    EXPECT_EQ(nLit(352), 1);
    ASSERT_TRUE(bEcrit(352, Entier(-1)));
    EXPECT_EQ(nLit(352), 1);
}

TEST_F(ProprietesChamp, Groupes) {
    ASSERT_TRUE(bEcrit(79, Texte(L"Saisie,Adresse")));
    EXPECT_EQ(sTexte(Lit(79)), L"Saisie,Adresse");
    EXPECT_TRUE(m_clChamp.bEstDansGroupe(L"adresse"));
    EXPECT_FALSE(m_clChamp.bEstDansGroupe(L"Adr"));
    ASSERT_TRUE(bEcrit(79, Texte(L"")));
    for (const wchar_t* psz : {L"Saisie", L"Adresse", L""}) EXPECT_FALSE(m_clChamp.bEstDansGroupe(psz)) << psz;
}

TEST_F(ProprietesChamp, LienEtLiaison) {
    // Edit mode (no window): the binding form is kept without binding.
    ASSERT_TRUE(bEcrit(44, Texte(L":MonObjet.Membre")));
    EXPECT_EQ(sTexte(Lit(44)), L":MonObjet.Membre");
    EXPECT_TRUE(m_clChamp.rclGetLienNQ().sGetLien().nTaille() == 0);
    // A data-file link empties the binding.
    ASSERT_TRUE(bEcrit(44, Texte(L"CLIENT.NOM")));
    EXPECT_EQ(sTexte(Lit(44)), L"CLIENT.NOM");
}

TEST_F(ProprietesChamp, TauxDeTailleDeplacentLaReference) {
    // In a window at run time, with the width anchored: the reference
    // width follows the rate so that the width does not jump (no growth
    // here: the reference becomes the current width).
    CFenPrincipaleEssai clFen;
    auto* pcl = new CChampCouleurs();
    clFen.vAddChampEx(pcl, 0);
    pcl->nRelease();
    pcl->SetDimention_NoWindowCall(120, 30);
    pcl->SetSizeInitialeDirectKV(80, 20);
    pcl->SetFlagAutoResize(CChamp::ANCRAGE_LARGEUR);
    CAny v = Entier(600);
    pcl->xSet_PropTauxAncrageLargeur(v, nullptr);
    EXPECT_EQ(pcl->nGetTauxAncrageLargeur(), 600);
    EXPECT_EQ(pcl->nGetLargeurRefAncrage(), 120);
    // Not anchored in height: the reference height stays.
    const int nHauteurRef = pcl->nGetHauteurRefAncrage();
    pcl->xSet_PropTauxAncrageHauteur(v, nullptr);
    EXPECT_EQ(pcl->nGetHauteurRefAncrage(), nHauteurRef);
    EXPECT_EQ(pcl->nGetTauxAncrageHauteur(), 600);
}

TEST_F(ProprietesChamp, LargeurDuLibelle) {
    ASSERT_GE(m_clChamp.hResInit(), 0);
    ASSERT_NE(m_clChamp.pclGetStyle(), nullptr);
    CCadreLibelle& clCadre = m_clChamp.pclGetStyle()->clGetCadreLibelle();
    clCadre.SetPosLibelle(POSLIB_EXTERIEUR_COTE);
    ASSERT_TRUE(bEcrit(257, Entier(80)));
    EXPECT_EQ(nLit(257), 80);
    // Edit mode (no window) leaves the caption's presence alone.
    CFenPrincipaleEssai clFen;
    m_clChamp.SetFenetrePrincipale(&clFen);
    clCadre.SetPresenceLibelle(1);
    ASSERT_TRUE(bEcrit(257, Entier(0)));
    EXPECT_FALSE(clCadre.bGetPresenceLibelle());
    ASSERT_TRUE(bEcrit(257, Entier(60)));
    EXPECT_TRUE(clCadre.bGetPresenceLibelle());
    EXPECT_EQ(nLit(257), 60);
    // An inside caption keeps its presence whatever the width.
    clCadre.SetPosLibelle(POSLIB_INTERIEUR);
    ASSERT_TRUE(bEcrit(257, Entier(0)));
    EXPECT_TRUE(clCadre.bGetPresenceLibelle());
    m_clChamp.SetFenetrePrincipale(nullptr);
}

}  // namespace test_proprietes_champ
