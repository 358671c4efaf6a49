// The looper's style: records with and without the marker in each version
// (the table and button styles by their own writers), an addition of a
// newer writer skipped, records cut short and tails overrun, the round trip
// and the gallery buttons' defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/style/StyleZoneRepetee.h"

namespace essai_style_zone {

using Octets = std::vector<uint8_t>;

// Copies the bytes from the start of the buffer through nGetSize(), wherever its offset stands, so
// a test can cut the record without touching the buffer.
Octets Donnees(const CKVBuffer& b) { return {b.pbyGetData(), b.pbyGetData() + b.nGetSize()}; }

// A looper record: nVersion 0 for none (the table record alone); the three
// buttons named B0 to B2, images i0 to i2, state counts 2 to 4, colour
// 0x00102030; a word of a newer writer in the tail; a forced tail size.
struct STZone {
    uint32_t nVersion;
    // Only has an effect from version 24001 on, since the word is written inside the tail.
    bool bAjout = false;
    // Any negative value means the real size is written. The 64-bit type leaves the whole uint32_t
    // range, 0 included, free to be forced.
    int64_t nTailleForcee = -1;
};

// Builds the record by hand rather than through the looper's own Serialize, so that older and
// faulty layouts can be made. The version thresholds are cumulative: 24003 writes the buttons,
// images and state counts, but no colour.
Octets Zone(const STZone& e) {
    CKVBuffer b;
    if (e.nVersion) b << CStyleZoneRepetee::nMARQUE << e.nVersion;
    CStyleTable t;
    t.SetCouleurLigneFond(CCouleur(0x00ABCDEF), CCouleur(0x00FEDCBA));
    b << t;
    if (e.nVersion >= 24001) {
        const size_t nDebut = b.nGetOffset();
        // Holds the place of the tail size, which is filled in once the tail's end is known.
        b << 0u;
        for (const wchar_t* psz : {L"B0", L"B1", L"B2"}) {
            CStyleBouton cl;
            cl.SetName(psz);
            b << cl;
        }
        if (e.nVersion >= 24002) b << CTString(L"i0") << CTString(L"i1") << CTString(L"i2");
        if (e.nVersion >= 24003) b << 2u << 3u << 4u;
        if (e.nVersion >= 24004) b << 0x00102030u;
        if (e.bAjout) b << 0xDEADBEEFu;
        // The size counts from nDebut, so it includes its own four bytes.
        b.SetNombreElement(nDebut, e.nTailleForcee >= 0 ? static_cast<uint32_t>(e.nTailleForcee)
                                                        : static_cast<uint32_t>(b.nGetOffset() - nDebut));
    }
    // Four bytes that belong to no record. A reader that stops exactly at the record's end leaves
    // 4 remaining, while one that reads too little or too much gives another count.
    b << 0x5E5E5E5Eu;
    return Donnees(b);
}

// Turns a CXError into its user code, with 0 meaning that nothing was thrown; other exception
// types pass through. The remaining count is taken after the catch, so it is also set when the
// read fails.
unsigned nLit(const Octets& v, CStyleZoneRepetee& s, size_t* pnReste) {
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

TEST(StyleZoneRepetee, Versions) {
    {
        CStyleZoneRepetee s;
        EXPECT_EQ(s.piGetStyleBtnFerme()->clGetCadreBouton().clGetCadreEtat(0).eGetStyle(), CADRE_FOND);
        EXPECT_EQ(s.piGetStyleBtnFerme()->clGetCadreBouton().clGetCadreEtat(2).clGetCouleurFond().nGetValeur(),
                  CCouleur::Transparent.nGetValeur());
        EXPECT_EQ(s.piGetStyleBtnSuivant()->nGetNbEtat(), 1);
        EXPECT_EQ(s.clGetCouleurFondPopupGalerie().nGetValeur(), CCouleur::Transparent.nGetValeur());
        // Dump accounting counts the looper's object once.
        EXPECT_EQ(s.vnGetTailleStylePourDump(0) - s.vnGetTailleStylePourDump(1),
                  static_cast<int>(sizeof(CStyleZoneRepetee)));
    }
    // 0 and 24000 have no tail, 24001 to 24004 each add one group of fields, and 24010 stands for
    // a newer writer with its extra word.
    for (uint32_t v : {0u, 24000u, 24001u, 24002u, 24003u, 24004u, 24010u}) {
        SCOPED_TRACE(v);
        CStyleZoneRepetee s;
        size_t nReste = 0;
        ASSERT_EQ(nLit(Zone({v, v > 24004}), s, &nReste), 0u);
        // For 24010 this also shows that the unknown word was skipped by means of the tail size,
        // leaving just the closing four bytes.
        EXPECT_EQ(nReste, 4u);
        EXPECT_EQ(s.nGetVersionLueZone(), v);
        CCouleur clPair, clImpair;
        s.GetCouleurLigneFond(&clPair, &clImpair);
        EXPECT_EQ(clImpair.nGetValeur(), 0x00FEDCBAu);
        // From here on, a field newer than the record's version must keep its constructor default:
        // empty name and image, one state, transparent popup colour.
        EXPECT_STREQ(s.piGetStyleBtnSuivant()->pszGetName(), v >= 24001 ? L"B1" : L"");
        EXPECT_STREQ(s.piGetStyleBtnFerme()->pszGetNomImage(), v >= 24002 ? L"i2" : L"");
        EXPECT_EQ(s.piGetStyleBtnPrecedent()->nGetNbEtat(), v >= 24003 ? 2 : 1);
        EXPECT_EQ(s.clGetCouleurFondPopupGalerie().nGetValeur(),
                  v >= 24004 ? 0x00102030u : CCouleur::Transparent.nGetValeur());
    }
}

TEST(StyleZoneRepetee, EnregistrementsFautifs) {
    Octets vCoupe = Zone({24004});
    // Takes off the closing word (4), the colour (4), the three state counts (12), then 3 bytes of
    // the names themselves.
    vCoupe.resize(vCoupe.size() - 4 - 4 - 12 - 3);  // inside the image names
    Octets vBouton = Zone({24001});
    vBouton.resize(vBouton.size() - 30);  // inside the last button style
    // A tail size of 8 leaves 4 bytes after the size word, too few for three buttons; 100000 runs
    // past the end of the buffer.
    const std::vector<Octets> cas = {Zone({24004, false, 8}), Zone({24004, false, 100000}), vCoupe, vBouton};
    for (const Octets& v : cas) {
        CStyleZoneRepetee s;
        size_t nReste = 1;
        EXPECT_EQ(nLit(v, s, &nReste), 10011u);
        // After a failed read nothing is left to consume, not even the closing word that follows
        // the record.
        EXPECT_EQ(nReste, 0u);
    }
}

TEST(StyleZoneRepetee, EcritureEtRelecture) {
    CStyleZoneRepetee s;
    s.piGetStyleBtnPrecedent()->SetNomImage(L"prec.png");
    s.piGetStyleBtnSuivant()->SetNbEtat(5);
    s.piGetStyleBtnFerme()->SetName(L"FERME");
    s.SetCouleurFondPopupGalerie(CCouleur(0x00445566));
    s.SetCouleurLigneFond(CCouleur(0x00010101), CCouleur(0x00020202));
    CKVBuffer b;
    s.Serialize(b);
    // Writing leaves the offset at the end, so the buffer is rewound before it is read back.
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStyleZoneRepetee r;
    r.DeSerialize(b);
    EXPECT_EQ(b.nGetRemaining(), 0u);
    // The source object was never read from a record, so this is the version that Serialize itself
    // writes.
    EXPECT_EQ(r.nGetVersionLueZone(), 24004u);
    EXPECT_STREQ(r.piGetStyleBtnPrecedent()->pszGetNomImage(), L"prec.png");
    EXPECT_EQ(r.piGetStyleBtnSuivant()->nGetNbEtat(), 5);
    EXPECT_STREQ(r.piGetStyleBtnFerme()->pszGetName(), L"FERME");
    EXPECT_EQ(r.clGetCouleurFondPopupGalerie().nGetValeur(), 0x00445566u);
    CCouleur clPair, clImpair;
    r.GetCouleurLigneFond(&clPair, &clImpair);
    EXPECT_EQ(clPair.nGetValeur(), 0x00010101u);
    // The table style's aggregate is inherited.
    auto* pi = static_cast<IStyleTable*>(r.pIQueryInterface());
    EXPECT_NE(dynamic_cast<CIStyleTable*>(pi), nullptr);
    // The aggregate refers back to r, so it is released below while r is still alive.
    EXPECT_EQ(pi->pclGetObjet(), &r);
    pi->Release();
}

// The fixture writer's looper records (styles.yaml, kind zone_repetee).
TEST(StyleZoneRepetee, EnregistrementsDuRedacteur) {
    struct Cas {
        const char* pszFichier;
        uint32_t nVersion;  // 0: no marker, the table style alone
        bool bImages;
        // In the order previous, next, close, the same as apcl and apszImage below.
        int anEtats[3];
        uint32_t nCouleurPopup;
    };
    // The 24002 record has images but no state counts, which start at 24003, so its counts stay at
    // 1.
    const Cas cas[] = {
        {"zone24004", 24004, true, {1, 2, 3}, 0x00112233u},
        {"zone24002", 24002, true, {1, 1, 1}, CCouleur::Transparent.nGetValeur()},
        {"zone_sans_marque", 0, false, {1, 1, 1}, CCouleur::Transparent.nGetValeur()},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.pszFichier);
        std::ifstream f(std::string(KV_STYLES_PATH) + "/" + k.pszFichier + ".kvs", std::ios::binary);
        const Octets v((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // A file that can't be opened yields an empty vector, so a missing fixture stops here
        // instead of failing later as a bad record.
        ASSERT_FALSE(v.empty());
        CKVBuffer b;
        b.SetAll(v.data(), v.size());
        b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CStyleZoneRepetee s;
        ASSERT_NO_THROW(b >> s);
        // Fixture files carry no closing word, so the read must end exactly at the end of the
        // file.
        EXPECT_EQ(b.nGetOffset(), b.nGetSize());
        EXPECT_EQ(s.nGetVersionLueZone(), k.nVersion);
        EXPECT_STREQ(s.pszGetName(), L"STY_Table");
        EXPECT_EQ(s.clGetStyleLigne().nGetHauteurLigne(), 21);
        CStyleBoutonAvecImage* apcl[3] = {s.piGetStyleBtnPrecedent(), s.piGetStyleBtnSuivant(), s.piGetStyleBtnFerme()};
        const wchar_t* apszImage[3] = {L"prec.png", L"suiv.png", L"ferme.png"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_STREQ(apcl[i]->pszGetNomImage(), k.bImages ? apszImage[i] : L"");
            EXPECT_EQ(apcl[i]->nGetNbEtat(), k.anEtats[i]);
        }
        EXPECT_EQ(s.clGetCouleurFondPopupGalerie().nGetValeur(), k.nCouleurPopup);
    }
}

}  // namespace essai_style_zone
