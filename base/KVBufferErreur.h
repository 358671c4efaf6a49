// The exception that the serialisation buffer's readers throw on bad data:
// a read past the end of the data, a packed part that does not unpack, a
// stored string that is not there. It carries the number of the module
// message that describes the fault, so that the module's error class can
// take its place without changing what callers learn.
#pragma once
#include <exception>

// Message numbers.
constexpr int KVBUFFER_MSG_ENREGISTREMENT_ENDOMMAGE = 10201;  // damaged or truncated record
constexpr int KVBUFFER_MSG_VERSION_PLUS_RECENTE = 10202;      // written for a newer reader
constexpr int KVBUFFER_MSG_VERSION_TROP_ANCIENNE = 10203;     // older than the reader accepts

class CKVBufferException : public std::exception {
public:
    // pszDetail must be a static text.
    explicit CKVBufferException(int nMessage, const char* pszDetail = nullptr) noexcept
        : m_nMessage(nMessage), m_pszDetail(pszDetail) {}

    int nGetMessage() const noexcept { return m_nMessage; }
    const char* what() const noexcept override {
        return m_pszDetail ? m_pszDetail : "damaged or truncated serialised data";
    }

private:
    int m_nMessage;
    const char* m_pszDetail;
};
