// What the matcher offers the other files of the engine: matches and
// searches that draw on a step budget shared by several calls (a replacement
// walks the whole text on one budget), and the checker of stored programs.
#pragma once
#include <cstdint>

#include "base/regex/ReEngine.h"

namespace kvregex {
class CRegExpAllocateur;
}

namespace kvregex::detail {

// The budget of one call: the text from the start position plus 20,000,000 steps.
int64_t s_nBudgetInitial(int nLongueur, int nStart);
// re_match and re_search on the given budget (decreased by the steps taken).
int s_nMatchBudget(re_pattern_buffer* pb, const char* pText, int nLongueur, int nStart, re_registers* pRegs,
                   CRegExpAllocateur& clAlloc, int64_t& nBudget);
int s_nSearchBudget(re_pattern_buffer* pb, const char* pText, int nLongueur, int nStart, int nRange,
                    re_registers* pRegs, CRegExpAllocateur& clAlloc, int64_t& nBudget);

// Checks a program read from outside: known opcodes, operands inside it,
// jumps landing on instructions, groups up to nGroupes, a final SUCCEED.
// Gives the number of loop marks it uses.
bool s_bVerifieProgramme(const uint8_t* pProg, uint32_t cb, uint64_t nGroupes, uint32_t* pnBoucles);

// Builds the derived tables of a compiled or loaded program (pnResteMax,
// bSansReferences). Without memory the buffer simply goes without them.
void s_Analyse(re_pattern_buffer* pb);

}  // namespace kvregex::detail
