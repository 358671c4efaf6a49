// Import descriptions: a schema or WSDL document stored together with every
// file it imports or includes, each kept by its address (URI) with its
// content, so that the document loads without fetching its dependencies.
// The development environment stores them in the application's files; the
// XML manager reads them back and serves each import from the stored
// content. Both classes read and write themselves in marked sections.
#pragma once
#include <cstdint>
#include <vector>

#include "base/serial/KVBuffer.h"
#include "base/strings/kldstr.h"

class CKVBufferMark;

// One file: its address and its bytes.
class CFichierImport {
public:
    static constexpr uint32_t nVERSION = 2;

    CFichierImport() = default;
    CFichierImport(const CFichierImport&) = delete;
    CFichierImport& operator=(const CFichierImport&) = delete;
    virtual ~CFichierImport() = default;

    // Writes the record (version 2) in its own section.
    void Serialize(CKVBufferMark& clBuffer);
    // Reads a record of any version whose compatibility number is at most 1;
    // false when the header is refused or the data is cut short. The
    // position goes to the section's end.
    bool bDeserialize(CKVBufferMark& clBuffer);

    CXYString<wchar_t> m_sURI;
    CKVBuffer m_clContenu;
    int32_t m_bURIOrigine = 0;
    // Memory only: not stored.
    CXYString<wchar_t> m_sURIOrigine;
    CXYString<wchar_t> m_sURIOrigine2;
};

// A main file and its dependencies (owned, in their stored order).
class CDescriptionImportSchema {
public:
    static constexpr uint32_t nVERSION = 1;

    CDescriptionImportSchema() = default;
    CDescriptionImportSchema(const CDescriptionImportSchema&) = delete;
    CDescriptionImportSchema& operator=(const CDescriptionImportSchema&) = delete;
    ~CDescriptionImportSchema() { __ResetDependance(); }

    void Serialize(CKVBufferMark& clBuffer);
    // Replaces the dependencies with those read; stops at the first record
    // that fails (records already read stay). The result is that of the
    // last record read.
    bool bDeserialize(CKVBufferMark& clBuffer);

    // Sets the main file's URI; a non-empty origin address is recorded (with
    // the second text when not empty) and sets the origin flag, else the
    // flag is cleared.
    void SetURIOrigine(const wchar_t* pszURI, const wchar_t* pszURIOrigine, const wchar_t* pszURIOrigine2);
    // The first dependency whose URI equals pszURI (STR_nCompareW, flags 3),
    // or null; null for a null URI.
    CFichierImport* pclGetDependanceParURI(const wchar_t* pszURI) const;
    // Deletes every dependency.
    void __ResetDependance();

    CFichierImport m_clFichier;
    std::vector<CFichierImport*> m_tabDependance;
};
