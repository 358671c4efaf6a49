// The scroll-bar style: its record in every version from hand-made bytes
// (frames written untagged, strings in the buffer's own form), the refused
// versions, records cut short and tails overrun, the writer against a
// hand-assembled record, and the 7-part images on a test scroll bar whose
// image loads go through a stand-in loader, the pieces read back from the
// painter stand-in's recording journal.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QtGui/QImage>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/style/StyleAscenseur.h"
#include "host/services/HostServices.h"

// A named namespace: the test sources are compiled in unity batches.
namespace essai_style_ascenseur {

// An untagged frame record (style of 16 or less first): style, background,
// light, dark, thickness.
void CadreNu(CKVBuffer& b, uint32_t nStyle, uint32_t nFond) { b << nStyle << nFond << 0x00C0C0C0u << 0x00404040u << 1u; }

// The record of the scroll-bar part in version v after a default base
// record: the fields each version carries, with recognisable values, then
// a sentinel word that the reader must not touch. nTailleForcee replaces
// the tail size; pnDebutTaille receives where the size word is.
struct STEnregistrement {
    int32_t nVersion;
    bool bTronque = false;        // stops after the track frame
    int64_t nTailleForcee = -1;   // the tail size written instead of the right one
    bool bAjoutInconnu = false;   // a word of a newer writer inside the tail
};

std::vector<uint8_t> Enregistrement(const STEnregistrement& e) {
    CKVBuffer b;
    {
        CStyle clBase;
        b << clBase;
    }
    b << static_cast<uint32_t>(e.nVersion);
    if (e.nVersion >= 2) b << 0xDEADBEEFu;  // reserved
    CadreNu(b, 1, 0x00010203);
    if (!e.bTronque) {
        b << int32_t(3) << int32_t(-2);
        CadreNu(b, 3, 0x00111111);
        CadreNu(b, 4, 0x00222222);
        CadreNu(b, 13, 0x00333333);
        b << 0x00ABCDEFu;
        size_t nDebutTaille = 0;
        if (e.nVersion >= 3) {
            nDebutTaille = b.nGetOffset();
            b << 0u;
        }
        if (e.nVersion >= 5) b << CTString(L"vert.png") << CTString(L"horiz.png");
        if (e.nVersion >= 6) b << 0u;
        if (e.bAjoutInconnu) b << 0x55AA55AAu;
        if (e.nVersion >= 3)
            b.SetNombreElement(nDebutTaille, e.nTailleForcee >= 0 ? static_cast<uint32_t>(e.nTailleForcee)
                                                                  : static_cast<uint32_t>(b.nGetOffset() - nDebutTaille));
    }
    b << 0x5E5E5E5Eu;  // the next record's first word
    return {b.pbyGetData(), b.pbyGetData() + b.nGetSize()};
}

// Reads the style from the bytes: the error code (0 without) and the bytes left.
unsigned nLit(const std::vector<uint8_t>& v, CStyleAscenseur& s, size_t* pnReste) {
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    unsigned n = 0;
    try {
        s.DeSerialize(b);
    } catch (const CXError& e) {
        n = e.nGetUserErrorCode();
    }
    *pnReste = b.nGetRemaining();
    return n;
}

TEST(StyleAscenseur, DefautsEtVersions) {
    {
        CStyleAscenseur s;
        EXPECT_FALSE(s.clGetCadreLibelle().bGetPresenceLibelle());
        EXPECT_EQ(s.clGetCadreFond().clGetCouleurFond().nGetValeur(), CCouleur::SysScrollBar.nGetValeur());
        EXPECT_EQ(s.clGetCadrePouce().eGetStyle(), 14);
        EXPECT_EQ(s.clGetCadreFleche2().clGetCouleurFond().nGetValeur(), CCouleur::Sys3DBouton.nGetValeur());
        EXPECT_EQ(s.clGetCouleurFleche().nGetValeur(), CCouleur::SysTexte.nGetValeur());
        EXPECT_TRUE(s.bAvecBoutonsFleches());
    }
    // Fields come only from their version on; a tail of a newer writer is skipped.
    for (int v : {0, 1, 2, 3, 4, 5, 6, 7, 100}) {
        SCOPED_TRACE(v);
        CStyleAscenseur s;
        size_t nReste = 0;
        ASSERT_EQ(nLit(Enregistrement({v, false, -1, v >= 7}), s, &nReste), 0u);
        EXPECT_EQ(nReste, 4u);  // the sentinel
        EXPECT_EQ(s.clGetCadreFond().clGetCouleurFond().nGetValeur(), 0x00010203u);
        EXPECT_EQ(s.nGetMargeFondX(), 3);
        EXPECT_EQ(s.nGetMargeFondY(), -2);
        EXPECT_EQ(s.clGetCadreFleche1().eGetStyle(), 3);
        EXPECT_EQ(s.clGetCadreFleche2().clGetCouleurFond().nGetValeur(), 0x00222222u);
        EXPECT_EQ(s.clGetCadrePouce().eGetStyle(), 13);
        EXPECT_EQ(s.clGetCouleurFleche().nGetValeur(), 0x00ABCDEFu);
        EXPECT_STREQ(s.pszGetNomImage7PartiesV(), v >= 5 ? L"vert.png" : L"");
        EXPECT_STREQ(s.pszGetNomImage7PartiesH(), v >= 5 ? L"horiz.png" : L"");
        EXPECT_EQ(s.bAvecBoutonsFleches(), v < 6);
    }
}

TEST(StyleAscenseur, EnregistrementsRefuses) {
    struct Cas {
        const char* psz;
        STEnregistrement e;
        unsigned nErreur;
        bool bALaFin;  // the reader stops at the buffer's end
    };
    const Cas cas[] = {
        {"negative version", {-1}, 10014, false},
        {"version 101", {101}, 10084, false},
        {"cut after the track", {6, true}, 10011, true},
        {"tail overrun", {6, false, 4}, 10011, true},
        {"tail past the end", {6, false, 1000}, 10011, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        CStyleAscenseur s;
        size_t nReste = 0;
        EXPECT_EQ(nLit(Enregistrement(c.e), s, &nReste), c.nErreur);
        if (c.bALaFin) EXPECT_EQ(nReste, 0u);
    }
    // A string cut short: the record ends inside the horizontal name.
    std::vector<uint8_t> v = Enregistrement({6});
    v.resize(v.size() - 4 - 4 - 6);
    CStyleAscenseur s;
    size_t nReste = 1;
    EXPECT_EQ(nLit(v, s, &nReste), 10011u);
    EXPECT_EQ(nReste, 0u);
}

TEST(StyleAscenseur, EcritureEtRelecture) {
    CStyleAscenseur s;
    s.SetName(L"Asc");
    s.SetMargeFond(2, 5);
    s.SetCouleur(CCouleur(0x00306090));
    s.SetCouleurFleche(CCouleur(0x00010101));
    s.SetAvecBoutonsFleches(0);
    s.SetNomImage7PartiesV(L"v7.png");
    s.SetNomImage7PartiesH(L"h7.png");
    // Frames that name images: the record keeps them, the reader drops them.
    s.clGetCadrePouce().SetStyle(CADRE_9IMAGES);
    s.clGetCadrePouce().SetImage(L"pouce.png");
    s.clGetCadreFond().SetImage(L"fond.png");

    // The same record assembled by hand: base, version, reserved, frames by
    // their own writer, margins, colour, tail size, names, flag.
    CKVBuffer attendu;
    attendu << static_cast<const CStyle&>(s) << 6u << 0u << s.clGetCadreFond() << int32_t(2) << int32_t(5)
            << s.clGetCadreFleche1() << s.clGetCadreFleche2() << s.clGetCadrePouce() << 0x00010101u;
    CKVBuffer noms;
    noms << CTString(L"v7.png") << CTString(L"h7.png");
    attendu << static_cast<uint32_t>(4 + noms.nGetSize() + 4) << CTString(L"v7.png") << CTString(L"h7.png") << 0u;

    CKVBuffer b;
    s.Serialize(b);
    ASSERT_EQ(b.nGetSize(), attendu.nGetSize());
    EXPECT_EQ(std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize()),
              std::vector<uint8_t>(attendu.pbyGetData(), attendu.pbyGetData() + attendu.nGetSize()));

    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStyleAscenseur r;
    r.DeSerialize(b);
    EXPECT_EQ(b.nGetRemaining(), 0u);
    EXPECT_STREQ(r.pszGetName(), L"Asc");
    EXPECT_EQ(r.nGetMargeFondY(), 5);
    EXPECT_EQ(r.clGetCadreFleche1().clGetCouleurFond().nGetValeur(), 0x00306090u);
    CCouleur clClair;
    r.clGetCadrePouce().GetCouleurs(&clClair, nullptr, nullptr);
    EXPECT_EQ(clClair.nGetValeur(), CCouleur(0x00306090).clPlusClair().nGetValeur());
    EXPECT_FALSE(r.bAvecBoutonsFleches());
    EXPECT_STREQ(r.pszGetNomImage7PartiesH(), L"h7.png");
    EXPECT_EQ(r.clGetCadrePouce().eGetStyle(), CADRE_9IMAGES);
    for (const CCadre* pcl : {&r.clGetCadreFond(), &r.clGetCadreFleche1(), &r.clGetCadreFleche2(), &r.clGetCadrePouce()})
        EXPECT_STREQ(pcl->pszGetImage(), L"");

    // The copy takes frames, margins, colour, the flag as 0 or 1 and names.
    CStyleAscenseur c;
    s.SetAvecBoutonsFleches(7);
    c = s;
    EXPECT_EQ(c.nGetMargeFondX(), 2);
    EXPECT_TRUE(c.bAvecBoutonsFleches());
    CKVBuffer bc;
    c.Serialize(bc);
    EXPECT_EQ(bc.pbyGetData()[bc.nGetSize() - 4], 1u);
    EXPECT_STREQ(c.clGetCadrePouce().pszGetImage(), L"pouce.png");
    EXPECT_STREQ(c.pszGetNomImage7PartiesV(), L"v7.png");
}

TEST(StyleAscenseur, RectangleDuFond) {
    CStyleAscenseur s;
    s.SetMargeFond(3, 5);
    s.SetRectCadre(tagRECT{10, 20, 110, 220});
    EXPECT_EQ(s.clGetCadreFond().stGetRect().left, 13);
    EXPECT_EQ(s.clGetCadreFond().stGetRect().top, 25);
    EXPECT_EQ(s.clGetCadreFond().stGetRect().right, 107);
    EXPECT_EQ(s.clGetCadreFond().stGetRect().bottom, 215);

    CDecor9Images d;
    d.SetLargeurRepete(true);
    d.SetCentreRepete(true);
    _SetModeRepeteEtire(&d, 1);
    EXPECT_FALSE(d.bGetLargeurRepete() || d.bGetHauteurRepete() || d.bGetCentreRepete());
    _SetModeRepeteEtire(nullptr, 0);
}

// ---------------------------------------------------------------------------
// 7-part images

// A control that may say it is a scroll bar, with its orientation.
class CAscenseurEssai : public kvessai::CFenCommunEssai {
public:
    bool bAscenseur = true;
    int bVertical = 1;
    bool vbEstAscenceur() override { return bAscenseur; }
    void xGet_PropVertical(CAny* pcl, const STProp*) override {
        int n = bVertical;
        pcl->__SetType(ANYTYPE_KLI4);
        pcl->SetValue(&n);
    }
};

// Images named "<w>x<h>.png" load as an opaque image of that size; the
// loads are counted.
struct STChargeur {
    IMainPnt* piMain = nullptr;
    int nChargements = 0;
};
STChargeur g_stChargeur;

IImagePNT* piImageDeTaille(IMainPnt* piMain, int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(0xFF336699u);
    const std::string sChemin =
        (std::filesystem::temp_directory_path() / ("kv_asc7_" + std::to_string(getpid()) + ".png")).string();
    if (!image.save(QString::fromStdString(sChemin), "PNG")) return nullptr;
    IImagePNT* pi = piMain->piCreeImageVide();
    if (pi && !pi->bChargeFichier(std::filesystem::path(sChemin).wstring().c_str(), 2, nullptr)) {
        pi->Release();
        pi = nullptr;
    }
    std::filesystem::remove(sChemin);
    return pi;
}

// The window part's hooks with the stand-in loader in place of its own.
bool bChargeImageEssai(CFenCommun*, const wchar_t* pszNom, IImagePNT** pp, const tagSIZE&, int, int) {
    ++g_stChargeur.nChargements;
    int w = 0, h = 0;
    *pp = std::swscanf(pszNom, L"%dx%d", &w, &h) == 2 ? piImageDeTaille(g_stChargeur.piMain, w, h) : nullptr;
    return *pp != nullptr;
}
CCadre::STCrochetsUtilisateur g_stCrochetsChargeur = {};

class StyleAscenseur7Parties : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        kvessai::CFixturePeintre::SetUp();
        if (HasFatalFailure()) return;
        g_stChargeur.piMain =
            static_cast<IMainPnt*>(kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr));
        ASSERT_NE(g_stChargeur.piMain, nullptr);
        g_stChargeur.nChargements = 0;
        m_clChamp.bVivantEssai = true;  // built before: the window part's hooks are in
        m_pstCrochetsAvant = CCadre::s_pstGetCrochetsUtilisateur();
        ASSERT_NE(m_pstCrochetsAvant, nullptr);
        g_stCrochetsChargeur = *m_pstCrochetsAvant;
        g_stCrochetsChargeur.pfnChargeImagePNT = &bChargeImageEssai;
        CCadre::s_SetCrochetsUtilisateur(&g_stCrochetsChargeur);
    }
    void TearDown() override {
        m_clStyle.vLibereChamp();
        if (m_pstCrochetsAvant) CCadre::s_SetCrochetsUtilisateur(m_pstCrochetsAvant);
        if (g_stChargeur.piMain) g_stChargeur.piMain->ReleaseMainPnt();
        g_stChargeur.piMain = nullptr;
        kvessai::CFixturePeintre::TearDown();
    }

    // The journal of the frame drawn at 40 x 60 on a recording painter.
    std::string sJournal(CCadre& c) {
        c.SetRect(0, 0, 40, 60);
        return sJournalDessin(40, 60, [&](CInfoDessin& clInfo) { c.Draw(clInfo); });
    }
    // The part of the image the frame draws: the bounds of the sources of
    // its drawn pieces ("DessineImagePartie I:wxh style x,y,cx,cy dest").
    std::vector<int> Source(CCadre& c) {
        std::istringstream is(sJournal(c));
        std::string sLigne;
        int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
        while (std::getline(is, sLigne)) {
            if (sLigne.rfind("DessineImagePartie", 0) != 0) continue;
            std::istringstream ls(sLigne);
            std::string sMot, sImage, sStyle, sSource;
            ls >> sMot >> sImage >> sStyle >> sSource;
            int x, y, cx, cy;
            if (std::sscanf(sSource.c_str(), "%d,%d,%d,%d", &x, &y, &cx, &cy) != 4) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + cx), y1 = std::max(y1, y + cy);
        }
        if (x0 == INT32_MAX) return {};
        return {x0, y0, x1, y1};
    }
    static std::vector<int> V(const tagRECT& r) { return {r.left, r.top, r.right, r.bottom}; }
    static std::vector<int> Marges(CCadre& c) {
        tagRECT r{};
        if (c.pclGet9Images()) c.pclGet9Images()->GetZoneDecoupage(&r);
        return V(r);
    }

    const CCadre::STCrochetsUtilisateur* m_pstCrochetsAvant = nullptr;
    CAscenseurEssai m_clChamp;
    CStyleAscenseur m_clStyle;
};

TEST_F(StyleAscenseur7Parties, BarreVerticale) {
    m_clStyle.SetNomImage7PartiesV(L"96x160.png");
    m_clStyle.SetNomImage7PartiesH(L"240x30.png");
    m_clStyle.Init(&m_clChamp);
    EXPECT_EQ(g_stChargeur.nChargements, 0);  // bound without loading
    m_clStyle.InitMode7Parties(&m_clChamp);
    EXPECT_TRUE(m_clStyle.bImages7PartiesPreparees());
    EXPECT_EQ(g_stChargeur.nChargements, 1);  // one load for the four frames
    CCadre* const apcl[] = {&m_clStyle.clGetCadreFleche1(), &m_clStyle.clGetCadreFond(), &m_clStyle.clGetCadrePouce(),
                            &m_clStyle.clGetCadreFleche2()};
    for (CCadre* pcl : apcl) {
        EXPECT_EQ(pcl->eGetStyle(), CADRE_9IMAGES);
        EXPECT_STREQ(pcl->pszGetImage(), L"96x160.png");
        ASSERT_NE(pcl->pclGet9Images(), nullptr);
        EXPECT_EQ(pcl->pclGet9Images()->pclGetImageBasePNT(), apcl[0]->pclGet9Images()->pclGetImageBasePNT());
        EXPECT_FALSE(pcl->pclGet9Images()->bGetCentreRepete() || pcl->pclGet9Images()->bGetLargeurRepete());
    }
    // w 24, h 20, g 16.
    EXPECT_EQ(Source(*apcl[0]), (std::vector<int>{0, 0, 24, 20}));
    EXPECT_EQ(Source(*apcl[1]), (std::vector<int>{0, 20, 24, 60}));
    EXPECT_EQ(Source(*apcl[2]), (std::vector<int>{0, 60, 24, 100}));
    EXPECT_EQ(Source(*apcl[3]), (std::vector<int>{0, 100, 24, 120}));
    EXPECT_EQ(V(m_clStyle.stGetRectGlyphe(0)), (std::vector<int>{0, 120, 16, 133}));
    EXPECT_EQ(V(m_clStyle.stGetRectGlyphe(1)), (std::vector<int>{0, 133, 16, 146}));
    EXPECT_EQ(V(m_clStyle.stGetRectGlyphe(2)), (std::vector<int>{0, 146, 16, 160}));
    EXPECT_EQ(Marges(m_clStyle.clGetCadrePouce()), (std::vector<int>{4, 8, 4, 8}));
    EXPECT_EQ(Marges(m_clStyle.clGetCadreFond()), (std::vector<int>{4, 8, 4, 8}));
    EXPECT_EQ(m_clStyle.clGetCadrePouce().clGetCouleurFond().nGetValeur(), CCouleur::Transparent.nGetValeur());

    // Prepared: nothing again until a name changes.
    m_clStyle.InitMode7Parties(&m_clChamp);
    EXPECT_EQ(g_stChargeur.nChargements, 1);
    m_clStyle.SetNomImage7PartiesV(L"48x80.png");
    EXPECT_FALSE(m_clStyle.bImages7PartiesPreparees());
    m_clStyle.InitMode7Parties(&m_clChamp);
    EXPECT_EQ(g_stChargeur.nChargements, 2);
    EXPECT_EQ(Source(m_clStyle.clGetCadrePouce()), (std::vector<int>{0, 30, 12, 50}));
}

TEST_F(StyleAscenseur7Parties, BarreHorizontale) {
    m_clChamp.bVertical = 0;
    m_clStyle.SetNomImage7PartiesV(L"96x160.png");
    m_clStyle.SetNomImage7PartiesH(L"240x30.png");
    m_clStyle.Init(&m_clChamp);
    m_clStyle.InitMode7Parties(&m_clChamp);
    EXPECT_STREQ(m_clStyle.clGetCadreFond().pszGetImage(), L"240x30.png");
    // w 10, h 10, g 6.
    EXPECT_EQ(Source(m_clStyle.clGetCadreFleche1()), (std::vector<int>{0, 0, 10, 10}));
    EXPECT_EQ(Source(m_clStyle.clGetCadreFond()), (std::vector<int>{10, 0, 30, 10}));
    EXPECT_EQ(Source(m_clStyle.clGetCadrePouce()), (std::vector<int>{30, 0, 50, 10}));
    EXPECT_EQ(Source(m_clStyle.clGetCadreFleche2()), (std::vector<int>{50, 0, 60, 10}));
    EXPECT_EQ(V(m_clStyle.stGetRectGlyphe(0)), (std::vector<int>{0, 10, 6, 16}));
    EXPECT_EQ(V(m_clStyle.stGetRectGlyphe(2)), (std::vector<int>{0, 23, 6, 30}));
    EXPECT_EQ(Marges(m_clStyle.clGetCadrePouce()), (std::vector<int>{8, 4, 8, 4}));
}

TEST_F(StyleAscenseur7Parties, ImagePlusPetiteQuUnePartie) {
    // 3 x 7: every piece is empty; no frame may draw the whole image instead.
    m_clStyle.SetNomImage7PartiesV(L"3x7.png");
    m_clStyle.Init(&m_clChamp);
    m_clStyle.InitMode7Parties(&m_clChamp);
    EXPECT_EQ(g_stChargeur.nChargements, 1);
    for (CCadre* pcl : {&m_clStyle.clGetCadreFleche1(), &m_clStyle.clGetCadreFond(), &m_clStyle.clGetCadrePouce(),
                        &m_clStyle.clGetCadreFleche2()})
        EXPECT_EQ(sJournal(*pcl).find("DessineImage"), std::string::npos) << sJournal(*pcl);
    EXPECT_EQ(V(m_clStyle.stGetRectGlyphe(2)), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(StyleAscenseur7Parties, SansEffet) {
    m_clStyle.SetNomImage7PartiesV(L"96x160.png");
    // Not a scroll bar, or no control: nothing changes.
    m_clChamp.bAscenseur = false;
    m_clStyle.Init(&m_clChamp);
    m_clStyle.InitMode7Parties(&m_clChamp);
    m_clStyle.InitMode7Parties(nullptr);
    EXPECT_FALSE(m_clStyle.bImages7PartiesPreparees());
    EXPECT_EQ(g_stChargeur.nChargements, 0);
    EXPECT_EQ(m_clStyle.clGetCadrePouce().eGetStyle(), 14);
    EXPECT_STREQ(m_clStyle.clGetCadreFleche1().pszGetImage(), L"");
    // An image that does not load: prepared, nothing cut.
    m_clChamp.bAscenseur = true;
    m_clStyle.SetNomImage7PartiesV(L"absente.png");
    m_clStyle.InitMode7Parties(&m_clChamp);
    EXPECT_EQ(g_stChargeur.nChargements, 1);
    EXPECT_STREQ(m_clStyle.clGetCadrePouce().pszGetImage(), L"");
    EXPECT_EQ(V(m_clStyle.stGetRectGlyphe(0)), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace essai_style_ascenseur
