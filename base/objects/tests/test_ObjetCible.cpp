// Value bindings: the target's binding created on demand through the global
// factory, every transfer and notification forwarded with its arguments (and
// answering true without a binding, which it does not create), the renaming
// on both sides of the factory's version 2, unbinding, and the source side.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/abi/ILiaisonObjet.h"
#include "base/objects/ObjetCible.h"
#include "base/objects/ObjetSource.h"
#include "base/objects/tests/ObjetsTestOutils.h"
#include "base/strings/Tstring.h"

using kvobjetstest::CFactoryHote;
using kvobjetstest::Hex;

namespace {

// The count is a stub that answers 1 and deletes nothing, so the tests can keep their targets on
// the stack and let the scope destroy them.
class CCibleTest final : public CObjetCible {
public:
    int vAddRef() override { return 1; }
    int vRelease() override { return 1; }
};

// Same stub count as CCibleTest: a source lives on the stack and its destructor runs at the end of
// the scope.
class CSourceTest final : public CObjetSource {
public:
    int vAddRef() override { return 1; }
    int vRelease() override { return 1; }
};

template <typename T>
T* Faux(intptr_t n) {
    return reinterpret_cast<T*>(n);
}
// Fake arguments, never dereferenced; the journal shows them as numbers.
IObjetBase* const O = Faux<IObjetBase>(16);
// The addresses differ from one constant to the next, so two arguments passed in the wrong order
// change the journal line.
IObjetBase* const A = Faux<IObjetBase>(24);
CXError* const E = Faux<CXError>(32);
CAny* const V = Faux<CAny>(40);
IObjetAPCodeOBJ* const OBJ = Faux<IObjetAPCodeOBJ>(48);
IObjetAPCodePage* const PAGE = Faux<IObjetAPCodePage>(56);
IObjetAPCodeETA* const ETAT = Faux<IObjetAPCodeETA>(64);

// One forwarded call and the line it must leave in the journal, without the "cible." prefix that
// the test adds. When there is no binding the text only names the case in a failure message.
struct STCasTransfert {
    const wchar_t* pszJournal;
    std::function<bool(CObjetCible&)> fAppel;
};

// The table is shared by the tests with and without a binding, and is built on the first call. The
// integers vary between rows, so an operation that passed on a fixed number, or reached its
// neighbour, would not match. An operation added to the target needs its row here to be covered by
// both tests.
const std::vector<STCasTransfert>& Transferts() {
    static const std::vector<STCasTransfert> a = {
        {L"SourceVersCible 32 1", [](CObjetCible& c) { return c.bSourceVersCible(E, 1); }},
        {L"GetValeurSource 40 32 2", [](CObjetCible& c) { return c.bGetValeurSource(V, E, 2); }},
        {L"SourceVersCibleObjet 16 24 32 3", [](CObjetCible& c) { return c.bSourceVersCibleObjet(O, A, E, 3); }},
        {L"SourceVersCibleObjetOBJ 16 48 32 4", [](CObjetCible& c) { return c.bSourceVersCibleObjetOBJ(O, OBJ, E, 4); }},
        {L"SourceVersCibleObjetPAGE 16 56 32 5",
         [](CObjetCible& c) { return c.bSourceVersCibleObjetPAGE(O, PAGE, E, 5); }},
        {L"SourceVersCibleObjetETAT 16 64 32 6",
         [](CObjetCible& c) { return c.bSourceVersCibleObjetETAT(O, ETAT, E, 6); }},
        {L"GetValeurSourceObjet 16 40 32 7", [](CObjetCible& c) { return c.bGetValeurSourceObjet(O, V, E, 7); }},
        {L"SourceVersCibleIndice 9 16 32 8", [](CObjetCible& c) { return c.bSourceVersCibleIndice(9, O, E, 8); }},
        {L"SourceVersCibleIndiceOBJ 9 48 32 1",
         [](CObjetCible& c) { return c.bSourceVersCibleIndiceOBJ(9, OBJ, E, 1); }},
        {L"SourceVersCibleIndicePAGE 9 56 32 2",
         [](CObjetCible& c) { return c.bSourceVersCibleIndicePAGE(9, PAGE, E, 2); }},
        {L"SourceVersCibleIndiceETAT 9 64 32 3",
         [](CObjetCible& c) { return c.bSourceVersCibleIndiceETAT(9, ETAT, E, 3); }},
        {L"GetValeurSourceIndice 5 40 32 4", [](CObjetCible& c) { return c.bGetValeurSourceIndice(5, V, E, 4); }},
        {L"CibleVersSource 32 5", [](CObjetCible& c) { return c.bCibleVersSource(E, 5); }},
        {L"SetValeurSource 40 32 6", [](CObjetCible& c) { return c.bSetValeurSource(V, E, 6); }},
        {L"CibleVersSourceObjet 16 24 32 7", [](CObjetCible& c) { return c.bCibleVersSourceObjet(O, A, E, 7); }},
        {L"CibleVersSourceObjetOBJ 16 48 32 8", [](CObjetCible& c) { return c.bCibleVersSourceObjetOBJ(O, OBJ, E, 8); }},
        {L"CibleVersSourceObjetPAGE 16 56 32 1",
         [](CObjetCible& c) { return c.bCibleVersSourceObjetPAGE(O, PAGE, E, 1); }},
        {L"CibleVersSourceObjetETAT 16 64 32 2",
         [](CObjetCible& c) { return c.bCibleVersSourceObjetETAT(O, ETAT, E, 2); }},
        {L"SetValeurSourceObjet 16 40 32 3", [](CObjetCible& c) { return c.bSetValeurSourceObjet(O, V, E, 3); }},
        {L"CibleVersSourceIndice 7 16 32 4", [](CObjetCible& c) { return c.bCibleVersSourceIndice(7, O, E, 4); }},
        {L"CibleVersSourceIndiceOBJ 7 48 32 5",
         [](CObjetCible& c) { return c.bCibleVersSourceIndiceOBJ(7, OBJ, E, 5); }},
        {L"CibleVersSourceIndicePAGE 7 56 32 6",
         [](CObjetCible& c) { return c.bCibleVersSourceIndicePAGE(7, PAGE, E, 6); }},
        {L"CibleVersSourceIndiceETAT 7 64 32 7",
         [](CObjetCible& c) { return c.bCibleVersSourceIndiceETAT(7, ETAT, E, 7); }},
        {L"SetValeurSourceIndice 3 40 32 8", [](CObjetCible& c) { return c.bSetValeurSourceIndice(3, V, E, 8); }},
        {L"NotifieModification 11 12 32", [](CObjetCible& c) { return c.bNotifieModification(11, 12, E); }},
        {L"NotifieModificationObjet 16 13 14 32",
         [](CObjetCible& c) { return c.bNotifieModificationObjet(O, 13, 14, E); }},
        {L"NotifieModificationObjetOBJ 48 15 16 32",
         [](CObjetCible& c) { return c.bNotifieModificationObjetOBJ(OBJ, 15, 16, E); }},
        {L"NotifieModificationObjetPAGE 56 17 18 32",
         [](CObjetCible& c) { return c.bNotifieModificationObjetPAGE(PAGE, 17, 18, E); }},
        {L"NotifieModificationObjetETAT 64 19 20 32",
         [](CObjetCible& c) { return c.bNotifieModificationObjetETAT(ETAT, 19, 20, E); }},
    };
    return a;
}

}  // namespace

TEST(ObjetCible, WithoutBindingTransfersAnswerTrueAndCreateNothing) {
    CFactoryHote factory;
    // The host's bindings would answer false, so a true answer below can come only from the target
    // itself.
    kvhost::Objets().bReponseLiaison = false;
    CCibleTest c;
    for (const STCasTransfert& t : Transferts()) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(t.pszJournal)));
        EXPECT_TRUE(t.fAppel(c));
    }
    EXPECT_FALSE(c.bAvecLiaison());
    EXPECT_TRUE(kvhost::Objets().Journal().empty()) << "the factory is not contacted";
}

TEST(ObjetCible, BindingForwardsEveryTransferWithItsArguments) {
    CFactoryHote factory;
    CCibleTest c;
    // A fatal check, because without a binding the transfers below would answer true and write
    // nothing to the journal.
    ASSERT_TRUE(c.bSetLiaisonSource(L"CLIENT.Nom", E));
    EXPECT_EQ(c.dwGetMotLiaison(), 0x51u) << "the binding updates the word it receives by address";
    // The order matters: the factory first creates the binding for this target's IObjetCible part,
    // then the binding receives the source. The 0 in the second entry is the word before the
    // binding changed it, and 32 is the address of E.
    EXPECT_EQ(kvhost::Objets().Journal(),
              (std::vector<std::wstring>{L"factory.liaisonCible " + Hex(static_cast<IObjetCible*>(&c)),
                                         L"cible.SetLiaisonSource 0 32 CLIENT.Nom"}));
    // Both answers are tried because true alone would not tell a forwarded result from the answer
    // given without a binding.
    for (bool bReponse : {true, false}) {
        kvhost::Objets().bReponseLiaison = bReponse;
        for (const STCasTransfert& t : Transferts()) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(t.pszJournal)));
            EXPECT_EQ(t.fAppel(c), bReponse);
            // The journal keeps growing through the loops, so only its last entry belongs to the
            // call just made.
            EXPECT_EQ(kvhost::Objets().Journal().back(), std::wstring(L"cible.") + t.pszJournal);
        }
    }
    // One creation for the whole test shows that the transfers reuse the binding made by
    // bSetLiaisonSource.
    EXPECT_EQ(kvhost::Objets().nLiaisonsCibleCreees, 1);
}

TEST(ObjetCible, BindingToAnItemAndItsFailures) {
    CFactoryHote factory;
    {
        CCibleTest c;
        // The word the host will write is changed to 7, so that its passage can be followed: the
        // target holds 7 after this call, and the next call hands 7 to the binding, as the journal
        // entry "16 7 32" shows.
        kvhost::Objets().dwMotApresLiaison = 7;
        EXPECT_TRUE(c.bSetLiaisonRubrique(O, L"Client", L"Nom", E));
        EXPECT_EQ(c.dwGetMotLiaison(), 7u);
        // The refusal concerns the item, not the binding: the existing one is kept, so the number
        // of creations stays at 1.
        kvhost::Objets().bReponseLiaison = false;
        EXPECT_FALSE(c.bSetLiaisonRubrique(O, L"Client", L"Ville", E)) << "the binding's refusal comes back";
        EXPECT_EQ(kvhost::Objets().Journal().back(), L"cible.SetLiaisonRubrique 16 7 32 Client Ville");
        EXPECT_EQ(kvhost::Objets().nLiaisonsCibleCreees, 1);
    }
    EXPECT_EQ(kvhost::Objets().Journal().back(), L"cible.detruite") << "the destructor releases, without unbinding";

    // Here the factory exists but gives no binding, so the request fails and the target must stay
    // without one.
    kvhost::Objets().bDonneLiaisonCible = false;
    CCibleTest c;
    EXPECT_FALSE(c.bSetLiaisonSource(L"X", E));
    EXPECT_FALSE(c.bAvecLiaison());

    // This second installer clears the journal and removes the factory until the end of the scope.
    // Destruction runs in reverse order, so it puts back the host's factory before the first
    // installer restores the one found at the start.
    CFactoryHote sansFactory(false);
    // The earlier failure left c without a binding, so this call needs a factory again and must
    // fail without one.
    EXPECT_FALSE(c.bSetLiaisonRubrique(O, L"a", L"b", E));
    EXPECT_TRUE(kvhost::Objets().Journal().empty());
}

TEST(ObjetCible, UnbindingForgetsTheBinding) {
    CFactoryHote factory;
    CCibleTest c;
    // Unbinding a target that was never bound is allowed and must not reach the host.
    c.SupprimeLiaison();
    EXPECT_TRUE(kvhost::Objets().Journal().empty()) << "nothing to unbind";
    ASSERT_TRUE(c.bSetLiaisonSource(L"S", E));
    c.SupprimeLiaison();
    EXPECT_FALSE(c.bAvecLiaison());
    std::vector<std::wstring> j = kvhost::Objets().Journal();
    // Guards the index j.size() - 2 below, which would wrap around on a shorter journal.
    ASSERT_GE(j.size(), 2u);
    // The binding is told to unbind while the target still holds its reference; the release that
    // follows is the last one and destroys it.
    EXPECT_EQ(j[j.size() - 2], L"cible.SupprimeLiaison");
    EXPECT_EQ(j.back(), L"cible.detruite");
    // With the host set to answer false, the true answer below proves that the call no longer
    // reaches a binding.
    kvhost::Objets().bReponseLiaison = false;
    EXPECT_TRUE(c.bCibleVersSource(E, 0)) << "no binding any more";
    EXPECT_EQ(kvhost::Objets().nLiaisonsVivantes, 0);
}

// Above version 2 the factory computes the new text; otherwise the target
// binding does, created if needed; the result is unchanged when neither can.
TEST(ObjetCible, RenamingOnBothSidesOfVersionTwo) {
    CFactoryHote factory;
    // The text has 4 + 300 + 7 = 311 characters, to exercise a result too long for a first
    // attempt: its rows expect Renomme twice. It ends in SAISIE and not SAISIE1, so nothing in it
    // is renamed and it must come back whole.
    const std::wstring sLong = L"FEN." + std::wstring(300, L'x') + L".SAISIE";
    struct {
        int nVersion;
        bool bRenommeParLiaison;
        const wchar_t* pszA;
        const wchar_t* pszAttendu;
        std::vector<std::wstring> journal;
    } aCas[] = {
        {3, true, L"FEN.SAISIE1", L"FEN.NOM", {L"factory.Renomme"}},
        {9, false, L"FEN.SAISIE1", L"FEN.NOM", {L"factory.Renomme"}},
        {2, true, L"FEN.SAISIE1", L"FEN.NOM", {L"factory.liaisonCible *", L"cible.Renomme"}},
        {1, false, L"FEN.SAISIE1", L"avant", {L"factory.liaisonCible *", L"cible.Renomme"}},
        {3, true, sLong.c_str(), nullptr, {L"factory.Renomme", L"factory.Renomme"}},
        {2, true, sLong.c_str(), nullptr, {L"factory.liaisonCible *", L"cible.Renomme", L"cible.Renomme"}},
    };
    for (const auto& c : aCas) {
        SCOPED_TRACE(c.nVersion);
        // The journal is compared whole for each row, so the entries of the previous row are
        // removed first.
        kvhost::Objets().Efface();
        kvhost::Settings().nVersionFactory = c.nVersion;
        kvhost::Objets().bRenommeParLiaison = c.bRenommeParLiaison;
        // A new target for each row, so that the rows of versions 1 and 2 start without a binding
        // and show its creation.
        CCibleTest cible;
        // The initial text is a marker: finding it again, as the row of version 1 expects, means
        // that the result was not written.
        CTString s(L"avant");
        cible.RenommeLiaisonSource(&s, c.pszA, L"SAISIE1", L"NOM");
        // A null expected text stands for the long name, which is built again here because it must
        // come back unchanged.
        std::wstring sAttendu = c.pszAttendu ? c.pszAttendu : L"FEN." + std::wstring(300, L'x') + L".SAISIE";
        EXPECT_EQ(std::wstring(s.pszGet()), sAttendu);
        std::vector<std::wstring> j = kvhost::Objets().Journal();
        // The creation entry ends with the target's address, which changes from one run to
        // another, so it is cut to a fixed form before the comparison.
        for (std::wstring& e : j)
            if (e.rfind(L"factory.liaisonCible", 0) == 0) e = L"factory.liaisonCible *";
        EXPECT_EQ(j, c.journal);
    }
    // Without a factory (and no binding yet) the text stays as it was.
    CFactoryHote sansFactory(false);
    CCibleTest cible;
    CTString s(L"avant");
    // Having neither a factory nor a binding is not an error for the caller: the call returns and
    // leaves the result alone.
    cible.RenommeLiaisonSource(&s, L"A.B", L"B", L"C");
    EXPECT_EQ(std::wstring(s.pszGet()), L"avant");
}

TEST(ObjetSource, BindingOnRequestWithOneMoreReference) {
    CFactoryHote factory;
    {
        CSourceTest s;
        EXPECT_EQ(s.vnGetVersionIObjetSource(), 1);
        ILiaisonSource* pi = s.vpiGetILiaisonSource();
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(s.vpiGetILiaisonSource(), pi);
        // The source holds one reference and each of the two requests added one, which makes 3;
        // the two releases therefore answer 2, then 1.
        EXPECT_EQ(pi->vRelease(), 2);
        EXPECT_EQ(pi->vRelease(), 1) << "the source keeps its own reference";
        EXPECT_EQ(kvhost::Objets().nLiaisonsSourceCreees, 1);
        // The source is recorded through its IObjetSource part, the pointer type the factory
        // receives, hence the cast before the address is written.
        EXPECT_EQ(kvhost::Objets().Journal().front(), L"factory.liaisonSource " + Hex(static_cast<IObjetSource*>(&s)));
        s.SupprimeLiaison();
        EXPECT_FALSE(s.bAvecLiaison());
        std::vector<std::wstring> j = kvhost::Objets().Journal();
        // Unbinding comes before the destruction, which also shows that the source's reference was
        // the last one left.
        EXPECT_EQ(std::vector<std::wstring>(j.end() - 2, j.end()),
                  (std::vector<std::wstring>{L"source.SupprimeLiaison", L"source.detruite"}));
        ILiaisonSource* pi2 = s.vpiGetILiaisonSource();
        ASSERT_NE(pi2, nullptr) << "a new binding on the next request";
        // The new binding stood at 2, one reference for the source and one for this request.
        EXPECT_EQ(pi2->vRelease(), 1);  // the source's own reference goes with its destructor
    }
    // Checked before the next installer, which clears the journal. The last entry shows that the
    // source's destructor released the second binding.
    EXPECT_EQ(kvhost::Objets().Journal().back(), L"source.detruite");
    EXPECT_EQ(kvhost::Objets().nLiaisonsVivantes, 0);

    CFactoryHote sansFactory(false);
    CSourceTest s;
    EXPECT_EQ(s.vpiGetILiaisonSource(), nullptr);
}

// The global factory's order is ours, chosen once: the first three
// operations stay where modules already call them.
TEST(GlobalFactory, OperationsAtTheirChosenSlots) {
    using kvobjetstest::nSlot;
    using kvobjetstest::pfnSlot;
    using F = IGlobalFactory;
    // Modules call the factory by position, so an operation inserted before another shifts the
    // ones after it and breaks them; a new one belongs after the last.
    EXPECT_EQ(nSlot(&F::nGetVersion), 0u);
    EXPECT_EQ(nSlot(&F::piGetTypeParReference), 1u);
    EXPECT_EQ(nSlot(&F::RemplitErreur), 2u);
    EXPECT_EQ(nSlot(&F::piCreeKLObjetComposante), 3u);
    EXPECT_EQ(nSlot(&F::piCreeLiaisonCible), 4u);
    EXPECT_EQ(nSlot(&F::piCreeLiaisonSource), 5u);
    EXPECT_EQ(nSlot(&F::nRenommeLiaisonSource), 6u);

    CFactoryHote factory;
    IGlobalFactory* pi = kvhost::GlobalFactory();
    kvhost::Settings().nVersionFactory = 3;
    EXPECT_EQ(pfnSlot<int (*)(void*)>(pi, 0)(pi), 3);
    // The factory only records this address, 144 in decimal, as the journal check at the end
    // expects.
    auto* piCible = Faux<IObjetCible>(0x90);
    ILiaisonCible* piLiaison = pfnSlot<ILiaisonCible* (*)(void*, IObjetCible*)>(pi, 4)(pi, piCible);
    ASSERT_NE(piLiaison, nullptr);
    // The caller holds the only reference on a binding obtained directly from the factory, so this
    // release destroys it and leaves "cible.detruite" in the journal.
    piLiaison->vRelease();
    wchar_t sz[4];
    // The full result, A.CDE, has 5 characters and that length is the answer, although the buffer
    // of 4 has room for only three and the terminator. A caller can compare the answer with its
    // capacity to learn that the text was cut.
    EXPECT_EQ((pfnSlot<int (*)(void*, wchar_t*, int, const wchar_t*, const wchar_t*, const wchar_t*)>(pi, 6)(
                  pi, sz, 4, L"A.B", L"B", L"CDE")),
              5);
    EXPECT_EQ(std::wstring(sz), L"A.C") << "cut to the capacity, terminated";
    EXPECT_EQ(kvhost::Objets().Journal(),
              (std::vector<std::wstring>{L"factory.liaisonCible 144", L"cible.detruite", L"factory.Renomme"}));
}
