// Pattern compiler: one pass over the pattern, emitting byte code as it goes
// (see detail/ReProgramme.h). Groups are kept on an explicit stack, so deep
// nesting costs heap, not native stack. A repetition takes the code of its
// operand back out and emits it again inside the loop or as many copies as
// an interval needs; one-byte operands become a single counted instruction.
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "base/regex/ReEngine.h"
#include "base/regex/detail/ReClasses.h"
#include "base/regex/detail/ReMatcher.h"
#include "base/regex/detail/ReProgramme.h"

namespace kvregex {
namespace {

// Process-wide default that re_compile_pattern compiles with; re_nCompile takes its syntax as an
// argument instead. At 0 no flag is set, so groups are written with backslashes while '+' and '?'
// are bare operators.
uint32_t s_dwSyntaxeGlobale = 0;

}  // namespace

uint32_t re_set_syntax(uint32_t dwSyntax) {
    const uint32_t dwAncienne = s_dwSyntaxeGlobale;
    s_dwSyntaxeGlobale = dwSyntax;
    return dwAncienne;
}

uint32_t re_get_syntax() { return s_dwSyntaxeGlobale; }

namespace detail {
namespace {

// Stands for "no upper bound" in nRepetition and is also written as is into the maximum field of
// OP_RPT.
constexpr uint32_t kdwINFINI = 0xFFFFFFFFu;

// State of one nesting level: the whole pattern, or one open group. The current level is m_Niveau;
// the enclosing ones wait in m_Pile until their inner group closes.
struct STNiveau {
    // An OP_ALT is inserted here if an alternation operator turns up later, so this must be the
    // exact offset where the alternative's code begins.
    size_t nBegAlt;                  // start of the current alternative
    // These offsets stay valid when code is inserted for a later alternative, because that
    // insertion happens after them.
    std::vector<size_t> anSauts;     // jumps from the ends of alternatives to patch
    uint32_t nGroupe;                // the group opened here
    size_t nDebutGroupe;             // offset of its start instruction
    // Groups 1 to 9 (bit n) closed before this level began, and closed in
    // its earlier alternatives: a back reference names a group closed
    // earlier in its own alternative.
    uint32_t dwFermesAvant;
    // Collected so that, once the group is closed, a later back reference may name a group from
    // any of its alternatives: in "((a)|b)\2" with bare parentheses, group 2 closes in the first
    // alternative.
    uint32_t dwFermesAlternatives;
};

// True when a block of code can get from its start to its end without
// consuming a byte (a back reference counts as possibly empty).
bool s_bPeutEtreVide(const std::vector<uint8_t>& Code) {
    // Depth-first walk over code offsets. Each offset is pushed at most once, so loops in the code
    // cannot keep the walk going, and reaching offset cb means some path consumed nothing.
    const size_t cb = Code.size();
    std::vector<bool> abVu(cb + 1);
    std::vector<size_t> anPile{0};
    abVu[0] = true;
    auto Ajoute = [&](int64_t pc) {
        if (pc >= 0 && static_cast<size_t>(pc) <= cb && !abVu[static_cast<size_t>(pc)])
            abVu[static_cast<size_t>(pc)] = true, anPile.push_back(static_cast<size_t>(pc));
    };
    while (!anPile.empty()) {
        const size_t pc = anPile.back();
        anPile.pop_back();
        if (pc == cb) return true;
        const uint8_t* i = Code.data() + pc;
        switch (i[0]) {
        // These consume a byte, or end the program, so the path stops here.
        case OP_CHAR: case OP_ANY: case OP_SET: case OP_WORDCHAR: case OP_NOTWORDCHAR: case OP_SUCCEED:
            break;
        case OP_RPT:
            // With a minimum of 0 the counted instruction can be skipped whole: 9 bytes of header
            // plus its one-byte atom. With a minimum above 0 it must consume, so the path ends.
            if (s_dwLit32(i + 1) == 0) Ajoute(int64_t(pc) + 9 + s_acbInstruction[i[9]]);
            break;
        case OP_JMP:
            Ajoute(int64_t(pc) + 5 + s_nLit32(i + 1));
            break;
        case OP_ALT:
            Ajoute(int64_t(pc) + 5 + s_nLit32(i + 1));
            Ajoute(int64_t(pc) + 5);
            break;
        case OP_LOOP:
            // Bytes 1 to 4 hold the loop number and bytes 5 to 8 the offset, counted from the end
            // of the 9-byte instruction. Both continuing and leaving are explored.
            Ajoute(int64_t(pc) + 9 + s_nLit32(i + 5));
            Ajoute(int64_t(pc) + 9);
            break;
        case OP_VIDE:
            Ajoute(int64_t(pc) + 9 + s_nLit32(i + 5));
            Ajoute(int64_t(pc) + 9);
            break;
        default:
            // What remains has no width of its own to guarantee (anchors, group marks, back
            // references), so the walk steps over it.
            Ajoute(int64_t(pc) + s_acbInstruction[i[0]]);
            break;
        }
    }
    return false;
}

// Single-use compiler for one pattern: nCompile reads through m_p and appends to m_Code, and the
// caller then takes the code and the two counts. The pattern, literal flags and translation table
// are borrowed, so they must outlive the object.
class CCompilateur {
public:
    CCompilateur(const uint8_t* pPattern, size_t n, uint32_t dwSyntaxe, const uint8_t* pbyLitteral,
                 const unsigned char* pbyTraduction)
        : m_pDebut(pPattern), m_p(pPattern), m_pFin(pPattern + n), m_pbyLitteral(pbyLitteral),
          m_dwSyntaxe(dwSyntaxe), m_pbyTraduction(pbyTraduction) {}

    int nCompile();

    std::vector<uint8_t> m_Code;
    // Groups are numbered by the order of their opening parentheses.
    uint32_t m_nGroupes = 0;
    // Number of loop slots handed out. Copies of a body keep the slot numbers inside it, so
    // repeating code does not raise this count for its inner loops.
    uint32_t m_nBoucles = 0;

private:
    bool bSyn(uint32_t d) const { return (m_dwSyntaxe & d) != 0; }
    uint8_t byTrad(uint8_t c) const { return m_pbyTraduction ? m_pbyTraduction[c] : c; }
    // The flags run parallel to the pattern, one per byte; a null array means that no byte is
    // quoted.
    bool bLitteral(const uint8_t* p) const { return m_pbyLitteral != nullptr && m_pbyLitteral[p - m_pDebut] != 0; }

    // Called before emitting, so that the program never grows past the limit, even for a moment.
    bool bTropGrand(size_t nAjout) const { return m_Code.size() + nAjout > kcbPROGRAMME_MAX; }
    void Emet(uint8_t b) { m_Code.push_back(b); }
    void Emet32(uint32_t v) {
        uint8_t a[4];
        s_Ecrit32(a, v);
        m_Code.insert(m_Code.end(), a, a + 4);
    }
    void EmetOp32(uint8_t op, uint32_t v) { Emet(op), Emet32(v); }
    // Fits the 5-byte OP_ALT and OP_JMP. OP_LOOP and OP_VIDE are 9 bytes long with the offset
    // last, so nRepetition works theirs out itself.
    void Patch(size_t nInstr, size_t nCible) {
        // The offset is relative to the end of the 5-byte jump.
        s_Ecrit32(&m_Code[nInstr + 1], static_cast<uint32_t>(static_cast<int64_t>(nCible) - int64_t(nInstr + 5)));
    }

    // Each byte becomes its own item, so in "ab*" the star repeats the 'b' alone.
    int nCaractere(uint8_t c) {
        if (bTropGrand(2)) return REERR_ESIZE;
        m_nDernier = static_cast<int64_t>(m_Code.size());
        Emet(OP_CHAR), Emet(byTrad(c));
        return 0;
    }
    // An anchor leaves no operand behind, so a '*' after '^' goes through the rules for a
    // repetition with nothing to repeat.
    int nAncre(uint8_t op) {
        if (bTropGrand(1)) return REERR_ESIZE;
        Emet(op);
        m_nDernier = -1;
        return 0;
    }
    int nListe();
    int nRepetition(uint32_t nMin, uint32_t nMax);
    int nIntervalle(bool* pbLitteral);
    bool bDebutDeLigne(const uint8_t* pChapeau) const;
    bool bFinDeLigne(const uint8_t* pApres) const;

    const uint8_t* m_pDebut;
    const uint8_t* m_p;
    const uint8_t* m_pFin;
    const uint8_t* m_pbyLitteral;
    uint32_t m_dwSyntaxe;
    const unsigned char* m_pbyTraduction;
    // An offset into m_Code. Whatever inserts or removes code before it must reset it, as the
    // alternation case does.
    int64_t m_nDernier = -1;  // start of the last repeatable item, -1 when none
    STNiveau m_Niveau{0, {}, 0, 0, 0, 0};
    std::vector<STNiveau> m_Pile;
    uint32_t m_dwFermes = 0;  // groups 1 to 9 that a back reference may name here
};

// '^' is an anchor at the start of the pattern or right after an opening
// parenthesis or an alternation operator.
bool CCompilateur::bDebutDeLigne(const uint8_t* pChapeau) const {
    // Must come first: the next line reads the byte before the '^', which does not exist at the
    // start of the pattern.
    if (pChapeau == m_pDebut) return true;
    const uint8_t cAvant = pChapeau[-1];
    const bool bBackslash = pChapeau - 2 >= m_pDebut && pChapeau[-2] == '\\';
    return (cAvant == '(' && (bSyn(dwRE_NO_BK_PARENS) || bBackslash)) ||
           (cAvant == '|' && (bSyn(dwRE_NO_BK_VBAR) || bBackslash)) ||
           (cAvant == '\n' && bSyn(dwRE_NEWLINE_ALT));
}

// '$' is an anchor at the end of the pattern or right before a closing
// parenthesis or an alternation operator.
bool CCompilateur::bFinDeLigne(const uint8_t* pApres) const {
    if (pApres == m_pFin) return true;
    const uint8_t c = *pApres;
    const bool bBackslash = c == '\\';
    // 0 stands in when no byte follows, so a backslash at the very end is not read past and
    // matches neither operator.
    const uint8_t c2 = pApres + 1 < m_pFin ? pApres[1] : 0;
    return (bSyn(dwRE_NO_BK_PARENS) ? c == ')' : bBackslash && c2 == ')') ||
           (bSyn(dwRE_NO_BK_VBAR) ? c == '|' : bBackslash && c2 == '|') ||
           (c == '\n' && bSyn(dwRE_NEWLINE_ALT));
}

// Called with m_p just after '['; on success m_p is past the closing ']'. The list becomes a
// 256-bit map, one bit per byte value: 'a' (0x61) is bit 1 of byte 12.
int CCompilateur::nListe() {
    uint8_t abyBits[32] = {};
    // The bit set is that of the translated byte, so with a table that folds case, 'A' in the list
    // sets the bit of 'a'.
    auto Ajoute = [&](uint8_t c) {
        const uint8_t t = byTrad(c);
        abyBits[t >> 3] |= uint8_t(1u << (t & 7));
    };
    if (m_p == m_pFin) return REERR_EBRACK;
    bool bNegation = false;
    if (*m_p == '^') bNegation = true, ++m_p;
    // Taken after the '^', so that a ']' in first place is a member in "[]a]" and in "[^]a]"
    // alike.
    const uint8_t* pPremier = m_p;
    // One member: a byte, escaped in lists when the syntax says so.
    auto Membre = [&](uint8_t* pc) -> int {
        if (m_p == m_pFin) return REERR_EBRACK;
        *pc = *m_p++;
        if (*pc == '\\' && bSyn(dwRE_BACKSLASH_ESCAPE_IN_LISTS)) {
            if (m_p == m_pFin) return REERR_EESCAPE;
            *pc = *m_p++;
        }
        return 0;
    };
    for (;;) {
        if (m_p == m_pFin) return REERR_EBRACK;
        if (*m_p == ']' && m_p != pPremier) {
            ++m_p;
            break;
        }
        if (*m_p == '[' && bSyn(dwRE_CHAR_CLASSES) && m_p + 1 < m_pFin && m_p[1] == ':') {
            // "[:name:]" with a name of at most 6 bytes; otherwise '[' and ':'
            // are members and the rest is read again.
            const uint8_t* pNom = m_p + 2;
            const uint8_t* q = pNom;
            while (q < m_pFin && q - pNom < 6 && *q != ':' && *q != ']') ++q;
            // Testing q + 1 first keeps both reads inside the pattern. A well-formed but unknown
            // name is an error, not a set of plain members.
            if (q + 1 < m_pFin && q[0] == ':' && q[1] == ']') {
                const int nClasse = s_nClasse(reinterpret_cast<const char*>(pNom), static_cast<int>(q - pNom));
                if (nClasse < 0) return REERR_ECTYPE;
                for (int b = 0; b < 256; ++b)
                    if (s_bDansClasse(nClasse, uint8_t(b))) Ajoute(uint8_t(b));
                m_p = q + 2;
                continue;
            }
            Ajoute('[');
            ++m_p;
            continue;
        }
        uint8_t c;
        int nErr = Membre(&c);
        if (nErr) return nErr;
        // "x-y" is a range unless the '-' is the last member.
        if (m_p + 1 < m_pFin && m_p[0] == '-' && m_p[1] != ']') {
            // The end of the range goes through Membre as well, so it may be escaped under the
            // same syntax flag.
            ++m_p;
            uint8_t cFin;
            if ((nErr = Membre(&cFin)) != 0) return nErr;
            // A reversed range such as "z-a" adds nothing unless the syntax makes it an error. The
            // bounds compared are the bytes as written, before translation.
            if (cFin < c) {
                if (bSyn(dwRE_NO_EMPTY_RANGES)) return REERR_ERANGE;
            } else {
                // The counter is an int because a range may end at 0xFF, where a byte counter
                // would wrap to 0 and never stop.
                for (int b = c; b <= cFin; ++b) Ajoute(uint8_t(b));
            }
            continue;
        }
        Ajoute(c);
    }
    if (bNegation) {
        for (uint8_t& b : abyBits) b = uint8_t(~b);
        // Done after the inversion, which would otherwise set the newline's bit again. A newline
        // listed explicitly is already clear, and clearing it twice changes nothing.
        if (bSyn(dwRE_HAT_LISTS_NOT_NEWLINE)) {
            const uint8_t t = byTrad('\n');
            abyBits[t >> 3] &= uint8_t(~(1u << (t & 7)));
        }
    }
    if (bTropGrand(33)) return REERR_ESIZE;
    m_nDernier = static_cast<int64_t>(m_Code.size());
    Emet(OP_SET);
    m_Code.insert(m_Code.end(), abyBits, abyBits + 32);
    return 0;
}

// Rewrites the last item (from m_nDernier to the end) as repeated nMin to
// nMax times (kdwINFINI: no upper bound).
int CCompilateur::nRepetition(uint32_t nMin, uint32_t nMax) {
    // Needs m_nDernier at 0 or above. It is left unchanged, so the rewritten code is itself the
    // last item and a following interval repeats all of it.
    const size_t nDebut = static_cast<size_t>(m_nDernier);
    // The body can be copied anywhere because its jumps are relative and stay inside it.
    std::vector<uint8_t> Corps(m_Code.begin() + static_cast<ptrdiff_t>(nDebut), m_Code.end());
    m_Code.resize(nDebut);
    const uint64_t cb = Corps.size();
    // The size check makes sure the item is a single instruction and not a longer sequence that
    // starts with one. cb is 0 after an earlier "{0}" removed its operand, and Corps[0] must not
    // be read then.
    const bool bSimple = cb != 0 && s_bAtomeRpt(Corps[0]) && s_acbInstruction[Corps[0]] == cb;
    if (bSimple) {
        if (bTropGrand(9 + cb)) return REERR_ESIZE;
        // "b*" becomes 11 bytes: the opcode, minimum 0, no upper bound, then the 2-byte OP_CHAR.
        Emet(OP_RPT), Emet32(nMin), Emet32(nMax);
        m_Code.insert(m_Code.end(), Corps.begin(), Corps.end());
        return 0;
    }
    // Zero repetitions: the body is already out of m_Code and nothing replaces it. Its groups keep
    // their numbers.
    if (nMax == 0) return 0;
    // An optional copy whose body can match nothing ends the repetition when
    // it does (like a loop iteration that does not advance), so that nested
    // repetitions do not try the same empty matches over and over.
    const bool bVide = nMax != kdwINFINI && nMax > nMin && s_bPeutEtreVide(Corps);
    // 5 bytes for OP_ALT, plus 5 for OP_MARK and 9 for OP_VIDE when the empty check is needed.
    // This must agree with the emission below, since nFin is computed from it.
    const uint64_t cbOption = 5 + cb + (bVide ? 14 : 0);
    uint64_t cbTotal;
    if (nMax == kdwINFINI)
        cbTotal = (nMin == 0 ? 5 : 0) + uint64_t(nMin == 0 ? 0 : nMin - 1) * cb + 5 + cb + 9;
    else
        cbTotal = uint64_t(nMin) * cb + uint64_t(nMax - nMin) * cbOption;
    // The total is computed in 64 bits and checked before any copy is made, so nested intervals
    // are refused without first building their huge code.
    if (m_Code.size() + cbTotal > kcbPROGRAMME_MAX) return REERR_ESIZE;
    m_Code.reserve(m_Code.size() + cbTotal);
    if (nMax == kdwINFINI) {
        // [ALT end] copies... L: MARK k; body; LOOP k -> L; end:
        size_t nAlt = 0;
        // Lets the matcher skip the loop entirely; the target is patched once the end is known.
        // With a minimum of 1 or more the body must run, so there is no such exit.
        if (nMin == 0) nAlt = m_Code.size(), EmetOp32(OP_ALT, 0);
        // nMin - 1 copies, as the loop body that follows gives the last required pass. For a
        // 14-byte body, {2,} takes 14 + 5 + 14 + 9 = 42 bytes.
        for (uint32_t i = 1; i < nMin; ++i) m_Code.insert(m_Code.end(), Corps.begin(), Corps.end());
        const uint32_t k = m_nBoucles++;
        const size_t nBoucle = m_Code.size();
        EmetOp32(OP_MARK, k);
        m_Code.insert(m_Code.end(), Corps.begin(), Corps.end());
        const size_t nLoop = m_Code.size();
        Emet(OP_LOOP), Emet32(k);
        // Negative offset back to OP_MARK, so each pass marks its start anew. With a 14-byte body
        // it is -(5 + 14 + 9) = -28.
        Emet32(static_cast<uint32_t>(static_cast<int64_t>(nBoucle) - int64_t(nLoop + 9)));
        if (nMin == 0) Patch(nAlt, m_Code.size());
        return 0;
    }
    for (uint32_t i = 0; i < nMin; ++i) m_Code.insert(m_Code.end(), Corps.begin(), Corps.end());
    // Optional copies: each skips straight to the end when not taken.
    const size_t nFin = m_Code.size() + size_t(nMax - nMin) * cbOption;
    // One slot serves all the copies, since each one marks it again before its body.
    const uint32_t k = bVide ? m_nBoucles++ : 0;
    for (uint32_t i = nMin; i < nMax; ++i) {
        const size_t nAlt = m_Code.size();
        EmetOp32(OP_ALT, 0);
        // The target is nFin and not the next copy: once one optional copy is refused, the later
        // ones are not tried.
        Patch(nAlt, nFin);
        if (bVide) EmetOp32(OP_MARK, k);
        m_Code.insert(m_Code.end(), Corps.begin(), Corps.end());
        if (bVide) {
            const size_t nVide = m_Code.size();
            Emet(OP_VIDE), Emet32(k);
            Emet32(static_cast<uint32_t>(static_cast<int64_t>(nFin) - int64_t(nVide + 9)));
        }
    }
    return 0;
}

// Reads "{m}", "{m,}", "{m,n}" or "{,n}" after the opening brace (already
// consumed; the closing one is "\}" when braces need a backslash). Sets
// *pbLitteral when the brace is to be taken as an ordinary character.
int CCompilateur::nIntervalle(bool* pbLitteral) {
    *pbLitteral = false;
    const bool bSansBk = bSyn(dwRE_NO_BK_BRACES);
    // Gives -1 when there are no digits, which tells "{,5}" from "{0,5}".
    auto Nombre = [&](int64_t* pn) {
        *pn = -1;
        while (m_p < m_pFin && *m_p >= '0' && *m_p <= '9') {
            *pn = (*pn < 0 ? 0 : *pn) * 10 + (*m_p - '0');
            // Capped at each digit, so a long run of digits cannot overflow.
            if (*pn > 0xFFFFFF) *pn = 0xFFFFFF;
            ++m_p;
        }
    };
    int64_t nMin, nMax;
    Nombre(&nMin);
    if (m_p < m_pFin && *m_p == ',') {
        ++m_p;
        Nombre(&nMax);
        // -2 keeps "{2,}" apart from a missing number (-1). "{,}" therefore means 0 or more.
        if (nMax < 0) nMax = -2;  // no upper bound
        if (nMin < 0) nMin = 0;
    } else {
        nMax = nMin;
    }
    if (m_p == m_pFin) return REERR_EBRACE;
    if (bSansBk) {
        if (*m_p != '}') {
            // A brace with something else inside: error unless at the end.
            while (m_p < m_pFin && *m_p != '}') ++m_p;
            // Without any closing brace the error is REERR_EBRACE; with one further on, the
            // contents are at fault and it is REERR_BADBR.
            return m_p == m_pFin ? REERR_EBRACE : REERR_BADBR;
        }
        ++m_p;
    } else {
        if (*m_p != '\\') {
            while (m_p + 1 < m_pFin && !(m_p[0] == '\\' && m_p[1] == '}')) ++m_p;
            return m_p + 1 >= m_pFin ? REERR_EBRACE : REERR_BADBR;
        }
        if (m_p + 1 == m_pFin) return REERR_EESCAPE;
        if (m_p[1] != '}') return REERR_BADBR;
        m_p += 2;
    }
    // Still -1 here means no number and no comma, as in "{}".
    if (nMin < 0) return REERR_BADBR;
    if (nMax != -2 && nMax < nMin) return REERR_BADBR;
    if (nMin > nRE_DUP_MAX || nMax > nRE_DUP_MAX) return REERR_ESIZE;
    // Tested after the syntax checks, so a malformed interval is an error even when it has no
    // operand.
    if (m_nDernier < 0) {
        if (bSyn(dwRE_CONTEXT_INVALID_OPS)) return REERR_BADRPT;
        // No operand: the interval is dropped.
        return 0;
    }
    return nRepetition(static_cast<uint32_t>(nMin), nMax == -2 ? kdwINFINI : static_cast<uint32_t>(nMax));
}

// Each turn takes one pattern element. The first switch either emits it at once and continues, or
// sets eSens, which the second switch acts on. On an error m_Code is left half built and must not
// be used.
int CCompilateur::nCompile() {
    m_Code.reserve(64);
    while (m_p < m_pFin) {
        const uint8_t* pCar = m_p;
        uint8_t c = *m_p++;
        int nErr = 0;
        // Checked before any meaning is looked up, so a quoted byte is never an operator.
        if (bLitteral(pCar)) {
            nErr = nCaractere(c);
            if (nErr) return nErr;
            continue;
        }
        // What a character means; a backslash picks the meaning of the next one.
        enum { ORDINAIRE, GROUPE, FIN_GROUPE, ALTERNE, INTERVALLE, REPETE, BACKREF } eSens = ORDINAIRE;
        bool bBackslash = false;
        switch (c) {
        case '^':
            if (pCar == m_pDebut || bSyn(dwRE_CONTEXT_INDEP_ANCHORS) || bDebutDeLigne(pCar)) {
                if ((nErr = nAncre(OP_BOL)) != 0) return nErr;
                continue;
            }
            break;
        case '$':
            if (m_p == m_pFin || bSyn(dwRE_CONTEXT_INDEP_ANCHORS) || bFinDeLigne(m_p)) {
                if ((nErr = nAncre(OP_EOL)) != 0) return nErr;
                continue;
            }
            break;
        case '+':
        case '?':
            if (!bSyn(dwRE_BK_PLUS_QM) && !bSyn(dwRE_LIMITED_OPS)) eSens = REPETE;
            break;
        case '*': eSens = REPETE; break;
        case '.':
            if (bTropGrand(33)) return REERR_ESIZE;
            m_nDernier = static_cast<int64_t>(m_Code.size());
            // The one-byte OP_ANY is right only when '.' takes all 256 values; if newline or the
            // zero byte is refused, a 33-byte set does the work.
            if (bSyn(dwRE_DOT_NEWLINE) && !bSyn(dwRE_DOT_NOT_NULL)) {
                Emet(OP_ANY);
            } else {
                uint8_t abyBits[32];
                std::memset(abyBits, 0xFF, sizeof abyBits);
                auto Retire = [&](uint8_t x) {
                    const uint8_t t = byTrad(x);
                    abyBits[t >> 3] &= uint8_t(~(1u << (t & 7)));
                };
                if (!bSyn(dwRE_DOT_NEWLINE)) Retire('\n');
                if (bSyn(dwRE_DOT_NOT_NULL)) Retire(0);
                Emet(OP_SET);
                m_Code.insert(m_Code.end(), abyBits, abyBits + 32);
            }
            continue;
        case '[':
            if ((nErr = nListe()) != 0) return nErr;
            continue;
        case '(':
            if (bSyn(dwRE_NO_BK_PARENS)) eSens = GROUPE;
            break;
        case ')':
            if (bSyn(dwRE_NO_BK_PARENS)) eSens = FIN_GROUPE;
            break;
        case '\n':
            if (bSyn(dwRE_NEWLINE_ALT)) eSens = ALTERNE;
            break;
        case '|':
            if (bSyn(dwRE_NO_BK_VBAR) && !bSyn(dwRE_LIMITED_OPS)) eSens = ALTERNE;
            break;
        case '{':
            if (bSyn(dwRE_INTERVALS) && bSyn(dwRE_NO_BK_BRACES)) eSens = INTERVALLE;
            break;
        case '\\': {
            if (m_p == m_pFin) return REERR_EESCAPE;
            bBackslash = true;
            // From here c is the escaped character; a fallback to nCaractere therefore emits it
            // without its backslash.
            c = *m_p++;
            const bool bGnu = !bSyn(dwRE_NO_GNU_OPS);
            switch (c) {
            case '(':
                if (!bSyn(dwRE_NO_BK_PARENS)) eSens = GROUPE;
                break;
            case ')':
                if (!bSyn(dwRE_NO_BK_PARENS)) eSens = FIN_GROUPE;
                break;
            case '|':
                if (!bSyn(dwRE_NO_BK_VBAR) && !bSyn(dwRE_LIMITED_OPS)) eSens = ALTERNE;
                break;
            case '{':
                if (bSyn(dwRE_INTERVALS) && !bSyn(dwRE_NO_BK_BRACES)) eSens = INTERVALLE;
                break;
            case '+':
            case '?':
                if (bSyn(dwRE_BK_PLUS_QM) && !bSyn(dwRE_LIMITED_OPS)) eSens = REPETE;
                break;
            case 'w':
            case 'W':
                if (bGnu) {
                    if (bTropGrand(1)) return REERR_ESIZE;
                    m_nDernier = static_cast<int64_t>(m_Code.size());
                    Emet(c == 'w' ? OP_WORDCHAR : OP_NOTWORDCHAR);
                    continue;
                }
                break;
            case '<': case '>': case 'b': case 'B': case '`': case '\'':
                if (bGnu) {
                    const uint8_t op = c == '<' ? OP_WORDBEG : c == '>' ? OP_WORDEND : c == 'b' ? OP_WORDBOUND
                                     : c == 'B' ? OP_NOTWORDBOUND : c == '`' ? OP_BEGBUF : OP_ENDBUF;
                    if ((nErr = nAncre(op)) != 0) return nErr;
                    continue;
                }
                break;
            default:
                if (c >= '1' && c <= '9' && !bSyn(dwRE_NO_BK_REFS)) eSens = BACKREF;
                break;
            }
            break;
        }
        default: break;
        }

        switch (eSens) {
        case ORDINAIRE:
            nErr = nCaractere(c);
            break;
        case BACKREF: {
            const uint32_t g = c - '0';
            // Refuses a group that is still open, as in "(a\1)", or one closed in another
            // alternative, as in "(a)|\1".
            if (!(m_dwFermes & (1u << g))) return REERR_ESUBREG;
            if (bTropGrand(5)) return REERR_ESIZE;
            m_nDernier = static_cast<int64_t>(m_Code.size());
            EmetOp32(OP_BACKREF, g);
            break;
        }
        case GROUPE: {
            if (bTropGrand(5)) return REERR_ESIZE;
            const uint32_t g = ++m_nGroupes;
            m_Pile.push_back(std::move(m_Niveau));
            // Built before OP_START is emitted: the size is then the group's start, and size + 5
            // is where its first alternative begins.
            m_Niveau = STNiveau{m_Code.size() + 5, {}, g, m_Code.size(), m_dwFermes, 0};
            EmetOp32(OP_START, g);
            m_nDernier = -1;
            break;
        }
        case FIN_GROUPE: {
            if (m_Pile.empty()) {
                // Under this flag a closing parenthesis with no open group is an ordinary
                // character.
                if (bSyn(dwRE_UNMATCHED_RIGHT_PAREN_ORD)) {
                    nErr = nCaractere(c);
                    break;
                }
                return REERR_ERPAREN;
            }
            if (bTropGrand(5)) return REERR_ESIZE;
            // The jumps land on OP_STOP, not after it, so the group is closed whichever
            // alternative matched.
            for (size_t nSaut : m_Niveau.anSauts) Patch(nSaut, m_Code.size());
            EmetOp32(OP_STOP, m_Niveau.nGroupe);
            m_dwFermes |= m_Niveau.dwFermesAlternatives;
            if (m_Niveau.nGroupe <= 9) m_dwFermes |= 1u << m_Niveau.nGroupe;
            // The item is the whole group from its OP_START, so a repetition also repeats the
            // capture. It must be read before m_Niveau is replaced by the enclosing level.
            m_nDernier = static_cast<int64_t>(m_Niveau.nDebutGroupe);
            m_Niveau = std::move(m_Pile.back());
            m_Pile.pop_back();
            break;
        }
        case ALTERNE: {
            // ALT over this alternative, at its start; a jump to the end after it.
            if (bTropGrand(10)) return REERR_ESIZE;
            const size_t nAlt = m_Niveau.nBegAlt;
            // Moves the alternative 5 bytes on. Its inner jumps are relative and move with it. For
            // "a|b": OP_ALT at 0, 'a' at 5, OP_JMP at 7, 'b' at 12.
            m_Code.insert(m_Code.begin() + static_cast<ptrdiff_t>(nAlt), 5, uint8_t(0));
            m_Code[nAlt] = OP_ALT;
            m_Niveau.anSauts.push_back(m_Code.size());
            EmetOp32(OP_JMP, 0);
            // With a third alternative, the next OP_ALT is inserted exactly at this target, so the
            // alternatives chain without patching this one again.
            Patch(nAlt, m_Code.size());
            m_Niveau.nBegAlt = m_Code.size();
            m_Niveau.dwFermesAlternatives |= m_dwFermes;
            // The new alternative may name only what was closed before the level began.
            m_dwFermes = m_Niveau.dwFermesAvant;
            m_nDernier = -1;
            break;
        }
        case INTERVALLE: {
            // With no operand and neither flag set, the brace is an ordinary character and what
            // follows it is read as normal pattern text.
            if (m_nDernier < 0 && !bSyn(dwRE_CONTEXT_INDEP_OPS) && !bSyn(dwRE_CONTEXT_INVALID_OPS)) {
                nErr = nCaractere(c);
                break;
            }
            bool bLitteralAccolade;
            nErr = nIntervalle(&bLitteralAccolade);
            break;
        }
        case REPETE: {
            if (m_nDernier < 0) {
                if (bSyn(dwRE_CONTEXT_INVALID_OPS)) return REERR_BADRPT;
                if (!bSyn(dwRE_CONTEXT_INDEP_OPS)) {
                    nErr = nCaractere(c);
                    break;
                }
            }
            // A run of repetition operators acts as one.
            bool bZero = false, bPlusieurs = false;
            for (;;) {
                bZero |= c != '+';
                bPlusieurs |= c != '?';
                // A quoted '*' ends the run and is compiled as a character on the next turn.
                if (m_p == m_pFin || bLitteral(m_p)) break;
                const uint8_t n = *m_p;
                if (n == '*' || (!bSyn(dwRE_BK_PLUS_QM) && !bSyn(dwRE_LIMITED_OPS) && (n == '+' || n == '?'))) {
                    c = n, ++m_p;
                } else if (bSyn(dwRE_BK_PLUS_QM) && n == '\\' && m_p + 1 < m_pFin &&
                           (m_p[1] == '+' || m_p[1] == '?') && !bSyn(dwRE_LIMITED_OPS)) {
                    c = m_p[1], m_p += 2;
                } else {
                    break;
                }
            }
            if (m_nDernier < 0) break;  // nothing to repeat: dropped
            nErr = nRepetition(bZero ? 0 : 1, bPlusieurs ? kdwINFINI : 1);
            break;
        }
        }
        (void)bBackslash;
        if (nErr) return nErr;
    }
    // A level still waiting means a group was never closed.
    if (!m_Pile.empty()) return REERR_EPAREN;
    if (bTropGrand(1)) return REERR_ESIZE;
    // Top-level alternatives have no OP_STOP, so their jumps go to the final OP_SUCCEED.
    for (size_t nSaut : m_Niveau.anSauts) Patch(nSaut, m_Code.size());
    Emet(OP_SUCCEED);
    return 0;
}

}  // namespace
}  // namespace detail

int re_nCompile(const char* pszPattern, size_t nLongueur, uint32_t dwSyntax, const uint8_t* pbyLitteral,
                re_pattern_buffer* pBuffer) {
    // Both pointers must be null or come from malloc, so a new structure has to be cleared before
    // its first use. The translate and fastmap members are kept, as they are inputs.
    std::free(pBuffer->buffer);
    std::free(pBuffer->pnResteMax);
    pBuffer->buffer = nullptr;
    pBuffer->pnResteMax = nullptr;
    pBuffer->bSansReferences = false;
    pBuffer->bToutConsommable = true;
    pBuffer->allocated = pBuffer->used = 0;
    pBuffer->re_nsub = 0;
    pBuffer->nBoucles = 0;
    pBuffer->syntax = dwSyntax;
    pBuffer->fastmap_accurate = 0;
    int nErr;
    try {
        // A null pattern compiles as an empty one, giving a program of a single OP_SUCCEED.
        detail::CCompilateur clComp(reinterpret_cast<const uint8_t*>(pszPattern ? pszPattern : ""),
                                    pszPattern ? nLongueur : 0, dwSyntax, pbyLitteral, pBuffer->translate);
        nErr = clComp.nCompile();
        if (nErr == 0) {
            auto* pby = static_cast<uint8_t*>(std::malloc(clComp.m_Code.size()));
            if (pby == nullptr) return REERR_ESPACE;
            std::memcpy(pby, clComp.m_Code.data(), clComp.m_Code.size());
            // Set only once compilation has succeeded, so after a pattern error the buffer is null
            // and its sizes are 0.
            pBuffer->buffer = pby;
            pBuffer->allocated = pBuffer->used = static_cast<uint32_t>(clComp.m_Code.size());
            pBuffer->re_nsub = clComp.m_nGroupes;
            pBuffer->nBoucles = clComp.m_nBoucles;
            detail::s_Analyse(pBuffer);
        }
    } catch (const std::bad_alloc&) {
        // The vectors of the compiler throw when memory runs out; callers get an error code
        // instead.
        nErr = REERR_ESPACE;
    }
    // Built only when the caller supplied a fastmap, and after the program is in place.
    if (nErr == 0 && pBuffer->fastmap != nullptr && re_compile_fastmap(pBuffer) != 0) nErr = REERR_ESPACE;
    return nErr;
}

// Uses the syntax last given to re_set_syntax and quotes no byte. Returns null on success,
// otherwise a message for the error.
const char* re_compile_pattern(const char* pszPattern, size_t nLongueur, re_pattern_buffer* pBuffer) {
    pBuffer->no_sub = 0;
    pBuffer->regs_allocated = nREGS_NONALLOUES;
    pBuffer->newline_anchor = 1;
    const int nErr = re_nCompile(pszPattern, nLongueur, s_dwSyntaxeGlobale, nullptr, pBuffer);
    return nErr == 0 ? nullptr : re_pszMessage(nErr);
}

}  // namespace kvregex
