// Pens, brushes and text formats: marker rules of older records, the stored
// records read back field by field, hand-made byte vectors (python3 struct
// layouts: little-endian words, doubles), and the bounded readers on
// damaged sections: error code, value unchanged, position never past the data.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <vector>

#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Stylo.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBufferMark.h"
#include "base/strings/Tstring.h"

namespace {

// Little-endian bytes built by hand.
struct Octets {
    std::vector<uint8_t> v;
    Octets& u32(uint32_t n) {
        for (int i = 0; i < 4; ++i) v.push_back(uint8_t(n >> (8 * i)));
        return *this;
    }
    Octets& f64(double d) {
        uint8_t b[8];
        std::memcpy(b, &d, 8);
        v.insert(v.end(), b, b + 8);
        return *this;
    }
    // The section's length word (itself included) in front.
    Octets section() const {
        Octets o;
        o.u32(uint32_t(v.size() + 4));
        o.v.insert(o.v.end(), v.begin(), v.end());
        return o;
    }
};

CKVBufferMark Buffer(const std::vector<uint8_t>& v) {
    CKVBufferMark b;
    b.SetAll(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    return b;
}

// The GUI module's code the reader raised. This test program's module has no
// definitions for the GUI's codes, so the error object names the code in
// its debug message ("... <10011>...").
unsigned nCode(const CXError& e) {
    if (e.nGetUserErrorCode()) return e.nGetUserErrorCode();
    const wchar_t* psz = e.pszGetDebugMessage();
    const wchar_t* p = psz ? std::wcschr(psz, L'<') : nullptr;
    return p ? static_cast<unsigned>(std::wcstoul(p + 1, nullptr, 10)) : 0;
}

// Field by field (the records have padding).
bool bEgal(const CStylo& a, const CStylo& b) {
    return a.nTaille == b.nTaille && a.eType == b.eType && a.nLargeur == b.nLargeur &&
           a.clCouleur.nGetValeur() == b.clCouleur.nGetValeur() && a.nRendu == b.nRendu && a.nOpacite == b.nOpacite &&
           a.eTerminaison == b.eTerminaison && a.eJointure == b.eJointure && a.dLimitePointe == b.dLimitePointe &&
           a.eTerminaisonTiret == b.eTerminaisonTiret && a.pdTirets == b.pdTirets && a.nNbTirets == b.nNbTirets &&
           a.dLargeurF == b.dLargeurF;
}
bool bEgal(const CFormatTexte& a, const CFormatTexte& b) {
    return a.nTaille == b.nTaille && a.eAlignementV == b.eAlignementV && a.eAlignementH == b.eAlignementH &&
           a.bMultiLigne == b.bMultiLigne && a.bRetourLigne == b.bRetourLigne && a.anOption[0] == b.anOption[0] &&
           a.anOption[1] == b.anOption[1] && a.anOption[2] == b.anOption[2] &&
           a.clCouleur.nGetValeur() == b.clCouleur.nGetValeur() && a.nOpacite == b.nOpacite &&
           a.bGereEtCommercial == b.bGereEtCommercial && a.bTabulationsVariables == b.bTabulationsVariables &&
           a.nTailleTabulations == b.nTailleTabulations && a.nNbPositionsTabulation == b.nNbPositionsTabulation &&
           a.pnPositionsTabulation == b.pnPositionsTabulation && a.nCodePage == b.nCodePage &&
           a.nEspacementCaracteres == b.nEspacementCaracteres && a.pnEspacements == b.pnEspacements;
}

std::vector<uint8_t> Contenu(CKVBuffer& b) { return {b.pbyGetData(), b.pbyGetData() + b.nGetSize()}; }

// The pen body after the version: type 1, width 2.5, colour word, flag 1,
// cap 2, join 1, miter 4.0, then the dashes.
Octets CorpsStylo(uint32_t nVersion, uint32_t nNbTirets, int nTiretsPresents) {
    Octets o;
    o.u32(nVersion).u32(1).f64(2.5).u32(0x80112233).u32(1).u32(2).u32(1).f64(4.0).u32(nNbTirets);
    for (int i = 0; i < nTiretsPresents; ++i) o.f64(3.0 + i);
    return o;
}

}  // namespace

TEST(Stylo, MarqueursAnciensEtTypeEffectif) {
    // Assignment from a pen of an older module honours what its marker covers.
    struct { int32_t nMarqueur; int nJoint; double dPointe; int nTerm; bool bTirets; } const cas[] = {
        {28, 3, 10.0, 4, false}, {32, 1, 10.0, 4, false}, {33, 1, 5.0, 2, false}, {56, 1, 5.0, 2, false},
        {57, 1, 5.0, 2, true},   {72, 1, 5.0, 2, true},
    };
    const double ad[2] = {1, 2};
    for (const auto& c : cas) {
        CStylo src(STYLO_TIRET, 2, CCouleur(0x123456));
        src.eJointure = 1, src.dLimitePointe = 5.0, src.eTerminaisonTiret = 2, src.pdTirets = ad, src.nNbTirets = 2;
        src.nTaille = c.nMarqueur;
        CStylo dst;
        dst = src;
        int n = -1;
        EXPECT_EQ(dst.eJointure, c.nJoint) << c.nMarqueur;
        EXPECT_EQ(dst.dLimitePointe, c.dPointe) << c.nMarqueur;
        EXPECT_EQ(src.eGetTerminaisonTiretStylo(), c.nTerm) << c.nMarqueur;
        EXPECT_EQ(dst.pdGetTabTirets(&n) != nullptr, c.bTirets) << c.nMarqueur;
        EXPECT_EQ(n, c.bTirets ? 2 : 0);
        EXPECT_EQ(dst.nTaille, 72);
        // A copy keeps everything and resets the marker.
        const CStylo copie(src);
        EXPECT_EQ(copie.nTaille, 72);
        EXPECT_EQ(copie.eJointure, 1);
    }
    CStylo p(STYLO_POINTILLE, 0, CCouleur(0));
    EXPECT_EQ(p.nGetTypeStylo(), STYLO_AUCUN);
    p.nLargeur = 1;
    EXPECT_EQ(p.nGetTypeStylo(), STYLO_POINTILLE);
    p.clCouleur = CCouleur(0xFF000000u);
    EXPECT_EQ(p.nGetTypeStylo(), STYLO_AUCUN);
    p.clCouleur = CCouleur(0xFFFFFFFFu);
    EXPECT_EQ(p.nGetTypeStylo(), STYLO_AUCUN);
    // Fractional width: the integer width is its ceiling; an integer width
    // changed behind it wins.
    p.SetLargeurF(2.25);
    EXPECT_EQ(p.nLargeur, 3);
    EXPECT_EQ(p.dGetLargeurF(), 2.25);
    p.nLargeur = 5;
    EXPECT_EQ(p.dGetLargeurF(), 5.0);
    p.nTaille = 64;
    p.SetLargeurF(1.5);
    EXPECT_EQ(p.nLargeur, 2);
    EXPECT_EQ(p.dGetLargeurF(), 2.0);
}

TEST(Stylo, EnregistrementAllerRetour) {
    CStylo p(STYLO_TIRET, 1, CCouleur(0x0000FF));  // red
    p.SetLargeurF(2.5);
    p.nOpacite = 0x80, p.nRendu = 1, p.eTerminaison = 2, p.eJointure = 1, p.dLimitePointe = 4.0;
    const double ad[2] = {3.0, 4.0};
    p.pdTirets = ad, p.nNbTirets = 2;
    CKVBufferMark b;
    p.Serialise(b);
    // Worked by hand: the colour word holds red in bits 16-23.
    Octets attendu = CorpsStylo(1, 2, 2);
    attendu.v[16] = 0x00, attendu.v[17] = 0x00, attendu.v[18] = 0xFF, attendu.v[19] = 0x80;
    EXPECT_EQ(Contenu(b), attendu.section().v);

    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStylo lu;
    const double adAvant[1] = {9};
    lu.pdTirets = adAvant, lu.nNbTirets = 1;
    ASSERT_TRUE(lu.bDeserialise(b));
    EXPECT_EQ(b.nGetOffset(), b.nGetSize());
    EXPECT_EQ(lu.eType, STYLO_TIRET);
    EXPECT_EQ(lu.nLargeur, 3);
    EXPECT_EQ(lu.dGetLargeurF(), 2.5);
    EXPECT_EQ(lu.clCouleur.nGetValeur(), 0x0000FFu);
    EXPECT_EQ(lu.nOpacite, 0x80);
    EXPECT_EQ(lu.nRendu, 1);
    EXPECT_EQ(lu.eTerminaison, 2);
    EXPECT_EQ(lu.eJointure, 1);
    EXPECT_EQ(lu.dLimitePointe, 4.0);
    // The dashes are skipped: the pen keeps its own.
    EXPECT_EQ(lu.pdTirets, adAvant);
    EXPECT_EQ(lu.nNbTirets, 1);
}

TEST(Stylo, EnregistrementsEndommages) {
    struct Cas { const char* nom; std::vector<uint8_t> v; unsigned nErreur; bool bFinDonnees; };
    Octets tronque = CorpsStylo(1, 0, 0).section();
    tronque.v.resize(tronque.v.size() - 3);
    Octets courte = CorpsStylo(1, 0, 0);
    courte.v.resize(20);  // a section that ends inside the body
    const Cas cas[] = {
        // The dash count is bounded by the section's bytes left.
        {"tirets au-dela", CorpsStylo(1, 3, 2).section().v, 10011, false},
        {"tirets enormes", CorpsStylo(1, 0x20000000, 0).section().v, 10011, false},
        {"tirets negatifs", CorpsStylo(1, 0xFFFFFFFF, 0).section().v, 10011, false},
        {"version 0", CorpsStylo(0, 0, 0).section().v, 10014, false},
        {"version 2", CorpsStylo(2, 0, 0).section().v, 10084, false},
        {"donnees coupees", tronque.v, 10011, true},
        {"section courte", courte.section().v, 10011, false},
        {"longueur nulle", {0, 0, 0, 0}, 10011, false},  // the reader stops after the length word
        {"longueur seule", {2, 0}, 10011, true},
        {"rien", {}, 10011, true},
    };
    for (const Cas& c : cas) {
        std::vector<uint8_t> v = c.v;
        v.push_back(0xEE);  // a byte after the record, never read by it
        if (c.bFinDonnees) v.pop_back();
        CKVBufferMark b = Buffer(v);
        CStylo p;
        CXError e(KLL_pstGetMyModuleInfo());
        EXPECT_FALSE(p.bDeserialise(b, &e)) << c.nom;
        EXPECT_EQ(nCode(e), c.nErreur) << c.nom;
        const CStylo d;
        EXPECT_TRUE(bEgal(p, d)) << c.nom << ": pen changed";
        if (c.bFinDonnees) EXPECT_EQ(b.nGetOffset(), b.nGetSize()) << c.nom;
        else EXPECT_EQ(b.nGetOffset(), b.nGetSize() - 1) << c.nom;
    }
}

TEST(Brosse, TypesEtCouleursSuppl) {
    EXPECT_EQ(CBrosse(CCouleur(0xFFFFFFFFu)).nGetTypeBrosse(), CBrosse::BROSSE_AUCUNE);
    CBrosse h(2, CCouleur(0xFF000000u));
    EXPECT_EQ(h.eType, CBrosse::BROSSE_HACHUREE);
    EXPECT_EQ(h.nGetTypeBrosse(), CBrosse::BROSSE_AUCUNE);
    EXPECT_EQ(CBrosse(6, CCouleur(0)).eType, CBrosse::BROSSE_PLEINE);
    CBrosse a(CCouleur(5), 7);
    a.nTaille = 20;
    CBrosse c(a);
    EXPECT_EQ(c.nTaille, 32);
    EXPECT_FALSE(c == a);
    a.nTaille = 32;
    EXPECT_TRUE(c == a);

    CBrosseDegrade g(CCouleur(0), CCouleur(0xFFFFFF));
    g.SetCouleurSuppl(0, CCouleur(0xFF000000u), 50);
    g.SetCouleurSuppl(2, CCouleur(0x00FF00), 50);
    g.SetCouleurSuppl(1, CCouleur(COULEUR_INDEFINIE), 50);
    EXPECT_EQ(g.nNbCouleur, 2);
    g.SetCouleurSuppl(1, CCouleur(0x00FF00), 150);
    EXPECT_EQ(g.nNbCouleur, 4);
    CCouleur cl;
    int n = 0;
    g.GetCouleurSuppl(1, &cl, &n);
    EXPECT_EQ(cl.nGetValeur(), 0x00FF00u);
    EXPECT_EQ(n, 100);
    g.SetCouleurSuppl(0, CCouleur(0x0000FF), -5);  // count already above 2
    EXPECT_EQ(g.nNbCouleur, 4);
    EXPECT_EQ(g.anPosition[0], 0);
    g.SetNbCouleur(9);
    EXPECT_EQ(g.nNbCouleur, 4);
    g.SetNbCouleur(1);
    EXPECT_EQ(g.nNbCouleur, 2);

    CBrosseGenerique bg(CCouleur(0), 200);
    bg.AjouteControle(0.5, CCouleur(0x0000FF), 255);
    bg.AjouteControle(1.0, CCouleur(0x00FF00), 1);
    bg.MultipleOpacite(128);  // floor(n x 128 / 255)
    EXPECT_EQ(bg.nOpacite, 100);
    EXPECT_EQ(bg.nGetOpacitePointControle(0), 128);
    EXPECT_EQ(bg.nGetOpacitePointControle(1), 0);
    bg.RGB_ChangeColor([](unsigned int n, void*) { return n ^ 0xFFFFFFu; }, nullptr);
    EXPECT_EQ(bg.clCouleur.nGetValeur(), 0xFFFFFFu);
    EXPECT_EQ(bg.clGetCouleurPointControle(1).nGetValeur(), 0xFF00FFu);
    const CBrosseGenerique rad(CBrosseGenerique::COORD_ABSOLUES, CPointF(1, 2), 3.0);
    EXPECT_EQ(rad.eType, CBrosseGenerique::GRADIENT_RADIAL);
    EXPECT_EQ(rad.clCouleur.nGetValeur(), COULEUR_INDEFINIE);

    CBrosseTexte t(CCouleur(0));
    EXPECT_FALSE(t.bBrosseAvecCouleurFond());
    t.SetCouleurFondTexte(CCouleur(0xFF000000u), true);
    EXPECT_FALSE(t.bBrosseAvecCouleurFond());
    t.SetCouleurFondTexte(CCouleur(0x102030), true);
    EXPECT_TRUE(t.bBrosseAvecCouleurFond());
}

TEST(Brosse, Enregistrement) {
    CBrosse br(3, CCouleur(0x332211));
    br.nOpacite = 0x40;
    CKVBufferMark b;
    br.Serialise(b);
    Octets o;
    o.u32(1).u32(1).u32(3).u32(0x40112233);
    EXPECT_EQ(Contenu(b), o.section().v);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CBrosse lu;
    ASSERT_TRUE(lu.bDeserialise(b));
    EXPECT_TRUE(lu == br);

    // Damaged: a version outside 1..1, a section cut short, the data cut.
    std::vector<uint8_t> coupe = o.section().v;
    coupe.pop_back();
    struct Cas { std::vector<uint8_t> v; unsigned nErreur; } const cas[] = {
        {Octets().u32(0).u32(1).u32(3).u32(0).section().v, 10014},
        {Octets().u32(7).u32(1).u32(3).u32(0).section().v, 10084},
        {Octets().u32(1).u32(1).u32(3).section().v, 10011},
        {coupe, 10011},
    };
    for (const Cas& c : cas) {
        CKVBufferMark bb = Buffer(c.v);
        CBrosse x(CCouleur(9), 9);
        CXError e(KLL_pstGetMyModuleInfo());
        EXPECT_FALSE(x.bDeserialise(bb, &e));
        EXPECT_EQ(nCode(e), c.nErreur);
        EXPECT_TRUE(x == CBrosse(CCouleur(9), 9));
        EXPECT_EQ(bb.nGetOffset(), bb.nGetSize());
    }
}

TEST(FormatTexte, MarqueursAnciens) {
    CFormatTexte f;
    f.nTaille = 40;
    EXPECT_EQ(f.nGetOpacite(), -1);
    EXPECT_TRUE(f.bGetGereEtCommercial());
    f.SetOpacite(10);
    EXPECT_EQ(f.nOpacite, 255);
    // Each field from its own marker.
    struct { int32_t m; int nTab; int nCP; int nEsp; bool bPos; } const cas[] = {
        {48, -1, -1, -1, false}, {49, 8, -1, -1, false}, {57, 8, -1, -1, true}, {65, 8, 1252, -1, true},
        {69, 8, 1252, 2, true},
    };
    const int32_t an[1] = {5};
    for (const auto& c : cas) {
        CFormatTexte g;
        g.nTaille = c.m;
        g.SetTailleTabulations(8), g.SetCodePage(1252), g.SetEspacementCaracteres(2), g.SetTabPositionTabulations(an, 1);
        g.nTaille = 80;
        g.nTaille = c.m;
        EXPECT_EQ(g.nGetTailleTabulations(), c.nTab) << c.m;
        EXPECT_EQ(g.nGetCodePage(), c.nCP) << c.m;
        EXPECT_EQ(g.nGetEspacementCaracteres(), c.nEsp) << c.m;
        EXPECT_EQ(g.pnGetTabPositionTabulations() != nullptr, c.bPos) << c.m;
    }
    CFormatTexte d(ALIGNH_DROITE, ALIGNV_BAS);
    CTString s;
    d.GetDebugString(s);
    EXPECT_STREQ(s.pszGet(), L"2, 2, 1, 0, 0, -1");
}

TEST(FormatTexte, Enregistrement) {
    CFormatTexte f(ALIGNH_CENTRE, ALIGNV_BAS);
    f.bRetourLigne = 1, f.anOption[1] = 4, f.anOption[2] = 9, f.clCouleur = CCouleur(0x0000FF);
    f.SetOpacite(0x7F), f.SetGereEtCommercial(true), f.SetCodePage(1252), f.SetTabulationsVariables(true);
    f.SetTailleTabulations(40), f.SetEspacementCaracteres(3);
    const int32_t an[2] = {10, 20};
    f.SetTabPositionTabulations(an, 2);
    CKVBufferMark b;
    f.Serialise(b);
    Octets o;
    o.u32(1).u32(2).u32(1).u32(1).u32(1).u32(1).u32(4).u32(9).u32(0x7FFF0000).u32(1).u32(1252).u32(1).u32(40);
    o.u32(2).u32(10).u32(20).u32(3);
    EXPECT_EQ(Contenu(b), o.section().v);

    // Read into a format holding three positions of its own: they stay,
    // only the count changes.
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CFormatTexte lu;
    const int32_t anAvant[3] = {1, 2, 3};
    lu.SetTabPositionTabulations(anAvant, 3);
    ASSERT_TRUE(lu.bDeserialise(b));
    EXPECT_EQ(b.nGetOffset(), b.nGetSize());
    EXPECT_EQ(lu.eAlignementV, ALIGNV_BAS);
    EXPECT_EQ(lu.eAlignementH, ALIGNH_CENTRE);
    EXPECT_EQ(lu.bMultiLigne, 1);
    EXPECT_EQ(lu.bRetourLigne, 1);
    EXPECT_EQ(lu.anOption[1], 4);
    EXPECT_EQ(lu.anOption[2], 9);
    EXPECT_EQ(lu.clCouleur.nGetValeur(), 0x0000FFu);
    EXPECT_EQ(lu.nGetOpacite(), 0x7F);
    EXPECT_TRUE(lu.bGetGereEtCommercial());
    EXPECT_EQ(lu.nGetCodePage(), 1252);
    EXPECT_TRUE(lu.bGetTabulationsVariables());
    EXPECT_EQ(lu.nGetTailleTabulations(), 40);
    EXPECT_EQ(lu.pnGetTabPositionTabulations(), anAvant);
    EXPECT_EQ(lu.nGetNbPositionsTabulation(), 2);
    EXPECT_EQ(lu.nGetEspacementCaracteres(), 3);
    // Without an array of its own the count stays 0: nothing to read past.
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CFormatTexte sans;
    ASSERT_TRUE(sans.bDeserialise(b));
    EXPECT_EQ(sans.nGetNbPositionsTabulation(), 0);

    // A count the section does not hold, a negative one, a version 2.
    auto varie = [&](size_t nOctet, uint32_t n) {
        Octets v = o;
        std::memcpy(&v.v[nOctet], &n, 4);
        return v.section().v;
    };
    struct Cas { std::vector<uint8_t> v; unsigned nErreur; } const cas[] = {
        {varie(52, 3), 10011}, {varie(52, 0x80000000u), 10011}, {varie(0, 2), 10084}, {varie(0, 0), 10014},
    };
    for (const Cas& c : cas) {
        CKVBufferMark bb = Buffer(c.v);
        CFormatTexte x;
        CXError e(KLL_pstGetMyModuleInfo());
        EXPECT_FALSE(x.bDeserialise(bb, &e));
        EXPECT_EQ(nCode(e), c.nErreur);
        const CFormatTexte d;
        EXPECT_TRUE(bEgal(x, d));
        EXPECT_EQ(bb.nGetOffset(), bb.nGetSize());
    }
}

TEST(Traces, LectureEntete) {
    // Header: size, the record's version, the lowest reader version able to read it.
    // The record's version is given back as soon as it is read.
    struct { std::vector<uint8_t> v; bool b; unsigned nErreur; uint32_t nVersion; } const cas[] = {
        {Octets().u32(12).u32(3).u32(2).v, true, 0, 3},
        {Octets().u32(12).u32(1).u32(1).v, false, 10203, 1},   // older than 2
        {Octets().u32(12).u32(3).u32(3).v, false, 10202, 3},   // needs a reader newer than 2
        {Octets().u32(12).u32(3).v, false, 10201, 3},          // cut short
    };
    for (const auto& c : cas) {
        CKVBufferMark b = Buffer(c.v);
        CXError e(KLL_pstGetMyModuleInfo());
        uint32_t nVersion = 0;
        EXPECT_EQ(__bLectureEntete(b, 2, 2, &nVersion, &e), c.b);
        EXPECT_EQ(nVersion, c.nVersion);
        EXPECT_EQ(nCode(e), c.nErreur);
    }
}
