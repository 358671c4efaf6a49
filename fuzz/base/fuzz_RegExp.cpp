// Fuzzes the pattern compiler and the matcher: the first byte picks the
// syntax (the objects', with list escapes, POSIX basic or extended, folded
// case), the pattern runs to the first zero byte, the text is the rest. Any
// answer must be consistent: a search position matches there, registers lie
// inside the match, the paths the matcher cuts change nothing, and the step
// budget bounds the work.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/regex/ReEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 512) return 0;
    static const uint32_t s_adwSyntaxes[] = {
        kvregex::dwRE_SYNTAX_OBJET, kvregex::dwRE_SYNTAX_OBJET | kvregex::dwRE_BACKSLASH_ESCAPE_IN_LISTS,
        kvregex::dwRE_SYNTAX_POSIX_BASIC, kvregex::dwRE_SYNTAX_POSIX_EXTENDED,
        kvregex::dwRE_SYNTAX_POSIX_EXTENDED_NEWLINE};
    const uint8_t bySelecteur = pbyDonnees[0];
    const uint32_t dwSyntaxe = s_adwSyntaxes[bySelecteur % 5];
    const char* p = reinterpret_cast<const char*>(pbyDonnees + 1);
    const size_t n = nTaille - 1;
    const char* pZero = static_cast<const char*>(std::memchr(p, 0, n));
    const size_t nPattern = pZero ? static_cast<size_t>(pZero - p) : n;
    const char* pTexte = pZero ? pZero + 1 : p + n;
    // Short texts: a nested repetition on a long text would spend the whole
    // step budget (seconds under the sanitizers) on every run.
    const int nTexte = static_cast<int>(std::min<size_t>(static_cast<size_t>(p + n - pTexte), 12));

    kvregex::re_pattern_buffer b;
    if (bySelecteur & 0x10) {
        b.translate = static_cast<unsigned char*>(std::malloc(256));
        for (int i = 0; i < 256; ++i) b.translate[i] = kvregex::re_byMinuscule(static_cast<unsigned char>(i));
    }
    if (bySelecteur & 0x20) b.fastmap = static_cast<char*>(std::malloc(256));
    b.newline_anchor = (bySelecteur & 0x40) != 0;
    const int nErr = kvregex::re_nCompile(p, nPattern, dwSyntaxe, nullptr, &b);
    if (nErr < 0 || nErr > 16) abort();
    if (nErr == 0) {
        kvregex::re_registers regs;
        const int nMatch = kvregex::re_match(&b, pTexte, nTexte, 0, &regs);
        if (nMatch < -2 || nMatch > nTexte) abort();
        if (nMatch >= 0) {
            if (regs.start[0] != 0 || regs.end[0] != nMatch) abort();
            for (uint32_t g = 1; g < regs.num_regs; ++g)
                if (regs.start[g] != -1 && (regs.start[g] < 0 || regs.end[g] < regs.start[g] || regs.end[g] > nMatch))
                    abort();
        }
        // Without registers the groups are not tracked; without the derived
        // tables nothing is cut and no attempt stops early: the length, and
        // the groups, must be the same (unless one of them gives up).
        const int nSansRegistres = kvregex::re_match(&b, pTexte, nTexte, 0, nullptr);
        if (nMatch != -2 && nSansRegistres != -2 && nSansRegistres != nMatch) abort();
        kvregex::re_pattern_buffer clComplet = b;
        clComplet.pnResteMax = nullptr;
        clComplet.bToutConsommable = true;
        clComplet.regs_allocated = kvregex::nREGS_NONALLOUES;
        kvregex::re_registers regsComplet;
        const int nComplet = kvregex::re_match(&clComplet, pTexte, nTexte, 0, &regsComplet);
        if (nMatch != -2 && nComplet != -2) {
            if (nComplet != nMatch) abort();
            if (nMatch >= 0) {
                if (regsComplet.num_regs != regs.num_regs) abort();
                for (uint32_t g = 0; g < regs.num_regs; ++g)
                    if (regs.start[g] != regsComplet.start[g] || regs.end[g] != regsComplet.end[g]) abort();
            }
        }
        std::free(regsComplet.start);
        std::free(regsComplet.end);
        const int nSearch = kvregex::re_search(&b, pTexte, nTexte, 0, nTexte, &regs);
        if (nSearch < -2 || nSearch > nTexte) abort();
        if (nMatch >= 0 && nSearch != 0) abort();
        if (nSearch > 0 && kvregex::re_match(&b, pTexte, nTexte, nSearch, nullptr) == -1) abort();
        std::free(regs.start);
        std::free(regs.end);
    }
    kvregex::re_free_pattern(&b);
    return 0;
}
