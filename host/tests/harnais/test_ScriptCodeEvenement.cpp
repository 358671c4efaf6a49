// kvrun's script mode serving compiled elements and giving event code as
// script lines: the lines run when the virtual machine runs the event's
// code (slot 339, called here as a module calls it), against the test module.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/driver/Script.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"

using namespace kvhost;

namespace {

constexpr uint64_t kBTN_SCRIPT = 0x4B56000000000102;   // FEN_Saisie.BTN_OK
constexpr uint64_t kFEN_CODE_SCRIPT = 0x4B56000000000300;  // FEN_Code, whose event 34 the side table gives

int nExecuteCodeScript(uint64_t nIdentite, int nEvenement) {
    IVM* pi = &VM();
    void** vt = *reinterpret_cast<void***>(pi);
    CXErrorModule clErreur;
    return reinterpret_cast<int (*)(IVM*, uint64_t, int, void*, CXError*, int, int)>(vt[339])(
        pi, nIdentite, nEvenement, nullptr, &clErreur, 0, 0);
}

class ScriptCode : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        m_pModule = CModule::Charge(KV_TESTMOD_PATH, err);
        ASSERT_TRUE(m_pModule) << err;
        m_pPilote = std::make_unique<CPilote>(*m_pModule);
    }
    void TearDown() override {
        m_pPilote.reset();
        EffaceElementsCompiles();
    }
    std::unique_ptr<CModule> m_pModule;
    std::unique_ptr<CPilote> m_pPilote;
};

TEST_F(ScriptCode, CodeLinesRunEachTimeTheEventRunsAndGoWithTheScript) {
    std::ostringstream out;
    {
        CScript script(*m_pPilote);
        const std::string sServe = "serve \"" + std::string(KV_FIXTURE_ELEMENTS) + "\"";
        const char* lignes[] = {"code FEN_Saisie.BTN_OK 18", "Addition(40, 2)", "# a comment inside",
                                "! Divise(7, 0)", "end"};
        ASSERT_TRUE(script.bExecuteLigne(1, sServe, out)) << out.str();
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(script.bExecuteLigne(i + 2, lignes[i], out)) << out.str();
        EXPECT_EQ(out.str(), "1: served \"" + std::string(KV_FIXTURE_ELEMENTS) +
                                 "\", 2 event code(s)\n6: code of FEN_Saisie.BTN_OK for event 18, 2 line(s)\n");
        // Nothing ran yet: the code's own line 3 has no result.
        EXPECT_FALSE(script.bExecuteLigne(7, "Addition($3, 1)", out));
        out.str("");
        script.SetSortieCode(&out);
        EXPECT_EQ(nExecuteCodeScript(kBTN_SCRIPT, 18), 1);
        EXPECT_EQ(nExecuteCodeScript(kBTN_SCRIPT, 18), 1);
        const std::string s = out.str();
        EXPECT_EQ(s.rfind("  3: 42\n  5: error 99002: Division de 7 par z", 0), 0u) << s;
        EXPECT_NE(s.find("\n  3: 42\n  5: error 99002: "), std::string::npos) << s;
        // Its results are the script's: line 3 answers now.
        out.str("");
        ASSERT_TRUE(script.bExecuteLigne(8, "Addition($3, 1)", out));
        EXPECT_EQ(out.str(), "8: 43\n");
        // The side table's code lines: the test module has no Ferme.
        out.str("");
        EXPECT_EQ(nExecuteCodeScript(kFEN_CODE_SCRIPT, 34), 1);
        EXPECT_EQ(out.str().rfind("  FEN_Code:34:1: ", 0), 0u) << out.str();
    }
    // The script gone, its code is withdrawn.
    EXPECT_EQ(nExecuteCodeScript(kBTN_SCRIPT, 18), 0);
    EXPECT_EQ(nExecuteCodeScript(kFEN_CODE_SCRIPT, 34), 0);
}

TEST_F(ScriptCode, MisplacedCodeLinesAndFailingCodeFailTheScript) {
    struct Cas {
        const char* pszScript;
        const char* pszAttendu;
    };
    const std::string sServe = "serve \"" + std::string(KV_FIXTURE_ELEMENTS) + "\"\n";
    const Cas cas[] = {
        {"end\n", "2: cannot run: end without code"},
        {"code FEN_Saisie.BTN_OK 18\nAddition(1, 2)\n", "2: cannot run: code without end"},
        {"serve \"/absent\"\n", "2: cannot run: cannot read /absent/elements.tsv"},
        {"serve absent\n", "2: cannot run: expected serve \"folder\""},
        {"code FEN_Saisie.BTN_Absent 18\nend\n", "no object FEN_Saisie.BTN_Absent in the served side table"},
        {"code FEN_Saisie.BTN_OK x\nend\n", "expected code <full name> <event number>"},
    };
    for (const Cas& c : cas) {
        CScript script(*m_pPilote);
        std::istringstream in(sServe + c.pszScript);
        std::ostringstream out;
        EXPECT_FALSE(script.bExecute(in, out)) << c.pszScript;
        EXPECT_NE(out.str().find(c.pszAttendu), std::string::npos) << out.str();
    }
    // A code line that fails while the event runs fails the script, even
    // though the line that made the module run it went well.
    CScript script(*m_pPilote);
    std::istringstream in(sServe + "code FEN_Saisie.BTN_OK 18\nDivise(7, 0)\nend\nAddition(1, 2)\n");
    std::ostringstream out;
    ASSERT_TRUE(script.bExecute(in, out)) << out.str();
    EXPECT_EQ(nExecuteCodeScript(kBTN_SCRIPT, 18), 1);
    std::istringstream fin("Addition(2, 2)\n");
    EXPECT_FALSE(script.bExecute(fin, out)) << out.str();
}

}  // namespace
