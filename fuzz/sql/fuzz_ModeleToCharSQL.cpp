// Fuzzes TO_CHAR's model analysis over arbitrary text (models come from SQL
// text): the first byte picks the date analysis (bit 0 clear) or the number
// analysis; the model runs to the first zero byte and the NLS text follows,
// both read as UTF-8. An accepted model's block and largest result stay
// within a bound of its length, its copy holds the same fields, a refused
// model leaves no model behind, and the NLS step (without the engine: the
// built-in defaults) keeps the size bounded. Then values are written by the
// completed model: no text is longer than the size the node declares
// (without the virtual machine, values that need a conversion give '#').
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/FuzzServices.h"
#include "base/runtime/DLLExecution.h"
#include "sql/fonctions/FonctionToChar.h"

namespace {

void Date(CFonctionToChar& cl, const CXYString<wchar_t>& sModele) {
    if (!cl.__bParseFormatDate(sModele)) {
        if (cl.pclGetModeleDate()) abort();
        return;
    }
    const CFonctionToChar::CDateParsing& b = *cl.pclGetModeleDate();
    const int64_t nCaracteres = sModele.nGetLength();
    // At most one element and 8 literal bytes (or 4 and the quote) per character.
    if (b.nGetNbElements() > static_cast<uint64_t>(nCaracteres)) abort();
    if (b.nGetTaille() > 10 * nCaracteres) abort();
    // Widths are still 0: at most 7 characters per model character, 4 bytes each.
    if (cl.__nGetTaillePhysiqueDate() > 4 * (7 * nCaracteres + 1) || cl.__nGetTaillePhysiqueDate() < 1) abort();
    int bLangue = 0, bNumerique = 0;
    b.NeedNLS(bLangue, bNumerique);
    CFonctionToChar::CDateParsing* pCopie = b.pclDuplique();
    if (!pCopie || std::memcmp(pCopie, &b, sizeof b + static_cast<size_t>(b.nGetTaille())) != 0) abort();
    CFonctionToChar::CDateParsing::Detruit(pCopie);
}

void Nombre(CFonctionToChar& cl, const CXYString<wchar_t>& sModele) {
    if (!cl.__bParseFormatNumber(sModele)) {
        if (cl.pclGetModeleNombre()) abort();
        return;
    }
    const CFonctionToChar::CNumberParsing& n = *cl.pclGetModeleNombre();
    const int64_t nCaracteres = sModele.nGetLength();
    if (n.nGetLongueurModeleEntier() > nCaracteres ||
        static_cast<int64_t>(std::strlen(n.pszGetModeleEntier())) != n.nGetLongueurModeleEntier())
        abort();
    if (n.m_nPositionsEntieres + n.m_nPositionsDecimales + n.m_nChiffresV > nCaracteres) abort();
    if (n.m_nPositionsZero > n.m_nPositionsEntieres + n.m_nChiffresV) abort();
    if (n.m_nDecimalesAffichees > n.m_nPositionsDecimales) abort();
    const int nTaille = cl.__nGetTaillePhysiqueNumber();
    if (nTaille < 1 || nTaille > nCaracteres + 20) abort();
    int a = 0, b = 0, c = 0;
    n.NeedNLS(a, b, c);
    CFonctionToChar::CNumberParsing* pCopie = n.pclDuplique();
    if (!pCopie || std::strcmp(pCopie->pszGetModeleEntier(), n.pszGetModeleEntier()) != 0 ||
        pCopie->m_nPositionsZero != n.m_nPositionsZero || pCopie->m_nModes != n.m_nModes)
        abort();
    CFonctionToChar::CNumberParsing::Detruit(pCopie);
}

// Values of every reading the formatters have, written by the model.
void Ecrit(CFonctionToChar& cl) {
    if (const CFonctionToChar::CNumberParsing* pn = cl.pclGetModeleNombre()) {
        (void)pn;
        const int nTaille = cl.__nGetTaillePhysiqueNumber();
        std::vector<CAny> tab;
        for (const wchar_t* psz : {L"-1234.5678", L"0", L"99999999999999999999.5", L"0x1F", L" +7", L"0.00049",
                                   L"-0.5", L"1e5", L""}) {
            CAny v;
            v.__SetType(ANYTYPE_KLDSTRA);
            v.__nSetString(psz, -1, nullptr);
            tab.push_back(v);
        }
        for (int64_t ll : {INT64_MIN, INT64_MAX, int64_t{0}, int64_t{-7}, int64_t{1994}}) {
            CAny v;
            v.__SetType(ANYTYPE_KLI8);
            v.SetValue(&ll);
            tab.push_back(v);
        }
        for (CAny& v : tab) {
            int bZero = 0;
            if (cl.__FormatNumber(v, bZero).nGetLength() >= nTaille) abort();
        }
    }
    if (const CFonctionToChar::CDateParsing* pd = cl.pclGetModeleDate()) {
        // Words have no bound of their own (the result is a memo).
        if (cl.__bDateFormatHasSpelledOut()) return;
        CDateTime d;
        d.Set(2024, 12, 31, 23, 59, 59, 999);
        const int64_t n = cl.__FormatDate(d).nGetLength() + 1;
        if ((pd->m_bUnicode ? 4 * n : n) > cl.__nGetTaillePhysiqueDate()) abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 4096) return 0;
    const char* p = reinterpret_cast<const char*>(pbyDonnees + 1);
    const size_t n = nTaille - 1;
    const char* pZero = static_cast<const char*>(std::memchr(p, 0, n));
    const size_t nModele = pZero ? static_cast<size_t>(pZero - p) : n;
    CXYString<wchar_t> sModele, sNLS;
    if (nModele > 0 && sModele.nAffecteUTF8(p, static_cast<int>(nModele)) != 0) return 0;
    if (pZero && pZero + 1 < p + n && sNLS.nAffecteUTF8(pZero + 1, static_cast<int>(p + n - pZero - 1)) != 0) return 0;
    CFonctionToChar cl;
    if (pbyDonnees[0] & 1) Nombre(cl, sModele);
    else Date(cl, sModele);
    if (!pZero) return 0;
    const bool bNLS = cl.__bAppliqueNLS(&sNLS);
    // Names at most 9 characters without the engine; currencies at most the NLS text.
    if (cl.pclGetModeleDate() && cl.__nGetTaillePhysiqueDate() > 4 * (9 * static_cast<int64_t>(sModele.nGetLength()) + 1))
        abort();
    if (cl.pclGetModeleNombre() &&
        cl.__nGetTaillePhysiqueNumber() > sModele.nGetLength() + 20 + sNLS.nGetLength() + 6)
        abort();
    // A model whose NLS step fails is refused by the check (error 59).
    if (bNLS) Ecrit(cl);
    return 0;
}
