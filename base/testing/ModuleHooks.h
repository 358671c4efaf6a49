#pragma once

struct CTestHooks {
    bool bInitOnProcessAttach = true;
    bool bInitialiseDLL = true;
    int nInitOnProcessAttach = 0;
    int nTermOnProcessDetach = 0;
    int nInitialiseDLL = 0;
    int nTermineDLL = 0;
    int nChangeLangue = 0;
    int nInitialiseTypeMOSA = 0;
    unsigned nUtilisation1 = 0;
    unsigned nUtilisation2 = 0;
};
extern CTestHooks gclTestHooks;

// The test binary's module information record: the messages of module 99,
// one embedded resource (type 7, "TEST") and the error definitions below
// after the base library's.
struct _stMyModuleInfo;
extern const _stMyModuleInfo gstMyModuleInfoTest;

// User error codes of the test binary's table: code -> message, detail id, level.
enum : unsigned int {
    TEST_ERR_FICHIER = 99001,     // 1001 (a file name), 99001, 3
    TEST_ERR_PRIX = 99002,        // 1003 (an int), 0, 2
    TEST_ERR_TERMINE = 99003,     // 1008 (no argument), 0, 0x10001
    TEST_ERR_EFFACE = 99004,      // 1008, 0, 1 (setting it clears the error)
    TEST_ERR_SANS_TEXTE = 99005,  // 4242 (no such message), 0, 3
    TEST_ERR_TEXTE = 99006,       // 1009 (its text is the argument), 0, 3
};
