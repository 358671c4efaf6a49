// Caption frames: the layout of the frame and the caption zone by position
// and alignment, the content rectangle, line counting, the caption-width
// property, the override flags and the merging of a day's overrides into
// private copies, the records (hand-made ones of each tag, records cut
// short, written and read back), the aggregates by raw slot, and drawing on
// the painter stand-in's recording back end.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <string>
#include <thread>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/CadreLibelle.h"
#include "host/services/HostServices.h"
#include "gui/draw/tests/ApiPeintreEssai.h"

// Named: the test binaries are compiled in unity batches.
namespace test_cadre_libelle {

std::string sR(const tagRECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

void Mots(std::vector<uint8_t>& v, std::initializer_list<uint32_t> l) {
    for (uint32_t n : l)
        for (int i = 0; i < 4; ++i) v.push_back(uint8_t(n >> (8 * i)));
}

std::vector<uint8_t> Octets(CKVBuffer& b) { return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize()); }

// The frame record of a style-2 frame and the caption record of a default
// caption, from their own writers: the caption-frame fields are added by hand.
std::vector<uint8_t> EnregistrementCadre() {
    CCadre c(CADRE_LIGNE, 1);
    CKVBuffer b;
    b << c;
    return Octets(b);
}
std::vector<uint8_t> EnregistrementLibelle() {
    CLibelle l(nullptr);
    l.SetAlign(VALIGN_BAS, HALIGN_DROITE);
    CKVBuffer b;
    b << l;
    return Octets(b);
}

// Reads a caption frame; the error code (0 when none) and where the reader stopped.
unsigned nLitCL(const std::vector<uint8_t>& v, CCadreLibelle& c, size_t* pnPosition = nullptr) {
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    unsigned n = 0;
    try {
        b >> c;
    } catch (const CXError& e) {
        n = e.nGetUserErrorCode();
    }
    if (pnPosition) *pnPosition = b.nGetOffset();
    return n;
}

// ---- Layout ----

TEST(CadreLibelle, RectanglesSelonPosition) {
    struct Cas {
        const char* psz;
        EPOSLIBELLE ePos;
        EVAlign eV;
        EHAlign eH;
        int nStyle;
        tagRECT rMarge;
        tagRECT rCadre, rZone;
    } const acas[] = {
        // Above: one line of 12 pixels whatever the font.
        {"0 top", POSLIB_EXTERIEUR, VALIGN_HAUT, HALIGN_GAUCHE, 2, {}, {10, 32, 210, 120}, {10, 20, 210, 32}},
        {"0 top style 15", POSLIB_EXTERIEUR, VALIGN_HAUT, HALIGN_GAUCHE, 15, {}, {10, 33, 210, 120}, {10, 20, 210, 33}},
        {"0 bottom", POSLIB_EXTERIEUR, VALIGN_BAS, HALIGN_DROITE, 2, {}, {10, 20, 210, 108}, {10, 108, 210, 120}},
        // A centred caption takes no space and gets an empty zone.
        {"0 centre", POSLIB_EXTERIEUR, VALIGN_CENTRE, HALIGN_GAUCHE, 2, {}, {10, 20, 210, 120}, {0, 0, 0, 0}},
        {"0 margins", POSLIB_EXTERIEUR, VALIGN_HAUT, HALIGN_GAUCHE, 2, {1, 2, 3, 4}, {10, 32, 210, 120}, {11, 22, 207, 28}},
        // Beside: the text width (50) on the caption's side.
        {"1 left", POSLIB_EXTERIEUR_COTE, VALIGN_HAUT, HALIGN_GAUCHE, 2, {}, {60, 20, 210, 120}, {10, 20, 60, 120}},
        {"1 right", POSLIB_EXTERIEUR_COTE, VALIGN_CENTRE, HALIGN_DROITE, 2, {}, {10, 20, 160, 120}, {160, 20, 210, 120}},
        {"1 centre", POSLIB_EXTERIEUR_COTE, VALIGN_HAUT, HALIGN_CENTRE, 2, {}, {10, 20, 210, 120}, {0, 0, 0, 0}},
        // On the line: thickness 3 + 5 units from the side, the frame's line at half the text height.
        {"2 left top", POSLIB_A_CHEVAL, VALIGN_HAUT, HALIGN_GAUCHE, 2, {}, {10, 26, 210, 120}, {18, 20, 210, 120}},
        {"2 right bottom", POSLIB_A_CHEVAL, VALIGN_BAS, HALIGN_DROITE, 2, {}, {10, 20, 210, 114}, {10, 20, 202, 120}},
        // Inside: from the frame's inner rectangle (less the thickness 3).
        {"3 left top", POSLIB_INTERIEUR, VALIGN_HAUT, HALIGN_GAUCHE, 2, {1, 1, 1, 1}, {10, 20, 210, 120}, {16, 31, 206, 116}},
        {"3 right", POSLIB_INTERIEUR, VALIGN_CENTRE, HALIGN_DROITE, 2, {}, {10, 20, 210, 120}, {11, 23, 207, 117}},
        // Inside beside: also the inner reduction's top (6) and bottom (7).
        {"4 left", POSLIB_INTERIEUR_COTE, VALIGN_BAS, HALIGN_GAUCHE, 2, {}, {10, 20, 210, 120}, {15, 29, 207, 110}},
        // Style 25: the line on the text's height, after text width + measured width (0 here) + 4.
        {"25 left top", POSLIB_INTERIEUR, VALIGN_HAUT, HALIGN_GAUCHE, 25, {}, {64, 20, 210, 32}, {10, 20, 210, 120}},
        {"25 right bottom", POSLIB_EXTERIEUR, VALIGN_BAS, HALIGN_DROITE, 25, {}, {10, 108, 156, 120}, {10, 20, 210, 120}},
        // Positions beyond 4: the frame takes everything, the zone is left as it was.
        {"5", static_cast<EPOSLIBELLE>(5), VALIGN_HAUT, HALIGN_GAUCHE, 2, {}, {10, 20, 210, 120}, {0, 0, 0, 0}},
    };
    for (const Cas& c : acas) {
        CCadreLibelle f(nullptr);
        f.SetStyle(static_cast<STYLE_CADRE>(c.nStyle));
        f.SetEpaisseur(3);
        f.SetLargeurTexte(50);
        f.SetDecalageHaut(7);
        f.SetReductionCadreInterne(tagRECT{0, 6, 0, 7});
        f.SetMargeLibelle(c.rMarge);
        f.SetAlignLibelle(c.eV, c.eH);
        f.SetPosLibelle(c.ePos);
        f.SetRect(tagRECT{10, 20, 210, 120});
        EXPECT_EQ(sR(f.stGetRect()), "10,20,210,120") << c.psz;
        EXPECT_EQ(sR(f.CCadre::stGetRect()), sR(c.rCadre)) << c.psz;
        tagRECT rZone;
        f.GetRectLibellePourEdition(&rZone);
        EXPECT_EQ(sR(rZone), sR(c.rZone)) << c.psz;
    }

    // Without caption the frame takes the whole outer rectangle.
    CCadreLibelle f(nullptr);
    f.SetRect(tagRECT{0, 0, 100, 50});
    EXPECT_EQ(sR(f.CCadre::stGetRect()), "0,12,100,50");
    f.SetPresenceLibelle(0);
    EXPECT_EQ(sR(f.CCadre::stGetRect()), "0,0,100,50");
}

TEST(CadreLibelle, RectangleInterieurEtMarges) {
    struct Cas {
        EPOSLIBELLE ePos;
        EVAlign eV;
        EHAlign eH;
        tagRECT r;
    } const acas[] = {
        // Style 3 thickness 2, inner reduction (1, 2, 3, 4), text width 30, one line of 12.
        {POSLIB_EXTERIEUR, VALIGN_HAUT, HALIGN_GAUCHE, {3, 16, 95, 44}},
        {POSLIB_EXTERIEUR, VALIGN_BAS, HALIGN_GAUCHE, {3, 4, 95, 32}},
        {POSLIB_EXTERIEUR_COTE, VALIGN_HAUT, HALIGN_DROITE, {3, 4, 65, 44}},
        {POSLIB_A_CHEVAL, VALIGN_BAS, HALIGN_GAUCHE, {3, 16, 95, 44}},
        {POSLIB_INTERIEUR, VALIGN_BAS, HALIGN_GAUCHE, {3, 16, 95, 44}},
        {POSLIB_INTERIEUR_COTE, VALIGN_HAUT, HALIGN_GAUCHE, {33, 4, 95, 44}},
        {POSLIB_INTERIEUR, VALIGN_HAUT, HALIGN_DROITE, {3, 4, 65, 44}},
        {static_cast<EPOSLIBELLE>(7), VALIGN_HAUT, HALIGN_GAUCHE, {3, 4, 95, 44}},
    };
    for (const Cas& c : acas) {
        CCadreLibelle f(nullptr);
        f.SetStyle(CADRE_3D_RELIEF);
        f.SetEpaisseur(2);
        f.SetReductionCadreInterne(tagRECT{1, 2, 3, 4});
        f.SetLargeurTexte(30);
        f.SetAlignLibelle(c.eV, c.eH);
        f.SetPosLibelle(c.ePos);
        f.SetRect(tagRECT{0, 0, 100, 50});
        tagRECT r;
        f.GetInternalRect(&r);
        EXPECT_EQ(sR(r), sR(c.r)) << c.ePos << " " << c.eV << " " << c.eH;
    }
    CCadreLibelle f(nullptr);
    EXPECT_TRUE(f.bReductionCadreInterneIsNULL());
    f.SetMargeLibelle(tagRECT{0, 0, 0, 1});
    EXPECT_FALSE(f.bReductionCadreInterneIsNULL());
    f.SetRect(tagRECT{0, 0, 100, 40});
    EXPECT_EQ(f.nGetMargeLargeurLibelle(), 0);
    EXPECT_EQ(f.nGetMargeHauteurLibelle(), 29);  // the zone is 11 high (12 less the bottom margin)

    STMargeCadreLib st;
    _MigreMarge21(tagRECT{1, 2, 3, 4}, POSLIB_INTERIEUR, &st);
    EXPECT_EQ(sR(st.rMarge1), "0,0,0,0");
    EXPECT_EQ(sR(st.rMarge2), "1,2,3,4");
}

TEST(CadreLibelle, ProprieteLargeurCadre) {
    struct Cas {
        EPOSLIBELLE ePos;
        int nLargeurTexte, nReductionGauche, nLu;
    } const acas[] = {
        {POSLIB_EXTERIEUR, 5, 3, 0},    {POSLIB_A_CHEVAL, 5, 3, 0},   {POSLIB_EXTERIEUR_COTE, 40, 3, 40},
        {POSLIB_INTERIEUR_COTE, 37, 3, 40}, {POSLIB_INTERIEUR, 5, 40, 40},
    };
    for (const Cas& c : acas) {
        CCadreLibelle f(nullptr);
        f.SetLargeurTexte(5);
        f.SetReductionCadreInterne(tagRECT{3, 0, 0, 0});
        f.SetPosLibelle(c.ePos);
        f.SetProp_LargeurCadre(40);
        tagRECT r;
        f.GetReductionCadreInterne(&r);
        EXPECT_EQ(f.nGetLargeurTexte(), c.nLargeurTexte) << c.ePos;
        EXPECT_EQ(r.left, c.nReductionGauche) << c.ePos;
        EXPECT_EQ(f.nGetProp_LargeurCadre(), c.nLu) << c.ePos;
    }
    CCadreLibelle f(nullptr);
    EXPECT_EQ(f.nConvertAPIVersKV(37), 37);  // without user, units are pixels
}

TEST(CadreLibelle, LignesCompteesParRetourChariotSautDeLigne) {
    struct Cas {
        const wchar_t* psz;
        bool bMultiligne;
        int nLignes;
    } const acas[] = {
        {L"un\r\ndeux\r\ntrois", true, 3}, {L"un\ndeux\ntrois", true, 1}, {L"un\r\ndeux", false, 1},
        {L"\r\n\r\n\r\n", true, 4},          {L"a\r\rb\n\r", true, 1},
    };
    CInfoDessin clInfo(static_cast<IPeintre*>(nullptr));
    for (const Cas& c : acas) {
        CCadreLibelle f(nullptr);
        f.clGetLibelle().SetMultiligne(c.bMultiligne);
        f.SetRect(tagRECT{0, 0, 100, 100});
        EXPECT_EQ(f.nGetHauteurLigne(), -1);
        f.Draw(clInfo, c.psz, 0);  // no painter: only the layout is prepared
        EXPECT_EQ(f.nGetNbLigne(), c.nLignes);
        EXPECT_EQ(f.nGetHauteurLigne(), 12);
        EXPECT_EQ(f.nGetHauteurTexte(), 12 * c.nLignes);
        EXPECT_EQ(f.CCadre::stGetRect().top, 12 * c.nLignes);
    }
}

// ---- Overrides ----

TEST(CadreLibelleAvecSurcharge, DrapeauxDerives) {
    CCadreLibelleAvecSurcharge s(nullptr);
    EXPECT_EQ(s.nGetSurcharge(), 0u);  // transparent background and text
    s.SetSurcharge(0x10000, 1);
    s.SetSurcharge(0x20000, 1);
    EXPECT_EQ(s.nGetSurcharge(), 0u);
    s.SetSurcharge(SURCHARGE_GRAS | SURCHARGE_HALIGN | 0x10000, 1);
    EXPECT_EQ(s.nGetSurcharge(), uint32_t(SURCHARGE_GRAS | SURCHARGE_HALIGN));
    s.SetSurcharge(SURCHARGE_GRAS, 0);
    EXPECT_EQ(s.nGetSurcharge(), uint32_t(SURCHARGE_HALIGN));
    s.SetSurchargeEnBloc(0xFFFFFFFFu);
    EXPECT_EQ(s.nGetSurcharge(), 0xFFFCFFFFu);
    s.SetSurchargeEnBloc(0);

    // A transparent background with a gradient still overrides the background.
    s.SetFondDegrade(1);
    EXPECT_EQ(s.nGetSurcharge(), 0x10000u);
    EXPECT_TRUE(s.bGetSurcharge(0x10000));
    s.SetFondDegrade(0);
    struct Cas {
        uint32_t nFond, nTexte, n;
    } const acas[] = {
        {0x00FF0000, 0xFF000000, 0x10000},  {COULEUR_INDEFINIE, 0x000000FF, 0x20000},
        {0xFFFFFFFF, COULEUR_INDEFINIE, 0}, {0xF1000000, 0x00000000, 0x30000},
    };
    for (const Cas& c : acas) {
        s.SetCouleurFond(CCouleur(c.nFond));
        s.clGetLibelle().SetCouleur(CCouleur(c.nTexte));
        EXPECT_EQ(s.nGetSurcharge(), c.n) << std::hex << c.nFond << " " << c.nTexte;
    }
    s.SetSurcharge(SURCHARGE_CADRE, 1);
    s.SetFondDegrade(1);
    s.Reset();
    EXPECT_EQ(s.nGetSurcharge(), 0u);
    EXPECT_FALSE(s.bGetFondDegrade());
}

// A control as the caption frame sees it: a font context of its own.
struct CContexteChamp : IContextePolice {
    int nGetResolutionContextePolice() override { return 96; }
    bool bContexteDemiKM() override { return false; }
};
CContexteChamp g_clContexteChampCL;
int g_nChampCL = 0;
CFenCommun* const g_pclChampCL = reinterpret_cast<CFenCommun*>(&g_nChampCL);
const CCadre::STCrochetsUtilisateur g_stCrochetsCL = {
    [](CFenCommun*) -> IContextePolice* { return &g_clContexteChampCL; },
    [](CFenCommun*) { return false; },
    nullptr,
    nullptr,
};

TEST(CadreLibelleAvecSurcharge, FusionDansUneCopiePrivee) {
    CCadre::s_SetCrochetsUtilisateur(&g_stCrochetsCL);
    CCadreLibelleAvecSurcharge base(nullptr);
    base.SetStyle(CADRE_3D_RELIEF);
    base.SetCouleurFond(CCouleur(0x00112233));
    base.clGetLibelle().SetCouleur(CCouleur(0x00000010));
    base.SetAlignLibelle(VALIGN_BAS, HALIGN_GAUCHE);
    base.SetSurcharge(SURCHARGE_ITALIQUE, 1);
    base.SetRect(tagRECT{0, 0, 80, 40});

    // No overrides: the base itself, with a reference for the _AddRef form.
    CCadreLibelleAvecSurcharge rien(nullptr);
    EXPECT_EQ(CCadreLibelleAvecSurcharge::spclFusionStyleJour(&base, rien, g_pclChampCL), &base);
    EXPECT_EQ(CCadreLibelleAvecSurcharge::spclFusionStyleJour_AddRef(&base, rien, g_pclChampCL), &base);
    EXPECT_EQ(base.nGetRefCount(), 2);
    EXPECT_EQ(base.nRelease(), 1);
    EXPECT_EQ(base.nRelease(), 0);  // a member: never below its owner's reference, never destroyed
    EXPECT_EQ(base.nGetRefCount(), 1);
    EXPECT_EQ(CCadreLibelleAvecSurcharge::spclGetCopieStyleJour(&base, nullptr), nullptr);

    // Bold, right alignment and a background colour of the day.
    CCadreLibelleAvecSurcharge jour(nullptr);
    jour.SetSurcharge(SURCHARGE_GRAS | SURCHARGE_HALIGN | SURCHARGE_TAILLE_POLICE, 1);
    jour.clGetLibelle().clGetPolice().SetGras(true);
    jour.clGetLibelle().clGetPolice().SetTaille96Dpi(20);
    jour.SetAlignLibelle(VALIGN_HAUT, HALIGN_DROITE);
    jour.SetCouleurFond(CCouleur(0x00ABCDEF));
    // Without a control no copy can be made: the base as it is, unchanged.
    EXPECT_EQ(CCadreLibelleAvecSurcharge::spclFusionStyleJour(&base, jour, nullptr), &base);
    EXPECT_FALSE(base.clGetLibelle().clGetPolice().bEstGras());
    CCadreLibelleAvecSurcharge* p = CCadreLibelleAvecSurcharge::spclFusionStyleJour(&base, jour, g_pclChampCL);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p, &base);
    EXPECT_TRUE(p->bEstCopiePrivee());
    EXPECT_EQ(p->pclGetUser(), g_pclChampCL);
    EXPECT_EQ(p->vpiGetContextePolice(), &g_clContexteChampCL);
    EXPECT_EQ(p->nGetSurcharge() & 0xFFFFu, uint32_t(SURCHARGE_ITALIQUE));  // the base's flags
    EXPECT_EQ(p->eGetStyle(), CADRE_3D_RELIEF);
    EXPECT_TRUE(p->clGetLibelle().clGetPolice().bEstGras());
    EXPECT_EQ(p->clGetLibelle().clGetPolice().nGetTaille96Dpi(), -20);
    EXPECT_EQ(p->clGetLibelle().eGetHAlign(), HALIGN_DROITE);
    EXPECT_EQ(p->clGetLibelle().eGetVAlign(), VALIGN_BAS);  // kept
    EXPECT_EQ(p->clGetCouleurFond().nGetValeur(), 0x00ABCDEFu);
    EXPECT_EQ(p->clGetLibelle().clGetCouleurFond().nGetValeur(), 0x00ABCDEFu);
    EXPECT_EQ(p->clGetLibelle().clGetCouleur().nGetValeur(), 0x00000010u);  // the day's text is transparent
    EXPECT_EQ(sR(p->stGetRect()), "0,0,80,40");
    EXPECT_FALSE(base.clGetLibelle().clGetPolice().bEstGras());  // the base is untouched

    // Merging again into the private copy does not copy it again.
    CCadreLibelleAvecSurcharge jour2(nullptr);
    jour2.SetSurcharge(SURCHARGE_VALIGN | SURCHARGE_CADRE, 1);
    jour2.SetStyle(CADRE_3D_ENFONCE);
    jour2.SetCouleurFond(CCouleur(0x00000001));
    jour2.SetAlignLibelle(VALIGN_CENTRE, HALIGN_GAUCHE);
    EXPECT_EQ(CCadreLibelleAvecSurcharge::spclFusionStyleJour(p, jour2, g_pclChampCL), p);
    EXPECT_EQ(p->eGetStyle(), CADRE_3D_ENFONCE);
    EXPECT_EQ(p->clGetLibelle().eGetVAlign(), VALIGN_CENTRE);
    EXPECT_EQ(p->clGetLibelle().eGetHAlign(), HALIGN_DROITE);
    // The frame's copy overrode the background with 0x00000001, then the
    // background override of the same set wrote it again.
    EXPECT_EQ(p->clGetCouleurFond().nGetValeur(), 0x00000001u);
    // The _AddRef form gives a private copy without another reference.
    EXPECT_EQ(CCadreLibelleAvecSurcharge::spclFusionStyleJour_AddRef(p, jour2, g_pclChampCL), p);
    EXPECT_EQ(p->nGetRefCount(), 1);
    EXPECT_EQ(p->nRelease(), 0);  // destroyed by its last release (ASan checks)
    CCadre::s_SetCrochetsUtilisateur(nullptr);
}

TEST(CadreLibelleAvecSurcharge, FusionDuCadreGardeLeFond) {
    CCadreLibelle cible(nullptr);
    cible.SetCouleurFond(CCouleur(0x00445566));
    cible.clGetLibelle().clGetPolice().SetSouligne(true);
    CCadreLibelleAvecSurcharge s(nullptr);
    s.SetStyle(static_cast<STYLE_CADRE>(9));
    s.SetCouleur(CCouleur(0x00808080));
    s.SetSurcharge(SURCHARGE_CADRE | SURCHARGE_NOM_POLICE | SURCHARGE_SOULIGNE, 1);
    s.clGetLibelle().clGetPolice().SetNomPolice(L"Verdana");
    CCadreLibelleAvecSurcharge::sFusionDansCadreLibelle(&cible, s);
    EXPECT_EQ(cible.eGetStyle(), 9);
    CCouleur a, b, c;
    cible.GetCouleurs(&a, &b, &c);
    EXPECT_EQ(a.nGetValeur(), 0x00808080u);
    EXPECT_EQ(c.nGetValeur(), 0x00445566u);  // the target's background stays
    EXPECT_EQ(cible.clGetLibelle().clGetCouleurFond().nGetValeur(), 0x00445566u);
    EXPECT_STREQ(cible.clGetLibelle().clGetPolice().GetNomPolice(), L"Verdana");
    EXPECT_FALSE(cible.clGetLibelle().clGetPolice().bEstSouligne());  // the overrides' own: not underlined
}

// ---- Records ----

TEST(CadreLibelle, EnregistrementEcritEtRelu) {
    CCadreLibelle f(nullptr);
    f.SetStyle(CADRE_3D_ENFONCE);
    f.SetPresenceLibelle(1);
    f.SetAlignLibelle(VALIGN_BAS, HALIGN_CENTRE);
    f.SetPosLibelle(POSLIB_INTERIEUR_COTE);
    f.SetReductionCadreInterne(tagRECT{1, 2, 3, 4});
    f.SetLargeurTexte(77);
    f.SetMargeLibelle(tagRECT{5, 6, 7, 8});
    CKVBuffer b;
    b << f;
    const std::vector<uint8_t> v = Octets(b);
    // The tail by hand: tag, presence, caption, position, reduction, text
    // width, -1, size 20, margins.
    CLibelle l(nullptr);
    l.SetAlign(VALIGN_BAS, HALIGN_CENTRE);
    CKVBuffer bl;
    bl << l;
    std::vector<uint8_t> vAttendu;
    {
        CCadre c(CADRE_3D_ENFONCE, 1);
        c.SetStyle(CADRE_3D_ENFONCE);
        CKVBuffer bc;
        bc << c;
        vAttendu = Octets(bc);
    }
    Mots(vAttendu, {605, 1});
    const std::vector<uint8_t> vl = Octets(bl);
    vAttendu.insert(vAttendu.end(), vl.begin(), vl.end());
    Mots(vAttendu, {4, 1, 2, 3, 4, 77, 0xFFFFFFFFu, 20, 5, 6, 7, 8});
    EXPECT_EQ(v, vAttendu);

    CCadreLibelle g(nullptr);
    size_t nPos = 0;
    EXPECT_EQ(nLitCL(v, g, &nPos), 0u);
    EXPECT_EQ(nPos, v.size());
    EXPECT_EQ(g.eGetStyle(), CADRE_3D_ENFONCE);
    EXPECT_EQ(g.eGetPosLibelle(), POSLIB_INTERIEUR_COTE);
    EXPECT_EQ(g.clGetLibelle().eGetHAlign(), HALIGN_CENTRE);
    tagRECT r;
    g.GetReductionCadreInterne(&r);
    EXPECT_EQ(sR(r), "1,2,3,4");
    g.GetMargeLibelle(&r);
    EXPECT_EQ(sR(r), "5,6,7,8");
    EXPECT_EQ(g.nGetLargeurTexte(), 77);
    CKVBuffer b2;
    b2 << g;
    EXPECT_EQ(Octets(b2), v);
}

TEST(CadreLibelle, EnregistrementsParTag) {
    const std::vector<uint8_t> vCadre = EnregistrementCadre(), vLib = EnregistrementLibelle();
    const auto Fait = [&](std::initializer_list<uint32_t> tete, std::initializer_list<uint32_t> queue) {
        std::vector<uint8_t> v = vCadre;
        Mots(v, tete);
        v.insert(v.end(), vLib.begin(), vLib.end());
        Mots(v, queue);
        Mots(v, {0xDEADBEEF});  // what follows the record: never read
        return v;
    };
    struct Cas {
        const char* psz;
        std::vector<uint8_t> v;
        unsigned nErreur;
        int nPos, nLargeur, nHauteurLigne;
        tagRECT rMarge;
        size_t nReste;  // bytes left unread
    } const acas[] = {
        // Untagged: the first word is the presence; no text width.
        {"601", Fait({1}, {3, 1, 2, 3, 4}), 0, 3, 9, 12, {}, 4},
        {"602", Fait({602, 1}, {1, 1, 2, 3, 4, 40}), 0, 1, 40, 12, {}, 4},
        {"603", Fait({603, 1}, {1, 1, 2, 3, 4, 40, 99}), 0, 1, 40, -1, {}, 4},
        // Tag 604: the size word, but no margins.
        {"604", Fait({604, 1}, {4, 1, 2, 3, 4, 40, 99, 4}), 0, 4, 40, -1, {}, 4},
        {"604 size 0", Fait({604, 1}, {4, 1, 2, 3, 4, 40, 99, 0}), 0, 4, 40, -1, {}, 4},
        {"605", Fait({605, 1}, {2, 1, 2, 3, 4, 40, 99, 20, 5, 6, 7, 8}), 0, 2, 40, -1, {5, 6, 7, 8}, 4},
        // A newer writer's addition is skipped by the size.
        {"701 longer", Fait({701, 1}, {2, 1, 2, 3, 4, 40, 99, 24, 5, 6, 7, 8, 0}), 0, 2, 40, -1, {5, 6, 7, 8}, 4},
        // 702 is not a tag: an older record whose presence word is 702.
        {"702", Fait({702}, {2, 1, 2, 3, 4}), 0, 2, 9, 12, {}, 4},
        {"negative position", Fait({605, 1}, {0xFFFFFFFEu, 1, 2, 3, 4, 40, 99, 20, 5, 6, 7, 8}), 0, 0, 40, -1,
         {5, 6, 7, 8}, 4},
        // A size word smaller than what was read.
        {"size too small", Fait({605, 1}, {2, 1, 2, 3, 4, 40, 99, 8, 5, 6, 7, 8}), 10011, -1, 0, 0, {}, 0},
        // A size past the end of the buffer: the reader at the end.
        {"size past the end", Fait({605, 1}, {2, 1, 2, 3, 4, 40, 99, 400, 5, 6, 7, 8}), 10011, -1, 0, 0, {}, 0},
    };
    for (const Cas& c : acas) {
        CCadreLibelle f(nullptr);
        f.SetLargeurTexte(9);
        f.SetRect(tagRECT{0, 0, 10, 10});
        f.SetPresenceLibelle(1);  // the line height becomes 12
        size_t nPos = 0;
        EXPECT_EQ(nLitCL(c.v, f, &nPos), c.nErreur) << c.psz;
        if (c.psz == std::string("size too small")) {
            EXPECT_LT(nPos, c.v.size()) << c.psz;  // moved back to the announced end
            continue;
        }
        EXPECT_EQ(c.v.size() - nPos, c.nReste) << c.psz;
        if (c.nErreur) continue;
        EXPECT_EQ(f.eGetPosLibelle(), c.nPos) << c.psz;
        EXPECT_EQ(f.nGetLargeurTexte(), c.nLargeur) << c.psz;
        EXPECT_EQ(f.nGetHauteurLigne(), c.nHauteurLigne) << c.psz;
        tagRECT r;
        f.GetMargeLibelle(&r);
        EXPECT_EQ(sR(r), sR(c.rMarge)) << c.psz;
        f.GetReductionCadreInterne(&r);
        EXPECT_EQ(sR(r), "1,2,3,4") << c.psz;
        EXPECT_EQ(f.clGetLibelle().eGetHAlign(), HALIGN_DROITE) << c.psz;
        EXPECT_TRUE(f.bGetPresenceLibelle()) << c.psz;
    }
}

// Caption frames read one after the other on one thread, equal ones repeated
// (a window's controls repeat them: a repeat is taken again from the last
// read), each over a frame that already holds other values: each gives what
// it gives read alone on a thread of its own, the fields its form does not
// carry (the corner sizes of a square frame, those of an older record)
// left as they were.
TEST(CadreLibelle, EnregistrementsRepetes) {
    const auto Enreg = [](STYLE_CADRE e, const wchar_t* pszPolice, int nLargeur) {
        CCadreLibelle f(nullptr);
        f.SetStyle(e);
        f.SetDiametreArrondiXY(5, 6);
        f.SetLargeurTexte(nLargeur);
        f.clGetLibelle().clGetPolice().SetNomPolice(pszPolice);
        CKVBuffer b;
        b << f;
        return Octets(b);
    };
    const std::vector<uint8_t> a = Enreg(CADRE_3D_ENFONCE, L"Verdana", 40);
    const std::vector<uint8_t> arrondi = Enreg(static_cast<STYLE_CADRE>(23), L"Verdana", 40);
    const std::vector<uint8_t> autre = Enreg(CADRE_3D_ENFONCE, L"Arial", 41);
    std::vector<uint8_t> ancien = EnregistrementCadre();
    Mots(ancien, {1});
    const std::vector<uint8_t> vLib = EnregistrementLibelle();
    ancien.insert(ancien.end(), vLib.begin(), vLib.end());
    Mots(ancien, {3, 1, 2, 3, 4});
    const auto Etat = [](const std::vector<uint8_t>& v, int nAvant) {
        CCadreLibelle f(nullptr);
        f.SetDiametreArrondiXY(nAvant, 8);
        f.SetLargeurTexte(nAvant);
        size_t nPos = 0;
        const unsigned nErreur = nLitCL(v, f, &nPos);
        CKVBuffer b;
        b << f;
        const std::vector<uint8_t> o = Octets(b);
        return std::to_string(nErreur) + " " + std::to_string(nPos) + " " + std::string(o.begin(), o.end()) + " " +
               std::to_string(f.nGetLargeurDiametreArrondi()) + "," + std::to_string(f.nGetHauteurDiametreArrondi()) +
               " " + std::to_string(f.nGetHauteurLigne());
    };
    int i = 0;
    const std::vector<uint8_t>& vAncien = ancien;
    for (const std::vector<uint8_t>* p : {&a, &a, &autre, &a, &arrondi, &arrondi, &a, &vAncien, &vAncien, &a, &a}) {
        std::string sSeul;
        std::thread([&] { sSeul = Etat(*p, 10 + i); }).join();
        EXPECT_EQ(Etat(*p, 10 + i), sSeul) << i;
        ++i;
    }
}

// The same for frame records and caption records read on their own (a
// button's states): each as read alone on a thread of its own.
TEST(CadreLibelle, CadresEtLibellesRepetes) {
    const auto Cadre = [](STYLE_CADRE e, int nEpaisseur) {
        CCadre c(e, nEpaisseur);
        c.SetDiametreArrondiXY(5, 6);
        CKVBuffer b;
        b << c;
        return Octets(b);
    };
    const auto Libelle = [](const wchar_t* pszPolice, EHAlign e) {
        CLibelle l(nullptr);
        l.SetAlign(VALIGN_BAS, e);
        l.clGetPolice().SetNomPolice(pszPolice);
        CKVBuffer b;
        b << l;
        return Octets(b);
    };
    const std::vector<uint8_t> c1 = Cadre(CADRE_3D_ENFONCE, 1), c2 = Cadre(static_cast<STYLE_CADRE>(23), 2),
                               c3 = Cadre(CADRE_LIGNE, 1);
    std::vector<uint8_t> cAncien;
    Mots(cAncien, {3, 0x112233, 0x445566, 0x778899, 1});  // untagged: style, colours, thickness
    const std::vector<uint8_t> l1 = Libelle(L"Verdana", HALIGN_CENTRE), l2 = Libelle(L"Arial", HALIGN_DROITE);
    std::vector<uint8_t> lAncien;
    Mots(lAncien, {0x00FFFFFF, 0, 1, 2});  // untagged: background, reserved, alignments, then a font
    {
        CPolice p;
        CKVBuffer b;
        b << p;
        const std::vector<uint8_t> v = Octets(b);
        lAncien.insert(lAncien.end(), v.begin(), v.end());
    }
    const auto EtatCadre = [](const std::vector<uint8_t>& v, int nAvant) {
        CCadre c(CADRE_AUCUN, 0);
        c.SetDiametreArrondiXY(nAvant, 8);
        CKVBuffer b;
        b.SetAll(v.data(), v.size());
        std::string s;
        try {
            b >> c;
        } catch (const CXError& e) {
            s = std::to_string(e.nGetUserErrorCode());
        }
        CKVBuffer o;
        o << c;
        const std::vector<uint8_t> w = Octets(o);
        return s + " " + std::to_string(b.nGetOffset()) + " " + std::string(w.begin(), w.end()) + " " +
               std::to_string(c.nGetLargeurDiametreArrondi()) + "," + std::to_string(c.nGetHauteurDiametreArrondi());
    };
    const auto EtatLibelle = [](const std::vector<uint8_t>& v, int nAvant) {
        CLibelle l(nullptr);
        l.SetMultiligne(nAvant % 2 != 0);
        CKVBuffer b;
        b.SetAll(v.data(), v.size());
        int nDemi = 7;
        std::string s;
        try {
            l.DeserialiseLibelle(b, MIGRE_AUCUNE, &nDemi);
        } catch (const CXError& e) {
            s = std::to_string(e.nGetUserErrorCode());
        }
        CKVBuffer o;
        o << l;
        const std::vector<uint8_t> w = Octets(o);
        return s + " " + std::to_string(b.nGetOffset()) + " " + std::string(w.begin(), w.end()) + " " +
               std::to_string(nDemi) + " " + std::to_string(l.bGetMultiligne());
    };
    int i = 0;
    const std::vector<uint8_t>& vCadreAncien = cAncien;
    for (const std::vector<uint8_t>* p : {&c1, &c1, &c2, &c2, &c1, &c3, &vCadreAncien, &vCadreAncien, &c1}) {
        std::string sSeul;
        std::thread([&] { sSeul = EtatCadre(*p, 10 + i); }).join();
        EXPECT_EQ(EtatCadre(*p, 10 + i), sSeul) << "frame " << i;
        ++i;
    }
    i = 0;
    const std::vector<uint8_t>& vLibelleAncien = lAncien;
    for (const std::vector<uint8_t>* p : {&l1, &l1, &l2, &l1, &vLibelleAncien, &vLibelleAncien, &l1}) {
        std::string sSeul;
        std::thread([&] { sSeul = EtatLibelle(*p, i); }).join();
        EXPECT_EQ(EtatLibelle(*p, i), sSeul) << "caption " << i;
        ++i;
    }
}

TEST(CadreLibelle, EnregistrementCourtOuHorsBornes) {
    CCadreLibelleAvecSurcharge s(nullptr);
    s.SetStyle(static_cast<STYLE_CADRE>(23));
    s.SetFondDegrade(1);
    s.SetMargeLibelle(tagRECT{1, 1, 1, 1});
    s.SetSurcharge(SURCHARGE_BARRE, 1);
    CKVBuffer b;
    b << s;
    const std::vector<uint8_t> v = Octets(b);
    ASSERT_GT(v.size(), 8u);
    EXPECT_EQ(v[0] | v[1] << 8, 13204);
    // Every cut of the record: 10011, the reader at the buffer's end.
    for (size_t n = 0; n < v.size(); ++n) {
        CKVBuffer bc;
        bc.SetAll(v.data(), n);
        CCadreLibelleAvecSurcharge r(nullptr);
        unsigned nErreur = 0;
        try {
            r.DeserialiseCadreLibelleAvecSurcharge(bc, static_cast<EFlagMigre20>(1));
        } catch (const CXError& e) {
            nErreur = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nErreur, 10011u) << n;
        EXPECT_EQ(bc.nGetOffset(), n) << n;
    }
    // The frame's version out of range passes its error.
    struct Cas {
        uint32_t nTag;
        unsigned nErreur;
    } const acas[] = {{599, 10014}, {702, 10084}};
    for (const Cas& c : acas) {
        std::vector<uint8_t> w = v;
        for (int i = 0; i < 4; ++i) w[8 + i] = uint8_t(c.nTag >> (8 * i));  // after the tag and the size
        CKVBuffer bc;
        bc.SetAll(w.data(), w.size());
        CCadreLibelleAvecSurcharge r(nullptr);
        unsigned nErreur = 0;
        try {
            r.DeserialiseCadreLibelleAvecSurcharge(bc, static_cast<EFlagMigre20>(1));
        } catch (const CXError& e) {
            nErreur = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nErreur, c.nErreur) << c.nTag;
    }

    // Through a simple buffer and back.
    CSimpleBuffer sb;
    ASSERT_TRUE(s.bToBuffer(&sb));
    CCadreLibelleAvecSurcharge t(nullptr);
    ASSERT_TRUE(t.bFromBuffer(&sb));
    EXPECT_EQ(t.nGetSurcharge(), uint32_t(SURCHARGE_BARRE | SURCHARGE_FOND_DERIVE));
    EXPECT_EQ(t.eGetStyle(), 23);
    EXPECT_TRUE(t.bGetFondDegrade());
    CKVBuffer b2;
    b2 << t;
    EXPECT_EQ(Octets(b2), v);
}

// ---- Aggregates ----

TEST(CadreLibelle, AgregatsParSlots) {
    CCadreLibelle f(nullptr);  // a member of its owner: on the stack here
    auto* pi = static_cast<ICadreLibelle*>(f.pIQueryInterface());
    ASSERT_NE(pi, nullptr);
    auto** t = *reinterpret_cast<void***>(pi);
    EXPECT_EQ(reinterpret_cast<CCadre* (*)(ICadreLibelle*)>(t[3])(pi), &f);
    reinterpret_cast<void (*)(ICadreLibelle*, STYLE_CADRE)>(t[4])(pi, CADRE_LIGNE_MILIEU);
    EXPECT_EQ(f.eGetStyle(), CADRE_LIGNE_MILIEU);
    reinterpret_cast<void (*)(ICadreLibelle*, int)>(t[39])(pi, 0);
    EXPECT_EQ(reinterpret_cast<int (*)(ICadreLibelle*)>(t[40])(pi), 0);
    reinterpret_cast<void (*)(ICadreLibelle*, int)>(t[39])(pi, 1);
    reinterpret_cast<void (*)(ICadreLibelle*, CCouleur)>(t[41])(pi, CCouleur(0x123456));
    EXPECT_EQ(reinterpret_cast<CCouleur (*)(ICadreLibelle*)>(t[42])(pi).nGetValeur(), 0x123456u);
    reinterpret_cast<void (*)(ICadreLibelle*, CCouleur)>(t[43])(pi, CCouleur(0x654321));
    EXPECT_EQ(f.clGetLibelle().clGetCouleurFond().nGetValeur(), 0x654321u);
    reinterpret_cast<void (*)(ICadreLibelle*, EVAlign, EHAlign)>(t[45])(pi, VALIGN_BAS, HALIGN_DROITE);
    EXPECT_EQ(reinterpret_cast<EVAlign (*)(ICadreLibelle*)>(t[46])(pi), VALIGN_BAS);
    EXPECT_EQ(reinterpret_cast<EHAlign (*)(ICadreLibelle*)>(t[47])(pi), HALIGN_DROITE);
    reinterpret_cast<void (*)(ICadreLibelle*, EPOSLIBELLE)>(t[48])(pi, POSLIB_EXTERIEUR_COTE);
    EXPECT_EQ(reinterpret_cast<EPOSLIBELLE (*)(ICadreLibelle*)>(t[49])(pi), POSLIB_EXTERIEUR_COTE);
    reinterpret_cast<void (*)(ICadreLibelle*, int)>(t[53])(pi, 33);
    EXPECT_EQ(reinterpret_cast<int (*)(ICadreLibelle*)>(t[54])(pi), 33);
    reinterpret_cast<void (*)(ICadreLibelle*, bool)>(t[55])(pi, true);
    EXPECT_TRUE(reinterpret_cast<bool (*)(ICadreLibelle*)>(t[56])(pi));
    reinterpret_cast<void (*)(ICadreLibelle*, const tagRECT&)>(t[58])(pi, tagRECT{1, 2, 3, 4});
    tagRECT r;
    reinterpret_cast<void (*)(ICadreLibelle*, tagRECT*)>(t[57])(pi, &r);
    EXPECT_EQ(sR(r), "1,2,3,4");
    reinterpret_cast<void (*)(ICadreLibelle*, bool)>(t[59])(pi, false);
    EXPECT_FALSE(reinterpret_cast<bool (*)(ICadreLibelle*)>(t[60])(pi));
    ILibelle* piLib = reinterpret_cast<ILibelle* (*)(ICadreLibelle*)>(t[61])(pi);
    ASSERT_NE(piLib, nullptr);
    EXPECT_EQ(piLib->pclGetObjet(), &f.clGetLibelle());
    tagRECT rExt{0, 0, 300, 30};
    reinterpret_cast<void (*)(ICadreLibelle*, tagRECT*)>(t[62])(pi, &rExt);
    EXPECT_EQ(sR(f.stGetRect()), "0,0,300,30");
    reinterpret_cast<void (*)(ICadreLibelle*, tagRECT*)>(t[63])(pi, &r);
    EXPECT_EQ(sR(r), "0,0,300,30");  // style 25: the zone is the outer rectangle
    reinterpret_cast<void (*)(ICadreLibelle*, const tagRECT&)>(t[66])(pi, tagRECT{4, 3, 2, 1});
    reinterpret_cast<void (*)(ICadreLibelle*, tagRECT*)>(t[65])(pi, &r);
    EXPECT_EQ(sR(r), "4,3,2,1");
    reinterpret_cast<void (*)(ICadreLibelle*)>(t[72])(pi);  // reserved: nothing
    // Releasing the aggregate gives back the query's reference; more
    // releases never destroy a member.
    EXPECT_EQ(reinterpret_cast<int (*)(ICadreLibelle*)>(t[2])(pi), 1);
    EXPECT_EQ(pi->Release(), 0);
    EXPECT_EQ(f.nGetRefCount(), 1);

    CCadreLibelleAvecSurcharge s(nullptr);
    auto* ps = static_cast<ICadreLibelleAvecSurcharge*>(s.pIQueryInterface());
    auto** u = *reinterpret_cast<void***>(ps);
    reinterpret_cast<void (*)(ICadreLibelleAvecSurcharge*, EPOSLIBELLE)>(u[48])(ps, POSLIB_A_CHEVAL);
    EXPECT_EQ(s.eGetPosLibelle(), POSLIB_A_CHEVAL);
    reinterpret_cast<void (*)(ICadreLibelleAvecSurcharge*, uint32_t, int)>(u[73])(ps, 0x10000 | SURCHARGE_GRAS, 1);
    EXPECT_EQ(s.nGetSurcharge(), uint32_t(SURCHARGE_GRAS));
    EXPECT_TRUE(reinterpret_cast<bool (*)(ICadreLibelleAvecSurcharge*, uint32_t)>(u[74])(ps, SURCHARGE_GRAS));
    CSimpleBuffer sb;
    EXPECT_TRUE(reinterpret_cast<bool (*)(ICadreLibelleAvecSurcharge*, CSimpleBuffer*)>(u[75])(ps, &sb));
    reinterpret_cast<void (*)(ICadreLibelleAvecSurcharge*)>(u[77])(ps);
    EXPECT_EQ(s.nGetSurcharge(), 0u);
    EXPECT_TRUE(reinterpret_cast<bool (*)(ICadreLibelleAvecSurcharge*, const CSimpleBuffer*)>(u[76])(ps, &sb));
    EXPECT_EQ(s.nGetSurcharge(), uint32_t(SURCHARGE_GRAS));
    EXPECT_EQ(ps->Release(), 1);
    EXPECT_EQ(s.nRelease(), 0);
}

// ---- Drawing on the recording back end ----

using CApiPeintreCL = kvessai::CApiPeintre;

class CadreLibelleDessin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_api.pfnSetRendu && m_api.pfnJournal) << dlerror();
        m_piAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        m_api.pfnSetRendu(1);  // recording
    }
    void TearDown() override {
        CInfoDessin::s_DetruitPeintreTemp();
        m_api.pfnSetRendu(-1);
        CInformationDLL::ms_piLibShop = m_piAvant;
    }
    // The journal of the drawing, one call a line, without the measures.
    std::string sDessine(CCadreLibelle& f, const wchar_t* psz, int bGrise = 0) {
        CInfoDessin clInfo(&m_image);
        IPeintre* pi = clInfo.piGetPeintreNoRef(nullptr);
        if (!pi) return "no painter";
        f.Draw(clInfo, psz, bGrise);
        std::string s, sLigne;
        for (const char* p = m_api.pfnJournal(pi); *p; ++p) {
            if (*p != '\n') {
                sLigne += *p;
                continue;
            }
            if (sLigne.rfind("Mesure", 0) != 0 && sLigne.rfind("piCree", 0) != 0) s += sLigne + "\n";
            sLigne.clear();
        }
        return s;
    }

    static inline CApiPeintreCL m_api;
    ILibShop* m_piAvant = nullptr;
    QImage m_image{300, 200, QImage::Format_ARGB32_Premultiplied};
};

// Lines of the journal that start with the operation's name.
std::vector<std::string> Lignes(const std::string& s, const std::string& sOp) {
    std::vector<std::string> v;
    size_t n = 0;
    while (n < s.size()) {
        const size_t nFin = s.find('\n', n);
        const std::string l = s.substr(n, nFin - n);
        if (l.rfind(sOp, 0) == 0) v.push_back(l);
        n = nFin + 1;
    }
    return v;
}

TEST_F(CadreLibelleDessin, Position0RemplitLaBandeDuLibelle) {
    CCadreLibelle f(nullptr);
    f.SetStyle(CADRE_LIGNE);
    f.SetCouleurFond(CCouleur(0x00203040));
    f.SetRect(tagRECT{10, 10, 210, 110});
    const std::string s = sDessine(f, L"Titre");
    // The caption's band (10, 10)-(210, 22), then the frame's background in
    // its own inner rectangle (11, 23)-(209, 109), its outline, then the
    // text at the band's top left.
    const auto vFond = Lignes(s, "RemplitRectangle");
    ASSERT_GE(vFond.size(), 2u) << s;
    EXPECT_NE(vFond[0].find(" 10,10,200,12"), std::string::npos) << s;
    EXPECT_NE(vFond[1].find(" 11,23,198,86"), std::string::npos) << s;
    const auto vTexte = Lignes(s, "DessineTexte");
    ASSERT_EQ(vTexte.size(), 1u) << s;
    EXPECT_NE(vTexte[0].find("\"Titre\""), std::string::npos) << s;
    EXPECT_NE(vTexte[0].find(" 10,10,"), std::string::npos) << s;
    EXPECT_LT(s.find("DessineContourRectangle"), s.find("DessineTexte")) << s;
    // An empty text draws only the frame.
    EXPECT_TRUE(Lignes(sDessine(f, L""), "DessineTexte").empty());
}

TEST_F(CadreLibelleDessin, Position2LaLigneSArreteAvantLeTexte) {
    CCadreLibelle f(nullptr);
    f.SetStyle(CADRE_LIGNE);
    f.SetPosLibelle(POSLIB_A_CHEVAL);
    f.SetRect(tagRECT{0, 0, 200, 100});
    const std::string s = sDessine(f, L"Titre");
    // The zone starts at 1 + 5 = 6. The text "Titre" in the recorder's
    // model: 5 x 0.6 x 11 = 33 pixels, so its rectangle is 6..39, widened by
    // 2 on each side: 4..41, taken out of the clipping while the frame draws.
    const auto vClip = Lignes(s, "ClipRectangle");
    ASSERT_EQ(vClip.size(), 1u) << s;
    EXPECT_EQ(vClip[0], "ClipRectangle 4,0,37,11 1") << s;
    const size_t nSauve = s.find("SauveEtat"), nCadre = s.find("DessineContourRectangle"),
                 nRestaure = s.find("RestaureEtat"), nTexte = s.find("DessineTexte");
    EXPECT_LT(nSauve, nCadre) << s;
    EXPECT_LT(nCadre, nRestaure) << s;
    EXPECT_LT(nRestaure, nTexte) << s;
    // The frame's line at half the text height (6).
    EXPECT_NE(s.find(" 0,6,199,93"), std::string::npos) << s;
    // Without caption, no clipping.
    f.SetPresenceLibelle(0);
    EXPECT_TRUE(Lignes(sDessine(f, L"Titre"), "ClipRectangle").empty());
}

TEST_F(CadreLibelleDessin, Style25LaLigneCommenceApresLeTexte) {
    CCadreLibelle f(nullptr);
    f.SetStyle(CADRE_LIGNE_MILIEU);
    f.SetLargeurTexte(10);
    f.SetRect(tagRECT{0, 0, 200, 40});
    const std::string s = sDessine(f, L"Titre");
    // Text width 10 + measured 33 + 4: the line from x 47, at the middle of
    // the 12-pixel text band.
    EXPECT_EQ(f.nGetLargeurTexteMesuree(), 33);
    const auto v = Lignes(s, "DessineLigne");
    ASSERT_EQ(v.size(), 1u) << s;
    EXPECT_NE(v[0].find(" 47,6 200,6"), std::string::npos) << s;
    EXPECT_EQ(Lignes(s, "DessineTexte").size(), 1u) << s;
}

TEST_F(CadreLibelleDessin, EtatsEtChaineGraphique) {
    CCadreLibelle f(nullptr);
    f.SetStyle(static_cast<STYLE_CADRE>(17));
    f.SetRect(tagRECT{0, 0, 100, 40});
    f.clGetLibelle().SetCouleurFond(CCouleur(0x00FFFFFF));
    // State 2 draws greyed (embossed: twice), and the style comes back.
    CInfoDessin clInfo(&m_image);
    f.DessinCadreEtLibSelonEtat(clInfo, L"Ok", 2);
    EXPECT_EQ(f.eGetStyle(), 17);
    // Over a background that is not one colour (style 17) the caption's own goes transparent.
    EXPECT_EQ(f.clGetLibelle().clGetCouleurFond().nGetValeur(), 0xFF000000u);
    IPeintre* pi = clInfo.piGetPeintreNoRef(nullptr);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(Lignes(m_api.pfnJournal(pi), "DessineTexte").size(), 2u) << m_api.pfnJournal(pi);
    // Clip exclusion: the frame's inner rectangle is taken out of the clipping.
    CCadreLibelle g(nullptr);
    g.SetExclusionClipping(true);
    g.SetRect(tagRECT{0, 0, 100, 40});
    const std::string s = sDessine(g, L"Ok");
    EXPECT_NE(s.find("ClipRectangle 0,12,100,28 1"), std::string::npos) << s;
}

}  // namespace test_cadre_libelle
