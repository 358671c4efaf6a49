// The host's SQL session over tables of the engine stand-in loaded in a
// scratch folder, for the module's tests through the session; the session
// closed and the folder removed at the end of each test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "host/db/ChargeurDB.h"
#include "host/kvsql/SessionSQL.h"

class CFixtureSessionSQL : public ::testing::Test {
protected:
    void SetUp() override {
        char sz[] = "/tmp/kvsesXXXXXX";
        ASSERT_NE(::mkdtemp(sz), nullptr);
        m_sDossier = sz;
    }
    void TearDown() override {
        m_pSession.reset();
        if (!m_sDossier.empty()) std::filesystem::remove_all(m_sDossier);
    }

    // The database folder the tables are loaded in.
    std::string sBase() const { return m_sDossier + "/base"; }
    // Loads the tables of ch (schema and CSV texts) into sBase(); the
    // loaded base is handed to *ppBase when asked for. A failed load fails
    // the test (callers check HasFatalFailure() before going on).
    void Charge(kvdb::SChargement& ch, std::shared_ptr<kvdb::CBase>* ppBase = nullptr) {
        ch.sDossier = sBase();
        std::string sErr;
        std::shared_ptr<kvdb::CBase> pBase = kvdb::pCharge(ch, &sErr);
        ASSERT_TRUE(pBase) << sErr;
        if (ppBase) *ppBase = std::move(pBase);
    }
    // Opens the session over sBase() with the module built alongside.
    void OuvreSession() {
        std::string sErr;
        m_pSession = kvhost::CSessionSQL::Ouvre(KV_SQLMOD_PATH, sBase(), sErr);
        ASSERT_TRUE(m_pSession) << sErr;
    }

#ifdef KV_KVSQL_PATH
    // What the kvsql command prints over a database folder (its errors
    // included) for a text without double quotes; sEnvironnement, variables
    // set for the command ("LC_ALL=C.UTF-8"), comes first.
    static std::string sSortieKvsql(const std::string& sDossier, const std::string& sTexte,
                                    const std::string& sEnvironnement = "") {
        const std::string sCommande = sEnvironnement + (sEnvironnement.empty() ? "" : " ") + KV_KVSQL_PATH + " " +
                                      KV_SQLMOD_PATH + " " + sDossier + " \"" + sTexte + "\" 2>&1";
        std::string s;
        if (FILE* p = ::popen(sCommande.c_str(), "r")) {
            char sz[256];
            while (std::fgets(sz, sizeof sz, p)) s += sz;
            ::pclose(p);
        }
        return s;
    }
#endif

    std::string m_sDossier;
    std::unique_ptr<kvhost::CSessionSQL> m_pSession;
};
