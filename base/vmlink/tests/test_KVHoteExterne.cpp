// The stand-in virtual machine's answers that the external-language wrapper
// relies on: the module-library entry points (present, marked absent, or not
// exported), the pushed values as the journal writes them, the answers of
// numbered language functions with several typed return values, and
// KLEReprise clearing the error record.
#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "base/vmlink/tests/LiaisonTestOutils.h"

namespace {

using PFN_OuvreRes = int (*)(STKLEContexte*, const void*, int);
using PFN_OuvreEx = int (*)(STKLEContexte*, const void*, const void*);
using PFN_FermeRes = void (*)(STKLEContexte*, const void*, int);

// The code is reached through two reads: the context stores a pointer at KLECTX_ERREUR, and the
// 32-bit code lies inside the record it points to. The pointer is followed unchecked, so the
// context must already carry its error record.
uint32_t nCodeErreur(STKLEContexte* pCtx) {
    return KLELit<uint32_t>(KLELit<STKLEErreur*>(pCtx, KLECTX_ERREUR), KLEERR_CODE);
}

// The 44-byte request of the extended opening.
void Requete(uint8_t (&aby)[44], uint64_t hModule, uint32_t nNumero, uint32_t nOptions) {
    // Bytes 8 to 23 are not written below, so this clearing is what makes them the two zeros after
    // 44 in the expected journal line.
    std::memset(aby, 0, sizeof aby);
    KLEEcrit<uint64_t>(aby, 0, 44);
    KLEEcrit<uint64_t>(aby, 24, hModule);
    KLEEcrit<uint32_t>(aby, 32, nNumero);
    KLEEcrit<uint32_t>(aby, 36, nOptions);
    // These are bytes 40 to 43, the last of the record. The value is signed, and the journal
    // prints it as -1.
    KLEEcrit<int32_t>(aby, 40, -1);
}

}  // namespace

// The functions are called through dlsym rather than through a wrapper, so each result and journal
// line comes straight from the library. One loaded build serves the present and marked-absent
// cases by changing settings; real absence needs the minimal build, because a setting cannot
// remove an exported symbol.
TEST_F(CFixtureLiaisonVM, ModuleLibraryEntryPointsPresentAbsentOrNotExported) {
    void* h = dlopen(KV_VM_PATH, RTLD_NOW);
    ASSERT_NE(nullptr, h);
    auto pfnRes = reinterpret_cast<PFN_OuvreRes>(dlsym(h, "nKLEOuvreKVLResMyModule"));
    auto pfnEx = reinterpret_cast<PFN_OuvreEx>(dlsym(h, "nKLEOuvreKVLExMyModule"));
    auto pfnFerme = reinterpret_cast<PFN_FermeRes>(dlsym(h, "KLEFermeKVLResMyModule"));
    ASSERT_TRUE(pfnRes && pfnEx && pfnFerme);
    STKLEContexte* pCtx = pKVInitContexte();
    ASSERT_NE(nullptr, pCtx);
    // Just the address of this byte matters: it is passed as the module information and compared
    // in its printed form.
    static const char cInfo = 0;
    const std::string sInfo = kvhost::sPointeurKLE(&cInfo);
    uint8_t aby[44];
    // The journal prints the handle in decimal, so 0x1234 is expected as 4660.
    Requete(aby, 0x1234, 8022, 5);

    // Present: journal line with the context, the configured answer.
    kvhost::VideJournalKLE();
    EXPECT_EQ(0, pfnRes(pCtx, &cInfo, 8022));
    EXPECT_EQ("nKLEOuvreKVLResMyModule(" + sInfo + ",8022)", sDerniere());
    EXPECT_EQ(pCtx, pDernierContexte());
    EXPECT_EQ(0, pfnEx(pCtx, &cInfo, aby));
    EXPECT_EQ("nKLEOuvreKVLExMyModule(" + sInfo + ",44,0,0,4660,8022,5,-1)", sDerniere());
    pfnFerme(pCtx, &cInfo, 8022);
    EXPECT_EQ("KLEFermeKVLResMyModule(" + sInfo + ",8022)", sDerniere());
    // One setting drives both opening functions, whatever number or request they get. The null
    // request below is still recorded, as the word null, and gets the same 17.
    kvhost::ReglagesKLE().nResultatOuvreMyModule = 17;
    EXPECT_EQ(17, pfnRes(pCtx, &cInfo, 1));
    EXPECT_EQ(17, pfnEx(pCtx, &cInfo, nullptr));
    EXPECT_EQ("nKLEOuvreKVLExMyModule(" + sInfo + ",null)", sDerniere());

    // Marked absent: 1 and no call recorded.
    kvhost::ReglagesKLE().bSansOuvreKVLResMyModule = true;
    kvhost::ReglagesKLE().bSansOuvreKVLExMyModule = true;
    kvhost::ReglagesKLE().bSansFermeKVLResMyModule = true;
    kvhost::VideJournalKLE();
    EXPECT_EQ(1, pfnRes(pCtx, &cInfo, 8022));
    EXPECT_EQ(1, pfnEx(pCtx, &cInfo, aby));
    // The closing function returns nothing, so the empty journal is the one sign that it did no
    // work.
    pfnFerme(pCtx, &cInfo, 8022);
    EXPECT_TRUE(Lignes().empty());
    KVMTTermThread(pCtx);

    // The build with only the mandatory entry points does not export them.
    void* hMin = dlopen(KV_VM_MINIMAL_PATH, RTLD_NOW);
    ASSERT_NE(nullptr, hMin);
    for (const char* psz : {"nKLEOuvreKVLResMyModule", "nKLEOuvreKVLExMyModule", "KLEFermeKVLResMyModule"})
        EXPECT_EQ(nullptr, dlsym(hMin, psz)) << psz;
    dlclose(hMin);
    dlclose(h);
}

// Each row gives a kind, a pointer to the value and a size, then the text expected in the journal.
// The pointer's meaning depends on the kind: kinds 1 to 4 point at a number, 5 and 8 are the text
// itself, 6 is raw bytes, and 7 and 9 print the address.
TEST(KVHoteExterne, PushedValuesAsTheJournalWritesThem) {
    const int32_t nVrai = 1, nNegatif = -5;
    // This is -(2^53 + 1), which a double cannot hold. A conversion through floating point would
    // print a last digit of 2 instead of 3.
    const int64_t n64 = -9007199254740993LL;
    // 2.5 is exact and prints short, while one third needs 17 significant digits to be read back
    // as the same double.
    const double dDemi = 2.5, dTiers = 1.0 / 3.0;
    // The leading zero byte shows that the size, not a terminator, bounds a buffer. With size 3 it
    // gives 00ab7f, and with size 0 nothing follows the colon.
    const uint8_t abyBuffer[] = {0x00, 0xAB, 0x7F};
    const wchar_t* pszLarge = L"caf\u00e9";
    static const char cObjet = 0;
    const struct {
        int nKind;
        const void* p;
        uint32_t nTaille;
        std::string sAttendu;
    } cas[] = {
        {1, &nVrai, 0, "1:1"},
        {2, &nNegatif, 0, "2:-5"},
        {3, &n64, 0, "3:-9007199254740993"},
        {4, &dDemi, 0, "4:2.5"},
        {4, &dTiers, 0, "4:0.33333333333333331"},
        {5, "texte", 0, "5:texte"},
        {8, pszLarge, 0, "8:caf\\u{E9}"},
        {6, abyBuffer, 3, "6:00ab7f"},
        {6, abyBuffer, 0, "6:"},
        {7, &cObjet, 0, "7:" + kvhost::sPointeurKLE(&cObjet)},
        {9, &cObjet, 0, "9:" + kvhost::sPointeurKLE(&cObjet)},
        {8, nullptr, 0, "8:null"},
        {2, nullptr, 0, "2:null"},
    };
    for (const auto& c : cas) EXPECT_EQ(c.sAttendu, kvhost::sValeurEmpileeKLE(c.nKind, c.p, c.nTaille)) << c.nKind;
}

TEST_F(CFixtureLiaisonVM, RepriseClearsTheErrorRecord) {
    Lie();
    STKLEContexte* pCtx = pKVInitContexte();
    ASSERT_NE(nullptr, pCtx);
    // A text that begins with an exclamation mark is refused with 3, which fills the error record
    // this test needs.
    EXPECT_EQ(3, nKLEEvalue(pCtx, L"!refus"));
    EXPECT_EQ(3u, nCodeErreur(pCtx));
    kvhost::ReglagesKLE().nResultatReprise = 5;
    EXPECT_EQ(5, KLEReprise(pCtx, 0));  // the machine's answer comes back
    kvhost::ReglagesKLE().nResultatReprise = 0;
    // The code is zero although KLEReprise answered 5, so the clearing does not depend on a
    // successful answer.
    EXPECT_EQ(0u, nCodeErreur(pCtx));
    EXPECT_EQ(pCtx, pDernierContexte());
    KVMTTermThread(pCtx);
}

TEST_F(CFixtureLiaisonVM, NumberedCallsTakeThePushedValuesAndAnswerAsSet) {
    Lie();
    STKLEContexte* pCtx = pKVInitContexte();
    ASSERT_NE(nullptr, pCtx);
    // Gives the latest journal entry. At least one call must have been recorded since the journal
    // was last emptied, because back() on an empty vector is undefined.
    auto derniere = [] { return kvhost::JournalKLE().back(); };

    // Without an answer set: 0, the journal line as the one return value;
    // the last count values pushed are taken, first pushed first.
    const int32_t nLigne = 5;
    EXPECT_EQ(0, nKLEEmpile(pCtx, L"reste", 8));
    EXPECT_EQ(0, nKLEEmpile(pCtx, L"TABLE1", 8));
    EXPECT_EQ("8:TABLE1", derniere().asEmpiles.at(0));
    EXPECT_EQ(0, nKLEEmpile(pCtx, &nLigne, 2));
    // The last argument is the number of values to take. Three are waiting, so 2 takes TABLE1 and
    // 5 in the order they were pushed and leaves reste for the next call.
    EXPECT_EQ(0, nKLEAppelle(pCtx, 1, 7, 1, 2));
    EXPECT_EQ("nKLEAppelle", derniere().sNom);
    EXPECT_EQ("1,7,1,2", derniere().sArgs);
    EXPECT_EQ(pCtx, derniere().pCtx);
    EXPECT_EQ((std::vector<std::string>{"8:TABLE1", "2:5"}), derniere().asEmpiles);
    EXPECT_EQ((std::vector<std::string>{"8:reste"}), kvhost::EmpilesEnAttenteKLE(pCtx));
    ASSERT_EQ(1, nKVMTGetNombreValeurRetour(pCtx));
    EXPECT_STREQ("nKLEAppelle(1,7,1,2)", pszKVMTGetValeurRetourMultiA(pCtx, 0));
    // The flags of the extended form.
    EXPECT_EQ(0, nKLEAppelleEx(pCtx, 0, 0, 0, 1, 64));
    EXPECT_EQ("0,0,0,1,64", derniere().sArgs);
    EXPECT_EQ((std::vector<std::string>{"8:reste"}), derniere().asEmpiles);
    EXPECT_TRUE(kvhost::EmpilesEnAttenteKLE(pCtx).empty());
    // A buffer through the extended push.
    const uint8_t aby[] = {1, 2, 0xFE};
    // The extended push takes the size before the kind: 3 bytes of kind 6.
    EXPECT_EQ(0, nKLEEmpileEx(pCtx, aby, 3, 6));
    EXPECT_EQ((std::vector<std::string>{"6:0102fe"}), kvhost::EmpilesEnAttenteKLE(pCtx));

    // More values asked than pushed: 2, nothing taken.
    EXPECT_EQ(2, nKLEAppelle(pCtx, 1, 9, 1, 2));
    EXPECT_EQ(2, nKVMTGetLastError(pCtx));
    EXPECT_EQ(0, nKVMTGetNombreValeurRetour(pCtx));
    EXPECT_EQ(1u, kvhost::EmpilesEnAttenteKLE(pCtx).size());
    EXPECT_EQ(2, nKLEAppelle(pCtx, 1, 9, 1, -1));
    kvhost::VideJournalKLE();

    // An answer with several typed return values.
    kvhost::CReponseKLE r;
    // The buffer is built with an explicit length of 3 because its second byte is zero and would
    // end a plain C string.
    r.valeurs = {kvhost::CValeurKLE::Entier(-42), kvhost::CValeurKLE::Texte("abc"),
                 kvhost::CValeurKLE::Booleen(true), kvhost::CValeurKLE::Entier64(int64_t(1) << 40),
                 kvhost::CValeurKLE::Reel(2.5), kvhost::CValeurKLE::Buffer(std::string("\x01\x00\x02", 3)),
                 kvhost::CValeurKLE::TexteA("octets")};
    r.valeurs.back().bNull = true;
    // The key is the first three numbers of the call. The count of pushed values is not part of
    // it.
    kvhost::ReglagesKLE().reponses[{1, 9, 1}] = r;
    EXPECT_EQ(0, nKLEEmpile(pCtx, L"LISTE", 8));
    EXPECT_EQ(0, nKLEEmpile(pCtx, &nLigne, 2));
    EXPECT_EQ(0, nKLEAppelle(pCtx, 1, 9, 1, 2));
    EXPECT_EQ(0, nKVMTGetLastError(pCtx));
    ASSERT_EQ(7, nKVMTGetNombreValeurRetour(pCtx));
    EXPECT_EQ(2, wKVMTGetTypeValeurRetourMulti(pCtx, 0));
    EXPECT_EQ(-42, nKVMTGetValeurRetourMulti(pCtx, 0));
    EXPECT_EQ(-42, i64KVMTGetValeurRetourMulti(pCtx, 0));
    EXPECT_TRUE(bKVMTValeurRetourMultiChaine(pCtx, 1));
    EXPECT_STREQ(L"abc", pszKVMTGetValeurRetourMultiW(pCtx, 1));
    EXPECT_STREQ("abc", pszKVMTGetValeurRetourMultiA(pCtx, 1));
    EXPECT_EQ(3u, nKVMTLongueurValeurRetourMulti(pCtx, 1));
    EXPECT_EQ(1, wKVMTGetTypeValeurRetourMulti(pCtx, 2));
    EXPECT_TRUE(bKVMTGetValeurRetourMulti(pCtx, 2));
    // 2^40 does not fit in 32 bits, so this entry is read through the 64-bit reader.
    EXPECT_EQ(int64_t(1) << 40, i64KVMTGetValeurRetourMulti(pCtx, 3));
    EXPECT_EQ(2.5, dKVMTGetValeurRetourMulti(pCtx, 4));
    EXPECT_EQ(6, wKVMTGetTypeValeurRetourMulti(pCtx, 5));
    // This must stop the test on failure, since the comparison that follows reads three bytes.
    ASSERT_EQ(3u, nKVMTLongueurValeurRetourMulti(pCtx, 5));
    EXPECT_EQ(0, std::memcmp("\x01\x00\x02", pbyKVMTGetValeurRetourMulti(pCtx, 5), 3));
    EXPECT_EQ(KLETYPE_CHAINE_A, wKVMTGetTypeValeurRetourMulti(pCtx, 6));
    EXPECT_TRUE(bKVMTValeurRetourMultiNULL(pCtx, 6));
    EXPECT_FALSE(bKVMTValeurRetourMultiNULL(pCtx, 0));

    // A failing answer sets the error record; a refused text is refused
    // before any answer; values past the capacity are left out.
    kvhost::ReglagesKLE().reponses[{42, 5, 0}] = {7, {}};
    EXPECT_EQ(0, nKLEEmpile(pCtx, L"a.zip", 8));
    EXPECT_EQ(0, nKLEEmpile(pCtx, L"b", 8));
    EXPECT_EQ(7, nKLEAppelle(pCtx, 42, 5, 0, 2));
    EXPECT_EQ(7, nKVMTGetLastError(pCtx));
    EXPECT_EQ(0, nKLEEmpile(pCtx, L"!non", 8));
    // An answer with result 0 is still set for 1, 9, 1, so the 3 proves that the text is examined
    // first.
    EXPECT_EQ(3, nKLEAppelle(pCtx, 1, 9, 1, 1));
    EXPECT_EQ(3, nKVMTGetLastError(pCtx));
    // 25 values are more than the return area holds, so the call succeeds and the count stops at
    // the capacity.
    kvhost::ReglagesKLE().reponses[{8, 408, 0}] = {0, std::vector<kvhost::CValeurKLE>(25, kvhost::CValeurKLE::Entier(1))};
    EXPECT_EQ(0, nKLEAppelle(pCtx, 8, 408, 0, 0));
    EXPECT_EQ(int(KLECTX_NB_ENTREES), nKVMTGetNombreValeurRetour(pCtx));
    KVMTTermThread(pCtx);
}
