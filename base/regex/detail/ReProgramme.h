// The byte code of compiled patterns, shared by the compiler, the matcher,
// the first-byte analysis and the checker of stored programs. One opcode
// byte, then its operands; 32-bit operands are little-endian, jump offsets
// are signed and relative to the end of the instruction, so a block of code
// can be copied (repetition bounds) without touching its jumps.
#pragma once
#include <cstdint>
#include <cstring>

namespace kvregex::detail {

enum EOpcode : uint8_t {
    OP_SUCCEED = 0,      // end of the program: a match
    OP_CHAR = 1,         // byte: the text byte (translated) equals it
    OP_ANY = 2,          // any byte
    OP_SET = 3,          // 32-byte bitmap: the text byte (translated) is in it
    OP_START = 4,        // u32 group: the group starts here
    OP_STOP = 5,         // u32 group: the group ends here
    OP_BACKREF = 6,      // u32 group: the text of the group again
    OP_BOL = 7,          // start of line
    OP_EOL = 8,          // end of line
    OP_BEGBUF = 9,       // start of the text
    OP_ENDBUF = 10,      // end of the text
    OP_WORDCHAR = 11,    // a word byte
    OP_NOTWORDCHAR = 12, // a byte that is not a word byte
    OP_WORDBEG = 13,     // start of a word
    OP_WORDEND = 14,     // end of a word
    OP_WORDBOUND = 15,   // start or end of a word
    OP_NOTWORDBOUND = 16,
    OP_JMP = 17,         // i32 offset
    OP_ALT = 18,         // i32 offset: leaves a choice to resume at the target, goes on
    OP_MARK = 19,        // u32 loop: remembers the position at the start of an iteration
    OP_LOOP = 20,        // u32 loop, i32 offset: when the iteration advanced, leaves a
                         // choice to go on and jumps back to the target; else goes on
    OP_RPT = 21,         // u32 min, u32 max (0xFFFFFFFF: none), then one CHAR, ANY, SET,
                         // WORDCHAR or NOTWORDCHAR instruction: that byte test repeated,
                         // longest first
    OP_VIDE = 22,        // u32 loop, i32 offset: when the iteration begun at the loop's mark
                         // matched nothing, jumps to the target (the end of the repetition)
    OP_COUNT_ = 23
};

// Size of each instruction, opcode included.
inline constexpr uint32_t s_acbInstruction[OP_COUNT_] = {
    1, 2, 1, 33, 5, 5, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 5, 5, 9, 9, 9};

inline uint32_t s_dwLit32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline int32_t s_nLit32(const uint8_t* p) { return static_cast<int32_t>(s_dwLit32(p)); }
inline void s_Ecrit32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v), p[1] = uint8_t(v >> 8), p[2] = uint8_t(v >> 16), p[3] = uint8_t(v >> 24);
}

// True for the instructions a counted repetition (OP_RPT) may repeat.
inline bool s_bAtomeRpt(uint8_t op) {
    return op == OP_CHAR || op == OP_ANY || op == OP_SET || op == OP_WORDCHAR || op == OP_NOTWORDCHAR;
}

// Largest program the compiler builds; a larger one is error 15.
inline constexpr uint32_t kcbPROGRAMME_MAX = 4u << 20;

// Word bytes of \w, \b, \< and \>: ASCII letters, digits and '_'.
inline bool s_bMot(uint8_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace kvregex::detail
