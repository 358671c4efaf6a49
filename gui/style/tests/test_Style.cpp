// The style base: the base record of each version from the fixture writer
// (styles.yaml) and from bytes made here by hand, compared byte for byte and
// read back; the unversioned form at the version bounds; refused versions,
// sized parts overrun or past the end, records cut short; the written
// record; the font-unit mode carried to later captions; binding to a
// control, the unit conversions through it; visits; the aggregate by raw slot.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/style/Style.h"

// Everything in a namespace of its own: the area's test files are compiled
// together.
namespace essaistyle {
namespace {

using Octets = std::vector<uint8_t>;

void Mot(Octets& v, uint32_t n) {
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(n >> (8 * i)));
}

void Ajoute(Octets& v, const Octets& w) { v.insert(v.end(), w.begin(), w.end()); }

// A stored string: start mark, size (the text's UTF-8 bytes + 13), the
// bytes and a zero, end mark; an empty text as one zero byte.
void Texte(Octets& v, const char* psz) {
    const size_t n = std::strlen(psz);
    if (!n) {
        v.push_back(0);
        return;
    }
    Mot(v, 0xF188CEFF);
    Mot(v, static_cast<uint32_t>(n + 13));
    v.insert(v.end(), psz, psz + n + 1);
    Mot(v, 0xE198EDFE);
}

template <class T>
Octets Ecrit(const T& o) {
    CKVBuffer cl;
    cl << o;
    return Octets(cl.pbyGetData(), cl.pbyGetData() + cl.nGetSize());
}

// The caption frame of styles.yaml: style 3, background 0x112233, a red
// caption whose font carries the half-unit flag nDemi.
Octets CadreLibelleEcrit(int nDemi = 1) {
    CCadreLibelle cf;
    cf.SetStyle(CADRE_3D_RELIEF);
    cf.SetCouleurFond(CCouleur(0x00112233));
    cf.clGetLibelle().SetCouleur(CCouleur(0x000000FF));
    cf.clGetLibelle().clGetPolice().SetUnitDemiKMDeserial(nDemi);
    return Ecrit(cf);
}

// The focus frame of styles.yaml: style 2, thickness 2, background 0x445566.
Octets CadreFocusEcrit() {
    CCadre c(CADRE_LIGNE, 2);
    c.SetCouleurFond(CCouleur(0x00445566));
    return Ecrit(c);
}

// An animated-event table: version 2401, a size of 12 (itself and 8 bytes).
Octets TableEvenements(uint32_t nVersion = 2401, uint32_t nTaille = 12) {
    Octets v;
    Mot(v, nVersion);
    Mot(v, nTaille);
    for (uint8_t i = 1; i <= 8; ++i) v.push_back(i);
    return v;
}

// A base record as the layout gives it: version (0: none), name, caption
// frame; XP flag from 7001; tail size from 7002 (computed unless given);
// reserved word from 7003; event flag and table from 7005; focus flag and
// frame from 7007; then the tail's extra bytes.
struct STEnreg {
    uint32_t nVersion = 7008;
    const char* pszNom = "";
    uint32_t bXP = 0;
    Octets table;
    Octets focus;
    Octets queue;
    int64_t nTailleForcee = -1;
    Octets cadre = CadreLibelleEcrit();
};

Octets Enregistrement(const STEnreg& e) {
    Octets v;
    if (e.nVersion) Mot(v, e.nVersion);
    Texte(v, e.pszNom);
    Ajoute(v, e.cadre);
    if (!e.nVersion || e.nVersion < 7001) return v;
    Mot(v, e.bXP);
    if (e.nVersion < 7002) return v;
    const size_t nDebut = v.size();
    Mot(v, 0);
    if (e.nVersion >= 7003) Mot(v, 0);
    if (e.nVersion >= 7005) {
        Mot(v, e.table.empty() ? 0 : 1);
        Ajoute(v, e.table);
    }
    if (e.nVersion >= 7007) {
        Mot(v, e.focus.empty() ? 0 : 1);
        Ajoute(v, e.focus);
    }
    Ajoute(v, e.queue);
    const uint32_t n = e.nTailleForcee >= 0 ? uint32_t(e.nTailleForcee) : uint32_t(v.size() - nDebut);
    for (int i = 0; i < 4; ++i) v[nDebut + i] = uint8_t(n >> (8 * i));
    return v;
}

Octets Fichier(const std::string& sNom) {
    std::ifstream f(std::string(KV_STYLES_PATH) + "/" + sNom + ".kvs", std::ios::binary);
    return Octets(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

struct STLu {
    unsigned nErreur = 0;  // 0 when none
    size_t nPosition = 0;
    size_t nTaille = 0;
};

// Reads the bytes into the style with the reading function (the style's
// operator>> by default).
STLu Lit(const Octets& v, CStyle& st, const std::function<void(CKVBuffer&)>& fn = {}) {
    CKVBuffer cl;
    cl.SetAll(v.data(), v.size());
    STLu r;
    try {
        if (fn) fn(cl);
        else cl >> st;
    } catch (const CXError& e) {
        r.nErreur = e.nGetUserErrorCode();
    }
    r.nPosition = cl.nGetOffset();
    r.nTaille = cl.nGetSize();
    return r;
}

// Values that the record's fields replace, so that what a version leaves
// alone shows.
void Marque(CStyle& st) {
    st.SetUseXPTheme(7);
    st.SetCadreFocusPerso(5);
}

}  // namespace

// ---------------------------------------------------------------------------
// The record of each version

TEST(StyleEnregistrement, VersionsDuFixtureEtALaMain) {
    const Octets table = TableEvenements();
    const Octets focus = CadreFocusEcrit();
    Octets queue{0xDE, 0xAD, 0xBE, 0xEF, 1, 0, 0, 0, 0};
    struct STCas {
        const char* pszFichier;
        STEnreg e;
        int32_t nVersionLue;
    } cas[] = {
        {"base_sans_version", {0, "STY_Ancien", 0}, 7000},
        {"base7000", {7000, "STY_7000", 0}, 7000},
        {"base7001", {7001, "STY_7001", 0}, 7001},
        {"base7003", {7003, "STY_7003", 0}, 7003},
        {"base7005", {7005, "STY_7005", 0}, 7005},
        {"base7005_table", {7005, "STY_7005T", 0, table}, 7005},
        {"base7007", {7007, "STY_7007", 0}, 7007},
        {"base7007_focus", {7007, "STY_7007F", 0, {}, focus}, 7007},
        {"base7008", {7008, "STY_7008", 0, {}, focus}, 7008},
        {"base7101", {7101, "STY_7101", 0, table, focus, queue}, 7101},
    };
    for (const STCas& c : cas) {
        SCOPED_TRACE(c.pszFichier);
        const Octets v = Enregistrement(c.e);
        ASSERT_EQ(Fichier(c.pszFichier), v);
        CStyle st;
        Marque(st);
        const STLu r = Lit(v, st);
        EXPECT_EQ(r.nErreur, 0u);
        EXPECT_EQ(r.nPosition, v.size());
        EXPECT_EQ(st.nGetVersionLue(), c.nVersionLue);
        EXPECT_EQ(std::wstring(st.pszGetName()), std::wstring(c.e.pszNom, c.e.pszNom + std::strlen(c.e.pszNom)));
        EXPECT_EQ(st.clGetCadreLibelle().eGetStyle(), CADRE_3D_RELIEF);
        EXPECT_EQ(st.clGetCadreLibelle().clGetCouleurFond().nGetValeur(), 0x00112233u);
        EXPECT_EQ(st.clGetCadreLibelle().clGetLibelle().clGetCouleur().nGetValeur(), 0x000000FFu);
        // The XP flag from 7001, the focus frame from 7007; before, they stay.
        EXPECT_EQ(st.bGetUseXPTheme(), c.nVersionLue >= 7001 ? 0 : 7);
        EXPECT_EQ(st.bGetCadreFocusPerso(), c.nVersionLue >= 7007 ? (c.e.focus.empty() ? 0 : 1) : 5);
        const bool bFocusLu = !c.e.focus.empty();
        EXPECT_EQ(st.clGetCadreFocus().eGetStyle(), bFocusLu ? CADRE_LIGNE : CADRE_FOND);
        EXPECT_EQ(st.clGetCadreFocus().clGetCouleurFond().nGetValeur(),
                  bFocusLu ? 0x00445566u : CCouleur::Transparent.nGetValeur());
        // The first caption's half-unit flag becomes the style's mode and its font's.
        EXPECT_EQ(st.nGetModeUniteDemiKM(), 1);
        EXPECT_EQ(st.clGetCadreLibelle().clGetLibelle().clGetPolice().nGetUnitDemiKMDeserial(), 1);
    }
}

TEST(StyleEnregistrement, PremierMotHorsBornesSansVersion) {
    // The first word 6999 (57 1B 00 00) or 8001 (41 1F 00 00) is not a
    // version: its first three bytes are an 8-bit name ("W\x1b", "A\x1f")
    // and its last the first byte of an untagged frame of style 0 (version
    // 600: style, background, light, dark, thickness), followed by the
    // caption frame's own part.
    CCadreLibelle cf;
    cf.clGetLibelle().SetCouleur(CCouleur(0x00ABCDEF));
    const Octets cadreLibelle = Ecrit(cf);
    const size_t nCadre = Ecrit(static_cast<const CCadre&>(cf)).size();
    for (uint32_t nMot : {6999u, 8001u}) {
        SCOPED_TRACE(nMot);
        Octets v;
        Mot(v, nMot);
        for (uint32_t n : {0x000000u, 0x00C0FFEEu, 0x00000001u, 0x00000002u, 3u}) Mot(v, n);
        v.erase(v.begin() + 4, v.begin() + 5);  // the style word's first byte is the version word's last
        v.insert(v.end(), cadreLibelle.begin() + long(nCadre), cadreLibelle.end());
        CStyle st;
        Marque(st);
        const STLu r = Lit(v, st);
        EXPECT_EQ(r.nErreur, 0u);
        EXPECT_EQ(r.nPosition, v.size());
        EXPECT_EQ(st.nGetVersionLue(), 7000);
        const wchar_t szNom[] = {wchar_t(nMot & 0xFF), wchar_t((nMot >> 8) & 0xFF), 0};
        EXPECT_STREQ(st.pszGetName(), szNom);
        EXPECT_EQ(st.clGetCadreLibelle().eGetStyle(), CADRE_AUCUN);
        EXPECT_EQ(st.clGetCadreLibelle().clGetCouleurFond().nGetValeur(), 0x00C0FFEEu);
        EXPECT_EQ(st.clGetCadreLibelle().nGetEpaisseur(), 3);
        EXPECT_EQ(st.clGetCadreLibelle().clGetLibelle().clGetCouleur().nGetValeur(), 0x00ABCDEFu);
        EXPECT_EQ(st.bGetUseXPTheme(), 7);
        EXPECT_EQ(st.bGetCadreFocusPerso(), 5);
    }
}

TEST(StyleEnregistrement, ChampsSelonLaVersion) {
    // A word that a reader of the wrong version would take as a flag sits in
    // the tail: 7004 has no event-table flag (a 1 there would start a table),
    // 7006 has one but no focus frame (a 1 and bad bytes would be a frame).
    Octets piege;
    Mot(piege, 1);
    Mot(piege, 0xFFFFFFFF);
    for (uint32_t nVersion : {7002u, 7004u, 7006u}) {
        SCOPED_TRACE(nVersion);
        STEnreg e;
        e.nVersion = nVersion;
        e.queue = piege;
        const Octets v = Enregistrement(e);
        CStyle st;
        Marque(st);
        const STLu r = Lit(v, st);
        EXPECT_EQ(r.nErreur, 0u);
        EXPECT_EQ(r.nPosition, v.size());
        EXPECT_EQ(st.nGetVersionLue(), int32_t(nVersion));
        EXPECT_EQ(st.bGetCadreFocusPerso(), 5);
    }
}

TEST(StyleEnregistrement, Erreurs) {
    const Octets focus = CadreFocusEcrit();
    struct STCas {
        const char* pszCas;
        Octets v;
        unsigned nErreur;
        long nPosition;  // -1: the end of the data
    };
    auto enreg = [](std::function<void(STEnreg&)> fn) {
        STEnreg e;
        fn(e);
        return Enregistrement(e);
    };
    const Octets v7008 = enreg([&](STEnreg& e) { e.focus = focus; });
    STCas cas[] = {
        {"7102", enreg([](STEnreg& e) { e.nVersion = 7102; }), 10084, 4},
        {"8000", enreg([](STEnreg& e) { e.nVersion = 8000; }), 10084, 4},
        // The tail size announces less than the focus frame takes: the
        // reader goes to the end, so nothing after is read as this record.
        {"taille courte", enreg([&](STEnreg& e) { e.focus = focus, e.nTailleForcee = 16; }), 10011, -1},
        {"taille au-delà", enreg([](STEnreg& e) { e.nTailleForcee = 1000; }), 10011, -1},
        {"table ancienne", enreg([](STEnreg& e) { e.nVersion = 7005, e.table = TableEvenements(2400); }), 10014,
         -2},
        {"table au-delà", enreg([](STEnreg& e) { e.nVersion = 7005, e.table = TableEvenements(2401, 5000); }),
         10011, -1},
        {"vide", {}, 10011, -1},
    };
    for (const STCas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        CStyle st;
        const STLu r = Lit(c.v, st);
        EXPECT_EQ(r.nErreur, c.nErreur);
        if (c.nPosition == -1) EXPECT_EQ(r.nPosition, r.nTaille);
        else if (c.nPosition >= 0) EXPECT_EQ(r.nPosition, size_t(c.nPosition));
    }
}

TEST(StyleEnregistrement, CoupeAChaqueOctet) {
    STEnreg e;
    e.table = TableEvenements();
    e.focus = CadreFocusEcrit();
    const Octets v = Enregistrement(e);
    for (size_t n = 0; n < v.size(); ++n) {
        SCOPED_TRACE(n);
        CStyle st;
        const STLu r = Lit(Octets(v.begin(), v.begin() + long(n)), st);
        ASSERT_EQ(r.nErreur, 10011u);
        ASSERT_EQ(r.nPosition, n);
    }
}

TEST(StyleEnregistrement, EcritPuisRelu) {
    CStyle st;
    st.SetName(L"STY_Ecrit");
    st.SetUseXPTheme(0);
    st.clGetCadreLibelle().SetStyle(CADRE_3D_RELIEF);
    st.clGetCadreLibelle().SetCouleurFond(CCouleur(0x00112233));
    st.clGetCadreLibelle().clGetLibelle().SetCouleur(CCouleur(0x000000FF));
    st.clGetCadreLibelle().clGetLibelle().clGetPolice().SetUnitDemiKMDeserial(1);
    // Without a custom focus frame the record ends after the flag word, and
    // the tail size counts the size word and the three after it.
    STEnreg e;
    e.pszNom = "STY_Ecrit";
    const Octets v = Ecrit(st);
    EXPECT_EQ(v, Enregistrement(e));
    EXPECT_EQ(Octets(v.end() - 16, v.end()), (Octets{16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // With it the frame follows; read back, the style writes the same bytes.
    st.SetCadreFocusPerso(1);
    st.clGetCadreFocus().SetStyle(CADRE_LIGNE);
    st.clGetCadreFocus().SetEpaisseur(2);
    st.clGetCadreFocus().SetCouleurFond(CCouleur(0x00445566));
    e.focus = CadreFocusEcrit();
    const Octets vFocus = Ecrit(st);
    EXPECT_EQ(vFocus, Enregistrement(e));
    CStyle relu;
    CKVBuffer cl;
    cl.SetAll(vFocus.data(), vFocus.size());
    relu.DeSerialize(cl);
    CKVBuffer clRelu;
    relu.Serialize(clRelu);
    EXPECT_EQ(Octets(clRelu.pbyGetData(), clRelu.pbyGetData() + clRelu.nGetSize()), vFocus);
}

// ---------------------------------------------------------------------------
// The font-unit mode

TEST(StylePolice, ModeDuPremierLibelleAppliqueAuxSuivants) {
    CLibelle clSuivant;
    CPolice clPolice;
    CCadreLibelle cfSuivant;
    CCadreLibelleAvecSurcharge cfSurcharge;
    const Octets libelle0 = Ecrit(clSuivant);  // its flag word: 0
    Octets v = Enregistrement(STEnreg{});       // the first caption: flag 1
    const size_t nRecord = v.size();
    Ajoute(v, libelle0);
    Ajoute(v, Ecrit(clPolice));
    Ajoute(v, CadreLibelleEcrit(0));
    Ajoute(v, Ecrit(cfSurcharge));
    CStyle st;
    const STLu r = Lit(v, st, [&](CKVBuffer& cl) {
        cl >> st;
        ASSERT_EQ(cl.nGetOffset(), nRecord);
        st.DeserialiseLibelle(cl, clSuivant);
        st.DeserialisePolice(cl, clPolice);
        st.DeserialiseCadreLibelle(cl, cfSuivant);
        st.DeserialiseCadreLibelleAvecSurcharge(cl, cfSurcharge);
    });
    ASSERT_EQ(r.nErreur, 0u);
    EXPECT_EQ(r.nPosition, v.size());
    EXPECT_EQ(st.nGetModeUniteDemiKM(), 1);
    EXPECT_EQ(clSuivant.clGetPolice().nGetUnitDemiKMDeserial(), 1);
    EXPECT_EQ(clPolice.nGetUnitDemiKMDeserial(), 1);
    EXPECT_EQ(cfSuivant.clGetLibelle().clGetPolice().nGetUnitDemiKMDeserial(), 1);
    EXPECT_EQ(cfSurcharge.clGetLibelle().clGetPolice().nGetUnitDemiKMDeserial(), 1);
    EXPECT_EQ(st.eGetFlagMigrePolice(), 1);

    // Each new record starts over; a caption read while the mode is unread
    // is the first one: its flag (0) becomes the mode.
    CKVBuffer cl;
    cl.SetAll(v.data(), v.size());
    cl >> st;
    st.SetModeUniteDemiKM(CStyle::nMODE_UNITE_NON_LU);
    CLibelle clPremier;
    clPremier.clGetPolice().SetUnitDemiKMDeserial(7);
    st.DeserialiseLibelle(cl, clPremier);
    EXPECT_EQ(st.nGetModeUniteDemiKM(), 0);
    EXPECT_EQ(clPremier.clGetPolice().nGetUnitDemiKMDeserial(), 0);
}

TEST(StylePolice, PoliceCoupee) {
    CPolice clPolice;
    Octets v = Ecrit(clPolice);
    v.resize(v.size() - 2);
    CStyle st;
    const STLu r = Lit(v, st, [&](CKVBuffer& cl) { st.DeserialisePolice(cl, clPolice); });
    EXPECT_EQ(r.nErreur, 10011u);
    EXPECT_EQ(r.nPosition, v.size());
}

// ---------------------------------------------------------------------------
// Binding, conversions, visits, dump

TEST(StyleChamp, LiaisonEtConversions) {
    kvessai::CFenCommunEssai o;
    CStyle st;
    // Unbound: every conversion answers the value.
    EXPECT_EQ(st.nConvertKVKMVersKV(5), 5);
    EXPECT_EQ(st.nConvertKVVersKVKM(5), 5);
    st.Init(&o);
    EXPECT_EQ(st.pclGetChamp(), &o);
    EXPECT_EQ(st.clGetCadreFocus().pclGetUser(), nullptr);  // not custom: not visited
    st.SetCadreFocusPerso(1);
    st.Init(&o);
    EXPECT_EQ(st.clGetCadreFocus().pclGetUser(), &o);

    const CStyle::STCrochetsChamp* pstAvant = CStyle::s_pstGetCrochetsChamp();
    static const CStyle::STCrochetsChamp stEssai = {
        [](CFenCommun*, int n) { return 2 * n; },
        [](CFenCommun*, int n) { return 3 * n; },
        [](CFenCommun*, int n) { return n - 1; },
    };
    CStyle::s_SetCrochetsChamp(&stEssai);
    EXPECT_EQ(st.nConvertKVKMVersKV(5), 10);
    EXPECT_EQ(st.nConvertKVVersAPI(5), 15);
    EXPECT_EQ(st.nConvertAPIVersKV(5), 4);
    // 5 x 96 / 192, rounded half away from zero.
    EXPECT_EQ(st.nConvertKVVersKVKM(5), 3);
    EXPECT_EQ(st.nConvertKVVersKVKM(-5), -3);
    CStyle::s_SetCrochetsChamp(pstAvant);

    st.vLibereChamp();
    EXPECT_EQ(st.pclGetChamp(), nullptr);
    EXPECT_EQ(st.clGetCadreFocus().pclGetUser(), nullptr);
}

TEST(StyleChamp, CreationParLeChamp) {
    // The base window-and-control class builds a plain style without font
    // context; a control whose style cannot be made fails its creation.
    struct CChampStyle : kvessai::CFenCommunEssai {
        int nResultat = 0;
        int hResCreateStyle() override {
            if (nResultat < 0) return nResultat;
            DeleteStyle();
            m_pclStyle = new CStyle(piGetContextePolice());
            return 0;
        }
    } o;
    EXPECT_EQ(o.hResInit(), 0);
    ASSERT_NE(o.pclGetStyle(), nullptr);
    EXPECT_EQ(o.pclGetStyle()->piGetContextePolice(), nullptr);
    CChampStyle echec;
    echec.nResultat = -3;
    EXPECT_EQ(echec.hResInit(), int(0x80004005u));
    EXPECT_EQ(echec.pclGetStyle(), nullptr);
}

namespace {
// A style with a caption and a font of its own outside its frames, as the
// kinds' styles have.
class CStyleAvecLibelle : public CStyle {
public:
    CLibelle m_clLibelle;
    CPolice m_clPolice;
    void _vVisiteLibelleHorsCadre(IVisiteurLibelle* pi) override { pi->vVisiteLibelle(&m_clLibelle); }
    void _vVisitePoliceHorsLibelle(IVisiteurPolice* pi) override { pi->vVisitePolice(&m_clPolice); }
};
}  // namespace

TEST(StyleVisites, CadresLibellesPolices) {
    CStyleAvecLibelle st;
    struct : IVisiteurCadre {
        std::vector<CCadre*> v;
        void vVisiteCadre(CCadre* p) override { v.push_back(p); }
    } cadres;
    st.vVisiteToutCadre(&cadres);
    EXPECT_EQ(cadres.v, (std::vector<CCadre*>{&st.clGetCadreLibelle()}));
    st.SetCadreFocusPerso(1);
    cadres.v.clear();
    st.vVisiteToutCadre(&cadres);
    EXPECT_EQ(cadres.v, (std::vector<CCadre*>{&st.clGetCadreLibelle(), &st.clGetCadreFocus()}));

    struct : IVisiteurLibelle {
        std::vector<CLibelle*> v;
        void vVisiteLibelle(CLibelle* p) override { v.push_back(p); }
    } libelles;
    st.VisiteToutLibelle(&libelles);
    EXPECT_EQ(libelles.v, (std::vector<CLibelle*>{&st.clGetCadreLibelle().clGetLibelle(), &st.m_clLibelle}));

    // The edition character set reaches every font, inside captions or not.
    st.ForceAlphabetEdition(186);
    EXPECT_NE(st.clGetCadreLibelle().clGetLibelle().clGetPolice().pclGetAlternative(), nullptr);
    EXPECT_NE(st.m_clLibelle.clGetPolice().pclGetAlternative(), nullptr);
    EXPECT_NE(st.m_clPolice.pclGetAlternative(), nullptr);
    st.ForceAlphabetEdition(127);
    EXPECT_EQ(st.m_clPolice.pclGetAlternative(), nullptr);
}

TEST(StyleVisites, TailleDumpEtCopie) {
    CStyle st;
    st.SetName(L"abc");
    EXPECT_EQ(st.vnGetTailleStylePourDump(1), 3);
    EXPECT_EQ(st.vnGetTailleStylePourDump(0), 3 + int(sizeof(CStyle)));
    // operator= takes the name and the XP flag only.
    st.SetUseXPTheme(0);
    st.SetCadreFocusPerso(1);
    CStyle autre;
    autre = st;
    EXPECT_STREQ(autre.pszGetName(), L"abc");
    EXPECT_EQ(autre.bGetUseXPTheme(), 0);
    EXPECT_EQ(autre.bGetCadreFocusPerso(), 0);
}

// ---------------------------------------------------------------------------
// The aggregate

template <typename F>
F fSlot(IStyle* pi, int n) {
    void** vt = *reinterpret_cast<void***>(pi);
    return reinterpret_cast<F>(vt[n]);
}

TEST(StyleAgregat, SlotsParIndex) {
    CStyle* pst = new CStyle;
    IStyle* pi = static_cast<IStyle*>(pst->pIQueryInterface());
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pst->nGetRefCount(), 2);
    EXPECT_EQ(fSlot<CStyle* (*)(IStyle*)>(pi, 3)(pi), pst);
    fSlot<void (*)(IStyle*)>(pi, 1)(pi);
    EXPECT_EQ(pst->nGetRefCount(), 3);
    EXPECT_EQ(fSlot<int (*)(IStyle*)>(pi, 2)(pi), 2);
    fSlot<void (*)(IStyle*, const wchar_t*)>(pi, 4)(pi, L"STY_Agregat");
    EXPECT_STREQ(fSlot<const wchar_t* (*)(IStyle*)>(pi, 9)(pi), L"STY_Agregat");
    ICadreLibelle* piCadre = fSlot<ICadreLibelle* (*)(IStyle*)>(pi, 5)(pi);
    ASSERT_NE(piCadre, nullptr);
    EXPECT_EQ(piCadre->pclGetObjet(), &pst->clGetCadreLibelle());
    piCadre->Release();
    fSlot<void (*)(IStyle*, int)>(pi, 6)(pi, 0);
    EXPECT_EQ(fSlot<int (*)(IStyle*)>(pi, 7)(pi), 0);
    EXPECT_EQ(fSlot<void* (*)(IStyle*)>(pi, 8)(pi), nullptr);
    fSlot<void (*)(IStyle*, int)>(pi, 10)(pi, 1);
    EXPECT_EQ(fSlot<int (*)(IStyle*)>(pi, 11)(pi), 1);
    ICadre* piFocus = fSlot<ICadre* (*)(IStyle*)>(pi, 12)(pi);
    ASSERT_NE(piFocus, nullptr);
    EXPECT_EQ(piFocus->pclGetObjet(), &pst->clGetCadreFocus());
    piFocus->Release();
    for (int n = 13; n <= 16; ++n) fSlot<void (*)(IStyle*)>(pi, n)(pi);  // reserved: nothing
    EXPECT_EQ(pst->nGetRefCount(), 2);
    // The aggregate's releases are the style's: the last one destroys it
    // (the leak checker sees what would be left).
    EXPECT_EQ(pi->Release(), 1);
    EXPECT_EQ(pi->Release(), 0);
}

}  // namespace essaistyle
