// The window's properties read and written through the object gate by
// their numbers: values written and read back as one table (Option's
// status bar bit, Couleur always 0, CouleurFond unchanged, title as
// caption and value), parking off screen with Etat 16 and back with 0, the
// returned value with its type, and DoubleClic not available.
#include <gtest/gtest.h>

#include <string>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/application/FaaApplication.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/gate/ObjGate.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"

namespace test_fen_principale_proprietes {

using kvchampessai::CFenPrincipaleEssai;
using kvvaleursessai::Entier;
using kvvaleursessai::sTexte;
using kvvaleursessai::Texte;

enum : int {
    P_VALEUR = 1, P_TYPE = 2, P_LIBELLE = 5, P_COULEUR = 20, P_COULEURFOND = 21, P_ETAT = 22,
    P_TITRE = 35, P_DOUBLECLIC = 38, P_VALEURRENVOYEE = 45, P_FICHIERPARCOURU = 48,
    P_RUBRIQUEPARCOURUE = 49, P_OPTION = 65, P_BARREDEMESSAGE = 123, P_DEPLACABLE = 140,
    P_MASQUAGEACTIONBAR = 309, P_COULEURBARRESYSTEME = 334, P_COPIEECRAN = 381,
};

class FenPrincipaleProprietes : public ::testing::Test {
protected:
    FenPrincipaleProprietes() { (void)m_clFen.hResCreateStyle(); }
    ~FenPrincipaleProprietes() override { m_pclGate->Release(); }
    CObjetAPCodeOBJ* pclObjet() { return static_cast<CObjetAPCodeOBJ*>(static_cast<CFenCommun*>(&m_clFen)); }
    bool bEcrit(int nPropriete, const CAny& v) {
        _CXErrorModule<1> clErreur;
        return m_pclGate->bSetPropriete(pclObjet(), nPropriete, v, &clErreur) != 0;
    }
    CAny Lit(int nPropriete) {
        CAny a;
        _CXErrorModule<1> clErreur;
        EXPECT_TRUE(m_pclGate->bGetPropriete(pclObjet(), nPropriete, &a, &clErreur)) << nPropriete;
        return a;
    }
    int nLit(int nPropriete) { return nGetINTFromCAny(Lit(nPropriete)); }

    CObjGate* m_pclGate = new CObjGate();
    CFenPrincipaleEssai m_clFen;
};

TEST_F(FenPrincipaleProprietes, EcritesEtRelues) {
    struct Cas {
        int nPropriete;
        int nEcrit;
        int nAttendu;
    };
    const Cas cas[] = {
        {P_OPTION, 0x4, 0x1},          // the status bar is written 0x4, read 0x1
        {P_OPTION, 0x1, 0x0},          // 0x1 is not the status bar when written
        {P_OPTION, 0x448, 0x448},      // title bar, automatic scroll bars, resizable
        {P_OPTION, 0x44C, 0x449},
        {P_COULEUR, 0x123456, 0},      // always 0
        {P_COULEUR, -2, 0},
        {P_DEPLACABLE, 1, 1},
        {P_COPIEECRAN, 0, 0},
        {P_MASQUAGEACTIONBAR, 1, 1},
        {P_COULEURBARRESYSTEME, 0x00336699, 0x00336699},
        {P_COULEURBARRESYSTEME, static_cast<int>(0xFF000001u), static_cast<int>(0xFF000001u)},
    };
    for (const Cas& c : cas) {
        ASSERT_TRUE(bEcrit(c.nPropriete, Entier(c.nEcrit))) << c.nPropriete;
        EXPECT_EQ(nLit(c.nPropriete), c.nAttendu) << c.nPropriete << " " << c.nEcrit;
    }
    EXPECT_EQ(nLit(P_TYPE), 1);
    // The status bar flag follows Option only, never its own property.
    ASSERT_TRUE(bEcrit(P_OPTION, Entier(0x4)));
    ASSERT_TRUE(bEcrit(P_BARREDEMESSAGE, Entier(0)));
    EXPECT_EQ(nLit(P_BARREDEMESSAGE), 1);
}

TEST_F(FenPrincipaleProprietes, CouleursDuFond) {
    // Couleur writes the style's background; CouleurFond reads it and is
    // not written.
    ASSERT_TRUE(bEcrit(P_COULEUR, Entier(0x00204080)));
    EXPECT_EQ(nLit(P_COULEURFOND), 0x00204080);
    ASSERT_TRUE(bEcrit(P_COULEURFOND, Entier(0x00FFFFFF)));
    EXPECT_EQ(nLit(P_COULEURFOND), 0x00204080);
    // -3: the designed colour, unset here, reads as the system light colour.
    ASSERT_TRUE(bEcrit(P_COULEUR, Entier(-3)));
    EXPECT_EQ(nLit(P_COULEURFOND),
              static_cast<int>(static_cast<unsigned>(CCouleur(CCouleur::Sys3DClair.nGetValeur()))));
    m_clFen.SetModeEdition(true);
    EXPECT_EQ(static_cast<uint32_t>(nLit(P_COULEURFOND)), CCouleur::Sys3DClair.nGetValeur());
}

TEST_F(FenPrincipaleProprietes, TitreLibelleEtValeur) {
    ASSERT_TRUE(bEcrit(P_TITRE, Texte(L"Clients")));
    EXPECT_EQ(sTexte(Lit(P_LIBELLE)), L"Clients");
    EXPECT_EQ(sTexte(Lit(P_VALEUR)), L"Clients");
    ASSERT_TRUE(bEcrit(P_VALEUR, Texte(L"Commandes")));
    EXPECT_EQ(sTexte(Lit(P_TITRE)), L"Commandes");
    ASSERT_TRUE(bEcrit(P_LIBELLE, Texte(L"Factures")));
    EXPECT_EQ(sTexte(Lit(P_VALEUR)), L"Factures");
    EXPECT_STREQ(m_clFen.pszGetTitre(), L"Factures");
    ASSERT_TRUE(bEcrit(P_FICHIERPARCOURU, Texte(L"CLIENT")));
    ASSERT_TRUE(bEcrit(P_RUBRIQUEPARCOURUE, Texte(L"NOM")));
    EXPECT_EQ(sTexte(Lit(P_FICHIERPARCOURU)), L"CLIENT");
    EXPECT_EQ(sTexte(Lit(P_RUBRIQUEPARCOURUE)), L"NOM");
}

TEST_F(FenPrincipaleProprietes, EtatHorsEcranPuisRetour) {
    m_clFen.SetPosition(120, 80);
    const int nX = m_clFen.nGetPosX(), nY = m_clFen.nGetPosY();
    const int nEtat = nLit(P_ETAT);
    ASSERT_TRUE(bEcrit(P_ETAT, Entier(16)));
    EXPECT_EQ(nLit(P_ETAT), 16);
    EXPECT_TRUE(m_clFen.bHorsEcranEtat());
    EXPECT_NE(m_clFen.nGetPosX(), nX);
    ASSERT_TRUE(bEcrit(P_ETAT, Entier(16)));  // twice keeps the first position
    ASSERT_TRUE(bEcrit(P_ETAT, Entier(0)));
    EXPECT_FALSE(m_clFen.bHorsEcranEtat());
    EXPECT_EQ(m_clFen.nGetPosX(), nX);
    EXPECT_EQ(m_clFen.nGetPosY(), nY);
    EXPECT_EQ(nLit(P_ETAT), nEtat);
}

TEST_F(FenPrincipaleProprietes, ValeurRenvoyeeGardeSonType) {
    ASSERT_TRUE(bEcrit(P_VALEURRENVOYEE, Texte(L"OK")));
    EXPECT_EQ(sTexte(Lit(P_VALEURRENVOYEE)), L"OK");
    ASSERT_TRUE(bEcrit(P_VALEURRENVOYEE, Entier(7)));
    const CAny a = Lit(P_VALEURRENVOYEE);
    EXPECT_EQ(a.wGetType(), Entier(7).wGetType());
    EXPECT_EQ(nGetINTFromCAny(a), 7);
    // Assigning the stored value to itself keeps it.
    pclObjet()->xSet_PropValeurRenvoyee(m_clFen.clGetValeurRenvoyee(), nullptr);
    EXPECT_EQ(nGetINTFromCAny(m_clFen.clGetValeurRenvoyee()), 7);
}

TEST_F(FenPrincipaleProprietes, DoubleClicNonDisponible) {
    CAny a;
    EXPECT_THROW(pclObjet()->xGet_PropDoubleClic(&a, nullptr), CXPropNomImplemente);
    EXPECT_THROW(pclObjet()->xSet_PropDoubleClic(Entier(1), nullptr), CXPropNomImplemente);
    // The property path answers it with an error, not success.
    EXPECT_FALSE(bEcrit(P_DOUBLECLIC, Entier(1)));
}

TEST_F(FenPrincipaleProprietes, AliasNomsEtReglages) {
    m_clFen.SetName(L"FEN_Client");
    EXPECT_STREQ(m_clFen.pszGetAlias(), L"FEN_Client");  // no alias: the name
    EXPECT_EQ(sTexte(Lit(67)), L"");
    ASSERT_TRUE(bEcrit(67, Texte(L"Fiche")));
    EXPECT_EQ(sTexte(Lit(67)), L"Fiche");
    EXPECT_STREQ(m_clFen.pszGetAlias(), L"Fiche");
    EXPECT_STREQ(m_clFen.pszGetAliasNonAuto(), L"Fiche");
    m_clFen.SetAliasAuto(true);
    EXPECT_STREQ(m_clFen.pszGetAliasNonAuto(), L"FEN_Client");
    EXPECT_STREQ(m_clFen.pszGetAlias(), L"Fiche");
    // Bit 0 of the options passes a coordinate unchanged.
    EXPECT_EQ(m_clFen.nConvertCODEKLVersAPI(123, 1), 123);
    EXPECT_EQ(m_clFen.nConvertAPIVersCODEKL(123, 1), 123);
    // Automatic scroll bars need a virtual machine.
    ASSERT_TRUE(bEcrit(P_OPTION, Entier(0x40)));
    EXPECT_FALSE(m_clFen.bAscenceurAuto());
    EXPECT_FALSE(m_clFen.bRemplaceFenSysteme(0));
    m_clFen.SetName(L"FEN_SelecteurCouleur");
    EXPECT_TRUE(m_clFen.bRemplaceFenSysteme(0));
}

TEST_F(FenPrincipaleProprietes, FonctionnalitesAutomatiques) {
    constexpr int FAA_SAUVER_LA_VALEUR = 31926;  // a feature with a mask
    const CBitOptionFaa& clMasque = FAA_snGetMaqueFAAFromID(FAA_SAUVER_LA_VALEUR);
    ASSERT_TRUE(clMasque.bBitMis(clMasque));
    EXPECT_TRUE(m_clFen.vbGetFaaActifFromIdPop(FAA_SAUVER_LA_VALEUR));
    m_clFen.vSetFaaActifFromIdPop(FAA_SAUVER_LA_VALEUR, 0);
    EXPECT_FALSE(m_clFen.vbGetFaaActifFromIdPop(FAA_SAUVER_LA_VALEUR));
    m_clFen.vSetFaaActifFromIdPop(FAA_SAUVER_LA_VALEUR, 1);
    EXPECT_TRUE(m_clFen.vbGetFaaActifFromIdPop(FAA_SAUVER_LA_VALEUR));

    // The window's disabled features reach its controls.
    auto* pclChamp = new kvchampessai::CChampEssai();
    m_clFen.AddChamp(pclChamp);
    pclChamp->nRelease();
    EXPECT_TRUE(pclChamp->vbGetFaaActifFromIdPop(FAA_SAUVER_LA_VALEUR));
    EXPECT_TRUE(pclChamp->bFaaEstActive(FAA_SAUVER_LA_VALEUR));
    m_clFen.vSetFaaActifFromIdPop(FAA_SAUVER_LA_VALEUR, 0);
    EXPECT_FALSE(pclChamp->vbGetFaaActifFromIdPop(FAA_SAUVER_LA_VALEUR));
    EXPECT_FALSE(pclChamp->bFaaEstActive(FAA_SAUVER_LA_VALEUR));
    EXPECT_FALSE(m_clFen.bFaaEstActive(FAA_SAUVER_LA_VALEUR));
    m_clFen.vSetFaaActifFromIdPop(FAA_SAUVER_LA_VALEUR, 1);
    EXPECT_TRUE(pclChamp->vbGetFaaActifFromIdPop(FAA_SAUVER_LA_VALEUR));
}

// CouleurTexteAutomatique and HauteurUtile have no property number: the
// gate does not reach them, the classes call them directly. The automatic
// text colour (the system text colour by default) is what the window's
// controls take.
TEST_F(FenPrincipaleProprietes, SansNumeroDePropriete) {
    constexpr int P_NUMERO_NOTIFIE = 323;  // the change the colour's setter notifies
    _CXErrorModule<1> clErreur;
    EXPECT_FALSE(m_pclGate->bSetPropriete(pclObjet(), P_NUMERO_NOTIFIE, Entier(0x00112233), &clErreur));

    auto* pclChamp = new kvchampessai::CChampEssai();
    m_clFen.AddChamp(pclChamp);
    pclChamp->nRelease();
    EXPECT_EQ(pclChamp->vclGetcouleurTexteAutoChamp(), CCouleur::SysTexte.nGetValeur());
    m_clFen.xSet_PropCouleurTexteAutomatique(Entier(0x00112233), nullptr);
    EXPECT_EQ(m_clFen.vclGetcouleurTexteAuto(), 0x00112233u);
    EXPECT_EQ(pclChamp->vclGetcouleurTexteAutoChamp(), 0x00112233u);
    m_clFen.SetModeEdition(true);
    CAny a;
    m_clFen.xGet_PropCouleurTexteAutomatique(&a, nullptr);
    EXPECT_EQ(nGetINTFromCAny(a), 0x00112233);

    // HauteurUtile reads the common height value and ignores what it is given.
    CAny clAvant, clApres;
    m_clFen.xGet_PropHauteurUtile(&clAvant, nullptr);
    m_clFen.xSet_PropHauteurUtile(Entier(nGetINTFromCAny(clAvant) + 50), nullptr);
    m_clFen.xGet_PropHauteurUtile(&clApres, nullptr);
    EXPECT_EQ(nGetINTFromCAny(clApres), nGetINTFromCAny(clAvant));
}

}  // namespace test_fen_principale_proprietes
