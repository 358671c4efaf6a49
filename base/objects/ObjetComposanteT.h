// The common answers of a language class T built on CObjetComposante: a
// dynamic object (family 5) whose native object is itself, whose real type is
// T::ms_piType, and which copies only from an object of that same type,
// through T::CopieObjet(CCtxInfo*, CXError*, const T*). Adds no virtual
// operation, so the table shared with the virtual machine stays that of
// CObjetComposante.
#pragma once
#include <cstddef>

#include "base/objects/ObjetComposante.h"

class CCtxInfo;
class CXError;
class ITypeDescription;

template <class T>
class CObjetComposanteT : public CObjetComposante {
public:
    int veGetFamille() override { return 5; }
    void* vpGetObjetC() override { return static_cast<T*>(this); }
    ITypeDescription* vpiGetTypeReel() override { return T::ms_piType; }
    size_t __vnGetTailleTotale() override { return sizeof(T); }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override {
        if (piSource && piSource->vpiGetTypeReel() == T::ms_piType)
            static_cast<T*>(this)->CopieObjet(pclCtx, pclErreur, static_cast<T*>(piSource->vpGetObjetC()));
    }

protected:
    using CObjetComposante::CObjetComposante;
};
