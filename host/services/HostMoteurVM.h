// The start of a stand-in machine that a program loaded itself (the ODBC
// driver: "MainVM" operation 37) and its end (KL_SetParam 1012): the
// database engine stand-in (libkvdb.so) and the transactions module
// (kv250trs64.so), both looked for in this library's own directory, are
// loaded and put in the library shop: component 7's library (its
// bDLLCompatible), "NQManager" (76 of 7), new contexts as
// "NQContextExtended" (72 of 7), whose transactions reach module 14.
#pragma once
#include <cstdint>
#include <string>

namespace kvhost {

// True when the engine is there (started now or before); false with the
// reason when libkvdb.so cannot be loaded or lacks its entry points. The
// transactions module is optional: without it transactions fail.
bool bDemarreMoteurVM(std::string* psErreur);
// Everything the start loaded is taken out of the shop and unloaded.
void TermineMoteurVM();
bool bMoteurVMDemarre();
// The directory of kv250vm64.so (no final "/").
std::string sRepertoireVM();

// KL_CheminDLL_W's directory, kept.
void SetCheminDLLVM(const std::wstring& s);
std::wstring sCheminDLLVM();

}  // namespace kvhost
