#include "xml/export/ProdXML.h"

#include <strings.h>

#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"

// Handler fields of the reader's state (saved and restored with the groups,
// as RTF scopes "\uc"): how many characters stand in for each "\u"
// character, how many of them are still to be dropped, and whether "\uc" was
// seen in the group.
namespace {
constexpr int nCHAMP_UC = 0;
constexpr int nCHAMP_A_SAUTER = 1;
constexpr int nCHAMP_UNICODE = 2;
}  // namespace

bool CProdXML::bPrepareSortie() {
    m_sEnAttente.clear();
    m_sResultat.clear();
    m_nSurrogate = 0;
    return true;
}

void CProdXML::_Vide() {
    if (m_sEnAttente.empty()) return;
    if (m_nSurrogate) {
        m_sResultat += static_cast<wchar_t>(0xFFFD);
        m_nSurrogate = 0;
    }
    const CXYString<wchar_t> s = PCASTR_To_CWString(m_sEnAttente.c_str(), -1);
    m_sResultat += s.pszGet();
    m_sEnAttente.clear();
}

void CProdXML::TermineSortie() {
    _Vide();
    if (m_nSurrogate) _AjouteCaractere(0xFFFD);
    m_nSurrogate = 0;
}

bool CProdXML::bTraiteCarac(char c) {
    // The characters that stand in for a "\u" character are dropped.
    if (m_pstEtat && m_pstEtat->anHandler5[nCHAMP_A_SAUTER] > 0) {
        --m_pstEtat->anHandler5[nCHAMP_A_SAUTER];
        return true;
    }
    if (c != '\0' && c != '\n' && c != '\r') m_sEnAttente += c;
    return true;
}

bool CProdXML::bTraiteControlSymbol(char c) {
    switch (c) {
        case '-':
        case '\\':
        case '_':
        case '{':
        case '}': m_sEnAttente += c; break;
        case '~': m_sEnAttente += ' '; break;
        case '\'':
            // The two hexadecimal digits that follow are the reader's.
            if (m_pstEtat) {
                m_pstEtat->nDestination = _stEtatLecteur::eDEST_HEXA;
                m_pstEtat->nMode = _stEtatLecteur::eMODE_COLLECTE;
            }
            break;
        default: break;
    }
    return true;
}

// A "\u" character: RTF writes codes above 32767 as negative numbers and
// characters beyond the 16-bit range as a pair of surrogates, joined here;
// a surrogate without its other half becomes U+FFFD.
void CProdXML::_AjouteCaractere(uint32_t nCode) {
    if (nCode >= 0xD800 && nCode <= 0xDBFF) {
        if (m_nSurrogate) m_sResultat += static_cast<wchar_t>(0xFFFD);
        m_nSurrogate = nCode;
        return;
    }
    if (nCode >= 0xDC00 && nCode <= 0xDFFF) {
        nCode = m_nSurrogate ? 0x10000 + ((m_nSurrogate - 0xD800) << 10) + (nCode - 0xDC00) : 0xFFFD;
        m_nSurrogate = 0;
    } else if (m_nSurrogate) {
        m_sResultat += static_cast<wchar_t>(0xFFFD);
        m_nSurrogate = 0;
    }
    if (nCode == 0) return;
    if (nCode > 0x10FFFF) nCode = 0xFFFD;
    m_sResultat += static_cast<wchar_t>(nCode);
}

eTRAITE_CONTROL_WORD CProdXML::eTraiteControlWord(const char* pszMot, int nParametre, int bParametre) {
    if (!m_pstEtat) return eCW_TRAITE;
    _stEtatLecteur& st = *m_pstEtat;
    auto fnEst = [pszMot](const char* psz) { return strcasecmp(pszMot, psz) == 0; };
    if (fnEst("colortbl")) {
        st.nMode = _stEtatLecteur::eMODE_COLLECTE;
        st.nDestination = _stEtatLecteur::eDEST_TABLE_COULEURS;
    } else if (fnEst("fonttbl")) {
        st.nMode = _stEtatLecteur::eMODE_CARACTERES;
        st.nDestination = _stEtatLecteur::eDEST_TABLE_FONTES;
    } else if (fnEst("f")) {
        if (st.nDestination == _stEtatLecteur::eDEST_TABLE_FONTES) st.nMode = _stEtatLecteur::eMODE_COLLECTE;
    } else if (fnEst("fcharset") || fnEst("fprq") || fnEst("fswiss") || fnEst("froman") || fnEst("fmodern") ||
               fnEst("fnil") || fnEst("fscript") || fnEst("fdecor") || fnEst("ftech") || fnEst("fbidi") ||
               fnEst("generator")) {
        st.nMode = _stEtatLecteur::eMODE_COLLECTE;
    } else if (fnEst("ldblquote") || fnEst("rdblquote")) {
        m_sEnAttente += '"';
    } else if (fnEst("uc")) {
        st.nMode = _stEtatLecteur::eMODE_CARACTERES;
        st.nDestination = nTYPE_UNICODE;
        st.anHandler5[nCHAMP_UC] = bParametre && nParametre > 0 ? nParametre : 0;
        st.anHandler5[nCHAMP_UNICODE] = 1;
        _Vide();
    } else if (fnEst("u") && bParametre &&
               (st.nDestination == nTYPE_UNICODE || st.anHandler5[nCHAMP_UNICODE] != 0)) {
        // The 8-bit text before it goes first, so that the text keeps its order.
        _Vide();
        _AjouteCaractere(nParametre < 0 ? static_cast<uint32_t>(nParametre + 65536) : static_cast<uint32_t>(nParametre));
        st.anHandler5[nCHAMP_A_SAUTER] = st.anHandler5[nCHAMP_UC];
    }
    return eCW_TRAITE;
}
