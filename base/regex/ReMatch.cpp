// The backtracking matcher. It runs the byte code with an explicit failure
// stack (no native recursion) and keeps the longest overall match: after a
// success it goes on backtracking, and stops early only when a match reaches
// the end of the text. The group registers are those of the first path that
// reached the best length. Every instruction and every backtrack counts one
// step against the budget of the call.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/regex/ReEngine.h"
#include "base/regex/RegExpAllocateur.h"
#include "base/regex/detail/ReProgramme.h"
#include "base/regex/detail/ReMatcher.h"

namespace kvregex {

CRegExpAllocateur::~CRegExpAllocateur() {
    if (m_pPile != m_aPileInline) std::free(m_pPile);
    std::free(m_pnGroupesTas);
    std::free(m_pnBouclesTas);
}

bool CRegExpAllocateur::bPrepare(size_t nGroupes, size_t nBoucles) {
    if (nGroupes > nGROUPES_INLINE && nGroupes > m_nGroupesTas) {
        std::free(m_pnGroupesTas);
        m_nGroupesTas = 0;
        m_pnGroupesTas = static_cast<int32_t*>(std::malloc(nGroupes * nMOTS_PAR_GROUPE * sizeof(int32_t)));
        if (m_pnGroupesTas == nullptr) return false;
        m_pnGroupes = m_pnGroupesTas;
        m_nGroupesTas = nGroupes;
    }
    if (nBoucles > std::size(m_anBouclesInline) && nBoucles > m_nBouclesTas) {
        std::free(m_pnBouclesTas);
        m_nBouclesTas = 0;
        m_pnBouclesTas = static_cast<int32_t*>(std::malloc(nBoucles * sizeof(int32_t)));
        if (m_pnBouclesTas == nullptr) return false;
        m_pnBoucles = m_pnBouclesTas;
        m_nBouclesTas = nBoucles;
    }
    return true;
}

bool CRegExpAllocateur::bAgrandit() {
    const size_t nNouvelle = m_nCapacite * 2;
    if (nNouvelle * sizeof(STReCadre) > cbPILE_MAX) return false;
    auto* p = static_cast<STReCadre*>(std::malloc(nNouvelle * sizeof(STReCadre)));
    if (p == nullptr) return false;
    std::memcpy(p, m_pPile, m_nCapacite * sizeof(STReCadre));
    if (m_pPile != m_aPileInline) std::free(m_pPile);
    m_pPile = p;
    m_nCapacite = nNouvelle;
    return true;
}

namespace detail {
namespace {

enum ECadre : uint32_t { CA_CHOIX, CA_RPT, CA_DEBUT, CA_FIN, CA_MARQUE };

inline bool s_bTestOctet(const uint8_t* pAtome, uint8_t t) {
    switch (pAtome[0]) {
    case OP_CHAR: return pAtome[1] == t;
    case OP_ANY: return true;
    default: return (pAtome[1 + (t >> 3)] >> (t & 7)) & 1;
    }
}

// States already explored by one call. A long call on a program without
// back references remembers, at its choice instructions, the state it
// reached them in: the instruction, the position, and for each loop whether
// its current iteration has advanced (its mark equals the position; a mark
// is never beyond the position, so that is all its later tests can tell).
// Everything that can follow depends on nothing else, and the first visit
// explored it all before the matcher came back to an older choice, so a
// second visit can reach no longer match (and the groups come from the first
// path reaching the best length): it is cut. A search keeps the states of
// the start positions that failed: from them nothing matches at all. Nested
// repetitions that split a text in exponentially many ways, and searches
// that would try the same states from every start position, then cost about
// the number of distinct states.
//
// An unbounded repetition of one byte test (a*, .*, [a-z]+) explores, from
// where it starts, the rest of its run of matching bytes, then goes on from
// each position of the run, longest first. For each such instruction the
// memo keeps the last run seen and the positions of it already gone on from
// (past the start of the visit that went on from them, so that no loop mark
// can equal them): a later visit in the same run neither reads the run again
// nor goes on from those positions.
class CMemoEtats {
public:
    // Steps a call runs before it starts remembering: short calls (the
    // masks' texts) pay nothing.
    static constexpr int64_t nPAS_AVANT = 100000;
    // States remembered in a table keyed by text only when the dense table
    // (one bit per instruction, loop flags and position) would pass 32 MB:
    // about 16 MB of them at most; beyond, the budget decides.
    static constexpr size_t nETATS_MAX = 250000;
    static constexpr uint64_t nBITS_MAX = uint64_t(1) << 28;

    // Last run of an unbounded repetition: the bytes [nDebut, nFin) pass its
    // test and nFin does not (or ends the text); the matcher went on after
    // it from every position in [nCouvert, nFin].
    struct STPlage {
        int32_t nDebut = INT32_MAX, nFin = -1, nCouvert = INT32_MAX;  // none yet
    };

    CMemoEtats(const re_pattern_buffer* pb, int nLongueur) : m_nBoucles(pb->nBoucles) {
        for (uint32_t pc = 0; pc < pb->used;) {
            const uint8_t op = pb->buffer[pc];
            const uint32_t cb = s_acbInstruction[op] + (op == OP_RPT ? s_acbInstruction[pb->buffer[pc + 9]] : 0);
            if (op == OP_ALT || op == OP_MARK || op == OP_LOOP || op == OP_RPT) m_adwChoix.push_back(pc);
            if (op == OP_RPT && s_dwLit32(pb->buffer + pc + 5) == 0xFFFFFFFF) m_adwSuites.push_back(pc + cb);
            pc += cb;
        }
        m_Plages.resize(m_adwSuites.size());
        m_nPositions = uint64_t(std::max(0, nLongueur)) + 1;
        if (m_nBoucles < 20) {
            const uint64_t nBits = (uint64_t(m_adwChoix.size()) << m_nBoucles) * m_nPositions;
            if (nBits <= nBITS_MAX) m_abyBits.assign(static_cast<size_t>((nBits + 7) / 8), 0);
        }
        m_bDense = !m_abyBits.empty() || m_adwChoix.empty();
    }

    // True when the state was seen before; remembers it otherwise.
    bool bDejaVu(uint32_t pc, int32_t pos, const int32_t* pnMarques) {
        if (m_bDense) {
            const auto it = std::lower_bound(m_adwChoix.begin(), m_adwChoix.end(), pc);
            if (it == m_adwChoix.end() || *it != pc) return false;
            uint64_t nCle = uint64_t(it - m_adwChoix.begin()) << m_nBoucles;
            for (uint32_t j = 0; j < m_nBoucles; ++j) nCle |= uint64_t(pnMarques[j] == pos) << j;
            const uint64_t nBit = nCle * m_nPositions + uint64_t(pos);
            uint8_t& by = m_abyBits[static_cast<size_t>(nBit >> 3)];
            const uint8_t m = uint8_t(1u << (nBit & 7));
            if (by & m) return true;
            by = uint8_t(by | m);
            return false;
        }
        m_sCle.assign(reinterpret_cast<const char*>(&pc), 4);
        m_sCle.append(reinterpret_cast<const char*>(&pos), 4);
        for (uint32_t k = 0; k < m_nBoucles; k += 8) {
            uint8_t by = 0;
            for (uint32_t j = k; j < k + 8 && j < m_nBoucles; ++j) by = uint8_t(by | (pnMarques[j] == pos) << (j - k));
            m_sCle += static_cast<char>(by);
        }
        if (m_Etats.count(m_sCle)) return true;
        if (m_Etats.size() < nETATS_MAX) m_Etats.insert(m_sCle);
        return false;
    }

    // The run record of the unbounded repetition whose next instruction is
    // at pcSuite (null for any other instruction).
    STPlage* pPlage(uint32_t pcSuite) {
        const auto it = std::lower_bound(m_adwSuites.begin(), m_adwSuites.end(), pcSuite);
        if (it == m_adwSuites.end() || *it != pcSuite) return nullptr;
        return &m_Plages[static_cast<size_t>(it - m_adwSuites.begin())];
    }

private:
    uint32_t m_nBoucles;
    uint64_t m_nPositions = 1;
    std::vector<uint32_t> m_adwChoix;   // choice instructions, in program order
    std::vector<uint32_t> m_adwSuites;  // after each unbounded repetition, in order
    std::vector<STPlage> m_Plages;
    bool m_bDense = false;
    std::vector<uint8_t> m_abyBits;
    std::unordered_set<std::string> m_Etats;
    std::string m_sCle;
};

// The memo of one call (a match, or a search over all its start positions),
// made once the call has run long enough.
struct STReMemoAppel {
    int64_t nSeuil = 0;  // the memo starts when the budget falls below
    bool bSans = false;  // back references: nothing is cut
    std::unique_ptr<CMemoEtats> pMemo;
};

bool s_bAvecReferences(const re_pattern_buffer* pb) {
    for (uint32_t pc = 0; pc < pb->used;) {
        const uint8_t op = pb->buffer[pc];
        if (op == OP_BACKREF) return true;
        pc += s_acbInstruction[op] + (op == OP_RPT ? s_acbInstruction[pb->buffer[pc + 9]] : 0);
    }
    return false;
}

}  // namespace

int64_t s_nBudgetInitial(int nLongueur, int nStart) {
    return int64_t(std::max(0, nLongueur - nStart)) + 20000000;
}

namespace {

template <bool kTraduit, bool bGroupes>
int s_nExecuteLocal(const re_pattern_buffer* pb, const uint8_t* pTexte, int nLongueur, int nStart,
                    CRegExpAllocateur& clAlloc, int64_t& nBudget, int32_t* pnMeilleurs, STReMemoAppel& clMemo);

int s_nExecute(const re_pattern_buffer* pb, const uint8_t* pTexte, int nLongueur, int nStart,
               CRegExpAllocateur& clAlloc, int64_t& nBudget, int32_t* pnMeilleurs, bool bGroupes,
               STReMemoAppel& clMemo) {
    // The common cases (no translation table; groups that nobody reads) get
    // their own copies of the matcher, without the tests.
    if (pb->translate != nullptr) {
        return bGroupes
                   ? s_nExecuteLocal<true, true>(pb, pTexte, nLongueur, nStart, clAlloc, nBudget, pnMeilleurs, clMemo)
                   : s_nExecuteLocal<true, false>(pb, pTexte, nLongueur, nStart, clAlloc, nBudget, pnMeilleurs, clMemo);
    }
    return bGroupes
               ? s_nExecuteLocal<false, true>(pb, pTexte, nLongueur, nStart, clAlloc, nBudget, pnMeilleurs, clMemo)
               : s_nExecuteLocal<false, false>(pb, pTexte, nLongueur, nStart, clAlloc, nBudget, pnMeilleurs, clMemo);
}

}  // namespace

namespace {

// bGroupes false: nobody reads the groups (no registers wanted, no back
// reference), so their starts and ends are not tracked.
template <bool kTraduit, bool bGroupes>
int s_nExecuteLocal(const re_pattern_buffer* pb, const uint8_t* pTexte, int nLongueur, int nStart,
                    CRegExpAllocateur& clAlloc, int64_t& nBudgetAppel, int32_t* pnMeilleurs,
                    STReMemoAppel& clMemo) {
    // The budget is counted in a local, kept in a register, and handed back
    // on every way out.
    int64_t nBudget = nBudgetAppel;
    struct CRendBudget {
        int64_t& nCible;
        const int64_t& nSource;
        ~CRendBudget() { nCible = nSource; }
    } clRend{nBudgetAppel, nBudget};
    const uint8_t* const prog = pb->buffer;
    const unsigned char* const pbyTr = pb->translate;
    auto tr = [pbyTr](uint8_t c) -> uint8_t { return kTraduit ? pbyTr[c] : c; };
    const size_t nRegs = static_cast<size_t>(pb->re_nsub) + 1;
    int32_t* const pnRegs = clAlloc.pnGroupes();  // start, end of each group
    int32_t* const pnMarques = clAlloc.pnBoucles();
    if constexpr (bGroupes) std::fill(pnRegs, pnRegs + 2 * nRegs, -1);
    // The most bytes each instruction can still consume: a choice that could
    // not get past the best match found so far is not resumed (the groups
    // come from the first path that reached the best length, so a path that
    // only equals it changes nothing).
    const uint32_t* const pnReste = pb->pnResteMax;
    const bool bTout = pb->bToutConsommable;
    const uint8_t* const pbyConso = pb->abyConsommables;
    auto Consommable = [&](uint8_t c) {
        const uint8_t t = tr(c);
        return bTout || ((pbyConso[t >> 3] >> (t & 7)) & 1) || ((pbyConso[32 + (c >> 3)] >> (c & 7)) & 1);
    };
    std::fill(pnMarques, pnMarques + pb->nBoucles, -1);
    size_t nSommet = 0;
    int nMeilleur = -1;
    uint32_t pc = 0;
    int pos = nStart;
    auto Empile = [&](uint32_t nType, uint32_t dwPc, int32_t nPos, int32_t nAutre) -> bool {
        if (nSommet == clAlloc.nCapacite() && !clAlloc.bAgrandit()) return false;
        clAlloc.pPile()[nSommet++] = STReCadre{dwPc, nType, nPos, nAutre};
        return true;
    };
    auto Mot = [&](int p) { return p >= 0 && p < nLongueur && s_bMot(pTexte[p]); };
    // The memo, once the call has run long enough (null before, and for
    // programs with back references).
    auto Memo = [&]() -> CMemoEtats* {
        if (clMemo.pMemo) return clMemo.pMemo.get();
        if (nBudget > clMemo.nSeuil || clMemo.bSans) return nullptr;
        clMemo.bSans = s_bAvecReferences(pb);
        if (clMemo.bSans) return nullptr;
        clMemo.pMemo = std::make_unique<CMemoEtats>(pb, nLongueur);
        return clMemo.pMemo.get();
    };
    // True when this choice instruction was reached in this state before.
    auto DejaVu = [&](uint32_t pcChoix) {
        CMemoEtats* p = Memo();
        if (p == nullptr) return false;
        nBudget -= 1 + pb->nBoucles / 8;
        return p->bDejaVu(pcChoix, pos, pnMarques);
    };

#if defined(__GNUC__)
    // Each instruction that succeeds goes straight to the next one through
    // its own indirect jump (one shared jump predicts badly); the steps are
    // counted the same way.
    static const void* const s_apEtiquettes[OP_COUNT_] = {
        &&E_SUCCEED, &&E_CHAR, &&E_ANY, &&E_SET, &&E_STOP, &&E_STOP, &&E_BACKREF, &&E_BOL,
        &&E_EOL, &&E_BEGBUF, &&E_ENDBUF, &&E_NOTWORDCHAR, &&E_NOTWORDCHAR, &&E_WORDBEG, &&E_WORDEND,
        &&E_NOTWORDBOUND, &&E_NOTWORDBOUND, &&E_JMP, &&E_ALT, &&E_MARK, &&E_LOOP, &&E_RPT, &&E_VIDE};
#define SUIVANT                                                          \
    if (!bEchec) {                                                       \
        if (--nBudget < 0) return -2;                                    \
        i = prog + pc;                                                   \
        if (i[0] < OP_COUNT_) goto* s_apEtiquettes[i[0]];                \
        goto E_DEFAUT;                                                   \
    }                                                                    \
    break
#else
#define SUIVANT break
#endif
    for (;;) {
        if (--nBudget < 0) return -2;
        bool bEchec = false;
        const uint8_t* i = prog + pc;
        switch (i[0]) {
        case OP_SUCCEED:
        E_SUCCEED:
            if (pos > nMeilleur) {
                nMeilleur = pos;
                if constexpr (bGroupes) std::memcpy(pnMeilleurs, pnRegs, 2 * nRegs * sizeof(int32_t));
                // No path gets past the end, nor past a byte that no
                // instruction can consume: this match cannot be passed.
                if (pos == nLongueur || !Consommable(pTexte[pos])) return nMeilleur;
            }
            bEchec = true;
            SUIVANT;
        case OP_CHAR:
        E_CHAR:
            if (pos < nLongueur && tr(pTexte[pos]) == i[1]) ++pos, pc += 2;
            else bEchec = true;
            SUIVANT;
        case OP_ANY:
        E_ANY:
            if (pos < nLongueur) ++pos, ++pc;
            else bEchec = true;
            SUIVANT;
        case OP_SET:
        E_SET:
            if (pos < nLongueur && s_bTestOctet(i, tr(pTexte[pos]))) ++pos, pc += 33;
            else bEchec = true;
            SUIVANT;
        case OP_START:
        case OP_STOP: {
        E_STOP:
            if constexpr (!bGroupes) {
                // Nothing to record: on to the next instruction that does
                // something (each one passed still counts a step).
                pc += 5;
                while (prog[pc] == OP_START || prog[pc] == OP_STOP) pc += 5, --nBudget;
                SUIVANT;
            }
            const uint32_t g = s_dwLit32(i + 1);
            const size_t n = 2 * g + (i[0] == OP_STOP);
            if (!Empile(i[0] == OP_START ? CA_DEBUT : CA_FIN, g, pnRegs[n], 0)) return -2;
            pnRegs[n] = pos;
            pc += 5;
            SUIVANT;
        }
        case OP_BACKREF: {
        E_BACKREF:
            const uint32_t g = s_dwLit32(i + 1);
            const int d = pnRegs[2 * g], f = pnRegs[2 * g + 1];
            if (d < 0 || f < d || f - d > nLongueur - pos) {
                bEchec = true;
                break;
            }
            for (int k = 0; k < f - d && !bEchec; ++k) bEchec = tr(pTexte[d + k]) != tr(pTexte[pos + k]);
            if (!bEchec) pos += f - d, pc += 5;
            SUIVANT;
        }
        case OP_BOL:
        E_BOL:
            if (pos == 0 ? !pb->not_bol : (pb->newline_anchor && pTexte[pos - 1] == '\n')) ++pc;
            else bEchec = true;
            SUIVANT;
        case OP_EOL:
        E_EOL:
            if (pos == nLongueur ? !pb->not_eol : (pb->newline_anchor && pTexte[pos] == '\n')) ++pc;
            else bEchec = true;
            SUIVANT;
        case OP_BEGBUF:
        E_BEGBUF:
            if (pos == 0) ++pc;
            else bEchec = true;
            SUIVANT;
        case OP_ENDBUF:
        E_ENDBUF:
            if (pos == nLongueur) ++pc;
            else bEchec = true;
            SUIVANT;
        case OP_WORDCHAR:
        case OP_NOTWORDCHAR:
        E_NOTWORDCHAR:
            if (pos < nLongueur && s_bMot(pTexte[pos]) == (i[0] == OP_WORDCHAR)) ++pos, ++pc;
            else bEchec = true;
            SUIVANT;
        case OP_WORDBEG:
        E_WORDBEG:
            if (Mot(pos) && !Mot(pos - 1)) ++pc;
            else bEchec = true;
            SUIVANT;
        case OP_WORDEND:
        E_WORDEND:
            if (Mot(pos - 1) && !Mot(pos)) ++pc;
            else bEchec = true;
            SUIVANT;
        case OP_WORDBOUND:
        case OP_NOTWORDBOUND:
        E_NOTWORDBOUND:
            if ((Mot(pos - 1) != Mot(pos)) == (i[0] == OP_WORDBOUND)) ++pc;
            else bEchec = true;
            SUIVANT;
        case OP_JMP:
        E_JMP:
            pc = static_cast<uint32_t>(int64_t(pc) + 5 + s_nLit32(i + 1));
            SUIVANT;
        case OP_ALT:
        E_ALT:
            if (DejaVu(pc)) {
                bEchec = true;
                break;
            }
            if (!Empile(CA_CHOIX, static_cast<uint32_t>(int64_t(pc) + 5 + s_nLit32(i + 1)), pos, 0)) return -2;
            pc += 5;
            SUIVANT;
        case OP_MARK: {
        E_MARK:
            const uint32_t k = s_dwLit32(i + 1);
            if (!Empile(CA_MARQUE, k, pnMarques[k], 0)) return -2;
            pnMarques[k] = pos;
            // The start of an iteration no longer depends on where the
            // previous one began: a state worth remembering.
            if (DejaVu(pc)) bEchec = true;
            else pc += 5;
            SUIVANT;
        }
        case OP_LOOP:
        E_LOOP:
            // Another iteration only when this one advanced: an empty
            // iteration would loop for ever.
            if (pos != pnMarques[s_dwLit32(i + 1)]) {
                if (DejaVu(pc)) {
                    bEchec = true;
                    break;
                }
                if (!Empile(CA_CHOIX, pc + 9, pos, 0)) return -2;
                pc = static_cast<uint32_t>(int64_t(pc) + 9 + s_nLit32(i + 5));
            } else {
                pc += 9;
            }
            SUIVANT;
        case OP_VIDE:
        E_VIDE:
            if (pos == pnMarques[s_dwLit32(i + 1)]) pc = static_cast<uint32_t>(int64_t(pc) + 9 + s_nLit32(i + 5));
            else pc += 9;
            SUIVANT;
        case OP_RPT: {
        E_RPT:
            if (DejaVu(pc)) {
                bEchec = true;
                break;
            }
            const uint32_t nMin = s_dwLit32(i + 1), nMax = s_dwLit32(i + 5);
            const uint8_t* pAtome = i + 9;
            const uint32_t pcSuite = pc + 9 + s_acbInstruction[pAtome[0]];
            const int64_t nPlace = nLongueur - pos;
            int nLimite = static_cast<int>(std::min<int64_t>(nPlace, nMax));
            // An unbounded repetition in a run already seen: the run's end
            // is known, and so are the positions already gone on from.
            CMemoEtats::STPlage* pPlage = nullptr;
            if (nMax == 0xFFFFFFFF && Memo() != nullptr) pPlage = clMemo.pMemo->pPlage(pcSuite);
            if (pPlage != nullptr && pPlage->nDebut <= pos && pos <= pPlage->nFin) nLimite = 0;
            else if (pPlage != nullptr && pos < pPlage->nDebut) nLimite = std::min(nLimite, pPlage->nDebut - pos);
            int n = 0;
            const uint8_t* pt = pTexte + pos;
            if (pAtome[0] == OP_SET) {
                const uint8_t* pBits = pAtome + 1;
                while (n < nLimite) {
                    const uint8_t t = tr(pt[n]);
                    if (!((pBits[t >> 3] >> (t & 7)) & 1)) break;
                    ++n;
                }
            } else if (pAtome[0] == OP_CHAR) {
                while (n < nLimite && tr(pt[n]) == pAtome[1]) ++n;
            } else if (pAtome[0] == OP_WORDCHAR || pAtome[0] == OP_NOTWORDCHAR) {
                const bool bMot = pAtome[0] == OP_WORDCHAR;
                while (n < nLimite && s_bMot(pt[n]) == bMot) ++n;
            } else {
                n = nLimite;
            }
            nBudget -= n;
            int nHaut = pos + n;  // the first position to go on from
            if (pPlage != nullptr) {
                CMemoEtats::STPlage& r = *pPlage;
                if (r.nDebut <= nHaut && nHaut <= r.nFin) {
                    // In the known run (or reaching it): it ends where it did.
                    nHaut = r.nFin;
                    r.nDebut = std::min(r.nDebut, pos);
                } else {
                    r = CMemoEtats::STPlage{pos, nHaut, INT32_MAX};
                }
                const int nCouvert = std::max(r.nCouvert, pos + 1);
                if (nCouvert <= nHaut) nHaut = nCouvert - 1;
            }
            if (int64_t(nHaut) < int64_t(pos) + nMin) {
                bEchec = true;
                break;
            }
            // Going on from nHaut now (its state depends on no loop mark
            // past the start of the visit).
            if (pPlage != nullptr && nHaut > pos) pPlage->nCouvert = std::min(pPlage->nCouvert, nHaut);
            if (int64_t(nHaut) > int64_t(pos) + nMin && !Empile(CA_RPT, pcSuite, nHaut, pos + int(nMin))) return -2;
            pos = nHaut;
            pc = pcSuite;
            SUIVANT;
        }
        default:
        E_DEFAUT:
            return -2;  // the checker lets no other byte through
        }
#undef SUIVANT
        if (!bEchec) continue;
        // Backtrack to the latest choice, putting values back on the way.
        for (;;) {
            if (nSommet == 0) return nMeilleur;
            STReCadre& c = clAlloc.pPile()[nSommet - 1];
            if (c.nType == CA_CHOIX) {
                --nSommet;
                if (pnReste != nullptr && int64_t(c.nPos) + pnReste[c.dwPc] <= nMeilleur) continue;
                pc = c.dwPc, pos = c.nPos;
                break;
            }
            if (c.nType == CA_RPT) {
                // One byte fewer for the counted repetition; none of the
                // shorter ones when they cannot pass the best match.
                if (pnReste != nullptr && int64_t(c.nPos) - 1 + pnReste[c.dwPc] <= nMeilleur) {
                    --nSommet;
                    continue;
                }
                pc = c.dwPc, pos = --c.nPos;
                // Past the start of the visit, the position extends the run's
                // positions gone on from, when it is next to them.
                if (pos > c.nAutre && clMemo.pMemo) {
                    CMemoEtats::STPlage* p = clMemo.pMemo->pPlage(pc);
                    if (p != nullptr && p->nDebut <= pos && pos <= p->nFin && pos + 1 >= p->nCouvert)
                        p->nCouvert = std::min(p->nCouvert, pos);
                }
                if (c.nPos <= c.nAutre) --nSommet;
                break;
            }
            if (c.nType == CA_MARQUE) pnMarques[c.dwPc] = c.nPos;
            else pnRegs[2 * c.dwPc + (c.nType == CA_FIN)] = c.nPos;
            --nSommet;
        }
        if (--nBudget < 0) return -2;
    }
}

}  // namespace
}  // namespace detail

// ---------------------------------------------------------------------------
// Entry points

namespace {

// Fills the caller's registers from the best path, following the buffer's
// register state; false when memory runs out.
bool s_bRemplitRegistres(re_pattern_buffer* pb, re_registers* pRegs, const int32_t* pnMeilleurs, int nDebut,
                         int nFin) {
    if (pRegs == nullptr || pb->no_sub) return true;
    const size_t nRegs = static_cast<size_t>(pb->re_nsub) + 1;
    if (pb->regs_allocated == nREGS_NONALLOUES || pb->regs_allocated == nREGS_REALLOUES) {
        const bool bAlloue = pb->regs_allocated == nREGS_NONALLOUES;
        const size_t nVoulu = bAlloue ? std::max<size_t>(30, nRegs + 1) : nRegs + 1;
        if (bAlloue || pRegs->num_regs < nVoulu) {
            auto* pS = static_cast<int32_t*>(std::realloc(bAlloue ? nullptr : pRegs->start, nVoulu * sizeof(int32_t)));
            if (pS == nullptr) return false;
            if (!bAlloue) pRegs->start = pS;
            auto* pE = static_cast<int32_t*>(std::realloc(bAlloue ? nullptr : pRegs->end, nVoulu * sizeof(int32_t)));
            if (pE == nullptr) {
                if (bAlloue) std::free(pS);
                return false;
            }
            pRegs->start = pS, pRegs->end = pE;
            pRegs->num_regs = static_cast<uint32_t>(nVoulu);
        }
        pb->regs_allocated = nREGS_REALLOUES;
    }
    if (pRegs->num_regs == 0) return true;
    pRegs->start[0] = nDebut;
    pRegs->end[0] = nFin;
    for (size_t g = 1; g < pRegs->num_regs; ++g) {
        int32_t d = -1, f = -1;
        if (g < nRegs) {
            d = pnMeilleurs[2 * g], f = pnMeilleurs[2 * g + 1];
            if (d < 0 || f < d) d = f = -1;
        }
        pRegs->start[g] = d, pRegs->end[g] = f;
    }
    return true;
}

}  // namespace

namespace detail {

namespace {

// One attempt at nStart on the call's memo.
int s_nTentative(re_pattern_buffer* pb, const char* pText, int nLongueur, int nStart, re_registers* pRegs,
                 CRegExpAllocateur& clAlloc, int64_t& nBudget, STReMemoAppel& clMemo) {
    if (pb->buffer == nullptr || pb->used == 0 || nStart < 0 || nStart > nLongueur) return -1;
    const size_t nRegs = static_cast<size_t>(pb->re_nsub) + 1;
    if (!clAlloc.bPrepare(nRegs, pb->nBoucles)) return -2;
    int32_t* pnMeilleurs = clAlloc.pnGroupes() + 2 * nRegs;
    const bool bGroupes = (pRegs != nullptr && !pb->no_sub) || !pb->bSansReferences;
    int n;
    try {
        n = s_nExecute(pb, reinterpret_cast<const uint8_t*>(pText), nLongueur, nStart, clAlloc, nBudget, pnMeilleurs,
                       bGroupes, clMemo);
    } catch (const std::bad_alloc&) {
        return -2;  // the remembered states ran out of memory
    }
    if (n < 0) return n;
    if (!s_bRemplitRegistres(pb, pRegs, pnMeilleurs, nStart, n)) return -2;
    return n - nStart;
}

}  // namespace

int s_nMatchBudget(re_pattern_buffer* pb, const char* pText, int nLongueur, int nStart, re_registers* pRegs,
                   CRegExpAllocateur& clAlloc, int64_t& nBudget) {
    STReMemoAppel clMemo;
    clMemo.nSeuil = nBudget - CMemoEtats::nPAS_AVANT;
    return s_nTentative(pb, pText, nLongueur, nStart, pRegs, clAlloc, nBudget, clMemo);
}

int s_nSearchBudget(re_pattern_buffer* pb, const char* pText, int nLongueur, int nStart, int nRange,
                    re_registers* pRegs, CRegExpAllocateur& clAlloc, int64_t& nBudget) {
    if (pb->buffer == nullptr || pb->used == 0) return -1;
    if (nStart < 0 || nStart > nLongueur) return -1;
    int64_t nFinale = int64_t(nStart) + nRange;
    if (nFinale < 0) nFinale = 0;
    if (nFinale > nLongueur) nFinale = nLongueur;
    if (pb->fastmap != nullptr && !pb->fastmap_accurate && re_compile_fastmap(pb) != 0) return -2;
    const bool bDebutSeul = pb->buffer[0] == OP_BEGBUF;
    const unsigned char* tr = pb->translate;
    const int nPas = nFinale >= nStart ? 1 : -1;
    // One memo for all the start positions: the states explored from a
    // position that failed lead to no match from any other.
    STReMemoAppel clMemo;
    clMemo.nSeuil = nBudget - CMemoEtats::nPAS_AVANT;
    for (int64_t p = nStart;; p += nPas) {
        bool bEssaie = !bDebutSeul || p == 0;
        if (bEssaie && pb->fastmap != nullptr && !pb->can_be_null) {
            if (p >= nLongueur) {
                bEssaie = false;
            } else {
                const uint8_t c = static_cast<uint8_t>(pText[p]);
                bEssaie = pb->fastmap[tr ? tr[c] : c] != 0;
            }
        }
        if (bEssaie) {
            const int n = s_nTentative(pb, pText, nLongueur, static_cast<int>(p), pRegs, clAlloc, nBudget, clMemo);
            if (n >= 0) return static_cast<int>(p);
            if (n == -2) return -2;
        }
        if (p == nFinale) return -1;
    }
}

}  // namespace detail

int re_match(re_pattern_buffer* pb, const char* pText, int nLongueur, int nStart, re_registers* pRegs) {
    CRegExpAllocateur clAlloc;
    int64_t nBudget = detail::s_nBudgetInitial(nLongueur, nStart);
    return detail::s_nMatchBudget(pb, pText, nLongueur, nStart, pRegs, clAlloc, nBudget);
}

int re_search(re_pattern_buffer* pb, const char* pText, int nLongueur, int nStart, int nRange,
              re_registers* pRegs) {
    CRegExpAllocateur clAlloc;
    int64_t nBudget = detail::s_nBudgetInitial(nLongueur, nStart);
    return detail::s_nSearchBudget(pb, pText, nLongueur, nStart, nRange, pRegs, clAlloc, nBudget);
}

namespace {

// The two parts of a text as one, cut at nStop; false when memory runs out.
bool s_bJoint(std::vector<char>& Texte, const char* p1, int n1, const char* p2, int n2, int nStop) {
    n1 = std::max(0, n1), n2 = std::max(0, n2);
    try {
        Texte.assign(p1, p1 + (p1 ? n1 : 0));
        if (p2) Texte.insert(Texte.end(), p2, p2 + n2);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (nStop >= 0 && static_cast<size_t>(nStop) < Texte.size()) Texte.resize(static_cast<size_t>(nStop));
    return true;
}

}  // namespace

int re_match_2(re_pattern_buffer* pb, const char* p1, int n1, const char* p2, int n2, int nStart,
               re_registers* pRegs, int nStop) {
    std::vector<char> Texte;
    if (!s_bJoint(Texte, p1, n1, p2, n2, nStop)) return -2;
    return re_match(pb, Texte.data(), static_cast<int>(Texte.size()), nStart, pRegs);
}

int re_search_2(re_pattern_buffer* pb, const char* p1, int n1, const char* p2, int n2, int nStart, int nRange,
                re_registers* pRegs, int nStop) {
    std::vector<char> Texte;
    if (!s_bJoint(Texte, p1, n1, p2, n2, nStop)) return -2;
    return re_search(pb, Texte.data(), static_cast<int>(Texte.size()), nStart, nRange, pRegs);
}

void re_set_registers(re_pattern_buffer* pb, re_registers* pRegs, uint32_t nCount, int32_t* pStarts,
                      int32_t* pEnds) {
    if (nCount != 0) {
        pb->regs_allocated = nREGS_REALLOUES;
        pRegs->num_regs = nCount, pRegs->start = pStarts, pRegs->end = pEnds;
    } else {
        pb->regs_allocated = nREGS_NONALLOUES;
        pRegs->num_regs = 0, pRegs->start = pRegs->end = nullptr;
    }
}

}  // namespace kvregex
