// The own cipher: enciphering and key derivation against an independent
// python3 reference, round trips at every length, key setting and passwords.
#include "base/codecs/Crypt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/testing/PeerTool.h"

namespace {
using Octets = std::vector<uint8_t>;


std::string sHexOctets(const uint8_t* p, size_t n) { return sHex(std::string(reinterpret_cast<const char*>(p), n)); }
std::string sHexOctets(const Octets& v) { return sHexOctets(v.data(), v.size()); }

// Reference written from the cipher's description: each input line is
// "c KEY DATA" (encipher DATA with KEY) or "d MATERIAL" (derive a key);
// the constants come as arguments K0 K1 M A B.
const char kReferenceCrypt[] = R"PY(
import sys
K0 = bytes.fromhex(sys.argv[1]); K1 = bytes.fromhex(sys.argv[2])
M = int(sys.argv[3]); A = int(sys.argv[4]); B = int(sys.argv[5])

def crypt(b, k):
    b = bytearray(b); n = len(b)
    if n == 0:
        return b
    if n == 1:
        s = sum(int.from_bytes(k[w*4:w*4+4], "little") for w in range(4))
        f = (s + (s >> 16)) & 0xFF
        b[0] = ((b[0] - A) & 0xFF) ^ f
        return b
    b[0] = ((b[0] + b[n-1]) & 0xFF) ^ k[15]
    for i in range(1, n):
        j = (i - 1) % 16; m = n - 1 - i
        if i != m:
            x = ((b[i] + b[i-1] + b[m]) & 0xFF) ^ k[15-j]
            b[i] = x
            b[m] = ((x + b[m]) & 0xFF) ^ k[j]
        else:
            x = ((b[i] + b[i-1]) & 0xFF) ^ k[15-j]
            b[i] = ((x + B) & 0xFF) ^ k[j]
    return b

def derive(d):
    key = bytearray(K0); L = len(d)
    if L == 0:
        return key
    d = bytearray(d)
    first = d[0] - 256 if d[0] >= 128 else d[0]
    r = abs(first) % M
    d[0] = (-r if first < 0 else r) & 0xFF
    for i in range(1, L):
        d[i] ^= d[i-1]
    d = crypt(d, K1)
    c = 16 if L <= 16 else L
    for j in range(c):
        key[j % 16] = ((d[j % L] + key[(j + 1) % 16]) & 0xFF) ^ ((j * c) % 256)
    return key

for line in sys.stdin:
    w = line.split()
    if not w:
        continue
    if w[0] == "c":
        print(crypt(bytes.fromhex(w[2]) if len(w) > 2 else b"", bytes.fromhex(w[1])).hex() or "-")
    else:
        print(derive(bytes.fromhex(w[1]) if len(w) > 1 else b"").hex())
)PY";

// Runs the reference on the given lines; mots receives one word per line.
bool bReferenceCrypt(const std::string& sEntree, std::vector<std::string>& mots) {
    const std::string sConstantes = sHexOctets(CryptConst::K0, 16) + " " + sHexOctets(CryptConst::K1, 16) + " " +
                                    std::to_string(CryptConst::M) + " " + std::to_string(CryptConst::A) + " " +
                                    std::to_string(CryptConst::B);
    const std::string sProgramme = "import sys\nsys.argv[1:] = '" + sConstantes + "'.split()\n" + kReferenceCrypt;
    std::string out;
    if (!bPeerPythonEntree(sProgramme, sEntree, out)) return false;
    mots = Mots(out);
    return true;
}
}  // namespace

TEST(Crypt, EncipheringMatchesReference) {
    CCryptHomeMade crypt;
    std::string sEntree;
    std::vector<std::string> attendus;
    std::vector<size_t> longueurs;
    for (size_t n = 0; n <= 70; ++n) longueurs.push_back(n);
    for (size_t n : {127u, 128u, 129u, 255u, 256u, 257u, 1000u, 4099u}) longueurs.push_back(n);
    for (size_t n : longueurs) {
        const Octets key = vOctetsAleatoires(16, uint32_t(n) + 1000);
        Octets data = vOctetsAleatoires(n, uint32_t(n));
        sEntree += "c " + sHexOctets(key) + " " + sHexOctets(data) + "\n";
        crypt.Crypt(data.data(), int(n), key.data());
        attendus.push_back(n ? sHexOctets(data) : "-");
    }
    std::vector<std::string> mots;
    ASSERT_TRUE(bReferenceCrypt(sEntree, mots)) << "python3 reference failed";
    ASSERT_EQ(mots.size(), attendus.size());
    for (size_t i = 0; i < attendus.size(); ++i) EXPECT_EQ(mots[i], attendus[i]) << "length " << longueurs[i];
}

TEST(Crypt, KeyDerivationMatchesReference) {
    // Material of every size class, first bytes of both signs (the first
    // byte is reduced as a signed byte) and the caller's bytes left alone.
    std::vector<Octets> materiaux = {{}, {0x00}, {0x7F}, {0x80}, {0xFF}, {0xC3, 0x10}, {'a', 'b', 'c'}};
    for (size_t n : {5u, 15u, 16u, 17u, 31u, 40u, 300u}) materiaux.push_back(vOctetsAleatoires(n, uint32_t(n) * 7));
    materiaux.push_back(Octets(20, 0x9C));
    CCryptHomeMade crypt;
    std::string sEntree;
    std::vector<std::string> attendus;
    for (const Octets& d : materiaux) {
        sEntree += "d " + sHexOctets(d) + "\n";
        const Octets copie = d;
        uint8_t key[16];
        crypt.BuildCryptKeyBinary(key, d.data(), int(d.size()));
        EXPECT_EQ(d, copie);
        attendus.push_back(sHexOctets(key, 16));
    }
    std::vector<std::string> mots;
    ASSERT_TRUE(bReferenceCrypt(sEntree, mots)) << "python3 reference failed";
    ASSERT_EQ(mots.size(), attendus.size());
    for (size_t i = 0; i < attendus.size(); ++i) EXPECT_EQ(mots[i], attendus[i]) << "material " << i;
}

TEST(Crypt, UncryptInvertsCryptAtEveryLength) {
    CCryptHomeMade crypt;
    crypt.bSetPasswordAnsi("mot de passe");
    uint8_t autre[16];
    std::memcpy(autre, crypt.pbyGetKey(), 16);
    autre[0] ^= 1;  // changes the word sum as well
    std::vector<size_t> longueurs;
    for (size_t n = 0; n <= 300; ++n) longueurs.push_back(n);
    longueurs.push_back(1u << 20);
    longueurs.push_back((1u << 20) + 1);
    for (size_t n : longueurs) {
        const Octets clair = vOctetsAleatoires(n, uint32_t(n) + 17);
        Octets b = clair;
        crypt.Crypt(b.data(), int(n), nullptr);
        if (n >= 4) {
            EXPECT_NE(b, clair) << n;
        }
        Octets faux = b;
        crypt.Uncrypt(b.data(), int(n), nullptr);
        ASSERT_EQ(b, clair) << "length " << n;
        if (n >= 1) {
            crypt.Uncrypt(faux.data(), int(n), autre);
            EXPECT_NE(faux, clair) << "wrong key, length " << n;
        }
    }
}

TEST(Crypt, OneByteUsesOnlyTheWordSum) {
    // Same sum of little-endian words, different bytes.
    uint8_t k1[16] = {1, 0, 0, 0, 2, 0, 0, 0};
    uint8_t k2[16] = {3, 0, 0, 0, 0, 0, 0, 0};
    uint8_t k3[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    CCryptHomeMade crypt;
    for (int v = 0; v < 256; ++v) {
        uint8_t a = uint8_t(v), b = uint8_t(v), c = uint8_t(v);
        crypt.Crypt(&a, 1, k1);
        crypt.Crypt(&b, 1, k2);
        crypt.Crypt(&c, 1, k3);
        EXPECT_EQ(a, b);
        EXPECT_EQ(a, c);
    }
    // A sum past 32 bits is kept whole: all-0xFF words sum to 0x3FFFFFFFC.
    uint8_t kFF[16];
    std::memset(kFF, 0xFF, 16);
    uint8_t x = 0x10;
    crypt.Crypt(&x, 1, kFF);
    const uint64_t s = 4ull * 0xFFFFFFFFull;
    EXPECT_EQ(x, uint8_t(uint8_t(0x10 - CryptConst::A) ^ uint8_t(s + (s >> 16))));
}

TEST(Crypt, PasswordsAndKeys) {
    CCryptHomeMade crypt;
    const Octets k0(CryptConst::K0, CryptConst::K0 + 16);
    auto cle = [&] { return Octets(crypt.pbyGetKey(), crypt.pbyGetKey() + 16); };

    struct {
        const wchar_t* w;
        const char* a;
    } vides[] = {{nullptr, nullptr}, {L"", ""}};
    for (const auto& v : vides) {
        crypt.bSetPassword(v.w);
        EXPECT_EQ(cle(), k0);
        crypt.bSetPasswordAnsi(v.a);
        EXPECT_EQ(cle(), k0);
    }

    // Characters of code page 1252 (the euro sign is 0x80): the wide and the
    // 8-bit passwords give one key.
    crypt.bSetPassword(L"caf\u00e9 \u20ac");
    const Octets large = cle();
    crypt.bSetPasswordAnsi("caf\xe9 \x80");
    EXPECT_EQ(cle(), large);

    // Outside code page 1252: the UTF-16 units, low byte first (a character
    // beyond the BMP gives a surrogate pair).
    crypt.bSetPassword(L"a\u0100\U0001F600");
    const Octets utf16 = cle();
    const uint8_t abyUnits[] = {'a', 0, 0x00, 0x01, 0x3D, 0xD8, 0x00, 0xDE};
    uint8_t attendu[16];
    crypt.BuildCryptKeyBinary(attendu, abyUnits, sizeof abyUnits);
    EXPECT_EQ(utf16, Octets(attendu, attendu + 16));

    // Direct keys: 20 bytes keep their first 16, 5 bytes get 11 zeros.
    Octets vingt = vOctetsAleatoires(20, 5);
    crypt.bSetCryptKey(vingt.data(), 20);
    EXPECT_EQ(cle(), Octets(vingt.begin(), vingt.begin() + 16));
    crypt.bSetCryptKey(vingt.data(), 5);
    Octets cinq(vingt.begin(), vingt.begin() + 5);
    cinq.resize(16, 0);
    EXPECT_EQ(cle(), cinq);

    EXPECT_EQ(crypt.nGetCodedSize(100), 100);
    EXPECT_EQ(crypt.nGetPlaintextSize(100), 100);
}
