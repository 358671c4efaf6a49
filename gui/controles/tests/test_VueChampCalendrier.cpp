// The calendar view: the zones for widths 4 + 7k and 4 + 7k + 3 and a
// tall font, hit tests of every cell against python3's calendar, the month
// table's clamping, the Today button (a long caption, period mode), the
// layers of a day's look as a table of states, the selection over today,
// the repaints of hover, press and day objects, and the journal of one
// month drawn on the recording painter against its reference.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include "base/abi/IInfoLangue.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampCalendrier.h"
#include "gui/controles/JourCalendrier.h"
#include "gui/controles/VueChampCalendrier_OBJ.h"
#include "gui/controles/tests/JournalGoldenEssai.h"
#include "gui/controles/tests/CalendrierEssai.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/style/StyleCalendrier.h"
#include "gui/valeurs/ValeursOBJ.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_vue_calendrier {

using ECadre = CStyleCalendrier::ECadreJour;
using essai_calendrier::bPython;
using essai_calendrier::CLangueEssai;
using essai_calendrier::sAnsi;

// A calendar that notes the repaints asked of it.
class CCalendrierEssai : public CChampCalendrier {
public:
    void Invalidate(const tagRECT* prc, unsigned nFlags) override {
        vRepeints.push_back({prc != nullptr, prc ? *prc : tagRECT{}, nFlags});
    }
    struct STRepeint {
        bool bRect;
        tagRECT rc;
        unsigned nFlags;
    };
    std::vector<STRepeint> vRepeints;
};

struct Lache {
    void operator()(CChampCalendrier* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};

CAny clTexte(const wchar_t* psz) {
    CAny a;
    SetCAnyTexte(&a, psz);
    return a;
}

// A caption font of that pixel height on the frame.
void SetHauteurPolice(CCadreLibelle& cl, int nHauteur) {
    tagLOGFONTW st{};
    cl.GetPoliceLibelle(&st);
    st.lfHeight = -nHauteur;
    cl.SetPoliceLibelle(st);
}

// Every frame of the style set here, so that the journal depends on no
// default of the style: plain frames with captions inside, the day text
// black, Sundays, other months, today, the selection and the Today button
// each with a look of their own.
void StyleFixe(CStyleCalendrier& st) {
    using C = CStyleCalendrier;
    for (int i = 0; i < C::NB_CADRE_JOUR; ++i) {
        CCadreLibelleAvecSurcharge& cl = st.clGetCadreJour(static_cast<ECadre>(i));
        cl.Reset();
        cl.SetStyle(CADRE_FOND);
        cl.SetPosLibelle(POSLIB_INTERIEUR);
        cl.SetAlignLibelle(VALIGN_CENTRE, HALIGN_CENTRE);
    }
    st.clGetCadreJour(C::CADRE_JOUR).clGetLibelle().SetCouleur(CCouleur::Noir);
    st.clGetCadreJour(C::CADRE_TITRE).SetCouleurFond(CCouleur(0xF0F0F0u));
    st.clGetCadreJour(C::CADRE_DIMANCHE).SetCouleurFond(CCouleur(0xACFFD9u));
    st.clGetCadreJour(C::CADRE_AUTRE_MOIS).clGetLibelle().SetCouleur(CCouleur::Gris);
    st.clGetCadreJour(C::CADRE_AUJOURDHUI).SetCouleurFond(CCouleur(0x0000FFu));
    st.clGetCadreJour(C::CADRE_SELECTION).SetCouleurFond(CCouleur(0x6A240Au));
    st.clGetCadreJour(C::CADRE_SELECTION).clGetLibelle().SetCouleur(CCouleur::Blanc);
    CCadreLibelleAvecSurcharge& clBtn = st.clGetCadreJour(C::CADRE_BOUTON_AUJOURDHUI);
    clBtn.SetStyle(CADRE_LIGNE);
    clBtn.SetSurcharge(SURCHARGE_CADRE, 1);
    st.clGetCadreBoutonParcourt().SetStyle(CADRE_AUCUN);
    st.clGetCadreBoutonParcourt().clGetLibelle().SetCouleur(CCouleur::Noir);
    st.SetImagePrecedent(L"");
    st.SetImageSuivant(L"");
}

bool operator==(const tagRECT& a, const tagRECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class VueChampCalendrier : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        CFixturePeintre::SetUp();
        // Sizes measured on the recording back end, whatever ran before.
        CInfoDessin::s_DetruitPeintreTemp();
        m_api.pfnSetRendu(1);
        m_p.reset(new CCalendrierEssai());
        ASSERT_GE(m_p->hResInit(), 0);
        CStyleCalendrier& st = *m_p->pclGetStyleCalendrier();
        // A plain day frame (no grid) and small captions: the zones follow H div n.
        st.clGetCadreJour(CStyleCalendrier::CADRE_JOUR).SetStyle(CADRE_FOND);
        for (int i = 0; i < CStyleCalendrier::NB_CADRE_JOUR; ++i)
            SetHauteurPolice(st.clGetCadreJour(static_cast<ECadre>(i)), 12);
        m_p->SetOptionsCalendrier(0xFF, false);
        m_p->SetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_DATE, true);
        m_p->SetMoisCourant(L"20150201");
        Taille(214, 200);
        m_pv.reset(new CVueChampCalendrier_OBJ(m_p.get()));
    }
    void TearDown() override {
        m_pv.reset();
        m_p.reset();
        CFixturePeintre::TearDown();
    }
    void Taille(int w, int h) {
        m_p->SetDimention_NoWindowCall(w, h);
        m_p->SetDimentionInt_NoWindowCall(w, h);
    }
    EZoneChamp eZone(int x, int y, std::string* ps = nullptr) {
        CDateCalendrier cl(L"x");
        const EZoneChamp e = m_pv->eGetZoneFromPos(tagPOINT{x, y}, &cl);
        if (ps) *ps = sAnsi(cl.pszGet());
        return e;
    }
    std::string sJournal() {
        return sJournalDessin(m_p->nGetLargeurInt(), m_p->nGetHauteurInt(),
                              [&](CInfoDessin& c) { m_pv->vDessinClientAt(c); });
    }
    std::unique_ptr<CCalendrierEssai, Lache> m_p;
    std::unique_ptr<CVueChampCalendrier_OBJ> m_pv;
};

// The control makes this view for the Qt kind only; the view answers the
// calendar casts with itself and null to the other kinds of view.
TEST_F(VueChampCalendrier, VueDuControleEtInterfaces) {
    CVueBase* pclVue = m_p->vpclCreateVue(CVueBase::TYPE_QT);
    ASSERT_NE(pclVue, nullptr);
    EXPECT_NE(dynamic_cast<CVueChampCalendrier_OBJ*>(pclVue), nullptr);
    delete pclVue;
    EXPECT_EQ(m_p->vpclCreateVue(1), nullptr);
    IVueChamp* pi = m_pv->vpiGetVueChamp();
    EXPECT_EQ(pi->vpiGetVueChampCalendrier(), static_cast<IVueChampCalendrier*>(m_pv.get()));
    EXPECT_EQ(pi->vpiGetVueChampBouton(), nullptr);
    EXPECT_EQ(pi->vpiGetVueChampImage(), nullptr);
    EXPECT_EQ(m_pv->vpclGetVueChampCalendrier_OBJ(), m_pv.get());
    EXPECT_FALSE(m_pv->vbAffichageQT());
    EXPECT_TRUE(m_pv->vbDoubleBuffer());
    EXPECT_EQ(m_pv->veGetZoneSurvol(), ZONE_CAL_RIEN);
    EXPECT_EQ(m_pv->veGetZoneCliquee(), ZONE_CAL_RIEN);
    EXPECT_TRUE(m_pv->vclGetDateSurvol().bEstVide());
    EXPECT_EQ(m_pv->vclGetDateCliquee(), m_p->clGetAujourdHui()) << "the pressed date starts at today";
}

// ---------------------------------------------------------------------------
// Layout

// Widths 4 + 7k start the day table at x = 2 with cells exactly k wide;
// 4 + 7k + 3 start it at 3. The zones take H div n (n = 8, 9 with the Today
// button) while the captions are smaller.
TEST_F(VueChampCalendrier, ZonesSelonLaTaille) {
    struct Cas {
        int w, h;
        bool bAujourdhui;
        tagRECT rcTableau;
        int nLargeurCellule, nHauteurCellule, h1;
    };
    const std::vector<Cas> cas = {
        {4 + 7 * 30, 200, false, {2, 50, 212, 200}, 30, 25, 25},
        {4 + 7 * 30 + 3, 200, false, {3, 50, 213, 200}, 30, 25, 25},
        {4 + 7 * 20, 160, false, {2, 40, 142, 160}, 20, 20, 20},
        {4 + 7 * 20 + 6, 160, false, {5, 40, 145, 160}, 20, 20, 20},
        {4 + 7 * 30, 225, true, {2, 50, 212, 200}, 30, 25, 25},
        {4 + 7 * 30 + 3, 206, false, {3, 50, 213, 206}, 30, 26, 25},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        m_p->SetOptionsCalendrier(CChampCalendrier::OPT_BOUTON_AUJOURDHUI, c.bAujourdhui);
        Taille(c.w, c.h);
        tagRECT rc{};
        m_pv->_vGetRectTableauJour(&rc);
        EXPECT_TRUE(rc == c.rcTableau) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
        EXPECT_EQ(m_pv->_clGetDimJour().cx, c.nLargeurCellule);
        EXPECT_EQ(m_pv->_clGetDimJour().cy, c.nHauteurCellule);
        EXPECT_EQ(m_pv->_vnGetHauteurZoneBtnParcourt(), c.h1);
        m_pv->_vGetRectNomJourDeLaSemaine(&rc);
        EXPECT_TRUE((rc == tagRECT{c.rcTableau.left, c.h1, c.rcTableau.right, c.rcTableau.top}));
        // The buttons are squares inside the navigation zone less 2 at top and bottom.
        m_pv->_vGetRectBtn(ZONE_CAL_BTN_PRECEDENT, &rc);
        EXPECT_TRUE((rc == tagRECT{c.rcTableau.left, 2, c.rcTableau.left + c.h1 - 4, c.h1 - 2}));
        m_pv->_vGetRectBtn(ZONE_CAL_BTN_SUIVANT, &rc);
        EXPECT_TRUE((rc == tagRECT{c.rcTableau.right - (c.h1 - 4), 2, c.rcTableau.right, c.h1 - 2}));
    }
}

// A grid day frame moves the table one pixel down; the header row keeps
// its height above it, its bottom one pixel higher.
TEST_F(VueChampCalendrier, CadreJourGrille) {
    m_p->pclGetStyleCalendrier()->clGetCadreJour(CStyleCalendrier::CADRE_JOUR).SetStyle(CADRE_LIGNE);
    tagRECT rc{};
    m_pv->_vGetRectTableauJour(&rc);
    EXPECT_EQ(rc.top, 51);
    m_pv->_vGetRectNomJourDeLaSemaine(&rc);
    EXPECT_EQ(rc.top, 26);
    EXPECT_EQ(rc.bottom, 50);
}

// A font taller than H div n - 7: the navigation and header zones take the
// font's line height + 7 and the day rows shrink.
TEST_F(VueChampCalendrier, PoliceHaute) {
    CStyleCalendrier& st = *m_p->pclGetStyleCalendrier();
    SetHauteurPolice(st.clGetCadreJour(CStyleCalendrier::CADRE_JOUR), 40);
    CLibelle clMesure(st.clGetCadreJour(CStyleCalendrier::CADRE_JOUR).clGetLibelle());
    const int nLigne = clMesure.nGetHauteur1LigneTexte(nullptr);
    ASSERT_GT(nLigne + 7, 25);
    EXPECT_EQ(m_pv->_vnGetHauteurZoneBtnParcourt(), nLigne + 7);
    tagRECT rc{};
    m_pv->_vGetRectTableauJour(&rc);
    EXPECT_EQ(rc.top, 2 * (nLigne + 7));
    EXPECT_EQ(m_pv->_clGetDimJour().cy, (200 - 2 * (nLigne + 7)) / 6);
    // Only the title's own size override moves the navigation zone alone.
    SetHauteurPolice(st.clGetCadreJour(CStyleCalendrier::CADRE_JOUR), 12);
    SetHauteurPolice(st.clGetCadreJour(CStyleCalendrier::CADRE_TITRE), 40);
    EXPECT_EQ(m_pv->_vnGetHauteurZoneBtnParcourt(), 25) << "no override, the day frame's font";
    st.clGetCadreJour(CStyleCalendrier::CADRE_TITRE).SetSurcharge(SURCHARGE_TAILLE_POLICE, 1);
    EXPECT_EQ(m_pv->_vnGetHauteurZoneBtnParcourt(), nLigne + 7);
    m_pv->_vGetRectTableauJour(&rc);
    EXPECT_EQ(rc.top, nLigne + 7 + 25);
}

// ---------------------------------------------------------------------------
// Hit tests

// Zones of the navigation row and outside.
TEST_F(VueChampCalendrier, ZonesDeNavigation) {
    const std::vector<std::tuple<int, int, EZoneChamp>> cas = {
        {-1, 10, ZONE_CAL_HORS_CHAMP}, {214, 10, ZONE_CAL_HORS_CHAMP}, {10, 200, ZONE_CAL_HORS_CHAMP},
        {5, 10, ZONE_CAL_BTN_PRECEDENT}, {22, 22, ZONE_CAL_BTN_PRECEDENT}, {200, 10, ZONE_CAL_BTN_SUIVANT},
        {100, 10, ZONE_CAL_TITRE_MOIS},  {1, 10, ZONE_CAL_RIEN},           {100, 30, ZONE_CAL_RIEN},
        {100, 1, ZONE_CAL_RIEN},
    };
    for (const auto& [x, y, e] : cas) EXPECT_EQ(eZone(x, y), e) << x << "," << y;
}

// The centre of every cell against python3's calendar for months that do
// and do not start on the first day of week (the grid then starts a whole
// week earlier), February of a common and a leap year: the date and zone 6
// for the displayed month, 9 before it, 8 after it.
TEST_F(VueChampCalendrier, CellulesContrePython) {
    const std::vector<std::tuple<int, int, int>> cas = {
        {2015, 2, 1}, {2015, 2, 0}, {2024, 2, 4}, {2023, 12, 1}, {2000, 1, 6}, {2021, 2, 1}, {1999, 8, 0},
    };
    std::string sProgramme =
        "import calendar, datetime\n"
        "for (y, m, fw) in [";
    for (const auto& [y, m, fw] : cas)
        sProgramme += "(" + std::to_string(y) + "," + std::to_string(m) + "," + std::to_string(fw) + "),";
    sProgramme +=
        "]:\n"
        "    c = calendar.Calendar((fw + 6) % 7)\n"
        "    d = list(c.itermonthdates(y, m))\n"
        "    if d[0].day == 1:\n"
        "        d = [d[0] - datetime.timedelta(days=7 - i) for i in range(7)] + d\n"
        "    while len(d) < 42:\n"
        "        d.append(d[-1] + datetime.timedelta(days=1))\n"
        "    print(' '.join(x.strftime('%Y%m%d') for x in d[:42]))\n";
    std::vector<std::string> mots;
    ASSERT_TRUE(bPython(sProgramme, mots));
    ASSERT_EQ(mots.size(), cas.size() * 42);
    for (size_t i = 0; i < cas.size(); ++i) {
        const auto& [y, m, fw] = cas[i];
        SCOPED_TRACE(testing::Message() << y << "-" << m << " first day " << fw);
        wchar_t sz[16];
        std::swprintf(sz, 16, L"%04d%02d01", y, m);
        m_p->SetMoisCourant(sz);
        m_p->SetNum1erJourAffiche(fw);
        for (int j = 0; j < 42; ++j) {
            const std::string& sAttendu = mots[i * 42 + j];
            const int x = 2 + (j % 7) * 30 + 15, yy = 50 + (j / 7) * 25 + 12;
            std::string sDate;
            const EZoneChamp e = eZone(x, yy, &sDate);
            const int nMois = std::stoi(sAttendu.substr(4, 2));
            const EZoneChamp eAttendue =
                nMois == m ? ZONE_CAL_JOUR
                           : (sAttendu < std::to_string(y * 100 + m) + "01" ? ZONE_CAL_JOUR_MOIS_PRECEDENT
                                                                             : ZONE_CAL_JOUR_MOIS_SUIVANT);
            EXPECT_EQ(sDate, sAttendu) << "cell " << j;
            EXPECT_EQ(e, eAttendue) << "cell " << j;
            // The cell the view gives back for that date is the one hit.
            tagRECT rc{};
            CDateCalendrier cl(std::wstring(sAttendu.begin(), sAttendu.end()).c_str());
            ASSERT_TRUE(m_pv->bGetRectJour(nullptr, cl, &rc, 2)) << "cell " << j;
            EXPECT_TRUE(x >= rc.left && x < rc.right && yy >= rc.top && yy < rc.bottom) << "cell " << j;
            EXPECT_EQ(m_pv->bGetRectJour(nullptr, cl, &rc, 1), nMois == m) << "cell " << j;
        }
    }
}

// Other months' cells with option 0x20 are blank (zone 0); a day outside
// the bounds is zone 7 and gives no date; the bottom remainder of the table
// and past the grid hit nothing.
TEST_F(VueChampCalendrier, CellulesVidesEtHorsBornes) {
    std::string s;
    EXPECT_EQ(eZone(5, 55, &s), ZONE_CAL_JOUR_MOIS_PRECEDENT);
    EXPECT_EQ(s, "20150126");
    m_p->SetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_VIDE, true);
    EXPECT_EQ(eZone(5, 55, &s), ZONE_CAL_RIEN);
    EXPECT_EQ(s, "");
    EXPECT_EQ(eZone(200, 190, &s), ZONE_CAL_RIEN);
    m_p->SetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_VIDE, false);
    // Without option 0x8 a next-month day is still zone 8: the controller decides.
    m_p->SetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_DATE, false);
    EXPECT_EQ(eZone(200, 190, &s), ZONE_CAL_JOUR_MOIS_SUIVANT);
    EXPECT_EQ(s, "20150308");

    m_p->xSet_PropBorneMin(clTexte(L"20150205"), nullptr);
    m_p->xSet_PropBorneMax(clTexte(L"20150220"), nullptr);
    EXPECT_EQ(eZone(2 + 6 * 30 + 5, 55, &s), ZONE_CAL_JOUR_HORS_BORNE);  // 1 February
    EXPECT_EQ(s, "");
    EXPECT_EQ(eZone(2 + 3 * 30 + 5, 80, &s), ZONE_CAL_JOUR);  // 5 February
    EXPECT_EQ(s, "20150205");
    EXPECT_EQ(eZone(2 + 5 * 30 + 5, 130, &s), ZONE_CAL_JOUR_HORS_BORNE);  // 21 February
    EXPECT_EQ(eZone(2 + 4 * 30 + 5, 130, &s), ZONE_CAL_JOUR);  // 20 February
    EXPECT_EQ(s, "20150220");
    EXPECT_EQ(eZone(5, 55), ZONE_CAL_JOUR_HORS_BORNE);
}

// The month table covers the header row and the day table; clicks on the
// right and bottom remainders go to the last column and row; a month
// wholly outside the bounds is zone 14.
TEST_F(VueChampCalendrier, TableauDesMois) {
    Taille(4 + 7 * 31, 200);  // a table 217 wide: 3 columns of 72, one pixel left over
    m_p->OnMoisChoixOuvre();
    ASSERT_EQ(m_p->eGetModeAffichage(), CChampCalendrier::MODE_MOIS);
    tagRECT rc{};
    m_pv->_GetRectTableauMois(&rc);
    EXPECT_TRUE((rc == tagRECT{2, 25, 219, 200}));
    std::string s;
    const std::vector<std::tuple<int, int, EZoneChamp, std::string>> cas = {
        {2, 25, ZONE_CAL_MOIS, "20150101"},    {100, 30, ZONE_CAL_MOIS, "20150201"},
        {218, 199, ZONE_CAL_MOIS, "20151201"}, {2, 199, ZONE_CAL_MOIS, "20151001"},
        {146, 68, ZONE_CAL_MOIS, "20150601"},  {1, 100, ZONE_CAL_RIEN, ""},
    };
    for (const auto& [x, y, e, sDate] : cas) {
        EXPECT_EQ(eZone(x, y, &s), e) << x << "," << y;
        EXPECT_EQ(s, sDate) << x << "," << y;
    }
    m_p->xSet_PropBorneMax(clTexte(L"20150301"), nullptr);
    EXPECT_EQ(eZone(2, 70, &s), ZONE_CAL_MOIS_HORS_BORNE);  // April
    EXPECT_EQ(s, "20150401");
    EXPECT_EQ(eZone(146, 30, &s), ZONE_CAL_MOIS);  // March: its first day is allowed
    // The cell of a month is where the hit test finds it.
    ASSERT_TRUE(m_pv->bGetRectMois(CDateCalendrier(L"20150601"), &rc));
    EXPECT_TRUE((rc == tagRECT{146, 68, 218, 111}));
    EXPECT_FALSE(m_pv->bGetRectMois(CDateCalendrier(L"20151301"), &rc));
}

// The Today button: 80 pixels centred under a wider table; a caption wider
// than 72 pixels widens it by the same amount on both sides; in period mode
// its right edge moves 15 further.
TEST_F(VueChampCalendrier, BoutonAujourdhui) {
    m_p->SetOptionsCalendrier(CChampCalendrier::OPT_BOUTON_AUJOURDHUI, true);
    Taille(214, 225);
    m_p->SetLibelleAujourdhui(L"Auj");
    tagRECT rc{};
    m_pv->_GetRectBtnAujourdhui(&rc);
    EXPECT_TRUE((rc == tagRECT{67, 202, 147, 225})) << rc.left << " " << rc.right;
    EXPECT_EQ(eZone(70, 210), ZONE_CAL_BTN_AUJOURDHUI);
    EXPECT_EQ(eZone(60, 210), ZONE_CAL_RIEN);
    EXPECT_EQ(eZone(150, 210), ZONE_CAL_RIEN);

    m_p->SetLibelleAujourdhui(L"Aller au jour d'aujourd'hui");
    m_pv->_GetRectBtnAujourdhui(&rc);
    EXPECT_LT(rc.left, 67);
    EXPECT_EQ(67 - rc.left, rc.right - 147) << "symmetric";
    EXPECT_EQ(eZone(60, 210), ZONE_CAL_BTN_AUJOURDHUI);

    m_p->SetLibelleAujourdhui(L"Auj");
    m_p->SetOptionsCalendrier(CChampCalendrier::OPT_PERIODE, true);
    m_pv->_GetRectBtnAujourdhui(&rc);
    EXPECT_TRUE((rc == tagRECT{67, 202, 162, 225}));
    EXPECT_EQ(eZone(150, 210), ZONE_CAL_BTN_AUJOURDHUI_PERIODE);
    // A narrow control keeps the table's width.
    m_p->SetOptionsCalendrier(CChampCalendrier::OPT_PERIODE, false);
    Taille(4 + 7 * 10, 225);
    m_pv->_GetRectBtnAujourdhui(&rc);
    EXPECT_TRUE((rc == tagRECT{2, 202, 72, 225}));
}

// ---------------------------------------------------------------------------
// Looks

// Each layer gets a background colour of its own; the composed look shows
// the last layer that applies.
TEST_F(VueChampCalendrier, CouchesDuLookDUnJour) {
    CStyleCalendrier& st = *m_p->pclGetStyleCalendrier();
    for (int i = 0; i < CStyleCalendrier::NB_CADRE_JOUR; ++i) {
        st.clGetCadreJour(static_cast<ECadre>(i)).Reset();
        st.clGetCadreJour(static_cast<ECadre>(i)).SetCouleurFond(CCouleur(0x010000u * (i + 1)));
    }
    const auto clFond = [](ECadre e) { return static_cast<uint32_t>(CCouleur(0x010000u * (e + 1))); };
    // The day object's rows run where the program has day objects.
    CJourCalendrier* pclJour = m_p->_pclGetCreateJour(CDateCalendrier(L"20150210"));
    if (pclJour) pclJour->clGetStyle().SetCouleurFond(CCouleur(0x00AB00u));
    const uint32_t clJour = static_cast<uint32_t>(CCouleur(0x00AB00u));
    using C = CStyleCalendrier;
    struct Cas {
        int nLigne;
        uint32_t dwEtat;
        bool bJour;
        uint32_t dwOptions;
        uint32_t clAttendue;
    };
    const std::vector<Cas> cas = {
        {0, 0x1, false, 0, clFond(C::CADRE_LIGNE_PAIRE)},
        {1, 0x2, false, 0, clFond(C::CADRE_LIGNE_IMPAIRE)},
        {0, 0x10, false, 0, clFond(C::CADRE_DIMANCHE)},
        {0, 0x20, false, 0, clFond(C::CADRE_SAMEDI)},
        {0, 0x100 | 0x10, false, 0, clFond(C::CADRE_FERIE)},
        {0, 0x1000, false, 0, clFond(C::CADRE_FERIE)},
        {0, 0x8 | 0x100, false, 0, clFond(C::CADRE_HORS_BORNE)},
        {0, 0x4 | 0x8, false, 0, clFond(C::CADRE_AUTRE_MOIS)},
        {0, 0x4 | 0x40, false, 0, clFond(C::CADRE_AUJOURDHUI)},
        {0, 0x40, true, 0, clJour},
        {0, 0x4, true, 0, clFond(C::CADRE_AUTRE_MOIS)},
        {0, 0x4, true, 0x10, clJour},
        {0, 0x80 | 0x40, true, 0, clFond(C::CADRE_SELECTION)},
        {0, 0x800, false, 0, clFond(C::CADRE_LIGNE_PAIRE)},
    };
    for (size_t i = 0; i < cas.size(); ++i) {
        const Cas& c = cas[i];
        SCOPED_TRACE(i);
        if (c.bJour && !pclJour) continue;
        m_p->SetOptionsCalendrier(0x10, c.dwOptions & 0x10);
        CChampCalendrier::stINFOJOUR stInfo{c.dwEtat, 10, c.bJour ? pclJour : nullptr, CDateCalendrier(L"20150210")};
        CCadreLibelleAvecSurcharge* pcl = m_pv->_pclGetOrCreateStyleJourFromInfoJour(m_p.get(), c.nLigne, stInfo);
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(static_cast<uint32_t>(pcl->clGetCouleurFond()), c.clAttendue);
        pcl->nRelease();
    }
    // With option 0x20 an other-month day is the other-month frame itself.
    m_p->SetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_VIDE, true);
    CChampCalendrier::stINFOJOUR stAutre{0x4 | 0x40 | 0x80, -1, nullptr, CDateCalendrier(L"")};
    CCadreLibelleAvecSurcharge* pcl = m_pv->_pclGetOrCreateStyleJourFromInfoJour(m_p.get(), 0, stAutre);
    EXPECT_EQ(pcl, &st.clGetCadreJour(C::CADRE_AUTRE_MOIS));
    pcl->nRelease();
    // Hovered: the selection frame only when it is a nine-image frame.
    m_p->SetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_VIDE, false);
    st.clGetCadreJour(C::CADRE_SELECTION).SetStyle(CADRE_9IMAGES);
    CChampCalendrier::stINFOJOUR stSurvol{0x800, 10, nullptr, CDateCalendrier(L"20150210")};
    pcl = m_pv->_pclGetOrCreateStyleJourFromInfoJour(m_p.get(), 0, stSurvol);
    EXPECT_EQ(static_cast<uint32_t>(pcl->clGetCouleurFond()), clFond(C::CADRE_SELECTION));
    pcl->nRelease();
    // No layer that imposes anything: the working frame, with a reference.
    for (int i = 0; i < CStyleCalendrier::NB_CADRE_JOUR; ++i) st.clGetCadreJour(static_cast<ECadre>(i)).Reset();
    CChampCalendrier::stINFOJOUR stSimple{0x1, 10, nullptr, CDateCalendrier(L"20150210")};
    CCadreLibelleAvecSurcharge* pcl1 = m_pv->_pclGetOrCreateStyleJourFromInfoJour(m_p.get(), 0, stSimple);
    CCadreLibelleAvecSurcharge* pcl2 = m_pv->_pclGetOrCreateStyleJourFromInfoJour(m_p.get(), 0, stSimple);
    EXPECT_EQ(pcl1, pcl2);
    EXPECT_FALSE(pcl1->bEstCopiePrivee());
    pcl1->nRelease();
    pcl2->nRelease();
}

// A selected day that is also today shows the selection frame over the
// today frame; today alone shows the today frame.
TEST_F(VueChampCalendrier, SelectionSurAujourdhui) {
    CStyleCalendrier& st = *m_p->pclGetStyleCalendrier();
    st.clGetCadreJour(CStyleCalendrier::CADRE_AUJOURDHUI).SetCouleurFond(CCouleur(0x0000FFu));
    st.clGetCadreJour(CStyleCalendrier::CADRE_SELECTION).SetCouleurFond(CCouleur(0x00FF00u));
    const CDateCalendrier clAujourdhui = m_p->clGetAujourdHui();
    wchar_t sz[16];
    std::swprintf(sz, 16, L"%04d%02d01", clAujourdhui.nGetAnnee(), clAujourdhui.nGetMois());
    m_p->SetMoisCourant(sz);
    m_p->_JourSelectionne(clAujourdhui, CChampCalendrier::CAUSE_PROGRAMME, 5);
    CCadreLibelleAvecSurcharge* pcl = m_pv->_pclGetOrCreateStyleJour(0, clAujourdhui.nGetJour(), false);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(pcl->clGetCouleurFond()), static_cast<uint32_t>(CCouleur(0x00FF00u)));
    pcl->nRelease();
    pcl = m_pv->_pclGetOrCreateStyleJour(0, clAujourdhui.nGetJour(), true);
    EXPECT_NE(static_cast<uint32_t>(pcl->clGetCouleurFond()), static_cast<uint32_t>(CCouleur(0x00FF00u)))
        << "without today and selection";
    pcl->nRelease();
    CDateCalendrier clAutre = clAujourdhui;
    clAutre.ModifieJour(clAujourdhui.nGetJour() == 1 ? 2 : 1);
    m_p->_JourSelectionne(clAutre, CChampCalendrier::CAUSE_PROGRAMME, 5);
    pcl = m_pv->_pclGetOrCreateStyleJour(0, clAujourdhui.nGetJour(), false);
    EXPECT_EQ(static_cast<uint32_t>(pcl->clGetCouleurFond()), static_cast<uint32_t>(CCouleur(0x0000FFu)));
    pcl->nRelease();
}

// ---------------------------------------------------------------------------
// Repaints

// Hover: a new zone repaints the old and the new one (flag 16); the same
// day zone with another date too; the same zone and date nothing. Press
// likewise with flag 64.
TEST_F(VueChampCalendrier, RepeintsDuSurvolEtDeLAppui) {
    const tagRECT rc10{2 + 1 * 30, 50 + 2 * 25, 2 + 2 * 30, 50 + 3 * 25};  // Tuesday 10 February
    const tagRECT rc11{2 + 2 * 30, 50 + 2 * 25, 2 + 3 * 30, 50 + 3 * 25};
    const CDateCalendrier cl10(L"20150210"), cl11(L"20150211"), clVide(L"");
    m_pv->vSetZoneSurvol(ZONE_CAL_JOUR, cl10);
    ASSERT_EQ(m_p->vRepeints.size(), 1u);
    EXPECT_TRUE(m_p->vRepeints[0].bRect && m_p->vRepeints[0].rc == rc10);
    EXPECT_EQ(m_p->vRepeints[0].nFlags, 16u);
    EXPECT_EQ(m_pv->veGetZoneSurvol(), ZONE_CAL_JOUR);
    m_p->vRepeints.clear();
    m_pv->vSetZoneSurvol(ZONE_CAL_JOUR, cl10);
    EXPECT_TRUE(m_p->vRepeints.empty());
    m_pv->vSetZoneSurvol(ZONE_CAL_JOUR, cl11);
    ASSERT_EQ(m_p->vRepeints.size(), 2u);
    EXPECT_TRUE(m_p->vRepeints[0].rc == rc10);
    EXPECT_TRUE(m_p->vRepeints[1].rc == rc11);
    m_p->vRepeints.clear();
    m_pv->vSetZoneSurvol(ZONE_CAL_BTN_SUIVANT, clVide);
    ASSERT_EQ(m_p->vRepeints.size(), 2u);
    EXPECT_TRUE(m_p->vRepeints[0].rc == rc11);
    EXPECT_TRUE((m_p->vRepeints[1].rc == tagRECT{191, 2, 212, 23}));
    m_p->vRepeints.clear();
    m_pv->vSetZoneSurvol(ZONE_CAL_HORS_CHAMP, clVide);
    ASSERT_EQ(m_p->vRepeints.size(), 2u);
    EXPECT_FALSE(m_p->vRepeints[1].bRect) << "another zone: the whole client area";
    m_p->vRepeints.clear();

    // Press: a day zone pressed again with another date is refreshed only
    // while the hovered zone is a day.
    m_pv->vSetZoneCliquee(ZONE_CAL_JOUR, cl10);
    ASSERT_EQ(m_p->vRepeints.size(), 1u);
    EXPECT_EQ(m_p->vRepeints[0].nFlags, 64u);
    m_p->vRepeints.clear();
    m_pv->vSetZoneCliquee(ZONE_CAL_JOUR, cl11);
    EXPECT_TRUE(m_p->vRepeints.empty());
    m_pv->vSetZoneSurvol(ZONE_CAL_JOUR, cl11);
    m_p->vRepeints.clear();
    m_pv->vSetZoneCliquee(ZONE_CAL_JOUR, cl11);
    EXPECT_EQ(m_p->vRepeints.size(), 2u);
    EXPECT_EQ(m_pv->vclGetDateCliquee(), cl11);
    // The zones' states: pressed 1, hovered 4, greyed 2.
    EXPECT_EQ(m_pv->_vnGetNumEtatZone(ZONE_CAL_JOUR), 1);
    m_pv->vSetZoneSurvol(ZONE_CAL_BTN_PRECEDENT, clVide);
    EXPECT_EQ(m_pv->_vnGetNumEtatZone(ZONE_CAL_BTN_PRECEDENT), 4);
    EXPECT_EQ(m_pv->_vnGetNumEtatZone(ZONE_CAL_BTN_SUIVANT), 0);
}

// Installed as the control's view, the hovered and pressed days reach the
// day states the control computes (0x800 hovered, 0x200 pressed when
// selected), and through them the looks.
TEST_F(VueChampCalendrier, EtatsDuSurvolEtDeLAppuiDuControle) {
    m_p->_CreeVueEtControleur();
    auto* pv = dynamic_cast<CVueChampCalendrier_OBJ*>(m_p->pclGetVue());
    ASSERT_NE(pv, nullptr);
    const CDateCalendrier cl10(L"20150210"), cl11(L"20150211");
    m_p->_JourSelectionne(cl10, CChampCalendrier::CAUSE_PROGRAMME, 0);
    pv->vSetZoneSurvol(ZONE_CAL_JOUR, cl11);
    EXPECT_TRUE(m_p->stGetEtatJour(cl11).dwEtat & CChampCalendrier::ETAT_SURVOLE);
    EXPECT_FALSE(m_p->stGetEtatJour(cl10).dwEtat & CChampCalendrier::ETAT_SURVOLE);
    pv->vSetZoneCliquee(ZONE_CAL_JOUR, cl10);
    EXPECT_TRUE(m_p->stGetEtatJour(cl10).dwEtat & CChampCalendrier::ETAT_ENFONCE);
    EXPECT_FALSE(m_p->stGetEtatJour(cl11).dwEtat & CChampCalendrier::ETAT_ENFONCE) << "not selected";
    // The hovered day takes the nine-image selection frame's look.
    CStyleCalendrier& st = *m_p->pclGetStyleCalendrier();
    StyleFixe(st);
    st.clGetCadreJour(CStyleCalendrier::CADRE_SELECTION).SetStyle(CADRE_9IMAGES);
    CCadreLibelleAvecSurcharge* pcl = pv->_pclGetOrCreateStyleJour(2, 11, false);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(pcl->clGetCouleurFond()), static_cast<uint32_t>(CCouleur(0x6A240Au)));
    pcl->nRelease();
    pv->vSetZoneSurvol(ZONE_CAL_HORS_CHAMP, CDateCalendrier(L""));
    pcl = pv->_pclGetOrCreateStyleJour(2, 11, false);
    EXPECT_NE(static_cast<uint32_t>(pcl->clGetCouleurFond()), static_cast<uint32_t>(CCouleur(0x6A240Au)));
    pcl->nRelease();
}

// A day object's visual property repaints its cell when the day is in the
// displayed month; a property that changes no look, or a day of another
// month, repaints nothing. Month and mode changes repaint everything.
TEST_F(VueChampCalendrier, RepeintsDesJoursEtDesMois) {
    m_pv->vOnModifPropJour(20, CDateCalendrier(L"20150201"), 0);
    ASSERT_EQ(m_p->vRepeints.size(), 1u);
    EXPECT_TRUE((m_p->vRepeints[0].rc == tagRECT{182, 50, 212, 75}));
    m_p->vRepeints.clear();
    m_pv->vOnModifPropJour(4, CDateCalendrier(L"20150201"), 0);
    m_pv->vOnModifPropJour(20, CDateCalendrier(L"20150301"), 0);
    m_pv->vOnModifPropJour(20, CDateCalendrier(L"20150231"), 0);
    EXPECT_TRUE(m_p->vRepeints.empty());
    m_pv->vOnMoisChange(1, CDateCalendrier(L"20150101"), CDateCalendrier(L"20150201"));
    m_pv->vOnChangeModeAffiche(0, 1);
    ASSERT_EQ(m_p->vRepeints.size(), 2u);
    EXPECT_FALSE(m_p->vRepeints[0].bRect);
    EXPECT_EQ(m_p->vRepeints[0].nFlags, 1u);
}

// ---------------------------------------------------------------------------
// Drawing

// One month on the recording painter, against its reference journal:
// February 2015 with Monday first, the weekend and other-month looks, a
// selected day and the Today button.
TEST_F(VueChampCalendrier, JournalDUnMois) {
    StyleFixe(*m_p->pclGetStyleCalendrier());
    m_p->SetOptionsCalendrier(CChampCalendrier::OPT_BOUTON_AUJOURDHUI, true);
    m_p->SetLibelleAujourdhui(L"Aujourd'hui");
    m_p->_JourSelectionne(CDateCalendrier(L"20150217"), CChampCalendrier::CAUSE_PROGRAMME, 0);
    m_p->SetMoisCourant(L"20150201");
    Taille(214, 225);
    const std::string s = sJournal();
    kvessaicontroles::CompareJournalGolden(s, "calendrier_fevrier_2015.journal");
    // 42 day labels, 7 header letters, the title and the Today caption.
    EXPECT_EQ(kvessai::vLignesJournal(s, "DessineTexte").size(), 42u + 7u + 1u + 1u) << s;
}

// The header row draws the control's column texts: letters, or day names
// for languages 34 and 35; Hebrew letters for 40.
TEST_F(VueChampCalendrier, EnteteSelonLaLangue) {
    const auto vEntete = [&] {
        std::vector<std::string> v;
        for (const std::string& l : kvessai::vLignesJournal(sJournal(), "DessineTexte")) {
            int x, y, w, h;
            const size_t n = l.rfind('"');
            if (n == std::string::npos || std::sscanf(l.c_str() + n + 1, " %d,%d,%d,%d", &x, &y, &w, &h) != 4) continue;
            if (y >= 25 && y < 50) v.push_back(l.substr(l.find(" \"") + 2, n - l.find(" \"") - 2));
        }
        return v;
    };
    std::vector<std::string> v = vEntete();
    ASSERT_EQ(v.size(), 7u);
    for (const std::string& s : v) EXPECT_EQ(s.size(), 1u) << s;
    CLangueEssai clNoms(34);
    m_p->SetInfoLangue_OBJ(&clNoms);
    v = vEntete();
    ASSERT_EQ(v.size(), 7u);
    for (const std::string& s : v) EXPECT_GT(s.size(), 1u) << s;
    CLangueEssai clHebreu(40);
    m_p->SetInfoLangue_OBJ(&clHebreu);
    v = vEntete();
    ASSERT_EQ(v.size(), 7u);
    EXPECT_EQ(v[0], "\xD7\x91") << "bet, Monday first";
    EXPECT_EQ(v[6], "\xD7\x90") << "alef, Sunday";
    m_p->SetInfoLangue_OBJ(nullptr);
}

// In the month table the selected date's month (same year) takes the
// selection frame; another year's same month does not.
TEST_F(VueChampCalendrier, MoisSelectionneDansLeTableau) {
    StyleFixe(*m_p->pclGetStyleCalendrier());
    m_p->_JourSelectionne(CDateCalendrier(L"20150217"), CChampCalendrier::CAUSE_PROGRAMME, 0);
    m_p->SetMoisCourant(L"20150101");
    m_p->OnMoisChoixOuvre();
    // February: column 1, row 0 of 70 x 43 cells from (2, 25).
    std::vector<std::string> v = kvessai::vLignesJournal(sJournal(), "RemplitRectangle B:0,#0a246aff");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v[0].find(" 72,25,70,43"), std::string::npos) << v[0];
    m_p->SetMoisCourant(L"20160101");
    EXPECT_TRUE(kvessai::vLignesJournal(sJournal(), "RemplitRectangle B:0,#0a246aff").empty());
}

// Grid mode (day frame and look both of style 2 with the same line colour):
// the cells draw as style 26 and the top-left grid lines of the displayed
// month's cells of row 0 and column 0 are drawn, with those of the first
// week of row 1 as well when the other-month frame is not a grid frame;
// the header row draws its own.
TEST_F(VueChampCalendrier, GrilleDuJour) {
    StyleFixe(*m_p->pclGetStyleCalendrier());
    CStyleCalendrier& st = *m_p->pclGetStyleCalendrier();
    const CCouleur clGrille(0x123456u);
    CCadreLibelleAvecSurcharge& clJour = st.clGetCadreJour(CStyleCalendrier::CADRE_JOUR);
    clJour.SetStyle(CADRE_LIGNE);
    clJour.SetEpaisseur(1);
    clJour.SetCouleurs(clGrille, clGrille);
    st.clGetCadreJour(CStyleCalendrier::CADRE_AUTRE_MOIS).SetStyle(CADRE_LIGNE);
    // Top-left lines (a polyline going up then right) of that colour, in
    // the header row and in the day table.
    const auto Compte = [&](int* pnEntete, int* pnTableau) {
        *pnEntete = *pnTableau = 0;
        for (const std::string& l : kvessai::vLignesJournal(sJournal(), "DessinePolyligne P:0,1,#563412ff [")) {
            int x1, y1, x2, y2, x3, y3;
            if (std::sscanf(l.c_str() + l.find('[') + 1, "%d,%d %d,%d %d,%d", &x1, &y1, &x2, &y2, &x3, &y3) != 6) continue;
            if (x1 != x2 || y2 != y3 || y2 >= y1) continue;
            ++(y2 < 50 ? *pnEntete : *pnTableau);
        }
    };
    int nEntete = 0, nTableau = 0;
    Compte(&nEntete, &nTableau);
    EXPECT_EQ(nEntete, 7);
    // 1 February (row 0), then 2, 9, 16 and 23 February (column 0).
    EXPECT_EQ(nTableau, 5);
    st.clGetCadreJour(CStyleCalendrier::CADRE_AUTRE_MOIS).SetStyle(CADRE_FOND);
    Compte(&nEntete, &nTableau);
    // And 3 to 7 February, the rest of the first week in row 1.
    EXPECT_EQ(nTableau, 10);
    // Another line colour on the look: no grid of the day frame.
    st.clGetCadreJour(CStyleCalendrier::CADRE_LIGNE_PAIRE).SetCouleurs(CCouleur::Rouge, CCouleur::Rouge);
    st.clGetCadreJour(CStyleCalendrier::CADRE_LIGNE_PAIRE).SetSurcharge(SURCHARGE_CADRE, 1);
    st.clGetCadreJour(CStyleCalendrier::CADRE_LIGNE_PAIRE).SetStyle(CADRE_LIGNE);
    Compte(&nEntete, &nTableau);
    EXPECT_LT(nTableau, 10);
}

// The month table draws twelve month names and no day; option 0x20 leaves
// the other months' cells without a number.
TEST_F(VueChampCalendrier, DessinMoisEtCellulesVides) {
    m_p->OnMoisChoixOuvre();
    EXPECT_EQ(kvessai::vLignesJournal(sJournal(), "DessineTexte").size(), 12u + 1u);
    m_p->OnMoisChoixFerme();
    m_p->SetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_VIDE, true);
    // February 2015 with Monday first: 6 days before, 8 after.
    EXPECT_EQ(kvessai::vLignesJournal(sJournal(), "DessineTexte").size(), 28u + 7u + 1u);
}

// The Next arrow is grey once the next month starts after the maximum, the
// Previous one stays in the button frame's text colour; greyed, both are
// grey and every zone is in state 2.
TEST_F(VueChampCalendrier, FlechesGrisees) {
    StyleFixe(*m_p->pclGetStyleCalendrier());
    const auto vFleches = [&] { return kvessai::vLignesJournal(sJournal(), "RemplitPolygone"); };
    std::vector<std::string> v = vFleches();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NE(v[0].find("B:0,#000000ff"), std::string::npos) << v[0];
    EXPECT_NE(v[1].find("B:0,#000000ff"), std::string::npos) << v[1];
    m_p->xSet_PropBorneMax(clTexte(L"20150228"), nullptr);
    v = vFleches();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NE(v[0].find("B:0,#000000ff"), std::string::npos) << v[0];
    EXPECT_EQ(v[1].find("B:0,#000000ff"), std::string::npos) << v[1];
    m_p->xSet_PropBorneMax(clTexte(L"20150301"), nullptr);
    EXPECT_NE(vFleches()[1].find("B:0,#000000ff"), std::string::npos) << "March is allowed";
    m_p->SetState(CFenCommun::FEN_GRISE);
    ASSERT_TRUE(m_p->bIsGrayed());
    v = vFleches();
    EXPECT_EQ(v[0].find("B:0,#000000ff"), std::string::npos) << v[0];
    EXPECT_EQ(m_pv->_vnGetNumEtatZone(ZONE_CAL_BTN_SUIVANT), 2);
}

// In month-choice mode the title shows the year alone and a hovered month
// cell repaints the month table.
TEST_F(VueChampCalendrier, ModeMoisTitreEtSurvol) {
    m_p->OnMoisChoixOuvre();
    const auto v = kvessai::vLignesJournal(sJournal(), "DessineTexte");
    ASSERT_FALSE(v.empty());
    EXPECT_NE(v[0].find("\"2015\""), std::string::npos) << v[0];
    m_p->vRepeints.clear();
    m_pv->vSetZoneSurvol(ZONE_CAL_MOIS, CDateCalendrier(L"20150301"));
    ASSERT_EQ(m_p->vRepeints.size(), 1u);
    EXPECT_TRUE((m_p->vRepeints[0].rc == tagRECT{2, 25, 212, 200}));
    m_p->vRepeints.clear();
    m_pv->vSetZoneSurvol(ZONE_CAL_MOIS, CDateCalendrier(L"20150401"));
    EXPECT_EQ(m_p->vRepeints.size(), 2u) << "another month cell";
}

// The images load by name through the application: files of a temporary
// folder.
class VueChampCalendrierImages : public VueChampCalendrier {
protected:
    void SetUp() override {
        VueChampCalendrier::SetUp();
        ASSERT_TRUE(OBJ_bCreeExe());
        ASSERT_TRUE(m_dir.isValid());
        StyleFixe(*m_p->pclGetStyleCalendrier());
    }
    void TearDown() override {
        VueChampCalendrier::TearDown();
        OBJ_LibereExe();
    }
    // A picture of one colour written as PNG; its path.
    std::wstring sEcrit(const char* pszNom, int w, int h) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(0xFF336699u);
        const QString sChemin = QDir(m_dir.path()).filePath(pszNom);
        EXPECT_TRUE(image.save(sChemin, "PNG"));
        return sChemin.toStdWString();
    }
    void Efface(const std::wstring& s) { QFile::remove(QString::fromStdWString(s)); }
    QTemporaryDir m_dir;
};

// The buttons draw the style's images (three states side by side in a
// 63 x 21 picture) in the button frame, in place of the arrows; they load
// once per style change: a file removed after the first drawing is still
// drawn until the style changes.
TEST_F(VueChampCalendrierImages, ImagesDesBoutons) {
    CStyleCalendrier& st = *m_p->pclGetStyleCalendrier();
    const std::wstring sSuivant = sEcrit("suivant.png", 63, 21);
    st.SetImageSuivant(sSuivant.c_str());
    m_pv->vOnStyleChange();
    std::string s = sJournal();
    // The next button: its image with three states; the previous one: an arrow.
    EXPECT_EQ(kvessai::vLignesJournal(s, "DessineImage I:63x21 S:2,3 191,2,21,21").size(), 1u) << s;
    EXPECT_EQ(kvessai::vLignesJournal(s, "RemplitPolygone").size(), 1u) << s;
    Efface(sSuivant);
    EXPECT_EQ(kvessai::vLignesJournal(sJournal(), "DessineImage I:63x21").size(), 1u) << "kept";
    m_pv->vOnStyleChange();
    s = sJournal();
    EXPECT_TRUE(kvessai::vLignesJournal(s, "DessineImage").empty()) << s;
    EXPECT_EQ(kvessai::vLignesJournal(s, "RemplitPolygone").size(), 2u) << s;
}

// The Image property's picture is drawn over the client area with the
// style's background image style, loaded once per name.
TEST_F(VueChampCalendrierImages, ImageDeFond) {
    const std::wstring sFond = sEcrit("fond.png", 8, 8);
    m_p->xSet_PropImage(clTexte(sFond.c_str()), nullptr);
    const std::string s = sJournal();
    const auto v = kvessai::vLignesJournal(s, "DessineImage");
    ASSERT_EQ(v.size(), 1u) << s;
    EXPECT_EQ(v[0].rfind("DessineImage I:8x8 S:", 0), 0u) << v[0];
    EXPECT_NE(v[0].find(" 0,0,214,200"), std::string::npos) << v[0];
    EXPECT_EQ(kvessai::vLignesJournal(s)[0].rfind("DessineImage", 0), 0u) << "drawn first";
    Efface(sFond);
    EXPECT_EQ(kvessai::vLignesJournal(sJournal(), "DessineImage I:8x8").size(), 1u) << "kept";
    m_p->xSet_PropImage(clTexte(L""), nullptr);
    EXPECT_TRUE(kvessai::vLignesJournal(sJournal(), "DessineImage").empty());
}

}  // namespace essai_vue_calendrier
