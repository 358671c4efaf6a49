// End to end: the driver loads the test module as the virtual machine does,
// reads its descriptor and calls its language functions through their stubs.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/abi/IKLLibrary.h"
#include "host/driver/ModuleHost.h"

using namespace kvhost;

namespace {

// Reads little-endian fields at raw offsets, independently of the structs
// the modules compile against.
template <typename T>
T At(const void* base, size_t offset) {
    T v;
    std::memcpy(&v, static_cast<const unsigned char*>(base) + offset, sizeof v);
    return v;
}
const void* Ptr(const void* base, size_t offset) { return At<const void*>(base, offset); }

class ModuleHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        vivants_ = StrMemAlloc().nGetNbBufferVivant();
        std::string err;
        m_ = CModule::Charge(KV_TESTMOD_PATH, err);
        ASSERT_TRUE(m_) << err;
    }
    void TearDown() override {
        m_.reset();
        EXPECT_EQ(StrMemAlloc().nGetNbBufferVivant(), vivants_);
    }
    std::unique_ptr<CModule> m_;
    long vivants_ = 0;
};

TEST_F(ModuleHostTest, DescriptorReadByRawOffsets) {
    const void* d = reinterpret_cast<const void*>(m_->nInfo(33, 0));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(At<uint64_t>(d, 0), 200u);
    EXPECT_EQ(At<int32_t>(d, 120), 99);
    EXPECT_EQ(At<int32_t>(d, 124), 2);
    EXPECT_EQ(At<int32_t>(d, 136), 18);  // functions
    EXPECT_EQ(At<int32_t>(d, 140), 1);   // constants
    EXPECT_EQ(At<int32_t>(d, 144), 1);   // variables
    EXPECT_EQ(At<int32_t>(d, 176), 16);
    EXPECT_EQ(Ptr(d, 112) != nullptr, true);  // factory
    EXPECT_EQ(m_->nInfo(0, 0), 16);
    EXPECT_EQ(m_->nInfo(22, 0), 18);
    EXPECT_EQ(m_->nInfo(30, 0), 0);

    const void* fonctions = Ptr(d, 32);
    EXPECT_EQ(reinterpret_cast<int64_t>(fonctions), m_->nInfo(21, 0));
    // Addition: element 1, position 0, one syntax of two integer parameters.
    EXPECT_EQ(At<uint32_t>(fonctions, 0), 1u);
    EXPECT_EQ(At<uint16_t>(fonctions, 32), 0u);
    EXPECT_EQ(At<uint8_t>(fonctions, 34), 1u);
    EXPECT_EQ(At<uint8_t>(fonctions, 35), 1u);
    const void* syntaxe = Ptr(fonctions, 40);
    EXPECT_NE(Ptr(syntaxe, 0), nullptr);
    EXPECT_EQ(At<uint32_t>(syntaxe, 24), 2u);
    const void* sig = Ptr(syntaxe, 16);
    EXPECT_EQ(At<uint32_t>(sig, 0), 8u);
    EXPECT_EQ(At<uint32_t>(sig, 4), 8u);
    EXPECT_EQ(At<uint32_t>(sig, 8), 8u);
    // The array may end with an all-zero entry that the count leaves out.
    for (size_t k = 0; k < 32; k += 8) EXPECT_EQ(At<uint64_t>(syntaxe, 32 + k), 0u);
    // Rien (4th entry): no result, no parameter: syntax word 0, signature one zero.
    const void* rien = static_cast<const unsigned char*>(fonctions) + 3 * 48;
    EXPECT_EQ(At<uint16_t>(rien, 32), 3u);
    const void* srien = Ptr(rien, 40);
    EXPECT_EQ(At<uint32_t>(srien, 24), 0u);
    EXPECT_EQ(At<uint32_t>(Ptr(srien, 16), 0), 0u);

    const void* constante = Ptr(d, 40);
    EXPECT_EQ(At<uint32_t>(constante, 0), 5u);
    EXPECT_EQ(At<uint64_t>(constante, 32), 42u);
    EXPECT_EQ(At<uint32_t>(constante, 40), 0x0801u);
    const void* variable = Ptr(d, 48);
    EXPECT_EQ(At<uint32_t>(variable, 0), 6u);
    EXPECT_EQ(At<uint16_t>(variable, 32), 0u);
    EXPECT_EQ(At<uint8_t>(variable, 34), 1u);
    EXPECT_EQ(At<uint8_t>(variable, 35), 8u);

    std::vector<CElementInfo> noms = LitBlocNom(m_->Descripteur());
    ASSERT_EQ(noms.size(), 30u);
    EXPECT_EQ(noms[0].sNom, "Addition");
    EXPECT_EQ(noms[4].cGenre, 'C');
}

TEST_F(ModuleHostTest, CallsThroughTheStubs) {
    struct { const char* fn; std::vector<std::string> args; int code; int64_t n; } cases[] = {
        {"Addition", {"40", "2"}, 8, 42},
        {"Addition", {"2147483647", "1"}, 8, -2147483648LL},  // wraps like the language's integers
        {"EstPair", {"7"}, 1, 0},
        {"EstPair", {"-4"}, 1, 1},
        {"Rien", {}, 0, 0},
    };
    for (auto& c : cases) {
        CHostResultat r;
        std::string err;
        ASSERT_TRUE(m_->bAppelle(c.fn, c.args, r, err)) << c.fn << ": " << err;
        EXPECT_EQ(r.nCode, c.code) << c.fn;
        EXPECT_EQ(r.nEntier, c.n) << c.fn;
    }
    CHostResultat r;
    std::string err;
    ASSERT_TRUE(m_->bAppelle("Echo", {"Bonjour, \xC3\xA9\x63ole \xF0\x9F\x98\x80"}, r, err)) << err;
    EXPECT_EQ(r.sTexte, L"Bonjour, \u00E9cole \U0001F600");
    ASSERT_TRUE(m_->bAppelle("Echo", {""}, r, err)) << err;
    EXPECT_EQ(r.sTexte, L"");
    // The second syntax builds its result in the module with the host's allocator.
    ASSERT_TRUE(m_->bAppelle("Echo", {"\xC3\xA9t\xC3\xA9", "3"}, r, err)) << err;
    EXPECT_EQ(r.sTexte, L"\u00E9t\u00E9\u00E9t\u00E9\u00E9t\u00E9");
    ASSERT_TRUE(m_->bAppelle("Echo", {"abc", "0"}, r, err)) << err;
    EXPECT_EQ(r.sTexte, L"");
}

TEST_F(ModuleHostTest, RefusesBadCalls) {
    CHostResultat r;
    std::string err;
    EXPECT_FALSE(m_->bAppelle("Inconnue", {}, r, err));
    EXPECT_NE(err.find("no function"), std::string::npos);
    EXPECT_FALSE(m_->bAppelle("Addition", {"1"}, r, err));
    // Integers that do not fit the parameter's type, or are not numbers, are
    // refused before the module is called (its counter stays at 0).
    struct { std::vector<std::string> args; const char* message; } cases[] = {
        {{"4294967296", "1"}, "argument 1 is out of range for a signed 4-byte integer (-2147483648 to 2147483647)"},
        {{"1", "-2147483649"}, "argument 2 is out of range for a signed 4-byte integer"},
        {{"1", "deux"}, "argument 2 is not an integer: \"deux\""},
        {{"12abc", "1"}, "argument 1 is not an integer"},
        {{"1", "2 "}, "argument 2 is not an integer"},
    };
    for (auto& c : cases) {
        EXPECT_FALSE(m_->bAppelle("Addition", c.args, r, err)) << c.args[0] << " " << c.args[1];
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    STKLAppel appel{};  // the module's variable 0 counts the calls of Addition
    const void* pCompteur = m_->Objet()->pRecupereAdresseVariable(&appel);
    ASSERT_NE(pCompteur, nullptr);
    EXPECT_EQ(*static_cast<const int*>(pCompteur), 0) << "no call reached the module";
}

// Integer arguments against each integer type the driver passes: the bounds
// of the type, one past them, and text that is not a number.
TEST(LitEntier, BoundsOfEachTypeAndNonNumbers) {
    struct Cas {
        uint32_t type;
        const char* texte;
        bool ok;
        int64_t n;  // the value's bits, as the frame slot holds them
    } cases[] = {
        {0x02, "255", true, 255}, {0x02, "256", false, 0}, {0x02, "-1", false, 0}, {0x02, "-0", true, 0},
        {0x03, "65535", true, 65535}, {0x03, "65536", false, 0},
        {0x04, "4294967295", true, 4294967295LL}, {0x04, "4294967296", false, 0}, {0x04, "-1", false, 0},
        {0x05, "18446744073709551615", true, -1}, {0x05, "18446744073709551616", false, 0},
        {0x05, "0xFFFFFFFFFFFFFFFF", true, -1}, {0x05, "0x10000000000000000", false, 0},
        {0x06, "-128", true, -128}, {0x06, "127", true, 127}, {0x06, "-129", false, 0}, {0x06, "128", false, 0},
        {0x07, "-32768", true, -32768}, {0x07, "32768", false, 0},
        {0x08, "-2147483648", true, INT32_MIN}, {0x08, "2147483647", true, INT32_MAX},
        {0x08, "2147483648", false, 0}, {0x08, "-2147483649", false, 0}, {0x08, "0xFFFFFFFF", false, 0},
        {0x08, "-0x80000000", true, INT32_MIN}, {0x08, "+7", true, 7}, {0x08, "010", true, 10},
        {0x09, "-9223372036854775808", true, INT64_MIN}, {0x09, "9223372036854775807", true, INT64_MAX},
        {0x09, "9223372036854775808", false, 0}, {0x09, "-9223372036854775809", false, 0},
        {0x09, "99999999999999999999999999", false, 0},
        {0x0E, "18446744073709551615", true, -1}, {0x0E, "-1", false, 0},
        {0x1008, "-5", true, -5},  // flag bits leave the base type
        // Not numbers at all.
        {0x08, "", false, 0}, {0x08, "-", false, 0}, {0x08, "+", false, 0}, {0x08, "0x", false, 0},
        {0x08, " 5", false, 0}, {0x08, "5 ", false, 0}, {0x08, "5x", false, 0}, {0x08, "1e3", false, 0},
        {0x08, "--5", false, 0}, {0x08, "0x0x5", false, 0}, {0x08, "1.0", false, 0}, {0x08, "0xG", false, 0},
    };
    for (const Cas& c : cases) {
        int64_t n = 12345;
        std::string err;
        const bool ok = bLitEntier(c.texte, c.type, 3, n, err);
        EXPECT_EQ(ok, c.ok) << std::hex << c.type << " \"" << c.texte << "\": " << err;
        if (ok) {
            EXPECT_EQ(n, c.n) << std::hex << c.type << " " << c.texte;
        } else {
            EXPECT_EQ(err.rfind("argument 3 is ", 0), 0u) << err;
            EXPECT_NE(err.find(std::string("\"") + c.texte + "\""), std::string::npos) << err;
        }
    }
    int64_t n = 0;
    std::string err;
    EXPECT_FALSE(bLitEntier("1", 0x1F, 2, n, err)) << "a value of any type is no integer";
    EXPECT_EQ(err, "argument 2 has a type the driver cannot pass (0x1F)");
}

// Real arguments: decimal numbers only; the words strtod also takes ("inf",
// "nan", hexadecimal floats), blanks and values beyond a double are refused.
TEST(LitReel, DecimalNumbersOnly) {
    struct Cas {
        const char* texte;
        bool ok;
        double d;
    } cases[] = {
        {"2.5", true, 2.5}, {"-2.5", true, -2.5}, {"+2.5", true, 2.5}, {"7", true, 7}, {".5", true, 0.5},
        {"5.", true, 5}, {"-.5", true, -0.5}, {"1e3", true, 1000}, {"1.5E-2", true, 0.015}, {"-0", true, 0},
        {"1.7976931348623157e308", true, 1.7976931348623157e308},
        {"", false, 0}, {"-", false, 0}, {".", false, 0}, {"e5", false, 0}, {"1e", false, 0}, {"1e+", false, 0},
        {"inf", false, 0}, {"-inf", false, 0}, {"infinity", false, 0}, {"nan", false, 0}, {"NAN", false, 0},
        {"nan(1)", false, 0}, {"0x1p3", false, 0}, {" 1", false, 0}, {"1 ", false, 0}, {"\t1", false, 0},
        {"1,5", false, 0}, {"1.5x", false, 0}, {"--1", false, 0}, {"+-1", false, 0}, {"1e999", false, 0},
        {"-1e999", false, 0},
    };
    for (const Cas& c : cases) {
        double d = 12345;
        std::string err;
        const bool ok = bLitReel(c.texte, 2, d, err);
        EXPECT_EQ(ok, c.ok) << "\"" << c.texte << "\": " << err;
        if (ok) {
            EXPECT_EQ(d, c.d) << c.texte;
        } else {
            EXPECT_EQ(err.rfind("argument 2 is ", 0), 0u) << err;
            EXPECT_NE(err.find(std::string("\"") + c.texte + "\""), std::string::npos) << err;
        }
    }
}

// kvrun as a user runs it: the message on stderr, a non-zero exit, nothing printed.
TEST(Kvrun, RefusesIntegersOutsideTheParameterType) {
    struct { const char* args; int rc; const char* sortie; } cases[] = {
        {"Addition 40 2", 0, "42\n"},
        {"Addition 4294967296 1", 1, "argument 1 is out of range for a signed 4-byte integer"},
        {"Addition 1 7z", 1, "argument 2 is not an integer: \"7z\""},
    };
    for (auto& c : cases) {
        const std::string cmd = std::string(KV_KVRUN_PATH) + " " + KV_TESTMOD_PATH + " " + c.args + " 2>&1";
        FILE* f = popen(cmd.c_str(), "r");
        ASSERT_NE(f, nullptr);
        std::string out;
        char buf[256];
        while (size_t k = fread(buf, 1, sizeof buf, f)) out.append(buf, k);
        const int status = pclose(f);
        ASSERT_TRUE(WIFEXITED(status)) << c.args;
        EXPECT_EQ(WEXITSTATUS(status), c.rc) << c.args << ": " << out;
        if (c.rc == 0) EXPECT_EQ(out, c.sortie);
        else EXPECT_NE(out.find(c.sortie), std::string::npos) << out;
    }
}

TEST_F(ModuleHostTest, ModuleObjectsAndCountedLoading) {
    auto query = m_->Symbole<void* (*)(int)>("pQueryProxy");
    auto* a = static_cast<IKLLibrary*>(query(60));
    auto* b = static_cast<IKLLibrary*>(query(60));
    EXPECT_NE(a, b);
    EXPECT_EQ(a->nGetDllNum_OBSOLETE(), 99);
    a->Release();
    b->Release();
    EXPECT_EQ(query(61), nullptr);
    // Loading the module a second time shares the library and counts a second use.
    std::string err;
    auto second = CModule::Charge(KV_TESTMOD_PATH, err);
    ASSERT_TRUE(second) << err;
    EXPECT_EQ(second->hModule(), m_->hModule());
    second.reset();
    CHostResultat r;
    EXPECT_TRUE(m_->bAppelle("Addition", {"1", "2"}, r, err)) << err;
}

TEST_F(ModuleHostTest, ExportsOnlyTheComponentInterface) {
    const char* exported[] = {"CheckVersion", "bExternalInitLibrary", "ExternalTermLibrary", "InfoComposante",
                              "pQueryProxy", "DeclareProxy", "Execution", "bInitKLConvFromVM", "bInitKLCalcFromVM"};
    for (const char* name : exported) EXPECT_NE(dlsym(m_->hModule(), name), nullptr) << name;
    const char* hidden[] = {"KLL_nCheckVersion", "gpstListeComposante", "_ZN17CInformationModule16ms_piStrMemAllocE",
                            "KLL_Addition_0"};
    for (const char* name : hidden) EXPECT_EQ(dlsym(m_->hModule(), name), nullptr) << name;
    // The module's Execution is its own, not the virtual machine's.
    EXPECT_NE(dlsym(m_->hModule(), "Execution"), dlsym(hGetVM(), "Execution"));
    EXPECT_EQ(m_->Symbole<int (*)()>("CheckVersion")(), 25);
}

// The handle every module is given as its virtual machine is the library
// that holds the host itself, not the program that loaded it.
TEST(ModuleHostVM, HandleIsTheVirtualMachineLibrary) {
    void* h = hGetVM();
    ASSERT_NE(h, nullptr);
    void* p = dlsym(h, "_ZN6kvhost6hGetVMEv");
    ASSERT_NE(p, nullptr);
    Dl_info info{};
    ASSERT_NE(dladdr(p, &info), 0);
    ASSERT_NE(info.dli_fname, nullptr);
    EXPECT_TRUE(std::string(info.dli_fname).ends_with("/kv250vm64.so")) << info.dli_fname;
    void* hProgramme = dlopen(nullptr, RTLD_NOW);
    EXPECT_NE(h, hProgramme);
    dlclose(hProgramme);
}

}  // namespace

namespace {

TEST(HostComposantes, NamesComeFromTheNamesBlockOfLoadedModules) {
    std::string err;
    const void* entree = nullptr;
    {
        auto m = CModule::Charge(KV_TESTMOD_PATH, err);
        ASSERT_TRUE(m) << err;
        const STKLComposante* d = m->Descripteur();
        entree = &d->pstFonctions[2];
        IInformationComposante* info = InformationComposante();
        const wchar_t* nom = info->pszGetNomFonction(&d->pstFonctions[2], -1);
        ASSERT_NE(nom, nullptr);
        EXPECT_STREQ(nom, L"Echo");
        EXPECT_STREQ(info->pszGetNomConstante(&d->pstConstantes[0], -1), L"TST_REPONSE");
        // An address inside an entry, or one of another table, is not an entry.
        EXPECT_EQ(info->pszGetNomFonction(reinterpret_cast<const char*>(&d->pstFonctions[1]) + 4, -1), nullptr);
        EXPECT_EQ(info->pszGetNomFonction(&d->pstConstantes[0], -1), nullptr);
    }
    // Once the module is unloaded its tables are no longer known.
    EXPECT_EQ(InformationComposante()->pszGetNomFonction(entree, -1), nullptr);
}

}  // namespace

namespace {

TEST_F(ModuleHostTest, RaisedErrorsAreReadAfterTheCallInTheFrameworkLanguage) {
    CHostSettings& s = Settings();
    const int langue = s.nLangueVM;
    struct { int langue; const wchar_t* message; } cases[] = {
        {12, L"Division de 7 par z\u00E9ro."},
        {9, L"Division of 7 by zero."},
        {10, L"Divisi\u00F3n de 7 por cero."},
    };
    for (auto& c : cases) {
        s.nLangueVM = c.langue;
        CHostResultat r;
        std::string err;
        EXPECT_FALSE(m_->bAppelle("Divise", {"7", "0"}, r, err));
        EXPECT_EQ(r.nErreurCode, 99002u);
        EXPECT_EQ(r.nErreurNiveau, 3u);
        EXPECT_EQ(r.sErreurMessage, c.message);
        EXPECT_NE(err.find("error 99002"), std::string::npos) << err;
        // The host put the error object back: the next call succeeds.
        ASSERT_TRUE(m_->bAppelle("Divise", {"42", "6"}, r, err)) << err;
        EXPECT_EQ(r.nEntier, 7);
        EXPECT_EQ(r.nErreurNiveau, 1u);
    }
    s.nLangueVM = langue;
}

}  // namespace
