// One reference held on a counted object (AddRef / nRelease) for a scope,
// null allowed: code run meanwhile may release the object's other holders.
#pragma once

template <typename T>
class CTenue {
public:
    explicit CTenue(T* p) : m_p(p) {
        if (m_p) m_p->AddRef();
    }
    ~CTenue() {
        if (m_p) m_p->nRelease();
    }
    CTenue(const CTenue&) = delete;
    CTenue& operator=(const CTenue&) = delete;

private:
    T* m_p;
};
