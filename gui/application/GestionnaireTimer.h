// The pool of timer numbers of the image control's animations: numbers from
// 1, the most recently released one taken first, and the storage freed each
// time the last number in use is released, so that numbers start again
// from 1.
#pragma once
#include <cstdint>
#include <vector>

class CGestionnaireTimer {
public:
    CGestionnaireTimer() = default;
    CGestionnaireTimer(const CGestionnaireTimer&) = delete;
    CGestionnaireTimer& operator=(const CGestionnaireTimer&) = delete;

    // A free number (from 1), now in use; throws std::bad_alloc when the
    // storage cannot grow.
    unsigned int nGetNumeroTimerDispo();
    // Gives the number back; a number out of range or not in use changes
    // nothing (but the storage is still freed when no number is in use).
    void LibereTimer(unsigned int nNumero);
    // Whether the number is in use (never for 0).
    bool bEstTimer(unsigned int nNumero) const;

    int nGetNbUtilise() const { return m_nUtilises; }

private:
    enum : int32_t { eEN_USAGE = -2, eFIN = -1, ePAS = 5 };
    struct STSlot {
        int32_t nLien;  // the next free slot, or eEN_USAGE
        uint64_t nValeur;
    };

    std::vector<STSlot> m_tabSlots;  // capacity grows by ePAS slots
    int32_t m_nLibre = eFIN;         // head of the free list
    int m_nUtilises = 0;
};
