// The driver of typed calls and module objects, end to end against the test
// module's object type tstCompteur and its functions over typed arguments.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/abi/CtxInfo.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/IObjetCollection.h"
#include "base/abi/KLLClasse.h"
#include "host/driver/Pilote.h"
#include "host/driver/Script.h"
#include "host/services/HostListeAttribut.h"

using namespace kvhost;

namespace {

using A = CArgumentPilote;

// Gives the tests below a freshly loaded test module and a driver over it, and checks on the way
// out that nothing was left behind: no live tstCompteur object, no string buffer beyond those
// alive before the load.
class PiloteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before the module is loaded: TearDown compares against this count rather than
        // zero, so buffers that were already alive do not count as leaks.
        vivants_ = StrMemAlloc().nGetNbBufferVivant();
        std::string err;
        m_ = CModule::Charge(KV_TESTMOD_PATH, err);
        ASSERT_TRUE(m_) << err;
        p_ = std::make_unique<CPilote>(*m_);
    }
    void TearDown() override {
        // The order matters: the driver goes first so that the handles it holds are released, then
        // the module is asked how many objects live, and only then is it unloaded and the buffers
        // counted.
        p_.reset();
        // Null when loading failed in SetUp; gtest still runs TearDown after a fatal failure
        // there.
        if (m_) {
            // Every object the driver held is gone with it.
            CPilote p(*m_);
            // A temporary driver is needed because p_ is already gone. It ends with this block,
            // before the module it refers to is reset.
            EXPECT_EQ(nAppelle(p, "TstVivants", {}).nEntier, 0);
        }
        m_.reset();
        EXPECT_EQ(StrMemAlloc().nGetNbBufferVivant(), vivants_);
    }
    // Static and given its driver, so that TearDown can use it with its temporary one. A failed
    // call is only an EXPECT: the test goes on with whatever the result holds.
    static CResultatPilote nAppelle(CPilote& p, const std::string& f, const std::vector<A>& args) {
        CResultatPilote r;
        std::string err;
        EXPECT_TRUE(p.bAppelle(f, args, r, err)) << f << ": " << err;
        return r;
    }
    CResultatPilote Appelle(const std::string& f, const std::vector<A>& args) { return nAppelle(*p_, f, args); }
    // Returns the driver's handle, the number that piObjet, bMethode, bLitPropriete and A::Objet
    // take, not a pointer to the object.
    int Nouveau() {
        CResultatPilote r;
        std::string err;
        EXPECT_TRUE(p_->bCree("tstCompteur", r, err)) << err;
        return r.nObjet;
    }
    CResultatPilote Lit(int o, const std::string& nom) {
        CResultatPilote r;
        std::string err;
        EXPECT_TRUE(p_->bLitPropriete(o, nom, r, err)) << nom << ": " << err;
        return r;
    }
    // Declared before p_ because members are destroyed in reverse order: even without TearDown the
    // driver would go before the module it was built on.
    std::unique_ptr<CModule> m_;
    std::unique_ptr<CPilote> p_;
    long vivants_ = 0;
};

TEST_F(PiloteTest, EachTypeReceivesItsDescriptionThroughItsTypeStub) {
    ASSERT_EQ(p_->nNbClasse(), 1);
    EXPECT_EQ(p_->sNomClasse(0), "tstCompteur");
    EXPECT_EQ(p_->sIdentifiant(0), "+:099:0:TST:tstCompteur");
    ASSERT_NE(p_->ppiTypeStatique(0), nullptr);
    // Pointer identity, not equal content: the type pointer reached through ppiTypeStatique, the
    // driver's piType and the type a new object reports must be one and the same.
    EXPECT_EQ(*p_->ppiTypeStatique(0), p_->piType(0));
    const int o = Nouveau();
    EXPECT_EQ(p_->piObjet(o)->vpiGetTypeReel(), p_->piType(0));
    EXPECT_EQ(p_->nClasseObjet(o), 0);
}

// The constructor's context carries the declaration's attribute list.
TEST_F(PiloteTest, ConstructorContextCarriesTheAttributeList) {
    // Nouveau passes no list, so the property reads 0; the same creation with &l as fourth
    // argument must read 1.
    EXPECT_EQ(Lit(Nouveau(), "AvecAttributs").nEntier, 0);
    CResultatPilote r;
    std::string err;
    CHostListeAttribut l;
    ASSERT_TRUE(p_->bCree("tstCompteur", r, err, &l)) << err;
    EXPECT_EQ(Lit(r.nObjet, "AvecAttributs").nEntier, 1);
    EXPECT_EQ(Lit(r.nObjet, "AvecAttributs").nCode, 1);
}

// Each argument reaches its stub in the form its type code asks for.
TEST_F(PiloteTest, ArgumentsByTypeCode) {
    // TstManip answers with the type code under which the value arrived, a colon, then the value:
    // wide text gives 16, 8-bit text 19, binary 28 with its bytes in hexadecimal. An empty texte
    // in a row means that the text is not checked.
    struct {
        const char* f;
        std::vector<A> args;
        int nCode;
        std::wstring texte;
    } const cas[] = {
        {"TstLongueur", {A::Texte(L"abc")}, 8, L""},                 // 122: wchar_t const*
        {"TstLongueur", {A::Texte(L"")}, 8, L""},                    // the empty text, not null
        {"TstManip", {A::Texte(L"wé")}, 130, L"16:wé"},              // 80: wide
        {"TstManip", {A::TexteA("ab")}, 130, L"19:ab"},              // 80: 8-bit
        {"TstManip", {A::Binaire(std::string("\0\xff", 2))}, 130, L"28:00ff"},
        {"TstManip", {A::TexteA("")}, 130, L"19:"},
        {"TstManip", {A::TexteA("n"), A::Entier(-7)}, 130, L"19:n/-7"},  // 77
        {"TstProcedure", {A::Texte(L"P\tA\tB")}, 130, L"3:P|A|B"},    // 67: tab-separated fields
        {"TstMajuscule", {A::Texte(L"abc")}, 121, L"ABC"},           // 127 in, 121 out
        {"TstPosition", {A::Texte(L"x")}, 130, L"pos:x"},            // 131, result 75 set by the member
        {"TstCree", {A::Texte(L"nom")}, 111, L""},                   // 16: a counted string
    };
    for (const auto& c : cas) {
        CResultatPilote r = Appelle(c.f, c.args);
        // Only the low byte is the type compared here; bits above it are ignored, as 0x1008 & 0xFF
        // gives 8.
        EXPECT_EQ(r.nCode & 0xFF, c.nCode) << c.f;
        // Rows such as TstLongueur and TstCree return an integer or an object, so they have no
        // text to compare.
        if (!c.texte.empty()) {
            EXPECT_EQ(r.sTexte, c.texte) << c.f;
        }
    }
    // The table has no column for integers, so the length itself is checked here.
    EXPECT_EQ(Appelle("TstLongueur", {A::Texte(L"abc")}).nEntier, 3);
    // 28 in and out: zeros and high bytes cross unchanged; the empty value too.
    EXPECT_EQ(Appelle("TstBinaire", {A::Binaire(std::string("\x01\0\xfe", 3))}).sOctets, std::string("\xfe\0\x01", 3));
    // An empty binary value must keep its type: code 28 with no bytes, not a missing result.
    CResultatPilote vide = Appelle("TstBinaire", {A::Binaire("")});
    EXPECT_EQ(vide.nCode, 28);
    EXPECT_EQ(vide.sOctets, "");
}

TEST_F(PiloteTest, NullArgumentsPassNullAndCountAsAbsent) {
    // 126: the stub turns a null text into the empty text, and the virtual
    // machine tells it the argument is absent; an empty text is no NULL.
    EXPECT_EQ(Appelle("TstLongueurVide", {A::Nul()}).nEntier, -1);
    // The two answers tell the cases apart: -1 for an absent argument, 0 for a text that is
    // present and has no characters.
    EXPECT_EQ(Appelle("TstLongueurVide", {A::Texte(L"")}).nEntier, 0);
    // For this parameter a null arrives as an empty wide text: prefix 16 and nothing after it.
    EXPECT_EQ(Appelle("TstManip", {A::Nul()}).sTexte, L"16:");
    // 111: a null object.
    EXPECT_EQ(Appelle("TstNomDe", {A::Nul()}).sTexte, L"(null)");
}

// These refusals come from the driver, and the exact message is compared. A value of the right
// kind but too large is reported as out of range, while a wrong kind or count is reported as no
// matching syntax.
TEST_F(PiloteTest, ArgumentsThatDoNotSuitTheirParameterAreRefused) {
    // A live object, so that o + 100 is a number the driver never gave out, and so that TstAjoute,
    // a method of the type, is refused as a plain function for its syntax and not for an unknown
    // handle.
    const int o = Nouveau();
    struct {
        const char* f;
        std::vector<A> args;
        const char* message;
    } const cas[] = {
        {"Addition", {A::Entier(4294967296), A::Entier(1)},
         "argument 1 is out of range for its parameter (type 0x8): 4294967296"},
        {"Addition", {A::Texte(L"1"), A::Entier(1)}, "no syntax of Addition takes these 2 argument(s): argument 1 does not suit its parameter (type 0x8)"},
        {"TstLongueur", {A::Entier(3)}, "no syntax of TstLongueur takes these 1 argument(s): argument 1 does not suit its parameter (type 0x7A)"},
        {"TstBinaire", {A::Texte(L"ab")}, "no syntax of TstBinaire takes these 1 argument(s): argument 1 does not suit its parameter (type 0x1C)"},
        {"TstNomDe", {A::Objet(o + 100)}, "no syntax of TstNomDe takes these 1 argument(s): argument 1 is no object the driver holds (released or unknown)"},
        {"EstPair", {A::Entier(1), A::Entier(2)}, "no syntax of EstPair takes these 2 argument(s)"},
        {"TstAjoute", {A::Objet(o), A::Entier(1)}, "no syntax of TstAjoute takes these 2 argument(s)"},
        {"Inconnue", {}, "no function named Inconnue"},
    };
    for (const auto& c : cas) {
        CResultatPilote r;
        std::string err;
        EXPECT_FALSE(p_->bAppelle(c.f, c.args, r, err)) << c.f;
        EXPECT_EQ(err, c.message);
    }
    // A value outside the parameter's width, once the syntax is chosen.
    CResultatPilote r;
    std::string err;
    // int64_t{1} keeps the shift in 64 bits: 2147483648 is one past the largest 4-byte integer.
    // Shifting a plain int would give -2147483648, which fits and would not be refused. The value
    // written to a property counts as argument 1 in the message.
    EXPECT_FALSE(p_->bEcritPropriete(o, "Valeur", A::Entier(int64_t{1} << 31), false, r, err));
    EXPECT_EQ(err, "argument 1 is out of range for its parameter (type 0x8): 2147483648");
}

// TstValeur picks a value by its number, and each row gives every field of the result. The fields
// its type does not use are expected at zero or empty, so a value put in the wrong field, or in
// two of them, fails too.
TEST_F(PiloteTest, ValuesOfAnyTypeAreReadByTheirType) {
    struct {
        int n;
        uint16_t wType;
        int64_t nEntier;
        double d;
        std::wstring texte;
        std::string octets;
    } const cas[] = {
        {0, 16, 0, 0, L"zéro", ""},
        {1, 8, -42, 0, L"", ""},
        {2, 28, 0, 0, L"", std::string("\0\x01\xfe", 3)},
        {3, 12, 0, 2.5, L"", ""},
        {4, 1, 1, 0, L"", ""},
        {5, 19, 0, 0, L"", "abc"},
        {9, 8 | 0x100, 0, 0, L"", ""},  // Null
    };
    for (const auto& c : cas) {
        CResultatPilote r = Appelle("TstValeur", {A::Entier(c.n)});
        // The declared result is always code 31, a value of any type; what it really holds is told
        // by wTypeAny. Row 9 is a null integer: type 8 with the 0x100 bit, and value 0.
        EXPECT_EQ(r.nCode, 31);
        EXPECT_EQ(r.wTypeAny, c.wType) << c.n;
        EXPECT_EQ(r.nEntier, c.nEntier) << c.n;
        EXPECT_EQ(r.dReel, c.d) << c.n;
        EXPECT_EQ(r.sTexte, c.texte) << c.n;
        EXPECT_EQ(r.sOctets, c.octets) << c.n;
    }
}

TEST_F(PiloteTest, ObjectResultsAreKeptAsHandlesAndReleased) {
    CResultatPilote r = Appelle("TstCree", {A::Texte(L"créé")});
    // Handle 0 stands for a null object, as the Parent of a root shows further down.
    ASSERT_NE(r.nObjet, 0);
    EXPECT_EQ(p_->nClasseObjet(r.nObjet), 0);
    EXPECT_EQ(Appelle("TstNomDe", {A::Objet(r.nObjet)}).sTexte, L"créé");
    EXPECT_EQ(Appelle("TstVivants", {}).nEntier, 1);
    // The count falls from 1 to 0 here, so the driver held the last reference: passing the object
    // to TstNomDe did not leave another one behind.
    p_->Libere(r.nObjet);
    EXPECT_EQ(p_->piObjet(r.nObjet), nullptr);
    EXPECT_EQ(Appelle("TstVivants", {}).nEntier, 0);
    // A released handle is no argument any more.
    CResultatPilote r2;
    std::string err;
    EXPECT_FALSE(p_->bAppelle("TstNomDe", {A::Objet(r.nObjet)}, r2, err));
}

TEST_F(PiloteTest, MethodsAndPropertiesThroughTheClassTable) {
    const int o = Nouveau();
    CResultatPilote r;
    std::string err;
    ASSERT_TRUE(p_->bEcritPropriete(o, "Valeur", A::Entier(5), false, r, err)) << err;
    ASSERT_TRUE(p_->bMethode(o, "TstAjoute", {A::Entier(3)}, r, err)) << err;
    // The two 8s are unrelated: nCode is the integer type code, nEntier is the sum 5 + 3.
    EXPECT_EQ(r.nCode, 8);
    EXPECT_EQ(r.nEntier, 8);
    EXPECT_EQ(Lit(o, "Valeur").nEntier, 8);
    // Member names are found by their hash: case and accents do not matter.
    EXPECT_EQ(Lit(o, "VALEUR").nEntier, 8);
    // Written under the accented name and read back without accent or capital; both spellings must
    // lead to the same member.
    ASSERT_TRUE(p_->bEcritPropriete(o, "Données", A::Binaire("\x0a"), false, r, err)) << err;
    EXPECT_EQ(Lit(o, "donnees").sOctets, "\x0a");

    // The setter goes through the member (it counts), the direct setter does not.
    ASSERT_TRUE(p_->bEcritPropriete(o, "Nom", A::Texte(L"un"), false, r, err)) << err;
    // The true selects the direct setter. It changes the text to "deux" without passing through
    // the member, so Ecritures stays at 1 after two writes.
    ASSERT_TRUE(p_->bEcritPropriete(o, "Nom", A::Texte(L"deux"), true, r, err)) << err;
    EXPECT_EQ(Lit(o, "Nom").sTexte, L"deux");
    EXPECT_EQ(Lit(o, "Nom").nCode, 16);
    EXPECT_EQ(Lit(o, "Ecritures").nEntier, 1);

    // An object property through the object getter: null for a root.
    CResultatPilote parent = Lit(o, "Parent");
    // A null object still has the object type code 111; only the handle 0 tells that there is
    // nothing behind it.
    EXPECT_EQ(parent.nCode & 0xFF, 111);
    EXPECT_EQ(parent.nObjet, 0);

    // Lambdas without captures convert to plain function pointers, which lets one table mix reads,
    // writes and method calls. The last row ignores the handle it is given and asks for 999, which
    // the driver does not hold.
    struct {
        bool (*f)(CPilote&, int, CResultatPilote&, std::string&);
        const char* message;
    } const refus[] = {
        {[](CPilote& p, int n, CResultatPilote& x, std::string& e) { return p.bLitPropriete(n, "Absente", x, e); },
         "the type tstCompteur has no property Absente"},
        {[](CPilote& p, int n, CResultatPilote& x, std::string& e) {
             return p.bEcritPropriete(n, "Ecritures", A::Entier(1), false, x, e);
         },
         "the property Ecritures is read-only"},
        {[](CPilote& p, int n, CResultatPilote& x, std::string& e) {
             return p.bEcritPropriete(n, "Valeur", A::Entier(1), true, x, e);
         },
         "the property Valeur has no direct setter"},
        {[](CPilote& p, int n, CResultatPilote& x, std::string& e) { return p.bMethode(n, "Addition", {}, x, e); },
         "the type tstCompteur has no method Addition"},
        {[](CPilote& p, int n, CResultatPilote& x, std::string& e) {
             return p.bMethode(n, "TstAjoute", {A::Texte(L"1")}, x, e);
         },
         "no method syntax of TstAjoute takes these 1 argument(s)"},
        {[](CPilote& p, int, CResultatPilote& x, std::string& e) { return p.bLitPropriete(999, "Valeur", x, e); },
         "no object $999"},
    };
    for (const auto& c : refus) {
        EXPECT_FALSE(c.f(*p_, o, r, err));
        EXPECT_EQ(err, c.message);
        // A refusal by the driver leaves its text in err alone; bErreur tells of errors raised by
        // the module.
        EXPECT_FALSE(r.bErreur());
    }
}

// Each call reports the error it raised, and the next call starts clean.
TEST_F(PiloteTest, ErrorsRaisedByMembersAndFunctions) {
    const int o = Nouveau();
    CResultatPilote r;
    std::string err;
    // A raised error is reported twice: in r as code, level and wide message, and in err as one
    // line made of the code and the same message.
    EXPECT_FALSE(p_->bMethode(o, "TstAjoute", {A::Entier(-2)}, r, err));
    EXPECT_EQ(r.nErreurCode, 99003u);
    EXPECT_EQ(r.nErreurNiveau, 3u);
    EXPECT_EQ(r.sErreurMessage, L"Valeur négative refusée : -2.");
    EXPECT_EQ(err, "error 99003: Valeur négative refusée : -2.");
    // The property setter applies the same rule as the method, and raises the same error.
    EXPECT_FALSE(p_->bEcritPropriete(o, "Valeur", A::Entier(-1), false, r, err));
    EXPECT_EQ(r.nErreurCode, 99003u);
    EXPECT_FALSE(p_->bAppelle("Divise", {A::Entier(7), A::Entier(0)}, r, err));
    EXPECT_EQ(r.nErreurCode, 99002u);
    ASSERT_TRUE(p_->bMethode(o, "TstAjoute", {A::Entier(2)}, r, err)) << err;
    EXPECT_FALSE(r.bErreur());
    // 2 and not something else because both refused values left the counter at 0. r is the same
    // object that carried the earlier errors, so it must have been cleared.
    EXPECT_EQ(r.nEntier, 2);
}

TEST_F(PiloteTest, CopyAndReset) {
    const int a = Nouveau(), b = Nouveau();
    CResultatPilote r;
    std::string err;
    ASSERT_TRUE(p_->bEcritPropriete(a, "Valeur", A::Entier(4), false, r, err));
    ASSERT_TRUE(p_->bEcritPropriete(a, "Nom", A::Texte(L"a"), false, r, err));
    // The destination comes first: b receives the content of a.
    ASSERT_TRUE(p_->bCopie(b, a, r, err)) << err;
    EXPECT_EQ(Lit(b, "Valeur").nEntier, 4);
    EXPECT_EQ(Lit(b, "Nom").sTexte, L"a");
    // Reset after the copy on purpose: b must keep 4 while a goes back to 0, which a shared
    // content would not do.
    ASSERT_TRUE(p_->bRAZ(a, r, err)) << err;
    EXPECT_EQ(Lit(a, "Valeur").nEntier, 0);
    EXPECT_EQ(Lit(a, "Nom").sTexte, L"");
    EXPECT_EQ(Lit(b, "Valeur").nEntier, 4) << "the copy is its own";
    EXPECT_FALSE(p_->bCopie(a, 999, r, err));
}

TEST_F(PiloteTest, CollectionsAreCountedIndexedAndWalked) {
    const int o = Nouveau();
    CResultatPilote r;
    std::string err;
    // Starts at -1 so that the 0 expected below proves the call wrote the count.
    int n = -1;
    ASSERT_TRUE(p_->bNbElement(o, "Enfants", n, r, err)) << err;
    EXPECT_EQ(n, 0);
    for (const wchar_t* nom : {L"a", L"b", L"c"}) {
        ASSERT_TRUE(p_->bMethode(o, "TstEnfant", {A::Texte(nom)}, r, err)) << err;
        EXPECT_EQ(p_->nClasseObjet(r.nObjet), 0);
    }
    ASSERT_TRUE(p_->bNbElement(o, "Enfants", n, r, err)) << err;
    EXPECT_EQ(n, 3);
    // Elements are numbered from 0 in the order they were added, so element 1 of a, b, c is b.
    ASSERT_TRUE(p_->bElement(o, "Enfants", 1, r, err)) << err;
    EXPECT_EQ(Lit(r.nObjet, "Nom").sTexte, L"b");
    // The child's parent is the object itself.
    CResultatPilote parent = Lit(r.nObjet, "Parent");
    // Compares the objects and not the handles, so the test does not depend on which number the
    // driver gives the parent when it is read back.
    EXPECT_EQ(p_->piObjet(parent.nObjet), p_->piObjet(o));
    std::vector<int> tous;
    ASSERT_TRUE(p_->bElements(o, "Enfants", tous, r, err)) << err;
    ASSERT_EQ(tous.size(), 3u);
    EXPECT_EQ(Lit(tous[2], "Nom").sTexte, L"c");
    // The two indexes just outside the valid range 0 to 2.
    for (int i : {-1, 3}) {
        EXPECT_FALSE(p_->bElement(o, "Enfants", i, r, err));
        EXPECT_EQ(err, "the array Enfants has no element " + std::to_string(i));
    }
    EXPECT_FALSE(p_->bNbElement(o, "Fils", n, r, err)) << "the array's language name, not its stubs'";
    // The children live as long as someone holds them.
    const int nEnfant = tous[0];
    // Gives back the parent, while the handles in tous still hold the children.
    p_->Libere(o);
    EXPECT_EQ(Lit(nEnfant, "Nom").sTexte, L"a");
}

// Calls operation n of an interface's table by its raw index.
template <typename R, typename I, typename... Args>
R AppelSlotPilote(I* pi, int n, Args... a) {
    // The first word of an object with virtual functions points to its table, and each operation
    // takes the object as first argument. So pi must be a pointer to the interface itself, and the
    // argument types, deduced from the call, must match the operation's exactly.
    auto table = *reinterpret_cast<void* const* const*>(pi);
    return reinterpret_cast<R (*)(I*, Args...)>(table[n])(pi, a...);
}

// A collection with only its two operations of its own: the others keep the
// interface's defaults, each at its slot.
class CCollectionSlots final : public IObjetCollection {
public:
    // The object lives on the test's stack, so the counts are fixed and a release destroys
    // nothing.
    int vAddRef() override { return 1; }
    int vRelease() override { return 0; }
    int vnGetNbElementCollection(CCtxInfo*, CXError*) override { return 4; }
    IObjetBase* vpiGetElementCollection(int n, CCtxInfo*, CXError*) override {
        // Not a real object: the address only encodes the index, so that index 2 gives 0x102 and
        // proves the argument arrived. It must not be dereferenced.
        return reinterpret_cast<IObjetBase*>(static_cast<intptr_t>(0x100 + n));
    }
};

TEST(PiloteInterfaces, CollectionOperationsAtTheirSlots) {
    CCollectionSlots c;
    IObjetCollection* pi = &c;
    // Typed nulls, because AppelSlotPilote deduces the parameter types from its arguments: a bare
    // nullptr would be passed as std::nullptr_t instead of a pointer to the context or the error.
    CCtxInfo* const ctx = nullptr;
    CXError* const err = nullptr;
    EXPECT_EQ(AppelSlotPilote<int>(pi, 6), 8);                       // version
    EXPECT_EQ(AppelSlotPilote<int>(pi, 7, ctx, err), 4);             // count
    EXPECT_EQ(AppelSlotPilote<IObjetBase*>(pi, 8, 2, ctx, err), reinterpret_cast<IObjetBase*>(0x102));
    EXPECT_FALSE(AppelSlotPilote<bool>(pi, 9));                      // vbElementAutoExtensible
    EXPECT_EQ(AppelSlotPilote<void*>(pi, 10), nullptr);              // vpiGetIObjetCollectionModifiable
    EXPECT_EQ(AppelSlotPilote<int>(pi, 11), static_cast<int>(0x80000003u));
    EXPECT_FALSE(AppelSlotPilote<bool>(pi, 12));                     // vbRetourPositionCollection
    EXPECT_TRUE(AppelSlotPilote<bool>(pi, 13));                      // vbReferenceElementCollection
    EXPECT_EQ(AppelSlotPilote<int>(pi, 14), 1);                      // veCollectionAutoAgrandissement
    EXPECT_EQ(AppelSlotPilote<int>(pi, 15), 0);                      // vnGetFiltreAutorise
    EXPECT_EQ(AppelSlotPilote<void*>(pi, 16, 0, ctx, err), nullptr); // vpiPoseFiltre
    EXPECT_FALSE(AppelSlotPilote<bool>(pi, 17));                     // vbAutoriseFiltreCle
    EXPECT_EQ(AppelSlotPilote<void*>(pi, 19), nullptr);              // vpiGetIObjetCollectionPourTableAvecModification
}

// The call context: the two destructor slots, then vpiGetObjetParent; the
// virtual machine, the attribute list and the argument word follow the table.
TEST(PiloteInterfaces, CallContextLayout) {
    CCtxInfo ctx;
    EXPECT_EQ(AppelSlotPilote<void*>(&ctx, 2), nullptr);
    // Distance in bytes from the start of the context. The table pointer takes bytes 0 to 7, so
    // the first field is expected at 8.
    auto ofs = [&](const void* p) { return static_cast<const char*>(p) - reinterpret_cast<const char*>(&ctx); };
    EXPECT_EQ(ofs(&ctx.m_nFlags), 8);
    EXPECT_EQ(ofs(&ctx.m_piVM), 16);
    EXPECT_EQ(ofs(&ctx.m_piListeAttribut), 24);
    EXPECT_EQ(ofs(&ctx.m_nMotContexte), 32);
    // Results go back through slot 181 with the context itself.
    ctx.m_piVM = &VM();
    const int n = 12;
    // The return value is 0 with a machine and, below, without one, so it does not show where the
    // value went; taking it back from the machine under the context's address does.
    EXPECT_EQ(ctx.nRenvoieValeur(&n, 8), 0);
    CHostResultat r;
    ASSERT_TRUE(VM().bPrendResultatContexte(&ctx, r));
    EXPECT_EQ(r.nEntier, 12);
    CCtxInfo sansVM;
    EXPECT_EQ(sansVM.nRenvoieValeur(&n, 8), 0);
}

// Member names are hashed in this form, so the hash is taken of the converted name and not of the
// name as written. Each accented letter, several bytes in UTF-8, becomes one plain capital.
TEST(PiloteNoms, HashFormUpperCaseWithoutAccents) {
    struct {
        const char* nom;
        const char* forme;
    } const cas[] = {{"Occurrence", "OCCURRENCE"}, {"rssCatégorie", "RSSCATEGORIE"}, {"Données", "DONNEES"},
                     {"ÀÉÎÕÜçñ", "AEIOUCN"}, {"a_1", "A_1"}};
    for (const auto& c : cas) EXPECT_EQ(CPilote::s_sNomHash(c.nom), c.forme);
    EXPECT_EQ(KLL_nHashNom(CPilote::s_sNomHash("Occurrence").c_str()), 0x1B0D266Eu);
}

// The script mode: every kind of line, in one run.
TEST_F(PiloteTest, ScriptLines) {
    const char* script =
        "# comment\n"
        "new tstCompteur\n"
        "$2.Valeur = 5\n"
        "$2.TstAjoute(3)\n"
        "$2.Nom := \"a\\tb\"\n"
        "$2.Nom\n"
        "$2.TstEnfant(\"e\")\n"
        "$2.Enfants[]\n"
        "$2.Enfants[*]\n"
        "$7.Parent\n"
        "TstNomDe($7)\n"
        "! $2.TstAjoute(-1)\n"
        "TstValeur(0)\n"
        "TstBinaire(x\"0102\")\n"
        "TstBinaire($14)\n"
        "TstManip(a\"z\", $4)\n"
        "EstPair(Vrai)\n"
        "new tstCompteur\n"
        "copy $18 $2\n"
        "$18.Valeur\n"
        "reset $18\n"
        "$18.Valeur\n"
        "\n";
    const char* attendu =
        "2: object tstCompteur\n"
        "3: (no result)\n"
        "4: 8\n"
        "5: (no result)\n"
        "6: \"a\\tb\"\n"
        "7: object tstCompteur\n"
        "8: 1\n"
        "9: 1 element(s)\n"
        "9[0]: object tstCompteur\n"
        "10: object tstCompteur\n"
        "11: \"e\"\n"
        "12: error 99003: Valeur négative refusée : -1.\n"
        "13: any 16: \"zéro\"\n"
        "14: x\"0201\"\n"
        "15: x\"0102\"\n"
        "16: \"19:z/8\"\n"
        "17: Faux\n"
        "18: object tstCompteur\n"
        "19: (no result)\n"
        "20: 8\n"
        "21: (no result)\n"
        "22: 0\n";
    CScript s(*p_);
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_TRUE(s.bExecute(in, out));
    EXPECT_EQ(out.str(), attendu);
}

TEST_F(PiloteTest, ScriptLinesThatFail) {
    // Three kinds of failure: a call that raises an error, a line marked ! that succeeds, whose
    // result is printed before the complaint, and a line that cannot be run at all.
    struct {
        const char* ligne;
        const char* sortie;
    } const cas[] = {
        {"Divise(1, 0)", "1: error 99002: Division de 1 par zéro.\n"},
        {"! Addition(1, 2)", "1: 3\n1: expected an error\n"},
        {"$5.Valeur", "1: cannot run: the line referred to gave no object\n"},
        {"Addition(1, \"2)", "1: cannot run: unclosed text: \"2\n"},
        {"Addition(1, x\"2\")", "1: cannot run: odd number of hexadecimal digits: x\"2\"\n"},
        {"Addition 1 2", "1: cannot run: expected Function(arguments)\n"},
        {"new Absent", "1: cannot run: no type named Absent\n"},
    };
    for (const auto& c : cas) {
        // A new script for each row, so no earlier line has left a result: $5 refers to nothing.
        CScript s(*p_);
        std::ostringstream out;
        EXPECT_FALSE(s.bExecuteLigne(1, c.ligne, out)) << c.ligne;
        EXPECT_EQ(out.str(), c.sortie) << c.ligne;
    }
}

// kvrun --script as a user runs it: the output, and the exit status telling
// whether every line went as expected.
TEST(KvrunScript, ExitStatusTellsWhetherEveryLineWentAsExpected) {
    struct {
        const char* script;
        int rc;
        const char* sortie;
    } const cas[] = {
        {"Addition(40, 2)\nnew tstCompteur\n$2.TstAjoute(2)\n", 0, "1: 42\n2: object tstCompteur\n3: 2\n"},
        {"! Divise(1, 0)\n", 0, "1: error 99002: Division de 1 par zéro.\n"},
        {"Divise(1, 0)\nAddition(1, 1)\n", 1, "1: error 99002: Division de 1 par zéro.\n2: 2\n"},
    };
    const std::string chemin = testing::TempDir() + "kvrun_script.txt";
    for (const auto& c : cas) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before kvrun opens it. Each case overwrites the previous script.
        std::ofstream(chemin) << c.script;
        // popen gives only the standard output, so the error stream is joined to it to be compared
        // as well.
        const std::string cmd = std::string(KV_KVRUN_PATH) + " " + KV_TESTMOD_PATH + " --script " + chemin + " 2>&1";
        FILE* f = popen(cmd.c_str(), "r");
        ASSERT_NE(f, nullptr);
        std::string out;
        char buf[256];
        while (size_t k = fread(buf, 1, sizeof buf, f)) out.append(buf, k);
        // pclose waits for the program and returns a wait status, not the exit code: WIFEXITED
        // must hold before WEXITSTATUS means anything.
        const int status = pclose(f);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.rc) << c.script;
        EXPECT_EQ(out, c.sortie);
    }
    std::remove(chemin.c_str());
}

}  // namespace
