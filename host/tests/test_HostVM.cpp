// The virtual machine's interfaces called the way a module built elsewhere
// calls them: through raw positions of the table of virtual operations. The
// stand-in's spy journal names the slot each operation was declared for, so
// a shifted declaration shows up as a wrong slot in the journal.
#include <gtest/gtest.h>

#include <filesystem>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/abi/VMServices.h"
#include "base/platform/KVUnknown.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IXKVLElement.h"
#include "base/abi/IGeoPosition.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IDescriptionRequeteKL.h"
#include "base/abi/ITelemetrieVM.h"
#include "host/services/HostBibliotheque.h"
#include "host/services/HostGeoPosition.h"
#include "host/services/HostErreur.h"
#include "host/services/HostImages.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"

using namespace kvhost;

namespace {

// Calls operation n of the interface at pi with the given arguments.
template <typename R, typename I, typename... A>
R AppelOperation(I* pi, int n, A... a) {
    // An object with virtual operations starts with the pointer to its table, so reading pi as a
    // pointer to that pointer gives the table itself. This holds for the exact interface pointer:
    // a caller holding a CHostVM converts it to IVM* first, so that the table read is the one
    // whose positions are being tested.
    void** vt = *reinterpret_cast<void***>(pi);
    // The object goes first, as the hidden argument of a member call. The parameter types come
    // from the arguments as written, with no conversion to the declared ones: a plain 0 travels as
    // an int, so pointers and 64-bit values need their cast or suffix at the call, as in 1ul << 40
    // for slot 344.
    return reinterpret_cast<R (*)(I*, A...)>(vt[n])(pi, a...);
}

// A recognisable address with no object behind it. Tests hand it over and compare it when it comes
// back; it must not be given to an operation that reads through it.
CAny* const kAny = reinterpret_cast<CAny*>(0x1000);
// Typed rather than a bare nullptr, so that AppelOperation deduces CXError* for the argument.
CXError* const kErr = nullptr;
void* const kPtr = reinterpret_cast<void*>(0x2000);

// One row of the slot table. The number appears twice, here and inside fAppel, and both must
// agree: the first builds the expected journal line, the second picks the position really called.
struct CasSlot {
    int nSlot;
    const char* pszOperation;
    // Makes the raw call with arguments that suit the operation's signature, gives back a returned
    // reference where there is one to release, and for some slots checks the answer as well.
    std::function<void(IVM*)> fAppel;
};

// Lists the named slots with a call for each. The rows run in this order on a single machine, so
// what one row leaves behind, such as pushed arguments, is still there for the next. A new named
// slot needs a row here, and a new last slot also changes the SLOT_DERNIER check in the test
// below.
const std::vector<CasSlot>& CasIVM() {
    using W = const wchar_t*;
    // Built on the first call and kept for the whole run, which lets the function return a
    // reference.
    static const std::vector<CasSlot> cas = {
        {0, "piTrouveProcedure", [](IVM* p) { AppelOperation<IAppelMethode*>(p, 0, W(L"P"), kPtr, kErr); }},
        {1, "bEmpileChaine", [](IVM* p) { AppelOperation<int>(p, 1, W(L"a"), kErr); }},
        {2, "bEmpileChaine_Cur", [](IVM* p) { AppelOperation<int>(p, 2, W(L"a"), kErr); }},
        {3, "bEmpileEntier", [](IVM* p) { AppelOperation<int>(p, 3, 5, kErr); }},
        {4, "bEmpileAny", [](IVM* p) { AppelOperation<int>(p, 4, static_cast<const CAny*>(nullptr), kErr); }},
        {5, "bEmpileChamp", [](IVM* p) { AppelOperation<int>(p, 5, static_cast<IObjetAPCode*>(kPtr), kErr); }},
        {6, "bEmpileTableau", [](IVM* p) { AppelOperation<int>(p, 6, static_cast<IKLTableau*>(kPtr), kErr); }},
        {7, "bSetCallingObject", [](IVM* p) { AppelOperation<int>(p, 7, static_cast<IObjetAPCode*>(kPtr), kErr); }},
        {8, "PrepareAppel", [](IVM* p) { AppelOperation<void>(p, 8); }},
        {9, "SetResultatAppel", [](IVM* p) { AppelOperation<void>(p, 9, kAny); }},
        {10, "DepileParametres", [](IVM* p) { AppelOperation<void>(p, 10, 0); }},
        {11, "LibereVMPourAppel", [](IVM* p) { AppelOperation<void>(p, 11); }},
        {12, "PrepareNouvelAppel", [](IVM* p) { AppelOperation<void>(p, 12); }},
        {13, "nGetInfo", [](IVM* p) { AppelOperation<intptr_t>(p, 13, 13, 1, p); }},
        {14, "piGetVMThread",
         [](IVM* p) { AppelOperation<IVM*>(p, 14, 0, W(L"Absente"), static_cast<IAppelMethode**>(nullptr), kErr); }},
        {15, "bEmpileColonne", [](IVM* p) { AppelOperation<int>(p, 15, kPtr, 2); }},
        {16, "bEmpileValeur", [](IVM* p) { AppelOperation<int>(p, 16, static_cast<const CAny*>(kAny), 0, 0); }},
        {17, "nGetLangueCourante", [](IVM* p) { AppelOperation<int>(p, 17); }},
        {67, "bAppelleFonction", [](IVM* p) { AppelOperation<int>(p, 67, 8, 1, 0, 0, kErr); }},
        {109, "nNotifie", [](IVM* p) { AppelOperation<int>(p, 109, kPtr, 0, 0); }},
        {122, "piGetVMData", [](IVM* p) { AppelOperation<IVMData*>(p, 122); }},
        {125, "hGetFenetreParent", [](IVM* p) { AppelOperation<void*>(p, 125); }},
        {126, "bArgumentAbsent", [](IVM* p) { AppelOperation<int>(p, 126, 2, 9u); }},
        {133, "nStockeResultat",
         [](IVM* p) {
             // The value is passed by address, so it has to be a real variable that lives through
             // the call. Code 8 goes with a 32-bit integer.
             int32_t n = 1;
             AppelOperation<int>(p, 133, 77u, static_cast<const void*>(&n), 8);
         }},
        {149, "bEmpileArgumentW", [](IVM* p) { AppelOperation<int>(p, 149, W(L"w")); }},
        {160, "piGetContextePage", [](IVM* p) { AppelOperation<void*>(p, 160); }},
        {173, "piGetContexteBase", [](IVM* p) { AppelOperation<INQContextExtended*>(p, 173, kErr); }},
        {181, "nRenvoieValeurPropriete",
         [](IVM* p) {
             // As at slot 133, code 8 announces a 32-bit integer read through the address. kPtr
             // serves here as the call context, a mere key for the stored result.
             const int n = 8;
             AppelOperation<int>(p, 181, kPtr, static_cast<const void*>(&n), 8);
         }},
        {191, "piGetApercu", [](IVM* p) { AppelOperation<void*>(p, 191, 0); }},
        {196, "piNouveauTableau",
         [](IVM* p) {
             // The caller owns the array it receives, so it is released at once; a null answer is
             // accepted because this row is about the slot reached.
             if (IKLTableau* pi = AppelOperation<IKLTableau*>(p, 196, 0)) pi->dwRelease();
         }},
        {205, "bAffecteVariable",
         [](IVM* p) { AppelOperation<int>(p, 205, kAny, static_cast<const CAny*>(kAny), kErr); }},
        {206, "bCreeVariable", [](IVM* p) { AppelOperation<int>(p, 206, static_cast<const void*>(kPtr), kErr); }},
        {207, "piCreeObjet", [](IVM* p) { AppelOperation<void*>(p, 207, kPtr, kErr); }},
        {208, "piGetImageLoader", [](IVM* p) { AppelOperation<IImageLoader*>(p, 208); }},
        {211, "bLitArgument", [](IVM* p) { AppelOperation<int>(p, 211, 1, 0u, kAny, kErr); }},
        {230, "bEmpileArgumentA", [](IVM* p) { AppelOperation<int>(p, 230, static_cast<const char*>("a")); }},
        {239, "nAvantFenetre", [](IVM* p) { AppelOperation<int>(p, 239); }},
        {241, "nNotifieErreur", [](IVM* p) { AppelOperation<int>(p, 241, kErr); }},
        {244, "bEnumereElement",
         [](IVM* p) { AppelOperation<int>(p, 244, 84, static_cast<IVM::IEnumerationElement*>(nullptr)); }},
        {254, "bSetValeurMultiple",
         [](IVM* p) { AppelOperation<int>(p, 254, kPtr, 1, static_cast<const void*>(kPtr), 28); }},
        {273, "piNouveauMultiple", [](IVM* p) { AppelOperation<void*>(p, 273, 9u, 2); }},
        {328, "bRecoitResultat", [](IVM* p) { AppelOperation<int>(p, 328, kAny); }},
        {329, "SetArgumentEnErreur", [](IVM* p) { AppelOperation<void>(p, 329, 3); }},
        {330, "pclGetDerniereErreur", [](IVM* p) { AppelOperation<CXError*>(p, 330); }},
        {331, "bAvertissementsIntegrite", [](IVM* p) { AppelOperation<int>(p, 331); }},
        {332, "PosteAvertissement", [](IVM* p) { AppelOperation<void>(p, 332, kErr); }},
        {395, "bDessinInterdit", [](IVM* p) { AppelOperation<int>(p, 395); }},
        {396, "bAvertissementExecVoulu", [](IVM* p) { AppelOperation<int>(p, 396, 6, 60100); }},
        {333, "nRequeteElement", [](IVM* p) { AppelOperation<int>(p, 333, static_cast<STRequeteElementVM*>(nullptr), kErr); }},
        {334, "bLitVariableComposante", [](IVM* p) { AppelOperation<int>(p, 334, 10, 47, -1, static_cast<CAny*>(nullptr), kErr); }},
        {335, "bAffecteVariableComposante",
         [](IVM* p) { AppelOperation<int>(p, 335, 10, 47, -1, static_cast<const CAny*>(nullptr), kErr); }},
        {336, "pclChargeElement", [](IVM* p) { AppelOperation<CXError*>(p, 336, static_cast<STVMDataRequeteFichier*>(nullptr)); }},
        {337, "bCodeExiste", [](IVM* p) { AppelOperation<int>(p, 337, uint64_t{1}, 18, kPtr); }},
        {338, "pGetCode", [](IVM* p) { AppelOperation<const void*>(p, 338, uint64_t{1}, 18, static_cast<uint32_t*>(nullptr)); }},
        {339, "bExecuteCode", [](IVM* p) { AppelOperation<int>(p, 339, uint64_t{1}, 18, kPtr, kErr, 0, 0); }},
        {340, "DebutAppelFonctionObjet", [](IVM* p) { AppelOperation<void>(p, 340); }},
        {341, "FinAppelFonctionObjet", [](IVM* p) { AppelOperation<void>(p, 341); }},
        {342, "piModeAppelFonctionObjet",
         [](IVM* p) {
             // The returned object carries a reference for the caller, given back here when there
             // is one.
             if (CKVUnknown* pi = AppelOperation<CKVUnknown*>(p, 342, 1)) pi->dwRelease();
         }},
        {343, "OnTimerVM", [](IVM* p) { AppelOperation<void>(p, 343, kPtr, 0, 0, 0); }},
        {344, "dwActionGenerique", [](IVM* p) { AppelOperation<unsigned long>(p, 344, 7u, 1ul << 40); }},
        {345, "nPrendVM", [](IVM* p) { AppelOperation<int>(p, 345); }},
        {346, "nRelacheVM", [](IVM* p) { AppelOperation<int>(p, 346); }},
        {347, "nGetModeGestionErreur", [](IVM* p) { AppelOperation<int>(p, 347); }},
        {348, "nGetEtat", [](IVM* p) { AppelOperation<int>(p, 348, 8, 0); }},
        {349, "piGetInfoProjet", [](IVM* p) { AppelOperation<IInfoProjetVM*>(p, 349, 0); }},
        {350, "pGetObjetComposante", [](IVM* p) { AppelOperation<void*>(p, 350, 1); }},
        {351, "nGetMode", [](IVM* p) { AppelOperation<int>(p, 351, 1); }},
        {352, "nChangeAlphabet", [](IVM* p) { AppelOperation<int>(p, 352, 204); }},
        {353, "piGetComposant", [](IVM* p) { AppelOperation<IComposantVM*>(p, 353); }},
        {354, "piGetComposantDeNom", [](IVM* p) { AppelOperation<IComposantVM*>(p, 354, static_cast<const wchar_t*>(L"C")); }},
        {355, "pclChargeBibliothequeRessource",
         [](IVM* p) {
             wchar_t sz[260];
             // The structure is filled by position, so the order of its fields matters here. It is
             // handed over by address and, like the buffer, lives as long as the lambda's frame,
             // which covers the call.
             const STRessourceBibliothequeVM st{nullptr, L"RT_KVL", 6812, 0, nullptr};
             AppelOperation<CXError*>(p, 355, static_cast<const wchar_t*>(L""), static_cast<wchar_t*>(sz), &st);
         }},
        {356, "piGetInfoLangue", [](IVM* p) { AppelOperation<IInfoLangue*>(p, 356, 0, 0); }},
        {357, "nAfficheErreurExecution", [](IVM* p) { AppelOperation<int>(p, 357, kErr, 0); }},
        {358, "piGetDescriptionRequete",
         [](IVM* p) { AppelOperation<IDescriptionRequeteKL*>(p, 358, static_cast<const wchar_t*>(L"R")); }},
        {359, "SetContexteBase", [](IVM* p) { AppelOperation<void>(p, 359, static_cast<INQContextExtended*>(nullptr)); }},
        {360, "piCreeContexteFenetre",
         [](IVM* p) { AppelOperation<IVM*>(p, 360, p, 1, uint64_t{0}, static_cast<STKLAppel*>(nullptr)); }},
        {361, "bAttacheObjet", [](IVM* p) { AppelOperation<int>(p, 361, static_cast<void*>(nullptr), kErr); }},
        {362, "NotifieFin", [](IVM* p) { AppelOperation<void>(p, 362, 13); }},
        {363, "LibereContexte", [](IVM* p) { AppelOperation<void>(p, 363); }},
        {364, "DebutBoucleModale", [](IVM* p) { AppelOperation<void>(p, 364); }},
        {365, "FinBoucleModale", [](IVM* p) { AppelOperation<void>(p, 365); }},
        {366, "NotifieApresInit", [](IVM* p) { AppelOperation<void>(p, 366, kPtr); }},
        {367, "DebutAppel", [](IVM* p) { AppelOperation<void>(p, 367); }},
        {368, "FinAppel", [](IVM* p) { AppelOperation<void>(p, 368); }},
        {369, "VideCache", [](IVM* p) { AppelOperation<void>(p, 369); }},
        {370, "piGetStockPersistance", [](IVM* p) { AppelOperation<IStockPersistanceVM*>(p, 370); }},
        {371, "nOuvertureFenetreRefusee", [](IVM* p) { AppelOperation<int>(p, 371); }},
        {372, "piGetObjetContexteCourant", [](IVM* p) { AppelOperation<IObjetContexteVM*>(p, 372); }},
        {373, "DebutCode", [](IVM* p) { AppelOperation<void>(p, 373); }},
        {374, "FinCode", [](IVM* p) { AppelOperation<void>(p, 374); }},
        {375, "SetObjetCode", [](IVM* p) { AppelOperation<void>(p, 375, static_cast<IObjetAPCode*>(nullptr)); }},
        {376, "pclChargeElementAncien",
         [](IVM* p) {
             // The null buffer and the name are cast because deduction would otherwise take their
             // types from the literals as written.
             AppelOperation<CXError*>(p, 376, 0, static_cast<const wchar_t*>(L"FEN"), static_cast<CKVBuffer*>(nullptr),
                                      2, 0);
         }},
        {377, "piDebutContexteThread", [](IVM* p) { AppelOperation<void*>(p, 377, kErr); }},
        {378, "FinContexteThread", [](IVM* p) { AppelOperation<void>(p, 378, static_cast<void*>(nullptr)); }},
        {379, "NotifieFenetreUtilisee", [](IVM* p) { AppelOperation<void>(p, 379, static_cast<const wchar_t*>(L"FEN")); }},
        {380, "DebutCadreAppel", [](IVM* p) { AppelOperation<void>(p, 380); }},
        {381, "SetFenetreFilleCourante",
         [](IVM* p) { AppelOperation<void>(p, 381, static_cast<void*>(nullptr), static_cast<IObjetAPCode*>(nullptr)); }},
        {382, "FinCadreAppel", [](IVM* p) { AppelOperation<void>(p, 382); }},
        {383, "piCreeSousContexte",
         [](IVM* p) { AppelOperation<IVM*>(p, 383, static_cast<IVM*>(nullptr), 4, static_cast<void*>(nullptr)); }},
        // Multitache's bracket and the stop of the application.
        {387, "DebutMultitache", [](IVM* p) { AppelOperation<void>(p, 387); }},
        {388, "FinMultitache", [](IVM* p) { AppelOperation<void>(p, 388); }},
        {389, "ArreteApplication",
         [](IVM* p) { AppelOperation<void>(p, 389, 3, static_cast<const wchar_t*>(L"fin")); }},
        // The object of a full name.
        {390, "piGetObjetParNomComplet",
         [](IVM* p) { AppelOperation<IObjetAPCode*>(p, 390, static_cast<const wchar_t*>(L"FEN.SAI")); }},
        {391, "bExecuteGestionnaireMenu",
         [](IVM* p) {
             AppelOperation<int>(p, 391, static_cast<IObjetAPCode*>(nullptr), static_cast<const wchar_t*>(L"*M*"),
                                 static_cast<const wchar_t*>(L"F"), 3);
         }},
        // Telemetry: the switch, the recorder and the parameters (references given back).
        {392, "bTelemetrieActive", [](IVM* p) { EXPECT_FALSE(AppelOperation<int>(p, 392)); }},
        {393, "piGetEnregistreurTelemetrie",
         [](IVM* p) {
             // The telemetry interfaces count references through nRelease, where the array and the
             // call mode above use dwRelease. Without this the recorder would keep one reference
             // too many after the table has run.
             if (auto* pi = AppelOperation<IEnregistreurTelemetrie*>(p, 393)) pi->nRelease();
         }},
        {394, "piGetParamTelemetrie",
         [](IVM* p) {
             if (auto* pi = AppelOperation<IParamTelemetrieVM*>(p, 394)) pi->nRelease();
         }},
        // Telemetry results: a collection's procedure, a pointer parameter, the show-results question.
        {400, "piTrouveProcedureCollection",
         [](IVM* p) {
             // No collection or procedure of these names was registered on the machine, so the
             // search has to end in null, and there is nothing to release.
             EXPECT_EQ(AppelOperation<IAppelMethode*>(p, 400, static_cast<const wchar_t*>(L"InterrogationTLM"),
                                                      static_cast<const wchar_t*>(L"Absente"), kErr),
                       nullptr);
         }},
        {401, "bEmpilePointeur", [](IVM* p) { EXPECT_EQ(AppelOperation<int>(p, 401, kPtr, kErr), 1); }},
        {402, "nAfficheResultatTlm", [](IVM* p) { EXPECT_EQ(AppelOperation<int>(p, 402, 1), 0); }},
        // Parameters of the mask object's procedure calls.
        {403, "bEmpileChaineA", [](IVM* p) { EXPECT_EQ(AppelOperation<int>(p, 403, "a", kErr), 1); }},
        {404, "bEmpileReference",
         [](IVM* p) {
             // Both the value and the flag may be null: the push is still accepted and answers 1.
             EXPECT_EQ(AppelOperation<int>(p, 404, static_cast<CAny*>(nullptr), static_cast<int*>(nullptr), kErr), 1);
         }},
        // The application's variables by name.
        {408, "piGetVariableParNom",
         [](IVM* p) { EXPECT_EQ(AppelOperation<IKLVariable*>(p, 408, W(L"T"), kErr), nullptr); }},
        // The directory of universal replications: the working directory.
        {409, "pszGetRepertoire",
         [](IVM* p) {
             // Directory 6 is answered with a text, directory 5 with null. The second call adds
             // its own line to the journal, which does no harm since the slot test looks at the
             // first line.
             const wchar_t* psz = AppelOperation<const wchar_t*>(p, 409, 6);
             // A fatal check in a lambda returns from that lambda alone. It protects the string
             // built on the next line, and the loop over the slots goes on.
             ASSERT_NE(psz, nullptr);
             // The directory comes with its closing slash, so a caller can append a file name
             // directly.
             EXPECT_EQ(std::wstring(psz), std::filesystem::current_path().wstring() + L"/");
             EXPECT_EQ(AppelOperation<const wchar_t*>(p, 409, 5), nullptr);
         }},
    };
    return cas;
}

// Goes through the whole table on one machine and compares the start of the first journal line
// with the slot and name expected. If a virtual operation were inserted or removed in the
// declaration, the following ones would move and their rows would fail with the slot number in the
// message.
TEST(HostVM, EveryNamedSlotReachesItsOperation) {
    CHostVM vm;
    IVM* pi = &vm;
    for (const CasSlot& c : CasIVM()) {
        // Emptied before each row so that the first line can come from this call alone. The
        // machine's other state is kept.
        vm.EffaceJournal();
        c.fAppel(pi);
        // For slot 1 this gives "vm:1 bEmpileChaine(". The opening parenthesis closes the name:
        // without it the line of bEmpileChaine_Cur would also match a row expecting bEmpileChaine.
        const std::string attendu = "vm:" + std::to_string(c.nSlot) + " " + c.pszOperation + "(";
        const auto lignes = vm.Journal();
        // Fatal because front() on an empty vector is undefined. An operation that writes nothing
        // in the journal therefore ends the whole test here, not just its row.
        ASSERT_FALSE(lignes.empty()) << "slot " << c.nSlot;
        // Compares as many characters as the expected start has, so the arguments printed after
        // the parenthesis are left free.
        EXPECT_EQ(lignes.front().compare(0, attendu.size(), attendu), 0)
            << "slot " << c.nSlot << ": " << lignes.front();
    }
    // The fillers between named slots and just past the two ends of each gap
    // run nothing.
    vm.EffaceJournal();
    // These sit right beside named slots: 18 and 66 are the two ends of the gap between 17 and 67,
    // 240 is the single position between 239 and 241. They are called with no argument and no
    // result, which suits a filler; a number given a real operation later must leave this list and
    // get a row in the table.
    for (int n : {18, 66, 68, 108, 110, 132, 134, 148, 150, 240, 327}) AppelOperation<void>(pi, n);
    EXPECT_TRUE(vm.Journal().empty());
    // The two ends of the gap between 396 and 400.
    for (int n : {397, 399}) AppelOperation<void>(pi, n);  //
    EXPECT_TRUE(vm.Journal().empty());
    // Slot 409 (the machine's directories) ends the table.
    EXPECT_EQ(IVM::SLOT_DERNIER, 409);
}

// Lines are kept end to end in blocks: many short lines spanning several
// blocks, lines longer than a block and empty lines come back whole and in
// order, before and after the journal is emptied.
TEST(HostVM, JournalKeepsEveryLineWholeAcrossItsBlocks) {
    CHostJournalVM journal;
    // The second pass writes the same lines into a journal that has been emptied, which would
    // reveal a block not properly reset by Efface.
    for (int nPasse = 0; nPasse < 2; ++nPasse) {
        std::vector<std::string> attendu;
        for (int i = 0; i < 20000; ++i) {
            std::string s = "ligne " + std::to_string(i) + std::string(static_cast<size_t>(i % 37), 'x');
            // Happens at 7, 5007, 10007 and 15007, each time with another letter (h, p, x, f), so
            // that two long lines exchanged or mixed together would not compare equal.
            if (i % 5000 == 7) s = std::string(200000, static_cast<char>('a' + i % 26));
            if (i % 1000 == 3) s.clear();
            // Each line arrives in two pieces that must come back as one. "ligne 0" is cut into
            // "lig" and "ne 0"; an empty line is two empty pieces and still counts as a line.
            journal.EcritMorceaux({s.substr(0, s.size() / 2), s.substr(s.size() / 2)});
            attendu.push_back(s);
        }
        // Comparing the whole lists checks number, order and content together.
        EXPECT_EQ(journal.Lignes(), attendu) << "pass " << nPasse;
        journal.Efface();
        EXPECT_TRUE(journal.Lignes().empty());
    }
}

// Follows a call of a language function from the pushes to the registered function. Slots 149 and
// 230 push texts, 328 gives the place of the result, and 67 names the function by its two numbers
// and says how many pushed arguments it takes.
TEST(HostVM, LanguageFunctionCallsTakeThePushedArgumentsAndTheResultValue) {
    CHostVM vm;
    IVM* pi = &vm;
    std::vector<std::wstring> recus;
    CAny* pRecu = kAny;
    // The function is registered under the pair 8 and 297. It writes into the test's variables
    // through references, and the 1 it returns becomes the answer of slot 67.
    vm.EnregistreFonction(8, 297, [&](const std::vector<std::wstring>& args, CAny* p) {
        recus = args;
        pRecu = p;
        return 1;
    });
    EXPECT_EQ(AppelOperation<int>(pi, 149, static_cast<const wchar_t*>(L"a b")), 1);
    // Byte E9 is é and byte 80 is the euro sign in that code page, so the function has to receive
    // U+00E9 and U+20AC. A reading as Latin-1 would turn the second into U+0080.
    EXPECT_EQ(AppelOperation<int>(pi, 230, static_cast<const char*>("\xe9\x80")), 1);  // code page 1252
    EXPECT_EQ(AppelOperation<int>(pi, 328, kAny), 1);
    // The 2 before the error is the number of arguments to take from those pushed.
    EXPECT_EQ(AppelOperation<int>(pi, 67, 8, 297, 0, 2, kErr), 1);
    // The arguments arrive in the order they were pushed, the 8-bit text already widened.
    EXPECT_EQ(recus, (std::vector<std::wstring>{L"a b", L"\u00e9\u20ac"}));
    EXPECT_EQ(pRecu, kAny);

    // Each call consumes its arguments and its result value.
    EXPECT_EQ(AppelOperation<int>(pi, 67, 8, 297, 0, 0, kErr), 1);
    EXPECT_TRUE(recus.empty());
    // The place given at slot 328 served the previous call and is not offered again.
    EXPECT_EQ(pRecu, nullptr);
    // More arguments than pushed, or an unknown function: false, and the
    // pushed arguments are gone all the same.
    AppelOperation<int>(pi, 149, static_cast<const wchar_t*>(L"x"));
    // One text is pushed and two are asked for, so the function is not run.
    EXPECT_EQ(AppelOperation<int>(pi, 67, 8, 297, 0, 2, kErr), 0);
    AppelOperation<int>(pi, 149, static_cast<const wchar_t*>(L"y"));
    // No function is registered under 31 and 117. The count of 1 is right this time, so the
    // refusal comes from the unknown pair.
    EXPECT_EQ(AppelOperation<int>(pi, 67, 31, 117, 0, 1, kErr), 0);
    // With a count of 0 the function runs again and sees an empty list: neither "x" nor "y" has
    // slipped into it.
    EXPECT_EQ(AppelOperation<int>(pi, 67, 8, 297, 0, 0, kErr), 1);
    EXPECT_TRUE(recus.empty());
}

// Slot 211 asks for an argument of the running function by position and context. The machine picks
// the reader the test gave for that position and answers what the reader returns.
TEST(HostVM, ArgumentsOfTheRunningFunctionAreReadByPositionAndContext) {
    CHostVM vm;
    IVM* pi = &vm;
    std::vector<std::pair<int, CAny*>> lus;
    // Two readers for context 7; the first in the list serves position 1, as positions do not
    // start at 0. The second notes its call and then returns 0, to tell a reader that fails from a
    // position that has none.
    vm.SetArguments(7, {[&](CAny* p) { lus.push_back({1, p}); return 1; },
                        [&](CAny* p) { lus.push_back({2, p}); return 0; }});
    // Position 2 reaches its reader and fails there. Position 3 is past the end, 0 and -1 are
    // before the start, and position 1 under context 8 belongs to no running function; these four
    // must be refused without running a reader.
    struct {
        int n;
        uint32_t nContexte;
        int bAttendu;
    } const cas[] = {{1, 7, 1}, {2, 7, 0}, {3, 7, 0}, {0, 7, 0}, {-1, 7, 0}, {1, 8, 0}};
    for (const auto& c : cas)
        EXPECT_EQ(AppelOperation<int>(pi, 211, c.n, c.nContexte, kAny, kErr), c.bAttendu) << c.n << " " << c.nContexte;
    // Six calls leave two entries, which proves that the refusals did not touch the readers.
    EXPECT_EQ(lus, (std::vector<std::pair<int, CAny*>>{{1, kAny}, {2, kAny}}));
}

// The value assignment and the variable making reach what the test handed
// over; unset, or for a description of another size, they answer false.
TEST(HostVM, AssignmentAndVariableMakingGoToTheTestsFunctions) {
    CHostVM vm;
    IVM* pi = &vm;
    // The size field is left as the structure sets it by default; that is the size the machine
    // accepts further down.
    STDescriptionVariableVM st;
    st.pszNomType = L"Personne";
    st.pclVariable = kAny;
    // No function has been given yet, so this call and the next answer 0.
    EXPECT_EQ(AppelOperation<int>(pi, 205, kAny, static_cast<const CAny*>(kAny), kErr), 0);
    EXPECT_EQ(AppelOperation<int>(pi, 206, static_cast<const void*>(&st), kErr), 0);
    std::vector<std::wstring> recus;
    vm.SetAffecteVariable([&](CAny* d, const CAny* s, CXError* e) {
        recus.push_back(L"affecte");
        // The comparison reaches the caller as the slot's answer, so the 1 expected below also
        // proves that the three pointers came through unchanged.
        return d == kAny && s == kAny && e == kErr;
    });
    vm.SetCreeVariable([&](const STDescriptionVariableVM& d, CXError*) {
        recus.push_back(d.pszNomType);
        return d.pclVariable == kAny;
    });
    EXPECT_EQ(AppelOperation<int>(pi, 205, kAny, static_cast<const CAny*>(kAny), kErr), 1);
    EXPECT_EQ(AppelOperation<int>(pi, 206, static_cast<const void*>(&st), kErr), 1);
    // Any value other than the structure's own size will do. The machine must refuse before it
    // calls the function, since a description of another size cannot be read by this layout.
    st.nTaille = 40;
    EXPECT_EQ(AppelOperation<int>(pi, 206, static_cast<const void*>(&st), kErr), 0);
    // A single "Personne" means that the description with the changed size never reached the
    // function.
    EXPECT_EQ(recus, (std::vector<std::wstring>{L"affecte", L"Personne"}));
}

TEST(HostVM, ResultsHandedBackAtSlot133AreStoredPerCall) {
    CHostVM vm;
    const int64_t n = -5;
    // Call 4 hands back a 64-bit integer with code 9. This slot answers 0 when it has stored the
    // value, the reverse of the operations that answer 1 for success.
    EXPECT_EQ(AppelOperation<int>(static_cast<IVM*>(&vm), 133, 4u, static_cast<const void*>(&n), 9), 0);
    CHostResultat r;
    ASSERT_TRUE(vm.bGetResultat(4, r));
    EXPECT_EQ(r.nEntier, -5);
    EXPECT_EQ(r.nCode, 9);
    // No result was stored for call 5.
    EXPECT_FALSE(vm.bGetResultat(5, r));
    // Taken once by the driver.
    ASSERT_TRUE(vm.bPrendResultat(4, r));
    EXPECT_EQ(r.nEntier, -5);
    EXPECT_FALSE(vm.bGetResultat(4, r));
}

// Members of objects hand their results back at 181 with their call
// context: each is kept for its context and taken once; codes the host does
// not read, and a missing value, answer 105 and keep nothing.
TEST(HostVM, ResultsHandedBackAtSlot181AreKeptPerContext) {
    CHostVM vm;
    IVM* pi = &vm;
    // Their values play no part: the two addresses serve as distinct contexts.
    int ctxA = 0, ctxB = 0;
    const int32_t n = 7;
    const double d = 1.5;
    EXPECT_EQ(AppelOperation<int>(pi, 181, static_cast<void*>(&ctxA), static_cast<const void*>(&n), 8), 0);
    EXPECT_EQ(AppelOperation<int>(pi, 181, static_cast<void*>(&ctxB), static_cast<const void*>(&d), 12), 0);
    // This call and the next use a context that already holds a result. Being refused, they must
    // leave it as it is, which is checked when 7 is taken below.
    EXPECT_EQ(AppelOperation<int>(pi, 181, static_cast<void*>(&ctxA), static_cast<const void*>(&n), 0x7C), 105);
    EXPECT_EQ(AppelOperation<int>(pi, 181, static_cast<void*>(&ctxA), static_cast<const void*>(nullptr), 8), 105);
    CHostResultat r;
    ASSERT_TRUE(vm.bPrendResultatContexte(&ctxA, r));
    EXPECT_EQ(r.nCode, 8);
    EXPECT_EQ(r.nEntier, 7);
    EXPECT_FALSE(vm.bPrendResultatContexte(&ctxA, r));
    // Taking the result of the first context has not disturbed the second. Code 12 brings a
    // double, found in dReel, where code 8 filled nEntier.
    ASSERT_TRUE(vm.bPrendResultatContexte(&ctxB, r));
    EXPECT_EQ(r.dReel, 1.5);
}

// Slot 126 answers from the arguments the driver marked absent for a call.
TEST(HostVM, AbsentArgumentsPerCall) {
    CHostVM vm;
    IVM* pi = &vm;
    // Argument 2 is absent for call 9. The checks below change the position, then the call, to
    // show that both count.
    vm.SetArgumentsAbsents(9, {2});
    EXPECT_EQ(AppelOperation<int>(pi, 126, 2, 9u), 1);
    EXPECT_EQ(AppelOperation<int>(pi, 126, 1, 9u), 0);
    EXPECT_EQ(AppelOperation<int>(pi, 126, 2, 10u), 0);
    // The new list replaces the former one for that call, so an empty list makes its arguments
    // present again.
    vm.SetArgumentsAbsents(9, {});
    EXPECT_EQ(AppelOperation<int>(pi, 126, 2, 9u), 0);
}

// Calls the seven operations of a procedure by position. The order is chosen so that the object
// outlives the checks: a second reference is taken first and given back last.
TEST(HostVM, ProcedureOperationsInTheirOrder) {
    CHostVM vm;
    // Registered without a function to run; calling it still succeeds and answers 1.
    vm.EnregistreProcedure(L"P", nullptr, false);
    IAppelMethode* pi = vm.piTrouveProcedure(L"P", nullptr, nullptr);
    ASSERT_NE(pi, nullptr);
    // The search already gave the caller one reference, hence 2 after this one.
    EXPECT_EQ(AppelOperation<int>(pi, 0), 2);
    EXPECT_EQ(AppelOperation<int>(pi, 2), 0);
    EXPECT_EQ(AppelOperation<IVM*>(pi, 3, kErr), &vm);
    EXPECT_EQ(AppelOperation<int>(pi, 4, 0, kErr), 1);
    EXPECT_EQ(AppelOperation<IVM*>(pi, 5), &vm);
    EXPECT_EQ(AppelOperation<int>(pi, 6, 0), 0);
    // Brings the count back to 1: the reference from the search is still held and is released at
    // the end of the test.
    EXPECT_EQ(AppelOperation<int>(pi, 1), 1);
    // Machine and procedure write in the same journal, in call order. That is why position 1,
    // called last, closes the list.
    EXPECT_EQ(vm.Journal(), (std::vector<std::string>{
                                "vm:0 piTrouveProcedure(P, null, null)", "proc P:0 nAddRef(2)", "proc P:2 bValide()",
                                "proc P:3 piGetVMPourAppel()", "proc P:4 bAppelle(0)", "proc P:5 piGetVMOrigine()",
                                "proc P:6 nGetTypeParametre(0)", "proc P:1 nRelease(1)"}));
    // The count is shared by all the machines of the process, so the test compares it with its
    // value just before instead of expecting zero.
    const int nAvant = CHostVM::s_nGetProceduresVivantes();
    // Gives back the last reference, which destroys the procedure.
    pi->nRelease();
    EXPECT_EQ(CHostVM::s_nGetProceduresVivantes(), nAvant - 1);
}

// A procedure with declared parameters: their types by index, a text pushed
// in 8 bits, a value by reference whose flag the procedure sets, a failing
// call that reports an error of the application's code, and the call
// contexts handed out and back.
TEST(HostVM, DeclaredParametersReferencesAndFailingCalls) {
    CHostVM vm;
    std::vector<CHostParametre> recus;
    int nReponse = 1;
    // The function keeps a copy of what it receives and marks each reference as assigned. It
    // answers nReponse, which the test changes later to make the same procedure fail.
    vm.EnregistreProcedure(L"Masque", [&](const std::vector<CHostParametre>& t, CAny*) {
        recus = t;
        for (const CHostParametre& p : t)
            if (p.eGenre == CHostParametre::REFERENCE) p.MarqueAffecte();
        return nReponse;
    });
    // Two declared types, so positions 0 and 1 answer 0x12 and 8, while 2 and -1 answer 0 because
    // no parameter stands there.
    vm.DeclareParametres(L"Masque", {0x12, 8}, true);
    IAppelMethode* pi = vm.piTrouveProcedure(L"Masque", nullptr, nullptr);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(AppelOperation<int>(pi, 6, 0), 0x12);
    EXPECT_EQ(AppelOperation<int>(pi, 6, 1), 8);
    EXPECT_EQ(AppelOperation<int>(pi, 6, 2), 0);
    EXPECT_EQ(AppelOperation<int>(pi, 6, -1), 0);

    // A value's record as the module lays it out: its type word at 12.
    alignas(8) unsigned char abyValeur[40] = {};
    // The rest of the record is zero, so on a little-endian machine this single byte makes the
    // type word 8. It is seen again as "type 0x8" in the journal and as 8 in the received
    // parameter.
    abyValeur[12] = 8;
    CAny* pValeur = reinterpret_cast<CAny*>(abyValeur);
    int bAffecte = 0;
    // Opens a call: the machine received is where the parameters are pushed, and slot 11 gives it
    // back once the call is over. Each opening needs its return, which the counts at the end
    // verify.
    IVM* piVM = AppelOperation<IVM*>(pi, 3, kErr);
    ASSERT_EQ(piVM, &vm);
    // Drops the lines written so far, so that the two pushes stand at positions 0 and 1 of the
    // journal.
    vm.EffaceJournal();
    // The letter t is not a hexadecimal digit, so it ends the first escape and the text is three
    // bytes: E9, 74, E9.
    EXPECT_EQ(AppelOperation<int>(piVM, 403, "\xe9t\xe9", kErr), 1);
    EXPECT_EQ(AppelOperation<int>(piVM, 404, pValeur, &bAffecte, kErr), 1);
    // Both pushed parameters are announced. With the declared types in place, the function gets
    // them in push order.
    EXPECT_EQ(AppelOperation<int>(pi, 4, 2, kErr), 1);
    AppelOperation<void>(piVM, 11);
    // Fatal, since the lines below index both entries.
    ASSERT_EQ(recus.size(), 2u);
    EXPECT_EQ(recus[0].eGenre, CHostParametre::CHAINE_A);
    // The 8-bit text reaches the procedure byte for byte, with no conversion to wide characters.
    EXPECT_EQ(recus[0].sOctets, "\xe9t\xe9");
    EXPECT_EQ(recus[1].eGenre, CHostParametre::REFERENCE);
    // The procedure is given the caller's own record, not a copy, so that it can assign it in
    // place.
    EXPECT_EQ(recus[1].pReference, pValeur);
    EXPECT_EQ(recus[1].nEntier, 8);
    // Set by MarqueAffecte through the address pushed along with the value.
    EXPECT_EQ(bAffecte, 1);
    const auto lignes = vm.Journal();
    ASSERT_GE(lignes.size(), 2u);
    // The journal spells bytes outside ASCII as escapes; the doubled backslashes here stand for a
    // single one in the line.
    EXPECT_EQ(lignes[0], "vm:403 bEmpileChaineA(\\xe9t\\xe9)");
    EXPECT_EQ(lignes[1], "vm:404 bEmpileReference(type 0x8)");

    // A call the procedure fails answers 0 (the error it writes is read by
    // the module's tests, which have the error object's code).
    nReponse = 0;
    // The returned machine is the one already held in piVM, so the result is not kept; the call
    // matters because it opens a second context.
    AppelOperation<IVM*>(pi, 3, kErr);
    EXPECT_EQ(AppelOperation<int>(pi, 4, 0, kErr), 0);
    AppelOperation<void>(piVM, 11);
    // Two contexts were handed out, one per call, and both came back. The failing call is no
    // exception: its context is returned like the other.
    EXPECT_EQ(vm.SuiviAppels().nDonnes, 2);
    EXPECT_EQ(vm.SuiviAppels().nRendus, 2);
    pi->nRelease();
}

// Uses the recorder and the parameters as a module would, by position, and compares the whole
// journal. Three ownership rules meet here: the recorder is shared with the machine, a handle
// belongs to whoever asked for it, and the parameters have their caller as sole holder.
TEST(HostVM, TelemetryRecorderAndParametersInTheirOrder) {
    CHostVM vm;
    vm.SetTelemetrieActive(true);
    vm.SetPeriodeInactiviteTelemetrie(90);
    EXPECT_EQ(AppelOperation<int>(static_cast<IVM*>(&vm), 392), 1);
    auto* piTlm = AppelOperation<IEnregistreurTelemetrie*>(static_cast<IVM*>(&vm), 393);
    ASSERT_NE(piTlm, nullptr);
    // One reference for the machine and one for the caller, so the release further down answers 1
    // and the recorder lives on.
    EXPECT_EQ(vm.nGetRefsEnregistreurTelemetrie(), 2);
    // The widths are written out because AppelOperation passes what it is given: a bare 250 would
    // travel as a 32-bit int where the operation reads 64 bits.
    AppelOperation<void>(piTlm, 1, int64_t{250});
    // A handle can be made for no object at all; it is then journalled as null and numbered h1.
    auto* piHandle = AppelOperation<IHandleObjetTelemetrie*>(piTlm, 2, static_cast<IObjetAPCode*>(nullptr));
    ASSERT_NE(piHandle, nullptr);
    AppelOperation<void>(piTlm, 3, piHandle, int32_t{18}, int64_t{40});
    AppelOperation<void>(piTlm, 4, piHandle, int32_t{1}, int64_t{40});
    AppelOperation<void>(piTlm, 5, piHandle, int32_t{29900});
    // A handle has no reference count; the caller destroys it directly. This must come after the
    // last record that names it.
    delete piHandle;
    EXPECT_EQ(AppelOperation<int>(piTlm, 0), 1);
    auto* piParam = AppelOperation<IParamTelemetrieVM*>(static_cast<IVM*>(&vm), 394);
    ASSERT_NE(piParam, nullptr);
    EXPECT_EQ(AppelOperation<int32_t>(piParam, 1), 90);
    AppelOperation<void>(piParam, 2, int64_t{6000});
    // The count falls to 0, so the parameters must not be used after this line.
    EXPECT_EQ(AppelOperation<int>(piParam, 0), 0);
    // Destroying the handle and releasing the recorder leave no line, whereas releasing the
    // parameters does.
    EXPECT_EQ(vm.Journal(), (std::vector<std::string>{
                                "vm:392 bTelemetrieActive()", "vm:393 piGetEnregistreurTelemetrie()",
                                "tlm:1 EnregistreTempsFenetre(250)", "tlm:2 piCreeHandleObjet(null) -> h1",
                                "tlm:3 EnregistreTraitement(h1, 18, 40)", "tlm:4 EnregistreEvenement(h1, 1, 40)",
                                "tlm:5 EnregistreFaa(h1, 29900)", "vm:394 piGetParamTelemetrie()",
                                "param vm:1 nGetPeriodeInactivite()", "param vm:2 SetTempsUtilisation(6000)",
                                "param vm:0 nRelease(0)"}));
    // The handle and the parameters are gone. The recorder, still held by the machine, does not
    // enter this count.
    EXPECT_EQ(CHostVM::s_nGetObjetsTelemetrieVivants(), 0);
    // Refused when the test says so.
    vm.SetSansEnregistreurTelemetrie(true);
    vm.SetSansParamTelemetrie(true);
    // Telemetry is still switched on: a module must be ready for a null recorder even when slot
    // 392 answers 1.
    EXPECT_EQ(vm.piGetEnregistreurTelemetrie(), nullptr);
    EXPECT_EQ(vm.piGetParamTelemetrie(), nullptr);
}

TEST(HostVM, IntegrityWarningsFollowTheSwitchAndAreKeptInOrder) {
    CHostVM vm;
    EXPECT_EQ(AppelOperation<int>(static_cast<IVM*>(&vm), 331), 0);
    vm.SetAvertissementsIntegrite(true);
    EXPECT_EQ(AppelOperation<int>(static_cast<IVM*>(&vm), 331), 1);
    for (uint32_t n : {84000003u, 84000004u}) {
        // An error object as the virtual machine reads it: its layout only.
        alignas(8) unsigned char abyErreur[208] = {};
        // The code is copied as bytes to its place in the layout, so no real error object has to
        // be built.
        std::memcpy(abyErreur + ERR_OFS_CODE, &n, 4);
        // The buffer disappears at the end of each turn. The machine must therefore take the code
        // out during the call and not keep the address, which would be dangling when the warnings
        // are read.
        AppelOperation<void>(static_cast<IVM*>(&vm), 332, reinterpret_cast<CXError*>(abyErreur));
    }
    // A null error is accepted and adds nothing: two warnings are still expected below.
    AppelOperation<void>(static_cast<IVM*>(&vm), 332, kErr);
    auto tab = vm.Avertissements();
    ASSERT_EQ(tab.size(), 2u);
    EXPECT_EQ(tab[0].nCode, 84000003u);
    EXPECT_EQ(tab[1].nCode, 84000004u);
}

TEST(HostLibShop, NamedSlotsThroughRawIndexes) {
    ILibShop* pi = LibShop();
    // The painter is shared by the tests of the process, so it is put back to its starting state
    // before being asked for.
    MainPnt().Reinitialise();  // the in-memory painter answers
    const wchar_t* pszNom = NOM_MAINPNT;
    // The two identifiers are converted to int to fix the width they are passed with. The expected
    // address goes through IMainPnt* before void*, because the conversion to a base may shift the
    // pointer and the caller will use the result as that interface.
    EXPECT_EQ(AppelOperation<void*>(pi, 6, int(PROXY_MAINPNT), int(MODULE_PEINTRE), pszNom, kErr),
              static_cast<void*>(static_cast<IMainPnt*>(&MainPnt())));
    // The right name does not make up for a wrong pair of identifiers.
    EXPECT_EQ(AppelOperation<void*>(pi, 6, 1, 2, pszNom, kErr), nullptr);
    // Slot 9 answers null even for the pair that slot 6 has just served.
    EXPECT_EQ(AppelOperation<void*>(pi, 9, int(PROXY_MAINPNT), int(MODULE_PEINTRE), 1, 1, pszNom, 99, kErr), nullptr);
    SetLibrairie(7, kPtr);
    EXPECT_EQ(AppelOperation<void*>(pi, 10, 7), kPtr);
    EXPECT_EQ(AppelOperation<void*>(pi, 10, 8), nullptr);
    // The table of libraries outlives this test, so the entry is taken out again; a null library
    // then reads like one that was never set.
    SetLibrairie(7, nullptr);
    EXPECT_EQ(AppelOperation<void*>(pi, 10, 7), nullptr);
}

}  // namespace

// The element request: a declared path gives an element over its fixture
// file, read only; a refused path answers 2 with the error; any other path 1.
TEST(HostVM, ElementRequestsAreAnsweredFromFixtureFiles) {
    const std::string sFichier = ::testing::TempDir() + "element_bibliotheque.txt";
    {
        // Binary mode keeps the carriage return and line feed as written. The sizes and offsets
        // checked below depend on it.
        FILE* f = std::fopen(sFichier.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Seven characters, two for the end of line, then seven more: 16 bytes, the last line
        // having no ending.
        std::fputs("ligne 1\r\nligne 2", f);
        std::fclose(f);
    }
    // The declared elements and the list of requests are kept outside the machine, so leftovers
    // from another test would change both the answers and the final comparison.
    kvhost::EffaceBibliotheque();
    kvhost::AjouteElementBibliotheque(L"lib/a.txt", sFichier);
    kvhost::RefuseElementBibliotheque(L"lib/interdit.txt");
    CHostVM vm;
    IVM* pi = &vm;
    // Fills a request and sends it through slot 333. The structure is zeroed first and carries its
    // own size; the element comes back through ppi when the answer is 0.
    auto Requete = [&](const wchar_t* pszChemin, IXKVLElement** ppi, CXError* pclErreur) {
        STRequeteElementVM st{};
        st.nTaille = sizeof st;
        st.pszChemin = pszChemin;
        st.ppiElement = ppi;
        return AppelOperation<int>(pi, 333, &st, pclErreur);
    };
    // The error objects are the modules' (the reader's test checks the
    // refusal's error); none here.
    CXError* const pclErreur = nullptr;
    IXKVLElement* piElement = nullptr;
    // No rule exists for this path, which is answered 1; the refused path gives 2. Neither has an
    // element to release.
    EXPECT_EQ(Requete(L"lib/autre.txt", &piElement, pclErreur), 1);
    EXPECT_EQ(Requete(L"lib/interdit.txt", &piElement, pclErreur), 2);
    ASSERT_EQ(Requete(L"lib/a.txt", &piElement, pclErreur), 0);
    ASSERT_NE(piElement, nullptr);
    // The refusal does not spoil the element: the same object is opened for reading just after.
    EXPECT_FALSE(piElement->bOpen(pclErreur, L"lib/a.txt", 1, 0, 0, 0, nullptr));  // writing refused
    ASSERT_TRUE(piElement->bOpen(pclErreur, L"lib/a.txt", 0, 2, 0, 0, nullptr));
    EXPECT_EQ(piElement->oGetSize(), 16);
    wchar_t sz[32];
    int n = 0;
    // The line is returned without its carriage return and line feed.
    ASSERT_TRUE(piElement->bReadLine(pclErreur, sz, 32, &n, 0));
    EXPECT_EQ(std::wstring(sz), L"ligne 1");
    char ac[8] = {};
    uint32_t nLu = 0;
    // Reads at a given offset. Byte 6 is the "1" of the first line, and eight bytes from there are
    // "1", the two characters of the line end and "ligne".
    ASSERT_TRUE(piElement->bRead(pclErreur, int64_t{6}, ac, 8, &nLu));
    // The eight bytes fill the array with no room for a final zero, so the string is built from
    // the count read.
    EXPECT_EQ(std::string(ac, nLu), "1\r\nligne");
    // The origin 2 is the end of the file: -1 from 16 leaves the position at 15, on the final "2".
    ASSERT_TRUE(piElement->bSeek(pclErreur, -1, 2));
    // Eight bytes are asked for and one remains. A short read is a success, with the true count in
    // nLu, and the position then stands at 16.
    ASSERT_TRUE(piElement->bRead(pclErreur, ac, 8, &nLu));
    EXPECT_EQ(std::string(ac, nLu), "2");
    EXPECT_EQ(piElement->oGetOffset(), 16);
    EXPECT_EQ(std::wstring(piElement->pszGetName()), L"lib/a.txt");
    piElement->Close();
    EXPECT_FALSE(piElement->bIsOpen());
    // Closing leaves the object alive, as bIsOpen above shows; the reference received with the
    // request is given back separately.
    piElement->dwRelease();
    // Each request is recorded whatever its answer, in the order made. Opening the element adds
    // nothing, though it repeats the path.
    EXPECT_EQ(kvhost::RequetesBibliotheque(),
              (std::vector<std::wstring>{L"lib/autre.txt", L"lib/interdit.txt", L"lib/a.txt"}));
    kvhost::EffaceBibliotheque();
    std::remove(sFichier.c_str());
}

// The position type of module 10: the wide name and the doubly encoded
// spelling of the tables reach the same type; the virtual machine makes its
// objects, whose position interface holds the four values.
TEST(HostVM, GeoPositionByBothSpellings) {
    IGlobalFactory* pf = kvhost::GlobalFactory();
    // The accent is written as an escape so that the name does not depend on the encoding of the
    // source file.
    void* pType = pf->piGetTypeParReference(L"+:010:13:COM:g\u00e9oPosition", nullptr);
    ASSERT_NE(pType, nullptr);
    // "é" is C3 A9 in UTF-8; those two bytes read as Latin-1 and encoded again.
    EXPECT_EQ(pf->piGetTypeParReference(L"+:010:13:COM:g\u00c3\u00a9oPosition", nullptr), pType);
    // The accent counts: the plain letter e does not find the type.
    EXPECT_EQ(pf->piGetTypeParReference(L"+:010:13:COM:geoPosition", nullptr), nullptr);
    // Half of the doubly encoded letter, C3 without A9, must not be taken for it.
    EXPECT_EQ(pf->piGetTypeParReference(L"+:010:13:COM:g\u00c3oPosition", nullptr), nullptr);
    CHostVM vm;
    const int nAvant = kvhost::CHostGeoPosition::s_nVivants();
    // Slot 207 returns an untyped pointer, so the cast has to name the very interface the host
    // converted from. The type found above is what tells the machine which object to make.
    auto* po = static_cast<IObjetBase*>(AppelOperation<void*>(static_cast<IVM*>(&vm), 207, pType, kErr));
    ASSERT_NE(po, nullptr);
    // The position interface belongs to the object and is not released on its own; it must not be
    // used once po has been released.
    IGeoPosition* pg = po->vpiGetIGeoPosition();
    ASSERT_NE(pg, nullptr);
    // A new position has no valid altitude until the flag is set.
    EXPECT_FALSE(pg->vbAltitudeValide());
    pg->vSetLatitude(48.85);
    pg->vSetAltitude(35);
    pg->vSetAltitudeValide(true);
    EXPECT_EQ(pg->vdGetLatitude(), 48.85);
    EXPECT_EQ(pg->vdGetAltitude(), 35);
    EXPECT_TRUE(pg->vbAltitudeValide());
    // Counted against the value taken before the creation, since other tests may share the
    // counter.
    EXPECT_EQ(kvhost::CHostGeoPosition::s_nVivants(), nAvant + 1);
    po->vRelease();
    EXPECT_EQ(kvhost::CHostGeoPosition::s_nVivants(), nAvant);
}

namespace {

// What a data link asks of the virtual machine: the description of an
// application query by name (358) and the run of the formula of event 200
// on a database context (359), its value handed as the code's result holder
// (9) before the run (339).
TEST(HostVM, QueryDescriptionsByNameAndEvent200WithItsResultHolder) {
    CHostVM vm;
    IVM* pi = &vm;
    vm.EnregistreRequete(L"REQ_Clients", L"REQ_Clients_Resultat");
    // Asked in lower case to show that names are compared without regard to case.
    auto* pd = AppelOperation<IDescriptionRequeteKL*>(pi, 358, static_cast<const wchar_t*>(L"req_clients"));
    ASSERT_NE(pd, nullptr);
    // The description gives the name as registered, not as it was asked for.
    EXPECT_STREQ(AppelOperation<const wchar_t*>(pd, 0), L"REQ_Clients");
    EXPECT_STREQ(AppelOperation<const wchar_t*>(pd, 1), L"REQ_Clients_Resultat");
    // Part of a registered name is not enough.
    EXPECT_EQ(AppelOperation<IDescriptionRequeteKL*>(pi, 358, static_cast<const wchar_t*>(L"CLIENT")), nullptr);

    auto* piContexte = reinterpret_cast<INQContextExtended*>(kPtr);
    // The context is stored by address and read back by two routes, the host's accessor and slot
    // 173.
    AppelOperation<void>(pi, 359, piContexte);
    EXPECT_EQ(vm.piContexteBase(), piContexte);
    EXPECT_EQ(AppelOperation<INQContextExtended*>(pi, 173, kErr), piContexte);

    // The machine keeps the holder's address only: any place stands for it.
    alignas(16) unsigned char abyValeur[64] = {};
    CAny* const pclValeur = reinterpret_cast<CAny*>(abyValeur);
    const CAny* pRecu = nullptr;
    INQContextExtended* piVu = nullptr;
    // Registers the code for identity 77 and event 200. The function notes the result holder and
    // the context it can see while running, which the test could not observe from outside.
    vm.EnregistreCodeIdentite(77, 200, [&](CHostExecutionCode& c) {
        pRecu = c.pResultat;
        piVu = c.pVM->piContexteBase();
        return 1;
    });
    // Must come before the run: slot 339 takes the holder last given here and passes it to the
    // code.
    AppelOperation<void>(pi, 9, pclValeur);
    EXPECT_EQ((AppelOperation<int>(pi, 339, uint64_t{77}, 200, static_cast<void*>(nullptr), kErr, 0, 0)), 1);
    EXPECT_EQ(pRecu, pclValeur);
    EXPECT_EQ(piVu, piContexte);
    // The holder belongs to that run only.
    EXPECT_EQ((AppelOperation<int>(pi, 339, uint64_t{77}, 200, static_cast<void*>(nullptr), kErr, 0, 0)), 1);
    // The second run was given no holder and must see null, so a value from one formula cannot be
    // written into the place of another.
    EXPECT_EQ(pRecu, nullptr);
}

}  // namespace
