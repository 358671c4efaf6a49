// A list in blocks (std::deque: its elements never move as it grows, and it
// never asks for one large block) that takes no memory until its first
// element. libstdc++'s deque allocates its block map and a first block as
// it is made, even empty: a view made for a statement holds three such
// lists, most of which a statement never fills (the checks' and the
// rewrites' views, the items of columns never read).
#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace kvdb {

template <class T>
class CSuiteDB {
public:
    using const_iterator = typename std::deque<T>::const_iterator;

    size_t size() const { return m_o ? m_o->size() : 0; }
    bool empty() const { return !m_o || m_o->empty(); }
    T& operator[](size_t i) { return (*m_o)[i]; }
    const T& operator[](size_t i) const { return (*m_o)[i]; }
    const_iterator begin() const { return m_o ? m_o->cbegin() : s_Vide().cbegin(); }
    const_iterator end() const { return m_o ? m_o->cend() : s_Vide().cend(); }

    // Empty again, its blocks given back.
    void clear() { m_o.reset(); }
    void resize(size_t n) {
        if (n == 0) clear();
        else Suite().resize(n);
    }
    void push_back(T&& v) { Suite().push_back(std::move(v)); }
    void push_back(const T& v) { Suite().push_back(v); }
    template <class... TArgs>
    T& emplace_back(TArgs&&... args) {
        return Suite().emplace_back(std::forward<TArgs>(args)...);
    }
    // The elements of d become the list's.
    CSuiteDB& operator=(std::deque<T>&& d) {
        m_o.emplace(std::move(d));
        return *this;
    }

private:
    std::deque<T>& Suite() {
        if (!m_o) m_o.emplace();
        return *m_o;
    }
    static const std::deque<T>& s_Vide() {
        static const std::deque<T> s;
        return s;
    }
    std::optional<std::deque<T>> m_o;
};

}  // namespace kvdb
