// TO_CHAR: analysis of the date and number format models.
#include "sql/fonctions/FonctionToChar.h"

#include <algorithm>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <new>
#include <string>

#include "base/abi/INQUtil.h"
#include "base/text/STRLocale.h"
#include "base/strings/kldstrConversion.h"
#include "sql/fonctions/OutilsChaines.h"
#include "sql/module/SQLManager.h"

namespace {

using F = CFonctionToChar;

// Keywords are written in capitals, the form bCorrespond expects. Two spellings may share a code,
// as HH and HH12 do.
struct STMotCleDate {
    const wchar_t* pszMot;
    F::eFORMATDATE eCode;
};

// Searched in this order, the first whole match winning: a keyword comes
// before its own prefixes.
constexpr STMotCleDate tabDateKeyWord[] = {
    {L"Y,YYY", F::DATE_Y_YYY}, {L"YYYY", F::DATE_YYYY},   {L"YYY", F::DATE_YYY},
    {L"YY", F::DATE_YY},       {L"YEAR", F::DATE_YEAR},   {L"Y", F::DATE_Y},
    {L"X", F::DATE_X},         {L"WW", F::DATE_WW},       {L"W", F::DATE_W},
    {L"SYYYY", F::DATE_SYYYY}, {L"SYEAR", F::DATE_SYEAR}, {L"SSSSS", F::DATE_SSSSS},
    {L"SS", F::DATE_SS},       {L"SCC", F::DATE_SCC},     {L"RR", F::DATE_YY},
    {L"RM", F::DATE_RM},       {L"Q", F::DATE_Q},         {L"P.M.", F::DATE_AM_POINTS},
    {L"PM", F::DATE_AM},       {L"MONTH", F::DATE_MONTH}, {L"MON", F::DATE_MON},
    {L"MM", F::DATE_MM},       {L"MI", F::DATE_MI},       {L"J", F::DATE_J},
    {L"IYYY", F::DATE_IYYY},   {L"IYY", F::DATE_IYY},     {L"IY", F::DATE_IY},
    {L"IW", F::DATE_IW},       {L"I", F::DATE_I},         {L"HH24", F::DATE_HH24},
    {L"HH12", F::DATE_HH},     {L"HH", F::DATE_HH},       {L"FX", F::DATE_FXFM},
    {L"FM", F::DATE_FXFM},     {L"FF", F::DATE_FF},       {L"DY", F::DATE_DY},
    {L"DDD", F::DATE_DDD},     {L"DD", F::DATE_DD},       {L"DAY", F::DATE_DAY},
    {L"D", F::DATE_D},         {L"CC", F::DATE_CC},       {L"B.C.", F::DATE_AD_POINTS},
    {L"BC", F::DATE_AD},       {L"A.M.", F::DATE_AM_POINTS}, {L"A.D.", F::DATE_AD_POINTS},
    {L"AM", F::DATE_AM},       {L"AD", F::DATE_AD},
};
// Ties the table to its count: an entry added or removed must come with a change of this number.
static_assert(std::size(tabDateKeyWord) == 47);

// A keyword character matches itself; a keyword letter also its lower case.
bool bCorrespond(wchar_t cMot, wchar_t cModele) {
    return cModele == cMot || (cMot >= L'A' && cMot <= L'Z' && cModele == cMot + (L'a' - L'A'));
}

// Elements after which no spell-out suffix is read.
bool bSansSuffixe(F::eFORMATDATE e) {
    // A suffix after one of these elements makes the model invalid: in "YEARTH" the TH stays
    // unread, and the next search finds no keyword that begins with T.
    switch (e) {
        case F::DATE_AD: case F::DATE_AD_POINTS: case F::DATE_AM: case F::DATE_AM_POINTS:
        case F::DATE_DAY: case F::DATE_DY: case F::DATE_MON: case F::DATE_MONTH:
        case F::DATE_RM: case F::DATE_YEAR: case F::DATE_SYEAR: case F::DATE_X:
            return true;
        default:
            return false;
    }
}

// Characters of the element's longest output (names: their padded width).
int nLargeurElement(const F::CDateParsing& clBloc, F::eFORMATDATE e) {
    // The widths here are those of digits and names; an element with a spell-out suffix writes
    // words that these numbers do not measure. __bDateFormatHasSpelledOut tells when a model holds
    // such an element.
    switch (e) {
        case F::DATE_D: case F::DATE_I: case F::DATE_Q: case F::DATE_Y: case F::DATE_W: case F::DATE_X:
            return 1;
        case F::DATE_AD: case F::DATE_AM: case F::DATE_CC: case F::DATE_SCC: case F::DATE_DD:
        case F::DATE_HH: case F::DATE_HH24: case F::DATE_IW: case F::DATE_IY: case F::DATE_MI:
        case F::DATE_MM: case F::DATE_SS: case F::DATE_YY: case F::DATE_WW:
            return 2;
        case F::DATE_DDD: case F::DATE_IYY: case F::DATE_YYY:
            return 3;
        case F::DATE_AD_POINTS: case F::DATE_AM_POINTS: case F::DATE_IYYY: case F::DATE_RM: case F::DATE_YYYY:
            return 4;
        case F::DATE_SSSSS: case F::DATE_Y_YYY: case F::DATE_SYYYY:  // SYYYY: the sign's space and 4 digits
            return 5;
        case F::DATE_J:
            return 7;
        case F::DATE_DAY:
            // This width and the three below are read from the block, where __bAppliqueNLS stores
            // them for the chosen language. A size computed before that step would not reflect the
            // language's names.
            return clBloc.m_nLargeurDay;
        case F::DATE_DY:
            return clBloc.m_nLargeurDy;
        case F::DATE_MONTH:
            return clBloc.m_nLargeurMonth;
        case F::DATE_MON:
            return clBloc.m_nLargeurMon;
        default:  // YEAR, SYEAR; FF and literals are measured by the caller
            return 0;
    }
}

// One walk over the model. Without a block it measures and validates; with
// one (sized by the measuring walk) it fills the elements and the literals.
bool bAnalyseDate(const wchar_t* p, F::CDateParsing* pclBloc, uint32_t& nElements, int64_t& nLitteraux,
                  int& bUnicode, int& bFillMode) {
    // The counters restart at zero in both walks because they are also the write positions of the
    // second one: nElements indexes the elements and nLitteraux is a byte offset into the
    // literals.
    nElements = 0;
    nLitteraux = 0;
    bUnicode = 0;
    bFillMode = 0;
    F::CDateParsing::CFormatDate* pElements = pclBloc ? pclBloc->pGetElements() : nullptr;
    unsigned char* pLitteraux = pclBloc ? pclBloc->pGetLitteraux() : nullptr;
    const wchar_t cZero = 0;
    while (*p) {
        // Quoted text must be recognised before the punctuation test below, since a quote is
        // punctuation too and would otherwise become a literal of its own. What stands between the
        // quotes is copied as it is, keywords included. A quote that is not closed makes the model
        // invalid, while an empty pair gives an element that writes nothing.
        if (*p == L'"') {
            const wchar_t* pFin = p + 1;
            while (*pFin && *pFin != L'"') {
                if (static_cast<uint32_t>(*pFin) >= 128) bUnicode = 1;
                ++pFin;
            }
            if (!*pFin) return false;
            const size_t n = static_cast<size_t>(pFin - p - 1);
            if (pclBloc) {
                pElements[nElements].Set(F::DATE_LITTERAL, F::CASSE_MAJUSCULES, 0);
                // Copied with memcpy because the target may be unaligned for a wchar_t: an FF
                // element puts a single byte into the same area, which shifts the literals that
                // follow. The readers in __FormatDate and __nGetTaillePhysiqueDate use memcpy for
                // the same reason.
                std::memcpy(pLitteraux + nLitteraux, p + 1, n * sizeof(wchar_t));
                std::memcpy(pLitteraux + nLitteraux + n * sizeof(wchar_t), &cZero, sizeof(wchar_t));
            }
            ++nElements;
            // Counted in bytes, terminator included: with a 4-byte wchar_t, "de" between quotes
            // takes (2 + 1) * 4 = 12.
            nLitteraux += static_cast<int64_t>(n + 1) * static_cast<int64_t>(sizeof(wchar_t));
            p = pFin + 1;
            continue;
        }
        // A mark or space outside quotes is a literal of one character and its terminator. The
        // comma of Y,YYY does not come here, because the keyword search starts at the first Y and
        // takes the comma with it.
        if (std::iswpunct(static_cast<wint_t>(*p)) || std::iswspace(static_cast<wint_t>(*p))) {
            if (pclBloc) {
                pElements[nElements].Set(F::DATE_LITTERAL, F::CASSE_MAJUSCULES, 0);
                std::memcpy(pLitteraux + nLitteraux, p, sizeof(wchar_t));
                std::memcpy(pLitteraux + nLitteraux + sizeof(wchar_t), &cZero, sizeof(wchar_t));
            }
            ++nElements;
            nLitteraux += 2 * sizeof(wchar_t);
            ++p;
            continue;
        }
        // FM is caught before the keyword search, which would give it the same code as FX and lose
        // the mode. It writes no element, and wherever it stands it applies to the whole model.
        if ((p[0] == L'F' || p[0] == L'f') && (p[1] == L'M' || p[1] == L'm')) {
            bFillMode = 1;
            p += 2;
            continue;
        }
        // The keyword search moves p past the match, so the start is kept for reading the case of
        // the letters.
        const wchar_t* pDebut = p;
        const F::eFORMATDATE eCode = F::__eGetDateKeyWord(p);
        if (eCode == F::DATE_AUCUN) return false;
        if (eCode == F::DATE_FXFM) continue;  // FX: nothing to write
        const F::eCASSE eCasse = F::__eParseCase(pDebut);
        // The digit after FF is the number of decimals, 1 to 9, and 6 when there is none; FF0 is
        // refused. It is kept as one byte among the literals, so a reader of the block must
        // consume that byte to stay in step with the literals behind it.
        if (eCode == F::DATE_FF) {
            int nPrecision = 6;
            if (*p >= L'0' && *p <= L'9') {
                if (*p == L'0') return false;
                nPrecision = *p - L'0';
                ++p;
            }
            if (pclBloc) {
                pElements[nElements].Set(eCode, eCasse, 0);
                pLitteraux[nLitteraux] = static_cast<unsigned char>(nPrecision);
            }
            ++nElements;
            ++nLitteraux;
            continue;
        }
        const int nEpellation = bSansSuffixe(eCode) ? 0 : F::__eParseSpellOut(p);
        if (pclBloc) pElements[nElements].Set(eCode, eCasse, nEpellation);
        ++nElements;
    }
    return true;
}

}  // namespace

// ---- The block ----

CFonctionToChar::CDateParsing* CFonctionToChar::CDateParsing::pclCree(uint32_t nElements, int nOctetsLitteraux) {
    // The header, two bytes per element and the literals share one allocation. For "DD MON YYYY"
    // and a 4-byte wchar_t there are 5 elements and two one-character literals of 8 bytes, so 10 +
    // 16 = 26 bytes follow the header.
    const size_t nTaille = 2 * static_cast<size_t>(nElements) + static_cast<size_t>(nOctetsLitteraux);
    void* pv = std::calloc(1, sizeof(CDateParsing) + nTaille);
    if (!pv) return nullptr;
    CDateParsing* pcl = new (pv) CDateParsing();
    pcl->m_nTaille = static_cast<int>(nTaille);
    pcl->m_nElements = nElements;
    return pcl;
}

// The memory is freed without a destructor call, so a member that owns memory must not be added to
// this type. A null pointer is accepted.
void CFonctionToChar::CDateParsing::Detruit(CDateParsing* pcl) { std::free(pcl); }

// A byte copy of the header and what follows it, possible because the block owns nothing outside
// itself. Returns null when memory runs out.
CFonctionToChar::CDateParsing* CFonctionToChar::CDateParsing::pclDuplique() const {
    const size_t nOctets = sizeof(CDateParsing) + static_cast<size_t>(m_nTaille);
    void* pv = std::malloc(nOctets);
    if (!pv) return nullptr;
    std::memcpy(pv, this, nOctets);
    return static_cast<CDateParsing*>(pv);
}

// Flags are raised here and not lowered, so the caller sets them to 0 first and can gather the
// needs of several models in the same variables. Y,YYY needs the group separator, X the decimal
// one, and names, eras and spelled numbers need the language.
void CFonctionToChar::CDateParsing::NeedNLS(int& bLangue, int& bNumerique) const {
    const CFormatDate* p = pGetElements();
    for (uint32_t i = 0; i < m_nElements; ++i) {
        switch (p[i].eGetCode()) {
            case DATE_AD: case DATE_AD_POINTS: case DATE_DAY: case DATE_DY:
            case DATE_MON: case DATE_MONTH: case DATE_YEAR: case DATE_SYEAR:
                bLangue = 1;
                break;
            case DATE_Y_YYY: case DATE_X:
                bNumerique = 1;
                break;
            default:
                break;
        }
        if (p[i].nGetEpellation() != 0) bLangue = 1;
    }
}

// ---- The node's date model ----

void CFonctionToChar::_LibereModeles() {
    // Both models are released together, so the node holds a date model or a number model but not
    // both. The pointers are cleared because the next call releases them again.
    CDateParsing::Detruit(m_pclModeleDate);
    m_pclModeleDate = nullptr;
    CNumberParsing::Detruit(m_pclModeleNombre);
    m_pclModeleNombre = nullptr;
}

// Two walks over the same text: the first validates and measures, the second fills a block of that
// size. The node's current model is released only once the new one is complete, so a false return
// leaves it in place.
bool CFonctionToChar::__bParseFormatDate(const CXYString<wchar_t>& sModele) {
    const wchar_t* psz = sModele.pszGet();
    uint32_t nElements = 0;
    int64_t nLitteraux = 0;
    int bUnicode = 0, bFillMode = 0;
    if (!bAnalyseDate(psz, nullptr, nElements, nLitteraux, bUnicode, bFillMode)) return false;
    // The block's sizes are held in an int. The sum is made in 64 bits and an excessive model is
    // refused like an invalid one before anything is allocated.
    if (2 * static_cast<int64_t>(nElements) + nLitteraux > INT_MAX - static_cast<int64_t>(sizeof(CDateParsing)))
        return false;
    CDateParsing* pcl = CDateParsing::pclCree(nElements, static_cast<int>(nLitteraux));
    // Lack of memory raises an error instead of returning false, which would tell the caller that
    // the model is invalid.
    if (!pcl) xLeveCodeChaine(100);
    // The result is not tested: the same text has just passed the first walk, and the walk resets
    // the counters itself.
    bAnalyseDate(psz, pcl, nElements, nLitteraux, bUnicode, bFillMode);
    pcl->m_bUnicode = bUnicode;
    pcl->m_bFillMode = bFillMode;
    _LibereModeles();
    m_pclModeleDate = pcl;
    return true;
}

void CFonctionToChar::__DefaultDateFormat() {
    // Day, abbreviated month and year between single spaces: readable in
    // every language, and the month's name follows the NLS step as any model.
    __bParseFormatDate(CXYString<wchar_t>(L"DD MON YYYY"));
}

// True when the text holds numbers in words, whose length depends on the language and the value
// and so cannot be read from the element widths. YEAR and SYEAR are written in words without any
// suffix.
bool CFonctionToChar::__bDateFormatHasSpelledOut() const {
    if (!m_pclModeleDate) return false;
    const CDateParsing::CFormatDate* p = m_pclModeleDate->pGetElements();
    for (uint32_t i = 0; i < m_pclModeleDate->nGetNbElements(); ++i) {
        const eFORMATDATE e = p[i].eGetCode();
        if (e == DATE_YEAR || e == DATE_SYEAR || p[i].nGetEpellation() != 0) return true;
    }
    return false;
}

// Adds the widest output of the elements in the order __FormatDate writes them. "DD MON YYYY" with
// month names of 3 letters gives 1 + 2 + 1 + 3 + 1 + 4 = 12, terminator included. Without a model
// only the terminator is counted.
int CFonctionToChar::__nGetTaillePhysiqueDate() const {
    if (!m_pclModeleDate) return 1;
    const CDateParsing& cl = *m_pclModeleDate;
    const CDateParsing::CFormatDate* p = cl.pGetElements();
    const unsigned char* pLitteraux = cl.pGetLitteraux();
    int64_t nCaracteres = 1;  // the terminator
    for (uint32_t i = 0; i < cl.nGetNbElements(); ++i) {
        const eFORMATDATE e = p[i].eGetCode();
        if (e == DATE_FF) {
            // The byte is both the width and the data to step over; skipping it would make the
            // next literal be read one byte too early.
            nCaracteres += *pLitteraux++;
        } else if (e == DATE_LITTERAL) {
            wchar_t c;
            for (std::memcpy(&c, pLitteraux, sizeof c); c != 0; std::memcpy(&c, pLitteraux, sizeof c)) {
                ++nCaracteres;
                pLitteraux += sizeof c;
            }
            pLitteraux += sizeof c;
        } else if ((e == DATE_AD || e == DATE_AD_POINTS) && m_piSymboles) {
            // The era as the language names it ("ap. J.-C.") may be longer
            // than its English letters.
            int64_t n = nLargeurElement(cl, e);
            // These are the two cases __FormatDate asks for, so the longer of the two names covers
            // what can be written. The built-in width stays the minimum.
            for (int nCasse : {0, 3}) {
                CXYString<wchar_t> sEre;
                m_piSymboles->vGetNomEre(&sEre, 1, static_cast<ILocalizedSymbols::eSYMBOL_CASE>(nCasse));
                n = std::max<int64_t>(n, sEre.nGetLength());
            }
            nCaracteres += n;
        } else {
            nCaracteres += nLargeurElement(cl, e);
        }
    }
    // A wide model counts bytes instead of characters: the 12 above become 48 with a 4-byte
    // wchar_t.
    if (cl.m_bUnicode) nCaracteres *= static_cast<int64_t>(sizeof(wchar_t));
    return nCaracteres > INT_MAX ? INT_MAX : static_cast<int>(nCaracteres);
}

// ---- Pieces of the analysis ----

CFonctionToChar::eFORMATDATE CFonctionToChar::__eGetDateKeyWord(const wchar_t*& p) {
    // The pointer moves only on a match, past the keyword. The comparison stops at the model's
    // terminator, which equals no keyword character, so nothing is read beyond the end. "YYYYY" is
    // read as YYYY and then, on the next call, Y.
    for (const STMotCleDate& st : tabDateKeyWord) {
        size_t i = 0;
        while (st.pszMot[i] && bCorrespond(st.pszMot[i], p[i])) ++i;
        if (!st.pszMot[i]) {
            p += i;
            return st.eCode;
        }
    }
    return DATE_AUCUN;
}

int CFonctionToChar::__eParseSpellOut(const wchar_t*& p) {
    struct STSuffixe {
        const char* psz;
        int n;
    };
    // The long suffixes come first: read as "sp", the suffix of "DDSPTH" would leave a "TH" that
    // no keyword matches, and the model would be refused. The number goes on unchanged to the
    // language service as its number format, and 0 means no suffix.
    static constexpr STSuffixe tab[] = {{"spth", 5}, {"thsp", 5}, {"sp", 3}, {"th", 1}};
    for (const STSuffixe& st : tab) {
        size_t i = 0;
        while (st.psz[i] && (p[i] == st.psz[i] || p[i] == st.psz[i] - ('a' - 'A'))) ++i;
        if (!st.psz[i]) {
            p += i;
            return st.n;
        }
    }
    return 0;
}

// Two characters decide: "MON" gives capitals, "Mon" an initial capital and "mon" lower case.
// After a one-letter element the second character is whatever follows in the model, so "Dth" reads
// as an initial capital.
CFonctionToChar::eCASSE CFonctionToChar::__eParseCase(const wchar_t* p) {
    if (std::iswlower(static_cast<wint_t>(p[0]))) return CASSE_MINUSCULES;
    if (p[0] && std::iswlower(static_cast<wint_t>(p[1]))) return CASSE_INITIALE;
    return CASSE_MAJUSCULES;
}

// ---- Number models ----

namespace {

using Nombre = CFonctionToChar::CNumberParsing;

// rfind limited to position 0 tests the start alone, without searching the rest of the text.
bool bDebut(const std::string& s, const char* psz) { return s.rfind(psz, 0) == 0; }
bool bFin(const std::string& s, const char* psz) {
    const size_t n = std::strlen(psz);
    return s.size() >= n && s.compare(s.size() - n, n, psz) == 0;
}
void RetireDebut(std::string& s, size_t n) { s.erase(0, n); }
// The text must hold at least n characters, otherwise the subtraction wraps. The callers test the
// ending with bFin first.
void RetireFin(std::string& s, size_t n) { s.erase(s.size() - n); }
size_t nCompte(const std::string& s, char c) {
    size_t n = 0;
    for (char x : s) n += x == c;
    return n;
}
// Removes the only c of the text; false when there are more than one.
bool bRetireUnique(std::string& s, char c, bool& bTrouve) {
    // Two or more leave the text and bTrouve untouched. The character may stand anywhere, and its
    // removal closes the gap, so the positions read afterwards ignore it.
    const size_t n = nCompte(s, c);
    if (n > 1) return false;
    bTrouve = n == 1;
    if (bTrouve) s.erase(s.find(c), 1);
    return true;
}
std::string sSans(const std::string& s, const char* pszRetires) {
    std::string r;
    for (char c : s)
        if (!std::strchr(pszRetires, c)) r += c;
    return r;
}

// Everything the analysis finds, before the record is sized.
struct STAnalyseNombre {
    // Two of these bytes are shared: the sign sits above the decimal element in the first, and the
    // kind flags are combined with the currency's place in the second. The layout is the one
    // copied as it stands into CNumberParsing.
    uint8_t nDecimaleSigne = 0, nMonnaieGenres = 0, nModes = 0;
    int nChiffresV = 0, nDecimalesAffichees = 0, nPositionsDecimales = 0, nPositionsZero = 0,
        nPositionsEntieres = 0;
    // The integer part's digits and group separators, from right to left, without V and what
    // follows it.
    std::string sModeleEntier;
};

// The model's analysis; false for an invalid model.
bool bAnalyseNombre(const wchar_t* pszModele, STAnalyseNombre& st) {
    // Letters folded to lower case; characters outside 7-bit ASCII belong to
    // no element and stay invalid.
    std::string s;
    // One char is written per source character, so what falls outside ASCII becomes '\x01', which
    // no later test accepts as an element.
    for (const wchar_t* p = pszModele; *p; ++p) {
        const uint32_t c = static_cast<uint32_t>(*p);
        s += c >= 128 ? '\x01' : (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : static_cast<char>(c);
    }
    // The untouched text is kept because the case of RN and of X chooses the case of the output.
    const std::wstring sBrut(pszModele);
    // FM is accepted here and again once the sign is removed, so that both "FMS999" and "SFM999"
    // are understood.
    if (bDebut(s, "fm")) {
        RetireDebut(s, 2);
        st.nModes |= Nombre::MODE_FM;
    }
    // The sign element, at most one.
    Nombre::eSIGNE eSigne = Nombre::SIGNE_AUCUN;
    // Each branch removes its sign and refuses a second one that it would otherwise leave behind.
    // A trailing MI or PR after a leading S is caught by the two tests further down, which require
    // that no sign has been found yet.
    if (bDebut(s, "s")) {
        RetireDebut(s, 1);
        if (bFin(s, "s") || bDebut(s, "mi")) return false;
        eSigne = Nombre::SIGNE_S_DEBUT;
    } else if (bFin(s, "s")) {
        RetireFin(s, 1);
        if (bDebut(s, "mi") || bFin(s, "mi") || bFin(s, "pr")) return false;
        eSigne = Nombre::SIGNE_S_FIN;
    } else if (bDebut(s, "mi")) {
        RetireDebut(s, 2);
        if (bFin(s, "mi") || bFin(s, "pr")) return false;
        eSigne = Nombre::SIGNE_MI_DEBUT;
    }
    if (bFin(s, "mi")) {
        if (eSigne != Nombre::SIGNE_AUCUN) return false;
        RetireFin(s, 2);
        if (bFin(s, "pr")) return false;
        eSigne = Nombre::SIGNE_MI_FIN;
    }
    if (bFin(s, "pr")) {
        if (eSigne != Nombre::SIGNE_AUCUN) return false;
        RetireFin(s, 2);
        eSigne = Nombre::SIGNE_PR;
    }
    // MI, PR and S count only at the ends handled above; one left inside the model makes it
    // invalid.
    if (s.find('s') != std::string::npos || s.find("mi") != std::string::npos || s.find("pr") != std::string::npos)
        return false;
    if (bDebut(s, "fm")) {
        RetireDebut(s, 2);
        st.nModes |= Nombre::MODE_FM;
    }
    // Read after the sign is gone, so that EEEE is still found at the end of "9.9EEEEMI".
    const bool bEEEE = bFin(s, "eeee");
    if (bEEEE) {
        RetireFin(s, 4);
        st.nMonnaieGenres |= Nombre::GENRE_EEEE;
    }
    // Roman numerals: the whole model.
    if (s == "rn") {
        // RN stands alone except for FM: by now B, $, digits and separators would have made the
        // text differ from "rn".
        if (bEEEE || eSigne != Nombre::SIGNE_AUCUN) return false;
        st.nModes |= Nombre::MODE_RN;
        // The first letter decides: "rn" and "rN" give lower case, "RN" and "Rn" give capitals.
        if (sBrut.find(L"rn") != std::wstring::npos || sBrut.find(L"rN") != std::wstring::npos)
            st.nModes |= Nombre::MODE_RN_MINUSCULES;
        return true;
    }
    // The sign goes above the three low bits, which are filled with the decimal element further
    // down.
    st.nDecimaleSigne = static_cast<uint8_t>(eSigne << 3);
    bool bTrouve = false;
    // B and $ are taken out before the positions are examined; a currency letter next to one of
    // them still counts as first or last.
    if (!bRetireUnique(s, 'b', bTrouve)) return false;
    if (bTrouve) st.nMonnaieGenres |= Nombre::GENRE_B;
    if (!bRetireUnique(s, '$', bTrouve)) return false;
    if (bTrouve) st.nModes |= Nombre::MODE_DOLLAR;

    // Positions of the decimal and currency elements.
    for (char c : {'d', '.', 'c', 'l', 'u'})
        if (nCompte(s, c) > 1) return false;
    const bool bC = nCompte(s, 'c') == 1, bL = nCompte(s, 'l') == 1, bU = nCompte(s, 'u') == 1;
    // C, L and U exclude one another, since the record has room for one currency.
    if ((bU && (bC || bL)) || (bL && bC)) return false;
    size_t nPosDecimale = std::string::npos;
    Nombre::eDECIMALE eDecimale = Nombre::DECIMALE_AUCUNE;
    Nombre::eMONNAIE eMonnaie = Nombre::MONNAIE_AUCUNE;
    int nDecimales = 0;
    // The place gives a currency letter its role: first or last it is a currency written at that
    // end, in between it stands for the decimal point. In "L999" the L is a leading currency; in
    // "999L99" it is at position 3 and separates two decimals.
    for (size_t i = 0; i < s.size(); ++i) {
        Nombre::eDECIMALE e = Nombre::DECIMALE_AUCUNE;
        switch (s[i]) {
            case '.': e = Nombre::DECIMALE_POINT; break;
            case 'd': e = Nombre::DECIMALE_D; break;
            case 'c': case 'l': case 'u': {
                const int nRang = s[i] == 'c' ? 0 : s[i] == 'u' ? 1 : 2;  // C, U, L
                // The enumeration must keep C, U, L in this order after each of its two starting
                // values, as nRang is added to them.
                if (i == 0) eMonnaie = static_cast<Nombre::eMONNAIE>(Nombre::MONNAIE_C_DEBUT + nRang);
                else if (i == s.size() - 1) eMonnaie = static_cast<Nombre::eMONNAIE>(Nombre::MONNAIE_C_FIN + nRang);
                else e = s[i] == 'c' ? Nombre::DECIMALE_C : s[i] == 'l' ? Nombre::DECIMALE_L : Nombre::DECIMALE_U;
                break;
            }
            default: break;
        }
        if (e != Nombre::DECIMALE_AUCUNE) {
            eDecimale = e;
            nPosDecimale = i;
            ++nDecimales;
        }
    }
    // A point and an inner currency letter together, as in "9.9C9", are two decimal elements and
    // are refused.
    if (nDecimales > 1) return false;
    st.nDecimaleSigne |= eDecimale;
    st.nMonnaieGenres |= eMonnaie;

    // Hexadecimal: zero or more 0s, then Xs.
    if (s.find('x') != std::string::npos) {
        if (eDecimale != Nombre::DECIMALE_AUCUNE || eMonnaie != Nombre::MONNAIE_AUCUNE ||
            eSigne != Nombre::SIGNE_AUCUN || bEEEE)
            return false;
        // Zeros may only lead and at least one X must follow. "0XXX" has 4 positions, and its
        // leading 0 asks for 4 written digits; "XXX" has 3 positions and asks for no zeros.
        const std::string h = sSans(s, "cul");
        const size_t nZeros = h.find_first_not_of('0');
        if (nZeros == std::string::npos || h.find_first_not_of('x', nZeros) != std::string::npos) return false;
        st.nMonnaieGenres |= Nombre::GENRE_HEXA;
        // One lower-case x in the model is enough to choose lower-case digits.
        if (sBrut.find(L'x') != std::wstring::npos) st.nMonnaieGenres |= Nombre::GENRE_HEXA_MINUSCULES;
        st.nPositionsEntieres = static_cast<int>(h.size());
        st.nPositionsZero = nZeros > 0 ? static_cast<int>(h.size()) : 0;
        return true;
    }

    // Digits: the integer part and the decimal part.
    std::string sEntier = sSans(nPosDecimale == std::string::npos ? s : s.substr(0, nPosDecimale), "cul");
    const std::string sDecimal = nPosDecimale == std::string::npos ? std::string() : sSans(s.substr(nPosDecimale + 1), "cul");
    // V and the group separators belong before the decimal element, so digits are the only thing
    // allowed after it.
    if (sDecimal.find_first_not_of("90") != std::string::npos) return false;
    st.nPositionsDecimales = static_cast<int>(sDecimal.size());
    // In fill mode trailing decimals are written up to the last 0 of the model: "FM9.099" allows 3
    // decimals and forces 1, "FM9.90" forces both. Otherwise the two counts are equal. The
    // displayed count is therefore at most the position count, which the formatting relies on.
    if (st.nModes & Nombre::MODE_FM) {
        const size_t nDernierZero = sDecimal.rfind('0');
        st.nDecimalesAffichees = nDernierZero == std::string::npos ? 0 : static_cast<int>(nDernierZero + 1);
    } else {
        st.nDecimalesAffichees = st.nPositionsDecimales;
    }
    // V takes the 9s behind it out of the integer part: "99V99" leaves "99" and a shift of 2
    // digits. Anything but 9s after it is refused, a second V included.
    const size_t nV = sEntier.find('v');
    if (nV != std::string::npos) {
        if (sEntier.find_first_not_of('9', nV + 1) != std::string::npos) return false;
        st.nChiffresV = static_cast<int>(sEntier.size() - nV - 1);
        sEntier.resize(nV);
    }
    // Scientific notation writes one digit before the point, so the integer part is checked but
    // not counted. Its first character tells whether a zero value shows that digit.
    if (bEEEE) {
        if (sEntier.empty() || sEntier.find_first_not_of("90") != std::string::npos) return false;
        if (sEntier[0] == '0') st.nMonnaieGenres |= Nombre::GENRE_EEEE_ZERO;
        return true;
    }
    if (sEntier.find_first_not_of("09g,") != std::string::npos) return false;
    bool bZero = false;
    // From the first 0 on, the following 9s count as zero positions too, because a zero there must
    // be written. "9099" has 4 integer positions and 3 zero positions.
    for (char c : sEntier) {
        if (c != '0' && c != '9') continue;
        ++st.nPositionsEntieres;
        bZero = bZero || c == '0';
        if (bZero) ++st.nPositionsZero;
    }
    // Reversed because the grouping starts at the decimal point and moves left.
    st.sModeleEntier.assign(sEntier.rbegin(), sEntier.rend());
    // The digits shifted in by V must be written even when the value is small: "9V99" has no 0,
    // yet a zero comes out with two digits.
    if (st.nChiffresV != 0 && st.nChiffresV >= st.nPositionsZero) st.nPositionsZero = st.nChiffresV;
    return true;
}

}  // namespace

// The reversed model text lies behind the header, with one byte more for its terminator. The
// zeroed memory makes a length of 0 a valid empty text.
CFonctionToChar::CNumberParsing* CFonctionToChar::CNumberParsing::pclCree(int nLongueur) {
    void* pv = std::calloc(1, sizeof(CNumberParsing) + static_cast<size_t>(nLongueur) + 1);
    if (!pv) return nullptr;
    CNumberParsing* pcl = new (pv) CNumberParsing();
    pcl->m_nLongueurModele = nLongueur;
    return pcl;
}

void CFonctionToChar::CNumberParsing::Detruit(CNumberParsing* pcl) {
    if (!pcl) return;
    // The currency strings are real members, so the destructor must run before the memory is
    // returned. This is why the date block's plain free would not do here.
    pcl->~CNumberParsing();
    std::free(pcl);
}

// Copied field by field, as a byte copy would make two records own the same strings. A field added
// to the class must be added here, or duplicated nodes would lose it. Returns null when memory
// runs out.
CFonctionToChar::CNumberParsing* CFonctionToChar::CNumberParsing::pclDuplique() const {
    CNumberParsing* pcl = pclCree(m_nLongueurModele);
    if (!pcl) return nullptr;
    pcl->m_nDecimaleSigne = m_nDecimaleSigne;
    pcl->m_nMonnaieGenres = m_nMonnaieGenres;
    pcl->m_nModes = m_nModes;
    pcl->m_bUnicode = m_bUnicode;
    pcl->m_nChiffresV = m_nChiffresV;
    pcl->m_nDecimalesAffichees = m_nDecimalesAffichees;
    pcl->m_nPositionsDecimales = m_nPositionsDecimales;
    pcl->m_nPositionsZero = m_nPositionsZero;
    pcl->m_nPositionsEntieres = m_nPositionsEntieres;
    pcl->m_sMonnaieLocale = m_sMonnaieLocale;
    pcl->m_sMonnaieISO = m_sMonnaieISO;
    std::memcpy(pcl->pszGetModeleEntier(), pszGetModeleEntier(), static_cast<size_t>(m_nLongueurModele) + 1);
    return pcl;
}

// D and G depend on the numeric characters, L and U on the local currency, C on the ISO code. A
// plain point or comma needs nothing. As with dates, flags are raised and not lowered.
void CFonctionToChar::CNumberParsing::NeedNLS(int& bNumerique, int& bMonnaie, int& bMonnaieISO) const {
    const eDECIMALE eDecimale = eGetDecimale();
    const eMONNAIE eMonnaie = eGetMonnaie();
    if (eDecimale == DECIMALE_D || std::strchr(pszGetModeleEntier(), 'g')) bNumerique = 1;
    if (eDecimale == DECIMALE_L || eDecimale == DECIMALE_U || eMonnaie == MONNAIE_U_DEBUT ||
        eMonnaie == MONNAIE_L_DEBUT || eMonnaie == MONNAIE_U_FIN || eMonnaie == MONNAIE_L_FIN)
        bMonnaie = 1;
    if (eDecimale == DECIMALE_C || eMonnaie == MONNAIE_C_DEBUT || eMonnaie == MONNAIE_C_FIN) bMonnaieISO = 1;
}

// Same contract as the date version: false for an invalid model with the current one kept, an
// error for lack of memory, and the switch made last.
bool CFonctionToChar::__bParseFormatNumber(const CXYString<wchar_t>& sModele) {
    STAnalyseNombre st;
    if (!bAnalyseNombre(sModele.pszGet(), st)) return false;
    CNumberParsing* pcl = CNumberParsing::pclCree(static_cast<int>(st.sModeleEntier.size()));
    if (!pcl) xLeveCodeChaine(100);
    pcl->m_nDecimaleSigne = st.nDecimaleSigne;
    pcl->m_nMonnaieGenres = st.nMonnaieGenres;
    pcl->m_nModes = st.nModes;
    pcl->m_nChiffresV = st.nChiffresV;
    pcl->m_nDecimalesAffichees = st.nDecimalesAffichees;
    pcl->m_nPositionsDecimales = st.nPositionsDecimales;
    pcl->m_nPositionsZero = st.nPositionsZero;
    pcl->m_nPositionsEntieres = st.nPositionsEntieres;
    std::memcpy(pcl->pszGetModeleEntier(), st.sModeleEntier.c_str(), st.sModeleEntier.size() + 1);
    _LibereModeles();
    m_pclModeleNombre = pcl;
    return true;
}

// The model used when none is given: up to 1000 digits on each side of the point. The integer part
// is padded to that width like any other, and FM then has __FormatNumber cut the blanks away.
void CFonctionToChar::__DefaultNumberFormat() {
    CNumberParsing* pcl = CNumberParsing::pclCree(0);
    if (!pcl) xLeveCodeChaine(100);
    pcl->m_nModes = CNumberParsing::MODE_FM;
    pcl->m_nPositionsEntieres = 1000;
    pcl->m_nPositionsDecimales = 1000;
    _LibereModeles();
    m_pclModeleNombre = pcl;
}

// The kinds are tested in the order of __FormatNumber, so the size measured is that of the branch
// that will write. "999,999.99" gives 6 + 2 + 1 for digits and point, 2 for the sign, 1 for the
// comma and 1 for the terminator, 13 in total.
int CFonctionToChar::__nGetTaillePhysiqueNumber() const {
    if (!m_pclModeleNombre) return 1;
    const CNumberParsing& cl = *m_pclModeleNombre;
    int64_t n;
    // The longest numeral up to 3999 is that of 3888, MMMDCCCLXXXVIII, 15 characters. The
    // scientific form below adds 6 to its decimals: a digit, the point and an exponent such as
    // E+03.
    if (cl.bMode(CNumberParsing::MODE_RN)) n = 15;
    else if (cl.bGenre(CNumberParsing::GENRE_HEXA)) n = cl.m_nPositionsEntieres;
    else if (cl.bGenre(CNumberParsing::GENRE_EEEE)) n = static_cast<int64_t>(cl.m_nPositionsDecimales) + 6;
    // The digits after V are written too.
    else n = static_cast<int64_t>(cl.m_nPositionsEntieres) + cl.m_nChiffresV + cl.m_nPositionsDecimales + 1;
    n += cl.eGetSigne() == CNumberParsing::SIGNE_PR ? 3 : 2;
    const CNumberParsing::eDECIMALE eDecimale = cl.eGetDecimale();
    if (eDecimale == CNumberParsing::DECIMALE_C) n += cl.m_sMonnaieISO.nGetLength();
    else if (eDecimale == CNumberParsing::DECIMALE_L || eDecimale == CNumberParsing::DECIMALE_U)
        n += cl.m_sMonnaieLocale.nGetLength();
    // The group separators, the dollar and a currency at an end (with the
    // columns it is padded to outside fill mode) are written too: without
    // them the longest text would not fit the size declared.
    for (const char* p = cl.pszGetModeleEntier(); *p; ++p) n += *p == ',' || *p == 'g';
    if (cl.bMode(CNumberParsing::MODE_DOLLAR)) ++n;
    const bool bFM = cl.bMode(CNumberParsing::MODE_FM);
    switch (cl.eGetMonnaie()) {
        case CNumberParsing::MONNAIE_C_DEBUT: case CNumberParsing::MONNAIE_C_FIN: {
            // The 7 columns here and the 10 for a local currency must stay equal to those of
            // __FormatNumberCurrency.
            const int nL = cl.m_sMonnaieISO.nGetLength();
            n += bFM || nL >= 7 ? nL : 7;
            break;
        }
        case CNumberParsing::MONNAIE_L_DEBUT: case CNumberParsing::MONNAIE_L_FIN:
        case CNumberParsing::MONNAIE_U_DEBUT: case CNumberParsing::MONNAIE_U_FIN: {
            const int nL = cl.m_sMonnaieLocale.nGetLength();
            n += bFM || nL >= 10 ? nL : 10;
            break;
        }
        default:
            break;
    }
    ++n;  // the terminator
    return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

// ---- NLS parameters ----

bool CFonctionToChar::__bNLSValue(const CXYString<wchar_t>& sTexte, const wchar_t* pszNom, int& bDonne,
                                  CXYString<wchar_t>& sValeur) {
    // The return value tells a badly written parameter from an absent one. An empty text or a name
    // that is not found returns true and leaves bDonne and sValeur as they were; false means that
    // the name is there without '=' or that its quote is not closed.
    const wchar_t* psz = sTexte.pszGet();
    const size_t nNom = std::wcslen(pszNom);
    if (!*psz || nNom == 0) return true;
    // The name is found in any case and at any place of the text, and its first occurrence is the
    // one read.
    auto cMaj = [](wchar_t c) { return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))); };
    const wchar_t* p = psz;
    for (; *p; ++p) {
        size_t i = 0;
        while (i < nNom && p[i] && cMaj(p[i]) == cMaj(pszNom[i])) ++i;
        if (i == nNom) break;
    }
    if (!*p) return true;
    p += nNom;
    while (*p == L' ' || *p == L'\t') ++p;
    if (*p != L'=') return false;
    ++p;
    while (*p == L' ' || *p == L'\t') ++p;
    const wchar_t* pFin;
    // A quoted value ends at the next quote, so it cannot contain one. Without quotes the value
    // runs to the end of the text, and parameters written after it become part of it.
    if (*p == L'\'') {
        ++p;
        pFin = std::wcschr(p, L'\'');
        if (!pFin) return false;
    } else {
        pFin = p + std::wcslen(p);
    }
    bDonne = 1;
    xAffecteTexte(&sValeur, p, static_cast<size_t>(pFin - p));
    return true;
}

IUnicodeManager* CFonctionToChar::__piGetUnicodeManager() {
    // Null covers both a missing service and one that fails. The callers then continue with the
    // built-in English names and symbols.
    if (!CSQLManager::ms_piNQUtil) return nullptr;
    try {
        return CSQLManager::ms_piNQUtil->vpiGetUnicodeManager();
    } catch (...) {
        return nullptr;
    }
}

// Works in two steps: the parameters given are read, then each need of the model is met from its
// parameter, failing that from the language symbols, failing that from a built-in value. It must
// follow the parsing, which decides the needs, and precede the size and the formatting, which use
// the widths, separators and currencies stored here. False means a malformed parameter or an
// unknown language or territory.
bool CFonctionToChar::__bAppliqueNLS(const CXYString<wchar_t>* psNLS) {
    CXYString<wchar_t> sLangue, sMonnaie, sISO, sNumerique;
    int bLangueDonnee = 0, bMonnaieDonnee = 0, bISODonnee = 0, bNumeriqueDonne = 0;
    if (psNLS) {
        if (!__bNLSValue(*psNLS, L"NLS_DATE_LANGUAGE", bLangueDonnee, sLangue) ||
            !__bNLSValue(*psNLS, L"NLS_CURRENCY", bMonnaieDonnee, sMonnaie) ||
            !__bNLSValue(*psNLS, L"NLS_ISO_CURRENCY", bISODonnee, sISO) ||
            !__bNLSValue(*psNLS, L"NLS_NUMERIC_CHARACTERS", bNumeriqueDonne, sNumerique))
            return false;
        // Exactly two characters: the decimal separator, then the group separator. ",." writes
        // 1.234,5.
        if (bNumeriqueDonne && sNumerique.nGetLength() != 2) return false;
    }
    int bLangue = 0, bNumerique = 0, bMonnaie = 0, bISO = 0;
    if (m_pclModeleDate) m_pclModeleDate->NeedNLS(bLangue, bNumerique);
    if (m_pclModeleNombre) m_pclModeleNombre->NeedNLS(bNumerique, bMonnaie, bISO);
    // A need that no parameter covers is filled from the language symbols, so these are loaded
    // even when the model writes no name.
    if ((bNumerique && !bNumeriqueDonne) || (bMonnaie && !bMonnaieDonnee) || (bISO && !bISODonnee)) bLangue = 1;

    IUnicodeManager* piUnicode = nullptr;
    if (bLangue && (piUnicode = __piGetUnicodeManager()) != nullptr) {
        ILocalizedSymbols* piSymboles = nullptr;
        if (bLangueDonnee) {
            CXYString<char> sNom;
            sNom.nAffecteConversionExplicite(sLangue, -1);
            const uint32_t nId = piUnicode->nGetIdLangue(sNom.pszGet(), STR_nGetCurrentCodePage());
            // An unknown language name is an error of the caller and does not fall back to the
            // current locale. The symbols held so far are kept.
            if (nId == 0) return false;
            piSymboles = piUnicode->piGetSymbolesLangue(nId, 0);
        } else {
            piSymboles = piUnicode->piGetSymbolesLocale(STR_nGetSafeCurrentLCID(), 0);
        }
        // The node owns one reference to its symbols; the previous object is released before the
        // new pointer replaces it.
        if (m_piSymboles) m_piSymboles->dwRelease();
        m_piSymboles = piSymboles;
    }
    if (bNumerique) {
        if (bNumeriqueDonne) {
            m_cSeparateurDecimal = sNumerique.pszGet()[0];
            m_cSeparateurGroupe = sNumerique.pszGet()[1];
        } else if (m_piSymboles) {
            CXYString<wchar_t> s;
            m_piSymboles->vGetSeparateurDecimal(&s);
            m_cSeparateurDecimal = s.pszGet()[0];
            // Emptied before it is used again for the second separator, so that nothing of the
            // first remains.
            s = nullptr;
            m_piSymboles->vGetSeparateurMilliers(&s);
            m_cSeparateurGroupe = s.pszGet()[0];
        } else {
            m_cSeparateurDecimal = L'.';
            m_cSeparateurGroupe = L',';
        }
    }
    if (bMonnaie && m_pclModeleNombre) {
        CXYString<wchar_t>& s = m_pclModeleNombre->m_sMonnaieLocale;
        if (bMonnaieDonnee) s = sMonnaie;
        else if (m_piSymboles) m_piSymboles->vGetSymboleDevise(&s);
        else s = L"$";
    }
    if (bISO && m_pclModeleNombre) {
        CXYString<wchar_t>& s = m_pclModeleNombre->m_sMonnaieISO;
        s = nullptr;
        ILocalizedSymbols* piISO = nullptr;
        if (bISODonnee) {
            // The service may not have been fetched above, where it is asked for only if the
            // language matters: a model whose sole need is a given ISO currency arrives here
            // without it.
            if (!piUnicode) piUnicode = __piGetUnicodeManager();
            if (piUnicode) {
                CXYString<char> sNom;
                sNom.nAffecteConversionExplicite(sISO, -1);
                const uint32_t nId = piUnicode->nGetIdTerritoire(sNom.pszGet());
                if (nId == 0) return false;
                piISO = piUnicode->piGetSymbolesLangue(nId, 0);
            }
        } else if (m_piSymboles) {
            piISO = m_piSymboles;
            // Takes a reference of its own, so that the release below is right in both cases and
            // the node's symbols keep theirs.
            piISO->dwAddRef();
        }
        if (piISO) {
            piISO->vGetCodeISODevise(&s);
            piISO->dwRelease();
        } else {
            s = L"USD";
        }
    }
    if (m_pclModeleDate) {
        // The widths matter only to a model that uses the language; the second flag is required by
        // the call and ignored.
        int bLangueDate = 0, bSansEffet = 0;
        m_pclModeleDate->NeedNLS(bLangueDate, bSansEffet);
        if (bLangueDate) {
            CDateParsing& cl = *m_pclModeleDate;
            if (m_piSymboles) {
                int nAbrege = 0, nComplet = 0, bAnsiJours = 1, bAnsiMois = 1;
                m_piSymboles->vGetLargeursJours(&nAbrege, &nComplet, &bAnsiJours);
                cl.m_nLargeurDy = static_cast<uint8_t>(nAbrege);
                cl.m_nLargeurDay = static_cast<uint8_t>(nComplet);
                m_piSymboles->vGetLargeursMois(&nAbrege, &nComplet, &bAnsiMois);
                cl.m_nLargeurMon = static_cast<uint8_t>(nAbrege);
                cl.m_nLargeurMonth = static_cast<uint8_t>(nComplet);
                // Names that do not fit the ANSI page make the model wide, and the size is then
                // counted in bytes.
                if (bAnsiJours == 0 || bAnsiMois == 0) cl.m_bUnicode = 1;
            } else {
                // Widths of the built-in English names: "wednesday" and "september" have 9
                // letters, and abbreviations are cut to 3.
                cl.m_nLargeurDay = 9;
                cl.m_nLargeurDy = 3;
                cl.m_nLargeurMonth = 9;
                cl.m_nLargeurMon = 3;
            }
        }
    }
    return true;
}

// ---- Date formatting ----

namespace {

// Sunday comes first, to match the day numbers 1 to 7 of __csGetDayOfWeek. The names are in lower
// case because sNomAnglais only raises letters.
const char* const tabDayUS[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
const char* const tabMonthUS[] = {"january", "february", "march",     "april",   "may",      "june",
                                  "july",    "august",   "september", "october", "november", "december"};
// Indexed from 0 for I. The twelve entries serve the months of RM, and the first nine also the
// units of __IntegerToRoman.
const wchar_t* const NombreRomainUniteU[] = {L"I",  L"II",  L"III", L"IV", L"V",  L"VI",
                                             L"VII", L"VIII", L"IX", L"X",  L"XI", L"XII"};
const wchar_t* const NombreRomainUniteF[] = {L"I",  L"Ii",  L"Iii", L"Iv", L"V",  L"Vi",
                                             L"Vii", L"Viii", L"Ix", L"X",  L"Xi", L"Xii"};
const wchar_t* const NombreRomainUniteL[] = {L"i",  L"ii",  L"iii", L"iv", L"v",  L"vi",
                                             L"vii", L"viii", L"ix", L"x",  L"xi", L"xii"};

// The string operations return codes; 100 and above are failures and are raised, lower ones are
// accepted.
void xVerifie(int nCode) {
    if (nCode >= 100) xLeveCodeChaine(nCode);
}

void xAjoute(CXYString<wchar_t>& s, const wchar_t* psz) { xVerifie(s.Add(psz)); }

// A built-in English name (8-bit, converted in the current code page) in a case.
CXYString<wchar_t> sNomAnglais(const char* pszNom, int bAbrege, ILocalizedSymbols::eSYMBOL_CASE eCasse) {
    const int n = bAbrege ? 3 : static_cast<int>(std::strlen(pszNom));
    CXYString<wchar_t> s;
    xVerifie(s.__nConversion(pszNom, n, 0, -1, 0, nullptr));
    if (s.bEstVide()) return s;
    // The buffer is written in place below, so the string must first have it to itself. The empty
    // string has already left, since p[0] would have no letter to raise.
    xVerifie(s.nUnshare());
    wchar_t* p = s.pGetBuffer();
    if (eCasse == ILocalizedSymbols::eCASE_MAJUSCULE) {
        for (int i = 0; i < s.nGetLength(); ++i) p[i] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(p[i])));
    } else if (eCasse == ILocalizedSymbols::eCASE_INITIALE) {
        p[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(p[0])));
    }
    return s;
}

}  // namespace

CXYString<wchar_t> CFonctionToChar::__csSpelledOut(int nValeur, ILocalizedSymbols::eNUMBER_FORMAT eFormat,
                                                   ILocalizedSymbols::eSYMBOL_CASE eCasse) const {
    CXYString<wchar_t> s;
    // Without language symbols the number is written in digits, and the suffix and the case have
    // no effect.
    if (m_piSymboles) m_piSymboles->vGetNombreEnLettres(&s, nValeur, eFormat, eCasse);
    else xVerifie(s.nConcatEntier(nValeur, 0, CXYString<wchar_t>::REMPLISSAGE_AUCUN,
                                  CXYString<wchar_t>::TRONCATION_AUCUNE, 10));
    return s;
}

void CFonctionToChar::__FormatDateInteger(CXYString<wchar_t>& s, const CDateParsing::CFormatDate* pe, int nValeur,
                                          int nLargeur, CXYString<wchar_t>::eREMPLISSAGE eRemplissage,
                                          CXYString<wchar_t>::eTRONCATION eTroncation) const {
    // A suffix replaces the padded digits by words, so the width, padding and truncation are
    // ignored.
    if (pe->nGetEpellation() != 0) {
        xVerifie(s.nConcat(__csSpelledOut(nValeur, static_cast<ILocalizedSymbols::eNUMBER_FORMAT>(pe->nGetEpellation()),
                                          static_cast<ILocalizedSymbols::eSYMBOL_CASE>(pe->eGetCasse()))));
        return;
    }
    // Fill mode cancels the padding but not the truncation: day 5 is "05" normally and "5" with
    // FM.
    if (m_pclModeleDate && m_pclModeleDate->m_bFillMode) eRemplissage = CXYString<wchar_t>::REMPLISSAGE_AUCUN;
    xVerifie(s.nConcatEntier(nValeur, nLargeur, eRemplissage, eTroncation, 10));
}

// For elements without a fixed width. A suffix is passed to the version above, which then ignores
// the zero width.
void CFonctionToChar::__FormatDateInteger(CXYString<wchar_t>& s, const CDateParsing::CFormatDate* pe,
                                          int nValeur) const {
    if (pe->nGetEpellation() != 0) {
        __FormatDateInteger(s, pe, nValeur, 0, CXYString<wchar_t>::REMPLISSAGE_AUCUN,
                            CXYString<wchar_t>::TRONCATION_AUCUNE);
        return;
    }
    xVerifie(s.nConcatEntier(nValeur, 0, CXYString<wchar_t>::REMPLISSAGE_AUCUN, CXYString<wchar_t>::TRONCATION_AUCUNE,
                             10));
}

CXYString<wchar_t> CFonctionToChar::__csGetDayOfWeek(unsigned nJour, int bAbrege,
                                                     ILocalizedSymbols::eSYMBOL_CASE eCasse) const {
    CXYString<wchar_t> s;
    // Day 1 is Sunday. A number out of range gives an empty text, without padding.
    if (nJour < 1 || nJour > 7) return s;
    if (m_piSymboles) m_piSymboles->vGetNomJour(&s, nJour, bAbrege, eCasse);
    else s = sNomAnglais(tabDayUS[nJour - 1], bAbrege, eCasse);
    // Names are filled with blanks on the right to the longest of the language, so that columns
    // line up; FM leaves them at their own length.
    if (m_pclModeleDate && !m_pclModeleDate->m_bFillMode)
        xVerifie(s.nCompleteTronque(bAbrege ? m_pclModeleDate->m_nLargeurDy : m_pclModeleDate->m_nLargeurDay, L' ',
                                    CXYString<wchar_t>::REMPLISSAGE_DROITE, CXYString<wchar_t>::TRONCATION_AUCUNE));
    return s;
}

CXYString<wchar_t> CFonctionToChar::__csGetMonth(unsigned nMois, int bAbrege,
                                                 ILocalizedSymbols::eSYMBOL_CASE eCasse) const {
    CXYString<wchar_t> s;
    // This test also serves __FormatDate, which passes the month without checking it: month 0 of a
    // NULL date writes nothing.
    if (nMois < 1 || nMois > 12) return s;
    if (m_piSymboles) m_piSymboles->vGetNomMois(&s, nMois, bAbrege, eCasse);
    else s = sNomAnglais(tabMonthUS[nMois - 1], bAbrege, eCasse);
    if (m_pclModeleDate && !m_pclModeleDate->m_bFillMode)
        xVerifie(s.nCompleteTronque(bAbrege ? m_pclModeleDate->m_nLargeurMon : m_pclModeleDate->m_nLargeurMonth, L' ',
                                    CXYString<wchar_t>::REMPLISSAGE_DROITE, CXYString<wchar_t>::TRONCATION_AUCUNE));
    return s;
}

// One pass over the elements, with a second cursor in the literals that moves for FF and quoted or
// single marks only. Both must advance together, as in __nGetTaillePhysiqueDate. Without a model
// the text is empty.
CXYString<wchar_t> CFonctionToChar::__FormatDate(const CDateTime& clDate) const {
    using S = CXYString<wchar_t>;
    S s;
    if (!m_pclModeleDate) return s;
    const CDateParsing& cl = *m_pclModeleDate;
    const int nJour = clDate.nGetJour(), nMois = clDate.nGetMois(), nAnnee = clDate.nGetAnnee();
    // A date part without a day or a month (a NULL value) has no calendar:
    // the elements that need one write nothing.
    const bool bCalendrier = nJour >= 1 && nJour <= 31 && nMois >= 1 && nMois <= 12;
    // Milliseconds since midnight. 13:05:09.250 is 47109250: divided by 3600000 it gives 13, the
    // minutes are 785 % 60 = 5 and the seconds 47109 % 60 = 9.
    const uint32_t nMs = clDate.m_dwHeure;
    const int nHeure = static_cast<int>(nMs / 3600000), nMinute = static_cast<int>(nMs / 60000 % 60),
              nSeconde = static_cast<int>(nMs / 1000 % 60);
    const unsigned char* pLitteraux = cl.pGetLitteraux();
    const CDateParsing::CFormatDate* pElements = cl.pGetElements();
    for (uint32_t i = 0; i < cl.nGetNbElements(); ++i) {
        const CDateParsing::CFormatDate* pe = &pElements[i];
        const auto eCasse = static_cast<ILocalizedSymbols::eSYMBOL_CASE>(pe->eGetCasse());
        switch (pe->eGetCode()) {
            case DATE_AD:
            case DATE_AD_POINTS: {
                const bool bPoints = pe->eGetCode() == DATE_AD_POINTS;
                S sEre;
                if (m_piSymboles) {
                    m_piSymboles->vGetNomEre(&sEre, 1, static_cast<ILocalizedSymbols::eSYMBOL_CASE>(
                                                           pe->eGetCasse() == CASSE_MAJUSCULES ? 0 : 3));
                    // A language whose era is plain "AD" has no dots to offer, so A.D. is taken
                    // from the table below. Other names, such as "ap. J.-C.", are written as they
                    // are for both elements.
                    if (bPoints && sEre.nGetLength() == 2 && std::towupper(static_cast<wint_t>(sEre.pszGet()[0])) == L'A' &&
                        std::towupper(static_cast<wint_t>(sEre.pszGet()[1])) == L'D')
                        sEre = nullptr;  // the dotted form below
                }
                if (sEre.bEstVide()) {
                    static const wchar_t* const tab[2][3] = {{L"AD", L"ad", L"Ad"}, {L"A.D.", L"a.d.", L"A.d."}};
                    sEre = tab[bPoints][pe->eGetCasse() % 3];
                }
                xVerifie(s.nConcat(sEre));
                break;
            }
            case DATE_AM:
                // 43200000 ms is noon. AM and PM both end here and write the half of the day the
                // time falls in, in capitals whatever the case of the model.
                xAjoute(s, nMs < 43200000 ? L"AM" : L"PM");
                break;
            case DATE_AM_POINTS:
                xAjoute(s, nMs < 43200000 ? L"A.M." : L"P.M.");
                break;
            case DATE_CC:
            case DATE_SCC:
                // The century ends with its round year: 2000 gives 2099 / 100 = 20 and 2001 gives
                // 2100 / 100 = 21.
                __FormatDateInteger(s, pe, (nAnnee + 99) / 100, 2, S::REMPLISSAGE_GAUCHE, S::TRONCATION_GARDE_FIN);
                break;
            case DATE_D:
                // The date counts from Sunday = 0 while D counts from Monday = 1: Sunday gives (0
                // + 6) % 7 + 1 = 7 and Monday 7 % 7 + 1 = 1.
                if (bCalendrier) __FormatDateInteger(s, pe, (clDate.nGetJourDeLaSemaine() + 6) % 7 + 1);
                break;
            case DATE_DAY:
            case DATE_DY:
                if (bCalendrier)
                    xVerifie(s.nConcat(__csGetDayOfWeek(static_cast<unsigned>(clDate.nGetJourDeLaSemaine() + 1),
                                                        pe->eGetCode() == DATE_DY, eCasse)));
                break;
            case DATE_DD:
                __FormatDateInteger(s, pe, nJour, 2, S::REMPLISSAGE_GAUCHE, S::TRONCATION_AUCUNE);
                break;
            case DATE_DDD:
                if (bCalendrier)
                    __FormatDateInteger(s, pe, clDate.nGetJourDansAnnee(), 3, S::REMPLISSAGE_GAUCHE,
                                        S::TRONCATION_AUCUNE);
                break;
            case DATE_FF: {
                char sz[10];
                // The time has three decimals, and zeros complete them to the nine that FF9 can
                // ask for. 250 ms gives "250000000", of which FF6 writes "250000".
                std::snprintf(sz, sizeof sz, "%03u000000", nMs % 1000);
                const int p = *pLitteraux++;
                for (int k = 0; k < p && k < 9; ++k) xVerifie(s.AddUTF32(static_cast<wchar_t>(sz[k])));
                break;
            }
            case DATE_HH:
                // Hours 0 and 12 both read 12: (0 + 11) % 12 + 1 = 12 and (12 + 11) % 12 + 1 = 12,
                // while 13 gives 1.
                __FormatDateInteger(s, pe, (nHeure + 11) % 12 + 1, 2, S::REMPLISSAGE_GAUCHE, S::TRONCATION_AUCUNE);
                break;
            case DATE_HH24:
                __FormatDateInteger(s, pe, nHeure, 2, S::REMPLISSAGE_GAUCHE, S::TRONCATION_AUCUNE);
                break;
            case DATE_IW:
            case DATE_IYYY:
            case DATE_IYY:
            case DATE_IY:
            case DATE_I: {
                if (!bCalendrier) break;
                int nAnneeISO = 0, nSemaine = 0, nJourISO = 0;
                clDate.VersISO8601YWD(nAnneeISO, nSemaine, nJourISO);
                static const int tabLargeur[] = {2, 4, 3, 2, 1};  // IW, IYYY, IYY, IY, I
                // The five codes must follow one another in the enumeration in the order of
                // tabLargeur. The shorter years are the full year cut to its last digits, so IY of
                // 2025 is "25".
                const int k = pe->eGetCode() - DATE_IW;
                const int v = k == 0 ? nSemaine : nAnneeISO;
                __FormatDateInteger(s, pe, v, tabLargeur[k], S::REMPLISSAGE_GAUCHE, S::TRONCATION_GARDE_FIN);
                break;
            }
            case DATE_J:
                if (bCalendrier)
                    __FormatDateInteger(s, pe, clDate.nVersJourJulien(), 7, S::REMPLISSAGE_GAUCHE,
                                        S::TRONCATION_GARDE_FIN);
                break;
            case DATE_MI:
                __FormatDateInteger(s, pe, nMinute, 2, S::REMPLISSAGE_GAUCHE, S::TRONCATION_AUCUNE);
                break;
            case DATE_MM:
                __FormatDateInteger(s, pe, nMois, 2, S::REMPLISSAGE_GAUCHE, S::TRONCATION_AUCUNE);
                break;
            case DATE_MON:
            case DATE_MONTH:
                xVerifie(s.nConcat(__csGetMonth(static_cast<unsigned>(nMois), pe->eGetCode() == DATE_MON, eCasse)));
                break;
            case DATE_Q:
                // Months 1 to 3 give 1 and 10 to 12 give 4: for September, (9 - 1) / 3 + 1 = 3.
                if (bCalendrier) __FormatDateInteger(s, pe, (nMois - 1) / 3 + 1);
                break;
            case DATE_RM: {
                if (!bCalendrier) break;
                const wchar_t* const* tab = pe->eGetCasse() == CASSE_MAJUSCULES ? NombreRomainUniteU
                                            : pe->eGetCasse() == CASSE_INITIALE ? NombreRomainUniteF
                                                                                : NombreRomainUniteL;
                S sRomain(tab[nMois - 1]);
                // Four columns hold the longest numeral of a month, VIII.
                xVerifie(sRomain.nCompleteTronque(4, L' ', S::REMPLISSAGE_DROITE, S::TRONCATION_AUCUNE));
                xVerifie(s.nConcat(sRomain));
                break;
            }
            case DATE_SS:
                __FormatDateInteger(s, pe, nSeconde, 2, S::REMPLISSAGE_GAUCHE, S::TRONCATION_AUCUNE);
                break;
            case DATE_SSSSS:
                // The last second of the day is 86399, so five digits suffice.
                __FormatDateInteger(s, pe, static_cast<int>(nMs / 1000), 5, S::REMPLISSAGE_GAUCHE,
                                    S::TRONCATION_AUCUNE);
                break;
            case DATE_Y_YYY:
                // In words the year is one number. In digits it is written in two parts around the
                // group separator: 2024 gives 2, the separator and 024.
                if (pe->nGetEpellation() != 0) {
                    __FormatDateInteger(s, pe, nAnnee, 4, S::REMPLISSAGE_GAUCHE, S::TRONCATION_GARDE_FIN);
                } else {
                    __FormatDateInteger(s, pe, nAnnee / 1000, 1, S::REMPLISSAGE_GAUCHE, S::TRONCATION_GARDE_FIN);
                    xVerifie(s.AddUTF32(m_cSeparateurGroupe));
                    __FormatDateInteger(s, pe, nAnnee % 1000, 3, S::REMPLISSAGE_GAUCHE, S::TRONCATION_GARDE_FIN);
                }
                break;
            case DATE_SYEAR:
                // The blank stands where a sign would be, then the year is written as for YEAR.
                xAjoute(s, L" ");
                [[fallthrough]];
            case DATE_YEAR:
                xVerifie(s.nConcat(__csSpelledOut(nAnnee, static_cast<ILocalizedSymbols::eNUMBER_FORMAT>(9), eCasse)));
                break;
            case DATE_SYYYY:
                xAjoute(s, L" ");
                [[fallthrough]];
            case DATE_YYYY:
                __FormatDateInteger(s, pe, nAnnee, 4, S::REMPLISSAGE_GAUCHE, S::TRONCATION_GARDE_FIN);
                break;
            case DATE_YYY:
                __FormatDateInteger(s, pe, nAnnee % 1000, 3, S::REMPLISSAGE_GAUCHE, S::TRONCATION_GARDE_FIN);
                break;
            case DATE_YY:
                __FormatDateInteger(s, pe, nAnnee % 100, 2, S::REMPLISSAGE_GAUCHE, S::TRONCATION_GARDE_FIN);
                break;
            case DATE_Y:
                __FormatDateInteger(s, pe, nAnnee % 10, 1, S::REMPLISSAGE_GAUCHE, S::TRONCATION_GARDE_FIN);
                break;
            case DATE_WW:
                if (bCalendrier)
                    __FormatDateInteger(s, pe, (clDate.nGetJourDansAnnee() + 6) / 7, 2, S::REMPLISSAGE_GAUCHE,
                                        S::TRONCATION_AUCUNE);
                break;
            case DATE_W:
                __FormatDateInteger(s, pe, (nJour + 6) / 7, 1, S::REMPLISSAGE_GAUCHE, S::TRONCATION_AUCUNE);
                break;
            case DATE_X:
                xVerifie(s.AddUTF32(m_cSeparateurDecimal));
                break;
            case DATE_LITTERAL: {
                wchar_t c;
                // Copies up to the terminator, then steps over it to reach the next literal.
                for (std::memcpy(&c, pLitteraux, sizeof c); c != 0; std::memcpy(&c, pLitteraux, sizeof c)) {
                    xVerifie(s.AddUTF32(c));
                    pLitteraux += sizeof c;
                }
                pLitteraux += sizeof c;
                break;
            }
            default:
                break;
        }
    }
    return s;
}

// ---- Number formatting ----

namespace {

using N = CFonctionToChar::CNumberParsing;

// The decimal element's character in place of the point: D the node's
// decimal separator, a middle C the ISO currency, a middle L or U the local
// currency.
void ProcessDecimalSeparator(std::wstring& t, const N& m, wchar_t cDecimal) {
    // The number is worked on with '.' as its point until this step. A currency in its place may
    // be several characters long, so a position right of the point is no longer valid afterwards.
    // A plain point in the model leaves the text as it is.
    const size_t nIndexPoint = t.find(L'.');
    if (nIndexPoint == std::wstring::npos) return;
    const N::eDECIMALE e = m.eGetDecimale();
    if (e == N::DECIMALE_D) {
        t[nIndexPoint] = cDecimal;
    } else if (e == N::DECIMALE_C || e == N::DECIMALE_L || e == N::DECIMALE_U) {
        const CXYString<wchar_t>& sM = e == N::DECIMALE_C ? m.m_sMonnaieISO : m.m_sMonnaieLocale;
        t.replace(nIndexPoint, 1, sM.pszGet() ? sM.pszGet() : L"");
    }
}

// '$' before the first character that is not a space.
void ProcessLeadingDollar(std::wstring& t, const N& m) {
    if (!m.bMode(N::MODE_DOLLAR)) return;
    const size_t n = t.find_first_not_of(L' ');
    // Text made of blanks alone receives the '$' at its end.
    t.insert(n == std::wstring::npos ? t.size() : n, 1, L'$');
}

// The sign element: in the blank just before the first written character,
// or at an end.
void ProcessSign(std::wstring& t, const N& m, bool bNegatif) {
    auto PremierNonBlanc = [&t] { return t.find_first_not_of(L' '); };
    switch (m.eGetSigne()) {
        case N::SIGNE_AUCUN:
        case N::SIGNE_S_DEBUT: {
            // A column is added in front so that there is a blank before the first character even
            // when the digits fill the model. For -12 in three columns, " 12" becomes "  12" and
            // then " -12".
            t.insert(0, 1, L' ');
            const size_t n = PremierNonBlanc();
            const wchar_t c = bNegatif ? L'-' : m.eGetSigne() == N::SIGNE_S_DEBUT ? L'+' : L' ';
            if (n != std::wstring::npos && n > 0) t[n - 1] = c;
            break;
        }
        case N::SIGNE_S_FIN:
            t += bNegatif ? L'-' : L'+';
            break;
        case N::SIGNE_MI_DEBUT:
            // The sign stays in the first column, away from the digits when these are padded; a
            // positive number keeps a blank there.
            t.insert(0, 1, bNegatif ? L'-' : L' ');
            break;
        case N::SIGNE_MI_FIN:
            t += bNegatif ? L'-' : L' ';
            break;
        case N::SIGNE_PR: {
            // A negative number goes between < and >. A positive one gets a blank at each end
            // instead, so that both take the same width.
            t.insert(0, 1, L' ');
            if (bNegatif) {
                const size_t n = PremierNonBlanc();
                if (n != std::wstring::npos && n > 0) t[n - 1] = L'<';
                t += L'>';
            } else {
                t += L' ';
            }
            break;
        }
    }
}

// Indexed by the digit itself, 0 writing nothing, unlike the units table, which starts at 1.
const wchar_t* const NombreRomainCentaineU[] = {L"", L"C", L"CC", L"CCC", L"CD", L"D", L"DC", L"DCC", L"DCCC", L"CM"};
const wchar_t* const NombreRomainDizaineU[] = {L"", L"X", L"XX", L"XXX", L"XL", L"L", L"LX", L"LXX", L"LXXX", L"XC"};
const wchar_t* const NombreRomainCentaineL[] = {L"", L"c", L"cc", L"ccc", L"cd", L"d", L"dc", L"dcc", L"dccc", L"cm"};
const wchar_t* const NombreRomainDizaineL[] = {L"", L"x", L"xx", L"xxx", L"xl", L"l", L"lx", L"lxx", L"lxxx", L"xc"};

}  // namespace

CXYString<wchar_t> CFonctionToChar::__IntegerToRoman(int nValeur, eFORMATCASE eCasse) {
    CXYString<wchar_t> s;
    // Zero, negatives and numbers from 4000 on have no numeral and give 15 '#', the width of the
    // longest one. Callers pass -1 for a value they could not read.
    if (nValeur < 1 || nValeur > 3999) {
        xVerifie(s.nCompleteTronque(15, L'#', CXYString<wchar_t>::REMPLISSAGE_GAUCHE,
                                    CXYString<wchar_t>::TRONCATION_AUCUNE));
        return s;
    }
    const bool bMin = eCasse == FORMATCASE_MINUSCULES;
    // 1994 is written one decimal place at a time: M, CM for 9 hundreds, XC for 9 tens, IV for 4
    // units.
    for (int i = 0; i < nValeur / 1000; ++i) xAjoute(s, bMin ? L"m" : L"M");
    xAjoute(s, (bMin ? NombreRomainCentaineL : NombreRomainCentaineU)[nValeur / 100 % 10]);
    xAjoute(s, (bMin ? NombreRomainDizaineL : NombreRomainDizaineU)[nValeur / 10 % 10]);
    const int nUnite = nValeur % 10;
    if (nUnite) xAjoute(s, (bMin ? NombreRomainUniteL : NombreRomainUniteU)[nUnite - 1]);
    return s;
}

// Works on the value's decimal text, so no digit is lost in a binary conversion. The order is the
// shift by V, the decimals and their rounding, the integer part, then separators, dollar and sign.
// Rounding must precede the width test, because a carry can add a digit. A value that does not fit
// gives '#' in place of all digits.
CXYString<wchar_t> CFonctionToChar::__FormatNumberDecimalTexte(const char* pszValeur, int& bZero) const {
    using N = CNumberParsing;
    const N& m = *m_pclModeleNombre;
    const bool bElementDecimal = m.eGetDecimale() != N::DECIMALE_AUCUNE;
    auto sDepassement = [&] {
        // As many '#' as digit positions, plus one for the sign, one for the point if there are
        // decimals and one for the closing mark of PR: "999.99" gives 3 + 2 + 1 + 1 = 7.
        const int n = m.m_nPositionsEntieres + m.m_nPositionsDecimales + 1 + (m.m_nPositionsDecimales ? 1 : 0) +
                      (m.eGetSigne() == N::SIGNE_PR ? 1 : 0);
        return std::wstring(static_cast<size_t>(n), L'#');
    };
    auto sRendu = [](const std::wstring& w) {
        CXYString<wchar_t> r;
        xAffecteTexte(&r, w.data(), w.size());
        return r;
    };
    const char* p = pszValeur;
    while (*p == ' ') ++p;
    if (*p == '+') ++p;
    bool bNegatif = false;
    if (*p == '-') {
        bNegatif = true;
        ++p;
    }
    while (*p == ' ' || (*p == '0' && p[1] == '0')) ++p;
    std::wstring t;
    for (; *p; ++p) {
        // Anything but digits and a point, such as an exponent or the "#" sent by
        // __FormatNumberDecimal, gives the overflow text.
        if ((*p < '0' || *p > '9') && *p != '.') return sRendu(sDepassement());
        t += static_cast<wchar_t>(*p);
    }
    // Power of ten.
    const int nV = m.m_nChiffresV;
    // V multiplies by a power of ten by moving the point in the text. With two digits after V,
    // "12" becomes "1200", "1.5" becomes "150" and "1.234" becomes "123.4".
    if (nV != 0 && t != L"0") {
        const size_t nPoint = t.find(L'.');
        if (nPoint == std::wstring::npos) {
            t.append(static_cast<size_t>(nV), L'0');
        } else {
            const size_t k = t.size() - nPoint - 1;
            t.erase(nPoint, 1);
            if (k <= static_cast<size_t>(nV)) t.append(static_cast<size_t>(nV) - k, L'0');
            else t.insert(nPoint + static_cast<size_t>(nV), 1, L'.');
        }
        // "0.5" has become "050" once its point is removed; the zero in front would take up a
        // position of the model.
        if (t.size() > 1 && t[0] == L'0' && t[1] != L'.') t.erase(0, 1);
    }
    // Decimal part.
    const int nP = m.m_nPositionsDecimales, nS = m.m_nDecimalesAffichees;
    size_t nPoint = t.find(L'.');
    if (nPoint != std::wstring::npos) {
        const int k = static_cast<int>(t.size() - nPoint - 1);
        // Completed up to the decimals the model forces: with two of them, "1.5" becomes "1.50".
        // As that count does not exceed nP, this and the cut below cannot both apply.
        if (k < nS) t.append(static_cast<size_t>(nS - k), L'0');
        if (k > nP) {
            // The first digit dropped decides, 5 and above rounding away from zero since the sign
            // has been set aside.
            const bool bArrondi = t[nPoint + 1 + static_cast<size_t>(nP)] > L'4';
            t.resize(nPoint + 1 + static_cast<size_t>(nP));
            if (bArrondi) {
                bool bRetenue = true;
                // The carry moves left through the 9s and passes over the point. "9.995" cut to
                // two decimals goes from "9.99" to "0.00", and the carry left over puts a 1 in
                // front: "10.00".
                for (size_t i = t.size(); i-- > 0 && bRetenue;) {
                    if (t[i] < L'0' || t[i] > L'9') continue;
                    if (t[i] == L'9') t[i] = L'0';
                    else {
                        ++t[i];
                        bRetenue = false;
                    }
                }
                if (bRetenue) t.insert(0, 1, L'1');
            }
            // A model without a decimal element writes no point: 12.7 in "99" is cut to "12.",
            // rounded to "13." and ends as "13".
            if (nP == 0 && !bElementDecimal && !t.empty() && t.back() == L'.') t.pop_back();
        }
    } else if (nS != 0) {
        // A whole number gets the point and the zeros the model forces. With an element but no
        // forced decimal, as in "FM9.99", the point alone is added.
        t += L'.';
        t.append(static_cast<size_t>(nS), L'0');
    } else if (bElementDecimal) {
        t += L'.';
    }
    // Integer part.
    nPoint = t.find(L'.');
    const size_t nAvant = nPoint == std::wstring::npos ? t.size() : nPoint;
    const int nPos = m.m_nPositionsEntieres + nV, nZ = m.m_nPositionsZero;
    // True when no digit other than 0 stands before the point; the search result for a text of
    // zeros alone is npos, which also passes the comparison.
    const bool bVide = t.find_first_not_of(L" 0") >= nAvant;
    const bool bDecimales = nPoint != std::wstring::npos && nPoint + 1 < t.size();
    if (bVide && (m.bGenre(N::GENRE_B) || (bDecimales && nZ == 0))) {
        // A zero integer part is replaced by blanks: 0.5 in "999.99" has become "0.50" and is
        // written "   .50". Without decimals the 0 stays, unless the model has a B, as the text
        // would otherwise show no number.
        t.erase(0, nAvant);
        const size_t nLargeur = static_cast<size_t>(nPos) + t.size();
        if (t.size() < nLargeur) t.insert(0, nLargeur - t.size(), L' ');
    } else {
        // The width is tested on the rounded text, so 999.9 in "999" becomes 1000 and overflows.
        if (nAvant > static_cast<size_t>(nPos)) return sRendu(sDepassement());
        // Zeros are added first and blanks after them, up to the integer width: 12 in "9099"
        // becomes "012" and then " 012".
        if (nAvant < static_cast<size_t>(nZ)) t.insert(0, static_cast<size_t>(nZ) - nAvant, L'0');
        const size_t nAvant2 = t.find(L'.') == std::wstring::npos ? t.size() : t.find(L'.');
        if (nAvant2 < static_cast<size_t>(nPos)) t.insert(0, static_cast<size_t>(nPos) - nAvant2, L' ');
    }
    // Judged on the rounded digits, so 0.001 in "9.99" counts as zero. It must come before the
    // separators are put in, which would not be recognised as part of a zero.
    bZero = t.find_first_not_of(L" 0.") == std::wstring::npos;
    // The point is located before its replacement, which may remove it. The integer part lies on
    // its left, so its positions remain valid for the grouping.
    const size_t nIndexPoint = t.find(L'.');
    ProcessDecimalSeparator(t, m, m_cSeparateurDecimal);
    // Grouping, between written digits only.
    {
        // i starts on the last digit before the V digits and moves left with each position of the
        // reversed model; j is the first written digit. 1234 in "999,999" is "  1234": three
        // positions bring i from 5 to 2, the comma goes in at 3 and gives "  1,234". The loop
        // stops once i passes j, so blanks are not grouped.
        long i = static_cast<long>(nIndexPoint == std::wstring::npos ? t.size() : nIndexPoint) - 1 - nV;
        long j = 0;
        while (j < static_cast<long>(t.size()) && (t[static_cast<size_t>(j)] < L'0' || t[static_cast<size_t>(j)] > L'9')) ++j;
        for (const char* q = m.pszGetModeleEntier(); *q && i >= j; ++q) {
            if (*q == '9' || *q == '0') --i;
            else t.insert(static_cast<size_t>(i + 1), 1, *q == ',' ? L',' : m_cSeparateurGroupe);
        }
    }
    // The dollar goes in before the sign, which then finds it as the first character and stands on
    // its left: "-$12".
    ProcessLeadingDollar(t, m);
    ProcessSign(t, m, bNegatif);
    return sRendu(t);
}

void CFonctionToChar::__FormatNumberCurrency(CXYString<wchar_t>& s) const {
    using N = CNumberParsing;
    const N& m = *m_pclModeleNombre;
    const N::eMONNAIE e = m.eGetMonnaie();
    if (e == N::MONNAIE_AUCUNE) return;
    const bool bISO = e == N::MONNAIE_C_DEBUT || e == N::MONNAIE_C_FIN;
    const CXYString<wchar_t>& sM = bISO ? m.m_sMonnaieISO : m.m_sMonnaieLocale;
    std::wstring t = s.pszGet();
    if (e == N::MONNAIE_C_DEBUT || e == N::MONNAIE_U_DEBUT || e == N::MONNAIE_L_DEBUT) {
        // A leading currency goes after the blanks and the sign and directly before the digits: "
        // -12" with EUR gives " -EUR12". When nothing else is found it goes at the end.
        const size_t n = t.find_first_not_of(L"< +-");
        t.insert(n == std::wstring::npos ? t.size() : n, sM.pszGet());
    } else {
        t += sM.pszGet();
    }
    const int nColonnes = bISO ? 7 : 10;
    // Outside fill mode the symbol counts for a fixed width, and the missing columns are added as
    // blanks at the front whichever end the symbol is on. EUR in 7 columns brings 4 blanks.
    if (!m.bMode(N::MODE_FM) && sM.nGetLength() < nColonnes)
        t.insert(0, static_cast<size_t>(nColonnes - sM.nGetLength()), L' ');
    xAffecteTexte(&s, t.data(), t.size());
}

namespace {

// Language types by family.
bool bEntierNonSigne(unsigned t) { return t >= ANYTYPE_KLUI1 && t <= ANYTYPE_KLUI8; }
// KLUIX is grouped with the signed types: its 64 bits are read as a bit field and then taken as a
// signed number.
bool bEntierSigne(unsigned t) { return (t >= ANYTYPE_KLI1 && t <= ANYTYPE_KLI8) || t == ANYTYPE_KLUIX; }
bool bTypeReel(unsigned t) { return t >= ANYTYPE_KLCY && t <= ANYTYPE_KLR8; }

// The decimal type's value: a 128-bit magnitude, its scale and its sign.
struct STDecimal {
    // The value is nMantisse divided by ten to the power nEchelle: 1234 with scale 2 is 12.34.
    unsigned __int128 nMantisse = 0;
    int nEchelle = 0;
    bool bNegatif = false;
};

bool bLitDecimal(const CAny& cl, STDecimal& st) {
    uint8_t aby[18] = {};
    TAILLEANY n = 0;
    if (cl.nGetDataSize(&n) >= 100 || n < 18 || cl.nFillDataBuffer(aby) >= 100) return false;
    // The buffer holds the magnitude in 16 bytes, lowest first, then the scale and the sign. The
    // loop starts from the highest byte so that each shift makes room for the next one.
    for (int i = 15; i >= 0; --i) st.nMantisse = (st.nMantisse << 8) | aby[i];
    st.nEchelle = aby[16];
    // A zero with a sign byte is not negative, so that no "-0" is written.
    st.bNegatif = aby[17] != 0 && st.nMantisse != 0;
    return true;
}

std::wstring sChiffres(unsigned __int128 n) {
    std::wstring s;
    // The body runs once even for 0, so the result has at least one digit, as sMantisseExposant
    // requires.
    do {
        s.insert(s.begin(), static_cast<wchar_t>(L'0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n);
    return s;
}

// A real as an unsigned 64-bit integer, rounded half up; false for a
// negative value, NaN or a value beyond the range.
bool bReelVersEntier(double d, uint64_t& n) {
    // Written as a negation so that NaN, which fails any comparison, is refused along with the
    // negatives.
    if (!(d >= 0)) return false;
    const double r = std::floor(d + 0.5);
    // The bound is 2 to the power 64. A conversion beyond it would be undefined, so it must be
    // tested before the cast; infinity is refused here as well.
    if (!(r < 18446744073709551616.0)) return false;
    n = static_cast<uint64_t>(r);
    return true;
}

// "d.ddd" and "E" and the exponent with its sign and at least two digits.
std::wstring sMantisseExposant(const std::wstring& sChiffresSignificatifs, long nExposant) {
    // The text must not be empty. "1234" with exponent 3 gives "1.234E+03"; the point is written
    // even when no digit follows it, because __FormatPrecisionEEEE looks for it.
    std::wstring s(1, sChiffresSignificatifs[0]);
    s += L'.';
    s.append(sChiffresSignificatifs, 1, std::wstring::npos);
    wchar_t sz[32];
    std::swprintf(sz, std::size(sz), L"E%c%02ld", nExposant < 0 ? L'-' : L'+', nExposant < 0 ? -nExposant : nExposant);
    return s + sz;
}

CXYString<wchar_t> sVersXY(const std::wstring& w) {
    CXYString<wchar_t> r;
    xAffecteTexte(&r, w.data(), w.size());
    return r;
}

}  // namespace

// Used by the hexadecimal and Roman forms. A value that is NULL, negative, unreadable or beyond 64
// bits sets the flag and returns 0; a caller that passes a null pointer for the flag cannot tell
// this from a real 0.
uint64_t CFonctionToChar::nAnyToUnsignedInteger(const CAny& clValeur, int* pbInvalide) {
    int bInvalide = 0;
    uint64_t n = 0;
    const unsigned t = clValeur.nGetTypeCode();
    if (clValeur.bIsNull()) {
        bInvalide = 1;
    } else if (bEntierNonSigne(t)) {
        if (clValeur.nGetBitField_64(n) >= 100) bInvalide = 1;
    } else if (bEntierSigne(t)) {
        int64_t ll = 0;
        uint64_t u = 0;
        if (t == ANYTYPE_KLUIX ? clValeur.nGetBitField_64(u) >= 100 : clValeur.nGetINT_64(&ll) >= 100) bInvalide = 1;
        if (t == ANYTYPE_KLUIX) ll = static_cast<int64_t>(u);
        if (ll < 0) bInvalide = 1;
        else n = static_cast<uint64_t>(ll);
    } else if (t == ANYTYPE_KLDECIMAL) {
        // Rounded half up as a real is: its text would refuse every value
        // with decimals.
        STDecimal st;
        if (!bLitDecimal(clValeur, st) || st.bNegatif) {
            bInvalide = 1;
        } else {
            unsigned __int128 f = 1;
            for (int i = 0; i < st.nEchelle; ++i) f *= 10;
            unsigned __int128 q = st.nMantisse / f;
            // 12.5 is 125 with scale 1: the quotient is 12, and the remainder 5 doubled reaches
            // 10, so the result is 13.
            if (st.nEchelle > 0 && (st.nMantisse % f) * 2 >= f) ++q;
            if (q > UINT64_MAX) bInvalide = 1;
            else n = static_cast<uint64_t>(q);
        }
    } else if (bTypeReel(t)) {
        // The conversion changes the value in place, so it is made on a copy.
        CAny cl(clValeur);
        double d = 0;
        if (cl.__nCastTo(ANYTYPE_KLR8, nullptr, 0) >= 100 || cl.nGetREAL(&d) >= 100 || !bReelVersEntier(d, n))
            bInvalide = 1;
    } else {
        CXYString<char> s;
        if (clValeur.__nFillString(s, nullptr) >= 100) {
            bInvalide = 1;
        } else {
            const char* psz = s.pszGet();
            char* pFin = nullptr;
            errno = 0;
            // The signed reading is there to find a minus sign: strtoull would accept "-5" and
            // return a huge positive number.
            const long long ll = std::strtoll(psz, &pFin, 10);
            if (pFin != psz && ll < 0) {
                bInvalide = 1;
            } else {
                errno = 0;
                // Base 0 follows the C prefixes: "0x1F" reads as 31 and "010" as 8.
                n = std::strtoull(psz, &pFin, 0);
                // An empty text, a text that stops early or a value beyond
                // 64 bits reads as nothing.
                if (pFin == psz || *pFin != '\0' || errno == ERANGE) bInvalide = 1;
            }
        }
    }
    if (bInvalide) n = 0;
    if (pbInvalide) *pbInvalide = bInvalide;
    return n;
}

CXYString<wchar_t> CFonctionToChar::__FormatNumberDecimal(CAny& clValeur, int& bZero) const {
    // The conversion to text also changes the object, hence the copy, which must outlive the use
    // of psz.
    CAny cl(clValeur);
    const char* psz = nullptr;
    // A value with no text form gives the overflow text.
    if (cl.__nCastToString(&psz, nullptr) >= 100 || !psz) psz = "#";
    return __FormatNumberDecimalTexte(psz, bZero);
}

// Brings the mantissa to the model's number of decimals, with zeros added or digits rounded off,
// and leaves the exponent alone unless a carry moves it. A text without a point before its E is
// returned unchanged.
void CFonctionToChar::__FormatPrecisionEEEE(CXYString<wchar_t>& s) const {
    std::wstring t = s.pszGet();
    const size_t nE = t.find(L'E');
    const size_t nPoint = t.find(L'.');
    if (nE == std::wstring::npos || nPoint == std::wstring::npos || nPoint > nE) return;
    const size_t p = static_cast<size_t>(m_pclModeleNombre ? m_pclModeleNombre->m_nPositionsDecimales : 0);
    const size_t k = nE - nPoint - 1;
    long nExposant = std::wcstol(t.c_str() + nE + 1, nullptr, 10);
    std::wstring sMantisse = t.substr(0, nE);
    bool bReecrit = false;
    if (k < p) {
        sMantisse.append(p - k, L'0');
    } else if (k > p) {
        // The first dropped digit decides, as for plain decimals. 9.996E+02 with two decimals
        // carries through every digit and becomes 1.00E+03.
        const bool bArrondi = sMantisse[nPoint + 1 + p] > L'4';
        sMantisse.resize(nPoint + 1 + p);
        if (bArrondi) {
            bool bRetenue = true;
            for (size_t i = sMantisse.size(); i-- > 0 && bRetenue;) {
                if (sMantisse[i] < L'0' || sMantisse[i] > L'9') continue;
                if (sMantisse[i] == L'9') {
                    sMantisse[i] = L'0';
                } else {
                    ++sMantisse[i];
                    bRetenue = false;
                }
            }
            if (bRetenue) {
                // 9.99 became 0.00: one digit more in front.
                sMantisse = L"1.";
                sMantisse.append(p, L'0');
                ++nExposant;
                bReecrit = true;
            }
        }
    }
    std::wstring sExposant = t.substr(nE);
    if (bReecrit) {
        wchar_t sz[32];
        std::swprintf(sz, std::size(sz), L"E%c%02ld", nExposant < 0 ? L'-' : L'+',
                      nExposant < 0 ? -nExposant : nExposant);
        sExposant = sz;
    }
    // Three exponent digits with a leading zero keep two.
    if (sExposant.size() == 5 && sExposant[2] == L'0') sExposant.erase(2, 1);
    s = sVersXY(sMantisse + sExposant);
}

// Integers and decimals are written from their exact digits and only the other types pass through
// a double. All give the same "d.dddE+dd" form, which the precision step then adjusts. Separators,
// dollar and sign follow in the same order as for plain decimals.
CXYString<wchar_t> CFonctionToChar::__FormatNumberEEEE(CAny& clValeur, int& bZero) const {
    const N& m = *m_pclModeleNombre;
    const unsigned t = clValeur.nGetTypeCode();
    std::wstring w;
    bool bNegatif = false;
    bool bLu = !clValeur.bIsNull();
    if (bLu && (bEntierNonSigne(t) || bEntierSigne(t))) {
        uint64_t u = 0;
        if (bEntierNonSigne(t) || t == ANYTYPE_KLUIX) {
            bLu = clValeur.nGetBitField_64(u) < 100;
            if (t == ANYTYPE_KLUIX && static_cast<int64_t>(u) < 0) {
                bNegatif = true;
                // The magnitude is taken by unsigned subtraction, which is also defined for the
                // smallest 64-bit integer, whose opposite does not exist as a signed number.
                u = 0 - u;
            }
        } else {
            int64_t ll = 0;
            bLu = clValeur.nGetINT_64(&ll) < 100;
            bNegatif = ll < 0;
            u = bNegatif ? 0 - static_cast<uint64_t>(ll) : static_cast<uint64_t>(ll);
        }
        const std::wstring sC = sChiffres(u);
        w = sMantisseExposant(sC, static_cast<long>(sC.size()) - 1);
        bZero = u == 0;
    } else if (bLu && t == ANYTYPE_KLDECIMAL) {
        STDecimal st;
        bLu = bLitDecimal(clValeur, st);
        bNegatif = st.bNegatif;
        const std::wstring sC = sChiffres(st.nMantisse);
        // The number of digits less one, less the scale: 12.34 is 1234 with scale 2, so 4 - 1 - 2
        // = 1 and the text is "1.234E+01". Zero takes exponent 0 whatever its scale.
        w = sMantisseExposant(sC, st.nMantisse == 0 ? 0 : static_cast<long>(sC.size()) - 1 - st.nEchelle);
        bZero = st.nMantisse == 0;
    } else if (bLu) {
        CAny cl(clValeur);
        double d = 0;
        bLu = cl.__nCastTo(ANYTYPE_KLR8, nullptr, 0) < 100 && cl.nGetREAL(&d) < 100 && std::isfinite(d);
        if (bLu) {
            bNegatif = d < 0;
            char sz[64];
            // Six decimals are produced here. A model with more gets zeros behind them, and one
            // with fewer rounds a second time.
            std::snprintf(sz, sizeof sz, "%#E", std::fabs(d));
            for (const char* q = sz; *q; ++q) w += static_cast<wchar_t>(*q);
            bZero = d == 0;
        }
    }
    if (!bLu) {
        // No number to write: as many '#' as the longest text.
        return sVersXY(std::wstring(static_cast<size_t>(m.m_nPositionsDecimales) + 6, L'#'));
    }
    CXYString<wchar_t> s = sVersXY(w);
    __FormatPrecisionEEEE(s);
    w = s.pszGet();
    // The digit of a zero becomes a blank, as 9 does elsewhere in a model, unless the model begins
    // with 0. This is done before the dollar and the sign, which look for the first character that
    // is not blank.
    if (bZero && !m.bGenre(N::GENRE_EEEE_ZERO) && !w.empty()) w[0] = L' ';
    ProcessDecimalSeparator(w, m, m_cSeparateurDecimal);
    ProcessLeadingDollar(w, m);
    ProcessSign(w, m, bNegatif);
    return sVersXY(w);
}

CXYString<wchar_t> CFonctionToChar::__FormatNumberHexa(CAny& clValeur, int& bZero) const {
    const N& m = *m_pclModeleNombre;
    const bool bMinuscules = m.bGenre(N::GENRE_HEXA_MINUSCULES);
    std::wstring w;
    int bInvalide = 0;
    // Fractions are rounded by the conversion, and a value it refuses, such as a negative one,
    // takes the overflow text below.
    const uint64_t n = nAnyToUnsignedInteger(clValeur, &bInvalide);
    if (!bInvalide) {
        wchar_t sz[32];
        std::swprintf(sz, std::size(sz), bMinuscules ? L"%llx" : L"%llX", static_cast<unsigned long long>(n));
        w = sz;
        bZero = n == 0;
    }
    const size_t nPositions = static_cast<size_t>(m.m_nPositionsEntieres);
    // One '#' more than the positions, the width that the blank in front gives to a normal result.
    if (bInvalide || w.size() > nPositions) return sVersXY(std::wstring(nPositions + 1, L'#'));
    if (w.size() < static_cast<size_t>(m.m_nPositionsZero))
        w.insert(0, static_cast<size_t>(m.m_nPositionsZero) - w.size(), L'0');
    // The extra column is where other models write a sign. 255 in "XXXX" gives three blanks and
    // FF.
    if (!m.bMode(N::MODE_FM) && w.size() < nPositions + 1) w.insert(0, nPositions + 1 - w.size(), L' ');
    return sVersXY(w);
}

CXYString<wchar_t> CFonctionToChar::__FormatNumberRoman(CAny& clValeur, int& bZero) const {
    const N& m = *m_pclModeleNombre;
    int bInvalide = 0;
    const uint64_t n = nAnyToUnsignedInteger(clValeur, &bInvalide);
    // What does not fit an int becomes -1, which __IntegerToRoman turns into '#'. Zero goes the
    // same way, but is reported in bZero.
    const int nValeur = bInvalide || n > 2147483646u ? -1 : static_cast<int>(n);
    bZero = nValeur == 0;
    CXYString<wchar_t> s = __IntegerToRoman(
        nValeur, m.bMode(N::MODE_RN_MINUSCULES) ? FORMATCASE_MINUSCULES : FORMATCASE_MAJUSCULES);
    // Right-aligned in 15 columns, the longest numeral's width; the overflow text already fills
    // them.
    if (!m.bMode(N::MODE_FM))
        xVerifie(s.nCompleteTronque(15, L' ', CXYString<wchar_t>::REMPLISSAGE_GAUCHE,
                                    CXYString<wchar_t>::TRONCATION_AUCUNE));
    return s;
}

// Chooses the form by kind, adds the currency, then applies B and FM to the finished text. bZero
// is written in a single case, when B and FM together leave nothing of a zero; the caller must set
// it beforehand.
CXYString<wchar_t> CFonctionToChar::__FormatNumber(CAny& clValeur, int& bZero) const {
    CXYString<wchar_t> s;
    if (!m_pclModeleNombre) return s;
    const N& m = *m_pclModeleNombre;
    int bValeurZero = 0;
    if (m.bMode(N::MODE_RN)) s = __FormatNumberRoman(clValeur, bValeurZero);
    else if (m.bGenre(N::GENRE_HEXA)) s = __FormatNumberHexa(clValeur, bValeurZero);
    else if (m.bGenre(N::GENRE_EEEE)) s = __FormatNumberEEEE(clValeur, bValeurZero);
    else s = __FormatNumberDecimal(clValeur, bValeurZero);
    __FormatNumberCurrency(s);
    std::wstring w = s.pszGet();
    // The currency is already in the text, so B blanks it together with the digits. Without FM the
    // width is kept; with FM nothing remains.
    if (m.bGenre(N::GENRE_B) && bValeurZero) {
        if (m.bMode(N::MODE_FM)) {
            w.clear();
            bZero = 1;
        } else {
            w.assign(w.size(), L' ');
        }
    } else if (m.bMode(N::MODE_FM)) {
        // Fill mode removes the blanks at both ends, including those that ProcessSign and the
        // currency columns added.
        const size_t a = w.find_first_not_of(L' ');
        if (a == std::wstring::npos) w.clear();
        else w = w.substr(a, w.find_last_not_of(L' ') - a + 1);
    }
    return sVersXY(w);
}
