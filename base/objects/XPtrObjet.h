// A counted reference to an object answering nAddRef and nRelease (null
// when unset). Setting takes a reference of its own before giving back the
// one held, so setting the same object again changes nothing.
#pragma once

template <class T>
class CXPtrObjet {
public:
    CXPtrObjet() = default;
    ~CXPtrObjet() { Set(nullptr); }
    CXPtrObjet(const CXPtrObjet&) = delete;
    CXPtrObjet& operator=(const CXPtrObjet&) = delete;

    T* get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void Set(T* p) {
        if (p == m_p) return;
        if (p) p->nAddRef();
        T* pAvant = m_p;
        m_p = p;
        if (pAvant) pAvant->nRelease();
    }

private:
    T* m_p = nullptr;
};
