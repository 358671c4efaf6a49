// The entry points through which native code that embeds the virtual
// machine opens a window of the application and runs it modally. Results
// and errors travel in a record the caller owns; the string result and the
// error stay valid until the next KLE_bOuvre or KLE_bOuvre2.
#pragma once
#include <cstdint>

class CAny;
class CXError;
class IVM;

// The caller's context record (fields in order).
struct _stCTXKLE {
    CXError* pclErreur;            // after a failure: a copy of the error, the module's until the next call
    IVM* piVM;                     // the machine that loads the window; null: the application's
    int32_t nTypeResultat;         // 0 none, 1 integer, 2 string
    int32_t nResultat;             // kind 1: the window's return value
    const wchar_t* pszResultat;    // kind 2: the return value, in a string of the module
    const void* pstInfoRessource;  // the resource of the next opening, cleared by it
};

extern "C" {
// Opens the window (modal) and runs it: 1 on success, 0 on failure (the
// error in the record). The parent handle is not used on this platform.
__attribute__((visibility("default"))) int KLE_bOuvre(_stCTXKLE* pstCtx, const wchar_t* pszNom, void* hParent);
// The same; with bModal 0 the window stays open (the module keeps it).
__attribute__((visibility("default"))) int KLE_bOuvre2(_stCTXKLE* pstCtx, const wchar_t* pszNom, void* hParent,
                                                   int bModal);
// 0: no native handle on this platform.
__attribute__((visibility("default"))) void* KLE_hHandle();
// Runs the open window of that name modally; error 10001 in the record
// when no window has that name.
__attribute__((visibility("default"))) void KLE_DoModal(_stCTXKLE* pstCtx, const wchar_t* pszNom);
}

// Result kind 0, no error, integer 0, the string result pointing at the
// module's emptied string; the previous last error destroyed.
void InitCTX(_stCTXKLE* pstCtx);
// Stores a window's return value in the record (kinds above).
void _KLE_SetValRetourCtx(_stCTXKLE* pstCtx, CAny& clValeur);
// The opening behind KLE_bOuvre and KLE_bOuvre2.
int _KLE_bOuvre(_stCTXKLE* pstCtx, const wchar_t* pszNom, void* hParent, int bModal);
