// The common part of windows and controls: lifetime and aggregate, the
// common record (hand-made bytes and bytes of the fixture writer), the
// machine's services and the checks before event code runs.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <cstring>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/application/DescriptionQuestionExec.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/animation/AnimateurObj.h"
#include "gui/fenetre/ControleurBase.h"
#include "gui/fenetre/VueBase.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace {

// The string allocator and the locale service (standard forms of names).
const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest);

using kvessai::CFenCommunEssai;
using kvhost::CHostExecutionCode;
using kvhost::CHostVM;
using Octets = std::vector<uint8_t>;

// ---- Bytes written by hand ----
void Ajoute(Octets& b, const void* p, size_t n) {
    // The bytes go in as they lie in memory, so the integers of a hand-made record have the byte
    // order of the machine that runs the test.
    const auto* q = static_cast<const uint8_t*>(p);
    b.insert(b.end(), q, q + n);
}
// Takes a 32-bit value, so a plain literal such as 0 adds four bytes. It returns the vector, so
// the fields chain; in nested helper calls the innermost one writes first, as in U64(T(b, sNom),
// 0x1122), where the name precedes the identity.
Octets& operator<<(Octets& b, int32_t n) {
    Ajoute(b, &n, 4);
    return b;
}
Octets& U16(Octets& b, uint16_t n) {
    Ajoute(b, &n, 2);
    return b;
}
Octets& U64(Octets& b, uint64_t n) {
    Ajoute(b, &n, 8);
    return b;
}
// A stored text: marked UTF-8, the empty text as one zero byte.
Octets& T(Octets& b, const std::string& sUtf8) {
    if (sUtf8.empty()) {
        b.push_back(0);
        return b;
    }
    // The size word counts the whole stored text: 4 bytes of opening mark, 4 of the size itself,
    // the characters, 1 zero and 4 of closing mark, hence 13 more than the text. "OBJ" takes 16
    // bytes, and Mode1LeavesOutNameAndIdentity relies on that number.
    b << static_cast<int32_t>(0xF188CEFFu) << static_cast<int32_t>(sUtf8.size() + 13);
    Ajoute(b, sUtf8.data(), sUtf8.size());
    b.push_back(0);
    return b << static_cast<int32_t>(0xE198EDFEu);
}

// A common record of a given version: name sNom and identity 0x1122 unless
// bSansNom; every item filled; nTailleFin the trailing size word (from 606).
Octets Enregistrement(int32_t nVersion, bool bSansNom = false, int32_t nTailleFin = 4,
                      const std::string& sNom = "OBJ") {
    Octets b;
    b << nVersion;
    if (!bSansNom) U64(T(b, sNom), 0x1122);
    // In order: initial x, y, width and height, then the four limits, then the initial visibility.
    // The values all differ, so a reader that swaps two fields is caught. Visibility is 0 because
    // a new object starts at 1.
    b << 10 << 20 << 300 << 40 << 50 << 60 << 700 << 80 << 0;
    T(T(T(b, "CLIC"), "DOUBLE"), "*");
    b << 3;
    T(T(T(b, "t\xC3\xA9xte1"), "note"), "titre");
    // Each block depends on the version alone and they add up: 602 stops after the three texts
    // above, 603 adds two texts, an integer and a message, 604 a cursor, 606 the trailing size. A
    // new block must keep this order, since the tests compare and cut these bytes.
    if (nVersion >= 603) {
        T(T(b, "t2"), "t3");
        b << -5;
        T(b, "msg");
    }
    if (nVersion >= 604) T(U16(b, 7), "curseur");
    if (nVersion >= 606) {
        // The trailing size counts its own four bytes. With 4 nothing follows; with 12 the loop
        // adds 8 filler bytes; with 0 or 2 it adds none, which gives the odd sizes the trailing
        // size test needs.
        b << nTailleFin;
        for (int i = 4; i < nTailleFin; ++i) b.push_back(0xEE);
    }
    return b;
}

// A buffer holding the bytes, read from the start.
struct Tampon {
    CKVBuffer b;
    explicit Tampon(const Octets& o) {
        // An empty vector leaves the buffer as constructed. The test that cuts records relies on
        // this for its cut at 0 bytes.
        if (!o.empty()) b.Set(o.data(), o.size());
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    }
};

Octets Ecrit(CFenCommunEssai& o, int nMode = 0) {
    CKVBuffer b;
    COptionsSerializeObj opt;
    opt.nMode = nMode;
    o._vSerialize(b, opt);
    // After writing, the position stands at the end and the offset equals the bytes written, so
    // position minus offset is the start of the data. The copy is needed because the buffer dies
    // on return.
    const uint8_t* p = b.pbyGetPosition() - b.nGetOffset();
    return Octets(p, p + b.nGetOffset());
}

// The user error code thrown by the reader, 0 when it read.
unsigned nLit(CFenCommunEssai& o, const Octets& octets, int nMode = 0) {
    Tampon t(octets);
    COptionsDeserializeObj opt;
    opt.nMode = nMode;
    // Catches the library's own error type alone; any other exception goes on to the test
    // framework and fails the test. Bytes left after the record are not reported here, so tests
    // that care about them use Tampon directly.
    try {
        o._vDeserialize(t.b, opt);
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

// Copies into a std::wstring so that EXPECT_EQ compares the characters and not two pointers.
std::wstring W(const CTString& s) { return s.pszGet(); }

// A state of the object that a refused record must leave as it was.
void Remplit(CFenCommunEssai& o) {
    // These values differ from those of Enregistrement, so one field taken from a refused record
    // shows up. VerifieInchange repeats them: change both together.
    o.SetName(L"AVANT");
    o.SetInitial(1, 2, 3, 4);
    o.rsNote().Set(L"note avant");
    o.rsMessage().Set(L"message avant");
    o.rnEntier() = 42;
    CFenCommun::s_SetNomStandard(o.rclClicDroit(), L"AVANT_CLIC");
}
void VerifieInchange(CFenCommunEssai& o) {
    // Checks the six items that Remplit sets. Identity, limits and the other texts are not
    // compared, so an item added to one function belongs in the other too.
    EXPECT_STREQ(o.pszGetName(), L"AVANT");
    EXPECT_EQ(o.Initial(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(W(o.sGetNote()), L"note avant");
    EXPECT_EQ(W(o.sGetMessage()), L"message avant");
    EXPECT_EQ(o.nGetEntierCommun(), 42);
    EXPECT_STREQ(o.clGetNomClicDroit().pszGet(), L"AVANT_CLIC");
}

// ---------------------------------------------------------------------------
// Lifetime

TEST(FenCommun, ReleaseAtOneDeletesAndAnswersZero) {
    // The object adds to this counter when it is destroyed. The count starts at 1, AddRef makes it
    // 2, and the two releases answer 1 then 0. After the second one the pointer must not be used,
    // so the counter is what proves the deletion.
    int nDetruits = 0;
    auto* pcl = new CFenCommunEssai(&nDetruits);
    pcl->AddRef();
    EXPECT_EQ(pcl->nRelease(), 1);
    EXPECT_EQ(nDetruits, 0);
    EXPECT_EQ(pcl->nRelease(), 0);
    EXPECT_EQ(nDetruits, 1);
}

TEST(FenCommun, AggregateMadeOnceSharesTheCount) {
    int nDetruits = 0;
    auto* pcl = new CFenCommunEssai(&nDetruits);
    void* p1 = pcl->pIQueryInterface();
    void* p2 = pcl->PIGetInterface();
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1, p2);
    // One reference from construction and one for each of the two interface requests. Both
    // requests return the same aggregate, yet each one has to be released.
    EXPECT_EQ(pcl->nGetRefFen(), 3);
    // A void pointer may only be cast back to the type it was made from, so the cast goes to the
    // concrete aggregate class first and to its interface after that. A direct cast to the
    // interface could give a wrong address.
    auto* pi = static_cast<IObjetAPCodeOBJ*>(static_cast<CIObjetAPCodeOBJ*>(p1));
    EXPECT_EQ(pi->vpclGetObjetAPCodeOBJ(), pcl);
    EXPECT_EQ(pi->vRelease(), 2);
    EXPECT_EQ(pi->vRelease(), 1);
    // The animator is made on first request and kept.
    CAnimateurObj* pclAnim = pcl->pclGetAnimateur();
    EXPECT_EQ(pcl->pclGetAnimateur(), pclAnim);
    EXPECT_FALSE(pclAnim->bEnCours());
    EXPECT_EQ(pi->vRelease(), 0);
    EXPECT_EQ(nDetruits, 1);
}

TEST(FenCommun, OwnsItsProcessingOverrideAndMessageTable) {
    // Counts its destructions through a pointer, because the counter has to be read after the
    // object is gone.
    struct CSurcharge : ISurchargeTraitement {
        int* pn;
        explicit CSurcharge(int* p) : pn(p) {}
        ~CSurcharge() override { ++*pn; }
    };
    // Stands on the stack, so vRelease just counts and frees nothing. It is declared before the
    // inner block because the window releases it from its destructor.
    struct CTableWM : ITableEvenementWM {
        std::vector<uint32_t> messages;
        int nReleases = 0;
        void vAjouteEvenement(uint32_t n, void*) override { messages.push_back(n); }
        void vRelease() override { ++nReleases; }
    } clTable;
    int nSurchargesDetruites = 0;
    {
        CFenCommunEssai o;
        o.AddWMEvent(0x201, nullptr);  // no table: nothing
        o.SetTableEvenementWM(&clTable);
        o.AddWMEvent(0x202, nullptr);
        EXPECT_EQ(clTable.messages, (std::vector<uint32_t>{0x202}));
        // The window takes ownership, so the override has to come from new. Once the next one is
        // set, p1 points to freed memory.
        auto* p1 = new CSurcharge(&nSurchargesDetruites);
        EXPECT_TRUE(o.vbSetTraitementChamp(p1));
        EXPECT_EQ(o.vpiGetTraitementChamp(), p1);
        // A new override replaces (and deletes) the one before.
        EXPECT_TRUE(o.vbSetTraitementChamp(new CSurcharge(&nSurchargesDetruites)));
        EXPECT_EQ(nSurchargesDetruites, 1);
    }
    // The first override went when it was replaced, the second with the window at the end of the
    // block; the message table was released once at that same moment.
    EXPECT_EQ(nSurchargesDetruites, 2);
    EXPECT_EQ(clTable.nReleases, 1);
}

TEST(FenCommun, ViewAndControllerMadeOnceAndFreedInOrder) {
    std::vector<std::string> journal;
    // A local class cannot use the variables of the function around it, so the journal is handed
    // over as a pointer. The destructors write to it, which makes the order of freeing visible.
    struct CVue : CVueBase {
        std::vector<std::string>* p;
        explicit CVue(std::vector<std::string>* q) : p(q) {}
        ~CVue() override { p->push_back("vue"); }
        IVueChamp* vpiGetVueChamp() override { return nullptr; }
        int veGetType() override { return 3; }
        void _vOnModifModele(eVUEMODIF, unsigned, long) override {}
        void _vOnModifPropModele(EPropriete, unsigned, long) override {}
        void _vOnModifPropSousElemModele(EPropriete, int, unsigned, long) override {}
    };
    struct CControleur : CControleurBase {
        std::vector<std::string>* p;
        explicit CControleur(std::vector<std::string>* q) : p(q) {}
        ~CControleur() override { p->push_back("controleur"); }
        int veGetType() override { return 3; }
    };
    // Notes the kind asked for at each creation, so the length of the list tells how often the
    // window tried. With bVue false the view creation answers null.
    struct CAvecVue : CFenCommunEssai {
        std::vector<std::string>* p = nullptr;
        bool bVue = true;
        std::vector<int> types;
        CVueBase* vpclCreateVue(int n) override {
            types.push_back(n);
            return bVue ? new CVue(p) : nullptr;
        }
        CControleurBase* vpclCreateControleur(int n) override {
            types.push_back(n);
            return new CControleur(p);
        }
    };
    for (const bool bVue : {true, false}) {
        SCOPED_TRACE(bVue);
        journal.clear();
        CAvecVue o;
        o.p = &journal;
        o.bVue = bVue;
        o._CreeVueEtControleur();
        o._CreeVueEtControleur();
        // Kind 3, the Qt back end; with a view, made once; without one the
        // controller is still made only once.
        EXPECT_EQ(o.types, bVue ? (std::vector<int>{3, 3}) : (std::vector<int>{3, 3, 3}));
        EXPECT_NE(o.pclGetControleur(), nullptr);
        o._LibereVueEtControleur();
        // The view goes before the controller. The pointers checked below must be null afterwards,
        // or a later call would reach freed objects.
        EXPECT_EQ(journal, bVue ? (std::vector<std::string>{"vue", "controleur"})
                                : (std::vector<std::string>{"controleur"}));
        EXPECT_EQ(o.pclGetVue(), nullptr);
        EXPECT_EQ(o.pclGetControleur(), nullptr);
    }
}

// A property change of the model reaches its view (property, flags 0, the
// value given); while the view suspends its notifications nothing arrives;
// without a view nothing happens.
TEST(FenCommun, PropertyChangesReachTheView) {
    struct CVue : CVueBase {
        std::vector<std::pair<int, long>> recus;
        IVueChamp* vpiGetVueChamp() override { return nullptr; }
        int veGetType() override { return 3; }
        void _vOnModifModele(eVUEMODIF, unsigned, long) override {}
        void _vOnModifPropModele(EPropriete e, unsigned nFlags, long nData) override {
            EXPECT_EQ(nFlags, 0u);
            recus.emplace_back(e, nData);
        }
        void _vOnModifPropSousElemModele(EPropriete, int, unsigned, long) override {}
    };
    // Keeps a typed pointer to the view it creates, so that the test can read what arrived. The
    // window owns the view, and the pointer is stale once _LibereVueEtControleur has run.
    struct CAvecVue : CFenCommunEssai {
        CVue* pclVue = nullptr;
        CVueBase* vpclCreateVue(int) override { return pclVue = new CVue; }
    };
    CFenCommunEssai clSansVue;
    clSansVue.OnModifPropModele(16);
    CAvecVue o;
    o._CreeVueEtControleur();
    ASSERT_NE(o.pclVue, nullptr);
    o.OnModifPropModele(16);
    o.OnModifPropModele(329, 5);
    o.pclVue->SuspendNotifications();
    // This change is dropped, not held back: after notifications resume, the list still has just
    // the two earlier changes, and 61 does not appear.
    o.OnModifPropModele(61);
    o.pclVue->ReprendNotifications();
    // The first change was sent without a value and arrives with 0. The list belongs to the view,
    // so it is read before the view is freed.
    EXPECT_EQ(o.pclVue->recus, (std::vector<std::pair<int, long>>{{16, 0}, {329, 5}}));
    o._LibereVueEtControleur();
}

TEST(FenCommun, ConstructionDefaults) {
    CFenCommunEssai o;
    EXPECT_EQ(o.Limites(), (std::vector<int>{0, 0, 2147483647, 2147483647}));
    EXPECT_EQ(o.nVisibleInitial(), 1);
    EXPECT_EQ(o.nGetRefFen(), 1);
    EXPECT_EQ(o.byFlags(), 0);
    EXPECT_EQ(o.pclGetVue(), nullptr);
    // No view is made by the base class.
    o._CreeVueEtControleur();
    EXPECT_EQ(o.pclGetVue(), nullptr);
    EXPECT_EQ(o.pclGetControleur(), nullptr);
}

TEST(FenCommun, FromAWidgetToItsObject) {
    // A QWidget cannot be made without an application object, so the test stops here if there is
    // none.
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    // The table is shared by the whole process. It is cleared at the end only if it did not exist
    // before, so that a table set up elsewhere survives this test.
    const bool bTableAvant = CFenQT::s_pclGetTable() != nullptr;
    CFenQT::InitializeAll(nullptr);
    // A Qt side bound to a widget and joined to a common part.
    struct CFenQTCommun : CFenQT {
        CFenCommun* pclCommun = nullptr;
        CFenCommun* vpclGetFenCommun() override { return pclCommun; }
    } clQT;
    CFenCommunEssai o;
    clQT.pclCommun = &o;
    QWidget clLie, clLibre;
    // The lookup goes from the widget to the bound Qt side, and from there through
    // vpclGetFenCommun to the common part. A widget without a binding and a null widget both
    // answer null.
    CFenQT::SaveWindowInWidget(&clQT, &clLie);
    EXPECT_EQ(CFenCommun::s_pclGetFenCommunFromFenSysteme(&clLie), &o);
    EXPECT_EQ(CFenCommun::s_pclGetFenCommunFromFenSysteme(&clLibre), nullptr);
    EXPECT_EQ(CFenCommun::s_pclGetFenCommunFromFenSysteme(nullptr), nullptr);
    // The object is no control.
    EXPECT_EQ(CFenCommun::s_pclGetChampFromFenSysteme(&clLie), nullptr);
    // Removes the binding while the widget and the Qt side still exist, so the shared table keeps
    // no entry for objects that are about to leave the stack.
    CFenQT::SaveWindowInWidget(nullptr, &clLie);
    if (!bTableAvant) CFenQT::ClearAll();
}

TEST(FenCommun, DumpSizeCountsTheTextsAndTheStyle) {
    CFenCommunEssai o;
    // The size with empty texts is the base, so the test needs no knowledge of the fixed part. The
    // texts set below add 3 + 2 + 1 + 4 = 10, one for each character and not for each byte.
    const int nVide = o.vnGetTaillePourDump(3);
    o.rsTexte1().Set(L"abc");
    o.rsMessage().Set(L"de");
    o.rsMenuContextuel().Set(L"f");
    CFenCommun::s_SetNomStandard(o.rclDoubleClic(), L"ghij");
    EXPECT_EQ(o.vnGetTaillePourDump(3) - nVide, 10);
    // The object's own size unless flag 1.
    EXPECT_EQ(o.vnGetTaillePourDump(2) - o.vnGetTaillePourDump(3), static_cast<int>(sizeof(CFenCommun)));
    EXPECT_EQ(o.vnGetTaillePourDump(1), o.vnGetTaillePourDump(3));
}

// ---------------------------------------------------------------------------
// The common record

TEST(FenCommun, Record607WrittenAsTheHandMadeBytes) {
    // Read the hand-made record, write it back: the same bytes but the
    // hover cursor, which the base form writes as none.
    CFenCommunEssai o;
    ASSERT_EQ(nLit(o, Enregistrement(607)), 0u);
    Octets attendu = Enregistrement(607);
    // Replace the hover cursor (7, "curseur") by (0, "").
    Octets curseur;
    T(U16(curseur, 7), "curseur");
    // Looks for the stored cursor as a whole, its 16-bit number and its marked text, 2 + 20 bytes.
    // Searching saves counting the offset of all that comes before it.
    const auto it = std::search(attendu.begin(), attendu.end(), curseur.begin(), curseur.end());
    ASSERT_NE(it, attendu.end());
    // The position is kept as a number because the erase makes the iterator invalid. The three
    // zeros put there are the 16-bit 0 and the single byte of an empty text.
    const size_t n = static_cast<size_t>(it - attendu.begin());
    attendu.erase(it, it + static_cast<long>(curseur.size()));
    attendu.insert(attendu.begin() + static_cast<long>(n), {0, 0, 0});
    EXPECT_EQ(Ecrit(o), attendu);
}

TEST(FenCommun, Record607ReadsBackWhole) {
    CFenCommunEssai o;
    ASSERT_EQ(nLit(o, Enregistrement(607)), 0u);
    EXPECT_STREQ(o.pszGetName(), L"OBJ");
    EXPECT_EQ(o.qwGetID(), 0x1122u);
    EXPECT_EQ(o.Initial(), (std::vector<int>{10, 20, 300, 40}));
    EXPECT_EQ(o.Limites(), (std::vector<int>{50, 60, 700, 80}));
    EXPECT_EQ(o.nVisibleInitial(), 0);
    // The initial position and size are copied into the current ones and
    // the reference.
    EXPECT_EQ(o.Courant(), (std::vector<int>{10, 20, 300, 40}));
    EXPECT_EQ(o.RefAncrage(), (std::vector<int>{10, 20, 300, 40}));
    EXPECT_STREQ(o.clGetNomClicDroit().pszGet(), L"CLIC");
    EXPECT_STREQ(o.clGetNomClicDroit().pszGetNomStandard(), L"CLIC");
    EXPECT_STREQ(o.clGetNomDoubleClic().pszGet(), L"DOUBLE");
    EXPECT_EQ(W(o.sGetMenuContextuel()), L"*");
    EXPECT_EQ(o.nGetEtatInitial(), 3);
    EXPECT_EQ(W(o.sGetTexte1()), L"t\u00e9xte1");
    EXPECT_EQ(W(o.sGetNote()), L"note");
    EXPECT_EQ(W(o.sGetTitreNote()), L"titre");
    EXPECT_EQ(W(o.sGetTexte2()), L"t2");
    EXPECT_EQ(W(o.sGetTexte3()), L"t3");
    EXPECT_EQ(o.nGetEntierCommun(), -5);
    EXPECT_EQ(W(o.sGetMessage()), L"msg");

    // Written again and read into another object: the same fields.
    CFenCommunEssai o2;
    ASSERT_EQ(nLit(o2, Ecrit(o)), 0u);
    // Comparing the two written forms covers each item the writer puts out, including those
    // without a check of their own above.
    EXPECT_EQ(Ecrit(o2), Ecrit(o));
    EXPECT_EQ(o2.qwGetID(), 0x1122u);
}

TEST(FenCommun, TheNameReadIsKeptWithItsStandardForm) {
    // Around the length a name is read on the stack, accented, empty, and
    // past the longest name a record may hold.
    const std::string sLong(300, 'n');
    // sLu is the name expected afterwards. For the refused name of 32769 characters it is the name
    // Remplit gave, since a refusal must leave the object as it was.
    struct {
        std::string sNom;
        std::wstring sLu;
        const wchar_t* pszAutreForme;
        unsigned nErreur;
    } const cas[] = {
        {"\xC3\x89t\xC3\xA9", L"\u00c9t\u00e9", L"ete", 0},
        {std::string(63, 'a'), std::wstring(63, L'a'), nullptr, 0},
        {std::string(64, 'b'), std::wstring(64, L'b'), nullptr, 0},
        {sLong, std::wstring(300, L'n'), nullptr, 0},
        {"", L"", nullptr, 0},
        {std::string(32769, 'x'), L"AVANT", nullptr, 10011},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.sNom.size());
        CFenCommunEssai o;
        Remplit(o);
        EXPECT_EQ(nLit(o, Enregistrement(607, false, 4, c.sNom)), c.nErreur);
        EXPECT_EQ(std::wstring(o.pszGetName()), c.sLu);
        if (c.nErreur) {
            VerifieInchange(o);
            continue;
        }
        // Looked up under its standard form: case and accents folded.
        std::wstring sMaj = c.sLu;
        // In the default C locale towupper may leave an accented letter alone, so the first case
        // also brings its own unaccented form, "ete", to prove that accents are folded.
        for (wchar_t& ch : sMaj) ch = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
        if (!c.sLu.empty()) EXPECT_TRUE(o.bIsNamed(sMaj.c_str()));
        if (c.pszAutreForme) EXPECT_TRUE(o.bIsNamed(c.pszAutreForme));
        // The old name must stop matching, which shows that the standard form was replaced along
        // with the name.
        EXPECT_FALSE(o.bIsNamed(L"AVANT"));
        EXPECT_EQ(W(o.sGetNote()), L"note") << "the items after the name";
    }
}

TEST(FenCommun, OlderVersionsReadTheirItems) {
    struct {
        int32_t nVersion;
        bool bTextesRecents;
    } const cas[] = {{602, false}, {603, true}, {604, true}, {605, true}, {606, true}, {704, true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nVersion);
        CFenCommunEssai o;
        // Filled first, so that the items a 602 record lacks are seen to be reset: the message
        // becomes empty and the integer goes from 42 to 0 instead of keeping the old values.
        Remplit(o);
        Octets b = Enregistrement(c.nVersion);
        b.push_back(0x5A);  // what follows the record
        Tampon t(b);
        ASSERT_NO_THROW(o._vDeserialize(t.b, COptionsDeserializeObj{}));
        // Exactly the added byte must be left. A reader that takes an item too many or too few for
        // the version would leave another number, even where the fields look right.
        EXPECT_EQ(t.b.nGetRemaining(), 1u);
        EXPECT_EQ(W(o.sGetNote()), L"note");
        EXPECT_EQ(W(o.sGetTexte2()), c.bTextesRecents ? L"t2" : L"");
        EXPECT_EQ(W(o.sGetTexte3()), c.bTextesRecents ? L"t3" : L"");
        EXPECT_EQ(o.nGetEntierCommun(), c.bTextesRecents ? -5 : 0);
        EXPECT_EQ(W(o.sGetMessage()), c.bTextesRecents ? L"msg" : L"");
    }
}

TEST(FenCommun, EightBitTextsOfOldRecordsAreDecoded) {
    // An old writer's 8-bit texts (windows-1252, then a zero).
    Octets b;
    // Built by hand because Enregistrement stores its texts as marked UTF-8. The name keeps the
    // marked form here; the three last texts are plain 8-bit ones, so both forms stand in one
    // record.
    b << 602;
    U64(T(b, "OBJ"), 1);
    b << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 1;
    T(T(T(b, ""), ""), "");
    b << 0;
    // The byte 0x80 tells windows-1252 from Latin-1: it is the euro sign in the first and a
    // control character in the second.
    for (const char* psz : {"caf\xE9", "note", "\x80"}) {
        b.insert(b.end(), psz, psz + std::strlen(psz));
        b.push_back(0);
    }
    CFenCommunEssai o;
    ASSERT_EQ(nLit(o, b), 0u);
    EXPECT_EQ(W(o.sGetTexte1()), L"caf\u00e9");
    EXPECT_EQ(W(o.sGetNote()), L"note");
    EXPECT_EQ(W(o.sGetTitreNote()), L"\u20ac");
}

TEST(FenCommun, TrailingSizeSkipsWhatTheReaderDoesNotKnow) {
    struct {
        int32_t nTaille;
        unsigned nErreur;
        size_t nReste;  // bytes left after the record (one sentinel byte follows)
    } const cas[] = {{4, 0, 1}, {12, 0, 1}, {0, 0, 1}, {2, 10011, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nTaille);
        CFenCommunEssai o;
        Octets b = Enregistrement(607, false, c.nTaille);
        b.push_back(0x5A);
        Tampon t(b);
        unsigned nErreur = 0;
        try {
            o._vDeserialize(t.b, COptionsDeserializeObj{});
        } catch (const CXError& e) {
            nErreur = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nErreur, c.nErreur);
        if (!nErreur) {
            EXPECT_EQ(t.b.nGetRemaining(), c.nReste);
        }
    }
    // A size past the end of the buffer.
    Octets b = Enregistrement(606);
    const int32_t nGrand = 4000;
    // In a 606 record with nothing after it the trailing size is the last word, so the last four
    // bytes are overwritten. The refusal comes at the very end of the record, yet no field may
    // have changed.
    std::memcpy(b.data() + b.size() - 4, &nGrand, 4);
    CFenCommunEssai o;
    Remplit(o);
    EXPECT_EQ(nLit(o, b), 10011u);
    VerifieInchange(o);
}

TEST(FenCommun, Mode1LeavesOutNameAndIdentity) {
    CFenCommunEssai o;
    ASSERT_EQ(nLit(o, Enregistrement(607)), 0u);
    const Octets b = Ecrit(o, 1);
    Octets attendu = Ecrit(o, 0);
    // The name (marked "OBJ": 4 + 4 + 4 + 4 bytes) and the 64-bit value go.
    attendu.erase(attendu.begin() + 4, attendu.begin() + 4 + 16 + 8);
    EXPECT_EQ(b, attendu);
    // Read in mode 1: the name and identity stay.
    CFenCommunEssai o2;
    o2.SetName(L"GARDE");
    const uint64_t qwID = o2.qwGetID();
    // The mode is given again for reading. The bytes hold no name here, so reading them in mode 0
    // would take the position fields for a name.
    ASSERT_EQ(nLit(o2, b, 1), 0u);
    EXPECT_STREQ(o2.pszGetName(), L"GARDE");
    EXPECT_EQ(o2.qwGetID(), qwID);
    EXPECT_EQ(o2.Initial(), (std::vector<int>{10, 20, 300, 40}));
    // A control of a table column writes a width of 0 in mode 1 only.
    o.bColonneDeTable = true;
    int32_t nLargeur = -1;
    // In mode 1 the width is the third integer after the version, at offset 4 + 8 = 12. In mode 0,
    // below, the name and identity push it 24 bytes further, to 36.
    std::memcpy(&nLargeur, Ecrit(o, 1).data() + 4 + 8, 4);
    EXPECT_EQ(nLargeur, 0);
    std::memcpy(&nLargeur, Ecrit(o, 0).data() + 4 + 24 + 8, 4);
    EXPECT_EQ(nLargeur, 300);
}

TEST(FenCommun, VersionsOutsideTheRangeAreRefusedAndChangeNothing) {
    struct {
        int32_t nVersion;
        unsigned nErreur;
    } const cas[] = {{601, 10014}, {0, 10014}, {705, 10084}, {-1, 10084}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nVersion);
        CFenCommunEssai o;
        Remplit(o);
        Octets b = Enregistrement(607);
        // Changes the version word alone. The rest stays a valid 607 record, so the refusal can
        // come from nothing else.
        std::memcpy(b.data(), &c.nVersion, 4);
        EXPECT_EQ(nLit(o, b), c.nErreur);
        VerifieInchange(o);
    }
}

TEST(FenCommun, EveryCutOfARecordRaises10011AndChangesNothing) {
    for (const int32_t nVersion : {602, 607}) {
        const Octets complet = Enregistrement(nVersion);
        // Stops one byte short of the full record, since each shorter length has to fail. For the
        // object to stay unchanged at a late cut, the reader has to take in the whole record
        // before it sets any field.
        for (size_t n = 0; n < complet.size(); ++n) {
            SCOPED_TRACE(testing::Message() << nVersion << " cut at " << n);
            CFenCommunEssai o;
            Remplit(o);
            EXPECT_EQ(nLit(o, Octets(complet.begin(), complet.begin() + static_cast<long>(n))), 10011u);
            VerifieInchange(o);
        }
    }
}

// ---- Bytes of the fixture writer (host/fixtures/kvfixture.py) ----
Octets Fixture(const char* pszNom) {
    // Binary mode keeps the bytes as they are on every platform. A file that cannot be opened
    // marks the test as failed but still returns an empty vector, and the reader then reports
    // 10011.
    std::ifstream f(std::string(KV_COMMUNS_PATH) + "/" + pszNom + ".kvc", std::ios::binary);
    EXPECT_TRUE(f.good()) << pszNom;
    return Octets(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(FenCommun, ReadsTheFixtureWritersRecords) {
    {
        CFenCommunEssai o;
        const Octets b = Fixture("commun607");
        ASSERT_EQ(nLit(o, b), 0u);
        EXPECT_STREQ(o.pszGetName(), L"BTN_Valider");
        EXPECT_EQ(o.qwGetID(), 0x4B56000000000101u);
        EXPECT_EQ(o.Initial(), (std::vector<int>{12, 34, 120, 24}));
        EXPECT_EQ(o.Limites(), (std::vector<int>{50, 20, 400, 60}));
        EXPECT_EQ(o.nVisibleInitial(), 0);
        EXPECT_STREQ(o.clGetNomClicDroit().pszGet(), L"MENU_Contexte");
        EXPECT_STREQ(o.clGetNomDoubleClic().pszGet(), L"BTN_Détail");
        EXPECT_EQ(W(o.sGetMenuContextuel()), L"*");
        EXPECT_EQ(o.nGetEtatInitial(), 3);
        EXPECT_EQ(W(o.sGetTexte1()), L"Libellé");
        EXPECT_EQ(W(o.sGetNote()), L"Une note");
        EXPECT_EQ(W(o.sGetTitreNote()), L"Titre");
        EXPECT_EQ(W(o.sGetTexte2()), L"deux");
        EXPECT_EQ(W(o.sGetTexte3()), L"trois");
        EXPECT_EQ(o.nGetEntierCommun(), -7);
        EXPECT_EQ(W(o.sGetMessage()), L"Message d'aide");
        // This version writes the same bytes (its hover cursor is none).
        EXPECT_EQ(Ecrit(o), b);
    }
    {
        CFenCommunEssai o;
        ASSERT_EQ(nLit(o, Fixture("commun602")), 0u);
        EXPECT_STREQ(o.pszGetName(), L"SAI_Nom");
        EXPECT_EQ(o.Initial(), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(W(o.sGetTexte1()), L"un");
        EXPECT_EQ(W(o.sGetTitreNote()), L"T");
        EXPECT_EQ(o.nGetEtatInitial(), 1);
        EXPECT_EQ(W(o.sGetMessage()), L"");
    }
    {
        CFenCommunEssai o;
        const Octets b = Fixture("commun606_12");
        Tampon t(b);
        ASSERT_NO_THROW(o._vDeserialize(t.b, COptionsDeserializeObj{}));
        // No byte may be left over: the part after the known items has to be passed over
        // completely.
        EXPECT_EQ(t.b.nGetRemaining(), 0u);
        EXPECT_EQ(o.nGetEntierCommun(), 9);
        EXPECT_EQ(W(o.sGetMessage()), L"m");
    }
    {
        CFenCommunEssai o;
        // This record has no name and no identity, so it has to be read in mode 1.
        ASSERT_EQ(nLit(o, Fixture("commun704_mode1"), 1), 0u);
        EXPECT_EQ(o.Initial(), (std::vector<int>{0, 8, 0, 16}));
        EXPECT_EQ(W(o.sGetNote()), L"sans nom");
    }
}

// ---------------------------------------------------------------------------
// Event code and the machine's services

// The main window as the hooks see it: an opaque address bound to a window
// object that answers the machine.
class CEnvironnementEssai : public IEnvironnementObjet {
public:
    CObjetAPCodeOBJ* pclObjetFenetre = nullptr;
    bool bVivante = true;
    bool bAccepte = true;
    std::vector<std::pair<int, int>> preExecutions;  // (event, option)
    // Ignores the address it is given and answers the one object set by the test, which is why the
    // fixture can use any non-null address as main window.
    CObjetAPCodeOBJ* pclGetObjetFenetre(CFenPrincipale*) override { return pclObjetFenetre; }
    bool bFenVivante(CFenPrincipale*) override { return bVivante; }
    bool bFenPreExecutePcode(CFenPrincipale*, CObjetAPCodeOBJ*, int n, int nOption) override {
        // Noted before the answer, so a refused run leaves a trace too. An empty list therefore
        // means that the run stopped before the window was asked.
        preExecutions.emplace_back(n, nOption);
        return bAccepte;
    }
};

class FenCommunCode : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment is a static of the class and points into this fixture. TearDown puts the
        // neutral one back before the members go; otherwise later tests would use a dead object.
        CObjetAPCodeOBJ::s_SetEnvironnement(&m_env);
        m_fenetre.piVMPropre = &m_vm;
        m_env.pclObjetFenetre = &m_fenetre;
        m_o.SetName(L"BTN");
    }
    void TearDown() override { CObjetAPCodeOBJ::s_SetEnvironnement(nullptr); }
    // The address serves as an opaque mark and is not a real CFenPrincipale. It must not be read
    // as one; the test environment looks only at its own pointer.
    void AvecFenetre() { m_o.pclFenPrincipale = reinterpret_cast<CFenPrincipale*>(&m_fenetre); }
    // Code for the event that counts its runs.
    int* Compte(int nEvenement) {
        // The code is bound to the identity of m_o and to the event number, so it runs for that
        // pair. Its runs add to one counter shared by all events registered this way.
        m_vm.EnregistreCodeIdentite(m_o.qwGetID(), nEvenement, [this](CHostExecutionCode&) {
            ++m_nExecutions;
            return 1;
        });
        return &m_nExecutions;
    }

    // Members are destroyed in reverse order, so both windows go before the environment and the
    // machine they refer to. Keep the machine first.
    CHostVM m_vm;
    CEnvironnementEssai m_env;
    CFenCommunEssai m_fenetre;
    CFenCommunEssai m_o;
    int m_nExecutions = 0;
};

TEST_F(FenCommunCode, ChecksBeforeTheCodeRuns) {
    // The code is registered before anything else, so that a count of 0 below comes from the
    // checks and not from an event without code.
    Compte(18);
    // No main window: 0, nothing run, no machine.
    EXPECT_FALSE(m_o.ExecutePCode(18));
    EXPECT_EQ(m_o.piGetVM(), nullptr);
    EXPECT_FALSE(m_o.vbIsValidExec());
    EXPECT_EQ(m_nExecutions, 0);
    EXPECT_TRUE(m_env.preExecutions.empty());

    AvecFenetre();
    EXPECT_EQ(m_o.piGetVM(), &m_vm);
    // A window that is not alive.
    m_env.bVivante = false;
    // A dead window ends the run before the window is asked for its consent: the list of requests
    // stays empty.
    EXPECT_FALSE(m_o.ExecutePCode(18));
    EXPECT_FALSE(m_o.vbIsValidExec());
    EXPECT_TRUE(m_env.preExecutions.empty());
    // A window that refuses.
    m_env.bVivante = true;
    m_env.bAccepte = false;
    EXPECT_FALSE(m_o.ExecutePCode(CExecutionPCode(&m_vm), 18, 5));
    EXPECT_EQ(m_env.preExecutions, (std::vector<std::pair<int, int>>{{18, 5}}));
    EXPECT_EQ(m_nExecutions, 0);
    // Accepted: the code runs once.
    m_env.bAccepte = true;
    EXPECT_TRUE(m_o.ExecutePCode(18));
    EXPECT_EQ(m_nExecutions, 1);
    EXPECT_TRUE(m_o.vbIsValidExec());
    // An accepted run without a machine runs nothing.
    EXPECT_TRUE(m_o.ExecutePCode(CExecutionPCode(nullptr), 18, 0));
    EXPECT_EQ(m_nExecutions, 1);
}

TEST_F(FenCommunCode, OptionalParametersAndTheUsersChange) {
    AvecFenetre();
    int nParametre = -1;
    m_vm.EnregistreCodeIdentite(m_o.qwGetID(), 33, [&](CHostExecutionCode& c) {
        nParametre = c.nParametre;
        return 1;
    });
    _CXErrorModule<1> clErreur;
    // The value 2 reaches the code as its parameter, while the window is asked with option 0. The
    // two numbers are separate and must not be mixed up.
    m_o.ExecutePCodeAvecParamOptionnel(33, 2, &clErreur);
    EXPECT_EQ(nParametre, 2);
    EXPECT_EQ(m_env.preExecutions.back(), (std::pair<int, int>{33, 0}));

    Compte(17);
    // A change by the user both marks the object as modified and runs event 17, each once.
    m_o.vChampExecuteModificationUtilisateur();
    EXPECT_EQ(m_o.nSetModifie, 1);
    EXPECT_EQ(m_nExecutions, 1);
}

TEST_F(FenCommunCode, EventCodeInfoByKind) {
    // The two event lists end with -1 and the message list with 0, and an end mark is no entry:
    // asking for message 0 answers false.
    const int32_t aCodes[] = {18, 17, -1};
    const int32_t aOptionnels[] = {40, -1};
    const uint32_t aMessages[] = {0x201, 0x202, 0};
    m_o.pTablePCode = aCodes;
    m_o.pTablePCodeOptionnel = aOptionnels;
    struct {
        int nEvenement, nGenre;
        bool bAttendu;
    } const cas[] = {{18, 0, true},    {40, 0, false},    {40, 1, true},  {18, 1, false}, {0x202, 2, true},
                     {0x203, 2, false}, {0, 2, false},    {18, 3, false}, {18, -1, false}};
    // Kind 0 looks in the ordinary list, 1 in the optional one and 2 in the system messages. Event
    // 18 is found under kind 0 and not under kind 1, so the lists are not merged; other kinds
    // answer false.
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.nEvenement << " kind " << c.nGenre);
        m_o.pTableWM = aMessages;
        EXPECT_EQ(m_o.bPCodeInfo(c.nEvenement, c.nGenre), c.bAttendu);
    }
    // No list of system-message codes.
    m_o.pTableWM = nullptr;
    EXPECT_FALSE(m_o.bPCodeInfo(0x202, 2));
}

TEST_F(FenCommunCode, MachineServices) {
    // Without a machine.
    EXPECT_EQ(m_o.pclGetComposanteOBJ(), nullptr);
    EXPECT_EQ(m_o.vpiGetInfoLangue(), nullptr);
    EXPECT_FALSE(m_o.bCompatAnsi());
    EXPECT_EQ(m_o.nMessageBoxObj(L"x", 0), 0);
    _CXErrorModule<1> clErreur(10011, 1, 2u);
    m_o.vShowRuntimeErrorUser(&clErreur);
    EXPECT_TRUE(m_vm.ErreursAffichees().empty());

    AvecFenetre();
    // Any address will do here, as the test compares the pointer and does not use the object
    // behind it.
    int nComposante = 0;
    m_vm.SetObjetComposante(1, &nComposante);
    EXPECT_EQ(static_cast<void*>(m_o.pclGetComposanteOBJ()), &nComposante);
    // The error is shown unless one is being shown already (state 8).
    m_vm.SetEtat(8, 1);
    m_o.vShowRuntimeErrorUser(&clErreur);
    EXPECT_TRUE(m_vm.ErreursAffichees().empty());
    m_vm.SetEtat(8, 0);
    m_o.vShowRuntimeErrorUser(&clErreur);
    EXPECT_EQ(m_vm.ErreursAffichees(), (std::vector<unsigned>{10011}));
    for (const int nMode : {0, 1, 2, 3}) {
        m_vm.SetModeChaine(nMode);
        EXPECT_EQ(m_o.bCompatAnsi(), nMode == 1 || nMode == 2) << nMode;
    }
    // Emptied so that the first entry is the call made on the next line and not one from the
    // checks above.
    m_vm.EffaceJournal();
    EXPECT_EQ(m_o.vpiGetInfoLangue(), nullptr);
    ASSERT_FALSE(m_vm.Journal().empty());
    // rfind with position 0 can match at the start alone, so this tests a prefix. The call reached
    // the machine even though the answer was null.
    EXPECT_EQ(m_vm.Journal().front().rfind("vm:356 piGetInfoLangue(0,0", 0), 0u) << m_vm.Journal().front();
}

// The box the module object would show, recorded; answers gnReponseBoite.
struct SBoite {
    // The strings are copies, because the caller's text need not live after the call. bMarqueur
    // holds the module object's flag as it was during the call, which could not be told from
    // looking at the flag afterwards.
    std::wstring sTexte, sTitre;
    unsigned nFlags;
    void* pQuestion;
    int32_t bMarqueur;
};
// These are globals because the replaceable box is a plain function pointer and cannot carry any
// data of the test.
std::vector<SBoite> gBoites;
int gnReponseBoite = 1;
CComposanteOBJ* gpclComposante = nullptr;
int nBoiteEssai(const wchar_t* pszTexte, unsigned nFlags, QWidget*, void*, void* pQuestion, const wchar_t* pszTitre) {
    // A null title is noted as "<null>" to keep it apart from an empty one; a null text becomes
    // the empty text. The flag is -1 when no module object is set.
    gBoites.push_back({pszTexte ? pszTexte : L"", pszTitre ? pszTitre : L"<null>", nFlags, pQuestion,
                       gpclComposante ? gpclComposante->m_bMessageBoxObj : -1});
    return gnReponseBoite;
}

TEST_F(FenCommunCode, MessageBoxesGoThroughTheModuleObject) {
    CComposanteOBJ clComposante;
    gpclComposante = &clComposante;
    gBoites.clear();
    // The box and the path are process-wide settings. Their former values are kept and put back at
    // the end of the test, since nBoiteEssai records into this file's globals.
    const auto pfnAvant = CComposanteOBJ::s_SetMessageBox(nBoiteEssai);
    // The replaceable box alone, without the language functions' path.
    const auto pfnCheminAvant = CComposanteOBJ::s_SetCheminMessageBox(nullptr);
    AvecFenetre();
    // The machine knows no module object: nothing shown.
    EXPECT_EQ(m_o.nMessageBoxObj(L"texte", 4), 0);
    EXPECT_TRUE(gBoites.empty());
    m_vm.SetObjetComposante(1, &clComposante);

    // The box's answer comes back unchanged from nMessageBoxObj and nDialogueObj. The OK/Cancel
    // call turns it into a bool: 1 gives true and 2 gives false.
    gnReponseBoite = 6;
    EXPECT_EQ(m_o.nMessageBoxObj(L"texte", 4), 6);
    EXPECT_EQ(clComposante.m_bMessageBoxObj, 1);
    CDescriptionQuestionExec clQuestion;
    clQuestion.m_sMessage.Set(L"question ?");
    EXPECT_EQ(m_o.nDialogueObj(&clQuestion), 6);
    m_o.MessageBoxCOmposanteObj(L"info", L"titre");
    gnReponseBoite = 1;
    EXPECT_TRUE(m_o.bOkAnnnumlerCOmposanteObj(L"ok ?", L"t"));
    gnReponseBoite = 2;
    EXPECT_FALSE(m_o.bOkAnnnumlerCOmposanteObj(L"ok ?", L"t"));

    // One entry for each call that reached the box: message, question, information and the two
    // OK/Cancel ones. The first try, without a module object, left none, and indexing below needs
    // this count.
    ASSERT_EQ(gBoites.size(), 5u);
    EXPECT_EQ(gBoites[0].sTexte, L"texte");
    EXPECT_EQ(gBoites[0].nFlags, 4u);
    EXPECT_EQ(gBoites[0].sTitre, L"<null>");
    EXPECT_EQ(gBoites[0].bMarqueur, 1);  // set before the box
    EXPECT_EQ(gBoites[1].sTexte, L"question ?");
    EXPECT_EQ(gBoites[1].nFlags, 0u);
    EXPECT_EQ(gBoites[1].pQuestion, &clQuestion);
    EXPECT_EQ(gBoites[2].nFlags, 64u);
    EXPECT_EQ(gBoites[2].sTitre, L"titre");
    EXPECT_EQ(gBoites[3].nFlags, 49u);

    // Without a machine the object's own boxes answer 0.
    m_o.pclFenPrincipale = nullptr;
    EXPECT_EQ(m_o.nMessageBoxObj(L"texte", 4), 0);
    EXPECT_EQ(gBoites.size(), 5u);
    CComposanteOBJ::s_SetMessageBox(pfnAvant);
    CComposanteOBJ::s_SetCheminMessageBox(pfnCheminAvant);
    gpclComposante = nullptr;
}

TEST(FenCommun, ObjectModelHooksAnswerFromTheWindowPart) {
    // The neutral environment's window-part hooks reach the class.
    CObjetAPCodeOBJ::s_SetEnvironnement(nullptr);
    IEnvironnementObjet& env = CObjetAPCodeOBJ::s_Environnement();
    int nDetruits = 0;
    auto* pcl = new CFenCommunEssai(&nDetruits);
    // The count goes from 1 to 2. The two releases below give back this reference and the one from
    // construction, so the second deletes the object; it has to stay the last use of pcl.
    env.AddRefFenCommun(pcl);
    EXPECT_EQ(pcl->nGetRefFen(), 2);
    EXPECT_FALSE(env.bFenCommunVivante(pcl));
    pcl->bVivantEssai = true;
    EXPECT_TRUE(env.bFenCommunVivante(pcl));
    // A null part is allowed in this hook and counts as not alive.
    EXPECT_FALSE(env.bFenCommunVivante(nullptr));
    env.ReleaseFenCommun(pcl);
    env.ReleaseFenCommun(pcl);
    EXPECT_EQ(nDetruits, 1);
}

}  // namespace
