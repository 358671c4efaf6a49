// The stubs of a module's object types as the class record (STKLOClasse,
// with its method records STKLMethodeClasse, property entries
// STKLProprieteClasse and array entries STKLTableauClasse, all in
// KLLDescriptor.h) points to them: the type, constructor, copy, reset,
// global-object, getter, setter, array and method stubs, and the hash of a
// member's language name.
//
// Object pointers: a stub that acts on an object receives the native object
// (what the object's IObjetComposante::vpGetObjetC answers); an object that a
// stub or a member hands back to the virtual machine (constructor, result or
// property of type 111) is its IObjetComposante interface, carrying one
// reference that the receiver takes over. A collection that an array stub
// answers carries one reference for the caller too.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/abi/KLLDescriptor.h"

class CCtxInfo;
class CXError;
class IObjetCollection;
class IObjetComposante;
class ITypeDescription;

// _T: keeps the virtual machine's description of the type in the class's
// static `ms_piType` and answers the address of that static.
using PFN_KLLTypeStub = ITypeDescription** (*)(ITypeDescription* piType);
// _C_0 (the constructor syntax's handler): a new object, or null.
using PFN_KLLConstructeurStub = IObjetComposante* (*)(unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur);
// _C: the object becomes a copy of the source (both native objects).
using PFN_KLLCopieStub = void (*)(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur);
// _RAZ: puts the object back to its initial state.
using PFN_KLLRAZStub = void (*)(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
// _GOG: the type's global object, or null.
using PFN_KLLGlobalStub = IObjetComposante* (*)(CCtxInfo* pclCtx, CXError* pclErreur);
// _G_: hands the property's value back through the context.
using PFN_KLLGetterStub = void (*)(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
// _S_ and _FS_: writes the property from the first argument.
using PFN_KLLSetterStub = void (*)(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur);
// _A_: the array member's collection.
using PFN_KLLTableauStub = IObjetCollection* (*)(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
// _M_<function>_S<n>: a method-form syntax of a language function; the
// object is passed apart, the other arguments follow in ppArgs; the result
// goes back through the context.
using PFN_KLLMethodeStub = void (*)(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur);

// A syntax entry's handler field holds a method or constructor stub as well;
// the syntax word tells which form it is. These convert between the forms.
template <typename F>
PFN_KLLStub KLL_pfnCommeSyntaxe(F pfn) {
    return reinterpret_cast<PFN_KLLStub>(reinterpret_cast<void (*)()>(pfn));
}
template <typename F>
F KLL_pfnDepuisSyntaxe(PFN_KLLStub pfn) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(pfn));
}

// Syntax word of a method-form syntax (with the parameter count, the object
// included).
constexpr uint32_t KLL_SYNTAXE_METHODE = 0x100;
// Syntax word of a constructor syntax.
constexpr uint32_t KLL_SYNTAXE_CONSTRUCTEUR = 0x200;

// Hash of a member's language name, as the property and array entries carry
// it: over the name upper-cased with its accents removed, one byte per
// character, h = 5381 then h * 33 + c, modulo 2^32.
constexpr uint32_t KLL_nHashNom(const char* pszNomMajuscule) {
    uint32_t h = 5381;
    for (; *pszNomMajuscule; ++pszNomMajuscule) h = h * 33u + static_cast<unsigned char>(*pszNomMajuscule);
    return h;
}
static_assert(KLL_nHashNom("OCCURRENCE") == 0x1B0D266Eu);
