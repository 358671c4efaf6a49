// TO_CHAR: analysis of the date format models.
#include "sql/fonctions/FonctionToChar.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <iterator>
#include <new>

#include "sql/fonctions/OutilsChaines.h"

namespace {

using F = CFonctionToChar;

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
static_assert(std::size(tabDateKeyWord) == 47);

// A keyword character matches itself; a keyword letter also its lower case.
bool bCorrespond(wchar_t cMot, wchar_t cModele) {
    return cModele == cMot || (cMot >= L'A' && cMot <= L'Z' && cModele == cMot + (L'a' - L'A'));
}

// Elements after which no spell-out suffix is read.
bool bSansSuffixe(F::eFORMATDATE e) {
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
    switch (e) {
        case F::DATE_D: case F::DATE_I: case F::DATE_Q: case F::DATE_Y: case F::DATE_W: case F::DATE_X:
            return 1;
        case F::DATE_AD: case F::DATE_AM: case F::DATE_CC: case F::DATE_SCC: case F::DATE_DD:
        case F::DATE_HH: case F::DATE_HH24: case F::DATE_IW: case F::DATE_IY: case F::DATE_MI:
        case F::DATE_MM: case F::DATE_SS: case F::DATE_YY: case F::DATE_WW:
            return 2;
        case F::DATE_DDD: case F::DATE_IYY: case F::DATE_YYY:
            return 3;
        case F::DATE_AD_POINTS: case F::DATE_AM_POINTS: case F::DATE_IYYY: case F::DATE_RM:
        case F::DATE_SYYYY: case F::DATE_YYYY:
            return 4;
        case F::DATE_SSSSS: case F::DATE_Y_YYY:
            return 5;
        case F::DATE_J:
            return 7;
        case F::DATE_DAY:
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
    nElements = 0;
    nLitteraux = 0;
    bUnicode = 0;
    bFillMode = 0;
    F::CDateParsing::CFormatDate* pElements = pclBloc ? pclBloc->pGetElements() : nullptr;
    unsigned char* pLitteraux = pclBloc ? pclBloc->pGetLitteraux() : nullptr;
    const wchar_t cZero = 0;
    while (*p) {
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
                std::memcpy(pLitteraux + nLitteraux, p + 1, n * sizeof(wchar_t));
                std::memcpy(pLitteraux + nLitteraux + n * sizeof(wchar_t), &cZero, sizeof(wchar_t));
            }
            ++nElements;
            nLitteraux += static_cast<int64_t>(n + 1) * static_cast<int64_t>(sizeof(wchar_t));
            p = pFin + 1;
            continue;
        }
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
        if ((p[0] == L'F' || p[0] == L'f') && (p[1] == L'M' || p[1] == L'm')) {
            bFillMode = 1;
            p += 2;
            continue;
        }
        const wchar_t* pDebut = p;
        const F::eFORMATDATE eCode = F::__eGetDateKeyWord(p);
        if (eCode == F::DATE_AUCUN) return false;
        if (eCode == F::DATE_FXFM) continue;  // FX: nothing to write
        const F::eCASSE eCasse = F::__eParseCase(pDebut);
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
    const size_t nTaille = 2 * static_cast<size_t>(nElements) + static_cast<size_t>(nOctetsLitteraux);
    void* pv = std::calloc(1, sizeof(CDateParsing) + nTaille);
    if (!pv) return nullptr;
    CDateParsing* pcl = new (pv) CDateParsing();
    pcl->m_nTaille = static_cast<int>(nTaille);
    pcl->m_nElements = nElements;
    return pcl;
}

void CFonctionToChar::CDateParsing::Detruit(CDateParsing* pcl) { std::free(pcl); }

CFonctionToChar::CDateParsing* CFonctionToChar::CDateParsing::pclDuplique() const {
    const size_t nOctets = sizeof(CDateParsing) + static_cast<size_t>(m_nTaille);
    void* pv = std::malloc(nOctets);
    if (!pv) return nullptr;
    std::memcpy(pv, this, nOctets);
    return static_cast<CDateParsing*>(pv);
}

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

CFonctionToChar::CFonctionToChar() = default;

CFonctionToChar::~CFonctionToChar() { CDateParsing::Detruit(m_pclModeleDate); }

bool CFonctionToChar::__bParseFormatDate(const CXYString<wchar_t>& sModele) {
    const wchar_t* psz = sModele.pszGet();
    uint32_t nElements = 0;
    int64_t nLitteraux = 0;
    int bUnicode = 0, bFillMode = 0;
    if (!bAnalyseDate(psz, nullptr, nElements, nLitteraux, bUnicode, bFillMode)) return false;
    if (2 * static_cast<int64_t>(nElements) + nLitteraux > INT_MAX - static_cast<int64_t>(sizeof(CDateParsing)))
        return false;
    CDateParsing* pcl = CDateParsing::pclCree(nElements, static_cast<int>(nLitteraux));
    if (!pcl) xLeveCodeChaine(100);
    bAnalyseDate(psz, pcl, nElements, nLitteraux, bUnicode, bFillMode);
    pcl->m_bUnicode = bUnicode;
    pcl->m_bFillMode = bFillMode;
    CDateParsing::Detruit(m_pclModeleDate);
    m_pclModeleDate = pcl;
    return true;
}

void CFonctionToChar::__DefaultDateFormat() {
    // Day, abbreviated month and year between single spaces: readable in
    // every language, and the month's name follows the NLS step as any model.
    __bParseFormatDate(CXYString<wchar_t>(L"DD MON YYYY"));
}

bool CFonctionToChar::__bDateFormatHasSpelledOut() const {
    if (!m_pclModeleDate) return false;
    const CDateParsing::CFormatDate* p = m_pclModeleDate->pGetElements();
    for (uint32_t i = 0; i < m_pclModeleDate->nGetNbElements(); ++i) {
        const eFORMATDATE e = p[i].eGetCode();
        if (e == DATE_YEAR || e == DATE_SYEAR || p[i].nGetEpellation() != 0) return true;
    }
    return false;
}

int CFonctionToChar::__nGetTaillePhysiqueDate() const {
    if (!m_pclModeleDate) return 1;
    const CDateParsing& cl = *m_pclModeleDate;
    const CDateParsing::CFormatDate* p = cl.pGetElements();
    const unsigned char* pLitteraux = cl.pGetLitteraux();
    int64_t nCaracteres = 1;  // the terminator
    for (uint32_t i = 0; i < cl.nGetNbElements(); ++i) {
        const eFORMATDATE e = p[i].eGetCode();
        if (e == DATE_FF) {
            nCaracteres += *pLitteraux++;
        } else if (e == DATE_LITTERAL) {
            wchar_t c;
            for (std::memcpy(&c, pLitteraux, sizeof c); c != 0; std::memcpy(&c, pLitteraux, sizeof c)) {
                ++nCaracteres;
                pLitteraux += sizeof c;
            }
            pLitteraux += sizeof c;
        } else {
            nCaracteres += nLargeurElement(cl, e);
        }
    }
    if (cl.m_bUnicode) nCaracteres *= static_cast<int64_t>(sizeof(wchar_t));
    return nCaracteres > INT_MAX ? INT_MAX : static_cast<int>(nCaracteres);
}

// ---- Pieces of the analysis ----

CFonctionToChar::eFORMATDATE CFonctionToChar::__eGetDateKeyWord(const wchar_t*& p) {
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

CFonctionToChar::eCASSE CFonctionToChar::__eParseCase(const wchar_t* p) {
    if (std::iswlower(static_cast<wint_t>(p[0]))) return CASSE_MINUSCULES;
    if (p[0] && std::iswlower(static_cast<wint_t>(p[1]))) return CASSE_INITIALE;
    return CASSE_MAJUSCULES;
}
