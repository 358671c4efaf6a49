// The chart style: its record in every form from hand-made bytes (a bare
// image style, 1002 without tail nor palette, 1004 without palette, 1005
// whole, more fonts than five), tails skipped and overrun, font counts the
// bytes cannot hold, records cut at every byte; the element-colour mapping,
// the fonts outside 0..4, the palette made on demand, the migration of old
// records and the visit of the fonts.
#include <gtest/gtest.h>

#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/PaletteDonneCouleur.h"
#include "gui/style/StyleChampGraphe.h"
#include "gui/style/tests/EnregistrementStyleEssai.h"
#include "gui/valeurs/LogFont96.h"

namespace essai_style_graphe {

using kvessai_style::Ecrit;
using kvessai_style::Lit;
using kvessai_style::Octets;
constexpr uint32_t nSENTINELLE = 0x5E5E5E5Eu;

// Font i of a record is told by its colour and its face name.
CCouleur clCouleurPolice(uint32_t i) { return CCouleur(0x00100000u + i); }

void EcritPolice(CKVBuffer& b, uint32_t i) {
    CPolice cl;
    cl.SetNomPolice(i % 2 ? L"Arial" : L"Verdana");
    cl.SetCouleur(clCouleurPolice(i));
    b << cl;
}

CCouleur clCouleurSlot(int i) { return CCouleur(0x00200000u + static_cast<unsigned>(i)); }

// A record of the given version built by hand: the image style named "GRA",
// nPolices fonts, the tail size (nTaille: -1 the true one), the colour
// slots, the palette flag 3 and a palette whose colour 0 is 0x00ABCDEF; a
// word of a newer writer when bAjout; then a sentinel that is not part of it.
struct STRecord {
    uint32_t nVersion = 1005;
    uint32_t nPolices = 5;
    int64_t nTaille = -1;
    bool bAjout = false;
    bool bPalette = true;
    int64_t nAnnonce = -1;  // the font count announced, when not nPolices
};

Octets Record(const STRecord& st) {
    CKVBuffer b;
    b << st.nVersion;
    CStyleChampImage clImage;
    clImage.SetName(L"GRA");
    clImage.Serialize(b);
    b << (st.nAnnonce >= 0 ? static_cast<uint32_t>(st.nAnnonce) : st.nPolices);
    for (uint32_t i = 0; i < st.nPolices; ++i) EcritPolice(b, i);
    const size_t nDebutTaille = b.nGetOffset();
    if (st.nVersion >= 1003) b << uint32_t(0);
    if (st.nVersion >= 1002)
        for (int i = 0; i < CStyleChampGraphe::nNB_COULEUR; ++i) b << clCouleurSlot(i).nGetValeur();
    if (st.nVersion >= 1005) {
        b << uint32_t(3);
        CPaletteDonneCouleur* p = st.bPalette ? new CPaletteDonneCouleur() : nullptr;
        if (p) p->SetCouleur(0, 0x00ABCDEF);
        CPaletteDonneCouleur::sSerialise(b, p);
        if (p) p->Release();
    }
    if (st.bAjout) b << uint32_t(0x77777777);
    if (st.nVersion >= 1003)
        b.SetNombreElement(nDebutTaille, st.nTaille >= 0 ? static_cast<uint32_t>(st.nTaille)
                                                          : static_cast<uint32_t>(b.nGetOffset() - nDebutTaille));
    b << nSENTINELLE;
    return Octets(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

// A style whose fonts, colours and palette show what a record did not set.
void Marque(CStyleChampGraphe& s) {
    for (int i = 0; i < GRAPHE_NB_POLICE; ++i) s.SetCouleurTexte(i, CCouleur(0x00900000u + unsigned(i)));
    for (int e : {0, 1, 2, 4, 5, 6, 7}) s.SetCouleurElement(e, CCouleur(0x00300000u + unsigned(e)));
    s.SetFlagPalette(9);
    IPaletteDonneCouleur* pi = s.piGetPalette();
    pi->Release();
}

TEST(StyleChampGraphe, FormesDuRecord) {
    struct {
        const char* pszCas;
        STRecord st;
        int32_t nVersionLue;
        uint32_t nPolicesLues;  // fonts of the record found in the style
        bool bCouleurs;
        bool bPalette;
    } const tab[] = {
        {"whole", {}, 1005, 5, true, true},
        {"without palette", {1005, 5, -1, false, false}, 1005, 5, true, false},
        {"seven fonts", {1005, 7}, 1005, 5, true, true},
        {"three fonts", {1005, 3}, 1005, 3, true, true},
        {"newer tail", {1005, 5, -1, true}, 1005, 5, true, true},
        {"1004", {1004}, 1004, 5, true, false},
        {"1003, newer tail", {1003, 5, -1, true}, 1003, 5, true, false},
        {"1002", {1002}, 1002, 5, true, false},
        {"1001", {1001, 6}, 1001, 5, false, false},
        {"1099", {1099}, 1099, 5, true, true},
    };
    for (const auto& c : tab) {
        CStyleChampGraphe s;
        Marque(s);
        const kvessai_style::STLu r = Lit(Record(c.st), s);
        EXPECT_EQ(r.nErreur, 0u) << c.pszCas;
        EXPECT_EQ(r.nReste, 4u) << c.pszCas;  // the sentinel
        EXPECT_STREQ(s.pszGetName(), L"GRA") << c.pszCas;
        EXPECT_EQ(s.nGetVersionLueGraphe(), c.nVersionLue) << c.pszCas;
        for (uint32_t i = 0; i < GRAPHE_NB_POLICE; ++i) {
            const uint32_t nAttendu = i < c.nPolicesLues ? clCouleurPolice(i).nGetValeur() : 0x00900000u + i;
            EXPECT_EQ(s.clGetCouleurTexte(int(i)).nGetValeur(), nAttendu) << c.pszCas << " font " << i;
        }
        if (c.nPolicesLues > 1) EXPECT_STREQ(s.pclGetPolice(1)->GetNomPolice(), L"Arial") << c.pszCas;
        for (int e : {0, 1, 2, 4, 5, 6, 7}) {
            static constexpr int kSlot[] = {0, 1, 6, -1, 4, 5, 2, 3};
            const uint32_t nAttendu = c.bCouleurs ? clCouleurSlot(kSlot[e]).nGetValeur() : 0x00300000u + unsigned(e);
            EXPECT_EQ(s.clGetCouleurElement(e).nGetValeur(), nAttendu) << c.pszCas << " element " << e;
        }
        if (c.bPalette) {
            ASSERT_NE(s.pclGetPaletteNoRef(), nullptr) << c.pszCas;
            EXPECT_EQ(s.pclGetPaletteNoRef()->vnGetCouleur(0), 0x00ABCDEFu) << c.pszCas;
            EXPECT_EQ(s.pclGetPaletteNoRef()->nGetRefCount(), 1) << c.pszCas;
            EXPECT_EQ(s.nGetFlagPalette(), 3u) << c.pszCas;
        } else {
            EXPECT_EQ(s.pclGetPaletteNoRef(), nullptr) << c.pszCas;
            // 1005 keeps the stored flag; an older record has none.
            EXPECT_EQ(s.nGetFlagPalette(), c.nVersionLue >= 1005 ? 3u : 0u) << c.pszCas;
        }
    }
}

TEST(StyleChampGraphe, StyleImageNu) {
    // A first word of 701 (or any word outside 1001..1099) opens a bare
    // image style: its version read is that word, and nothing of the chart
    // is read.
    CKVBuffer b;
    CStyleChampImage clImage;
    clImage.SetName(L"IMG");
    clImage.Serialize(b);
    b << nSENTINELLE;
    const Octets v(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
    ASSERT_EQ(v[0], 701 % 256);
    CStyleChampGraphe s;
    Marque(s);
    const kvessai_style::STLu r = Lit(v, s);
    EXPECT_EQ(r.nErreur, 0u);
    EXPECT_EQ(r.nReste, 4u);
    EXPECT_EQ(s.nGetVersionLueGraphe(), 701);
    EXPECT_STREQ(s.pszGetName(), L"IMG");
    EXPECT_EQ(s.clGetCouleurTexte(2).nGetValeur(), 0x00900002u);
    EXPECT_EQ(s.clGetCouleurElement(5).nGetValeur(), 0x00300005u);
    EXPECT_EQ(s.pclGetPaletteNoRef(), nullptr);

    // So it migrates: font 4 becomes a copy of font 3.
    s.pclGetPolice(3)->SetNomPolice(L"Courier");
    s.MigreStyle(nullptr);
    EXPECT_STREQ(s.pclGetPolice(4)->GetNomPolice(), L"Courier");
    EXPECT_EQ(s.clGetCouleurTexte(4).nGetValeur(), 0x00900003u);
}

TEST(StyleChampGraphe, AllerRetourEtEcriture) {
    CStyleChampGraphe s;
    s.SetName(L"G1");
    Marque(s);
    s.pclGetPolice(2)->SetNomPolice(L"Arial");
    IPaletteDonneCouleur* pi = s.piGetPalette();
    pi->SetCouleur(10, 0x00010203u);
    pi->Release();
    const Octets v = Ecrit(s);
    // Version, then the image style's own opening word.
    ASSERT_GE(v.size(), 8u);
    EXPECT_EQ(v[0] | v[1] << 8, 1005);
    EXPECT_EQ(v[4] | v[5] << 8, 701);

    CStyleChampGraphe r;
    const kvessai_style::STLu l = Lit(v, r);
    EXPECT_EQ(l.nErreur, 0u);
    EXPECT_EQ(l.nReste, 0u);
    EXPECT_EQ(Ecrit(r), v);
    EXPECT_STREQ(r.pclGetPolice(2)->GetNomPolice(), L"Arial");
    ASSERT_NE(r.pclGetPaletteNoRef(), nullptr);
    EXPECT_EQ(r.pclGetPaletteNoRef()->vnGetCouleur(10), 0x00010203u);
    EXPECT_EQ(r.nGetFlagPalette(), 9u);

    // A style that never had a palette writes none and reads none.
    CStyleChampGraphe sSans;
    CStyleChampGraphe rSans;
    Marque(rSans);
    EXPECT_EQ(Lit(Ecrit(sSans), rSans).nErreur, 0u);
    EXPECT_EQ(rSans.pclGetPaletteNoRef(), nullptr);
    EXPECT_EQ(rSans.clGetCouleurElement(0).nGetValeur(), COULEUR_INDEFINIE);
}

TEST(StyleChampGraphe, RecordsFautifs) {
    struct {
        const char* pszCas;
        Octets v;
    } const tab[] = {
        {"tail overrun", Record({1005, 5, 8})},
        {"tail past the end", Record({1005, 5, 100000})},
        {"font count past the bytes", Record({1005, 5, -1, false, true, 0xFFFFFFFFu})},
        {"60 fonts announced, 5 written", Record({1005, 5, -1, false, true, 60})},
    };
    for (const auto& c : tab) {
        CStyleChampGraphe s;
        const kvessai_style::STLu r = Lit(c.v, s);
        EXPECT_EQ(r.nErreur, 10011u) << c.pszCas;
        EXPECT_EQ(r.nReste, 0u) << c.pszCas;
    }

    // Cut at every byte: a cut record, the reader at the end, nothing left
    // behind (the leak checker tells).
    const Octets v = Record({});
    for (size_t n = 0; n + 4 < v.size(); ++n) {
        CStyleChampGraphe s;
        Marque(s);
        const kvessai_style::STLu r = Lit(Octets(v.begin(), v.begin() + long(n)), s);
        EXPECT_EQ(r.nErreur, 10011u) << n;
        EXPECT_EQ(r.nReste, 0u) << n;
    }
}

TEST(StyleChampGraphe, CouleursDesElements) {
    CStyleChampGraphe s;
    // element -> slot: 0 0, 1 1, 2 6, 4 4, 5 5, 6 2, 7 3; element 3 has none.
    for (int e : {0, 1, 2, 4, 5, 6, 7}) s.SetCouleurElement(e, CCouleur(0x00400000u + unsigned(e)));
    const Octets v = Ecrit(s);
    CStyleChampGraphe r;
    ASSERT_EQ(Lit(v, r).nErreur, 0u);
    for (int e : {0, 1, 2, 4, 5, 6, 7}) EXPECT_EQ(r.clGetCouleurElement(e).nGetValeur(), 0x00400000u + unsigned(e)) << e;

    // Element 3, those above 7 and negative ones set nothing and read the
    // colour of element 0.
    for (int e : {3, 8, 100, -1}) {
        s.SetCouleurElement(e, CCouleur(0x000000FFu));
        EXPECT_EQ(s.clGetCouleurElement(e).nGetValeur(), 0x00400000u) << e;
    }
    EXPECT_EQ(Ecrit(s), v);
}

TEST(StyleChampGraphe, PolicesHorsDesCinq) {
    CStyleChampGraphe s;
    const Octets v = Ecrit(s);
    CLogFont96 st;
    st.lfHeight = -20;
    st.lfWeight = 700;
    std::wcscpy(st.lfFaceName, L"Arial");
    for (int i : {-1, 5, 6, 1000}) {
        EXPECT_EQ(s.pclGetPolice(i), nullptr) << i;
        EXPECT_EQ(static_cast<const CStyleChampGraphe&>(s).pclGetPoliceConst(i), nullptr) << i;
        EXPECT_EQ(s.clGetCouleurTexte(i).nGetValeur(), COULEUR_INDEFINIE) << i;
        s.SetCouleurTexte(i, CCouleur(0x00FF00FFu));
        s.SetPoliceTexte(i, st);
        tagLOGFONTW stLu = st;
        s.GetPoliceTexte(i, &stLu);
        EXPECT_EQ(stLu.lfHeight, -20) << i;  // left as it was
    }
    EXPECT_EQ(Ecrit(s), v);  // nothing set

    // Inside: the font and its colour.
    s.SetPoliceTexte(4, st);
    s.SetCouleurTexte(4, CCouleur(0x00123456u));
    tagLOGFONTW stLu{};
    s.GetPoliceTexte(4, &stLu);
    EXPECT_EQ(stLu.lfHeight, -20);
    EXPECT_EQ(stLu.lfWeight, 700);
    EXPECT_STREQ(stLu.lfFaceName, L"Arial");
    EXPECT_EQ(s.pclGetPolice(4)->clGetCouleur().nGetValeur(), 0x00123456u);
    EXPECT_EQ(s.clGetCouleurTexte(4).nGetValeur(), 0x00123456u);
}

TEST(StyleChampGraphe, PaletteALaDemande) {
    CStyleChampGraphe s;
    EXPECT_EQ(s.pclGetPaletteNoRef(), nullptr);
    IPaletteDonneCouleur* pi = s.piGetPalette();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(s.pclGetPaletteNoRef()->nGetRefCount(), 2);
    IPaletteDonneCouleur* pi2 = s.piGetPalette();
    EXPECT_EQ(pi2, pi);
    EXPECT_EQ(s.pclGetPaletteNoRef()->nGetRefCount(), 3);
    pi2->Release();
    // A reference kept past the style keeps the palette (the leak checker
    // tells a palette left behind).
    {
        CStyleChampGraphe* p = new CStyleChampGraphe();
        IPaletteDonneCouleur* piGarde = p->piGetPalette();
        p->nRelease();
        piGarde->SetCouleur(1, 5);
        EXPECT_EQ(piGarde->vnGetCouleur(1), 5u);
        piGarde->Release();
    }
    pi->Release();
}

namespace {
int gnTypeGraphe = 0;
int nTypeGrapheEssai(CFenCommun*) { return gnTypeGraphe; }
const CStyleChampGraphe::STCrochetsGraphe gstCrochets = {&nTypeGrapheEssai};
}  // namespace

TEST(StyleChampGraphe, MigrationDesAnciensRecords) {
    const CStyleChampGraphe::STCrochetsGraphe* pstAvant = CStyleChampGraphe::s_pstGetCrochetsGraphe();
    CStyleChampGraphe::s_SetCrochetsGraphe(&gstCrochets);
    // Any non-null control: the hook alone looks at it.
    CFenCommun* pclChamp = reinterpret_cast<CFenCommun*>(&gnTypeGraphe);
    struct {
        uint32_t nVersion;
        int nType;
        bool bMigre;
    } const tab[] = {
        {1003, 0, true}, {1002, 5, true}, {1003, 32, false}, {1003, 37, false}, {1004, 0, false}, {1005, 0, false},
    };
    for (const auto& c : tab) {
        CStyleChampGraphe s;
        ASSERT_EQ(Lit(Record({c.nVersion}), s).nErreur, 0u);
        gnTypeGraphe = c.nType;
        s.MigreStyle(pclChamp);
        EXPECT_EQ(s.clGetCouleurTexte(4).nGetValeur(), clCouleurPolice(c.bMigre ? 3 : 4).nGetValeur())
            << c.nVersion << " " << c.nType;
        EXPECT_STREQ(s.pclGetPolice(4)->GetNomPolice(), c.bMigre ? L"Arial" : L"Verdana") << c.nVersion;
    }
    CStyleChampGraphe::s_SetCrochetsGraphe(pstAvant);
}

TEST(StyleChampGraphe, VisiteDesPolices) {
    CStyleChampGraphe s;
    struct CVisiteur final : IVisiteurPolice {
        std::vector<CPolice*> v;
        void vVisitePolice(CPolice* pcl) override { v.push_back(pcl); }
    } cl;
    s.VisiteToutPolice(&cl);
    // The captions' fonts first, then the five in index order.
    ASSERT_GE(cl.v.size(), 5u);
    for (int i = 0; i < GRAPHE_NB_POLICE; ++i) EXPECT_EQ(cl.v[cl.v.size() - 5 + size_t(i)], s.pclGetPolice(i)) << i;
    // The edition character set reaches them.
    s.ForceAlphabetEdition(161);
    for (int i = 0; i < GRAPHE_NB_POLICE; ++i) EXPECT_NE(s.pclGetPolice(i)->pclGetAlternative(), nullptr) << i;
}

}  // namespace essai_style_graphe
