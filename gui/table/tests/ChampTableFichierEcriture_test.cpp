// Writing the rows of a table that browses a data file of the engine
// stand-in (CLIENT: IDClient, Nom; 30 records), in an open window: the
// virtual row (a second one refused with warning 10614), a failed save of
// a new row, an image column left out when a text column shows its item,
// a NULL cell, and the watch while a second client of the same folder
// writes (an addition above the shown rows, an addition into an empty
// table, a modification of the row being edited). Records are checked
// through that second client.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/vm/HostSourcesMosa.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "gui/listes/tests/ListeOuverteEssai.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/ChampTable.h"
#include "gui/table/FiltreTable.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/db/ContexteDB.h"
#include "host/db/SurveillanceDB.h"
#include "host/db/tests/DossierDB.h"
#include "host/db/tests/FichierChargeDB.h"

namespace {

using kvaccesdirectessai::CFichierClients;

// A table which can be put in edit on a column and leave a row.
class CTableFichierEssai : public CChampTable {
public:
    void EnSaisie(int nCol) { m_nColonneEnSaisie = nCol; }
    // The row left without being written (as Escape leaves it).
    bool bQuitteLigneSansEcrire(int64_t nLigne) { return _bSortieDeLigne(nLigne, false); }
    void SetSurveille(int n) { m_bSynchroNQSQL = n; }
};

// The window's environment, which also keeps the warnings raised.
class CEnvAvert : public kvchampessai::CEnvFenetre {
public:
    void LeveWarningExec(CObjetAPCodeOBJ*, ePORTEE_WARNING_EXEC, int nWarning, CXError&) override {
        m_tab.push_back(nWarning);
    }
    std::vector<int> m_tab;
};

class TableFichierEcriture : public kvchampessai::CFenetreOuverteEssai {
protected:
    static constexpr int NB_CACHE = 10;
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        CObjetAPCodeOBJ::s_SetEnvironnement(&m_clAvert);
        m_pFichier = std::make_unique<CFichierClients>(30);
        ASSERT_TRUE(m_pFichier->bOk()) << m_pFichier->sErreur();
        const std::string sSQLite = m_pFichier->sSQLite();
        m_sDossier = sSQLite.substr(0, sSQLite.rfind('/'));
        ASSERT_TRUE(m_pFichier->pContexte()->bSetClientServeur(L"CLIENT"));
        m_pAutre = m_pFichier->pAutreClient();
        ASSERT_TRUE(m_pAutre);
        OuvreFenetre(400, 400);
    }
    void TearDown() override {
        FermeFenetre();
        m_pAutre.reset();
        m_pFichier.reset();
        CObjetAPCodeOBJ::s_SetEnvironnement(&m_clEnv);
        CFenetreOuverteEssai::TearDown();
    }
    // The table of the window browsing CLIENT along Nom, columns ID
    // (IDClient), NOM (Nom) and with bImage an image column on Nom too.
    CTableFichierEssai& Table(bool bImage = false, int nSurveille = 0, bool bNom = true,
                              ETypeAccessDonnees eMode = TAD_ACCES_DIRECT) {
        m_pclTable = kvlistesessai::pclListeOuverte<CTableFichierEssai>(
            *m_pclFen, 0x200, 0, 200, 240, [&](CTableFichierEssai& cl) {
                cl.SetSaisieAuto(false);
                cl.SetSurveille(nSurveille);
                cl.SetModeAccesDonnees(eMode);
                cl.SetLiaison(L"CLIENT", L"Nom", L"IDClient", L"");
                cl.ColonneAjoute(L"ID", CColonneDeTable::TYPE_SAISIE)->SetRubriqueAffichage(L"IDClient");
                if (bNom) cl.ColonneAjoute(L"NOM", CColonneDeTable::TYPE_SAISIE)->SetRubriqueAffichage(L"Nom");
                if (bImage) cl.ColonneAjoute(L"IMG", CColonneDeTable::TYPE_IMAGE)->SetRubriqueAffichage(L"Nom");
            });
        CXError clErreur(KLL_pstGetMyModuleInfo());
        if (eMode == TAD_FICHIER_MEMOIRE) {
            // Read whole into the rows, the end in the background.
            CAccesDirect& ad = m_pclTable->rclGetAccesDirect();
            EXPECT_TRUE(ad.bInit(m_pclTable, 0, 0, m_pFichier->pContexte(), &clErreur)) << clErreur.nGetUserErrorCode();
            for (int i = 0; i < 500 && ad.bParcourtArrierePlanEnCours(); ++i) QTest::qWait(10);
            EXPECT_FALSE(ad.bParcourtArrierePlanEnCours());
            return *m_pclTable;
        }
        EXPECT_TRUE(m_pclTable->bInitAccesDirect(m_pFichier->pContexte(), 0, &clErreur))
            << clErreur.nGetUserErrorCode();
        if (eMode == TAD_ACCES_DIRECT)
            EXPECT_TRUE(m_pclTable->rclGetAccesDirect().bChangeTailleCache(NB_CACHE, false));
        return *m_pclTable;
    }
    static void Livre() {
        kvdb::CSurveillanceDB::Instance().AttendLivraisons();
        QCoreApplication::sendPostedEvents();
    }
    std::wstring sCellule(int64_t nLigne, int nCol) {
        const CAny* p = m_pclTable->pclGetCellValueConst(nCol, nLigne, false);
        return p ? kvvaleursessai::sTexte(*p) : L"<none>";
    }
    std::vector<std::wstring> tabID(int64_t nPremier, int n) {
        std::vector<std::wstring> tab;
        for (int i = 0; i < n; ++i) tab.push_back(sCellule(nPremier + i, 0));
        return tab;
    }
    int64_t nEnregistrements() {
        int64_t n = -1;
        auto p = m_pFichier->pAutreClient();
        if (!p || !p->vbHNbEnr(&n, L"CLIENT", 1)) return -1;
        return n;
    }
    // Nom of the record of that IDClient as the second client reads it:
    // "<absent>" when none, "<null>" for a NULL item.
    std::wstring sNomDe(int nID) {
        CMoteurNQ clMoteur(m_pAutre.get());
        CAny clID;
        SetCAnyEntier(&clID, nID);
        if (!clMoteur.bRecherchePremier(L"CLIENT", L"IDClient", clID, CMoteurNQ::RECHERCHE_PREMIER))
            return L"<absent>";
        CRubriqueNQ clRub = clMoteur.Rubrique(L"CLIENT", L"Nom");
        bool bNull = false;
        if (clMoteur.bEstNull(clRub, -1, &bNull) && bNull) return L"<null>";
        CAny v;
        if (!clRub.bLit(&v, -1)) return L"<unread>";
        return kvvaleursessai::sTexte(v);
    }
    // The second client changes the Nom of the record of that IDClient.
    bool bModifieNomDe(int nID, const wchar_t* pszNom) {
        CMoteurNQ clMoteur(m_pAutre.get());
        CAny clID;
        SetCAnyEntier(&clID, nID);
        if (!clMoteur.bRecherchePremier(L"CLIENT", L"IDClient", clID, CMoteurNQ::RECHERCHE_PREMIER)) return false;
        const int64_t llEnreg = clMoteur.nNumEnr(L"CLIENT");
        (*m_pAutre->ptabBuffer(L"CLIENT"))[1] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, pszNom);
        return m_pAutre->vbHModifie(L"CLIENT", llEnreg, 0);
    }
    bool bAjoute(int64_t nIDClient, const wchar_t* pszNom) {
        auto& tab = *m_pAutre->ptabBuffer(L"CLIENT");
        tab[0] = kvdb::SValeur::Entier(nIDClient);
        tab[1] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, pszNom);
        return m_pAutre->vbHAjoute(L"CLIENT", 0);
    }

    CEnvAvert m_clAvert;
    std::unique_ptr<CFichierClients> m_pFichier;
    std::unique_ptr<kvdb::CContexteDB> m_pAutre;
    std::string m_sDossier;
    CTableFichierEssai* m_pclTable = nullptr;
};

// A second row added before the first is saved: warning 10614, nothing
// added; an insert is refused too. The first one saved becomes a record.
TEST_F(TableFichierEcriture, ASecondVirtualRowIsRefusedAndTheFirstIsWritten) {
    CTableFichierEssai& cl = Table();
    ASSERT_EQ(cl.llListeOccurrence(), 30);
    EXPECT_EQ(cl.xnTableAjoute_55(L"901\tN500", 0), 30);
    EXPECT_EQ(cl.nGetNumLigneVirtuelle(), 30);
    EXPECT_EQ(cl.llListeOccurrence(), 31);
    m_clAvert.m_tab.clear();
    EXPECT_EQ(cl.xnTableAjoute_55(L"902\tN501", 0), -1);
    EXPECT_EQ(m_clAvert.m_tab, std::vector<int>{10614});
    EXPECT_EQ(cl.xnTableInsere_55(L"903\tN502", 2, 0), -1);
    EXPECT_EQ(cl.llListeOccurrence(), 31);
    EXPECT_EQ(cl.nGetLigneFocus(), 30);

    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_TRUE(cl.xTableEnregistre(true, &clErreur)) << clErreur.nGetUserErrorCode();
    EXPECT_EQ(cl.nGetNumLigneVirtuelle(), -1);
    EXPECT_EQ(nEnregistrements(), 31);
    EXPECT_EQ(sNomDe(901), L"N500");
    EXPECT_EQ(sNomDe(902), L"<absent>");
    EXPECT_EQ(cl.llListeOccurrence(), 31);

    // Inserted among the rows held: shown there, written, kept where it
    // was typed.
    const int64_t r = cl.rclGetAccesDirect().llGetPremierCache() + 2;
    const std::wstring sAvant = sCellule(r, 0);
    ASSERT_NE(sAvant, L"<none>");
    EXPECT_EQ(cl.xnTableInsere_55(L"903\tN502", r, 0), r);
    EXPECT_EQ(cl.nGetNumLigneVirtuelle(), r);
    EXPECT_EQ(sCellule(r, 0), L"903");
    EXPECT_EQ(sCellule(r + 1, 0), sAvant);
    EXPECT_TRUE(cl.xTableEnregistre(true, nullptr));
    EXPECT_EQ(cl.nGetNumLigneVirtuelle(), -1);
    EXPECT_EQ(nEnregistrements(), 32);
    EXPECT_EQ(sNomDe(903), L"N502");
    EXPECT_EQ(sCellule(r, 0), L"903");
    EXPECT_EQ(sCellule(r + 1, 0), sAvant);
}

// The engine refuses the add: the virtual row goes before the engine's
// error is raised (in the error given, else thrown).
TEST_F(TableFichierEcriture, AFailedSaveOfANewRowDropsTheVirtualRow) {
    CTableFichierEssai& cl = Table();
    ASSERT_EQ(cl.xnTableAjoute_55(L"901\tN500", 0), 30);
    m_pFichier->pContexte()->SimuleErreur(16, kvdb::CContexteDB::nERREUR_FICHIER, 1);
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_FALSE(cl.xTableEnregistre(true, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), static_cast<unsigned>(kvdb::CContexteDB::nERREUR_FICHIER));
    EXPECT_EQ(cl.nGetNumLigneVirtuelle(), -1);
    EXPECT_EQ(cl.llListeOccurrence(), 30);
    EXPECT_EQ(nEnregistrements(), 30);

    ASSERT_EQ(cl.xnTableAjoute_55(L"902\tN501", 0), 30);
    m_pFichier->pContexte()->SimuleErreur(16, kvdb::CContexteDB::nERREUR_FICHIER, 1);
    EXPECT_THROW(cl.xTableEnregistre(true, nullptr), CXError);
    EXPECT_EQ(cl.nGetNumLigneVirtuelle(), -1);
    EXPECT_EQ(sNomDe(902), L"<absent>");
}

// An image column on Nom beside the text column on Nom: the text is
// written. A NULL cell marks the item NULL.
TEST_F(TableFichierEcriture, AnImageColumnIsNotWrittenOverTheTextAndANullCellIsNull) {
    CTableFichierEssai& cl = Table(true);
    ASSERT_EQ(cl.xnTableAjoute_55(L"901\tTexte\tImage", 0), 30);
    ASSERT_TRUE(cl.xTableEnregistre(true, nullptr));
    EXPECT_EQ(sNomDe(901), L"Texte");

    ASSERT_EQ(cl.xnTableAjoute_55(L"902\tQuelque chose\t", 0), 31);
    CAny* p = cl.pclGetCellValueWriteOK(1, 31);
    ASSERT_NE(p, nullptr);
    p->SetNull();
    ASSERT_TRUE(cl.xTableEnregistre(true, nullptr));
    EXPECT_EQ(sNomDe(902), L"<null>");
}

// A record added before the shown rows of a scrolled table: the same
// records stay on screen, the current row one further down.
TEST_F(TableFichierEcriture, AWatchedAdditionAboveTheShownRowsKeepsThem) {
    CTableFichierEssai& cl = Table(false, 7);
    CAccesDirect& ad = cl.rclGetAccesDirect();
    ASSERT_NE(ad.pclGetSurveille(), nullptr);
    cl.SetPosPremierVisible(10);
    ASSERT_EQ(ad.llGetPremierCache(), 10);
    cl.SetLigneFocus(12);
    const auto tabAvant = tabID(10, NB_CACHE);
    ASSERT_TRUE(bAjoute(910, L"N001"));
    Livre();
    EXPECT_EQ(ad.llGetPremierCache(), 11);
    EXPECT_EQ(cl.nGetPosPremierVisible(), 11);
    EXPECT_EQ(cl.nGetLigneFocus(), 13);
    EXPECT_EQ(tabID(11, NB_CACHE), tabAvant);
    EXPECT_EQ(ad.nEvalueTaille(), 31);
}

// Every record gone, then one added: the empty table reads its file again.
TEST_F(TableFichierEcriture, AWatchedAdditionIntoAnEmptyTableResetsTheBrowse) {
    CTableFichierEssai& cl = Table(false, 7);
    ASSERT_TRUE(m_pAutre->vbHCreation(L"CLIENT", L"", 0));
    Livre();
    ASSERT_EQ(cl.llListeOccurrence(), 0);
    ASSERT_TRUE(bAjoute(42, L"N500"));
    Livre();
    EXPECT_EQ(cl.llListeOccurrence(), 1);
    EXPECT_EQ(sCellule(0, 0), L"42");
    EXPECT_EQ(sCellule(0, 1), L"N500");
}

// A record modified elsewhere while its row is edited keeps what the user
// sees; once the edit is over the next change is read.
TEST_F(TableFichierEcriture, AWatchedModificationOfTheEditedRowIsIgnored) {
    CTableFichierEssai& cl = Table(false, 7);
    CAccesDirect& ad = cl.rclGetAccesDirect();
    const int64_t llEnreg = ad.oGetNumEnr(3);
    const std::wstring sAvant = sCellule(3, 0);
    cl.SetLigneFocus(3);
    cl.EnSaisie(1);
    auto Modifie = [&](int64_t nID) {
        ASSERT_TRUE(m_pAutre->vbHLit(L"CLIENT", llEnreg, 0));
        (*m_pAutre->ptabBuffer(L"CLIENT"))[0] = kvdb::SValeur::Entier(nID);
        ASSERT_TRUE(m_pAutre->vbHModifie(L"CLIENT", llEnreg, 0));
        Livre();
    };
    Modifie(777);
    EXPECT_EQ(sCellule(3, 0), sAvant);
    cl.EnSaisie(-1);
    Modifie(778);
    EXPECT_EQ(sCellule(3, 0), L"778");
}

}  // namespace

namespace {

// Rows deleted through the browse: a shown row takes its record with it; a
// row outside the cache that names no record is 10068 at level 2; the
// virtual row only goes. A table without context gets 10039, and one that
// browses no file refuses adds and inserts alike (10613).
TEST_F(TableFichierEcriture, DeletingRowsOfABrowsedFile) {
    CTableFichierEssai& cl = Table();
    const std::wstring sID = sCellule(2, 0);
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_TRUE(cl.vbTableSupprime(2, 0, &clErreur)) << clErreur.nGetUserErrorCode();
    EXPECT_EQ(nEnregistrements(), 29);
    EXPECT_EQ(cl.llListeOccurrence(), 29);
    EXPECT_EQ(sNomDe(std::stoi(sID)), L"<absent>");

    CXError clHors(KLL_pstGetMyModuleInfo());
    EXPECT_FALSE(cl.vbTableSupprime(25, 0, &clHors));
    EXPECT_EQ(clHors.nGetUserErrorCode(), 10068u);
    EXPECT_EQ(clHors.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    EXPECT_EQ(nEnregistrements(), 29);

    ASSERT_EQ(cl.xnTableAjoute_55(L"901\tN500", 0), 29);
    EXPECT_TRUE(cl.vbTableSupprime(29, 0, nullptr));
    EXPECT_EQ(cl.nGetNumLigneVirtuelle(), -1);
    EXPECT_EQ(cl.llListeOccurrence(), 29);
    EXPECT_EQ(nEnregistrements(), 29);
}

TEST_F(TableFichierEcriture, WithoutContextOrFileNothingIsAddedNorDeleted) {
    auto* pcl = kvlistesessai::pclListeOuverte<CTableFichierEssai>(
        *m_pclFen, 0x201, 0, 200, 240, [](CTableFichierEssai& cl) {
            cl.SetSaisieAuto(false);
            cl.SetModeAccesDonnees(TAD_ACCES_DIRECT);
            cl.SetLiaison(L"CLIENT", L"Nom", L"IDClient", L"");
            cl.ColonneAjoute(L"ID", CColonneDeTable::TYPE_SAISIE);
        });
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_FALSE(pcl->_bTableFichierSupprimeLigne(0, 0, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 10039u);
    m_clAvert.m_tab.clear();
    EXPECT_EQ(pcl->xnTableAjoute_55(L"1", 0), -1);
    EXPECT_EQ(pcl->xnTableInsere_55(L"2", 0, 0), -1);
    EXPECT_EQ(m_clAvert.m_tab, (std::vector<int>{10613, 10613}));
    EXPECT_EQ(pcl->nGetNumLigneVirtuelle(), -1);
    EXPECT_EQ(pcl->xTableEnregistre(true, nullptr), false);
}

}  // namespace

namespace {

// With the lock during entry, an edit that begins reads the record again
// locked: the other client cannot change it until the row is written.
TEST_F(TableFichierEcriture, AnEditLocksItsRecordUntilTheRowIsWritten) {
    CTableFichierEssai& cl = Table();
    cl.SetNQBloqueEnSaisie(true);
    CAccesDirect& ad = cl.rclGetAccesDirect();
    const int64_t llEnreg = ad.oGetNumEnr(3);
    const int nID = std::stoi(sCellule(3, 0));
    cl.SetLigneFocus(3);
    ASSERT_TRUE(cl._bRelitEnregAvantSaisie());
    auto bModifieAutre = [&](const wchar_t* pszNom) {
        if (!m_pAutre->vbHLit(L"CLIENT", llEnreg, 0)) return false;
        (*m_pAutre->ptabBuffer(L"CLIENT"))[1] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, pszNom);
        return m_pAutre->vbHModifie(L"CLIENT", llEnreg, 0);
    };
    EXPECT_FALSE(bModifieAutre(L"Autre"));
    EXPECT_EQ(m_pAutre->vnGetLastErrorCode(), kvdb::CContexteDB::nERREUR_BLOCAGE);

    CAny* p = cl.pclGetCellValueWriteOK(1, 3);
    ASSERT_NE(p, nullptr);
    *p = kvvaleursessai::Texte(L"Saisi");
    ASSERT_TRUE(cl.xTableEnregistre(true, nullptr));
    EXPECT_EQ(sNomDe(nID), L"Saisi");
    EXPECT_TRUE(bModifieAutre(L"Autre"));
    EXPECT_EQ(sNomDe(nID), L"Autre");
}

}  // namespace

namespace {

// An edit abandoned (its row left unwritten) gives the record's lock back:
// the other client can change it at once.
TEST_F(TableFichierEcriture, AnAbandonedEditGivesItsLockBack) {
    CTableFichierEssai& cl = Table();
    cl.SetNQBloqueEnSaisie(true);
    const int64_t llEnreg = cl.rclGetAccesDirect().oGetNumEnr(3);
    const int nID = std::stoi(sCellule(3, 0));
    cl.SetLigneFocus(3);
    ASSERT_TRUE(cl._bRelitEnregAvantSaisie());
    auto bModifieAutre = [&](const wchar_t* pszNom) {
        if (!m_pAutre->vbHLit(L"CLIENT", llEnreg, 0)) return false;
        (*m_pAutre->ptabBuffer(L"CLIENT"))[1] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, pszNom);
        return m_pAutre->vbHModifie(L"CLIENT", llEnreg, 0);
    };
    ASSERT_FALSE(bModifieAutre(L"Autre"));
    EXPECT_TRUE(cl.bQuitteLigneSansEcrire(3));
    EXPECT_TRUE(bModifieAutre(L"Autre"));
    EXPECT_EQ(sNomDe(nID), L"Autre");
    // A second edit locks it again, and its abandon frees it again.
    ASSERT_TRUE(cl._bRelitEnregAvantSaisie());
    EXPECT_FALSE(bModifieAutre(L"Encore"));
    EXPECT_TRUE(cl.bQuitteLigneSansEcrire(3));
    EXPECT_TRUE(bModifieAutre(L"Encore"));
    // The user's way: input begins on the row (the record locked), Escape
    // leaves it (the lock given back).
    cl.__SetActionPossible(3);
    cl.ListeSelectNL(3);
    cl.DonneFocusElement(3, 0);
    ASSERT_TRUE(cl.bPassageEnSaisieByUserCol(1, 1));
    ASSERT_TRUE(cl.vbEnSaisie());
    EXPECT_FALSE(bModifieAutre(L"Clavier"));
    auto* pclSaisie = dynamic_cast<CSaisie*>(cl.pclGetColonneByCreateOrder(1)->pclGetChamp());
    ASSERT_NE(pclSaisie, nullptr);
    auto* pEditeur = qobject_cast<QLineEdit*>(pclSaisie->vpclGetWidgetPourTabulation());
    ASSERT_NE(pEditeur, nullptr);
    QTest::keyClick(pEditeur, Qt::Key_Escape);
    EXPECT_FALSE(cl.vbEnSaisie());
    EXPECT_TRUE(bModifieAutre(L"Clavier"));
    EXPECT_EQ(sNomDe(nID), L"Clavier");
    // A window closed during an edit gives the lock back too.
    ASSERT_TRUE(cl._bRelitEnregAvantSaisie());
    EXPECT_FALSE(bModifieAutre(L"Ferme"));
    FermeFenetre();
    EXPECT_TRUE(bModifieAutre(L"Ferme"));
}

// A record added after another was read: the item that no column shows
// takes its default (none: NULL), not the value of the record read last.
TEST_F(TableFichierEcriture, ANewRecordLeavesItemsWithoutAColumnAtTheirDefaults) {
    CTableFichierEssai& cl = Table(false, 0, false);
    kvdb::CContexteDB* pc = m_pFichier->pContexte();
    const int nID = std::stoi(sCellule(3, 0));
    const std::wstring sNom = sNomDe(nID);
    // A row modified keeps the items no column shows.
    cl.SetLigneFocus(3);
    CAny* pID = cl.pclGetCellValueWriteOK(0, 3);
    ASSERT_NE(pID, nullptr);
    *pID = kvvaleursessai::Entier(950);
    ASSERT_TRUE(cl.xTableEnregistre(true, nullptr));
    EXPECT_EQ(sNomDe(950), sNom);

    ASSERT_TRUE(pc->vbHLit(L"CLIENT", cl.rclGetAccesDirect().oGetNumEnr(5), 0));
    ASSERT_FALSE((*pc->ptabBuffer(L"CLIENT"))[1].bNull());
    ASSERT_EQ(cl.xnTableAjoute_55(L"901", 0), 30);
    ASSERT_TRUE(cl.xTableEnregistre(true, nullptr));
    EXPECT_EQ(sNomDe(901), L"<null>");
}

}  // namespace

namespace {

// A row re-read from its record while a user filter hides rows: the
// filter's saved copy takes the new data (removing the filter shows it,
// and never the data freed).
TEST(TableFichierRelue, ARowReReadUnderAUserFilterKeepsItsSavedCopy) {
    kvtableessai::PTable p = kvtableessai::pTable(1, {L"b", L"a", L"ab"});
    p->ActiveFiltreUtilisateur(0, CFiltreTable::FILTRE_CONTIENT, kvvaleursessai::Texte(L"a"));
    ASSERT_EQ(p->nGetNbElement(), 2);
    ASSERT_EQ(p->nGetNbLigneSauve(), 3);
    CChampTable::STCellData* pData = p->_vpCreateDataPourAjout();
    ASSERT_NE(pData, nullptr);
    pData[0].clValeur = kvvaleursessai::Texte(L"ax");
    p->vListeModifieDataFromAccesDirect(1, pData);
    EXPECT_EQ(kvvaleursessai::sTexte(*p->pclGetCellValueConst(0, 1, false)), L"ax");
    bool bTrouve = false;
    for (int64_t i = 0; i < p->nGetNbLigneSauve(); ++i)
        bTrouve = bTrouve || p->pstGetLigneSauve(i)->st.pData == pData;
    EXPECT_TRUE(bTrouve);
    p->DesactiveTousFiltreUtilisateur();
    ASSERT_EQ(p->nGetNbElement(), 3);
    std::vector<std::wstring> tab;
    for (long i = 0; i < 3; ++i) tab.push_back(kvvaleursessai::sTexte(*p->pclGetCellValueConst(0, i, false)));
    EXPECT_EQ(tab, (std::vector<std::wstring>{L"b", L"a", L"ax"}));
}

}  // namespace

namespace {

// A memory copy of the file: a row keeps its record's position; a new row
// has none until its first save adds the record (its items without a
// column at their defaults), after which a save modifies that record; a
// deleted row takes its record with it.
TEST_F(TableFichierEcriture, RowsOfAMemoryCopyOfTheFile) {
    CTableFichierEssai& cl = Table(false, 0, true, TAD_FICHIER_MEMOIRE);
    ASSERT_EQ(cl.eGetModeAccesDonnees(), TAD_FICHIER_MEMOIRE);
    ASSERT_EQ(cl.llListeOccurrence(), 30);
    ASSERT_NE(cl.pstGetValLigne(3), nullptr);
    EXPECT_NE(cl.pstGetValLigne(3)->nPosFichier, -1);
    EXPECT_FALSE(cl._bEstNouvelleLignePourTableEnregistre(3));
    const int nID = std::stoi(sCellule(3, 0));
    cl.SetLigneFocus(3);
    *cl.pclGetCellValueWriteOK(1, 3) = kvvaleursessai::Texte(L"Change");
    ASSERT_TRUE(cl.xTableEnregistre(true, nullptr));
    EXPECT_EQ(sNomDe(nID), L"Change");
    EXPECT_EQ(nEnregistrements(), 30);
    EXPECT_NE(cl.pstGetValLigne(3)->nPosFichier, -1);

    const int64_t r = cl.xnTableAjoute_55(L"901	Nouveau", 0);
    ASSERT_EQ(r, 30);
    EXPECT_TRUE(cl._bEstNouvelleLignePourTableEnregistre(r));
    cl.SetLigneFocus(static_cast<long>(r));
    ASSERT_TRUE(cl.xTableEnregistre(true, nullptr));
    EXPECT_EQ(nEnregistrements(), 31);
    EXPECT_EQ(sNomDe(901), L"Nouveau");
    EXPECT_FALSE(cl._bEstNouvelleLignePourTableEnregistre(r));
    // Saved again: the same record changes, none is added.
    *cl.pclGetCellValueWriteOK(1, r) = kvvaleursessai::Texte(L"Encore");
    ASSERT_TRUE(cl.xTableEnregistre(true, nullptr));
    EXPECT_EQ(nEnregistrements(), 31);
    EXPECT_EQ(sNomDe(901), L"Encore");

    // The lock during entry takes the row's own record, and gives it back
    // when the row is left unwritten.
    cl.SetNQBloqueEnSaisie(true);
    const int nID5 = std::stoi(sCellule(5, 0));
    cl.SetLigneFocus(5);
    ASSERT_TRUE(cl._bRelitEnregAvantSaisie());
    EXPECT_FALSE(bModifieNomDe(nID5, L"Autre"));
    EXPECT_TRUE(bModifieNomDe(nID, L"Libre"));
    EXPECT_TRUE(cl.bQuitteLigneSansEcrire(5));
    EXPECT_TRUE(bModifieNomDe(nID5, L"Autre"));
    EXPECT_EQ(sNomDe(nID5), L"Autre");
    cl.SetNQBloqueEnSaisie(false);

    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_TRUE(cl.vbTableSupprime(3, 0, &clErreur)) << clErreur.nGetUserErrorCode();
    EXPECT_EQ(cl.llListeOccurrence(), 30);
    EXPECT_EQ(nEnregistrements(), 30);
    EXPECT_EQ(sNomDe(nID), L"<absent>");
    // A new row deleted before any save is only a memory row.
    ASSERT_EQ(cl.xnTableAjoute_55(L"902	N", 0), 30);
    EXPECT_TRUE(cl.vbTableSupprime(30, 0, nullptr));
    EXPECT_EQ(nEnregistrements(), 30);
}

}  // namespace

namespace {

// Rows of a table bound to a collection of the machine: a new row's first
// save creates its element (which the row keeps, its next save modifying
// it); a source that refuses the element puts message 6000 first.
class CTableMosaEcriture : public CChampTable {
public:
    IVM* piGetVM() override { return m_piVM; }
    void SetActions(int n) { m_nActionSourceMosa = n; }
    // What leaving a modified row writes.
    bool bEcritEnSortie(int64_t nLigne) { return _vbEcritLigneSaisie(nLigne); }
    IVM* m_piVM = nullptr;
};

class TableMosaEcriture : public ::testing::Test {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        m_piFactoryAvant = CInformationDLL::ms_piGlobalFactory;
        CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
        kvhost::SetConvertisseursMosa([](CAny* pcl, const std::wstring& s) { SetCAnyTexte(pcl, s.c_str()); },
                                      [](const CAny* pcl) { return pcl ? kvvaleursessai::sTexte(*pcl) : L""; });
        m_nElementsAvant = kvhost::CHostElementMosa::s_nVivants();
        m_pSource = kvhost::CHostSourceMosa::pCree(kvhost::CHostSourceMosa::COLLECTION);
        m_pSource->Ajoute({{L"Nom", L"Ana"}, {L"Ville", L"Paris"}});
        m_pSource->bModifiable = true;
        kvhost::DeclareSourceMosa(L"Clients", m_pSource);
        m_pSource->vRelease();
        m_pTable.reset(new CTableMosaEcriture());
        ASSERT_GE(m_pTable->hResInit(), 0);
        m_pTable->m_piVM = &m_vm;
        static_cast<CObjetAPCodeOBJ*>(m_pTable.get())->SetName(L"TABLE_CLIENTS");
        m_pTable->ColonneAjoute(L"COL_Nom", 2)->SetRubriqueAffichage(L":Nom");
        m_pTable->ColonneAjoute(L"COL_Ville", 2)->SetRubriqueAffichage(L"Ville");
        m_pTable->SetModeAccesDonnees(TAD_SOURCE_OBJET);
        m_pTable->SetLiaison(L":Clients", L"", L"", L"");
        m_pTable->SetActions(1 | 2);
        ASSERT_TRUE(m_pTable->bInitSourceMosaTable(nullptr));
    }
    void TearDown() override {
        m_pTable.reset();
        kvhost::RetireSourcesMosa();
        kvhost::SetConvertisseursMosa(nullptr, nullptr);
        CInformationDLL::ms_piGlobalFactory = m_piFactoryAvant;
        // Every element a row kept came back with the table.
        EXPECT_EQ(kvhost::CHostElementMosa::s_nVivants(), m_nElementsAvant);
    }
    int m_nElementsAvant = 0;
    kvhost::CHostVM m_vm;
    kvhost::CHostSourceMosa* m_pSource = nullptr;
    struct Lache {
        void operator()(CTableMosaEcriture* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
    };
    std::unique_ptr<CTableMosaEcriture, Lache> m_pTable;
    IGlobalFactory* m_piFactoryAvant = nullptr;
};

TEST_F(TableMosaEcriture, ANewRowGetsItsElementOnItsFirstSave) {
    CTableMosaEcriture& cl = *m_pTable;
    ASSERT_EQ(cl.nListeOccurrence(), 1);
    ASSERT_EQ(cl.TableAjoute_55(L"Dora\tLyon", 0x80), 1);
    EXPECT_EQ(cl.pstGetValLigne(1)->llPosObjet, -1);
    cl.SetLigneFocus(1);
    ASSERT_TRUE(cl.xTableEnregistre(true, nullptr));
    ASSERT_EQ(m_pSource->nNb(), 2u);
    EXPECT_EQ(m_pSource->pElement(1)->sMembre(L"Nom"), L"Dora");
    EXPECT_EQ(m_pSource->pElement(1)->sMembre(L"Ville"), L"Lyon");
    EXPECT_NE(cl.pstGetValLigne(1)->llPosObjet, -1);
    // Saved again: the same element changes.
    SetCAnyTexte(cl.pclGetCellValueWriteOK(1, 1), L"Nîmes");
    ASSERT_TRUE(cl.xTableEnregistre(true, nullptr));
    EXPECT_EQ(m_pSource->nNb(), 2u);
    EXPECT_EQ(m_pSource->pElement(1)->sMembre(L"Ville"), L"Nîmes");
    // Leaving a new row writes it the same way; a refused element keeps
    // the row as typed, without element.
    ASSERT_EQ(cl.TableAjoute_55(L"Fred\tAgen", 0x80), 2);
    EXPECT_TRUE(cl.bEcritEnSortie(2));
    ASSERT_EQ(m_pSource->nNb(), 3u);
    EXPECT_EQ(m_pSource->pElement(2)->sMembre(L"Nom"), L"Fred");
    m_pSource->bEchecCreation = true;
    ASSERT_EQ(cl.TableAjoute_55(L"Gil\tAlbi", 0x80), 3);
    EXPECT_FALSE(cl.bEcritEnSortie(3));
    EXPECT_EQ(m_pSource->nNb(), 3u);
    EXPECT_EQ(cl.pstGetValLigne(3)->llPosObjet, -1);
    EXPECT_TRUE(cl.vbTableSupprime(3, 0, nullptr));
    m_pSource->bEchecCreation = false;
    // Without the add action a row without element writes nothing.
    cl.SetActions(1);
    ASSERT_EQ(cl.TableAjoute_55(L"Eve\tSète", 0x80), 3);
    cl.SetLigneFocus(3);
    EXPECT_FALSE(cl.xTableEnregistre(true, nullptr));
    EXPECT_EQ(m_pSource->nNb(), 3u);
}

TEST_F(TableMosaEcriture, ARefusedElementPutsMessage6000First) {
    for (bool bCreation : {true, false}) {
        SCOPED_TRACE(bCreation ? "creation refused" : "add refused");
        CTableMosaEcriture& cl = *m_pTable;
        ASSERT_EQ(cl.TableAjoute_55(L"Dora\tLyon", 0x80), 1);
        cl.SetLigneFocus(1);
        m_pSource->bEchecCreation = bCreation;
        m_pSource->bEchecAjout = !bCreation;
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_FALSE(cl.xTableEnregistre(true, &clErreur));
        ASSERT_GE(clErreur.nNumErrorId(), 1);
        EXPECT_EQ(clErreur.nGetErrorId(0), 6000u);
        const std::wstring sMessage = clErreur.pszGetUserMessage() ? clErreur.pszGetUserMessage() : L"";
        EXPECT_NE(sMessage.find(L"2"), std::wstring::npos) << std::string(sMessage.begin(), sMessage.end());
        EXPECT_NE(sMessage.find(L"TABLE_CLIENTS"), std::wstring::npos);
        EXPECT_EQ(m_pSource->nNb(), 1u);
        EXPECT_EQ(cl.pstGetValLigne(1)->llPosObjet, -1);
        EXPECT_THROW(cl._xTableEnregistre(1, nullptr), CXError);
        EXPECT_TRUE(cl.vbTableSupprime(1, 0, nullptr));
    }
}

}  // namespace

namespace {

// After the window's initialisation code, a column showing an item whose
// values are bytes (an image memo, type 18) is neither typed in nor
// enterable; a text column and an image column on it stay as they were.
TEST(TableFichierColonnesSansTexte, AColumnOnAnItemWithoutTextIsReadOnly) {
    CDossierDB clDossier;
    std::shared_ptr<kvdb::CBase> pBase;
    std::unique_ptr<kvdb::CContexteDB> pc;
    ASSERT_EQ(kvdbtest::sChargeFichierDB(clDossier, "table DOC\nitem ID 5\nitem Titre 2 20\nitem Photo 18\nkey ID unique\n",
                                         L"DOC", "ID,Titre,Photo\n1,a,\n2,b,\n", "doc.fic", &pBase, &pc, nullptr),
              "");
    kvtableessai::PTable p = kvtableessai::pTable(0);
    p->SetModeAccesDonnees(TAD_ACCES_DIRECT);
    p->SetLiaison(L"DOC", L"ID", L"ID", L"");
    p->ColonneAjoute(L"TITRE", CColonneDeTable::TYPE_SAISIE)->SetRubriqueAffichage(L"Titre");
    p->ColonneAjoute(L"PHOTO", CColonneDeTable::TYPE_SAISIE)->SetRubriqueAffichage(L"Photo");
    p->ColonneAjoute(L"IMG", CColonneDeTable::TYPE_IMAGE)->SetRubriqueAffichage(L"Photo");
    CXError clErreur(KLL_pstGetMyModuleInfo());
    ASSERT_TRUE(p->bInitAccesDirect(pc.get(), 0, &clErreur)) << clErreur.nGetUserErrorCode();
    const bool bImageAvant = p->pclGetColonneByCreateOrder(2)->bGetSaisissable();
    p->_InterditSaisieDansColNQNonConvertibleEnTexte();
    EXPECT_TRUE(p->pclGetColonneByCreateOrder(0)->bGetSaisissable());
    EXPECT_EQ(p->pclGetColonneByCreateOrder(0)->eGetEtatCol(), CFenCommun::FEN_ACTIF);
    EXPECT_FALSE(p->pclGetColonneByCreateOrder(1)->bGetSaisissable());
    EXPECT_EQ(p->pclGetColonneByCreateOrder(1)->eGetEtatCol(), CFenCommun::FEN_LECTURE_SEULE);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(2)->bGetSaisissable(), bImageAvant);
    p.reset();
    pc.reset();
}

}  // namespace
