// The regular-expression engine: GNU-style entry points (syntax bits,
// re_compile_pattern, re_search, re_match) and the POSIX layer (regcomp,
// regexec, regerror, regfree). Patterns compile into our own byte code and
// are matched on 8-bit text by a backtracking matcher that keeps the longest
// overall match. Everything lives in namespace kvregex so that it never
// meets the C library's functions of the same names.
//
// Matching limits: one call (a search over every start position, a match)
// gives up with -2 after (length of the text from the start) + 20,000,000
// steps, or when its failure stack would pass 64 MB. A long call of a
// pattern without back references cuts the states it has already explored
// (a search: from all its start positions), so nested repetitions such as
// (a+)+b answer instead of giving up and searches stay near-linear.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kvregex {

// Syntax bits.
inline constexpr uint32_t dwRE_BACKSLASH_ESCAPE_IN_LISTS = 0x1;
inline constexpr uint32_t dwRE_BK_PLUS_QM = 0x2;
inline constexpr uint32_t dwRE_CHAR_CLASSES = 0x4;
inline constexpr uint32_t dwRE_CONTEXT_INDEP_ANCHORS = 0x8;
inline constexpr uint32_t dwRE_CONTEXT_INDEP_OPS = 0x10;
inline constexpr uint32_t dwRE_CONTEXT_INVALID_OPS = 0x20;
inline constexpr uint32_t dwRE_DOT_NEWLINE = 0x40;
inline constexpr uint32_t dwRE_DOT_NOT_NULL = 0x80;
inline constexpr uint32_t dwRE_HAT_LISTS_NOT_NEWLINE = 0x100;
inline constexpr uint32_t dwRE_INTERVALS = 0x200;
inline constexpr uint32_t dwRE_LIMITED_OPS = 0x400;
inline constexpr uint32_t dwRE_NEWLINE_ALT = 0x800;
inline constexpr uint32_t dwRE_NO_BK_BRACES = 0x1000;
inline constexpr uint32_t dwRE_NO_BK_PARENS = 0x2000;
inline constexpr uint32_t dwRE_NO_BK_REFS = 0x4000;
inline constexpr uint32_t dwRE_NO_BK_VBAR = 0x8000;
inline constexpr uint32_t dwRE_NO_EMPTY_RANGES = 0x10000;
inline constexpr uint32_t dwRE_UNMATCHED_RIGHT_PAREN_ORD = 0x20000;
inline constexpr uint32_t dwRE_NO_POSIX_BACKTRACKING = 0x40000;
inline constexpr uint32_t dwRE_NO_GNU_OPS = 0x80000;

// The syntax of the objects (POSIX extended, GNU dialect).
inline constexpr uint32_t dwRE_SYNTAX_OBJET = 0x2B244;
// The POSIX syntaxes of regcomp.
inline constexpr uint32_t dwRE_SYNTAX_POSIX_BASIC = 66246;
inline constexpr uint32_t dwRE_SYNTAX_POSIX_EXTENDED = 242396;
inline constexpr uint32_t dwRE_SYNTAX_POSIX_BASIC_NEWLINE = 66438;
inline constexpr uint32_t dwRE_SYNTAX_POSIX_EXTENDED_NEWLINE = 242588;

// Largest repetition bound of an interval.
inline constexpr int nRE_DUP_MAX = 0x7FFF;

// Error codes (0 to 16).
enum EReErreur {
    REERR_NOERROR = 0, REERR_NOMATCH = 1, REERR_BADPAT = 2, REERR_ECOLLATE = 3, REERR_ECTYPE = 4,
    REERR_EESCAPE = 5, REERR_ESUBREG = 6, REERR_EBRACK = 7, REERR_EPAREN = 8, REERR_EBRACE = 9,
    REERR_BADBR = 10, REERR_ERANGE = 11, REERR_ESPACE = 12, REERR_BADRPT = 13, REERR_EEND = 14,
    REERR_ESIZE = 15, REERR_ERPAREN = 16
};

// States of the registers of a pattern buffer (regs_allocated).
inline constexpr unsigned nREGS_NONALLOUES = 0, nREGS_REALLOUES = 1, nREGS_FIXES = 2;

// The compiled pattern.
struct re_pattern_buffer {
    uint8_t* buffer = nullptr;    // the program (heap)
    uint32_t allocated = 0;       // size of the program buffer
    uint32_t used = 0;            // bytes of program
    uint32_t syntax = 0;          // syntax bits it was compiled with
    char* fastmap = nullptr;      // 256 entries: bytes that can start a match (heap; null: none)
    unsigned char* translate = nullptr;  // 256 entries applied to pattern and text bytes (heap; null: none)
    uint64_t re_nsub = 0;         // number of groups
    unsigned can_be_null : 1 = 0;
    unsigned regs_allocated : 2 = 0;
    unsigned fastmap_accurate : 1 = 0;
    unsigned no_sub : 1 = 0;
    unsigned not_bol : 1 = 0;
    unsigned not_eol : 1 = 0;
    unsigned newline_anchor : 1 = 0;
    // Loop slots of the program (counted by the compiler and by the checker).
    uint32_t nBoucles = 0;
    // Derived from the program when it is compiled or loaded (heap; null:
    // not known, nothing is pruned): for each instruction offset, the most
    // bytes a path from there can still consume (0xFFFFFFFF: no bound).
    uint32_t* pnResteMax = nullptr;
    // The program has no back reference (set with pnResteMax).
    bool bSansReferences = false;
    // The text bytes some instruction can consume, when not all can: the
    // first 32 bytes are a bitmap of translated values (byte tests), the
    // next 32 of text bytes as they stand (word tests). A match that stops
    // before a byte none can consume cannot be passed.
    bool bToutConsommable = true;
    uint8_t abyConsommables[64] = {};
};

// Group offsets; -1 marks a group that did not take part.
struct re_registers {
    uint32_t num_regs = 0;
    int32_t* start = nullptr;
    int32_t* end = nullptr;
};

// Sets the process-wide syntax of re_compile_pattern; returns the previous one.
uint32_t re_set_syntax(uint32_t dwSyntax);
uint32_t re_get_syntax();

// Compiles with the process-wide syntax; null on success, else the message.
// Sets newline_anchor, clears no_sub and regs_allocated.
const char* re_compile_pattern(const char* pszPattern, size_t nLongueur, re_pattern_buffer* pBuffer);
// The same with an explicit syntax, answering the error code (0 on success).
// pbyLitteral (null or one byte per pattern byte): a non-zero entry makes
// that byte an ordinary character wherever it stands.
int re_nCompile(const char* pszPattern, size_t nLongueur, uint32_t dwSyntax, const uint8_t* pbyLitteral,
                re_pattern_buffer* pBuffer);
// Builds the first-byte table of the buffer (a fastmap is allocated when
// missing); 0, or -2 when memory runs out.
int re_compile_fastmap(re_pattern_buffer* pBuffer);

// Anchored match at nStart: the matched length, -1 or -2.
int re_match(re_pattern_buffer* pBuffer, const char* pText, int nLongueur, int nStart, re_registers* pRegs);
int re_match_2(re_pattern_buffer* pBuffer, const char* p1, int n1, const char* p2, int n2, int nStart,
               re_registers* pRegs, int nStop);
// Tries positions nStart, nStart+1 ... nStart+nRange (backwards when nRange
// is negative): the first position that matches, -1 or -2.
int re_search(re_pattern_buffer* pBuffer, const char* pText, int nLongueur, int nStart, int nRange,
              re_registers* pRegs);
int re_search_2(re_pattern_buffer* pBuffer, const char* p1, int n1, const char* p2, int n2, int nStart,
                int nRange, re_registers* pRegs, int nStop);
// Hands caller-owned register arrays to the buffer (count 0: back to unallocated).
void re_set_registers(re_pattern_buffer* pBuffer, re_registers* pRegs, uint32_t nCount, int32_t* pStarts,
                      int32_t* pEnds);
// Frees the program, fastmap and translate table.
void re_free_pattern(re_pattern_buffer* pBuffer);

// The message of an error code ("Success" for 0; null for an invalid code).
const char* re_pszMessage(int nCode);

// ---------------------------------------------------------------------------
// POSIX layer.
using regex_t = re_pattern_buffer;
struct regmatch_t {
    int32_t rm_so;
    int32_t rm_eo;
};
inline constexpr int nREG_EXTENDED = 1, nREG_ICASE = 2, nREG_NEWLINE = 4, nREG_NOSUB = 8;
inline constexpr int nREG_NOTBOL = 1, nREG_NOTEOL = 2;

int regcomp(regex_t* pBuffer, const char* pszPattern, int nFlags);
int regexec(const regex_t* pBuffer, const char* pszText, size_t nMatch, regmatch_t* pMatches, int nFlags);
size_t regerror(int nCode, const regex_t* pBuffer, char* pszOut, size_t nTaille);
void regfree(regex_t* pBuffer);

// Lower-case map of the fixed Latin-1 (code page 1252) tables, as used for
// case-insensitive patterns.
unsigned char re_byMinuscule(unsigned char c);

}  // namespace kvregex
