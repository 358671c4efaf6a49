// Date and time masks: the formatting table and the keystroke sequences of
// data/masque_date.txt, names from the language information and from the
// messages, reading text back (the current year from the pinned clock),
// validation of flag 0x40, predefined masks, and the factories.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/abi/IInfoLangue.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/platform/UTF8.h"
#include "base/strings/Tstring.h"
#include "base/testing/DonneesTest.h"
#include "base/testing/HorlogeTest.h"
#include "base/testing/TestSupport.h"

namespace {

std::wstring s_sLargeDate(const std::string& s) {
    return sDonneeLarge(s);
}

// «text» of the data file, or the field as it stands.
std::wstring s_sChampDate(const std::string& s) {
    return sDonneeEntreGuillemets(s, false);
}

// One record of the data file. nLigne is kept only so that a failing check can name the line to
// look at; asChamp holds the fields by position, and their meaning depends on the record's letter,
// so a test must check their number before it indexes them.
struct STCasDate {
    int nLigne;
    std::vector<std::string> asChamp;
};

// Keeps the file order of the records whose letter is cGenre: 'F' for formatting, 'K' for
// keystrokes. Callers check the number of records read, since a loop over an empty list would pass
// without testing anything.
std::vector<STCasDate> s_LitCasDate(char cGenre) {
    std::vector<STCasDate> v;
    for (auto& l : vLitDonnees(KV_SOURCE_DIR "/base/masks/tests/data/masque_date.txt", cGenre)) v.push_back({l.nLigne, l.asChamp});
    return v;
}

// "T" builds a time mask and "DT" a date mask with a storage format; any other kind falls through
// to a plain date mask. The "DT" format has 17 characters, so 31/12/2023 23:59 is stored as
// "20231231235900000": eight for the date, six for the time and three for the milliseconds. In it
// MM is the month and mm the minutes.
std::unique_ptr<CMasqueDateHeure> s_pclMasqueDate(const std::string& sGenre, const std::wstring& sMasque) {
    if (sGenre == "T") {
        return std::unique_ptr<CMasqueDateHeure>(CMasque::pclGetNewMasqueHeure(sMasque.c_str(), nullptr));
    }
    if (sGenre == "DT") {
        return std::unique_ptr<CMasqueDateHeure>(CMasque::pclGetNewMasqueDate(sMasque.c_str(), L"AAAAMMJJHHmmSSCCC"));
    }
    return std::unique_ptr<CMasqueDateHeure>(CMasque::pclGetNewMasqueDate(sMasque.c_str(), nullptr));
}

// Requires a non-null pszGet(), because a std::wstring cannot be built from a null pointer.
std::wstring s_sTexteDate(const CTString& s) { return s.pszGet(); }

// Language information with date and time settings of the test's choice.
class CInfoLangueDate final : public IInfoLangue {
public:
    // The count starts at 1 for the test's own reference. Reaching zero frees nothing, since the
    // tests keep the object on the stack; they compare m_n with 1 at the end to prove that each
    // mask gave its reference back.
    int AddRef() override { return ++m_n; }
    int nRelease() override { return --m_n; }
    int nGetVersion() override { return 7; }
    // The pointer leads into this object, so the object has to outlive the masks that were given
    // it.
    const STInfoLangueDate* pstGetInfoDate() override { return m_bDate ? &m_stDate : nullptr; }
    const STInfoLangueHeure* pstGetInfoHeure() override { return m_bHeure ? &m_stHeure : nullptr; }
    const STInfoLangueNombre* pstGetInfoNombre() override { return nullptr; }
    const STInfoLangueMonetaire* pstGetInfoMonetaire() override { return nullptr; }
    const STInfoLangueTailleDisque* pstGetInfoTailleDisque() override { return nullptr; }
    const STInfoLangueDuree* pstGetInfoDuree() override { return nullptr; }
    const wchar_t* pszGetPhraseDateRelative(int) override { return nullptr; }

    int m_n = 1;
    bool m_bDate = true, m_bHeure = true;
    // The dots differ from the "/" of the regional date mask, so a test can tell which source was
    // used. Names are separated by ";" and the week starts on Monday.
    STInfoLangueDate m_stDate{0, L"JJ.MM.AAAA", L"Mo;Di;Mi;Do;Fr;Sa;So",
                              L"Januar;Februar;März;April;Mai;Juni;Juli;August;September;Oktober;November;Dezember"};
    // The last two texts stand for AM and PM.
    STInfoLangueHeure m_stHeure{0, L"HH.MM", L"vorm", L"nachm"};
};

// Case mapping goes through the locale service.
class MasqueDateHeure : public CFixtureLocale {};

}  // namespace

// Fields of an 'F' record: 1 the kind of mask, 2 "S" for input formatting, 3 the mask, 4 the
// stored value, 5 the expected text.
TEST_F(MasqueDateHeure, TableDeFormatage) {
    const std::vector<STCasDate> v = s_LitCasDate('F');
    ASSERT_GT(v.size(), 15u);
    for (const STCasDate& c : v) {
        ASSERT_EQ(c.asChamp.size(), 6u) << "line " << c.nLigne;
        auto pcl = s_pclMasqueDate(c.asChamp[1], s_sChampDate(c.asChamp[3]));
        CTString s;
        const std::wstring sValeur = s_sChampDate(c.asChamp[4]);
        if (c.asChamp[2] == "S") pcl->FormateEnSaisie(sValeur.c_str(), &s);
        else pcl->Formate(sValeur.c_str(), &s, nullptr);
        EXPECT_EQ(s_sTexteDate(s), s_sChampDate(c.asChamp[5])) << "line " << c.nLigne;
    }
}

// Fields of a 'K' record: 1 the kind, 2 the year range or "-", 3 the mask, 4 the text before, 5
// and 6 the selection before, 7 the key, 8 the text after or "-" for a refused key, 9 and 10 the
// selection after.
TEST_F(MasqueDateHeure, SequencesDeTouches) {
    const std::vector<STCasDate> v = s_LitCasDate('K');
    ASSERT_GT(v.size(), 30u);
    for (const STCasDate& c : v) {
        ASSERT_EQ(c.asChamp.size(), 11u) << "line " << c.nLigne;
        auto pcl = s_pclMasqueDate(c.asChamp[1], s_sChampDate(c.asChamp[3]));
        if (c.asChamp[2] != "-") {
            // The range is cut at its first "-": "1950-2049" gives 1950 and 2049. A lone "-" means
            // no range and has to be excluded first, or both halves would be empty and read as 0.
            const size_t n = c.asChamp[2].find('-');
            pcl->SetAnneeMinMax(std::atoi(c.asChamp[2].substr(0, n).c_str()),
                                std::atoi(c.asChamp[2].substr(n + 1).c_str()));
        }
        const std::wstring sAvant = s_sChampDate(c.asChamp[4]);
        CTString sTexte(sAvant.c_str());
        unsigned nDebut = static_cast<unsigned>(std::atoi(c.asChamp[5].c_str()));
        unsigned nFin = static_cast<unsigned>(std::atoi(c.asChamp[6].c_str()));
        const std::string& sTouche = c.asChamp[7];
        bool bAccepte;
        // The two deletion keys are written as words and go through a separate operation, whose
        // first argument is true for backspace. For any other key only the first character of the
        // field is typed.
        if (sTouche == "DEL" || sTouche == "BS") {
            bAccepte = pcl->bGestionSaisieDEL(sTouche == "BS", &nDebut, &nFin, &sTexte);
        } else {
            int nCar = static_cast<int>(s_sLargeDate(sTouche)[0]);
            int bGere = 0;
            bAccepte = pcl->vbAccepteSaisie(&nCar, &nDebut, &nFin, &sTexte, &bGere, nullptr);
            // Checked before the refusal is examined: a refused key must be reported as handled
            // too.
            EXPECT_EQ(bGere, 1) << "line " << c.nLigne;
        }
        if (c.asChamp[8] == "-") {
            EXPECT_FALSE(bAccepte) << "line " << c.nLigne;
            // After a refusal the text and the selection are not compared, and fields 8 to 10 hold
            // no expected result.
            continue;
        }
        EXPECT_TRUE(bAccepte) << "line " << c.nLigne;
        EXPECT_EQ(s_sTexteDate(sTexte), s_sChampDate(c.asChamp[8])) << "line " << c.nLigne;
        EXPECT_EQ(nDebut, static_cast<unsigned>(std::atoi(c.asChamp[9].c_str()))) << "line " << c.nLigne;
        EXPECT_EQ(nFin, static_cast<unsigned>(std::atoi(c.asChamp[10].c_str()))) << "line " << c.nLigne;
    }
}

// Names and AM/PM texts from the language information; months with "jui"
// keep four letters when abbreviated (from the module's messages).
TEST_F(MasqueDateHeure, NomsDeLaLangueEtDesMessages) {
    // Declared before the masks, so it is destroyed after they have released it.
    CInfoLangueDate clLangue;
    {
        std::unique_ptr<CMasqueDateHeure> pcl(CMasque::pclGetNewMasqueDate(L"Jjjj J Mmmm AAAA", nullptr));
        pcl->vSetInfoLangueMasque(&clLangue, 4, 1252);
        CTString s;
        pcl->Formate(L"20240316", &s, nullptr);
        EXPECT_EQ(s_sTexteDate(s), L"Sa 16 März 2024");
        // Sunday is the seventh name of a list that starts on Monday, whereas JourEnLettre numbers
        // days from 0 with Saturday as 6. The two orders part exactly here, so Saturday alone
        // would not prove the conversion.
        pcl->Formate(L"20240317", &s, nullptr);
        EXPECT_EQ(s_sTexteDate(s), L"So 17 März 2024");
        std::unique_ptr<CMasqueDateHeure> pclH(CMasque::pclGetNewMasqueHeure(L"HH:MM AM", nullptr));
        pclH->vSetInfoLangueMasque(&clLangue, 4, 1252);
        // Hour 15 becomes 15 - 12 = 3, shown on two digits, with the second of the two half-day
        // texts.
        pclH->Formate(L"150000", &s, nullptr);
        EXPECT_EQ(s_sTexteDate(s), L"03:00 nachm");
        // A month name read back from the language's list.
        pcl->vSetMasquePourSaisieEtAff(L"", L"J MMMM AAAA");
        pcl->DeformateDateHeure(L"5 August 2023", &s, 0, nullptr);
        EXPECT_EQ(s_sTexteDate(s), L"20230805");
        // A day of three digits before a month name is read whole, and is
        // no day of August: nothing is stored.
        pcl->DeformateDateHeure(L"105 August 2023", &s, 0, nullptr);
        EXPECT_EQ(s_sTexteDate(s), L"");
    }
    // Both masks were destroyed with the block above, so only the test's own reference is left.
    EXPECT_EQ(clLangue.m_n, 1);
    // The messages: each name non-empty, "jui" months abbreviated to four.
    std::unique_ptr<CMasqueDateHeure> pcl(CMasque::pclGetNewMasqueDate(L"MMMM", nullptr));
    // This mask is given no language information, so its names come from the messages. The checks
    // depend on the shape of the names and not on a particular language.
    for (int m = 1; m <= 12; ++m) {
        CTString sNom, sAbrege;
        pcl->MoisEnLettre(m, 0, &sNom);
        pcl->MoisEnLettre(m, 1, &sAbrege);
        ASSERT_GT(sNom.nTaille(), 2) << m;
        const std::wstring w = s_sTexteDate(sNom);
        // Three letters would make "juin" and "juillet" both "jui"; four keep them apart as "juin"
        // and "juil".
        const bool bJui = w.size() >= 3 && (w[0] == L'j' || w[0] == L'J') && w[1] == L'u' && w[2] == L'i';
        EXPECT_EQ(s_sTexteDate(sAbrege), w.substr(0, bJui ? 4 : 3)) << m;
        EXPECT_EQ(pcl->_nGetNumMonthFromName(w.c_str(), 0), m);
    }
    for (int j = 0; j <= 6; ++j) {
        CTString sNom;
        pcl->JourEnLettre(j, 0x10, &sNom);
        EXPECT_GT(sNom.nTaille(), 2) << j;
    }
    // Months run from 1 to 12 and days from 0 to 6; the first number past each range must give an
    // empty text.
    CTString sVide;
    pcl->MoisEnLettre(13, 0, &sVide);
    EXPECT_EQ(sVide.nTaille(), 0);
    pcl->JourEnLettre(7, 0, &sVide);
    EXPECT_EQ(sVide.nTaille(), 0);
}

// "L": the first letter of the weekday alone or before a space; before a
// letter it is a literal.
TEST_F(MasqueDateHeure, ZoneL) {
    std::unique_ptr<CMasqueDateHeure> pcl(CMasque::pclGetNewMasqueDate(L"L", nullptr));
    CTString sNom, s;
    // The expected letter is taken from the mask's own day name, so the test holds whatever
    // language the messages are in.
    pcl->JourEnLettre(6, 1 | 4, &sNom);  // 16 March 2024 is a Saturday
    pcl->Formate(L"20240316", &s, nullptr);
    ASSERT_EQ(s.nTaille(), 1);
    EXPECT_EQ(s.cGetChar(0), sNom.cGetChar(0));
    pcl->vSetMasquePourSaisieEtAff(L"", L"LJJ");
    pcl->Formate(L"20240316", &s, nullptr);
    EXPECT_EQ(s_sTexteDate(s), L"L16");
}

TEST_F(MasqueDateHeure, LectureDuTexte) {
    const char* pszTZ = std::getenv("TZ");
    // Copied because a later setenv may invalidate the pointer getenv returned; after that pszTZ
    // only tells whether the variable existed.
    const std::string sTZ = pszTZ ? pszTZ : "";
    setenv("TZ", "UTC", 1);
    {
        // The clock takes microseconds. The cast makes the product 64-bit, as it would overflow an
        // int.
        CHorlogeTest clHorloge(int64_t(1797465600) * 1000000);  // 2026-12-17 00:00 UTC
        std::unique_ptr<CMasqueDateHeure> pcl(CMasque::pclGetNewMasqueDate(L"DD/MM", nullptr));
        CTString s;
        // The mask has no year, so the pinned clock supplies 2026.
        pcl->DeformateDateHeure(L"15/03", &s, 0, nullptr);
        EXPECT_EQ(s_sTexteDate(s), L"20260315");
        // A month-and-year mask stores the first of the month.
        pcl->vSetMasquePourSaisieEtAff(L"", L"MM/AAAA");
        pcl->DeformateDateHeure(L"07/2021", &s, 0, nullptr);
        EXPECT_EQ(s_sTexteDate(s), L"20210701");
        // Typed text in input mode; incomplete text stores nothing.
        pcl->vSetMasquePourSaisieEtAff(L"JJ/MM/AAAA", L"J MMMM AAAA");
        pcl->DeformateDateHeure(L"05/12/1995", &s, 1, nullptr);
        EXPECT_EQ(s_sTexteDate(s), L"19951205");
        pcl->DeformateDateHeure(L"05/__/1995", &s, 1, nullptr);
        EXPECT_EQ(s_sTexteDate(s), L"");
        // A word where a number is expected cannot be read.
        SYSTEMTIME st;
        EXPECT_FALSE(pcl->_bTexteVersDateHeure(L"ab/12/1995", L"JJ/MM/AAAA", &st, 0));
        // Two-digit years: the century, or the pivot at 51.
        ASSERT_TRUE(pcl->_bTexteVersDateHeure(L"01/02/50", L"JJ/MM/AA", &st, 0));
        EXPECT_EQ(st.wYear, 2050);
        ASSERT_TRUE(pcl->_bTexteVersDateHeure(L"01/02/51", L"JJ/MM/AA", &st, CMasqueDateHeure::LIT_PIVOT51));
        EXPECT_EQ(st.wYear, 1951);
        // Times: AM/PM, and unset seconds become 0.
        std::unique_ptr<CMasqueDateHeure> pclH(CMasque::pclGetNewMasqueHeure(L"HH:MM AM", nullptr));
        // 12 AM is hour 0, while 03 PM is 3 + 12 = 15.
        pclH->DeformateDateHeure(L"12:15 AM", &s, 0, nullptr);
        EXPECT_EQ(s_sTexteDate(s), L"001500");
        pclH->DeformateDateHeure(L"03:15 PM", &s, 0, nullptr);
        EXPECT_EQ(s_sTexteDate(s), L"151500");
        pclH->DeformateDateHeure(L"03:15 XM", &s, 0, nullptr);
        EXPECT_EQ(s_sTexteDate(s), L"");
    }
    // A variable that was absent is removed again rather than set to an empty text, which is a
    // different state.
    if (pszTZ) setenv("TZ", sTZ.c_str(), 1);
    else unsetenv("TZ");
}

TEST_F(MasqueDateHeure, ValidationDrapeau40) {
    std::unique_ptr<CMasqueDateHeure> pcl(CMasque::pclGetNewMasqueHeure(L"HH:MM:SS", nullptr));
    CTString s;
    // 24:00:00 is the accepted upper bound; hour 25 is refused, and the refusal also empties the
    // text left by the previous call.
    EXPECT_TRUE(pcl->bFormateEx(L"240000", &s, CMasqueDateHeure::FMT_VALIDE));
    EXPECT_EQ(s_sTexteDate(s), L"24:00:00");
    EXPECT_FALSE(pcl->bFormateEx(L"250000", &s, CMasqueDateHeure::FMT_VALIDE));
    EXPECT_EQ(s_sTexteDate(s), L"");
    std::unique_ptr<CMasqueDateHeure> pclD(CMasque::pclGetNewMasqueDate(L"JJ/MM/AAAA", nullptr));
    EXPECT_FALSE(pclD->bFormateEx(L"20230229", &s, CMasqueDateHeure::FMT_VALIDE));
    EXPECT_TRUE(pclD->bFormateEx(L"20240229", &s, CMasqueDateHeure::FMT_VALIDE));
    EXPECT_EQ(s_sTexteDate(s), L"29/02/2024");
}

// Text read back stores only values the mask would show again: format the
// stored value and the same text comes back; out-of-range fields store nothing.
TEST_F(MasqueDateHeure, AllerRetourTexteValeurTexte) {
    struct STCas {
        const char* pszGenre;  // D date, T time, DT date and time
        const wchar_t* pszMasque;
        int nFlags;  // 1: typed with the input mask
        const wchar_t* pszTexte;
        const wchar_t* pszStocke;  // "" : refused
    };
    // Refusals cover days beyond the month's length, including 29 February outside leap years, and
    // month 13, which is not swapped with the day. With AM/PM the hours 0 and 13 are refused,
    // although both exist on a 24-hour clock.
    const STCas tabCas[] = {
        {"D", L"JJ/MM/AAAA", 0, L"31/08/2023", L"20230831"},
        {"D", L"JJ/MM/AAAA", 0, L"99/08/2023", L""},
        {"D", L"JJ/MM/AAAA", 1, L"99/08/2023", L""},
        {"D", L"JJ/MM/AAAA", 0, L"31/04/2023", L""},
        {"D", L"JJ/MM/AAAA", 0, L"29/02/2023", L""},
        {"D", L"JJ/MM/AAAA", 0, L"29/02/2024", L"20240229"},
        {"D", L"JJ/MM/AAAA", 0, L"12/13/2024", L""},
        {"D", L"AAAAMMJJ", 0, L"20230899", L""},
        {"T", L"HH:MM", 0, L"23:59", L"235900"},
        {"T", L"HH:MM", 0, L"25:00", L""},
        {"T", L"HH:MM", 0, L"12:61", L""},
        {"T", L"HH:MM:SS", 1, L"10:20:75", L""},
        // A 12-hour hour reads 1 to 12 as typing allows it.
        {"T", L"HH:MM AM", 0, L"12:30 AM", L"003000"},
        {"T", L"HH:MM AM", 0, L"11:59 PM", L"235900"},
        {"T", L"HH:MM AM", 0, L"00:30 AM", L""},
        {"T", L"HH:MM AM", 0, L"00:30 PM", L""},
        {"T", L"HH:MM AM", 0, L"13:30 PM", L""},
        {"T", L"H:MM AM", 0, L"0:30 AM", L""},
        {"DT", L"JJ/MM/AAAA HH:mm", 0, L"31/12/2023 23:59", L"20231231235900000"},
        {"DT", L"JJ/MM/AAAA HH:mm", 0, L"31/11/2023 23:59", L""},
    };
    for (const STCas& c : tabCas) {
        std::unique_ptr<CMasqueDateHeure> pcl = s_pclMasqueDate(c.pszGenre, c.pszMasque);
        if (c.nFlags & 1) pcl->vSetMasquePourSaisieEtAff(c.pszMasque, c.pszMasque);
        // The old text shows that a refusal clears the output instead of leaving it untouched.
        CTString s(L"old");
        pcl->DeformateDateHeure(c.pszTexte, &s, c.nFlags, nullptr);
        EXPECT_EQ(s_sTexteDate(s), c.pszStocke) << c.pszMasque << L" " << c.pszTexte;
        if (*c.pszStocke == 0) continue;
        CTString sRelu;
        // The value has to be shown through the same side of the mask that read it, input or
        // display, or the comparison would mix two masks.
        if (c.nFlags & 1) pcl->FormateEnSaisie(s.pszGet(), &sRelu);
        else pcl->Formate(s.pszGet(), &sRelu, nullptr);
        EXPECT_EQ(s_sTexteDate(sRelu), c.pszTexte) << c.pszMasque;
    }
}

// Predefined names resolve from the regional settings, then from the
// language information once it is given.
TEST_F(MasqueDateHeure, MasquesPredefinis) {
    CInfoLangueDate clLangue;
    CTString s;
    {
        std::unique_ptr<CMasqueDateHeure> pcl(CMasque::pclGetNewMasqueDate(L"usesystemmask", nullptr));
        pcl->bvGetValeurMasqueEffectif(&s);
        EXPECT_EQ(s_sTexteDate(s), L"JJ/MM/AAAA");
        // The mask already resolved its predefined name once; giving it the language information
        // must resolve the name again, from "/" to ".".
        pcl->vSetInfoLangueMasque(&clLangue, 4, 1252);
        pcl->bvGetValeurMasqueEffectif(&s);
        EXPECT_EQ(s_sTexteDate(s), L"JJ.MM.AAAA");
        // No language information is given to this mask, so it shows the regional ":" and not the
        // "." of clLangue.
        std::unique_ptr<CMasqueDateHeure> pclT(CMasque::pclGetNewMasqueHeure(L"UseDatePickerTimeMask", nullptr));
        pclT->bvGetValeurMasqueEffectif(&s);
        EXPECT_EQ(s_sTexteDate(s), L"HH:MM:SS");
        std::unique_ptr<CMasqueDateHeure> pclDT(
            CMasque::pclGetNewMasqueDate(L"UseDatePickerDateTimeMask", L"AAAAMMJJHHmmSS"));
        pclDT->bvGetValeurMasqueEffectif(&s);
        EXPECT_EQ(s_sTexteDate(s), L"JJ/MM/AAAA HH:mm:SS");
        pclDT->Formate(L"20240315143005", &s, nullptr);
        EXPECT_EQ(s_sTexteDate(s), L"15/03/2024 14:30:05");
        // Ten characters for the date, one space and eight for the time.
        EXPECT_EQ(pclDT->nNbMaxCharEnSaisie(), 19);
        EXPECT_EQ(pclDT->pclCastToMasqueDate(), pclDT.get());
        EXPECT_FALSE(pclDT->bEstVide());
    }
    EXPECT_EQ(clLangue.m_n, 1);
}

TEST_F(MasqueDateHeure, SelectionSurClic) {
    std::unique_ptr<CMasqueDateHeure> pcl(CMasque::pclGetNewMasqueDate(L"JJ/MM/AAAA", nullptr));
    unsigned d = 0, f = 0;
    // Positions count from 0 and the end is exclusive: 7 lies in the year, which spans 6 to 10.
    // Position 2, at the first "/", selects the month that follows, and 12, past the ten
    // characters, selects the whole text.
    pcl->GetSelZoneSurClic(L"05/12/1995", 7, &d, &f);
    EXPECT_EQ(d, 6u);
    EXPECT_EQ(f, 10u);
    pcl->GetSelZoneSurClic(L"05/12/1995", 2, &d, &f);
    EXPECT_EQ(d, 3u);
    EXPECT_EQ(f, 5u);
    pcl->GetSelZoneSurClic(L"05/12/1995", 12, &d, &f);
    EXPECT_EQ(d, 0u);
    EXPECT_EQ(f, 10u);
}
