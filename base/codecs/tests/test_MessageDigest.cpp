// The digests through the interface's raw slots, against the published test
// vectors and against the machine's own digest programs (coreutils sha*sum,
// openssl, python3 hashlib).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/abi/IMessageDigest.h"
#include "base/codecs/SHA.h"
#include "base/codecs/SHA3.h"
#include "base/testing/PeerTool.h"

namespace {

// Calls the operation at slot nSlot of the object's table of virtual
// operations, as another module compiled against the slot order would.
template <typename R, typename... A>
R AppelSlotDigest(IMessageDigest* p, int nSlot, A... args) {
    // The table's address is read from the object's first word, so p must be the interface pointer
    // itself and the compiler must keep the table pointer at offset 0.
    void** pTable = *reinterpret_cast<void***>(p);
    // The object travels as an ordinary first argument, standing in for "this". Nothing checks R
    // and A against the slot's real signature, so a wrong type here misreads registers instead of
    // failing to compile.
    return reinterpret_cast<R (*)(IMessageDigest*, A...)>(pTable[nSlot])(p, args...);
}

// Spelling out the slot's parameter types makes the compiler convert the arguments to them.
// Deduced types would follow whatever the caller passed. The count is 32 bits wide, hence the
// casts at the callers.
void AjouteSlot(IMessageDigest* p, const void* pData, uint32_t n) {
    AppelSlotDigest<void, const void*, uint32_t>(p, MessageDigestSlot::AddData, pData, n);
}

// FinalDigest through its slot; the hex digest, or "failed".
std::string sFinalSlot(IMessageDigest* p) {
    // The object's own digest size sets the buffer, so it must be asked before FinalDigest writes.
    // An invalid object answers 0, and the string stays empty.
    const uint32_t n = AppelSlotDigest<uint32_t>(p, MessageDigestSlot::dwGetDigestSize);
    std::string s(n, '\0');
    if (!AppelSlotDigest<bool, uint8_t*>(p, MessageDigestSlot::FinalDigest, reinterpret_cast<uint8_t*>(s.data())))
        return "failed";
    return sHex(s);
}

// There is no Reset first: bytes added earlier and not yet finished become the start of the
// message. After a successful final the object takes a new message, which lets tests call this
// repeatedly on one object.
std::string sDigestSlot(IMessageDigest* p, const std::string& m) {
    AjouteSlot(p, m.data(), uint32_t(m.size()));
    return sFinalSlot(p);
}

// The digest objects by name; owned through one reference.
struct SDigestCas {
    const char* pszNom;   // python3 hashlib name
    // The file's path is appended after a space, and the first word printed must be the digest.
    // "-r" gives openssl that layout, like the sha*sum programs.
    const char* pszPeer;  // command of the machine computing it on a file
    // Makes a new object at each call, with a reference count of 0. The caller has to take the
    // first reference.
    std::function<IMessageDigest*()> creer;
    uint32_t nDigest;
    // For SHA-3 this is the rate in bytes, 200 minus twice the digest size: 200 - 2 * 28 = 144 for
    // 224 bits, 200 - 2 * 64 = 72 for 512 bits.
    uint32_t nBloc;
};

// The order is part of the contract: the published vectors refer to entries by index, and the
// hashlib comparison expects its word list in the same sequence. Insert or move an entry only
// together with both.
const std::vector<SDigestCas>& Cas() {
    static const std::vector<SDigestCas> v = {
        {"sha1", "sha1sum", [] { return new CSHA(eSHA_1); }, 20, 64},
        {"sha256", "sha256sum", [] { return new CSHA(eSHA_256); }, 32, 64},
        {"sha384", "sha384sum", [] { return new CSHA(eSHA_384); }, 48, 128},
        {"sha512", "sha512sum", [] { return new CSHA(eSHA_512); }, 64, 128},
        {"sha3_224", "openssl dgst -r -sha3-224", [] { return new CSHA3(224); }, 28, 144},
        {"sha3_256", "openssl dgst -r -sha3-256", [] { return new CSHA3(256); }, 32, 136},
        {"sha3_384", "openssl dgst -r -sha3-384", [] { return new CSHA3(384); }, 48, 104},
        {"sha3_512", "openssl dgst -r -sha3-512", [] { return new CSHA3(512); }, 64, 72},
    };
    return v;
}

// Gives back one reference through the slot instead of using delete, since the object deletes
// itself when its count reaches 0.
struct LibereDigest {
    void operator()(IMessageDigest* p) const { AppelSlotDigest<uint32_t>(p, MessageDigestSlot::Release); }
};
using PDigest = std::unique_ptr<IMessageDigest, LibereDigest>;

// Takes the reference that LibereDigest later releases. With a new object the count goes from 0 to
// 1, so the returned pointer is the sole owner.
PDigest Tient(IMessageDigest* p) {
    AppelSlotDigest<uint32_t>(p, MessageDigestSlot::AddRef);
    return PDigest(p);
}

// Keeps the low 8 bits of each draw. The same seed and length give the same bytes in every run, so
// a failing length can be reproduced.
std::string sOctets(size_t n, uint32_t nGraine) {
    std::mt19937 g(nGraine);
    std::string s(n, '\0');
    for (auto& c : s) c = char(g());
    return s;
}

// 56 bytes: with the 0x80 byte and the 8-byte length they need 65, one more than a 64-byte block,
// so padding spills into a second block.
const std::string kM448 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
// 112 bytes, the same case for 128-byte blocks: 112 + 1 + 16 = 129.
const std::string kM896 =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu";

TEST(MessageDigest, SlotsAnswerVersionSizesAndKeylessness) {
    for (const auto& c : Cas()) {
        SCOPED_TRACE(c.pszNom);
        // Held as a raw pointer because the test checks the count itself. The two AddRef calls
        // below must be matched by the two Release calls at the end.
        IMessageDigest* p = c.creer();
        EXPECT_EQ(AppelSlotDigest<uint32_t>(p, MessageDigestSlot::AddRef), 1u);
        EXPECT_EQ(AppelSlotDigest<uint32_t>(p, MessageDigestSlot::AddRef), 2u);
        // These slots answer 1 only while the installed module policy gives no number of its own.
        for (int nSlot : {MessageDigestSlot::nGetVersion, MessageDigestSlot::nGetCompatSince,
                          MessageDigestSlot::nGetDllNum_OBSOLETE})
            EXPECT_EQ(AppelSlotDigest<int>(p, nSlot), 1) << nSlot;
        EXPECT_EQ(AppelSlotDigest<void*>(p, MessageDigestSlot::pQueryProxy, 0), nullptr);
        EXPECT_EQ(AppelSlotDigest<uint32_t>(p, MessageDigestSlot::dwGetDigestSize), c.nDigest);
        EXPECT_EQ(AppelSlotDigest<uint32_t>(p, MessageDigestSlot::dwGetBlockSize), c.nBloc);
        EXPECT_FALSE(AppelSlotDigest<bool>(p, MessageDigestSlot::bHasKey));
        // A key changes nothing: the digest stays the plain one.
        const std::string sCle = "secret";
        AppelSlotDigest<void, const void*, uint32_t>(p, MessageDigestSlot::SetKey, sCle.data(), 6u);
        const std::string sAvecCle = sDigestSlot(p, "abc");
        AppelSlotDigest<void>(p, MessageDigestSlot::Reset);
        EXPECT_EQ(sAvecCle, sDigestSlot(p, "abc"));
        EXPECT_EQ(AppelSlotDigest<uint32_t>(p, MessageDigestSlot::Release), 1u);
        // The last release deletes the object (ASan reports a leak otherwise).
        EXPECT_EQ(AppelSlotDigest<uint32_t>(p, MessageDigestSlot::Release), 0u);
    }
}

TEST(MessageDigest, PublishedVectors) {
    struct Vecteur {
        int nCas;  // index in Cas()
        const std::string* pMessage;
        const char* pszHex;
    };
    // The table below stores the addresses of these strings, not copies, so they must outlive the
    // loop over it.
    static const std::string kVide, kAbc = "abc";
    const Vecteur vecteurs[] = {
        {0, &kVide, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {0, &kAbc, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {0, &kM448, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {1, &kVide, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {1, &kAbc, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {1, &kM448, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {2, &kVide, "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f14898b95b"},
        {2, &kAbc, "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
        {2, &kM896, "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c3e9fa91746039"},
        {3, &kVide, "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e"},
        {3, &kAbc, "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
        {3, &kM896, "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909"},
        {4, &kVide, "6b4e03423667dbb73b6e15454f0eb1abd4597f9a1b078e3f5b5a6bc7"},
        {4, &kAbc, "e642824c3f8cf24ad09234ee7d3c766fc9a3a5168d0c94ad73b46fdf"},
        {4, &kM448, "8a24108b154ada21c9fd5574494479ba5c7e7ab76ef264ead0fcce33"},
        {5, &kVide, "a7ffc6f8bf1ed76651c14756a061d662f580ff4de43b49fa82d80a4b80f8434a"},
        {5, &kAbc, "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532"},
        {5, &kM896, "916f6061fe879741ca6469b43971dfdb28b1a32dc36cb3254e812be27aad1d18"},
        {6, &kVide, "0c63a75b845e4f7d01107d852e4c2485c51a50aaaa94fc61995e71bbee983a2ac3713831264adb47fb6bd1e058d5f004"},
        {6, &kAbc, "ec01498288516fc926459f58e2c6ad8df9b473cb0fc08c2596da7cf0e49be4b298d88cea927ac7f539f1edf228376d25"},
        {7, &kVide, "a69f73cca23a9ac5c8b567dc185a756e97c982164fe25859e0d1dcc1475c80a615b2123af1f5f94c11e3e9402c3ac558f500199d95b6d3e301758586281dcd26"},
        {7, &kAbc, "b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e10e116e9192af3c91a7ec57647e3934057340b4cf408d5a56592f8274eec53f0"},
        {7, &kM896, "afebb2ef542e6579c50cad06d2e578f9f8dd6881d7dc824d26360feebf18a4fa73e3261122948efcfd492e74e82e2189ed0fb440d187f382270cb455f21dd185"},
    };
    for (const auto& v : vecteurs) {
        SCOPED_TRACE(std::string(Cas()[v.nCas].pszNom) + " of " + std::to_string(v.pMessage->size()) + " bytes");
        PDigest p = Tient(Cas()[v.nCas].creer());
        EXPECT_EQ(sDigestSlot(p.get(), *v.pMessage), v.pszHex);
    }
    // A million "a" crosses many blocks and the 32-bit count of a piece.
    PDigest p = Tient(new CSHA(eSHA_1));
    // 1000000 = 15625 * 64, so the message ends exactly on a block boundary and the padding fills
    // a block of its own.
    const std::string sA(1000000, 'a');
    EXPECT_EQ(sDigestSlot(p.get(), sA), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

// The second pass hashes the 32 raw bytes of the first digest, not its hex text. An object that
// dropped to a single pass after its first final would pass the "abc" check and fail the one for
// the empty message.
TEST(MessageDigest, DoubleSha256HashesTheFirstDigestAndStaysDouble) {
    PDigest p = Tient(new CSHA(eSHA_256_DOUBLE));
    EXPECT_EQ(AppelSlotDigest<uint32_t>(p.get(), MessageDigestSlot::dwGetDigestSize), 32u);
    EXPECT_EQ(AppelSlotDigest<uint32_t>(p.get(), MessageDigestSlot::dwGetBlockSize), 64u);
    EXPECT_EQ(sDigestSlot(p.get(), "abc"), "4f8b42c22dd3729b519ba6f68d2da7cc5b2d606d05daed5ad5128cc03e6c6358");
    // The object is still a double digest for the next message.
    EXPECT_EQ(sDigestSlot(p.get(), ""), "5df6e0e2761359d30a8275058e299fcc0381534545f55cf43e41983f5d4c9456");
}

// Every length up to three blocks of the largest rate (padding that spills
// into an extra block, the single SHA-3 padding byte 0x86 at rate - 1), fed
// whole, byte by byte and in pieces of 1, 63, 65, 127... against hashlib.
// Runs f with and without the processor's SHA instructions.
template <typename F>
void DeuxChemins(F f) {
    for (bool bInstructions : {true, false}) {
        SCOPED_TRACE(bInstructions ? "processor instructions when present" : "portable rounds");
        // The switch is static, shared by all CSHA objects, and returns its former value. That
        // value is put back below even when an ASSERT in f fails, since this only returns from f.
        const bool bAvant = CSHA::s_bUtiliseInstructions(bInstructions);
        f();
        CSHA::s_bUtiliseInstructions(bAvant);
    }
}

TEST(MessageDigest, EveryLengthAndEverySplitMatchesHashlib) {
    // 434 bytes, with 144 being the largest block size in Cas(). Lengths run from 0 to 434, so
    // each algorithm has 435 expected digests.
    const size_t kMax = 3 * 144 + 2;
    const std::string sData = sOctets(kMax, 7);
    // Prints one line per algorithm, in the order of Cas(), with the digest of each prefix of the
    // data from empty to complete.
    std::string sProgramme =
        "import hashlib, sys\n"
        "d = bytes.fromhex(sys.argv[1])\n"
        "for n in ('sha1','sha256','sha384','sha512','sha3_224','sha3_256','sha3_384','sha3_512'):\n"
        "    print(' '.join(hashlib.new(n, d[:i]).hexdigest() for i in range(len(d) + 1)))\n";
    std::vector<std::string> mots;
    ASSERT_TRUE(bPeerPythonMots(sProgramme, sHex(sData), mots));
    // The digests are later picked by computed index, so the count has to be exact: 8 * 435 = 3480
    // words.
    ASSERT_EQ(mots.size(), Cas().size() * (kMax + 1));
    // Most sizes sit one byte beside a block size: 63 and 65 around 64, 71 below 72, 127 and 129
    // around 128, 135 and 137 around 136. Block limits thus fall at shifting places inside the
    // pieces.
    const size_t kMorceaux[] = {1, 3, 63, 65, 71, 127, 129, 135, 137};
    DeuxChemins([&] {
        for (size_t c = 0; c < Cas().size(); ++c) {
            // One object serves all lengths and splits of an algorithm, so any state left over by
            // a final shows up as a wrong digest in the next message.
            PDigest p = Tient(Cas()[c].creer());
            for (size_t n = 0; n <= kMax; ++n) {
                // Words lie algorithm by algorithm: SHA-256 (c = 1) at length 3 is word 1 * 435 +
                // 3 = 438.
                const std::string& sAttendu = mots[c * (kMax + 1) + n];
                const std::string sMessage = sData.substr(0, n);
                ASSERT_EQ(sDigestSlot(p.get(), sMessage), sAttendu) << Cas()[c].pszNom << " whole, length " << n;
                for (size_t m : kMorceaux) {
                    // The last piece is cut to what remains: 130 bytes in pieces of 63 go in as
                    // 63, 63 and 4. At length 0 nothing is added, and the final alone must give
                    // the empty message's digest.
                    for (size_t i = 0; i < n; i += m) AjouteSlot(p.get(), sMessage.data() + i, uint32_t(std::min(m, n - i)));
                    ASSERT_EQ(sFinalSlot(p.get()), sAttendu) << Cas()[c].pszNom << " pieces of " << m << ", length " << n;
                }
            }
        }
    });
}

TEST(MessageDigest, SecondFinalGivesTheEmptyMessageAndResetDropsData) {
    for (const auto& c : Cas()) {
        SCOPED_TRACE(c.pszNom);
        PDigest p = Tient(c.creer());
        const std::string sVide = sDigestSlot(p.get(), "");
        const std::string sAbc = sDigestSlot(p.get(), "abc");
        AjouteSlot(p.get(), "abc", 3);
        EXPECT_EQ(sFinalSlot(p.get()), sAbc);
        EXPECT_EQ(sFinalSlot(p.get()), sVide);
        // Leaves unfinished data in the object. If Reset did not drop it, the next digest would be
        // that of "xyzabc".
        AjouteSlot(p.get(), "xyz", 3);
        AppelSlotDigest<void>(p.get(), MessageDigestSlot::Reset);
        EXPECT_EQ(sDigestSlot(p.get(), "abc"), sAbc);
    }
}

// An invalid method or length reports size 0 and failure, and writes nothing.
TEST(MessageDigest, InvalidMethodFailsWithSizeZeroAndWritesNothing) {
    std::vector<IMessageDigest*> inertes = {new CSHA(7), new CSHA(-1), new CSHA3(0), new CSHA3(800)};
    for (IMessageDigest* pBrut : inertes) {
        // The objects report no usable digest but are still counted, so they are held and released
        // like the valid ones.
        PDigest p = Tient(pBrut);
        EXPECT_EQ(AppelSlotDigest<uint32_t>(p.get(), MessageDigestSlot::dwGetDigestSize), 0u);
        AjouteSlot(p.get(), "abc", 3);
        // 64 bytes is the largest digest in Cas(). The buffer is filled with a known pattern so
        // that a single byte written by the failing call is noticed.
        uint8_t aby[64];
        std::memset(aby, 0xA5, sizeof(aby));
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's argument in two.
        EXPECT_FALSE((AppelSlotDigest<bool, uint8_t*>(p.get(), MessageDigestSlot::FinalDigest, aby)));
        for (uint8_t b : aby) ASSERT_EQ(b, 0xA5);
    }
}

// Large random inputs against coreutils and openssl on the same file.
TEST(MessageDigest, LargeRandomInputsMatchShaSumAndOpenssl) {
    // A writable array, because mkstemp replaces the X characters in place. The resulting name is
    // what the peer commands and the final unlink use.
    char szChemin[] = "/tmp/kv_digest_XXXXXX";
    const int fd = mkstemp(szChemin);
    ASSERT_GE(fd, 0);
    // 5242957 bytes. None of the block sizes in Cas() divides this, so the last block is partial
    // for every algorithm.
    const std::string sData = sOctets((5u << 20) + 77, 11);
    // A short write also stops the test here, as the peers would otherwise hash fewer bytes than
    // the objects do.
    ASSERT_EQ(write(fd, sData.data(), sData.size()), ssize_t(sData.size()));
    close(fd);
    // Declared outside the lambda, so the second run continues the sequence and cuts the data
    // differently from the first.
    std::mt19937 g(3);
    DeuxChemins([&] {
        for (const auto& c : Cas()) {
            SCOPED_TRACE(c.pszNom);
            std::string sSortie;
            ASSERT_TRUE(bPeerCommande(std::string(c.pszPeer) + " " + szChemin, sSortie));
            PDigest p = Tient(c.creer());
            // Uneven pieces up to 100 KiB.
            for (size_t i = 0; i < sData.size();) {
                // The + 1 keeps each piece at one byte or more, so the loop always advances. The
                // minimum stops the last piece at the end of the data.
                const size_t m = std::min<size_t>(g() % 100000 + 1, sData.size() - i);
                AjouteSlot(p.get(), sData.data() + i, uint32_t(m));
                i += m;
            }
            EXPECT_EQ(sFinalSlot(p.get()), Mots(sSortie).at(0));
        }
    });
    // The double digest: sha256sum of the binary SHA-256 digest.
    PDigest p = Tient(new CSHA(eSHA_256_DOUBLE));
    std::string sSortie;
    // Python turns the first program's hex text back into 32 raw bytes before the second sha256sum
    // reads them. Hashing the text itself would give another digest.
    ASSERT_TRUE(bPeerCommande(std::string("sha256sum ") + szChemin + " | /usr/bin/python3 -c \"import sys; sys.stdout.buffer.write(bytes.fromhex(sys.stdin.read().split()[0]))\" | sha256sum", sSortie));
    EXPECT_EQ(sDigestSlot(p.get(), sData), Mots(sSortie).at(0));
    unlink(szChemin);
}

}  // namespace

#include "base/platform/PolitiqueModule.h"

namespace {

// A digest reports the module it belongs to when the module's policy gives
// its number; 1 otherwise.
TEST(MessageDigest, ModuleNumberFromThePolicy) {
    // This object lives on the stack, so it is called directly and never through AddRef and
    // Release, whose last release would delete it.
    CSHA clSha(eSHA_256);
    IMessageDigest* pi = &clSha;
    EXPECT_EQ(pi->nGetDllNum_OBSOLETE(), 1);
    // The policy is shared by the whole process. It is saved here and reinstalled at the end,
    // because the slot test expects the number 1 and may run after this one.
    const STPolitiqueModule stAvant = KV_stGetPolitiqueModule();
    STPolitiqueModule st;
    st.nModule = 4;
    KV_InstallePolitiqueModule(st);
    EXPECT_EQ(pi->nGetDllNum_OBSOLETE(), 4);
    KV_InstallePolitiqueModule(stAvant);
}

}  // namespace
