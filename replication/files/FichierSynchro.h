// Synchronisation files (".syn"): the memory of one pair of replicas. The
// header holds the subscriber number, the side, the automatic-modification
// word (version 3), the data files' descriptions (structure identifier
// stored), the last synchronisation, the next synchronisation number and the
// synchronisation sections; each section holds, per data file, the count of
// key images, the count of kind 2, their total length and the offset where
// they lie in the file (and, version 3, the automatic-modification word and
// an own description when it is 1). The key images follow the header, one
// run per data file and section.
//
// A new file is written beside the one it replaces (a temporary name in the
// same directory) and renamed into place when complete, so that a crash
// leaves the old memory of the pair or the new one, never half of one.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/errors/XError.h"
#include "replication/files/FichierJournal.h"

class CTableRelations;
class CTableRelationsCibles;
class CXError;
class IInfoSynchro;

// One data file's key images in a synchronisation section, unique by
// identity (RPL_bMemeEnreg).
class CFichierSynchroFichier : public CFichierSynchroBase, public CTableauLibre {
public:
    CFichierSynchroFichier(const CAvecComposanteEtContexteNQ& clAvec, EReferenceInitiale eRef);
    ~CFichierSynchroFichier() override;

    // Takes the description (one reference); the part is loaded and empty.
    void Cree(CFichierDescription* pclDescription);
    // Forgets the counts, lengths and offsets and frees the images.
    void ReCree();
    // Copies an image into the hash; an equal image is replaced unless
    // bGardeExistant.
    bool bAjout(const stENREG_INTERNE* pstEnreg, bool bGardeExistant);
    // The key image a persistent buffer holds (its short form, at offset 5,
    // widened back when the buffer is marked short), with the given kind,
    // in place of an equal one. 180023 "EP64" when the buffer holds none.
    bool bAjout(CEnregPersistant& clPersistant, uint8_t nType);
    bool bSupprime(const stENREG_INTERNE* pstEnreg);
    // 3 absent; present (and removed): 2 stored kind 2, 5 given kind 5, 1 same
    // date, else 4.
    int __eRechercherEnreg(const stENREG_INTERNE* pstEnreg);
    // The engine's current record looked up: with a filtering procedure
    // installed for the file it is called first (a refusal or no procedure
    // 0, a failure 7); then the key image of the current record, kind 1,
    // built in clPersistant (the caller frees it) and looked up as above;
    // 1 when no image can be built.
    int eRechercherEnreg(CEnregPersistant& clPersistant);
    size_t nGetNombre() const { return m_nVivants; }
    // The images held, in pool order (free entries skipped).
    std::vector<const stENREG_INTERNE*> tabGetEnregs() const;
    void VideEnregs();

    // Every image still held (never met during the walk of the data file)
    // goes to the journal as a deleted record; the images are then freed.
    bool bAjouteEnregsSupprimes(CFichierJournal& clJournal);
    // An image of the older body form (version 1 parts: per entry a flags
    // byte and a value in the older stored form) converted into tabImage in
    // the current form; false (180034 "FSF183") when an entry runs beyond
    // the image.
    bool __pstChargementDepuis16(const stENREG_INTERNE* pstAncien, std::vector<uint8_t>& tabImage);
    // Reads the images from the recorded place (none: loaded empty).
    bool bChargeEnregs(CFichierLecture* pclLecture);
    // Writes every image at the writer's end and notes where.
    bool bEcritEnregs(CFichierEcriture& clEcriture);

    void _Serialise(CKVBuffer& clBuffer) const;
    bool _bDeserialise(CKVBuffer& clBuffer, const std::vector<CFichierDescription*>& tabDescriptions, size_t nIndice,
                       bool bTolerant);

    uint32_t m_nNombreLu = 0, m_nNombreEchecLu = 0, m_nTailleLue = 0;
    int64_t m_nOffsetLu = 0;
    uint32_t m_nNombreEcrit = 0, m_nNombreEchecEcrit = 0, m_nTailleEcrite = 0;
    int64_t m_nOffsetEcrit = 0;
    bool m_bCharge = false;
    bool m_bAncienneForme = false;
    bool m_bModifAuto = false;
    CFichierDescription* m_pclDescription = nullptr;

private:
    std::unordered_multimap<uint32_t, size_t> m_clHash;  // hash -> pool index
    std::vector<const stENREG_INTERNE*> m_tabPool;        // null: free entry
    size_t m_nVivants = 0;
    long __nTrouve(const stENREG_INTERNE* pstEnreg) const;
};

// One synchronisation section.
class CFichierSynchro : public CFichierSynchroBase {
public:
    using CFichierSynchroBase::CFichierSynchroBase;
    ~CFichierSynchro() override;
    // For each part: its images loaded from pclLecture (when given), then
    // written to pclEcriture (when given).
    bool bLireEcrire(CFichierLecture* pclLecture, CFichierEcriture* pclEcriture);
    // Frees every part's images.
    void Decharge();
    CSynchroInfo m_stSynchro;
    std::vector<CFichierSynchroFichier*> m_tabFichiers;  // one reference each
};

// The failures of a play that do not stop it (a record the engine refused
// to write for a recoverable reason): level 0 or 1 nothing collected, 2
// failures collected. The first sets 180045 with the data file's name; each
// adds the engine's error as a sub-error while fewer than 50 are held.
class CErreurRPLNonFatale {
public:
    static constexpr int nMAX_SOUS_ERREURS = 50;
    CErreurRPLNonFatale() : m_clErreur(nullptr) {}
    void Ajoute(CComposanteRPL* pclComposante, INQContextExtended* piContexte, const wchar_t* pszFichier,
                const wchar_t* pszTag);
    bool bEchecs() const { return m_nNiveau == 2; }
    int m_nNiveau = 0;
    CXError m_clErreur;
};

class CFichierSynchroAbonne {
public:
    virtual ~CFichierSynchroAbonne();
    uint32_t m_nNumeroAbonne = 0;
    bool m_bAbonne = true;
    bool m_bModifAuto = false;
    std::vector<CFichierDescription*> m_tabDescriptions;  // one reference each
    CSynchroInfo m_stDerniereSynchro;
    int32_t m_nProchaineSynchro = 1;
    std::vector<CFichierSynchro*> m_tabSynchros;  // one reference each

    // The next synchronisation number and the current 32-bit time.
    CSynchroInfo stGetProchaineSynchro() const;
    // With automatic modification on, a fresh keys-only description of the
    // local data file of the same name, date item and index (identifier
    // range, unique key required; null when that fails, one reference for
    // the caller); otherwise pclDescription itself, one reference added.
    CFichierDescription* pclGetFichierDescriptionSelonModifAuto(CFichierDescription* pclDescription,
                                                               const CAvecComposanteEtContexteNQ& clAvec) const;
    // "%s_%C_%03X.syn": identifier, 'A' at a subscriber or 'M' at the master.
    static CTString s_sNomDefaut(const wchar_t* pszIdentifiant, bool bAbonne, int32_t nNumero);

    // ---- Subscribers at the master ----
    // The first synchronisation file of a new subscriber, held at the
    // master, in pszRepertoire (sNom: the default name numbered 0 when
    // empty; the caller gets it): one keys-only description per data file
    // named, one empty section. 1, or 0 with the module's error set.
    static int s_eCreeAbonneChezMaitre(const wchar_t* pszRepertoire, CTString& sNom, uint32_t nNumeroAbonne,
                                       bool bModifAuto, const std::vector<CTString>& tabFichiers,
                                       const CAvecComposanteEtContexteNQ& clAvec);
    // Replaces a subscriber's synchronisation file by a fresh one. A file
    // whose next number is still 1 (the pair never synchronised) already is
    // a fresh state: sNom receives its own path and it stays. Otherwise a
    // new file numbered 0 is written in the same directory (sNom its full
    // path) and the old one deleted. 1, 2 when the old file could not be
    // deleted ("FSA655"), 0 on failure (nothing deleted).
    static int s_eRecreeAbonneChezMaitre(const wchar_t* pszChemin, CTString& sNom, uint32_t nNumeroAbonne,
                                         bool bModifAuto, const CAvecComposanteEtContexteNQ& clAvec);
    // Deletes a replication file. On failure the deletion's error replaces
    // the one in pclErreur when that one is of a lower level, with pszTag as
    // debug message; false.
    static bool __s_bSupprimeFichier(const wchar_t* pszChemin, CXError* pclErreur, const wchar_t* pszTag);
    static bool __s_bSupprimeFichierInterne(const wchar_t* pszChemin, CXError* pclErreur);
    // The directory of a path: backslashes read as slashes, the part before
    // the last separator ("/" when that is the first character, empty
    // without a separator).
    static CTString s_sRepertoireDe(const wchar_t* pszChemin);

    // ---- Journal creation ----
    // Makes the journal of the changes since the last synchronisation of
    // the file at pszSynchro (subscriber nNumeroAbonne) into
    // pszRepertoireJournal/sJournal (default name when empty), and the new
    // synchronisation file into pszRepertoireSynchro/sSynchro (default name
    // numbered with the new synchronisation when empty). nSynchroIgnoree,
    // when not 0, drops the section numbered nSynchroIgnoree + 1. The data
    // files are walked parents first by pclRelations (may be null);
    // piProgression (may be null) is repainted once per record. With
    // pclCibles (may be null: every file walked whole), a child file is
    // walked over the records its journaled parent records selected, and a
    // record left out of a selection (collected records, or the engine's
    // filter) that is still in its file is neither sent nor listed as
    // deleted. 1, 2 when all succeeded but the old synchronisation file
    // could not be deleted ("FSA858"), 0 on failure: the old
    // synchronisation file stays.
    static int s_eCreeJournal(const wchar_t* pszSynchro, const wchar_t* pszRepertoireJournal, CTString& sJournal,
                              const wchar_t* pszRepertoireSynchro, CTString& sSynchro, uint32_t nNumeroAbonne,
                              int32_t nSynchroIgnoree, const CAvecComposanteEtContexteNQ& clAvec,
                              const CTableRelations* pclRelations, IInfoSynchro* piProgression,
                              CTableRelationsCibles* pclCibles = nullptr);

    // ---- Journal play ----
    // Plays the journal at pszJournal (a full path) on the local data files
    // against the synchronisation file at pszSynchro, and writes the new
    // synchronisation file into pszRepertoireSynchro/sSynchro (default name
    // when empty) once the play is complete. The journal must come from the
    // other side of the same pair (180035 "FSA814", 180036 "FSA812", 180015
    // "FSA818" for another subscriber) and follow the last one played
    // (180037 "FSA830"). Recoverable write failures go to clCollecteur. 1,
    // 2 when the old synchronisation file or the journal could not be
    // deleted, 0 on failure: the old synchronisation file and the journal
    // stay, so that the same journal can be played again.
    static int s_eJoueJournal(const wchar_t* pszSynchro, const wchar_t* pszJournal, const wchar_t* pszRepertoireSynchro,
                              uint32_t nNumeroAbonne, const CAvecComposanteEtContexteNQ& clAvec,
                              IInfoSynchro* piProgression, CTString& sSynchro, CErreurRPLNonFatale& clCollecteur);
    // A subscriber's first synchronisation file from the master's journal
    // (180035 "FSA586" for a journal written at a subscriber): the journal
    // played over an empty state, then deleted ("FSA742"). 1, 2 or 0.
    static int s_eCreeAbonneDepuisJournal(const wchar_t* pszJournal, const wchar_t* pszRepertoireSynchro,
                                          const CAvecComposanteEtContexteNQ& clAvec, CTString& sSynchro,
                                          CErreurRPLNonFatale& clCollecteur, IInfoSynchro* piProgression = nullptr);

protected:
    void _Serialise(CKVBuffer& clBuffer, CSynchroInfo stDerniere) const;
    // 180033 "FSA229"/"FS50"/"FSF91", 180034 "FSA239"/"FSA252"/"FS58" and
    // for a damaged header (counts beyond the section).
    bool _bDeserialise(const CAvecComposanteEtContexteNQ& clAvec, CKVBuffer& clBuffer, uint32_t nAbonneAttendu);
    void _Libere();
};

class CFichierSynchroAbonneLecture : public CFichierLecture, public CFichierSynchroAbonne {
public:
    using CFichierLecture::CFichierLecture;
    // Opens pszChemin (a full path) and reads its header; the images of each
    // part are loaded on demand, each part's offset + length checked
    // against the file (180069).
    bool bChargeEntete(const wchar_t* pszChemin, uint32_t nAbonneAttendu);
    bool bGetDerniereSynchro(CSynchroInfo& stSynchro);

private:
    bool m_bCharge = false;
};

class CFichierSynchroAbonneEcriture : public CFichierEcriture, public CFichierSynchroAbonne {
public:
    using CFichierEcriture::CFichierEcriture;
    ~CFichierSynchroAbonneEcriture() override;

    // The file of a new pair: one keys-only description per data file
    // named (identifier range reserved, a unique key required), last
    // synchronisation 0 at the current time, next number 1; sNom, when
    // empty, receives the default name numbered 0 (the module's current
    // subscriber identifier). The file is written by bEcrireFichier at
    // pszRepertoire/sNom.
    bool bCreeEntete(uint32_t nNumeroAbonne, bool bAbonne, bool bModifAuto, const std::vector<CTString>& tabFichiers,
                     CTString& sNom);
    // The successor of the reader's file: same subscriber, side, automatic
    // modification and descriptions, the given last synchronisation, next
    // number one above the reader's; the reader's sections carried over
    // with their images, except the one numbered nExclu and, when
    // nPlusAncienne >= 0, those numbered below it.
    bool bCopieEntete(CFichierSynchroAbonneLecture& clLecture, int32_t nExclu, CSynchroInfo stDerniere,
                      int32_t nPlusAncienne);
    // The file of a recreated pair, numbered 0: the reader's descriptions
    // shared (one reference each), last synchronisation 0 at the current
    // time, next number 1; sNom as bCreeEntete.
    bool bRecreeEntete(uint32_t nNumeroAbonne, bool bAbonne, bool bModifAuto, const CFichierSynchroAbonneLecture& clLecture,
                       CTString& sNom);
    // The file of a subscriber created from the master's first journal: the
    // journal's subscriber number, the opposite side, its automatic
    // modification, a keys-only copy of each per-file description with the
    // structure identifier stored, next number 1, last synchronisation the
    // journal's; afterwards the journal's descriptions keep the automatic
    // identifiers received.
    bool bCreeEnteteDepuisJournal(CFichierJournalAbonneLecture& clJournal);
    // Appends a section numbered with the next number at the current time,
    // one empty part per description.
    bool bCreeFichierSynchro();
    // Writes the whole file: the header, the images of every part of every
    // section, the header again, into a temporary file beside pszChemin
    // that is then renamed onto it (the previous file stays until then).
    bool bEcrireFichier(const wchar_t* pszChemin);
};
