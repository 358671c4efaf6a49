/*
 * Finds a cheap way to write bytes as Aztec codes by carrying a list of competing states through
 * the input. Encode offers each byte, or recognised pair, to every state; the successors latch,
 * shift or go on in binary, and simplifyStates drops those that another matches or beats. States
 * write no bits: they count them and add tokens to chains linked backwards, which successors
 * share. Only the winner's chain is written out, so the counted costs must agree with what the
 * appendTo methods produce.
 */
#include "barcodes/aztec/AztecHighLevelEncoder.h"

#include <utility>

#include "barcodes/qr/QRCodeBitArray.h"

namespace {

// The tables are built by the compiler: nothing is initialised at run time,
// so bar-code objects on several threads share them freely.
struct STablesAztec {
    // 0 means that the mode lacks the byte, so no character may have code 0. In SHIFT_TABLE 0 is a
    // real code, and -1 marks a missing shift.
    int CHAR_MAP[5][256];
    int SHIFT_TABLE[6][6];
};

constexpr STablesAztec s_Construit() {
    STablesAztec t{};
    using E = CAztecHighLevelEncoder;
    t.CHAR_MAP[E::MODE_UPPER][int{' '}] = 1;
    for (int c = 'A'; c <= 'Z'; ++c) t.CHAR_MAP[E::MODE_UPPER][c] = c - 'A' + 2;
    t.CHAR_MAP[E::MODE_LOWER][int{' '}] = 1;
    for (int c = 'a'; c <= 'z'; ++c) t.CHAR_MAP[E::MODE_LOWER][c] = c - 'a' + 2;
    t.CHAR_MAP[E::MODE_DIGIT][int{' '}] = 1;
    for (int c = '0'; c <= '9'; ++c) t.CHAR_MAP[E::MODE_DIGIT][c] = c - '0' + 2;
    t.CHAR_MAP[E::MODE_DIGIT][int{','}] = 12;
    t.CHAR_MAP[E::MODE_DIGIT][int{'.'}] = 13;
    const int mixte[] = {0,  ' ', 1,  2,  3,  4,  5,  6,   7,   8,   9,   10,  11,  12,
                         13, 27,  28, 29, 30, 31, '@', '\\', '^', '_', '`', '|', '~', 127};
    // The position in the array is the code, so the order is fixed: '@' stands at 20 and gets code
    // 20. Position 0 is a filler.
    for (int i = 1; i < 28; ++i) t.CHAR_MAP[E::MODE_MIXED][mixte[i]] = i;
    // Codes 2 to 5 are the pairs CR LF, ". ", ", " and ": ".
    const int ponctuation[] = {0,   '\r', 0,   0,   0,   0,   '!', '"', '#', '$', '%', '&', '\'', '(', ')', '*',
                               '+', ',',  '-', '.', '/', ':', ';', '<', '=', '>', '?', '[', ']',  '{', '}'};
    // The zeros at 2 to 5 hold the places of the pair codes, which no single byte may map to;
    // updateStateForPair writes them.
    for (int i = 0; i < 31; ++i)
        if (ponctuation[i] > 0) t.CHAR_MAP[E::MODE_PUNCT][ponctuation[i]] = i;
    for (auto& ligne : t.SHIFT_TABLE)
        for (int& v : ligne) v = -1;
    t.SHIFT_TABLE[E::MODE_UPPER][E::MODE_PUNCT] = 0;
    t.SHIFT_TABLE[E::MODE_LOWER][E::MODE_PUNCT] = 0;
    t.SHIFT_TABLE[E::MODE_LOWER][E::MODE_UPPER] = 28;
    t.SHIFT_TABLE[E::MODE_MIXED][E::MODE_PUNCT] = 0;
    t.SHIFT_TABLE[E::MODE_DIGIT][E::MODE_PUNCT] = 0;
    t.SHIFT_TABLE[E::MODE_DIGIT][E::MODE_UPPER] = 15;
    return t;
}

constexpr STablesAztec TABLES = s_Construit();

// (bits << 16) + the latch codes, first code in the high bits: from each mode
// (upper, lower, digit, mixed, punctuation) to each.
constexpr int LATCH_TABLE[5][5] = {
    {0, (5 << 16) + 28, (5 << 16) + 30, (5 << 16) + 29, (10 << 16) + (29 << 5) + 30},
    {(9 << 16) + (30 << 4) + 14, 0, (5 << 16) + 30, (5 << 16) + 29, (10 << 16) + (29 << 5) + 30},
    {(4 << 16) + 14, (9 << 16) + (14 << 5) + 28, 0, (9 << 16) + (14 << 5) + 29,
     (14 << 16) + (14 << 10) + (29 << 5) + 30},
    {(5 << 16) + 29, (5 << 16) + 28, (10 << 16) + (29 << 5) + 30, 0, (5 << 16) + 30},
    {(5 << 16) + 31, (10 << 16) + (31 << 5) + 28, (10 << 16) + (31 << 5) + 30, (10 << 16) + (31 << 5) + 29, 0},
};

constexpr int WORD_SIZE[33] = {4,  6,  6,  8,  8,  8,  8,  8,  8,  10, 10, 10, 10, 10, 10, 10, 10,
                               10, 10, 10, 10, 10, 10, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12};

// The longest binary shift: 31 + 2047 bytes.
constexpr int BINAIRE_MAX = 2047 + 31;

int s_nOctet(const CKLBIN& text, int i) { return text.pGetData()[i]; }

}  // namespace

int CAztecHighLevelEncoder::nCharCode(int nMode, int nByte) { return TABLES.CHAR_MAP[nMode][nByte & 0xFF]; }
int CAztecHighLevelEncoder::nShift(int nFrom, int nTo) { return TABLES.SHIFT_TABLE[nFrom][nTo]; }
// Lower to upper is (9 << 16) + (30 << 4) + 14: 30 in 5 bits reaches digit mode, then 14 in 4 bits
// reaches upper. Staying in a mode gives 0. The longest sequence has 14 bits, so it fits a token's
// 16-bit value.
int CAztecHighLevelEncoder::nLatch(int nFrom, int nTo) { return LATCH_TABLE[nFrom][nTo]; }
int CAztecHighLevelEncoder::nWordSize(int nLayers) { return nLayers >= 0 && nLayers <= 32 ? WORD_SIZE[nLayers] : 0; }

// ---- Tokens ----

CAztecToken::CAztecToken(CAztecToken* pclPrevious, int nValue, int nCount)
    : m_pclPrevious(pclPrevious), m_nValue(static_cast<int16_t>(nValue)), m_nCount(static_cast<int16_t>(nCount)) {
    // Each token holds one count on its predecessor, so a shared chain lives as long as anything
    // points into it.
    if (m_pclPrevious) m_pclPrevious->AddRef();
}

// Clearing a token's link before releasing it leaves its own destructor nothing to walk, which
// avoids the recursion. A count other than 1 means that another chain shares the rest, so one
// count is given back and the walk stops.
CAztecToken::~CAztecToken() {
    CAztecToken* p = m_pclPrevious;
    while (p) {
        if (p->nGetRefCount() != 1) {
            p->Release();
            return;
        }
        CAztecToken* pSuivant = p->m_pclPrevious;
        p->m_pclPrevious = nullptr;
        p->Release();
        p = pSuivant;
    }
}

// With a bit count of 0 it writes nothing; it gives the first state a token to add to.
CAztecToken* CAztecToken::s_pclCreateEMPTY() { return new CAztecSimpleTocken(nullptr, 0, 0); }

CAztecToken* CAztecToken::add(int value, int bitCount) { return new CAztecSimpleTocken(this, value, bitCount); }

CAztecToken* CAztecToken::addBinaryShift(int start, int byteCount) {
    return new CAztecBinaryShiftTocken(this, start, byteCount);
}

void CAztecSimpleTocken::appendTo(CQRCodeBitArray* pBits, const CKLBIN&) const {
    pBits->AppendBits(static_cast<uint16_t>(m_nValue), m_nCount);
}

// Up to 31 bytes take one 10-bit header. From 32 to 62 a second header comes before byte index 31,
// so 40 bytes go as 31 and 9. Longer runs write a zero count and n - 31 in 11 bits, so 100 bytes
// store 69. The costs in addBinaryShiftChar must follow any change here.
void CAztecBinaryShiftTocken::appendTo(CQRCodeBitArray* pBits, const CKLBIN& text) const {
    const int n = m_nByteCount;
    for (int i = 0; i < n; ++i) {
        if (i == 0 || (i == 31 && n <= 62)) {
            pBits->AppendBits(31, 5);  // binary shift
            if (n > 62) {
                pBits->AppendBits(0, 5);
                pBits->AppendBits(n - 31, 11);
            } else if (i == 0) {
                pBits->AppendBits(n < 31 ? n : 31, 5);
            } else {
                pBits->AppendBits(n - 31, 5);
            }
        }
        pBits->AppendBits(s_nOctet(text, m_nStart + i), 8);
    }
}

// ---- States ----

CAztecRef<CAztecState> CAztecState::latchAndAppend(int nMode, int nValue) const {
    // An open binary shift must be ended first, because the new state starts with a byte count of
    // 0. From upper, '7' costs 9 bits: latch 30 in 5, then code 9 in 4.
    int nBits = m_nBitCount;
    CAztecRef<CAztecToken> token = m_clToken;
    if (nMode != m_nMode) {
        const int nLatch = CAztecHighLevelEncoder::nLatch(m_nMode, nMode);
        token = CAztecRef<CAztecToken>(token->add(nLatch & 0xFFFF, nLatch >> 16));
        nBits += nLatch >> 16;
    }
    const int nTaille = nMode == CAztecHighLevelEncoder::MODE_DIGIT ? 4 : 5;
    token = CAztecRef<CAztecToken>(token->add(nValue, nTaille));
    return CAztecRef<CAztecState>(new CAztecState(std::move(token), nMode, 0, nBits + nTaille));
}

CAztecRef<CAztecState> CAztecState::shiftAndAppend(int nMode, int nValue) const {
    // The shift code has the width of the current mode; the character always takes 5 bits, as
    // shifts lead only to upper and punctuation. From digit mode, 'A' is 15 in 4 bits, then 2 in
    // 5.
    const int nTaille = m_nMode == CAztecHighLevelEncoder::MODE_DIGIT ? 4 : 5;
    CAztecRef<CAztecToken> token(m_clToken->add(CAztecHighLevelEncoder::nShift(m_nMode, nMode), nTaille));
    token = CAztecRef<CAztecToken>(token->add(nValue, 5));
    return CAztecRef<CAztecState>(
        new CAztecState(std::move(token), m_nMode, 0, m_nBitCount + nTaille + 5));
}

CAztecRef<CAztecState> CAztecState::addBinaryShiftChar(int nIndex) const {
    CAztecRef<CAztecToken> token = m_clToken;
    int nMode = m_nMode, nBits = m_nBitCount;
    // Code 31 opens a binary shift in upper, lower and mixed mode only: in punctuation it latches
    // to upper, and digit codes have just 4 bits. The state stays in upper afterwards.
    if (nMode == CAztecHighLevelEncoder::MODE_PUNCT || nMode == CAztecHighLevelEncoder::MODE_DIGIT) {
        const int nLatch = CAztecHighLevelEncoder::nLatch(nMode, CAztecHighLevelEncoder::MODE_UPPER);
        token = CAztecRef<CAztecToken>(token->add(nLatch & 0xFFFF, nLatch >> 16));
        nBits += nLatch >> 16;
        nMode = CAztecHighLevelEncoder::MODE_UPPER;
    }
    const int n = m_nBinaryShiftByteCount;
    // Bits are charged as bytes arrive, before any token exists. Bytes 1 and 32 each bring a
    // 10-bit header, so 18; byte 63 replaces two headers (20 bits) by the long one (21), so 9.
    const int nCout = (n == 0 || n == 31) ? 18 : (n == 62) ? 9 : 8;
    CAztecRef<CAztecState> r(new CAztecState(std::move(token), nMode, n + 1, nBits + nCout));
    if (n + 1 == BINAIRE_MAX) return r->endBinaryShift(nIndex + 1);
    return r;
}

CAztecRef<CAztecState> CAztecState::endBinaryShift(int nIndex) const {
    if (m_nBinaryShiftByteCount == 0) {
        // The returned reference takes over a count, so handing out this same object needs one
        // more.
        const_cast<CAztecState*>(this)->AddRef();
        return CAztecRef<CAztecState>(const_cast<CAztecState*>(this));
    }
    // The run ends just before nIndex, which gives its start. Its bits are already counted, so the
    // total stays the same.
    CAztecRef<CAztecToken> token(m_clToken->addBinaryShift(nIndex - m_nBinaryShiftByteCount, m_nBinaryShiftByteCount));
    return CAztecRef<CAztecState>(new CAztecState(std::move(token), m_nMode, 0, m_nBitCount));
}

bool CAztecState::isBetterThanOrEqualTo(const CAztecState& other) const {
    // This state is charged the latch into the other's mode: upper with 20 bits still matches
    // lower with 25, as that latch costs 5.
    int n = m_nBitCount + (CAztecHighLevelEncoder::nLatch(m_nMode, other.m_nMode) >> 16);
    if (other.m_nBinaryShiftByteCount > 0 &&
        (m_nBinaryShiftByteCount == 0 || m_nBinaryShiftByteCount > other.m_nBinaryShiftByteCount))
        n += 10;  // the other state's binary shift is already paid for
    return n <= other.m_nBitCount;
}

// ---- Search ----

void CAztecHighLevelEncoder::updateStateForChar(const CAztecState& state, const CKLBIN& text, int nIndex,
                                                ListeEtats* pResult) {
    const int c = s_nOctet(text, nIndex);
    const bool bDansMode = nCharCode(state.nGetMode(), c) > 0;
    CAztecRef<CAztecState> sansBinaire;
    for (int nMode = 0; nMode <= MODE_PUNCT; ++nMode) {
        const int nCode = nCharCode(nMode, c);
        if (nCode <= 0) continue;
        if (!sansBinaire.get()) sansBinaire = state.endBinaryShift(nIndex);
        // When the current mode has the byte, the only other mode tried is digit, whose codes are
        // one bit shorter. A space in upper is thus not tried in lower or mixed.
        if (!bDansMode || nMode == state.nGetMode() || nMode == MODE_DIGIT)
            pResult->push_back(sansBinaire->latchAndAppend(nMode, nCode));
        if (!bDansMode && nShift(state.nGetMode(), nMode) >= 0) pResult->push_back(sansBinaire->shiftAndAppend(nMode, nCode));
    }
    // This starts from the state itself, not sansBinaire, so an open shift goes on without a new
    // header. A byte that no mode holds has only this way, so every state yields at least one
    // successor.
    if (state.nGetBinaryShiftByteCount() > 0 || !bDansMode) pResult->push_back(state.addBinaryShiftChar(nIndex));
}

void CAztecHighLevelEncoder::updateStateForPair(const CAztecState& state, int nIndex, int nPairCode, ListeEtats* pResult) {
    const CAztecRef<CAztecState> sansBinaire = state.endBinaryShift(nIndex);
    pResult->push_back(sansBinaire->latchAndAppend(MODE_PUNCT, nPairCode));
    if (state.nGetMode() != MODE_PUNCT) pResult->push_back(sansBinaire->shiftAndAppend(MODE_PUNCT, nPairCode));
    // Once in digit mode the two characters take 8 bits, one less than a punctuation shift with
    // the pair code (4 + 5).
    if (nPairCode == 3 || nPairCode == 4) {
        // "." (13) or "," (12) then the space, in digit mode.
        const CAztecRef<CAztecState> chiffre = sansBinaire->latchAndAppend(MODE_DIGIT, 16 - nPairCode);
        pResult->push_back(chiffre->latchAndAppend(MODE_DIGIT, 1));
    }
    if (state.nGetBinaryShiftByteCount() > 0) {
        const CAztecRef<CAztecState> un = state.addBinaryShiftChar(nIndex);
        pResult->push_back(un->addBinaryShiftChar(nIndex + 1));
    }
}

// On equality the state found first stays. After an erase the index does not move, because the
// next element has taken that place. A list with states never comes back empty, which Encode needs
// when it reads etats[0].
CAztecHighLevelEncoder::ListeEtats CAztecHighLevelEncoder::simplifyStates(const ListeEtats& states) {
    ListeEtats garde;
    for (const CAztecRef<CAztecState>& nouveau : states) {
        bool bAjoute = true;
        for (size_t i = 0; i < garde.size();) {
            if (garde[i]->isBetterThanOrEqualTo(*nouveau.get())) {
                bAjoute = false;
                break;
            }
            if (nouveau->isBetterThanOrEqualTo(*garde[i].get()))
                garde.erase(garde.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
        if (bAjoute) garde.push_back(nouveau);
    }
    return garde;
}

CAztecHighLevelEncoder::ListeEtats CAztecHighLevelEncoder::updateStateListForChar(const ListeEtats& states,
                                                                                   const CKLBIN& text, int nIndex) {
    ListeEtats r;
    for (const CAztecRef<CAztecState>& s : states) updateStateForChar(*s.get(), text, nIndex, &r);
    return simplifyStates(r);
}

CAztecHighLevelEncoder::ListeEtats CAztecHighLevelEncoder::updateStateListForPair(const ListeEtats& states, int nIndex,
                                                                                   int nPairCode) {
    ListeEtats r;
    for (const CAztecRef<CAztecState>& s : states) updateStateForPair(*s.get(), nIndex, nPairCode, &r);
    return simplifyStates(r);
}

// For "Hi", H is code 9 in upper (5 bits). The i then costs a latch and a code (28, 10), 15 bits
// in all, or a binary shift, 23 in all; the first wins and gives 01001 11100 01010.
void CAztecHighLevelEncoder::Encode(const CKLBIN& bytes, CQRCodeBitArray* pBits) {
    const int n = bytes.nGetSize();
    ListeEtats etats;
    etats.push_back(CAztecRef<CAztecState>(new CAztecState(CAztecRef<CAztecToken>(CAztecToken::s_pclCreateEMPTY()),
                                                           MODE_UPPER, 0, 0)));
    for (int i = 0; i < n; ++i) {
        // The 0 used after the last byte completes no pair, so a pair never reaches past the end.
        const int c = s_nOctet(bytes, i), nSuivant = i + 1 < n ? s_nOctet(bytes, i + 1) : 0;
        int nPaire = 0;
        if (c == '\r' && nSuivant == '\n')
            nPaire = 2;
        else if (c == '.' && nSuivant == ' ')
            nPaire = 3;
        else if (c == ',' && nSuivant == ' ')
            nPaire = 4;
        else if (c == ':' && nSuivant == ' ')
            nPaire = 5;
        if (nPaire) {
            etats = updateStateListForPair(etats, i, nPaire);
            ++i;
        } else {
            etats = updateStateListForChar(etats, bytes, i);
        }
    }
    // pMin borrows from etats, which must stay unchanged until fin holds its own count.
    const CAztecState* pMin = etats[0].get();
    for (const CAztecRef<CAztecState>& s : etats)
        if (s->nGetBitCount() < pMin->nGetBitCount()) pMin = s.get();
    const CAztecRef<CAztecState> fin = pMin->endBinaryShift(n);
    // The chain runs from last token to first, so it is collected and then written in reverse. fin
    // keeps the bare pointers valid.
    std::vector<const CAztecToken*> jetons;
    for (const CAztecToken* p = fin->pGetToken(); p; p = p->pGetPrevious()) jetons.push_back(p);
    for (size_t i = jetons.size(); i-- > 0;) jetons[i]->appendTo(pBits, bytes);
}
