// The fixture of the tests of the functions on named documents, shared by
// the files that hold them (test_ClassiqueModule.cpp,
// test_ClassiqueModuleFils.cpp): the XML module loaded with a driver, calls
// run in kvrun's script notation. One class, so that their tests make one
// suite.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/driver/Script.h"
#include "host/services/HostServices.h"

namespace kvxmltest {

using namespace kvhost;

using A = CArgumentPilote;

struct CLigne {
    const char* pszAppel;
    const char* pszAttendu;  // the script's output for the call
};

class ClassiqueModule : public ::testing::Test {
protected:
    void SetUp() override {
        std::string sErreur;
        m_module = CModule::Charge(KV_XMLMOD_PATH, sErreur);
        ASSERT_TRUE(m_module) << sErreur;
        m_pilote = std::make_unique<CPilote>(*m_module);
    }
    void TearDown() override {
        VM().SetModeChaine(3);
        m_pilote.reset();
        m_module.reset();
    }
    // Runs the calls in order; every output must be the expected one.
    void Execute(const std::vector<CLigne>& lignes, int nMode = 3) {
        VM().SetModeChaine(nMode);
        CScript script(*m_pilote);
        int n = 0;
        for (const CLigne& l : lignes) {
            ++n;
            std::ostringstream out;
            script.bExecuteLigne(n, l.pszAppel, out);
            std::string s = out.str();
            const std::string sTete = std::to_string(n) + ": ";
            if (s.compare(0, sTete.size(), sTete) == 0) s.erase(0, sTete.size());
            while (!s.empty() && s.back() == '\n') s.pop_back();
            EXPECT_EQ(s, l.pszAttendu) << "line " << n << ": " << l.pszAppel << " (mode " << nMode << ")";
        }
    }
    CResultatPilote Appelle(const std::string& f, const std::vector<A>& args, bool bErreurAttendue = false) {
        CResultatPilote r;
        std::string e;
        const bool b = m_pilote->bAppelle(f, args, r, e);
        if (!bErreurAttendue) {
            EXPECT_TRUE(b) << f << ": " << e;
        }
        return r;
    }
    std::unique_ptr<CModule> m_module;
    std::unique_ptr<CPilote> m_pilote;
};

}  // namespace kvxmltest
