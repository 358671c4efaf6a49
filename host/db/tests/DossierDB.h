// The temporary folders of the engine stand-in's tests: a fresh folder under
// /tmp removed with its object, and a test fixture holding one with the path
// of a data file "client.fic" in it; the description of that file.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "host/db/Description.h"

class CDossierDB {
public:
    CDossierDB() {
        char sz[] = "/tmp/kvdbXXXXXX";
        if (::mkdtemp(sz)) m_s = sz;
    }
    ~CDossierDB() {
        std::error_code ec;
        if (!m_s.empty()) std::filesystem::remove_all(m_s, ec);
    }
    CDossierDB(const CDossierDB&) = delete;
    CDossierDB& operator=(const CDossierDB&) = delete;
    const std::string& s() const { return m_s; }

private:
    std::string m_s;
};

class CDossierClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_sDossier.empty()); }
    CDossierDB m_clDossier;
    const std::string m_sDossier = m_clDossier.s();
    const std::string m_sChemin = m_sDossier + "/client.fic";
};

// The client file's description: "Nom", text of 50, and when asked "Age",
// an integer.
inline kvdb::STable TableClientDB(bool bAge) {
    kvdb::STable t;
    kvdb::SRubrique r;
    r.sNom = L"Nom";
    r.nType = 2;
    r.nTaille = 50;
    t.tabRubriques.push_back(r);
    if (bAge) {
        r.sNom = L"Age";
        r.nType = 4;
        r.nTaille = 0;
        t.tabRubriques.push_back(r);
    }
    return t;
}
