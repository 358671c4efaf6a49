// The description written to ODBC.INI and read back through iODBC's
// installer library: the file the driver names "ODBC.INI" is the manager's
// odbc.ini (found through ODBCINI); PWDXX holds the ciphered password, PWD
// is never written; the driver's key setting of odbcinst.ini.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "odbc/connexion/ODBCConnectionInfo.h"

namespace {

class ConnectionInfoIni : public ::testing::Test {
protected:
    void SetUp() override {
        const char* psz = std::getenv("TEST_TMPDIR");
        m_sDossier = std::string(psz ? psz : "/tmp") + "/ConnectionInfoIni";
        std::filesystem::remove_all(m_sDossier);
        std::filesystem::create_directories(m_sDossier);
        Ecrit("odbc.ini", "[ODBC Data Sources]\nventes = KV250\n\n[ventes]\nDriver = KV250\n");
        Ecrit("odbcinst.ini", "[KV250]\nDriver = /nulle/part/kv250nqo64.so\n");
        for (const char* pszVar : {"ODBCINI", "SYSODBCINI"}) setenv(pszVar, (m_sDossier + "/odbc.ini").c_str(), 1);
        for (const char* pszVar : {"ODBCINSTINI", "SYSODBCINSTINI"})
            setenv(pszVar, (m_sDossier + "/odbcinst.ini").c_str(), 1);
        setenv("HOME", m_sDossier.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(m_sDossier); }
    void Ecrit(const std::string& sNom, const std::string& s) { std::ofstream(m_sDossier + "/" + sNom) << s; }
    std::string sLit(const std::string& sNom) {
        std::ifstream f(m_sDossier + "/" + sNom);
        std::stringstream o;
        o << f.rdbuf();
        return o.str();
    }
    std::string m_sDossier;
};

TEST_F(ConnectionInfoIni, WrittenThenReadBack) {
    CODBCConnectionInfo info;
    info.InitConnexionInfo(L"DSN=ventes;REP=/data/ventes;UID=Zoé;PWD=sécret;IntegrityCheck=1");
    info.WriteToIni();
    const std::string sIni = sLit("odbc.ini");
    EXPECT_NE(sIni.find("RepFic"), std::string::npos) << sIni;
    EXPECT_NE(sIni.find("PWDXX"), std::string::npos) << sIni;
    EXPECT_EQ(sIni.find("cret"), std::string::npos) << sIni;
    EXPECT_EQ(sIni.find("PWD="), std::string::npos) << sIni;
    EXPECT_EQ(sIni.find("PWD ="), std::string::npos) << sIni;

    CODBCConnectionInfo relu;
    relu.InitConnexionInfo(L"DSN=ventes");
    relu.CompleteInitFromIni();
    EXPECT_EQ(relu.m_clREP.sGetValeur(), L"/data/ventes");
    EXPECT_EQ(relu.m_clUID.sGetValeur(), L"Zoé");
    EXPECT_EQ(relu.m_clPWD.sGetValeur(), L"sécret");
    EXPECT_EQ(relu.m_clIntegrityCheck.sGetValeur(), L"1");
    EXPECT_TRUE(relu.bInfoComplete());
    // What the string gives wins over the data source.
    CODBCConnectionInfo autre;
    autre.InitConnexionInfo(L"DSN=ventes;REP=/ailleurs;PWD=autre");
    autre.CompleteInitFromIni();
    EXPECT_EQ(autre.m_clREP.sGetValeur(), L"/ailleurs");
    EXPECT_EQ(autre.m_clPWD.sGetValeur(), L"autre");
    // A DSN without a value reads nothing.
    CODBCConnectionInfo vide;
    vide.InitConnexionInfo(L"DSN=");
    vide.CompleteInitFromIni();
    EXPECT_FALSE(vide.m_clREP.bDefini());
}

TEST_F(ConnectionInfoIni, TheDriversKeySetting) {
    CODBCConnectionInfo info;
    info.InitConnexionInfo(L"DSN=ventes;REP=/d;PWD=sécret");
    info.WriteToIni();
    // Another key in the driver's section: the stored password is unusable.
    Ecrit("odbcinst.ini", "[KV250]\nDriver = /nulle/part/kv250nqo64.so\nPWDXXKey = 00112233445566778899aabbccddeeff\n");
    CODBCConnectionInfo relu;
    relu.InitConnexionInfo(L"DSN=ventes");
    relu.CompleteInitFromIni();
    EXPECT_NE(relu.m_clPWD.sGetValeur(), L"sécret");
    EXPECT_NE(std::memcmp(relu.pbyGetCle(), CODBCConnectionInfo::s_pbyCleDefaut(), 16), 0);
    // A setting that is not 32 hexadecimal digits leaves the default.
    for (const char* pszCle : {"0011", "zz112233445566778899aabbccddeeff", "00112233445566778899aabbccddeeff00"}) {
        Ecrit("odbcinst.ini", std::string("[KV250]\nPWDXXKey = ") + pszCle + "\n");
        CODBCConnectionInfo c;
        c.InitConnexionInfo(L"DSN=ventes");
        c.CompleteInitFromIni();
        EXPECT_EQ(c.m_clPWD.sGetValeur(), L"sécret") << pszCle;
    }
}

}  // namespace
