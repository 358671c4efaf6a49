// A series of values beyond its storage: its language properties, the
// virtual machine its sources need (and the record of a refused source that
// keeps its texts), the automatic refresh a series made from a description
// starts with, a refresh without chart, exchanges of categories, the slot
// bound at the category numbers that once asked for gigabytes, and the
// neutral answers of the common base.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/INiveauPile.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/model/Palette.h"
#include "charts/series/CreeSerie.h"
#include "charts/series/Serie.h"
#include "charts/series/SerieCategories.h"
#include "charts/series/SerieParcours.h"
#include "charts/testing/ServicesEssai.h"

namespace essai_proprietes_serie {

std::unique_ptr<Graphe> pclGraphe() { return std::unique_ptr<Graphe>(Graphe::s_pclNewGraphe(2)); }

// A counted series released at the end of the test.
struct CSerieTest {
    CSerieValeurs* p;
    explicit CSerieTest(CSerieValeurs* pcl = new CSerieValeurs(0xFFFFFFFF, 1, -2, 0, -1)) : p(pcl) { p->AddRefGrf(); }
    ~CSerieTest() { p->dwReleaseGrf(); }
    CSerieValeurs* operator->() const { return p; }
};

// The categories from -4 to 10 that hold a value, as text ("1=2.5 3=7").
std::string sContenu(CSerieValeurs& s) {
    std::string r;
    for (int c = -4; c <= 10; ++c) {
        double d = 0;
        if (!s.bGetValeur(c, &d, nullptr)) continue;
        char t[64];
        std::snprintf(t, sizeof t, "%s%d=%g", r.empty() ? "" : " ", c, d);
        r += t;
    }
    return r;
}

// What a property read pushes, as text ("i:5", "b:1", "r:2.5", "t:Ventes").
class CPileTexte : public INiveauPile {
public:
    std::string s;
    void vEmpileEntier(int n) override { s = "i:" + std::to_string(n); }
    void vEmpileBooleen(bool b) override { s = b ? "b:1" : "b:0"; }
    void vEmpileAny(const CAny& a) override {
        double d = 0;
        if (a.nGetREAL(&d) < 100) {
            char t[32];
            std::snprintf(t, sizeof t, "r:%g", d);
            s = t;
            return;
        }
        CXYString<wchar_t> w;
        a.__nFillString(w, nullptr);
        s = "t:";
        for (const wchar_t* p = w.pszGet(); p && *p; ++p) s += static_cast<char>(*p);
    }
};

TEST(ProprietesSerie, LectureEtEcriture) {
    CPaletteCouleurGrapheLegacy clPalette{PALETTE_GRF_MODERNE};
    auto g = pclGraphe();
    g->SetPaletteCouleur(&clPalette);
    stSERIESOURCEINFO st{};
    st.eSource = 2;
    st.pclGraphe = g.get();
    st.pszParam1 = L"CLIENT";
    st.pszParam2 = L"CA";
    st.bModeEdition = 1;
    int nRes = 0;
    CSerieTest s(new CSerieValeurs(0xFFFFFFFF, 0, -2, 1, -1, &st, &nRes));
    s->SetNumSerie(2);
    s->SetSerieLabel(L"Ventes");
    // Colour -1: the palette's colour for the series number.
    const std::string sCouleur = "i:" + std::to_string(static_cast<int>(clPalette.vcrGetCouleur(2)));
    struct Cas {
        int n;
        std::string sAttendu;  // empty: refused with 60024
    } cas[] = {
        {0, sCouleur}, {1, "t:Ventes"},     {2, "i:1"}, {3, "b:1"}, {4, "r:0"}, {5, "r:0"},
        {7, "i:2"},    {8, "t:CLIENT.CA"}, {9, "b:1"}, {6, ""},    {10, ""},   {-1, ""},
    };
    for (const Cas& k : cas) {
        CPileTexte pile;
        CXError e(&gstMyModuleInfo6);
        EXPECT_EQ(s->bGetPropriete(k.n, &pile, &e), !k.sAttendu.empty()) << k.n;
        EXPECT_EQ(pile.s, k.sAttendu) << k.n;
        EXPECT_EQ(e.nGetUserErrorCode(), k.sAttendu.empty() ? 60024u : 0u) << k.n;
    }
    // Values give the smallest and largest value.
    s->bSetValeur(1, -2.5);
    s->bSetValeur(2, 8);
    CPileTexte pile;
    s->bGetPropriete(4, &pile, nullptr);
    EXPECT_EQ(pile.s, "r:-2.5");
    s->bGetPropriete(5, &pile, nullptr);
    EXPECT_EQ(pile.s, "r:8");
    // Writing: the read-only ones are refused, the others set.
    CAny a;
    int32_t n = 5;
    a.__SetType(ANYTYPE_KLI4);
    a.SetValue(&n);
    for (int nPropriete : {4, 5, 6, 7, 8, 11}) {
        CXError e(&gstMyModuleInfo6);
        EXPECT_FALSE(s->bSetPropriete(nPropriete, a, &e)) << nPropriete;
        EXPECT_EQ(e.nGetUserErrorCode(), 60024u);
    }
    EXPECT_TRUE(s->bSetPropriete(2, a, nullptr));
    EXPECT_EQ(s->nGetEpaisseur(), 5);
    EXPECT_TRUE(s->bSetPropriete(0, a, nullptr));
    EXPECT_EQ(s->crGetColor(), 5u);
    CAny t;
    t.SetPSTRX(L"Achats");
    EXPECT_TRUE(s->bSetPropriete(1, t, nullptr));
    EXPECT_STREQ(s->pcszGetSerieLabel(), L"Achats");
    g->SetPaletteCouleur(nullptr);
}

// A kind read through the virtual machine needs the chart's machine unless
// the description is trusted. The walker stays
// with its texts (so a record written back keeps them) and reads nothing.
TEST(ProprietesSerie, MachineVirtuelleDesSources) {
    auto g = pclGraphe();
    struct Cas {
        int eSource;
        int bConfiance;
        bool bGraphe;
        int nResultat;
    } cas[] = {
        {1, 0, true, 60015}, {3, 0, false, 60015}, {4, 0, false, 60015}
    };
    for (const Cas& k : cas) {
        CSerieTest s;
        stSERIESOURCEINFO st{};
        st.eSource = k.eSource;
        st.pclGraphe = k.bGraphe ? g.get() : nullptr;
        st.pszParam1 = L"PROC";
        st.bModeEdition = k.bConfiance;
        int n = 60000;
        EXPECT_FALSE(s->bChangeType(&st, &n));
        EXPECT_EQ(n, k.nResultat) << k.eSource;
        EXPECT_EQ(s->pclGetParcours()->eGetSource(), k.eSource);
        EXPECT_STREQ(s->pcszGetSourceParam1(), L"PROC");
        EXPECT_FALSE(s->pclGetParcours()->_vbMAJValeurs(g.get(), 1));
        EXPECT_FALSE(s->pclGetParcours()->bAMettreAJour());
    }
}

// A series made from a description starts with automatic refresh on,
// except with a text of values (the placeholder walker of a new series
// passes nothing on).
TEST(ProprietesSerie, RafraichissementAutomatiqueDUneDescription) {
    for (int eSource : {0, 1, 3, 7}) {
        stSERIESOURCEINFO st{};
        st.eSource = eSource;
        st.bModeEdition = 1;
        int n = 0;
        CSerieTest s(new CSerieValeurs(0, 1, -2, 0, -1, &st, &n));
        EXPECT_EQ(s->bGetMajAuto(), eSource != 0) << eSource;
        EXPECT_EQ(s->pclGetParcours()->eGetSource(), eSource);
        // The series of category labels the same way.
        auto* pclCategories = new CSerieCategories(&st, &n);
        pclCategories->AddRefGrf();
        EXPECT_EQ(pclCategories->bGetMajAuto(), eSource != 0) << eSource;
        pclCategories->dwReleaseGrf();
    }
}

TEST(ProprietesSerie, TexteSansGrapheEtEchanges) {
    // Without chart: the accepted tokens empty the series, which stays empty.
    CSerieTest s;
    s->SetSource(L"1;2", nullptr, nullptr);
    s->bSetValeur(5, 1);
    EXPECT_FALSE(s->pclGetParcours()->_vbMAJValeurs(nullptr, 1));
    EXPECT_EQ(sContenu(*s.p), "");

    // An exchange moves a missing value as no value.
    CSerieTest t;
    t->bSetValeur(1, 10);
    t->bSetValeur(3, 30);
    t->vEchangeCategorie(1, 2);
    EXPECT_EQ(sContenu(*t.p), "2=10 3=30");
    t->vEchangeCategorie(3, 2);
    EXPECT_EQ(sContenu(*t.p), "2=30 3=10");
    t->vEchangeCategorie(-3, 9);  // both empty: nothing appears
    EXPECT_EQ(sContenu(*t.p), "2=30 3=10");
}

// The default slot bound at the category numbers that once asked for 32 GB
// or wrapped round 32 bits: refused, nothing changed or allocated.
TEST(ProprietesSerie, BorneParDefautDesSlots) {
    for (int c : {2000000000, 1 << 30, -(1 << 30), 2147483647, -2147483647 - 1, 1 << 23, -(1 << 23) - 1}) {
        CSerieTest s;
        s->bSetValeur(2, 7);
        EXPECT_FALSE(s->bSetValeur(c, 1)) << c;
        EXPECT_EQ(s->nGetNbSlots(), 5) << c;
        EXPECT_EQ(sContenu(*s.p), "2=7") << c;
        EXPECT_EQ(s->nGetMaxCategorieSerie(), 2) << c;
    }
    // Through the setter that reports: 60004, nothing changed.
    CSerieTest r;
    CXError e(&gstMyModuleInfo6);
    EXPECT_FALSE(r->vbSetValeur(2000000000, 1, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), 60004u);
    EXPECT_EQ(r->nGetNbSlots(), 0);
    EXPECT_TRUE(r->vbSetValeur(-3, 2, &e));
    EXPECT_EQ(r->nGetBorneMinimum(), -3);
    EXPECT_EQ(r->nGetBorneMaximum(), -3);

    CSerieTest s;
    EXPECT_TRUE(s->bSetValeur((1 << 23) - 1, 1));  // slot 2^24 - 2
    EXPECT_EQ(s->nGetNbSlots(), (1 << 24) - 1);
}

}  // namespace essai_proprietes_serie

namespace essai_proprietes_serie {

// The neutral answers of the common base, through a series that only adds
// what the base leaves without body.
class CSerieNeutre : public CSerie {
public:
    bool vbAddValeur(const wchar_t*) override { return false; }
    bool vbAddValeur(CAny*, int, unsigned short, const STInfoMasqueLangueGRF&) override { return false; }
    bool vbAddValeur(IKLVariable*, STAccesIndice*, CXError*, unsigned short, const STInfoMasqueLangueGRF&) override {
        return false;
    }
    bool vbExisteValeur(int) override { return false; }
    void vPreAjouteValeur(int) override {}
};

TEST(ProprietesSerie, ReponsesNeutres) {
    auto* p = new CSerieNeutre;
    p->AddRefGrf();
    struct Cas {
        const char* nom;
        int64_t nValeur, nAttendu;
    } cas[] = {
        {"nGetVersion", p->nGetVersion(), 8},
        {"nGetCompatSince", p->nGetCompatSince(), 1},
        {"nGetDllNum", p->nGetDllNum_OBSOLETE(), 6},
        {"veGetFamille", p->veGetFamille(), 4},
        {"nGetEpaisseur", p->nGetEpaisseur(), 1},
        {"nGetOpaciteSerie", p->nGetOpaciteSerie(), 255},
        {"crGetColor", p->crGetColor(), 0},
        {"eGetTypePoint", p->eGetTypePoint(), -1},
        {"eGetTypeSerie", p->eGetTypeSerie(), -1},
        {"eGetLissage", p->eGetLissage(), -1},
        {"nGetTaillePoint", p->nGetTaillePoint(), -1},
        {"eGetDessinValeursNulles", p->eGetDessinValeursNulles(), -1},
        {"eGetComplement", p->eGetComplement(0), -1},
        {"eGetTypeTrait", p->eGetTypeTrait(), 0},
        {"eGetReliePoint", p->eGetReliePoint(), 0},
        {"bGetAxeSecondaire", p->bGetAxeSecondaire(), 0},
        {"eGetTypeCategorieWaterfall", p->eGetTypeCategorieWaterfall(1), 0},
        {"eGetTypeProjectionXY", p->eGetTypeProjectionXY(), 6},
        {"eGetTypeProjectionXZ", p->eGetTypeProjectionXZ(), 6},
        {"eGetTypeProjectionYZ", p->eGetTypeProjectionYZ(), 6},
        {"eGetTypePointCategorie", p->eGetTypePointCategorie(1, 1), -2},
        {"nGetTaillePointCategorie", p->nGetTaillePointCategorie(1, 1), -1},
        {"crGetCouleurCategorie", p->crGetCouleurCategorie(1), 0xFBADC0DE},
        {"crGetCouleurPointCategorie", p->crGetCouleurPointCategorie(1, 1), 0xFBADC0DE},
        {"crGetCouleurBordurePointCategorie", p->crGetCouleurBordurePointCategorie(1, 1), 0xFBADC0DE},
        {"wGetTypeSource", p->wGetTypeSource(), 0},
        {"eTypeSourceCalculee", p->eTypeSourceCalculee(), -100},
        {"bGetMajAuto", p->bGetMajAuto(), 0},
    };
    for (const Cas& k : cas) EXPECT_EQ(k.nValeur, k.nAttendu) << k.nom;
    EXPECT_STREQ(p->pcszGetSerieLabel(), L"");
    EXPECT_STREQ(p->pcszGetNomImage(), L"");
    EXPECT_EQ(p->pszGetBulleCategorie(1, 1), nullptr);
    EXPECT_EQ(p->pclGetObjetSerie(), p);
    EXPECT_TRUE(p->bValide());
    // Settings are not kept by the base.
    p->SetEpaisseur(7);
    p->SetSerieLabel(L"x");
    EXPECT_EQ(p->nGetEpaisseur(), 1);
    EXPECT_STREQ(p->pcszGetSerieLabel(), L"");
    CPileTexte pile;
    EXPECT_FALSE(p->bGetPropriete(0, &pile, nullptr));
    EXPECT_EQ(p->dwReleaseGrf(), 0u);
}

}  // namespace essai_proprietes_serie

namespace essai_proprietes_serie {

// A record of a procedure source read at run time without a virtual
// machine: the series comes back with 60015 and its texts, and writes the
// same record again (nothing the control saves is lost).
TEST(ProprietesSerie, EnregistrementDUneSourceRefuseeGardeSesTextes) {
    stSERIESOURCEINFO st{};
    st.eSource = 1;
    st.pszParam1 = L"MaProcedure";
    st.bModeEdition = 1;
    int n = 0;
    CSerieTest s(new CSerieValeurs(0x112233, 2, 3, 1, -1, &st, &n));
    s->SetSerieLabel(L"Ventes");
    uint8_t* pby = nullptr;
    const int32_t nTaille = s->nSerialise(&pby);
    ASSERT_GT(nTaille, 0);
    int nResultat = 0, nLecture = -1;
    ISerie* pi = CGRFInterfaceExec::s_piCreeSerie(pby, static_cast<uint32_t>(nTaille), nullptr, nullptr, 0, 1252,
                                                  &nResultat, &nLecture);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(nLecture, LECTURE_SERIE_OK);
    EXPECT_EQ(nResultat, 60015);
    auto* pcl = static_cast<CSerieValeurs*>(pi);
    EXPECT_STREQ(pcl->pcszGetSourceParam1(), L"MaProcedure");
    uint8_t* pby2 = nullptr;
    const int32_t nTaille2 = pi->nSerialise(&pby2);
    ASSERT_EQ(nTaille2, nTaille);
    EXPECT_EQ(std::memcmp(pby, pby2, static_cast<size_t>(nTaille)), 0);
    pi->LibereBufferSerialise(pby2);
    s->LibereBufferSerialise(pby);
    pi->dwReleaseGrf();
}

}  // namespace essai_proprietes_serie

namespace essai_proprietes_serie {

// A text of values against python3's reading of the same tokens: numbers
// in the decimal forms both read alike (signs, points, exponents, subnormals,
// long digit strings, the edge of overflow) and words, joined with empty
// tokens; every accepted token lands in order with the same bits.
TEST(ProprietesSerie, TexteDeValeursContrePython) {
    const std::string sProgramme = R"(
import math, random, re, struct
random.seed(156)
formes = ["-12.5e3", ".5", "7.", "+3", "1e-310", "4.9e-324", "123456789012345678901234567890",
          "1.7976931348623157e308", "1.7976931348623159e308", "-0", "0.1", "2.5E-3", "abc", "1x", "e5",
          "-", ".", "1e", "1.2.3", "+-1", "1e+", "00012", "9" * 400]
jetons = []
for _ in range(400):
    r = random.random()
    if r < 0.5:
        jetons.append(random.choice(formes))
    elif r < 0.9:
        mant = str(random.randint(0, 10**random.randint(1, 20)))
        if random.random() < 0.5:
            k = random.randint(0, len(mant))
            mant = mant[:k] + "." + mant[k:]
        if mant == ".":
            mant = "0."
        t = random.choice(["", "-", "+"]) + mant
        if random.random() < 0.4:
            t += random.choice("eE") + random.choice(["", "-", "+"]) + str(random.randint(0, 330))
        jetons.append(t)
    else:
        jetons.append("")
texte = ";".join(jetons)
motif = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")
attendus = []
for t in jetons:
    if t and motif.fullmatch(t):
        v = float(t)
        if math.isfinite(v):
            attendus.append(struct.pack("<d", v).hex())
print(texte)
print(" ".join(attendus))
)";
    std::string out;
    ASSERT_TRUE(bPeerPython(sProgramme, "", out)) << out;
    const std::vector<std::string> mots = Mots(out);
    ASSERT_GE(mots.size(), 2u);
    const std::wstring sTexte(mots[0].begin(), mots[0].end());
    auto g = pclGraphe();
    CSerieTest s;
    s->SetSource(sTexte.c_str(), nullptr, nullptr);
    ASSERT_TRUE(s->pclGetParcours()->_vbMAJValeurs(g.get(), 1));
    const size_t nAttendus = mots.size() - 1;
    EXPECT_EQ(s->nGetMaxCategorieSerie(), static_cast<int>(nAttendus));
    for (size_t i = 0; i < nAttendus; ++i) {
        double d = 0;
        ASSERT_TRUE(s->bGetValeur(static_cast<int>(i) + 1, &d, nullptr)) << i;
        const std::vector<uint8_t> v = vDepuisHex(mots[i + 1]);
        double dAttendu = 0;
        ASSERT_EQ(v.size(), sizeof dAttendu);
        std::memcpy(&dAttendu, v.data(), sizeof dAttendu);
        uint64_t a, b;
        std::memcpy(&a, &d, 8);
        std::memcpy(&b, &dAttendu, 8);
        EXPECT_EQ(a, b) << "token " << i + 1 << ": " << d << " against " << dAttendu;
    }
}

}  // namespace essai_proprietes_serie

namespace essai_proprietes_serie {

// The operations the chart interface adds reach the series through it.
TEST(ProprietesSerie, ParLInterface) {
    CSerieTest s;
    ISerie* pi = s.p;
    pi->SetEpaisseur(0);
    pi->SetSource(L"1;2", nullptr, nullptr);
    pi->SetMajAuto(true);
    pi->SetComplement(1, 3);
    EXPECT_EQ(pi->nGetEpaisseur(), 1);
    EXPECT_STREQ(pi->pcszGetSourceParam1(), L"1;2");
    EXPECT_TRUE(pi->bGetMajAuto());
    EXPECT_EQ(pi->eGetComplement(1), 3);
    EXPECT_EQ(pi->pclGetObjetSerie(), s.p);
    EXPECT_EQ(pi->dwGetRefGrf(), 1u);
    EXPECT_EQ(pi->pclGetCouleurAltitude(), &s->clGetCouleurAltitude());
    s->bSetValeur(4, 2.5);
    CAny a;
    ASSERT_TRUE(pi->bGetValeur(4, a));
    double d = 0;
    a.nGetREAL(&d);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(pi->nGetBorneMinimum(), 4);
    EXPECT_EQ(pi->eGetType(), -1);  // the interface's neutral answer
}

}  // namespace essai_proprietes_serie
