#include "base/format/FormatSignature.h"

#include <cstdio>
#include <cstring>

#include "base/platform/ConversionFormat.h"

// The signature keeps the reader's kinds of argument as they are.
static_assert(int{CSignatureFormat::ARG_AUCUN} == ARGFMT_AUCUN && int{CSignatureFormat::ARG_ENTIER} == ARGFMT_ENTIER &&
              int{CSignatureFormat::ARG_ENTIER64} == ARGFMT_ENTIER64 && int{CSignatureFormat::ARG_REEL} == ARGFMT_REEL &&
              int{CSignatureFormat::ARG_REEL_LONG} == ARGFMT_REEL_LONG &&
              int{CSignatureFormat::ARG_TEXTE} == ARGFMT_TEXTE &&
              int{CSignatureFormat::ARG_TEXTE_8BITS} == ARGFMT_TEXTE_8BITS &&
              int{CSignatureFormat::ARG_POINTEUR} == ARGFMT_POINTEUR);

// The conversions are read by the reader every formatter of the library
// uses (ConversionFormat.h), in the Windows conventions of the wide printf that
// formats these texts; what lies outside its table, and "%n", which writes
// through its argument, are refused.
template <typename T>
bool CSignatureFormat::_bAnalyse(const T* p, int nLen) {
    m_bValide = false;
    m_nNbArgument = 0;
    for (auto& e : m_aeArgument) e = ARG_AUCUN;
    if (!p) return false;
    if (nLen < 0) {
        nLen = 0;
        while (p[nLen]) ++nLen;
    }
    const T* const pFin = p + nLen;
    int nMode = 0;      // 0 not yet known, 1 plain, 2 positional
    int nSuivant = 0;   // next argument of the plain form

    // Records that argument nPosition (1-based, 0: the next plain one) is read as e.
    auto bNote = [&](int nPosition, EArgument e) {
        const int nModeIci = nPosition > 0 ? 2 : 1;
        if (nMode != 0 && nMode != nModeIci) return false;
        nMode = nModeIci;
        const int i = nPosition > 0 ? nPosition - 1 : nSuivant++;
        if (i >= NB_ARGUMENT_MAX) return false;
        if (m_aeArgument[i] != ARG_AUCUN && m_aeArgument[i] != e) return false;
        m_aeArgument[i] = e;
        if (i + 1 > m_nNbArgument) m_nNbArgument = i + 1;
        return true;
    };

    while (p < pFin) {
        if (*p++ != T('%')) continue;
        SConversionFormat spec;
        p = FMT_pLitConversion(p, pFin, CONVFMT_WINDOWS, spec);
        if (!spec.bValide()) return false;
        if (spec.nLargeurArg >= 0 && !bNote(spec.nLargeurArg, ARG_ENTIER)) return false;
        if (spec.nPrecisionArg >= 0 && !bNote(spec.nPrecisionArg, ARG_ENTIER)) return false;
        if (spec.eArgument == ARGFMT_AUCUN) {
            // "%%" and "%m" take nothing; a position there still fixes the form.
            if (spec.nPosition > 0) {
                if (nMode == 1) return false;
                nMode = 2;
            }
            continue;
        }
        if (!bNote(spec.nPosition, static_cast<EArgument>(spec.eArgument))) return false;
    }
    // The list is read in order: an argument that nothing reads cannot be stepped over.
    for (int i = 0; i < m_nNbArgument; ++i)
        if (m_aeArgument[i] == ARG_AUCUN) return false;
    m_bValide = true;
    return true;
}

bool CSignatureFormat::bAnalyse(const wchar_t* pszFormat, int nLen) { return _bAnalyse(pszFormat, nLen); }
bool CSignatureFormat::bAnalyse(const char* pszFormat, int nLen) { return _bAnalyse(pszFormat, nLen); }

bool CSignatureFormat::operator==(const CSignatureFormat& o) const {
    if (!m_bValide || !o.m_bValide || m_nNbArgument != o.m_nNbArgument) return false;
    return std::memcmp(m_aeArgument, o.m_aeArgument, static_cast<size_t>(m_nNbArgument)) == 0;
}

void CSignatureFormat::Decrit(char* pszOut, int nCapacite) const {
    if (!pszOut || nCapacite <= 0) return;
    pszOut[0] = 0;
    if (!m_bValide) {
        std::snprintf(pszOut, static_cast<size_t>(nCapacite), "invalid");
        return;
    }
    static const char* const kapszNom[] = {"?", "d", "I64d", "f", "Lf", "s", "S", "p"};
    int nPos = 0;
    for (int i = 0; i < m_nNbArgument && nPos < nCapacite; ++i) {
        int n = std::snprintf(pszOut + nPos, static_cast<size_t>(nCapacite - nPos), "%s%s", i ? "," : "",
                              kapszNom[m_aeArgument[i]]);
        if (n < 0) break;
        nPos += n;
    }
    if (m_nNbArgument == 0) std::snprintf(pszOut, static_cast<size_t>(nCapacite), "none");
}
