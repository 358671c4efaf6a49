// The value holders of CAny, one per language type: each knows how its type
// sits in the record's 40-byte storage and answers the holder interface
// (STAnyVTable, Any.h) for it: sizes and addresses of the value (for strings
// and objects the handle or pointer), of its data (the content as bytes, a
// text's terminator included) and of its useful data (without the
// terminator); copies; setting from another value or from text; string views;
// sign; stepping by one. Each holder has one static table; the type switch
// (CAny::__SetType) installs it in the record.
//
// Storage by type (little-endian, from offset 16 of the record):
//   1 int32; 2/6 8 bits; 3/7 16 bits; 4/8 32 bits; 5/9/14 64 bits;
//   10 CMoney (10 bytes); 11 float; 12 double; 13 decimal object pointer;
//   16/148/149 CXYString<wchar_t> handle; 19 CXYString<char> handle;
//   17 char + zero; 81 wchar_t + zero; 18/110 owned zero-terminated string;
//   24/128 8 characters + zero; 25/129 9 characters + zero;
//   26 CDateTimeBase; 27 CDureeBase; 28 CKLBIN handle; 29 pointer + 64-bit
//   length (borrowed); 150 8 bytes; 151/154 16 bytes; 155 CKLBIN handle on
//   32 bytes; 30/50/65 counted CKVUnknown objects; 83 ITabValAny;
//   108/135/136/141/142 and 111 IObjetBase; 143 IObjetAny.
#pragma once
#include <cstdint>

#include "base/values/Any.h"

// What the type switch needs to know of a type code.
struct STAnyHolderInfo {
    const STAnyVTable* pstTable;
    uint8_t nCodeStocke;               // the code the type word receives
    void (*pfnInitialise)(CAny* pAny);  // initial value (storage already zeroed)
};

// The holder of a type code: codes without a holder give the empty holder
// and code 0; 15 gives the 8-byte signed holder and code 9.
const STAnyHolderInfo& AnyHolder_stInfo(uint8_t nCode);

// The empty holder: every operation answers "no value".
struct CAny_Intern {
    static const STAnyVTable ms_stTable;
};

// Wide string (types 16, 148, 149).
struct CAny_KLDSTRW {
    // n UTF-16 units become the value's text (surrogate pairs joined, lone
    // surrogates kept as they are); fewer than 1 unit empties it. The value
    // must hold a wide string.
    static void s_SetFromUTF16(CAny* pValeur, const uint16_t* pUnites, int n);
};

// Zero-terminated wide string (type 110).
struct CAny_KLPSTRW {
    // Frees the text, then with n >= 1 stores the n UTF-16 units decoded into
    // a new text. A value of another type is first switched to type 110.
    static void s_SetFromUTF16(CAny* pValeur, const uint16_t* pUnites, int n);
};

// Wide character (type 81).
struct CAny_KLCARW {
    // Decodes at most one character from the n units (a surrogate pair counts
    // as one); nothing for n < 1. The value must hold a wide character.
    static void s_SetFromUTF16(CAny* pValeur, const uint16_t* pUnites, int n);
};
