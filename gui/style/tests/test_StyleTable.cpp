// The table style: its record in every version from 602 to 623 (and a
// newer one) built by hand from the sub-records' own writers, the old
// layout, the refused versions, cut and overrun records and a failing
// nested style, the fix-ups after reading, the writer read back field by
// field, visits, the column-title frame handed out during an external
// traversal on a test control, and the aggregate slot by slot.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/style/StyleCalendrier.h"
#include "gui/style/StyleTable.h"

// A named namespace: the test sources are compiled in unity batches.
namespace essai_style_table {

// Recognisable values of a record, and what the reader must make of them.
constexpr uint32_t kPairTexte = 0x000A0A0A, kPairFond = 0x00010101;
// Each constant has its own value, so a field read into its neighbour's place shows up as a wrong
// number rather than passing by chance.
constexpr uint32_t kImpairTexte = 0x000B0B0B, kImpairFond = 0x00020202;
constexpr uint32_t kSep1 = 0x00030303, kSep2 = 0x00040404;
constexpr uint32_t kFondRupture = 0x00050505, kCouleurDD = 0x00060606, kFondLigne = 0x00070707;

// Left at its defaults this describes a well-formed record of the current version; a test changes
// just the fields it is about and hands the result to Enregistrement.
struct STEnregistrement {
    uint32_t nVersion = CStyleTable::nVERSION;
    bool bAncien = false;             // the old layout: base record, then the version
    int32_t nLargeur = 55;            // the scroll-bar width written (from 607)
    // Any value from 0 up is written as it stands, so -1 can mean "compute the right size". The
    // 64-bit type leaves room for that marker beside the full range of the 32-bit word.
    int64_t nTailleForcee = -1;       // the tail size written instead of the right one
    int64_t nTailleJaugeForcee = -1;  // the gauge's size word written instead of the right one
    uint32_t nVersionJauge = 0;       // non-zero: the gauge's base record version replaced
    bool bAjoutInconnu = false;       // a word of a newer writer inside the tail
    bool bGantt = false;              // a Gantt style record after the flag
};

// A null image leaves the frame's image as the constructor made it; the frame's own writer
// produces the bytes, so the record follows whatever layout that writer has.
void Cadre(CKVBuffer& b, int nStyle, uint32_t nFond, const wchar_t* pszImage = nullptr) {
    CCadre c(static_cast<STYLE_CADRE>(nStyle), 1);
    c.SetCouleurFond(CCouleur(nFond));
    if (pszImage) c.SetImage(pszImage);
    b << c;
}

void Libelle(CKVBuffer& b, uint32_t nTexte, uint32_t nFond, const wchar_t* pszPolice) {
    CLibelle l;
    l.SetCouleur(CCouleur(nTexte));
    l.SetCouleurFond(CCouleur(nFond));
    // Zeroed first, then at most 31 characters copied: the 32nd character of lfFaceName stays
    // zero, so the name is terminated even when the source is too long.
    tagLOGFONTW lf{};
    lf.lfHeight = -13;
    wcsncpy(lf.lfFaceName, pszPolice, 31);
    l.SetPoliceLibelle(lf);
    b << l;
}

// The list part written by the list style's own writer: rows in "Verdana",
// row height 20.
void Liste(CKVBuffer& b) {
    CStyleListe l;
    l.SetName(L"LST");
    tagLOGFONTW lf{};
    lf.lfHeight = -15;
    // The pair and odd captions are written in "Courier", so finding the rows' font in them after
    // a read proves that the reader replaced it.
    wcsncpy(lf.lfFaceName, L"Verdana", 31);
    l.clGetLibelleLigne().SetPoliceLibelle(lf);
    // Differs from the table's default of 18, which lets the tests tell a list part that was read
    // from one that was absent.
    l.clGetStyleLigne().SetHauteurLigne(20);
    b << l;
}

// Builds the bytes in reading order: header, fields common to all versions, then one block per
// version that added something. The order of the blocks is the format itself, so a new version's
// field goes after the existing ones and inside the sized tail.
std::vector<uint8_t> Enregistrement(const STEnregistrement& e) {
    const uint32_t v = e.nVersion;
    CKVBuffer b;
    if (e.bAncien) {
        // In the old layout the base record comes before the version word and no list part is
        // written, so the row height and the rows' font must come from the style's defaults.
        CStyle base;
        base.SetName(L"ANCIEN");
        b << base << v;
    } else {
        b << v;
        Liste(b);
    }
    Libelle(b, kPairTexte, kPairFond, L"Courier");
    Libelle(b, kImpairTexte, kImpairFond, L"Courier");
    // The options are not contiguous: 11 and 12, the first separator colour, 13, the second
    // colour, then 14 and 15. The sixth option, 16, comes only after the column-title frame, and
    // GetOption must still give 11 to 16 in order.
    b << int32_t(11) << int32_t(12) << kSep1 << int32_t(13) << kSep2 << int32_t(14) << int32_t(15);
    {
        CCadreLibelle t;
        t.SetStyle(CADRE_3D_RELIEF);
        // Written as false because the reader is expected to turn it back on for the title; with
        // true here, that fix-up could not be seen.
        t.clGetLibelle().SetGereEtCommercial(false);
        b << t;
    }
    b << int32_t(16) << 99u << CTString(L"stocke") << 1u;
    Cadre(b, 2, 0x00111111);  // feature button
    if (v >= 604) b << int32_t(21);
    // Offset of the tail's size word, meaningful only from version 606; the same version test
    // guards its use at the end.
    size_t nDebutTaille = 0;
    if (v >= 606) {
        nDebutTaille = b.nGetOffset();
        // Placeholder for the size, patched once the tail is complete. The size is measured from
        // this word and so includes its own 4 bytes: a 606 record has a tail of 4, a 607 record
        // one of 8 with the scroll-bar width.
        b << 0u;
    }
    if (v >= 607) b << e.nLargeur;
    if (v >= 608) {
        // Up to version 619 the row background is derived from this band, so its style, colour and
        // image are all unlike the defaults.
        Cadre(b, CADRE_9IMAGES, 0x00222222, L"bande.png");  // selection band
        Cadre(b, 4, 0x00333333);                // hover band
    }
    if (v >= 609) b << CTString(L"picto.png");
    if (v >= 610) b << int32_t(5);
    if (v >= 611) {
        // The gauge has a size word of its own, nested in the tail and counted in the same way,
        // from the word itself. The record proper starts 4 bytes later, at nDebutJauge.
        const size_t n = b.nGetOffset();
        b << 0u;
        const size_t nDebutJauge = b.nGetOffset();
        CStyleJauge j;
        j.SetName(L"JAU");
        j.Serialize(b);
        // The version word of the gauge's base record.
        if (e.nVersionJauge) b.SetNombreElement(nDebutJauge, e.nVersionJauge);
        // Patched after the gauge is written, when its length is known. A forced 0 is honoured
        // too, since only negative values ask for the computed size.
        b.SetNombreElement(n, e.nTailleJaugeForcee >= 0 ? static_cast<uint32_t>(e.nTailleJaugeForcee)
                                                        : static_cast<uint32_t>(b.nGetOffset() - n));
    }
    if (v >= 612) {
        const size_t n = b.nGetOffset();
        b << 0u;
        CStyleInterrupteur i;
        i.SetName(L"INT");
        i.Serialize(b);
        b.SetNombreElement(n, static_cast<uint32_t>(b.nGetOffset() - n));
    }
    if (v >= 613) {
        CCadreLibelle r;
        r.SetCouleurFond(CCouleur(kFondRupture));
        b << r;
    }
    if (v >= 614) Cadre(b, 2, 0x00444444);
    if (v >= 615) b << kCouleurDD;
    // No test reads this string back, but it must be present from 616 on, or every later field
    // would be read from the wrong offset.
    if (v >= 616) b << CTString(L"ignore.png");
    if (v >= 617) {
        CadreTitreColonne t;
        t.SetDessinSymboleTriable(0);
        t.SetTailleUniquePictoKV(24);
        t.SetHALignTrie_Ed(HALIGN_GAUCHE);
        t.SetMargePicto(tagRECT{1, 2, 3, 4});
        t.SerialiseInfoSuppl14(b);
    }
    if (v >= 618) b << CTString(L"plus.png");
    if (v >= 619) {
        // The flag word is present from 619 whether or not a Gantt record follows; only a 1
        // announces one.
        b << (e.bGantt ? 1u : 0u);
        if (e.bGantt) {
            // A Gantt record: a planning record, u32 ignored, tail size 4.
            CKVBuffer cal;
            // The planning record goes into a buffer of its own and its finished bytes are then
            // copied into the tail.
            CStyleCalendrier c;
            c.Serialize(cal);
            b.Set(cal.pbyGetData(), cal.nGetSize());
            // Three pairs of a word and a size; as the size counts its own word, 4 stands for an
            // empty tail.
            for (int i = 0; i < 3; ++i) b << 0u << 4u;
        }
    }
    if (v >= 620) Cadre(b, 4, kFondLigne);
    if (v >= 621) b << CTString(L"detail.png");
    if (v >= 622) b << int32_t(9) << int32_t(8) << int32_t(7) << int32_t(6);
    // Written before the tail size is patched, so the size covers it. The reader does not know
    // this word and can reach the next record only by relying on the size.
    if (e.bAjoutInconnu) b << 0x55AA55AAu;
    // Must come after the last tail field and before the sentinel: patched earlier, the size would
    // miss fields, and patched later it would swallow the next record's first word.
    if (v >= 606)
        b.SetNombreElement(nDebutTaille, e.nTailleForcee >= 0 ? static_cast<uint32_t>(e.nTailleForcee)
                                                              : static_cast<uint32_t>(b.nGetOffset() - nDebutTaille));
    // Stays outside the tail, so a correct read leaves exactly 4 bytes. Fewer means the reader ran
    // into the next record, more means it stopped short.
    b << 0x5E5E5E5Eu;  // the next record's first word
    return {b.pbyGetData(), b.pbyGetData() + b.nGetSize()};
}

// Reads the style from the bytes: the error code (0 without) and the bytes left.
unsigned nLit(const std::vector<uint8_t>& v, CStyleTable& s, size_t* pnReste) {
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    // Stays 0 when nothing is thrown, which the tests take as success. Only CXError is turned into
    // a code; an exception of another type leaves this function and fails the test.
    unsigned n = 0;
    // The bytes left are measured after the handler, so a refused record also reports where the
    // reader stopped.
    try {
        s.DeSerialize(b);
    } catch (const CXError& e) {
        n = e.nGetUserErrorCode();
    }
    *pnReste = b.nGetRemaining();
    return n;
}

uint32_t c(CCouleur cl) { return cl.nGetValeur(); }

// Returned as a std::wstring so that EXPECT_EQ compares the text of two font names and not their
// addresses.
std::wstring sPolice(const CLibelle& l) { return l.clGetPolice().stGetLogFont().lfFaceName; }

// These values double as the expectations for old records: a field that a version does not carry
// must keep the default checked here, such as the title height of 17 before 604 or the margins 1,
// 0, 3, 0 before 622.
TEST(StyleTable, Defauts) {
    CStyleTable s;
    int an[6];
    s.GetOption(&an[0], &an[1], &an[2], &an[3], &an[4], &an[5]);
    EXPECT_EQ(std::vector<int>(an, an + 6), (std::vector<int>{1, 0, 1, 1, 1, 0}));
    EXPECT_EQ(c(s.clGetLibellePair().clGetCouleurFond()), c(CCouleur::Blanc));
    EXPECT_EQ(c(s.clGetLibelleImpair().clGetCouleurFond()), c(CCouleur::JauneBulle));
    EXPECT_FALSE(s.clGetLibellePair().bGetRetourALaLigne());
    EXPECT_FALSE(s.clGetLibelleImpair().bGetGereEtCommercial());
    const CadreTitreColonne& t = s.clGetCadreTitreColonne();
    EXPECT_EQ(t.eGetStyle(), 6);
    EXPECT_EQ(c(t.clGetCouleurFond()), c(CCouleur::Sys3DBouton));
    EXPECT_EQ(t.eGetPosLibelle(), POSLIB_INTERIEUR);
    EXPECT_EQ(t.clGetLibelle().eGetHAlign(), HALIGN_CENTRE);
    EXPECT_EQ(t.clGetLibelle().eGetVAlign(), VALIGN_CENTRE);
    EXPECT_EQ(s.nGetValeurStockee(), 14u);
    EXPECT_EQ(s.clGetCadreBoutonFAG().eGetStyle(), 6);
    EXPECT_EQ(s.nGetHauteurTitre1Ligne(), 17);
    EXPECT_EQ(s.clGetStyleDefautRupture().eGetStyle(), CADRE_FOND);
    EXPECT_EQ(c(s.clGetStyleDefautRupture().clGetCouleurFond()), c(CCouleur::Sys3DClair));
    EXPECT_EQ(s.clGetCadreBtnDD().eGetStyle(), 14);
    EXPECT_EQ(c(s.clGetCouleursBtnDD()), c(CCouleur::SysTexte));
    EXPECT_EQ(std::vector<int>(s.pnGetMargeColonne(), s.pnGetMargeColonne() + 4), (std::vector<int>{1, 0, 3, 0}));
    // The list style's parts as the table changes them.
    EXPECT_EQ(s.clGetCadreLibelle().eGetStyle(), 6);
    EXPECT_EQ(s.clGetCadreLibelle().eGetPosLibelle(), POSLIB_INTERIEUR);
    EXPECT_EQ(s.clGetStyleLigne().nGetHauteurLigne(), 18);
    EXPECT_FALSE(s.clGetLibelleLigneSelect().bGetRetourALaLigne());
    EXPECT_EQ(s.piGetStyleGantt(), nullptr);
    EXPECT_FALSE(s.bSauveStyleGantt());
}

// Every version from 602 to 623, and a newer one with an addition in its
// tail: each field from the version that added it, its default before.
TEST(StyleTable, VersionsUneAUne) {
    std::vector<uint32_t> versions;
    for (uint32_t v = 602; v <= 623; ++v) versions.push_back(v);
    // 704 is the newest version accepted, since 705 is refused in EnregistrementsRefuses, just as
    // 601 is refused below 602. With both layouts the loops read 46 records.
    versions.push_back(704);
    for (bool bAncien : {false, true}) {
        for (uint32_t v : versions) {
            SCOPED_TRACE(testing::Message() << "version " << v << (bAncien ? " old layout" : ""));
            // A fresh style for each record; with a reused one, values from the previous version
            // would hide a field that was not read.
            CStyleTable s;
            size_t nReste = 0;
            STEnregistrement e;
            e.nVersion = v;
            e.bAncien = bAncien;
            // True for 704 alone, so the known versions are tested with an exact tail and the
            // newer one with a word too many.
            e.bAjoutInconnu = v > 623;
            // ASSERT ends the whole test here, because the field checks below would mean nothing
            // after a failed read.
            ASSERT_EQ(nLit(Enregistrement(e), s, &nReste), 0u);
            EXPECT_EQ(nReste, 4u);  // the sentinel
            EXPECT_STREQ(s.pszGetName(), bAncien ? L"ANCIEN" : L"LST");
            // The list part: absent from the old layout.
            EXPECT_EQ(s.clGetStyleLigne().nGetHauteurLigne(), bAncien ? 18 : 20);
            EXPECT_EQ(c(s.clGetLibellePair().clGetCouleur()), kPairTexte);
            EXPECT_EQ(c(s.clGetLibelleImpair().clGetCouleurFond()), kImpairFond);
            int an[6];
            s.GetOption(&an[0], &an[1], &an[2], &an[3], &an[4], &an[5]);
            EXPECT_EQ(std::vector<int>(an, an + 6), (std::vector<int>{11, 12, 13, 14, 15, 16}));
            CCouleur s1, s2;
            s.GetCouleurSepararteur(&s1, &s2);
            EXPECT_EQ(c(s1), kSep1);
            EXPECT_EQ(c(s2), kSep2);
            EXPECT_EQ(s.clGetCadreTitreColonne().eGetStyle(), CADRE_3D_RELIEF);
            EXPECT_EQ(s.nGetValeurStockee(), 99u);
            EXPECT_STREQ(s.pszGetTexteStocke(), L"stocke");
            EXPECT_EQ(s.bGetDessineLigneVide(), 1);
            EXPECT_EQ(s.clGetCadreBoutonFAG().eGetStyle(), 2);
            // The checks below share this form: the record's value from the version that added the
            // field, the default before it. Here 603 still gives 17 and 604 gives 21.
            EXPECT_EQ(s.nGetHauteurTitre1Ligne(), v >= 604 ? 21 : 17);
            EXPECT_EQ(s.nGetLargeurAscenceur(), v >= 607 ? 55 : 0);
            EXPECT_EQ(s.clGetBandeauSelection().eGetStyle(), v >= 608 ? CADRE_9IMAGES : CADRE_FOND);
            EXPECT_STREQ(s.clGetBandeauSelection().pszGetImage(), v >= 608 ? L"bande.png" : L"");
            EXPECT_EQ(s.clGetBandeauSurvol().eGetStyle(), v >= 608 ? 4 : 1);
            // The string is a field of the table's tail, but it is stored in the column-title
            // frame, which is why it is read back from there.
            EXPECT_STREQ(s.clGetCadreTitreColonne().pszGetImagePictoTitre(), v >= 609 ? L"picto.png" : L"");
            EXPECT_EQ(s.nGetRetraitGauche(), v >= 610 ? 5 : 0);
            // The left indent is a single number in the record, yet it has to reach the row
            // captions as well; the selected-row caption stands for them here.
            EXPECT_EQ(s.clGetLibelleLigneSelect().nGetIndentation(), v >= 610 ? 5 : 0);
            EXPECT_STREQ(s.clGetStyleColJauge().pszGetName(), v >= 611 ? L"JAU" : L"");
            EXPECT_STREQ(s.clGetStyleColInterrupteur().pszGetName(), v >= 612 ? L"INT" : L"");
            EXPECT_EQ(c(s.clGetStyleDefautRupture().clGetCouleurFond()),
                      v >= 613 ? kFondRupture : c(CCouleur::Sys3DClair));
            EXPECT_EQ(s.clGetCadreBtnDD().eGetStyle(), v >= 614 ? 2 : 14);
            EXPECT_EQ(c(s.clGetCouleursBtnDD()), v >= 615 ? kCouleurDD : c(CCouleur::SysTexte));
            const CadreTitreColonne& t = s.clGetCadreTitreColonne();
            // The sortable-symbol flag is not part of the extra-information record
            EXPECT_EQ(t.bGetDessinSymboleTriable(), 1);
            EXPECT_EQ(t.nGetTailleUniquePictoKV(), v >= 617 ? 24 : 0);
            // The arrow sits left by default
            EXPECT_EQ(t.eGetHALignTrie(), HALIGN_GAUCHE);
            EXPECT_EQ(t.rGetMargePicto().bottom, v >= 617 ? 4 : 0);
            EXPECT_STREQ(s.pszGetNomImagePlusRupture(), v >= 618 ? L"plus.png" : L"");
            // Up to 619 the row background is the selection band without image.
            const CCadre& f = s.clGetCadreFondLigne();
            // Three cases: version 607 gives CADRE_FOND on transparent, 612 gives the band's
            // CADRE_9IMAGES on 0x222222, and 620 gives style 4 on kFondLigne. In the middle case
            // the band keeps "bande.png" while the row background must have no image.
            EXPECT_EQ(f.eGetStyle(), v >= 620 ? 4 : (v >= 608 ? CADRE_9IMAGES : CADRE_FOND));
            EXPECT_EQ(c(f.clGetCouleurFond()), v >= 620 ? kFondLigne : (v >= 608 ? 0x00222222u : c(CCouleur::Transparent)));
            EXPECT_STREQ(f.pszGetImage(), L"");
            EXPECT_STREQ(s.pszGetNomImagePlusDetailLigne(), v >= 621 ? L"detail.png" : L"");
            EXPECT_EQ(std::vector<int>(s.pnGetMargeColonne(), s.pnGetMargeColonne() + 4),
                      v >= 622 ? (std::vector<int>{9, 8, 7, 6}) : (std::vector<int>{1, 0, 3, 0}));
            // After every read: ampersands, and the rows' font in each caption's own colour.
            EXPECT_FALSE(s.clGetLibellePair().bGetGereEtCommercial());
            EXPECT_FALSE(s.clGetLibelleLigneSelect().bGetGereEtCommercial());
            EXPECT_TRUE(s.clGetCadreTitreColonne().clGetLibelle().bGetGereEtCommercial());
            // Compared with the list's own row caption and not with a literal name: the old layout
            // has no list part, so the font there is the default one and not "Verdana".
            const std::wstring sLigne = sPolice(s.clGetLibelleLigne());
            EXPECT_EQ(sPolice(s.clGetLibellePair()), sLigne);
            EXPECT_EQ(sPolice(s.clGetLibelleImpair()), sLigne);
            EXPECT_EQ(c(s.clGetLibelleImpair().clGetCouleur()), kImpairTexte);
        }
    }
}

// Records of the fixture writer (styles.yaml, kind table): each read to
// its end, or refused.
std::vector<uint8_t> Fichier(const std::string& sNom) {
    // Binary mode keeps the bytes free of newline translation. A file that cannot be opened gives
    // an empty vector, which the caller checks for before reading the style.
    std::ifstream f(std::string(KV_STYLES_PATH) + "/" + sNom + ".kvs", std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(StyleTable, EnregistrementsDuRedacteur) {
    // One row per fixture file: the error expected, then the facts from which the field checks are
    // derived.
    struct Cas {
        const char* pszFichier;
        unsigned nErreur;
        uint32_t nVersion;  // the table version written
        bool bAncien;
        int nLargeur;
    };
    // The listed versions are all 612 or later, so fields added up to 612 are checked without a
    // version test, and only later ones depend on nVersion. A width of 1001 is expected to read as
    // 0, not to be refused.
    const Cas cas[] = {
        {"table623", 0, 623, false, 55},          {"table615", 0, 615, false, 55},
        {"table704", 0, 704, false, 55},          {"table_ancien612", 0, 612, true, 55},
        {"table_largeur1001", 0, 623, false, 0},  {"table_taille_courte", 10011, 623, false, 55},
        {"table_ancien_sans_version", 0, 623, true, 55},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.pszFichier);
        const std::vector<uint8_t> v = Fichier(k.pszFichier);
        ASSERT_FALSE(v.empty());
        CStyleTable s;
        // Starts at 1 so that the check for 0 below can only pass if nLit really stored the bytes
        // left.
        size_t nReste = 1;
        ASSERT_EQ(nLit(v, s, &nReste), k.nErreur);
        // These files hold one record and no sentinel, so a good read ends at 0. The refused file
        // ends there too, because a size error leaves the reader at the buffer's end.
        EXPECT_EQ(nReste, 0u);
        // After a refusal the fields are not checked, as the style may be only partly read.
        if (k.nErreur) continue;
        const uint32_t n = k.nVersion;
        EXPECT_STREQ(s.pszGetName(), k.bAncien ? L"STY_TableAncien" : L"STY_Table");
        EXPECT_EQ(s.clGetStyleLigne().nGetHauteurLigne(), k.bAncien ? 18 : 21);
        EXPECT_EQ(c(s.clGetLibellePair().clGetCouleurFond()), 0x123456u);
        EXPECT_EQ(c(s.clGetLibelleImpair().clGetCouleur()), 0x333333u);
        EXPECT_EQ(sPolice(s.clGetLibelleImpair()), sPolice(s.clGetLibelleLigne()));
        EXPECT_EQ(s.nGetOption(5), 16);
        EXPECT_STREQ(s.pszGetTexteStocke(), L"stocke");
        EXPECT_EQ(s.clGetCadreTitreColonne().eGetStyle(), CADRE_3D_RELIEF);
        EXPECT_EQ(s.nGetLargeurAscenceur(), k.nLargeur);
        EXPECT_EQ(s.nGetRetraitGauche(), 5);
        EXPECT_STREQ(s.clGetStyleColJauge().pszGetName(), L"STY_Jauge");
        EXPECT_STREQ(s.clGetStyleColInterrupteur().pszGetName(), L"STY_CaseT");
        EXPECT_EQ(c(s.clGetCouleursBtnDD()), n >= 615 ? 0x060606u : c(CCouleur::SysTexte));
        EXPECT_EQ(s.clGetCadreTitreColonne().nGetTailleUniquePictoKV(), n >= 617 ? 24 : 0);
        EXPECT_STREQ(s.pszGetNomImagePlusDetailLigne(), n >= 621 ? L"detail.png" : L"");
        // Up to 619 the row background copies the selection band (style 2 on 0x010203).
        EXPECT_EQ(c(s.clGetCadreFondLigne().clGetCouleurFond()), n >= 620 ? 0x444444u : 0x010203u);
        EXPECT_EQ(s.pnGetMargeColonne()[0], n >= 622 ? 9 : 1);
    }
}

// The bounds are inclusive: 0 and 1000 are kept, while -1 and 1001 become 0 without making the
// read fail.
TEST(StyleTable, LargeurAscenseurHorsBornes) {
    struct Cas {
        int32_t nEcrite, nLue;
    };
    for (const Cas& k : {Cas{1001, 0}, Cas{-1, 0}, Cas{1000, 1000}, Cas{0, 0}}) {
        SCOPED_TRACE(k.nEcrite);
        CStyleTable s;
        // The default width is already 0, so a value of 40 is set first; a resulting 0 then has to
        // come from the read.
        s.SetLargeurAscenceur(40);
        size_t nReste = 0;
        STEnregistrement e;
        e.nLargeur = k.nEcrite;
        ASSERT_EQ(nLit(Enregistrement(e), s, &nReste), 0u);
        EXPECT_EQ(s.nGetLargeurAscenceur(), k.nLue);
    }
}

TEST(StyleTable, EnregistrementsRefuses) {
    struct Cas {
        const char* psz;
        STEnregistrement e;
        unsigned nErreur;
        bool bALaFin;  // the reader stops at the buffer's end
    };
    // Gives a well-formed record of the version asked for; each broken case then changes a single
    // field, so the error can have only that cause.
    auto E = [](uint32_t v, bool bAncien = false) {
        STEnregistrement e;
        e.nVersion = v;
        e.bAncien = bAncien;
        return e;
    };
    STEnregistrement eTaille = E(623), eTailleLoin = E(623), eJauge = E(623), eJaugeVersion = E(623),
                     eJaugeLoin = E(623);
    // A size of 8 covers the size word and the scroll-bar width and nothing more, so the selection
    // band that follows already lies outside the announced tail.
    eTaille.nTailleForcee = 8;
    eTailleLoin.nTailleForcee = 100000;
    // Here 8 covers the gauge's size word and the first word of its record, so the gauge reader
    // must be stopped inside its own bounds even though the tail around it is large enough.
    eJauge.nTailleJaugeForcee = 8;
    eJaugeLoin.nTailleJaugeForcee = 100000;
    // The sizes stay right and only the nested version is unacceptable: the gauge's error must
    // come out of the table's reader unchanged.
    eJaugeVersion.nVersionJauge = 7500;
    // 10014 goes with a version that is too old, 10084 with one that is too new and 10011 with a
    // size that does not fit. For the version refusals the reader's position is not checked.
    const Cas cas[] = {
        {"version 601", E(601), 10014, false},
        {"version 705", E(705), 10084, false},
        {"old layout 601", E(601, true), 10014, false},
        {"old layout 705", E(705, true), 10084, false},
        {"tail overrun", eTaille, 10011, true},
        {"tail past the end", eTailleLoin, 10011, true},
        {"gauge size overrun", eJauge, 10011, true},
        {"gauge size past the end", eJaugeLoin, 10011, true},
        {"gauge record refused", eJaugeVersion, 10084, true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.psz);
        CStyleTable s;
        size_t nReste = 0;
        EXPECT_EQ(nLit(Enregistrement(k.e), s, &nReste), k.nErreur);
        if (k.bALaFin) EXPECT_EQ(nReste, 0u);
    }
}

// A record cut at every byte ends in an error, never a crash nor a read
// past the end; a cut reported as such (10011) leaves the reader at the
// end. (A cut inside a marked string may be taken for an unmarked string by
// the buffer's reader, and the error then comes from what follows.)
TEST(StyleTable, CoupeAChaqueOctet) {
    std::vector<uint8_t> v = Enregistrement({});
    // Drops the 4-byte sentinel. Otherwise a cut inside it would leave a whole record, which reads
    // without error, and the loop would fail on good input.
    v.resize(v.size() - 4);
    // Starts at 0, an empty buffer, and stops one byte short of the complete record, so every
    // length tried is incomplete.
    for (size_t n = 0; n < v.size(); ++n) {
        SCOPED_TRACE(n);
        CStyleTable s;
        size_t nReste = 1;
        const unsigned nErreur = nLit(std::vector<uint8_t>(v.begin(), v.begin() + n), s, &nReste);
        EXPECT_NE(nErreur, 0u);
        if (nErreur == 10011u) EXPECT_EQ(nReste, 0u);
    }
}

// Fields of versions 620 to 622 follow the Gantt record, so "detail.png" in its place and the 4
// bytes left show that the reader consumed that record to the byte.
TEST(StyleTable, GanttLuEtAbandonne) {
    STEnregistrement e;
    e.bGantt = true;
    CStyleTable s;
    size_t nReste = 0;
    ASSERT_EQ(nLit(Enregistrement(e), s, &nReste), 0u);
    EXPECT_EQ(nReste, 4u);
    EXPECT_STREQ(s.pszGetNomImagePlusDetailLigne(), L"detail.png");
}

// Every field written, read back into a fresh style; written again, the
// bytes are the same.
TEST(StyleTable, EcritureEtRelecture) {
    CStyleTable s;
    s.SetName(L"TABLE");
    s.SetCouleurLigneTexte(CCouleur(0x00101010), CCouleur(0x00202020));
    s.SetCouleurLigneFond(CCouleur(0x00303030), CCouleur(0x00404040));
    s.SetCouleurSepararteur(CCouleur(0x00505050), CCouleur(0x00606060));
    // Six different values in descending order, unlike the defaults, so two options exchanged
    // between writer and reader would be noticed.
    s.SetOption(6, 5, 4, 3, 2, 1);
    s.SetDessineLigneVide(1);
    s.SetHauteurTitre1Ligne(30);
    s.SetLargeurAscenceur(12);
    s.SetRetraitGauche(7);
    s.SetCouleurBtnDD(CCouleur(0x00808080));
    s.SetNomImagePlusRupture(L"r.png");
    s.SetNomImagePlusDetailLigne(L"d.png");
    // Setting the image also puts the frame in the nine-image style, without which the matching
    // getter would answer an empty string after the read.
    s.SetImageFondLigne(L"fond.png");
    s.SetMargeColonne(4, 3, 2, 1);
    s.clGetBandeauSurvol().SetStyle(CADRE_3D_ENFONCE);
    s.clGetStyleColJauge().SetName(L"J");
    s.clGetStyleColInterrupteur().SetName(L"I");
    s.clGetStyleDefautRupture().SetStyle(CADRE_LIGNE);
    s.clGetCadreBtnDD().SetStyle(CADRE_LIGNE);
    CadreTitreColonne& t = s.clGetCadreTitreColonne();
    t.SetImagePictoTitre(L"p.png");
    t.SetDessinSymboleTriable(0);
    t.SetVALignRecherche_Ed(VALIGN_BAS);
    t.SetHALignTriable_Ed(HALIGN_CENTRE);
    t.SetTailleUniquePictoKV(16);
    t.SetMargePicto(tagRECT{5, 6, 7, 8});

    CKVBuffer b;
    s.Serialize(b);
    // Writing left the position after the record; reading starts from the current position, so the
    // buffer has to be rewound first.
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStyleTable r;
    r.DeSerialize(b);
    EXPECT_EQ(b.nGetRemaining(), 0u);
    EXPECT_STREQ(r.pszGetName(), L"TABLE");
    CCouleur a, z;
    r.GetCouleurLigneTexte(&a, &z);
    EXPECT_EQ(c(a), 0x00101010u);
    EXPECT_EQ(c(z), 0x00202020u);
    r.GetCouleurLigneFond(&a, &z);
    EXPECT_EQ(c(a), 0x00303030u);
    EXPECT_EQ(c(z), 0x00404040u);
    r.GetCouleurSepararteur(&a, &z);
    EXPECT_EQ(c(z), 0x00606060u);
    EXPECT_EQ(r.nGetOption(0), 6);
    EXPECT_EQ(r.nGetOption(5), 1);
    EXPECT_EQ(r.bGetDessineLigneVide(), 1);
    EXPECT_EQ(r.nGetHauteurTitre1Ligne(), 30);
    EXPECT_EQ(r.nGetLargeurAscenceur(), 12);
    EXPECT_EQ(r.nGetRetraitGauche(), 7);
    EXPECT_EQ(c(r.clGetCouleursBtnDD()), 0x00808080u);
    EXPECT_STREQ(r.pszGetNomImagePlusRupture(), L"r.png");
    EXPECT_STREQ(r.pszGetNomImagePlusDetailLigne(), L"d.png");
    EXPECT_STREQ(r.pszGetImageFondLigne(), L"fond.png");
    EXPECT_EQ(r.pnGetMargeColonne()[0], 4);
    EXPECT_EQ(r.clGetBandeauSurvol().eGetStyle(), CADRE_3D_ENFONCE);
    EXPECT_STREQ(r.clGetStyleColJauge().pszGetName(), L"J");
    EXPECT_STREQ(r.clGetStyleColInterrupteur().pszGetName(), L"I");
    EXPECT_EQ(r.clGetStyleDefautRupture().eGetStyle(), CADRE_LIGNE);
    EXPECT_EQ(r.clGetCadreBtnDD().eGetStyle(), CADRE_LIGNE);
    const CadreTitreColonne& rt = r.clGetCadreTitreColonne();
    EXPECT_STREQ(rt.pszGetImagePictoTitre(), L"p.png");
    // The sortable-symbol flag is not part of the extra-information record
    EXPECT_EQ(rt.bGetDessinSymboleTriable(), 1);
    EXPECT_EQ(rt.eGetVALignRecherche(), VALIGN_BAS);
    EXPECT_EQ(rt.eGetHALignTriable(), HALIGN_CENTRE);
    EXPECT_EQ(rt.nGetTailleUniquePictoKV(), 16);
    EXPECT_EQ(rt.rGetMargePicto().left, 5);
    EXPECT_EQ(rt.rGetMargePicto().bottom, 8);
    // Values that only travel through the record come back as they went.
    EXPECT_EQ(r.nGetValeurStockee(), 14u);

    // Comparing the bytes also covers fields that have no check of their own above. The
    // sortable-symbol flag is 0 in one style and 1 in the other, but as it is not written it does
    // not disturb the comparison.
    CKVBuffer b2;
    r.Serialize(b2);
    EXPECT_EQ(std::vector<uint8_t>(b2.pbyGetData(), b2.pbyGetData() + b2.nGetSize()),
              std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize()));
}

TEST(StyleTable, ImageFondLigneEtRetrait) {
    CStyleTable s;
    EXPECT_STREQ(s.pszGetImageFondLigne(), L"");
    // Sets the image on the frame directly, leaving its style alone: the getter answers only for
    // the nine-image style.
    s.clGetCadreFondLigne().SetImage(L"x.png");
    EXPECT_STREQ(s.pszGetImageFondLigne(), L"");  // not in style 24
    s.SetImageFondLigne(L"y.png");
    EXPECT_EQ(s.clGetCadreFondLigne().eGetStyle(), CADRE_9IMAGES);
    EXPECT_STREQ(s.pszGetImageFondLigne(), L"y.png");

    // The setter writes all four row captions while the getter reads just one, so an indentation
    // changed directly on one of the other three would not show in nGetRetraitGauche.
    s.SetRetraitGauche(9);
    for (CLibelle* pcl : {&s.clGetLibelleLigne(), &s.clGetLibelleLigneSelect(), &s.clGetLibellePair(),
                          &s.clGetLibelleImpair()})
        EXPECT_EQ(pcl->nGetIndentation(), 9);
    s.clGetLibelleImpair().SetIndentation(3);
    EXPECT_EQ(s.nGetRetraitGauche(), 3);  // read from the odd-row caption
}

// The frames in their order: the list's, then the table's.
TEST(StyleTable, VisiteDesCadres) {
    struct CVisiteur final : IVisiteurCadre {
        std::vector<CCadre*> v;
        void vVisiteCadre(CCadre* pcl) override { v.push_back(pcl); }
    };
    CStyleTable s;
    CVisiteur liste, table, jauge, inter;
    // The qualified call bypasses virtual dispatch and visits the list's part alone, which gives
    // the start of the expected order.
    s.CStyleListe::vVisiteToutCadre(&liste);
    s.vVisiteToutCadre(&table);
    s.clGetStyleColJauge().vVisiteToutCadre(&jauge);
    s.clGetStyleColInterrupteur().vVisiteToutCadre(&inter);
    // The expected order is assembled from the nested styles' own visits, so it follows them if
    // they gain a frame. Comparing whole vectors rejects a frame that is missed, visited twice or
    // out of place.
    std::vector<CCadre*> attendu = liste.v;
    attendu.push_back(&s.clGetCadreTitreColonne());
    attendu.push_back(&s.clGetCadreBoutonFAG());
    attendu.insert(attendu.end(), jauge.v.begin(), jauge.v.end());
    attendu.insert(attendu.end(), inter.v.begin(), inter.v.end());
    attendu.push_back(&s.clGetStyleDefautRupture());
    attendu.push_back(&s.clGetCadreBtnDD());
    EXPECT_EQ(table.v, attendu);

    struct CVisiteurLib final : IVisiteurLibelle {
        std::vector<CLibelle*> v;
        void vVisiteLibelle(CLibelle* pcl) override { v.push_back(pcl); }
    } lib;
    s._vVisiteLibelleHorsCadre(&lib);
    EXPECT_EQ(lib.v, (std::vector<CLibelle*>{&s.clGetLibelleLigne(), &s.clGetLibelleLigneSelect(),
                                             &s.clGetLibellePair(), &s.clGetLibelleImpair()}));
}

// ---------------------------------------------------------------------------
// Bound to a control

struct STEtatTable {
    // What the test hooks answer, and what they record. The defaults describe a table control with
    // no external traversal, -1 being the position that means none.
    bool bTable = true;
    int64_t nPosition = -1;
    uint64_t nMot = 0;
    CStyleTable* pclCourant = nullptr;
    std::vector<std::pair<int, int>> hauteurs;
};
// The hook lambdas capture nothing, so their answers have to pass through a global; SetUp resets
// it before each test.
STEtatTable g_stTable;

const CStyleTable::STCrochetsTable gstCrochetsTableEssai = {
    [](CFenCommun*, int64_t* pnPos, uint64_t* pnMot) {
        *pnPos = g_stTable.nPosition;
        *pnMot = g_stTable.nMot;
        return g_stTable.bTable;
    },
    [](CFenCommun*) { return g_stTable.pclCourant; },
};

const CStyleListe::STCrochetsListe gstCrochetsListeEssai = {
    [](CFenCommun*, int nAncienne, int nNouvelle) { g_stTable.hauteurs.emplace_back(nAncienne, nNouvelle); },
};

class StyleTableChamp : public ::testing::Test {
protected:
    void SetUp() override {
        // The hooks are static and shared by all styles of the process, so the previous ones are
        // kept here and put back in TearDown, or later tests would run with these.
        m_pstTableAvant = CStyleTable::s_pstGetCrochetsTable();
        m_pstListeAvant = CStyleListe::s_pstGetCrochetsListe();
        CStyleTable::s_SetCrochetsTable(&gstCrochetsTableEssai);
        CStyleListe::s_SetCrochetsListe(&gstCrochetsListeEssai);
        g_stTable = STEtatTable{};
    }
    void TearDown() override {
        // Unbinds while the test hooks are still installed and before the members are destroyed.
        m_clStyle.vLibereChamp();
        CStyleTable::s_SetCrochetsTable(m_pstTableAvant);
        CStyleListe::s_SetCrochetsListe(m_pstListeAvant);
    }
    const CStyleTable::STCrochetsTable* m_pstTableAvant = nullptr;
    const CStyleListe::STCrochetsListe* m_pstListeAvant = nullptr;
    // Declared before the style and therefore destroyed after it: the control outlives the style
    // that was bound to it.
    kvessai::CFenCommunEssai m_clChamp;
    CStyleTable m_clStyle;
};

TEST_F(StyleTableChamp, CadreTitreColonneSelonParcours) {
    m_clStyle.clGetCadreTitreColonne().SetCouleurFond(CCouleur(0x00ABCDEF));
    m_clStyle.clGetCadreTitreColonne().SetImagePictoTitre(L"t.png");
    // Unbound, or bound without an external traversal, or with a non-zero
    // traversal word, or to a control that is not a table: the member.
    auto bMembre = [&] {
        // The interface comes with a reference for the caller, so it is released on each call,
        // after the comparison that still needs it.
        ICadreLibelle* pi = m_clStyle.PIGetCadreTitreColonne();
        const bool b = pi->pclGetObjet() == &m_clStyle.clGetCadreTitreColonne();
        pi->Release();
        return b;
    };
    // The position already announces a traversal while the style is unbound, which shows that the
    // binding is a condition of its own. The next steps then fail one condition at a time and
    // restore it before the next.
    g_stTable.nPosition = 3;
    EXPECT_TRUE(bMembre());
    m_clStyle.Init(&m_clChamp);
    g_stTable.nPosition = -1;
    EXPECT_TRUE(bMembre());
    g_stTable.nPosition = 3;
    g_stTable.nMot = 1;
    EXPECT_TRUE(bMembre());
    g_stTable.nMot = 0;
    g_stTable.bTable = false;
    EXPECT_TRUE(bMembre());

    // During the traversal: a copy whose caption background is the current
    // style's column-title background; its last release destroys it (the
    // leak checker sees what would be left).
    g_stTable.bTable = true;
    // A local object whose address goes into the global state; that pointer is cleared again
    // further down, before the object goes away.
    CStyleTable clCourant;
    clCourant.clGetCadreTitreColonne().SetCouleurFond(CCouleur(0x00123456));
    g_stTable.pclCourant = &clCourant;
    ICadreLibelle* pi = m_clStyle.PIGetCadreTitreColonne();
    ASSERT_NE(pi, nullptr);
    auto* pclCopie = static_cast<CadreTitreColonne*>(pi->pclGetObjet());
    EXPECT_NE(pclCopie, &m_clStyle.clGetCadreTitreColonne());
    // Two backgrounds are involved: the copied frame keeps this style's 0xABCDEF, and only the one
    // behind the caption comes from the current style, 0x123456.
    EXPECT_EQ(c(pclCopie->clGetCouleurFond()), 0x00ABCDEFu);
    EXPECT_EQ(c(pi->clGetCouleurFondLibelle()), 0x00123456u);
    EXPECT_STREQ(pclCopie->pszGetImagePictoTitre(), L"t.png");
    // A count of 0 means the caller held the only reference, so neither pi nor pclCopie may be
    // used past this point.
    EXPECT_EQ(pi->Release(), 0);

    // Without a current style: this style's own background.
    g_stTable.pclCourant = nullptr;
    pi = m_clStyle.PIGetCadreTitreColonne();
    EXPECT_EQ(c(pi->clGetCouleurFondLibelle()), 0x00ABCDEFu);
    pi->Release();
}

// Unbinding reaches the column styles: the gauge style forgets the
// control it kept at Init (it would otherwise outlive the control).
TEST_F(StyleTableChamp, LiaisonDesStylesDeColonne) {
    m_clStyle.Init(&m_clChamp);
    EXPECT_EQ(m_clStyle.clGetStyleColJauge().pclGetChampJauge(), &m_clChamp);
    EXPECT_EQ(m_clStyle.clGetStyleColInterrupteur().pclGetChamp(), &m_clChamp);
    EXPECT_EQ(m_clStyle.clGetCadreBtnDD().pclGetUser(), &m_clChamp);
    // TearDown calls this again, so unbinding a style that is already unbound has to be accepted.
    m_clStyle.vLibereChamp();
    EXPECT_EQ(m_clStyle.clGetStyleColJauge().pclGetChampJauge(), nullptr);
    EXPECT_EQ(m_clStyle.clGetCadreBtnDD().pclGetUser(), nullptr);
}

TEST_F(StyleTableChamp, OptionsSignalentLaHauteur) {
    m_clStyle.SetOption(1, 1, 1, 1, 1, 1);
    EXPECT_TRUE(g_stTable.hauteurs.empty());  // unbound: nothing told
    m_clStyle.Init(&m_clChamp);
    m_clStyle.SetOption(2, 0, 0, 0, 0, 0);
    // Exactly one notification for a call that sets six options. ASSERT protects the access to the
    // first element below.
    ASSERT_EQ(g_stTable.hauteurs.size(), 1u);
    // The hook receives heights in API units, so the list's row height is converted before
    // comparing. Old and new are equal because the options do not change the height itself; the
    // call still has to be made.
    const int h = m_clStyle.nConvertKVVersAPI(m_clStyle.nGetHauteurLigneListeOnly());
    EXPECT_EQ(g_stTable.hauteurs[0], std::make_pair(h, h));
    EXPECT_EQ(m_clStyle.nGetOption(0), 2);
}

// ---------------------------------------------------------------------------
// The aggregate

template <typename F>
F fSlot(IStyleTable* pi, int n) {
    // Reads the table of virtual functions from the object's first word and calls by index, with
    // the interface as explicit first argument. Nothing checks F against the real signature, so
    // each call must spell it exactly. A method inserted in the middle of the interface shifts the
    // indexes and fails here, even though ordinary calls would still compile.
    void** vt = *reinterpret_cast<void***>(pi);
    return reinterpret_cast<F>(vt[n]);
}

TEST(StyleTableAgregat, SlotsParIndex) {
    // Not deleted by hand: creation holds one reference, the query adds a second, and the releases
    // at the end destroy the object.
    auto* pst = new CStyleTable;
    auto* pi = static_cast<IStyleTable*>(pst->pIQueryInterface());
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(fSlot<CStyle* (*)(IStyleTable*)>(pi, 3)(pi), pst);
    fSlot<void (*)(IStyleTable*, const wchar_t*)>(pi, 4)(pi, L"AGR");
    EXPECT_STREQ(fSlot<const wchar_t* (*)(IStyleTable*)>(pi, 9)(pi), L"AGR");
    // The list's slots.
    ICadre* piInterne = fSlot<ICadre* (*)(IStyleTable*)>(pi, 17)(pi);
    EXPECT_EQ(piInterne->pclGetObjet(), &pst->clGetCadreInterne());
    // Some slots hand out a reference that the caller must release, such as 17, 20 and 49; others,
    // such as 19, 65 and 66, lend the interface. Releasing a lent one would upset the final count.
    piInterne->Release();
    EXPECT_EQ(fSlot<ILibelle* (*)(IStyleTable*)>(pi, 19)(pi)->pclGetObjet(), &pst->clGetLibelleLigneSelect());
    IStyle* piAsc = fSlot<IStyle* (*)(IStyleTable*)>(pi, 20)(pi);
    EXPECT_EQ(piAsc->pclGetObjet(), &pst->clGetStyleAscenseur());
    piAsc->Release();
    fSlot<void (*)(IStyleTable*, int)>(pi, 23)(pi, 4);
    EXPECT_EQ(fSlot<int (*)(IStyleTable*)>(pi, 24)(pi), 4);
    // These slots must exist and return quietly: they keep the table's own methods starting at 41.
    for (int n = 25; n <= 40; ++n) fSlot<void (*)(IStyleTable*)>(pi, n)(pi);  // reserved: nothing
    // The table's slots.
    fSlot<void (*)(IStyleTable*, CCouleur, CCouleur)>(pi, 41)(pi, CCouleur(0x00010203), CCouleur(0x00040506));
    CCouleur a, z;
    fSlot<void (*)(IStyleTable*, CCouleur*, CCouleur*)>(pi, 42)(pi, &a, &z);
    EXPECT_EQ(c(z), 0x00040506u);
    fSlot<void (*)(IStyleTable*, int, int, int, int, int, int)>(pi, 47)(pi, 1, 2, 3, 4, 5, 6);
    int an[6] = {};
    fSlot<void (*)(IStyleTable*, int*, int*, int*, int*, int*, int*)>(pi, 48)(pi, &an[0], &an[1], &an[2], &an[3],
                                                                             &an[4], &an[5]);
    EXPECT_EQ(an[5], 6);
    // The style is not bound to a control, so this slot gives the member and not a copy.
    ICadreLibelle* piTitre = fSlot<ICadreLibelle* (*)(IStyleTable*)>(pi, 49)(pi);
    EXPECT_EQ(piTitre->pclGetObjet(), &pst->clGetCadreTitreColonne());
    piTitre->Release();
    fSlot<void (*)(IStyleTable*, int)>(pi, 59)(pi, 33);
    EXPECT_EQ(fSlot<int (*)(IStyleTable*)>(pi, 60)(pi), 33);
    EXPECT_EQ(fSlot<IStyle* (*)(IStyleTable*)>(pi, 65)(pi)->pclGetObjet(), &pst->clGetStyleColJauge());
    EXPECT_EQ(fSlot<IStyle* (*)(IStyleTable*)>(pi, 66)(pi)->pclGetObjet(), &pst->clGetStyleColInterrupteur());
    fSlot<void (*)(IStyleTable*, EHAlign)>(pi, 83)(pi, HALIGN_CENTRE);
    EXPECT_EQ(fSlot<EHAlign (*)(IStyleTable*)>(pi, 84)(pi), HALIGN_CENTRE);
    // The setter works on the column-title frame, so the value must be visible there as well as
    // through the getter's slot.
    EXPECT_EQ(pst->clGetCadreTitreColonne().eGetHALignTrie(), HALIGN_CENTRE);
    EXPECT_EQ(fSlot<void* (*)(IStyleTable*)>(pi, 87)(pi), nullptr);
    EXPECT_EQ(fSlot<ILibelle* (*)(IStyleTable*)>(pi, 89)(pi)->pclGetObjet(), &pst->clGetLibelleImpair());
    EXPECT_EQ(fSlot<ICadre* (*)(IStyleTable*)>(pi, 90)(pi)->pclGetObjet(), &pst->clGetCadreFondLigne());
    // In this pair the setter has the higher index, 94 after 93, the reverse of the other pairs
    // called here.
    fSlot<void (*)(IStyleTable*, const tagRECT&)>(pi, 94)(pi, tagRECT{1, 2, 3, 4});
    tagRECT r{};
    fSlot<void (*)(IStyleTable*, tagRECT*)>(pi, 93)(pi, &r);
    EXPECT_EQ(r.right, 3);
    fSlot<void (*)(IStyleTable*, int)>(pi, 95)(pi, 20);
    EXPECT_EQ(fSlot<int (*)(IStyleTable*)>(pi, 96)(pi), 20);
    for (int n = 97; n <= 105; ++n) fSlot<void (*)(IStyleTable*)>(pi, n)(pi);  // reserved: nothing
    // The borrowed answers took no reference: the aggregate's and the creator's remain.
    EXPECT_EQ(pst->nGetRefCount(), 2);
    // Both references go through the interface: the count falls from 2 to 1, then to 0, after
    // which neither pi nor pst is valid.
    EXPECT_EQ(pi->Release(), 1);
    EXPECT_EQ(pi->Release(), 0);
}

}  // namespace essai_style_table
