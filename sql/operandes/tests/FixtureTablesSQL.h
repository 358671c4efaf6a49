// Statements parsed and checked over two tables of the engine stand-in that
// share a column name: Client (IDClient, Nom, Ville) and Commande
// (IDCommande, IDClient, Montant). The engine's utility gives the shared
// string cache; each test parses, checks and releases its statements.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/db/ChargeurDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/NQUtilDB.h"
#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/SQLManager.h"
#include "sql/operandes/tests/FixtureOperandes.h"
#include "sql/requetes/CommandeSql.h"

struct SLibereRequete {
    void operator()(CCommandeSql* pcl) const { pcl->dwRelease(); }
};
using PRequete = std::unique_ptr<CCommandeSqlRub, SLibereRequete>;

class CFixtureTablesSQL : public CFixtureOperandes {
protected:
    void SetUp() override {
        CFixtureOperandes::SetUp();
        m_piAvant = CSQLManager::ms_piNQUtil;
        CSQLManager::ms_piNQUtil = &m_util;
        char sz[] = "/tmp/kvrubXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        kvdb::SChargement ch;
        ch.sDossier = m_sDossier + "/base";
        ch.sSchema = "table Client\nitem IDClient 25\nitem Nom 2 30\nitem Ville 2 20\nitem Statut 42\nkey IDClient unique\n"
                     "table Commande\nitem IDCommande 25\nitem IDClient 25\nitem Montant 25\nkey IDCommande unique\n";
        ch.mapCSV[L"Client"] = "IDClient,Nom,Ville,Statut\n1,Martin,Lyon,1\n2,Durand,Paris,2\n3,Petit,Lyon,1\n";
        ch.mapCSV[L"Commande"] = "IDCommande,IDClient,Montant\n10,1,100\n11,3,40\n";
        std::string sErr;
        m_pBase = kvdb::pCharge(ch, &sErr);
        ASSERT_TRUE(m_pBase) << sErr;
        m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(m_pBase);
    }
    void TearDown() override {
        m_pGestionnaire.reset();
        m_pBase.reset();
        std::filesystem::remove_all(m_sDossier);
        CSQLManager::ms_piNQUtil = m_piAvant;
        CFixtureOperandes::TearDown();
    }

    // The first statement of a text, with the table manager; null when the
    // text does not parse.
    PRequete Analyse(const wchar_t* psz) {
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CParserSql p(CXYString<wchar_t>(psz), &cl, 1);
        if (!SectionCritique_bParse(&p) || p.nGetNbRequete() < 1) return PRequete();
        auto* pcl = dynamic_cast<CCommandeSqlRub*>(p.pclGetRequete(0));
        if (!pcl) return PRequete();
        pcl->AddRef();
        pcl->vSetTableManager(m_pGestionnaire.get());
        return PRequete(pcl);
    }

    // What a check left: its answer, the last diagnostic and its position.
    struct SVerif {
        bool bOk;
        int nErreur;
        tagRECT stPosition;
    };
    SVerif Verifie(CCommandeSqlRub* pcl, uint8_t nFlagsCorrecteur = 0,
                   int nOptions = CGestionErreur::OPTION_WARNING_ERREUR) {
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, nOptions, nullptr, nullptr);
        CCorrecteurSqlNQExec clCorrecteur(&cl, m_pGestionnaire.get());
        clCorrecteur.SetFlag(nFlagsCorrecteur, true);
        const bool b = pcl->bVerification(&clCorrecteur);
        return SVerif{b, cl.nGetDerniereErreur(), cl.stGetPosition()};
    }

    kvdb::CNQUtilDB m_util;
    INQUtil* m_piAvant = nullptr;
    std::string m_sDossier;
    std::shared_ptr<kvdb::CBase> m_pBase;
    std::unique_ptr<kvdb::CGestionnaireTablesDB> m_pGestionnaire;
};
