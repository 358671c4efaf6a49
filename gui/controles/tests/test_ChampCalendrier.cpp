// The calendar control: the 42-day grid against python3's calendar module,
// day states and options, selection (order, deselection, periods, TAB
// values), navigation buttons at the bounds, the month-change guard, bounds
// and values as language values, weekday letters by language, the record by
// version and the persisted value of each selection mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/testing/ErreurEssai.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/ChampCalendrier.h"
#include "gui/controles/JourCalendrier.h"
#include "gui/controles/JourFerie.h"
#include "gui/controles/tests/CalendrierEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/style/StyleCalendrier.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostInfoLangue.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_champcalendrier {

using ST = CChampCalendrier::stINFOJOUR;

struct Lache {
    void operator()(CChampCalendrier* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PCal = std::unique_ptr<CChampCalendrier, Lache>;

PCal pNouveau() {
    auto* p = new CChampCalendrier();
    EXPECT_GE(p->hResInit(), 0);
    return PCal(p);
}

CAny Texte(const std::wstring& s) {
    CAny a;
    SetCAnyTexte(&a, s.c_str());
    return a;
}
CAny Entier(int n) {
    CAny a;
    SetCAnyEntier(&a, n);
    return a;
}
std::wstring sTexte(const CAny& a) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(a, &clTravail, &nOk);
    return psz ? psz : L"";
}
std::wstring sW(const std::string& s) { return std::wstring(s.begin(), s.end()); }
std::string sA(const wchar_t* psz) {
    std::string s;
    for (const wchar_t* p = psz; p && *p; ++p) s += static_cast<char>(*p);
    return s;
}
CDateCalendrier D(const wchar_t* psz) { return CDateCalendrier(psz); }

using kvtest::nErreur;

// ---------------------------------------------------------------------------
// The grid

// Every month of 2000..2030 with every first day of week: the 42 dates, the
// day numbers, the other-month and week-end flags and the row parity
// against python3's calendar.Calendar (a month starting on the first day of
// week starts the grid a week earlier). Python numbers weekdays from Monday.
TEST(ChampCalendrier, GrilleContrePython) {
    std::vector<std::string> mots;
    ASSERT_TRUE(essai_calendrier::bPython("import calendar, datetime\n"
                           "for fd in range(7):\n"
                           "  c = calendar.Calendar((fd + 6) % 7)\n"
                           "  for y in range(2000, 2031):\n"
                           "    for m in range(1, 13):\n"
                           "      d = next(c.itermonthdates(y, m))\n"
                           "      if d == datetime.date(y, m, 1): d -= datetime.timedelta(7)\n"
                           "      for i in range(42):\n"
                           "        e = d + datetime.timedelta(i)\n"
                           "        print(e.strftime('%Y%m%d'), e.weekday())\n",
                           mots));
    ASSERT_EQ(mots.size(), 7u * 31u * 12u * 42u * 2u);
    PCal pcl = pNouveau();
    pcl->SetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_DATE, true);
    size_t k = 0;
    ST tab[CChampCalendrier::NB_CELLULE];
    for (int fd = 0; fd < 7; ++fd) {
        pcl->SetNum1erJourAffiche(fd);
        for (int y = 2000; y <= 2030; ++y) {
            for (int m = 1; m <= 12; ++m) {
                wchar_t sz[16];
                std::swprintf(sz, 16, L"%04d%02d15", y, m);
                pcl->SetMoisCourant(sz);
                ASSERT_EQ(pcl->nGetEtatJourMoisComplet(tab), 6);
                for (int j = 0; j < 42; ++j, k += 2) {
                    const ST& st = tab[j];
                    const std::string& sDate = mots[k];
                    const int nJourPy = std::stoi(mots[k + 1]);
                    ASSERT_EQ(sA(st.clDate.pszGet()), sDate) << fd << " " << y << "-" << m << " cell " << j;
                    EXPECT_EQ(st.nJour, std::stoi(sDate.substr(6)));
                    const bool bAutreMois = std::stoi(sDate.substr(4, 2)) != m;
                    EXPECT_EQ((st.dwEtat & CChampCalendrier::ETAT_AUTRE_MOIS) != 0, bAutreMois);
                    EXPECT_EQ((st.dwEtat & CChampCalendrier::ETAT_DIMANCHE) != 0, nJourPy == 6);
                    EXPECT_EQ((st.dwEtat & CChampCalendrier::ETAT_SAMEDI) != 0, nJourPy == 5);
                    EXPECT_EQ(st.dwEtat & 3u, (j / 7) % 2 == 0 ? 1u : 2u);
                    EXPECT_EQ((st.dwEtat & CChampCalendrier::ETAT_AUJOURDHUI) != 0,
                              st.clDate == pcl->clGetAujourdHui());
                }
            }
        }
    }
}

// Far years too: the day numbers hold before 1800 and up to 9999 (1700 is
// a common year, 1600 a leap year).
TEST(ChampCalendrier, GrilleAnneesLointainesContrePython) {
    const int mois[][2] = {{1583, 10}, {1600, 2}, {1700, 2}, {1799, 12}, {1900, 2}, {9999, 11}};
    std::string sProgramme = "import calendar, datetime\nc = calendar.Calendar(0)\n";
    for (const auto& m : mois) {
        sProgramme += "d = next(c.itermonthdates(" + std::to_string(m[0]) + ", " + std::to_string(m[1]) + "))\n";
        sProgramme += "if d.day == 1: d -= datetime.timedelta(7)\n";
        sProgramme += "print(' '.join((d + datetime.timedelta(i)).strftime('%Y%m%d') for i in range(42)))\n";
    }
    std::vector<std::string> mots;
    ASSERT_TRUE(essai_calendrier::bPython(sProgramme, mots));
    ASSERT_EQ(mots.size(), std::size(mois) * 42u);
    PCal pcl = pNouveau();
    pcl->SetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_DATE, true);
    ST tab[42];
    size_t k = 0;
    for (const auto& m : mois) {
        wchar_t sz[16];
        std::swprintf(sz, 16, L"%04d%02d01", m[0], m[1]);
        pcl->SetMoisCourant(sz);
        pcl->nGetEtatJourMoisComplet(tab);
        for (int j = 0; j < 42; ++j, ++k) EXPECT_EQ(sA(tab[j].clDate.pszGet()), mots[k]) << m[0] << "-" << m[1] << " " << j;
    }
}

// February 2015 (a common year) starts on a Sunday: with Sunday as first day
// it shows 7 days of January, its 28 days and 7 of March. The week-end
// columns follow the first day.
TEST(ChampCalendrier, FevrierCommunEtColonnesWeekEnd) {
    PCal pcl = pNouveau();
    pcl->SetNum1erJourAffiche(0);
    pcl->SetMoisCourant(L"20150201");
    CDateCalendrier cl(L"");
    int nJour = 0;
    pcl->Get1erJourAffiche(&cl, &nJour);
    EXPECT_EQ(nJour, -6);
    EXPECT_STREQ(cl.pszGet(), L"20150125");
    ST tab[42];
    pcl->nGetEtatJourMoisComplet(tab);
    for (int j = 0; j < 42; ++j) {
        const bool bFevrier = j >= 7 && j < 35;
        EXPECT_EQ((tab[j].dwEtat & CChampCalendrier::ETAT_AUTRE_MOIS) == 0, bFevrier) << j;
    }
    EXPECT_EQ(tab[7].nJour, 1);
    EXPECT_EQ(tab[34].nJour, 28);
    EXPECT_EQ(tab[35].nJour, 1);
    EXPECT_EQ(pcl->nGetNumColFromJourSemaine(0), 0);
    EXPECT_EQ(pcl->nGetNumColFromJourSemaine(6), 6);
    pcl->SetNum1erJourAffiche(1);
    EXPECT_EQ(pcl->nGetNumColFromJourSemaine(0), 6);
    EXPECT_EQ(pcl->nGetNumColFromJourSemaine(6), 5);
    pcl->SetNum1erJourAffiche(9);  // clamped
    EXPECT_EQ(pcl->nGetNum1erJourAffiche(), 6);
}

// Other-month cells: blank with 0x20 (no number, no date), numbered but
// without date when neither 0x8 nor 0x20 is set, dated with 0x8.
TEST(ChampCalendrier, OptionsCellulesAutreMois) {
    PCal pcl = pNouveau();
    pcl->SetMoisCourant(L"20240301");  // a Friday: cells 0..3 are February
    const struct {
        uint32_t dwOptions;
        int nJour;
        const wchar_t* pszDate;
    } cas[] = {
        {0, 26, L""},
        {CChampCalendrier::OPT_AUTRE_MOIS_DATE, 26, L"20240226"},
        {CChampCalendrier::OPT_AUTRE_MOIS_VIDE, -1, L""},
        {CChampCalendrier::OPT_AUTRE_MOIS_VIDE | CChampCalendrier::OPT_AUTRE_MOIS_DATE, -1, L""},
    };
    for (const auto& c : cas) {
        pcl->SetOptionsCalendrier(0xFF, false);
        pcl->SetOptionsCalendrier(c.dwOptions, true);
        ST tab[42];
        pcl->nGetEtatJourMoisComplet(tab);
        EXPECT_EQ(tab[0].nJour, c.nJour) << c.dwOptions;
        EXPECT_STREQ(tab[0].clDate.pszGet(), c.pszDate) << c.dwOptions;
        EXPECT_NE(tab[0].dwEtat & CChampCalendrier::ETAT_AUTRE_MOIS, 0u);
        EXPECT_EQ(tab[4].nJour, 1);
        EXPECT_STREQ(tab[4].clDate.pszGet(), L"20240301");
    }
}

// Out-of-range cells lose their date but keep today's bit; a selected date
// of the next month still marks its cell, also when the cell is blank.
TEST(ChampCalendrier, HorsBornesAujourdhuiEtSelectionVoisine) {
    PCal pcl = pNouveau();
    const CDateCalendrier clAujourdhui = pcl->clGetAujourdHui();
    ASSERT_TRUE(clAujourdhui.bEstValide());
    // A bound that excludes today within today's month (tomorrow as the
    // minimum, or yesterday as the maximum at a month's end).
    CDateCalendrier clDemain(clAujourdhui), clHier(clAujourdhui);
    clDemain.DecaleJour(1);
    clHier.DecaleJour(-1);
    if (clDemain.nGetMois() == clAujourdhui.nGetMois())
        pcl->xSet_PropBorneMin(Texte(clDemain.pszGet()), nullptr);
    else
        pcl->xSet_PropBorneMax(Texte(clHier.pszGet()), nullptr);
    pcl->SetMoisCourant(clAujourdhui.pszGet());
    ASSERT_EQ(pcl->vclGetMoisCourant().nGetMois(), clAujourdhui.nGetMois());
    {
        ST tab[42];
        pcl->nGetEtatJourMoisComplet(tab);
        int nAujourdhui = 0;
        for (const ST& st : tab) {
            if (!(st.dwEtat & CChampCalendrier::ETAT_AUJOURDHUI)) continue;
            ++nAujourdhui;
            EXPECT_NE(st.dwEtat & CChampCalendrier::ETAT_HORS_BORNE, 0u);
            EXPECT_TRUE(st.clDate.bEstVide());
        }
        EXPECT_EQ(nAujourdhui, 1);
    }
    PCal pcl2 = pNouveau();
    pcl2->SetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_VIDE, true);
    pcl2->xSet_PropValeur(Texte(L"20240402"), nullptr);
    pcl2->SetMoisCourant(L"20240301");
    ST tab[42];
    pcl2->nGetEtatJourMoisComplet(tab);
    // March 2024 starts in column 4 (Monday first): April 2 is cell 36.
    EXPECT_NE(tab[36].dwEtat & CChampCalendrier::ETAT_SELECTIONNE, 0u);
    EXPECT_EQ(tab[36].nJour, -1);
    int nSelection = 0;
    for (const ST& st : tab) nSelection += (st.dwEtat & CChampCalendrier::ETAT_SELECTIONNE) ? 1 : 0;
    EXPECT_EQ(nSelection, 1);
    // The state of the single day agrees.
    const ST st = pcl2->stGetEtatJour(D(L"20240402"));
    EXPECT_NE(st.dwEtat & CChampCalendrier::ETAT_SELECTIONNE, 0u);
    EXPECT_NE(st.dwEtat & CChampCalendrier::ETAT_AUTRE_MOIS, 0u);
    EXPECT_NE(pcl2->stGetEtatJour(D(L"20240309")).dwEtat & CChampCalendrier::ETAT_SAMEDI, 0u);
}

// The application's holidays mark the cells that carry a date.
TEST(ChampCalendrier, JoursFeriesDansLaGrille) {
    ASSERT_TRUE(OBJ_bCreeExe());
    CTableauJourFeries* pclFeries = gpclExe->pclGetTableauJourFeries();
    if (!pclFeries) {
        OBJ_LibereExe();
        GTEST_SKIP() << "no holiday table in this program";
    }
    pclFeries->AjouteJourFerie(L"0101");
    pclFeries->AjouteJourFerie(L"@1");
    {
        PCal pcl = pNouveau();
        pcl->SetMoisCourant(L"20240301");  // Easter 2024 is March 31
        ST tab[42];
        pcl->SetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_DATE, false);
        pcl->nGetEtatJourMoisComplet(tab);
        int nFeries = 0;
        for (const ST& st : tab) nFeries += (st.dwEtat & CChampCalendrier::ETAT_FERIE) ? 1 : 0;
        EXPECT_EQ(nFeries, 1);
        EXPECT_NE(tab[4 + 30].dwEtat & CChampCalendrier::ETAT_FERIE, 0u);
        EXPECT_NE(pcl->stGetEtatJour(D(L"20250101")).dwEtat & CChampCalendrier::ETAT_FERIE, 0u);
    }
    OBJ_LibereExe();
}

// ---------------------------------------------------------------------------
// Selection

// Several days: ascending order whatever the order of clicks; deselecting
// the selected date promotes the first additional date.
TEST(ChampCalendrier, SelectionMultipleOrdreEtDeselection) {
    PCal pcl = pNouveau();
    pcl->xSet_PropValeur(Texte(L""), nullptr);  // today is selected at creation
    pcl->xSet_PropMultiSelection(Entier(1), nullptr);
    pcl->JourSelectPlus(L"20240315");
    pcl->JourSelectPlus(L"20240301");
    pcl->JourSelectPlus(L"20240310");
    pcl->JourSelectPlus(L"20240301");  // already selected: nothing
    pcl->JourSelectPlus(L"20241301");  // no date: nothing
    pcl->JourSelectPlus(L"202403209");  // 9 characters: not cut to a date
    pcl->JourSelectPlus(nullptr);
    EXPECT_EQ(pcl->nGetSelectionOccurrence(), 3);
    const wchar_t* attendus[] = {L"20240301", L"20240310", L"20240315"};
    for (int n = 0; n < 3; ++n) {
        CDateCalendrier cl(L"");
        ASSERT_TRUE(pcl->bGetSelectionParOrdreDePosition(n, &cl));
        EXPECT_STREQ(cl.pszGet(), attendus[n]);
    }
    CDateCalendrier cl(L"");
    EXPECT_FALSE(pcl->bGetSelectionParOrdreDePosition(3, &cl));
    EXPECT_FALSE(pcl->bGetSelectionParOrdreDePosition(-1, &cl));
    EXPECT_STREQ(pcl->pszGetSelection(0), L"20240315");
    EXPECT_STREQ(pcl->pszGetSelection(2), L"20240310");
    EXPECT_STREQ(pcl->pszGetSelection(3), L"");
    pcl->JourSelectMoins(L"20240315");
    EXPECT_STREQ(pcl->pszGetSelection(0), L"20240301");
    EXPECT_EQ(pcl->nGetSelectionOccurrence(), 2);
    EXPECT_TRUE(pcl->vbEstJourSelectionneStr(L"20240310"));
    EXPECT_FALSE(pcl->vbEstJourSelectionneStr(L"20240315"));
    EXPECT_FALSE(pcl->vbEstJourSelectionneStr(L""));
    EXPECT_FALSE(pcl->vbEstJourSelectionneStr(L"202403109"));
    pcl->JourSelectMoins(L"202403109");
    EXPECT_EQ(pcl->nGetSelectionOccurrence(), 2);
    pcl->JourSelectMoins(L"20240301");
    pcl->JourSelectMoins(L"20240310");
    EXPECT_EQ(pcl->nGetSelectionOccurrence(), 0);
    // Without the option a further day replaces the selection.
    pcl->xSet_PropMultiSelection(Entier(0), nullptr);
    pcl->JourSelectPlus(L"20240301");
    pcl->JourSelectPlus(L"20240302");
    EXPECT_EQ(pcl->nGetSelectionOccurrence(), 1);
    EXPECT_STREQ(pcl->pszGetSelection(0), L"20240302");
}

// Period mode: two dates separated by a TAB select the range (whichever
// comes first) and leave the stored-value format as it was; DateDebut and
// DateFin read the ends; outside period mode they do nothing.
TEST(ChampCalendrier, PeriodeParValeurTabulee) {
    PCal pcl = pNouveau();
    pcl->xSet_PropDateFin(Texte(L"20240310"), nullptr);  // not in period mode
    pcl->SetOptionsCalendrier(CChampCalendrier::OPT_PERIODE, true);
    pcl->xSet_PropFormatMemorise(Texte(L"JJ/MM/AAAA"), nullptr);
    pcl->xSet_PropValeur(Texte(L"20240305\t20240302"), nullptr);
    CAny a;
    pcl->xGet_PropFormatMemorise(&a, nullptr);
    EXPECT_EQ(sTexte(a), L"JJ/MM/AAAA");
    EXPECT_EQ(pcl->nGetSelectionOccurrence(), 4);
    EXPECT_TRUE(pcl->bSelectionEstPeriode());
    pcl->xGet_PropDateDebut(&a, nullptr);
    EXPECT_EQ(sTexte(a), L"20240302");
    pcl->xGet_PropDateFin(&a, nullptr);
    EXPECT_EQ(sTexte(a), L"20240305");
    // A range across a month end.
    pcl->xSet_PropValeur(Texte(L"20240228\t20240302"), nullptr);
    EXPECT_EQ(pcl->nGetSelectionOccurrence(), 4);  // 28, 29 February, 1, 2 March
    EXPECT_TRUE(pcl->vbEstJourSelectionneStr(L"20240229"));
    // A period value that is no date leaves the selection.
    pcl->xSet_PropValeur(Texte(L"20240230\tx"), nullptr);
    EXPECT_EQ(pcl->nGetSelectionOccurrence(), 4);
}

// The previous and next buttons at the bounds, in day and month-choice modes.
TEST(ChampCalendrier, BoutonsAuxBornes) {
    PCal pcl = pNouveau();
    pcl->xSet_PropValeur(Texte(L"20240315"), nullptr);
    EXPECT_FALSE(pcl->vbBoutonEstGrise(2));
    EXPECT_FALSE(pcl->vbBoutonEstGrise(3));
    const struct {
        const wchar_t *pszMin, *pszMax, *pszMois;
        bool bPrecedent, bSuivant;
    } cas[] = {
        {L"", L"20240331", L"20240301", false, true},
        {L"", L"20240401", L"20240301", false, false},
        {L"", L"20240331", L"20240201", false, false},
        {L"20240301", L"", L"20240301", true, false},
        {L"20240302", L"", L"20240401", false, false},
        {L"20240301", L"20240331", L"20240301", true, true},
    };
    for (const auto& c : cas) {
        pcl->xSet_PropBorneMin(Texte(L""), nullptr);
        pcl->xSet_PropBorneMax(Texte(L""), nullptr);
        pcl->xSet_PropBorneMin(Texte(c.pszMin), nullptr);
        pcl->xSet_PropBorneMax(Texte(c.pszMax), nullptr);
        pcl->SetMoisCourant(c.pszMois);
        EXPECT_EQ(pcl->vbBoutonEstGrise(2), c.bPrecedent) << sA(c.pszMin) << " " << sA(c.pszMax);
        EXPECT_EQ(pcl->vbBoutonEstGrise(3), c.bSuivant) << sA(c.pszMin) << " " << sA(c.pszMax);
    }
    // The Next button moves no further than the maximum's month.
    pcl->SetMoisCourant(L"20240301");
    pcl->OnMoisSuivant();
    EXPECT_STREQ(pcl->vclGetMoisCourant().pszGet(), L"20240301");
    // Month-choice mode goes by years.
    pcl->xSet_PropBorneMin(Texte(L"20230601"), nullptr);
    pcl->xSet_PropBorneMax(Texte(L"20250601"), nullptr);
    pcl->OnMoisChoixOuvre();
    EXPECT_FALSE(pcl->vbBoutonEstGrise(2));
    pcl->OnMoisPrecedent();
    EXPECT_STREQ(pcl->vclGetMoisCourant().pszGet(), L"20230601");
    EXPECT_TRUE(pcl->vbBoutonEstGrise(2));
    pcl->OnMoisChoix(D(L"20240901"));
    EXPECT_EQ(pcl->eGetModeAffichage(), CChampCalendrier::MODE_JOURS);
    EXPECT_STREQ(pcl->vclGetMoisCourant().pszGet(), L"20240901");
}

// The arrow keys move the selected day, through month ends.
TEST(ChampCalendrier, DeplacementsAuClavier) {
    PCal pcl = pNouveau();
    pcl->xSet_PropValeur(Texte(L"20240229"), nullptr);
    pcl->OnJourSuivant();
    EXPECT_STREQ(pcl->pszGetSelection(0), L"20240301");
    EXPECT_STREQ(pcl->vclGetMoisCourant().pszGet(), L"20240301");
    pcl->OnSemainePrecedente();
    EXPECT_STREQ(pcl->pszGetSelection(0), L"20240223");
    pcl->xSet_PropValeur(Texte(L""), nullptr);
    EXPECT_EQ(pcl->nGetSelectionOccurrence(), 0);
    pcl->OnJourPrecedent();  // nothing selected: the first day of the month shown
    EXPECT_STREQ(pcl->pszGetSelection(0), L"20240201");
}

// ---------------------------------------------------------------------------
// Values and bounds

// A bound that is no date raises 10406 and stays; a valid bound corrects
// the selection and the month shown.
TEST(ChampCalendrier, BornesInvalidesEtCorrection) {
    PCal pcl = pNouveau();
    pcl->xSet_PropValeur(Texte(L"20240110"), nullptr);
    for (const wchar_t* psz : {L"20241301", L"20230229", L"abc", L"202401150"}) {
        EXPECT_EQ(nErreur([&] { pcl->xSet_PropBorneMin(Texte(psz), nullptr); }), 10406u) << sA(psz);
        EXPECT_EQ(nErreur([&] { pcl->xSet_PropBorneMax(Texte(psz), nullptr); }), 10406u) << sA(psz);
    }
    EXPECT_TRUE(pcl->clGetBorneMin().bEstVide());
    pcl->xSet_PropBorneMin(Texte(L"20240215"), nullptr);
    EXPECT_STREQ(pcl->pszGetSelection(0), L"20240215");
    EXPECT_STREQ(pcl->vclGetMoisCourant().pszGet(), L"20240201");
    CAny a;
    pcl->xGet_PropBorneMin(&a, nullptr);
    EXPECT_EQ(a.nGetTypeCode(), ANYTYPE_KLDATEW);
    EXPECT_EQ(sTexte(a), L"20240215");
    pcl->xGet_PropBorneMax(&a, nullptr);
    EXPECT_EQ(sTexte(a), L"");
    // A day before the minimum cannot be selected.
    pcl->xSet_PropValeur(Texte(L"20240101"), nullptr);
    EXPECT_STREQ(pcl->pszGetSelection(0), L"20240215");
}

// Values: an empty text empties the selection, a text that is no date
// leaves it; a stored-value format reads and gives formatted text, the
// default gives a date value.
TEST(ChampCalendrier, ValeurEtFormatMemorise) {
    PCal pcl = pNouveau();
    pcl->xSet_PropValeur(Texte(L"20240315"), nullptr);
    CAny a;
    pcl->xGet_PropValeur(&a, nullptr);
    EXPECT_EQ(a.nGetTypeCode(), ANYTYPE_KLDATEW);
    EXPECT_EQ(sTexte(a), L"20240315");
    for (const wchar_t* psz : {L"20241315", L"20240230", L"2024031", L"202403151"}) {
        pcl->xSet_PropValeur(Texte(psz), nullptr);
        EXPECT_STREQ(pcl->pszGetSelection(0), L"20240315") << sA(psz);
    }
    pcl->xSet_PropValeur(Texte(L""), nullptr);
    EXPECT_EQ(pcl->nGetSelectionOccurrence(), 0);
    pcl->xGet_PropValeur(&a, nullptr);
    EXPECT_EQ(sTexte(a), L"");
    pcl->xSet_PropFormatMemorise(Texte(L"JJ/MM/AAAA"), nullptr);
    pcl->xSet_PropValeur(Texte(L"05/04/2024"), nullptr);
    EXPECT_STREQ(pcl->pszGetSelection(0), L"20240405");
    pcl->xGet_PropValeur(&a, nullptr);
    EXPECT_NE(a.nGetTypeCode(), ANYTYPE_KLDATEW);
    EXPECT_EQ(sTexte(a), L"05/04/2024");
    pcl->xSet_PropValeur(Texte(L"31/04/2024"), nullptr);  // April has 30 days
    EXPECT_STREQ(pcl->pszGetSelection(0), L"20240405");
    // A date value is taken as it is.
    CAny clDate;
    clDate.__SetType(ANYTYPE_KLDATEW, 0);
    clDate.SetValueFromUNICODE(L"20241225");
    pcl->xSet_PropValeur(clDate, nullptr);
    EXPECT_STREQ(pcl->pszGetSelection(0), L"20241225");
    // The first day of week: 0..6, other values ignored.
    pcl->xSet_PropNum1erJourDeLaSemaine(Entier(0), nullptr);
    pcl->xSet_PropNum1erJourDeLaSemaine(Entier(7), nullptr);
    pcl->xSet_PropNum1erJourDeLaSemaine(Entier(-1), nullptr);
    pcl->xGet_PropNum1erJourDeLaSemaine(&a, nullptr);
    EXPECT_EQ(nGetINTFromCAny(a), 0);
}

// Colours: the day frame's, else the one both row frames share.
TEST(ChampCalendrier, Couleurs) {
    PCal pcl = pNouveau();
    CStyleCalendrier* pclStyle = pcl->pclGetStyleCalendrier();
    ASSERT_NE(pclStyle, nullptr);
    pcl->vSetPropCouleur(0x123456);
    EXPECT_EQ(pcl->vclGetPropCouleur(), 0x123456u);
    pclStyle->clGetCadreJour(CStyleCalendrier::CADRE_JOUR).clGetLibelle().SetCouleur(CCouleur(0xFF000000u));
    EXPECT_EQ(pcl->vclGetPropCouleur(), 0xFF000000u);  // rows set to transparent: none
    pclStyle->clGetCadreJour(CStyleCalendrier::CADRE_LIGNE_PAIRE).clGetLibelle().SetCouleur(CCouleur(0x10u));
    pclStyle->clGetCadreJour(CStyleCalendrier::CADRE_LIGNE_IMPAIRE).clGetLibelle().SetCouleur(CCouleur(0x10u));
    EXPECT_EQ(pcl->vclGetPropCouleur(), 0x10u);
    pcl->vSetPropCouleurFond(0xABCDEF);
    EXPECT_EQ(pcl->vclGetPropCouleurFond(), 0xABCDEFu);
    EXPECT_EQ(pclStyle->clGetCadreJour(CStyleCalendrier::CADRE_LIGNE_PAIRE).clGetCouleurFond().nGetValeur(),
              0xFF000000u);
}

// Indexing by a date: the same object for the same day, 10405 for what is
// no date, a new object after a reset.
TEST(ChampCalendrier, ObjetsJour) {
    if (!pNouveau()->_pclGetCreateJour(D(L"20240101"))) GTEST_SKIP() << "no day objects in this program";
    PCal pcl = pNouveau();
    CXError clErreur(KLL_pstGetMyModuleInfo());
    CObjetAPCode* p1 = pcl->piGetSousObjetValeur(Texte(L"20240229"), &clErreur);
    ASSERT_NE(p1, nullptr);
    CAny clDate;
    clDate.__SetType(ANYTYPE_KLDATEW, 0);
    clDate.SetValueFromUNICODE(L"20240229");
    CObjetAPCode* p2 = pcl->piGetSousObjetValeur(clDate, &clErreur);
    EXPECT_EQ(p1, p2);
    EXPECT_EQ(pcl->nGetNbJours(), 1);
    // In the notation of the stored-value format too.
    pcl->xSet_PropFormatMemorise(Texte(L"JJ/MM/AAAA"), nullptr);
    CObjetAPCode* p4 = pcl->piGetSousObjetValeur(Texte(L"29/02/2024"), &clErreur);
    EXPECT_EQ(p4, p1);
    pcl->xSet_PropFormatMemorise(Texte(L"AAAAMMJJ"), nullptr);
    if (p4) static_cast<CJourCalendrier*>(p4)->nRelease();
    for (const wchar_t* psz : {L"20230229", L"", L"demain"}) {
        CXError e(KLL_pstGetMyModuleInfo());
        EXPECT_EQ(pcl->piGetSousObjetValeur(Texte(psz), &e), nullptr) << sA(psz);
        EXPECT_EQ(e.nGetUserErrorCode(), 10405u) << sA(psz);
    }
    EXPECT_EQ(pcl->_pclGetCreateJour(D(L"2024022")), nullptr);
    pcl->vbResetValue(0);
    EXPECT_EQ(pcl->nGetNbJours(), 0);
    CObjetAPCode* p3 = pcl->piGetSousObjetValeur(Texte(L"20240229"), &clErreur);
    ASSERT_NE(p3, nullptr);
    EXPECT_EQ(pcl->nGetNbJours(), 1);
    // The language's references.
    static_cast<CJourCalendrier*>(p1)->nRelease();
    static_cast<CJourCalendrier*>(p2)->nRelease();
    // An object the language still holds outlives its calendar, detached.
    auto* pclJour = static_cast<CJourCalendrier*>(p3);
    pcl.reset();
    EXPECT_EQ(pclJour->pclGetCalendrier(), nullptr);
    pclJour->nRelease();
}

// A value reset: today becomes the value, month-choice mode ends, the day
// objects go; the configuration checksum adds the options to the base's.
TEST(ChampCalendrier, RemiseAZeroEtSommeDeControle) {
    PCal pcl = pNouveau();
    pcl->xSet_PropValeur(Texte(L"20200202"), nullptr);
    pcl->OnMoisChoixOuvre();
    pcl->_pclGetCreateJour(D(L"20200203"));
    EXPECT_TRUE(pcl->vbResetValue(0));
    EXPECT_STREQ(pcl->pszGetSelection(0), pcl->clGetAujourdHui().pszGet());
    EXPECT_EQ(pcl->eGetModeAffichage(), CChampCalendrier::MODE_JOURS);
    EXPECT_EQ(pcl->nGetNbJours(), 0);
    CTString sAvant, sApres;
    pcl->_vCalcCheckSumConfiguration(sAvant);
    pcl->SetOptionsCalendrier(0x40, true);
    pcl->_vCalcCheckSumConfiguration(sApres);
    EXPECT_EQ(std::stoll(sApres.pszGet()) - std::stoll(sAvant.pszGet()), 0x40);
}

// ---------------------------------------------------------------------------
// Weekday letters

class CLangueCal {
public:
    CLangueCal() : m_pi(new CHostInfoLangue()) {}
    ~CLangueCal() { m_pi->nRelease(); }
    CHostInfoLangue* operator->() const { return m_pi; }
    CHostInfoLangue* pi() const { return m_pi; }

private:
    CHostInfoLangue* m_pi;
};

std::wstring sLettres(CChampCalendrier& cl) {
    std::wstring s;
    for (int i = 0; i < 7; ++i) s += cl.cGetLettreColonne(i);
    return s;
}

// The letters by language: the first letter upper-cased (or as it is when
// the language keeps case), the Hebrew letters for 40, the letter after the
// Arabic article, rotated to the first day of week; day names in the
// headers for 34 and 35; the letters given by the program only when they
// are exactly 7 and only from the next computation.
TEST(ChampCalendrier, LettresDesJours) {
    PCal pcl = pNouveau();
    CLangueCal lang;
    CHostInfoLangue::CDate d;
    d.sMasque = L"JJ/MM/AAAA";
    d.sJours = L"lundi;mardi;mercredi;jeudi;vendredi;samedi;dimanche";
    d.sMois = L"janvier;février;mars;avril;mai;juin;juillet;août;septembre;octobre;novembre;décembre";
    lang->SetInfoDate(d);
    pcl->SetInfoLangue_OBJ(lang.pi());
    EXPECT_EQ(sLettres(*pcl), L"LMMJVSD");
    pcl->SetNum1erJourAffiche(0);
    EXPECT_EQ(sLettres(*pcl), L"DLMMJVS");
    lang->SetGardeCasseLettres(true);
    pcl->CalculLettreJoursSemaine();
    EXPECT_EQ(sLettres(*pcl), L"dlmmjvs");
    lang->SetNumeroLangue(40);
    pcl->CalculLettreJoursSemaine();
    EXPECT_EQ(sLettres(*pcl), std::wstring(L"\u05D0\u05D1\u05D2\u05D3\u05D4\u05D5\u05E9"));
    pcl->SetNum1erJourAffiche(1);
    EXPECT_EQ(sLettres(*pcl), std::wstring(L"\u05D1\u05D2\u05D3\u05D4\u05D5\u05E9\u05D0"));
    // Arabic names: the letter after the article.
    lang->SetNumeroLangue(0);
    d.sJours = L"\u0627\u0644\u0627\u062B\u0646\u064A\u0646;b;c;d;e;f;\u0627\u0644\u0623\u062D\u062F";
    lang->SetInfoDate(d);
    pcl->CalculLettreJoursSemaine();
    EXPECT_EQ(pcl->cGetLettreColonne(0), L'\u0627');
    EXPECT_EQ(pcl->cGetLettreColonne(6), L'\u0623');
    // Languages 34 and 35 show the day name of the "L" mask's form 5 (the
    // abbreviated name, capitalised), at most 10 characters.
    d.sJours = L"Montag;Dienstag;Mittwoch;Donnerstag;Freitag;Samstag;Sonntagsruhetag";
    lang->SetInfoDate(d);
    lang->SetNumeroLangue(34);
    CTString s;
    pcl->GetJourDeLaSemaineSur1Char(0, &s);
    EXPECT_STREQ(s.pszGet(), L"Mon");
    pcl->GetJourDeLaSemaineSur1Char(6, &s);
    EXPECT_LE(s.nTaille(), 10);
    pcl->GetJourDeLaSemaineSur1Char(7, &s);
    EXPECT_EQ(s.nTaille(), 0);
    lang->SetNumeroLangue(0);
    pcl->GetJourDeLaSemaineSur1Char(0, &s);
    EXPECT_EQ(s.nTaille(), 1);
    // Letters given by the program: kept as given, used only with 7
    // characters and only from the next computation.
    d.sJours = L"lundi;mardi;mercredi;jeudi;vendredi;samedi;dimanche";
    lang->SetInfoDate(d);
    lang->SetGardeCasseLettres(false);
    pcl->CalculLettreJoursSemaine();
    pcl->SetLettreJoursSemaine(L"1234567");
    EXPECT_EQ(sLettres(*pcl), L"LMMJVSD");
    pcl->SetInfoLangue_OBJ(lang.pi());
    EXPECT_EQ(sLettres(*pcl), L"1234567");
    pcl->SetLettreJoursSemaine(L"AB");
    EXPECT_STREQ(pcl->pszGetLettreJoursSemaine(), L"AB");
    pcl->CalculLettreJoursSemaine();
    EXPECT_EQ(sLettres(*pcl), L"LMMJVSD");
    pcl->SetInfoLangue_OBJ(nullptr);
}

// ---------------------------------------------------------------------------
// Record

std::vector<uint8_t> Octets(CKVBuffer& b) {
    const size_t n = b.nGetSize();
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    std::vector<uint8_t> v(n);
    if (n) b.Get(v.data(), n);
    return v;
}

// A record of the calendar's own part, by version, with an optional tail
// a newer writer would add and a size that can be forced.
void EcritRecord(CKVBuffer& b, uint32_t nVersion, const wchar_t* pszLettres, int nQueue = 0, int nTailleForcee = -1) {
    b << nVersion;
    const size_t nPos = b.nGetOffset();
    b << uint32_t{0};
    b << uint32_t{0x41};
    b.SetString(L"20240101");
    b.SetString(L"20241231");
    b.SetString(L"MMM AAAA");
    b.SetString(pszLettres);
    b.SetString(L"Maintenant");
    if (nVersion > 13002) b << int32_t{0};
    if (nVersion > 13003) b.SetString(L"JJ/MM/AAAA");
    if (nVersion > 13004) b.SetString(L"fond.png");
    for (int i = 0; i < nQueue; ++i) b << uint32_t{0xDEADBEEF};
    const size_t nFin = b.nGetOffset();
    b.Seek(static_cast<long>(nPos), CKVBuffer::eBUFFER_SEEK_DEBUT);
    b << static_cast<uint32_t>(nTailleForcee >= 0 ? static_cast<size_t>(nTailleForcee) : nFin - nPos);
    b.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
    b << uint32_t{0x600DF00D};  // what follows the record
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
}

TEST(ChampCalendrier, EnregistrementParVersion) {
    const struct {
        uint32_t nVersion;
        int nPremierJour;
        const wchar_t *pszFormat, *pszImage;
    } cas[] = {
        {13002, 1, L"AAAAMMJJ", L""},
        {13003, 0, L"AAAAMMJJ", L""},
        {13004, 0, L"JJ/MM/AAAA", L""},
        {13005, 0, L"JJ/MM/AAAA", L"fond.png"},
    };
    for (const auto& c : cas) {
        PCal pcl = pNouveau();
        pcl->SetNum1erJourAffiche(3);
        pcl->xSet_PropFormatMemorise(Texte(L"JJMMAA"), nullptr);
        CKVBuffer b;
        EcritRecord(b, c.nVersion, L"LMMJVSD");
        pcl->xDeserialiseCalendrier(b);
        uint32_t nSuite = 0;
        ASSERT_TRUE(b.Get(&nSuite, 4));
        EXPECT_EQ(nSuite, 0x600DF00Du) << c.nVersion;
        EXPECT_EQ(pcl->dwGetOptionsCalendrier(), 0x41u);
        EXPECT_STREQ(pcl->clGetBorneMin().pszGet(), L"20240101");
        EXPECT_STREQ(pcl->clGetBorneMax().pszGet(), L"20241231");
        EXPECT_STREQ(pcl->pszGetFormatAffichageMois(), L"MMM AAAA");
        EXPECT_STREQ(pcl->pszGetLettreJoursSemaine(), L"LMMJVSD");
        EXPECT_STREQ(pcl->pszGetLibelleAujourdhuiStocke(), L"Maintenant");
        EXPECT_EQ(pcl->nGetNum1erJourAffiche(), c.nPremierJour) << c.nVersion;
        EXPECT_STREQ(pcl->pszGetFormatMemorise(), c.pszFormat) << c.nVersion;
        EXPECT_STREQ(pcl->pszGetImage(), c.pszImage) << c.nVersion;
    }
}

// Letters of another length count as unset; a newer record's tail is
// skipped by its size; a size below what was read or a record cut short
// raise 10011 and change nothing.
TEST(ChampCalendrier, EnregistrementTaillesEtLettres) {
    {
        PCal pcl = pNouveau();
        CKVBuffer b;
        EcritRecord(b, 13005, L"LMMJVS", 3);
        pcl->xDeserialiseCalendrier(b);
        uint32_t nSuite = 0;
        ASSERT_TRUE(b.Get(&nSuite, 4));
        EXPECT_EQ(nSuite, 0x600DF00Du);
        EXPECT_STREQ(pcl->pszGetLettreJoursSemaine(), L"");
    }
    {
        PCal pcl = pNouveau();
        CKVBuffer b;
        EcritRecord(b, 13005, L"LMMJVSD", 0, 12);
        EXPECT_EQ(nErreur([&] { pcl->xDeserialiseCalendrier(b); }), 10011u);
        EXPECT_EQ(pcl->dwGetOptionsCalendrier(), CChampCalendrier::OPTIONS_DEFAUT);
    }
    {
        CKVBuffer b;
        EcritRecord(b, 13005, L"LMMJVSD");
        std::vector<uint8_t> v = Octets(b);
        for (size_t n : {size_t{2}, size_t{9}, v.size() / 2, v.size() - 5}) {
            PCal pcl = pNouveau();
            CKVBuffer c;
            c.Set(v.data(), n);
            c.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
            EXPECT_EQ(nErreur([&] { pcl->xDeserialiseCalendrier(c); }), 10011u) << n;
            EXPECT_STREQ(pcl->pszGetFormatAffichageMois(), L"MMMM AAAA") << n;
        }
    }
}

// Written and read back: the same options, bounds, texts and first day, in
// the whole control record too.
TEST(ChampCalendrier, EnregistrementAllerRetour) {
    PCal pcl = pNouveau();
    pcl->SetOptionsCalendrier(0x31, true);
    pcl->xSet_PropBorneMin(Texte(L"20200102"), nullptr);
    pcl->xSet_PropBorneMax(Texte(L"20301130"), nullptr);
    pcl->SetFormatAffichageMois(L"MMMM");
    pcl->SetLettreJoursSemaine(L"abcdefg");
    pcl->SetLibelleAujourdhui(L"Ce jour");
    pcl->SetNum1erJourAffiche(0);
    pcl->xSet_PropFormatMemorise(Texte(L"AAAA-MM-JJ"), nullptr);
    pcl->xSet_PropImage(Texte(L"c:\\images\\fond.png"), nullptr);
    CKVBuffer b;
    pcl->_vSerialize(b, COptionsSerializeObj{1});
    const size_t nTotal = b.nGetOffset();
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    PCal pcl2 = pNouveau();
    ASSERT_EQ(nErreur([&] { pcl2->_vDeserialize(b, COptionsDeserializeObj{1}); }), 0u);
    EXPECT_EQ(b.nGetOffset(), nTotal);
    EXPECT_EQ(pcl2->dwGetOptionsCalendrier(), pcl->dwGetOptionsCalendrier());
    EXPECT_STREQ(pcl2->clGetBorneMin().pszGet(), L"20200102");
    EXPECT_STREQ(pcl2->clGetBorneMax().pszGet(), L"20301130");
    EXPECT_STREQ(pcl2->pszGetFormatAffichageMois(), L"MMMM");
    EXPECT_STREQ(pcl2->pszGetLettreJoursSemaine(), L"abcdefg");
    EXPECT_EQ(sLettres(*pcl2), L"abcdefg");
    EXPECT_STREQ(pcl2->pszGetLibelleAujourdhuiStocke(), L"Ce jour");
    EXPECT_EQ(pcl2->nGetNum1erJourAffiche(), 0);
    EXPECT_STREQ(pcl2->pszGetFormatMemorise(), L"AAAA-MM-JJ");
    EXPECT_STREQ(pcl2->pszGetImage(), L"c:\\images\\fond.png");
}

// The factory makes type 47.
TEST(ChampCalendrier, Fabrique) {
    void* p = nullptr;
    ASSERT_EQ(CChampCalendrier::hResCreateInstance(&p), 0);
    auto* pcl = static_cast<CChampCalendrier*>(static_cast<CFenCommun*>(static_cast<CObjet*>(p)));
    EXPECT_EQ(pcl->dwGetId(), 47u);
    EXPECT_EQ(pcl->nGetIDObjet(), 47);
    EXPECT_EQ(pcl->veGetOperationSousObjet(), 3);
    EXPECT_EQ(pcl->dwGetOptionsCalendrier(), 10u);
    static_cast<CObjet*>(p)->nRelease();
}

// ---------------------------------------------------------------------------
// In a window: event codes and the persisted value

class ChampCalendrierFenetre : public kvchampessai::CFenetrePersistanceEssai {
protected:
    CChampCalendrier* Ajoute(uint64_t qwID, uint32_t dwOptions) {
        auto* pcl = new CChampCalendrier();
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetName(L"CAL");
        pcl->SetQWID(qwID);
        pcl->SetOptionsCalendrier(0xFF, false);
        pcl->SetOptionsCalendrier(dwOptions, true);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        pcl->xSet_PropMemoriserLaValeur(Entier(1), nullptr);
        return pcl;
    }
    void Compte(uint64_t qwID, int nEve, std::function<void()> pfn = {}) {
        m_vm.EnregistreCodeIdentite(qwID, nEve, [this, nEve, pfn](kvhost::CHostExecutionCode&) {
            m_vCodes.push_back(nEve);
            if (pfn) pfn();
            return 1;
        });
    }
    std::vector<int> m_vCodes;
};

// A month change asked from the month-change code does not run the codes
// again; the module option bit 4 silences them; selection by the user runs
// 120 and selection by the program does not.
TEST_F(ChampCalendrierFenetre, GardeChangementDeMois) {
    CChampCalendrier* pcl = Ajoute(0x4701, 0x2 | 0x8);
    pcl->xSet_PropValeur(Texte(L"20240315"), nullptr);
    Compte(0x4701, 149);
    // The month-change code asks for a month change itself, once.
    bool bRedemande = true;
    Compte(0x4701, 118, [pcl, &bRedemande] {
        if (!bRedemande) return;
        bRedemande = false;
        pcl->OnMoisSuivant();
    });
    Compte(0x4701, 120);
    pcl->OnMoisSuivant();
    EXPECT_EQ(m_vCodes, (std::vector<int>{149, 118}));
    EXPECT_FALSE(pcl->bChangementMoisEnCours());
    // The month asked from the code was taken, without its codes.
    EXPECT_STREQ(pcl->vclGetMoisCourant().pszGet(), L"20240501");
    m_vCodes.clear();
    pcl->xSet_PropValeur(Texte(L"20240101"), nullptr);  // by the program: 118 only
    EXPECT_EQ(m_vCodes, (std::vector<int>{118}));
    m_vCodes.clear();
    pcl->_JourSelectionne(D(L"20240102"), 1, 0);  // a click: 120, no month change
    EXPECT_EQ(m_vCodes, (std::vector<int>{120}));
    m_vCodes.clear();
    const uint32_t dwAvant = CInformationDLL::ms_dwOptions;
    CInformationDLL::ms_dwOptions |= 4;
    pcl->OnMoisPrecedent();
    CInformationDLL::ms_dwOptions = dwAvant;
    EXPECT_TRUE(m_vCodes.empty());
}

// At creation the calendar takes the virtual machine's language: its
// number chooses the letters.
TEST_F(ChampCalendrierFenetre, LangueDeLaMachineALaCreation) {
    CChampCalendrier* pcl = Ajoute(0x4702, 0x2);
    CHostInfoLangue* piLangue = new CHostInfoLangue();
    piLangue->SetNumeroLangue(40);
    m_vm.SetInfoLangue(piLangue);
    pcl->vInitSurOnCreate(0);
    EXPECT_EQ(pcl->cGetLettreColonne(6), L'\u05D0');  // Sunday, Monday first
    EXPECT_EQ(pcl->vpiGetInfoLangue(), piLangue);
    piLangue->SetNumeroLangue(0);
    pcl->SetLettreJoursSemaine(L"abc");
    pcl->vInitSurOnCreate(0);
    EXPECT_NE(pcl->cGetLettreColonne(0), L'a');
    pcl->SetInfoLangue_OBJ(nullptr);
    m_vm.SetInfoLangue(nullptr);
    EXPECT_EQ(piLangue->nGetNbReferences(), 1);
    piLangue->nRelease();
}

// The Today button selects today as the user's choice (code 120), then,
// the control being alive, runs code 124; the month shown follows.
TEST_F(ChampCalendrierFenetre, BoutonAujourdhui) {
    CChampCalendrier* pcl = Ajoute(0x4703, 0x2);
    pcl->SetSize(200, 180);
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    pcl->xSet_PropValeur(Texte(L"20000115"), nullptr);
    Compte(0x4703, 120);
    Compte(0x4703, 124);
    pcl->OnJourAujourdhui();
    EXPECT_EQ(m_vCodes, (std::vector<int>{120, 124}));
    EXPECT_STREQ(pcl->pszGetSelection(0), pcl->clGetAujourdHui().pszGet());
    EXPECT_EQ(pcl->vclGetMoisCourant().nGetMois(), pcl->clGetAujourdHui().nGetMois());
}

// The pressed and hovered days the view keeps show in the single day's
// state: pressed only for a selected day (0x200 in place of 0x400), hovered
// for any day.
TEST_F(ChampCalendrierFenetre, EtatsEnfonceEtSurvole) {
    CChampCalendrier* pcl = Ajoute(0x4705, 0x2);
    pcl->SetSize(200, 180);
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    IVueChampCalendrier* piVue = pcl->piGetVueCalendrier();
    if (!piVue) GTEST_SKIP() << "no calendar view in this program";
    pcl->xSet_PropValeur(Texte(L"20240315"), nullptr);
    piVue->vSetZoneCliquee(ZONE_CAL_JOUR, D(L"20240315"));
    piVue->vSetZoneSurvol(ZONE_CAL_JOUR, D(L"20240316"));
    const uint32_t dwSelection = pcl->stGetEtatJour(D(L"20240315")).dwEtat;
    EXPECT_NE(dwSelection & CChampCalendrier::ETAT_ENFONCE, 0u);
    EXPECT_EQ(dwSelection & CChampCalendrier::ETAT_FOCUS, 0u);
    EXPECT_EQ(dwSelection & CChampCalendrier::ETAT_SURVOLE, 0u);
    const uint32_t dwVoisin = pcl->stGetEtatJour(D(L"20240316")).dwEtat;
    EXPECT_NE(dwVoisin & CChampCalendrier::ETAT_SURVOLE, 0u);
    EXPECT_EQ(dwVoisin & (CChampCalendrier::ETAT_SELECTIONNE | CChampCalendrier::ETAT_ENFONCE), 0u);
    piVue->vSetZoneCliquee(ZONE_CAL_BTN_SUIVANT, D(L""));
    EXPECT_EQ(pcl->stGetEtatJour(D(L"20240315")).dwEtat & CChampCalendrier::ETAT_ENFONCE, 0u);
}

// A change of language takes the new description's Today caption when the
// control still shows the old description's one.
TEST_F(ChampCalendrierFenetre, ChangementDeLangueLibelleAujourdhui) {
    CChampCalendrier* pcl = Ajoute(0x4704, 0x2);
    PCal pclAvant = pNouveau(), pclApres = pNouveau();
    pclAvant->SetLibelleAujourdhui(L"Aujourd'hui");
    pclApres->SetLibelleAujourdhui(L"Today");
    pcl->SetLibelleAujourdhui(L"Aujourd'hui");
    pcl->vChangeLangueChamp(pclAvant.get(), pclApres.get(), static_cast<eLANGUE>(0), static_cast<eLANGUE>(1));
    EXPECT_STREQ(pcl->pszGetLibelleAujourdhuiStocke(), L"Today");
    pcl->SetLibelleAujourdhui(L"Maintenant");  // set by the program: kept
    pcl->vChangeLangueChamp(pclApres.get(), pclAvant.get(), static_cast<eLANGUE>(1), static_cast<eLANGUE>(0));
    EXPECT_STREQ(pcl->pszGetLibelleAujourdhuiStocke(), L"Maintenant");
}

// The value kept between runs in each selection mode, the comma list of
// both options included: saved, changed, restored.
TEST_F(ChampCalendrierFenetre, ValeurPersistanteParMode) {
    const struct {
        uint32_t dwOptions;
        const wchar_t* pszAttendu;
    } cas[] = {
        {0, L"20240302"},
        {CChampCalendrier::OPT_MULTISELECTION, L"20240302,20240310,20240304"},
        {CChampCalendrier::OPT_PERIODE, L"20240302-20240305"},
        {CChampCalendrier::OPT_PERIODE | CChampCalendrier::OPT_MULTISELECTION,
         L"20240302,20240303,20240304,20240305"},
    };
    uint64_t qwID = 0x4800;
    for (const auto& c : cas) {
        CChampCalendrier* pcl = Ajoute(++qwID, c.dwOptions);
        pcl->xSet_PropValeur(Texte(L"20240302"), nullptr);
        if (c.dwOptions & CChampCalendrier::OPT_PERIODE) {
            pcl->SelectionneMultiIntervale(D(L"20240305"), 5, 6);
        } else if (c.dwOptions & CChampCalendrier::OPT_MULTISELECTION) {
            pcl->JourSelectPlus(L"20240310");
            pcl->JourSelectPlus(L"20240304");
        }
        std::vector<std::wstring> avant;
        for (int i = 0; i < pcl->nGetSelectionOccurrence(); ++i) avant.push_back(pcl->pszGetSelection(i));
        pcl->vSauveValeurPersistante();
        EXPECT_EQ(sPersiste(pcl, L"Val"), c.pszAttendu) << c.dwOptions;
        pcl->xSet_PropValeur(Texte(L"20991231"), nullptr);
        pcl->vRestaureValeurPersistante();
        std::vector<std::wstring> apres;
        for (int i = 0; i < pcl->nGetSelectionOccurrence(); ++i) apres.push_back(pcl->pszGetSelection(i));
        EXPECT_EQ(apres, avant) << c.dwOptions;
    }
    // A persisted value that is no date list changes nothing.
    CChampCalendrier* pcl = Ajoute(0x4900, CChampCalendrier::OPT_PERIODE);
    pcl->xSet_PropValeur(Texte(L"20240302"), nullptr);
    pcl->_vSetValeurPourPersistance(Texte(L"20241301-20240305"));
    EXPECT_EQ(pcl->nGetSelectionOccurrence(), 1);
    EXPECT_STREQ(pcl->pszGetSelection(0), L"20240302");
}

}  // namespace essai_champcalendrier
