// A list following its data file in the engine stand-in, SQLite on the same
// rows as the oracle: the redisplay from the file's current record (modes 1
// and 2, out of range), the update after the application modified the
// current record (the engine's indicator, a record that moved), the line of
// a stored value with the user's first line, the change notices (an
// unchanged visible row repaints nothing, an unseen deletion recounts in
// mode 1 only), and the optimised mode of a combo's drop-down list.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QCoreApplication>

#include <cstdlib>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "base/runtime/MyModuleInfo.h"
#include "gui/application/SystemTimer.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "gui/listes/tests/RepeintsListeEssai.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/moteur/tests/MoteurEssai.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace positionnement_essai {


const auto* gpServicesPositionnement = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

constexpr int64_t NB_CLIENTS = 200;

// A list timer that never ticks by itself: the counts are completed by the
// list when it needs them.
class CTimerImmobile final : public CSystemTimerBase {
public:
    void vLanceTimer(unsigned int) override { m_bActif = 1; }
    void vStopTimer() override { m_bActif = 0; }
    int vbTimerActif() override { return m_bActif; }

private:
    int m_bActif = 0;
};
ISystemTimer* piTimerImmobile() { return new CTimerImmobile; }

// A list whose engine indicator about the current record the test sets.
class CListeIndicateurEssai : public kvaccesdirectessai::CListeEssai {
public:
    bool _vbIndicateurEnregCourant(int* pn) override {
        *pn = m_nIndicateur;
        return true;
    }
    int m_nIndicateur = 1;
};

std::wstring sTexte(const CAny& cl) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    return psz ? psz : L"";
}

// Keeps the numbers of the warnings raised while it lives.
class CAvertPositionnement : public IEnvironnementObjet {
public:
    CAvertPositionnement() { CObjetAPCodeOBJ::s_SetEnvironnement(this); }
    ~CAvertPositionnement() override { CObjetAPCodeOBJ::s_SetEnvironnement(nullptr); }
    void LeveWarningExec(CObjetAPCodeOBJ*, ePORTEE_WARNING_EXEC ePortee, int nWarning, CXError&) override {
        m_tab.push_back({ePortee, nWarning});
    }
    std::vector<std::pair<int, int>> m_tab;
};

class Positionnement : public kvmoteuressai::CMoteurEssai {
public:
    void SetUp() override {
        CMoteurEssai::SetUp();
        m_pfnTimer = CAccesDirect::s_SetCreeTimerArrierePlan(&piTimerImmobile);
        ASSERT_TRUE(bChargeClients(NB_CLIENTS)) << m_sErreur;
        ASSERT_EQ(sqlite3_open_v2(sFichierSQLite().c_str(), &m_pSQLite, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    void TearDown() override {
        CAccesDirect::s_SetCreeTimerArrierePlan(m_pfnTimer);
        if (m_pSQLite) sqlite3_close(m_pSQLite);
        CMoteurEssai::TearDown();
    }
    kvdb::CContexteDB* pc() const { return m_pContexte.get(); }
    // A list of 10 rows of 20 pixels along the item, bound and laid out.
    template <class TListe = kvaccesdirectessai::CListeEssai>
    std::unique_ptr<TListe, kvaccesdirectessai::LacheListe> pLie(const wchar_t* pszRubrique,
                                                                 ETypeAccessDonnees eMode = TAD_ACCES_DIRECT,
                                                                 const wchar_t* pszMemorise = L"") {
        CComposanteOBJ::s_pclGetApplicationQT();
        std::unique_ptr<TListe, kvaccesdirectessai::LacheListe> p(new TListe());
        p->hResInit();
        p->SetLiaison(L"CLIENT", pszRubrique, L"IDClient", pszMemorise);
        kvaccesdirectessai::Dimensionne(*p, 100, 200, 20);
        if (eMode == TAD_FICHIER_MEMOIRE) {
            p->SetModeAccesDonnees(TAD_FICHIER_MEMOIRE);
            EXPECT_TRUE(p->rclGetAccesDirect().bInit(p.get(), 0, 0, pc(), nullptr));
            p->FiniCalculOccurrence(-1);
            p->UpdateListeOccurrence(0);
            p->_InitLayout();
            p->_InitScrollView();
            p->_UpdateSCrollView(STModifChamp{});
            p->bSynchroniseLayout(false);
        } else {
            p->SetModeAccesDonnees(TAD_ACCES_DIRECT);
            EXPECT_TRUE(kvaccesdirectessai::bLieEtDispose(*p, pc()));
            // The cache sized to the rows shown, as a shown list has it.
            p->_SynchroniseCacheAccesDirect();
        }
        return p;
    }
    // The engine on the record of rank k along Nom; its record number.
    int64_t nSurRang(int64_t k) {
        EXPECT_TRUE(pc()->vbHLitPremier(L"CLIENT", L"Nom", 128));
        int64_t n = 0;
        if (k > 0) EXPECT_TRUE(pc()->vbHAvance(&n, L"CLIENT", L"Nom", k, 128));
        return nNumCourant();
    }
    int64_t nNumCourant() {
        int64_t n = -1;
        pc()->vbHNumEnr(&n, L"CLIENT");
        return n;
    }
    // The IDClient SQLite gives at rank k along Nom.
    std::wstring sIDRang(int64_t k) { return kvaccesdirectessai::tabSQLite(m_pSQLite, "Nom", k, 1).at(0); }
    // An integer of SQLite (a text bound as ?1 when given).
    int64_t nSQL(const std::string& s, const std::string* ps1 = nullptr) {
        sqlite3_stmt* p = nullptr;
        int64_t n = -1;
        if (sqlite3_prepare_v2(m_pSQLite, s.c_str(), -1, &p, nullptr) == SQLITE_OK) {
            if (ps1) sqlite3_bind_text(p, 1, ps1->c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(p) == SQLITE_ROW) n = sqlite3_column_int64(p, 0);
        }
        sqlite3_finalize(p);
        return n;
    }
    // The Nom of rank k along Nom (UTF-8, as SQLite holds it).
    std::string sNomRang8(int64_t k) {
        sqlite3_stmt* p = nullptr;
        std::string s;
        const std::string sReq = "SELECT Nom FROM CLIENT ORDER BY Nom, rowid LIMIT 1 OFFSET " + std::to_string(k);
        if (sqlite3_prepare_v2(m_pSQLite, sReq.c_str(), -1, &p, nullptr) == SQLITE_OK && sqlite3_step(p) == SQLITE_ROW)
            s = reinterpret_cast<const char*>(sqlite3_column_text(p, 0));
        sqlite3_finalize(p);
        return s;
    }
    // UTF-8 to a wide text.
    static std::wstring sLarge(const std::string& s) {
        std::wstring w;
        for (size_t i = 0; i < s.size();) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            uint32_t u = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
            for (int j = 1; j < n && i + j < s.size(); ++j) u = (u << 6) | (static_cast<unsigned char>(s[i + j]) & 0x3F);
            w += static_cast<wchar_t>(u);
            i += n;
        }
        return w;
    }
    CAccesDirect::PFNCreeTimerArrierePlan m_pfnTimer = nullptr;
    sqlite3* m_pSQLite = nullptr;
};

TEST_F(Positionnement, RedisplaySelectsTheCurrentRecordsLineAndKeepsTheFile) {
    // Near the ends the line is counted; in the middle of a larger file it
    // is estimated by thousandths (a line or two off), the record shown on
    // it all the same.
    struct Cas {
        int64_t k;
        int64_t nEcart;
    };
    for (const Cas& c : {Cas{0, 0}, Cas{7, 0}, Cas{60, 0}, Cas{120, 2}, Cas{NB_CLIENTS - 1, 0}}) {
        SCOPED_TRACE(c.k);
        auto p = pLie(L"Nom");
        const int64_t nNum = nSurRang(c.k);
        p->ListeAffiche_FromNQPosition();
        const long n = p->nGetValeurPosition();
        EXPECT_LE(std::abs(n - c.k), c.nEcart);
        const wchar_t* psz = p->pGetLigne(n);
        EXPECT_EQ(std::wstring(psz ? psz : L""), sIDRang(c.k));
        EXPECT_EQ(p->rclGetAccesDirect().oGetNumEnr(n), nNum);
        // The file is back on the record the application made current.
        EXPECT_EQ(nNumCourant(), nNum);
    }
}

TEST_F(Positionnement, MemoryModeRedisplayFindsTheRecordOrGoesToTheEndOutOfRange) {
    auto p = pLie(L"Nom", TAD_FICHIER_MEMOIRE);
    ASSERT_EQ(p->nListeOccurrence(), NB_CLIENTS);
    nSurRang(33);
    p->ListeAffiche_FromNQPosition();
    EXPECT_EQ(p->nGetValeurPosition(), 33);
    EXPECT_EQ(std::wstring(p->pGetLigne(33)), sIDRang(33));
    // Past the last record: no current record.
    ASSERT_TRUE(pc()->vbHLitDernier(L"CLIENT", L"Nom", 128));
    pc()->vbHLitSuivant(L"CLIENT", L"Nom", 128);
    int bEnDehors = 0;
    ASSERT_TRUE(pc()->vbHEnDehors(&bEnDehors, L"CLIENT"));
    ASSERT_TRUE(bEnDehors);
    p->ListeAffiche_FromNQPosition();
    EXPECT_EQ(p->nGetValeurPosition(), NB_CLIENTS - 1);
    EXPECT_EQ(std::wstring(p->pGetLigne(NB_CLIENTS - 1)), sIDRang(NB_CLIENTS - 1));
    EXPECT_GE(p->nGetDernierEntierementVisible(), NB_CLIENTS - 1) << "scrolled to the end";
    EXPECT_GT(p->nGetPosPremierVisible(), 0);
}

TEST_F(Positionnement, UpdateAfterModificationFollowsTheIndicatorOrTheMovedRecord) {
    struct Cas {
        const char* pszNom;
        int nIndicateur;
        long nSelection;  // before the update (-1 none)
    };
    const Cas tab[] = {
        {"indicator 2: the line selected before", 2, 4},
        {"indicator 0 without a selected line: line 0", 0, -1},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        auto p = pLie<CListeIndicateurEssai>(L"Nom");
        p->m_nIndicateur = c.nIndicateur;
        p->SetValeurPosition(c.nSelection);
        nSurRang(50);
        p->ListeAffiche_MAJApresModifEnregCourant();
        EXPECT_EQ(p->nGetValeurPosition(), c.nSelection < 0 ? 0 : c.nSelection);
    }
    // The application renamed the current record (not the selected one):
    // its line is searched again, where SQLite puts the new name among the
    // other records (the name of rank 70 followed by "~": right after it).
    auto p = pLie<CListeIndicateurEssai>(L"Nom");
    p->SetValeurPosition(5);
    const int64_t nNum = nSurRang(3);
    const std::string sNouveau8 = sNomRang8(70) + "~";
    auto& tabBuffer = *pc()->ptabBuffer(L"CLIENT");
    tabBuffer[1] = kvdb::SValeur::Texte(kvdb::EGenre::TexteW, sLarge(sNouveau8));
    ASSERT_TRUE(pc()->vbHModifie(L"CLIENT", nNum, 0));
    ASSERT_TRUE(pc()->vbHLit(L"CLIENT", nNum, 128));
    const int64_t nRang = nSQL("SELECT COUNT(*) FROM CLIENT WHERE rowid <> " + std::to_string(nNum) + " AND Nom < ?1",
                               &sNouveau8);
    ASSERT_GT(nRang, 60);
    p->ListeAffiche_MAJApresModifEnregCourant();
    EXPECT_EQ(p->nGetValeurPosition(), nRang);
    EXPECT_EQ(p->rclGetAccesDirect().oGetNumEnr(nRang), nNum);
    {
        // The engine's own indicator: the application deleted the current
        // record (indicator 4), the line selected before stays selected.
        auto pd = pLie(L"Nom");
        pd->SetValeurPosition(6);
        const int64_t nNumSuppr = nSurRang(40);
        ASSERT_TRUE(pc()->vbHSupprime(L"CLIENT", nNumSuppr));
        bool bReussi = false;
        ASSERT_EQ(pd->rclGetAccesDirect().rclMoteur().nIndicateurEnregCourant(L"CLIENT", &bReussi), 4);
        pd->ListeAffiche_MAJApresModifEnregCourant();
        EXPECT_EQ(pd->nGetValeurPosition(), 6);
        EXPECT_EQ(pd->nListeOccurrence(), NB_CLIENTS - 1);
    }
}

TEST_F(Positionnement, UserFirstLineValueIsLineZeroWithoutTheFile) {
    auto p = pLie(L"Nom", TAD_ACCES_DIRECT, L"IDClient");
    p->SetUseValSpecialUser(true, L"Tous", L"*");
    p->UpdateListeOccurrence(0);
    CAny clEtoile, clPremier, clDixieme;
    SetCAnyTexte(&clEtoile, L"*");
    SetCAnyEntier(&clPremier, std::stoi(sIDRang(0)));
    SetCAnyEntier(&clDixieme, std::stoi(sIDRang(9)));
    const int64_t nNum = nSurRang(77);
    EXPECT_EQ(p->_nGetNumLigneFromValeurRubrique(clPremier, 0), 1) << "the file's first record follows the user line";
    EXPECT_EQ(p->_nGetNumLigneFromValeurRubrique(clDixieme, 0), 10);
    EXPECT_EQ(nNumCourant(), nNum) << "the file left on its record";
    EXPECT_EQ(p->_nGetNumLigneFromValeurRubrique(CAny(), 0), -1) << "a value without type";
    // The list's value set to a stored value: its line, none for a value no
    // record holds (not the record after it).
    p->SetValeurListe(clDixieme);
    EXPECT_EQ(p->nGetValeurPosition(), 10);
    CAny clAbsent;
    ASSERT_EQ(nSQL("SELECT MIN(IDClient) FROM CLIENT"), 1);
    SetCAnyEntier(&clAbsent, 0);
    p->SetValeurListe(clAbsent);
    EXPECT_EQ(p->nGetValeurPosition(), -1);
    // Without the engine the user line is still found: no file access.
    CAccesDirect& cl = p->rclGetAccesDirect();
    cl._SetNQContext(nullptr);
    EXPECT_EQ(p->_nGetNumLigneFromValeurRubrique(clEtoile, 0), 0);
    EXPECT_EQ(p->_nGetNumLigneFromValeurRubrique(clPremier, 0), -1);
    cl._SetNQContext(pc());
}

TEST_F(Positionnement, ModificationNoticeRepaintsAVisibleRowOnlyWhenItsTextChanged) {
    auto p = pLie<TRepeintsListeEssai<kvaccesdirectessai::CListeEssai>>(L"Nom");
    const int64_t nNum = p->rclGetAccesDirect().oGetNumEnr(2);
    ASSERT_GT(nNum, 0);
    p->vRepeints.clear();
    p->vonEventHSurveille_Modif(2);
    EXPECT_TRUE(p->vRepeints.empty()) << "the same text: nothing repainted";
    // Another client changed the row's shown item.
    ASSERT_TRUE(pc()->vbHLit(L"CLIENT", nNum, 0));
    (*pc()->ptabBuffer(L"CLIENT"))[0] = kvdb::SValeur::Entier(90001);
    ASSERT_TRUE(pc()->vbHModifie(L"CLIENT", nNum, 0));
    p->vonEventHSurveille_Modif(2);
    EXPECT_EQ(std::wstring(p->pGetLigne(2)), L"90001");
    ASSERT_EQ(p->vRepeints.size(), 1u);
    const tagRECT rc = p->rcGetRectLigne(2);
    EXPECT_EQ(p->vRepeints[0].rc.top, rc.top);
    EXPECT_EQ(p->vRepeints[0].rc.bottom, rc.bottom);
}

TEST_F(Positionnement, UnseenDeletionRecountsOnlyInDirectAccess) {
    for (ETypeAccessDonnees eMode : {TAD_ACCES_DIRECT, TAD_FICHIER_MEMOIRE}) {
        SCOPED_TRACE(static_cast<int>(eMode));
        auto p = pLie(L"Nom", eMode);
        const long nAvant = p->nListeOccurrence();
        ASSERT_GT(nAvant, 100);
        // The last record along Nom, far from the rows shown.
        nSurRang(nAvant - 1);
        ASSERT_TRUE(pc()->vbHSupprime(L"CLIENT", nNumCourant()));
        p->vonEventHSurveille_SupprLigneInconnue();
        EXPECT_EQ(p->nListeOccurrence(), eMode == TAD_ACCES_DIRECT ? nAvant - 1 : nAvant);
    }
}

TEST_F(Positionnement, OptimisedComboHoldsItsValueUntilItsLinesAreNeeded) {
    CComposanteOBJ::s_pclGetApplicationQT();
    auto* pclCombo = new CChampCombo;
    ASSERT_EQ(pclCombo->hResInit(), 0);
    pclCombo->SetAvecSaisie(0);
    CChampListe* pcl = pclCombo->pclCreePartieListe();
    pcl->SetLiaison(L"CLIENT", L"Nom", L"Nom", L"IDClient");
    pcl->SetModeAccesDonnees(TAD_ACCES_DIRECT);
    ASSERT_TRUE(pcl->rclGetAccesDirect().bSetNQContexteTemp(pcl, pc(), nullptr));
    ASSERT_TRUE(pclCombo->bModeComboOptimise());
    const std::wstring sID = sIDRang(61);
    CAny clValeur, cl;
    SetCAnyEntier(&clValeur, std::stoi(sID));
    pclCombo->xSet_PropValeur(clValeur, nullptr);
    pclCombo->xGet_PropValeur(&cl, nullptr);
    EXPECT_EQ(sTexte(cl), sID);
    pclCombo->xGet_PropValeurMemorisee(&cl, nullptr);
    EXPECT_EQ(sTexte(cl), sID);
    // The text shown with it: the record's Nom, found by a search, not a
    // browse.
    const std::wstring sNom = sLarge(sNomRang8(61));
    ASSERT_FALSE(sNom.empty());
    EXPECT_EQ(sTexte(pcl->clGetValAffOptimise()), sNom);
    pclCombo->xGet_PropValeurAffichee(&cl, nullptr);
    EXPECT_EQ(sTexte(cl), sNom);
    // Nothing was read: the browse not started, no row held.
    EXPECT_FALSE(pcl->rclGetAccesDirect().bEstInit());
    EXPECT_EQ(pcl->rclGetAccesDirect().nGetNbCache(), 0);
    EXPECT_TRUE(pclCombo->bModeComboOptimise());
    // The count needs the lines: the file is browsed and the held value
    // selected.
    EXPECT_EQ(pclCombo->nComboOccurrence(), NB_CLIENTS);
    EXPECT_FALSE(pclCombo->bModeComboOptimise());
    EXPECT_EQ(pcl->nGetValeurPosition(), 61);
    EXPECT_EQ(pclCombo->nComboSelect(), 61);
    pclCombo->xGet_PropValeurMemorisee(&cl, nullptr);
    EXPECT_EQ(sTexte(cl), sID);
    pclCombo->nRelease();
}

// Every operation that saves the file's position gives it back: the
// engine holds as many saved positions after it as before (the rows'
// own positions aside, which the same rows keep).
TEST_F(Positionnement, SavedPositionsAreGivenBack) {
    struct Cas {
        const char* pszNom;
        ETypeAccessDonnees eMode;
        void (*pfn)(kvaccesdirectessai::CListeEssai&, Positionnement&);
    };
    const Cas tab[] = {
        {"redisplay, direct access", TAD_ACCES_DIRECT,
         [](kvaccesdirectessai::CListeEssai& cl, Positionnement& t) {
             t.nSurRang(3);
             cl.ListeAffiche_FromNQPosition();
         }},
        {"redisplay, memory", TAD_FICHIER_MEMOIRE,
         [](kvaccesdirectessai::CListeEssai& cl, Positionnement& t) {
             t.nSurRang(33);
             cl.ListeAffiche_FromNQPosition();
         }},
        {"update after modification", TAD_ACCES_DIRECT,
         [](kvaccesdirectessai::CListeEssai& cl, Positionnement& t) {
             t.nSurRang(4);
             cl.SetValeurPosition(4);
             cl.ListeAffiche_MAJApresModifEnregCourant();
         }},
        {"line of a stored value", TAD_ACCES_DIRECT,
         [](kvaccesdirectessai::CListeEssai& cl, Positionnement& t) {
             CAny clValeur;
             SetCAnyEntier(&clValeur, std::stoi(t.sIDRang(6)));
             EXPECT_EQ(cl._nGetNumLigneFromValeurRubrique(clValeur, 0), 6);
         }},
        {"modification notices, shown and not", TAD_ACCES_DIRECT,
         [](kvaccesdirectessai::CListeEssai& cl, Positionnement&) {
             cl.vonEventHSurveille_Modif(2);
             cl.vonEventHSurveille_Modif(8);
         }},
        {"modification notices in memory mode, shown and scrolled away", TAD_FICHIER_MEMOIRE,
         [](kvaccesdirectessai::CListeEssai& cl, Positionnement&) {
             cl.vonEventHSurveille_Modif(1);
             cl.vonEventHSurveille_Modif(150);
         }},
        {"focus on a vanished record", TAD_ACCES_DIRECT,
         [](kvaccesdirectessai::CListeEssai& cl, Positionnement& t) {
             ASSERT_TRUE(t.pc()->vbHSupprime(L"CLIENT", cl.rclGetAccesDirect().oGetNumEnr(1)));
             CAvertPositionnement clAvert;
             cl._vDonnePosFocusCacheFichier(1, 0x100);
         }},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        auto p = pLie(L"Nom", c.eMode, L"IDClient");
        const size_t nAvant = pc()->nPositionsVivantes();
        c.pfn(*p, *this);
        EXPECT_EQ(pc()->nPositionsVivantes(), nAvant);
    }
}

// The engine throws in the middle of a row's reading or of a search: the
// exception reaches the caller, the saved position is given back (none left
// behind) and the file stands on its record again.
TEST_F(Positionnement, EngineThrowingGivesThePositionBack) {
    struct Cas {
        const char* pszNom;
        int nSlot;
        void (*pfn)(kvaccesdirectessai::CListeEssai&, Positionnement&);
    };
    const Cas tab[] = {
        {"row read again for a notice", 121,
         [](kvaccesdirectessai::CListeEssai& cl, Positionnement&) { cl.vonEventHSurveille_Modif(2); }},
        {"search of a stored value", 94,
         [](kvaccesdirectessai::CListeEssai& cl, Positionnement& t) {
             CAny clValeur;
             SetCAnyEntier(&clValeur, std::stoi(t.sIDRang(150)));
             cl._nGetNumLigneFromValeurRubrique(clValeur, 0);
         }},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        auto p = pLie(L"Nom", TAD_ACCES_DIRECT, L"IDClient");
        const int64_t nNum = nSurRang(77);
        const size_t nAvant = pc()->nPositionsVivantes();
        pc()->SimuleErreur(c.nSlot, kvdb::CContexteDB::nLEVEE, 1);
        EXPECT_ANY_THROW(c.pfn(*p, *this));
        pc()->SimuleErreur(c.nSlot, 0, 0);
        EXPECT_EQ(pc()->nPositionsVivantes(), nAvant);
        EXPECT_EQ(nNumCourant(), nNum);
    }
}

// A list whose window closes in the event code its restart runs: its owner
// lets it go there. The operation stops, and the list goes once the event
// loop gives the last hold back (not under the code that held it).
class CListeFermeeEssai : public kvaccesdirectessai::CListeEssai {
public:
    ~CListeFermeeEssai() override {
        if (m_pbDetruite) *m_pbDetruite = true;
    }
    INQContextExtended* vpclGetNQContext() override { return m_pi; }
    bool RazParcourtFichier(unsigned nFlags, CXError* pclErreur, int* pbFinInitLancee) override {
        const bool b = CListeEssai::RazParcourtFichier(nFlags, pclErreur, pbFinInitLancee);
        ++m_nRelances;
        if (m_bFerme) {
            m_bFerme = false;
            nRelease();
        }
        return b;
    }
    INQContextExtended* m_pi = nullptr;
    bool m_bFerme = false;
    bool* m_pbDetruite = nullptr;
    int m_nRelances = 0;
};

TEST_F(Positionnement, WindowClosedDuringARestartStopsTheOperation) {
    struct Cas {
        const char* pszNom;
        void (*pfn)(CListeFermeeEssai&, Positionnement&);
    };
    const Cas tab[] = {
        {"update after modification",
         [](CListeFermeeEssai& cl, Positionnement& t) {
             t.nSurRang(9);
             cl.ListeAffiche_MAJApresModifEnregCourant();
         }},
        {"focus on a vanished record",
         [](CListeFermeeEssai& cl, Positionnement& t) {
             ASSERT_TRUE(t.pc()->vbHSupprime(L"CLIENT", cl.rclGetAccesDirect().oGetNumEnr(3)));
             CAvertPositionnement clAvert;
             cl._vDonnePosFocusCacheFichier(3, 0x100);
         }},
        {"all records deleted", [](CListeFermeeEssai& cl, Positionnement&) { cl.vonEventHSurveille_SupprTout(); }},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        auto p = pLie<CListeFermeeEssai>(L"Nom");
        bool bDetruite = false;
        p->m_pbDetruite = &bDetruite;
        p->m_pi = pc();
        p->m_bFerme = true;
        CListeFermeeEssai* pcl = p.release();
        c.pfn(*pcl, *this);
        EXPECT_EQ(pcl->m_nRelances, 1) << "no second restart on a closed list";
        EXPECT_FALSE(bDetruite) << "still held while the operation ran";
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(bDetruite);
    }
}

}  // namespace positionnement_essai

namespace positionnement_essai {

// The focus given to a line whose record vanished: warning 10642, the
// browse started again and the line tried once more (the line now shows the
// next record, as SQLite has it without the deleted one).
TEST_F(Positionnement, FocusOnAVanishedRecordWarnsAndRestarts) {
    auto p = pLie(L"Nom");
    const int64_t nNum = p->rclGetAccesDirect().oGetNumEnr(4);
    ASSERT_GT(nNum, 0);
    ASSERT_TRUE(pc()->vbHSupprime(L"CLIENT", nNum));
    CAvertPositionnement clAvert;
    p->_vDonnePosFocusCacheFichier(4, 0x100);
    EXPECT_EQ(clAvert.m_tab, (std::vector<std::pair<int, int>>{{PORTEE_WARNING_FENETRE, 10642}}));
    EXPECT_EQ(p->nListeOccurrence(), NB_CLIENTS - 1);
    const std::wstring sAttendu = kvaccesdirectessai::tabSQLite(m_pSQLite, "Nom", 5, 1).at(0);
    EXPECT_EQ(std::wstring(p->pGetLigne(4)), sAttendu);
    EXPECT_EQ(p->rclGetAccesDirect().rclGetFocus().bEstPos(4), true);
    // Without flag 0x100 a failure stays silent.
    clAvert.m_tab.clear();
    const int64_t nNum2 = p->rclGetAccesDirect().oGetNumEnr(2);
    ASSERT_TRUE(pc()->vbHSupprime(L"CLIENT", nNum2));
    p->_vDonnePosFocusCacheFichier(2, 0);
    EXPECT_TRUE(clAvert.m_tab.empty());
}

}  // namespace positionnement_essai
