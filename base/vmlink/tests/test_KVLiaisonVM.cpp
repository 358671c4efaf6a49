// Loading and binding the virtual machine's library, the contexts, the
// readers of return values and errors, and the wide-path conversion.
#include <dlfcn.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "base/testing/PeerTool.h"
#include "base/vmlink/tests/LiaisonTestOutils.h"

namespace fs = std::filesystem;

// Pins the entry point table by size, uniqueness and the position of four names. Adding, removing
// or moving an entry in KLE_POINTS_ENTREE can therefore require a change here.
TEST(KLExterne, EntryPointsAreTheEightyFiveNamesOnce) {
    std::vector<std::string> noms;
// The table macro applies this one to each entry, and the # operator turns the name into text. The
// return type and parameters are dropped.
#define KLE_NOM(r, nom, params) noms.push_back(#nom);
    KLE_POINTS_ENTREE(KLE_NOM)
#undef KLE_NOM
    EXPECT_EQ(85u, noms.size());
    // A set merges equal names, so a duplicate would make it smaller than the vector.
    EXPECT_EQ(85u, std::set<std::string>(noms.begin(), noms.end()).size());
    EXPECT_EQ("nKLEInitEx", noms[0]);
    EXPECT_EQ("KLETerm", noms[1]);
    EXPECT_EQ("nKLEOuvreKVLA", noms[2]);
    EXPECT_EQ("pKLESetCallbackElement", noms.back());
}

TEST_F(CFixtureLiaisonVM, LoadBindsInitialisesAndTerminates) {
    // The option and the path must be set before nKVInit, which uses the path to load the library
    // and passes the option word in the initialisation record.
    KVActiveOption(0x40);
    KVSetCheminVM(KV_VM_PATH);
    ASSERT_EQ(0, nKVInit(1234));
    void* hVM = hKVGetVM();
    ASSERT_NE(nullptr, hVM);
    auto journal = kvhost::JournalKLE();
    ASSERT_EQ(2u, journal.size());
    EXPECT_EQ("bInitLibrary", journal[0].sNom);
    EXPECT_EQ(kvhost::sPointeurKLE(hVM), journal[0].sArgs);
    // The initialisation record: 16, 76, 0, the value, the option word, 0, 0.
    EXPECT_EQ("nKLEInitEx", journal[1].sNom);
    auto mots = journal[1].sArgs;
    EXPECT_EQ(0u, mots.find("16,76,0,1234,"));
    // The prefix checked above is 13 characters long, so the option word starts at index 13 and
    // stoul stops at the next comma. Just bit 0x40 is tested, which leaves room for other options
    // in the word.
    EXPECT_NE(0u, std::stoul(mots.substr(13)) & 0x40);
    EXPECT_EQ(",0,0", mots.substr(mots.size() - 4));
    // The local context handed over is the current one, prepared.
    STKLEContexte* pCtx = journal[1].pCtx;
    ASSERT_EQ(pKVGetContexte(), pCtx);
    EXPECT_EQ(16, KLELit<uint16_t>(pCtx, 0));
    // Offset 10 holds the pointer to the return value area and offset 18 the pointer to the error
    // record. Offset 46 holds the number of entries in the area.
    EXPECT_NE(nullptr, KLELit<void*>(pCtx, 10));
    EXPECT_NE(nullptr, KLELit<void*>(pCtx, 18));
    EXPECT_EQ(20u, KLELit<uint32_t>(pCtx, 46));

    // Bound: a second initialisation loads nothing.
    kvhost::VideJournalKLE();
    // The three forms answer 0 without looking at their arguments, even for a path that does not
    // exist. Changing libraries therefore needs KVTerm first.
    EXPECT_EQ(0, nKVInit(5));
    EXPECT_EQ(0, nKVInitFromNameA("/nowhere/kv250vm64.so", 5));
    EXPECT_EQ(0, nKVInitFromInstance(hVM, 5));
    EXPECT_TRUE(Lignes().empty());

    KVTerm();
    EXPECT_EQ(nullptr, hKVGetVM());
    auto fin = kvhost::JournalKLE();
    // The journal was emptied before, so these are the two calls made by KVTerm. The order
    // matters: the context is ended while the library is still initialised, then the library
    // itself.
    ASSERT_EQ(2u, fin.size());
    EXPECT_EQ("KLETerm", fin[0].sNom);
    EXPECT_EQ(pCtx, fin[0].pCtx);
    EXPECT_EQ("TermLibrary", fin[1].sNom);
    EXPECT_EQ(KV_NON_LIE, nKVEvalueA("1"));
}

TEST_F(CFixtureLiaisonVM, InitialisationResultsAndRefusals) {
    // The virtual machine's own initialisation result comes back; the
    // library stays bound.
    kvhost::ReglagesKLE().nResultatInit = 42;
    EXPECT_EQ(42, nKVInitFromNameA(KV_VM_PATH, 0));
    EXPECT_NE(nullptr, hKVGetVM());
    // A non-zero initialisation result leaves the library bound. Without this call the next
    // initialisation would answer 0 at once and never reach bInitLibrary.
    KVTerm();
    kvhost::ReglagesKLE().nResultatInit = 0;
    // bInitLibrary refusing, or a file that does not load: 2, unbound.
    kvhost::ReglagesKLE().bInitLibrary = false;
    EXPECT_EQ(KV_CHARGEMENT, nKVInitFromNameA(KV_VM_PATH, 0));
    EXPECT_EQ(nullptr, hKVGetVM());
    kvhost::ReglagesKLE().bInitLibrary = true;
    EXPECT_EQ(KV_CHARGEMENT, nKVInitFromNameA("/nowhere/kv250vm64.so", 0));
    // A null path gives the same result as a file that cannot be loaded.
    EXPECT_EQ(KV_CHARGEMENT, nKVInitFromNameA(nullptr, 0));
    EXPECT_EQ(nullptr, hKVGetVM());
}

TEST_F(CFixtureLiaisonVM, LibraryWithoutKLETermIsNotBound) {
    // The file loads, but a mandatory entry point is missing, so the result differs from
    // KV_CHARGEMENT and nothing stays bound.
    EXPECT_EQ(KV_POINT_OBLIGATOIRE, nKVInitFromNameA(KV_VM_SANSTERM_PATH, 0));
    EXPECT_EQ(nullptr, hKVGetVM());
    // The test loads the library itself to obtain a handle for the forms that take one. Those
    // forms must give the same refusal as the form that takes a path.
    void* h = dlopen(KV_VM_SANSTERM_PATH, RTLD_NOW);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(KV_POINT_OBLIGATOIRE, nKVInitFromInstance(h, 0));
    EXPECT_EQ(KV_POINT_OBLIGATOIRE, nKVInitDirect(h));
    EXPECT_EQ(KV_POINT_OBLIGATOIRE, __nKVInitLiaisonVM(nullptr));
    EXPECT_EQ(nullptr, hKVGetVM());
    // Every wrapper answers as unbound.
    EXPECT_EQ(KV_NON_LIE, nKVEvalueA("1"));
    EXPECT_EQ(KV_NON_LIE, nKVExecuteA("Trace(%d)", 1));
    // Unbound, this wrapper answers KV_NON_LIE. With a library bound that merely lacks the entry
    // point it answers 1, as the next test shows.
    EXPECT_EQ(KV_NON_LIE, nKLEOperation(pKVGetContexte(), 1));
    EXPECT_EQ(KV_NON_LIE, nKVMessTraduit(3));
    EXPECT_EQ(KV_NON_LIE, nKVGetVM(nullptr));
    EXPECT_EQ(nullptr, pKVGetContexteElement());
    EXPECT_EQ(nullptr, pszKVGetValeurRetour());
    EXPECT_EQ(nullptr, pKVMTInitThread());
    EXPECT_TRUE(Lignes().empty());
    dlclose(h);
}

TEST_F(CFixtureLiaisonVM, MissingOptionalEntryPointsAnswerPerFamily) {
    void* h = dlopen(KV_VM_MINIMAL_PATH, RTLD_NOW);
    ASSERT_NE(nullptr, h);
    // Missing optional entry points do not prevent binding. The wrappers below then answer
    // according to their family, so KV_NON_LIE alone does not prove that no library is bound.
    ASSERT_EQ(0, nKVInitFromInstanceEx(h, 0, 0));
    EXPECT_EQ(h, hKVGetVM());
    EXPECT_EQ(KV_NON_LIE, nKVOuvreKVLA("lib"));
    EXPECT_EQ(KV_NON_LIE, nKVExecuteW(L"Trace(%d)", 1));
    EXPECT_EQ(KV_NON_LIE, nKVOuvreKVLExA("lib", 0, nullptr));
    EXPECT_EQ(KV_NON_LIE, nKVLitPropElemCleW(L"e", -1, L"k"));
    EXPECT_EQ(KV_NON_LIE, nKVGetLibShop(nullptr));
    EXPECT_EQ(nullptr, pKVSetCallbackElementA("e", nullptr));
    // The translated messages, the generic operation and nKVGetVM: 1.
    EXPECT_EQ(1, nKVMessTraduit(3));
    EXPECT_EQ(1, nKVEmpileMessTraduitElementW(L"e", 3));
    EXPECT_EQ(1, nKLEOperation(nullptr, 1));
    EXPECT_EQ(1, nKVGetVM(nullptr));
    EXPECT_EQ(1, nKLEGetVM(nullptr, nullptr));
    EXPECT_EQ(nullptr, pszKVGetValeurRetour());
    EXPECT_EQ(nullptr, pszKVGetLastError());
    // No nKLEOPMT: no thread context.
    EXPECT_EQ(nullptr, pKVMTInitThread());
    // The binding must end before dlclose, since KVTerm still calls into the library.
    KVTerm();
    dlclose(h);
}

TEST_F(CFixtureLiaisonVM, InitNeverLoadsFromTheCurrentDirectory) {
    // A planted library in the current directory, which the binding would
    // refuse with 1 if it were loaded.
    fs::path dossier = fs::temp_directory_path() / ("kvvmlink_" + std::to_string(getpid()));
    fs::create_directories(dossier);
    fs::copy_file(KV_VM_SANSTERM_PATH, dossier / "kv250vm64.so", fs::copy_options::overwrite_existing);
    fs::path avant = fs::current_path();
    fs::current_path(dossier);
    int nDefaut = nKVInit(0);
    // The folder is restored before the result is checked, so a failed expectation cannot leave
    // later tests in the temporary folder.
    fs::current_path(avant);
    // The two error codes tell the cases apart: KV_CHARGEMENT means that no file was loaded, while
    // KV_POINT_OBLIGATOIRE would mean that the planted copy was. The next line opens that copy by
    // its full path to prove that it does load and give the second code.
    EXPECT_EQ(KV_CHARGEMENT, nDefaut);  // the test binary's folder has no kv250vm64.so
    EXPECT_EQ(KV_POINT_OBLIGATOIRE, nKVInitFromNameA((dossier / "kv250vm64.so").c_str(), 0));
    fs::remove_all(dossier);
    // An explicit setting is followed.
    KVSetCheminVM(KV_VM_PATH);
    EXPECT_EQ(0, nKVInit(0));
}

TEST_F(CFixtureLiaisonVM, InitFromAnInstanceAndWithAGivenContext) {
    void* h = dlopen(KV_VM_PATH, RTLD_NOW);
    ASSERT_NE(nullptr, h);
    // The handle decides what is bound and the name has no effect. The option word 0x21 appears in
    // the journal as 33.
    EXPECT_EQ(0, nKVInitFromInstanceNameExW(h, L"ignored", 7, 0x21));
    EXPECT_EQ("nKLEInitEx(16,76,0,7,33,0,0)", sDerniere());
    KVTerm();
    // Not loaded here: no TermLibrary, and the handle is still valid.
    EXPECT_EQ("KLETerm()", sDerniere());
    EXPECT_NE(nullptr, dlsym(h, "nKLEInitEx"));

    // Bind only, then initialise a context of our own.
    EXPECT_EQ(KV_NON_LIE, nKVInitFromInstanceCtx(nullptr, 0, 0));
    kvhost::VideJournalKLE();
    ASSERT_EQ(0, nKVInitDirect(h));
    // nKVInitDirect resolves the entry points without calling the machine, so a context can be
    // chosen before initialisation.
    EXPECT_TRUE(Lignes().empty());
    STKLEContexte* pCtx = pKVInitContexte();
    ASSERT_NE(nullptr, pCtx);
    EXPECT_EQ(0, nKVInitFromInstanceCtx(pCtx, 3, 4));
    // Initialising with a given context also makes it the current one.
    EXPECT_EQ(pCtx, pKVGetContexte());
    EXPECT_EQ("nKLEInitEx(16,76,0,3,4,0,0)", sDerniere());
    EXPECT_EQ(pCtx, pDernierContexte());
    KVTermCtx(pCtx);
    EXPECT_EQ(pCtx, pDernierContexte());
    // The current context must go back to the local one before pCtx is freed, otherwise later
    // calls would use freed memory.
    pKVSetContexte(nullptr);
    KVMTTermThread(pCtx);
    dlclose(h);
}

TEST_F(CFixtureLiaisonVM, WidePathIsConvertedBeforeLoading) {
    std::string s(KV_VM_PATH);
    EXPECT_EQ(0, nKVInitFromNameW(std::wstring(s.begin(), s.end()).c_str(), 0));
    // While a library is bound, the second call would answer 0 without trying the path.
    KVTerm();
    // A character above U+10FFFF becomes its 4- to 6-byte form: no such file.
    std::wstring w(s.begin(), s.end());
    w += wchar_t(0x7FFFFFFF);
    EXPECT_EQ(KV_CHARGEMENT, nKVInitFromNameW(w.c_str(), 0));
}

// Checks the conversion at the first and last value of the encoded lengths, then against Python
// where both accept the value, and last for the space it needs.
TEST(WideCharToUTF8, ClassicFormsUpTo0x7FFFFFFF) {
    struct Cas {
        wchar_t c;
        const char* hex;
    };
    // The length changes after 0x7F, 0x7FF, 0xFFFF, 0x1FFFFF and 0x3FFFFFF. For example 0x7FF is
    // eleven one bits, split into five and six: 110 11111 and 10 111111, which gives dfbf. The
    // last row has the top bit set, has no such form and becomes a question mark.
    const Cas cas[] = {
        {L'A', "41"},           {0x7F, "7f"},           {0x80, "c280"},
        {0x7FF, "dfbf"},        {0x800, "e0a080"},      {0xD800, "eda080"},
        {0xFFFF, "efbfbf"},     {0x10000, "f0908080"},  {0x10FFFF, "f48fbfbf"},
        {0x110000, "f4908080"}, {0x1FFFFF, "f7bfbfbf"}, {0x200000, "f888808080"},
        {0x3FFFFFF, "fbbfbfbfbf"}, {0x4000000, "fc8480808080"}, {0x7FFFFFFF, "fdbfbfbfbfbf"},
        {wchar_t(0x80000000u), "3f"},
    };
    for (const Cas& c : cas) {
        wchar_t sz[] = {c.c, 0};
        char out[7 + 1];
        // The count returned leaves out the final zero, which is why out[n] is checked separately.
        int n = WideCharToUTF8(sz, out);
        EXPECT_EQ(c.hex, sHex(std::string(out, static_cast<size_t>(n)))) << std::hex << static_cast<uint32_t>(c.c);
        EXPECT_EQ(0, out[n]);
    }
    // Up to U+10FFFF (surrogates included), the same bytes as python3.
    std::vector<SPeerTexte> lignes;
    std::wstring tout;
    for (const Cas& c : cas) {
        // wchar_t is signed here, so the test for more than zero drops the 0x80000000 row. The
        // upper limit drops the values Python cannot hold in a string.
        if (c.c > 0 && c.c <= 0x10FFFF) {
            lignes.push_back({"x", std::wstring(1, c.c)});
            tout += c.c;
        }
    }
    std::vector<std::string> mots;
    // Python refuses to encode a lone surrogate such as 0xD800 unless surrogatepass is given.
    ASSERT_TRUE(bPeerPythonTextes(lignes, "print(t.encode('utf-8', 'surrogatepass').hex())", mots));
    ASSERT_EQ(lignes.size(), mots.size());
    for (size_t i = 0; i < lignes.size(); ++i) {
        char out[7];
        int n = WideCharToUTF8(lignes[i].texte.c_str(), out);
        EXPECT_EQ(mots[i], sHex(std::string(out, static_cast<size_t>(n))));
    }
    // The buffer rule: six bytes per character plus one is always enough.
    std::wstring pire(50, wchar_t(0x7FFFFFFF));
    // 50 characters of 6 bytes take 300, plus one for the final zero. The fill byte is not zero,
    // so a zero at index 300 must come from the conversion.
    std::string out(pire.size() * 6 + 1, '\xAA');
    EXPECT_EQ(300, WideCharToUTF8(pire.c_str(), out.data()));
    EXPECT_EQ(0, out[300]);
}

TEST_F(CFixtureLiaisonVM, CurrentAndNewContexts) {
    Lie();
    STKLEContexte* pLocal = pKVGetContexte();
    STKLEContexte autre = {};
    // Each call returns the context that was current before it. Null selects the local context
    // again, and this must happen before autre goes out of scope.
    EXPECT_EQ(pLocal, pKVSetContexte(&autre));
    EXPECT_EQ(&autre, pKVGetContexte());
    EXPECT_EQ(&autre, pKVSetContexte(nullptr));
    EXPECT_EQ(pLocal, pKVGetContexte());

    // Module names: setting one form clears the other; new contexts copy them.
    static const char szModule[] = "module";
    static const wchar_t szModuleW[] = L"moduleW";
    KVSetModuleW(szModuleW);
    // The wide name is set first so that the narrow one has something to clear. Offset 34 holds
    // the narrow pointer and offset 26 the wide one.
    KVSetModuleA(szModule);
    // The pointers themselves are compared, not the text: the context keeps the caller's address,
    // so the string must live as long as the name is in use.
    EXPECT_EQ(szModule, KLELit<const char*>(pLocal, 34));
    EXPECT_EQ(nullptr, KLELit<const void*>(pLocal, 26));
    STKLEContexte* pNouveau = pKVInitContexte();
    ASSERT_NE(nullptr, pNouveau);
    EXPECT_EQ(16, KLELit<uint16_t>(pNouveau, 0));
    EXPECT_EQ(20u, KLELit<uint32_t>(pNouveau, 46));
    // A new context takes over the module name but has its own return value area, so results in
    // one do not overwrite the other.
    EXPECT_NE(KLELit<void*>(pLocal, 10), KLELit<void*>(pNouveau, 10));
    EXPECT_EQ(szModule, KLELit<const char*>(pNouveau, 34));
    KVMTTermThread(pNouveau);
    KVSetModuleW(szModuleW);
    EXPECT_EQ(szModuleW, KLELit<const wchar_t*>(pLocal, 26));
    EXPECT_EQ(nullptr, KLELit<const void*>(pLocal, 34));
    KVSetModuleA(nullptr);
}

TEST_F(CFixtureLiaisonVM, ReadersTakeTheFieldsAtTheirOffsets) {
    Lie();
    STKLEContexte* pCtx = pKVGetContexte();
    uint8_t* pZone = KLELit<uint8_t*>(pCtx, 10);
    uint8_t* pErreur = KLELit<uint8_t*>(pCtx, 18);
    static const char szA[] = "huit";
    static const wchar_t szW[] = L"large";
    static const uint8_t aby[] = {1, 2, 3};
    // Entry 3 lies 270 bytes into the area.
    uint8_t* p = pZone + 270;
    KLEEcrit<uint16_t>(p, 0, 5);
    // This one field serves as both the 32-bit value and the length, so 77 is expected from two
    // readers.
    KLEEcrit<uint32_t>(p, 2, 77);
    KLEEcrit<int64_t>(p, 6, -5000000000LL);
    KLEEcrit<double>(p, 14, 2.5);
    KLEEcrit<const void*>(p, 22, szW);
    KLEEcrit<const void*>(p, 30, aby);
    KLEEcrit<uint32_t>(p, 38, 1);
    KLEEcrit<const void*>(p, 42, szA);
    KLEEcrit<uint16_t>(pZone, 0, 8);
    KLEEcrit<uint32_t>(pZone, 2, 1);
    KLEEcrit<uint16_t>(pZone + 90, 0, 3);
    // The number of return values is kept in the context at offset 42, outside the area.
    KLEEcrit<uint32_t>(pCtx, 42, 4);

    EXPECT_EQ(4, nKVGetNombreValeurRetour());
    EXPECT_EQ(8, wKVGetTypeValeurRetour());
    EXPECT_TRUE(bKVValeurRetourChaine());
    EXPECT_FALSE(bKVValeurRetourMultiChaine(1));
    EXPECT_TRUE(bKVValeurRetourMultiChaine(3));
    EXPECT_TRUE(bKVGetValeurRetour());
    EXPECT_FALSE(bKVValeurRetourNULL());
    EXPECT_TRUE(bKVValeurRetourMultiNULL(3));
    EXPECT_EQ(77, nKVGetValeurRetourMulti(3));
    EXPECT_EQ(77u, nKVLongueurValeurRetourMulti(3));
    EXPECT_EQ(-5000000000LL, i64KVGetValeurRetourMulti(3));
    EXPECT_EQ(2.5, dKVGetValeurRetourMulti(3));
    EXPECT_EQ(szW, pszKVGetValeurRetourMultiW(3));
    EXPECT_EQ(szA, pszKVGetValeurRetourMultiA(3));
    EXPECT_EQ(aby, pbyKVGetValeurRetourMulti(3));
    // The KVMT forms read the given context, the current one for null.
    EXPECT_EQ(szA, pszKVMTGetValeurRetourMultiA(nullptr, 3));
    EXPECT_EQ(szA, pszKVMTGetValeurRetourMultiA(pCtx, 3));
    EXPECT_EQ(4, nKVMTGetNombreValeurRetour(pCtx));
    // An index outside the area's capacity reads nothing.
    EXPECT_EQ(0, wKVGetTypeValeurRetourMulti(20));
    EXPECT_EQ(0, wKVGetTypeValeurRetourMulti(-1));
    EXPECT_EQ(nullptr, pszKVGetValeurRetourMultiA(1000));

    KLEEcrit<uint32_t>(pErreur, 0, 1234);
    KLEEcrit<const void*>(pErreur, 4, szW);
    KLEEcrit<const void*>(pErreur, 16, szA);
    EXPECT_EQ(1234, nKVGetLastError());
    EXPECT_EQ(szW, pszKVGetLastErrorW());
    EXPECT_EQ(szA, pszKVGetLastErrorA());
    // Puts the local context's 20 entries of 90 bytes and its 44-byte error record back to zero,
    // so the values written by hand do not remain after the test.
    std::memset(pZone, 0, 20 * 90);
    std::memset(pErreur, 0, 44);
}
