// The virtual machine's main object ("MainVM", proxy 100 of component 0,
// asked in version 28, compatible since 1) as the groupware uses it: the
// application's components by name, and the database context of one (the
// embedded library's, whose procedures keep the groupware's users).
// Used by position: the two named operations sit at the slots the product
// gives them (40 and 1); the fillers keep the positions and are never
// called. Neither answer is counted: both live as long as the machine.
#pragma once

class INQContextExtended;

constexpr int MAINVM_PROXY = 100;
constexpr int MAINVM_COMPOSANTE = 0;
constexpr int MAINVM_VERSION = 28;
constexpr const wchar_t* MAINVM_NOM = L"MainVM";

// A component of the application, as the main object hands it out.
class IComposanteMainVM {
public:
    virtual void _vReserve0() {}
    // 1: the component's database context, null when it has none.
    virtual INQContextExtended* piGetContexteBase() = 0;

protected:
    ~IComposanteMainVM() = default;
};

#define KV_MAINVM_R(n) virtual void MainVMReserved##n() {}
#define KV_MAINVM_R10(d)                                                                                  \
    KV_MAINVM_R(d##0) KV_MAINVM_R(d##1) KV_MAINVM_R(d##2) KV_MAINVM_R(d##3) KV_MAINVM_R(d##4)         \
        KV_MAINVM_R(d##5) KV_MAINVM_R(d##6) KV_MAINVM_R(d##7) KV_MAINVM_R(d##8) KV_MAINVM_R(d##9)

class IMainVM {
public:
    // 0-39
    KV_MAINVM_R(0) KV_MAINVM_R(1) KV_MAINVM_R(2) KV_MAINVM_R(3) KV_MAINVM_R(4) KV_MAINVM_R(5) KV_MAINVM_R(6)
    KV_MAINVM_R(7) KV_MAINVM_R(8) KV_MAINVM_R(9) KV_MAINVM_R10(1) KV_MAINVM_R10(2) KV_MAINVM_R10(3)
    // 40: the loaded component of that name (compared without case), null
    // when there is none.
    virtual IComposanteMainVM* piGetComposante(const wchar_t* pszNom) = 0;

protected:
    ~IMainVM() = default;
};

#undef KV_MAINVM_R10
#undef KV_MAINVM_R
