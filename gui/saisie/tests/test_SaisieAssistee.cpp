// The edit control's input history and programmed suggestions in a shown
// window (offscreen): keys through QTest to the editor, the drop-down list
// (a list control in drop-down mode) opened, filtered, sized and closed by
// the view-controller, the history kept through the host's persistence
// service, event codes 17 and 166 counted in the machine's call log.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLineEdit>
#include <cstdio>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/gdi/Rectangle2D.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/VueControleurSaisieAssisteeSurChamp.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/SaisieAssisteeSurChamp.h"
#include "gui/saisie/VueChampSaisie_QT.h"
#include "gui/style/StyleListe.h"
#include "gui/style/StyleSaisie.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_saisie_assistee {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

constexpr const wchar_t* HISTORIQUE = L"ListeHistoriqueSaisie";

class SaisieAssistee : public kvchampessai::CFenetrePersistanceEssai {
protected:
    void SetUp() override {
        CFenetrePersistanceEssai::SetUp();
        QWidget* pFenetre = m_pclFen->pGetFenetre();
        pFenetre->show();
        pFenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pFenetre));
    }
    // A named edit keeping an input history, shown with its widgets, its
    // codes 17 and 166 declared; its kept history written first when given.
    CSaisie* Ajoute(const wchar_t* pszHistorique = nullptr, bool bMotDePasse = false) {
        auto* pcl = new CSaisie;
        pcl->SetPassword(bMotDePasse);
        EXPECT_EQ(pcl->hResInit(), 0);
        pcl->SetName(L"SAI_Ville");
        kvchampessai::PlaceChamp(pcl, 10, 10 + 40 * m_nChamps, 200, 30);
        pcl->SetQWID(0x7B00 + ++m_nChamps);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        pcl->SetFaaMemoriseHistoriqueSaisie(true);
        if (pszHistorique) {
            pcl->_SauveMarquePersistance();
            Persiste(pcl, HISTORIQUE, pszHistorique);
        }
        for (int nCode : {17, 166})
            m_vm.EnregistreCodeIdentite(pcl->qwGetID(), static_cast<eID_FEN_TRAITEMENT>(nCode),
                                        [](kvhost::CHostExecutionCode&) { return 1; });
        return pcl;
    }
    static QLineEdit* Ligne(CSaisie* pcl) { return pcl->pclGetVueSaisie()->pclGetLineEdit(); }
    static void Focus(CSaisie* pcl) {
        Ligne(pcl)->setFocus(Qt::OtherFocusReason);
        QTest::qWait(1);
        ASSERT_TRUE(Ligne(pcl)->hasFocus());
    }
    static void Tape(CSaisie* pcl, const char* psz) {
        for (; *psz; ++psz) QTest::keyClick(Ligne(pcl), *psz);
    }
    static std::wstring Texte(CSaisie* pcl) {
        CTString s;
        pcl->GetTextAffiche(&s);
        return s.pszGet() ? s.pszGet() : L"";
    }
    static CVueControleurSaisieAssisteeSurChamp* Vue(CSaisie* pcl) {
        return static_cast<CVueControleurSaisieAssisteeSurChamp*>(pcl->piGetVueControleurSaisieAssistee());
    }
    static CChampListe* Liste(CSaisie* pcl) {
        return pcl->pclGetSaisieAssistee() ? pcl->pclGetSaisieAssistee()->pclGetListe() : nullptr;
    }
    static std::vector<std::wstring> Lignes(CSaisie* pcl) {
        std::vector<std::wstring> v;
        CChampListe* pclListe = Liste(pcl);
        for (long i = 0; pclListe && i < pclListe->nListeOccurrence(); ++i) {
            CTString s;
            pclListe->GetValeurAfficheeLigne(i, &s, 0);
            v.emplace_back(s.pszGet() ? s.pszGet() : L"");
        }
        return v;
    }
    static bool bOuverte(CSaisie* pcl) {
        CChampListe* pclListe = Liste(pcl);
        return pcl->bListeDDFaaSauveSaisieEstOuverte() && pclListe && pclListe->pGetWidget() &&
               pclListe->pGetWidget()->isVisible();
    }
    // The object's modification (17) and list-closing (166) codes in the
    // call log, in order.
    std::vector<int> Codes(CSaisie* pcl) const {
        char sz[48];
        std::snprintf(sz, sizeof sz, "bExecuteCode(%#llx, ", static_cast<unsigned long long>(pcl->qwGetID()));
        std::vector<int> v;
        for (const std::string& s : m_vm.Journal())
            if (const size_t n = s.find(sz); n != std::string::npos) {
                const int nCode = std::atoi(s.c_str() + n + std::strlen(sz));
                if (nCode == 17 || nCode == 166) v.push_back(nCode);
            }
        return v;
    }
    // The value left with: typed, then the exit checks.
    static void Quitte(CSaisie* pcl, const wchar_t* pszTexte) {
        pcl->SetTextAffiche(pszTexte, 1);
        pcl->AffichageVersValeurInterne();
        EXPECT_TRUE(pcl->bAccepteSortieEx(0));
    }

    int m_nChamps = 0;
};

// Two of three entries begin with the two letters typed in the other case:
// the drop-down opens holding them, on the first; a letter that no entry
// continues with empties the list and closes it.
TEST_F(SaisieAssistee, FiltreParLeDebutSansCasseEtFermeQuandRienNeSuit) {
    CSaisie* pcl = Ajoute(L"paris\nLyon\npau");
    Focus(pcl);
    Tape(pcl, "PA");
    EXPECT_EQ(Texte(pcl), L"PA");
    EXPECT_EQ(Lignes(pcl), (std::vector<std::wstring>{L"paris", L"pau"}));
    EXPECT_TRUE(bOuverte(pcl));
    EXPECT_EQ(Liste(pcl)->nGetSafeValeurPosition(), 0);
    // The list never takes the keyboard from the control.
    EXPECT_TRUE(Ligne(pcl)->hasFocus());
    Tape(pcl, "x");
    EXPECT_EQ(Texte(pcl), L"PAx");
    EXPECT_TRUE(Lignes(pcl).empty());
    EXPECT_FALSE(bOuverte(pcl));
}

// Down and F4 open the whole history; with an empty history nothing opens.
TEST_F(SaisieAssistee, BasEtF4OuvrentTout_RienSansHistorique) {
    CSaisie* pclVide = Ajoute();
    Focus(pclVide);
    QTest::keyClick(Ligne(pclVide), Qt::Key_Down);
    EXPECT_TRUE(Lignes(pclVide).empty());
    EXPECT_FALSE(bOuverte(pclVide));

    CSaisie* pcl = Ajoute(L"a\nb\nc");
    Focus(pcl);
    for (Qt::Key e : {Qt::Key_Down, Qt::Key_F4}) {
        QTest::keyClick(Ligne(pcl), e);
        EXPECT_EQ(Lignes(pcl).size(), 3u);
        EXPECT_TRUE(bOuverte(pcl));
        QTest::keyClick(Ligne(pcl), Qt::Key_Escape);
        EXPECT_FALSE(bOuverte(pcl));
    }
    EXPECT_TRUE(Codes(pcl).empty());
}

// Enter on a line of the open drop-down: the line's text with the caret at
// the end, the modification code, then 166; the key goes no further.
TEST_F(SaisieAssistee, EntreeSurUneLignePrendSonTexteEtLanceLesCodes) {
    CSaisie* pcl = Ajoute(L"Lyon\nNice\nParis");
    Focus(pcl);
    QTest::keyClick(Ligne(pcl), Qt::Key_F4);
    ASSERT_TRUE(bOuverte(pcl));
    // The arrows walk the open list from the control, each line shown in it.
    QTest::keyClick(Ligne(pcl), Qt::Key_Down);
    QTest::keyClick(Ligne(pcl), Qt::Key_Down);
    EXPECT_TRUE(bOuverte(pcl));
    ASSERT_EQ(Liste(pcl)->nGetSafeValeurPosition(), 1);
    EXPECT_EQ(Texte(pcl), L"Nice");
    m_vm.EffaceJournal();
    QTest::keyClick(Ligne(pcl), Qt::Key_Return);
    EXPECT_EQ(Texte(pcl), L"Nice");
    EXPECT_EQ(Ligne(pcl)->cursorPosition(), 4);
    EXPECT_FALSE(bOuverte(pcl));
    EXPECT_EQ(Codes(pcl), (std::vector<int>{17, 166}));
}

// Leaving with a new text puts it first and saves the history at once;
// leaving with one already kept moves it to the front without a change.
TEST_F(SaisieAssistee, SortieAjouteEnTeteEtSauveUneTextePresentRemonteSansModif) {
    CSaisie* pcl = Ajoute(L"Lyon\nNice");
    Focus(pcl);
    Quitte(pcl, L"Paris");
    EXPECT_STREQ(Vue(pcl)->vpszGetHistoriqueSaisie(), L"Paris\nLyon\nNice");
    EXPECT_EQ(Lignes(pcl), (std::vector<std::wstring>{L"Paris", L"Lyon", L"Nice"}));
    EXPECT_EQ(sPersiste(pcl, HISTORIQUE), L"Paris\nLyon\nNice");
    Persiste(pcl, HISTORIQUE, L"inchangé");
    Quitte(pcl, L"Nice");
    EXPECT_STREQ(Vue(pcl)->vpszGetHistoriqueSaisie(), L"Nice\nParis\nLyon");
    EXPECT_EQ(Lignes(pcl).front(), L"Nice");
    EXPECT_EQ(sPersiste(pcl, HISTORIQUE), L"inchangé");
    // The history menu: no menu for a line without text; its command that
    // empties the history empties the list and stores that at once.
    EXPECT_FALSE(pcl->bOuvreMenuFaaListeDD(-1, tagPOINT{0, 0}));
    EXPECT_TRUE(pcl->vbGestionMenuCtxAuto(31927));
    EXPECT_STREQ(Vue(pcl)->vpszGetHistoriqueSaisie(), L"");
    EXPECT_TRUE(Lignes(pcl).empty());
    // (The service keeps no empty value.)
    EXPECT_EQ(sPersiste(pcl, HISTORIQUE), L"<absent>");
}

// A right click on a line of the open history list opens the control's
// history menu (removing the line, emptying the history); its first entry
// removes that line from the history and the list.
TEST_F(SaisieAssistee, ClicDroitSurUneLigneOuvreLeMenuDeLHistorique) {
    CSaisie* pcl = Ajoute(L"Lyon\nNice\nParis");
    Focus(pcl);
    QTest::keyClick(Ligne(pcl), Qt::Key_F4);
    ASSERT_TRUE(bOuverte(pcl));
    CChampListe* pclListe = Liste(pcl);
    QWidget* pWidgetListe = pclListe->pGetWidget();
    // A point of the second line, as the list places its lines.
    int y = 0;
    while (y < pWidgetListe->height() && pclListe->nElemFromPos(5, y) != 1) ++y;
    ASSERT_LT(y, pWidgetListe->height());
    // The menu runs its own loop: once it is up, its entries are read and
    // the first one chosen.
    QStringList tabEntrees;
    QTimer::singleShot(0, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu) return;
        for (QAction* pAction : pMenu->actions())
            if (!pAction->isSeparator()) tabEntrees << pAction->text();
        if (!pMenu->actions().isEmpty()) pMenu->actions().first()->trigger();
        pMenu->close();
    });
    QTest::mouseClick(pWidgetListe, Qt::RightButton, Qt::NoModifier, QPoint(5, y));
    EXPECT_EQ(tabEntrees.size(), 2);
    EXPECT_STREQ(Vue(pcl)->vpszGetHistoriqueSaisie(), L"Lyon\nParis");
    EXPECT_EQ(Lignes(pcl), (std::vector<std::wstring>{L"Lyon", L"Paris"}));
}

// A password control keeps no history: no list, nothing stored on leaving.
TEST_F(SaisieAssistee, MotDePasseSansHistorique) {
    CSaisie* pcl = Ajoute(nullptr, true);
    EXPECT_FALSE(pcl->vbFaaSauveSaisieDansListe());
    Focus(pcl);
    Quitte(pcl, L"secret");
    EXPECT_EQ(Liste(pcl), nullptr);
    EXPECT_EQ(sPersiste(pcl, HISTORIQUE), L"<absent>");
}

// The programmed list filters by the beginning once the typed text has the
// minimum length, by content in the other mode, every suggestion in any
// other mode.
TEST_F(SaisieAssistee, ListeProgrammeeLongueurMinimaleEtModes) {
    CSaisie* pcl = Ajoute();
    pcl->SetFaaMemoriseHistoriqueSaisie(false);
    CSaisieAssisteeSurChamp* pclSA = pcl->pclGetOrCreateSaisieAssistee();
    ASSERT_NE(pclSA, nullptr);
    for (const wchar_t* psz : {L"Alpha", L"Alpine", L"Beta", L"Galpe"}) EXPECT_GE(pclSA->nSaisieAssisteeAjoute(psz), 0);
    EXPECT_EQ(pclSA->nGetSaisieAssisteeNbElements(), 4);
    pclSA->SetModeProg(true);
    pclSA->SetLongueurMinProg(3);
    Focus(pcl);
    Tape(pcl, "al");
    EXPECT_EQ(Lignes(pcl).size(), 4u);
    Tape(pcl, "p");
    EXPECT_EQ(Lignes(pcl), (std::vector<std::wstring>{L"Alpha", L"Alpine"}));
    EXPECT_TRUE(bOuverte(pcl));
    struct {
        int32_t nMode;
        bool bSouple;
        const wchar_t* pszTexte;
        std::vector<bool> tabPasse;  // Alpha, Alpine, Beta, Galpe
    } cas[] = {
        {CSaisieAssisteeSurChamp::RECHERCHE_DEBUT, false, L"Alp", {true, true, false, false}},
        {CSaisieAssisteeSurChamp::RECHERCHE_DEBUT, false, L"alp", {false, false, false, false}},
        {CSaisieAssisteeSurChamp::RECHERCHE_DEBUT, true, L"ALP", {true, true, false, false}},
        {CSaisieAssisteeSurChamp::RECHERCHE_CONTIENT, false, L"alp", {false, false, false, true}},
        {CSaisieAssisteeSurChamp::RECHERCHE_CONTIENT, true, L"ALP", {true, true, false, true}},
        {CSaisieAssisteeSurChamp::RECHERCHE_CONTIENT, false, L"", {true, true, true, true}},
        {0, false, L"zzz", {true, true, true, true}},
    };
    const wchar_t* apsz[] = {L"Alpha", L"Alpine", L"Beta", L"Galpe"};
    for (const auto& c : cas)
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(CVueControleurSaisieAssisteeSurChamp::sbSuggestionPasse(apsz[i], c.pszTexte, c.nMode, c.bSouple),
                      c.tabPasse[i])
                << c.nMode << " " << c.bSouple << " " << i;
    pclSA->SaisieAssisteeFerme();
    EXPECT_FALSE(bOuverte(pcl));
    pclSA->SaisieAssisteeSupprimeTout();
    EXPECT_EQ(pclSA->nGetSaisieAssisteeNbElements(), 0);
    EXPECT_TRUE(Vue(pcl)->tabGetSuggestions().empty());
}

// The drop-down is never taller than 200 product units; a persistent
// width of 300 widens it past a control 200 wide; the user's size is what
// "TailleDD" keeps.
TEST_F(SaisieAssistee, TailleDuDeroulant) {
    std::wstring s;
    for (int i = 0; i < 60; ++i) s += (i ? L"\n" : L"") + std::to_wstring(1000 + i);
    CSaisie* pcl = Ajoute(s.c_str());
    Focus(pcl);
    QTest::keyClick(Ligne(pcl), Qt::Key_F4);
    ASSERT_TRUE(bOuverte(pcl));
    const int nMax = pcl->nConvertKVVersAPI(200);
    EXPECT_EQ(Vue(pcl)->nGetHauteurPlacee(), nMax);
    EXPECT_EQ(Liste(pcl)->pGetWidget()->height(), nMax);
    EXPECT_EQ(Vue(pcl)->nGetLargeurPlacee(), pcl->nGetLargeurCadreInterne());
    // Under the control.
    const QPoint pt = Ligne(pcl)->parentWidget()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(Liste(pcl)->pGetWidget()->y(), pt.y() + pcl->pGetWidget()->height());
    QTest::keyClick(Ligne(pcl), Qt::Key_Escape);

    ASSERT_TRUE(pcl->_vbSetDimensionsPersistantesPopup(300, 100));
    QTest::keyClick(Ligne(pcl), Qt::Key_F4);
    EXPECT_EQ(Vue(pcl)->nGetLargeurPlacee(), 300);
    EXPECT_EQ(Vue(pcl)->nGetHauteurPlacee(), nMax);
    int l = 0, h = 0;
    EXPECT_FALSE(pcl->_vbGetTaillePopupModifieeUtilisateur(&l, &h));
    // The user resizes it: that size is kept on closing.
    Liste(pcl)->pGetWidget()->resize(250, 120);
    Liste(pcl)->SetTailleUserDD(250, 120);
    ASSERT_TRUE(pcl->_vbGetTaillePopupModifieeUtilisateur(&l, &h));
    EXPECT_EQ(l, 250);
    EXPECT_EQ(h, 120);
    pcl->vSauveConfigurationEnFermeture();
    EXPECT_EQ(sPersiste(pcl, L"TailleDD"), L"250,120");
}

// The drop-down's look from its owner: the owner's scroll-bar style, a black
// line without caption over a plain frame on one background, the lines in
// the owner's input font, the selected ones in the system's selected-text
// colour.
TEST_F(SaisieAssistee, ApparenceDuDeroulant) {
    CSaisie* pcl = Ajoute();
    CStyleSaisie* pclStyleSaisie = pcl->_pclGetStyleSaisie();
    ASSERT_NE(pclStyleSaisie, nullptr);
    pclStyleSaisie->clGetStyleAscenseur().SetMargeFond(3, 4);
    pclStyleSaisie->clGetStyleAscenseur().SetCouleurFleche(CCouleur(0x00336699u));
    pclStyleSaisie->clGetPoliceSaisie().SetNomPolice(L"Verdana");
    pclStyleSaisie->clGetPoliceSaisie().SetCouleur(CCouleur(0x00102030u));
    CChampListe* pclListe = pcl->pclGetOrCreateSaisieAssistee()->pclCreeGetListePourFaaSauveSaisie();
    ASSERT_NE(pclListe, nullptr);
    pcl->pclGetSaisieAssistee()->InitStyleListeeFaaFromThis(pclListe);
    CStyleListe* pclStyle = pclListe->pclGetStyleListe();
    ASSERT_NE(pclStyle, nullptr);

    EXPECT_EQ(pclStyle->clGetStyleAscenseur().nGetMargeFondX(), 3);
    EXPECT_EQ(pclStyle->clGetStyleAscenseur().nGetMargeFondY(), 4);
    EXPECT_EQ(pclStyle->clGetStyleAscenseur().clGetCouleurFleche().nGetValeur(), 0x00336699u);
    CCadreLibelle& clCadre = pclStyle->clGetCadreLibelle();
    EXPECT_FALSE(clCadre.bGetPresenceLibelle());
    EXPECT_EQ(clCadre.eGetStyle(), CADRE_LIGNE);
    CCouleur clClair, clFonce, clFond;
    clCadre.GetCouleurs(&clClair, &clFonce, &clFond);
    EXPECT_EQ(clClair.nGetValeur(), CCouleur::Noir.nGetValeur());
    EXPECT_EQ(pclStyle->clGetCadreInterne().eGetStyle(), CADRE_FOND);
    const uint32_t nFond = clCadre.clGetCouleurFond().nGetValeur();
    EXPECT_NE(nFond, 0xFFFFFFFFu);
    EXPECT_NE(nFond, 0xFF000000u);
    EXPECT_EQ(pclStyle->clGetCadreInterne().clGetCouleurFond().nGetValeur(), nFond);
    EXPECT_EQ(pclStyle->clGetLibelleLigne().clGetCouleurFond().nGetValeur(), nFond);

    EXPECT_STREQ(pclStyle->clGetLibelleLigne().clGetPolice().GetNomPolice(), L"Verdana");
    EXPECT_EQ(pclStyle->clGetLibelleLigne().clGetCouleur().nGetValeur(), 0x00102030u);
    EXPECT_STREQ(pclStyle->clGetLibelleLigneSelect().clGetPolice().GetNomPolice(), L"Verdana");
    EXPECT_EQ(pclStyle->clGetLibelleLigneSelect().clGetCouleur().nGetValeur(), CCouleur::SysSelectedText.nGetValeur());
}

// The drop-down takes the list's optimal height, its frame added: a short
// history gives a drop-down of its lines; an empty list one line high.
TEST_F(SaisieAssistee, HauteurDuDeroulantSelonLaTailleOptimale) {
    CSaisie* pcl = Ajoute(L"un\ndeux\ntrois");
    Focus(pcl);
    QTest::keyClick(Ligne(pcl), Qt::Key_F4);
    ASSERT_TRUE(bOuverte(pcl));
    CChampListe* pclListe = Liste(pcl);
    ASSERT_EQ(pclListe->nListeOccurrence(), 3);
    tagRECT rc{0, 0, 1000, 1000};
    pclListe->vReduitDesDimentionsDuCadre(&rc);
    const int nCadre = 1000 - static_cast<int>(rc.bottom - rc.top);
    tagSIZE st{0, 0};
    ASSERT_TRUE(pclListe->vbGetTailleOptimale(&st, tagSIZE{1000, 1000}, 0));
    EXPECT_EQ(Vue(pcl)->nGetHauteurPlacee(), st.cy + nCadre);
    QTest::keyClick(Ligne(pcl), Qt::Key_Escape);
    pclListe->ListeSupprimeTout();
    EXPECT_EQ(Vue(pcl)->vnCalculeHauteurPopup(pcl->pclGetSaisieAssistee()), pclListe->nHauteurLigne(-1, 0) + nCadre);
}

#define KV_VC(nom, n) \
    kvabitest::STSlot { #nom, n, kvabitest::nSlotDe(&IVueControleurSaisieAssisteeSurChamp::nom) }
#define KV_DL(nom, n) \
    kvabitest::STSlot { #nom, n, kvabitest::nSlotDe(&IDelegueSaisieAssisteeSurChamp::nom) }

// Every named operation at its slot (the two destructors at 2 and 3 of the
// view-controller, 0 and 1 of the delegate); calls through raw slots, each
// cast to its exact signature, reach the view-controller's and the edit's
// answers.
TEST(SaisieAssisteeSlots, OrdreEtAppelsBruts) {
    const std::vector<kvabitest::STSlot> tab = {
        KV_VC(vAddRef, 0),
        KV_VC(vRelease, 1),
        KV_VC(vOuvrePopup, 4),
        KV_VC(vFermePopup, 5),
        KV_VC(vnCalculeLargeurPopup, 6),
        KV_VC(vbPopupOuverte, 7),
        KV_VC(vUpdateTaillePosPopup, 8),
        KV_VC(vnCalculeHauteurPopup, 9),
        KV_VC(vbOnModifUtilisateur, 10),
        KV_VC(vbOnModifListeUtilisateur, 11),
        KV_VC(vbOnChangeTaillePopup, 12),
        KV_VC(vbOnSortieChampParent, 13),
        KV_VC(vbOnChangeZoomFen, 14),
        KV_VC(vbOnCreate, 15),
        KV_VC(vOnChangeGabarit, 16),
        KV_VC(vSetDimensionsPersistantes, 17),
        KV_VC(vbTaillePopupModifieeUtilisateur, 18),
        KV_VC(vpszGetHistoriqueSaisie, 19),
        KV_VC(vVideHistoriqueSaisie, 20),
        KV_VC(vbHistoriqueSaisieModifieUtilisateur, 21),
        KV_VC(vRestaureHistoriqueSaisie, 22),
        KV_VC(vSupprimeLigneHistoriqueSaisie, 23),
        KV_VC(vAjouteLigneHistoriqueSaisie, 24),
        KV_VC(vOnSaisieAssisteeAjoute, 25),
        KV_VC(vOnSaisieAssisteeSupprimeTout, 26),
        KV_DL(vbOnChangeValeurSurSaisieAssistee, 2),
        KV_DL(vbSaisieAssisteeNomDeFichier, 3),
        KV_DL(vbOnSortieFermetureChampAssiste, 4),
        KV_DL(vbMasqueRepertoire, 5),
        KV_DL(vbGetPositionPrefereePopup, 6),
        KV_DL(vnGetLargeurPrefereePopup, 7),
        KV_DL(vbValeurSaisieAssisteeAutorisee, 8),
    };
    EXPECT_EQ(kvabitest::sEcarts(tab), "");

    using kvabitest::AppelSlot;
    using SA = CSaisieAssisteeSurChamp*;
    auto* pcl = new CVueControleurSaisieAssisteeSurChamp;
    void* pi = static_cast<IVueControleurSaisieAssisteeSurChamp*>(pcl);
    EXPECT_EQ(AppelSlot<int>(pi, 0), 2);
    EXPECT_EQ(AppelSlot<int>(pi, 1), 1);
    EXPECT_FALSE(AppelSlot<bool>(pi, 7));
    // Without a manager: nothing opens, sizes are 0, nothing is taken.
    AppelSlot<void, SA, const wchar_t*, unsigned>(pi, 4, nullptr, L"a", 2u);
    EXPECT_FALSE(AppelSlot<bool>(pi, 7));
    EXPECT_EQ((AppelSlot<int, SA, unsigned>(pi, 6, nullptr, 2u)), 0);
    EXPECT_EQ((AppelSlot<int, SA>(pi, 9, nullptr)), 0);
    EXPECT_FALSE((AppelSlot<bool, SA, int>(pi, 11, nullptr, 0)));
    EXPECT_FALSE((AppelSlot<bool, SA>(pi, 12, nullptr)));
    EXPECT_FALSE((AppelSlot<bool, SA>(pi, 13, nullptr)));
    EXPECT_TRUE((AppelSlot<bool, SA>(pi, 14, nullptr)));
    EXPECT_TRUE((AppelSlot<bool, SA>(pi, 15, nullptr)));
    const STInfoModifUtilisateur stInfo;
    EXPECT_TRUE((AppelSlot<bool, const STInfoModifUtilisateur*>(pi, 10, &stInfo)));
    // The persistent size is no user's size.
    AppelSlot<void, int, int>(pi, 17, 300, 100);
    EXPECT_TRUE(pcl->bPersistanteDefinie());
    int l = 0, h = 0;
    EXPECT_FALSE((AppelSlot<bool, int*, int*>(pi, 18, &l, &h)));
    // The history text.
    AppelSlot<void, SA, const wchar_t*>(pi, 24, nullptr, L"Lyon");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 19), L"Lyon\r\n");
    EXPECT_FALSE(AppelSlot<bool>(pi, 21));
    AppelSlot<void, SA>(pi, 20, nullptr);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 19), L"");
    EXPECT_TRUE(AppelSlot<bool>(pi, 21));
    // The programmed suggestions.
    AppelSlot<void, SA, const wchar_t*>(pi, 25, nullptr, L"Alpha");
    EXPECT_EQ(pcl->tabGetSuggestions(), std::vector<std::wstring>{L"Alpha"});
    AppelSlot<void, SA>(pi, 26, nullptr);
    EXPECT_TRUE(pcl->tabGetSuggestions().empty());
    AppelSlot<int>(pi, 1);  // the last reference: the object goes

    // The edit control's answers as the delegate.
    auto* pclSaisie = new CSaisie;
    void* piD = pclSaisie->piGetDelegueSaisieAssistee();
    EXPECT_FALSE(AppelSlot<bool>(piD, 3));
    EXPECT_FALSE(AppelSlot<bool>(piD, 5));
    CPoint2D pt{};
    EXPECT_FALSE((AppelSlot<bool, CPoint2D*>(piD, 6, &pt)));
    EXPECT_EQ(AppelSlot<int>(piD, 7), -1);
    EXPECT_TRUE((AppelSlot<bool, const wchar_t*>(piD, 8, L"x")));
    EXPECT_TRUE((AppelSlot<bool, int, const wchar_t*, EModePositionnementCurseur>(piD, 2, 1, L"Nice", MPC_FIN)));
    pclSaisie->nRelease();
}

}  // namespace test_saisie_assistee
