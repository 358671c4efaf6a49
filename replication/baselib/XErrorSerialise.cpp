// The serialised form of an error object (CXError::Serialise and
// CXError::bDeserialise): how a replication server hands the error of a
// failed synchronisation back to its client. All integers little-endian;
// strings in the buffer's marked UTF-8 form (an empty one is one zero byte).
//
//   header: 12, version 1, lowest reader version 1
//   level (32), user code (32), user message, debug message, function name,
//   module name, module version (strings), function syntax (8), detail id
//   (32), n error ids (32) then n sections of one id (32), m infos (32) then
//   m sections of one info entry, system code (32), system message,
//   processing caption (strings), processing line (16), reserved 0 (16),
//   k sub-errors (32) then k sections each holding a whole serialised
//   error, object name, reserved empty string, second user code (32).
//
// An info entry is its type (32) and a value whose form follows the type:
// a string, a 32-bit or a 64-bit integer, or nothing; a type outside 1 to 46
// writes nothing at all (an empty section).
//
// Everything read comes from another process: every count is bounded by the
// bytes left (each element takes at least its 4-byte section length),
// every section must lie inside the data, and sub-errors nest at most
// nPROFONDEUR_MAX levels, so damaged or hostile bytes give false, never an
// allocation or a read beyond the data.
#include <cstring>
#include <new>

#include "base/errors/XError.h"
#include "base/serial/KVBufferMark.h"
#include "base/strings/Tstring.h"

namespace {

constexpr uint32_t nVERSION = 1;
constexpr uint32_t nVERSION_LECTEUR_MIN = 1;
// Deepest nesting of sub-errors accepted when reading (levels below the
// outermost error).
constexpr int nPROFONDEUR_MAX = 64;

enum eFORMEINFO { FORME_AUCUNE, FORME_CHAINE, FORME_ENTIER32, FORME_ENTIER64 };

// The stored form of each info type.
eFORMEINFO eForme(uint32_t nType) {
    switch (nType) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11:
    case 13: case 14: case 18: case 19: case 20: case 22: case 23: case 24: case 25: case 26:
    case 27: case 28: case 31: case 32: case 33: case 45: case 46:
        return FORME_CHAINE;
    case 15: case 16: case 17: case 30: case 41: case 42: return FORME_ENTIER32;
    case 12: return FORME_ENTIER64;
    default: return FORME_AUCUNE;
    }
}

// Nesting of the sub-error being read on this thread.
thread_local int tl_nProfondeur = 0;

struct CProfondeur {
    CProfondeur() { ++tl_nProfondeur; }
    ~CProfondeur() { --tl_nProfondeur; }
    CProfondeur(const CProfondeur&) = delete;
    CProfondeur& operator=(const CProfondeur&) = delete;
};

template <typename T>
bool bLit(CKVBuffer& cl, T& v) {
    return cl.Get(&v, sizeof(T));
}

// A count of elements that each take at least one 4-byte section length:
// more than the bytes left can hold is damaged data.
bool bCompteLu(CKVBuffer& cl, uint32_t& n) {
    if (!bLit(cl, n)) return false;
    return n <= cl.nGetRemaining() / 4;
}

// Opens a section; false when its length is below its own 4 bytes or its
// end lies beyond the data.
bool bOuvreSection(CKVBuffer& cl, size_t& nFin) {
    if (cl.nGetRemaining() < 4) return false;
    uint32_t nLongueur = 0;
    nFin = CKVBufferMark::s_dwReadBeginMark(cl, &nLongueur);
    return nLongueur >= 4 && nFin <= cl.nGetSize();
}

}  // namespace

void CXError::Serialise(CKVBufferMark& clBuffer) const {
    CKVBufferMark::s_WriteEntete(clBuffer, nVERSION, nVERSION_LECTEUR_MIN);
    clBuffer.SetValeur<uint32_t>(m_eLevel);
    clBuffer.SetValeur<uint32_t>(m_nUserErrorCode);
    clBuffer.SetString(m_pszUserMessage);
    clBuffer.SetString(m_pszDebugMessage);
    clBuffer.SetString(m_pszFunctionName);
    clBuffer.SetString(m_pszModName);
    clBuffer.SetString(m_pszModVersion);
    clBuffer.SetValeur<uint8_t>(m_nFunctionSyntax);
    clBuffer.SetValeur<uint32_t>(m_nDetailId);

    const int nIds = m_tabErrorId.nGetNbElement();
    clBuffer.SetValeur<uint32_t>(static_cast<uint32_t>(nIds));
    for (int i = 0; i < nIds; ++i) {
        const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
        clBuffer.SetValeur<uint32_t>(*m_tabErrorId.pGet(i));
        CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
    }

    const int nInfos = m_tabInfo.nGetNbElement();
    clBuffer.SetValeur<uint32_t>(static_cast<uint32_t>(nInfos));
    for (int i = 0; i < nInfos; ++i) {
        const _stERRORINFO& st = *m_tabInfo.pGet(i);
        const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
        const uint32_t nType = st.eType;
        if (nType >= 1 && nType <= EIT_DERNIER) {
            clBuffer.SetValeur<uint32_t>(nType);
            switch (eForme(nType)) {
            case FORME_CHAINE: clBuffer.SetString(st.psz); break;
            case FORME_ENTIER32: clBuffer.SetValeur<int32_t>(st.n32); break;
            case FORME_ENTIER64: clBuffer.SetValeur<int64_t>(st.n64); break;
            case FORME_AUCUNE: break;
            }
        }
        CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
    }

    clBuffer.SetValeur<int32_t>(m_nSystemErrorCode);
    clBuffer.SetString(m_pszSystemErrorMessage);
    clBuffer.SetString(m_pszTraitmentCaption);
    clBuffer.SetValeur<uint16_t>(m_wTraitmentLine);
    clBuffer.SetValeur<uint16_t>(0);

    const int nSous = nGetNbSubError();
    clBuffer.SetValeur<uint32_t>(static_cast<uint32_t>(nSous));
    for (int i = 0; i < nSous; ++i) {
        const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
        pclGetSubError(i)->Serialise(clBuffer);
        CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
    }

    clBuffer.SetString(m_pszObjectName);
    clBuffer.SetString(nullptr);
    clBuffer.SetValeur<uint32_t>(m_nUserErrorCode55);
}

bool CXError::bDeserialise(CKVBufferMark& clBuffer) {
    __RAZALL();
    if (tl_nProfondeur > nPROFONDEUR_MAX) return false;
    CProfondeur clProfondeur;
    try {
        if (CKVBufferMark::s_nReadEntete(clBuffer, nVERSION, nVERSION_LECTEUR_MIN, nullptr, nullptr) !=
            CKVBufferMark::nENTETE_OK)
            return false;
        CTString s;
        // One stored string into one of the object's texts (an empty one
        // leaves none); false when missing or when it cannot be stored.
        auto bChaine = [&](wchar_t** ppsz) {
            if (!clBuffer.bReadString(s, CKVBuffer::EMTS_AUTOMATIQUE, 1252)) return false;
            return _bCopieTexte(ppsz, s.nTaille() > 0 ? s.pszGet() : nullptr);
        };

        uint32_t nNiveau = 0;
        if (!bLit(clBuffer, nNiveau) || !bLit(clBuffer, m_nUserErrorCode)) return false;
        m_eLevel = static_cast<eERRORLEVEL>(nNiveau);
        if (!bChaine(&m_pszUserMessage) || !bChaine(&m_pszDebugMessage) || !bChaine(&m_pszFunctionName) ||
            !bChaine(&m_pszModName) || !bChaine(&m_pszModVersion))
            return false;
        if (!bLit(clBuffer, m_nFunctionSyntax) || !bLit(clBuffer, m_nDetailId)) return false;

        uint32_t n = 0;
        if (!bCompteLu(clBuffer, n)) return false;
        for (uint32_t i = 0; i < n; ++i) {
            size_t nFin = 0;
            uint32_t nId = 0;
            if (!bOuvreSection(clBuffer, nFin) || clBuffer.nGetOffset() + 4 > nFin || !bLit(clBuffer, nId))
                return false;
            m_tabErrorId.xAjoute(nId);
            CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
        }

        if (!bCompteLu(clBuffer, n)) return false;
        for (uint32_t i = 0; i < n; ++i) {
            size_t nFin = 0;
            if (!bOuvreSection(clBuffer, nFin)) return false;
            // An empty section: a type this writer did not know.
            if (clBuffer.nGetOffset() < nFin) {
                uint32_t nType = 0;
                if (clBuffer.nGetOffset() + 4 > nFin || !bLit(clBuffer, nType)) return false;
                _stERRORINFO st{};
                st.eType = static_cast<eERRORINFOTYPE>(nType);
                bool bAjoute = true;
                switch (eForme(nType)) {
                case FORME_CHAINE:
                    if (!clBuffer.bReadString(s, CKVBuffer::EMTS_AUTOMATIQUE, 1252)) return false;
                    if (!__vpszAllocString(&st.psz, s.pszGet())) return false;
                    break;
                case FORME_ENTIER32:
                    if (!bLit(clBuffer, st.n32)) return false;
                    break;
                case FORME_ENTIER64:
                    if (!bLit(clBuffer, st.n64)) return false;
                    break;
                case FORME_AUCUNE: bAjoute = false; break;
                }
                // Appended as read: no merge with an entry of the same type.
                if (bAjoute) {
                    try {
                        m_tabInfo.xAjoute(st);
                    } catch (...) {
                        if (eForme(nType) == FORME_CHAINE) __vDeleteString(&st.psz);
                        throw;
                    }
                }
                if (clBuffer.nGetOffset() > nFin) return false;
            }
            CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
        }

        if (!bLit(clBuffer, m_nSystemErrorCode) || !bChaine(&m_pszSystemErrorMessage) ||
            !bChaine(&m_pszTraitmentCaption) || !bLit(clBuffer, m_wTraitmentLine))
            return false;
        uint16_t wReserve = 0;
        if (!bLit(clBuffer, wReserve)) return false;

        if (!bCompteLu(clBuffer, n)) return false;
        for (uint32_t i = 0; i < n; ++i) {
            size_t nFin = 0;
            if (!bOuvreSection(clBuffer, nFin)) return false;
            // A new error of this module, in the table at once: what it
            // read stays with this object even when its reading fails.
            auto* pSous = new CXErrorModule();
            try {
                if (!m_ptabSubError) m_ptabSubError = new CTTableau<CXError*>(10, 30);
                m_ptabSubError->xAjoute(pSous);
            } catch (...) {
                delete pSous;
                throw;
            }
            if (!pSous->bDeserialise(clBuffer) || clBuffer.nGetOffset() > nFin) return false;
            CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
        }

        if (!bChaine(&m_pszObjectName)) return false;
        if (!clBuffer.bReadString(s, CKVBuffer::EMTS_AUTOMATIQUE, 1252)) return false;
        if (!bLit(clBuffer, m_nUserErrorCode55)) return false;
        return true;
    } catch (...) {
        // A reader of the buffer that throws on damaged data, or memory that
        // ran out: a failed read, raised no further.
        return false;
    }
}
