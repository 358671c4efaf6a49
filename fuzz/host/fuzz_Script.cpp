// Fuzzes kvrun's script lines: each input is a script run through the driver
// against the test module (loaded once). Every line must be refused, fail or
// run without a fault, and every object the script made must be released
// when its driver goes.
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/driver/Pilote.h"
#include "host/driver/Script.h"

namespace {

kvhost::CModule& Module() {
    static std::unique_ptr<kvhost::CModule> m = [] {
        std::string sErreur;
        auto p = kvhost::CModule::Charge(KV_TESTMOD_PATH, sErreur);
        if (!p) std::abort();
        return p;
    }();
    return *m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string sScript(reinterpret_cast<const char*>(data), size);
    // Echo repeats a text as many times as asked: the fuzzer would ask for
    // gigabytes, which is the test function's doing, not the driver's.
    if (sScript.find("Echo") != std::string::npos) return 0;
    {
        kvhost::CPilote pilote(Module());
        kvhost::CScript script(pilote);
        std::istringstream in(sScript);
        std::ostringstream out;
        script.bExecute(in, out);
    }
    kvhost::CPilote controle(Module());
    kvhost::CResultatPilote r;
    std::string sErreur;
    if (!controle.bAppelle("TstVivants", {}, r, sErreur) || r.nEntier != 0) std::abort();
    return 0;
}
