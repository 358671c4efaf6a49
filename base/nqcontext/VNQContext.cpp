/*
 * Puts the same few steps around the engine's calls: check that a context is held, check or
 * resolve the file name, call, hand back the result. Reads and writes go through two macros that
 * resolve the name into a local buffer and move the record between the engine and the bound block.
 * The simpler operations pass the caller's name on as it came, null included. The bindings are
 * reached through the virtual bGetAssociation, which a derived class supplies, and the context set
 * by Init is the one state the operations share.
 */
#include "base/nqcontext/VNQContext.h"

#include <cwchar>

#include "base/abi/INQContext.h"

namespace {

// A name the resolved-name buffer holds (null counts as fitting: it means
// the current file where a name is resolved, and the engine's own answer
// elsewhere).
bool bNomValide(const wchar_t* psz) {
    // 255 characters pass and 256 do not, as the buffers have 256 places and the terminator needs
    // one.
    return !psz || std::wcslen(psz) <= CVNQContext::nLONGUEUR_NOM_MAX;
}

bool bVide(const wchar_t* psz) { return !psz || !*psz; }

}  // namespace

CVNQContext::~CVNQContext() {
    // Gives back the single reference Init took; the caller's own is not touched.
    if (m_piContexte) m_piContexte->vdwRelease();
}

void CVNQContext::Init(INQContext* piContexte) {
    // Without this test, giving the held context again would add a reference and release one for
    // nothing.
    if (piContexte == m_piContexte) return;
    // The new context gains its reference before the old one loses its own: if the old one kept
    // the new one alive, the other order could end it too early.
    if (piContexte) piContexte->vdwAddRef();
    if (m_piContexte) m_piContexte->vdwRelease();
    m_piContexte = piContexte;
}

bool CVNQContext::bInit(INQContext* piContexte) {
    Init(piContexte);
    // bInit(nullptr) therefore drops the context held before and answers false.
    return m_piContexte != nullptr;
}

// Blocks go back through the same engine call as texts, and the cast only fits its parameter. As
// the pointer is cleared, a second call on it does nothing.
void CVNQContext::FreeMemory(void** pp) {
    if (!pp || !*pp) return;
    if (m_piContexte) m_piContexte->vLibereTexte(static_cast<wchar_t*>(*pp));
    *pp = nullptr;
}

void CVNQContext::DeleteString(wchar_t** ppsz) {
    if (!ppsz || !*ppsz) return;
    if (m_piContexte) m_piContexte->vLibereTexte(*ppsz);
    *ppsz = nullptr;
}

// Asks for the engine's error code and not for the operation's result. The two can differ: an
// operation that returns false but leaves code 0 still has its record copied into the block.
bool CVNQContext::_bSansErreur() const { return m_piContexte && m_piContexte->vnGetLastErrorCode() == 0; }

bool CVNQContext::_GetTableName(wchar_t* pszBuffer, const wchar_t* pszNom) {
    // Emptied before any test, so a refusal leaves an empty string behind. pszNom must not point
    // to pszBuffer, since this write would erase it.
    pszBuffer[0] = L'\0';
    if (!m_piContexte) return false;
    if (!bVide(pszNom)) {
        size_t n = std::wcslen(pszNom);
        if (n > nLONGUEUR_NOM_MAX) return false;
        // The terminator is copied too: a name of 6 characters moves 7, one of 255 fills the
        // buffer exactly.
        std::wmemcpy(pszBuffer, pszNom, n + 1);
        return true;
    }
    // The size given counts the terminator, so it is 256 and not 255.
    if (!m_piContexte->vbHFichierCourant(pszBuffer, nLONGUEUR_NOM_MAX + 1)) {
        pszBuffer[0] = L'\0';
        return false;
    }
    // Ends the text at index 255 even if the engine filled all the places. An empty name reported
    // as a success still counts as no current file.
    pszBuffer[nLONGUEUR_NOM_MAX] = L'\0';
    return pszBuffer[0] != L'\0';
}

// Success here also proves that a context is held, which is why the read and write macros use
// m_piContexte without testing it.
bool CVNQContext::_bResout(wchar_t* pszBuffer, const wchar_t* pszNom) { return _GetTableName(pszBuffer, pszNom); }

void CVNQContext::UpdateRecordToKVNQ(const wchar_t* pszNom) {
    void* pData = nullptr;
    unsigned nTaille = 0;
    // The size sent is the one given to bAssociate, so it has to match the real block. With
    // CNQContext's table a null name finds no binding and nothing is copied.
    if (m_piContexte && bGetAssociation(pszNom, &pData, &nTaille))
        m_piContexte->vbHMemoireVersEnreg(pszNom, pData, nTaille);
}

void CVNQContext::UpdateRecordFromKVNQ(const wchar_t* pszNom) {
    void* pData = nullptr;
    unsigned nTaille = 0;
    if (m_piContexte && bGetAssociation(pszNom, &pData, &nTaille))
        m_piContexte->vbHEnregVersMemoire(pszNom, pData, nTaille);
}

bool CVNQContext::bSetMemoData(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pData,
                               unsigned nTaille) {
    // A null file name passes this test and goes to the engine as null; it is not replaced by the
    // current file's name here.
    if (!m_piContexte || !bNomValide(pszFichier)) return false;
    return m_piContexte->vbEcritMemo(pszFichier, pszRubrique, pData, nTaille);
}

bool CVNQContext::bGetMemoData(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void** ppData,
                               unsigned* pnTaille) {
    // Locals of the engine's own types take the answer, so the caller's outputs are set once the
    // outcome is known: null and 0 on failure. Either output may be null.
    const uint8_t* pby = nullptr;
    uint32_t n = 0;
    bool b = m_piContexte && bNomValide(pszFichier) && m_piContexte->vbLitMemo(pszFichier, pszRubrique, &pby, &n);
    if (ppData) *ppData = b ? pby : nullptr;
    if (pnTaille) *pnTaille = b ? n : 0;
    return b;
}

// ---- Straight forwards ----
// Each refuses without a context or with a name the buffer cannot hold.
#define KV_NQ_GARDE(...)                                   \
    do {                                                   \
        if (!m_piContexte) return false;                   \
        for (const wchar_t* psz : {__VA_ARGS__})           \
            if (!bNomValide(psz)) return false;            \
    } while (0)

bool CVNQContext::HAnnuleDeclaration(const wchar_t* pszFichier) {
    // The guard returns from the method that uses it, so it has to be a macro. After it,
    // m_piContexte can be used without a test.
    KV_NQ_GARDE(pszFichier);
    return m_piContexte->vbHOublieDescription(pszFichier);
}
bool CVNQContext::HBloqueNumEnr(const wchar_t* pszFichier, long nEnr, int eMode) {
    KV_NQ_GARDE(pszFichier);
    return m_piContexte->vbHBloque(pszFichier, nEnr, eMode);
}
bool CVNQContext::HChangeRep(const wchar_t* pszFichier, const wchar_t* pszRepertoire) {
    KV_NQ_GARDE(pszFichier);
    return m_piContexte->vbHSetRepertoire(pszFichier, pszRepertoire);
}
bool CVNQContext::HCreationSiInexistant(const wchar_t* pszFichier, const wchar_t* pszMotDePasse) {
    KV_NQ_GARDE(pszFichier);
    return m_piContexte->vbHCreationSiInexistant(pszFichier, pszMotDePasse);
}
bool CVNQContext::HExecuteRequeteSQL(const wchar_t* pszRequete, const wchar_t* pszConnexion, int eMode,
                                     const wchar_t* pszTexte) {
    // Only the query name is measured. The connection and the SQL text go on as given, whatever
    // their length.
    KV_NQ_GARDE(pszRequete);
    return m_piContexte->vbHExecuteRequeteSQL(pszRequete, pszConnexion, eMode, pszTexte);
}
bool CVNQContext::HParametreRequete(const wchar_t* pszRequete, const wchar_t* pszParametre, const CAny* pclValeur) {
    KV_NQ_GARDE(pszRequete);
    return m_piContexte->vbHParametreRequete(pszRequete, pszParametre, pclValeur);
}
bool CVNQContext::HDebloqueNumEnr(const wchar_t* pszFichier, long nEnr) {
    KV_NQ_GARDE(pszFichier);
    return m_piContexte->vbHDebloque(pszFichier, nEnr);
}
bool CVNQContext::HDeclareExterne(const wchar_t* pszChemin, const wchar_t* pszAlias, const wchar_t* pszMotDePasse) {
    // The alias is the name checked here; a path of more than 255 characters is not refused at
    // this point.
    KV_NQ_GARDE(pszAlias);
    // The engine's declaration takes the alias first.
    return m_piContexte->vbHDeclareFichier(pszAlias, pszChemin, pszMotDePasse);
}
bool CVNQContext::HFerme(const wchar_t* pszFichier) {
    KV_NQ_GARDE(pszFichier);
    return m_piContexte->vbHFerme(pszFichier);
}
bool CVNQContext::HOuvre(const wchar_t* pszFichier, const wchar_t* pszMotDePasse, int eAcces) {
    KV_NQ_GARDE(pszFichier);
    return m_piContexte->vbHOuvre(pszFichier, pszMotDePasse, eAcces);
}
bool CVNQContext::HPasse(const wchar_t* pszFichier, const wchar_t* pszMotDePasse) {
    KV_NQ_GARDE(pszFichier);
    return m_piContexte->vbHPasse(pszFichier, pszMotDePasse);
}
// No record is moved in either direction, so a block bound to the file keeps its bytes after the
// deletion.
bool CVNQContext::HSupprime(const wchar_t* pszFichier, long nEnr) {
    KV_NQ_GARDE(pszFichier);
    return m_piContexte->vbHSupprime(pszFichier, nEnr);
}

// ---- Results through an out value ----
int CVNQContext::HEnDehors(const wchar_t* pszFichier) {
    // The engine's bool is not looked at: n keeps its start value unless the engine writes it. A 0
    // can thus be a refusal as well as an answer, here and in the methods below that start at 0.
    int n = 0;
    if (m_piContexte && bNomValide(pszFichier)) m_piContexte->vbHEnDehors(&n, pszFichier);
    return n;
}
int CVNQContext::HErreurBlocage() {
    int n = 0;
    if (m_piContexte) m_piContexte->vbHErreurBlocage(&n);
    return n;
}
int CVNQContext::HEtat(const wchar_t* pszFichier, long nEnr) {
    int n = 0;
    if (m_piContexte && bNomValide(pszFichier)) m_piContexte->vbHEtat(&n, pszFichier, nEnr);
    return n;
}
int CVNQContext::HTrouve(const wchar_t* pszFichier) {
    int n = 0;
    if (m_piContexte && bNomValide(pszFichier)) m_piContexte->vbHTrouve(&n, pszFichier);
    return n;
}
int CVNQContext::HMode(const wchar_t* pszFichier, int eMode, int eMethode) {
    // Starts at 1031 where its neighbours start at 0, so a missing context or a name that is too
    // long also gives 1031.
    int n = 1031;
    if (m_piContexte && bNomValide(pszFichier)) m_piContexte->vbHParametre(&n, pszFichier, eMode, eMethode);
    return n;
}
int64_t CVNQContext::HNbEnr(const wchar_t* pszFichier, unsigned nOptions) {
    int64_t n = 0;
    if (m_piContexte && bNomValide(pszFichier)) m_piContexte->vbHNbEnr(&n, pszFichier, static_cast<int>(nOptions));
    return n;
}
int64_t CVNQContext::HNumEnr(const wchar_t* pszFichier) {
    int64_t n = 0;
    if (m_piContexte && bNomValide(pszFichier)) m_piContexte->vbHNumEnr(&n, pszFichier);
    return n;
}

// ---- Reads and positionings on a resolved file ----
// The engine's operation on the resolved name, then the file's record into
// its bound block when the engine reports no error.
#define KV_NQ_LECTURE(appel)                        \
    wchar_t szNom[nLONGUEUR_NOM_MAX + 1];           \
    if (!_bResout(szNom, pszFichier)) return false; \
    bool b = appel;                                 \
    if (_bSansErreur()) UpdateRecordFromKVNQ(szNom); \
    return b

bool CVNQContext::HLit(const wchar_t* pszFichier, long nEnr, unsigned nOptions) {
    // The macro pastes this call as text: szNom is the buffer it declares, and the parameter must
    // be called pszFichier. With CLIENT as the current file, HLit(L"", 3, 0) reads record 3 of
    // CLIENT and then fills the block bound to CLIENT.
    KV_NQ_LECTURE(m_piContexte->vbHLit(szNom, nEnr, nOptions));
}
bool CVNQContext::HLitPremier(const wchar_t* pszFichier, const wchar_t* pszCle, unsigned nOptions) {
    KV_NQ_LECTURE(m_piContexte->vbHLitPremier(szNom, pszCle, nOptions));
}
bool CVNQContext::HLitDernier(const wchar_t* pszFichier, const wchar_t* pszCle, unsigned nOptions) {
    KV_NQ_LECTURE(m_piContexte->vbHLitDernier(szNom, pszCle, nOptions));
}
bool CVNQContext::HLitSuivant(const wchar_t* pszFichier, const wchar_t* pszCle, unsigned nOptions) {
    KV_NQ_LECTURE(m_piContexte->vbHLitSuivant(szNom, pszCle, nOptions));
}
bool CVNQContext::HLitPrecedent(const wchar_t* pszFichier, const wchar_t* pszCle, unsigned nOptions) {
    KV_NQ_LECTURE(m_piContexte->vbHLitPrecedent(szNom, pszCle, nOptions));
}
bool CVNQContext::HLitRecherchePremier(const wchar_t* pszFichier, const wchar_t* pszCle, const void* pValeur,
                                       int nTaille, unsigned nOptions) {
    // The searched value and its size go straight to the engine; only the file name is resolved.
    KV_NQ_LECTURE(m_piContexte->vbHLitRecherchePremier(szNom, pszCle, pValeur, nTaille, nOptions));
}
bool CVNQContext::HLitRechercheDernier(const wchar_t* pszFichier, const wchar_t* pszCle, const void* pValeur,
                                       int nTaille, unsigned nOptions) {
    KV_NQ_LECTURE(m_piContexte->vbHLitRechercheDernier(szNom, pszCle, pValeur, nTaille, nOptions));
}
bool CVNQContext::HRAZ(const wchar_t* pszFichier, const wchar_t* /*pszRubriques*/) {
    // Treated as a read: the record after the reset is copied over the bound block, so what the
    // module had put there is lost. The item list has no effect.
    KV_NQ_LECTURE(m_piContexte->vbHRAZ(szNom));
}

// ---- Writes on a resolved file ----
// The bound block into the record first; as a read afterwards.
#define KV_NQ_ECRITURE(appel)                        \
    wchar_t szNom[nLONGUEUR_NOM_MAX + 1];            \
    if (!_bResout(szNom, pszFichier)) return false;  \
    UpdateRecordToKVNQ(szNom);                       \
    bool b = appel;                                  \
    if (_bSansErreur()) UpdateRecordFromKVNQ(szNom); \
    return b

bool CVNQContext::HAjoute(const wchar_t* pszFichier, unsigned nOptions) {
    // The block must go first, or the engine would add the record it held before. On an error the
    // block is not written back, but the engine's record has already received its bytes.
    KV_NQ_ECRITURE(m_piContexte->vbHAjoute(szNom, nOptions));
}
bool CVNQContext::HModifie(const wchar_t* pszFichier, long nEnr, unsigned nOptions) {
    KV_NQ_ECRITURE(m_piContexte->vbHModifie(szNom, nEnr, nOptions));
}

bool CVNQContext::HCopieEnreg(const wchar_t* pszDestination, const wchar_t* pszSource, const wchar_t* pszRubriques1,
                              const wchar_t* pszRubriques2, unsigned nOptions) {
    KV_NQ_GARDE(pszDestination, pszSource);
    // Refused before the first copy, so a call with an item list changes neither a record nor a
    // block.
    if (!bVide(pszRubriques1) || !bVide(pszRubriques2)) return false;
    // The two blocks play different parts: the source's is only read, the destination's is only
    // written, and that only when the engine reports no error.
    UpdateRecordToKVNQ(pszSource);
    bool b = m_piContexte->vbHCopieEnreg(pszDestination, pszSource, 0, 0, nOptions);
    if (_bSansErreur()) UpdateRecordFromKVNQ(pszDestination);
    return b;
}

// ---- What the ODBC driver's connections ask ----
bool CVNQContext::HOuvreAnalyse(const wchar_t* pszAnalyse, const wchar_t* pszMotDePasse) {
    return m_piContexte && m_piContexte->vbHOuvreAnalyse(pszAnalyse, pszMotDePasse);
}
bool CVNQContext::HListeFichier(wchar_t** ppszListe, const wchar_t* pszConnexion, int nOptions) {
    // Cleared before the call, so after a refusal the caller holds null and can still pass the
    // pointer to DeleteString, which then does nothing. Unlike in bGetMemoData, the output is
    // required.
    if (ppszListe) *ppszListe = nullptr;
    return m_piContexte && ppszListe && m_piContexte->vbHListeFichierConnexion(ppszListe, pszConnexion, nOptions);
}
bool CVNQContext::HErreurMotDePasse() {
    int b = 0;
    // True needs both a successful call and a non-zero flag; a failed call counts as no password
    // error.
    return m_piContexte && m_piContexte->vbHErreurMotDePasse(&b) && b != 0;
}
bool CVNQContext::HInfoServeur(wchar_t** ppszTexte, const wchar_t* pszConnexion, int nInfo) {
    if (ppszTexte) *ppszTexte = nullptr;
    return m_piContexte && ppszTexte && m_piContexte->vbHInfoServeur(ppszTexte, pszConnexion, nInfo);
}
bool CVNQContext::HNiveauIsolation(const wchar_t* pszConnexion, int nNiveau) {
    return m_piContexte && m_piContexte->vbHNiveauIsolation(pszConnexion, nNiveau);
}
bool CVNQContext::HGetPropriete(CAny* pclValeur, const wchar_t* pszFichier, int nIndice, int nPropriete) {
    // Only the length of the file name is checked, and a null one is passed on to the engine.
    return m_piContexte && bNomValide(pszFichier) &&
           m_piContexte->vbHGetPropriete(pclValeur, pszFichier, nIndice, nPropriete);
}
bool CVNQContext::HOuvreConnexion(const wchar_t* pszNom, const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                                  const wchar_t* pszServeur, const wchar_t* pszBase, const wchar_t* pszProvider,
                                  int nAcces, const wchar_t* pszInfosEtendues, uint32_t nOptions) {
    // The engine's call takes one more value than this method offers, always sent as 0. None of
    // the texts is measured, as none is copied into a name buffer.
    return m_piContexte && m_piContexte->vbOuvreConnexion(pszNom, pszUtilisateur, pszMotDePasse, pszServeur, pszBase,
                                                          pszProvider, nAcces, pszInfosEtendues, nOptions, 0);
}
bool CVNQContext::HTransactionDebut(const wchar_t* pszJournal, const wchar_t* pszListe, unsigned nOptions) {
    return m_piContexte && m_piContexte->vbHTransactionDebut(pszJournal, pszListe, nOptions);
}
bool CVNQContext::HTransactionFin(unsigned nFlags) {
    return m_piContexte && m_piContexte->vbHTransactionFin(nFlags);
}
bool CVNQContext::HTransactionAnnule(unsigned nFlags) {
    // Bound blocks are not refreshed by a cancel: they keep their bytes until a later operation on
    // their file copies the record back.
    return m_piContexte && m_piContexte->vbHTransactionAnnule(nFlags);
}
