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

// The test binary's module information record: the messages of module 99
// and one embedded resource (type 7, "TEST").
struct _stMyModuleInfo;
extern const _stMyModuleInfo gstMyModuleInfoTest;
