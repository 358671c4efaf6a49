// The base of the language objects that a module implements and hands to the
// virtual machine as dynamic objects. CObjetComposanteBase answers both
// interfaces the virtual machine reaches such an object through (IObjetBase
// and IObjetComposante) once for all classes, and forwards dumps and instance
// notifications to the object's companion on the virtual machine's side;
// CObjetComposante adds the reference count. Each language class derives
// from CObjetComposante and supplies its type, native object and copy.
//
// The order of the virtual operations below is the primary table shared with
// the virtual machine: the first base is the empty CClasseVideInterface so
// that the table is the class's own, then come the destructors, then the
// operations in declaration order. Never reorder them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/abi/IObjetBase.h"

// Empty first bases with only a virtual destructor.
class CClasseVideInterface {
public:
    virtual ~CClasseVideInterface() = default;
};
class CClasseVideInterface2 {
public:
    virtual ~CClasseVideInterface2() = default;
};

class CObjetComposanteBase : public CClasseVideInterface, public IObjetBase, public IObjetComposante {
public:
    // 5: a module object.
    int veGetFamille() override;
    int vnGetTypeAccesseur() override;
    // The IObjetComposante part, with one more reference.
    IObjetComposante* vpiGetIObjetComposante() override = 0;
    // Whether other designates this same object (false for null).
    bool vbEgaliteObjet(IObjetBase* piAutre) override;
    bool vbEgaliteObjet(IObjetComposante* piAutre) override;
    IKLObjetComposante* vpiGetKLObjetComposante() override;
    void vSetKLObjetComposante(IKLObjetComposante* piCompagnon) override;
    IObjetComposante* vpiGetObjetSynchronisation() override;
    void vNotifieLiberationExplicite() override;
    // Sets pObjet to null; the companion answers when there is one;
    // otherwise the native object when piType is the object's real type.
    bool vbGetObjetC(void*& pObjet, ITypeDescription* piType, int n, CXError* pclErreur) override;
    // The native object when piType is exactly the object's real type, else null.
    void* vpGetSafeObjetC(ITypeDescription* piType) override;
    // Size of the whole object, for memory dumps.
    virtual size_t __vnGetTailleTotale() = 0;
    virtual size_t __vnGetTailleDonnee();
    // The companion describes the object to piDump; its answer goes to
    // pResultat (null without a companion). Answers 0.
    int veDumpMemoire(const wchar_t* pszNom, IDumpMemoire* piDump, void*& pResultat) override;
    // Both are forwarded to the companion, created through the virtual
    // machine's global factory when the object has none yet; the object
    // holds the reference the factory gives and releases it when it is
    // destroyed or its companion is replaced.
    void vNotifieErreurInstance(IVM* piVM, CXError* pclErreur, int n) override;
    void vNotifieInstanceOrpheline() override;

    IObjetBase* pGetIObjetBase() { return this; }
    IObjetComposante* pGetIObjetComposante() { return this; }
    // Makes sure the object has its companion (created through the global
    // factory, whose reference the object holds); false when none comes.
    bool bAssureCompagnon() { return _bCompagnon(); }

protected:
    CObjetComposanteBase() = default;
    // A companion stands beside one object only: a copy starts without one
    // and an assignment keeps the target's own.
    CObjetComposanteBase(const CObjetComposanteBase&) noexcept {}
    CObjetComposanteBase& operator=(const CObjetComposanteBase&) noexcept { return *this; }
    // Releases the companion the factory created for this object.
    ~CObjetComposanteBase() override;

private:
    // The companion, created on first need; false when none can be had.
    bool _bCompagnon();
    void _LacheCompagnon();

    IKLObjetComposante* m_piKLObjetComposante = nullptr;
    // The companion came from the factory: the object holds its reference.
    bool m_bCompagnonCompte = false;
};

class CObjetComposante : public CObjetComposanteBase {
public:
    int vAddRef() override;
    // Destroys the object when the count reaches 0; the new count.
    int vRelease() override;
    IObjetComposante* vpiGetIObjetComposante() override;

    int32_t nGetRefCount() const { return __atomic_load_n(&m_nRefCount, __ATOMIC_ACQUIRE); }

    // A counted object is copied through vCopie, never as a C++ copy.
    CObjetComposante(const CObjetComposante&) = delete;
    CObjetComposante& operator=(const CObjetComposante&) = delete;

protected:
    // The language class chooses the initial count.
    explicit CObjetComposante(int32_t nRefCount) : m_nRefCount(nRefCount) {}

private:
    int32_t m_nRefCount;
};
