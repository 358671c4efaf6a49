// The CodeBarres type through the driver, as the virtual machine reaches it:
// a new object's properties read through their getters, each written
// through its setter (the raw text through its forced setter), the
// proportion refused above its level's limit, the picture given as an image
// memo, and a reset.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/driver/Script.h"

namespace {

using kvhost::CModule;
using kvhost::CPilote;
using kvhost::CScript;

struct CLigne {
    const char* pszAppel;
    const char* pszAttendu;  // the script's output; a trailing '*' compares the start only
};

TEST(CodeBarresPilote, PropertiesThroughTheirStubs) {
    std::string sErreur;
    std::unique_ptr<CModule> m = CModule::Charge(KV_BARCMOD_PATH, sErreur);
    ASSERT_TRUE(m) << sErreur;
    CPilote pilote(*m);
    CScript script(pilote);
    const std::vector<CLigne> lignes = {
        {"new CodeBarres", "object CodeBarres"},
        {"$1.TypeContenu", "0"},
        {"$1.TypeCodeBarres", "0"},
        {"$1.Contenu", "any 110: \"\""},
        {"$1.ValeurBrute", "\"\""},
        {"$1.CorrectionErreur", "-1"},
        {"$1.Options", "0"},
        {"$1.ProportionImage", "0"},
        {"$1.Image", "image memo, 0 byte(s)"},
        {"$1.TypeContenu = 2", "(no result)"},
        {"$1.TypeCodeBarres = 23", "(no result)"},
        {"$1.Contenu = \"0612\"", "(no result)"},
        {"$1.CorrectionErreur = 2", "(no result)"},
        {"! $1.ProportionImage = 5", "error 67: *"},
        {"$1.ProportionImage = 4.9", "(no result)"},
        {"$1.Options = -2147483647", "(no result)"},
        {"$1.ValeurBrute := \"brut\"", "(no result)"},
        {"$1.ValeurBrute = \"brut\"", "cannot run: the property ValeurBrute is read-only"},
        {"$1.Image = image\"/tmp/logo.png\"", "(no result)"},
        {"$1.TypeContenu", "2"},
        {"$1.TypeCodeBarres", "23"},
        {"$1.Contenu", "any 16: \"0612\""},
        {"$1.ValeurBrute", "\"brut\""},
        {"$1.CorrectionErreur", "2"},
        {"$1.ProportionImage", "4.9000000000000004"},
        {"$1.Options", "-2147483647"},
        {"$1.Image", "image memo \"/tmp/logo.png\""},
        {"$1.Contenu = 42", "(no result)"},
        {"$1.Contenu", "any 8: 42"},
        {"reset $1", "(no result)"},
        {"$1.TypeCodeBarres", "0"},
        {"$1.Image", "image memo, 0 byte(s)"},
    };
    int n = 0;
    for (const CLigne& l : lignes) {
        std::ostringstream out;
        script.bExecuteLigne(++n, l.pszAppel, out);
        std::string s = out.str();
        const std::string sTete = std::to_string(n) + ": ";
        if (s.compare(0, sTete.size(), sTete) == 0) s.erase(0, sTete.size());
        while (!s.empty() && s.back() == '\n') s.pop_back();
        std::string sAttendu = l.pszAttendu;
        if (!sAttendu.empty() && sAttendu.back() == '*') {
            sAttendu.pop_back();
            s = s.substr(0, sAttendu.size());
        }
        EXPECT_EQ(s, sAttendu) << "line " << n << ": " << l.pszAppel;
    }
}

}  // namespace
