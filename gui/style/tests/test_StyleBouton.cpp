// The button style: its record in each layout from the fixture writer
// (styles.yaml, kind "bouton"), read field by field; the refused first
// words; records cut at every byte and tails overrun; records written back
// byte for byte and styles round-tripped through the writer; the free
// placements, the decoration made on demand, and binding to a test control
// (indent conversions, the ribbon alignment told to the control).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gui/style/tests/EnregistrementStyleEssai.h"
#include "base/errors/XError.h"
#include "base/gdi/StyleImage.h"
#include "base/serial/KVBuffer.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/style/InfoPosLibreBtn.h"
#include "gui/style/StyleBouton.h"

// A named namespace: the test sources are compiled in unity batches.
namespace essai_style_bouton {

using kvessai_style::Octets;
using kvessai_style::Ecrit;
using kvessai_style::Lit;
using kvessai_style::STLu;

Octets Fichier(const std::string& sNom) {
    std::ifstream f(std::string(KV_STYLES_PATH) + "/" + sNom + ".kvs", std::ios::binary);
    Octets v((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(v.empty()) << sNom;
    return v;
}


uint32_t nFond(const CCadre& c) { return c.clGetCouleurFond().nGetValeur(); }

int nGaucheIcone(CStyleBouton& s, int e) {
    const CInfoPosLibreBtn* p = s.clGetCadreBouton().clGetCadreEtat(e).pclGetPosLibreIcone();
    if (!p) return -1;
    tagRECT r{};
    p->vGetRect(&r);
    return r.left;
}

// ---------------------------------------------------------------------------
// Reading every layout

TEST(StyleBouton, Versions) {
    constexpr uint32_t N = 0x000000;  // CCouleur::Noir
    struct Cas {
        const char* pszFichier;
        int32_t nPosition, bAvecLibelle, bMarque, bXP, eMode, bACote;
        uint32_t nCouleur1;
        int32_t bParEtat;
        int32_t aH[4], aV[4];
        const wchar_t* pszNom;
        int32_t nRetrait;
        uint32_t nCouleur2;
        int32_t nValeur, nRuban, bLibre;
        int aIcone[4];     // left of each state's icon placement, -1 none
        uint32_t aFond[4];  // each state frame's background: its place in the record
    };
    // The record's seven states map 0, 2, 4 to states 0 to 2 (up to 271);
    // state 3 then copies the normal state.
    const Cas cas[] = {
        {"bouton3", 5, 0, 0, 1, 0, 0, N, 0, {0, 0, 0, 0}, {1, 1, 1, 1}, L"", 0, N, 120, 0, 0, {-1, -1, -1, -1},
         {0xA0, 0xA2, 0xA4, 0xA0}},
        {"bouton256", 5, 0, 0, 1, 0, 0, N, 0, {0, 0, 0, 0}, {1, 1, 1, 1}, L"", 0, N, 120, 0, 0, {-1, -1, -1, -1},
         {0xA0, 0xA2, 0xA4, 0xA0}},
        {"bouton257", 5, 0, 0, 1, 0, 0, 0xA1A2A3, 0, {0, 0, 0, 0}, {1, 1, 1, 1}, L"", 0, N, 120, 0, 0,
         {-1, -1, -1, -1}, {0xA0, 0xA2, 0xA4, 0xA0}},
        // 258: the stretch mode is bit 1 itself.
        {"bouton258", 5, 0, 0, 0, 1, 1, 0xA1A2A3, 0, {0, 0, 0, 0}, {1, 1, 1, 1}, L"", 0, N, 120, 0, 0,
         {-1, -1, -1, -1}, {0xA0, 0xA2, 0xA4, 0xA0}},
        // 259 to 261: every state takes the normal state's image position.
        {"bouton259", 5, 0, 0, 0, 1, 1, 0xA1A2A3, 1, {2, 2, 2, 2}, {0, 0, 0, 0}, L"", 0, N, 120, 0, 0,
         {-1, -1, -1, -1}, {0xA0, 0xA2, 0xA4, 0xA0}},
        {"bouton261", 5, 0, 0, 0, 2, 1, 0xA1A2A3, 1, {2, 2, 2, 2}, {0, 0, 0, 0}, L"", 0, N, 120, 0, 0,
         {-1, -1, -1, -1}, {0xA0, 0xA2, 0xA4, 0xA0}},
        // 262 to 271: pairs 2 and 4 go to states 1 and 2, state 3 the normal one's.
        {"bouton262", 5, 0, 0, 0, 1, 1, 0xA1A2A3, 1, {2, 12, 14, 2}, {0, 22, 24, 0}, L"", 0, N, 120, 0, 0,
         {-1, -1, -1, -1}, {0xA0, 0xA2, 0xA4, 0xA0}},
        {"bouton265", 5, 0, 0, 0, 2, 1, 0xA1A2A3, 1, {2, 12, 14, 2}, {0, 22, 24, 0}, L"BTN_265", 0, N, 120, 0, 0,
         {-1, -1, -1, -1}, {0xA0, 0xA2, 0xA4, 0xA0}},
        {"bouton266", 5, 0, 0, 0, 3, 1, 0xA1A2A3, 1, {2, 12, 14, 2}, {0, 22, 24, 0}, L"BTN_266", 0, N, 120, 0, 0,
         {-1, -1, -1, -1}, {0xA0, 0xA2, 0xA4, 0xA0}},
        {"bouton269", 5, 0, 0, 0, 3, 1, 0xA1A2A3, 1, {2, 12, 14, 2}, {0, 22, 24, 0}, L"BTN_269", 7, 0xB1B2B3, 77, 2,
         0, {-1, -1, -1, -1}, {0xA0, 0xA2, 0xA4, 0xA0}},
        // 270: the one pair is dropped and free positioning is off.
        {"bouton270", 5, 0, 0, 0, 3, 1, 0xA1A2A3, 1, {2, 12, 14, 2}, {0, 22, 24, 0}, L"BTN_270", 7, 0xB1B2B3, 77, 2,
         0, {-1, -1, -1, -1}, {0xA0, 0xA2, 0xA4, 0xA0}},
        // 271: placements in the older numbering, state 3 a copy of the normal one.
        {"bouton271", 5, 0, 0, 0, 3, 1, 0xA1A2A3, 1, {2, 12, 14, 2}, {0, 22, 24, 0}, L"BTN_271", 7, 0xB1B2B3, 77, 2,
         1, {100, 102, 104, 100}, {0xA0, 0xA2, 0xA4, 0xA0}},
        {"bouton272", 5, 0, 0, 1, 3, 1, 0xA1A2A3, 1, {2, 11, 12, 13}, {0, 21, 22, 23}, L"BTN_272", 7, 0xB1B2B3, 77, 2,
         1, {100, 101, 102, 103}, {0xA0, 0xA1, 0xA2, 0xA3}},
        {"bouton272_mode2", 5, 0, 0, 1, 2, 1, 0xA1A2A3, 1, {2, 11, 12, 13}, {0, 21, 22, 23}, L"BTN_M2", 7, 0xB1B2B3,
         77, 2, 0, {-1, -1, -1, -1}, {0xA0, 0xA1, 0xA2, 0xA3}},
        // The explicit mode word wins over bit 1 and the mode-2 word.
        {"bouton272_mot", 5, 0, 0, 1, 2, 1, 0xA1A2A3, 1, {2, 11, 12, 13}, {0, 21, 22, 23}, L"BTN_M2", 7, 0xB1B2B3,
         77, 2, 0, {-1, -1, -1, -1}, {0xA0, 0xA1, 0xA2, 0xA3}},
        // 513: read as 272, the unknown tail skipped.
        {"bouton513", 5, 0, 0, 1, 3, 1, 0xA1A2A3, 1, {2, 11, 12, 13}, {0, 21, 22, 23}, L"BTN_272", 7, 0xB1B2B3, 77, 2,
         1, {100, 101, 102, 103}, {0xA0, 0xA1, 0xA2, 0xA3}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszFichier);
        CStyleBouton s;
        const STLu r = Lit(Fichier(c.pszFichier), s);
        ASSERT_EQ(r.nErreur, 0u);
        EXPECT_EQ(r.nReste, 0u);
        EXPECT_EQ(s.eGetPositionTexte(), c.nPosition);
        EXPECT_EQ(s.bGetAvecLibelle(), c.bAvecLibelle);
        EXPECT_EQ(s.bGetMarqueDefaut(), c.bMarque);
        EXPECT_EQ(s.bGetRetraitMarqueDefaut(), c.bMarque);
        EXPECT_EQ(s.pclGetStyleImageFond()->nGetNbEtatX(), 4);
        EXPECT_EQ(s.pclGetStyleImage()->nGetNbEtatX(), 2);
        EXPECT_EQ(s.bGetUseXPTheme(), c.bXP);
        EXPECT_EQ(s.eGetModeEtirement(), c.eMode);
        EXPECT_EQ(s.bGetImageACoteLibelle(), c.bACote);
        EXPECT_EQ(s.clGetCouleur1().nGetValeur(), c.nCouleur1);
        EXPECT_EQ(s.bGetPositionImageParEtat(), c.bParEtat);
        for (int e = 0; e < NB_BOUTON_ETAT; ++e) {
            EHAlign eH{};
            EVAlign eV{};
            s.GetPositionImageEtat(e, &eH, &eV);
            EXPECT_EQ(eH, c.aH[e]) << "state " << e;
            EXPECT_EQ(eV, c.aV[e]) << "state " << e;
            EXPECT_EQ(nFond(s.clGetCadreBouton().clGetCadreEtat(e)), c.aFond[e]) << "state " << e;
            EXPECT_EQ(nGaucheIcone(s, e), c.aIcone[e]) << "state " << e;
            // Every state caption carries the first caption's font-unit mode.
            EXPECT_EQ(s.clGetCadreBouton().pclGetLibelle(e)->clGetPolice().nGetUnitDemiKMDeserial(), 1) << "state " << e;
        }
        EXPECT_STREQ(s.pszGetName() ? s.pszGetName() : L"", c.pszNom);
        EXPECT_EQ(s.nGetRetraitGauche(), c.nRetrait);
        EXPECT_EQ(s.clGetCouleur2().nGetValeur(), c.nCouleur2);
        EXPECT_EQ(s.nGetValeurStockee(), c.nValeur);
        EXPECT_EQ(s.nGetAlignementPourRuban(), c.nRuban);
        EXPECT_EQ(s.bGetPositionnementLibre(), c.bLibre);
        EXPECT_EQ(s.nGetModeUniteDemiKM(), 1);
        if (c.eMode == ETIREMENT_BTN_9IMAGES) {
            ASSERT_NE(s.pclGet9Images(), nullptr);
            tagRECT z{};
            s.pclGet9Images()->GetZoneDecoupage(&z);
            EXPECT_EQ(z.left, 1);
            EXPECT_EQ(z.right, 2);
            EXPECT_EQ(z.top, 3);
            EXPECT_EQ(z.bottom, 4);
            EXPECT_TRUE(s.pclGet9Images()->bGetHauteurRepete());
            EXPECT_FALSE(s.pclGet9Images()->bGetLargeurRepete());
        } else {
            EXPECT_EQ(s.pclGet9Images(), nullptr);
        }
    }
}

TEST(StyleBouton, EnregistrementsRefuses) {
    // A first word of 514 or more is refused before anything else is read,
    // and so is one that would be negative as a signed word; the reader ends
    // at the buffer's end.
    for (uint32_t nMot : {514u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(nMot);
        Octets v(8, 0);
        for (int i = 0; i < 4; ++i) v[i] = uint8_t(nMot >> (8 * i));
        CStyleBouton s;
        const STLu r = Lit(v, s);
        EXPECT_EQ(r.nErreur, 10084u);
        EXPECT_EQ(r.nReste, 0u);
    }
    // Tails overrun or announced past the end: 10011 with the reader at the end.
    for (const char* psz : {"bouton272_taille_courte", "bouton272_taille_longue"}) {
        SCOPED_TRACE(psz);
        CStyleBouton s;
        const STLu r = Lit(Fichier(psz), s);
        EXPECT_EQ(r.nErreur, 10011u);
        EXPECT_EQ(r.nReste, 0u);
    }
    // Cut at every byte, in the image styles, the state frames and captions,
    // the name, the decoration and the placements alike: 10011 with the
    // reader at the end, so that an outer record never reads on from inside.
    for (const char* psz : {"bouton272", "bouton271", "bouton3"}) {
        const Octets v = Fichier(psz);
        for (size_t n = 0; n < v.size(); ++n) {
            CStyleBouton s;
            const STLu r = Lit(Octets(v.begin(), v.begin() + static_cast<long>(n)), s);
            ASSERT_EQ(r.nErreur, 10011u) << psz << " cut at " << n;
            ASSERT_EQ(r.nReste, 0u) << psz << " cut at " << n;
        }
    }
}

// ---------------------------------------------------------------------------
// Writing

TEST(StyleBouton, EcritureOctetPourOctet) {
    // The module's own layout read and written again gives the same bytes:
    // pairs and placements 4 to 6 repeat the normal state, three words 0,
    // stretch mode 2 sets bit 1 and the mode-2 word, and without free
    // positioning the record ends with its word.
    for (const char* psz : {"bouton272", "bouton272_mode2"}) {
        SCOPED_TRACE(psz);
        const Octets v = Fichier(psz);
        CStyleBouton s;
        ASSERT_EQ(Lit(v, s).nErreur, 0u);
        EXPECT_EQ(Ecrit(s), v);
    }
    // An older record is written back in the current layout, with the
    // same fields.
    CStyleBouton s;
    ASSERT_EQ(Lit(Fichier("bouton271"), s).nErreur, 0u);
    const Octets v = Ecrit(s);
    EXPECT_EQ(v[0] | v[1] << 8, 272);
    CStyleBouton r;
    ASSERT_EQ(Lit(v, r).nErreur, 0u);
    for (int e = 0; e < NB_BOUTON_ETAT; ++e) EXPECT_EQ(nGaucheIcone(r, e), nGaucheIcone(s, e));
    EXPECT_STREQ(r.pszGetName(), L"BTN_271");
}

TEST(StyleBouton, AllerRetour) {
    CStyleBouton s;
    s.SetName(L"Aller");
    s.SetUseXPTheme(0);
    s.SetPositionTexte(static_cast<CStyleBouton::POSITION>(4));
    s.SetAvecLibelle(0);
    s.SetMarqueDefaut(0);
    s.SetRetraitMarqueDefaut(0);
    s.SetImageACoteLibelle(1);
    s.SetEcartImageLibelle(9);  // not in the record
    s.SetPositionImageParEtat(1);
    s.SetPositionImage(HALIGN_DROITE, VALIGN_BAS);
    s.SetPositionImageEtat(BOUTON_ENFONCE, HALIGN_CENTRE, VALIGN_HAUT);
    s.SetCouleur1(CCouleur(0x00102030));
    s.SetCouleur2(CCouleur(0x00405060));
    s.SetValeurStockee(-3);
    s.SetAlignementPourRuban(5);
    s.SetRetraitGauche(11);
    s.pclGetStyleImage()->SetNbImageEtat(3, 2);
    s.clGetCadreBouton().clGetCadreEtat(BOUTON_SURVOL).SetCouleurFond(CCouleur(0x00ABCDEF));
    s.SetModeEtirement(ETIREMENT_BTN_9IMAGES);
    s.pclGet9Images()->SetZoneDecoupage(tagRECT{6, 7, 8, 9});
    s.SetPositonnmentLibre(1);
    s.piGetPosLibreLibelle(BOUTON_DEFAUT)->vSetRect(tagRECT{1, 2, 3, 4});

    // CopieFrom goes through the writer and the reader.
    CStyleBouton r;
    r.CopieFrom(s);
    EXPECT_STREQ(r.pszGetName(), L"Aller");
    EXPECT_EQ(r.bGetUseXPTheme(), 0);
    EXPECT_EQ(r.eGetPositionTexte(), 4);
    EXPECT_EQ(r.bGetAvecLibelle(), 0);
    EXPECT_EQ(r.bGetMarqueDefaut(), 0);
    EXPECT_EQ(r.bGetRetraitMarqueDefaut(), 0);
    EXPECT_EQ(r.bGetImageACoteLibelle(), 1);
    EXPECT_EQ(r.nGetEcartImageLibelle(), 0);
    EXPECT_EQ(r.bGetPositionImageParEtat(), 1);
    for (int e = 0; e < NB_BOUTON_ETAT; ++e) {
        EHAlign eH{};
        EVAlign eV{};
        r.GetPositionImageEtat(e, &eH, &eV);
        EXPECT_EQ(eH, e == BOUTON_ENFONCE ? HALIGN_CENTRE : HALIGN_DROITE);
        EXPECT_EQ(eV, e == BOUTON_ENFONCE ? VALIGN_HAUT : VALIGN_BAS);
    }
    EXPECT_EQ(r.clGetCouleur1().nGetValeur(), 0x00102030u);
    EXPECT_EQ(r.clGetCouleur2().nGetValeur(), 0x00405060u);
    EXPECT_EQ(r.nGetValeurStockee(), -3);
    EXPECT_EQ(r.nGetAlignementPourRuban(), 5);
    EXPECT_EQ(r.nGetRetraitGauche(), 11);
    EXPECT_EQ(r.pclGetStyleImage()->nGetNbEtatY(), 2);
    EXPECT_EQ(nFond(r.clGetCadreBouton().clGetCadreEtat(BOUTON_SURVOL)), 0x00ABCDEFu);
    ASSERT_NE(r.pclGet9Images(), nullptr);
    tagRECT z{};
    r.pclGet9Images()->GetZoneDecoupage(&z);
    EXPECT_EQ(z.bottom, 9);
    EXPECT_EQ(r.bGetPositionnementLibre(), 1);
    tagRECT rl{};
    r.piGetPosLibreLibelle(BOUTON_DEFAUT)->vGetRect(&rl);
    EXPECT_EQ(rl.right, 3);
    r.piGetPosLibreLibelle(BOUTON_NORMAL)->vGetRect(&rl);
    EXPECT_EQ(rl.left, 24);
    EXPECT_EQ(Ecrit(r), Ecrit(s));

    // The gallery button style keeps its own fields and the button record.
    CStyleBoutonAvecImage g;
    EXPECT_STREQ(g.pszGetNomImage(), L"");
    EXPECT_EQ(g.nGetNbEtat(), 1);
    g.CopieFrom(s);
    EXPECT_EQ(Ecrit(g), Ecrit(s));
}

// ---------------------------------------------------------------------------
// Look and placements

TEST(StyleBouton, DefautsEtDecoration) {
    CStyleBouton s;
    EXPECT_EQ(s.PIGetCadre(), nullptr);
    EXPECT_FALSE(s.clGetCadreLibelle().bGetPresenceLibelle());
    EXPECT_EQ(s.clGetCadreLibelle().eGetStyle(), CADRE_FOND);
    EXPECT_EQ(s.eGetPositionTexte(), 2);
    EXPECT_EQ(s.nGetValeurStockee(), 120);
    EHAlign eH{};
    EVAlign eV{};
    s.GetPositionImageEtat(BOUTON_DEFAUT, &eH, &eV);
    EXPECT_EQ(eH, HALIGN_GAUCHE);
    EXPECT_EQ(eV, VALIGN_CENTRE);
    EXPECT_EQ(s.pclGet9Images(), nullptr);

    // Mode 2 makes nothing; mode 3 the decoration with its defaults.
    s.SetModeEtirement(ETIREMENT_BTN_2);
    EXPECT_EQ(s.pclGet9Images(), nullptr);
    s.SetModeEtirement(ETIREMENT_BTN_9IMAGES);
    CDecor9Images* p = s.pclGet9Images();
    ASSERT_NE(p, nullptr);
    tagRECT z{};
    p->GetZoneDecoupage(&z);
    EXPECT_EQ(z.left, 10);
    EXPECT_EQ(z.top, 8);
    EXPECT_EQ(z.right, 10);
    EXPECT_EQ(z.bottom, 8);
    EXPECT_TRUE(p->bGetLargeurRepete());
    EXPECT_FALSE(p->bGetHauteurRepete());
    EXPECT_FALSE(p->bGetCentreRepete());
    // The interface is the same decoration's, without a reference kept
    // (the leak check sees a reference left over).
    IDecor9Images* pi = s.piGet9Images();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->pclGetObjet(), p);

    CStyleBouton t;
    ASSERT_NE(t.piGet9Images(), nullptr);
    EXPECT_NE(t.pclGet9Images(), nullptr);
}

TEST(StyleBouton, PositionnementLibre) {
    CStyleBouton s;
    EXPECT_FALSE(s.bAvecAncrageTailleSurIcone());
    EXPECT_EQ(s.piGetPosLibreIcone(4), nullptr);
    EXPECT_EQ(s.piGetPosLibreLibelle(-1), nullptr);

    s.SetPositonnmentLibre(1);
    for (int e = 0; e < NB_BOUTON_ETAT; ++e) {
        SCOPED_TRACE(e);
        const CCadre1EtatBtn& c = s.clGetCadreBouton().clGetCadreEtat(e);
        ASSERT_NE(c.pclGetPosLibreIcone(), nullptr);
        ASSERT_NE(c.pclGetPosLibreLibelle(), nullptr);
        tagRECT r{};
        tagSIZE t{};
        const CInfoPosLibreBtn& i = *c.pclGetPosLibreIcone();
        i.vGetRect(&r);
        i.vGetTailleBtnRefAncrage(&t);
        EXPECT_EQ(r.left, 5);
        EXPECT_EQ(r.top, 5);
        EXPECT_EQ(r.right, 21);
        EXPECT_EQ(r.bottom, 21);
        EXPECT_EQ(t.cx, 120);
        EXPECT_EQ(t.cy, 22);
        EXPECT_EQ(i.vnGetFlagAutoResize(), 1u);
        EXPECT_EQ(i.vnGetTauxAncrageYBas(), 500);
        EXPECT_EQ(i.vnGetTauxAncrageXDroite() + i.vnGetTauxAncrageXLargeur() + i.vnGetTauxAncrageYHauteur(), 3000);
        const CInfoPosLibreBtn& l = *c.pclGetPosLibreLibelle();
        l.vGetRect(&r);
        l.vGetTailleBtnRefAncrage(&t);
        EXPECT_EQ(r.left, 24);
        EXPECT_EQ(r.right, 98);
        EXPECT_EQ(r.bottom, 21);
        EXPECT_EQ(t.cx, 120);
        EXPECT_EQ(l.vnGetFlagAutoResize(), 10u);
        EXPECT_EQ(l.vnGetTauxAncrageYBas(), 1000);
    }
    // The icon does not grow with the button by default; flag 8 makes it.
    EXPECT_FALSE(s.bAvecAncrageTailleSurIcone());
    s.piGetPosLibreIcone(BOUTON_NORMAL)->vSetFlagAutoResize(IPLN_ETIRE_LARGEUR);
    EXPECT_TRUE(s.bAvecAncrageTailleSurIcone());
    // Set again: unchanged, the placements stay; switched off: they stay too.
    s.SetPositonnmentLibre(1);
    EXPECT_TRUE(s.bAvecAncrageTailleSurIcone());
    s.SetPositonnmentLibre(0);
    EXPECT_TRUE(s.bAvecAncrageTailleSurIcone());
    EXPECT_EQ(s.bGetPositionnementLibre(), 0);

    // Asking for one placement makes both of the state.
    CStyleBouton t;
    ASSERT_NE(t.piGetPosLibreLibelle(BOUTON_ENFONCE), nullptr);
    EXPECT_NE(t.clGetCadreBouton().clGetCadreEtat(BOUTON_ENFONCE).pclGetPosLibreIcone(), nullptr);
    EXPECT_EQ(t.clGetCadreBouton().clGetCadreEtat(BOUTON_NORMAL).pclGetPosLibreIcone(), nullptr);
}

// ---------------------------------------------------------------------------
// Binding to a control

int g_nRubanAppels = 0;
int g_nRubanValeur = 0;

TEST(StyleBouton, LiaisonRetraitEtRuban) {
    kvessai::CFenCommunEssai o;
    CStyleBouton s;

    // Unbound: the indent is taken as it is, and nothing is told.
    const CStyleBouton::STCrochetsBouton* pstBoutonAvant = CStyleBouton::s_pstGetCrochetsBouton();
    static const CStyleBouton::STCrochetsBouton stBouton = {[](CFenCommun*, int n) {
        ++g_nRubanAppels;
        g_nRubanValeur = n;
    }};
    CStyleBouton::s_SetCrochetsBouton(&stBouton);
    g_nRubanAppels = 0;
    s.SetRetraitGauche(6);
    EXPECT_EQ(s.clGetCadreBouton().pclGetLibelle(BOUTON_DEFAUT)->nGetIndentation(), 6);
    s.SetAlignementPourRuban(1);
    EXPECT_EQ(g_nRubanAppels, 0);

    // Bound: every state frame knows the control; product units to screen
    // units through the control.
    s.Init(&o);
    EXPECT_EQ(s.pclGetChamp(), &o);
    for (int e = 0; e < NB_BOUTON_ETAT; ++e) EXPECT_EQ(s.clGetCadreBouton().clGetCadreEtat(e).pclGetUser(), &o);
    const CStyle::STCrochetsChamp* pstAvant = CStyle::s_pstGetCrochetsChamp();
    static const CStyle::STCrochetsChamp stEssai = {
        [](CFenCommun*, int n) { return n; },
        [](CFenCommun*, int n) { return 2 * n; },
        [](CFenCommun*, int n) { return n / 2; },
    };
    CStyle::s_SetCrochetsChamp(&stEssai);
    s.SetRetraitGauche(6);
    for (int e = 0; e < NB_BOUTON_ETAT; ++e) EXPECT_EQ(s.clGetCadreBouton().pclGetLibelle(e)->nGetIndentation(), 12);
    EXPECT_EQ(s.nGetRetraitGauche(), 6);
    CStyle::s_SetCrochetsChamp(pstAvant);

    // A change is told, the same value is not.
    s.SetAlignementPourRuban(1);
    EXPECT_EQ(g_nRubanAppels, 0);
    s.SetAlignementPourRuban(3);
    EXPECT_EQ(g_nRubanAppels, 1);
    EXPECT_EQ(g_nRubanValeur, 3);
    CStyleBouton::s_SetCrochetsBouton(pstBoutonAvant);

    // The captions visited: the base caption frame's, then the four states'.
    struct CCompte final : IVisiteurLibelle {
        std::vector<CLibelle*> v;
        void vVisiteLibelle(CLibelle* p) override { v.push_back(p); }
    } cl;
    s.VisiteToutLibelle(&cl);
    ASSERT_EQ(cl.v.size(), 5u);
    for (int e = 0; e < NB_BOUTON_ETAT; ++e) EXPECT_EQ(cl.v[1 + e], s.clGetCadreBouton().pclGetLibelle(e));

    s.vLibereChamp();
    EXPECT_EQ(s.clGetCadreBouton().clGetCadreEtat(BOUTON_DEFAUT).pclGetUser(), nullptr);
}

}  // namespace essai_style_bouton
