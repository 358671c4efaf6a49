#include "replication/files/FichierLectureEcriture.h"

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "replication/entry/ComposanteRPL.h"

namespace {
// The message numbers of this layer's failures.
constexpr unsigned nERR_ABSENT = 180023;         // no directory, file not open
constexpr unsigned nERR_LONGUEUR = 180034;       // header longer than the file
constexpr unsigned nERR_CHEMIN = 180041;         // path too long
constexpr unsigned nERR_TAILLE_INCONNUE = 180068;  // file size not available
constexpr unsigned nERR_HORS_FICHIER = 180069;   // block beyond the end
constexpr unsigned nERR_SEEK = 180320;
constexpr unsigned nERR_LECTURE = 180321;
constexpr unsigned nERR_ECRITURE = 180322;
constexpr unsigned nERR_OUVERTURE = 180323;
constexpr unsigned nERR_CREATION = 180324;
}  // namespace

// ---------------------------------------------------------------------------
// CFichierLectureEcritureBase

void CFichierLectureEcritureBase::_Erreur(const wchar_t* pszTag, unsigned int nMessage, const wchar_t* pszChemin,
                                         const wchar_t* pszTaille, const wchar_t* pszFin) const {
    if (!m_pclComposante) return;
    m_pclComposante->SetErreurPourReplication(pszTag, nMessage, pszChemin, pszTaille, pszFin);
    CXError* pclErreur = m_pclComposante->pclGetError();
    if (!pclErreur || !pszChemin) return;
    CTString sDetail(L"File=<");
    sDetail.Add(pszChemin);
    sDetail.Add(L">");
    if (pszTaille && pszFin) {
        sDetail.Add(L" size=<");
        sDetail.Add(pszTaille);
        sDetail.Add(L"> required end=<");
        sDetail.Add(pszFin);
        sDetail.Add(L">");
    }
    pclErreur->AddDebugMessageNoFormat(sDetail.pszGet());
}

bool CFichierLectureEcritureBase::_bCheminVide() const { return m_clChemin.bEstVide(); }

bool CFichierLectureEcritureBase::_bSetCheminFichier(const wchar_t* pszRepertoire, const wchar_t* pszNomFichier) {
    if (!pszRepertoire) {
        _Erreur(L"FLE93", nERR_ABSENT);
        return false;
    }
    CFSPath clChemin;
    clChemin.Assign(pszRepertoire);
    const bool bNom = pszNomFichier && *pszNomFichier;
    if (*pszRepertoire && bNom) clChemin.AppendWithDirectorySeparator(pszNomFichier);
    else if (bNom) clChemin.Append(pszNomFichier);
    if (clChemin.nGetLength() > nLONGUEUR_CHEMIN_MAX) {
        _Erreur(L"FLE105", nERR_CHEMIN, clChemin.pszGet());
        return false;
    }
    m_clChemin = clChemin;
    return true;
}

// ---------------------------------------------------------------------------
// CFichierLecture

bool CFichierLecture::_bOuvre() {
    if (m_clFichier.bIsOpen()) m_clFichier.Close();
    if (_bCheminVide()) {
        _Erreur(L"FLE105", nERR_OUVERTURE, m_clChemin.pszGet());
        return false;
    }
    if (!m_clFichier.bOpen(m_clChemin.pszGet(), IXStream::eACCESS_READWRITE, IXStream::eSHARE_READLOCK,
                           IXStream::eCREATE_OPEN, IXStream::eFLAG_NONE, nullptr)) {
        _Erreur(L"FLE115", nERR_OUVERTURE, m_clChemin.pszGet());
        return false;
    }
    return true;
}

bool CFichierLecture::_bChargeLBuffer(CKVBuffer& clBuffer) {
    if (!m_clFichier.bIsOpen()) {
        _Erreur(L"FLE145", nERR_ABSENT);
        return false;
    }
    if (!m_clFichier.bSeek(0, IXStream::eSEEK_BEGIN)) {
        _Erreur(L"FLE151", nERR_SEEK, m_clChemin.pszGet());
        return false;
    }
    uint32_t nLongueur = 0;
    if (!m_clFichier.bRead(&nLongueur, 4, nullptr)) {
        _Erreur(L"FLE154", nERR_LECTURE, m_clChemin.pszGet());
        return false;
    }
    // The announced length against what the file holds, before anything is
    // allocated for it (a negative size fails the same test).
    const int64_t oTaille = m_clFichier.oGetSize();
    if (oTaille < 0 || static_cast<int64_t>(nLongueur) + 4 > oTaille) {
        _Erreur(L"FLE179", nERR_LONGUEUR);
        return false;
    }
    clBuffer.SetSize(0);
    clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    uint32_t nLu = 0;
    if (!clBuffer.bSetFromUncodedFile(&m_clFichier, nLongueur, &nLu) || nLu != nLongueur) {
        _Erreur(L"FLE157", nERR_LECTURE, m_clChemin.pszGet());
        return false;
    }
    clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    return true;
}

bool CFichierLecture::bVerifieTailleFichierPourLecture(int64_t oTailleFichier, int64_t nOffset, int64_t nLongueur) {
    if (oTailleFichier < 0) {
        _Erreur(L"FLE38", nERR_TAILLE_INCONNUE, m_clChemin.pszGet());
        return false;
    }
    // Offsets and lengths come from the file's own header: a negative one,
    // or a sum that would overflow, is beyond the end as well.
    const bool bDedans = nOffset >= 0 && nLongueur >= 0 && nOffset <= oTailleFichier &&
                         nLongueur <= oTailleFichier - nOffset;
    if (!bDedans) {
        CTString sTaille, sFin;
        sTaille.SetI8(oTailleFichier);
        // The required end, as decimal text (saturated rather than wrapped).
        if (nOffset >= 0 && nLongueur >= 0 && nLongueur <= INT64_MAX - nOffset) sFin.SetI8(nOffset + nLongueur);
        else {
            sFin.SetI8(nOffset);
            sFin.Add(L"+");
            sFin.AddI8(nLongueur);
        }
        _Erreur(L"FLE41", nERR_HORS_FICHIER, m_clChemin.pszGet(), sTaille.pszGet(), sFin.pszGet());
        return false;
    }
    return true;
}

bool CFichierLecture::bLecture(int64_t nOffset, uint32_t nLongueur, CKVBuffer& clBuffer) {
    if (!m_clFichier.bIsOpen()) {
        _Erreur(L"FLE34", nERR_ABSENT);
        return false;
    }
    if (!bVerifieTailleFichierPourLecture(m_clFichier.oGetSizeFast(), nOffset, nLongueur)) return false;
    if (!m_clFichier.bSeek(nOffset, IXStream::eSEEK_BEGIN)) {
        _Erreur(L"FLE50", nERR_SEEK, m_clChemin.pszGet());
        return false;
    }
    clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    uint32_t nLu = 0;
    if (!clBuffer.bSetAllFromFile(&m_clFichier, nLongueur, &nLu) || nLu != nLongueur) {
        _Erreur(L"FLE54", nERR_LECTURE, m_clChemin.pszGet());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// CFichierEcriture

bool CFichierEcriture::_bCree() {
    if (m_clFichier.bIsOpen()) {
        m_clFichier.Close();
        // The previous file's bytes could not be written: it is not given up
        // silently for a new one.
        if (m_clFichier.bIsOpen()) {
            _Erreur(L"FLE77", nERR_ECRITURE, m_clChemin.pszGet());
            return false;
        }
    }
    if (_bCheminVide()) {
        _Erreur(L"FLE127", nERR_CREATION, m_clChemin.pszGet());
        return false;
    }
    m_nLongueurEntete = -1;
    if (!m_clFichier.bOpen(m_clChemin.pszGet(), IXStream::eACCESS_READWRITE, IXStream::eSHARE_READLOCK,
                           IXStream::eCREATE_CREATE, IXStream::eFLAG_NONE, nullptr)) {
        _Erreur(L"FLE134", nERR_CREATION, m_clChemin.pszGet());
        return false;
    }
    return true;
}

bool CFichierEcriture::bEcriturePossible() {
    if (!m_clFichier.bIsOpen()) {
        _Erreur(L"FLE66", nERR_ABSENT);
        return false;
    }
    return true;
}

bool CFichierEcriture::bEcriture(uint32_t nTaille, CKVBuffer& clBuffer) {
    bool bOk;
    if (clBuffer.bEstCode()) {
        // The coded image as it stands (ciphered, packed).
        bOk = clBuffer.bToFile(&m_clFichier, nullptr);
    } else {
        clBuffer.SetSize(nTaille);
        clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        bOk = m_clFichier.bWrite(clBuffer.pbyGetData(), nTaille, nullptr);
    }
    if (!bOk) {
        _Erreur(L"FLE77", nERR_ECRITURE, m_clChemin.pszGet());
        return false;
    }
    return true;
}

bool CFichierEcriture::bEcriture(uint32_t nTaille, const void* pData) {
    if (!m_clFichier.bWrite(pData, nTaille, nullptr)) {
        _Erreur(L"FLE77", nERR_ECRITURE, m_clChemin.pszGet());
        return false;
    }
    return true;
}

bool CFichierEcriture::_bEcritLBuffer(CKVBuffer& clBuffer) {
    if (!m_clFichier.bIsOpen()) {
        _Erreur(L"FLE175", nERR_ABSENT);
        return false;
    }
    if (!m_clFichier.bSeek(0, IXStream::eSEEK_BEGIN)) {
        _Erreur(L"FLE179", nERR_SEEK, m_clChemin.pszGet());
        return false;
    }
    if (!clBuffer.__UncodeBuffer() || clBuffer.nGetSize() > UINT32_MAX) {
        _Erreur(L"FLE189", nERR_LECTURE, m_clChemin.pszGet());
        return false;
    }
    const uint32_t nLongueur = static_cast<uint32_t>(clBuffer.nGetSize());
    if (m_nLongueurEntete >= 0 && nLongueur > m_nLongueurEntete &&
        m_clFichier.oGetSize() > 4 + m_nLongueurEntete) {
        _Erreur(L"FLE183", nERR_ECRITURE, m_clChemin.pszGet());
        return false;
    }
    if (!m_clFichier.bWrite(&nLongueur, 4, nullptr)) {
        _Erreur(L"FLE183", nERR_ECRITURE, m_clChemin.pszGet());
        return false;
    }
    if (!m_clFichier.bWrite(clBuffer.pbyGetData(), nLongueur, nullptr)) {
        _Erreur(L"FLE189", nERR_LECTURE, m_clChemin.pszGet());
        return false;
    }
    m_nLongueurEntete = nLongueur;
    return true;
}

bool CFichierEcriture::bFerme() {
    if (!m_clFichier.bIsOpen()) return true;
    m_clFichier.Close();
    if (m_clFichier.bIsOpen()) {
        _Erreur(L"FLE77", nERR_ECRITURE, m_clChemin.pszGet());
        return false;
    }
    return true;
}
