// The execution parameters the stand-in virtual machine hands to modules:
// sections and keys set by the tests, found ignoring case, the readers of
// one and two keys, the names and the ciphering key, read through the
// interface's slots as a module compiled elsewhere reads them.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/IParametreExecution.h"
#include "host/services/HostParametreExecution.h"

namespace {

class ParametreHote : public ::testing::Test {
protected:
    void SetUp() override {
        auto& p = kvhost::ParametreExecution();
        p.Vide();
        p.SetValeur(L"RPL_1", L"Serveur", L"http://exemple");
        p.SetValeur(L"RPL_1", L"Port", L"8080x");
        p.SetValeur(L"", L"Racine", L"oui");
        p.SetValeur(L"", L"Absent", std::to_wstring(static_cast<int>(0x8F8F8F8FU)));
        p.SetValeur(L"", L"Secours", L"12");
        p.m_sNomPhysique = L"/opt/appli/appli.ini";
    }
    void TearDown() override { kvhost::ParametreExecution().Vide(); }
    IParametreExecution& P() { return kvhost::ParametreExecution(); }
};

TEST_F(ParametreHote, TextsAreCopiedWithinTheCapacity) {
    wchar_t sz[64];
    EXPECT_EQ(P().nLitChaineSection(L"rpl_1", L"SERVEUR", nullptr, sz, 64), 14);
    EXPECT_EQ(std::wstring(sz), L"http://exemple");
    // At most capacity - 1 characters, always terminated; nothing at 0.
    EXPECT_EQ(P().nLitChaineSection(L"RPL_1", L"Serveur", nullptr, sz, 5), 4);
    EXPECT_EQ(std::wstring(sz), L"http");
    sz[0] = L'Z';
    EXPECT_EQ(P().nLitChaineSection(L"RPL_1", L"Serveur", nullptr, sz, 0), 0);
    EXPECT_EQ(sz[0], L'Z');
    // Missing without default: 0, destination untouched; with one: the default.
    EXPECT_EQ(P().nLitChaineSection(L"RPL_1", L"Nul", nullptr, sz, 64), 0);
    EXPECT_EQ(sz[0], L'Z');
    EXPECT_EQ(P().nLitChaineSection(L"RPL_2", L"Serveur", L"def", sz, 64), 3);
    EXPECT_EQ(std::wstring(sz), L"def");
    EXPECT_EQ(P().nLitChaine(L"racine", nullptr, sz, 64), 3);
}

TEST_F(ParametreHote, IntegersAndTheTwoKeyReaders) {
    EXPECT_EQ(P().nLitEntierSection(L"RPL_1", L"Port", -1), 8080);
    EXPECT_EQ(P().nLitEntierSection(L"RPL_1", L"Manque", -1), -1);
    EXPECT_EQ(P().nLitEntier(L"Secours", 0), 12);
    // The first key answers unless it holds the "absent" value.
    EXPECT_EQ(P().nLitEntierML(L"Secours", L"Manque", 5), 12);
    EXPECT_EQ(P().nLitEntierML(L"Absent", L"Secours", 5), 12);
    EXPECT_EQ(P().nLitEntierML(L"Manque", L"Manque2", 5), 5);
    wchar_t sz[16];
    EXPECT_EQ(P().nLitChaineML(L"Manque", L"Racine", nullptr, sz, 16), 3);
    EXPECT_EQ(std::wstring(sz), L"oui");
}

TEST_F(ParametreHote, NamesAndCipheringKeyComeFromTheHost) {
    EXPECT_EQ(P().nGetVersion(), 4);
    EXPECT_TRUE(P().bDisponible());
    EXPECT_EQ(std::wstring(P().pszGetNomPhysiqueComplet()), L"/opt/appli/appli.ini");
    EXPECT_EQ(std::wstring(P().pszGetNomApplication()), L"AppliEssai");
    EXPECT_EQ(std::wstring(P().pszGetNomStandardApplication()), L"APPLIESSAI");
    kvhost::ParametreExecution().m_sCleCryptage = L"une autre cle";
    EXPECT_EQ(std::wstring(P().pszGetCleCryptage()), L"une autre cle");
}

}  // namespace
