// MD5, SHA and SHA1 through the library shop's digest service.
#include "sql/fonctions/FonctionHash.h"

#include <vector>

#include "base/abi/IMessageDigest.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/fonctions/detail/OutilsFonctions.h"
#include "sql/module/ErreurSQL.h"

using fonctions_detail::bTexteW;

namespace {

// Evaluation turns the operand's value into a byte array, feeds the bytes to a digest object and
// writes the digest back as text into the same CAny that carried the operand. The digest object is
// the state kept between evaluations: __xpiGetDigest fetches it when first needed and the
// destructor gives it back. Duplicates and context copies are built as new nodes and are not
// handed that pointer. The operator code decides which service is requested and how long the text
// is declared to be.
constexpr int OPMD5 = 127;

}  // namespace

CFonctionHash::CFonctionHash(eOPEXPRESSION eOp, COpExpression* pclOp1, ICommandeForOp* piRequete)
    : COpExpression(eOp, pclOp1, nullptr, piRequete) {}

CFonctionHash::CFonctionHash() = default;

// Gives back the one reference obtained by __xpiGetDigest; a node that was not evaluated still
// holds null.
CFonctionHash::~CFonctionHash() {
    if (m_piDigest) m_piDigest->Release();
}

int CFonctionHash::nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*, int bAvecTerminateur) const {
    // Two hexadecimal digits per byte: the 16 bytes of MD5 give 32 characters, and the other kinds
    // are sized for 20 bytes, so 40.
    return (m_eOp == OPMD5 ? 32 : 40) + (bAvecTerminateur ? 1 : 0);
}

eNQTYPES CFonctionHash::eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) {
    m_eTypeNQ = NQTYPE_TEXTE;
    return m_eTypeNQ;
}

IMessageDigest* CFonctionHash::__xpiGetDigest() {
    if (m_piDigest) return m_piDigest;
    CXError clErreur(&gstMyModuleInfo28);
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    // Without a shop the query is skipped and p stays null, so the test below covers both a
    // missing shop and a refused service. The member is set after that test, so a failure leaves
    // it null and the next evaluation asks again.
    void* p = piShop ? piShop->pQueryInterface(m_eOp == OPMD5 ? 107 : 108, 10, 1, 1, L"MessageDigest", 28, &clErreur)
                     : nullptr;
    if (!p) xThrowErrorSQL(&clErreur, 0);
    m_piDigest = static_cast<IMessageDigest*>(p);
    return m_piDigest;
}

void CFonctionHash::Evalue(CAny* pclResultat) {
    if (!m_pclOperande1) {
        pclResultat->__SetType(ANYTYPE_KLDSTRA);
        pclResultat->SetNull();
        return;
    }
    m_pclOperande1->Evalue(pclResultat);
    // A null operand gives a null result that keeps the operand's own type; the digest service is
    // not touched.
    if (pclResultat->bIsNull()) return;
    unsigned t = pclResultat->nGetTypeCode();
    if (t != ANYTYPE_KLBIN && t != ANYTYPE_KLBUFFER && t != ANYTYPE_KLDSTRW && t != ANYTYPE_KLPSTRA &&
        t != ANYTYPE_KLDSTRA && t != ANYTYPE_KLPSTRW) {
        // Values that are neither binary nor text, such as numbers, are hashed through their 8-bit
        // text form. The type is read again because the branches below choose by what the value
        // holds now.
        pclResultat->__nCastTo(ANYTYPE_KLDSTRA, nullptr, 0);
        t = pclResultat->nGetTypeCode();
    }
    // The bytes to hash: wide texts as UTF-16 code units, little-endian.
    std::vector<uint8_t> tabOctets;
    if (bTexteW(t)) {
        CXYString<wchar_t> s;
        pclResultat->__nFillString(s, nullptr);
        for (int i = 0; i < s.nGetLength(); ++i) {
            const uint32_t c = static_cast<uint32_t>(s.pszGet()[i]);
            auto Unite = [&](uint32_t u) {
                tabOctets.push_back(static_cast<uint8_t>(u));
                tabOctets.push_back(static_cast<uint8_t>(u >> 8));
            };
            // A character beyond 16 bits becomes a surrogate pair: for U+1F600 the offset is
            // 0xF600, giving units D83D and DE00, stored as bytes 3D D8 00 DE.
            if (c >= 0x10000 && c <= 0x10FFFF) {
                Unite(0xD800 + ((c - 0x10000) >> 10));
                Unite(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                Unite(c);
            }
        }
    } else if (t == ANYTYPE_KLBIN || t == ANYTYPE_KLBUFFER) {
        STManipAUB st{};
        if (pclResultat->nGetManipAUB(&st) < 100) {
            unsigned long n = 0;
            const unsigned char* p = st.pbyGetContenuUtile(n);
            if (p) tabOctets.assign(p, p + n);
        }
    } else {
        CXYString<char> s;
        pclResultat->__nFillString(s, nullptr);
        if (s.pszGet()) tabOctets.assign(s.pszGet(), s.pszGet() + s.nGetLength());
    }
    IMessageDigest* pi = __xpiGetDigest();
    uint8_t aby[64] = {};
    // The object is shared by successive evaluations, so it is cleared before use, in case an
    // earlier run stopped halfway, and again once the digest is out.
    pi->Reset();
    if (!tabOctets.empty()) pi->AddData(tabOctets.data(), static_cast<uint32_t>(tabOctets.size()));
    pi->FinalDigest(aby);
    pi->Reset();
    uint32_t n = pi->dwGetDigestSize();
    // Keeps the loop inside both buffers: 64 bytes at most fill 128 characters of sz and leave one
    // for the terminator.
    if (n > sizeof aby) n = sizeof aby;
    static const wchar_t* pszHexa = L"0123456789abcdef";
    wchar_t sz[2 * sizeof aby + 1];
    for (uint32_t i = 0; i < n; ++i) {
        // High half first: the byte 0xA7 is written as "a7".
        sz[2 * i] = pszHexa[aby[i] >> 4];
        sz[2 * i + 1] = pszHexa[aby[i] & 15];
    }
    sz[2 * n] = 0;
    pclResultat->__SetType(ANYTYPE_KLDSTRA);
    pclResultat->__nSetString(sz, static_cast<int>(2 * n), nullptr);
}

bool CFonctionHash::bEvalue() {
    return _bEvalueDansValeur();
}

bool CFonctionHash::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(s_pszGetOperateur(m_eOp));
    ps->nConcat(L"( ");
    if (m_pclOperande1) m_pclOperande1->vbGetSQL(ps, piCible, clFlags);
    ps->nConcat(L") ");
    return true;
}

void CFonctionHash::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    ps->nConcat(L" ");
    ps->nConcat(s_pszGetOperateur(m_eOp));
    ps->nConcat(L"(");
    if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
    ps->nConcat(L" )");
}

COpExpression* CFonctionHash::Duplique(int a, int b) const {
    CFonctionHash* pclNouveau = _pclDupliqueSur(a, b, [&](COpExpression* pcl1, COpExpression*) {
        return new CFonctionHash(m_eOp, pcl1, pclGetRequete());
    });
    return pclNouveau;
}

void CFonctionHash::vxCopyContext(CContext* pclContexte, CFonctionHash* pclSource, CHashTableBounce* pclTable,
                                  ICopyContextInfo* piInfo, unsigned nOptions) {
    // m_piDigest is left out on purpose of ownership: each destructor releases its own reference,
    // and a shared pointer would be released twice.
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
}

COpExpression* CFonctionHash::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                               ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers(new CFonctionHash(), this, pclContexte, pclTable, piInfo, nOptions);
}
