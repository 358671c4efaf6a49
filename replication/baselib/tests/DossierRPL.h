// A fresh folder under /tmp for each test that writes files, removed
// afterwards, with helpers to lay out and read back files in it; and the
// host services the base library needs (counted strings come from the
// allocator, the character set from the locale service), which the virtual
// machine hands a module at start and which a test binary installs itself
// (one environment registered per binary that includes this header).
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/testsupport/EnvironnementServicesEssai.h"

class CDossierRPLTest : public ::testing::Test {
protected:
    void SetUp() override {
        char szModele[] = "/tmp/kvrplXXXXXX";
        ASSERT_NE(mkdtemp(szModele), nullptr);
        m_sDir = szModele;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_sDir, ec);
    }
    std::string Chemin(const std::string& sNom) const { return m_sDir + "/" + sNom; }
    static std::wstring Large(const std::string& s) { return std::wstring(s.begin(), s.end()); }
    std::wstring WChemin(const std::string& sNom) const { return Large(Chemin(sNom)); }
    void Ecrit(const std::string& sNom, const std::string& s) const {
        std::ofstream(Chemin(sNom), std::ios::binary) << s;
    }
    std::string Lit(const std::string& sNom) const {
        std::ifstream f(Chemin(sNom), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // Size on disk, -1 when missing.
    long long Taille(const std::string& sNom) const {
        std::error_code ec;
        auto n = std::filesystem::file_size(Chemin(sNom), ec);
        return ec ? -1 : static_cast<long long>(n);
    }
    std::string m_sDir;
};
