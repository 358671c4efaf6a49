// The progress-bar style: its record in every version as the fixture writer
// gives it (styles.yaml, kind jauge), read field by field and written back
// byte for byte; records cut at every byte and sized parts overrun; the dial
// block as a bar-kind or dial-kind test control makes it; the copy and the
// visits.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gui/style/tests/EnregistrementStyleEssai.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/style/StyleJauge.h"
#include "gui/valeurs/LogFont96.h"

// A named namespace: the test sources are compiled in unity batches.
namespace essai_style_jauge {

using kvessai_style::Octets;
using kvessai_style::Fichier;
using kvessai_style::Ecrit;
using kvessai_style::Lit;
using kvessai_style::STLu;


uint32_t C(CCouleur cl) { return cl.nGetValeur(); }

// An image name, empty for none.
std::wstring Nom(const CImagePourProp& cl) { return cl.pszGetNomImage() ? cl.pszGetNomImage() : L""; }

std::vector<int> Marges(const CDecor9Images& d) {
    tagRECT r{};
    const_cast<CDecor9Images&>(d).GetZoneDecoupage(&r);
    return {r.left, r.top, r.right, r.bottom};
}

// A control of the bar or dial kind.
class CJaugeEssai : public kvessai::CFenCommunEssai {
public:
    explicit CJaugeEssai(bool b) : bCirculaire(b) {}
    bool bCirculaire;
    bool vbEstJaugeCirculaire() override { return bCirculaire; }
};

TEST(StyleJauge, Defauts) {
    CStyleJauge s;
    EXPECT_EQ(s.clGetCadreLibelle().eGetStyle(), CADRE_FOND);
    EXPECT_EQ(s.clGetCadreJauge().eGetStyle(), CADRE_FOND);
    EXPECT_EQ(s.nGetValeurStockee(), 5);
    EXPECT_FALSE(s.bGetTexteSurJauge());
    EXPECT_TRUE(s.bGetInverseTexte());
    EXPECT_EQ(C(s.clGetFondDegrade().clGetCouleurDebut()), C(CCouleur::SysSelected));
    EXPECT_EQ(C(s.clGetFondDegrade().clGetCouleurFin()), C(CCouleur::Blanc));
    EXPECT_EQ(s.clGetFondDegrade().nGetAngle(), 90);
    EXPECT_EQ(C(s.clGetCouleurFondu()), C(CCouleur::Vert));
    EXPECT_EQ(C(s.clGetCouleurJauge()), C(CCouleur::SysSelected));
    EXPECT_EQ(C(s.clGetCouleurJaugeNeg()), C(CCouleur::Rouge));
    EXPECT_EQ(C(s.clGetCouleurOrigine()), C(CCouleur::Bleu));
    EXPECT_EQ(s.dGetAngleMin(), -225.0);
    EXPECT_EQ(s.dGetAngleMax(), 45.0);
    EXPECT_EQ(s.nGetFlagsGraduation(), 0x5003Bu);
    EXPECT_EQ(C(s.clGetCouleurGraduationSecondaire()), C(CCouleur::Gris));
    EXPECT_EQ(C(s.clGetCouleurCentre()), C(CCouleur::Sys3DFonce));
    EXPECT_EQ(C(s.clGetDegradeLCD().clGetCouleurDebut()), C(CCouleur::Vert));
    EXPECT_EQ(C(s.clGetDegradeLCD().clGetCouleurFin()), C(CCouleur::Rouge));
    EXPECT_EQ(s.dGetFacteurRayonCentreLu(), 0.1);
    EXPECT_EQ(s.clGetImageFondCadran().clGetStyle().eGetMode(), 0x200006);
    EXPECT_EQ(s.clGetImageSurCadran().clGetStyle().eGetMode(), 0x200006);
    EXPECT_EQ(s.clGetImageCentre().clGetStyle().eGetMode(), IMG_MODE_NORMAL);
    EXPECT_EQ(s.clGetCadreCadran().eGetStyle(), CADRE_LIGNE);
    CCouleur clClair, clFonce;
    s.clGetCadreCadran().GetCouleurs(&clClair, &clFonce, nullptr);
    EXPECT_EQ(C(clClair), C(CCouleur::Noir));
    EXPECT_EQ(C(clFonce), C(CCouleur::Noir));
    EXPECT_EQ(s.nGetCentreX(), 500);
    EXPECT_EQ(s.dGetCoefSegmentLCD(), 0.065);
    // The marker of an old record is answered as the default factor.
    s.SetFacteurRayonCentre(CStyleJauge::dFACTEUR_RAYON_CENTRE_ABSENT);
    EXPECT_EQ(s.dGetFacteurRayonCentre(), 0.1);
    s.SetFacteurRayonCentre(0.3);
    EXPECT_EQ(s.dGetFacteurRayonCentre(), 0.3);
}

// ---------------------------------------------------------------------------
// The record of each version

TEST(StyleJauge, VersionsDuFixture) {
    struct STCas {
        const char* pszFichier;
        int nVersion;   // 0: the oldest form, without version
        bool bCadran;   // the record carries a dial block
        bool bOptions;  // the gradient and decorations are on
    } cas[] = {
        {"jauge_ancien", 0, false, true},  {"jauge16", 16, false, true}, {"jauge17", 17, false, true},
        {"jauge18", 18, false, true},      {"jauge19", 19, true, true},  {"jauge19_sans_cadran", 19, false, true},
        {"jauge20", 20, true, true},       {"jauge21", 21, true, true},  {"jauge22", 22, true, true},
        {"jauge23", 23, true, true},       {"jauge23_sans_options", 23, true, false},
        {"jauge30", 30, true, true},
    };
    const CStyleJauge d;  // the defaults
    for (const STCas& c : cas) {
        SCOPED_TRACE(c.pszFichier);
        Octets v = Fichier(c.pszFichier);
        ASSERT_FALSE(v.empty());
        v.insert(v.end(), {0x5E, 0x5E, 0x5E, 0x5E});  // the next record's first word
        CStyleJauge s;
        const STLu r = Lit(v, s);
        ASSERT_EQ(r.nErreur, 0u);
        EXPECT_EQ(r.nReste, 4u);
        const int n = c.nVersion;

        EXPECT_STREQ(s.pszGetName(), L"STY_Jauge");
        EXPECT_EQ(s.nGetValeurStockee(), n ? 9 : 7);
        EXPECT_EQ(s.clGetCadreJauge().eGetStyle(), CADRE_LIGNE);
        EXPECT_EQ(C(s.clGetCadreJauge().clGetCouleurFond()), 0x00445566u);
        EXPECT_EQ(s.clGetStyleImageFond().eGetMode(), IMG_MODE_ETIRE);
        EXPECT_EQ(s.clGetStyleImageFond().nGetNbEtatX(), 2);
        EXPECT_EQ(s.clGetStyleImageCurseur().nGetNbEtatY(), 3);
        EXPECT_EQ(s.clGetStyleImageCurseur().nGetNbRepetitionY(), 4);
        EXPECT_STREQ(s.clGetLibelleTexte().clGetPolice().GetNomPolice(), L"Verdana");
        EXPECT_EQ(s.clGetLibelleTexte().clGetPolice().nGetTaille96Dpi(), -13);
        EXPECT_EQ(C(s.clGetLibelleTexte().clGetCouleur()), 0x00123456u);
        // The bar colours follow the sized part, whatever it held.
        EXPECT_EQ(C(s.clGetCouleurJauge()), 0x00A1A1A1u);
        EXPECT_EQ(C(s.clGetCouleurJaugeNeg()), 0x00B2B2B2u);
        EXPECT_EQ(C(s.clGetCouleurOrigine()), 0x00C3C3C3u);

        // From 17: the sized part's first fields.
        EXPECT_EQ(s.bGetTexteSurJauge(), n >= 17);
        EXPECT_EQ(s.bGetInverseTexte(), n < 17);
        EXPECT_EQ(s.bGetFondu(), n >= 17);
        EXPECT_EQ(C(s.clGetCouleurFondu()), n >= 17 ? 0x00ABCDEFu : C(CCouleur::Vert));
        const bool bDegrade = n >= 17 && c.bOptions;
        EXPECT_EQ(s.bGetDegrade(), bDegrade);
        EXPECT_EQ(C(s.clGetFondDegrade().clGetCouleurDebut()), bDegrade ? 0x000000FFu : C(CCouleur::SysSelected));
        EXPECT_EQ(s.clGetFondDegrade().nGetAngle(), bDegrade ? 45 : 90);
        EXPECT_EQ(s.clGetFondDegrade().nGetNbCouleur(), bDegrade ? 3 : 2);
        // From 18: the text's alignments.
        EXPECT_EQ(s.clGetLibelleTexte().eGetHAlign(), n >= 18 ? HALIGN_DROITE : HALIGN_GAUCHE);
        EXPECT_EQ(s.clGetLibelleTexte().eGetVAlign(), n >= 18 ? VALIGN_CENTRE : VALIGN_HAUT);

        // From 19: the dial block, when present.
        if (c.bCadran) {
            EXPECT_EQ(s.dGetAngleMin(), -180.5);
            EXPECT_EQ(s.dGetAngleMax(), 0.25);
            EXPECT_EQ(s.nGetFormeAiguille(), 3);
            EXPECT_TRUE(s.bGetReliefAiguille());
            EXPECT_EQ(s.nGetFlagsGraduation(), 0x12345u);
            const CLibelle& g = s.clGetLibelleGraduation();
            EXPECT_EQ(g.eGetHAlign(), HALIGN_CENTRE);
            EXPECT_EQ(g.eGetVAlign(), VALIGN_BAS);
            EXPECT_STREQ(g.clGetPolice().GetNomPolice(), L"Arial");
            EXPECT_EQ(C(g.clGetCouleur()), 0x00445566u);
            // A later caption of the record gets the first caption's mode.
            EXPECT_EQ(g.clGetPolice().nGetUnitDemiKMDeserial(), 1);
            EXPECT_EQ(C(s.clGetCouleurGraduation()), 0x00010101u);
            EXPECT_EQ(C(s.clGetCouleurCentre()), 0x00040404u);
            EXPECT_EQ(s.nGetLargeurAiguille(), 7);
            EXPECT_EQ(C(s.clGetDegradeLCD().clGetCouleurFin()), 0x00222222u);
            EXPECT_EQ(s.dGetCoefLongueurAiguille(), 0.75);
            EXPECT_EQ(s.dGetCoefQueue(), 0.125);
            EXPECT_EQ(s.dGetCoefRayonGraduation(), 0.8);
            EXPECT_EQ(s.nGetRayonCentreAncien(), 6);
            EXPECT_STREQ(s.clGetImageCentre().pszGetNomImage(), L"centre.png");
            EXPECT_STREQ(s.clGetImageFondCadran().pszGetNomImage(), L"fond.png");
            EXPECT_STREQ(s.clGetImageSurCadran().pszGetNomImage(), L"dessus.png");
            EXPECT_STREQ(s.clGetImageAiguille().pszGetNomImage(), L"aiguille.png");
            EXPECT_EQ(s.clGetCadreCadran().eGetStyle(), CADRE_LIGNE);
            EXPECT_EQ(C(s.clGetCadreCadran().clGetCouleurFond()), 0x00445566u);
            EXPECT_EQ(s.nGetCentreX(), 400);
            EXPECT_EQ(s.nGetCentreY(), 600);
            // The centre-circle factor from 20 (before: the marker), the
            // LCD segment coefficient from 21.
            EXPECT_EQ(s.dGetFacteurRayonCentreLu(), n >= 20 ? 0.25 : -123.0);
            EXPECT_EQ(s.dGetFacteurRayonCentre(), n >= 20 ? 0.25 : 0.1);
            EXPECT_EQ(s.dGetCoefSegmentLCD(), n >= 21 ? 0.07 : 0.065);
        } else {
            // No block (or the block word 0): the dial keeps its values.
            EXPECT_EQ(s.dGetAngleMin(), d.dGetAngleMin());
            EXPECT_EQ(s.nGetFlagsGraduation(), d.nGetFlagsGraduation());
            EXPECT_STREQ(s.clGetLibelleGraduation().clGetPolice().GetNomPolice(), L"Tahoma");
            EXPECT_EQ(Nom(s.clGetImageCentre()), L"");
            EXPECT_EQ(s.clGetCadreCadran().clGetCouleurFond().nGetValeur(), C(d.clGetCadreCadran().clGetCouleurFond()));
            EXPECT_EQ(s.dGetFacteurRayonCentreLu(), 0.1);
        }
        // From 22 and 23: the decorations.
        EXPECT_EQ(s.bGet9ImagesJaugeBarre(), n >= 22 && c.bOptions);
        EXPECT_EQ(Marges(s.clGet9ImagesJaugeBarre()),
                  (n >= 22 && c.bOptions ? std::vector<int>{3, 5, 4, 6} : Marges(CDecor9Images())));
        EXPECT_EQ(s.bGet9ImagesJaugeBarreFond(), n >= 23 && c.bOptions);
    }
}

TEST(StyleJauge, ReecritOctetPourOctet) {
    // What the reader takes from the independent writer's record, the
    // style's writer gives back as it was.
    for (const char* psz : {"jauge23", "jauge23_sans_options"}) {
        SCOPED_TRACE(psz);
        const Octets v = Fichier(psz);
        CStyleJauge s;
        ASSERT_EQ(Lit(v, s).nErreur, 0u);
        EXPECT_EQ(Ecrit(s), v);
    }
    // A record without the centre-circle factor is written with 0.1 in its
    // place, and read back as 0.1.
    CStyleJauge s19;
    ASSERT_EQ(Lit(Fichier("jauge19"), s19).nErreur, 0u);
    CStyleJauge r;
    ASSERT_EQ(Lit(Ecrit(s19), r).nErreur, 0u);
    EXPECT_EQ(r.dGetFacteurRayonCentreLu(), 0.1);
    EXPECT_EQ(r.dGetCoefSegmentLCD(), 0.065);
}

TEST(StyleJauge, EcritPuisRelu) {
    CStyleJauge s;
    s.SetName(L"J");
    s.SetValeurStockee(-3);
    s.clGetCadreJauge().SetStyle(CADRE_3D_ENFONCE);
    s.clGetStyleImageFond().SetNbImageEtat(3, 2);
    s.clGetStyleImageCurseur().SetMode(IMG_MODE_MOSAIQUE);
    s.clGetLibelleTexte().SetCouleur(CCouleur(0x00102030));
    s.clGetLibelleTexte().SetAlign(VALIGN_BAS, HALIGN_CENTRE);
    s.SetTexteSurJauge(true);
    s.SetInverseTexte(false);
    s.SetDegrade(true);
    s.clGetFondDegrade().SetAngle(30);
    s.SetFondu(true);
    s.SetCouleurFondu(CCouleur(0x00030201));
    s.SetCouleurJauge(CCouleur(1), CCouleur(2), CCouleur(3));
    s.SetAngles(-90.0, 90.0);
    s.SetFormeAiguille(4);
    s.SetFlagsGraduation(0x11);
    s.clGetLibelleGraduation().SetCouleur(CCouleur(0x00050505));
    s.SetCouleurAiguille(CCouleur(0x00060606));
    s.SetLargeurAiguille(9);
    s.clGetDegradeLCD().SetCouleurFin(CCouleur(0x00070707));
    s.SetCoefQueue(0.2);
    s.SetRayonCentreAncien(11);
    s.SetFacteurRayonCentre(CStyleJauge::dFACTEUR_RAYON_CENTRE_ABSENT);
    s.clGetImageAiguille().SetNomImage(L"a.png");
    s.clGetCadreCadran().SetCouleurFond(CCouleur(0x00080808));
    s.SetCentre(250, 750);
    s.SetCoefSegmentLCD(0.5);
    s.Set9ImagesJaugeBarre(true);
    s.clGet9ImagesJaugeBarre().SetZoneDecoupage(tagRECT{1, 2, 3, 4});
    s.Set9ImagesJaugeBarreFond(true);

    CStyleJauge r;
    const Octets v = Ecrit(s);
    const STLu l = Lit(v, r);
    ASSERT_EQ(l.nErreur, 0u);
    EXPECT_EQ(l.nReste, 0u);
    EXPECT_STREQ(r.pszGetName(), L"J");
    EXPECT_EQ(r.nGetValeurStockee(), -3);
    EXPECT_EQ(r.clGetCadreJauge().eGetStyle(), CADRE_3D_ENFONCE);
    EXPECT_EQ(r.clGetStyleImageFond().nGetNbEtatX(), 3);
    EXPECT_EQ(r.clGetStyleImageCurseur().eGetMode(), IMG_MODE_MOSAIQUE);
    EXPECT_EQ(C(r.clGetLibelleTexte().clGetCouleur()), 0x00102030u);
    EXPECT_EQ(r.clGetLibelleTexte().eGetHAlign(), HALIGN_CENTRE);
    EXPECT_EQ(r.clGetLibelleTexte().eGetVAlign(), VALIGN_BAS);
    EXPECT_TRUE(r.bGetTexteSurJauge());
    EXPECT_FALSE(r.bGetInverseTexte());
    EXPECT_TRUE(r.bGetDegrade());
    EXPECT_EQ(r.clGetFondDegrade().nGetAngle(), 30);
    EXPECT_EQ(C(r.clGetCouleurFondu()), 0x00030201u);
    EXPECT_EQ(C(r.clGetCouleurJauge()), 1u);
    EXPECT_EQ(C(r.clGetCouleurJaugeNeg()), 2u);
    EXPECT_EQ(C(r.clGetCouleurOrigine()), 3u);
    EXPECT_EQ(r.dGetAngleMin(), -90.0);
    EXPECT_EQ(r.dGetAngleMax(), 90.0);
    EXPECT_EQ(r.nGetFormeAiguille(), 4);
    EXPECT_EQ(r.nGetFlagsGraduation(), 0x11u);
    EXPECT_EQ(C(r.clGetLibelleGraduation().clGetCouleur()), 0x00050505u);
    EXPECT_EQ(C(r.clGetCouleurAiguille()), 0x00060606u);
    EXPECT_EQ(r.nGetLargeurAiguille(), 9);
    EXPECT_EQ(C(r.clGetDegradeLCD().clGetCouleurFin()), 0x00070707u);
    EXPECT_EQ(r.dGetCoefQueue(), 0.2);
    EXPECT_EQ(r.nGetRayonCentreAncien(), 11);
    EXPECT_EQ(r.dGetFacteurRayonCentreLu(), 0.1);  // the marker is written as 0.1
    EXPECT_STREQ(r.clGetImageAiguille().pszGetNomImage(), L"a.png");
    EXPECT_EQ(C(r.clGetCadreCadran().clGetCouleurFond()), 0x00080808u);
    EXPECT_EQ(r.nGetCentreY(), 750);
    EXPECT_EQ(r.dGetCoefSegmentLCD(), 0.5);
    EXPECT_TRUE(r.bGet9ImagesJaugeBarre());
    EXPECT_EQ(Marges(r.clGet9ImagesJaugeBarre()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(r.bGet9ImagesJaugeBarreFond());
}

// ---------------------------------------------------------------------------
// Bad input

TEST(StyleJauge, TaillesDepasseesEtCoupures) {
    // Sized parts announced too short or past the end: 10011, the reader at
    // the buffer's end so that nothing after is read as this record.
    for (const char* psz : {"jauge23_taille_courte", "jauge23_taille_longue", "jauge23_cadran_court"}) {
        SCOPED_TRACE(psz);
        Octets v = Fichier(psz);
        ASSERT_FALSE(v.empty());
        v.insert(v.end(), {0x5E, 0x5E, 0x5E, 0x5E});
        CStyleJauge s;
        const STLu r = Lit(v, s);
        EXPECT_EQ(r.nErreur, 10011u);
        EXPECT_EQ(r.nReste, 0u);
    }
    // The record cut at every byte after the base record's, the oldest form
    // and the latest.
    for (const char* psz : {"jauge_ancien", "jauge23"}) {
        SCOPED_TRACE(psz);
        const Octets v = Fichier(psz);
        CKVBuffer b;
        b.SetAll(v.data(), v.size());
        CStyle base;
        b >> base;
        // A stored string cut short may read as an 8-bit string (the
        // buffer's automatic form) and what follows as garbage: inside the
        // dial's image names a cut ends in an error, not always 10011.
        const std::string sOctets(v.begin(), v.end());
        const size_t nNoms = sOctets.find("centre.png"), nFinNoms = sOctets.find("aiguille.png");
        for (size_t n = b.nGetOffset(); n < v.size(); ++n) {
            CStyleJauge s;
            const STLu r = Lit(Octets(v.begin(), v.begin() + long(n)), s);
            if (nNoms != std::string::npos && n + 8 >= nNoms && n <= nFinNoms + 16) {
                ASSERT_NE(r.nErreur, 0u) << n;
                continue;
            }
            ASSERT_EQ(r.nErreur, 10011u) << n;
            ASSERT_EQ(r.nReste, 0u) << n;
        }
    }
}

// ---------------------------------------------------------------------------
// The dial block and the control

// The dial's image loads go through this stand-in, which notes the window.
CFenCommun* g_pclFenetreChargement = nullptr;
int g_nChargements = 0;
IImagePNT* piChargeEssai(CFenCommun* pcl, const wchar_t*, int, int) {
    g_pclFenetreChargement = pcl;
    ++g_nChargements;
    return nullptr;
}

TEST(StyleJauge, BlocCadranSelonLeChamp) {
    CStyleJauge source;
    ASSERT_EQ(Lit(Fichier("jauge23"), source).nErreur, 0u);
    const Octets complet = Ecrit(source);  // unbound: the whole block

    CJaugeEssai barre(false), cadran(true);
    source.Init(&cadran);
    EXPECT_EQ(source.pclGetChampJauge(), &cadran);
    EXPECT_EQ(Ecrit(source), complet);
    source.vLibereChamp();

    // A bar: the block is the one word 0 and the dial reads back as the defaults.
    source.Init(&barre);
    const Octets v = Ecrit(source);
    EXPECT_LT(v.size(), complet.size());
    CStyleJauge r;
    const STLu l = Lit(v, r);
    ASSERT_EQ(l.nErreur, 0u);
    EXPECT_EQ(l.nReste, 0u);
    EXPECT_EQ(r.dGetAngleMin(), -225.0);
    EXPECT_EQ(Nom(r.clGetImageAiguille()), L"");
    EXPECT_EQ(r.bGet9ImagesJaugeBarreFond(), true);  // what follows the block is still read
    EXPECT_EQ(C(r.clGetCouleurOrigine()), 0x00C3C3C3u);
    source.vLibereChamp();
    EXPECT_EQ(source.pclGetChampJauge(), nullptr);
    EXPECT_EQ(Ecrit(source), complet);
}

TEST(StyleJauge, ImagesDuCadranChargeesParLeChamp) {
    CImagePourProp::PFNCHARGEIMAGEPNT pfnAvant = CImagePourProp::ms_pfnChargeImagePNT;
    CImagePourProp::ms_pfnChargeImagePNT = &piChargeEssai;
    g_nChargements = 0;
    CStyleJauge s;
    ASSERT_EQ(Lit(Fichier("jauge23"), s).nErreur, 0u);
    CJaugeEssai cadran(true);
    // Before Init no window loads them.
    EXPECT_EQ(s.clGetImageCentre().pclGetImagePNT(), nullptr);
    EXPECT_EQ(g_nChargements, 0);
    s.Init(&cadran);
    s.clGetImageAiguille().pclGetImagePNT();
    s.clGetImageFondCadran().pclGetImagePNT();
    EXPECT_EQ(g_nChargements, 2);
    EXPECT_EQ(g_pclFenetreChargement, &cadran);
    // Released: the control is forgotten, nothing loads through it.
    s.vLibereChamp();
    s.clGetImageSurCadran().pclGetImagePNT();
    EXPECT_EQ(g_nChargements, 2);
    CImagePourProp::ms_pfnChargeImagePNT = pfnAvant;
}

// ---------------------------------------------------------------------------
// Copy, visits, fonts

TEST(StyleJauge, Copie) {
    CStyleJauge source;
    ASSERT_EQ(Lit(Fichier("jauge19"), source).nErreur, 0u);  // the centre-circle marker
    source.SetUseXPTheme(0);
    CStyleJauge c;
    c = source;
    EXPECT_EQ(c.clGetCadreLibelle().eGetStyle(), CADRE_3D_RELIEF);
    EXPECT_EQ(c.bGetUseXPTheme(), 0);
    EXPECT_EQ(c.nGetValeurStockee(), 9);
    EXPECT_EQ(c.clGetCadreJauge().eGetStyle(), CADRE_LIGNE);
    EXPECT_EQ(c.clGetStyleImageCurseur().nGetNbEtatY(), 3);
    EXPECT_STREQ(c.clGetLibelleTexte().clGetPolice().GetNomPolice(), L"Verdana");
    EXPECT_TRUE(c.bGetDegrade());
    EXPECT_EQ(c.clGetFondDegrade().nGetAngle(), 45);
    EXPECT_EQ(C(c.clGetCouleurFondu()), 0x00ABCDEFu);
    EXPECT_EQ(C(c.clGetCouleurJaugeNeg()), 0x00B2B2B2u);
    EXPECT_EQ(c.dGetAngleMin(), -180.5);
    EXPECT_EQ(c.nGetFlagsGraduation(), 0x12345u);
    EXPECT_STREQ(c.clGetLibelleGraduation().clGetPolice().GetNomPolice(), L"Arial");
    EXPECT_EQ(C(c.clGetCouleurCentre()), 0x00040404u);
    EXPECT_EQ(C(c.clGetDegradeLCD().clGetCouleurDebut()), 0x00111111u);
    EXPECT_EQ(c.dGetCoefRayonGraduation(), 0.8);
    EXPECT_EQ(c.nGetRayonCentreAncien(), 6);
    EXPECT_EQ(c.dGetFacteurRayonCentreLu(), 0.1);  // the marker becomes 0.1
    EXPECT_STREQ(c.clGetImageCentre().pszGetNomImage(), L"centre.png");
    EXPECT_STREQ(c.clGetImageSurCadran().pszGetNomImage(), L"dessus.png");
    EXPECT_EQ(C(c.clGetCadreCadran().clGetCouleurFond()), 0x00445566u);
    EXPECT_EQ(c.nGetCentreX(), 400);
    // Not the needle image nor the decorations.
    EXPECT_EQ(Nom(c.clGetImageAiguille()), L"");
    CStyleJauge s22;
    ASSERT_EQ(Lit(Fichier("jauge23"), s22).nErreur, 0u);
    CStyleJauge c22;
    c22.CopieFrom(s22);
    EXPECT_FALSE(c22.bGet9ImagesJaugeBarre());
    EXPECT_EQ(Marges(c22.clGet9ImagesJaugeBarre()), Marges(CDecor9Images()));
    EXPECT_FALSE(c22.bGet9ImagesJaugeBarreFond());
}

TEST(StyleJauge, VisitesEtPolices) {
    CStyleJauge s;
    struct CCadres final : IVisiteurCadre {
        std::vector<CCadre*> v;
        void vVisiteCadre(CCadre* pcl) override { v.push_back(pcl); }
    } cadres;
    s.vVisiteToutCadre(&cadres);
    EXPECT_EQ(cadres.v, (std::vector<CCadre*>{&s.clGetCadreLibelle(), &s.clGetCadreJauge(), &s.clGetCadreCadran()}));
    struct CLibelles final : IVisiteurLibelle {
        std::vector<CLibelle*> v;
        void vVisiteLibelle(CLibelle* pcl) override { v.push_back(pcl); }
    } libelles;
    s.VisiteToutLibelle(&libelles);
    EXPECT_EQ(libelles.v, (std::vector<CLibelle*>{&s.clGetCadreLibelle().clGetLibelle(), &s.clGetLibelleTexte(),
                                                  &s.clGetLibelleGraduation()}));

    // The 96-dpi font goes to both captions, the plain one to the text's only.
    CLogFont96 st;
    st.lfHeight = -20;
    std::wcscpy(st.lfFaceName, L"Courier");
    s.SetPoliceLibelle(st);
    EXPECT_STREQ(s.clGetLibelleGraduation().clGetPolice().GetNomPolice(), L"Courier");
    tagLOGFONTW lf = st;
    std::wcscpy(lf.lfFaceName, L"Georgia");
    s.SetPoliceLibelle(lf);
    CLogFont96 lu;
    s.GetPoliceLibelle96(&lu);
    EXPECT_STREQ(lu.lfFaceName, L"Georgia");
    EXPECT_EQ(lu.lfHeight, -20);
    EXPECT_STREQ(s.clGetLibelleGraduation().clGetPolice().GetNomPolice(), L"Courier");

    // The interfaces come with one reference that the caller gives back.
    ICadre* pi = s.PIGetCadreJauge();
    ASSERT_NE(pi, nullptr);
    pi->Release();
    IStyleImage* piImage = s.PIGetStyleImageCurseur();
    EXPECT_EQ(piImage->pclGetObjet(), &s.clGetStyleImageCurseur());
    piImage->Release();
    IFondDegrade* piDegrade = s.piGetDegradeLCD();
    EXPECT_EQ(piDegrade->pclGetObjet(), &s.clGetDegradeLCD());
    piDegrade->Release();
    EXPECT_GT(s.vnGetTailleStylePourDump(0), s.vnGetTailleStylePourDump(1));
    EXPECT_GE(s.vnGetTailleStylePourDump(0), static_cast<int>(sizeof(CStyleJauge)));
}

}  // namespace essai_style_jauge
