// Rebuilding a series from the chart control's series record: blocks of
// versions 0 to 7 written by an independent python3 writer (ecrit_serie.py,
// from the record's table of fields), code pages of old texts, our own
// version-7 record against the writer's, and blocks the reader refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/abi/IGraphe.h"
#include "base/testing/PeerTool.h"
#include "charts/model/Graphe.h"
#include "charts/series/CreeSerie.h"
#include "charts/series/Serie.h"
#include "charts/series/SerieCategories.h"
#include "charts/testing/ServicesEssai.h"

namespace {

std::string sCheminEcrivain() {
    std::string s = __FILE__;
    return s.substr(0, s.find_last_of('/')) + "/ecrit_serie.py";
}

// The writer's blocks for the JSON records, one per line.
std::vector<std::vector<uint8_t>> vEcrit(const std::vector<std::string>& vJson) {
    std::string sEntree;
    for (std::string s : vJson) {
        for (char& c : s)
            if (c == '\n') c = ' ';
        sEntree += s + "\n";
    }
    const std::string sProgramme = "import runpy\nrunpy.run_path('" + sCheminEcrivain() + "', run_name='__main__')\n";
    std::string out;
    EXPECT_TRUE(bPeerPythonEntree(sProgramme, sEntree, out)) << out;
    std::vector<std::vector<uint8_t>> v;
    for (const std::string& h : Mots(out)) v.push_back(vDepuisHex(h));
    EXPECT_EQ(v.size(), vJson.size());
    return v;
}

// A series rebuilt from bytes, released at the end.
struct CSerieLue {
    ISerie* pi = nullptr;
    int nResultat = -1;
    int nLecture = -1;
    CSerieLue(const std::vector<uint8_t>& v, int bCategories = 0, unsigned nCodePage = 1252,
              const stSERIESOURCEINFO* pst = nullptr, IGraphe* piGraphe = nullptr) {
        pi = CGRFInterfaceExec::s_piCreeSerie(v.data(), static_cast<uint32_t>(v.size()), pst, piGraphe, bCategories,
                                              nCodePage, &nResultat, &nLecture);
    }
    ~CSerieLue() {
        if (pi) pi->dwReleaseGrf();
    }
    CSerie* serie() const { return static_cast<CSerie*>(pi); }
};

// Every version, each field set to a value that differs from its default:
// the fields the version carries come back, the others keep their default.
TEST(CreeSerie, VersionsZeroASept) {
    std::vector<std::string> vJson;
    for (int v = 0; v <= 7; ++v)
        vJson.push_back("{\"version\": " + std::to_string(v) +
                        ", \"source\": 0, \"label\": \"Ventes \\u00e9t\\u00e9\", \"couleur\": 1193046, "
                        "\"epaisseur\": 3, \"p1\": \"1;2;3\", \"p2\": \"b\", \"p3\": \"c\", \"majauto\": 1, "
                        "\"typepoint\": 5, \"axe\": 1, \"image\": \"barre.png\", "
                        "\"neuf\": [1,2,3,4,5,6,7,0,1,0,1,0,1,0,1,0,9], \"typeserie\": 4, \"calcul\": -101, "
                        "\"param\": 2.5, \"opacite\": 128, \"lissage\": 2, \"taillepoint\": 7, "
                        "\"dessinnul\": 1, \"trait\": 3}");
    const auto blocs = vEcrit(vJson);
    ASSERT_EQ(blocs.size(), 8u);
    for (int v = 0; v <= 7; ++v) {
        SCOPED_TRACE("version " + std::to_string(v));
        CSerieLue s(blocs[v]);
        ASSERT_NE(s.pi, nullptr);
        EXPECT_EQ(s.nLecture, LECTURE_SERIE_OK);
        EXPECT_EQ(s.nResultat, 0);  // the slot starts at 0 and nothing wrote it
        CSerie* p = s.serie();
        EXPECT_STREQ(p->pcszGetSerieLabel(), L"Ventes \u00e9t\u00e9");
        EXPECT_EQ(p->crGetColor(), 1193046u);
        EXPECT_EQ(p->nGetEpaisseur(), 3);
        EXPECT_STREQ(p->pcszGetSourceParam1(), L"1;2;3");
        EXPECT_EQ(p->bGetMajAuto() != 0, v >= 1);
        EXPECT_EQ(p->eGetTypePoint(), v >= 2 ? 5 : -1);
        EXPECT_EQ(p->bGetAxeSecondaire() != 0, v >= 3);
        EXPECT_STREQ(p->pcszGetNomImage(), v >= 4 ? L"barre.png" : L"");
        const STParam9Images st = p->stGetParam9Images();
        EXPECT_EQ(st.nDecoupeGauche, v >= 4 ? 1 : 0);
        EXPECT_EQ(st.nDernier, v >= 4 ? 9 : 0);
        EXPECT_EQ(st.anVisible[0], v >= 4 ? 0 : 1);
        EXPECT_EQ(p->eGetTypeSerie(), v >= 6 ? 4 : -1);
        EXPECT_EQ(p->nGetOpaciteSerie(), v >= 6 ? 128 : -1);
        EXPECT_EQ(p->nGetTaillePoint(), v >= 7 ? 7 : -1);
        EXPECT_EQ(p->eGetDessinValeursNulles(), v >= 7 ? 1 : -1);
        EXPECT_EQ(p->eGetTypeTrait(), v >= 7 ? 3 : 0);
        EXPECT_EQ(p->eGetLissage(), v >= 7 ? 2 : -1);
    }
}

// Old texts: the label in the caller's code page, the other texts in 1252.
// 0xC0 is U+0410 in code page 1251 and U+00C0 in 1252.
TEST(CreeSerie, PagesDeCodeDesAnciensTextes) {
    const auto blocs = vEcrit({
        R"({"version": 3, "label": "\u0410\u0411", "codepage": 1251, "p1": "\u00c0;1"})",
        R"({"version": 4, "label": "", "image": "\u00e9"})",
        R"({"version": 5, "label": "\u0410\u00c0\u20ac"})",
    });
    ASSERT_EQ(blocs.size(), 3u);
    {
        CSerieLue s(blocs[0], 0, 1251);
        ASSERT_NE(s.pi, nullptr);
        EXPECT_STREQ(s.serie()->pcszGetSerieLabel(), L"\u0410\u0411");
        EXPECT_STREQ(s.serie()->pcszGetSourceParam1(), L"\u00c0;1");
    }
    {
        CSerieLue s(blocs[0], 0, 1252);  // the same bytes read in 1252
        ASSERT_NE(s.pi, nullptr);
        EXPECT_STREQ(s.serie()->pcszGetSerieLabel(), L"\u00c0\u00c1");
    }
    {
        // Version 4: the empty label is one zero word and nothing more.
        const std::vector<uint8_t>& b = blocs[1];
        ASSERT_GE(b.size(), 12u);
        EXPECT_EQ(std::memcmp(b.data() + 8, "\0\0\0\0", 4), 0);
        CSerieLue s(b);
        ASSERT_NE(s.pi, nullptr);
        EXPECT_STREQ(s.serie()->pcszGetSerieLabel(), L"");
        EXPECT_STREQ(s.serie()->pcszGetNomImage(), L"\u00e9");
    }
    {
        CSerieLue s(blocs[2], 0, 1251);  // marked UTF-8: no code page
        ASSERT_NE(s.pi, nullptr);
        EXPECT_STREQ(s.serie()->pcszGetSerieLabel(), L"\u0410\u00c0\u20ac");
    }
}

// Our version-7 record equals the writer's for the same fields, and reads back.
TEST(CreeSerie, NotreEnregistrementEgalCeluiDuPeer) {
    const auto blocs = vEcrit({
        R"({"version": 7, "source": 0, "label": "S\u00e9rie 1", "couleur": 255, "epaisseur": 1,
            "p1": "4;5", "majauto": 0, "typepoint": 2, "axe": 1, "image": "",
            "typeserie": 3, "opacite": 200, "lissage": 1, "taillepoint": 6, "dessinnul": 2, "trait": 4})",
    });
    ASSERT_EQ(blocs.size(), 1u);
    CSerieLue s(blocs[0]);
    ASSERT_NE(s.pi, nullptr);
    uint8_t* pby = nullptr;
    const int32_t n = s.pi->nSerialise(&pby);
    ASSERT_GT(n, 0);
    EXPECT_EQ(sHex(std::string(reinterpret_cast<char*>(pby), n)),
              sHex(std::string(blocs[0].begin(), blocs[0].end())));
    s.pi->LibereBufferSerialise(pby);
}

// A block shorter than its version promises, a marked text whose length
// passes the end and an old text without its zero: null, nothing built, and
// the error slot says why. Every cut of every version is refused.
TEST(CreeSerie, BlocsRefuses) {
    std::vector<std::string> vJson;
    for (int v = 0; v <= 7; ++v)
        vJson.push_back("{\"version\": " + std::to_string(v) + R"(, "label": "abc", "p1": "1;2", "image": "i"})");
    const auto blocs = vEcrit(vJson);
    for (size_t v = 0; v < blocs.size(); ++v) {
        for (size_t n = 1; n < blocs[v].size(); ++n) {
            std::vector<uint8_t> cut(blocs[v].begin(), blocs[v].begin() + n);
            CSerieLue s(cut);
            EXPECT_EQ(s.pi, nullptr) << "version " << v << " cut at " << n;
            EXPECT_NE(s.nLecture, LECTURE_SERIE_OK);
        }
    }
    // A marked label claiming more bytes than there are.
    std::vector<uint8_t> b = blocs[7];
    const uint32_t nLong = 0x7FFFFFF0u;
    std::memcpy(b.data() + 12, &nLong, 4);
    CSerieLue s1(b);
    EXPECT_EQ(s1.pi, nullptr);
    EXPECT_EQ(s1.nLecture, LECTURE_SERIE_CHAINE);
    // An old label without its zero: the presence word, then letters to the end.
    std::vector<uint8_t> a = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 'a', 'b', 'c'};
    CSerieLue s2(a);
    EXPECT_EQ(s2.pi, nullptr);
    EXPECT_EQ(s2.nLecture, LECTURE_SERIE_CHAINE);
    // An empty block, and no bytes at all.
    CSerieLue s3(std::vector<uint8_t>{0});
    EXPECT_EQ(s3.pi, nullptr);
    EXPECT_EQ(s3.nLecture, LECTURE_SERIE_COURTE);
    EXPECT_EQ(CGRFInterfaceExec::s_piCreeSerie(nullptr, 10, nullptr, nullptr, 0, 1252), nullptr);
}

// A source kind outside 0..7 reports 60003 and the series is still
// returned, with the text-of-values walker.
TEST(CreeSerie, GenreDeSourceHorsPlage) {
    const auto blocs = vEcrit({R"({"version": 7, "source": 9, "label": "x"})",
                               R"({"version": 7, "source": -1, "label": "y"})",
                               R"({"version": 7, "source": 1000000, "label": "z"})"});
    for (const auto& b : blocs) {
        CSerieLue s(b);
        ASSERT_NE(s.pi, nullptr);
        EXPECT_EQ(s.nResultat, 60003);
        EXPECT_EQ(s.serie()->pclGetParcours()->eGetSource(), 0);
    }
}

// A categories series from a block written for a value series: colour,
// thickness, point type and axis are skipped; the label and source stay.
TEST(CreeSerie, SerieDesCategoriesDepuisUnBlocDeValeurs) {
    const auto blocs = vEcrit({R"({"version": 7, "label": "Mois", "couleur": 255, "epaisseur": 5,
                                  "typepoint": 3, "axe": 1, "p1": "jan;fev", "majauto": 1})"});
    ASSERT_EQ(blocs.size(), 1u);
    std::unique_ptr<Graphe> g(Graphe::s_pclNewGraphe(2));
    CSerieLue s(blocs[0], 1);
    ASSERT_NE(s.pi, nullptr);
    auto* pclCat = dynamic_cast<CSerieCategories*>(s.serie());
    ASSERT_NE(pclCat, nullptr);
    EXPECT_STREQ(pclCat->pcszGetSourceParam1(), L"jan;fev");
    EXPECT_EQ(pclCat->bGetMajAuto() != 0, true);
    EXPECT_EQ(pclCat->crGetColor(), 0u);
    pclCat->pclGetParcours()->_vbMAJValeurs(g.get(), -1);
    EXPECT_STREQ(pclCat->pcszGetEtiquetteCategorie(1), L"jan");
    EXPECT_STREQ(pclCat->pcszGetEtiquetteCategorie(2), L"fev");
    EXPECT_EQ(pclCat->nGetIndiceCategorie(L"FEV"), 2);
}

}  // namespace
