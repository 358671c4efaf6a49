// The list and row styles: the list record of each version from the
// fixture writer (styles.yaml; a first word outside 2 to 102 starts the
// oldest form), a round trip field by field, records cut short and tails
// overrun, the row height and left indent through a test control's unit
// conversions with the list control told of a new row height, and the
// rows' collapsed breaks and memorised value.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gui/style/tests/EnregistrementStyleEssai.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/style/StyleListe.h"

// A named namespace: the test sources are compiled in unity batches.
namespace essai_style_liste {

using kvessai_style::Octets;
using kvessai_style::Fichier;
using kvessai_style::Ecrit;
using kvessai_style::Lit;
using kvessai_style::STLu;


TEST(StyleListe, Defauts) {
    CStyleListe s;
    EXPECT_EQ(s.clGetStyleLigne().nGetHauteurLigne(), 15);
    EXPECT_EQ(s.clGetLibelleLigne().clGetCouleurFond().nGetValeur(), CCouleur::SysFondFenetre.nGetValeur());
    EXPECT_EQ(s.clGetLibelleLigneSelect().clGetCouleur().nGetValeur(), CCouleur::SysSelectedText.nGetValeur());
    EXPECT_EQ(s.clGetLibelleLigneSelect().clGetCouleurFond().nGetValeur(), CCouleur::SysSelected.nGetValeur());
    EXPECT_FALSE(s.clGetLibelleLigne().bGetGereEtCommercial());
    EXPECT_FALSE(s.clGetLibelleLigneSelect().bGetMultiligne());
    EXPECT_EQ(s.clGetCadreInterne().eGetStyle(), 5);
    EXPECT_EQ(s.clGetCadreInterne().clGetCouleurFond().nGetValeur(), CCouleur::Transparent.nGetValeur());
    EXPECT_EQ(s.clGetBandeauSurvol().eGetStyle(), CADRE_FOND);
}

// The fixture records, field by field; each read to its end.
TEST(StyleListe, EnregistrementsParVersion) {
    struct Cas {
        const char* pszFichier;
        int nVersion;             // the version the reader takes
        uint32_t nFondLigne;      // the row caption's background
        int nRetrait;             // the left indent after the read
    };
    const Cas cas[] = {
        // Not a version: the untagged row caption starts with that word.
        {"liste_mot1", 1, 1, 9},
        {"liste_mot103", 1, 103, 9},
        {"liste2", 2, 0xABCDEF, 9},
        // A tail size but no indent: the indent keeps its value.
        {"liste3", 3, 0xABCDEF, 9},
        {"liste5", 5, 0xABCDEF, 12},
        // A newer writer's addition skipped through the tail size.
        {"liste102", 102, 0xABCDEF, 12},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszFichier);
        const Octets v = Fichier(c.pszFichier);
        ASSERT_FALSE(v.empty());
        CStyleListe s;
        s.SetRetraitGauche(9);
        const STLu r = Lit(v, s);
        ASSERT_EQ(r.nErreur, 0u);
        EXPECT_EQ(r.nReste, 0u);
        EXPECT_EQ(s.clGetLibelleLigne().clGetCouleurFond().nGetValeur(), c.nFondLigne);
        EXPECT_EQ(s.clGetLibelleLigneSelect().clGetCouleurFond().nGetValeur(), 0x123456u);
        EXPECT_EQ(s.clGetStyleLigne().nGetHauteurLigne(), 21);
        EXPECT_EQ(s.clGetCadreInterne().eGetStyle(), CADRE_LIGNE);
        EXPECT_EQ(s.clGetCadreInterne().clGetCouleurFond().nGetValeur(), 0x444444u);
        EXPECT_EQ(s.clGetStyleAscenseur().nGetMargeFondX(), c.nVersion >= 2 ? 3 : 0);
        EXPECT_EQ(s.nGetRetraitGauche(), c.nRetrait);
        EXPECT_EQ(s.clGetLibelleLigneSelect().nGetIndentation(), c.nRetrait);
        // The XP-theme flag of the base goes to the scroll-bar style too.
        EXPECT_EQ(s.clGetStyleAscenseur().bGetUseXPTheme(), s.bGetUseXPTheme());
        if (c.nVersion == 2) EXPECT_EQ(s.bGetUseXPTheme(), 0);
    }
}

TEST(StyleListe, EcritureRelectureEtRefus) {
    CStyleListe s;
    s.SetName(L"Liste");
    s.SetRetraitGauche(6);
    s.clGetStyleLigne().SetHauteurLigne(24);
    s.clGetLibelleLigne().SetCouleurFond(CCouleur(0x00010203));
    s.clGetCadreInterne().SetStyle(CADRE_3D_ENFONCE);
    s.clGetStyleAscenseur().SetMargeFond(2, 7);
    // What does not travel: the table's three frames.
    s.clGetBandeauSelection().SetStyle(CADRE_LIGNE);
    const Octets v = Ecrit(s);
    // The same record assembled by hand: base, version 5, both row captions,
    // row height, inner frame, scroll-bar style, tail size 8, indent.
    CKVBuffer b;
    b << static_cast<const CStyle&>(s);
    const size_t nBase = b.nGetSize();
    b << 5u << s.clGetLibelleLigne() << s.clGetLibelleLigneSelect() << int32_t(24) << s.clGetCadreInterne()
      << s.clGetStyleAscenseur() << 8u << int32_t(6);
    EXPECT_EQ(v, Octets(b.pbyGetData(), b.pbyGetData() + b.nGetSize()));

    CStyleListe r;
    ASSERT_EQ(Lit(v, r).nErreur, 0u);
    EXPECT_STREQ(r.pszGetName(), L"Liste");
    EXPECT_EQ(r.nGetRetraitGauche(), 6);
    EXPECT_EQ(r.clGetStyleLigne().nGetHauteurLigne(), 24);
    EXPECT_EQ(r.clGetLibelleLigne().clGetCouleurFond().nGetValeur(), 0x00010203u);
    EXPECT_EQ(r.clGetCadreInterne().eGetStyle(), CADRE_3D_ENFONCE);
    EXPECT_EQ(r.clGetStyleAscenseur().nGetMargeFondY(), 7);
    EXPECT_EQ(r.clGetBandeauSelection().eGetStyle(), CADRE_FOND);
    EXPECT_EQ(Ecrit(r), v);

    // Cut anywhere in the list part: 10011 with the reader at the end.
    for (size_t n = nBase; n < v.size(); ++n) {
        CStyleListe c;
        const STLu lu = Lit(Octets(v.begin(), v.begin() + static_cast<long>(n)), c);
        ASSERT_EQ(lu.nErreur, 10011u) << n;
        ASSERT_EQ(lu.nReste, 0u) << n;
    }
    // A tail announcing less than was read (4: the size word alone).
    Octets w = v;
    w[v.size() - 8] = 4;
    STLu lu = Lit(w, r);
    EXPECT_EQ(lu.nErreur, 10011u);
    EXPECT_EQ(lu.nReste, 0u);
    // A scroll-bar style the reader refuses ends the list record there.
    const Octets asc = Ecrit(s.clGetStyleAscenseur());
    CKVBuffer ba;
    ba << static_cast<const CStyle&>(s.clGetStyleAscenseur());
    w = v;
    const size_t nVersionAsc = v.size() - 8 - asc.size() + ba.nGetSize();
    ASSERT_EQ(w[nVersionAsc], 6u);
    w[nVersionAsc] = 0xFF;
    w[nVersionAsc + 1] = w[nVersionAsc + 2] = w[nVersionAsc + 3] = 0xFF;
    lu = Lit(w, r);
    EXPECT_EQ(lu.nErreur, 10014u);
    EXPECT_EQ(lu.nReste, 0u);
}

// Row height and indent in their units through a test control (mobile
// edition units x 2 to product units, product units x 3 to screen units);
// the list control is told of a new default row height.
TEST(StyleListe, HauteurEtRetraitParLeChamp) {
    struct STAppel {
        CFenCommun* pcl;
        int nAncienne, nNouvelle;
    };
    static std::vector<STAppel> s_appels;
    s_appels.clear();
    static const CStyleListe::STCrochetsListe stListe = {
        [](CFenCommun* pcl, int a, int n) { s_appels.push_back({pcl, a, n}); }};
    static const CStyle::STCrochetsChamp stConv = {
        [](CFenCommun*, int n) { return 2 * n; },
        [](CFenCommun*, int n) { return 3 * n; },
        [](CFenCommun*, int n) { return n / 3; },
    };
    // The hooks put back whatever happens.
    struct CRestaure {
        const CStyle::STCrochetsChamp* pstConv = CStyle::s_pstGetCrochetsChamp();
        const CStyleListe::STCrochetsListe* pstListe = CStyleListe::s_pstGetCrochetsListe();
        ~CRestaure() {
            CStyle::s_SetCrochetsChamp(pstConv);
            CStyleListe::s_SetCrochetsListe(pstListe);
        }
    } clRestaure;

    CStyleListe s;
    // Unbound: nothing to tell, values unchanged; 0 counts as 1.
    CStyleListe::s_SetCrochetsListe(&stListe);
    s.SetHauteurLigneListeOnly(0);
    EXPECT_EQ(s.clGetStyleLigne().nGetHauteurLigne(), 1);
    EXPECT_TRUE(s_appels.empty());

    kvessai::CFenCommunEssai o;
    s.Init(&o);
    EXPECT_EQ(s.clGetStyleAscenseur().pclGetChampAscenseur(), &o);
    CStyle::s_SetCrochetsChamp(&stConv);
    s.clGetStyleLigne().SetHauteurLigne(15);
    EXPECT_EQ(s.nGetHauteurLigneListeOnly(), 30);
    s.SetHauteurLigneListeOnly(40);
    EXPECT_EQ(s.clGetStyleLigne().nGetHauteurLigne(), 20);  // 40 x 96 / 192
    ASSERT_EQ(s_appels.size(), 1u);
    EXPECT_EQ(s_appels[0].pcl, &o);
    EXPECT_EQ(s_appels[0].nAncienne, 90);  // 15 -> 30 -> 90
    EXPECT_EQ(s_appels[0].nNouvelle, 120);
    s.SetHauteurLigneListeOnly(-5);
    EXPECT_EQ(s.clGetStyleLigne().nGetHauteurLigne(), 1);  // 1 x 96 / 192, half away from zero

    s.SetRetraitGauche(4);
    EXPECT_EQ(s.clGetLibelleLigne().nGetIndentation(), 12);
    EXPECT_EQ(s.clGetLibelleLigneSelect().nGetIndentation(), 12);
    EXPECT_EQ(s.nGetRetraitGauche(), 4);

    s.vLibereChamp();

    // Visits: base caption frame, inner frame, the scroll-bar style's five,
    // the three table frames; captions outside frames: both rows.
    struct CCompte final : IVisiteurCadre, IVisiteurLibelle {
        std::vector<const void*> cadres, libelles;
        void vVisiteCadre(CCadre* p) override { cadres.push_back(p); }
        void vVisiteLibelle(CLibelle* p) override { libelles.push_back(p); }
    } cl;
    s.vVisiteToutCadre(&cl);
    ASSERT_EQ(cl.cadres.size(), 10u);
    EXPECT_EQ(cl.cadres[1], &s.clGetCadreInterne());
    EXPECT_EQ(cl.cadres[9], &s.clGetCadreFondLigne());
    s._vVisiteLibelleHorsCadre(&cl);
    ASSERT_EQ(cl.libelles.size(), 2u);
    EXPECT_EQ(cl.libelles[1], &s.clGetLibelleLigneSelect());
    s.SetUseXPTheme(0);
    EXPECT_EQ(s.clGetStyleAscenseur().bGetUseXPTheme(), 0);
}

TEST(StyleLigne, RupturesEtValeur) {
    CStyleLigne l;
    CTTableau<int>* pcl = reinterpret_cast<CTTableau<int>*>(1);
    EXPECT_EQ(l.nGetMinIndRuptReplie(&pcl), -1);
    EXPECT_EQ(pcl, nullptr);
    l.SupprimeIndRuptReplie(3);  // nothing to remove
    for (int n : {7, 3, 7, 9}) l.AjouteIndRuptReplie(n);
    EXPECT_EQ(l.nGetNbRuptReplie(), 3);
    EXPECT_EQ(l.nGetMinIndRuptReplie(&pcl), 3);
    EXPECT_NE(pcl, nullptr);
    l.SupprimeIndRuptReplie(3);
    l.SupprimeIndRuptReplie(42);
    EXPECT_EQ(l.nGetNbRuptReplie(), 2);
    EXPECT_FALSE(l.bRuptEstReplie(3));
    EXPECT_TRUE(l.bRuptEstReplie(9));
    EXPECT_EQ(l.nGetMinIndRuptReplie(nullptr), 7);

    CAny v;
    EXPECT_FALSE(l.bGetValRubMemoriseeMosa(&v));
    CAny a;
    int n = 42;
    a.__SetType(ANYTYPE_KLI4);
    a.SetValue(&n);
    l.SetValRubMemoriseeMosa(a);
    ASSERT_TRUE(l.bGetValRubMemoriseeMosa(&v));
    EXPECT_EQ(v.wGetType(), a.wGetType());

    // The copy takes the look, not the per-row state.
    l.SetHauteurLigne(33);
    l.clGetLibelleLigne().SetCouleur(CCouleur(0x00102030));
    CStyleLigne c;
    c.CopieFrom(l);
    EXPECT_EQ(c.nGetHauteurLigne(), 33);
    EXPECT_EQ(c.clGetLibelleLigne().clGetCouleur().nGetValeur(), 0x00102030u);
    EXPECT_EQ(c.nGetNbRuptReplie(), 0);
    EXPECT_FALSE(c.bGetValRubMemoriseeMosa(nullptr));
}

}  // namespace essai_style_liste
