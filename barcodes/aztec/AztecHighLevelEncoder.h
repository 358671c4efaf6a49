// The Aztec Code high-level encoder: the bytes of a value into the shortest
// bit stream of mode latches, shifts, character codes and binary shifts.
// A search keeps, byte after byte, every encoder state (mode, open binary
// shift, bits so far) that no other state beats; the states share their
// chains of tokens by reference count.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "base/objects/AddRefRelease.h"
#include "base/strings/KLBIN.h"

class CQRCodeBitArray;

// A counted reference to a counted object; it takes over the count of the
// object it is built from.
template <typename T>
class CAztecRef {
public:
    CAztecRef() = default;
    explicit CAztecRef(T* p) noexcept : m_p(p) {}
    CAztecRef(const CAztecRef& o) noexcept : m_p(o.m_p) {
        if (m_p) m_p->AddRef();
    }
    CAztecRef(CAztecRef&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    CAztecRef& operator=(CAztecRef o) noexcept {
        T* p = m_p;
        m_p = o.m_p;
        o.m_p = p;
        return *this;
    }
    ~CAztecRef() {
        if (m_p) m_p->Release();
    }
    T* operator->() const { return m_p; }
    T* get() const { return m_p; }

private:
    T* m_p = nullptr;
};

// One piece of the stream; each token points back to the one before it.
class CAztecToken : public CAddRefRelease {
public:
    explicit CAztecToken(CAztecToken* pclPrevious, int nValue = 0, int nCount = 0);
    // Releases the chain behind it without recursion (chains are as long as
    // the value).
    ~CAztecToken() override;
    CAztecToken(const CAztecToken&) = delete;
    CAztecToken& operator=(const CAztecToken&) = delete;

    virtual void appendTo(CQRCodeBitArray* pBits, const CKLBIN& text) const = 0;

    // The empty first token.
    static CAztecToken* s_pclCreateEMPTY();
    // A new token after this one: `value` in `bitCount` bits.
    CAztecToken* add(int value, int bitCount);
    // A new token after this one: the `byteCount` bytes from `start` in a
    // binary shift.
    CAztecToken* addBinaryShift(int start, int byteCount);
    CAztecToken* pGetPrevious() const { return m_pclPrevious; }

protected:
    CAztecToken* m_pclPrevious;
    int16_t m_nValue;
    int16_t m_nCount;
};

class CAztecSimpleTocken final : public CAztecToken {
public:
    using CAztecToken::CAztecToken;
    void appendTo(CQRCodeBitArray* pBits, const CKLBIN& text) const override;
};

class CAztecBinaryShiftTocken final : public CAztecToken {
public:
    CAztecBinaryShiftTocken(CAztecToken* pclPrevious, int nStart, int nByteCount)
        : CAztecToken(pclPrevious), m_nStart(nStart), m_nByteCount(nByteCount) {}
    void appendTo(CQRCodeBitArray* pBits, const CKLBIN& text) const override;

private:
    int32_t m_nStart;
    int32_t m_nByteCount;
};

// One encoder state: the mode it is in, its tokens, the bytes of the binary
// shift being built and the bits so far.
class CAztecState : public CAddRefRelease {
public:
    CAztecState(CAztecRef<CAztecToken> token, int nMode, int nBinaryBytes, int nBitCount)
        : m_nMode(nMode), m_clToken(std::move(token)), m_nBinaryShiftByteCount(nBinaryBytes),
          m_nBitCount(nBitCount) {}

    int nGetMode() const { return m_nMode; }
    int nGetBinaryShiftByteCount() const { return m_nBinaryShiftByteCount; }
    int nGetBitCount() const { return m_nBitCount; }
    CAztecToken* pGetToken() const { return m_clToken.get(); }

    // Latches to the mode when not there, then writes the code.
    CAztecRef<CAztecState> latchAndAppend(int nMode, int nValue) const;
    // Shifts to the mode for one code, staying in this state's mode.
    CAztecRef<CAztecState> shiftAndAppend(int nMode, int nValue) const;
    // The byte at the index added to the binary shift (opened when none).
    CAztecRef<CAztecState> addBinaryShiftChar(int nIndex) const;
    // The open binary shift, ending before the index, written as a token.
    CAztecRef<CAztecState> endBinaryShift(int nIndex) const;
    bool isBetterThanOrEqualTo(const CAztecState& other) const;

private:
    int32_t m_nMode;
    CAztecRef<CAztecToken> m_clToken;
    int32_t m_nBinaryShiftByteCount;
    int32_t m_nBitCount;
};

class CAztecHighLevelEncoder {
public:
    enum : int { MODE_UPPER = 0, MODE_LOWER = 1, MODE_DIGIT = 2, MODE_MIXED = 3, MODE_PUNCT = 4 };

    // The code of each byte in each mode, 0 when the mode lacks it.
    static int nCharCode(int nMode, int nByte);
    // The code shifting from one mode to another for one character, -1 when none.
    static int nShift(int nFrom, int nTo);
    // (bit count << 16) + code of the latch sequence from one mode to another.
    static int nLatch(int nFrom, int nTo);
    // The word size of a symbol of that many layers (0: the mode message).
    static int nWordSize(int nLayers);

    // The shortest stream for the bytes, appended to the bits.
    void Encode(const CKLBIN& bytes, CQRCodeBitArray* pBits);

    using ListeEtats = std::vector<CAztecRef<CAztecState>>;
    static ListeEtats updateStateListForChar(const ListeEtats& states, const CKLBIN& text, int nIndex);
    static ListeEtats updateStateListForPair(const ListeEtats& states, int nIndex, int nPairCode);
    static void updateStateForChar(const CAztecState& state, const CKLBIN& text, int nIndex, ListeEtats* pResult);
    static void updateStateForPair(const CAztecState& state, int nIndex, int nPairCode, ListeEtats* pResult);
    static ListeEtats simplifyStates(const ListeEtats& states);
};
