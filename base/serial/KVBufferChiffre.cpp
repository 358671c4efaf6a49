// The cipher stage of the serialisation buffer: keying, the Set/Change
// setters and the ciphering of the coded part in place. The default pass
// phrase comes from the build (KV_PHRASE_BUFFER, base/CMakeLists.txt).
#include "base/serial/KVBuffer.h"

#include <climits>
#include <cstring>
#include <stdexcept>

#include "base/codecs/Crypt.h"
#include "base/platform/PolitiqueModule.h"

const wchar_t* CKVBuffer::s_pszGetPhraseDefaut() {
    // The setting is an 8-bit literal given by the build (base/CMakeLists.txt);
    // the concatenation makes it a wide text.
    static constexpr wchar_t kszPhrase[] = L"" KV_PHRASE_BUFFER;
    static_assert(sizeof kszPhrase / sizeof kszPhrase[0] == 40, "the default pass phrase has 39 characters");
    return kszPhrase;
}

CKVBuffer::eBUFFER_CRYPTMETHOD CKVBuffer::__s_eMethodeAdmise(eBUFFER_CRYPTMETHOD eMethode) {
    return KV_stGetPolitiqueModule().bChiffrementBuffer ? eMethode : eBUFFER_CRYPTMETHOD_AUCUNE;
}

void CKVBuffer::__vAllocCryptObject() {
    if (m_eCryptMethod == eBUFFER_CRYPTMETHOD_HOMEMADE && !m_pclCrypt) m_pclCrypt = new CCryptHomeMade();
}

void CKVBuffer::__vFreeCryptObject() {
    delete m_pclCrypt;
    m_pclCrypt = nullptr;
}

void CKVBuffer::__InitCrypt(eBUFFER_CRYPTMETHOD eMethode, const wchar_t* pszMotDePasse, const char* pszMotDePasseAnsi,
                            const uint8_t* pbyCle) {
    m_eCryptMethod = eMethode;
    if (eMethode == eBUFFER_CRYPTMETHOD_AUCUNE) {
        __vFreeCryptObject();
        return;
    }
    // Another value has no cipher: such a buffer is never ciphered.
    if (eMethode != eBUFFER_CRYPTMETHOD_HOMEMADE) return;
    __vAllocCryptObject();
    if (pszMotDePasse) {
        m_pclCrypt->BuildCryptKey(m_abyCle, pszMotDePasse);
    } else if (pszMotDePasseAnsi) {
        m_pclCrypt->BuildCryptKeyAnsi(m_abyCle, pszMotDePasseAnsi);
    } else if (!pbyCle) {
        m_pclCrypt->BuildCryptKey(m_abyCle, s_pszGetPhraseDefaut());
        return;
    }
    if (pbyCle) std::memmove(m_abyCle, pbyCle, sizeof m_abyCle);
}

void CKVBuffer::__Crypt() {
    const size_t n = m_nPremierOctetCode < m_nTailleUtilisee ? m_nTailleUtilisee - m_nPremierOctetCode : 0;
    // The cipher counts in int.
    if (n > static_cast<size_t>(INT_MAX)) throw std::length_error("content too large to cipher");
    const int nCode = m_pclCrypt->nGetCodedSize(static_cast<int>(n));
    if (n != 0 && static_cast<size_t>(nCode) != n) __ResizeBuffer(m_nPremierOctetCode + static_cast<size_t>(nCode));
    if (n != 0) m_pclCrypt->Crypt(m_pbyData + m_nPremierOctetCode, static_cast<int>(n), m_abyCle);
    m_bChiffre = true;
}

void CKVBuffer::__Uncrypt() {
    const size_t n = m_nPremierOctetCode < m_nTailleUtilisee ? m_nTailleUtilisee - m_nPremierOctetCode : 0;
    if (n > static_cast<size_t>(INT_MAX)) throw std::length_error("content too large to decipher");
    if (n != 0) {
        m_pclCrypt->Uncrypt(m_pbyData + m_nPremierOctetCode, static_cast<int>(n), m_abyCle);
        const int nPlain = m_pclCrypt->nGetPlaintextSize(static_cast<int>(n));
        if (nPlain >= 0 && static_cast<size_t>(nPlain) < n) {
            m_nTailleUtilisee = m_nPremierOctetCode + static_cast<size_t>(nPlain);
            if (m_nPosition > m_nTailleUtilisee) m_nPosition = 0;
            __ChangeBufferPack();
        }
    }
    m_bChiffre = false;
}

void CKVBuffer::SetCryptMethod(eBUFFER_CRYPTMETHOD eMethode) {
    eMethode = __s_eMethodeAdmise(eMethode);
    if (eMethode == m_eCryptMethod) return;
    if (m_bCode) __xUncode();
    __vFreeCryptObject();
    __InitCrypt(eMethode, nullptr, nullptr, nullptr);
}

void CKVBuffer::SetCryptKey(const uint8_t abyCle[16]) {
    if (m_eCryptMethod == eBUFFER_CRYPTMETHOD_AUCUNE || !abyCle) return;
    if (std::memcmp(abyCle, m_abyCle, sizeof m_abyCle) == 0) return;
    if (m_bCode) __xUncode();
    __InitCrypt(m_eCryptMethod, nullptr, nullptr, abyCle);
}

void CKVBuffer::SetCryptMethodAndKey(eBUFFER_CRYPTMETHOD eMethode, const uint8_t abyCle[16]) {
    eMethode = __s_eMethodeAdmise(eMethode);
    if (eMethode == m_eCryptMethod) {
        SetCryptKey(abyCle);
        return;
    }
    if (m_bCode) __xUncode();
    __vFreeCryptObject();
    __InitCrypt(eMethode, nullptr, nullptr, abyCle);
}

void CKVBuffer::SetPassword(const wchar_t* pszMotDePasse) {
    if (m_eCryptMethod == eBUFFER_CRYPTMETHOD_AUCUNE) return;
    if (m_bCode) __xUncode();
    __InitCrypt(m_eCryptMethod, pszMotDePasse, nullptr, nullptr);
}

void CKVBuffer::ChangeCryptMethod(eBUFFER_CRYPTMETHOD eMethode, bool bDejaChiffre) {
    eMethode = __s_eMethodeAdmise(eMethode);
    if (eMethode == m_eCryptMethod) return;
    __vFreeCryptObject();
    m_eCryptMethod = eMethode;
    m_bChiffre = bDejaChiffre;
    m_bCode = bDejaChiffre || m_bPacke;
    __InitCrypt(eMethode, nullptr, nullptr, nullptr);
}

void CKVBuffer::ChangeCryptKey(const uint8_t abyCle[16]) {
    if (m_eCryptMethod == eBUFFER_CRYPTMETHOD_AUCUNE || !abyCle) return;
    if (std::memcmp(abyCle, m_abyCle, sizeof m_abyCle) == 0) return;
    __InitCrypt(m_eCryptMethod, nullptr, nullptr, abyCle);
}

void CKVBuffer::ChangePassword(const wchar_t* pszMotDePasse) {
    if (m_eCryptMethod == eBUFFER_CRYPTMETHOD_AUCUNE) return;
    __InitCrypt(m_eCryptMethod, pszMotDePasse, nullptr, nullptr);
}

size_t CKVBuffer::nGetCodedSizeFromUncodedSize(size_t n) {
    if (!m_pclCrypt || n > static_cast<size_t>(INT_MAX)) return n;
    return static_cast<size_t>(m_pclCrypt->nGetCodedSize(static_cast<int>(n)));
}

bool CKVBuffer::UncryptBuffer(uint8_t* pbyOctets, size_t nLongueur) {
    if (m_eCryptMethod == eBUFFER_CRYPTMETHOD_AUCUNE || !m_pclCrypt || !pbyOctets) return false;
    if (m_nPremierOctetCode >= nLongueur) return false;
    const size_t n = nLongueur - m_nPremierOctetCode;
    if (n > static_cast<size_t>(INT_MAX)) return false;
    m_pclCrypt->Uncrypt(pbyOctets + m_nPremierOctetCode, static_cast<int>(n), m_abyCle);
    return true;
}

