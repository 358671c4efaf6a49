/*
 * Reads and writes the description of a replica synchronisation: connections, files with their
 * items, links and parameters, and passes its connections, files and filters to the database
 * engine. Everything is stored as nested sections, each preceded by its length, so each reader
 * must take the fields in the order its writer put them. A description comes either from a project
 * file or from a packed and ciphered KIR file, and both routes end in the same
 * _bDeserialiseExecution on a buffer. Connections are read before files, because a file refers to
 * its connection by name. Parameter values are kept in a separate file and are merged into
 * parameters that are already declared.
 */
#include "replication/universal/RplDescSynchro.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/abi/INQContext.h"
#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/files/EltProjetFile.h"
#include "base/files/KVFileBinary.h"
#include "base/serial/KVBufferMark.h"
#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"
#include "replication/entry/ErreurModule18.h"
#include "replication/entry/ModuleRPL.h"
#include "replication/files/LectureBornee.h"

#if !defined(KV_RPL_MOT_DE_PASSE_DESCRIPTION) || !defined(KV_RPL_MOT_DE_PASSE_KIR)
#error "the description passwords come from the build (replication/CMakeLists.txt)"
#endif
// The L"" in front makes the whole joined literal wide, even when the build supplies a narrow
// string.
const wchar_t* const CRplDescSynchro::ms_pszMotDePasseDescription = L"" KV_RPL_MOT_DE_PASSE_DESCRIPTION;
const wchar_t* const CRplDescSynchro::ms_pszMotDePasseKIR = L"" KV_RPL_MOT_DE_PASSE_KIR;

namespace {

using M = CKVBufferMark;

// Null and the empty string compare as equal here. The name searches of the lists go through this
// comparison, while __pclGetFichier and __pclGetParametre use an exact wcscmp.
bool bEgalSouple(const wchar_t* a, const wchar_t* b) { return STR_nCompareW(a ? a : L"", b ? b : L"", 3u) == 0; }

// A section being read: its end is checked against the data before
// anything inside it is read, and the reader is left at that end.
class CSection {
public:
    // The length counts its own 4 bytes and is measured from the start of the section. With a
    // section at offset 10 in a buffer of 30 bytes, lengths 4 to 20 are accepted; 3 or 21 leaves
    // the section closed, and the caller must test bOuverte before reading.
    explicit CSection(CKVBuffer& clBuffer) : m_clBuffer(clBuffer) {
        const size_t nDebut = clBuffer.nGetOffset();
        uint32_t dwLongueur = 0;
        if (clBuffer.nGetRemaining() < 4 || clBuffer.dwGet(&dwLongueur, 4) != 4) return;
        if (dwLongueur < 4 || dwLongueur > clBuffer.nGetSize() - nDebut) return;
        m_nFin = nDebut + dwLongueur;
        m_bOuverte = true;
    }
    bool bOuverte() const { return m_bOuverte; }
    CLectureBornee Lecteur() { return CLectureBornee(m_clBuffer, m_nFin); }
    // Jumping to the recorded end skips whatever the caller did not read, so fields added at the
    // tail of a section do not disturb what follows it.
    bool bFerme() {
        if (!m_bOuverte) return false;
        M::s_ReadEndMark(m_clBuffer, m_nFin);
        return true;
    }

private:
    CKVBuffer& m_clBuffer;
    // Absolute offset in the buffer, not a length; it means something only once m_bOuverte is
    // true.
    size_t m_nFin = 0;
    bool m_bOuverte = false;
};

// Strings are filled in list order, which is the order in the data. On a failure the ones already
// read keep their new values.
bool bLitChaines(CLectureBornee& l, std::initializer_list<CTString*> chaines) {
    for (CTString* p : chaines)
        if (!l.bLitChaine(*p)) return false;
    return true;
}

// A list: its section, the count, then each element read by lit; an element
// that fails stops the list and is not kept.
template <typename T, typename F>
bool bLitListe(CKVBuffer& clBuffer, CRplTableau<T>& tab, F lit) {
    // The bounded reader and lit work on the same buffer: l takes the count, then lit goes on from
    // there with the sections of the elements.
    CSection s(clBuffer);
    if (!s.bOuverte()) return false;
    CLectureBornee l = s.Lecteur();
    int32_t n = 0;
    // The count comes from the data, so the reservation below is capped by the bytes left: a count
    // of 1000000 with 40 bytes remaining reserves 10 places, and the loop then stops at the first
    // element that cannot be read.
    if (!l.bLit(n) || n < 0) return false;
    // Every element takes at least its section's length.
    tab.Reserve(static_cast<size_t>(std::min<int64_t>(n, static_cast<int64_t>(l.nReste() / 4))));
    for (int32_t i = 0; i < n; ++i) {
        auto p = std::make_unique<T>();
        // Elements added before the failure stay in the list, so a false result means a partly
        // filled list, not an empty one.
        if (!lit(*p)) return false;
        tab.pclAjoute(std::move(p));
    }
    return s.bFerme();
}

template <typename T, typename F>
void EcritListe(CKVBuffer& clBuffer, const CRplTableau<T>& tab, F ecrit) {
    // Writes the layout that bLitListe expects: the section mark, a 32-bit count, then the
    // elements, each of which ecrit must wrap in a section of its own.
    const size_t nSection = M::s_dwWriteBeginMark(clBuffer);
    clBuffer << static_cast<int32_t>(tab.nGetNb());
    for (int i = 0; i < tab.nGetNb(); ++i) ecrit(*tab.pclGet(i));
    M::s_WriteEndMark(clBuffer, nSection);
}

// A null error object is accepted, which lets callers report without testing it; a null argument
// becomes an empty text.
void SetErreur(CXError* pclErreur, unsigned nCode, const wchar_t* pszArg) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo18, nCode, pszArg ? pszArg : L"");
}

// The engine's last error copied into the given one (the code alone when
// the engine keeps no error object).
void CopieErreurMoteur(INQContextExtended* piContexte, CXError* pclErreur) {
    // Without a context there is nothing to copy from, and the given error is left as it was.
    if (!pclErreur || !piContexte) return;
    if (const CXError* pclMoteur = piContexte->vpclGetLastError()) {
        pclErreur->Copy(pclMoteur);
        return;
    }
    // Cleared first, so that details of an earlier error do not remain beside the new code.
    pclErreur->RAZ();
    pclErreur->SetUserErrorCode(static_cast<unsigned>(piContexte->vnGetLastErrorCode()));
}

}  // namespace

// ---- What the engine is told of connections and files ----

bool CRplConnexion::bDecritConnexion(INQContextExtended* piContexte, CXError* pclErreur) const {
    if (!piContexte) return false;
    // The connection is declared under m_sNom, the same name bConnexion later gives to attach a
    // file to it, so this call has to come first.
    if (piContexte->vbHDecritConnexion(m_sNom.pszGet(), m_sUtilisateur.pszGet(), m_sMotDePasse.pszGet(),
                                       m_sServeur.pszGet(), m_sBase.pszGet(), m_sProvider.pszGet(), 3,
                                       m_sInfoEtendue.pszGet(), static_cast<uint32_t>(m_nOptionsCurseur)))
        return true;
    CopieErreurMoteur(piContexte, pclErreur);
    return false;
}

bool CRplAccesFichier::bConnexion(const wchar_t* pszNomLogique, const wchar_t* pszRepertoire, bool bMaitre,
                                  INQContextExtended* piContexte, CXError* pclErreur) {
    if (!piContexte) return false;
    // A file reached through a connection gets its password in a separate call before it is
    // declared; without a connection the password goes along with the declaration below.
    if (m_pclConnexion && m_sMotDePasse.nTaille() > 0 &&
        !piContexte->vbHPasse(pszNomLogique, m_sMotDePasse.pszGet())) {
        CopieErreurMoteur(piContexte, pclErreur);
        return false;
    }
    // A master file with no connection, no directory and no physical name has nothing to locate
    // it, and the default name would be just the logical name plus ".fic". The test precedes the
    // name computation, which would store that result.
    if (!m_pclConnexion && bMaitre && (!pszRepertoire || !*pszRepertoire) && m_sNomPhysique.nTaille() == 0) {
        SetErreur(pclErreur, 180056, pszNomLogique);
        return false;
    }
    const wchar_t* pszPhysique = pszGetNomPhysiqueExecution(pszNomLogique, pszRepertoire);
    // The two engine calls take the names in opposite orders: physical then logical with a
    // connection, logical then physical without one.
    const bool b = m_pclConnexion
                       ? piContexte->vbHDeclareFichierConnexion(pszPhysique, pszNomLogique, m_pclConnexion->m_sNom.pszGet())
                       : piContexte->vbHDeclareFichier(pszNomLogique, pszPhysique, m_sMotDePasse.pszGet());
    if (b) return true;
    CopieErreurMoteur(piContexte, pclErreur);
    return false;
}

bool CRplAccesFichier::bPoseFiltre(const wchar_t* pszNomLogique, INQContextExtended* piContexte,
                                   CXError* pclErreur) const {
    // No filter counts as success, even without a context. The text applied is the execution
    // filter, not m_sFiltre.
    if (m_sFiltreExecution.nTaille() == 0) return true;
    if (!piContexte) return false;
    wchar_t* pszCle = nullptr;
    const bool b = piContexte->vbHFiltreCondition(&pszCle, pszNomLogique, m_sFiltreExecution.pszGet());
    // The key text is allocated on the engine's side and goes back through the engine, whether or
    // not the filter was accepted.
    if (pszCle) piContexte->vLibereTexte(pszCle);
    if (!b) CopieErreurMoteur(piContexte, pclErreur);
    return b;
}

// ---- CRplConnexion ----

CRplConnexion::~CRplConnexion() = default;

// Leaves out the name and the provider, which Copie adds on request, and also the edition state
// and the saved copy, which belong to each object.
void CRplConnexion::_CopieContenu(const CRplConnexion& c) {
    m_sServeur = c.m_sServeur;
    m_sAdresse = c.m_sAdresse;
    m_sPort = c.m_sPort;
    m_sUtilisateur = c.m_sUtilisateur;
    m_sMotDePasse = c.m_sMotDePasse;
    m_sBase = c.m_sBase;
    m_nCryptage = c.m_nCryptage;
    m_sInfoEtendue = c.m_sInfoEtendue;
    m_nOptionsCurseur = c.m_nOptionsCurseur;
    m_nTroisiemeOption = c.m_nTroisiemeOption;
}

// The caller owns the result. Its edition state is not taken from the source.
CRplConnexion* CRplConnexion::vpiDuplique() const {
    auto* p = new CRplConnexion;
    p->Copie(*this, true);
    return p;
}

void CRplConnexion::Copie(const CRplConnexion& c, bool bAvecNom) {
    _CopieContenu(c);
    if (bAvecNom) {
        m_sNom = c.m_sNom;
        m_sProvider = c.m_sProvider;
    }
}

// State 2 marks a connection created during the current edition: cancelling removes it, validating
// brings it back to state 0 and keeps it.
void CRplConnexion::NouvelleConnexionNQCS() {
    m_sProvider = RPL_PROVIDER_CS;
    m_nEtat = 2;
}

void CRplConnexion::ValideConnexionNQCS() {
    m_sProvider = RPL_PROVIDER_CS;
    // The server text is derived from its two parts: address "hote" and port "1234" give
    // "hote:1234". Changing either part needs another call here.
    m_sServeur.Set(m_sAdresse.pszGet(), L":", m_sPort.pszGet());
    // Emptied before the cipher option is added, so repeated calls do not pile up options; any
    // other extended information is lost. Cipher values other than 2 and 3 add nothing.
    m_sInfoEtendue.Vide();
    if (m_nCryptage == 2) m_sInfoEtendue.Add(L";Cryptage=rapide");
    if (m_nCryptage == 3) m_sInfoEtendue.Add(L";Cryptage=rc5_16");
}

void CRplConnexion::ValideConnexionNQClassic() { m_sProvider = RPL_PROVIDER_NQ7; }

void CRplConnexion::ValideConnexionNatif(const wchar_t* pszProvider) { m_sProvider = pszProvider; }

void CRplConnexion::__PrepareOptionCryptage(CTString& sOption, int nCryptage) const {
    // Zero stands for the connection's own setting. If m_nCryptage is 3, a call with 0 gives
    // "CRYPTAGE=RC5_16" and a call with 2 gives "CRYPTAGE=RAPIDE"; a final value other than 2 or 3
    // gives an empty option.
    if (nCryptage == 0) nCryptage = m_nCryptage;
    sOption = nCryptage == 2 ? L"CRYPTAGE=RAPIDE" : nCryptage == 3 ? L"CRYPTAGE=RC5_16" : L"";
}

// Takes the snapshot that bAnnuleModification restores. A second call replaces it, so cancelling
// goes back to the latest snapshot only.
void CRplConnexion::PrepareModification() { m_pclCopie.reset(vpiDuplique()); }

// Returns true when the list must delete the connection, which here is state 1. Otherwise the
// changes become permanent: the snapshot is dropped and the state returns to 0.
bool CRplConnexion::bValideModification() {
    m_pclCopie.reset();
    if (m_nEtat == 1) return true;
    m_nEtat = 0;
    return false;
}

// Also returns true for deletion, but for state 2, since a connection created in this edition has
// no earlier form. A connection in state 1 is kept and returns to state 0.
bool CRplConnexion::bAnnuleModification() {
    if (m_nEtat == 2) return true;
    if (m_pclCopie) {
        Copie(*m_pclCopie, true);
        m_pclCopie.reset();
    }
    m_nEtat = 0;
    return false;
}

void CRplConnexion::Serialise(CKVBuffer& b) const {
    const size_t nSection = M::s_dwWriteBeginMark(b);
    // The leading 1 is a format version. This order is mirrored in bDeserialise, with m_sServeur
    // last, and the two must change together; m_nTroisiemeOption and the edition state are not
    // stored.
    b << int32_t{1} << m_sNom << m_sAdresse << m_sPort << m_sUtilisateur << m_sMotDePasse << m_sBase << m_nCryptage
      << m_sProvider << m_sInfoEtendue << m_nOptionsCurseur << m_sServeur;
    M::s_WriteEndMark(b, nSection);
}

bool CRplConnexion::bDeserialise(CKVBuffer& b) {
    CSection s(b);
    if (!s.bOuverte()) return false;
    CLectureBornee l = s.Lecteur();
    int32_t nVersion = 0;
    // The version is read to move past it and is not compared with anything.
    if (!l.bLit(nVersion)) return false;
    if (!bLitChaines(l, {&m_sNom, &m_sAdresse, &m_sPort, &m_sUtilisateur, &m_sMotDePasse, &m_sBase})) return false;
    if (!l.bLit(m_nCryptage)) return false;
    if (!bLitChaines(l, {&m_sProvider, &m_sInfoEtendue})) return false;
    if (!l.bLit(m_nOptionsCurseur) || !l.bLitChaine(m_sServeur)) return false;
    return s.bFerme();
}

// An absent connection is written as an empty section, whose length is just its own 4 bytes. The
// matching reader recognises it by that length.
void CRplConnexion::s_SerialiseConnexionEdition(const CRplConnexion* p, CKVBuffer& b) {
    const size_t nSection = M::s_dwWriteBeginMark(b);
    if (p) p->Serialise(b);
    M::s_WriteEndMark(b, nSection);
}

bool CRplConnexion::s_bDeserialiseConnexionEdition(std::unique_ptr<CRplConnexion>& p, CKVBuffer& b) {
    p.reset();
    const size_t nDebut = b.nGetOffset();
    CSection s(b);
    if (!s.bOuverte()) return false;
    uint32_t dwLongueur = 0;
    // The section object does not expose its length, so it is taken again from the raw data;
    // bOuverte has already established that those 4 bytes exist. A length of 4 yields a null
    // pointer and success, while more means a nested connection section.
    std::memcpy(&dwLongueur, b.pbyGetData() + nDebut, 4);
    if (dwLongueur > 4) {
        auto pNouvelle = std::make_unique<CRplConnexion>();
        if (!pNouvelle->bDeserialise(b)) return false;
        p = std::move(pNouvelle);
    }
    return s.bFerme();
}

// ---- Connection lists ----

void CRplTableauConnexionBase::ValideModification() {
    // Runs from the end because Supprime shifts the following elements: going forward would skip
    // the one after each deletion.
    for (int i = nGetNb() - 1; i >= 0; --i)
        if (pclGet(i)->bValideModification()) Supprime(i);
}

void CRplTableauConnexionBase::AnnuleModification() {
    for (int i = nGetNb() - 1; i >= 0; --i)
        if (pclGet(i)->bAnnuleModification()) Supprime(i);
}

void CRplTableauConnexionBase::SerialiseExecution(CKVBuffer& b) const {
    EcritListe(b, *this, [&](const CRplConnexion& c) { c.Serialise(b); });
}

int CRplTableauConnexionBase::__s_nChercheConnexion(const CRplTableauConnexionBase& t, const wchar_t* pszNom) {
    // An empty name matches nothing, not even an unnamed connection. A file saved without a
    // connection therefore gets -1 and stays without one.
    if (!pszNom || !*pszNom) return -1;
    for (int i = 0; i < t.nGetNb(); ++i)
        if (bEgalSouple(t.pclGet(i)->m_sNom.pszGet(), pszNom)) return i;
    return -1;
}

bool CRplTableauConnexion::bDeserialiseExecution(CKVBuffer& b) {
    return bLitListe(b, *this, [&](CRplConnexion& c) { return c.bDeserialise(b); });
}

// ---- CRplAccesFichier ----

void CRplAccesFichier::Synchronise(const CRplAccesFichier& a) {
    // The connection pointer is not copied: each access keeps its own. The computed physical name
    // is taken over along with the declared one, so the two stay consistent.
    m_sFiltre = a.m_sFiltre;
    m_sFiltreExecution = a.m_sFiltreExecution;
    m_sMotDePasse = a.m_sMotDePasse;
    m_sNomPhysique = a.m_sNomPhysique;
    m_sNomPhysiqueExecution = a.m_sNomPhysiqueExecution;
}

void CRplAccesFichier::SetNomPhysique(const wchar_t* pszNom) {
    m_sNomPhysique = pszNom;
    // The computed name depends on the declared one and must be dropped with it, or
    // pszGetNomPhysiqueExecution would go on returning the old path.
    m_sNomPhysiqueExecution.Vide();
}

const wchar_t* CRplAccesFichier::pszGetNomPhysiqueExecution(const wchar_t* pszNomLogique, const wchar_t* pszRepertoire) {
    // The first result is kept, so a later call with another directory or logical name returns the
    // same path until the stored name is cleared or replaced.
    if (m_sNomPhysiqueExecution.nTaille() > 0) return m_sNomPhysiqueExecution.pszGet();
    const wchar_t* pszPhysique = m_sNomPhysique.pszGet();
    CTString s;
    if (*pszPhysique) {
        // With directory "data/", the name "./x.fic" becomes "data/x.fic", while a name that
        // starts neither with a separator nor with a dot and separator, such as "x.fic", is used
        // unchanged.
        if (pszPhysique[0] == L'\\' || pszPhysique[0] == L'/')
            s.Set(pszRepertoire, pszPhysique, nullptr);
        else if (pszPhysique[0] == L'.' && (pszPhysique[1] == L'/' || pszPhysique[1] == L'\\'))
            s.Set(pszRepertoire, pszPhysique + 2, nullptr);
        else
            s = pszPhysique;
    } else {
        const wchar_t* pszProvider = m_pclConnexion ? m_pclConnexion->m_sProvider.pszGet() : L"";
        // With no declared name, "client" becomes "data/client.fic" when there is no connection or
        // its provider is one of these two. Any other provider receives the bare logical name.
        if (!m_pclConnexion || wcscmp(pszProvider, RPL_PROVIDER_CS) == 0 || wcscmp(pszProvider, RPL_PROVIDER_NQ7) == 0)
            s.Set(pszRepertoire, pszNomLogique, L".fic");
        else
            s = pszNomLogique;
    }
    // The returned pointer refers to the member's text and lasts only until that member changes.
    m_sNomPhysiqueExecution.Transfert(s);
    return m_sNomPhysiqueExecution.pszGet();
}

void CRplAccesFichier::Serialise(CKVBuffer& b) const {
    const size_t nSection = M::s_dwWriteBeginMark(b);
    b << int32_t{1} << m_sNomPhysique << m_sMotDePasse << m_sFiltre;
    // Only the connection's name is stored, and an empty string stands for none. Reading it back
    // requires the connection list.
    b << (m_pclConnexion ? m_pclConnexion->m_sNom : CTString());
    M::s_WriteEndMark(b, nSection);
}

bool CRplAccesFichier::bDeserialise(CKVBuffer& b, const CRplTableauConnexionBase& clConnexions) {
    CSection s(b);
    if (!s.bOuverte()) return false;
    CLectureBornee l = s.Lecteur();
    int32_t nVersion = 0;
    CTString sConnexion;
    if (!l.bLit(nVersion)) return false;
    if (!bLitChaines(l, {&m_sNomPhysique, &m_sMotDePasse, &m_sFiltreExecution, &sConnexion})) return false;
    m_sNomPhysiqueExecution.Vide();
    // The data holds a single filter, and both the declared and the execution filter start from
    // it. The computed physical name was cleared just above, since it belonged to the previous
    // content.
    m_sFiltre = m_sFiltreExecution;
    // A name missing from the list gives a null pointer, and the file is then handled as one
    // without a connection. The connection remains owned by the list, which must outlive this
    // access.
    const int i = CRplTableauConnexionBase::__s_nChercheConnexion(clConnexions, sConnexion.pszGet());
    m_pclConnexion = i >= 0 ? clConnexions.pclGet(i) : nullptr;
    return s.bFerme();
}

// ---- Items ----

CRplRubrique::~CRplRubrique() = default;

void CRplTableauRubrique::SerialiseExecution(CKVBuffer& b) const {
    const size_t nSection = M::s_dwWriteBeginMark(b);
    // The count is reserved and filled in at the end because items with bit 0 set are skipped: 5
    // items of which 2 carry the bit are written with a count of 3. Using nGetNb would make the
    // reader expect elements that are not there.
    const size_t nNombre = b.dwReserveNombreElement();
    uint32_t n = 0;
    for (int i = 0; i < nGetNb(); ++i) {
        const CRplRubrique* p = pclGet(i);
        if (p->m_dwDrapeaux & 1u) continue;
        const size_t nElement = M::s_dwWriteBeginMark(b);
        b << p->m_sNom;
        M::s_WriteEndMark(b, nElement);
        ++n;
    }
    b.SetNombreElement(nNombre, n);
    M::s_WriteEndMark(b, nSection);
}

bool CRplTableauRubrique::bDeserialiseExecution(CKVBuffer& b) {
    return bLitListe(b, *this, [&](CRplRubrique& r) {
        CSection s(b);
        if (!s.bOuverte()) return false;
        CLectureBornee l = s.Lecteur();
        if (!l.bLitChaine(r.m_sNom)) return false;
        // Only items with this bit clear were written, so an item read back has it clear too; the
        // other flags keep their defaults.
        r.m_dwDrapeaux &= ~1u;
        return s.bFerme();
    });
}

// ---- CRplFichier ----

void CRplFichier::Synchronise(const CRplFichier& f) {
    // Takes over the direction, the conflict handling and the master access only. The logical
    // name, the items and the subscriber access of this file stay as they are.
    m_nSens = f.m_nSens;
    m_nGestionConflit = f.m_nGestionConflit;
    m_clAccesMaitre.Synchronise(f.m_clAccesMaitre);
}

void CRplFichier::SerialiseCommun(CKVBuffer& b, int32_t nGestionConflit, int32_t nSens) const {
    const size_t nSection = M::s_dwWriteBeginMark(b);
    b << int32_t{1} << m_sNomLogique;
    // The arguments are defaults for a file that has no setting of its own: with nSens at 2, a
    // file at 0 is written as 2 and a file at 1 stays 1. The stored members do not change.
    // bSerialiseExecution passes zeros, which writes the file's own values.
    b << (m_nSens == 0 && nSens != 0 ? nSens : m_nSens);
    b << (m_nGestionConflit == 0 && nGestionConflit != 0 ? nGestionConflit : m_nGestionConflit);
    m_clAccesMaitre.Serialise(b);
    M::s_WriteEndMark(b, nSection);
}

bool CRplFichier::bSerialiseExecution(CKVBuffer& b) const {
    const size_t nSection = M::s_dwWriteBeginMark(b);
    SerialiseCommun(b, 0, 0);
    m_tabRubriques.SerialiseExecution(b);
    M::s_WriteEndMark(b, nSection);
    return true;
}

bool CRplFichier::bDeserialiseCommun(CKVBuffer& b, const CRplTableauConnexionBase& clConnexions) {
    // This section sits inside the one opened by bDeserialiseExecution, and the master access has
    // its own inside this one. Closing each at its end places the buffer correctly for the item
    // list that follows.
    CSection s(b);
    if (!s.bOuverte()) return false;
    CLectureBornee l = s.Lecteur();
    int32_t nVersion = 0;
    if (!l.bLit(nVersion) || !l.bLitChaine(m_sNomLogique)) return false;
    if (!l.bLit(m_nSens) || !l.bLit(m_nGestionConflit)) return false;
    if (!m_clAccesMaitre.bDeserialise(b, clConnexions)) return false;
    return s.bFerme();
}

bool CRplFichier::bDeserialiseExecution(CKVBuffer& b, const CRplTableauConnexionBase& clConnexions) {
    CSection s(b);
    if (!s.bOuverte()) return false;
    if (!bDeserialiseCommun(b, clConnexions) || !m_tabRubriques.bDeserialiseExecution(b)) return false;
    return s.bFerme();
}

void CRplTableauFichier::SerialiseExecution(CKVBuffer& b) const {
    EcritListe(b, *this, [&](const CRplFichier& f) { f.bSerialiseExecution(b); });
}

bool CRplTableauFichier::bDeserialiseExecution(CKVBuffer& b, const CRplTableauConnexionBase& clConnexions) {
    return bLitListe(b, *this, [&](CRplFichier& f) { return f.bDeserialiseExecution(b, clConnexions); });
}

// Unlike the connection search, a null or empty name is compared like any other here and finds a
// file whose logical name is empty.
int CRplTableauFichier::__s_nChercheFichier(const CRplTableauFichier& t, const wchar_t* pszNom) {
    for (int i = 0; i < t.nGetNb(); ++i)
        if (bEgalSouple(t.pclGet(i)->m_sNomLogique.pszGet(), pszNom)) return i;
    return -1;
}

// ---- Links ----

void CRplTableauLiaison::Serialise(CKVBuffer& b) const {
    EcritListe(b, *this, [&](const CRplLiaison& x) {
        const size_t nSection = M::s_dwWriteBeginMark(b);
        // A link is four texts and holds no pointer to the files, so links can be read without
        // looking up the file list.
        b << x.sFichierParent << x.sCleParent << x.sFichierFils << x.sCleFils;
        M::s_WriteEndMark(b, nSection);
    });
}

bool CRplTableauLiaison::bDeserialise(CKVBuffer& b) {
    return bLitListe(b, *this, [&](CRplLiaison& x) {
        CSection s(b);
        if (!s.bOuverte()) return false;
        CLectureBornee l = s.Lecteur();
        if (!bLitChaines(l, {&x.sFichierParent, &x.sCleParent, &x.sFichierFils, &x.sCleFils})) return false;
        return s.bFerme();
    });
}

// ---- Parameters ----

CRplParametre::~CRplParametre() = default;

// The marker is derived from the name: "Client" gives "<Client>". Names should be set through
// here, because assigning m_sNom directly would leave the old marker in place.
void CRplParametre::SetNom(const wchar_t* pszNom) {
    m_sNom = pszNom;
    m_sMarqueur.Set(L"<", m_sNom.pszGet(), L">");
}

void CRplParametre::SerialiseExecution(CKVBuffer& b) const { b << m_sValeur; }

bool CRplParametre::bDeserialiseExecution(CKVBuffer& b) {
    CTString s;
    if (b.nGetRemaining() == 0 || !b.bReadString(s, CKVBuffer::EMTS_AUTOMATIQUE, 1252)) return false;
    // The value goes through the virtual setter rather than straight into m_sValeur, so a derived
    // parameter can react to it.
    vSetValeur(s.pszGet());
    return true;
}

void CRplTableauParametre::Serialise(CKVBuffer& b) const {
    // Writes the declaration only, name and comment. The values are written by SerialiseParametre
    // into the parameter file.
    EcritListe(b, *this, [&](const CRplParametre& p) {
        const size_t nSection = M::s_dwWriteBeginMark(b);
        b << p.m_sNom << p.m_sCommentaire;
        M::s_WriteEndMark(b, nSection);
    });
}

bool CRplTableauParametre::bDeserialise(CKVBuffer& b) {
    return bLitListe(b, *this, [&](CRplParametre& p) {
        CSection s(b);
        if (!s.bOuverte()) return false;
        CLectureBornee l = s.Lecteur();
        CTString sNom;
        if (!l.bLitChaine(sNom) || !l.bLitChaine(p.m_sCommentaire)) return false;
        p.SetNom(sNom.pszGet());
        return s.bFerme();
    });
}

void CRplTableauParametre::SerialiseParametre(CKVBuffer& b) const {
    EcritListe(b, *this, [&](const CRplParametre& p) {
        const size_t nSection = M::s_dwWriteBeginMark(b);
        b.SaveStringNewUtf8Mark(p.m_sNom.pszGet(), true, 1252);
        p.SerialiseExecution(b);
        M::s_WriteEndMark(b, nSection);
    });
}

// Merges values into the parameters already present and never adds one, so the description has to
// be loaded first. Values set before a failure stay set.
bool CRplTableauParametre::bDeserialiseParametre(CKVBuffer& b) {
    CSection s(b);
    if (!s.bOuverte()) return false;
    CLectureBornee l = s.Lecteur();
    int32_t n = 0;
    if (!l.bLit(n) || n < 0) return false;
    for (int32_t i = 0; i < n; ++i) {
        CSection e(b);
        if (!e.bOuverte()) return false;
        CLectureBornee le = e.Lecteur();
        CTString sNom;
        CRplParametre clLu;
        if (!le.bLitChaine(sNom)) return false;
        const int k = s_nChercheParametre(*this, sNom.pszGet());
        // A name that is not declared is skipped with its value: closing the element's section
        // moves past the unread text. With "A" and "B" stored and only "B" declared, just "B" is
        // updated.
        if (k >= 0) {
            CTString sValeur;
            if (!le.bLitChaine(sValeur)) return false;
            pclGet(k)->vSetValeur(sValeur.pszGet());
        }
        e.bFerme();
    }
    return s.bFerme();
}

int CRplTableauParametre::s_nChercheParametre(const CRplTableauParametre& t, const wchar_t* pszNom) {
    for (int i = 0; i < t.nGetNb(); ++i)
        if (bEgalSouple(t.pclGet(i)->m_sNom.pszGet(), pszNom)) return i;
    return -1;
}

// ---- CRplDescSynchro ----

CRplDescSynchro::CRplDescSynchro(const wchar_t* pszNomLogique) : m_sNomLogique(pszNomLogique) {}

bool CRplDescSynchro::_bDeserialiseExecution(CKVBuffer& clBuffer, const wchar_t* pszChemin, CXError* pclErreur) {
    auto& b = static_cast<CKVBufferMark&>(clBuffer);
    uint32_t dwVersion = 0, dwVersionLecteur = 0;
    // The header decides the outcome before any content is read: too old gives 180049, too recent
    // 180048, and any other failure, or a header with nothing after it, gives 180050.
    const int nEtat = b.nReadEntetePrincipale(nVERSION_LECTEUR, nVERSION_MIN, &dwVersion, &dwVersionLecteur);
    if (nEtat == CKVBufferMark::nENTETE_TROP_ANCIENNE) {
        SetErreur(pclErreur, 180049, pszChemin);
        return false;
    }
    if (nEtat == CKVBufferMark::nENTETE_TROP_RECENTE) {
        SetErreur(pclErreur, 180048, pszChemin);
        return false;
    }
    if (nEtat != CKVBufferMark::nENTETE_OK || b.nGetOffset() >= b.nGetSize()) {
        SetErreur(pclErreur, 180050, pszChemin);
        return false;
    }
    try {
        if (dwVersion >= nVERSION_CODEE) {
            // The rest of the buffer is packed and ciphered; the header stays in clear.
            b.ChangePackMethod(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, true);
            // Method, password and first coded byte must all be set before __UncodeBuffer uses
            // them. The first coded byte is the current offset, so the header just read is left
            // out of the decoding.
            b.ChangeCryptMethod(CKVBuffer::eBUFFER_CRYPTMETHOD_HOMEMADE, true);
            b.ChangePassword(ms_pszMotDePasseDescription);
            b.DefineFirstCodedByte(b.nGetOffset());
            const size_t nPosition = b.nGetOffset();
            if (!b.__UncodeBuffer()) {
                SetErreur(pclErreur, 180050, pszChemin);
                return false;
            }
            // Reading resumes right after the header, at the start of the decoded content.
            b.Seek(static_cast<long>(nPosition), CKVBuffer::eBUFFER_SEEK_DEBUT);
        }
            {
            CSection s(b);
            if (!s.bOuverte()) return false;
            CLectureBornee l = s.Lecteur();
            if (!l.bLitChaine(m_sListeTables) || !l.bLitChaine(m_sDescription)) return false;
            if (!l.bLit(m_nSens) || !l.bLit(m_nGestionConflit) || !l.bLitChaine(m_sRepertoire)) return false;
            // Loading ends the directory with a separator, since file names are simply appended to
            // it: "data" becomes "data/", while "data/" and "data\" are unchanged. An empty
            // directory becomes "/".
            const long n = m_sRepertoire.nTaille();
            if (n == 0 || (m_sRepertoire.cGetChar(n - 1) != L'/' && m_sRepertoire.cGetChar(n - 1) != L'\\'))
                m_sRepertoire.Add(L'/');
            // Descriptions older than this version do not hold the field. Reading it anyway would
            // fail or take bytes that mean something else, so the member keeps its value.
            if (dwVersion >= nVERSION_OPTION_ABONNE) {
                int32_t nOption = 0;
                if (!l.bLit(nOption)) return false;
                m_bOptionAbonne = nOption != 0;
            }
            if (!s.bFerme()) return false;
        }
        if (!m_tabParametres.bDeserialise(b)) return false;
        // Must stay before the files, whose accesses look up their connection in this list. The
        // order is also that of the sections in the data.
        if (!m_tabConnexions.bDeserialiseExecution(b)) return false;
        if (!m_tabFichiers.bDeserialiseExecution(b, m_tabConnexions)) return false;
        return m_tabLiaisons.bDeserialise(b);
    } catch (const CXError&) {
        // A packed part that does not unpack.
        SetErreur(pclErreur, 180050, pszChemin);
        return false;
    }
}

bool CRplDescSynchro::_bDeserialiseExecution(const wchar_t* pszChemin, CXError* pclErreur) {
    CEltProjetFile clFichier(nID_FICHIER_DESCRIPTION);
    if (!clFichier.bOpen(pszChemin, 0, IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                         IXStream::eFLAG_NONE)) {
        // The file's own error is passed on, but lowered to non-fatal, so that a description that
        // cannot be opened does not count as a fatal error.
        if (pclErreur && clFichier.pclGetXError()) {
            pclErreur->vCopy(clFichier.pclGetXError());
            pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
        }
        return false;
    }
    CKVBufferMark clBuffer;
    // The description is taken from part 1, and a file with fewer than two parts is reported as
    // 180050.
    if (clFichier.nGetNbPartie() < 2 || !clFichier.bGetPartie(1, &clBuffer)) {
        if (pclErreur && clFichier.pclGetXError()) pclErreur->vCopy(clFichier.pclGetXError());
        if (pclErreur && clFichier.nGetNbPartie() < 2) SetErreur(pclErreur, 180050, pszChemin);
        return false;
    }
    clFichier.Close();
    // Filling the buffer does not guarantee a position at its start, where the header has to be
    // read.
    clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    return _bDeserialiseExecution(clBuffer, pszChemin, pclErreur);
}

void CRplDescSynchro::_s_CodeKIR(const void* pDescription, size_t nTaille, CKVBuffer& clKIR) {
    // The cipher, packing and password must be the same as in _s_bDecodeKIR, otherwise the result
    // cannot be read back.
    CKVBuffer clCode(CKVBuffer::eBUFFER_CRYPTMETHOD_HOMEMADE, CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 65536,
                     ms_pszMotDePasseKIR);
    clCode.Set(pDescription, nTaille);
    void* pBloc = nullptr;
    size_t n = 0;
    // The coded block now belongs to this function, which releases it with free once its content
    // is in clKIR.
    clCode.TakeCodedMemory(&pBloc, &n);
    clKIR.SetAll(pBloc, n);
    std::free(pBloc);
}

bool CRplDescSynchro::_s_bDecodeKIR(const void* pOctets, size_t nTaille, CKVBuffer& clDescription) {
    if (!pOctets || nTaille == 0) return false;
    try {
        CKVBuffer clCode(CKVBuffer::eBUFFER_CRYPTMETHOD_HOMEMADE, CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 65536,
                         ms_pszMotDePasseKIR);
        // The size is declared first so that the buffer has room for the raw bytes, which are then
        // written straight into its memory.
        clCode.SetCodedSize(nTaille);
        std::memcpy(clCode.pbyGetData(), pOctets, nTaille);
        if (!clCode.__UncodeBuffer()) return false;
        // Reached only after a successful decoding, so on false the output buffer has not been
        // touched. A failure raised as an exception during unpacking also ends as a plain false.
        clDescription.SetAll(clCode.pbyGetData(), clCode.nGetSize());
    } catch (const CXError&) {
        return false;
    }
    return true;
}

bool CRplDescSynchro::_bChargeKIR(const wchar_t* pszChemin) {
    // Errors are gathered in a local object and go no further: the caller learns only whether the
    // load succeeded.
    _CXErrorModule18 clErreur;
    CXFile clFichier;
    if (!clFichier.bOpen(pszChemin, IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                         IXStream::eFLAG_NONE, nullptr))
        return false;
    const int64_t nTaille = clFichier.oGetSize();
    // The file is read in a single call with a 32-bit count, so an empty file or one above
    // 0x7FFFFFFF bytes is refused. A read shorter than the file is refused as well.
    if (nTaille <= 0 || nTaille > 0x7FFFFFFF) return false;
    std::string sOctets(static_cast<size_t>(nTaille), '\0');
    uint32_t nLu = 0;
    if (!clFichier.bRead(int64_t{0}, sOctets.data(), static_cast<uint32_t>(nTaille), &nLu) ||
        nLu != static_cast<uint32_t>(nTaille))
        return false;
    CKVBufferMark clClair;
    if (!_s_bDecodeKIR(sOctets.data(), sOctets.size(), clClair)) return false;
    clClair.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    // What comes out is a complete description with its header, so it goes through the same
    // version checks as one from a project file, and from version nVERSION_CODEE its body is
    // decoded a second time.
    return _bDeserialiseExecution(clClair, pszChemin, &clErreur);
}

// Wraps the values in an outer section that begins with a format number, which
// _bDeserialiseParametre reads past before the list.
void CRplDescSynchro::_SerialiseParametre(CKVBuffer& b) const {
    const size_t nSection = M::s_dwWriteBeginMark(b);
    b << int32_t{1};
    m_tabParametres.SerialiseParametre(b);
    M::s_WriteEndMark(b, nSection);
}

bool CRplDescSynchro::_bDeserialiseParametre(CKVBuffer& b) {
    CSection s(b);
    if (!s.bOuverte()) return false;
    CLectureBornee l = s.Lecteur();
    int32_t nVersion = 0;
    if (!l.bLit(nVersion)) return false;
    m_tabParametres.bDeserialiseParametre(b);
    s.bFerme();
    return true;
}

// Returns 1 when the values were read, 2 when the file is absent or its header is not accepted,
// and 0 when opening or reading fails. A caller must not treat the result as a boolean, since 2
// means that nothing was loaded.
int CRplDescSynchro::__nDeserialiseParametre(const wchar_t* pszChemin, CXError* pclErreur) {
    _CXErrorModule18 clIgnore;
    if (!CDiskFile::bExist(pszChemin, &clIgnore)) return 2;
    CKVFileBinary clFichier(nID_FICHIER_PARAMETRES);
    auto Copie = [&] {
        if (pclErreur && clFichier.pclGetXError()) pclErreur->vCopy(clFichier.pclGetXError());
    };
    if (!clFichier.bOpen(pszChemin, 0, IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                         IXStream::eFLAG_NONE)) {
        Copie();
        return 0;
    }
    // The content begins after the file's own fixed header, so that size is deducted here and used
    // as the read offset below. A file shorter than the header gives a negative size and is
    // refused.
    const int64_t nTaille = clFichier.oGetSize() - CKVFileBinary::nTAILLE_ENTETE;
    if (nTaille < 0 || nTaille > 0x7FFFFFFF) return 0;
    CKVBufferMark b;
    uint32_t nLu = 0;
    if (nTaille > 0 && !b.bSetAllFromFile(&clFichier, int64_t{CKVFileBinary::nTAILLE_ENTETE},
                                          static_cast<uint32_t>(nTaille), &nLu)) {
        Copie();
        return 0;
    }
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    uint32_t dwVersion = 0, dwLecteur = 0;
    if (b.nReadEntetePrincipale(11, 10, &dwVersion, &dwLecteur) != CKVBufferMark::nENTETE_OK) return 2;
    try {
        return _bDeserialiseParametre(b) ? 1 : 0;
    } catch (const CXError&) {
        return 0;
    }
}

bool CRplDescSynchro::__bSerialiseParametre(const wchar_t* pszChemin, CXError* pclErreur) const {
    wchar_t szRepertoire[4096];
    wchar_t szNom[4096];
    // __SplitPath receives two arrays of 4096 characters without their size, so a path that would
    // not fit with its terminator is refused beforehand.
    if (wcslen(pszChemin) >= 4096) return false;
    CDiskFile::__SplitPath(pszChemin, szRepertoire, szNom);
    // The directory must exist before the file can be created in it; a bare file name has no
    // directory part and skips this.
    if (szRepertoire[0] && !CDiskFile::bCreateDirectory(szRepertoire, pclErreur)) return false;
    CKVFileBinary clFichier(nID_FICHIER_PARAMETRES);
    if (!clFichier.bOpen(pszChemin, 0, IXStream::eACCESS_READWRITE, IXStream::eSHARE_NOLOCK,
                         IXStream::eCREATE_CREATE, IXStream::eFLAG_NONE)) {
        if (pclErreur && clFichier.pclGetXError()) pclErreur->vCopy(clFichier.pclGetXError());
        return false;
    }
    CKVBufferMark b(0, 65536);
    // Written as version 11, which the reader above accepts along with 10. The header goes in
    // first because the reader looks for it at the start of the buffer.
    b.WriteEntetePrincipale(11, 11);
    _SerialiseParametre(b);
    uint32_t nEcrit = 0;
    // A write that stops short is treated as a failure: the count must equal the whole buffer,
    // header included.
    if (!b.bToFile(&clFichier, int64_t{CKVFileBinary::nTAILLE_ENTETE}, &nEcrit) || nEcrit != b.nGetSize()) {
        if (pclErreur && clFichier.pclGetXError()) pclErreur->vCopy(clFichier.pclGetXError());
        return false;
    }
    return true;
}

void CRplDescSynchro::AjouteFichier(const wchar_t* pszNomLogique, const wchar_t* pszNomPhysique) {
    auto p = std::make_unique<CRplFichier>(pszNomLogique);
    // The physical name given here is that of the subscriber side; the master access is left as
    // constructed. No check is made for a logical name already in the list.
    p->m_clAccesAbonne.SetNomPhysique(pszNomPhysique);
    m_tabFichiers.pclAjoute(std::move(p));
}

void CRplDescSynchro::AjouteParametre(const wchar_t* pszNom, const wchar_t* pszValeur) {
    auto p = std::make_unique<CRplParametre>();
    // Set through SetNom so that the marker is built too. With a repeated name both entries stay,
    // and the searches return the first.
    p->SetNom(pszNom);
    p->vSetValeur(pszValeur);
    m_tabParametres.pclAjoute(std::move(p));
}

CRplFichier* CRplDescSynchro::__pclGetFichier(const wchar_t* pszNomLogique) const {
    // The match is exact, including case, unlike __s_nChercheFichier. A null name is searched as
    // an empty one, and the returned file remains owned by the list.
    for (int i = 0; i < m_tabFichiers.nGetNb(); ++i)
        if (wcscmp(m_tabFichiers.pclGet(i)->m_sNomLogique.pszGet(), pszNomLogique ? pszNomLogique : L"") == 0)
            return m_tabFichiers.pclGet(i);
    return nullptr;
}

CRplParametre* CRplDescSynchro::__pclGetParametre(const wchar_t* pszNom) const {
    // Exact match as for files, so "client" does not find "Client", although reading the parameter
    // file uses the comparison in bEgalSouple.
    for (int i = 0; i < m_tabParametres.nGetNb(); ++i)
        if (wcscmp(m_tabParametres.pclGet(i)->m_sNom.pszGet(), pszNom ? pszNom : L"") == 0)
            return m_tabParametres.pclGet(i);
    return nullptr;
}
