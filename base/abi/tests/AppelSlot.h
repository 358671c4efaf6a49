// Calls an operation of an interface by its position in the virtual table,
// as a caller compiled elsewhere would, and the recording fakes that tell
// which operation a call reached.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace kvabitest {

// Arguments of the pointer class for slot tables.
inline const wchar_t* const P = L"x";
inline void* const V = nullptr;

// Calls slot n of the object's virtual table with the given arguments (their
// types must pass as the operation's parameters do).
template <typename R = void, typename... A>
R AppelSlot(void* pi, int n, A... a) {
    using PFN = R (*)(void*, A...);
    return reinterpret_cast<PFN>((*reinterpret_cast<void***>(pi))[n])(pi, a...);
}

// The journal of a recording fake: the slot each operation is declared at.
struct CJournalSlots {
    std::vector<int> vnSlots;
    void Note(int n) { vnSlots.push_back(n); }
};

// One row of a slot table: the slot and a call through it with arguments of
// the operation's types.
struct STAppelSlot {
    int nSlot;
    std::function<void(void*, int)> fnAppel;
};

// Calls every row through its raw slot and checks that exactly the operation
// declared at that slot ran.
inline std::string sVerifieSlots(void* pi, CJournalSlots& journal, const std::vector<STAppelSlot>& tab) {
    std::string sErreurs;
    for (const STAppelSlot& st : tab) {
        journal.vnSlots.clear();
        st.fnAppel(pi, st.nSlot);
        if (journal.vnSlots != std::vector<int>{st.nSlot}) {
            sErreurs += "slot " + std::to_string(st.nSlot) + " reached";
            for (int n : journal.vnSlots) sErreurs += " " + std::to_string(n);
            sErreurs += ";";
        }
    }
    return sErreurs;
}

// The slot a pointer to a virtual member designates (Itanium layout: the
// byte offset in the table plus one); -1 for a member that is not virtual.
template <typename PM>
int nSlotDe(PM pm) {
    struct {
        uintptr_t ptr;
        ptrdiff_t adj;
    } st;
    static_assert(sizeof(pm) == sizeof(st));
    std::memcpy(&st, &pm, sizeof(st));
    return (st.ptr & 1) ? static_cast<int>((st.ptr - 1) / sizeof(void*)) : -1;
}

// A named operation, the slot it must take and the one it takes.
struct STSlot {
    const char* pszNom;
    int nAttendu;
    int nReel;
};

// The operations of the table not at their slot, as "name at slot; ...".
inline std::string sEcarts(const std::vector<STSlot>& tab) {
    std::string s;
    for (const STSlot& st : tab)
        if (st.nAttendu != st.nReel) s += std::string(st.pszNom) + " at " + std::to_string(st.nReel) + "; ";
    return s;
}

}  // namespace kvabitest

// A row of a slot table: slot n, called with these arguments.
#define KV_SLOT(n, ...)                                                                          \
    kvabitest::STAppelSlot {                                                                     \
        n, [](void* pi, int k) { kvabitest::AppelSlot<void>(pi, k __VA_OPT__(, ) __VA_ARGS__); } \
    }

// A row whose operation returns a class by value (R): the caller passes the
// address of the result first.
#define KV_SLOT_R(n, R, ...)                                                                        \
    kvabitest::STAppelSlot {                                                                        \
        n, [](void* pi, int k) { (void)kvabitest::AppelSlot<R>(pi, k __VA_OPT__(, ) __VA_ARGS__); } \
    }
