// Password hashing and verification: the stored form against python3's
// hashlib and the openssl command (the closing zero byte is part of the
// input), fresh salts, stored forms of the wrong length, stores that keep
// passwords as typed, the LDAP mode, and a failing random draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "base/strings/KLBIN.h"
#include "base/testing/PeerTool.h"
#include "groupware/session/Groupware.h"
#include "groupware/store/tests/MagasinEssaiGPU.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostOpenSSL.h"
#include "host/tests/partage/FixtureServicesHote.h"

namespace {

// Turns a hash result into a string that the tests can cut, compare and pass to outside tools.
// Such a result holds 80 bytes, a 16-byte salt followed by the 64-byte PBKDF2 output, and the
// tests slice it at offset 16. The size is passed explicitly because zero bytes may occur anywhere
// in it.
std::string sOctets(const CKLBIN& b) { return std::string(reinterpret_cast<const char*>(b.pGetData()), b.nGetSize()); }

class MotDePasseGPU : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        // Clears the session class's own static shop pointer too, so a test that nulls the global
        // one leaves no service behind from an earlier test.
        CGroupware::ms_piLibShop = nullptr;
    }
    void TearDown() override {
        // The failure switch is process-wide and FailedRandomDrawFailsTheHashing ends with it on,
        // as does any test that a failed ASSERT leaves early. Without this reset, later tests
        // could draw no salt.
        kvhost::SetEchecAleatoireOpenSSL(false);
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CFixtureServicesHote::TearDown();
    }
    // A session over the test store, with a configuration.
    CGroupware* pSession(CMagasinEssaiGPU** ppMagasin, STGroupwareUtilisateur* pConfig = nullptr) {
        auto* p = new CGroupware(nullptr, nullptr, L"", L"", L"", pConfig ? pConfig : new STGroupwareUtilisateur());
        // The same store goes to the session and to the caller, so a test can change the stored
        // form or the failure flag between two calls on one session.
        p->m_pclBase = *ppMagasin = new CMagasinEssaiGPU();
        return p;
    }
    ILibShop* m_piShopAvant = nullptr;
};

TEST_F(MotDePasseGPU, StoredFormMatchesPythonAndOpenssl) {
    struct SCas {
        const wchar_t* psz;
        std::string sUTF8;  // the bytes before the closing zero
    };
    // The accented case has 10 characters but 13 UTF-8 bytes, so hashing wide characters or a
    // Latin-1 form would fail here. Null must hash like the empty string.
    const std::vector<SCas> cas = {
        {L"abc", "abc"}, {L"Élodie-été", "\xC3\x89lodie-\xC3\xA9t\xC3\xA9"}, {L"", ""}, {nullptr, ""}};
    CGroupware g(nullptr, nullptr, L"", L"", L"", 4, L"");
    for (const SCas& c : cas) {
        CKLBIN r;
        _CXErrorModule2 e;
        ASSERT_TRUE(g.bCrypteMotDePasse(c.psz, nullptr, r, &e));
        // Fatal on purpose: the slices below assume the full 80 bytes.
        ASSERT_EQ(r.nGetSize(), 80);
        const std::string s = sOctets(r);
        // The salt is random, so it is read back from the result for the other tools to repeat the
        // derivation.
        const std::string sSel = sHex(s.substr(0, 16));
        // "abc" becomes 61626300, and the empty and null passwords become 00, so the command line
        // argument is never blank.
        const std::string sPasse = sHex(c.sUTF8 + std::string(1, '\0'));
        std::string out;
        ASSERT_TRUE(bPeerPython("import hashlib,sys\nprint(hashlib.pbkdf2_hmac('sha512', bytes.fromhex(sys.argv[1]), "
                                "bytes.fromhex(sys.argv[2]), 10000, 64).hex())",
                                sPasse + " " + sSel, out));
        // 64 bytes give 128 hex digits; cutting there drops the newline that print adds.
        EXPECT_EQ(out.substr(0, 128), sHex(s.substr(16)));
        // The openssl tool prints uppercase pairs separated by colons; the two tr calls bring that
        // to the plain lowercase form of sHex, so the whole output can be compared.
        ASSERT_TRUE(bPeerCommande("openssl kdf -keylen 64 -kdfopt digest:SHA512 -kdfopt hexpass:" + sPasse +
                                      " -kdfopt hexsalt:" + sSel + " -kdfopt iter:10000 PBKDF2 | tr -d ':\\n' | "
                                      "tr 'A-F' 'a-f'",
                                  out));
        EXPECT_EQ(out, sHex(s.substr(16)));
    }
}

TEST_F(MotDePasseGPU, FreshSaltsAndGivenSalt) {
    CGroupware g(nullptr, nullptr, L"", L"", L"", 4, L"");
    CKLBIN a, b, c;
    ASSERT_TRUE(g.bCrypteMotDePasse(L"secret", nullptr, a, nullptr));
    ASSERT_TRUE(g.bCrypteMotDePasse(L"secret", nullptr, b, nullptr));
    EXPECT_NE(sOctets(a), sOctets(b));
    // The whole 80-byte result is passed as the salt argument. Getting identical bytes back shows
    // that its salt part is reused and no new one is drawn.
    ASSERT_TRUE(g.bCrypteMotDePasse(L"secret", &a, c, nullptr));
    EXPECT_EQ(sOctets(a), sOctets(c));
}

// A failed draw never hashes with an unfilled salt: the hashing fails and
// the result is left as it was.
TEST_F(MotDePasseGPU, FailedRandomDrawFailsTheHashing) {
    CGroupware g(nullptr, nullptr, L"", L"", L"", 4, L"");
    // Five known bytes, a length no hash has, make any write to the result visible.
    CKLBIN r(reinterpret_cast<const unsigned char*>("avant"), 5);
    kvhost::SetEchecAleatoireOpenSSL(true);
    _CXErrorModule2 e;
    EXPECT_FALSE(g.bCrypteMotDePasse(L"secret", nullptr, r, &e));
    EXPECT_EQ(sOctets(r), "avant");
    kvhost::SetEchecAleatoireOpenSSL(false);
    // A given salt needs no draw: verification still works.
    CKLBIN s;
    ASSERT_TRUE(g.bCrypteMotDePasse(L"secret", nullptr, s, nullptr));
    kvhost::SetEchecAleatoireOpenSSL(true);
    CKLBIN t;
    ASSERT_TRUE(g.bCrypteMotDePasse(L"secret", &s, t, nullptr));
    EXPECT_EQ(sOctets(s), sOctets(t));
}

TEST_F(MotDePasseGPU, NoCryptographyServiceAnswersFalse) {
    CInformationDLL::ms_piLibShop = nullptr;
    CGroupware g(nullptr, nullptr, L"", L"", L"", 4, L"");
    CKLBIN r;
    EXPECT_FALSE(g.bCrypteMotDePasse(L"secret", nullptr, r, nullptr));
    EXPECT_EQ(r.nGetSize(), 0);
}

TEST_F(MotDePasseGPU, VerificationOfHashedForms) {
    CMagasinEssaiGPU* m = nullptr;
    CGroupware* g = pSession(&m);
    CKLBIN r;
    ASSERT_TRUE(g->bCrypteMotDePasse(L"Sésame", nullptr, r, nullptr));
    m->m_bCrypte = true;
    m->m_clHache = r;
    EXPECT_TRUE(g->bVerifMotPasse(L"paul", L"Sésame", nullptr, nullptr));
    // Differs from the right password only in the case of its first letter.
    EXPECT_FALSE(g->bVerifMotPasse(L"paul", L"sésame", nullptr, nullptr));
    EXPECT_FALSE(g->bVerifMotPasse(L"paul", L"", nullptr, nullptr));
    EXPECT_FALSE(g->bVerifMotPasse(L"paul", nullptr, nullptr, nullptr));
    EXPECT_TRUE(g->bVerifMotPasse(L"paul", L"Sésame", nullptr, &r));
    // 79 and 81 bytes never verify, whatever their first 80.
    const std::string s = sOctets(r);
    // The 81-byte form starts with the complete valid hash, so a comparison limited to 80 bytes
    // would accept it.
    for (const std::string& t : {s.substr(0, 79), s + "x"}) {
        CKLBIN b(reinterpret_cast<const unsigned char*>(t.data()), static_cast<int>(t.size()));
        m->m_clHache = b;
        EXPECT_FALSE(g->bVerifMotPasse(L"paul", L"Sésame", nullptr, nullptr)) << t.size();
        EXPECT_FALSE(g->bVerifMotPasse(L"paul", L"Sésame", nullptr, &b)) << t.size();
    }
    // A store failure answers false with the store's error.
    m->m_clHache = r;
    m->m_bEchecMotPasse = true;
    _CXErrorModule2 e;
    EXPECT_FALSE(g->bVerifMotPasse(L"paul", L"Sésame", &e, nullptr));
    EXPECT_TRUE(e.bEstErreur());
    delete g;
}

TEST_F(MotDePasseGPU, PlainStoresCompareExactlyAndEmptyMatchesNothing) {
    CMagasinEssaiGPU* m = nullptr;
    CGroupware* g = pSession(&m);
    m->m_bCrypte = false;
    struct SCas {
        const wchar_t* pszStocke;
        const wchar_t* pszTape;
        bool bAttendu;
    };
    // The last two cases are the exception to plain equality: an empty stored password refuses
    // even an empty or null entry.
    for (const SCas& c : {SCas{L"Secret", L"Secret", true}, SCas{L"Secret", L"secret", false},
                          SCas{L"Secret", L"Secret ", false}, SCas{L"Secret", L"", false},
                          SCas{L"Secret", nullptr, false}, SCas{L"", L"", false}, SCas{L"", nullptr, false}}) {
        m->m_sClair = c.pszStocke;
        EXPECT_EQ(g->bVerifMotPasse(L"paul", c.pszTape, nullptr, nullptr), c.bAttendu)
            << "stored <" << (c.pszStocke ? "x" : "") << ">";
    }
    delete g;
}

// In LDAP mode only the supervisor is verified here (with the with-files
// flag), in any case; any other login answers false without the store.
TEST_F(MotDePasseGPU, LdapModeVerifiesOnlyTheSupervisor) {
    // The test keeps this pointer because it changes the flags while the session is in use, and
    // each check must see the new values.
    auto* pConfig = new STGroupwareUtilisateur();
    pConfig->nLDAP = 1;
    pConfig->bAvecFichier = 1;
    CMagasinEssaiGPU* m = nullptr;
    CGroupware* g = pSession(&m, pConfig);
    m->m_bCrypte = false;
    m->m_sClair = L"admin";
    for (const wchar_t* psz : {L"SUPERVISEUR", L"superviseur", L"Supervisor"})
        EXPECT_TRUE(g->bVerifMotPasse(psz, L"admin", nullptr, nullptr)) << "supervisor";
    // The supervisor checks above may have queried the store, so the count restarts before the
    // login that must not reach it.
    m->m_nAppelsMotPasse = 0;
    // The password is the one the store holds, so the refusal comes from the login name alone.
    EXPECT_FALSE(g->bVerifMotPasse(L"paul", L"admin", nullptr, nullptr));
    EXPECT_EQ(m->m_nAppelsMotPasse, 0);
    pConfig->bAvecFichier = 0;
    EXPECT_FALSE(g->bVerifMotPasse(L"SUPERVISEUR", L"admin", nullptr, nullptr));
    pConfig->nLDAP = 0;
    // The with-files flag is still 0 here, so this covers compatible mode without LDAP and without
    // files.
    pConfig->bModeCompatible = 1;
    EXPECT_FALSE(g->bVerifMotPasse(L"SUPERVISEUR", L"admin", nullptr, nullptr));
    delete g;
}

TEST_F(MotDePasseGPU, WhichPasswordsAreHashed) {
    CGroupware defaut;
    EXPECT_TRUE(defaut.bMotDePasseCrypte(GPW_MDP_STOCKAGE, nullptr));
    auto* pConfig = new STGroupwareUtilisateur();
    // Turning this setting off affects the project password only; the storage password still
    // follows the store's m_bCrypte.
    pConfig->bMotsDePasseCryptes = 0;
    CMagasinEssaiGPU* m = nullptr;
    CGroupware* g = pSession(&m, pConfig);
    m->m_bCrypte = true;
    EXPECT_FALSE(g->bMotDePasseCrypte(GPW_MDP_PROJET, nullptr));
    EXPECT_TRUE(g->bMotDePasseCrypte(GPW_MDP_STOCKAGE, nullptr));
    // Compatible mode overrides the store, which still reports hashed passwords.
    pConfig->bModeCompatible = 1;
    EXPECT_FALSE(g->bMotDePasseCrypte(GPW_MDP_STOCKAGE, nullptr));
    delete g;
}

}  // namespace
