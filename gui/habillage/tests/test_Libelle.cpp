// Captions on the painter stand-in's recording back end, whose text model (a
// character is 0.6 x the pixel height wide, a line the pixel height high)
// makes every layout exact: alignment and indent, the measuring short-cuts
// (lines the zone cannot show, 40000 characters, the width estimate), the
// final full stop that does not wrap, greying and shadows, colour -1, the
// record with and without tag and cut short, and the aggregate by raw slot.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/Libelle.h"
#include "host/services/HostServices.h"
#include "gui/draw/tests/ApiPeintreEssai.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_libelle {

using CApiPeintre = kvessai::CApiPeintre;

using kvessai::vLignesJournal;

bool bCommence(const std::string& s, const char* psz) { return s.rfind(psz, 0) == 0; }

// The text-format field of a journal line (alignments, flags, colour).
std::string sFormatDe(const std::string& s) {
    const size_t n = s.find("T:");
    return n == std::string::npos ? std::string() : s.substr(n, s.find(' ', n) - n);
}

// The captions' font in the tests: 10 pixels, so 6 pixels a character.
CLibelle* pclInitLibelle(CLibelle* p) {
    tagLOGFONTW st{};
    st.lfHeight = -10;
    st.lfWeight = 400;
    std::wcscpy(st.lfFaceName, L"DejaVu Sans");
    p->SetPoliceLibelle(st);
    return p;
}

class Libelle : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_api.pfnSetRendu && m_api.pfnJournal) << dlerror();
        m_piAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        m_api.pfnSetRendu(1);  // recording
        m_piPeintre = CInfoDessin::piCreePeintreMemoire(CSize2D(300, 200), 0, 0, nullptr);
        ASSERT_NE(m_piPeintre, nullptr);
        m_pclInfo = new CInfoDessin(m_piPeintre);
        pclInitLibelle(&m_cl);
    }
    void TearDown() override {
        CLibelle::s_SetEnvironnement(nullptr);
        delete m_pclInfo;
        if (m_piPeintre) m_piPeintre->Release();
        CInfoDessin::s_DetruitPeintreTemp();
        m_api.pfnSetRendu(-1);
        CInformationDLL::ms_piLibShop = m_piAvant;
    }
    // The journal lines written since the last call.
    std::vector<std::string> vNouveau() {
        std::vector<std::string> v = vLignesJournal(m_api.pfnJournal(m_piPeintre));
        std::vector<std::string> vNouv(v.begin() + static_cast<long>(std::min(m_nVu, v.size())), v.end());
        m_nVu = v.size();
        return vNouv;
    }
    // Lines of the journal that start with the operation (painter fonts made
    // and released are left out).
    std::vector<std::string> vOps(const char* pszOp) {
        std::vector<std::string> v;
        for (auto& s : vNouveau())
            if (bCommence(s, pszOp)) v.push_back(s);
        return v;
    }

    static inline CApiPeintre m_api;
    ILibShop* m_piAvant = nullptr;
    IPeintre* m_piPeintre = nullptr;
    CInfoDessin* m_pclInfo = nullptr;
    size_t m_nVu = 0;
    CLibelle m_cl;
};

// ---------------------------------------------------------------------------
// Alignment

TEST(LibelleAlign, CalculeRectAligne) {
    const tagRECT r{10, 20, 110, 70};  // 100 x 50
    struct {
        int h, v;
        tagRECT attendu;
    } const aCas[] = {
        {0, 0, {10, 20, 40, 30}},   {1, 1, {45, 40, 75, 50}},   {2, 2, {80, 60, 110, 70}},
        {-1, -1, {10, 20, 40, 30}}, {3, 0, {10, 20, 40, 30}},   {4, 0, {0, 20, 30, 30}},  // other: x = 0
        {0, 3, {10, 0, 40, 10}},    {1, 2, {45, 60, 75, 70}},
    };
    for (const auto& c : aCas) {
        tagRECT o{};
        CalculeRectAligne(r, static_cast<EHAlign>(c.h), static_cast<EVAlign>(c.v), 30, 10, &o);
        EXPECT_EQ(std::vector<int>({o.left, o.top, o.right, o.bottom}),
                  std::vector<int>({c.attendu.left, c.attendu.top, c.attendu.right, c.attendu.bottom}))
            << c.h << "," << c.v;
    }
}

TEST(LibelleAlign, IndentEtSetAlign) {
    CLibelle cl;
    cl.SetAlign(VALIGN_BAS, HALIGN_CENTRE);
    cl.SetAlign(static_cast<EVAlign>(-1), HALIGN_DROITE);  // only the horizontal one
    EXPECT_EQ(cl.eGetVAlign(), VALIGN_BAS);
    EXPECT_EQ(cl.eGetHAlign(), HALIGN_DROITE);
    cl.SetAlign(VALIGN_HAUT, static_cast<EHAlign>(-1));
    EXPECT_EQ(cl.eGetHAlign(), HALIGN_DROITE);
    EXPECT_EQ(cl.eGetVAlign(), VALIGN_HAUT);
    // Right-aligned with indent 5 in 0..100: the box ends at 94, one wider.
    cl.SetIndentation(5);
    tagRECT o{};
    cl.CalcRectAffichage(tagRECT{0, 0, 100, 20}, &o, 30, 10);
    EXPECT_EQ(std::vector<int>({o.left, o.top, o.right, o.bottom}), std::vector<int>({63, 0, 94, 10}));
    cl.SetAlign(VALIGN_HAUT, HALIGN_GAUCHE);
    cl.CalcRectAffichage(tagRECT{0, 0, 100, 20}, &o, 30, 10);
    EXPECT_EQ(std::vector<int>({o.left, o.right}), std::vector<int>({5, 35}));
}

TEST_F(Libelle, AligneADroiteAvecIndentDessine) {
    m_cl.SetZone(tagRECT{0, 0, 100, 20});
    m_cl.SetAlign(VALIGN_HAUT, HALIGN_DROITE);
    m_cl.SetIndentation(5);
    vNouveau();
    tagRECT rUtilise{};
    m_cl.DrawPeintre(*m_pclInfo, L"abc", 0, &rUtilise);  // 18 x 10
    EXPECT_EQ(std::vector<int>({rUtilise.left, rUtilise.top, rUtilise.right, rUtilise.bottom}),
              std::vector<int>({75, 0, 94, 10}));
    const auto v = vOps("DessineTexte");
    ASSERT_EQ(v.size(), 1u);
    // Single-line: the format stays left-aligned, the caption places the box.
    EXPECT_NE(v[0].find("T:0,0,0,0,"), std::string::npos) << v[0];
    EXPECT_NE(v[0].find("\"abc\" 75,0,19,10"), std::string::npos) << v[0];
}

// ---------------------------------------------------------------------------
// Measuring

TEST_F(Libelle, TexteVide) {
    m_cl.SetZone(tagRECT{0, 0, 100, 40});
    m_cl.SetMultiligne(true);
    m_cl.SetTypeOmbre(13);
    vNouveau();
    for (unsigned nMode : {0u, 1u, 2u}) {
        for (const wchar_t* psz : {L"", static_cast<const wchar_t*>(nullptr)}) {
            int w = -1, h = -1;
            m_cl.GetNeededSizePeintre(*m_pclInfo, psz, &w, &h, nMode, 55);
            EXPECT_EQ(w, 0) << nMode;
            EXPECT_EQ(h, 0) << nMode;
            tagSIZE st{-1, -1};
            m_cl.GetNeededSizeExPeintre(*m_pclInfo, psz, nMode, 50, &st);
            EXPECT_EQ(st.cx, 0);
            EXPECT_EQ(st.cy, 0);
        }
    }
    EXPECT_EQ(m_cl.nGetNbLigneNeeded(*m_pclInfo, L"", 50), 0);
    tagRECT r{1, 2, 3, 4};
    EXPECT_TRUE(m_cl._GetNeededRect(*m_pclInfo, L"", &r));
    EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}), std::vector<int>({0, 0, 0, 0}));
    m_cl.DrawPeintre(*m_pclInfo, L"", 0);
    m_cl.DrawPeintre(*m_pclInfo, L"", 1);
    m_cl.DrawInternalScroll(*m_pclInfo, L"", nullptr, 0);
    EXPECT_TRUE(vNouveau().empty());
    // Without a painter nothing is measured.
    CInfoDessin clSans;
    EXPECT_FALSE(m_cl._GetNeededRect(clSans, L"abc", &r));
    EXPECT_EQ(r.right, 0);
}

TEST_F(Libelle, HauteurUneLigneEnCache) {
    vNouveau();
    EXPECT_EQ(m_cl.nGetHauteur1LigneTexte(m_pclInfo), 10);
    EXPECT_EQ(m_cl.nGetHauteur1LigneTexte(m_pclInfo), 10);
    EXPECT_EQ(vOps("MesureTexteFormate").size(), 1u);  // measured once
    // A new font is measured again.
    tagLOGFONTW st{};
    m_cl.GetPoliceLibelle(&st);
    st.lfHeight = -20;
    m_cl.SetPoliceLibelle(st);
    EXPECT_EQ(m_cl.nGetHauteur1LigneTexte(m_pclInfo), 20);
    const auto v = vOps("MesureTexteFormate");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v[0].find("0,0,1000,0 \"A\""), std::string::npos) << v[0];
    // Without a context the scratch painter measures; a dropped font cache
    // measures again.
    CLibelle autre;
    pclInitLibelle(&autre);
    EXPECT_EQ(autre.nGetHauteur1LigneTexte(nullptr), 10);
    m_cl.DiscardFontCache(nullptr);
    EXPECT_EQ(m_cl.nGetHauteur1LigneTexte(m_pclInfo), 20);
    EXPECT_EQ(vOps("MesureTexteFormate").size(), 1u);
    // Lines of a wrapped text.
    m_cl.SetMultiligne(true);
    EXPECT_EQ(m_cl.nGetNbLigneNeeded(*m_pclInfo, L"a\nb\r\nc", 50), 3);
    EXPECT_EQ(m_cl.nGetNbLigneNeeded(*m_pclInfo, L"a\nb", 0), 1);
}

TEST_F(Libelle, RaccourcisDeMesure) {
    // Multi-line, mode 1, a zone of 100 x 50: five lines of 10 pixels.
    m_cl.SetZone(tagRECT{0, 0, 100, 50});
    m_cl.SetMultiligne(true);
    ASSERT_EQ(m_cl.nGetHauteur1LigneTexte(m_pclInfo), 10);
    const std::wstring s40000(40000, L'a');
    const std::wstring s39999 = std::wstring(39998, L'a') + L"\n";
    struct {
        const wchar_t* psz;
        int nMesures;  // MesureTexteFormate calls
        int w, h;
    } const aCas[] = {
        {L"1\n2\n3\n4\n5\n6", 0, 100, 77},  // five line feeds: the zone is the answer
        {s40000.c_str(), 0, 100, 77},      // 40000 characters
        // 39999 characters: estimated too wide, measured wrapped at once.
        {s39999.c_str(), 1, 239988, 20},
        {L"1\n2\n3\n4", 1, 6, 40},          // fits: measured
    };
    for (const auto& c : aCas) {
        vNouveau();
        int w = 0, h = 0;
        m_cl.GetNeededSizePeintre(*m_pclInfo, c.psz, &w, &h, 1, 77);
        const auto v = vOps("MesureTexteFormate");
        EXPECT_EQ(static_cast<int>(v.size()), c.nMesures) << std::wcslen(c.psz);
        if (c.nMesures == 1 && c.w == 239988) EXPECT_NE(v[0].find(" 0,0,100,50 "), std::string::npos) << v[0];
        EXPECT_EQ(w, c.w) << std::wcslen(c.psz);
        EXPECT_EQ(h, c.h) << std::wcslen(c.psz);
    }
    // A zone at most two lines high answers the zone when the text is too wide.
    m_cl.SetZone(tagRECT{0, 0, 50, 20});
    vNouveau();
    int w = 0, h = 0;
    m_cl.GetNeededSizePeintre(*m_pclInfo, L"un texte bien trop long", &w, &h, 1, 0);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 20);
    EXPECT_TRUE(vOps("MesureTexteFormate").empty());
}

TEST_F(Libelle, PointFinalNeRetournePas) {
    // Zone width W; the text is 60 pixels wide on one line (10 characters).
    m_cl.SetMultiligne(true);
    struct {
        int W;
        const wchar_t* psz;
        bool bRemesure;  // measured again wrapped at W
    } const aCas[] = {
        {58, L"abcdefghi.", false},  // two pixels over, a single final dot
        {59, L"abcdefghi.", false},  // one pixel over
        {60, L"abcdefghi.", false},  // fits
        {58, L"abcdefgh..", true},   // two dots
        {57, L"abcdefghi.", true},   // three pixels over
        {58, L"abcdefghi.\na.", true},  // a line feed
        {58, L"abcdefghij", true},      // no dot
        {4, L".", true},                // a lone dot has no character before it
    };
    for (const auto& c : aCas) {
        m_cl.SetZone(tagRECT{0, 0, c.W, 100});
        vNouveau();
        int w = 0, h = 0;
        m_cl.GetNeededSizePeintre(*m_pclInfo, c.psz, &w, &h, 0, 0);
        const auto v = vOps("MesureTexteFormate");
        ASSERT_EQ(v.size(), c.bRemesure ? 2u : 1u) << c.W << " " << v.back();
        if (c.bRemesure) EXPECT_NE(v[1].find(" 0,0," + std::to_string(c.W) + ",100 "), std::string::npos) << v[1];
        if (!c.bRemesure) EXPECT_EQ(w, 60);
    }
    // Mode 2 never wraps; a single-line caption neither.
    m_cl.SetZone(tagRECT{0, 0, 30, 100});
    vNouveau();
    m_cl.GetNeededSizePeintre(*m_pclInfo, L"abcdefgh..", nullptr, nullptr, 2, 0);
    EXPECT_EQ(vOps("MesureTexteFormate").size(), 1u);
    m_cl.SetMultiligne(false);
    int w = 0;
    m_cl.GetNeededSizePeintre(*m_pclInfo, L"abcdefgh..", &w, nullptr, 0, 0);
    EXPECT_EQ(vOps("MesureTexteFormate").size(), 1u);
    EXPECT_EQ(w, 60);
}

TEST_F(Libelle, TailleExEtPoliceInclinee) {
    tagSIZE st{};
    m_cl.GetNeededSizeExPeintre(*m_pclInfo, L"abcde", 0, 10, &st);
    EXPECT_EQ(st.cx, 30);
    EXPECT_EQ(st.cy, 10);
    vNouveau();
    m_cl.GetNeededSizeExPeintre(*m_pclInfo, L"abcde", 1, 10, &st);  // narrower: wrapped at 10
    EXPECT_EQ(st.cx, 10);
    auto v = vOps("MesureTexteFormate");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NE(v[1].find("T:0,0,1,1,"), std::string::npos) << v[1];
    m_cl.GetNeededSizeExPeintre(*m_pclInfo, L"ab\rc", 1, 100, &st);  // a CR: wrapped too
    EXPECT_EQ(st.cx, 100);
    EXPECT_EQ(st.cy, 20);
    // Turned by 90 degrees: the box's sides swap.
    tagLOGFONTW f{};
    m_cl.GetPoliceLibelle(&f);
    f.lfEscapement = f.lfOrientation = 900;
    m_cl.SetPoliceLibelle(f);
    m_cl.GetNeededSizeExPeintre(*m_pclInfo, L"abcde", 0, 0, &st);
    EXPECT_EQ(st.cx, 10);
    EXPECT_EQ(st.cy, 30);
    m_cl.GetNeededSizeExPeintre(*m_pclInfo, L"abcde", 16, 0, &st);  // not turned
    EXPECT_EQ(st.cx, 30);
    m_cl.SetZone(tagRECT{0, 0, 100, 100});
    int w = 0, h = 0;
    m_cl.GetNeededSizePeintre(*m_pclInfo, L"abcde", &w, &h, 0, 0);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 30);
}

TEST_F(Libelle, DebutDuTexteIncline) {
    EXPECT_EQ(m_cl.stGetOfferYTexteIncline(*m_pclInfo, L"abc").y, 0);  // not rotated
    m_cl.clGetPolice().SetAngleActif(true);
    struct {
        int nEscapement;
        tagPOINT attendu;
    } const aCas[] = {
        // 90 degrees: text 18 high turned, its first letter 6; |sin| x (6 / 2) = 3.
        {900, {0, 3 - 6 + 18}},
        {-900, {5, 0}},  // negative: half the font size across
    };
    for (const auto& c : aCas) {
        tagLOGFONTW f{};
        m_cl.GetPoliceLibelle(&f);
        f.lfEscapement = f.lfOrientation = c.nEscapement;
        m_cl.SetPoliceLibelle(f);
        const tagPOINT pt = m_cl.stGetOfferYTexteIncline(*m_pclInfo, L"abc");
        EXPECT_EQ(pt.x, c.attendu.x) << c.nEscapement;
        EXPECT_EQ(pt.y, c.attendu.y) << c.nEscapement;
    }
    EXPECT_EQ(m_cl.stGetOfferYTexteIncline(*m_pclInfo, L"").x, 0);
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(Libelle, OmbreTreizeContreGrise) {
    m_cl.SetZone(tagRECT{10, 10, 100, 30});
    m_cl.SetCouleur(CCouleur(0x0000FF));
    m_cl.SetCouleurOmbre(CCouleur(0x00FF00));
    m_cl.SetGereEtCommercial(false);  // the one-line form draws at a point
    m_cl.SetTypeOmbre(13);
    vNouveau();
    m_cl.DrawPeintre(*m_pclInfo, L"ab", 0);
    auto v = vOps("DessineTexte");
    ASSERT_EQ(v.size(), 5u);
    const char* aszPoints[] = {" 9,10", " 11,10", " 10,9", " 10,11", " 10,10"};  // left, right, up, down, text
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(bCommence(v[i], "DessineTexteAuPoint")) << v[i];
        EXPECT_NE(v[i].find(std::string("\"ab\"") + aszPoints[i]), std::string::npos) << v[i];
    }
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(sFormatDe(v[i]), sFormatDe(v[0]));  // the outline in one colour
    EXPECT_NE(sFormatDe(v[4]), sFormatDe(v[0]));                                   // the text in its own
    // Greyed: embossed, never a shadow.
    m_cl.DrawPeintre(*m_pclInfo, L"ab", 1);
    v = vOps("DessineTexte");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NE(v[0].find("\"ab\" 11,11"), std::string::npos) << v[0];
    EXPECT_NE(v[1].find("\"ab\" 10,10"), std::string::npos) << v[1];
    // Flat greying: once, in mid grey.
    static const CLibelle::STEnvironnementLibelle stPlat{[] { return true; }, nullptr};
    CLibelle::s_SetEnvironnement(&stPlat);
    m_cl.DrawPeintre(*m_pclInfo, L"ab", 1);
    v = vOps("DessineTexte");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v[0].find("808080"), std::string::npos) << v[0];
    // Shadow 0: the text alone.
    m_cl.SetTypeOmbre(0);
    m_cl.DrawPeintre(*m_pclInfo, L"ab", 0);
    EXPECT_EQ(vOps("DessineTexte").size(), 1u);
}

TEST_F(Libelle, OmbresDecalees) {
    m_cl.SetZone(tagRECT{10, 10, 100, 30});
    m_cl.SetGereEtCommercial(false);
    struct {
        int t;
        std::vector<const char*> vPoints;
    } const aCas[] = {
        {1, {" 11,11", " 10,10"}},
        {6, {" 11,11", " 9,9", " 10,10"}},  // second colour on the other side first
        {11, {" 9,10", " 10,10"}},
        {20, {" 10,10", " 10,10"}},  // unknown: no offset
    };
    for (const auto& c : aCas) {
        m_cl.SetTypeOmbre(c.t);
        vNouveau();
        m_cl.DrawPeintre(*m_pclInfo, L"ab", 0);
        const auto v = vOps("DessineTexte");
        ASSERT_EQ(v.size(), c.vPoints.size()) << c.t;
        for (size_t i = 0; i < v.size(); ++i)
            EXPECT_NE(v[i].find(std::string("\"ab\"") + c.vPoints[i]), std::string::npos) << c.t << ": " << v[i];
    }
}

TEST_F(Libelle, CouleurMoinsUnNeDessineRien) {
    m_cl.SetZone(tagRECT{0, 0, 100, 20});
    for (unsigned nCouleur : {0xFFFFFFFFu, 0xFF000000u}) {
        m_cl.SetCouleur(CCouleur(nCouleur));
        vNouveau();
        m_cl.DrawPeintre(*m_pclInfo, L"abc", 0);
        m_cl.DrawPeintre(*m_pclInfo, L"abc", 1);
        m_cl.DrawInternalPeintre(*m_pclInfo, L"abc", nullptr, 1);
        m_cl.DrawWithBackGroundZone(*m_pclInfo, L"abc", 1, tagRECT{1, 1, 1, 1});
        EXPECT_TRUE(vOps("DessineTexte").empty()) << std::hex << nCouleur;
    }
}

TEST_F(Libelle, MultiligneEtFondDeZone) {
    m_cl.SetZone(tagRECT{0, 0, 60, 40});
    m_cl.SetMultiligne(true);
    m_cl.SetAlign(VALIGN_BAS, HALIGN_DROITE);
    m_cl.SetCouleurFond(CCouleur(0x112233));
    vNouveau();
    m_cl.DrawWithBackGroundZone(*m_pclInfo, L"ab\r\ncd", 0, tagRECT{2, 3, 4, 5});
    const auto v = vNouveau();
    std::vector<std::string> vUtiles;
    for (const auto& s : v)
        if (bCommence(s, "RemplitRectangle") || bCommence(s, "DessineTexte")) vUtiles.push_back(s);
    ASSERT_EQ(vUtiles.size(), 2u);
    EXPECT_NE(vUtiles[0].find("-2,-3,66,48"), std::string::npos) << vUtiles[0];
    // Two lines of 12 x 10, right-aligned in the format, placed bottom right.
    EXPECT_NE(vUtiles[1].find("T:2,0,1,1,"), std::string::npos) << vUtiles[1];
    EXPECT_NE(vUtiles[1].find("\"ab\\ncd\" 46,20,13,20"), std::string::npos) << vUtiles[1];
}

// ---------------------------------------------------------------------------
// Record

struct STEtat {
    uint32_t nFond;
    int h, v, bMulti, nOmbre;
    uint32_t nOmbre1, nOmbre2;
    int nHauteur;
    bool operator==(const STEtat&) const = default;
};
STEtat stEtat(const CLibelle& cl) {
    return {cl.clGetCouleurFond().nGetValeur(), cl.eGetHAlign(), cl.eGetVAlign(), cl.bGetMultiligne(),
            cl.eGetTypeOmbre(), cl.clGetCouleurOmbre().nGetValeur(), cl.clGetCouleurOmbre2().nGetValeur(),
            cl.clGetPolice().stGetLogFont().lfHeight};
}

void EcritPolice(CKVBuffer& b, int nHauteur) {
    CPolice clPolice;
    CLogFont96 st;
    st.lfHeight = nHauteur;
    std::wcscpy(st.lfFaceName, L"Arial");
    clPolice.SetLogFont(&st);
    b << clPolice;
}

TEST(LibelleRecord, AllerRetour) {
    CLibelle cl;
    cl.SetCouleurFond(CCouleur(0x123456));
    cl.SetAlign(VALIGN_CENTRE, HALIGN_DROITE);
    cl.SetMultiligne(true);
    cl.SetTypeOmbre(7);
    cl.SetCouleurOmbre(CCouleur(0xABCDEF));
    cl.SetCouleurOmbre2(CCouleur(0x010203));
    CKVBuffer b;
    b << cl;
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    uint32_t dwTag = 0;
    ASSERT_TRUE(b.Get(&dwTag, 4));
    EXPECT_EQ(dwTag, 603u);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CLibelle lu;
    int nDemi = 9;
    lu.DeserialiseLibelle(b, MIGRE_AUCUNE, &nDemi);
    EXPECT_EQ(stEtat(lu), stEtat(cl));
    EXPECT_EQ(nDemi, 0);
    EXPECT_EQ(b.nGetOffset(), b.nGetSize());
}

TEST(LibelleRecord, Tag602EtSansTag) {
    // Tag 602: the shadow comes back, no half-unit flag.
    CKVBuffer b;
    b << uint32_t(602) << uint32_t(0x445566) << uint32_t(0) << int32_t(1) << int32_t(2);
    EcritPolice(b, -15);
    b << int32_t(1) << int32_t(4) << uint32_t(0x0A0B0C) << uint32_t(0x0D0E0F);
    b << uint32_t(0xDEADBEEF);  // the next record
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CLibelle cl;
    int nDemi = 9;
    cl.DeserialiseLibelle(b, MIGRE_AUCUNE, &nDemi);
    EXPECT_EQ(stEtat(cl), (STEtat{0x445566, 1, 2, 1, 4, 0x0A0B0C, 0x0D0E0F, -15}));
    EXPECT_EQ(nDemi, -1);
    EXPECT_EQ(b.nGetOffset() + 4, b.nGetSize());

    // 601: up to multi-line, no shadow.
    CKVBuffer b601;
    b601 << uint32_t(601) << uint32_t(0x1) << uint32_t(0) << int32_t(2) << int32_t(1);
    EcritPolice(b601, -12);
    b601 << int32_t(1);
    b601.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CLibelle c601;
    c601.SetTypeOmbre(3);
    c601.DeserialiseLibelle(b601, MIGRE_AUCUNE, &nDemi);
    EXPECT_EQ(c601.eGetTypeOmbre(), 0);
    EXPECT_TRUE(c601.bGetMultiligne());
    EXPECT_EQ(b601.nGetOffset(), b601.nGetSize());

    // No tag: the first word is the background colour; fields up to the font.
    for (uint32_t nPremier : {0x00FF00u, 600u, 606u, 0xFBADC0DEu}) {
        CKVBuffer bAncien;
        bAncien << nPremier << uint32_t(0) << int32_t(1) << int32_t(1);
        EcritPolice(bAncien, -13);
        bAncien << int32_t(1);  // not read: the next record
        bAncien.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CLibelle ancien;
        ancien.SetTypeOmbre(5);
        ancien.DeserialiseLibelle(bAncien, MIGRE_AUCUNE, &nDemi);
        EXPECT_EQ(ancien.clGetCouleurFond().nGetValeur(), nPremier);
        EXPECT_EQ(ancien.eGetTypeOmbre(), 0);  // no shadow restored
        EXPECT_FALSE(ancien.bGetMultiligne());
        EXPECT_EQ(ancien.clGetPolice().stGetLogFont().lfHeight, -13);
        EXPECT_EQ(nDemi, -1);
        EXPECT_EQ(bAncien.nGetOffset() + 4, bAncien.nGetSize()) << nPremier;
    }
}

TEST(LibelleRecord, PoliceMigreeSansDebordement) {
    // A height from the record doubled by the migration to normal units
    // saturates instead of overflowing.
    for (int nHauteur : {1667457891, -1667457891, -11}) {
        CKVBuffer b;
        b << uint32_t(603) << uint32_t(0) << uint32_t(0) << int32_t(0) << int32_t(0);
        EcritPolice(b, nHauteur);
        b << int32_t(0) << int32_t(0) << uint32_t(0) << uint32_t(0) << int32_t(0);
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CLibelle cl;
        cl.DeserialiseLibelle(b, MIGRE_VERS_NORMAL_DEMI, nullptr);
        const int nAttendu = nHauteur == -11 ? -22 : nHauteur > 0 ? INT32_MAX : INT32_MIN;
        EXPECT_EQ(cl.clGetPolice().stGetLogFont().lfHeight, nAttendu) << nHauteur;
    }
}

TEST(LibelleRecord, CourtDonne10011) {
    CLibelle source;
    source.SetTypeOmbre(2);
    source.SetMultiligne(true);
    CKVBuffer complet;
    complet << source;
    const size_t nTaille = complet.nGetSize();
    std::vector<uint8_t> v(nTaille);
    complet.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    ASSERT_TRUE(complet.Get(v.data(), nTaille));
    for (size_t n = 0; n < nTaille; ++n) {
        CKVBuffer b;
        b.SetAll(v.data(), n);
        CLibelle cl;
        pclInitLibelle(&cl);
        const STEtat avant = stEtat(cl);
        try {
            cl.DeserialiseLibelle(b, MIGRE_AUCUNE, nullptr);
            // Fewer than four bytes of the first word... every cut is short.
            ADD_FAILURE() << "no error at " << n;
        } catch (const CXError& e) {
            EXPECT_EQ(e.nGetUserErrorCode(), 10011u) << n;
        }
        EXPECT_EQ(b.nGetOffset(), b.nGetSize()) << n;
        EXPECT_EQ(stEtat(cl), avant) << n;  // the caption is left as it was
    }
}

// ---------------------------------------------------------------------------
// Aggregate

template <typename F>
F fSlot(ILibelle* pi, int n) {
    void** vt = *reinterpret_cast<void***>(pi);
    return reinterpret_cast<F>(vt[n]);
}

TEST(LibelleAgregat, SlotsParIndex) {
    CLibelle cl;
    ILibelle* pi = static_cast<ILibelle*>(cl.pIQueryInterface());
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(cl.nGetRefCount(), 2);
    EXPECT_EQ(fSlot<CLibelle* (*)(ILibelle*)>(pi, 3)(pi), &cl);
    fSlot<void (*)(ILibelle*)>(pi, 1)(pi);
    EXPECT_EQ(cl.nGetRefCount(), 3);
    EXPECT_EQ(fSlot<int (*)(ILibelle*)>(pi, 2)(pi), 2);
    const tagRECT r{1, 2, 30, 40};
    fSlot<void (*)(ILibelle*, const tagRECT&)>(pi, 8)(pi, r);
    EXPECT_EQ(fSlot<const tagRECT* (*)(ILibelle*)>(pi, 9)(pi)->right, 30);
    fSlot<void (*)(ILibelle*, int)>(pi, 10)(pi, 4);  // the left edge only
    fSlot<void (*)(ILibelle*, int, int)>(pi, 11)(pi, 10, 20);
    EXPECT_EQ(std::vector<int>({cl.rGetZone().left, cl.rGetZone().top, cl.rGetZone().right, cl.rGetZone().bottom}),
              std::vector<int>({15, 22, 40, 60}));
    fSlot<void (*)(ILibelle*, CCouleur)>(pi, 12)(pi, CCouleur(0x102030));
    EXPECT_EQ(fSlot<CCouleur (*)(ILibelle*)>(pi, 13)(pi).nGetValeur(), 0x102030u);
    EXPECT_EQ(cl.clGetPolice().clGetCouleur().nGetValeur(), 0x102030u);  // the font colour
    fSlot<void (*)(ILibelle*, CCouleur)>(pi, 14)(pi, CCouleur(0x405060));
    EXPECT_EQ(fSlot<CCouleur (*)(ILibelle*)>(pi, 15)(pi).nGetValeur(), 0x405060u);
    fSlot<void (*)(ILibelle*, EVAlign, EHAlign)>(pi, 18)(pi, VALIGN_BAS, HALIGN_CENTRE);
    EXPECT_EQ(fSlot<EVAlign (*)(ILibelle*)>(pi, 16)(pi), VALIGN_BAS);
    EXPECT_EQ(fSlot<EHAlign (*)(ILibelle*)>(pi, 17)(pi), HALIGN_CENTRE);
    fSlot<void (*)(ILibelle*, bool)>(pi, 19)(pi, true);
    EXPECT_FALSE(fSlot<bool (*)(ILibelle*)>(pi, 20)(pi));
    tagLOGFONTW st{};
    st.lfHeight = -21;
    fSlot<void (*)(ILibelle*, const tagLOGFONTW*)>(pi, 21)(pi, &st);
    tagLOGFONTW stLu{};
    fSlot<void (*)(ILibelle*, tagLOGFONTW*)>(pi, 22)(pi, &stLu);
    EXPECT_EQ(stLu.lfHeight, -21);
    fSlot<void (*)(ILibelle*, bool)>(pi, 23)(pi, true);
    EXPECT_TRUE(fSlot<bool (*)(ILibelle*)>(pi, 24)(pi));
    fSlot<void (*)(ILibelle*, TYPE_OMBRE)>(pi, 25)(pi, 9);
    EXPECT_EQ(fSlot<TYPE_OMBRE (*)(ILibelle*)>(pi, 26)(pi), 9);
    fSlot<void (*)(ILibelle*, CCouleur)>(pi, 27)(pi, CCouleur(0x778899));
    EXPECT_EQ(fSlot<CCouleur (*)(ILibelle*)>(pi, 28)(pi).nGetValeur(), 0x778899u);
    // The native-handle forms without a device: nothing measured.
    tagSIZE sz{5, 5};
    fSlot<void (*)(ILibelle*, void*, const wchar_t*, unsigned, int, tagSIZE*)>(pi, 29)(pi, nullptr, L"", 0, 0, &sz);
    EXPECT_EQ(sz.cx, 0);
    tagRECT rRes{};
    fSlot<void (*)(ILibelle*, void*, const wchar_t*, tagRECT*, unsigned)>(pi, 7)(pi, nullptr, L"", &rRes, 0);
    fSlot<void (*)(ILibelle*, void*, const wchar_t*, int, tagRECT*)>(pi, 4)(pi, nullptr, L"x", 0, &rRes);
    fSlot<void (*)(ILibelle*, void*, const wchar_t*, tagRECT*, int)>(pi, 5)(pi, nullptr, L"x", &rRes, 0);
    fSlot<void (*)(ILibelle*, void*, const wchar_t*, tagSIZE*)>(pi, 6)(pi, nullptr, L"x", &sz);
    fSlot<void (*)(ILibelle*, tagLOGFONTW*)>(pi, 30)(pi, &stLu);
    fSlot<void (*)(ILibelle*, const tagLOGFONTW*, int)>(pi, 31)(pi, &st, 120);
    EXPECT_EQ(cl.clGetPolice().stGetLogFont().lfHeight, -21);  // both did nothing
    EXPECT_EQ(fSlot<int (*)(ILibelle*)>(pi, 2)(pi), 1);
}

TEST(LibelleAgregat, MembreSurvitALaLiberation) {
    struct STProprietaire {
        int nAvant = 11;
        CLibelle clLibelle;
        int nApres = 22;
    } o;
    o.clLibelle.SetTypeOmbre(4);
    ILibelle* pi = static_cast<ILibelle*>(o.clLibelle.pIQueryInterface());
    EXPECT_EQ(pi->Release(), 1);
    EXPECT_EQ(pi->Release(), 0);  // the last reference: still a member of its owner
    EXPECT_EQ(o.clLibelle.eGetTypeOmbre(), 4);
    EXPECT_EQ(pi->pclGetObjet(), &o.clLibelle);
    EXPECT_EQ(o.nAvant + o.nApres, 33);
    // A caption of its own goes with its last release (the leak checker
    // sees the rest).
    CLibelleNew* p = new CLibelleNew(nullptr);
    ILibelle* piNew = static_cast<ILibelle*>(p->pIQueryInterface());
    EXPECT_EQ(piNew->Release(), 1);
    EXPECT_EQ(piNew->Release(), 0);
}

TEST(LibelleCopie, CopieFromPrendEtLaisse) {
    CLibelle a;
    a.SetCouleurFond(CCouleur(1));
    a.SetZone(tagRECT{1, 2, 3, 4});
    a.SetRetourALaLigne(false);
    a.SetIndentation(7);
    a.SetModeEllipse(0x4000);
    a.SetCodePage(1252);
    a.SetBloqueAlignDroite(true);
    a.SetTypeOmbre(3);
    CLibelle b(a);
    EXPECT_EQ(b.nGetIndentation(), 7);
    EXPECT_EQ(b.dwGetModeEllipse(), 0x4000u);
    EXPECT_EQ(b.nGetCodePage(), 1252);
    EXPECT_FALSE(b.bGetRetourALaLigne());
    EXPECT_EQ(b.eGetTypeOmbre(), 3);
    EXPECT_FALSE(b.bGetBloqueAlignDroite());  // left behind
    EXPECT_EQ(b.nGetRefCount(), 1);
    CLibelle c;
    c = a;
    EXPECT_EQ(c.rGetZone().right, 3);
    EXPECT_FALSE(c.bGetBloqueAlignDroite());
    EXPECT_TRUE(c.SetRetourALaLigne(true) == false);
}

TEST(LibelleCodePage, Ordre) {
    struct CContexte : IContextePolice {
        int nCP = -1;
        int nGetResolutionContextePolice() override { return 96; }
        bool bContexteDemiKM() override { return false; }
        int nGetCodePageContextePolice() override { return nCP; }
    } ctx;
    CLibelle cl(&ctx);
    EXPECT_EQ(cl.nGetCodePage(), 0);
    static const CLibelle::STEnvironnementLibelle stUtf8{nullptr, [] { return 65001u; }};
    CLibelle::s_SetEnvironnement(&stUtf8);
    EXPECT_EQ(cl.nGetCodePage(), 65001);
    ctx.nCP = 1250;
    EXPECT_EQ(cl.nGetCodePage(), 1250);
    cl.SetCodePage(1252);
    EXPECT_EQ(cl.nGetCodePage(), 1252);
    CLibelle::s_SetEnvironnement(nullptr);
}

}  // namespace essai_libelle
