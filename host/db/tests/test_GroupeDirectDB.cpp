// Grouped writes whose data-file writes go straight into the group's
// transaction: a refused write leaves the group's other writes, a write given
// up past its first put fails its operation whole (a group by operation) or
// its whole group, and a write that might not fit in the map is nested, so
// that a full map fails it alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "host/db/BaseDB.h"
#include "host/db/FichierDB.h"
#include "host/db/tests/DossierDB.h"

using namespace kvdb;
namespace fs = std::filesystem;

namespace {

// "Nom", a unique key, and "Photo", a binary memo.
STable TableGroupe() {
    STable t;
    SRubrique r;
    r.sNom = L"Nom";
    r.nType = 2;
    r.nTaille = 50;
    t.tabRubriques.push_back(r);
    r.sNom = L"Photo";
    r.nType = 18;
    r.nTaille = 0;
    t.tabRubriques.push_back(r);
    SCle c;
    c.sNom = L"Nom";
    c.tabRubriques = {0};
    c.tabDescendant = {false};
    c.bUnique = true;
    t.tabCles.push_back(c);
    return t;
}

std::vector<SValeur> Fiche(const wchar_t* psz, std::string sPhoto = {}) {
    return {SValeur::Texte(EGenre::Texte8, psz), sPhoto.empty() ? SValeur::Null() : SValeur::Octets(std::move(sPhoto))};
}

class GroupeDirectTest : public CDossierClientTest {
protected:
    // A data file of its own folder, holding Anne (1) and Bruno (2).
    std::unique_ptr<CFichierDB> Fichier(const std::string& sSous) {
        fs::create_directories(m_sDossier + "/" + sSous);
        std::string sErr;
        auto p = CFichierDB::Cree(m_sDossier + "/" + sSous + "/client.fic", TableGroupe(), &sErr);
        EXPECT_TRUE(p) << sErr;
        uint64_t n = 0;
        if (p) EXPECT_TRUE(p->bAjoute(Fiche(L"Anne"), &n, false) && p->bAjoute(Fiche(L"Bruno"), &n, false));
        return p;
    }
    // The names of the file's records in number order.
    static std::vector<std::wstring> Noms(CFichierDB& f) {
        std::vector<std::wstring> tab;
        for (uint64_t n = 1; n <= 10; ++n) {
            std::vector<SValeur> v;
            if (f.nEtat(n) == CFichierDB::ETAT_ACTIF && f.bLit(n, &v)) tab.push_back(v[0].sTexte);
        }
        return tab;
    }
    // One write of the group: an operation of its own in a group by
    // operation (its end's answer with the write's), as the context makes
    // each add, modify or delete.
    static bool bEcrit(int nMode, const std::function<bool()>& fn) {
        if (nMode == 0) return fn();
        CBase::DebutOperation();
        const bool b = fn();
        std::string sErr;
        return CBase::bFinOperation(&sErr) && b;
    }
};

TEST_F(GroupeDirectTest, RefusedWritesLeaveTheGroupsOtherWrites) {
    for (int nMode : {0, 1}) {
        auto p = Fichier("m" + std::to_string(nMode));
        ASSERT_TRUE(p);
        // An empty table beside it, for a bulk load.
        std::string sErr;
        auto pAutre = CFichierDB::Cree(m_sDossier + "/m" + std::to_string(nMode) + "/autre.fic", TableGroupe(), &sErr);
        ASSERT_TRUE(pAutre) << sErr;
        CBase::DebutGroupe(nMode == 1);
        uint64_t n = 0;
        EXPECT_TRUE(bEcrit(nMode, [&] { return p->bAjoute(Fiche(L"Chloé"), &n, false); }));
        // Refused before their first put, straight in the group.
        EXPECT_FALSE(bEcrit(nMode, [&] { return p->bAjoute(Fiche(L"Anne"), &n, false); })) << nMode;
        EXPECT_FALSE(bEcrit(nMode, [&] { return p->bModifie(2, Fiche(L"Chloé"), false); })) << nMode;
        EXPECT_FALSE(bEcrit(nMode, [&] { return p->bSupprime(9); })) << nMode;
        EXPECT_TRUE(bEcrit(nMode, [&] { return p->bModifie(2, Fiche(L"Bérénice"), false); })) << nMode;
        // A load refused by its end, past its puts: nested in the group.
        EXPECT_FALSE(bEcrit(nMode, [&] {
            CEcriture e(pAutre->pBase());
            return e.bDebutChargement(pAutre->nTable(), 2, true) && e.bAjoute(pAutre->nTable(), Fiche(L"Denis")) &&
                   e.bAjoute(pAutre->nTable(), Fiche(L"Denis")) && e.bFinChargement(pAutre->nTable());
        })) << nMode;
        EXPECT_TRUE(bEcrit(nMode, [&] { return p->bSupprime(1); })) << nMode;
        ASSERT_TRUE(CBase::bFinGroupe(&sErr)) << nMode << " " << sErr;
        EXPECT_EQ(Noms(*p), (std::vector<std::wstring>{L"Bérénice", L"Chloé"})) << nMode;
        EXPECT_EQ(p->nEtat(1), CFichierDB::ETAT_SUPPRIME) << nMode;
        EXPECT_EQ(pAutre->nNbEnr(), 0) << nMode;
    }
}

// A direct write given up by its caller once it has put (here dropped before
// its commit) cannot be undone alone: its group's transaction goes. By
// operation that is the operation's writes, which fails; a whole group
// fails whole at its end and takes no write meanwhile.
TEST_F(GroupeDirectTest, AWriteGivenUpPastItsPutFailsItsOperationOrItsWholeGroup) {
    for (int nMode : {0, 1}) {
        auto p = Fichier("m" + std::to_string(nMode));
        ASSERT_TRUE(p);
        CBase::DebutGroupe(nMode == 1);
        uint64_t n = 0;
        ASSERT_TRUE(bEcrit(nMode, [&] { return p->bAjoute(Fiche(L"Un"), &n, false); }));
        std::string sErr;
        const bool bOperation = bEcrit(nMode, [&] {
            {
                CEcriture e(p->pBase(), nullptr, true, true);
                EXPECT_TRUE(e.bDirecte());
                EXPECT_TRUE(e.bAjoute(p->nTable(), Fiche(L"Perdu")));
            }
            // Refused up to the commit point that reports the loss.
            EXPECT_FALSE(p->bAjoute(Fiche(L"Deux"), &n, false));
            EXPECT_NE(p->sErreur().find("lost"), std::string::npos) << p->sErreur();
            return true;
        });
        // By operation its end reports it; in a whole group every commit
        // point up to the group's end.
        EXPECT_EQ(bOperation, nMode == 0);
        EXPECT_EQ(CBase::bValideGroupeEnCours(&sErr), nMode == 1) << sErr;
        EXPECT_EQ(bEcrit(nMode, [&] { return p->bAjoute(Fiche(L"Trois"), &n, false); }), nMode == 1) << nMode;
        EXPECT_EQ(CBase::bFinGroupe(&sErr), nMode == 1) << nMode << " " << sErr;
        const std::vector<std::wstring> tabAttendus =
            nMode == 1 ? std::vector<std::wstring>{L"Anne", L"Bruno", L"Un", L"Trois"}
                       : std::vector<std::wstring>{L"Anne", L"Bruno"};
        EXPECT_EQ(Noms(*p), tabAttendus) << nMode;
        // The next group starts afresh.
        CBase::DebutGroupe(nMode == 1);
        EXPECT_TRUE(bEcrit(nMode, [&] { return p->bAjoute(Fiche(L"Quatre"), &n, false); })) << nMode;
        EXPECT_TRUE(CBase::bFinGroupe(&sErr)) << sErr;
        EXPECT_EQ(Noms(*p).back(), L"Quatre");
    }
}

// Near the map's end a write whose pages might not fit is nested: the full
// map fails it alone, the group's writes before and after it are committed.
TEST_F(GroupeDirectTest, AFullMapFailsTheWriteAloneAndLosesNothingOfTheGroup) {
    for (int nMode : {0, 1}) {
        auto p = Fichier("m" + std::to_string(nMode));
        ASSERT_TRUE(p);
        // The map: what the file uses and 32 MB more (no transaction is open).
        MDB_envinfo info;
        ASSERT_EQ(mdb_env_info(p->pBase()->pEnv(), &info), 0);
        ASSERT_EQ(mdb_env_set_mapsize(p->pBase()->pEnv(), (info.me_last_pgno + 1 + 8192) * size_t{4096}), 0);
        CBase::DebutGroupe(nMode == 1);
        uint64_t n = 0;
        ASSERT_TRUE(bEcrit(nMode, [&] { return p->bAjoute(Fiche(L"Petit", "photo"), &n, false); }));
        EXPECT_FALSE(bEcrit(nMode, [&] { return p->bAjoute(Fiche(L"Grand", std::string(48 << 20, 'x')), &n, false); }));
        EXPECT_NE(p->sErreur().find("MDB_MAP_FULL"), std::string::npos) << p->sErreur();
        EXPECT_TRUE(bEcrit(nMode, [&] { return p->bAjoute(Fiche(L"Encore"), &n, false); })) << p->sErreur();
        std::string sErr;
        ASSERT_TRUE(CBase::bFinGroupe(&sErr)) << nMode << " " << sErr;
        EXPECT_EQ(Noms(*p), (std::vector<std::wstring>{L"Anne", L"Bruno", L"Petit", L"Encore"})) << nMode;
    }
}

}  // namespace
