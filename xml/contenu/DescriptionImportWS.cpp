/*
 * Saves and restores a main document and its dependencies as nested sections: the outer one holds
 * the main file's record, a count and one record for each dependency. Writers open a section with
 * a begin mark and must close it with the value that mark returned. Readers check the length, then
 * the header, then take the fields in the order they were written. Failures end as a false result;
 * once the length is accepted, the position still goes to the section's end, so that what follows
 * can be read.
 */
#include "xml/contenu/DescriptionImportWS.h"

#include "base/errors/XError.h"
#include "base/serial/KVBufferMark.h"
#include "base/text/STRLocale.h"

namespace {
// The smallest section: its length and a header. A shorter length is
// damaged; refusing it also guarantees that each record read moves the
// position forwards, so that a count read from the data cannot make the
// reader go round the same bytes.
constexpr uint32_t kSECTION_MIN = 4 + 12;

// 8-bit stored strings of older writers are in the Western code page.
constexpr unsigned kPAGE_CODE_STOCKAGE = 1252;
// Comparison of URIs: case and accents ignored.
constexpr unsigned kCOMPARAISON_URI = 3;
}  // namespace

// ---- CFichierImport ----

void CFichierImport::Serialize(CKVBufferMark& clBuffer) {
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    CKVBufferMark::s_WriteEntete(clBuffer, nVERSION, 0);
    clBuffer.SetString(m_sURI.pszGet());
    m_clContenu.SerialiseBuffer(&clBuffer);
    // Only the flag is stored. Reading a record leaves both origin texts as they were, so the flag
    // can be 1 while they are empty.
    clBuffer.SetValeur<int32_t>(m_bURIOrigine);
    // A version 2 reader consumes this string and the integer after it, so both must be written,
    // in this order, as long as the version is 2.
    clBuffer.SetString(L"");           // reserved
    clBuffer.SetValeur<int32_t>(0);    // reserved
    CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
}

bool CFichierImport::bDeserialize(CKVBufferMark& clBuffer) {
    uint32_t dwLongueur = 0;
    const size_t nFin = CKVBufferMark::s_dwReadBeginMark(clBuffer, &dwLongueur);
    if (dwLongueur < kSECTION_MIN) return false;
    bool bOk = false;
    try {
        uint32_t dwVersion = 0;
        if (CKVBufferMark::s_nReadEntete(clBuffer, 1, 0, &dwVersion, nullptr) == CKVBufferMark::nENTETE_OK) {
            CXYString<wchar_t> sURI;
            if (clBuffer.bReadString(sURI, CKVBuffer::EMTS_AUTOMATIQUE, kPAGE_CODE_STOCKAGE)) {
                // Assigned only once the string is read; a failure further on still leaves the new
                // URI in place.
                m_sURI = sURI;
                clBuffer.DeserialiseBuffer(&m_clContenu);
                // The version says how far the record goes: 0 stops after the content, 1 adds the
                // origin flag, 2 adds the reserved pair. For version 0 the flag keeps its earlier
                // value.
                if (dwVersion >= 1) {
                    int32_t n = 0;
                    clBuffer.xGetValeur(n);
                    m_bURIOrigine = n;
                }
                if (dwVersion >= 2) {
                    int32_t nReserve = 0;
                    if (!clBuffer.bSeekString(CKVBuffer::EMTS_AUTOMATIQUE))
                        throw CXErrorModule(L"reserved string missing", KVERR_ENREGISTREMENT_ENDOMMAGE);
                    clBuffer.xGetValeur(nReserve);
                }
                bOk = true;
            }
        }
    } catch (const CXError&) {
        bOk = false;
    }
    // A record never reads past its own section, whatever it held.
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
    return bOk;
}

// ---- CDescriptionImportSchema ----

void CDescriptionImportSchema::Serialize(CKVBufferMark& clBuffer) {
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    CKVBufferMark::s_WriteEntete(clBuffer, nVERSION, 0);
    m_clFichier.Serialize(clBuffer);
    clBuffer.SetValeur<uint32_t>(static_cast<uint32_t>(m_tabDependance.size()));
    for (CFichierImport* pcl : m_tabDependance) pcl->Serialize(clBuffer);
    clBuffer.SetValeur<int32_t>(0);  // reserved
    CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
}

bool CDescriptionImportSchema::bDeserialize(CKVBufferMark& clBuffer) {
    // Done before any check, so a refused section leaves an empty list rather than the previous
    // dependencies.
    __ResetDependance();
    uint32_t dwLongueur = 0;
    const size_t nFin = CKVBufferMark::s_dwReadBeginMark(clBuffer, &dwLongueur);
    if (dwLongueur < kSECTION_MIN) return false;
    bool bOk = false;
    try {
        uint32_t dwVersion = 0;
        if (CKVBufferMark::s_nReadEntete(clBuffer, 0, 0, &dwVersion, nullptr) == CKVBufferMark::nENTETE_OK) {
            bOk = m_clFichier.bDeserialize(clBuffer);
            if (bOk) {
                uint32_t nNombre = 0;
                clBuffer.xGetValeur(nNombre);
                // A count beyond what the data holds stops at the first
                // missing record.
                for (uint32_t i = 0; i < nNombre && bOk; ++i) {
                    auto* pcl = new CFichierImport;
                    // Listed before it is read, so that the list owns it even when reading fails.
                    // With a count of 3 and a damaged second record, the list ends with 2 entries
                    // and the result is false.
                    m_tabDependance.push_back(pcl);
                    bOk = pcl->bDeserialize(clBuffer);
                }
                if (bOk && dwVersion >= 1) {
                    int32_t nReserve = 0;
                    clBuffer.xGetValeur(nReserve);
                }
            }
        }
    } catch (const CXError&) {
        bOk = false;
    }
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
    return bOk;
}

void CDescriptionImportSchema::SetURIOrigine(const wchar_t* pszURI, const wchar_t* pszURIOrigine,
                                             const wchar_t* pszURIOrigine2) {
    m_clFichier.m_sURI = pszURI ? pszURI : L"";
    if (pszURIOrigine && *pszURIOrigine) {
        m_clFichier.m_sURIOrigine = pszURIOrigine;
        if (pszURIOrigine2 && *pszURIOrigine2) m_clFichier.m_sURIOrigine2 = pszURIOrigine2;
        // Readers should test this flag rather than the texts: without an origin address it goes
        // to 0 and the texts are not touched.
        m_clFichier.m_bURIOrigine = 1;
    } else {
        m_clFichier.m_bURIOrigine = 0;
    }
}

CFichierImport* CDescriptionImportSchema::pclGetDependanceParURI(const wchar_t* pszURI) const {
    if (!pszURI) return nullptr;
    for (CFichierImport* pcl : m_tabDependance)
        if (STR_nCompareW(pcl->m_sURI.pszGet(), pszURI, kCOMPARAISON_URI) == 0) return pcl;
    return nullptr;
}

void CDescriptionImportSchema::__ResetDependance() {
    for (CFichierImport* pcl : m_tabDependance) delete pcl;
    // Emptied after the deletions, so that a later call, such as the destructor's, finds no
    // pointer to delete twice.
    m_tabDependance.clear();
}
