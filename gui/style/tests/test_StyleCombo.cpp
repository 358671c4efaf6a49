// The combo-box style: the older record without marker and a whole one from
// the fixture writer (styles.yaml), a round trip, a part that fails, and
// the settings and visits that reach both parts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gui/style/tests/EnregistrementStyleEssai.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/style/StyleCombo.h"

// A named namespace: the test sources are compiled in unity batches.
namespace essai_style_combo {

using kvessai_style::Octets;
using kvessai_style::Fichier;
using kvessai_style::Ecrit;
using kvessai_style::Lit;
using kvessai_style::STLu;


TEST(StyleCombo, Defauts) {
    CStyleCombo s;
    EXPECT_EQ(s.clGetCadreSaisie().eGetStyle(), 5);
    EXPECT_EQ(s.clGetCadreLibelle().eGetPosLibelle(), POSLIB_EXTERIEUR_COTE);
    EXPECT_FALSE(s.clGetStyleSaisie().clGetCadreLibelle().bGetPresenceLibelle());
    EXPECT_EQ(s.clGetStyleSaisie().clGetCadreSaisie().eGetStyle(), CADRE_FOND);
    EXPECT_FALSE(s.clGetStyleListe().clGetCadreLibelle().bGetPresenceLibelle());
    EXPECT_EQ(s.clGetStyleListe().clGetCadreLibelle().eGetStyle(), CADRE_LIGNE);
    EXPECT_EQ(s.clGetStyleListe().clGetCadreInterne().eGetStyle(), CADRE_FOND);
    EXPECT_EQ(s.clGetCadreBoutonDD().eGetStyle(), 14);
    EXPECT_EQ(s.clGetCadreBoutonDD().clGetCouleurFond().nGetValeur(), CCouleur::Sys3DBouton.nGetValeur());
    EXPECT_EQ(s.clGetCouleurFleche().nGetValeur(), CCouleur::SysTexte.nGetValeur());
}

TEST(StyleCombo, Enregistrements) {
    // Without marker: the edit record alone, the next word left to the next
    // reader, both parts at their defaults.
    {
        const Octets v = Fichier("combo_sans_marque");
        ASSERT_FALSE(v.empty());
        CStyleCombo s;
        const STLu r = Lit(v, s);
        ASSERT_EQ(r.nErreur, 0u);
        EXPECT_EQ(r.nReste, 4u);
        EXPECT_STREQ(s.pszGetName(), L"STY_ComboAncien");
        EXPECT_EQ(s.clGetCouleurFondSaisie().nGetValeur(), 0x112233u);
        EXPECT_EQ(s.clGetStyleSaisie().clGetCouleurFondSaisie().nGetValeur(), CCouleur::SysFondFenetre.nGetValeur());
        EXPECT_EQ(s.clGetStyleListe().clGetStyleLigne().nGetHauteurLigne(), 15);
        // Nothing at all after the edit record: the same.
        CStyleCombo t;
        const STLu rt = Lit(Octets(v.begin(), v.end() - 4), t);
        EXPECT_EQ(rt.nErreur, 0u);
        EXPECT_EQ(rt.nReste, 0u);
    }
    const Octets v = Fichier("combo");
    ASSERT_FALSE(v.empty());
    CStyleCombo s;
    const STLu r = Lit(v, s);
    ASSERT_EQ(r.nErreur, 0u);
    EXPECT_EQ(r.nReste, 4u);
    EXPECT_STREQ(s.pszGetName(), L"STY_Combo");
    EXPECT_STREQ(s.clGetStyleSaisie().pszGetName(), L"STY_ComboSaisie");
    EXPECT_EQ(s.clGetStyleSaisie().clGetCouleurFondSaisie().nGetValeur(), 0x778899u);
    EXPECT_EQ(s.clGetStyleSaisie().nGetRetraitGaucheSaisie(), 4u);
    EXPECT_STREQ(s.clGetStyleListe().pszGetName(), L"STY_ComboListe");
    EXPECT_EQ(s.clGetStyleListe().clGetStyleLigne().nGetHauteurLigne(), 30);
    EXPECT_EQ(s.clGetStyleListe().nGetRetraitGauche(), 2);
    EXPECT_EQ(s.clGetCadreBoutonDD().eGetStyle(), CADRE_3D_RELIEF);
    EXPECT_EQ(s.clGetCadreBoutonDD().clGetCouleurFond().nGetValeur(), 0x666666u);
    EXPECT_EQ(s.clGetCouleurFleche().nGetValeur(), 0x00AA00u);

    // Written again and read back: the same record.
    const Octets w = Ecrit(s);
    CStyleCombo c;
    ASSERT_EQ(Lit(w, c).nErreur, 0u);
    EXPECT_EQ(Ecrit(c), w);

    // Cut anywhere after the marker: the combo's read ends with an error
    // (10011; a cut inside a part's name can make the string reader take
    // an older string form, and the caption frame then refuses what
    // follows) and the reader at the end.
    CKVBuffer bCadre;
    bCadre << s.clGetCadreBoutonDD();
    const size_t nApresMarque = w.size() - Ecrit(s.clGetStyleListe()).size() - Ecrit(s.clGetStyleSaisie()).size() -
                                4 - bCadre.nGetSize() - 4;
    ASSERT_EQ(w[nApresMarque - 4], 0x71u);  // 6001
    for (size_t n = nApresMarque; n < w.size(); ++n) {
        CStyleCombo t;
        const STLu lu = Lit(Octets(w.begin(), w.begin() + static_cast<long>(n)), t);
        ASSERT_TRUE(lu.nErreur == 10011u || lu.nErreur == 10084u) << n << " " << lu.nErreur;
        ASSERT_EQ(lu.nReste, 0u) << n;
    }
}

TEST(StyleCombo, ReglagesEtVisites) {
    CStyleCombo s;
    s.SetUseXPTheme(0);
    EXPECT_EQ(s.bGetUseXPTheme(), 0);
    EXPECT_EQ(s.clGetStyleSaisie().bGetUseXPTheme(), 0);
    EXPECT_EQ(s.clGetStyleListe().bGetUseXPTheme(), 0);
    EXPECT_EQ(s.clGetStyleListe().clGetStyleAscenseur().bGetUseXPTheme(), 0);
    CStyleSaisie& sBase = s;
    sBase.SetCouleurFondSaisie(CCouleur(0x00121212));
    EXPECT_EQ(s.clGetStyleSaisie().clGetCouleurFondSaisie().nGetValeur(), 0x00121212u);

    struct CCompte final : IVisiteurCadre, IVisiteurLibelle, IVisiteurPolice {
        std::vector<const void*> cadres, libelles, polices;
        void vVisiteCadre(CCadre* p) override { cadres.push_back(p); }
        void vVisiteLibelle(CLibelle* p) override { libelles.push_back(p); }
        void vVisitePolice(CPolice* p) override { polices.push_back(p); }
    } cl;
    s.vVisiteToutCadre(&cl);
    // 8 of the edit style, 8 of the input part, 10 of the list part, the button.
    ASSERT_EQ(cl.cadres.size(), 27u);
    EXPECT_EQ(cl.cadres[8], &s.clGetStyleSaisie().clGetCadreLibelle());
    EXPECT_EQ(cl.cadres[16], &s.clGetStyleListe().clGetCadreLibelle());
    EXPECT_EQ(cl.cadres.back(), &s.clGetCadreBoutonDD());
    // Captions: the caption frames' (2 + 2 + 2), then both rows of the list part.
    s.VisiteToutLibelle(&cl);
    ASSERT_EQ(cl.libelles.size(), 8u);
    EXPECT_EQ(cl.libelles.back(), &s.clGetStyleListe().clGetLibelleLigneSelect());
    // Fonts: every caption's, then both input fonts.
    s.VisiteToutPolice(&cl);
    ASSERT_EQ(cl.polices.size(), 10u);
    EXPECT_EQ(cl.polices.back(), &s.clGetStyleSaisie().clGetPoliceSaisie());

    kvessai::CFenCommunEssai o;
    s.Init(&o);
    EXPECT_EQ(s.clGetCadreBoutonDD().pclGetUser(), &o);
    EXPECT_EQ(s.clGetStyleListe().clGetStyleAscenseur().pclGetChampAscenseur(), &o);
    EXPECT_EQ(s.clGetStyleSaisie().clGetStyleAscenseur().pclGetChampAscenseur(), &o);
    s.vLibereChamp();
    EXPECT_EQ(s.clGetCadreBoutonDD().pclGetUser(), nullptr);
}

}  // namespace essai_style_combo
