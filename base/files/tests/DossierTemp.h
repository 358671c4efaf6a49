// A fresh folder under /tmp for each test of the operations on files by
// name, removed afterwards, with small helpers to lay out files in it.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/testing/TestSupport.h"

// Builds the fixture around one mkdtemp directory, whose path m_sDir every helper prefixes to the
// name it gets. Tests write with Ecrit, which makes missing parent folders first, and look at the
// result with Lit and Existe. The base services start before the folder exists and stop after it
// is gone.
class CDossierTempTest : public CFixtureServices {
protected:
    void SetUp() override {
        CFixtureServices::SetUp();
        char szModele[] = "/tmp/kvwalkXXXXXX";
        ASSERT_NE(mkdtemp(szModele), nullptr);
        m_sDir = szModele;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_sDir, ec);
        CFixtureServices::TearDown();
    }
    std::string Chemin(const std::string& sNom) const { return m_sDir + "/" + sNom; }
    static std::wstring Large(const std::string& s) { return std::wstring(s.begin(), s.end()); }
    std::wstring WChemin(const std::string& sNom) const { return Large(Chemin(sNom)); }
    void Ecrit(const std::string& sNom, const std::string& s) const {
        std::filesystem::create_directories(std::filesystem::path(Chemin(sNom)).parent_path());
        std::ofstream(Chemin(sNom), std::ios::binary) << s;
    }
    std::string Lit(const std::string& sNom) const {
        std::ifstream f(Chemin(sNom), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // symlink_status looks at the link itself, so a symbolic link whose target is gone still
    // counts as present.
    bool Existe(const std::string& sNom) const {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(Chemin(sNom), ec));
    }
    std::string m_sDir;
};
