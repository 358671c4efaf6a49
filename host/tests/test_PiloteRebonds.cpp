// The driver over the forms of the GUI module's stubs, against the test
// module 97 (host/tests/rebond/ModuleAppels.cpp): calls redirected to the
// rebound stand-ins 61 and 70 held by the library shop, a syntax without a
// stub, objects handed back by pointer and taken back, a name-and-object
// pair, a variable list, and a call from inside a call.
#include <gtest/gtest.h>

#include <sstream>

#include "base/abi/IImagePNT.h"
#include "base/abi/VMServices.h"
#include "host/driver/ModulesBoutique.h"
#include "host/driver/Pilote.h"
#include "host/driver/Script.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostImages.h"
#include "host/services/HostServices.h"

using namespace kvhost;

namespace {

using A = CArgumentPilote;

class PiloteRebonds : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        m_ = CModule::Charge(KV_APPELS_PATH, err);
        ASSERT_TRUE(m_) << err;
        p_ = std::make_unique<CPilote>(*m_);
    }
    void TearDown() override {
        p_.reset();
        m_.reset();
        for (int n : {61, 70, 97}) DechargeModuleBoutique(n);
    }
    void ChargeStandIns() {
        std::string err;
        ASSERT_TRUE(bChargeModuleBoutique(61, KV_REBOND61_PATH, err)) << err;
        ASSERT_TRUE(bChargeModuleBoutique(70, KV_REBOND70_PATH, err)) << err;
    }
    std::unique_ptr<CModule> m_;
    std::unique_ptr<CPilote> p_;
};

// Each syntax's redirection reaches its own module and function, with the
// call's arguments; the caller's error object is left clean.
TEST_F(PiloteRebonds, RedirectionsFollowedToTheShopsModules) {
    ChargeStandIns();
    VM().EffaceJournal();
    CResultatPilote r;
    std::string err;
    ASSERT_TRUE(p_->bAppelle("Dessine", {}, r, err)) << err;
    EXPECT_EQ(r.nCode, 130);
    EXPECT_EQ(r.sTexte, L"61/7: 0 argument(s)");
    ASSERT_TRUE(p_->bAppelle("Dessine", {A::Entier(5)}, r, err)) << err;
    EXPECT_EQ(r.sTexte, L"70/74: 0 argument(s)");
    EXPECT_FALSE(r.bErreur());
    // The stand-in handed its result back to the virtual machine.
    bool bVu = false;
    for (const std::string& l : VM().Journal()) bVu |= l.find("nStockeResultat") != std::string::npos;
    EXPECT_TRUE(bVu);
    // The shop still answers the painter's main object by its name, before
    // the stand-in module 61 (the in-memory painter here).
    MainPnt().Reinitialise();
    void* pi = Boutique()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, L"MainPnt", nullptr);
    EXPECT_EQ(pi, static_cast<void*>(static_cast<IMainPnt*>(&MainPnt())));
    MainPnt().bActif = false;  // the painter library again
}

TEST_F(PiloteRebonds, RedirectionsThatCannotBeFollowed) {
    CResultatPilote r;
    std::string err;
    // The painter stand-in is not in the shop: the call is reported, not lost.
    EXPECT_FALSE(p_->bAppelle("Dessine", {}, r, err));
    EXPECT_NE(err.find("module 61 function index 7"), std::string::npos) << err;
    EXPECT_FALSE(p_->bAppelle("Perdu", {}, r, err));
    EXPECT_NE(err.find("module 62"), std::string::npos) << err;
    // A function that redirects to itself stops after a bounded chain.
    std::string errShop;
    ASSERT_TRUE(bChargeModuleBoutique(97, KV_APPELS_PATH, errShop)) << errShop;
    EXPECT_FALSE(p_->bAppelle("Boucle", {}, r, err));
    EXPECT_NE(err.find("more than 8"), std::string::npos) << err;
    // The redirection level never stays on the module's error object.
    ASSERT_TRUE(p_->bAppelle("SansStub", {}, r, err)) << err;
    EXPECT_FALSE(r.bErreur());
}

TEST_F(PiloteRebonds, SyntaxWithoutStubIsAnError) {
    CResultatPilote r;
    std::string err;
    EXPECT_FALSE(p_->bAppelle("SansStub", {A::Entier(1)}, r, err));
    EXPECT_NE(err.find("no implementation"), std::string::npos) << err;
    EXPECT_TRUE(p_->bAppelle("SansStub", {}, r, err)) << err;
}

// Results 57, 139 and 140 are kept as handles of the module's pointers;
// controls and objects with code go back as arguments, a break does not.
TEST_F(PiloteRebonds, ObjectsByPointer) {
    CResultatPilote r;
    std::string err;
    ASSERT_TRUE(p_->bAppelle("ObjetCode", {}, r, err)) << err;
    const int nObjetCode = r.nObjet;
    EXPECT_EQ(r.nCode, 57);
    EXPECT_EQ(p_->sTypeObjet(nObjetCode), "object with code");
    ASSERT_TRUE(p_->bAppelle("Rupture", {}, r, err)) << err;
    const int nRupture = r.nObjet;
    EXPECT_EQ(p_->sTypeObjet(nRupture), "break or widget");
    ASSERT_TRUE(p_->bAppelle("Champ", {A::Entier(1)}, r, err)) << err;
    const int nChamp = r.nObjet;
    EXPECT_EQ(r.nCode, 140);
    ASSERT_NE(p_->pPointeur(nChamp), nullptr);
    ASSERT_TRUE(p_->bAppelle("Champ", {A::Entier(0)}, r, err)) << err;
    EXPECT_EQ(r.nObjet, 0);  // a null control

    struct Cas {
        const char* pszFonction;
        A arg;
        bool bAccepte;
        int64_t nAttendu;
    };
    const Cas cas[] = {
        {"EstChamp", A::Objet(nChamp), true, 1},
        {"EstChamp", A::Objet(nObjetCode), true, 0},
        {"EstChamp", A::Nul(), true, 0},
        {"EstChamp", A::Objet(nRupture), false, 0},
        {"EstChamp", A::Entier(3), false, 0},
        {"Genre", A::Objet(nObjetCode), true, 57},
        {"Genre", A::Objet(nChamp), true, 140},
        {"Genre", A::Nul(), true, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.pszFonction) + " " + std::to_string(c.arg.n));
        EXPECT_EQ(p_->bAppelle(c.pszFonction, {c.arg}, r, err), c.bAccepte) << err;
        if (c.bAccepte) EXPECT_EQ(r.nEntier, c.nAttendu);
    }
    // The handles hold no reference: dropping them leaves the module's objects alone.
    p_->Libere(nChamp);
    EXPECT_EQ(p_->pPointeur(nChamp), nullptr);
}

// A name and an object come back as a multiple value of two elements; the
// object is kept as a handle like a result 57.
TEST_F(PiloteRebonds, NameAndObjectPair) {
    CResultatPilote r;
    std::string err;
    ASSERT_TRUE(p_->bAppelle("Paire", {A::Entier(1)}, r, err)) << err;
    ASSERT_EQ(r.nCode, CHostResultat::kCODE_MULTIPLE);
    ASSERT_EQ(r.valeurs.size(), 2u);
    EXPECT_EQ(r.valeurs[0].nCode, 121);
    EXPECT_EQ(r.valeurs[0].sTexte, L"SAI_Nom");
    EXPECT_EQ(r.valeurs[1].nCode, 57);
    ASSERT_EQ(r.objetsMultiple.size(), 2u);
    EXPECT_EQ(r.objetsMultiple[0], 0);
    ASSERT_NE(r.objetsMultiple[1], 0);
    ASSERT_TRUE(p_->bAppelle("Genre", {A::Objet(r.objetsMultiple[1])}, r, err)) << err;
    EXPECT_EQ(r.nEntier, 57);
    // The empty pair: an empty name and a null object.
    ASSERT_TRUE(p_->bAppelle("Paire", {A::Entier(0)}, r, err)) << err;
    ASSERT_EQ(r.valeurs.size(), 2u);
    EXPECT_EQ(r.valeurs[0].sTexte, L"");
    EXPECT_EQ(r.objetsMultiple[1], 0);
    // The virtual machine refuses an element outside the multiple.
    EXPECT_EQ(VM().bSetValeurMultiple(VM().piNouveauMultiple(7, 1), 1, &r.nEntier, 8), 0);
    EXPECT_EQ(VM().piNouveauMultiple(7, 0), nullptr);
    CHostResultat jete;
    VM().bPrendResultat(7, jete);
}

// The arguments past the fixed ones are read by position through the
// virtual machine; a syntax with a variable list still needs its fixed ones.
TEST_F(PiloteRebonds, VariableList) {
    CResultatPilote r;
    std::string err;
    ASSERT_TRUE(p_->bAppelle("Somme", {A::Entier(1), A::Entier(2), A::Entier(30)}, r, err)) << err;
    EXPECT_EQ(r.nEntier, 33);
    // A text reaches the module as a text, which this sum stops at.
    ASSERT_TRUE(p_->bAppelle("Somme", {A::Entier(4), A::Entier(5), A::Texte(L"6"), A::Entier(7)}, r, err)) << err;
    EXPECT_EQ(r.nEntier, 9);
    // An empty list: the fixed arguments alone.
    ASSERT_TRUE(p_->bAppelle("Somme", {A::Entier(4)}, r, err)) << err;
    EXPECT_EQ(r.nEntier, 4);
    EXPECT_FALSE(p_->bAppelle("Somme", {}, r, err));
    // A list argument must be a value the virtual machine can hand over.
    EXPECT_FALSE(p_->bAppelle("Somme", {A::Entier(4), A::Binaire("x")}, r, err));
}

// A call made while another runs (the virtual machine running code that
// calls the module again) has its own record, result and error.
TEST_F(PiloteRebonds, NestedCall) {
    CResultatPilote interne;
    std::string errInterne;
    bool bInterne = false;
    VM().EnregistreFonction(97, 3, [&](const std::vector<std::wstring>&, CAny*) {
        bInterne = p_->bAppelle("Somme", {A::Entier(20), A::Entier(22)}, interne, errInterne);
        return bInterne ? 1 : 0;
    });
    CResultatPilote r;
    std::string err;
    ASSERT_TRUE(p_->bAppelle("Rappelle", {A::Entier(3)}, r, err)) << err;
    EXPECT_TRUE(bInterne) << errInterne;
    EXPECT_EQ(interne.nEntier, 42);
    EXPECT_EQ(r.nCode, 8);
    EXPECT_EQ(r.nEntier, 1);
    // A nested call that fails does not make the outer one fail.
    VM().EnregistreFonction(97, 4, [&](const std::vector<std::wstring>&, CAny*) {
        return p_->bAppelle("SansStub", {A::Entier(1)}, interne, errInterne) ? 1 : 0;
    });
    ASSERT_TRUE(p_->bAppelle("Rappelle", {A::Entier(4)}, r, err)) << err;
    EXPECT_EQ(r.nEntier, 0);
    EXPECT_FALSE(r.bErreur());
}

// kvrun's script mode shows the handles of the module's pointers.
TEST_F(PiloteRebonds, ScriptShowsObjectsByPointer) {
    ChargeStandIns();
    CScript s(*p_);
    std::istringstream in(
        "ObjetCode()\nRupture()\nChamp(1)\nChamp(0)\nEstChamp($3)\nGenre($1)\nDessine(2)\nPaire(1)\nPaire(0)\n");
    std::ostringstream out;
    EXPECT_TRUE(s.bExecute(in, out)) << out.str();
    EXPECT_EQ(out.str(),
              "1: object with code\n2: break or widget\n3: control\n4: control null\n5: Vrai\n6: 57\n"
              "7: \"70/74: 0 argument(s)\"\n8: (\"SAI_Nom\", object with code)\n9: (\"\", object with code null)\n");
    // A syntax without a stub stops the script, expected error or not.
    std::ostringstream out2;
    EXPECT_FALSE(s.bExecuteLigne(10, "!SansStub(1)", out2));
    EXPECT_EQ(out2.str(), "10: cannot run: syntax 0 of function index 1 has no implementation in the module\n");
}

}  // namespace
