// The physical layer shared by journal (".rpa") and synchronisation (".syn")
// files: a 32-bit little-endian length L at offset 0, then L bytes of header
// (the plain content of a marked buffer), then blocks of records appended one
// after the other. Blocks carry no framing: the header records each block's
// absolute 64-bit offset and 32-bit length, and readers read them back by
// offset and length. The header is written twice (provisional, then final)
// with the same length, so the final write never overwrites a block.
//
// The classes here build the path, create or open the file, write and read
// the header and the blocks, check every length against the bytes the file
// holds before reading, and report each failure through the component
// (CComposanteRPL::SetErreurPourReplication) with its message and location
// tag. They know nothing of what the header or the blocks contain.
//
// Writer: _bSetCheminFichier, _bCree, _bEcritLBuffer (provisional), any
// number of bEcriture (offsets taken from pclGetFichier()->oGetOffset()
// before each), _bEcritLBuffer (final), bFerme. Reader: _bSetCheminFichier,
// _bOuvre, _bChargeLBuffer, then bLecture for any block in any order.
#pragma once
#include <cstdint>

#include "base/files/DiskFile.h"
#include "base/files/FSPath.h"
#include "replication/baselib/DiskFileCacheWrite.h"

class CComposanteRPL;
class CKVBuffer;
class INQContextExtended;

// The replication component through which errors are reported and settings
// (password, current subscriber, callbacks) are read. Not owned.
class CAvecComposante {
public:
    explicit CAvecComposante(CComposanteRPL* pclComposante) : m_pclComposante(pclComposante) {}
    CComposanteRPL* pclGetComposante() const { return m_pclComposante; }

protected:
    CComposanteRPL* m_pclComposante;
};

// The component and the database engine's data-file context, the pair every
// replication file object carries, copied by value from its creator.
class CAvecComposanteEtContexteNQ : public CAvecComposante {
public:
    CAvecComposanteEtContexteNQ(CComposanteRPL* pclComposante, INQContextExtended* piContexte)
        : CAvecComposante(pclComposante), m_piContexte(piContexte) {}
    INQContextExtended* piGetContexteNQ() const { return m_piContexte; }

protected:
    INQContextExtended* m_piContexte;
};

class CFichierLectureEcritureBase : public CAvecComposanteEtContexteNQ {
public:
    // Longest accepted path, in characters.
    static constexpr long nLONGUEUR_CHEMIN_MAX = 259;

    explicit CFichierLectureEcritureBase(const CAvecComposanteEtContexteNQ& clAvec)
        : CAvecComposanteEtContexteNQ(clAvec) {}

    // The path becomes the directory, then the file name with one separator
    // between them when both are non-empty (an empty directory gives the
    // name alone). 180023 "FLE93" when pszRepertoire is null; 180041
    // "FLE105" when the path is longer than 259 characters.
    bool _bSetCheminFichier(const wchar_t* pszRepertoire, const wchar_t* pszNomFichier);
    const wchar_t* pszGetChemin() const { return m_clChemin.pszGet(); }

protected:
    // SetErreurPourReplication on the component (nothing without one) with
    // the arguments of the failure: the file's path and, for a block beyond
    // the end, the file's size and the required end (decimal texts). The
    // module's messages take no argument, so the same details also go into
    // the error's debug message after the location tag.
    void _Erreur(const wchar_t* pszTag, unsigned int nMessage, const wchar_t* pszChemin = nullptr,
                 const wchar_t* pszTaille = nullptr, const wchar_t* pszFin = nullptr) const;
    bool _bCheminVide() const;

    CFSPath m_clChemin;
};

template <typename FICHIER>
class CFichierLectureEcriture : public CFichierLectureEcritureBase {
public:
    using CFichierLectureEcritureBase::CFichierLectureEcritureBase;
    FICHIER* pclGetFichier() { return &m_clFichier; }

protected:
    FICHIER m_clFichier;
};

// The write cache of the writers: 1 MiB.
constexpr uint32_t nTAILLE_CACHE_FICHIER_RPL = 1048576;

template <>
class CFichierLectureEcriture<CDiskFileCacheWrite> : public CFichierLectureEcritureBase {
public:
    explicit CFichierLectureEcriture(const CAvecComposanteEtContexteNQ& clAvec)
        : CFichierLectureEcritureBase(clAvec), m_clFichier(nTAILLE_CACHE_FICHIER_RPL) {}
    CDiskFileCacheWrite* pclGetFichier() { return &m_clFichier; }

protected:
    CDiskFileCacheWrite m_clFichier;
};

class CFichierLecture : public CFichierLectureEcriture<CDiskFile> {
public:
    using CFichierLectureEcriture<CDiskFile>::CFichierLectureEcriture;

    // Opens the existing file for reading (access 2, share 0, create 0), an
    // open file being closed first. 180323 "FLE105" for an empty path,
    // 180323 "FLE115" when the open fails.
    bool _bOuvre();
    // Reads the header into clBuffer (position 0 afterwards): the length L
    // at 0, refused with 180034 when L + 4 exceeds the file's size, before
    // anything is allocated or read.
    bool _bChargeLBuffer(CKVBuffer& clBuffer);
    // Reads nLongueur bytes at nOffset into clBuffer as its coded content
    // (a ciphered buffer is decoded by the caller); 180069 when the block
    // ends beyond the file.
    bool bLecture(int64_t nOffset, uint32_t nLongueur, CKVBuffer& clBuffer);
    // True when nOffset + nLongueur <= oTailleFichier (neither negative);
    // 180068 for a negative size, 180069 otherwise.
    bool bVerifieTailleFichierPourLecture(int64_t oTailleFichier, int64_t nOffset, int64_t nLongueur);
};

class CFichierEcriture : public CFichierLectureEcriture<CDiskFileCacheWrite> {
public:
    using CFichierLectureEcriture<CDiskFileCacheWrite>::CFichierLectureEcriture;

    // Creates or truncates the file (access 2, share 0, create 0x240), an
    // open file being closed first. 180324 "FLE127" for an empty path,
    // 180324 "FLE134" when the creation fails.
    bool _bCree();
    // True when the file is open; 180023 "FLE66" otherwise.
    bool bEcriturePossible();
    // Sets clBuffer's size to nTaille, positions it at 0 and writes its
    // content (coded form when coded) at the file's position. 180322 "FLE77".
    bool bEcriture(uint32_t nTaille, CKVBuffer& clBuffer);
    // nTaille raw bytes at the file's position. 180322 "FLE77".
    bool bEcriture(uint32_t nTaille, const void* pData);
    // Seeks to 0, brings clBuffer to plain form, writes its size as 32 bits
    // and the content; the position is then just behind the header. A
    // header longer than the one already written, once blocks follow it,
    // would overwrite the first block: it is refused (180322 "FLE183")
    // and the file is left as it was.
    bool _bEcritLBuffer(CKVBuffer& clBuffer);
    // Writes the held bytes and closes. When they cannot be written the
    // file stays open with its bytes held and 180322 "FLE77" is reported:
    // a failure is never taken for a complete file.
    bool bFerme();

private:
    // Length of the header written last in this file, -1 before the first.
    int64_t m_nLongueurEntete = -1;
};
