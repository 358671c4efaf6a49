// kvrun's script lines that reach objects with code through the GUI
// module's gate (object, column, sub) and set the error-handling mode, over
// the test module: what they refuse before anything is called, and the
// mode the virtual machine answers. The lines on a real table run end to end
// in gui/tests/scripts/table.txt (CTest kvrun.gui.table).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/driver/Script.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"

using namespace kvhost;

namespace {

class ScriptObjetsGate : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        m_pModule = CModule::Charge(KV_TESTMOD_PATH, err);
        ASSERT_TRUE(m_pModule) << err;
        m_pPilote = std::make_unique<CPilote>(*m_pModule);
    }
    void TearDown() override {
        m_pPilote.reset();
        VM().SetModeGestionErreur(0);
    }
    std::unique_ptr<CModule> m_pModule;
    std::unique_ptr<CPilote> m_pPilote;
};

TEST_F(ScriptObjetsGate, MalformedLinesAndResultsThatAreNoObjectsAreRefused) {
    struct Cas {
        const char* pszLigne;
        const char* pszAttendu;
    };
    // Line 1 is an integer result, line 3 has no result at all.
    const Cas cas[] = {
        {"object FEN_Table", "expected object \"name\" or object $n \"name\""},
        {"object \"FEN_Table", "expected object \"name\" or object $n \"name\""},
        {"object $1 \"COL\"", "line 1 gave no object with code"},
        {"object $3 \"COL\"", "line 3 gave no object with code"},
        {"sub", "expected Function(arguments)"},
        {"sub [2]", "expected sub $n [index]"},
        {"sub $1 [2]", "line 1 gave no object with code"},
        {"column $1 [0]", "line 1 gave no object with code"},
        {"column $3 [0]", "line 3 gave no object with code"},
        {"gate $1 #0", "line 1 gave no object with code"},
        {"error_mode", "expected Function(arguments)"},
        {"error_mode x", "expected error_mode <integer>"},
        {"error_mode 1 2", "expected error_mode <integer>"},
    };
    for (const Cas& c : cas) {
        CScript script(*m_pPilote);
        std::ostringstream out;
        ASSERT_TRUE(script.bExecuteLigne(1, "Addition(40, 2)", out)) << out.str();
        out.str("");
        EXPECT_FALSE(script.bExecuteLigne(2, c.pszLigne, out)) << c.pszLigne;
        EXPECT_NE(out.str().find("2: cannot run: "), std::string::npos) << out.str();
        EXPECT_NE(out.str().find(c.pszAttendu), std::string::npos) << c.pszLigne << " -> " << out.str();
    }
}

TEST_F(ScriptObjetsGate, ErrorModeIsWhatTheMachineAnswersFromThenOn) {
    CScript script(*m_pPilote);
    std::ostringstream out;
    ASSERT_TRUE(script.bExecuteLigne(1, "error_mode 1", out)) << out.str();
    EXPECT_EQ(out.str(), "1: 1\n");
    EXPECT_EQ(VM().nGetModeGestionErreur(), 1);
    ASSERT_TRUE(script.bExecuteLigne(2, "error_mode 0", out)) << out.str();
    EXPECT_EQ(VM().nGetModeGestionErreur(), 0);
    // Its result serves as an argument like any integer.
    ASSERT_TRUE(script.bExecuteLigne(3, "error_mode 3", out));
    out.str("");
    ASSERT_TRUE(script.bExecuteLigne(4, "Addition($3, 2)", out)) << out.str();
    EXPECT_EQ(out.str(), "4: 5\n");
}

}  // namespace
