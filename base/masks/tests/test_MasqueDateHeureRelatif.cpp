// Relative date masks: the phrase chosen for a value against a pinned "now",
// the counts written into it, phrases from the language information
// (escaped letters, a stray "%s"), the module's own phrases shown without a
// letter read as a zone, and the year and month scales against python3.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/abi/IInfoLangue.h"
#include "base/masks/MasqueDateHeureRelatif.h"
#include "base/strings/Tstring.h"
#include "base/testing/HorlogeTest.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"

namespace {

// Language information that gives relative-date phrases.
class CInfoLanguePhrases final : public IInfoLangue {
public:
    int AddRef() override { return ++m_n; }
    int nRelease() override { return --m_n; }
    int nGetVersion() override { return m_nVersion; }
    const STInfoLangueDate* pstGetInfoDate() override { return nullptr; }
    const STInfoLangueHeure* pstGetInfoHeure() override { return nullptr; }
    const STInfoLangueNombre* pstGetInfoNombre() override { return nullptr; }
    const STInfoLangueMonetaire* pstGetInfoMonetaire() override { return nullptr; }
    const STInfoLangueTailleDisque* pstGetInfoTailleDisque() override { return nullptr; }
    const STInfoLangueDuree* pstGetInfoDuree() override { return nullptr; }
    const wchar_t* pszGetPhraseDateRelative(int n) override {
        return n >= 0 && n < NB_PHRASE_DATE_RELATIVE && !m_asPhrase[n].empty() ? m_asPhrase[n].c_str() : nullptr;
    }

    int m_n = 1;
    int m_nVersion = 7;
    std::wstring m_asPhrase[NB_PHRASE_DATE_RELATIVE];
};

// Now is pinned at 2026-12-17 00:01:00 UTC (a Thursday), in TZ=UTC.
class MasqueDateHeureRelatif : public CFixtureLocale {
protected:
    void SetUp() override {
        CFixtureLocale::SetUp();
        const char* psz = std::getenv("TZ");
        m_bTZ = psz != nullptr;
        if (m_bTZ) m_sTZ = psz;
        setenv("TZ", "UTC", 1);
        m_pclHorloge = std::make_unique<CHorlogeTest>((int64_t(1797465600) + 60) * 1000000);
    }
    void TearDown() override {
        m_pclHorloge.reset();
        if (m_bTZ) setenv("TZ", m_sTZ.c_str(), 1);
        else unsetenv("TZ");
        CFixtureLocale::TearDown();
    }

    std::unique_ptr<CHorlogeTest> m_pclHorloge;
    bool m_bTZ = false;
    std::string m_sTZ;
};

std::wstring s_sTexteRelatif(const CTString& s) { return s.pszGet(); }

}  // namespace

// The phrase index and the counts it shows; each phrase of the language
// shows its index and every count ("7:RAA ..." has no letter to escape).
TEST_F(MasqueDateHeureRelatif, ChoixDeLaPhrase) {
    CInfoLanguePhrases clLangue;
    for (int i = 0; i < NB_PHRASE_DATE_RELATIVE; ++i) clLangue.m_asPhrase[i] = std::to_wstring(i) + L":";
    struct STCas {
        const wchar_t* pszFormat;
        const wchar_t* pszValeur;
        int nPhrase;
    };
    const STCas tab[] = {
        // Yesterday at 23:59 two minutes ago: the day phrase, not the minutes.
        {L"AAAAMMJJHHmmSS", L"20261216235900", 7},
        {L"AAAAMMJJHHmmSS", L"20261217000100", 11},
        {L"AAAAMMJJHHmmSSCCC", L"20261217000100500", 11},
        {L"AAAAMMJJHHmmSS", L"20261217000000", 9},
        {L"AAAAMMJJHHmmSS", L"20261217000050", 10},
        {L"AAAAMMJJHHmmSS", L"20261217000130", 12},
        {L"AAAAMMJJHHmmSS", L"20261217003000", 13},
        {L"AAAAMMJJHHmmSS", L"20261217220000", 14},
        {L"AAAAMMJJHHmmSS", L"20261218235900", 15},
        {L"AAAAMMJJ", L"20261217", 23},
        {L"AAAAMMJJ", L"20261216", 7},
        {L"AAAAMMJJ", L"20261214", 6},   // Monday of this week
        {L"AAAAMMJJ", L"20261213", 5},   // Sunday: last week
        {L"AAAAMMJJ", L"20261201", 4},
        {L"AAAAMMJJ", L"20261107", 3},
        {L"AAAAMMJJ", L"20260301", 2},
        {L"AAAAMMJJ", L"20250101", 1},
        {L"AAAAMMJJ", L"20240310", 0},
        {L"AAAAMMJJ", L"20261219", 16},
        {L"AAAAMMJJ", L"20261221", 17},
        {L"AAAAMMJJ", L"20261231", 18},
        {L"AAAAMMJJ", L"20270115", 19},
        {L"AAAAMMJJ", L"20270615", 21},  // six months apart but another year
        {L"AAAAMMJJ", L"20270101", 19},  // next month
        {L"AAAAMMJJ", L"20300101", 22},
    };
    for (const STCas& c : tab) {
        std::unique_ptr<CMasqueDateHeureRelatif> pcl(CMasque::pclGetNewMasqueDateHeureRelatif(L"", c.pszFormat));
        pcl->vSetInfoLangueMasque(&clLangue, 4, 1252);
        CTString s;
        pcl->Formate(c.pszValeur, &s, nullptr);
        EXPECT_EQ(pcl->nGetDernierePhrase(), c.nPhrase) << c.pszValeur;
        EXPECT_EQ(s_sTexteRelatif(s), std::to_wstring(c.nPhrase) + L":") << c.pszValeur;
    }
    EXPECT_EQ(clLangue.m_n, 1);
}

TEST_F(MasqueDateHeureRelatif, ComptesEtPluriels) {
    CInfoLanguePhrases clLangue;
    clLangue.m_asPhrase[3] = L"RMM \\m RWW \\w RJJ \\d";   // 40 days ago
    clLangue.m_asPhrase[0] = L"RAA \\y RMM \\m";            // 2024-03-10
    clLangue.m_asPhrase[6] = L"RWW-RJJ";                    // weeks and days from the day difference
    clLangue.m_asPhrase[8] = L"RHH \\h Rmm";                // hours and minutes
    clLangue.m_asPhrase[9] = L"Rmm minute(s) RSS";          // minutes and seconds
    clLangue.m_asPhrase[10] = clLangue.m_asPhrase[9];
    clLangue.m_asPhrase[13] = clLangue.m_asPhrase[9];
    clLangue.m_asPhrase[14] = L"\\i\\n RHH heure(s)";
    clLangue.m_asPhrase[16] = L"RJJ jour(s) RHH";
    struct STCas {
        const wchar_t* pszFormat;
        const wchar_t* pszValeur;
        const wchar_t* pszAttendu;
    };
    const STCas tab[] = {
        {L"AAAAMMJJ", L"20261107", L"1 m 1 w 3 d"},
        {L"AAAAMMJJ", L"20240310", L"2 y 9 m"},
        {L"AAAAMMJJ", L"20261214", L"0-3"},
        {L"AAAAMMJJHHmmSS", L"20261217000030", L"0 minute 30"},
        {L"AAAAMMJJHHmmSS", L"20261217000000", L"1 minute 0"},
        {L"AAAAMMJJHHmmSSCCC", L"20261217000430000", L"3 minutes 30"},
        {L"AAAAMMJJHHmmSS", L"20261217010100", L"in 1 heure"},
        {L"AAAAMMJJHHmmSS", L"20261217030200", L"in 3 heures"},
        {L"AAAAMMJJHHmmSS", L"20261220050100", L"3 jours 5"},
    };
    for (const STCas& c : tab) {
        std::unique_ptr<CMasqueDateHeureRelatif> pcl(CMasque::pclGetNewMasqueDateHeureRelatif(L"", c.pszFormat));
        pcl->vSetInfoLangueMasque(&clLangue, 4, 1252);
        CTString s;
        pcl->Formate(c.pszValeur, &s, nullptr);
        EXPECT_EQ(s_sTexteRelatif(s), c.pszAttendu) << c.pszValeur;
    }
    // Three hours ago but yesterday: the day phrase.
    std::unique_ptr<CMasqueDateHeureRelatif> pcl(CMasque::pclGetNewMasqueDateHeureRelatif(L"", L"AAAAMMJJHHmmSS"));
    clLangue.m_asPhrase[8] = L"RHH \\h Rmm";
    pcl->vSetInfoLangueMasque(&clLangue, 4, 1252);
    CTString s;
    pcl->Formate(L"20261216220000", &s, nullptr);
    EXPECT_EQ(pcl->nGetDernierePhrase(), 7);
}

// A phrase is read as a date mask: escaped letters show as themselves, the
// unescaped AM of SAMEDI is the AM/PM zone and its D the day. A phrase from
// outside is never a printf format.
TEST_F(MasqueDateHeureRelatif, PhrasesVenuesDeLaLangue) {
    CInfoLanguePhrases clLangue;
    clLangue.m_asPhrase[7] = L"\\S\\A\\M\\E\\D\\I JJ/MM";
    clLangue.m_asPhrase[11] = L"%s%n%d %1$s %lld";
    clLangue.m_asPhrase[9] = L"SAMEDI";
    std::unique_ptr<CMasqueDateHeureRelatif> pcl(CMasque::pclGetNewMasqueDateHeureRelatif(L"", L"AAAAMMJJHHmmSS"));
    pcl->vSetInfoLangueMasque(&clLangue, 4, 1252);
    CTString s;
    pcl->Formate(L"20261216120000", &s, nullptr);
    EXPECT_EQ(s_sTexteRelatif(s), L"SAMEDI 16/12");
    pcl->Formate(L"20261217000100", &s, nullptr);
    EXPECT_EQ(s_sTexteRelatif(s), L"%s%n%d %1$s %lld");
    pcl->Formate(L"20261217000000", &s, nullptr);
    EXPECT_EQ(s_sTexteRelatif(s), L"SAME17I");
    // Version 6 and below give no phrases: the module's own stay.
    std::unique_ptr<CMasqueDateHeureRelatif> pclV6(CMasque::pclGetNewMasqueDateHeureRelatif(L"", nullptr));
    const std::wstring sAvant = pclV6->pszGetPhrase(7);
    clLangue.m_nVersion = 6;
    pclV6->vSetInfoLangueMasque(&clLangue, 4, 1252);
    EXPECT_EQ(sAvant, pclV6->pszGetPhrase(7));
    // Values that cannot be read are shown as they are.
    for (const wchar_t* psz : {L"", L"abc", L"2026"}) {
        pcl->Formate(psz, &s, nullptr);
        EXPECT_EQ(s_sTexteRelatif(s), psz);
    }
    EXPECT_EQ(pcl->eGetTypeMaskTexte(), 74);
    EXPECT_FALSE(pcl->bEstVide());
    pcl->ReFormateLaSaisie(L"x", &s);
    EXPECT_EQ(s_sTexteRelatif(s), L"x");
}

// The module's 24 phrases: with the codes filled and the plural marks
// settled, shown through a date-time mask they give back their letters (no
// letter left unescaped); "_1sUpper" capitalises the first letter shown.
TEST_F(MasqueDateHeureRelatif, PhrasesDuModule) {
    std::unique_ptr<CMasqueDateHeureRelatif> pcl(CMasque::pclGetNewMasqueDateHeureRelatif(L"", nullptr));
    std::unique_ptr<CMasqueDateHeureRelatif> pclMaj(
        CMasque::pclGetNewMasqueDateHeureRelatif(L"UseDateRelativeDurationMask_1sUpper", nullptr));
    std::unique_ptr<CMasqueDateHeure> pclDate(CMasque::pclGetNewMasqueDate(L"", L"AAAAMMJJHHmmSSCCC"));
    for (int i = 0; i < CMasqueDateHeureRelatif::NB_PHRASE; ++i) {
        std::wstring sPhrase = pcl->pszGetPhrase(i);
        ASSERT_FALSE(sPhrase.empty()) << i;
        for (const wchar_t* pszCode : {L"RAA", L"RMM", L"RWW", L"RJJ", L"RHH", L"Rmm", L"RSS", L"(s)"}) {
            for (size_t n; (n = sPhrase.find(pszCode)) != std::wstring::npos;) sPhrase.replace(n, 3, L"1");
        }
        std::wstring sAttendu;
        for (size_t n = 0; n < sPhrase.size(); ++n) {
            if (sPhrase[n] == L'\\' && n + 1 < sPhrase.size()) ++n;
            sAttendu += sPhrase[n];
        }
        pclDate->vSetMasquePourSaisieEtAff(L"", sPhrase.c_str());
        CTString s;
        pclDate->Formate(L"20240316143005123", &s, nullptr);
        EXPECT_EQ(s_sTexteRelatif(s), sAttendu) << i;
        const std::wstring sMaj = pclMaj->pszGetPhrase(i);
        const size_t n = sMaj[0] == L'\\' ? 1 : 0;
        EXPECT_EQ(sMaj.substr(n + 1), std::wstring(pcl->pszGetPhrase(i)).substr(n + 1)) << i;
    }
    // Yesterday and today through the mask.
    CTString s, sHier;
    pclDate->vSetMasquePourSaisieEtAff(L"", pcl->pszGetPhrase(7));
    pclDate->Formate(L"20240316143005123", &sHier, nullptr);
    pcl->Formate(L"20261216", &s, nullptr);
    EXPECT_EQ(s_sTexteRelatif(s), s_sTexteRelatif(sHier));
    EXPECT_EQ(pcl->nGetDernierePhrase(), 7);
}

// The year and month scales against whole calendar months counted by
// python3's datetime (a month added to the 31st ends on the month's last
// day).
TEST_F(MasqueDateHeureRelatif, EchellesCommePython) {
    std::vector<std::pair<CDateTimeBase, CDateTimeBase>> v;
    std::string sEntree;
    uint32_t x = 12345;
    auto nAlea = [&](uint32_t n) {
        x = x * 1103515245u + 12345u;
        return (x >> 8) % n;
    };
    for (int i = 0; i < 400; ++i) {
        CDateTimeBase a, b;
        const int ya = 1990 + static_cast<int>(nAlea(40)), ma = 1 + static_cast<int>(nAlea(12));
        const int yb = i % 3 == 0 ? ya : 1990 + static_cast<int>(nAlea(40));
        const int mb = 1 + static_cast<int>(nAlea(12));
        const int ja = 1 + static_cast<int>(nAlea(static_cast<uint32_t>(CDateTimeBase::s_nGetNbJourMois(ma, ya))));
        const int jb = 1 + static_cast<int>(nAlea(static_cast<uint32_t>(CDateTimeBase::s_nGetNbJourMois(mb, yb))));
        a.Set(ya, ma, ja, 0, 0, 0, 0);
        b.Set(yb, mb, jb, 0, 0, 0, 0);
        v.emplace_back(a, b);
        sEntree += std::to_string(ya) + " " + std::to_string(ma) + " " + std::to_string(ja) + " " +
                   std::to_string(yb) + " " + std::to_string(mb) + " " + std::to_string(jb) + "\n";
    }
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree("import sys, datetime, calendar\n"
                                  "def plus(d, n):\n"
                                  "    t = d.year * 12 + d.month - 1 + n\n"
                                  "    y, m = divmod(t, 12)\n"
                                  "    return datetime.date(y, m + 1, min(d.day, calendar.monthrange(y, m + 1)[1]))\n"
                                  "for l in sys.stdin.read().splitlines():\n"
                                  "    f = [int(c) for c in l.split()]\n"
                                  "    a, b = sorted([datetime.date(*f[:3]), datetime.date(*f[3:])])\n"
                                  "    m = (b.year - a.year) * 12 + b.month - a.month\n"
                                  "    if plus(a, m) > b: m -= 1\n"
                                  "    j = (b - plus(a, m)).days\n"
                                  "    y = m // 12\n"
                                  "    w, r = (j // 7, j % 7) if y == 0 else (0, 0)\n"
                                  "    print(m, j // 7, j % 7, y, m % 12, w, r)\n",
                                  sEntree, sSortie));
    std::vector<std::string> mots;
    for (size_t n = 0, f; n < sSortie.size(); n = f + 1) {
        f = sSortie.find_first_of(" \n", n);
        if (f == std::string::npos) f = sSortie.size();
        if (f > n) mots.push_back(sSortie.substr(n, f - n));
    }
    ASSERT_EQ(mots.size(), 7 * v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const auto m = CMasqueDateHeureRelatif::s_EchelleMois(v[i].first, v[i].second);
        const auto y = CMasqueDateHeureRelatif::s_EchelleAnnee(v[i].second, v[i].first);
        EXPECT_EQ(std::to_string(m.nMois), mots[7 * i]) << i;
        EXPECT_EQ(std::to_string(m.nSemaines), mots[7 * i + 1]) << i;
        EXPECT_EQ(std::to_string(m.nJours), mots[7 * i + 2]) << i;
        EXPECT_EQ(std::to_string(y.nAnnees), mots[7 * i + 3]) << i;
        EXPECT_EQ(std::to_string(y.nMois), mots[7 * i + 4]) << i;
        EXPECT_EQ(std::to_string(y.nSemaines), mots[7 * i + 5]) << i;
        EXPECT_EQ(std::to_string(y.nJours), mots[7 * i + 6]) << i;
    }
}
