// The RC5 cipher: the published RC5-32/12/16 vectors, the whole ciphering
// (CBC blocks and 4-bit trailing bytes) and the password hash against an
// independent python3 reference, round trips, key setting, the rounds range,
// and the operations through their raw slots.
#include "base/codecs/CryptRC5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/testing/PeerTool.h"

namespace {
using Octets = std::vector<uint8_t>;

std::string sHexRC5(const Octets& v) { return sHex(std::string(reinterpret_cast<const char*>(v.data()), v.size())); }

// Reference written from the published RC5 algorithm (words taken
// little-endian from bytes 0-3 then 4-7) and from the system's mode around
// it. Each input line is "v KEY PLAIN" (one published RC5-32/12 block), "c R
// KEY DATA" (the system's ciphering with R rounds), "h DATA" (the password
// hash) or "b BLOCKS" (the hash's compression alone over whole 64-byte
// blocks, no completion); "-" stands for no data.
const char kReferenceRC5[] = R"PY(
import sys
M32 = 0xFFFFFFFF
def rol(x, n): n &= 31; return ((x << n) | (x >> (32 - n))) & M32
def rol4(x, n): n &= 3; return ((x << n) | (x >> (4 - n))) & 0xF

def expand(key, r):
    t = 2 * r + 2
    L = [int.from_bytes(key[4*i:4*i+4], "little") for i in range(4)]
    S = [0xB7E15163]
    for i in range(1, t): S.append((S[-1] + 0x9E3779B9) & M32)
    A = B = i = j = 0
    for _ in range(3 * t):
        A = S[i] = rol((S[i] + A + B) & M32, 3)
        B = L[j] = rol((L[j] + A + B) & M32, (A + B) & 31)
        i = (i + 1) % t; j = (j + 1) % 4
    return S

def rounds(S, r, A, B):
    A = (A + S[0]) & M32; B = (B + S[1]) & M32
    for i in range(1, r + 1):
        A = (rol(A ^ B, B) + S[2*i]) & M32
        B = (rol(B ^ A, A) + S[2*i+1]) & M32
    return A, B

def published(key, plain):
    S = expand(key, 12)
    A, B = rounds(S, 12, int.from_bytes(plain[0:4], "little"), int.from_bytes(plain[4:8], "little"))
    return A.to_bytes(4, "little") + B.to_bytes(4, "little")

def crypt(r, key, data):
    S = expand(key, r); out = bytearray(); V = 0
    nb = len(data) // 8
    for k in range(nb):
        X = int.from_bytes(data[8*k:8*k+8], "little") ^ V
        A, B = rounds(S, r, X >> 32, X & M32)
        V = (A << 32) | B
        out += V.to_bytes(8, "little")
    c = V & 0xFF
    s = [w & 0xFF for w in S]
    for p in data[8*nb:]:
        x = c ^ p
        a = ((x >> 4) + s[0]) % 16; b = (x + s[1]) % 16
        for i in range(1, r + 1):
            a = (rol4(a ^ b, b) + s[2*i]) % 16
            b = (rol4(b ^ a, a) + s[2*i+1]) % 16
        c = a * 16 + b
        out.append(c)
    return bytes(out)

def hash_(d):
    n = len(d); m = -(-(n + 4) // 64) * 64
    buf = bytearray(m); buf[:n] = d; buf[n] = 1
    buf[m-4:m] = n.to_bytes(4, "little")
    return compress(buf)

def compress(buf):
    m = len(buf)
    h = [0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0]
    for o in range(0, m, 64):
        w = [int.from_bytes(buf[o+4*k:o+4*k+4], "little") for k in range(16)]
        for k in range(16, 80): w.append(w[k-3] ^ w[k-8] ^ w[k-14] ^ w[k-16])
        a, b, c, dd, e = h
        for k in range(80):
            if k < 20: f = (b & c) | (~b & dd); K = 0x5A827999
            elif k < 40: f = b ^ c ^ dd; K = 0x6ED9EBA1
            elif k < 60: f = (b & c) | (b & dd) | (c & dd); K = 0x8F1BBCDC
            else: f = b ^ c ^ dd; K = 0xCA62C1D6
            t = (rol(a, 5) + (f & M32) + e + w[k] + K) & M32
            e = dd; dd = c; c = rol(b, 30); b = a; a = t
        h = [(x + y) & M32 for x, y in zip(h, [a, b, c, dd, e])]
    return b"".join(x.to_bytes(4, "little") for x in h[:4])

def octets(w): return b"" if w == "-" else bytes.fromhex(w)
for line in sys.stdin:
    w = line.split()
    if not w: continue
    if w[0] == "v": print(published(octets(w[1]), octets(w[2])).hex())
    elif w[0] == "c": print(crypt(int(w[1]), octets(w[2]), octets(w[3])).hex() or "-")
    elif w[0] == "b": print(compress(octets(w[1])).hex())
    else: print(hash_(octets(w[1])).hex())
)PY";

std::vector<std::string> ReferenceRC5(const std::string& sEntree) {
    std::string out;
    if (!bPeerPythonEntree(kReferenceRC5, sEntree, out)) return {};
    return Mots(out);
}

std::string sMotRC5(const Octets& v) { return v.empty() ? "-" : sHexRC5(v); }

// Calls the operation at slot nSlot of the object's table of virtual
// operations, as another module compiled against the slot order would.
template <typename R, typename... A>
R AppelSlotRC5(CCrypt* p, int nSlot, A... args) {
    void** pTable = *reinterpret_cast<void***>(p);
    return reinterpret_cast<R (*)(CCrypt*, A...)>(pTable[nSlot])(p, args...);
}

// The published RC5-32/12/16 examples, each key and plaintext given as the
// bytes of the description's two words A and B (A from bytes 0-3).
struct SVecteurRC5 {
    const char* pszCle;
    const char* pszClair;
    const char* pszChiffre;
};
constexpr SVecteurRC5 kVecteursRC5[] = {
    {"00000000000000000000000000000000", "0000000000000000", "21a5dbee154b8f6d"},
    {"915f4619be41b2516355a50110a9ce91", "21a5dbee154b8f6d", "f7c013ac5b2b8952"},
    {"783348e75aeb0f2fd7b169bb8dc16787", "f7c013ac5b2b8952", "2f42b3b70369fc92"},
    {"dc49db1375a5584f6485b413b5f12baf", "2f42b3b70369fc92", "65c178b284d197cc"},
    {"5269f149d41ba0152497574d7f153125", "65c178b284d197cc", "eb44e415da319824"},
};

// A block with its two words swapped: the system's cipher takes the first
// word of the RC5 pair from bytes 4-7 of the block.
Octets EchangeMotsRC5(const Octets& v) {
    Octets r(v.begin() + 4, v.end());
    r.insert(r.end(), v.begin(), v.begin() + 4);
    return r;
}

}  // namespace

TEST(CryptRC5, PublishedVectorsWithTheSystemWordOrder) {
    std::string sEntree;
    for (const auto& v : kVecteursRC5) sEntree += std::string("v ") + v.pszCle + " " + v.pszClair + "\n";
    const auto mots = ReferenceRC5(sEntree);
    ASSERT_EQ(mots.size(), std::size(kVecteursRC5)) << "python3 reference failed";
    CCryptRC5 rc5(12);
    for (size_t k = 0; k < std::size(kVecteursRC5); ++k) {
        const auto& v = kVecteursRC5[k];
        EXPECT_EQ(mots[k], v.pszChiffre) << "reference, vector " << k;
        // A single block is ciphered with a zero chaining value, so it is the
        // plain RC5 block with the words in the system's order.
        Octets b = EchangeMotsRC5(vDepuisHex(v.pszClair));
        rc5.Crypt(b.data(), 8, vDepuisHex(v.pszCle).data());
        EXPECT_EQ(sHexRC5(EchangeMotsRC5(b)), v.pszChiffre) << "vector " << k;
        rc5.Uncrypt(b.data(), 8, nullptr);
        EXPECT_EQ(sHexRC5(EchangeMotsRC5(b)), v.pszClair) << "vector " << k;
    }
}

TEST(CryptRC5, CipheringMatchesReferenceAndUncryptInverts) {
    struct SCas {
        int r;
        Octets cle, clair;
    };
    std::vector<SCas> cas;
    for (int r : {1, 8, 12, 16, 255})
        for (int n = 0; n <= 40; ++n)
            cas.push_back({r, vOctetsAleatoires(16, uint32_t(r * 100 + n)), vOctetsAleatoires(size_t(n), uint32_t(n + 7 * r))});
    cas.push_back({16, vOctetsAleatoires(16, 3), vOctetsAleatoires(1000, 4)});
    std::string sEntree;
    for (const auto& c : cas) sEntree += "c " + std::to_string(c.r) + " " + sMotRC5(c.cle) + " " + sMotRC5(c.clair) + "\n";
    const auto mots = ReferenceRC5(sEntree);
    ASSERT_EQ(mots.size(), cas.size()) << "python3 reference failed";
    for (size_t k = 0; k < cas.size(); ++k) {
        const auto& c = cas[k];
        CCryptRC5 rc5(c.r);
        // Guard bytes around the buffer: nothing is read or written past it.
        Octets b(c.clair.size() + 16, 0xA5);
        std::memcpy(b.data() + 8, c.clair.data(), c.clair.size());
        rc5.Crypt(b.data() + 8, int(c.clair.size()), c.cle.data());
        const Octets chiffre(b.begin() + 8, b.end() - 8);
        EXPECT_EQ(sMotRC5(chiffre), mots[k]) << "r=" << c.r << " n=" << c.clair.size();
        rc5.Uncrypt(b.data() + 8, int(c.clair.size()), nullptr);
        EXPECT_EQ(Octets(b.begin() + 8, b.end() - 8), c.clair) << "r=" << c.r << " n=" << c.clair.size();
        for (int g = 0; g < 8; ++g) {
            EXPECT_EQ(b[size_t(g)], 0xA5);
            EXPECT_EQ(b[b.size() - 1 - size_t(g)], 0xA5);
        }
    }
}

TEST(CryptRC5, TrailingBytesChainFromTheLastBlock) {
    CCryptRC5 rc5(16);
    const Octets cle = vOctetsAleatoires(16, 9);
    const Octets clair = vOctetsAleatoires(13, 10);
    // 5 bytes alone: chained from 0, so each byte depends on those before
    // only, and a change of the last byte changes the last byte only.
    Octets cinq(clair.begin(), clair.begin() + 5), cinqBis = cinq;
    cinqBis[4] ^= 0x10;
    rc5.Crypt(cinq.data(), 5, cle.data());
    rc5.Crypt(cinqBis.data(), 5, nullptr);
    EXPECT_TRUE(std::equal(cinq.begin(), cinq.begin() + 4, cinqBis.begin()));
    EXPECT_NE(cinq[4], cinqBis[4]);
    // 13 bytes: the block is the 8-byte ciphering; the five trailing bytes
    // are those of a 5-byte ciphering whose first byte was xored with the
    // block's first cipher byte (x = c xor p).
    Octets treize = clair;
    rc5.Crypt(treize.data(), 13, nullptr);
    Octets huit(clair.begin(), clair.begin() + 8);
    rc5.Crypt(huit.data(), 8, nullptr);
    EXPECT_TRUE(std::equal(huit.begin(), huit.end(), treize.begin()));
    Octets fin(clair.begin() + 8, clair.end());
    fin[0] ^= huit[0];
    rc5.Crypt(fin.data(), 5, nullptr);
    EXPECT_TRUE(std::equal(fin.begin(), fin.end(), treize.begin() + 8));
    // 0 bytes and a null buffer: untouched, no fault.
    uint8_t garde = 0x5A;
    rc5.Crypt(&garde, 0, nullptr);
    rc5.Uncrypt(&garde, 0, nullptr);
    rc5.Crypt(nullptr, 8, nullptr);
    rc5.Uncrypt(nullptr, -3, nullptr);
    EXPECT_EQ(garde, 0x5A);
}

TEST(CryptRC5, PasswordHashMatchesReference) {
    CCryptRC5 rc5(16);
    std::vector<Octets> entrees;
    for (int n : {0, 1, 55, 59, 60, 61, 63, 64, 119, 124, 200}) entrees.push_back(vOctetsAleatoires(size_t(n), uint32_t(n + 300)));
    std::string sEntree;
    for (const auto& e : entrees) sEntree += "h " + sMotRC5(e) + "\n";
    const auto mots = ReferenceRC5(sEntree);
    ASSERT_EQ(mots.size(), entrees.size()) << "python3 reference failed";
    for (size_t k = 0; k < entrees.size(); ++k) {
        uint8_t cle[16];
        rc5.BuildCryptKeyBinary(cle, entrees[k].empty() ? nullptr : entrees[k].data(), int(entrees[k].size()));
        EXPECT_EQ(sHexRC5(Octets(cle, cle + 16)), mots[k]) << "length " << entrees[k].size();
    }
    // A negative length is empty material.
    uint8_t vide[16], negatif[16];
    rc5.BuildCryptKeyBinary(vide, nullptr, 0);
    rc5.BuildCryptKeyBinary(negatif, "abc", -5);
    EXPECT_EQ(0, std::memcmp(vide, negatif, 16));

    // A 60-byte password: the length overwrites the 0x01 marker, so its
    // whole hash input is the password and the four length bytes in one
    // block; the 8-bit and the wide forms agree.
    const std::string s60(60, 'p');
    std::string sMessage = s60 + std::string("\x3c\0\0\0", 4);
    Octets message(sMessage.begin(), sMessage.end());
    uint8_t attendu[16];
    rc5.BuildCryptKeyBinary(attendu, s60.data(), 60);
    ASSERT_TRUE(rc5.bSetPasswordAnsi(s60.c_str()));
    EXPECT_EQ(0, std::memcmp(rc5.pbyGetKey(), attendu, 16));
    ASSERT_TRUE(rc5.bSetPassword(std::wstring(60, L'p').c_str()));
    EXPECT_EQ(0, std::memcmp(rc5.pbyGetKey(), attendu, 16));
    // The compression alone over those 64 bytes gives the same key.
    const auto motsBloc = ReferenceRC5("b " + sMotRC5(message) + "\n");
    ASSERT_EQ(motsBloc.size(), 1u);
    EXPECT_EQ(sHexRC5(Octets(attendu, attendu + 16)), motsBloc[0]);
}

TEST(CryptRC5, KeySettingAndTable) {
    CCryptRC5 rc5(8);
    EXPECT_EQ(rc5.pdwGetKeyTable(), nullptr);
    // Without a key nothing is ciphered.
    Octets b = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Octets copie = b;
    rc5.Crypt(b.data(), int(b.size()), nullptr);
    EXPECT_EQ(b, copie);

    // The same password twice builds the table once; another rebuilds it.
    // A mark left in the table shows whether it was built again (an
    // address comparison could not: a new table may reuse the old block).
    ASSERT_TRUE(rc5.bSetPassword(L"secret"));
    auto* pTable = const_cast<uint32_t*>(rc5.pdwGetKeyTable());
    ASSERT_NE(pTable, nullptr);
    const std::vector<uint32_t> tableSecret(pTable, pTable + 2 * 8 + 2);
    pTable[17] ^= 0x5A5A5A5Au;
    ASSERT_TRUE(rc5.bSetPassword(L"secret"));
    EXPECT_EQ(rc5.pdwGetKeyTable()[17], tableSecret[17] ^ 0x5A5A5A5Au);
    Octets cle(rc5.pbyGetKey(), rc5.pbyGetKey() + 16);
    ASSERT_TRUE(rc5.bSetCryptKey(cle.data()));
    EXPECT_EQ(rc5.pdwGetKeyTable()[17], tableSecret[17] ^ 0x5A5A5A5Au);
    // The raw-material form always expands.
    ASSERT_TRUE(rc5.bSetCryptKey(cle.data(), 16));
    EXPECT_EQ(std::vector<uint32_t>(rc5.pdwGetKeyTable(), rc5.pdwGetKeyTable() + 18), tableSecret);
    ASSERT_TRUE(rc5.bSetPasswordAnsi("autre"));
    EXPECT_NE(std::vector<uint32_t>(rc5.pdwGetKeyTable(), rc5.pdwGetKeyTable() + 18), tableSecret);

    // Raw material: 20 bytes keep their first 16, 5 bytes get 11 zeros, 0
    // bytes (or a null pointer) are 16 zeros; the table follows the key.
    struct {
        Octets materiau;
        int n;
        Octets cle;
    } cas[] = {
        {vOctetsAleatoires(20, 1), 20, {}},
        {vOctetsAleatoires(5, 2), 5, {}},
        {{}, 0, Octets(16, 0)},
    };
    cas[0].cle.assign(cas[0].materiau.begin(), cas[0].materiau.begin() + 16);
    cas[1].cle = cas[1].materiau;
    cas[1].cle.resize(16, 0);
    for (auto& c : cas) {
        ASSERT_TRUE(rc5.bSetCryptKey(c.materiau.empty() ? nullptr : c.materiau.data(), c.n));
        EXPECT_EQ(Octets(rc5.pbyGetKey(), rc5.pbyGetKey() + 16), c.cle);
        CCryptRC5 temoin(8);
        ASSERT_TRUE(temoin.bSetCryptKey(c.cle.data()));
        EXPECT_EQ(0, std::memcmp(temoin.pdwGetKeyTable(), rc5.pdwGetKeyTable(), 18 * 4)) << c.n;
    }
    EXPECT_EQ(rc5.nGetCodedSize(77), 77);
    EXPECT_EQ(rc5.nGetPlaintextSize(77), 77);
}

TEST(CryptRC5, RoundsOutsideOneTo255AreRefused) {
    for (int r : {0, -1, 256, 1 << 30, INT32_MIN, INT32_MAX}) {
        EXPECT_THROW(CCryptRC5 rc5(r), std::invalid_argument) << r;
        EXPECT_FALSE(CCryptRC5::bRoundsValid(r)) << r;
    }
    for (int r : {1, 255}) {
        CCryptRC5 rc5(r);
        EXPECT_EQ(rc5.nGetRounds(), r);
        ASSERT_TRUE(rc5.bSetPasswordAnsi("x"));
        EXPECT_NE(rc5.pdwGetKeyTable(), nullptr);
    }
}

TEST(CryptRC5, OperationsThroughTheirSlots) {
    auto* p = new CCryptRC5(16);
    CCrypt* c = p;
    p->AddRef();
    const Octets cle = vOctetsAleatoires(16, 77);
    const Octets clair = vOctetsAleatoires(21, 78);

    CCryptRC5 temoin(16);
    temoin.bSetCryptKey(cle.data());
    Octets attendu = clair;
    temoin.Crypt(attendu.data(), 21, nullptr);

    EXPECT_TRUE((AppelSlotRC5<bool, const void*, int>(c, CryptRC5Slot::bSetCryptKeyOctets, cle.data(), 16)));
    EXPECT_EQ(0, std::memcmp(p->pdwGetKeyTable(), temoin.pdwGetKeyTable(), 34 * 4));
    EXPECT_TRUE((AppelSlotRC5<bool, const uint8_t*>(c, CryptRC5Slot::bSetCryptKey16, cle.data())));
    Octets b = clair;
    AppelSlotRC5<void, void*, int, const uint8_t*>(c, CryptRC5Slot::Crypt, b.data(), 21, nullptr);
    EXPECT_EQ(b, attendu);
    AppelSlotRC5<void, void*, int, const uint8_t*>(c, CryptRC5Slot::Uncrypt, b.data(), 21, cle.data());
    EXPECT_EQ(b, clair);

    uint8_t k1[16], k2[16], k3[16];
    AppelSlotRC5<void, uint8_t*, const wchar_t*>(c, CryptRC5Slot::BuildCryptKey, k1, L"motdepasse");
    AppelSlotRC5<void, uint8_t*, const char*>(c, CryptRC5Slot::BuildCryptKeyAnsi, k2, "motdepasse");
    AppelSlotRC5<void, uint8_t*, const void*, int>(c, CryptRC5Slot::BuildCryptKeyBinary, k3, "motdepasse", 10);
    EXPECT_EQ(0, std::memcmp(k1, k3, 16));
    EXPECT_EQ(0, std::memcmp(k2, k3, 16));
    EXPECT_TRUE((AppelSlotRC5<bool, const wchar_t*>(c, CryptRC5Slot::bSetPassword, L"motdepasse")));
    EXPECT_EQ(0, std::memcmp(p->pbyGetKey(), k3, 16));
    EXPECT_TRUE((AppelSlotRC5<bool, const char*>(c, CryptRC5Slot::bSetPasswordAnsi, "autre")));
    EXPECT_NE(0, std::memcmp(p->pbyGetKey(), k3, 16));
    EXPECT_EQ((AppelSlotRC5<int, int>(c, CryptRC5Slot::nGetCodedSize, 33)), 33);
    EXPECT_EQ((AppelSlotRC5<int, int>(c, CryptRC5Slot::nGetPlaintextSize, 34)), 34);
    // The last reference given back through its slot deletes the object
    // (the sanitizer build reports a leak or a double free otherwise).
    EXPECT_EQ((AppelSlotRC5<uint32_t>(c, CryptRC5Slot::dwRelease)), 0u);
}
