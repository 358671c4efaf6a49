// A list bound to a data file that its own context re-creates: records
// added afterwards, by that context or by another client, show their
// values, whether the browse is started again by hand or by the watch's
// notices (the list in an open window).
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "gui/listes/tests/ListeOuverteEssai.h"
#include "host/db/SurveillanceDB.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace kvmoteurrecreationtest {

using Lignes = std::vector<std::wstring>;

const auto* gpServicesRecreation = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

bool bAjoute(kvdb::CContexteDB* pContexte, int64_t nID, const wchar_t* pszNom) {
    auto& tab = *pContexte->ptabBuffer(L"CLIENT");
    tab[0] = kvdb::SValeur::Entier(nID);
    tab[1] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, pszNom);
    return pContexte->vbHAjoute(L"CLIENT", 0);
}

// Another client of the file's folder.
std::unique_ptr<kvdb::CContexteDB> pClient(const kvaccesdirectessai::CFichierClients& cl) {
    const std::string s = cl.sSQLite();
    const std::wstring sDossier(s.begin(), s.begin() + static_cast<long>(s.rfind('/')));
    auto p = std::make_unique<kvdb::CContexteDB>(nullptr);
    if (!p->vbHDeclareFichier(L"CLIENT", (sDossier + L"/client.fic").c_str(), L"")) return nullptr;
    p->bSetClientServeur(L"CLIENT");
    return p;
}

TEST(MoteurRecreation, RowsAddedAfterTheListsContextRecreatedItsFile) {
    kvaccesdirectessai::CFichierClients clFichier(30);
    ASSERT_TRUE(clFichier.bOk()) << clFichier.sErreur();
    kvdb::CContexteDB* pc = clFichier.pContexte();
    kvaccesdirectessai::PListe p = kvaccesdirectessai::pListeClients(L"Nom");
    ASSERT_TRUE(p->bInitAccesDirect(pc, 0, nullptr));
    ASSERT_TRUE(p->rclGetAccesDirect().bChangeTailleCache(10, false));
    ASSERT_EQ(kvaccesdirectessai::tabLignes(*p, 0, 3), clFichier.tabSQLite("Nom", 0, 3));
    ASSERT_TRUE(pc->vbHCreation(L"CLIENT", L"", 0));
    ASSERT_TRUE(bAjoute(pc, 950, L"N011"));
    auto pAutre = pClient(clFichier);
    ASSERT_TRUE(pAutre);
    ASSERT_TRUE(bAjoute(pAutre.get(), 951, L"N012"));
    // The browse started again on the same context.
    p->rclGetAccesDirect().RAZTotal();
    ASSERT_TRUE(p->bInitAccesDirect(pc, 0, nullptr));
    ASSERT_TRUE(p->rclGetAccesDirect().bChangeTailleCache(10, false));
    EXPECT_EQ(p->rclGetAccesDirect().nEvalueTaille(), 2);
    EXPECT_EQ(kvaccesdirectessai::tabLignes(*p, 0, 2), (Lignes{L"950", L"951"}));
}

// A list box that watches its file.
class CListeSurveillee : public CChampListe {
public:
    bool vbAvecHSurveille() override { return true; }
    int vnGetModeSurveille() override { return 7; }
};

class MoteurRecreationSurveillee : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        m_pFichier = std::make_unique<kvaccesdirectessai::CFichierClients>(30);
        ASSERT_TRUE(m_pFichier->bOk()) << m_pFichier->sErreur();
        ASSERT_TRUE(m_pFichier->pContexte()->bSetClientServeur(L"CLIENT"));
        // A client that opened the file before it was re-created.
        m_pAvant = pClient(*m_pFichier);
        ASSERT_TRUE(m_pAvant);
        OuvreFenetre(400, 400);
    }
    void TearDown() override {
        if (m_pclFen) {
            m_pclFen->_TermVMFenetre();
            delete m_pclFen->pGetFenetre();
            m_pclFen->nRelease();
            m_pclFen = nullptr;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        m_pAvant.reset();
        m_pFichier.reset();
        CFenetreOuverteEssai::TearDown();
    }
    static void Livre() {
        kvdb::CSurveillanceDB::Instance().AttendLivraisons();
        QCoreApplication::sendPostedEvents();
    }
    void AttendComptage(CChampListe& cl) {
        for (int i = 0; i < 400 && cl.rclGetAccesDirect().bParcourtArrierePlanEnCours(); ++i) QTest::qWait(5);
    }
    Lignes Montre(CChampListe& cl) {
        const int64_t n = std::min<int64_t>(cl.rclGetAccesDirect().nGetNbCache(), cl.nListeOccurrence());
        return kvaccesdirectessai::tabLignes(cl, 0, static_cast<int>(n));
    }
    void Recree(const wchar_t* pszFiltre);
    std::unique_ptr<kvaccesdirectessai::CFichierClients> m_pFichier;
    std::unique_ptr<kvdb::CContexteDB> m_pAvant;
};

// Re-created through the list's own context (its watch gets the notice of
// it), then records added by that context and by a client that opened the
// file since: the rows show their values.
// With and without a filter (which counts in the background).
TEST_F(MoteurRecreationSurveillee, RowsAddedAfterARecreationShowTheirValues) {
    for (const wchar_t* pszFiltre : {L"", L"N0"}) {
        SCOPED_TRACE(*pszFiltre ? "filter" : "no filter");
        if (*pszFiltre) {
            TearDown();
            SetUp();
        }
        Recree(pszFiltre);
    }
}

void MoteurRecreationSurveillee::Recree(const wchar_t* pszFiltre) {
    kvdb::CContexteDB* pPropre = m_pFichier->pContexte();
    CListeSurveillee* pcl = kvlistesessai::pclListeOuverte<CListeSurveillee>(
        *m_pclFen, 0x200, 0, 100, 100, [](CListeSurveillee& cl) {
            cl.SetModeAccesDonnees(TAD_ACCES_DIRECT);
            cl.SetLiaison(L"CLIENT", L"Nom", L"IDClient", L"");
        });
    if (*pszFiltre) {
        CAny clFiltre;
        clFiltre.__SetType(ANYTYPE_KLDSTRW);
        clFiltre.SetValueFromUNICODE(pszFiltre);
        pcl->rclGetAccesDirect().SetFiltre(clFiltre);
    }
    ASSERT_TRUE(pcl->bInitAccesDirect(pPropre, 0, nullptr));
    pcl->rclGetAccesDirect().bChangeTailleCache(10, false);
    AttendComptage(*pcl);
    if (!*pszFiltre) ASSERT_EQ(Montre(*pcl), m_pFichier->tabSQLite("Nom", 0, 10));
    else ASSERT_TRUE(pcl->rclGetAccesDirect().bOnListeSelectPlus(1, 0, nullptr));
    ASSERT_TRUE(pPropre->vbHCreation(L"CLIENT", L"", 0));
    Livre();
    AttendComptage(*pcl);
    EXPECT_EQ(Montre(*pcl), Lignes{});
    auto pNouveau = pClient(*m_pFichier);
    ASSERT_TRUE(pNouveau);
    ASSERT_TRUE(bAjoute(pNouveau.get(), 950, L"N011"));
    Livre();
    AttendComptage(*pcl);
    EXPECT_EQ(Montre(*pcl), (Lignes{L"950"}));
    ASSERT_TRUE(bAjoute(pPropre, 951, L"N012"));
    Livre();
    AttendComptage(*pcl);
    EXPECT_EQ(Montre(*pcl), (Lignes{L"950", L"951"}));
}

}  // namespace kvmoteurrecreationtest
