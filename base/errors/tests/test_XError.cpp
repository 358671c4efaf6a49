// The error object: its text operations (which own every block), user
// errors from the test binary's table of definitions and messages in the
// three languages, the fixed debug lines, information fields and their dump
// lines, sub-errors, copies and moves, the system error, the module error
// class and the fill by the virtual machine's global factory.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "base/testing/ModuleHooks.h"
#include "host/services/HostServices.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

// Drives CXError through its public calls and compares texts, codes, counts and pointers with
// literal expectations. A fixture named XError installs the host string allocator and a language
// number in the module's static pointers, then checks that each test gives back every text block
// it caused. Helper tables and structures pair each information kind with a value and its dump
// line, so loops can cover the kinds by number. Remplit and VerifieRempli fill and check one
// standard error for the copy and move tests. Tests that need the global factory or a module
// policy install it themselves, because both are shared by the whole process.
const _stMyModuleInfo* Info() { return &gstMyModuleInfoTest; }

// Null becomes the visible text "<null>", so a comparison tells a missing text from an empty one:
// W(p) equal to L"" also proves that p is not null.
std::wstring W(const wchar_t* psz) { return psz ? std::wstring(psz) : std::wstring(L"<null>"); }

class XError : public ::testing::Test {
protected:
    // Saves the shared pointers before replacing them and records the live counts as a baseline.
    // Later checks compare differences, so blocks already alive in the process do not disturb a
    // test.
    void SetUp() override {
        m_piAlloc = CInformationModule::ms_piStrMemAlloc;
        m_pnLangue = CInformationModule::ms_pnLangueFramework;
        m_piFactory = CInformationDLL::ms_piGlobalFactory;
        CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
        // The address is installed, not the number, so a test switches language just by assigning
        // m_nLangue.
        CInformationModule::ms_pnLangueFramework = &m_nLangue;
        m_nVivants = CHostStrMemAlloc::s_Instance().nGetNbBufferVivant();
        m_nTextes = CXError::s_nGetNbTexteVivant();
    }
    // Runs once the test body has ended and its local errors are destroyed, so a count above the
    // baseline means a block outlived its owner. The globals are put back first, whatever the
    // checks then say.
    void TearDown() override {
        CInformationDLL::ms_piGlobalFactory = m_piFactory;
        CInformationModule::ms_pnLangueFramework = m_pnLangue;
        CInformationModule::ms_piStrMemAlloc = m_piAlloc;
        EXPECT_EQ(CHostStrMemAlloc::s_Instance().nGetNbBufferVivant(), m_nVivants);
        EXPECT_EQ(CXError::s_nGetNbTexteVivant(), m_nTextes) << "every text block was freed by its owner";
    }
    // Text blocks alive since SetUp. Tests use it in mid-body to show that a replacement frees the
    // old block, which the final check alone would not locate.
    long Textes() const { return CXError::s_nGetNbTexteVivant() - m_nTextes; }

    // 12 selects the French messages that most expectations are written in; 9 gives English and 10
    // Spanish.
    int m_nLangue = 12;
    IStrMemAlloc* m_piAlloc = nullptr;
    int* m_pnLangue = nullptr;
    // SetUp saves this pointer without replacing it. A test may therefore install a factory or
    // null and leave it there, since TearDown restores the saved one.
    IGlobalFactory* m_piFactory = nullptr;
    long m_nVivants = 0;
    long m_nTextes = 0;
};

// ---- Text operations ----

TEST_F(XError, TextOperationsOwnTheirBlocks) {
    CXError e(Info());
    wchar_t* p = nullptr;
    // Fatal check: the lines below read through p.
    ASSERT_NE(e.__vpszAllocString(&p, L"abc"), nullptr);
    EXPECT_EQ(W(p), L"abc");
    // A second allocation frees the first block.
    e.__vpszAllocString(&p, L"defg");
    EXPECT_EQ(W(p), L"defg");
    // Two allocations through the same slot leave one live block, so the slot's old block is
    // released by the call and not by the caller.
    EXPECT_EQ(Textes(), 1);
    // From a text inside the block itself.
    e.__vpszAllocString(&p, p + 2);
    // The source pointed into the block being replaced, so its characters must be read before that
    // block goes: "defg" from index 2 is "fg".
    EXPECT_EQ(W(p), L"fg");
    // A null source still leaves a block holding an empty text. The slot is not set to null, which
    // is why one block remains counted.
    e.__vpszAllocString(&p, nullptr);
    EXPECT_EQ(W(p), L"");
    EXPECT_EQ(Textes(), 1);

    e.__vpszReallocString(&p, L"hello world");
    EXPECT_EQ(W(p), L"hello world");
    EXPECT_EQ(e.__vpszReallocString(&p, p), p) << "the text itself: nothing to do";
    // Another overlapping source: index 6 of "hello world" is the start of "world".
    e.__vpszReallocString(&p, p + 6);
    EXPECT_EQ(W(p), L"world");

    e.__vpszConcatString(&p, L"!");
    EXPECT_EQ(W(p), L"world!");
    // Appending a text to itself needs its length and characters taken before the block grows. The
    // 6 characters of "world!" become 12.
    e.__vpszConcatString(&p, p);
    EXPECT_EQ(W(p), L"world!world!");
    e.__vpszConcatString(&p, nullptr);
    EXPECT_EQ(W(p), L"world!world!");

    // The typed argument selects the overload that takes a length. It counts characters, not
    // bytes: "world!world!" is cut to its first 5 and stays terminated.
    e.__vpszReallocString(&p, size_t{5});
    EXPECT_EQ(W(p), L"world");
    EXPECT_EQ(Textes(), 1);
    e.__vDeleteString(&p);
    EXPECT_EQ(p, nullptr);
    // The first delete set the slot to null, so a repeated delete finds nothing to free and the
    // count stays at 0.
    e.__vDeleteString(&p);
    EXPECT_EQ(Textes(), 0);

    // New blocks from a null slot: empty text, or a copy.
    e.__vpszReallocString(&p, size_t{3});
    // With no old text to keep, asking for room for 3 characters gives a block that already reads
    // as an empty text, not uninitialised memory.
    EXPECT_EQ(W(p), L"");
    e.__vDeleteString(&p);
    e.__vpszConcatString(&p, L"x");
    EXPECT_EQ(W(p), L"x");
    e.__vDeleteString(&p);
    e.__vpszReallocString(&p, L"y");
    EXPECT_EQ(W(p), L"y");
    e.__vDeleteString(&p);
    EXPECT_EQ(Textes(), 0);
}

// Fixes the state that the reset tests return to. The defaults are not uniform: the user message
// reads as an empty text while the debug message and module name are null, and the id code is all
// ones while the type is 0.
TEST_F(XError, EmptyObject) {
    CXError e(Info());
    EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_AUCUNE);
    EXPECT_FALSE(e.bEstErreur());
    EXPECT_EQ(e.nGetUserErrorCode(), 0u);
    EXPECT_EQ(e.nGetOwnerModule(), 99u);
    EXPECT_EQ(e.pszGetModName(), nullptr);
    EXPECT_EQ(e.pszGetDebugMessage(), nullptr);
    EXPECT_EQ(W(e.pszGetUserMessage()), L"");
    EXPECT_EQ(e.nNumErrorId(), 0);
    EXPECT_EQ(e.nGetErrorId(0), 0u);
    EXPECT_EQ(e.nGetErrorId(-1), 0u);
    EXPECT_EQ(e.dwGetIdCode(), 0xFFFFFFFFu);
    EXPECT_EQ(e.dwGetTypeKVFile(), 0u);
    EXPECT_EQ(e.nGetNbSubError(), 0);
    EXPECT_EQ(e.pclGetSubError(0), nullptr);
    // Starts as a real kind, so the check below proves that a failed GetInfo writes EIT_NONE
    // rather than leaving the variable alone.
    eERRORINFOTYPE t = EIT_SRCFILE;
    uint32_t n = 7;  // may be a 32-bit variable: nothing is written through it
    EXPECT_FALSE(e.GetInfo(0, &t, reinterpret_cast<const void**>(&n)));
    EXPECT_EQ(t, EIT_NONE);
    EXPECT_EQ(n, 7u);
    // Without module information the owner number is 0, where the test module's own information
    // gives 99.
    EXPECT_EQ(CXError(nullptr).nGetOwnerModule(), 0u);
}

// ---- User errors ----

TEST_F(XError, UndefinedCodeGivesLevel3AndTheDebugLine) {
    CXError e(Info());
    e.SetUserError(Info(), 12345);
    // An unknown code still counts as a fatal error, so a caller testing the level does not miss
    // it, but the code itself is not stored and stays 0.
    EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_FATALE);
    EXPECT_EQ(e.nGetUserErrorCode(), 0u);
    EXPECT_EQ(W(e.pszGetUserMessage()), L"");
    EXPECT_EQ(e.nNumErrorId(), 0);
    EXPECT_EQ(W(e.pszGetDebugMessage()),
              L"##(CXError)-Pas de definition d'erreur dans gstErrorDef pour l'identifiant <12345>##");
    EXPECT_EQ(W(e.pszGetModName()), L"kvbase_tests");
    EXPECT_EQ(W(e.pszGetModVersion()), L"25.0");
    // 0 is the return for a missing definition, as opposed to the definition's level when one
    // exists.
    EXPECT_EQ(e.ChangeUserError(Info(), 12345), 0u);
}

TEST_F(XError, UserErrorInTheThreeLanguages) {
    struct {
        int nLangue;
        const wchar_t* pszAttendu;
    } const cas[] = {
        {12, L"Le fichier « a.txt » est introuvable."},
        {9, L"The file \"a.txt\" cannot be found."},
        {4, L"The file \"a.txt\" cannot be found."},
        {10, L"No se encuentra el archivo «a.txt»."},
    };
    for (const auto& c : cas) {
        // The message arguments exist only during the constructor call, so the text is formatted
        // there and the language has to be set beforehand.
        m_nLangue = c.nLangue;
        CXError e(Info(), TEST_ERR_FICHIER, L"a.txt");
        // Language 4 has the same expected text as 9: it receives the English message.
        EXPECT_EQ(W(e.pszGetUserMessage()), c.pszAttendu) << c.nLangue;
        EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_FATALE);
        EXPECT_EQ(e.nGetUserErrorCode(), TEST_ERR_FICHIER);
        EXPECT_EQ(e.nGetDetailId(), TEST_ERR_FICHIER);
        ASSERT_EQ(e.nNumErrorId(), 1);
        // The error id is the resource number of the message, not the user error code. The static
        // lookup below returns the same 1001 without building an object.
        EXPECT_EQ(e.nGetErrorId(0), 1001u);
        EXPECT_EQ(e.nGetErrorId(1), 0u) << "index checked";
        EXPECT_EQ(e.pszGetDebugMessage(), nullptr);
        EXPECT_EQ(CXError::nGetRessourceIdFromUserErrorCode(Info(), TEST_ERR_FICHIER), 1001u);
    }
    EXPECT_EQ(CXError::nGetRessourceIdFromUserErrorCode(Info(), 12345), 0u);
    // Both an unknown code and null module information give 0, so 0 cannot be read as a valid
    // resource number here.
    EXPECT_EQ(CXError::nGetRessourceIdFromUserErrorCode(nullptr, TEST_ERR_FICHIER), 0u);
}

TEST_F(XError, ChangeUserErrorPutsTheNewMessageFirst) {
    CXError e(Info(), TEST_ERR_FICHIER, L"a.txt");
    // The new definition's level replaces the old one even when it is lower: the error goes from
    // fatal to non-fatal, while the earlier message stays behind the new one.
    EXPECT_EQ(e.ChangeUserError(Info(), TEST_ERR_PRIX, 12), ERRORLEVEL_NONFATALE);
    EXPECT_EQ(W(e.pszGetUserMessage()), L"Coût : 12 €.\tÇa y est ! 🎉\r\nLe fichier « a.txt » est introuvable.");
    EXPECT_EQ(e.nGetUserErrorCode(), TEST_ERR_PRIX);
    EXPECT_EQ(e.nGetDetailId(), 0u);
    EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    // Ids follow the order of the messages: the newest message stands first, and so does its id.
    ASSERT_EQ(e.nNumErrorId(), 2);
    EXPECT_EQ(e.nGetErrorId(0), 1003u);
    EXPECT_EQ(e.nGetErrorId(1), 1001u);
    // SetUserError starts again from an empty object.
    e.SetUserError(Info(), TEST_ERR_TERMINE);
    EXPECT_EQ(W(e.pszGetUserMessage()), L"Terminé à 100 %.");
    EXPECT_EQ(e.eGetErrorLevel(), static_cast<eERRORLEVEL>(0x10001)) << "stored unchanged";
    EXPECT_EQ(e.nNumErrorId(), 1);
}

TEST_F(XError, DefinitionLevels) {
    CXError e(Info(), TEST_ERR_FICHIER, L"a");
    e.SetDetailId(7);
    // Same level: left alone (and nothing cleared).
    e.ChangeUserError(Info(), TEST_ERR_FICHIER, L"b");
    EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_FATALE);
    // Repeating the same level changes nothing in the level, yet the message and its id are still
    // added, so the list grows to 2.
    EXPECT_EQ(e.nNumErrorId(), 2);
    // A definition of level 1 clears the object.
    EXPECT_EQ(e.ChangeUserError(Info(), TEST_ERR_EFFACE), ERRORLEVEL_AUCUNE);
    // Clearing covers the code, the module name and the ids, including the id of the definition
    // that asked for it. Only the owner number 99 is kept.
    EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_AUCUNE);
    EXPECT_EQ(e.nGetUserErrorCode(), 0u);
    EXPECT_EQ(e.pszGetModName(), nullptr);
    EXPECT_EQ(e.nNumErrorId(), 0);
    EXPECT_EQ(e.nGetOwnerModule(), 99u);
    // SetErrorLevel(1) is RAZ as well.
    e.SetUserError(Info(), TEST_ERR_FICHIER, L"a");
    e.SetErrorLevel(ERRORLEVEL_AUCUNE);
    EXPECT_EQ(W(e.pszGetUserMessage()), L"");
    EXPECT_EQ(e.nGetUserErrorCode(), 0u);
    e.SetErrorLevel(ERRORLEVEL_ABANDON);
    // Other levels are simply stored, also on an object that has just been cleared.
    EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_ABANDON);
}

TEST_F(XError, MissingOrEmptyMessageLeavesADebugLine) {
    CXError e(Info(), TEST_ERR_SANS_TEXTE);
    // The definition exists but its message resource does not. The code and the resource id are
    // recorded all the same, so the error can be identified without any user text.
    EXPECT_EQ(e.nGetUserErrorCode(), TEST_ERR_SANS_TEXTE);
    EXPECT_EQ(W(e.pszGetUserMessage()), L"");
    EXPECT_EQ(W(e.pszGetDebugMessage()), L"##(CXError)-Ressource <4242> non chargée##");
    EXPECT_EQ(e.nGetErrorId(0), 4242u);

    // Here the resource exists but formats to nothing because its argument is empty. That gets a
    // different debug line from a missing resource.
    CXError v(Info(), TEST_ERR_TEXTE, L"");
    EXPECT_EQ(W(v.pszGetUserMessage()), L"");
    const std::wstring s = W(v.pszGetDebugMessage());
    // The last error number depends on what ran before, so the pattern accepts any digits.
    // regex_match has to cover the whole text, which also proves that no second line was added.
    EXPECT_TRUE(std::regex_match(s, std::wregex(LR"(##\(CXError\)-Ressource <1009> vide\. LastError = <\d+>##)")))
        << std::string(s.begin(), s.end());

    // Debug messages from the resources: the same fallbacks, no error id.
    CXError d(Info());
    d.AddDebugMessage(Info(), 1001, L"x");
    // This id adds neither a text nor a fallback line: the expected result below has two lines for
    // three calls.
    d.AddDebugMessage(Info(), 0xFFFFFFFFu);
    d.AddDebugMessage(Info(), 4243);
    EXPECT_EQ(W(d.pszGetDebugMessage()),
              L"Le fichier « x » est introuvable.\r\n##(CXError)-Ressource <4243> non chargée##");
    EXPECT_EQ(d.nNumErrorId(), 0);
    // Unlike a user message from the resources, a debug message does not set the module identity.
    EXPECT_EQ(d.pszGetModName(), nullptr);
}

TEST_F(XError, UserErrorMessageTextAndInternalError) {
    CXError e(Info());
    // The caller's text takes the place of the resource message, so no resource id is recorded;
    // the definition still supplies the level.
    EXPECT_EQ(e.SetUserErrorMessage(Info(), TEST_ERR_PRIX, L"texte %s %n"), ERRORLEVEL_NONFATALE);
    EXPECT_EQ(W(e.pszGetUserMessage()), L"texte %s %n") << "never used as a format";
    EXPECT_EQ(e.nNumErrorId(), 0);
    EXPECT_EQ(e.nGetUserErrorCode(), TEST_ERR_PRIX);
    // Without definition the caller's text is kept.
    e.SetUserErrorMessage(Info(), 12345, L"gardé");
    EXPECT_EQ(W(e.pszGetUserMessage()), L"gardé");
    // The missing definition again gives the fatal level, but here the supplied text survives as
    // the user message.
    EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_FATALE);

    e.SetUserErrorIE(3, 14, Info(), TEST_ERR_FICHIER, L"f");
    // The first two arguments become "3.14" after the module name, and the name and version follow
    // on lines of their own.
    EXPECT_EQ(W(e.pszGetDebugMessage()), L"IEkvbase_tests=3.14\r\nModule=<kvbase_tests>\r\nVersion=<25.0>");
    EXPECT_EQ(e.nGetUserErrorCode(), TEST_ERR_FICHIER);
}

// ---- Messages ----

TEST_F(XError, MessageSeparators) {
    struct {
        // Operations run in order on a new object. A separator depends on whether a message block
        // exists, not on its length: after an empty first message, adding "B" gives "\r\nB", while
        // a single "A" on a new object gets no separator.
        std::vector<std::pair<bool, const wchar_t*>> ops;  // (first?, text); null text = empty message block
        const wchar_t* pszAttendu;
    } const cas[] = {
        {{{false, L"A"}, {false, L"B"}}, L"A\r\nB"},
        {{{false, L"B"}, {true, L"A"}}, L"A\r\nB"},
        {{{false, L""}, {true, L"A"}}, L"A\r\n"},
        {{{false, L""}, {false, L"B"}}, L"\r\nB"},
        {{{true, L"A"}}, L"A"},
        {{{false, L"B"}, {true, L""}}, L"\r\nB"},
        {{{false, L"%s%d"}}, L"%s%d"},
    };
    for (const auto& c : cas) {
        CXError e(Info());
        // Percent signs pass through both calls unchanged, because a lone text is not treated as a
        // format: "%s%d" comes back as it went in.
        for (const auto& [bFirst, psz] : c.ops) {
            if (bFirst) e.AddUserMessageFirst(psz);
            else e.AddUserMessage(psz);
        }
        EXPECT_EQ(W(e.pszGetUserMessage()), c.pszAttendu);
    }
    CXError e(Info());
    // The NoFormat call differs from AddUserMessage on empty input: it creates no block, so a
    // later message gets no leading separator.
    e.AddUserMessageNoFormat(nullptr);
    e.AddUserMessageNoFormat(L"");
    EXPECT_EQ(e.pszGetDebugMessage(), nullptr);
    EXPECT_EQ(Textes(), 0) << "null or empty texts are ignored";
    e.AddUserMessage(L"X");
    // The source is the block being extended, so it has to be read before that block is
    // reallocated.
    e.AddUserMessage(e.pszGetUserMessage());  // its own text
    EXPECT_EQ(W(e.pszGetUserMessage()), L"X\r\nX");
    // Offset 3 skips "X\r\n" and lands on the second "X", a source inside the block that is about
    // to be rebuilt.
    e.AddUserMessageFirst(e.pszGetUserMessage() + 3);
    EXPECT_EQ(W(e.pszGetUserMessage()), L"X\r\nX\r\nX");
    e.RAZUserMessage();
    EXPECT_EQ(W(e.pszGetUserMessage()), L"");

    e.AddDebugMessageNoFormat(L"b");
    e.AddDebugMessageFirst(L"a");
    // An empty text put in front of the debug message is ignored. The same call on the user
    // message would add an empty line, as the table above shows.
    e.AddDebugMessageFirst(L"");
    e.AddDebugMessagePrintf(L"%d-%s", 5, L"c");
    EXPECT_EQ(W(e.pszGetDebugMessage()), L"a\r\nb\r\n5-c");

    // Messages from the resources, appended and put in front.
    e.AddUserMessage(Info(), 1005, L"/tmp", 3);
    e.AddUserMessageFirst(Info(), 1001, L"f");
    EXPECT_EQ(W(e.pszGetUserMessage()), L"Le fichier « f » est introuvable.\r\n/tmp contient 3 fichiers.");
    // The ids keep message order, not call order: 1001 was added last but stands first.
    ASSERT_EQ(e.nNumErrorId(), 2);
    EXPECT_EQ(e.nGetErrorId(0), 1001u);
    EXPECT_EQ(e.nGetErrorId(1), 1005u);
    EXPECT_EQ(W(e.pszGetModName()), L"kvbase_tests") << "the first message sets the module identity";
    // The new language applies to messages added from here on. The Spanish text puts the count
    // before the path although the arguments are passed in the same order, so its format must pick
    // them by position.
    m_nLangue = 10;
    e.AddUserMessage(Info(), 1005, L"/tmp", 3);
    EXPECT_TRUE(std::wstring(e.pszGetUserMessage()).ends_with(L"\r\n3 archivos en /tmp.")) << "positional arguments";
}

// ---- Information fields ----

// Dump line of every kind, for a text "t", the 32-bit number -5, the 64-bit
// number 1234567890123 and an object.
struct CasDump {
    eERRORINFOTYPE e;
    const wchar_t* pszLigne;   // null: no line
    bool bCourt;               // also in short dumps
};
// Entry i describes kind i + 1, so the order must follow the enumeration; the dump test checks
// this for each entry. The form of a line differs between kinds: values in angle brackets, bare
// values, a value on its own line, or just the name.
const CasDump gaDump[] = {
    {EIT_SRCFILE, L"EIT_SRCFILE : <t>", true},
    {EIT_DSTFILE, L"EIT_DSTFILE : <t>", true},
    {EIT_USERNAME, L"EIT_USERNAME : <t>", true},
    {EIT_HELPFILE, L"EIT_HELPFILE : <t>", true},
    {EIT_PATHKVD, L"EIT_PATHKVD : <t>", true},
    {EIT_LOGICALTABLENAME, L"EIT_LOGICALTABLENAME : <t>", true},
    {EIT_ITEMNAME, L"EIT_ITEMNAME : <t>", true},
    {EIT_PATHFIC, L"EIT_PATHFIC : <t>", true},
    {EIT_PATHNDX, L"EIT_PATHNDX : <t>", true},
    {EIT_PATHMMO, L"EIT_PATHMMO : <t>", true},
    {EIT_LINKNAME, L"EIT_LINKNAME : <t>", true},
    {EIT_RECNUM, L"EIT_RECNUM : <1234567890123>", true},
    {EIT_ODBCCODE, L"EIT_ODBCCODE : <t>", true},
    {EIT_ODBCDESCRIPTION, L"EIT_ODBCDESCRIPTION : <t>", true},
    {EIT_BASECODE, L"EIT_BASECODE : <-5>", true},
    {EIT_NATIVECODE, L"EIT_NATIVECODE : <-5>", true},
    {EIT_ADOCODE, L"EIT_ADOCODE : <-5>", true},
    {EIT_BASEMESSAGE, L"EIT_BASEMESSAGE : <t>", true},
    {EIT_NATIVEMESSAGE, L"EIT_NATIVEMESSAGE : <t>", true},
    {EIT_ADOMESSAGE, L"EIT_ADOMESSAGE : <t>", true},
    {EIT_DATAACCESS, nullptr, true},  // "EIT_DATAACCESS : <%p>", checked apart
    {EIT_INFOCLIENT, L"EIT_INFOCLIENT : <t>", true},
    {EIT_INFOSERVEUR, L"EIT_INFOSERVEUR : <t>", true},
    {EIT_PILEKL, L"EIT_PILEKL :\r\nt", false},
    {EIT_DATEHEURE, L"EIT_DATEHEURE : t", false},
    {EIT_LOCKINFO, L"EIT_LOCKINFO : t", true},
    {EIT_CORRIGE_ETAT, L"EIT_CORRIGE_ETAT : t", true},
    {EIT_INFOCS, L"EIT_INFOCS : <t>", true},
    {EIT_POINTEUR_29, nullptr, true},
    {EIT_XINFO, L"EIT_XINFO : <-5>", true},
    {EIT_COMPOSANT, L"EIT_COMPOSANT : t", false},
    {EIT_SERVEURCS, L"EIT_SERVEURCS : <t>", true},
    {EIT_PILEC, L"EIT_PILEC :\r\nt", true},
    {EIT_RESERVE_34, nullptr, true},
    {EIT_RESERVE_35, nullptr, true},
    {EIT_HLOCKTIME, L"EIT_HLOCKTIME : <1234567890123>", true},
    {EIT_HCNXID, L"EIT_HCNXID : <-5>", true},
    {EIT_EXCEPTIONDOTNET, L"EIT_EXCEPTIONDOTNET", true},
    {EIT_POSITION_ERREUR, L"EIT_POSITION_ERREUR : <t>", true},
    {EIT_EXCEPTION_CLASS_NAME, L"EIT_EXCEPTION_CLASS_NAME : <t>", true},
    {EIT_TYPE_KVFILE, L"EIT_TYPE_KVFILE : <-5>", true},
    {EIT_IDCODE, L"EIT_IDCODE : <-5>", true},
    {EIT_EXCEPTIONJAVA, L"EIT_EXCEPTIONJAVA", true},
    {EIT_CODEHTTP, L"EIT_CODEHTTP : <-5>", true},
    {EIT_THREAD, L"EIT_THREAD : <t>", true},
    {EIT_PATHFIC_LIST, L"EIT_PATHFIC_LIST : <t>", true},
};
// The loops over the kinds use the literal 46, so a new kind must change the table, this check and
// those loops together.
static_assert(sizeof(gaDump) / sizeof(gaDump[0]) == 46);

// A counted interface of the virtual machine: add-reference in its second
// slot, release in its third.
class CInterfaceTest {
public:
    // Fills the first slot so that AddRef and Release land in the second and third. Declaration
    // order matters here: moving the destructor up would shift them.
    virtual void Reserve() {}
    virtual unsigned long AddRef() { return ++nCompte; }
    // Does not delete at 0, because the object is a member of CValeurs and the tests read its
    // count after the releases.
    virtual unsigned long Release() { return --nCompte; }
    virtual ~CInterfaceTest() = default;
    // Starts at 1 for the test's own reference, so any excess over 1 is held by error objects.
    long nCompte = 1;
};

// The value to hand for a kind, by the contract of AddInfo.
struct CValeurs {
    const wchar_t* psz = L"t";
    int32_t n32 = -5;
    int64_t n64 = 1234567890123;
    CKVUnknown* pObjet;
    CInterfaceTest clInterface;
    int nPointe = 0;
    // Texts and objects are given as the pointer itself, numbers as the address of a variable. The
    // results point into this structure, so comparing addresses later tells which class of value a
    // kind belongs to.
    const void* pPour(eERRORINFOTYPE e) {
        switch (e) {
        case EIT_RECNUM:
        case EIT_HLOCKTIME: return &n64;
        case EIT_BASECODE:
        case EIT_NATIVECODE:
        case EIT_ADOCODE:
        case EIT_XINFO:
        case EIT_HCNXID:
        case EIT_TYPE_KVFILE:
        case EIT_IDCODE:
        case EIT_CODEHTTP: return &n32;
        case EIT_DATAACCESS: return pObjet;
        case EIT_EXCEPTIONDOTNET:
        case EIT_EXCEPTIONJAVA: return &clInterface;
        case EIT_POINTEUR_29: return &nPointe;
        // The reserved kinds 34 and 35 also come here. They receive a valid text, so their absence
        // afterwards is due to the kind and not to a null value.
        default: return psz;
        }
    }
};

// A plain counted object. Its count starts at 0, which is why the tests call AddRef right after
// new and finish with a dwRelease that returns 0.
class CObjetCompte : public CKVUnknown {};

// Must list the same kinds as the n32 cases of CValeurs::pPour. A kind missing here would be read
// by Lit as a pointer and misjudged.
bool bKind32(eERRORINFOTYPE e) {
    switch (e) {
    case EIT_BASECODE: case EIT_NATIVECODE: case EIT_ADOCODE: case EIT_XINFO: case EIT_HCNXID:
    case EIT_TYPE_KVFILE: case EIT_IDCODE: case EIT_CODEHTTP: return true;
    default: return false;
    }
}
bool bKind64(eERRORINFOTYPE e) { return e == EIT_RECNUM || e == EIT_HLOCKTIME; }

// The value handed to __DumpInfo: the 32-bit number itself in the pointer,
// the address of a 64-bit number, or the text or object.
const void* pPourDump(CValeurs& v, eERRORINFOTYPE e) {
    // Goes through a pointer-sized signed integer so that -5 keeps its sign and the cast does not
    // mix integer widths.
    if (bKind32(e)) return reinterpret_cast<const void*>(static_cast<intptr_t>(v.n32));
    return v.pPour(e);
}

// Field i read the way another module or the virtual machine reads it: the
// kind first, then the out slot prepared for that kind.
struct CLu {
    eERRORINFOTYPE e = EIT_NONE;
    int32_t n32 = 0;
    int64_t n64 = 0;
    const void* p = nullptr;
};
// Either out argument of GetInfo may be null, which allows two calls: learn the kind, then prepare
// the matching slot. A text returned in p is the error's own block and lasts no longer than its
// field.
CLu Lit(const CXError& err, int i) {
    CLu r;
    EXPECT_TRUE(err.GetInfo(i, &r.e, nullptr));
    if (bKind32(r.e)) {
        // The slot is really a 4-byte variable, so GetInfo must write 4 bytes and not a whole
        // pointer.
        EXPECT_TRUE(err.GetInfo(i, nullptr, reinterpret_cast<const void**>(&r.n32)));
    } else if (bKind64(r.e)) {
        // For a 64-bit number the slot goes in holding the address of the destination. GetInfo
        // writes the number through it and leaves the slot itself alone.
        const void* pSlot = &r.n64;
        EXPECT_TRUE(err.GetInfo(i, nullptr, &pSlot));
        EXPECT_EQ(pSlot, &r.n64) << "the slot still names the caller's variable";
    } else {
        EXPECT_TRUE(err.GetInfo(i, nullptr, &r.p));
    }
    return r;
}

TEST_F(XError, DumpLinesOfEveryKind) {
    CObjetCompte* pObjet = new CObjetCompte;
    pObjet->AddRef();
    CValeurs v{};
    v.pObjet = pObjet;
    for (int i = 0; i < 46; ++i) {
        const CasDump& c = gaDump[i];
        // Fatal, because a table out of step with the enumeration would make the later comparisons
        // meaningless.
        ASSERT_EQ(c.e, static_cast<eERRORINFOTYPE>(i + 1));
        CTString s;
        CXError::__DumpInfo(c.e, pPourDump(v, c.e), s, 0, false);
        if (c.e == EIT_DATAACCESS) {
            CTString sAttendu;
            // The expected pointer text is built with the same printf, so the platform's way of
            // writing %p does not matter.
            sAttendu.printf(L"EIT_DATAACCESS : <%p>", static_cast<void*>(pObjet));
            EXPECT_EQ(W(s.pszGet()), W(sAttendu.pszGet()));
        } else {
            EXPECT_EQ(W(s.pszGet()), c.pszLigne ? c.pszLigne : L"") << i + 1;
        }
        // Reuses s with the previous line still in it: __DumpInfo replaces the text, so a kind
        // left out of short dumps must give an empty string.
        CXError::__DumpInfo(c.e, pPourDump(v, c.e), s, 0, true);
        if (!c.bCourt) EXPECT_EQ(W(s.pszGet()), L"") << "not in short dumps: " << i + 1;
        else EXPECT_EQ(s.nTaille() > 0, c.pszLigne != nullptr || c.e == EIT_DATAACCESS) << i + 1;
    }
    // Unknown kinds give nothing; so does an empty text unless asked.
    CTString s(L"old");
    // 47 is one past the last kind. The fourth argument asks for empty values to be shown, yet an
    // unknown kind gives no line even so.
    CXError::__DumpInfo(static_cast<eERRORINFOTYPE>(47), L"t", s, 1, false);
    EXPECT_EQ(W(s.pszGet()), L"");
    CXError::__DumpInfo(EIT_SRCFILE, L"", s, 0, false);
    EXPECT_EQ(W(s.pszGet()), L"");
    // With that argument set, a null text is shown as an empty one, "<>".
    CXError::__DumpInfo(EIT_SRCFILE, nullptr, s, 1, false);
    EXPECT_EQ(W(s.pszGet()), L"EIT_SRCFILE : <>");
    // DumpInfo appends, empty texts included.
    CTString sDump(L"[");
    const int64_t n = 42;
    CXError::DumpInfo(EIT_RECNUM, &n, &sDump);
    CXError::DumpInfo(EIT_SRCFILE, L"", &sDump);
    // A 32-bit number travels in the pointer itself, so 404 is cast and not passed by address,
    // unlike the 64-bit record number above.
    CXError::DumpInfo(EIT_CODEHTTP, reinterpret_cast<const void*>(404), &sDump);
    // Lines are joined without a separator; the caller has to add its own between them.
    EXPECT_EQ(W(sDump.pszGet()), L"[EIT_RECNUM : <42>EIT_SRCFILE : <>EIT_CODEHTTP : <404>");
    EXPECT_EQ(pObjet->dwRelease(), 0u);
}

TEST_F(XError, InformationFieldsByKind) {
    CObjetCompte* pObjet = new CObjetCompte;
    pObjet->AddRef();
    CValeurs v{};
    v.pObjet = pObjet;
    {
        CXError e(Info());
        // Goes one step beyond both ends of the enumeration, to show that 0 and 47 are ignored and
        // not stored under some other kind.
        for (int i = 0; i <= 47; ++i) {
            const auto k = static_cast<eERRORINFOTYPE>(i);
            e.AddInfo(k, i == 0 || i > 46 ? v.psz : v.pPour(k));
        }
        EXPECT_EQ(e.nNumInfo(), 44) << "kinds 0, 34, 35 and 47 are not stored";
        EXPECT_EQ(pObjet->dwGetRefCount(), 2u);
        // The same interface was stored under two kinds, the .NET and the Java exception, and each
        // field holds its own reference: 1 + 2 = 3.
        EXPECT_EQ(v.clInterface.nCompte, 3);
        v.n32 = 17;  // the field holds its own number
        int n32 = 0, n64 = 0;
        for (int i = 0; i < e.nNumInfo(); ++i) {
            const CLu r = Lit(e, i);
            // The address that was handed in identifies the class of the kind, so the branches
            // below need no second list of kinds.
            const void* pDonne = v.pPour(r.e);
            if (pDonne == &v.n32) {
                ++n32;
                EXPECT_EQ(r.n32, -5) << r.e;
            } else if (pDonne == &v.n64) {
                ++n64;
                EXPECT_EQ(r.n64, 1234567890123) << r.e;
            } else if (pDonne == v.psz) {
                EXPECT_EQ(W(static_cast<const wchar_t*>(r.p)), L"t") << r.e;
                EXPECT_NE(r.p, pDonne) << "the field holds its own copy";
            } else {
                EXPECT_EQ(r.p, pDonne) << r.e;
            }
        }
        // Guards the loop itself: if fields were lost or misclassified, the branches above could
        // pass without checking every number.
        EXPECT_EQ(n32, 8);
        EXPECT_EQ(n64, 2);
        // A 32-bit number goes into the low half of a pointer-sized slot, and
        // nothing beyond its 4 bytes is touched.
        int i;
        ASSERT_TRUE(e.__bGetInfoIndice(EIT_CODEHTTP, &i));
        const void* pSlot = nullptr;
        ASSERT_TRUE(e.GetInfo(i, nullptr, &pSlot));
        // The slot began as null, so its upper half stays 0 and the 32-bit pattern of -5,
        // 0xFFFFFFFB, appears alone. Had the number been widened with its sign, the upper half
        // would be all ones.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(pSlot), 0xFFFFFFFBu);
        // The second word is a guard placed right after the 4-byte destination; it would change if
        // a full pointer were written.
        uint32_t aGarde[2] = {0, 0xA5A5A5A5u};
        ASSERT_TRUE(e.GetInfo(i, nullptr, reinterpret_cast<const void**>(&aGarde[0])));
        EXPECT_EQ(aGarde[0], 0xFFFFFFFBu);
        EXPECT_EQ(aGarde[1], 0xA5A5A5A5u);
        // A 64-bit kind with no variable named in the slot writes nothing.
        ASSERT_TRUE(e.__bGetInfoIndice(EIT_RECNUM, &i));
        pSlot = nullptr;
        // The call still succeeds, so a true result alone does not prove that a 64-bit number was
        // delivered.
        EXPECT_TRUE(e.GetInfo(i, nullptr, &pSlot));
        EXPECT_EQ(pSlot, nullptr);

        EXPECT_FALSE(e.GetInfo(e.nNumInfo(), nullptr, nullptr));
        EXPECT_FALSE(e.GetInfo(-1, nullptr, nullptr));
        const void* p = nullptr;
        EXPECT_FALSE(e.bGetInfo(EIT_RESERVE_34, &p));
        uint32_t nId = 0;
        EXPECT_TRUE(e.bGetInfo(EIT_IDCODE, reinterpret_cast<const void**>(&nId)));
        EXPECT_EQ(nId, static_cast<unsigned>(-5));
        EXPECT_EQ(e.dwGetIdCode(), static_cast<unsigned>(-5));
        EXPECT_EQ(e.dwGetTypeKVFile(), static_cast<unsigned>(-5));

        // Replacing keeps one field.
        const long nTextes = Textes();
        e.AddInfo(EIT_SRCFILE, L"second");
        ASSERT_TRUE(e.bGetInfo(EIT_SRCFILE, &p));
        EXPECT_EQ(W(static_cast<const wchar_t*>(p)), L"second");
        // The count is unchanged because the old text block was freed when the new one was stored.
        EXPECT_EQ(Textes(), nTextes);
        EXPECT_EQ(e.nNumInfo(), 44);
        // The same data-access object twice: its count does not change; another replaces it.
        e.AddInfo(EIT_DATAACCESS, pObjet);
        EXPECT_EQ(pObjet->dwGetRefCount(), 2u);
        CObjetCompte* pAutre = new CObjetCompte;
        pAutre->AddRef();
        // Replacing the object moves one reference: the old one drops back to the test's single
        // reference and the new one rises to 2.
        e.AddInfo(EIT_DATAACCESS, pAutre);
        EXPECT_EQ(pObjet->dwGetRefCount(), 1u);
        EXPECT_EQ(pAutre->dwGetRefCount(), 2u);
        e.AddInfo(EIT_DATAACCESS, pObjet);
        // The field has gone back to pObjet, so the test holds the last reference to pAutre and
        // the release returns 0.
        EXPECT_EQ(pAutre->dwRelease(), 0u);
        e.AddInfo(EIT_EXCEPTIONJAVA, &v.clInterface);
        // Storing the same interface again leaves its count at 3, so the field does not gather
        // references.
        EXPECT_EQ(v.clInterface.nCompte, 3);
        // A null value changes nothing.
        e.AddInfo(EIT_SRCFILE, nullptr);
        EXPECT_TRUE(e.bHasInfo(EIT_SRCFILE));

        e.DeleteInfo(EIT_SRCFILE);
        EXPECT_FALSE(e.bHasInfo(EIT_SRCFILE));
        EXPECT_EQ(Textes(), nTextes - 1);
        e.DeleteInfo(EIT_EXCEPTIONDOTNET);
        EXPECT_EQ(v.clInterface.nCompte, 2);
        int n;
        EXPECT_TRUE(e.__bGetInfoIndice(EIT_DSTFILE, &n));
        // With the source file deleted, the next field is found at index 0. Indexes are positions,
        // so one obtained before a deletion must be looked up again.
        EXPECT_EQ(n, 0);
    }
    // The inner block ended just above, so the error is destroyed before the counts are read.
    EXPECT_EQ(v.clInterface.nCompte, 1) << "the destructor released the interfaces";
    EXPECT_EQ(pObjet->dwRelease(), 0u);
}

TEST_F(XError, XInfoAndVMContext) {
    CXError e(Info());
    EXPECT_FALSE(e.__bGetXInfo(1));
    // The first argument is a bit mask and the second sets or clears it: 0x5 and 0x2 give 0x7,
    // then clearing 0x1 leaves 0x6.
    e.__SetXInfo(0x5, 1);
    e.__SetXInfo(0x2, 1);
    e.__SetXInfo(0x1, 0);
    EXPECT_FALSE(e.__bGetXInfo(0x1));
    EXPECT_TRUE(e.__bGetXInfo(0x6));
    int32_t nX = 0;
    // The bits live in an ordinary information field, created by the first set, so they can also
    // be read with bGetInfo.
    ASSERT_TRUE(e.bGetInfo(EIT_XINFO, reinterpret_cast<const void**>(&nX)));
    EXPECT_EQ(nX, 6);
    const void* p;

    // The numbers are the type, the id code and the line, in that order. Type and id code are kept
    // as information fields, and the empty thread name adds no field.
    e.SetVMContext(L"Clic sur BTN", L"FEN.BTN", 7, 33, 12, L"");
    EXPECT_EQ(W(e.pszGetTraitmentCaption()), L"Clic sur BTN");
    EXPECT_EQ(W(e.pszGetObjectName()), L"FEN.BTN");
    EXPECT_EQ(e.wGetTraitmentLine(), 12);
    EXPECT_EQ(e.dwGetTypeKVFile(), 7u);
    EXPECT_EQ(e.dwGetIdCode(), 33u);
    EXPECT_FALSE(e.bHasInfo(EIT_THREAD));
    e.SetVMContext(L"c", nullptr, 8, 34, 13, L"T1");
    // A null object name removes the one left by the previous call, so a second context does not
    // mix with the first.
    EXPECT_EQ(e.pszGetObjectName(), nullptr);
    ASSERT_TRUE(e.bGetInfo(EIT_THREAD, &p));
    EXPECT_EQ(W(static_cast<const wchar_t*>(p)), L"T1");
    EXPECT_EQ(e.dwGetIdCode(), 34u);

    e.SetFunctionName(L"fTest", 3);
    EXPECT_EQ(W(e.pszGetFunctionName()), L"fTest");
    EXPECT_EQ(e.nGetFunctionSyntax(), 3);
}

// ---- Sub-errors, copies, moves ----

TEST_F(XError, SubErrors) {
    CXError e(Info());
    e.AddUserMessage(L"parent");
    CXError a(Info(), TEST_ERR_FICHIER, L"a");
    CXError b(Info(), TEST_ERR_PRIX, 2);
    e.AddSubError(&a);
    e.AddSubError(&b);
    // Only the first sub-error lends its message to the parent. The second is stored with its own
    // text, but the parent's message does not grow.
    EXPECT_EQ(W(e.pszGetUserMessage()), L"parent\r\nLe fichier « a » est introuvable.") << "the first only";
    ASSERT_EQ(e.nGetNbSubError(), 2);
    EXPECT_EQ(e.pclGetSubError(0)->nGetUserErrorCode(), TEST_ERR_FICHIER);
    EXPECT_EQ(e.pclGetSubError(1)->nGetUserErrorCode(), TEST_ERR_PRIX);
    EXPECT_EQ(e.pclGetSubError(2), nullptr);
    EXPECT_EQ(e.pclGetSubError(-1), nullptr);
    EXPECT_EQ(a.nGetUserErrorCode(), TEST_ERR_FICHIER) << "copied, not moved";

    CXError f(Info());
    f.AddSubErrorNoUserMessage(&a);
    EXPECT_EQ(f.pszGetUserMessage()[0], 0);
    f.AddSubErrorLight(&a);
    // The light form empties the error it is given, so the caller must not expect to use its
    // content afterwards.
    EXPECT_EQ(a.eGetErrorLevel(), ERRORLEVEL_AUCUNE) << "moved";
    EXPECT_EQ(f.pclGetSubError(1)->nGetUserErrorCode(), TEST_ERR_FICHIER);
    EXPECT_EQ(f.pclGetSubError(1)->nGetOwnerModule(), 99u);

    // The first sub-error without a message adds an empty line.
    CXError g(Info());
    g.AddUserMessage(L"x");
    CXError vide(Info());
    g.AddSubError(&vide);
    // The separator is added even though the sub-error's message is empty.
    EXPECT_EQ(W(g.pszGetUserMessage()), L"x\r\n");
    g.DeleteAllSubError();
    EXPECT_EQ(g.nGetNbSubError(), 0);

    // An error added to itself: copied, or moved into its own new sub-error.
    g.AddSubError(&g);
    g.AddSubError(&g);
    ASSERT_EQ(g.nGetNbSubError(), 2);
    // The second copy was taken when g already had one sub-error, so it contains that one but not
    // itself.
    EXPECT_EQ(g.pclGetSubError(1)->nGetNbSubError(), 1);
    g.AddSubErrorLight(&g);
    ASSERT_EQ(g.nGetNbSubError(), 1);
    EXPECT_EQ(g.pclGetSubError(0)->nGetNbSubError(), 2);
    // After DeleteAllSubError the next sub-error counts as the first again, so g's own "x\r\n" was
    // appended after a separator: "x\r\n" + "\r\n" + "x\r\n".
    EXPECT_EQ(W(g.pclGetSubError(0)->pszGetUserMessage()), L"x\r\n\r\nx\r\n");
    // The move emptied g, and its new sub-error is then the first one, so the message comes back
    // into g with no separator in front.
    EXPECT_EQ(W(g.pszGetUserMessage()), W(g.pclGetSubError(0)->pszGetUserMessage()));
}

// Fills every field of an error.
void Remplit(CXError& e, const wchar_t* pszNom) {
    // Must come first: SetUserError starts from an empty object and would wipe anything set before
    // it.
    e.SetUserError(Info(), TEST_ERR_FICHIER, pszNom);
    e.SetUserErrorCode55(55);
    e.AddDebugMessageNoFormat(L"debug");
    e.SetFunctionName(L"fFonction", 2);
    e.SetSystemError(2, L"système");
    e.SetVMContext(L"libellé", L"objet", 1, 2, 3, L"thread");
    e.AddInfo(EIT_SRCFILE, pszNom);
    const int64_t n = 77;
    e.AddInfo(EIT_RECNUM, &n);
    CXError sous(Info(), TEST_ERR_PRIX, 9);
    // The sub-error is copied, so the local object may end here. Being the first, it also appends
    // its message to the user message.
    e.AddSubError(&sous);
}

// Leaves out the user message and the number of sub-errors, because callers compare those with
// values of their own.
void VerifieRempli(const CXError& e, const wchar_t* pszNom) {
    EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_FATALE);
    EXPECT_EQ(e.nGetUserErrorCode(), TEST_ERR_FICHIER);
    EXPECT_EQ(e.nGetUserErrorCode55(), 55u);
    EXPECT_EQ(e.nGetDetailId(), TEST_ERR_FICHIER);
    EXPECT_EQ(W(e.pszGetDebugMessage()), L"debug");
    EXPECT_EQ(W(e.pszGetFunctionName()), L"fFonction");
    EXPECT_EQ(e.nGetFunctionSyntax(), 2);
    EXPECT_EQ(e.dwGetSystemErrorCode(), 2);
    EXPECT_EQ(W(e.pszGetSystemErrorMessage()), L"système");
    EXPECT_EQ(W(e.pszGetTraitmentCaption()), L"libellé");
    EXPECT_EQ(W(e.pszGetObjectName()), L"objet");
    EXPECT_EQ(e.wGetTraitmentLine(), 3);
    EXPECT_EQ(W(e.pszGetModName()), L"kvbase_tests");
    EXPECT_EQ(W(e.pszGetModVersion()), L"25.0");
    EXPECT_EQ(e.nNumErrorId(), 1);
    const void* p;
    ASSERT_TRUE(e.bGetInfo(EIT_SRCFILE, &p));
    EXPECT_EQ(W(static_cast<const wchar_t*>(p)), pszNom);
    int64_t n = 0;
    // A 64-bit field needs the destination's address in the slot before the call; without it n
    // would stay 0.
    p = &n;
    ASSERT_TRUE(e.bGetInfo(EIT_RECNUM, &p));
    EXPECT_EQ(n, 77);
    // Three fields come from SetVMContext (type, id code and thread) and two from AddInfo (source
    // file and record number).
    EXPECT_EQ(e.nNumInfo(), 5);
}

TEST_F(XError, CopyKeepsOwnSubErrorsAndAddsTheSources) {
    CXError src(Info());
    Remplit(src, L"src.txt");
    CXError e(Info());
    CXError propre(Info(), TEST_ERR_TERMINE);
    e.AddSubErrorNoUserMessage(&propre);
    e.Copy(src);
    VerifieRempli(e, L"src.txt");
    // Copy appends the source's sub-errors after the destination's own, so the existing one stays
    // at index 0. LightCopy, tested further down, replaces them.
    ASSERT_EQ(e.nGetNbSubError(), 2);
    EXPECT_EQ(e.pclGetSubError(0)->nGetUserErrorCode(), TEST_ERR_TERMINE);
    EXPECT_EQ(e.pclGetSubError(1)->nGetUserErrorCode(), TEST_ERR_PRIX);
    VerifieRempli(src, L"src.txt");
    // Copying onto itself must not double the sub-errors: the count is still 2 when it is checked
    // below.
    e.Copy(&e);
    VerifieRempli(e, L"src.txt");
    e.vCopy(nullptr);
    VerifieRempli(e, L"src.txt");

    // Texts the source lacks are freed here.
    CXError vide(Info());
    e.Copy(vide);
    EXPECT_EQ(e.pszGetDebugMessage(), nullptr);
    EXPECT_EQ(e.nNumInfo(), 0);
    // An empty source clears the fields but not the sub-errors the destination already had.
    EXPECT_EQ(e.nGetNbSubError(), 2);

    // The copy constructor: module number 0.
    CXError c(src);
    // The copy does not take over the source's module number 99, though its texts are equal.
    EXPECT_EQ(c.nGetOwnerModule(), 0u);
    EXPECT_EQ(W(c.pszGetUserMessage()), W(src.pszGetUserMessage()));
}

TEST_F(XError, DataAccessIsCopiedWithinOneModuleOnly) {
    CObjetCompte* pObjet = new CObjetCompte;
    pObjet->AddRef();
    CXError src(Info());
    src.AddInfo(EIT_DATAACCESS, pObjet);
    src.AddInfo(EIT_USERNAME, L"u");
    CXError meme(Info());
    meme.Copy(src);
    EXPECT_TRUE(meme.bHasInfo(EIT_DATAACCESS));
    // One reference each for the test, the source and the copy.
    EXPECT_EQ(pObjet->dwGetRefCount(), 3u);
    // Module number 5 differs from the source's 99, so the data-access object must not cross over,
    // while the plain user name text does.
    CXError autre(5u, nullptr, 0);
    autre.Copy(src);
    EXPECT_FALSE(autre.bHasInfo(EIT_DATAACCESS));
    EXPECT_TRUE(autre.bHasInfo(EIT_USERNAME));
    autre.LightCopy(&src);
    EXPECT_FALSE(autre.bHasInfo(EIT_DATAACCESS));
    // The move drops the object instead of handing it over, yet the source still lets go of its
    // reference: 3 becomes 2, held by the test and meme.
    EXPECT_EQ(pObjet->dwGetRefCount(), 2u) << "released with the rest of the source";
    meme.RAZ();
    EXPECT_EQ(pObjet->dwRelease(), 0u);
}

TEST_F(XError, LightCopyMovesAndReplacesSubErrors) {
    CXError src(Info());
    Remplit(src, L"m.txt");
    // Both addresses are noted before the move, because afterwards the source no longer owns them.
    // Equal addresses later prove that nothing was copied.
    const wchar_t* pszBloc = src.pszGetUserMessage();
    const CXError* pSous = src.pclGetSubError(0);
    CXError e(Info());
    CXError propre(Info(), TEST_ERR_TERMINE);
    e.AddSubError(&propre);
    e.LightCopy(&src);
    VerifieRempli(e, L"m.txt");
    ASSERT_EQ(e.nGetNbSubError(), 1);
    EXPECT_EQ(e.pclGetSubError(0), pSous) << "sub-errors taken over";
    EXPECT_EQ(e.pszGetUserMessage(), pszBloc) << "blocks taken over, not copied";
    // The source is left empty, its module number kept.
    EXPECT_EQ(src.eGetErrorLevel(), ERRORLEVEL_AUCUNE);
    EXPECT_EQ(src.nGetUserErrorCode(), 0u);
    EXPECT_EQ(src.nGetUserErrorCode55(), 0u);
    EXPECT_EQ(src.pszGetModName(), nullptr);
    EXPECT_EQ(src.nNumErrorId(), 0);
    EXPECT_EQ(src.nNumInfo(), 0);
    EXPECT_EQ(src.nGetNbSubError(), 0);
    EXPECT_EQ(src.wGetTraitmentLine(), 0);
    EXPECT_EQ(src.nGetOwnerModule(), 99u);

    // From one of its own sub-errors.
    e.LightCopy(e.pclGetSubError(0));
    EXPECT_EQ(e.nGetUserErrorCode(), TEST_ERR_PRIX);
    EXPECT_EQ(e.nGetNbSubError(), 0);
    EXPECT_EQ(W(e.pszGetUserMessage()), L"Coût : 9 €.\tÇa y est ! 🎉");
}

// An error class with its own text operations, as an object built by
// another module's code: blocks must not move between the two.
class CErreurAutreCode : public CXError {
public:
    using CXError::CXError;
    // The overrides only count and then pass on to the base class, so texts behave as usual while
    // the test can see whose operations did the work.
    wchar_t* __vpszAllocString(wchar_t** pp, const wchar_t* psz) override {
        ++nAlloc;
        return CXError::__vpszAllocString(pp, psz);
    }
    wchar_t* __vpszReallocString(wchar_t** pp, const wchar_t* psz) override {
        ++nAlloc;
        return CXError::__vpszReallocString(pp, psz);
    }
    wchar_t* __vpszReallocString(wchar_t** pp, size_t n) override {
        ++nAlloc;
        return CXError::__vpszReallocString(pp, n);
    }
    void __vDeleteString(wchar_t** pp) override {
        // Counts real blocks only; deleting a null slot is allowed and would otherwise inflate the
        // total.
        if (*pp) ++nLibere;
        CXError::__vDeleteString(pp);
    }
    // Resets here because, once the base destructor runs, virtual calls no longer reach these
    // overrides and its frees would bypass them.
    ~CErreurAutreCode() override { RAZ(); }
    int nAlloc = 0, nLibere = 0;
};

TEST_F(XError, LightCopyBetweenObjectsOfOtherCodeCopiesThroughEachOwnOperations) {
    CErreurAutreCode src(Info());
    Remplit(src, L"x.txt");
    const wchar_t* pszBloc = src.pszGetUserMessage();
    // Taken after filling, since building up the messages may itself free blocks; only the frees
    // made by the move are to be counted.
    const int nLibere = src.nLibere;
    CXError e(Info());
    e.LightCopy(&src);
    VerifieRempli(e, L"x.txt");
    EXPECT_NE(e.pszGetUserMessage(), pszBloc) << "copied through the destination's operations";
    EXPECT_EQ(e.nGetNbSubError(), 1);
    EXPECT_EQ(src.eGetErrorLevel(), ERRORLEVEL_AUCUNE);
    EXPECT_EQ(src.nGetNbSubError(), 0);
    // The 8 texts are the user and debug messages, function name, system message, caption, object
    // name, module name and version. The 2 text fields are the source file and the thread.
    EXPECT_EQ(src.nLibere - nLibere, 10) << "the source's 8 texts and 2 text fields were freed by its own code";

    CErreurAutreCode dst(Info());
    CXError s(Info());
    Remplit(s, L"y.txt");
    dst.LightCopy(&s);
    VerifieRempli(dst, L"y.txt");
    // A lower bound: each of the 10 texts needs at least one allocation, and the exact number of
    // calls is left open.
    EXPECT_GE(dst.nAlloc, 10) << "the destination allocated its own copies";
    EXPECT_EQ(W(s.pszGetUserMessage()), L"");
}

TEST_F(XError, ModuleNumberAndRAZ) {
    CXError e(Info());
    Remplit(e, L"r");
    e.__InitInternalModInfo(42);
    e.RAZ();
    // RAZ empties the content but keeps the module number, here 42; __RAZALL below also sets it to
    // 0.
    EXPECT_EQ(e.nGetOwnerModule(), 42u);
    EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_AUCUNE);
    EXPECT_EQ(e.nNumInfo(), 0);
    EXPECT_EQ(e.dwGetSystemErrorCode(), 0);
    EXPECT_EQ(e.nGetFunctionSyntax(), 0);
    Remplit(e, L"r");
    e.__RAZALL();
    EXPECT_EQ(e.nGetOwnerModule(), 0u);
    EXPECT_EQ(Textes(), 0);

    e.InitModName(L"n");
    // The last argument decides whether an existing name is overwritten: 0 keeps "n", 1 replaces
    // it with the module's own name.
    e.InitModInfo(Info(), 0);
    EXPECT_EQ(W(e.pszGetModName()), L"n") << "not forced: kept";
    e.InitModInfo(Info(), 1);
    EXPECT_EQ(W(e.pszGetModName()), L"kvbase_tests");
    e.InitModVersion(L"v2");
    EXPECT_EQ(W(e.pszGetModVersion()), L"v2");
}

// ---- System error ----

TEST_F(XError, SystemErrors) {
    CXError e(Info());
    // Builds the expected text from strerror on the running machine, decoded as UTF-8, so the test
    // does not depend on the C library's wording.
    auto texte = [](int n) {
        CTString s;
        s.SetANSIEx(std::strerror(n), -1, 65001);
        return std::wstring(s.pszGet());
    };
    e.SetSystemErrorParam(ENOENT);
    EXPECT_EQ(e.dwGetSystemErrorCode(), ENOENT);
    EXPECT_EQ(W(e.pszGetSystemErrorMessage()), texte(ENOENT));
    e.SetSystemErrorParam(static_cast<int>(0x80000001u));
    EXPECT_EQ(e.dwGetSystemErrorCode(), static_cast<int>(0x80000001u));
    // The code is stored as given, but the message is looked up as EAGAIN's. A caller comparing
    // codes must expect the original value.
    EXPECT_EQ(W(e.pszGetSystemErrorMessage()), texte(EAGAIN));
    e.SetSystemErrorParam(0);
    EXPECT_EQ(e.dwGetSystemErrorCode(), 0);
    // Code 0 means no error, so the previous message is removed, not replaced by the system's text
    // for 0.
    EXPECT_EQ(e.pszGetSystemErrorMessage(), nullptr);

    e.SetSystemErrorMessageA("d\xC3\xA9j\xC3\xA0");
    EXPECT_EQ(W(e.pszGetSystemErrorMessage()), L"déjà");
    e.SetSystemErrorMessageA(nullptr);
    EXPECT_EQ(W(e.pszGetSystemErrorMessage()), L"") << "an empty text, not none";
    e.SetSystemErrorMessagePrintf(7, L"%d%%", 5);
    EXPECT_EQ(e.dwGetSystemErrorCode(), 7);
    EXPECT_EQ(W(e.pszGetSystemErrorMessage()), L"5%");
    e.SetSystemErrorMessage(8, nullptr);
    // Null differs between the setters: the ANSI one above leaves an empty text, this one leaves
    // no text at all.
    EXPECT_EQ(e.pszGetSystemErrorMessage(), nullptr);
    e.SetSystemErrorMessage(Info(), 1001, L"s");
    // Setters without a code argument put the code back to 0, so the 8 from the previous call does
    // not stay beside an unrelated message.
    EXPECT_EQ(e.dwGetSystemErrorCode(), 0);
    EXPECT_EQ(W(e.pszGetSystemErrorMessage()), L"Le fichier « s » est introuvable.");
    e.SetSystemErrorMessage(Info(), 4244);
    // The fallback line goes into the system message itself, not into the debug message as it does
    // for user errors.
    EXPECT_EQ(W(e.pszGetSystemErrorMessage()), L"##(CXError)-Ressource <4244> non chargée##");
    e.SetSystemErrorForGetHostBy(3);
    EXPECT_EQ(e.dwGetSystemErrorCode(), 3);
    // The wording depends on the system, so only the presence of a text is checked.
    EXPECT_NE(e.pszGetSystemErrorMessage(), nullptr);
    e.SetSystemError(4, L"quatre");
    EXPECT_EQ(W(e.pszGetSystemErrorMessage()), L"quatre");
    e.SetSystemErrorMessagePrintf(L"%s", L"un");
    EXPECT_EQ(e.dwGetSystemErrorCode(), 0);
    EXPECT_EQ(W(e.pszGetSystemErrorMessage()), L"un");
}

// ---- The module error class ----

TEST_F(XError, ModuleErrorIsThrownByValueAndCaughtAsCXError) {
    try {
        throw _CXErrorModule<99>(TEST_ERR_FICHIER, L"t.txt");
    } catch (CXError& e) {
        EXPECT_EQ(e.nGetOwnerModule(), 99u);
        EXPECT_EQ(e.nGetUserErrorCode(), TEST_ERR_FICHIER);
        EXPECT_EQ(W(e.pszGetUserMessage()), L"Le fichier « t.txt » est introuvable.");
        // Handed on by a move into a longer-lived object.
        CXError* pBibliotheque = new CXErrorModule();
        pBibliotheque->AddRef();
        // The thrown object ends with the handler, so its content is moved to a heap object that
        // can outlive it. That one is counted: AddRef makes it 1 and the final release returns 0.
        pBibliotheque->LightCopy(&e);
        EXPECT_EQ(pBibliotheque->nGetUserErrorCode(), TEST_ERR_FICHIER);
        EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_AUCUNE);
        EXPECT_EQ(pBibliotheque->dwRelease(), 0u);
    }
    try {
        // The leading text is the debug detail; the code and the message arguments follow it.
        throw CXErrorModule(L"détail", TEST_ERR_PRIX, 3);
    } catch (const CXError& e) {
        EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
        EXPECT_EQ(W(e.pszGetDebugMessage()), L"détail");
    }
    // The serialisation readers throw it on bad data, with the base
    // library's message.
    CKVBuffer b;
    uint32_t n;
    try {
        // The buffer is empty, so a 4-byte read must throw. The next line is reached only if it
        // does not.
        b >> n;
        ADD_FAILURE() << "read past the end accepted";
    } catch (const CXError& e) {
        EXPECT_EQ(e.nGetUserErrorCode(), KVERR_ENREGISTREMENT_ENDOMMAGE);
        EXPECT_EQ(W(e.pszGetUserMessage()), L"La description est endommagée ou incomplète.");
        EXPECT_EQ(W(e.pszGetDebugMessage()), L"read past the end of the serialised data");
        EXPECT_EQ(e.nGetOwnerModule(), 99u);
    }
}

// ---- Through the virtual machine ----

TEST_F(XError, GlobalFactoryFillsThroughTheSharedLayout) {
    CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
    CXError e(Info(), TEST_ERR_FICHIER, L"a");
    e.SetErrorNoMemory();
    // The factory's error replaces the one set by the constructor: the code becomes 100 and the
    // earlier file message is gone.
    EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_FATALE);
    EXPECT_EQ(e.nGetUserErrorCode(), 100u);
    EXPECT_EQ(W(e.pszGetUserMessage()), L"Mémoire insuffisante.");
    e.SetAnyError(Info(), 7, 1, 2);
    EXPECT_EQ(e.nGetUserErrorCode(), 7u);
    // The three numbers passed to SetAnyError all reach the message: the code 7, then 1 and 2.
    EXPECT_EQ(W(e.pszGetUserMessage()), L"Erreur 7 de la machine virtuelle (1, 2).");

    CInformationDLL::ms_piGlobalFactory = nullptr;
    CXError f(Info());
    f.SetErrorNoMemory();
    // With no factory the object still reports a fatal error, and the debug line keeps the code
    // 100 and the two arguments.
    EXPECT_EQ(f.eGetErrorLevel(), ERRORLEVEL_FATALE);
    EXPECT_EQ(W(f.pszGetDebugMessage()), L"##(CXError)-Erreur <100> (0, 0) sans fabrique globale##");
}

}  // namespace

#include <cerrno>

#include "base/platform/PolitiqueModule.h"

namespace {

// A module whose policy reports exhausted memory itself: the error is reset,
// the module's message first and ENOMEM, without the virtual machine.
TEST_F(XError, NoMemoryReportedByTheModulePolicy) {
    // The policy is shared by the whole process, so it is saved here and put back right after the
    // one call that needs it.
    const STPolitiqueModule stAvant = KV_stGetPolitiqueModule();
    STPolitiqueModule st;
    st.nMessageMemoire = 10201;  // a base library message the test binary carries
    KV_InstallePolitiqueModule(st);
    // A working factory is installed on purpose: it would give "Mémoire insuffisante.", so the
    // different message below shows that the policy was used instead.
    CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
    CXError e(Info(), TEST_ERR_FICHIER, L"a");
    e.AddDebugMessageNoFormat(L"avant");
    e.SetErrorNoMemory();
    // Restored before the checks, because a failing ASSERT leaves the function at once and would
    // carry the policy into later tests.
    KV_InstallePolitiqueModule(stAvant);
    CInformationDLL::ms_piGlobalFactory = nullptr;
    EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_FATALE);
    EXPECT_EQ(e.dwGetSystemErrorCode(), ENOMEM);
    ASSERT_GE(e.nNumErrorId(), 1);
    // The policy's message number is also recorded as the first error id.
    EXPECT_EQ(e.nGetErrorId(0), 10201u);
    EXPECT_EQ(W(e.pszGetUserMessage()), L"La description est endommagée ou incomplète.");
    EXPECT_EQ(e.pszGetDebugMessage(), nullptr);  // reset first
}

}  // namespace
