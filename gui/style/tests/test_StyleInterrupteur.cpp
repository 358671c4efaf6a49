// The check-box and radio-button style: its record in every version from
// hand-made bytes (frames written untagged, captions and the image style in
// their own writers' form), records from the fixture writer, records cut
// short, tails overrun and a nested frame refused, the writer read back
// field by field, the copies and the visits.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/style/StyleInterrupteur.h"

// A named namespace: the test sources are compiled in unity batches.
namespace essai_style_interrupteur {

using Octets = std::vector<uint8_t>;

// An untagged frame record (style of 16 or less first): style, background,
// light, dark, thickness.
void CadreNu(CKVBuffer& b, uint32_t nStyle, uint32_t nFond) { b << nStyle << nFond << 0x00C0C0C0u << 0x00404040u << 1u; }

// Uses the caption's own writer, so only the two colours given here tell one caption of the record
// from another.
void Legende(CKVBuffer& b, uint32_t nCouleur, uint32_t nFond) {
    CLibelle cl;
    cl.SetCouleur(CCouleur(nCouleur));
    cl.SetCouleurFond(CCouleur(nFond));
    b << cl;
}

// The own part of a record in version v (0: no version byte) after a
// default base record, with recognisable values, then a sentinel word the
// reader must not touch.
struct STEnreg {
    // Versions below 10 other than 0 are not used: a byte that small would be read as a check-mark
    // style.
    int nVersion;
    int nCoupe = -1;              // stops after this many fields of the own part
    int64_t nTailleForcee = -1;   // the tail size written instead of the right one
    bool bAjoutInconnu = false;   // a word of a newer writer inside the tail
    uint32_t nTagCadre = 0;       // a tagged box frame of that tag (refused ones)
};

// Writes the fields in the order of the format, each group guarded by the version that introduced
// it. Every field has its own value, so a reader that is off by one field shows a wrong number
// rather than a plausible one.
Octets Enregistrement(const STEnreg& e) {
    CKVBuffer b;
    {
        CStyle clBase;
        b << clBase;
    }
    int nChamp = 0;
    // Counts only the fields that the version has, because the version test comes first in each
    // condition. With {0, 2} the frame and the colour pair are written and the option caption is
    // refused. Once it has answered false it stays false, so no later field slips in.
    auto bSuite = [&] { return e.nCoupe < 0 || nChamp++ < e.nCoupe; };
    if (e.nVersion) {
        // The version is one byte, not a word, and the check-mark style after it is one byte too.
        // In version 0 the check-mark byte comes first, and the reader must tell the two apart by
        // value.
        const uint8_t by = static_cast<uint8_t>(e.nVersion);
        b.Set(&by, 1);
    }
    // Not counted as a field: a cut at 0 still leaves this byte in the record.
    const uint8_t byCoche = 5;
    b.Set(&byCoche, 1);
    if (bSuite()) {
        // The tag stands where an untagged frame has its style, so the frame reader meets it first
        // and can refuse it before the four words that follow.
        if (e.nTagCadre) b << e.nTagCadre << 1u << 0u << 0u << 0u;
        else CadreNu(b, 2, 0x00010203);
    }
    if (bSuite()) b << 0x00111111u << 0x00222222u;
    if (bSuite()) Legende(b, 0x00333333, 0x00444444);
    // The light and dark colours exist as soon as there is a version byte, from 10 on; a record
    // without one leaves them at their defaults.
    if (e.nVersion && bSuite()) b << 0x00555555u << 0x00666666u;
    if (e.nVersion >= 16 && bSuite()) b << 7u;
    // 0 means that no tail was begun. A real offset cannot be 0, as the base record comes before
    // it.
    size_t nDebutTaille = 0;
    // The tail starts with version 17. Its size word and first four parts count as a single field
    // for the cut, so a record is never cut between them.
    if (e.nVersion >= 17 && bSuite()) {
        nDebutTaille = b.nGetOffset();
        b << 0u;
        CadreNu(b, 4, 0x00777777);
        Legende(b, 0x00888888, 0x00999999);
        // The four settings in index order: 11 is setting 0, 12 setting 1, 13 the image zone's
        // width and 14 the image indent.
        b << int32_t(11) << int32_t(12) << int32_t(13) << int32_t(14);
        CStyleImageLocal clImage;
        clImage.SetRotation(90);
        b << static_cast<const CStyleImage&>(clImage);
    }
    if (e.nVersion >= 18 && bSuite()) b << int32_t(6);
    if (e.nVersion >= 19 && bSuite()) b << 0x00AAAAAAu;
    if (e.nVersion >= 20 && bSuite()) b << CTString(L"case.png");
    if (e.nVersion >= 21 && bSuite()) b << 0x00BBBBBBu << int32_t(1) << int32_t(2) << int32_t(3) << int32_t(4) << int32_t(21);
    // There is no step for 23: that version adds no field and only changes how setting 0 is
    // treated on reading.
    if (e.nVersion >= 22 && bSuite()) b << int32_t(22);
    if (e.nVersion >= 24 && bSuite()) b << int32_t(24);
    // Stands inside the counted tail, so the reader must use the size to step over it and still
    // stop at the sentinel.
    if (e.bAjoutInconnu) b << 0x55AA55AAu;
    // The size counts from its own word to the end of what was written. In a cut record it
    // therefore matches the shortened tail, and the error comes from the missing fields, not from
    // a wrong size.
    if (nDebutTaille)
        b.SetNombreElement(nDebutTaille, e.nTailleForcee >= 0 ? static_cast<uint32_t>(e.nTailleForcee)
                                                              : static_cast<uint32_t>(b.nGetOffset() - nDebutTaille));
    // Left out of a cut record, or the reader could take the sentinel for the missing field.
    if (e.nCoupe < 0) b << 0x5E5E5E5Eu;  // the next record's first word
    return {b.pbyGetData(), b.pbyGetData() + b.nGetSize()};
}

// Reads the style from the bytes: the error code (0 without) and the bytes left.
unsigned nLit(const Octets& v, CStyleInterrupteur& s, size_t* pnReste) {
    // Reads from a fresh buffer and turns a CXError into its code. The number of bytes left is
    // stored after success and failure alike, and the style keeps the fields set before the throw.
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

Octets Fichier(const std::string& sNom) {
    // Read in binary mode, byte for byte. A missing file gives an empty vector, which the caller
    // checks before it reads.
    std::ifstream f(std::string(KV_STYLES_PATH) + "/" + sNom + ".kvs", std::ios::binary);
    return Octets(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(StyleInterrupteur, Defauts) {
    CStyleInterrupteur s;
    EXPECT_EQ(s.eGetStyleCoche(), 3);
    EXPECT_EQ(s.clGetCadreInterne().eGetStyle(), CADRE_FOND);
    EXPECT_EQ(s.clGetCouleurCoche().nGetValeur(), CCouleur::SysTexte.nGetValeur());
    EXPECT_EQ(s.clGetCouleurFondCase().nGetValeur(), CCouleur::SysFondFenetre.nGetValeur());
    EXPECT_EQ(s.clGetCouleurClair().nGetValeur(), CCouleur::Sys3DClair.nGetValeur());
    EXPECT_EQ(s.clGetCouleurFonce().nGetValeur(), CCouleur::Sys3DFonce.nGetValeur());
    EXPECT_EQ(s.dwGetFlag1(), 1u);
    EXPECT_EQ(s.clGetCadreSelection().clGetCouleurFond().nGetValeur(), CCouleur::SysSelected.nGetValeur());
    EXPECT_TRUE(s.clGetLibelleSelection().bGetMultiligne());
    EXPECT_FALSE(s.clGetLibelleSelection().bGetGereEtCommercial());
    EXPECT_EQ(s.clGetCouleurBandeau().nGetValeur(), CCouleur::SysSelectedText.nGetValeur());
    EXPECT_EQ(s.clGetCouleur2().nGetValeur(), CCouleur::Automatique.nGetValeur());
    EXPECT_EQ(s.nGetReglage2(1), 2);
    EXPECT_EQ(s.clGetCouleurNonDefinie().nGetValeur(), 0xFBADC0DEu);
    // The number of animation steps is never below 1: both 0 and -4 become 1, while 9 is kept.
    s.SetNbEtapeAnimationBandeau(0);
    EXPECT_EQ(s.nGetNbEtapeAnimationBandeau(), 1);
    s.SetNbEtapeAnimationBandeau(-4);
    EXPECT_EQ(s.nGetNbEtapeAnimationBandeau(), 1);
    s.SetNbEtapeAnimationBandeau(9);
    EXPECT_EQ(s.nGetNbEtapeAnimationBandeau(), 9);
}

// Each field from the version that added it; the others keep their defaults.
TEST(StyleInterrupteur, Versions) {
    // Covers both sides of each version that added something. 40 stands for a newer writer: it has
    // all the fields of 24 and an unknown word in the tail, which must be skipped without an
    // error.
    for (int v : {0, 10, 16, 17, 18, 19, 20, 21, 22, 23, 24, 40}) {
        SCOPED_TRACE(v);
        CStyleInterrupteur s;
        size_t nReste = 0;
        ASSERT_EQ(nLit(Enregistrement({v, -1, -1, v > 24}), s, &nReste), 0u);
        EXPECT_EQ(nReste, 4u);  // the sentinel
        // The number is kept as read, 40 included, and is not brought down to the newest known
        // version.
        EXPECT_EQ(s.nGetVersionInterrupteurLue(), v);
        EXPECT_EQ(s.eGetStyleCoche(), 5);
        EXPECT_EQ(s.clGetCadreInterne().eGetStyle(), CADRE_LIGNE);
        EXPECT_EQ(s.clGetCadreInterne().clGetCouleurFond().nGetValeur(), 0x00010203u);
        EXPECT_EQ(s.clGetCouleurCoche().nGetValeur(), 0x00111111u);
        EXPECT_EQ(s.clGetCouleurFondCase().nGetValeur(), 0x00222222u);
        EXPECT_EQ(s.clGetLibelleOption().clGetCouleur().nGetValeur(), 0x00333333u);
        EXPECT_EQ(s.clGetLibelleOption().clGetCouleurFond().nGetValeur(), 0x00444444u);
        EXPECT_EQ(s.clGetCouleurClair().nGetValeur(), v ? 0x00555555u : CCouleur::Sys3DClair.nGetValeur());
        EXPECT_EQ(s.clGetCouleurFonce().nGetValeur(), v ? 0x00666666u : CCouleur::Sys3DFonce.nGetValeur());
        // The flag is 1 by default and 7 in the record, so version 10 must still answer 1.
        EXPECT_EQ(s.dwGetFlag1(), v >= 16 ? 7u : 1u);
        const bool b17 = v >= 17;
        EXPECT_EQ(s.clGetCadreSelection().eGetStyle(), b17 ? CADRE_3D_ENFONCE : CADRE_FOND);
        if (b17) EXPECT_EQ(s.clGetLibelleSelection().clGetCouleur().nGetValeur(), 0x00888888u);
        // The first setting is dropped up to 22; the image zone width is 64
        // unless the record carries it.
        EXPECT_EQ(s.nGetReglage(0), v >= 23 ? 11 : 0);
        EXPECT_EQ(s.nGetReglage(1), b17 ? 12 : 0);
        // The 64 is set by the reading: a style that was never read answers 0, as the column's
        // copy in CopiesEtVisites shows.
        EXPECT_EQ(s.nGetLargeurZoneImage(), b17 ? 13 : 64);
        EXPECT_EQ(s.nGetRetraitImage(), b17 ? 14 : 0);
        EXPECT_EQ(s.nGetLargeurZoneImageAPI(), s.nGetLargeurZoneImage());  // no control: unchanged
        EXPECT_EQ(s.clGetStyleImageBandeau().nGetRotation(), b17 ? 90 : 0);
        EXPECT_EQ(s.nGetNbEtapeAnimationBandeau(), v >= 18 ? 6 : 1);
        EXPECT_EQ(s.clGetCouleurBandeau().nGetValeur(), v >= 19 ? 0x00AAAAAAu : CCouleur::SysSelectedText.nGetValeur());
        EXPECT_STREQ(s.pszGetNomImage(), v >= 20 ? L"case.png" : L"");
        EXPECT_EQ(s.clGetCouleur2().nGetValeur(), v >= 21 ? 0x00BBBBBBu : CCouleur::Automatique.nGetValeur());
        EXPECT_EQ(s.rGetRectReglage().right, v >= 21 ? 3 : 0);
        EXPECT_EQ(s.nGetReglage2(0), v >= 21 ? 21 : 0);
        // Version 21 carries the first of these two settings and 22 the second, so at 21 the pair
        // is 21 from the record and 2 by default.
        EXPECT_EQ(s.nGetReglage2(1), v >= 22 ? 22 : 2);
        EXPECT_EQ(s.nGetDernierReglage(), v >= 24 ? 24 : 0);
    }
}

// First bytes 11 to 15 are check-mark styles of a record without version
// byte; 10 is a version byte.
TEST(StyleInterrupteur, PremierOctet) {
    // 11 and 15 are larger than the version byte 10 and still mean check-mark styles, while 16 is
    // a version again. A plain "10 or more is a version" test would shift the whole record by one
    // byte.
    for (uint8_t c : {uint8_t(0), uint8_t(3), uint8_t(11), uint8_t(15)}) {
        SCOPED_TRACE(int(c));
        CKVBuffer b;
        {
            CStyle clBase;
            b << clBase;
        }
        b.Set(&c, 1);
        // From here the record has the form of version 0: box frame, two colours and the option
        // caption, without the light and dark colours.
        CadreNu(b, 2, 0);
        b << 0u << 0u;
        Legende(b, 0, 0);
        b << 0x5E5E5E5Eu;
        CStyleInterrupteur s;
        size_t nReste = 0;
        ASSERT_EQ(nLit({b.pbyGetData(), b.pbyGetData() + b.nGetSize()}, s, &nReste), 0u);
        EXPECT_EQ(nReste, 4u);
        EXPECT_EQ(s.nGetVersionInterrupteurLue(), 0);
        EXPECT_EQ(s.eGetStyleCoche(), c);
        EXPECT_EQ(s.nGetLargeurZoneImage(), 64);
    }
}

TEST(StyleInterrupteur, EnregistrementsFautifs) {
    struct Cas {
        const char* psz;
        STEnreg e;
    };
    // The cuts count fields: {24, 5} stops before the tail size, {24, 7} after the tail's first
    // block and the step count. The forced size 8 leaves room for one word after itself, where the
    // selection frame alone needs 20 bytes; the 4 for version 17 covers nothing but the size word.
    const Cas cas[] = {
        {"cut after the check-mark byte", {24, 0}},
        {"cut after the box frame", {24, 1}},
        {"cut before the option caption of version 0", {0, 2}},
        {"cut before the tail", {24, 5}},
        {"cut in the tail", {24, 7}},
        {"tail overrun", {24, -1, 8}},
        {"tail past the end", {24, -1, 100000}},
        {"version 17 tail overrun", {17, -1, 4}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        CStyleInterrupteur s;
        size_t nReste = 0;
        EXPECT_EQ(nLit(Enregistrement(c.e), s, &nReste), 10011u);
        // The overrun records still have bytes after the failing point, the sentinel among them.
        // The reader must end past them all, so nothing else is read from a record in an unknown
        // state.
        EXPECT_EQ(nReste, 0u);
    }
    // A box frame of a version the frame reader refuses ends the record
    // with the frame's error, the reader past the record.
    for (uint32_t nTag : {702u, 599u}) {
        SCOPED_TRACE(nTag);
        CStyleInterrupteur s;
        size_t nReste = 0;
        // The cut and the size keep their defaults, so the record is complete and the frame's tag
        // is the only thing to refuse.
        STEnreg e{24};
        e.nTagCadre = nTag;
        // A tag that is too new (702) gives 10084 and one that is too old (599) gives 10014. The
        // frame's own code must come out unchanged, not replaced by the 10011 of a short record.
        EXPECT_EQ(nLit(Enregistrement(e), s, &nReste), nTag > 701 ? 10084u : 10014u);
        EXPECT_EQ(nReste, 0u);
    }
}

// What the writer gives is read back field by field, the settings that
// only travel through the record included.
TEST(StyleInterrupteur, AllerRetour) {
    // Every field gets a value other than its default, so one left out by the writer or the reader
    // shows up as a default after the read.
    CStyleInterrupteur s;
    s.SetName(L"STY_Case");
    s.SetStyleCoche(9);
    s.clGetCadreInterne().SetStyle(CADRE_LIGNE);
    s.clGetCadreInterne().SetCouleurFond(CCouleur(0x00102030));
    s.SetCouleurCoche(CCouleur(0x00010101));
    s.SetCouleurFondCase(CCouleur(0x00020202));
    s.clGetLibelleOption().SetCouleur(CCouleur(0x00030303));
    s.SetCouleurClair(CCouleur(0x00040404));
    s.SetCouleurFonce(CCouleur(0x00050505));
    s.SetFlag1(0);
    s.clGetCadreSelection().SetCouleurFond(CCouleur(0x00060606));
    s.clGetLibelleSelection().SetCouleur(CCouleur(0x00070707));
    // Settings 2 and 3 are also the image zone's width and indent, here 102 and 103, so they need
    // no setters of their own in this test.
    for (int i = 0; i < 4; ++i) s.SetReglage(i, 100 + i);
    s.clGetStyleImageBandeau().SetRotation(45);
    s.SetNbEtapeAnimationBandeau(8);
    s.SetCouleurBandeau(CCouleur(0x00080808));
    s.SetNomImage(L"coche.png");
    s.SetCouleur2(CCouleur(0x00090909));
    // The negative sides check that the rectangle travels as signed values.
    s.SetRectReglage(tagRECT{-1, 2, -3, 4});
    s.SetReglage2(0, 31);
    s.SetReglage2(1, 32);
    s.SetDernierReglage(33);

    CKVBuffer b;
    s.Serialize(b);
    b << 0x5E5E5E5Eu;
    // The own part starts with the version byte and the check-mark byte.
    {
        // Writing the base part alone gives its length, which is the offset of the version byte in
        // the full record. The size check must come first, as the two bytes are then read by
        // index.
        CKVBuffer bBase;
        bBase << static_cast<const CStyle&>(s);
        ASSERT_GT(b.nGetSize(), bBase.nGetSize() + 2);
        EXPECT_EQ(b.pbyGetData()[bBase.nGetSize()], 24);
        EXPECT_EQ(b.pbyGetData()[bBase.nGetSize() + 1], 9);
    }
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStyleInterrupteur r;
    r.DeSerialize(b);
    EXPECT_EQ(b.nGetRemaining(), 4u);
    EXPECT_STREQ(r.pszGetName(), L"STY_Case");
    EXPECT_EQ(r.nGetVersionInterrupteurLue(), 24);
    EXPECT_EQ(r.eGetStyleCoche(), 9);
    EXPECT_EQ(r.clGetCadreInterne().eGetStyle(), CADRE_LIGNE);
    EXPECT_EQ(r.clGetCadreInterne().clGetCouleurFond().nGetValeur(), 0x00102030u);
    EXPECT_EQ(r.clGetCouleurCoche().nGetValeur(), 0x00010101u);
    EXPECT_EQ(r.clGetCouleurFondCase().nGetValeur(), 0x00020202u);
    EXPECT_EQ(r.clGetLibelleOption().clGetCouleur().nGetValeur(), 0x00030303u);
    EXPECT_EQ(r.clGetCouleurClair().nGetValeur(), 0x00040404u);
    EXPECT_EQ(r.clGetCouleurFonce().nGetValeur(), 0x00050505u);
    EXPECT_EQ(r.dwGetFlag1(), 0u);
    EXPECT_EQ(r.clGetCadreSelection().clGetCouleurFond().nGetValeur(), 0x00060606u);
    EXPECT_EQ(r.clGetLibelleSelection().clGetCouleur().nGetValeur(), 0x00070707u);
    // Setting 0 comes back as 100 because the record is written as version 24; a reader of version
    // 22 or less would drop it.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.nGetReglage(i), 100 + i);
    EXPECT_EQ(r.clGetStyleImageBandeau().nGetRotation(), 45);
    EXPECT_EQ(r.nGetNbEtapeAnimationBandeau(), 8);
    EXPECT_EQ(r.clGetCouleurBandeau().nGetValeur(), 0x00080808u);
    EXPECT_STREQ(r.pszGetNomImage(), L"coche.png");
    EXPECT_EQ(r.clGetCouleur2().nGetValeur(), 0x00090909u);
    EXPECT_EQ(r.rGetRectReglage().left, -1);
    EXPECT_EQ(r.rGetRectReglage().bottom, 4);
    EXPECT_EQ(r.nGetReglage2(0), 31);
    EXPECT_EQ(r.nGetReglage2(1), 32);
    EXPECT_EQ(r.nGetDernierReglage(), 33);
}

TEST(StyleInterrupteur, CopiesEtVisites) {
    CStyleInterrupteur a;
    a.SetName(L"A");
    a.SetUseXPTheme(0);
    a.SetStyleCoche(7);
    a.SetFlag1(0);
    a.SetCouleurCoche(CCouleur(0x00000011));
    a.SetCouleurFondCase(CCouleur(0x00000022));
    a.SetCouleurClair(CCouleur(0x00000033));
    a.SetCouleurFonce(CCouleur(0x00000044));
    a.SetNomImage(L"a.png");
    a.clGetLibelleSelection().SetCouleur(CCouleur(0x00000055));
    a.clGetCadreSelection().SetCouleurFond(CCouleur(0x00000066));
    // Copied neither by the assignment nor by the column's copy; it serves the pixel conversion at
    // the end, and the column's copy is checked to stay at 0.
    a.SetLargeurZoneImage(40);

    // operator=: base part, check-mark style, first flag, selection caption and frame.
    CStyleInterrupteur b;
    b = a;
    EXPECT_STREQ(b.pszGetName(), L"A");
    EXPECT_EQ(b.bGetUseXPTheme(), 0);
    EXPECT_EQ(b.eGetStyleCoche(), 7);
    EXPECT_EQ(b.dwGetFlag1(), 0u);
    EXPECT_EQ(b.clGetLibelleSelection().clGetCouleur().nGetValeur(), 0x00000055u);
    EXPECT_EQ(b.clGetCadreSelection().clGetCouleurFond().nGetValeur(), 0x00000066u);
    // The assignment is partial on purpose of the format it keeps: colours and image name stay at
    // the target's own values. Code that needs them must copy them separately.
    EXPECT_EQ(b.clGetCouleurCoche().nGetValeur(), CCouleur::SysTexte.nGetValeur());
    EXPECT_STREQ(b.pszGetNomImage(), L"");

    // The column's share: check-mark style, the four colours, the image name.
    CStyleInterrupteur c;
    // Takes almost the opposite share to the assignment: of the fields checked, only the
    // check-mark style is carried by both. The flag, the name and the image zone's width stay at
    // their defaults.
    c.CopiePourColonne(a);
    EXPECT_EQ(c.eGetStyleCoche(), 7);
    EXPECT_EQ(c.clGetCouleurCoche().nGetValeur(), 0x00000011u);
    EXPECT_EQ(c.clGetCouleurFondCase().nGetValeur(), 0x00000022u);
    EXPECT_EQ(c.clGetCouleurClair().nGetValeur(), 0x00000033u);
    EXPECT_EQ(c.clGetCouleurFonce().nGetValeur(), 0x00000044u);
    EXPECT_STREQ(c.pszGetNomImage(), L"a.png");
    EXPECT_EQ(c.dwGetFlag1(), 1u);
    EXPECT_EQ(c.nGetLargeurZoneImage(), 0);
    EXPECT_STREQ(c.pszGetName(), L"");

    struct : IVisiteurCadre {
        std::vector<CCadre*> v;
        void vVisiteCadre(CCadre* p) override { v.push_back(p); }
    } clCadres;
    a.vVisiteToutCadre(&clCadres);
    // The order is fixed as well as the number: the caption frame of the base, then the box frame,
    // then the selection frame. The captions below follow the same pattern.
    ASSERT_EQ(clCadres.v.size(), 3u);
    EXPECT_EQ(clCadres.v[0], &a.clGetCadreLibelle());
    EXPECT_EQ(clCadres.v[1], &a.clGetCadreInterne());
    EXPECT_EQ(clCadres.v[2], &a.clGetCadreSelection());
    struct : IVisiteurLibelle {
        std::vector<CLibelle*> v;
        void vVisiteLibelle(CLibelle* p) override { v.push_back(p); }
    } clLibelles;
    a.VisiteToutLibelle(&clLibelles);
    ASSERT_EQ(clLibelles.v.size(), 3u);
    EXPECT_EQ(clLibelles.v[0], &a.clGetCadreLibelle().clGetLibelle());
    EXPECT_EQ(clLibelles.v[1], &a.clGetLibelleOption());
    EXPECT_EQ(clLibelles.v[2], &a.clGetLibelleSelection());

    // Binding reaches the two frames of its own; the image zone's width and
    // indent are answered in pixels through the bound control.
    kvessai::CFenCommunEssai o;
    a.SetRetraitImage(7);
    a.Init(&o);
    EXPECT_EQ(a.clGetCadreInterne().pclGetUser(), &o);
    EXPECT_EQ(a.clGetCadreSelection().pclGetUser(), &o);
    // The hooks are static and shared by all styles, so the table in place is kept and put back
    // after the two checks; otherwise later tests would convert with the doubling functions.
    const CStyle::STCrochetsChamp* pstAvant = CStyle::s_pstGetCrochetsChamp();
    // The table is handed over by address, hence the static storage. Only the second function
    // changes its argument, so a doubled result shows which hook was called.
    static const CStyle::STCrochetsChamp stEssai = {
        [](CFenCommun*, int n) { return n; },
        [](CFenCommun*, int n) { return 2 * n; },
        [](CFenCommun*, int n) { return n; },
    };
    CStyle::s_SetCrochetsChamp(&stEssai);
    // The stored width 40 gives 80 and the indent 7 gives 14. The stored values do not change; the
    // conversion is made when the API getter is called with a control bound.
    EXPECT_EQ(a.nGetLargeurZoneImageAPI(), 80);
    EXPECT_EQ(a.nGetRetraitImageAPI(), 14);
    CStyle::s_SetCrochetsChamp(pstAvant);
    a.vLibereChamp();
    EXPECT_EQ(a.clGetCadreSelection().pclGetUser(), nullptr);
}

// Records of the fixture writer (styles.yaml): read, then written again and
// read back to the same fields.
TEST(StyleInterrupteur, EnregistrementsDuGenerateur) {
    struct Cas {
        const char* pszFichier;
        int32_t nVersion;
        STYLE_COCHE eCoche;
    };
    const Cas cas[] = {
        {"interrupteur_sans_version", 0, 3},
        {"interrupteur10", 10, 5},
        {"interrupteur24", 24, 5},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszFichier);
        const Octets v = Fichier(c.pszFichier);
        ASSERT_FALSE(v.empty());
        CStyleInterrupteur s;
        // Starts at a value other than the expected one, so the check for 0 depends on nLit having
        // stored the count.
        size_t nReste = 1;
        ASSERT_EQ(nLit(v, s, &nReste), 0u);
        EXPECT_EQ(nReste, 0u);
        EXPECT_EQ(s.nGetVersionInterrupteurLue(), c.nVersion);
        EXPECT_EQ(s.clGetCadreLibelle().eGetStyle(), CADRE_3D_RELIEF);
        EXPECT_EQ(s.eGetStyleCoche(), c.eCoche);
        EXPECT_EQ(s.clGetCadreInterne().clGetCouleurFond().nGetValeur(), 0x00010203u);
        EXPECT_EQ(s.clGetCouleurFondCase().nGetValeur(), 0x00222222u);
        EXPECT_EQ(s.clGetLibelleOption().clGetCouleur().nGetValeur(), 0x00333333u);
        EXPECT_EQ(s.clGetCouleurFonce().nGetValeur(), c.nVersion ? 0x00666666u : CCouleur::Sys3DFonce.nGetValeur());
        // Only the file of version 24 is recent enough for the flag, the settings and the image
        // name; version 10 answers the defaults for them, like the record without version.
        EXPECT_EQ(s.dwGetFlag1(), c.nVersion == 24 ? 7u : 1u);
        EXPECT_EQ(s.nGetLargeurZoneImage(), c.nVersion == 24 ? 13 : 64);
        EXPECT_EQ(s.nGetReglage(0), c.nVersion == 24 ? 11 : 0);
        EXPECT_EQ(s.nGetDernierReglage(), c.nVersion == 24 ? 24 : 0);
        EXPECT_STREQ(s.pszGetNomImage(), c.nVersion == 24 ? L"case.png" : L"");

        CKVBuffer b;
        // Writes in the current form whatever version was read, so the older files are converted
        // here. The width of 64 set for them must then come back from the record itself, as the
        // written tail now carries it.
        s.Serialize(b);
        b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CStyleInterrupteur r;
        r.DeSerialize(b);
        EXPECT_EQ(b.nGetRemaining(), 0u);
        EXPECT_EQ(r.eGetStyleCoche(), s.eGetStyleCoche());
        EXPECT_EQ(r.clGetCouleurClair().nGetValeur(), s.clGetCouleurClair().nGetValeur());
        EXPECT_EQ(r.clGetLibelleOption().clGetCouleurFond().nGetValeur(), 0x00444444u);
        EXPECT_EQ(r.clGetCadreSelection().clGetCouleurFond().nGetValeur(),
                  s.clGetCadreSelection().clGetCouleurFond().nGetValeur());
        EXPECT_EQ(r.nGetLargeurZoneImage(), s.nGetLargeurZoneImage());
        EXPECT_EQ(r.clGetStyleImageBandeau().nGetRotation(), s.clGetStyleImageBandeau().nGetRotation());
        EXPECT_EQ(r.nGetReglage2(0), s.nGetReglage2(0));
        EXPECT_EQ(r.clGetCouleur2().nGetValeur(), s.clGetCouleur2().nGetValeur());
    }
}

}  // namespace essai_style_interrupteur
