// The wrappers: what reaches each entry point and with which context, the
// statement formatting of nKVExecuteA/W, the values and errors that come
// back, and contexts of several threads.
#include <functional>
#include <map>
#include <thread>
#include <type_traits>

#include "base/vmlink/tests/LiaisonTestOutils.h"

namespace {

// Formats an address as the journal does, so an expected line can be built from a pointer whose
// value changes from run to run.
std::string sPtrAppels(const void* p) { return kvhost::sPointeurKLE(p); }

// One row of the wrapper table. The loop that runs it expects a result of 0, this text as the last
// journal line and the context chosen by the flag.
struct CasAppel {
    const char* sAttendu;                        // the journal line
    // Wrappers without a result return intptr_t(0) by hand in their lambda, so the same check for
    // 0 fits them too.
    std::function<intptr_t(STKLEContexte*)> appel;  // called with a context of the test's own
    bool bContexteDonne;                         // the wrapper passes that context (else the current one)
};

}  // namespace

// Runs the table of one-line cases first, then the calls that need more than one line: local
// addresses, pushed arguments, services and context elements.
TEST_F(CFixtureLiaisonVM, WrappersPassTheirArgumentsToTheirEntryPoint) {
    Lie();
    // A second context, different from the current one: a wrapper that dropped its context
    // argument would show the current one in the journal and fail its row.
    STKLEContexte* pAutre = pKVInitContexte();
    ASSERT_NE(nullptr, pAutre);
    int nNumero = 0;
    const char* apsz[] = {"x"};
    // A null context in a row stands for the current one, hence false in its last column.
    // Addresses such as 1 and 16 are mere markers that the journal prints as @1 and @16. Where a
    // row adds two calls, both results enter the sum but the journal line compared is that of the
    // second.
    const CasAppel cas[] = {
        {"nKLEOuvreKVLA(lib)", [](STKLEContexte*) { return nKVOuvreKVLA("lib"); }, false},
        {"nKLEOuvreKVL(lib)", [](STKLEContexte*) { return nKVOuvreKVLW(L"lib"); }, false},
        {"nKLEOuvreKVL(lib)", [](STKLEContexte* c) { return nKLEOuvreKVL(c, L"lib"); }, true},
        {"KLEFermeKVLNum(4)", [](STKLEContexte*) { KVFermeKVLNum(4); return intptr_t(0); }, false},
        {"nKLEInitProjet(@1)",
         [](STKLEContexte*) { return nKVInitProjetW(reinterpret_cast<const wchar_t*>(1)); }, false},
        {"nKLESetCallbackA(f,null)", [](STKLEContexte*) { return nKVSetCallbackNextA("f", nullptr); }, false},
        {"nKLESetCompatible(f,null)", [](STKLEContexte*) { return nKVSetCallbackCompatibleW(L"f", nullptr); },
         false},
        {"nKLESetCallbackModule(m,null)",
         [](STKLEContexte* c) { return nKLESetCallbackModule(c, L"m", nullptr); }, true},
        {"nKLESetPECallbackA(pe,null)", [](STKLEContexte*) { return nKVSetPECallbackA("pe", nullptr); }, false},
        {"nKLEExecuteA(Code(),6)", [](STKLEContexte*) { return nKVExecuteExA("Code()", 6); }, false},
        {"nKLEExecute(Code(),6)", [](STKLEContexte* c) { return nKLEExecute(c, L"Code()", 6); }, true},
        {"nKLECompileA(x=1)", [](STKLEContexte* c) { return nKLECompileA(c, "x=1"); }, true},
        {"nKLEAppelleEx(1,19,0,0,2)", [](STKLEContexte*) { return nKVAppelleEx(1, 19, 0, 0, 2); }, false},
        {"nKLEAppelle(8,408,0,0)", [](STKLEContexte*) { return nKLEAppelle(nullptr, 8, 408, 0, 0); }, false},
        {"nKLEAppelle(61,8,0,0)", [](STKLEContexte* c) { return nKLEAppelle(c, 61, 8, 0, 0); }, true},
        {"nKLEAppelleEx(0,0,0,0,-1)", [](STKLEContexte*) { return nKVAppelle(0, 0, 0, 0) + nKLEAppelleEx(nullptr, 0, 0, 0, 0, -1); }, false},
        {"nKLEEmpile(null,8)", [](STKLEContexte*) { return nKLEEmpile(nullptr, nullptr, 8); }, false},
        {"nKLEEmpile(null,2)", [](STKLEContexte*) { return nKVEmpile(nullptr, 2); }, false},
        {"nKLEEmpileEx(null,3,6)", [](STKLEContexte*) { return nKLEEmpileEx(nullptr, nullptr, 3, 6); }, false},
        {"nKLEEmpileEx(null,0,6)", [](STKLEContexte* c) { return nKLEEmpileEx(c, nullptr, 0, 6); }, true},
        {"nKLEEmpileEx(null,4,6)", [](STKLEContexte*) { return nKVEmpileEx(nullptr, 4, 6); }, false},
        {"nKLEExecuteTraitement(FEN,3)", [](STKLEContexte*) { return nKVExecuteTraitementW(L"FEN", 3); }, false},
        {"nKLEEcritVariableKL(v,1)", [](STKLEContexte* c) { return nKLEEcritVariableKL(c, L"v", L"1"); }, true},
        {"nKLELitVariableKL(v)", [](STKLEContexte*) { return nKLELitVariableKL(nullptr, L"v"); }, false},
        // Properties by number; the writers take the value pushed before.
        {"nKLELitPropElemAnyInd2A(FEN,22,1,2,null)",
         [](STKLEContexte*) { return nKVLitPropElemAnyInd2A("FEN", 22, 1, 2, nullptr); }, false},
        {"nKLELitPropElemCle(FEN,-1,k)", [](STKLEContexte*) { return nKVLitPropElemCleW(L"FEN", -1, L"k"); },
         false},
        {"nKLEEcritPropElemInd2(FEN,73,1,2)",
         [](STKLEContexte* c) { return nKLEEcritPropElemInd2(c, L"FEN", 73, 1, 2); }, true},
        {"nKLEEcritPropSousElemIndA(FEN,3,S,-1,5)",
         [](STKLEContexte*) { return nKVEcritPropSousElemIndA("FEN", 3, "S", -1, 5); }, false},
        {"nKLELitPropSousElemInd(FEN,3,S,1,5)",
         [](STKLEContexte* c) { return nKLELitPropSousElemInd(c, L"FEN", 3, L"S", 1, 5); }, true},
        {"nKLEEcritPropElem(FEN,-1)", [](STKLEContexte*) { return nKLEEcritPropElem(nullptr, L"FEN", -1); },
         false},
        {"nKLEChampExisteA(CH)", [](STKLEContexte*) { return nKVChampExisteA("CH"); }, false},
        // The translated messages go through nKLEOperation 1 to 4.
        {"nKLEOperation(1,17,0)", [](STKLEContexte*) { return nKVMessTraduit(17); }, false},
        {"nKLEOperation(3,17,0)", [](STKLEContexte*) { return nKVEmpileMessTraduit(17); }, false},
        {"nKLEOperation(9,1,2)", [](STKLEContexte* c) { return nKLEOperation(c, 9, 1, 2); }, true},
        {"nKLESetParent(@16)",
         [](STKLEContexte* c) { return nKLESetParent(c, reinterpret_cast<void*>(16)); }, true},
        {"KLEReprise(2)", [](STKLEContexte*) { return intptr_t(KLEReprise(nullptr, 2)); }, false},
    };
    for (const CasAppel& c : cas) {
        // Emptied before the call, so a wrapper that reaches no entry point leaves an empty last
        // line instead of matching one from the row before.
        kvhost::VideJournalKLE();
        EXPECT_EQ(0, c.appel(pAutre)) << c.sAttendu;
        EXPECT_EQ(c.sAttendu, sDerniere());
        // Compares addresses of contexts: pAutre when the wrapper was handed it, otherwise
        // whatever is current at this moment.
        EXPECT_EQ(c.bContexteDonne ? pAutre : pKVGetContexte(), pDernierContexte()) << c.sAttendu;
    }
    // Arguments that are pointers reach the entry point as they are.
    EXPECT_EQ(0, nKVOuvreKVLNumA("lib", &nNumero));
    EXPECT_EQ("nKLEOuvreKVLNumA(lib," + sPtrAppels(&nNumero) + ")", sDerniere());
    EXPECT_EQ(0, nKVMessTraduitElementA("e", 2));
    // The element name travels as the number of its address, in the first of the two operands that
    // follow the operation number.
    EXPECT_EQ("nKLEOperation(2," + std::to_string(reinterpret_cast<intptr_t>("e")) + ",2)", sDerniere());
    // A procedure by path takes the arguments pushed before it.
    EXPECT_EQ(0, nKLEEmpile(pAutre, apsz[0], KLEARG_TEXTE_A));
    EXPECT_EQ(0, nKLEExecuteProcedureA(pAutre, "P", 1, 0));
    EXPECT_EQ("nKLEExecuteProcedureA(P,1,0)", sDerniere());
    // A pushed argument is recorded as its kind, a colon and its value: 5 is the 8-bit text kind.
    EXPECT_EQ((std::vector<std::string>{"5:x"}), kvhost::JournalKLE().back().asEmpiles);
    // The call is the same as the one that succeeded, so the refusal with 2 shows that the first
    // call consumed the argument.
    EXPECT_EQ(2, nKLEExecuteProcedureA(pAutre, "P", 1, 0));  // nothing left to take

    // Services and context elements.
    void* pi = nullptr;
    void* pi2 = nullptr;
    EXPECT_EQ(0, nKVGetLibShop(&pi));
    EXPECT_EQ(0, nKLEGetVM(pAutre, &pi2));
    EXPECT_NE(nullptr, pi);
    EXPECT_NE(pi, pi2);
    int nElement = 0;
    // Setting an element answers the one it replaces, here none. The order of these three lines
    // matters, as each check relies on the state left by the one before.
    EXPECT_EQ(nullptr, pKVModifieContexteElement(&nElement));
    EXPECT_EQ(&nElement, pKVGetContexteElement());
    // The element was set without naming a context, yet it is expected back through pAutre.
    EXPECT_EQ(&nElement, pKLERestaureContexteElement(pAutre, nullptr));
    EXPECT_NE(nullptr, pKVChercheContexteElementW(L"FEN"));
    EXPECT_EQ(&nNumero, pKVSetCallbackElementW(L"FEN", &nNumero));
    KVMTTermThread(pAutre);
}

TEST_F(CFixtureLiaisonVM, ExtendedOpenFillsTheLibraryRecord) {
    Lie();
    int nNumero = 0;
    EXPECT_EQ(0, nKVOuvreKVLExA("lib", 4, &nNumero));
    // size, wide name, 8-bit name, data, data size, flags, number preset
    EXPECT_EQ("nKLEOuvreKVLEx(44,null,lib,null,0,4,-1)", sDerniere());
    // The record went out with -1 as its number, so 7 can only have been written back after the
    // call.
    EXPECT_EQ(7, nNumero);
    // Cleared because the next call also yields 7: a leftover value would hide a number that was
    // never returned.
    nNumero = 0;
    EXPECT_EQ(0, nKVOuvreKVLExW(L"libW", 1, &nNumero));
    EXPECT_EQ("nKLEOuvreKVLEx(44,libW,null,null,0,1,-1)", sDerniere());
    EXPECT_EQ(7, nNumero);
    static const uint8_t aby[10] = {};
    STKLEContexte* pCtx = pKVInitContexte();
    EXPECT_EQ(0, nKVMTOuvreKVLResEx(pCtx, aby, 10, 2));
    // Opening from memory leaves both names null and fills the data address and its size, 10
    // bytes.
    EXPECT_EQ("nKLEOuvreKVLEx(44,null,null," + sPtrAppels(aby) + ",10,2,-1)", sDerniere());
    EXPECT_EQ(pCtx, pDernierContexte());
    EXPECT_EQ(0, nKVOuvreKVLResEx(aby, 10, 2));
    EXPECT_EQ(pKVGetContexte(), pDernierContexte());
    // A refused name leaves the preset number.
    nNumero = 0;
    EXPECT_EQ(3, nKVMTOuvreKVLEx(pCtx, L"!lib", 0, &nNumero));
    // The variable held 0 before the call, so -1 proves that the preset is copied out even when
    // the open fails with 3.
    EXPECT_EQ(-1, nNumero);
    KVMTTermThread(pCtx);
}

TEST_F(CFixtureLiaisonVM, ExecuteFormatsCallerTextAsData) {
    // Only a literal is a format: text from elsewhere cannot become one.
    static_assert(!std::is_convertible_v<const char*, CFormatKLA>);
    // These checks run at compile time: if a plain pointer became convertible to a format, the
    // test would no longer build.
    static_assert(!std::is_convertible_v<const wchar_t*, CFormatKLW>);
    static_assert(std::is_convertible_v<const char (&)[3], CFormatKLA>);
    Lie();
    // Holds conversions and a closing quote. Passed as the value of %s, it must come out character
    // for character.
    const char* pszDehors = "%n%s%d\")";
    EXPECT_EQ(0, nKVExecuteA("Info(\"%s\")", pszDehors));
    // The length follows the formatted text: 6 characters for Info(\", 8 for the inserted text and
    // 2 for the closing quote and parenthesis, 16 in all.
    EXPECT_EQ("nKLEExecuteA(Info(\"%n%s%d\")\"),16)", sDerniere());
    EXPECT_EQ(0, nKVExecuteW(L"Trace(%d, %s)", 42, L"t%s"));
    EXPECT_EQ("nKLEExecute(Trace(42, t%s),14)", sDerniere());

    // Empty, refused or too long: 12, and nothing is called.
    kvhost::VideJournalKLE();
    EXPECT_EQ(KV_TEXTE_INVALIDE, nKVExecuteA("%s", ""));
    EXPECT_EQ(KV_TEXTE_INVALIDE, nKVExecuteW(L"%s", L""));
    // Here the literal itself carries %n, which is refused even though it satisfies the
    // compile-time rule.
    EXPECT_EQ(KV_TEXTE_INVALIDE, nKVExecuteA("x%n", nullptr));
    // Exactly as many characters as the buffer size, so one too many once the terminator is
    // counted.
    std::string sLong(KV_TAILLE_EXECUTE, 'a');
    std::wstring wLong(KV_TAILLE_EXECUTE, L'a');
    EXPECT_EQ(KV_TEXTE_INVALIDE, nKVExecuteA("%s", sLong.c_str()));
    EXPECT_EQ(KV_TEXTE_INVALIDE, nKVExecuteW(L"%s", wLong.c_str()));
    EXPECT_TRUE(Lignes().empty());
    // The longest text that fits: the buffer less its terminator.
    sLong.pop_back();
    wLong.pop_back();
    EXPECT_EQ(0, nKVExecuteA("%s", sLong.c_str()));
    auto journal = kvhost::JournalKLE();
    // Stops the test here on a wrong count, because the next line indexes the first entry.
    ASSERT_EQ(1u, journal.size());
    EXPECT_EQ(sLong + ",10239", journal[0].sArgs);
    EXPECT_EQ(0, nKVExecuteW(L"%s", wLong.c_str()));
    // The journal text is 8-bit and the sent text wide, so sizes are compared. The 6 characters
    // taken off are the comma and the five digits of 10239.
    EXPECT_EQ(wLong.size(), kvhost::JournalKLE().back().sArgs.size() - 6);
}

TEST_F(CFixtureLiaisonVM, ValuesAndErrorsComeBackInTheContext) {
    Lie();
    EXPECT_EQ(0, nKVEvalueA("1+1"));
    EXPECT_EQ(1, nKVGetNombreValeurRetour());
    EXPECT_TRUE(bKVValeurRetourChaine());
    EXPECT_STREQ("nKLEEvalueA(1+1)", pszKVGetValeurRetourA());
    EXPECT_EQ(16u, nKVLongueurValeurRetour());
    // The value is held as 8-bit text, and this reader does not convert, so it answers null.
    EXPECT_EQ(nullptr, pszKVGetValeurRetourW());
    // The converting reader asks for the wide form first (operation 5, 8).
    EXPECT_STREQ(L"nKLEEvalueA(1+1)", pszKVGetValeurRetour());
    EXPECT_EQ("nKLEOperation(5,8,0)", sDerniere());

    // One value per parameter; operation 7 converts entry n.
    for (const wchar_t* psz : {L"un", L"deux", L"trois"}) EXPECT_EQ(0, nKVEmpile(psz, KLEARG_TEXTE_W));
    EXPECT_EQ(0, nKVExecuteProcedureW(L"P", 3, 0));
    EXPECT_EQ(3, nKVGetNombreValeurRetour());
    // Entries count from 0: index 1 is the second pushed text and index 2 the third.
    EXPECT_STREQ("deux", pszKVGetValeurRetourMultiA(1));
    EXPECT_STREQ(L"trois", pszKVGetValeurRetourMulti(2));
    EXPECT_EQ("nKLEOperation(7,2,8)", sDerniere());
    EXPECT_EQ(nullptr, pszKVGetValeurRetourMulti(5));  // the virtual machine refuses

    // An error: its code and messages.
    EXPECT_EQ(3, nKVEvalueW(L"!faux"));
    // The code stays readable after the failing call, until the successful evaluation below resets
    // it to 0 and drops the message.
    EXPECT_EQ(3, nKVGetLastError());
    EXPECT_STREQ("refus: !faux", pszKVGetLastErrorA());
    EXPECT_STREQ(L"refus: !faux", pszKVGetLastError());
    EXPECT_EQ("nKLEOperation(6,8,0)", sDerniere());
    EXPECT_EQ(0, nKVEvalueA("ok"));
    EXPECT_EQ(0, nKVGetLastError());
    EXPECT_EQ(nullptr, pszKVGetLastErrorA());
}

TEST_F(CFixtureLiaisonVM, ThreadContextsAreAnnouncedAndKeptApart) {
    Lie();
    KLEEcrit<uint32_t>(pKVGetContexte(), 42, 0);
    constexpr int kThreads = 4;
    // Sized before the threads start, so the vector never reallocates and each thread writes its
    // own slot without a lock.
    std::vector<std::string> resultats(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([i, &resultats] {
            STKLEContexte* pCtx = pKVMTInitThread();
            // A thread that fails just returns. Its slot stays empty and the comparison after the
            // joins reports it.
            if (!pCtx) return;
            for (int n = 0; n < 50; ++n) {
                std::string s = "t" + std::to_string(i) + "_" + std::to_string(n);
                if (nKLEEmpile(pCtx, s.c_str(), KLEARG_TEXTE_A) != 0) return;
                if (nKLEExecuteProcedureA(pCtx, "P", 1, 0) != 0) return;
                const char* psz = pszKVMTGetValeurRetourA(pCtx);
                // A count of 1 in every round shows that return values do not pile up from one
                // call to the next.
                if (!psz || s != psz || nKVMTGetNombreValeurRetour(pCtx) != 1) return;
            }
            // Copied into the string before the context is ended, since the pointer belongs to
            // that context.
            resultats[i] = pszKVMTGetValeurRetourA(pCtx);
            KVMTTermThread(pCtx);
        });
    }
    // The results and the journal are examined after all threads have ended, so the counts below
    // are final.
    for (auto& t : threads) t.join();
    for (int i = 0; i < kThreads; ++i) EXPECT_EQ("t" + std::to_string(i) + "_49", resultats[i]);
    // Each context was announced with 1 and retired with 0x80000000 (a freed
    // context's address may come back for the next thread), and every call
    // went to a thread's own context.
    int nDebut = 0, nFin = 0;
    // Balance per address: plus 1 when announced, minus 1 when retired. An address used by two
    // threads in turn goes 1, 0, 1, 0.
    std::map<STKLEContexte*, int> ouverts;
    for (const auto& a : kvhost::JournalKLE()) {
        if (a.sNom == "nKLEOPMT" && a.sArgs == "1") ++nDebut, ++ouverts[a.pCtx];
        if (a.sNom == "nKLEOPMT" && a.sArgs == "2147483648") ++nFin, --ouverts[a.pCtx];
        // 0 here would mean a call on a context not yet announced or already retired.
        if (a.sNom == "nKLEExecuteProcedureA") EXPECT_EQ(1, ouverts[a.pCtx]);
    }
    EXPECT_EQ(kThreads, nDebut);
    EXPECT_EQ(kThreads, nFin);
    // The local context was not touched.
    EXPECT_EQ(0, nKVGetNombreValeurRetour());

    // Refused by the virtual machine: no context.
    kvhost::ReglagesKLE().nRefusOPMT = 5;
    EXPECT_EQ(nullptr, pKVMTInitThread());
    // Ending a null context must be harmless, as a caller may pass on what a refused start
    // returned.
    KVMTTermThread(nullptr);
}
