/*
 * Writes and reads the journal exchanged between two replicas: one header, then for each data file
 * up to three blocks of record images (complete records, failures, deletions). A writer goes
 * through bCreeEntete, bEcritEntete, pclPrepareJournal for a data file, additions to the journal
 * it returns, and bValideJournal, which serialises the header again with the final counts and
 * places. A reader loads the header once, then one data file's images at a time. Both keep their
 * progress in m_nEtat, and a call out of order is refused. The list and the current pointer hold
 * separate references to a per-file journal.
 */
#include "replication/files/FichierJournal.h"

#include <cstring>
#include <ctime>

#include "base/serial/KVBufferMark.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/files/LectureBornee.h"

namespace {
// Without a component the error is simply not recorded; callers still report the failure through
// their own return value.
void ErreurJournal(CComposanteRPL* pcl, const wchar_t* pszTag, unsigned nCode) {
    if (pcl) pcl->SetErreurPourReplication(pszTag, nCode, L"", L"", L"");
}
const wchar_t* MotDePasse(CComposanteRPL* pcl) { return pcl ? pcl->sGetMotDePasse().pszGet() : L""; }
}  // namespace

// The proof is the first 32 bytes of the password, padded with zeros, then ciphered with the whole
// password as key. A password of 5 characters in the ANSI form gives 5 bytes and 27 zeros before
// ciphering. Writer and reader both compute it here, so a change to padding, length or method
// makes existing ciphered journals unreadable.
void RPL_CalculeControleMotDePasse(const wchar_t* pszMotDePasse, uint8_t abyControle[32]) {
    std::memset(abyControle, 0, 32);
    const CTStringAnsi sAnsi(pszMotDePasse ? pszMotDePasse : L"");
    const char* psz = sAnsi.pszGet();
    const size_t n = std::min<size_t>(std::strlen(psz), 32);
    std::memcpy(abyControle, psz, n);
    CKVBuffer clBuffer(CKVBuffer::eBUFFER_CRYPTMETHOD_HOMEMADE, CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 32, 32,
                       pszMotDePasse ? pszMotDePasse : L"");
    clBuffer.Set(abyControle, 32);
    clBuffer.__CodeBuffer();
    std::memcpy(abyControle, clBuffer.pbyGetData(), 32);
}

// ---- CFichierJournal ----

CFichierJournal::CFichierJournal(const CAvecComposanteEtContexteNQ& clAvec, EReferenceInitiale eRef)
    : CFichierDescription(clAvec, eRef), m_clEnregJournal(clAvec.pclGetComposante()) {
    // Journals carry no structure identifier. bDeserialise sets the same value before reading,
    // because the stored form has 16 bytes more when the identifier is included.
    m_bGUIDStocke = false;
}

// Leaves m_anNombre, the sizes and the offset alone: bChargeEnregs calls this first and then needs
// those header values to find and cut the blocks.
void CFichierJournal::ViderTables() {
    m_tabComplets.Vide();
    m_tabEchecs.Vide();
    m_tabSupprimes.Vide();
    m_bCharge = false;
}

// The layout depends on m_bChiffre: header version 2 adds the 32-byte proof and the three block
// sizes, version 1 stops at the offset. The same number is given as lowest reader, so a reader
// limited to 1 refuses a ciphered section.
void CFichierJournal::bSerialise(CKVBuffer& clBuffer) const {
    const uint32_t nVersion = m_bChiffre ? 2 : 1;
    CKVBufferMark::s_WriteEntete(clBuffer, nVersion, nVersion);
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    CFichierDescription::bSerialise(true, clBuffer);
    clBuffer << m_anNombre[0] << m_anNombre[1] << m_anNombre[2] << m_nTailleTotale << m_nOffset;
    if (m_bChiffre) {
        uint8_t abyControle[32];
        RPL_CalculeControleMotDePasse(MotDePasse(m_pclComposante), abyControle);
        clBuffer.Set(abyControle, 32);
        // Separate sizes are needed because each block is ciphered on its own and must be
        // deciphered on its own; plain blocks are read together and cut by their counts.
        clBuffer << m_anTailleBloc[0] << m_anTailleBloc[1] << m_anTailleBloc[2];
    }
    CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
}

bool CFichierJournal::bDeserialise(bool bTolerant, CKVBuffer& clBuffer) {
    uint32_t nVersion = 0;
    if (CKVBufferMark::s_nReadEntete(clBuffer, 2, 1, &nVersion, nullptr) != 0) {
        ErreurJournal(m_pclComposante, L"FJ82", 180033);
        return false;
    }
    const size_t nDebutMarque = clBuffer.nGetOffset();
    uint32_t nLongueur = 0;
    const size_t nFin = CKVBufferMark::s_dwReadBeginMark(clBuffer, &nLongueur);
    // The length is counted from the mark itself, so its own 4 bytes are the minimum. A mark at
    // position 12 with length 100 needs a buffer of at least 112 bytes.
    if (nLongueur < 4 || nDebutMarque + nLongueur > clBuffer.nGetSize()) {
        ErreurJournal(m_pclComposante, L"FJ82", 180034);
        return false;
    }
    m_bGUIDStocke = false;
    if (!CFichierDescription::bDeserialise(bTolerant, clBuffer)) return false;
    // From here reads are bounded by the end of this section, not by the end of the buffer, which
    // may hold the sections of further data files.
    CLectureBornee clL(clBuffer, nFin);
    if (!clL.bLit(m_anNombre[0]) || !clL.bLit(m_anNombre[1]) || !clL.bLit(m_anNombre[2]) || !clL.bLit(m_nTailleTotale) ||
        !clL.bLit(m_nOffset) || m_nOffset < 0) {
        ErreurJournal(m_pclComposante, L"FJ82", 180034);
        return false;
    }
    m_bChiffre = nVersion >= 2;
    if (!m_bChiffre && MotDePasse(m_pclComposante)[0] != 0) {
        // A replication password is set: a journal that does not carry its
        // proof (an older, unciphered one included) is refused, whoever put
        // it in the exchange folder.
        ErreurJournal(m_pclComposante, L"FJ83", 180033);
        return false;
    }
    // The block sizes must add up to the total: 120, 40 and 0 go with 160 and nothing else. The
    // sum is made in 64 bits so that large 32-bit sizes cannot wrap round to a matching total.
    if (m_bChiffre) {
        uint8_t abyLu[32], abyAttendu[32];
        if (!clL.bLitOctets(abyLu, 32) || !clL.bLit(m_anTailleBloc[0]) || !clL.bLit(m_anTailleBloc[1]) ||
            !clL.bLit(m_anTailleBloc[2]) ||
            uint64_t{m_anTailleBloc[0]} + m_anTailleBloc[1] + m_anTailleBloc[2] != m_nTailleTotale) {
            ErreurJournal(m_pclComposante, L"FJ82", 180034);
            return false;
        }
        RPL_CalculeControleMotDePasse(MotDePasse(m_pclComposante), abyAttendu);
        if (std::memcmp(abyLu, abyAttendu, 32) != 0) {
            // A journal of another password: refused without reading a block.
            ErreurJournal(m_pclComposante, L"FJ82", 180033);
            return false;
        }
    }
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
    return true;
}

// Files an image in the table of its kind and counts it. Failures and deletions are reduced to the
// short form by RPL_EnregVersCourt; any other kind is kept whole. The image must be at least as
// long as its header, since its own dwTaille tells how many bytes to take.
bool CFichierJournal::bAjoutImage(uint8_t nType, const stENREG_INTERNE* pstEnreg) {
    if (!pstEnreg || pstEnreg->dwTaille < nTAILLE_ENTETE_ENREG) {
        ErreurJournal(m_pclComposante, L"TE45", 180023);
        return false;
    }
    if (nType == ENREG_ECHEC || nType == ENREG_SUPPRIME) {
        std::vector<uint8_t> tabCourt;
        RPL_EnregVersCourt(pstEnreg, tabCourt);
        (nType == ENREG_ECHEC ? m_tabEchecs : m_tabSupprimes)
            .pbyAjoute(tabCourt.data(), static_cast<uint32_t>(tabCourt.size()));
        ++m_anNombre[nType == ENREG_ECHEC ? 1 : 2];
    } else {
        auto* p = reinterpret_cast<stENREG_INTERNE*>(m_tabComplets.pbyAjoute(pstEnreg, pstEnreg->dwTaille));
        // The kind is set on the table's entry, since the caller's image is const and may carry
        // another operation.
        p->SetOperation(nType);
        ++m_anNombre[0];
    }
    return true;
}

// A deleted record can no longer be read from the engine, so a deletion uses the image given. For
// other kinds pstEnreg is ignored and the image is built from the engine's current record, with
// the unique keys alone for a failure.
bool CFichierJournal::bAjout(uint8_t nType, const stENREG_INTERNE* pstEnreg) {
    if (nType == ENREG_SUPPRIME) return bAjoutImage(nType, pstEnreg);
    const stENREG_INTERNE* pst = pstConstruitEnreg(m_clEnregJournal, nType, nType == ENREG_ECHEC);
    const bool b = pst && bAjoutImage(nType == ENREG_ECHEC ? ENREG_ECHEC : pst->byOperation(), pst);
    // The image lives in m_clEnregJournal, so it is given back after the addition and not before.
    // It must be given back on every path: a buffer still busy makes the next pstConstruitEnreg
    // fail.
    m_clEnregJournal.Libere();
    // Applies to a failed construction alone; bAjoutImage records its own error.
    if (!pst && m_pclComposante) m_pclComposante->ChangeErreurPourReplication(L"TE45", 180023);
    return b;
}

// Writes the three tables at the file's current position and notes where they are. With blocks of
// 120, 40 and 0 bytes at offset 1000, the total is 160 and the next data file starts at 1160. The
// order of apTables is part of the format: it matches the indexes of m_anNombre and the order in
// which bChargeEnregs reads.
bool CFichierJournal::bEcritEnregs(CFichierEcriture& clEcriture) {
    m_nOffset = clEcriture.pclGetFichier()->oGetOffset();
    m_nTailleTotale = 0;
    const CTableauLibre* apTables[3] = {&m_tabComplets, &m_tabEchecs, &m_tabSupprimes};
    for (int t = 0; t < 3; ++t) {
        const CTableauLibre& clT = *apTables[t];
        // Counts are taken again from the tables, so the header describes exactly what is written
        // here.
        m_anNombre[t] = static_cast<uint32_t>(clT.nGetNombre());
        CKVBuffer clBloc = m_bChiffre ? CKVBuffer(CKVBuffer::eBUFFER_CRYPTMETHOD_HOMEMADE,
                                                  CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 65536,
                                                  MotDePasse(m_pclComposante))
                                      : CKVBuffer(0, 65536);
        for (size_t i = 0; i < clT.nGetNombre(); ++i) clBloc.Set(clT.pbyGet(i), clT.nGetTailleBloc(i));
        // Ciphered once, after the last entry: the block is the unit that bChargeEnregs deciphers.
        // The size noted below is that of the ciphered bytes.
        if (m_bChiffre) clBloc.__CodeBuffer();
        const uint32_t nTaille = static_cast<uint32_t>(clBloc.nGetSize());
        m_anTailleBloc[t] = nTaille;
        m_nTailleTotale += nTaille;
        if (nTaille && !clEcriture.bEcriture(nTaille, clBloc)) return false;
    }
    // The images are on file and their memory can go, but counts, sizes and offset stay for the
    // header that bValideJournal serialises.
    m_tabComplets.Vide();
    m_tabEchecs.Vide();
    m_tabSupprimes.Vide();
    return true;
}

// Reads back what bEcritEnregs wrote, using the counts, sizes and offset from the header. Tables 1
// and 2 are cut as short images, hence t != 0. A block that does not cut into exactly its count
// and size is refused and the tables are emptied, so no partial set of records is left to be
// played.
bool CFichierJournal::bChargeEnregs(CFichierLecture& clLecture) {
    ViderTables();
    CTableauLibre* apTables[3] = {&m_tabComplets, &m_tabEchecs, &m_tabSupprimes};
    auto bDecoupe = [&](CKVBuffer& clBloc, int t) {
        size_t nLu = 0;
        const bool bOk = RPL_bDecoupeEnregs(clBloc.pbyGetData(), clBloc.nGetSize(), m_anNombre[t], t != 0,
                                            *apTables[t], &nLu);
        // A failed cut becomes the largest size_t, so the caller's single comparison with the
        // block size covers both a failed cut and leftover bytes.
        return bOk ? nLu : static_cast<size_t>(-1);
    };
    if (!m_bChiffre) {
        CKVBuffer clBloc(0, 65536);
        if (m_nTailleTotale && !clLecture.bLecture(m_nOffset, m_nTailleTotale, clBloc)) return false;
        // Plain blocks come in one read. Each cut starts where the previous one stopped, nLu being
        // the bytes it used; with totals of 120, 40 and 0, nPos goes 120, 160, 160.
        const uint8_t* p = m_nTailleTotale ? clBloc.pbyGetData() : nullptr;
        size_t nPos = 0;
        for (int t = 0; t < 3; ++t) {
            size_t nLu = 0;
            if (!RPL_bDecoupeEnregs(p ? p + nPos : nullptr, m_nTailleTotale - nPos, m_anNombre[t], t != 0, *apTables[t],
                                    &nLu)) {
                ErreurJournal(m_pclComposante, L"TE45", 180034);
                ViderTables();
                return false;
            }
            nPos += nLu;
        }
        // Bytes left after the third table mean that the counts and the total disagree.
        if (nPos != m_nTailleTotale) {
            ErreurJournal(m_pclComposante, L"TE45", 180034);
            ViderTables();
            return false;
        }
    } else {
        int64_t nOffset = m_nOffset;
        for (int t = 0; t < 3; ++t) {
            CKVBuffer clBloc(CKVBuffer::eBUFFER_CRYPTMETHOD_HOMEMADE, CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 65536,
                             MotDePasse(m_pclComposante));
            if (m_anTailleBloc[t]) {
                if (!clLecture.bLecture(nOffset, m_anTailleBloc[t], clBloc)) return false;
                clBloc.__UncodeBuffer();
            }
            // The bytes used after deciphering are compared with the size stored from the ciphered
            // block, so the cipher method must keep the length unchanged.
            if (bDecoupe(clBloc, t) != m_anTailleBloc[t]) {
                ErreurJournal(m_pclComposante, L"TE45", 180034);
                ViderTables();
                return false;
            }
            nOffset += m_anTailleBloc[t];
        }
    }
    m_bCharge = true;
    return true;
}

// ---- CFichierJournalAbonne ----

CFichierJournalAbonne::~CFichierJournalAbonne() { _LibereJournaux(); }

// Gives back the list's own reference; a journal that is also current survives until that second
// reference is released.
void CFichierJournalAbonne::_LibereJournaux() {
    for (CFichierJournal* p : m_tabJournaux) p->Release();
    m_tabJournaux.clear();
}

// Loads the header through a temporary reader, so the sections are checked against the local data
// files without reading any record. The subscriber number is handed out once the header is
// accepted, even if the check on spaces then refuses the journal.
bool CFichierJournalAbonne::s_eVerifieJournalAvantLecture(const CAvecComposanteEtContexteNQ& clAvec,
                                                          const wchar_t* pszChemin, bool bVerifieEspaces,
                                                          uint32_t* pnAbonne) {
    CFichierJournalAbonneLecture cl(clAvec);
    if (!cl.bChargeEntete(L"", pszChemin)) return false;
    if (pnAbonne) *pnAbonne = cl.m_nNumeroAbonne;
    return !bVerifieEspaces || cl.bVerifieEspacesSignificatifs();
}

bool CFichierJournalAbonne::bVerifieEspacesSignificatifs() {
    for (CFichierJournal* p : m_tabJournaux)
        if (!p->bVerifieEspacesSignificatifs()) return false;
    return true;
}

// The first term is widened so that the sum of three counts is made in 64 bits.
uint64_t CFichierJournalAbonne::nGetNbOperations() const {
    uint64_t n = 0;
    for (const CFichierJournal* p : m_tabJournaux) n += uint64_t{p->m_anNombre[0]} + p->m_anNombre[1] + p->m_anNombre[2];
    return n;
}

// The synchronisation number less one is written in hexadecimal on at least three digits: from a
// subscriber "ABO", number 27 gives "From_ABO_01A.rpa". Numbers above 4096 take a fourth digit.
CTString CFichierJournalAbonne::s_sNomDefaut(bool bAbonne, const wchar_t* pszIdentifiant, int32_t nNumero) {
    CTString s;
    s.Set(bAbonne ? L"From" : L"To");
    s.AddPrintf(L"_%ls_%03X.rpa", pszIdentifiant ? pszIdentifiant : L"", static_cast<unsigned>(nNumero - 1));
    return s;
}

void CFichierJournalAbonne::_Serialise(CKVBuffer& clBuffer) const {
    // Version 3 is used just when automatic structure modification is on, and adds one field for
    // it; without it a reader limited to version 2 can still take the file.
    const uint32_t nVersion = m_bModifAuto ? 3 : 2;
    CKVBufferMark::s_WriteEntete(clBuffer, nVersion, nVersion);
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    clBuffer << m_nNumeroAbonne << static_cast<uint32_t>(m_bAbonne ? 1 : 0) << m_stSynchro.nNumero
             << m_stSynchro.nTemps << m_stDerniereSynchro.nNumero << m_stDerniereSynchro.nTemps;
    if (m_bModifAuto) clBuffer << static_cast<uint32_t>(1);
    clBuffer << static_cast<uint32_t>(m_tabJournaux.size());
    for (const CFichierJournal* p : m_tabJournaux) p->bSerialise(clBuffer);
    CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
}

bool CFichierJournalAbonne::_bDeserialise(const CAvecComposanteEtContexteNQ& clAvec, CKVBuffer& clBuffer) {
    _LibereJournaux();
    CComposanteRPL* pcl = clAvec.pclGetComposante();
    uint32_t nVersion = 0;
    if (CKVBufferMark::s_nReadEntete(clBuffer, 3, 1, &nVersion, nullptr) != 0) {
        ErreurJournal(pcl, L"FJA285", 180033);
        return false;
    }
    const size_t nDebutMarque = clBuffer.nGetOffset();
    uint32_t nLongueur = 0;
    const size_t nFin = CKVBufferMark::s_dwReadBeginMark(clBuffer, &nLongueur);
    if (nLongueur < 4 || nDebutMarque + nLongueur > clBuffer.nGetSize()) {
        ErreurJournal(pcl, L"FJA285", 180034);
        return false;
    }
    CLectureBornee clL(clBuffer, nFin);
    uint32_t nCote = 0, nModif = 0, nNombre = 0;
    if (!clL.bLit(m_nNumeroAbonne) || !clL.bLit(nCote) || !clL.bLit(m_stSynchro.nNumero) ||
        !clL.bLit(m_stSynchro.nTemps)) {
        ErreurJournal(pcl, L"FJA285", 180034);
        return false;
    }
    m_bAbonne = nCote != 0;
    if (m_stSynchro.nNumero < 0) {
        ErreurJournal(pcl, L"FJA298", 180034);
        return false;
    }
    if (!clL.bLit(m_stDerniereSynchro.nNumero) || !clL.bLit(m_stDerniereSynchro.nTemps)) {
        ErreurJournal(pcl, L"FJA285", 180034);
        return false;
    }
    if (m_stDerniereSynchro.nNumero < 0) {
        ErreurJournal(pcl, L"FJA306", 180034);
        return false;
    }
    // Before version 3 the field does not exist, and nModif keeps its 0: no automatic
    // modification.
    if (nVersion >= 3 && !clL.bLit(nModif)) {
        ErreurJournal(pcl, L"FJA285", 180034);
        return false;
    }
    m_bModifAuto = nModif != 0;
    // Each per-file section takes at least its 12-byte header and its length.
    if (!clL.bLit(nNombre) || nNombre > clL.nReste() / 16) {
        ErreurJournal(pcl, L"FJA285", 180034);
        return false;
    }
    for (uint32_t i = 0; i < nNombre; ++i) {
        auto* p = new CFichierJournal(clAvec, CFichierSynchroBase::REF_UNE);
        // Put in the list before it is read, so that _LibereJournaux also releases a journal whose
        // section is refused.
        m_tabJournaux.push_back(p);
        // With automatic modification the local structure is allowed to differ, because it can be
        // brought into line before the records are played; otherwise the comparison is strict.
        if (!p->bDeserialise(m_bModifAuto, clBuffer)) return false;
        // The per-file section checks its length against the whole buffer, so its end must still
        // be compared with the end of the enclosing section.
        if (clBuffer.nGetOffset() > nFin) {
            ErreurJournal(pcl, L"FJA285", 180034);
            return false;
        }
    }
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
    return true;
}

// ---- Reader ----

CFichierJournalAbonneLecture::~CFichierJournalAbonneLecture() {
    if (m_pclCourant) m_pclCourant->Release();
    m_pclCourant = nullptr;
    _LibereJournaux();
}

// A reader serves for one file: the state leaves NOUVEAU at once, and after a failure it stays at
// CHARGEMENT, where both a second attempt and pclChargeJournal are refused.
bool CFichierJournalAbonneLecture::bChargeEntete(const wchar_t* pszRepertoire, const wchar_t* pszNom) {
    if (m_nEtat != NOUVEAU) {
        ErreurJournal(m_pclComposante, L"FJA57", 180023);
        return false;
    }
    m_nEtat = CHARGEMENT;
    if (!_bSetCheminFichier(pszRepertoire, pszNom) || !_bOuvre()) return false;
    CKVBufferMark clEntete(0, 65536);
    if (!_bChargeLBuffer(clEntete)) return false;
    if (!_bDeserialise(*this, clEntete)) return false;
    // The place of every data file's blocks is checked against the file's size now, so a truncated
    // file is refused before the first record is played.
    const int64_t nTaille = m_clFichier.oGetSizeFast();
    for (const CFichierJournal* p : m_tabJournaux)
        if (!bVerifieTailleFichierPourLecture(nTaille, p->m_nOffset, p->m_nTailleTotale)) return false;
    m_nEtat = CHARGE;
    return true;
}

// Makes one data file's records current and unloads the previous ones. nIndice is compared with
// the stored m_nIndice, not with the position in the list as in pclPrepareJournal; if several
// match, the last is taken. The pointer returned belongs to the reader, and its images last until
// the next call unloads them.
CFichierJournal* CFichierJournalAbonneLecture::pclChargeJournal(int nIndice, bool bGardeSupprimes) {
    if (m_nEtat != CHARGE) {
        ErreurJournal(m_pclComposante, L"FJA549", 180023);
        return nullptr;
    }
    CFichierJournal* pclTrouve = nullptr;
    for (CFichierJournal* p : m_tabJournaux)
        if (p->m_nIndice == nIndice) pclTrouve = p;
    if (m_pclCourant) {
        // The deletions of the previous data file can be kept for later use; they then stay in
        // memory until DechargeJournals, a new load of that journal or its destruction.
        if (bGardeSupprimes) {
            m_pclCourant->m_tabComplets.Vide();
            m_pclCourant->m_tabEchecs.Vide();
        } else {
            m_pclCourant->ViderTables();
        }
        m_pclCourant->Release();
        m_pclCourant = nullptr;
    }
    // Null without an error recorded here: the journal has no section for this data file.
    if (!pclTrouve) return nullptr;
    pclTrouve->AddRef();
    m_pclCourant = pclTrouve;
    if (!pclTrouve->bChargeEnregs(*this)) return nullptr;
    return pclTrouve;
}

void CFichierJournalAbonneLecture::DechargeJournals() {
    for (CFichierJournal* p : m_tabJournaux) p->ViderTables();
}

// Acts on the journals already in the list, so it has no effect before bChargeEntete has filled
// it.
void CFichierJournalAbonneLecture::SetUtiliseFixeIDAuto() {
    for (CFichierJournal* p : m_tabJournaux) p->SetUtiliseFixeIDAuto();
}

// ---- Writer ----

CFichierJournalAbonneEcriture::~CFichierJournalAbonneEcriture() {
    // A writer abandoned after its header was written is still completed, so the header on file
    // gets its final counts. A writer stopped by a failure is in state OCCUPE and is left as it
    // is.
    if (m_nEtat == ENTETE_ECRITE || m_nEtat == EN_REMPLISSAGE) bValideJournal();
    if (m_pclCourant) m_pclCourant->Release();
    m_pclCourant = nullptr;
    _LibereJournaux();
}

// Takes over the caller's reference on each journal, also when the call is refused: they are then
// released here, and the caller must not use them again.
bool CFichierJournalAbonneEcriture::bCreeEntete(uint32_t nNumeroAbonne, bool bAbonne, bool bModifAuto,
                                                CSynchroInfo stSynchro, CSynchroInfo stDerniere,
                                                std::vector<CFichierJournal*> tabJournaux) {
    if (m_nEtat != NOUVEAU) {
        ErreurJournal(m_pclComposante, L"FJA100", 180023);
        for (CFichierJournal* p : tabJournaux) p->Release();
        return false;
    }
    m_nNumeroAbonne = nNumeroAbonne;
    m_bAbonne = bAbonne;
    m_bModifAuto = bModifAuto;
    m_stSynchro = stSynchro;
    m_stDerniereSynchro = stDerniere;
    _LibereJournaux();
    m_tabJournaux = std::move(tabJournaux);
    m_nEtat = ENTETE_PREPAREE;
    return true;
}

bool CFichierJournalAbonneEcriture::bEcritEntete(const wchar_t* pszRepertoire, CTString& sNom) {
    if (m_nEtat != ENTETE_PREPAREE) {
        ErreurJournal(m_pclComposante, L"FJA124", 180023);
        return false;
    }
    // OCCUPE marks a step in progress and is replaced on success. A failure leaves it there, which
    // blocks the later steps and the completion by the destructor.
    m_nEtat = OCCUPE;
    // An empty name is replaced by the default one, and the caller gets it back through sNom.
    if (sNom.pszGet()[0] == 0)
        sNom = s_sNomDefaut(m_bAbonne, m_pclComposante ? m_pclComposante->sGetAbonneCourant().pszGet() : L"",
                            m_stSynchro.nNumero);
    // Ciphered exactly when a password is set as the sections are first
    // written: the header and the blocks always agree.
    const bool bChiffre = MotDePasse(m_pclComposante)[0] != 0;
    for (CFichierJournal* p : m_tabJournaux) p->m_bChiffre = bChiffre;
    if (!_bSetCheminFichier(pszRepertoire, sNom.pszGet()) || !_bCree()) return false;
    // First writing of the header, with counts and places still provisional. It must come before
    // any block, since block offsets are taken from the position that follows it.
    CKVBufferMark clEntete(0, 65536);
    _Serialise(clEntete);
    if (!_bEcritLBuffer(clEntete)) return false;
    m_nEtat = ENTETE_ECRITE;
    return true;
}

// Writes out the journal being filled, then makes the one at position nIndice in the list current.
// Positions may come in any order, but each should be prepared once: a second pass replaces the
// offset and counts of the first. A position outside the list just writes out the current journal
// and answers null without an error.
CFichierJournal* CFichierJournalAbonneEcriture::pclPrepareJournal(int nIndice) {
    if (m_nEtat == EN_REMPLISSAGE && !m_pclCourant) {
        ErreurJournal(m_pclComposante, L"FJA514", 180023);
        return nullptr;
    }
    if (m_nEtat != ENTETE_ECRITE && m_nEtat != EN_REMPLISSAGE) {
        ErreurJournal(m_pclComposante, L"FJA514", 180023);
        return nullptr;
    }
    m_nEtat = OCCUPE;
    if (m_pclCourant) {
        const bool bOk = m_pclCourant->bEcritEnregs(*this);
        m_pclCourant->Release();
        m_pclCourant = nullptr;
        if (!bOk) return nullptr;
    }
    if (nIndice < 0 || static_cast<size_t>(nIndice) >= m_tabJournaux.size()) {
        // Nothing is current any more, so the state goes back to ENTETE_ECRITE, from which another
        // journal can be prepared or the file completed.
        m_nEtat = ENTETE_ECRITE;
        return nullptr;
    }
    m_pclCourant = m_tabJournaux[static_cast<size_t>(nIndice)];
    m_pclCourant->AddRef();
    // A data file without changes still gets its place: the end of the
    // previous data file's blocks.
    m_pclCourant->m_nOffset = m_clFichier.oGetOffset();
    m_nEtat = EN_REMPLISSAGE;
    return m_pclCourant;
}

// Writes the last blocks, then the definitive header, and closes the file. A second call after
// success answers true and does nothing, so the destructor may follow an explicit call.
bool CFichierJournalAbonneEcriture::bValideJournal() {
    if (m_nEtat == VALIDE) return true;
    if (m_nEtat != ENTETE_ECRITE && m_nEtat != EN_REMPLISSAGE) {
        ErreurJournal(m_pclComposante, L"FJA175", 180023);
        return false;
    }
    m_nEtat = OCCUPE;
    if (m_pclCourant) {
        const bool bOk = m_pclCourant->bEcritEnregs(*this);
        m_pclCourant->Release();
        m_pclCourant = nullptr;
        if (!bOk) return false;
    }
    // Per-file journals never made current keep an empty place at the end.
    const int64_t nFin = m_clFichier.oGetOffset();
    // An offset of 0 can stand for "never placed" because the header comes first in the file, so
    // no block starts there.
    for (CFichierJournal* p : m_tabJournaux)
        if (p->m_nOffset == 0) p->m_nOffset = nFin;
    CKVBufferMark clEntete(0, 65536);
    _Serialise(clEntete);
    if (!_bEcritLBuffer(clEntete) || !bFerme()) return false;
    _LibereJournaux();
    // Reached only once the header is written and the file closed; a failure in either leaves
    // OCCUPE, and the destructor does not try again.
    m_nEtat = VALIDE;
    return true;
}
