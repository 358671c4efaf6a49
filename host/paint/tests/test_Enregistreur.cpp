// The recording back end: IPeintre's slots called by raw index, golden logs
// of short drawings, its text-size model, and device contexts.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/DescGlyphe.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Matrice.h"
#include "base/gdi/Path.h"
#include "base/gdi/StyleImage.h"
#include "base/gdi/Stylo.h"
#include "host/paint/PaintApi.h"
#include "host/paint/tests/PaintTestOutils.h"

namespace {

using kvpnttest::AppelSlot;

// A recorder writing into a journal of the test.
struct CEnregistreurTest {
    // Each recorded operation adds one string, so tests can check both the order and the number of
    // calls.
    std::vector<std::string> asJournal;
    kvpnt::STContextePNT stContexte;
    // Stays null if the creation is refused, which the destructor allows for.
    IPeintre* pi = nullptr;
    // The journal has to be attached before the painter is asked for: a context without one gets
    // no painter, as ContexteDePeripherique checks.
    CEnregistreurTest() {
        stContexte.pJournal = &asJournal;
        pi = KVPNT_piGetMainPnt()->piCreePeintrePeripherique(&stContexte, 0);
    }
    // The body of a destructor runs before the members are destroyed, so the recorder is released
    // while its journal and context still exist.
    ~CEnregistreurTest() {
        if (pi) pi->Release();
    }
};

// nSlot serves the failure messages; the index really called is the one written inside pfn, so
// both must be changed together. pfn is a plain function pointer, which works because the lambdas
// capture nothing.
struct CasSlot {
    int nSlot;
    const char* pszOperation;
    void (*pfn)(IPeintre*);
};

// These arguments stand at namespace scope so that the lambdas of the table can use them without
// capturing. Their contents matter little there, as just the operation's name is compared.
const CStylo g_stylo;
const CBrosse g_brosse;
const CRectangle2D g_r(0, 0, 4, 4);
const CPoint2D g_pt(1, 2);
// Three points to match the three colours of g_acr, as the triangle gradient takes one colour per
// corner.
const CPoint2D g_apt[3] = {{0, 0}, {4, 0}, {0, 4}};
const uint32_t g_acr[3] = {0, 0, 0};
const CFormatTexte g_format;
const CMatrice g_m = CMatrice::clGetMatriceIdentite(3);
const CPath g_path;
const CBrosseGenerique g_brosseG;
const CBrosseDegrade g_degrade(0, 0xFFFFFF);
const CStyleImage g_style;
const CDescGlyphe g_glyphes;
// Not const, unlike its neighbours, because the text measuring slots write their result into it.
CSize2D g_taille;

// Slots 0, 1, 22, 23 and 47 are checked apart: they answer objects.
const std::vector<CasSlot>& CasPeintre() {
    // A call by index has no declaration to convert its arguments, so objects that the methods
    // take by reference are passed by address, and the casts give null pointers and numbers the
    // type the slot expects. A new slot in IPeintre needs a row here with its exact argument
    // types.
    static const std::vector<CasSlot> cas = {
        {2, "SetSurfaceActive", [](IPeintre* p) { AppelSlot<int>(p, 2, static_cast<ISurfacePNT*>(nullptr)); }},
        {3, "DessineLigne", [](IPeintre* p) { AppelSlot<int>(p, 3, &g_stylo, &g_pt, &g_pt); }},
        {4, "DessineContourRectangle", [](IPeintre* p) { AppelSlot<int>(p, 4, &g_stylo, &g_r); }},
        {5, "RemplitRectangle", [](IPeintre* p) { AppelSlot<int>(p, 5, &g_brosse, &g_stylo, &g_r); }},
        {6, "RemplitRectangleDegrade", [](IPeintre* p) { AppelSlot<int>(p, 6, &g_degrade, &g_r); }},
        {7, "DessineContourPolygone", [](IPeintre* p) { AppelSlot<int>(p, 7, &g_stylo, g_apt, 3); }},
        {8, "RemplitPolygone", [](IPeintre* p) { AppelSlot<int>(p, 8, &g_brosse, &g_stylo, g_apt, 3); }},
        {9, "RemplitTriangleDegrade", [](IPeintre* p) { AppelSlot<int>(p, 9, g_apt, g_acr, uint8_t(255)); }},
        {10, "DessineContourEllipse", [](IPeintre* p) { AppelSlot<int>(p, 10, &g_stylo, &g_r); }},
        {11, "RemplitEllipse", [](IPeintre* p) { AppelSlot<int>(p, 11, &g_brosse, &g_stylo, &g_r); }},
        {12, "DessineArc", [](IPeintre* p) { AppelSlot<int>(p, 12, &g_stylo, &g_r, &g_pt, &g_pt); }},
        {13, "RemplitPortion", [](IPeintre* p) { AppelSlot<int>(p, 13, &g_brosse, &g_stylo, &g_r, &g_pt, &g_pt); }},
        {14, "DessineTexte", [](IPeintre* p) { AppelSlot<int>(p, 14, static_cast<IPolice*>(nullptr), &g_format, L"a", &g_r); }},
        {15, "DessineTexteAuPoint",
         [](IPeintre* p) { AppelSlot<int>(p, 15, static_cast<IPolice*>(nullptr), &g_format, L"a", &g_pt); }},
        {16, "ClipRectangle", [](IPeintre* p) { AppelSlot<int>(p, 16, &g_r, 0); }},
        {17, "ClipPolygone", [](IPeintre* p) { AppelSlot<int>(p, 17, g_apt, 3, 0); }},
        {18, "ClipEllipse", [](IPeintre* p) { AppelSlot<int>(p, 18, &g_r, 0); }},
        {19, "SauveEtat", [](IPeintre* p) { AppelSlot<int>(p, 19); }},
        {20, "RestaureEtat", [](IPeintre* p) { AppelSlot<int>(p, 20); }},
        {21, "MesureTexte", [](IPeintre* p) { AppelSlot<int>(p, 21, static_cast<IPolice*>(nullptr), L"a", &g_taille); }},
        {24, "DessinePixel", [](IPeintre* p) { AppelSlot<int>(p, 24, &g_stylo, &g_pt); }},
        {25, "RemplitCorde", [](IPeintre* p) { AppelSlot<int>(p, 25, &g_brosse, &g_stylo, &g_r, &g_pt, &g_pt); }},
        {26, "DessineContourRectangleArrondi", [](IPeintre* p) { AppelSlot<int>(p, 26, &g_stylo, &g_r, 2); }},
        {27, "RemplitRectangleArrondi", [](IPeintre* p) { AppelSlot<int>(p, 27, &g_brosse, &g_stylo, &g_r, 2); }},
        {28, "DessineImage", [](IPeintre* p) { AppelSlot<int>(p, 28, static_cast<IImagePNT*>(nullptr), &g_style, &g_r); }},
        {29, "DessineImagePartie",
         [](IPeintre* p) { AppelSlot<int>(p, 29, static_cast<IImagePNT*>(nullptr), &g_style, &g_r, &g_r); }},
        {30, "DessineImagePartieVisible",
         [](IPeintre* p) { AppelSlot<int>(p, 30, static_cast<IImagePNT*>(nullptr), &g_style, &g_r, &g_r, &g_r); }},
        {31, "SelectionneBrosse", [](IPeintre* p) { AppelSlot<int>(p, 31, &g_brosse); }},
        {32, "SelectionneStylo", [](IPeintre* p) { AppelSlot<int>(p, 32, &g_stylo); }},
        {33, "DessineContourPath", [](IPeintre* p) { AppelSlot<int>(p, 33, &g_stylo, &g_path); }},
        {34, "RemplitPath", [](IPeintre* p) { AppelSlot<int>(p, 34, &g_brosseG, &g_path); }},
        {35, "SetTransformation", [](IPeintre* p) { AppelSlot<int>(p, 35, &g_m); }},
        {36, "MesureTexteFormate",
         [](IPeintre* p) { AppelSlot<int>(p, 36, static_cast<IPolice*>(nullptr), &g_format, &g_r, L"a", &g_taille, 0); }},
        {37, "DessinePolyligne", [](IPeintre* p) { AppelSlot<int>(p, 37, &g_stylo, g_apt, 3); }},
        {38, "crResoutCouleur", [](IPeintre* p) { AppelSlot<uint32_t>(p, 38, uint32_t(0xFF)); }},
        {39, "nGetOpacitePixel", [](IPeintre* p) { AppelSlot<int>(p, 39, &g_pt); }},
        {40, "SelectionnePolice", [](IPeintre* p) { AppelSlot<int>(p, 40, static_cast<IPolice*>(nullptr)); }},
        {41, "ClipPath", [](IPeintre* p) { AppelSlot<int>(p, 41, &g_path, 0); }},
        {42, "DessineGlyphes",
         [](IPeintre* p) { AppelSlot<int>(p, 42, static_cast<IPolice*>(nullptr), &g_glyphes, &kvpnttest::g_ptF, 0); }},
        {43, "CopieSurface",
         [](IPeintre* p) { AppelSlot<int>(p, 43, static_cast<ISurfacePNT*>(nullptr), &g_r, &g_r, nullptr, 0, 255); }},
        {44, "OuvreDessin", [](IPeintre* p) { AppelSlot<int>(p, 44); }},
        {45, "FermeDessin", [](IPeintre* p) { AppelSlot<int>(p, 45); }},
        {46, "RemplitSecteurDegrade",
         [](IPeintre* p) { AppelSlot<int>(p, 46, &g_brosseG, &g_stylo, &kvpnttest::g_ptF, 2.0, 0.0, 1.0); }},
        {48, "bPoliceExiste", [](IPeintre* p) { AppelSlot<bool>(p, 48, L"DejaVu Sans"); }},
        {49, "MultiplieTransformation", [](IPeintre* p) { AppelSlot<int>(p, 49, &g_m); }},
        {50, "CalculePathTexte",
         [](IPeintre* p) {
             // The path and both sizes are outputs of the call and are dropped afterwards, since
             // the test looks at the journal and not at the result.
             CPath path;
             double w, h;
             AppelSlot<int>(p, 50, static_cast<IPolice*>(nullptr), L"a", &path, &w, &h);
         }},
        {51, "RemplitPathTexte", [](IPeintre* p) { AppelSlot<int>(p, 51, &g_path, &kvpnttest::g_ptF, &g_brosseG); }},
        {52, "DebuteDessinHorsEcran", [](IPeintre* p) { AppelSlot<int>(p, 52); }},
        {53, "TermineDessinHorsEcran", [](IPeintre* p) { AppelSlot<int>(p, 53); }},
    };
    return cas;
}

TEST(PeintreEnregistreur, ChaqueSlotEstSonOperation) {
    for (const CasSlot& c : CasPeintre()) {
        // A new recorder per slot means that the journal holds the entry of this one call and
        // nothing left by the previous case.
        CEnregistreurTest t;
        ASSERT_NE(t.pi, nullptr);
        c.pfn(t.pi);
        // Exactly one entry is required: an operation that logged nothing, or that logged a second
        // one through another slot, fails here. It also has to stop the test, as the next line
        // reads entry 0.
        ASSERT_EQ(t.asJournal.size(), 1u) << "slot " << c.nSlot;
        const std::string& s = t.asJournal[0];
        // The name ends at the first space. An entry without arguments has none, so find gives
        // npos and substr keeps the whole string. A refused call still passes: FermeDessin without
        // an OuvreDessin logs "FermeDessin -> erreur", whose first word is the name.
        EXPECT_EQ(s.substr(0, s.find(' ')), c.pszOperation) << "slot " << c.nSlot << ": " << s;
    }
    // The slots that answer objects.
    CEnregistreurTest t;
    // Slots 0 and 1 take and drop a reference and answer the new count: from 1 at creation to 2,
    // then back to 1, which leaves the recorder alive for the calls below.
    EXPECT_EQ(AppelSlot<uint32_t>(t.pi, 0), 2u);
    EXPECT_EQ(AppelSlot<uint32_t>(t.pi, 1), 1u);
    auto* piSurface = AppelSlot<ISurfacePNT*>(t.pi, 22);
    ASSERT_NE(piSurface, nullptr);
    // The native object behind a recorder's surface is the journal itself, which shows that the
    // context's pointer is used directly and not a copy of the strings.
    EXPECT_EQ(piSurface->piGetNatif(), &t.asJournal);
    piSurface->Release();
    auto* piPolice = AppelSlot<IPolice*>(t.pi, 23);
    ASSERT_NE(piPolice, nullptr);
    piPolice->Release();
    AppelSlot<IImagePNT*>(t.pi, 47);  // no size: no image
    // Two entries for five calls: the reference counting and the surface getter leave no trace,
    // while asking for the picture is logged even though this recorder has no size to give one.
    EXPECT_EQ(t.asJournal, (std::vector<std::string>{"piCreeIPolice", "piGetImageSurface"}));
}

TEST(PeintreEnregistreur, JournalDUnDessin) {
    CEnregistreurTest t;
    IPeintre* p = t.pi;
    // Colours go in with red in the low byte and are logged as red, green, blue, opacity, so
    // 0x0000FF appears as #ff0000ff.
    CStylo stylo(STYLO_PLEIN, 2, CCouleur(0x0000FF));  // red, 0x00BBGGRR
    // A rendering value of 1 shows in the log as ",aa" after the pen's colour.
    stylo.nRendu = 1;
    // The opacity 128 becomes the last two digits of the logged colour: #00ff0080.
    CBrosse brosse(CCouleur(0x00FF00), 128);
    CFormatTexte format(ALIGNH_CENTRE, ALIGNV_CENTRE);
    format.clCouleur = CCouleur(0xFF0000);
    // Created before OuvreDessin, so its entry is the first of the journal.
    IPolice* piPolice = p->piCreeIPolice();
    tagLOGFONTW lf = {};
    // The sign of the height is dropped in the log, which shows the font as "OCR-B",10,700,0.
    lf.lfHeight = -10;
    lf.lfWeight = 700;
    std::wcscpy(lf.lfFaceName, L"OCR-B");
    piPolice->SetLogFontIPolice(&lf);
    CMatrice m;
    // The log writes the matrix row by row with the shift last in each row: 1,0,5 then 0,1,6.
    m.clTranslation(5, 6);
    CBrosseGenerique bg;
    bg.InitBrosseGradientLineaire(CBrosseGenerique::COORD_ABSOLUES, CPointF(0, 0), CPointF(10, 0));
    bg.AjouteControle(0, CCouleur(0), 255);
    // A control point has its own opacity, here 0, so white is logged as #ffffff00.
    bg.AjouteControle(1, CCouleur(0xFFFFFF), 0);
    CPath path;
    path.AjouteLigne(CPointF(0, 0), CPointF(1.5, 2));
    path.FermePath();
    CSize2D taille;

    EXPECT_EQ(p->OuvreDessin(), PNT_OK);
    // Four plain numbers are the edges left, top, right and bottom, while the log gives position
    // and size: 1,2,11,22 is written 1,2,10,20. The null pen is logged as "P:-".
    p->RemplitRectangle(&brosse, nullptr, CRectangle2D(1, 2, 11, 22));
    p->DessineLigne(&stylo, CPoint2D(0, 0), CPoint2D(5, 5));
    p->SauveEtat();
    p->SetTransformation(&m);
    p->ClipRectangle(CRectangle2D(0, 0, 10, 10), CLIP_EXCLUT);
    // Quotes and the line break are escaped so that a text stays within one line of the log, and
    // the accented letter is written in UTF-8 as the two bytes C3 A9.
    p->DessineTexte(piPolice, &format, L"Un \"deux\"\n\u00e9", CRectangle2D(0, 0, 50, 20));
    p->RestaureEtat();
    // The measured size is part of the entry, after the equals sign: 5 characters x 0.6 x 10 gives
    // 30 wide and 10 high.
    p->MesureTexte(piPolice, L"ABCDE", &taille);
    p->RemplitPath(&bg, &path);
    EXPECT_EQ(p->RemplitTriangleDegrade(g_apt, g_acr, 200), PNT_OK);
    // Without colours the triangle is refused, yet the call is still logged, with an empty colour
    // list and "-> erreur" at the end.
    EXPECT_EQ(p->RemplitTriangleDegrade(g_apt, nullptr, 200), PNT_ERREUR);
    EXPECT_EQ(p->FermeDessin(), PNT_OK);
    // The drawing is already closed, so a second FermeDessin is an error; opening and closing have
    // to be paired.
    EXPECT_EQ(p->FermeDessin(), PNT_ERREUR);
    piPolice->Release();

    const std::vector<std::string> attendu = {
        "piCreeIPolice",
        "OuvreDessin",
        "RemplitRectangle B:0,#00ff0080 P:- 1,2,10,20",
        "DessineLigne P:0,2,#ff0000ff,aa 0,0 5,5",
        "SauveEtat",
        "SetTransformation M:1,0,5,0,1,6",
        "ClipRectangle 0,0,10,10 1",
        "DessineTexte F:\"OCR-B\",10,700,0 T:1,1,1,0,#0000ffff \"Un \\\"deux\\\"\\n\xc3\xa9\" 0,0,50,20",
        "RestaureEtat",
        "MesureTexte F:\"OCR-B\",10,700,0 \"ABCDE\" = 30,10",
        "RemplitPath G:l,0,0,10,0;0=#000000ff;1=#ffffff00,aa C:2[2 1](0 0 1.5 2)",
        "RemplitTriangleDegrade [0,0 4,0 0,4] [#000000ff #000000ff #000000ff] 200",
        "RemplitTriangleDegrade [0,0 4,0 0,4] [] 200 -> erreur",
        "FermeDessin",
        "FermeDessin -> erreur",
    };
    // The whole journal is compared, so an extra, missing or moved entry fails as much as a wrong
    // argument does. Changing the text format of the log means updating these strings.
    EXPECT_EQ(t.asJournal, attendu);
}

// The model: 0.6 x the pixel height per character (rounded), one height per line.
TEST(PeintreEnregistreur, ModeleDeTailleDesTextes) {
    struct Cas {
        int nHauteur;
        double dEchelle;
        const wchar_t* psz;
        CSize2D attendu;
        int nLigne;
    } cas[] = {
        {-10, 1.0, L"ABC", {18, 10}, 10},
        {-11, 1.0, L"ABC", {20, 11}, 11},         // 19.8
        {12, 1.0, L"", {0, 12}, 12},              // a positive height counts the same
        {0, 1.0, L"ab", {14, 12}, 12},            // no height: 12 px
        {-10, 2.0, L"ab\nabcd\n", {48, 60}, 20},  // the widest line, three lines, at twice the scale
    };
    CEnregistreurTest t;
    for (const Cas& c : cas) {
        IPolice* piPolice = t.pi->piCreeIPolice();
        tagLOGFONTW lf = {};
        lf.lfHeight = c.nHauteur;
        piPolice->SetLogFontIPolice(&lf);
        // The scale is set apart from the font's height and multiplies it, so a height of -10 at
        // scale 2 measures as 20 px.
        piPolice->SetEchelleDPIIPolice(c.dEchelle);
        CSize2D taille;
        EXPECT_EQ(t.pi->MesureTexte(piPolice, c.psz, &taille), PNT_OK);
        EXPECT_EQ(taille, c.attendu) << c.nHauteur << " x" << c.dEchelle;
        CSize2D tailleF;
        // With no format and an empty rectangle, the formatted measure has to agree with the plain
        // one: the empty rectangle neither wraps the text nor limits its size.
        t.pi->MesureTexteFormate(piPolice, nullptr, CRectangle2D(), c.psz, &tailleF, 0);
        EXPECT_EQ(tailleF, c.attendu);
        // The starting values differ from the expected ones, so the checks below fail if
        // bGetMetriques answers true without writing its outputs. The spacing between lines is 0
        // in this model.
        int nHauteur = 0, nInterligne = -1;
        EXPECT_TRUE(piPolice->bGetMetriques(t.pi, &nHauteur, &nInterligne));
        EXPECT_EQ(nHauteur, c.nLigne);
        EXPECT_EQ(nInterligne, 0);
        piPolice->Release();
    }
}

TEST(PeintreEnregistreur, ContexteDePeripherique) {
    IMainPnt* pi = KVPNT_piGetMainPnt();
    // Not a device context: refused.
    uint32_t anAutre[8] = {};
    EXPECT_EQ(pi->piCreePeintrePeripherique(anAutre, 0), nullptr);
    EXPECT_EQ(pi->piCreePeintrePeripherique(nullptr, 0), nullptr);
    // A real context, but with no journal attached: it is refused too, since the recorder would
    // have nowhere to write.
    kvpnt::STContextePNT vide;
    EXPECT_EQ(pi->piCreePeintrePeripherique(&vide, 0), nullptr);
    // A recorder of its own: its journal through the test API.
    KVPNT_SetRendu(kvpnt::RENDU_ENREGISTREMENT);
    // Created off screen, the recorder needs no context from the caller. The back end is chosen
    // just for this creation, then set back.
    IPeintre* p = pi->piCreePeintreHorsEcran(30, 20, 4, 0);
    KVPNT_SetRendu(-1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(KVPNT_nGetRendu(p), kvpnt::RENDU_ENREGISTREMENT);
    // A recorder paints no pixels, so there is no picture behind it to hand out, unlike the raster
    // back end.
    EXPECT_EQ(KVPNT_pGetImage(p), nullptr);
    p->DebuteDessinHorsEcran();
    p->DessinePixel(&g_stylo, CPoint2D(3, 4));
    p->TermineDessinHorsEcran();
    IImagePNT* piImage = p->piGetImageSurface();
    ASSERT_NE(piImage, nullptr);
    // The picture takes its size from the surface asked for at creation, 30 x 20, although nothing
    // was painted.
    EXPECT_EQ(piImage->nGetLargeurImage(), 30);
    EXPECT_EQ(piImage->nGetHauteurImage(), 20);
    piImage->Release();
    // The journal is answered as one string with a line break after each entry, the last included.
    // The default pen is logged as style 0, width 1, opaque black.
    EXPECT_STREQ(KVPNT_pszGetJournal(p),
                 "DebuteDessinHorsEcran\nDessinePixel P:0,1,#000000ff 3,4\nTermineDessinHorsEcran\npiGetImageSurface\n");
    // The journal text is checked before this release, as it is obtained from the painter.
    p->Release();
}

}  // namespace

// What the chart drawers hand over with their gradients reaches the log:
// the extra colours of a rectangle gradient, the generic brush's mode word
// and transformation, the rendering flags.
TEST(PeintreEnregistreur, DegradesDesGraphes) {
    CEnregistreurTest t;
    IPeintre* p = t.pi;
    CBrosseDegrade d(CCouleur(0x0000FF), CCouleur(0xFF0000));
    d.dAngle = 90;
    d.SetCouleurSuppl(0, CCouleur(0x00FF00), 40);
    // The position is a percentage, and 150 is brought back to 100, which the log shows as
    // "100%=".
    d.SetCouleurSuppl(1, CCouleur(0xFFFFFF), 150);  // kept within 0..100
    // Built from a point and a size, unlike the form with four edges, so 10 and 20 are the width
    // and height and are logged as they are.
    p->RemplitRectangleDegrade(&d, CRectangle2D(CPoint2D(0, 0), 10, 20));
    CBrosseGenerique rad(CBrosseGenerique::COORD_ABSOLUES, CPointF(5, 5), 4);
    rad.AjouteControle(0, CCouleur(0xFFFFFF), 255);
    // 0x2080C0 holds blue 20, green 80 and red C0, so with opacity 128 it is logged as #c0802080.
    rad.AjouteControle(1, CCouleur(0x2080C0), 128);
    // A mode that has been set appears as ",m2" after the colours; the gradient of
    // JournalDUnDessin, which leaves it alone, has no such word.
    rad.nMode = 2;
    // Set to 0 on purpose: a generic brush left at its default logs ",aa", as in JournalDUnDessin,
    // and here that word has to disappear.
    rad.nRendu = 0;
    CMatrice m;
    m.clTranslation(1, 2);
    // The brush carries its own matrix, logged inside its description and separate from the
    // painter's transformation.
    rad.clTransformation = m;
    CStylo bord(STYLO_PLEIN, 1, CCouleur(0x404040));
    // The pen keeps its own rendering flag: it logs ",aa" although the brush drawn with it has
    // none.
    bord.nRendu = 1;
    p->RemplitSecteurDegrade(&rad, &bord, CPointF(5, 5), 4, 0.5, 4);
    const std::vector<std::string> attendu = {
        "RemplitRectangleDegrade #ff0000ff,#0000ffff,90;40%=#00ff00ff;100%=#ffffffff 0,0,10,20",
        "RemplitSecteurDegrade G:r,5,5,4;0=#ffffffff;1=#c0802080,m2,M:1,0,1,0,1,2 P:0,1,#404040ff,aa 5,5 4 0.5 4",
    };
    EXPECT_EQ(t.asJournal, attendu);
}
