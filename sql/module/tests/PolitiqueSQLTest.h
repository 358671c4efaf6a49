// The fixture of the SQL module's policy tests, shared by the files that
// hold them (test_PolitiqueSQL.cpp, test_PolitiqueSQLFils.cpp): the
// module's policy installed, a temporary folder. One class, so that their
// tests make one suite.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/platform/PolitiqueModule.h"
#include "base/resources/accesdllres.h"
#include "sql/module/PolitiqueSQL.h"

class PolitiqueSQL : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DLLRES_bInit(nullptr, 0); }
    static void TearDownTestSuite() { DLLRES_Term(); }
    void SetUp() override {
        m_stAvant = KV_stGetPolitiqueModule();
        KV_InstallePolitiqueModule(KVSQL_stGetPolitique());
        char sz[] = "/tmp/kvpolXXXXXX";
        ASSERT_NE(::mkdtemp(sz), nullptr);
        m_sDossier = sz;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_sDossier, ec);
        KV_InstallePolitiqueModule(m_stAvant);
    }
    std::wstring Chemin(const std::string& s) const {
        const std::string t = m_sDossier + "/" + s;
        return std::wstring(t.begin(), t.end());
    }
    void Ecrit(const std::string& sNom, const std::string& s) const {
        std::ofstream(m_sDossier + "/" + sNom, std::ios::binary) << s;
    }

    STPolitiqueModule m_stAvant;
    std::string m_sDossier;
};
