// Journal files (".rpa"): the changes one side of a replication made since
// the last synchronisation, for the other side to play. Layout on the
// chunked layer: a length-prefixed header (subscriber number, side, the
// journal's synchronisation, the writer's last synchronisation, the
// automatic-modification word from version 3, and one section per data
// file: its description, the three image counts, the total image length, the
// offset of its record blocks and, from version 2 when a replication
// password is set, the 32-byte password check and the three block lengths),
// then, per data file, the block of full images, the block of short images
// of failed records and the block of short images of deleted records. With
// a password each block is ciphered by the serialisation buffer's cipher
// method 1 under that password (the cipher keeps the length).
//
// The password check (the password, cut at 32 bytes, ciphered under the
// whole password) is the format's: peers read these files. It allows
// offline guessing of the password from the file alone.
#pragma once
#include <cstdint>
#include <vector>

#include "replication/files/EnregInterne.h"
#include "replication/files/FichierDescription.h"
#include "replication/files/FichierLectureEcriture.h"

class CKVBuffer;
class CFichierSynchroAbonne;

// A synchronisation number and a 32-bit time.
struct CSynchroInfo {
    int32_t nNumero = -1;
    int32_t nTemps = 0;
};

// The 32 bytes of the password check for pszMotDePasse (empty: zeros).
void RPL_CalculeControleMotDePasse(const wchar_t* pszMotDePasse, uint8_t abyControle[32]);

// One data file's part of a journal.
class CFichierJournal : public CFichierDescription {
public:
    CFichierJournal(const CAvecComposanteEtContexteNQ& clAvec, EReferenceInitiale eRef);

    // Appends this per-file section (version 2 when bChiffre, else 1).
    void bSerialise(CKVBuffer& clBuffer) const;
    // Reads a per-file section; a wrong password check fails it with no
    // message of its own. 180033 "FJ82" for a refused header; 180034 for a
    // damaged section.
    bool bDeserialise(bool bTolerant, CKVBuffer& clBuffer);

    // Appends a copy of an image: kind 2 and 6 go shortened to the failed
    // and deleted tables, the others to the full images.
    bool bAjoutImage(uint8_t nType, const stENREG_INTERNE* pstEnreg);
    // Adds a change: kind 2, the key image of the engine's current record
    // to the failed records; kind 6, the given key image to the deleted
    // records; any other kind, the full image of the current record with
    // that kind (5 when the engine holds the record in state 2). 180023
    // "TE45" when no image can be built or none is given.
    bool bAjout(uint8_t nType, const stENREG_INTERNE* pstEnreg = nullptr);
    CEnregPersistant m_clEnregJournal;  // images to journal
    // Writes the three blocks at the writer's current end (offset noted,
    // total and block lengths recomputed, ciphered when bChiffre), then
    // empties the tables.
    bool bEcritEnregs(CFichierEcriture& clEcriture);
    // Loads the three tables from the recorded offset, every count and
    // length checked against the blocks (180034 "TE45" when an image runs
    // beyond its block or the counts do not fill it).
    bool bChargeEnregs(CFichierLecture& clLecture);
    void ViderTables();

    int32_t m_nStructureModifiee = 0;  // not stored
    uint32_t m_nTailleTotale = 0;
    int64_t m_nOffset = 0;
    bool m_bChiffre = false;
    uint32_t m_anNombre[3] = {};   // full, failed, deleted
    uint32_t m_anTailleBloc[3] = {};
    CTabEnregs<stENREG_INTERNE> m_tabComplets;
    CTabEnregs<stENREGMINI_INTERNE> m_tabEchecs;
    CTabEnregs<stENREGMINI_INTERNE> m_tabSupprimes;
    bool m_bCharge = false;
};

// The header data of a journal.
class CFichierJournalAbonne {
public:
    virtual ~CFichierJournalAbonne();
    uint32_t m_nNumeroAbonne = 0;
    bool m_bAbonne = true;
    bool m_bModifAuto = false;
    CSynchroInfo m_stSynchro;
    CSynchroInfo m_stDerniereSynchro;
    std::vector<CFichierJournal*> m_tabJournaux;  // one reference each

    // Opens the journal at pszChemin and reads its header: *pnAbonne the
    // subscriber number found; with bVerifieEspaces every description must
    // pass bVerifieEspacesSignificatifs. True when all succeeded.
    static bool s_eVerifieJournalAvantLecture(const CAvecComposanteEtContexteNQ& clAvec, const wchar_t* pszChemin,
                                              bool bVerifieEspaces, uint32_t* pnAbonne);
    // The sum of the three image counts of every per-file journal.
    uint64_t nGetNbOperations() const;
    // Every per-file description passes its significant-spaces check
    // (180066 for the first that does not).
    bool bVerifieEspacesSignificatifs();
    // The default file name: "From"/"To", the subscriber identifier, the
    // journal's number - 1 in upper-case hexadecimal (three digits at least).
    static CTString s_sNomDefaut(bool bAbonne, const wchar_t* pszIdentifiant, int32_t nNumero);

protected:
    void _Serialise(CKVBuffer& clBuffer) const;
    // Reads a header: 180033 "FJA285", 180034 "FJA298"/"FJA306" and for a
    // damaged header; per-file sections as CFichierJournal::bDeserialise.
    bool _bDeserialise(const CAvecComposanteEtContexteNQ& clAvec, CKVBuffer& clBuffer);
    void _LibereJournaux();
};

class CFichierJournalAbonneLecture : public CFichierLecture, public CFichierJournalAbonne {
public:
    enum : int { NOUVEAU = 0, CHARGE = 1, DECHARGE = 2, CHARGEMENT = 3 };
    using CFichierLecture::CFichierLecture;
    ~CFichierJournalAbonneLecture() override;

    // Opens the journal and reads its header; every per-file offset plus
    // total length must lie inside the file (180069).
    bool bChargeEntete(const wchar_t* pszRepertoire, const wchar_t* pszNom);
    // Makes the per-file journal of description index nIndice current and
    // loads its images (null when none).
    CFichierJournal* pclChargeJournal(int nIndice, bool bGardeSupprimes);
    // Empties the tables of every per-file journal.
    void DechargeJournals();
    // Every per-file journal keeps the automatic identifiers it carries.
    void SetUtiliseFixeIDAuto();
    int nGetEtat() const { return m_nEtat; }

private:
    int m_nEtat = NOUVEAU;
    CFichierJournal* m_pclCourant = nullptr;
};

class CFichierJournalAbonneEcriture : public CFichierEcriture, public CFichierJournalAbonne {
public:
    enum : int { NOUVEAU = 0, ENTETE_PREPAREE = 1, ENTETE_ECRITE = 2, EN_REMPLISSAGE = 3, VALIDE = 4, OCCUPE = 5 };
    using CFichierEcriture::CFichierEcriture;
    // Validates the journal when it was not.
    ~CFichierJournalAbonneEcriture() override;

    // Header data given directly (the synchronisation-file form builds it
    // from a synchronisation reader): the per-file journals are taken, one
    // reference each. 180023 "FJA100" when the state is not 0.
    bool bCreeEntete(uint32_t nNumeroAbonne, bool bAbonne, bool bModifAuto, CSynchroInfo stSynchro,
                     CSynchroInfo stDerniere, std::vector<CFichierJournal*> tabJournaux);
    // From a synchronisation file: its subscriber number, side and
    // automatic modification; the journal's number is the file's next
    // number + 1 at the current time; the writer's last synchronisation is
    // the file's; one per-file journal per description, built from the
    // local data file with the description's name, date item and index.
    bool bCreeEntete(const CFichierSynchroAbonne& clSynchro);
    // Creates the file (default name when psNom is empty; the caller gets
    // it) and writes the provisional header. 180023 "FJA124".
    bool bEcritEntete(const wchar_t* pszRepertoire, CTString& sNom);
    // Writes the blocks of the per-file journal being filled, then makes
    // the one of index nIndice current (none out of range).
    CFichierJournal* pclPrepareJournal(int nIndice);
    // Writes the last blocks, the final header, closes. A second call
    // succeeds at once. 180023 "FJA175".
    bool bValideJournal();
    int nGetEtat() const { return m_nEtat; }

private:
    int m_nEtat = NOUVEAU;
    CFichierJournal* m_pclCourant = nullptr;
};
