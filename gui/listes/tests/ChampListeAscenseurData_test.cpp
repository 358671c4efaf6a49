// The data scroll bar of a list box: the thumb tracked or let go over a
// list in direct access, the thumb mapped to pixels and lines on a list of
// 3,000,000,000 lines, the mirrored actions of a right-to-left list of
// several columns, the drag to the end of a large file, far moves that jump
// the row cache without reading the records on the way, the extra first
// line at the top. The data file is CLIENT of the engine stand-in, its rows
// checked against the SQLite copy of the same table.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "gui/controles/Ascenseur.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "gui/listes/tests/ListeFenetreOuverteEssai.h"
#include "gui/listes/tests/ListeOuverteEssai.h"
#include "gui/moteur/MoteurNQ.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_ascenseur_data {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

constexpr int64_t NB_ENREGS = 100000;
constexpr int HAUTEUR_LIGNE = 20, HAUTEUR_LISTE = 300, PAGE = HAUTEUR_LISTE / HAUTEUR_LIGNE;

// The file, loaded once for the binary (the tests only read it).
kvaccesdirectessai::CFichierClients& Fichier() {
    static kvaccesdirectessai::CFichierClients s_cl(NB_ENREGS);
    return s_cl;
}

// A list bound to CLIENT along IDClient, counting the rows it is told of
// (one per record read into its cache); right to left when asked.
class CListeDonnees : public kvaccesdirectessai::CListeEssai {
public:
    bool vbDroiteAGauche() override { return m_bDroiteAGauche; }
    void SetNbColonne(int n) { m_nNbColonne = n; }
    bool m_bDroiteAGauche = false;
};

// A memory list that claims a line count without holding its lines (all of
// one height, nothing is read from them).
class CListeImmense : public CChampListe {
public:
    long nListeOccurrence() const override { return m_nLignes; }
    long m_nLignes = 0;
};

class AscenseurData : public kvlistesessai::CFenetreAfficheeEssai {
protected:
    void SetUp() override {
        kvlistesessai::CFenetreAfficheeEssai::SetUp();
        ASSERT_TRUE(Fichier().bOk()) << Fichier().sErreur();
        kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
        kvdb::CContexteDB::SetFabriqueErreur(&kvaccesdirectessai::gstFabriqueErreur);
    }
    // A list of 200 x 300 showing 15 rows, bound in direct access, with its
    // vertical bar.
    CListeDonnees* pListeLiee(bool bLigneEnTete = false) {
        auto* pcl = kvlistesessai::pclListeOuverte<CListeDonnees>(
            *m_pclFen, 0x300 + ++m_nChamps, 0, 200, HAUTEUR_LISTE, [&](CListeDonnees& cl) {
                cl.SetModeAccesDonnees(TAD_ACCES_DIRECT);
                cl.SetLiaison(L"CLIENT", L"IDClient", L"IDClient", L"");
                if (bLigneEnTete) cl.SetUseValSpecialUser(true, L"(tous)", L"0");
            });
        EXPECT_TRUE(kvaccesdirectessai::bLieEtDispose(*pcl, Fichier().pContexte()));
        pcl->UpdateGeometryAscenceurV();
        return pcl;
    }
    static double Y(CChampListe& cl) { return cl.pclGetScrollView()->vclGetPosZoneVisible().y; }
    static double X(CChampListe& cl) { return cl.pclGetScrollView()->vclGetPosZoneVisible().x; }
    static int64_t Premier(CChampListe& cl) { return cl.clGetCalcLigneVisible().nGetPosPremierVisible(); }
    // The rows the list shows from its first visible one against SQLite's:
    // consecutive rows from where the window landed, a far jump landing
    // within a thousandth of the file of its row (IDClient k has rank k - 1).
    static void AttendLignesDe(CChampListe& cl, int64_t llPremier, bool bExact = false) {
        const std::vector<std::wstring> tab = kvaccesdirectessai::tabLignes(cl, llPremier, PAGE);
        const int64_t llRang = std::wcstoll(tab[0].c_str(), nullptr, 10) - 1;
        EXPECT_LE(std::llabs(llRang - llPremier), bExact ? 0 : NB_ENREGS / 1000) << "from " << llPremier;
        EXPECT_EQ(tab, Fichier().tabSQLite("IDClient", llRang, PAGE)) << "from " << llPremier;
    }
    int m_nChamps = 0;
};

}  // namespace test_ascenseur_data

using namespace test_ascenseur_data;

// In direct access without moving in the file with the bar, tracking the
// thumb moves only the thumb (nothing is read); letting it go moves the
// list there. A list that moves in the file with its bar follows the thumb.
TEST_F(AscenseurData, SuiviDuPouceSansDeplacementDansLeFichier) {
    CListeDonnees* pcl = pListeLiee();
    CAscenseur* pclBarre = pcl->pclGetAscenseurV();
    ASSERT_NE(pclBarre, nullptr);
    ASSERT_EQ(pcl->nListeOccurrence(), NB_ENREGS);
    pcl->m_nNotifications = 0;
    pclBarre->SetPos(2000 * HAUTEUR_LIGNE + 7);
    pcl->_onScrollData(5, 0);
    EXPECT_EQ(Y(*pcl), 0);
    EXPECT_EQ(Premier(*pcl), 0);
    EXPECT_EQ(pcl->m_nNotifications, 0);
    EXPECT_EQ(pclBarre->nGetPos(), 2000 * HAUTEUR_LIGNE + 7);
    EXPECT_EQ(pcl->llGetLigneBulle(), 2000);
    // Let go: on the start of the line under the thumb.
    pcl->_onScrollData(4, 0);
    EXPECT_EQ(Y(*pcl), 2000 * HAUTEUR_LIGNE);
    EXPECT_EQ(Premier(*pcl), 2000);
    AttendLignesDe(*pcl, 2000);
    pcl->SetDeplaceDansFichierSurAscenceur(true);
    pclBarre->SetPos(3000 * HAUTEUR_LIGNE);
    pcl->_onScrollData(5, 0);
    EXPECT_EQ(Premier(*pcl), 3000);
    AttendLignesDe(*pcl, 3000);
}

// The thumb is 32 bits: past 2147483647 lines a unit stands for 100000
// pixels, snapped to a line start (the thumb following the snap).
TEST_F(AscenseurData, PouceSur3MilliardsDeLignes) {
    struct Cas {
        long nLignes;
        int nHauteur;
        int32_t nPouce;
        int32_t nPouceApres;
        double dPixel;
        int64_t llLigne;
        bool bAuPixel = false;
    };
    for (const Cas& c : {Cas{3000000000L, 20, 2, 2, 200000, 10000}, Cas{3000000000L, 7, 2, 1, 199997, 28571},
                         Cas{3000000000L, 7, 2, 2, 200000, 28571, true},
                         Cas{3000000000L, 20, 30000, 30000, 3e9, 150000000}, Cas{1000, 20, 2, 2, 0, 0},
                         Cas{1000, 20, 45, 45, 40, 2}}) {
        SCOPED_TRACE(std::to_string(c.nLignes) + " lines of " + std::to_string(c.nHauteur) + ", thumb " +
                     std::to_string(c.nPouce));
        // No window: nothing paints the lines it does not hold.
        std::unique_ptr<CListeImmense, kvaccesdirectessai::LacheListe> pcl(new CListeImmense());
        pcl->hResInit();
        pcl->m_nLignes = c.nLignes;
        kvaccesdirectessai::Dimensionne(*pcl, 200, 300, c.nHauteur);
        pcl->SetDeplacementAuPixel(c.bAuPixel);
        pcl->_InitLayout();
        pcl->_InitScrollView();
        pcl->_UpdateSCrollView(STModifChamp{});
        const CChampListe::STPosScrollData st = pcl->_stGetPosScrollDataDepuisPouce(c.nPouce);
        EXPECT_EQ(st.nPouce, c.nPouceApres);
        EXPECT_EQ(st.dPixel, c.dPixel);
        EXPECT_EQ(st.llLigne, c.llLigne);
        // The bar's range fits in its 32 bits.
        int nTotal = 0, nPage = 0;
        pcl->_GetRangeAscenceurData(&nTotal, &nPage);
        EXPECT_GT(nTotal, 0);
        ASSERT_TRUE(pcl->_bSetPosScrollData(st.dPixel, 12) || st.dPixel == 0);
        EXPECT_EQ(Y(*pcl), c.dPixel);
        if (!c.bAuPixel) EXPECT_EQ(Premier(*pcl), c.llLigne);
    }
}

// A right-to-left list of several columns runs its data bar backwards:
// line down goes to the previous column, top goes to the end.
TEST_F(AscenseurData, DroiteAGaucheMultiColonne) {
    struct Cas {
        bool bDroiteAGauche;
        int nCode;
        double x;
    };
    for (bool bRTL : {false, true}) {
        auto* pcl = kvlistesessai::pclListeOuverte<CListeDonnees>(*m_pclFen, 0x300 + ++m_nChamps, 50, 99, 100,
                                                                  [&](CListeDonnees& cl) { cl.SetNbColonne(3); });
        pcl->m_bDroiteAGauche = bRTL;
        pcl->_InitLayout();
        pcl->_InitScrollView();
        pcl->_UpdateSCrollView(STModifChamp{});
        pcl->UpdateGeometryAscenceurH();
        ASSERT_NE(pcl->pclGetAscenseurH(), nullptr);
        ASSERT_FALSE(pcl->_bAscenceurDataAxeY());
        const double dFin = pcl->pclGetScrollView()->clGetPosMax().x;
        ASSERT_GT(dFin, 66);
        pcl->_bSetPosScrollData(66, 0);
        for (const Cas& c : {Cas{false, 1, 99}, Cas{true, 1, 33}, Cas{false, 0, 33}, Cas{true, 0, 99},
                             Cas{false, 6, 0}, Cas{true, 6, dFin}, Cas{false, 7, dFin}, Cas{true, 7, 0}}) {
            if (c.bDroiteAGauche != bRTL) continue;
            SCOPED_TRACE(std::string(bRTL ? "right to left" : "left to right") + ", code " + std::to_string(c.nCode));
            if (c.nCode <= 1) pcl->_bSetPosScrollData(66, 0);
            pcl->_onScrollData(c.nCode, 0);
            EXPECT_EQ(X(*pcl), c.x);
        }
    }
}

// Let go within a thousandth of the end, the thumb shows the last line at
// the bottom; further from the end it stays on the line under it.
TEST_F(AscenseurData, GlisserPresDeLaFinMontreLaDerniereLigne) {
    struct Cas {
        int64_t llEcart;  // lines before the last page
        int64_t llPremierAttendu;
    };
    for (const Cas& c : {Cas{50, NB_ENREGS - PAGE}, Cas{99, NB_ENREGS - PAGE}, Cas{150, NB_ENREGS - PAGE - 150}}) {
        SCOPED_TRACE(c.llEcart);
        CListeDonnees* pcl = pListeLiee();
        CAscenseur* pclBarre = pcl->pclGetAscenseurV();
        ASSERT_NE(pclBarre, nullptr);
        const int64_t llCible = NB_ENREGS - PAGE - c.llEcart;
        pclBarre->SetPos(static_cast<int>(llCible * HAUTEUR_LIGNE));
        pcl->_onScrollData(4, 0);
        EXPECT_EQ(Premier(*pcl), c.llPremierAttendu);
        // At the end the true last records show.
        const bool bFin = c.llPremierAttendu == NB_ENREGS - PAGE;
        AttendLignesDe(*pcl, c.llPremierAttendu, bFin);
        if (bFin) EXPECT_EQ(pcl->clGetCalcLigneVisible().nGetPosDernierVisibleEntierment(), NB_ENREGS - 1);
    }
}

// A move of more than a page jumps the cache window: only the rows of the
// new window are read; a short move reads the rows it brings in.
TEST_F(AscenseurData, DeplacementLongSansLireLesEnregistrementsIntermediaires) {
    struct Cas {
        int64_t llCible;
        int nLecturesMax;
    };
    CListeDonnees* pcl = pListeLiee();
    // The file's current record is the program's: no move of the window
    // takes it away.
    const CMoteurNQ& m = pcl->rclGetAccesDirect().rclMoteur();
    ASSERT_TRUE(m.bLit(L"CLIENT", 77));
    for (const Cas& c : {Cas{5, 5}, Cas{50005, PAGE + 1}, Cas{50000, 5}, Cas{20000, PAGE + 1}, Cas{20030, PAGE + 1}}) {
        SCOPED_TRACE(c.llCible);
        pcl->m_nNotifications = 0;
        pcl->_SetPosScrollDataLigne(static_cast<long>(c.llCible), 0);
        EXPECT_EQ(m.nNumEnr(L"CLIENT"), 77);
        EXPECT_EQ(Premier(*pcl), c.llCible);
        EXPECT_LE(pcl->m_nNotifications, c.nLecturesMax);
        EXPECT_EQ(pcl->rclGetAccesDirect().llGetPremierCache(), c.llCible);
        AttendLignesDe(*pcl, c.llCible);
    }
}

// With the extra first line shown at the top, a move of one line up has
// nowhere to go: cancelled. From the next line it goes on; longer moves up
// to the top go on too.
TEST_F(AscenseurData, PreparationAvecLaLigneEnTete) {
    struct Cas {
        long nPremier;
        long nDelta;
        int eAttendu;
    };
    CListeDonnees* pcl = pListeLiee(true);
    for (const Cas& c : {Cas{0, -1, CChampListe::MVT_ANNULE}, Cas{1, -1, CChampListe::MVT_CONTINUE},
                         Cas{3, -5, CChampListe::MVT_CONTINUE}, Cas{0, 1, CChampListe::MVT_CONTINUE}}) {
        SCOPED_TRACE(std::to_string(c.nPremier) + " by " + std::to_string(c.nDelta));
        pcl->SetPosPremierVisible(c.nPremier);
        ASSERT_EQ(Premier(*pcl), c.nPremier);
        CChampListe::STActionScroll st;
        EXPECT_EQ(pcl->_ePrepareMouvementAscenceurData(c.nDelta, 0, &st), c.eAttendu);
        EXPECT_EQ(st.dPosition, static_cast<double>(c.nPremier * HAUTEUR_LIGNE));
    }
    // The rows shown after those moves are still the file's, shifted by the
    // extra line.
    pcl->SetPosPremierVisible(0);
    EXPECT_STREQ(pcl->pGetLigne(0), L"(tous)");
    EXPECT_EQ(kvaccesdirectessai::tabLignes(*pcl, 1, PAGE - 1), Fichier().tabSQLite("IDClient", 0, PAGE - 1));
}

// The visible part read again after records went behind the list's back:
// rows gone at the top of the window give way to the next records, the
// list staying on its first visible line, the focus following its record
// (none when its record went); a window whose rows are all gone is read
// again from there. Far down a file the next records are the true ones,
// not records found again by their rank. (Files of their own: records are
// deleted.)
TEST(AscenseurDataRelecture, PartieVisibleApresSuppressionsAilleurs) {
    struct Cas {
        int64_t nEnregs, llPremier, llSupprimeDe, llSupprimeA;  // rows whose records go
        long nFocus, nFocusAttendu;                              // focus line before, after
    };
    for (const Cas& c : {Cas{40, 10, 10, 11, 14, 12}, Cas{40, 10, 10, 24, -1, -1},
                         Cas{60000, 50000, 50000, 50001, 50000, -1}, Cas{60000, 50000, 50000, 50002, 50006, 50003}}) {
        SCOPED_TRACE(std::to_string(c.llPremier) + ": " + std::to_string(c.llSupprimeDe) + " to " +
                     std::to_string(c.llSupprimeA));
        kvaccesdirectessai::CFichierClients clFichier(c.nEnregs);
        ASSERT_TRUE(clFichier.bOk()) << clFichier.sErreur();
        kvaccesdirectessai::PListe p = kvaccesdirectessai::pListeClients(L"IDClient");
        kvaccesdirectessai::Dimensionne(*p, 200, HAUTEUR_LISTE, HAUTEUR_LIGNE);
        ASSERT_TRUE(kvaccesdirectessai::bLieEtDispose(*p, clFichier.pContexte()));
        p->SetPosPremierVisible(static_cast<long>(c.llPremier));
        CAccesDirect& cl = p->rclGetAccesDirect();
        ASSERT_EQ(cl.llGetPremierCache(), c.llPremier);
        if (c.nFocus >= 0) p->DonneFocusElement(c.nFocus, 0);
        ASSERT_EQ(p->nGetLigneFocus(), c.nFocus);
        // A far jump lands near its row only: the records are counted from
        // the one shown first (consecutive keys).
        const int64_t nPremierAvant = std::stoll(p->pGetLigne(static_cast<long>(c.llPremier)));
        const std::wstring sFocus = c.nFocus >= 0 ? p->pGetLigne(c.nFocus) : L"";
        // IDClient is the key: row r shows r + 1. Deleted from the last so
        // that each row still has its saved position.
        for (int64_t r = c.llSupprimeA; r >= c.llSupprimeDe; --r) {
            const CMoteurNQ& m = cl.rclMoteur();
            ASSERT_TRUE(m.bRetourPosition(L"CLIENT", static_cast<uint32_t>(cl.hGetPosNQFromLigne(r)), CMoteurNQ::RETOUR_2));
            ASSERT_TRUE(m.bSupprime(L"CLIENT"));
        }
        p->ListeAffiche_PartieVisible();
        const int64_t nSupprimees = c.llSupprimeA - c.llSupprimeDe + 1;
        EXPECT_EQ(p->nListeOccurrence(), c.nEnregs - nSupprimees);
        EXPECT_EQ(p->nGetPosPremierVisible(), c.llPremier);
        std::vector<std::wstring> tabAttendus;
        const int64_t nPremierID = nPremierAvant + nSupprimees;
        for (int i = 0; i < PAGE && nPremierID + i <= c.nEnregs; ++i) tabAttendus.push_back(std::to_wstring(nPremierID + i));
        EXPECT_EQ(kvaccesdirectessai::tabLignes(*p, c.llPremier, static_cast<int>(tabAttendus.size())), tabAttendus);
        EXPECT_EQ(p->nGetLigneFocus(), c.nFocusAttendu);
        // The focus stays on its record: the one shown there before.
        if (c.nFocusAttendu >= 0 && p->pGetLigne(c.nFocusAttendu))
            EXPECT_EQ(std::wstring(p->pGetLigne(c.nFocusAttendu)), sFocus);
    }
}

// A prepared move up that meets the start of the file after some records
// (records above deleted elsewhere) stops on the last line it read, above
// the first visible one.
TEST(AscenseurDataRelecture, PreparationVersLeHautJusquAuDebut) {
    kvaccesdirectessai::CFichierClients clFichier(40);
    ASSERT_TRUE(clFichier.bOk()) << clFichier.sErreur();
    kvaccesdirectessai::PListe p = kvaccesdirectessai::pListeClients(L"IDClient");
    kvaccesdirectessai::Dimensionne(*p, 200, HAUTEUR_LISTE, HAUTEUR_LIGNE);
    ASSERT_TRUE(kvaccesdirectessai::bLieEtDispose(*p, clFichier.pContexte()));
    CAccesDirect& cl = p->rclGetAccesDirect();
    // Rows 0 to 7 go while the window shows them, then the window steps
    // down to row 10 (it reads on from its last row): two records are left
    // above it.
    const CMoteurNQ& m = cl.rclMoteur();
    p->SetPosPremierVisible(0);
    ASSERT_GE(cl.nGetNbCache(), 8);
    for (int64_t r = 7; r >= 0; --r) {
        ASSERT_TRUE(m.bRetourPosition(L"CLIENT", static_cast<uint32_t>(cl.hGetPosNQFromLigne(r)), CMoteurNQ::RETOUR_2));
        ASSERT_TRUE(m.bSupprime(L"CLIENT"));
    }
    p->SetPosPremierVisible(10);
    ASSERT_EQ(cl.llGetPremierCache(), 10);
    CChampListe::STActionScroll st;
    EXPECT_EQ(p->_ePrepareMouvementAscenceurData(-5, 0, &st), CChampListe::MVT_POSITION);
    EXPECT_EQ(st.dPosition, static_cast<double>(8 * HAUTEUR_LIGNE));
}

// A prepared move that meets the end of the file after some records stops
// on the last line it could read; a move whose records are all there goes
// on as planned.
TEST_F(AscenseurData, PreparationJusquALaFinDuFichier) {
    struct Cas {
        long nDelta;
        int eAttendu;
        int64_t llLignePosition;  // where the move goes instead (answer 2)
    };
    CListeDonnees* pcl = pListeLiee();
    // The window on the true end, then ten lines up read backwards.
    pcl->_onScrollData(7, 0);
    ASSERT_EQ(Premier(*pcl), NB_ENREGS - PAGE);
    const long nPremier = NB_ENREGS - PAGE - 10;
    pcl->_SetPosScrollDataLigne(nPremier, 0);
    ASSERT_EQ(Premier(*pcl), nPremier);
    AttendLignesDe(*pcl, nPremier, true);
    for (const Cas& c : {Cas{3, CChampListe::MVT_CONTINUE, nPremier},
                         Cas{12, CChampListe::MVT_POSITION, nPremier + 10}}) {
        SCOPED_TRACE(c.nDelta);
        pcl->SetPosPremierVisible(nPremier);
        ASSERT_EQ(pcl->rclGetAccesDirect().llGetPremierCache(), nPremier);
        CChampListe::STActionScroll st;
        EXPECT_EQ(pcl->_ePrepareMouvementAscenceurData(c.nDelta, 0, &st), c.eAttendu);
        EXPECT_EQ(st.dPosition, static_cast<double>(c.llLignePosition * HAUTEUR_LIGNE));
    }
}

// The bottom action on a list just bound, its cache not yet sized to the
// page (no window lays it out): the end shown is the file's true end, not
// the place a jump by rank lands on.
TEST_F(AscenseurData, FinDepuisUneListeJusteLiee) {
    kvaccesdirectessai::PListe p = kvaccesdirectessai::pListeClients(L"IDClient");
    kvaccesdirectessai::Dimensionne(*p, 200, HAUTEUR_LISTE, HAUTEUR_LIGNE);
    ASSERT_TRUE(kvaccesdirectessai::bLieEtDispose(*p, Fichier().pContexte()));
    p->AscenceurVaDernier(1, false, false);
    EXPECT_EQ(Premier(*p), NB_ENREGS - PAGE);
    AttendLignesDe(*p, NB_ENREGS - PAGE, true);
}

namespace test_ascenseur_data {

// A list bound to CLIENT that counts its selection events and may select
// like mobile lists (no event then).
class CListeSelection : public kvaccesdirectessai::CListeEssai {
public:
    bool _vbExecuteCodeSelection() override {
        ++m_nEvenements;
        return true;
    }
    bool vbSelectionEnModeAndroidIos() override { return m_bMobile; }
    int m_nEvenements = 0;
    bool m_bMobile = false;
};

using PListeSelection = std::unique_ptr<CListeSelection, kvaccesdirectessai::LacheListe>;

PListeSelection pListeSelection(INQContextExtended* piContexte) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PListeSelection p(new CListeSelection());
    p->hResInit();
    p->SetModeAccesDonnees(TAD_ACCES_DIRECT);
    p->SetLiaison(L"CLIENT", L"IDClient", L"IDClient", L"");
    kvaccesdirectessai::Dimensionne(*p, 200, HAUTEUR_LISTE, HAUTEUR_LIGNE);
    EXPECT_TRUE(kvaccesdirectessai::bLieEtDispose(*p, piContexte));
    return p;
}

// The record number of IDClient k in a file of 40 (k >= 2; the fixture
// stores IDClient ((r - 1) * 7919) % 40 + 1 in record r).
int64_t nEnregDeID40(int64_t k) { return 42 - k; }

}  // namespace test_ascenseur_data

// Records deleted above the window, out of the list's sight (a small file:
// the ranks are known exactly): the refresh moves the lines with their
// records. The first visible record shows on its new line, the selection
// and the focus stay on their record, the rows read are the file's.
TEST(AscenseurDataRelecture, PartieVisibleSuitLeRangDuPremierEnregistrement) {
    kvaccesdirectessai::CFichierClients clFichier(40);
    ASSERT_TRUE(clFichier.bOk()) << clFichier.sErreur();
    PListeSelection p = pListeSelection(clFichier.pContexte());
    p->SetPosPremierVisible(10);
    ASSERT_STREQ(p->pGetLigne(10), L"11");
    p->ListeSelectNL(12);
    p->DonneFocusElement(12, 0);
    ASSERT_STREQ(p->pGetLigne(12), L"13");
    const CMoteurNQ& m = p->rclGetAccesDirect().rclMoteur();
    for (const int64_t k : {4, 3}) ASSERT_TRUE(m.bSupprime(L"CLIENT", nEnregDeID40(k))) << k;
    p->ListeAffiche_PartieVisible();
    EXPECT_EQ(p->nListeOccurrence(), 38);
    EXPECT_EQ(p->nGetPosPremierVisible(), 8);
    std::vector<std::wstring> tabAttendus;
    for (int i = 0; i < PAGE; ++i) tabAttendus.push_back(std::to_wstring(11 + i));
    EXPECT_EQ(kvaccesdirectessai::tabLignes(*p, 8, PAGE), tabAttendus);
    EXPECT_EQ(p->tabGetSelection(), std::vector<int64_t>{10});
    EXPECT_EQ(p->nGetLigneFocus(), 10);
    EXPECT_STREQ(p->pGetLigne(10), L"13");
    // Nothing vanished nor moved: a second refresh leaves all as it is.
    p->ListeAffiche_PartieVisible();
    EXPECT_EQ(p->nGetPosPremierVisible(), 8);
    EXPECT_EQ(p->tabGetSelection(), std::vector<int64_t>{10});
    EXPECT_EQ(p->m_nEvenements, 0);
}

// Every row of the window gone: the browse starts again there, the
// selection is put back and its event runs, unless the list selects like
// mobile lists.
TEST(AscenseurDataRelecture, FenetreDisparueRemetLaSelection) {
    for (const bool bMobile : {false, true}) {
        SCOPED_TRACE(bMobile ? "mobile" : "desktop");
        kvaccesdirectessai::CFichierClients clFichier(40);
        ASSERT_TRUE(clFichier.bOk()) << clFichier.sErreur();
        PListeSelection p = pListeSelection(clFichier.pContexte());
        p->m_bMobile = bMobile;
        p->SetPosPremierVisible(10);
        p->ListeSelectNL(3);
        CAccesDirect& cl = p->rclGetAccesDirect();
        const CMoteurNQ& m = cl.rclMoteur();
        const int nCache = cl.nGetNbCache();
        ASSERT_GT(nCache, 0);
        for (int64_t r = 10 + nCache - 1; r >= 10; --r) {
            ASSERT_TRUE(m.bRetourPosition(L"CLIENT", static_cast<uint32_t>(cl.hGetPosNQFromLigne(r)), CMoteurNQ::RETOUR_2));
            ASSERT_TRUE(m.bSupprime(L"CLIENT"));
        }
        p->ListeAffiche_PartieVisible();
        EXPECT_EQ(p->nListeOccurrence(), 40 - nCache);
        EXPECT_EQ(p->tabGetSelection(), std::vector<int64_t>{3});
        EXPECT_EQ(p->m_nEvenements, bMobile ? 0 : 1);
        EXPECT_STREQ(p->pGetLigne(10), std::to_wstring(11 + nCache).c_str());
    }
}

// The last step of a move (16) never takes the jump path: without a move
// in lines only the cache is sized; with one the cache goes to the first
// visible line and the view stays. Another reason with the same figures is
// a jump: the view goes to the first visible line.
TEST_F(AscenseurData, DernierPasDuDeplacement) {
    struct Cas {
        int nRaison;
        int64_t llDeplacement;
        int64_t llPremierCache;  // after
        double dY;               // the view after
    };
    for (const Cas& c : {Cas{16, 0, 0, 0}, Cas{16, 5, 20, 20 * HAUTEUR_LIGNE + 7}, Cas{0, 5, 20, 20 * HAUTEUR_LIGNE}}) {
        SCOPED_TRACE(std::to_string(c.nRaison) + " by " + std::to_string(c.llDeplacement));
        CListeDonnees* pcl = pListeLiee();
        CAccesDirect& cl = pcl->rclGetAccesDirect();
        ASSERT_EQ(Y(*pcl), 0);
        // The first visible line put on 20 behind the cache's back, the
        // cache shrunk to one row.
        // The view then moved a few pixels further without notice.
        if (c.llDeplacement != 0) {
            pcl->_SetPosPremierVisibleSansCache(20);
            pcl->_bSetPosScrollData(20 * HAUTEUR_LIGNE + 7, 7);
            ASSERT_EQ(Premier(*pcl), 20);
        }
        ASSERT_TRUE(cl.bChangeTailleCache(1, false));
        STInfoPosSCroll stInfo;
        stInfo.nAction = c.nRaison;
        STDataPourDelegue stData;
        stData.llPremierVisibleAvant = 0;
        stData.llDeplacement = c.llDeplacement;
        pcl->_OnScrollChangeApresGrosfichier(stInfo, stData);
        EXPECT_EQ(cl.llGetPremierCache(), c.llPremierCache);
        EXPECT_GE(cl.nGetNbCache(), PAGE);
        EXPECT_EQ(Y(*pcl), c.dY);
        AttendLignesDe(*pcl, c.llPremierCache, true);
    }
}

// No line, or a page of no height: no action of the bar, no prepared move,
// no step after a scroll divides by zero or moves the list.
TEST_F(AscenseurData, SansLigneOuPageVide) {
    kvaccesdirectessai::CFichierClients clVide(0);
    struct Cas {
        const char* pszNom;
        INQContextExtended* piContexte;
        int nHauteur;
    };
    for (const Cas& c : {Cas{"no record", clVide.pContexte(), HAUTEUR_LISTE}, Cas{"no height", Fichier().pContexte(), 0}}) {
        SCOPED_TRACE(c.pszNom);
        if (!c.piContexte) {
            ADD_FAILURE() << "no context: " << clVide.sErreur();
            continue;
        }
        auto* pcl = kvlistesessai::pclListeOuverte<CListeDonnees>(
            *m_pclFen, 0x300 + ++m_nChamps, 0, 200, c.nHauteur, [&](CListeDonnees& cl) {
                cl.SetModeAccesDonnees(TAD_ACCES_DIRECT);
                cl.SetLiaison(L"CLIENT", L"IDClient", L"IDClient", L"");
            });
        kvaccesdirectessai::bLieEtDispose(*pcl, c.piContexte);
        pcl->UpdateGeometryAscenceurV();
        for (int nCode = 0; nCode <= 8; ++nCode) {
            SCOPED_TRACE(nCode);
            pcl->_onScrollData(nCode, 0);
            EXPECT_EQ(Premier(*pcl), 0);
        }
        CChampListe::STActionScroll st;
        for (const long nDelta : {1L, -1L, 20L, -20L})
            EXPECT_NE(pcl->_ePrepareMouvementAscenceurData(nDelta, 0, &st), CChampListe::MVT_POSITION) << nDelta;
        for (const int nRaison : {0, 3, 13, 16}) {
            STInfoPosSCroll stInfo;
            stInfo.nAction = nRaison;
            STDataPourDelegue stData;
            stData.llDeplacement = 1;
            pcl->_OnScrollChangeApresGrosfichier(stInfo, stData);
            EXPECT_EQ(Premier(*pcl), 0) << nRaison;
        }
        EXPECT_FALSE(pcl->_bPositionEstALaFinGrosFichier(0));
        pcl->_bCachePertUnElementSiDeplace(1, nullptr);
        EXPECT_EQ(Y(*pcl), 0);
        // The empty file goes with the test: the list lets it go first.
        pcl->TermineAccesDirect();
    }
}

namespace test_ascenseur_data {

// A memory list whose rows may be hidden (a table's behaviour), counting
// the flag reads.
class CListeMasquee : public CChampListe {
public:
    bool vbAvecLigneInvisibleOuRepliee() override { return true; }
};

}  // namespace test_ascenseur_data

// The drag tooltip counts the lines the user sees: hidden ones before the
// tracked line are left out; the hidden lines are taken once per drag and
// again when the line count changes during it.
TEST_F(AscenseurData, BulleDuGlisserSansLignesMasquees) {
    auto* pcl = kvlistesessai::pclListeOuverte<CListeMasquee>(*m_pclFen, 0x300 + ++m_nChamps, 0, 200, HAUTEUR_LISTE);
    for (int i = 0; i < 100; ++i) pcl->xnListeAjoute(std::to_wstring(i).c_str());
    for (const long l : {2L, 3L, 50L}) pcl->SetLigneFlags(l, pcl->_dwGetLigneFlags(l) | STElemListe::MASQUEE);
    pcl->UpdateGeometryAscenceurV();
    ASSERT_NE(pcl->pclGetAscenseurV(), nullptr);
    struct Cas {
        long nLigne, nBulle;
    };
    for (const Cas& c : {Cas{0, 0}, Cas{2, 2}, Cas{4, 2}, Cas{50, 48}, Cas{99, 96}}) {
        SCOPED_TRACE(c.nLigne);
        pcl->_vLanceAffichageBulleAutoOnScroll(c.nLigne, 0);
        EXPECT_EQ(pcl->llGetLigneBulle(), c.nBulle);
    }
    EXPECT_EQ(pcl->_vnGetNbElmentBulle(), 97);
    // During a drag (tracking messages), a row added hidden counts.
    pcl->_onScrollData(5, 0);
    pcl->_vLanceAffichageBulleAutoOnScroll(99, 0);
    EXPECT_EQ(pcl->llGetLigneBulle(), 96);
    pcl->SetLigneFlags(10, pcl->_dwGetLigneFlags(10) | STElemListe::MASQUEE);
    pcl->xnListeAjoute(L"100");
    pcl->_vLanceAffichageBulleAutoOnScroll(99, 0);
    EXPECT_EQ(pcl->llGetLigneBulle(), 95);
    EXPECT_EQ(pcl->_vnGetNbElmentBulle(), 97);
    // A row shown again during the drag, the line count unchanged.
    pcl->_onScrollData(5, 0);
    pcl->SetLigneFlags(10, pcl->_dwGetLigneFlags(10) & ~STElemListe::MASQUEE);
    pcl->_vLanceAffichageBulleAutoOnScroll(99, 0);
    EXPECT_EQ(pcl->llGetLigneBulle(), 96);
    pcl->_onScrollData(8, 0);
    EXPECT_EQ(pcl->_vnGetNbElmentBulle(), 98);
}
