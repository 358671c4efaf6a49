// The window, internal-window, super-control, image and static-text styles:
// their records in every version from hand-made bytes (nested records by
// their own writers) and the fixture writer, the markers and the forms
// without them, refused versions, nested records that fail, tails overrun,
// round trips, and the binding of the embedded scroll-bar style.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/style/StyleCalendrier.h"
#include "gui/style/StyleFenPrincipale.h"

namespace essai_style_fen {

using Octets = std::vector<uint8_t>;
// Written straight after a hand-made record as the start of the next one. A reader that stops
// exactly at the end of its record leaves these 4 bytes, so a remainder of 4 means success and 0
// means the reader went to the end of the buffer.
constexpr uint32_t nSENTINELLE = 0x5E5E5E5Eu;

// Copies the whole buffer whatever its read position, so the bytes outlive the local CKVBuffer and
// two records can be compared with ==.
Octets Donnees(const CKVBuffer& b) { return {b.pbyGetData(), b.pbyGetData() + b.nGetSize()}; }

// The base record of a style named as given, in version nVersion (7008 by
// its writer; 7003 and 7000 by hand: name, caption frame, XP flag, tail size
// and reserved word).
void Base(CKVBuffer& b, uint32_t nVersion = 7008) {
    // The caption frame of a default style also supplies the nested frame of the hand-made
    // versions, so that part is valid in its current form even under an old base version.
    CStyle cl;
    cl.SetName(L"STY");
    if (nVersion == 7008) {
        b << cl;
        return;
    }
    // The parts pile up by version: 7000 stops after the caption frame, 7001 adds a zero word,
    // 7002 a tail size and 7003 the reserved word. The tail size counts itself, hence 4 in 7002
    // (nothing but the size) and 8 in 7003 (size plus reserved word).
    b << nVersion << CTString(L"STY") << cl.clGetCadreLibelle();
    if (nVersion >= 7001) b << 0u;
    if (nVersion >= 7002) b << (nVersion >= 7003 ? 8u : 4u);
    if (nVersion >= 7003) b << 0u;
}

// A scroll-bar style whose arrow colour shows it was read.
void Ascenseur(CKVBuffer& b, uint32_t nVersion = 6) {
    CStyleAscenseur cl;
    cl.SetCouleurFleche(CCouleur(0x00ABCDEF));
    if (nVersion == 6) {
        b << cl;
        return;
    }
    // Nothing follows the version because the reader is expected to throw on it. The callers pass
    // 101 and expect 10084.
    b << static_cast<const CStyle&>(cl) << nVersion;  // a version the reader refuses
}

// An error of 0 means that DeSerialize returned without throwing. The remainder is filled in both
// cases.
struct STLu {
    unsigned nErreur = 0;
    size_t nReste = 0;
};

// The remainder is taken after the try block, so a failed read also shows where it left the
// buffer. The style keeps whatever was set before the throw, which the callers check too. An
// exception other than CXError is not caught and fails the test.
template <class S>
STLu Lit(const Octets& v, S& s) {
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    STLu r;
    try {
        s.DeSerialize(b);
    } catch (const CXError& e) {
        r.nErreur = e.nGetUserErrorCode();
    }
    r.nReste = b.nGetRemaining();
    return r;
}

// ---------------------------------------------------------------------------
// Internal window

struct STIFrame {
    uint32_t nVersion;       // 0: no marker
    // A negative value asks for the true size. Any other value is written in its place, to make a
    // tail that is too short or runs past the buffer.
    int64_t nTailleForcee = -1;
    bool bAjout = false;     // a word of a newer writer in the tail
    // 6 embeds a complete scroll-bar record; another value embeds the stub from Ascenseur that
    // stops after its version.
    uint32_t nVersionAsc = 6;
};

// Builds an internal-window record: base, marker, version, scroll bar, sized tail, then the
// sentinel. With version 0 the sentinel follows the base at once, which is how a record without
// marker looks to the reader.
Octets IFrame(const STIFrame& e) {
    CKVBuffer b;
    Base(b);
    if (e.nVersion) {
        b << CStyleIFrame::nMARQUE << e.nVersion;
        // 900 is a marker and a version with no body. 899 and 1001 get no body either, since the
        // reader is expected to refuse them at the version word.
        if (e.nVersion >= 901 && e.nVersion <= 1000) {
            Ascenseur(b, e.nVersionAsc);
            // The colour changes place between versions: 902 has it before the tail size and
            // therefore outside the count, while 903 and later have it inside the tail.
            if (e.nVersion == 902) b << 0x00445566u;
            // The size is unknown until the tail is written, so a zero word holds its place and is
            // overwritten below. It counts from its own first byte: 4 for 901 and 902, 8 for 903,
            // and 12 for 1000 with the added word.
            const size_t nDebut = b.nGetOffset();
            b << 0u;
            if (e.nVersion >= 903) b << 0x00445566u;
            if (e.bAjout) b << 0xDEADBEEFu;
            b.SetNombreElement(nDebut, e.nTailleForcee >= 0 ? static_cast<uint32_t>(e.nTailleForcee)
                                                            : static_cast<uint32_t>(b.nGetOffset() - nDebut));
        }
    }
    b << nSENTINELLE;
    return Donnees(b);
}

// Each row gives the bytes to build and what the style must hold afterwards. Unread fields must
// still answer their defaults, SysTexte for the arrow and Automatique for the background.
TEST(StyleIFrame, Versions) {
    struct Cas {
        const char* psz;
        STIFrame e;
        unsigned nErreur;
        size_t nReste;
        bool bAscenseur, bCouleur;
    };
    // In the overrun row the tail claims 4 bytes but holds 8. The colour is read before the
    // overrun is noticed, so both values are set although the read ends with 10011. With the
    // refused scroll bar neither is set, because the error comes before the colour.
    const Cas cas[] = {
        {"no marker", {0}, 0, 4, false, false},
        {"900", {900}, 0, 4, false, false},
        {"901", {901}, 0, 4, true, false},
        {"902: colour before the tail size", {902}, 0, 4, true, true},
        {"903", {903}, 0, 4, true, true},
        {"1000 with an addition", {1000, -1, true}, 0, 4, true, true},
        {"1001", {1001}, 10084, 4, false, false},
        {"899", {899}, 10014, 4, false, false},
        {"tail overrun", {903, 4}, 10011, 0, true, true},
        {"tail past the end", {903, 400}, 10011, 0, true, true},
        {"nested scroll bar too new", {903, -1, false, 101}, 10084, 0, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        CStyleIFrame s;
        const STLu r = Lit(IFrame(c.e), s);
        EXPECT_EQ(r.nErreur, c.nErreur);
        // The remainder is compared for reads that succeed and for those expected to end at the
        // buffer's end. For the refused versions 899 and 1001 only the error code counts.
        if (c.nErreur == 0 || c.nReste == 0) EXPECT_EQ(r.nReste, c.nReste);
        // The base record comes before the marker, so the name must be there even when the rest is
        // refused.
        EXPECT_STREQ(s.pszGetName(), L"STY");
        EXPECT_EQ(s.clGetStyleAscenseur().clGetCouleurFleche().nGetValeur(),
                  c.bAscenseur ? 0x00ABCDEFu : CCouleur::SysTexte.nGetValeur());
        EXPECT_EQ(s.clGetCouleurFond().nGetValeur(), c.bCouleur ? 0x00445566u : CCouleur::Automatique.nGetValeur());
    }

    // Written: marker, 903, scroll bar, tail size over itself and the colour.
    CStyleIFrame s;
    s.SetCouleurFond(CCouleur(0x00010203));
    s.clGetStyleAscenseur().SetMargeFond(4, 5);
    CKVBuffer b;
    s.Serialize(b);
    CKVBuffer attendu;
    // The marker is spelled out as a number rather than taken from nMARQUE, so a change of that
    // constant fails here instead of silently changing the format. The tail size is 8: its own
    // word and the colour.
    attendu << static_cast<const CStyle&>(s) << 0x12345EF3u << 903u << s.clGetStyleAscenseur() << 8u << 0x00010203u;
    EXPECT_EQ(Donnees(b), Donnees(attendu));
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStyleIFrame r;
    r.DeSerialize(b);
    EXPECT_EQ(b.nGetRemaining(), 0u);
    EXPECT_EQ(r.clGetCouleurFond().nGetValeur(), 0x00010203u);
    EXPECT_EQ(r.clGetStyleAscenseur().nGetMargeFondY(), 5);
}

TEST(StyleIFrame, LiaisonEtVisite) {
    kvessai::CFenCommunEssai o;
    CStyleIFrame s;
    struct CCompte final : IVisiteurCadre {
        std::vector<CCadre*> v;
        void vVisiteCadre(CCadre* pcl) override { v.push_back(pcl); }
    } cl;
    s.vVisiteToutCadre(&cl);
    // The caption frame, then the scroll bar's caption frame and four frames.
    ASSERT_EQ(cl.v.size(), 6u);
    // The thumb frame is the last one visited; finding its own address there shows that the visit
    // hands out the embedded objects and not copies.
    EXPECT_EQ(cl.v[5], &s.clGetStyleAscenseur().clGetCadrePouce());

    // A single Init must reach three levels: the style, its scroll-bar style and that style's
    // frames. vLibereChamp must undo all three, or a frame would keep a pointer to a control that
    // is gone.
    s.Init(&o);
    EXPECT_EQ(s.pclGetChamp(), &o);
    EXPECT_EQ(s.clGetStyleAscenseur().pclGetChampAscenseur(), &o);
    EXPECT_EQ(s.clGetStyleAscenseur().clGetCadrePouce().pclGetUser(), &o);
    s.vLibereChamp();
    EXPECT_EQ(s.pclGetChamp(), nullptr);
    EXPECT_EQ(s.clGetStyleAscenseur().pclGetChampAscenseur(), nullptr);
    EXPECT_EQ(s.clGetStyleAscenseur().clGetCadrePouce().pclGetUser(), nullptr);

    IStyle* pi = s.PIGetStyleAscenseur();
    ASSERT_NE(pi, nullptr);
    // The interface must lead back to the embedded scroll-bar style itself, so that changes made
    // through it reach this style.
    EXPECT_EQ(pi->pclGetObjet(), &s.clGetStyleAscenseur());
    pi->Release();
}

// ---------------------------------------------------------------------------
// Super-control

struct STSuper {
    // Decides whether there is an own part at all: with 7003 or less the record ends after the
    // base, and the other members have no effect.
    uint32_t nVersionBase = 7008;
    uint32_t nVersion = 12026;
    int64_t nTailleForcee = -1;
    bool bAjout = false;
    uint32_t nVersionAsc = 6;
};

// Unlike the internal window, there is no marker here: the own version follows the base directly.
// The base version alone tells the reader whether that word belongs to this record or to the next
// one.
Octets Super(const STSuper& e) {
    CKVBuffer b;
    Base(b, e.nVersionBase);
    if (e.nVersionBase > 7003) {
        b << e.nVersion;
        const size_t nDebut = b.nGetOffset();
        b << 0u;
        // The scroll bar and the colour both lie inside the counted tail, so 12024 has a tail of 4
        // bytes, the size word alone. An added word of a newer writer is counted too, which lets
        // an older reader step over it.
        if (e.nVersion >= 12025) Ascenseur(b, e.nVersionAsc);
        if (e.nVersion >= 12026) b << 0x00776655u;
        if (e.bAjout) b << 0xDEADBEEFu;
        b.SetNombreElement(nDebut, e.nTailleForcee >= 0 ? static_cast<uint32_t>(e.nTailleForcee)
                                                        : static_cast<uint32_t>(b.nGetOffset() - nDebut));
    }
    b << nSENTINELLE;
    return Donnees(b);
}

TEST(StyleSuperChamp, Versions) {
    struct Cas {
        const char* psz;
        STSuper e;
        unsigned nErreur;
        size_t nReste;
        bool bAscenseur, bCouleur;
    };
    // The forced size of 6 is smaller than the scroll bar alone, yet both values are read before
    // the overrun is reported.
    const Cas cas[] = {
        {"base 7003: nothing follows", {7003}, 0, 4, false, false},
        {"base 7000", {7000}, 0, 4, false, false},
        {"12024", {7008, 12024}, 0, 4, false, false},
        {"12025", {7008, 12025}, 0, 4, true, false},
        {"12026", {}, 0, 4, true, true},
        {"a newer version with an addition", {7008, 20000, -1, true}, 0, 4, true, true},
        {"tail overrun", {7008, 12026, 6}, 10011, 0, true, true},
        {"nested scroll bar too new", {7008, 12026, -1, false, 101}, 10084, 0, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        CStyleSuperChamp s;
        const STLu r = Lit(Super(c.e), s);
        EXPECT_EQ(r.nErreur, c.nErreur);
        // The remainder is compared in every row here, the failing ones included: each error must
        // leave the reader at the end of the buffer.
        EXPECT_EQ(r.nReste, c.nReste);
        EXPECT_EQ(s.clGetStyleAscenseur().clGetCouleurFleche().nGetValeur(),
                  c.bAscenseur ? 0x00ABCDEFu : CCouleur::SysTexte.nGetValeur());
        EXPECT_EQ(s.clGetCouleurFond().nGetValeur(), c.bCouleur ? 0x00776655u : CCouleur::Automatique.nGetValeur());
    }

    CStyleSuperChamp s;
    s.SetCouleurFond(CCouleur(0x00112233));
    s.clGetStyleAscenseur().SetNomImage7PartiesV(L"v.png");
    CKVBuffer b;
    s.Serialize(b);
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStyleSuperChamp r;
    r.DeSerialize(b);
    EXPECT_EQ(b.nGetRemaining(), 0u);
    // The writer puts 12026 whatever the object held before, and the reader keeps the number it
    // found.
    EXPECT_EQ(r.nGetVersionLueSuperChamp(), 12026u);
    EXPECT_EQ(r.clGetCouleurFond().nGetValeur(), 0x00112233u);
    EXPECT_STREQ(r.clGetStyleAscenseur().pszGetNomImage7PartiesV(), L"v.png");
}

// ---------------------------------------------------------------------------
// Window

TEST(StyleFenPrincipale, DefautsEtRelecture) {
    CStyleFenPrincipale s;
    EXPECT_EQ(s.bGetUseXPTheme(), 0);
    EXPECT_EQ(s.clGetCadreFenetre().eGetStyle(), 5);
    EXPECT_EQ(s.clGetCadreFenetre().clGetCouleurFond().nGetValeur(), CCouleur::Transparent.nGetValeur());
    EXPECT_EQ(s.clGetImage2().eGetMode(), IMG_MODE_MOSAIQUE);
    EXPECT_EQ(s.clGetCouleurFond().nGetValeur(), CCouleur::SysFondMDI.nGetValeur());

    s.SetName(L"FEN");
    s.clGetImageFond().SetMode(IMG_MODE_ETIRE);
    s.clGetCadreFenetre().SetStyle(CADRE_LIGNE);
    s.clGetImage2().SetRotation(90);
    s.SetCouleurFond(CCouleur(0x00998877));
    CKVBuffer b;
    s.Serialize(b);
    CKVBuffer attendu;
    // This record has no marker, version or tail size of its own; its parts are told apart by
    // order alone, so moving one breaks the reading of all that follow. The casts choose the
    // writer of the CStyleImage part.
    attendu << static_cast<const CStyle&>(s) << static_cast<const CStyleImage&>(s.clGetImageFond())
            << s.clGetCadreFenetre() << static_cast<const CStyleImage&>(s.clGetImage2()) << 0x00998877u;
    EXPECT_EQ(Donnees(b), Donnees(attendu));
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStyleFenPrincipale r;
    r.DeSerialize(b);
    EXPECT_EQ(b.nGetRemaining(), 0u);
    EXPECT_STREQ(r.pszGetName(), L"FEN");
    EXPECT_EQ(r.clGetImageFond().eGetMode(), IMG_MODE_ETIRE);
    EXPECT_EQ(r.clGetCadreFenetre().eGetStyle(), CADRE_LIGNE);
    EXPECT_EQ(r.clGetImage2().nGetRotation(), 90);
    EXPECT_EQ(r.clGetCouleurFond().nGetValeur(), 0x00998877u);

    // Cut in the colour: 10011 at the end.
    Octets v = Donnees(attendu);
    // Leaves 2 of the colour's 4 bytes, so everything before it reads normally and the failure
    // falls in the last field.
    v.resize(v.size() - 2);
    CStyleFenPrincipale t;
    const STLu l = Lit(v, t);
    EXPECT_EQ(l.nErreur, 10011u);
    EXPECT_EQ(l.nReste, 0u);
}

// ---------------------------------------------------------------------------
// Image control and static text

bool g_bMigre = false;
bool bMigre() { return g_bMigre; }

TEST(StyleChampImageEtLibelle, Enregistrement701) {
    {
        // The two styles start with different captions: both are multiline, but only the static
        // text treats ampersands specially.
        CStyleChampImage s;
        EXPECT_TRUE(s.clGetCadreLibelle().clGetLibelle().bGetMultiligne());
        EXPECT_FALSE(s.clGetCadreLibelle().clGetLibelle().bGetGereEtCommercial());
        CStyleChampLibelle l;
        EXPECT_TRUE(l.clGetCadreLibelle().clGetLibelle().bGetMultiligne());
        EXPECT_TRUE(l.clGetCadreLibelle().clGetLibelle().bGetGereEtCommercial());
    }
    // 701, the base record, a word skipped; the scroll-bar style is not written.
    CStyleChampImage s;
    s.SetName(L"IMG");
    // Set to a value that must not show up: the expected bytes below have no place for it, and the
    // style read back answers the default colour.
    s.clGetStyleAscenseur().SetCouleurFleche(CCouleur(0x00010101));
    CKVBuffer b;
    s.Serialize(b);
    CKVBuffer attendu;
    attendu << 701u << static_cast<const CStyle&>(s) << 0u;
    EXPECT_EQ(Donnees(b), Donnees(attendu));

    // A first word other than 701: a bare base record (with its version word).
    CKVBuffer nu;
    // The base record begins with its own version word, 7008. As this is not 701, the reader must
    // take it as the start of the base and not skip a trailing word, which would eat the sentinel.
    Base(nu);
    nu << nSENTINELLE;
    for (const Octets& v : {Donnees(b), Donnees(nu)}) {
        CStyleChampImage r;
        const STLu l = Lit(v, r);
        EXPECT_EQ(l.nErreur, 0u);
        EXPECT_EQ(l.nReste, v == Donnees(b) ? 0u : 4u);
        EXPECT_EQ(r.clGetStyleAscenseur().clGetCouleurFleche().nGetValeur(), CCouleur::SysTexte.nGetValeur());
    }

    // The static text's caption shows ampersands after a 701 record only
    // while the application does not migrate.
    CStyleChampLibelle sl;
    CKVBuffer bl;
    sl.Serialize(bl);
    CStyleCalendrier::s_SetModeMigreVersNouveau(&bMigre);
    // Of the four combinations, only a 701 record read while migrating turns the ampersand setting
    // off. A bare base record keeps it on in both modes.
    for (bool bMode : {false, true}) {
        for (const Octets& v : {Donnees(bl), Donnees(nu)}) {
            g_bMigre = bMode;
            CStyleChampLibelle r;
            EXPECT_EQ(Lit(v, r).nErreur, 0u);
            const bool b701 = v == Donnees(bl);
            EXPECT_EQ(r.clGetCadreLibelle().clGetLibelle().bGetGereEtCommercial(), !(bMode && b701));
        }
    }
    // The hook is static and shared by the whole program, so it is removed here to keep migration
    // from affecting later tests.
    CStyleCalendrier::s_SetModeMigreVersNouveau(nullptr);

    // 701 then a cut base record: 10011 at the end.
    Octets v = Donnees(b);
    // Keeps 35 bytes: the 701 word, the base version word, 17 bytes of name and 10 of the caption
    // frame.
    v.resize(4 + 4 + 17 + 10);  // inside the caption frame
    CStyleChampLibelle r;
    const STLu l = Lit(v, r);
    EXPECT_EQ(l.nErreur, 10011u);
    EXPECT_EQ(l.nReste, 0u);
}

// ---------------------------------------------------------------------------
// Records of the fixture writer (styles.yaml)

Octets Fichier(const std::string& sNom) {
    // Binary mode keeps the bytes as they are on every platform. A file that cannot be opened
    // gives an empty vector, not an error.
    std::ifstream f(std::string(KV_STYLES_PATH) + "/" + sNom + ".kvs", std::ios::binary);
    return Octets(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(StylesFenetreGenerateur, LectureEtRelecture) {
    // The style read, its background colour and arrow colour (0: none), then
    // written and read again to the same values.
    struct Cas {
        const char* pszFichier;
        uint32_t nCouleur;
        uint32_t nFleche;
    };
    const Cas casIFrame[] = {
        {"iframe903", 0x00445566, 0x00ABCDEF},
        {"iframe902", 0x00445566, 0x00ABCDEF},
        {"iframe1000", 0x00445566, 0x00ABCDEF},
        {"iframe_sans_marque", CCouleur::Automatique.nGetValeur(), CCouleur::SysTexte.nGetValeur()},
    };
    for (const Cas& c : casIFrame) {
        SCOPED_TRACE(c.pszFichier);
        CStyleIFrame s;
        const STLu l = Lit(Fichier(c.pszFichier), s);
        ASSERT_EQ(l.nErreur, 0u);
        EXPECT_EQ(l.nReste, 0u);
        EXPECT_STREQ(s.pszGetName(), L"STY_IFR");
        EXPECT_EQ(s.clGetCouleurFond().nGetValeur(), c.nCouleur);
        EXPECT_EQ(s.clGetStyleAscenseur().clGetCouleurFleche().nGetValeur(), c.nFleche);
        // The margin tells whether the scroll-bar record was read, as the arrow colour does: 2
        // from the file, 0 by default.
        EXPECT_EQ(s.clGetStyleAscenseur().nGetMargeFondY(), c.nFleche == 0x00ABCDEF ? 2 : 0);
        CKVBuffer b;
        s.Serialize(b);
        CStyleIFrame r;
        // Writing always gives version 903, so the older forms are converted here, and defaults
        // taken for absent fields must survive being written out explicitly.
        EXPECT_EQ(Lit(Donnees(b), r).nErreur, 0u);
        EXPECT_EQ(r.clGetCouleurFond().nGetValeur(), c.nCouleur);
        EXPECT_EQ(r.clGetStyleAscenseur().clGetCouleurFleche().nGetValeur(), c.nFleche);
    }
    const Cas casSuper[] = {
        {"super12026", 0x00776655, 0x00ABCDEF},
        {"super7003", CCouleur::Automatique.nGetValeur(), CCouleur::SysTexte.nGetValeur()},
    };
    for (const Cas& c : casSuper) {
        SCOPED_TRACE(c.pszFichier);
        CStyleSuperChamp s;
        const STLu l = Lit(Fichier(c.pszFichier), s);
        ASSERT_EQ(l.nErreur, 0u);
        EXPECT_EQ(l.nReste, 0u);
        EXPECT_EQ(s.clGetCouleurFond().nGetValeur(), c.nCouleur);
        EXPECT_EQ(s.clGetStyleAscenseur().clGetCouleurFleche().nGetValeur(), c.nFleche);
    }
    {
        CStyleFenPrincipale s;
        const STLu l = Lit(Fichier("fenetre"), s);
        ASSERT_EQ(l.nErreur, 0u);
        EXPECT_EQ(l.nReste, 0u);
        EXPECT_STREQ(s.pszGetName(), L"STY_FEN");
        EXPECT_EQ(s.clGetImageFond().eGetMode(), IMG_MODE_MOSAIQUE);
        EXPECT_EQ(s.clGetCadreFenetre().eGetStyle(), CADRE_LIGNE);
        EXPECT_EQ(s.clGetCadreFenetre().nGetEpaisseur(), 2);
        EXPECT_EQ(s.clGetCouleurFond().nGetValeur(), 0x00998877u);
    }
    // Both control styles read the same record form, so every file goes through both readers,
    // whichever control it is named for.
    for (const char* psz : {"image701", "image_sans_marque", "libelle701"}) {
        SCOPED_TRACE(psz);
        CStyleChampImage s;
        const STLu l = Lit(Fichier(psz), s);
        ASSERT_EQ(l.nErreur, 0u);
        EXPECT_EQ(l.nReste, 0u);
        // This is the version of the base record. The leading 701 belongs to the control's part
        // and must not be reported here.
        EXPECT_EQ(s.nGetVersionLue(), 7008);
        CStyleChampLibelle t;
        EXPECT_EQ(Lit(Fichier(psz), t).nErreur, 0u);
    }
}

}  // namespace essai_style_fen
