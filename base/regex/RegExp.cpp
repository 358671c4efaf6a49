// Regular-expression objects (see RegExp.h).
#include "base/regex/RegExp.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include "base/regex/RegExpAllocateur.h"
#include "base/regex/detail/ReMatcher.h"
#include "base/regex/detail/ReProgramme.h"
#include "base/serial/KVBufferMark.h"
#include "base/text/STRCP1252.h"
#include "base/text/STRLocale.h"

using namespace kvregex;

namespace {

// Wide text as code page 1252 bytes, one per character; a character without
// a byte becomes '?' and, when pLitteral is given, is marked there.
bool s_bVersCp1252(const wchar_t* psz, size_t n, std::string& s, std::vector<uint8_t>* pLitteral) {
    try {
        // One byte per character keeps offsets equal on both sides: a register or match length
        // computed on the bytes can index the wide text directly, as pszRemplace does.
        s.resize(n);
        if (pLitteral) pLitteral->assign(n, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        unsigned char b;
        if (STR_bIsCp1252(psz[i], &b)) {
            s[i] = static_cast<char>(b);
        } else {
            // In a pattern '?' is an operator, so the mark lets re_nCompile tell this substitute
            // from a '?' that was typed. In a subject text there is no mark, and such a character
            // matches like an ordinary '?'.
            s[i] = '?';
            if (pLitteral) (*pLitteral)[i] = 1;
        }
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// CRegExpBase

CRegExpBase::~CRegExpBase() { Libere(); }

void CRegExpBase::Libere() {
    // Clearing m_nCompile along with the buffer makes later nMatch calls return -2 instead of
    // running a freed program.
    re_free_pattern(&m_Buffer);
    m_nCompile = 0;
}

bool CRegExpBase::_bCompile(const char* pszPattern, int nCaseSensitive) {
    // A null pattern gets length 0 and is left to re_nCompile. No literal marks are needed since
    // the bytes are taken as they are.
    return _bCompile(pszPattern, pszPattern ? static_cast<int>(std::strlen(pszPattern)) : 0, nCaseSensitive,
                     nullptr);
}

bool CRegExpBase::_bCompile(const char* pszPattern, int nLongueur, int nCaseSensitive, const uint8_t* pbyLitteral) {
    Libere();
    // The syntax set here is read back by re_get_syntax() in the re_nCompile call below, so
    // nothing in between may change it.
    re_set_syntax(dwRE_SYNTAX_OBJET | (m_nMode == 1 ? dwRE_BACKSLASH_ESCAPE_IN_LISTS : 0));
    if (nCaseSensitive == 0) {
        // The table folds each byte to lower case, for example 'A' (65) to 'a' (97). It is
        // installed before compiling; if the allocation fails the object simply stays uncompiled,
        // as Libere() has already run.
        m_Buffer.translate = static_cast<unsigned char*>(std::malloc(256));
        if (m_Buffer.translate == nullptr) return false;
        for (int i = 0; i < 256; ++i) m_Buffer.translate[i] = re_byMinuscule(static_cast<unsigned char>(i));
    }
    // The register state stays: registers an object already holds are
    // reused (and grown) by the next match rather than lost.
    m_Buffer.no_sub = 0;
    m_Buffer.newline_anchor = 1;
    // A negative length counts as 0. On failure Libere() also drops the case table, so no
    // half-built state is left.
    if (re_nCompile(pszPattern, nLongueur < 0 ? 0 : static_cast<size_t>(nLongueur), re_get_syntax(), pbyLitteral,
                    &m_Buffer) != 0) {
        Libere();
        return false;
    }
    m_nCompile = 1;
    return true;
}

namespace {

void s_EcritBloc(CKVBufferMark& b, const void* p, uint32_t n) {
    // A null block takes just the presence word; a present 256-byte table takes the presence word,
    // the count and then its 256 bytes. s_bLitBloc reads the same order.
    b.SetValeur<uint32_t>(p != nullptr ? 1 : 0);
    if (p == nullptr) return;
    b.SetValeur<uint32_t>(n);
    b.Set(p, n);
}

bool s_bLit32(CKVBufferMark& b, uint32_t& v) { return b.Get(&v, 4); }

// A block: presence, byte count, bytes. *pbPresent false for an absent one.
bool s_bLitBloc(CKVBufferMark& b, std::vector<uint8_t>& v, bool* pbPresent, uint32_t nMax) {
    uint32_t nPresent, n;
    if (!s_bLit32(b, nPresent)) return false;
    *pbPresent = nPresent != 0;
    if (!*pbPresent) return true;
    // The count is checked against both the caller's limit and the bytes left before resize(), so
    // a damaged count cannot cause a huge allocation.
    if (!s_bLit32(b, n) || n > nMax || n > b.nGetRemaining()) return false;
    try {
        v.resize(n);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return n == 0 || b.Get(v.data(), n);
}

}  // namespace

void CRegExpBase::Serialise(CKVBufferMark& b) const {
    // Two sections are nested, each a header followed by a mark. bDeserialise must open them in
    // this order, and they are closed inner first.
    CKVBufferMark::s_WriteEntete(b, 1, 1);
    const size_t nExterne = CKVBufferMark::s_dwWriteBeginMark(b);
    CKVBufferMark::s_WriteEntete(b, 1, 1);
    const size_t nInterne = CKVBufferMark::s_dwWriteBeginMark(b);
    b.SetValeur<uint32_t>(m_nCompile != 0 ? 1 : 0);
    if (m_nCompile != 0) {
        // The program size is written here and again as the count inside the block that follows.
        // The reader takes this first word and does not use it, but it must stay for the layout to
        // match.
        b.SetValeur<uint32_t>(m_Buffer.used);
        s_EcritBloc(b, m_Buffer.buffer, m_Buffer.used);
        b.SetValeur<uint32_t>(m_Buffer.syntax);
        s_EcritBloc(b, m_Buffer.fastmap, 256);
        s_EcritBloc(b, m_Buffer.translate, 256);
        b.SetValeur<uint32_t>(static_cast<uint32_t>(m_Buffer.re_nsub));
        // The order is fixed, since bDeserialise picks the flags by index. It range-checks entries
        // 0 and 2 without copying them into the buffer.
        const uint8_t aby[7] = {uint8_t(m_Buffer.can_be_null), uint8_t(m_Buffer.regs_allocated),
                                uint8_t(m_Buffer.fastmap_accurate), uint8_t(m_Buffer.no_sub),
                                uint8_t(m_Buffer.not_bol), uint8_t(m_Buffer.not_eol),
                                uint8_t(m_Buffer.newline_anchor)};
        b.Set(aby, 7);
    }
    CKVBufferMark::s_WriteEndMark(b, nInterne);
    CKVBufferMark::s_WriteEndMark(b, nExterne);
}

bool CRegExpBase::bDeserialise(CKVBufferMark& b) {
    // The old pattern is gone from here on, even if reading fails.
    Libere();
    const int nExterne = CKVBufferMark::s_nReadEntete(b, 1, 1, nullptr, nullptr);
    const size_t nFinExterne = CKVBufferMark::s_dwReadBeginMark(b);
    if (nExterne != CKVBufferMark::nENTETE_OK) {
        CKVBufferMark::s_ReadEndMark(b, nFinExterne);
        return false;
    }
    const int nInterne = CKVBufferMark::s_nReadEntete(b, 1, 1, nullptr, nullptr);
    const size_t nFinInterne = CKVBufferMark::s_dwReadBeginMark(b);
    bool bOk = true;
    // The lambda lets each failed check return early while the end marks below are still read.
    // When the inner header is not accepted the lambda is skipped and bOk stays true: the call
    // succeeds and leaves an uncompiled object.
    if (nInterne == CKVBufferMark::nENTETE_OK) bOk = [&]() {
        uint32_t nCompile, nAlloue, nSyntaxe, nSub;
        if (!s_bLit32(b, nCompile)) return false;
        if (nCompile == 0) return true;
        std::vector<uint8_t> Prog, Fastmap, Traduction;
        bool bProg, bFastmap, bTraduction;
        uint8_t aby[7];
        if (!s_bLit32(b, nAlloue) || !s_bLitBloc(b, Prog, &bProg, detail::kcbPROGRAMME_MAX) ||
            !s_bLit32(b, nSyntaxe) || !s_bLitBloc(b, Fastmap, &bFastmap, 256) ||
            !s_bLitBloc(b, Traduction, &bTraduction, 256) || !s_bLit32(b, nSub) || !b.Get(aby, 7))
            return false;
        // Catches fields that were readable but ran past the end of the inner section into
        // whatever follows it.
        if (b.nGetOffset() > nFinInterne) return false;
        // Nothing of a stored program is run before it checks out.
        uint32_t nBoucles = 0;
        if (!bProg || !detail::s_bVerifieProgramme(Prog.data(), static_cast<uint32_t>(Prog.size()), nSub, &nBoucles))
            return false;
        // s_bLitBloc only refuses more than 256 bytes. A shorter table must be refused too,
        // because it would be indexed with any byte value from 0 to 255.
        if ((bFastmap && Fastmap.size() != 256) || (bTraduction && Traduction.size() != 256)) return false;
        // Entry 1, the register state, has three values (0 to 2); the other flags are 0 or 1.
        for (int i = 0; i < 7; ++i)
            if (aby[i] > (i == 1 ? 2 : 1)) return false;
        // From here m_Buffer is being filled, so a failure leaves it partial and relies on the
        // Libere() after the lambda.
        m_Buffer.buffer = static_cast<uint8_t*>(std::malloc(Prog.size()));
        if (m_Buffer.buffer == nullptr) return false;
        std::memcpy(m_Buffer.buffer, Prog.data(), Prog.size());
        m_Buffer.allocated = m_Buffer.used = static_cast<uint32_t>(Prog.size());
        m_Buffer.syntax = nSyntaxe;
        m_Buffer.re_nsub = nSub;
        m_Buffer.nBoucles = nBoucles;
        detail::s_Analyse(&m_Buffer);
        if (bTraduction) {
            m_Buffer.translate = static_cast<unsigned char*>(std::malloc(256));
            if (m_Buffer.translate == nullptr) return false;
            std::memcpy(m_Buffer.translate, Traduction.data(), 256);
        }
        m_Buffer.regs_allocated = aby[1];
        m_Buffer.no_sub = aby[3];
        m_Buffer.not_bol = aby[4];
        m_Buffer.not_eol = aby[5];
        m_Buffer.newline_anchor = aby[6];
        // The first-byte table is worked out again from the program.
        if (bFastmap && re_compile_fastmap(&m_Buffer) != 0) return false;
        // Set last, so the object counts as compiled only once every step has succeeded.
        m_nCompile = 1;
        return true;
    }();
    if (!bOk) Libere();
    CKVBufferMark::s_ReadEndMark(b, nFinInterne);
    CKVBufferMark::s_ReadEndMark(b, nFinExterne);
    return bOk;
}

// ---------------------------------------------------------------------------
// CRegExp

CRegExp::~CRegExp() { LibereRegistres(); }

void CRegExp::LibereRegistres() {
    // Arrays in the nREGS_FIXES state are not freed here. The destructor can still read m_Buffer
    // because it runs before that of the base class.
    if (m_Buffer.regs_allocated != nREGS_FIXES) {
        std::free(m_Regs.start);
        std::free(m_Regs.end);
    }
    // Pointers and state are reset together: a second call then frees null pointers, which is
    // harmless, and the next match does not take the old arrays for allocated ones.
    m_Regs = re_registers{};
    m_Buffer.regs_allocated = nREGS_NONALLOUES;
}

int CRegExp::nCompile(const char* pszPattern) {
    // _bCompile keeps the register state on purpose, so the registers of the previous pattern have
    // to be dropped here.
    LibereRegistres();
    return _bCompile(pszPattern, 1) ? 0 : -1;
}

int CRegExp::nCompile(const wchar_t* pszPattern) {
    LibereRegistres();
    const size_t n = pszPattern ? std::wcslen(pszPattern) : 0;
    std::string s;
    std::vector<uint8_t> Litteral;
    // A null pattern has n = 0, so the conversion reads nothing and the empty pattern is compiled.
    // The upper limit protects the cast to int below.
    if (!s_bVersCp1252(pszPattern, n, s, &Litteral) || n > 0x7FFFFFFF) return -1;
    return _bCompile(s.c_str(), static_cast<int>(n), 1, Litteral.data()) ? 0 : -1;
}

bool CRegExp::bDeserialise(CKVBufferMark& clBuffer) {
    // Must come before the base call, which overwrites regs_allocated with the stored flag;
    // LibereRegistres needs the real state to decide whether to free.
    LibereRegistres();
    const bool b = CRegExpBase::bDeserialise(clBuffer);
    // The registers of this object start unallocated whatever was stored.
    m_Buffer.regs_allocated = nREGS_NONALLOUES;
    return b;
}

int CRegExp::nMatch(const char* pszTexte, int nStart, int nLongueur) {
    if (m_nCompile == 0) return -2;
    if (pszTexte == nullptr) pszTexte = "";
    // Length 0 means the whole string up to its terminator, so nMatch("abc", 0, 0) works on 3
    // characters.
    if (nLongueur == 0) {
        const size_t n = std::strlen(pszTexte);
        if (n > 0x7FFFFFFF) return -2;
        nLongueur = static_cast<int>(n);
    }
    // nStart may equal the length, which tries a match at the very end; with "abc", 3 is accepted
    // and 4 gives -1.
    if (nLongueur < 0 || nStart < 0 || nStart > nLongueur) return -1;
    return re_match(&m_Buffer, pszTexte, nLongueur, nStart, &m_Regs);
}

int CRegExp::nMatch(const wchar_t* pszTexte, int nStart, int nLongueur) {
    if (m_nCompile == 0) return -2;
    if (pszTexte == nullptr) pszTexte = L"";
    if (nLongueur == 0) {
        const size_t n = std::wcslen(pszTexte);
        if (n > 0x7FFFFFFF) return -2;
        nLongueur = static_cast<int>(n);
    }
    if (nLongueur < 0 || nStart < 0 || nStart > nLongueur) return -1;
    std::string s;
    // Only the first nLongueur characters are converted. Length, start and the resulting registers
    // need no adjustment, as each character is one byte.
    if (!s_bVersCp1252(pszTexte, static_cast<size_t>(nLongueur), s, nullptr)) return -2;
    return re_match(&m_Buffer, s.data(), nLongueur, nStart, &m_Regs);
}

bool CRegExp::bMatch(const char* pszTexte) {
    const int n = nMatch(pszTexte, 0, 0);
    // The match from position 0 must cover the whole text: a match of 2 characters in "abc" gives
    // false. The sign is tested first because -1 cast to size_t would pass as a huge length.
    return n >= 0 && static_cast<size_t>(n) >= std::strlen(pszTexte ? pszTexte : "");
}

bool CRegExp::bMatch(const wchar_t* pszTexte) {
    const int n = nMatch(pszTexte, 0, 0);
    return n >= 0 && static_cast<size_t>(n) >= std::wcslen(pszTexte ? pszTexte : L"");
}

wchar_t* CRegExp::pszRemplace(const wchar_t* pszTexte, const wchar_t* pszRemplacement) {
    // Null arguments count as empty strings. The result is a new string, or nullptr when the text
    // is too long or memory runs out.
    if (pszTexte == nullptr) pszTexte = L"";
    if (pszRemplacement == nullptr) pszRemplacement = L"";
    const size_t nTexte = std::wcslen(pszTexte);
    if (nTexte > 0x7FFFFFFF) return nullptr;
    const int n = static_cast<int>(nTexte);
    std::wstring sResultat;
    std::string s;
    try {
        if (!s_bVersCp1252(pszTexte, nTexte, s, nullptr)) return nullptr;
        CRegExpAllocateur clAlloc;
        // One allocator and one budget are created for the whole call and handed to every match
        // attempt, rather than made anew at each position.
        int64_t nBudget = detail::s_nBudgetInitial(n, 0);
        // Group g of the last match, converted with nCasse (0 as it is).
        auto Groupe = [&](int g, unsigned nCasse) {
            if (g < 0 || static_cast<uint32_t>(g) >= m_Regs.num_regs) return;
            const int d = m_Regs.start[g], f = m_Regs.end[g];
            // A group that took no part in the match or is empty adds nothing.
            if (d < 0 || f <= d || f > n) return;
            // Copied from the wide text, not from the converted bytes, so characters that became
            // '?' for matching come through unchanged.
            std::wstring sGroupe(pszTexte + d, pszTexte + f);
            for (wchar_t& c : sGroupe) {
                if (nCasse == 1) STR_ToUpperBuff(&c, 1);
                if (nCasse == 2) STR_ToLowerBuff(&c, 1);
            }
            sResultat += sGroupe;
        };
        // Bytes that can start a match (every byte when the pattern can
        // match the empty text): positions starting with another byte are
        // copied without running the matcher.
        char acPremiers[256];
        std::memset(acPremiers, 1, sizeof acPremiers);
        if (m_nCompile) {
            // The copy is shallow: it lets the table be built in acPremiers without touching the
            // one in m_Buffer. It shares the other pointers with m_Buffer, so it must not be
            // freed.
            re_pattern_buffer clCopie = m_Buffer;
            clCopie.fastmap = acPremiers;
            if (re_compile_fastmap(&clCopie) != 0) std::memset(acPremiers, 1, sizeof acPremiers);
        }
        const unsigned char* pbyTrad = m_Buffer.translate;
        int nPos = 0;
        while (nPos < n) {
            const uint8_t c = static_cast<uint8_t>(s[static_cast<size_t>(nPos)]);
            // The table is indexed by the translated byte: without case sensitivity, 'A' is looked
            // up at the entry for 'a'.
            if (m_nCompile && !acPremiers[pbyTrad ? pbyTrad[c] : c]) {
                sResultat += pszTexte[nPos++];
                continue;
            }
            const int m = m_nCompile ? detail::s_nMatchBudget(&m_Buffer, s.data(), n, nPos, &m_Regs, clAlloc, nBudget)
                                     : -2;
            // An uncompiled object or a matcher failure ends the replacing: the rest of the text
            // is copied as it stands, after any replacements already made.
            if (m == -2) {
                sResultat.append(pszTexte + nPos, pszTexte + n);
                break;
            }
            // An empty match is treated like no match. One character is copied and nothing is
            // inserted, which also guarantees that the loop advances.
            if (m <= 0) {
                sResultat += pszTexte[nPos++];
                continue;
            }
            for (const wchar_t* r = pszRemplacement; *r != 0;) {
                if (*r != L'%') {
                    sResultat += *r++;
                    continue;
                }
                // For a group holding "Ab", %1 gives "Ab", %A1 gives "AB" and %a1 gives "ab".
                // Group 0 is reachable only through the %A0 and %a0 forms; any other character
                // after '%' is dropped along with it.
                const wchar_t c = r[1];
                if (c == 0) break;  // a final '%' gives nothing
                if (c == L'%') {
                    sResultat += L'%';
                } else if (c >= L'1' && c <= L'9') {
                    Groupe(c - L'0', 0);
                } else if ((c == L'A' || c == L'a') && r[2] >= L'0' && r[2] <= L'9') {
                    Groupe(r[2] - L'0', c == L'A' ? 1 : 2);
                    // The case forms are three characters long; this step and the common advance
                    // by two skip all of them.
                    ++r;
                }
                r += 2;
            }
            // Scanning resumes after the matched text, and inserted text is never searched again.
            // A match of 2 at position 1 continues at 3.
            nPos += m;
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // Allocated with malloc, so the caller must release the result with free. The extra element
    // holds the terminator.
    auto* psz = static_cast<wchar_t*>(std::malloc((sResultat.size() + 1) * sizeof(wchar_t)));
    if (psz == nullptr) return nullptr;
    std::wmemcpy(psz, sResultat.c_str(), sResultat.size() + 1);
    return psz;
}

bool bRegExpMatch(const wchar_t* pszPattern, const wchar_t* pszTexte) {
    CRegExp clRegExp;
    // A pattern that does not compile gives false, the same result as a text that does not match.
    // Matching is case sensitive and must cover the whole text.
    if (clRegExp.nCompile(pszPattern) != 0) return false;
    return clRegExp.bMatch(pszTexte);
}
