// Frames: the record (hand-made records of each tag and untagged ones,
// versions out of range, records cut short, written and read back), the
// edge colours, the state looks, the thickness in pixels, the aggregate by
// raw slot and its release, drawing on the painter stand-in's recording back
// end, and golden pictures of the flat, 3-D and rounded-with-gradient
// families from its raster back end (tests/images/make_cadres.py).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/Police.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/Decor9Images.h"
#include "host/services/HostServices.h"
#include "gui/draw/tests/FixturePeintreEssai.h"

namespace {

std::vector<uint8_t> MotsCadre(std::initializer_list<uint32_t> l) {
    std::vector<uint8_t> v;
    for (uint32_t n : l)
        for (int i = 0; i < 4; ++i) v.push_back(uint8_t(n >> (8 * i)));
    return v;
}

// Reads a frame from the bytes; the error code (0 when none) and where the reader stopped.
unsigned nLitCadre(const std::vector<uint8_t>& v, CCadre& c, size_t* pnPosition = nullptr) {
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

constexpr uint32_t CADRE_FOND_ESSAI = 0x00102030, CADRE_CLAIR_ESSAI = 0x00C0C0C0, CADRE_FONCE_ESSAI = 0x00404040;

TEST(Cadre, EnregistrementsAnciensEtBornes) {
    struct Cas {
        const char* psz;
        std::vector<uint8_t> v;
        unsigned nErreur;
        int nStyle;
        int nEpaisseur;
        bool bDegrade;
    } const acas[] = {
        // Tag 600: no size word; styles 17 to 22 read as style 2, no gradient.
        {"600 style 17", MotsCadre({600, 17, CADRE_FOND_ESSAI, CADRE_CLAIR_ESSAI, CADRE_FONCE_ESSAI, 3}), 0, 2, 3, false},
        // Tag 602, style 24: read as style 1, reading stops after the size word.
        {"602 style 24", MotsCadre({602, 24, CADRE_FOND_ESSAI, CADRE_CLAIR_ESSAI, CADRE_FONCE_ESSAI, 2, 4}), 0, 1, 2, false},
        // Untagged: the first word is the style.
        {"untagged 12", MotsCadre({12, CADRE_FOND_ESSAI, CADRE_CLAIR_ESSAI, CADRE_FONCE_ESSAI, 5}), 0, 12, 5, false},
        {"untagged 16", MotsCadre({16, CADRE_FOND_ESSAI, CADRE_CLAIR_ESSAI, CADRE_FONCE_ESSAI, 5}), 0, 16, 5, false},
        // Rounded before 608: thickness 1; the diameters follow the thickness.
        {"607 style 23", MotsCadre({607, 23, CADRE_FOND_ESSAI, CADRE_CLAIR_ESSAI, CADRE_FONCE_ESSAI, 9, 6, 8, 8, 0}), 0, 23, 1, false},
        {"599", MotsCadre({599, 2, CADRE_FOND_ESSAI, CADRE_CLAIR_ESSAI, CADRE_FONCE_ESSAI, 1}), 10014, -1, 0, false},
        {"17 is a tag below range", MotsCadre({17, 2, CADRE_FOND_ESSAI, CADRE_CLAIR_ESSAI, CADRE_FONCE_ESSAI, 1}), 10014, -1, 0, false},
        {"702", MotsCadre({702, 2, CADRE_FOND_ESSAI, CADRE_CLAIR_ESSAI, CADRE_FONCE_ESSAI, 1}), 10084, -1, 0, false},
        {"0xFFFFFFFF", MotsCadre({0xFFFFFFFFu}), 10084, -1, 0, false},
        // Cut short.
        {"short", MotsCadre({610, 2, CADRE_FOND_ESSAI}), 10011, -1, 0, false},
        {"short size", MotsCadre({610, 2, CADRE_FOND_ESSAI, CADRE_CLAIR_ESSAI, CADRE_FONCE_ESSAI, 1}), 10011, -1, 0, false},
        // A style-30 block longer than what is left.
        {"style 30 block", MotsCadre({610, 30, CADRE_FOND_ESSAI, CADRE_CLAIR_ESSAI, CADRE_FONCE_ESSAI, 1, 0, 0, 1000}), 10011, -1, 0, false},
        // A size word smaller than what was read.
        {"size too small", MotsCadre({610, 2, CADRE_FOND_ESSAI, CADRE_CLAIR_ESSAI, CADRE_FONCE_ESSAI, 1, 8, 0, 1}), 10011, -1, 0, false},
    };
    for (const Cas& c : acas) {
        SCOPED_TRACE(c.psz);
        CCadre f(CADRE_FOND, 0);
        size_t nPos = 0;
        EXPECT_EQ(nLitCadre(c.v, f, &nPos), c.nErreur);
        if (c.nErreur == 10011 && std::string(c.psz) != "size too small") {
            EXPECT_EQ(nPos, c.v.size());  // cut short: the reader at the end
        }
        if (c.nErreur) {
            // A refused record leaves the frame as it was.
            EXPECT_EQ(f.eGetStyle(), CADRE_FOND);
            EXPECT_EQ(f.nGetEpaisseur(), 0);
            EXPECT_EQ(f.clGetCouleurFond().nGetValeur(), CCouleur::Transparent.nGetValeur());
            continue;
        }
        EXPECT_EQ(nPos, c.v.size());
        EXPECT_EQ(f.eGetStyle(), c.nStyle);
        EXPECT_EQ(f.nGetEpaisseur(), c.nEpaisseur);
        EXPECT_EQ(f.bGetFondDegrade(), c.bDegrade);
        EXPECT_EQ(f.clGetCouleurFond().nGetValeur(), CADRE_FOND_ESSAI);
        CCouleur a, b;
        f.GetCouleurs(&a, &b, nullptr);
        EXPECT_EQ(a.nGetValeur(), CADRE_CLAIR_ESSAI);
        EXPECT_EQ(b.nGetValeur(), CADRE_FONCE_ESSAI);
    }
}

TEST(Cadre, EnregistrementNeufImages) {
    // By hand: tag 610, style 24, colours, thickness 1, size 85 (size word,
    // an empty name as one zero byte, the decoration's 17 words, the state
    // count 3, no gradient, line type 1).
    std::vector<uint8_t> v = MotsCadre({610, 24, CADRE_FOND_ESSAI, CADRE_CLAIR_ESSAI, CADRE_FONCE_ESSAI, 1, 85});
    v.push_back(0);
    for (uint8_t o : MotsCadre({701, 6, 7, 8, 9, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 3, 0, 1})) v.push_back(o);
    CCadre f(CADRE_FOND, 0);
    size_t nPos = 0;
    ASSERT_EQ(nLitCadre(v, f, &nPos), 0u);
    EXPECT_EQ(nPos, v.size());
    EXPECT_EQ(f.eGetStyle(), CADRE_9IMAGES);
    EXPECT_EQ(f.nGetNbEtat9Images(), 3);
    ASSERT_NE(f.pclGet9Images(), nullptr);
    tagRECT r;
    f.pclGet9Images()->GetZoneDecoupage(&r);
    EXPECT_TRUE(r.left == 6 && r.right == 7 && r.top == 8 && r.bottom == 9);
    EXPECT_FALSE(f.pclGet9Images()->bGetLargeurRepete());
    EXPECT_EQ(f.pclGet9Images()->nGetNbColonne(), 3);
    EXPECT_TRUE(f.bChangeAuSurvol());
    // Written again, the same bytes.
    CKVBuffer b;
    b << f;
    EXPECT_EQ(std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize()), v);
}

TEST(Cadre, EnregistrementEcritEtRelu) {
    // Worked by hand: tag, style, colours, thickness, size (size word,
    // gradient flag, line type: 12 bytes), no gradient, line type 1.
    CCadre a(CADRE_LIGNE, 2);
    a.SetCouleurFond(CCouleur(CADRE_FOND_ESSAI));
    a.SetCouleurs(CCouleur(CADRE_CLAIR_ESSAI), CCouleur(CADRE_FONCE_ESSAI));
    CKVBuffer b;
    b << a;
    const std::vector<uint8_t> attendu = MotsCadre({610, 2, CADRE_FOND_ESSAI, CADRE_CLAIR_ESSAI, CADRE_FONCE_ESSAI, 2, 12, 0, 1});
    ASSERT_EQ(b.nGetSize(), attendu.size());
    EXPECT_EQ(std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize()), attendu);

    // Rounded with gradient, style 30 (its empty block) and nine-image, each
    // followed by a word that must stay unread.
    CCadre r(CADRE_ARRONDI, 3);
    r.SetDiametreArrondiXY(10, 6);
    r.SetCouleurFond(CCouleur(0x0000FF));
    r.SetFondDegrade(1);
    r.pclGetFondDegrade()->SetAngle(90);
    r.SetTypeTrait(4);
    CCadre s(CADRE_SPECIAL, 0);
    CCadre n(CADRE_AUCUN, 0);
    n.SetStyle(CADRE_9IMAGES);
    n.SetImage(L"fond.png");
    for (CCadre* p : {&r, &s, &n}) {
        CKVBuffer t;
        t << *p;
        t << uint32_t(0xABCDEF01u);
        t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CCadre l(CADRE_FOND, 0);
        t >> l;
        uint32_t nSuite = 0;
        t >> nSuite;
        EXPECT_EQ(nSuite, 0xABCDEF01u) << p->eGetStyle();
        EXPECT_EQ(l.eGetStyle(), p->eGetStyle());
        EXPECT_EQ(l.nGetEpaisseur(), p->nGetEpaisseur());
        EXPECT_EQ(l.eGetTypeTrait(), p->eGetTypeTrait());
        EXPECT_EQ(l.bGetFondDegrade(), p->bGetFondDegrade());
        EXPECT_STREQ(l.pszGetImage(), p->pszGetImage());
        EXPECT_EQ(l.nGetNbEtat9Images(), p->nGetNbEtat9Images());
    }
    CKVBuffer t;
    t << r;
    t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CCadre l(CADRE_FOND, 0);
    t >> l;
    EXPECT_EQ(l.nGetLargeurDiametreArrondi(), 10);
    EXPECT_EQ(l.nGetHauteurDiametreArrondi(), 6);
    ASSERT_NE(l.pclGetFondDegrade(), nullptr);
    EXPECT_EQ(l.pclGetFondDegrade()->nGetAngle(), 90);
    EXPECT_EQ(l.pclGetFondDegrade()->clGetCouleurDebut().nGetValeur(), 0x0000FFu);
}

TEST(Cadre, CouleursEtStyles) {
    struct Cas {
        uint32_t n, nFonce;
    } const acas[] = {
        {COULEUR_INDEFINIE, COULEUR_INDEFINIE},
        {0x00C0A060, 0x00402000},   // each component less 64, twice, clamped at 0
        {0xF1000000, 0xF2000000},   // a theme colour: one step down its ladder
    };
    for (const Cas& c : acas) {
        CCadre f(CADRE_LIGNE, 1);
        f.SetCouleur(CCouleur(c.n));
        CCouleur a, b;
        f.GetCouleurs(&a, &b, nullptr);
        EXPECT_EQ(a.nGetValeur(), c.n);
        EXPECT_EQ(b.nGetValeur(), c.nFonce) << std::hex << c.n;
    }

    // SetStyle's thickness and line type.
    CCadre f(CADRE_AUCUN, 0);
    f.SetTypeTrait(3);
    f.SetStyle(CADRE_LIGNE);
    EXPECT_EQ(f.nGetEpaisseur(), 1);
    EXPECT_EQ(f.eGetTypeTrait(), 1);
    f.SetEpaisseur(5);
    f.SetStyle(CADRE_LIGNE);
    EXPECT_EQ(f.nGetEpaisseur(), 5);
    f.SetStyle(CADRE_3D_RELIEF);
    EXPECT_EQ(f.nGetEpaisseur(), 5);
    f.SetStyle(static_cast<STYLE_CADRE>(9));
    EXPECT_EQ(f.nGetEpaisseur(), 1);
    EXPECT_EQ(f.nEpaisseurCadre(), 4);

    // Inner rectangles of a few styles.
    struct Interieur {
        int nStyle;
        tagRECT r;
    } const ai[] = {{3, {11, 21, 49, 39}}, {13, {10, 20, 49, 39}}, {15, {10, 20, 50, 39}},
                    {32, {11, 21, 50, 40}}, {9, {14, 24, 46, 36}}, {25, {10, 20, 50, 40}}};
    for (const Interieur& c : ai) {
        CCadre g(static_cast<STYLE_CADRE>(c.nStyle), 1);
        tagRECT r;
        g.GetReductionCadre(tagRECT{10, 20, 50, 40}, &r);
        EXPECT_TRUE(r.left == c.r.left && r.top == c.r.top && r.right == c.r.right && r.bottom == c.r.bottom)
            << c.nStyle << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST(Cadre, StylesSelonEtat) {
    CCadre f(CADRE_SURVOL, 2);
    f.ModifieTypeEtNumImageSelonEtat(4);
    EXPECT_EQ(f.eGetStyle(), 22);
    EXPECT_EQ(f.nGetEpaisseur(), 2);
    f.SetStyle(CADRE_SURVOL);
    f.ModifieTypeEtNumImageSelonEtat(1);
    EXPECT_EQ(f.eGetStyle(), 21);
    f.SetStyle(CADRE_SURVOL);
    f.ModifieTypeEtNumImageSelonEtat(2);
    EXPECT_EQ(f.eGetStyle(), 17);
    CCadre g(static_cast<STYLE_CADRE>(14), 1);
    g.ModifieTypeEtNumImageSelonEtat(1);
    EXPECT_EQ(g.eGetStyle(), 5);

    // Drawn in state 4 as style 22 (background only), then back to 17.
    CCadre h(CADRE_SURVOL, 0);
    CInfoDessin clInfo(static_cast<IPeintre*>(nullptr));
    h.DessinCadreSelonEtat(clInfo, 4);
    EXPECT_EQ(h.eGetStyle(), 17);

    // A state beyond the image's states selects state 0.
    CCadre n(CADRE_AUCUN, 0);
    n.SetStyle(CADRE_9IMAGES);
    ASSERT_NE(n.pclGet9Images(), nullptr);
    EXPECT_EQ(n.nGetNbEtat9Images(), 4);
    n.SetNumEtat(3);
    EXPECT_EQ(n.pclGet9Images()->nGetColonne(), 3);
    n.SetNumEtat(5);
    EXPECT_EQ(n.pclGet9Images()->nGetColonne(), 0);
    EXPECT_TRUE(n.bChangeAuSurvol());
    EXPECT_FALSE(n.bChangeSurFocus());
}

// A window part as the frame sees it: a font context at 144 dpi.
struct CContexteCadre144 : IContextePolice {
    int nGetResolutionContextePolice() override { return 144; }
    bool bContexteDemiKM() override { return false; }
};
CContexteCadre144 g_clContexteCadre;
int g_nUserCadre = 0;
CFenCommun* const g_pclUserCadre = reinterpret_cast<CFenCommun*>(&g_nUserCadre);
const CCadre::STCrochetsUtilisateur g_stCrochetsCadre = {
    [](CFenCommun*) -> IContextePolice* { return &g_clContexteCadre; },
    [](CFenCommun*) { return true; },
    [](CFenCommun*, const wchar_t*, IImagePNT** pp, const tagSIZE&, int, int) {
        *pp = nullptr;
        return false;
    },
    nullptr,
};

TEST(Cadre, EpaisseurEnPixelsA150) {
    const CCadre::STCrochetsUtilisateur* pstAvant = CCadre::s_pstGetCrochetsUtilisateur();
    CCadre::s_SetCrochetsUtilisateur(&g_stCrochetsCadre);
    CCadre f(CADRE_LIGNE, 1);
    EXPECT_EQ(f.nEpaisseurCadreAPI(), 1);  // without user
    f.SetChampUserPNT(g_pclUserCadre, nullptr, 1);
    EXPECT_EQ(f.nConvertKVVersAPI(1), 2);     // 1.5 rounds away from zero
    EXPECT_EQ(f.nEpaisseurCadreAPI(), 1);     // a one-unit border stays one pixel
    f.SetEpaisseur(2);
    EXPECT_EQ(f.nEpaisseurCadreAPI(), 3);
    EXPECT_EQ(f.nConvertAPIVersKV(300), 200);
    // A nine-image frame whose image does not load fails and answers so.
    CCadre n(CADRE_AUCUN, 0);
    n.SetStyle(CADRE_9IMAGES);
    n.SetChampUserPNT(g_pclUserCadre, nullptr, 0);
    n.SetImage(L"absente.png");
    EXPECT_TRUE(n.bImageEnEchec());
    CCadre::s_SetCrochetsUtilisateur(pstAvant);
}

TEST(Cadre, AgregatParSlots) {
    CCadre f(CADRE_FOND, 0);  // a member of its owner: on the stack here
    auto* pi = static_cast<ICadre*>(f.pIQueryInterface());
    ASSERT_NE(pi, nullptr);
    auto** t = *reinterpret_cast<void***>(pi);
    reinterpret_cast<void (*)(ICadre*, STYLE_CADRE)>(t[4])(pi, CADRE_3D_RELIEF);
    EXPECT_EQ(reinterpret_cast<STYLE_CADRE (*)(ICadre*)>(t[5])(pi), CADRE_3D_RELIEF);
    reinterpret_cast<void (*)(ICadre*, int)>(t[6])(pi, 7);
    EXPECT_EQ(reinterpret_cast<int (*)(ICadre*)>(t[12])(pi), 7);
    reinterpret_cast<void (*)(ICadre*, CCouleur)>(t[7])(pi, CCouleur(CADRE_FOND_ESSAI));
    reinterpret_cast<void (*)(ICadre*, CCouleur)>(t[8])(pi, CCouleur(0x00C0A060));
    CCouleur a, b, c;
    reinterpret_cast<void (*)(ICadre*, CCouleur*, CCouleur*, CCouleur*)>(t[10])(pi, &a, &b, &c);
    EXPECT_EQ(b.nGetValeur(), 0x00402000u);
    EXPECT_EQ(c.nGetValeur(), CADRE_FOND_ESSAI);
    reinterpret_cast<void (*)(ICadre*, CCouleur, CCouleur)>(t[9])(pi, CCouleur(0x0000FF), CCouleur(0xF1000000));
    reinterpret_cast<void (*)(ICadre*, CCouleur*, CCouleur*, CCouleur*)>(t[10])(pi, &a, &b, &c);
    EXPECT_EQ(a.nGetValeur(), 0x0000FFu);
    EXPECT_EQ(b.nGetValeur(), 0xF1000000u);  // as given
    tagRECT r;
    reinterpret_cast<void (*)(ICadre*, const tagRECT&, tagRECT*)>(t[11])(pi, tagRECT{0, 0, 20, 20}, &r);
    EXPECT_EQ(r.left, 7);
    reinterpret_cast<void (*)(ICadre*, double)>(t[28])(pi, 2.75);  // height radius: diameter 5
    reinterpret_cast<void (*)(ICadre*, int)>(t[14])(pi, 9);
    EXPECT_EQ(reinterpret_cast<int (*)(ICadre*)>(t[15])(pi), 5);
    EXPECT_EQ(reinterpret_cast<double (*)(ICadre*)>(t[30])(pi), 2.5);
    EXPECT_EQ(reinterpret_cast<double (*)(ICadre*)>(t[31])(pi), 4.5);
    reinterpret_cast<void (*)(ICadre*, int)>(t[13])(pi, 7);
    EXPECT_EQ(reinterpret_cast<int (*)(ICadre*)>(t[15])(pi), 7);
    EXPECT_EQ(reinterpret_cast<int (*)(ICadre*)>(t[16])(pi), 9);
    reinterpret_cast<void (*)(ICadre*, double)>(t[29])(pi, 1.5);
    EXPECT_EQ(f.nGetLargeurDiametreArrondi(), 3);
    for (int i = 33; i <= 38; ++i) reinterpret_cast<void (*)(ICadre*)>(t[i])(pi);  // reserved: nothing
    reinterpret_cast<void (*)(ICadre*)>(t[1])(pi);
    EXPECT_EQ(f.nGetRefCount(), 3);
    EXPECT_EQ(reinterpret_cast<int (*)(ICadre*)>(t[2])(pi), 2);
    reinterpret_cast<void (*)(ICadre*, int)>(t[22])(pi, 1);
    EXPECT_EQ(reinterpret_cast<int (*)(ICadre*)>(t[23])(pi), 1);
    IFondDegrade* piDegrade = reinterpret_cast<IFondDegrade* (*)(ICadre*)>(t[24])(pi);
    ASSERT_NE(piDegrade, nullptr);
    EXPECT_EQ(piDegrade->GetCouleurDebut().nGetValeur(), CADRE_FOND_ESSAI);  // made from the background colour
    piDegrade->Release();
    EXPECT_EQ(reinterpret_cast<void* (*)(ICadre*)>(t[25])(pi), nullptr);
    reinterpret_cast<void (*)(ICadre*, int)>(t[27])(pi, 6);
    EXPECT_EQ(reinterpret_cast<int (*)(ICadre*)>(t[26])(pi), 6);
    reinterpret_cast<void (*)(ICadre*, const wchar_t*)>(t[17])(pi, L"x.png");
    EXPECT_STREQ(reinterpret_cast<const wchar_t* (*)(ICadre*)>(t[18])(pi), L"x.png");
    EXPECT_EQ(reinterpret_cast<void* (*)(ICadre*)>(t[19])(pi), nullptr);  // no drawer
    reinterpret_cast<void (*)(ICadre*, int)>(t[21])(pi, 9);                // does nothing
    EXPECT_EQ(reinterpret_cast<int (*)(ICadre*)>(t[20])(pi), 4);
    CCadre g(CADRE_AUCUN, 0);
    auto* piG = static_cast<ICadre*>(g.pIQueryInterface());
    reinterpret_cast<void (*)(ICadre*, ICadre*)>(t[32])(piG, pi);
    EXPECT_EQ(g.eGetStyle(), CADRE_3D_RELIEF);
    EXPECT_EQ(g.nGetEpaisseur(), 7);
    EXPECT_TRUE(g.bGetFondDegrade());
    EXPECT_EQ(piG->Release(), 1);
    EXPECT_EQ(reinterpret_cast<CCadre* (*)(ICadre*)>(t[3])(pi), &f);
    // Releasing the aggregate gives back the query's reference; more
    // releases never destroy a member (ASan would catch it).
    EXPECT_EQ(reinterpret_cast<int (*)(ICadre*)>(t[2])(pi), 1);
    EXPECT_EQ(pi->Release(), 0);
    EXPECT_EQ(f.nGetRefCount(), 1);  // never below the owner's reference
    EXPECT_EQ(f.eGetStyle(), CADRE_3D_RELIEF);  // still there
}

// ---------------------------------------------------------------------------
// Drawing on the painter stand-in

using CApiPeintreCadre = kvessai::CApiPeintre;

const std::filesystem::path g_repImagesCadre = std::filesystem::path(__FILE__).parent_path() / "images";

class CadreDessin : public kvessai::CFixturePeintre {
protected:
    // The journal of drawing the frame on a recording painter.
    std::string sJournal(const std::function<void(CInfoDessin&)>& fn) { return sJournalDessin(60, 40, fn); }
    // The frame drawn on a raster painter over a transparent image.
    QImage Raster(int w, int h, const std::function<void(CInfoDessin&)>& fn) {
        m_api.pfnSetRendu(0);
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            CInfoDessin clInfo(&image);
            if (!clInfo.piGetPeintreNoRef(nullptr)) return {};
            fn(clInfo);
        }
        return image.convertToFormat(QImage::Format_ARGB32);
    }

    static inline CApiPeintreCadre m_api;
};

TEST_F(CadreDessin, LigneFineEtEpaisse) {
    // Thickness 1 with top equal to bottom: a one-pixel 3-D box of the light colour.
    EXPECT_EQ(sJournal([](CInfoDessin& clInfo) {
                  CCadre f(CADRE_LIGNE, 1);
                  f.SetCouleurFond(CCouleur(CADRE_FOND_ESSAI));
                  f.SetCouleurs(CCouleur(CADRE_CLAIR_ESSAI), CCouleur(CADRE_FONCE_ESSAI));
                  f.SetRect(10, 5, 50, 5);
                  f.Draw(clInfo);
              }),
              "RemplitRectangle B:0,#302010ff P:- 11,6,38,-2\n"
              "DessinePolyligne P:0,1,#c0c0c0ff [10,4 49,4 49,5]\n"
              "DessinePolyligne P:0,1,#c0c0c0ff [10,4 10,5 49,5]\n");
    // Otherwise the background inside, then the outline with a pen of the
    // thickness on the rectangle less 1 right and bottom, moved by the offset.
    EXPECT_EQ(sJournal([](CInfoDessin& clInfo) {
                  CCadre f(CADRE_LIGNE, 2);
                  f.SetCouleurFond(CCouleur(CADRE_FOND_ESSAI));
                  f.SetCouleurs(CCouleur(CADRE_CLAIR_ESSAI), CCouleur(CADRE_FONCE_ESSAI));
                  f.SetRect(0, 0, 20, 10);
                  clInfo.AjouterOffset(3, 4);
                  f.Draw(clInfo);
              }),
              "RemplitRectangle B:0,#302010ff P:- 5,6,16,6\n"
              "DessineContourRectangle P:0,2,#c0c0c0ff 3,4,19,9\n");
    // Without background: the outline only.
    EXPECT_EQ(sJournal([](CInfoDessin& clInfo) {
                  CCadre f(CADRE_LIGNE, 2);
                  f.SetCouleurFond(CCouleur(CADRE_FOND_ESSAI));
                  f.SetCouleurs(CCouleur(CADRE_CLAIR_ESSAI), CCouleur(CADRE_FONCE_ESSAI));
                  f.SetRect(0, 0, 20, 10);
                  f.DrawSansFond(clInfo);
              }),
              "DessineContourRectangle P:0,2,#c0c0c0ff 0,0,19,9\n");
}

TEST_F(CadreDessin, EpaisseurExtremeDUnEnregistrement) {
    // A thickness read from a record may be anything: the corners and the
    // inner rectangle wrap rather than overflow (the sanitizers would stop here).
    for (uint32_t n : {0x7FFFFFFFu, 0x80000000u}) {
        CCadre f(CADRE_FOND, 0);
        ASSERT_EQ(nLitCadre(MotsCadre({610, 3, CADRE_FOND_ESSAI, CADRE_CLAIR_ESSAI, CADRE_FONCE_ESSAI, n, 12, 0, 1}), f), 0u);
        f.SetRect(0, 0, 20, 10);
        EXPECT_NE(sJournal([&f](CInfoDessin& clInfo) { f.Draw(clInfo); }), "");
    }
}

TEST_F(CadreDessin, Arrondis) {
    const auto dessine = [this](bool bAntiAlias, uint32_t nFond) {
        return sJournal([&](CInfoDessin& clInfo) {
            CCadre f(CADRE_AUCUN, 0);
            f.SetStyle(CADRE_ARRONDI);
            f.SetDiametreArrondiXY(16, 16);
            f.SetCouleurFond(CCouleur(nFond));
            f.SetCouleurs(CCouleur(CADRE_CLAIR_ESSAI), CCouleur(CADRE_FONCE_ESSAI));
            f.SetArrondiAvecAntiAlias(bAntiAlias);
            f.SetRect(0, 0, 30, 10);
            clInfo.AjouterOffset(5, 5);
            f.Draw(clInfo);
        });
    };
    // Anti-aliased: one call, on the rectangle less 1 right and bottom, the
    // corner cut to the smaller side less 1.
    EXPECT_EQ(dessine(true, CADRE_FOND_ESSAI),
              "RemplitRectangleArrondi B:0,#302010ff P:0,1,#c0c0c0ff,aa 5,5,29,9 9\n");
    // Otherwise a square fill, then the outline; no fill without a colour.
    EXPECT_EQ(dessine(false, CADRE_FOND_ESSAI),
              "RemplitRectangle B:0,#302010ff P:- 5,5,30,10\n"
              "DessineContourRectangleArrondi P:0,1,#c0c0c0ff,aa 5,5,30,10 16\n");
    EXPECT_EQ(dessine(false, 0xFF000000u), "DessineContourRectangleArrondi P:0,1,#c0c0c0ff,aa 5,5,30,10 16\n");
}

TEST_F(CadreDessin, Fleches) {
    // Down in 10 x 10 with margin 2: s = 6, three lines centred on x = 5
    // from row 5 upwards, one pixel wider each.
    EXPECT_EQ(sJournal([](CInfoDessin& clInfo) {
                  CCadre f(CADRE_AUCUN, 0);
                  f.SetRect(0, 0, 10, 10);
                  f.DrawArrowColor(clInfo, 2, 2, CCouleur(0), false);
              }),
              "DessineLigne P:0,1,#000000ff 4,5 5,5\n"
              "DessineLigne P:0,1,#000000ff 3,4 6,4\n"
              "DessineLigne P:0,1,#000000ff 2,3 7,3\n");
    // Chevron 6 by 10 with unit 2 in a 12 x 20 frame: pointing right, then
    // left in a frame at x = 100, mirrored inside it.
    EXPECT_EQ(sJournal([](CInfoDessin& clInfo) {
                  CCadre f(CADRE_AUCUN, 0);
                  f.SetRect(0, 0, 12, 20);
                  f.DrawArrowThinColor(clInfo, 3, 0, CCouleur(0), 0);
                  f.SetRect(100, 0, 112, 20);
                  f.DrawArrowThinColor(clInfo, 1, 0, CCouleur(0), 0);
              }),
              "RemplitPolygone B:0,#000000ff P:0,1,#000000ff,aa [12,10 2,0 0,2 8,10 0,18 2,20]\n"
              "RemplitPolygone B:0,#000000ff P:0,1,#000000ff,aa [100,10 110,0 112,2 104,10 112,18 110,20]\n");
    // A rectangle smaller than the margins draws nothing, filled or chevron.
    EXPECT_EQ(sJournal([](CInfoDessin& clInfo) {
                  CCadre f(CADRE_AUCUN, 0);
                  f.SetRect(0, 0, 3, 3);
                  f.DrawArrowColor(clInfo, 2, 2, CCouleur(0), false);
                  f.DrawArrowThinColor(clInfo, 3, 2, CCouleur(0), 0);
              }),
              "");
}

int g_nChargementsCadre = 0;
const CCadre::STCrochetsUtilisateur g_stCrochetsEchecCadre = {
    nullptr,
    [](CFenCommun*) { return true; },
    [](CFenCommun*, const wchar_t*, IImagePNT** pp, const tagSIZE&, int, int) {
        ++g_nChargementsCadre;
        *pp = nullptr;
        return false;
    },
    nullptr,
};

TEST_F(CadreDessin, NeufImagesSansImage) {
    // The image does not load: the background inside and a red cross.
    CCadre::s_SetCrochetsUtilisateur(&g_stCrochetsEchecCadre);
    g_nChargementsCadre = 0;
    EXPECT_EQ(sJournal([](CInfoDessin& clInfo) {
                  CCadre f(CADRE_AUCUN, 0);
                  f.SetStyle(CADRE_9IMAGES);
                  f.SetCouleurFond(CCouleur(CADRE_FOND_ESSAI));
                  f.SetRect(0, 0, 10, 8);
                  f.SetChampUserPNT(g_pclUserCadre, nullptr, 1);  // no set-up yet
                  f.SetImage(L"Absente.png");
                  f.SetImage(L"absente.PNG");  // the same name: not loaded again
                  EXPECT_TRUE(f.bImageEnEchec());
                  f.Draw(clInfo);
              }),
              "RemplitRectangle B:0,#302010ff P:- 1,1,8,6\n"
              "DessineLigne P:0,1,#ff0000ff 0,0 10,8\n"
              "DessineLigne P:0,1,#ff0000ff 10,0 0,8\n");
    EXPECT_EQ(g_nChargementsCadre, 1);
    CCadre::s_SetCrochetsUtilisateur(nullptr);
}

// The differences beyond the tolerance, as "x,y" lines; pixels the golden
// marks (255, 0, 255, 128) are not checked.
std::string sEcartsCadre(const QImage& obtenu, const QImage& attendu, int nTolerance) {
    if (obtenu.size() != attendu.size()) return "sizes differ";
    std::string s;
    for (int y = 0; y < attendu.height(); ++y)
        for (int x = 0; x < attendu.width(); ++x) {
            const QColor a = obtenu.pixelColor(x, y), b = attendu.pixelColor(x, y);
            if (b.red() == 255 && b.green() == 0 && b.blue() == 255 && b.alpha() == 128) continue;
            bool bEcart = std::abs(a.alpha() - b.alpha()) > nTolerance;
            if (b.alpha() > 0 && a.alpha() > 0)
                bEcart = bEcart || std::abs(a.red() - b.red()) > nTolerance ||
                         std::abs(a.green() - b.green()) > nTolerance || std::abs(a.blue() - b.blue()) > nTolerance;
            if (bEcart)
                s += std::to_string(x) + "," + std::to_string(y) + " " + a.name(QColor::HexArgb).toStdString() +
                     " for " + b.name(QColor::HexArgb).toStdString() + "\n";
        }
    return s;
}

TEST_F(CadreDessin, ImagesDeReference) {
    struct Cas {
        const char* pszGolden;
        int w, h;
        std::function<void(CInfoDessin&)> fn;
    } const acas[] = {
        {"cadre_plat", 20, 14,
         [](CInfoDessin& clInfo) {
             CCadre f(CADRE_FOND, 0);
             f.SetCouleurFond(CCouleur(0x3060C0));
             f.SetRect(2, 2, 18, 12);
             f.Draw(clInfo);
         }},
        {"cadre_3d", 20, 14,
         [](CInfoDessin& clInfo) {
             CCadre f(CADRE_3D_RELIEF, 1);
             f.SetCouleurFond(CCouleur(0xC0C0C0));
             f.SetCouleurs(CCouleur(0xFFFFFF), CCouleur(0x404040));
             f.SetRect(1, 1, 19, 13);
             f.Draw(clInfo);
         }},
        {"cadre_arrondi_degrade", 44, 32,
         [](CInfoDessin& clInfo) {
             CCadre f(CADRE_AUCUN, 0);
             f.SetStyle(CADRE_ARRONDI);
             f.SetDiametreArrondiXY(16, 16);
             f.SetCouleurFond(CCouleur(0x0000FF));
             f.SetFondDegrade(1);
             f.pclGetFondDegrade()->SetCouleurFin(CCouleur(0xFF0000));
             f.pclGetFondDegrade()->SetAngle(90);
             f.SetCouleurs(CCouleur(0), CCouleur(0));
             f.SetRect(2, 2, 42, 30);
             f.Draw(clInfo);
         }},
    };
    for (const Cas& c : acas) {
        SCOPED_TRACE(c.pszGolden);
        const QImage obtenu = Raster(c.w, c.h, c.fn);
        ASSERT_FALSE(obtenu.isNull());
        const QImage attendu =
            QImage((g_repImagesCadre / (std::string(c.pszGolden) + ".png")).c_str()).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(attendu.isNull());
        EXPECT_EQ(sEcartsCadre(obtenu, attendu, 3), "");
    }
}

}  // namespace
