// The language collection over a contact's parts (CTXmlEnumerateur over the
// phone numbers of an entry): a table of operations from five children
// (exchange, move, remove, insert at 0 and at the count, positions out of
// range, an element of another type), each checked for its answer, the
// order left and the notices the owner received; the empty collection; two
// collections over one list; the answers of what it does not offer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/values/Any.h"
#include "connectors/google/ElementsContactGGL.h"
#include "connectors/testing/EntreeEssaiGData.h"
#include "xml/lie/XmlEnumerateur.h"

namespace {

using kvggl_essai::CEntreeEssaiGData;
using CEnumTelephones = CTXmlEnumerateur<CPhoneNumber>;

// Gives each test a fresh entry and drives collections over its phone numbers. Changes go through
// the modifiable interface and reads through the one piLecture returns, so a test compares what an
// operation answered with what the list then holds. The entry is the shared state: it keeps the
// lists by property name and counts the notices in m_nAjouts and m_nModifs. The type pointers of
// the two element classes are static, so they are set before a test and cleared after it.
// References are counted by hand: what a helper or a collection hands out is released by the code
// that asked for it.
class EnumerateurParties : public ::testing::Test {
protected:
    // The two type pointers are distinct non-null markers with no object behind them, so nothing
    // run by these tests may dereference them.
    void SetUp() override {
        CPhoneNumber::ms_piType = reinterpret_cast<ITypeDescription*>(0x210);
        CEmail::ms_piType = reinterpret_cast<ITypeDescription*>(0x220);
        m_pclEntree = new CEntreeEssaiGData(nullptr, eTYPEPROP_ELEMENT, nullptr, "entry");
    }
    // Leaves m_pclEntree pointing at the released entry. A direct call must therefore be followed
    // by SetUp, or the next TearDown releases the same entry twice.
    void TearDown() override {
        m_pclEntree->vRelease();
        CPhoneNumber::ms_piType = nullptr;
        CEmail::ms_piType = nullptr;
    }
    // A new collection over the entry's phone numbers, one reference.
    IObjetCollectionModifiable* piCollection() {
        return (new CEnumTelephones(m_pclEntree, "gd:phoneNumber"))->vpiGetIObjetCollectionModifiable();
    }
    // The downcast holds only for a pointer that came from piCollection. Callers release pi alone
    // and never the interface returned here, which must not be used once pi is gone.
    static IObjetCollection* piLecture(IObjetCollectionModifiable* pi) {
        return static_cast<CEnumTelephones*>(pi)->piGetIObjetCollection();
    }
    // A free-standing phone number with that number, as the language's base object.
    static IObjetBase* piTelephone(const wchar_t* pszNumero) {
        // Creation gives one reference and vpiGetObjetBase another. Dropping the first leaves the
        // caller with exactly one to release.
        CPhoneNumber* p = CPhoneNumber::s_pclCreeObjet(nullptr, nullptr);
        p->SetNumero(nullptr, nullptr, CXYString<wchar_t>(pszNumero));
        IObjetBase* pi = p->vpiGetObjetBase();
        p->vRelease();
        return pi;
    }
    // The numbers, in collection order, read through the collection.
    static std::string sOrdre(IObjetCollectionModifiable* pi) {
        IObjetCollection* piLu = piLecture(pi);
        std::string s;
        for (int i = 0; i < piLu->vnGetNbElementCollection(nullptr, nullptr); ++i) {
            IObjetBase* piElement = piLu->vpiGetElementCollection(i, nullptr, nullptr);
            // The collection hands back the language's base object, so the visitor is what
            // recovers the CPhoneNumber behind it.
            auto* pclObjet = static_cast<CXmlObject*>(piElement);
            CVisiteur v;
            pclObjet->vAccepte(&v);
            // Narrowing each character is enough because the tests use only ASCII numbers. They
            // are also one character long, so "0134" reads unambiguously as four children.
            for (const wchar_t* p = v.pGet<CPhoneNumber>()->GetNumero(nullptr, nullptr).pszGet(); *p; ++p)
                s += static_cast<char>(*p);
            piElement->vRelease();
        }
        return s;
    }
    CEntreeEssaiGData* m_pclEntree = nullptr;
};

// Answer to a position out of range, and also to an element of another type. The high bit is set,
// so it is negative as an int.
constexpr int kHORS = static_cast<int>(0x80000001u);

}  // namespace

TEST_F(EnumerateurParties, EmptyCollection) {
    IObjetCollectionModifiable* pi = piCollection();
    EXPECT_EQ(piLecture(pi)->vnGetNbElementCollection(nullptr, nullptr), 0);
    EXPECT_EQ(piLecture(pi)->vpiGetElementCollection(0, nullptr, nullptr), nullptr);
    IObjetBase* t = piTelephone(L"0");
    // Inserting into an empty collection (at 0, its count) is refused, nothing made.
    EXPECT_EQ(pi->veInsereElementCollection(0, t, nullptr, nullptr), kHORS);
    EXPECT_EQ(m_pclEntree->pclGetListe("gd:phoneNumber"), nullptr);
    // The braces run the four calls in order before the loop checks the first answer. Positions
    // are not judged here: exchanging 0 and 1 answers 0 without a list, whereas a bad position
    // answers kHORS once there is one.
    for (int r : {pi->veSupprimeElementCollection(0, nullptr, nullptr), pi->veSupprimeToutElementCollection(nullptr, nullptr),
                  pi->veEchangeElementCollection(0, 1, nullptr, nullptr), pi->veDeplaceElementCollection(1, 0, nullptr, nullptr)})
        EXPECT_EQ(r, 0) << "nothing to do without a list";
    // Adding creates the owner's list, answers position 0 and tells the owner.
    int n = -1;
    // n starts at -1, so reading 0 afterwards proves that the call wrote the position.
    EXPECT_EQ(pi->veAjouteElementCollection(t, n, nullptr, nullptr), 0);
    EXPECT_EQ(n, 0);
    EXPECT_NE(m_pclEntree->pclGetListe("gd:phoneNumber"), nullptr);
    EXPECT_EQ(m_pclEntree->m_nAjouts, 1);
    EXPECT_EQ(sOrdre(pi), "0");
    t->vRelease();
    pi->vRelease();
    // The children and the list outlive the collection.
    ASSERT_NE(m_pclEntree->pclGetListe("gd:phoneNumber"), nullptr);
    EXPECT_EQ(m_pclEntree->pclGetListe("gd:phoneNumber")->nGetNbElement(), 1);
}

TEST_F(EnumerateurParties, OperationsOnFiveChildren) {
    using Op = std::function<int(IObjetCollectionModifiable*)>;
    // The phone number's own reference is dropped whatever the answer, so a refused insertion
    // needs no separate path.
    auto ins = [](int n) -> Op {
        return [n](IObjetCollectionModifiable* pi) {
            IObjetBase* t = piTelephone(L"x");
            const int r = pi->veInsereElementCollection(n, t, nullptr, nullptr);
            t->vRelease();
            return r;
        };
    };
    auto ech = [](int a, int b) -> Op { return [=](IObjetCollectionModifiable* pi) { return pi->veEchangeElementCollection(a, b, nullptr, nullptr); }; };
    auto dep = [](int a, int b) -> Op { return [=](IObjetCollectionModifiable* pi) { return pi->veDeplaceElementCollection(a, b, nullptr, nullptr); }; };
    auto sup = [](int a) -> Op { return [=](IObjetCollectionModifiable* pi) { return pi->veSupprimeElementCollection(a, nullptr, nullptr); }; };
    struct {
        const char* pszNom;
        Op op;
        int nReponse;
        // Orders start from "01234". A move's second position is where the child ends up: "move 0
        // 4" takes 0 out and puts it last, giving "12340". An insertion goes before the child at
        // that position, so "insert 4" gives "0123x4", and 5 is refused because only adding can
        // append.
        const char* pszOrdre;
        // A refused operation sends no notice. Exchanging a position with itself still sends one,
        // and removing all sends one for each of the five children.
        int nAjouts, nModifs;  // notices received by the owner
    } const cas[] = {
        {"exchange 1 3", ech(1, 3), 0, "03214", 0, 1},
        {"exchange 3 1", ech(3, 1), 0, "03214", 0, 1},
        {"exchange 2 2", ech(2, 2), 0, "01234", 0, 1},
        {"exchange 0 5", ech(0, 5), kHORS, "01234", 0, 0},
        {"move 4 0", dep(4, 0), 0, "40123", 0, 1},
        {"move 0 4", dep(0, 4), 0, "12340", 0, 1},
        {"move -1 0", dep(-1, 0), kHORS, "01234", 0, 0},
        {"remove 2", sup(2), 0, "0134", 0, 1},
        {"remove 5", sup(5), kHORS, "01234", 0, 0},
        {"remove -1", sup(-1), kHORS, "01234", 0, 0},
        {"insert 0", ins(0), 0, "x01234", 1, 0},
        {"insert 4", ins(4), 0, "0123x4", 1, 0},
        {"insert at the count", ins(5), kHORS, "01234", 0, 0},
        {"insert -1", ins(-1), kHORS, "01234", 0, 0},
        {"remove all", [](IObjetCollectionModifiable* pi) { return pi->veSupprimeToutElementCollection(nullptr, nullptr); },
         0, "", 0, 5},
        {"add an e-mail",
         [](IObjetCollectionModifiable* pi) {
             // e and piE each hold a reference, and both are released even though the addition is
             // refused.
             CEmail* e = CEmail::s_pclCreeObjet(nullptr, nullptr);
             IObjetBase* piE = e->vpiGetObjetBase();
             int n = -1;
             const int r = pi->veAjouteElementCollection(piE, n, nullptr, nullptr);
             piE->vRelease();
             e->vRelease();
             return r;
         },
         kHORS, "01234", 0, 0},
    };
    for (const auto& c : cas) {
        // The framework has already run SetUp once, so the entry is replaced before each case. The
        // last one is left for the framework's own TearDown.
        TearDown();
        SetUp();
        IObjetCollectionModifiable* pi = piCollection();
        for (const wchar_t* psz : {L"0", L"1", L"2", L"3", L"4"}) {
            IObjetBase* t = piTelephone(psz);
            int n = -1;
            ASSERT_EQ(pi->veAjouteElementCollection(t, n, nullptr, nullptr), 0);
            t->vRelease();
        }
        // Filling the list has itself notified the owner, so the counters restart here and show
        // the tested operation alone.
        m_pclEntree->m_nAjouts = m_pclEntree->m_nModifs = 0;
        EXPECT_EQ(c.op(pi), c.nReponse) << c.pszNom;
        EXPECT_EQ(sOrdre(pi), c.pszOrdre) << c.pszNom;
        EXPECT_EQ(m_pclEntree->m_nAjouts, c.nAjouts) << c.pszNom;
        EXPECT_EQ(m_pclEntree->m_nModifs, c.nModifs) << c.pszNom;
        pi->vRelease();
    }
}

// Two reads of the property are two collections over one list; one made
// before the list existed finds it when it adds.
TEST_F(EnumerateurParties, TwoCollectionsShareTheOwnersList) {
    IObjetCollectionModifiable* a = piCollection();
    IObjetCollectionModifiable* b = piCollection();
    IObjetBase* t = piTelephone(L"1");
    int n = -1;
    EXPECT_EQ(a->veAjouteElementCollection(t, n, nullptr, nullptr), 0);
    EXPECT_EQ(piLecture(b)->vnGetNbElementCollection(nullptr, nullptr), 0) << "b looked the list up when made";
    // The same object is added a second time and is not rejected as a duplicate: the list then
    // counts 2.
    EXPECT_EQ(b->veAjouteElementCollection(t, n, nullptr, nullptr), 0);
    EXPECT_EQ(n, 1) << "b added to a's list";
    EXPECT_EQ(m_pclEntree->mapGetProprietes().tabListes().size(), 1u);
    IObjetCollectionModifiable* c = piCollection();
    EXPECT_EQ(piLecture(c)->vnGetNbElementCollection(nullptr, nullptr), 2);
    for (auto* pi : {a, b, c}) pi->vRelease();
    t->vRelease();
}

TEST_F(EnumerateurParties, AnswersOfWhatIsNotOffered) {
    IObjetCollectionModifiable* pi = piCollection();
    IObjetCollection* piLu = piLecture(pi);
    int n = 0;
    CAny a;
    EXPECT_EQ(piLu->vnGetVersionIObjetCollection(), 8);
    EXPECT_EQ(pi->vnGetVersionIObjetCollectionModifiable(), 1);
    EXPECT_FALSE(piLu->vbElementAutoExtensible());
    EXPECT_TRUE(piLu->vbReferenceElementCollection());
    EXPECT_EQ(piLu->veCollectionAutoAgrandissement(), 1);
    // Three refusals are told apart by their codes: kHORS for a bad position or type, 0x80000002
    // for adding or inserting an empty element, and 0x80000003 for this operation and the variants
    // taking a parameter.
    EXPECT_EQ(piLu->__veOperationInutilise__(), static_cast<int>(0x80000003u));
    EXPECT_EQ(pi->veAjouteElementCollectionVide(n, nullptr, nullptr), static_cast<int>(0x80000002u));
    EXPECT_EQ(pi->veInsereElementCollectionVide(0, nullptr, nullptr), static_cast<int>(0x80000002u));
    EXPECT_EQ(pi->veAjouteElementCollectionParametre(a, n, nullptr, nullptr), static_cast<int>(0x80000003u));
    EXPECT_EQ(pi->veInsereElementCollectionParametre(0, a, nullptr, nullptr), static_cast<int>(0x80000003u));
    pi->vRelease();
}
