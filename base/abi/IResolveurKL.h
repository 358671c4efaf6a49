// What the SQL module asks of the language through the virtual machine: the
// language resolver (IResolveurKL, answered by the engine's utility object)
// with its 104-byte procedure-call descriptor, and the enumeration and
// combination values of the language (IEnumerationVM, ICombinaisonVM).
//
// The descriptor's layout is fixed (static_asserts below); the order of the
// operations of these interfaces was chosen once, here.
#pragma once
#include <cstddef>
#include <cstdint>

class CAny;
class CXError;

// The record exchanged with the resolver; little-endian.
struct STAppelProcedureKL {
    uint64_t nTaille;                 // 0: size of the record, 104 (in)
    const wchar_t* pszNom;            // 8: procedure name (in)
    uint32_t nNbArgument;             // 16: argument count (in)
    uint16_t tabTypeArgument[11];     // 20: argument language types (in)
    uint16_t wTypeResultat;           // 42: result language type, 0 on input; 0 on output: no result (out)
    int32_t nComposante;              // 44: component number, -1 on input (out)
    int32_t nFonction;                // 48: function number, -1 on input (out)
    int32_t nSyntaxe;                 // 52: syntax number, -1 on input (out)
    wchar_t* pszMessage;              // 56: message, null on input; freed by vLibereMessage (out)
    uint32_t dwFlags;                 // 64: procedure flags, 0 on input (out)
    uint32_t bCompatibiliteAnsi;      // 68: 1 when the statement's ANSI/Unicode mode is 1 or 2 (in)
    uint8_t abyReserve[32];           // 72: zero (in)

    static constexpr int NB_ARGUMENT_MAX = 11;
};
static_assert(sizeof(STAppelProcedureKL) == 104);
static_assert(offsetof(STAppelProcedureKL, pszNom) == 8);
static_assert(offsetof(STAppelProcedureKL, nNbArgument) == 16);
static_assert(offsetof(STAppelProcedureKL, tabTypeArgument) == 20);
static_assert(offsetof(STAppelProcedureKL, wTypeResultat) == 42);
static_assert(offsetof(STAppelProcedureKL, nComposante) == 44);
static_assert(offsetof(STAppelProcedureKL, nFonction) == 48);
static_assert(offsetof(STAppelProcedureKL, nSyntaxe) == 52);
static_assert(offsetof(STAppelProcedureKL, pszMessage) == 56);
static_assert(offsetof(STAppelProcedureKL, dwFlags) == 64);
static_assert(offsetof(STAppelProcedureKL, bCompatibiliteAnsi) == 68);
static_assert(offsetof(STAppelProcedureKL, abyReserve) == 72);

// The language resolver.
class IResolveurKL {
public:
    // 0 (chosen): resolves a procedure call; fills the out fields and answers
    // true when found.
    virtual bool vbResout(STAppelProcedureKL* pstAppel) = 0;
    // 1 (chosen): frees a message the resolver wrote into a descriptor.
    virtual void vLibereMessage(wchar_t* pszMessage) = 0;
    // 2 (chosen): fetches a language constant by name; true when found.
    virtual bool vbGetConstante(const wchar_t* pszNom, CAny* pclValeur) = 0;

protected:
    ~IResolveurKL() = default;
};

// An enumeration of the language.
class IEnumerationVM {
public:
    // 0 (chosen): whether a text is a value of the enumeration; the value
    // found goes to pclValeur.
    virtual bool vbVerifie(const wchar_t* pszTexte, CAny* pclValeur, CXError* pclErreur) = 0;
    // 1 (chosen): the number of an enumeration value.
    virtual int vnGetNumero(const CAny* pclValeur) = 0;

protected:
    ~IEnumerationVM() = default;
};

// A combination of the language.
class ICombinaisonVM {
public:
    // 0 (chosen): whether a text is a value of the combination.
    virtual bool vbVerifie(const wchar_t* pszTexte, CAny* pclValeur, CXError* pclErreur) = 0;
    // 1 (chosen): the storage size of a combination value in bytes.
    virtual uint32_t vnGetTailleStockage() = 0;
    // 2 (chosen): the stored form of a value (vnGetTailleStockage bytes).
    virtual void vGetFormeStockee(const CAny* pclValeur, void* pSortie) = 0;

protected:
    ~ICombinaisonVM() = default;
};
