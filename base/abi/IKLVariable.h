// A language variable handed by reference to a module's function (argument
// type code 0x58): its kind, the type of its value, and the reading and
// writing of that value. Borrowed for the call: not counted.
//
// Used by position: the order of the operations is chosen once, here.
#pragma once
#include <cstdint>

class CAny;
class CXError;

// The element of an array variable that slot 9 reads: its row (from 0) and,
// for a two-dimensional array, its column (from 0; -1 for none).
struct STAccesIndice {
    int32_t nLigne = 0;
    int32_t nColonne = -1;
};

// Kinds of variables (nGetGenre) beside the simple one.
enum : int {
    KLVAR_TABLEAU = 257,             // a one-dimensional array
    KLVAR_TABLEAU_STRUCTURES = 258,  // an array of structures
    KLVAR_TABLEAU_2D = 513,          // a two-dimensional array
};

class IKLVariable {
public:
    // 0: the variable's kind: 1 a simple variable (any other kind: an array,
    // a structure, an object ...).
    virtual int nGetGenre() = 0;
    // 1: the type word of its value (the low byte is the type code).
    virtual uint16_t wGetType() = 0;
    // 2: a copy of its value into *pclValeur; false with the error filled.
    virtual int bLitValeur(CAny* pclValeur, CXError* pclErreur) = 0;
    // 3: the value assigned to the variable, converted to its type; false
    // with the error filled (the variable unchanged).
    virtual int bAffecteValeur(const CAny* pclValeur, CXError* pclErreur) = 0;

    // The operations below serve the variables the virtual machine finds by
    // name (IVM slot 408); a variable handed to a function answers none.
    // 4: gives back a variable found by name.
    virtual void LibereVariable() {}
    // 5: an array's element count (-1 when it is no array).
    virtual int nGetNbElement() { return -1; }
    // 6: the value type word of the array's elements.
    virtual uint16_t wGetTypeElement() { return 0; }
    // 7: an array of structures: the elements are read through their member
    // of that name, whose type word goes to *pwType; false when the
    // structure has no such member.
    virtual int bSelectionneMembre(const wchar_t* pszMembre, uint16_t* pwType) { return 0; }
    // 8: a two-dimensional array's column count.
    virtual int nGetNbColonne() { return 0; }
    // 9: a copy of one element (through the selected member) into
    // *pclValeur; false with the error filled.
    virtual int bLitElement(const STAccesIndice* pstAcces, CAny* pclValeur, CXError* pclErreur) { return 0; }

protected:
    ~IKLVariable() = default;
};
