#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/system/MessageBox.h"
#include "base/system/tests/SystemeTestOutils.h"

namespace {

const char kINVITE_OKCANCEL[] = "Entrez votre choix (o = OK, c = CANCEL) pour continuer (exemple : o + ENTREE) : \n";
const char kANJUTA[] =
    "Dans Anjuta, utiliser la Stack Trace pour voir la fonction en cours et F7 pour reprendre l'execution\n";

// The standard input and error streams replaced by pipes for one test: the
// answers are written before the call, what the dialogue wrote is read after.
class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fflush(stderr);
        ASSERT_EQ(pipe(m_anEntree), 0);
        ASSERT_EQ(pipe(m_anSortie), 0);
        m_nStdin = dup(STDIN_FILENO);
        m_nStderr = dup(STDERR_FILENO);
        dup2(m_anEntree[0], STDIN_FILENO);
        dup2(m_anSortie[1], STDERR_FILENO);
        close(m_anEntree[0]);
        close(m_anSortie[1]);
        fcntl(m_anSortie[0], F_SETFL, O_NONBLOCK);
    }
    void TearDown() override {
        dup2(m_nStdin, STDIN_FILENO);
        dup2(m_nStderr, STDERR_FILENO);
        close(m_nStdin);
        close(m_nStderr);
        if (m_anEntree[1] >= 0) close(m_anEntree[1]);
        close(m_anSortie[0]);
    }
    void Repond(const std::string& s) { ASSERT_EQ(write(m_anEntree[1], s.data(), s.size()), ssize_t(s.size())); }
    void FermeEntree() {
        close(m_anEntree[1]);
        m_anEntree[1] = -1;
    }
    // What was written to the standard error stream since the last call.
    std::string sEcrit() {
        std::string s;
        char aby[4096];
        ssize_t n;
        while ((n = read(m_anSortie[0], aby, sizeof aby)) > 0) s.append(aby, static_cast<size_t>(n));
        return s;
    }

private:
    int m_anEntree[2] = {-1, -1};
    int m_anSortie[2] = {-1, -1};
    int m_nStdin = -1;
    int m_nStderr = -1;
};

std::string sDossierExe() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

}  // namespace

TEST_F(ConsoleFixture, ReponsesLues) {
    struct {
        unsigned int nFlags;
        const char* pszReponse;
        int nAttendu;
    } const aCas[] = {
        {0x31, "o\n", IDOK},       {0x31, "c\n", IDCANCEL},  {0x04, "y\n", IDYES},   {0x04, "Y\n", IDOK},
        {0x04, "n\n", IDNO},       {0x03, "cancel\n", IDCANCEL}, {0x02, "a\n", IDABORT}, {0x02, "i\n", IDIGNORE},
        {0x05, " \t\n\n  r\n", IDRETRY}, {0x00, "\n", IDOK}, {0x04, "zzz\n", IDOK},
    };
    for (const auto& c : aCas) {
        Repond(c.pszReponse);
        EXPECT_EQ(MessageBox(nullptr, L"Texte", L"Titre", c.nFlags), c.nAttendu) << c.pszReponse;
        sEcrit();
    }
}

TEST_F(ConsoleFixture, QuestionEcriteSurLaSortieDErreur) {
    Repond("r\n");
    EXPECT_EQ(MessageBoxW(nullptr, L"Fichier \u00e9crit ?", L"Caract\u00e8res", MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(sEcrit(), std::string("Caract\xC3\xA8res\nFichier \xC3\xA9" "crit ?\n") +
                            "Entrez votre choix (r = RETRY, c = CANCEL) pour continuer (exemple : r + ENTREE) : \n" +
                            kANJUTA);
    Repond("o\n");
    EXPECT_EQ(MessageBox(nullptr, L"T", L"C", 0x31), IDOK);
    EXPECT_EQ(sEcrit(), std::string("C\nT\n") + kINVITE_OKCANCEL);
    // An 8-bit text is written unchanged.
    Repond("\n");
    EXPECT_EQ(_MessageBox_NO_GUI("\xE9t\xE9", L"C", MB_OK, 0), IDOK);
    EXPECT_EQ(sEcrit(), "C\n\xE9t\xE9\nAppuyez sur ENTREE pour continuer : \n");
    OutputDebugString(L"trace \u00e9");
    EXPECT_EQ(sEcrit(), "trace \xC3\xA9");
}

TEST_F(ConsoleFixture, RienNAttendOuFinDeFichier) {
    // Nothing waiting on a pipe still open: the default answer at once.
    EXPECT_EQ(MessageBox(nullptr, L"T", L"C", MB_YESNO), IDOK);
    // A word cut by what is waiting counts as it stands.
    Repond("n");
    EXPECT_EQ(MessageBox(nullptr, L"T", L"C", MB_YESNO), IDNO);
    // A long answer is read whole but only its start is kept; the next
    // answer is read from the next word.
    Repond(std::string(5000, 'y') + "x\nc\n");
    EXPECT_EQ(MessageBox(nullptr, L"T", L"C", MB_YESNOCANCEL), IDYES);
    EXPECT_EQ(MessageBox(nullptr, L"T", L"C", MB_YESNOCANCEL), IDCANCEL);
    FermeEntree();
    EXPECT_EQ(MessageBox(nullptr, L"T", L"C", MB_YESNOCANCEL), IDOK);
}

// The GUI module stand-in is copied into a temporary current directory and
// loaded by the test; the message box finds it there without loading it.
class GuiFixture : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        m_sAvant = std::filesystem::current_path().string();
        std::filesystem::current_path(m_clDossier.sChemin());
    }
    void TearDown() override {
        if (m_hModule) dlclose(m_hModule);
        std::filesystem::current_path(m_sAvant);
        ConsoleFixture::TearDown();
    }
    std::string sPlace(const char* pszVariante) {
        const std::string sCible = m_clDossier.sFichier("kv250obj64.so");
        std::filesystem::copy_file(sDossierExe() + "/fakeobj_" + pszVariante + "/kv250obj64.so", sCible);
        return sCible;
    }
    void Charge(const std::string& sChemin) {
        m_hModule = dlopen(sChemin.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_hModule, nullptr) << dlerror();
    }
    template <typename F>
    F pfn(const char* pszNom) {
        return reinterpret_cast<F>(dlsym(m_hModule, pszNom));
    }
    bool bToujoursCharge(const std::string& sChemin) {
        void* h = dlopen(sChemin.c_str(), RTLD_NOLOAD | RTLD_NOW);
        if (h) dlclose(h);
        return h != nullptr;
    }
    CDossierTemporaire m_clDossier;
    std::string m_sAvant;
    void* m_hModule = nullptr;
};

TEST_F(GuiFixture, LeModuleGUIAffiche) {
    const std::string sModule = sPlace("avec");
    Charge(sModule);
    pfn<void (*)(int)>("FakeObj_Programme")(IDYES);
    EXPECT_EQ(MessageBox(nullptr, L"Texte", L"Titre", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(pfn<int (*)()>("FakeObj_nAppels")(), 1);
    EXPECT_EQ(pfn<unsigned (*)()>("FakeObj_nFlags")(), 0x24u);
    EXPECT_STREQ(pfn<const wchar_t* (*)()>("FakeObj_pszTexte")(), L"Texte");
    EXPECT_STREQ(pfn<const wchar_t* (*)()>("FakeObj_pszTitre")(), L"Titre");
    EXPECT_EQ(sEcrit(), "");
    // Without a graphical application it answers -1: asked on the console.
    pfn<void (*)(int)>("FakeObj_Programme")(-1);
    Repond("c\n");
    EXPECT_EQ(MessageBox(nullptr, L"T", L"C", 0x31), IDCANCEL);
    EXPECT_EQ(pfn<int (*)()>("FakeObj_nAppels")(), 1);
    EXPECT_EQ(sEcrit(), std::string("C\nT\n") + kINVITE_OKCANCEL);
    // MessageBoxW never goes through the module.
    pfn<void (*)(int)>("FakeObj_Programme")(IDYES);
    Repond("n\n");
    EXPECT_EQ(MessageBoxW(nullptr, L"T", L"C", MB_YESNO), IDNO);
    EXPECT_EQ(pfn<int (*)()>("FakeObj_nAppels")(), 0);
    // The lookups gave back every reference they took.
    dlclose(m_hModule);
    m_hModule = nullptr;
    EXPECT_FALSE(bToujoursCharge(sModule));
}

TEST_F(GuiFixture, PasChargeOuSansExport) {
    // On disk but not loaded: never loaded by the call.
    const std::string sModule = sPlace("sans");
    Repond("y\n");
    EXPECT_EQ(MessageBox(nullptr, L"T", L"C", MB_YESNO), IDYES);
    EXPECT_FALSE(bToujoursCharge(sModule));
    // Loaded without the export: the console.
    Charge(sModule);
    sEcrit();
    Repond("n\n");
    EXPECT_EQ(MessageBox(nullptr, L"T", L"C", MB_YESNO), IDNO);
    EXPECT_NE(sEcrit().find("y = YES, n = NO"), std::string::npos);
}
