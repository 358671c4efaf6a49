// A cross or down conversion of the module's object pointers (what
// dynamic_cast does) that remembers, for the last class met, where the
// target lies from the source. Opening a window converts the factory's
// object of every control and the aggregate of every object whose code
// runs: the controls of one window are mostly of few classes, so the walk
// of the class hierarchy is made once per class rather than once per object.
#pragma once
#include <cstddef>
#include <typeinfo>

template <class TCible, class TSource>
class CConversionMemorisee {
public:
    // dynamic_cast<TCible*>(p): null for a null pointer or an object of
    // another class.
    static TCible* pclConvertit(TSource* p) {
        if (!p) return nullptr;
        // The class and where the source subobject lies in the whole object
        // (several source subobjects of one class may convert differently) key
        // the memo; both are read from the object's table.
        const std::type_info* pType = &typeid(*p);
        const std::ptrdiff_t nDebut = pOctets(p) - static_cast<const char*>(dynamic_cast<const void*>(p));
        STMemo& st = s_stMemo;
        if (st.pType != pType || st.nDebut != nDebut) {
            TCible* pclCible = dynamic_cast<TCible*>(p);
            st = STMemo{pType, nDebut, pclCible != nullptr, pclCible ? pOctets(pclCible) - pOctets(p) : 0};
            return pclCible;
        }
        return st.bConvertible ? reinterpret_cast<TCible*>(const_cast<char*>(pOctets(p)) + st.nDecalage) : nullptr;
    }

private:
    template <class T>
    static const char* pOctets(T* p) {
        return reinterpret_cast<const char*>(static_cast<const void*>(p));
    }
    struct STMemo {
        const std::type_info* pType = nullptr;
        std::ptrdiff_t nDebut = 0;
        bool bConvertible = false;
        std::ptrdiff_t nDecalage = 0;
    };
    // One per thread: the objects are the GUI thread's, but nothing here
    // may race if another thread converts.
    static inline thread_local STMemo s_stMemo;
};
