// What a host program (kvsql, the fuzz targets) needs to play the part of a
// module for the base library: the module information record that its
// error class binds (the base library's error definitions, no messages, the
// program's name) and the host's string allocator and locale service
// installed as the module's own. Each program defines, at file scope:
//   constinit const _stMyModuleInfo gst = stInformationProgramme(L"name");
//   const bool gb = bInstalleServicesProgramme();
//   const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gst; }
#pragma once
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"

inline bool bAucunMessageProgramme(STRessourceModule*) { return false; }
inline constexpr STErrorDef gstErrorDefProgramme[] = {KLL_ERRORDEF_BASE};

constexpr _stMyModuleInfo stInformationProgramme(const wchar_t* pszNom) {
    return {bAucunMessageProgramme,
            nullptr,
            0,
            gstErrorDefProgramme,
            sizeof(gstErrorDefProgramme) / sizeof(gstErrorDefProgramme[0]),
            0,
            pszNom,
            L""};
}

// Installs the services once; true.
inline bool bInstalleServicesProgramme() {
    static CHostInfoLocale locale;
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    CInformationDLL::ms_piInfoLocale = &locale;
    return true;
}
