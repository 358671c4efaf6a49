// Product files: the object files the development environment saves
// (projects, windows, reports ...). Their binary form starts with a 20-byte
// header carrying the signature "ZTA", the object's kind and the writer's
// version. CKVFileBinary is a file object (CXFile) that writes that header
// when it creates a file and reads and checks it when it opens one; the
// project element file (CEltProjetFile) builds on it. The static helpers
// that identify any product file, binary or text, are in CKVFile (KVFile.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/files/XFile.h"

// The binary header at offset 0 of a product file, little-endian.
struct _stENTETE_FICHIER_KORVAN {
    uint32_t dwSignature;      // "ZTA" and 0
    uint32_t dwTailleEntete;   // header size; a reader skips this many bytes
    uint32_t dwIdFichier;      // object kind
    uint16_t wVersionMineure;  // writer's minor version
    uint8_t byVersionMajeure;  // writer's major version
    uint8_t byCodeProduit;     // writer's product code
    uint16_t wFormat;          // format given when the file was created
    uint16_t wReserve;         // 0
};
static_assert(sizeof(_stENTETE_FICHIER_KORVAN) == 20);
static_assert(offsetof(_stENTETE_FICHIER_KORVAN, dwIdFichier) == 8);
static_assert(offsetof(_stENTETE_FICHIER_KORVAN, wVersionMineure) == 12);
static_assert(offsetof(_stENTETE_FICHIER_KORVAN, byVersionMajeure) == 14);
static_assert(offsetof(_stENTETE_FICHIER_KORVAN, byCodeProduit) == 15);
static_assert(offsetof(_stENTETE_FICHIER_KORVAN, wFormat) == 16);
static_assert(offsetof(_stENTETE_FICHIER_KORVAN, wReserve) == 18);

// The bytes "ZTA" and 0 read as a little-endian number.
constexpr uint32_t mg_dwSignatureFichierKorvan = 0x0041545Au;

class CKVFileBinary : public CXFile {
public:
    static constexpr uint32_t nTAILLE_ENTETE = 20;
    static constexpr uint8_t nVERSION_MAJEURE = 25;
    // Expected kind of any window common to all editions.
    static constexpr uint32_t nID_FENETRE_TOUT_PRODUIT = 0x20001;

    // The product code written into new headers; nothing in these modules
    // sets it, so it stays 0 unless a host does.
    static uint8_t ms_byCodeProduitCourant;

    // dwIdFichier: the expected kind (0: any kind).
    explicit CKVFileBinary(uint32_t dwIdFichier);
    CKVFileBinary(IXStream* piStream, uint32_t dwIdFichier);
    ~CKVFileBinary() override;

    // ---- Virtual operations added after those of CXFile, in slot order ----
    // Reads and checks the header at nPosition; on success the position is
    // nPosition + the header size.
    virtual bool bReadHeader(int64_t nPosition);
    // bWriteHeaderEx with a local header.
    virtual bool bWriteHeader(int64_t nPosition);
    // Fills *pstEntete (_RemplitEntete), writes it at nPosition; the
    // position is then nPosition + 20.
    virtual bool bWriteHeaderEx(int64_t nPosition, _stENTETE_FICHIER_KORVAN* pstEntete);
    // Accepts a kind read from a file: by default the expected kind only.
    virtual bool _vbAutoriseIdFichier(uint32_t dwIdFichier);
    // Whether an accepted kind replaces the expected one (default false).
    virtual bool _vbGardeIDFichierDeserialise();
    // The kind written into a new header (default the object's kind).
    virtual uint32_t _vdwGetIDFichierPourSauvegarde();
    virtual void _vSetHeaderSigError(uint32_t dwSignature, CXError* pclErreur);
    virtual void _vSetHeaderTypeError(CXError* pclErreur);

    // ---- Opening ----
    // bOpenEx without a forced header.
    bool bOpen(const wchar_t* pszChemin, uint16_t wFormat, IXStream::eACCESS eAccess, IXStream::eSHARE eShare,
               IXStream::eCREATE eCreate, IXStream::eFLAG eFlag);
    using CXFile::bOpen;
    // Opens the file, then writes a new header (creation 0x240, creation
    // 0x40 of a file that did not exist, or bForceEntete) or reads the
    // existing one. A failed header step closes the file.
    bool bOpenEx(const wchar_t* pszChemin, uint16_t wFormat, IXStream::eACCESS eAccess, IXStream::eSHARE eShare,
                 IXStream::eCREATE eCreate, IXStream::eFLAG eFlag, bool bForceEntete);
    // Reopens with new modes, then writes or reads the header by the same rule.
    bool bReopen(uint16_t wFormat, IXStream::eACCESS eAccess, IXStream::eSHARE eShare, IXStream::eCREATE eCreate,
                 IXStream::eFLAG eFlag);
    using CXFile::bReopen;
    // Opens for reading and looks at the first 20 bytes: a header is taken
    // over (position back to 0 when nMode is 0, else after it); a file
    // without one gives kind 0, position 0. False only when opening,
    // reading or seeking fails.
    bool bTryOpen(const wchar_t* pszChemin, int nMode, IXStream::eSHARE eShare);

    // ---- Static probes ----
    // 0 the file cannot be opened, 1 no product header (short read or other
    // signature), 2 a product header, copied into *pstEntete. Uses piStream
    // when it is open, else opens pszChemin for reading. A kind 0x70002 in a
    // file whose extension is "ftx" (any case) is reported as 0x70006.
    static int s_eGetEnteteFichierInconnu(_stENTETE_FICHIER_KORVAN* pstEntete, IXStream* piStream,
                                          const wchar_t* pszChemin);
    static int s_eGetEnteteFichierInconnu(const wchar_t* pszChemin, _stENTETE_FICHIER_KORVAN* pstEntete);
    // Byte 15 of the file (the product code), 0 when 20 bytes cannot be read.
    static uint8_t byGetCodeProduit(const wchar_t* pszChemin);

    // ---- Throwing forms (see CXFile's) ----
    void xReadHeader(int64_t nPosition) { _xVerifie(bReadHeader(nPosition)); }
    void xWriteHeader(int64_t nPosition) { _xVerifie(bWriteHeader(nPosition)); }
    void xWriteHeaderEx(int64_t nPosition, _stENTETE_FICHIER_KORVAN* pstEntete) {
        _xVerifie(bWriteHeaderEx(nPosition, pstEntete));
    }
    void xOpen(const wchar_t* pszChemin, uint16_t wFormat, IXStream::eACCESS eAccess, IXStream::eSHARE eShare,
               IXStream::eCREATE eCreate, IXStream::eFLAG eFlag) {
        _xVerifie(bOpen(pszChemin, wFormat, eAccess, eShare, eCreate, eFlag));
    }
    using CXFile::xOpen;
    void xOpenEx(const wchar_t* pszChemin, uint16_t wFormat, IXStream::eACCESS eAccess, IXStream::eSHARE eShare,
                 IXStream::eCREATE eCreate, IXStream::eFLAG eFlag, bool bForceEntete) {
        _xVerifie(bOpenEx(pszChemin, wFormat, eAccess, eShare, eCreate, eFlag, bForceEntete));
    }
    void xReopen(uint16_t wFormat, IXStream::eACCESS eAccess, IXStream::eSHARE eShare, IXStream::eCREATE eCreate,
                 IXStream::eFLAG eFlag) {
        _xVerifie(bReopen(wFormat, eAccess, eShare, eCreate, eFlag));
    }
    using CXFile::xReopen;
    void xTryOpen(const wchar_t* pszChemin, int nMode, IXStream::eSHARE eShare) {
        _xVerifie(bTryOpen(pszChemin, nMode, eShare));
    }
    // As s_eGetEnteteFichierInconnu, but a file that cannot be opened or
    // read throws: 1 no product header (short file or other signature), 2 a
    // product header.
    static int s_xeGetEnteteFichierInconnu(_stENTETE_FICHIER_KORVAN* pstEntete, IXStream* piStream,
                                           const wchar_t* pszChemin);
    static int s_xeGetEnteteFichierInconnu(const wchar_t* pszChemin, _stENTETE_FICHIER_KORVAN* pstEntete) {
        return s_xeGetEnteteFichierInconnu(pstEntete, nullptr, pszChemin);
    }

    // ---- Header fields, as read or written ----
    uint32_t dwGetIdFichier() const { return m_dwIdFichier; }
    uint8_t byGetCodeProduitFichier() const { return m_byCodeProduit; }
    uint8_t byGetVersionMajeure() const { return m_byVersionMajeure; }
    uint16_t wGetVersionMineure() const { return m_wVersionMineure; }
    uint32_t dwGetTailleEnteteFichier() const { return m_dwTailleEntete; }
    uint16_t wGetFormat() const { return m_wFormat; }

protected:
    // Fills a new header from this object (kind from
    // _vdwGetIDFichierPourSauvegarde, 0x20001 written as 2) and makes its
    // fields the object's own.
    void _RemplitEntete(_stENTETE_FICHIER_KORVAN* pstEntete);
    // Takes the header fields read from the file (not the file id).
    void _PrendEntete(const _stENTETE_FICHIER_KORVAN& st);
    // Starts a report in the file's error object: level 1, the module's
    // information, then eNiveau. Null when the file has no error object.
    CXError* _pclDebutErreur(int eNiveau);
    // Ends a report: the file's name as information 1.
    void _FinErreur(CXError* pclErreur);
    const wchar_t* _pszNomFichier();

    uint32_t m_dwIdFichier;
    uint8_t m_byCodeProduit = 0;
    uint8_t m_byVersionMajeure = 0;
    uint16_t m_wVersionMineure = 0;
    uint32_t m_dwTailleEntete = 0;
    uint16_t m_wFormat = 0;
    uint16_t m_wReserve = 0;

private:
    bool __bEtapeEntete(IXStream::eCREATE eCreate, int nCree, bool bForce, uint16_t wFormat);
};
