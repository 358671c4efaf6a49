// The calendar's controller driven through Qt's events in an open window:
// the month buttons and their repeat on a test clock (the repeat's timer is
// replaced by one the test fires itself, so no time passes), a greyed
// button, day selection by click, drag, Control- and Shift-click, the other
// zones, the keys, the closing of a popup by keys and mouse, a tick inside a
// month-change code, and a repeat whose code or widget goes away.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimerEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>
#include <vector>

#include "base/values/Any.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/ChampCalendrier.h"
#include "gui/controles/ControleurChampCalendrier_OBJ.h"
#include "gui/controles/VueChampCalendrier_OBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/valeurs/ValeursOBJ.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_controleur_calendrier {

CAny Texte(const wchar_t* psz) {
    CAny a;
    SetCAnyTexte(&a, psz);
    return a;
}
CAny Entier(int n) {
    CAny a;
    SetCAnyEntier(&a, n);
    return a;
}
CDateCalendrier D(const wchar_t* psz) { return CDateCalendrier(psz); }
std::wstring W(const wchar_t* psz) { return psz ? psz : L""; }

// The test clock of the repeat: the timer asked, its interval, and the
// timers started and stopped.
struct CHorloge {
    int nProchainId = 100;
    int nId = 0;
    int nIntervalle = 0;
    int nArmes = 0;
    int nArretes = 0;
    static CHorloge* s_p;
    static int nArme(QObject*, int nDelaiMs) {
        s_p->nId = ++s_p->nProchainId;
        s_p->nIntervalle = nDelaiMs;
        ++s_p->nArmes;
        return s_p->nId;
    }
    static void Arrete(QObject*, int nId) {
        if (nId == s_p->nId) s_p->nId = 0;
        ++s_p->nArretes;
    }
};
CHorloge* CHorloge::s_p = nullptr;

// A calendar whose destruction is counted.
class CCalendrierCompte : public CChampCalendrier {
public:
    static inline int s_nDetruits = 0;
    ~CCalendrierCompte() override { ++s_nDetruits; }
};

class ControleurCalendrier : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(400, 300);
        CHorloge::s_p = &m_clHorloge;
        CControleurChampCalendrier_OBJ::s_SetTimer(CHorloge::nArme, CHorloge::Arrete);
    }
    void TearDown() override {
        CControleurChampCalendrier_OBJ::s_SetTimer(nullptr, nullptr);
        CHorloge::s_p = nullptr;
        CFenetreOuverteEssai::TearDown();
    }
    // A calendar of 210 x 180 on screen in the window, showing March 2024
    // with the 15th selected.
    CChampCalendrier* Ajoute(uint32_t dwOptions, uint64_t qwID = 0x4801) {
        auto* pcl = new CCalendrierCompte();
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetName(L"CAL");
        pcl->SetQWID(qwID);
        pcl->SetOptionsCalendrier(0xFF, false);
        pcl->SetOptionsCalendrier(dwOptions, true);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        pcl->SetSize(210, 180);
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        // The window is not shown: no resize event gives the client size,
        // taken here from the client rectangle the events are read in.
        CInfoDessin clDessin;
        tagRECT rc{0, 0, 0, 0};
        CVueBase_QT::s_bCalculeOffsetZoneClient(pcl, &clDessin, &rc);
        m_ptClient = QPoint(clDessin.nGetOffsetX(), clDessin.nGetOffsetY());
        pcl->SetDimentionInt_NoWindowCall(rc.right - rc.left, rc.bottom - rc.top);
        pcl->xSet_PropValeur(Texte(L"20240315"), nullptr);
        m_pcl = pcl;
        return pcl;
    }
    CControleurChampCalendrier_OBJ* ctl() const {
        CControleurBase_OBJ* p = m_pcl->pclGetControleur() ? m_pcl->pclGetControleur()->vpclGetControleur_OBJ() : nullptr;
        return p ? p->vpclCastToCControleurChampCalendrier_OBJ() : nullptr;
    }
    QWidget* w() const { return m_pcl->pGetWidget(); }
    // A point of the zone (and of the date, when given) found through the
    // view's own hit test.
    QPoint pt(EZoneChamp eZone, const wchar_t* pszDate = nullptr) const {
        auto* pclVue = dynamic_cast<CVueChampCalendrier_OBJ*>(m_pcl->pclGetVue());
        if (!pclVue) return QPoint(-1, -1);
        // A day: the middle of its cell.
        tagRECT rc{0, 0, 0, 0};
        if (eZone == ZONE_CAL_JOUR && pszDate && pclVue->bGetRectJour(nullptr, D(pszDate), &rc, 1)) {
            const QPoint p((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
            CDateCalendrier cl(L"");
            EXPECT_EQ(pclVue->eGetZoneFromPos(tagPOINT{p.x(), p.y()}, &cl), eZone);
            EXPECT_EQ(W(cl.pszGet()), pszDate);
            return p + m_ptClient;
        }
        for (int y = 1; y < m_pcl->nGetHauteurInt(); y += 3)
            for (int x = 1; x < m_pcl->nGetLargeurInt(); x += 3) {
                CDateCalendrier cl(L"");
                if (pclVue->eGetZoneFromPos(tagPOINT{x, y}, &cl) != eZone) continue;
                if (pszDate && W(cl.pszGet()) != pszDate) continue;
                return QPoint(x, y) + m_ptClient;
            }
        ADD_FAILURE() << "no point of zone " << eZone;
        return QPoint(-1, -1);
    }
    // The left button sent to the calendar's widget at that very point (the
    // test's own events: Qt's test mouse goes through the top window, whose
    // placement of a hidden child is not the child's).
    void Bouton(QEvent::Type eType, Qt::KeyboardModifiers eMod, QPoint p) {
        QMouseEvent e(eType, p, w()->mapToGlobal(p), Qt::LeftButton,
                      eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, eMod);
        QCoreApplication::sendEvent(w(), &e);
    }
    void Clic(Qt::KeyboardModifiers eMod, QPoint p) {
        Bouton(QEvent::MouseButtonPress, eMod, p);
        Bouton(QEvent::MouseButtonRelease, eMod, p);
    }
    std::wstring sMois() { return W(m_pcl->vclGetMoisCourant().pszGet()); }
    // Fires the repeat's timer as Qt would.
    void Tick() {
        QTimerEvent e(m_clHorloge.nId);
        QCoreApplication::sendEvent(w(), &e);
    }
    static CInfoEveClavier Touche(int nCode, int nModifieur = 0) {
        CInfoEveClavier cl;
        cl.m_nCharCode = nCode;
        cl.m_bVirtualKey = 1;
        cl.m_nModifieur = nModifieur;
        return cl;
    }
    std::vector<std::wstring> vSelection() {
        std::vector<std::wstring> v;
        CDateCalendrier cl(L"");
        for (int i = 0; m_pcl->bGetSelectionParOrdreDePosition(i, &cl); ++i) v.push_back(W(cl.pszGet()));
        return v;
    }

    CHorloge m_clHorloge;
    CChampCalendrier* m_pcl = nullptr;
    QPoint m_ptClient;  // the client area's origin in the widget
};

TEST_F(ControleurCalendrier, CreeParLeCalendrier) {
    Ajoute(0x2 | 0x8);
    ASSERT_NE(ctl(), nullptr);
    EXPECT_EQ(m_pcl->vpclCreateControleur(1), nullptr);
    CDateCalendrier cl(L"");
    const QPoint p = pt(ZONE_CAL_JOUR, L"20240320") - m_ptClient;
    EXPECT_EQ(ctl()->_eGetZoneFromPos(p.x(), p.y(), &cl), ZONE_CAL_JOUR);
    EXPECT_STREQ(cl.pszGet(), L"20240320");
}

// Holding the previous-month button steps back at once, after 160 ms, five
// times every 80 ms, then 4 ms sooner each time down to 20 ms, where it
// stays; the release stops the repeat.
TEST_F(ControleurCalendrier, RepetitionDuBoutonTenu) {
    Ajoute(0x2 | 0x8);
    ASSERT_NE(ctl(), nullptr);
    const QPoint p = pt(ZONE_CAL_BTN_PRECEDENT);
    std::vector<int> vTemps;
    int nMaintenant = 0;
    std::wstring sAvant = sMois();
    Bouton(QEvent::MouseButtonPress, Qt::NoModifier, p);
    if (sMois() != sAvant) vTemps.push_back(nMaintenant);
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(m_clHorloge.nId, 0);
        nMaintenant += m_clHorloge.nIntervalle;
        sAvant = sMois();
        Tick();
        if (sMois() != sAvant) vTemps.push_back(nMaintenant);
    }
    EXPECT_EQ(vTemps, (std::vector<int>{0, 160, 240, 320, 400, 480, 560, 616, 668, 716, 760, 800, 836, 868, 896, 920,
                                        940, 960, 980, 1000, 1020}));
    // 21 months back from March 2024.
    EXPECT_EQ(sMois(), L"20220601");
    Bouton(QEvent::MouseButtonRelease, Qt::NoModifier, p);
    EXPECT_EQ(m_clHorloge.nId, 0);
    EXPECT_EQ(ctl()->nGetIdTimer(), 0);
    EXPECT_EQ(ctl()->nGetZoneRepetition(), 0);
    // A timer of the widget that is not the repeat's steps nothing.
    sAvant = sMois();
    QTimerEvent e(12345);
    QCoreApplication::sendEvent(w(), &e);
    EXPECT_EQ(sMois(), sAvant);
}

TEST_F(ControleurCalendrier, IntervallesDeRepetition) {
    struct Cas {
        uint32_t dwFlags;
        int nCompte;
        int nAttendu;
    } tab[] = {{0, 0, 160}, {0, 9, 160}, {1, 1, 80}, {1, 5, 80}, {0x21, 6, 56}, {0x21, 14, 24},
               {0x21, 15, 20}, {0x21, 16, 20}, {0x21, 1000, 20}, {0x21, -3, 80}};
    for (const Cas& c : tab)
        EXPECT_EQ(CControleurChampCalendrier_OBJ::snIntervalleRepetition(c.dwFlags, c.nCompte), c.nAttendu)
            << c.dwFlags << " " << c.nCompte;
}

// At the last allowed month the next-month button is greyed: a press does
// nothing and starts no timer, and Alt+Right is passed to Qt; Alt+Left
// still goes back.
TEST_F(ControleurCalendrier, BoutonSuivantGrise) {
    Ajoute(0x2 | 0x8);
    m_pcl->xSet_PropBorneMax(Texte(L"20240331"), nullptr);
    ASSERT_TRUE(m_pcl->vbBoutonEstGrise(ZONE_CAL_BTN_SUIVANT));
    const QPoint p = pt(ZONE_CAL_BTN_SUIVANT);
    EXPECT_EQ(ctl()->_eGetZoneFromPos(p.x() - m_ptClient.x(), p.y() - m_ptClient.y(), nullptr), ZONE_CAL_RIEN);
    Bouton(QEvent::MouseButtonPress, Qt::NoModifier, p);
    EXPECT_EQ(sMois(), L"20240301");
    EXPECT_EQ(m_clHorloge.nArmes, 0);
    Bouton(QEvent::MouseButtonRelease, Qt::NoModifier, p);
    EXPECT_EQ(ctl()->veQuandPresseBoutonClavier(Touche(CControleurChampCalendrier_OBJ::VK_DROITE, MODIFIEUR_ALT)), 1);
    EXPECT_EQ(sMois(), L"20240301");
    EXPECT_EQ(ctl()->veQuandPresseBoutonClavier(Touche(CControleurChampCalendrier_OBJ::VK_GAUCHE, MODIFIEUR_ALT)), 0);
    EXPECT_EQ(sMois(), L"20240201");
    EXPECT_EQ(ctl()->veQuandPresseBoutonClavier(Touche('A', MODIFIEUR_ALT)), 1);
    // The same through Qt's key events: Alt+Right back to March, then
    // greyed again and left to Qt.
    QTest::keyClick(w(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(sMois(), L"20240301");
    QTest::keyClick(w(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(sMois(), L"20240301");
}

// Keys without Alt move the selected day; other keys go to Qt.
TEST_F(ControleurCalendrier, TouchesDeplacentLeJour) {
    Ajoute(0x2 | 0x8);
    using C = CControleurChampCalendrier_OBJ;
    struct Cas {
        int nCode;
        int nReponse;
        const wchar_t* pszJour;
    } tab[] = {{C::VK_DROITE, 0, L"20240316"}, {C::VK_BAS, 0, L"20240323"}, {C::VK_GAUCHE, 0, L"20240322"},
               {C::VK_HAUT, 0, L"20240315"},   {'A', 1, L"20240315"},      {9, 1, L"20240315"}};
    for (const Cas& c : tab) {
        EXPECT_EQ(ctl()->veQuandPresseBoutonClavier(Touche(c.nCode)), c.nReponse) << c.nCode;
        EXPECT_EQ(W(m_pcl->pszGetSelection(0)), c.pszJour) << c.nCode;
    }
    // Through Qt's key event as well.
    QTest::keyClick(w(), Qt::Key_Right);
    EXPECT_EQ(W(m_pcl->pszGetSelection(0)), L"20240316");
}

// Pressing on one day and releasing on another: with option 64 the drag
// selects the period between them, without it the first day stays alone.
// With option 64 and one day already chosen, the press extends from that
// day (the drag then moves the period's end, the 15th staying its start).
TEST_F(ControleurCalendrier, GlisserAvecEtSansPeriode) {
    struct Cas {
        uint32_t dwOptions;
        const wchar_t* pszValeur;  // the value before the drag
        std::vector<std::wstring> vAttendu;
    } tab[] = {{0x2 | 0x8, L"", {L"20240305"}},
               {0x2 | 0x8, L"20240315", {L"20240305"}},
               {0x2 | 0x8 | 0x40, L"", {L"20240305", L"20240306", L"20240307", L"20240308", L"20240309", L"20240310",
                                        L"20240311", L"20240312"}},
               {0x2 | 0x8 | 0x40, L"20240301\t20240302", {L"20240305", L"20240306", L"20240307", L"20240308",
                                                           L"20240309", L"20240310", L"20240311", L"20240312"}},
               {0x2 | 0x8 | 0x40, L"20240315", {L"20240312", L"20240313", L"20240314", L"20240315"}}};
    uint64_t qwID = 0x4810;
    for (const Cas& c : tab) {
        Ajoute(c.dwOptions, qwID++);
        m_pcl->xSet_PropValeur(Texte(c.pszValeur), nullptr);
        const QPoint a = pt(ZONE_CAL_JOUR, L"20240305"), b = pt(ZONE_CAL_JOUR, L"20240309"),
                     z = pt(ZONE_CAL_JOUR, L"20240312");
        Bouton(QEvent::MouseButtonPress, Qt::NoModifier, a);
        Souris(w(), QEvent::MouseMove, b, Qt::LeftButton);
        Souris(w(), QEvent::MouseMove, z, Qt::LeftButton);
        Bouton(QEvent::MouseButtonRelease, Qt::NoModifier, z);
        EXPECT_EQ(vSelection(), c.vAttendu) << c.dwOptions << " " << W(c.pszValeur).size();
        IVueChampCalendrier* piVue = m_pcl->piGetVueCalendrier();
        ASSERT_NE(piVue, nullptr);
        EXPECT_EQ(piVue->veGetZoneCliquee(), ZONE_CAL_RIEN);
    }
}

// A held month button stays the hovered zone while the mouse is elsewhere.
TEST_F(ControleurCalendrier, BoutonTenuResteSurvole) {
    Ajoute(0x2 | 0x8);
    IVueChampCalendrier* piVue = m_pcl->piGetVueCalendrier();
    ASSERT_NE(piVue, nullptr);
    Bouton(QEvent::MouseButtonPress, Qt::NoModifier, pt(ZONE_CAL_BTN_PRECEDENT));
    Souris(w(), QEvent::MouseMove, pt(ZONE_CAL_JOUR), Qt::LeftButton);
    EXPECT_EQ(piVue->veGetZoneSurvol(), ZONE_CAL_BTN_PRECEDENT);
    Bouton(QEvent::MouseButtonRelease, Qt::NoModifier, pt(ZONE_CAL_JOUR));
    Souris(w(), QEvent::MouseMove, pt(ZONE_CAL_TITRE_MOIS), Qt::NoButton);
    EXPECT_EQ(piVue->veGetZoneSurvol(), ZONE_CAL_TITRE_MOIS);
}

// With multi-selection, Control-click adds a day and Control-click on a
// selected day takes it away.
TEST_F(ControleurCalendrier, ControlClicDeselectionne) {
    Ajoute(0x1 | 0x2 | 0x8);
    ASSERT_TRUE(m_pcl->bMultiSelectionAutorisee());
    Clic(Qt::NoModifier, pt(ZONE_CAL_JOUR, L"20240305"));
    Clic(Qt::ControlModifier, pt(ZONE_CAL_JOUR, L"20240307"));
    Clic(Qt::ControlModifier, pt(ZONE_CAL_JOUR, L"20240320"));
    EXPECT_EQ(vSelection(), (std::vector<std::wstring>{L"20240305", L"20240307", L"20240320"}));
    Clic(Qt::ControlModifier, pt(ZONE_CAL_JOUR, L"20240307"));
    EXPECT_EQ(vSelection(), (std::vector<std::wstring>{L"20240305", L"20240320"}));
    // A plain click keeps one day.
    Clic(Qt::NoModifier, pt(ZONE_CAL_JOUR, L"20240311"));
    EXPECT_EQ(vSelection(), (std::vector<std::wstring>{L"20240311"}));
}

// A click on the month title opens the month list, a second one closes it.
TEST_F(ControleurCalendrier, TitreOuvreEtFermeLaListe) {
    Ajoute(0x2 | 0x8);
    Clic(Qt::NoModifier, pt(ZONE_CAL_TITRE_MOIS));
    EXPECT_EQ(m_pcl->eGetModeAffichage(), CChampCalendrier::MODE_MOIS);
    Clic(Qt::NoModifier, pt(ZONE_CAL_TITRE_MOIS));
    EXPECT_EQ(m_pcl->eGetModeAffichage(), CChampCalendrier::MODE_JOURS);
}

// The month-change code of the third repeat takes the calendar from its
// window: that tick stops, no timer is started again, and the calendar goes
// once the tick let it go.
TEST_F(ControleurCalendrier, CodeQuiDetruitPendantLaRepetition) {
    CCalendrierCompte::s_nDetruits = 0;
    CChampCalendrier* pcl = Ajoute(0x2 | 0x8, 0x4820);
    int nCodes = 0;
    m_vm.EnregistreCodeIdentite(0x4820, 118, [this, pcl, &nCodes](kvhost::CHostExecutionCode&) {
        if (++nCodes == 3) m_pclFen->DelChamp(pcl);
        return 1;
    });
    const QPoint p = pt(ZONE_CAL_BTN_PRECEDENT);
    Bouton(QEvent::MouseButtonPress, Qt::NoModifier, p);
    ASSERT_NE(m_clHorloge.nId, 0);
    Tick();
    ASSERT_NE(m_clHorloge.nId, 0);
    const int nArmesAvant = m_clHorloge.nArmes;
    Tick();  // its code lets the calendar go
    EXPECT_EQ(nCodes, 3);
    EXPECT_EQ(m_clHorloge.nId, 0);
    EXPECT_LE(m_clHorloge.nArmes, nArmesAvant + 1);
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CCalendrierCompte::s_nDetruits, 1);
    m_pcl = nullptr;
}

// In a popup calendar, Enter closes with cause 1 (the chosen day kept),
// Escape with cause 2 (the choice emptied); outside a popup neither closes
// nor empties anything. The keys are handled (not passed to Qt).
TEST_F(ControleurCalendrier, EntreeEtEchapDansUnPopup) {
    struct Cas {
        Qt::Key eTouche;
        bool bPopup;
        const wchar_t* pszAttendu;
    } tab[] = {{Qt::Key_Return, true, L"20240315"}, {Qt::Key_Escape, true, L""}, {Qt::Key_Space, true, L"20240315"},
               {Qt::Key_Escape, false, L"20240315"}};
    for (const Cas& c : tab) {
        if (!m_pclFen) OuvreFenetre(400, 300);
        Ajoute(0x2 | 0x8);
        m_pcl->SetDansPopup(c.bPopup ? 1 : 0);
        int nFermetures = 0;
        m_vm.EnregistreCodeIdentite(0x100, 2, [&nFermetures](kvhost::CHostExecutionCode&) {
            ++nFermetures;
            return 1;
        });
        QTest::keyClick(w(), c.eTouche);
        EXPECT_EQ(W(m_pcl->pszGetSelection(0)), c.pszAttendu) << c.eTouche << " " << c.bPopup;
        // The window holding the popup calendar was closed (its closing code ran).
        EXPECT_EQ(nFermetures, c.bPopup ? 1 : 0) << c.eTouche;
        FermeFenetre();
    }
    using C = CControleurChampCalendrier_OBJ;
    OuvreFenetre(400, 300);
    Ajoute(0x2 | 0x8);
    EXPECT_EQ(ctl()->veQuandPresseBoutonClavier(Touche(C::VK_ENTREE)), 0);
    EXPECT_EQ(ctl()->veQuandPresseBoutonClavier(Touche(C::VK_ECHAP)), 0);
}

// A tick that arrives while a month-change code runs (a nested event loop
// of that code) does nothing: one month per tick.
TEST_F(ControleurCalendrier, TickPendantLeCodeDeChangementDeMois) {
    Ajoute(0x2 | 0x8, 0x4830);
    int nCodes = 0;
    m_vm.EnregistreCodeIdentite(0x4830, 118, [this, &nCodes](kvhost::CHostExecutionCode&) {
        ++nCodes;
        EXPECT_TRUE(m_pcl->bChangementMoisEnCours());
        Tick();
        return 1;
    });
    Bouton(QEvent::MouseButtonPress, Qt::NoModifier, pt(ZONE_CAL_BTN_PRECEDENT));
    EXPECT_EQ(sMois(), L"20240201");
    Tick();
    EXPECT_EQ(sMois(), L"20240101");
    EXPECT_EQ(nCodes, 2);
    EXPECT_EQ(ctl()->nGetCompteRepetition(), 1);
}

// The mouse in a popup calendar: a click released on the day it pressed
// closes with cause 1 (that day chosen); released on another day it does
// not close; a double click on a day or on Today closes.
TEST_F(ControleurCalendrier, SourisDansUnPopup) {
    enum EGeste { CLIC, GLISSE, DOUBLE_JOUR, DOUBLE_AUJOURDHUI };
    struct Cas {
        EGeste e;
        int nFermetures;
    } tab[] = {{CLIC, 1}, {GLISSE, 0}, {DOUBLE_JOUR, 1}, {DOUBLE_AUJOURDHUI, 1}};
    for (const Cas& c : tab) {
        if (!m_pclFen) OuvreFenetre(400, 300);
        Ajoute(0x2 | 0x8);
        m_pcl->SetDansPopup(1);
        int nFermetures = 0;
        m_vm.EnregistreCodeIdentite(0x100, 2, [&nFermetures](kvhost::CHostExecutionCode&) {
            ++nFermetures;
            return 1;
        });
        const QPoint a = pt(ZONE_CAL_JOUR, L"20240305"), b = pt(ZONE_CAL_JOUR, L"20240306");
        switch (c.e) {
            case CLIC: Clic(Qt::NoModifier, a); break;
            case GLISSE:
                Bouton(QEvent::MouseButtonPress, Qt::NoModifier, a);
                Bouton(QEvent::MouseButtonRelease, Qt::NoModifier, b);
                break;
            case DOUBLE_JOUR: {
                QMouseEvent e(QEvent::MouseButtonDblClick, a, w()->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
                QCoreApplication::sendEvent(w(), &e);
                break;
            }
            case DOUBLE_AUJOURDHUI: {
                const QPoint t = pt(ZONE_CAL_BTN_AUJOURDHUI);
                QMouseEvent e(QEvent::MouseButtonDblClick, t, w()->mapToGlobal(t), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
                QCoreApplication::sendEvent(w(), &e);
                break;
            }
        }
        EXPECT_EQ(nFermetures, c.nFermetures) << c.e;
        if (c.e != DOUBLE_AUJOURDHUI) EXPECT_EQ(W(m_pcl->pszGetSelection(0)), L"20240305") << c.e;
        FermeFenetre();
    }
}

// With multi-selection, Shift-click extends from the chosen day.
TEST_F(ControleurCalendrier, ShiftClicEtend) {
    Ajoute(0x1 | 0x2 | 0x8);
    Clic(Qt::NoModifier, pt(ZONE_CAL_JOUR, L"20240305"));
    Clic(Qt::ShiftModifier, pt(ZONE_CAL_JOUR, L"20240308"));
    EXPECT_EQ(vSelection(), (std::vector<std::wstring>{L"20240305", L"20240306", L"20240307", L"20240308"}));
}

// The other months' days answer a click only with option 8; Today selects
// today; in the month list a click released on the month it pressed shows
// that month and goes back to the days.
TEST_F(ControleurCalendrier, AutresZones) {
    Ajoute(0x2 | 0x8, 0x4840);
    Clic(Qt::NoModifier, pt(ZONE_CAL_JOUR_MOIS_PRECEDENT, L"20240227"));
    EXPECT_EQ(W(m_pcl->pszGetSelection(0)), L"20240227");
    Clic(Qt::NoModifier, pt(ZONE_CAL_BTN_AUJOURDHUI));
    EXPECT_EQ(W(m_pcl->pszGetSelection(0)), W(m_pcl->clGetAujourdHui().pszGet()));
    m_pcl->xSet_PropValeur(Texte(L"20240315"), nullptr);
    Clic(Qt::NoModifier, pt(ZONE_CAL_TITRE_MOIS));
    ASSERT_EQ(m_pcl->eGetModeAffichage(), CChampCalendrier::MODE_MOIS);
    const QPoint p = pt(ZONE_CAL_MOIS);
    CDateCalendrier clMois(L"");
    const QPoint pc = p - m_ptClient;
    ASSERT_EQ(ctl()->_eGetZoneFromPos(pc.x(), pc.y(), &clMois), ZONE_CAL_MOIS);
    Clic(Qt::NoModifier, p);
    EXPECT_EQ(m_pcl->eGetModeAffichage(), CChampCalendrier::MODE_JOURS);
    EXPECT_EQ(sMois().substr(0, 6), W(clMois.pszGet()).substr(0, 6));

    // Without option 8 the other months' cells carry no date: nothing.
    Ajoute(0x2, 0x4841);
    Clic(Qt::NoModifier, pt(ZONE_CAL_JOUR_MOIS_PRECEDENT));
    EXPECT_EQ(W(m_pcl->pszGetSelection(0)), L"20240315");
}

// The widget going while a month button is held stops the repeat (its Qt
// timers go with it); a later timer event steps nothing.
TEST_F(ControleurCalendrier, WidgetDetruitPendantLaRepetition) {
    Ajoute(0x2 | 0x8);
    Bouton(QEvent::MouseButtonPress, Qt::NoModifier, pt(ZONE_CAL_BTN_SUIVANT));
    ASSERT_NE(m_clHorloge.nId, 0);
    ASSERT_EQ(ctl()->nGetZoneRepetition(), ZONE_CAL_BTN_SUIVANT);
    delete m_pcl->pGetWidget();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(ctl(), nullptr);
    EXPECT_EQ(ctl()->nGetIdTimer(), 0);
    EXPECT_EQ(ctl()->nGetZoneRepetition(), 0);
    const std::wstring sAvant = sMois();
    CInfoEveTimer clTick;
    clTick.m_nIdTimer = m_clHorloge.nId;
    EXPECT_EQ(ctl()->veQuandEvenementTimer(clTick), 0);
    EXPECT_EQ(sMois(), sAvant);
}

}  // namespace essai_controleur_calendrier
