// The base of expression nodes as the parser holds them: shared by an atomic
// reference count; the last release deletes the node.
#pragma once
#include <atomic>

class COpExpression {
public:
    COpExpression() : m_nRef(1) {}
    COpExpression(const COpExpression&) = delete;
    COpExpression& operator=(const COpExpression&) = delete;

    void vAddRef() { m_nRef.fetch_add(1, std::memory_order_relaxed); }
    void vRelease() {
        if (m_nRef.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    int nGetRef() const { return m_nRef.load(std::memory_order_acquire); }

protected:
    virtual ~COpExpression() = default;

private:
    std::atomic<int> m_nRef;
};
