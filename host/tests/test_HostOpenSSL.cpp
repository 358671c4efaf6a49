// The cryptography stand-in's forwarders, called through raw slots as a
// module calls them: AES-256-GCM sealing and opening against python3's
// values (cryptography's AESGCM), and a tag that does not match; the
// password-hashing slots (SHA-512, random bytes, PBKDF2-HMAC) against
// python3's hashlib, and the random draw made to fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IInterfaceOpenSSL.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/testing/PeerTool.h"
#include "host/services/HostOpenSSL.h"

using kvabitest::AppelSlot;

namespace {

std::string sHex(const unsigned char* p, size_t n) {
    static const char k[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += k[p[i] >> 4];
        s += k[p[i] & 15];
    }
    return s;
}

// Slots: 308 the cipher, 58 new, 63 init, 309 ctrl, 64 update, 62 final, 57 free.
bool bGCM(void* pi, bool bScelle, const std::vector<unsigned char>& cle, const std::vector<unsigned char>& nonce,
          const std::vector<unsigned char>& entree, std::vector<unsigned char>& sortie, unsigned char* pTag) {
    const void* pChiffre = AppelSlot<const void*>(pi, 308);
    void* pCtx = AppelSlot<void*>(pi, 58);
    if (!pChiffre || !pCtx) return false;
    sortie.assign(entree.size() + 16, 0);
    int n = 0, nFin = 0;
    bool b = AppelSlot<int>(pi, 63, pCtx, pChiffre, cle.data(), nonce.data(), bScelle ? 1 : 0) == 1 &&
             AppelSlot<int>(pi, 64, pCtx, sortie.data(), &n, entree.data(), static_cast<int>(entree.size())) == 1;
    if (b && !bScelle) b = AppelSlot<int>(pi, 309, pCtx, KV_EVP_CTRL_GCM_SET_TAG, 16, static_cast<void*>(pTag)) == 1;
    if (b) b = AppelSlot<int>(pi, 62, pCtx, sortie.data() + n, &nFin) == 1;
    if (b && bScelle) b = AppelSlot<int>(pi, 309, pCtx, KV_EVP_CTRL_GCM_GET_TAG, 16, static_cast<void*>(pTag)) == 1;
    AppelSlot<void>(pi, 57, pCtx);
    sortie.resize(static_cast<size_t>(n + nFin));
    return b;
}

TEST(HostOpenSSL, AES256GCMForwarders) {
    IInterfaceOpenSSL* pi = kvhost::piCreeInterfaceOpenSSL();
    // Values computed by python3: AESGCM(key).encrypt(nonce, text, None).
    const struct {
        std::vector<unsigned char> cle, nonce, texte;
        const char* pszAttendu;  // cipher text then tag
    } cas[] = {
        {std::vector<unsigned char>(32, 0), std::vector<unsigned char>(12, 0), std::vector<unsigned char>(16, 0),
         "cea7403d4d606b6e074ec5d3baf39d18d0d1c8a799996bf0265b98b5d48ab919"},
        {{}, {}, {'s', 'a', 'v', 'e', 'd', ' ', 'c', 'o', 'n', 'n', 'e', 'c', 't', 'i', 'o', 'n', 's'},
         "3463a07ea1c5a174e32ff2e8c5801703f021a0a0cbb355db052cc7cabfc5682e33"},
    };
    for (auto c : cas) {
        if (c.cle.empty())
            for (int i = 0; i < 32; ++i) c.cle.push_back(static_cast<unsigned char>(i));
        if (c.nonce.empty())
            for (int i = 0; i < 12; ++i) c.nonce.push_back(static_cast<unsigned char>(i));
        std::vector<unsigned char> chiffre;
        unsigned char tag[16] = {};
        ASSERT_TRUE(bGCM(pi, true, c.cle, c.nonce, c.texte, chiffre, tag));
        EXPECT_EQ(sHex(chiffre.data(), chiffre.size()) + sHex(tag, 16), c.pszAttendu);
        std::vector<unsigned char> clair;
        ASSERT_TRUE(bGCM(pi, false, c.cle, c.nonce, chiffre, clair, tag));
        EXPECT_EQ(clair, c.texte);
        tag[0] ^= 1;
        EXPECT_FALSE(bGCM(pi, false, c.cle, c.nonce, chiffre, clair, tag));
    }
    const kvhost::CJournalOpenSSL j0 = kvhost::JournalOpenSSL();
    AppelSlot<void>(pi, IInterfaceOpenSSL::kSLOT_RELEASE);
    EXPECT_EQ(kvhost::JournalOpenSSL().nLiberes, j0.nLiberes + 1);
}

// Slots 84 (EVP_sha512) and 194 (PKCS5_PBKDF2_HMAC) as the password
// hashing calls them: the password's bytes with their closing zero, a
// 16-byte salt, 10000 rounds, 64 bytes out.
TEST(HostOpenSSL, PBKDF2HMACSHA512AgainstPython) {
    IInterfaceOpenSSL* pi = kvhost::piCreeInterfaceOpenSSL();
    const void* pDigest = AppelSlot<const void*>(pi, 84);
    ASSERT_NE(pDigest, nullptr);
    unsigned char sel[16];
    for (int i = 0; i < 16; ++i) sel[i] = static_cast<unsigned char>(i * 7 + 1);
    for (const std::string& motPasse : {std::string("abc"), std::string("\xC3\xA9t\xC3\xA9"), std::string()}) {
        std::string attendu;
        ASSERT_TRUE(bPeerPython("import hashlib,sys\n"
                                "print(hashlib.pbkdf2_hmac('sha512', bytes.fromhex(sys.argv[1]) + b'\\0', "
                                "bytes(i * 7 + 1 for i in range(16)), 10000, 64).hex())\n",
                                "'" + ::sHex(motPasse) + "'", attendu));
        unsigned char sortie[64] = {};
        const int n = AppelSlot<int>(pi, 194, motPasse.c_str(), static_cast<int>(motPasse.size() + 1),
                                     static_cast<const unsigned char*>(sel), 16, 10000, pDigest, 64,
                                     static_cast<unsigned char*>(sortie));
        EXPECT_EQ(n, 1);
        EXPECT_EQ(sHex(sortie, 64) + "\n", attendu) << motPasse;
    }
    AppelSlot<void>(pi, IInterfaceOpenSSL::kSLOT_RELEASE);
}

// Slot 104 (RAND_bytes): two draws differ; with the knob set the draw
// answers 0 and leaves the buffer as it was.
TEST(HostOpenSSL, RandomDrawAndItsFailure) {
    IInterfaceOpenSSL* pi = kvhost::piCreeInterfaceOpenSSL();
    unsigned char a[16] = {}, b[16] = {};
    EXPECT_EQ(AppelSlot<int>(pi, 104, static_cast<unsigned char*>(a), 16), 1);
    EXPECT_EQ(AppelSlot<int>(pi, 104, static_cast<unsigned char*>(b), 16), 1);
    EXPECT_NE(sHex(a, 16), sHex(b, 16));
    kvhost::SetEchecAleatoireOpenSSL(true);
    unsigned char c[16] = {};
    EXPECT_EQ(AppelSlot<int>(pi, 104, static_cast<unsigned char*>(c), 16), 0);
    EXPECT_EQ(sHex(c, 16), std::string(32, '0'));
    kvhost::SetEchecAleatoireOpenSSL(false);
    EXPECT_EQ(AppelSlot<int>(pi, 104, static_cast<unsigned char*>(c), 16), 1);
    AppelSlot<void>(pi, IInterfaceOpenSSL::kSLOT_RELEASE);
}

}  // namespace
