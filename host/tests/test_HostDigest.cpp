// The message digests of the library shop (MD5 and SHA-1, libcrypto opened
// on the first one) against python3's hashlib, over messages that cross the
// 64-byte block and end exactly on it, fed in pieces; an object gives its
// sizes and starts a new message after each digest.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "base/abi/IMessageDigest.h"
#include "base/testing/PeerTool.h"
#include "host/services/HostDigest.h"

TEST(HostDigest, Md5AndSha1AgreeWithPythonHashlib) {
    std::string sMessage;
    for (int i = 0; i < 200; ++i) sMessage += static_cast<char>('a' + (i * 7) % 26);
    for (int n : {kvhost::PROXY_DIGEST_MD5, kvhost::PROXY_DIGEST_SHA1}) {
        IMessageDigest* pi = kvhost::piCreeDigest(n);
        ASSERT_TRUE(pi) << n;
        const bool bMd5 = n == kvhost::PROXY_DIGEST_MD5;
        EXPECT_EQ(pi->dwGetDigestSize(), bMd5 ? 16u : 20u);
        EXPECT_EQ(pi->dwGetBlockSize(), 64u);
        for (size_t nLongueur : {size_t{0}, size_t{3}, size_t{64}, size_t{65}, size_t{200}}) {
            const std::string s = sMessage.substr(0, nLongueur);
            // In two pieces, the second empty when the first is all.
            pi->AddData(s.data(), static_cast<uint32_t>(s.size() / 3));
            pi->AddData(s.data() + s.size() / 3, static_cast<uint32_t>(s.size() - s.size() / 3));
            uint8_t ab[20] = {};
            ASSERT_TRUE(pi->FinalDigest(ab));
            std::string sAttendu;
            ASSERT_TRUE(bPeerPython(std::string("import hashlib,sys\nprint(hashlib.") + (bMd5 ? "md5" : "sha1") +
                                        "(sys.argv[1].encode()).hexdigest())",
                                    "'" + s + "'", sAttendu));
            while (!sAttendu.empty() && (sAttendu.back() == '\n' || sAttendu.back() == '\r')) sAttendu.pop_back();
            EXPECT_EQ(sHex(std::string(reinterpret_cast<const char*>(ab), bMd5 ? 16 : 20)), sAttendu)
                << n << " " << nLongueur;
        }
        pi->Release();
    }
    EXPECT_EQ(kvhost::piCreeDigest(109), nullptr);
}
