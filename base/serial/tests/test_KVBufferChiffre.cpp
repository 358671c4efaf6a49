// The cipher stage of the serialisation buffer: pack then cipher, decipher
// then unpack, the keying rules, the Set/Change setters, and the module
// policy that switches the stage off.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/codecs/Crypt.h"
#include "base/platform/XMalloc.h"
#include "base/platform/PolitiqueModule.h"
#include "base/serial/KVBuffer.h"

namespace {

using OctetsC = std::vector<uint8_t>;
using BC = CKVBuffer;

OctetsC ContenuC(const CKVBuffer& b) { return OctetsC(b.pbyGetData(), b.pbyGetData() + b.nGetSize()); }

OctetsC TexteRepete(size_t n) {
    OctetsC v(n);
    for (size_t i = 0; i < n; ++i) v[i] = uint8_t("pack then cipher "[i % 17]);
    return v;
}

// The plain content of a buffer, read from its start.
OctetsC LitTout(CKVBuffer& b) {
    // Sizes count the plain content once decoded.
    EXPECT_TRUE(b.__UncodeBuffer());
    b.Seek(0, BC::eBUFFER_SEEK_DEBUT);
    OctetsC v(b.nGetSize());
    if (!v.empty()) EXPECT_TRUE(b.Get(v.data(), v.size()));
    return v;
}

// The coded image a buffer leaves after coding, taken as a reader of a file
// would get it.
OctetsC ImageCodee(CKVBuffer& b) {
    b.__CodeBuffer();
    return ContenuC(b);
}

void ChargeImage(CKVBuffer& b, const OctetsC& v) {
    b.SetCodedSize(v.size());
    if (!v.empty()) std::memcpy(b.pbyGetData(), v.data(), v.size());
    b.Seek(0, BC::eBUFFER_SEEK_DEBUT);
}

// Installs a policy for one test and puts the previous one back.
class CPolitiqueTemporaire {
public:
    explicit CPolitiqueTemporaire(const STPolitiqueModule& st) : m_stAvant(KV_stGetPolitiqueModule()) {
        KV_InstallePolitiqueModule(st);
    }
    ~CPolitiqueTemporaire() { KV_InstallePolitiqueModule(m_stAvant); }

private:
    STPolitiqueModule m_stAvant;
};

TEST(KVBufferChiffre, PackThenCipherRoundTrip) {
    const OctetsC v = TexteRepete(3000);
    for (auto ePack : {BC::eBUFFER_PACKMETHOD_AUCUNE, BC::eBUFFER_PACKMETHOD_ZLW}) {
        for (size_t nPremier : {size_t(0), size_t(16)}) {
            SCOPED_TRACE(testing::Message() << "pack " << ePack << " first " << nPremier);
            BC b(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, ePack, 0, 64, L"mot de passé");
            b.DefineFirstCodedByte(nPremier);
            b.Set(v.data(), v.size());
            const OctetsC image = ImageCodee(b);
            EXPECT_TRUE(b.bEstChiffre());
            // The header before the first coded byte stays plain.
            EXPECT_TRUE(std::equal(v.begin(), v.begin() + long(nPremier), image.begin()));

            // Order of the stages: the image is the pack-only image, ciphered.
            BC clPacke(ePack, 0, 64);
            clPacke.DefineFirstCodedByte(nPremier);
            clPacke.Set(v.data(), v.size());
            OctetsC attendu = ImageCodee(clPacke);
            CCryptHomeMade clCrypt;
            uint8_t abyCle[16];
            clCrypt.BuildCryptKey(abyCle, L"mot de passé");
            clCrypt.Crypt(attendu.data() + nPremier, int(attendu.size() - nPremier), abyCle);
            EXPECT_EQ(image, attendu);
            if (ePack != BC::eBUFFER_PACKMETHOD_AUCUNE) EXPECT_LT(image.size(), v.size());

            // Read back by another buffer with the same password.
            BC c(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, ePack, 0, 64, L"mot de passé");
            c.DefineFirstCodedByte(nPremier);
            ChargeImage(c, image);
            EXPECT_EQ(LitTout(c), v);
            EXPECT_FALSE(c.bEstCode());
            EXPECT_FALSE(c.bEstChiffre());
        }
    }
}

TEST(KVBufferChiffre, EmptyCodedPartIsMarkedCiphered) {
    BC b(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_AUCUNE, 0, 64, L"x");
    b.__CodeBuffer();
    EXPECT_TRUE(b.bEstChiffre());
    EXPECT_TRUE(b.bEstCode());
    EXPECT_EQ(b.nGetSize(), 0u);
    EXPECT_TRUE(b.__UncodeBuffer());
    EXPECT_FALSE(b.bEstChiffre());
}

TEST(KVBufferChiffre, DefaultPassPhrase) {
    EXPECT_EQ(std::wcslen(BC::s_pszGetPhraseDefaut()), 39u);
    const OctetsC v = TexteRepete(500);
    // Neither password nor key: keyed from the default phrase, for every
    // constructor form and for SetCryptMethod.
    BC a(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_ZLW, 0, 64, static_cast<const wchar_t*>(nullptr));
    BC b(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_ZLW, 0, 64, static_cast<const char*>(nullptr));
    BC c(BC::eBUFFER_PACKMETHOD_ZLW, 0, 64);
    c.SetCryptMethod(BC::eBUFFER_CRYPTMETHOD_HOMEMADE);
    CCryptHomeMade clCrypt;
    uint8_t abyCle[16];
    clCrypt.BuildCryptKey(abyCle, BC::s_pszGetPhraseDefaut());
    for (BC* p : {&a, &b, &c}) EXPECT_EQ(0, std::memcmp(p->pbyGetCryptKey(), abyCle, 16));

    a.Set(v.data(), v.size());
    const OctetsC image = ImageCodee(a);
    BC d(BC::eBUFFER_PACKMETHOD_ZLW, 0, 64);
    d.ChangeCryptMethod(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, false);
    ChargeImage(d, image);
    EXPECT_EQ(LitTout(d), v);
}

TEST(KVBufferChiffre, KeyingRules) {
    const uint8_t abyCle[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // An 8-bit password and a key: the key is used.
    BC a(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_AUCUNE, 0, 64, "secret", abyCle);
    EXPECT_EQ(0, std::memcmp(a.pbyGetCryptKey(), abyCle, 16));
    BC k(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_AUCUNE, 0, 64, abyCle);
    EXPECT_EQ(0, std::memcmp(k.pbyGetCryptKey(), abyCle, 16));
    // 8-bit and wide forms of the same ASCII password give the same key.
    BC w(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_AUCUNE, 0, 64, L"secret");
    BC n(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_AUCUNE, 0, 64, "secret");
    EXPECT_EQ(0, std::memcmp(w.pbyGetCryptKey(), n.pbyGetCryptKey(), 16));
    // Without a method the key setters do nothing.
    BC p(0);
    p.SetCryptKey(abyCle);
    p.SetPassword(L"x");
    EXPECT_EQ(p.eGetCryptMethod(), BC::eBUFFER_CRYPTMETHOD_AUCUNE);
    EXPECT_EQ(p.nGetCodedSizeFromUncodedSize(77), 77u);
}

TEST(KVBufferChiffre, WrongPasswordGivesOtherBytesWithoutError) {
    const OctetsC v = TexteRepete(200);
    BC a(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_AUCUNE, 0, 64, L"juste");
    a.Set(v.data(), v.size());
    const OctetsC image = ImageCodee(a);
    BC b(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_AUCUNE, 0, 64, L"faux");
    ChargeImage(b, image);
    EXPECT_TRUE(b.__UncodeBuffer());  // the cipher stage reports nothing
    const OctetsC lu = ContenuC(b);
    EXPECT_EQ(lu.size(), v.size());
    EXPECT_NE(lu, v);

    // Packed: the unpacker may refuse the garbage; never a crash, and a
    // refused buffer stays coded.
    BC c(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_ZLW, 0, 64, L"juste");
    c.Set(v.data(), v.size());
    const OctetsC imageP = ImageCodee(c);
    BC d(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_ZLW, 0, 64, L"faux");
    ChargeImage(d, imageP);
    if (d.__UncodeBuffer()) {
        EXPECT_NE(ContenuC(d), v);
    } else {
        EXPECT_TRUE(d.bEstCode());
        EXPECT_FALSE(d.bEstChiffre());  // a second attempt does not decipher again
    }
}

TEST(KVBufferChiffre, SetAndChangeSetters) {
    const OctetsC v = TexteRepete(100);
    const uint8_t abyCle[16] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    const uint8_t abyAutre[16] = {7};

    // SetCryptKey with the current key: nothing decoded.
    BC a(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_AUCUNE, 0, 64, abyCle);
    a.Set(v.data(), v.size());
    a.__CodeBuffer();
    a.SetCryptKey(abyCle);
    EXPECT_TRUE(a.bEstCode());
    // Another key: decoded, then coded again with the new key.
    a.SetCryptKey(abyAutre);
    EXPECT_FALSE(a.bEstCode());
    EXPECT_EQ(ContenuC(a), v);
    const OctetsC imageAutre = ImageCodee(a);
    BC b(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_AUCUNE, 0, 64, abyAutre);
    ChargeImage(b, imageAutre);
    EXPECT_EQ(LitTout(b), v);

    // ChangeCryptMethod(1, true) on bytes that are already ciphered: the
    // next read deciphers them.
    BC c(0);
    c.Set(imageAutre.data(), imageAutre.size());
    c.ChangeCryptMethod(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, true);
    EXPECT_TRUE(c.bEstCode());
    c.ChangeCryptKey(abyAutre);
    EXPECT_EQ(LitTout(c), v);

    // ChangePassword leaves the data; SetPassword decodes first.
    BC d(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_AUCUNE, 0, 64, L"un");
    d.Set(v.data(), v.size());
    const OctetsC imageUn = ImageCodee(d);
    d.ChangePassword(L"deux");
    EXPECT_TRUE(d.bEstCode());
    EXPECT_EQ(ContenuC(d), imageUn);
    d.SetPassword(L"un");  // decoded with "un"... the key in force: "un" again
    BC e(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_AUCUNE, 0, 64, L"un");
    ChargeImage(e, imageUn);
    d.SetPassword(L"deux");
    EXPECT_EQ(LitTout(e), v);

    // SetCryptMethodAndKey from no method.
    BC f(0);
    f.SetCryptMethodAndKey(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, abyCle);
    EXPECT_EQ(0, std::memcmp(f.pbyGetCryptKey(), abyCle, 16));
}

TEST(KVBufferChiffre, ForceCodeKeepsCipheredBytesAsPlainData) {
    const OctetsC v = TexteRepete(300);
    BC a(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_ZLW, 0, 64, L"p");
    a.Set(v.data(), v.size());
    BC t(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_ZLW, 0, 64, L"p");
    t.Set(v.data(), v.size());
    const OctetsC image = ImageCodee(t);
    a.ForceCode();
    EXPECT_EQ(a.eGetCryptMethod(), BC::eBUFFER_CRYPTMETHOD_AUCUNE);
    EXPECT_EQ(a.eGetPackMethod(), BC::eBUFFER_PACKMETHOD_AUCUNE);
    EXPECT_FALSE(a.bEstCode());
    EXPECT_FALSE(a.bEstChiffre());
    EXPECT_EQ(LitTout(a), image);
}

TEST(KVBufferChiffre, CopyTransfertClearAll) {
    const OctetsC v = TexteRepete(400);
    BC a(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_ZLW, 0, 64, L"copie");
    a.Set(v.data(), v.size());
    a.__CodeBuffer();
    BC b(a);  // decodes the source, copies methods and key
    EXPECT_EQ(b.eGetCryptMethod(), BC::eBUFFER_CRYPTMETHOD_HOMEMADE);
    EXPECT_EQ(0, std::memcmp(a.pbyGetCryptKey(), b.pbyGetCryptKey(), 16));
    EXPECT_EQ(LitTout(b), v);
    BC c(0);
    c = b;
    EXPECT_EQ(ImageCodee(c), ImageCodee(b));

    BC d(0);
    d.Transfert(&c);
    EXPECT_EQ(c.eGetCryptMethod(), BC::eBUFFER_CRYPTMETHOD_AUCUNE);
    EXPECT_EQ(d.eGetCryptMethod(), BC::eBUFFER_CRYPTMETHOD_HOMEMADE);
    EXPECT_TRUE(d.bEstChiffre());
    EXPECT_EQ(LitTout(d), v);

    d.ClearAll();
    EXPECT_EQ(d.eGetCryptMethod(), BC::eBUFFER_CRYPTMETHOD_AUCUNE);
    d.Set(v.data(), v.size());
    EXPECT_EQ(ImageCodee(d), v);
}

TEST(KVBufferChiffre, UncryptBufferOfAnOutsideBlock) {
    const OctetsC v = TexteRepete(50);
    BC a(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_AUCUNE, 0, 64, L"bloc");
    a.DefineFirstCodedByte(4);
    a.Set(v.data(), v.size());
    OctetsC image = ImageCodee(a);
    BC b(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_AUCUNE, 0, 64, L"bloc");
    b.DefineFirstCodedByte(4);
    EXPECT_TRUE(b.UncryptBuffer(image.data(), image.size()));
    EXPECT_EQ(image, v);
    EXPECT_FALSE(b.UncryptBuffer(image.data(), 4));  // nothing after the first coded byte
}

TEST(KVBufferChiffre, ModuleWithoutCipherStage) {
    STPolitiqueModule st;
    st.bChiffrementBuffer = false;
    CPolitiqueTemporaire clPolitique(st);
    const OctetsC v = TexteRepete(100);
    BC a(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_AUCUNE, 0, 64, L"ignoré");
    EXPECT_EQ(a.eGetCryptMethod(), BC::eBUFFER_CRYPTMETHOD_AUCUNE);
    a.SetCryptMethod(BC::eBUFFER_CRYPTMETHOD_HOMEMADE);
    EXPECT_EQ(a.eGetCryptMethod(), BC::eBUFFER_CRYPTMETHOD_AUCUNE);
    a.Set(v.data(), v.size());
    EXPECT_EQ(ImageCodee(a), v);
}

}  // namespace

#include "base/testing/PeerTool.h"
#include "base/testing/TamponChiffreDefaut.h"
#include "base/testing/TestSupport.h"

namespace {

class CFixtureChiffreDefaut : public CFixtureServices {};

// The stored image written with the default phrase is the one every module
// reads back (the XML module's build reads the same image).
TEST_F(CFixtureChiffreDefaut, DefaultPhraseImageIsStable) {
    BC a(BC::eBUFFER_CRYPTMETHOD_HOMEMADE, BC::eBUFFER_PACKMETHOD_ZLW, 0, 64, static_cast<const wchar_t*>(nullptr));
    a.SetString(kszTamponChiffreTexte);
    a << knTamponChiffreNombre;
    const OctetsC image = ImageCodee(a);
    EXPECT_EQ(sHex(std::string(image.begin(), image.end())), kszTamponChiffreImageHex);
}

// A buffer whose storage cannot grow keeps its data: the write fails as a
// whole and what was there stays.
TEST_F(CFixtureChiffreDefaut, StorageThatCannotGrowKeepsTheData) {
    const OctetsC v = TexteRepete(100);
    BC b(size_t(0), 16);
    b.Set(v.data(), v.size());
    const size_t nCapacite = b.nGetCapacity();
    const OctetsC w = TexteRepete(5000);
    XMALLOC_EchoueProchains(1);
    EXPECT_THROW(b.Set(w.data(), w.size()), std::bad_alloc);
    XMALLOC_EchoueProchains(0);
    EXPECT_EQ(b.nGetCapacity(), nCapacite);
    EXPECT_EQ(b.nGetSize(), v.size());
    EXPECT_EQ(ContenuC(b), v);
    b.Set(w.data(), w.size());  // and grows once memory is there
    EXPECT_EQ(b.nGetSize(), v.size() + w.size());
}

}  // namespace
