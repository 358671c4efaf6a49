// The virtual machine's main object ("MainVM", proxy 100 of component 0,
// asked in version 28, compatible since 1) as the groupware and the ODBC
// driver use it: the application's components by name, and the database
// context of one (the embedded library's, whose procedures keep the
// groupware's users); the start of a machine that a program loaded itself
// (the ODBC driver), the registration of a module that no machine loaded,
// its call interface and its telemetry.
// Used by position: the named operations sit at the slots the product
// gives them (1, 37, 38, 40, 51, 53); the fillers keep the positions and
// are never called. No answer is counted: each lives as long as the machine.
#pragma once
#include <cstddef>
#include <cstdint>

class INQContextExtended;
class IVM;
class ITelemetrieVM;

// The record operation 37 starts the machine with: its size (32) first;
// the ODBC driver hands every other field zero.
struct STDemarrageVM {
    uint32_t nTaille;
    uint32_t nReserve;
    void* pParametres;
    uint32_t nOptions1;
    uint32_t nOptions2;
    uint32_t nOptions3;
    uint32_t nOptions4;
};
static_assert(sizeof(STDemarrageVM) == 32);
static_assert(offsetof(STDemarrageVM, pParametres) == 8);
static_assert(offsetof(STDemarrageVM, nOptions1) == 16);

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
    // 0-36
    KV_MAINVM_R(0) KV_MAINVM_R(1) KV_MAINVM_R(2) KV_MAINVM_R(3) KV_MAINVM_R(4) KV_MAINVM_R(5) KV_MAINVM_R(6)
    KV_MAINVM_R(7) KV_MAINVM_R(8) KV_MAINVM_R(9) KV_MAINVM_R10(1) KV_MAINVM_R10(2) KV_MAINVM_R(30) KV_MAINVM_R(31)
    KV_MAINVM_R(32) KV_MAINVM_R(33) KV_MAINVM_R(34) KV_MAINVM_R(35) KV_MAINVM_R(36)
    // 37: starts a machine that a program loaded itself (its services, its
    // database engine); non-zero on success. Again on a started machine:
    // non-zero, nothing done.
    virtual int bDemarre(STDemarrageVM* /*pstDemarrage*/) { return 0; }
    // 38: registers a module that no machine loaded (its number, file name,
    // version and library handle); non-zero on success.
    virtual int bEnregistreModule(uint32_t /*nModule*/, const wchar_t* /*pszFichier*/, int /*nVersion*/,
                                  void* /*hModule*/) {
        return 0;
    }
    // 39
    KV_MAINVM_R(39)
    // 40: the loaded component of that name (compared without case), null
    // when there is none.
    virtual IComposanteMainVM* piGetComposante(const wchar_t* pszNom) = 0;
    // 41-50
    KV_MAINVM_R(41) KV_MAINVM_R(42) KV_MAINVM_R(43) KV_MAINVM_R(44) KV_MAINVM_R(45) KV_MAINVM_R(46)
    KV_MAINVM_R(47) KV_MAINVM_R(48) KV_MAINVM_R(49) KV_MAINVM_R(50)
    // 51: the machine's call interface (the ODBC driver asks with 0 and 2).
    virtual IVM* piGetIVM(int /*n1*/, int /*n2*/) { return nullptr; }
    // 52
    KV_MAINVM_R(52)
    // 53: the machine's telemetry, null when it has none.
    virtual ITelemetrieVM* piGetTelemetrie() { return nullptr; }

protected:
    ~IMainVM() = default;
};

#undef KV_MAINVM_R10
#undef KV_MAINVM_R
