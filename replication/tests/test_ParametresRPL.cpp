// The replication settings called by name through the loaded module's stubs:
// per-file and per-item settings, and the filter procedure's refusals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/tests/partage/ChargeModule.h"

namespace parametresrpl {

using kvhost::CArgumentPilote;
using kvhost::CPilote;
using kvhost::CResultatPilote;

std::unique_ptr<kvhost::CModule> ChargeP() { return kvhosttest::ChargeModule(KV_RPLMOD_PATH); }
CArgumentPilote TP(const wchar_t* psz) { return CArgumentPilote::Texte(psz); }
CArgumentPilote EP(int64_t n) { return CArgumentPilote::Entier(n); }

// Answers the error code the call raised, or 0 when it raised none. A 0 alone does not prove that
// the function ran, so pbAppel, when given, receives true if bAppelle succeeded or an error was
// raised.
unsigned nErreur(CPilote& p, const char* pszFonction, const std::vector<CArgumentPilote>& args, bool* pbAppel = nullptr) {
    CResultatPilote res;
    std::string sErreur;
    const bool b = p.bAppelle(pszFonction, args, res, sErreur);
    if (pbAppel) *pbAppel = b || res.bErreur();
    return res.bErreur() ? res.nErreurCode : 0u;
}

TEST(ParametresRPL, FileAndItemSettingsAreCalledThroughTheirStubs) {
    auto m = ChargeP();
    ASSERT_NE(m, nullptr);
    // m is declared before p, so the module is destroyed after the driver built on it.
    CPilote p(*m);
    // The third argument of HRplGestionFichier may be left out or be 1; 4 and 0 are refused with
    // 180008.
    struct {
        const char* pszFonction;
        std::vector<CArgumentPilote> args;
        unsigned nErreur;
    } const cas[] = {
        {"HRplGestionFichier", {TP(L"Client"), EP(2)}, 0},
        {"HRplGestionFichier", {TP(L"Client"), EP(2), EP(1)}, 0},
        {"HRplGestionFichier", {TP(L"Client"), EP(2), EP(4)}, 180008},
        {"HRplGestionFichier", {TP(L"Client"), EP(2), EP(0)}, 180008},
        {"HRplGestionRubrique", {TP(L"Client"), TP(L"Nom"), EP(1)}, 0},
    };
    for (const auto& c : cas) {
        bool bAppel = false;
        EXPECT_EQ(nErreur(p, c.pszFonction, c.args, &bAppel), c.nErreur) << c.pszFonction;
        // Without this check a case expecting 0 would also pass when the call failed without
        // raising an error.
        EXPECT_TRUE(bAppel) << c.pszFonction;
    }
}

TEST(ParametresRPL, FilterProcedureNeedsAFileName) {
    auto m = ChargeP();
    ASSERT_NE(m, nullptr);
    CPilote p(*m);
    CResultatPilote res;
    std::string sErreur;
    // An empty name: false and no error.
    p.bAppelle("HRplProcedureFiltre", {TP(L""), CArgumentPilote::Nul()}, res, sErreur);
    // A refusal by error would set bErreur; here the answer is a plain false, read as 0 in
    // nEntier.
    EXPECT_FALSE(res.bErreur()) << sErreur;
    EXPECT_EQ(res.nEntier, 0);
}

}  // namespace parametresrpl
