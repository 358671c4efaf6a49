// The language tables of the loaded charts module as the virtual machine
// reads them: the descriptor's first answers, and a function whose member
// is not built yet, reached by name like any other, raising the module's
// "not available" error in both its forms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/abi/KLLDescriptor.h"
#include "host/driver/ControleGrapheDouble.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/tests/partage/ChargeModule.h"

namespace {

using kvhost::CArgumentPilote;
using kvhost::CPilote;
using kvhost::CResultatPilote;

TEST(LangueGRF, TheDescriptorAnswersTheFunctionTable) {
    auto m = kvhosttest::ChargeModule(KV_GRFMOD_PATH);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nInfo(22, 0), 122);
    EXPECT_EQ(m->nInfo(7, 0), 0);
    const auto* pst = reinterpret_cast<const STKLFonction*>(m->nInfo(21, 0));
    ASSERT_NE(pst, nullptr);
    EXPECT_EQ(pst[0].nElement, 1u);
    EXPECT_EQ(pst[0].nNbSyntaxe, 2);
    EXPECT_EQ(pst[121].nElement, 122u);
    // The names block size is what the module packed.
    EXPECT_GT(m->nInfo(29, 0), 0);
    EXPECT_LE(m->nInfo(29, 0), 9216);
}

TEST(LangueGRF, AFunctionWithoutItsMemberRaisesNotAvailable) {
    auto m = kvhosttest::ChargeModule(KV_GRFMOD_PATH);
    ASSERT_NE(m, nullptr);
    CPilote p(*m);
    CResultatPilote res;
    std::string sErreur;
    ASSERT_TRUE(p.bAppelle("grCree", {CArgumentPilote::Texte(L"g"), CArgumentPilote::Entier(2)}, res, sErreur))
        << sErreur;
    kvhost::CControleGrapheDouble clControle;
    const int nControle = p.nGardeControle(&clControle);
    struct SCas {
        const char* pszFonction;
        std::vector<CArgumentPilote> args;
    } cas[] = {{"grSauveParametre", {CArgumentPilote::Texte(L"g")}},
               {"grSauveParametre", {CArgumentPilote::Objet(nControle)}}};
    for (const SCas& c : cas) {
        EXPECT_FALSE(p.bAppelle(c.pszFonction, c.args, res, sErreur)) << c.pszFonction;
        EXPECT_TRUE(res.bErreur()) << c.pszFonction << ": " << sErreur;
        EXPECT_EQ(res.nErreurCode, 60999u) << c.pszFonction;
        EXPECT_EQ(res.nCode, 0) << c.pszFonction << ": no result handed back";
    }
    // The chart itself is untouched.
    ASSERT_TRUE(p.bAppelle("grExiste", {CArgumentPilote::Texte(L"g")}, res, sErreur)) << sErreur;
    EXPECT_EQ(res.nEntier, 1);
}

}  // namespace
