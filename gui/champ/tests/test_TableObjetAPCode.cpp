// The object-with-code table (slots 0 to 101) of every interface aggregate
// that carries it, called by raw slot as a caller built elsewhere calls it:
// an option's and a menu's (first pointer), a tab pane's (first pointer), a
// control's and a window's (second pointer). The objects are recording
// fakes: each operation a slot must reach notes that slot when it is
// reached first, so a slot that reaches another operation, or none, shows.
// The operations that are not virtual are told by their answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/abi/IConvertisseurUniteEcran.h"
#include "base/abi/INiveauPile.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/champ/CIFenPrincipale.h"
#include "gui/champ/CIVoletOnglet.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/menu/CIMenu.h"
#include "gui/menu/Menu.h"
#include "gui/menu/OptionMenu.h"

namespace table_objet_apcode {

using kvabitest::AppelSlot;

// The first operation of the fake reached while armed, and the language
// the type-name operation was given.
struct CJournal {
    // Note ignores calls while this is false, so naming a fake, taking its interface or releasing
    // it between two slot calls leaves no trace. Only what runs inside nAtteint is recorded.
    bool bArme = false;
    // -1 means that no noted operation was reached. Slot numbers start at 0, so the value cannot
    // be mistaken for one.
    int nPremier = -1;
    // Stays at -1 unless the type-name operation is the first one reached, which lets the checks
    // of slots 40 and 54 see which language was passed on.
    int nLangue = -1;
    void Note(int n) {
        // The first number is kept because the object's own code may call other overridden
        // operations in turn. If operation 12 ran and then called operation 14, the journal would
        // still say 12, the one the slot itself reached.
        if (bArme && nPremier < 0) nPremier = n;
    }
};
// One journal serves all the fakes, since the slots are called with nothing but the object's
// pointer. nAtteint resets it before each call, so two calls cannot be recorded side by side.
CJournal g_journal;

// Slot 48 is checked against this very pointer, not against the text, so the fake must return this
// constant itself and not a copy.
const wchar_t* const pszORIGINE = L"ORIGINE_CLONE";

// Each operation notes the slot that must reach it, then does what the
// object does (the property accessors and the X reader answer alone, so
// that no property table is involved).
template <class TObjet>
class CJournalTable : public TObjet {
public:
    using TObjet::TObjet;

    // The comma operator runs Note before the object's own code, so the outer operation is
    // recorded ahead of any it calls, and the base's answer is what gets returned. The qualified
    // TObjet:: call bypasses virtual dispatch; without it the override would call itself without
    // end. With override, a signature that changes in the base stops the build instead of quietly
    // leaving an operation unnoted.
    const wchar_t* pszGetName() const override { return g_journal.Note(4), TObjet::pszGetName(); }
    void SetName(const wchar_t* psz) override { g_journal.Note(5), TObjet::SetName(psz); }
    INQContextExtended* pclGetNQContext() override { return g_journal.Note(8), TObjet::pclGetNQContext(); }
    CObjetAPCode* PICreeSousObjetIndice(int n, CXError* pclErreur) override {
        return g_journal.Note(9), TObjet::PICreeSousObjetIndice(n, pclErreur);
    }
    IVM* piGetVM() override { return g_journal.Note(10), TObjet::piGetVM(); }
    IObjetAPCodeOBJ* PIGetObjetAPCodeOBJ() override { return g_journal.Note(12), TObjet::PIGetObjetAPCodeOBJ(); }
    // Slot 13 is called with the name AUTRE and its answer is dropped, so this entry checks only
    // that the call arrives here. Whether a look-up finds the object is checked separately, on
    // slots 11, 53 and 71.
    CObjetAPCodeOBJ* vpclGetObjetAPCodeOBJFromName(const wchar_t* psz, int n) override {
        return g_journal.Note(13), TObjet::vpclGetObjetAPCodeOBJFromName(psz, n);
    }
    CObjetAPCodeOBJ* vpclGetObjetAPCodeOBJ() override { return g_journal.Note(14), TObjet::vpclGetObjetAPCodeOBJ(); }
    IObjetAPCodeETA* PIGetObjetAPCodeETA() override { return g_journal.Note(15), TObjet::PIGetObjetAPCodeETA(); }
    const wchar_t* pszGetNomSource() override { return g_journal.Note(16), TObjet::pszGetNomSource(); }
    IObjetAPCodePage* PIGetObjetAPCodePage() override { return g_journal.Note(17), TObjet::PIGetObjetAPCodePage(); }
    void* vpclGetObjetAPCodePageFromName(const wchar_t* psz, int n) override {
        return g_journal.Note(18), TObjet::vpclGetObjetAPCodePageFromName(psz, n);
    }
    void* vpclGetObjetAPCodePage() override { return g_journal.Note(19), TObjet::vpclGetObjetAPCodePage(); }
    int eGetFamille() override { return g_journal.Note(20), TObjet::eGetFamille(); }
    int nGetIDObjet() override { return g_journal.Note(21), TObjet::nGetIDObjet(); }
    IObjetAPCodeOBJ* PIGetParent() override { return g_journal.Note(22), TObjet::PIGetParent(); }
    IObjetAPCodeGRF* PIGetObjetAPCodeGRF() override { return g_journal.Note(23), TObjet::PIGetObjetAPCodeGRF(); }
    IObjetAPCodeOBJ* PIGetObjetAPCodeOBJOwner() override {
        return g_journal.Note(24), TObjet::PIGetObjetAPCodeOBJOwner();
    }
    void SetQWID(uint64_t qw) override { g_journal.Note(25), TObjet::SetQWID(qw); }
    IObjetBase* piGetObjetBase() override { return g_journal.Note(26), TObjet::piGetObjetBase(); }
    bool vbSetTraitementChamp(void* p) override { return g_journal.Note(27), TObjet::vbSetTraitementChamp(p); }
    void* vpiGetTraitementChamp() override { return g_journal.Note(28), TObjet::vpiGetTraitementChamp(); }
    IObjetBase* piGetObjetCourantMosa() override { return g_journal.Note(29), TObjet::piGetObjetCourantMosa(); }
    int veGetOperationSousObjet() override { return g_journal.Note(30), TObjet::veGetOperationSousObjet(); }
    CObjetAPCode* piGetSousObjetIndice(int n, CXError* pclErreur) override {
        return g_journal.Note(31), TObjet::piGetSousObjetIndice(n, pclErreur);
    }
    CObjetAPCode* piGetSousObjetValeur(const CAny& cl, CXError* pclErreur) override {
        return g_journal.Note(32), TObjet::piGetSousObjetValeur(cl, pclErreur);
    }
    void* vpclGetObjetAPCodeETA() override { return g_journal.Note(33), TObjet::vpclGetObjetAPCodeETA(); }
    bool vbNePasGarderEnCache() override { return g_journal.Note(34), TObjet::vbNePasGarderEnCache(); }
    void* vpiGetInterfaceGenerique() override { return g_journal.Note(35), TObjet::vpiGetInterfaceGenerique(); }
    void* vpiCastToIModeleAgendaAddRef() override {
        return g_journal.Note(36), TObjet::vpiCastToIModeleAgendaAddRef();
    }
    bool vbEnModeFaa() override { return g_journal.Note(37), TObjet::vbEnModeFaa(); }
    void* vpiCastToIModeleTimeligneAddRef() override {
        return g_journal.Note(38), TObjet::vpiCastToIModeleTimeligneAddRef();
    }
    IObjetAPCodeOBJ* vpiGetParentGpu() override { return g_journal.Note(39), TObjet::vpiGetParentGpu(); }
    void* vpiCastToIModeleGanttAddRef() override { return g_journal.Note(41), TObjet::vpiCastToIModeleGanttAddRef(); }
    bool vbIsValidExec() override { return g_journal.Note(42), TObjet::vbIsValidExec(); }
    void vOnTraitementChampChange() override { g_journal.Note(43), TObjet::vOnTraitementChampChange(); }
    uint16_t vwGetTypePourPropriete() override { return g_journal.Note(44), TObjet::vwGetTypePourPropriete(); }
    bool vbTraitementExiste(uint32_t n) override { return g_journal.Note(45), TObjet::vbTraitementExiste(n); }
    void* vpiGetITestableControleur() override { return g_journal.Note(46), TObjet::vpiGetITestableControleur(); }
    IConvertisseurUniteEcran* vpiGetConvertisseurUniteEcran() override {
        return g_journal.Note(47), TObjet::vpiGetConvertisseurUniteEcran();
    }
    // The base is not called here: the fixed answer proves that slot 48 hands back what this
    // operation returned, whatever origin the object really has.
    const wchar_t* vpszGetNomOrigineClone() override { return g_journal.Note(48), pszORIGINE; }
    void vGetNomPourTelemetrie(CTString& s) override { g_journal.Note(49), TObjet::vGetNomPourTelemetrie(s); }
    void* vpiGetExportOuImpressionNoRef() override {
        return g_journal.Note(50), TObjet::vpiGetExportOuImpressionNoRef();
    }
    void* vpiCastToIModeleDocTexteAddRef() override {
        return g_journal.Note(51), TObjet::vpiCastToIModeleDocTexteAddRef();
    }
    CObjetAPCode* vpclGetObjetAPCodeFromNameStandard(const CNomStandard& clNom, int n) override {
        return g_journal.Note(53), TObjet::vpclGetObjetAPCodeFromNameStandard(clNom, n);
    }
    void vGetNomTypeEnClairPourLangue(CTString& s, int nLangue) override {
        // The condition is the one in Note and must be tested before Note is called: Note sets
        // nPremier, after which the language would no longer be stored. A nested call therefore
        // cannot overwrite the language given to the first one.
        if (g_journal.bArme && g_journal.nPremier < 0) g_journal.nLangue = nLangue;
        g_journal.Note(54), TObjet::vGetNomTypeEnClairPourLangue(s, nLangue);
    }
    // Two slots must lead here: 71, which answers the object itself, and 11, which answers its
    // interface. That is why the check of slot 11 expects 71 in the journal.
    CObjetAPCode* pclGetObjetAPCodeFromName(const wchar_t* psz, int n) override {
        return g_journal.Note(71), TObjet::pclGetObjetAPCodeFromName(psz, n);
    }
    void* pclCreateIFenCommun() override { return g_journal.Note(72), TObjet::pclCreateIFenCommun(); }
    // The window the object's path leads to: what the window's interface
    // is asked from.
    CObjetAPCodeOBJ* vpclGetParentKL() override { return g_journal.Note(73), TObjet::vpclGetParentKL(); }
    void* hGetMenuHandle() override { return g_journal.Note(75), TObjet::hGetMenuHandle(); }
    void* PIGetAutomDriver() override { return g_journal.Note(76), TObjet::PIGetAutomDriver(); }
    IObjetAPCodeOBJ* PIGetParentKL() override { return g_journal.Note(78), TObjet::PIGetParentKL(); }
    QWidget* hGetHwndChamp() override { return g_journal.Note(79), TObjet::hGetHwndChamp(); }
    const wchar_t* pszNomSourceIFrame() override { return g_journal.Note(82), TObjet::pszNomSourceIFrame(); }
    // Answers its own slot number so that the value can be followed: slot 83, asked for property
    // 8, must push 83 onto the stack level.
    int vnGetProp_X() override { return g_journal.Note(83), 83; }
    bool bPCodeInfo(eID_FEN_TRAITEMENT e, int n) override { return g_journal.Note(84), TObjet::bPCodeInfo(e, n); }
    void vForceCodePage(unsigned n) override { g_journal.Note(85), TObjet::vForceCodePage(n); }
    void* vpiGetInterfJaugeExe() override { return g_journal.Note(86), TObjet::vpiGetInterfJaugeExe(); }
    bool vbDansZROUZML() override { return g_journal.Note(87), TObjet::vbDansZROUZML(); }
    void* PICastToChampTBLR() override { return g_journal.Note(88), TObjet::PICastToChampTBLR(); }
    // This and the reader below only note the call. Neither throws, so slots 89 and 90 are
    // expected to answer true whatever the property number or value.
    void xSetPropriete(int, const CAny&) override { g_journal.Note(89); }
    void xGetPropriete(int, CAny*) override { g_journal.Note(90); }
    void* vpiCastToIChampEditeurImage() override {
        return g_journal.Note(91), TObjet::vpiCastToIChampEditeurImage();
    }
    bool vbInitOK() override { return g_journal.Note(92), TObjet::vbInitOK(); }
    void* PICastToMenu() override { return g_journal.Note(93), TObjet::PICastToMenu(); }
    bool vbEvenementKLSurMessageWin32Existe(uint32_t n) override {
        return g_journal.Note(94), TObjet::vbEvenementKLSurMessageWin32Existe(n);
    }
    bool vbEstChampDansRuban() override { return g_journal.Note(95), TObjet::vbEstChampDansRuban(); }
};

// A stack level that keeps the integer pushed.
class CNiveauEssai final : public INiveauPile {
public:
    // Only an integer push changes this. A slot that pushed a boolean or a CAny, or pushed
    // nothing, would leave -1 and fail the comparison with 83.
    int nEmpile = -1;
    void vEmpileEntier(int n) override { nEmpile = n; }
    void vEmpileBooleen(bool) override {}
    void vEmpileAny(const CAny&) override {}
};

// An interface answer that holds a reference, released.
void Libere(IObjetAPCodeOBJ* pi) {
    // Null is accepted because several slots may rightly have no interface to give, such as the
    // parent of an object that stands alone.
    if (pi) pi->vRelease();
}

// The object's count: a window's or a control's is its window part's.
template <class T>
int nCompte(T* pcl) {
    // The branch is chosen at compile time for each T, and the other one is discarded without
    // being instantiated. A type without nGetRefFen therefore still compiles, and uses the count
    // of its CObjetAPCode base.
    if constexpr (requires { pcl->nGetRefFen(); })
        return pcl->nGetRefFen();
    else
        return static_cast<CObjetAPCode*>(pcl)->nGetRefCount();
}

// Calls slot n of the table armed and answers the operation reached first
// (-1: none of the fake's).
int nAtteint(const std::function<void()>& fn) {
    // A fresh journal clears both the first slot and the language of the previous call; otherwise
    // a slot that reaches nothing would show the number left by the one before.
    g_journal = CJournal{};
    g_journal.bArme = true;
    fn();
    // Disarmed before the caller looks at the answers, so the virtual calls made by the checks
    // themselves, such as vpclGetObjetAPCodeOBJ on a returned interface, are not recorded.
    g_journal.bArme = false;
    return g_journal.nPremier;
}

// Every slot of the table at p (the object's table, whichever pointer of
// its aggregate carries it), as "slot: what went wrong; ...".
template <class TObjet>
std::string sEcartsTable(void* p, CJournalTable<TObjet>* pcl) {
    // Mismatches are gathered instead of stopping at the first, so one run shows every wrong slot.
    // An empty string means that the whole table answered as expected, which is what the tests
    // compare with.
    std::string s;
    const auto Ecart = [&s](int n, const std::string& sQuoi) { s += std::to_string(n) + ": " + sQuoi + "; "; };
    // Slots 3 and 70 are compared with this base pointer. The count and name checks go through
    // pcl, which keeps the full type of the fake.
    CObjetAPCode* pclBase = pcl;
    CXError clErreur{KLL_pstGetMyModuleInfo()};
    CAny clValeur;
    CTString sTexte;
    // A copy: slot 5 sets the name again, which moves the object's text.
    const std::wstring sNom = pcl->TObjet::pszGetName();
    // Points into sNom, which outlives all the calls below. The lambdas capture by reference and
    // run later, so sNom, clNom and the other locals must stay alive and unmoved until the
    // function returns.
    const wchar_t* const pszNom = sNom.c_str();
    // Standard form of the same name, given to slot 53. It must match the name set on the object,
    // since that slot is expected to find the object itself.
    CNomStandardPile clNom(pszNom);

    // The slots that reach a virtual operation of the object.
    const std::vector<std::pair<int, std::function<void()>>> tab = {
        {4, [&] { AppelSlot<const wchar_t*>(p, 4); }},
        {5, [&] { AppelSlot<void, const wchar_t*>(p, 5, pszNom); }},
        {8, [&] { AppelSlot<void*>(p, 8); }},
        {9, [&] { AppelSlot<CObjetAPCode*, int, CXError*>(p, 9, 0, &clErreur); }},
        {10, [&] { AppelSlot<IVM*>(p, 10); }},
        {12, [&] { Libere(AppelSlot<IObjetAPCodeOBJ*>(p, 12)); }},
        {13, [&] { AppelSlot<CObjetAPCodeOBJ*, const wchar_t*, int>(p, 13, L"AUTRE", 1); }},
        {14, [&] { AppelSlot<CObjetAPCodeOBJ*>(p, 14); }},
        {15, [&] { AppelSlot<void*>(p, 15); }},
        {16, [&] { AppelSlot<const wchar_t*, CXError*>(p, 16, nullptr); }},
        {17, [&] { AppelSlot<void*>(p, 17); }},
        {18, [&] { AppelSlot<void*, const wchar_t*, int>(p, 18, L"PAGE", 0); }},
        {19, [&] { AppelSlot<void*>(p, 19); }},
        {20, [&] { AppelSlot<int>(p, 20); }},
        {21, [&] { AppelSlot<int>(p, 21); }},
        {22, [&] { Libere(AppelSlot<IObjetAPCodeOBJ*>(p, 22)); }},
        {23, [&] { AppelSlot<void*>(p, 23); }},
        {24, [&] { AppelSlot<void*>(p, 24); }},
        {25, [&] { AppelSlot<void, uint64_t>(p, 25, pcl->qwGetID()); }},
        {26, [&] { AppelSlot<void*>(p, 26); }},
        {27, [&] { AppelSlot<int, void*>(p, 27, nullptr); }},
        {28, [&] { AppelSlot<void*>(p, 28); }},
        {29, [&] { AppelSlot<void*>(p, 29); }},
        {30, [&] { AppelSlot<int>(p, 30); }},
        {31, [&] { AppelSlot<CObjetAPCode*, int, CXError*>(p, 31, 0, &clErreur); }},
        {32, [&] { AppelSlot<CObjetAPCode*, const CAny*, CXError*>(p, 32, &clValeur, &clErreur); }},
        {33, [&] { AppelSlot<void*>(p, 33); }},
        {34, [&] { AppelSlot<int>(p, 34); }},
        {35, [&] { AppelSlot<void*, int>(p, 35, 7); }},
        {36, [&] { AppelSlot<void*>(p, 36); }},
        {37, [&] { AppelSlot<int, unsigned>(p, 37, 1u); }},
        {38, [&] { AppelSlot<void*>(p, 38); }},
        {39, [&] { Libere(AppelSlot<IObjetAPCodeOBJ*>(p, 39)); }},
        {41, [&] { AppelSlot<void*>(p, 41); }},
        {42, [&] { AppelSlot<int>(p, 42); }},
        {43, [&] { AppelSlot<void, int>(p, 43, 1); }},
        {44, [&] { AppelSlot<uint16_t, int>(p, 44, 1); }},
        {45, [&] { AppelSlot<int, int>(p, 45, 18); }},
        {46, [&] { AppelSlot<void*>(p, 46); }},
        {47, [&] {
             // A converter that is returned carries a reference, given back here. The pointer may
             // be null, hence the test in the condition.
             if (auto* pi = AppelSlot<IConvertisseurUniteEcran*>(p, 47)) pi->vRelease();
         }},
        {49, [&] { AppelSlot<void, CTString*>(p, 49, &sTexte); }},
        {50, [&] { AppelSlot<void*>(p, 50); }},
        {51, [&] { AppelSlot<void*>(p, 51); }},
        {53, [&] { Libere(AppelSlot<IObjetAPCodeOBJ*, const CNomStandard*, int>(p, 53, &clNom, 1)); }},
        {54, [&] { AppelSlot<void, CTString*, int>(p, 54, &sTexte, 77); }},
        {71, [&] { AppelSlot<CObjetAPCode*, const wchar_t*, int>(p, 71, L"AUTRE", 1); }},
        {72, [&] {
             if (AppelSlot<void*>(p, 72)) pclBase->nRelease();  // a window part's interface, counted
         }},
        {75, [&] { AppelSlot<void*>(p, 75); }},
        {76, [&] { AppelSlot<void*>(p, 76); }},
        {78, [&] { Libere(AppelSlot<IObjetAPCodeOBJ*>(p, 78)); }},
        {79, [&] { AppelSlot<QWidget*>(p, 79); }},
        {82, [&] { AppelSlot<const wchar_t*>(p, 82); }},
        {84, [&] { AppelSlot<int, int, int>(p, 84, 18, 0); }},
        {85, [&] { AppelSlot<void, int>(p, 85, 1252); }},
        {86, [&] { AppelSlot<void*>(p, 86); }},
        {87, [&] { AppelSlot<int>(p, 87); }},
        {88, [&] { AppelSlot<void*>(p, 88); }},
        {91, [&] { AppelSlot<void*>(p, 91); }},
        {92, [&] { AppelSlot<int>(p, 92); }},
        {93, [&] { AppelSlot<void*>(p, 93); }},
        {94, [&] { AppelSlot<int, unsigned>(p, 94, 0x0201u); }},
        {95, [&] { AppelSlot<int>(p, 95); }},
    };
    // The slots run in order on one object with its real code behind them, so the arguments must
    // leave it usable for the next: slot 5 sets the name it already has and slot 25 the identity
    // it already has.
    for (const auto& [n, fn] : tab) {
        const int nReel = nAtteint(fn);
        // If slot 22 landed on the operation meant for 78, the text would gain "22: reached 78; ".
        // A slot that reaches none of the noted operations gives "reached -1".
        if (nReel != n) Ecart(n, "reached " + std::to_string(nReel));
    }

    // The type name in the module's language (slot 40) and in the one
    // asked for (54) reach one operation.
    if (nAtteint([&] { AppelSlot<void, CTString*>(p, 40, &sTexte); }) != 54 || g_journal.nLangue == 77)
        Ecart(40, "not the type name in the module's language");
    // nAtteint put the language back to -1, so a 77 found here can only have come through this
    // call. Slot 40 reaches the same operation but takes no language, so there a 77 would be
    // wrong.
    if (nAtteint([&] { AppelSlot<void, CTString*, int>(p, 54, &sTexte, 77); }) != 54 || g_journal.nLangue != 77)
        Ecart(54, "not the type name in the language asked for");
    // The origin name of a clone: the object's (48), the base level's (81).
    const wchar_t* psz = nullptr;
    // The left side of the || makes the call and fills psz, so the address is compared only once
    // the slot has answered.
    if (nAtteint([&] { psz = AppelSlot<const wchar_t*>(p, 48); }) != 48 || psz != pszORIGINE) Ecart(48, "origin");
    // Must reach no noted operation and answer null. When the line above has passed, psz still
    // holds the origin name, so a null here is the answer of slot 81 and not a leftover.
    if (nAtteint([&] { psz = AppelSlot<const wchar_t*>(p, 81); }) != -1 || psz != nullptr) Ecart(81, "origin");
    // The object by name: its interface (11), the object (71), its
    // interface from the standard form (53).
    IObjetAPCodeOBJ* pi = nullptr;
    // The evaluation order matters: the call fills pi, then null is ruled out, then the interface
    // is asked for its object, which must be the fake itself. An interface on some other object
    // would fail.
    if (nAtteint([&] { pi = AppelSlot<IObjetAPCodeOBJ*, const wchar_t*, int>(p, 11, pszNom, 1); }) != 71 || !pi ||
        pi->vpclGetObjetAPCodeOBJ() != pcl)
        Ecart(11, "interface by name");
    // Released whether or not the check passed, outside the condition, so that a mismatch does not
    // also keep a reference on the object.
    Libere(pi);
    CObjetAPCode* pclTrouve = nullptr;
    // The answer is the object itself and is not released, unlike the interfaces from slots 11 and
    // 53, which each hold a reference.
    if (nAtteint([&] { pclTrouve = AppelSlot<CObjetAPCode*, const wchar_t*, int>(p, 71, pszNom, 1); }) != 71 ||
        pclTrouve != pcl)
        Ecart(71, "object by name");
    // The pointer from slot 11 has been released and must not be used again, so it is cleared
    // before being filled a second time.
    pi = nullptr;
    if (nAtteint([&] { pi = AppelSlot<IObjetAPCodeOBJ*, const CNomStandard*, int>(p, 53, &clNom, 1); }) != 53 ||
        !pi || pi->vpclGetObjetAPCodeOBJ() != pcl)
        Ecart(53, "interface by standard name");
    Libere(pi);
    // The window's interface through the object's path: none, these
    // objects are in no window.
    void* piFen = nullptr;
    // Two things are required: the path must go through operation 73, and it must end in a null
    // answer. Either one alone would let a wrong slot pass.
    if (nAtteint([&] { piFen = AppelSlot<void*>(p, 73); }) != 73 || piFen) Ecart(73, "window");
    // A property read into a stack level; a property written and read.
    CNiveauEssai clNiveau;
    bool b = false;
    // Three conditions hold together: the X reader was reached, the slot answered true, and the
    // reader's value arrived on the stack level. A slot that read the property but did not push it
    // would leave nEmpile at -1.
    if (nAtteint([&] { b = AppelSlot<bool, int, INiveauPile*, CXError*>(p, 83, 8, &clNiveau, &clErreur); }) != 83 ||
        !b || clNiveau.nEmpile != 83)
        Ecart(83, "property into a stack level");
    // Property 8 again, with an empty value: the fake's writer ignores both, so only the route and
    // the success answer are tested.
    if (nAtteint([&] { b = AppelSlot<bool, int, const CAny*, CXError*>(p, 89, 8, &clValeur, &clErreur); }) != 89 ||
        !b)
        Ecart(89, "property written");
    if (nAtteint([&] { b = AppelSlot<bool, int, CAny*, CXError*>(p, 90, 8, &clValeur, &clErreur); }) != 90 || !b)
        Ecart(90, "property read");

    // The answers of the operations that are not virtual.
    if (AppelSlot<CObjet*>(p, 3) != static_cast<CObjet*>(pclBase)) Ecart(3, "object");
    if (AppelSlot<CObjetAPCode*>(p, 70) != pclBase) Ecart(70, "object");
    // The count is read beforehand and the checks are relative to it, so they do not depend on how
    // many references the object already holds.
    const int nRef = nCompte(pcl);
    AppelSlot(p, 1);
    if (nCompte(pcl) != nRef + 1) Ecart(1, "count");
    // Slot 2 gives back what slot 1 took, so the pair must stay in this order. From a count of 1,
    // slot 1 makes it 2, then slot 2 must answer 1 and leave 1, and the object lives on for the
    // checks below.
    if (AppelSlot<int>(p, 2) != nRef || nCompte(pcl) != nRef) Ecart(2, "count");
    if (AppelSlot<uint64_t>(p, 6) != pcl->qwGetID()) Ecart(6, "identity");
    // Kept before slot 7 replaces the identity. Afterwards the object must show a different one,
    // and slot 6 must answer that new one.
    const uint64_t qwAvant = pcl->qwGetID();
    AppelSlot(p, 7);
    if (pcl->qwGetID() == qwAvant || AppelSlot<uint64_t>(p, 6) != pcl->qwGetID()) Ecart(7, "new identity");
    // Zeroed first, so the identity compared below is what slot 52 wrote. The comparison is with
    // the identity renewed by slot 7, read again from the object.
    STIDSerializeTexte st{};
    AppelSlot<void, STIDSerializeTexte*>(p, 52, &st);
    if (st.qwID != pcl->qwGetID()) Ecart(52, "identity record");
    if (AppelSlot<void*>(p, 74) != nullptr) Ecart(74, "window handle");
    if (AppelSlot<uint32_t, uint64_t, uint64_t>(p, 80, 1, 2) != 0) Ecart(80, "generic action");
    // The slot returns a CTString by value. The temporary lives until the end of the full
    // expression, long enough for its text to be copied into the wstring, and the comparison is
    // then on the text and not on pointers.
    if (std::wstring(AppelSlot<CTString>(p, 77).pszGet()) != std::wstring(pcl->clGetNomType().pszGet()))
        Ecart(77, "type name");
    // The reserved slots reach nothing.
    for (int n = 55; n <= 69; ++n)
        if (nAtteint([&] { AppelSlot(p, n); }) != -1) Ecart(n, "reserved");
    // The second reserved range, at the end of the table. Reserved slots are called without
    // arguments, and -1 is the expected result here, not a failure.
    for (int n = 96; n <= 101; ++n)
        if (nAtteint([&] { AppelSlot(p, n); }) != -1) Ecart(n, "reserved");
    return s;
}

}  // namespace table_objet_apcode

using namespace table_objet_apcode;

// The option's and the menu's table, on their interface's first pointer.
TEST(TableObjetAPCode, OptionEtMenu) {
    auto* pclOption = new CJournalTable<COptionMenu>(nullptr, L"Libellé");
    // Slots 11, 53 and 71 are tested by looking the object up under its name, so one must be set
    // before the table is run. Nothing is armed yet, so this call to SetName is not noted.
    pclOption->SetName(L"OPT_ESSAI");
    IOptionMenu* piOption = pclOption->PIGetIOptionMenu();
    ASSERT_NE(piOption, nullptr);
    // The interface stays valid after this release, because the reference from creation is held
    // until the last nRelease of the block.
    pclOption->nRelease();  // the getter's reference
    // Converting to void* keeps the address as it is, so the interface pointer must already
    // designate the table wanted. For an option that is the first one, and no cast is needed.
    EXPECT_EQ(sEcartsTable<COptionMenu>(piOption, pclOption), "");
    pclOption->nRelease();

    auto* pclMenu = new CJournalTable<CMenu>(nullptr, L"", 1);
    pclMenu->SetName(L"MENU_ESSAI");
    IMenu* piMenu = pclMenu->PIGetIMenu();
    ASSERT_NE(piMenu, nullptr);
    pclMenu->nRelease();
    EXPECT_EQ(sEcartsTable<CMenu>(piMenu, pclMenu), "");
    pclMenu->nRelease();
}

// The tab pane's table, on its interface's first pointer.
TEST(TableObjetAPCode, Volet) {
    auto* pclVolet = new CJournalTable<CVoletOnglet>(nullptr, 0);
    pclVolet->SetName(L"VOLET_ESSAI");
    // The query answers a general interface, and the dynamic_cast gives null if it does not belong
    // to a tab pane. The assertion below then stops the test before any raw slot is called.
    auto* piVolet = dynamic_cast<CIVoletOnglet*>(static_cast<CIObjetAPCodeOBJ*>(pclVolet->pIQueryInterface()));
    ASSERT_NE(piVolet, nullptr);
    pclVolet->nRelease();
    // The cast comes before the conversion to void*, which can no longer adjust anything: it
    // selects the pane interface's own pointer, where this table lies.
    EXPECT_EQ(sEcartsTable<CVoletOnglet>(static_cast<IVoletOnglet*>(piVolet), pclVolet), "");
    pclVolet->nRelease();
}

// The control's and the window's table, on their interface's second
// pointer.
TEST(TableObjetAPCode, ChampEtFenetre) {
    auto* pclChamp = new CJournalTable<kvchampessai::CChampEssai>(12);
    pclChamp->SetName(L"CHAMP_ESSAI");
    IChamp* piChamp = pclChamp->PIGetIChamp();
    ASSERT_NE(piChamp, nullptr);
    pclChamp->nRelease();
    // The static_cast moves the address to the second table pointer of the aggregate. Passing
    // piChamp directly would keep the first one, and slot numbers would then be looked up in a
    // different table.
    EXPECT_EQ(sEcartsTable<kvchampessai::CChampEssai>(static_cast<IObjetAPCodeOBJTable*>(piChamp), pclChamp), "");
    pclChamp->nRelease();

    auto* pclFen = new CJournalTable<CFenPrincipale>();
    pclFen->SetName(L"FEN_ESSAI");
    IFenPrincipale* piFen = pclFen->PIGetIFenPrincipale();
    ASSERT_NE(piFen, nullptr);
    pclFen->nRelease();
    // The same second pointer as for a control. The window stands alone, without parent or fields,
    // which is why slot 73 is expected to find no window.
    EXPECT_EQ(sEcartsTable<CFenPrincipale>(static_cast<IObjetAPCodeOBJTable*>(piFen), pclFen), "");
    // Gives back the reference from creation, the last one the test holds, so it must come after
    // every use of piFen.
    pclFen->nRelease();
}
