// The base library under the XML module's policy: exhausted memory reported
// with the module's message 25193 and ENOMEM, no embedded resources offered,
// colour shades on stored values, binary XML dates, and a buffer ciphered
// with the default phrase by another build read back here.
#include <gtest/gtest.h>

#include <cerrno>
#include <concepts>
#include <cstring>
#include <string>
#include <vector>

#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/gdi/Couleur.h"
#include "base/platform/PolitiqueModule.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/testing/TamponChiffreDefaut.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/services/HostStrMemAlloc.h"
#include "xml/composante/PolitiqueXML.h"

namespace {

// Runs each test with the XML policy installed and the host's string allocator and locale in
// place. These are process-wide settings, so the previous ones are kept and put back for the tests
// that follow.
class PolitiqueXML : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved by value before the installation below, so the member still holds the old policy
        // once the new one is active.
        m_stAvant = KV_stGetPolitiqueModule();
        m_piAlloc = CInformationModule::ms_piStrMemAlloc;
        m_piLocale = CInformationDLL::ms_piInfoLocale;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CInformationDLL::ms_piInfoLocale = &m_locale;
        KV_InstallePolitiqueModule(KVXML_stGetPolitique());
    }
    void TearDown() override {
        KV_InstallePolitiqueModule(m_stAvant);
        CInformationModule::ms_piStrMemAlloc = m_piAlloc;
        CInformationDLL::ms_piInfoLocale = m_piLocale;
    }

private:
    STPolitiqueModule m_stAvant;
    IStrMemAlloc* m_piAlloc = nullptr;
    IInfoLocale* m_piLocale = nullptr;
    CHostInfoLocale m_locale;
};

TEST_F(PolitiqueXML, NoMemoryWithTheModulesMessage) {
    CXErrorModule e;
    e.SetErrorNoMemory();
    EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_FATALE);
    EXPECT_EQ(e.dwGetSystemErrorCode(), ENOMEM);
    ASSERT_GE(e.nNumErrorId(), 1);
    EXPECT_EQ(e.nGetErrorId(0), kXML_MSG_MEMOIRE);
    EXPECT_EQ(e.nGetOwnerModule(), 4u);
    EXPECT_EQ(std::wstring(e.pszGetUserMessage()), L"Mémoire insuffisante.");
}

TEST_F(PolitiqueXML, StringsDoNotThrowOnExhaustedMemory) {
    CXYString<wchar_t> s(L"garde");
    // Armed after the string is built, so the failure falls on the concatenation: it returns 100
    // and the text stays as it was.
    kvhost::StrMemAlloc().EchoueProchains(1);
    EXPECT_EQ(s.nConcat(L" plus", -1), 100);
    EXPECT_EQ(std::wstring(s.pszGet()), L"garde");
}

TEST_F(PolitiqueXML, NoEmbeddedResourcesOffered) {
    // A marker value: still -7 after the nine calls, it shows that a refused resource leaves the
    // caller's size untouched.
    int nTaille = -7;
    for (int nType : {0, 7, 10})
        for (const wchar_t* psz : {L"TEST", L"", L"X"})
            EXPECT_EQ(KLL_pLoadResourceModule(nullptr, nType, psz, &nTaille), nullptr);
    EXPECT_EQ(nTaille, -7);
}

TEST_F(PolitiqueXML, ShadesOnStoredValues) {
    // Darker takes 0x40 from each colour byte and stops at 0: 30, 40, 50 become 00, 00, 10.
    // Lighter adds 0x40 and stops at FF: C0, 40, 50 become FF, 80, 90.
    EXPECT_EQ(CCouleur(0x00304050).clPlusFonce().nGetValeur(), 0x00000010u);
    EXPECT_EQ(CCouleur(0x00C04050).clPlusClair().nGetValeur(), 0x00FF8090u);
    EXPECT_EQ(CCouleur(0xF4800000).clPlusFonce().nGetValeur(), 0x00400000u);  // the tag's own bytes
}

TEST_F(PolitiqueXML, DefaultPhraseBufferFromAnotherBuild) {
    std::vector<uint8_t> image;
    const std::string sHexa = kszTamponChiffreImageHex;
    // Two hexadecimal digits make one byte; the i + 1 bound keeps a lone last digit from being
    // read as a pair.
    for (size_t i = 0; i + 1 < sHexa.size(); i += 2) image.push_back(uint8_t(std::stoul(sHexa.substr(i, 2), nullptr, 16)));
    // The null phrase selects the default one. Method and packing must match those the image was
    // written with, or the reads below fail.
    CKVBuffer b(CKVBuffer::eBUFFER_CRYPTMETHOD_HOMEMADE, CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 64,
                static_cast<const wchar_t*>(nullptr));
    // The size is set before the copy, so that the buffer has room for the whole image.
    b.SetCodedSize(image.size());
    std::memcpy(b.pbyGetData(), image.data(), image.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CXYString<wchar_t> s;
    ASSERT_TRUE(b.bReadString(s, CKVBuffer::EMTS_UTF8_MARQUE, 65001));
    EXPECT_EQ(std::wstring(s.pszGet(), size_t(s.nGetLength())), kszTamponChiffreTexte);
    uint32_t n = 0;
    // Read after the string, in the order of the image; a right number also shows that the
    // string's read stopped at the proper place.
    b >> n;
    EXPECT_EQ(n, knTamponChiffreNombre);
}

template <typename D>
concept CAvecLecteurXML = requires(D& d, const char* psz) { d.nFromStringXMLValide(psz); };

// Covers both builds: without the reader the policy must hold null, and the test is then skipped
// instead of failing.
TEST_F(PolitiqueXML, BinaryDatesInXmlForm) {
    if constexpr (!CAvecLecteurXML<CDateTimeBase>) {
        EXPECT_EQ(KVXML_stGetPolitique().pfnDateBinaireXML, nullptr);
        GTEST_SKIP() << "this build has no reader of XML dates";
    } else {
        ASSERT_NE(KVXML_stGetPolitique().pfnDateBinaireXML, nullptr);
        struct Cas {
            const char* psz;
            int nResultat;
        };
        // An XML date-time gives 110: only its first 17 characters are read.
        const Cas acas[] = {{"2024-03-01", 0}, {"20240301", 0}, {"2024-03-01T12:30:45Z", 110}, {"2024-02-30", 110}};
        // The third case is cut to "2024-03-01T12:30:", which is no complete date-time; the fourth
        // has the right form but names a day that does not exist.
        for (const Cas& c : acas) {
            SCOPED_TRACE(c.psz);
            CKLBIN b(reinterpret_cast<const unsigned char*>(c.psz), int(std::strlen(c.psz)));
            CDateTimeBase d;
            EXPECT_EQ(d.nDepuisBinaireValide(&b, 0), c.nResultat);
            if (c.nResultat == 0) {
                // Both accepted forms must give the same day at midnight; refused ones are judged
                // by their code alone.
                CDateTimeBase attendu;
                attendu.Set(2024, 3, 1, 0, 0, 0, 0);
                EXPECT_EQ(CDateTimeBase::nCompare(d, attendu), 0);
            }
        }
    }
}

}  // namespace
