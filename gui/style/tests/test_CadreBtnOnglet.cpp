// Tab-button frames: the inner rectangle of each side and of the CE look,
// the raised look line by line on the four sides (exact journals of the
// painter stand-in's recording back end, the top tab worked by hand from
// the look's table), the active tab and its corners, the plain frame
// without the tab look, and the record.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <functional>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/style/CadreBtnOnglet.h"
#include "host/services/HostServices.h"

namespace essai_cadre_onglet {

TEST(CadreBtnOnglet, ReductionSelonLeCote) {
    struct Cas {
        EPosBouton e;
        bool bCE;
        tagRECT r;
    } const acas[] = {
        {POSBTN_HAUT, false, {2, 2, 58, 20}},   // the bottom touches the pane
        {POSBTN_BAS, false, {2, 0, 58, 18}},
        {POSBTN_GAUCHE, false, {2, 2, 60, 18}},
        {POSBTN_DROITE, false, {0, 2, 58, 18}},
        {POSBTN_GAUCHE, true, {0, 0, 60, 20}},  // CE look: the rectangle itself
    };
    for (const Cas& c : acas) {
        CCadreBtnOnglet f;
        f.SetOrientation(c.e);
        if (c.bCE) {
            CInfoDessin clInfo(static_cast<IPeintre*>(nullptr));
            f.DrawCadreBtnOnglet(clInfo, false, 0, true);  // stores the look
        }
        tagRECT r;
        f.GetReductionCadre(tagRECT{0, 0, 60, 20}, &r);
        EXPECT_TRUE(r.left == c.r.left && r.top == c.r.top && r.right == c.r.right && r.bottom == c.r.bottom)
            << c.e << "," << c.bCE << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
    CCadreBtnOnglet f;
    EXPECT_TRUE(f._bQuadrichrome());
    EXPECT_EQ(f.eGetStyle(), CADRE_FOND);
    EXPECT_EQ(f.nGetEpaisseur(), 1);
    EXPECT_EQ(f.clGetCouleurFond().nGetValeur(), CCouleur::Sys3DBouton.nGetValeur());
    EXPECT_EQ(f.clGetCouleurActif().nGetValeur(), CCouleur::Sys3DBouton.nGetValeur());
}

TEST(CadreBtnOnglet, CopieEtEnregistrement) {
    CCadreBtnOnglet a;
    a.SetOrientation(POSBTN_DROITE);
    a.SetCouleurActif(CCouleur(0x203040));
    a.SetLookOnglet(false);
    a.SetRect(1, 2, 3, 4);
    const CCadreBtnOnglet b(a);
    EXPECT_EQ(b.eGetOrientation(), POSBTN_DROITE);
    EXPECT_EQ(b.clGetCouleurActif().nGetValeur(), 0x203040u);
    EXPECT_FALSE(b.bGetLookOnglet());
    EXPECT_EQ(b.stGetRect().bottom, 4);

    // The frame's record, then the active colour.
    CKVBuffer t;
    t << a;
    CKVBuffer f;
    f << static_cast<const CCadre&>(a);
    ASSERT_EQ(t.nGetSize(), f.nGetSize() + 4);
    const uint8_t* p = t.pbyGetData() + f.nGetSize();
    EXPECT_EQ(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24, 0x203040u);
    t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CCadreBtnOnglet l;
    t >> l;
    EXPECT_EQ(t.nGetOffset(), t.nGetSize());
    EXPECT_EQ(l.clGetCouleurActif().nGetValeur(), 0x203040u);

    // Cut in the colour: 10011 and the tab as it was.
    CKVBuffer c;
    c.SetAll(t.pbyGetData(), t.nGetSize() - 2);
    CCadreBtnOnglet m;
    m.SetCouleurFond(CCouleur(0x111111));
    unsigned n = 0;
    try {
        c >> m;
    } catch (const CXError& e) {
        n = e.nGetUserErrorCode();
    }
    EXPECT_EQ(n, 10011u);
    EXPECT_EQ(m.clGetCouleurFond().nGetValeur(), 0x111111u);
    EXPECT_EQ(m.clGetCouleurActif().nGetValeur(), CCouleur::Sys3DBouton.nGetValeur());
}

class CadreBtnOngletDessin : public kvessai::CFixturePeintre {
protected:
    std::string sJournal(const std::function<void(CInfoDessin&)>& fn) { return sJournalDessin(80, 40, fn); }
    // Light 0x909090 (lighter: 0xD0D0D0), dark 0x606060 (darker: 0x202020),
    // background 0x102030, active 0x403020.
    static void Prepare(CCadreBtnOnglet& f, EPosBouton e) {
        f.SetOrientation(e);
        f.SetCouleurs(CCouleur(0x909090), CCouleur(0x606060));
        f.SetCouleurFond(CCouleur(0x102030));
        f.SetCouleurActif(CCouleur(0x403020));
        f.SetRect(0, 0, 60, 20);
    }

};

TEST_F(CadreBtnOngletDessin, OngletHautInactifEtActif) {
    // The background on the reduced rectangle (2, 2, 58, 20) widened by one
    // right and down, then the lines of the top look (X0 0, Y0 0, X1 60, Y1 20).
    const std::string sInactif =
        "RemplitRectangle B:0,#302010ff P:- 2,2,57,19\n"
        "DessineLigne P:0,1,#202020ff 59,0 59,20\n"
        "DessineLigne P:0,1,#d0d0d0ff 0,19 0,2\n"
        "DessineLigne P:0,1,#d0d0d0ff 0,2 2,0\n"
        "DessineLigne P:0,1,#d0d0d0ff 2,0 59,0\n"
        "DessineLigne P:0,1,#606060ff 58,1 58,20\n"
        "DessineLigne P:0,1,#909090ff 1,19 1,1\n"
        "DessineLigne P:0,1,#909090ff 2,1 58,1\n"
        "DessineLigne P:0,1,#302010ff 2,19 58,19\n"
        "DessineLigne P:0,1,#302010ff 2,18 58,18\n";
    EXPECT_EQ(sJournal([](CInfoDessin& clInfo) {
                  CCadreBtnOnglet f;
                  Prepare(f, POSBTN_HAUT);
                  f.DrawCadreBtnOnglet(clInfo, false, POSLIGNE_DEBUT | POSLIGNE_FIN, false);
              }),
              sInactif);
    // Active, neither starting nor ending its line: the same on the active
    // colour, then (59, 19) in the light colour and (0, 19) in the active one.
    EXPECT_EQ(sJournal([](CInfoDessin& clInfo) {
                  CCadreBtnOnglet f;
                  Prepare(f, POSBTN_HAUT);
                  f.DrawCadreBtnOnglet(clInfo, true, 0, false);
                  EXPECT_EQ(f.clGetCouleurFond().nGetValeur(), 0x102030u);  // back after the call
              }),
              "RemplitRectangle B:0,#203040ff P:- 2,2,57,19\n"
              "DessineLigne P:0,1,#202020ff 59,0 59,20\n"
              "DessineLigne P:0,1,#d0d0d0ff 0,19 0,2\n"
              "DessineLigne P:0,1,#d0d0d0ff 0,2 2,0\n"
              "DessineLigne P:0,1,#d0d0d0ff 2,0 59,0\n"
              "DessineLigne P:0,1,#606060ff 58,1 58,20\n"
              "DessineLigne P:0,1,#909090ff 1,19 1,1\n"
              "DessineLigne P:0,1,#909090ff 2,1 58,1\n"
              "DessineLigne P:0,1,#203040ff 2,19 58,19\n"
              "DessineLigne P:0,1,#203040ff 2,18 58,18\n"
              "DessinePixel P:0,1,#909090ff 59,19\n"
              "DessinePixel P:0,1,#203040ff 0,19\n");
    // Starting and ending its line: no corner pixel; moved by the offset.
    const std::string s = sJournal([](CInfoDessin& clInfo) {
        CCadreBtnOnglet f;
        Prepare(f, POSBTN_HAUT);
        clInfo.AjouterOffset(10, 5);
        f.DrawCadreBtnOnglet(clInfo, true, POSLIGNE_DEBUT | POSLIGNE_FIN, false);
    });
    EXPECT_EQ(s.find("DessinePixel"), std::string::npos) << s;
    EXPECT_EQ(s.rfind("RemplitRectangle B:0,#203040ff P:- 12,7,57,19\nDessineLigne P:0,1,#202020ff 69,5 69,25\n", 0), 0u)
        << s;
}

TEST_F(CadreBtnOngletDessin, QuatreCotes) {
    // Each side: the background on its reduced rectangle, then its lines;
    // the right side ends with a pixel and paints no background lines.
    struct Cas {
        EPosBouton e;
        const char* psz;
    } const acas[] = {
        {POSBTN_BAS,
         "RemplitRectangle B:0,#302010ff P:- 2,0,57,19\n"
         "DessineLigne P:0,1,#d0d0d0ff 0,0 0,20\n"
         "DessineLigne P:0,1,#202020ff 59,0 59,17\n"
         "DessineLigne P:0,1,#202020ff 59,17 57,19\n"
         "DessineLigne P:0,1,#202020ff 57,19 -1,19\n"
         "DessineLigne P:0,1,#909090ff 1,0 1,18\n"
         "DessineLigne P:0,1,#606060ff 2,18 58,18\n"
         "DessineLigne P:0,1,#606060ff 58,17 58,-1\n"
         "DessineLigne P:0,1,#302010ff 2,0 58,0\n"
         "DessineLigne P:0,1,#302010ff 2,1 58,1\n"},
        {POSBTN_GAUCHE,
         "RemplitRectangle B:0,#302010ff P:- 2,2,59,17\n"
         "DessineLigne P:0,1,#202020ff 0,19 60,19\n"
         "DessineLigne P:0,1,#d0d0d0ff 0,18 0,1\n"
         "DessineLigne P:0,1,#d0d0d0ff 0,2 2,0\n"
         "DessineLigne P:0,1,#d0d0d0ff 2,0 60,0\n"
         "DessineLigne P:0,1,#606060ff 1,18 60,18\n"
         "DessineLigne P:0,1,#909090ff 1,17 1,1\n"
         "DessineLigne P:0,1,#909090ff 2,1 60,1\n"
         "DessineLigne P:0,1,#302010ff 59,2 59,18\n"
         "DessineLigne P:0,1,#302010ff 58,2 58,18\n"},
        {POSBTN_DROITE,
         "RemplitRectangle B:0,#302010ff P:- 0,2,59,17\n"
         "DessineLigne P:0,1,#202020ff 0,19 59,19\n"
         "DessineLigne P:0,1,#202020ff 59,19 59,2\n"
         "DessineLigne P:0,1,#606060ff 0,18 58,18\n"
         "DessineLigne P:0,1,#606060ff 58,18 58,1\n"
         "DessineLigne P:0,1,#909090ff 0,1 57,1\n"
         "DessineLigne P:0,1,#d0d0d0ff 0,0 57,0\n"
         "DessinePixel P:0,1,#606060ff 57,1\n"},
    };
    for (const Cas& c : acas) {
        EXPECT_EQ(sJournal([&c](CInfoDessin& clInfo) {
                      CCadreBtnOnglet f;
                      Prepare(f, c.e);
                      f.DrawCadreBtnOnglet(clInfo, false, 0, false);
                      // Active corners are the top tabs' only.
                      f.DrawActif(clInfo, false, false);
                  }).substr(0, std::string(c.psz).size()),
                  c.psz)
            << c.e;
    }
}

TEST_F(CadreBtnOngletDessin, SansLookOngletOuLookCE) {
    // Without the tab look: the frame's ordinary drawing (style 1: its background).
    EXPECT_EQ(sJournal([](CInfoDessin& clInfo) {
                  CCadreBtnOnglet f;
                  Prepare(f, POSBTN_HAUT);
                  f.SetLookOnglet(false);
                  f.DrawCadreBtnOnglet(clInfo, false, 0, false);
                  f.DrawCadreBtnOnglet(clInfo, true, 0, false);  // on the active colour
              }),
              "RemplitRectangle B:0,#302010ff P:- 0,0,60,20\n"
              "RemplitRectangle B:0,#203040ff P:- 0,0,60,20\n");
    // The CE look draws nothing, active or not; no background colour, no fill.
    EXPECT_EQ(sJournal([](CInfoDessin& clInfo) {
                  CCadreBtnOnglet f;
                  Prepare(f, POSBTN_HAUT);
                  f.DrawCadreBtnOnglet(clInfo, false, 0, true);
                  f.DrawCadreBtnOnglet(clInfo, true, 0, true);
                  f.SetCouleurFond(CCouleur::Transparent);
                  f.SetOrientation(POSBTN_DROITE);
                  f.DrawCadreBtnOnglet(clInfo, false, 0, false);
              }).rfind("DessineLigne", 0),
              0u);
}

}  // namespace essai_cadre_onglet
