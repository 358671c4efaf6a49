// The language tables of the loaded charts module as the virtual machine
// reads them: the descriptor's first answers, and a function reached by name
// like any other in both its forms, with the error it raises.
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

// The parameter text without the XML manager in the library shop: by name
// the module error (level 2) raised and no text; through a control that
// has no chart, a null text and nothing raised.
TEST(LangueGRF, ParameterTextWithoutTheXMLManager) {
    auto m = kvhosttest::ChargeModule(KV_GRFMOD_PATH);
    ASSERT_NE(m, nullptr);
    CPilote p(*m);
    CResultatPilote res;
    std::string sErreur;
    ASSERT_TRUE(p.bAppelle("grCree", {CArgumentPilote::Texte(L"g"), CArgumentPilote::Entier(2)}, res, sErreur))
        << sErreur;
    EXPECT_FALSE(p.bAppelle("grSauveParametre", {CArgumentPilote::Texte(L"g")}, res, sErreur));
    EXPECT_TRUE(res.bErreur()) << sErreur;
    EXPECT_EQ(res.nErreurNiveau, 2u);
    EXPECT_TRUE(res.sOctets.empty());
    kvhost::CControleGrapheDouble clControle;
    const int nControle = p.nGardeControle(&clControle);
    ASSERT_TRUE(p.bAppelle("grSauveParametre", {CArgumentPilote::Objet(nControle)}, res, sErreur)) << sErreur;
    EXPECT_EQ(res.nCode, 19);
    EXPECT_TRUE(res.sOctets.empty());
    // The chart itself is untouched.
    ASSERT_TRUE(p.bAppelle("grExiste", {CArgumentPilote::Texte(L"g")}, res, sErreur)) << sErreur;
    EXPECT_EQ(res.nEntier, 1);
}

}  // namespace
