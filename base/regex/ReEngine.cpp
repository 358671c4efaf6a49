// Error messages, the first-byte table, the checker of stored programs and
// the POSIX layer of the engine.
#include "base/regex/ReEngine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "base/regex/detail/ReMatcher.h"
#include "base/regex/detail/ReProgramme.h"

namespace kvregex {

// Surrounds the byte-code matcher with its helpers: tables that let a search skip hopeless work, a
// structural check of a program, release of a pattern's memory, and the POSIX calls. The tables
// are read straight from the program: one walk finds the bytes a match can start with, the other
// how far each instruction can still reach and which bytes can be consumed. Both leave cautious
// defaults when they cannot finish, so the matcher then prunes less. The POSIX calls add no
// matching of their own: regcomp fills a pattern buffer, regexec searches with a private copy of
// it, and regfree releases it.
const char* re_pszMessage(int nCode) {
    static const char* const s_apsz[] = {"Success",
                                         "No match",
                                         "Invalid regular expression",
                                         "Invalid collation character",
                                         "Invalid character class name",
                                         "Trailing backslash",
                                         "Invalid back reference",
                                         "Unmatched [ or [^",
                                         "Unmatched ( or \\(",
                                         "Unmatched \\{",
                                         "Invalid content of \\{\\}",
                                         "Invalid range end",
                                         "Memory exhausted",
                                         "Invalid preceding regular expression",
                                         "Premature end of regular expression",
                                         "Regular expression too big",
                                         "Unmatched ) or \\)"};
    // The strings stand in the order of EReErreur, so a new code needs its text at the same index:
    // code 8, REERR_EPAREN, gives "Unmatched ( or \(".
    if (nCode < 0 || nCode > REERR_ERPAREN) return nullptr;
    return s_apsz[nCode];
}

// The bytes that can start a match: a walk over every path of the program
// up to the first byte it consumes. A path that reaches the end, or a back
// reference, makes the pattern able to start anywhere (can_be_null).
int re_compile_fastmap(re_pattern_buffer* pb) {
    using namespace detail;
    if (pb->fastmap == nullptr) {
        pb->fastmap = static_cast<char*>(std::malloc(256));
        if (pb->fastmap == nullptr) return -2;
    }
    char* const fm = pb->fastmap;
    std::memset(fm, 0, 256);
    pb->can_be_null = 0;
    // Cleared first and set only at the very end, so a walk that runs out of memory leaves the
    // table marked stale and the next search builds it again.
    pb->fastmap_accurate = 0;
    if (pb->buffer == nullptr || pb->used == 0) return 0;
    try {
        std::vector<bool> abVu(pb->used);
        std::vector<uint32_t> anPile{0};
        auto Ajoute = [&](uint32_t pc) {
            // An offset is marked when it is pushed, so it enters the pile at most once and
            // backward jumps cannot keep the walk going. A negative target wraps to a huge
            // unsigned value and is dropped by the same range test.
            if (pc < pb->used && !abVu[pc]) abVu[pc] = true, anPile.push_back(pc);
        };
        abVu[0] = true;
        // The table is read with the translated text byte; the word tests
        // look at the byte itself, so their bytes are entered translated.
        auto Octets = [&](const uint8_t* pAtome) {
            for (int b = 0; b < 256; ++b) {
                if (pAtome[0] == OP_WORDCHAR || pAtome[0] == OP_NOTWORDCHAR) {
                    // The search indexes the table with the translated byte. If the translation
                    // maps A to a, the word byte A must therefore set the entry of a.
                    if (s_bMot(uint8_t(b)) == (pAtome[0] == OP_WORDCHAR)) fm[pb->translate ? pb->translate[b] : b] = 1;
                    continue;
                }
                // For a set, the bitmap follows the opcode, lowest bit first: byte 97 is bit 1 of
                // bitmap byte 12, that is pAtome[13].
                const bool bDedans = pAtome[0] == OP_ANY ? true
                                   : pAtome[0] == OP_CHAR ? pAtome[1] == b
                                   : ((pAtome[1 + (b >> 3)] >> (b & 7)) & 1) != 0;
                if (bDedans) fm[b] = 1;
            }
        };
        while (!anPile.empty()) {
            if (anPile.size() > 2000000) return -2;
            const uint32_t pc = anPile.back();
            anPile.pop_back();
            const uint8_t* i = pb->buffer + pc;
            switch (i[0]) {
            case OP_SUCCEED:
            case OP_BACKREF:
                pb->can_be_null = 1;
                break;
            case OP_CHAR: case OP_ANY: case OP_SET: case OP_WORDCHAR: case OP_NOTWORDCHAR:
                Octets(i);
                break;
            case OP_JMP:
                // Displacements count from the end of the jump instruction, hence the 5 (opcode
                // and 32-bit displacement). OP_LOOP and OP_VIDE also carry a slot number, hence
                // their 9.
                Ajoute(static_cast<uint32_t>(int64_t(pc) + 5 + s_nLit32(i + 1)));
                break;
            case OP_ALT:
                Ajoute(static_cast<uint32_t>(int64_t(pc) + 5 + s_nLit32(i + 1)));
                Ajoute(pc + 5);
                break;
            case OP_LOOP:
            case OP_VIDE:
                // Which way these go depends on a loop mark known only while matching, so both
                // ways are followed.
                Ajoute(static_cast<uint32_t>(int64_t(pc) + 9 + s_nLit32(i + 5)));
                Ajoute(pc + 9);
                break;
            case OP_RPT:
                Octets(i + 9);
                // A minimum of zero lets the path go on without the atom: a*b can start with a or
                // with b. With a higher minimum the atom's own bytes are the only possible starts.
                if (s_dwLit32(i + 1) == 0) Ajoute(pc + 9 + s_acbInstruction[i[9]]);
                break;
            default:
                // Zero-width instructions: what follows decides.
                Ajoute(pc + s_acbInstruction[i[0]]);
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        return -2;
    }
    if (pb->can_be_null) std::memset(fm, 1, 256);
    pb->fastmap_accurate = 1;
    return 0;
}

// The pointers must come from malloc, as they go to free. They are nulled afterwards, so a second
// call frees nothing; the structure itself stays with the caller.
void re_free_pattern(re_pattern_buffer* pb) {
    std::free(pb->buffer);
    std::free(pb->fastmap);
    std::free(pb->translate);
    std::free(pb->pnResteMax);
    pb->buffer = nullptr, pb->fastmap = nullptr, pb->translate = nullptr;
    pb->pnResteMax = nullptr;
    pb->bSansReferences = false;
    pb->bToutConsommable = true;
    pb->allocated = pb->used = 0;
    pb->re_nsub = 0;
    pb->nBoucles = 0;
    pb->fastmap_accurate = 0;
}

namespace detail {

// Derives the pruning data that the matcher reads. The results are stored only once the whole pass
// is done; an early return leaves pnResteMax null and bSansReferences false, so nothing is pruned
// and groups are tracked. Sizes and operands are used without bounds checks, so the program must
// already keep the rules of s_bVerifieProgramme.
void s_Analyse(re_pattern_buffer* pb) {
    std::free(pb->pnResteMax);
    pb->pnResteMax = nullptr;
    pb->bSansReferences = false;
    pb->bToutConsommable = true;
    const uint8_t* const prog = pb->buffer;
    const uint32_t cb = pb->used;
    if (prog == nullptr || cb == 0) return;
    constexpr uint32_t kINFINI = 0xFFFFFFFFu;
    // One entry per byte offset plus one for the end. Only entries at instruction starts, and the
    // last one, are ever filled; the others hold no meaning.
    auto* pn = static_cast<uint32_t*>(std::malloc((size_t(cb) + 1) * sizeof(uint32_t)));
    if (pn == nullptr) return;
    // Instruction starts, in program order.
    std::vector<uint32_t> anDebuts;
    try {
        anDebuts.reserve(cb / 2 + 1);  // a guess: most instructions take two bytes or more
        for (uint32_t pc = 0; pc < cb;) {
            anDebuts.push_back(pc);
            const uint8_t op = prog[pc];
            pc += s_acbInstruction[op] + (op == OP_RPT ? s_acbInstruction[prog[pc + 9]] : 0);
        }
    } catch (const std::bad_alloc&) {
        std::free(pn);
        return;
    }
    // Every jump goes forward except the loops' way back, so one pass from
    // the end sees the targets first; a path through a backward jump (or a
    // back reference) has no bound.
    bool bReferences = false;
    bool bTout = false;
    // Two bitmaps of 256 bits: translated values in the first 32 bytes, raw text bytes in the last
    // 32. They stay apart because word tests ignore the translation.
    uint8_t aby[64] = {};
    auto Atome = [&](const uint8_t* a) {
        switch (a[0]) {
        case OP_CHAR: aby[a[1] >> 3] |= uint8_t(1u << (a[1] & 7)); break;
        case OP_SET: for (int k = 0; k < 32; ++k) aby[k] |= a[1 + k]; break;
        case OP_WORDCHAR: case OP_NOTWORDCHAR:
            for (int b = 0; b < 256; ++b)
                if (s_bMot(uint8_t(b)) == (a[0] == OP_WORDCHAR)) aby[32 + (b >> 3)] |= uint8_t(1u << (b & 7));
            break;
        default: bTout = true; break;  // any byte
        }
    };
    pn[cb] = kINFINI;
    auto Somme = [](uint64_t a, uint32_t b) -> uint32_t {
        // The sum saturates at "no bound"; it is taken in 64 bits so that it cannot wrap to a
        // small number and prune a path that could still win.
        return b == kINFINI || a + b >= kINFINI ? kINFINI : static_cast<uint32_t>(a + b);
    };
    auto Cible = [&](uint32_t pc, int64_t nCible) -> uint32_t {
        // Only forward targets have their entry computed already. A backward one would read an
        // unset entry, so it counts as unbounded.
        return nCible > int64_t(pc) && nCible <= int64_t(cb) ? pn[nCible] : kINFINI;
    };
    for (size_t k = anDebuts.size(); k-- > 0;) {
        const uint32_t pc = anDebuts[k];
        const uint8_t* i = prog + pc;
        const uint32_t pcSuite = pc + s_acbInstruction[i[0]];
        uint32_t n;
        switch (i[0]) {
        case OP_SUCCEED: n = 0; break;
        case OP_CHAR: case OP_ANY: case OP_SET: case OP_WORDCHAR: case OP_NOTWORDCHAR:
            Atome(i);
            n = Somme(1, pn[pcSuite]);
            break;
        case OP_BACKREF: bReferences = true, bTout = true, n = kINFINI; break;
        case OP_JMP: n = Cible(pc, int64_t(pcSuite) + s_nLit32(i + 1)); break;
        // The larger branch counts, since the figure must never be too low: for ab|c the entry of
        // the OP_ALT is 2.
        case OP_ALT: n = std::max(pn[pcSuite], Cible(pc, int64_t(pcSuite) + s_nLit32(i + 1))); break;
        case OP_LOOP: case OP_VIDE: n = std::max(pn[pcSuite], Cible(pc, int64_t(pcSuite) + s_nLit32(i + 5))); break;
        case OP_RPT: {
            const uint32_t nMax = s_dwLit32(i + 1 + 4);
            const uint32_t nApres = pn[pcSuite + s_acbInstruction[i[9]]];
            Atome(i + 9);
            // For a{2,5}b the entry is 5 plus the 1 byte of b, so 6. The minimum plays no part in
            // an upper bound.
            n = nMax == kINFINI ? kINFINI : Somme(nMax, nApres);
            break;
        }
        default: n = pn[pcSuite]; break;
        }
        pn[pc] = n;
    }
    pb->pnResteMax = pn;
    pb->bSansReferences = !bReferences;
    std::memcpy(pb->abyConsommables, aby, 64);
    pb->bToutConsommable = bTout;
}

// Checks in two passes: the first decodes instructions in sequence and records where each starts,
// the second tests jumps, whose targets may lie further on. *pnBoucles is written only on success.
bool s_bVerifieProgramme(const uint8_t* pProg, uint32_t cb, uint64_t nGroupes, uint32_t* pnBoucles) {
    if (pProg == nullptr || cb == 0 || cb > kcbPROGRAMME_MAX || nGroupes > cb) return false;
    std::vector<bool> abDebut(cb);
    uint64_t nBoucles = 0;
    uint32_t pcDernier = 0;
    for (uint32_t pc = 0; pc < cb;) {
        const uint8_t op = pProg[pc];
        // Must come before the size lookup, which is indexed by the opcode.
        if (op >= OP_COUNT_) return false;
        uint64_t nTaille = s_acbInstruction[op];
        if (pc + nTaille > cb) return false;
        const uint8_t* i = pProg + pc;
        switch (op) {
        case OP_START: case OP_STOP: case OP_BACKREF: {
            const uint32_t g = s_dwLit32(i + 1);
            if (g == 0 || g > nGroupes) return false;
            break;
        }
        case OP_MARK: case OP_LOOP: case OP_VIDE: {
            const uint32_t k = s_dwLit32(i + 1);
            if (k >= cb) return false;
            // Slots count from 0, and the matcher indexes its marks by slot, so the highest one
            // decides: slots 0 and 2 alone give 3.
            if (k + uint64_t(1) > nBoucles) nBoucles = k + uint64_t(1);
            break;
        }
        case OP_RPT: {
            // The repeated atom lies right after the 9-byte header. Its opcode must be inside the
            // program before it is read, and its full length is tested once it is known.
            if (pc + nTaille >= cb) return false;
            const uint8_t a = pProg[pc + nTaille];
            if (!s_bAtomeRpt(a)) return false;
            nTaille += s_acbInstruction[a];
            if (pc + nTaille > cb) return false;
            break;
        }
        default: break;
        }
        abDebut[pc] = true;
        pcDernier = pc;
        pc += static_cast<uint32_t>(nTaille);
    }
    // Any other last instruction could run on past the end of the program.
    if (pProg[pcDernier] != OP_SUCCEED && pProg[pcDernier] != OP_JMP) return false;
    for (uint32_t pc = 0; pc < cb;) {
        const uint8_t op = pProg[pc];
        uint32_t nTaille = s_acbInstruction[op];
        bool bSaut = true;
        int64_t nCible = 0;
        if (op == OP_JMP || op == OP_ALT) nCible = int64_t(pc) + 5 + s_nLit32(pProg + pc + 1);
        else if (op == OP_LOOP || op == OP_VIDE) nCible = int64_t(pc) + 9 + s_nLit32(pProg + pc + 5);
        else bSaut = false;
        if (op == OP_RPT) nTaille += s_acbInstruction[pProg[pc + nTaille]];
        // A target inside the program is not enough: in the middle of an instruction, operand
        // bytes would be run as opcodes. A jump at offset 10 with displacement -15 lands on 0,
        // which is a start.
        if (bSaut && (nCible < 0 || nCible >= cb || !abDebut[static_cast<size_t>(nCible)])) return false;
        pc += nTaille;
    }
    *pnBoucles = static_cast<uint32_t>(nBoucles);
    return true;
}

}  // namespace detail

// ---------------------------------------------------------------------------
// POSIX layer

int regcomp(regex_t* pb, const char* pszPattern, int nFlags) {
    uint32_t dwSyntaxe = (nFlags & nREG_EXTENDED) ? dwRE_SYNTAX_POSIX_EXTENDED : dwRE_SYNTAX_POSIX_BASIC;
    *pb = regex_t{};
    pb->fastmap = static_cast<char*>(std::malloc(256));
    if (pb->fastmap == nullptr) return REERR_ESPACE;
    if (nFlags & nREG_ICASE) {
        pb->translate = static_cast<unsigned char*>(std::malloc(256));
        if (pb->translate == nullptr) {
            regfree(pb);
            return REERR_ESPACE;
        }
        for (int i = 0; i < 256; ++i) pb->translate[i] = re_byMinuscule(static_cast<unsigned char>(i));
    }
    if (nFlags & nREG_NEWLINE) {
        dwSyntaxe = (dwSyntaxe & ~dwRE_DOT_NEWLINE) | dwRE_HAT_LISTS_NOT_NEWLINE;
        pb->newline_anchor = 1;
    }
    pb->no_sub = (nFlags & nREG_NOSUB) != 0;
    int nErr = re_nCompile(pszPattern, pszPattern ? std::strlen(pszPattern) : 0, dwSyntaxe, nullptr, pb);
    // Callers of this layer get one code for both kinds of unbalanced parenthesis.
    if (nErr == REERR_ERPAREN) nErr = REERR_EPAREN;
    if (nErr != 0) regfree(pb);
    return nErr;
}

int regexec(const regex_t* pb, const char* pszText, size_t nMatch, regmatch_t* pMatches, int nFlags) {
    if (pb == nullptr || pb->buffer == nullptr || pszText == nullptr) return REERR_NOMATCH;
    const size_t nLongueur = std::strlen(pszText);
    if (nLongueur > 0x7FFFFFFF) return REERR_NOMATCH;
    // A shallow copy: flags can change for this call while the caller's pattern stays const. The
    // heap blocks are still shared, so the copy must not be freed.
    re_pattern_buffer clPrive = *pb;
    clPrive.not_bol = (nFlags & nREG_NOTBOL) != 0;
    clPrive.not_eol = (nFlags & nREG_NOTEOL) != 0;
    // Fixed registers make the search write into the vectors below; in the other states it could
    // call realloc on memory the vectors own.
    clPrive.regs_allocated = nREGS_FIXES;
    const bool bGroupes = !pb->no_sub && nMatch > 0 && pMatches != nullptr;
    re_registers clRegs;
    std::vector<int32_t> anDebuts, anFins;
    if (bGroupes) {
        if (nMatch > 0x7FFFFFFF) return REERR_NOMATCH;
        try {
            anDebuts.resize(nMatch), anFins.resize(nMatch);
        } catch (const std::bad_alloc&) {
            return REERR_NOMATCH;
        }
        clRegs.num_regs = static_cast<uint32_t>(nMatch);
        clRegs.start = anDebuts.data(), clRegs.end = anFins.data();
    }
    const int n = static_cast<int>(nLongueur);
    const int nPos = re_search(&clPrive, pszText, n, 0, n, bGroupes ? &clRegs : nullptr);
    // Giving up (-2) is reported like a plain failure (-1).
    if (nPos < 0) return REERR_NOMATCH;
    // Entry 0 is the whole match: b+ on "abb" gives {1, 3}. Entries beyond the pattern's groups
    // receive -1, -1.
    if (bGroupes)
        for (size_t r = 0; r < nMatch; ++r) pMatches[r] = regmatch_t{anDebuts[r], anFins[r]};
    return 0;
}

size_t regerror(int nCode, const regex_t*, char* pszOut, size_t nTaille) {
    // A code outside 0 to 16 has no message: the empty text.
    const char* psz = re_pszMessage(nCode);
    if (psz == nullptr) psz = "";
    const size_t nLongueur = std::strlen(psz) + 1;
    if (pszOut != nullptr && nTaille != 0) {
        // Leaves room for the final zero: with nTaille 5, "Success" becomes "Succ" and the call
        // still returns 8, the size needed for the full text.
        const size_t nCopie = nLongueur <= nTaille ? nLongueur - 1 : nTaille - 1;
        std::memcpy(pszOut, psz, nCopie);
        pszOut[nCopie] = 0;
    }
    return nLongueur;
}

void regfree(regex_t* pb) { re_free_pattern(pb); }

}  // namespace kvregex
