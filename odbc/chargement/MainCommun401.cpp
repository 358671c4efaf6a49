#include "odbc/chargement/MainCommun401.h"

#include <mutex>

#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "odbc/chargement/ModuleNQO.h"
#include "odbc/chargement/NQLoad.h"

void* CMainCommun401::ghModule = nullptr;
int32_t CMainCommun401::gbInitLibraryDone = 0;

namespace {
// Created by the initialisation, destroyed by the termination; no code of
// the driver locks it.
std::recursive_mutex* gpclMutex401 = nullptr;
}  // namespace

int CMainCommun401::bInitLibraryCommon(void* hModule) {
    if (gbInitLibraryDone) return 1;
    ghModule = hModule;
    DLLRES_bInit(nullptr, 0);
    if (!gpclMutex401) gpclMutex401 = new std::recursive_mutex();
    CNQLoad::s_InitNQLoad(hModule, NQO_MODULE, 1, 2);
    gbInitLibraryDone = 1;
    return 1;
}

int CMainCommun401::bTermLibraryCommon() {
    delete gpclMutex401;
    gpclMutex401 = nullptr;
    if (gbInitLibraryDone) {
        gbInitLibraryDone = 0;
        CNQLoad::s_TermNQLoad();
        CBaseExecutionDLL::s_TermineDLL();
        DLLRES_Term();
    }
    return 1;
}
