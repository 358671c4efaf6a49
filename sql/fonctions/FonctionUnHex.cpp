// UNHEX: typing, size and decoding.
#include "sql/fonctions/FonctionUnHex.h"

#include <cstdint>
#include <vector>

#include "base/strings/kldstr.h"
#include "base/text/CharHexa.h"
#include "sql/types/GetType.h"

// Converts a text of hexadecimal digits to bytes. Evaluation fetches the operand's text as narrow
// characters, hands it to the static decoder and stores the bytes as a binary value, or NULL if
// decoding fails. The size estimate follows the same rule of two digits per byte, and the node has
// no state beyond its base class.
bool CFonctionUnHex::s_bDecode(const char* p, int n, std::vector<uint8_t>& tab) {
    tab.clear();
    if (!p || n <= 0) return false;
    tab.reserve(static_cast<size_t>(n + 1) / 2);
    int i = 0;
    // An odd length is settled first, so the loop always has a full pair to read: "ABC" gives
    // 0x0A, then 0xBC, which fills the (3 + 1) / 2 = 2 bytes reserved.
    if (n % 2) {
        const int h = nChiffreHexaAscii(p[0]);
        if (h < 0) return false;
        tab.push_back(static_cast<uint8_t>(h));
        i = 1;
    }
    for (; i < n; i += 2) {
        const int h = nChiffreHexaAscii(p[i]), l = nChiffreHexaAscii(p[i + 1]);
        // Bytes decoded before the bad character stay in tab, so its content counts only when the
        // result is true.
        if (h < 0 || l < 0) return false;
        tab.push_back(static_cast<uint8_t>(h * 16 + l));
    }
    return true;
}

CFonctionUnHex::CFonctionUnHex(eOPEXPRESSION eOp, COpExpression* pclOp1, ICommandeForOp* piRequete)
    : COpExpression(eOp, pclOp1, nullptr, piRequete) {}

CFonctionUnHex::CFonctionUnHex() = default;
CFonctionUnHex::~CFonctionUnHex() = default;

eNQTYPES CFonctionUnHex::eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                    IDataAccessSqlOp* piAcces) {
    // The operand's answer does not influence this node, whose type is the same for every operand.
    if (m_pclOperande1) m_pclOperande1->eGetTypeNQ(pclCorrecteur, piRequete, piAcces);
    m_eTypeNQ = static_cast<eNQTYPES>(28);
    return m_eTypeNQ;
}

int CFonctionUnHex::nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                       IDataAccessSqlOp* piAcces, int) const {
    if (!m_pclOperande1) return 8;
    const int t = m_pclOperande1->eGetTypeNQ();
    switch (t) {
        // For these operand types the size does not depend on the operand's length.
        case 0: case 15: case 16: case 18: case 29: case 30: case 40: return 8;
        default: break;
    }
    const int s = m_pclOperande1->nGetTaillePhysique(pclCorrecteur, piRequete, piAcces, 0);
    // Half the digits, rounded up, plus 2: a size of 10 gives 11 / 2 + 2 = 7.
    if (t == 2 || t == 28) return (s + 1) / 2 + 2;
    // The size is divided by 4 before the halving: 40 gives 10, then 11 / 2 + 2 = 7.
    if (t == 39) return ((s / 4) + 1) / 2 + 2;
    // Other types reach the decoder as text, so the longest text they convert to is what counts.
    const int m = CGetType::nGetSizeMaxAfterStringAConversion(static_cast<eNQTYPES>(t));
    return (m + 1) / 2 + 2;
}

void CFonctionUnHex::Evalue(CAny* pclResultat) {
    auto Null = [&] {
        pclResultat->__SetType(ANYTYPE_KLBIN);
        pclResultat->SetNull();
    };
    if (!m_pclOperande1) return Null();
    m_pclOperande1->Evalue(pclResultat);
    if (pclResultat->bIsNull()) return Null();
    CXYString<char> s;
    pclResultat->__nFillString(s, nullptr);
    const int n = s.nGetLength();
    if (n <= 0 || !s.pszGet()) return Null();
    std::vector<uint8_t> tab;
    if (!s_bDecode(s.pszGet(), n, tab)) return Null();
    pclResultat->__SetType(ANYTYPE_KLBIN);
    pclResultat->SetValue(tab.data(), static_cast<TAILLEANY>(tab.size()));
    pclResultat->EffaceFlags();
}

bool CFonctionUnHex::bEvalue() {
    return _bEvalueDansValeur();
}

bool CFonctionUnHex::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(L"UNHEX( ");
    if (m_pclOperande1) m_pclOperande1->vbGetSQL(ps, piCible, clFlags);
    ps->nConcat(L") ");
    return true;
}

void CFonctionUnHex::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    ps->nConcat(L" UNHEX(");
    if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
    ps->nConcat(L" )");
}

COpExpression* CFonctionUnHex::Duplique(int a, int b) const {
    // The helper supplies the copied operands; the second is ignored because UNHEX takes one.
    CFonctionUnHex* pclNouveau = _pclDupliqueSur(a, b, [&](COpExpression* pcl1, COpExpression*) {
        return new CFonctionUnHex(m_eOp, pcl1, pclGetRequete());
    });
    return pclNouveau;
}

void CFonctionUnHex::vxCopyContext(CContext* pclContexte, CFonctionUnHex* pclSource, CHashTableBounce* pclTable,
                                   ICopyContextInfo* piInfo, unsigned nOptions) {
    // The base copy is enough, as the class declares no fields of its own.
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
}

COpExpression* CFonctionUnHex::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers(new CFonctionUnHex(), this, pclContexte, pclTable, piInfo, nOptions);
}
