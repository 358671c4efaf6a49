/*
 * Holds the key images, sections and descriptions of a synchronisation file in memory and moves
 * them to and from disk. The reader rebuilds descriptions and sections from the header, and each
 * part loads its images later, on request; the writer fills a header from a new pair, a reader or
 * a journal, receives sections and then saves the whole. While a data file is walked, a part
 * removes each image it finds, so the images left at the end belong to records that were not met.
 * A part has two sets of figures: the "Lu" set comes from the header read, the "Ecrit" set is
 * filled as images are written, and only the second is serialised. Objects are reference counted,
 * and each table of pointers owns one reference per entry.
 */
#include "replication/files/FichierSynchro.h"

#include <cstdint>
#include <cstring>
#include <ctime>

#include "base/files/DiskFile.h"
#include "base/serial/KVBufferMark.h"
#include "base/values/Any.h"
#include "base/values/AnySerialise.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/files/LectureBornee.h"

namespace {
// The result is false in every case, so a caller can record the error and leave in one return
// statement. Without a component the failure is still returned, but no error is recorded.
bool ErreurSynchro(CComposanteRPL* pcl, const wchar_t* pszTag, unsigned nCode) {
    if (pcl) pcl->SetErreurPourReplication(pszTag, nCode, L"", L"", L"");
    return false;
}
// Reads a section header then its length; nFin receives the section's end.
// False when either is refused or the section runs beyond the buffer.
int LitSectionSynchro(CKVBuffer& clBuffer, uint32_t nLecteurMax, uint32_t* pnVersion, size_t* pnFin) {
    // The answer 1 means the header was refused and 2 that the length is unusable; callers turn
    // them into errors 180033 and 180034. 0 means the section can be read.
    if (CKVBufferMark::s_nReadEntete(clBuffer, nLecteurMax, 1, pnVersion, nullptr) != 0) return 1;
    // The start is taken before the length is read because the length counts its own 4 bytes. With
    // a start of 100 in a 150-byte buffer, 4 is an empty section, 50 ends exactly at the buffer's
    // end and 51 is refused.
    const size_t nDebut = clBuffer.nGetOffset();
    uint32_t nLongueur = 0;
    *pnFin = CKVBufferMark::s_dwReadBeginMark(clBuffer, &nLongueur);
    if (nLongueur < 4 || nDebut + nLongueur > clBuffer.nGetSize()) return 2;
    return 0;
}
}  // namespace

// ---- CFichierSynchroFichier ----

CFichierSynchroFichier::CFichierSynchroFichier(const CAvecComposanteEtContexteNQ& clAvec, EReferenceInitiale eRef)
    : CFichierSynchroBase(clAvec, eRef) {}

CFichierSynchroFichier::~CFichierSynchroFichier() {
    if (m_pclDescription) m_pclDescription->Release();
}

void CFichierSynchroFichier::Cree(CFichierDescription* pclDescription) {
    // The new reference is taken before the old one is dropped, so passing the description already
    // held cannot destroy it in between. Null is accepted and leaves a part whose load and write
    // both fail with 180023.
    if (pclDescription) pclDescription->AddRef();
    if (m_pclDescription) m_pclDescription->Release();
    m_pclDescription = pclDescription;
    // Images added earlier are lost here, so this method has to run before the first bAjout on a
    // part.
    VideEnregs();
    m_nNombreLu = m_nNombreEchecLu = m_nTailleLue = 0;
    m_nOffsetLu = 0;
    m_bCharge = true;
}

// The description, the automatic-modification flag and the loaded flag keep their values.
void CFichierSynchroFichier::ReCree() {
    m_nNombreLu = m_nNombreEchecLu = m_nTailleLue = 0;
    m_nOffsetLu = 0;
    m_nNombreEcrit = m_nNombreEchecEcrit = m_nTailleEcrite = 0;
    m_nOffsetEcrit = 0;
    VideEnregs();
}

void CFichierSynchroFichier::VideEnregs() {
    // The hash holds indexes into the pool, and the pool holds pointers into the storage freed by
    // Vide, so all of them are emptied together. Pointers obtained from tabGetEnregs must not be
    // used after this.
    m_clHash.clear();
    m_tabPool.clear();
    m_nVivants = 0;
    Vide();
}

long CFichierSynchroFichier::__nTrouve(const stENREG_INTERNE* pstEnreg) const {
    // Different images can share a hash value, so each candidate is compared by identity. The pool
    // index is returned, or -1 when nothing matches.
    auto [it, fin] = m_clHash.equal_range(RPL_dwHashEnreg(pstEnreg));
    for (; it != fin; ++it)
        if (m_tabPool[it->second] && RPL_bMemeEnreg(m_tabPool[it->second], pstEnreg)) return static_cast<long>(it->second);
    return -1;
}

bool CFichierSynchroFichier::bSupprime(const stENREG_INTERNE* pstEnreg) {
    const long n = __nTrouve(pstEnreg);
    if (n < 0) return false;
    auto [it, fin] = m_clHash.equal_range(RPL_dwHashEnreg(pstEnreg));
    for (; it != fin; ++it)
        if (it->second == static_cast<size_t>(n)) {
            // Erasing invalidates the iterator, so the loop must stop at once.
            m_clHash.erase(it);
            break;
        }
    // The slot is set to null instead of being taken out, because the other hash entries refer to
    // later slots by index. The pool's size therefore counts freed slots too, and m_nVivants gives
    // the number of images held.
    m_tabPool[static_cast<size_t>(n)] = nullptr;
    --m_nVivants;
    return true;
}

bool CFichierSynchroFichier::bAjout(const stENREG_INTERNE* pstEnreg, bool bGardeExistant) {
    if (!pstEnreg || pstEnreg->dwTaille < nTAILLE_ENTETE_ENREG) return ErreurSynchro(m_pclComposante, L"EP64", 180023);
    // With bGardeExistant true no search is made, so the caller must know that no equal image is
    // present; otherwise both would be held. With false, the last image given wins.
    if (!bGardeExistant) bSupprime(pstEnreg);
    // The pool keeps the address of the stored copy, not the caller's, so the caller may reuse its
    // buffer afterwards. This relies on earlier copies staying where they are when new ones are
    // added.
    const auto* p = reinterpret_cast<const stENREG_INTERNE*>(pbyAjoute(pstEnreg, pstEnreg->dwTaille));
    m_tabPool.push_back(p);
    m_clHash.emplace(RPL_dwHashEnreg(p), m_tabPool.size() - 1);
    ++m_nVivants;
    return true;
}

int CFichierSynchroFichier::__eRechercherEnreg(const stENREG_INTERNE* pstEnreg) {
    const long n = __nTrouve(pstEnreg);
    if (n < 0) return 3;
    const stENREG_INTERNE* pstStocke = m_tabPool[static_cast<size_t>(n)];
    // The tests run in order of priority: a stored kind 2 gives 2 even if the dates match or the
    // given kind is 5, and a given kind 5 gives 5 whatever the dates. Only then are the dates
    // compared, giving 1 or 4.
    const int nReponse = pstStocke->byOperation() == ENREG_ECHEC       ? 2
                         : pstEnreg->byOperation() == ENREG_ETAT_MOTEUR ? 5
                         : pstStocke->nDate == pstEnreg->nDate          ? 1
                                                                        : 4;
    // Removing the image marks the record as met, so bAjouteEnregsSupprimes will not list it as
    // deleted. The answer is worked out first, while the stored image is still in the pool.
    bSupprime(pstEnreg);
    return nReponse;
}

bool CFichierSynchroFichier::bAjout(CEnregPersistant& clPersistant, uint8_t nType) {
    const stENREG_INTERNE* pst = clPersistant.pstGet();
    if (!pst) return false;
    std::vector<uint8_t> tab;
    if (clPersistant.nGetEtat() == CEnregPersistant::OCCUPE_COURT) {
        // The short image from offset 5: its length (the key image's - 5),
        // then the body.
        const auto* pstCourt = reinterpret_cast<const stENREGMINI_INTERNE*>(reinterpret_cast<const uint8_t*>(pst) + 5);
        // The short image starts 5 bytes into the buffer, so it may take up at most the capacity
        // less 5: in a 200-byte buffer, a length of 195 passes and 196 is refused. The length is
        // checked before the image is widened.
        if (pstCourt->dwTaille < nTAILLE_ENTETE_ENREGMINI || pstCourt->dwTaille > clPersistant.nGetCapacite() - 5) {
            if (m_pclComposante) m_pclComposante->SetErreurPourReplication(L"EP64", 180023, L"", L"", L"");
            return false;
        }
        RPL_CourtVersEnreg(pstCourt, pst->nDate, nType, tab);
    } else {
        if (pst->dwTaille < nTAILLE_ENTETE_ENREG || pst->dwTaille > clPersistant.nGetCapacite()) {
            if (m_pclComposante) m_pclComposante->SetErreurPourReplication(L"EP64", 180023, L"", L"", L"");
            return false;
        }
        tab.assign(reinterpret_cast<const uint8_t*>(pst), reinterpret_cast<const uint8_t*>(pst) + pst->dwTaille);
    }
    // The kind is set on a local copy, which leaves the persistent buffer with its own. The copy
    // can go when this method ends, since the other bAjout stores the bytes again.
    auto* pstCopie = reinterpret_cast<stENREG_INTERNE*>(tab.data());
    pstCopie->SetOperation(nType);
    return bAjout(pstCopie, false);
}

int CFichierSynchroFichier::eRechercherEnreg(CEnregPersistant& clPersistant) {
    // The answer 1 is the same as for an unchanged record, so a caller cannot tell a missing
    // description from a matching date.
    if (!m_pclDescription) return 1;
    const wchar_t* pszFichier = m_pclDescription->m_sNom.pszGet();
    if (m_pclComposante && m_pclComposante->bProcedurePourFichier(pszFichier)) {
        // The procedure reads the record where the walk stands: on the alias
        // when the file is read through one.
        const wchar_t* pszAlias = m_pclDescription->m_sAlias.pszGet();
        // The procedure runs before any image is built or looked up. When it refuses or fails, the
        // method leaves before the removal in __eRechercherEnreg, and a stored image of that
        // record stays in the part.
        if (!m_pclComposante->bAppelCallBackKLLightInit(pszFichier, pszAlias[0] ? pszAlias : nullptr)) return 0;
        switch (m_pclComposante->eAppelCallBackKLLight()) {
            case 3: break;     // accepted
            case 0: return 7;  // the procedure failed
            default: return 0; // refused, or no procedure
        }
    }
    const stENREG_INTERNE* pst = m_pclDescription->pstConstruitEnreg(clPersistant, ENREG_INCHANGE, true);
    if (!pst) return 1;
    return __eRechercherEnreg(pst);
}

std::vector<const stENREG_INTERNE*> CFichierSynchroFichier::tabGetEnregs() const {
    std::vector<const stENREG_INTERNE*> tab;
    for (const stENREG_INTERNE* p : m_tabPool)
        if (p) tab.push_back(p);
    return tab;
}

bool CFichierSynchroFichier::bAjouteEnregsSupprimes(CFichierJournal& clJournal) {
    bool bOk = true;
    // After the first refusal by the journal, the remaining images are skipped but still freed
    // below, so a failed call cannot be resumed from this part.
    for (const stENREG_INTERNE* p : m_tabPool)
        if (p && bOk) bOk = clJournal.bAjoutImage(ENREG_SUPPRIME, p);
    VideEnregs();
    return bOk;
}

bool CFichierSynchroFichier::__pstChargementDepuis16(const stENREG_INTERNE* pstAncien, std::vector<uint8_t>& tabImage) {
    CKVBuffer clSource(0, 4096);
    clSource.SetAll(pstAncien->pbyCorps(), pstAncien->dwTailleCorps());
    CKVBuffer clCorps(0, 4096);
    while (clSource.nGetRemaining() > 0) {
        uint8_t byFlags = 0;
        uint16_t wType = 0;
        if (clSource.dwGet(&byFlags, 1) != 1 || clSource.nGetRemaining() < 2)
            return ErreurSynchro(m_pclComposante, L"FSF183", 180034);
        // The position of the value is noted so that its type and length can be checked ahead,
        // before the whole value is read again from its start.
        const size_t nValeur = clSource.nGetOffset();
        clSource.dwGet(&wType, 2);
        // A type whose low byte is 0 carries no length word, so its two type bytes are enough. For
        // other types, the 4-byte length must fit in what remains: with 10 bytes left after it, 10
        // passes and 11 is refused.
        if ((wType & 0xFF) != 0) {
            uint32_t nLongueur = 0;
            if (clSource.dwGet(&nLongueur, 4) != 4 || nLongueur > clSource.nGetRemaining())
                return ErreurSynchro(m_pclComposante, L"FSF183", 180034);
        }
        clSource.Seek(static_cast<long>(nValeur), CKVBuffer::eBUFFER_SEEK_DEBUT);
        CAny clValeur;
        // The checks above cover only the size, so a value that cannot be loaded is caught here
        // and becomes the same error as a truncated one.
        try {
            LoadAnyFromBuffer(clSource, clValeur);
        } catch (...) {
            return ErreurSynchro(m_pclComposante, L"FSF183", 180034);
        }
        clCorps << byFlags;
        clValeur.Serialise(clCorps);
    }
    // The first 9 bytes are taken over as they are, then the 4 length bytes at offset 5 are
    // rewritten, because the converted body may differ in size. A 20-byte body gives a stored
    // length of 29.
    tabImage.assign(reinterpret_cast<const uint8_t*>(pstAncien), reinterpret_cast<const uint8_t*>(pstAncien) + 9);
    tabImage.insert(tabImage.end(), clCorps.pbyGetData(), clCorps.pbyGetData() + clCorps.nGetSize());
    const uint32_t nTaille = static_cast<uint32_t>(tabImage.size());
    std::memcpy(tabImage.data() + 5, &nTaille, 4);
    return true;
}

bool CFichierSynchroFichier::bChargeEnregs(CFichierLecture* pclLecture) {
    if (!m_pclDescription) return ErreurSynchro(m_pclComposante, L"FSF183", 180023);
    // An offset of 0 means that no image was stored: bEcritEnregs leaves it at 0 for an empty
    // part. Such a part counts as loaded without any read, and even without a reader.
    if (!pclLecture || m_nOffsetLu == 0 || m_nTailleLue == 0) {
        m_bCharge = true;
        return true;
    }
    VideEnregs();
    CKVBuffer clBloc(0, 65536);
    if (!pclLecture->bLecture(m_nOffsetLu, m_nTailleLue, clBloc)) return false;
    CTableauLibre clImages;
    size_t nLu = 0;
    // The count and the length from the header must agree with the block: cutting out m_nNombreLu
    // images has to use up exactly m_nTailleLue bytes. Leftover bytes are refused like a truncated
    // image.
    if (!RPL_bDecoupeEnregs(clBloc.pbyGetData(), clBloc.nGetSize(), m_nNombreLu, false, clImages, &nLu) ||
        nLu != m_nTailleLue)
        return ErreurSynchro(m_pclComposante, L"FSF183", 180034);
    std::vector<uint8_t> tabConverti;
    for (size_t i = 0; i < clImages.nGetNombre(); ++i) {
        const auto* pst = reinterpret_cast<const stENREG_INTERNE*>(clImages.pbyGet(i));
        if (m_bAncienneForme) {
            // One conversion buffer serves all the images, since bAjout copies each before the
            // next overwrites it. A failed conversion empties the part, so that no partial set
            // remains.
            if (!__pstChargementDepuis16(pst, tabConverti)) {
                VideEnregs();
                return false;
            }
            pst = reinterpret_cast<const stENREG_INTERNE*>(tabConverti.data());
        }
        bAjout(pst, false);
    }
    m_bCharge = true;
    return true;
}

bool CFichierSynchroFichier::bEcritEnregs(CFichierEcriture& clEcriture) {
    if (!m_pclDescription) return ErreurSynchro(m_pclComposante, L"FSF245", 180023);
    if (!clEcriture.bEcriturePossible()) return false;
    m_nNombreEcrit = m_nNombreEchecEcrit = m_nTailleEcrite = 0;
    m_nOffsetEcrit = 0;
    // The position is read before the first image is written, because the images of a part form
    // one run starting there.
    const int64_t nOffset = clEcriture.pclGetFichier()->oGetOffset();
    for (const stENREG_INTERNE* p : m_tabPool) {
        if (!p) continue;
        if (!clEcriture.bEcriture(p->dwTaille, p)) return false;
        ++m_nNombreEcrit;
        m_nNombreEchecEcrit += p->byOperation() == ENREG_ECHEC ? 1 : 0;
        m_nTailleEcrite += p->dwTaille;
    }
    // The offset is recorded only if something was written. An empty part keeps 0, the value that
    // bChargeEnregs reads as nothing stored.
    if (m_nNombreEcrit) m_nOffsetEcrit = nOffset;
    // The images are freed once written, so a second call would write nothing and reset the
    // figures to zero.
    VideEnregs();
    return true;
}

void CFichierSynchroFichier::_Serialise(CKVBuffer& clBuffer) const {
    CKVBufferMark::s_WriteEntete(clBuffer, 3, 2);
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    // These fields must keep the order in which _bDeserialise reads them. The values are those of
    // the last bEcritEnregs, and are zero for a part not written yet.
    clBuffer << m_nNombreEcrit << m_nNombreEchecEcrit << m_nTailleEcrite << m_nOffsetEcrit
             << static_cast<uint32_t>(m_bModifAuto ? 1 : 0);
    if (m_bModifAuto && m_pclDescription) m_pclDescription->bSerialise(false, clBuffer);
    CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
}

bool CFichierSynchroFichier::_bDeserialise(CKVBuffer& clBuffer, const std::vector<CFichierDescription*>& tabDescriptions,
                                           size_t nIndice, bool bTolerant) {
    uint32_t nVersion = 0;
    size_t nFin = 0;
    const int nSection = LitSectionSynchro(clBuffer, 3, &nVersion, &nFin);
    if (nSection == 1) return ErreurSynchro(m_pclComposante, L"FSF91", 180033);
    if (nSection == 2) return ErreurSynchro(m_pclComposante, L"FSF91", 180034);
    CLectureBornee clL(clBuffer, nFin);
    if (!clL.bLit(m_nNombreLu) || !clL.bLit(m_nNombreEchecLu) || !clL.bLit(m_nTailleLue) || !clL.bLit(m_nOffsetLu) ||
        m_nOffsetLu < 0 || m_nNombreEchecLu > m_nNombreLu ||
        uint64_t{m_nNombreLu} * nTAILLE_ENTETE_ENREG > m_nTailleLue)
        return ErreurSynchro(m_pclComposante, L"FSF91", 180034);
    // Only version 1 parts hold the older body form; the flag makes bChargeEnregs convert each
    // image as it loads.
    m_bAncienneForme = nVersion == 1;
    uint32_t nModif = 0;
    if (nVersion >= 3 && !clL.bLit(nModif)) return ErreurSynchro(m_pclComposante, L"FSF91", 180034);
    m_bModifAuto = nModif == 1;
    if (m_bModifAuto) {
        auto* pcl = new CFichierDescription(*this, REF_UNE);
        // The description is attached before it is read, so the destructor releases it if the
        // reading fails.
        m_pclDescription = pcl;
        if (!pcl->bDeserialise(bTolerant, clBuffer)) return false;
    } else if (nIndice < tabDescriptions.size()) {
        m_pclDescription = tabDescriptions[nIndice];
        m_pclDescription->AddRef();
    }
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
    m_bCharge = false;
    return true;
}

// ---- CFichierSynchro ----

CFichierSynchro::~CFichierSynchro() {
    for (CFichierSynchroFichier* p : m_tabFichiers) p->Release();
}

bool CFichierSynchro::bLireEcrire(CFichierLecture* pclLecture, CFichierEcriture* pclEcriture) {
    for (CFichierSynchroFichier* p : m_tabFichiers) {
        // Loading and writing go part by part, and bEcritEnregs frees the images, so with both
        // files given only one part's images are held at a time. With a reader alone, they all
        // stay until Decharge.
        if (pclLecture && !p->bChargeEnregs(pclLecture)) return false;
        if (pclEcriture && !p->bEcritEnregs(*pclEcriture)) return false;
    }
    return true;
}

void CFichierSynchro::Decharge() {
    for (CFichierSynchroFichier* p : m_tabFichiers) p->VideEnregs();
}

// ---- CFichierSynchroAbonne ----

CFichierSynchroAbonne::~CFichierSynchroAbonne() { _Libere(); }

// This also resets the object before a header is read or created. The tables are cleared after the
// releases so that the destructor does not release the same objects twice.
void CFichierSynchroAbonne::_Libere() {
    for (CFichierSynchro* p : m_tabSynchros) p->Release();
    m_tabSynchros.clear();
    for (CFichierDescription* p : m_tabDescriptions) p->Release();
    m_tabDescriptions.clear();
}

CSynchroInfo CFichierSynchroAbonne::stGetProchaineSynchro() const {
    return CSynchroInfo{m_nProchaineSynchro, static_cast<int32_t>(std::time(nullptr))};
}

CFichierDescription* CFichierSynchroAbonne::pclGetFichierDescriptionSelonModifAuto(
    CFichierDescription* pclDescription, const CAvecComposanteEtContexteNQ& clAvec) const {
    if (!pclDescription) return nullptr;
    if (!m_bModifAuto) {
        pclDescription->AddRef();
        return pclDescription;
    }
    auto* p = new CFichierDescription(clAvec, CFichierSynchroBase::REF_UNE);
    if (!p->bCree(true, pclDescription->m_sNom.pszGet(), pclDescription->m_sRubriqueDate.pszGet(),
                  pclDescription->m_nIndice, true, true, true)) {
        p->Release();
        return nullptr;
    }
    return p;
}

CTString CFichierSynchroAbonne::s_sNomDefaut(const wchar_t* pszIdentifiant, bool bAbonne, int32_t nNumero) {
    CTString s;
    s.Set(pszIdentifiant ? pszIdentifiant : L"");
    // Identifier "ABC" at a subscriber with number 10 gives "ABC_A_00A.syn". Three hexadecimal
    // digits are a minimum: 4096 gives "1000". A null identifier leaves the name starting with the
    // underscore.
    s.AddPrintf(L"_%lc_%03X.syn", bAbonne ? L'A' : L'M', static_cast<unsigned>(nNumero));
    return s;
}

void CFichierSynchroAbonne::_Serialise(CKVBuffer& clBuffer, CSynchroInfo stDerniere) const {
    // The version depends on the flag: the extra word is written only in version 3, and the reader
    // looks for it only from that version on. In version 2 its absence means automatic
    // modification is off.
    const uint32_t nVersion = m_bModifAuto ? 3 : 2;
    CKVBufferMark::s_WriteEntete(clBuffer, nVersion, nVersion);
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    clBuffer << m_nNumeroAbonne << static_cast<uint32_t>(m_bAbonne ? 1 : 0);
    if (m_bModifAuto) clBuffer << static_cast<uint32_t>(1);
    clBuffer << static_cast<uint32_t>(m_tabDescriptions.size());
    for (const CFichierDescription* p : m_tabDescriptions) p->bSerialise(false, clBuffer);
    clBuffer << stDerniere.nNumero << stDerniere.nTemps << m_nProchaineSynchro
             << static_cast<uint32_t>(m_tabSynchros.size());
    for (const CFichierSynchro* pS : m_tabSynchros) {
        CKVBufferMark::s_WriteEntete(clBuffer, 2, 2);
        const size_t nS = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
        clBuffer << pS->m_stSynchro.nNumero << pS->m_stSynchro.nTemps << static_cast<uint32_t>(pS->m_tabFichiers.size());
        for (const CFichierSynchroFichier* pF : pS->m_tabFichiers) pF->_Serialise(clBuffer);
        CKVBufferMark::s_WriteEndMark(clBuffer, nS);
    }
    CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
}

bool CFichierSynchroAbonne::_bDeserialise(const CAvecComposanteEtContexteNQ& clAvec, CKVBuffer& clBuffer,
                                          uint32_t nAbonneAttendu) {
    // Anything held from an earlier read is released first. After a failure the object may be
    // partly filled, so its content counts only when true is returned.
    _Libere();
    CComposanteRPL* pcl = clAvec.pclGetComposante();
    uint32_t nVersion = 0;
    size_t nFin = 0;
    const int nSection = LitSectionSynchro(clBuffer, 3, &nVersion, &nFin);
    if (nSection == 1) return ErreurSynchro(pcl, L"FSA229", 180033);
    if (nSection == 2) return ErreurSynchro(pcl, L"FSA229", 180034);
    CLectureBornee clL(clBuffer, nFin);
    uint32_t nCote = 0, nModif = 0, nDescriptions = 0, nSynchros = 0;
    if (!clL.bLit(m_nNumeroAbonne) || !clL.bLit(nCote)) return ErreurSynchro(pcl, L"FSA229", 180034);
    // The pair is checked before any description or section is built, so a file of another
    // subscriber stops here with its own tag.
    if (m_nNumeroAbonne != nAbonneAttendu) return ErreurSynchro(pcl, L"FSA239", 180034);
    m_bAbonne = nCote != 0;
    if (nVersion >= 3 && !clL.bLit(nModif)) return ErreurSynchro(pcl, L"FSA229", 180034);
    m_bModifAuto = nModif != 0;
    // The count is accepted only if at least 16 bytes per description remain, which bounds the
    // loop before anything is allocated: with 160 bytes left, 10 passes and 11 is refused. The
    // counts of sections and parts are bounded in the same way.
    if (!clL.bLit(nDescriptions) || nDescriptions > clL.nReste() / 16) return ErreurSynchro(pcl, L"FSA229", 180034);
    for (uint32_t i = 0; i < nDescriptions; ++i) {
        auto* p = new CFichierDescription(clAvec, CFichierSynchroBase::REF_UNE);
        // The entry joins the table before it is read, so a failure leaves it owned there and
        // _Libere releases it. Sections and parts follow the same pattern.
        m_tabDescriptions.push_back(p);
        if (!p->bDeserialise(m_bModifAuto, clBuffer)) return false;
        // A description reads straight from the buffer, not through the bounded reader, so its end
        // is checked against the section afterwards.
        if (clBuffer.nGetOffset() > nFin) return ErreurSynchro(pcl, L"FSA229", 180034);
    }
    if (!clL.bLit(m_stDerniereSynchro.nNumero) || !clL.bLit(m_stDerniereSynchro.nTemps))
        return ErreurSynchro(pcl, L"FSA229", 180034);
    if (m_stDerniereSynchro.nNumero < 0) return ErreurSynchro(pcl, L"FSA252", 180034);
    if (!clL.bLit(m_nProchaineSynchro) || !clL.bLit(nSynchros) || nSynchros > clL.nReste() / 16)
        return ErreurSynchro(pcl, L"FSA229", 180034);
    // The next number names the next journal and, plus one, the successor's
    // own next number: a negative one would make a journal no reader takes,
    // the largest one has no successor.
    if (m_nProchaineSynchro < 0 || m_nProchaineSynchro == INT32_MAX) return ErreurSynchro(pcl, L"FSA252", 180034);
    for (uint32_t s = 0; s < nSynchros; ++s) {
        auto* pS = new CFichierSynchro(clAvec, CFichierSynchroBase::REF_UNE);
        m_tabSynchros.push_back(pS);
        size_t nFinS = 0;
        const int nSec = LitSectionSynchro(clBuffer, 2, nullptr, &nFinS);
        if (nSec == 1) return ErreurSynchro(pcl, L"FS50", 180033);
        // A section can fit in the buffer and still run past the header that contains it, so its
        // end is also compared with the outer one.
        if (nSec == 2 || nFinS > nFin) return ErreurSynchro(pcl, L"FS50", 180034);
        CLectureBornee clLS(clBuffer, nFinS);
        uint32_t nParts = 0;
        if (!clLS.bLit(pS->m_stSynchro.nNumero) || !clLS.bLit(pS->m_stSynchro.nTemps))
            return ErreurSynchro(pcl, L"FS50", 180034);
        if (pS->m_stSynchro.nNumero < 0) return ErreurSynchro(pcl, L"FS58", 180034);
        if (!clLS.bLit(nParts) || nParts > clLS.nReste() / 16) return ErreurSynchro(pcl, L"FS50", 180034);
        for (uint32_t f = 0; f < nParts; ++f) {
            auto* pF = new CFichierSynchroFichier(clAvec, CFichierSynchroBase::REF_UNE);
            pS->m_tabFichiers.push_back(pF);
            if (!pF->_bDeserialise(clBuffer, m_tabDescriptions, f, m_bModifAuto)) return false;
            if (clBuffer.nGetOffset() > nFinS) return ErreurSynchro(pcl, L"FS50", 180034);
            // A section with 3 parts over 2 descriptions stops here at the third, unless that part
            // brought its own description.
            if (!pF->m_pclDescription) return ErreurSynchro(pcl, L"FSF183", 180023);
        }
        CKVBufferMark::s_ReadEndMark(clBuffer, nFinS);
    }
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
    return true;
}

// ---- Reader ----

bool CFichierSynchroAbonneLecture::bChargeEntete(const wchar_t* pszChemin, uint32_t nAbonneAttendu) {
    // Once loaded, the object keeps its first file: a later call returns true without looking at
    // its arguments, so another path needs another reader.
    if (m_bCharge) return true;
    if (!_bSetCheminFichier(L"", pszChemin) || !_bOuvre()) return false;
    CKVBufferMark clEntete(0, 65536);
    if (!_bChargeLBuffer(clEntete) || !_bDeserialise(*this, clEntete, nAbonneAttendu)) return false;
    const int64_t nTaille = m_clFichier.oGetSizeFast();
    for (const CFichierSynchro* pS : m_tabSynchros)
        for (const CFichierSynchroFichier* pF : pS->m_tabFichiers)
            if (pF->m_nOffsetLu && !bVerifieTailleFichierPourLecture(nTaille, pF->m_nOffsetLu, pF->m_nTailleLue))
                return false;
    // The flag is set last, so bGetDerniereSynchro refuses to answer after a failed load.
    m_bCharge = true;
    return true;
}

bool CFichierSynchroAbonneLecture::bGetDerniereSynchro(CSynchroInfo& stSynchro) {
    if (!m_bCharge) return ErreurSynchro(m_pclComposante, L"FSA1045", 180023);
    stSynchro = m_stDerniereSynchro;
    return true;
}

// ---- Writer ----

CFichierSynchroAbonneEcriture::~CFichierSynchroAbonneEcriture() = default;

bool CFichierSynchroAbonneEcriture::bCreeFichierSynchro() {
    auto* pS = new CFichierSynchro(*this, CFichierSynchroBase::REF_UNE);
    // The section takes the next number without advancing it; bCopieEntete does that for the
    // successor file.
    pS->m_stSynchro.nNumero = m_nProchaineSynchro;
    pS->m_stSynchro.nTemps = static_cast<int32_t>(std::time(nullptr));
    for (CFichierDescription* pD : m_tabDescriptions) {
        CFichierDescription* pclPropre = pclGetFichierDescriptionSelonModifAuto(pD, *this);
        if (!pclPropre) {  // the description's error is set; no half section is kept
            // The section is not in the table yet, so this release frees it together with the
            // parts already added.
            pS->Release();
            return false;
        }
        auto* pF = new CFichierSynchroFichier(*this, CFichierSynchroBase::REF_UNE);
        pF->Cree(pclPropre);
        // The flag makes the part serialise its own description, which here is the rebuilt one and
        // not the header's.
        pF->m_bModifAuto = m_bModifAuto;
        // Cree took its own reference, so the one received from the selection above is given back
        // and the part remains the holder. The parts follow the order of the descriptions, which
        // is how a reader pairs them again.
        pclPropre->Release();
        pS->m_tabFichiers.push_back(pF);
    }
    m_tabSynchros.push_back(pS);
    return true;
}

bool CFichierSynchroAbonneEcriture::bEcrireFichier(const wchar_t* pszChemin) {
    CTString sTemporaire;
    sTemporaire.Set(pszChemin, L".tmp", nullptr);
    if (!_bSetCheminFichier(L"", sTemporaire.pszGet()) || !_bCree()) return false;
    CKVBufferMark clEntete(0, 65536);
    // This first header takes up the space in front of the images; its offsets and counts are not
    // final yet.
    _Serialise(clEntete, m_stDerniereSynchro);
    bool bOk = _bEcritLBuffer(clEntete);
    for (CFichierSynchro* pS : m_tabSynchros)
        for (CFichierSynchroFichier* pF : pS->m_tabFichiers) bOk = bOk && pF->bEcritEnregs(*this);
    if (bOk) {
        CKVBufferMark clFinal(0, 65536);
        // The header is built again because bEcritEnregs has now set the counts, lengths and
        // offsets. Only the values change, not the fields, so it matches the space taken by the
        // first one.
        _Serialise(clFinal, m_stDerniereSynchro);
        bOk = _bEcritLBuffer(clFinal) && bFerme();
    }
    if (!bOk) {
        bFerme();
        CDiskFile::bDelete(sTemporaire.pszGet(), nullptr);
        return false;
    }
    // The move comes after a successful close, so the file put in place is complete. If it fails,
    // the temporary file is removed and the previous file is left as it was.
    if (!CDiskFile::bMove(pszChemin, sTemporaire.pszGet(), nullptr)) {
        CDiskFile::bDelete(sTemporaire.pszGet(), nullptr);
        if (m_pclComposante) m_pclComposante->SetErreurPourReplication(L"FSA858", 180324, pszChemin, L"", L"");
        return false;
    }
    return true;
}

bool CFichierSynchroAbonneEcriture::bCopieEntete(CFichierSynchroAbonneLecture& clLecture, int32_t nExclu,
                                                 CSynchroInfo stDerniere, int32_t nPlusAncienne) {
    _Libere();
    m_nNumeroAbonne = clLecture.m_nNumeroAbonne;
    m_bAbonne = clLecture.m_bAbonne;
    m_bModifAuto = clLecture.m_bModifAuto;
    for (CFichierDescription* p : clLecture.m_tabDescriptions) {
        p->AddRef();
        m_tabDescriptions.push_back(p);
    }
    m_stDerniereSynchro = stDerniere;
    // The addition cannot overflow for a header that was read, since _bDeserialise refuses the
    // largest number. A reader whose next number is 5 gives a successor with 6.
    m_nProchaineSynchro = clLecture.m_nProchaineSynchro + 1;
    for (CFichierSynchro* pS : clLecture.m_tabSynchros) {
        const int32_t n = pS->m_stSynchro.nNumero;
        // With sections 1 to 5, nExclu 4 and nPlusAncienne 3, sections 3 and 5 are carried over. A
        // negative nPlusAncienne sets no lower limit.
        if (n == nExclu || (nPlusAncienne >= 0 && n < nPlusAncienne)) continue;
        auto* pCopie = new CFichierSynchro(*this, CFichierSynchroBase::REF_UNE);
        m_tabSynchros.push_back(pCopie);
        pCopie->m_stSynchro = pS->m_stSynchro;
        for (CFichierSynchroFichier* pF : pS->m_tabFichiers) {
            auto* pFC = new CFichierSynchroFichier(*this, CFichierSynchroBase::REF_UNE);
            pCopie->m_tabFichiers.push_back(pFC);
            pFC->Cree(pF->m_pclDescription);
            pFC->m_bModifAuto = pF->m_bModifAuto;
            // The images come from the reader's file, which must still be open. Older forms are
            // converted during this load, so the copy holds the current form only.
            if (!pF->bChargeEnregs(&clLecture)) return false;
            // The loaded images are already distinct, so they are added without a search. The
            // source's are freed right after, which limits the doubled memory to one part.
            for (const stENREG_INTERNE* pE : pF->tabGetEnregs()) pFC->bAjout(pE, true);
            pF->VideEnregs();
        }
    }
    return true;
}

// The journal's header from a synchronisation file (declared with the
// journal writer; here because it reads the synchronisation file's types).
bool CFichierJournalAbonneEcriture::bCreeEntete(const CFichierSynchroAbonne& clSynchro) {
    // These pointers belong to this method until the table is moved into the final call, so every
    // early return releases them.
    std::vector<CFichierJournal*> tab;
    for (CFichierDescription* pD : clSynchro.m_tabDescriptions) {
        // With automatic modification on, the description is first
        // rebuilt from the engine (keys only, identifier range, a unique key
        // required); its failure is the journal's.
        CFichierDescription* pSource = clSynchro.pclGetFichierDescriptionSelonModifAuto(pD, *this);
        if (!pSource) {
            for (CFichierJournal* q : tab) q->Release();
            return false;
        }
        auto* p = new CFichierJournal(*this, CFichierSynchroBase::REF_UNE);
        tab.push_back(p);
        const bool bCree = p->bCree(true, pSource->m_sNom.pszGet(), pSource->m_sRubriqueDate.pszGet(),
                                    pSource->m_nIndice, false, false, false);
        // The journal carries the pair's identifier range: the other side
        // keeps the identifiers inside it.
        if (bCree) {
            p->m_nIDMin = pSource->m_nIDMin;
            p->m_nIDMax = pSource->m_nIDMax;
        }
        pSource->Release();
        // With automatic modification, the table's description goes with
        // it, for the other side to take the same structure.
        if (!bCree || (clSynchro.m_bModifAuto && !p->bLitDescriptionTable())) {
            // The table description is read only after a successful creation, and either failure
            // ends here, with the current journal already in the table and released with the rest.
            for (CFichierJournal* q : tab) q->Release();
            return false;
        }
    }
    const CSynchroInfo stSynchro{clSynchro.m_nProchaineSynchro + 1, static_cast<int32_t>(std::time(nullptr))};
    return bCreeEntete(clSynchro.m_nNumeroAbonne, clSynchro.m_bAbonne, clSynchro.m_bModifAuto, stSynchro,
                       clSynchro.m_stDerniereSynchro, std::move(tab));
}

bool CFichierSynchroAbonneEcriture::bCreeEnteteDepuisJournal(CFichierJournalAbonneLecture& clJournal) {
    _Libere();
    m_nNumeroAbonne = clJournal.m_nNumeroAbonne;
    // The journal was written at the other end of the pair, so the side is reversed: a master's
    // journal gives a subscriber's file.
    m_bAbonne = !clJournal.m_bAbonne;
    m_bModifAuto = clJournal.m_bModifAuto;
    for (const CFichierJournal* pJ : clJournal.m_tabJournaux) {
        // A keys-only copy, its structure identifier stored, whose
        // identifier range goes to the engine.
        auto* p = new CFichierDescription(*pJ, CFichierDescription::COPIE_CLES);
        m_tabDescriptions.push_back(p);
        p->m_bFixeIDAuto = false;
        p->m_sAlias.Vide();
        p->SetSerialiseGUID(true);
        if (!p->bSetPlageID()) return false;
    }
    m_nProchaineSynchro = 1;
    // The journal's own synchronisation becomes the last one known, so the new file records that
    // this journal has been received. No section is made here.
    m_stDerniereSynchro = clJournal.m_stSynchro;
    // This comes last, once every description has its identifier range; a failure in the loop
    // leaves the journal's setting untouched.
    clJournal.SetUtiliseFixeIDAuto();
    return true;
}

bool CFichierSynchroAbonneEcriture::bRecreeEntete(uint32_t nNumeroAbonne, bool bAbonne, bool bModifAuto,
                                                  const CFichierSynchroAbonneLecture& clLecture, CTString& sNom) {
    _Libere();
    m_nNumeroAbonne = nNumeroAbonne;
    m_bAbonne = bAbonne;
    m_bModifAuto = bModifAuto;
    // Only the descriptions are taken over. The reader's sections and their images are left
    // behind, so the pair starts again with no memory of earlier exchanges.
    for (CFichierDescription* p : clLecture.m_tabDescriptions) {
        p->AddRef();
        m_tabDescriptions.push_back(p);
    }
    m_stDerniereSynchro = {0, static_cast<int32_t>(std::time(nullptr))};
    m_nProchaineSynchro = 1;
    if (sNom.pszGet()[0] == 0)
        sNom = s_sNomDefaut(m_pclComposante ? m_pclComposante->sGetAbonneCourant().pszGet() : L"", bAbonne, 0);
    return true;
}

bool CFichierSynchroAbonneEcriture::bCreeEntete(uint32_t nNumeroAbonne, bool bAbonne, bool bModifAuto,
                                                const std::vector<CTString>& tabFichiers, CTString& sNom) {
    _Libere();
    m_nNumeroAbonne = nNumeroAbonne;
    m_bAbonne = bAbonne;
    m_bModifAuto = bModifAuto;
    for (const CTString& sFichier : tabFichiers) {
        auto* p = new CFichierDescription(*this, CFichierSynchroBase::REF_UNE);
        m_tabDescriptions.push_back(p);
        // The index is the position in the list: the entry is already in the table, so the third
        // file gets 3 - 1 = 2. On failure, the descriptions made so far stay until _Libere.
        if (!p->bCree(true, sFichier.pszGet(), L"", static_cast<int>(m_tabDescriptions.size() - 1), true, true, true))
            return false;
    }
    m_stDerniereSynchro = {0, static_cast<int32_t>(std::time(nullptr))};
    m_nProchaineSynchro = 1;
    // A name given by the caller is kept; only an empty one is replaced. Without a component, the
    // default is built on an empty identifier.
    if (sNom.pszGet()[0] == 0)
        sNom = s_sNomDefaut(m_pclComposante ? m_pclComposante->sGetAbonneCourant().pszGet() : L"", bAbonne, 0);
    return true;
}
