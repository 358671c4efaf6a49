// Duration masks: the table of masks, durations and shown texts, the typed
// words read back (data/duree.txt), and the mask's own settings: predefined
// names, separate input mask, the project's mask from the language
// information, and stored values in a format.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/abi/IInfoLangue.h"
#include "base/dates/DureeBase.h"
#include "base/masks/MasqueDuree.h"
#include "base/platform/UTF8.h"
#include "base/strings/Tstring.h"
#include "base/testing/DonneesTest.h"

namespace {

std::wstring s_sLargeDuree(const std::string& s) {
    return sDonneeLarge(s);
}

// «text» of the data file: what lies between the quotes, as it stands.
std::wstring s_sEntreGuillemets(const std::string& s) {
    return sDonneeEntreGuillemets(s);
}

// nLigne is carried along so that a failure names the row of the data file. The tests read asChamp
// from index 1: an 'F' row holds the mode, the mask, the milliseconds and the expected text, a 'D'
// row the typed words and the expected stored value.
struct STCasDuree {
    int nLigne;
    std::vector<std::string> asChamp;
};

// KV_SOURCE_DIR is joined to the path at compile time, so it must be a string literal. cGenre
// picks the kind of row: 'F' for formatting, 'D' for reading back.
std::vector<STCasDuree> s_LitCasDuree(char cGenre) {
    std::vector<STCasDuree> v;
    for (auto& l : vLitDonnees(KV_SOURCE_DIR "/base/masks/tests/data/duree.txt", cGenre)) v.push_back({l.nLigne, l.asChamp});
    return v;
}

// A null pszGet() becomes an empty string, because building a std::wstring from a null pointer is
// undefined behaviour.
std::wstring s_sTexte(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

// Language information with duration settings only; counts its references.
class CInfoLangueDuree final : public IInfoLangue {
public:
    int AddRef() override { return ++m_nReferences; }
    // The count never deletes the object, which the tests keep on the stack. It starts at 1 for
    // the test itself, so a value back at 1 means that the masks gave back what they took.
    int nRelease() override { return --m_nReferences; }
    int nGetVersion() override { return 7; }
    const STInfoLangueDate* pstGetInfoDate() override { return nullptr; }
    const STInfoLangueHeure* pstGetInfoHeure() override { return nullptr; }
    const STInfoLangueNombre* pstGetInfoNombre() override { return nullptr; }
    const STInfoLangueMonetaire* pstGetInfoMonetaire() override { return nullptr; }
    const STInfoLangueTailleDisque* pstGetInfoTailleDisque() override { return nullptr; }
    const STInfoLangueDuree* pstGetInfoDuree() override { return m_bDuree ? &m_stDuree : nullptr; }
    const wchar_t* pszGetPhraseDateRelative(int) override { return nullptr; }

    int m_nReferences = 1;
    bool m_bDuree = true;
    STInfoLangueDuree m_stDuree{L""};
};

}  // namespace

TEST(MasqueDuree, FormatesTheTable) {
    const auto v = s_LitCasDuree('F');
    // Guards against a data file that is missing or cut short: with no rows the loop would check
    // nothing and the test would still pass.
    ASSERT_GT(v.size(), 30u);
    for (const STCasDuree& c : v) {
        ASSERT_EQ(c.asChamp.size(), 5u) << "line " << c.nLigne;
        const std::wstring sMasque = s_sEntreGuillemets(c.asChamp[2]);
        const bool bSaisie = c.asChamp[1] == "S";
        const CDureeBase clDuree{std::strtoll(c.asChamp[3].c_str(), nullptr, 10)};
        std::unique_ptr<CMasqueDuree> pMasque(CMasque::pclGetNewMasqueDuree(sMasque.c_str(), nullptr));
        CTString s(L"old");
        pMasque->FormateDuree(clDuree, &s, bSaisie);
        EXPECT_EQ(s_sTexte(s), s_sEntreGuillemets(c.asChamp[4])) << "line " << c.nLigne;
        // The static form gives the same text.
        CMasqueDuree::_FormateDateForMask(sMasque.c_str(), clDuree, &s, bSaisie);
        EXPECT_EQ(s_sTexte(s), s_sEntreGuillemets(c.asChamp[4])) << "line " << c.nLigne;
    }
}

TEST(MasqueDuree, ReadsTypedWordsBack) {
    const auto v = s_LitCasDuree('D');
    ASSERT_GT(v.size(), 15u);
    CMasqueDuree clMasque(CMasqueDuree::ms_cpszMasqueDefaut, nullptr);
    for (const STCasDuree& c : v) {
        ASSERT_EQ(c.asChamp.size(), 3u) << "line " << c.nLigne;
        // The mask must leave its output alone when the words cannot be read. A "-" in the last
        // field stands for that case, and this marker text is then expected back.
        CTString s(L"untouched");
        clMasque.DeformateDuree(s_sEntreGuillemets(c.asChamp[1]).c_str(), &s);
        const std::wstring sAttendu = c.asChamp[2] == "-" ? L"untouched" : s_sEntreGuillemets(c.asChamp[2]);
        EXPECT_EQ(s_sTexte(s), sAttendu) << "line " << c.nLigne;
    }
}

// What the mask shows in display reads back to the same duration when the
// mask shows every unit down to the last one written.
TEST(MasqueDuree, DisplayReadsBackToTheSameDuration) {
    // The mask goes down to seconds, so the durations below are whole seconds; 98400000 is 1 day 3
    // h 20 min and -7500000 is minus 2 h 5 min. A millisecond part would be lost in the text and
    // the equality could not hold.
    CMasqueDuree clMasque(L"+5J j HH h MM m SS s", nullptr);
    for (int64_t n : {int64_t{90000}, int64_t{98400000}, int64_t{-7500000}, int64_t{3 * 86400000LL + 59000},
                      int64_t{45000}}) {
        CTString sAffiche, sStocke;
        clMasque.FormateDuree(CDureeBase{n}, &sAffiche, false);
        clMasque.DeformateDuree(sAffiche.pszGet(), &sStocke);
        CDureeBase clLu{0};
        ASSERT_EQ(clLu.nDepuisChaine(sStocke.pszGet()), 0) << n;
        EXPECT_EQ(clLu.m_llDuree, n) << s_sTexte(sAffiche).size();
    }
}

// Format, read back, format again: the text does not change, in display
// (where leading units may be dropped) and in input mode (every unit shown).
TEST(MasqueDuree, FormatReadFormatKeepsTheText) {
    const wchar_t* const tabMasque[] = {CMasqueDuree::ms_cpszMasqueDefaut, L"HH:MM:SS", L"J j HH", L"HH h MM",
                                        L"HH:MM:SS.CCC", L"+3J j HH h MM m SS s CCC"};
    // Some of these hold more than some masks can show: 1230 under HH:MM:SS loses its 230 ms. The
    // second duration may thus differ from the first, which is why the two texts are compared and
    // not the milliseconds.
    const int64_t tabDuree[] = {0, 1230, 90000, 98400000, -7500000, 3 * 86400000LL + 59000, 2 * 86400000LL + 4 * 3600000LL,
                                5 * 3600000LL + 45120};
    for (const wchar_t* pszMasque : tabMasque) {
        CMasqueDuree clMasque(pszMasque, nullptr);
        for (const bool bSaisie : {false, true}) {
            for (const int64_t n : tabDuree) {
                CTString sTexte, sStocke(L"none"), sRelu;
                clMasque.FormateDuree(CDureeBase{n}, &sTexte, bSaisie);
                if (sTexte.nTaille() == 0) continue;  // nothing shown ("J j HH" for zero)
                clMasque.DeformateDuree(sTexte.pszGet(), &sStocke);
                CDureeBase clLu{0};
                ASSERT_EQ(clLu.nDepuisChaine(sStocke.pszGet()), 0) << n;
                clMasque.FormateDuree(clLu, &sRelu, bSaisie);
                EXPECT_EQ(s_sTexte(sRelu), s_sTexte(sTexte)) << "input mode " << bSaisie << ", duration " << n;
            }
        }
    }
}

TEST(MasqueDuree, PredefinedNamesAndSeparateInputMask) {
    for (const wchar_t* psz : {L"DureeProjetMask", L"dureeprojetmask", L"USEDATEPICKERDURATIONMASK"}) {
        CMasqueDuree clMasque(psz, nullptr);
        EXPECT_STREQ(clMasque.pszGetMasqueDureeSelonSaisie(false), CMasqueDuree::ms_cpszMasqueDefaut);
        EXPECT_STREQ(clMasque.pszGetMasqueDureeSelonSaisie(true), CMasqueDuree::ms_cpszMasqueDefaut);
    }
    CMasqueDuree clMasque(L"HH:MM", nullptr);
    // The first argument is the input mask, the second the display mask. The input one is asked
    // for with true, the display one with false.
    clMasque.vSetMasquePourSaisieEtAff(L"MM:SS", L"UseDatePickerDurationMask");
    EXPECT_STREQ(clMasque.pszGetMasqueDureeSelonSaisie(true), L"MM:SS");
    EXPECT_STREQ(clMasque.pszGetMasqueDureeSelonSaisie(false), CMasqueDuree::ms_cpszMasqueDefaut);
    CTString s;
    // The stored form is ten digits: one for days, two each for hours, minutes and seconds, three
    // for milliseconds. 0 00 01 30 000 is therefore 1 min 30 s, which the input mask MM:SS shows
    // as 01:30.
    clMasque.FormateEnSaisie(L"0000130000", &s);
    EXPECT_EQ(s_sTexte(s), L"01:30 s");
    clMasque.Formate(L"0000130000", &s, nullptr);
    EXPECT_EQ(s_sTexte(s), L"01 m 30 s ");
    // Without an input mask, input mode uses the display mask.
    clMasque.vSetMasquePourSaisieEtAff(nullptr, L"HH:MM");
    EXPECT_STREQ(clMasque.pszGetMasqueDureeSelonSaisie(true), L"HH:MM");
}

TEST(MasqueDuree, ProjectMaskFromTheLanguageInformation) {
    CInfoLangueDuree clLangue;
    CMasqueDuree clMasque(L"DureeProjetMask", nullptr);
    clMasque.vSetMasquePourSaisieEtAff(L"dureeprojetmask", L"DureeProjetMask");
    clLangue.m_stDuree.pszMasqueDuree = L"HH:MM";
    clMasque.vSetInfoLangueMasque(&clLangue, 4, 1252);
    EXPECT_STREQ(clMasque.pszGetMasqueDureeSelonSaisie(false), L"HH:MM");
    EXPECT_STREQ(clMasque.pszGetMasqueDureeSelonSaisie(true), L"HH:MM");
    EXPECT_EQ(clMasque.nGetCodePage(), 1252u);
    // An empty setting gives the default mask; a setting that is itself a
    // predefined name is resolved.
    clLangue.m_stDuree.pszMasqueDuree = L"";
    clMasque.vSetInfoLangueMasque(&clLangue, 4, 1252);
    EXPECT_STREQ(clMasque.pszGetMasqueDureeSelonSaisie(false), CMasqueDuree::ms_cpszMasqueDefaut);
    clLangue.m_stDuree.pszMasqueDuree = L"UseDatePickerDurationMask";
    clMasque.vSetInfoLangueMasque(&clLangue, 4, 1252);
    EXPECT_STREQ(clMasque.pszGetMasqueDureeSelonSaisie(false), CMasqueDuree::ms_cpszMasqueDefaut);
    // Without duration settings nothing changes.
    clLangue.m_stDuree.pszMasqueDuree = L"SS";
    clMasque.vSetInfoLangueMasque(&clLangue, 4, 1252);
    clLangue.m_bDuree = false;
    // pstGetInfoDuree() now returns null; the "SS" taken in the previous call must stay, and it
    // must also survive a null language.
    clMasque.vSetInfoLangueMasque(&clLangue, 4, 1252);
    EXPECT_STREQ(clMasque.pszGetMasqueDureeSelonSaisie(false), L"SS");
    clMasque.vSetInfoLangueMasque(nullptr, 4, 1252);
    EXPECT_STREQ(clMasque.pszGetMasqueDureeSelonSaisie(false), L"SS");
    // A mask that is not the project's name keeps its text.
    CMasqueDuree clAutre(L"HH:MM:SS", nullptr);
    // The language still offers "SS" here, so keeping HH:MM:SS shows that a mask with its own text
    // ignores the offer.
    clLangue.m_bDuree = true;
    clAutre.vSetInfoLangueMasque(&clLangue, 4, 0);
    EXPECT_STREQ(clAutre.pszGetMasqueDureeSelonSaisie(false), L"HH:MM:SS");
    // Passing null makes the mask let go of the language information. clMasque did so above, so
    // the count is down to the test's own reference.
    clAutre.vSetInfoLangueMasque(nullptr, 4, 0);
    EXPECT_EQ(clLangue.m_nReferences, 1);
}

TEST(MasqueDuree, StoredValuesAndPadding) {
    struct {
        const wchar_t* pszAvant;
        const wchar_t* pszApres;
    } const tabCas[] = {
        {L"", L""},
        {L"5", L"0000000005"},
        {L"-5", L"-0000000005"},
        {L"130000", L"0000130000"},
        {L"123456789", L"0123456789"},
        {L"1234567890", L"1234567890"},
        {L"-123456789", L"-123456789"},
    };
    for (const auto& c : tabCas) {
        CTString s(c.pszAvant);
        // The zeros go between the sign and the digits: "-5" becomes "-0000000005". Empty text
        // stays empty instead of turning into a zero duration.
        CMasqueDuree::sComplete0Devant(&s);
        EXPECT_EQ(s_sTexte(s), c.pszApres) << c.pszAvant;
    }

    // nCode is 0 on success and 112 for an empty text. A null or empty format means the stored
    // form, so "13000000" is padded to "0013000000", that is 1 h 30 min or 5400000 ms.
    struct {
        const wchar_t* pszTexte;
        const wchar_t* pszFormat;
        int nCode;
        int64_t nDuree;
    } const tabLecture[] = {
        {L"0013000000", nullptr, 0, 5400000},
        {L"13000000", L"", 0, 5400000},      // padded to the stored form
        {L"-13000000", nullptr, 0, -5400000},
        {L"2000000000", nullptr, 0, 2 * 86400000LL},
        {L"", nullptr, 112, 0},
        {L"01:30", L"HH:MM", 0, 5400000},
        {L"-01:30", L"HH:MM", 0, -5400000},   // the sign survives the padding
        {L"-01:30", L"+HH:MM", 0, -5400000},
        {L"-2 03:04:05.006", L"+J HH:MM:SS.LLL", 0, -(2 * 86400000LL + 3 * 3600000 + 4 * 60000 + 5006)},
        {L"2 03:04:05.006", L"J HH:MM:SS.LLL", 0, 2 * 86400000LL + 3 * 3600000 + 4 * 60000 + 5006},
        {L"-013000", L"HHMMSS", 0, -5400000},
    };
    for (const auto& c : tabLecture) {
        CDureeBase clDuree{0};
        EXPECT_EQ(CMasqueDuree::sChaineVersDuree(c.pszTexte, &clDuree, c.pszFormat), c.nCode) << c.pszTexte;
        EXPECT_EQ(clDuree.m_llDuree, c.nDuree) << c.pszTexte;
    }

    // Formate reads in the stored format.
    CMasqueDuree clMasque(L"HH:MM:SS", L"HH:MM");
    CTString s;
    // The second constructor argument is the format of incoming values. Without a day in the mask
    // the hours are not cut at 24, so 26 hours stay 26.
    clMasque.Formate(L"-26:15", &s, nullptr);
    EXPECT_EQ(s_sTexte(s), L"-26:15:00 s");
}

TEST(MasqueDuree, KeystrokesAndFixedAnswers) {
    CMasqueDuree clMasque(L"HH:MM", nullptr);
    CTString sTexte(L"1 h");
    unsigned nDebut = 3, nFin = 3;
    for (int c : {int{'1'}, int{'h'}, int{':'}, int{'-'}, 0xE9}) {
        // 7 is not the expected answer, so finding 0 afterwards proves that the call wrote bGere.
        // Accepted keys must also come through with their code unchanged.
        int nCar = c, bGere = 7;
        EXPECT_TRUE(clMasque.vbAccepteSaisie(&nCar, &nDebut, &nFin, &sTexte, &bGere, nullptr)) << c;
        EXPECT_EQ(bGere, 0);
        EXPECT_EQ(nCar, c);
    }
    int nEspace = ' ', bGere = 7;
    EXPECT_FALSE(clMasque.vbAccepteSaisie(&nEspace, &nDebut, &nFin, &sTexte, &bGere, nullptr));
    EXPECT_EQ(s_sTexte(sTexte), L"1 h");
    EXPECT_FALSE(clMasque.bEstVide());
    EXPECT_TRUE(clMasque.bDeformateDureeEstPossible());
    CTString s;
    clMasque.ReFormateLaSaisie(L"2 j 4 x", &s);
    EXPECT_EQ(s_sTexte(s), L"2 j 4 x");
    // D counts as a day letter just as J does, while a letter behind a backslash is plain text and
    // does not count.
    EXPECT_TRUE(CMasqueDuree::_bMasqueContientJour(L"+2D HH"));
    EXPECT_FALSE(CMasqueDuree::_bMasqueContientJour(L"HH:MM \\J"));
    // The part depends on how the fraction is written: SS.00C counts as ePARTIE_MILLI, SS.CCC as
    // ePARTIE_MILLI3, and one must not be taken for the other.
    EXPECT_TRUE(CMasqueDuree::_sbMasqueContientPartie(L"SS.00C", CMasqueDuree::ePARTIE_MILLI));
    EXPECT_FALSE(CMasqueDuree::_sbMasqueContientPartie(L"SS.CCC", CMasqueDuree::ePARTIE_MILLI));
    EXPECT_TRUE(CMasqueDuree::_sbMasqueContientPartie(L"SS.CCC", CMasqueDuree::ePARTIE_MILLI3));
    EXPECT_FALSE(CMasqueDuree::_sbMasqueContientPartie(L"SS.CCC", CMasqueDuree::ePARTIE_CENTIEME));
}
